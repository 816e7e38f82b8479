#pragma once
// What the NF-e job windows share: a caption panel, the step lines with their
// success and error marks, and the answer area.
#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QWidget;

namespace nfegerenciador::telas {

// A framed caption the manager fills (panNFe, panChave, ...).
QLabel* painel(const char* nome, QWidget* pai);

struct Etapas {
    QList<QLabel*> linhas;
    QList<QLabel*> ok;   // imgOK1 ...
    QList<QLabel*> erro; // imgErro1 ... (empty when the window has none)

    void esconder();
};
// One line per text, each with imgOK<n> (and imgErro<n> when comErro).
Etapas criarEtapas(QWidget* pai, QGridLayout* grade, const QStringList& textos, bool comErro);

// The answer area: multi-line, one colour for all its text.
QLabel* areaResposta(const char* nome, QWidget* pai);
void definirResposta(QLabel* area, const QString& texto, bool vermelho);

} // namespace nfegerenciador::telas
