/*
 * Builds the inventory report screen in code, checks what the user chose and turns it into one
 * filter that is either printed or written to a spreadsheet. The constructor creates the widgets
 * and wires their signals; aoCarregar then sets the starting state, partly through msLimpar. Both
 * output buttons run mfConsistirFiltros first and call filtro only after it passes, because filtro
 * copies the widgets without checking them. The chosen third party travels in the tag of
 * cmbCliente, where "0" means none, so code that changes the combo must keep that tag in step.
 */
#include "reports/telas/frmRelPr.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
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
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Qt makes radio buttons with the same parent exclusive by default, so passing the frame as parent
// is enough to keep the three value bases and the four orders as two separate groups.
QRadioButton* opcaoInventario(const char* nome, const QString& texto, QGroupBox* moldura, QLayout* l)
{
    auto* o = new QRadioButton(texto, moldura);
    o->setObjectName(QLatin1String(nome));
    l->addWidget(o);
    return o;
}

} // namespace

frmRelPr::frmRelPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelPr"));
    setWindowTitle(QStringLiteral("Relatório de Inventário"));
    auto* l = new QVBoxLayout(this);
    lblTitulo = ui::rotulo("lblTitulo", QStringLiteral("Impressão do Relatório de Inventário"), this);
    l->addWidget(lblTitulo);

    QGridLayout* gb = nullptr;
    QGroupBox* base = ui::molduraGrade("fraBase", QStringLiteral("Base do Valor Unitário"), this, gb);
    // Created without a parent: gb takes ownership when addLayout places it across all four
    // columns of row 0, above the two label and date pairs of row 1.
    auto* lo = new QHBoxLayout;
    optvMediio = opcaoInventario("optvMediio", QStringLiteral("Valor Médio de Entrada"), base, lo);
    optUvCompra = opcaoInventario("optUvCompra", QStringLiteral("Último Valor de Entrada"), base, lo);
    optPvenda = opcaoInventario("optPvenda", QStringLiteral("Valor de Venda"), base, lo);
    gb->addLayout(lo, 0, 0, 1, 4);
    lblDataValorInicial = ui::rotulo("lblDataValorInicial", QStringLiteral("Data Inicial"), base);
    txtDataValorInicial = filtros::caixaDataEstoque(base, "txtDataValorInicial");
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Saldo existente em"), base);
    txtDataFinal = filtros::caixaDataEstoque(base, "txtDataFinal");
    gb->addWidget(lblDataValorInicial, 1, 0);
    gb->addWidget(txtDataValorInicial, 1, 1);
    gb->addWidget(lblDataFinal, 1, 2);
    gb->addWidget(txtDataFinal, 1, 3);
    l->addWidget(base);

    QGroupBox* alocacao = ui::moldura("fraAlocacao", QStringLiteral("Alocação de Estoque"), this);
    // The position in this label list is the index used elsewhere: escolherAlocacao,
    // mfConsistirFiltros and filtro all treat 1 as third-party stock, so reordering the labels
    // would swap the meaning.
    optProducao = new ui::GrupoOpcoes(this);
    filtros::opcoesEmLinha(optProducao, "optProducao", {QStringLiteral("Própria"), QStringLiteral("Terceirizada")},
                           alocacao);
    QHBoxLayout* la = filtros::linhaMoldura(alocacao);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Terceiro"), alocacao);
    txtCliente = ui::caixa("txtCliente", alocacao, 18);
    cmbCliente = new ui::Combo(alocacao, true);
    cmbCliente->setObjectName(QStringLiteral("cmbCliente"));
    cmbCliente->setMinimumWidth(260);
    cmbCliente->definirEnterClica(true);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), alocacao);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCliente, txtCliente}) la->addWidget(w);
    la->addWidget(cmbCliente, 1);
    la->addWidget(btnRaioCliente);
    l->addWidget(alocacao);

    grupo = filtros::criarParRegistro(this, "fraGrupo", QStringLiteral("Sub-Grupo"), "optGrupo",
                                      QStringLiteral("Sub-Grupo"), "cmbGrupo", filtros::gfPreencherSubGrupos);
    // optGrupo and cmbGrupo are second pointers to widgets already held in grupo, so a change
    // through either route acts on the same control.
    optGrupo = grupo.opcoes;
    cmbGrupo = grupo.combo;
    l->addWidget(grupo.moldura);

    QGroupBox* itens = ui::moldura("fraItens", QStringLiteral("Intervalo de Itens"), this);
    QHBoxLayout* li = filtros::linhaMoldura(itens);
    lblReferenciaInicial = ui::rotulo("lblReferenciaInicial", QStringLiteral("Inicial"), itens);
    txtReferenciaInicial = ui::caixa("txtReferenciaInicial", itens, 50);
    lblReferenciaFinal = ui::rotulo("lblReferenciaFinal", QStringLiteral("Final"), itens);
    txtReferenciaFinal = ui::caixa("txtReferenciaFinal", itens, 50);
    for (QWidget* w : std::initializer_list<QWidget*>{lblReferenciaInicial, txtReferenciaInicial, lblReferenciaFinal,
                                                      txtReferenciaFinal})
        li->addWidget(w);
    l->addWidget(itens);

    QGroupBox* ponto = ui::moldura("fraPonto", QStringLiteral("Ponto de Equilíbrio"), this);
    // filtro casts the checked index straight to NivelInventario, so these labels must stay in the
    // order of that enum's values.
    optPonto = new ui::GrupoOpcoes(this);
    filtros::opcoesEmLinha(optPonto, "optPonto",
                           {QStringLiteral("Todos os Níveis"), QStringLiteral("Abaixo do Mínino"),
                            QStringLiteral("Acima do Máximo")},
                           ponto);
    l->addWidget(ponto);
    chkExibir = ui::marca("chkExibir", QStringLiteral("Somente Itens Exibidos nas Saídas"), this);
    chkQuantidadeMaior =
        ui::marca("chkQuantidadeMaior", QStringLiteral("Somente Itens com Quantidades Superiores a Zero."), this);
    l->addWidget(chkExibir);
    l->addWidget(chkQuantidadeMaior);

    QGroupBox* ordem = ui::moldura("fraOrdenacao", QStringLiteral("Ordenação"), this);
    QHBoxLayout* lord = filtros::linhaMoldura(ordem);
    optValorVenda = opcaoInventario("optValorVenda", QStringLiteral("Valor do Produto"), ordem, lord);
    optReferencia = opcaoInventario("optReferencia", QStringLiteral("Referência/Código"), ordem, lord);
    optAlfabetica = opcaoInventario("optAlfabetica", QStringLiteral("Alfabetica"), ordem, lord);
    optNCM = opcaoInventario("optNCM", QStringLiteral("NBM/NCM"), ordem, lord);
    l->addWidget(ordem);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnExportar, btnLimpar, btnSair}));

    // QRadioButton emits clicked for a user's click but not for setChecked, which is why msLimpar
    // has to call escolherBase itself.
    for (QRadioButton* o : {optvMediio, optUvCompra, optPvenda})
        connect(o, &QRadioButton::clicked, this, [this] { escolherBase(); });
    connect(optProducao, &ui::GrupoOpcoes::clique, this, [this](int i) { escolherAlocacao(i); });
    // The combo is filled when its list is about to open, not in the constructor.
    // definirUltimaTecla is static, so the reset to 0 applies to key state shared between combos,
    // the same kind of state the next handler consults through navegandoComSetas.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, nullptr, QStringLiteral("4"), false, false, false);
    });
    // The tag drops to "0" before anything else, so moving through the list with the arrows, or
    // having no selected row, leaves no third party chosen. On a real choice, say ID 57, the tag
    // takes 57, the document box shows that person's CpfCnpj, and focus moves on by a simulated
    // Tab.
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        cmbCliente->definirTag(QStringLiteral("0"));
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCliente->setText(calc::primeiroValor(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                                {qlonglong(cmbCliente->dadoSelecionado())})
                                .toString());
        ui::enviarTab();
    });
    // Searches by the typed document. The box must be filled and numeric before the lookup runs,
    // and either failure returns without the Tab, so the user stays on the field. The tag is
    // written only when the lookup succeeds, since filtro reads the ID from there and not from the
    // combo's row.
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        const int n = giNivelExperiencia;
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, n)) return;
        if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, n)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, QStringLiteral("4")))
            cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        ui::enviarTab();
    });
    ui::enterPressiona(txtCliente, btnRaioCliente);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelPr::btnImprimir_Click);
    connect(btnExportar, &QPushButton::clicked, this, &frmRelPr::btnExportar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { msLimpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    QList<QWidget*> enter{txtDataFinal, grupo.opcao(0), grupo.opcao(1)};
    // The bound of 3 matches the three labels given to optPonto; adding a level means changing
    // both.
    for (int i = 0; i < 3; ++i) enter << optPonto->opcao(i);
    for (QWidget* w : enter) ui::enterPressiona(w, btnImprimir);
}

// Sets the order here because msLimpar does not touch it: pressing Limpar later keeps whatever
// order the user has picked.
void frmRelPr::aoCarregar()
{
    gfCentralizarFormulario(this);
    grupo.todos();
    // The screen leaves the order open: by description.
    optAlfabetica->setChecked(true);
    msLimpar();
}

// Ties the start date to the average-value base, the only one for which mfConsistirFiltros demands
// it. The date is emptied on every call, so a value typed for the average does not survive a
// switch to another base, and clicking the average option again also clears it.
void frmRelPr::escolherBase()
{
    const bool medio = optvMediio->isChecked();
    txtDataValorInicial->definirTexto(QString());
    txtDataValorInicial->setEnabled(medio);
    ui::definirCorFundo(txtDataValorInicial, medio ? ui::corFundoCampo() : ui::corFundo(this));
}

// Enables the third-party controls for index 1 only. Going back to own stock also wipes the
// document, the combo and the tag, so an earlier choice cannot reappear when index 1 is picked
// again.
void frmRelPr::escolherAlocacao(int indice)
{
    const bool terceiro = indice == 1;
    if (!terceiro) {
        txtCliente->clear();
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        cmbCliente->definirTag(QStringLiteral("0"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, cmbCliente, btnRaioCliente}) w->setEnabled(terceiro);
}

// Restores the defaults: sale value, balance at the working date, own stock, all sub-groups, no
// item range and the first stock level.
void frmRelPr::msLimpar()
{
    optPvenda->setChecked(true);
    // Needed after setChecked, which does not trigger the clicked handler; without it the start
    // date could stay enabled while the sale value is selected.
    escolherBase();
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    optProducao->marcar(0);
    // Called directly so the third-party fields are cleared and disabled without relying on marcar
    // to raise the clique signal.
    escolherAlocacao(0);
    optGrupo->marcar(0);
    grupo.todos();
    txtReferenciaInicial->clear();
    txtReferenciaFinal->clear();
    optPonto->marcar(0);
}

// Stops at the first check that fails, so the user deals with one problem at a time. The third
// party is checked only for index 1, while the balance date is required for every base.
bool frmRelPr::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!grupo.consistir()) return false;
    if (optProducao->marcado(1) && !gfConsistirCampoPesquisa(cmbCliente, lblCliente, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    // The item range is both or neither: two blank boxes mean no range, but "100" in the first and
    // nothing in the second fails on the second check. Boxes holding only spaces count as blank
    // here.
    if (!txtReferenciaInicial->text().trimmed().isEmpty() || !txtReferenciaFinal->text().trimmed().isEmpty()) {
        if (!gfConsistirCampoObrigatorio(txtReferenciaInicial, lblReferenciaInicial, n)) return false;
        if (!gfConsistirCampoObrigatorio(txtReferenciaFinal, lblReferenciaFinal, n)) return false;
    }
    // The period check comes last because it compares two dates that must each have passed their
    // own check first.
    if (optvMediio->isChecked()) {
        if (!gfConsistirCampoData(txtDataValorInicial, lblDataValorInicial, n)) return false;
        if (!gfConsistirPeriodo(txtDataValorInicial, txtDataFinal, lblDataValorInicial, lblDataFinal, n)) return false;
    }
    return true;
}

// Takes a snapshot of the screen for the report code. It validates nothing, so callers run
// mfConsistirFiltros beforehand.
relatorios::FiltroInventario frmRelPr::filtro() const
{
    using namespace relatorios;
    FiltroInventario f;
    // With neither of the first two options checked the result is the sale value, so that base
    // also covers the case of no selection.
    f.base = optvMediio->isChecked()    ? BaseValorInventario::Medio
             : optUvCompra->isChecked() ? BaseValorInventario::UltimaEntrada
                                        : BaseValorInventario::Venda;
    f.textoValorInicial = txtDataValorInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    // For own stock both third-party fields keep the defaults of FiltroInventario. toLong gives 0
    // for a tag that is not a number.
    if (optProducao->marcado(1)) {
        f.terceiroId = cmbCliente->tag().toLong();
        f.textoTerceiro = cmbCliente->texto();
    }
    f.subGrupoId = grupo.id();
    f.referenciaInicial = txtReferenciaInicial->text().trimmed();
    f.referenciaFinal = txtReferenciaFinal->text().trimmed();
    f.nivel = static_cast<NivelInventario>(std::max(0, optPonto->indiceMarcado()));
    f.somenteExibidos = chkExibir->isChecked();
    f.somenteMaiorZero = chkQuantidadeMaior->isChecked();
    // Tested in sequence and ending in Nenhuma, so a screen with no order checked still yields a
    // defined value.
    f.ordem = optValorVenda->isChecked()   ? OrdemInventario::ValorProduto
              : optReferencia->isChecked() ? OrdemInventario::Referencia
              : optAlfabetica->isChecked() ? OrdemInventario::Alfabetica
              : optNCM->isChecked()        ? OrdemInventario::Ncm
                                           : OrdemInventario::Nenhuma;
    return f;
}

// The cursor object is a local, so it lives through the checks, the confirmation and the printing.
// The confirmation is asked only once the filters pass.
void frmRelPr::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

// The form's tag selects a report variant: "1" passes 1 and anything else, an empty tag included,
// passes 0. This class only reads the tag, and the export applies the same rule. Focus returns to
// the form afterwards.
void frmRelPr::msImprimir()
{
    relatorios::gfImprimirInventario(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}

// Runs in the order checks, confirmation, file choice, report, file. The inventory is built only
// once a destination is known, so backing out of either dialog costs no report run.
void frmRelPr::btnExportar_Click()
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exportação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    const QString arquivo =
        ui::dialogos().escolherArquivoSalvar(QStringLiteral("Salvar o inventário em planilha"),
                                             QStringLiteral("estoque.xlsx"), QStringLiteral("Planilhas (*.xlsx)"));
    if (arquivo.isEmpty()) return;
    // Captured once and used for both the calculation and the export, so the filter handed to the
    // spreadsheet is the one that produced the rows.
    const relatorios::FiltroInventario f = filtro();
    const std::optional<relatorios::Inventario> run =
        relatorios::gfMontarInventario(f, tag() == QLatin1String("1") ? 1 : 0);
    // An empty optional means there is no inventory to write, so the handler ends before touching
    // the file.
    if (!run) return;
    // The footer message depends on the value returned by mostrarResultado, so the path is
    // announced only when that result is true.
    if (comum::mostrarResultado(relatorios::gfExportarInventario(arquivo, *run, ui::servicos().nomeUnidadeAtual(), f),
                                this))
        gfMostrarMensagemRodape(QStringLiteral("Planilha gravada em ") + arquivo);
}
