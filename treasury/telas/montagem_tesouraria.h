#pragma once
// Pieces the treasury screens share: the hourglass for the length of a handler,
// the yes/no confirmations, buttons made with their object names, and the
// message of a field refused by a screen's own rule.
#include "parties/montagem_tela.h"

#include <QString>

class QPushButton;
class QWidget;

namespace tesouraria {

using pessoas::criar;
using pessoas::rotulo;

struct CursorOcupado {
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// Yes/no box titled with the user's name; true on Yes.
bool gfConfirmar(const QString& psPergunta);
bool gfConfirmarGravacao();
bool gfConfirmarExclusao();

QPushButton* gfCriarBotao(QWidget* poPai, const char* psNome, const char* psTexto);

// A field refused by a screen's own rule (a duplicate, a length): label red,
// message in the status bar (and in a box for beginners), focus in the field.
void gfRecusarCampo(QWidget* poCampo, QWidget* poRotulo, const QString& psMensagem);

inline const QString ksRegistroExiste = QStringLiteral("Registro já existe no banco de dados central.");

} // namespace tesouraria
