// The product register: the tab "Dados Gerais" and "Opções", loading, searching and saving.
#include "products/telas/frmprod.h"
#include "products/telas/painel_formacao_preco.h"

#include "calc/impostos_produto.h"
#include "calc/leitores.h"
#include "calc/telas/estoque_rotulo.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/telas/cadastros_diversos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "products/produto.h"
#include "products/telas/apoio_telas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace produtos;
using namespace produtos::telas;

namespace {

// A disabled field takes the background of the frame around it, so it blends in; an enabled one
// gets the normal field colour. State and colour are set together so that they cannot drift apart.
void pintarCampo(QWidget* campo, bool habilitado, QWidget* moldura)
{
    campo->setEnabled(habilitado);
    ui::definirCorFundo(campo, habilitado ? ui::corFundoCampo() : ui::corFundo(moldura));
}

} // namespace

// The tag of cmbDescricao is the one record of which product is loaded, and the other tabs depend
// on it through this method. An empty tag converts to 0, which stands for a product not stored
// yet.
long frmprod::produtoCarregado() const { return cmbDescricao->tag().toLong(); }
// The permission is carried as a number in the window's own tag and passed on to the save and
// delete functions.
qint16 frmprod::permissao() const { return qint16(tag().toInt()); }

// Connects the widgets of the general tab, the Options save button and the exit buttons of the
// other tabs, so all of them must have been created before this runs.
void frmprod::ligarDadosGerais()
{
    // Lists refilled on each drop-down.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Produto"), QStringLiteral("ProdutoID"), QStringLiteral("Descricao"),
                              {}, false, false);
    });
    // One row for each combo that differs only in its label, table, key and text column, so a
    // single loop can connect them. Combos that need an extra description column are connected
    // separately below.
    struct Lista {
        ui::Combo* combo;
        QLabel* rotulo;
        const char* tabela;
        const char* chave;
        const char* texto;
    };
    const Lista listas[] = {
        {cmbUnidade, lblUnidade, "UnidadeMedida", "UnidadeMedidaID", "Descricao"},
        {cmbGrupo, lblGrupo, "SubGrupoProduto", "SubGrupoProdutoID", "Descricao"},
        {cmbMarca, lblMarca, "Marca", "MarcaID", "Descricao"},
        {cmbGrupoEstoque, lblGrupoEstoque, "GrupoEstoque", "GrupoEstoqueId", "Descricao"},
        {cmbEspecie, lblEspecie, "Especie", "EspecieID", "Descricao"},
        {cmbCusto, lblCusto, "CentroCusto", "CentroCustoID", "Codigo"},
    };
    // Each row is captured by value because the array is local and is gone by the time a list
    // opens. The copied char pointers remain valid, since they point to string literals.
    for (const Lista& l : listas)
        connect(l.combo, &ui::Combo::abrindoLista, this, [l] {
            gfMontarComboFixa(l.combo, l.rotulo, QLatin1String(l.tabela), QLatin1String(l.chave), QLatin1String(l.texto), false, {}, false);
        });
    connect(cmbClassificacao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbClassificacao, lblClassificacao, QStringLiteral("ClassificacaoFiscal"), QStringLiteral("ClassificacaoFiscalID"),
                          QStringLiteral("Codigo"), false, QStringLiteral("Descricao"), false);
    });
    // Here the id is both key and text, with the description as the additional column.
    connect(cboOrigem, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboOrigem, lblOrigem, QStringLiteral("Origem"), QStringLiteral("OrigemID"), QStringLiteral("OrigemID"), false,
                          QStringLiteral("Descricao"), true);
    });
    connect(cboSituacao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboTributacaoFixa(cboSituacao, lblSituacao, QStringLiteral("SituacaoTributaria"), QStringLiteral("SituacaoTributariaID"),
                                    QStringLiteral("SituacaoTributariaID"), false, QStringLiteral("Descricao"));
    });
    // Both combos feed the same method, so the combined code is rebuilt whichever of the two is
    // chosen last.
    connect(cboOrigem, &ui::Combo::clique, this, &frmprod::comporSituacaoTributaria);
    connect(cboSituacao, &ui::Combo::clique, this, &frmprod::comporSituacaoTributaria);

    // Searches.
    connect(cmbDescricao, &ui::Combo::clique, this, &frmprod::aoClicarDescricao);
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmprod::buscarPorCodigo);
    connect(btnBuscarBarra, &QPushButton::clicked, this, &frmprod::buscarPorBarra);
    connect(btnBinoculoReferencia, &QPushButton::clicked, this, &frmprod::pesquisarLista);
    // Makes F5 in a field run its search. The inner lambda keeps its own copy of the function,
    // because the parameter no longer exists when a key is pressed.
    auto f5 = [](QWidget* campo, std::function<void()> busca) {
        ui::aoTeclar(campo, [busca](int& c, Qt::KeyboardModifiers) {
            if (c == ui::tecla::F5) busca();
        });
    };
    f5(txtCodigo, [this] { buscarPorCodigo(); });
    f5(txtBarra, [this] { buscarPorBarra(); });
    // Goes through the click handler, so F5 reloads the product selected in the list and does
    // nothing when none is selected.
    f5(cmbDescricao, [this] { aoClicarDescricao(); });

    // Enter saves from these fields; every field selects its text on entry.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmbDescricao, txtCodigo, txtBarra, txtValorReal, txtValorRevenda, txtAliquotaIPI, txtDescontoICMS, txtDescontoIPI,
             txtEmpacotamento, txtPercentualComissao, txtMinimo, txtMaximo, txtPesoBruto, txtPesoLiquido, txtQuantidadeEmbalagem,
             txtSituacaoTributaria, cmbUnidade, cmbGrupo, cmbMarca, cmbGrupoEstoque, cmbEspecie, cmbCusto, cmbClassificacao, cboOrigem,
             cboSituacao, chkImportado, chkNacional, chkMateriaPrima, chkProdutoTerceiro, chkExibir, txtAbreviacao})
        ui::enterPressiona(w, btnGravar);
    // This list is not the same as the one above: txtLocal, txtCodigoANP and txtRecopi select
    // their text but do not save on Enter. A new field has to be considered for each list
    // separately.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtCodigo, txtBarra, txtValorReal, txtValorRevenda, txtAliquotaIPI,
                                                      txtDescontoICMS, txtDescontoIPI, txtEmpacotamento, txtPercentualComissao, txtLocal,
                                                      txtSituacaoTributaria, txtMinimo, txtMaximo, txtPesoBruto, txtPesoLiquido,
                                                      txtQuantidadeEmbalagem, txtAbreviacao, txtCodigoANP, txtRecopi})
        ui::selecionarAoFocar(w);

    connect(btnGravar, &QPushButton::clicked, this, &frmprod::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmprod::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigo->setFocus();
    });
    connect(btnGravarOpcoes, &QPushButton::clicked, this, &frmprod::gravarOpcoes);
    // Every tab has its own exit button, and all of them close the whole window, not just the tab.
    for (QPushButton* b : {btnSair, btnSairOpcoes, btnSairMoeda, btnSairICMS, btnSairComposicao, btnSairCompatibilidade})
        connect(b, &QPushButton::clicked, this, [this] { descarregar(); });

    // Satellite registers.
    connect(btnBuscarClassificacao, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmClass"), false); });
    connect(btnBuscarUnidade, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmunime"), false); });
    connect(btnBuscarMarca, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmmarca"), false); });
    connect(btnBuscarGrupo, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmSGrPr"), false); });
    connect(btnBuscarEspecie, &QPushButton::clicked, this, &frmprod::abrirEspecie);
    // The product id is read at the moment of the click, so the window opens for the product
    // loaded then. btnGrade is enabled only while one is loaded.
    connect(btnGrade, &QPushButton::clicked, this,
            [this] { abrirJanela(QStringLiteral("frmProdutoGrade"), true, {.glParametro1 = produtoCarregado()}); });
    connect(btnNsExterno, &QPushButton::clicked, this,
            [this] { abrirJanela(QStringLiteral("frmProdutoSerieExt"), true, {.glParametro1 = produtoCarregado()}); });
    connect(btnWeb, &QPushButton::clicked, this, [this] {
        abrirJanela(QStringLiteral("frmProdutoWeb"), true, {.glParametro1 = produtoCarregado(), .glParametro2 = 1});
    });
}

// Single place for opening other windows by name. A modal call returns only after that window is
// closed, which pesquisarLista relies on to read the answer.
void frmprod::abrirJanela(const QString& psNome, bool pbModal, const comum::ParametrosJanela& parametros)
{
    if (pbModal)
        comum::abrirModal(psNome, parametros);
    else
        comum::abrirJanela(psNome, parametros);
}

// The packaging kinds write with this window's permission.
void frmprod::abrirEspecie()
{
    // The window is created by name and comes back as a general type. If it is missing or of
    // another class the cast gives null and nothing opens.
    if (auto* f = dynamic_cast<frmEspecie*>(ui::criarJanela(QStringLiteral("frmEspecie")))) {
        // Must precede mostrarModal, which does not return until the window is closed; set
        // afterwards, the permission would come too late.
        f->definirPermissaoOrigem(permissao());
        f->mostrarModal();
    }
}

// Adapts the window to the configured rules once, when it loads. The two flags stored here are
// used later by msLimpar, mostrarProduto, gravar and atualizarPrecoVenda, so a rule changed while
// the window is open is not seen by them.
void frmprod::aoCarregar()
{
    gfCentralizarFormulario(this);
    const RegrasProduto r = lerRegrasProduto();
    revendaHabilitada_ = r.revendaHabilitada;
    empacotamentoHabilitado_ = r.empacotamentoHabilitado;
    lblValorRevenda->setEnabled(revendaHabilitada_);
    txtValorRevenda->clear();
    pintarCampo(txtValorRevenda, revendaHabilitada_, fraGeral);
    // Tab 2 is shown only when the ICMS rate does not come from "Estado". Visibility is separate
    // from the enabling in habilitarProduto, which runs over this tab even when it is hidden.
    SSTab1->definirAbaVisivel(2, gfPegarOrigemAliquotaICMS() != QLatin1String("Estado"));
    // Without packaging, tab 3 is hidden, the fiscal classification list is emptied and the tax
    // situation check box is disabled.
    if (empacotamentoHabilitado_) {
        lblClassificacao->setEnabled(true);
        pintarCampo(cmbClassificacao, true, fraGeral);
        chkSituacaoTributaria->setEnabled(true);
    } else {
        SSTab1->definirAbaVisivel(3, false);
        cmbClassificacao->limpar();
        chkSituacaoTributaria->setEnabled(false);
    }
    lblEmpacotamento->setEnabled(empacotamentoHabilitado_);
    pintarCampo(txtEmpacotamento, empacotamentoHabilitado_, fraGeral);
    // Appends as many zeros as there are configured decimal places: 2 gives "###,###,##0.00" and 4
    // gives "###,###,##0.0000".
    txtValorReal->definirFormato(QStringLiteral("###,###,##0.") + QString(gfPegarQuantidadeCasasValorUnitario().toInt(), QLatin1Char('0')));
    // Comes last because msLimpar chooses the packaging default from empacotamentoHabilitado_,
    // which is set above.
    msLimpar();
}

// The form base has run the access check by now.
void frmprod::aoAtivar()
{
    // The title and the focus jump apply only when product codes are generated automatically.
    if (!gfPegarGerarCodigoProduto()) return;
    setWindowTitle(QStringLiteral("Itens de Estoque [Gera Referência Automoatico]"));
    // Six Tabs move the focus six stops forward, so the place where it lands depends on the tab
    // order of the window. Inserting a field near the start changes it.
    gfEnviarSequenciaTeclas(QStringLiteral("{TAB}").repeated(6), false);
}

// Opens or closes everything that needs a stored product. btnGravar is left out because it must
// also work for a new one, and btnNsExterno is switched by msLimpar and msMontar themselves.
void frmprod::habilitarProduto(bool pbCarregado)
{
    for (QPushButton* b : {btnExcluir, btnGrade, btnWeb, btnGravarMoeda, btnGravarICMS, btnGravarComposicao, btnGravarOpcoes,
                           btnGravarCompatibilidade})
        b->setEnabled(pbCarregado);
    // Tab 0 holds the general data and is not touched, so a new product can always be entered
    // there.
    for (int aba = 1; aba <= 6; ++aba) SSTab1->definirAbaHabilitada(aba, pbCarregado);
}

// Puts the whole window into the state for a new product, including the editors of the other tabs.
// It also empties the footer, so a caller that wants to show a message must do so after this call,
// as msMontar does.
void frmprod::msLimpar()
{
    painelMarkup->msLimparFormatacaoPreco();
    gfMostrarMensagemRodape(QString());
    habilitarProduto(false);
    btnNsExterno->setEnabled(false);
    btnGravar->setEnabled(true);
    // A new product defaults to the first cost centre.
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"), QStringLiteral("Codigo"), false, {},
                      false);
    // An empty cost centre table leaves the combo without a selection.
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    // From here on produtoCarregado() returns 0, so the next save is for a new product and not for
    // the one shown before.
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    txtCodigo->clear();
    txtBarra->clear();
    lblNSerie->clear();
    for (QCheckBox* c : {chkProdutoTerceiro, chkMateriaPrima, chkImportado, chkNacional, chkDescricaoComplementar}) c->setChecked(false);
    // Unlike the boxes above, these two start checked: a new product is shown on output and has
    // its stock controlled unless the user says otherwise.
    chkExibir->setChecked(true);
    chkControlarEstoque->setChecked(true);
    panEstoque->clear();
    ui::definirCorFundo(panEstoque, palette().color(QPalette::Button));
    ui::definirCorTexto(panEstoque, Qt::blue);
    txtValorReal->definirTexto(QString());
    for (QLineEdit* t : {txtAbreviacao, txtValorRevenda, txtLocal, txtSituacaoTributaria, txtAliquotaIPI, txtMinimo, txtMaximo, txtPesoBruto,
                         txtQuantidadeEmbalagem, txtPesoLiquido, txtPercentualComissao})
        t->clear();
    lblValorCusto->clear();
    txtDescontoICMS->setText(QStringLiteral("0,00"));
    txtDescontoIPI->setText(QStringLiteral("0,00"));
    // With packaging in use the factor starts at 1; otherwise the field stays empty, as
    // mostrarProduto also keeps it.
    txtEmpacotamento->setText(empacotamentoHabilitado_ ? QStringLiteral("1") : QString());
    // These combos only lose their selection and keep their rows, while the three in the next loop
    // lose rows and tag as well.
    for (ui::Combo* c : {cmbUnidade, cmbGrupo, cmbMarca, cmbGrupoEstoque, cmbEspecie}) c->definirIndice(-1);
    for (ui::Combo* c : {cmbClassificacao, cboOrigem, cboSituacao}) {
        c->definirTag(QString());
        c->limpar();
    }
    // The grids are configured and not filled, because there is no product whose rows could be
    // listed.
    msConfigurarGridMoeda();
    msConfigurarGridICMS();
    msConfigurarGridComposicao();
    msConfigurarGridCompatibilidade();
    msLimparMoeda();
    msLimparICMS();
    msLimparComposicao();
    msLimparCompatibilidade();
    msLimparOpcoes();
    gfMostrarMensagemRodape(QString());
}

// Copies the screen into a DadosProduto without checking anything. Amounts, rates and weights stay
// as the typed text, so validating them is left to consistirProduto, which gravar calls next.
// Combos deliver ids, not the visible text.
DadosProduto frmprod::lerTela() const
{
    DadosProduto d;
    // 0 for a new product; any other value identifies the product being changed.
    d.produtoID = produtoCarregado();
    d.centroCustoID = escolha(cmbCusto);
    d.descricao = cmbDescricao->texto();
    d.codigo = txtCodigo->text();
    d.codigoBarra = txtBarra->text();
    d.importado = chkImportado->isChecked();
    d.nacional = chkNacional->isChecked();
    d.revenda = chkProdutoTerceiro->isChecked();
    d.materiaPrima = chkMateriaPrima->isChecked();
    d.exibirSaida = chkExibir->isChecked();
    d.controlarEstoque = chkControlarEstoque->isChecked();
    d.descricaoComplementar = chkDescricaoComplementar->isChecked();
    d.valorReal = txtValorReal->texto();
    d.valorRevenda = txtValorRevenda->text();
    d.unidadeMedidaID = escolha(cmbUnidade);
    d.aliquotaIPI = txtAliquotaIPI->text();
    d.percentualComissao = txtPercentualComissao->text();
    d.descontoICMS = txtDescontoICMS->text();
    d.descontoIPI = txtDescontoIPI->text();
    d.empacotamento = txtEmpacotamento->text();
    d.subGrupoProdutoID = escolha(cmbGrupo);
    d.marcaID = escolha(cmbMarca);
    d.grupoEstoqueID = escolha(cmbGrupoEstoque);
    d.localArmazenagem = txtLocal->text();
    d.situacaoTributaria = txtSituacaoTributaria->text();
    d.origemID = escolha(cboOrigem);
    d.situacaoTributariaID = escolha(cboSituacao);
    d.classificacaoFiscalID = escolha(cmbClassificacao);
    d.minimo = txtMinimo->text();
    d.maximo = txtMaximo->text();
    d.especieID = escolha(cmbEspecie);
    d.pesoBruto = txtPesoBruto->text();
    d.pesoLiquido = txtPesoLiquido->text();
    d.quantidadeEmbalagem = txtQuantidadeEmbalagem->text();
    return d;
}

void frmprod::comporSituacaoTributaria()
{
    // The code needs both parts, so with only one combo chosen the text already in the field is
    // kept.
    if (cboOrigem->indice() < 0 || cboSituacao->indice() < 0) return;
    // The origin is followed by the situation padded to two digits: origin 1 with situation 0
    // gives "100", and origin 0 with situation 60 gives "060". Adding the numbers, or leaving out
    // the padding, would lose the fixed positions.
    txtSituacaoTributaria->setText(QString::number(cboOrigem->dadoSelecionado()) + QString::number(cboSituacao->dadoSelecionado()).rightJustified(2, QLatin1Char('0')));
}

// Loads a product by id, by code or by barcode. Callers fill one of the three and pass 0 or empty
// strings for the others. This is the common path of the list, the two search buttons and the
// search window.
void frmprod::msMontar(long plProdutoID, const QString& psCodigo, const QString& psCodigoBarra)
{
    ui::CursorOcupado ocupado;
    const auto d = lerProduto(plProdutoID, psCodigo, psCodigoBarra);
    btnExcluir->setEnabled(false);
    btnGrade->setEnabled(false);
    btnWeb->setEnabled(false);
    if (!d) {
        // Clearing comes first because it empties the footer and the typed code; the message
        // written before it would be lost. The label colour stays until a later search succeeds
        // and sets it back to black.
        msLimpar();
        txtCodigo->setFocus();
        ui::definirCorTexto(lblCodigo, kCorFalhaCampo);
        gfMostrarMensagemRodape(kProdutoNaoEncontrado);
        return;
    }
    // The row editors may still hold the id of a row of the previous product. Clearing them keeps
    // a save on those tabs from changing that row while another product is on screen.
    msLimparMoeda();
    msLimparICMS();
    msLimparComposicao();
    msLimparCompatibilidade();
    habilitarProduto(true);
    btnNsExterno->setEnabled(true);
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"), QStringLiteral("Codigo"),
                            d->centroCustoID.value_or(0));
    // Has to be set before the grids and the options are filled below, since they take the product
    // from produtoCarregado(). A search by code or barcode learns the id only here.
    cmbDescricao->definirTag(d->produtoID);
    mostrarProduto(*d);
    painelMarkup->msMontarFormatacaoPreco(d->produtoID);
    // Reads the price from the field, so it must follow mostrarProduto, which puts it there.
    painelMarkup->mostrarPrecoPraticado(txtValorReal->text());
    ui::definirCorTexto(lblCodigo, Qt::black);
    msMontarGridMoeda();
    msMontarGridICMS();
    msMontarGridComposicao();
    msMontarGridCompatibilidade();
    msMontarOpcoes();
}

// Writes the record to the fields of the general tab and adds values that are calculated or looked
// up separately: the stock, the last serial number and the last purchase price. It does not set
// the tag, which msMontar has done already.
void frmprod::mostrarProduto(const DadosProduto& d)
{
    // The stock calculation requires these six outputs, but they are not used afterwards. No other
    // line here writes to panEstoque, which is handed to the call.
    double saidas = 0, entradas = 0, produzidos = 0, gastos = 0, acertados = 0, reservados = 0;
    gfCalcularEstoqueProduto(d.produtoID, QDate(), panEstoque, 0, false, saidas, entradas, produzidos, gastos, acertados, reservados);
    cmbDescricao->setEditText(d.descricao);
    txtCodigo->setText(d.codigo);
    txtBarra->setText(d.codigoBarra);
    const double serie = gfPegarUltimoNumeroSerie(d.produtoID);
    // A serial number of 0 means there is none and is shown as blank.
    lblNSerie->setText(serie == 0 ? QString() : gfTextoValor(serie));
    chkImportado->setChecked(d.importado);
    chkNacional->setChecked(d.nacional);
    chkProdutoTerceiro->setChecked(d.revenda);
    chkMateriaPrima->setChecked(d.materiaPrima);
    chkExibir->setChecked(d.exibirSaida);
    chkControlarEstoque->setChecked(d.controlarEstoque);
    chkDescricaoComplementar->setChecked(d.descricaoComplementar);
    txtLocal->setText(d.localArmazenagem);
    txtSituacaoTributaria->setText(d.situacaoTributaria);
    txtValorReal->definirTexto(d.valorReal);
    // Starts at 0 so that there is a defined cost to format if no number can be read from the
    // text.
    double custo = 0;
    gfLerNumeroBrasil(gfPegarUltimoValorCompra(d.produtoID), &custo);
    lblValorCusto->setText(gfFormatarValor(custo));
    // With resale disabled the field is not filled, so it stays empty as aoCarregar left it.
    if (revendaHabilitada_) txtValorRevenda->setText(d.valorRevenda);
    txtAliquotaIPI->setText(d.aliquotaIPI);
    txtPercentualComissao->setText(d.percentualComissao);
    txtDescontoICMS->setText(d.descontoICMS);
    txtDescontoIPI->setText(d.descontoIPI);
    txtEmpacotamento->setText(empacotamentoHabilitado_ ? d.empacotamento : QString());
    txtMinimo->setText(d.minimo);
    txtMaximo->setText(d.maximo);
    txtPesoBruto->setText(d.pesoBruto);
    txtPesoLiquido->setText(d.pesoLiquido);
    txtQuantidadeEmbalagem->setText(d.quantidadeEmbalagem);
    // Loads the single record a combo has to show, by its Descricao. A missing id is passed as -1.
    // The cost centre and the fiscal classification are shown by Codigo and therefore do not use
    // this helper.
    auto carregar = [](ui::Combo* c, QLabel* r, const char* tabela, const char* chave, const std::optional<long>& id) {
        gfCarregarComboRegistro(c, r, QLatin1String(tabela), QLatin1String(chave), QStringLiteral("Descricao"), id.value_or(-1));
    };
    carregar(cmbUnidade, lblUnidade, "UnidadeMedida", "UnidadeMedidaID", d.unidadeMedidaID);
    carregar(cmbGrupo, lblGrupo, "SubGrupoProduto", "SubGrupoProdutoID", d.subGrupoProdutoID);
    carregar(cmbMarca, lblMarca, "Marca", "MarcaID", d.marcaID);
    carregar(cmbGrupoEstoque, lblGrupoEstoque, "GrupoEstoque", "GrupoEstoqueId", d.grupoEstoqueID);
    carregar(cboOrigem, lblOrigem, "Origem", "OrigemID", d.origemID);
    carregar(cboSituacao, lblSituacao, "SituacaoTributaria", "SituacaoTributariaID", d.situacaoTributariaID);
    carregar(cmbEspecie, lblEspecie, "Especie", "EspecieID", d.especieID);
    if (d.classificacaoFiscalID)
        gfCarregarComboRegistro(cmbClassificacao, lblClassificacao, QStringLiteral("ClassificacaoFiscal"), QStringLiteral("ClassificacaoFiscalID"),
                                QStringLiteral("Codigo"), *d.classificacaoFiscalID, QStringLiteral("Descricao"));
}

void frmprod::aoClicarDescricao()
{
    // Moving through the list with the arrow keys must not load a product at every step, since
    // msMontar reads the record and refills every tab.
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    const long id = cmbDescricao->dadoSelecionado();
    // msMontar sets the tag again from the record it reads, and clears it through msLimpar when
    // nothing is found.
    cmbDescricao->definirTag(id);
    msMontar(id, {}, {});
}

// Requires a code and searches by it alone: id 0 and an empty barcode leave the code as the only
// criterion.
void frmprod::buscarPorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
    msMontar(0, txtCodigo->text(), {});
}

void frmprod::buscarPorBarra()
{
    if (!gfConsistirCampoObrigatorio(txtBarra, lblBarra, giNivelExperiencia)) return;
    // A barcode must be numeric as well as filled in, whereas the product code above is only
    // required to be present.
    if (!gfConsistirCampoNumerico(txtBarra, lblBarra, giNivelExperiencia)) return;
    msMontar(0, {}, txtBarra->text());
}

// The search window is modal and returns its choice in the global glParametro1. It is opened with
// 0, so only a value above 0 is taken as a chosen product and loaded.
void frmprod::pesquisarLista()
{
    abrirJanela(QStringLiteral("frmLisPro"), true,
                {.glParametro1 = 0, .gsParametro1 = QStringLiteral("Pesquisa de Produtos")});
    if (glParametro1 > 0) msMontar(glParametro1, {}, {});
    // The text was the caption for the search window; clearing the global keeps it from remaining
    // for whatever reads it next.
    gsParametro1.clear();
}

// Saves the general tab. Field checks come before the duplicate check, and the user is asked to
// confirm only when both have passed. Any refusal leaves the screen as it was.
void frmprod::gravar()
{
    ui::CursorOcupado ocupado;
    DadosProduto d = lerTela();
    // The members are filled by position: code generation, resale, packaging, transport. The first
    // and last are read again at each save, while the middle two keep the values from when the
    // window was loaded.
    const RegrasProduto r{gfPegarGerarCodigoProduto(), revendaHabilitada_, empacotamentoHabilitado_, gfPegarObrigatoriedadeTransporte()};
    if (!aprovar(this, consistirProduto(d, r))) return;
    if (!aprovar(this, verificarDuplicidadeProduto(d))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // The tabs open only on a product that was stored: nothing is written for one that does not exist.
    if (comum::mostrarResultado(gravarProduto(d, r, permissao()), this)) {
        // The id and code are taken from d after the save and put on the screen. The tag matters
        // most: without it the tabs would open for product 0, and another Gravar would again be
        // treated as a new product.
        cmbDescricao->definirTag(d.produtoID);
        txtCodigo->setText(d.codigo);
        habilitarProduto(true);
        painelMarkup->mostrarPrecoPraticado(txtValorReal->text());
    }
    cmbDescricao->setFocus();
}

// Puts a new sale price in the field and saves right away, with no question to the user. The whole
// screen is written, not just the price, so edits still pending in other fields are stored with
// it. Returns whether the save succeeded.
bool frmprod::atualizarPrecoVenda(const QString& psPreco)
{
    txtValorReal->definirTexto(psPreco);
    DadosProduto d = lerTela();
    const RegrasProduto r{gfPegarGerarCodigoProduto(), revendaHabilitada_, empacotamentoHabilitado_,
                          gfPegarObrigatoriedadeTransporte()};
    return comum::mostrarResultado(gravarProduto(d, r, permissao()), this);
}

void frmprod::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The id is read here, before msLimpar empties the tag that holds it.
    comum::mostrarResultado(excluirProduto(produtoCarregado(), permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmprod::msLimparOpcoes()
{
    txtAbreviacao->clear();
    txtDescricaoLonga->clear();
    txtObservacao->clear();
    txtCodigoANP->clear();
    txtRecopi->clear();
}

// Fills the options of the loaded product, so the tag must already be set; msMontar calls it last
// for that reason.
void frmprod::msMontarOpcoes()
{
    const auto o = lerOpcoesProduto(produtoCarregado());
    if (!o) return;
    txtAbreviacao->setText(o->abreviacao);
    // Plain text is set and later read back as such, so characters like < are kept as typed and
    // not taken for markup.
    txtDescricaoLonga->setPlainText(o->descricaoLonga);
    txtObservacao->setPlainText(o->observacao);
    txtCodigoANP->setText(o->codigoANP);
    txtRecopi->setText(o->recopi);
}

void frmprod::gravarOpcoes()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // The five texts are matched by position: abbreviation, long description, note, ANP code,
    // Recopi. As all are strings, swapping two would still compile and store them in the wrong
    // places. btnGravarOpcoes is enabled only with a product loaded, which gives the id used here.
    gravarOpcoesProduto(produtoCarregado(),
                        {txtAbreviacao->text(), txtDescricaoLonga->toPlainText(), txtObservacao->toPlainText(), txtCodigoANP->text(), txtRecopi->text()},
                        permissao());
    txtAbreviacao->setFocus();
}
