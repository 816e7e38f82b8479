#include "platform/ui/formulario.h"
#include "platform/ui/teclado.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

namespace {

class frmTeclas : public Formulario {
    Q_OBJECT
public:
    frmTeclas()
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtA, txtB, txtC, chk, btnOk})
            l->addWidget(w);
        connect(btnOk, &QPushButton::clicked, this, [this] { ++cliques; });
    }
    QLineEdit* txtA = new QLineEdit(this);
    QLineEdit* txtB = new QLineEdit(this);
    QLineEdit* txtC = new QLineEdit(this);
    QCheckBox* chk = new QCheckBox("x", this);
    QPushButton* btnOk = new QPushButton("&Ok", this);
    int cliques = 0;
    QList<int> teclasDoFormulario;

protected:
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers) override
    {
        teclasDoFormulario << codigo;
        if (codigo == tecla::F5)
            codigo = 0; // the form takes F5
    }
};

} // namespace

class TecladoTeste : public TesteTela {};

TEST(CodigoTecla, CodigosDoSistema)
{
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int codigo;
    };
    const Caso casos[] = {
        {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Delete, Qt::NoModifier, 46},
    };
    for (const Caso& c : casos) {
        QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod);
        EXPECT_EQ(codigoTecla(e), c.codigo) << c.tecla;
    }
    EXPECT_EQ(codigoCaractere(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier)), 13);
    EXPECT_EQ(codigoCaractere(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a")), 'a');
    EXPECT_EQ(codigoCaractere(QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier)), 0);
}

TEST_F(TecladoTeste, EnterPressionaOBotaoHabilitado)
{
    frmTeclas& f = formulario<frmTeclas>();
    enterPressiona(f.txtA, f.btnOk);
    teste::mostrar(&f);
    teste::teclar(f.txtA, Qt::Key_Tab); // another key does nothing
    teste::teclar(f.txtA, Qt::Key_Return);
    EXPECT_EQ(f.cliques, 1);
    EXPECT_TRUE(f.btnOk->hasFocus());
    f.btnOk->setEnabled(false);
    teste::teclar(f.txtA, Qt::Key_Return);
    EXPECT_EQ(f.cliques, 1);
}

TEST_F(TecladoTeste, TabSinteticoPulaOQueNaoRecebeFoco)
{
    frmTeclas& f = formulario<frmTeclas>();
    teste::mostrar(&f);
    f.txtB->setEnabled(false);
    f.txtC->hide();
    teste::focar(f.txtA);
    focarProximo();
    EXPECT_TRUE(f.chk->hasFocus());
    focarProximo(nullptr, false);
    EXPECT_TRUE(f.txtA->hasFocus());

    enviarTab(); // moves only after the running handler returns
    EXPECT_TRUE(f.txtA->hasFocus());
    teste::processarEventos();
    EXPECT_TRUE(f.chk->hasFocus());
}

TEST_F(TecladoTeste, GanchosDeTeclaEFoco)
{
    frmTeclas& f = formulario<frmTeclas>();
    QList<int> teclas;
    int focos = 0;
    aoTeclar(f.txtA, [&](int& k, Qt::KeyboardModifiers) { teclas << k; });
    aoDigitar(f.txtA, [](int& c) {
        if (c == '-')
            c = 0; // swallowed
        else if (c >= 'a' && c <= 'z')
            c -= 32; // typed in upper case
    });
    aoFocar(f.txtA, [&] { ++focos; });
    selecionarAoFocar(f.txtB);
    teste::mostrar(&f);

    teste::digitar(f.txtA, "ab-c1");
    EXPECT_EQ(f.txtA->text(), "ABC1");
    EXPECT_EQ(teclas, QList<int>({65, 66, 189, 67, 49}));
    EXPECT_GE(focos, 1);

    f.txtB->setText("tudo");
    teste::focar(f.txtB);
    EXPECT_EQ(f.txtB->selectedText(), "tudo");
}

TEST_F(TecladoTeste, PreviaDoFormularioVemAntesDosControles)
{
    frmTeclas& f = formulario<frmTeclas>();
    QList<int> doControle;
    aoTeclar(f.txtA, [&](int& k, Qt::KeyboardModifiers) { doControle << k; });
    f.definirPreviaTeclado(true);
    teste::mostrar(&f);
    teste::teclar(f.txtA, Qt::Key_F5);
    teste::teclar(f.txtA, Qt::Key_F6);
    EXPECT_EQ(f.teclasDoFormulario, QList<int>({tecla::F5, tecla::F6}));
    EXPECT_EQ(doControle, QList<int>({tecla::F6})); // F5 was taken by the form
}

// A window being destroyed drops the focus of its controls after its own members are gone:
// the controls' focus hooks, which reach into the window, must not run then.
TEST_F(TecladoTeste, JanelaDestruidaNaoRodaOsGanchosDeFoco)
{
    static int saidas = 0;
    saidas = 0;
    auto* f = new frmTeclas;
    aoPerderFoco(f->txtA, [] { ++saidas; });
    teste::mostrar(f);
    teste::focar(f->txtA);
    ASSERT_EQ(QApplication::focusWidget(), f->txtA);
    teste::focar(f->txtB);
    EXPECT_EQ(saidas, 1);
    teste::focar(f->txtA);
    delete f;
    EXPECT_EQ(saidas, 1);
}

#include "teclado_test.moc"
