#pragma once
// The one-table registers of the "Diversos" menu and the packaging kinds.
#include "common/telas/cadastro_simples.h"

class QLineEdit;

class frmEstCi : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmEstCi(QWidget* pai = nullptr);
};

class frmGraIn : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmGraIn(QWidget* pai = nullptr);
};

class frmFunco : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmFunco(QWidget* pai = nullptr);
};

class frmativi : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmativi(QWidget* pai = nullptr);
};

class frmTOcor : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmTOcor(QWidget* pai = nullptr);
};

// Opened modal by the product register, whose write permission it uses.
class frmEspecie : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmEspecie(QWidget* pai = nullptr);
    void definirPermissaoOrigem(qint16 permissao) { permissaoOrigem_ = permissao; }
    qint16 permissao() const override { return permissaoOrigem_; }

private:
    qint16 permissaoOrigem_ = 0;
};

class frmPerio : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmPerio(QWidget* pai = nullptr);
    QLabel* lblNumeroDias;
    QLineEdit* txtNumeroDias;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
};

// Places and projects name their client.
class CadastroComCliente : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    CadastroComCliente(cadastros::ConfiguracaoCadastro c, QString colunaCliente, QWidget* pai);
    QLabel* lblPessoa;
    ui::Combo* cmbPessoa;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    QString colunaCliente_;
};

class frmLocal : public CadastroComCliente {
    Q_OBJECT
public:
    explicit frmLocal(QWidget* pai = nullptr);
};

class frmProje : public CadastroComCliente {
    Q_OBJECT
public:
    explicit frmProje(QWidget* pai = nullptr);
    QPushButton* btnBuscarPessoa;
};
