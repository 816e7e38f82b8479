#pragma once
// "Gerando e Validando Arquivo": the NF-e of one transaction keyed, written, signed,
// validated, batched and recorded, step by step, as soon as the window becomes
// active. The NF-e hub fills its labels and globals and shows it modally; the two
// buttons tell the hub whether to go on with the next ticked transaction.
#include "nfe/geracao.h"
#include "nfe/telas/etapas_nfe.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmNFeValidar310 : public nfe::telas::JanelaEtapas, public nfe::ObservadorGeracao {
    Q_OBJECT
public:
    explicit frmNFeValidar310(QWidget* pai = nullptr);

    QLabel* panTipoEmissao = nullptr;
    QLabel* panTipoTransacao = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panNFeSerie = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* panDataSaida = nullptr;
    QLabel* panHoraSaida = nullptr;
    QLabel* panHorario = nullptr;
    QLabel* panChave = nullptr;
    QLabel* imgOK[5] = {};
    QLabel* imgErro[5] = {};
    QPlainTextEdit* txtRetorno = nullptr;

    void msLimpar();
    void msGerarNotaUnica();

    // nfe::ObservadorGeracao
    void mostrarPasso(int passo, bool sucesso) override;
    void definirRetorno(const QString& texto) override;
    void acrescentarRetorno(const QString& texto, bool vermelho) override;
    void definirChave(const QString& digitos) override;
    void definirNumero(const QString& numero) override;
    void mostrarErro(const QString& texto) override;

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void esconderPassos();
    void pintarRetorno(bool vermelho);
    // What the hub put on the labels.
    nfe::DadosGeracao dadosDaJanela() const;

    long transacaoID_ = 0;
    bool executado_ = false;
};

// Puts the current unit's time-zone caption into the label and the designator
// ("-03:00") into its Tag; a unit without NF-e settings leaves the label as it is.
void gfObterPeriodoHorarioVerao(QLabel* poRotulo);
