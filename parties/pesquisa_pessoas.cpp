#include "parties/pesquisa_pessoas.h"

#include "common/globais.h"
#include "common/literais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <QDate>
#include <QHash>
#include <QVariantList>

namespace pessoas {

namespace {
struct Campo {
    const char* item;
    const char* coluna;
    enum { Igual,
           Padrao,
           Comeca,
           Data } comparacao;
};
const Campo kGerais[] = {{"CNPJ/CPF", "Pessoa.CpfCnpj", Campo::Igual},
                         {"Código", "Pessoa.Codigo", Campo::Igual},
                         {"Razão/Nome", "Pessoa.Nome", Campo::Padrao},
                         {"Fantasia/Apelido", "Pessoa.NomeFantasia", Campo::Padrao},
                         {"Inscrição Estadual", "Pessoa.IeRg", Campo::Igual},
                         {"Data Fundação/Nascimento", "Pessoa.DataNascimento", Campo::Data},
                         {"Inscrição Municipal", "Pessoa.Ccm", Campo::Igual},
                         {"Contato", "Pessoa.NomeContato", Campo::Padrao},
                         {"E-mail", "Pessoa.Email", Campo::Padrao},
                         {"Site", "Pessoa.HomePage", Campo::Padrao}};
const Campo kEnderecos[] = {{"Endereço", "PessoaEndereco.Logradouro", Campo::Padrao},
                            {"Número", "PessoaEndereco.Numero", Campo::Igual},
                            {"Complemento", "PessoaEndereco.Complemento", Campo::Padrao},
                            {"CEP", "PessoaEndereco.Cep", Campo::Igual},
                            {"Fones I", "PessoaEndereco.Telefone1", Campo::Igual},
                            {"Fones II", "PessoaEndereco.Telefone2", Campo::Igual},
                            {"Fax", "PessoaEndereco.Fax", Campo::Igual},
                            {"Ponto de Referência", "PessoaEndereco.PontoDeReferencia", Campo::Padrao}};
const Campo kPreferencias[] = {{"Observações", "Pessoa.Observacao", Campo::Comeca}};

QList<const Campo*> camposDoGrupo(int grupo)
{
    QList<const Campo*> l;
    if (grupo == 0)
        for (const Campo& c : kGerais) l << &c;
    else if (grupo <= 4)
        for (const Campo& c : kEnderecos) l << &c;
    else
        for (const Campo& c : kPreferencias) l << &c;
    return l;
}
} // namespace

namespace {
// " Cl," for a client; the list of a party ends without its last comma.
QString abreviatura(long classe)
{
    switch (classe) {
    case 1: return QStringLiteral(" Cl,");
    case 4: return QStringLiteral(" Fo,");
    case 6: return QStringLiteral(" Tr,");
    case 12: return QStringLiteral(" Co,");
    default: return {};
    }
}

QString semVirgulaFinal(QString t)
{
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

// The keyword of a pattern field: '%' is the user's wildcard, anything else literal.
QString padraoUsuario(const QString& palavra)
{
    QString r;
    for (const QChar ch : palavra) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('['))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}
} // namespace

QList<PessoaEncontrada> pesquisarPessoas(const CriteriosPesquisa& c)
{
    QList<PessoaEncontrada> r;
    if (c.classes.isEmpty()) return r; // without a role nothing is listed
    // The tables and conditions of the search, shared by the list and its roles.
    QString sql = QStringLiteral(" FROM Pessoa INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = "
                                 "Pessoa_ClassePessoa.PessoaID");
    const bool endereco = c.grupo >= 1 && c.grupo <= 4;
    // An address without a district still counts as an address.
    if (endereco)
        sql += QStringLiteral(" INNER JOIN PessoaEndereco ON Pessoa.PessoaID = PessoaEndereco.PessoaID"
                              " LEFT JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID"
                              " LEFT JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID"
                              " LEFT JOIN Estado ON Cidade.EstadoID = Estado.EstadoID");
    if (c.grupo == kGrupoPreferencias)
        sql += QStringLiteral(" INNER JOIN PessoaCliente ON Pessoa.PessoaID = PessoaCliente.PessoaID");
    QStringList marcas;
    QVariantList p;
    for (int classe : c.classes) {
        marcas << QStringLiteral("?");
        p << classe;
    }
    sql += QStringLiteral(" WHERE Pessoa_ClassePessoa.ClassePessoaID IN (%1) AND Pessoa.TipoPessoaID = ?")
               .arg(marcas.join(QLatin1String(", ")));
    p << c.tipoPessoa;
    auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        p << qlonglong(valor);
    };
    igual(c.tipoPessoa == 2 ? "Pessoa.AtividadeComercialID" : "Pessoa.EstadoCivilID", c.atividade);
    if (endereco) {
        igual("Cidade.EstadoID", c.estado);
        igual("Bairro.CidadeID", c.cidade);
        igual("PessoaEndereco.BairroID", c.bairro);
    }
    if (c.grupo == kGrupoPreferencias) {
        igual("PessoaCliente.TipoLancamentoID", c.tipoLancamento);
        igual("PessoaCliente.CondicaoPagamentoID", c.condicaoPagamento);
        igual("PessoaCliente.VendedorID", c.vendedor);
        igual("PessoaCliente.TransportadorID", c.transportador);
    }
    const QList<const Campo*> lista = camposDoGrupo(c.grupo);
    if (c.campo >= 1 && c.campo <= lista.size()) {
        const Campo& campo = *lista[c.campo - 1];
        const QString palavra = c.grupo == kGrupoDadosGerais ? c.palavra : c.palavra.trimmed();
        switch (campo.comparacao) {
        case Campo::Igual:
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(campo.coluna));
            p << palavra;
            break;
        case Campo::Padrao:
            sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(QLatin1String(campo.coluna));
            p << padraoUsuario(palavra);
            break;
        case Campo::Comeca:
            sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(QLatin1String(campo.coluna));
            p << gfPadraoPrefixo(palavra);
            break;
        case Campo::Data: {
            const QDate d = QDate::fromString(palavra.trimmed(), QStringLiteral("dd/MM/yyyy"));
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(campo.coluna));
            p << (d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        }
        if (endereco) {
            sql += QStringLiteral(" AND PessoaEndereco.TipoEnderecoID = ?");
            p << c.grupo;
        }
    }
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT DISTINCT Pessoa.PessoaID, Pessoa.TipoPessoaID, "
                                                           "Pessoa.CpfCnpj, Pessoa.Codigo, Pessoa.Nome")
                                                + sql + QStringLiteral(" ORDER BY Pessoa.Nome"),
                                            p);
    for (; !rs.eof(); rs.moveNext())
        r << PessoaEncontrada{long(gfTratarNuloInteiro(rs.campo(0))), gfTratarNuloInteiro(rs.campo(1)), rs.campo(2).toString(), rs.campo(3).toString(), rs.campo(4).toString(), {}};
    rs.fechar();
    if (r.isEmpty()) return r;

    QHash<long, QString> classes;
    db::Recordset papeis = goConexao->consultar(
        QStringLiteral("SELECT PessoaID, ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID IN "
                       "(SELECT Pessoa.PessoaID")
            + sql + QStringLiteral(") ORDER BY PessoaID, ClassePessoaID"),
        p);
    for (; !papeis.eof(); papeis.moveNext())
        classes[long(gfTratarNuloInteiro(papeis.campo(0)))] += abreviatura(gfTratarNuloInteiro(papeis.campo(1)));
    for (PessoaEncontrada& e : r) e.classes = semVirgulaFinal(classes.value(e.id));
    return r;
}

QString abreviaturasClasses(long plPessoaID)
{
    QString t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? ORDER BY ClassePessoaID"),
        {qlonglong(plPessoaID)});
    for (; !rs.eof(); rs.moveNext()) t += abreviatura(gfTratarNuloInteiro(rs.campo(0)));
    return semVirgulaFinal(t);
}

} // namespace pessoas
