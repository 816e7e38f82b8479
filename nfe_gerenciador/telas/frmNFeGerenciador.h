#pragma once
// "Gerenciamento de Nota Fiscal Eletrônica": the unit's NF-e of a period and the
// jobs over the ticked rows (generation, transmission, consultation, DANFE and mail,
// cancellation, control, correction letter), each in a modal window per row, and
// the windows without rows (voiding, service status, folders, parameters).
#include "nfe_gerenciador/lista_nfe.h"
#include "platform/ui/formulario.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
class ListaMarcavel;
} // namespace ui

class frmNFeGerenciador : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeGerenciador(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnRaioPesquisa = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* txtNota = nullptr;
    QLabel* lblDataSaida = nullptr;
    ui::CaixaMascara* txtDataSaida = nullptr;
    QLabel* lblHoraSaida = nullptr;
    ui::CaixaMascara* txtHoraSaida = nullptr;
    QPushButton* btnDataHora = nullptr;
    QLabel* panNFeSerie = nullptr;
    QLabel* lblAmbiente = nullptr;
    QLabel* panTotalNotas = nullptr;
    QCheckBox* chkTodas = nullptr;
    QProgressBar* prgLista = nullptr;
    ui::ListaMarcavel* lstItens = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnTransmitir = nullptr;
    QPushButton* btnConsultarNFe = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnCancelarNFeTop = nullptr;
    QPushButton* btnControlar = nullptr;
    QPushButton* btnCCe = nullptr;
    QPushButton* btnInutilizar = nullptr;
    QPushButton* btnConsultaServico = nullptr;
    QPushButton* btnExplorar = nullptr;
    QPushButton* btnConfigurar = nullptr;
    QPushButton* btnSairTop = nullptr;

    // The emission type of the store's settings.
    int tipoEmissao() const { return tipoEmissao_; }

    void msMontarLista();
    void msSituacaoRegistro();
    // The settings copy for the current unit; true when it wrote.
    bool msGravarregistro();

    void msGerar();
    void msTransmitir();
    void msConsultar();
    void msImprimir();
    void msCancelar();
    void msControlar();
    void msGerenciarCCe();

protected:
    void aoCarregar() override;

private:
    // Walks the ticked rows top to bottom; acao answers false to stop the walk.
    void percorrerMarcadas(const std::function<bool(int indice, long transacao)>& acao);
    void reconstruir();
    void atualizarProximoNumero();
    void abrirPorNome(const char* nome);
    bool consistirGeracao();
    qint16 permissao() const;
    QString serieRegistro() const;
    void mostrarErro(const std::exception& e);

    int tipoEmissao_ = 0;
};
