/*
 * Lets the user choose revenue accounts, expense accounts or both, and prints the chart of
 * accounts accordingly. The one rule is that at least one type stays checked, which is tested on
 * each print click before the confirmation. The check boxes themselves are the filter state, read
 * directly when printing.
 */
#include "reports/telas/frmRelPl.h"

#include "reports/telas/filtros_relatorio.h"
#include "common/telas/checagens.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "common/telas/exibicao_relatorios.h"
#include "reports/telas/impressao_relatorios.h"
#include "reports/plano_contas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmRelPl::frmRelPl(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelPl"));
    setWindowTitle(QStringLiteral("Relatório de Planos de Contas"));
    auto* l = new QVBoxLayout(this);
    fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    auto* lt = new QHBoxLayout(fraTipo);
    chkReceita = new QCheckBox(QStringLiteral("Receitas"), fraTipo);
    chkReceita->setObjectName(QStringLiteral("chkReceita"));
    chkDespesa = new QCheckBox(QStringLiteral("Despesas"), fraTipo);
    chkDespesa->setObjectName(QStringLiteral("chkDespesa"));
    // Both types start checked, so the form can print at once; loading just centres it and leaves
    // these marks alone.
    chkReceita->setChecked(true);
    chkDespesa->setChecked(true);
    lt->addWidget(chkReceita);
    lt->addWidget(chkDespesa);
    l->addWidget(fraTipo);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelPl::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Enter on a check box prints, while the space bar still toggles it as Qt does by default.
    ui::enterPressiona(chkReceita, btnImprimir);
    ui::enterPressiona(chkDespesa, btnImprimir);
}

void frmRelPl::aoCarregar()
{
    gfCentralizarFormulario(this);
}

bool frmRelPl::mfConsistirFiltros()
{
    // With both boxes clear there would be nothing to list. The failure is signalled by a beep, a
    // coloured frame title and a footer message.
    if (!chkReceita->isChecked() && !chkDespesa->isChecked()) {
        const QString mensagem = QStringLiteral("Tipo deve ser selecionado.");
        ui::dialogos().beep();
        ui::definirCorTexto(fraTipo, kCorFalhaCampo);
        gfMostrarMensagemRodape(mensagem);
        // The message box appears at experience level 1; other levels get the footer text without
        // an interruption.
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        chkReceita->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Restores the title colour, which would otherwise keep showing the failure of an earlier
    // attempt.
    ui::definirCorTexto(fraTipo, Qt::blue);
    return true;
}

void frmRelPl::btnImprimir_Click()
{
    // Destroyed on return, so it covers the whole print attempt, including a refused confirmation.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao())
        msImprimir();
}

void frmRelPl::msImprimir()
{
    // The two flags go in revenue-then-expense order. A form tag of "1" passes 1 and any other
    // value passes 0.
    gfImprimirPlanoContas(chkReceita->isChecked(), chkDespesa->isChecked(), tag() == QLatin1String("1") ? 1 : 0,
                          windowTitle());
    setFocus(Qt::OtherFocusReason);
}
