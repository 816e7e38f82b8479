/*
 * Builds the payment window in code and keeps its figures in step as the operator moves from field
 * to field. The sale's id and the chosen condition live in recebimento_, while the amounts live as
 * text in the controls and are parsed back when needed. aoCarregar puts the window in its free
 * state, then receberVenda fills in the sale, recomputes and lists its receivables. Saving gathers
 * the controls into a fresh balcao::Recebimento, passes it through the screen's checks and then
 * the core's, and rereads the grid after the write.
 */
#include "pos/telas/frmVendaReceber.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "pos/configuracao_venda_rapida.h"
#include "pos/recebimento_venda.h"
#include "transactions/telas/campos_tela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by all instances of the window and kept between openings; it stays 0 until
// definirPermissaoChamador is called. Both gravar and excluir pass it to the core.
qint16 permissaoDoChamadorReceber = 0;
// Doubles as a marker: while panValorTotal shows this text, total() gives 0 and calcularDesconto
// does nothing. Comparisons must go through the constant.
const QString kCaixaLivreReceber = QStringLiteral("CAIXA LIVRE");

QString valorRec(double v) { return gfFormatarValor(v); }
// Counterpart of valorRec: the amounts are stored as formatted text, so what valorRec writes must
// be readable by numeroDigitado.
double digitadoRec(const QLineEdit* c) { return transacoes::numeroDigitado(c->text()); }

} // namespace

// Call it before the operator can save or delete; a later call replaces the value for an already
// open window too.
void frmVendaReceber::definirPermissaoChamador(qint16 piPermissao) { permissaoDoChamadorReceber = piPermissao; }

// Creates and connects the controls, without any sale data yet; aoCarregar and receberVenda supply
// that.
frmVendaReceber::frmVendaReceber(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaReceber"));
    setWindowTitle(QStringLiteral("Contas a Receber"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    // molduraGrade sets this pointer to the grid it creates inside the frame, so the frame must be
    // made before the first addWidget on v.
    QGridLayout* v = nullptr;
    principal->addWidget(ui::molduraGrade("fraVista", QStringLiteral("À Vista"), this, v));
    panTransacao = ui::painel("panTransacao", this);
    v->addWidget(ui::rotulo("lblTransacao", QStringLiteral("Transação"), this), 0, 0);
    v->addWidget(panTransacao, 0, 1);
    txtDataEmissao = ui::criar<ui::CaixaMascara>("txtDataEmissao", this);
    txtDataEmissao->definirMascara(QLatin1String(ui::mascara::Data));
    // Shown but not editable; gravar still reads the sale's date back from this text.
    txtDataEmissao->setEnabled(false);
    v->addWidget(ui::rotulo("lblDataEmissao", QStringLiteral("Data"), this), 0, 2);
    v->addWidget(txtDataEmissao, 0, 3);
    panValorTotal = ui::painel("panValorTotal", this, Qt::AlignRight, 120);
    v->addWidget(ui::rotulo("lblValorTotal", QStringLiteral("Total da Venda"), this), 1, 0);
    v->addWidget(panValorTotal, 1, 1);
    lblPercentualDesconto = ui::rotulo("lblPercentualDesconto", QStringLiteral("Desconto Geral (%)"), this);
    txtPercentualDesconto = ui::caixa("txtPercentualDesconto", this, 6);
    txtValorDesconto = ui::caixa("txtValorDesconto", this, 10);
    v->addWidget(lblPercentualDesconto, 2, 0);
    v->addWidget(txtPercentualDesconto, 2, 1);
    v->addWidget(ui::rotulo("lblValorDesconto", QStringLiteral("R$"), this), 2, 2);
    v->addWidget(txtValorDesconto, 2, 3);
    panSubTotalDesconto = ui::painel("panSubTotalDesconto", this, Qt::AlignRight, 120);
    v->addWidget(ui::rotulo("lblSubTotalDesconto", QStringLiteral("Subtotal (Após Desconto)"), this), 3, 0);
    v->addWidget(panSubTotalDesconto, 3, 1);
    lblValorDinheiro = ui::rotulo("lblValorDinheiro", QStringLiteral("Recebimento em Dinheiro"), this);
    txtValorDinheiro = ui::caixa("txtValorDinheiro", this, 10);
    v->addWidget(lblValorDinheiro, 4, 0);
    v->addWidget(txtValorDinheiro, 4, 1);
    panValorTroco = ui::painel("panValorTroco", this, Qt::AlignRight, 120);
    v->addWidget(ui::rotulo("lblValorTroco", QStringLiteral("Troco"), this), 4, 2);
    v->addWidget(panValorTroco, 4, 3);

    QGridLayout* o = nullptr;
    principal->addWidget(ui::molduraGrade("fraOutros", QStringLiteral("Outros Pagamentos"), this, o));
    panValorParcelar = ui::painel("panValorParcelar", this, Qt::AlignRight, 120);
    o->addWidget(ui::rotulo("lblValorParcelar", QStringLiteral("Valor a Receber - Parcelamento"), this), 0, 0);
    o->addWidget(panValorParcelar, 0, 1);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo"), this);
    cboTipoPagamento = ui::criar<ui::Combo>("cboTipoPagamento", this);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Condição"), this);
    cmbCondicoes = ui::criar<ui::Combo>("cmbCondicoes", this);
    o->addWidget(lblTipoPagamento, 1, 0);
    o->addWidget(cboTipoPagamento, 1, 1);
    o->addWidget(lblCondicoes, 2, 0);
    o->addWidget(cmbCondicoes, 2, 1);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", this);
    grdPagamento->setMinimumSize(560, 140);
    // The stretch of 1 gives the grid the spare height when the window grows.
    principal->addWidget(grdPagamento, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnSair}));

    // The handlers outlive the loop, so each captures its own copy of the pointer c.
    for (QLineEdit* c : {txtPercentualDesconto, txtValorDesconto, txtValorDinheiro}) {
        ui::aoFocar(c, [c] { gfSelecionarTexto(c); });
        ui::aoDigitar(c, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    }
    // The figures are recomputed on leaving a field, not on each keystroke. The flag says which of
    // the two discount fields the operator typed, so that the other one is derived from it.
    ui::aoPerderFoco(txtPercentualDesconto, [this] { calcularDesconto(true); });
    ui::aoPerderFoco(txtValorDesconto, [this] { calcularDesconto(false); });
    ui::aoPerderFoco(txtValorDinheiro, [this] { msCalcularValorFaturar(); });
    connect(cboTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cboTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    });
    // The conditions depend on the type, so a new type discards the old choice. The id must be
    // reset along with the list and the text: gravar sends the id, and would otherwise save a
    // condition of the former type.
    connect(cboTipoPagamento, &ui::Combo::clique, this, [this] {
        cmbCondicoes->limpar();
        cmbCondicoes->definirTexto(QString());
        escolherId(recebimento_.condicaoPagamentoId, 0);
    });
    cmbCondicoes->definirEnterClica(true);
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // Without a type there is nothing to filter the conditions by, so the list is left empty.
        if (cboTipoPagamento->indice() < 0) {
            cmbCondicoes->limpar();
            return;
        }
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cboTipoPagamento->dadoSelecionado(), false);
    });
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        // Walking the list with the arrows is not yet a choice, and without a selected row there
        // is no id to take; in both cases the stored condition stays as it was.
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        escolherId(recebimento_.condicaoPagamentoId, cmbCondicoes->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmVendaReceber::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmVendaReceber::excluir);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Pairs each control's tag with the member it displays; escolherId refreshes the tags through
    // escolhas_.
    escolhas_.espelharTag(panTransacao, &balcao::Recebimento::transacaoId);
    escolhas_.espelharTag(cmbCondicoes, &balcao::Recebimento::condicaoPagamentoId);
}

// plMembro must be a field of recebimento_, since the tags are refreshed from that object.
// Assigning the field directly would leave its tag showing the former id.
void frmVendaReceber::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    escolhas_.mostrar(recebimento_);
}

// Takes the sale's id from glParametro1, where 0 leaves the number blank. It sets the total to the
// free text, so receberVenda has to run after it; in the opposite order the sale's total would be
// lost.
void frmVendaReceber::aoCarregar()
{
    gfCentralizarFormulario(this);
    escolherId(recebimento_.transacaoId, glParametro1);
    panTransacao->setText(glParametro1 > 0 ? QString::number(glParametro1) : QString());
    panValorTotal->setText(kCaixaLivreReceber);
    txtDataEmissao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    msIniciarRecebimento();
    grdPagamento->definirColunas(8);
    grdPagamento->definirLinhas(1);
    grdPagamento->definirLinhasFixas(1);
    // Width 0 hides a column: the receivable's id, the second type column, the situation and the
    // payment date are filled but not seen. Widths, titles and the cells of msMontarGridPagamento
    // share the same eight positions.
    const int larguras[] = {0, 2400, 1300, 2000, 0, 1400, 0, 0};
    const char* const titulos[] = {"",          "Tipo Pagto.", "Vencimento", "Valor à Receber", "Tipo de Pagamento",
                                   "Documento", "Situação",    "Pagamento"};
    for (int c = 0; c < 8; ++c) {
        grdPagamento->definirLarguraColuna(c, larguras[c]);
        grdPagamento->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
    }
    grdPagamento->definirSelecaoPorLinha(true);
    // Comes after the columns are defined, because it writes cells 0 to 7 of each row.
    msMontarGridPagamento();
}

// The total has to be on the panel before msCalcularValorFaturar, which reads it from there. The
// grid is listed again because the id may differ from the one aoCarregar used.
void frmVendaReceber::receberVenda(long plTransacaoId, double pdTotal, const QDate& pdtData)
{
    escolherId(recebimento_.transacaoId, plTransacaoId);
    panTransacao->setText(QString::number(plTransacaoId));
    panValorTotal->setText(valorRec(pdTotal));
    txtDataEmissao->definirTexto(pdtData.toString(QStringLiteral("dd/MM/yyyy")));
    msCalcularValorFaturar();
    msMontarGridPagamento();
}

void frmVendaReceber::msIniciarRecebimento()
{
    gfMostrarMensagemRodape(QString());
    txtPercentualDesconto->setText(QStringLiteral("0,00"));
    btnGravar->setEnabled(true);
    // There is nothing to delete from this window until a save succeeds; gravar then enables the
    // button.
    btnExcluir->setEnabled(false);
}

// The panel's text is the one place this window keeps the sale's total.
double frmVendaReceber::total() const
{
    return panValorTotal->text() == kCaixaLivreReceber ? 0 : transacoes::numeroDigitado(panValorTotal->text());
}

// Keeps the percentage and the value of the discount in agreement: true derives the value from the
// percentage, false the percentage from the value.
void frmVendaReceber::calcularDesconto(bool pbPercentual)
{
    if (panValorTotal->text() == kCaixaLivreReceber) return;
    if (pbPercentual) {
        if (txtPercentualDesconto->text().trimmed().isEmpty()) txtPercentualDesconto->setText(QStringLiteral("0,00"));
        txtValorDesconto->setText(valorRec(balcao::descontoDoPercentual(total(), digitadoRec(txtPercentualDesconto))));
        return;
    }
    txtPercentualDesconto->setText(valorRec(balcao::percentualDoDesconto(total(), digitadoRec(txtValorDesconto))));
    msCalcularValorFaturar();
}

void frmVendaReceber::msCalcularValorFaturar()
{
    // A blank amount counts as zero and is shown as such. This also fills both fields the first
    // time a sale is displayed, as msIniciarRecebimento sets just the percentage.
    for (QLineEdit* c : {txtValorDesconto, txtValorDinheiro})
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0,00"));
    const balcao::ValoresRecebimento v =
        balcao::calcularRecebimento(total(), digitadoRec(txtValorDesconto), digitadoRec(txtValorDinheiro));
    panSubTotalDesconto->setText(valorRec(v.subtotal));
    panValorTroco->setText(valorRec(v.troco));
    // Change to hand back stands out in red; zero returns to black, since the colour stays on the
    // label between calculations.
    ui::definirCorTexto(panValorTroco, v.troco > 0 ? QColor(Qt::red) : QColor(Qt::black));
    panValorParcelar->setText(valorRec(v.parcelar));
}

// Stops at the first field that fails, so the operator deals with one problem at a time. The
// discount value is reported under the percentage's label, because its own "R$" label has no
// member.
bool frmVendaReceber::mfConsistirRecebimento()
{
    if (!gfConsistirCampoObrigatorio(txtPercentualDesconto, lblPercentualDesconto, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtPercentualDesconto, lblPercentualDesconto, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txtValorDesconto, lblPercentualDesconto, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtValorDesconto, lblPercentualDesconto, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txtValorDinheiro, lblValorDinheiro, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtValorDinheiro, lblValorDinheiro, giNivelExperiencia))
        return false;
    // The focus handlers may not have run since the last edit, so the amount left to receive is
    // recomputed before it decides whether a type is needed.
    msCalcularValorFaturar();
    // When discount and cash cover the sale, neither type nor condition is asked for.
    if (transacoes::numeroDigitado(panValorParcelar->text()) <= 0) return true;
    if (cboTipoPagamento->indice() < 0)
        return gfMarcarFalhaCampo(cboTipoPagamento, lblTipoPagamento, giNivelExperiencia,
                                  QStringLiteral("O campo Tipo deve ser selecionado."), true);
    // A disabled condition combo is not required.
    return !cmbCondicoes->isEnabled() || gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, giNivelExperiencia);
}

// The checks run from the cheapest outward: the sale's id, the fields, the core's rules, the
// unit's configuration. The question comes last, so the operator is not asked to confirm something
// already known to be refused.
void frmVendaReceber::gravar()
{
    if (recebimento_.transacaoId <= 0) return;
    if (!mfConsistirRecebimento()) return;
    balcao::Recebimento r;
    r.transacaoId = recebimento_.transacaoId;
    // The format must match the one aoCarregar and receberVenda write; text that does not parse
    // gives an invalid QDate.
    r.data = QDate::fromString(txtDataEmissao->texto(), QStringLiteral("dd/MM/yyyy"));
    r.total = total();
    r.percentualDesconto = digitadoRec(txtPercentualDesconto);
    r.desconto = digitadoRec(txtValorDesconto);
    r.dinheiro = digitadoRec(txtValorDinheiro);
    // No type chosen travels as 0, which the screen accepts when nothing is left to receive.
    r.tipoLancamentoId = cboTipoPagamento->indice() >= 0 ? cboTipoPagamento->dadoSelecionado() : 0;
    r.condicaoPagamentoId = recebimento_.condicaoPagamentoId;
    if (const std::optional<comum::Resultado> f = balcao::consistirRecebimento(r)) {
        comum::mostrarResultado(*f, this);
        return;
    }
    const std::optional<balcao::ConfiguracaoVendaRapida> cfg =
        balcao::lerConfiguracaoVendaRapida(ui::servicos().unidadeAtual());
    if (!cfg) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    ui::CursorOcupado ocupado;
    const comum::Resultado g = balcao::gravarRecebimento(r, *cfg, permissaoDoChamadorReceber);
    // Reread before looking at the result, so that after a failure too the grid shows what is
    // stored.
    msMontarGridPagamento();
    if (!comum::mostrarResultado(g, this)) return;
    btnExcluir->setEnabled(true);
}

// Works on the sale's id alone; edits not yet saved play no part. After a success the window
// returns to its starting state, with the delete button disabled again.
void frmVendaReceber::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    ui::CursorOcupado ocupado;
    const comum::Resultado r = balcao::excluirRecebimento(recebimento_.transacaoId, permissaoDoChamadorReceber);
    msMontarGridPagamento();
    if (!comum::mostrarResultado(r, this)) return;
    msIniciarRecebimento();
    ui::focarSePuder(txtPercentualDesconto);
}

void frmVendaReceber::msMontarGridPagamento()
{
    // Drops the previous rows and keeps the heading, so repeated calls do not pile rows up.
    grdPagamento->definirLinhas(1);
    for (const balcao::LinhaRecebimento& l : balcao::lerParcelasRecebimento(recebimento_.transacaoId)) {
        const int i = grdPagamento->adicionarLinha();
        // Same order as the titles in aoCarregar; a new column means changing both, the widths and
        // the two loop limits.
        const QString celulas[] = {QString::number(l.lancamentoId),
                                   l.tipo,
                                   gfFormatarDataMascara(QVariant(l.vencimento), true),
                                   valorRec(l.valor),
                                   l.tipo,
                                   l.numeroDocumento,
                                   l.situacao,
                                   gfFormatarDataMascara(QVariant(l.pagamento), true)};
        for (int c = 0; c < 8; ++c) grdPagamento->definirTextoMatriz(i, c, celulas[c]);
    }
}
