#pragma once
// Writes the e-mail addresses of the mailing window's chosen parties (their ids in
// gsParametro1, "12;15") to MalaDireta.txt in the folder the user picks.
#include "platform/ui/formulario.h"

#include <QList>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmExEma : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmExEma(QWidget* pai = nullptr);

    QTreeView* Dir1;
    QLabel* panCaminho;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msLimpar();
    void msEscolherPasta(const QString& psPasta);
    void msExportar();

protected:
    void aoCarregar() override;

private:
    QFileSystemModel* modelo_;
    QList<long> pessoas_;
};
