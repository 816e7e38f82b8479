#pragma once
// Small pieces the user, group, password and confirmation windows share: the
// required-field check with the experience-level rule, the red / black caption,
// and building labelled controls.
#include <QString>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace apoio_acesso {

// Red caption (colour value 500) or black.
void marcarRotulo(QLabel* rotulo, bool erro);
// Status bar, and an information box titled with the login name for beginners
// (piNivel 1); the focus goes back to the field.
void avisarCampo(const QString& texto, QLabel* rotulo, QWidget* campo, int piNivel);
// "O campo "<label>" precisa ser informado." when the text is blank.
bool campoInformado(QLabel* rotulo, QWidget* campo, const QString& texto, int piNivel);
// Yes/No question titled with the login name.
bool confirmar(const QString& pergunta);

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai);
QLineEdit* caixa(const char* nome, QWidget* pai, bool senha = false);
QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai);
// The folder tree `Dir1` of the folder-choosing windows, over a model of drives and folders.
QTreeView* arvorePastas(QWidget* pai, QFileSystemModel*& modelo);

} // namespace apoio_acesso
