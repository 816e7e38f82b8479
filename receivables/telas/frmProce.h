#pragma once
// "Atualização de Banco de Dados": the daily processing window. The start-up gate shows
// it; it runs the whole job, showing each stage, and closes itself when done.
#include "platform/ui/formulario.h"
#include "platform/ui/progresso.h"
#include "receivables/processamento_diario.h"

class QLabel;
class QProgressBar;

class frmProce : public ui::Formulario, public contas::ObservadorProcessamento {
    Q_OBJECT
public:
    explicit frmProce(QWidget* pai = nullptr);

    QLabel* lblMensagem = nullptr;
    QLabel* lblSituacao = nullptr;
    QLabel* lblProcessamento = nullptr;
    QProgressBar* prgProcessamento = nullptr;

    // Shows the window modally; once on screen it processes and closes itself. The caller
    // holds the processing flag.
    contas::ResultadoProcessamento msProcessar();

    void etapa(const QString& psTexto) override;
    void passo(const QString& psTexto) override;
    void contador(int piAtual, int piMaximo) override;

protected:
    void aoCarregar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;
    void showEvent(QShowEvent* e) override;

private:
    void processar();
    void atualizarTela(QWidget* controle);

    // Where msProcessar wants the outcome; set only while a run is asked for or under way.
    contas::ResultadoProcessamento* resultado_ = nullptr;
    bool processando_ = false;
    ui::ProgressoLimitado contadorLimitado_; // the run's count, a few times a second
};

// What the start-up gate runs when the processing is due.
void gfExecutarProcessamentoDiario();
