/*
 * Search window that lists the natures of operation in a grid and hands the chosen id back through
 * the global glParametro2. On load the columns are set up, the rows are read from the database,
 * and the search fields are reset, in that order. Searching moves to a matching grid row without
 * querying the database again. A double click keeps the row's id in escolhida_ and presses
 * btnRequisitar, whose handler writes the global and closes the window; leaving by btnSair does
 * not write it.
 */
#include "transactions/telas/frmPesNatur.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The word of the kind column; kinds the register never writes count as their direction.
QString palavraTipo(int tipo)
{
    // Kind 3 therefore shows as an exit beside 1, 4 and 7, and a value outside 1 to 8, such as 0,
    // leaves the cell empty.
    switch (tipo) {
    case 1:
    case 3:
    case 4:
    case 7:
        return QStringLiteral("  Saída ");
    case 5:
    case 6:
    case 8:
        return QStringLiteral(" Entrada");
    case 2:
        return QStringLiteral(" Serviço ");
    default:
        return QString();
    }
}

} // namespace

frmPesNatur::frmPesNatur(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPesNatur"));
    setWindowTitle(QStringLiteral("Pesquisar de Natureza de Operação"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", "Pesquisa de Cadastro de Natureza de Operação", this));
    auto* topo = new QHBoxLayout;
    auto* fraPesquisa = ui::criar<QGroupBox>("fraPesquisa", this);
    fraPesquisa->setTitle(QStringLiteral("Pesquisa por Descrição"));
    auto* lp = new QHBoxLayout(fraPesquisa);
    txtProcurar = ui::caixa("txtProcurar", fraPesquisa);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", "...", fraPesquisa);
    lp->addWidget(ui::rotulo("lblProcurar", "Procura", fraPesquisa));
    lp->addWidget(txtProcurar, 1);
    lp->addWidget(btnRaioPesquisa);
    auto* fraProcurar = ui::criar<QGroupBox>("fraProcurar", this);
    fraProcurar->setTitle(QStringLiteral("Procurar por"));
    // Building the layout with the box as parent installs it there and gives Qt its ownership, so
    // the pointer need not be kept.
    new QHBoxLayout(fraProcurar);
    optProcurar = new ui::GrupoOpcoes(this);
    // These options count from 1: 1 searches by code and 2 by description, as msLimpar and
    // msPesquisar expect.
    ui::opcoes(optProcurar, "optProcurar", {QStringLiteral("Código"), QStringLiteral("Descrição")}, fraProcurar);
    topo->addWidget(fraPesquisa, 1);
    topo->addWidget(fraProcurar);
    principal->addLayout(topo);
    grdGrade = ui::criar<ui::Grade>("grdGrade", this);
    principal->addWidget(grdGrade, 1);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", "&Requisitar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmPesNatur::msPesquisar);
    ui::aoDigitar(txtProcurar, [this](int& c) {
        if (c != ui::tecla::Enter) return;
        // The key arrives by reference; zeroing it consumes the Enter, which here only starts the
        // search.
        c = 0;
        msPesquisar();
    });
    connect(grdGrade, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdGrade->linhaMouse();
        // Row 0 is the heading. With three natures linhas() is 4, so rows 1 to 3 are accepted and
        // a double click elsewhere is ignored.
        if (linha < 1 || linha >= grdGrade->linhas()) return;
        // Column 0 has no width and carries the NaturezaID as text.
        escolhida_ = grdGrade->textoMatriz(linha, 0).toLong();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        glParametro2 = escolhida_;
        descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmPesNatur::aoCarregar()
{
    gfCentralizarFormulario(this);
    msConfigurarGrid();
    msMontarGrid();
    msLimpar();
}

void frmPesNatur::msConfigurarGrid()
{
    // A value of 3 gives the PIS and COFINS columns and any other value the SIMPLES ones.
    // msMontarGrid repeats this test, and the two must agree or the headings would not match the
    // figures.
    const bool simples = gfPegarOptanteSimplesFederal() != 3;
    grdGrade->limpar();
    grdGrade->definirColunas(6);
    grdGrade->definirColunasFixas(0);
    // Leaves just the heading row, so the first nature read goes into row 1.
    grdGrade->definirLinhas(1);
    grdGrade->definirLinhasFixas(1);
    // The zero width hides the id column from the user while its text stays readable to the double
    // click.
    const int larguras[] = {0, 650, 5300, 800, 1200, 1200};
    for (int c = 0; c < 6; ++c) grdGrade->definirLarguraColuna(c, larguras[c]);
    const QString titulos[] = {QString(),
                               QStringLiteral("Código"),
                               QStringLiteral("Descrição"),
                               QStringLiteral("Tipo"),
                               simples ? QStringLiteral("SIMPLES(%)") : QStringLiteral("PIS (%)"),
                               simples ? QStringLiteral("ICMS-SN(%)") : QStringLiteral("COFINS(%)")};
    for (int c = 1; c < 6; ++c) grdGrade->definirTextoMatriz(0, c, titulos[c]);
    for (int c = 3; c < 6; ++c) grdGrade->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
}

// Appends one row per record to whatever the grid holds, so msConfigurarGrid has to run first; a
// second call on its own would list every nature twice.
void frmPesNatur::msMontarGrid()
{
    const bool simples = gfPegarOptanteSimplesFederal() != 3;
    db::Recordset rs = goConexao->consultar(QStringLiteral(
        "SELECT NaturezaID, Codigo, Descricao, TipoNatureza, PISAliquota, COFINSAliquota, SNAliquotaTotal, "
        "SNAliquotaICMS FROM Natureza ORDER BY Codigo, TipoNatureza"));
    for (; !rs.eof(); rs.moveNext()) {
        // The row count before growing is the index of the new last row: with 1 row present, the
        // grid grows to 2 and the record fills row 1.
        const int n = grdGrade->linhas();
        grdGrade->definirLinhas(n + 1);
        grdGrade->definirTextoMatriz(n, 0, QString::number(rs["NaturezaID"].toLongLong()));
        grdGrade->definirTextoMatriz(n, 1, QLatin1Char(' ') + rs["Codigo"].toString());
        grdGrade->definirTextoMatriz(n, 2, QLatin1Char(' ') + rs["Descricao"].toString());
        grdGrade->definirTextoMatriz(n, 3, palavraTipo(rs["TipoNatureza"].toInt()));
        // Columns 4 and 5 hold the rates of the regime in force: total and ICMS rates for SIMPLES,
        // PIS and COFINS otherwise.
        grdGrade->definirTextoMatriz(
            n, 4, gfFormatarNumeroBrasil(rs[simples ? "SNAliquotaTotal" : "PISAliquota"].toDouble(), 2));
        grdGrade->definirTextoMatriz(
            n, 5, gfFormatarNumeroBrasil(rs[simples ? "SNAliquotaICMS" : "COFINSAliquota"].toDouble(), 2));
    }
    rs.fechar();
}

void frmPesNatur::msLimpar()
{
    // Searching starts by description; rows and chosen id are left alone.
    optProcurar->marcar(2);
    txtProcurar->clear();
}

void frmPesNatur::msPesquisar()
{
    const QString texto = txtProcurar->text();
    if (texto.isEmpty()) return;
    // The option picks the grid column to search, 1 for the code and 2 for the description,
    // matching the layout set in msConfigurarGrid.
    const int linha = grdGrade->localizar(optProcurar->marcado(1) ? 1 : 2, texto);
    // A result of 0 or less is not a data row, so the grid stays where it is and no message is
    // shown.
    if (linha > 0) grdGrade->irParaLinha(linha);
}
