/*
 * Keeps the RelacionarProduto rows, which tie a supplier, its product code and its operation
 * nature to the company's own product, entry nature and tax situations. One group of functions
 * reads, saves, deletes and lists these rows; the other turns typed codes into an ID and a text,
 * or fills choice lists. Everything goes through the shared goConexao with bound values, and the
 * writes run inside comum::gravarEmTransacao. The save normalises the record, refuses a duplicate,
 * and only then inserts or updates. In memory an ID of 0 means none, which the optional tax
 * columns store as NULL.
 */
#include "nfe_gerenciador/relacionamento_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"

#include <QHash>

namespace nfegerenciador {

namespace {

// The query must select the ID first and the text second, since both are read by position. Rows
// after the first are ignored, and no row gives nullopt.
std::optional<QPair<long, QString>> primeiro(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    if (rs.eof()) return std::nullopt;
    return QPair<long, QString>{long(rs.campo(0).toLongLong()), rs.campo(1).toString()};
}

// Makes an optional reference: 7 is bound as 7, while 0 or a negative number is bound as NULL.
QVariant id(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }

} // namespace

// Also decides the save: when this is false, mfGravarRelacionamento forces both credit flags
// whatever the caller set.
bool mfCreditosEditaveis() { return gfPegarOptanteSimplesFederal() == 3; }

// Left joins keep the row readable even when a linked product, nature or tax record is missing.
// Columns are read by position because Codigo and Descricao occur several times, so the select
// list and the indexes 0 to 22 must change together.
std::optional<Relacionamento> mfLerRelacionamento(long plID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT R.RelacionarProdutoId, R.PessoaId, R.ProdutoId, R.ProdutoFornecedor, R.NaturezaFornecedorId, "
            "R.NaturezaEntradaId, R.SituacaoTributariaID, R.TributacaoIPIID, R.TributacaoPISID, "
            "R.TributacaoCOFINSID, R.CreditarICMS, R.CreditarIPI, P.CpfCnpj, P.Nome, PR.Codigo, PR.Descricao, "
            "NF.Codigo, NF.Descricao, NE.Codigo, NE.Descricao, TI.Descricao, TP.Descricao, TC.Descricao "
            "FROM ((((((RelacionarProduto R LEFT JOIN Pessoa P ON R.PessoaId = P.PessoaID) LEFT JOIN Produto PR "
            "ON R.ProdutoId = PR.ProdutoID) LEFT JOIN Natureza NF ON R.NaturezaFornecedorId = NF.NaturezaID) "
            "LEFT JOIN Natureza NE ON R.NaturezaEntradaId = NE.NaturezaID) LEFT JOIN TributacaoIPI TI ON "
            "R.TributacaoIPIID = TI.TributacaoIPIID) LEFT JOIN TributacaoPIS TP ON R.TributacaoPISID = "
            "TP.TributacaoPISID) LEFT JOIN TributacaoCOFINS TC ON R.TributacaoCOFINSID = TC.TributacaoCOFINSID "
            "WHERE R.RelacionarProdutoId = ?"),
        {qlonglong(plID)});
    if (rs.eof()) return std::nullopt;
    Relacionamento r;
    const auto l = [&](int i) { return long(rs.campo(i).toLongLong()); };
    const auto t = [&](int i) { return rs.campo(i).toString().trimmed(); };
    r.id = l(0);
    r.pessoaId = l(1);
    r.produtoId = l(2);
    r.produtoFornecedor = t(3);
    r.naturezaFornecedorId = l(4);
    r.naturezaEntradaId = l(5);
    r.situacaoTributariaId = l(6);
    r.ipiId = l(7);
    r.pisId = l(8);
    r.cofinsId = l(9);
    // The column value goes into the "nao" field without inversion, and the save writes it back
    // the same way: a stored 1 reads as true.
    r.naoCreditarICMS = rs.campo(10).toBool();
    r.naoCreditarIPI = rs.campo(11).toBool();
    r.cpfCnpj = t(12);
    r.fornecedor = t(13);
    r.codigoProduto = t(14);
    r.produto = t(15);
    r.codigoNaturezaFornecedor = t(16);
    r.naturezaFornecedor = t(17);
    r.codigoNaturezaEntrada = t(18);
    r.naturezaEntrada = t(19);
    r.ipi = t(20);
    r.pis = t(21);
    r.cofins = t(22);
    return r;
}

// Changes the caller's record: the supplier's code stays trimmed and in capitals and the flags
// stay forced even when the save is refused. The ID is updated only on success.
comum::Resultado mfGravarRelacionamento(Relacionamento& r)
{
    // Must come before the duplicate query, so that "ab1 " is compared and stored as "AB1".
    r.produtoFornecedor = r.produtoFornecedor.trimmed().toUpper();
    if (!mfCreditosEditaveis()) r.naoCreditarICMS = r.naoCreditarIPI = true;
    // A working copy, so that after a failed insert r.id still says the record is new and a retry
    // inserts again.
    long chave = r.id;
    const comum::Resultado g = comum::gravarEmTransacao([&] {
        // Supplier, product, supplier's code and supplier's nature together identify a relation;
        // the entry nature and taxes do not count. The last condition keeps an edited row from
        // colliding with itself, and with a key of 0 it excludes no numbered row.
        db::Recordset igual =
            goConexao->consultar(QStringLiteral(
                                     "SELECT COUNT(*) FROM RelacionarProduto WHERE PessoaId = ? AND ProdutoId = ? AND "
                                     "ProdutoFornecedor = ? AND NaturezaFornecedorId = ? AND RelacionarProdutoId <> ?"),
                                 {qlonglong(r.pessoaId), qlonglong(r.produtoId), r.produtoFornecedor,
                                  qlonglong(r.naturezaFornecedorId), qlonglong(chave)});
        // Returns before any ID is taken or any row is written.
        if (igual.campo(0).toLongLong() > 0)
            return comum::Resultado::falha(QStringLiteral("Relacionamento já existe no banco de dados."),
                                           QStringLiteral("txtCliente"));
        // Both statements share this list of eleven values, so their columns must stay in this
        // order: the UPDATE adds the key at the end, the INSERT puts it in front. Only the four
        // tax references pass through id; a 0 in the supplier, product or nature fields is bound
        // as 0.
        const QVariantList v{qlonglong(r.pessoaId),
                             qlonglong(r.produtoId),
                             r.produtoFornecedor,
                             qlonglong(r.naturezaFornecedorId),
                             qlonglong(r.naturezaEntradaId),
                             id(r.situacaoTributariaId),
                             id(r.ipiId),
                             id(r.pisId),
                             id(r.cofinsId),
                             r.naoCreditarICMS ? 1 : 0,
                             r.naoCreditarIPI ? 1 : 0};
        if (chave > 0) {
            goConexao->executar(QStringLiteral(
                                    "UPDATE RelacionarProduto SET PessoaId = ?, ProdutoId = ?, ProdutoFornecedor "
                                    "= ?, NaturezaFornecedorId = ?, NaturezaEntradaId = ?, SituacaoTributariaID "
                                    "= ?, TributacaoIPIID = ?, TributacaoPISID = ?, TributacaoCOFINSID = ?, "
                                    "CreditarICMS = ?, CreditarIPI = ? WHERE RelacionarProdutoId = ?"),
                                v + QVariantList{qlonglong(chave)});
        } else {
            // The ID is requested only once the duplicate check has passed, and inside the same
            // transaction as the insert.
            chave = gfPegarProximoID(QStringLiteral("RelacionarProduto"));
            goConexao->executar(QStringLiteral(
                                    "INSERT INTO RelacionarProduto (RelacionarProdutoId, PessoaId, ProdutoId, "
                                    "ProdutoFornecedor, NaturezaFornecedorId, NaturezaEntradaId, "
                                    "SituacaoTributariaID, TributacaoIPIID, TributacaoPISID, "
                                    "TributacaoCOFINSID, CreditarICMS, CreditarIPI) VALUES (?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?)"),
                                QVariantList{qlonglong(chave)} + v);
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    // The new key reaches the caller only after the whole transaction has succeeded.
    if (g.ok) r.id = chave;
    return g;
}

// The number of rows removed is not examined, so success does not prove that the ID existed.
comum::Resultado mfExcluirRelacionamento(long plID)
{
    return comum::gravarEmTransacao(
        [&] {
            goConexao->executar(QStringLiteral("DELETE FROM RelacionarProduto WHERE RelacionarProdutoId = ?"),
                                {qlonglong(plID)});
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

// Zero or a negative supplier lists the relations of every supplier. The inner joins leave out a
// row whose supplier, product or supplier's nature is missing, although mfLerRelacionamento can
// still read it by its ID.
QList<LinhaRelacionamento> mfListarRelacionamentos(long plFornecedorID)
{
    QList<LinhaRelacionamento> lista;
    QString sql = QStringLiteral(
        "SELECT R.RelacionarProdutoId, P.Nome, PR.Codigo, R.ProdutoFornecedor, N.Codigo FROM ((RelacionarProduto R "
        "INNER JOIN Pessoa P ON R.PessoaId = P.PessoaID) INNER JOIN Produto PR ON R.ProdutoId = PR.ProdutoID) INNER "
        "JOIN Natureza N ON R.NaturezaFornecedorId = N.NaturezaID");
    QVariantList p;
    if (plFornecedorID > 0) {
        sql += QStringLiteral(" WHERE R.PessoaId = ?");
        p << qlonglong(plFornecedorID);
    }
    // The ordering is added last because it must follow the optional WHERE. Rows come grouped by
    // supplier, then by ID.
    db::Recordset rs = goConexao->consultar(sql + QStringLiteral(" ORDER BY R.PessoaId, R.RelacionarProdutoId"), p);
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                      rs.campo(3).toString(), rs.campo(4).toString()});
    return lista;
}

// A person registered with this number but without class 4 is not found. The number is only
// trimmed, so it must be written as the table stores it.
std::optional<QPair<long, QString>> mfFornecedorPorCpfCnpj(const QString& psCpfCnpj)
{
    return primeiro(QStringLiteral(
                        "SELECT Pessoa.PessoaID, Pessoa.Nome FROM Pessoa INNER JOIN Pessoa_ClassePessoa ON "
                        "Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID WHERE Pessoa_ClassePessoa.ClassePessoaID "
                        "= 4 AND Pessoa.CpfCnpj = ?"),
                    {psCpfCnpj.trimmed()});
}

std::optional<QPair<long, QString>> mfProdutoPorCodigo(const QString& psCodigo)
{
    return primeiro(QStringLiteral("SELECT ProdutoID, Descricao FROM Produto WHERE Codigo = ?"), {psCodigo.trimmed()});
}

// The code alone does not decide: a nature whose SensoID differs from piSenso is not returned.
std::optional<QPair<long, QString>> mfNaturezaPorCodigo(const QString& psCodigo, int piSenso)
{
    return primeiro(QStringLiteral("SELECT NaturezaID, Descricao FROM Natureza WHERE Codigo = ? AND SensoID = ?"),
                    {psCodigo.trimmed(), piSenso});
}

namespace {
// Follows the same column order as primeiro, ID then text, but returns every row in the order the
// query gives; no rows means an empty list.
QList<QPair<long, QString>> lista(const QString& sql, const QVariantList& p)
{
    QList<QPair<long, QString>> l;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) l.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return l;
}
} // namespace

// "par" is searched as "par%"; an empty prefix becomes "%" and so lists every product that has a
// description.
QList<QPair<long, QString>> mfListarProdutos(const QString& psPrefixo)
{
    return lista(QStringLiteral("SELECT ProdutoID, Descricao FROM Produto WHERE Descricao LIKE ? ORDER BY Descricao"),
                 {psPrefixo.trimmed() + u'%'});
}

// The prefix applies to the code, not the description. The text joins both, as in "1102 - Compra",
// whereas mfNaturezaPorCodigo returns the description alone.
QList<QPair<long, QString>> mfListarNaturezas(const QString& psPrefixo, int piSenso)
{
    return lista(QStringLiteral("SELECT NaturezaID, Codigo || ' - ' || Descricao FROM Natureza WHERE SensoID = ? AND "
                                "Codigo LIKE ? ORDER BY Codigo"),
                 {piSenso, psPrefixo.trimmed() + u'%'});
}

// Only "Produto" is recognised by name; any other text reads Natureza. The name just chooses
// between two fixed statements and does not enter the SQL. An unknown ID gives empty text.
QString mfCodigoDe(const QString& psTabela, long plID)
{
    const QString sql = psTabela == QLatin1String("Produto")
                            ? QStringLiteral("SELECT Codigo FROM Produto WHERE ProdutoID = ?")
                            : QStringLiteral("SELECT Codigo FROM Natureza WHERE NaturezaID = ?");
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(plID)});
    return rs.eof() ? QString() : rs.campo(0).toString().trimmed();
}

// Looks up any person by ID, without the class 4 condition of mfFornecedorPorCpfCnpj.
QString mfCpfCnpjDe(long plPessoaID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?"), {qlonglong(plPessoaID)});
    return rs.eof() ? QString() : rs.campo(0).toString().trimmed();
}

QList<QPair<long, QString>> mfListaTributacao(const QString& psTabela)
{
    // Built once, on the first call. The table name is only a key into these fixed queries, so a
    // new tax list needs an entry here.
    static const QHash<QString, QString> consultas{
        {QStringLiteral("SituacaoTributaria"),
         QStringLiteral("SELECT SituacaoTributariaID, Descricao FROM SituacaoTributaria WHERE TributacaoFederal = ?")},
        {QStringLiteral("TributacaoIPI"), QStringLiteral("SELECT TributacaoIPIID, Descricao FROM TributacaoIPI")},
        {QStringLiteral("TributacaoPIS"), QStringLiteral("SELECT TributacaoPISID, Descricao FROM TributacaoPIS")},
        {QStringLiteral("TributacaoCOFINS"),
         QStringLiteral("SELECT TributacaoCOFINSID, Descricao FROM TributacaoCOFINS")}};
    // This local hides the helper function of the same name, which therefore cannot be called from
    // here.
    QList<QPair<long, QString>> lista;
    // An unknown name must stop here, since value() would return empty text and leave only the
    // ORDER BY to run.
    if (!consultas.contains(psTabela)) return lista;
    // Only the SituacaoTributaria query has a placeholder, so the list must stay empty for the
    // others.
    QVariantList p;
    // The ICMS situations of the company's kind: CSOSN within the Simples, CST over its sublimit and
    // under the normal regime.
    if (psTabela == QLatin1String("SituacaoTributaria")) p << qlonglong(gfTributacaoFederalDasSituacoesICMS());
    // Column 2 is Descricao in each of the queries, so one ending sorts them all by description.
    db::Recordset rs = goConexao->consultar(consultas.value(psTabela) + QStringLiteral(" ORDER BY 2"), p);
    for (; !rs.eof(); rs.moveNext()) lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return lista;
}

} // namespace nfegerenciador
