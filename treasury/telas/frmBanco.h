/*
 * Declares one shared base form and two thin subclasses that differ only in what they pass to its
 * constructor. The base tells them apart at run time by whether the number box exists.
 */
#pragma once
// The twin registers of banks (frmBanco) and card administrators (frmAdmCC):
// parties of their role with a PessoaBanco row.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Combo;
}

namespace tesouraria {

class CadastroBanco : public ui::Formulario {
    Q_OBJECT

public:
    ui::Combo* cmbDescricao;
    QLabel* lblDescricao;
    QLabel* lblFantasia;
    QLineEdit* txtFantasia;
    // This pair alone starts as null, because the constructor creates it only for banks; check
    // before using either one.
    QLabel* lblCodigo = nullptr; // banks only
    QLineEdit* txtCodigo = nullptr;
    QLabel* lblContato;
    QLineEdit* txtContato;
    QGroupBox* fraObservacao;
    QPlainTextEdit* txtObservacao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // Key of the loaded party, or 0 for a new one.
    long idCarregado() const;
    void msLimpar();
    void msMontar();
    bool mfConsistir();
    bool mfVerificarDuplicidade();
    bool mfVerificarDuplicidadeNumero();

protected:
    // Protected, so the base form is created only through a subclass that fixes the class number.
    CadastroBanco(int piClasse, const char* psNome, const char* psTitulo, const char* psCabecalho, QWidget* pai);
    void aoCarregar() override;

private:
    bool banco() const { return txtCodigo != nullptr; }
    void gravar();
    void excluir();
    qint16 permissao() const;

    // Set once at construction and passed on to the list, save and delete calls.
    int classe_;
};

} // namespace tesouraria

class frmBanco : public tesouraria::CadastroBanco {
    Q_OBJECT
public:
    explicit frmBanco(QWidget* pai = nullptr);
};

class frmAdmCC : public tesouraria::CadastroBanco {
    Q_OBJECT
public:
    explicit frmAdmCC(QWidget* pai = nullptr);
};
