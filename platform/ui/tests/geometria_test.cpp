// Where windows open: inside their room (scrolling when they are larger), at the
// place and size each user left them.
#include "platform/ui/formulario.h"
#include "platform/ui/geometria.h"
#include "platform/ui/teste/tela.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

using namespace ui;
using ui::teste::TesteTela;

namespace {

// A form whose controls need iAltura pixels, its buttons at the bottom.
class frmAlta : public Formulario {
    Q_OBJECT
public:
    // altura is the minimum height of the empty middle widget alone; the two fields, the two
    // buttons and the layout's spacing come on top of it, so the form needs more than that.
    explicit frmAlta(int altura = 1100)
    {
        auto* l = new QVBoxLayout(this);
        txtPrimeiro = new QLineEdit(this);
        txtSegundo = new QLineEdit(this);
        auto* meio = new QWidget(this);
        meio->setMinimumSize(500, altura);
        btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
        btnSair = new QPushButton(QStringLiteral("&Sair"), this);
        l->addWidget(txtPrimeiro);
        l->addWidget(meio);
        l->addWidget(txtSegundo);
        l->addWidget(btnGravar);
        l->addWidget(btnSair);
        // Not the layout's order.
        setTabOrder(txtSegundo, txtPrimeiro);
        // setTabOrder puts its second control right after its first, so each call starts from the
        // control the previous one ended on. The chain becomes txtSegundo, txtPrimeiro, btnSair,
        // btnGravar.
        setTabOrder(txtPrimeiro, btnSair);
        setTabOrder(btnSair, btnGravar);
    }
    QLineEdit* txtPrimeiro;
    QLineEdit* txtSegundo;
    QPushButton* btnGravar;
    QPushButton* btnSair;
};

// Low enough to open without a scroll area. Its class name matters: one test stores a geometry
// under the text "frmBaixa" and expects this form to open with it, so renaming the class means
// changing that text too.
class frmBaixa : public frmAlta {
    Q_OBJECT
public:
    frmBaixa() : frmAlta(200) {}
};

// A type of its own, so that a test can have it open beside a frmBaixa.
class frmPequena : public frmAlta {
    Q_OBJECT
public:
    frmPequena() : frmAlta(100) {}
};

// The same form with its buttons in a row that stays below the fields.
class frmAltaComBotoes : public Formulario {
    Q_OBJECT
public:
    frmAltaComBotoes()
    {
        auto* l = new QVBoxLayout(this);
        txtPrimeiro = new QLineEdit(this);
        auto* meio = new QWidget(this);
        meio->setMinimumSize(500, 1100);
        txtSegundo = new QLineEdit(this);
        auto* botoes = new QHBoxLayout;
        btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
        btnSair = new QPushButton(QStringLiteral("&Sair"), this);
        botoes->addWidget(btnGravar);
        botoes->addWidget(btnSair);
        l->addWidget(txtPrimeiro);
        l->addWidget(meio);
        l->addWidget(txtSegundo);
        l->addLayout(botoes);
        // Called last, once the fields and the button row are in the layout. It is given one
        // button, yet the whole row has to stay out of the scroll area, btnSair included. With no
        // setTabOrder here, TAB follows the order of creation: txtPrimeiro, txtSegundo, btnGravar,
        // btnSair.
        rolarAcimaDosBotoes(this, btnGravar);
    }
    QLineEdit* txtPrimeiro;
    QLineEdit* txtSegundo;
    QPushButton* btnGravar;
    QPushButton* btnSair;
};

// The next control a TAB goes to.
QWidget* proximoNaTabulacao(QWidget* w)
{
    // The focus chain is a ring that also holds widgets TAB skips, such as the plain middle
    // widget, so the walk goes on until one accepts it. It steps before testing, so w itself comes
    // back only after a full turn. At least one widget in the ring must accept TAB, or the loop
    // does not end.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

QRect molduraGlobal(Formulario& f)
{
    // The frame is either a top-level window, whose frameGeometry is already in screen coordinates
    // and counts the title bar, or an MDI subwindow placed relative to its parent, whose corner
    // has to be mapped to the screen.
    QWidget* m = f.moldura();
    return m->isWindow() ? m->frameGeometry() : QRect(m->mapToGlobal(QPoint(0, 0)), m->size());
}

class Geometria : public TesteTela {
protected:
    // The area is unregistered while it still exists, because destroying principal_ destroys the
    // area with it. The user callback captures this fixture, so it must be cleared before the
    // fixture goes.
    void TearDown() override
    {
        definirAreaMdi(nullptr);
        TesteTela::TearDown();
        principal_.reset();
        definirArquivoGeometrias(QString());
        definirUsuarioGeometrias(nullptr);
    }

    // The main window maximised, its MDI area where the children open.
    QMdiArea* areaMaximizada()
    {
        // Events run before the area is registered so that maximising has taken effect and forms
        // opened next meet the area at its full size. The returned area belongs to principal_ and
        // lives until TearDown.
        principal_ = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(principal_.get());
        principal_->setCentralWidget(area);
        principal_->showMaximized();
        ui::teste::processarEventos();
        definirAreaMdi(area);
        return area;
    }

    void lembrarPor(const QString& usuario)
    {
        definirArquivoGeometrias(pasta_.filePath(QStringLiteral("janelas.ini")));
        usuario_ = usuario;
        // The callback reads usuario_ at each call, so a test changes user by assigning that
        // member, without registering again.
        definirUsuarioGeometrias([this] { return usuario_; });
    }

    // Deleted with the fixture, so geometries saved by one test don't reach the next.
    QTemporaryDir pasta_;
    QString usuario_;
    std::unique_ptr<QMainWindow> principal_;
};

TEST_F(Geometria, EncaixarNoEspaco)
{
    // Worked case: a window at x 1200, 400 wide, would end at 1600, past 1366, so x becomes 1366 -
    // 400 = 966; likewise y becomes 728 - 300 = 428. Each axis is treated alone: in the last case
    // the height shrinks to 728 and y goes to 0, while x and the width stay.
    const QRect espaco(0, 0, 1366, 728);
    const struct {
        QRect janela, esperado;
    } casos[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},  // inside: untouched
        {{1200, 600, 400, 300}, {966, 428, 400, 300}}, // pulled back from the right and the bottom
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},
        {{10, 10, 1500, 900}, {0, 0, 1366, 728}}, // larger than the room: shrunk
        {{300, 5, 200, 1000}, {300, 0, 200, 728}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(encaixar(c.janela, espaco), c.esperado) << c.janela.x() << "," << c.janela.y();
}

TEST_F(Geometria, JanelaMaiorQueATelaRolaEMantemAOrdemDeTabulacao)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), ui::teste::kTamanhoTela);
    auto& f = formulario<frmAlta>();
    ui::teste::mostrar(&f);
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(tela.contains(molduraGlobal(f))) << f.frameGeometry().height();
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("rolagemJanela"));
    ASSERT_NE(rolagem, nullptr);
    EXPECT_TRUE(rolagem->widget()->isAncestorOf(f.btnGravar));
    // isVisible stays true for a control scrolled out of sight; it says the button is shown, not
    // that the user can see it yet.
    EXPECT_TRUE(f.btnGravar->isVisible());
    // A minimum taller than the screen would force the window back past its edge, whatever size it
    // was given.
    EXPECT_LE(f.minimumSizeHint().height(), tela.height());

    // The user scrolls to the buttons.
    rolagem->ensureWidgetVisible(f.btnSair);
    ui::teste::processarEventos();
    // The viewport's rectangle in its own coordinates, the same ones the button is mapped to
    // below, so containment means the whole button is in view.
    const QRect visivel(QPoint(0, 0), rolagem->viewport()->size());
    EXPECT_TRUE(visivel.contains(QRect(f.btnSair->mapTo(rolagem->viewport(), QPoint(0, 0)), f.btnSair->size())));

    // The order set in the constructor has to survive the controls' move into the scroll area.
    EXPECT_EQ(proximoNaTabulacao(f.txtSegundo), f.txtPrimeiro);
    EXPECT_EQ(proximoNaTabulacao(f.txtPrimeiro), f.btnSair);
    EXPECT_EQ(proximoNaTabulacao(f.btnSair), f.btnGravar);
}

// Whether the control lies whole inside the part of the window shown, unscrolled.
bool visivelNaJanela(QWidget* controle, QWidget* janela)
{
    QRect r = controle->rect();
    // Each step moves r into the parent's coordinates and checks it there, so a clip at any level
    // counts. A field far down a scrolled page fits in the page but fails at the viewport. janela
    // must be an ancestor of controle, or the walk runs out of parents.
    for (QWidget* w = controle; w != janela; w = w->parentWidget()) {
        r.translate(w->pos());
        if (!w->parentWidget()->rect().contains(r))
            return false;
    }
    return true;
}

TEST_F(Geometria, BotoesFicamAbaixoDosCamposQueRolam)
{
    QMdiArea* area = areaMaximizada();
    auto& f = formulario<frmAltaComBotoes>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(area->viewport()->rect().contains(f.moldura()->geometry()));
    auto* rolagem = f.findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    EXPECT_TRUE(rolagem->widget()->isAncestorOf(f.txtSegundo));
    EXPECT_FALSE(rolagem->isAncestorOf(f.btnGravar));
    for (QWidget* b : {f.btnGravar, f.btnSair}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(visivelNaJanela(b, f.moldura())) << b->objectName().toStdString();
    }
    // The last field is out of view until the user scrolls; the buttons come after it.
    EXPECT_FALSE(visivelNaJanela(f.txtSegundo, f.moldura()));
    EXPECT_EQ(proximoNaTabulacao(f.txtPrimeiro), f.txtSegundo);
    EXPECT_EQ(proximoNaTabulacao(f.txtSegundo), f.btnGravar);
    EXPECT_EQ(proximoNaTabulacao(f.btnGravar), f.btnSair);
}

TEST_F(Geometria, JanelaQueCabeFicaComoEra)
{
    auto& f = formulario<frmBaixa>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.findChild<QScrollArea*>(), nullptr);
    // The buttons are still direct children of the form: nothing was wrapped around them.
    EXPECT_EQ(f.btnGravar->parentWidget(), &f);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(molduraGlobal(f)));
}

TEST_F(Geometria, FilhaMaiorQueAAreaRolaDentroDela)
{
    QMdiArea* area = areaMaximizada();
    auto& f = formulario<frmAlta>();
    ui::teste::mostrar(&f);
    auto* sub = qobject_cast<QMdiSubWindow*>(f.moldura());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()))
        << sub->geometry().height() << " em " << area->viewport()->height();
    EXPECT_LE(sub->minimumSizeHint().height(), area->viewport()->height());
    ASSERT_NE(f.findChild<QScrollArea*>(QStringLiteral("rolagemJanela")), nullptr);

    // One that fits opens at the size that shows its controls.
    auto& baixa = formulario<frmBaixa>();
    ui::teste::mostrar(&baixa);
    EXPECT_EQ(baixa.findChild<QScrollArea*>(), nullptr);
    EXPECT_GE(baixa.height(), baixa.minimumSizeHint().height());
    EXPECT_TRUE(area->viewport()->rect().contains(baixa.moldura()->geometry()));
}

// A window the user maximised stays so while a register opened from it comes and
// goes, and the register opens at its own size.
TEST_F(Geometria, MaximizadaContinuaAssimQuandoAFilhaFecha)
{
    QMdiArea* area = areaMaximizada();
    auto& principal = formulario<frmBaixa>();
    ui::teste::mostrar(&principal);
    auto* sub = qobject_cast<QMdiSubWindow*>(principal.moldura());
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    ui::teste::processarEventos();
    ASSERT_TRUE(sub->isMaximized());

    auto& registro = formulario<frmPequena>();
    ui::teste::mostrar(&registro);
    auto* subRegistro = qobject_cast<QMdiSubWindow*>(registro.moldura());
    ASSERT_NE(subRegistro, nullptr);
    // By default QMdiArea maximises the next subwindow activated while the active one is
    // maximised, so opening at its own size is not a given.
    EXPECT_FALSE(subRegistro->isMaximized());
    EXPECT_LT(subRegistro->height(), area->viewport()->height());
    registro.descarregar();
    ui::teste::processarEventos();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area->viewport()->size());
}

// A register opened from a window ("..." beside a field) gives the front back to that
// window when it closes, not to one opened before it.
TEST_F(Geometria, FecharORegistroDevolveAFrenteAQuemOAbriu)
{
    QMdiArea* area = areaMaximizada();
    auto& outra = formulario<frmBaixa>();
    ui::teste::mostrar(&outra);
    auto& chamadora = formulario<frmPequena>();
    ui::teste::mostrar(&chamadora);
    // Both directions are tried: the caller is first the window opened earlier, then the one
    // opened later, so neither opening order nor its reverse can pass for the right answer.
    for (Formulario* ultima : {static_cast<Formulario*>(&outra), static_cast<Formulario*>(&chamadora)}) {
        // The user went to the other window and came back before pressing the button.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ultima == &outra ? chamadora.moldura()
                                                                               : outra.moldura()));
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ultima->moldura()));
        ui::teste::processarEventos();
        auto& registro = formulario<frmAlta>();
        ui::teste::mostrar(&registro);
        ASSERT_EQ(formularioAtivo(), &registro);
        registro.descarregar();
        ui::teste::processarEventos();
        EXPECT_EQ(area->activeSubWindow(), ultima->moldura()) << ultima->metaObject()->className();
        EXPECT_EQ(formularioAtivo(), ultima);
    }
}

TEST_F(Geometria, CadaUsuarioReencontraAJanelaOndeADeixou)
{
    lembrarPor(QStringLiteral("joão"));
    QMdiArea* area = areaMaximizada();
    const QRect deixada(40, 30, 520, 360);
    {
        auto& f = formulario<frmBaixa>();
        ui::teste::mostrar(&f);
        f.moldura()->setGeometry(deixada);
        ASSERT_TRUE(f.descarregar());
        ui::teste::processarEventos();
    }
    auto& outraVez = formulario<frmBaixa>();
    ui::teste::mostrar(&outraVez);
    EXPECT_EQ(outraVez.moldura()->geometry(), deixada);
    ASSERT_TRUE(outraVez.descarregar());
    ui::teste::processarEventos();

    // Another user has his own.
    usuario_ = QStringLiteral("maria");
    auto& deOutro = formulario<frmBaixa>();
    ui::teste::mostrar(&deOutro);
    EXPECT_NE(deOutro.moldura()->geometry(), deixada);
    ASSERT_TRUE(deOutro.descarregar());
    ui::teste::processarEventos();

    // A place off the area (a larger screen then) comes back inside it.
    usuario_ = QStringLiteral("joão");
    // Stored for the current user, so usuario_ has to be set first. It replaces the place this
    // user's last unload left.
    lembrarGeometria(QStringLiteral("frmBaixa"), QRect(3000, 2000, 520, 360));
    auto& foraDaTela = formulario<frmBaixa>();
    ui::teste::mostrar(&foraDaTela);
    EXPECT_EQ(foraDaTela.moldura()->size(), QSize(520, 360));
    EXPECT_TRUE(area->viewport()->rect().contains(foraDaTela.moldura()->geometry()));
}

TEST_F(Geometria, JanelaPropriaReencontraLugarETamanho)
{
    lembrarPor(QStringLiteral("ana"));
    {
        auto& f = formulario<frmBaixa>();
        ui::teste::mostrar(&f);
        f.move(120, 80);
        f.resize(600, 420);
        ui::teste::processarEventos();
        ASSERT_TRUE(f.descarregar());
        ui::teste::processarEventos();
    }
    auto& f = formulario<frmBaixa>();
    ui::teste::mostrar(&f);
    // pos() counts the window frame and size() does not, so mixing the two when saving or
    // restoring would shift or grow the window by its frame.
    EXPECT_EQ(f.pos(), QPoint(120, 80));
    EXPECT_EQ(f.size(), QSize(600, 420));
}

} // namespace

#include "geometria_test.moc"
