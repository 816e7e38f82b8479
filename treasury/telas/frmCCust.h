/*
 * Declares a register form that extends the generic one with two required fields, a code and a
 * note.
 */
#pragma once
// The register of cost centres (CentroCusto), shared by every operating unit.
#include "common/telas/cadastro_simples.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

class frmCCust : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmCCust(QWidget* pai = nullptr);

    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QGroupBox* fraObservacao;
    QPlainTextEdit* txtObservacao;

protected:
    // The order returned here fixes the field numbers that montarExtras reads.
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
    // Appends to both arguments, so text and parameters must grow together.
    void condicaoDuplicidade(QString& sql, QVariantList& parametros) override;
};
