/*
 * Collects a period, the kind of date it applies to and an optional party, then prints the
 * occurrences report. The party radio buttons drive the combo: the first empties and disables it,
 * the second enables it and gives it the focus. Printing goes through the field checks and a
 * confirmation before the filter is filled from the controls. The combo's list is filled each time
 * it is about to open, so nothing is loaded while the form is being built.
 */
#include "reports/telas/frmReOco.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "common/telas/exibicao_relatorios.h"
#include "reports/telas/impressao_relatorios.h"
#include "reports/ocorrencias.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Parties of every class from client to collaborator.
const QString ksClassesPessoa = QStringLiteral("1,2,3,4,5,6,7,8,9,10");

} // namespace

frmReOco::frmReOco(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReOco"));
    setWindowTitle(QStringLiteral("Relatório de Ocorrências"));
    auto* l = new QVBoxLayout(this);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);

    // Qt makes radio buttons exclusive among those with the same parent, so the separate frames
    // keep the date choice and the party choice independent.
    fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* lt = new QHBoxLayout(fraTipo);
    optTipo[0] = new QRadioButton(QStringLiteral("Data de Ocorrência"), fraTipo);
    optTipo[1] = new QRadioButton(QStringLiteral("Data do Agendamento/Retorno"), fraTipo);
    for (int i = 0; i < 2; ++i) {
        optTipo[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        lt->addWidget(optTipo[i]);
    }
    // Chosen here once; msLimpar() leaves this option alone.
    optTipo[0]->setChecked(true);
    l->addWidget(fraTipo);

    fraPessoa = new QGroupBox(QStringLiteral("Pessoa"), this);
    auto* lc = new QHBoxLayout(fraPessoa);
    optCliente[0] = new QRadioButton(QStringLiteral("Todas"), fraPessoa);
    optCliente[1] = new QRadioButton(QStringLiteral("Pessoa"), fraPessoa);
    for (int i = 0; i < 2; ++i) {
        optCliente[i]->setObjectName(QStringLiteral("optCliente_%1").arg(i));
        lc->addWidget(optCliente[i]);
    }
    cmbCliente = new ui::Combo(fraPessoa);
    cmbCliente->setObjectName(QStringLiteral("cmbCliente"));
    lc->addWidget(cmbCliente, 1);
    l->addWidget(fraPessoa);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmReOco::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (int i = 0; i < 2; ++i)
        connect(optCliente[i], &QRadioButton::clicked, this, [this, i] { optCliente_Click(i); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, optCliente[1], ksClassesPessoa, false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmReOco::cmbCliente_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, optTipo[0], optTipo[1],
                                                      optCliente[0], optCliente[1], cmbCliente})
        ui::enterPressiona(w, btnImprimir);
    ui::selecionarAoFocar(cmbCliente);
}

void frmReOco::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmReOco::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    optCliente[0]->setChecked(true);
    // setChecked() does not emit clicked, so the handler is called by hand; without it the combo
    // would stay enabled, with its old text, beside a marked "Todas".
    optCliente_Click(0);
}

void frmReOco::optCliente_Click(int indice)
{
    if (indice == 0) {
        // Empties list, text, index and tag together, so no trace of the last party remains, then
        // takes the frame's colour to look inactive.
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        cmbCliente->definirIndice(-1);
        cmbCliente->definirTag(0L);
        ui::definirCorFundo(cmbCliente, ui::corFundo(fraPessoa));
        cmbCliente->setEnabled(false);
    } else {
        // Enabled before the focus is set, because a disabled widget cannot receive it.
        cmbCliente->setEnabled(true);
        ui::definirCorFundo(cmbCliente, ui::corFundoCampo());
        cmbCliente->setFocus(Qt::OtherFocusReason);
    }
}

void frmReOco::cmbCliente_Click()
{
    // Cleared before the early return, so moving through the list with the arrow keys leaves no
    // party in the tag. A settled choice stores its id and passes the focus on.
    cmbCliente->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0)
        return;
    cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    ui::enviarTab();
}

bool frmReOco::mfConsistirFiltros()
{
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia))
        return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia))
        return false;
    if (!gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia))
        return false;
    // The combo counts only when one party was asked for; with "Todas" it is disabled and empty,
    // and checking it would block the print.
    if (optCliente[1]->isChecked() && !gfConsistirCampoLista(cmbCliente, optCliente[1], giNivelExperiencia))
        return false;
    return true;
}

void frmReOco::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao())
        msImprimir();
}

void frmReOco::msImprimir()
{
    FiltroOcorrencias f;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    f.porRetorno = optTipo[1]->isChecked();
    // With "Todas", or with no row selected, pessoaID keeps the default FiltroOcorrencias gives
    // it. The id is taken from the selected row, not from the tag.
    if (optCliente[1]->isChecked() && cmbCliente->indice() >= 0)
        f.pessoaID = cmbCliente->dadoSelecionado();
    gfImprimirOcorrencias(f, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
