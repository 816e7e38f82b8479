#pragma once
// The free text that every form and control carries (ids of loaded rows,
// permission flags). Kept as a dynamic property, so any QObject has one.
#include <QString>

class QObject;

namespace ui {

QString tag(const QObject* objeto);
void definirTag(QObject* objeto, const QString& valor);
void definirTag(QObject* objeto, long valor);

} // namespace ui
