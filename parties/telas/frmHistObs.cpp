/*
 * Adds a long text and an ICMS-ST flag to the generic register screen, which is driven by a
 * configuration naming the table and the title. The base class calls the overridden hooks to list
 * the extra columns, clear, load, validate and collect their values. Column order is the contract
 * between those hooks: montarExtras reads by position what colunasExtras lists by name. The
 * variable button works apart from them and only edits the text box.
 */
#include "parties/telas/frmHistObs.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "platform/db/recordset.h"
#include "platform/ui/janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {
cadastros::ConfiguracaoCadastro configuracaoHistorico()
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmHistObs");
    c.titulo = QStringLiteral("Histórico de Observações");
    c.tabela = QStringLiteral("Historico");
    c.tamanho = 100;
    c.gravaUnidade = true;
    return c;
}
} // namespace

frmHistObs::frmHistObs(QWidget* pai) : CadastroSimples(configuracaoHistorico(), pai)
{
    grade()->addWidget(new QLabel(QStringLiteral("Manutenção do Cadastro de Históricos e Observações."), this), 1, 0,
                       1, 2);
    lblHistorico = new QLabel(QStringLiteral("Histórico"), this);
    lblHistorico->setObjectName(QStringLiteral("lblHistorico"));
    txtHistorico = new QPlainTextEdit(this);
    txtHistorico->setObjectName(QStringLiteral("txtHistorico"));
    chkIVAICMS = new QCheckBox(
        QStringLiteral("Incluir Resumo do IVA e Valor ICMS-ST no Histórico na Tela de Venda."), this);
    chkIVAICMS->setObjectName(QStringLiteral("chkIVAICMS"));
    btnVariavel = new QPushButton(QStringLiteral("&Variável"), this);
    btnVariavel->setObjectName(QStringLiteral("btnVariavel"));
    grade()->addWidget(lblHistorico, 2, 0);
    grade()->addWidget(txtHistorico, 2, 1);
    grade()->addWidget(chkIVAICMS, 3, 1);
    grade()->addWidget(btnVariavel, 4, 1);
    connect(btnVariavel, &QPushButton::clicked, this, &frmHistObs::acrescentarVariavel);
}

QStringList frmHistObs::colunasExtras() const
{
    return {QStringLiteral("DadosIVAICMS"), QStringLiteral("Observacao")};
}

void frmHistObs::limparExtras()
{
    chkIVAICMS->setChecked(false);
    txtHistorico->clear();
}

void frmHistObs::montarExtras(const db::Recordset& rs)
{
    // Positions 1 and 2 follow the order of colunasExtras, so change both together. The absolute
    // value makes a stored -1 tick the box just as 1 does, while 0 or 2 leaves it clear.
    chkIVAICMS->setChecked(std::abs(gfTratarNuloNumero(rs.campo(1))) == 1.0);
    txtHistorico->setPlainText(rs.campo(2).toString());
}

bool frmHistObs::consistirExtras()
{
    return gfConsistirCampoObrigatorio(txtHistorico, lblHistorico, giNivelExperiencia);
}

void frmHistObs::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("DadosIVAICMS") << QStringLiteral("Observacao");
    // Values must be appended in the same order as the column names above. The text loses its
    // outer blanks and line breaks here, while the box keeps them.
    valores << (chkIVAICMS->isChecked() ? 1 : 0) << txtHistorico->toPlainText().trimmed();
}

// The variables picker leaves its choice in gsParametro1; the variable goes at the end.
void frmHistObs::acrescentarVariavel()
{
    ui::Formulario* picker = ui::criarJanela(QStringLiteral("frmVariavel"));
    if (!picker) return;
    picker->mostrarModal();
    // An empty choice leaves the text alone. Otherwise "abc" with the choice "X" becomes "abc X",
    // wherever the cursor was; replacing the whole text also discards the box's undo history.
    if (!gsParametro1.isEmpty())
        txtHistorico->setPlainText(txtHistorico->toPlainText() + QLatin1Char(' ') + gsParametro1);
}
