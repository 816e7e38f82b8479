// Every window the menus open, opened on the test database and closed again: a
// window that cannot even load, or that asks something while loading, fails here;
// so does one that does not fit its room on a 1366x768 screen (the MDI area of the
// maximised main window, or the screen) or shows an action button only after scrolling
// (or another button out of reach), or gives a control that already has a layout
// another one (Qt refuses it, and what was put in the refused layout is laid out by
// nothing).
#include "app/janelas_programa.h"
#include "common/globais.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/inicializacao.h"
#include "shell/telas/ganchos_programa.h"
#include "shell/parametros_empresa.h"

#include "shell/telas/frmMDI.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMessageLogContext>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Qt's warnings of a layout refused by a control that already has one, since the
// window last opened began.
QStringList& layoutsRecusados()
{
    static QStringList mensagens;
    return mensagens;
}

QtMessageHandler gTratadorAnterior = nullptr;

void anotarLayoutRecusado(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem)
{
    if (mensagem.contains(QLatin1String("which already has a layout")))
        layoutsRecusados().append(mensagem);
    if (gTratadorAnterior)
        gTratadorAnterior(tipo, contexto, mensagem);
}

// The room the window is given: the main window's MDI area for its children,
// the screen without its panels for the others (in global coordinates).
QRect espacoDaJanela(ui::Formulario& j)
{
    QWidget* m = j.moldura();
    if (m != &j && m->parentWidget())
        return QRect(m->parentWidget()->mapToGlobal(QPoint(0, 0)), m->parentWidget()->size());
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect molduraGlobal(ui::Formulario& j)
{
    QWidget* m = j.moldura();
    if (m->isWindow())
        return m->frameGeometry();
    return QRect(m->mapToGlobal(QPoint(0, 0)), m->size());
}

// A control the window hides by design is no concern, nor one on a page of a
// stack (a tab) that is not in front.
bool mostradoNaJanela(QWidget* controle, QWidget* janela)
{
    for (QWidget* w = controle; w && w != janela; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

QString nomeDoControle(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether every ancestor up to the window shows the control whole, as the window
// opens: a control the user must scroll to is not shown.
bool visivelSemRolar(QWidget* controle, QWidget* janela, QString& onde)
{
    QRect r = controle->rect();
    for (QWidget* w = controle; w != janela; w = w->parentWidget()) {
        QWidget* pai = w->parentWidget();
        if (!pai)
            return false;
        r.translate(w->pos());
        if (!pai->rect().contains(r)) {
            onde = nomeDoControle(pai);
            return false;
        }
    }
    return true;
}

// Whether the content of a scroll area lets the user scroll to the control.
bool alcancavel(QWidget* controle, QWidget* janela, QString& onde)
{
    QRect r = controle->rect();
    for (QWidget* w = controle; w != janela; w = w->parentWidget()) {
        QWidget* pai = w->parentWidget();
        if (!pai)
            return false;
        r.translate(w->pos());
        auto* rolagem = qobject_cast<QAbstractScrollArea*>(pai->parentWidget());
        if (rolagem && rolagem->viewport() == pai) {
            r = pai->rect();
            continue;
        }
        if (!pai->rect().contains(r)) {
            onde = nomeDoControle(pai);
            return false;
        }
    }
    return true;
}

// The window's actions ("&Gravar", "Incluir <F2>") carry an access key or the key
// that presses them; the buttons beside a field ("...", "X") and the check boxes
// belong to the fields, which may scroll.
bool botaoDeAcao(QAbstractButton* b)
{
    if (!qobject_cast<QPushButton*>(b))
        return false;
    const QString t = b->text();
    return t.contains(QRegularExpression(QStringLiteral("&[^&]"))) || t.contains(QLatin1String("<F"));
}

// The action buttons shown on the window as it stands, each whole on screen
// without scrolling; every other button at least within reach.
void verificarBotoesVisiveis(QWidget* m, const QString& pagina)
{
    for (QAbstractButton* b : m->findChildren<QAbstractButton*>()) {
        if (!mostradoNaJanela(b, m) || qobject_cast<QTabBar*>(b->parentWidget()))
            continue;
        QString onde;
        const bool acao = botaoDeAcao(b);
        EXPECT_TRUE(acao ? visivelSemRolar(b, m, onde) : alcancavel(b, m, onde))
            << pagina.toStdString() << b->objectName().toStdString() << " \"" << b->text().toStdString()
            << (acao ? "\" fora da vista de " : "\" fora de ") << onde.toStdString();
    }
}

// What is checked on each window while it is open. A new check is one more row.
struct Verificacao {
    const char* descricao;
    std::function<void(const QString& nome, ui::Formulario& janela)> verificar;
};

const std::vector<Verificacao>& verificacoes()
{
    static const std::vector<Verificacao> lista = {
        {"carrega e aparece",
         [](const QString&, ui::Formulario& j) {
             EXPECT_TRUE(j.carregado());
             EXPECT_TRUE(j.moldura()->isVisible());
         }},
        {"não dá outro layout a um controle que já tem um",
         [](const QString& nome, ui::Formulario&) {
             EXPECT_TRUE(layoutsRecusados().isEmpty())
                 << nome.toStdString() << ": " << layoutsRecusados().join(QLatin1Char('\n')).toStdString();
         }},
        {"tem o nome com que foi registrada",
         [](const QString& nome, ui::Formulario& j) { EXPECT_EQ(j.objectName(), nome); }},
        {"cabe no espaço que recebe",
         [](const QString&, ui::Formulario& j) {
             const QRect espaco = espacoDaJanela(j);
             const QRect moldura = molduraGlobal(j);
             EXPECT_TRUE(espaco.contains(moldura)) << "moldura " << moldura.x() << "," << moldura.y() << " "
                                                   << moldura.width() << "x" << moldura.height() << " em "
                                                   << espaco.width() << "x" << espaco.height();
             const QSize minimo = j.moldura()->minimumSizeHint().expandedTo(j.moldura()->minimumSize());
             EXPECT_LE(minimo.width(), espaco.width());
             EXPECT_LE(minimo.height(), espaco.height());
         }},
        {"mostra todos os botões sem rolar",
         [](const QString&, ui::Formulario& j) {
             QWidget* m = j.moldura();
             verificarBotoesVisiveis(m, {});
             // Each page of a tab control in front in turn: a page's own buttons too.
             for (QTabWidget* abas : m->findChildren<QTabWidget*>()) {
                 if (!mostradoNaJanela(abas, m))
                     continue;
                 const int atual = abas->currentIndex();
                 for (int i = 0; i < abas->count(); ++i) {
                     if (i == atual || !abas->isTabVisible(i))
                         continue;
                     abas->setCurrentIndex(i);
                     ui::teste::processarEventos();
                     verificarBotoesVisiveis(m, abas->tabText(i) + QStringLiteral(": "));
                 }
                 abas->setCurrentIndex(atual);
                 ui::teste::processarEventos();
             }
         }},
    };
    return lista;
}

// What a window asks by design while it opens or closes.
struct Pergunta {
    const char* janela;
    const char* trecho;
};
const Pergunta kPerguntasPrevistas[] = {
    {"frmConfi", "será reiniciado."}, // the company parameters restart the program
    // The NF-e job windows work when shown: opened without a row, they say why not.
    {"frmNFeTransmitir", "O arquivo de lote não foi encontrado"},
    {"frmNFeConsultarSefaz", "Chave de acesso da NFe esta invalida."},
    {"frmNFeConsultarServico", "Erro ao tentar enviar a mensagem"},
    {"frmNFeValidar310", "não está nas configurações da NF-e deste usuário."},
};

// Windows that serve several screens, one Tela row per mode (the statement has three by its name).
const QStringList kVariosModos = {QStringLiteral("frmcli"), QStringLiteral("frmGerenciadorContas"),
                                  QStringLiteral("frmCLanca"), QStringLiteral("frmCBLan"),
                                  QStringLiteral("frmRenegociar"), QStringLiteral("frmCBLanLote"),
                                  QStringLiteral("frmSintegra"), QStringLiteral("frmOrPro"),
                                  QStringLiteral("frmRelVe"), QStringLiteral("frmReExtr")};
// Windows that check another window's screen: the batch settlement is a settlement.
// The contract installment dialog writes with the contract screen's rights.
const QHash<QString, QString> kTelaDeOutraJanela = {{QStringLiteral("frmCBLanLote"), QStringLiteral("frmCBLan")},
                                                    {QStringLiteral("frmConPa"), QStringLiteral("frmContr")}};

class TodasAsJanelas : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gTratadorAnterior = qInstallMessageHandler(anotarLayoutRecusado);
        gfInstalarGanchosPrograma();
        gfRegistrarJanelasPrograma();
        gfDefinirReinicio([this] { ++reinicios_; });
        // The contract form gives way to the contract settings of an unconfigured unit.
        executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) VALUES (7, 1)");
        // The main window maximised on the smallest desktop, its MDI area the children's room.
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), ui::teste::kTamanhoTela);
        principal_ = std::make_unique<frmMDI>();
        principal_->showMaximized();
        ui::teste::processarEventos();
        ui::definirAreaMdi(principal_->areaMdi);
    }
    void TearDown() override
    {
        ui::definirAreaMdi(nullptr);
        ui::destruirFormularios();
        principal_.reset();
        gfDefinirReinicio(nullptr);
        for (const QString& nome : ui::janelasRegistradas())
            ui::removerRegistroJanela(nome);
        qInstallMessageHandler(gTratadorAnterior);
        gTratadorAnterior = nullptr;
        TesteJanela::TearDown();
    }
    // Every registered window opened, checked and closed; it asks only what it asks by design.
    void abrirEFecharCadaJanela()
    {
        const QStringList nomes = ui::janelasRegistradas();
        ASSERT_FALSE(nomes.isEmpty());
        for (const QString& nome : nomes) {
            SCOPED_TRACE(nome.toStdString());
            for (const Pergunta& p : kPerguntasPrevistas)
                if (nome == QLatin1String(p.janela))
                    roteiro().esperarMensagemContendo(QString::fromUtf8(p.trecho));
            layoutsRecusados().clear();
            ui::Formulario* janela = ui::criarJanela(nome);
            ASSERT_NE(janela, nullptr);
            QPointer<ui::Formulario> viva(janela);
            ui::teste::mostrar(janela);
            ASSERT_TRUE(viva) << "a janela se fechou ao abrir";
            for (const Verificacao& v : verificacoes()) {
                SCOPED_TRACE(v.descricao);
                v.verificar(nome, *janela);
            }
            EXPECT_TRUE(janela->descarregar(ui::MotivoDescarga::Codigo));
            ui::teste::processarEventos();
            EXPECT_FALSE(viva) << "a janela ficou carregada";
            EXPECT_EQ(roteiro().pendentes(), 0);
        }
    }

    int reinicios_ = 0;
    std::unique_ptr<frmMDI> principal_;
};

TEST_F(TodasAsJanelas, CadaJanelaAbreEFechaSemPerguntarNada) { abrirEFecharCadaJanela(); }

// A beginner sees every failed check in a box: opening a window runs none of a user's checks.
TEST_F(TodasAsJanelas, CadaJanelaAbreSemPerguntarNadaAoIniciante)
{
    giNivelExperiencia = 1;
    abrirEFecharCadaJanela();
}

TEST_F(TodasAsJanelas, TelaDeCadaJanelaLevaONomeDela)
{
    for (const QString& nome : ui::janelasRegistradas()) {
        SCOPED_TRACE(nome.toStdString());
        ui::Formulario* janela = ui::criarJanela(nome);
        ASSERT_NE(janela, nullptr);
        const long tela = janela->telaAcesso();
        if (tela == ui::kSemTela)
            continue;
        const QString dona = kTelaDeOutraJanela.value(nome, nome);
        const long comONome = numero(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {dona});
        if (tela == ui::kTelaPeloNome) {
            EXPECT_LE(comONome, 1);
            continue;
        }
        EXPECT_EQ(texto(QStringLiteral("SELECT NomeForm FROM Tela WHERE TelaID = ?"), {qlonglong(tela)}).toLower(),
                  dona.toLower());
        // A window with one screen checks by number what the check by its name would find.
        if (!kVariosModos.contains(nome)) {
            EXPECT_EQ(comONome, 1);
        }
    }
}

} // namespace
