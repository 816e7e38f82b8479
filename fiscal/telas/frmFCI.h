#pragma once
// The FCI forms: the list of a period's forms (frmFCI) and the data of one form
// (frmFCIPreencher): its month, its transmission and its verification.
#include "fiscal/fci_formulario.h"
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmFCI : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCI(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnRaioPesquisa = nullptr;
    ui::Grade* grdLista = nullptr;
    QPushButton* btnPreencher = nullptr;
    QPushButton* btnFicha = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirPeriodo();
    void msMontarGrid();
    // The form of the grid's row (0 without one).
    long formularioDaLinha(int linha) const;
    void abrirFormulario(int linha);
    void btnPreencher_Click();
    void btnFicha_Click();

protected:
    void aoCarregar() override;
};

class frmFCIPreencher : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCIPreencher(QWidget* pai = nullptr);

    QLabel* lblMesAno = nullptr;
    ui::CaixaMascara* txtMesAno = nullptr;
    QPushButton* btnRaioMesAno = nullptr;
    QLabel* panDataInicial = nullptr;
    QLabel* panAte = nullptr;
    QLabel* panDataFinal = nullptr;
    QLabel* panIdFCI = nullptr;
    QLabel* panDataGeracao = nullptr;
    QLabel* lblProtocolo = nullptr;
    QLineEdit* txtProtocolo = nullptr;
    QLabel* lblDataRecepcao = nullptr;
    ui::CaixaMascara* txtDataRecepcao = nullptr;
    QLabel* lblHoraRecepcao = nullptr;
    ui::CaixaMascara* txtHoraRecepcao = nullptr;
    QLabel* lblNomeArquivo = nullptr;
    QLineEdit* txtNomeArquivo = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;
    ui::CaixaMascara* txtDataVerifi = nullptr;
    ui::CaixaMascara* txtHoraVerif = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontarFCI(long plID);
    bool mfConsistirMes();
    bool mfConsistirCampos();
    void btnGravar_Click();
    void btnExcluir_Click();
    long formulario() const { return id_; }

protected:
    void aoCarregar() override;

private:
    fiscal::FormularioFCI lerTela() const;
    // The period labels are those of the month in the box.
    bool periodoDoMesMostrado() const;
    qint16 permissao() const { return tag() == QLatin1String("1") ? 1 : 0; }
    long id_ = 0;
    bool outraUnidade_ = false;
    bool fechando_ = false; // "&Sair" pressed: leaving the month checks nothing
};
