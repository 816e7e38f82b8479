// The layout windows as a user works them: the invoice layout editor with its kinds, grid and
// panel, the shift, paper and details dialogs it opens, the import, and the sales-order layout
// with its details dialog.
#include "notas_impressas/importacao_layout.h"
#include "notas_impressas/layout_pedido.h"
#include "notas_impressas/telas/frmANF.h"
#include "notas_impressas/telas/frmCNF.h"
#include "notas_impressas/telas/frmCPvda.h"
#include "notas_impressas/telas/frmDNF.h"
#include "notas_impressas/telas/frmPNF.h"
#include "notas_impressas/telas/registro_janelas_layout.h"
#include "notas_impressas/tests/layout_teste.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasLayoutNotas), true);

class TelasLayout : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        notas::teste::gravarLayoutTeste(conexao());
        executar("UPDATE Configuracao SET NotaFiscalUnificada = 0");
        executar("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = 0, Agrupamento = 'S'");
        giTipoEmpresaID = 23;
    }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    // The grid row of a field (column 0), or -1.
    static int linhaDoCampo(ui::Grade* g, long plCampo)
    {
        for (int l = 1; l < g->linhas(); ++l)
            if (g->textoMatriz(l, 0).toLong() == plCampo) return l;
        return -1;
    }
    QString linhaColuna(long plCampo, long plTipo)
    {
        return texto("SELECT Linha || ',' || Coluna || ',' || TamanhoFonte FROM CoordenadaNota WHERE CampoNotaID = ? "
                     "AND TipoNotaID = ? AND UnidadeOperacionalID = 7",
                     {qlonglong(plCampo), qlonglong(plTipo)});
    }
};

TEST_F(TelasLayout, EditorListaOsTiposDaEmpresaEACadaCliqueMostraOCampo)
{
    auto& f = abrir<frmCNF>();
    ASSERT_EQ(f.cmbTipoNF->quantidade(), 2);
    EXPECT_EQ(f.cmbTipoNF->textoItem(0), QStringLiteral("Produtos"));
    EXPECT_EQ(f.cmbTipoNF->textoItem(1), QStringLiteral("Serviços"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(0, 4), QStringLiteral("Linha "));
    EXPECT_EQ(f.grdAcesso->textoMatriz(0, 6), QStringLiteral("Omitir"));
    // In Ordem order; field 74 is omitted.
    ASSERT_EQ(f.grdAcesso->linhas(), 5);
    EXPECT_EQ(f.grdAcesso->textoMatriz(2, 0), QStringLiteral("74"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(2, 1), QStringLiteral("Número da Duplicata"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(2, 6), QStringLiteral("Sim"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(1, 2), QStringLiteral("Sim"));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    clicarCelula(f.grdAcesso, 1, 1);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.chkNegrito->isChecked());
    EXPECT_FALSE(f.chkOmitir->isChecked());
    EXPECT_EQ(f.txtLinha->text(), QStringLiteral("800"));
    EXPECT_EQ(f.txtColuna->text(), QStringLiteral("9000"));

    ASSERT_TRUE(escolherTexto(f.cmbTipoNF, QStringLiteral("Serviços")));
    ASSERT_EQ(f.grdAcesso->linhas(), 2);
    EXPECT_EQ(f.grdAcesso->textoMatriz(1, 0), QStringLiteral("62"));
}

TEST_F(TelasLayout, TamanhoZeroERecusadoEGravacaoLimpaOPainel)
{
    auto& f = abrir<frmCNF>();
    clicarCelula(f.grdAcesso, linhaDoCampo(f.grdAcesso, 20), 1);
    substituirTexto(f.txtTamanho, QStringLiteral("0"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Tamanho da Fonte deve ser maior do que zero."));
    EXPECT_EQ(linhaColuna(20, 1), QStringLiteral("5000,1200,8"));
    substituirTexto(f.txtTamanho, QStringLiteral("9"));
    substituirTexto(f.txtLinha, QStringLiteral("5,5"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(),
              QStringLiteral("O campo \"Coordenada de Linha\" precisa ser um número inteiro."));
    substituirTexto(f.txtLinha, QStringLiteral("-20"));
    f.chkOmitir->setChecked(true);
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(linhaColuna(20, 1), QStringLiteral("-20,1200,9"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(linhaDoCampo(f.grdAcesso, 20), 6), QStringLiteral("Sim"));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.panCampo->text().isEmpty());
    EXPECT_TRUE(f.txtTamanho->text().isEmpty());
}

TEST_F(TelasLayout, TrocarOTipoDepoisDeEscolherOCampoGravaNaLinhaDoTipoEscolhido)
{
    // Field 3 in both kinds: the panel shows the products row, then the user switches the list.
    executar("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, Linha, Coluna, "
             "TamanhoFonte, Negrito, Imprimir, NomeFonte) VALUES (3, 7, 2, 2, 300, 400, 7, 0, 1, 'Times')");
    auto& f = abrir<frmCNF>();
    clicarCelula(f.grdAcesso, linhaDoCampo(f.grdAcesso, 3), 1);
    ASSERT_TRUE(escolherTexto(f.cmbTipoNF, QStringLiteral("Serviços")));
    substituirTexto(f.txtLinha, QStringLiteral("850"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(linhaColuna(3, 1), QStringLiteral("850,9000,10"));
    EXPECT_EQ(linhaColuna(3, 2), QStringLiteral("300,400,7"));
}

TEST_F(TelasLayout, AjusteMoveSoOTipoDoEditorEAGradeMostraAsNovasPosicoes)
{
    auto& f = abrir<frmCNF>();
    glParametro1 = 77;
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& a = static_cast<frmANF&>(d);
            ui::teste::mostrar(&a);
            EXPECT_EQ(a.txtHorizontal->text(), QStringLiteral("0"));
            substituirTexto(a.txtHorizontal, QStringLiteral("100"));
            substituirTexto(a.txtVertical, QStringLiteral("-50"));
            confirmarGravacao();
            clicar(a.btnGravar);
            return 1;
        },
        QStringLiteral("frmANF"));
    clicar(f.btnAjuste);
    EXPECT_EQ(notas::teste::posicoesLayout(conexao(), 7, 1),
              QStringLiteral("3:900,8950 20:5100,1150 57:7100,2950 74:7100,450"));
    EXPECT_EQ(notas::teste::posicoesLayout(conexao(), 7, 2), QStringLiteral("62:5000,600"));
    EXPECT_EQ(notas::teste::posicoesLayout(conexao(), 8, 1), QStringLiteral("3:810,9010"));
    EXPECT_EQ(f.grdAcesso->textoMatriz(linhaDoCampo(f.grdAcesso, 3), 4), QStringLiteral("900"));
}

TEST_F(TelasLayout, PapelEspecificoPedeAlturaELarguraEPadraoGuardaZero)
{
    auto& f = abrir<frmCNF>();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& p = static_cast<frmPNF&>(d);
            ui::teste::mostrar(&p);
            clicar(p.optTipo->opcao(1));
            EXPECT_TRUE(p.txtAltura->isEnabled());
            substituirTexto(p.txtAltura, QStringLiteral("0"));
            substituirTexto(p.txtLargura, QStringLiteral("11906"));
            clicar(p.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Altura deve ser maior do que zero."));
            substituirTexto(p.txtAltura, QStringLiteral("16838"));
            confirmarGravacao();
            clicar(p.btnGravar);
            EXPECT_EQ(texto("SELECT TamanhoPadrao || '/' || AlturaNota || '/' || LarguraNota FROM "
                            "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
                      QStringLiteral("0/16838/11906"));
            clicar(p.optTipo->opcao(0));
            EXPECT_FALSE(p.txtAltura->isEnabled());
            EXPECT_TRUE(p.txtAltura->text().isEmpty());
            confirmarGravacao();
            clicar(p.btnGravar);
            clicar(p.btnSairProduto);
            return 0;
        },
        QStringLiteral("frmPNF"));
    clicar(f.btnPapel);
    EXPECT_EQ(texto("SELECT TamanhoPadrao || '/' || AlturaNota || '/' || LarguraNota FROM "
                    "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              QStringLiteral("1/0/0"));
}

TEST_F(TelasLayout, DetalhesComFonteQueAImpressoraNaoTemNaoGravamOutraFonteNasLinhas)
{
    executar("DELETE FROM ModeloNotaUnidadeOperacional");
    executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, "
             "TipoNotaID, ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) VALUES (1, 7, 1, 1, 30, 0)");
    executar("UPDATE CoordenadaNota SET NomeFonte = 'Fonte Que Não Existe' WHERE UnidadeOperacionalID = 7");
    auto& f = abrir<frmCNF>();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& t = static_cast<frmDNF&>(d);
            ui::teste::mostrar(&t);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Detalhes da Nota Fiscal de Produtos"));
            EXPECT_EQ(t.chkNota->text(), QStringLiteral("Nota Fiscal Eletrônica - NFe"));
            EXPECT_EQ(t.cmbFonte->indice(), -1);
            EXPECT_EQ(t.cmbModeloNF->tag().toLong(), 1);
            EXPECT_EQ(t.txtMaximoItens->text(), QStringLiteral("30"));
            EXPECT_FALSE(t.fraAgrupamento->isEnabled());
            substituirTexto(t.txtFormatacao, QStringLiteral("000001"));
            clicar(t.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(),
                      QStringLiteral("O campo Formatação Numérica deve ser uma sequência de zeros."));
            substituirTexto(t.txtFormatacao, QStringLiteral("000000"));
            clicar(t.chkLadoLado);
            EXPECT_TRUE(t.optCampo->marcado(0));
            EXPECT_FALSE(t.txtEspacamento->isEnabled());
            clicar(t.optCampo->opcao(1));
            substituirTexto(t.txtEspacamento, QStringLiteral("5300"));
            substituirTexto(t.txtlQtdeLinha, QStringLiteral("2"));
            substituirTexto(t.txtTotal, QStringLiteral("6"));
            confirmarGravacao();
            clicar(t.btnGravar);
            clicar(t.btnSairProduto);
            return 0;
        },
        QStringLiteral("frmDNF"));
    clicar(f.btnDetalhe);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 AND "
                     "NomeFonte = 'Fonte Que Não Existe'"),
              5);
    EXPECT_EQ(texto("SELECT FormatacaoNumeroNota || '/' || DuplicataLadoLado || '/' || Agrupamento || '/' || "
                    "MaximoDuplicata FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              QStringLiteral("000000/1/S/6"));
    // Separated installments bring fields 57 and 74 back into the refilled grid.
    EXPECT_NE(linhaDoCampo(f.grdAcesso, 74), -1);
}

TEST_F(TelasLayout, FonteEscolhidaVaiParaTodasAsLinhasDoTipo)
{
    executar("DELETE FROM ModeloNotaUnidadeOperacional");
    auto& t = comum::abrirJanela<frmDNF>({.glParametro1 = 1, .permissaoChamador = 1});
    ui::teste::mostrar(&t);
    ASSERT_GT(t.cmbFonte->quantidade(), 0);
    const QString fonte = t.cmbFonte->textoItem(0);
    ASSERT_TRUE(escolherTexto(t.cmbFonte, fonte));
    // No model for the unit and kind yet: the save waits for one.
    clicar(t.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Modelo/Tipo  NF\" precisa ser escolhido na lista."));
    t.cmbModeloNF->setEditText(QString());
    ui::teste::escolher(t.cmbModeloNF, 0);
    ASSERT_GT(t.cmbModeloNF->tag().toLong(), 0);
    substituirTexto(t.txtFormatacao, QStringLiteral("00000"));
    // An invoice of no items at all is refused before the question.
    substituirTexto(t.txtMaximoItens, QStringLiteral("-20"));
    clicar(t.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Número Máximo de Itens\" não pode ser negativo."));
    substituirTexto(t.txtMaximoItens, QStringLiteral("20"));
    confirmarGravacao();
    clicar(t.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 AND TipoNotaID = ? AND "
                     "NomeFonte = ?",
                     {qlonglong(t.tipoNota()), fonte}),
              numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 AND TipoNotaID = ?",
                     {qlonglong(t.tipoNota())}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = 7"), 1);
}

TEST_F(TelasLayout, ImportacaoPelaTelaTrocaOLayoutERecarregaAGrade)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ModeloTessmar.MDB"));
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo;
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        c->executar(QStringLiteral("CREATE TABLE CoordenadaNota (CampoNotaID LONG, UnidadeOperacionalID LONG, "
                                   "TipoNotaID LONG, Ordem LONG, Linha LONG, Coluna LONG, TamanhoFonte LONG, "
                                   "Negrito YESNO, Imprimir YESNO, NomeFonte TEXT(100))"));
        c->executar(QStringLiteral("INSERT INTO CoordenadaNota VALUES (19, 1, 1, 1, 5000, 300, 8, 0, 1, 'Arial')"));
    }
    auto& f = abrir<frmCNF>();
    // Cancelled, then refused: nothing changes.
    roteiro().esperarArquivoAbrir(QString());
    clicar(f.btnImportar);
    roteiro().esperarArquivoAbrir(arquivo);
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Nao);
    clicar(f.btnImportar);
    EXPECT_EQ(f.grdAcesso->linhas(), 5);
    roteiro().esperarArquivoAbrir(arquivo);
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(notas::kImportacaoFinalizada);
    clicar(f.btnImportar);
    ASSERT_EQ(f.grdAcesso->linhas(), 2);
    EXPECT_EQ(f.grdAcesso->textoMatriz(1, 0), QStringLiteral("19"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 8"), 1);
}

TEST_F(TelasLayout, PedidoRecusaGrupoSemNomeEGravaOGrupoValido)
{
    auto& f = abrir<frmCPvda>();
    ASSERT_GT(f.grdAcesso->linhas(), 1);
    const long id = f.grdAcesso->textoMatriz(1, 0).toLong();
    clicarCelula(f.grdAcesso, 1, 1);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    substituirTexto(f.txtGrupoPedido, QStringLiteral("4"));
    ui::teste::focar(f.txtTamanho);
    EXPECT_TRUE(f.panGrupoPedido->text().isEmpty());
    const QString antes =
        texto("SELECT GrupoPedido || '/' || Linha FROM CoordenadaPedido WHERE CoordenadaPedidoID = ?", {qlonglong(id)});
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), notas::kGrupoPedidoInvalido);
    EXPECT_EQ(texto("SELECT GrupoPedido || '/' || Linha FROM CoordenadaPedido WHERE CoordenadaPedidoID = ?",
                    {qlonglong(id)}),
              antes);
    substituirTexto(f.txtGrupoPedido, QStringLiteral("3"));
    substituirTexto(f.txtTamanho, QStringLiteral("0"));
    substituirTexto(f.txtLinha, QStringLiteral("15000"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT GrupoPedido || '/' || Linha || '/' || TamanhoFonte FROM CoordenadaPedido WHERE "
                    "CoordenadaPedidoID = ?",
                    {qlonglong(id)}),
              QStringLiteral("3/15000/0"));
    EXPECT_FALSE(f.btnGravar->isEnabled());
}

TEST_F(TelasLayout, DetalhesDoPedidoUsamOTipoDaEmpresaEMNaoOQueOutraTelaDeixou)
{
    giTipoEmpresaID = 3;
    executar("DELETE FROM ModeloNotaUnidadeOperacional");
    auto& f = abrir<frmCPvda>();
    glParametro1 = 4711; // a transaction id another screen left there
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& t = static_cast<frmDPed&>(d);
            ui::teste::mostrar(&t);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Detalhes do Pedido de Venda"));
            EXPECT_EQ(t.tipoNota(), 2);
            EXPECT_EQ(t.chkNota->text(), QStringLiteral("Nota Fiscal de Serviço Eletrônica - NFSe"));
            clicar(t.btnSairProduto);
            return 0;
        },
        QStringLiteral("frmDPed"));
    clicar(f.btnDetalhe);
}

} // namespace
