#include "production/gravacao_saidas.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "calc/natureza_impostos.h"
#include "calc/parcelas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"

#include <QStringList>
#include <algorithm>

namespace industrializacao {

namespace {

const QString ksSucessoSaidas = QStringLiteral("Gravação efetuada com êxito.");

// A missing variant matches a missing variant.
const QString ksMesmaGradeOrdem =
    QStringLiteral("(o.ProdutoGradeID = a.ProdutoGradeID OR (o.ProdutoGradeID IS NULL AND a.ProdutoGradeID IS NULL))");

long chaveSaida(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }
QString textoSaida(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString marcadoresSaida(int n) { return QStringLiteral("?") + QStringLiteral(", ?").repeated(n > 0 ? n - 1 : 0); }
QVariantList idsSaida(const QList<long>& ids)
{
    QVariantList l;
    for (long id : ids) l << qlonglong(id);
    return l;
}

// Product code and description with the variant's, as every grid of the billing shows them.
void descreverItem(ItemFaturar& i, const db::Valor& codigo, const db::Valor& descricao, const db::Valor& gradeCodigo,
                   const db::Valor& gradeDescricao)
{
    i.referencia = textoSaida(codigo);
    i.descricao = textoSaida(descricao);
    if (i.gradeId > 0) {
        i.referencia = (i.referencia + QLatin1Char('/') + textoSaida(gradeCodigo).toUpper()).trimmed();
        i.descricao += QLatin1Char(' ') + textoSaida(gradeDescricao);
    }
}

// The received quantity of an entry line returned row by row: each row carries what the rounded
// running sum of the line's consumption grows by, so that the rows of a wholly consumed line add
// up to exactly what came in.
double quantidadeDevolvida(long plEntrada, long plConsumo, double pdQuantidade)
{
    const double antes = calc::primeiroValor(QStringLiteral("SELECT SUM(QuantidadeTerceiro) FROM "
                                                            "TerControleProdutoTerceiro WHERE "
                                                            "TransacaoProdutoEntradaID = ? AND "
                                                            "TerControleProdutoTerceiroID < ?"),
                                             {qlonglong(plEntrada), qlonglong(plConsumo)})
                             .toDouble();
    return quantidadeDaLinha(antes + pdQuantidade) - quantidadeDaLinha(antes);
}

double quantidadeFaturada(const ItemFaturar& i, bool pbDevolucao)
{
    return pbDevolucao ? quantidadeDevolvida(i.entradaId, i.consumos.value(0), i.quantidade)
                       : quantidadeDaLinha(i.quantidade);
}

double valorUnitarioFaturado(const ItemFaturar& i) { return gfFormatarValorUnitarioSQL(i.valorUnitario).toDouble(); }

struct TipoSaida {
    const QList<ItemFaturar>* itens;
    long naturezaId;
    const char* tabelaConsumo; // the consumption rows the lines bill; nullptr for labour
    bool devolucao;
};

struct Escrita {
    const FaturamentoSaidas& f;
    qint16 permissao;
};

comum::Resultado falhaDoPasso(int piResultado)
{
    return piResultado == kSqlExecutado ? comum::Resultado::sucesso()
                                        : comum::Resultado::emCaixa(comum::kErroGravacao, comum::Caixa::Erro);
}

comum::Resultado escreverLinhas(const Escrita& e, transacoes::DocumentoVenda& d, const TipoSaida& t, double& pdTotal)
{
    const FaturamentoSaidas& f = e.f;
    const long estado = f.endereco.estadoId;
    for (const ItemFaturar& i : *t.itens) {
        transacoes::ProdutoDocumento l;
        l.produtoId = i.produtoId;
        l.gradeId = i.gradeId;
        l.naturezaId = t.naturezaId;
        l.centroCustoId = f.centroCustoId;
        l.quantidade = quantidadeFaturada(i, t.devolucao);
        l.valorUnitario = valorUnitarioFaturado(i);
        l.valorOriginal = l.valorUnitario;
        l.situacaoICMS = gfPegarSituacaoTributariaProduto(i.produtoId, estado);
        if (l.situacaoICMS.isEmpty())
            return comum::Resultado::emCaixa(textoSemSituacaoTributaria(i.descricao), comum::Caixa::Erro);
        gfPegarTributacaoNatureza(t.naturezaId, l.tributacaoPISId, l.tributacaoCOFINSId, l.tributacaoIPIId,
                                  l.tributacaoIPIEnqId);
        // Neither ICMS nor IPI is charged on the billing; ICMS-ST only where the product's rate row
        // for the client's state asks for it.
        double aliquotaICMS = 0, valorIPI = 0, valorICMS = 0, margem = 0, valorST = 0, baseICMS = 0, baseST = 0,
               baseIPI = 0;
        gfCalcularImpostosProduto(d.cabecalho.transacaoId, l.valorUnitario, l.quantidade, 0, aliquotaICMS, valorIPI,
                                  valorICMS, 0, 0, margem, valorST, baseICMS, baseST, baseIPI, i.produtoId, estado);
        l.valorICMS = 0;
        l.valorIPI = 0;
        l.margem = margem;
        l.valorICMSST = gfArredondar(valorST, 2);
        l.baseICMSST = gfArredondar(baseST, 2);
        int r = transacoes::msInserirProdutoPacote(d, l, e.permissao);
        if (r == kSqlExecutado && t.tabelaConsumo) {
            r = gfExecutarSQL(QStringLiteral("UPDATE %1 SET TransacaoProdutoSaidaID = ? WHERE %1ID IN (%2)")
                                  .arg(QLatin1String(t.tabelaConsumo), marcadoresSaida(i.consumos.size())),
                              e.permissao, false, QVariantList{qlonglong(l.transacaoProdutoId)} + idsSaida(i.consumos));
        }
        if (r != kSqlExecutado) return falhaDoPasso(r);
        d.produtos << l;
        pdTotal += gfArredondar(l.valorUnitario * l.quantidade, 2);
    }
    return comum::Resultado::sucesso();
}

// One header with its lines, totals and installments; its key in plTransacao.
comum::Resultado escreverTransacao(const Escrita& e, long plNatureza, transacoes::TipoTransacao ptTipo, bool pbCondicao,
                                   const QString& psObservacao, const QList<TipoSaida>& pTipos, long& plTransacao)
{
    const FaturamentoSaidas& f = e.f;
    transacoes::DocumentoVenda d = transacoes::novoDocumento(transacoes::kSaida, ptTipo);
    transacoes::CabecalhoVenda& c = d.cabecalho;
    c.centroCustoId = f.centroCustoId;
    c.modeloNFId = 55;
    c.data = f.emissao;
    c.naturezaId = plNatureza;
    c.condicaoPagamentoId = pbCondicao ? f.condicaoPagamentoId : 0;
    c.tipoLancamentoId = f.tipoLancamentoId;
    c.pessoaId = f.clienteId;
    c.endereco = f.endereco;
    c.ufDestinatario = f.endereco.uf;
    c.vendedorId = f.vendedorId;
    c.outrasInformacoes = psObservacao;
    c.numeroPedido = f.numeroPedido.trimmed();
    int r = transacoes::inserirCabecalho(d, e.permissao);
    if (r != kSqlExecutado) return falhaDoPasso(r);
    plTransacao = c.transacaoId;
    r = gfExecutarSQL(QStringLiteral(
                          "UPDATE Transacao SET ModalidadeFreteID = ?, SerieNFID = 20 WHERE TransacaoID = ?"),
                      e.permissao, false,
                      {f.modalidadeFreteId > 0 ? QVariant(qlonglong(f.modalidadeFreteId)) : QVariant(),
                       qlonglong(c.transacaoId)});
    if (r != kSqlExecutado) return falhaDoPasso(r);
    double devolvido = 0;
    for (const TipoSaida& t : pTipos) {
        double total = 0;
        if (const comum::Resultado l = escreverLinhas(e, d, t, total); !l) return l;
        if (t.devolucao) devolvido += total;
    }
    r = transacoes::atualizarDocumento(d, e.permissao, true, false);
    // The customer's own goods coming back on the single invoice are not charged to him.
    if (r == kSqlExecutado && pbCondicao && devolvido > 0)
        r = gfGerarParcelasTransacao(c.centroCustoId, c.data, c.transacaoId,
                                     gfArredondar(c.totais.total - devolvido, 2), transacoes::kSaida, e.permissao, true,
                                     true);
    return falhaDoPasso(r);
}

// The customer's goods go back only to the party that sent them: an entry line of another party
// (an order whose client was changed after the goods were drawn) is refused.
comum::Resultado conferirDonoDasEntradas(const FaturamentoSaidas& f)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ct.TerControleProducaoApontamentoID, t.NumeroNotaFiscalTerceiro FROM "
                       "(TerControleProdutoTerceiro ct INNER JOIN TransacaoProduto tp ON tp.TransacaoProdutoID = "
                       "ct.TransacaoProdutoEntradaID) INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID WHERE "
                       "ct.TerControleProducaoApontamentoID IN (%1) AND (t.PessoaID IS NULL OR t.PessoaID <> ?)")
            .arg(marcadoresSaida(f.apontamentos.size())),
        idsSaida(f.apontamentos) + QVariantList{qlonglong(f.clienteId)});
    if (rs.eof()) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(textoEntradaDeOutroCliente(chaveSaida(rs.campo(0)), textoSaida(rs.campo(1))),
                                     comum::Caixa::Aviso);
}

// No line goes out below zero: a quantity or price under zero is a mistake of the appointment or
// the order, and an invoice cannot carry it.
comum::Resultado conferirLinhasPositivas(const QList<ItemFaturar>& plItens)
{
    for (const ItemFaturar& i : plItens)
        if (i.quantidade < 0 || i.valorUnitario < 0)
            return comum::Resultado::emCaixa(textoLinhaNegativa(i), comum::Caixa::Aviso);
    return comum::Resultado::sucesso();
}

// Every appointment exists in the unit, belongs to an order of the client and was never billed,
// nor any of its consumption rows.
comum::Resultado conferirApontamentos(const FaturamentoSaidas& f)
{
    if (f.apontamentos.isEmpty()) return comum::Resultado::emCaixa(ksNadaAFaturar, comum::Caixa::Informacao);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT a.TerControleProducaoApontamentoID, o.ClienteID, a.TransacaoSaidaS, a.TransacaoSaidaV, "
            "a.TransacaoSaidaR, (SELECT COUNT(*) FROM TerControleProdutoTerceiro t WHERE "
            "t.TerControleProducaoApontamentoID = a.TerControleProducaoApontamentoID AND "
            "t.TransacaoProdutoSaidaID IS NOT NULL), (SELECT COUNT(*) FROM TerControleProdutoProprio p WHERE "
            "p.TerControleProducaoApontamentoID = a.TerControleProducaoApontamentoID AND "
            "p.TransacaoProdutoSaidaID IS NOT NULL) FROM (TerControleProducaoApontamento a INNER JOIN "
            "TerControleProducao c ON c.TerControleProducaoID = a.TerControleProducaoID) INNER JOIN "
            "TerOrdemProducao o ON o.TerOrdemProducaoID = c.TerOrdemProducaoID WHERE "
            "c.UnidadeOperacionalID = ? AND a.TerControleProducaoApontamentoID IN (%1)")
            .arg(marcadoresSaida(f.apontamentos.size())),
        QVariantList{qlonglong(calc::unidadeAtual())} + idsSaida(f.apontamentos));
    QList<long> vistos;
    for (; !rs.eof(); rs.moveNext()) {
        const long id = chaveSaida(rs.campo(0));
        vistos << id;
        if (chaveSaida(rs.campo(1)) != f.clienteId)
            return comum::Resultado::emCaixa(textoApontamentoDeOutroCliente(id), comum::Caixa::Aviso);
        const bool faturado = !rs.campo(2).isNull() || !rs.campo(3).isNull() || !rs.campo(4).isNull()
                              || rs.campo(5).toLongLong() > 0 || rs.campo(6).toLongLong() > 0;
        if (faturado) return comum::Resultado::emCaixa(textoApontamentoJaFaturado(id), comum::Caixa::Aviso);
    }
    for (long id : f.apontamentos)
        if (!vistos.contains(id))
            return comum::Resultado::emCaixa(textoApontamentoDeOutroCliente(id), comum::Caixa::Aviso);
    if (f.endereco.estadoId <= 0)
        return comum::Resultado::emCaixa(QStringLiteral("O cliente não tem endereço comercial com bairro cadastrado: "
                                                        "não é possível faturar."),
                                         comum::Caixa::Erro);
    return conferirDonoDasEntradas(f);
}

} // namespace

QString textoApontamentoJaFaturado(long plApontamentoId)
{
    return QStringLiteral("O apontamento ") + QString::number(plApontamentoId)
           + QStringLiteral(" já foi faturado: estorne-o antes de faturá-lo de novo.");
}

QString textoApontamentoDeOutroCliente(long plApontamentoId)
{
    return QStringLiteral("O apontamento ") + QString::number(plApontamentoId)
           + QStringLiteral(" não pertence à Ordem de Produção deste cliente.");
}

QString textoEntradaDeOutroCliente(long plApontamentoId, const QString& psNotaEntrada)
{
    return QStringLiteral("Os produtos da nota de entrada ") + psNotaEntrada
           + QStringLiteral(" consumidos pelo apontamento ") + QString::number(plApontamentoId)
           + QStringLiteral(" não foram enviados por este cliente: a devolução não pode ser faturada para ele.");
}

QString textoLinhaNegativa(const ItemFaturar& pItem)
{
    return QStringLiteral("O item ") + pItem.referencia + QStringLiteral(" - ") + pItem.descricao
           + QStringLiteral(" tem quantidade ou valor abaixo de zero: corrija-o antes de faturar.");
}

QString textoSemSituacaoTributaria(const QString& psDescricao)
{
    return psDescricao.toUpper() + QStringLiteral("\r\nSituação tributária não esta cadastrada.");
}

double quantidadeDaLinha(double pdQuantidade) { return gfFormatarQuantidadeSQL(pdQuantidade).toDouble(); }

TotaisSaida totaisDaSaida(long plTransacaoId)
{
    TotaisSaida t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalProdutos, ValorTotalICMS, ValorTotalIPI, ValorTotalServicos, "
                       "ValorTotalINSSRetido, ValorTotalPisRetido, ValorTotalIRRFRetido, ValorTotalISSDevido, "
                       "ValorTotalISSRetido, ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"),
        {qlonglong(plTransacaoId)});
    if (rs.eof()) return t;
    double* campos[] = {&t.produtos,  &t.icms, &t.ipi,      &t.servicos,  &t.inss,
                        &t.pisCofins, &t.irrf, &t.issPagar, &t.issRetido, &t.total};
    for (int i = 0; i < 10; ++i) *campos[i] = rs.campo(i).toDouble();
    return t;
}

QList<long> listaDeApontamentos(const QString& psLista)
{
    QList<long> l;
    for (const QString& s : psLista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const long id = s.trimmed().toLong(); id > 0 && !l.contains(id)) l << id;
    return l;
}

QList<ItemFaturar> itensMaoObra(const QList<long>& plApontamentos)
{
    QList<ItemFaturar> itens;
    if (plApontamentos.isEmpty()) return itens;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.ProdutoID, a.ProdutoGradeID, o.ValorUnitario, SUM(a.QuantidadeProduzida), p.Codigo, "
                       "p.Descricao, g.Codigo, g.Descricao FROM (((TerControleProducaoApontamento a INNER JOIN "
                       "TerControleProducao c ON c.TerControleProducaoID = a.TerControleProducaoID) INNER JOIN "
                       "TerOrdemProdutoProduzir o ON o.TerOrdemProducaoID = c.TerOrdemProducaoID AND o.ProdutoID = "
                       "a.ProdutoID AND %1) INNER JOIN Produto p ON p.ProdutoID = a.ProdutoID) LEFT JOIN ProdutoGrade "
                       "g ON g.ProdutoGradeID = a.ProdutoGradeID WHERE a.TerControleProducaoApontamentoID IN (%2) "
                       "GROUP BY a.ProdutoID, a.ProdutoGradeID, o.ValorUnitario, p.Codigo, p.Descricao, g.Codigo, "
                       "g.Descricao ORDER BY p.Codigo, g.Codigo, o.ValorUnitario")
            .arg(ksMesmaGradeOrdem, marcadoresSaida(plApontamentos.size())),
        idsSaida(plApontamentos));
    for (; !rs.eof(); rs.moveNext()) {
        ItemFaturar i;
        i.produtoId = chaveSaida(rs.campo(0));
        i.gradeId = chaveSaida(rs.campo(1));
        i.valorUnitario = rs.campo(2).toDouble();
        i.quantidade = rs.campo(3).toDouble();
        i.total = i.valorUnitario * i.quantidade;
        descreverItem(i, rs.campo(4), rs.campo(5), rs.campo(6), rs.campo(7));
        itens << i;
    }
    return itens;
}

QList<ItemFaturar> itensRevenda(const QList<long>& plApontamentos)
{
    QList<ItemFaturar> itens;
    if (plApontamentos.isEmpty()) return itens;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT a.TerControleProducaoApontamentoID, cp.TerControleProdutoProprioID, cp.ProdutoID, "
            "cp.ProdutoGradeID, cp.QuantidadeProprio, op.ValorUnitario, p.Codigo, p.Descricao, g.Codigo, "
            "g.Descricao FROM (((((TerControleProdutoProprio cp INNER JOIN TerControleProducaoApontamento a ON "
            "a.TerControleProducaoApontamentoID = cp.TerControleProducaoApontamentoID) INNER JOIN "
            "TerControleProducao c ON c.TerControleProducaoID = a.TerControleProducaoID) INNER JOIN "
            "TerOrdemProdutoProduzir o ON o.TerOrdemProducaoID = c.TerOrdemProducaoID AND o.ProdutoID = a.ProdutoID "
            "AND %1) INNER JOIN TerOrdemProdutoProprio op ON op.TerOrdemProdutoProduzirID = "
            "o.TerOrdemProdutoProduzirID AND op.ProdutoID = cp.ProdutoID AND (op.ProdutoGradeID = cp.ProdutoGradeID "
            "OR (op.ProdutoGradeID IS NULL AND cp.ProdutoGradeID IS NULL))) INNER JOIN Produto p ON p.ProdutoID = "
            "cp.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = cp.ProdutoGradeID WHERE "
            "a.TerControleProducaoApontamentoID IN (%2) ORDER BY a.TerControleProducaoApontamentoID, p.Codigo, "
            "g.Codigo, cp.TerControleProdutoProprioID")
            .arg(ksMesmaGradeOrdem, marcadoresSaida(plApontamentos.size())),
        idsSaida(plApontamentos));
    long apontamento = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ItemFaturar i;
        const long deste = chaveSaida(rs.campo(0));
        i.produtoId = chaveSaida(rs.campo(2));
        i.gradeId = chaveSaida(rs.campo(3));
        i.valorUnitario = rs.campo(5).toDouble();
        const double quantidade = rs.campo(4).toDouble();
        ItemFaturar* igual = nullptr;
        if (!itens.isEmpty() && apontamento == deste && itens.last().produtoId == i.produtoId
            && itens.last().gradeId == i.gradeId && itens.last().valorUnitario == i.valorUnitario)
            igual = &itens.last();
        if (!igual) {
            descreverItem(i, rs.campo(6), rs.campo(7), rs.campo(8), rs.campo(9));
            itens << i;
            igual = &itens.last();
        }
        igual->quantidade += quantidade;
        igual->total += i.valorUnitario * quantidade;
        igual->consumos << chaveSaida(rs.campo(1));
        apontamento = deste;
    }
    return itens;
}

QList<ItemFaturar> itensDevolucao(const QList<long>& plApontamentos)
{
    QList<ItemFaturar> itens;
    if (plApontamentos.isEmpty()) return itens;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT ct.TerControleProdutoTerceiroID, ct.ProdutoID, ct.ProdutoGradeID, ct.QuantidadeTerceiro, "
            "tp.ValorUnitario, t.NumeroNotaFiscalTerceiro, ct.TransacaoProdutoEntradaID, p.Codigo, "
            "p.Descricao, g.Codigo, g.Descricao FROM ((((TerControleProdutoTerceiro ct INNER JOIN "
            "TransacaoProduto tp ON tp.TransacaoProdutoID = ct.TransacaoProdutoEntradaID AND tp.ProdutoID "
            "= ct.ProdutoID) INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID) INNER JOIN Produto "
            "p ON p.ProdutoID = ct.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = "
            "ct.ProdutoGradeID) WHERE ct.TerControleProducaoApontamentoID IN (%1) ORDER BY "
            "ct.TerControleProdutoTerceiroID")
            .arg(marcadoresSaida(plApontamentos.size())),
        idsSaida(plApontamentos));
    for (; !rs.eof(); rs.moveNext()) {
        ItemFaturar i;
        i.produtoId = chaveSaida(rs.campo(1));
        i.gradeId = chaveSaida(rs.campo(2));
        i.quantidade = rs.campo(3).toDouble();
        i.valorUnitario = rs.campo(4).toDouble();
        i.total = i.valorUnitario * i.quantidade;
        i.notaEntrada = textoSaida(rs.campo(5));
        i.consumos << chaveSaida(rs.campo(0));
        i.entradaId = chaveSaida(rs.campo(6));
        descreverItem(i, rs.campo(7), rs.campo(8), rs.campo(9), rs.campo(10));
        itens << i;
    }
    // The customer's invoice numbers are text and sort as text.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemFaturar& a, const ItemFaturar& b) {
        return QString::compare(a.notaEntrada, b.notaEntrada, Qt::CaseInsensitive) > 0;
    });
    return itens;
}

double totalFaturado(const QList<ItemFaturar>& plItens, bool pbDevolucao)
{
    double total = 0;
    for (const ItemFaturar& i : plItens)
        total += gfArredondar(valorUnitarioFaturado(i) * quantidadeFaturada(i, pbDevolucao), 2);
    return gfArredondar(total, 2);
}

QList<ItemFaturar> agruparParaGrade(const QList<ItemFaturar>& plItens)
{
    QList<ItemFaturar> grade;
    for (const ItemFaturar& i : plItens) {
        auto igual = std::find_if(grade.begin(), grade.end(), [&i](const ItemFaturar& g) {
            return g.produtoId == i.produtoId && g.gradeId == i.gradeId && g.valorUnitario == i.valorUnitario
                   && g.notaEntrada == i.notaEntrada;
        });
        if (igual == grade.end()) {
            grade << i;
            continue;
        }
        igual->quantidade += i.quantidade;
        igual->total += i.total;
        igual->consumos += i.consumos;
    }
    return grade;
}

ResultadoSaidas gerarSaidas(const FaturamentoSaidas& f, qint16 piPermissao)
{
    ResultadoSaidas resultado;
    long s = 0, v = 0, r = 0;
    const Escrita e{f, piPermissao};
    const comum::Resultado g = comum::gravarEmTransacao([&]() -> comum::Resultado {
        s = v = r = 0;
        // Read inside the write transaction: a second workstation billing the same appointments
        // waits for this one and then finds them billed.
        if (const comum::Resultado c = conferirApontamentos(f); !c) return c;
        const QList<ItemFaturar> maoObra = itensMaoObra(f.apontamentos);
        const QList<ItemFaturar> revenda = itensRevenda(f.apontamentos);
        const QList<ItemFaturar> devolucao = itensDevolucao(f.apontamentos);
        if (maoObra.isEmpty() && revenda.isEmpty() && devolucao.isEmpty())
            return comum::Resultado::emCaixa(ksNadaAFaturar, comum::Caixa::Informacao);
        for (const QList<ItemFaturar>* itens : {&maoObra, &revenda, &devolucao})
            if (const comum::Resultado c = conferirLinhasPositivas(*itens); !c) return c;
        const TipoSaida tMaoObra{&maoObra, f.naturezaMaoObra, nullptr, false};
        const TipoSaida tRevenda{&revenda, f.naturezaRevenda, "TerControleProdutoProprio", false};
        const TipoSaida tDevolucao{&devolucao, f.naturezaDevolucao, "TerControleProdutoTerceiro", true};
        comum::Resultado passo = comum::Resultado::sucesso();
        if (f.notaUnica) {
            passo = escreverTransacao(e, f.naturezaMaoObra, transacoes::kTipoVenda, true, f.obsDevolucao,
                                      {tMaoObra, tRevenda, tDevolucao}, s);
        } else {
            if (passo && !maoObra.isEmpty())
                passo =
                    escreverTransacao(e, f.naturezaMaoObra, transacoes::kTipoVenda, true, f.obsMaoObra, {tMaoObra}, s);
            if (passo && !revenda.isEmpty())
                passo =
                    escreverTransacao(e, f.naturezaRevenda, transacoes::kTipoVenda, true, f.obsRevenda, {tRevenda}, v);
            if (passo && !devolucao.isEmpty())
                passo = escreverTransacao(e, f.naturezaDevolucao, transacoes::kTipoOutraSaida, false, f.obsDevolucao,
                                          {tDevolucao}, r);
        }
        if (!passo) return passo;
        const int ligados =
            gfExecutarSQL(QStringLiteral(
                              "UPDATE TerControleProducaoApontamento SET TransacaoSaidaS = ?, TransacaoSaidaV = ?, "
                              "TransacaoSaidaR = ? WHERE TerControleProducaoApontamentoID IN (%1)")
                              .arg(marcadoresSaida(f.apontamentos.size())),
                          piPermissao, false,
                          QVariantList{qlonglong(s), qlonglong(v), qlonglong(r)} + idsSaida(f.apontamentos));
        if (ligados != kSqlExecutado) return falhaDoPasso(ligados);
        return comum::Resultado::sucesso(ksSucessoSaidas);
    });
    static_cast<comum::Resultado&>(resultado) = g;
    if (g) {
        resultado.maoObra = s;
        resultado.revenda = v;
        resultado.devolucao = r;
    }
    return resultado;
}

} // namespace industrializacao
