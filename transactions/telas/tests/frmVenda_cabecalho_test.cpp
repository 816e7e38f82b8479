// The sale's header as a user fills it: the payment condition chosen survives the address
// window that the save opens for a client without a phone, and what the client's register says
// reaches the header when the client is chosen.
#include "transactions/telas/frmEndVe.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/tests/janela_venda.h"
#include "transactions/tests/venda_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "parties/enderecos_pessoa.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using ui::teste::clicar;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasDoCabecalhoVenda = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class CabecalhoVendaJanela : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        // The client's register lacks the phone: the save asks for it in the address window.
        sql("UPDATE PessoaEndereco SET Telefone1 = Null WHERE PessoaID = ?", {qlonglong(kCliente)});
    }

    // The address window as the save opens it: the phone typed, then "Continuar".
    void esperarEnderecoComTelefone(const QString& psTelefone)
    {
        roteiro().esperarModal(
            [psTelefone](QDialog& d) {
                auto& e = static_cast<frmEndVe&>(d);
                ui::teste::mostrar(&e);
                EXPECT_TRUE(e.txtFone1->text().isEmpty());
                substituirTexto(e.txtFone1, psTelefone);
                clicar(e.btnGravar);
                return 1;
            },
            QStringLiteral("frmEndVe"));
    }

    long condicaoGravada(long plTransacao)
    {
        return numero("SELECT CondicaoPagamentoID FROM Transacao WHERE TransacaoID = ?", {qlonglong(plTransacao)});
    }
};

TEST_F(CabecalhoVendaJanela, CondicaoEscolhidaSobreviveAJanelaDeEndereco)
{
    // First the client's own condition is "- Diversos" and the one chosen on the sale another;
    // then the client has none.
    sql("UPDATE CondicaoPagamento SET TipoLancamentoID = 1 WHERE CondicaoPagamentoID = 1");
    frmVenda& f = abrirMenu("mnuMovSaida");
    for (const char* condicaoDoCliente : {"1", "Null"}) {
        SCOPED_TRACE(condicaoDoCliente);
        sql(QStringLiteral("UPDATE PessoaCliente SET TipoLancamentoID = 1, CondicaoPagamentoID = %1 WHERE "
                           "PessoaID = ?")
                .arg(QLatin1String(condicaoDoCliente)),
            {qlonglong(kCliente)});
        preencherCabecalho(f);
        ASSERT_EQ(f.cmbCondicoes->texto(), QStringLiteral("30/60 dias"));
        esperarEnderecoComTelefone(QStringLiteral("1132221111"));
        clicar(f.btnGravar[0]);
        EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
        EXPECT_TRUE(f.txtNumero->text().isEmpty());
        EXPECT_EQ(f.txtFone1->text(), QStringLiteral("1132221111"));
        EXPECT_EQ(f.cmbCondicoes->texto(), QStringLiteral("30/60 dias"));
        EXPECT_EQ(f.cmbCondicoes->tag(), QString::number(kCondicao3060));

        gravarCabecalho(f);
        const long id = f.txtNumero->text().toLong();
        ASSERT_GT(id, 0) << janela.rodape.toStdString();
        EXPECT_EQ(condicaoGravada(id), kCondicao3060);
        EXPECT_EQ(texto("SELECT Telefone1 FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}),
                  QStringLiteral("1132221111"));
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("2"));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(id)}), 2);
        f.SSTab1->definirAbaAtual(0);
        clicar(f.btnLimpar[0]);
        EXPECT_TRUE(f.txtNumero->text().isEmpty());
    }
}

// The phone the client's register saved reaches the next sale of the client: its address is
// read from the register when the client is chosen.
TEST_F(CabecalhoVendaJanela, TelefoneGravadoNoCadastroChegaAVenda)
{
    pessoas::DadosEndereco comercial = pessoas::lerEnderecos(kCliente).value(0);
    ASSERT_EQ(comercial.tipoEnderecoID, pessoas::kEnderecoComercial);
    comercial.telefone1 = QStringLiteral("1132221111");
    ASSERT_EQ(pessoas::gravarEndereco(comercial, 1), kSqlExecutado);
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    EXPECT_EQ(f.txtFone1->text(), QStringLiteral("1132221111"));
    gravarCabecalho(f);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_GT(f.txtNumero->text().toLong(), 0) << janela.rodape.toStdString();
}

// Every billing address of the client reaches the additional data, in the order stored.
TEST_F(JanelaVenda, CadaEnderecoDeCobrancaChegaAosDadosAdicionais)
{
    dados->endereco(kCliente, 3, kBueno, "Avenida T-63", "1200");
    dados->endereco(kCliente, 3, kSe, "Rua São Bento", "45");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    const QString esperado = QStringLiteral("\r\nAvenida T-63, 1200 - sala 2\r\nCep: 01001-000 - Setor Bueno - "
                                            "Goiânia/GO\r\n\r\nRua São Bento, 45 - sala 2\r\nCep: 01001-000 - Sé - "
                                            "São Paulo/SP");
    EXPECT_EQ(f.venda().cabecalho().outrasInformacoes, esperado);
    EXPECT_TRUE(f.txtOutros->toPlainText().contains(QStringLiteral("Setor Bueno - Goiânia/GO")));
    EXPECT_TRUE(f.txtOutros->toPlainText().contains(QStringLiteral("Sé - São Paulo/SP")));
    // Chosen again, the client brings nothing twice.
    ui::teste::substituirTexto(f.txtCodigoCliente, QStringLiteral("C100"));
    clicar(f.btnRaioCodigoCliente);
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    ASSERT_GT(id, 0) << janela.rodape.toStdString();
    const QString gravado = texto("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)});
    EXPECT_EQ(gravado.count(QStringLiteral("Avenida T-63, 1200")), 1) << gravado.toStdString();
    EXPECT_EQ(gravado.count(QStringLiteral("Rua São Bento, 45")), 1) << gravado.toStdString();
}

} // namespace
} // namespace transacoes::teste
