// A transfer between units as a clerk makes it: a sale typed on the transaction form to the
// other unit (picked from the client list, where a branch has a negative id), its receivables
// from the 30/60 condition, the sale reopened, and F11 opening the transfer screen on what the
// form saved. The entry and its payables carry the receiving unit, in both directions.
#include "calc/estoque.h"
#include "platform/ui/tag.h"
#include "stock/telas/frmTransf.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "stock/transferencia.h"
#include "transactions/telas/tests/janela_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasDaTransferencia = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes),
                                   ui::registrarSomenteTelas(gfRegistrarJanelasEstoque), true);

constexpr long kAnapolis = -2; // the branch in Goiás
constexpr long kBairroAnapolis = 4;

class TransferenciaPelaVenda : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        gfRegistrarJanelasEstoque();
        // São Paulo → Goiás at 7 %, Goiás → São Paulo at 12 %.
        sql("UPDATE Estado SET PercentualICMS = 7 WHERE EstadoID = ?", {qlonglong(kGO)});
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (4, "
            "'Anápolis', ?, '62', 7)",
            {qlonglong(kGO)});
        sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (?, 4, 'Jundiaí', 7)",
            {qlonglong(kBairroAnapolis)});
        dados->pessoa(kAnapolis, 2, "Filial Anápolis", "11222333000262", "104567890", {1}, kBairroAnapolis);
        sql("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (?)", {qlonglong(kAnapolis)});
        dados->natureza("6152", "Transferência de mercadoria", kSensoSaida, kNaturezaVendas);
        dados->natureza("2152", "Transferência para comercialização", kSensoEntrada, kNaturezaCompras);
        // The head office is a client of its branch too.
        sql("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (7, 1)");
    }
    void TearDown() override
    {
        for (const char* nome : {"frmTransf", "frmAcert", "frmMotAc", "frmCoACe", "frmAceRe", "frmReIte"})
            ui::removerRegistroJanela(QLatin1String(nome));
        JanelaVenda::TearDown();
    }

    // The sale of 3 screws to the unit, typed and saved on the form; its number.
    long venderParaUnidade(const QString& unidade)
    {
        frmVenda& f = abrirMenu("mnuMovSaida");
        clicar(f.btnLimpar[0]);
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbNatureza, QStringLiteral("6152 - Transferência de mercadoria")));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbCliente, unidade));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("30/60 dias")));
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
        f.SSTab1->definirAbaAtual(0);
        return ui::tag(f.txtNumero).toLong();
    }

    // The sale reopened by its number, then F11: the transfer screen on what the form saved,
    // confirmed with the buyer and the purchase nature, then closed. The entry's number, 0
    // when the transfer is refused.
    long transferirPelaF11(long venda, const QString& destino)
    {
        frmVenda& f = *ui::formularioCarregado<frmVenda>();
        clicar(f.btnLimpar[0]);
        substituirTexto(f.txtNumero, QString::number(venda));
        clicar(f.bntRaioNumero);
        EXPECT_EQ(ui::tag(f.txtNumero).toLong(), venda);
        long entrada = 0;
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& t = dynamic_cast<frmTransf&>(d);
                ui::teste::mostrar(&t);
                EXPECT_EQ(t.panUnidadeDestino->text(), destino);
                EXPECT_TRUE(ui::teste::escolherTexto(t.cmbVendedor, QStringLiteral("Vendedor Antônio")));
                substituirTexto(t.txtNatureza, QStringLiteral("2152"));
                clicar(t.btnRaioNatureza);
                roteiro().esperarMensagem(QStringLiteral("Confirma a transferência ?"), ui::Resposta::Sim);
                clicar(t.btnGravar);
                entrada = t.panTransacao->text().toLong();
                clicar(t.btnSair);
                return 0;
            },
            QStringLiteral("frmTransf"));
        ui::teste::teclar(f.txtOutros, Qt::Key_F11);
        return entrada;
    }

    QString partesDosTitulos(long transacao)
    {
        return texto("SELECT GROUP_CONCAT(SensoLancamentoID || ':' || PessoaID || ':' || printf('%.2f', "
                     "ValorOriginal), ' ') FROM (SELECT * FROM Lancamento WHERE TransacaoID = ? ORDER BY "
                     "DataVencimento)",
                     {qlonglong(transacao)});
    }
};

TEST_F(TransferenciaPelaVenda, DaMatrizParaAFilialEDaFilialParaAMatriz)
{
    // Head office → branch: 3 screws at 10,00 with 5 % of IPI, 31,50 in two receivables.
    const long venda = venderParaUnidade(QStringLiteral("Filial Anápolis"));
    ASSERT_GT(venda, 0);
    EXPECT_EQ(numero("SELECT PessoaID FROM Transacao WHERE TransacaoID = ?", {qlonglong(venda)}), kAnapolis);
    EXPECT_EQ(partesDosTitulos(venda), "1:-2:15.75 1:-2:15.75");
    const long entrada = transferirPelaF11(venda, QStringLiteral("11.222.333/0002-62 - FILIAL ANÁPOLIS"));
    ASSERT_GT(entrada, 0);
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || PessoaID || '|' || TipoTransacaoID || '|' || "
                    "TransacaoTransferidaID || '|' || printf('%.2f', ValorTotalTransacao) FROM Transacao WHERE "
                    "TransacaoID = ?",
                    {qlonglong(entrada)}),
              QStringLiteral("-2|-2|5|%1|31.50").arg(venda));
    EXPECT_EQ(partesDosTitulos(entrada), "2:-2:15.75 2:-2:15.75");
    EXPECT_EQ(numero("SELECT SUM(Quantidade) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(entrada)}), 3);

    // The same exit again, on a screen opened afresh: refused.
    const long transacoes = numero("SELECT COUNT(*) FROM Transacao");
    EXPECT_EQ(transferirPelaF11(venda, QStringLiteral("11.222.333/0002-62 - FILIAL ANÁPOLIS")), 0);
    EXPECT_TRUE(janela.rodape.contains(estoque::kOrigemTransferida)) << janela.rodape.toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), transacoes);

    // Branch → head office, sold in the branch.
    ui::formularioCarregado<frmVenda>()->close();
    janela.unidade = kAnapolis;
    const long devolucao = venderParaUnidade(QStringLiteral("Empresa"));
    ASSERT_GT(devolucao, 0);
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || PessoaID FROM Transacao WHERE TransacaoID = ?",
                    {qlonglong(devolucao)}),
              "-2|7");
    const long entradaMatriz = transferirPelaF11(devolucao, QStringLiteral(" - EMPRESA"));
    ASSERT_GT(entradaMatriz, 0);
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || PessoaID || '|' || TransacaoTransferidaID FROM Transacao "
                    "WHERE TransacaoID = ?",
                    {qlonglong(entradaMatriz)}),
              QStringLiteral("7|7|%1").arg(devolucao));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND PessoaID = 7",
                     {qlonglong(entradaMatriz)}),
              2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE PessoaID IS NULL"), 0);
}

// The units as their register leaves them: the branch a supplier only (its register offers no
// "Cliente"), the head office with no role at all. The exit still takes them as its party: the
// branch by its CNPJ typed and Enter, the head office from the client list; the entry the
// transfer writes puts the screws in the receiving unit's stock.
TEST_F(TransferenciaPelaVenda, UnidadeSemPapelDeClienteEhPartidaDaSaida)
{
    sql("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID IN (7, ?)", {qlonglong(kAnapolis)});
    sql("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 4)", {qlonglong(kAnapolis)});
    sql("UPDATE Produto SET ControlarEstoque = 1 WHERE ProdutoID = ?", {qlonglong(kParafuso)});

    frmVenda& f = abrirMenu("mnuMovSaida");
    clicar(f.btnLimpar[0]);
    EXPECT_TRUE(ui::teste::escolherTexto(f.cmbNatureza, QStringLiteral("6152 - Transferência de mercadoria")));
    ui::teste::digitarTeclado(f.txtCliente, QStringLiteral("11222333000262"));
    ui::teste::teclar(f.txtCliente, Qt::Key_Return);
    EXPECT_EQ(f.cmbCliente->texto(), QStringLiteral("Filial Anápolis"));
    EXPECT_TRUE(ui::teste::escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
    EXPECT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    EXPECT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("30/60 dias")));
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
    f.SSTab1->definirAbaAtual(0);
    const long venda = ui::tag(f.txtNumero).toLong();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(numero("SELECT PessoaID FROM Transacao WHERE TransacaoID = ?", {qlonglong(venda)}), kAnapolis);

    janela.unidade = kAnapolis;
    EXPECT_EQ(gfCalcularEstoqueAtual(kParafuso), 0);
    janela.unidade = 7;
    const long entrada = transferirPelaF11(venda, QStringLiteral("11.222.333/0002-62 - FILIAL ANÁPOLIS"));
    ASSERT_GT(entrada, 0);
    janela.unidade = kAnapolis;
    EXPECT_EQ(gfCalcularEstoqueAtual(kParafuso), 3);

    // The head office, with no role, is in the branch's client list.
    f.close();
    frmVenda& g = abrirMenu("mnuMovSaida");
    clicar(g.btnLimpar[0]);
    ui::teste::digitarTeclado(g.cmbCliente, QStringLiteral("Emp"));
    EXPECT_TRUE(ui::teste::escolherTexto(g.cmbCliente, QStringLiteral("Empresa")));
    EXPECT_EQ(g.cmbCliente->tag().toLong(), 7);
}

} // namespace
} // namespace transacoes::teste
