// The slip issue run and its write-back: consecutive numbers, the printed barcode read back
// from the PDF, all or nothing, and two workstations issuing for one portfolio.
#include "collection/carteiras.h"
#include "collection/codigos_boleto.h"
#include "collection/emissao_boletos.h"
#include "collection/pagina_boleto.h"
#include "collection/tests/apoio_cobranca.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/report/dispositivo.h"
#include "platform/report/tests/apoio.h"
#include "treasury/tests/conexao_com_falha.h"
#include "schema/fixture/exemplos_teste.h"

#include <QTemporaryDir>

namespace cobranca {
namespace {

using teste::kCarteira175;
using teste::kClienteEmpresa;
using teste::kClientePessoa;
using teste::kContaItau;
using teste::kItau;

class Emissao : public teste::TesteCobranca {
protected:
    // The slip pages measure their texts: the Gui application before the fixture's own.
    static void SetUpTestSuite() { report::teste::garantirAplicacao(); }
    void SetUp() override
    {
        TesteCobranca::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 10);
        titulo(501, kClienteEmpresa, 1000.00, QDate(2026, 1, 15));
        titulo(502, kClienteEmpresa, 0.33, QDate(2025, 2, 28));
    }
    PedidoBoletos pedido(const QString& primeiro, QList<long> titulos = {501, 502})
    {
        PedidoBoletos p;
        p.bancoID = kItau;
        p.contaID = kContaItau;
        p.carteiraID = kCarteira175;
        p.primeiroNumero = primeiro;
        p.mensagensGerais = {QStringLiteral("Obrigado pela preferência, São Paulo.")};
        p.mensagensTitulo[502] = {QStringLiteral("Parcela única de Goiânia")};
        p.titulos = titulos;
        return p;
    }
    long gravados() { return numero("SELECT COUNT(*) FROM Lancamento WHERE DataImpressao IS NOT NULL"); }
};

TEST_F(Emissao, DoisTitulosDaoDoisBoletosComNumerosSeguidos)
{
    EXPECT_EQ(gfProximoNossoNumero(kCarteira175), 1);
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1")));
    ASSERT_TRUE(e.erro.isEmpty()) << e.erro.toStdString();
    ASSERT_EQ(e.boletos.size(), 2);
    EXPECT_EQ(e.boletos[0].nossoNumero, "00000001");
    EXPECT_EQ(e.boletos[1].nossoNumero, "00000002");
    EXPECT_EQ(e.proximoNumero, 3);
    const ConteudoBoleto& b = e.boletos[0];
    EXPECT_EQ(b.textoNossoNumero, "175/00000001-7");
    EXPECT_EQ(b.codigoBanco, "341-7");
    EXPECT_EQ(b.agenciaCodigo, "0057/12345-7");
    EXPECT_EQ(b.valor, "1.000,00");
    EXPECT_EQ(b.numeroDocumento, "501");
    EXPECT_EQ(b.sacado, "Padaria São Jorge Ltda");
    EXPECT_EQ(b.documentoSacado, "CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(b.endereco, "Praça da Sé, 108 - Loja 2 - Sé");
    EXPECT_EQ(b.cidade, "São Paulo / SP");
    EXPECT_EQ(b.cep, "01001-000");
    EXPECT_EQ(b.aceite, "N");
    EXPECT_EQ(b.limite, "Não receber após 20/01/2026.");
    EXPECT_EQ(b.multa, "Cobrar multa de R$ 20,00.");
    EXPECT_EQ(b.juros, "Cobrar juros de R$ 0,33 ao dia.");
    EXPECT_EQ(b.mensagens.value(0), "Obrigado pela preferência, São Paulo.");
    EXPECT_EQ(e.boletos[1].mensagens.value(7), "Parcela única de Goiânia");
    EXPECT_EQ(e.boletos[1].limite, "Não receber após 05/03/2025.");
    EXPECT_EQ(e.boletos[1].valor, "0,33");
    // The due factor restarts: 15/01/2026 is 1327, and the code keeps its 44 digits.
    EXPECT_EQ(b.codigoBarras.mid(5, 4), "1327");
}

// What the issue run composed, drawn on the slip pages: the barcode read back from the PDF
// decodes to the computed 44 digits, the typed line and the charge texts are on the page.
TEST_F(Emissao, BoletosEmPdfTemOCodigoDeBarrasCalculado)
{
    EXIGIR_FERRAMENTA("zbarimg");
    EXIGIR_FERRAMENTA("pdftotext");
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1")));
    ASSERT_EQ(e.boletos.size(), 2);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boletos.pdf"));
    {
        report::DispositivoPdf destino(pdf);
        report::enviarDocumento(gfMontarBoletos(e.boletos), destino);
    }
    EXPECT_EQ(report::teste::paginasDoPdf(pdf), 2);
    const QStringList lidos = report::teste::barrasDoPdf(pdf);
    for (const ConteudoBoleto& s : e.boletos)
        EXPECT_TRUE(lidos.contains(QStringLiteral("I2/5:") + s.codigoBarras)) << lidos.join(' ').toStdString();
    const QString textoPdf = report::teste::textoDoPdf(pdf);
    EXPECT_TRUE(textoPdf.contains(e.boletos[0].linhaDigitavel)) << textoPdf.toStdString();
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Cobrar juros de R$ 0,33 ao dia.")));
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Não receber após 05/03/2025.")));
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("FICHA DE COMPENSAÇÃO / Autenticação Mecânica")));
}

TEST_F(Emissao, GravacaoCarimbaOsTitulosEAsMensagens)
{
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("7")));
    ASSERT_EQ(e.boletos.size(), 2);
    // Not confirmed yet: nothing is written.
    EXPECT_EQ(gravados(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MensagemBoleto"), 0);

    const comum::Resultado r = gfGravarBoletos(e, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    EXPECT_EQ(texto("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 502"), "00000008");
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 501"), e.boletos[0].textoNossoNumero);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE CarteiraCobrancaID = 1 AND DataImpressao = '2025-03-10'"),
              2);
    EXPECT_EQ(texto("SELECT Observacao3 FROM MensagemBoleto WHERE LancamentoID = 501"),
              "Cobrar juros de R$ 0,33 ao dia.");
    EXPECT_EQ(texto("SELECT Observacao4 FROM MensagemBoleto WHERE LancamentoID = 501"),
              "Não aceitar pagamento em cheque.");
    EXPECT_EQ(texto("SELECT Mensagem8 FROM MensagemBoleto WHERE LancamentoID = 502"), "Parcela única de Goiânia");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MensagemBoleto WHERE Mensagem9 IS NULL"), 2);
    EXPECT_EQ(gfProximoNossoNumero(kCarteira175), 9);
    EXPECT_TRUE(gfListarTitulosBoleto().isEmpty());
}

// A statement that fails in the middle leaves nothing: the first title is not stamped either.
TEST_F(Emissao, FalhaNoMeioDaGravacaoNaoDeixaNada)
{
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1")));
    tesouraria::teste::FalhasConexao falhas;
    falhas.falharEm(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID")).pular = 1;
    tesouraria::teste::esperarErroBanco(roteiro());
    const comum::Resultado r = gfGravarBoletos(e, 1);
    falhas.devolver();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(gravados(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MensagemBoleto"), 0);
}

// Two workstations chose the portfolio at once and both printed from number 1: the second
// write-back re-reads the numbers in its transaction and refuses, and its next run starts after.
TEST_F(Emissao, DuasEstacoesNaoGravamOMesmoNossoNumero)
{
    titulo(503, kClientePessoa, 250.00, QDate(2025, 4, 10));
    auto outra = base().abrirOutraConexao();
    const EmissaoBoletos primeira = gfPrepararBoletos(pedido(QStringLiteral("1"), {501, 502}));

    std::unique_ptr<db::Conexao> nossa = std::exchange(goConexao, std::move(outra));
    const EmissaoBoletos segunda = gfPrepararBoletos(pedido(QStringLiteral("1"), {503}));
    goConexao.swap(nossa);

    ASSERT_TRUE(gfGravarBoletos(primeira, 1).ok);
    goConexao.swap(nossa);
    const comum::Resultado recusa = gfGravarBoletos(segunda, 1);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.mensagem, "O Nosso Número 00000001 já foi gravado por outra estação. Nada foi gravado: emita "
                               "estes boletos novamente.");
    EXPECT_EQ(gfProximoNossoNumero(kCarteira175), 3);
    const EmissaoBoletos denovo = gfPrepararBoletos(pedido(QString::number(gfProximoNossoNumero(kCarteira175)), {503}));
    EXPECT_TRUE(gfGravarBoletos(denovo, 1).ok);
    goConexao.swap(nossa);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT NossoNumero) FROM Lancamento WHERE CarteiraCobrancaID = 1"), 3);
    EXPECT_EQ(texto("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 503"), "00000003");
}

// A workstation without the lock stamped our number after our re-read: the unique key
// refuses ours, nothing of the attempt stays, and the retry records the slip.
TEST_F(Emissao, NumeroTomadoDepoisDaReleituraTentaDeNovo)
{
    titulo(503, kClientePessoa, 250.00, QDate(2025, 4, 10));
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1"), {501}));
    QList<int> tentativas;
    const comum::Resultado r = gfGravarBoletos(e, 1, [&](int t) {
        tentativas << t;
        if (t == 1)
            sql("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = '00000001' WHERE LancamentoID = 503");
    });
    EXPECT_EQ(tentativas, (QList<int>{1, 2}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(texto("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 501"), "00000001");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NossoNumero IS NOT NULL"), 1);
}

TEST_F(Emissao, PagadorSemEnderecoDeCobrancaNaoHerdaODoTituloAnterior)
{
    titulo(503, kClientePessoa, 250.00, QDate(2025, 4, 10));
    const EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1"), {501, 503}));
    ASSERT_EQ(e.boletos.size(), 2);
    EXPECT_EQ(e.boletos[1].sacado, "José da Conceição");
    EXPECT_EQ(e.boletos[1].documentoSacado, "CPF: 529.982.247-25");
    EXPECT_EQ(e.boletos[1].endereco, "");
    EXPECT_EQ(e.boletos[1].cep, "");
    EXPECT_EQ(e.avisos, QStringList{"José da Conceição: Endereço de Cobrança não cadastrado."});
}

TEST_F(Emissao, BancoECarteiraQueOSistemaNaoEmite)
{
    sql("UPDATE Pessoa SET Codigo = '001' WHERE PessoaID = 50");
    EmissaoBoletos e = gfPrepararBoletos(pedido(QStringLiteral("1")));
    EXPECT_EQ(e.erro, kBancoNaoEncontrado);
    EXPECT_TRUE(e.boletos.isEmpty());
    sql("UPDATE Pessoa SET Codigo = '237' WHERE PessoaID = 50");
    e = gfPrepararBoletos(pedido(QStringLiteral("1")));
    EXPECT_EQ(e.erro, kCarteiraNaoEncontrada);
    // Portfolio 109 never completed on its screen.
    sql("UPDATE Pessoa SET Codigo = '341' WHERE PessoaID = 50");
    PedidoBoletos p = pedido(QStringLiteral("1"));
    p.carteiraID = 3;
    e = gfPrepararBoletos(p);
    EXPECT_TRUE(e.erro.startsWith("A Carteira de Cobrança 109 não foi completada")) << e.erro.toStdString();
    EXPECT_EQ(*gfPegarFormatacaoNossoNumero(kItau, 3), "00000000");
}

TEST_F(Emissao, ListaDosTitulosDaUnidade)
{
    schema::teste::inserirPessoa(conexao(), {.id = -2, .nome = QStringLiteral("Filial Goiânia")});
    titulo(600, kClientePessoa, 10, QDate(2025, 5, 1), -2);
    const QList<TituloBoleto> l = gfListarTitulosBoleto();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].lancamentoID, 502); // same payer: the earlier due date first
    EXPECT_EQ(gfLinhaTituloBoleto(l[0]), QStringLiteral("  s/n       ")
                                             + QStringLiteral("Padaria São Jorge Ltda").leftJustified(43)
                                             + QStringLiteral("28/02/2025      ") + QStringLiteral("1   ")
                                             + QStringLiteral("0,33").rightJustified(18).leftJustified(30));
    // Accounts of the current unit only.
    sql("INSERT INTO ContaMovimento (ContaMovimentoID, UnidadeOperacionalID, PessoaID, Agencia, Numero, "
        "ContaInvestimento) VALUES (2, -2, 50, '1565', '02234', 0)");
    const auto contas = gfListarAgenciaConta(kItau, true, false);
    ASSERT_EQ(contas.size(), 1);
    EXPECT_EQ(contas[0].second, "0057 / 12345-7");
}

} // namespace
} // namespace cobranca
