// The draft windows driven as a user would: a sale order for a walk-in client with a product
// line, approved and reversed; the installments typed by hand and the warning on leaving; the
// lookup handing back the number clicked.
#include "calc/estoque.h"
#include "common/globais.h"
#include "orders/aprovacao_pedido.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmAPed.h"
#include "orders/telas/frmCoOrc.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace pedidos::teste_telas {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

// Stands in for the district register, which the party screens bring.
class frmbairrTeste : public ui::Formulario {
public:
    frmbairrTeste()
    {
        setObjectName(QStringLiteral("frmbairr"));
        definirFilhoMdi(false);
    }
};

class TelasPrevia : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (3, 'Inventário', "
                 "7)");
        executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (1, 3, 1, 50, '2024-02-01', 7, 1)");
    }
    void TearDown() override
    {
        for (const char* nome : {"frmOrcam", "frmAPed", "frmCoOrc"}) ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    frmOrcam& abrirPedidoVenda()
    {
        glParametro1 = 2;
        gsParametro1 = QStringLiteral("P");
        gsParametro2 = QStringLiteral("V");
        glTelaID = 49;
        return abrir<frmOrcam>();
    }
    // What the save check asks of every draft besides the client: the seller, the payment type
    // and condition (one whose installments are typed, so none are generated) and the account.
    void preencherCabecalho(frmOrcam& f)
    {
        f.cmbVendedor->setEditText(QStringLiteral("Vend"));
        EXPECT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
        EXPECT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
        EXPECT_TRUE(escolherTexto(f.cmbCondicao, QStringLiteral("- Diversos")));
        f.cmbPlanoConta->setEditText(QStringLiteral("V"));
        EXPECT_TRUE(escolherTexto(f.cmbPlanoConta, QStringLiteral("Vendas de Mercadorias/Produtos")));
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(TelasPrevia, PedidoDeClienteAvulsoComProdutoAprovadoEEstornado)
{
    frmOrcam& f = abrirPedidoVenda();
    EXPECT_FALSE(janela.menuHabilitado(QStringLiteral("mnuOrcamento")));
    EXPECT_FALSE(janela.botaoHabilitado(20));
    EXPECT_FALSE(f.txtDataValidade->isVisible());
    EXPECT_EQ(f.cmbSituacao->texto(), QStringLiteral("Em Negociação"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.tabLinhas->widget(1)->isEnabled());
    // A sale of goods has no service tab for F7 to show.
    ui::teste::teclar(f.txtNumero, Qt::Key_F7);
    EXPECT_EQ(f.tabLinhas->currentIndex(), 1);

    f.cmbCliente->setEditText(QStringLiteral("Maria José de Goiânia"));
    f.optFisica->setChecked(true);
    EXPECT_EQ(f.lblCpfCnpj->text(), QStringLiteral("C.P.F."));
    substituirTexto(f.txtCpfCnpj, QStringLiteral("52998224725"));
    substituirTexto(f.txtEndereco, QStringLiteral("Rua 10"));
    f.cmbBairro->setEditText(QStringLiteral("S"));
    ASSERT_TRUE(escolherTexto(f.cmbBairro, QStringLiteral("Sé - São Paulo")));
    EXPECT_EQ(f.panCidade->text(), QStringLiteral("São Paulo"));
    preencherCabecalho(f);
    confirmarGravacao();
    clicar(f.btnGravar);
    const long numeroPedido = f.txtNumero->text().toLong();
    ASSERT_GT(numeroPedido, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Maria José de Goiânia' AND TipoPessoaID = 1"), 1);
    EXPECT_TRUE(f.tabLinhas->widget(1)->isEnabled());

    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(f.txtValorUnitario->text(), QStringLiteral("10,00"));
    // The discount and the unit value follow each other from the list price.
    substituirTexto(f.txtDesconto, QStringLiteral("10"));
    ui::teste::focar(f.txtDesconto);
    ui::teste::focar(f.txtQuantidade);
    EXPECT_EQ(f.txtValorUnitario->text(), QStringLiteral("9,00"));
    substituirTexto(f.txtValorUnitario, QStringLiteral("10,00"));
    ui::teste::focar(f.txtValorUnitario);
    ui::teste::focar(f.txtQuantidade);
    EXPECT_EQ(f.txtDesconto->text(), QStringLiteral("0,00"));
    substituirTexto(f.txtQuantidade, QStringLiteral("3"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Produto/Item?"), ui::Resposta::Sim);
    clicar(f.btnProdutoGravar);
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 1), QStringLiteral("P1"));
    EXPECT_EQ(f.panTotalPrevia->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f.grdPagamento->linhas(), 1); // no condition chosen: no installments

    const double disponivel = gfCalcularEstoqueAtual(1, true);
    f.cmbSituacao->showPopup();
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, true), disponivel - 3);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.btnEstornar->isEnabled());
    EXPECT_FALSE(f.tabLinhas->widget(1)->isEnabled());

    roteiro().esperarMensagem(pedidos::kConfirmarEstorno, ui::Resposta::Sim);
    clicar(f.btnEstornar);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, true), disponivel);
    EXPECT_EQ(f.cmbSituacao->texto(), QStringLiteral("Em Negociação"));
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.tabLinhas->widget(1)->isEnabled());

    // Another kind does not find the number; the window gives the menus back when it closes.
    clicar(f.btnLimpar);
    f.descarregar();
    EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuOrcamento")));
    glParametro1 = 2;
    gsParametro1 = QStringLiteral("O");
    gsParametro2 = QStringLiteral("V");
    glTelaID = 150;
    frmOrcam& proposta = abrir<frmOrcam>();
    EXPECT_TRUE(proposta.txtDataValidade->isVisible());
    substituirTexto(proposta.txtNumero, QString::number(numeroPedido));
    clicar(proposta.btnRaioNumero);
    EXPECT_EQ(janela.rodape.trimmed(), pedidos::textoPreviaInexistente(numeroPedido));
}

// The walk-in client's name typed on the keyboard becomes the party as typed.
TEST_F(TelasPrevia, NomeDigitadoNoTecladoViraOCliente)
{
    const QString nome = QStringLiteral("Conceição Araújo (São João) & Filhos");
    frmOrcam& f = abrirPedidoVenda();
    ui::teste::digitarTeclado(f.cmbCliente, nome);
    EXPECT_EQ(f.cmbCliente->currentText(), nome);
    f.optFisica->setChecked(true);
    substituirTexto(f.txtCpfCnpj, QStringLiteral("52998224725"));
    substituirTexto(f.txtEndereco, QStringLiteral("Rua 10"));
    f.cmbBairro->setEditText(QStringLiteral("S"));
    ASSERT_TRUE(escolherTexto(f.cmbBairro, QStringLiteral("Sé - São Paulo")));
    preencherCabecalho(f);
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_GT(f.txtNumero->text().toLong(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE Nome = ?", {nome}), 1);
}

TEST_F(TelasPrevia, ParcelasDigitadasEAvisoAoSair)
{
    pedidos::Previa p = pedidos::novaPrevia(pedidos::modoDaAbertura(2, pedidos::kPedido, QStringLiteral("V"), 49));
    p.cabecalho().centroCustoId = 1;
    p.cabecalho().condicaoPagamentoId = -1;
    p.cliente.pessoaId = transacoes::teste::kCliente;
    p.cliente.nome = QStringLiteral("Cliente de São Paulo");
    p.cabecalho().endereco.bairroId = transacoes::teste::kSe;
    ASSERT_TRUE(pedidos::gravarPrevia(p, 1, 1).ok);
    frmAPed::definirPermissaoChamador(1);
    glParametro1 = p.numero;
    glParametro2 = p.id();
    frmAPed& f = abrir<frmAPed>();
    EXPECT_EQ(f.panTotalParcela->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.panNumeroTransacao->text(), QStringLiteral("%1").arg(p.numero, 7, 10, QLatin1Char('0')));
    f.txtDataVencimento->definirTexto(QStringLiteral("10/04/2024"));
    substituirTexto(f.txtValorParcela, QStringLiteral("150,00"));
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_EQ(f.grdPagamento->linhas(), 2);
    EXPECT_EQ(f.panTotalParcela->text(), QStringLiteral("150,00"));
    // The same due date again is refused.
    f.txtDataVencimento->definirTexto(QStringLiteral("10/04/2024"));
    substituirTexto(f.txtValorParcela, QStringLiteral("10,00"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoParcela"), 1);
    // Leaving with a sum that differs from the draft's total asks first; No stays.
    roteiro().esperarMensagem(pedidos::kParcelasNaoConferem, ui::Resposta::Nao).comIcone(ui::Icone::Informacao);
    clicar(f.btnSair);
    EXPECT_TRUE(f.isVisible());
    clicarCelula(f.grdPagamento, 1, 2, true);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(f.panTotalParcela->text(), QStringLiteral("0,00"));
    clicar(f.btnSair); // both 0,00 now
    EXPECT_EQ(glParametro2, 0);
}

// A draft opened by its number shows the seller and the condition it holds, not the client's
// own, and a save keeps them.
TEST_F(TelasPrevia, PedidoReabertoMostraEGravaSeuVendedorESuaCondicao)
{
    using transacoes::teste::kCliente;
    using transacoes::teste::kVendedor;
    constexpr long kVendedoraDoCliente = 201, kDiversos = -1;
    dados->pessoa(kVendedoraDoCliente, 1, "Vendedora Inês", "12345678909", "", {2}, 0);
    executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
             {qlonglong(kVendedoraDoCliente)});
    executar("UPDATE PessoaCliente SET VendedorID = ?, TipoLancamentoID = 1, CondicaoPagamentoID = ? "
             "WHERE PessoaID = ?",
             {qlonglong(kVendedoraDoCliente), qlonglong(transacoes::teste::kCondicao3060), qlonglong(kCliente)});
    pedidos::Previa p = pedidos::novaPrevia(pedidos::modoDaAbertura(2, pedidos::kPedido, QStringLiteral("V"), 49));
    transacoes::CabecalhoVenda& c = p.cabecalho();
    c.centroCustoId = 1;
    c.fonteNegocioId = 1;
    c.tipoLancamentoId = 1;
    c.condicaoPagamentoId = kDiversos;
    c.vendedorId = kVendedor;
    p.planoContaId = transacoes::teste::kContaVendas;
    p.cliente.pessoaId = kCliente;
    p.cliente.nome = QStringLiteral("Cliente de São Paulo");
    c.endereco.bairroId = transacoes::teste::kSe;
    ASSERT_TRUE(pedidos::gravarPrevia(p, 1, 1).ok);

    frmOrcam& f = abrirPedidoVenda();
    substituirTexto(f.txtNumero, QString::number(p.numero));
    clicar(f.btnRaioNumero);
    ASSERT_EQ(f.previa().numero, p.numero);
    const transacoes::CabecalhoVenda& aberto = f.previa().cabecalho();
    EXPECT_EQ(aberto.vendedorId, kVendedor);
    EXPECT_EQ(aberto.condicaoPagamentoId, kDiversos);
    EXPECT_EQ(f.previa().cliente.pessoaId, kCliente);
    EXPECT_EQ(f.cmbVendedor->texto(), QStringLiteral("Vendedor Antônio"));
    EXPECT_EQ(f.cmbVendedor->tag(), QString::number(kVendedor));
    EXPECT_EQ(f.cmbCondicao->texto(), QStringLiteral("- Diversos"));
    EXPECT_EQ(f.cmbCondicao->tag(), QString::number(kDiversos));
    EXPECT_EQ(f.cmbCliente->tag(), QString::number(kCliente));

    confirmarGravacao();
    clicar(f.btnGravar);
    const QVariantList previa{qlonglong(p.id())};
    EXPECT_EQ(numero("SELECT VendedorID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", previa), kVendedor);
    EXPECT_EQ(numero("SELECT CondicaoPagamentoID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", previa), kDiversos);
}

TEST_F(TelasPrevia, HistoricoDevolveONumeroClicado)
{
    pedidos::Previa p = pedidos::novaPrevia(pedidos::modoDaAbertura(2, pedidos::kProposta, QStringLiteral("V"), 150));
    p.cabecalho().centroCustoId = 1;
    p.cliente.pessoaId = transacoes::teste::kCliente;
    p.cliente.nome = QStringLiteral("Cliente de São Paulo");
    p.cabecalho().endereco.bairroId = transacoes::teste::kSe;
    ASSERT_TRUE(pedidos::gravarPrevia(p, 1, 1).ok);
    glParametro1 = 2;
    glParametro2 = 1;
    gsParametro1 = QStringLiteral("O");
    gsParametro3 = QStringLiteral("O");
    frmCoOrc& f = abrir<frmCoOrc>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Histórico de Propostas de Venda"));
    ASSERT_EQ(f.grdVenda->linhas(), 2);
    EXPECT_EQ(f.grdVenda->textoMatriz(1, 3), QStringLiteral("Cliente de São Paulo"));
    clicar(f.btnRequisitar); // nothing clicked: nothing handed back
    EXPECT_EQ(glParametro1, 0);
    glParametro1 = 2;
    glParametro2 = 1;
    frmCoOrc& g = abrir<frmCoOrc>();
    clicarCelula(g.grdVenda, 1, 2);
    clicar(g.btnRequisitar);
    EXPECT_EQ(glParametro1, p.numero);
}

// The class list drops down and lists the person classes by their description; choosing one
// names the party's label and moves on as a TAB would, to the CPF/CNPJ; Enter there finds the party.
TEST_F(TelasPrevia, HistoricoClasseEscolhidaSegueParaOCpfCnpj)
{
    glParametro1 = 2;
    glParametro2 = 1;
    gsParametro1 = QStringLiteral("O");
    gsParametro3 = QStringLiteral("O");
    frmCoOrc& f = abrir<frmCoOrc>();
    ui::teste::substituirTexto(f.cmbTipo, QStringLiteral("Forn")); // the typed beginning filters the list
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Fornecedor")));
    ui::teste::processarEventos();
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("Fornecedor"));
    ui::teste::substituirTexto(f.cmbTipo, QStringLiteral("Cli"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Cliente")));
    ui::teste::processarEventos();
    EXPECT_EQ(f.cmbTipo->tag(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtCliente);

    ui::teste::digitarTeclado(f.txtCliente, QStringLiteral("11222333000181"));
    ui::teste::teclar(f.txtCliente, Qt::Key_Return);
    EXPECT_EQ(f.cmbCliente->tag(), QString::number(transacoes::teste::kCliente));
    EXPECT_EQ(f.cmbCliente->texto(), QStringLiteral("Cliente de São Paulo"));
}

// The client's address opens closed: F2 from any field or a click on its label opens and
// closes it, the label saying which; the line tabs take the room back while it is closed,
// and what was typed in it stays.
TEST_F(TelasPrevia, EnderecoDoClienteAbreEFechaComF2EPeloRotulo)
{
    frmOrcam& f = abrirPedidoVenda();
    const QString abrirTexto = QStringLiteral("<F2> Abrir Endereço Comercial  <<<");
    const QString fecharTexto = QStringLiteral("<F2> Fechar Endereço Comercial  >>>");
    EXPECT_FALSE(f.txtEndereco->isVisible());
    EXPECT_EQ(f.lblMostrarEndereco->text(), abrirTexto);
    f.moldura()->resize(1300, 720); // room for the whole window, as on a maximised main window
    ui::teste::processarEventos();
    const int alturaFechado = f.tabLinhas->height();

    ui::teste::teclar(f.cmbCliente, Qt::Key_F2);
    ASSERT_TRUE(f.txtEndereco->isVisible());
    EXPECT_TRUE(f.cmbBairro->isVisible());
    EXPECT_EQ(f.lblMostrarEndereco->text(), fecharTexto);
    EXPECT_LT(f.tabLinhas->height(), alturaFechado);
    ui::teste::digitarTeclado(f.txtEndereco, QStringLiteral("Rua Goiânia"));

    ui::teste::teclar(f.txtEndereco, Qt::Key_F2);
    EXPECT_FALSE(f.txtEndereco->isVisible());
    EXPECT_EQ(f.lblMostrarEndereco->text(), abrirTexto);
    EXPECT_EQ(f.tabLinhas->height(), alturaFechado);

    QTest::mouseClick(f.lblMostrarEndereco, Qt::LeftButton);
    ui::teste::processarEventos();
    EXPECT_TRUE(f.txtEndereco->isVisible());
    EXPECT_EQ(f.txtEndereco->text(), QStringLiteral("Rua Goiânia"));
    QTest::mouseClick(f.lblMostrarEndereco, Qt::LeftButton);
    ui::teste::processarEventos();
    EXPECT_FALSE(f.txtEndereco->isVisible());
    EXPECT_EQ(roteiro().pendentes(), 0);
}

// The district beside the client's address has its register button, and the save check
// offers that register (not the party's) when no district was chosen from the list.
TEST_F(TelasPrevia, BairroDoEnderecoTemOProprioBotaoDeCadastro)
{
    ui::registrarJanelaComo<frmbairrTeste>(QStringLiteral("frmbairr"));
    frmOrcam& f = abrirPedidoVenda();
    ui::teste::teclar(f.cmbCliente, Qt::Key_F2);
    ASSERT_TRUE(f.btnBuscarBairro->isVisible());
    clicar(f.btnBuscarBairro);
    ui::Formulario* bairros = ui::formularioPorNome(QStringLiteral("frmbairr"));
    ASSERT_NE(bairros, nullptr);
    EXPECT_TRUE(bairros->isVisible());
    EXPECT_FALSE(bairros->isModal());
    bairros->hide();

    // A beginner who saves with no district chosen is offered the district register.
    giNivelExperiencia = 1;
    preencherCabecalho(f);
    ui::teste::digitarTeclado(f.cmbCliente, QStringLiteral("João da Silva"));
    f.cmbBairro->setEditText(QStringLiteral("Centro de Goiânia")); // typed, not chosen
    roteiro().esperarMensagem(QStringLiteral("O campo \"Bairro\" precisa ser escolhido na lista."));
    roteiro().esperarMensagem(QStringLiteral("Deseja acessar a Tela de Bairro agora?"), ui::Resposta::Sim);
    clicar(f.btnGravar);
    EXPECT_TRUE(bairros->isVisible());
    EXPECT_EQ(ui::formularioPorNome(QStringLiteral("frmcli")), nullptr);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacao"), 0);
    EXPECT_EQ(roteiro().pendentes(), 0);
    ui::removerRegistroJanela(QStringLiteral("frmbairr"));
}

} // namespace
} // namespace pedidos::teste_telas
