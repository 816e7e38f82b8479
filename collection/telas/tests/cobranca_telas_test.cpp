// The collection windows driven as a user would: the portfolios, the slip run from the
// screen down to the PDF and the stamped titles, and the remittance screen.
#include "collection/codigos_boleto.h"
#include "collection/emissao_boletos.h"
#include "collection/remessa.h"
#include "collection/telas/frmCarte.h"
#include "collection/telas/frmEBole.h"
#include "collection/telas/frmRemes.h"
#include "collection/telas/registro_janelas_cobranca.h"
#include "collection/tests/apoio_cobranca.h"
#include "common/globais.h"
#include "platform/report/tests/apoio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/arquivos/caminhos.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/janela_teste.h"
#include "shell/menus.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

using namespace cobranca;
using namespace cobranca::teste;

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasCobranca), true);

// Typed key by key; a letter outside ASCII goes as the key event a keyboard layout sends for it.
void digitar(QWidget* w, const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class TelaCobranca : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        prepararCobranca(conexao());
        gdtDataTrabalho = QDate(2025, 3, 10);
    }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
};

TEST_F(TelaCobranca, EntradasDoMenuAbremAsTelas)
{
    gfRegistrarJanelasCobranca();
    for (const char* entrada : {"mnuCarteiraCobranca", "mnuEmissaoBoleto", "mnuGeracaoRemessa"})
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
}

TEST_F(TelaCobranca, CarteiraCompletadaEGravada)
{
    frmCarte& f = abrir<frmCarte>();
    ASSERT_EQ(f.cmbCarteira->quantidade(), 3);
    EXPECT_EQ(f.cmbCarteira->textoItem(0), "09");
    EXPECT_EQ(f.cmbCarteira->textoItem(1), "109");
    EXPECT_EQ(f.cmbCarteira->textoItem(2), "175");
    EXPECT_EQ(f.cmbCarteira->indice(), -1);
    EXPECT_FALSE(f.btnGravar->isEnabled());

    // Never saved: empty place and days, "0,00" in the fine and the interest.
    ui::teste::escolher(f.cmbCarteira, 1);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.txtLocal->text(), "");
    EXPECT_EQ(f.txtDiasRecebimento->text(), "");
    EXPECT_EQ(f.txtMulta->texto(), "0,00");
    EXPECT_EQ(f.txtJuros->texto(), "0,00");

    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbBanco, QStringLiteral("Itaú Unibanco S.A.")));
    f.txtLocal->setText(QStringLiteral("Pagável em qualquer agência bancária até o vencimento"));
    f.txtDiasRecebimento->setText(QStringLiteral("10"));
    f.txtMulta->definirTexto(QStringLiteral("2,5"));
    f.txtJuros->definirTexto(QString());
    f.txtObservacao[0]->setText(QStringLiteral("Após o vencimento, só em agências de Goiânia."));
    f.chkExibir->setChecked(true);
    // The interest is required: nothing is stored.
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Juros ao Dia (%)"))) << janela.rodape.toStdString();
    EXPECT_TRUE(
        celula(QStringLiteral("SELECT LocalPagamento FROM CarteiraCobranca WHERE CarteiraCobrancaID = 3")).isNull());

    f.txtJuros->definirTexto(QStringLiteral("0,03"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TaxaMulta * 10 FROM CarteiraCobranca WHERE "
                                           "CarteiraCobrancaID = 3")),
                     25);
    EXPECT_EQ(numero(QStringLiteral("SELECT BancoID FROM CarteiraCobranca WHERE CarteiraCobrancaID = 3")), kItau);
    EXPECT_EQ(numero(QStringLiteral("SELECT Aceite FROM CarteiraCobranca WHERE CarteiraCobrancaID = 3")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT Observacao1 FROM CarteiraCobranca WHERE CarteiraCobrancaID = 3")),
              "Após o vencimento, só em agências de Goiânia.");
    EXPECT_TRUE(
        celula(QStringLiteral("SELECT Observacao2 FROM CarteiraCobranca WHERE CarteiraCobrancaID = 3")).isNull());
    // The screen keeps what was saved; loaded again, no acceptance shows "Não".
    EXPECT_EQ(f.txtDiasRecebimento->text(), "10");
    ui::teste::clicar(f.btnLimpar);
    ui::teste::escolher(f.cmbCarteira, 1);
    EXPECT_EQ(f.cmbAceite->texto(), "Não");
    EXPECT_EQ(f.txtMulta->texto(), "2,50");
    EXPECT_EQ(f.cmbBanco->texto(), "Itaú Unibanco S.A.");
}

// The interest a day keeps the places typed, up to the five it is stored with; more are refused.
TEST_F(TelaCobranca, JurosAoDiaGuardaAsCasasDigitadas)
{
    frmCarte& f = abrir<frmCarte>();
    ui::teste::escolher(f.cmbCarteira, 2); // 175
    auto digitarJuros = [&](const char* t) {
        f.txtJuros->setFocus();
        f.txtJuros->selectAll();
        QTest::keyClicks(f.txtJuros, QString::fromLatin1(t));
        QTest::keyClick(f.txtJuros, Qt::Key_Tab);
    };
    digitarJuros("0,033");
    EXPECT_EQ(f.txtJuros->texto(), "0,033");
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TaxaJurosDia * 1000 FROM CarteiraCobranca WHERE "
                                           "CarteiraCobrancaID = 1")),
                     33);
    ui::teste::clicar(f.btnLimpar);
    ui::teste::escolher(f.cmbCarteira, 2);
    EXPECT_EQ(f.txtJuros->texto(), "0,033");

    digitarJuros("0,0333333");
    EXPECT_EQ(f.txtJuros->texto(), "0,0333333");
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("aceita até 5 casas decimais"))) << janela.rodape.toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TaxaJurosDia * 1000 FROM CarteiraCobranca WHERE "
                                           "CarteiraCobrancaID = 1")),
                     33);
}

// A fine, an interest or days below zero pass the screen's numeric checks but are not stored.
TEST_F(TelaCobranca, CarteiraNaoGuardaNegativos)
{
    frmCarte& f = abrir<frmCarte>();
    ui::teste::escolher(f.cmbCarteira, 2); // 175
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbBanco, QStringLiteral("Itaú Unibanco S.A.")));
    f.txtLocal->setText(QStringLiteral("Pagável em qualquer agência bancária"));
    const struct {
        const char* dias;
        const char* multa;
        const char* juros;
        const char* mensagem;
    } casos[] = {{"-5", "2,00", "0,03", "O campo \"Dias para o Recebimento após o Vencimento\" não pode ser negativo."},
                 {"5", "-2,00", "0,03", "O campo \"Multa (%)\" não pode ser negativo."},
                 {"5", "2,00", "-0,03", "O campo \"Juros ao Dia (%)\" não pode ser negativo."}};
    for (const auto& c : casos) {
        f.txtDiasRecebimento->setText(QString::fromLatin1(c.dias));
        f.txtMulta->definirTexto(QString::fromLatin1(c.multa));
        f.txtJuros->definirTexto(QString::fromLatin1(c.juros));
        confirmarGravacao();
        roteiro().esperarMensagem(QString::fromUtf8(c.mensagem));
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CarteiraCobranca WHERE CarteiraCobrancaID = 1 AND "
                                        "(TaxaMulta < 0 OR TaxaJurosDia < 0 OR DiasRecebimento < 0)")),
                  0)
            << c.mensagem;
    }
}

class TelaBoletos : public TelaCobranca {
protected:
    void SetUp() override
    {
        TelaCobranca::SetUp();
        inserirTituloBoleto(conexao(), 501, kClienteEmpresa, 1000.00, QDate(2026, 1, 15));
        inserirTituloBoleto(conexao(), 502, kClienteEmpresa, 0.33, QDate(2025, 2, 28));
    }
    frmEBole& abrirEscolhido()
    {
        frmEBole& f = abrir<frmEBole>();
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbBanco, QStringLiteral("Itaú Unibanco S.A.")));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("0057 / 12345-7")));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbCarteira, QStringLiteral("175")));
        return f;
    }
    long gravados()
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE DataImpressao IS NOT NULL"));
    }
};

// Two titles give a two-page PDF whose barcodes read back as computed, and "Sim" to the
// second question stamps both titles with consecutive numbers.
TEST_F(TelaBoletos, DoisTitulosDaoDuasPaginasECarimbamOsTitulos)
{
    frmEBole& f = abrirEscolhido();
    ASSERT_EQ(f.lstVenda->count(), 2);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.txtNumero->text(), "00000001");
    EXPECT_EQ(f.pisoNossoNumero(), "00000001");

    // F2 shows the title's own messages; saved for the focused title (502 comes first).
    ui::teste::teclar(f.lstVenda, Qt::Key_F2);
    EXPECT_TRUE(f.fraBoleto->isVisibleTo(&f));
    EXPECT_FALSE(f.fraGeral->isVisibleTo(&f));
    ui::teste::clicar(f.chkTodas);
    f.txtObservacao[7]->setText(QStringLiteral("Parcela única de Goiânia"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação da mensagem ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravarMensagem);
    EXPECT_EQ(f.mensagensDoTitulo(502).value(0), "Parcela única de Goiânia");
    ui::teste::teclar(f.lstVenda, Qt::Key_F3);
    EXPECT_TRUE(f.fraGeral->isVisibleTo(&f));
    f.txtObservacao[0]->setText(QStringLiteral("Obrigado pela preferência, São Paulo."));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boletos.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão dos Boletos ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(true, pdf);
    roteiro().esperarMensagem(QStringLiteral("Todos os Boletos foram impressos corretamente ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);

    EXPECT_EQ(report::teste::paginasDoPdf(pdf), 2);
    const QString textoPdf = report::teste::textoDoPdf(pdf);
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Parcela única de Goiânia")));
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Obrigado pela preferência, São Paulo.")));
    EXPECT_EQ(gravados(), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 502")), "00000001");
    EXPECT_EQ(texto(QStringLiteral("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 501")), "00000002");
    EXPECT_EQ(texto(QStringLiteral("SELECT Mensagem8 FROM MensagemBoleto WHERE LancamentoID = 502")),
              "Parcela única de Goiânia");
    EXPECT_EQ(f.lstVenda->count(), 0);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.txtNumero->text(), "00000003");
    EXPECT_EQ(f.pisoNossoNumero(), "00000003");
    // The barcodes on the pages are the ones the titles were recorded with.
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        const QStringList lidos = report::teste::barrasDoPdf(pdf);
        EXPECT_EQ(lidos.size(), 2) << lidos.join(' ').toStdString();
        for (const QString& l : lidos) {
            EXPECT_TRUE(l.startsWith(QStringLiteral("I2/5:341"))) << l.toStdString();
            EXPECT_EQ(l.size(), 5 + 44) << l.toStdString();
        }
    }
}

// "Não" to the second question writes nothing: the titles stay offered with the same numbers.
TEST_F(TelaBoletos, NaoNaoGravaNada)
{
    frmEBole& f = abrirEscolhido();
    ui::teste::clicar(f.chkTodas);
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão dos Boletos ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false);
    roteiro().esperarMensagem(QStringLiteral("Todos os Boletos foram impressos corretamente ?"), ui::Resposta::Nao);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(gravados(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM MensagemBoleto")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NossoNumero IS NOT NULL")), 0);
    EXPECT_EQ(f.lstVenda->count(), 2);
    EXPECT_TRUE(f.lstVenda->selectedItems().isEmpty());
    EXPECT_EQ(f.txtNumero->text(), "00000001");
    EXPECT_EQ(f.pisoNossoNumero(), "00000001");
}

TEST_F(TelaBoletos, NumeroAbaixoDoPisoNaoEmite)
{
    frmEBole& f = abrirEscolhido();
    ui::teste::clicar(f.chkTodas);
    // Starting above the floor is accepted; below it is refused before any question.
    executar(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = '00000041' WHERE "
                            "LancamentoID = 501"));
    ui::teste::escolherTexto(f.cmbCarteira, QStringLiteral("175"));
    EXPECT_EQ(f.pisoNossoNumero(), "00000042");
    f.txtNumero->setText(QStringLiteral("41"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), "O Nosso Número não pode ser menor do que 00000042.");
    EXPECT_EQ(f.txtNumero->text(), "00000041");
    EXPECT_EQ(gravados(), 0);
}

TEST_F(TelaBoletos, MensagensGeraisNoArquivo)
{
    {
        QFile arquivo(frmEBole::arquivoMensagens());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&arquivo) << "L1Juros, multa e correção após o vencimento\nX9ignorada\nL3Goiânia\n";
    }
    frmEBole& f = abrir<frmEBole>();
    EXPECT_EQ(f.txtObservacao[0]->text(), "Juros, multa e correção após o vencimento");
    EXPECT_EQ(f.txtObservacao[1]->text(), "");
    EXPECT_EQ(f.txtObservacao[2]->text(), "Goiânia");
    f.txtObservacao[1]->setText(QStringLiteral("São Paulo, SP"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação da mensagem ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravarMensagem1);
    ui::teste::clicar(f.btnLimpar);
    EXPECT_EQ(f.txtObservacao[1]->text(), "");
    f.msLerMensagemBoleto();
    EXPECT_EQ(f.txtObservacao[0]->text(), "Juros, multa e correção após o vencimento");
    EXPECT_EQ(f.txtObservacao[1]->text(), "São Paulo, SP");
    QFile arquivo(frmEBole::arquivoMensagens());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()).count(QLatin1Char('\n')), 7);
}

class TelaRemessa : public TelaCobranca {};

TEST_F(TelaRemessa, ContaSemModeloNaoGeraArquivo)
{
    inserirTituloBoleto(conexao(), 501, kClienteEmpresa, 1000.00, QDate(2025, 3, 10));
    executar(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = '00000001' WHERE "
                            "LancamentoID = 501"));
    frmRemes& f = abrir<frmRemes>();
    EXPECT_EQ(f.txtNomeArquivo->text(), "COBREM.TXT");
    EXPECT_EQ(f.txtDataInicial->texto(), "08/02/2025");
    EXPECT_EQ(f.lstItens->quantidade(), 0);
    EXPECT_TRUE(f.optPesquisa->marcado(1));
    EXPECT_TRUE(f.optImpressao->marcado(1));
    ui::teste::escolher(f.cboConta, 0);
    EXPECT_EQ(f.panBanco->text(), "ITAÚ UNIBANCO S.A.");
    EXPECT_EQ(f.panAgencia->text(), "0057");
    EXPECT_EQ(f.panArquivoRemessa->text(), "");
    // A title due on the final date is listed.
    ui::teste::clicar(f.bntRaioNumero);
    ASSERT_EQ(f.lstItens->quantidade(), 1);
    EXPECT_EQ(f.lstItens->texto(0, 1), QStringLiteral("PADARIA SÃO JORGE LTDA"))
        << f.lstItens->texto(0, 1).toStdString();
    EXPECT_EQ(f.lstItens->texto(0, 2), "11.222.333/0001-81");
    EXPECT_EQ(f.lstItens->texto(0, 5), "1.000,00");

    f.txtCodCarteira->setText(QStringLiteral("175"));
    f.txtCodIntrucao1->setText(QStringLiteral("01"));
    f.txtCodIntrucao2->setText(QStringLiteral("02"));
    QTemporaryDir pasta;
    f.txtPasta->setText(pasta.filePath(QStringLiteral("não existe")));
    ui::teste::clicar(f.btnExportar);
    EXPECT_EQ(janela.rodape.trimmed(),
              "O diretorio " + pasta.filePath(QStringLiteral("não existe")) + " não foi encontrado.");

    f.txtPasta->setText(pasta.path());
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(
        QStringLiteral("A conta não tem modelo de arquivo remessa: escolha-o no cadastro da conta."));
    ui::teste::clicar(f.btnExportar);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(f.lstItens->quantidade(), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL")), 0);
}

// The list offers the open slips of the chosen account's bank only: neither another bank's
// slips nor a settled one, nor a title whose slip was never issued.
TEST_F(TelaRemessa, ListaSoOsBoletosAbertosDoBancoDaConta)
{
    schema::teste::inserirPessoa(conexao(), {.id = 51,
                                             .nome = QStringLiteral("Banco Bradesco S.A."),
                                             .codigo = QStringLiteral("237"),
                                             .classes = {7}});
    executar(QStringLiteral("INSERT INTO PessoaBanco (UnidadeOperacionalID, PessoaID) VALUES (7, 51)"));
    executar(QStringLiteral(
        "INSERT INTO ContaMovimento (ContaMovimentoID, UnidadeOperacionalID, PessoaID, Agencia, DigitoAgencia, "
        "Numero, DigitoConta, ContaInvestimento, Desativada, ModeloRemessaID, CdEmpresaBanco) VALUES (2, 7, 51, "
        "'3390', 1, '0066446', 8, 0, 0, 2, '79161')"));
    executar(QStringLiteral("UPDATE CarteiraCobranca SET BancoID = 51 WHERE CarteiraCobrancaID = 2"));
    const struct {
        long id;
        long carteira; // 0: no slip issued
        int situacao;
    } titulos[] = {{501, 1, 5}, {502, 1, 6}, {503, 2, 5}, {504, 2, 3}, {505, 2, 6}, {506, 0, 5}};
    for (const auto& t : titulos) {
        inserirTituloBoleto(conexao(), t.id, kClientePessoa, 100.00, QDate(2025, 2, 20).addDays(t.id - 500));
        if (t.carteira)
            executar(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = ?, NossoNumero = ?, SituacaoID = ? "
                                    "WHERE LancamentoID = ?"),
                     {qlonglong(t.carteira), QString::number(t.id), t.situacao, qlonglong(t.id)});
    }
    frmRemes& f = abrir<frmRemes>();
    auto listados = [&f] {
        QStringList l;
        for (int i = 0; i < f.lstItens->quantidade(); ++i) l << f.lstItens->chave(i);
        return l;
    };
    ASSERT_TRUE(ui::teste::escolherTexto(f.cboConta, QStringLiteral("Banco Bradesco S.A. - 3390 - 0066446")));
    EXPECT_EQ(f.panBanco->text(), "BANCO BRADESCO S.A.");
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(listados(), (QStringList{"P503", "P504"}));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cboConta, QStringLiteral("Itaú Unibanco S.A. - 0057 - 12345")));
    EXPECT_EQ(f.lstItens->quantidade(), 0);
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(listados(), QStringList{"P501"});
}

// The folder box starts at the program folder as the system names it and takes a lower-case,
// accented folder typed key by key; a slip another workstation sent after the list was made is
// left out of the file and the screen says which.
TEST_F(TelaRemessa, PastaDigitadaETituloTomadoPorOutraEstacao)
{
    executar(QStringLiteral("UPDATE ContaMovimento SET ModeloRemessaID = 2 WHERE ContaMovimentoID = 1"));
    executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = '11444777000161' WHERE PessoaID = 7"));
    for (long id : {501L, 502L}) {
        inserirTituloBoleto(conexao(), id, kClienteEmpresa, 300.00, QDate(2025, 3, int(id) - 495));
        executar(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = ? WHERE LancamentoID = ?"),
                 {QString::number(id).rightJustified(8, QLatin1Char('0')), qlonglong(id)});
    }
    QTemporaryDir raiz;
    const QString programa = QDir(raiz.path()).filePath(QStringLiteral("programa/app3"));
    const QString remessas = QDir(raiz.path()).filePath(QStringLiteral("cobrança/são paulo"));
    ASSERT_TRUE(QDir().mkpath(programa));
    ASSERT_TRUE(QDir().mkpath(remessas));
    arquivos::definirPastaPrograma(programa);
    struct Restaurar {
        ~Restaurar() { arquivos::definirPastaPrograma(QString()); }
    } restaurar;

    frmRemes& f = abrir<frmRemes>();
    EXPECT_EQ(f.txtPasta->text(), programa);
    ui::teste::escolher(f.cboConta, 0);
    ui::teste::clicar(f.bntRaioNumero);
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    f.txtCodCarteira->setText(QStringLiteral("175"));
    f.txtCodIntrucao1->setText(QStringLiteral("09"));
    f.txtCodIntrucao2->setText(QStringLiteral("00"));
    f.txtPasta->setFocus();
    f.txtPasta->clear();
    digitar(f.txtPasta, remessas);
    QTest::keyClick(f.txtPasta, Qt::Key_Tab);
    EXPECT_EQ(f.txtPasta->text(), remessas);

    schema::teste::VigiaDaConexao vigia;
    vigia->antesDaTransacao = [this] {
        executar(QStringLiteral("UPDATE Lancamento SET NumeroRemessa = 7 WHERE LancamentoID = 502"));
    };
    const QString arquivo = QDir(remessas).filePath(QStringLiteral("COBREM.TXT"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Arquivo remessa %1 gerado com 1 título(s), remessa nº 1. Os títulos 502 "
                                             "já foram enviados em outra remessa e ficaram fora do arquivo.")
                                  .arg(arquivo));
    ui::teste::clicar(f.btnExportar);
    vigia.devolver();
    EXPECT_EQ(roteiro().pendentes(), 0);
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QStringList regs = QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(regs.size(), 5); // header, detail and fine of 501, trailer, the last CR LF
    EXPECT_EQ(regs[1].mid(37, 25).trimmed(), "501");
    EXPECT_EQ(numero(QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = 502")), 7);
}

// An export whose file the workstation could not publish after its commit left it pending; the
// clerk then sent one of its slips again from another folder. The next export to the first folder
// sets the pending file aside under a name that says so, and the screen tells the clerk in a box.
TEST_F(TelaRemessa, PendenteDeTitulosReenviadosAvisadoNaTela)
{
    executar(QStringLiteral("UPDATE ContaMovimento SET ModeloRemessaID = 2 WHERE ContaMovimentoID = 1"));
    executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = '11444777000161' WHERE PessoaID = 7"));
    for (long id : {501L, 502L, 503L}) {
        inserirTituloBoleto(conexao(), id, kClienteEmpresa, 300.00, QDate(2025, 3, int(id) - 495));
        executar(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = ? WHERE LancamentoID = ?"),
                 {QString::number(id).rightJustified(8, QLatin1Char('0')), qlonglong(id)});
    }
    QTemporaryDir pasta, outra;
    PedidoRemessa p;
    p.contaID = kContaItau;
    p.carteira = QStringLiteral("175");
    p.instrucao1 = QStringLiteral("09");
    p.instrucao2 = QStringLiteral("00");
    p.titulos = {501, 502};
    p.arquivo = pasta.filePath(QStringLiteral("COBREM.TXT"));
    {
        // The database refuses the publishing step (the first hold of the account is the claim's).
        schema::teste::VigiaDaConexao vigia;
        vigia->falharEm = QStringLiteral("SET NumeroRemessa = NumeroRemessa");
        vigia->pular = 1;
        roteiro().esperarMensagemContendo(QStringLiteral("falha simulada"));
        const comum::Resultado r = gfGravarRemessa(p, 1);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Remessa nº 1 gravada, mas o arquivo ficou em ")))
            << r.mensagem.toStdString();
    }
    p.titulos = {501};
    p.reenviar = {{501L, 1L}};
    p.arquivo = outra.filePath(QStringLiteral("COBREM.TXT"));
    ASSERT_TRUE(gfGravarRemessa(p, 1).ok);

    frmRemes& f = abrir<frmRemes>();
    ui::teste::escolher(f.cboConta, 0);
    ui::teste::clicar(f.bntRaioNumero);
    ASSERT_EQ(f.lstItens->quantidade(), 3);
    ASSERT_EQ(f.lstItens->chave(2), "P503");
    f.lstItens->definirMarcado(2, true);
    f.txtCodCarteira->setText(QStringLiteral("175"));
    f.txtCodIntrucao1->setText(QStringLiteral("09"));
    f.txtCodIntrucao2->setText(QStringLiteral("00"));
    f.txtPasta->setText(pasta.path());
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Resposta::Sim);
    roteiro()
        .esperarMensagem(QStringLiteral("O arquivo da remessa nº 1, que não tinha sido concluído, não foi enviado: os "
                                        "títulos 501 foram enviados ao banco em outra remessa depois dele. Ele foi "
                                        "separado em %1. Os títulos 502 só estavam nele: envie-os novamente. Arquivo "
                                        "remessa %2 gerado com 1 título(s), remessa nº 3.")
                             .arg(pasta.filePath(QStringLiteral("COBREM-0000001.TXT.reenviada")),
                                  pasta.filePath(QStringLiteral("COBREM.TXT"))))
        .comIcone(ui::Icone::Exclamacao);
    ui::teste::clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"COBREM-0000001.TXT.reenviada", "COBREM.TXT"}));
}

// A slip printed by the slip screen, listed and ticked on the remittance screen: the file's
// detail carries the nosso número, due date and value of the printed barcode. Sending it again
// asks, and an existing file is replaced only on yes.
TEST_F(TelaRemessa, BoletoImpressoEExportado)
{
    executar(QStringLiteral("UPDATE ContaMovimento SET ModeloRemessaID = 2 WHERE ContaMovimentoID = 1"));
    // Itaú's records carry the beneficiary's CNPJ.
    executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = '11444777000161' WHERE PessoaID = 7"));
    inserirTituloBoleto(conexao(), 501, kClienteEmpresa, 1000.00, QDate(2026, 1, 15));
    inserirTituloBoleto(conexao(), 502, kClienteEmpresa, 250.75, QDate(2025, 2, 28));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boletos.pdf"));
    {
        frmEBole& b = abrir<frmEBole>();
        ASSERT_TRUE(ui::teste::escolherTexto(b.cmbBanco, QStringLiteral("Itaú Unibanco S.A.")));
        ASSERT_TRUE(ui::teste::escolherTexto(b.cmbConta, QStringLiteral("0057 / 12345-7")));
        ASSERT_TRUE(ui::teste::escolherTexto(b.cmbCarteira, QStringLiteral("175")));
        ui::teste::clicar(b.chkTodas);
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão dos Boletos ?"), ui::Resposta::Sim);
        roteiro().esperarVisualizacao(true, pdf);
        roteiro().esperarMensagem(QStringLiteral("Todos os Boletos foram impressos corretamente ?"), ui::Resposta::Sim);
        ui::teste::clicar(b.btnGravar);
    }
    // The typed lines printed on the pages, in list order (502 first), as barcodes.
    const QString textoPdf = report::teste::textoDoPdf(pdf);
    QStringList barras;
    static const QString kLinhaDigitavel =
        QStringLiteral(R"(\d{5}\.\d{5}\s+\d{5}\.\d{6}\s+\d{5}\.\d{6}\s+\d\s+\d{14})");
    static const QRegularExpression linha(kLinhaDigitavel);
    for (auto it = linha.globalMatch(textoPdf); it.hasNext();) {
        const QString digitos = it.next().captured(0).remove(QRegularExpression(QStringLiteral(R"([^\d])")));
        if (!barras.contains(gfCodigoBarrasDaLinha(digitos))) barras << gfCodigoBarrasDaLinha(digitos);
    }
    ASSERT_EQ(barras.size(), 2) << textoPdf.toStdString();

    frmRemes& f = abrir<frmRemes>();
    ui::teste::escolher(f.cboConta, 0);
    EXPECT_EQ(f.panArquivoRemessa->text(), "CNAB 400 - Cobrança Registrada");
    f.txtDataFinal->definirTexto(QStringLiteral("31/01/2026"));
    ui::teste::clicar(f.bntRaioNumero);
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    ASSERT_EQ(f.lstItens->chave(1), "P501");
    f.lstItens->definirMarcado(1, true);
    f.txtCodCarteira->setText(QStringLiteral("175"));
    f.txtCodIntrucao1->setText(QStringLiteral("09"));
    f.txtCodIntrucao2->setText(QStringLiteral("00"));
    f.txtPasta->setText(pasta.path());
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnExportar);
    EXPECT_EQ(f.lstItens->quantidade(), 0);

    const QString caminho = pasta.filePath(QStringLiteral("COBREM.TXT"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList regs = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    arquivo.close();
    ASSERT_EQ(regs.size(), 5) << regs.join('|').toStdString(); // header, 1, 2, trailer and the last CR LF
    const QString& d = regs[1];
    const QString& barra = barras[1]; // title 501
    ASSERT_EQ(barra.size(), 44);
    // Barcode: 6-9 due factor, 10-19 value, 20-22 portfolio, 23-30 nosso número.
    EXPECT_EQ(d.mid(62, 8), barra.mid(22, 8));
    EXPECT_EQ(d.mid(83, 3), barra.mid(19, 3));
    EXPECT_EQ(d.mid(126, 13).toLongLong(), barra.mid(9, 10).toLongLong());
    const QDate vencimento = QDate::fromString(d.mid(120, 6), QStringLiteral("ddMMyy")).addYears(100);
    EXPECT_EQ(vencimento, QDate(2025, 2, 22).addDays(barra.mid(5, 4).toInt() - 1000));
    EXPECT_EQ(vencimento, QDate(2026, 1, 15));
    EXPECT_EQ(numero(QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = 501")), 1);
    EXPECT_TRUE(celula(QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = 502")).isNull());

    // Again: the title already sent asks, and so does the existing file; "Não" keeps both.
    ui::teste::escolher(f.cboConta, 0);
    f.txtDataFinal->definirTexto(QStringLiteral("31/01/2026"));
    ui::teste::clicar(f.bntRaioNumero);
    f.lstItens->definirMarcado(1, true);
    f.txtCodCarteira->setText(QStringLiteral("175"));
    f.txtCodIntrucao1->setText(QStringLiteral("09"));
    f.txtCodIntrucao2->setText(QStringLiteral("00"));
    f.txtPasta->setText(pasta.path());
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração do arquivo remessa ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral(
                                  "Os títulos 501 já foram enviados ao banco em outra remessa. Enviá-los novamente ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo ?").arg(caminho),
                              ui::Resposta::Nao);
    ui::teste::clicar(f.btnExportar);
    EXPECT_EQ(numero(QStringLiteral("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = 1")), 1);
    EXPECT_EQ(f.lstItens->quantidade(), 2);
}

} // namespace
