// The stock movement windows driven as a user would: an adjustment typed and saved twice, the
// reasons only other screens write, a requisition posted from its lines, reservations released
// from the list, and the transfer of a sale to the branch.
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"
#include "stock/relatorio_requisicao.h"
#include "stock/requisicoes.h"
#include "stock/telas/frmAceRe.h"
#include "stock/telas/frmAcert.h"
#include "stock/telas/frmCoACe.h"
#include "stock/telas/frmMotAc.h"
#include "stock/telas/frmReIte.h"
#include "stock/telas/frmTransf.h"
#include "stock/telas/registro_janelas_estoque.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace estoque::teste_telas {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasEstoque), true);

using ui::teste::clicar;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

constexpr long kParafusoTela = 1;
constexpr long kArruelaTela = 2;
constexpr long kGoianiaTela = -2;

class TelasEstoque : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasEstoque();
        using namespace schema::teste;
        inserirProduto(conexao(), {.id = kParafusoTela,
                                   .descricao = QStringLiteral("Parafuso sextavado"),
                                   .codigo = QStringLiteral("PAR-10"),
                                   .controlarEstoque = 1});
        inserirProduto(conexao(), {.id = kArruelaTela,
                                   .descricao = QStringLiteral("Arruela lisa"),
                                   .codigo = QStringLiteral("ARR-10"),
                                   .controlarEstoque = 1});
        executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES "
                 "(5, 'Inventário de São Paulo', 7)");
    }
    void TearDown() override
    {
        for (const char* nome : {"frmAcert", "frmMotAc", "frmCoACe", "frmAceRe", "frmReIte", "frmTransf"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    static double saldo(long produto) { return gfCalcularEstoqueAtual(produto, false); }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
};

TEST_F(TelasEstoque, AcertoDigitadoEGravadoDuasVezes)
{
    frmAcert& f = abrir<frmAcert>();
    EXPECT_TRUE(f.optProducao->marcado(1));
    EXPECT_FALSE(f.cmbCliente->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.txtDataTransacao->texto(), gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    substituirTexto(f.txtProduto, QStringLiteral("PAR-10"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(f.cmbProduto->tag().toLong(), kParafusoTela);
    substituirTexto(f.txtQuantidade, QStringLiteral("-2,5"));
    // The requisitions' reason belongs to their own screen.
    roteiro().esperarMensagem(
        QStringLiteral("Requisições de Itens deve ser efetuado através da tela \"Requisições de Itens\""));
    ASSERT_TRUE(escolherTexto(f.cmbMotivo, QStringLiteral("Requisições de Itens")));
    EXPECT_EQ(f.cmbMotivo->tag(), QString());
    ASSERT_TRUE(escolherTexto(f.cmbMotivo, QStringLiteral("Inventário de São Paulo")));
    const double antes = saldo(kParafusoTela);
    confirmarGravacao();
    clicar(f.btnGravar);
    const long acerto = ui::tag(f.txtNumero).toLong();
    ASSERT_GT(acerto, 0);
    EXPECT_EQ(f.txtNumero->text(), QString::number(acerto));
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela) - antes, -2.5);
    // Saving again changes the same row.
    substituirTexto(f.txtQuantidade, QStringLiteral("4"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM AcertoEstoque"), 1);
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela) - antes, 4);
    // Loaded again, the product stays as it was saved.
    clicar(f.btnLimpar);
    substituirTexto(f.txtNumero, QString::number(acerto));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.cmbProduto->texto(), QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("4"));
    EXPECT_FALSE(f.cmbProduto->isEnabled());
    EXPECT_FALSE(f.optProducao->opcao(2)->isEnabled());
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    // A number of the other kind does not exist there.
    clicar(f.btnLimpar);
    clicar(f.optProducao->opcao(2));
    substituirTexto(f.txtNumero, QString::number(acerto));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Lançamento/Acerto não existe no Banco de Dados."));
}

TEST_F(TelasEstoque, AcertoDeMesFechadoRecusado)
{
    executar(
        "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-01-01' WHERE UnidadeOperacionalID = 7");
    frmAcert& f = abrir<frmAcert>();
    f.txtDataTransacao->definirTexto(QStringLiteral("15/01/2024"));
    substituirTexto(f.txtProduto, QStringLiteral("PAR-10"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("3"));
    ASSERT_TRUE(escolherTexto(f.cmbMotivo, QStringLiteral("Inventário de São Paulo")));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("O campo \"Data do Acerto\" deve ser maior do que a data do fechamento."));
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM AcertoEstoque"), 0);
    EXPECT_TRUE(ui::tag(f.txtNumero).isEmpty());
    // An adjustment of goods held by others stamped by the closing loads read-only.
    executar("INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, UnidadeOperacionalID, CentroCustoID, "
             "MotivoAcertoID, PessoaID, ProdutoID, Quantidade, DataAcerto, DataFechamento) VALUES "
             "(3, 7, 1, 5, 7, 1, 2, '2024-01-10', '2024-01-01')");
    clicar(f.optProducao->opcao(2));
    substituirTexto(f.txtNumero, QStringLiteral("3"));
    clicar(f.bntRaioNumero);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnNsExterno->isEnabled());
}

TEST_F(TelasEstoque, HistoricoDevolveOAcertoClicado)
{
    // The quantity with every decimal it is written with (five), in Brazilian notation.
    const struct {
        double quantidade;
        const char* mostrada;
    } casos[] = {{1.5, "1,5"}, {1234.56789, "1234,56789"}, {-0.00125, "-0,00125"}, {2500000, "2500000"}};
    for (int i = 0; i < 4; ++i)
        executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, MotivoAcertoID, "
                 "ProdutoID, Quantidade, DataAcerto) VALUES (?, 7, 1, 5, 1, ?, ?)",
                 {8 + i, casos[i].quantidade, gdtDataTrabalho});
    frmCoACe& f = abrir<frmCoACe>();
    ASSERT_EQ(f.grdProduto->linhas(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.grdProduto->textoMatriz(i + 1, 4), QString::fromUtf8(casos[i].mostrada));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 5), QStringLiteral("Inventário de São Paulo"));
    ui::teste::clicarCelula(f.grdProduto, 1, 2);
    clicar(f.btnRequisitar);
    EXPECT_EQ(glParametro1, 8);
    EXPECT_EQ(glParametro2, 0);
}

TEST_F(TelasEstoque, MotivosDoSistemaSoLeitura)
{
    frmMotAc& f = abrir<frmMotAc>();
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Acertos de Estoque Reservado")));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    clicar(f.btnLimpar);
    f.cmbDescricao->setEditText(QStringLiteral(" Inventário de São Paulo "));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    f.cmbDescricao->setEditText(QStringLiteral("Avaria em Goiânia"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM MotivoAcerto WHERE Descricao = 'Avaria em Goiânia'"), 7);
}

TEST_F(TelasEstoque, RequisicaoLancadaPelasLinhas)
{
    schema::teste::inserirPessoa(conexao(), {.id = 200,
                                             .nome = QStringLiteral("João da Conceição"),
                                             .tipoPessoa = 1,
                                             .classes = {3}});
    executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (200, 7, 1)");
    frmReIte& f = abrir<frmReIte>();
    f.txtData->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    f.cmbFuncionario->setEditText(QStringLiteral("João"));
    ASSERT_TRUE(escolherTexto(f.cmbFuncionario, QStringLiteral("João da Conceição")));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long requisicao = ui::tag(f.txtNumero).toLong();
    ASSERT_GT(requisicao, 0);
    EXPECT_EQ(texto("SELECT Observacao FROM Requisicao"), QStringLiteral("."));
    f.SSTab1->setCurrentIndex(1);
    for (const auto& [codigo, quantidade] : {std::pair{"PAR-10", "5"}, std::pair{"ARR-10", "2"}}) {
        substituirTexto(f.txtProduto, QLatin1String(codigo));
        clicar(f.btnRaioProduto);
        substituirTexto(f.txtQuantidade, QLatin1String(quantidade));
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Item?"), ui::Resposta::Sim);
        clicar(f.btnGravarItem);
    }
    ASSERT_EQ(f.grdProduto->linhas(), 3);
    // A line below zero would raise the stock it takes from: refused at its field and where it is written.
    substituirTexto(f.txtProduto, QStringLiteral("PAR-10"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("-5"));
    clicar(f.btnGravarItem);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Quantidade\" não pode ser negativo."));
    estoque::ItemRequisicao negativo{0, kParafusoTela, {}, {}, -5};
    const comum::Resultado recusado = estoque::gravarItem(requisicao, negativo, 1);
    EXPECT_FALSE(recusado.ok);
    EXPECT_EQ(recusado.campo, QStringLiteral("txtQuantidade"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RequisicaoItens WHERE Quantidade < 0"), 0);
    clicar(f.btnLimparItem);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 1), QStringLiteral("ARR-10"));
    EXPECT_EQ(f.grdProduto->textoMatriz(2, 3), QStringLiteral("5,00"));
    const double antes = saldo(kParafusoTela);
    roteiro().esperarMensagem(QStringLiteral("Confirma a atualização do saldo do estoque destes produtos ?"),
                              ui::Resposta::Sim);
    clicar(f.btnAtualizarEstoque);
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela) - antes, -5);
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão deste produtos do saldo do estoque ?"),
                              ui::Resposta::Sim);
    clicar(f.btnExcluirEstoque);
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela), antes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RequisicaoItens"), 2);

    // The printed requisition: its lines by code, the total and the header, whose title keeps
    // its two blanks before "Itens" and "Estoque".
    auto desenho = estoque::criarRptReItens({.numero = requisicao});
    EXPECT_EQ(desenho->secao(QStringLiteral("secCabecalho"))->procurar(QStringLiteral("lblTitulo"))->texto,
              QStringLiteral("Requisição de  Itens de  Estoque: 00001"));
    f.SSTab1->setCurrentIndex(0);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("requisicao.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, arquivo);
    clicar(f.btnImprimir);
    ASSERT_TRUE(QFile::exists(arquivo));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    leitor.waitForFinished(30000);
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Requisição de Itens de Estoque: 00001")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("João da Conceição")));
    EXPECT_LT(texto.indexOf(QStringLiteral("ARR-10")), texto.indexOf(QStringLiteral("PAR-10")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Quantidade Total")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7,00")));
}

TEST_F(TelasEstoque, ReservasSelecionadasLiberadas)
{
    executar("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, CentroCustoID) VALUES (30, 7, 1)");
    executar("INSERT INTO EstoqueReservado (EstoqueReservadoID, PedidoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
             "CentroCustoID) VALUES (1, 30, 1, 3, 7, 1), (2, 30, 2, 4, 7, 1), (3, 30, 1, 9, -2, 1)");
    frmAceRe& f = abrir<frmAceRe>();
    ASSERT_EQ(f.lstTransacao->count(), 2);
    EXPECT_TRUE(f.lstTransacao->item(1)->text().startsWith(QLatin1String("PAR-10        Parafuso sextavado")));
    f.lstTransacao->item(1)->setSelected(true);
    const double antes = saldo(kParafusoTela);
    roteiro().esperarMensagem(QStringLiteral("Confirma o estorno das Reservas selecionadas ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Deseja também acertar o Estoque Físico ?"), ui::Resposta::Sim);
    clicar(f.btnEstornar);
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela) - antes, -3);
    ASSERT_EQ(f.lstTransacao->count(), 1);
    EXPECT_TRUE(f.lstTransacao->item(0)->text().startsWith(QLatin1String("ARR-10")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 2);
}

TEST_F(TelasEstoque, TransferenciaUmaVez)
{
    using namespace schema::teste;
    inserirPessoa(conexao(), {.id = kGoianiaTela,
                              .nome = QStringLiteral("Filial Goiânia"),
                              .unidade = kGoianiaTela,
                              .cpfCnpj = QStringLiteral("11222333000181")});
    inserirPessoa(conexao(), {.id = 300, .nome = QStringLiteral("Antônio Comprador"), .tipoPessoa = 1, .classes = {9}});
    executar("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)");
    executar("INSERT INTO Natureza (NaturezaID, UnidadeOperacionalID, Codigo, Descricao, SensoID, TipoNatureza, "
             "InfluenciaEstoque, PlanoContaID) VALUES (11, 7, '2152', 'Transferência para comercialização', 1, 1, 1, "
             "1)");
    inserirTransacao(conexao(), {.id = 40,
                                 .tipoTransacao = 1,
                                 .situacao = 1,
                                 .senso = 2,
                                 .data = QVariant(QDate(2024, 3, 10)),
                                 .pessoa = qlonglong(kGoianiaTela)});
    executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
             "ProdutoID, Quantidade, ValorUnitario) VALUES (401, 7, 1, 40, 1, 6, 2.5)");
    executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES "
             "(70, 40, '000321', 19, 7)");
    frmTransf::definirPermissaoChamador(1);
    glParametro1 = kGoianiaTela;
    glParametro2 = 40;
    auto& f = ui::formulario<frmTransf>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.panUnidadeDestino->text(), QStringLiteral("11.222.333/0001-81 - FILIAL GOIÂNIA"));
    ASSERT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Antônio Comprador")));
    substituirTexto(f.txtNatureza, QStringLiteral("2152"));
    clicar(f.btnRaioNatureza);
    EXPECT_EQ(f.cmbNatureza->tag().toLong(), 11);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transferência ?"), ui::Resposta::Sim);
    clicar(f.btnGravar);
    const long entrada = numero("SELECT TransacaoID FROM Transacao WHERE UnidadeOperacionalID = -2");
    ASSERT_GT(entrada, 0);
    EXPECT_EQ(f.panTransacao->text(), QString::number(entrada).rightJustified(5, QLatin1Char('0')));
    // The exit is transferred once.
    EXPECT_FALSE(f.btnGravar->isEnabled());
    clicar(f.btnLimpar);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    janela.unidade = kGoianiaTela;
    EXPECT_DOUBLE_EQ(saldo(kParafusoTela), 6);
}

} // namespace
} // namespace estoque::teste_telas
