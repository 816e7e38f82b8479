/*
 * Builds the price list screen and turns its choices into a report filter. Choosing a report type
 * resets the origin of the prices, and choosing an origin empties the combo and decides what it
 * will list: price tables, clients or nothing. The ID of the chosen record is kept in the combo's
 * tag, where msImprimir reads it. Printing runs in a fixed order: the filters are checked, the
 * user confirms, and then the report call moves the progress bar through a callback.
 */
#include "reports/telas/frmRelTabPreco.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Writes one radio button per caption into opcoes, so the caller's array needs at least as many
// places as legendas has entries. The buttons share the group box as parent, which makes Qt keep
// them mutually exclusive inside it and independent of the other boxes.
QGroupBox* grupoOpcoesPreco(QWidget* pai, const QString& titulo, const char* nome, QRadioButton** opcoes,
                            const QStringList& legendas)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    for (int i = 0; i < legendas.size(); ++i) {
        opcoes[i] = new QRadioButton(legendas[i], g);
        opcoes[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(i));
        l->addWidget(opcoes[i]);
    }
    return g;
}

// Gives the index of the checked button, or padrao when none of the n buttons is checked.
int escolhaPreco(QRadioButton* const* opcoes, int n, int padrao)
{
    for (int i = 0; i < n; ++i)
        if (opcoes[i]->isChecked()) return i;
    return padrao;
}

} // namespace

frmRelTabPreco::frmRelTabPreco(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelTabPreco"));
    setWindowTitle(QStringLiteral("Relatório de Tabela de Preços de Venda e Serviços"));
    auto* l = new QVBoxLayout(this);
    fraTipo = grupoOpcoesPreco(this, QStringLiteral("Tipo de Relatório"), "optTipo", optTipo,
                               {QStringLiteral("Itens de Estoque"), QStringLiteral("Serviços")});
    fraOrigem = grupoOpcoesPreco(this, QStringLiteral("Origem dos Valores"), "optOrigem", optOrigem,
                                 {QStringLiteral("Tabela de Preço"), QStringLiteral("Cadastro Itens / Serviços"),
                                  QStringLiteral("Itens c/ Desconto por Cliente")});
    l->addWidget(fraTipo);
    l->addWidget(fraOrigem);
    FraTabela = new QGroupBox(QStringLiteral("Tabela de Preço"), this);
    FraTabela->setObjectName(QStringLiteral("FraTabela"));
    auto* lt = new QHBoxLayout(FraTabela);
    cmbDescricao = new ui::Combo(FraTabela);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    lt->addWidget(cmbDescricao);
    l->addWidget(FraTabela);
    fraOrdem = grupoOpcoesPreco(this, QStringLiteral("Ordem de Impressão"), "optOrdem", optOrdem,
                                {QStringLiteral("Itens / Serviços"), QStringLiteral("Referência"),
                                 QStringLiteral("Marca / Subgrupo")});
    l->addWidget(fraOrdem);
    chkExibir = new QCheckBox(QStringLiteral("Somente Itens Exibidos nas Saídas"), this);
    chkExibir->setObjectName(QStringLiteral("chkExibir"));
    l->addWidget(chkExibir);
    pgbBarra = new QProgressBar(this);
    pgbBarra->setObjectName(QStringLiteral("pgbBarra"));
    pgbBarra->setValue(0);
    l->addWidget(pgbBarra);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelTabPreco::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (int i = 0; i < 2; ++i) connect(optTipo[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    for (int i = 0; i < 3; ++i) connect(optOrigem[i], &QRadioButton::clicked, this, [this, i] { optOrigem_Click(i); });
    // The list is loaded as it opens because its source depends on the origin marked at that
    // moment. Origin 1 loads nothing.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (optOrigem[0]->isChecked())
            gfMontarComboPesquisa(cmbDescricao, FraTabela, QStringLiteral("GrupoTabelaPreco"),
                                  QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), {}, false, false);
        else if (optOrigem[2]->isChecked())
            gfMontarComboPessoa(cmbDescricao, FraTabela, QStringLiteral("1"), false, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Returning here leaves the tag as it was, so moving through the list with the arrow keys
        // does not change the stored ID.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    });
    ui::enterPressiona(cmbDescricao, btnImprimir);
    ui::selecionarAoFocar(cmbDescricao);
}

void frmRelTabPreco::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelTabPreco::msLimpar()
{
    // setChecked does not emit clicked, the signal the constructor connects, so the handler is
    // called by hand to reset the controls that depend on the type.
    optTipo[0]->setChecked(true);
    optTipo_Click(0);
}

void frmRelTabPreco::optTipo_Click(int indice)
{
    optOrigem[0]->setEnabled(true);
    optOrigem[1]->setEnabled(true);
    optOrigem[2]->setEnabled(indice == 0);
    chkExibir->setEnabled(indice == 0);
    // A disabled check box keeps its mark, and msImprimir reads isChecked without asking whether
    // the box is enabled, so the mark has to be removed here.
    if (indice != 0) chkExibir->setChecked(false);
    optOrigem[0]->setChecked(true);
    optOrigem_Click(0);
}

void frmRelTabPreco::optOrigem_Click(int indice)
{
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    cmbDescricao->definirIndice(-1);
    // Price tables and clients share this tag. An ID left over from one origin would otherwise be
    // sent as an ID of the other.
    cmbDescricao->definirTag(0L);
    const bool comCombo = indice != 1;
    cmbDescricao->setEnabled(comCombo);
    ui::definirCorFundo(cmbDescricao, comCombo ? ui::corFundoCampo() : ui::corFundo(FraTabela));
    FraTabela->setTitle(indice == 0   ? QStringLiteral("Tabela de Preço")
                        : indice == 2 ? QStringLiteral("Cliente")
                                      : QString());
}

bool frmRelTabPreco::mfConsistirFiltros()
{
    // Origin 1 takes its prices from the register and needs no choice in the combo, so it passes
    // at once, with the caption colour set to blue.
    if (optOrigem[1]->isChecked()) {
        ui::definirCorRotulo(FraTabela, Qt::blue);
        return true;
    }
    return gfConsistirCampoObrigatorio(cmbDescricao, FraTabela, giNivelExperiencia)
           && gfConsistirCampoTamanho(cmbDescricao, FraTabela, 100, giNivelExperiencia)
           && gfConsistirCampoPesquisa(cmbDescricao, FraTabela, giNivelExperiencia);
}

void frmRelTabPreco::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelTabPreco::msImprimir()
{
    relatorios::FiltroTabelaPrecos f;
    f.tipo = static_cast<relatorios::TipoTabelaPrecos>(escolhaPreco(optTipo, 2, 0));
    f.origem = static_cast<relatorios::OrigemTabelaPrecos>(escolhaPreco(optOrigem, 3, 0));
    f.escolhidoId = cmbDescricao->tag().toLong();
    f.textoEscolhido = cmbDescricao->texto();
    // msLimpar marks no print order, so if the user has not picked one the value sent is 2, Marca
    // / Subgrupo.
    f.ordem = static_cast<relatorios::OrdemTabelaPrecos>(escolhaPreco(optOrdem, 3, 2));
    f.somenteExibidos = chkExibir->isChecked();
    relatorios::gfImprimirTabelaPrecos(f, tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                       [this, limite = ui::ProgressoLimitado()](int feitos, int total) mutable {
                                           // Both numbers are shifted by one so the bar already
                                           // moves at the first call: with 10 items it goes from 1
                                           // of 11 at feitos 0 to 11 of 11 at feitos 10.
                                           pgbBarra->setMaximum(total + 1);
                                           limite.moverBarra(pgbBarra, feitos + 1);
                                       });
    pgbBarra->setValue(0);
    setFocus(Qt::OtherFocusReason);
}
