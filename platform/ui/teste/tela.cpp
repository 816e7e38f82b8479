#include "platform/ui/teste/tela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QRadioButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include "platform/arquivos/caminhos.h"
#include "platform/registro/registro.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teclado.h"

namespace ui::teste {

namespace {

// The offscreen platform's one screen becomes the desktop the program is made for.
void definirTelaOffscreen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return; // another platform, or a configuration of the caller's
    static QTemporaryFile configuracao(QDir::tempPath() + QStringLiteral("/telvarin-tela-XXXXXX.json"));
    if (!configuracao.open())
        return;
    configuracao.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
        "screens": [{"name": "Tela", "x": 0, "y": 0, "width": %1, "height": %2,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(kTamanhoTela.width())
                           .arg(kTamanhoTela.height())
                           .toUtf8());
    configuracao.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuracao.fileName()));
}

} // namespace

void prepararTelas(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    definirTelaOffscreen();
    // Lives until the program ends; widgets of every test need it.
    new QApplication(argc, argv);
    ApoioTelasRoteiro apoio;
    apoio.descreverJanela = [](QDialog& janela, QString& nome, QString& titulo) {
        nome = janela.objectName();
        titulo = janela.windowTitle();
    };
    apoio.imprimirEmPdf = [](QPrinter& impressora, const QString& arquivoPdf) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivoPdf);
    };
    definirApoioTelasRoteiro(std::move(apoio));
}

void TesteTela::SetUp()
{
    garantirAplicacao();
    pasta_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(pasta_->isValid());
    arquivos::definirPastaPrograma(pasta_->path());
    // A window never reads or writes the user's own NF-e settings in a test.
    registro::definirArquivoDoUsuario(pasta_->filePath(QStringLiteral("config/registro.json")));
    Combo::definirUltimaTecla(0);
    roteiro_ = std::make_unique<Roteiro>();
}

void TesteTela::TearDown()
{
    destruirFormularios();
    processarEventos();
    roteiro_.reset(); // reports the expected prompts that never came
    arquivos::definirPastaPrograma(QString());
    registro::definirArquivoDoUsuario(QString());
    pasta_.reset();
}

QString TesteTela::pastaPrograma() const { return pasta_ ? pasta_->path() : QString(); }

void processarEventos()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void mostrar(QWidget* janela)
{
    if (!janela)
        return;
    if (auto* f = qobject_cast<Formulario*>(janela))
        f->mostrar();
    else
        janela->show();
    QWidget* topo = janela->window();
    topo->activateWindow();
    QApplication::setActiveWindow(topo);
    processarEventos();
}

void focar(QWidget* controle)
{
    if (!controle)
        return;
    QWidget* topo = controle->window();
    if (QApplication::activeWindow() != topo)
        QApplication::setActiveWindow(topo);
    controle->setFocus(Qt::TabFocusReason);
    processarEventos();
}

void digitar(QWidget* controle, const QString& texto)
{
    focar(controle);
    QTest::keyClicks(controle, texto);
    processarEventos();
}

void substituirTexto(QWidget* controle, const QString& texto)
{
    focar(controle);
    selecionarTexto(controle);
    if (texto.isEmpty())
        QTest::keyClick(controle, Qt::Key_Delete);
    else
        QTest::keyClicks(controle, texto);
    processarEventos();
}

void teclar(QWidget* controle, Qt::Key t, Qt::KeyboardModifiers modificadores)
{
    focar(controle);
    QTest::keyClick(controle, t, modificadores);
    processarEventos();
}

bool clicar(QAbstractButton* botao)
{
    if (!botao) {
        ADD_FAILURE() << "botao inexistente";
        return false;
    }
    if (!botao->isVisible() || !botao->isEnabled()) {
        ADD_FAILURE() << "o usuario nao pode clicar em " << botao->objectName().toStdString()
                      << (botao->isEnabled() ? " (oculto)" : " (desabilitado)");
        return false;
    }
    // Check boxes and options take the click on their box, at the left.
    const bool caixa = qobject_cast<QCheckBox*>(botao) || qobject_cast<QRadioButton*>(botao);
    const QPoint ponto = caixa ? QPoint(std::min(8, botao->width() / 2), botao->height() / 2)
                               : botao->rect().center();
    QTest::mouseClick(botao, Qt::LeftButton, Qt::NoModifier, ponto);
    processarEventos();
    return true;
}

namespace {

// The list is dropped down and the view's item clicked, as with the mouse.
void escolherNaLista(Combo* combo, int indice)
{
    combo->showPopup();
    processarEventos();
    QAbstractItemView* vista = combo->view();
    const QModelIndex mi = combo->model()->index(indice, combo->modelColumn());
    if (!mi.isValid()) {
        combo->hidePopup();
        ADD_FAILURE() << "item " << indice << " inexistente em " << combo->objectName().toStdString();
        return;
    }
    vista->setCurrentIndex(mi);
    vista->scrollTo(mi);
    const QPoint ponto = vista->visualRect(mi).center();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    processarEventos();
    if (combo->view()->isVisible())
        combo->hidePopup();
    processarEventos();
}

} // namespace

void escolher(Combo* combo, int indice)
{
    if (!combo)
        return;
    focar(combo);
    escolherNaLista(combo, indice);
}

bool escolherTexto(Combo* combo, const QString& texto)
{
    if (!combo)
        return false;
    focar(combo);
    combo->showPopup(); // refills the list before the item is looked for
    processarEventos();
    const int i = combo->findText(texto, Qt::MatchExactly);
    combo->hidePopup();
    if (i < 0) {
        ADD_FAILURE() << "item \"" << texto.toStdString() << "\" inexistente em "
                      << combo->objectName().toStdString();
        return false;
    }
    escolherNaLista(combo, i);
    return true;
}

void clicarCelula(Grade* grade, int linha, int coluna, bool duplo)
{
    if (!grade)
        return;
    focar(grade);
    if (linha < grade->linhasFixas()) {
        QHeaderView* cab = grade->horizontalHeader();
        const QPoint p(cab->sectionViewportPosition(coluna) + cab->sectionSize(coluna) / 2,
                       cab->height() / 2);
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        if (duplo)
            QTest::mouseDClick(cab->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    } else {
        const int r = linha - grade->linhasFixas();
        grade->scrollTo(grade->model()->index(r, coluna));
        const QPoint p = grade->visualRect(grade->model()->index(r, coluna)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        if (duplo)
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    processarEventos();
}

void clicarMarca(ListaMarcavel* lista, int indice)
{
    if (!lista)
        return;
    QAbstractItemModel* modelo = lista->model();
    const QModelIndex caixa = modelo->index(indice, 0);
    if (!caixa.isValid()) {
        ADD_FAILURE() << "item " << indice << " inexistente";
        return;
    }
    // The box sits at the start of the first column; a click there asks the model for the
    // other state, as the view's delegate does.
    const bool marcado = caixa.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    modelo->setData(caixa, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    processarEventos();
}

} // namespace ui::teste
