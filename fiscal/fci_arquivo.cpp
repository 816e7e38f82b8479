#include "fiscal/fci_arquivo.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "docprint/arquivo_fci.h"
#include "platform/arquivos/arquivo_limitado.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace fiscal {

namespace {

QVariant idArquivoFci(long v) { return QVariant::fromValue<qlonglong>(v); }

QString cnpjUnidadeFci(long unidade)
{
    return gfExtrairNumeros(gfPegarCampoPorID(unidade, QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj")).trimmed());
}

lumidoc::DeclaranteFci declaranteFci(long unidade)
{
    lumidoc::DeclaranteFci d;
    db::Recordset p = goConexao->consultar(QStringLiteral("SELECT Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = ?"),
                                           {idArquivoFci(unidade)});
    d.comIdentificacao = !p.eof();
    if (!p.eof()) {
        d.cnpj = gfExtrairNumeros(p[QStringLiteral("CpfCnpj")].toString());
        d.nome = p[QStringLiteral("Nome")].toString().trimmed().toUpper();
        d.inscricaoEstadual = gfExtrairNumeros(p[QStringLiteral("IeRg")].toString());
    }
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT PessoaEndereco.Logradouro, PessoaEndereco.Numero, PessoaEndereco.Complemento, "
                       "PessoaEndereco.Cep, Cidade.Descricao AS Cidade, Estado.UF FROM ((PessoaEndereco INNER JOIN "
                       "Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) INNER JOIN Cidade ON Bairro.CidadeID = "
                       "Cidade.CidadeID) INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID WHERE "
                       "PessoaEndereco.PessoaID = ? ORDER BY PessoaEndereco.TipoEnderecoID"),
        {idArquivoFci(unidade)});
    d.comEndereco = !e.eof();
    if (!e.eof()) {
        QString endereco = e[QStringLiteral("Logradouro")].toString().trimmed().toUpper() + QStringLiteral(", ")
                           + e[QStringLiteral("Numero")].toString().trimmed();
        if (!e[QStringLiteral("Complemento")].isNull())
            endereco =
                (endereco + QStringLiteral(" - ") + e[QStringLiteral("Complemento")].toString().trimmed()).left(255);
        d.endereco = endereco.toUpper();
        d.cep = e[QStringLiteral("Cep")].toString();
        d.municipio = e[QStringLiteral("Cidade")].toString().trimmed().toUpper();
        d.uf = e[QStringLiteral("UF")].toString().trimmed().toUpper();
    }
    return d;
}

QList<lumidoc::BemFci> bensFci(long formulario)
{
    QList<lumidoc::BemFci> r;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Produto.Descricao, Produto.Codigo, Produto.CodigoBarra, ClassificacaoFiscal.Codigo AS NCM, "
            "FCIApuracao.FCISimbologia, FCIApuracao.FCIValorSaida, FCIApuracao.FCIParcelaImportada, "
            "FCIApuracao.FCIPercentualAtual FROM (FCIApuracao INNER JOIN Produto ON FCIApuracao.ProdutoID = "
            "Produto.ProdutoID) INNER JOIN ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = "
            "ClassificacaoFiscal.ClassificacaoFiscalID WHERE FCIApuracao.FCIFormularioID = ? AND "
            "FCIApuracao.FCIParcelaImportada > 0 ORDER BY FCIApuracao.FCIApuracaoID"),
        {idArquivoFci(formulario)});
    for (; !rs.eof(); rs.moveNext()) {
        lumidoc::BemFci b;
        b.descricao = rs[QStringLiteral("Descricao")].toString().toUpper();
        b.ncm = gfExtrairNumeros(rs[QStringLiteral("NCM")].toString());
        b.codigo = rs[QStringLiteral("Codigo")].toString();
        b.gtin = rs[QStringLiteral("CodigoBarra")].toString();
        b.unidade = rs[QStringLiteral("FCISimbologia")].toString().toUpper();
        b.valorSaida = rs[QStringLiteral("FCIValorSaida")].toDouble();
        b.parcelaImportada = rs[QStringLiteral("FCIParcelaImportada")].toDouble();
        b.conteudoImportacao = rs[QStringLiteral("FCIPercentualAtual")].toDouble();
        r << b;
    }
    return r;
}

// The file's lines as UTF-8 (a byte-order mark dropped), CR LF or LF.
QStringList linhasRetornoFci(const QString& arquivo, bool& lido)
{
    // Whole or not at all: a file past the bound is refused, never read in part, and a FIFO
    // or a device in its place is not waited on.
    QString motivo;
    std::optional<QByteArray> lidos = arquivos::lerArquivoComumLimitado(arquivo, 16 * 1024 * 1024, motivo);
    lido = lidos.has_value();
    if (!lido) return {};
    QByteArray bytes = std::move(*lidos);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringList linhas = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

} // namespace

QString gfNomeArquivoFCI(const QString& psCnpj, const QDate& pdtData, const QTime& phHora)
{
    return QStringLiteral("FCI_") + gfExtrairNumeros(psCnpj) + QLatin1Char('_')
           + pdtData.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + phHora.toString(QStringLiteral("HHmmss"))
           + QStringLiteral(".txt");
}

QByteArray gfMontarArquivoFCI(long plFormularioID, long plUnidade)
{
    return lumidoc::arquivoFci(declaranteFci(plUnidade), bensFci(plFormularioID));
}

comum::Resultado gfGerarArquivoFCI(long plFormularioID, long plUnidade, const QString& psPasta, const QDate& pdtData,
                                   const QTime& phHora)
{
    if (!QDir(psPasta).exists())
        return comum::Resultado::emCaixa(QStringLiteral("Diretório não encontrado."), comum::Caixa::Erro);
    const QString nome = gfNomeArquivoFCI(cnpjUnidadeFci(plUnidade), pdtData, phHora);
    if (const auto erro =
            lumidoc::gravarArquivoFci(QDir(psPasta).filePath(nome), gfMontarArquivoFCI(plFormularioID, plUnidade))) {
        comum::Resultado r =
            comum::Resultado::emCaixa(QStringLiteral("O arquivo ") + nome + QStringLiteral(" não foi gerado."),
                                      comum::Caixa::Erro);
        r.detalhe = *erro;
        return r;
    }
    return comum::Resultado::sucesso(nome);
}

CabecalhoRetornoFCI gfLerCabecalhoRetornoFCI(const QString& psArquivo, long plUnidade)
{
    CabecalhoRetornoFCI c;
    bool aberto = false;
    const QStringList linhas = linhasRetornoFci(psArquivo, aberto);
    if (linhas.isEmpty()) return c;
    c.lido = true;
    const QStringList campos = linhas.first().split(QLatin1Char('|'));
    if (campos.size() < 2) return c;
    const QString cnpj = cnpjUnidadeFci(plUnidade);
    c.cnpjConfere = !cnpj.isEmpty() && gfExtrairNumeros(campos.at(1).trimmed()) == cnpj;
    if (!c.cnpjConfere) return c;
    c.completo = campos.size() == 9;
    if (!c.completo) return c;
    c.hash = campos.at(4).trimmed();
    c.dataRecepcao = campos.at(5).mid(0, 10);
    c.horaRecepcao = campos.at(5).mid(11, 8);
    c.codigoRecepcao = campos.at(6).trimmed();
    c.dataValidacao = campos.at(7).mid(0, 10);
    c.horaValidacao = campos.at(7).mid(11, 8);
    c.indicador = campos.at(8).trimmed();
    return c;
}

comum::Resultado gfImportarRetornoFCI(const QString& psArquivo, long plFormularioID, long plUnidade, qint16 piPermissao)
{
    const auto erro = [](const QString& m) { return comum::Resultado::emCaixa(m, comum::Caixa::Erro); };
    const CabecalhoRetornoFCI c = gfLerCabecalhoRetornoFCI(psArquivo, plUnidade);
    if (!c.lido) return erro(QStringLiteral("Importação não foi realizada com sucesso."));
    if (!c.cnpjConfere) return erro(QStringLiteral("CNPJ não confere com o da empresa"));
    if (!c.completo)
        return erro(QStringLiteral("A primeira linha do arquivo de retorno não tem os nove campos esperados; "
                                   "nada foi importado."));
    const QString hashFormulario =
        gfPegarCampoPorID(plFormularioID, QStringLiteral("FCIFormulario"), QStringLiteral("FCIHashCode")).trimmed();
    if (hashFormulario.isEmpty() || c.hash.isEmpty() || hashFormulario.compare(c.hash, Qt::CaseInsensitive) != 0)
        return erro(QStringLiteral("Código Hash Code do arquivo não confere com o do formulário."));
    bool aberto = false;
    const QStringList linhas = linhasRetornoFci(psArquivo, aberto);
    // A closing record counts the file's lines: a file cut short does not match it.
    if (!linhas.isEmpty() && linhas.last().startsWith(QLatin1String("9999|"))
        && linhas.last().mid(5).trimmed().toLongLong() != linhas.size())
        return erro(QStringLiteral("O arquivo de retorno está incompleto; nada foi importado."));
    int importados = 0;
    comum::Resultado r = comum::gravarEmTransacao(
        [&] {
            for (qsizetype i = 1; i < linhas.size(); ++i) {
                const QStringList campos = linhas.at(i).split(QLatin1Char('|'));
                if (campos.first() != QLatin1String("5020") || campos.size() < 10) continue;
                const long produto = gfPegarIDProdutoPorCodigo(campos.at(3));
                if (produto == 0) continue;
                const QString numero = campos.at(9).trimmed();
                if (gfExecutarSQL(QStringLiteral(
                                      "UPDATE FCIApuracao SET FCINumeroControle = ? WHERE FCIFormularioID = ? AND "
                                      "ProdutoID = ?"),
                                  piPermissao, false,
                                  {numero.isEmpty() ? QVariant() : QVariant(numero), idArquivoFci(plFormularioID),
                                   idArquivoFci(produto)})
                    != kSqlExecutado)
                    return false;
                ++importados;
            }
            return true;
        },
        QStringLiteral("Importação não foi realizada com sucesso."));
    if (!r.ok) {
        r.caixa = comum::Caixa::Erro;
        if (r.mensagem.isEmpty()) r.mensagem = QStringLiteral("Importação não foi realizada com sucesso.");
        return r;
    }
    if (importados == 0)
        return erro(QStringLiteral("O arquivo de retorno não tem nenhum produto do formulário; nada foi importado."));
    return comum::Resultado::sucesso(QStringLiteral("Importação finalizada com sucesso."));
}

} // namespace fiscal
