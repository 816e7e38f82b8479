#pragma once
// Picks the folder that an export writes into; it goes back in gsParametro1.
#include "platform/ui/formulario.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmLocPasta : public ui::Formulario {
    Q_OBJECT
public:
    frmLocPasta();
    QTreeView* Dir1;
    QLabel* panCaminho;
    QPushButton* btnExportar;
    QPushButton* btnSair;

    void msEscolherPasta(const QString& pasta);
    void msLimpar();

protected:
    void aoCarregar() override;

private:
    QFileSystemModel* modelo_;
};
