// The nature register's clear, load, checks, save and delete: the tab's state
// to and from transacoes::Natureza.
#include "transactions/telas/frmNatur.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "transactions/telas/campos_tela.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using transacoes::esvaziar;
using transacoes::idDaTag;
using transacoes::Natureza;

namespace {

// The row with that key shown and held, or the combo emptied.
void mostrarRegistro(ui::Combo* c, const char* tabela, const char* chave, const std::optional<long>& id)
{
    // An absent id is handled here because the load below dereferences it.
    if (!id) {
        esvaziar(c);
        return;
    }
    gfCarregarComboRegistro(c, nullptr, QLatin1String(tabela), QLatin1String(chave), QStringLiteral("Descricao"), *id);
}

double numeroNaturGravacao(const ui::CaixaMascara* t) { return transacoes::numeroDigitado(t->texto()); }

// lerTela reads the number back from this text, so a rate that is loaded and saved again has the
// two decimals shown here.
void mostrarNumero(ui::CaixaMascara* t, double v) { t->definirTexto(gfFormatarNumeroBrasil(v, 2)); }

bool obrigatorioENumerico(ui::CaixaMascara* t, QLabel* l)
{
    // The mandatory check comes first and stops the expression, so an empty field is reported as
    // missing and not also as a bad number.
    return gfConsistirCampoObrigatorio(t, l, giNivelExperiencia) && gfConsistirCampoNumerico(t, l, giNivelExperiencia);
}

} // namespace

// toLong gives 0 for an empty or non-numeric tag, and 0 is the id of a new nature. A tag of " 57 "
// gives 57.
long frmNatur::naturezaCarregada() const { return cmbDescricao->tag().trimmed().toLong(); }

// Puts the tab in the state of a new nature: exit direction, stock influence on, "Outras" for ICMS
// and IPI, FCI at index 0. Both gravar and excluir end with it.
void frmNatur::msLimparCampos()
{
    esvaziar(cmbDescricao);
    txtAbreviacao->clear();
    txtCodigo->clear();
    txtClassificacao->clear();
    // When exit is already marked its rules are applied by hand; otherwise marking it is the step
    // that changes the direction. Either way the tab ends on exit with that direction's defaults.
    if (optSenso->marcado(1))
        aplicarSenso(1);
    else
        optSenso->marcar(1);
    chkInfluencia->setChecked(true);
    for (QCheckBox* c : {chkFrenteCaixa, chkControlarTerceiro, chkControlarIndustriazacaoTerceiro, chkNaoCalcularIcmsSt,
                         chkLivre, chkLeiTransparenciaFiscal})
        c->setChecked(false);
    for (ui::Combo* c : {cmbPlano, cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq}) esvaziar(c);
    cboMensagem->limpar();
    cboMensagem->definirTag(QString());
    txtBCDescPIS->definirTexto(QStringLiteral("0,00"));
    txtBCDescCOFINS->definirTexto(QStringLiteral("0,00"));
    // The pair of rates of the regime in force starts at 0,00 and the other pair starts blank.
    // With simples_ true, PIS and COFINS are blank and the two SN rates show 0,00.
    // mfConsistirCampos turns the blank pair into zeros before a save.
    const QString normal = simples_ ? QString() : QStringLiteral("0,00");
    const QString doSimples = simples_ ? QStringLiteral("0,00") : QString();
    txtAliquotaPIS->definirTexto(normal);
    txtAliquotaCOFINS->definirTexto(normal);
    txtAliquotaSNTotal->definirTexto(doSimples);
    txtAliquotaSNICMS->definirTexto(doSimples);
    optOutras->setChecked(true);
    optIPIOutras->setChecked(true);
    cmbGerarFCI->definirIndice(0);
    // No stored nature is on the tab any more, so there is nothing to delete.
    btnExcluir->setEnabled(false);
}

// Loads the nature whose id is in the tag of cmbDescricao. Deletion is switched off first and
// switched on again by mostrarNatureza, so when no record is found the button stays off and the
// other fields keep their contents.
void frmNatur::msMontarNatureza()
{
    btnExcluir->setEnabled(false);
    const auto lida = transacoes::lerNatureza(naturezaCarregada());
    if (!lida) return;
    mostrarNatureza(*lida);
}

void frmNatur::mostrarNatureza(const Natureza& n)
{
    btnExcluir->setEnabled(true);
    cmbDescricao->setEditText(n.descricao);
    txtAbreviacao->setText(n.abreviacao);
    txtCodigo->setText(n.codigo);
    // The direction's rules empty the account and select the direction's kind; a
    // stored kind of the register replaces it, anything else leaves it shown.
    const int senso = n.sensoID == transacoes::kSensoEntrada ? 0 : n.sensoID == transacoes::kSensoSaida ? 1
                                                                                                        : 2;
    // Same handling as in msLimparCampos: the rules have to run even if the previous nature had
    // the same direction, or its account and kind would carry over to this one.
    if (optSenso->marcado(senso))
        aplicarSenso(senso);
    else
        optSenso->marcar(senso);
    // A stored 5 marks option 5; a stored 0 or 3 has no option here, so the kind set by the
    // direction remains.
    if (n.tipoNatureza > 0 && n.tipoNatureza != 3) optNatureza->marcar(n.tipoNatureza);
    (n.icmsIsento ? optIsento : optOutras)->setChecked(true);
    (n.ipiIsento ? optIPIIsentas : optIPIOutras)->setChecked(true);
    // Has to come after the direction step, which would otherwise wipe the account just shown.
    mostrarRegistro(cmbPlano, "PlanoConta", "PlanoContaID", n.planoContaID);
    mostrarRegistro(cmbPIS, "TributacaoPIS", "TributacaoPISID", n.tributacaoPISID);
    mostrarRegistro(cmbCOFINS, "TributacaoCOFINS", "TributacaoCOFINSID", n.tributacaoCOFINSID);
    mostrarRegistro(cmbIPI, "TributacaoIPI", "TributacaoIPIID", n.tributacaoIPIID);
    mostrarRegistro(cmbIPIEnq, "TributacaoIPIEnq", "TributacaoIPIEnqId", n.tributacaoIPIEnqID);
    mostrarNumero(txtAliquotaPIS, n.pisAliquota);
    mostrarNumero(txtAliquotaCOFINS, n.cofinsAliquota);
    mostrarNumero(txtAliquotaSNTotal, n.snAliquotaTotal);
    mostrarNumero(txtAliquotaSNICMS, n.snAliquotaICMS);
    mostrarNumero(txtBCDescPIS, n.descontoBasePIS);
    mostrarNumero(txtBCDescCOFINS, n.descontoBaseCOFINS);
    txtClassificacao->setPlainText(n.classificacao);
    chkInfluencia->setChecked(n.influenciaEstoque);
    chkFrenteCaixa->setChecked(n.frenteCaixa);
    chkControlarTerceiro->setChecked(n.controleEstoqueTerceiro);
    chkControlarIndustriazacaoTerceiro->setChecked(n.controleIndTerceiro);
    chkLivre->setChecked(n.areaLivreComercio);
    chkNaoCalcularIcmsSt->setChecked(n.naoCalcularIcmsSt);
    chkLeiTransparenciaFiscal->setChecked(n.leiTransparenciaFiscal);
    // Without a message, or with an id of 0 or less, the list is emptied and the index set to -1,
    // which lerTela reads as no message.
    if (n.historicoID && *n.historicoID > 0) {
        mostrarRegistro(cboMensagem, "Historico", "HistoricoID", n.historicoID);
    } else {
        cboMensagem->limpar();
        cboMensagem->definirIndice(-1);
    }
    // Index 0 means yes and 1 means no; lerTela compares with 0, so both places must change
    // together if the list order does.
    cmbGerarFCI->definirIndice(n.gerarFCI ? 0 : 1);
}

// Copies the widgets into a new record without validating anything, so gravar calls it after the
// checks. It leaves the tab unchanged.
Natureza frmNatur::lerTela() const
{
    Natureza n;
    n.naturezaID = naturezaCarregada();
    n.descricao = cmbDescricao->texto();
    n.abreviacao = txtAbreviacao->text();
    n.codigo = txtCodigo->text();
    n.classificacao = txtClassificacao->toPlainText();
    n.tipoNatureza = optNatureza->indiceMarcado();
    // Options count from 0 and stored directions from 1: entry 0 becomes 1, exit 1 becomes 2,
    // fiscal 2 becomes 3.
    n.sensoID = optSenso->indiceMarcado() + 1;
    // An account id of 0 is treated as no account, while the tax ids below are taken just as
    // idDaTag returns them.
    if (const auto conta = idDaTag(cmbPlano); conta && *conta != 0) n.planoContaID = conta;
    n.tributacaoPISID = idDaTag(cmbPIS);
    n.tributacaoCOFINSID = idDaTag(cmbCOFINS);
    n.tributacaoIPIID = idDaTag(cmbIPI);
    n.tributacaoIPIEnqID = idDaTag(cmbIPIEnq);
    // The message comes from the selected list row, not from the tag as with the combos above, so
    // it depends on the index alone.
    if (cboMensagem->indice() >= 0) n.historicoID = cboMensagem->dadoSelecionado();
    n.descontoBasePIS = numeroNaturGravacao(txtBCDescPIS);
    n.descontoBaseCOFINS = numeroNaturGravacao(txtBCDescCOFINS);
    n.pisAliquota = numeroNaturGravacao(txtAliquotaPIS);
    n.cofinsAliquota = numeroNaturGravacao(txtAliquotaCOFINS);
    n.snAliquotaTotal = numeroNaturGravacao(txtAliquotaSNTotal);
    n.snAliquotaICMS = numeroNaturGravacao(txtAliquotaSNICMS);
    n.influenciaEstoque = chkInfluencia->isChecked();
    n.frenteCaixa = chkFrenteCaixa->isChecked();
    n.controleEstoqueTerceiro = chkControlarTerceiro->isChecked();
    n.controleIndTerceiro = chkControlarIndustriazacaoTerceiro->isChecked();
    n.naoCalcularIcmsSt = chkNaoCalcularIcmsSt->isChecked();
    n.areaLivreComercio = chkLivre->isChecked();
    n.leiTransparenciaFiscal = chkLeiTransparenciaFiscal->isChecked();
    n.icmsIsento = optIsento->isChecked();
    n.ipiIsento = optIPIIsentas->isChecked();
    n.gerarFCI = cmbGerarFCI->indice() == 0;
    return n;
}

// A code typed without choosing its row would be saved as none.
bool frmNatur::consistirCodigoEscolhido(ui::Combo* poCombo, QLabel* poRotulo)
{
    // The id in the tag is what gets saved, so visible text is not enough to pass.
    if (idDaTag(poCombo)) return true;
    return gfMarcarFalhaCampo(
        poCombo, poRotulo, giNivelExperiencia,
        QStringLiteral("O campo \"") + gfLegendaRotulo(poRotulo) + QStringLiteral("\" precisa ser escolhido na lista."),
        true);
}

// Stops at the first field that fails, so one problem is reported at a time, in the order written
// here. It is not a pure check: it also writes zeros into the rates of the regime not in force.
bool frmNatur::mfConsistirCampos()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, nivel)
        || !gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 100, nivel)
        || !gfConsistirCampoObrigatorio(txtAbreviacao, lblAbreviacao, nivel)
        || !gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, nivel)
        || !gfConsistirCampoPesquisa(cmbPlano, lblPlano, nivel))
        return false;
    // For each tax code the text is checked first and the chosen id second, so an empty combo gets
    // the mandatory-field message and typed text without a row gets the one about choosing from
    // the list.
    for (auto [c, l] : {std::pair<ui::Combo*, QLabel*>{cmbPIS, lblPIS}, {cmbCOFINS, lblCOFINS}, {cmbIPI, lblIPI}, {cmbIPIEnq, lblIPIEnq}})
        if (!gfConsistirCampoObrigatorio(c, l, nivel) || !consistirCodigoEscolhido(c, l)) return false;
    if (simples_) {
        if (!obrigatorioENumerico(txtAliquotaSNTotal, lblImpostoI) || !obrigatorioENumerico(txtAliquotaSNICMS, lblImpostoII))
            return false;
        // The unused pair must hold a number when lerTela runs. This also replaces loaded values:
        // under simples_, a nature shown with PIS 1,65 is saved with 0,00.
        txtAliquotaPIS->definirTexto(QStringLiteral("0,00"));
        txtAliquotaCOFINS->definirTexto(QStringLiteral("0,00"));
    } else {
        if (!obrigatorioENumerico(txtAliquotaPIS, lblImpostoI) || !obrigatorioENumerico(txtAliquotaCOFINS, lblImpostoII))
            return false;
        txtAliquotaSNTotal->definirTexto(QStringLiteral("0,00"));
        txtAliquotaSNICMS->definirTexto(QStringLiteral("0,00"));
    }
    if (!obrigatorioENumerico(txtBCDescPIS, lblBCDescPIS) || !obrigatorioENumerico(txtBCDescCOFINS, lblBCDescCOFINS)
        || !gfConsistirCampoObrigatorio(txtClassificacao, fraClassificacao, nivel))
        return false;
    // The classification has no label of its own, so the frame title takes the marks of its check;
    // it turns blue once everything has passed.
    ui::definirCorRotulo(fraClassificacao, Qt::blue);
    return true;
}

// Compares the typed code together with the loaded id, which is 0 for a new nature. Both outcomes
// are marked on the description label.
bool frmNatur::mfConsistirCodigoDuplicado()
{
    if (!transacoes::codigoNaturezaDuplicado(txtCodigo->text(), naturezaCarregada())) {
        gfMarcarCampoCorreto(lblDescricao);
        return true;
    }
    return gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia,
                              QStringLiteral("Registro já existe no banco de dados central."));
}

void frmNatur::msMontarComboPlanoConta()
{
    // Reads the account left in glParametro1 by the picker, so that global must not change before
    // this runs. The marked option is raised by 1 to the stored direction, then converted to the
    // direction used by the chart of accounts. No description back means the account is refused
    // and the combo emptied.
    const auto descricao =
        transacoes::lerPlanoConta(glParametro1, transacoes::sensoPlanoContaEscolha(optSenso->indiceMarcado() + 1));
    if (!descricao) {
        esvaziar(cmbPlano);
        return;
    }
    cmbPlano->limpar();
    cmbPlano->setEditText(*descricao);
    // Without the tag the account would be visible but lerTela would find no id to save.
    cmbPlano->definirTag(glParametro1);
}

void frmNatur::gravar()
{
    ui::CursorOcupado ocupado;
    // The confirmation stands last, so the user is asked only about a tab that has passed both
    // checks.
    if (!mfConsistirCampos() || !mfConsistirCodigoDuplicado() || !gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Read after the checks so that the zeros they wrote for the other regime are included.
    Natureza n = lerTela();
    comum::mostrarResultado(transacoes::gravarNatureza(n, qint16(tag().toInt())), this);
    msLimparCampos();
    cmbDescricao->setFocus();
}

void frmNatur::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The id is still in the combo's tag at this point; clearing the tab has to wait until the
    // delete has used it. The form's own tag supplies the permission number.
    transacoes::excluirNatureza(naturezaCarregada(), qint16(tag().toInt()));
    msLimparCampos();
    cmbDescricao->setFocus();
}
