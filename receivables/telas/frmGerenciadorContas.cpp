/*
 * Lists the titles of one side, receivable or payable, sums up the open values and opens the
 * screens that act on them. The mode is fixed when the form loads, and the titles read, the screen
 * numbers, the captions and the parameter handed to other screens follow from it. A change of
 * filter leads to msMontarGridConta, which checks the filter, reads the titles and gives the grid
 * a function that fills rows on demand. The summary is read separately and doesn't depend on the
 * filter. While the form is open the menu of the opposite mode is disabled.
 */
#include "receivables/telas/frmGerenciadorContas.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/acesso_telas.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/colunas.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "receivables/pesquisas.h"
#include "receivables/telas/frmCBLan.h"
#include "receivables/telas/frmCLanca.h"
#include "receivables/telas/frmLogFinanceiro.h"
#include "receivables/titulos.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace contas::telas;

namespace {

const char* const kMenuReceber = "mnuContasReceber";
const char* const kMenuPagar = "mnuContasPagar";
// Position of the party's name, the column that stretches. It has to match the order of the texts
// in preencherLinha and of the columns in configurarGrade.
constexpr int kColunaPessoa = 3;

// A name typed all in capitals (or all in small letters) is shown in title case; one
// typed in mixed case is shown as typed, with its abbreviations ("(BH)", "S/A") whole.
QString nomeDaPessoaNaGrade(const QString& nome)
{
    // A name without letters, such as one of digits only, equals its own upper case and so takes
    // the first branch too.
    if (nome == nome.toUpper() || nome == nome.toLower()) return gfFormatarNomeProprio(nome);
    return gfAparar(nome);
}

// Shared by the alignments, the row texts and the column table. A new column needs an entry at the
// same index in all three.
constexpr int kColunas = 9;
constexpr Qt::Alignment kCentro = Qt::AlignCenter, kDireita = Qt::AlignRight | Qt::AlignVCenter,
                        kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kAlinhamentos[kColunas] = {kEsquerda, kCentro, kCentro,  kEsquerda, kCentro,
                                                   kCentro,   kCentro, kDireita, kDireita};

// Grid row n (from 1) of the title: its texts, its column's alignment, green and white rows
// past the hidden key.
void preencherLinha(const contas::LinhaTitulo& t, int n, ui::ModeloGrade::Celula* celulas)
{
    const QString nome = nomeDaPessoaNaGrade(t.nomePessoa);
    // Column 0 keeps the plain id, which the single settlement reads back from the chosen row;
    // column 1 shows the same id padded, 123 as 000123. A title that comes from a transaction gets
    // a space before the name, which the sample name in configurarGrade allows for.
    const QString textos[kColunas] = {QString::number(t.lancamentoId),
                                      QString::number(t.lancamentoId).rightJustified(6, QLatin1Char('0')),
                                      t.numeroDocumento,
                                      t.transacaoId > 0 ? QLatin1Char(' ') + nome : nome,
                                      gfFormatarDataMascara(t.emissao, true),
                                      gfFormatarDataMascara(t.vencimento, true),
                                      t.textoSituacao,
                                      gfFormatarValor(t.valor),
                                      gfFormatarValor(t.saldo)};
    static const QColor verde(192, 255, 192), branco(Qt::white);
    for (int c = 0; c < kColunas; ++c) {
        ui::ModeloGrade::Celula& celula = celulas[c];
        celula.texto = textos[c];
        // The cell stores the alignment as a 16-bit number. Right with vertical centre is 2 + 128
        // = 130, so the flags used here fit.
        celula.alinhamento = quint16(kAlinhamentos[c].toInt());
        // The hidden key column keeps no background. For the others odd rows are green, so the
        // first title, row 1, is green and the second white.
        if (c >= 1) {
            celula.fundo = n % 2 == 1 ? verde : branco;
            celula.temFundo = true;
        }
    }
}

QLabel* valorResumo(const char* nome, QWidget* pai)
{
    auto* l = ui::rotulo(nome, QStringLiteral("0,00"), pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmGerenciadorContas::frmGerenciadorContas(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGerenciadorContas"));
    definirPreviaTeclado(true);
    auto* l = new QVBoxLayout(this);
    lblConta = ui::rotulo("lblConta", QString(), this);
    // Not shown to the user; aoCarregar writes the access number of the current mode into it.
    txtTelaID = ui::caixa("txtTelaID", this);
    txtTelaID->setVisible(false);
    l->addWidget(lblConta);

    auto* filtros = new QHBoxLayout;
    auto* fraPeriodo = new QGroupBox(this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* lp = new QHBoxLayout(fraPeriodo);
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Período de"), fraPeriodo);
    txtDataInicio = caixaData("txtDataInicio", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraPeriodo);
    txtDataFinal = caixaData("txtDataFinal", fraPeriodo);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), fraPeriodo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicio, txtDataInicio, lblDataFinal, txtDataFinal, bntRaioNumero})
        lp->addWidget(w);
    filtros->addWidget(fraPeriodo);
    fraSituacao = new QGroupBox(QStringLiteral("Situação"), this);
    fraSituacao->setObjectName(QStringLiteral("fraSituacao"));
    auto* ls = new QHBoxLayout(fraSituacao);
    chkPrevisto = ui::marca("chkPrevisto", QStringLiteral("Previstos"), fraSituacao);
    chkPago = ui::marca("chkPago", QStringLiteral("Pagos"), fraSituacao);
    chkAtrasado = ui::marca("chkAtrasado", QStringLiteral("Atrasados"), fraSituacao);
    chkNegociados = ui::marca("chkNegociados", QStringLiteral("Negociados"), fraSituacao);
    for (QCheckBox* c : {chkPrevisto, chkPago, chkAtrasado, chkNegociados}) ls->addWidget(c);
    filtros->addWidget(fraSituacao);
    l->addLayout(filtros);

    auto* fraPessoa = new QGroupBox(this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* lpe = new QHBoxLayout(fraPessoa);
    RegrasPessoa regras;
    // The class lists are functions, not fixed strings, because modo_ is only set in aoCarregar,
    // after this constructor has run. Each call asks receber() again.
    regras.classesLista = [this] { return receber() ? QStringLiteral("1,2,3,7") : QStringLiteral("4,6,7,9,10"); };
    regras.classesLocalizar = [this] { return receber() ? QStringLiteral("1") : QStringLiteral("4"); };
    regras.esvaziarAoAbrir = true;
    regras.aoEscolher = [this] { msMontarGridConta(); };
    pessoa = criarCampoPessoa(fraPessoa, QStringLiteral("Pessoa"), regras);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), fraPessoa);
    // Only the combo gets stretch 1, so it takes the spare width of the row.
    for (QWidget* w : std::initializer_list<QWidget*>{pessoa.lblCliente, pessoa.txtCliente, pessoa.btnRaioCliente,
                                                      pessoa.cmbCliente, btnLimparPessoa})
        lpe->addWidget(w, w == pessoa.cmbCliente ? 1 : 0);
    l->addWidget(fraPessoa);

    grdConta = ui::criar<ui::Grade>("grdConta", this);
    grdConta->definirSelecaoPorLinha(true);
    l->addWidget(grdConta, 1);
    fraProcessando = ui::moldura("fraProcessando", QStringLiteral("Processando. Aguarde.."), this);
    prgProcessando = ui::empilhar(ui::criar<QProgressBar>("prgProcessando", fraProcessando));
    lblProcessando = ui::empilhar(ui::rotulo("lblProcessando", QString(), fraProcessando));
    fraProcessando->setVisible(false);
    l->addWidget(fraProcessando);

    fraResumoFinanceiro = new QGroupBox(this);
    fraResumoFinanceiro->setObjectName(QStringLiteral("fraResumoFinanceiro"));
    auto* lr = new QGridLayout(fraResumoFinanceiro);
    // Pairs the address of each member label with its object name and caption, so the loop below
    // can create the label and store it in the form.
    const std::pair<QLabel**, std::pair<const char*, const char*>> resumo[] =
        {{&lblTotal, {"lblTotal", "Valores em Aberto"}},    {&lblAtrasados, {"lblAtrasados", "Valores Atrasados"}},
         {&lblHoje, {"lblHoje", "Valores para Hoje"}},      {&lblAmanha, {"lblAmanha", "Valores para Amanhã"}},
         {&lblAte7Dias, {"lblAte7Dias", "Em até 07 dias"}}, {&lbl15Dias, {"lbl15Dias", "Em até 15 dias"}},
         {&lbl30Dias, {"lbl30Dias", "Em até 30 dias"}},     {&lbl30Apos, {"lbl30Apos", "Após 30 dias"}}};
    int i = 0;
    for (const auto& [rotulo, textos] : resumo) {
        *rotulo = valorResumo(textos.first, fraResumoFinanceiro);
        // Fills two blocks of four rows, each block a caption column and a value column. Entry 5,
        // the 15-day value, lands in row 5 % 4 = 1 with its caption in column (5 / 4) * 2 = 2 and
        // its value in column 3.
        lr->addWidget(new QLabel(QString::fromUtf8(textos.second), fraResumoFinanceiro), i % 4, (i / 4) * 2);
        lr->addWidget(*rotulo, i % 4, (i / 4) * 2 + 1);
        ++i;
    }
    l->addWidget(fraResumoFinanceiro);

    auto* opcoes = new QHBoxLayout;
    fraTipoBaixa = ui::moldura("fraTipoBaixa", QStringLiteral("Tipo de Baixa"), this);
    optIndividual = ui::empilhar(ui::criar<QRadioButton>("optIndividual", fraTipoBaixa));
    optIndividual->setText(QStringLiteral("Individual"));
    optEmLote = ui::empilhar(ui::criar<QRadioButton>("optEmLote", fraTipoBaixa));
    optEmLote->setText(QStringLiteral("Em Lote"));
    // Stays hidden until btnBaixar shows it. Choosing one of its options hides it again before the
    // settlement screen opens. The report options below work the same way with
    // btnImprimirLancamentos.
    fraTipoBaixa->setVisible(false);
    fraTipoRelatorio = ui::moldura("fraTipoRelatorio", QStringLiteral("Tipo de Relatório"), this);
    optLancamentos = ui::empilhar(ui::criar<QRadioButton>("optLancamentos", fraTipoRelatorio));
    optLancamentos->setText(QStringLiteral("Lançamentos"));
    frmBaixas = ui::empilhar(ui::criar<QRadioButton>("frmBaixas", fraTipoRelatorio));
    frmBaixas->setText(QStringLiteral("Baixas"));
    fraTipoRelatorio->setVisible(false);
    opcoes->addWidget(fraTipoBaixa);
    opcoes->addWidget(fraTipoRelatorio);
    opcoes->addStretch();
    l->addLayout(opcoes);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Lançar"), this);
    btnBaixar = ui::botao("btnBaixar", QString(), this);
    btnRenegociar = ui::botao("btnRenegociar", QStringLiteral("&Negociar"), this);
    btnImprimirLancamentos = ui::botao("btnImprimirLancamentos", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnBaixar, btnRenegociar, btnImprimirLancamentos, btnLimpar, btnSair})
        botoes->addWidget(b);
    l->addLayout(botoes);

    ui::enterPressiona(txtDataInicio, bntRaioNumero);
    ui::enterPressiona(txtDataFinal, bntRaioNumero);
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado cursor;
        msMontarGridConta();
    });
    // clicked comes from the user and not from setChecked, so msLimpar can set the four boxes
    // without reading the titles again for each.
    for (QCheckBox* c : {chkPrevisto, chkPago, chkAtrasado, chkNegociados})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // Paid titles with no start date would reach back without limit, so the start is set
            // 60 days before the working date: from 31/03 in a common year it becomes 30/01. A
            // date already typed is kept.
            if (c == chkPago && txtDataInicio->vazia()) mostrarData(txtDataInicio, gdtDataTrabalho.addDays(-60));
            msMontarGridConta();
        });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        limparPessoa(pessoa);
        msMontarGridConta();
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        glTelaID = tela(36, 163);
        comum::abrirModal<frmCLanca>({.gsParametro1 = modo_});
    });
    connect(btnBaixar, &QPushButton::clicked, this, [this] {
        // The number is set here, when the options appear, and not in their handlers; the batch
        // option passes glTelaID on as it stands.
        glTelaID = tela(37, 164);
        // An exclusive radio button can't be cleared by setChecked(false) while it is the checked
        // one. Exclusivity is lifted for the moment of clearing, so that neither option looks
        // chosen from the previous time.
        for (QRadioButton* o : {optIndividual, optEmLote}) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        fraTipoBaixa->setVisible(true);
    });
    connect(optIndividual, &QRadioButton::clicked, this, [this] {
        fraTipoBaixa->setVisible(false);
        // The title chosen in the list comes loaded; with none the screen opens empty.
        const int l = grdConta->linha();
        // Row 0 is the header, so only rows from 1 up to the last count as a choice. Anything else
        // gives 0, and the callback then leaves the settlement screen as it opened.
        const long escolhido = l >= 1 && l < grdConta->linhas() ? grdConta->textoMatriz(l, 0).toLong() : 0;
        comum::abrirModal<frmCBLan>({.gsParametro1 = modo_}, [escolhido](frmCBLan& f) {
            if (escolhido <= 0) return;
            f.txtNumero->setText(QString::number(escolhido));
            f.msMontar();
        });
    });
    connect(optEmLote, &QRadioButton::clicked, this, [this] {
        fraTipoBaixa->setVisible(false);
        abrirModal("frmCBLanLote", glTelaID);
    });
    connect(btnRenegociar, &QPushButton::clicked, this, [this] { abrirModal("frmRenegociar", tela(161, 165)); });
    connect(btnImprimirLancamentos, &QPushButton::clicked, this, [this] {
        // Clears the report options in the same way as the settlement options, lifting exclusivity
        // first.
        for (QRadioButton* o : {optLancamentos, frmBaixas}) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        fraTipoRelatorio->setVisible(true);
    });
    connect(optLancamentos, &QRadioButton::clicked, this, [this] { abrirRelatorio("frmRLanc", tela(106, 179)); });
    connect(frmBaixas, &QRadioButton::clicked, this, [this] { abrirRelatorio("frmRBLanc", tela(107, 180)); });
    // Empties the filter and the list but doesn't read titles again; the summary keeps its values.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicio->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The mode text is the only state behind the two sides: senso() and the branches for receivables
// or payables go through this test. Any text other than Receber counts as payable here, which is
// why aoCarregar reduces the parameter to one of the two words.
bool frmGerenciadorContas::receber() const { return modo_ == QLatin1String("Receber"); }
long frmGerenciadorContas::senso() const { return receber() ? contas::kReceber : contas::kPagar; }

long frmGerenciadorContas::telaAcesso() const { return tela(125, 162); }

// The order matters. modo_ comes first because the captions, the access number and the query
// depend on it; the grid gets its columns before rows are put in; and msLimpar ticks the default
// situations before msMontarGridConta reads them.
void frmGerenciadorContas::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The menus always name a mode; anything but payables is receivables.
    modo_ = gsParametro1 == QLatin1String("Pagar") ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    txtTelaID->setText(QString::number(telaAcesso()));
    setWindowTitle(QStringLiteral("Gerenciador de Contas a ") + modo_);
    lblConta->setText(modo_);
    // Disables the menu of the other side: with receivables open, the payables entry is off until
    // aoDescarregar.
    ui::servicos().habilitarMenu(QLatin1String(receber() ? kMenuPagar : kMenuReceber), false);
    btnRenegociar->setEnabled(receber());
    configurarGrade();
    msLimpar();
    msMontarGridConta();
    fraResumoFinanceiro->setTitle(QStringLiteral("Resumo Financeiro (Situação em ")
                                  + gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')'));
    msConsultarValoresAberto();
}

void frmGerenciadorContas::aoAtivar()
{
    // A group that may only search sees nothing until it searches.
    if (!gfVerificarPesquisaTela(*this, telaAcesso())) {
        // Clears both things that aoCarregar has filled, the summary and the list. One remaining
        // row means the header alone.
        zerarResumo();
        grdConta->definirLinhas(1);
    }
}

// Enables both menus, so it needn't know which one was disabled. Returning true is unconditional:
// nothing on this form holds back the unloading.
bool frmGerenciadorContas::aoDescarregar()
{
    ui::servicos().habilitarMenu(QLatin1String(kMenuReceber), true);
    ui::servicos().habilitarMenu(QLatin1String(kMenuPagar), true);
    return true;
}

void frmGerenciadorContas::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F7) return;
    // The code is passed by reference, so setting it to 0 tells the caller that no key is left to
    // handle. Keys other than F7 return earlier, unchanged.
    codigo = 0;
    ui::formulario<frmLogFinanceiro>().mostrarModal();
}

// Opens a screen by its registered name. The screen number goes into the global before the call,
// and the mode travels in gsParametro1, the same parameter this form reads when it loads.
void frmGerenciadorContas::abrirModal(const char* nome, long plTela)
{
    glTelaID = plTela;
    comum::abrirModal(QString::fromLatin1(nome), {.gsParametro1 = modo_});
}

void frmGerenciadorContas::abrirRelatorio(const char* nome, long plTela)
{
    // Hides the options first, so they are gone when the hub is enabled again.
    fraTipoRelatorio->setVisible(false);
    glTelaID = plTela;
    comum::abrirJanela(QString::fromLatin1(nome), {.gsParametro1 = modo_}, [this](ui::Formulario& relatorio) {
        // The hub waits, disabled, while the report is open.
        setEnabled(false);
        // The report outlives this method, so the handler holds a guarded pointer: it turns null
        // if the hub is destroyed, and the hub is then left alone.
        QPointer<frmGerenciadorContas> hub(this);
        connect(&relatorio, &ui::Formulario::descarregado, this, [hub] {
            if (hub) hub->setEnabled(true);
        });
    });
}

// Sets nine columns and the header row. Each entry gives a caption, a designed width in twips and
// sample texts as wide as the column has to show.
void frmGerenciadorContas::configurarGrade()
{
    grdConta->definirColunas(kColunas);
    grdConta->definirLinhas(1);
    // The designed widths, widened where the font needs more for the header or the widest value
    // the column shows. The party's name takes what is left.
    struct Coluna {
        const char* titulo;
        int largura;
        QStringList maiores;
    };
    const QString data = QStringLiteral("00/00/0000"), valor = QStringLiteral("999.999.999,99");
    const QString nome = QStringLiteral(" Distribuidora de Alimentos São João Ltda"); // of a transaction
    const Coluna colunas[kColunas] = {{"", 0, {}},
                                      {"Nº Laçto.", 1100, {QStringLiteral("0000000")}},
                                      {"Nº Documento", 1750, {QStringLiteral("0000000000/00")}},
                                      {"Pessoa/Sacador", 5200, {nome}},
                                      {"Emissão", 1200, {data}},
                                      {"Vencimento", 1200, {data}},
                                      {"Situação", 1400, {QStringLiteral("Baixado Parcialmente")}},
                                      {"Valor Documento", 1400, {valor}},
                                      {"Valor em Aberto", 1400, {valor}}};
    for (int c = 0; c < kColunas; ++c) {
        grdConta->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        // Column 0 has width 0 and skips the measuring, which could widen it and make the key
        // visible.
        const int twips =
            colunas[c].largura > 0 ? ui::twipsParaColuna(grdConta, c, colunas[c].maiores, colunas[c].largura) : 0;
        grdConta->definirLarguraColuna(c, twips);
    }
    // Runs after the loop because it takes the width just worked out for the name column as its
    // starting value.
    ui::esticarColuna(grdConta, kColunaPessoa, grdConta->larguraColuna(kColunaPessoa));
}

// Puts the filter in its opening state: no dates, no party, and open, overdue and negotiated
// titles ticked with paid ones left out. The settlement button takes the mode as its caption, so
// modo_ has to be set before the first call.
void frmGerenciadorContas::msLimpar()
{
    btnBaixar->setText(modo_);
    grdConta->definirLinhas(1);
    txtDataInicio->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    limparPessoa(pessoa);
    chkPrevisto->setChecked(true);
    chkAtrasado->setChecked(true);
    chkNegociados->setChecked(true);
    chkPago->setChecked(false);
}

// Tells whether the filter can be used. Blank dates are accepted; a bad date, a refused period or
// no situation ticked gives false.
bool frmGerenciadorContas::mfConsistirFiltro()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoDataOpcional(txtDataInicio, lblDataInicio, nivel)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, nivel)) return false;
    // The period is compared only when both dates are there. With one of them alone the range is
    // open on the other side, and there is nothing to compare.
    if (dataDe(txtDataInicio).isValid() && dataDe(txtDataFinal).isValid()
        && !gfConsistirPeriodo(txtDataInicio, txtDataFinal, lblDataInicio, lblDataFinal, nivel))
        return false;
    // With the four boxes off there is no situation to search for. This case returns false without
    // a message from here.
    return chkPrevisto->isChecked() || chkPago->isChecked() || chkAtrasado->isChecked() || chkNegociados->isChecked();
}

void frmGerenciadorContas::msMontarGridConta()
{
    // A refused filter returns before the grid is touched, so the rows of the last search stay on
    // view.
    if (!mfConsistirFiltro()) return;
    contas::FiltroTitulos filtro;
    filtro.sensos = {senso()};
    const std::pair<QCheckBox*, long> situacoes[] = {{chkPrevisto, contas::kPrevisto},
                                                     {chkPago, contas::kPago},
                                                     {chkAtrasado, contas::kAtrasado},
                                                     {chkNegociados, contas::kNegociado}};
    for (const auto& [caixa, situacao] : situacoes)
        if (caixa->isChecked()) filtro.situacoes << situacao;
    filtro.inicio = dataDe(txtDataInicio);
    filtro.fim = dataDe(txtDataFinal);
    filtro.pessoaId = pessoaEscolhida(pessoa);
    filtro.comUltimoPagamento = false;
    // The list is shared because the row function below goes on reading it after this method has
    // returned. Its copy of the pointer keeps the titles alive, and const keeps them unchanged
    // while rows are still being made.
    auto titulos = std::make_shared<const QList<contas::LinhaTitulo>>(
        contas::listarTitulos(filtro, contas::OrdemTitulos::VencimentoRecente));
    // Drops the old rows first, so a search that finds nothing leaves only the header.
    grdConta->definirLinhas(1);
    if (titulos->isEmpty()) return;
    // The rows come from the titles read, each made when it is first shown or read: a unit's
    // open titles are tens of thousands.
    grdConta->definirLinhasDoModelo(int(titulos->size()), [titulos](int i, ui::ModeloGrade::Celula* celulas) {
        // The model counts titles from 0 and the grid counts rows from 1 below the header: title 0
        // is drawn as row 1.
        preencherLinha((*titulos)[i], i + 1, celulas);
    });
}

void frmGerenciadorContas::zerarResumo()
{
    for (QLabel* l : {lblTotal, lblAtrasados, lblHoje, lblAmanha, lblAte7Dias, lbl15Dias, lbl30Dias, lbl30Apos})
        l->setText(QStringLiteral("0,00"));
}

// Passes only the side, receivable or payable. Dates, situations and party of the filter play no
// part, so these totals can differ from what the list shows.
void frmGerenciadorContas::msConsultarValoresAberto()
{
    const contas::ResumoValoresAbertos r = contas::resumoValoresAbertos(senso());
    const std::pair<QLabel*, double> valores[] = {{lblTotal, r.abertos}, {lblAtrasados, r.atrasados},
                                                  {lblHoje, r.hoje},     {lblAmanha, r.amanha},
                                                  {lblAte7Dias, r.ate7}, {lbl15Dias, r.ate15},
                                                  {lbl30Dias, r.ate30},  {lbl30Apos, r.apos30}};
    for (const auto& [rotulo, valor] : valores) rotulo->setText(gfFormatarValor(valor));
}
