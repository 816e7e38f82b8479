// The pricing windows as a user drives them: the worksheet tab, the batch price change,
// the price list and its printout, the stock list, batch deletion and the label program.
#include "products/telas/frmAlteracaoLote.h"
#include "products/telas/frmConCB.h"
#include "products/telas/frmLisEs.h"
#include "products/telas/frmLisPre.h"
#include "products/telas/frmProEx.h"
#include "products/telas/frmprod.h"
#include "products/telas/painel_formacao_preco.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/globais.h"
#include "platform/ui/abas.h"
#include "platform/ui/grade.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"
#include "products/listas_produto.h"
#include "products/programa_etiqueta.h"
#include "schema/fixture/relatorio_teste.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace produtos::teste;

namespace {

class TelasPrecos : public ComProdutos<relatorios::teste::TesteRelatorio> {
protected:
    double preco(long id) { return valor("SELECT ValorReais FROM Produto WHERE ProdutoID = ?", {qlonglong(id)}); }
    void sim(const char* pergunta) { roteiro().esperarMensagem(QString::fromUtf8(pergunta), ui::Resposta::Sim); }
};

TEST_F(TelasPrecos, PlanilhaDoExemploGravaEAtualizaOPrecoDeVenda)
{
    const long id = criarProduto(QStringLiteral("Parafusadeira Goiânia"), QStringLiteral("PA-01"));
    auto& f = ui::formulario<frmprod>();
    ui::teste::mostrar(&f);
    f.txtCodigo->setText(QStringLiteral("PA-01"));
    ui::teste::clicar(f.btnBuscarCodigo);
    f.SSTab1->setCurrentIndex(6);
    produtos::telas::PainelFormacaoPreco* p = f.painelMarkup;
    EXPECT_EQ(p->txtFPrecoPraticado->text(), QStringLiteral("1.234,57"));
    const std::pair<QLineEdit*, const char*> entradas[] = {{p->txtAValorCompra, "100,00"},
                                                           {p->txtAIPI, "10"},
                                                           {p->txtAICMS, "18"},
                                                           {p->txtAFrete, "5,00"},
                                                           {p->txtAICMSFrete, "12"},
                                                           {p->txtAOutrosCustos, "3,60"},
                                                           {p->txtBCustoFixo, "10.000,00"},
                                                           {p->txCCustoFixo, "100.000,00"},
                                                           {p->txtDIPI, "0"},
                                                           {p->txtDICMS, "18"},
                                                           {p->txtDSimples, "0"},
                                                           {p->txtDComissao, "5"},
                                                           {p->txtDFrete, "2"},
                                                           {p->txtDEncargos, "3"},
                                                           {p->txtDLucro, "12"}};
    for (const auto& [campo, texto] : entradas) {
        campo->setText(QString::fromUtf8(texto));
        emit campo->editingFinished();
    }
    // Leaving the rates derived their values.
    EXPECT_EQ(p->txtAValorIPI->text(), QStringLiteral("10,00"));
    EXPECT_EQ(p->txtAValorICMSFrete->text(), QStringLiteral("0,60"));
    sim("Confirma a gravação dos dados ?");
    sim("Deseja atualizar o valor unitário de venda ?");
    ui::teste::clicar(p->btnGravarFormacaoPreco);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(p->lblFPrecoVenda->text(), QStringLiteral("200,00"));
    EXPECT_EQ(p->txtFPrecoPraticado->text(), QStringLiteral("200,00"));
    EXPECT_EQ(preco(id), 200.0);
    EXPECT_EQ(valor("SELECT FPrecoCalculado FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {qlonglong(id)}), 200.0);
}

TEST_F(TelasPrecos, AlteracaoEmLoteSoNosMarcados)
{
    const long a = criarProduto(QStringLiteral("Serrote"), QStringLiteral("S-1"));
    const long b = criarProduto(QStringLiteral("Serra copo"), QStringLiteral("S-2"));
    sql("UPDATE Produto SET ValorReais = 50, ValorRevenda = 40");
    auto& f = ui::formulario<frmAlteracaoLote>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.btnPesquisar);
    ASSERT_EQ(f.lista->lstItens->quantidade(), 2);
    EXPECT_EQ(f.lista->lstItens->texto(0, 3), QStringLiteral("50,00  "));
    f.lista->lstItens->definirMarcado(1, true);
    f.txtPercentualAlteracao->setText(QStringLiteral("10"));
    f.txtValorReal->setText(QStringLiteral("0"));
    sim("Confirma o processamento ?");
    ui::teste::clicar(f.btnProcessar);
    EXPECT_EQ(preco(a), 50.0);
    EXPECT_EQ(preco(b), 55.0);
    EXPECT_EQ(valor("SELECT ValorRevenda FROM Produto WHERE ProdutoID = ?", {qlonglong(b)}), 44.0);
    // The list shows the new prices, every row unticked.
    EXPECT_EQ(f.lista->lstItens->texto(1, 3), QStringLiteral("55,00  "));
    EXPECT_EQ(f.lista->lstItens->quantidadeMarcados(), 0);
}

TEST_F(TelasPrecos, ListaDePrecosImprimeOQueAGradeMostra)
{
    EXIGIR_PDFTOTEXT();
    criarProduto(QStringLiteral("Lixadeira orbital São Paulo"), QStringLiteral("LX-1"));
    criarProduto(QStringLiteral("Esmerilhadeira"), QStringLiteral("ES-1"));
    auto& f = ui::formulario<frmLisPre>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.grdLista->linhas(), 1);
    ui::teste::clicar(f.chkNacional);
    ASSERT_EQ(f.grdLista->linhas(), 3);
    EXPECT_EQ(f.grdLista->textoMatriz(1, 2), QStringLiteral(" Esmerilhadeira"));
    f.txtProcurar->setText(QStringLiteral("são paulo"));
    ui::teste::clicar(f.btnRaioPesquisa);
    EXPECT_EQ(f.grdLista->linha(), 2);

    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Resposta::Sim);
    const QString caminho = pdf(QStringLiteral("lista.pdf"));
    roteiro().esperarVisualizacao(false, caminho);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE PREÇOS")));
    EXPECT_EQ(relatorios::teste::linhasCom(texto, {QStringLiteral("Valor em Reais"), QStringLiteral("Esmerilhadeira"),
                                                   QStringLiteral("Lixadeira orbital São Paulo")}),
              (QStringList{QStringLiteral("Valor em Reais"), QStringLiteral("Esmerilhadeira"),
                           QStringLiteral("Lixadeira orbital São Paulo")}));
    EXPECT_TRUE(
        texto.contains(QRegularExpression(QStringLiteral("LX-1 +Lixadeira orbital São Paulo +1\\.234,57 +Sim +Não"))))
        << texto.toStdString();
}

TEST_F(TelasPrecos, ListaDeEstoqueRecusaQuantidadeQueNaoEhNumero)
{
    criarProduto(QStringLiteral("Alicate de corte"), QStringLiteral("AL-1"));
    auto& f = ui::formulario<frmLisEs>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtQuantidadeRegistros->text(), QStringLiteral("160"));
    f.txtQuantidadeRegistros->setText(QStringLiteral("10 OR 1=1"));
    ui::teste::clicar(f.btnRaioFiltro);
    EXPECT_EQ(janela.rodape, QStringLiteral(" ") + produtos::kQuantidadeRegistrosInvalida);
    EXPECT_EQ(f.grdLista->linhas(), 1);
    f.txtQuantidadeRegistros->setText(QStringLiteral("5"));
    ui::teste::clicar(f.btnRaioFiltro);
    ASSERT_EQ(f.grdLista->linhas(), 2);
    // The quantities with the three decimals the upgrade sets.
    EXPECT_EQ(f.grdLista->textoMatriz(1, 3), QStringLiteral("0,000"));
}

// Physical, reserved and available quantities with two decimals, or with the three a shop
// that sells by weight keeps (10,125 kg is not shown 10,13), on the screen and in the printout.
TEST_F(TelasPrecos, ListaDeEstoqueComAsCasasDasQuantidades)
{
    const long id = criarProduto(QStringLiteral("Arame recozido de Goiânia"), QStringLiteral("AR-1"));
    sql("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, UnidadeOperacionalID) "
        "VALUES (1, ?, 2, 7)",
        {qlonglong(id)});
    const struct {
        int casas;
        double fisica;
        QStringList esperado;
    } casos[] = {{2, 10, {"10,00", "2,00", "8,00"}}, {3, 10.125, {"10,125", "2,000", "8,125"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casas);
        sql("UPDATE Configuracao SET QuantidadeCasasProdutos = ?", {c.casas});
        sql("DELETE FROM AcertoEstoque");
        sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, ?, ?, '2024-03-25', 7, 1)",
            {qlonglong(id), c.fisica});
        auto& f = ui::formulario<frmLisEs>();
        ui::teste::mostrar(&f);
        ui::teste::clicar(f.btnRaioFiltro);
        ASSERT_EQ(f.grdLista->linhas(), 2);
        EXPECT_EQ((QStringList{f.grdLista->textoMatriz(1, 3), f.grdLista->textoMatriz(1, 4),
                               f.grdLista->textoMatriz(1, 5)}),
                  c.esperado);
        const report::Dados impressos =
            produtos::dadosListaEstoque({{id, QStringLiteral("AR-1"), QString(), c.fisica, 2}});
        EXPECT_EQ((QStringList{impressos.valor(0, 2).toString(), impressos.valor(0, 3).toString(),
                               impressos.valor(0, 4).toString()}),
                  c.esperado);
        f.descarregar();
    }
}

TEST_F(TelasPrecos, ExclusaoEmLoteListaOsMantidos)
{
    criarProduto(QStringLiteral("Formão"), QStringLiteral("F-1"));
    const long usado = criarProduto(QStringLiteral("Plaina"), QStringLiteral("F-2"));
    sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo')");
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 1, ?, 9)",
        {qlonglong(usado)});
    auto& f = ui::formulario<frmProEx>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    ui::teste::clicar(f.btnPesquisar);
    ASSERT_EQ(f.lista->lstItens->quantidade(), 2);
    ui::teste::clicar(f.lista->chkSelecionaTodos);
    roteiro().esperarMensagemContendo(QStringLiteral("Serão deletados os itens que não possuem relacionamentos"),
                                      ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("F-2 - usado em Tabela de Preços de Venda"));
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    ASSERT_EQ(f.lista->lstItens->quantidade(), 1);
    EXPECT_EQ(f.lista->lstItens->texto(0, 1), QStringLiteral("F-2"));
}

TEST_F(TelasPrecos, ProgramaDeEtiquetasMostraOGravadoNaEstacao)
{
    QTemporaryDir pasta;
    produtos::definirArquivoEstacao(pasta.filePath(QStringLiteral("estacao.ini")));
    const QString programa = pasta.filePath(QStringLiteral("Argobar"));
    QFile arquivo(programa);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("#!/bin/sh\n");
    arquivo.close();
    arquivo.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    {
        auto& f = ui::formulario<frmConCB>();
        ui::teste::mostrar(&f);
        EXPECT_EQ(f.panDataFutura->text(), QString());
        roteiro()
            .esperarMensagem(produtos::kSelecioneProgramaEtiqueta)
            .comTitulo(QStringLiteral("Configuração de Base de Dados"));
        ui::teste::clicar(f.btnGravar);
        roteiro().esperarArquivoAbrir(programa);
        ui::teste::clicar(f.btnBuscarMotivo);
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape, QStringLiteral(" Arquivo gravado com êxito."));
    }
    auto& f = ui::formulario<frmConCB>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.panDataFutura->text(), programa);
    produtos::definirArquivoEstacao(QString());
}

} // namespace
