/*
 * Extends the generic register to the ContaCaixa table with an opening date, an opening balance
 * and a disabled mark. The base class calls the overrides to fill the list and to clear, show,
 * check and save the extra fields. Values are shown in Brazilian format and converted back to a
 * date and a rounded number on saving. The owning party is written only when a cash box is
 * inserted, so later edits leave it as it was.
 */
#include "treasury/telas/frmCaixa.h"

#include "calc/consultas.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "platform/ui/controles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Unlike a register shared by all units, this one sets gravaUnidade. The structure is passed whole
// to the base constructor.
cadastros::ConfiguracaoCadastro cadastroCaixa()
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmCaixa");
    c.titulo = QStringLiteral("Caixas");
    c.tabela = QStringLiteral("ContaCaixa");
    c.tamanho = 50;
    c.gravaUnidade = true;
    return c;
}

} // namespace

frmCaixa::frmCaixa(QWidget* pai) : CadastroSimples(cadastroCaixa(), pai)
{
    QGridLayout* g = grade();
    g->addWidget(new QLabel(QStringLiteral("Manutenção no Cadastro de Contas Caixas"), this), 1, 0, 1, 2);
    chkDesativada = ui::marca("chkDesativada", QStringLiteral("Desativada/Cancelada"), this);
    g->addWidget(chkDesativada, 2, 0, 1, 2);
    fraSaldo = ui::criar<QGroupBox>("fraSaldo", this);
    fraSaldo->setTitle(QStringLiteral("Saldo Inicial"));
    auto* gs = new QGridLayout(fraSaldo);
    lblDataSaldo = ui::rotulo("lblDataSaldo", QStringLiteral("Data"), fraSaldo);
    txtDataSaldo = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), fraSaldo);
    txtDataSaldo->setObjectName(QStringLiteral("txtDataSaldo"));
    lblValorSaldo = ui::rotulo("lblValorSaldo", QStringLiteral("Saldo Conta  R$"), fraSaldo);
    // The balance box gets a number format instead of the fixed date mask used for txtDataSaldo,
    // since an amount has no set length.
    txtValorSaldo = ui::criar<ui::CaixaMascara>("txtValorSaldo", fraSaldo);
    txtValorSaldo->definirFormato(QStringLiteral("###,##0.00"));
    txtValorSaldo->setAlignment(Qt::AlignRight);
    gs->addWidget(lblDataSaldo, 0, 0);
    gs->addWidget(txtDataSaldo, 0, 1);
    gs->addWidget(lblValorSaldo, 0, 2);
    gs->addWidget(txtValorSaldo, 0, 3);
    g->addWidget(fraSaldo, 3, 0, 1, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataSaldo, txtValorSaldo}) {
        ui::selecionarAoFocar(w);
        ui::enterPressiona(w, btnGravar);
    }
}

// Replaces the base class's way of filling the list with a search on ContaCaixa, using
// ContaCaixaID as key and Descricao as text.
void frmCaixa::preencherLista()
{
    gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("ContaCaixa"), QStringLiteral("ContaCaixaID"),
                          QStringLiteral("Descricao"), {}, true, false);
}

QStringList frmCaixa::colunasExtras() const
{
    return {QStringLiteral("DataInicial"), QStringLiteral("SaldoInicial"), QStringLiteral("Desativada")};
}

void frmCaixa::limparExtras()
{
    txtDataSaldo->definirTexto(QString());
    txtValorSaldo->definirTexto(QString());
    chkDesativada->setChecked(false);
}

// Fields 1 to 3 follow the order of colunasExtras: date, balance, disabled mark. A null balance
// converts to 0 and a null mark to unchecked.
void frmCaixa::montarExtras(const db::Recordset& rs)
{
    txtDataSaldo->definirTexto(gfFormatarDataMascara(rs.campo(1)));
    txtValorSaldo->definirTexto(gfFormatarValor(rs.campo(2).toDouble()));
    chkDesativada->setChecked(rs.campo(3).toBool());
}

// The date is checked first, then that a balance was typed, then that it is a number. An opening
// balance of zero therefore has to be entered; it is not assumed from an empty box.
bool frmCaixa::consistirExtras()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoData(txtDataSaldo, lblDataSaldo, n)
           && gfConsistirCampoObrigatorio(txtValorSaldo, lblValorSaldo, n)
           && gfConsistirCampoNumerico(txtValorSaldo, lblValorSaldo, n);
}

// Columns and values are paired by position within this method, so its order may differ from
// colunasExtras. A typed "1.234,56" becomes 1234.56, and "05/03/2024" is read as 5 March because
// the day comes first.
void frmCaixa::valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao)
{
    double saldo = 0;
    gfLerNumeroBrasil(txtValorSaldo->texto().trimmed(), &saldo);
    colunas << QStringLiteral("Desativada") << QStringLiteral("DataInicial") << QStringLiteral("SaldoInicial");
    valores << (chkDesativada->isChecked() ? 1 : 0)
            << QDate::fromString(txtDataSaldo->texto(), QStringLiteral("dd/MM/yyyy")) << gfArredondar(saldo, 2);
    if (insercao) {
        // A cash box belongs to the company's own party, whichever unit creates it.
        colunas << QStringLiteral("PessoaID");
        valores << qlonglong(calc::primeiroValor(QStringLiteral("SELECT ClienteID FROM Configuracao")).toLongLong());
    }
}
