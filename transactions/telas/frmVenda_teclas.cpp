// The transaction form's header lookups, the dialogs its buttons open and its function keys:
// F2 standard texts, F11 transfer between units, F12 overall value change.
#include "calc/leitores.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "transactions/carga_venda.h"
#include "transactions/documento_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/telas/frmVenda.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The party is one of the company's own units: the head office (7) or a branch (below -1).
bool unidadeDoGrupo(long plPessoaId) { return plPessoaId == 7 || plPessoaId < -1; }

} // namespace

// Each call adds its connections again, so a second call would make every handler run twice per
// click. Enter in a field is routed to a button, which keeps the field's checks in that button's
// handler whichever way it is reached.
void frmVenda::ligarTeclas()
{
    connect(btnRaioNatureza, &QPushButton::clicked, this, &frmVenda::buscarNaturezaPorCodigo);
    ui::enterPressiona(txtNatureza, btnRaioNatureza);
    // Both checks come before msMontarNFe because that method clears the form: a missing or
    // non-numeric key stops here and leaves the transaction on screen as it was.
    connect(bntRaioCodigoAcesso, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtChaveAcesso, lblChaveAcesso, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumericoOpcional(txtChaveAcesso, lblChaveAcesso, giNivelExperiencia)) return;
        msMontarNFe();
    });
    ui::enterPressiona(txtChaveAcesso, bntRaioCodigoAcesso);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, &frmVenda::abrirHistoricoTransacoes);
    connect(btnBuscarTabela, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmTPreco"), {}); });
    connect(btnUnirVenda, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmUnirVenda"), {}); });
    connect(btnHistorico, &QPushButton::clicked, this, [this] {
        abrirModal("frmHisVe", {.glParametro1 = venda_.cabecalho().pessoaId,
                                .glParametro2 = venda_.cabecalho().transacaoId,
                                .gsParametro1 = QStringLiteral("Histórico de ") + windowTitle()});
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
        // The busy cursor lasts until the end of the handler and so covers msImprimir. It is
        // created after the question, which would otherwise be asked under it.
        ui::CursorOcupado ocupado;
        msImprimir();
    });
    connect(btnRaioVendedor, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumericoOpcional(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        // The class handed to the person lookup follows the mode: "9" on an entry, "2" in any
        // other mode.
        const QString classe = venda_.modo.entrada() ? QStringLiteral("9") : QStringLiteral("2");
        // The lookup answers in the list's tag: 0 when it found no one.
        const bool achou = gfLocalizarPessoaCpfCnpj(txtVendedor->text(), txtVendedor, lblVendedor, cmbVendedor, classe);
        // The header takes the tag even after a failed search. The 0 then replaces the seller
        // chosen before, which would otherwise stay in the header beside a code that matched no
        // one. The return on failure therefore has to come after this line; it only keeps the
        // focus from moving on.
        escolherIdCabecalho(&transacoes::CabecalhoVenda::vendedorId, ui::tagCampo(cmbVendedor));
        if (!achou) return;
        ui::enviarTab();
    });
    ui::enterPressiona(txtVendedor, btnRaioVendedor);
    // Enter in the header's other fields saves the header.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroNota, txtSerieNF, txtDataTransacao, txtDataSaida,
                                                      txtComissao, chkDireta, cmbCusto})
        ui::enterPressiona(w, btnGravar[0]);
    ui::enterPressiona(txtConversaoProducao, btnConversao[0]);
    ui::enterPressiona(txtImpPedidoVenda, btnConversao[1]);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNatureza, txtChaveAcesso, txtNumeroNota, txtSerieNF,
                                                      txtDataTransacao, txtDataSaida, txtNumeroNotaManual})
        ui::selecionarAoFocar(w);
    // The id in the header and the combo's list and text are dropped together, so the header never
    // keeps a condition that the combo no longer shows. This runs as the list opens, before a
    // choice is made, so picking the same type again also drops the condition.
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        // Another payment type lists other conditions.
        escolherIdCabecalho(&transacoes::CabecalhoVenda::condicaoPagamentoId, 0);
        cmbCondicoes->limpar();
        cmbCondicoes->definirTexto(QString());
    });
}

// True means the key belongs to this form, even when the action behind it returned early, as F11
// does without a saved transaction. False leaves the key to the caller.
bool frmVenda::teclaDeFuncao(int piCodigo)
{
    switch (piCodigo) {
    case ui::tecla::F2: inserirTextoPadrao(); return true;
    case ui::tecla::F11: transferirUnidade(); return true;
    case ui::tecla::F12: alterarValoresGerais(); return true;
    default: return false;
    }
}

void frmVenda::escolherNatureza()
{
    // The id is zeroed before the guards below, so the header holds no nature while the list is
    // walked with the arrow keys or when nothing is selected. Only a settled choice writes an id
    // back.
    escolherIdCabecalho(&transacoes::CabecalhoVenda::naturezaId, 0);
    if (ui::Combo::navegandoComSetas() || cmbNatureza->indice() < 0) return;
    escolherIdCabecalho(&transacoes::CabecalhoVenda::naturezaId, cmbNatureza->dadoSelecionado());
    txtNatureza->setText(
        gfPegarCampoPorID(cmbNatureza->dadoSelecionado(), QStringLiteral("Natureza"), QStringLiteral("Codigo")));
    acrescentarTextoNatureza();
    // The focus moves on only when the user is in the combo; a selection made from elsewhere must
    // not shift it.
    if (cmbNatureza->hasFocus()) ui::enviarTab();
}

void frmVenda::buscarNaturezaPorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtNatureza, lblNatureza, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtNatureza, lblNatureza, giNivelExperiencia)) return;
    double basePIS = 0, baseCOFINS = 0;
    // The lookup answers in the list's tag: 0 when it found none.
    gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, venda_.modo.senso, basePIS, baseCOFINS);
    escolherIdCabecalho(&transacoes::CabecalhoVenda::naturezaId, ui::tagCampo(cmbNatureza));
    if (venda_.cabecalho().naturezaId <= 0) return;
    acrescentarTextoNatureza();
    // These tabs are reached only when a nature was found. After a failed search the focus stays
    // put, so the code can be corrected.
    for (int i = 0; i < 3; ++i) ui::enviarTab();
}

void frmVenda::acrescentarTextoNatureza()
{
    // The nature's standard text goes after what the additional data hold, two line breaks apart.
    const QString texto = gfPegarObservacaoNatureza(venda_.cabecalho().naturezaId);
    if (texto.isEmpty()) return;
    const QString atual = txtOutros->toPlainText();
    // An empty box takes the text alone, so the additional data do not begin with blank lines.
    txtOutros->setPlainText(atual.isEmpty() ? texto : atual + QStringLiteral("\r\n\r\n") + texto);
}

void frmVenda::msMontarNFe()
{
    // The key is read and searched before msLimpar, which clears its box along with the rest of
    // the form. That is why the failure branch writes the key back: the user can correct it
    // instead of typing it again.
    const QString chave = txtChaveAcesso->textoSemMascara();
    const long transacao = transacoes::transacaoPelaChave(venda_.modo, chave);
    msLimpar();
    if (transacao <= 0) {
        txtChaveAcesso->definirTexto(chave);
        ui::focarSePuder(txtChaveAcesso);
        ui::definirCorRotulo(lblChaveAcesso, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("NFe/Chave de acesso não encontrada no Banco de Dados."));
        return;
    }
    // Takes back the failure colour that an earlier search may have left on the caption.
    gfMarcarCampoCorreto(lblChaveAcesso);
    // The id reaches msMontar through txtNumero, as it does in abrirHistoricoTransacoes, so the
    // box has to be filled before the call.
    txtNumero->setText(QString::number(transacao));
    msMontar();
}

void frmVenda::abrirHistoricoTransacoes()
{
    // The lookup hands the chosen transaction back; 0 when it was left.
    if (!abrirModal("frmCoVen", {.glParametro1 = venda_.modo.senso,
                                 .glParametro2 = long(venda_.modo.tipoTransacao),
                                 .gsParametro1 = QString()}))
        return;
    if (glParametro1 <= 0) return;
    txtNumero->setText(QString::number(glParametro1));
    msMontar();
}

void frmVenda::inserirTextoPadrao()
{
    // glParametro1 goes in as 0 and comes back as the id of the chosen text, with the text itself
    // in gsParametro1. Leaving the dialog changes nothing in the additional data.
    if (!abrirModal("frmCoHis", {.glParametro1 = 0L, .gsParametro1 = QString()})) return;
    QString texto = txtOutros->toPlainText();
    if (!texto.isEmpty()) texto += QLatin1Char('\r');
    texto += gsParametro1;
    // A text about retained ICMS-ST brings the transaction's retained amounts.
    const long transacao = venda_.cabecalho().transacaoId;
    // The tests run from left to right: without a saved transaction or a chosen text id,
    // gfVerificarHistoricoIVAICMS is not called. The retained amounts are then read for the
    // transaction on screen.
    if (transacao > 0 && glParametro1 > 0 && gfVerificarHistoricoIVAICMS(glParametro1))
        texto += QLatin1Char('\r') + gfMontarTextoICMSRetido(transacao);
    txtOutros->setPlainText(texto);
}

void frmVenda::transferirUnidade()
{
    const long transacao = venda_.cabecalho().transacaoId;
    if (transacao <= 0) return;
    const long pessoa = venda_.cabecalho().pessoaId;
    // Parties 7 and -2 pass, for example, while -1, 0 and 12 are refused with the message.
    if (!unidadeDoGrupo(pessoa)) {
        ui::dialogos().mensagem(QStringLiteral("Operação não pode ser realizada, pois o Dest/Rem não é uma unidade do "
                                               "mesmo grupo operacional (Matriz/Filial)."),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    abrirModal("frmTransf", {.glParametro1 = pessoa, .glParametro2 = transacao, .permissaoChamador = permissao()});
}

// Does nothing without a saved transaction. The dialog's second parameter is 2 when chkDireta is
// ticked and 1 otherwise. The screen is reloaded only when the dialog reports success.
void frmVenda::alterarValoresGerais()
{
    const long transacao = venda_.cabecalho().transacaoId;
    if (transacao <= 0) return;
    // The dialog rewrites the lines, the totals and the installments in one database transaction.
    if (!abrirModal("frmDesPG", {.glParametro1 = transacao,
                                 .glParametro2 = chkDireta->isChecked() ? 2L : 1L,
                                 .permissaoChamador = permissao()}))
        return;
    atualizarDepoisDeAlterarValores();
}

void frmVenda::atualizarDepoisDeAlterarValores()
{
    const long transacao = venda_.cabecalho().transacaoId;
    // The dialog wrote to the database, so the document held in memory is out of date and is read
    // again. If the read brings nothing, the old document stays and the refresh below still runs
    // on it.
    if (auto lido = transacoes::lerDocumentoVenda(transacao)) {
        // The next line replaces the whole document, so the ISS retention the form holds is
        // carried into the fresh copy first; otherwise it would be lost.
        lido->retencaoISS = venda_.documento.retencaoISS;
        venda_.documento = *lido;
    }
    mostrarTotais();
    msLimparProduto();
    msMontarGridProduto();
    msMontarGridPagamento();
}

bool frmVenda::mfVerificarModeloNFe()
{
    // The index is tested first, so the selected data are asked for only when a model is selected.
    // No selection is refused in the same way as a model other than 55.
    if (cmbModeloNF->indice() >= 0 && cmbModeloNF->dadoSelecionado() == 55) return true;
    ui::dialogos().mensagem(
        QStringLiteral("Este modulo só deve ser informado para notas fiscais modelo 55 - Nota Fiscal Eletrônica "),
        ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    return false;
}
