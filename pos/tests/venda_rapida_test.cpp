// The express sale from its opening to its NF-e: items by barcode with their taxes and the
// serials they take, the payment with a discount, cash and installments through the
// receivables, the deletion of an unpaid sale, and what a paid sale refuses or reopens.
#include "pos/tests/apoio_balcao.h"

#include "common/globais.h"
#include "nfe/geracao.h"
#include "pos/recebimento_venda.h"
#include "receivables/baixa_titulo.h"

namespace balcao::teste {
namespace {

using nfe::teste::CenarioNFe;

// Helpers shared by the tests below, on top of what the base fixture offers. They work on an open
// sale and read its figures back from the database, so what is checked is what was written, not
// what the objects hold in memory.
class VendaRapidaTeste : public TesteBalcao {
protected:
    // The bind list for queries with one placeholder, the sale's id. The cast is needed because a
    // plain long is ambiguous among the QVariant constructors.
    QVariantList id(const VendaRapida& v) const { return {qlonglong(v.transacaoId())}; }
    // Three items by barcode: 2 chairs at 15,00 (the price typed), a table at 30,00, two
    // serial-controlled printers at 20,00: 100,00.
    void tresItens(VendaRapida& v)
    {
        // A failed ASSERT_TRUE returns from this helper alone; the calling test carries on and
        // fails again at its own totals.
        ASSERT_TRUE(item(v, QStringLiteral("7891234567895"), 1).ok);
        ASSERT_TRUE(item(v, QStringLiteral("7896541230012"), 1).ok);
        ASSERT_TRUE(item(v, QStringLiteral("7890000000017"), 1).ok);
    }
    // Builds a payment from the total stored at the moment of the call, so it must come after the
    // last item. What the discount and the cash leave over goes to type 1 under condicao3060,
    // which gives two installments.
    Recebimento recebimento(const VendaRapida& v, double percentual, double dinheiro)
    {
        Recebimento r;
        r.transacaoId = v.transacaoId();
        r.data = gdtDataTrabalho;
        r.total = real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), id(v));
        r.percentualDesconto = percentual;
        // The discount is an amount derived from the stored total: 10 % of 100,00 is 10,00, and 0
        // % leaves the total as it is.
        r.desconto = descontoDoPercentual(r.total, percentual);
        r.dinheiro = dinheiro;
        r.tipoLancamentoId = 1;
        r.condicaoPagamentoId = condicao3060;
        return r;
    }
};

// Follows one sale through each stage, and each stage relies on rows the one before it left: the
// opening writes the header, the items their taxes and totals, the payment its titles and
// settlement, and the NF-e is generated from the result.
TEST_F(VendaRapidaTeste, VendaPorCodigoDeBarrasPagaComDescontoDinheiroEParcelasGeraNFeValida)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    ASSERT_TRUE(v.aberta());
    // The expected values sit in the WHERE clause, so a count of 1 means the row carries them all
    // at once; a single wrong column gives 0.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND SituacaoID = 1 AND "
                                    "TipoTransacaoID = 1 AND SensoID = 2 AND FrenteCaixa = 0 AND ConsumidorFinal = 0 "
                                    "AND NumeroComandaVenda IS NULL AND SerieNFID = 20 AND NaturezaID = ?"),
                     {qlonglong(v.transacaoId()), qlonglong(natureza)}),
              1);
    tresItens(v);
    // Of the three products just the printer makes the sale ask for a serial, and the list holds
    // one request.
    EXPECT_EQ(seriesPedidas, QStringList{QStringLiteral("IMP-1 - Impressora térmica")});
    // Interstate to Goiás at 12 %: each line taxed, the totals summed.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ? AND "
                                    "ValorAliquotaICMS = 12 AND ICMSSituacaoTributaria = '000' AND TributacaoPISID = 1 "
                                    "AND PISAliquota = 1.65 AND COFINSAliquota = 7.6"),
                     id(v)),
              3);
    const QString totais = QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?");
    EXPECT_DOUBLE_EQ(real(totais.arg(QLatin1String("ValorTotalProdutos")), id(v)), 100);
    // 12 % of the 100,00 in products, the sum of the three lines.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalICMS FROM Transacao WHERE TransacaoID = ?"), id(v)), 12);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), id(v)),
                     100);
    // Items write no titles: the sale is still unpaid.
    EXPECT_FALSE(vendaPaga(v.transacaoId()));
    // The chosen serial is the sale's, with its client and date.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ? AND PessoaID = ? AND "
                                    "DataVenda IS NOT NULL"),
                     {qlonglong(v.transacaoId()), qlonglong(cliente)}),
              1);

    // Worked through: 10 % of 100,00 is 10,00, which leaves a subtotal of 90,00; 50,00 in cash
    // then leaves 40,00 for the installments.
    const Recebimento r = recebimento(v, 10, 50);
    const ValoresRecebimento valores = calcularRecebimento(r.total, r.desconto, r.dinheiro);
    EXPECT_DOUBLE_EQ(r.desconto, 10);
    EXPECT_DOUBLE_EQ(valores.subtotal, 90);
    EXPECT_DOUBLE_EQ(valores.parcelar, 40);
    ASSERT_TRUE(gravarRecebimento(r, cfg, 1).ok);
    EXPECT_TRUE(vendaPaga(v.transacaoId()));
    EXPECT_DOUBLE_EQ(descontoRecebimento(v.transacaoId()), 10);
    // The cash title, settled through the cash box with its settlement row.
    const long dinheiro = numero(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? AND "
                                                "TipoLancamentoID = 5"),
                                 id(v));
    // The cash title is found by its type 5. Status 6 is the settled one; the case without a cash
    // box in DinheiroConformeACondicaoConfigurada leaves the title at 5.
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(dinheiro)}),
              6);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"),
                    {qlonglong(dinheiro)}),
              QString::number(v.transacaoId()) + QStringLiteral("/1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(dinheiro)}),
              descricaoTituloDinheiro(v.transacaoId()));
    // The settlement's document number comes from the title's id, not the sale's, padded with
    // zeros to six digits: title 42 gives DIN/000042. A longer id is not cut.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ContaCaixaID = ? "
                                    "AND ValorTotalBaixa = 50 AND NumeroDocumentoBaixa = ?"),
                     {qlonglong(dinheiro), qlonglong(caixa),
                      QStringLiteral("DIN/") + QString::number(dinheiro).rightJustified(6, QLatin1Char('0'))}),
              1);
    // Two installments of 20,00 make the 40,00 left, listed without the cash title.
    const QList<LinhaRecebimento> parcelas = lerParcelasRecebimento(v.transacaoId());
    // The size is asserted before the list is indexed, since reading past its end would bring the
    // test program down instead of failing this test.
    ASSERT_EQ(parcelas.size(), 2);
    EXPECT_DOUBLE_EQ(parcelas[0].valor + parcelas[1].valor, 40);
    // Due dates count from the payment's date, which recebimento takes from gdtDataTrabalho, so
    // the result doesn't depend on the day the test runs.
    EXPECT_EQ(parcelas[0].vencimento, gdtDataTrabalho.addDays(30));

    nfe::teste::ObservadorGravado obs;
    EXPECT_TRUE(nfe::msGerarNotaUnica(nfe::teste::dadosGeracao(v.transacaoId(), 321), 1, obs))
        << obs.retorno.toStdString() << obs.erros.join(QLatin1Char('\n')).toStdString();
    // The list is compared whole: the five steps must be reported once each and in this order.
    EXPECT_EQ(obs.passos, (QList<int>{1, 2, 3, 4, 5}));
}

// The client's state taxes the sale; the final consumer, who has none, is taxed in the unit's
// own state (São Paulo, 18 %): a chair of 50,00 carries 6,00 to Goiás and 9,00 at the counter.
TEST_F(VendaRapidaTeste, EstadoDoClienteOuDaUnidadeTaxaOItem)
{
    const struct {
        long pessoa;
        const char* uf;
        const char* icms;
        double total;
    } casos[] = {{0, "GO", "12.0 6.0", 6}, {-1, "SP", "18.0 9.0", 9}}; // 0: the client of Goiânia
    // The configuration is stored once here; each case then changes the client alone and saves it
    // again. That save has to precede abrir(), because the sale takes its client, and with it the
    // state, from the stored configuration.
    ConfiguracaoVendaRapida cfg = configurar(false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        // The client's id is known only at run time, so the table writes 0 for it. The -1 of the
        // final consumer passes through unchanged.
        cfg.pessoaId = c.pessoa != 0 ? c.pessoa : cliente;
        ASSERT_TRUE(gravarConfiguracaoVendaRapida(cfg, false, 1).ok);
        VendaRapida v = abrir();
        ASSERT_TRUE(v.aberta());
        EXPECT_EQ(v.venda.cabecalho().endereco.uf, QLatin1String(c.uf));
        ASSERT_TRUE(item(v, QStringLiteral("7891234567895"), 1).ok);
        // Rate and amount are joined into one text, so both are checked together, decimals
        // included: 12.0 and 6.0 for Goiás.
        EXPECT_EQ(texto(QStringLiteral("SELECT ValorAliquotaICMS || ' ' || ValorICMS FROM TransacaoProduto WHERE "
                                       "TransacaoID = ?"),
                        id(v)),
                  QLatin1String(c.icms));
        EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalICMS FROM Transacao WHERE TransacaoID = ?"), id(v)),
                         c.total);
    }
}

TEST_F(VendaRapidaTeste, DinheiroConformeACondicaoConfigurada)
{
    // On a sale of 100,00, cash of 150 gives one settled title and no installments; 100 without a
    // cash box gives a title that stays open at status 5 with no settlement; no cash at all puts
    // the whole 100,00 into two installments.
    const struct {
        const char* nome;
        bool comCaixa;
        double dinheiro;
        long situacaoDinheiro; // 0: no cash title
        long baixas;
        long parcelas;
    } casos[] = {
        {"troco: o título é o subtotal", true, 150, 6, 1, 0},
        {"condição sem caixa: título aberto, sem baixa", false, 100, 5, 0, 0},
        {"sem dinheiro: só parcelas", true, 0, 0, 0, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's configuration, so that the sale opened next runs under this
        // case's comCaixa.
        CenarioNFe::executar(QStringLiteral("DELETE FROM ConfiguracaoVendaRapida"));
        const ConfiguracaoVendaRapida cfg = configurar(c.comCaixa);
        VendaRapida v = abrir();
        tresItens(v);
        ASSERT_TRUE(gravarRecebimento(recebimento(v, 0, c.dinheiro), cfg, 1).ok);
        const long titulo =
            numero(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? AND TipoLancamentoID = 5"),
                   id(v));
        // With no cash there is no title to look up: the status compared is then 0, and the check
        // of the value below is skipped.
        EXPECT_EQ(titulo > 0 ? numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"),
                                      {qlonglong(titulo)})
                             : 0,
                  c.situacaoDinheiro);
        if (titulo > 0) {
            // Both cash cases expect 100: with 150 handed over, the 50 of change never becomes
            // part of the title.
            EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = ?"),
                                  {qlonglong(titulo)}),
                             100);
        }
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                        "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ?"),
                         id(v)),
                  c.baixas);
        EXPECT_EQ(lerParcelasRecebimento(v.transacaoId()).size(), c.parcelas);
    }
}

// A payment is replaced as a whole, not added to. The first writes 50 in cash and two installments
// for the other 40, the second 30 in cash and two installments for 70, so each makes three titles.
TEST_F(VendaRapidaTeste, SegundoRecebimentoSubstituiOPrimeiroEExcluirRemove)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 10, 50), cfg, 1).ok);
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 0, 30), cfg, 1).ok);
    // Three titles alone would also fit an untouched first payment, so the sum decides: 100
    // belongs to the second, 90 would be the first and 190 both together.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v)), 3);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?"), id(v)),
                     100);
    // Counted over the whole table, with no join to the titles, so a settlement left behind by a
    // deleted title would show up here.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 1);
    EXPECT_DOUBLE_EQ(descontoRecebimento(v.transacaoId()), 0);

    // "&Excluir" removes what the save wrote: the sale is unpaid again.
    ASSERT_TRUE(excluirRecebimento(v.transacaoId(), 1).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v)), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 0);
    EXPECT_FALSE(vendaPaga(v.transacaoId()));
}

TEST_F(VendaRapidaTeste, FalhaNoMeioDoRecebimentoMantemOsTitulosAnteriores)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    // This payment makes three titles, 40 in cash and 60 in two installments, and one settlement;
    // these are the rows that must survive.
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 0, 40), cfg, 1).ok);
    const long antes = numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v));
    {
        // The settlement's number carries the title's id, so the cash title is already written
        // when this insert fails: the save breaks in the middle. The block ends the simulated
        // failure before the checks that follow it.
        nfe::teste::FalhaNaGravacao falha(QStringLiteral("INSERT INTO LancamentoBaixas"));
        // The expected message is announced before the call that raises it.
        roteiro().esperarMensagemContendo(QStringLiteral("Falha simulada"));
        EXPECT_FALSE(gravarRecebimento(recebimento(v, 10, 50), cfg, 1).ok);
    }
    // Nothing half-written: the first payment stands whole, so F4 still keeps the sale.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v)), antes);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 1);
    EXPECT_TRUE(vendaPaga(v.transacaoId()));
    // A sale with titles counts as paid, and deleting it is refused; the sale's own row must still
    // be there afterwards.
    EXPECT_FALSE(excluirVenda(v).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), id(v)), 1);
}

TEST_F(VendaRapidaTeste, RestoSemTipoOuComCondicaoSemParcelasNaoGravaNada)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    // Cash of 50 on a total of 100 leaves 50 for installments, which is what makes the type
    // compulsory.
    Recebimento semTipo = recebimento(v, 0, 50);
    semTipo.tipoLancamentoId = 0;
    const auto f1 = consistirRecebimento(semTipo);
    // consistirRecebimento returns the failure it finds, and nothing when the payment is
    // consistent; the assertion protects the access through f1 on the next line.
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->mensagem, kTipoNaoSelecionado);
    // The configured cash condition has no plan of installments the rest could take: refused,
    // where the rest used to vanish without a title.
    Recebimento diversos = recebimento(v, 0, 50);
    diversos.tipoLancamentoId = 5;
    diversos.condicaoPagamentoId = 1;
    // The save refuses the payment by itself, without relying on the caller having checked it
    // first.
    EXPECT_FALSE(gravarRecebimento(semTipo, cfg, 1).ok);
    const comum::Resultado r = gravarRecebimento(diversos, cfg, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kSemCondicaoParcelas);
    // The 50 in cash isn't written either: a payment is refused in full, not in the part that
    // lacks a plan.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v)), 0);
    // Nothing left for installments: no type is asked for.
    Recebimento tudo = recebimento(v, 0, 100);
    tudo.tipoLancamentoId = 0;
    EXPECT_FALSE(consistirRecebimento(tudo));
}

TEST_F(VendaRapidaTeste, ItemNaVendaPagaReabreORecebimentoSemDeixarTitulos)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 10, 50), cfg, 1).ok);
    // One more table at 30,00 takes the sale from 100,00 to 130,00. The item is accepted, and the
    // sale goes back to unpaid.
    ASSERT_TRUE(item(v, QStringLiteral("7896541230012"), 1).ok);
    // The old titles no longer matched the 130,00 of the sale: they went with their settlement.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), id(v)), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), id(v)),
                     130);
    EXPECT_FALSE(vendaPaga(v.transacaoId()));
    // The sale can be paid again at its new total, all in cash. Had the former 50 and 40 stayed,
    // the sum would be 220 and not 130.
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 0, 130), cfg, 1).ok);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?"), id(v)),
                     130);
}

TEST_F(VendaRapidaTeste, ParcelaBaixadaNoFinanceiroImpedeRefazerOuDesfazerORecebimento)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    ASSERT_TRUE(gravarRecebimento(recebimento(v, 10, 50), cfg, 1).ok);
    // The client pays the first installment at the receivables' own screen.
    const QList<LinhaRecebimento> parcelas = lerParcelasRecebimento(v.transacaoId());
    // Three titles exist by now, the cash one already settled; the two listed are the
    // installments, still open.
    ASSERT_EQ(parcelas.size(), 2);
    contas::DadosBaixa b;
    b.lancamentoId = parcelas[0].lancamentoId;
    b.contaCaixaId = caixa;
    b.tipoLancamentoId = 5;
    b.numeroDocumento = QStringLiteral("REC-1");
    b.descricao = QStringLiteral("Recebimento da 1ª parcela em Goiânia");
    b.dataBaixa = gdtDataTrabalho.addDays(30);
    // The installment is settled at its full value, through the receivables' routine and not
    // through gravarRecebimento.
    b.valor = parcelas[0].valor;
    ASSERT_EQ(contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
    const QString titulos = QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?");
    const QString baixas = QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                          "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ?");
    // That money is not the counter's to undo: a new payment, "&Excluir" and a new item are
    // refused, and every title and settlement stays as it was.
    const comum::Resultado refeito = gravarRecebimento(recebimento(v, 0, 100), cfg, 1);
    EXPECT_FALSE(refeito.ok);
    EXPECT_EQ(refeito.mensagem, kParcelasBaixadas);
    const comum::Resultado excluido = excluirRecebimento(v.transacaoId(), 1);
    EXPECT_FALSE(excluido.ok);
    EXPECT_EQ(excluido.mensagem, kParcelasBaixadas);
    const transacoes::ResultadoComBaixa novoItem = item(v, QStringLiteral("7896541230012"), 1);
    EXPECT_FALSE(novoItem.ok);
    EXPECT_EQ(novoItem.mensagem, kParcelasBaixadas);
    // Three titles as first saved, and two settlements: the cash title's own and the
    // installment's.
    EXPECT_EQ(numero(titulos, id(v)), 3);
    EXPECT_EQ(numero(baixas, id(v)), 2);
    EXPECT_DOUBLE_EQ(descontoRecebimento(v.transacaoId()), 10);
    // The refused table must not have raised the total to 130: the item is turned away before or
    // together with its effect on the sale.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), id(v)),
                     100);
    EXPECT_TRUE(vendaPaga(v.transacaoId()));
}

TEST_F(VendaRapidaTeste, ExcluirVendaNaoPagaRemoveTudoEVendaPagaFica)
{
    configurar(true);
    VendaRapida v = abrir();
    tresItens(v);
    // The id is kept aside because excluirVenda closes the sale, and the checks below still need
    // it to look for leftover rows.
    const long t = v.transacaoId();
    // A transaction merged into this sale is released with it.
    nfe::teste::Cabecalho outra;
    outra.pessoa = cliente;
    outra.natureza = natureza;
    outra.bairro = cenario->bairroGoiania();
    const long unificada = cenario->transacao(outra);
    // Ties the other transaction to this sale through Unificada and sets NotaFiscalManual, so both
    // fields start out different from the zeros expected after the deletion.
    CenarioNFe::executar(QStringLiteral(
                             "UPDATE Transacao SET Unificada = ?, NotaFiscalManual = 1 WHERE TransacaoID = ?"),
                         {qlonglong(t), qlonglong(unificada)});
    ASSERT_TRUE(excluirVenda(v).ok);
    EXPECT_FALSE(v.aberta());
    for (const char* tabela : {"Transacao", "TransacaoProduto", "TransacaoServico"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                         {qlonglong(t)}),
                  0)
            << tabela;
    // No filter by sale here: a serial of any product still holding a sale, a client or a date
    // fails the test. All three are cleared, which frees the printer's serial for another sale.
    EXPECT_EQ(numero(
                  QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NOT NULL OR PessoaID IS NOT "
                                 "NULL OR DataVenda IS NOT NULL")),
              0);
    // The merged transaction itself outlives the deletion; just its tie to the sale is undone.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND Unificada = 0 AND "
                                    "NotaFiscalManual = 0"),
                     {qlonglong(unificada)}),
              1);
}

TEST_F(VendaRapidaTeste, AberturaConfereNumeroDaMesaEUnidadeSemConfiguracaoNaoAbre)
{
    VendaRapida semConfig;
    semConfig.venda.permissao = 1;
    // Unit 7 has no configuration stored yet, so the opening must fail, and it must do so before a
    // Transacao row is written.
    carregarConfiguracao(semConfig, 7);
    EXPECT_FALSE(abrirVenda(semConfig, gdtDataTrabalho, glUsuarioID, {}).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao")), 0);

    ConfiguracaoVendaRapida cfg = configurar(true, kAcessoReferencia);
    cfg.vendaPorComanda = true;
    // Saved before carregarConfiguracao, which reads the stored row: the table number becomes
    // compulsory for v through the database, not through cfg.
    ASSERT_TRUE(gravarConfiguracaoVendaRapida(cfg, false, 1).ok);
    VendaRapida v;
    v.venda.permissao = 1;
    carregarConfiguracao(v, 7);
    // An empty number and one with a letter are both refused, and campo names the field at fault
    // so the caller can point to it.
    for (const char* mesa : {"", "12a"}) {
        const comum::Resultado r = abrirVenda(v, gdtDataTrabalho, glUsuarioID, QString::fromUtf8(mesa));
        EXPECT_FALSE(r.ok) << mesa;
        EXPECT_EQ(r.campo, QStringLiteral("txtNumero"));
    }
    // The same object opens after two refusals, so a failed opening leaves nothing in it that
    // blocks the next.
    ASSERT_TRUE(abrirVenda(v, gdtDataTrabalho, glUsuarioID, QStringLiteral("12")).ok);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroComandaVenda FROM Transacao WHERE TransacaoID = ?"), id(v)),
              QStringLiteral("12"));
    // Reference mode finds by code, never by barcode.
    EXPECT_EQ(consultarProduto(v, QStringLiteral("CAD-1")), cadeira);
    EXPECT_EQ(consultarProduto(v, QStringLiteral("7891234567895")), 0);
}

} // namespace
} // namespace balcao::teste
