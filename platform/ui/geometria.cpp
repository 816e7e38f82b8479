#include "platform/ui/geometria.h"

#include <QLayout>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {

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

} // namespace ui
