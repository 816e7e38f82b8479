#pragma once
// Backup copy of the desktop database into a folder the user picks.
#include "platform/ui/formulario.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmBack : public ui::Formulario {
    Q_OBJECT
public:
    frmBack();

    QTreeView* Dir1;    // the folder list (drives are its top level)
    QLabel* panCaminho; // the chosen folder
    QPushButton* btnBackupear;
    QPushButton* btnSair;

    // Moves the folder list to the folder, as a click on it would.
    void msEscolherPasta(const QString& pasta);
    QString pasta() const;
    void msBackupear();
    // The copy itself; the name of the copy when it succeeded, else empty.
    QString msBackup();

protected:
    void aoCarregar() override;

private:
    QFileSystemModel* modelo_;
};
