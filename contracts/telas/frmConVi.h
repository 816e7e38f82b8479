#pragma once
// "Visualizar Contrato": the contract's document, handed to the desktop's document program
// (never to a shell), which shows and prints it.
#include "platform/ui/formulario.h"

#include <functional>

class QLabel;
class QPushButton;

class frmConVi : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConVi(QWidget* pai = nullptr);

    // The desktop opener; tests replace it (nullptr puts QDesktopServices back).
    using Abridor = std::function<bool(const QString& caminho)>;
    static void definirAbridor(Abridor abrir);

    QLabel* wbsContrato; // the document's path
    QPushButton *btnImprimir, *btnSair;

    // Shows the path and opens the document; false (and a message) for a path that is no
    // document file.
    bool navegar(const QString& psCaminho);

protected:
    void aoCarregar() override;

private:
    QString caminho_;
};
