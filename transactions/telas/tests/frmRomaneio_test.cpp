// The delivery lists as a clerk works them: listed by period and situation, an open one
// deleted, one opened in its register, changed (a "Realizado" one only with an
// administrator's release, stamped only when the change is made), and both prints read back
// from their PDF.
#include "common/formatacao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "transactions/romaneio_venda.h"
#include "transactions/telas/frmRomaneio.h"
#include "transactions/telas/frmRomaneioCadastro.h"
#include "transactions/telas/rpt_romaneio.h"
#include "transactions/telas/tests/janela_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using ui::teste::clicar;

namespace transacoes::teste {
namespace {

const bool telasConhecidasRomaneio = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class JanelaRomaneio : public JanelaVenda {
protected:
    void TearDown() override
    {
        for (const char* nome : {"frmRomaneio", "frmRomaneioCadastro", "frmUnirVenda", "frmUnificarTransacao"})
            ui::removerRegistroJanela(QLatin1String(nome));
        JanelaVenda::TearDown();
    }
    // A sale of screws and nuts to the client of São Paulo, saved through the form.
    long vender()
    {
        frmVenda& f = abrirMenu("mnuMovSaida");
        clicar(f.btnLimpar[0]);
        preencherCabecalho(f);
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
        gravarLinha(f, QStringLiteral("P2"), QStringLiteral("12"));
        f.SSTab1->definirAbaAtual(0);
        return ui::tag(f.txtNumero).toLong();
    }
    void romaneio(long id, long transacao, long situacao, const char* data, const char* coleta = "7781")
    {
        sql("INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, SituacaoID, Data, NumeroColeta, "
            "NumeroReconhecimento, Motorista) VALUES (?, ?, ?, ?, ?, '9902', 'José da Silva')",
            {qlonglong(id), qlonglong(transacao), qlonglong(situacao), QString::fromLatin1(data),
             QString::fromLatin1(coleta)});
    }
    frmRomaneio& abrirLista()
    {
        gfExecutarMenu(QStringLiteral("mnuRomaneio"));
        auto* f = ui::formularioCarregado<frmRomaneio>();
        EXPECT_NE(f, nullptr);
        ui::teste::mostrar(f);
        return *f;
    }
    static int linhaDe(frmRomaneio& f, long id)
    {
        for (int l = 1; l < f.grdRomaneio->linhas(); ++l)
            if (f.grdRomaneio->textoMatriz(l, 0).toLong() == id) return l;
        return -1;
    }
    static QString pdfParaTextoRomaneio(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static bool temPdfParaTexto() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
};

TEST_F(JanelaRomaneio, ListaDoPeriodoFiltraEExcluiSoOAberto)
{
    const long a = vender(), b = vender();
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES (1, "
        "?, '000123', 1, 7)",
        {qlonglong(b)});
    romaneio(1, a, kRomaneioAberto, "2024-02-25");
    romaneio(2, b, kRomaneioRealizado, "2024-02-28");
    romaneio(3, a, kRomaneioAberto, "2024-01-10"); // before the last 30 days
    frmRomaneio& f = abrirLista();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Romaneio de Entregas"));
    // On opening: the last 30 days in the combo's first situation.
    EXPECT_EQ(f.txtDataInicio->texto(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(f.txtDataFinal->texto(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(f.cboSituacao->texto(), QStringLiteral("Aberto"));
    ASSERT_EQ(f.grdRomaneio->linhas(), 2);
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 1), QStringLiteral("000001"));
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 3), QString()); // no invoice
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 4), gfFormatarNomeProprio(QStringLiteral("Cliente de São Paulo")));
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 5), QStringLiteral("25/02/2024"));
    EXPECT_EQ(f.grdRomaneio->corFundoCelula(1, 1), QColor(192, 255, 192));
    EXPECT_FALSE(f.btnRequisitar->isEnabled());
    // Every situation of the period, newest list first.
    clicar(f.btnLimparSituacao);
    ASSERT_EQ(f.grdRomaneio->linhas(), 3);
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 0), QStringLiteral("2"));
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 2), QStringLiteral("Realizado"));
    EXPECT_EQ(f.grdRomaneio->textoMatriz(1, 3), QStringLiteral("000123"));
    EXPECT_EQ(f.grdRomaneio->corFundoCelula(2, 1), QColor(Qt::white));
    // A "Realizado" list may be opened but not deleted.
    ui::teste::clicarCelula(f.grdRomaneio, linhaDe(f, 2), 1);
    EXPECT_TRUE(f.btnRequisitar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    // An open one is deleted, and the filter returns to its start.
    f.txtDataInicio->definirTexto(QStringLiteral("01/01/2024"));
    clicar(f.bntRaioData);
    ASSERT_EQ(f.grdRomaneio->linhas(), 4);
    ui::teste::clicarCelula(f.grdRomaneio, linhaDe(f, 3), 1);
    ASSERT_TRUE(f.btnExcluir->isEnabled());
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoRomaneio WHERE TransacaoRomaneioID = 3"), 0);
    EXPECT_EQ(f.txtDataInicio->texto(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(f.cboSituacao->texto(), QStringLiteral("Aberto"));
    EXPECT_EQ(f.grdRomaneio->linhas(), 2);
    // A period that ends before it starts is not searched.
    f.txtDataInicio->definirTexto(QStringLiteral("02/03/2024"));
    clicar(f.bntRaioData);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Data Inicial\" deve ser menor ou igual ao campo \"até\"."));
    EXPECT_EQ(f.grdRomaneio->linhas(), 2);
}

TEST_F(JanelaRomaneio, RealizadoSoMudaComLiberacaoEONaoNaoDeixaCarimbo)
{
    const long a = vender();
    romaneio(5, a, kRomaneioRealizado, "2024-02-25");
    sql("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao) VALUES (7, 1, 'Entrega Centro')");
    sql("UPDATE TransacaoRomaneio SET RoteiroID = 1, Observacao = '.' WHERE TransacaoRomaneioID = 5");
    sql("UPDATE Transacao SET NotaFiscalManual = 1, NumeroNotaManual = '4521' WHERE TransacaoID = ?", {qlonglong(a)});
    sql("INSERT INTO PessoaUsuario (PessoaID, GrupoUsuarioID, NomeAcesso, UnidadeOperacionalID) VALUES (?, 2, "
        "'ANTONIO', 7)",
        {qlonglong(kVendedor)});
    frmRomaneio& f = abrirLista();
    clicar(f.btnLimparSituacao);
    ASSERT_EQ(f.grdRomaneio->linhas(), 2);
    glUsuarioID = kVendedor; // a clerk, not an administrator
    auto liberar = [this](bool libera) {
        roteiro().esperarModal(
            [libera](QDialog&) {
                gbRetorno = libera;
                glParametro1 = libera ? schema::teste::klUsuarioTesteID : 0;
                return libera ? 1 : 0;
            },
            QStringLiteral("frmLibAdm"));
    };
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& c = static_cast<frmRomaneioCadastro&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Cadastro de Romaneio de Entrega"));
            EXPECT_EQ(c.txtRomaneioId->text(), QStringLiteral("0000005"));
            EXPECT_EQ(c.lblTransacao->text(), QString::number(a).rightJustified(7, QLatin1Char('0')));
            EXPECT_EQ(c.cboSituacao->texto(), QStringLiteral("Realizado"));
            EXPECT_EQ(c.lblNumeroNF->text(), QStringLiteral("4521"));
            EXPECT_TRUE(c.txtDataSaida->isEnabled()); // a manual invoice's exit date is typed
            EXPECT_EQ(c.panDestinatarioCnpjCpf->text(), QStringLiteral("11.222.333/0001-81"));
            EXPECT_EQ(c.panDestinatarioNome->text(), QStringLiteral("CLIENTE DE SÃO PAULO"));
            EXPECT_EQ(c.txtEndereco->text(), QStringLiteral("Rua das Flores"));
            EXPECT_EQ(c.panCidade->text(), QStringLiteral("São Paulo"));
            EXPECT_EQ(c.txtMotorista->text(), QStringLiteral("JOSÉ DA SILVA"));
            EXPECT_EQ(c.cboRoteiro->texto(), QStringLiteral("Entrega Centro"));
            EXPECT_EQ(c.txtMotivo->toPlainText(), QString());
            EXPECT_TRUE(c.btnGravar->isEnabled());
            c.txtMotorista->setText(QStringLiteral("João de Goiânia"));
            c.txtDataEntrega->definirTexto(QStringLiteral("05/03/2024"));
            // The release refused: nothing is saved, no question is asked.
            liberar(false);
            clicar(c.btnGravar);
            // Released, then No: the release leaves no stamp behind.
            liberar(true);
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Nao);
            clicar(c.btnGravar);
            EXPECT_EQ(texto("SELECT COALESCE(UsuarioAdmPermissao, 0) || '|' || Motorista FROM TransacaoRomaneio"),
                      "0|José da Silva");
            // Released and confirmed: the change and its release in one write.
            liberar(true);
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            clicar(c.btnGravar);
            EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
            EXPECT_EQ(c.txtMotorista->text(), QStringLiteral("João de Goiânia")); // the screen keeps its fields
            return 0;
        },
        QStringLiteral("frmRomaneioCadastro"));
    ui::teste::clicarCelula(f.grdRomaneio, 1, 1);
    clicar(f.btnRequisitar);
    const QString gravado = QStringLiteral("%1|João de Goiânia|2024-03-05|1|.|%2");
    EXPECT_EQ(texto("SELECT UsuarioAdmPermissao || '|' || Motorista || '|' || DataEntrega || '|' || RoteiroID || '|' "
                    "|| Observacao || '|' || UsuarioAlteracao FROM TransacaoRomaneio"),
              gravado.arg(schema::teste::klUsuarioTesteID).arg(kVendedor));
}

TEST_F(JanelaRomaneio, NumeroInexistenteLimpaARegistro)
{
    const long a = vender();
    romaneio(7, a, kRomaneioLiberado, "2024-02-25");
    glParametro1 = 7;
    auto& c = ui::formulario<frmRomaneioCadastro>();
    ui::teste::mostrar(&c);
    ASSERT_EQ(c.panDestinatarioNome->text(), QStringLiteral("CLIENTE DE SÃO PAULO"));
    // A number that names no list: everything cleared, the number too, and nothing to save or print.
    for (const char* digitado : {"8", "0000070"}) {
        SCOPED_TRACE(digitado);
        c.txtRomaneioId->setText(QLatin1String(digitado));
        clicar(c.btnRaioRomaneio);
        EXPECT_EQ(c.txtRomaneioId->text(), QString());
        EXPECT_EQ(ui::tag(c.txtRomaneioId).toLong(), 0);
        EXPECT_EQ(c.panDestinatarioNome->text(), QString());
        EXPECT_EQ(c.lblTransacao->text(), QString());
        EXPECT_EQ(c.txtMotorista->text(), QString());
        EXPECT_FALSE(c.btnGravar->isEnabled());
        EXPECT_FALSE(c.btnImprimir->isEnabled());
    }
    // The list that exists loads again from the same field.
    c.txtRomaneioId->setText(QStringLiteral("7"));
    clicar(c.btnRaioRomaneio);
    EXPECT_EQ(c.txtRomaneioId->text(), QStringLiteral("0000007"));
    EXPECT_EQ(c.txtMotorista->text(), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_TRUE(c.btnGravar->isEnabled());
}

TEST_F(JanelaRomaneio, NotaDeEntregaComRoteiroProdutosEAssinatura)
{
    if (!temPdfParaTexto()) GTEST_SKIP() << "sem pdftotext";
    const long a = vender();
    romaneio(7, a, kRomaneioLiberado, "2024-02-25");
    sql("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao) VALUES (7, 1, 'Entrega Centro-Oeste')");
    sql("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, Posicao) VALUES "
        "(7, 1, 1, ?, 2), (7, 2, 1, ?, 1), (7, 3, 1, ?, 3)",
        {qlonglong(kBueno), qlonglong(kSe), qlonglong(kSavassi)});
    sql("UPDATE TransacaoRomaneio SET RoteiroID = 1, Observacao = 'Portão azul' WHERE TransacaoRomaneioID = 7");
    glParametro1 = 7;
    auto& c = ui::formulario<frmRomaneioCadastro>();
    ui::teste::mostrar(&c);
    ASSERT_TRUE(c.btnImprimir->isEnabled());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("romaneio.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    clicar(c.btnImprimir);
    const QString t = pdfParaTextoRomaneio(pdf);
    for (const char* esperado : {"Relatório de Romaneio de Entrega - 0000007",
                                 "Destinatário",
                                 "CLIENTE DE SÃO PAULO",
                                 "11.222.333/0001-81",
                                 "Rua das Flores, 100 - sala 2",
                                 "01001-000",
                                 "São Paulo/SP",
                                 "Liberado",
                                 "JOSÉ DA SILVA",
                                 "7781",
                                 "9902",
                                 "Parafuso sextavado",
                                 "Porca de aço",
                                 "12,00",
                                 "Recebido em",
                                 "_____/_____/__________",
                                 "Roteiro de Entrega",
                                 "[1] - Sé, [2] - Setor Bueno, [3] - Savassi",
                                 "Portão azul",
                                 "Veiculo / Volume"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // No carrier: its line is the separator alone.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Transportadora: +-\\n")))) << t.toStdString();
    EXPECT_EQ(gfLinhaEnderecoRomaneio(QStringLiteral("Av. Goiás"), QStringLiteral("12"), QString()),
              QStringLiteral("Av. Goiás, 12"));
}

TEST_F(JanelaRomaneio, NotaDeEntregaComAsCasasDasQuantidades)
{
    if (!temPdfParaTexto()) GTEST_SKIP() << "sem pdftotext";
    // A shop that sells by weight keeps three decimals: 0,125 kg of screws and 12 nuts.
    const long a = vender();
    sql("UPDATE Configuracao SET QuantidadeCasasProdutos = 3");
    sql("UPDATE TransacaoProduto SET Quantidade = 0.125 WHERE TransacaoID = ? AND Quantidade = 3", {qlonglong(a)});
    romaneio(8, a, kRomaneioLiberado, "2024-02-26");
    glParametro1 = 8;
    auto& c = ui::formulario<frmRomaneioCadastro>();
    ui::teste::mostrar(&c);
    ASSERT_TRUE(c.btnImprimir->isEnabled());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("romaneio.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    clicar(c.btnImprimir);
    const QString t = pdfParaTextoRomaneio(pdf);
    for (const char* esperado : {"Parafuso sextavado", "0,125", "Porca de aço", "12,000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

// The recipient's phone is printed with the area code the screen shows beside it, once: a
// number kept with its own area code is not given the city's again.
TEST_F(JanelaRomaneio, TelefoneDaNotaComODDDUmaVezSo)
{
    const struct {
        const char* ddd;
        const char* telefone;
        const char* impresso;
    } casos[] = {{"11", "3214-5678", "(11) 3214-5678"}, {"62", "98765-4321", "(62) 98765-4321"},
                 {"11", "1133334444", "1133334444"},    {"11", "(11) 3214-5678", "(11) 3214-5678"},
                 {"", "3214-5678", "3214-5678"},        {"11", "", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(gfTelefoneRomaneio(QLatin1String(c.ddd), QLatin1String(c.telefone)), QLatin1String(c.impresso))
            << c.ddd << " " << c.telefone;

    if (!temPdfParaTexto()) GTEST_SKIP() << "sem pdftotext";
    const long a = vender();
    sql("UPDATE PessoaEndereco SET Telefone1 = '3214-5678' WHERE PessoaID = ? AND TipoEnderecoID = 2",
        {qlonglong(kCliente)});
    romaneio(9, a, kRomaneioLiberado, "2024-02-26");
    glParametro1 = 9;
    auto& n = ui::formulario<frmRomaneioCadastro>();
    ui::teste::mostrar(&n);
    EXPECT_EQ(n.panDdd1->text(), QStringLiteral("11"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("romaneio.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    clicar(n.btnImprimir);
    const QString t = pdfParaTextoRomaneio(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("(11) 3214-5678"))) << t.toStdString();
}

TEST_F(JanelaRomaneio, ListagemImpressaComFiltroEPeriodo)
{
    if (!temPdfParaTexto()) GTEST_SKIP() << "sem pdftotext";
    const long a = vender(), b = vender();
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES (1, "
        "?, '000123', 1, 7)",
        {qlonglong(b)});
    romaneio(1, a, kRomaneioAberto, "2024-02-25", "5501");
    romaneio(2, b, kRomaneioRealizado, "2024-02-28", "5502");
    // Another workstation's rows stay out of this print.
    sql("INSERT INTO RelatorioDiversos (RelatorioDiversosId, NumeroHD, Valor01, Campo02) VALUES (900, 'OUTRA', 99, "
        "'Cliente de outra estação')");
    frmRomaneio& f = abrirLista();
    clicar(f.btnLimparSituacao);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    clicar(f.btnImprimir);
    const QString t = pdfParaTextoRomaneio(pdf);
    for (const char* esperado : {"Listagem de Romaneio de Entrega", "Filtro: Situação: [Todas]", "/ Cliente: [Todos]",
                                 "Período de: [31/01/2024 até 01/03/2024]", "Data Emissão", "Número da Coleta",
                                 "Realizado", "123", "5502", "5501", "28/02/2024", "Cliente de São Paulo"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("outra estação")));
    // Newest first.
    EXPECT_LT(t.indexOf(QStringLiteral("5502")), t.indexOf(QStringLiteral("5501")));
    // Two blanks before the slash, as the filter text is built.
    EXPECT_EQ(gfTextoFiltroRomaneio(QString(), QString()),
              QStringLiteral("Filtro: Situação: [Todas]  / Cliente: [Todos]"));
    EXPECT_EQ(gfTextoFiltroRomaneio(QStringLiteral("Aberto"), QStringLiteral("Comércio Goiânia")),
              QStringLiteral("Filtro: Situação: [Aberto]  / Cliente: [Comércio Goiânia]"));
}

} // namespace
} // namespace transacoes::teste
