#pragma once
// "Emissão de Boletos": the unit's bank-slip titles without a slip, the bank, account and
// portfolio, the first nosso número and the messages; "&Imprimir" issues the slips and,
// once the user confirms they all came out right, records them.
#include "collection/emissao_boletos.h"
#include "platform/ui/formulario.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class Combo;
}

class frmEBole : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEBole(QWidget* pai = nullptr);

    QLabel* lblBanco;
    ui::Combo* cmbBanco;
    QLabel* lblConta;
    ui::Combo* cmbConta;
    QLabel* lblCarteira;
    ui::Combo* cmbCarteira;
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QCheckBox* chkEnviarEmail;
    QCheckBox* chkTodas;
    QListWidget* lstVenda;
    QGroupBox* fraGeral;
    QGroupBox* fraBoleto;
    QList<QLineEdit*> txtObservacao; // 0 to 6 general, 7 to 13 of the focused title
    QPushButton* btnGravarMensagem1;
    QPushButton* btnGravarMensagem;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnImpressora;
    QPushButton* btnSair;

    // The lowest number a run may start with, in the portfolio's mask.
    QString pisoNossoNumero() const { return piso_; }
    QStringList mensagensDoTitulo(long plLancamentoID) const { return mensagensTitulo_.value(plLancamentoID); }
    // msg.txt in the program folder.
    static QString arquivoMensagens();

    bool mfLimpar();
    void msMontarLista();
    void msLerMensagemBoleto();

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    bool mfConsultarProximoNossoNumero(long plBancoID, long plCarteiraID);
    bool mfConsistir();
    void mfLimparMensagemBoleto();
    void imprimir();
    void enviarPorEmail(const QList<cobranca::ConteudoBoleto>& boletos);
    void gravarMensagemTitulo();
    void gravarMensagensGerais();
    void mostrarMensagensDoTitulo();
    void marcarTodas(bool marcar);
    long bancoEscolhido() const;
    long carteiraEscolhida() const;
    qint16 permissao() const;

    QString piso_;
    QImage logo_;
    QMap<long, QStringList> mensagensTitulo_;
};
