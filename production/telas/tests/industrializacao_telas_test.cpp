// The customers' goods windows driven as a user would: the hub's list and its client choice, the
// order with an allotment through the picker, an own material and its sheet, and the control.
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "production/controle_producao.h"
#include "production/entradas_terceiro.h"
#include "production/ordem_producao.h"
#include "production/telas/frmContrBenef.h"
#include "production/telas/frmContrBenefPesq.h"
#include "production/telas/frmCtrBenefCProd.h"
#include "production/telas/frmCtrBenefOS.h"
#include "production/telas/frmCtrBenefPesqCP.h"
#include "production/telas/frmCtrBenefPesqEC.h"
#include "production/telas/registro_janelas_industrializacao.h"
#include "products/grade_produto.h"
#include "products/telas/frmPesGrade.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasIndustrializacao), true);

using namespace industrializacao;
using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::substituirTexto;
using ui::teste::teclar;

constexpr long kCliente = 100;
constexpr long kFornecedor = 101;
constexpr long kLinha = 20;

class TelasIndustrializacao : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasIndustrializacao();
        using namespace schema::teste;
        inserirPessoa(conexao(), {.id = kCliente,
                                  .nome = QStringLiteral("Metalúrgica Goiânia Ltda"),
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("11222333000181"),
                                  .desabilitado = 0,
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = kFornecedor,
                                  .nome = QStringLiteral("Aços São Paulo S.A."),
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("11444777000161"),
                                  .desabilitado = 0,
                                  .classes = {4}});
        inserirProduto(conexao(), {.id = 1,
                                   .descricao = QStringLiteral("Chapa de aço 2 mm"),
                                   .codigo = QStringLiteral("CH2"),
                                   .exibirSaida = 1});
        inserirProduto(conexao(), {.id = 2,
                                   .descricao = QStringLiteral("Suporte dobrado"),
                                   .codigo = QStringLiteral("SUP"),
                                   .exibirSaida = 1});
        executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, TipoNatureza, ControleIndTerceiro, "
                 "UnidadeOperacionalID) VALUES (9, 'Remessa para industrialização', 1, 5, 1, 7)");
        inserirTransacao(conexao(), {.id = 20,
                                     .tipoTransacao = 5,
                                     .situacao = 1,
                                     .senso = 1,
                                     .data = gdtDataTrabalho.addDays(-3).toString(Qt::ISODate),
                                     .natureza = 9LL,
                                     .pessoa = qlonglong(kCliente)});
        executar(
            "UPDATE Transacao SET NumeroNotaFiscalTerceiro = '4521', NumeroPedido = 'PC-77' WHERE TransacaoID = 20");
        executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
                 "NaturezaID, UnidadeOperacionalID, CentroCustoID) VALUES (20, 20, 1, 100, 8.4, 9, 7, 1)");
    }
    void TearDown() override
    {
        for (const char* nome : {"frmContrBenef", "frmCtrBenefOS", "frmCtrBenefCProd", "frmContrBenefPesq",
                                 "frmCtrBenefPesqCP", "frmCtrBenefPesqEC"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    template <class F>
    F& abrir()
    {
        // As the hub opens them: with its write permission.
        comum::definirParametros({.permissaoChamador = 1});
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A transaction of the customer with one line of the product, dated days before the working date.
    void movimento(long id, int senso, int dias, const char* nota, double quantidade, long produto = 1, long grade = 0)
    {
        const long natureza = senso == 1 ? 9 : 12;
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .tipoTransacao = senso == 1 ? 5 : 1,
                                                    .situacao = 1,
                                                    .senso = senso,
                                                    .data = gdtDataTrabalho.addDays(-dias).toString(Qt::ISODate),
                                                    .natureza = qlonglong(natureza),
                                                    .pessoa = qlonglong(kCliente)});
        executar("UPDATE Transacao SET NumeroNotaFiscalTerceiro = ? WHERE TransacaoID = ?",
                 {QString::fromLatin1(nota), qlonglong(id)});
        executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                 "ValorUnitario, ProdutoGradeID, NaturezaID, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES (?, ?, ?, ?, 8.4, ?, ?, 7, 1)",
                 {qlonglong(id), qlonglong(id), qlonglong(produto), quantidade,
                  grade > 0 ? QVariant(qlonglong(grade)) : QVariant(), qlonglong(natureza)});
    }
    // The stock searches take their balances from the own-stock routine, which counts only natures that
    // move stock: these do, so the balances below are the customer's goods.
    void naturezaRetorno()
    {
        executar("UPDATE Produto SET ControlarEstoque = 1");
        executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, TipoNatureza, ControleIndTerceiro, "
                 "UnidadeOperacionalID) VALUES (12, 'Retorno de industrialização', 2, 3, 1, 7)");
        executar("UPDATE Natureza SET InfluenciaEstoque = 1 WHERE NaturezaID IN (9, 12)");
    }
    static QString dia(int dias) { return gdtDataTrabalho.addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")); }
    static QStringList itens(ui::Combo* c)
    {
        QStringList nomes;
        for (int i = 0; i < c->quantidade(); ++i) nomes << c->textoItem(i);
        return nomes;
    }
    // The order window on a new order, its first product to make chosen and the customer's first
    // line picked for the allotment.
    frmCtrBenefOS& abrirComALinhaDoCliente(long* ordemId = nullptr)
    {
        long produzir = 0;
        const long o = ordem(produzir);
        if (ordemId) *ordemId = o;
        frmCtrBenefOS& f = abrir<frmCtrBenefOS>();
        f.ativar();
        substituirTexto(f.txtNumeroOS, QString::number(o));
        clicar(f.bntRaioNumeroOS);
        clicarCelula(f.grdProdutoProduzir, 1, 1);
        roteiro().esperarModal(
            [](QDialog& d) {
                clicarCelula(static_cast<frmContrBenefPesq&>(d).grdProduto, 1, 1, true);
                return 1;
            },
            QStringLiteral("frmContrBenefPesq"));
        clicar(f.btnBuscarProdutoTerceiro);
        return f;
    }
    long ordem(long& produzir)
    {
        OrdemProducao o{.clienteId = kCliente, .emissao = gdtDataTrabalho, .centroCustoId = 1};
        o.inicioPrevisto = gdtDataTrabalho;
        o.terminoPrevisto = gdtDataTrabalho.addDays(7);
        EXPECT_TRUE(gravarOrdem(o, 1).ok);
        ProdutoProduzir p;
        p.ordemId = o.id;
        p.produtoId = 2;
        p.quantidade = 3;
        p.valorOriginal = p.valorUnitario = 12.5;
        EXPECT_TRUE(gravarProdutoProduzir(p, 1).ok);
        produzir = p.id;
        return o.id;
    }
};

TEST_F(TelasIndustrializacao, HubListaEntradasEClientes)
{
    long produzir = 0;
    const long o = ordem(produzir);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = kLinha, .quantidade = 40};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    frmContrBenef& f = abrir<frmContrBenef>();
    ASSERT_EQ(f.grdControle->linhas(), 2);
    EXPECT_EQ(f.grdControle->textoMatriz(1, 1), QStringLiteral("Metalúrgica Goiânia Ltda"));
    EXPECT_EQ(f.grdControle->textoMatriz(1, 5), QStringLiteral("4521"));
    EXPECT_EQ(f.grdControle->textoMatriz(1, 6), QStringLiteral("00020"));
    EXPECT_EQ(f.grdControle->textoMatriz(1, 10), f.grdControle->textoMatriz(1, 9)); // nothing consumed yet
    EXPECT_EQ(f.grdControle->textoMatriz(1, 12), QString::number(o).rightJustified(6, QLatin1Char('0')));
    EXPECT_EQ(f.grdControle->corFundoCelula(1, 1), QColor(192, 255, 192));

    // The client combo lists clients, as the CPF/CNPJ lookup finds them; a supplier is not one.
    emit f.cmbCliente->abrindoLista();
    QStringList nomes;
    for (int i = 0; i < f.cmbCliente->quantidade(); ++i) nomes << f.cmbCliente->textoItem(i);
    EXPECT_TRUE(nomes.contains(QStringLiteral("Metalúrgica Goiânia Ltda"))) << nomes.join('|').toStdString();
    EXPECT_FALSE(nomes.contains(QStringLiteral("Aços São Paulo S.A."))) << nomes.join('|').toStdString();
    // Dropping the list down cleared the list; only a search fills it again.
    EXPECT_EQ(f.grdControle->linhas(), 1);
    substituirTexto(f.txtCodigoCliente, QStringLiteral("11444777000161"));
    clicar(f.btnRaioCodigoCliente);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("11444777000161"))) << janela.rodape.toStdString();
    substituirTexto(f.txtCodigoCliente, QStringLiteral("11222333000181"));
    clicar(f.btnRaioCodigoCliente);
    EXPECT_EQ(f.cmbCliente->tag().toLong(), kCliente);
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.grdControle->linhas(), 2);
    // A period before the entry lists nothing.
    f.txtDataFinal->definirTexto(gdtDataTrabalho.addDays(-4).toString(QStringLiteral("dd/MM/yyyy")));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.grdControle->linhas(), 1);
}

TEST_F(TelasIndustrializacao, OrdemAlocaPeloSeletorEImprime)
{
    long produzir = 0;
    const long o = ordem(produzir);
    frmCtrBenefOS& f = abrir<frmCtrBenefOS>();
    f.ativar();
    substituirTexto(f.txtNumeroOS, QString::number(o));
    clicar(f.bntRaioNumeroOS);
    EXPECT_EQ(f.panTotalOrdem->text(), QStringLiteral("37,50"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    ASSERT_EQ(f.grdProdutoProduzir->linhas(), 2);
    clicarCelula(f.grdProdutoProduzir, 1, 1);
    EXPECT_TRUE(f.tabOrdem->abaHabilitada(0));

    // The picker lists the customer's line with what is free and hands it back.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = static_cast<frmContrBenefPesq&>(d);
            EXPECT_EQ(p.grdProduto->linhas(), 2);
            EXPECT_EQ(p.grdProduto->textoMatriz(1, 4), QStringLiteral("100,00"));
            clicarCelula(p.grdProduto, 1, 1, true);
            return 1;
        },
        QStringLiteral("frmContrBenefPesq"));
    clicar(f.btnBuscarProdutoTerceiro);
    EXPECT_EQ(f.panProdutoVincular->text(), QStringLiteral("CHAPA DE AÇO 2 MM"));
    EXPECT_EQ(f.panProdutoVincularNotaEntrada->text(), QStringLiteral("4521"));
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("100,5"));
    roteiro().esperarMensagem(QStringLiteral("Estoque Disponível inferior ao necessário.\r\r"
                                             "Estoque Disponível.........: 100,00\r"
                                             "Quantidade Necessária..: 100,50\r"
                                             "Estouro de Estoque.........: -0,50"));
    clicar(f.btnGravarVincular);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 0);
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("100"));
    confirmarGravacao();
    clicar(f.btnGravarVincular);
    ASSERT_EQ(f.grdProdutoTerceiros->linhas(), 2);
    EXPECT_EQ(f.grdProdutoTerceiros->textoMatriz(1, 6), QStringLiteral("0,00000"));

    // The sheet: the preview of what the work rows hold, no row left behind.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ops.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, arquivo);
    clicar(f.btnImprimir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOPS"), 0);
    ASSERT_TRUE(QFile::exists(arquivo));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    leitor.waitForFinished(30000);
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordem de Produção / Serviços"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("METALÚRGICA GOIÂNIA LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Produtos Enviados pelo Cliente/Contratante")));
    EXPECT_LT(texto.indexOf(QStringLiteral("Suporte dobrado")), texto.indexOf(QStringLiteral("Chapa de aço 2 mm")));
    EXPECT_TRUE(texto.contains(QStringLiteral("37,50")));
}

// An allotment typed below zero stops at its field; once goods are allotted, the order's client
// stays, and the box says why.
TEST_F(TelasIndustrializacao, OrdemRecusaAlocacaoNegativaEOutroCliente)
{
    schema::teste::inserirPessoa(conexao(), {.id = 105,
                                             .nome = QStringLiteral("Metalúrgica São Caetano Ltda"),
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("61234567000117"),
                                             .desabilitado = 0,
                                             .classes = {1}});
    frmCtrBenefOS& f = abrirComALinhaDoCliente();
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("-4"));
    clicar(f.btnGravarVincular);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Quantidade\" não pode ser negativo."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 0);
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("4"));
    confirmarGravacao();
    clicar(f.btnGravarVincular);
    ASSERT_EQ(numero("SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro"), 4);

    substituirTexto(f.txtCliente, QStringLiteral("61234567000117"));
    clicar(f.btnRaioCliente);
    ASSERT_EQ(f.cmbCliente->tag().toLong(), 105);
    confirmarGravacao();
    roteiro().esperarMensagem(ksClienteFixo + QStringLiteral("ela já tem produtos do cliente vinculados."));
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT ClienteID FROM TerOrdemProducao"), kCliente);
}

TEST_F(TelasIndustrializacao, ProdutoApontadoEAlocacaoConsumidaFicamNaOrdem)
{
    long o = 0;
    frmCtrBenefOS& f = abrirComALinhaDoCliente(&o);
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("4"));
    confirmarGravacao();
    clicar(f.btnGravarVincular);
    ASSERT_EQ(numero("SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro"), 4);
    // One support made in production drew 3 of the 4 allotted.
    const long entrada = numero("SELECT TransacaoProdutoID FROM TerOrdemProdutoTerceiro");
    executar("INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, TerOrdemProducaoID, "
             "DataProducaoInicio, SituacaoID) VALUES (1, 7, ?, '2024-05-13', 15)",
             {qlonglong(o)});
    executar("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
             "ProdutoID, QuantidadeProduzida, DataProducao, HoraInicio, HoraTermino) VALUES "
             "(1, 1, 2, 1, '2024-05-14', '0815', '1005')");
    executar("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
             "ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) SELECT 1, 1, ProdutoID, TransacaoProdutoID, 3 "
             "FROM TransacaoProduto WHERE TransacaoProdutoID = ?",
             {qlonglong(entrada)});
    clicar(f.bntRaioNumeroOS);
    clicarCelula(f.grdProdutoProduzir, 1, 1);
    f.tabOrdem->definirAbaAtual(0);
    ASSERT_EQ(f.grdProdutoTerceiros->linhas(), 2);
    clicarCelula(f.grdProdutoTerceiros, 1, 1, true);
    substituirTexto(f.txtQuantidadeVincular, QStringLiteral("2"));
    confirmarGravacao();
    roteiro().esperarMensagemContendo(QStringLiteral("já consumiram 3,00000 desta entrada"));
    clicar(f.btnGravarVincular);
    EXPECT_EQ(numero("SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro"), 4);
    // The product to make keeps its appointment.
    clicarCelula(f.grdProdutoProduzir, 1, 1, true);
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(ksProduzirComApontamentos);
    clicar(f.btnExcluirProdutoProduzir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoProduzir"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 1);
}

TEST_F(TelasIndustrializacao, OrdemFinalizadaSoSeImprime)
{
    long produzir = 0;
    const long o = ordem(produzir);
    executar("INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, TerOrdemProducaoID, "
             "DataProducaoInicio, DataProducaoTermino, SituacaoID) VALUES (1, 7, ?, '2024-05-01', '2024-05-02', 16)",
             {qlonglong(o)});
    frmCtrBenefOS& f = abrir<frmCtrBenefOS>();
    f.ativar();
    substituirTexto(f.txtNumeroOS, QString::number(o));
    clicar(f.bntRaioNumeroOS);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnGravarProdutoProduzir->isEnabled());
    clicarCelula(f.grdProdutoProduzir, 1, 1);
    ASSERT_TRUE(f.tabOrdem->abaHabilitada(0));
    EXPECT_FALSE(f.btnBuscarProdutoTerceiro->isEnabled());
    EXPECT_FALSE(f.btnBuscarImg[0]->isEnabled());
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    // In progress the lines stay open, the order cannot go.
    executar("UPDATE TerControleProducao SET SituacaoID = 15, DataProducaoTermino = NULL");
    clicar(f.bntRaioNumeroOS);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.btnGravarProdutoProduzir->isEnabled());
    clicarCelula(f.grdProdutoProduzir, 1, 1);
    EXPECT_TRUE(f.btnBuscarProdutoTerceiro->isEnabled());
}

TEST_F(TelasIndustrializacao, ControleGravadoEFaturadoNaoSeExclui)
{
    long produzir = 0;
    const long o = ordem(produzir);
    frmCtrBenefCProd& f = abrir<frmCtrBenefCProd>();
    f.ativar();
    substituirTexto(f.txtNumeroOS, QString::number(o));
    clicar(f.bntRaioNumeroOS);
    EXPECT_EQ(f.panSituacao->text(), QStringLiteral("Não Inicializada"));
    EXPECT_FALSE(f.grdProdutoProduzir->isEnabled());
    f.txtDataInicio->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT SituacaoID FROM TerControleProducao"), klSituacaoEmProducao);
    EXPECT_TRUE(f.grdProdutoProduzir->isEnabled());

    const long controle = numero("SELECT TerControleProducaoID FROM TerControleProducao");
    executar("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
             "ProdutoID, QuantidadeProduzida, DataProducao, HoraInicio, HoraTermino, TransacaoSaidaS) VALUES "
             "(1, ?, 2, 1, '2024-05-14', '0815', '1005', 0)",
             {qlonglong(controle)});
    clicar(f.bntRaioNumeroOS);
    EXPECT_EQ(f.grdProdutoProduzir->textoMatriz(1, 4), gfFormatarQuantidade(1));
    clicarCelula(f.grdProdutoProduzir, 1, 1);
    ASSERT_EQ(f.grdApontamento->linhas(), 2);
    EXPECT_EQ(f.grdApontamento->textoMatriz(1, 6), QStringLiteral("01:50"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão deste Controle de Produção ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(ksControleFaturado);
    clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducao"), 1);
}

TEST_F(TelasIndustrializacao, MovimentoClienteProdutoComSaldoEmOrdemDeData)
{
    naturezaRetorno();
    movimento(30, 1, 40, "3990", 25); // before the period: the opening balance
    movimento(31, 2, 10, "150", 6);
    movimento(32, 1, 20, "4300", 4); // the highest key, dated before the return
    frmCtrBenefPesqCP& f = abrir<frmCtrBenefPesqCP>();
    ASSERT_EQ(f.grdEstoque->colunas(), 7);
    EXPECT_EQ(f.grdEstoque->textoMatriz(0, 6), QStringLiteral("Saldo em Estoque"));

    // The client combo lists clients, the role its CPF/CNPJ lookup finds; a supplier is neither.
    f.cmbCliente->definirTexto(QStringLiteral("Me"));
    emit f.cmbCliente->abrindoLista();
    EXPECT_EQ(itens(f.cmbCliente), QStringList{QStringLiteral("Metalúrgica Goiânia Ltda")});
    emit f.cmbCliente->abrindoLista();
    substituirTexto(f.txtCliente, QStringLiteral("11444777000161"));
    clicar(f.btnRaioCodigoCliente);
    EXPECT_LE(f.cmbCliente->tag().toLong(), 0);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("11444777000161"))) << janela.rodape.toStdString();
    f.cmbCliente->definirTexto(QString());
    emit f.cmbCliente->abrindoLista();
    ui::teste::escolherTexto(f.cmbCliente, QStringLiteral("Metalúrgica Goiânia Ltda"));
    EXPECT_EQ(f.cmbCliente->tag().toLong(), kCliente);
    EXPECT_EQ(f.txtCliente->text(), QStringLiteral("11222333000181"));

    // Without a product the search asks for it.
    f.txtDataInicial->definirTexto(dia(30));
    f.txtDataFinal->definirTexto(dia(0));
    clicar(f.bntRaioPesquisar);
    EXPECT_EQ(f.grdEstoque->linhas(), 1);
    substituirTexto(f.txtProduto, QStringLiteral("CH2"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(f.cmbProduto->currentText(), QStringLiteral("Chapa de aço 2 mm"));
    EXPECT_TRUE(f.panProdutoGrade->text().isEmpty());
    f.txtDataInicial->definirTexto(dia(30));
    f.txtDataFinal->definirTexto(dia(0));
    clicar(f.bntRaioPesquisar);

    // The opening balance is the stock routine's own figure; the running balance follows the dates.
    const double abertura = gfCalcularEstoqueAteData(1, gdtDataTrabalho.addDays(-31), kCliente);
    EXPECT_DOUBLE_EQ(abertura, 25);
    ASSERT_EQ(f.grdEstoque->linhas(), 5);
    struct {
        const char *referencia, *nota;
        QString data, entrada, saida, saldo;
    } esperado[] = {{"", "", dia(31), {}, {}, gfFormatarQuantidade(abertura)},
                    {"CH2", "4300", dia(20), gfFormatarQuantidade(4), {}, gfFormatarQuantidade(abertura + 4)},
                    {"CH2", "150", dia(10), {}, gfFormatarQuantidade(6), gfFormatarQuantidade(abertura - 2)},
                    {"CH2", "4521", dia(3), gfFormatarQuantidade(100), {}, gfFormatarQuantidade(abertura + 98)}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int l = i + 1;
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 1), QString::fromLatin1(esperado[i].referencia));
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 2), esperado[i].data);
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 3), QString::fromLatin1(esperado[i].nota));
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 4), esperado[i].entrada);
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 5), esperado[i].saida);
        EXPECT_EQ(f.grdEstoque->textoMatriz(l, 6), esperado[i].saldo);
    }

    // A period after the last movement writes nothing, not even the opening balance.
    f.txtDataInicial->definirTexto(dia(2));
    clicar(f.bntRaioPesquisar);
    EXPECT_EQ(f.grdEstoque->linhas(), 1);
    // The period's start after its end is refused.
    f.txtDataInicial->definirTexto(dia(-1));
    clicar(f.bntRaioPesquisar);
    EXPECT_EQ(f.grdEstoque->linhas(), 1);

    clicar(f.btnLimpar);
    EXPECT_TRUE(f.txtCliente->text().isEmpty());
    EXPECT_TRUE(f.txtProduto->text().isEmpty());
    EXPECT_TRUE(f.cmbProduto->currentText().isEmpty());
    EXPECT_TRUE(f.txtDataFinal->vazia());
    EXPECT_EQ(f.txtDataInicial->texto(), dia(-1));
}

TEST_F(TelasIndustrializacao, MovimentoDeVarianteEscolhidaNaPesquisaDeGrade)
{
    schema::teste::inserirProduto(conexao(), {.id = 3,
                                              .descricao = QStringLiteral("Perfil em U galvanizado"),
                                              .codigo = QStringLiteral("PU"),
                                              .exibirSaida = 1});
    produtos::Variante cinza{0, QStringLiteral("cz"), QStringLiteral("Cinza São Paulo"), QStringLiteral("10")};
    produtos::Variante preto{0, QStringLiteral("pt"), QStringLiteral("Preto"), QStringLiteral("10")};
    ASSERT_EQ(produtos::gravarVariante(3, cinza, 1), kSqlExecutado);
    ASSERT_EQ(produtos::gravarVariante(3, preto, 1), kSqlExecutado);
    movimento(40, 1, 5, "4610", 12, 3, cinza.id);
    movimento(41, 1, 4, "4611", 7, 3, preto.id);
    frmCtrBenefPesqCP& f = abrir<frmCtrBenefPesqCP>();
    substituirTexto(f.txtCliente, QStringLiteral("11222333000181"));
    clicar(f.btnRaioCodigoCliente);

    // Left without a choice, the variant search clears the product.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& g = static_cast<frmPesGrade&>(d);
            ui::teste::mostrar(&g);
            clicar(g.btnSair);
            return 0;
        },
        QStringLiteral("frmPesGrade"));
    substituirTexto(f.txtProduto, QStringLiteral("PU"));
    clicar(f.btnRaioProduto);
    EXPECT_TRUE(f.txtProduto->text().isEmpty());
    EXPECT_TRUE(f.cmbProduto->currentText().isEmpty());

    roteiro().esperarModal(
        [](QDialog& d) {
            auto& g = static_cast<frmPesGrade&>(d);
            ui::teste::mostrar(&g);
            const int l = g.grdGrade->localizar(3, QStringLiteral("Cinza São Paulo"));
            EXPECT_GT(l, 0);
            ui::teste::clicarCelula(g.grdGrade, l, 3);
            clicar(g.btnRequisitar);
            return 1;
        },
        QStringLiteral("frmPesGrade"));
    substituirTexto(f.txtProduto, QStringLiteral("PU"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(f.panProdutoGrade->text(), QStringLiteral("CINZA SÃO PAULO"));
    f.txtDataInicial->definirTexto(dia(30));
    f.txtDataFinal->definirTexto(dia(0));
    clicar(f.bntRaioPesquisar);
    // Only the chosen variant moves.
    ASSERT_EQ(f.grdEstoque->linhas(), 3);
    EXPECT_EQ(f.grdEstoque->textoMatriz(2, 1), QStringLiteral("PU/CZ"));
    EXPECT_EQ(f.grdEstoque->textoMatriz(2, 3), QStringLiteral("4610"));
    EXPECT_EQ(f.grdEstoque->textoMatriz(2, 6), gfFormatarQuantidade(12));
}

TEST_F(TelasIndustrializacao, EstoquePorClienteNaDataBase)
{
    naturezaRetorno();
    movimento(31, 2, 1, "150", 6);
    schema::teste::inserirProduto(conexao(), {.id = 3,
                                              .descricao = QStringLiteral("Bobina de alumínio"),
                                              .codigo = QStringLiteral("AL1"),
                                              .exibirSaida = 1,
                                              .controlarEstoque = 1});
    movimento(33, 1, 20, "4301", 15, 3);
    movimento(34, 2, 2, "151", 15, 3); // all returned: not listed
    frmCtrBenefPesqEC& f = abrir<frmCtrBenefPesqEC>();
    ASSERT_EQ(f.grdEstoque->colunas(), 4);
    EXPECT_EQ(f.grdEstoque->textoMatriz(0, 2), QStringLiteral("Descrição"));
    EXPECT_EQ(f.txtDataFinal->texto(), dia(0));

    emit f.cmbCliente->abrindoLista();
    EXPECT_FALSE(itens(f.cmbCliente).contains(QStringLiteral("Aços São Paulo S.A.")));
    ui::teste::escolherTexto(f.cmbCliente, QStringLiteral("Metalúrgica Goiânia Ltda"));
    EXPECT_EQ(f.txtCodigoCliente->text(), QStringLiteral("11222333000181"));
    // One row per product still held, with the stock routine's figure.
    const double chapa = gfCalcularEstoqueAteData(1, gdtDataTrabalho, kCliente);
    EXPECT_DOUBLE_EQ(chapa, 94); // 100 received, 6 returned
    ASSERT_EQ(f.grdEstoque->linhas(), 2);
    EXPECT_EQ(f.grdEstoque->textoMatriz(1, 3), gfFormatarQuantidade(chapa));
    // Before any entry nothing is held.
    f.txtDataFinal->definirTexto(dia(30));
    teclar(f.txtDataFinal, Qt::Key_Return);
    EXPECT_EQ(f.grdEstoque->linhas(), 1);

    clicar(f.btnLimpar);
    EXPECT_TRUE(f.txtCodigoCliente->text().isEmpty());
    EXPECT_LE(f.cmbCliente->tag().toLong(), 0);
    EXPECT_EQ(f.grdEstoque->linhas(), 1);
}

} // namespace
