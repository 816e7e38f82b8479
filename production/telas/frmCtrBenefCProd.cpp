/*
 * Runs the production control of one production order: the user loads an order by number, saves
 * the dates and notes of its control, picks a product and records appointments against it. Loading
 * an order fills the header, then the control, then the products; clicking a product row fills the
 * appointments below it. The fields ordemId_, controleId_, produtoId_ and gradeId_ carry the
 * current selection between these steps, and zero means nothing is selected. Reading and writing
 * go through functions outside the form, which mainly moves values between them and its widgets
 * and enables the buttons each stage allows.
 */
#include "production/telas/frmCtrBenefCProd.h"

#include "calc/estoque_terceiros.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "production/controle_producao.h"
#include "production/impressao_controle.h"
#include "production/ordem_producao.h"
#include "production/telas/grades_terceiros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {
// Only an explicit Sim counts as consent; any other answer makes the caller stop before it writes,
// deletes or prints.
bool confirmarCProd(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}
} // namespace

frmCtrBenefCProd::frmCtrBenefCProd(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefCProd"));
    setWindowTitle(QStringLiteral("Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraOrdem = ui::molduraGrade("fraOrdem", QStringLiteral("Ordem de Produção"), this, g);
    lblNumeroOS = ui::rotulo("lblNumeroOS", QStringLiteral("Número"), this);
    txtNumeroOS = ui::caixa("txtNumeroOS", this, 10);
    bntRaioNumeroOS = ui::botao("bntRaioNumeroOS", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QString(), this);
    btnBinoculoNumero->hide(); // no action
    panDataEmissao = ui::painel("panDataEmissao", this, {}, 90);
    panPedido = ui::painel("panPedido", this, {}, 120);
    panNomeCliente = ui::painel("panNomeCliente", this, {}, 320);
    panCnpjCpf = ui::painel("panCnpjCpf", this, {}, 140);
    panCentroCusto = ui::painel("panCentroCusto", this, {}, 160);
    g->addWidget(lblNumeroOS, 0, 0);
    g->addWidget(txtNumeroOS, 0, 1);
    g->addWidget(bntRaioNumeroOS, 0, 2);
    g->addWidget(ui::rotulo("lblDataEmissao", QStringLiteral("Data"), this), 0, 3);
    g->addWidget(panDataEmissao, 0, 4);
    g->addWidget(ui::rotulo("lblPedido", QStringLiteral("Pedido"), this), 0, 5);
    g->addWidget(panPedido, 0, 6);
    g->addWidget(ui::rotulo("lblCliente", QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(panNomeCliente, 1, 1, 1, 4);
    g->addWidget(panCnpjCpf, 1, 5, 1, 2);
    g->addWidget(ui::rotulo("lblCentroCusto", QStringLiteral("C. Custo"), this), 2, 0);
    g->addWidget(panCentroCusto, 2, 1, 1, 4);
    principal->addWidget(fraOrdem);

    auto* meio = new QHBoxLayout;
    // The call points g at the grid of this new frame, so every addWidget from here on lands in
    // the dates frame and no longer in the order frame.
    auto* fraDatas = ui::molduraGrade("fraDatas", QStringLiteral("Datas da Produção"), this, g);
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Início"), this);
    txtDataInicio = ui::criar<ui::CaixaMascara>("txtDataInicio", this);
    txtDataInicio->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataTermino = ui::rotulo("lblDataTermino", QStringLiteral("Término"), this);
    txtDataTermino = ui::criar<ui::CaixaMascara>("txtDataTermino", this);
    txtDataTermino->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblDataInicio, 0, 0);
    g->addWidget(txtDataInicio, 0, 1);
    g->addWidget(lblDataTermino, 1, 0);
    g->addWidget(txtDataTermino, 1, 1);
    meio->addWidget(fraDatas);
    auto* fraSituacao = ui::moldura("fraSituacao", QStringLiteral("Situação"), this);
    panSituacao = ui::painel("panSituacao", this, Qt::AlignCenter, 160);
    fraSituacao->layout()->addWidget(panSituacao);
    meio->addWidget(fraSituacao);
    auto* fraOutras = ui::moldura("fraOutras", QStringLiteral("Outras Informações"), this);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", this);
    txtObservacao->setMaximumHeight(60);
    fraOutras->layout()->addWidget(txtObservacao);
    meio->addWidget(fraOutras, 1);
    tabOrdem = ui::criar<ui::Abas>("tabOrdem", this);
    for (int i = 0; i < 3; ++i) {
        // Names and tab titles count from 1 while the array counts from 0, so imgLogo[0] is
        // imgLogo1 under "Desenho 01". The temporary byte array behind constData lives until the
        // end of this statement, which is long enough for the call but not for keeping the
        // pointer.
        imgLogo[i] =
            ui::painel(QStringLiteral("imgLogo%1").arg(i + 1).toLatin1().constData(), this, Qt::AlignCenter, 120);
        imgLogo[i]->setMinimumHeight(80);
        // QLabel stretches the pixmap to the label's size without keeping its proportions, so a
        // large drawing cannot push the layout apart.
        imgLogo[i]->setScaledContents(true);
        tabOrdem->addTab(imgLogo[i], QStringLiteral("Desenho 0%1").arg(i + 1));
    }
    meio->addWidget(tabOrdem);
    principal->addLayout(meio);

    auto* fraProdutos = ui::moldura("fraProdutos", QStringLiteral("Produtos Produzidos"), this);
    grdProdutoProduzir = ui::criar<ui::Grade>("grdProdutoProduzir", this);
    grdProdutoProduzir->setMinimumHeight(120);
    fraProdutos->layout()->addWidget(grdProdutoProduzir);
    principal->addWidget(fraProdutos, 1);
    auto* fraApontamentos = ui::moldura("fraApontamentos", QStringLiteral("Apontamentos de Produção"), this);
    // The cast is unchecked: it relies on ui::moldura installing a QVBoxLayout. The typed pointer
    // is needed for addLayout, which plain QLayout does not offer.
    auto* va = static_cast<QVBoxLayout*>(fraApontamentos->layout());
    grdApontamento = ui::criar<ui::Grade>("grdApontamento", this);
    grdApontamento->setMinimumHeight(120);
    va->addWidget(grdApontamento);
    btnIncluirApontamento = ui::botao("btnIncluirApontamento", QStringLiteral("+"), this);
    btnExcluirApontamento = ui::botao("btnExcluirApontamento", QStringLiteral("-"), this);
    auto* linhaAp = new QHBoxLayout;
    linhaAp->addWidget(btnIncluirApontamento);
    linhaAp->addWidget(btnExcluirApontamento);
    linhaAp->addWidget(ui::rotulo("lblTeclas", QStringLiteral("<F2> Incluir Apontamento   <DEL> Deleta o apontamento"),
                                  this),
                       1);
    va->addLayout(linhaAp);
    principal->addWidget(fraApontamentos, 1);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnGravar, btnExcluir, btnLimpar, btnSair}));

    // Each lambda captures its own copy of w, so every box selects its own text on focus and not
    // that of the last one in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroOS, txtDataInicio, txtDataTermino})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    // The key is passed by reference, so gfAcionarBotao can act on the button and also change the
    // key. The number box is tied to the load button, the two date boxes below to the save button.
    ui::aoDigitar(txtNumeroOS, [this](int& c) { gfAcionarBotao(bntRaioNumeroOS, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicio, txtDataTermino})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(bntRaioNumeroOS, &QPushButton::clicked, this, &frmCtrBenefCProd::msMontarOS);
    connect(btnGravar, &QPushButton::clicked, this, &frmCtrBenefCProd::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCtrBenefCProd::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumeroOS->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (confirmarCProd(QStringLiteral("Confirma a impressão ?"))) msImprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdProdutoProduzir, &ui::Grade::clique, this, &frmCtrBenefCProd::selecionarProduto);
    // Row 0 is the header and column 0 holds the appointment id, so a row counts as an appointment
    // only when both are above zero. Deleting needs such a row; including is also allowed with
    // just a product selected.
    connect(grdApontamento, &ui::Grade::clique, this, [this] {
        const bool tem =
            grdApontamento->linha() > 0 && grdApontamento->textoMatriz(grdApontamento->linha(), 0).toLong() > 0;
        btnIncluirApontamento->setEnabled(tem || produtoId_ > 0);
        btnExcluirApontamento->setEnabled(tem);
    });
    // An id of zero means "new appointment" to abrirApontamento, so a double click on the header
    // or an empty row must be stopped here or it would start an inclusion.
    connect(grdApontamento, &ui::Grade::cliqueDuplo, this, [this] {
        const long id =
            grdApontamento->linha() > 0 ? grdApontamento->textoMatriz(grdApontamento->linha(), 0).toLong() : 0;
        if (id > 0) abrirApontamento(id);
    });
    connect(btnIncluirApontamento, &QPushButton::clicked, this, [this] { abrirApontamento(0); });
    connect(btnExcluirApontamento, &QPushButton::clicked, this, &frmCtrBenefCProd::msExcluirApontamento);
}

void frmCtrBenefCProd::aoCarregar()
{
    // Taken once from the caller and kept: saving, both deletions, printing and the appointment
    // sheet all use this value.
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    // Besides emptying the fields, this gives both grids their columns, so it has to run before
    // anything fills them.
    msLimpar();
}

// F2 and Delete go through click on the matching button, so they follow the same path as the
// mouse. The enabled test comes first so that the key is consumed, by setting codigo to zero, only
// when the button can act; otherwise Delete keeps its normal use in the text boxes.
void frmCtrBenefCProd::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == Qt::Key_F2 && btnIncluirApontamento->isEnabled()) {
        codigo = 0;
        btnIncluirApontamento->click();
    } else if (codigo == Qt::Key_Delete && btnExcluirApontamento->isEnabled()) {
        codigo = 0;
        btnExcluirApontamento->click();
    }
}

// Returns the form to the state with no order: ids at zero, both grids with headers only, and each
// button that depends on an order or a row disabled. msMontarOS calls it before every load, so
// nothing of the previous order survives a failed search.
void frmCtrBenefCProd::msLimpar()
{
    tabOrdem->definirAbaAtual(0);
    txtNumeroOS->clear();
    ordemId_ = 0;
    controleId_ = 0;
    produtoId_ = gradeId_ = 0;
    for (QLabel* p : {panDataEmissao, panPedido, panNomeCliente, panCnpjCpf, panCentroCusto, panSituacao}) p->clear();
    txtObservacao->clear();
    txtDataInicio->definirTexto(QString());
    txtDataTermino->definirTexto(QString());
    for (QLabel* i : imgLogo) i->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{btnIncluirApontamento, btnExcluirApontamento, tabOrdem,
                                                      btnExcluir, btnGravar, btnImprimir})
        w->setEnabled(false);
    // The zero-width columns carry data for the code: 0 the item id, 5 the product, 6 the grade
    // and 7 to 9 the drawing paths. msMontarGridProduzir writes and selecionarProduto reads them
    // by index, so a column added or moved here must be changed in both.
    prepararGradeTerceiros(grdProdutoProduzir, {{"", 0},
                                                {"Referência", 1700},
                                                {"Produtos à Produzir", 5600},
                                                {"Qte Produzir", 1400, Qt::AlignCenter},
                                                {"Qte Produzida", 1400, Qt::AlignCenter},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0}});
    // Hidden column 0 holds the appointment id, which the click handlers and msExcluirApontamento
    // read back. The other columns follow the order of the cells in msMontarGridApontamento.
    prepararGradeTerceiros(grdApontamento, {{"", 0},
                                            {"Data", 1100, Qt::AlignCenter},
                                            {"Responsável", 3600},
                                            {"Qtde", 1200, Qt::AlignCenter},
                                            {"Hr.Inicio", 900, Qt::AlignCenter},
                                            {"Hr. Fim", 900, Qt::AlignCenter},
                                            {"Hr. Total", 900, Qt::AlignCenter}});
}

// Loads the order whose number was typed. Both checks run before the form is cleared, so a blank
// or non-numeric entry leaves the order already on screen untouched.
void frmCtrBenefCProd::msMontarOS()
{
    if (!gfConsistirCampoObrigatorio(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    // Kept aside because msLimpar empties the box; it is put back so that the user still sees the
    // number when the order is not found.
    const QString digitado = txtNumeroOS->text().trimmed();
    msLimpar();
    txtNumeroOS->setText(digitado);
    const auto o = lerOrdem(digitado.toLong());
    if (!o) {
        gfMarcarFalhaCampo(txtNumeroOS, lblNumeroOS, 2,
                           QStringLiteral("O Controle de Produção número ") + digitado
                               + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    gfMarcarCampoCorreto(lblNumeroOS);
    // From here the form works with ordemId_ and not with the text box: editing the number without
    // loading again does not change which order is saved, deleted or printed.
    ordemId_ = o->id;
    txtNumeroOS->setText(QString::number(o->id));
    const long tipoPessoa =
        gfPegarCampoPorID(o->clienteId, QStringLiteral("Pessoa"), QStringLiteral("TipoPessoaID")).toLong();
    panCnpjCpf->setText(gfFormatarCpfCnpj(gfExtrairNumeros(o->clienteCpfCnpj), tipoPessoa == 1 ? 1 : 2));
    panNomeCliente->setText(o->clienteNome.toUpper());
    panDataEmissao->setText(o->emissao.toString(QStringLiteral("dd/MM/yyyy")));
    panCentroCusto->setText(
        gfPegarCampoPorID(o->centroCustoId, QStringLiteral("CentroCusto"), QStringLiteral("Descricao")).toUpper());
    panPedido->setText(o->numeroPedido);
    // These depend only on the order, so the delete button is enabled even when no control has
    // been saved yet; msExcluir tests for that itself. The appointment buttons stay disabled until
    // a row is clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{tabOrdem, btnExcluir, btnGravar, btnImprimir})
        w->setEnabled(true);
    // The control comes first because it sets controleId_, which the product grid needs to add up
    // the quantities produced.
    msMontarControle();
    msMontarGridProduzir();
}

// An id of zero or less stands for an order without a saved control and is shown in red without a
// lookup. Otherwise the description is looked up, in green only for klSituacaoEmProducao and in
// red for every other situation.
void frmCtrBenefCProd::mostrarSituacao(long plSituacao)
{
    if (plSituacao <= 0) {
        panSituacao->setText(QStringLiteral("Não Inicializada"));
        panSituacao->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    panSituacao->setText(gfPegarCampoPorID(plSituacao, QStringLiteral("Situacao"), QStringLiteral("Descricao")));
    panSituacao->setStyleSheet(plSituacao == klSituacaoEmProducao ? QStringLiteral("color: green")
                                                                  : QStringLiteral("color: red"));
}

// Reads the control of the loaded order. With none, controleId_ becomes zero and the date and note
// boxes stay as msLimpar left them, ready for a first save.
void frmCtrBenefCProd::msMontarControle()
{
    const auto c = lerControle(ordemId_);
    controleId_ = c ? c->id : 0;
    mostrarSituacao(c ? c->situacaoId : 0);
    // Appointments belong to a control, so products cannot be picked until one exists. gravar
    // enables the grid again after the first save.
    grdProdutoProduzir->setEnabled(c.has_value());
    if (!c) return;
    txtDataInicio->definirTexto(c->inicio.toString(QStringLiteral("dd/MM/yyyy")));
    // The end date is optional: an invalid QDate becomes an empty box, which gravar turns back
    // into a null date.
    txtDataTermino->definirTexto(c->termino.isValid() ? c->termino.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtObservacao->setPlainText(c->observacao);
}

// Rebuilds the grid from the order's items. Row 0 is the header, so three items make four rows and
// item i goes to row i + 1.
void frmCtrBenefCProd::msMontarGridProduzir()
{
    grdProdutoProduzir->definirLinhas(1);
    const QList<ProdutoProduzir> l = produtosProduzir(ordemId_);
    grdProdutoProduzir->definirLinhas(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        const ProdutoProduzir& p = l[i];
        // Summed from the appointments for this product and grade together, one call per row.
        // Without a control nothing can have been produced, so the query is skipped and the row
        // shows zero.
        const double produzida =
            controleId_ > 0 ? gfSomarQuantidadeProduzidaControle(controleId_, p.produtoId, p.gradeId) : 0;
        // The position in this list is the column number, so its order must match the columns set
        // up in msLimpar.
        const QStringList celulas{QString::number(p.id),
                                  referenciaComGrade(p.codigo, p.gradeCodigo),
                                  descricaoComGrade(p.descricao, p.gradeDescricao),
                                  gfFormatarQuantidade(p.quantidade),
                                  gfFormatarQuantidade(produzida),
                                  QString::number(p.produtoId),
                                  QString::number(p.gradeId),
                                  p.desenhos[0],
                                  p.desenhos[1],
                                  p.desenhos[2]};
        for (int c = 0; c < celulas.size(); ++c) grdProdutoProduzir->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(grdProdutoProduzir, i + 1);
    }
}

// Makes the clicked row the current product, shows its drawings and lists its appointments. The
// ids are reset first, so a click on the header or an empty row leaves no product selected.
void frmCtrBenefCProd::selecionarProduto()
{
    produtoId_ = gradeId_ = 0;
    const int l = grdProdutoProduzir->linha();
    for (int d = 0; d < 3; ++d) {
        imgLogo[d]->clear();
        // Drawing d sits in column 7 + d, so the third one (d = 2) comes from column 9. A missing
        // path leaves its label cleared instead of showing the previous product's drawing.
        const QString caminho = l > 0 ? grdProdutoProduzir->textoMatriz(l, 7 + d) : QString();
        if (!caminho.isEmpty()) gfCarregarImagem(caminho, imgLogo[d]);
    }
    if (l <= 0 || grdProdutoProduzir->textoMatriz(l, 0).toLong() <= 0) {
        tabOrdem->setEnabled(false);
        btnIncluirApontamento->setEnabled(false);
        return;
    }
    produtoId_ = grdProdutoProduzir->textoMatriz(l, 5).toLong();
    gradeId_ = grdProdutoProduzir->textoMatriz(l, 6).toLong();
    // Parsed back from the displayed text, so the value carries only the decimals that
    // gfFormatarQuantidade shows.
    quantidadeProduzir_ = ui::Grade::numeroDoTexto(grdProdutoProduzir->textoMatriz(l, 3));
    quantidadeProduzida_ = ui::Grade::numeroDoTexto(grdProdutoProduzir->textoMatriz(l, 4));
    descricaoProduto_ = grdProdutoProduzir->textoMatriz(l, 2);
    // Must come after produtoId_ and gradeId_ are set, since they are the filter for the list.
    msMontarGridApontamento();
    tabOrdem->setEnabled(true);
    btnIncluirApontamento->setEnabled(true);
}

// Lists the appointments of the current control, product and grade. Without a control or a product
// it leaves just the header row.
void frmCtrBenefCProd::msMontarGridApontamento()
{
    grdApontamento->definirLinhas(1);
    if (controleId_ > 0 && produtoId_ > 0) {
        const QList<Apontamento> l = apontamentos(controleId_, produtoId_, gradeId_);
        grdApontamento->definirLinhas(int(l.size()) + 1);
        for (int i = 0; i < l.size(); ++i) {
            const Apontamento& a = l[i];
            const QStringList celulas{QString::number(a.id),
                                      a.data.toString(QStringLiteral("dd/MM/yyyy")),
                                      a.responsavel,
                                      gfFormatarNumeroBrasil(a.quantidade, 2),
                                      gfFormatarHoraMascara(a.horaInicio, true),
                                      gfFormatarHoraMascara(a.horaTermino, true),
                                      duracaoApontamento(a.horaInicio, a.horaTermino)};
            for (int c = 0; c < celulas.size(); ++c) grdApontamento->definirTextoMatriz(i + 1, c, celulas[c]);
            colorirLinhaTerceiros(grdApontamento, i + 1);
        }
    }
    // Rebuilding invalidates the earlier row choice, so deletion stays disabled until an
    // appointment is clicked again.
    btnExcluirApontamento->setEnabled(false);
}

// Opens the appointment sheet for the selected product: zero starts a new appointment, a positive
// id opens that one. The sheet receives the ids of order, control, product and grade, so these
// must be current when this is called.
void frmCtrBenefCProd::abrirApontamento(long plApontamento)
{
    // The balance is computed at opening time from the recorded appointments: with 100 to produce
    // and 30 already recorded, the sheet receives 70 as text and the full 100 in gdParametro1.
    // Nothing here stops it from being zero or negative.
    const double restante = quantidadeProduzir_ - gfSomarQuantidadeProduzidaControle(controleId_, produtoId_, gradeId_);
    // The appointment sheet comes with the consumption of materials; until then nothing opens.
    comum::abrirModal(QStringLiteral("frmCtrBenefAponta"), {.glParametro1 = plApontamento,
                                                            .glParametro2 = ordemId_,
                                                            .glParametro3 = controleId_,
                                                            .glParametro4 = produtoId_,
                                                            .glParametro5 = gradeId_,
                                                            .gsParametro1 = QLatin1Char(' ') + descricaoProduto_,
                                                            .gsParametro2 = gfFormatarValor(restante),
                                                            .gdParametro1 = quantidadeProduzir_,
                                                            .permissaoChamador = permissao_});
    // Both grids are reloaded whatever was done in the sheet, since it may have changed the totals
    // as well as the list. The selected product is held in the fields, so the second call still
    // finds its appointments after the product grid is rebuilt.
    msMontarGridProduzir();
    msMontarGridApontamento();
}

// Saves the control of the loaded order, creating it when there is none. The start date is
// required; the end date may be blank, but once filled it must be a valid date and form a valid
// period with the start.
void frmCtrBenefCProd::gravar()
{
    if (!gfConsistirCampoData(txtDataInicio, lblDataInicio, giNivelExperiencia)) return;
    if (!txtDataTermino->vazia() && !gfConsistirCampoDataOpcional(txtDataTermino, lblDataTermino, giNivelExperiencia))
        return;
    if (!txtDataTermino->vazia()
        && !gfConsistirPeriodo(txtDataInicio, txtDataTermino, lblDataInicio, lblDataTermino, giNivelExperiencia))
        return;
    if (!confirmarCProd(QStringLiteral("Confirma a gravação ?"))) return;
    // The stored control is read first so that its id and the fields this form does not edit
    // survive the save; only the order, dates and note are then overwritten. With nothing stored,
    // c keeps its default values.
    ControleProducao c;
    if (const auto lido = lerControle(ordemId_)) c = *lido; // one control per order
    c.ordemId = ordemId_;
    c.inicio = QDate::fromString(txtDataInicio->texto(), QStringLiteral("dd/MM/yyyy"));
    c.termino =
        txtDataTermino->vazia() ? QDate() : QDate::fromString(txtDataTermino->texto(), QStringLiteral("dd/MM/yyyy"));
    c.observacao = txtObservacao->toPlainText();
    {
        ui::CursorOcupado ocupado;
        // On failure the method leaves here with the typed data still on screen and controleId_
        // unchanged, so the user can correct it and save again.
        if (!comum::mostrarResultado(gravarControle(c, permissao_), this)) return;
    }
    // The id and situation are taken from c after the write, so a control saved for the first time
    // can receive appointments without reloading the order.
    controleId_ = c.id;
    mostrarSituacao(c.situacaoId);
    grdProdutoProduzir->setEnabled(true);
    txtNumeroOS->setFocus();
}

// Deletes the whole control after confirmation. The form is cleared only on success; after a
// failure the order stays loaded, and in both cases the focus returns to the number.
void frmCtrBenefCProd::msExcluir()
{
    // With no control there is nothing to delete.
    if (controleId_ <= 0) return;
    if (!confirmarCProd(QStringLiteral("Confirma a exclusão deste Controle de Produção ?"))) return;
    {
        ui::CursorOcupado ocupado;
        if (comum::mostrarResultado(excluirControle(controleId_, permissao_), this)) msLimpar();
    }
    txtNumeroOS->setFocus();
}

void frmCtrBenefCProd::msExcluirApontamento()
{
    // Row 0 is the header, so no selected row gives id zero and the method ends before asking
    // anything.
    const long id = grdApontamento->linha() > 0 ? grdApontamento->textoMatriz(grdApontamento->linha(), 0).toLong() : 0;
    if (id <= 0) return;
    if (!confirmarCProd(QStringLiteral("Confirma a exclusão deste apontamento ?"))) return;
    {
        ui::CursorOcupado ocupado;
        comum::mostrarResultado(excluirApontamento(id, permissao_), this);
    }
    // The list is read again even when the deletion was refused, so it shows what is actually
    // stored.
    msMontarGridApontamento();
}

// Gathers the data first and builds the report only if that succeeded. The inner block ends the
// busy cursor before the result or the report is shown.
void frmCtrBenefCProd::msImprimir()
{
    ImpressaoControle i;
    {
        ui::CursorOcupado ocupado;
        gfMostrarMensagemRodape(QStringLiteral("Processando Relatório. Aguarde..."));
        i = montarImpressaoControle(ordemId_, permissao_);
    }
    if (!comum::mostrarResultado(i.resultado, this)) return;
    // The report is created from i and displayed with i.linhas, so i stays alive in this scope
    // until the display call returns.
    auto relatorio = criarRptCPr(i);
    gfExibirRelatorio(*relatorio, i.linhas, ErroRelatorioDesign::ErroAoGerar);
    // Asks for the focus to come back to this form once the report call has returned.
    activateWindow();
    gfMostrarMensagemRodape(QString());
}
