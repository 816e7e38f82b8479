/*
 * Prepares the collection letter of one contract, which has to be found before anything can be
 * printed. A successful search in msPesquisarContrato keeps the record in contrato_, fills the
 * panels and enables the print button, while msLimpar empties the record and disables the button
 * together. Printing then runs in a fixed order: mfConsistirCampos checks the typed fields, the
 * user confirms, and msImprimir copies the controls into a filter, has the letter's data produced
 * and shows the report. Dates stay dd/MM/yyyy text in the masked boxes and become QDate only when
 * that filter is filled.
 */
#include "contracts/telas/frmCobra.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "common/formatacao.h"
#include "contracts/contrato.h"
#include "contracts/telas/frmCoCon.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The number keeps red in its lowest byte: 500 is 0x0001F4, so red is 0xF4, green 0x01 and blue
// 0x00.
const QColor kVermelhoCobranca(0xF4, 0x01, 0x00); // the colour value 500

// Without a third argument the box takes a full date; txtReferencia passes a shorter mask for
// month and year.
ui::CaixaMascara* dataCobranca(const char* nome, QWidget* pai, const QString& mascara = QStringLiteral("##/##/####"))
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(mascara);
    ui::selecionarAoFocar(c);
    return c;
}

// An invalid date gives an empty string. The pattern has to stay equal to the one in
// lerDiaCobranca, which reads this text back.
QString diaCobranca(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Incomplete or impossible text, such as 31/02/2024, gives an invalid QDate and no error, so the
// boxes have to pass mfConsistirCampos before this is used for the filter.
QDate lerDiaCobranca(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Each control gets a parent widget, which deletes it under Qt's ownership rules, so the class can
// hold bare pointers without a destructor. The signals are connected last because the handlers use
// controls from several frames.
frmCobra::frmCobra(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCobra"));
    setWindowTitle(QStringLiteral("Relatório de Cobrança - Contratos"));
    auto* l = new QVBoxLayout(this);

    auto* fraNumero = ui::moldura("fraNumero", QStringLiteral("Número do Contrato"), this);
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Contrato"), fraNumero);
    txtNumero = ui::caixa("txtNumero", fraNumero, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("»"), fraNumero);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), fraNumero);
    // The cast is unchecked and relies on ui::moldura having given the frame a box layout; a frame
    // with another kind of layout would make this undefined behaviour.
    static_cast<QBoxLayout*>(fraNumero->layout())
        ->addLayout(ui::linhaCampo({lblNumero, txtNumero, bntRaioNumero, btnBinoculoNumero}));
    l->addWidget(fraNumero);

    auto* fraDados = ui::moldura("fraDadosContrato", QStringLiteral("Dados do Contrato"), this);
    auto* g = new QGridLayout;
    // Each row holds the object name, the caption, the address of the member that receives the
    // panel, and the grid cell of the caption. The value panel goes one column to the right of it.
    const struct {
        const char* nome;
        const char* legenda;
        QLabel** rotulo;
        int linha, coluna;
    } dados[] = {{"lblCliente", "Cliente", &lblCliente, 0, 0},
                 {"lblContato", "Responsável", &lblContato, 1, 0},
                 {"lblDataContrato", "Data do Contrato", &lblDataContrato, 2, 0},
                 {"lblValorMensal", "Prestação Mensal", &lblValorMensal, 2, 2},
                 {"lblDataInicioContrato", "Vigência do Contrato de", &lblDataInicioContrato, 3, 0},
                 {"lblDataFinalContrato", "até", &lblDataFinalContrato, 3, 2},
                 {"lblQuantidade", "Qtde. Parcelas", &lblQuantidade, 4, 0},
                 {"lblPrimeiraParcela", "Data 1º Parcela", &lblPrimeiraParcela, 4, 2}};
    for (const auto& d : dados) {
        // Adding 3 skips the "lbl" prefix, so "lblCliente" gives the caption the name
        // "lblLegendaCliente" and leaves the plain name to the value panel. The temporary byte
        // array lives until the whole statement ends, which keeps constData valid during the call.
        g->addWidget(ui::rotulo((QByteArray("lblLegenda") + (d.nome + 3)).constData(), QString::fromUtf8(d.legenda),
                                fraDados),
                     d.linha, d.coluna);
        *d.rotulo = ui::painel(d.nome, fraDados);
        // The first two rows have a single field, so its panel spans columns 1 to 3. From row 2 on
        // the panel takes one column: lblDataContrato sits in column 1, leaving columns 2 and 3 to
        // the caption and panel of lblValorMensal.
        g->addWidget(*d.rotulo, d.linha, d.coluna + 1, 1, d.coluna == 0 && d.linha < 2 ? 3 : 1);
    }
    static_cast<QBoxLayout*>(fraDados->layout())->addLayout(g);
    l->addWidget(fraDados);

    auto* linha = new QHBoxLayout;
    auto* fraReferencia = ui::moldura("fraReferencia", QStringLiteral("Referência Contrato"), this);
    lblReferencia = ui::rotulo("lblReferencia", QStringLiteral("Mês/Ano"), fraReferencia);
    txtReferencia = dataCobranca("txtReferencia", fraReferencia, QStringLiteral("##/####"));
    static_cast<QBoxLayout*>(fraReferencia->layout())->addLayout(ui::linhaCampo({lblReferencia, txtReferencia}));
    auto* fraEmissao = ui::moldura("fraDataRelatorio", QStringLiteral("Data do Relatório"), this);
    lblDataEmissao = ui::rotulo("lblDataEmissao", QStringLiteral("Data Emissão"), fraEmissao);
    txtDataEmissao = dataCobranca("txtDataEmissao", fraEmissao);
    static_cast<QBoxLayout*>(fraEmissao->layout())->addLayout(ui::linhaCampo({lblDataEmissao, txtDataEmissao}));
    linha->addWidget(fraReferencia);
    linha->addWidget(fraEmissao);
    l->addLayout(linha);

    auto* fraVendas =
        ui::moldura("fraPeriodoVendas", QStringLiteral("Período de Vendas, Serviços e Consignações"), this);
    lblDataVendaInicial = ui::rotulo("lblDataVendaInicial", QStringLiteral("Inicial"), fraVendas);
    txtDataVendaInicial = dataCobranca("txtDataVendaInicial", fraVendas);
    lblDataVendaFinal = ui::rotulo("lblDataVendaFinal", QStringLiteral("Final"), fraVendas);
    txtDataVendaFinal = dataCobranca("txtDataVendaFinal", fraVendas);
    chkUnidade = ui::criar<QCheckBox>("chkUnidade", fraVendas);
    chkUnidade->setText(QStringLiteral("Todas as Unidades Operacionais"));
    static_cast<QBoxLayout*>(fraVendas->layout())
        ->addLayout(ui::linhaCampo(
            {lblDataVendaInicial, txtDataVendaInicial, lblDataVendaFinal, txtDataVendaFinal, chkUnidade}));
    l->addWidget(fraVendas);

    auto* fraCabecalho = ui::moldura("fraCabecalho", QStringLiteral("Cabeçalho do Relatório"), this);
    lblCabecalho = ui::rotulo("lblCabecalho", QStringLiteral("Cabeçalho do Relatório"), fraCabecalho);
    lblCabecalho->hide(); // the frame's caption names the field in the checks' messages
    txtCabecalho = ui::caixa("txtCabecalho", fraCabecalho, 200);
    static_cast<QBoxLayout*>(fraCabecalho->layout())->addWidget(txtCabecalho);
    l->addWidget(fraCabecalho);
    auto* fraAnotacao = ui::moldura("fraAnotacao", QStringLiteral("Outras Anotações"), this);
    txtAnotacao = ui::criar<QPlainTextEdit>("txtAnotacao", fraAnotacao);
    txtAnotacao->setMaximumHeight(70);
    static_cast<QBoxLayout*>(fraAnotacao->layout())->addWidget(txtAnotacao);
    l->addWidget(fraAnotacao);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    connect(bntRaioNumero, &QPushButton::clicked, this, &frmCobra::msPesquisarContrato);
    // Enter in the number box presses the search button, so keyboard and mouse both go through
    // msPesquisarContrato.
    ui::enterPressiona(txtNumero, bntRaioNumero);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        comum::abrirModal<frmCoCon>({.gsParametro1 = QStringLiteral("Relatorio Cobranca")});
        // Zero means the lookup was closed without asking for a row; the contract already on the
        // form then stays as it is.
        if (glParametro1 <= 0) return;
        txtNumero->setText(QString::number(glParametro1));
        msPesquisarContrato();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        // Lives until the handler returns, so it spans the checks, the question and the printing.
        CursorRelatorio cursor;
        // The short circuit matters: the user is asked to confirm only after the fields have
        // passed.
        if (mfConsistirCampos() && gfConfirmarImpressao()) msImprimir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        // The focus is set here and not in msLimpar, because msPesquisarContrato also calls
        // msLimpar and then chooses the focus by its own result.
        txtNumero->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCobra::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Drops the contract and disables printing in one go, so the button can't stay enabled without a
// record behind it. It also empties txtNumero, so a caller that wants the number to stay has to
// write it back.
void frmCobra::msLimpar()
{
    contrato_.reset();
    txtNumero->clear();
    txtReferencia->definirTexto(QString());
    txtDataEmissao->definirTexto(diaCobranca(gdtDataTrabalho));
    chkUnidade->setChecked(true);
    // The sales period starts 30 days before the work date and ends on it: a work date of
    // 31/03/2024 gives 01/03/2024 to 31/03/2024.
    txtDataVendaInicial->definirTexto(diaCobranca(gdtDataTrabalho.addDays(-30)));
    txtDataVendaFinal->definirTexto(diaCobranca(gdtDataTrabalho));
    txtCabecalho->setText(contratos::ksCabecalhoCobranca);
    txtAnotacao->clear();
    for (QLabel* r : {lblCliente, lblContato, lblDataContrato, lblValorMensal, lblDataInicioContrato,
                      lblDataFinalContrato, lblQuantidade, lblPrimeiraParcela})
        r->clear();
    btnImprimir->setEnabled(false);
}

// Looks the typed number up in the current unit and either fills the form or marks the number as
// not found. Both outcomes pass through msLimpar, so the reference month, period, heading and
// notes return to their defaults as well.
void frmCobra::msPesquisarContrato()
{
    // A failed check returns before anything is cleared, so a contract found earlier stays loaded.
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtNumero, lblNumero, giNivelExperiencia))
        return;
    // Has to be read before msLimpar empties the box.
    const long numero = txtNumero->text().trimmed().toLong();
    const std::optional<contratos::ContratoCobranca> c =
        contratos::gfLerContratoCobranca(numero, ui::servicos().unidadeAtual());
    // Cleared whatever the lookup returned; otherwise a number that isn't found would leave the
    // previous client's data on screen and printable.
    msLimpar();
    if (!c) {
        // Puts back the number that msLimpar erased, in its converted form: " 0042" comes back as
        // "42".
        txtNumero->setText(QString::number(numero));
        txtNumero->setFocus(Qt::OtherFocusReason);
        ui::definirCorTexto(lblNumero, kVermelhoCobranca);
        gfMostrarMensagemRodape(contratos::contratoInexistente(numero));
        return;
    }
    // Removes the red that an earlier failed search may have left on the label.
    ui::definirCorTexto(lblNumero, Qt::black);
    contrato_ = c;
    txtNumero->setText(QString::number(c->id));
    lblCliente->setText(c->cliente);
    lblContato->setText(c->responsavel);
    lblDataContrato->setText(diaCobranca(c->dataContrato));
    lblQuantidade->setText(QString::number(c->parcelas));
    lblValorMensal->setText(gfFormatarValor(c->valorMensal));
    // The two limits of the term are shown as the record carries them, while the other dates are
    // formatted through diaCobranca.
    lblDataInicioContrato->setText(c->inicioVigencia);
    lblDataFinalContrato->setText(c->finalVigencia);
    lblPrimeiraParcela->setText(diaCobranca(c->primeiraParcela));
    // The one place that enables printing, reached only after contrato_ has been set.
    btnImprimir->setEnabled(true);
    txtReferencia->setFocus(Qt::OtherFocusReason);
}

// Stops at the first field that fails, so one problem is reported at a time. The reference month
// comes first and has its own failure steps, since its rule comes from the contracts code and not
// from one of the common checks.
bool frmCobra::mfConsistirCampos()
{
    if (!contratos::gfReferenciaCobrancaValida(txtReferencia->texto())) {
        ui::dialogos().beep();
        ui::definirCorTexto(lblReferencia, kVermelhoCobranca);
        gfMarcarFalhaCampo(txtReferencia, nullptr, giNivelExperiencia, contratos::ksReferenciaInvalida);
        txtReferencia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ui::definirCorTexto(lblReferencia, Qt::black);
    // Each date is checked alone before gfConsistirPeriodo compares the two, so the comparison
    // works on dates that have already passed.
    return gfConsistirCampoData(txtDataEmissao, lblDataEmissao, giNivelExperiencia)
           && gfConsistirCampoData(txtDataVendaInicial, lblDataVendaInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataVendaFinal, lblDataVendaFinal, giNivelExperiencia)
           && gfConsistirPeriodo(txtDataVendaInicial, txtDataVendaFinal, lblDataVendaInicial, lblDataVendaFinal,
                                 giNivelExperiencia)
           && gfConsistirCampoObrigatorio(txtCabecalho, lblCabecalho, giNivelExperiencia);
}

void frmCobra::msImprimir()
{
    // This method is public, so it can be reached without the button's enabled state; the lines
    // below dereference contrato_.
    if (!contrato_) return;
    // Empties the footer message on every way out, including the early return when the letter
    // can't be produced.
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    contratos::FiltroCartaCobranca f;
    // Both ids come from the record found by the search and not from txtNumero, so typing another
    // number without searching doesn't change which contract is printed.
    f.contratoId = contrato_->id;
    f.clienteId = contrato_->clienteId;
    f.referencia = txtReferencia->texto();
    // These three reads rely on mfConsistirCampos having passed just before; a bad date would
    // arrive in the filter as an invalid QDate.
    f.emissao = lerDiaCobranca(txtDataEmissao);
    f.vendaInicial = lerDiaCobranca(txtDataVendaInicial);
    f.vendaFinal = lerDiaCobranca(txtDataVendaFinal);
    f.todasUnidades = chkUnidade->isChecked();
    f.cabecalho = txtCabecalho->text();
    f.anotacao = txtAnotacao->toPlainText();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // The letter's rows are written, read and removed before the preview opens.
    const contratos::CartaCobranca carta = contratos::msImprimirCartaCobranca(f, qint16(tag().toInt()));
    // An unsuccessful result ends here, before a report object is created.
    if (!comum::mostrarResultado(carta.resultado, this)) return;
    auto r = contratos::gfCriarRptCobra();
    r->titulo = windowTitle();
    contratos::gfPreencherCartaCobranca(*r, f, *contrato_, carta);
    gfExibirRelatorio(*r, carta.dados, ErroRelatorioDesign::SomenteDescricao);
}
