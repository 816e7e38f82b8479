/*
 * Adds a code and a note to the generic single-table register, which works on the CentroCusto
 * table described by the configuration below. The base class drives the screen and calls these
 * overrides for the extra fields when it clears, shows, checks and saves a record. The order of
 * the extra columns ties reading to display and must be kept in step.
 */
#include "treasury/telas/frmCCust.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/teclado.h"
#include "platform/ui/controles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Built by a free function because the base constructor needs it before any member of the form
// exists.
cadastros::ConfiguracaoCadastro cadastro()
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmCCust");
    c.titulo = QStringLiteral("Centros de Custo");
    c.tabela = QStringLiteral("CentroCusto");
    c.tamanho = 50;
    c.enterGrava = true;
    return c;
}

} // namespace

frmCCust::frmCCust(QWidget* pai) : CadastroSimples(cadastro(), pai)
{
    // The inherited grid is filled from row 1 down; row 0 is left alone.
    QGridLayout* g = grade();
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), this);
    txtCodigo = ui::caixa("txtCodigo", this, 10);
    g->addWidget(lblCodigo, 1, 0);
    g->addWidget(txtCodigo, 1, 1);
    fraObservacao = ui::criar<QGroupBox>("fraObservacao", this);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", fraObservacao);
    (new QVBoxLayout(fraObservacao))->addWidget(txtObservacao);
    g->addWidget(fraObservacao, 2, 0, 1, 2);
    ui::selecionarAoFocar(txtCodigo);
    ui::selecionarAoFocar(txtObservacao);
    ui::enterPressiona(txtCodigo, btnGravar);
}

QStringList frmCCust::colunasExtras() const { return {QStringLiteral("Codigo"), QStringLiteral("Observacao")}; }

void frmCCust::limparExtras()
{
    txtCodigo->clear();
    txtObservacao->clear();
}

// Fields 1 and 2 follow the order of colunasExtras: Codigo, then Observacao. Reordering that list
// means changing these indexes too.
void frmCCust::montarExtras(const db::Recordset& rs)
{
    txtCodigo->setText(rs.campo(1).toString());
    txtObservacao->setPlainText(rs.campo(2).toString());
}

// Both extras are required, and a missing code is reported before the note is looked at.
bool frmCCust::consistirExtras()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, n)
           && gfConsistirCampoObrigatorio(txtObservacao, fraObservacao, n);
}

void frmCCust::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("Codigo") << QStringLiteral("Observacao");
    valores << txtCodigo->text().trimmed() << txtObservacao->toPlainText().trimmed();
}

void frmCCust::condicaoDuplicidade(QString& sql, QVariantList& parametros)
{
    // A code of another cost centre is as much a duplicate as its description.
    sql += QStringLiteral(" OR Codigo = ?");
    // Trimmed just as in valoresExtras, so the comparison uses the text that would be stored: " 12
    // " is checked as "12". The value must be appended once for the single placeholder added
    // above.
    parametros << txtCodigo->text().trimmed();
}
