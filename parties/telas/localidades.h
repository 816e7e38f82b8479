/*
 * Declares four register windows, for countries, states, cities and districts, that share one base
 * class and differ in the extra fields they add and the hooks they override. Each level below the
 * country carries a combo for its parent, so a district names a city, a city a state and a state a
 * country. The same five overrides in each class deal with the extra columns: naming them,
 * clearing them, showing them from a recordset, checking them and handing over the values to
 * store.
 */
#pragma once
// Countries, states, cities and districts: shared by every operating unit, each
// row keeping the unit that created it.
#include "common/telas/cadastro_simples.h"

class QLineEdit;

class frmpais : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmpais(QWidget* pai = nullptr);
    QLabel* lblContinente;
    ui::Combo* cmbContinente;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
};

class frmestad : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmestad(QWidget* pai = nullptr);
    QLabel* lblUF;
    QLineEdit* txtUF;
    QLabel* lblCodIBGE;
    QLineEdit* txtCodIBGE;
    QLabel* lblPais;
    ui::Combo* cmbPais;
    QPushButton* btnBuscarPais;
    QLabel* lblICMSVenda;
    QLineEdit* txtICMSVenda;
    QLabel* lblICMSRevenda;
    QLineEdit* txtICMSRevenda;
    QLabel* lblICMSInterno;
    QLineEdit* txtICMSInterno;
    QLabel* lblICMSFCP;
    QLineEdit* txtICMSFCP;

protected:
    // The state window is the one class here that overrides this hook; the other three keep the
    // base behaviour.
    void aoCarregar() override;
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
    // The SQL text and its parameters are both passed by reference: a placeholder added to one
    // needs its value appended to the other, in the same order. The country window does not
    // override this.
    void condicaoDuplicidade(QString& sql, QVariantList& parametros) override;
};

class frmcidad : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmcidad(QWidget* pai = nullptr);
    QLabel* lblEstado;
    ui::Combo* cmbEstado;
    QPushButton* btnBuscarEstado;
    QLabel* lblPrefixo;
    QLineEdit* txtPrefixo;
    QLabel* lblCodIBGE;
    QLineEdit* txtCodIBGE;
    QPushButton* btnImportar;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
    void condicaoDuplicidade(QString& sql, QVariantList& parametros) override;
};

class frmbairr : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmbairr(QWidget* pai = nullptr);
    QLabel* lblCidade;
    ui::Combo* cmbCidade;
    QPushButton* btnBuscarCidade;

protected:
    // Overridden for districts alone; countries, states and cities keep the base version.
    void preencherLista() override;
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;
    void condicaoDuplicidade(QString& sql, QVariantList& parametros) override;
};
