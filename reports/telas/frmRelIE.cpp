/*
 * Prints the list of stock items in a chosen order, optionally narrowed to one sub-group and one
 * cost centre. There is no separate filter method: msImprimir reads the widgets straight into a
 * FiltroItensEstoque. The sub-group frame does its own bookkeeping and is asked for its state and
 * key, while the cost centre is taken from the selected row of its combo. The print button reaches
 * msImprimir after the sub-group check and the confirmation.
 */
#include "reports/telas/frmRelIE.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"
#include "reports/telas/quadros_estoque.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRelIE::frmRelIE(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelIE"));
    setWindowTitle(QStringLiteral("Relatório de Itens de Estoque"));
    auto* l = new QVBoxLayout(this);
    fraOrdenar = new QGroupBox(QStringLiteral("Ordenar"), this);
    auto* lo = new QHBoxLayout(fraOrdenar);
    auto opcao = [this, lo](const char* nome, const QString& texto) {
        // The buttons share fraOrdenar as parent, which is what makes them exclude one another;
        // without it, a choice of order could clear a radio button elsewhere on the form.
        auto* o = new QRadioButton(texto, fraOrdenar);
        o->setObjectName(QString::fromLatin1(nome));
        lo->addWidget(o);
        return o;
    };
    optAlfabetica = opcao("optAlfabetica", QStringLiteral("Alfabetica"));
    optReferencia = opcao("optReferencia", QStringLiteral("Referência/Código"));
    optValorVenda = opcao("optValorVenda", QStringLiteral("Valor de Venda"));
    optNCM = opcao("optNCM", QStringLiteral("Classificação Fiscal NCM/NBM"));
    // Sets the order at construction, as msLimpar resets the sub-group and leaves the order alone.
    optAlfabetica->setChecked(true);
    l->addWidget(fraOrdenar);
    fraGrupo = filtros::criarQuadroSubGrupo(this);
    l->addWidget(fraGrupo);
    auto* lc = new QHBoxLayout;
    lblCusto = new QLabel(QStringLiteral("Centro de Custo"), this);
    lblCusto->setObjectName(QStringLiteral("lblCusto"));
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = new QPushButton(QStringLiteral("X"), this);
    btnLimparCusto->setObjectName(QStringLiteral("btnLimparCusto"));
    lc->addWidget(lblCusto);
    lc->addWidget(cmbCusto, 1);
    lc->addWidget(btnLimparCusto);
    l->addLayout(lc);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelIE::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // No label is passed here, unlike the same call in frmRelFi, which gives its frame.
        gfMontarComboFixa(cmbCusto, nullptr, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    // Clearing the combo is enough, as msImprimir looks at the selected row and not at a tag.
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] { cmbCusto->limpar(); });
    // Enter prints from the listed controls. The frame's own buttons and cost centre combo must
    // exist by now, so this stays at the end.
    for (QWidget* w : std::initializer_list<QWidget*>{optAlfabetica, optReferencia, optValorVenda, optNCM,
                                                      fraGrupo->opt[0], fraGrupo->opt[1], cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelIE::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelIE::msLimpar() { fraGrupo->escolher(0); }

bool frmRelIE::mfConsistirFiltros()
{
    // With the option for all sub-groups there is nothing to check, so the combo is tested just
    // when one sub-group is asked for. The radio button stands in as the label of the field.
    return !fraGrupo->porRegistro() || gfConsistirCampoPesquisa(fraGrupo->cmb, fraGrupo->opt[1], giNivelExperiencia);
}

void frmRelIE::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelIE::msImprimir()
{
    relatorios::FiltroItensEstoque f;
    // The first checked button wins, and alphabetical order is the fallback, so a new order needs
    // its own test before the last line.
    f.ordem = optReferencia->isChecked()   ? relatorios::OrdemItensEstoque::Referencia
              : optValorVenda->isChecked() ? relatorios::OrdemItensEstoque::ValorVenda
              : optNCM->isChecked()        ? relatorios::OrdemItensEstoque::NCM
                                           : relatorios::OrdemItensEstoque::Alfabetica;
    f.subGrupoId = fraGrupo->escolhido();
    // With no row selected the field keeps the default that the filter type gives it.
    if (cmbCusto->indice() >= 0) f.centroCustoId = cmbCusto->dadoSelecionado();
    relatorios::gfImprimirItensEstoque(f, tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    // Focus returns to the form itself once the print call is over.
    setFocus(Qt::OtherFocusReason);
}
