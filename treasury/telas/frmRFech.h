#pragma once
// "Reversão de Fechamentos": undoes the current unit's last closed month.
#include "platform/ui/formulario.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmRFech : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRFech(QWidget* pai = nullptr);

    QGroupBox* fraMes;
    QLabel* lblMes;
    QLabel* panData;
    QProgressBar* ProgressBar1;
    QPushButton* btnReverter;
    QPushButton* btnSair;

    void msMontar();

protected:
    void aoCarregar() override;

private:
    void reverter();
    qint16 permissao() const;

    QDate mes_;
};
