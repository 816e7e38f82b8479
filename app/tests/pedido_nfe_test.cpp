// An approved sales order brought into a sale from "Vendas" through its order import, as a clerk
// does it, and the NF-e of that sale generated, signed and validated from what the import wrote.
#include "app/janelas_programa.h"
#include "common/globais.h"
#include "nfe/geracao.h"
#include "nfe/tests/apoio_nfe.h"
#include "orders/aprovacao_pedido.h"
#include "orders/conversao_pedido.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/previa.h"
#include "orders/telas/frmComPe.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/telas/frmVenda.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ui::teste::clicar;
using ui::teste::substituirTexto;

class PedidoParaNFe : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPrograma();
        ambiente = std::make_unique<nfe::teste::AmbienteNFe>();
        cenario = std::make_unique<nfe::teste::CenarioNFe>();
    }
    void TearDown() override
    {
        ui::destruirFormularios();
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        EXPECT_TRUE(ambiente->violacoesRegras.isEmpty())
            << ambiente->violacoesRegras.join(QLatin1Char('\n')).toStdString();
        cenario.reset();
        ambiente.reset();
        TesteJanela::TearDown();
    }

    std::unique_ptr<nfe::teste::AmbienteNFe> ambiente;
    std::unique_ptr<nfe::teste::CenarioNFe> cenario;

    // A sale order of the client of São Paulo for two office chairs, approved, under the given
    // condition (0: none) with the given installments typed.
    pedidos::Previa pedidoAprovado(long plCondicao, const QList<std::pair<QDate, double>>& parcelas)
    {
        executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, "
                 "TipoNotaID, NotaFiscalEletronica) VALUES (1, 7, 1, 1)");
        const long natureza = cenario->natureza(QStringLiteral("5102"), QStringLiteral("Venda de mercadoria"));
        executar("UPDATE Natureza SET SensoID = 2, TipoNatureza = 1, TributacaoPISID = 7, TributacaoCOFINSID = 7, "
                 "TributacaoIPIID = 53 WHERE NaturezaID = ?",
                 {qlonglong(natureza)});
        const long cliente = cenario->pessoa({QStringLiteral("Comércio São João Ltda"), 2,
                                              QStringLiteral("60701190000104"), QStringLiteral("110.042.490.114")},
                                             cenario->bairroSaoPaulo());
        const long produto = cenario->produto(QStringLiteral("CAD-1"), QStringLiteral("Cadeira de escritório"),
                                              QStringLiteral("7891234567895"));
        executar("UPDATE Estado SET PercentualICMS = 18 WHERE UF = 'SP'");
        executar("UPDATE Produto SET ValorReais = 350, ExibirSaida = 1, SituacaoTributaria = '000' WHERE ProdutoID = ?",
                 {qlonglong(produto)});
        pedidos::Previa p = pedidos::novaPrevia(pedidos::modoDaAbertura(2, pedidos::kPedido, QStringLiteral("V"), 49));
        p.cliente.pessoaId = cliente;
        p.cliente.nome = QStringLiteral("Comércio São João Ltda");
        p.cliente.tipoPessoa = 2;
        p.cliente.cpfCnpj = QStringLiteral("60701190000104");
        p.cabecalho().endereco.logradouro = QStringLiteral("Rua Anhanguera");
        p.cabecalho().endereco.numero = QStringLiteral("55");
        p.cabecalho().endereco.cep = QStringLiteral("01001000");
        p.cabecalho().centroCustoId = 1;
        p.cabecalho().vendedorId =
            cenario->pessoa({QStringLiteral("Vendedor Antônio"), 1, QStringLiteral("52998224725")});
        p.cabecalho().tipoLancamentoId = 1;
        p.cabecalho().condicaoPagamentoId = plCondicao;
        p.planoContaId = 1; // the schema's sales account; the nature has none
        p.cabecalho().endereco.pessoaEnderecoId =
            numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2",
                   {qlonglong(cliente)});
        p.cabecalho().endereco.bairroId = cenario->bairroSaoPaulo();
        EXPECT_TRUE(pedidos::gravarPrevia(p, 1, 1).ok);
        transacoes::ProdutoDocumento l;
        EXPECT_TRUE(pedidos::escolherProdutoPrevia(p, l, produto));
        l.quantidade = 2;
        EXPECT_TRUE(pedidos::gravarProdutoPrevia(p, l, 1).ok);
        for (const auto& [vencimento, valor] : parcelas) {
            transacoes::ParcelaVenda parcela;
            parcela.vencimento = vencimento;
            parcela.valor = valor;
            EXPECT_TRUE(pedidos::gravarParcelaPrevia(p, parcela, 1).ok);
        }
        EXPECT_TRUE(pedidos::aprovarPedido(p, 1).ok);
        return p;
    }

    // "Vendas": the order brought in through its import, as a clerk does it.
    frmVenda& importar(const pedidos::Previa& p)
    {
        glParametro1 = 2;
        glParametro3 = 0;
        gsParametro1 = QStringLiteral("V");
        glTipoOperacao = 1;
        gbRetorno = true;
        glTelaID = 18;
        auto& v = ui::formulario<frmVenda>();
        ui::teste::mostrar(&v);
        EXPECT_TRUE(v.txtImpPedidoVenda->isEnabled());
        substituirTexto(v.txtImpPedidoVenda, QString::number(p.numero));
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& c = static_cast<frmComPe&>(d);
                ui::teste::mostrar(&c);
                substituirTexto(c.txtNatureza, QStringLiteral("5102"));
                clicar(c.btnRaioNatureza);
                c.cboFrete->limpar();
                c.cboFrete->adicionarItem(QStringLiteral("9 - Sem Frete"), 9);
                c.cboFrete->definirIndice(0);
                roteiro().esperarMensagem(QStringLiteral("Confirma a importação do Pedido Número ")
                                              + pedidos::numeroPedidoFormatado(p.numero) + QStringLiteral("?"),
                                          ui::Resposta::Sim);
                clicar(c.btnImportar);
                return 1;
            },
            QStringLiteral("frmComPe"));
        clicar(v.btnConversao[1]);
        EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
        return v;
    }
};

// Under "- Diversos" the NF-e of the imported sale bills the installments typed on the order,
// which are the sale's titles.
TEST_F(PedidoParaNFe, ParcelasDigitadasNoPedidoSaoAsDuplicatasDaNFe)
{
    const pedidos::Previa p = pedidoAprovado(-1, {{QDate(2027, 1, 16), 350}, {QDate(2027, 2, 15), 350}});
    frmVenda& v = importar(p);
    const long venda = pedidos::transacaoDoPedido(p.numero, 2);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(v.txtNumero->text(), QString::number(venda));
    EXPECT_EQ(v.panTotalPagamentos->text(), QStringLiteral("700,00"));

    nfe::DadosGeracao g = nfe::teste::dadosGeracao(venda, 322);
    nfe::teste::ObservadorGravado obs;
    ASSERT_TRUE(nfe::msGerarNotaUnica(g, 1, obs)) << obs.retorno.toStdString();
    EXPECT_TRUE(obs.retorno.contains(QStringLiteral("Arquivo xml VALIDADO com sucesso"))) << obs.retorno.toStdString();
    QFile arquivo(ambiente->arquivoNFe(obs.chave));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    EXPECT_TRUE(xml.contains("<vNF>700.00</vNF>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<nFat>00322</nFat>"));
    EXPECT_TRUE(xml.contains("<dup>"));
    for (const char* dup : {"<nDup>00322/1</nDup>", "<dVenc>2027-01-16</dVenc>", "<nDup>00322/2</nDup>",
                            "<dVenc>2027-02-15</dVenc>", "<vDup>350.00</vDup>"})
        EXPECT_TRUE(xml.contains(dup)) << dup;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND NumeroDocumento LIKE '00322/%'",
                     {qlonglong(venda)}),
              2);
}

TEST_F(PedidoParaNFe, PedidoAprovadoImportadoNaVendaTemSuaNFeGerada)
{
    // The order, typed and approved in its window's routines, with no condition of its own.
    const pedidos::Previa p = pedidoAprovado(0, {});
    ASSERT_FALSE(HasFailure());

    frmVenda& v = importar(p);
    ASSERT_FALSE(HasFailure());
    const long venda = pedidos::transacaoDoPedido(p.numero, 2);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(v.txtNumero->text(), QString::number(venda)) << janela.rodape.toStdString();
    EXPECT_EQ(numero("SELECT ModeloNFID FROM Transacao WHERE TransacaoID = ?", {qlonglong(venda)}), 55);

    nfe::DadosGeracao g = nfe::teste::dadosGeracao(venda, 321);
    nfe::teste::ObservadorGravado obs;
    ASSERT_TRUE(nfe::msGerarNotaUnica(g, 1, obs)) << obs.retorno.toStdString();
    EXPECT_TRUE(obs.retorno.contains(QStringLiteral("Arquivo xml VALIDADO com sucesso"))) << obs.retorno.toStdString();
    QFile arquivo(ambiente->arquivoNFe(obs.chave));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    EXPECT_TRUE(xml.contains("<cProd>CAD1</cProd>"));
    EXPECT_TRUE(xml.contains("<qCom>2.0000</qCom>"));
    EXPECT_TRUE(xml.contains("<vProd>700.00</vProd>"));
    EXPECT_TRUE(xml.contains("<vICMS>126.00</vICMS>"));
    EXPECT_EQ(numero("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?", {qlonglong(venda)}), 17);
}

} // namespace
