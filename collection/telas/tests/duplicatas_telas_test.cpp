// The trade bill screen driven as a user would: an invoiced installment printed and stamped,
// read back from the PDF it printed; "No" to the check gives the title its own number back;
// "&Testar" leaves it in the list.
#include "collection/duplicatas.h"
#include "collection/telas/frmDPUni.h"
#include "collection/telas/frmEDupl.h"
#include "collection/telas/registro_janelas_cobranca.h"
#include "collection/tests/apoio_cobranca.h"
#include "common/globais.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace cobranca;
using namespace cobranca::teste;

const bool telasDasDuplicatas = (ui::registrarSomenteTelas(gfRegistrarJanelasCobranca), true);

class TelaDuplicatas : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        prepararCobranca(conexao());
        gdtDataTrabalho = QDate(2025, 3, 15);
        executar("UPDATE Pessoa SET Nome = 'Comercial Goiânia Ltda', CpfCnpj = '11444777000161' WHERE PessoaID = 7");
        executar("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
                 "Logradouro, Numero, Cep, BairroID) VALUES (7, 3, 101, 2, 'Rua Augusta', '55', '01305000', 901)");
        schema::teste::inserirTransacao(conexao(),
                                        {.id = 500, .pessoa = qlonglong(kClientePessoa), .valorTotal = 1500.0});
        executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID) "
                 "VALUES (1, 500, '000123', '2025-03-01', 7)");
        executar("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
                 "SituacaoID, TipoLancamentoID, PessoaID, TransacaoID, NotaFiscalID, ValorOriginal, DataVencimento, "
                 "DataEmissao, NumeroParcela, NumeroDocumento) VALUES (1, 7, 1, 1, 5, 1, 101, 500, 1, 1234.56, "
                 "'2025-04-10', '2025-03-01', 10, '000123/10')");
        antiga_ = frmEDupl::impressora();
        frmEDupl::impressora() = [this](const report::Documento& d) {
            report::salvarPdf(d, pasta_.filePath(QStringLiteral("bill%1.pdf").arg(++impressas_)));
        };
    }
    void TearDown() override
    {
        frmEDupl::impressora() = antiga_;
        TesteJanela::TearDown();
    }
    frmEDupl& abrir()
    {
        auto& f = ui::formulario<frmEDupl>();
        ui::teste::mostrar(&f);
        return f;
    }
    QString impressa(int n) const
    {
        return report::teste::textoDoPdf(pasta_.filePath(QStringLiteral("bill%1.pdf").arg(n)));
    }
    void responder(bool corretas)
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Duplicatas ?"), ui::Resposta::Sim);
        roteiro().esperarMensagem(QStringLiteral("Todas as Duplicatas foram impressas corretamente ?"),
                                  corretas ? ui::Resposta::Sim : ui::Resposta::Nao);
    }

    QTemporaryDir pasta_;
    int impressas_ = 0;
    std::function<void(const report::Documento&)> antiga_;
};

TEST_F(TelaDuplicatas, ImprimeCarimbaEOsDadosSaemNoPdf)
{
    EXIGIR_FERRAMENTA("pdftotext");
    frmEDupl& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Emissão de Duplicatas"));
    EXPECT_EQ(f.telaAcesso(), 38);
    ASSERT_EQ(f.lstVenda->quantidade(), 1);
    EXPECT_EQ(f.lstVenda->texto(0, 1), QStringLiteral("José da Conceição"));
    ui::teste::clicar(f.chkTodas);
    responder(true);
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(impressas_, 1);
    const QString t = impressa(1);
    for (const char* esperado :
         {"Comercial Goiânia Ltda", "000123-10", "1.234,56", "CPF: 529.982.247-25", "Nome do Sacado: José da Conceição",
          "Endereco: Rua Augusta, 55 - Sé", "DUPLICATA DE VENDA MERCANTIL,", "Mês de Março de 2025"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 1"), QStringLiteral("000123-10"));
    EXPECT_EQ(f.lstVenda->quantidade(), 0);
    EXPECT_FALSE(f.btnGravar->isEnabled());
}

TEST_F(TelaDuplicatas, NaoDevolveONumeroETestarDeixaNaLista)
{
    frmEDupl& f = abrir();
    ui::teste::clicar(f.chkTodas);
    responder(false);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(impressas_, 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 1 AND NumeroDocumento = '000123/10' AND "
                     "DataImpressao IS NULL"),
              1);
    ASSERT_EQ(f.lstVenda->quantidade(), 1);
    f.lstVenda->definirMarcado(0, true);
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Duplicatas ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnTestar);
    EXPECT_EQ(impressas_, 2);
    EXPECT_EQ(f.lstVenda->quantidade(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DataImpressao IS NULL AND NumeroDocumento = '000123/10'"),
              1);
}

TEST_F(TelaDuplicatas, CarimboRecusadoNaoImprime)
{
    frmEDupl& f = abrir();
    ui::teste::clicar(f.chkTodas);
    // Another workstation printed it meanwhile.
    executar("UPDATE Lancamento SET DataImpressao = '2025-03-14' WHERE LancamentoID = 1");
    responder(true);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(impressas_, 0);
    EXPECT_EQ(janela.rodape.trimmed(), comum::kErroGravacao);
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 1"), QStringLiteral("000123/10"));
}

// Two bills of Padaria São Jorge unified: the preview shows the total and the replaced numbers;
// only "Yes" writes the new title and turns the sources to 12, "No" leaves nothing.
TEST_F(TelaDuplicatas, UnificadaSoGravaNoSim)
{
    EXIGIR_FERRAMENTA("pdftotext");
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (100, 1)");
    for (auto [id, valor] : {std::pair{11L, 100.0}, std::pair{12L, 250.5}})
        executar("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
                 "SituacaoID, TipoLancamentoID, PessoaID, ValorOriginal, DataVencimento, DataEmissao, "
                 "NumeroDocumento) VALUES (?, 7, 1, 1, 5, 1, 100, ?, '2025-04-20', '2025-03-01', ?)",
                 {qlonglong(id), valor, QStringLiteral("00012-%1").arg(id - 10)});
    auto& f = ui::formulario<frmDPUni>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.telaAcesso(), 90);
    for (const bool sim : {false, true}) {
        f.cliente.txtCliente->setText(QStringLiteral("11222333000181"));
        ui::teste::clicar(f.cliente.btnRaioCliente);
        ASSERT_EQ(f.lstLancamentos->quantidade(), 2);
        ui::teste::clicar(f.chkSelecionaTodos);
        EXPECT_EQ(f.panValorDuplicata->text(), QStringLiteral("350,50"));
        f.txtDataEmissao->definirTexto(QStringLiteral("15/03/2025"));
        f.txtDataVencimento->definirTexto(QStringLiteral("30/04/2025"));
        const QString pdf = pasta_.filePath(QStringLiteral("unificada%1.pdf").arg(sim));
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Duplicatas ?"), ui::Resposta::Sim);
        roteiro().esperarVisualizacao(false, pdf);
        roteiro().esperarMensagem(QStringLiteral("Todas as Duplicatas foram impressas corretamente ?"),
                                  sim ? ui::Resposta::Sim : ui::Resposta::Nao);
        ui::teste::clicar(f.btnImprimir);
        const QString t = report::teste::textoDoPdf(pdf);
        const long chave = numero("SELECT MAX(LancamentoID) FROM Lancamento") + (sim ? 0 : 1);
        for (const QString& esperado :
             {QStringLiteral("350,50"), QStringLiteral("Duplicatas Unificadas:"), QStringLiteral("00012-1;"),
              QStringLiteral("00012-2"), gfNumeroDuplicataUnificada(chave), QStringLiteral("CNPJ: 11.222.333/0001-81")})
            EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12"), sim ? 2 : 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ValorOriginal = 350.5"), sim ? 1 : 0);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DuplicataUnificadaID = ? AND NumeroDocumento LIKE '0%'",
                     {qlonglong(numero("SELECT LancamentoID FROM Lancamento WHERE ValorOriginal = 350.5"))}),
              2);
}

// A standalone bill below zero is refused before it is shown, and nothing is written.
TEST_F(TelaDuplicatas, AvulsaNegativaRecusadaAntesDaImpressao)
{
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (100, 1)");
    auto& f = ui::formulario<frmDPUni>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.optTipoGeracao->opcao(1));
    f.cliente.txtCliente->setText(QStringLiteral("11222333000181"));
    ui::teste::clicar(f.cliente.btnRaioCliente);
    f.txtDataEmissao->definirTexto(QStringLiteral("15/03/2025"));
    f.txtDataVencimento->definirTexto(QStringLiteral("30/04/2025"));
    f.txtNumeroDuplicata->setText(QStringLiteral("45"));
    f.txtValorDuplicata->definirTexto(QStringLiteral("-80,00"));
    const long antes = numero("SELECT COUNT(*) FROM Lancamento");
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Duplicatas ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(ksValorAvulsaNegativo);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), antes);
}

} // namespace
