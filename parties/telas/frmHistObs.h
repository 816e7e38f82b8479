/*
 * Declares a register screen built on CadastroSimples, which supplies the common behaviour and
 * calls the protected overrides for the two extra fields; the controls are public, and Qt's parent
 * ownership frees them with the form.
 */
#pragma once
// Standard texts: a named text with the flag that appends the ICMS-ST summary.
#include "common/telas/cadastro_simples.h"

class QCheckBox;
class QPlainTextEdit;

class frmHistObs : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmHistObs(QWidget* pai = nullptr);
    QLabel* lblHistorico;
    QPlainTextEdit* txtHistorico;
    QCheckBox* chkIVAICMS;
    QPushButton* btnVariavel;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    void acrescentarVariavel();
};
