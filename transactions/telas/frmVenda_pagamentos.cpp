// The payments tab of the transaction form: installments typed by hand and the titles grid.
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/credito.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using transacoes::numeroDigitado;

namespace {

// Parses strictly as dd/MM/yyyy. An empty, half-filled or impossible date such as 31/02/2024 gives
// an invalid QDate rather than an error, so callers rely on the field checks having run first.
QDate dataDeVendaPagamentos(const ui::CaixaMascara* c)
{
    return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}
// The way back from the parser above: an invalid date becomes an empty string, so an installment
// not yet paid leaves its cell blank.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

void frmVenda::ligarPagamentos()
{
    connect(btnGravar[3], &QPushButton::clicked, this, &frmVenda::gravarPagamento);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataEmissao, txtDataVencimento, txtValorOriginal, txtNumeroDocumento}) {
        // Enter in any of these four fields acts as the tab's save button, so the keyboard path
        // passes through the same checks as a click.
        ui::enterPressiona(w, btnGravar[3]);
        ui::selecionarAoFocar(w);
    }
    connect(grdPagamento, &ui::Grade::clique, this, [this] {
        // Row 0 holds the titles and counts in linhas(), so a grid of one row has no installment
        // to load.
        if (grdPagamento->linhas() <= 1 || grdPagamento->linha() < 1) return;
        // Column 0 has zero width and carries the raw id; column 1 shows the same id padded for
        // reading.
        msMontarPagamento(grdPagamento->textoMatriz(grdPagamento->linha(), 0).toLong());
    });
}

// Copies the typed fields into venda_.pagamento and leaves lancamentoId alone, because that id
// decides later between changing and inserting.
void frmVenda::lerPagamento()
{
    transacoes::ParcelaVenda& p = venda_.pagamento;
    p.emissao = dataDeVendaPagamentos(txtDataEmissao);
    p.vencimento = dataDeVendaPagamentos(txtDataVencimento);
    p.valor = numeroDigitado(txtValorOriginal->text());
    p.numeroDocumento = txtNumeroDocumento->text().trimmed();
}

// Stops at the first failing field, in screen order, so the user is shown one problem at a time.
// The credit limit comes last, once the fields themselves are acceptable.
bool frmVenda::mfConsistirPagamento()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataEmissao, lblDataEmissao, nivel)) return false;
    if (!gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorOriginal, lblValorOriginal, nivel)
        || !gfConsistirCampoNumericoOpcional(txtValorOriginal, lblValorOriginal, nivel))
        return false;
    if (cmbTipoPagamento->indice() < 0) {
        ui::focarSePuder(cmbTipoPagamento);
        ui::definirCorRotulo(lblTipoPagamento, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("O campo ") + lblTipoPagamento->text()
                                + QStringLiteral(" deve ser selecionado."));
        ui::dialogos().beep();
        return false;
    }
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (!gfConsistirCampoObrigatorio(txtNumeroDocumento, lblNumeroDocumento, nivel)) return false;
    // The answer is negated: a true from mfSaldoLimiteCredito makes the check fail.
    return !mfSaldoLimiteCredito(venda_.cabecalho().pessoaId);
}

// Brings header and installment into venda_ before applying the rules, then looks only at a
// failure tied to the due date field. Failures the rules report for other fields are not shown
// from here.
bool frmVenda::mfVerificarVencimentoDuplicado()
{
    lerCabecalho();
    lerPagamento();
    const auto falha = transacoes::falhaDo(transacoes::consistirPagamento(venda_), txtDataVencimento->objectName());
    if (!falha) return true;
    return gfMarcarFalhaCampo(txtDataVencimento, lblDataVencimento, giNivelExperiencia, falha->texto);
}

void frmVenda::gravarPagamento()
{
    // Lives until the method returns, so the early exits below end the busy state too.
    ui::CursorOcupado ocupado;
    if (!mfConsistirPagamento() || !mfVerificarVencimentoDuplicado()) return;
    if (!mostrarResultado(transacoes::recusarTransacaoFechada(venda_.cabecalho().transacaoId))) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // The screen is read again after the question, so what is written is what the fields hold at
    // that moment.
    lerCabecalho();
    lerPagamento();
    venda_.permissao = qint16(tag().toInt());
    // An id above zero means the installment was loaded from the grid and is changed; the zero
    // left by msLimparPagamento means a new one.
    mostrarResultado(venda_.pagamento.lancamentoId > 0 ? transacoes::msAlterarPagamento(venda_)
                                                       : transacoes::msInserirPagamento(venda_));
    msMontarGridPagamento();
    btnExcluir[4]->setEnabled(true);
    msLimparPagamento();
    ui::focarSePuder(txtDataEmissao);
}

// Loads one installment for editing. When the id finds nothing, the tab is left cleared and ready
// for a new one.
void frmVenda::msMontarPagamento(long plLancamentoId)
{
    const std::optional<transacoes::PagamentoCarregado> p =
        transacoes::msMontarPagamento(venda_.cabecalho().transacaoId, plLancamentoId);
    // Must come before the fill: it resets venda_.pagamento and would wipe the id set below.
    msLimparPagamento();
    if (p) {
        // Only the id goes straight into the document; the other values go to the fields and
        // return through lerPagamento on save.
        venda_.pagamento.lancamentoId = p->parcela.lancamentoId;
        txtDataEmissao->definirTexto(textoData(p->parcela.emissao));
        txtDataVencimento->definirTexto(textoData(p->parcela.vencimento));
        txtValorOriginal->setText(gfFormatarValor(p->parcela.valor));
        txtNumeroDocumento->setText(p->parcela.numeroDocumento);
        // Installments the condition generates again are not the user's to change.
        const bool permitido = p->editavel() && venda_.cabecalho().transacaoId > 0 && pagamentosHabilitados_;
        btnGravar[3]->setEnabled(permitido);
        btnExcluir[4]->setEnabled(permitido);
    }
    ui::focarSePuder(txtDataEmissao);
}

void frmVenda::msLimparPagamento()
{
    // Also drops the id of the loaded installment, so the next save inserts.
    venda_.pagamento = transacoes::ParcelaVenda{};
    txtDataEmissao->definirTexto(QString());
    txtDataVencimento->definirTexto(QString());
    txtValorOriginal->clear();
    txtNumeroDocumento->clear();
    btnExcluir[4]->setEnabled(false);
    btnGravar[3]->setEnabled(venda_.cabecalho().transacaoId > 0 && pagamentosHabilitados_);
}

void frmVenda::msConfigurarGridPagamento()
{
    grdPagamento->esvaziar();
    grdPagamento->definirColunas(9);
    // With no fixed rows the titles sit in an ordinary row 0, which is why the click handler
    // refuses rows below 1.
    grdPagamento->definirLinhasFixas(0);
    grdPagamento->definirLinhas(1);
    grdPagamento->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""},
                   {800, "Laçto."},
                   {1300, "Emissão"},
                   {1300, "Vencimento"},
                   {1500, "Valor à Pagar"},
                   {1750, "Tipo de Pagamento"},
                   {1700, "Número Documento"},
                   {1200, "Situação"},
                   {1300, "Pagamento"}};
    // The count must agree with definirColunas and with the colunas table, and the table's order
    // with the cells built in msMontarGridPagamento.
    for (int i = 0; i < 9; ++i) {
        grdPagamento->definirLarguraColuna(i, colunas[i].largura);
        grdPagamento->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdPagamento->definirAlinhamentoColuna(i, i == 4 ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmVenda::msMontarGridPagamento()
{
    msConfigurarGridPagamento();
    const QList<transacoes::LinhaGradePagamento> linhas = transacoes::lerPagamentos(venda_.cabecalho().transacaoId);
    // One extra row for the titles: three installments make four rows, filled from 1 to 3.
    grdPagamento->definirLinhas(int(linhas.size()) + 1);
    double total = 0;
    int r = 1;
    for (const transacoes::LinhaGradePagamento& l : linhas) {
        // The padding widens short ids and never cuts: 42 reads 000042, while 1234567 stays whole.
        const QStringList celulas{QString::number(l.lancamentoId),
                                  QString::number(l.lancamentoId).rightJustified(6, QLatin1Char('0')),
                                  textoData(l.emissao),
                                  textoData(l.vencimento),
                                  gfFormatarValor(l.valor),
                                  l.tipo,
                                  l.numeroDocumento,
                                  l.situacao,
                                  textoData(l.pagamento)};
        for (int c = 0; c < celulas.size(); ++c) grdPagamento->definirTextoMatriz(r, c, celulas[c]);
        // Every listed installment counts, whatever its situation, so the panel shows the total of
        // the grid and not what is still owed.
        total += l.valor;
        ++r;
    }
    panTotalPagamentos->setText(gfFormatarValor(total));
}
