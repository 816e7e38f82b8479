#pragma once
// The chart of accounts as a tree: groups in bold and expanded, their
// sub-groups and the sub-groups' accounts, each level by code; node keys "G",
// "S" or "C" followed by the row's id.
#include <QChar>
#include <QString>

class QProgressBar;
namespace ui {
class Arvore;
}

namespace tesouraria {

// With a progress bar, its value follows the groups and ends at 0.
void gfMontarArvorePlano(ui::Arvore* poArvore, QProgressBar* poProgresso = nullptr);

// The letter and the id of a node key ("C12": 'C' and 12); a null letter for an empty key.
struct ChaveNo {
    QChar letra;
    long id = 0;
};
ChaveNo gfLerChaveNo(const QString& psChave);

} // namespace tesouraria
