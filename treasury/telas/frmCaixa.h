/*
 * Declares a register form that adds an opening balance, its date and a disabled mark to the
 * generic one.
 */
#pragma once
// The register of the company's cash boxes (ContaCaixa).
#include "common/telas/cadastro_simples.h"

class QCheckBox;
class QGroupBox;
namespace ui {
class CaixaMascara;
}

class frmCaixa : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmCaixa(QWidget* pai = nullptr);

    QCheckBox* chkDesativada;
    QGroupBox* fraSaldo;
    QLabel* lblDataSaldo;
    ui::CaixaMascara* txtDataSaldo;
    QLabel* lblValorSaldo;
    ui::CaixaMascara* txtValorSaldo;

protected:
    // Overridden here so that the form chooses its own list query.
    void preencherLista() override;
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    // insercao is true for a new record, which also receives its owning party.
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
};
