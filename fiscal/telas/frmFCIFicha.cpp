/*
 * Shows one FCI form as two linked grids: the upper one lists its calculated products, the lower
 * one the inputs of the product clicked above. abrirFormulario must run first, because it sets the
 * form id that the reads, the processing and the printing use. Processing, deletion and the three
 * child dialogs each end in msMontarGridProdutos, which reads the rows again instead of patching
 * the grid. Column 0 of the upper grid has no width and carries the row id that links a click to
 * its composition, its editor or its deletion.
 */
#include "fiscal/telas/frmFCIFicha.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/fci_apuracao.h"
#include "fiscal/relatorios_fiscais.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shades alternate data rows in both grids; the three bytes are equal, so red-first and blue-first
// readings give the same number.
const QColor kCinzaFicha(0xE0, 0xE0, 0xE0); // 14737632
QString doisFicha(double v) { return fiscal::gfFormatarValorFiscal(v); }

} // namespace

// Builds and connects the widgets without reading data; grid columns, titles and button states are
// set later by msMontarGridProdutos.
frmFCIFicha::frmFCIFicha(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCIFicha"));
    setWindowTitle(QStringLiteral("FCI -  Ficha de Produtos e  Composições"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Elaboração da Ficha de Conteúdo de Importação (FCI)"), this));
    auto* topo = new QHBoxLayout;
    panIdFCI = ui::painel("panIdFCI", this, {}, 60);
    panDataGeracao = ui::painel("panDataGeracao", this, {}, 160);
    panMesAno = ui::painel("panMesAno", this, {}, 70);
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("ID FCI:"), this), panIdFCI,
                                                      new QLabel(QStringLiteral("Geração:"), this), panDataGeracao,
                                                      new QLabel(QStringLiteral("Mês/Ano:"), this), panMesAno})
        topo->addWidget(w);
    topo->addStretch(1);
    l->addLayout(topo);
    l->addWidget(new QLabel(QStringLiteral("Produtos Acabados - Importados"), this));
    grdLista = new ui::Grade(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    l->addWidget(grdLista, 2);
    auto* meio = new QHBoxLayout;
    panProdutoAcabado = ui::painel("panProdutoAcabado", this);
    meio->addWidget(new QLabel(QStringLiteral("Lista Técnica:"), this));
    meio->addWidget(panProdutoAcabado, 1);
    l->addLayout(meio);
    grdComp = new ui::Grade(this);
    grdComp->setObjectName(QStringLiteral("grdComp"));
    l->addWidget(grdComp, 1);
    auto* custo = new QHBoxLayout;
    lblMensagem = ui::rotulo("lblMensagem", QString(), this);
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    // Hidden until btnProcessar_Click shows it for the length of a run.
    pgbProgresso->setVisible(false);
    panCustoTotal = ui::painel("panCustoTotal", this, Qt::AlignRight | Qt::AlignVCenter, 100);
    custo->addWidget(lblMensagem, 1);
    custo->addWidget(pgbProgresso);
    custo->addWidget(new QLabel(QStringLiteral("Custo Total:"), this));
    custo->addWidget(panCustoTotal);
    l->addLayout(custo);
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("Processar"), this);
    btnIncluir = ui::botao("btnIncluir", QStringLiteral("Incluir"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnGerenciar = ui::botao("btnGerenciar", QStringLiteral("Gerenciar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnProcessar, btnIncluir, btnExcluir, btnImprimir, btnGerenciar, btnSair}));

    connect(btnProcessar, &QPushButton::clicked, this, &frmFCIFicha::btnProcessar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmFCIFicha::btnExcluir_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmFCIFicha::btnImprimir_Click);
    // preparar empties the manual screen and gives it the form id before it opens. That screen
    // stays open after a save, so several rows may have been added by the time mostrarModal
    // returns, hence the reread.
    connect(btnIncluir, &QPushButton::clicked, this, [this] {
        auto& m = ui::formulario<frmFCIFichaItemManual>();
        m.preparar(formulario_, permissao());
        m.panIdFCI->setText(panIdFCI->text());
        m.panDataGeracao->setText(panDataGeracao->text());
        m.mostrarModal();
        msMontarGridProdutos();
    });
    connect(btnGerenciar, &QPushButton::clicked, this, [this] {
        auto& g = ui::formulario<frmFCIGerenciar>();
        g.preparar(formulario_, permissao());
        g.mostrarModal();
        msMontarGridProdutos();
    });
    // The grid's signals give the row below the header; the matrix counts the header row.
    connect(grdLista, &ui::Grade::celulaClicada, this, [this](int linhaTabela, int) {
        // A click on the first data row arrives as 0; with one fixed row it becomes matrix row 1.
        const int linha = linhaTabela + grdLista->linhasFixas();
        // toLong turns text that is not a number, such as the blank title of column 0, into 0, so
        // 0 means that no product row was hit.
        const long apuracao = grdLista->textoMatriz(linha, 0).toLong();
        btnExcluir->setEnabled(linha >= 1 && apuracao > 0);
        panProdutoAcabado->setText(grdLista->textoMatriz(linha, 3));
        // While gfProcessarFCI is running the rows are being redone, so a composition is not read
        // until processando_ is false again.
        if (!processando_ && apuracao > 0) msMontarGridComposicao(apuracao);
    });
    connect(grdLista, &ui::Grade::celulaClicadaDupla, this, [this](int linhaTabela, int) {
        const int linha = linhaTabela + grdLista->linhasFixas();
        // Tests the row before reading the grid, so a header hit gives 0 and opens nothing.
        const long apuracao = linha >= 1 ? grdLista->textoMatriz(linha, 0).toLong() : 0;
        if (apuracao <= 0) return;
        auto& e = ui::formulario<frmFCIFichaItem>();
        // msMontar loads the row and keeps its id for saving, so it has to come before the modal
        // call; the two panels copied next are display text.
        e.msMontar(apuracao, permissao());
        e.panIdFCI->setText(panIdFCI->text());
        e.panDataGeracao->setText(panDataGeracao->text());
        e.mostrarModal();
        msMontarGridProdutos();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    resize(1100, 620);
}

void frmFCIFicha::aoCarregar() { gfCentralizarFormulario(this); }

// Stores the id before filling the grid, since msMontarGridProdutos takes the form from
// formulario_ and not from a parameter.
void frmFCIFicha::abrirFormulario(long plFormularioID, const QString& psDataGeracao, const QString& psMesAno)
{
    formulario_ = plFormularioID;
    // Pads with zeros to at least five digits: 42 shows as 00042, while 123456 stays whole.
    panIdFCI->setText(QStringLiteral("%1").arg(plFormularioID, 5, 10, QLatin1Char('0')));
    panDataGeracao->setText(psDataGeracao);
    panMesAno->setText(psMesAno);
    // msMontarGridProdutos does not touch this panel, so the product clicked in a previously
    // opened form has to be removed here.
    panProdutoAcabado->clear();
    msMontarGridProdutos();
}

// Rebuilds the upper grid from nothing: columns, header, rows read from the database, then the
// lower grid and the buttons that depend on a selection.
void frmFCIFicha::msMontarGridProdutos()
{
    grdLista->limpar();
    grdLista->definirColunas(14);
    grdLista->definirLinhasFixas(1);
    grdLista->definirLinhas(1);
    grdLista->definirSelecaoPorLinha(true);
    // The order here is a contract with the field list below and with the click handlers, which
    // read column 0 (apuracao) and column 3 (descricao). Moving a column means changing all of
    // them, and the count 14 too.
    const struct {
        const char* titulo;
        int largura;
    } colunas[] = {{"", 0},
                   {"Referência", 2300},
                   {"", 0},
                   {"", 0},
                   {"Und", 600},
                   {"Saída Interest.", 1300},
                   {"Parc.Importado", 1300},
                   {"% Atual", 750},
                   {"% Anter", 750},
                   {"% Varia", 750},
                   {"Número de Controle da FCI", 3500},
                   {"Dt Verificação", 0},
                   {"", 0},
                   {"", 0}};
    for (int c = 0; c < 14; ++c) {
        grdLista->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        grdLista->definirLarguraColuna(c, colunas[c].largura);
    }
    // The total belongs to the composition grid, which is emptied further down.
    panCustoTotal->setText(QStringLiteral("0,00"));
    const QList<fiscal::LinhaApuracaoFCI> linhas = fiscal::gfLerApuracoesFCI(formulario_);
    for (int i = 0; i < linhas.size(); ++i) {
        const fiscal::LinhaApuracaoFCI& a = linhas.at(i);
        // The row is a single tab-separated string, one field per column in table order. The
        // variation is computed here, not read: 45 now against 40 before gives 5, and a drop gives
        // a negative number.
        const int linha = grdLista->adicionarLinha(
            QStringList{QString::number(a.apuracao), a.codigo, a.codigoGrade, a.descricao, a.unidade,
                        doisFicha(a.valorSaida), doisFicha(a.parcela), doisFicha(a.percentual), doisFicha(a.anterior),
                        doisFicha(a.percentual - a.anterior), a.numeroControle, QString(), QString::number(a.produto),
                        QString()}
                .join(QLatin1Char('\t')));
        // i starts at 0, so the first, third and fifth products are grey, whatever matrix row they
        // landed on.
        if (i % 2 == 0) grdLista->definirCorFundoLinha(linha, kCinzaFicha);
    }
    grdComp->limpar();
    btnGerenciar->setEnabled(!linhas.isEmpty());
    // Deleting needs a fresh click on a product row, because the rebuilt grid may hold other rows
    // than before.
    btnExcluir->setEnabled(false);
}

// Fills the lower grid with the inputs of one calculated product and shows the sum of their bases
// as the total cost.
void frmFCIFicha::msMontarGridComposicao(long plApuracao)
{
    grdComp->limpar();
    grdComp->definirColunas(9);
    grdComp->definirLinhasFixas(1);
    grdComp->definirLinhas(1);
    grdComp->definirSelecaoPorLinha(true);
    const struct {
        const char* titulo;
        int largura;
    } colunas[] = {{"", 0},
                   {"Referência", 1400},
                   {"Produto / Materia Prima / Item", 4100},
                   {"Und", 500},
                   {"CST", 500},
                   {"Quantidade", 1300},
                   {"Vr.Unit.(Média) ", 1400},
                   {"Valor Base ", 1400},
                   {"CI%", 700}};
    for (int c = 0; c < 9; ++c) {
        grdComp->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        grdComp->definirLarguraColuna(c, colunas[c].largura);
    }
    // Adds the raw bases rather than their formatted text: 100 and 50.5 give 150.5, formatted once
    // at the end.
    double custo = 0;
    const QList<fiscal::LinhaComposicaoFCI> insumos = fiscal::gfLerComposicaoFCI(formulario_, plApuracao);
    for (int i = 0; i < insumos.size(); ++i) {
        const fiscal::LinhaComposicaoFCI& c = insumos.at(i);
        // The quantity is written with four decimals and a comma, so 2.5 becomes 2,5000; the other
        // numbers use the shared fiscal format.
        const int linha = grdComp->adicionarLinha(
            QStringList{QString::number(c.composicao), c.codigo, c.descricao, c.unidade, c.situacao,
                        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.quantidade, 'f', 4),
                        doisFicha(c.valorUnitario), doisFicha(c.base), doisFicha(c.percentual)}
                .join(QLatin1Char('\t')));
        if (i % 2 == 0) grdComp->definirCorFundoLinha(linha, kCinzaFicha);
        custo += c.base;
    }
    panCustoTotal->setText(doisFicha(custo));
}

void frmFCIFicha::btnProcessar_Click()
{
    ui::CursorOcupado cursor;
    // The wording depends on whether the form already has a calculation, since running again
    // discards the existing entries.
    const QString pergunta =
        fiscal::mfFCIExiste(formulario_) ? QStringLiteral(
            "Atenção:\r\rExiste um formulário já processado, caso seja reprocessado o sistema\rexcluirá "
            "todos os lançamentos e fará nova apuração.\r\rDeseja reprocessar a FCI deste formulário ?")
                                         : QStringLiteral("Deseja processar a FCI deste formulário ?");
    if (!fiscal::telas::perguntarFiscal(pergunta)) return;
    const bool saidas = fiscal::telas::perguntarFiscal(
        QStringLiteral("Deseja processar somente os produtos com movimentação de saída?"));
    processando_ = true;
    pgbProgresso->setVisible(true);
    // The callback is mutable because its own copy of the limiter is called through passo on each
    // step.
    const comum::Resultado r = fiscal::gfProcessarFCI(
        formulario_, saidas ? fiscal::ModoApuracaoFCI::SomenteComSaidas : fiscal::ModoApuracaoFCI::TodosComComposicao,
        permissao(), [this, limite = ui::ProgressoLimitado()](int i, int n) mutable {
            // Steps that the limiter turns down leave bar and text as they are, which spares
            // repaints.
            if (!limite.passo(i, n)) return;
            pgbProgresso->setMaximum(n);
            pgbProgresso->setValue(i);
            // 100.0 forces a floating-point division: step 25 of 200 gives 12.5, not 12.
            const QString feito = doisFicha(i * 100.0 / n);
            lblMensagem->setText(QStringLiteral("Processando %1 de %2 lançamento(s) - (%3%)").arg(i).arg(n).arg(feito));
            // Lets the window repaint during the run but holds back clicks and keys, so Processar
            // cannot be started again from inside itself.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    processando_ = false;
    pgbProgresso->setVisible(false);
    lblMensagem->clear();
    comum::mostrarResultado(r, this);
    // Reread whatever the result was, so the grid shows what the database now holds.
    msMontarGridProdutos();
}

void frmFCIFicha::btnExcluir_Click()
{
    ui::CursorOcupado cursor;
    // linha() is used as a matrix row as it stands, without the offset the click signals need.
    const long apuracao = grdLista->textoMatriz(grdLista->linha(), 0).toLong();
    if (apuracao <= 0 || !fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(fiscal::gfExcluirApuracaoFCI(apuracao, permissao()), this);
    msMontarGridProdutos();
}

// Prints the stored form, not the grid: the records are read again through gfLerRegistroFCI.
void frmFCIFicha::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (!gfConfirmarImpressao()) return;
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const QString data =
        gfPegarCampoPorID(formulario_, QStringLiteral("FCIFormulario"), QStringLiteral("FCIDataVerif"));
    const QString hora =
        gfPegarCampoPorID(formulario_, QStringLiteral("FCIFormulario"), QStringLiteral("FCIHoraVerif"));
    // Takes the first ten characters as yyyy-MM-dd and drops any time behind them; text that does
    // not parse is printed as stored.
    const QDate verificacao = QDate::fromString(data.left(10), Qt::ISODate);
    auto r = fiscal::gfCriarRptFCI(ui::servicos().nomeUnidadeAtual(), panMesAno->text(),
                                   (verificacao.isValid() ? verificacao.toString(QStringLiteral("dd/MM/yyyy")) : data)
                                       + QStringLiteral(" / ") + hora);
    r->titulo = windowTitle();
    gfPreencherRotulosPadrao(*r, QStringLiteral("Ficha de Conteúdo de Importação - FCI"), QString());
    gfExibirRelatorio(*r, fiscal::gfLerRegistroFCI(formulario_), ErroRelatorioDesign::SomenteDescricao);
    // Removes the processing message once the report call has returned.
    gfMostrarMensagemRodape(QString());
}
