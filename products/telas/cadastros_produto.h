#pragma once
// Groups, sub-groups, units of measure and brands of the products: one-table
// registers on the shared register pattern.
#include "common/telas/cadastro_simples.h"
#include "common/telas/cadastro_subgrupo.h"

class QLineEdit;
class QPushButton;

class frmgprod : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmgprod(QWidget* pai = nullptr);
};

class frmmarca : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmmarca(QWidget* pai = nullptr);
};

class frmunime : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmunime(QWidget* pai = nullptr);
    QLabel* lblSimbolo;
    QLineEdit* txtSimbolo;
    QLabel* lblSimboloFCI;
    QLineEdit* txtSimboloFCI;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
};

// Each sub-group belongs to a group.
class frmSGrPr : public cadastros::CadastroSubGrupo {
    Q_OBJECT
public:
    explicit frmSGrPr(QWidget* pai = nullptr);
};
