// The item tax details window: its checks, recalculations and save.
#include "calc/leitores.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/tag.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmProdutoDetalhes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using transacoes::numeroDigitado;

namespace {

// Gives values written back to the boxes the shared money format, so recalculated results look
// alike.
QString valorProdutoDetalhesGravacao(double v) { return gfFormatarValor(v); }
// Keeps a blank box apart from a typed zero: blank gives no value, while "0,00" gives 0. ler()
// uses it for the import, export, FCI percentage and tax rate fields, where the line may simply
// have no value.
std::optional<double> opcionalProdutoDetalhesGravacao(const QLineEdit* c)
{
    if (c->text().trimmed().isEmpty()) return std::nullopt;
    return numeroDigitado(c->text());
}
// Reads the chosen row's id from the Tag and not from the list position, because a loaded line may
// show its row without the list being filled. An empty Tag gives -1, since 0 is a valid id: Tag
// "0" returns 0, Tag "" returns -1.
long idDe(const ui::Combo* c)
{
    const QString t = c->tag().trimmed();
    return t.isEmpty() ? -1 : t.toLong();
}

} // namespace

// Two checks in a fixed order: the field must be filled, then what was typed must be numeric. The
// numeric check is the optional kind, so the first call is what turns away a blank box. The &&
// stops at the first failure, so one call reports one problem at most.
bool frmProdutoDetalhes::exigirNumero(QLineEdit* c)
{
    return gfConsistirCampoObrigatorio(c, rotulo(c), giNivelExperiencia)
           && gfConsistirCampoNumericoOpcional(c, rotulo(c), giNivelExperiencia);
}

// A list whose choice is kept in its Tag (a loaded line shows the stored row without listing
// the others); the id 0 is a choice too.
bool frmProdutoDetalhes::exigirEscolha(ui::Combo* c, QLabel* rotuloCampo)
{
    // Only the emptiness of the Tag counts, so a Tag of "0" passes as a choice. A pass also clears
    // the label's earlier failure mark.
    if (!c->tag().trimmed().isEmpty()) {
        gfMarcarCampoCorreto(rotuloCampo);
        return true;
    }
    return gfMarcarFalhaCampo(c, rotuloCampo, giNivelExperiencia,
                              QStringLiteral("O campo \"") + gfLegendaRotulo(rotuloCampo)
                                  + QStringLiteral("\" precisa ser escolhido na lista."),
                              true);
}

// Runs the checks from top to bottom and leaves at the first failure, so the order of the blocks
// is the order in which the user meets the problems. It also writes to the window: it composes the
// tax situation code and may fill the deferral boxes. ler() reads those boxes, so gravar() has to
// call this first.
bool frmProdutoDetalhes::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    msCalculaImpostos(txtPISBase, txtPISAliquota, txtPISValor);
    msCalculaImpostos(txtCOFINSBaseST, txtCOFINSAliquotaST, txtCOFINSValorST);
    // The DIFAL boxes are required only when the line's rules ask for DIFAL; otherwise they are
    // not checked here, though ler() still reads them.
    if (regras_.difal) {
        for (QLineEdit* c : {txtpFCPUFDest, txtvBCUFDest, txtpICMSInterPart, txtvICMSUFDest, txtpICMSUFDest,
                             txtvICMSUFRemet, txtpICMSInter, txtvFCPUFDest}) {
            if (!exigirNumero(c)) return false;
            // The two percentages limited to fixed values are tested inside the loop, right after
            // their numeric check. That way the range test receives a filled number, and failures
            // still surface in the order of the list.
            if (c == txtpICMSInterPart && !transacoes::partilhaDifalValida(c->text()))
                return gfMarcarFalhaCampo(
                    c, rotulo(c), nivel,
                    QStringLiteral("O percentual provisório de participação deve ser entre 40, 60, 80 ou 100%."), true);
            if (c == txtpICMSInter && !transacoes::aliquotaInterestadualValida(c->text()))
                return gfMarcarFalhaCampo(c, rotulo(c), nivel,
                                          QStringLiteral("O percentual da aliquota ICMS Interestadual deve ser 4, 7 ou 12%."),
                                          true);
        }
    }
    if (!exigirEscolha(cboOrigem, rotulo(cboOrigem)) || !exigirEscolha(cboSituacao, rotulo(cboSituacao))) return false;
    // The code is built from both ids, so it must come after the two choices are confirmed; before
    // that, idDe() could hand over -1. The box is refreshed here because ler() takes the saved
    // situation from its text.
    txtSituacaoTributaria->setText(transacoes::codigoSituacaoTributaria(idDe(cboOrigem), idDe(cboSituacao)).trimmed());
    if (!gfConsistirCampoPesquisa(cmbICMSModalidade, rotulo(cmbICMSModalidade), nivel)) return false;
    // Situation id 51 is the one that makes the deferral boxes mandatory. The percentage is
    // checked first because the calculation below depends on it.
    if (idDe(cboSituacao) == 51) {
        QLineEdit* p = txtICMS_Diferido_PercDif;
        if (!exigirNumero(p)) return false;
        if (!transacoes::percentualDiferimentoValido(numeroDigitado(p->text())))
            return gfMarcarFalhaCampo(p, rotulo(p), nivel, QStringLiteral("O percentual de diferimento deve ser entre 0,01 a 100%."),
                                      true);
        // The calculation runs only when the deferred value is blank, so a typed one is kept. When
        // it does run it rewrites the operation, deferred and due boxes together, including any of
        // them already typed. The loop that follows then checks the three results.
        if (txtICMS_Diferido_ICMSDif->text().trimmed().isEmpty()) msCalcularICMSDiferido();
        for (QLineEdit* c : {txtICMS_Diferido_ICMSOp, txtICMS_Diferido_ICMSDif, txtICMS_Diferido_ICMSDevido})
            if (!exigirNumero(c)) return false;
    }
    // An empty Tag converts to 0, which stands for no reason chosen here and asks for nothing.
    // Reasons 6, 7 and 8 make the relieved ICMS value mandatory.
    const long motivo = cboICMSDesonerado->tag().toLong();
    if ((motivo == 6 || motivo == 7 || motivo == 8) && !exigirNumero(txtValorICMSDesonerado)) return false;
    // Purchase order and item go together: once an order number is typed, both must be numeric.
    // With the order blank, the item box is not checked.
    if (!txtPedidoCompra->text().trimmed().isEmpty() && (!exigirNumero(txtPedidoCompra) || !exigirNumero(txtItemPedido)))
        return false;
    if (!exigirEscolha(cmbIPISitTributaria, rotulo(cmbIPISitTributaria)) || !exigirEscolha(cmbIPIEnq, rotulo(cmbIPIEnq))
        || !exigirNumero(txtIPICodEnquadramento))
        return false;
    // The enabled state of the percentage box tells whether the line takes returned IPI. gravar()
    // reads the same state to set its rule, so the check and the save agree.
    if (txtPercIPIDevolvido->isEnabled() && (!exigirNumero(txtPercIPIDevolvido) || !exigirNumero(txtValorIPIDevolvido)))
        return false;
    // The three boxes are demanded for any positive regime code; a code of 0 skips them.
    if (gfPegarOptanteSimplesFederal() > 0)
        for (QLineEdit* c : {txtSNBase, txtSNAliquota, txtSNValor})
            if (!exigirNumero(c)) return false;
    if (!exigirEscolha(cmbPISSitTributaria, rotulo(cmbPISSitTributaria))) return false;
    for (QLineEdit* c : {txtPISBase, txtPISAliquota, txtPISValor})
        if (!exigirNumero(c)) return false;
    if (!exigirEscolha(cmbCOFINSSitTributaria, rotulo(cmbCOFINSSitTributaria))) return false;
    for (QLineEdit* c : {txtCOFINSBase, txtCOFINSAliquota, txtCOFINSValor, txtValorFrete, txtValorSeguro,
                         txtValorDesconto, txtValorOutrasDespesas, txtValorICMSZFM})
        if (!exigirNumero(c)) return false;
    // The FCI block applies only to origins that carry an FCI. Within it the number must be valid
    // and the percentage filled, while the verification date may stay blank but must be a real
    // date if typed.
    if (transacoes::origemComFCI(idDe(cboOrigem))) {
        // The places left blank show the mask's prompt, which is no character of the number.
        if (!transacoes::numeroFCIValido(txtFCINumeroControle->texto().remove(QLatin1Char('_'))))
            return gfMarcarFalhaCampo(txtFCINumeroControle, rotulo(txtFCINumeroControle), nivel,
                                      QStringLiteral("O campo Número de Controle da FCI não é válido."), true);
        if (!txtFCIDataVerif->vazia() && !gfConsistirCampoData(txtFCIDataVerif, rotulo(txtFCIDataVerif), nivel))
            return false;
        if (!gfConsistirCampoObrigatorio(txtFCIPercCI, rotulo(txtFCIPercCI), nivel)) return false;
    }
    // Reached when the FCI fields passed or when the origin needs none. In the second case it
    // clears marks left by an earlier attempt made with another origin.
    for (QWidget* c : std::initializer_list<QWidget*>{txtFCINumeroControle, txtFCIDataVerif, txtFCIHoraVerif, txtFCIPercCI})
        gfMarcarCampoCorreto(rotulo(c));
    return true;
}

// Turns the window's current contents into a line record without touching the window or the
// database. Both the save and the DIFAL recalculation start from it.
transacoes::DetalhesProduto frmProdutoDetalhes::ler() const
{
    // Starts from a copy of the loaded line, so whatever the window does not edit goes back
    // unchanged. The statements below overwrite just the fields that have a box.
    transacoes::DetalhesProduto d = carregado_;
    d.transacaoProdutoId = abertura_.transacaoProdutoId;
    d.situacaoICMS = txtSituacaoTributaria->text().trimmed();
    d.origemId = idDe(cboOrigem);
    d.situacaoId = idDe(cboSituacao);
    // Here an empty Tag becomes 0, unlike origin and situation above, where idDe() gives -1.
    d.modalidadeBaseICMSId = cmbICMSModalidade->tag().toLong();
    d.margem = numeroDigitado(txtMVAST->text());
    d.baseICMSST = numeroDigitado(txtBaseST->text());
    d.valorICMSST = numeroDigitado(txtICMSSubst->text());
    d.icmsOperacao = numeroDigitado(txtICMS_Diferido_ICMSOp->text());
    d.percentualDiferimento = numeroDigitado(txtICMS_Diferido_PercDif->text());
    d.icmsDiferido = numeroDigitado(txtICMS_Diferido_ICMSDif->text());
    d.icmsDevido = numeroDigitado(txtICMS_Diferido_ICMSDevido->text());
    d.motivoDesoneracao = cboICMSDesonerado->tag().toLong();
    d.icmsDesonerado = numeroDigitado(txtValorICMSDesonerado->text());
    ResultadoDIFAL& difal = d.difal;
    difal.base = numeroDigitado(txtvBCUFDest->text());
    difal.aliquotaFCP = numeroDigitado(txtpFCPUFDest->text());
    difal.aliquotaInterna = numeroDigitado(txtpICMSUFDest->text());
    difal.aliquotaInterestadual = numeroDigitado(txtpICMSInter->text());
    difal.percentualPartilha = numeroDigitado(txtpICMSInterPart->text());
    difal.valorFCP = numeroDigitado(txtvFCPUFDest->text());
    difal.valorDestino = numeroDigitado(txtvICMSUFDest->text());
    difal.valorOrigem = numeroDigitado(txtvICMSUFRemet->text());
    d.cest = txtCodigoCEST->textoSemMascara();
    d.tributacaoIPIId = cmbIPISitTributaria->tag().toLong();
    d.tributacaoIPIEnqId = cmbIPIEnq->tag().toLong();
    d.ipiCodigoEnquadramento = txtIPICodEnquadramento->text().trimmed();
    d.percMercDevolucao = numeroDigitado(txtPercIPIDevolvido->text());
    d.valorIPIDevolucao = numeroDigitado(txtValorIPIDevolvido->text());
    d.tributacaoPISId = cmbPISSitTributaria->tag().toLong();
    d.tributacaoCOFINSId = cmbCOFINSSitTributaria->tag().toLong();
    // Pairs each plain numeric field with its box so that one loop reads them. The pointers aim
    // into the local d, so the list must not outlive this function. Fields that may be absent stay
    // out of it and are read as optionals below.
    const QList<QPair<double*, QLineEdit*>> numeros{
        {&d.pisBase, txtPISBase}, {&d.pisAliquota, txtPISAliquota}, {&d.pisValor, txtPISValor}, {&d.pisBaseST, txtPISBaseST}, {&d.pisAliquotaST, txtPISAliquotaST}, {&d.pisValorST, txtPISValorST}, {&d.cofinsBase, txtCOFINSBase}, {&d.cofinsAliquota, txtCOFINSAliquota}, {&d.cofinsValor, txtCOFINSValor}, {&d.cofinsBaseST, txtCOFINSBaseST}, {&d.cofinsAliquotaST, txtCOFINSAliquotaST}, {&d.cofinsValorST, txtCOFINSValorST}, {&d.snBase, txtSNBase}, {&d.snAliquota, txtSNAliquota}, {&d.snValor, txtSNValor}, {&d.snAliquotaICMS, txtSNAliquotaICMS}, {&d.snValorICMS, txtSNValorICMS}, {&d.frete, txtValorFrete}, {&d.seguro, txtValorSeguro}, {&d.desconto, txtValorDesconto}, {&d.icmsZFM, txtValorICMSZFM}, {&d.outrasDespesas, txtValorOutrasDespesas}};
    for (const auto& [alvo, c] : numeros) *alvo = numeroDigitado(c->text());
    d.iiBase = opcionalProdutoDetalhesGravacao(txtBaseCalculoII);
    d.iiDespAduaneiras = opcionalProdutoDetalhesGravacao(txtDespAduaneiras);
    d.iiIOF = opcionalProdutoDetalhesGravacao(txtValorIOF);
    d.iiValor = opcionalProdutoDetalhesGravacao(txtValorII);
    d.nDraw = txtnDraw->text().trimmed();
    d.nRE = txtnRE->text().trimmed();
    d.qExport = opcionalProdutoDetalhesGravacao(txtqExport);
    d.chNFe = txtchNFe->textoSemMascara();
    d.fciNumero = txtFCINumeroControle->vazia() ? QString() : txtFCINumeroControle->texto().trimmed();
    // Blank and unreadable dates both end as an invalid QDate. The date is checked beforehand only
    // for origins with FCI, so the second case can occur for the others.
    d.fciData = txtFCIDataVerif->vazia() ? QDate() : QDate::fromString(txtFCIDataVerif->texto(), QStringLiteral("dd/MM/yyyy"));
    d.fciHora = txtFCIHoraVerif->vazia() ? QString() : txtFCIHoraVerif->texto();
    d.fciPercentual = opcionalProdutoDetalhesGravacao(txtFCIPercCI);
    d.aliquotaImpostos = opcionalProdutoDetalhesGravacao(txtAliquotaImpostos);
    // Taken from the member and not from the label, whose caption is text formatted for display.
    d.valorImpostos = valorImpostos_;
    d.pedidoCompra = txtPedidoCompra->text().trimmed();
    d.itemPedido = txtItemPedido->text().trimmed();
    return d;
}

// Checks, asks for confirmation, then saves; a refusal or a failed check returns with the window
// still open and nothing written.
void frmProdutoDetalhes::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // Works on a copy, so the returned IPI rule taken from the box's state affects this save alone
    // and regras_ stays as loaded.
    transacoes::RegrasDetalhes regras = regras_;
    regras.devolucaoIPI = txtPercIPIDevolvido->isEnabled();
    // A save that failed keeps the window open with what was typed.
    if (comum::mostrarResultado(transacoes::msAlterarDetalhes(ler(), regras, permissao_), this)) descarregar();
}

// Computes from the customer, product, state and total handed in at opening, so nothing typed in
// this window changes the result. A zero rate only raises a notice; the value is still returned
// and the caller carries on.
double frmProdutoDetalhes::mfCalcularICMS()
{
    bool zero = false;
    const double icms = transacoes::icmsDaLinha(abertura_.pessoaId, abertura_.produtoId, abertura_.estadoId,
                                                abertura_.totalProduto, zero);
    if (zero)
        ui::dialogos().mensagem(QStringLiteral("Atenção: Aliquota de ICMS igual a 0 (Zero)"), ui::Botoes::Ok,
                                ui::Icone::Nenhum, gsUsuario);
    return icms;
}

// Replaces unreadable input with zeros, takes the ICMS of the line, applies the percentage and
// shows the three results. It can open the zero rate message, because it goes through
// mfCalcularICMS().
void frmProdutoDetalhes::msCalcularICMSDiferido()
{
    // Serves only to receive what the reader parses; the calculation reads the percentage again
    // from its box.
    double percentual = 0;
    for (QLineEdit* c : {txtICMS_Diferido_ICMSOp, txtICMS_Diferido_ICMSDif})
        if (!gfLerNumeroBrasil(c->text().trimmed(), &percentual)) c->setText(QStringLiteral("0,00"));
    if (!gfLerNumeroBrasil(txtICMS_Diferido_PercDif->text().trimmed(), &percentual))
        txtICMS_Diferido_PercDif->setText(QStringLiteral("0,0000"));
    const transacoes::Diferimento d =
        transacoes::calcularDiferimento(mfCalcularICMS(), numeroDigitado(txtICMS_Diferido_PercDif->text()));
    // When the calculation could not be made, the three boxes show a plain "0" so that no result
    // of an earlier percentage remains.
    txtICMS_Diferido_ICMSOp->setText(d.calculado ? valorProdutoDetalhesGravacao(d.operacao) : QStringLiteral("0"));
    txtICMS_Diferido_ICMSDif->setText(d.calculado ? valorProdutoDetalhesGravacao(d.diferido) : QStringLiteral("0"));
    txtICMS_Diferido_ICMSDevido->setText(d.calculado ? valorProdutoDetalhesGravacao(d.devido) : QStringLiteral("0"));
}

// Shared by the PIS, COFINS and SN boxes: reads base and rate as typed and overwrites the value
// box with the formatted result.
void frmProdutoDetalhes::msCalculaImpostos(QLineEdit* base, QLineEdit* aliquota, QLineEdit* valorCampo)
{
    valorCampo->setText(valorProdutoDetalhesGravacao(
        transacoes::valorImposto(numeroDigitado(base->text()), numeroDigitado(aliquota->text()))));
}

// Both SN rates share txtSNBase, so the caller passes just the rate and the box for its result.
// With base or rate blank it returns early, leaving a value typed by hand in place.
void frmProdutoDetalhes::msCalcularSN(QLineEdit* aliquota, QLineEdit* valorCampo)
{
    if (txtSNBase->text().trimmed().isEmpty() || aliquota->text().trimmed().isEmpty()) return;
    msCalculaImpostos(txtSNBase, aliquota, valorCampo);
}

// Regime 3 takes the PIS base and the other regimes the SN base, each multiplied by the same typed
// tax rate box's percentage.
void frmProdutoDetalhes::gsCalculoImpostos()
{
    QLineEdit* base = gfPegarOptanteSimplesFederal() == 3 ? txtPISBase : txtSNBase;
    mostrarValorImpostos(transacoes::valorImposto(numeroDigitado(base->text()),
                                                  numeroDigitado(txtAliquotaImpostos->text())),
                         true);
}

void frmProdutoDetalhes::recalcularDifal()
{
    // A disabled FCP rate box means DIFAL is not in use on this line, so its boxes are left alone.
    if (!txtpFCPUFDest->isEnabled()) return;
    // The base joins the product total and IPI from the opening data with the amounts typed now.
    // For example, 1000 + 50 IPI + 20 freight + 10 insurance + 5 other - 35 discount gives 1050.
    const double base = abertura_.totalProduto + abertura_.totalIPI + numeroDigitado(txtValorFrete->text())
                        + numeroDigitado(txtValorSeguro->text()) + numeroDigitado(txtValorOutrasDespesas->text())
                        - numeroDigitado(txtValorDesconto->text());
    // Uses the typed values and not the stored ones, so rates just changed take part. The record
    // is temporary: only its DIFAL figures return to the boxes, and nothing is saved until
    // gravar().
    transacoes::DetalhesProduto d = ler();
    transacoes::recalcularDifal(d, base, abertura_.estadoId, abertura_.data);
    for (const auto& [c, v] : camposDifal(d.difal)) c->setText(gfTextoValor(v));
}

void frmProdutoDetalhes::buscarFCI()
{
    const long produto = abertura_.produtoId;
    if (produto <= 0) return;
    double percentual = 0;
    QDate data;
    QString hora;
    // This call also fills percentual, data and hora, so it has to run before the lines that show
    // them.
    txtFCINumeroControle->definirTexto(gfPegarDadosFCI(produto, percentual, data, hora));
    // 01/01/1900 is treated as no date, like an invalid one, and the box is left blank so that
    // ler() sees it as empty.
    txtFCIDataVerif->definirTexto(data.isValid() && data != QDate(1900, 1, 1) ? data.toString(QStringLiteral("dd/MM/yyyy"))
                                                                              : QString());
    txtFCIHoraVerif->definirTexto(hora.trimmed());
    txtFCIPercCI->setText(gfTextoValor(percentual));
}
