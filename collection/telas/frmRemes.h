#pragma once
// "Geração do Arquivo Remessa": the account's collection data, the portfolio and instruction
// codes, the bank-slip titles of a period, the folder and the file. "&Exportar" writes the
// ticked titles (all listed when none is ticked) as the CNAB 400 remittance of the bank.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmRemes : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRemes(QWidget* pai = nullptr);

    QLabel* lblConta;
    ui::Combo* cboConta;
    QLabel* panBanco;
    QLabel* panAgencia;
    QLabel* panAgenciaDigito;
    QLabel* panConta;
    QLabel* panContaDigito;
    QLabel* panCodEmpresa;
    QLabel* panArquivoRemessa;
    QLabel* lblCodCarteira;
    QLineEdit* txtCodCarteira;
    QLabel* lblCodIntrucao1;
    QLineEdit* txtCodIntrucao1;
    QLabel* lblCodIntrucao2;
    QLineEdit* txtCodIntrucao2;
    ui::GrupoOpcoes* optPesquisa;
    ui::GrupoOpcoes* optImpressao;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QPushButton* bntRaioNumero;
    ui::ListaMarcavel* lstItens;
    QCheckBox* chkTodas;
    QGroupBox* fraProgresso;
    QProgressBar* pgbProgresso;
    QLabel* lblPasta;
    QLineEdit* txtPasta;
    QLabel* lblNomeArquivo;
    QLineEdit* txtNomeArquivo;
    QPushButton* btnExportar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarListaLancamentos();

protected:
    void aoCarregar() override;

private:
    void msMostrarDadosConta();
    bool mfConsistirLancamentos();
    bool mfConsistir();
    void exportar();
    QList<long> titulosEscolhidos() const;
};
