// Importing the web store's orders as a clerk does it: the sale's choices made once, three
// files ticked; the one already imported is skipped, the faulty one gets its error file, and
// only the new, valid order becomes a sale.
#include "platform/arquivos/texto_ansi.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"
#include "products/pedido_web.h"
#include "transactions/importacao_pedido_web.h"
#include "transactions/telas/frmImportacaoProdutoWebTray.h"
#include "transactions/telas/tests/apoio_telas.h"
#include "transactions/tests/venda_teste.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

// Runs the import window against the test database. pedidoWeb builds an order's text, gravar
// writes it to a temporary folder, and the window lists that folder after definirPasta. The
// dialogs are queued in roteiro() before the click that raises them, and the outcome is read back
// by SQL and from the window's panels. The constant here exists for its side effect: the comma
// operator registers the screens while the globals are initialized and then yields true.
const bool telasConhecidasWeb = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

// Only the number and the product code vary, so a different outcome between two files comes from
// one of these or from what is already stored.
QString pedidoWeb(const QString& numero, const QString& produto)
{
    // Entries left unset become blank lines, which keeps each label at its fixed position; the
    // product line is appended after these thirty.
    QStringList l(30);
    l[0] = QStringLiteral("Pedido: ") + numero;
    l[1] = QStringLiteral("Data: 15/03/2024");
    l[5] = QStringLiteral("Cliente: 9876");
    l[6] = QStringLiteral("Nome: Maria de Goiânia");
    l[7] = QStringLiteral("CPF: 123456789-09");
    l[8] = QStringLiteral("RG: 4123456");
    l[9] = QStringLiteral("Tipo: 0");
    l[13] = QStringLiteral("Endereço: Rua 7, 250");
    l[14] = QStringLiteral("Bairro: Setor Bueno");
    l[16] = QStringLiteral("Cidade: Goiânia");
    l[17] = QStringLiteral("UF: GO");
    l[18] = QStringLiteral("CEP: 74230-010");
    l[19] = QStringLiteral("E-mail: maria@exemplo.com.br");
    l[20] = QStringLiteral("Telefone: 62 3224-1000");
    l[24] = QStringLiteral("Frete: 0");
    // Agrees with the product line: 3 units at 10.00 and no freight.
    l[25] = QStringLiteral("Total: 30.00");
    l[29] = QStringLiteral("Pagamento: Boleto");
    l << QStringLiteral("Produto: %1 | Parafuso | 10.00 | 3").arg(produto);
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

class TelaImportacaoWeb : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        dados = std::make_unique<DadosVenda>(conexao());
        dados->preparar();
    }
    // ASSERT_TRUE leaves only this helper on failure, so the calling test would still go on.
    void gravar(const QString& nome, const QString& texto)
    {
        ASSERT_TRUE(arquivos::gravarArquivoAnsi(QDir(pasta.path()).filePath(nome), texto));
    }
    std::unique_ptr<DadosVenda> dados;
    // The folder and its contents, the error file included, are deleted along with the fixture.
    QTemporaryDir pasta;
};

TEST_F(TelaImportacaoWeb, JaImportadoPuladoComArquivoDeErrosEOValidoVendido)
{
    gravar(QStringLiteral("a.txt"), pedidoWeb(QStringLiteral("1001"), QStringLiteral("P1")));
    gravar(QStringLiteral("b.txt"), pedidoWeb(QStringLiteral("1002"), QStringLiteral("P1")));
    // Product P9 instead of P1 is what sets this order apart as the faulty one.
    gravar(QStringLiteral("c.txt"), pedidoWeb(QStringLiteral("1003"), QStringLiteral("P9")));
    // b was imported before.
    produtos::LeituraPedidoWeb b = produtos::msLerArquivo(QDir(pasta.path()).filePath(QStringLiteral("b.txt")));
    ASSERT_TRUE(b.ok && b.falhas.isEmpty());
    OpcoesPedidoWeb o;
    o.naturezaId = dados->naturezas["6108"];
    o.vendedorId = kVendedor;
    o.modeloNFId = 55;
    o.centroCustoId = 1;
    o.tipoLancamentoId = 1;
    o.condicaoPagamentoId = kCondicao3060;
    o.permissao = 1;
    // This sale goes through the core function without the window, so the final count of 2 is this
    // one plus a.txt.
    ASSERT_TRUE(importarPedidoWeb(b.pedido, o).ok);

    auto& f = ui::formulario<frmImportacaoProdutoWebTray>();
    ui::teste::mostrar(&f);
    f.definirPasta(pasta.path());
    ASSERT_EQ(f.File1->count(), 3);
    // Nothing chosen: the first check stops the import before any file is read.
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(),
              QStringLiteral("O campo \"CFOP/Natureza de Operação\" precisa ser escolhido na lista."));
    substituirTexto(f.txtNatureza, QStringLiteral("6108"));
    clicar(f.btnRaioNatureza);
    substituirTexto(f.txtVendedor, QStringLiteral("52998224725"));
    clicar(f.btnRaioVendedor);
    // The description is looked up by id 1, the same type the direct import used, so the test does
    // not depend on its wording.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento,
                                         texto("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = 1")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("30/60 dias")));
    f.File1->setCurrentRow(0);
    f.File1->selectAll();

    // The queue follows the file order. The messages show the number padded to five digits, 1001
    // as 01001, while NumeroPedido keeps 1001.
    roteiro().esperarMensagem(QStringLiteral("Confirma a Importação do arquivo a.txt ?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("Pedido nº 01001 incluído com sucesso na transação nº"));
    roteiro().esperarMensagem(QStringLiteral("a.txt"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a Importação do arquivo b.txt ?"), ui::Resposta::Sim);
    // Answering Sim moves on to c.txt and adds no second sale for 1002.
    roteiro().esperarMensagem(QStringLiteral("Pedido nº 01002 já existe na base de dados. Deseja continuar?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Confirma a Importação do arquivo c.txt ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Atenção: Consulte o arquivo de erros: %1.")
                                  .arg(QDir::toNativeSeparators(QDir(pasta.path()).filePath("Erros_c.txt"))));
    roteiro().esperarMensagem(QStringLiteral("c.txt"));
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE NumeroPedido = '1001'"), 1);
    // The transaction panel still shows the sale of a.txt, while the order and client panels below
    // already hold c.txt, which was read last but not sold.
    EXPECT_EQ(f.panTransacao->text(), texto("SELECT TransacaoID FROM Transacao WHERE NumeroPedido = '1001'"));
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("Erros_c.txt"))));
    EXPECT_EQ(f.panNumeroPedido->text(), QStringLiteral("01003"));
    EXPECT_EQ(f.panNomeCliente->text(), QStringLiteral("MARIA DE GOIÂNIA"));
}

} // namespace
} // namespace transacoes::teste
