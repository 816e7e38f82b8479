// The daily control sheet and the exit-transaction generation screen driven as a user would: an
// order of 100 supports made in two appointments from the customer's sheets (invoice 95) with the
// company's paint, billed, reversed and cleared.
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "production/controle_diario.h"
#include "production/telas/frmCtrBenefGerarSaida.h"
#include "production/telas/frmCtrBenefLAponta.h"
#include "production/telas/registro_janelas_industrializacao.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const bool telasFaturamentoConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasIndustrializacao), true);

using namespace industrializacao;
using ui::teste::clicar;

constexpr long kClienteFaturado = 200;
constexpr long kVendedorFaturamento = 201;

class TelasFaturamento : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasIndustrializacao();
        using namespace schema::teste;
        inserirPessoa(conexao(), {.id = kClienteFaturado,
                                  .nome = QStringLiteral("Metalúrgica São Caetano Ltda"),
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("11222333000181"),
                                  .desabilitado = 0,
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = kVendedorFaturamento,
                                  .nome = QStringLiteral("Antônio Vendedor"),
                                  .tipoPessoa = 1,
                                  .situacao = 1,
                                  .cpfCnpj = QStringLiteral("52998224725"),
                                  .desabilitado = 0,
                                  .classes = {2}});
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
                 "(50, 'São Paulo', 1, '11', 7)");
        executar("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (50, 50, 'Sé', 7)");
        executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                 "BairroID, Telefone1, UnidadeOperacionalID) VALUES (50, 200, 2, 'Rua Anhanguera', '55', "
                 "'01001000', 50, '32224444', 7), (51, 7, 2, 'Praça da Sé', '1', '01001000', 50, '33334444', 7)");
        for (long id : {1, 2, 3})
            inserirProduto(conexao(), {.id = id,
                                       .descricao = QStringList{QStringLiteral("Chapa de aço 2 mm"),
                                                                QStringLiteral("Suporte dobrado"),
                                                                QStringLiteral("Tinta epóxi")}[id - 1],
                                       .codigo = QStringList{"CH2", "SUP", "TEP"}[id - 1],
                                       .exibirSaida = 1,
                                       .controlarEstoque = 1});
        executar("UPDATE Produto SET SituacaoTributaria = '41'");
        executar("UPDATE Configuracao SET QuantidadeCasasProdutos = 3, QuantidadeCasasValorUnitario = 4");
        executar("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, TipoNatureza, ControleIndTerceiro, "
                 "InfluenciaEstoque, PlanoContaID, TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, "
                 "UnidadeOperacionalID) VALUES (9, '1901', 'Entrada para industrialização', 1, 5, 1, 1, 1, 7, 7, "
                 "53, 7), (31, '5124', 'Industrialização para outra empresa', 2, 1, 0, 1, 1, 7, 7, 53, 7), (32, "
                 "'5101', 'Venda de produção', 2, 1, 0, 1, 1, 7, 7, 53, 7), (33, '5902', 'Retorno de "
                 "industrialização', 2, 7, 0, 1, 1, 7, 7, 53, 7), (34, '6124', 'Industrialização para outro "
                 "estado', 2, 1, 0, 1, 1, 7, 7, 53, 7)");
        executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
                 "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, FormaPagtoNFe, UnidadeOperacionalID) "
                 "VALUES (2, 1, '30/60 dias', 2, 30, 30, 0, 0, 1, 7)");
        inserirTransacao(conexao(), {.id = 20,
                                     .tipoTransacao = 5,
                                     .situacao = 1,
                                     .senso = 1,
                                     .data = gdtDataTrabalho.addDays(-10).toString(Qt::ISODate),
                                     .natureza = 9LL,
                                     .pessoa = qlonglong(kClienteFaturado)});
        executar("UPDATE Transacao SET NumeroNotaFiscalTerceiro = '95' WHERE TransacaoID = 20");
        executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
                 "NaturezaID, UnidadeOperacionalID, CentroCustoID) VALUES (20, 20, 1, 100, 8.4, 9, 7, 1)");
        executar("INSERT INTO TerOrdemProducao (TerOrdemProducaoID, UnidadeOperacionalID, ClienteID, DataEmissao, "
                 "CentroCustoID, NumeroPedido) VALUES (1, 7, 200, ?, 1, 'PC-77')",
                 {gdtDataTrabalho.addDays(-5)});
        executar("INSERT INTO TerOrdemProdutoProduzir (TerOrdemProdutoProduzirID, TerOrdemProducaoID, ProdutoID, "
                 "Quantidade, ValorOriginal, ValorUnitario, ValorTotal) VALUES (1, 1, 2, 100, 2.5, 2.5, 250)");
        executar("INSERT INTO TerOrdemProdutoProprio (TerOrdemProdutoProprioID, TerOrdemProdutoProduzirID, ProdutoID, "
                 "QuantidadePropria, ValorUnitario) VALUES (1, 1, 3, 10, 30)");
        executar("INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, TerOrdemProducaoID, "
                 "DataProducaoInicio, SituacaoID) VALUES (1, 7, 1, ?, 15)",
                 {gdtDataTrabalho.addDays(-4)});
        for (long a : {1, 2}) {
            executar("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, "
                     "TerControleProducaoID, ProdutoID, QuantidadeProduzida, DataProducao, HoraInicio, HoraTermino) "
                     "VALUES (?, 1, 2, 50, ?, '0800', '1130')",
                     {qlonglong(a), gdtDataTrabalho.addDays(-4 + a)});
            executar("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, "
                     "TerControleProducaoApontamentoID, ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) "
                     "VALUES (?, ?, 1, 20, 50)",
                     {qlonglong(a), qlonglong(a)});
            executar("INSERT INTO TerControleProdutoProprio (TerControleProdutoProprioID, "
                     "TerControleProducaoApontamentoID, ProdutoID, QuantidadeProprio) VALUES (?, ?, 3, 5)",
                     {qlonglong(a), qlonglong(a)});
        }
    }
    void TearDown() override
    {
        for (const char* nome : {"frmCtrBenefLAponta", "frmCtrBenefGerarSaida"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    frmCtrBenefLAponta& abrirFolha()
    {
        comum::definirParametros({.permissaoChamador = 1});
        auto& f = ui::formulario<frmCtrBenefLAponta>();
        ui::teste::mostrar(&f);
        f.ativar();
        f.txtNumeroOS->setText(QStringLiteral("1"));
        clicar(f.bntRaioNumeroOS);
        return f;
    }
    // The generation screen filled as the user fills it, natures by code.
    void preencherGeracao(frmCtrBenefGerarSaida& g, const QString& maoObra)
    {
        const QString tipoPagamento = texto("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = 1");
        g.txtVendedor->setText(QStringLiteral("52998224725"));
        clicar(g.btnRaioVendedor);
        EXPECT_TRUE(ui::teste::escolherTexto(g.cmbTipoPagamento, tipoPagamento));
        EXPECT_TRUE(ui::teste::escolherTexto(g.cmbCondicoes, QStringLiteral("30/60 dias")));
        const std::pair<QLineEdit*, QString> codigos[] = {{g.txtNaturezaMaoObra, maoObra},
                                                          {g.txtNaturezaRevenda, QStringLiteral("5101")},
                                                          {g.txtNaturezaDevolucao, QStringLiteral("5902")}};
        for (const auto& [campo, codigo] : codigos) campo->setText(codigo);
        clicar(g.btnRaioNaturezaMaoObra);
        clicar(g.btnRaioNaturezaRevenda);
        clicar(g.btnRaioNaturezaDevolucao);
        ui::teste::escolher(g.cboFrete, 0);
    }
    QStringList ligacoesNaLista(frmCtrBenefLAponta& f, int linha)
    {
        const ui::ListaMarcavel* l = f.lstApontamento;
        return {l->texto(linha, 7), l->texto(linha, 8), l->texto(linha, 9)};
    }
};

TEST_F(TelasFaturamento, FaturaPelaFolhaEstornaELimpa)
{
    frmCtrBenefLAponta& f = abrirFolha();
    EXPECT_EQ(f.panNomeCliente->text(), QStringLiteral(" METALÚRGICA SÃO CAETANO LTDA"));
    EXPECT_EQ(f.panCnpjCpf->text(), QStringLiteral("11.222.333/0001-81"));
    ASSERT_EQ(f.lstApontamento->quantidade(), 2);
    EXPECT_EQ(f.lstApontamento->texto(0, 3), QStringLiteral("SUPORTE DOBRADO"));
    EXPECT_EQ(f.lstApontamento->texto(0, 5), gfFormatarQuantidade(5));
    EXPECT_EQ(f.lstApontamento->texto(0, 6), gfFormatarQuantidade(50));
    EXPECT_EQ(ligacoesNaLista(f, 0), (QStringList{QString(), QString(), QString()}));
    clicar(f.chkMarcar);

    bool gravou = false;
    roteiro().esperarMensagem(ksConfirmaGeracaoNota, ui::Resposta::Sim);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& g = static_cast<frmCtrBenefGerarSaida&>(d);
            ui::teste::mostrar(&g);
            EXPECT_EQ(g.panNomeCliente->text(), QStringLiteral(" METALÚRGICA SÃO CAETANO LTDA"));
            EXPECT_EQ(g.txtEndereco->text(), QStringLiteral("Rua Anhanguera"));
            EXPECT_EQ(g.panUF->text(), QStringLiteral("SP"));
            // One row per kind: 100 supports, the paint of both appointments, the sheets of invoice 95.
            EXPECT_EQ(g.grdProdutoFaturar->linhas(), 2);
            EXPECT_EQ(g.grdVendas->linhas(), 2);
            EXPECT_EQ(g.grdProdutoRemessa->linhas(), 2);
            EXPECT_EQ(g.grdProdutoRemessa->textoMatriz(1, 3), QStringLiteral("95"));
            EXPECT_EQ(g.grdProdutoRemessa->textoMatriz(1, 4), QStringLiteral("100,00000"));
            EXPECT_EQ(g.panTotalServico->text(), QStringLiteral("250,00"));
            EXPECT_EQ(g.panTotalVenda->text(), QStringLiteral("300,00"));
            EXPECT_EQ(g.panTotalRemessa->text(), QStringLiteral("840,00"));
            preencherGeracao(g, QStringLiteral("5124"));
            g.txtOutrosMaoObra->setPlainText(QStringLiteral("Pedido PC-77"));
            confirmarGravacao();
            clicar(g.btnGravar);
            EXPECT_FALSE(g.btnGravar->isEnabled());
            EXPECT_FALSE(g.panTransacaoMaoObra->text().isEmpty());
            EXPECT_FALSE(g.panTransacaoDevolucao->text().isEmpty());
            EXPECT_EQ(g.panValorTotalTransacao->text(), QStringLiteral("840,00"));
            // Cleared, it stays saved once.
            clicar(g.btnLimpar);
            EXPECT_FALSE(g.btnGravar->isEnabled());
            gravou = true;
            return 0;
        },
        QStringLiteral("frmCtrBenefGerarSaida"));
    clicar(f.btnProcessar);
    ASSERT_TRUE(gravou);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE SensoID = 2"), 3);
    EXPECT_EQ(texto("SELECT OutrasInformacoes FROM Transacao WHERE SensoID = 2 AND NaturezaID = 31"),
              QStringLiteral("Pedido PC-77"));
    // The sheet shows the links it reloaded.
    const QStringList ligadas = ligacoesNaLista(f, 0);
    EXPECT_FALSE(ligadas.contains(QString()));
    EXPECT_EQ(ligacoesNaLista(f, 1), ligadas);

    clicar(f.chkMarcar);
    roteiro().esperarMensagem(textoConfirmaEstorno(), ui::Resposta::Sim);
    clicar(f.btnEstornar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE SensoID = 2"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(ligacoesNaLista(f, 0), (QStringList{QString(), QString(), QString()}));

    // A cleared sheet bills nothing to the client it showed.
    clicar(f.btnLimpar);
    EXPECT_EQ(f.lstApontamento->quantidade(), 0);
    roteiro().esperarMensagem(ksConfirmaGeracaoNota, ui::Resposta::Sim);
    clicar(f.btnProcessar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE SensoID = 2"), 0);
}

// The summary says what the billing writes: the paint at 41,90 goes out one line per appointment,
// 2,775 (116,27) and 3,075 (128,84), 245,11 together, not the grid row's 5,850 (245,12).
TEST_F(TelasFaturamento, ResumoEhASomaDasLinhasGravadas)
{
    executar("UPDATE TerOrdemProdutoProprio SET ValorUnitario = 41.9");
    executar("UPDATE TerControleProdutoProprio SET QuantidadeProprio = 2.775 WHERE TerControleProdutoProprioID = 1");
    executar("UPDATE TerControleProdutoProprio SET QuantidadeProprio = 3.075 WHERE TerControleProdutoProprioID = 2");
    frmCtrBenefLAponta& f = abrirFolha();
    clicar(f.chkMarcar);
    QStringList resumos;
    roteiro().esperarMensagem(ksConfirmaGeracaoNota, ui::Resposta::Sim);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& g = static_cast<frmCtrBenefGerarSaida&>(d);
            ui::teste::mostrar(&g);
            EXPECT_EQ(g.grdVendas->linhas(), 2);
            EXPECT_EQ(g.grdVendas->textoMatriz(1, 3), QStringLiteral("5,85000"));
            EXPECT_EQ(g.panTotalVenda->text(), QStringLiteral("245,11"));
            resumos = {g.panTotalServico->text(), g.panTotalVenda->text(), g.panTotalRemessa->text()};
            preencherGeracao(g, QStringLiteral("5124"));
            confirmarGravacao();
            clicar(g.btnGravar);
            EXPECT_FALSE(g.panTransacaoRevenda->text().isEmpty());
            return 0;
        },
        QStringLiteral("frmCtrBenefGerarSaida"));
    clicar(f.btnProcessar);
    QStringList gravados;
    for (int natureza : {31, 32, 33})
        gravados << gfFormatarNumeroBrasil(numero("SELECT ROUND(SUM(ValorTotal) * 100) FROM TransacaoProduto "
                                                  "WHERE NaturezaID = ?",
                                                  {natureza})
                                               / 100.0,
                                           2);
    EXPECT_EQ(resumos, gravados);
}

TEST_F(TelasFaturamento, CfopDeOutroEstadoPerguntaENaoGrava)
{
    frmCtrBenefLAponta& f = abrirFolha();
    clicar(f.chkMarcar);
    roteiro().esperarMensagem(ksConfirmaGeracaoNota, ui::Resposta::Sim);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& g = static_cast<frmCtrBenefGerarSaida&>(d);
            ui::teste::mostrar(&g);
            preencherGeracao(g, QStringLiteral("6124"));
            roteiro().esperarMensagem(QStringLiteral("Atenção:\nNatureza de Operação/CFOP não confere com a UF do "
                                                     "destino/origem.\nDeseja continuar mesmo assim?"),
                                      ui::Resposta::Nao);
            clicar(g.btnGravar);
            EXPECT_TRUE(g.btnGravar->isEnabled());
            return 0;
        },
        QStringLiteral("frmCtrBenefGerarSaida"));
    clicar(f.btnProcessar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE SensoID = 2"), 0);
    EXPECT_EQ(ligacoesNaLista(f, 0), (QStringList{QString(), QString(), QString()}));
}

TEST_F(TelasFaturamento, OrdemSemControleNaoExiste)
{
    executar("UPDATE TerControleProducao SET TerOrdemProducaoID = NULL");
    frmCtrBenefLAponta& f = abrirFolha();
    EXPECT_EQ(janela.rodape.trimmed(), textoOrdemInexistente(QStringLiteral("1")));
    EXPECT_EQ(f.lstApontamento->quantidade(), 0);
    EXPECT_TRUE(f.panNomeCliente->text().isEmpty());
}

} // namespace
