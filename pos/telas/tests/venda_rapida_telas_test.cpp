// The express sale as the clerk works it: F2, the items by barcode (the serial picker for the
// printer), F8 and the payment, F4; the operator's confirmation before an unpaid sale goes;
// the configuration written only with the right of its own screen; the seller, the sale received,
// its condition, a cheque's bank and the configuration's ids kept by the screens, not by their
// tags.
#include "common/globais.h"
#include "common/telas/tela.h"
#include "nfe/tests/apoio_nfe.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "pos/recebimento_venda.h"
#include "pos/telas/frmNumDo.h"
#include "pos/telas/frmVendaConfig.h"
#include "pos/telas/frmVendaRapida.h"
#include "pos/telas/frmVendaReceber.h"
#include "pos/telas/frmVendaRotinas.h"
#include "pos/telas/registro_janelas_balcao.h"
#include "pos/tests/apoio_balcao.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "schema/fixture/janela_teste.h"
#include "stock/telas/frmPSerie.h"
#include "transactions/consistencia_venda.h"
#include "transactions/natureza.h"
#include "transactions/telas/frmDesPG.h"
#include "transactions/tests/dados_teste.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::substituirTexto;
using ui::teste::teclar;

namespace balcao::teste {
namespace {

class TelasBalcao : public schema::teste::TesteJanela, protected DadosBalcao {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        ambiente = std::make_unique<nfe::teste::AmbienteNFe>();
        cenario = std::make_unique<nfe::teste::CenarioNFe>();
        montar(*cenario);
        gfRegistrarJanelasBalcao();
        ui::registrarJanela<frmPSerie>();
        gfDefinirValidacaoUsuario([this] {
            ++validacoes;
            gbRetorno = operadorConfirma;
        });
    }
    void TearDown() override
    {
        gfDefinirValidacaoUsuario(nullptr);
        ui::removerRegistroJanela(QStringLiteral("frmPSerie"));
        cenario.reset();
        ambiente.reset();
        TesteJanela::TearDown();
    }

    frmVendaRapida& abrirTela()
    {
        frmVendaRapida& f = ui::formulario<frmVendaRapida>();
        ui::teste::mostrar(&f);
        f.ativar();
        return f;
    }
    // F7 opens the routines, F2 on their configuration button the unit's settings; the steps run
    // on the opened settings, which are left with "Sair".
    void naConfiguracao(frmVendaRapida& f, const std::function<void(frmVendaConfig&)>& passos)
    {
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& r = dynamic_cast<frmVendaRotinas&>(d);
                ui::teste::mostrar(&r);
                roteiro().esperarModal(
                    [&](QDialog& d2) {
                        auto& c = dynamic_cast<frmVendaConfig&>(d2);
                        ui::teste::mostrar(&c);
                        c.ativar();
                        passos(c);
                        clicar(c.btnSair);
                        return 0;
                    },
                    QStringLiteral("frmVendaConfig"));
                teclar(r.btnConfiguracao, Qt::Key_F2);
                teclar(r.btnConfiguracao, Qt::Key_F11);
                return 0;
            },
            QStringLiteral("frmVendaRotinas"));
        teclar(f.txtDataTransacao, Qt::Key_F7);
    }
    // A sale nature of 5102 and, typed in the unit's settings, "Consumidor Final" as the client.
    frmVendaRapida& abrirComOConsumidorFinal()
    {
        transacoes::Natureza n =
            transacoes::teste::naturezaVenda(QStringLiteral("5102"), QStringLiteral("Venda de mercadoria"));
        n.sensoID = 2;
        n.tipoNatureza = 1;
        EXPECT_EQ(transacoes::inserirNatureza(n, 1), 0);
        ConfiguracaoVendaRapida cfg = configurar(false);
        cfg.naturezaId = n.naturezaID;
        EXPECT_TRUE(gravarConfiguracaoVendaRapida(cfg, false, 1).ok);
        frmVendaRapida& f = abrirTela();
        naConfiguracao(f, [&](frmVendaConfig& c) {
            ui::teste::digitarTeclado(c.cmbCliente, QStringLiteral("Consumidor"));
            EXPECT_TRUE(ui::teste::escolherTexto(c.cmbCliente, QStringLiteral("Consumidor Final")));
            confirmarGravacao();
            clicar(c.btnGravar);
        });
        return f;
    }
    long abrirVenda(frmVendaRapida& f)
    {
        teclar(f.txtDataTransacao, Qt::Key_F2);
        EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        EXPECT_TRUE(f.txtProduto->isEnabled());
        EXPECT_FALSE(f.btnSair->isEnabled());
        return ui::tag(f.txtNumero).toLong();
    }
    void item(frmVendaRapida& f, const QString& barras, const QString& quantidade)
    {
        substituirTexto(f.txtProduto, barras);
        teclar(f.txtProduto, Qt::Key_Return);
        substituirTexto(f.txtQuantidade, quantidade);
        teclar(f.txtQuantidade, Qt::Key_Return);
    }
    // The printer takes its first free serial in the picker.
    void impressoraComSerie(frmVendaRapida& f)
    {
        roteiro().esperarModal(
            [](QDialog& d) {
                auto& p = dynamic_cast<frmPSerie&>(d);
                ui::teste::mostrar(&p);
                clicarCelula(p.grdProduto, 1, 5, true);
                clicar(p.btnRequisitar);
                return 0;
            },
            QStringLiteral("frmPSerie"));
        item(f, QStringLiteral("7890000000017"), QStringLiteral("1"));
    }
    long contar(const QString& sql, long transacao) { return numero(sql, {qlonglong(transacao)}); }

    std::unique_ptr<nfe::teste::AmbienteNFe> ambiente;
    std::unique_ptr<nfe::teste::CenarioNFe> cenario;
    bool operadorConfirma = true;
    int validacoes = 0;
};

TEST_F(TelasBalcao, VendaPorCodigoDeBarrasAteORecebimentoEF4NaoExcluiAVendaPaga)
{
    configurar(true);
    frmVendaRapida& f = abrirTela();
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("CAIXA LIVRE"));
    EXPECT_EQ(f.lblNumero->text(), QStringLiteral("N.º Transação"));
    EXPECT_EQ(f.panUF->text(), QStringLiteral("GO"));
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(f.txtNumero->text(), QString::number(venda));

    // A barcode no product has.
    substituirTexto(f.txtProduto, QStringLiteral("7890000000000"));
    roteiro().esperarMensagem(kProdutoInexistente);
    clicar(f.btnRaioProduto);
    EXPECT_EQ(ui::tag(f.txtProduto).toLong(), 0);

    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    EXPECT_EQ(f.txtProduto->text(), QString()); // emptied for the next item
    item(f, QStringLiteral("7896541230012"), QStringLiteral("1"));
    impressoraComSerie(f);
    ASSERT_EQ(f.grdProduto->linhas(), 4);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 1), QStringLiteral("001"));
    EXPECT_EQ(f.grdProduto->textoMatriz(3, 2), QStringLiteral("IMP-1"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 8), QStringLiteral("12,00"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 10), QStringLiteral("50,00"));
    EXPECT_EQ(f.panQuantidadeItens->text(), QStringLiteral("003"));
    EXPECT_EQ(f.panTotalICMS->text(), QStringLiteral("12,00"));
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("100,00"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?"), venda), 1);

    // F8: 10 % off, 50,00 in cash, the rest in two installments of the 30/60 condition.
    const QString duplicata = texto(QStringLiteral("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = 1"));
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmVendaReceber&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(r.panValorTotal->text(), QStringLiteral("100,00"));
            EXPECT_FALSE(r.btnExcluir->isEnabled());
            substituirTexto(r.txtPercentualDesconto, QStringLiteral("10"));
            ui::teste::focar(r.txtValorDinheiro);
            EXPECT_EQ(r.txtValorDesconto->text(), QStringLiteral("10,00"));
            substituirTexto(r.txtValorDinheiro, QStringLiteral("50,00"));
            ui::teste::focar(r.txtPercentualDesconto);
            EXPECT_EQ(r.panSubTotalDesconto->text(), QStringLiteral("90,00"));
            EXPECT_EQ(r.panValorParcelar->text(), QStringLiteral("40,00"));
            // The rest needs a type.
            clicar(r.btnGravar);
            EXPECT_TRUE(janela.rodape.contains(QStringLiteral("O campo Tipo deve ser selecionado.")));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cboTipoPagamento, duplicata));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cmbCondicoes, QStringLiteral("30/60 dias")));
            confirmarGravacao();
            clicar(r.btnGravar);
            EXPECT_EQ(r.grdPagamento->linhas(), 3); // the installments; the cash title is not listed
            EXPECT_EQ(r.grdPagamento->textoMatriz(1, 3), QStringLiteral("20,00"));
            EXPECT_TRUE(r.btnExcluir->isEnabled());
            clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaReceber"));
    teclar(f.txtProduto, Qt::Key_F8);
    EXPECT_TRUE(vendaPaga(venda));
    EXPECT_DOUBLE_EQ(descontoRecebimento(venda), 10);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND TipoLancamentoID = 5 "
                                    "AND SituacaoID = 6 AND ValorOriginal = 50"),
                     venda),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                    "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ?"),
                     venda),
              1);

    // F4 on the paid sale: no question, no operator, the sale stays and the screen is free.
    teclar(f.txtProduto, Qt::Key_F4);
    EXPECT_EQ(validacoes, 0);
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("CAIXA LIVRE"));
    EXPECT_EQ(ui::tag(f.txtNumero), QString());
    EXPECT_FALSE(f.txtProduto->isEnabled());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), venda), 3);
}

// The seller of the sale F2 opens is the screen's: cmbVendedor's tag only shows it.
TEST_F(TelasBalcao, VendedorDaVendaAbertaEhODaTelaNaoODaTag)
{
    configurar(true);
    frmVendaRapida& f = abrirTela();
    EXPECT_EQ(f.cmbVendedor->tag().toLong(), glUsuarioID);
    f.cmbVendedor->definirTag(cliente);
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(f.venda().venda.cabecalho().vendedorId, glUsuarioID);
    EXPECT_EQ(contar(QStringLiteral("SELECT VendedorID FROM Transacao WHERE TransacaoID = ?"), venda), glUsuarioID);
}

// The sale received and the condition chosen are the payment screen's own: stale tags in
// panTransacao and cmbCondicoes write nothing to another sale and choose no other condition,
// and the screen opened again lists what was saved.
TEST_F(TelasBalcao, RecebimentoGravaAVendaEACondicaoPeloModelo)
{
    configurar(true);
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    const QString duplicata = texto(QStringLiteral("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = 1"));
    const long outra = venda + 1000;
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmVendaReceber&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(ui::tag(r.panTransacao), QString::number(venda));
            EXPECT_EQ(r.panValorParcelar->text(), QStringLiteral("50,00"));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cboTipoPagamento, duplicata));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cmbCondicoes, QStringLiteral("30/60 dias")));
            EXPECT_EQ(r.cmbCondicoes->tag().toLong(), condicao3060);
            ui::definirTag(r.panTransacao, outra);
            r.cmbCondicoes->definirTag(condicaoCaixa);
            confirmarGravacao();
            clicar(r.btnGravar);
            EXPECT_EQ(r.grdPagamento->linhas(), 3);
            clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaReceber"));
    teclar(f.txtProduto, Qt::Key_F8);
    EXPECT_EQ(contar(QStringLiteral("SELECT CondicaoPagamentoID FROM Transacao WHERE TransacaoID = ?"), venda),
              condicao3060);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), venda), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), outra), 0);

    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmVendaReceber&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(ui::tag(r.panTransacao), QString::number(venda));
            EXPECT_EQ(r.grdPagamento->linhas(), 3);
            EXPECT_EQ(r.grdPagamento->textoMatriz(1, 3), QStringLiteral("25,00"));
            clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaReceber"));
    teclar(f.txtProduto, Qt::Key_F8);
    EXPECT_EQ(roteiro().pendentes(), 0);
}

// A cheque's title reopened shows its bank; the bank chosen again is saved from the dialog's
// model, whatever cmbBanco's tag says.
TEST_F(TelasBalcao, ChequeReabertoGravaOBancoEscolhidoPeloModelo)
{
    const ConfiguracaoVendaRapida cfg = configurar(true);
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    Recebimento r;
    r.transacaoId = venda;
    r.data = gdtDataTrabalho;
    r.total = 50;
    r.tipoLancamentoId = 1;
    r.condicaoPagamentoId = condicao3060;
    ASSERT_TRUE(gravarRecebimento(r, cfg, 1).ok);
    const long titulo = contar(QStringLiteral("SELECT MIN(LancamentoID) FROM Lancamento WHERE TransacaoID = ?"), venda);
    // Two of the banks every database carries.
    const auto banco = [this](const char* nome) {
        return numero(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Nome = ?"), {QString::fromUtf8(nome)});
    };
    const long brasil = banco("Banco do Brasil S/A"), itau = banco("Banco Itaú S/A");
    ASSERT_GT(brasil, 0);
    ASSERT_GT(itau, 0);
    executar(QStringLiteral("UPDATE Lancamento SET PessoaBancoID = ?, ComplementoNumeroDocumento = '1234', "
                            "NumeroDocumento = '000851' WHERE LancamentoID = ?"),
             {qlonglong(brasil), qlonglong(titulo)});

    DialogoDetalhePagamento::definirPermissaoChamador(1);
    glParametro1 = titulo;
    glParametro2 = venda;
    auto& d = ui::formulario<frmNumDo>();
    ui::teste::mostrar(&d);
    EXPECT_EQ(d.cmbBanco->texto(), QStringLiteral("Banco do Brasil S/A"));
    EXPECT_EQ(d.cmbBanco->tag().toLong(), brasil);
    EXPECT_EQ(d.txtAgencia->text(), QStringLiteral("1234"));
    d.cmbBanco->setEditText(QStringLiteral("Banco I"));
    ASSERT_TRUE(ui::teste::escolherTexto(d.cmbBanco, QStringLiteral("Banco Itaú S/A")));
    EXPECT_EQ(d.cmbBanco->tag().toLong(), itau);
    d.cmbBanco->definirTag(brasil);
    confirmarGravacao();
    clicar(d.btnGravar);
    EXPECT_EQ(contar(QStringLiteral("SELECT PessoaBancoID FROM Lancamento WHERE LancamentoID = ?"), titulo), itau);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"),
                    {qlonglong(titulo)}),
              QStringLiteral("000851"));
}

// The first sale of a database as a new installation creates it: the price keeps its cents in
// the lines, the sale and what it receives.
TEST_F(TelasBalcao, PrimeiraVendaDeUmaBaseNovaGuardaOsCentavosDoPreco)
{
    EXPECT_EQ(numero("SELECT QuantidadeCasasValorUnitario FROM Configuracao WHERE ClienteID = 7"), 5);
    executar("UPDATE Produto SET ValorReais = 19.9 WHERE ProdutoID = ?", {qlonglong(cadeira)});
    configurar(true);
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("3"));
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("59,70"));
    const QVariantList v{qlonglong(venda)};
    EXPECT_EQ(numero("SELECT ROUND(ValorUnitario * 100) FROM TransacaoProduto WHERE TransacaoID = ?", v), 1990);
    EXPECT_EQ(numero("SELECT ROUND(SUM(ValorTotal) * 100) FROM TransacaoProduto WHERE TransacaoID = ?", v), 5970);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmVendaReceber&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(r.panValorTotal->text(), QStringLiteral("59,70"));
            substituirTexto(r.txtValorDinheiro, QStringLiteral("59,70"));
            ui::teste::focar(r.txtPercentualDesconto);
            confirmarGravacao();
            clicar(r.btnGravar);
            clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaReceber"));
    teclar(f.txtProduto, Qt::Key_F8);
    EXPECT_TRUE(vendaPaga(venda));
    EXPECT_EQ(numero("SELECT ROUND(ValorTotalTransacao * 100) FROM Transacao WHERE TransacaoID = ?", v), 5970);
    EXPECT_EQ(numero("SELECT ROUND(SUM(ValorOriginal) * 100) FROM Lancamento WHERE TransacaoID = ?", v), 5970);
}

TEST_F(TelasBalcao, VendaNaoPagaSoSaiComAConfirmacaoDoOperadorEEmUmaVez)
{
    configurar(false);
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    impressoraComSerie(f);
    const QString serieDaVenda = QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?");
    ASSERT_EQ(contar(serieDaVenda, venda), 1);

    // F4: No to the question keeps it without asking the operator; Yes, but the operator not
    // confirmed, keeps it too.
    roteiro().esperarMensagem(kVendaNaoFechada, ui::Resposta::Nao);
    teclar(f.txtProduto, Qt::Key_F4);
    EXPECT_EQ(validacoes, 0);
    operadorConfirma = false;
    roteiro().esperarMensagem(kVendaNaoFechada, ui::Resposta::Sim);
    teclar(f.txtProduto, Qt::Key_F4);
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(ui::tag(f.txtNumero).toLong(), venda);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 1);

    // The close box asks the same: kept, the window stays; confirmed, the sale goes whole.
    QPointer<frmVendaRapida> janelaVenda(&f);
    roteiro().esperarMensagem(kVendaNaoFechada, ui::Resposta::Nao);
    EXPECT_FALSE(f.descarregar(ui::MotivoDescarga::Usuario));
    ASSERT_TRUE(janelaVenda);
    operadorConfirma = true;
    roteiro().esperarMensagem(kVendaNaoFechada, ui::Resposta::Sim);
    EXPECT_TRUE(f.descarregar(ui::MotivoDescarga::Usuario));
    ui::teste::processarEventos();
    EXPECT_EQ(validacoes, 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 0);
    EXPECT_EQ(contar(serieDaVenda, venda), 0);
}

TEST_F(TelasBalcao, F12DescontoGeralReescreveOsItensDaVendaAberta)
{
    configurar(false);
    ui::registrarJanela<frmDesPG>();
    frmVendaRapida& f = abrirTela();
    ASSERT_TRUE(f.lblDescontos->isEnabled());
    const long venda = abrirVenda(f);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    ASSERT_EQ(f.panTotalNota->text(), QStringLiteral("50,00"));

    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& g = static_cast<frmDesPG&>(d);
            ui::teste::mostrar(&g);
            EXPECT_TRUE(g.optDesconto->isChecked());
            substituirTexto(g.txtPercentualDesconto, QStringLiteral("10"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            teclar(g.txtPercentualDesconto, Qt::Key_Return);
            return 0;
        },
        QStringLiteral("frmDesPG"));
    teclar(f.txtProduto, Qt::Key_F12);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 10), QStringLiteral("45,00"));
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("45,00"));
    EXPECT_DOUBLE_EQ(numero("SELECT SUM(ValorTotal) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(venda)}),
                     45);
    ui::removerRegistroJanela(QStringLiteral("frmDesPG"));
}

TEST_F(TelasBalcao, ConfiguracaoGravaSoComODireitoDaPropriaTela)
{
    configurar(false);
    const QString condicaoGravada = QStringLiteral("SELECT CondicaoPagamentoID FROM ConfiguracaoVendaRapida WHERE "
                                                   "UnidadeOperacionalID = 7");
    const long antes = numero(condicaoGravada);
    // The group sells (screen 141) and only reads the configuration (its own screen, 205).
    executar(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) "
                            "VALUES (141, 5, 1, 1), (205, 5, 0, 1)"));
    glGrupoUsuarioID = 5;
    frmVendaRapida& f = abrirTela();
    EXPECT_EQ(f.tag(), QStringLiteral("1"));
    bool configuracaoAberta = false;
    const auto conduzirConfiguracao = [&](bool comDireito) {
        return [&, comDireito](QDialog& d) {
            auto& c = dynamic_cast<frmVendaConfig&>(d);
            ui::teste::mostrar(&c);
            c.ativar();
            configuracaoAberta = true;
            EXPECT_EQ(c.tag(), comDireito ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_GT(ui::tag(c.fraOpcao).toLong(), 0); // the unit's row, loaded
            EXPECT_EQ(c.cmbCliente->texto(), QStringLiteral("Comércio de Goiânia Ltda"));
            // The list follows the typed start of the name.
            substituirTexto(c.cmbCondicoes, QStringLiteral("À vista"));
            EXPECT_TRUE(ui::teste::escolherTexto(c.cmbCondicoes, QStringLiteral("À vista no caixa")));
            confirmarGravacao();
            if (!comDireito)
                roteiro().esperarMensagem(
                    QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
            clicar(c.btnGravar);
            clicar(c.btnSair);
            return 0;
        };
    };
    const auto rotinas = [&](bool comDireito) {
        roteiro().esperarModal(
            [&, comDireito](QDialog& d) {
                auto& r = dynamic_cast<frmVendaRotinas&>(d);
                ui::teste::mostrar(&r);
                for (QPushButton* b : r.btnRotinasFiscais) clicar(b); // no action: nothing is asked
                roteiro().esperarModal(conduzirConfiguracao(comDireito), QStringLiteral("frmVendaConfig"));
                teclar(r.btnConfiguracao, Qt::Key_F2);
                teclar(r.btnConfiguracao, Qt::Key_F11);
                return 0;
            },
            QStringLiteral("frmVendaRotinas"));
        teclar(f.txtDataTransacao, Qt::Key_F7);
    };
    rotinas(false);
    EXPECT_TRUE(configuracaoAberta);
    EXPECT_EQ(numero(condicaoGravada), antes);

    // Granted the configuration's own write right, the same choice is stored.
    executar(QStringLiteral("UPDATE Tela_GrupoUsuario SET GravacaoExclusao = 1 WHERE TelaID = 205"));
    rotinas(true);
    EXPECT_EQ(numero(condicaoGravada), condicaoCaixa);
}

// The unit's row reopened saves in its place with the ids it holds: stale tags on the frame and
// the searched lists neither move the save to another row nor change its condition, client,
// nature or model.
TEST_F(TelasBalcao, ConfiguracaoReabertaGravaPeloModeloSuasEscolhas)
{
    const ConfiguracaoVendaRapida gravada = configurar(false);
    ASSERT_GT(gravada.id, 0);
    frmVendaRapida& f = abrirTela();
    naConfiguracao(f, [&](frmVendaConfig& c) {
        const std::pair<QObject*, long> escolhas[] = {{c.fraOpcao, gravada.id},
                                                      {c.cmbCondicoes, gravada.condicaoPagamentoId},
                                                      {c.cmbCliente, gravada.pessoaId},
                                                      {c.cmbNatureza, gravada.naturezaId},
                                                      {c.cmbModeloNF, gravada.modeloNFId}};
        for (const auto& [controle, id] : escolhas) {
            EXPECT_EQ(ui::tag(controle).toLong(), id) << controle->objectName().toStdString();
            ui::definirTag(controle, id + 1000);
        }
        c.chkControlarComanda->setChecked(true);
        confirmarGravacao();
        clicar(c.btnGravar);
    });
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ConfiguracaoVendaRapida WHERE UnidadeOperacionalID = 7"), 1);
    const std::optional<ConfiguracaoVendaRapida> lida = lerConfiguracaoVendaRapida(7);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->id, gravada.id);
    EXPECT_EQ(lida->condicaoPagamentoId, gravada.condicaoPagamentoId);
    EXPECT_EQ(lida->pessoaId, gravada.pessoaId);
    EXPECT_EQ(lida->naturezaId, gravada.naturezaId);
    EXPECT_EQ(lida->modeloNFId, gravada.modeloNFId);
    EXPECT_TRUE(lida->vendaPorComanda);
}

// "Consumidor Final" (-1) is a client the settings take as the sale's default; a client left
// unchosen is refused with the shared message, its label in quotes.
TEST_F(TelasBalcao, ConfiguracaoAceitaOConsumidorFinal)
{
    configurar(false);
    frmVendaRapida& f = abrirTela();
    naConfiguracao(f, [&](frmVendaConfig& c) {
        // A typed name no item was chosen for.
        ui::teste::digitarTeclado(c.cmbCliente, QStringLiteral("Fulano"));
        teclar(c.cmbCliente, Qt::Key_Return);
        roteiro().esperarMensagem(QStringLiteral("O campo \"Cliente\" precisa ser escolhido na lista."));
        clicar(c.btnGravar);
        ui::teste::digitarTeclado(c.cmbCliente, QStringLiteral("Consumidor"));
        EXPECT_TRUE(ui::teste::escolherTexto(c.cmbCliente, QStringLiteral("Consumidor Final")));
        EXPECT_EQ(c.cmbCliente->tag().toLong(), -1);
        confirmarGravacao();
        clicar(c.btnGravar);
    });
    EXPECT_EQ(numero("SELECT PessoaID FROM ConfiguracaoVendaRapida WHERE UnidadeOperacionalID = 7"), -1);
    const std::optional<ConfiguracaoVendaRapida> lida = lerConfiguracaoVendaRapida(7);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->pessoaId, -1);
}

// The final consumer has no address: the sale of a unit in São Paulo is taxed there, at the
// state's own 18 %: a chair of 50,00 carries 9,00 of ICMS.
TEST_F(TelasBalcao, ConsumidorFinalPagaOICMSDoEstadoDaUnidade)
{
    frmVendaRapida& f = abrirComOConsumidorFinal();
    ASSERT_EQ(numero("SELECT PessoaID FROM ConfiguracaoVendaRapida WHERE UnidadeOperacionalID = 7"), -1);
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 8), QStringLiteral("18,00"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 9), QStringLiteral("9,00"));
    EXPECT_EQ(f.panTotalICMS->text(), QStringLiteral("9,00"));
    const QVariantList id{qlonglong(venda)};
    EXPECT_EQ(texto(QStringLiteral("SELECT ValorAliquotaICMS || ' ' || ValorICMS || ' ' || ValorBaseCalculoICMS || ' ' "
                                   "|| ICMSSituacaoTributaria FROM TransacaoProduto WHERE TransacaoID = ?"),
                    id),
              QStringLiteral("18.0 9.0 50.0 000"));
    const QString cabecalho = QStringLiteral("SELECT PessoaID || ' ' || ValorTotalICMS FROM Transacao WHERE "
                                             "TransacaoID = ?");
    EXPECT_EQ(texto(cabecalho, id), QStringLiteral("-1 9.0"));
}

// A nature of the state's own scope (5102) on a sale to the client in Goiás asks the sale
// form's question: No keeps the item out, Yes sells it.
TEST_F(TelasBalcao, CfopDeOutroEscopoPerguntaComoNaVenda)
{
    transacoes::Natureza n = transacoes::teste::naturezaVenda(QStringLiteral("5102"), QStringLiteral("Venda de "
                                                                                                     "mercadoria"));
    n.sensoID = 2;
    n.tipoNatureza = 1;
    ASSERT_EQ(transacoes::inserirNatureza(n, 1), 0);
    ConfiguracaoVendaRapida cfg = configurar(false);
    cfg.naturezaId = n.naturezaID;
    ASSERT_TRUE(gravarConfiguracaoVendaRapida(cfg, false, 1).ok);
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?");
    for (const ui::Resposta resposta : {ui::Resposta::Nao, ui::Resposta::Sim}) {
        roteiro().esperarMensagem(transacoes::kCfopDivergente, resposta).comIcone(ui::Icone::Pergunta);
        item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(contar(itens, venda), resposta == ui::Resposta::Sim ? 1 : 0);
    }
}

// With rates from the product's table, a product without its row for the client's state: the
// clerk is told which product and what to register, not handed a line at 0 %.
TEST_F(TelasBalcao, AliquotaAusenteNaTabelaDoProdutoEhAvisada)
{
    configurar(false);
    executar(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = 1 WHERE ClienteID = 7"));
    frmVendaRapida& f = abrirTela();
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    roteiro()
        .esperarMensagem(QStringLiteral("O produto \"CAD-1 - Cadeira de São Paulo\" não tem alíquota do ICMS para GO: "
                                        "cadastre-a em \"Montar tabela Origem/Destino\" no cadastro do produto."))
        .comIcone(ui::Icone::Exclamacao);
    roteiro().esperarMensagem(kSituacaoTributariaAusente);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("1"));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.grdProduto->linhas(), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 0);
}

// A cash sale to "Consumidor Final" keeps its party on the title it writes: Contas a Receber
// lists it beside the other titles and counts it in the open values.
TEST_F(TelasBalcao, TituloDoConsumidorFinalApareceEmContasAReceber)
{
    frmVendaRapida& f = abrirComOConsumidorFinal();
    const long venda = abrirVenda(f);
    ASSERT_GT(venda, 0);
    item(f, QStringLiteral("7891234567895"), QStringLiteral("2"));
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmVendaReceber&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(r.panValorTotal->text(), QStringLiteral("100,00"));
            substituirTexto(r.txtValorDinheiro, QStringLiteral("100,00"));
            ui::teste::focar(r.txtPercentualDesconto);
            confirmarGravacao();
            clicar(r.btnGravar);
            clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaReceber"));
    teclar(f.txtProduto, Qt::Key_F8);
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString titulo = QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ?");
    ASSERT_GT(contar(titulo, venda), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT PessoaID FROM Lancamento WHERE TransacaoID = ?"), venda), -1);

    gsParametro1 = QStringLiteral("Receber");
    auto& g = ui::formulario<frmGerenciadorContas>();
    ui::teste::mostrar(&g);
    ASSERT_EQ(g.grdConta->linhas(), 2);
    EXPECT_EQ(g.grdConta->textoMatriz(1, 0), QString::number(contar(titulo, venda)));
    EXPECT_EQ(g.grdConta->textoMatriz(1, 3).trimmed(), QStringLiteral("Consumidor Final"));
    EXPECT_EQ(g.grdConta->textoMatriz(1, 8), QStringLiteral("100,00"));
    EXPECT_EQ(g.lblTotal->text(), QStringLiteral("100,00"));
}

} // namespace
} // namespace balcao::teste
