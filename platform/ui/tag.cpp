#include "platform/ui/tag.h"

#include <QObject>
#include <QVariant>

namespace ui {

namespace {
constexpr const char* kPropriedadeTag = "Tag";
}

QString tag(const QObject* objeto)
{
    return objeto ? objeto->property(kPropriedadeTag).toString() : QString();
}

void definirTag(QObject* objeto, const QString& valor)
{
    if (objeto)
        objeto->setProperty(kPropriedadeTag, valor);
}

void definirTag(QObject* objeto, long valor) { definirTag(objeto, QString::number(valor)); }

} // namespace ui
