#pragma once
// The product or service list lookup, captioned with gsParametro1 ("Pesquisa de
// Produtos" or "Pesquisa de Serviços", which also fixes the kind offered). A choice
// leaves gbRetorno True and its key in glParametro1; "&Sair" leaves False and 0.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmLisPro : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmLisPro(QWidget* pai = nullptr);

    QRadioButton* optProdutos;
    QRadioButton* optServicos;
    QGroupBox* fraTipoItem;
    QCheckBox* chkNacional;
    QCheckBox* chkImportado;
    ui::GrupoOpcoes* optProcurar; // 1 "Referência", 2 "Descrição"
    QGroupBox* fraPesquisa;
    QLineEdit* txtProcurar;
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdLista;
    QGroupBox* fraProcesso;
    QProgressBar* prgProgresso;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msLimpar();
    void msConfigurarGridLista();
    void msMontarGridLista();
    void msPesquisar();

protected:
    void aoCarregar() override;

private:
    bool mfConsistirCampos();
    void escolher();
};

inline const QString kPesquisaProdutos = QStringLiteral("Pesquisa de Produtos");
inline const QString kPesquisaServicos = QStringLiteral("Pesquisa de Serviços");

// Opens the list as its openers do (the caption in gsParametro1, emptied afterwards)
// and answers the key chosen, 0 for none.
long gfPesquisarItemLista(const QString& psTitulo);
