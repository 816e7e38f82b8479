// The transaction form's controls, tab by tab.
#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/painel_endereco_venda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Element i of a control array: the name with its index.
QByteArray nomeIndice(const char* nome, int i) { return QByteArray(nome) + QByteArray::number(i); }

// Builds a framed label for a value the user reads but does not type. It starts empty and is
// right-aligned, and its minimum width keeps the frame visible while there is no text.
QLabel* painel(const char* nome, QWidget* pai)
{
    auto* l = ui::rotulo(nome, QString(), pai);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    return l;
}

// Builds a date box with the shared date mask, so the date fields of all tabs accept the same
// format. The maximum width stops the grid from stretching it across its cell.
ui::CaixaMascara* caixaData(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QLatin1String(ui::mascara::Data));
    c->setMaximumWidth(95);
    return c;
}

// Builds a right-aligned box for numbers. It adds no numeric check of its own: the content is
// checked when it is used, as converterProducao does with the production number.
QLineEdit* numero(const char* nome, QWidget* pai)
{
    auto* c = ui::caixa(nome, pai);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(110);
    return c;
}

// A caption and its value side by side.
void par(QGridLayout* g, int linha, int coluna, QWidget* rotulo, QWidget* campo, int largura = 1)
{
    // The caption takes one column and the field starts in the next, with largura widening only
    // the field. A pair at column 0 with largura 3 has its caption in column 0 and its field in
    // columns 1 to 3, so the next pair in that row can start at column 4.
    g->addWidget(rotulo, linha, coluna);
    g->addWidget(campo, linha, coluna + 1, 1, largura);
}

} // namespace

// Builds the whole form: four tabs, then the exit button below them. It creates the controls that
// other methods use through member pointers, so it must run before any of them touches a control,
// including the methods that connect the buttons.
void frmVenda::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    // The header must be built before the services tab. montarCabecalho creates the total panels
    // through montarTotaisCabecalho, and montarServicos places the second copies of them; in the
    // opposite order it would use pointers not yet set.
    fraPrincipal[0] = montarCabecalho();
    fraPrincipal[1] = montarItens();
    fraPrincipal[2] = montarServicos();
    fraPrincipal[3] = montarPagamentos();
    const char* titulos[] = {"1. Transação", "2. Itens", "3. Serviços", "4. Pagamentos"};
    // The titles are plain char strings with accents, so they are decoded as UTF-8 explicitly. The
    // tab positions match the indexes that converterProducao enables.
    for (int i = 0; i < 4; ++i) SSTab1->addTab(fraPrincipal[size_t(i)], QString::fromUtf8(titulos[i]));
    principal->addWidget(SSTab1);
    // Each tab shows the key hints at its foot.
    for (int i = 0; i < 4; ++i) {
        QWidget* aba = fraPrincipal[size_t(i)];
        // The temporary QByteArray lives until the end of this statement, which covers the call.
        // Keeping its constData() pointer in a variable would leave it dangling.
        lblF12[size_t(i)] = ui::rotulo(nomeIndice("lblF12", i).constData(),
                                       QStringLiteral("<F11> Transferência  <F12> Acréscimo/Desconto"), aba);
        // The cast is not checked at run time, so each tab builder must give its page a
        // QGridLayout.
        auto* g = static_cast<QGridLayout*>(aba->layout());
        // rowCount() is the first row after those in use, and a column span of -1 reaches the
        // right edge. The payments tab uses rows 0 to 3, so its hint lands in row 4. New rows
        // added in a builder move the hint down without a change here.
        g->addWidget(lblF12[size_t(i)], g->rowCount(), 0, 1, -1);
        // On a short screen the tab's fields scroll; its buttons stay in view.
        ui::rolarAcimaDosBotoes(aba, btnGravar[size_t(i)]);
    }
    // This row belongs to the form and not to a tab, so the exit button stays visible whichever
    // tab is open. The stretch before it pushes it to the right.
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btnSair = ui::botao("btnSair", "&Sair", this);
    rodape->addWidget(btnSair);
    principal->addLayout(rodape);
}

// Builds the first tab on a grid of eight columns. Simple fields are placed with par; rows that
// mix several controls use a nested horizontal layout in columns 1 to 7, so that their widths do
// not disturb the columns of the rows above and below.
QWidget* frmVenda::montarCabecalho()
{
    auto* aba = ui::criar<QWidget>("fraPrincipal0", this);
    auto* g = new QGridLayout(aba);
    lblNumero = ui::rotulo("lblNumero", "Transação", aba);
    txtNumero = numero("txtNumero", aba);
    bntRaioNumero = ui::botao("bntRaioNumero", "»", aba);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", "...", aba);
    auto* lnum = new QHBoxLayout;
    // The list type is spelled out because the elements are pointers to different classes, and the
    // compiler could not deduce one common type from the braces alone.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, bntRaioNumero, btnBinoculoNumero}) lnum->addWidget(w);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(lnum, 0, 1);
    lblDataTransacao = ui::rotulo("lblDataTransacao", "Data Emissão", aba);
    txtDataTransacao = caixaData("txtDataTransacao", aba);
    par(g, 0, 2, lblDataTransacao, txtDataTransacao);
    lblDataEtradaSaida = ui::rotulo("lblDataEtradaSaida", "Dt.Saída", aba);
    txtDataSaida = caixaData("txtDataSaida", aba);
    par(g, 0, 4, lblDataEtradaSaida, txtDataSaida);
    lblCusto = ui::rotulo("lblCusto", "C.Custo", aba);
    cmbCusto = ui::lista("cmbCusto", aba);
    par(g, 0, 6, lblCusto, cmbCusto);

    lblModeloNF = ui::rotulo("lblModeloNF", "Modelo N.F.", aba);
    cmbModeloNF = ui::lista("cmbModeloNF", aba);
    // The field covers columns 1 to 3, which is why the series caption in this row starts at
    // column 4.
    par(g, 1, 0, lblModeloNF, cmbModeloNF, 3);
    lblSerie = ui::rotulo("lblSerie", "Série N.F.", aba);
    cmbSerie = ui::lista("cmbSerie", aba);
    txtSerieNF = numero("txtSerieNF", aba);
    // The series list and the series text box share a single cell, so the row keeps its columns
    // whichever of them is in use.
    auto* lser = new QHBoxLayout;
    lser->addWidget(cmbSerie);
    lser->addWidget(txtSerieNF);
    g->addWidget(lblSerie, 1, 4);
    g->addLayout(lser, 1, 5);
    chkNotaTerceiro = ui::marca("chkNotaTerceiro", "Nota Fiscal de Terceiros", aba);
    g->addWidget(chkNotaTerceiro, 1, 6, 1, 2);

    lblNumeroNota = ui::rotulo("lblNumeroNota", "Número Nota Fiscal", aba);
    txtNumeroNota = numero("txtNumeroNota", aba);
    par(g, 2, 0, lblNumeroNota, txtNumeroNota);
    chkNotaManual = ui::marca("chkNotaManual", "Nota Fiscal Manual", aba);
    // Kept apart from txtNumeroNota: the printout uses this number only when the other field is
    // blank.
    txtNumeroNotaManual = numero("txtNumeroNotaManual", aba);
    g->addWidget(chkNotaManual, 2, 2);
    g->addWidget(txtNumeroNotaManual, 2, 3);
    lblChaveAcesso = ui::rotulo("lblChaveAcesso", "Chave", aba);
    txtChaveAcesso = ui::criar<ui::CaixaMascara>("txtChaveAcesso", aba);
    txtChaveAcesso->definirMascara(QLatin1String(ui::mascara::ChaveAcesso));
    bntRaioCodigoAcesso = ui::botao("bntRaioCodigoAcesso", "»", aba);
    g->addWidget(lblChaveAcesso, 2, 4);
    // The key box and its button span columns 5 to 7, since an access key needs more room than the
    // other fields in this row.
    g->addLayout(ui::linhaCampo({txtChaveAcesso, bntRaioCodigoAcesso}), 2, 5, 1, 3);

    lblSituacaoNF = ui::rotulo("lblSituacaoNF", "Situação NF", aba);
    cboSituacaoNF = ui::lista("cboSituacaoNF", aba);
    par(g, 3, 0, lblSituacaoNF, cboSituacaoNF, 3);
    lblFonteNegocio = ui::rotulo("lblFonteNegocio", "Fonte Negócio", aba);
    cboFonteNegocio = ui::lista("cboFonteNegocio", aba);
    par(g, 3, 4, lblFonteNegocio, cboFonteNegocio);
    chkDireta = ui::marca("chkDireta", "NF Consumidor Final", aba);
    g->addWidget(chkDireta, 3, 6, 1, 2);

    lblNatureza = ui::rotulo("lblNatureza", "Natureza", aba);
    txtNatureza = ui::caixa("txtNatureza", aba);
    // The width limit keeps the code box small, so that the space in the row goes to the
    // description beside it.
    txtNatureza->setMaximumWidth(70);
    btnRaioNatureza = ui::botao("btnRaioNatureza", "»", aba);
    cmbNatureza = ui::criar<ui::Combo>("cmbNatureza", aba);
    btnBuscarNatureza = ui::botao("btnBuscarNatureza", "...", aba);
    auto* lnat = new QHBoxLayout;
    lnat->addWidget(txtNatureza);
    lnat->addWidget(btnRaioNatureza);
    // The stretch factor of 1 gives this combo the spare width of the row; the code box and the
    // buttons have none and keep their own size. The client, seller and product rows use the same
    // arrangement.
    lnat->addWidget(cmbNatureza, 1);
    lnat->addWidget(btnBuscarNatureza);
    g->addWidget(lblNatureza, 4, 0);
    g->addLayout(lnat, 4, 1, 1, 7);

    lblCliente = ui::rotulo("lblCliente", "Cliente", aba);
    txtCliente = ui::caixa("txtCliente", aba);
    txtCliente->setMaximumWidth(130);
    btnRaioCliente = ui::botao("btnRaioCliente", "»", aba);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", "Código", aba);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", aba);
    txtCodigoCliente->setMaximumWidth(80);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", "»", aba);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", aba);
    btnBuscarCliente = ui::botao("btnBuscarCliente", "...", aba);
    auto* lcli = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, btnRaioCliente, lblCodigoCliente, txtCodigoCliente,
                                                      btnRaioCodigoCliente})
        lcli->addWidget(w);
    // Added outside the loop because it needs a stretch factor, which the loop does not pass. The
    // search button follows it, so the order of these calls is the order on screen.
    lcli->addWidget(cmbCliente, 1);
    lcli->addWidget(btnBuscarCliente);
    g->addWidget(lblCliente, 5, 0);
    g->addLayout(lcli, 5, 1, 1, 7);

    // The printout takes this caption's text for its seller line, so changing it here changes the
    // printed page as well.
    lblVendedor = ui::rotulo("lblVendedor", "Vendedor", aba);
    txtVendedor = ui::caixa("txtVendedor", aba);
    txtVendedor->setMaximumWidth(130);
    btnRaioVendedor = ui::botao("btnRaioVendedor", "»", aba);
    cmbVendedor = ui::criar<ui::Combo>("cmbVendedor", aba);
    btnBuscarVendedor = ui::botao("btnBuscarVendedor", "...", aba);
    lblComissao = ui::rotulo("lblComissao", "Comissão (%)", aba);
    txtComissao = numero("txtComissao", aba);
    auto* lven = new QHBoxLayout;
    lven->addWidget(txtVendedor);
    lven->addWidget(btnRaioVendedor);
    lven->addWidget(cmbVendedor, 1);
    lven->addWidget(btnBuscarVendedor);
    lven->addWidget(lblComissao);
    lven->addWidget(txtComissao);
    g->addWidget(lblVendedor, 6, 0);
    g->addLayout(lven, 6, 1, 1, 7);

    lblTipoPagamento = ui::rotulo("lblTipoPagamento", "Tipo Pagto.", aba);
    cmbTipoPagamento = ui::criar<ui::Combo>("cmbTipoPagamento", aba);
    par(g, 7, 0, lblTipoPagamento, cmbTipoPagamento);
    lblCondicoes = ui::rotulo("lblCondicoes", "Condição Pagto.", aba);
    cmbCondicoes = ui::criar<ui::Combo>("cmbCondicoes", aba);
    btnBuscarCondicoes = ui::botao("btnBuscarCondicoes", "...", aba);
    auto* lcon = new QHBoxLayout;
    lcon->addWidget(cmbCondicoes, 1);
    lcon->addWidget(btnBuscarCondicoes);
    g->addWidget(lblCondicoes, 7, 2);
    // Columns 3 to 5 belong to the payment condition, leaving column 6 for the price table caption
    // and column 7 for its combo and button.
    g->addLayout(lcon, 7, 3, 1, 3);
    lblTabelaPreco = ui::rotulo("lblTabelaPreco", "Tab. Preço", aba);
    cmbTabelaPreco = ui::criar<ui::Combo>("cmbTabelaPreco", aba);
    btnBuscarTabela = ui::botao("btnBuscarTabela", "...", aba);
    g->addWidget(lblTabelaPreco, 7, 6);
    g->addLayout(ui::linhaCampo({cmbTabelaPreco, btnBuscarTabela}), 7, 7);

    // The address panel brings its own inner grid, so here it counts as one widget across all
    // eight columns.
    g->addWidget(montarEnderecoCabecalho(aba), 8, 0, 1, 8);

    lblOutros =
        ui::rotulo("lblOutros", "Dados Adicionais (Pressione F2 para consultar o cadastro de observações)", aba);
    txtOutros = ui::criar<QPlainTextEdit>("txtOutros", aba);
    // A plain text edit grows to fill the space it is given; the height limit stops it from
    // squeezing the fields around it.
    txtOutros->setMaximumHeight(60);
    g->addWidget(lblOutros, 9, 0, 1, 8);
    g->addWidget(txtOutros, 10, 0, 1, 8);

    g->addWidget(montarImportacao(aba), 11, 0, 1, 4);

    // The totals span rows 11 to 13 in columns 4 to 7. To their left, the import box has row 11
    // and the buttons rows 12 and 13. This call also creates the panel copies that the services
    // tab needs.
    g->addWidget(montarTotaisCabecalho(aba), 11, 4, 3, 4);

    btnGravar[0] = ui::botao("btnGravar0", "&Gravar", aba);
    // The delete buttons are numbered one ahead of the save and clear buttons: this tab has
    // btnGravar[0], btnLimpar[0] and btnExcluir[1]. The number is what excluir receives, and 1
    // deletes the whole transaction.
    btnExcluir[1] = ui::botao("btnExcluir1", "&Excluir", aba);
    btnLimpar[0] = ui::botao("btnLimpar0", "&Limpar", aba);
    btnHistorico = ui::botao("btnHistorico", "&Histórico", aba);
    btnImprimir = ui::botao("btnImprimir", "&Imprimir", aba);
    btnTransportador = ui::botao("btnTransportador", "&Transporte", aba);
    btnValidar = ui::botao("btnValidar", "&Compl.NFe", aba);
    btnUnirVenda = ui::botao("btnUnirVenda", "&Unificar", aba);
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {btnGravar[0], btnExcluir[1], btnLimpar[0], btnHistorico, btnImprimir, btnTransportador,
                           btnValidar, btnUnirVenda})
        lb->addWidget(b);
    // The two-row span lets the button row end level with the totals box beside it.
    g->addLayout(lb, 12, 0, 2, 4);
    return aba;
}

// The party's commercial address, which the address window edits.
PainelEnderecoVenda* frmVenda::montarEnderecoCabecalho(QWidget* aba)
{
    // The panel creates the address controls and the form only copies their pointers. Both names
    // refer to the same widgets, so msImprimir can read txtEndereco directly, and the form must
    // not delete them separately.
    fraEndereco = new PainelEnderecoVenda(aba);
    txtEndereco = fraEndereco->txtEndereco;
    txtNumeroE = fraEndereco->txtNumeroE;
    txtComplemento = fraEndereco->txtComplemento;
    txtCep = fraEndereco->txtCep;
    cmbBairro = fraEndereco->cmbBairro;
    panCidade = fraEndereco->panCidade;
    panUF = fraEndereco->panUF;
    panDdd1 = fraEndereco->panDdd1;
    txtFone1 = fraEndereco->txtFone1;
    txtPonto = fraEndereco->txtPonto;
    // This panel is not placed in a layout here. It is hidden because a visible child without a
    // layout position would be drawn over the panel's top left corner.
    panUF2 = painel("panUF2", fraEndereco);
    panUF2->hide();
    btnEndereco = ui::botao("btnEndereco", "&Endereço", fraEndereco);
    // The address is only shown here, so its fields are disabled one by one. Disabling the whole
    // panel would also disable btnEndereco, which is one of its children.
    for (QWidget* w : std::initializer_list<QWidget*>{txtEndereco, txtNumeroE, txtComplemento, txtCep, cmbBairro,
                                                      txtFone1, txtPonto})
        w->setEnabled(false);
    // Relies on the address panel using a QGridLayout, with room for the button in row 4 from
    // column 4; the cast itself checks nothing.
    static_cast<QGridLayout*>(fraEndereco->layout())->addWidget(btnEndereco, 4, 4, 1, 2);
    return fraEndereco;
}

// Builds the box with the two import sources. In both button arrays index 0 belongs to the
// production and index 1 to the order, and ligarImportacoes connects them by those numbers.
QGroupBox* frmVenda::montarImportacao(QWidget* aba)
{
    fraImportacao = ui::criar<QGroupBox>("fraImportacao", aba);
    auto* li = new QHBoxLayout(fraImportacao);
    lblConversaoProducao = ui::rotulo("lblConversaoProducao", "Produção", fraImportacao);
    txtConversaoProducao = numero("txtConversaoProducao", fraImportacao);
    lblImpPedidoVenda = ui::rotulo("lblImpPedidoVenda", "Pedido", fraImportacao);
    txtImpPedidoVenda = numero("txtImpPedidoVenda", fraImportacao);
    for (int i = 0; i < 2; ++i) {
        btnConversao[size_t(i)] = ui::botao(nomeIndice("btnConversao", i).constData(), "»", fraImportacao);
        btnBinoculoConversao[size_t(i)] =
            ui::botao(nomeIndice("btnBinoculoConversao", i).constData(), "...", fraImportacao);
    }
    // The loop above created the buttons in pairs by index; this list sets the order on screen:
    // caption, field, start button and search button for the production, then the same for the
    // order.
    for (QWidget* w : std::initializer_list<QWidget*>{lblConversaoProducao, txtConversaoProducao, btnConversao[0],
                                                      btnBinoculoConversao[0], lblImpPedidoVenda, txtImpPedidoVenda,
                                                      btnConversao[1], btnBinoculoConversao[1]})
        li->addWidget(w);
    return fraImportacao;
}

// Creates the total panels for the whole form, not just for this box. Index 0 of each array is
// shown here, together with panTotalICMS[2] for the ICMS-ST, and the higher indexes are copies for
// use elsewhere. Keeping the creation in one place means every element exists before another tab
// asks for it.
QGroupBox* frmVenda::montarTotaisCabecalho(QWidget* aba)
{
    auto* totais = ui::criar<QGroupBox>("fraTotais", aba);
    auto* lt = new QGridLayout(totais);
    // Adds the index to the name and decodes the caption as UTF-8. It captures totais by
    // reference, which is fine because it is used only inside this method.
    auto rotuloTotal = [&](const char* nome, int i, const char* texto) {
        return ui::rotulo(nomeIndice(nome, i).constData(), QString::fromUtf8(texto), totais);
    };
    auto painelTotal = [&](const char* nome, int i) { return painel(nomeIndice(nome, i).constData(), totais); };
    lblTotalProduto[0] = rotuloTotal("lblTotalProduto", 0, "Produtos");
    lblTotalIPI[0] = rotuloTotal("lblTotalIPI", 0, "IPI");
    lblTotalICMS[0] = rotuloTotal("lblTotalICMS", 0, "ICMS");
    lblTotalICMS[2] = rotuloTotal("lblTotalICMS", 2, "ICMS-ST");
    // The arrays filled here have two panels each: index 0 for this box and index 1 as the copy.
    for (int i = 0; i < 2; ++i) {
        panTotalProdutos[size_t(i)] = painelTotal("panTotalProdutos", i);
        panTotalIPI[size_t(i)] = painelTotal("panTotalIPI", i);
        panServicos[size_t(i)] = painelTotal("panServicos", i);
        panISSRetido[size_t(i)] = painelTotal("panISSRetido", i);
        panISSPagar[size_t(i)] = painelTotal("panISSPagar", i);
        panPis[size_t(i)] = painelTotal("panPis", i);
        panIRRF[size_t(i)] = painelTotal("panIRRF", i);
    }
    // These three totals have a third panel. For the ICMS, index 2 is a value of its own, the
    // ICMS-ST, and not another copy.
    for (int i = 0; i < 3; ++i) {
        panTotalICMS[size_t(i)] = painelTotal("panTotalICMS", i);
        panTotalNota[size_t(i)] = painelTotal("panTotalNota", i);
        panINSS[size_t(i)] = painelTotal("panINSS", i);
    }
    panFrete = painel("panFrete", totais);
    lblServicos[0] = rotuloTotal("lblServicos", 0, "Serviços");
    lblISSRetido[0] = rotuloTotal("lblISSRetido", 0, "ISS Retido");
    lblISSPagar[0] = rotuloTotal("lblISSPagar", 0, "ISS a Pagar");
    lblPis[0] = rotuloTotal("lblPis", 0, "PIS/COFINS/CSLL");
    lblIRRF[0] = rotuloTotal("lblIRRF", 0, "IRRF");
    lblINSS[0] = rotuloTotal("lblINSS", 0, "INSS");
    // The order of this list is the order on screen: the first six entries fill the left half of
    // the box and the last six the right half. An entry put in the middle pushes the later ones
    // along.
    const QList<QPair<QWidget*, QWidget*>> linhas = {{lblTotalProduto[0], panTotalProdutos[0]},
                                                     {lblTotalIPI[0], panTotalIPI[0]},
                                                     {lblTotalICMS[0], panTotalICMS[0]},
                                                     {lblTotalICMS[2], panTotalICMS[2]},
                                                     {ui::rotulo("lblFrete", "Frete", totais), panFrete},
                                                     {ui::rotulo("lblTotalNota", "Total", totais), panTotalNota[0]},
                                                     {lblServicos[0], panServicos[0]},
                                                     {lblISSRetido[0], panISSRetido[0]},
                                                     {lblISSPagar[0], panISSPagar[0]},
                                                     {lblPis[0], panPis[0]},
                                                     {lblIRRF[0], panIRRF[0]},
                                                     {lblINSS[0], panINSS[0]}};
    // Six entries per column, each using two grid columns. Entry 0 goes to row 0, columns 0 and 1;
    // entry 7 gives 7 % 6 = 1 and 7 / 6 = 1, so it goes to row 1, columns 2 and 3. A thirteenth
    // entry would open a third pair of columns.
    for (int i = 0; i < linhas.size(); ++i) {
        lt->addWidget(linhas[i].first, i % 6, (i / 6) * 2);
        lt->addWidget(linhas[i].second, i % 6, (i / 6) * 2 + 1);
    }
    // The copies the totals keep for the other tabs have no place in this box: left
    // shown, they lay over its first row.
    for (QLabel* copia :
         {panTotalProdutos[1], panTotalIPI[1], panTotalICMS[1], panTotalNota[1], panTotalNota[2], panINSS[2]})
        if (lt->indexOf(copia) < 0 && copia->parentWidget() == totais) copia->setVisible(false);

    // The second copies of the service, ISS, PIS, IRRF and INSS panels are not in the list above,
    // because montarServicos moves them into its own box and they must stay visible there.
    return totais;
}

// Builds the items tab: product choice, stock and CFOP, the unit values box, the currency box,
// extra data, the grid of lines and the buttons. Like the header it uses eight columns, and the
// two boxes have layouts of their own inside.
QWidget* frmVenda::montarItens()
{
    auto* aba = ui::criar<QWidget>("fraPrincipal1", this);
    auto* g = new QGridLayout(aba);
    lblProduto = ui::rotulo("lblProduto", "Referência", aba);
    txtProduto = ui::caixa("txtProduto", aba);
    txtProduto->setMaximumWidth(110);
    btnRaioProduto = ui::botao("btnRaioProduto", "»", aba);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", aba);
    btnBuscarProduto = ui::botao("btnBuscarProduto", "...", aba);
    for (int i = 0; i < 4; ++i)
        btnBuscarCompativel[size_t(i)] = ui::botao(nomeIndice("btnBuscarCompativel", i).constData(), "...", aba);
    // Buttons 0 and 1 keep the "..." text and sit beside the product, so a tooltip tells them
    // apart. Buttons 2 and 3 get a full caption instead and go to the row of extra data further
    // down.
    btnBuscarCompativel[0]->setToolTip(QStringLiteral("Produtos Compatíveis"));
    btnBuscarCompativel[1]->setToolTip(QStringLiteral("Pacote e Kit's de Venda"));
    btnBuscarCompativel[2]->setText(QStringLiteral("Descrição Complementar"));
    btnBuscarCompativel[3]->setText(QStringLiteral("Número de Serie (Terceiro)"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(txtProduto);
    lp->addWidget(btnRaioProduto);
    lp->addWidget(cmbProduto, 1);
    lp->addWidget(btnBuscarProduto);
    lp->addWidget(btnBuscarCompativel[0]);
    lp->addWidget(btnBuscarCompativel[1]);
    g->addWidget(lblProduto, 0, 0);
    g->addLayout(lp, 0, 1, 1, 7);

    // A local pointer is enough for a caption that is not used again; the tab is its parent and
    // deletes it.
    auto* lblEstoque = ui::rotulo("lblEstoque", "Estoque Atual", aba);
    panEstoque = painel("panEstoque", aba);
    par(g, 1, 0, lblEstoque, panEstoque);
    lblNaturezaProduto = ui::rotulo("lblNaturezaProduto", "CFOP", aba);
    cmbNaturezaProduto = ui::criar<ui::Combo>("cmbNaturezaProduto", aba);
    par(g, 1, 2, lblNaturezaProduto, cmbNaturezaProduto, 3);
    auto* lblGrade = ui::rotulo("lblGrade", "Grade/Item", aba);
    // The four panels start as children of the tab, but they end up in different places: one stays
    // in this tab's grid, two go into the unit values box and one is hidden.
    for (int i = 0; i < 2; ++i) {
        panICMSSubst[size_t(i)] = painel(nomeIndice("panICMSSubst", i).constData(), aba);
        panBaseCalculoICMSSubst[size_t(i)] = painel(nomeIndice("panBaseCalculoICMSSubst", i).constData(), aba);
    }
    // It gets no layout position in this method, so it would otherwise appear over the tab's top
    // left corner.
    panBaseCalculoICMSSubst[0]->hide();
    // Despite its name, panICMSSubst[1] is shown as the value of the "Grade/Item" caption. The
    // ICMS-ST value is in panICMSSubst[0], placed in the unit values box below.
    par(g, 1, 6, lblGrade, panICMSSubst[1]);

    Frame5[2] = ui::criar<QGroupBox>("Frame52", aba);
    Frame5[2]->setTitle(QStringLiteral("Valores Unitários"));
    // The box has its own grid, so its column numbers are independent of those of the tab.
    auto* lv = new QGridLayout(Frame5[2]);
    lblValorOriginalProduto = ui::rotulo("lblValorOriginalProduto", "Valor do Produto (R$)", Frame5[2]);
    panValorOriginalProduto = painel("panValorOriginalProduto", Frame5[2]);
    lblPercentualDesconto = ui::rotulo("lblPercentualDesconto", "Desconto (%)", Frame5[2]);
    txtPercentualDesconto = numero("txtPercentualDesconto", Frame5[2]);
    lblValorProduto = ui::rotulo("lblValorProduto", "Valor Unitário (R$)", Frame5[2]);
    txtValorProduto = numero("txtValorProduto", Frame5[2]);
    lblQuantidade = ui::rotulo("lblQuantidade", "Quantidade do Item", Frame5[2]);
    txtQuantidade = numero("txtQuantidade", Frame5[2]);
    lblBaseICMS = ui::rotulo("lblBaseICMS", "ICMS (%)", Frame5[2]);
    txtBaseICMS = numero("txtBaseICMS", Frame5[2]);
    lblICMS = ui::rotulo("lblICMS", "Valor do ICMS (R$)", Frame5[2]);
    txtICMS = numero("txtICMS", Frame5[2]);
    lblBaseIPI = ui::rotulo("lblBaseIPI", "IPI (%)", Frame5[2]);
    txtBaseIPI = numero("txtBaseIPI", Frame5[2]);
    lblIPI = ui::rotulo("lblIPI", "Valor do IPI (R$)", Frame5[2]);
    txtIPI = numero("txtIPI", Frame5[2]);
    panBaseCalculoICMS = painel("panBaseCalculoICMS", Frame5[2]);
    panBaseCalculoIPI = painel("panBaseCalculoIPI", Frame5[2]);
    lblICMSSubst = ui::rotulo("lblICMSSubst", "Valor do ICMS-ST", Frame5[2]);
    txtICMSSubst = numero("txtICMSSubst", Frame5[2]);
    // These captions fix the meaning of the index in lblBase and txtBase: 0 is IPI, 1 is ICMS and
    // 2 is ICMS-ST. Changing the order here means changing every use of txtBase by index.
    const char* bases[] = {"IPI", "ICMS", "ICMS-ST"};
    for (int i = 0; i < 3; ++i) {
        lblBase[size_t(i)] = ui::rotulo(nomeIndice("lblBase", i).constData(), QString::fromUtf8(bases[i]), Frame5[2]);
        txtBase[size_t(i)] = numero(nomeIndice("txtBase", i).constData(), Frame5[2]);
    }
    par(lv, 0, 0, lblValorOriginalProduto, panValorOriginalProduto);
    par(lv, 0, 2, lblPercentualDesconto, txtPercentualDesconto);
    par(lv, 0, 4, lblValorProduto, txtValorProduto);
    par(lv, 0, 6, lblQuantidade, txtQuantidade);
    par(lv, 1, 0, lblBaseICMS, txtBaseICMS);
    par(lv, 1, 2, lblICMS, txtICMS);
    // The calculation base panels have no caption, so they are placed directly and not through
    // par. They follow the tax value they belong to, the ICMS ones in row 1 and the IPI one in row
    // 2.
    lv->addWidget(panBaseCalculoICMS, 1, 4);
    // Adding the panel to this layout also moves it from the tab to the box, since Qt gives a
    // widget the parent of the layout that holds it.
    lv->addWidget(panBaseCalculoICMSSubst[1], 1, 5);
    // The caption is paired with the read-only panel; the editable txtICMSSubst goes to the end of
    // row 3.
    par(lv, 1, 6, lblICMSSubst, panICMSSubst[0]);
    par(lv, 2, 0, lblBaseIPI, txtBaseIPI);
    par(lv, 2, 2, lblIPI, txtIPI);
    lv->addWidget(panBaseCalculoIPI, 2, 4);
    // Each caption and field take two columns, so the three bases start at columns 0, 2 and 4 and
    // end at column 5. That leaves column 7 free for txtICMSSubst.
    for (int i = 0; i < 3; ++i) par(lv, 3, i * 2, lblBase[size_t(i)], txtBase[size_t(i)]);
    lv->addWidget(txtICMSSubst, 3, 7);
    g->addWidget(Frame5[2], 2, 0, 1, 8);

    fraMoeda = ui::criar<QGroupBox>("fraMoeda", aba);
    fraMoeda->setTitle(QStringLiteral("Moeda"));
    auto* lm = new QHBoxLayout(fraMoeda);
    // The group ties the two radio buttons to numbers: 0 for Real and 1 for the other currencies.
    // Code that asks the group for the choice depends on this order.
    optMoeda = new ui::GrupoOpcoes(this);
    const char* moedas[] = {"Real (R$)", "Outras"};
    for (int i = 0; i < 2; ++i) {
        auto* r = ui::criar<QRadioButton>(nomeIndice("optMoeda", i).constData(), fraMoeda);
        r->setText(QString::fromUtf8(moedas[i]));
        optMoeda->adicionar(i, r);
        lm->addWidget(r);
    }
    cmbMoeda = ui::lista("cmbMoeda", fraMoeda);
    lblCotacao = ui::rotulo("lblCotacao", "Cotação", fraMoeda);
    txtCotacao = numero("txtCotacao", fraMoeda);
    lblDataCotacao = ui::rotulo("lblDataCotacao", "Data", fraMoeda);
    txtDataCotacao = caixaData("txtDataCotacao", fraMoeda);
    lblValorOutraMoeda = ui::rotulo("lblValorOutraMoeda", "Valor Unitário", fraMoeda);
    txtValorOutraMoeda = numero("txtValorOutraMoeda", fraMoeda);
    // The quotation fields follow the two options in the same row, each caption just before its
    // field.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbMoeda, lblCotacao, txtCotacao, lblDataCotacao, txtDataCotacao,
                                                      lblValorOutraMoeda, txtValorOutraMoeda})
        lm->addWidget(w);
    g->addWidget(fraMoeda, 3, 0, 1, 8);

    lblCentroProduto = ui::rotulo("lblCentroProduto", "C.Custo", aba);
    lblNumeroSerie = ui::rotulo("lblNumeroSerie", "Nro. Série", aba);
    panNumeroSerie = painel("panNumeroSerie", aba);
    // Shows the total discount; msImprimir writes 0,00 into it when it is blank.
    panDescontoTotal = painel("panDescontoTotal", aba);
    btnDI = ui::botao("btnDI", "Declaração de Importação", aba);
    btnComplemento = ui::botao("btnComplemento", "Dados &Complementares", aba);
    auto* ls = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCentroProduto, lblNumeroSerie, panNumeroSerie, btnBuscarCompativel[2],
                                         btnBuscarCompativel[3], btnDI, btnComplemento, panDescontoTotal})
        ls->addWidget(w);
    g->addLayout(ls, 4, 0, 1, 8);

    grdProduto = ui::criar<ui::Grade>("grdProduto", aba);
    g->addWidget(grdProduto, 5, 0, 1, 8);
    // Only the row of the grid has a stretch, so extra height goes to the list of lines and the
    // entry fields above stay compact.
    g->setRowStretch(5, 1);

    btnGravar[1] = ui::botao("btnGravar1", "&Gravar", aba);
    // The number 2 leads excluir to the product branch, while the save and clear buttons of this
    // tab have index 1.
    btnExcluir[2] = ui::botao("btnExcluir2", "&Excluir", aba);
    btnLimpar[1] = ui::botao("btnLimpar1", "&Limpar", aba);
    auto* lb = new QHBoxLayout;
    // The stretch comes first so that the buttons gather at the right of the row.
    lb->addStretch();
    for (QPushButton* b : {btnGravar[1], btnExcluir[2], btnLimpar[1]}) lb->addWidget(b);
    g->addLayout(lb, 6, 0, 1, 8);
    return aba;
}

// Builds the services tab. It depends on the header tab having been built, because its totals box
// does not create the value panels but takes the copies that montarTotaisCabecalho prepared.
QWidget* frmVenda::montarServicos()
{
    auto* aba = ui::criar<QWidget>("fraPrincipal2", this);
    auto* g = new QGridLayout(aba);
    lblServico = ui::rotulo("lblServico", "Serviço", aba);
    txtServico = ui::caixa("txtServico", aba);
    txtServico->setMaximumWidth(110);
    btnRaioServico = ui::botao("btnRaioServico", "»", aba);
    cmbServico = ui::criar<ui::Combo>("cmbServico", aba);
    btnBuscarServico = ui::botao("btnBuscarServico", "...", aba);
    auto* ls = new QHBoxLayout;
    ls->addWidget(txtServico);
    ls->addWidget(btnRaioServico);
    ls->addWidget(cmbServico, 1);
    ls->addWidget(btnBuscarServico);
    g->addWidget(lblServico, 0, 0);
    g->addLayout(ls, 0, 1, 1, 7);
    lblComplementoServico = ui::rotulo("lblComplementoServico", "Complemento de Descrição", aba);
    txtComplementoServico = ui::caixa("txtComplementoServico", aba);
    // A width of 7 lets the description run from column 1 to column 7, the last of the eight.
    par(g, 1, 0, lblComplementoServico, txtComplementoServico, 7);
    lblValorServico = ui::rotulo("lblValorServico", "Valor Unitário", aba);
    txtValorServico = numero("txtValorServico", aba);
    par(g, 2, 0, lblValorServico, txtValorServico);
    lblQuantidadeServico = ui::rotulo("lblQuantidadeServico", "Quantidade", aba);
    txtQuantidadeServico = numero("txtQuantidadeServico", aba);
    par(g, 2, 2, lblQuantidadeServico, txtQuantidadeServico);
    // The unit of measure and, below, the ISS percentage and value are panels and not boxes: the
    // user sees them but does not type them.
    panUnidadeMedidaServico = painel("panUnidadeMedidaServico", aba);
    par(g, 2, 4, ui::rotulo("lblUnidadeMedidaServico", "Un. Medida", aba), panUnidadeMedidaServico);
    lblCentroServico = ui::rotulo("lblCentroServico", "C.Custo", aba);
    g->addWidget(lblCentroServico, 2, 6);
    panPercentualISS = painel("panPercentualISS", aba);
    par(g, 3, 0, ui::rotulo("lblPercentualISS", "Percentual do ISS", aba), panPercentualISS);
    panValorISS = painel("panValorISS", aba);
    par(g, 3, 2, ui::rotulo("lblValorISS", "Valor do ISS", aba), panValorISS);
    grdServico = ui::criar<ui::Grade>("grdServico", aba);
    g->addWidget(grdServico, 4, 0, 1, 8);
    // As on the items tab, the grid takes the extra height.
    g->setRowStretch(4, 1);
    // The service totals of the header, shown again on their tab.
    auto* totais = ui::criar<QGroupBox>("fraTotaisServicos", aba);
    auto* lt = new QGridLayout(totais);
    // These captions are worded differently from those in the header box, although the panels are
    // copies of the same totals. The panel pointers are read at this moment, so they must already
    // be set.
    const QList<QPair<const char*, QLabel*>> linhas = {{"Total dos Serviços", panServicos[1]},
                                                       {"Total ISS Retido", panISSRetido[1]},
                                                       {"Total ISS à Pagar", panISSPagar[1]},
                                                       {"Retenção IRRF", panIRRF[1]},
                                                       {"Pis, Cofins e CSSL", panPis[1]},
                                                       {"Total Retenção INSS", panINSS[1]}};
    // Three entries per row, each using two columns. Entry 4 gives 4 / 3 = 1 and 4 % 3 = 1, so its
    // caption goes to row 1, column 2 and its panel to column 3.
    for (int i = 0; i < linhas.size(); ++i) {
        lt->addWidget(ui::rotulo(nomeIndice("lblTotalServicos", i).constData(), QString::fromUtf8(linhas[i].first),
                                 totais),
                      i / 3, (i % 3) * 2);
        // The panel was created as a child of the header's totals box. Adding it to this layout
        // changes its parent to this box, which is what makes it appear on the services tab.
        lt->addWidget(linhas[i].second, i / 3, (i % 3) * 2 + 1);
    }
    g->addWidget(totais, 5, 0, 1, 8);
    btnGravar[2] = ui::botao("btnGravar2", "&Gravar", aba);
    // The number 3 leads excluir to the service branch.
    btnExcluir[3] = ui::botao("btnExcluir3", "&Excluir", aba);
    btnLimpar[2] = ui::botao("btnLimpar2", "&Limpar", aba);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    for (QPushButton* b : {btnGravar[2], btnExcluir[3], btnLimpar[2]}) lb->addWidget(b);
    g->addLayout(lb, 6, 0, 1, 8);
    return aba;
}

// Builds the payments tab: one row of fields for the installment being edited, the grid of
// installments, their total and the buttons. It shares no panels with the other tabs, so it does
// not depend on their order, but montarLayout still needs its grid layout and its save button.
QWidget* frmVenda::montarPagamentos()
{
    auto* aba = ui::criar<QWidget>("fraPrincipal3", this);
    auto* g = new QGridLayout(aba);
    lblDataEmissao = ui::rotulo("lblDataEmissao", "Emissão", aba);
    txtDataEmissao = caixaData("txtDataEmissao", aba);
    par(g, 0, 0, lblDataEmissao, txtDataEmissao);
    lblDataVencimento = ui::rotulo("lblDataVencimento", "Vencimento", aba);
    txtDataVencimento = caixaData("txtDataVencimento", aba);
    par(g, 0, 2, lblDataVencimento, txtDataVencimento);
    lblValorOriginal = ui::rotulo("lblValorOriginal", "Valor à Pagar", aba);
    txtValorOriginal = numero("txtValorOriginal", aba);
    par(g, 0, 4, lblValorOriginal, txtValorOriginal);
    lblNumeroDocumento = ui::rotulo("lblNumeroDocumento", "Documento", aba);
    txtNumeroDocumento = ui::caixa("txtNumeroDocumento", aba, 30);
    par(g, 0, 6, lblNumeroDocumento, txtNumeroDocumento);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", aba);
    g->addWidget(grdPagamento, 1, 0, 1, 8);
    // The grid of installments takes the extra height, which keeps the total and the buttons at
    // the foot of the tab.
    g->setRowStretch(1, 1);
    // The caption takes columns 4 and 5 and the panel columns 6 and 7, so the total sits under the
    // right half of the grid.
    g->addWidget(ui::rotulo("lblTotalPagamentos", "Valor Total dos Pagamentos", aba), 2, 4, 1, 2);
    panTotalPagamentos = painel("panTotalPagamentos", aba);
    g->addWidget(panTotalPagamentos, 2, 6, 1, 2);
    btnGravar[3] = ui::botao("btnGravar3", "&Gravar", aba);
    // The number 4 has no case of its own in excluir; it reaches the payment deletion through the
    // default branch.
    btnExcluir[4] = ui::botao("btnExcluir4", "&Excluir", aba);
    btnLimpar[3] = ui::botao("btnLimpar3", "&Limpar", aba);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    for (QPushButton* b : {btnGravar[3], btnExcluir[4], btnLimpar[3]}) lb->addWidget(b);
    g->addLayout(lb, 3, 0, 1, 8);
    return aba;
}
