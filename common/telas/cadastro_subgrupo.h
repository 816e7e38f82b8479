#pragma once
// A sub-group register: the one-table register of sub-groups, each tied to a group chosen
// from its list, with the button that opens the groups' register.
#include "common/telas/cadastro_simples.h"

namespace cadastros {

struct GrupoDoSubGrupo {
    QString tabela;       // the groups' table ("GrupoProduto")
    QString janela;       // the groups' register ("frmgprod")
    bool manterOrfao = false; // a sub-group whose group is gone stays loaded: choosing a group mends it
};

class CadastroSubGrupo : public CadastroSimples {
    Q_OBJECT
public:
    CadastroSubGrupo(ConfiguracaoCadastro configuracao, GrupoDoSubGrupo grupo, QWidget* pai = nullptr);
    QLabel* lblGrupo;
    ui::Combo* cmbGrupo;
    QPushButton* btnBuscarGrupo;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    QString chaveGrupo() const { return grupo_.tabela + QStringLiteral("ID"); }
    GrupoDoSubGrupo grupo_;
};

} // namespace cadastros
