#pragma once
// Service groups (with their municipal code and ISS rate) and sub-groups: one-table registers
// on the shared register pattern.
#include "common/telas/cadastro_simples.h"
#include "common/telas/cadastro_subgrupo.h"

class QLineEdit;
class QPushButton;

// A text typed in Brazilian notation; blank or no number gives 0.
double numeroDigitado(const QString& psTexto);

class frmGServ : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmGServ(QWidget* pai = nullptr);
    QLabel* lblCodigoPrefeitura;
    QLineEdit* txtCodigoPrefeitura;
    QLabel* lblAliquotaISS;
    QLineEdit* txtAliquotaISS;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
};

// Each sub-group belongs to a group.
class frmSGrSe : public cadastros::CadastroSubGrupo {
    Q_OBJECT
public:
    explicit frmSGrSe(QWidget* pai = nullptr);
};
