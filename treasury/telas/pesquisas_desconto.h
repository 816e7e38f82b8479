#pragma once
// The two modal searches of the discount screen, on one layout: "Consulta de Títulos
// Previstos" (frmCoTit, the open receivables that can be negotiated) and "Consulta Operação
// de Desconto de Títulos" (frmCDTit). A double click on a row takes its key and requests it;
// the key goes back in glParametro1, 0 for none.
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/pesquisa_desconto.h"

class QPushButton;
class QLabel;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class PesquisaDesconto : public ui::Formulario {
    Q_OBJECT
public:
    QLabel* lblTipo;
    ui::Combo* cmbTipo;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    contas::telas::CampoPessoa pessoa; // label "Nome"
    QPushButton* btnLimparPessoa;
    ui::Grade* grdTitulos;
    QPushButton* btnRequisitar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarGridTitulos();

protected:
    PesquisaDesconto(const QString& psNome, const QString& psTitulo, bool pbSomenteHabilitadas, QWidget* pai);
    void aoCarregar() override;

    // The orders of the list, the default period, the grid's columns (after the hidden key) and its rows.
    virtual QStringList ordens() const = 0;
    virtual std::pair<QDate, QDate> periodoInicial() const = 0;
    virtual QList<std::pair<QString, int>> colunas() const = 0;
    virtual QList<QStringList> linhas(const tesouraria::FiltroPesquisaDesconto& f) const = 0;

private:
    void msMontaComboTipo();
    void msConfigurarGridTitulos();
    long escolhido_ = 0;
};

class frmCoTit : public PesquisaDesconto {
    Q_OBJECT
public:
    explicit frmCoTit(QWidget* pai = nullptr);

protected:
    QStringList ordens() const override;
    std::pair<QDate, QDate> periodoInicial() const override;
    QList<std::pair<QString, int>> colunas() const override;
    QList<QStringList> linhas(const tesouraria::FiltroPesquisaDesconto& f) const override;
};

class frmCDTit : public PesquisaDesconto {
    Q_OBJECT
public:
    explicit frmCDTit(QWidget* pai = nullptr);

protected:
    QStringList ordens() const override;
    std::pair<QDate, QDate> periodoInicial() const override;
    QList<std::pair<QString, int>> colunas() const override;
    QList<QStringList> linhas(const tesouraria::FiltroPesquisaDesconto& f) const override;
};

// Open the searches modally; the chosen key, 0 for none.
long gfEscolherTituloPrevisto();
long gfEscolherOperacaoDesconto();
