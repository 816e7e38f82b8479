// The point-of-sale sale and its closing against the printer simulator: the lines with their
// whole-line taxes, the removal of an unclosed sale in one piece, the exact coupon sent for each
// way of paying, and a printer failure at any command leaving the sale open and unpaid.
#include "pos/tests/apoio_balcao.h"

#include "calc/leitores.h"
#include "calc/totais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/impressorafiscal/simulador.h"
#include "pos/fechamento_cupom.h"
#include "pos/frente_caixa.h"

namespace balcao::teste {
namespace {

using impressorafiscal::SimuladorImpressoraFiscal;
using nfe::teste::CenarioNFe;

class FrenteCaixaTeste : public TesteBalcao {
protected:
    void SetUp() override
    {
        TesteBalcao::SetUp();
        glEstadoID = 1;
        // The company takes its rates from each product's table.
        CenarioNFe::executar(
            QStringLiteral("UPDATE Configuracao SET EstadoID = 1, AliquotaICMSProduto = 1 WHERE ClienteID = 7"));
        CenarioNFe::executar(QStringLiteral("UPDATE Natureza SET FrenteCaixa = 1 WHERE NaturezaID = ?"),
                             {qlonglong(natureza)});
        // Internal rates of São Paulo: 18 % the chair, 12 % the table, 7 % the printer.
        long id = 1;
        for (const auto& [produto, aliquota] :
             {std::pair{cadeira, 18.0}, std::pair{mesa, 12.0}, std::pair{impressora, 7.0}})
            CenarioNFe::executar(
                QStringLiteral(
                    "INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, UnidadeOperacionalID, "
                    "AliquotaICMS) VALUES (?, ?, 1, 7, ?)"),
                {qlonglong(id++), qlonglong(produto), aliquota});
        CenarioNFe::executar(QStringLiteral("UPDATE Produto SET AliquotaIPI = 10 WHERE ProdutoID = ?"),
                             {qlonglong(mesa)});
        CenarioNFe::executar(QStringLiteral("UPDATE Produto SET Abreviacao = 'Cadeira SP' WHERE ProdutoID = ?"),
                             {qlonglong(cadeira)});
        cartao = CenarioNFe::inserir(QStringLiteral("CondicaoPagamento"), QStringLiteral("CondicaoPagamentoID"),
                                     {{QStringLiteral("CondicaoPagamentoID"), 7},
                                      {QStringLiteral("TipoLancamentoID"), 2},
                                      {QStringLiteral("Descricao"), QStringLiteral("Cartão 30 dias")},
                                      {QStringLiteral("QuantidadeParcelas"), 1},
                                      {QStringLiteral("Periodo"), 30},
                                      {QStringLiteral("DiasPrimeiraParcela"), 30},
                                      {QStringLiteral("Entrada"), 0},
                                      {QStringLiteral("PercentualEntrada"), 0},
                                      {QStringLiteral("FormaPagtoNFe"), 3},
                                      {QStringLiteral("UnidadeOperacionalID"), 7}});
    }

    long iniciar()
    {
        long venda = 0;
        EXPECT_TRUE(iniciarVendaCaixa(1, 1, venda).ok);
        return venda;
    }
    void vender(long venda, long produto, double quantidade)
    {
        ImpostosItemCaixa i;
        ASSERT_TRUE(gfCalcularImpostosItemCupom(produto, i.valorUnitario, i.aliquotaICMS, i.valorICMS, i.aliquotaIPI,
                                                i.valorIPI));
        ASSERT_TRUE(inserirItemCaixa(venda, 1, produto, quantidade, i, 1).ok);
    }
    void cartaoDe(long venda, double valor)
    {
        OutrosPagamentos o{venda, 1, 2, cartao, valor, gdtDataTrabalho};
        ASSERT_TRUE(gerarOutrosPagamentos(o, 1).ok);
    }
    ResultadoEncerramento encerrar(long venda, double recebido, bool impressoraFiscal = true)
    {
        const double total =
            real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), {qlonglong(venda)});
        return encerrarVendaCaixa({venda, 1, total, recebido, gdtDataTrabalho}, 1, impressoraFiscal);
    }
    long contar(const QString& sql, long venda) { return numero(sql, {qlonglong(venda)}); }
    long titulosDinheiro(long venda)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND TipoLancamentoID = 5"),
                      venda);
    }
    long baixas(long venda)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                     "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ?"),
                      venda);
    }

    SimuladorImpressoraFiscal ecf;
    long cartao = 0;
};

TEST_F(FrenteCaixaTeste, VendaIniciadaEhDoConsumidorFinalNaDataDeTrabalho)
{
    const long venda = iniciar();
    ASSERT_GT(venda, 0);
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT * FROM Transacao WHERE TransacaoID = ?"), {qlonglong(venda)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["UnidadeOperacionalID"].toLongLong(), 7);
    EXPECT_EQ(rs["SituacaoID"].toLongLong(), 1);
    EXPECT_EQ(rs["TipoTransacaoID"].toLongLong(), 1);
    EXPECT_EQ(rs["SensoID"].toLongLong(), 2);
    EXPECT_EQ(rs["PessoaID"].toLongLong(), -1);
    EXPECT_EQ(rs["TransportadorID"].toLongLong(), -1);
    EXPECT_EQ(rs["NaturezaID"].toLongLong(), natureza);
    EXPECT_EQ(rs["ConsumidorFinal"].toLongLong(), 1);
    EXPECT_EQ(rs["FrenteCaixa"].toLongLong(), 1);
    EXPECT_EQ(rs["VendedorID"].toLongLong(), glUsuarioID);
    EXPECT_EQ(rs["Data"].toDate(), gdtDataTrabalho);
    EXPECT_TRUE(rs["CondicaoPagamentoID"].isNull());
    EXPECT_EQ(rs["OutrasInformacoes"].toString(), ".");
}

TEST_F(FrenteCaixaTeste, LinhaGuardaImpostosDaQuantidadeInteira)
{
    const long venda = iniciar();
    vender(venda, mesa, 3); // 30,00 + 10 % IPI, ICMS 12 % on price plus IPI
    vender(venda, cadeira, 1);
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ValorUnitario, Quantidade, ValorIPI, ValorICMS, ValorBaseCalculoICMS FROM "
                                 "TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?"),
                             {qlonglong(venda), qlonglong(mesa)});
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs["ValorUnitario"].toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(rs["ValorIPI"].toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(rs["ValorBaseCalculoICMS"].toDouble(), 99.0);
    EXPECT_DOUBLE_EQ(rs["ValorICMS"].toDouble(), 11.88);
    // The grid's sub-totals and the grand total agree: 3 x 33,00 + 50,00.
    const QList<LinhaCaixa> linhas = linhasVendaCaixa(venda);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].produto, QStringLiteral("Mesa de jantar Goiânia"));
    EXPECT_DOUBLE_EQ(linhas[1].valorUnitario, 33.0);
    EXPECT_DOUBLE_EQ(linhas[1].subTotal, 99.0);
    const TotaisCaixa t = totaisVendaCaixa(venda);
    EXPECT_DOUBLE_EQ(t.produtos, 140.0);
    EXPECT_DOUBLE_EQ(t.ipi, 9.0);
    EXPECT_DOUBLE_EQ(t.icms, 20.88);
    EXPECT_DOUBLE_EQ(t.total, 149.0);

    ASSERT_TRUE(excluirItemCaixa(venda, linhas[1].transacaoProdutoId, 1).ok);
    EXPECT_DOUBLE_EQ(totaisVendaCaixa(venda).total, 50.0);
}

// The sale starts and takes its lines through the transaction's header, line and total
// routines, with the counter sale's own columns: every column of its rows, in the type the
// database holds it, is what the screen's own statements and total recomputation write.
TEST_F(FrenteCaixaTeste, VendaPelasRotinasDaTransacaoGravaAsLinhasDoCaixa)
{
    const long venda = iniciar();
    ImpostosItemCaixa i;
    ASSERT_TRUE(
        gfCalcularImpostosItemCupom(mesa, i.valorUnitario, i.aliquotaICMS, i.valorICMS, i.aliquotaIPI, i.valorIPI));
    long linha = 0;
    ASSERT_TRUE(inserirItemCaixa(venda, 1, mesa, 3, i, 1, &linha).ok);

    const long outra = venda + 100, outraLinha = linha + 100;
    CenarioNFe::executar(QStringLiteral(
                             "INSERT INTO Transacao (UnidadeOperacionalID, CentroCustoID, TransacaoID, SituacaoID, "
                             "TipoTransacaoID, NotaFiscalTerceiro, SensoID, Data, NaturezaID, ConsumidorFinal, "
                             "CondicaoPagamentoID, TipoLancamentoID, PessoaID, TransportadorID, VendedorID, "
                             "ValorTotalProdutos, ValorTotalICMS, ValorTotalIPI, ValorFrete, ValorTotalTransacao, "
                             "FretePagoPessoa, OutrasInformacoes, DataInclusao, UsuarioInclusao, FrenteCaixa) VALUES "
                             "(7, 1, ?, 1, 1, 0, 2, ?, ?, 1, Null, Null, -1, -1, ?, Null, Null, Null, Null, Null, 0, "
                             "'.', ?, ?, 1)"),
                         {qlonglong(outra), gdtDataTrabalho, qlonglong(natureza), qlonglong(glUsuarioID),
                          gdtDataTrabalho, qlonglong(glUsuarioID)});
    const ValoresLinhaCaixa v = valoresLinhaCaixa(i, 3, gdPercentualICMS != -1);
    CenarioNFe::executar(QStringLiteral("INSERT INTO TransacaoProduto (UnidadeOperacionalID, CentroCustoID, "
                                        "TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario, Quantidade, "
                                        "ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI, "
                                        "ValorBaseCalculoICMS, ICMSSituacaoTributaria, ValorTotal) VALUES (7, 1, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, '000', ?)"),
                         {qlonglong(outraLinha), qlonglong(outra), qlonglong(mesa), gfArredondar(i.valorUnitario, 2),
                          gfArredondar(3.0, 2), gfArredondar(i.aliquotaICMS, 2), v.valorICMS,
                          gfArredondar(i.aliquotaIPI, 2), v.valorIPI, v.baseICMS, 90.0});
    ASSERT_EQ(gfAtualizarTotaisProdutos(QStringLiteral("Transacao"), outra, 1), kSqlExecutado);
    ASSERT_EQ(gfAtualizarTotalTransacao(QStringLiteral("Transacao"), outra, 1), kSqlExecutado);

    const auto guardado = [this](const QString& tabela, const QString& chave, long id, const QStringList& chaves) {
        db::Recordset rs =
            goConexao->consultar(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {qlonglong(id)});
        QStringList colunas;
        for (int c = 0; c < rs.quantidadeCampos(); ++c)
            if (!chaves.contains(rs.nomeCampo(c), Qt::CaseInsensitive)) colunas << rs.nomeCampo(c);
        rs.fechar();
        QStringList valores;
        for (const QString& c : colunas)
            valores << c + QLatin1Char('=')
                           + texto(QStringLiteral("SELECT quote(%1) FROM %2 WHERE %3 = ?").arg(c, tabela, chave),
                                   {qlonglong(id)});
        return valores;
    };
    const QStringList chavesCabecalho{QStringLiteral("TransacaoID")};
    const QStringList chavesLinha{QStringLiteral("TransacaoProdutoID"), QStringLiteral("TransacaoID")};
    const QStringList cabecalho =
        guardado(QStringLiteral("Transacao"), QStringLiteral("TransacaoID"), venda, chavesCabecalho);
    EXPECT_GT(cabecalho.size(), 40);
    EXPECT_EQ(cabecalho, guardado(QStringLiteral("Transacao"), QStringLiteral("TransacaoID"), outra, chavesCabecalho));
    const QStringList linhaGravada =
        guardado(QStringLiteral("TransacaoProduto"), QStringLiteral("TransacaoProdutoID"), linha, chavesLinha);
    // The line's tax situation and total, as every other sale's line carries them.
    EXPECT_TRUE(linhaGravada.contains(QStringLiteral("ValorTotal=90.0"))) << linhaGravada.join(u' ').toStdString();
    EXPECT_TRUE(linhaGravada.contains(QStringLiteral("ICMSSituacaoTributaria='000'")));
    EXPECT_EQ(linhaGravada, guardado(QStringLiteral("TransacaoProduto"), QStringLiteral("TransacaoProdutoID"),
                                     outraLinha, chavesLinha));
}

TEST_F(FrenteCaixaTeste, VendaNaoFechadaSaiInteiraOuFicaInteira)
{
    const long venda = iniciar();
    vender(venda, cadeira, 2);
    cartaoDe(venda, 100);
    {
        // The header's delete refused: the titles and lines removed before it come back.
        nfe::teste::FalhaNaGravacao falha(QStringLiteral("DELETE FROM Transacao WHERE"));
        roteiro().esperarQualquerMensagem();
        EXPECT_FALSE(excluirVendaCaixa(venda, 1).ok);
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), venda), 1);
    ASSERT_TRUE(excluirVendaCaixa(venda, 1).ok);
    for (const char* tabela : {"Transacao", "TransacaoProduto", "Lancamento"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(tabela), venda), 0)
            << tabela;
}

TEST_F(FrenteCaixaTeste, CupomDeCadaFormaDePagamento)
{
    const QStringList abertura{R"(AbreCupom(""))"};
    const QString cadeiraUma = R"(VendeItem("%1", "Cadeira SP                   ", "1800", "F", "1,000", "2", )"
                               R"("50,00", "%", "00,00"))";
    const QString mesaDuas = R"(VendeItem("%1", "Mesa de jantar Goiânia       ", "1200", "F", "2,000", "2", )"
                             R"("30,00", "%", "00,00"))";
    const QString fechar = R"(IniciaFechamentoCupom("A", "%", "00,00"))";
    const QString fim = R"(TerminaFechamentoCupom("Obrigado, volte sempre..."))";
    const QString cartaoCem = R"(EfetuaFormaPagamento("Cartão de Crédi", "100,00"))";
    struct Caso {
        const char* nome;
        bool mesa;       // two tables (66,00 with their IPI) after the chair
        double cartao;   // other payments
        double recebido; // cash handed over
        QStringList pagamentos;
        double troco;
        double tituloDinheiro; // 0: none
    } casos[] = {
        {"dinheiro exato", false, 0, 50, {R"(EfetuaFormaPagamento("Dinheiro       ", "50,00"))"}, 0, 50},
        {"dinheiro com troco", true, 0, 200, {R"(EfetuaFormaPagamento("Dinheiro       ", "200,00"))"}, 84, 116},
        {"só cartão", false, 50, 0, {R"(EfetuaFormaPagamento("Cartão de Crédi", "50,00"))"}, 0, 0},
        {"dinheiro e cartão", true, 100, 20, {R"(EfetuaFormaPagamento("Dinheiro       ", "20,00"))", cartaoCem}, 4, 16},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long venda = iniciar();
        vender(venda, cadeira, 1);
        if (c.mesa) vender(venda, mesa, 2);
        if (c.cartao > 0) cartaoDe(venda, c.cartao);
        ecf.limparRegistro();
        const ResultadoEncerramento r = encerrar(venda, c.recebido);
        ASSERT_TRUE(r.encerrada) << r.resultado.mensagem.toStdString();
        EXPECT_DOUBLE_EQ(r.troco, c.troco);
        QStringList esperado = abertura;
        esperado << cadeiraUma.arg(cadeira);
        if (c.mesa) esperado << mesaDuas.arg(mesa);
        esperado << fechar << c.pagamentos << fim;
        for (QString& e : esperado) e.replace(QStringLiteral("Cartão de Crédi"), QStringLiteral("Cartão de Crédi"));
        EXPECT_EQ(ecf.registro(), esperado);
        EXPECT_EQ(titulosDinheiro(venda), c.tituloDinheiro > 0 ? 1 : 0);
        if (c.tituloDinheiro > 0) {
            EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE TransacaoID = ? AND "
                                                 "TipoLancamentoID = 5"),
                                  {qlonglong(venda)}),
                             c.tituloDinheiro);
            // Settled at once into the counter's cash box, through the receivables.
            db::Recordset b = goConexao->consultar(
                QStringLiteral("SELECT B.ValorTotalBaixa, B.ContaCaixaID, L.SituacaoID, L.ValorOriginalSaldo FROM "
                               "LancamentoBaixas B INNER JOIN Lancamento L ON L.LancamentoID = B.LancamentoID WHERE "
                               "L.TransacaoID = ? AND L.TipoLancamentoID = 5"),
                {qlonglong(venda)});
            ASSERT_FALSE(b.eof());
            EXPECT_DOUBLE_EQ(b["ValorTotalBaixa"].toDouble(), c.tituloDinheiro);
            EXPECT_EQ(b["ContaCaixaID"].toLongLong(), caixa);
            EXPECT_EQ(b["SituacaoID"].toLongLong(), 6);
            EXPECT_DOUBLE_EQ(b["ValorOriginalSaldo"].toDouble(), 0.0);
        }
        // Paid by more than one means the sale keeps no condition of its own.
        const bool misto = c.cartao > 0 && c.recebido > 0;
        const long condicao =
            contar(QStringLiteral("SELECT COALESCE(CondicaoPagamentoID, 0) FROM Transacao WHERE TransacaoID = ?"),
                   venda);
        EXPECT_EQ(condicao, misto ? 0 : (c.cartao > 0 ? cartao : condicaoCaixa));
    }
}

TEST_F(FrenteCaixaTeste, FalhaDaImpressoraEmQualquerComandoDeixaVendaAbertaESemRecebimento)
{
    // The coupon of one chair paid in cash: 5 commands, each failing in turn, by its result
    // code or by the printer's status after it.
    const QStringList comandos{"AbreCupom", "VendeItem", "IniciaFechamentoCupom", "EfetuaFormaPagamento",
                               "TerminaFechamentoCupom"};
    for (int falha = 0; falha < comandos.size(); ++falha) {
        for (bool porEstado : {false, true}) {
            SCOPED_TRACE(comandos[falha].toStdString() + (porEstado ? " (estado)" : " (código)"));
            const long venda = iniciar();
            vender(venda, cadeira, 1);
            ecf.limparRegistro();
            for (int i = 0; i < falha; ++i) ecf.programarCodigo(1);
            if (porEstado) {
                for (int i = 0; i < falha; ++i) ecf.programarRetorno(6, 0, 0);
                ecf.programarRetorno(6, 0, 1); // "Comando não executado"
                roteiro().esperarMensagem(QStringLiteral("Comando não executado,"));
            } else {
                ecf.programarCodigo(impressorafiscal::kImpressoraDesligada);
                roteiro().esperarMensagemContendo(QStringLiteral("Impressora desligada"));
            }
            const ResultadoEncerramento r = encerrar(venda, 50);
            EXPECT_FALSE(r.encerrada);
            EXPECT_EQ(r.resultado.mensagem, kCupomNaoImpresso);
            EXPECT_EQ(roteiro().pendentes(), 0);
            // Nothing after the failure but the cancellation of the coupon opened.
            const QStringList enviados = ecf.registro();
            ASSERT_FALSE(enviados.isEmpty());
            EXPECT_TRUE(enviados[enviados.size() - (falha > 0 || porEstado ? 2 : 1)].startsWith(comandos[falha]));
            EXPECT_EQ(enviados.last() == QStringLiteral("CancelaCupom()"), falha > 0 || porEstado);
            EXPECT_EQ(titulosDinheiro(venda), 0);
            EXPECT_EQ(baixas(venda), 0);
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND "
                                            "CondicaoPagamentoID IS NULL"),
                             venda),
                      1);
            roteiro().limpar();
        }
    }
}

TEST_F(FrenteCaixaTeste, CupomSemPagamentoGravadoEhCancelado)
{
    // A cash condition that makes no installment: the coupon went out, the payment cannot be kept.
    CenarioNFe::executar(QStringLiteral("UPDATE CondicaoPagamento SET QuantidadeParcelas = 0 WHERE "
                                        "CondicaoPagamentoID = ?"),
                         {qlonglong(condicaoCaixa)});
    const long venda = iniciar();
    vender(venda, cadeira, 1);
    ecf.limparRegistro();
    const ResultadoEncerramento r = encerrar(venda, 50);
    EXPECT_FALSE(r.encerrada);
    EXPECT_EQ(r.resultado.mensagem, kCondicaoDinheiroSemParcela);
    EXPECT_EQ(ecf.registro().last(), QStringLiteral("CancelaCupom()"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND CondicaoPagamentoID IS "
                                    "NULL"),
                     venda),
              1);
}

TEST_F(FrenteCaixaTeste, EncerramentoConfereTrocoEDireito)
{
    const long venda = iniciar();
    vender(venda, cadeira, 1);
    ResultadoEncerramento r = encerrar(venda, 49.99);
    EXPECT_FALSE(r.encerrada);
    EXPECT_EQ(r.resultado.mensagem, kValoresPagamentoMenores);
    EXPECT_EQ(r.resultado.campo, QStringLiteral("txtRecebido"));
    // No write right: refused before the printer hears of it.
    r = encerrarVendaCaixa({venda, 1, 50, 50, gdtDataTrabalho}, 0, true);
    EXPECT_FALSE(r.encerrada);
    EXPECT_EQ(r.resultado.mensagem, kGravacaoNaoPermitida);
    EXPECT_TRUE(ecf.comandos().isEmpty());
    // Without a fiscal printer the payment alone closes it.
    r = encerrar(venda, 50, false);
    EXPECT_TRUE(r.encerrada);
    EXPECT_TRUE(ecf.comandos().isEmpty());
    EXPECT_EQ(titulosDinheiro(venda), 1);
}

TEST_F(FrenteCaixaTeste, GerarParcelasDeNovoDesfazBaixasEFicaSoOSegundoJogo)
{
    const long venda = iniciar();
    vender(venda, cadeira, 2);
    // A condition of kind 2 tied to the cash box: its titles are settled at once.
    CenarioNFe::executar(QStringLiteral("UPDATE CondicaoPagamento SET ContaCaixaID = ? WHERE CondicaoPagamentoID = ?"),
                         {qlonglong(caixa), qlonglong(cartao)});
    cartaoDe(venda, 100);
    EXPECT_EQ(baixas(venda), 1);
    OutrosPagamentos o{venda, 1, 1, condicao3060, 100, gdtDataTrabalho};
    ASSERT_TRUE(gerarOutrosPagamentos(o, 1).ok);
    const QList<PagamentoVenda> p = lerPagamentosVenda(venda);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].tipo, QStringLiteral("Duplicata"));
    EXPECT_DOUBLE_EQ(p[0].valor + p[1].valor, 100.0);
    EXPECT_EQ(p[0].vencimento, gdtDataTrabalho.addDays(30));
    EXPECT_EQ(baixas(venda), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID NOT IN (SELECT "
                                    "LancamentoID FROM Lancamento)")),
              0);
    EXPECT_DOUBLE_EQ(somarOutrosPagamentos(venda), 100.0);
}

TEST(FrenteCaixa, SaudacaoPelaDataEHora)
{
    struct {
        QDate data;
        QTime hora;
        const char* saudacao;
    } casos[] = {
        {{2026, 12, 20}, {8, 0}, "Feliz Natal e um Próspero Ano Novo!"},
        {{2026, 12, 31}, {23, 59}, "Feliz Natal e um Próspero Ano Novo!"},
        {{2026, 12, 19}, {11, 59}, "Bom Dia!"},
        {{2026, 12, 19}, {12, 0}, "Boa Tarde!"},
        {{2026, 12, 19}, {17, 59}, "Boa Tarde!"},
        {{2026, 12, 19}, {18, 0}, "Boa Noite!"},
        {{2026, 1, 2}, {0, 0}, "Bom Dia!"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(saudacaoCliente(c.data, c.hora), QStringLiteral("Prezado Cliente\r") + QString::fromUtf8(c.saudacao))
            << c.data.toString().toStdString();
}

TEST(FrenteCaixa, FotoSoComNomeDeArquivoNaPastaFotos)
{
    const QString pasta = QStringLiteral("/srv/telvarin");
    EXPECT_EQ(caminhoFotoCaixa(pasta, QStringLiteral(" 7891234567895 ")),
              QStringLiteral("/srv/telvarin/Fotos/7891234567895.jpg"));
    for (const char* digitado : {"../../etc/passwd", "..", "a/b", "a\\b", "C:x", "", "   ", ".oculto", "x*y"})
        EXPECT_TRUE(caminhoFotoCaixa(pasta, QString::fromUtf8(digitado)).isEmpty()) << digitado;
    EXPECT_EQ(caminhoLogoCaixa(pasta), QStringLiteral("/srv/telvarin/Fotos/logoempresa.jpg"));
}

} // namespace
} // namespace balcao::teste
