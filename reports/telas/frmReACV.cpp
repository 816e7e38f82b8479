/*
 * Lets the user choose the filters of a three-month purchase and sale analysis and starts its
 * report. The constructor builds the controls and aoCarregar() puts them in their starting state.
 * A click on print runs mfConsistirFiltros(), then the confirmation, then msImprimir(), each step
 * only if the one before succeeded. filtro() is the single place where the controls are turned
 * into report parameters, and the checks read the first month through it too, so both see the same
 * date.
 */
#include "reports/telas/frmReACV.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds a titled frame with one radio button per text. The new group is handed back through the
// reference, so the caller's member is set as a side effect, while the frame is the return value
// to put in a layout. The order of the texts fixes the indexes that filtro() later reads.
QGroupBox* opcoesAnalise(ui::GrupoOpcoes*& grupo, const char* moldura, const QString& titulo, const char* nome,
                         const QStringList& textos, QWidget* pai)
{
    QGroupBox* m = ui::moldura(moldura, titulo, pai);
    grupo = new ui::GrupoOpcoes(pai);
    filtros::opcoesEmLinha(grupo, nome, textos, m);
    return m;
}

} // namespace

frmReACV::frmReACV(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReACV"));
    setWindowTitle(QStringLiteral("Análise Trimestral de Compras e Vendas"));
    auto* l = new QVBoxLayout(this);
    lblMesInicial = ui::rotulo("lblMesInicial", QStringLiteral("Mês Inicial"), this);
    txtMesInicial = filtros::caixaDataEstoque(this, "txtMesInicial", true);
    lblMesFinal = ui::rotulo("lblMesFinal", QStringLiteral("Mês Final"), this);
    panMesFinal = ui::painel("panMesFinal", this, Qt::AlignCenter, 90);
    l->addLayout(ui::linhaCampo({lblMesInicial, txtMesInicial, lblMesFinal, panMesFinal}));
    l->addWidget(opcoesAnalise(optTipoRelatorio, "fraTipoRelatorio", QStringLiteral("Tipo de Relatório"),
                               "optTipoRelatorio", {QStringLiteral("Quantidade"), QStringLiteral("Reais R$")}, this));
    chkIPI = ui::marca("chkIPI", QStringLiteral("Considerar o valor do IPI nas transações"), this);
    l->addWidget(chkIPI);
    grupo = filtros::criarParRegistro(this, "fraGrupo", QStringLiteral("Produto/Sub-Grupo"), "optGrupo",
                                      QStringLiteral("Sub-Grupo"), "cmbGrupo", filtros::gfPreencherSubGrupos);
    // The two person pairs differ in the code given to gfMontarComboPessoa: "1" fills the client
    // list and "4" the supplier list.
    cliente = filtros::criarParRegistro(this, "fraCliente", QStringLiteral("Clientes (Saídas)"), "optCliente",
                                        QStringLiteral("Cliente"), "cboCliente", [](ui::Combo* c) {
                                            gfMontarComboPessoa(c, nullptr, QStringLiteral("1"), false, false, false);
                                        });
    fornecedor =
        filtros::criarParRegistro(this, "fraFornecedor", QStringLiteral("Fornecedor (Entradas)"), "optFornecedor",
                                  QStringLiteral("Fornecedor"), "cmbFornecedor", [](ui::Combo* c) {
                                      gfMontarComboPessoa(c, nullptr, QStringLiteral("4"), false, false, false);
                                  });
    // These three point to the combos inside the pairs, not to further widgets; filtro() takes the
    // id from the pair and the text from the combo.
    cmbGrupo = grupo.combo;
    cboCliente = cliente.combo;
    cmbFornecedor = fornecedor.combo;
    for (const filtros::ParRegistro* p : {&grupo, &cliente, &fornecedor}) l->addWidget(p->moldura);
    chkExibir = ui::marca("chkExibir", QStringLiteral("Somente itens Exibido nas Saídas/Entradas"), this);
    l->addWidget(chkExibir);
    l->addWidget(
        opcoesAnalise(optOrdem, "fraOrdem", QStringLiteral("Ordem do Relatório"), "optOrdem",
                      {QStringLiteral("Referência"), QStringLiteral("Alfabetica"), QStringLiteral("Quantidade")},
                      this));
    pgbBarra = new QProgressBar(this);
    pgbBarra->setObjectName(QStringLiteral("pgbBarra"));
    pgbBarra->setTextVisible(false);
    l->addWidget(pgbBarra);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    // IPI applies to money only. Index 1 ("Reais R$") enables the box; index 0 ("Quantidade")
    // disables it and also unticks it, so no hidden choice survives a later return to money.
    connect(optTipoRelatorio, &ui::GrupoOpcoes::clique, this, [this](int i) {
        chkIPI->setEnabled(i == 1);
        if (i == 0) chkIPI->setChecked(false);
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmReACV::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { msLimpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::enterPressiona(txtMesInicial, btnImprimir);
}

void frmReACV::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Brings the form back to the quantity report with its first options marked. The IPI box is
// unticked and disabled here as well, to agree with option 0 of the report type.
void frmReACV::msLimpar()
{
    txtMesInicial->definirTexto(QString());
    panMesFinal->clear();
    optTipoRelatorio->marcar(0);
    chkIPI->setChecked(false);
    chkIPI->setEnabled(false);
    for (const filtros::ParRegistro* p : {&grupo, &cliente, &fornecedor}) {
        p->opcoes->marcar(0);
        p->todos();
    }
    optOrdem->marcar(0);
    pgbBarra->setValue(0);
    gfMostrarMensagemRodape(QString());
}

// Checks the month first and then the three pairs, stopping at the first failure. An untouched
// mask and an impossible month get different messages, which is why the mask text is compared
// before the date is parsed. Success has a side effect: the final month is written to panMesFinal.
bool frmReACV::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    const QString legenda = lblMesInicial->text();
    if (txtMesInicial->texto() == QLatin1String("__/____"))
        return gfMarcarFalhaCampo(txtMesInicial, lblMesInicial, n,
                                  QStringLiteral("O campo ") + legenda + QStringLiteral(" deve ser preenchido."), true);
    if (!filtro().inicio().isValid())
        return gfMarcarFalhaCampo(txtMesInicial, lblMesInicial, n,
                                  QStringLiteral("O campo ") + legenda + QStringLiteral(" esta invalido."), true);
    gfMarcarCampoCorreto(lblMesInicial);
    // The period is the first month plus the two after it, so 11/2023 shows 01/2024 and 01/2024
    // shows 03/2024.
    panMesFinal->setText(filtro().inicio().addMonths(2).toString(QStringLiteral("MM/yyyy")));
    return grupo.consistir() && cliente.consistir() && fornecedor.consistir();
}

// Copies the controls without checking them, so it can be called while the month is still invalid;
// mfConsistirFiltros() depends on that to test inicio().
relatorios::FiltroAnaliseTrimestral frmReACV::filtro() const
{
    relatorios::FiltroAnaliseTrimestral f;
    f.textoMes = txtMesInicial->texto();
    f.reais = optTipoRelatorio->marcado(1);
    // The tick counts only together with the money report, whatever state the box is in.
    f.ipi = f.reais && chkIPI->isChecked();
    f.subGrupoId = grupo.id();
    f.textoSubGrupo = cmbGrupo->texto();
    f.clienteId = cliente.id();
    f.textoCliente = cboCliente->texto();
    f.fornecedorId = fornecedor.id();
    f.textoFornecedor = cmbFornecedor->texto();
    f.somenteExibidos = chkExibir->isChecked();
    // The option index is cast straight to the enum, so the enumerators must keep the order of the
    // optOrdem texts: index 2, "Quantidade", becomes the enumerator with value 2. With nothing
    // marked the index is negative and maps to Nenhuma.
    const int ordem = optOrdem->indiceMarcado();
    f.ordem = ordem < 0 ? relatorios::OrdemAnaliseTrimestral::Nenhuma
                        : static_cast<relatorios::OrdemAnaliseTrimestral>(ordem);
    return f;
}

// The cursor object is declared first so that it lives until the checks, the confirmation and the
// printing have ended. Thanks to the short circuit, no confirmation is asked for filters that
// failed.
void frmReACV::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmReACV::msImprimir()
{
    // Hiding the box does not change its tick, so the filtro() call below still reads the user's
    // choice.
    chkIPI->setVisible(false);
    // A form tag of "1" is passed on as 1 and any other tag as 0. The callback owns its limite,
    // and mutable lets it change that copy from one call to the next.
    relatorios::gfImprimirAnaliseTrimestral(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                            [this, limite = ui::ProgressoLimitado()](int feito, int total) mutable {
                                                // The maximum goes first because QProgressBar
                                                // ignores values beyond it. Both sides are raised by
                                                // one: with a total of 10 the bar runs from 1 to 11
                                                // of 11, and a total of 0 gives a maximum of 1
                                                // instead of the 0 that Qt draws as a busy
                                                // indicator.
                                                pgbBarra->setMaximum(total + 1);
                                                limite.moverBarra(pgbBarra, feito + 1);
                                            });
    pgbBarra->setValue(0);
    chkIPI->setVisible(true);
    setFocus(Qt::OtherFocusReason);
}
