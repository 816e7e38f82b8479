/*
 * Runs a modal search in which the user picks one settlement paid by cheque.
 * gfEscolherBaixaComCheque calls preparar to fix the direction and the person, shows the form, and
 * reads the chosen key from glParametro1 when it closes. msMontar queries with the direction, the
 * person's tag and the two dates, then fills the grid, whose zero-width first column holds each
 * key. A double click copies that key to the global and presses btnRequisitar, which closes the
 * form only for a positive key.
 */
#include "receivables/telas/frmCLBaixados.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/pesquisas.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/titulos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace contas::telas;

frmCLBaixados::frmCLBaixados(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCLBaixados"));
    setWindowTitle(QStringLiteral("Pesquisa de Lançamentos Baixados"));
    // The form is shown modally by gfEscolherBaixaComCheque, so it is not made an MDI child.
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraSenso = ui::moldura("fraSenso", QStringLiteral("Senso"), this);
    chkReceber = ui::empilhar(ui::marca("chkReceber", QStringLiteral("Entradas/Recebimentos"), fraSenso));
    chkPagar = ui::empilhar(ui::marca("chkPagar", QStringLiteral("Saídas/Pagamentos"), fraSenso));
    topo->addWidget(fraSenso);
    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período de Pagamento(s) c/ Cheque(s)"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* lp = new QHBoxLayout(fraPeriodo);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicio"), fraPeriodo);
    txtDataInicial = caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraPeriodo);
    txtDataFinal = caixaData("txtDataFinal", fraPeriodo);
    btnRaioPeriodo = ui::botao("btnRaioPeriodo", QStringLiteral("..."), fraPeriodo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal, btnRaioPeriodo})
        lp->addWidget(w);
    topo->addWidget(fraPeriodo);
    l->addLayout(topo);
    auto* pessoa = new QHBoxLayout;
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Pessoa"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    pessoa->addWidget(lblCliente);
    pessoa->addWidget(cmbCliente, 1);
    l->addLayout(pessoa);
    auto* fraGrade = ui::moldura("fraGrade", QStringLiteral("Lançamentos de baixas c/ cheques"), this);
    grdBaixa = ui::empilhar(ui::criar<ui::Grade>("grdBaixa", fraGrade));
    grdBaixa->definirSelecaoPorLinha(true);
    l->addWidget(fraGrade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);

    ui::enterPressiona(txtDataInicial, btnRaioPeriodo);
    ui::enterPressiona(txtDataFinal, btnRaioPeriodo);
    // A new search runs only with a valid period; otherwise the grid keeps the rows of the
    // previous one.
    connect(btnRaioPeriodo, &QPushButton::clicked, this, [this] {
        if (mfConsistir()) msMontar();
    });
    connect(grdBaixa, &ui::Grade::cliqueDuplo, this, [this] {
        // Row 0 is the heading. With three settlements the grid has four rows, so rows 1 to 3 give
        // a key, while a double click on row 0 or outside the rows stores 0 and the form stays
        // open.
        const int linha = grdBaixa->linhaMouse();
        glParametro1 = linha >= 1 && linha < grdBaixa->linhas() ? grdBaixa->textoMatriz(linha, 0).toLong() : 0;
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        if (glParametro1 > 0) descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Zeroed before closing, because a key left by an earlier double click would be taken by
        // the caller as the choice.
        glParametro1 = 0;
        descarregar();
    });
}

void frmCLBaixados::aoCarregar()
{
    gfCentralizarFormulario(this);
    glParametro1 = 0;
    // The period starts 15 days back from the working date: for a working date of the 20th it runs
    // from the 5th to the 20th.
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-15));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    msMontar();
}

// Sets the enabled and checked state of both boxes together, because msMontar takes the direction
// from the enabled state and configurarGrade takes the column title from the checked state. The
// person's id goes in the combo's tag, where the query reads it.
void frmCLBaixados::preparar(bool pbRecebido, long plPessoaId, const QString& psNome)
{
    chkReceber->setEnabled(pbRecebido);
    chkReceber->setChecked(pbRecebido);
    chkPagar->setEnabled(!pbRecebido);
    chkPagar->setChecked(!pbRecebido);
    cmbCliente->definirTexto(psNome);
    cmbCliente->definirTag(plPessoaId);
    msMontar();
}

// Brings the grid back to its heading row, so rows of an earlier search do not remain when
// msMontar returns early or finds nothing. Column 0 has width 0: it carries the settlement key for
// the double click without showing it.
void frmCLBaixados::configurarGrade()
{
    grdBaixa->definirColunas(5);
    grdBaixa->definirLinhas(1);
    const std::pair<QString, int> colunas[] = {
        {QString(), 0},
        {chkReceber->isChecked() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), 4000},
        {QStringLiteral("Nº Documento"), 1300},
        {QStringLiteral("Data Baixa"), 1200},
        {QStringLiteral("Valor Baixa"), 1400}};
    for (int c = 0; c < 5; ++c) {
        grdBaixa->definirTextoMatriz(0, c, colunas[c].first);
        grdBaixa->definirLarguraColuna(c, colunas[c].second);
        if (c >= 2) grdBaixa->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    }
    grdBaixa->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
}

// The checks short-circuit: each date must be valid by itself before the two are compared as a
// period, and the first failure ends the chain.
bool frmCLBaixados::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, nivel)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel);
}

void frmCLBaixados::msMontar()
{
    configurarGrade();
    long senso = 0;
    // Receipts are tested first, so they win if both boxes are enabled. With neither enabled the
    // direction stays 0 and only the headings are shown.
    if (chkReceber->isEnabled())
        senso = contas::kReceber;
    else if (chkPagar->isEnabled())
        senso = contas::kPagar;
    if (senso == 0) return;
    const QList<contas::LinhaBaixaCheque> linhas = contas::listarBaixasComCheque(
        senso, cmbCliente->tag().toLong(), dataDe(txtDataInicial), dataDe(txtDataFinal));
    // One extra row for the heading: no settlements leave a single row. The counter below is
    // raised before use, so the first settlement lands in row 1.
    grdBaixa->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    for (const contas::LinhaBaixaCheque& b : linhas) {
        ++n;
        // The double click converts this text back to the key, so it must stay a plain number
        // without formatting.
        grdBaixa->definirTextoMatriz(n, 0, QString::number(b.lancamentoBaixasId));
        grdBaixa->definirTextoMatriz(n, 1, b.nomePessoa.toUpper());
        grdBaixa->definirTextoMatriz(n, 2, b.numeroDocumento);
        grdBaixa->definirTextoMatriz(n, 3, gfFormatarDataMascara(b.dataBaixa, true));
        grdBaixa->definirTextoMatriz(n, 4, gfFormatarValor(b.valorTotal));
    }
}

// Blocks until the form closes and answers the key left in glParametro1. The global is zeroed
// after it is read, so the choice does not leak into the next window that uses the same parameter.
long gfEscolherBaixaComCheque(bool pbRecebido, long plPessoaId, const QString& psNome)
{
    frmCLBaixados& f = ui::formulario<frmCLBaixados>();
    f.preparar(pbRecebido, plPessoaId, psNome);
    f.mostrarModal();
    const long escolhida = glParametro1;
    glParametro1 = 0;
    return escolhida;
}
