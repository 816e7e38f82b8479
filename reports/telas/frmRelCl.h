#pragma once
// Client and supplier reports: the parties of the ticked classes by seller, cost centre, line of
// business, place or delivery route, registration period and active state, in three layouts, and
// the detailed data in a spreadsheet.
#include "platform/ui/formulario.h"
#include "reports/pessoas_relatorio.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRelCl : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelCl(QWidget* pai = nullptr);

    QLabel* lblTitulo = nullptr;
    QGroupBox* fraTipo = nullptr;
    ui::GrupoOpcoes* optTipo = nullptr;
    QGroupBox* fraClasse = nullptr;
    QCheckBox* chkCliente = nullptr;
    QCheckBox* chkFornecedor = nullptr;
    QCheckBox* chkTransportador = nullptr;
    QCheckBox* chkContato = nullptr;
    QCheckBox* chkDesativado = nullptr;
    QGroupBox* fraPessoa = nullptr;
    ui::Combo* cmbPessoa = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QLabel* lblAtividade = nullptr;
    ui::Combo* cmbAtividade = nullptr;
    QPushButton* btnLimparAtividade = nullptr;
    QGroupBox* fraZona = nullptr;
    ui::GrupoOpcoes* optZona = nullptr;
    QLabel* lblPais = nullptr;
    ui::Combo* cmbPais = nullptr;
    QPushButton* btnLimparPais = nullptr;
    QLabel* lblUF = nullptr;
    ui::Combo* cmbUF = nullptr;
    QPushButton* btnLimparUF = nullptr;
    QLabel* lblCidade = nullptr;
    ui::Combo* cmbCidade = nullptr;
    QPushButton* btnLimparCidade = nullptr;
    QLabel* lblBairro = nullptr;
    ui::Combo* cmbBairro = nullptr;
    QPushButton* btnLimparBairro = nullptr;
    QLabel* lblRoteiro = nullptr;
    ui::Combo* cmbRoteiro = nullptr;
    QPushButton* btnLimparRoteiro = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnExportarExcell = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroPessoas filtro() const;
    relatorios::TextosPessoas textos() const;
    void btnImprimir_Click();
    void btnExportarExcell_Click();

protected:
    void aoCarregar() override;

private:
    void ligarControles();
    // Levels of the place chain from piNivel down (0 country ... 3 district) emptied and disabled.
    void desabilitarDesde(int piNivel);
    void habilitarNivel(int piNivel);
    ui::Combo* nivel(int piNivel) const;
};
