#pragma once
// The database set-up window: the only writer of the settings file. Shown
// modally when the file is missing or the desktop database cannot be opened;
// the program ends after it closes.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class GrupoOpcoes;
}

class frmConBD : public ui::Formulario {
    Q_OBJECT

public:
    frmConBD();

    // Option indices of optConexao.
    static constexpr int kAccess = 0;
    static constexpr int kSqlServer = 1;
    static constexpr int kOracle = 3;

    QGroupBox* fraConexao;
    ui::GrupoOpcoes* optConexao;
    QGroupBox* fraLocalBase;
    QPushButton* btnBuscarMotivo;
    QLabel* panDataFutura;
    QGroupBox* fraServidor;
    QLabel* lblDatabase;
    QLineEdit* txtDatabase;
    QLabel* lblServidor;
    QLineEdit* txtServidor;
    QLabel* lblUsuario;
    QLineEdit* txtUsuario;
    QLabel* lblSenha;
    QLineEdit* txtSenha;
    QCheckBox* chkWindowsAut;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    // The desktop database file the program expects ("Brisvol.MDB" when it runs
    // under that name) and the pattern the file dialog starts with.
    static QString nomeArquivoBase();

protected:
    void aoCarregar() override;

private:
    void msLayoutAccess();
    void msLayoutSqlServer();
    void msRegraWindowsAut();
    void msBuscarArquivo();
    void msGravar();
    bool mfConsistir();
    void msMensagemGravacao(bool gravou, const QString& erro);
};
