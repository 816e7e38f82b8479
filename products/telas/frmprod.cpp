// The product register: the window and its controls.
#include "products/telas/frmprod.h"
#include "products/telas/painel_formacao_preco.h"

#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The controls of this window take their texts as UTF-8 literals.
QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
    // The conversion matters for accented texts: the "ç" of "Descrição" takes two bytes in UTF-8
    // and would show as two wrong characters if read as Latin-1.
    return ui::rotulo(nome, QString::fromUtf8(texto), pai);
}

// An ampersand in the text marks the shortcut letter: "&Gravar" answers to Alt+G and "G&rade" to
// Alt+R. A new button on the same tab needs a letter not yet taken.
QPushButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    return ui::botao(nome, QString::fromUtf8(texto), pai);
}

QCheckBox* caixaMarcar(QWidget* pai, const char* nome, const char* texto)
{
    return ui::marca(nome, QString::fromUtf8(texto), pai);
}

// Sets no length limit of its own; callers that need one, as for txtCodigo, set it afterwards.
QLineEdit* caixa(QWidget* pai, const char* nome) { return ui::caixa(nome, pai); }

// A label and its field in a grid row.
template <class W>
void linha(QGridLayout* g, int l, int c, QLabel* rotulo, W* campo, int largura = 1)
{
    // The label goes into column c and the field into the next one. With c = 3 they land in
    // columns 3 and 4, which leaves column 5 for a search button.
    g->addWidget(rotulo, l, c);
    g->addWidget(campo, l, c + 1, 1, largura);
}

} // namespace

// The order counts: the pages are added to the tabs, then filled, then given scrolling, and the
// signals are connected last, because the ligar methods need the pointers that the montar methods
// assign. No product is loaded here.
frmprod::frmprod(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmprod"));
    setWindowTitle(QStringLiteral("Itens de Estoque"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(rotulo(this, "lblTitulo", "Manutenção no Cadastro de Itens de Estoques ( Produtos )"));

    // Frames that no other method needs stay local variables. Their parent widget owns them, so
    // nothing has to delete them.
    auto* fraCodigo = new QGroupBox(QStringLiteral("Código"), this);
    auto* lc = new QGridLayout(fraCodigo);
    lblDescricao = rotulo(fraCodigo, "lblDescricao", "Descrição");
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", fraCodigo);
    lblCodigo = rotulo(fraCodigo, "lblCodigo", "Referência");
    txtCodigo = caixa(fraCodigo, "txtCodigo");
    // The limit applies to text set by code as well as to typing: a reference of 60 characters
    // would show just its first 50. The same holds for the 20 of the bar code.
    txtCodigo->setMaxLength(50);
    btnBuscarCodigo = botao(fraCodigo, "btnBuscarCodigo", "...");
    lblBarra = rotulo(fraCodigo, "lblBarra", "Código de Barras");
    txtBarra = caixa(fraCodigo, "txtBarra");
    txtBarra->setMaxLength(20);
    btnBuscarBarra = botao(fraCodigo, "btnBuscarBarra", "...");
    btnBinoculoReferencia = botao(fraCodigo, "btnBinoculoReferencia", "?");
    btnBinoculoReferencia->setToolTip(QStringLiteral("Pesquisa de Produtos"));
    lc->addWidget(lblDescricao, 0, 0);
    // Spans columns 1 to 6, the full width of the row below it with the reference, the bar code
    // and their buttons.
    lc->addWidget(cmbDescricao, 0, 1, 1, 6);
    lc->addWidget(lblCodigo, 1, 0);
    lc->addWidget(txtCodigo, 1, 1);
    lc->addWidget(btnBuscarCodigo, 1, 2);
    lc->addWidget(lblBarra, 1, 3);
    lc->addWidget(txtBarra, 1, 4);
    lc->addWidget(btnBuscarBarra, 1, 5);
    lc->addWidget(btnBinoculoReferencia, 1, 6);
    auto* fraDetalhes = new QGroupBox(QStringLiteral("Detalhes"), this);
    auto* ldet = new QVBoxLayout(fraDetalhes);
    chkDescricaoComplementar = caixaMarcar(fraDetalhes, "chkDescricaoComplementar", "Complemento/Descrição");
    chkControlarEstoque = caixaMarcar(fraDetalhes, "chkControlarEstoque", "Controlar Estoque");
    chkExibir = caixaMarcar(fraDetalhes, "chkExibir", "Exibir nas Saídas");
    for (QCheckBox* c : {chkDescricaoComplementar, chkControlarEstoque, chkExibir}) ldet->addWidget(c);
    auto* topo = new QHBoxLayout;
    // The stretch of 1 gives all spare width to the code frame; the frame with the three check
    // boxes keeps its natural width.
    topo->addWidget(fraCodigo, 1);
    topo->addWidget(fraDetalhes);
    principal->addLayout(topo);

    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    // Pages and titles are matched by position, and the calls below use the same numbers, from 0
    // for the general data to 6 for the markup. A tab inserted in the middle shifts the indexes
    // after it, and the count of seven appears in the array and in both loops.
    QWidget* paginas[7];
    // Created without a parent; addTab hands each page over to SSTab1.
    for (int i = 0; i < 7; ++i) paginas[i] = new QWidget;
    const char* titulos[] = {"Dados Gerais", "Outras Moedas", "Aliquotas ICMS", "Lista Técnica", "Opções", "Compatibilidades", "Markup"};
    for (int i = 0; i < 7; ++i) SSTab1->addTab(paginas[i], QString::fromUtf8(titulos[i]));
    principal->addWidget(SSTab1, 1);
    montarDadosGerais(paginas[0]);
    montarMoedas(paginas[1]);
    montarICMS(paginas[2]);
    montarComposicao(paginas[3]);
    montarOpcoes(paginas[4]);
    montarCompatibilidade(paginas[5]);
    // On a short screen a tab's fields scroll; its buttons stay in view.
    ui::rolarAcimaDosBotoes(fraGeral, btnGravar);
    // These tabs pass the page itself, while the first one passes fraGeral. In both cases it is
    // the widget whose own layout holds the fields and the save button, so a tab that gains an
    // outer frame must pass that frame instead.
    ui::rolarAcimaDosBotoes(paginas[1], btnGravarMoeda);
    ui::rolarAcimaDosBotoes(paginas[2], btnGravarICMS);
    ui::rolarAcimaDosBotoes(paginas[4], btnGravarOpcoes);
    // The last tab is a finished panel with its own controls. It knows nothing of this window and
    // gets what it needs through the three functions assigned below, so these must be set before
    // the panel is used.
    painelMarkup = new produtos::telas::PainelFormacaoPreco(paginas[6]);
    (new QVBoxLayout(paginas[6]))->addWidget(painelMarkup);
    // Functions are handed over instead of values, because no product is loaded yet at this point
    // and the user can change it later; the panel asks at the moment it needs the answer. They
    // capture this, which outlives the panel, since the panel is a child of the window.
    painelMarkup->produto = [this] { return produtoCarregado(); };
    painelMarkup->permissao = [this] { return permissao(); };
    // The new price travels as text, and whatever atualizarPrecoVenda returns goes back to the
    // panel that asked.
    painelMarkup->aoAtualizarPreco = [this](const QString& p) { return atualizarPrecoVenda(p); };
    // The panel can't close the window it sits in, so it signals the wish and the window unloads
    // itself.
    connect(painelMarkup, &produtos::telas::PainelFormacaoPreco::sair, this, [this] { descarregar(); });
    ligarDadosGerais();
    ligarMoedas();
    ligarICMS();
    ligarComposicao();
    ligarCompatibilidade();
}

// Fills fraGeral on a grid of six columns, read as two halves of label, field and button: columns
// 0 to 2 and 3 to 5. Row 0 has the origin, rows 1 to 6 the single fields, rows 7 and 8 two frames
// each, and row 9 the buttons. A row inserted in between means renumbering the ones below it.
void frmprod::montarDadosGerais(QWidget* aba)
{
    auto* la = new QVBoxLayout(aba);
    // A member, unlike the other frames of this tab, because the constructor needs it again to
    // make the fields scroll.
    fraGeral = ui::criar<QGroupBox>("fraGeral", aba);
    la->addWidget(fraGeral);
    auto* g = new QGridLayout(fraGeral);

    auto* fraOrigem = new QGroupBox(QStringLiteral("Origem/Tipo"), fraGeral);
    auto* lo = new QHBoxLayout(fraOrigem);
    chkMateriaPrima = caixaMarcar(fraOrigem, "chkMateriaPrima", "Matéria Prima");
    chkProdutoTerceiro = caixaMarcar(fraOrigem, "chkProdutoTerceiro", "Revenda");
    chkNacional = caixaMarcar(fraOrigem, "chkNacional", "Nacional");
    chkImportado = caixaMarcar(fraOrigem, "chkImportado", "Importado");
    // Check boxes in a group box don't exclude one another, so a product can be marked as raw
    // material and imported at the same time.
    for (QCheckBox* c : {chkMateriaPrima, chkProdutoTerceiro, chkNacional, chkImportado}) lo->addWidget(c);
    g->addWidget(fraOrigem, 0, 0, 1, 6);

    lblUnidade = rotulo(fraGeral, "lblUnidade", "Unidade de Medida");
    cmbUnidade = ui::lista("cmbUnidade", fraGeral);
    btnBuscarUnidade = botao(fraGeral, "btnBuscarUnidade", "...");
    lblGrupo = rotulo(fraGeral, "lblGrupo", "Sub-Grupo");
    cmbGrupo = ui::lista("cmbGrupo", fraGeral);
    btnBuscarGrupo = botao(fraGeral, "btnBuscarGrupo", "...");
    lblMarca = rotulo(fraGeral, "lblMarca", "Marca");
    cmbMarca = ui::lista("cmbMarca", fraGeral);
    btnBuscarMarca = botao(fraGeral, "btnBuscarMarca", "...");
    lblGrupoEstoque = rotulo(fraGeral, "lblGrupoEstoque", "Grupo Estoque");
    cmbGrupoEstoque = ui::lista("cmbGrupoEstoque", fraGeral);
    // With c = 0 the pair takes columns 0 and 1 and its search button column 2; with c = 3 it
    // takes 3 and 4, and the button column 5. The stock group has no such button, so its last cell
    // stays empty.
    linha(g, 1, 0, lblUnidade, cmbUnidade);
    g->addWidget(btnBuscarUnidade, 1, 2);
    linha(g, 1, 3, lblGrupo, cmbGrupo);
    g->addWidget(btnBuscarGrupo, 1, 5);
    linha(g, 2, 0, lblMarca, cmbMarca);
    g->addWidget(btnBuscarMarca, 2, 2);
    linha(g, 2, 3, lblGrupoEstoque, cmbGrupoEstoque);

    lblAliquotaIPI = rotulo(fraGeral, "lblAliquotaIPI", "Alíquota do IPI (%)");
    txtAliquotaIPI = caixa(fraGeral, "txtAliquotaIPI");
    lblDescontoICMS = rotulo(fraGeral, "lblDescontoICMS", "Desconto Base ICMS (%)");
    txtDescontoICMS = caixa(fraGeral, "txtDescontoICMS");
    lblDescontoIPI = rotulo(fraGeral, "lblDescontoIPI", "Desconto Base IPI (%)");
    txtDescontoIPI = caixa(fraGeral, "txtDescontoIPI");
    lblEmpacotamento = rotulo(fraGeral, "lblEmpacotamento", "Empacotamento");
    txtEmpacotamento = caixa(fraGeral, "txtEmpacotamento");
    lblPercentualComissao = rotulo(fraGeral, "lblPercentualComissao", "Comissão s/ Vendas");
    txtPercentualComissao = caixa(fraGeral, "txtPercentualComissao");
    txtLocal = caixa(fraGeral, "txtLocal");
    txtSituacaoTributaria = caixa(fraGeral, "txtSituacaoTributaria");
    linha(g, 3, 0, lblAliquotaIPI, txtAliquotaIPI);
    linha(g, 3, 3, lblDescontoICMS, txtDescontoICMS);
    linha(g, 4, 0, lblDescontoIPI, txtDescontoIPI);
    linha(g, 4, 3, lblEmpacotamento, txtEmpacotamento);
    linha(g, 5, 0, lblPercentualComissao, txtPercentualComissao);
    // This label and the one in the next row are created in place with no member to hold them;
    // other code can reach them through the object name alone.
    linha(g, 5, 3, rotulo(fraGeral, "lblLocal", "Local"), txtLocal);
    linha(g, 6, 0, rotulo(fraGeral, "lblSituacaoTributaria", "Situação Tributária"), txtSituacaoTributaria);

    auto* fraClassificacao = new QGroupBox(QStringLiteral("Classificação"), fraGeral);
    auto* lcl = new QGridLayout(fraClassificacao);
    lblOrigem = rotulo(fraClassificacao, "lblOrigem", "Origem");
    cboOrigem = ui::lista("cboOrigem", fraClassificacao);
    lblSituacao = rotulo(fraClassificacao, "lblSituacao", "Sit.Tributaria");
    cboSituacao = ui::lista("cboSituacao", fraClassificacao);
    lblClassificacao = rotulo(fraClassificacao, "lblClassificacao", "NCM/NBM");
    cmbClassificacao = ui::lista("cmbClassificacao", fraClassificacao);
    btnBuscarClassificacao = botao(fraClassificacao, "btnBuscarClassificacao", "...");
    lblCusto = rotulo(fraClassificacao, "lblCusto", "C. Custo");
    cmbCusto = ui::lista("cmbCusto", fraClassificacao);
    // Built with ui::painel and not as a text box, since the last serial number is shown here and
    // not typed.
    lblNSerie = ui::painel("lblNSerie", fraClassificacao);
    linha(lcl, 0, 0, lblOrigem, cboOrigem);
    linha(lcl, 1, 0, lblSituacao, cboSituacao);
    linha(lcl, 2, 0, lblClassificacao, cmbClassificacao);
    lcl->addWidget(btnBuscarClassificacao, 2, 2);
    linha(lcl, 3, 0, lblCusto, cmbCusto);
    linha(lcl, 4, 0, rotulo(fraClassificacao, "lblUltimoNumeroSerie", "Último Número de Série"), lblNSerie);
    // Takes columns 0 to 2; the transport frame takes 3 to 5 of the same row, so the two stand
    // side by side. Row 8 repeats this split for stock limits and values.
    g->addWidget(fraClassificacao, 7, 0, 1, 3);

    auto* fraTransporte = new QGroupBox(QStringLiteral("Dados de Transporte"), fraGeral);
    auto* lt = new QGridLayout(fraTransporte);
    lblEspecie = rotulo(fraTransporte, "lblEspecie", "Espécie");
    cmbEspecie = ui::lista("cmbEspecie", fraTransporte);
    btnBuscarEspecie = botao(fraTransporte, "btnBuscarEspecie", "...");
    lblPesoBruto = rotulo(fraTransporte, "lblPesoBruto", "Peso Bruto");
    txtPesoBruto = caixa(fraTransporte, "txtPesoBruto");
    lblPesoLiquido = rotulo(fraTransporte, "lblPesoLiquido", "Peso Liquido");
    txtPesoLiquido = caixa(fraTransporte, "txtPesoLiquido");
    lblQuantidadeEmbalagem = rotulo(fraTransporte, "lblQuantidadeEmbalagem", "Qtde por Embalagem");
    txtQuantidadeEmbalagem = caixa(fraTransporte, "txtQuantidadeEmbalagem");
    linha(lt, 0, 0, lblEspecie, cmbEspecie);
    lt->addWidget(btnBuscarEspecie, 0, 2);
    linha(lt, 1, 0, lblPesoBruto, txtPesoBruto);
    linha(lt, 2, 0, lblPesoLiquido, txtPesoLiquido);
    linha(lt, 3, 0, lblQuantidadeEmbalagem, txtQuantidadeEmbalagem);
    g->addWidget(fraTransporte, 7, 3, 1, 3);

    auto* fraEstoque = new QGroupBox(QStringLiteral("Estoque"), fraGeral);
    auto* le = new QGridLayout(fraEstoque);
    lblMinimo = rotulo(fraEstoque, "lblMinimo", "Qtde Mínima");
    txtMinimo = caixa(fraEstoque, "txtMinimo");
    lblMaximo = rotulo(fraEstoque, "lblMaximo", "Qtde Máxima");
    txtMaximo = caixa(fraEstoque, "txtMaximo");
    linha(le, 0, 0, lblMinimo, txtMinimo);
    linha(le, 1, 0, lblMaximo, txtMaximo);
    g->addWidget(fraEstoque, 8, 0, 1, 3);

    auto* fraValores = new QGroupBox(QStringLiteral("Valores"), fraGeral);
    auto* lv = new QGridLayout(fraValores);
    lblValorReal = rotulo(fraValores, "lblValorReal", "Valor Unitário Venda");
    // The sale price uses a masked box while the resale price below is a plain one, so code that
    // handles both prices has to mind the two different types.
    txtValorReal = ui::criar<ui::CaixaMascara>("txtValorReal", fraValores);
    lblValorRevenda = rotulo(fraValores, "lblValorRevenda", "Valor Unitário Revenda");
    txtValorRevenda = caixa(fraValores, "txtValorRevenda");
    // Stock balance and last cost are results, so they appear in panels between the editable
    // prices and the buttons and take no typing.
    panEstoque = ui::painel("panEstoque", fraValores);
    lblValorCusto = ui::painel("lblValorCusto", fraValores);
    linha(lv, 0, 0, lblValorReal, txtValorReal);
    linha(lv, 1, 0, lblValorRevenda, txtValorRevenda);
    linha(lv, 2, 0, rotulo(fraValores, "lblEstoque", "Saldo Estoque Atual"), panEstoque);
    linha(lv, 3, 0, rotulo(fraValores, "lblCusto", "Último Valor de Custo"), lblValorCusto);
    g->addWidget(fraValores, 8, 3, 1, 3);

    auto* botoes = new QHBoxLayout;
    btnGravar = botao(fraGeral, "btnGravar", "&Gravar");
    btnExcluir = botao(fraGeral, "btnExcluir", "&Excluir");
    btnLimpar = botao(fraGeral, "btnLimpar", "&Limpar");
    btnSair = botao(fraGeral, "btnSair", "&Sair");
    btnGrade = botao(fraGeral, "btnGrade", "G&rade");
    btnNsExterno = botao(fraGeral, "btnNsExterno", "N.Série ext");
    btnWeb = botao(fraGeral, "btnWeb", "&Web");
    // The buttons stand in the order of this list. They belong to the grid of fraGeral because the
    // constructor names btnGravar as the button to keep in view when the fields above it scroll.
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair, btnGrade, btnNsExterno, btnWeb}) botoes->addWidget(b);
    g->addLayout(botoes, 9, 0, 1, 6);
}

// Has no outer frame: the grid is installed on the page itself, which is why the constructor
// passes the page and not a frame when it adds scrolling.
void frmprod::montarMoedas(QWidget* aba)
{
    auto* g = new QGridLayout(aba);
    // The text breaks off on purpose, since the currency chosen in the list beside it completes
    // the phrase.
    lblMoeda = rotulo(aba, "lblMoeda", "Valor Unitário em ");
    cmbMoeda = ui::lista("cmbMoeda", aba);
    btnBuscarMoeda = botao(aba, "btnBuscarMoeda", "...");
    lblQuantidadeMoeda = rotulo(aba, "lblQuantidadeMoeda", "Qtde de Moedas");
    txtQuantidadeMoeda = caixa(aba, "txtQuantidadeMoeda");
    chkMoedaPadrao = caixaMarcar(aba, "chkMoedaPadrao", "Moeda Padrão nas Transações");
    grdMoeda = ui::criar<ui::Grade>("grdMoeda", aba);
    linha(g, 0, 0, lblMoeda, cmbMoeda);
    g->addWidget(btnBuscarMoeda, 0, 2);
    linha(g, 1, 0, lblQuantidadeMoeda, txtQuantidadeMoeda);
    // Running over columns 2 and 3, the check box makes this grid four columns wide, one more than
    // the row above it uses. The table and the button row span the same four.
    g->addWidget(chkMoedaPadrao, 1, 2, 1, 2);
    g->addWidget(grdMoeda, 2, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    btnGravarMoeda = botao(aba, "btnGravarMoeda", "&Gravar");
    btnLimparMoeda = botao(aba, "btnLimparMoeda", "&Limpar");
    btnExcluirMoeda = botao(aba, "btnExcluirMoeda", "&Excluir");
    btnSairMoeda = botao(aba, "btnSairMoeda", "&Sair");
    for (QPushButton* b : {btnGravarMoeda, btnLimparMoeda, btnExcluirMoeda, btnSairMoeda}) botoes->addWidget(b);
    g->addLayout(botoes, 3, 0, 1, 4);
}

// Creates the six tax fields in a loop and places them afterwards, because they are divided
// between the page and a frame. The index ties things together: lblICMS[i], txtICMS[i] and
// legendas[i] describe the same field.
void frmprod::montarICMS(QWidget* aba)
{
    auto* g = new QGridLayout(aba);
    lblEstado = rotulo(aba, "lblEstado", "Unidade Federativa/UF");
    cmbEstado = ui::lista("cmbEstado", aba);
    btnBuscarEstado = botao(aba, "btnBuscarEstado", "...");
    linha(g, 0, 0, lblEstado, cmbEstado);
    g->addWidget(btnBuscarEstado, 0, 2);
    // The position of a caption is the number of its field. Another field means changing this
    // list, the loop limit of 6 and, if it falls inside the frame, the range test in the loop.
    const char* legendas[] = {"Alíquota de ICMS (%)", "Redução Base ICMS  (%)", "Alíquota Interna de ICMS (%)",
                              "Alíquota de MVA-ST (%)", "Redução Base ICMS-ST (%)", "Cód. Situação Tributária"};
    chkSituacaoTributaria = caixaMarcar(aba, "chkSituacaoTributaria", "Substituição Tributária - Substituto");
    // Must exist before the loop, which uses it as parent for three of the fields.
    fraSubstituicao = ui::criar<QGroupBox>("fraSubstituicao", aba);
    fraSubstituicao->setTitle(QStringLiteral("Substituição Tributária - Contribuinte Substituto"));
    auto* ls = new QGridLayout(fraSubstituicao);
    for (int i = 0; i < 6; ++i) {
        // Fields 2, 3 and 4 belong to the frame and the others to the page: i = 1 gives the page,
        // i = 2 the frame and i = 5 the page again. With the frame as parent, disabling or hiding
        // it acts on all three fields at once.
        QWidget* pai = i >= 2 && i <= 4 ? fraSubstituicao : aba;
        // Builds names such as lblICMS_3. The bytes come from a temporary that lives until the end
        // of this statement, so the pointer mustn't be kept in a variable and used later.
        lblICMS[i] = rotulo(pai, QStringLiteral("lblICMS_%1").arg(i).toLatin1().constData(), legendas[i]);
        txtICMS[i] = caixa(pai, QStringLiteral("txtICMS_%1").arg(i).toLatin1().constData());
    }
    linha(g, 1, 0, lblICMS[0], txtICMS[0]);
    linha(g, 2, 0, lblICMS[1], txtICMS[1]);
    g->addWidget(chkSituacaoTributaria, 3, 0, 1, 3);
    // Subtracting 2 turns the field number into a row of the frame's own grid: field 2 goes to row
    // 0 and field 4 to row 2.
    for (int i = 2; i <= 4; ++i) linha(ls, i - 2, 0, lblICMS[i], txtICMS[i]);
    // Row 4 lies right below the check box for tax substitution and above field 5, so the fields
    // read down the screen in the order of their numbers.
    g->addWidget(fraSubstituicao, 4, 0, 1, 3);
    linha(g, 5, 0, lblICMS[5], txtICMS[5]);
    btnMontarTabelaICMS = botao(aba, "btnMontarTabelaICMS", "Montar tabela Origem/Destino, Res.Fed. 22/89");
    g->addWidget(btnMontarTabelaICMS, 6, 0, 1, 3);
    grdICMS = ui::criar<ui::Grade>("grdICMS", aba);
    g->addWidget(grdICMS, 7, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    btnGravarICMS = botao(aba, "btnGravarICMS", "&Gravar");
    btnLimparICMS = botao(aba, "btnLimparICMS", "&Limpar");
    btnExcluirICMS = botao(aba, "btnExcluirICMS", "&Excluir");
    btnSairICMS = botao(aba, "btnSairICMS", "&Sair");
    for (QPushButton* b : {btnGravarICMS, btnLimparICMS, btnExcluirICMS, btnSairICMS}) botoes->addWidget(b);
    // The button row comes last, below the table, and spans the three columns of the page.
    g->addLayout(botoes, 8, 0, 1, 3);
}

// Builds a single column of five framed fields with the buttons below. The fields are created
// first, because the helper takes a finished widget and puts a frame round it.
void frmprod::montarOpcoes(QWidget* aba)
{
    auto* g = new QGridLayout(aba);
    // Wraps one field in its own titled frame and places the frame at row l, column c. It captures
    // the page and the grid by reference, which is enough because it is called only while this
    // method runs.
    auto moldura = [&](const char* titulo, QWidget* campo, int l, int c, const char* legenda = nullptr) {
        auto* f = new QGroupBox(QString::fromUtf8(titulo), aba);
        auto* lf = new QHBoxLayout(f);
        // The caption is optional. The ANP code and the RECOPI number pass one because their frame
        // titles name the subject and not the field; for the others the field fills the frame
        // alone.
        if (legenda) lf->addWidget(new QLabel(QString::fromUtf8(legenda), f));
        // The field was created on the page; it moves into the frame, which then owns it.
        campo->setParent(f);
        lf->addWidget(campo, 1);
        g->addWidget(f, l, c);
    };
    txtAbreviacao = caixa(aba, "txtAbreviacao");
    txtAbreviacao->setMaxLength(50);
    // Long description and note use multi-line editors, which keep line breaks; the remaining
    // fields of this tab are single-line boxes.
    txtDescricaoLonga = ui::criar<QPlainTextEdit>("txtDescricaoLonga", aba);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", aba);
    txtCodigoANP = caixa(aba, "txtCodigoANP");
    txtRecopi = caixa(aba, "txtRecopi");
    moldura("Descrição Reduzida / Etiqueta", txtAbreviacao, 0, 0);
    moldura("Descrição Longa", txtDescricaoLonga, 1, 0);
    moldura("Observação", txtObservacao, 2, 0);
    moldura("Combustivel", txtCodigoANP, 3, 0, "Código ANP");
    moldura("Operação com Papel Imune", txtRecopi, 4, 0, "Número RECOPI");
    auto* botoes = new QHBoxLayout;
    // Two buttons are enough here: the tab has no table of rows, so there is no entry to clear and
    // none to delete.
    btnGravarOpcoes = botao(aba, "btnGravarOpcoes", "&Gravar");
    btnSairOpcoes = botao(aba, "btnSairOpcoes", "&Sair");
    botoes->addWidget(btnGravarOpcoes);
    botoes->addWidget(btnSairOpcoes);
    // Row 5 follows the five frames in rows 0 to 4. A further frame would take this number and
    // push the buttons down.
    g->addLayout(botoes, 5, 0);
}
