// The product register as a user drives it.
#include "products/telas/frmprod.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "parties/telas/cadastros_diversos.h"
#include "platform/ui/janelas.h"
#include "products/moedas_produto.h"
#include "products/telas/cadastros_produto.h"
#include "products/telas/registro_janelas_produtos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace produtos::teste;

namespace {

class CadastroProdutos : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        configurar("OptanteSimplesFederal", 3);
    }
    frmprod& abrir()
    {
        auto& f = ui::formulario<frmprod>();
        ui::teste::mostrar(&f);
        return f;
    }
    void preencher(frmprod& f, const QString& descricao, const QString& codigo)
    {
        f.cmbDescricao->setEditText(descricao);
        f.txtCodigo->setText(codigo);
        f.txtBarra->setText(QStringLiteral("7891234567895"));
        ui::teste::clicar(f.chkNacional);
        ui::teste::clicar(f.chkProdutoTerceiro);
        f.txtValorReal->definirTexto(QStringLiteral("12,5"));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbUnidade, QStringLiteral("Peça")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbGrupo, QStringLiteral("Ferramentas")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbMarca, QStringLiteral("Tramontina")));
        ui::teste::escolher(f.cmbGrupoEstoque, 0);
        f.txtAliquotaIPI->setText(QStringLiteral("5"));
        f.txtPercentualComissao->setText(QStringLiteral("2"));
        f.txtMinimo->setText(QStringLiteral("1"));
        f.txtMaximo->setText(QStringLiteral("10"));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbEspecie, QStringLiteral("Caixa")));
        f.txtPesoBruto->setText(QStringLiteral("1,2"));
        f.txtPesoLiquido->setText(QStringLiteral("1"));
        f.txtQuantidadeEmbalagem->setText(QStringLiteral("6"));
        ui::teste::escolher(f.cboOrigem, 0);
        ui::teste::escolher(f.cboSituacao, 0);
        ui::teste::escolher(f.cmbClassificacao, 0);
    }
    bool abasHabilitadas(const frmprod& f)
    {
        bool todas = true;
        for (int aba = 1; aba <= 6; ++aba) todas = todas && f.SSTab1->abaHabilitada(aba);
        return todas;
    }
};

TEST_F(CadastroProdutos, CriadoEncontradoPorCodigoBarraEDescricaoAlteradoEExcluido)
{
    frmprod& f = abrir();
    EXPECT_FALSE(abasHabilitadas(f));
    EXPECT_EQ(f.cmbCusto->indice(), 0); // the first cost centre
    preencher(f, QStringLiteral("Chave de fenda Goiânia"), QStringLiteral("CF-10"));
    EXPECT_EQ(f.txtSituacaoTributaria->text(), QStringLiteral("000"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(f.produtoCarregado(), 1);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    EXPECT_TRUE(abasHabilitadas(f));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnNsExterno->isEnabled()); // only a load enables it
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE Descricao = 'Chave de fenda Goiânia' AND ValorReais = 12.5 "
                     "AND SituacaoTributaria = '000' AND EmpacotamentoMinimo = 1 AND ClassificacaoFiscalID = 1"),
              1);

    ui::teste::clicar(f.btnLimpar);
    EXPECT_FALSE(abasHabilitadas(f));
    f.txtCodigo->setText(QStringLiteral("  CF-10 "));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("Chave de fenda Goiânia"));
    EXPECT_EQ(f.cmbMarca->texto(), QStringLiteral("Tramontina"));
    EXPECT_EQ(f.txtValorReal->texto(), QStringLiteral("12,50"));
    EXPECT_TRUE(f.btnNsExterno->isEnabled());

    ui::teste::clicar(f.btnLimpar);
    f.txtBarra->setText(QStringLiteral("7891234567895"));
    ui::teste::teclar(f.txtBarra, Qt::Key_F5);
    EXPECT_EQ(f.produtoCarregado(), 1);

    ui::teste::clicar(f.btnLimpar);
    f.cmbDescricao->setEditText(QStringLiteral("chave de"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Chave de fenda Goiânia")));
    EXPECT_EQ(f.produtoCarregado(), 1);
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("CF-10"));

    f.cmbDescricao->setEditText(QStringLiteral("Chave de fenda São Paulo"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE ProdutoID = 1"), QStringLiteral("Chave de fenda São Paulo"));

    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 0);
    EXPECT_EQ(f.produtoCarregado(), 0);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

// The description typed on the keyboard (its field hooks F5) is saved as typed.
TEST_F(CadastroProdutos, DescricaoDigitadaNoTecladoGravadaComoDigitada)
{
    const QString descricao = QStringLiteral("Pão de Açúcar (São José); 500 g * 2 & Cia");
    frmprod& f = abrir();
    preencher(f, QString(), QStringLiteral("PA-1"));
    ui::teste::digitarTeclado(f.cmbDescricao, descricao);
    EXPECT_EQ(f.cmbDescricao->texto(), descricao);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(f.produtoCarregado(), 1);
    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE ProdutoID = 1"), descricao);
}

TEST_F(CadastroProdutos, ChecagemEDuplicidadeMarcamOCampo)
{
    janela.unidade = -2;
    criarProduto(QStringLiteral("Serrote"), QStringLiteral("SR"));
    janela.unidade = 7;
    frmprod& f = abrir();
    preencher(f, QStringLiteral("Serrote"), QStringLiteral("SR-2"));
    ui::teste::clicar(f.chkNacional); // unticked again
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Origem do item deve ser selecionado."));
    EXPECT_EQ(ui::corTexto(f.chkImportado), kCorFalhaCampo);
    ui::teste::clicar(f.chkNacional);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    EXPECT_EQ(ui::corTexto(f.lblDescricao), kCorFalhaCampo);
    EXPECT_EQ(ui::corTexto(f.chkImportado), QColor(Qt::black));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 1);

    // Not found.
    f.txtCodigo->setText(QStringLiteral("NADA"));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Produto não encontrado na base de dados"));
    EXPECT_EQ(ui::corTexto(f.lblCodigo), kCorFalhaCampo);
}

// A refused insert opens no tab: nothing can be written for a product that does not exist.
TEST_F(CadastroProdutos, InsercaoRecusadaNaoAbreAsAbas)
{
    frmprod& f = abrir();
    preencher(f, QStringLiteral("Martelo"), QStringLiteral("MT"));
    f.definirTag(QStringLiteral("0"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.produtoCarregado(), 0);
    EXPECT_FALSE(abasHabilitadas(f));
    EXPECT_FALSE(f.btnGravarMoeda->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 0);
}

TEST_F(CadastroProdutos, AbasDeOpcoesEMoedas)
{
    sql("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Euro', 7)");
    const long id = criarProduto(QStringLiteral("Compressor"), QStringLiteral("CO"));
    frmprod& f = abrir();
    f.txtCodigo->setText(QStringLiteral("CO"));
    ui::teste::clicar(f.btnBuscarCodigo);
    ASSERT_EQ(f.produtoCarregado(), id);
    EXPECT_TRUE(f.txtDescricaoLonga->toPlainText().isEmpty()); // the stored "."

    f.SSTab1->definirAbaAtual(4);
    f.txtAbreviacao->setText(QStringLiteral("COMPR"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarOpcoes);
    EXPECT_EQ(texto("SELECT Abreviacao FROM Produto"), QStringLiteral("COMPR"));

    f.SSTab1->definirAbaAtual(1);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbMoeda, QStringLiteral("Euro")));
    f.txtQuantidadeMoeda->setText(QStringLiteral("10"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarMoeda);
    ASSERT_EQ(f.grdMoeda->linhas(), 2);
    EXPECT_EQ(f.grdMoeda->textoMatriz(1, 6), QStringLiteral("Sim")); // the first is the default
    EXPECT_EQ(f.grdMoeda->textoMatriz(1, 3), QStringLiteral("************"));
    EXPECT_EQ(f.grdMoeda->textoMatriz(1, 5), QStringLiteral("0,00"));

    ui::teste::clicarCelula(f.grdMoeda, 1, 1);
    EXPECT_TRUE(f.chkMoedaPadrao->isChecked());
    ui::teste::clicar(f.chkMoedaPadrao);
    confirmarGravacao();
    roteiro().esperarMensagem(produtos::kMoedaPadraoDesmarcada);
    ui::teste::clicar(f.btnGravarMoeda);
    EXPECT_EQ(numero("SELECT Padrao FROM ProdutoMoeda"), 1);
}

TEST_F(CadastroProdutos, AbaDeAliquotasGeraOsVinteESeteEstados)
{
    configurar("AliquotaICMSProduto", 1);
    enderecoDaMatriz(1);
    criarProduto(QStringLiteral("Furadeira"), QStringLiteral("FU"));
    frmprod& f = abrir();
    EXPECT_TRUE(f.SSTab1->abaVisivel(2));
    f.txtCodigo->setText(QStringLiteral("FU"));
    ui::teste::clicar(f.btnBuscarCodigo);
    f.SSTab1->definirAbaAtual(2);
    roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente refazer todos os lançamentos ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnMontarTabelaICMS);
    ASSERT_EQ(f.grdICMS->linhas(), 28);
    EXPECT_EQ(f.grdICMS->textoMatriz(1, 1), QStringLiteral("Acre"));
    EXPECT_EQ(f.grdICMS->textoMatriz(1, 2), QStringLiteral("7,00"));
    EXPECT_EQ(f.grdICMS->textoMatriz(1, 7), QStringLiteral("000 "));

    // A second row for a state is refused.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbEstado, QStringLiteral("Acre")));
    f.txtICMS[0]->setText(QStringLiteral("12"));
    f.txtICMS[1]->setText(QStringLiteral("0"));
    f.txtICMS[5]->setText(QStringLiteral("60"));
    ui::teste::clicar(f.btnGravarICMS);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));

    ui::teste::clicarCelula(f.grdICMS, 1, 1);
    EXPECT_EQ(f.cmbEstado->texto(), QStringLiteral("Acre"));
    EXPECT_TRUE(f.btnExcluirICMS->isEnabled());
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluirICMS);
    EXPECT_EQ(f.grdICMS->linhas(), 27);
}

// The database keeps a product that a transaction line uses; the user is told.
TEST_F(CadastroProdutos, UsadoPorLinhaDeTransacaoNaoEhExcluido)
{
    const long id = criarProduto(QStringLiteral("Lixadeira Ibiúna"), QStringLiteral("LX"));
    sql("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, 1, ?, 3, 7, 1)",
        {qlonglong(id)});
    frmprod& f = abrir();
    f.txtCodigo->setText(QStringLiteral("LX"));
    ui::teste::clicar(f.btnBuscarCodigo);
    ASSERT_EQ(f.produtoCarregado(), id);
    confirmarExclusao();
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: ")).comIcone(ui::Icone::Critico);
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE ProdutoID = ?", {qlonglong(id)}), QStringLiteral("Lixadeira Ibiúna"));
    EXPECT_EQ(valor("SELECT Quantidade FROM TransacaoProduto WHERE ProdutoID = ?", {qlonglong(id)}), 3);
    EXPECT_EQ(f.produtoCarregado(), 0);
}

TEST_F(CadastroProdutos, CodigoAutomaticoNoTituloACadaAtivacao)
{
    configurar("GerarCodigoProduto", 1);
    frmprod& f = abrir();
    const QString titulo = QStringLiteral("Itens de Estoque [Gera Referência Automoatico]");
    EXPECT_EQ(f.windowTitle(), titulo);
    f.setWindowTitle(QStringLiteral("Itens de Estoque"));
    ui::formulario<frmmarca>().ativar();
    f.ativar();
    EXPECT_EQ(f.windowTitle(), titulo);
}

// The registers behind the buttons: the brands non-modal, the packaging kinds modal
// with this window's write permission.
TEST_F(CadastroProdutos, BotoesAbremOsCadastros)
{
    gfRegistrarJanelasProdutos();
    ui::registrarJanela<frmEspecie>();
    frmprod& f = abrir();
    ui::teste::clicar(f.btnBuscarMarca);
    EXPECT_TRUE(ui::formulario<frmmarca>().isVisible());
    f.definirTag(QStringLiteral("0"));
    qint16 permissao = -1;
    roteiro().esperarModal(
        [&](QDialog& d) {
            permissao = static_cast<frmEspecie&>(d).permissao();
            return 0;
        },
        QStringLiteral("frmEspecie"));
    ui::teste::clicar(f.btnBuscarEspecie);
    EXPECT_EQ(permissao, 0);
    for (const QString& nome : ui::janelasRegistradas())
        ui::removerRegistroJanela(nome);
}

TEST_F(CadastroProdutos, SemAliquotaPorProdutoNemIndustria)
{
    giTipoEmpresaID = 23;
    frmprod& f = abrir();
    EXPECT_FALSE(f.SSTab1->abaVisivel(2)); // rates come from the state
    EXPECT_FALSE(f.SSTab1->abaVisivel(3));
    EXPECT_FALSE(f.txtEmpacotamento->isEnabled());
    EXPECT_TRUE(f.txtEmpacotamento->text().isEmpty());
}

} // namespace
