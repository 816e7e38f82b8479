#pragma once
// "Retorno da Impressora Fiscal": the reading the fiscal printer wrote to its return file,
// shown read-only inside the program.
#include "platform/ui/formulario.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmRetornoImpressora : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRetornoImpressora(QWidget* pai = nullptr);

    QLabel* lblArquivo;
    QPlainTextEdit* txtRetorno;
    QPushButton* btnSair;

    // Reads the file (ANSI text, at most 2 MB); a file that cannot be read shows why.
    void mostrarArquivo(const QString& psCaminho);
};

// The return file opened in the window above, modally (installed as the result check's opener).
void gfMostrarArquivoRetornoNoPrograma(const QString& psCaminho);
