// The printed draft: labels, its work rows in the order they are written (services, products,
// installments).
#include "platform/casos/medidas.h"
#include "common/globais.h"
#include "orders/impressao_previa.h"
#include "orders/tests/previa_teste.h"
#include "schema/fixture/conexao_vigiada.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace pedidos::teste {
namespace {

class ImpressaoDePrevia : public TestePrevia {
protected:
    Previa pedidoCompleto()
    {
        Previa p = pedidoComProdutos({});
        transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 2, 50);
        l.aliquotaIPI = 5;
        EXPECT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        transacoes::ServicoDocumento s;
        s.servicoId = kServicoUnidade;
        s.valorUnitario = 10;
        s.quantidade = 3;
        s.unidade = QStringLiteral("UN");
        EXPECT_TRUE(gravarServicoPrevia(p, s, 1).ok);
        std::optional<Previa> lida = lerPrevia(p.modo, p.numero);
        EXPECT_TRUE(lida);
        return lida.value_or(p);
    }
    static QStringList coluna(const ImpressaoPrevia& i, const char* nome)
    {
        QStringList valores;
        const int c = i.linhas.indiceColuna(QLatin1String(nome));
        for (int k = 0; k < i.linhas.quantidadeLinhas(); ++k) valores << i.linhas.valor(k, c).toString();
        return valores;
    }
};

TEST_F(ImpressaoDePrevia, PedidoDetalhadoListaServicosProdutosEParcelasNaOrdemEscrita)
{
    const Previa p = pedidoCompleto();
    ASSERT_EQ(p.parcelas.size(), 2);
    const ImpressaoPrevia i = montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1);
    ASSERT_TRUE(i.ok);
    EXPECT_EQ(i.relatorio, QStringLiteral("rptPedido"));
    EXPECT_EQ(i.rotulos.value("lblNumeroOrcamento"),
              QStringLiteral("Pedido de  Vendas e Serviços: %1").arg(p.numero, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(i.rotulos.value("lblCNPJCliente"), QStringLiteral("CNPJ/CPF: 11.222.333/0001-81"));
    EXPECT_EQ(i.rotulos.value("lblTotalItem"), QStringLiteral("Total dos Itens: 100,00"));
    EXPECT_TRUE(i.rotulos.value("lblZelk").startsWith(QStringLiteral("Pedido processado por: Vantorel ")));
    EXPECT_EQ(coluna(i, "GrupoTransacao"),
              (QStringList{"Serviços", "", "", "", "Produtos", "", "", "", "Pagamentos", "", "", ""}));
    EXPECT_EQ(coluna(i, "TextoDescricao").at(2), QStringLiteral("Instalação"));
    EXPECT_EQ(coluna(i, "TextoValorSubTotal").at(2), QStringLiteral("30,00"));
    EXPECT_EQ(coluna(i, "TituloPercentualIPI").at(5), QStringLiteral("% IPI"));
    EXPECT_EQ(coluna(i, "TextoValorUnitario").at(6), QStringLiteral("50,00000"));
    EXPECT_EQ(coluna(i, "TextoValorSubTotal").at(6), QStringLiteral("100,00"));
    EXPECT_EQ(coluna(i, "TextoOrdemParcela").mid(10), (QStringList{"001", "002"}));
    // Nothing stays in the work table.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOrcamento"), 0);

    // The summarised service-order form has no line rows;
    const ImpressaoPrevia resumida = montarImpressaoPrevia(p, TipoImpressao::Resumida, 1);
    EXPECT_EQ(coluna(resumida, "GrupoTransacao"), (QStringList{"", "Pagamentos", "", "", ""}));
}

// Quantities print in Brazilian notation with the decimals they are written with: an hour's
// service keeps its minutes (1,30 is 1 h 30 min, worth 90,00), a product its configured places.
TEST_F(ImpressaoDePrevia, QuantidadesComAsCasasGravadasEmNotacaoBrasileira)
{
    sql("UPDATE Configuracao SET QuantidadeCasasProdutos = 3");
    Previa p = pedidoComProdutos({});
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 2.125, 8);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    transacoes::ServicoDocumento s;
    ASSERT_TRUE(escolherServicoPrevia(p, s, kServicoHora));
    s.quantidade = 1.3;
    ASSERT_TRUE(gravarServicoPrevia(p, s, 1).ok);
    const ImpressaoPrevia i = montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1);
    ASSERT_TRUE(i.ok);
    const QStringList quantidades = coluna(i, "TextoQuantidade");
    ASSERT_GE(quantidades.size(), 7);
    EXPECT_EQ(quantidades.at(2), QStringLiteral("1,30"));
    EXPECT_EQ(coluna(i, "TextoValorSubTotal").at(2), QStringLiteral("90,00"));
    EXPECT_EQ(quantidades.at(6), QStringLiteral("2,125"));
    EXPECT_EQ(coluna(i, "TextoValorSubTotal").at(6), QStringLiteral("17,00"));
}

// Work rows that cannot be read back are a failure, not an empty preview; none stays.
TEST_F(ImpressaoDePrevia, LinhasQueNaoSeLeemDeVoltaSaoUmaFalha)
{
    const Previa p = pedidoCompleto();
    schema::teste::VigiaDaConexao vigia;
    vigia->falharNaConsulta = QStringLiteral("FROM RelatorioOrcamento");
    const ImpressaoPrevia i = montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1);
    vigia.devolver();
    EXPECT_FALSE(i.ok);
    EXPECT_EQ(i.linhas.quantidadeLinhas(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOrcamento"), 0);
}

TEST_F(ImpressaoDePrevia, PropostaDeCompraTitulaOFornecedorESempreMostraPagamentos)
{
    Previa p = previaAvulsa(modoDaAbertura(1, kProposta, QStringLiteral("V"), 0));
    p.cliente.pessoaId = transacoes::teste::kFornecedor;
    p.cliente.nome = QStringLiteral("Fornecedor de Goiânia");
    p.condicaoTexto = QStringLiteral("28 dias");
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    const ImpressaoPrevia i = montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1);
    EXPECT_EQ(i.relatorio, QStringLiteral("rptOrcam"));
    EXPECT_EQ(i.rotulos.value("fraCliente"), QStringLiteral(" Fornecedor "));
    EXPECT_EQ(i.rotulos.value("lblNumeroOrcamento"),
              QStringLiteral("Proposta de  Compras: %1").arg(p.numero, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(coluna(i, "GrupoTransacao"), (QStringList{"", "Pagamentos"}));
    EXPECT_EQ(coluna(i, "TextoCondicaoPagamento").at(1), QStringLiteral("28 dias"));
}

TEST_F(ImpressaoDePrevia, LogotipoLidoDeArquivoComumSemEsperarFifoOuDispositivo)
{
    QTemporaryDir pasta;
    QImage origem(240, 120, QImage::Format_RGB32);
    origem.fill(QColor(160, 40, 40));
    const QString jpeg = pasta.filePath(QStringLiteral("logo_goiânia.jpg"));
    const QString png = pasta.filePath(QStringLiteral("logo.png"));
    const QString fifo = pasta.filePath(QStringLiteral("logo_fifo.png"));
    ASSERT_TRUE(origem.save(jpeg, "JPEG") && origem.save(png, "PNG"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString caminho;
        bool temLogo;
    } casos[] = {{jpeg, true}, {png, true}, {fifo, false}, {QStringLiteral("/dev/zero"), false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString());
        ImpressaoPrevia i;
        i.relatorio = QStringLiteral("rptPedido");
        i.logotipo = caso.caminho;
        const long long lidosAntes = casos::bytesLidosPeloProcesso();
        const auto r = criarRelatorioPrevia(i, QStringLiteral("Pedido"));
        // A FIFO or a device is never read from; a logo is read once.
        EXPECT_LT(casos::bytesLidosPeloProcesso() - lidosAntes, 1 << 20);
        const QImage& logo = r->controle(QStringLiteral("imgLogotipo")).imagem;
        EXPECT_EQ(logo.isNull(), !caso.temLogo);
        if (caso.temLogo) {
            EXPECT_EQ(logo.size(), QSize(240, 120));
        }
    }
}

} // namespace
} // namespace pedidos::teste
