#include "platform/ui/geometria.h"

#include <QLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {

// Asks for the whole content: a window opens at the size that shows it all where
// there is room, and scrolls only where there is not.
class RolagemInteira : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int borda = 2 * frameWidth();
        return widget()->sizeHint() + QSize(borda, borda);
    }
};

// Takes out of raiz (or the layouts inside it) the innermost layout that holds
// botao, or botao's own item when raiz holds it directly.
QLayoutItem* tirarLinhaDoBotao(QLayout* raiz, QWidget* botao)
{
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        if (item->widget() == botao)
            return raiz->takeAt(i);
        QLayout* filho = item->layout();
        if (!filho)
            continue;
        if (filho->indexOf(botao) >= 0) {
            QLayoutItem* linha = raiz->takeAt(i);
            if (filho->parent())
                filho->setParent(nullptr);
            return linha;
        }
        if (QLayoutItem* achado = tirarLinhaDoBotao(filho, botao))
            return achado;
    }
    return nullptr;
}

QString& arquivo()
{
    static QString a;
    return a;
}

std::function<QString()>& usuario()
{
    static std::function<QString()> u;
    return u;
}

// One group per user; the name is kept out of the INI syntax.
QString chaveGeometria(const QString& janela)
{
    const QString dono = usuario() ? usuario()().trimmed() : QString();
    return QStringLiteral("Janelas/%1/%2")
        .arg(QString::fromLatin1(dono.toUtf8().toHex()), janela.toLower());
}

} // namespace

void definirArquivoGeometrias(const QString& psArquivo) { arquivo() = psArquivo; }

void definirUsuarioGeometrias(std::function<QString()> pfUsuario) { usuario() = std::move(pfUsuario); }

std::optional<QRect> geometriaLembrada(const QString& psJanela)
{
    if (arquivo().isEmpty())
        return std::nullopt;
    const QSettings s(arquivo(), QSettings::IniFormat);
    const QRect r = s.value(chaveGeometria(psJanela)).toRect();
    if (!r.isValid())
        return std::nullopt;
    return r;
}

void lembrarGeometria(const QString& psJanela, const QRect& pGeometria)
{
    if (arquivo().isEmpty() || !pGeometria.isValid())
        return;
    QSettings s(arquivo(), QSettings::IniFormat);
    s.setValue(chaveGeometria(psJanela), pGeometria);
}

QRect encaixar(const QRect& pJanela, const QRect& pEspaco)
{
    QRect r(pJanela.topLeft(), pJanela.size().boundedTo(pEspaco.size()));
    if (r.right() > pEspaco.right())
        r.moveRight(pEspaco.right());
    if (r.bottom() > pEspaco.bottom())
        r.moveBottom(pEspaco.bottom());
    if (r.left() < pEspaco.left())
        r.moveLeft(pEspaco.left());
    if (r.top() < pEspaco.top())
        r.moveTop(pEspaco.top());
    return r;
}

void rolarConteudo(QWidget* poJanela)
{
    QLayout* layout = poJanela ? poJanela->layout() : nullptr;
    if (!layout)
        return;
    auto* area = new QScrollArea(poJanela);
    area->setObjectName(QStringLiteral("rolagemJanela"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudoJanela"));
    // Inside the window before it takes the controls: they stay in the same
    // window, and so keep their tab order.
    area->setWidget(conteudo);
    conteudo->setLayout(layout); // takes the layout and the controls it holds
    auto* nova = new QVBoxLayout(poJanela);
    nova->setContentsMargins(0, 0, 0, 0);
    nova->addWidget(area);
}

void rolarAcimaDosBotoes(QWidget* poArea, QWidget* poBotao)
{
    QLayout* layout = poArea ? poArea->layout() : nullptr;
    if (!layout)
        return;
    QLayoutItem* botoes = poBotao ? tirarLinhaDoBotao(layout, poBotao) : nullptr;
    auto* area = new RolagemInteira(poArea);
    area->setObjectName(poArea->objectName() + QStringLiteral("Rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    conteudo->setObjectName(poArea->objectName() + QStringLiteral("Conteudo"));
    area->setWidget(conteudo);
    conteudo->setLayout(layout);
    auto* nova = new QVBoxLayout(poArea);
    nova->setContentsMargins(0, 0, 0, 0);
    nova->addWidget(area, 1);
    if (!botoes)
        return;
    if (QLayout* linha = botoes->layout()) {
        // Out of the page's layout the row loses its margins: it keeps the same distance
        // from the edges.
        auto* casca = new QHBoxLayout;
        casca->setContentsMargins(layout->contentsMargins().left(), 0, layout->contentsMargins().right(),
                                  layout->contentsMargins().bottom());
        casca->addLayout(linha);
        nova->addLayout(casca);
    } else {
        nova->addItem(botoes);
    }
}

} // namespace ui
