/*
 * Sends key presses, typed text and focus changes to forms and checks what the form, the hooks on
 * the controls and the fields make of them. With its preview on, the form sees a key's code before
 * the control's hook does. Hooks take the code or character by reference, so they can change it,
 * or set it to 0 to take it. Two small forms supply the controls and log the codes they see, and
 * tables check how Qt keys turn into numeric codes. Forms come from formulario or, where a test
 * must destroy them itself, from new and delete.
 */
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teclado.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

namespace {

// A form with three text fields, a check box and a button. It counts the button's clicks and logs
// the keys its preview sees.
class frmTeclas : public Formulario {
    Q_OBJECT
public:
    frmTeclas()
    {
        auto* l = new QVBoxLayout(this);
        // The controls already exist at this point, because member initialisers run before the
        // constructor's body.
        for (QWidget* w : std::initializer_list<QWidget*>{txtA, txtB, txtC, chk, btnOk})
            l->addWidget(w);
        connect(btnOk, &QPushButton::clicked, this, [this] { ++cliques; });
    }
    // Every control has the form as parent, so Qt deletes them with it. Qt's default tab order is
    // the order of creation, which the focus test relies on: changing the order of these members
    // changes where Tab goes.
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
        // Logged before it is cleared, so a key the form takes still appears in its log.
        teclasDoFormulario << codigo;
        if (codigo == tecla::F5)
            codigo = 0; // the form takes F5
    }
};

} // namespace

// Adds nothing to the shared screen fixture. The code table tests use plain TEST, as they build
// key events without any window.
class TecladoTeste : public TesteTela {};

TEST(CodigoTecla, CodigosDoSistema)
{
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int codigo;
    };
    // The modifier matters as well as the key: 5 on the main keyboard is 53 and on the keypad 101,
    // while both Enter keys give 13.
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
    // The character code differs from the key code: A typed as "a" gives 'a' here, though its key
    // code is 65. Return gives 13 even with no text in the event, and F1, which types nothing,
    // gives 0.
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
    // Enter both moves the focus to the button and clicks it, once.
    teste::teclar(f.txtA, Qt::Key_Return);
    EXPECT_EQ(f.cliques, 1);
    EXPECT_TRUE(f.btnOk->hasFocus());
    // With the button disabled Enter must not click it, so the count stays at 1.
    f.btnOk->setEnabled(false);
    teste::teclar(f.txtA, Qt::Key_Return);
    EXPECT_EQ(f.cliques, 1);
}

TEST_F(TecladoTeste, TabSinteticoPulaOQueNaoRecebeFoco)
{
    frmTeclas& f = formulario<frmTeclas>();
    teste::mostrar(&f);
    // B disabled and C hidden leave the check box as the next stop after A, and A as the stop
    // before it.
    f.txtB->setEnabled(false);
    f.txtC->hide();
    teste::focar(f.txtA);
    focarProximo();
    EXPECT_TRUE(f.chk->hasFocus());
    // The false argument asks for the step backwards.
    focarProximo(nullptr, false);
    EXPECT_TRUE(f.txtA->hasFocus());

    enviarTab(); // moves only after the running handler returns
    // The focus has not moved yet: the Tab is queued, and running the events delivers it.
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
    // A typing hook gets the character, not the key. 'a' is 97 and becomes 65, which is 'A';
    // digits match neither branch and pass unchanged.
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
    // The key hook saw the hyphen as 189 although the typing hook then dropped its character, so
    // dropping a character does not hide the key.
    EXPECT_EQ(teclas, QList<int>({65, 66, 189, 67, 49}));
    EXPECT_GE(focos, 1);

    // The text is set before the focus arrives, because the selection is made at that moment.
    f.txtB->setText("tudo");
    teste::focar(f.txtB);
    EXPECT_EQ(f.txtB->selectedText(), "tudo");
}

TEST_F(TecladoTeste, PreviaDoFormularioVemAntesDosControles)
{
    frmTeclas& f = formulario<frmTeclas>();
    QList<int> doControle;
    aoTeclar(f.txtA, [&](int& k, Qt::KeyboardModifiers) { doControle << k; });
    // Without the preview the form's log would not get these keys first. F5 is cleared there and
    // goes no further; F6 passes unchanged and appears in both logs.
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
    // Static storage lets the hook count without capturing anything from the window or the test.
    // The reset on the next line keeps a repeated run from starting with the old count.
    static int saidas = 0;
    saidas = 0;
    // Made with new, since the test itself has to destroy the window while a hooked field has the
    // focus.
    auto* f = new frmTeclas;
    aoPerderFoco(f->txtA, [] { ++saidas; });
    teste::mostrar(f);
    teste::focar(f->txtA);
    ASSERT_EQ(QApplication::focusWidget(), f->txtA);
    // Shows first that the hook works on an ordinary focus loss; otherwise an unchanged count
    // after the delete would prove nothing.
    teste::focar(f->txtB);
    EXPECT_EQ(saidas, 1);
    // The focus goes back to the hooked field so that the destruction takes it away from there.
    teste::focar(f->txtA);
    delete f;
    EXPECT_EQ(saidas, 1);
}

// The same focus loss ends the field's editing: what the window connected to its controls is
// cut off, as it would run on the window's derived part already destroyed.
TEST_F(TecladoTeste, JanelaDestruidaNaoRecebeOsSinaisDosControles)
{
    static QStringList sinais;
    sinais.clear();
    auto* f = new frmTeclas;
    // The slot reads a member of the derived form, which is what makes it unfit to run once that
    // part is destroyed.
    QObject::connect(f->txtA, &QLineEdit::editingFinished, f, [f] { sinais << f->txtA->text(); });
    teste::mostrar(f);
    teste::focar(f->txtA);
    f->txtA->setText(QStringLiteral("Goiânia"));
    teste::focar(f->txtB);
    EXPECT_EQ(sinais, QStringList{QStringLiteral("Goiânia")});
    teste::focar(f->txtA);
    // The text differs from the first one, so a signal sent during the delete would show up as a
    // second entry, "São Paulo".
    f->txtA->setText(QStringLiteral("São Paulo"));
    delete f;
    EXPECT_EQ(sinais, QStringList{QStringLiteral("Goiânia")});
}

namespace {

// Mixes digits, signs, spaces and accented letters of both cases, so plain, shifted and composed
// characters all pass through the fields.
const QString kFrase = QStringLiteral("Açaí & Pão (São João); 10/12 - R$ 5,00 * 2 ÁÉÍÓÚ ãõ ç");

// A field of each kind the screens type into, on a form with or without its keyboard preview.
class frmCampos : public Formulario {
    Q_OBJECT
public:
    frmCampos()
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtTexto, txtMascara, cmbPesquisa, txtMemo})
            l->addWidget(w);
        // The mask has one position for each character of the sentence, so the whole of it fits.
        txtMascara->definirMascara(QString(kFrase.size(), QLatin1Char('C')));
    }
    QLineEdit* txtTexto = new QLineEdit(this);
    CaixaMascara* txtMascara = new CaixaMascara(this);
    Combo* cmbPesquisa = new Combo(this);
    QPlainTextEdit* txtMemo = new QPlainTextEdit(this);
    QList<int> teclasDoFormulario;

    // Each kind of field has its own way to read its text. A widget that is none of the three
    // compared is taken to be the plain field.
    QString texto(QWidget* w) const
    {
        if (w == txtMascara)
            return txtMascara->texto();
        if (w == cmbPesquisa)
            return cmbPesquisa->currentText();
        if (w == txtMemo)
            return txtMemo->toPlainText();
        return txtTexto->text();
    }

protected:
    // This form takes F6 and leaves F5 alone, so a field's hook still gets F5 with the preview on.
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers) override
    {
        teclasDoFormulario << codigo;
        if (codigo == tecla::F6)
            codigo = 0;
    }
};

} // namespace

// What a clerk types on a Brazilian keyboard reaches a hooked field whole; the hooks still
// see each key and take the ones they handle.
TEST_F(TecladoTeste, TecladoBrasileiroChegaAoCampoComGancho)
{
    // Preview off and on, times two ways of composing accents, times four fields: sixteen runs of
    // the same sentence.
    for (const bool previa : {false, true}) {
        for (const teste::Composicao composicao : {teste::Composicao::MetodoEntrada, teste::Composicao::Tecla}) {
            // A new form for each combination gives empty fields without hooks from the previous
            // one.
            auto* f = new frmCampos;
            f->definirPreviaTeclado(previa);
            teste::mostrar(f);
            const std::initializer_list<QWidget*> campos{f->txtTexto, f->txtMascara, f->cmbPesquisa, f->txtMemo};
            for (QWidget* campo : campos) {
                SCOPED_TRACE(std::string(campo->metaObject()->className()) + (previa ? " com previa" : "")
                             + (composicao == teste::Composicao::Tecla ? " tecla" : " composicao"));
                QList<int> teclas;
                QString digitados;
                int f5 = 0;
                // Enter is taken so that the multi-line field adds no line break, which would make
                // its text differ from the sentence. F5 is only counted.
                aoTeclar(campo, [&](int& k, Qt::KeyboardModifiers) {
                    teclas << k;
                    if (k == tecla::Enter)
                        k = 0; // the field takes Enter
                    else if (k == tecla::F5)
                        ++f5;
                });
                aoDigitar(campo, [&](int& c) { digitados += QChar(char16_t(c)); });
                teste::digitarTeclado(campo, kFrase, composicao);
                teste::teclar(campo, Qt::Key_Return);
                teste::teclar(campo, Qt::Key_F5);
                EXPECT_EQ(f->texto(campo), kFrase);
                EXPECT_EQ(digitados, kFrase); // the typing hooks saw every character, composed ones too
                EXPECT_EQ(f5, 1);
                EXPECT_TRUE(teclas.contains(186)); // ç's own key
                EXPECT_TRUE(teclas.contains('9')); // "(" is Shift and 9
                EXPECT_FALSE(teclas.contains(0));  // every key of the sentence has its code
                // With the preview on, the form saw Enter before the field's hook cleared it.
                if (previa) {
                    EXPECT_TRUE(f->teclasDoFormulario.contains(tecla::Enter));
                }
            }
            delete f;
        }
    }
}

// Keys without a code of their own (AltGr's ª, º, §, °) reach the field; a hook's 0 swallows
// only a key that had a code, and Home, End and F-keys keep theirs.
TEST_F(TecladoTeste, TeclaSemCodigoNaoEngolida)
{
    frmCampos& f = formulario<frmCampos>();
    QList<int> teclas;
    // Keys without a code arrive here with 0 already in place, which must not be mistaken for a
    // hook's refusal. End and F2 arrive with a code and are cleared by the hook.
    aoTeclar(f.txtTexto, [&](int& k, Qt::KeyboardModifiers) {
        teclas << k;
        if (k == tecla::End || k == tecla::F2)
            k = 0;
    });
    teste::mostrar(&f);
    teste::digitarTeclado(f.txtTexto, QStringLiteral("1ª 2º §3 40° ¹²³ £¢¬"));
    EXPECT_EQ(f.txtTexto->text(), QStringLiteral("1ª 2º §3 40° ¹²³ £¢¬"));
    teste::teclar(f.txtTexto, Qt::Key_Home);
    // Home puts the cursor at 0 and Right moves it to 1. If End were not swallowed, the cursor
    // would jump to 20, the length of the text.
    teste::teclar(f.txtTexto, Qt::Key_Right);
    EXPECT_EQ(f.txtTexto->cursorPosition(), 1);
    teste::teclar(f.txtTexto, Qt::Key_F2);
    teste::teclar(f.txtTexto, Qt::Key_End); // swallowed: the cursor stays
    EXPECT_EQ(f.txtTexto->cursorPosition(), 1);
    EXPECT_TRUE(teclas.contains(tecla::Home));
    EXPECT_TRUE(teclas.contains(tecla::F2));
}

// The typing hooks change or swallow a composed letter as they do a typed one.
TEST_F(TecladoTeste, GanchoDeDigitarTrataALetraComposta)
{
    frmCampos& f = formulario<frmCampos>();
    // Composed letters arrive as one finished character. "São" becomes "SÃo" and "Põrto" loses its
    // õ, while the é of "Tomé" matches neither branch and stays.
    aoDigitar(f.txtTexto, [](int& c) {
        if (c == u'ã')
            c = u'Ã';
        else if (c == u'õ')
            c = 0;
    });
    teste::mostrar(&f);
    teste::digitarTeclado(f.txtTexto, QStringLiteral("São Tomé e Põrto"));
    EXPECT_EQ(f.txtTexto->text(), QStringLiteral("SÃo Tomé e Prto"));
}

// The code names the key and not the sign it types: ";" and its shifted ":" both give 191, "&"
// gives the code of 7, and Á gives that of A. The dead accents have codes of their own, and ª has
// none and gives 0.
TEST(CodigoTecla, TeclasDoTecladoBrasileiro)
{
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        int codigo;
    };
    const Caso casos[] = {
        {Qt::Key_Ccedilla, Qt::NoModifier, 186},   {Qt::Key_Semicolon, Qt::NoModifier, 191},
        {Qt::Key_Colon, Qt::ShiftModifier, 191},   {Qt::Key_Ampersand, Qt::ShiftModifier, '7'},
        {Qt::Key_Dollar, Qt::ShiftModifier, '4'},  {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'}, {Qt::Key_Dead_Tilde, Qt::NoModifier, 222},
        {Qt::Key_Dead_Acute, Qt::NoModifier, 219}, {Qt::Key_Aacute, Qt::ShiftModifier, 'A'},
        {Qt::Key_Otilde, Qt::NoModifier, 'O'},     {Qt::Key_Question, Qt::ShiftModifier, 193},
        {Qt::Key_ordfeminine, Qt::NoModifier, 0},
    };
    for (const Caso& c : casos) {
        QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod);
        EXPECT_EQ(codigoTecla(e), c.codigo) << c.tecla;
    }
}

#include "teclado_test.moc"
