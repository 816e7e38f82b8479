/*
 * Loads, checks, saves and deletes product rows, with the screen texts of DadosProduto on one side
 * and bound SQL parameters on the other. A load turns columns into texts and optional keys; a save
 * turns them back through one value list that insert and update share. RegrasProduto decides which
 * checks run and which values are generated, so the checks and the save need the same rules.
 * gravarProduto runs neither consistirProduto nor verificarDuplicidadeProduto, so a caller that
 * wants them calls them first. Saving and deleting a product compare its operating unit with the
 * current one inside the transaction.
 */
#include "products/produto.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "products/valores.h"

#include <QRegularExpression>

namespace produtos {

namespace {

// The flag columns are bound as the integers 1 and 0, the form the list queries compare with, as
// in ExibirSaida = 1.
QVariant sim(bool b) { return b ? 1 : 0; }

QString textoLido(const db::Valor& v) { return gfTextoValor(gfTratarNuloTexto(v)); }

// Money and rates as the register shows them; a Null field is an empty box.
QString numeroLido(const db::Valor& v, int casas)
{
    return v.isNull() ? QString() : gfFormatarNumeroBrasil(v.toDouble(), casas);
}

QVariant numeroCampo(const QString& texto, int casas) { return numeroArredondado(texto, casas); }

// Checks 12 and 13 of the register: the transport data and the classification lists.
Checagem consistirTransporteEClassificacao(const DadosProduto& d, const RegrasProduto& r)
{
    // Only these four fields depend on the transport rule. Origin, cost centre, tax situation and
    // classification below are required in every case.
    if (r.transporteObrigatorio) {
        if (auto f = escolhido(d.especieID.has_value(), QStringLiteral("cmbEspecie"), QStringLiteral("lblEspecie"),
                               QStringLiteral("Espécie")))
            return f;
        if (auto f = numeroObrigatorio(d.pesoBruto, QStringLiteral("txtPesoBruto"), QStringLiteral("lblPesoBruto"),
                                       QStringLiteral("Peso Bruto")))
            return f;
        if (auto f = numeroObrigatorio(d.quantidadeEmbalagem, QStringLiteral("txtQuantidadeEmbalagem"),
                                       QStringLiteral("lblQuantidadeEmbalagem"), QStringLiteral("Qtde por Embalagem")))
            return f;
        if (auto f = numeroObrigatorio(d.pesoLiquido, QStringLiteral("txtPesoLiquido"), QStringLiteral("lblPesoLiquido"),
                                       QStringLiteral("Peso Liquido")))
            return f;
    }
    if (auto f = escolhido(d.origemID.has_value(), QStringLiteral("cboOrigem"), QStringLiteral("lblOrigem"),
                           QStringLiteral("Origem")))
        return f;
    if (auto f = escolhido(d.centroCustoID.has_value(), QStringLiteral("cmbCusto"), QStringLiteral("lblCusto"),
                           QStringLiteral("C. Custo")))
        return f;
    if (auto f = escolhido(d.situacaoTributariaID.has_value(), QStringLiteral("cboSituacao"),
                           QStringLiteral("lblSituacao"), QStringLiteral("Sit.Tributaria")))
        return f;
    return escolhido(d.classificacaoFiscalID.has_value(), QStringLiteral("cmbClassificacao"),
                     QStringLiteral("lblClassificacao"), QStringLiteral("NCM/NBM"));
}

// The values every save writes, in the order of the column lists below.
QVariantList valoresComuns(const DadosProduto& d, const RegrasProduto& r)
{
    return {idOuNulo(d.centroCustoID),
            textoOuNulo(d.descricao),
            textoOuNulo(d.codigo),
            textoOuNulo(d.codigoBarra),
            sim(d.importado),
            sim(d.nacional),
            sim(d.revenda),
            sim(d.materiaPrima),
            sim(d.exibirSaida),
            sim(d.controlarEstoque),
            sim(d.descricaoComplementar),
            valorUnitario(d.valorReal),
            valorUnitario(d.valorRevenda),
            idOuNulo(d.unidadeMedidaID),
            numeroCampo(d.aliquotaIPI, 2),
            numeroCampo(d.percentualComissao, 2),
            numeroCampo(d.descontoICMS, 2),
            numeroCampo(d.descontoIPI, 2),
            r.empacotamentoHabilitado ? numeroCampo(d.empacotamento, 2) : QVariant(),
            idOuNulo(d.subGrupoProdutoID),
            idOuNulo(d.marcaID),
            idOuNulo(d.grupoEstoqueID),
            textoOuNulo(d.localArmazenagem),
            textoOuNulo(d.situacaoTributaria),
            idOuNulo(d.origemID),
            idOuNulo(d.situacaoTributariaID),
            idOuNulo(d.classificacaoFiscalID),
            numeroCampo(d.minimo, 2),
            numeroCampo(d.maximo, 2),
            numeroCampo(d.pesoBruto, 5),
            numeroCampo(d.pesoLiquido, 5),
            numeroCampo(d.quantidadeEmbalagem, 2)};
}

// The insert uses this text as it stands, while alterar splits it at comma plus space to build its
// SET list. Keep exactly that separator, also where one literal ends and the next begins; a
// missing space would join two names into one piece and leave fewer placeholders than values.
const QString kColunasComuns = QStringLiteral(
    "CentroCustoID, Descricao, Codigo, CodigoBarra, Importado, Nacional, AquiridoDeTerceiros, MateriaPrima, "
    "ExibirSaida, ControlarEstoque, DescricaoComplementar, ValorReais, ValorRevenda, UnidadeMedidaID, AliquotaIPI, "
    "PercentualComissao, DescontoBaseICMS, DescontoBaseIPI, EmpacotamentoMinimo, SubGrupoProdutoID, MarcaID, "
    "GrupoEstoqueID, LocalArmazenagem, SituacaoTributaria, OrigemID, SituacaoTributariaID, ClassificacaoFiscalID, "
    "QuantidadeMinima, QuantidadeMaxima, PesoBruto, PesoLiquido, QuantidadeEmbalagem");

// Builds and runs the insert inside the callback that receives the newly allocated key. It changes
// the caller's d as it goes, which is why gravarProduto keeps what it needs to undo that.
int inserir(DadosProduto& d, const RegrasProduto& r, qint16 permissao)
{
    const long unidade = unidadeAtual();
    return gfInserirComNovoID(QStringLiteral("Produto"), [&](long novo) {
        d.produtoID = novo;
        // The generated code must be set before valoresComuns reads d.codigo, or the row would
        // store the typed code. Key 45 gives "045".
        if (r.codigoAutomatico) d.codigo = formatarCodigoProduto(novo);
        QVariantList v{chave(novo), chave(unidade)};
        // The kind is added last because it is not among the common columns: alterar writes it
        // only in some cases, while an insert always names it.
        v << valoresComuns(d, r) << idOuNulo(d.especieID);
        // One placeholder is repeated per bound value: 2 keys, 32 common values and the kind make
        // 35. The three columns named last take the constants Null, '.' and '.', so they have no
        // entry in v, and the last repeated "?, " supplies the comma before them.
        return gfExecutarSQL(QStringLiteral("INSERT INTO Produto (ProdutoID, UnidadeOperacionalID, ") + kColunasComuns + QStringLiteral(", EspecieID, GrupoProdutoID, DescricaoLonga, Observacao) VALUES (") + QStringLiteral("?, ").repeated(v.size()) + QStringLiteral("Null, '.', '.')"),
                             permissao, true, v);
    });
}

// A product of another unit (or one deleted meanwhile) is not touched; the refusal says why.
std::optional<comum::Resultado> recusaOutraUnidade(long produtoID, const QString& mensagemOutraUnidade)
{
    const long unidade = unidadeDoProduto(produtoID);
    // The test against 0 matters when the current unit is itself 0: a missing product also reads
    // as 0 and would otherwise pass as belonging to it.
    if (unidade == unidadeAtual() && unidade != 0) return std::nullopt;
    return comum::Resultado::emCaixa(unidade == 0 ? kProdutoNaoEncontrado : mensagemOutraUnidade, comum::Caixa::Aviso);
}

// Derives the SET list from the shared column names, so each "Coluna = ?" stands in the same order
// as the values of valoresComuns.
int alterar(const DadosProduto& d, const RegrasProduto& r, qint16 permissao)
{
    QStringList sets = kColunasComuns.split(QStringLiteral(", "));
    for (QString& c : sets) c += QStringLiteral(" = ?");
    QVariantList v = valoresComuns(d, r);
    // Without a kind chosen the stored one stays.
    if (d.especieID) {
        sets << QStringLiteral("EspecieID = ?");
        v << idOuNulo(d.especieID);
    }
    // The key and unit come last because their placeholders close the statement. Repeating the
    // unit in the WHERE clause keeps the update itself within the current unit, apart from the
    // check made before it.
    v << chave(d.produtoID) << chave(unidadeAtual());
    return gfExecutarSQL(QStringLiteral("UPDATE Produto SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ProdutoID = ? AND UnidadeOperacionalID = ?"),
                         permissao, true, v);
}

// The whole-number option boxes: a text that is no whole number reaches the write
// routine as the invalid literal, which reports it; nothing of the text enters the statement.
QString inteiroOpcao(const QString& texto, QVariantList& v)
{
    // Eighteen digits is the largest count that fits a signed 64-bit integer whatever the digits
    // are, so toLongLong below cannot overflow.
    static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,18}$"));
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QStringLiteral("Null");
    if (!inteiro.match(t).hasMatch()) return kLiteralInvalido;
    v << t.toLongLong();
    return QStringLiteral("?");
}

} // namespace

// Gathers the settings once, so that one check and the save after it can work from the same
// values. With codigoAutomatico set, consistirProduto lets an empty code pass because inserir will
// generate it; differing rules between the two would break that agreement.
RegrasProduto lerRegrasProduto()
{
    RegrasProduto r;
    r.codigoAutomatico = gfPegarGerarCodigoProduto();
    r.revendaHabilitada = gfPegarUtilizarRevendedorConsumidor();
    // The test looks for the digit 1 anywhere in the decimal text of the company type: 1, 10 and
    // 21 enable packaging, 2 and 30 do not.
    r.empacotamentoHabilitado = QString::number(giTipoEmpresaID).contains(QLatin1Char('1'));
    r.transporteObrigatorio = gfPegarObrigatoriedadeTransporte();
    return r;
}

// Adds at most one zero and does not pad to the full width: 45 with 4 places gives "045", and
// 12345 stays as it is. Zero has no digits of its own, so it gives "0".
QString formatarComZero(long plNumero, int piPosicoes)
{
    const QString digitos = plNumero == 0 ? QString() : QString::number(plNumero);
    return digitos.size() < piPosicoes ? QLatin1Char('0') + digitos : digitos;
}

QString formatarCodigoProduto(long plChave) { return formatarComZero(plChave, 4); }

// A Null unit column also gives 0, so recusaOutraUnidade treats such a product as not found.
long unidadeDoProduto(long plProdutoID)
{
    const db::Valor v = calc::primeiroValor(QStringLiteral("SELECT UnidadeOperacionalID FROM Produto WHERE ProdutoID = ?"),
                                            {chave(plProdutoID)});
    return v.isNull() ? 0 : long(v.toLongLong());
}

// Reads one product into the form the register edits, so its result can go back through the checks
// and gravarProduto. Only one of the three search values is used, and a search that finds nothing
// does not fall back to the next.
std::optional<DadosProduto> lerProduto(long plProdutoID, const QString& psCodigo, const QString& psCodigoBarra)
{
    QString filtro;
    QVariant valor;
    // Column and value are chosen together, so the statement has exactly one placeholder whichever
    // branch runs. The typed code and bar code are trimmed and bound, never joined into the SQL.
    if (plProdutoID >= 1) {
        filtro = QStringLiteral("Produto.ProdutoID = ?");
        valor = chave(plProdutoID);
    } else if (!psCodigo.trimmed().isEmpty()) {
        filtro = QStringLiteral("Produto.Codigo = ?");
        valor = psCodigo.trimmed();
    } else {
        filtro = QStringLiteral("Produto.CodigoBarra = ?");
        valor = psCodigoBarra.trimmed();
    }
    // Ordering by key makes the choice repeatable when several rows share a code or bar code: the
    // lowest key is the one read.
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT Produto.* FROM ((Produto INNER JOIN UnidadeMedida ON Produto.UnidadeMedidaID = "
                       "UnidadeMedida.UnidadeMedidaID) INNER JOIN SubGrupoProduto ON Produto.SubGrupoProdutoID = "
                       "SubGrupoProduto.SubGrupoProdutoID) INNER JOIN Marca ON Produto.MarcaID = Marca.MarcaID WHERE ")
            + filtro + QStringLiteral(" ORDER BY Produto.ProdutoID"),
        {valor});
    if (rs.eof()) return std::nullopt;
    // These helpers read the current row of rs by column name, so they are usable only until rs is
    // closed below. Column order does not matter here, unlike in valoresComuns.
    auto id = [&](const char* c) { return idLido(rs.campo(QLatin1String(c)).variant()); };
    auto texto = [&](const char* c) { return textoLido(rs.campo(QLatin1String(c))); };
    auto numero = [&](const char* c, int casas) { return numeroLido(rs.campo(QLatin1String(c)), casas); };
    auto marcado = [&](const char* c) { return rs.campo(QLatin1String(c)).toBool(); };
    // The number of decimals for unit prices is a setting, whereas the rates and quantities below
    // use a fixed two.
    const int casasValor = gfPegarQuantidadeCasasValorUnitario().toInt();
    DadosProduto d;
    d.produtoID = long(rs.campo(QStringLiteral("ProdutoID")).toLongLong());
    d.centroCustoID = id("CentroCustoID");
    d.descricao = texto("Descricao");
    d.codigo = texto("Codigo");
    d.codigoBarra = texto("CodigoBarra");
    d.importado = marcado("Importado");
    d.nacional = marcado("Nacional");
    d.revenda = marcado("AquiridoDeTerceiros");
    d.materiaPrima = marcado("MateriaPrima");
    d.exibirSaida = marcado("ExibirSaida");
    d.controlarEstoque = marcado("ControlarEstoque");
    d.descricaoComplementar = marcado("DescricaoComplementar");
    d.valorReal = numero("ValorReais", casasValor);
    d.valorRevenda = numero("ValorRevenda", casasValor);
    d.unidadeMedidaID = id("UnidadeMedidaID");
    d.aliquotaIPI = numero("AliquotaIPI", 2);
    d.percentualComissao = numero("PercentualComissao", 2);
    d.descontoICMS = numero("DescontoBaseICMS", 2);
    d.descontoIPI = numero("DescontoBaseIPI", 2);
    d.empacotamento = numero("EmpacotamentoMinimo", 2);
    d.subGrupoProdutoID = id("SubGrupoProdutoID");
    d.marcaID = id("MarcaID");
    d.grupoEstoqueID = id("GrupoEstoqueID");
    d.localArmazenagem = texto("LocalArmazenagem");
    d.situacaoTributaria = texto("SituacaoTributaria");
    d.origemID = id("OrigemID");
    d.situacaoTributariaID = id("SituacaoTributariaID");
    d.classificacaoFiscalID = id("ClassificacaoFiscalID");
    // A stored key of 0 or less counts as nothing chosen. Left in place it would satisfy the
    // has_value test in consistirTransporteEClassificacao, and the required classification would
    // pass unchosen.
    if (d.classificacaoFiscalID && *d.classificacaoFiscalID <= 0) d.classificacaoFiscalID.reset();
    d.minimo = numero("QuantidadeMinima", 2);
    d.maximo = numero("QuantidadeMaxima", 2);
    d.especieID = id("EspecieID");
    d.pesoBruto = textoLido(rs.campo(QStringLiteral("PesoBruto")));
    d.pesoLiquido = textoLido(rs.campo(QStringLiteral("PesoLiquido")));
    d.quantidadeEmbalagem = numero("QuantidadeEmbalagem", 2);
    rs.fechar();
    return d;
}

// Works on the typed data alone and makes no query of its own; a clash with another product is the
// task of verificarDuplicidadeProduto. An empty result means that the data passed.
Checagem consistirProduto(const DadosProduto& d, const RegrasProduto& r)
{
    // With automatic codes the field may be empty here, since inserir fills it from the new key.
    if (!r.codigoAutomatico)
        if (auto f = obrigatorio(d.codigo, QStringLiteral("txtCodigo"), QStringLiteral("lblCodigo"), QStringLiteral("Referência")))
            return f;
    if (auto f = obrigatorio(d.descricao, QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), QStringLiteral("Descrição")))
        return f;
    if (auto f = tamanhoMaximo(d.descricao, 100, QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"),
                               QStringLiteral("Descrição")))
        return f;
    if (auto f = numeroObrigatorio(d.valorReal, QStringLiteral("txtValorReal"), QStringLiteral("lblValorReal"),
                                   QStringLiteral("Valor Unitário Venda")))
        return f;
    if (r.revendaHabilitada)
        if (auto f = numeroObrigatorio(d.valorRevenda, QStringLiteral("txtValorRevenda"), QStringLiteral("lblValorRevenda"),
                                       QStringLiteral("Valor Unitário Revenda")))
            return f;
    // At least one of the two boxes must be marked; both together are accepted. The same holds for
    // the pair tested next. The check box serves as its own label in the failure.
    if (!d.importado && !d.nacional)
        return FalhaCampo{QStringLiteral("chkImportado"), QStringLiteral("chkImportado"),
                          QStringLiteral("Origem do item deve ser selecionado.")};
    if (!d.materiaPrima && !d.revenda)
        return FalhaCampo{QStringLiteral("chkMateriaPrima"), QStringLiteral("chkMateriaPrima"),
                          QStringLiteral("Tipo do item deve ser selecionado.")};
    // The first member is a reference into d, so the table copies nothing and is valid only while
    // d is. The order of the rows is the order of the checks.
    const struct {
        const std::optional<long>& id;
        const char* campo;
        const char* rotulo;
        const char* legenda;
    } listas[] = {
        {d.unidadeMedidaID, "cmbUnidade", "lblUnidade", "Unidade de Medida"},
        {d.subGrupoProdutoID, "cmbGrupo", "lblGrupo", "Sub-Grupo"},
        {d.marcaID, "cmbMarca", "lblMarca", "Marca"},
        {d.grupoEstoqueID, "cmbGrupoEstoque", "lblGrupoEstoque", "Grupo Estoque"},
    };
    for (const auto& l : listas)
        if (auto f = escolhido(l.id.has_value(), QLatin1String(l.campo), QLatin1String(l.rotulo), QString::fromUtf8(l.legenda)))
            return f;
    const struct {
        const QString& texto;
        const char* campo;
        const char* rotulo;
        const char* legenda;
    } descontos[] = {
        {d.descontoICMS, "txtDescontoICMS", "lblDescontoICMS", "Desconto Base ICMS (%)"},
        {d.descontoIPI, "txtDescontoIPI", "lblDescontoIPI", "Desconto Base IPI (%)"},
        {d.aliquotaIPI, "txtAliquotaIPI", "lblAliquotaIPI", "Alíquota do IPI (%)"},
    };
    for (const auto& n : descontos)
        if (auto f = numeroObrigatorio(n.texto, QLatin1String(n.campo), QLatin1String(n.rotulo), QString::fromUtf8(n.legenda)))
            return f;
    if (r.empacotamentoHabilitado) {
        if (auto f = numeroObrigatorio(d.empacotamento, QStringLiteral("txtEmpacotamento"), QStringLiteral("lblEmpacotamento"),
                                       QStringLiteral("Empacotamento")))
            return f;
        // Zero is refused along with negative values, so the smallest accepted packaging is above
        // 0. The test follows numeroObrigatorio so that a missing number is reported as such
        // first.
        if (numeroDe(d.empacotamento) <= 0)
            return FalhaCampo{QStringLiteral("txtEmpacotamento"), QStringLiteral("lblEmpacotamento"),
                              QStringLiteral("Empacotamento não pode ser menor do que zero.")};
    }
    const struct {
        const QString& texto;
        const char* campo;
        const char* rotulo;
        const char* legenda;
    } quantidades[] = {
        {d.percentualComissao, "txtPercentualComissao", "lblPercentualComissao", "Comissão s/ Vendas"},
        {d.minimo, "txtMinimo", "lblMinimo", "Qtde Mínima"},
        {d.maximo, "txtMaximo", "lblMaximo", "Qtde Máxima"},
    };
    for (const auto& n : quantidades)
        if (auto f = numeroObrigatorio(n.texto, QLatin1String(n.campo), QLatin1String(n.rotulo), QString::fromUtf8(n.legenda)))
            return f;
    // Both texts have passed numeroObrigatorio by now, so the comparison works on filled fields.
    // Equal limits are accepted: 10 and 10 pass, 10 and 5 fail on the minimum.
    if (numeroDe(d.minimo) > numeroDe(d.maximo))
        return FalhaCampo{QStringLiteral("txtMinimo"), QStringLiteral("lblMinimo"),
                          QStringLiteral("Qtde Mínima não pode ser maior do que Qtde Máxima.")};
    return consistirTransporteEClassificacao(d, r);
}

// Looks across all operating units, since the query has no unit condition. A match on the code is
// reported on the description field too, because one query covers both and does not tell them
// apart.
Checagem verificarDuplicidadeProduto(const DadosProduto& d)
{
    QString sql = QStringLiteral("SELECT ProdutoID FROM Produto WHERE (Descricao = ? OR Codigo = ?)");
    QVariantList p{d.descricao.trimmed(), textoOuNulo(d.codigo)};
    // A stored product must leave itself out of the search, or saving it with its description
    // unchanged would report itself as the duplicate.
    if (d.produtoID != 0) {
        sql += QStringLiteral(" AND ProdutoID <> ?");
        p << chave(d.produtoID);
    }
    if (!calc::existeLinha(sql, p)) return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), kRegistroExistente};
}

// Chooses between insert and update by produtoID and turns the SQL result code into a Resultado.
// The unit check applies to updates only, as a new product takes the current unit.
comum::Resultado gravarProduto(DadosProduto& d, const RegrasProduto& r, qint16 piPermissao)
{
    // Both values are taken before the transaction because inserir overwrites produtoID and, with
    // automatic codes, codigo. Testing d.produtoID afterwards would make a failed insert look like
    // an update.
    const bool novo = d.produtoID == 0;
    const QString codigoDigitado = d.codigo;
    const comum::Resultado resultado = comum::gravarEmTransacao([&] {
        if (!novo)
            if (auto recusa = recusaOutraUnidade(d.produtoID, kProdutoOutraUnidadeAlterar)) return *recusa;
        // A refused write has told the user in its own box.
        return (novo ? inserir(d, r, piPermissao) : alterar(d, r, piPermissao)) == kSqlExecutado
                   ? comum::Resultado::sucesso()
                   : comum::Resultado::falha({});
    });
    // Puts the caller's data back as it was typed, so that another attempt is again an insert and
    // not an update of a key that was never stored. A failed update needs no such step, since
    // alterar does not change d.
    if (!resultado.ok && novo) {
        d.produtoID = 0;
        d.codigo = codigoDigitado;
    }
    return resultado;
}

// The unit check, the product row and its price rows share one transaction, and the result of the
// last statement run decides the outcome.
comum::Resultado excluirProduto(long plProdutoID, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        if (auto recusa = recusaOutraUnidade(plProdutoID, kProdutoOutraUnidadeExcluir)) return *recusa;
        int resultado =
            gfExecutarSQL(QStringLiteral("DELETE FROM Produto WHERE ProdutoID = ? AND UnidadeOperacionalID = ?"),
                          piPermissao, true, {chave(plProdutoID), chave(unidadeAtual())});
        // The price rows go only after the product row was deleted. Their statement has no unit
        // condition and relies on the check at the top of this transaction.
        if (resultado == kSqlExecutado)
            resultado = gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?"), piPermissao,
                                      true, {chave(plProdutoID)});
        return comum::resultadoSql(resultado);
    });
}

// Reads the product row without the joins of lerProduto, so a product lacking a unit of measure,
// sub-group or brand still has its options read. An unknown key gives an empty result.
std::optional<OpcoesProduto> lerOpcoesProduto(long plProdutoID)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT Abreviacao, DescricaoLonga, Observacao, cProdANP, nRECOPI FROM Produto WHERE ProdutoID = ?"),
        {chave(plProdutoID)});
    if (rs.eof()) return std::nullopt;
    OpcoesProduto o;
    o.abreviacao = textoLido(rs.campo(QStringLiteral("Abreviacao")));
    o.descricaoLonga = gfFormatarMemoTexto(rs.campo(QStringLiteral("DescricaoLonga")));
    o.observacao = gfFormatarMemoTexto(rs.campo(QStringLiteral("Observacao")));
    o.codigoANP = textoLido(rs.campo(QStringLiteral("cProdANP")));
    o.recopi = textoLido(rs.campo(QStringLiteral("nRECOPI")));
    return o;
}

// Returns the code of gfExecutarSQL itself, not a Resultado, and opens no transaction here, as
// there is one statement. The caller has to compare the code with kSqlExecutado.
int gravarOpcoesProduto(long plProdutoID, const OpcoesProduto& o, qint16 piPermissao)
{
    // A blank long text is stored as "." as on insert.
    auto memo = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(".") : t.trimmed(); };
    QVariantList v{textoOuNulo(o.abreviacao), memo(o.descricaoLonga), memo(o.observacao)};
    // The order of these calls is part of the statement: each may append a value to v, so they
    // must follow the three texts, run in column order and come before the key. With codigoANP
    // blank and recopi "7", v holds the three texts, 7 and the key, matching five placeholders.
    const QString anp = inteiroOpcao(o.codigoANP, v);
    const QString recopi = inteiroOpcao(o.recopi, v);
    v << chave(plProdutoID);
    return gfExecutarSQL(QStringLiteral("UPDATE Produto SET Abreviacao = ?, DescricaoLonga = ?, Observacao = ?, "
                                        "cProdANP = %1, nRECOPI = %2 WHERE ProdutoID = ?")
                             .arg(anp, recopi),
                         piPermissao, true, v);
}

} // namespace produtos
