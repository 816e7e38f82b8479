#pragma once
// The splash: its load runs the start-up checks; five seconds after it shows, or
// at a double click on its picture, the login window takes its place.
#include "platform/ui/formulario.h"

class QLabel;
class QTimer;

class frmdire : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmdire(QWidget* pai = nullptr);

    QLabel* picProduto = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lblEmpresa = nullptr;
    QTimer* Timer1 = nullptr;

    // Timer tick or double click: the login, then the splash closes.
    void msAbrirLogin();

protected:
    void aoCarregar() override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool saindo_ = false;
};
