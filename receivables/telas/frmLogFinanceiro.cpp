/*
 * Lists the financial audit rows of a period in a read-only grid. Loading sets a default period,
 * builds the headings and runs the first search; after that the search button, or Enter in either
 * date, runs msMontarGrid again. Each search checks both dates, reads the rows and rewrites the
 * grid from row 1 down. The columns are tied to the cells by position alone, so the headings in
 * configurarGrade and the list in msMontarGrid must change together.
 */
#include "receivables/telas/frmLogFinanceiro.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "common/log_sistema.h"
#include "receivables/telas/campos_contas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using contas::telas::caixaData;
using contas::telas::dataDe;
using contas::telas::mostrarData;

frmLogFinanceiro::frmLogFinanceiro(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLogFinanceiro"));
    setWindowTitle(QStringLiteral("Pesquisa de Log´s - Financeiro"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Pesquisa de Log´s do Financeiro"), this));
    auto* periodo = new QHBoxLayout;
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Período de"), this);
    txtDataInicio = caixaData("txtDataInicio", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = caixaData("txtDataFinal", this);
    bntRaioPesquisar = ui::botao("bntRaioPesquisar", QStringLiteral("..."), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicio, txtDataInicio, lblDataFinal, txtDataFinal,
                                                      bntRaioPesquisar})
        periodo->addWidget(w);
    periodo->addStretch();
    l->addLayout(periodo);
    grdConta = ui::criar<ui::Grade>("grdConta", this);
    grdConta->definirSelecaoPorLinha(true);
    l->addWidget(grdConta, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRecuperar = ui::botao("btnRecuperar", QStringLiteral("&Recuperar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRecuperar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);

    // Enter in either date triggers the search button, so both routes share the handler below.
    ui::enterPressiona(txtDataInicio, bntRaioPesquisar);
    ui::enterPressiona(txtDataFinal, bntRaioPesquisar);
    connect(bntRaioPesquisar, &QPushButton::clicked, this, [this] {
        // Lives until the handler returns, so the busy cursor covers the reading and the filling
        // of the grid.
        ui::CursorOcupado cursor;
        msMontarGrid();
    });
    // "&Recuperar" restores nothing: an audit row is a record, not a backup.
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmLogFinanceiro::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The clock's day, not the working date.
    mostrarData(txtDataInicio, gfHoje().addDays(-60));
    // With the start 60 days back, the default period spans 61 calendar days counting both ends.
    mostrarData(txtDataFinal, gfHoje());
    // The columns must exist before msMontarGrid writes into them, and that search needs the dates
    // set above.
    configurarGrade();
    msMontarGrid();
}

void frmLogFinanceiro::configurarGrade()
{
    grdConta->definirColunas(11);
    // One row only, the headings; msMontarGrid adds the data rows.
    grdConta->definirLinhas(1);
    struct Coluna {
        const char* titulo;
        int largura;
        bool centrado;
    };
    // The first column has no width: it holds the audit row's id out of sight. The last is an
    // empty one that closes the grid.
    const Coluna colunas[] = {{"", 0, false},
                              {"Dt.Inclusão", 1100, true},
                              {"Data Laçto.", 1100, true},
                              {"Módulo Sistema", 2800, false},
                              {"Ação", 1000, true},
                              {"Cód.", 500, true},
                              {"Nome/Usuário", 1400, false},
                              {"ID Laçto.", 800, true},
                              {"Valor", 1400, false},
                              {"Observação", 3300, false},
                              {"", 0, false}};
    // The bound repeats the 11 given to definirColunas and the length of the table; a new column
    // has to change all three.
    for (int c = 0; c < 11; ++c) {
        // The titles are narrow strings with accents, so they are decoded as UTF-8.
        grdConta->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        grdConta->definirLarguraColuna(c, colunas[c].largura);
        // Centres the heading cell alone, row 0; the data cells below are not touched by this
        // flag.
        if (colunas[c].centrado) grdConta->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    }
    grdConta->definirAlinhamentoColuna(8, Qt::AlignRight | Qt::AlignVCenter);
}

void frmLogFinanceiro::msMontarGrid()
{
    // An invalid date stops here before anything is read, and the grid keeps the rows of the
    // previous search.
    if (!gfConsistirCampoData(txtDataInicio, lblDataInicio, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)) return;
    const QList<contas::LinhaLogSistema> linhas = contas::lerLogSistema(dataDe(txtDataInicio), dataDe(txtDataFinal));
    // One extra row for the headings: 25 entries give 26 rows, and an empty period leaves the
    // headings alone. Resizing also drops the surplus rows of a longer earlier search.
    grdConta->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    for (const contas::LinhaLogSistema& r : linhas) {
        // Incremented before use, so the first entry goes to row 1 and the headings in row 0
        // survive.
        ++n;
        // Eleven cells in the order of the headings, from the hidden id to the empty closing
        // column.
        const QStringList celulas{QString::number(r.logSistemaId),
                                  gfFormatarDataMascara(r.dataInclusao, true),
                                  gfFormatarDataMascara(r.dataLancamento, true),
                                  gfFormatarNomeProprio(r.telaSistema),
                                  gfFormatarNomeProprio(r.acaoUsuario),
                                  QString::number(r.usuarioInclusao),
                                  gfFormatarNomeProprio(r.usuarioNome),
                                  QString::number(r.idLancamento),
                                  gfFormatarValor(r.valorLancamento),
                                  gfFormatarNomeProprio(r.observacao),
                                  QString()};
        for (int c = 0; c < celulas.size(); ++c) grdConta->definirTextoMatriz(n, c, celulas[c]);
    }
    // Starts at row 1 to leave the headings out of the striping.
    contas::telas::pintarLinhasAlternadas(grdConta, 1);
}
