/*
 * Prints the statement of one cash or bank account for a period. The filters are either entered by
 * the user or filled from global parameters by msPreencherPelosParametros(). As on the other
 * report forms, checks and confirmation come before msImprimir(), which first calculates the
 * statement, reporting each day in the footer, and builds the printable report only if the result
 * is accepted. The combo's tag holds the account id all the way from selection to filter.
 */
#include "reports/telas/frmReExtr.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

frmReExtr::frmReExtr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReExtr"));
    setWindowTitle(QStringLiteral("Relatório de Extrato de Contas"));
    auto* l = new QVBoxLayout(this);

    const filtros::QuadroConta conta =
        filtros::criarQuadroConta(this, QStringLiteral("Conta Caixa"), QStringLiteral("Bancos/Conta Corrente"));
    fraConta = conta.fraConta;
    optConta = conta.optConta;
    lblConta = conta.lblConta;
    cmbConta = conta.cmbConta;
    l->addWidget(fraConta);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    fraPeriodo->setTitle(QStringLiteral("Período de Emissão"));
    lblDataInicial = periodo.lblDataInicial;
    lblDataInicial->setText(QStringLiteral("Data Inicial"));
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    lblDataFinal->setText(QStringLiteral("Data Final"));
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    // Switching between cash and bank empties the combo and its tag, because the id is meaningful
    // only within the list it came from.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] {
        cmbConta->definirTag(QString());
        cmbConta->limpar();
    });
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        gsUltimaTecla = 0;
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, nullptr, true, true, false);
        else
            gfMontarComboContaCaixa(cmbConta, nullptr, false);
    });
    // Starts by setting the id to 0, so arrow-key browsing or a click without a selected row
    // cannot leave an earlier account's id behind.
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        cmbConta->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        cmbConta->definirTag(cmbConta->dadoSelecionado());
        ui::enviarTab();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmReExtr::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{optConta->opcao(0), optConta->opcao(1), txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnImprimir);
}

void frmReExtr::aoCarregar()
{
    gfCentralizarFormulario(this);
    // msImprimir() compares this tag with "1" to pick the mode it passes on, so a caller wanting
    // the other mode has to change the tag after loading.
    definirTag(QStringLiteral("1"));
    msLimpar();
}

void frmReExtr::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// Has to run after aoCarregar(), whose msLimpar() would wipe the dates set here. A glParametro1 of
// 0 marks the cash option and any other value the bank option. The account text comes from
// gsParametro1 and its id from glParametro2; with a positive id, mfConsistirFiltros() accepts the
// account without searching for it.
void frmReExtr::msPreencherPelosParametros()
{
    optConta->marcar(glParametro1 == 0 ? 0 : 1);
    cmbConta->limpar();
    cmbConta->definirTexto(gsParametro1);
    cmbConta->definirTag(glParametro2);
    txtDataInicial->definirTexto(gsParametro2);
    txtDataFinal->definirTexto(gsParametro3);
}

// Goes through account kind, account, each date and finally the period, and stops at the first
// failure so that one problem is reported at a time.
bool frmReExtr::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    const int escolhida = optConta->indiceMarcado();
    if (escolhida < 0) {
        ui::definirCorRotulo(optConta->opcao(0), QColor(Qt::red));
        ui::dialogos().beep();
        gfMostrarMensagemRodape(QStringLiteral("Conta deve ser selecionada."));
        // The dialog appears only at experience level 1; other levels get the colour, the beep and
        // the footer text.
        if (n == 1)
            ui::dialogos().mensagem(QStringLiteral("Conta deve ser selecionada."), ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
        return false;
    }
    ui::definirCorRotulo(optConta->opcao(0), QColor(Qt::black));
    // The search check is skipped when the tag already holds an id; for a typed account with tag 0
    // it decides the outcome.
    if (cmbConta->tag().toLong() <= 0 && !gfConsistirCampoPesquisa(cmbConta, optConta->opcao(escolhida), n))
        return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroExtrato frmReExtr::filtro() const
{
    relatorios::FiltroExtrato f;
    f.caixa = optConta->marcado(0);
    f.contaId = cmbConta->tag().toLong();
    f.textoConta = cmbConta->texto();
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    return f;
}

void frmReExtr::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmReExtr::msImprimir()
{
    // Read once, so the calculation and the filter text printed on the report describe the same
    // choices.
    const relatorios::FiltroExtrato f = filtro();
    {
        // Clears the progress text however the block is left, be it a rejected result or an
        // exception. The inner braces make it run before the focus returns to the form.
        const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
        // The callback receives the day being processed, so 5 March 2024 appears as "Processando
        // dia 05/03/2024. Aguarde...".
        const relatorios::Extrato e =
            relatorios::msImprimirExtrato(f, tag() == QLatin1String("1") ? 1 : 0, [](const QDate& dia) {
                gfMostrarMensagemRodape(QStringLiteral("Processando dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                                        + QStringLiteral(". Aguarde..."));
            });
        if (comum::mostrarResultado(e.resultado)) {
            // Cleared here too, because the guard acts only at the end of the block and the last
            // day's message would otherwise remain while the report is prepared and shown.
            gfMostrarMensagemRodape(QString());
            auto relatorio = relatorios::gfCriarRptExtr();
            relatorio->titulo = windowTitle();
            // The totals come from e and the filter description from f; both must be in the report
            // before it is displayed with the rows in e.dados.
            relatorios::gfPreencherResumoExtrato(*relatorio, e, relatorios::gfFiltroExtrato(f));
            gfExibirRelatorio(*relatorio, e.dados, ErroRelatorioDesign::MensagemPlataforma);
        }
    }
    setFocus(Qt::OtherFocusReason);
}
