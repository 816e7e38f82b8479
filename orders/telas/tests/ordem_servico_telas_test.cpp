// A service order through its windows: the save check refusing field by field in its order,
// the call stamped, an equipment line with the client's serial from the picker, a service on it
// in the technical analysis and the draft's totals on return, the administrator's release of
// the approved order; and the maintenance history checking its own screen.
#include "common/consultas.h"
#include "common/globais.h"
#include "orders/analise_tecnica.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcamOS.h"
#include "orders/telas/frmOrcamServExec.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "schema/fixture/janela_teste.h"
#include "stock/telas/frmPSerieOS.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "transactions/tests/venda_teste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace pedidos::teste_os {
namespace {

const bool telasDaOrdemServico = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

class TelasOrdemServico : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        gfRegistrarJanelasEstoque();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        dados->pessoa(300, 1, "Técnico João de Goiânia", "39053344705", "", {3}, 0);
        executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (300, 7, 1)");
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(901, 'Hora', 'hr', 7), (903, 'Quilômetro', 'KM', 7)");
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, UnidadeMedidaID, UnidadeOperacionalID) VALUES "
                 "(1, 'Veículo', 903, 7)");
        executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Tramontina', 7)");
        executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, PercentualISS, "
                 "PercentualPIS, PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, "
                 "RetencaoINSS, RetencaoPIS, RetencaoIRRF, UnidadeOperacionalID, CentroCustoID) VALUES (1, 'S1', "
                 "'Mão de obra técnica', 901, 60, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1)");
        dados->produto(3, "P3", "Furadeira de impacto", 250, 0, "000");
        executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, PessoaID, DataVenda, "
                 "UnidadeOperacionalID) VALUES (15, 3, 101, 100, '2023-11-20', 7), (16, 3, 102, 100, "
                 "'2023-11-20', 7), (17, 3, 103, 101, '2023-11-20', 7)");
    }
    void TearDown() override
    {
        gfDefinirLiberacaoAdministrador({});
        for (const char* nome : {"frmOrcam", "frmAPed", "frmCoOrc", "frmOrcamOS", "frmOrcamServExec", "frmPSerieOS"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    frmOrcam& abrirOrdemServico()
    {
        glParametro1 = 2;
        gsParametro1 = QStringLiteral("S");
        gsParametro2 = QStringLiteral("OS");
        glTelaID = 147;
        auto& f = ui::formulario<frmOrcam>();
        ui::teste::mostrar(&f);
        return f;
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(TelasOrdemServico, DoChamadoAAnaliseEALiberacaoDoAdministrador)
{
    frmOrcam& f = abrirOrdemServico();
    EXPECT_TRUE(f.fraOS->isVisible());
    EXPECT_TRUE(f.tabLinhas->abaVisivel(0));
    EXPECT_FALSE(f.btnAnalisar->isEnabled());
    EXPECT_FALSE(f.fraEquipamento->isEnabled());
    EXPECT_FALSE(f.txtMarcadorAtual->isEnabled());
    f.cmbCliente->setEditText(QStringLiteral("Cliente de S"));
    ASSERT_TRUE(escolherTexto(f.cmbCliente, QStringLiteral("Cliente de São Paulo")));

    // Each refusal names the next field in the check's order; nothing is written meanwhile.
    const std::pair<const char*, std::function<void()>> passos[] = {
        {"Técnico",
         [&] {
             f.cmbTecnico->setEditText(QStringLiteral("Téc"));
             EXPECT_TRUE(escolherTexto(f.cmbTecnico, QStringLiteral("Técnico João de Goiânia")));
         }},
        {"Objeto",
         [&] {
             EXPECT_TRUE(escolherTexto(f.cmbObjeto, QStringLiteral("Veículo")));
             EXPECT_EQ(f.lblMarcadorAtual->text(), QStringLiteral("KM Atual"));
         }},
        {"Marca", [&] { EXPECT_TRUE(escolherTexto(f.cmbMarca, QStringLiteral("Tramontina"))); }},
        {"KM Atual", [&] { substituirTexto(f.txtMarcadorAtual, QStringLiteral("45 mil")); }},
        {"KM Atual", [&] { substituirTexto(f.txtMarcadorAtual, QStringLiteral("45200")); }},
        {"Identificação", [&] { f.txtIdentificacao->setText(QStringLiteral("Caminhão da obra em Goiânia")); }},
        {"Motivo do Serviço", [&] { f.txtMotivo->setPlainText(QStringLiteral("Freio dianteiro com ruído")); }},
        {"Vendedor",
         [&] {
             f.cmbVendedor->setEditText(QStringLiteral("Vend"));
             EXPECT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
         }},
        {"Tipo Pgto", [&] { EXPECT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata"))); }},
        {"Condição Pgto", [&] { EXPECT_TRUE(escolherTexto(f.cmbCondicao, QStringLiteral("- Diversos"))); }},
        {"Plano de Conta",
         [&] {
             f.cmbPlanoConta->setEditText(QStringLiteral("V"));
             EXPECT_TRUE(escolherTexto(f.cmbPlanoConta, QStringLiteral("Vendas de Mercadorias/Produtos")));
         }},
    };
    for (const auto& [rotulo, corrigir] : passos) {
        SCOPED_TRACE(rotulo);
        clicar(f.btnGravar);
        EXPECT_TRUE(janela.rodape.contains(QString::fromUtf8(rotulo))) << janela.rodape.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM OrdemServico"), 0);
        corrigir();
    }
    // The call typed is replaced by the working date and the clock's time.
    f.txtDataChamado->definirTexto(QStringLiteral("01/01/2020"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long os = f.txtNumero->text().toLong();
    ASSERT_GT(os, 0);
    EXPECT_EQ(celula("SELECT DataChamado FROM OrdemServico WHERE OrdemServicoID = ?", {qlonglong(os)}).toDate(),
              QDate(2024, 3, 1));
    EXPECT_EQ(texto("SELECT MarcadorAtual FROM OrdemServico WHERE OrdemServicoID = ?", {qlonglong(os)}),
              QStringLiteral("45200"));
    EXPECT_EQ(f.txtDataChamado->texto(), QStringLiteral("01/03/2024"));
    EXPECT_TRUE(f.btnAnalisar->isEnabled());
    EXPECT_TRUE(f.fraEquipamento->isEnabled());

    // The equipment: the client's own serial from the picker, required before the save.
    f.tabLinhas->definirAbaAtual(0);
    substituirTexto(f.txtEquipamentoReferencia, QStringLiteral("P3"));
    clicar(f.btnRaioEquipamento);
    EXPECT_EQ(f.panValorOriginalEquipamento->text(), QStringLiteral("250,00"));
    EXPECT_TRUE(f.txtNumeroSerieEquipamento->isHidden());
    substituirTexto(f.txtQuantidadeEquipamento, QStringLiteral("1"));
    clicar(f.btnGravarEquipamento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Número de Série deve ser selecionado."));
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = dynamic_cast<frmPSerieOS&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.panProduto->text(), QStringLiteral("Furadeira de impacto"));
            EXPECT_EQ(p.grdProduto->linhas(), 3); // 101 and 102; 103 is another client's
            clicarCelula(p.grdProduto, 2, 5, true);
            return 0;
        },
        QStringLiteral("frmPSerieOS"));
    clicar(f.btnBinoculoSerie);
    EXPECT_EQ(f.panNumeroSerieEquipamento->text(), QStringLiteral("102"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Equipamento?"), ui::Resposta::Sim);
    clicar(f.btnGravarEquipamento);
    ASSERT_EQ(f.grdEquipamento->linhas(), 2);
    EXPECT_EQ(f.grdEquipamento->textoMatriz(1, 2), QStringLiteral("P3"));
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM PreviaTransacaoEquipamento"), 16);
    EXPECT_EQ(f.panTotalPrevia->text(), QStringLiteral("0,00"));

    // The analysis: an hour and a half of labour on the equipment; the totals on return.
    roteiro().esperarModal(
        [this, os](QDialog& d) {
            auto& a = dynamic_cast<frmOrcamOS&>(d);
            ui::teste::mostrar(&a);
            EXPECT_EQ(a.panOS->text(), numeroOSTexto(os));
            EXPECT_EQ(a.panCliente->text(), QStringLiteral("100"));
            EXPECT_FALSE(a.fraServico->isEnabled());
            clicarCelula(a.grdEquipamento, 1, 1);
            EXPECT_TRUE(a.fraServico->isEnabled());
            a.tabProdutosServicos->definirAbaAtual(1);
            substituirTexto(a.txtServico, QStringLiteral("S1"));
            clicar(a.btnRaioServico);
            EXPECT_EQ(a.txtDataServico->texto(), QStringLiteral("01/03/2024"));
            EXPECT_EQ(a.txtDataGarantia->texto(), QStringLiteral("30/05/2024"));
            substituirTexto(a.txtQuantidadeServico, QStringLiteral("1,30"));
            const QString pergunta = QStringLiteral("Confirma a gravação do Servico/Mão de Obras?");
            roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
            clicar(a.btnServicoGravar);
            EXPECT_EQ(a.grdServico->linhas(), 2);
            EXPECT_EQ(a.grdServico->textoMatriz(1, 5), QStringLiteral("30/05/2024"));
            // A conclusion asks for the solution before the analysis is saved.
            a.txtDataConclusao->definirTexto(QStringLiteral("08/03/2024"));
            clicar(a.btnGravar);
            EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Solução Adotada")));
            a.txtSolucao->setPlainText(QStringLiteral("Troca das pastilhas"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            clicar(a.btnGravar);
            EXPECT_EQ(a.grdEquipamento->textoMatriz(1, 7), QStringLiteral("08/03/2024"));
            clicar(a.btnSair);
            return 0;
        },
        QStringLiteral("frmOrcamOS"));
    clicar(f.btnAnalisar);
    EXPECT_EQ(f.panTotalServicos->text(), QStringLiteral("90,00"));
    EXPECT_EQ(f.txtSolucao->toPlainText(), QStringLiteral("Troca das pastilhas"));

    // Approved; then a user outside the administrators' group saves it only with the release.
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    confirmarGravacao();
    clicar(f.btnGravar);
    glGrupoUsuarioID = 5;
    gfDefinirLiberacaoAdministrador([] { gbRetorno = false; });
    clicar(f.btnGravar); // refused without a question
    gfDefinirLiberacaoAdministrador([] {
        gbRetorno = true;
        glParametro1 = 1;
    });
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT UsuarioAdmPermissao FROM PreviaTransacao"), 1);
}

// F5, F6 and F7 bring the equipment, product and service tabs forward from any field.
TEST_F(TelasOrdemServico, TeclasDeFuncaoTrazemAsAbas)
{
    frmOrcam& f = abrirOrdemServico();
    const std::pair<Qt::Key, int> casos[] = {{Qt::Key_F7, 2}, {Qt::Key_F6, 1}, {Qt::Key_F5, 0}};
    for (const auto& [tecla, aba] : casos) {
        ASSERT_TRUE(f.tabLinhas->abaVisivel(aba));
        ui::teste::teclar(f.cmbCliente, tecla);
        EXPECT_EQ(f.tabLinhas->currentIndex(), aba) << tecla;
    }
}

TEST_F(TelasOrdemServico, ControleDeManutencoesVerificaSuaPropriaTela)
{
    const long tela = numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmOrcamServExec'");
    ASSERT_GT(tela, 0);
    executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Oficina')");
    glGrupoUsuarioID = 5;
    auto abrirControle = [this] {
        auto& c = ui::formulario<frmOrcamServExec>();
        ui::definirTag(c.fraControle, QStringLiteral("16"));
        return &c;
    };
    // No right on the screen: the window says so and closes.
    roteiro().esperarMensagem(QStringLiteral("Acesso não permitido à tela Controlar."), ui::Resposta::Ok);
    QPointer<frmOrcamServExec> negado = abrirControle();
    ui::teste::mostrar(negado);
    EXPECT_TRUE(!negado || !negado->carregado());

    // Reading only: the item and its history show, a save is refused and writes nothing.
    executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) VALUES (?, 5, "
             "0, 1)",
             {qlonglong(tela)});
    frmOrcamServExec* c = abrirControle();
    ui::teste::mostrar(c);
    EXPECT_EQ(c->panCliente->text(), QStringLiteral("CLIENTE DE SÃO PAULO"));
    EXPECT_EQ(c->panNumeroSerie->text(), QStringLiteral("102"));
    substituirTexto(c->txtServico, QStringLiteral("S1"));
    clicar(c->btnRaioServico);
    c->txtDataServico->definirTexto(QStringLiteral("02/04/2024"));
    c->txtDataGarantia->definirTexto(QStringLiteral("02/07/2024"));
    c->txtOrdemServico->setText(QStringLiteral("Balcão 77"));
    confirmarGravacao();
    roteiro().esperarMensagemContendo(QStringLiteral("Gravação de Registros não permitida"));
    clicar(c->btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), 0);

    // With the write right the row is kept as the item's own ("M").
    executar("UPDATE Tela_GrupoUsuario SET GravacaoExclusao = 1 WHERE GrupoUsuarioID = 5");
    c->descarregar();
    c = abrirControle();
    ui::teste::mostrar(c);
    substituirTexto(c->txtServico, QStringLiteral("S1"));
    clicar(c->btnRaioServico);
    c->txtDataServico->definirTexto(QStringLiteral("02/04/2024"));
    c->txtDataGarantia->definirTexto(QStringLiteral("02/07/2024"));
    c->txtOrdemServico->setText(QStringLiteral("Balcão 77"));
    confirmarGravacao();
    clicar(c->btnGravar);
    ASSERT_EQ(c->grdLista->linhas(), 2);
    EXPECT_EQ(c->grdLista->textoMatriz(1, 3), QStringLiteral("Balcão 77"));
    EXPECT_EQ(c->grdLista->textoMatriz(1, 5), QStringLiteral("M"));
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM PreviaControleServico"), 16);
    clicarCelula(c->grdLista, 1, 1);
    EXPECT_TRUE(c->btnExcluir->isEnabled());
}

} // namespace
} // namespace pedidos::teste_os
