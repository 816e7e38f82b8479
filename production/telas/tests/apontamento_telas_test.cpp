// The appointment sheet driven from the production control as a user would: the cap on the
// quantity made, the save with the consumption it records, a hand correction refused above what the
// entry line holds and then accepted, and a billed appointment that the sheet does not delete.
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "production/apontamentos.h"
#include "production/consumo_materiais.h"
#include "production/controle_producao.h"
#include "production/ordem_producao.h"
#include "production/telas/frmCtrBenefAponta.h"
#include "production/telas/frmCtrBenefCProd.h"
#include "production/telas/registro_janelas_industrializacao.h"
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
#include <QTest>

namespace {

const bool telasDoApontamento = (ui::registrarSomenteTelas(gfRegistrarJanelasIndustrializacao), true);

using namespace industrializacao;
using ui::teste::clicar;
using ui::teste::clicarCelula;

constexpr long kClienteAp = 100, kOperador = 102;

class FichaDeApontamento : public schema::teste::TesteJanela {
protected:
    long ordem = 0, controleId = 0;

    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasIndustrializacao();
        using namespace schema::teste;
        inserirPessoa(conexao(), {.id = kClienteAp,
                                  .nome = QStringLiteral("Metalúrgica Goiânia Ltda"),
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("11222333000181"),
                                  .desabilitado = 0,
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = kOperador,
                                  .nome = QStringLiteral("João Conceição"),
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("52998224725"),
                                  .desabilitado = 0,
                                  .classes = {3}});
        inserirProduto(conexao(), {.id = 1,
                                   .descricao = QStringLiteral("Chapa de aço 2 mm"),
                                   .codigo = QStringLiteral("CH2"),
                                   .exibirSaida = 1});
        inserirProduto(conexao(), {.id = 2,
                                   .descricao = QStringLiteral("Suporte dobrado"),
                                   .codigo = QStringLiteral("SUP"),
                                   .exibirSaida = 1});
        inserirProduto(conexao(), {.id = 3,
                                   .descricao = QStringLiteral("Tinta epóxi"),
                                   .codigo = QStringLiteral("TEP"),
                                   .exibirSaida = 1});
        executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, TipoNatureza, ControleIndTerceiro, "
                 "UnidadeOperacionalID) VALUES (9, 'Remessa para industrialização', 1, 5, 1, 7)");
        inserirTransacao(conexao(), {.id = 20,
                                     .tipoTransacao = 5,
                                     .situacao = 1,
                                     .senso = 1,
                                     .data = gdtDataTrabalho.addDays(-3).toString(Qt::ISODate),
                                     .natureza = 9LL,
                                     .pessoa = qlonglong(kClienteAp)});
        executar("UPDATE Transacao SET NumeroNotaFiscalTerceiro = '4521' WHERE TransacaoID = 20");
        executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
                 "NaturezaID, UnidadeOperacionalID, CentroCustoID) VALUES (20, 20, 1, 100, 8.4, 9, 7, 1)");
        // 3 parts from 60 sheets and 1,5 cans of paint.
        OrdemProducao o{.clienteId = kClienteAp, .emissao = gdtDataTrabalho, .centroCustoId = 1};
        o.inicioPrevisto = gdtDataTrabalho;
        o.terminoPrevisto = gdtDataTrabalho.addDays(7);
        EXPECT_TRUE(gravarOrdem(o, 1).ok);
        ordem = o.id;
        ProdutoProduzir p{.ordemId = o.id, .produtoId = 2, .quantidade = 3, .valorUnitario = 12.5};
        EXPECT_TRUE(gravarProdutoProduzir(p, 1).ok);
        executar("INSERT INTO TerOrdemProdutoTerceiro (TerOrdemProdutoTerceiroID, TerOrdemProdutoProduzirID, "
                 "ProdutoID, TransacaoProdutoID, QuantidadeUtilizar) VALUES (1, ?, 1, 20, 60)",
                 {qlonglong(p.id)});
        executar("INSERT INTO TerOrdemProdutoProprio (TerOrdemProdutoProprioID, TerOrdemProdutoProduzirID, ProdutoID, "
                 "QuantidadePropria) VALUES (1, ?, 3, 1.5)",
                 {qlonglong(p.id)});
        ControleProducao c{.ordemId = o.id, .inicio = gdtDataTrabalho};
        EXPECT_TRUE(gravarControle(c, 1).ok);
        controleId = c.id;
    }
    void TearDown() override
    {
        for (const char* nome : {"frmCtrBenefCProd", "frmCtrBenefAponta"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    frmCtrBenefCProd& controleNaTela()
    {
        comum::definirParametros({.permissaoChamador = 1});
        auto& f = ui::formulario<frmCtrBenefCProd>();
        ui::teste::mostrar(&f);
        f.ativar();
        f.txtNumeroOS->setText(QString::number(ordem));
        clicar(f.bntRaioNumeroOS);
        clicarCelula(f.grdProdutoProduzir, 1, 1);
        return f;
    }
};

TEST_F(FichaDeApontamento, IncluiGravaOConsumoECorrigeUmaLinha)
{
    frmCtrBenefCProd& c = controleNaTela();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmCtrBenefAponta&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Ficha de Apontamento"));
            EXPECT_EQ(f.panProdutoProduzido->text(), QStringLiteral("SUPORTE DOBRADO"));
            EXPECT_EQ(f.panQuantidadeProduzir->text(), QStringLiteral("3,00"));
            EXPECT_TRUE(f.txtHoraInicio->vazia());
            EXPECT_EQ(f.btnGravarTerceiro->toolTip(), QStringLiteral(" Clique aqui para Gravar um Item "));
            f.txtResponsavel->setText(QStringLiteral("52998224725"));
            clicar(f.btnRaioResponsavel);
            EXPECT_EQ(f.cmbResponsavel->texto(), QStringLiteral("João Conceição"));
            f.txtHoraInicio->definirTexto(QStringLiteral("08:15"));
            f.txtHoraTermino->definirTexto(QStringLiteral("10:05"));
            // One unit more than there is to make.
            f.txtQuantidadeProduzir->setText(QStringLiteral("3,01"));
            clicar(f.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(), ksQuantidadeAcimaProduzir);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 0);
            f.txtQuantidadeProduzir->setText(QStringLiteral("3"));
            confirmarGravacao();
            clicar(f.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
            EXPECT_FALSE(f.txtNumero->text().isEmpty());
            EXPECT_EQ(f.panQuantidadeProduzir->text(), QStringLiteral("0,00"));
            EXPECT_EQ(texto("SELECT HoraInicio FROM TerControleProducaoApontamento"), QStringLiteral("0815"));
            EXPECT_EQ(f.grdProdutoProduzido->linhas(), 2);
            EXPECT_EQ(f.grdProdutoProduzido->textoMatriz(1, 2), QStringLiteral("Chapa de aço 2 mm "));
            EXPECT_EQ(f.grdProdutoProduzido->textoMatriz(1, 3), QStringLiteral("4521"));
            EXPECT_EQ(f.grdProdutoProduzido->textoMatriz(1, 4), QStringLiteral("60,00000"));
            EXPECT_EQ(f.grdProdutoProprio->textoMatriz(1, 3), QStringLiteral("1,50000"));

            clicarCelula(f.grdProdutoProduzido, 1, 1, true);
            EXPECT_EQ(f.panProdutoTerceiro->text(), QStringLiteral("CHAPA DE AÇO 2 MM"));
            EXPECT_EQ(f.panEstoqueTerceiro->text(), QStringLiteral("40,00000"));
            EXPECT_TRUE(f.btnGravarTerceiro->isEnabled());
            f.txtQuantidadePropriaUtilizada->setText(QStringLiteral("100,5"));
            roteiro().esperarMensagemContendo(QStringLiteral("Estoque Disponível inferior ao necessário.\r\r"));
            clicar(f.btnGravarTerceiro);
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Erro na gravação do registro."));
            f.txtQuantidadePropriaUtilizada->setText(QStringLiteral("58,5"));
            confirmarGravacao();
            clicar(f.btnGravarTerceiro);
            EXPECT_EQ(f.grdProdutoProduzido->textoMatriz(1, 4), QStringLiteral("58,50000"));
            EXPECT_FALSE(f.btnGravarTerceiro->isEnabled());
            clicar(f.btnSair);
            return 1;
        },
        QStringLiteral("frmCtrBenefAponta"));
    clicar(c.btnIncluirApontamento);
    ASSERT_EQ(c.grdApontamento->linhas(), 2);
    EXPECT_EQ(c.grdApontamento->textoMatriz(1, 2), QStringLiteral("JOÃO CONCEIÇÃO"));
    EXPECT_EQ(c.grdApontamento->textoMatriz(1, 6), QStringLiteral("01:50"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 1);

    // The control's printout of what the sheet wrote: four blocks, no work row left behind.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cpr.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, arquivo);
    clicar(c.btnImprimir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioCtrProducao"), 0);
    EXPECT_TRUE(janela.rodape.trimmed().isEmpty());
    ASSERT_TRUE(QFile::exists(arquivo));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    leitor.waitForFinished(30000);
    const QString folha = QString::fromUtf8(leitor.readAllStandardOutput());
    for (const char* trecho :
         {"Controle de Produção / Serviços", "Cliente / Contratante", "METALÚRGICA GOIÂNIA LTDA",
          "CNPJ/MF: 11.222.333/0001-81", "Produtos Produzidos/a Produzir", "Apontamentos da Produção - Diário",
          "Hr.Inicio", "Horas Total", "01:50", "Produtos Utilizados - Enviados pelo Cliente", "4521",
          "Produtos Utilizados - Próprios / Vendidos", "Tinta epóxi", "Outras Informações", "Página: 1 de 1"}) {
        EXPECT_TRUE(folha.contains(QString::fromUtf8(trecho))) << trecho << "\n" << folha.toStdString();
    }
    EXPECT_LT(folha.indexOf(QStringLiteral("Apontamentos da Produção")), folha.indexOf(QStringLiteral("Tinta epóxi")));
}

// Quantities typed below zero: the sheet refuses each at its field before asking anything, and
// the routines that save them refuse them too, so nothing reads more goods than were sent.
TEST_F(FichaDeApontamento, QuantidadesNegativasRecusadasNaFichaENaGravacao)
{
    frmCtrBenefCProd& c = controleNaTela();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmCtrBenefAponta&>(d);
            ui::teste::mostrar(&f);
            f.txtResponsavel->setText(QStringLiteral("52998224725"));
            clicar(f.btnRaioResponsavel);
            f.txtHoraInicio->definirTexto(QStringLiteral("08:15"));
            f.txtHoraTermino->definirTexto(QStringLiteral("10:05"));
            f.txtQuantidadeProduzir->setText(QStringLiteral("-1"));
            clicar(f.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Produzida\" não pode ser negativo."));
            EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 0);
            f.txtQuantidadeProduzir->setText(QStringLiteral("3"));
            confirmarGravacao();
            clicar(f.btnGravar);
            EXPECT_EQ(numero("SELECT QuantidadeTerceiro FROM TerControleProdutoTerceiro"), 60);

            const struct {
                int aba;
                ui::Grade* grade;
                QLineEdit* quantidade;
                QPushButton* gravar;
                const char* consulta;
                const char* gravada;
            } linhas[] = {{0, f.grdProdutoProduzido, f.txtQuantidadePropriaUtilizada, f.btnGravarTerceiro,
                           "SELECT QuantidadeTerceiro FROM TerControleProdutoTerceiro", "60"},
                          {1, f.grdProdutoProprio, f.txtQuantidadePropria, f.btnGravarProprio,
                           "SELECT QuantidadeProprio FROM TerControleProdutoProprio", "1.5"}};
            for (const auto& l : linhas) {
                f.tabApontamento->definirAbaAtual(l.aba);
                clicarCelula(l.grade, 1, 1, true);
                l.quantidade->setText(QStringLiteral("-5"));
                clicar(l.gravar);
                EXPECT_EQ(janela.rodape.trimmed(),
                          QStringLiteral("O campo \"Quantidade Utilizada\" não pode ser negativo."))
                    << l.consulta;
                EXPECT_EQ(texto(QString::fromLatin1(l.consulta)), QLatin1String(l.gravada));
            }
            // The same refusal where the rows are written, naming the field.
            const long terceiro = long(numero("SELECT TerControleProdutoTerceiroID FROM TerControleProdutoTerceiro"));
            const long proprio = long(numero("SELECT TerControleProdutoProprioID FROM TerControleProdutoProprio"));
            const comum::Resultado rt = corrigirConsumoTerceiro(terceiro, -5, 1);
            EXPECT_FALSE(rt.ok);
            EXPECT_EQ(rt.campo, QStringLiteral("txtQuantidadePropriaUtilizada"));
            const comum::Resultado rp = corrigirConsumoProprio(proprio, -2, 1);
            EXPECT_FALSE(rp.ok);
            EXPECT_EQ(rp.mensagem, QStringLiteral("O campo \"Quantidade Utilizada\" não pode ser negativo."));
            EXPECT_EQ(texto("SELECT QuantidadeTerceiro || '|' || (SELECT QuantidadeProprio FROM "
                            "TerControleProdutoProprio) FROM TerControleProdutoTerceiro"),
                      QStringLiteral("60.0|1.5"));
            // Of the 100 sheets received, 40 are left; never more than came in.
            EXPECT_EQ(numero("SELECT 100 - SUM(QuantidadeTerceiro) FROM TerControleProdutoTerceiro WHERE "
                             "TransacaoProdutoEntradaID = 20"),
                      40);
            clicar(f.btnSair);
            return 1;
        },
        QStringLiteral("frmCtrBenefAponta"));
    clicar(c.btnIncluirApontamento);
}

// A click in the CPF/CNPJ of "Responsável" looks the person up as its button does.
TEST_F(FichaDeApontamento, CliqueNoResponsavelProcuraOCpf)
{
    frmCtrBenefCProd& c = controleNaTela();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmCtrBenefAponta&>(d);
            ui::teste::mostrar(&f);
            f.txtResponsavel->setText(QStringLiteral("52998224725"));
            QTest::mouseClick(f.txtResponsavel, Qt::LeftButton);
            EXPECT_EQ(f.cmbResponsavel->texto(), QStringLiteral("João Conceição"));
            EXPECT_EQ(f.cmbResponsavel->tag(), QString::number(kOperador));
            // One nobody has: the choice emptied, the reason in the status bar.
            f.txtResponsavel->setText(QStringLiteral("11144477735"));
            QTest::mouseClick(f.txtResponsavel, Qt::LeftButton);
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O CPF/CNPJ 11144477735 não existe no Banco de Dados."));
            EXPECT_EQ(f.cmbResponsavel->tag().toLong(), 0);
            clicar(f.btnSair);
            return 0;
        },
        QStringLiteral("frmCtrBenefAponta"));
    clicar(c.btnIncluirApontamento);
}

TEST_F(FichaDeApontamento, FaturadoNaoSeExcluiPelaFicha)
{
    executar("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
             "PessoaResponsavelID, CentroCustoID, ProdutoID, QuantidadeProduzida, DataProducao, HoraInicio, "
             "HoraTermino, TransacaoSaidaS) VALUES (1, ?, 102, 1, 2, 2, '2024-05-14', '0815', '1005', 0)",
             {qlonglong(controleId)});
    frmCtrBenefCProd& c = controleNaTela();
    ASSERT_EQ(c.grdApontamento->linhas(), 2);
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmCtrBenefAponta&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
            EXPECT_EQ(f.txtQuantidadeProduzir->text(), QStringLiteral("2,00"));
            EXPECT_EQ(f.panQuantidadeProduzir->text(), QStringLiteral("1,00"));
            EXPECT_EQ(f.txtHoraTermino->texto(), QStringLiteral("10:05"));
            EXPECT_EQ(f.cmbResponsavel->texto(), QStringLiteral("João Conceição"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão deste apontamento ?"), ui::Resposta::Sim);
            roteiro().esperarMensagem(ksApontamentoFaturado);
            clicar(f.btnExcluir);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 1);
            // Its quantity stays as billed.
            f.txtQuantidadeProduzir->setText(QStringLiteral("3"));
            confirmarGravacao();
            roteiro().esperarMensagem(QStringLiteral("Este apontamento já foi faturado: a quantidade produzida não "
                                                     "pode mais ser alterada."));
            clicar(f.btnGravar);
            EXPECT_EQ(numero("SELECT QuantidadeProduzida FROM TerControleProducaoApontamento"), 2);
            clicar(f.btnSair);
            return 1;
        },
        QStringLiteral("frmCtrBenefAponta"));
    clicarCelula(c.grdApontamento, 1, 1, true);
}

} // namespace
