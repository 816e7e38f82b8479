/*
 * Merges several exit transactions of one party into a single new transaction, with the writing
 * done inside one database transaction. The candidates come from lerTransacoesUnificaveis;
 * msInserirUnificacao checks the chosen sources, writes the merged header, then the product lines,
 * charges and services, has the document recomputed, and finally marks the sources and runs the
 * settlement. One DocumentoVenda is handed by reference from step to step, and its header must be
 * inserted first because the later statements use its transacaoId. Steps answer with a kSql code
 * or a comum::Resultado, and the first failure ends the sequence.
 */
#include "transactions/unificacao_venda.h"

#include "calc/leitores_documento.h"
#include "calc/parcelas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/servico_venda.h"

#include <QStringList>
#include <cmath>

namespace transacoes {
namespace {

constexpr long kSituacaoCancelada = 13; // the exit whose invoice was cancelled

// "?, ?, ?" for the sources, each id bound on its own.
QString marcadoresFontes(const QList<long>& fontes)
{
    // The list must not be empty: no marks would leave "IN ()", which standard SQL does not
    // accept. msMontarTotais and msInserirUnificacao turn an empty list away before they get here.
    QStringList m;
    for (qsizetype i = 0; i < fontes.size(); ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The values bound to the marks of marcadoresFontes, in the same order and number, so both must be
// given the same list. The conversion to qlonglong is needed because QVariant has no constructor
// for long.
QVariantList idsFontes(const QList<long>& fontes)
{
    QVariantList p;
    for (long id : fontes) p << qlonglong(id);
    return p;
}

// An invoice number was given to the transaction, even when the invoice was cancelled since.
bool temNotaEmitida(long id)
{
    QDate emissao, entradaSaida;
    bool cancelado = false;
    long motivo = 0;
    const QString nota = gfPegarDadosNotaFiscal(id, emissao, entradaSaida, cancelado, motivo).trimmed();
    // A number made of zeros, such as "000", counts as no invoice. So does text that is not a
    // whole number, since toLongLong answers 0 for it.
    return !nota.isEmpty() && nota != QLatin1String("0") && nota.toLongLong() != 0;
}

// Why the source may not be merged now, or empty.
QString recusaDaFonte(long id, long pessoa)
{
    // The tests that need just this row come first; the invoice and the settlements are looked up
    // after it has passed. A Null column reads as 0, so a source with no Unificada or SituacaoID
    // passes those two tests.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT PessoaID, SensoID, UnidadeOperacionalID, Unificada, SituacaoID FROM Transacao WHERE "
            "TransacaoID = ?"),
        {qlonglong(id)});
    // The number as the messages show it, padded with zeros to seven digits: 123 becomes
    // "0000123".
    const QString numero = QStringLiteral("%1").arg(id, 7, 10, QChar('0'));
    // A missing source, another party's, one that is not an exit and one of another operational
    // unit share the same message. The end-of-rows test has to stay first, so that no column is
    // read from an empty result.
    if (rs.eof() || rs["PessoaID"].toLongLong() != pessoa || rs["SensoID"].toLongLong() != kSaida
        || rs["UnidadeOperacionalID"].toLongLong() != ui::servicos().unidadeAtual())
        return kFonteInvalida.arg(numero);
    // Unificada holds the key of the transaction that absorbed the source, as marcarFontes writes
    // it; anything but 0 means it is already part of a merge.
    if (rs["Unificada"].toLongLong() != 0) return kFonteJaUnificada.arg(numero);
    if (rs["SituacaoID"].toLongLong() == kSituacaoCancelada) return kFonteCancelada.arg(numero);
    rs.fechar();
    if (temNotaEmitida(id)) return kFonteFaturada.arg(numero);
    // Either finding is enough to refuse. marcarFontes deletes the source's Lancamento rows, so a
    // source with something already settled has to be stopped before that point.
    if (transacaoTemTituloBaixado(id) || baixasDoFinanceiro(id) > 0) return kFonteComBaixa.arg(numero);
    return {};
}

// The header as the merged transaction starts: the party's commercial address and what the
// window chose; the totals come from the lines.
std::optional<DocumentoVenda> cabecalhoUnificado(const PedidoUnificacao& p)
{
    const DadosPessoaVenda pessoa = lerDadosPessoaVenda(p.pessoaId);
    // Without a commercial address no document is built; msInserirUnificacao turns the empty
    // answer into the kSemEnderecoComercial message, before anything is written.
    if (!pessoa.temEnderecoComercial) return std::nullopt;
    DocumentoVenda d = novoDocumento(kSaida, TipoTransacao(p.tipoTransacao));
    // A reference into d, so the assignments below fill the document that is returned.
    CabecalhoVenda& c = d.cabecalho;
    c.pessoaId = p.pessoaId;
    c.endereco = pessoa.comercial.documento();
    c.ufDestinatario = pessoa.comercial.uf;
    c.naturezaId = p.naturezaId;
    c.centroCustoId = p.centroCustoId;
    c.modeloNFId = p.modeloNFId;
    c.serieNFId = p.serieNFId;
    c.data = p.data;
    c.vendedorId = p.vendedorId;
    c.condicaoPagamentoId = p.condicaoPagamentoId;
    c.tipoLancamentoId = p.tipoLancamentoId;
    c.outrasInformacoes = p.outrasInformacoes;
    return d;
}

// The sources' service lines, each carried as it was stored.
int inserirServicosFontes(DocumentoVenda& d, const QList<long>& fontes, qint16 piPermissao)
{
    // Services are not grouped as the products are: two sources with the same service give two
    // lines, in the order of their transactions. The inner join leaves out a line whose service is
    // not registered, while the left join keeps one whose service has no unit, with the unit
    // empty.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TS.ServicoID, TS.ComplementoServico, TS.ValorUnitario, TS.Quantidade, TS.PercentualISS, "
                       "TS.CentroCustoID, TS.PercentualPIS, TS.PercentualCSSL, TS.PercentualINSS, TS.PercentualCofins, "
                       "TS.PercentualIRRF, TS.RetencaoISS, TS.RetencaoPIS, TS.RetencaoINSS, TS.RetencaoIRRF, "
                       "TS.ValorISSRetido, TS.ValorISSPagar, TS.ValorPIS, TS.ValorCofins, TS.ValorCSSL, TS.ValorIRRF, "
                       "TS.ValorINSS, U.Simbologia FROM (TransacaoServico TS INNER JOIN Servico S ON S.ServicoID = "
                       "TS.ServicoID) LEFT JOIN UnidadeMedida U ON U.UnidadeMedidaID = S.UnidadeMedidaID WHERE "
                       "TS.TransacaoID IN (%1) ORDER BY TS.TransacaoID, TS.TransacaoServicoID")
            .arg(marcadoresFontes(fontes)),
        idsFontes(fontes));
    // The rows are gathered first and the recordset closed before the first insert, so that no
    // reading stays open while the lines are written.
    QList<ServicoDocumento> servicos;
    for (; !rs.eof(); rs.moveNext()) {
        ServicoDocumento s;
        s.servicoId = long(rs["ServicoID"].toLongLong());
        s.complemento = rs["ComplementoServico"].toString();
        s.valorUnitario = rs["ValorUnitario"].toDouble();
        s.quantidade = rs["Quantidade"].toDouble();
        s.unidade = rs["Simbologia"].toString().trimmed().toUpper();
        s.aliquotaISS = rs["PercentualISS"].toDouble();
        s.centroCustoId = long(rs["CentroCustoID"].toLongLong());
        s.aliquotaPIS = rs["PercentualPIS"].toDouble();
        s.aliquotaCSSL = rs["PercentualCSSL"].toDouble();
        s.aliquotaINSS = rs["PercentualINSS"].toDouble();
        s.aliquotaCofins = rs["PercentualCofins"].toDouble();
        s.aliquotaIRRF = rs["PercentualIRRF"].toDouble();
        s.retencaoISS = rs["RetencaoISS"].toBool();
        s.retencaoPIS = rs["RetencaoPIS"].toBool();
        s.retencaoINSS = rs["RetencaoINSS"].toBool();
        s.retencaoIRRF = rs["RetencaoIRRF"].toBool();
        s.issRetido = rs["ValorISSRetido"].toDouble();
        s.issPagar = rs["ValorISSPagar"].toDouble();
        // The line's ISS is whichever of the two stored amounts applies: with retention on, 5.00
        // retained and 0.00 payable give 5.00; with it off, the payable amount is taken.
        s.valorISS = s.retencaoISS ? s.issRetido : s.issPagar;
        s.pis = rs["ValorPIS"].toDouble();
        s.cofins = rs["ValorCofins"].toDouble();
        s.cssl = rs["ValorCSSL"].toDouble();
        s.irrf = rs["ValorIRRF"].toDouble();
        s.inss = rs["ValorINSS"].toDouble();
        servicos << s;
    }
    rs.fechar();
    for (ServicoDocumento& s : servicos) {
        // The nature is the one chosen for the merged header, not one read from the source line. A
        // failure is reduced to kSqlErro, the kind of code that the caller's chain of steps tests.
        const ResultadoComBaixa r = msInserirServico(d, s, piPermissao, d.cabecalho.naturezaId);
        if (!r.ok) return kSqlErro;
    }
    return kSqlExecutado;
}

// The charges the sources carry on their headers go to the merged header, to be spread over
// the merged lines by the recomputation.
int carregarEncargos(const DocumentoVenda& d, const PedidoUnificacao& p, const SomasUnificacao& s, qint16 piPermissao)
{
    // Runs after the header exists and before atualizarDocumento, which needs the charges in place
    // to spread them. The amounts are rounded to the cent because sums of doubles carry binary
    // residue: 0.10 + 0.20 is not exactly 0.30. Unificadora = 1 identifies the new transaction as
    // the product of a merge.
    return gfExecutarSQL(QStringLiteral("UPDATE Transacao SET Unificadora = 1, ModalidadeFreteID = ?, ValorFrete = ?, "
                                        "ValorSeguro = ?, ValorOutrasDespesas = ? WHERE TransacaoID = ?"),
                         piPermissao, false,
                         {qlonglong(p.modalidadeFreteId), gfArredondar(s.frete, 2), gfArredondar(s.seguro, 2),
                          gfArredondar(s.despesas, 2), qlonglong(d.cabecalho.transacaoId)});
}

// The sources' lines hold their headers' freight, insurance and other charges.
bool encargosNasLinhas(const QList<long>& fontes, const SomasUnificacao& s)
{
    // Decides whether msInserirUnificacao has the charges spread again. With 10.00 of freight on
    // the headers, lines holding 6.00 and 4.00 answer true; lines holding nothing answer false.
    // One charge that differs is enough for false.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT SUM(ValorFrete), SUM(ValorSeguro), SUM(ValorOutrasDespesas) FROM TransacaoProduto "
                       "WHERE TransacaoID IN (%1)")
            .arg(marcadoresFontes(fontes)),
        idsFontes(fontes));
    // A SUM without GROUP BY gives one row even when there are no lines, with Null sums that read
    // as 0. Sources with services alone and no charges therefore compare as equal.
    if (rs.eof()) return s.frete == 0 && s.seguro == 0 && s.despesas == 0;
    // Compared to the cent on both sides, since the two sums are added up from different rows and
    // may differ in their last binary digits.
    const auto igual = [](double a, double b) { return gfArredondar(a, 2) == gfArredondar(b, 2); };
    return igual(rs.campo(0).toDouble(), s.frete) && igual(rs.campo(1).toDouble(), s.seguro)
           && igual(rs.campo(2).toDouble(), s.despesas);
}

// Each source marked and its open titles taken away: the merged transaction's replace them.
// The mark asks again that the source is unmerged, so that a second workstation's merge of
// the same source fails here instead of marking it twice.
comum::Resultado marcarFontes(long plUnificadora, const QList<long>& fontes, qint16 piPermissao)
{
    // Must run inside the caller's database transaction: a source refused halfway leaves earlier
    // ones already marked and without their titles until the whole is undone.
    for (long id : fontes) {
        const int titulos = gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE TransacaoID = ?"), piPermissao,
                                          false, {qlonglong(id)});
        if (titulos != kSqlExecutado) return resultadoDoPasso(titulos);
        const int marca =
            gfExecutarSQL(QStringLiteral("UPDATE Transacao SET Unificada = ?, NotaFiscalManual = 1 "
                                         "WHERE TransacaoID = ? AND (Unificada IS NULL OR Unificada = 0)"),
                          piPermissao, false, {qlonglong(plUnificadora), qlonglong(id)});
        if (marca != kSqlExecutado) return resultadoDoPasso(marca);
        // An UPDATE that matches no row is not an SQL error, so the mark is read back. If the
        // merge with key 501 took the source first, Unificada holds 501 instead of plUnificadora
        // and this merge fails. An id listed twice passes the second time, because it already
        // holds this merge's key.
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Unificada FROM Transacao WHERE TransacaoID = ?"),
                                                {qlonglong(id)});
        if (rs.eof() || rs["Unificada"].toLongLong() != plUnificadora)
            return comum::Resultado::falha(kFonteJaUnificada.arg(id, 7, 10, QChar('0')));
    }
    return comum::Resultado::sucesso();
}

} // namespace

// Works in two passes: the query applies what the Transacao columns can tell, then the invoiced
// ones are dropped one by one. Settled titles and closed months are not looked at here, so a
// listed transaction can still be refused by msInserirUnificacao.
QList<TransacaoUnificavel> lerTransacoesUnificaveis(const FiltroUnificacao& f)
{
    QList<TransacaoUnificavel> linhas;
    // The Null test on SituacaoID is needed because in SQL a comparison of Null with <> is not
    // true, and transactions without a situation would vanish from the list. The inner join
    // likewise leaves out those without a registered seller. A filter type other than 1 searches
    // type 4.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.TransacaoID, a.Data, Ven.Nome, a.ValorTotalICMS, a.ValorTotalIPI, a.ValorFrete, "
                       "a.ValorTotalTransacao FROM Transacao a INNER JOIN Pessoa Ven ON a.VendedorID = Ven.PessoaID "
                       "WHERE a.SensoID = 2 AND a.PessoaID = ? AND a.Data >= ? AND a.Data <= ? AND (a.Unificada IS "
                       "NULL OR a.Unificada = 0) AND a.TipoTransacaoID = ? AND a.UnidadeOperacionalID = ? AND "
                       "(a.SituacaoID IS NULL OR a.SituacaoID <> ?) ORDER BY a.Data, a.TransacaoID"),
        {qlonglong(f.pessoaId), f.inicio, f.fim, qlonglong(f.tipoTransacao == 1 ? 1 : 4),
         qlonglong(ui::servicos().unidadeAtual()), qlonglong(kSituacaoCancelada)});
    for (; !rs.eof(); rs.moveNext()) {
        TransacaoUnificavel t;
        t.transacaoId = long(rs.campo(0).toLongLong());
        t.data = rs.campo(1).toDate();
        t.vendedor = rs.campo(2).toString().toUpper();
        t.icms = rs.campo(3).toDouble();
        t.ipi = rs.campo(4).toDouble();
        t.frete = rs.campo(5).toDouble();
        t.total = rs.campo(6).toDouble();
        linhas << t;
    }
    rs.fechar();
    // temNotaEmitida is asked after the recordset is closed, once per row; the order by date and
    // key is kept.
    QList<TransacaoUnificavel> semNota;
    for (const TransacaoUnificavel& t : linhas)
        if (!temNotaEmitida(t.transacaoId)) semNota << t;
    return semNota;
}

// Sums the stored header figures without recomputing them from the lines. An id given twice counts
// once, since IN selects its row a single time.
SomasUnificacao msMontarTotais(const QList<long>& fontes)
{
    SomasUnificacao s;
    if (fontes.isEmpty()) return s;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT SUM(ValorTotalIPI), SUM(ValorFrete), SUM(TotalICMSSubst), SUM(ValorTotalICMS), "
                       "SUM(ValorTotalTransacao), SUM(ValorTotalProdutos), SUM(ValorSeguro), SUM(ValorOutrasDespesas), "
                       "SUM(ValorBaseCalculoICMS), SUM(TotalBaseCalculoICMSSubst), SUM(TotalBasePIS), SUM(TotalPIS), "
                       "SUM(TotalBaseCOFINS), SUM(TotalCOFINS), SUM(TotalBaseSN), SUM(TotalSN), SUM(TotalBaseIIe), "
                       "SUM(TotalIIe), SUM(TotalDespesasAduaneiras), SUM(TotalIOF) FROM Transacao WHERE TransacaoID "
                       "IN (%1)")
            .arg(marcadoresFontes(fontes)),
        idsFontes(fontes));
    if (rs.eof()) return s;
    // The pointers follow the SELECT's columns by position: a column added, removed or moved there
    // must change here too, together with the 20 of the loop.
    double* campos[] = {&s.ipi,
                        &s.frete,
                        &s.icmsST,
                        &s.icms,
                        &s.total,
                        &s.produtos,
                        &s.seguro,
                        &s.despesas,
                        &s.baseICMS,
                        &s.baseICMSST,
                        &s.basePIS,
                        &s.pis,
                        &s.baseCOFINS,
                        &s.cofins,
                        &s.baseSN,
                        &s.sn,
                        &s.baseII,
                        &s.ii,
                        &s.despesasAduaneiras,
                        &s.iof};
    // A sum over Null columns is Null and reads as 0, so the fields hold plain numbers.
    for (int i = 0; i < 20; ++i) *campos[i] = rs.campo(i).toDouble();
    return s;
}

// Reads the figures stored on the transaction's header, so it shows what the last recomputation
// left there. An unknown key gives the default values.
ServicosUnificados lerServicosUnificados(long plTransacaoId)
{
    ServicosUnificados s;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalServicos, ValorTotalISSRetido, ValorTotalISSDevido, ValorTotalIRRFRetido, "
                       "ValorTotalPISRetido, ValorTotalINSSRetido FROM Transacao WHERE TransacaoID = ?"),
        {qlonglong(plTransacaoId)});
    if (rs.eof()) return s;
    // Same rule as in msMontarTotais: the order is the SELECT's, and the 6 of the loop must match
    // both lists.
    double* campos[] = {&s.servicos, &s.issRetido, &s.issPagar, &s.irrf, &s.pisCofinsCssl, &s.inss};
    for (int i = 0; i < 6; ++i) *campos[i] = rs.campo(i).toDouble();
    return s;
}

// Lines that agree in the ten GROUP BY columns become one. A product sold at 10.00 in quantities
// of 2 and 3 gives one line of 5; sold at 10.00 and at 9.50 it gives two lines, because the unit
// price is part of the group. Rates and the tax situation split lines in the same way.
int mfInserirProdutos(DocumentoVenda& d, const QList<long>& fontes, qint16 piPermissao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ProdutoID, NaturezaID, ValorUnitario, ValorAliquotaICMS, ValorItemOriginal, "
                       "ValorAliquotaIPI, ICMSSituacaoTributaria, SimplesNacionalAliquota, PISAliquota, "
                       "COFINSAliquota, SUM(Quantidade), SUM(ValorICMS), SUM(ValorIPI), SUM(ValorBaseCalculoICMS), "
                       "SUM(ValorBaseCalculoIPI), SUM(ValorBaseCalculoICMSSubst), SUM(ValorICMSSubst), SUM(PISBase), "
                       "SUM(PISValor), SUM(COFINSBase), SUM(COFINSValor), SUM(SimplesNacionalBase), "
                       "SUM(SimplesNacionalValor), SUM(ValorTotal), SUM(IIBase), SUM(IIDespAduaneiras), SUM(IIIOF), "
                       "SUM(IIValor), SUM(ValorFrete), SUM(ValorSeguro), SUM(ValorOutrasDespesas) FROM "
                       "TransacaoProduto WHERE TransacaoID IN (%1) GROUP BY ProdutoID, NaturezaID, ValorUnitario, "
                       "ValorAliquotaICMS, ValorItemOriginal, ValorAliquotaIPI, SimplesNacionalAliquota, "
                       "PISAliquota, COFINSAliquota, ICMSSituacaoTributaria")
            .arg(marcadoresFontes(fontes)),
        idsFontes(fontes));
    QList<ProdutoDocumento> linhas;
    for (; !rs.eof(); rs.moveNext()) {
        // Columns are read by position: 0 to 9 are the grouping columns and 10 to 30 the sums. A
        // change to the SELECT shifts the indexes used below.
        auto n = [&](int i) { return rs.campo(i).toDouble(); };
        auto d2 = [&](int i) { return gfArredondar(n(i), 2); };
        ProdutoDocumento l;
        l.produtoId = long(rs.campo(0).toLongLong());
        l.naturezaId = long(rs.campo(1).toLongLong());
        // Five decimals here, against two for most amounts, so that a price such as 0.12345 is not
        // cut to 0.12 before it is multiplied by the quantity.
        l.valorUnitario = gfArredondar(n(2), 5);
        l.aliquotaICMS = n(3);
        l.valorOriginal = d2(4);
        l.aliquotaIPI = n(5);
        l.situacaoICMS = rs.campo(6).toString();
        l.quantidade = d2(10);
        l.valorICMS = gfArredondar(n(11), 5);
        l.valorIPI = d2(12);
        // The sources' bases, taxes and charges are kept as they were computed.
        l.basesDigitadas = true;
        l.baseICMS = d2(13);
        l.baseIPI = d2(14);
        l.baseICMSST = d2(15);
        l.valorICMSST = d2(16);
        // The summed figures and rates that have no field of their own set here travel with the
        // line in somasFontes to msInserirProdutoPacote.
        SomasFontesLinha f;
        f.snAliquota = n(7);
        f.pisAliquota = n(8);
        f.cofinsAliquota = n(9);
        f.pisBase = d2(17);
        f.pisValor = d2(18);
        f.cofinsBase = d2(19);
        f.cofinsValor = d2(20);
        f.snBase = d2(21);
        f.snValor = d2(22);
        f.total = d2(23);
        f.iiBase = d2(24);
        f.iiDespesas = d2(25);
        f.iiIOF = d2(26);
        f.iiValor = d2(27);
        f.frete = d2(28);
        f.seguro = d2(29);
        f.outrasDespesas = d2(30);
        l.somasFontes = f;
        // The cost centre comes from the merged header. It is not a grouping column, so sources
        // with different centres still share a line.
        l.centroCustoId = d.cabecalho.centroCustoId;
        linhas.append(std::move(l));
    }
    rs.fechar();
    // The nature, the settings and the products' fiscal data are read once for all the lines.
    LeiturasDocumentoVenda leituras;
    // Has to come before the loop, which hands the same leituras to each insert.
    leituras.lerProdutosDasTransacoes(fontes);
    d.produtos.reserve(d.produtos.size() + linhas.size());
    for (ProdutoDocumento& l : linhas) {
        // The first failed line ends the loop and its code goes back to the caller; lines written
        // before it depend on the caller's database transaction to be undone.
        const int r = msInserirProdutoPacote(d, l, piPermissao, leituras);
        if (r != kSqlExecutado) return r;
        // A fresh key: the line is new to the document's list.
        d.produtos.append(std::move(l));
    }
    return kSqlExecutado;
}

// Entry point of the merge. Refusals of a source come back as a warning with its own text, while a
// failed step is translated by resultadoDoPasso.
ResultadoUnificacao msInserirUnificacao(const PedidoUnificacao& p, qint16 piPermissao)
{
    ResultadoUnificacao resultado;
    if (p.fontes.isEmpty()) {
        // The cast assigns just the inherited part, so the other fields of the answer, such as
        // transacaoId, keep their defaults.
        static_cast<comum::Resultado&>(resultado) = comum::Resultado::falha(kSemFontes);
        return resultado;
    }
    // Declared outside the lambda because the new key is read from it after the database
    // transaction has ended.
    std::optional<DocumentoVenda> documento;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // The sources are checked inside the database transaction and before the first write, so
        // one bad source among several stops the merge with nothing written.
        for (long id : p.fontes) {
            if (const QString recusa = recusaDaFonte(id, p.pessoaId); !recusa.isEmpty())
                return comum::Resultado::atencao(recusa);
            // A source gives up its titles: one of a closed month keeps them.
            if (comum::Resultado aberto = recusarTransacaoFechada(id); !aberto) return aberto;
        }
        documento = cabecalhoUnificado(p);
        if (!documento) return comum::Resultado::atencao(kSemEnderecoComercial);
        DocumentoVenda& d = *documento;
        // Read while the sources are still untouched. Of these sums the merge uses freight,
        // insurance and other charges; the remaining totals come from the lines.
        const SomasUnificacao somas = msMontarTotais(p.fontes);
        // The header alone first: its installments come with the last recomputation.
        const ResultadoComBaixa cabecalho = msInserir(d, piPermissao);
        if (!cabecalho.ok) return static_cast<comum::Resultado>(cabecalho);
        // From here passo carries the state: once a step answers something other than
        // kSqlExecutado, the following ones are skipped and that code reaches resultadoDoPasso.
        int passo = mfInserirProdutos(d, p.fontes, piPermissao);
        if (passo == kSqlExecutado) passo = carregarEncargos(d, p, somas, piPermissao);
        if (passo == kSqlExecutado) passo = inserirServicosFontes(d, p.fontes, piPermissao);
        // The merged lines carry their sources' shares of the charges; spread again (and the
        // ICMS computed again on the summed lines) only when the sources' lines do not hold
        // their headers' charges.
        if (passo == kSqlExecutado)
            passo = atualizarDocumento(d, piPermissao, true, !encargosNasLinhas(p.fontes, somas));
        if (passo != kSqlExecutado) return resultadoDoPasso(passo);
        // The sources are marked after the merged document is complete, since marking deletes
        // their titles and needs the new transaction's key.
        const comum::Resultado marcadas = marcarFontes(d.cabecalho.transacaoId, p.fontes, piPermissao);
        if (!marcadas) return marcadas;
        // The header's own settlement at sight ran before the merged installments existed: a
        // condition tied to a cash box or account settles them here, inside the merge.
        comum::Resultado baixa = baixarPagamentosCondicao(d, piPermissao);
        // Just the message is replaced; the result stays a failure, so the settlement's error
        // fails the merge as well.
        if (!baixa) baixa.mensagem = kErroBaixaAVista;
        return baixa;
    });
    static_cast<comum::Resultado&>(resultado) = r;
    // The document can be filled even when a later step failed, so r is tested too: the key is
    // handed out only after success, and the caller does not receive one for a transaction that
    // was not kept.
    if (r && documento) {
        resultado.transacaoId = documento->cabecalho.transacaoId;
        resultado.mensagem = QStringLiteral("Gravação efetuada com êxito.");
    }
    return resultado;
}

} // namespace transacoes
