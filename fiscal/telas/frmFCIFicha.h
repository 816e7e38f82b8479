/*
 * Declares four Qt forms that pass one form id and one permission flag along. The worksheet
 * receives the id through abrirFormulario and derives the flag from its tag; it then hands data to
 * a child through preparar or msMontar before showing it modally. Each child keeps what it was
 * given in private fields, which its save or import later sends to the fiscal functions.
 */
#pragma once
// The FCI worksheet of one form (frmFCIFicha) with its file screen (frmFCIGerenciar) and
// its two row screens: the row editor (frmFCIFichaItem) and the manual entry
// (frmFCIFichaItemManual).
#include "platform/ui/formulario.h"

// Forward declarations are enough because the classes hold pointers only; the .cpp files include
// the real headers.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmFCIFicha : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCIFicha(QWidget* pai = nullptr);

    // The widgets are created in the constructor and owned by the form through Qt's parent chain,
    // so they must not be deleted by hand.
    QLabel* panIdFCI = nullptr;
    QLabel* panDataGeracao = nullptr;
    QLabel* panMesAno = nullptr;
    QLabel* panProdutoAcabado = nullptr;
    QLabel* panCustoTotal = nullptr;
    QLabel* lblMensagem = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    ui::Grade* grdLista = nullptr;
    ui::Grade* grdComp = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnGerenciar = nullptr;
    QPushButton* btnSair = nullptr;

    // The opener's data: the form, its generation date and time and its month.
    void abrirFormulario(long plFormularioID, const QString& psDataGeracao, const QString& psMesAno);
    long formulario() const { return formulario_; }
    void msMontarGridProdutos();
    void msMontarGridComposicao(long plApuracao);
    void btnProcessar_Click();
    void btnExcluir_Click();
    void btnImprimir_Click();
    // Exactly the tag "1" gives 1; another text, or none, gives 0.
    qint16 permissao() const { return tag() == QLatin1String("1") ? 1 : 0; }

protected:
    void aoCarregar() override;

private:
    // Stays 0 until abrirFormulario is called.
    long formulario_ = 0;
    // True only while gfProcessarFCI runs; it stops a click from loading a composition meanwhile.
    bool processando_ = false;
};

// Exports a form to a file or imports the return file. An import needs the hash read from the
// file, held in lblCode, to match the one stored for the form.
class frmFCIGerenciar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCIGerenciar(QWidget* pai = nullptr);

    QRadioButton* optGerar = nullptr;
    QRadioButton* optImportar = nullptr;
    QLabel* panPastas = nullptr;
    QLineEdit* txtPastaGerar = nullptr;
    QLabel* panRetornoSefaz = nullptr;
    QPushButton* btnBuscarPasta = nullptr;
    QLabel *lblCode = nullptr, *lblDataRecepcao = nullptr, *lblHoraRecepcao = nullptr, *lblDataRecepcaoCodigo = nullptr;
    QLabel *lblDataValidacao = nullptr, *lblHoraValidacao = nullptr, *lblDataValidacaoIndicador = nullptr;
    QLabel* lblCodeEmpresa = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnSair = nullptr;

    // Call before showing the form; the two values are kept for Exportar and Importar.
    void preparar(long plFormularioID, qint16 piPermissao);
    void msLimparImportar();
    void msObterDadosArquivo(const QString& psArquivo);
    void Exportar();
    void Importar();

protected:
    void aoCarregar() override;

private:
    // Switches the visible controls between export (false) and import (true) and drops the return
    // data shown.
    void modo(bool pbImportar);
    long formulario_ = 0;
    qint16 permissao_ = 0;
};

// Edits one calculated row. The content percentage is a label here, worked out from the two
// amounts.
class frmFCIFichaItem : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCIFichaItem(QWidget* pai = nullptr);

    QLabel* panIdFCI = nullptr;
    QLabel* panDataGeracao = nullptr;
    QLabel* panUnidadeMedida = nullptr;
    QLabel* panProdutoCodigo = nullptr;
    QLabel* panProdutoDescricao = nullptr;
    QLabel* lblSaidaInter = nullptr;
    QLineEdit* txtSaidaInter = nullptr;
    QLabel* lblParcelaImp = nullptr;
    QLineEdit* txtParcelaImp = nullptr;
    QLabel* panCI = nullptr;
    QLabel* lblNumeroControleFCI = nullptr;
    QLineEdit* txtNumeroControleFCI = nullptr;
    QLabel* lblTipoApuracao = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMontar(long plApuracao, qint16 piPermissao);
    void msCalcularCI();
    bool mfConsistirCampos();
    void btnGravar_Click();

private:
    // Key of the row to be updated, set by msMontar.
    long apuracao_ = 0;
    qint16 permissao_ = 0;
};

// Adds a product by hand. Unlike in the row editor, the content percentage is typed by the user.
class frmFCIFichaItemManual : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCIFichaItemManual(QWidget* pai = nullptr);

    QLabel* panIdFCI = nullptr;
    QLabel* panDataGeracao = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QPushButton* btnBuscarCodigo = nullptr;
    QLabel* lblDescricao = nullptr;
    ui::Combo* cmbDescricao = nullptr;
    QLabel* lblOriogem = nullptr;
    QLabel* lblGrade = nullptr;
    QLabel* panUnidadeMedida = nullptr;
    QLabel* lblSaidaInter = nullptr;
    QLineEdit* txtSaidaInter = nullptr;
    QLabel* lblParcelaImp = nullptr;
    QLineEdit* txtParcelaImp = nullptr;
    QLabel* lblConteudo = nullptr;
    QLineEdit* txtConteudo = nullptr;
    QLabel* lblNumeroControleFCI = nullptr;
    QLineEdit* txtNumeroControleFCI = nullptr;
    QCheckBox* chkControle = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void preparar(long plFormularioID, qint16 piPermissao);
    void msLimpar();
    void msMontarProduto(long plProdutoID);
    bool mfConsistirCampos();
    void btnGravar_Click();

private:
    // produto_ is set when a product has been loaded, not while text is being typed; 0 means none.
    // grade_ is likewise 0 when none was chosen.
    long formulario_ = 0, produto_ = 0, grade_ = 0;
    qint16 permissao_ = 0;
};
