#pragma once
// The chart of accounts as a tree, with one frame per level (group, sub-group,
// account) to create, change and delete its rows.
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class Arvore;
class Combo;
} // namespace ui

class frmPCGFi : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPCGFi(QWidget* pai = nullptr);

    ui::Arvore* trvPlano;
    QProgressBar* pgbPlano;
    QGroupBox* fraTipoConta;
    std::array<QRadioButton*, 4> optSenso{}; // 1 "Receitas", 2 "Despesas", 3 "Fiscais"; 0 unused

    // One frame per level: code, description (its tag holds the id; "0" a new row) and buttons.
    struct Quadro {
        QGroupBox* fra;
        QLabel* lblCodigo;
        QLineEdit* txtCodigo;
        QLabel* lblDescricao;
        ui::Combo* cmbDescricao;
        QPushButton* btnGravar;
        QPushButton* btnExcluir;
        QPushButton* btnLimpar;
    };
    Quadro grupo;
    Quadro sub;
    Quadro conta;

    QPushButton* btnLimpar;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void msMontarArvore();
    void msLimpar();
    void msPegarGrupo(long plID);
    void msPegarSubGrupo(long plID);
    void msPegarConta(long plID);
    // The direction the description lists use.
    int sensoLembrado() const { return senso_; }

protected:
    void aoCarregar() override;

private:
    Quadro criarQuadro(const char* sufixo, const char* titulo, const char* codigo, const char* descricao,
                       const char* gravar, const char* excluir, const char* limpar);
    void clicarNo(const QString& chave);
    void escolherSenso(int senso);
    void marcarSenso(int senso);
    int sensoMarcado() const;
    void limparQuadro(Quadro& q);
    void escolherDescricao(int nivel);
    bool mfConsistir(int nivel);
    bool mfVerificarExistente(int nivel);
    void gravar(int nivel);
    void excluir(int nivel);
    Quadro& quadro(int nivel);
    qint16 permissao() const;

    int senso_ = 1;
};
