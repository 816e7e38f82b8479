#pragma once
// The single-level registers of the chart of accounts: groups (frmGrCon),
// sub-groups (frmSGrCo) and accounts (frmPlCon), opened by other screens'
// search buttons. They offer the directions "Receitas" and "Despesas" only.
#include "common/telas/cadastro_simples.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace tesouraria {

class CadastroPlano : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QGroupBox* fraTipo;
    std::array<QRadioButton*, 2> optSenso; // "Receitas" (1), "Despesas" (2)
    // The parent's list (the group of a sub-group, the sub-group of an account).
    QLabel* lblPai = nullptr;
    ui::Combo* cmbPai = nullptr;
    QPushButton* btnBuscarPai = nullptr;

    int sensoEscolhido() const;

    struct Pai {
        const char* combo;
        const char* rotulo;
        const char* texto;
        const char* botao;
        const char* coluna;
        const char* tabela; // the parent's table, for its description
        const char* janela; // the parent's register
        void (*montar)(ui::Combo*, QWidget*, long);
    };

protected:
    CadastroPlano(cadastros::ConfiguracaoCadastro c, QString colunaSenso, const Pai* pai, QWidget* janela);

    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    QString colunaSenso_;
    QString colunaPai_;
    QString tabelaPai_;
};

} // namespace tesouraria

class frmGrCon : public tesouraria::CadastroPlano {
    Q_OBJECT
public:
    explicit frmGrCon(QWidget* pai = nullptr);

protected:
    void montarExtras(const db::Recordset& rs) override;
};

class frmSGrCo : public tesouraria::CadastroPlano {
    Q_OBJECT
public:
    explicit frmSGrCo(QWidget* pai = nullptr);
};

class frmPlCon : public tesouraria::CadastroPlano {
    Q_OBJECT
public:
    explicit frmPlCon(QWidget* pai = nullptr);
};
