#include "parties/mala_direta.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace pessoas {

namespace {

QString lista(const QList<int>& codigos)
{
    QStringList t;
    for (int c : codigos) t << QString::number(c);
    return t.join(QLatin1Char(','));
}

QString igual(const char* coluna, long valor)
{
    return QStringLiteral(" AND %1 = %2").arg(QLatin1String(coluna)).arg(valor);
}

} // namespace

QString gfMontarSelecaoMala(const SelecaoMala& s, bool pbComEnderecos)
{
    QString colunas = QStringLiteral("Pessoa.PessoaID, Pessoa.Nome, Pessoa.Email");
    QString origem = QStringLiteral("(Pessoa INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = "
                                    "Pessoa_ClassePessoa.PessoaID) INNER JOIN PessoaCliente ON Pessoa.PessoaID = "
                                    "PessoaCliente.PessoaID");
    if (pbComEnderecos) {
        colunas += QStringLiteral(", PessoaEndereco.Logradouro, PessoaEndereco.Numero, PessoaEndereco.Complemento, "
                                  "PessoaEndereco.Cep, Pais.Descricao AS DescricaoPais, Estado.UF, "
                                  "Cidade.Descricao AS DescricaoCidade, Bairro.Descricao AS DescricaoBairro");
        origem = QStringLiteral("(((((") + origem
                 + QStringLiteral(") INNER JOIN PessoaEndereco ON Pessoa.PessoaID = PessoaEndereco.PessoaID) "
                                  "INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                                  "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                                  "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) "
                                  "INNER JOIN Pais ON Estado.PaisID = Pais.PaisID");
    }
    QString sql = QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM ") + origem
                  + QStringLiteral(" WHERE Pessoa.TipoPessoaID IN (") + lista(s.tiposPessoa)
                  + QStringLiteral(") AND Pessoa_ClassePessoa.ClassePessoaID IN (") + lista(s.classes)
                  + QLatin1Char(')');
    if (s.atividadeComercialID > 0) sql += igual("PessoaCliente.AtividadeComercialID", s.atividadeComercialID);
    if (s.pessoaID > 0) sql += igual("Pessoa.PessoaID", s.pessoaID);
    if (pbComEnderecos) {
        sql += QStringLiteral(" AND PessoaEndereco.TipoEnderecoID IN (") + lista(s.tiposEndereco) + QLatin1Char(')');
        if (s.bairroID > 0)
            sql += igual("Bairro.BairroID", s.bairroID);
        else if (s.cidadeID > 0)
            sql += igual("Cidade.CidadeID", s.cidadeID);
        else if (s.estadoID > 0)
            sql += igual("Estado.EstadoID", s.estadoID);
        else if (s.paisID > 0)
            sql += igual("Pais.PaisID", s.paisID);
    }
    // A stable order, so the sheet of labels comes out the same on every run.
    return sql + QStringLiteral(" ORDER BY Pessoa.PessoaID");
}

QList<long> gfPessoasDaSelecao(const SelecaoMala& pSelecao)
{
    QList<long> pessoas;
    db::Recordset rs = goConexao->consultar(gfMontarSelecaoMala(pSelecao, false));
    for (; !rs.eof(); rs.moveNext()) pessoas << long(rs.campo(QStringLiteral("PessoaID")).toLongLong());
    return pessoas;
}

QString gfTextoPessoas(const QList<long>& plPessoas)
{
    QStringList t;
    for (long id : plPessoas) t << QString::number(id);
    return t.join(QLatin1Char(';'));
}

QList<long> gfLerPessoas(const QString& psTexto)
{
    QList<long> pessoas;
    for (const QString& t : psTexto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = t.trimmed().toLong(&ok);
        if (ok) pessoas << id;
    }
    return pessoas;
}

QString gfLinhaEmails(const QList<long>& plPessoas)
{
    constexpr int kPessoasPorConsulta = 500;
    QHash<long, QString> emails;
    for (qsizetype i = 0; i < plPessoas.size(); i += kPessoasPorConsulta) {
        const QList<long> parte = plPessoas.mid(i, kPessoasPorConsulta);
        QStringList marcas;
        QVariantList ids;
        for (long id : parte) {
            marcas << QStringLiteral("?");
            ids << QVariant::fromValue<qint64>(id);
        }
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT PessoaID, Email FROM Pessoa WHERE PessoaID IN (%1)").arg(marcas.join(',')), ids);
        for (; !rs.eof(); rs.moveNext()) emails.insert(long(rs.campo(0).toLongLong()), rs.campo(1).toString());
    }
    QStringList enderecos;
    for (long id : plPessoas) {
        const QString email = emails.value(id);
        if (!email.trimmed().isEmpty() && email.contains(QLatin1Char('@'))) enderecos << email;
    }
    return enderecos.join(QLatin1Char(';'));
}

void gfExportarEmails(const QList<long>& plPessoas, const QString& psPasta)
{
    const QString linha = gfLinhaEmails(plPessoas) + QStringLiteral("\r\n");
    QString erro;
    if (!arquivos::gravarArquivoAnsiPrivado(arquivos::juntarCaminho(psPasta, ksArquivoMalaDireta), linha, &erro))
        throw std::runtime_error(erro.toStdString());
}

} // namespace pessoas
