// The order import window: the supplier's access key must have 44 digits; a sale order shown with
// its lines is imported once and the new transaction handed back.
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "orders/conversao_pedido.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmComPe.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pedidos::teste_telas {
namespace {

const bool telasComPe = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;

class TelaComPe : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmComPe"));
        TesteJanela::TearDown();
    }

    Previa pedido(long senso, long pessoa)
    {
        Previa p = novaPrevia(modoDaAbertura(senso, kPedido, QStringLiteral("V"), 0));
        p.cabecalho().centroCustoId = 1;
        p.cabecalho().tipoLancamentoId = 1;
        p.cliente.pessoaId = pessoa;
        p.cliente.nome = senso == 1 ? QStringLiteral("Fornecedor de Goiânia") : QStringLiteral("Cliente de São Paulo");
        p.cabecalho().endereco.bairroId = transacoes::teste::kSe;
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        transacoes::ProdutoDocumento l;
        l.produtoId = transacoes::teste::kPorca;
        l.quantidade = 3;
        l.valorUnitario = l.valorOriginal = 4;
        EXPECT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        return p;
    }

    frmComPe& abrir(long senso, long numero)
    {
        comum::definirParametros({.glParametro1 = senso,
                                  .glParametro2 = senso == 1 ? 5L : 1L,
                                  .glParametro3 = numero,
                                  .gsParametro1 = QStringLiteral("Vendas"),
                                  .permissaoChamador = qint16(1)});
        auto& f = ui::formulario<frmComPe>();
        ui::teste::mostrar(&f);
        return f;
    }

    void escolherNatureza(frmComPe& f, const char* codigo)
    {
        f.txtNatureza->setText(QString::fromLatin1(codigo));
        clicar(f.btnRaioNatureza);
        f.cboFrete->limpar();
        f.cboFrete->adicionarItem(QStringLiteral("9 - Sem Frete"), 9);
        f.cboFrete->definirIndice(0);
    }

    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(TelaComPe, ChaveDe43DigitosERecusadaNaEntrada)
{
    const Previa p = pedido(1, transacoes::teste::kFornecedor);
    frmComPe& f = abrir(1, p.numero);
    EXPECT_TRUE(f.fraNotaEntrada->isEnabled());
    EXPECT_EQ(f.panNumeroPedido->text(), numeroPedidoFormatado(p.numero));
    EXPECT_EQ(f.panNomeCliente->text(), QStringLiteral("FORNECEDOR DE GOIÂNIA"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 3), QStringLiteral("Porca de aço"));
    f.cmbModeloNF->adicionarItem(QStringLiteral("55 - NF-e"), 55);
    f.cmbModeloNF->definirIndice(0);
    f.cmbModeloNF->definirTag(55L);
    f.txtSerieNF->setText(QStringLiteral("1"));
    f.txtNumeroNotaManual->setText(QStringLiteral("4567"));
    f.txtChaveAcesso->definirTexto(QStringLiteral("5224032233344400019055001000004567100004567"));
    f.txtDataTransacao->definirTexto(QStringLiteral("27/02/2024"));
    f.txtDataSaida->definirTexto(QStringLiteral("29/02/2024"));
    escolherNatureza(f, "1102");
    clicar(f.btnImportar);
    EXPECT_EQ(janela.rodape.trimmed(), kChaveAcessoInvalida);
    EXPECT_EQ(schema::teste::numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM Transacao")), 0);
    EXPECT_TRUE(pedidos::chaveAcessoValida(QStringLiteral("52240322333444000190550010000045671000045678")));
    EXPECT_FALSE(pedidos::chaveAcessoValida(QStringLiteral("5224032233344400019055001000004567100004567a")));
}

TEST_F(TelaComPe, PedidoDeVendaImportadoUmaVezDevolveATransacao)
{
    const Previa p = pedido(2, transacoes::teste::kCliente);
    frmComPe& f = abrir(2, p.numero);
    EXPECT_FALSE(f.fraNotaEntrada->isEnabled());
    EXPECT_TRUE(f.btnImportar->isEnabled());
    escolherNatureza(f, "5102");
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação do Pedido Número ")
                                  + numeroPedidoFormatado(p.numero) + QStringLiteral("?"),
                              ui::Resposta::Sim);
    clicar(f.btnImportar);
    const long nova = transacaoDoPedido(p.numero, 2);
    ASSERT_GT(nova, 0);
    EXPECT_EQ(glParametro1, nova);

    // Opened again, the order names the transaction it became and cannot be imported twice.
    frmComPe& g = abrir(2, p.numero);
    EXPECT_FALSE(g.btnImportar->isEnabled());
    EXPECT_EQ(janela.rodape.trimmed(), textoPedidoJaImportado(p.numero, nova));
    clicar(g.btnSair);
    EXPECT_EQ(glParametro1, 0);
}

} // namespace
} // namespace pedidos::teste_telas
