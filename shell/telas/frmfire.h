#pragma once
// The login window: the user's name and password, the remembered name of this
// workstation, and the main window after a successful login. Closed in any other
// way, it closes the connection and ends the program.
#include "platform/ui/formulario.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmfire : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmfire(QWidget* pai = nullptr);

    // What a successful login opens (the program: frmMDI).
    static void definirAberturaJanelaPrincipal(std::function<void()> pfAbrir);

    bool sucesso() const { return sucesso_; }

    QLineEdit* txt_nome = nullptr;
    QLineEdit* txt_senha = nullptr;
    QPushButton* btnEntrar = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblData = nullptr;

    void msEntrar();
    void msValidarAcesso();
    void msSair();

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoDescarregar() override;

private:
    bool sucesso_ = false;
};
