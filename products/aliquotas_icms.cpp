/*
 * Maintains a product's ICMS rates per state, either row by row or by rebuilding the whole set
 * from a matrix of origin and destination states. For editing, lerAliquotaICMS turns a row into
 * form texts, consistirAliquotaICMS and verificarDuplicidadeAliquotaICMS check them, and
 * gravarAliquotaICMS converts them back to numbers. The save runs neither check itself, so callers
 * must do so beforehand. For rebuilding, gerarAliquotasICMS finds the unit's state and lets gerar
 * replace the rows within one transaction.
 */
#include "products/aliquotas_icms.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "products/produto.h"
#include "products/valores.h"

namespace produtos {

namespace {

// The state of the current unit's commercial address; empty when it has none.
QString estadoDaUnidade()
{
    // The inner joins need the whole chain from address to district, city and state; a gap
    // anywhere gives no row and so an empty text. Trimming and upper-casing let the result match
    // the entries of codigosEstados.
    return calc::primeiroValor(QStringLiteral("SELECT Estado.UF FROM ((PessoaEndereco INNER JOIN Bairro ON "
                                              "PessoaEndereco.BairroID = Bairro.BairroID) INNER JOIN Cidade ON "
                                              "Bairro.CidadeID = Cidade.CidadeID) INNER JOIN Estado ON "
                                              "Cidade.EstadoID = Estado.EstadoID WHERE PessoaEndereco.PessoaID = ? "
                                              "AND PessoaEndereco.TipoEnderecoID = 2"),
                               {chave(unidadeAtual())})
        .toString()
        .trimmed()
        .toUpper();
}

struct Estado {
    long id;
    QString uf;
};

// Replaces the product's rates with one row per state that has a value in the matrix row of the
// origin. Must run inside the caller's transaction, since it deletes first and may stop halfway
// through the inserts.
int gerar(long produto, const QString& origem, const QString& situacao, qint16 permissao)
{
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoAliquota WHERE ProdutoID = ?"), permissao, true,
                          {chave(produto)});
    if (r != kSqlExecutado) return r;
    // The matrix row is read whole: no code read from the data names a column in a statement.
    db::Recordset matriz =
        calc::consultar(QStringLiteral("SELECT * FROM TabelaICMSEstado WHERE UFOrigem = ?"), {origem});
    // An origin without a matrix row counts as success, and the deletion above stands: the product
    // ends with no rates.
    if (matriz.eof()) return kSqlExecutado;
    QList<Estado> estados;
    {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT EstadoID, UF FROM Estado ORDER BY UF"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString uf = rs.campo(1).toString().trimmed().toUpper();
            // States outside the fixed list are dropped here, so just known codes are later used
            // to look up a matrix field.
            if (codigosEstados().contains(uf)) estados.append({long(rs.campo(0).toLongLong()), uf});
        }
    }
    const long unidade = unidadeAtual();
    for (const Estado& e : estados) {
        // A state gets no row when the matrix lacks its column or the cell is null. A cell holding
        // 0 is different: it produces a row with a rate of 0.
        if (!matriz.temCampo(e.uf)) continue;
        const db::Valor celula = matriz.campo(e.uf);
        if (celula.isNull()) continue;
        const long novo = gfPegarProximoID(QStringLiteral("ProdutoAliquota"));
        // The cell is rounded to two decimals, so 17.456 is stored as 17.46. The base reduction
        // starts at 0, and the substitution rates are not supplied by this statement.
        r = gfExecutarSQL(
            QStringLiteral("INSERT INTO ProdutoAliquota (UnidadeOperacionalID, ProdutoAliquotaID, ProdutoID, EstadoID, "
                           "AliquotaICMS, ReducaoBCICMS, STICMSCodSiT) VALUES (?, ?, ?, ?, ?, 0, ?)"),
            permissao, true,
            {chave(unidade), chave(novo), chave(produto), chave(e.id), gfArredondar(celula.toDouble(), 2),
             textoOuNulo(situacao)});
        // The first failing insert ends the loop, and its code travels up so that the transaction
        // is reported as failed.
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
}

} // namespace

const QStringList& codigosEstados()
{
    // The 26 states and the Federal District. The list serves both as the check on the unit's own
    // state and as the filter on destinations, so a code missing here can be neither.
    static const QStringList c{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return c;
}

QList<LinhaAliquotaICMS> listarAliquotasICMS(long plProdutoID)
{
    QList<LinhaAliquotaICMS> lista;
    // Ordered by state name, not by code. The inner join leaves out a rate whose EstadoID has no
    // matching state.
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT ProdutoAliquota.*, Estado.Nome FROM ProdutoAliquota INNER JOIN Estado ON "
            "ProdutoAliquota.EstadoID = Estado.EstadoID WHERE ProdutoAliquota.ProdutoID = ? ORDER BY Estado.Nome"),
        {chave(plProdutoID)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaAliquotaICMS l;
        l.id = long(rs["ProdutoAliquotaID"].toLongLong());
        l.estado = rs["Nome"].toString();
        l.aliquota = rs["AliquotaICMS"].toDouble();
        l.reducao = rs["ReducaoBCICMS"].toDouble();
        l.substituto = rs["STICMSCalcular"].toBool();
        l.aliquotaInterna = rs["STICMSAliquotaInterna"].toDouble();
        l.mva = rs["STICMSAliquotaMVA"].toDouble();
        l.reducaoST = rs["STICMSReducaoBC"].toDouble();
        l.codigoSituacao = rs["STICMSCodSiT"].toString();
        lista << l;
    }
    return lista;
}

std::optional<AliquotaICMS> lerAliquotaICMS(long plId)
{
    // Unlike the list, which carries plain numbers, this gives the rates as formatted texts for
    // editing. An unknown id answers nullopt.
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT ProdutoAliquota.*, Estado.Nome FROM ProdutoAliquota INNER JOIN "
                                       "Estado ON ProdutoAliquota.EstadoID = Estado.EstadoID "
                                       "WHERE ProdutoAliquota.ProdutoAliquotaID = ?"),
                        {chave(plId)});
    if (rs.eof()) return std::nullopt;
    AliquotaICMS a;
    a.id = plId;
    a.estadoID = long(rs["EstadoID"].toLongLong());
    a.estado = rs["Nome"].toString();
    a.aliquota = gfFormatarValor(rs["AliquotaICMS"].toDouble());
    a.reducao = gfFormatarNumeroBrasil(rs["ReducaoBCICMS"].toDouble(), 2);
    a.substituto = rs["STICMSCalcular"].toBool();
    // Without substitution the three ST texts keep their initial values, even if the row has
    // numbers in those columns.
    if (a.substituto) {
        a.aliquotaInterna = gfFormatarNumeroBrasil(rs["STICMSAliquotaInterna"].toDouble(), 2);
        a.mva = gfFormatarNumeroBrasil(rs["STICMSAliquotaMVA"].toDouble(), 2);
        a.reducaoST = gfFormatarNumeroBrasil(rs["STICMSReducaoBC"].toDouble(), 2);
    }
    a.codigoSituacao = rs["STICMSCodSiT"].toString();
    return a;
}

Checagem consistirAliquotaICMS(const AliquotaICMS& a)
{
    if (auto f = escolhido(a.estadoID.has_value(), QStringLiteral("cmbEstado"), QStringLiteral("lblEstado"),
                           QStringLiteral("Unidade Federativa/UF")))
        return f;
    // The texts are held by reference, which is valid because the array does not outlive the
    // argument a. The index builds the control names, so index 3 means txtICMS_3 and lblICMS_3 and
    // must stay in step with the form.
    struct Campo {
        const QString& texto;
        int indice;
        const char* legenda;
    };
    const Campo campos[] = {
        {a.aliquota, 0, "Alíquota de ICMS (%)"},
        {a.reducao, 1, "Redução Base ICMS  (%)"},
        {a.aliquotaInterna, 2, "Alíquota Interna de ICMS (%)"},
        {a.mva, 3, "Alíquota de MVA-ST (%)"},
        {a.reducaoST, 4, "Redução Base ICMS-ST (%)"},
        {a.codigoSituacao, 5, "Cód. Situação Tributária"},
    };
    for (const Campo& c : campos) {
        // Fields 2 to 4 matter just when substitution is on. With it off, the loop checks 0, 1 and
        // 5; the first failure found is returned, so the array order decides which field is
        // reported.
        if (c.indice >= 2 && c.indice <= 4 && !a.substituto) continue;
        if (auto f = numeroObrigatorio(c.texto, QStringLiteral("txtICMS_%1").arg(c.indice),
                                       QStringLiteral("lblICMS_%1").arg(c.indice), QString::fromUtf8(c.legenda)))
            return f;
    }
    return std::nullopt;
}

Checagem verificarDuplicidadeAliquotaICMS(long plProdutoID, const AliquotaICMS& a)
{
    // The row's own id is excluded, so saving an existing rate without changing its state is not
    // taken for a duplicate. The rule is one rate per product and state.
    if (!calc::existeLinha(QStringLiteral(
                               "SELECT ProdutoAliquotaID FROM ProdutoAliquota WHERE ProdutoID = ? AND EstadoID = ? "
                               "AND ProdutoAliquotaID <> ?"),
                           {chave(plProdutoID), idOuNulo(a.estadoID), chave(a.id)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbEstado"), QStringLiteral("lblEstado"), kRegistroExistente};
}

int gravarAliquotaICMS(long plProdutoID, AliquotaICMS& a, qint16 piPermissao)
{
    // Six values in the order both statements below expect, from AliquotaICMS to STICMSReducaoBC.
    // Streaming this list into another appends its elements one by one, so reordering it would
    // silently shift values into the wrong columns.
    const QVariantList numeros{numeroArredondado(a.aliquota, 2),
                               numeroArredondado(a.reducao, 2),
                               a.substituto ? 1 : 0,
                               numeroArredondado(a.aliquotaInterna, 2),
                               numeroArredondado(a.mva, 2),
                               numeroArredondado(a.reducaoST, 2)};
    // An id of 0 marks a rate not yet stored; any other id takes the update, which leaves the
    // product and the unit of the row unchanged.
    if (a.id != 0) {
        QVariantList v{idOuNulo(a.estadoID)};
        v << numeros << textoOuNulo(a.codigoSituacao) << chave(a.id);
        return gfExecutarSQL(QStringLiteral(
                                 "UPDATE ProdutoAliquota SET EstadoID = ?, AliquotaICMS = ?, ReducaoBCICMS = ?, "
                                 "STICMSCalcular = ?, STICMSAliquotaInterna = ?, STICMSAliquotaMVA = ?, "
                                 "STICMSReducaoBC = ?, STICMSCodSiT = ? WHERE ProdutoAliquotaID = ?"),
                             piPermissao, true, v);
    }
    // The situation code is read as a number and formatted again to a fixed width: four positions
    // under CSOSN, three otherwise.
    const int posicoes = gfSituacaoICMSPorCSOSN() ? 4 : 3;
    const QString codigo = formatarComZero(long(numeroDe(a.codigoSituacao)), posicoes);
    const long unidade = unidadeAtual();
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ProdutoAliquota"),
        [&](long k) {
            QVariantList v{chave(unidade), chave(k), chave(plProdutoID), idOuNulo(a.estadoID)};
            v << numeros << codigo;
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO ProdutoAliquota (UnidadeOperacionalID, ProdutoAliquotaID, ProdutoID, "
                    "EstadoID, AliquotaICMS, ReducaoBCICMS, STICMSCalcular, STICMSAliquotaInterna, "
                    "STICMSAliquotaMVA, STICMSReducaoBC, STICMSCodSiT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true, v);
        },
        &novo);
    // The new id reaches the caller's object after success alone. After a failure a.id is still 0,
    // so another attempt inserts again instead of updating a row that does not exist.
    if (r == kSqlExecutado) a.id = novo;
    return r;
}

int excluirAliquotaICMS(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoAliquota WHERE ProdutoAliquotaID = ?"), piPermissao, true,
                         {chave(plId)});
}

ResultadoGeracaoICMS gerarAliquotasICMS(long plProdutoID, const QString& psSituacaoTributaria, qint16 piPermissao,
                                        comum::Resultado* poFalha)
{
    // The state is settled before anything is deleted. An empty or unknown one returns SemEndereco
    // with the existing rates untouched and poFalha not written.
    const QString origem = estadoDaUnidade();
    if (!codigosEstados().contains(origem)) return ResultadoGeracaoICMS::SemEndereco;
    // The deletion and the inserts form one unit of work; committed separately, a failure midway
    // could leave the old rates gone and the new set incomplete.
    const comum::Resultado r = comum::gravarEmTransacao(
        [&] { return comum::resultadoSql(gerar(plProdutoID, origem, psSituacaoTributaria, piPermissao)); });
    // poFalha may be null when the caller needs no detail, and it is left as it was on success.
    if (!r.ok && poFalha) *poFalha = r;
    return r.ok ? ResultadoGeracaoICMS::Gerada : ResultadoGeracaoICMS::Falhou;
}

} // namespace produtos
