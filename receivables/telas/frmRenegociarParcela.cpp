/*
 * Shows a read-only grid of the installments generated by a renegotiation, with their count below
 * it. The two keys come from the globals glParametro1 and glParametro2, which the caller must set
 * before showing the window. Loading and each activation both go through msLimpar, which rebuilds
 * the headings, queries again and refills the rows. The window keeps no copy of the data outside
 * its controls.
 */
#include "receivables/telas/frmRenegociarParcela.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "receivables/renegociacao.h"
#include "receivables/telas/campos_contas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRenegociarParcela::frmRenegociarParcela(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRenegociarParcela"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Lista dos lançamentos financeiros gerados nas parcelas."));
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        ui::rotulo("lblCabecalho", QStringLiteral("Lista dos lançamentos financeiros gerados nas parcelas."), this));
    auto* fra = ui::moldura("fraTitGerado", QStringLiteral("Lista dos títulos gerados"), this);
    grdTitGerado = ui::empilhar(ui::criar<ui::Grade>("grdTitGerado", fra));
    grdTitGerado->definirSelecaoPorLinha(true);
    l->addWidget(fra, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(ui::rotulo("lblTotalTitulos", QStringLiteral("Total de Titulos Gerados"), this));
    panTotalTitulos = ui::painel("panTotalTitulos", this, Qt::AlignRight | Qt::AlignVCenter, 60);
    rodape->addWidget(panTotalTitulos);
    rodape->addStretch();
    btnFechar = ui::botao("btnFechar", QStringLiteral("Fechar"), this);
    rodape->addWidget(btnFechar);
    l->addLayout(rodape);
    connect(btnFechar, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Centres the window and fills it a first time; later showings of the loaded window depend on
// aoAtivar.
void frmRenegociarParcela::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// The dialog stays loaded between uses: each showing lists what it was handed.
void frmRenegociarParcela::aoAtivar() { msLimpar(); }

// Clearing here means listing again: the grid is reset and then refilled from the current globals,
// so it ends up empty only when the query returns nothing.
void frmRenegociarParcela::msLimpar() { msMontarGridTitulosGerados(); }

// Cuts the grid down to its heading row, which drops the rows of the previous listing, and sets
// captions, widths and alignment. Column 0 has zero width, so its content stays out of sight.
void frmRenegociarParcela::msConfigurarGridTitGerado()
{
    grdTitGerado->definirColunas(7);
    grdTitGerado->definirLinhas(1);
    const std::pair<const char*, int> colunas[] = {{"", 0},
                                                   {"ID Laçto.", 900},
                                                   {"N.Docto.", 1500},
                                                   {"Tipo Docto.", 1500},
                                                   {"Valor Título", 1500},
                                                   {"Vencimento", 1200},
                                                   {"Situação", 1200}};
    for (int c = 0; c < 7; ++c) {
        grdTitGerado->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdTitGerado->definirLarguraColuna(c, colunas[c].second);
        grdTitGerado->definirAlinhamentoCelula(0, c,
                                               c == 3 || c == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    }
    grdTitGerado->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
}

void frmRenegociarParcela::msMontarGridTitulosGerados()
{
    msConfigurarGridTitGerado();
    // The globals are read at every fill and not kept in the window, so a change to them shows at
    // the next activation.
    const QList<contas::ParcelaGerada> parcelas = contas::listarParcelasGeradas(glParametro1, glParametro2);
    grdTitGerado->definirLinhas(int(parcelas.size()) + 1);
    int n = 0;
    for (const contas::ParcelaGerada& p : parcelas) {
        ++n;
        // The identifier goes in twice: plain in the hidden column 0 and padded to five digits in
        // the visible one. 42 shows as "00042", while 123456 is already longer and stays whole.
        // The seven cells must keep the order of the headings.
        const QStringList celulas{QString::number(p.lancamentoId),
                                  QString::number(p.lancamentoId).rightJustified(5, QLatin1Char('0')),
                                  p.numeroDocumento,
                                  p.textoTipo,
                                  gfFormatarValor(p.valor),
                                  gfFormatarDataMascara(p.vencimento, true),
                                  p.textoSituacao};
        for (int c = 0; c < celulas.size(); ++c) grdTitGerado->definirTextoMatriz(n, c, celulas[c]);
    }
    // Striping starts at row 1, below the headings, and runs after the rows exist.
    contas::telas::pintarLinhasAlternadas(grdTitGerado, 1);
    // The panel shows how many installments there are, not the sum of their values: three give
    // "0003", and an empty list gives "0000".
    panTotalTitulos->setText(QString::number(parcelas.size()).rightJustified(4, QLatin1Char('0')));
}
