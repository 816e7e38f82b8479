#pragma once
// The relationship centre's manager: the current unit's occurrences of a period,
// of one attendant and one party when chosen, newest first; the way into the
// interaction window, the occurrences report, and, by function keys, the screens
// an attendant needs while talking to a customer.
#include "common/telas/abertura.h"
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCRMCli : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCRMCli(QWidget* pai = nullptr);

    QGroupBox* fraFiltro;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QLabel* lblAtendente;
    ui::Combo* cmbAtendente;
    QPushButton* btnLimparAtendente;
    QLabel* lblPessoa;
    ui::Combo* cmbPessoa;
    QPushButton* btnLimparPessoa;
    QPushButton* bntRaioConsultar;
    ui::Grade* grdOcorrencia;
    QLabel* lblTotal;
    QGroupBox* fraProgresso;
    QProgressBar* ProgressBar1;
    QLabel* lblProgresso;
    QPushButton* btnRegistrar;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // The selected occurrence's id ("" when none).
    QString ocorrenciaSelecionada() const;

    void msLimparLista();
    bool mfConsistirFiltro();
    void msMontarGridOcorrencia();

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void msConfigurarGridLista();
    void mfVerificarPermissao();
    void consultar();
    void selecionar(bool abrir);
    void excluir();
    void ligarCombo(ui::Combo* combo, const QString& psClasses);
    void escolherNoCombo(ui::Combo* combo);
    void limparCombo(ui::Combo* combo);
    void abrir(const char* nome, const comum::ParametrosJanela& parametros = {});
};
