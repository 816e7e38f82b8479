// The services tab of the transaction form: the service choice, the line check and save
// dispatch, a stored line back into the fields and the service grid.
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/credito.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using transacoes::numeroDigitado;

namespace {

QString valorVendaServicos(double v) { return gfFormatarValor(v); }

void erro(const QString& texto) { ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario); }

} // namespace

// Wires the tab's events. Enter in the code field presses the search button, while Enter in the
// complement, quantity or value presses btnGravar[2] and so runs gravarServico.
void frmVenda::ligarServicos()
{
    connect(btnGravar[2], &QPushButton::clicked, this, &frmVenda::gravarServico);
    // Opening the list clears the whole service line, combo text included, so the typed text is
    // kept first and put back before gfMontarComboServico gets the combo.
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        const QString digitado = cmbServico->texto();
        msLimparServico();
        cmbServico->definirTexto(digitado);
        gfMontarComboServico(cmbServico, lblServico);
    });
    cmbServico->definirEnterClica(true);
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        // The id is zeroed before the early return, so walking the list with the arrows or having
        // no entry selected leaves servicoId at 0 instead of keeping the earlier service.
        venda_.servico.servicoId = 0;
        mostrarEscolhas();
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        escolherServico(cmbServico->dadoSelecionado());
    });
    connect(btnRaioServico, &QPushButton::clicked, this, &frmVenda::buscarServicoPorCodigo);
    ui::enterPressiona(txtServico, btnRaioServico);
    for (QWidget* w : std::initializer_list<QWidget*>{txtComplementoServico, txtQuantidadeServico, txtValorServico})
        ui::enterPressiona(w, btnGravar[2]);
    for (QWidget* w : std::initializer_list<QWidget*>{txtServico, cmbServico, txtComplementoServico, txtValorServico,
                                                      txtQuantidadeServico})
        ui::selecionarAoFocar(w);
    // Row 0 is the heading, so a click there or on a grid with no lines is ignored. Column 0 holds
    // the transacaoServicoId that loads the line.
    connect(grdServico, &ui::Grade::clique, this, [this] {
        if (grdServico->linhas() <= 1 || grdServico->linha() < 1) return;
        msMontarServico(grdServico->textoMatriz(grdServico->linha(), 0).toLong());
    });
}

// Copies only what the user can type. The service id, unit and ISS figures in venda_.servico stay
// as the choice, the load or the tax calculation left them.
void frmVenda::lerServico()
{
    transacoes::LinhaServicoVenda& s = venda_.servico;
    s.codigo = txtServico->text().trimmed();
    s.descricao = cmbServico->texto();
    s.complemento = txtComplementoServico->text();
    s.valorUnitario = numeroDigitado(txtValorServico->text());
    s.quantidade = numeroDigitado(txtQuantidadeServico->text());
}

void frmVenda::mostrarServico()
{
    const transacoes::LinhaServicoVenda& s = venda_.servico;
    txtServico->setText(s.codigo);
    mostrarEscolhas();
    cmbServico->definirTexto(s.descricao);
    txtComplementoServico->setText(s.complemento);
    txtValorServico->setText(gfTextoValor(s.valorUnitario));
    // A quantity of 0 is shown as an empty field, whereas a unit value of 0 still goes through
    // gfTextoValor.
    txtQuantidadeServico->setText(s.quantidade != 0 ? gfTextoValor(s.quantidade) : QString());
    panUnidadeMedidaServico->setText(s.unidade);
    panPercentualISS->setText(valorVendaServicos(s.aliquotaISS));
    panValorISS->setText(valorVendaServicos(s.valorISS));
}

// Shared end of both ways to pick a service, the combo click and the code search. The header is
// read first because the choice works on the whole of venda_; when the choice is refused, the line
// is cleared.
void frmVenda::escolherServico(long plServicoId)
{
    lerCabecalho();
    const QString complemento = txtComplementoServico->text();
    if (!transacoes::escolherServico(venda_, plServicoId)) {
        msLimparServico();
        return;
    }
    // Puts back the complement that was in the field before the choice, so mostrarServico does not
    // overwrite it with the one the choice left in the record.
    venda_.servico.complemento = complemento;
    mostrarServico();
    // The quantity must be typed for each chosen service, and the ISS value stays blank until
    // mfConsistirServico has calculated it.
    txtQuantidadeServico->clear();
    panValorISS->clear();
    // Focus moves on only when the choice was made in the combo; after a search by code it is left
    // alone.
    if (cmbServico->hasFocus()) ui::enviarTab();
}

void frmVenda::buscarServicoPorCodigo()
{
    // Only the status bar tells what is wrong with the code.
    if (!gfConsistirCampoObrigatorio(txtServico, lblServico, 0)) return;
    if (!gfConsistirCampoNumericoOpcional(txtServico, lblServico, 0)) return;
    // The lookup answers in the list's tag: 0 when it found nothing.
    const bool achou = gfLocalizarServicoCodigo(txtServico->text(), txtServico, lblServico, cmbServico);
    // Stored before the result is tested, so a failed search also replaces the id of the service
    // chosen earlier.
    venda_.servico.servicoId = ui::tagCampo(cmbServico);
    mostrarEscolhas();
    if (!achou) return;
    escolherServico(venda_.servico.servicoId);
}

// Gathers the rule failures once, then reports them between the field checks in the order code,
// service, value and quantity, stopping at the first. Returns true only when the line may be
// saved.
bool frmVenda::mfConsistirServico()
{
    const int nivel = giNivelExperiencia;
    lerCabecalho();
    lerServico();
    const transacoes::FalhasCampo falhas = transacoes::consistirServico(venda_, gfPegarNotaFiscalEletronica(2));
    // Failures are matched by the widget's objectName, so renaming the widget without the rule's
    // field name would make its failure go unreported.
    if (const auto falha = transacoes::falhaDo(falhas, txtServico->objectName())) {
        erro(falha->texto);
        return false;
    }
    if (!gfConsistirCampoPesquisa(cmbServico, lblServico, nivel, btnBuscarServico)) return false;
    if (const auto falha = transacoes::falhaDo(falhas, cmbServico->objectName())) {
        erro(falha->texto);
        return false;
    }
    for (auto [campo, rotulo] :
         {std::pair{txtValorServico, lblValorServico}, std::pair{txtQuantidadeServico, lblQuantidadeServico}})
        if (!gfConsistirCampoObrigatorio(campo, rotulo, nivel)
            || !gfConsistirCampoNumericoOpcional(campo, rotulo, nivel))
            return false;
    // Reads the fields again after their checks so the taxes use their current contents; falhas
    // still comes from the first reading.
    lerServico();
    if (const auto falha = transacoes::falhaDo(falhas, txtQuantidadeServico->objectName()))
        return gfMarcarFalhaCampo(txtQuantidadeServico, lblQuantidadeServico, nivel, falha->texto);
    transacoes::calcularImpostosServicoLinha(venda_);
    panValorISS->setText(valorVendaServicos(venda_.servico.valorISS));
    // A true result from mfSaldoLimiteCredito blocks the save, hence the negation. The ISS panel
    // has already been updated by then.
    return !mfSaldoLimiteCredito(venda_.cabecalho().pessoaId);
}

// Runs the checks from the line itself to duplicates and then the closed transaction, and asks for
// confirmation last, so nobody confirms a save that would be refused. A transacaoServicoId above 0
// alters that stored line; otherwise a new one is inserted.
void frmVenda::gravarServico()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirServico()) return;
    // Duplicates are looked for only when the option does not allow them.
    if (!gfPegarPermiteDuplicidadeItem() && transacoes::servicoDuplicado(venda_))
        return void(gfMarcarFalhaCampo(txtServico, lblServico, giNivelExperiencia,
                                       QStringLiteral("Registro já existe no banco de dados central.")));
    gfMarcarCampoCorreto(lblServico);
    if (!mostrarResultado(transacoes::recusarTransacaoFechada(venda_.cabecalho().transacaoId))) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    venda_.permissao = qint16(tag().toInt());
    // The line's PIS and COFINS follow the items tab's nature (venda_.linha.naturezaId).
    if (mostrarResultado(venda_.servico.transacaoServicoId > 0 ? transacoes::msAlterarServico(venda_)
                                                               : transacoes::msInserirServico(venda_)))
        mostrarTotais();
    // Only the totals depend on the outcome of the save; both grids are rebuilt and the line is
    // cleared either way.
    msMontarGridServico();
    msMontarGridPagamento();
    btnExcluir[3]->setEnabled(true);
    msLimparServico();
    ui::focarSePuder(txtServico);
}

// Loads a stored line for editing. The fields are cleared first, so a failed load leaves them
// empty and the delete button disabled.
void frmVenda::msMontarServico(long plTransacaoServicoId)
{
    lerCabecalho();
    msLimparServico();
    if (transacoes::msMontarServico(venda_, plTransacaoServicoId)) {
        mostrarServico();
        txtValorServico->setText(gfTextoValor(venda_.servico.valorUnitario));
        // Deleting is offered only while saving is enabled too.
        btnExcluir[3]->setEnabled(btnGravar[2]->isEnabled());
    }
    ui::focarSePuder(txtServico);
}

void frmVenda::msLimparServico()
{
    // Replacing the whole record also drops transacaoServicoId, so a later save no longer alters
    // the line loaded before.
    venda_.servico = transacoes::LinhaServicoVenda{};
    txtServico->clear();
    mostrarEscolhas();
    cmbServico->limpar();
    cmbServico->definirTexto(QString());
    for (QLineEdit* c : {txtComplementoServico, txtValorServico, txtQuantidadeServico}) c->clear();
    for (QLabel* l : {panUnidadeMedidaServico, panPercentualISS, panValorISS}) l->clear();
    btnExcluir[3]->setEnabled(false);
}

void frmVenda::msConfigurarGridServico()
{
    grdServico->esvaziar();
    grdServico->definirColunas(8);
    grdServico->definirLinhas(1);
    grdServico->definirSelecaoPorLinha(true);
    // The column order must match the cells built in msMontarGridServico. Column 0 has width 0 and
    // no title because it carries the line id for the click handler.
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""},        {950, "Código"}, {4000, "Serviço"},   {1400, "Valor Unitário"},
                   {1000, "Qtde"}, {700, "% ISS"},  {1400, "Valor ISS"}, {1400, "Sub-Total"}};
    for (int i = 0; i < 8; ++i) {
        grdServico->definirLarguraColuna(i, colunas[i].largura);
        grdServico->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdServico->definirNegritoCelula(0, i, true);
        // Only the description heading, column 2, is aligned left; the others go right.
        grdServico->definirAlinhamentoCelula(0, i,
                                             i == 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmVenda::msMontarGridServico()
{
    msConfigurarGridServico();
    const QList<transacoes::LinhaGradeServico> linhas = transacoes::lerLinhasServico(venda_.cabecalho().transacaoId);
    // One extra row for the heading: 3 lines give 4 rows, and no lines leave just row 0.
    grdServico->definirLinhas(int(linhas.size()) + 1);
    int r = 1;
    for (const transacoes::LinhaGradeServico& l : linhas) {
        const QStringList celulas{QString::number(l.transacaoServicoId),
                                  l.codigo,
                                  l.descricao,
                                  valorVendaServicos(l.valorUnitario),
                                  gfTextoValor(l.quantidade),
                                  valorVendaServicos(l.aliquotaISS),
                                  valorVendaServicos(l.valorISS),
                                  valorVendaServicos(l.subtotal)};
        for (int c = 0; c < celulas.size(); ++c) grdServico->definirTextoMatriz(r, c, celulas[c]);
        ++r;
    }
}
