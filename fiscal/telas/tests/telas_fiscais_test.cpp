// The fiscal-file windows as a user drives them: the Sintegra export through the folder
// picker and its state check, the state sales file marked only after the second Yes,
// RPS issued and printed, and the service batch numbered only on confirmation.
#include "fiscal/telas/frmGNFEs.h"
#include "fiscal/telas/frmGNFSE.h"
#include "fiscal/telas/frmGRPS.h"
#include "fiscal/telas/frmSintegra.h"
#include "fiscal/telas/registro_janelas_fiscal.h"
#include "fiscal/tests/mes_fiscal_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/listamarcavel.h"
#include "schema/fixture/relatorio_teste.h"
#include "shell/menus.h"
#include "shell/telas/frmLocPasta.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

using namespace fiscal::teste;
using ui::teste::clicar;

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasFiscal), true);

// Typed key by key; a letter outside ASCII goes as the key event a keyboard layout sends for it.
void digitar(QWidget* w, const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class TelasFiscais : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        mes = std::make_unique<MesFiscal>(conexao());
        mes->preparar();
        giTipoEmpresaID = 23;
    }
    void escolherPasta(const QString& caminho)
    {
        roteiro().esperarModal(
            [caminho](QDialog& d) {
                auto& p = static_cast<frmLocPasta&>(d);
                p.msEscolherPasta(caminho);
                p.btnExportar->click();
                return 1;
            },
            QStringLiteral("frmLocPasta"));
    }
    void sim(const QString& pergunta, bool resposta = true)
    {
        roteiro().esperarMensagem(pergunta, resposta ? ui::Resposta::Sim : ui::Resposta::Nao);
    }
    std::unique_ptr<MesFiscal> mes;
    QTemporaryDir pasta;
};

TEST_F(TelasFiscais, SintegraRecusaEstadoDigitadoEGeraNaPastaEscolhida)
{
    gdtDataTrabalho = QDate(2024, 3, 31);
    auto& f = ui::formulario<frmSintegra>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(f.cmbFinalidade->texto(), QStringLiteral("Normal"));
    EXPECT_FALSE(f.cmbEstado->isEnabled());

    f.chkEntrada->setChecked(false);
    f.chkSaidas->setChecked(false);
    clicar(f.btnExportar);
    EXPECT_EQ(janela.textoRodape(), QStringLiteral(" Tipo de Transação deve ser selecionada."));
    f.chkSaidas->setChecked(true);

    // A state typed into the combo but not chosen from the list has no id: refused.
    clicar(f.optUmEstado);
    f.cmbEstado->setEditText(QStringLiteral("São Paulo"));
    clicar(f.btnExportar);
    EXPECT_EQ(janela.textoRodape(), QStringLiteral(" O campo \"Estado/UF\" precisa ser escolhido na lista."));
    clicar(f.optTodosEstados);

    clicar(f.chkTipo74);
    EXPECT_EQ(f.txtDataIventario->texto(), QStringLiteral("31/03/2024"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
    escolherPasta(pasta.path());
    sim(QStringLiteral("Confirma a geração do arquivo sintegra na pasta: ") + pasta.path() + QStringLiteral(" ?"));
    roteiro().esperarMensagem(QStringLiteral("Exportação finalizada.")).comIcone(ui::Icone::Informacao);
    clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.lblPasta->text(), pasta.path());
    QFile arquivo(QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA.TXT")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // 10, 11, four records 50 and three 51 (none for the cancelled invoice) of the exits
    // only, three 74 and 90.
    EXPECT_EQ(linhas.size(), 13);
    EXPECT_TRUE(linhas.last().startsWith("90112223330001811100424901"));

    // Leaving the picker writes nothing and empties the folder label.
    roteiro().esperarModal([](QDialog& d) {
        static_cast<frmLocPasta&>(d).btnSair->click();
        return 0;
    });
    clicar(f.btnExportar);
    EXPECT_EQ(f.lblPasta->text(), QString());
}

// Another workstation takes the file for its own write while the run goes through the month:
// the run stops with the database's text after the busy timeout, and the window exports once it is free.
TEST_F(TelasFiscais, SintegraComArquivoBloqueadoAvisaESegueUtilizavel)
{
    gdtDataTrabalho = QDate(2024, 3, 31);
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = base().arquivo();
    p.tempoEsperaMs = 50;
    std::unique_ptr<db::Conexao> propria = db::Conexao::abrir(p);
    std::swap(goConexao, propria);
    // The other workstation's closing, at the moment it writes its pages: readers are kept out.
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open(base().arquivo().toUtf8().constData(), &outra), SQLITE_OK);
    auto& f = ui::formulario<frmSintegra>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
    // Taken at the run's first turn of the events (its first records written from the month's
    // documents), before the inventory's records read the stock.
    clicar(f.chkTipo74);
    bool bloqueado = false;
    QTimer bloqueio;
    QObject::connect(&bloqueio, &QTimer::timeout, [&] {
        if (sqlite3_exec(outra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
        bloqueado = true;
        bloqueio.stop();
    });
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& local = static_cast<frmLocPasta&>(d);
            local.msEscolherPasta(pasta.path());
            local.btnExportar->click();
            bloqueio.start(0);
            return 1;
        },
        QStringLiteral("frmLocPasta"));
    sim(QStringLiteral("Confirma a geração do arquivo sintegra na pasta: ") + pasta.path() + QStringLiteral(" ?"));
    roteiro().esperarMensagemContendo("bloqueado por outro usuário").comIcone(ui::Icone::Critico);
    clicar(f.btnExportar);
    EXPECT_TRUE(bloqueado);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_FALSE(f.fraProgresso->isVisible());
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA.TXT"))));

    ASSERT_EQ(sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(outra);
    escolherPasta(pasta.path());
    sim(QStringLiteral("Confirma a geração do arquivo sintegra na pasta: ") + pasta.path() + QStringLiteral(" ?"));
    roteiro().esperarMensagem(QStringLiteral("Exportação finalizada.")).comIcone(ui::Icone::Informacao);
    clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA.TXT"))));
    std::swap(goConexao, propria);
}

TEST_F(TelasFiscais, EstadualMarcaGeradoSoDepoisDoSegundoSim)
{
    gdtDataTrabalho = QDate(2024, 3, 31);
    auto& f = ui::formulario<frmGNFEs>();
    ui::teste::mostrar(&f);
    f.txtPasta->setText(pasta.path());
    ASSERT_TRUE(ui::teste::escolherTexto(
        f.cmbSistema,
        QStringLiteral("TD-REDF - Venda a Contribuinte/Nota Fiscal Paulista - CAT - 102/2007 - São Paulo")));
    EXPECT_TRUE(f.optFuncao->marcado(1));
    f.cmbModeloNF->showPopup();
    f.cmbModeloNF->hidePopup();
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbModeloNF, QStringLiteral("Nota Fiscal Eletronica - NFE")));
    ASSERT_EQ(f.lstItens->quantidade(), 3);
    EXPECT_EQ(f.lstItens->texto(0, 3), QStringLiteral("COMÉRCIO SÃO JORGE LTDA"));
    f.lstItens->definirMarcado(0, true);

    const QString exportar = QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?");
    const QString importadas =
        QStringLiteral("Todas as notas fiscais foram IMPORTADAS no sistema da SEFAZ corretamente ?");
    sim(exportar);
    sim(importadas, false);
    clicar(f.btnExportar);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("NFM101032024A31032024.txt"))));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE NFEGerado = 1")), 0);
    sim(exportar);
    sim(importadas);
    clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(TransacaoID) FROM NotaFiscal WHERE NFEGerado = 1")),
              QStringLiteral("1"));
    // The list is rebuilt: the generated invoice left "Inclusão".
    EXPECT_EQ(f.lstItens->quantidade(), 2);
}

TEST_F(TelasFiscais, RPSEmitidosEImpressos)
{
    EXIGIR_PDFTOTEXT();
    mes->prepararServicos();
    gdtDataTrabalho = QDate(2024, 5, 31);
    auto& f = ui::formulario<frmGRPS>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optTipoSelecao->marcado(1));
    EXPECT_FALSE(f.btnGerarRPS->isEnabled());
    clicar(f.optTipoSelecao->opcao(0));
    // Back from "Emitidos" the type is chosen again: an issue makes RPS, not RPS-C.
    EXPECT_TRUE(f.optTipoRPS->marcado(0));
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00001"));
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    clicar(f.chkTodas);
    sim(QStringLiteral("Confirma a Geração do(s) RPS(s) do(s) Serviço(s) selecionado(s)?"));
    clicar(f.btnGerarRPS);
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(NumeroRPS || ':' || TipoRPS) FROM RPS")),
              QStringLiteral("1:1,2:1"));
    EXPECT_TRUE(f.optTipoSelecao->marcado(1));
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    EXPECT_EQ(f.lstItens->texto(0, 1), QStringLiteral("00002"));

    clicar(f.chkTodas);
    sim(QStringLiteral("Confirma a Impressão dos RPS(s) selecionado(s)?"));
    const QString caminho = pdf(QStringLiteral("rps.pdf"));
    roteiro().esperarVisualizacao(false, caminho);
    clicar(f.btnImprimir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString t = textoPdf(caminho);
    for (const char* trecho :
         {"RPS - RECIBO PROVISÓRIO DE SERVIÇOS", "Ferragens Paulistânia Ltda", "CNPJ: 11.222.333/0001-81",
          "Clínica Santa Cecília Ltda", "11.444.777/0001-61", "00101 - Manutenção preventiva torno CNC",
          "7498 - Manutenção de máquinas", "VALOR TOTAL DA PRESTAÇÃO DE SERVIÇOS", "207,50", "Número do RPS", "00001"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho;
}

TEST_F(TelasFiscais, LoteDeServicosNumeraSoComOSim)
{
    mes->prepararServicos();
    mes->sql(QStringLiteral("INSERT INTO RPS (RPSID, NumeroRPS, TransacaoID, TipoRPS, UnidadeOperacionalID) VALUES "
                            "(1, 1, 11, 1, 7), (2, 2, 12, 1, 7)"));
    gdtDataTrabalho = QDate(2024, 5, 31);
    auto& f = ui::formulario<frmGNFSE>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optTipoSelecao->marcado(1));
    EXPECT_EQ(f.lblMunicipio->text(), QStringLiteral("Municipio do Prestador: SÃO PAULO/SP"));
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00128"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/05/2024"));
    f.txtPasta->setText(pasta.path());
    f.msMontarLista();
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    clicar(f.chkTodas);
    const QString exportar = QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?");
    const QString importadas =
        QStringLiteral("Todas as notas fiscais foram IMPORTADAS no site da Prefeitura corretamente ?");
    sim(exportar);
    roteiro().esperarMensagem(QStringLiteral("Arquivo RPS0105A3105.txt gerado com sucesso."));
    sim(importadas, false);
    clicar(f.btnExportar);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("RPS0105A3105.txt"))));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RPS WHERE NumeroNota IS NOT NULL")), 0);

    clicar(f.chkTodas);
    sim(exportar);
    roteiro().esperarMensagem(QStringLiteral("Arquivo RPS0105A3105.txt gerado com sucesso."));
    sim(importadas);
    clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(NumeroNota) FROM RPS")), QStringLiteral("128,129"));
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00130"));
    EXPECT_EQ(f.lstItens->texto(0, 5), QStringLiteral("00128"));
}

// The folder boxes keep the folder as the system names it: the default is the program folder
// as it is, and a lower-case, accented folder typed key by key is written into.
TEST_F(TelasFiscais, PastaDigitadaComMinusculasEAcentos)
{
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("programa/app3"));
    const QString servicos = QDir(pasta.path()).filePath(QStringLiteral("notas de serviço/são paulo"));
    ASSERT_TRUE(QDir().mkpath(programa));
    ASSERT_TRUE(QDir().mkpath(servicos));
    arquivos::definirPastaPrograma(programa);
    struct Restaurar {
        ~Restaurar() { arquivos::definirPastaPrograma(QString()); }
    } restaurar;

    auto& e = ui::formulario<frmGNFEs>();
    ui::teste::mostrar(&e);
    EXPECT_EQ(e.txtPasta->text(), programa);

    mes->prepararServicos();
    mes->sql(QStringLiteral("INSERT INTO RPS (RPSID, NumeroRPS, TransacaoID, TipoRPS, UnidadeOperacionalID) VALUES "
                            "(1, 1, 11, 1, 7), (2, 2, 12, 1, 7)"));
    gdtDataTrabalho = QDate(2024, 5, 31);
    auto& f = ui::formulario<frmGNFSE>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtPasta->text(), programa);
    f.txtDataInicial->definirTexto(QStringLiteral("01/05/2024"));
    f.msMontarLista();
    ASSERT_EQ(f.lstItens->quantidade(), 2);
    f.txtPasta->setFocus();
    f.txtPasta->clear();
    digitar(f.txtPasta, servicos);
    QTest::keyClick(f.txtPasta, Qt::Key_Tab);
    EXPECT_EQ(f.txtPasta->text(), servicos);
    clicar(f.chkTodas);
    sim(QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?"));
    roteiro().esperarMensagem(QStringLiteral("Arquivo RPS0105A3105.txt gerado com sucesso."));
    sim(QStringLiteral("Todas as notas fiscais foram IMPORTADAS no site da Prefeitura corretamente ?"), false);
    clicar(f.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_TRUE(QFile::exists(QDir(servicos).filePath(QStringLiteral("RPS0105A3105.txt"))));
}

TEST_F(TelasFiscais, MenusAbremAsTelasRegistradas)
{
    gfRegistrarJanelasFiscal();
    for (const char* entrada : {"mnuExpArquivosSintegra", "mnuGerarArquivoNFSEstadual", "mnuGerarArquivoNFS", "mnuRPS"})
        EXPECT_TRUE(gfEntradaDisponivel(QString::fromLatin1(entrada))) << entrada;
    for (const char* nome : {"frmSintegra", "frmGNFEs", "frmGNFSE", "frmGRPS"})
        ui::removerRegistroJanela(QString::fromLatin1(nome));
}

} // namespace
