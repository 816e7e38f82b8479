#pragma once
// The common error box of routines that report their own failures.
#include <QString>

class QWidget;

// "Informe esta mensagem de erro para a Vantorel: ", an empty line, "Função: "
// and the routine, "Módulo: " and the module, an empty line and the description;
// lines joined by a carriage return alone; critical icon, titled gsUsuario.
// pwFormulario (may be null) gets its mouse pointer back to the arrow.
void gfExibirMensagemErro(const QString& psDescricao, QWidget* pwFormulario, const QString& psRotina,
                          const QString& psModulo);
// The text of that box.
QString gfTextoMensagemErro(const QString& psDescricao, const QString& psRotina, const QString& psModulo);
