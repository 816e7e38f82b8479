// The items tab of the transaction form: product choice, values, currency, the line
// check and save dispatch, the item grid and the line dialogs. The line's value fields are
// declared in frmVenda_valores_linha.cpp.
#include "calc/leitores_documento.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/consistencia_venda.h"
#include "transactions/detalhes_produto.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/kit_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmProdutoDetalhes.h"
#include "transactions/telas/frmTrVen.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/frmVendaNumeroSerie.h"
#include "transactions/telas/frmVendaProdComplementar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using transacoes::numeroDigitado;

namespace {

QString valor(double v) { return gfFormatarValor(v); }
// Same formatting for the ICMS columns, except that the second argument turns false when
// gdPercentualICMS is -1.
QString valorICMS(double v) { return gfFormatarValor(v, gdPercentualICMS != -1); }

// Travels as a plain int into escolherProduto, which maps it to transacoes::OrigemProduto; a value
// other than kCodigo or kCompativel is taken as the list.
enum Origem { kLista = 0, kCodigo = 1, kCompativel = 2 };

} // namespace

// Wires the items tab. Product choices arrive by list, by code or from the compatible product
// lookup, and the three end in escolherProduto; a click on the grid loads a saved line through
// msMontarProduto instead. Enter in the value fields leads to gravarProduto by way of its button.
void frmVenda::ligarItens()
{
    ligarValoresLinha();
    connect(btnGravar[1], &QPushButton::clicked, this, &frmVenda::gravarProduto);
    // The list is filled each time it opens, so the products offered follow the direction of the
    // document at that moment.
    connect(cmbProduto, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboProduto(cmbProduto, false, venda_.modo.saida(), 0); });
    cmbProduto->definirEnterClica(true);
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        // The old product and its extra text are dropped before the test below. While the user
        // walks the list with the arrows, the line therefore has no product, and it gets one only
        // when a choice is settled.
        venda_.linha.descricaoComplementar.clear();
        venda_.linha.produtoId = 0;
        mostrarEscolhas();
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        escolherProduto(cmbProduto->dadoSelecionado(), kLista);
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmVenda::buscarProdutoPorCodigo);
    ui::enterPressiona(txtProduto, btnRaioProduto);
    // Opening the list discards the nature already chosen: the id goes to 0 and the text is
    // emptied before the items are built again for the current direction and operation.
    connect(cmbNaturezaProduto, &ui::Combo::abrindoLista, this, [this] {
        cmbNaturezaProduto->definirTexto(QString());
        venda_.linha.naturezaId = 0;
        mostrarEscolhas();
        gfMontarComboNatureza(cmbNaturezaProduto, lblNaturezaProduto, venda_.modo.senso, venda_.modo.operacao);
    });
    cmbNaturezaProduto->definirEnterClica(true);
    connect(cmbNaturezaProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbNaturezaProduto->indice() < 0) return;
        venda_.linha.naturezaId = cmbNaturezaProduto->dadoSelecionado();
        mostrarEscolhas();
        // Moves on only when the user is in the list; a selection made while focus is elsewhere
        // must not push the focus forward.
        if (cmbNaturezaProduto->hasFocus()) ui::enviarTab();
    });
    // Leaving the price recalculates the discount (mode 2), and leaving the discount recalculates
    // the price (mode 1), so the two fields keep describing the same sale.
    ui::aoPerderFoco(txtValorProduto, [this] { msCalculaValorProduto(2); });
    ui::aoPerderFoco(txtPercentualDesconto, [this] { msCalculaValorProduto(1); });
    ui::aoPerderFoco(txtQuantidade, [this] {
        // What is not a number stays as typed, for the save's check to point at.
        double quantidade = 0;
        if (gfLerNumeroBrasil(txtQuantidade->text().trimmed(), &quantidade))
            txtQuantidade->setText(gfFormatarQuantidade(quantidade));
    });
    for (auto [campo, modo] : {std::pair{txtValorProduto, 2}, std::pair{txtPercentualDesconto, 1}}) {
        // Plain copies, because a structured binding cannot be captured by a lambda before C++20.
        QLineEdit* c = campo;
        const int m = modo;
        ui::aoTeclar(c, [this, c, m](int& codigo, Qt::KeyboardModifiers) {
            // An empty field returns with the key untouched; the key is zeroed only when this
            // handler takes it over.
            if (codigo != ui::tecla::Enter || c->text().trimmed().isEmpty()) return;
            codigo = 0;
            QLabel* rotulo = m == 2 ? lblValorProduto : lblPercentualDesconto;
            if (!gfConsistirCampoNumericoOpcional(c, rotulo, giNivelExperiencia)) return;
            // Must run before the button is pressed. Enter does not take the focus away, so
            // without this call the save would read a price and a discount that no longer match.
            msCalculaValorProduto(m);
            ui::pressionarBotao(btnGravar[1]);
        });
    }
    // txtValorProduto and txtPercentualDesconto are absent because the handler above already gives
    // them their own Enter, with the recalculation first.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtQuantidade, txtBaseICMS, txtICMS, txtBaseIPI, txtIPI, txtBase[0],
                                         txtICMSSubst, txtCotacao, txtDataCotacao, txtValorOutraMoeda, cmbMoeda})
        ui::enterPressiona(w, btnGravar[1]);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtProduto, txtValorProduto, txtPercentualDesconto, txtQuantidade, txtBaseICMS,
                                         txtICMS, txtBaseIPI, txtIPI, txtBase[0], txtBase[1], txtBase[2], txtICMSSubst,
                                         txtCotacao, txtDataCotacao, txtValorOutraMoeda})
        ui::selecionarAoFocar(w);
    connect(optMoeda, &ui::GrupoOpcoes::clique, this, &frmVenda::aplicarOpcaoMoeda);
    // Opening the currency list empties what depended on the previous currency, so a quote or
    // price from one currency cannot remain beside another.
    connect(cmbMoeda, &ui::Combo::abrindoLista, this, [this] {
        for (QLineEdit* c : {txtValorProduto, txtValorOutraMoeda, txtCotacao, txtIPI, txtICMS}) c->clear();
        txtDataCotacao->definirTexto(QString());
    });
    connect(cmbMoeda, &ui::Combo::clique, this, &frmVenda::escolherMoeda);
    connect(grdProduto, &ui::Grade::clique, this, [this] {
        // Switched off first, so a click on the title row leaves it off.
        btnDI->setEnabled(false);
        if (grdProduto->linhas() <= 1 || grdProduto->linha() < 1) return;
        msMontarProduto(grdProduto->textoMatriz(grdProduto->linha(), 0).toLong());
        const QString cfop = cmbNaturezaProduto->texto().trimmed();
        // CFOP codes starting with 3 are entries from abroad and those starting with 7 are exits
        // abroad, so 3102 enables the button and 5102 does not. The code is read from the list's
        // text, which msMontarProduto has just filled.
        btnDI->setEnabled(cfop.startsWith(QLatin1Char('3')) || cfop.startsWith(QLatin1Char('7')));
        btnBuscarCompativel[3]->setEnabled(true);
    });
    connect(btnBuscarCompativel[2], &QPushButton::clicked, this, &frmVenda::abrirDescricaoComplementar);
    connect(btnBuscarCompativel[0], &QPushButton::clicked, this, [this] {
        // The lookup answers the compatible product's code.
        if (!abrirModal("frmCoCom", {.gsParametro1 = QString()}) || gsParametro1.trimmed().isEmpty()) return;
        txtProduto->setText(gsParametro1.trimmed());
        const bool achou = gfLocalizarProdutoCodigo(txtProduto->text(), txtProduto, lblProduto, cmbProduto, 0, false);
        // Runs before the result is tested, so a failed search also reaches the line, as product
        // 0.
        adotarProdutoDaBusca();
        if (!achou) return;
        escolherProduto(venda_.linha.produtoId, kCompativel);
    });
    connect(btnBuscarCompativel[1], &QPushButton::clicked, this, &frmVenda::incluirPacote);
    connect(btnBuscarCompativel[3], &QPushButton::clicked, this, [this] {
        // Entries and exits use different serial number windows but receive the same parameters:
        // the transaction, the product, the saved line and the typed quantity.
        abrirModal(venda_.modo.entrada() ? "frmAcertPrSerieExt" : "frmVendaNumeroSerie",
                   {.glParametro1 = venda_.cabecalho().transacaoId,
                    .glParametro3 = venda_.linha.produtoId,
                    .glParametro5 = venda_.linha.transacaoProdutoId,
                    .gsParametro2 = txtProduto->text().trimmed() + QStringLiteral(" - ") + cmbProduto->texto(),
                    .gdParametro1 = numeroDigitado(txtQuantidade->text()),
                    .permissaoChamador = qint16(tag().toInt())});
    });
    connect(btnComplemento, &QPushButton::clicked, this, &frmVenda::abrirDetalhes);
    connect(btnDI, &QPushButton::clicked, this, [this] {
        // The grid row supplies the line id from hidden column 0, the code from column 1 and the
        // item text from column 2, so the column order in msConfigurarGridProduto matters here.
        const int linha = grdProduto->linha();
        abrirModal("frmExterior", {.glParametro1 = venda_.cabecalho().transacaoId,
                                   .glParametro2 = grdProduto->textoMatriz(linha, 0).toLong(),
                                   .glParametro3 = venda_.linha.transacaoProdutoId,
                                   .gsParametro1 = grdProduto->textoMatriz(linha, 1),
                                   .gsParametro2 = grdProduto->textoMatriz(linha, 2)});
    });
    connect(btnValidar, &QPushButton::clicked, this, [this] {
        // The NF-e's own data of a saved transaction of model 55.
        const long transacao = venda_.cabecalho().transacaoId;
        // A transaction not yet saved has no id and stops here, before the model is checked.
        if (transacao <= 0 || !mfVerificarModeloNFe()) return;
        ui::CursorOcupado ocupado;
        abrirModal("frmNFeVenda", {.glParametro1 = transacao,
                                   .glParametro2 = venda_.cabecalho().condicaoPagamentoId,
                                   .glParametro3 = venda_.modo.senso,
                                   .glParametro4 = long(venda_.modo.tipoTransacao),
                                   .gsParametro2 = QString::number(cmbModeloNF->dadoSelecionado())});
    });
}

// Opens a window by its registered name. False means that the name is not registered or that no
// window came back, and callers that read the shared variables afterwards must test it, or they
// would read values left by an earlier window.
bool frmVenda::abrirModal(const char* psJanela, const comum::ParametrosJanela& p)
{
    const QString nome = QLatin1String(psJanela);
    // The windows of other subsystems open once they are there.
    if (!ui::janelaRegistrada(nome)) return false;
    return comum::abrirModal(nome, p) != nullptr;
}

// Moves the screen into venda_.linha. The product and nature ids are not assigned here, since the
// list handlers keep them up to date, and transacaoProdutoId also stays, so the line remains tied
// to its saved row.
void frmVenda::lerLinha()
{
    transacoes::LinhaProdutoVenda& l = venda_.linha;
    l.codigo = txtProduto->text().trimmed();
    l.descricao = cmbProduto->texto();
    l.naturezaTexto = cmbNaturezaProduto->texto();
    l.basesDigitadas = venda_.edicao.basesDigitadas;
    valoresLinha_.ler(l);
    // The price shown is rounded for display: the line keeps the one it was given.
    if (!venda_.modo.saida()) l.valorOriginal = 0;
    // The currency is recorded only with the second option marked and an item selected. In the
    // other cases moedaId is reset, so a currency chosen earlier does not stay on a line priced in
    // reais.
    if (optMoeda->marcado(1) && cmbMoeda->indice() >= 0) {
        l.moedaId = cmbMoeda->dadoSelecionado();
        moedaLinha_.ler(l);
    } else {
        l.moedaId.reset();
    }
}

// The reverse of lerLinha, without the currency fields: whoever shows a saved currency must also
// call moedaLinha_.mostrar, as msMontarProduto does.
void frmVenda::mostrarLinha()
{
    const transacoes::LinhaProdutoVenda& l = venda_.linha;
    txtProduto->setText(l.codigo);
    mostrarEscolhas();
    cmbProduto->definirTexto(l.descricao);
    cmbNaturezaProduto->definirTexto(l.naturezaTexto);
    valoresLinha_.mostrar(l);
    btnBuscarCompativel[2]->setEnabled(l.pedeDescricaoComplementar);
}

// Returns the tab to an empty new line. The fresh struct has no saved id, so a later save no
// longer refers to the line that was on screen.
void frmVenda::msLimparProduto()
{
    venda_.linha = transacoes::LinhaProdutoVenda{};
    // The flag for hand-typed bases belongs to the editing of the document and not to one line, so
    // it is carried into each fresh line.
    venda_.linha.basesDigitadas = venda_.edicao.basesDigitadas;
    panEstoque->clear();
    ui::definirCorFundo(panEstoque, ui::corFundo(this));
    ui::definirCorTexto(panEstoque, Qt::blue);
    txtProduto->clear();
    panICMSSubst[1]->clear();
    mostrarEscolhas();
    for (ui::Combo* c : {cmbProduto, cmbNaturezaProduto}) {
        c->limpar();
        c->definirTexto(QString());
    }
    txtValorProduto->setText(QStringLiteral("0"));
    txtQuantidade->clear();
    for (QLineEdit* c : {txtBaseICMS, txtBaseIPI}) c->clear();
    for (QLineEdit* c : {txtICMS, txtIPI, txtBase[0], txtBase[1], txtBase[2], txtICMSSubst}) c->clear();
    for (QLabel* l : {panICMSSubst[0], panBaseCalculoICMSSubst[1], panBaseCalculoIPI, panBaseCalculoICMS}) l->clear();
    panNumeroSerie->clear();
    if (venda_.modo.saida()) {
        txtPercentualDesconto->setText(QStringLiteral("0,00"));
        panValorOriginalProduto->setText(QStringLiteral("0,00"));
    }
    cmbMoeda->limpar();
    optMoeda->marcar(0);
    // Wherever the code itself marks a currency option it also applies it, so the fields, their
    // colours and the enabled state follow the mark.
    aplicarOpcaoMoeda(0);
    // Other currencies stay unavailable until msConsultarOutrasMoedasProduto finds some for a
    // product.
    optMoeda->opcao(1)->setEnabled(false);
    for (QPushButton* b : {btnDI, btnExcluir[2], btnBuscarCompativel[3], btnComplemento, btnBuscarCompativel[2]})
        b->setEnabled(false);
}

// The common end of the three ways to choose a product. It starts from a fresh line so that no
// price, tax or grade of the previous product survives, lets transacoes::escolherProduto fill it,
// and then shows it. Because the line is replaced, whatever must outlive the choice has to be
// saved before the reset.
void frmVenda::escolherProduto(long plProdutoId, int piOrigem)
{
    lerCabecalho();
    const auto origem = piOrigem == kCompativel ? transacoes::OrigemProduto::Compativel
                        : piOrigem == kCodigo   ? transacoes::OrigemProduto::Codigo
                                                : transacoes::OrigemProduto::Lista;
    // Kept so that changing the product of a saved line still refers to the same row.
    const long linhaGravada = venda_.linha.transacaoProdutoId;
    // A choice that does not end leaves the lists' choices as they were.
    const long produto = venda_.linha.produtoId, natureza = venda_.linha.naturezaId;
    auto manterEscolhas = [&] {
        venda_.linha.produtoId = produto;
        venda_.linha.naturezaId = natureza;
    };
    venda_.linha = transacoes::LinhaProdutoVenda{};
    venda_.linha.basesDigitadas = venda_.edicao.basesDigitadas;
    venda_.linha.transacaoProdutoId = linhaGravada;
    try {
        const transacoes::EscolhaProduto r = transacoes::escolherProduto(venda_, plProdutoId, origem, perguntas_);
        // The user left the grade choice, so the product is not complete. The ids come back first,
        // and the tab is then cleared unless gfVerificarNotaFiscalTerceiro answers true for the
        // transaction.
        if (r == transacoes::EscolhaProduto::GradeAbandonada) {
            manterEscolhas();
            if (!gfVerificarNotaFiscalTerceiro(venda_.cabecalho().transacaoId)) msLimparProduto();
            return;
        }
        mostrarLinha();
        // Comes after mostrarLinha, and decides whether the currency option is enabled, which the
        // focus choice below depends on.
        msConsultarOutrasMoedasProduto(plProdutoId);
        if (optMoeda->opcao(1)->isEnabled())
            ui::focarProximo();
        else
            ui::focarSePuder(txtValorProduto);
        // Last, because a blocked product is removed from the line again and needs the loaded line
        // to be judged.
        msVerificarSaldoEstoque();
    } catch (const std::exception& e) {
        manterEscolhas();
        gfMostrarMensagemRodape(QStringLiteral("Erro inesperado, comunique a Vantorel."));
        ui::dialogos().mensagem(QString::fromUtf8(e.what()), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}

// Entry point for a typed code. The extra text is emptied before the code is checked, so it goes
// even when the code turns out to be empty or unknown.
void frmVenda::buscarProdutoPorCodigo()
{
    venda_.linha.descricaoComplementar.clear();
    // Only the status bar tells of an empty code.
    if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 0)) return;
    const bool achou =
        gfLocalizarProdutoCodigo(txtProduto->text(), txtProduto, lblProduto, cmbProduto, 0, venda_.modo.saida());
    adotarProdutoDaBusca();
    if (!achou) return;
    escolherProduto(venda_.linha.produtoId, kCodigo);
}

void frmVenda::adotarProdutoDaBusca()
{
    // The code lookup answers in the list's tag: 0 when it found nothing.
    venda_.linha.produtoId = ui::tagCampo(cmbProduto);
    mostrarEscolhas();
}

// Takes back a choice that transacoes::estoqueBloqueado rejects. Setting produtoId to 0 matters as
// much as emptying the fields, since the id, not the text, is what the rest of the form works
// with.
void frmVenda::msVerificarSaldoEstoque()
{
    if (!transacoes::estoqueBloqueado(venda_)) {
        gfMarcarCampoCorreto(lblProduto);
        return;
    }
    gfMarcarFalhaCampo(txtProduto, lblProduto, giNivelExperiencia,
                       QStringLiteral("Este produto não possui saldo em estoque e não pode ser vendido."), true);
    txtProduto->clear();
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    venda_.linha.produtoId = 0;
    mostrarEscolhas();
}

// Reads the header first, so the nature is picked from what the screen holds now, and then shows
// both the id and its text.
void frmVenda::msApontarNaturezaPrincipal()
{
    lerCabecalho();
    transacoes::apontarNaturezaPrincipal(venda_);
    mostrarEscolhas();
    cmbNaturezaProduto->definirTexto(venda_.linha.naturezaTexto);
}

// Keeps price and discount in step around venda_.linha.valorOriginal. Mode 1 takes the discount as
// typed and overwrites the price; other modes take the price and overwrite the discount. With an
// original price of 200 and 10 in the discount field, mode 1 writes the formatted result of
// valorComDesconto(200, 10) to txtValorProduto.
void frmVenda::msCalculaValorProduto(int piCampo)
{
    if (!txtValorProduto->text().trimmed().isEmpty())
        txtValorProduto->setText(gfFormatarValorUnitario(numeroDigitado(txtValorProduto->text())));
    if (panValorOriginalProduto->text().trimmed().isEmpty()) panValorOriginalProduto->setText(QStringLiteral("0,00"));
    // Empty fields become 0,00 before the calculation and are selected, so the next key typed
    // replaces the zero.
    for (QLineEdit* c : {txtPercentualDesconto, txtValorProduto})
        if (c->text().trimmed().isEmpty()) {
            c->setText(QStringLiteral("0,00"));
            c->selectAll();
        }
    // The reference is the price kept in the line and not the panel's text, which is rounded for
    // display. On documents that are not exits lerLinha sets it to 0.
    const double preco = venda_.linha.valorOriginal;
    if (piCampo == 1)
        txtValorProduto->setText(
            valor(transacoes::valorComDesconto(preco, numeroDigitado(txtPercentualDesconto->text()))));
    else
        txtPercentualDesconto->setText(
            valor(transacoes::descontoDoValor(preco, numeroDigitado(txtValorProduto->text()))));
}

// Rebuilds the list of currencies for a product and always returns the choice to the first option.
// A caller with a saved currency must mark it again afterwards, as msMontarProduto does.
void frmVenda::msConsultarOutrasMoedasProduto(long plProdutoId)
{
    cmbMoeda->limpar();
    // Choosing "Real (R$)" empties the values: only when it was not chosen already.
    if (!optMoeda->marcado(0)) {
        optMoeda->marcar(0);
        aplicarOpcaoMoeda(0);
    }
    const QList<transacoes::MoedaProduto> moedas = transacoes::lerMoedasProduto(plProdutoId);
    // A product without other currencies leaves the option disabled, and escolherProduto then
    // sends the focus straight to the price.
    optMoeda->opcao(1)->setEnabled(!moedas.isEmpty());
    for (const transacoes::MoedaProduto& m : moedas) cmbMoeda->adicionarItem(m.descricao, m.moedaId);
}

// Applies the currency option: 1 opens the currency fields, another value empties and closes them.
// Price, IPI and ICMS are cleared both ways, because they were stated under the previous option;
// anyone calling this after showing a line must show the values again.
void frmVenda::aplicarOpcaoMoeda(int piOpcao)
{
    for (QLineEdit* c : {txtValorProduto, txtIPI, txtICMS}) c->clear();
    const bool outras = piOpcao == 1;
    if (!outras) {
        // Deselecting matters beyond the display: escolherMoeda and lerLinha both take an index
        // below 0 as no currency chosen.
        cmbMoeda->definirIndice(-1);
        txtCotacao->clear();
        txtValorOutraMoeda->clear();
        txtDataCotacao->definirTexto(QString());
    }
    cmbMoeda->setEnabled(outras);
    moedaLinha_.habilitar(venda_.linha);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbMoeda, txtCotacao, txtDataCotacao, txtValorOutraMoeda})
        ui::definirCorFundo(w, outras ? ui::corFundoCampo() : ui::corFundo(fraMoeda));
}

// Fills the quote and unit value for the chosen currency. The price in reais is not touched here;
// mfConsistirProduto works it out on save from whatever the two fields then contain.
void frmVenda::escolherMoeda()
{
    if (cmbMoeda->indice() < 0) return;
    const transacoes::ValorMoeda m =
        transacoes::lerValorOutraMoeda(venda_.modo.senso, venda_.linha.produtoId, cmbMoeda->dadoSelecionado());
    if (m.encontrado) {
        lblValorOutraMoeda->setText(QStringLiteral("Valor Unitário (") + m.simbolo + QLatin1Char(')'));
        // Only exits propose a unit value. On other documents the field is left empty for the user
        // to type.
        txtValorOutraMoeda->setText(venda_.modo.saida() ? valor(m.valorUnitario) : QString());
    }
    // A quote of 0 stands for none, so the quote and its date are emptied instead of showing a
    // zero rate.
    if (m.cotacao != 0) {
        txtCotacao->setText(valor(m.cotacao));
        txtDataCotacao->definirTexto(m.dataCotacao.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        txtCotacao->clear();
        txtDataCotacao->definirTexto(QString());
    }
}

// Checks the line and completes it at the same time, so on success venda_.linha is ready to be
// saved. The order counts: each stage reads the fields the previous one corrected, and lerLinha is
// repeated whenever fields changed and the rules need them. A false at any point leaves the line
// unsaved with what was typed still on screen.
bool frmVenda::mfConsistirProduto()
{
    const int nivel = giNivelExperiencia;
    lerCabecalho();
    lerLinha();
    const transacoes::FalhasCampo falhas = transacoes::consistirProduto(venda_);
    // A failure on the product ends the check with a message, while one on the nature below is a
    // question that the user may accept.
    if (const auto falha = transacoes::falhaDo(falhas, txtProduto->objectName())) {
        ui::dialogos().mensagem(falha->texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
    // Painted before the question so the label stands out while it is open. Answering other than
    // yes leaves it painted; going on restores it just after.
    ui::definirCorRotulo(lblNaturezaProduto, kCorFalhaCampo);
    if (const auto falha = transacoes::falhaDo(falhas, cmbNaturezaProduto->objectName());
        falha
        && ui::dialogos().mensagem(falha->texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
               != ui::Resposta::Sim)
        return false;
    gfMarcarCampoCorreto(lblNaturezaProduto);
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, nivel, btnBuscarProduto)) return false;
    if (!gfConsistirCampoPesquisa(cmbNaturezaProduto, lblNaturezaProduto, nivel)) return false;
    if (optMoeda->marcado(1)) {
        if (!gfConsistirCampoLista(cmbMoeda, optMoeda->opcao(1), nivel)) return false;
        if (!moedaLinha_.consistir(venda_.linha)) return false;
        // The price in another currency is always derived: a quote of 5,20 and a unit value of
        // 100,00 give 520,00. It is written before the value checks, so the derived price is the
        // one they see.
        txtValorProduto->setText(
            gfFormatarValorUnitario(numeroDigitado(txtCotacao->text()) * numeroDigitado(txtValorOutraMoeda->text())));
    }
    if (!valoresLinha_.consistir(venda_.linha,
                                 {txtPercentualDesconto, txtValorProduto, txtQuantidade, txtBaseICMS, txtBaseIPI}))
        return false;
    // Rewrites both fields in their display form, so the lerLinha that follows picks up the same
    // figures the user sees.
    txtValorProduto->setText(gfFormatarValorUnitario(numeroDigitado(txtValorProduto->text())));
    txtQuantidade->setText(gfFormatarQuantidade(numeroDigitado(txtQuantidade->text())));
    // The rules see the quantity as it now reads, rounded to the places it is shown with.
    lerLinha();
    // The rules run a second time for the quantity, since the first run saw it before it was
    // rounded.
    if (const auto falha = transacoes::falhaDo(transacoes::consistirProduto(venda_), txtQuantidade->objectName()))
        return gfMarcarFalhaCampo(txtQuantidade, lblQuantidade, nivel, falha->texto);
    // The bases typed by hand, then the values the check completes.
    if (!valoresLinha_.consistir(venda_.linha, {txtBase[0], txtBase[1], txtBase[2]})) return false;
    lerLinha();
    // May put questions to the user through perguntas_; a false abandons the save.
    if (!transacoes::completarImpostosLinha(venda_, perguntas_)) return false;
    // The completed taxes have to reach the screen first, because the next check works on the
    // fields.
    mostrarLinha();
    if (!valoresLinha_.consistir(venda_.linha, {txtICMSSubst, txtIPI, txtICMS})) return false;
    transacoes::definirTributacaoLinha(venda_);
    return true;
}

// Saves the line: check, duplicate test, closed transaction test, confirmation, write, and then a
// full refresh of both grids. Nothing is written before the user confirms.
void frmVenda::gravarProduto()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirProduto()) return;
    const bool semGrade = venda_.linha.gradeId <= 0;
    // The duplicate test is skipped only when the option allows repeated items and the line has no
    // grade. With the option on, gradeId 0 passes unchecked while gradeId 7 is still tested.
    if (!(gfPegarPermiteDuplicidadeItem() && semGrade) && transacoes::produtoDuplicado(venda_))
        return void(gfMarcarFalhaCampo(txtProduto, lblProduto, giNivelExperiencia,
                                       QStringLiteral("Registro já existe no banco de dados central.")));
    gfMarcarCampoCorreto(lblProduto);
    if (!mostrarResultado(transacoes::recusarTransacaoFechada(venda_.cabecalho().transacaoId))) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    venda_.permissao = qint16(tag().toInt());
    const bool transporte = gfPegarObrigatoriedadeTransporte();
    if (transporte) lerCabecalho();
    const transacoes::ResultadoComBaixa r = transacoes::gravarProduto(venda_, transporte);
    mostrarResultado(r);
    // Totals, notes and volumes change only after a successful write; the grids below are read
    // again in either case.
    if (r) {
        mostrarTotais();
        // The line's save tied its serials in its own database transaction and noted them.
        if (!venda_.linha.seriesIds.isEmpty()) txtOutros->setPlainText(venda_.cabecalho().outrasInformacoes);
        // The volumes wait in the document for the transport screen, unless it shows them now.
        auto* transporte = ui::formularioCarregado<frmTrVen>();
        // Within this block transporte is the window pointer and hides the flag of the same name.
        // The volumes are dropped from the document only once a visible window has accepted them;
        // otherwise they stay for later.
        if (venda_.documento.volumesTransporte && transporte && transporte->isVisible()
            && transporte->receberVolumes(venda_.cabecalho().transacaoId, *venda_.documento.volumesTransporte))
            venda_.documento.volumesTransporte.reset();
    }
    msMontarGridProduto();
    msMontarGridPagamento();
    msApontarNaturezaPrincipal();
    btnExcluir[2]->setEnabled(true);
    // Comes after the grids, which need only the transaction id, and leaves the tab ready for the
    // next item.
    msLimparProduto();
    ui::focarSePuder(txtProduto);
}

// Loads a saved line into the tab. It clears first, so nothing from the previous line shows
// through when the id is not found, and then puts the currency and the values in place in two
// passes.
void frmVenda::msMontarProduto(long plTransacaoProdutoId)
{
    lerCabecalho();
    msLimparProduto();
    const transacoes::CargaLinha carga = transacoes::msMontarProduto(venda_, plTransacaoProdutoId);
    if (carga.encontrada) {
        mostrarLinha();
        // A copy and not a reference, because the currency steps below work on venda_.linha and
        // the loaded values must survive them.
        const transacoes::LinhaProdutoVenda linha = venda_.linha;
        msConsultarOutrasMoedasProduto(linha.produtoId);
        if (linha.moedaId) {
            optMoeda->marcar(1);
            aplicarOpcaoMoeda(1);
            gfPosicionarCombo(cmbMoeda, *linha.moedaId);
            // After the list is positioned, so the quote saved with the line is what remains in
            // the fields.
            moedaLinha_.mostrar(linha);
        }
        // The check computes the ICMS and IPI values again.
        venda_.linha = linha;
        // The second showing is needed because applying the currency option empties the price that
        // the first one put there.
        mostrarLinha();
        txtICMS->clear();
        txtIPI->clear();
    }
    // Runs for a line that was not found as well. An authorized note closes both deletion and
    // details, though the line can still be looked at.
    btnExcluir[2]->setEnabled(!carga.notaAutorizada);
    btnComplemento->setEnabled(!carga.notaAutorizada);
    ui::focarSePuder(txtProduto);
}

// Column 0 has no width and holds the line id, which the grid click and the btnDI button read
// back. The ten entries, definirColunas and the cells in msMontarGridProduto must keep the same
// count and order.
void frmVenda::msConfigurarGridProduto()
{
    grdProduto->esvaziar();
    grdProduto->definirColunas(10);
    grdProduto->definirLinhas(1);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""},        {900, "Código"},  {3700, "Item"},  {1050, "Vlr Unitário"}, {700, "Qtde"},
                   {750, "% IPI"}, {800, "Vlr IPI"}, {750, "% ICMS"}, {1130, "Vlr ICMS"},     {1200, "Sub-Total"}};
    for (int i = 0; i < 10; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        // Aligns just the title cell of each column, with the item name to the left and the rest
        // to the right.
        grdProduto->definirAlinhamentoCelula(0, i,
                                             i == 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmVenda::msMontarGridProduto()
{
    msConfigurarGridProduto();
    const QList<transacoes::LinhaGradeProduto> linhas = transacoes::lerLinhasProduto(venda_.cabecalho().transacaoId);
    // The titles take row 0, so five items need six rows and fill 1 to 5.
    grdProduto->definirLinhas(int(linhas.size()) + 1);
    int r = 1;
    for (const transacoes::LinhaGradeProduto& l : linhas) {
        const QStringList celulas{QString::number(l.transacaoProdutoId),
                                  l.codigo,
                                  l.item,
                                  valor(l.valorUnitario),
                                  gfTextoValor(l.quantidade),
                                  valor(l.aliquotaIPI),
                                  valor(l.valorIPI),
                                  valorICMS(l.aliquotaICMS),
                                  valorICMS(l.valorICMS),
                                  valor(l.subtotal)};
        for (int c = 0; c < celulas.size(); ++c) grdProduto->definirTextoMatriz(r, c, celulas[c]);
        ++r;
    }
    // The special discount total is refreshed only for service operations; for others the panel
    // keeps its text.
    if (venda_.modo.operacao == transacoes::kOperacaoServicos)
        panDescontoTotal->setText(valor(gfSomarDescontoEspecial(venda_.cabecalho().transacaoId)));
}

// Needs a product and a line already saved, since the window is opened by the line's id; without
// both it does nothing.
void frmVenda::abrirDescricaoComplementar()
{
    if (venda_.linha.produtoId <= 0 || venda_.linha.transacaoProdutoId <= 0) return;
    // Leaving without "&Continuar" keeps the line's own text, not another line's; the window
    // answers the text in gsParametro4.
    comum::abrirModal<frmVendaProdComplementar>({.glParametro2 = venda_.linha.transacaoProdutoId,
                                                 .gsParametro4 = venda_.linha.descricaoComplementar},
                                                [this](frmVendaProdComplementar& dialogo) {
                                                    dialogo.lblProduto->setText(
                                                        QStringLiteral("[ ") + txtProduto->text().trimmed()
                                                        + QStringLiteral(" ] ") + cmbProduto->texto());
                                                    const long transacao = venda_.cabecalho().transacaoId;
                                                    // The labels show text while their tags carry the
                                                    // numeric ids.
                                                    ui::definirTag(dialogo.lblProduto, venda_.linha.produtoId);
                                                    dialogo.lblTransacao->setText(QString::number(transacao));
                                                    ui::definirTag(dialogo.lblTransacao, transacao);
                                                    dialogo.lblTransacaoProdutoId->setText(
                                                        QString::number(venda_.linha.transacaoProdutoId));
                                                });
    // The text goes back to the line in memory; this method does not write it to the database.
    venda_.linha.descricaoComplementar = gsParametro4;
}

// Opens the tax and detail window of a saved line, handing over a snapshot taken after
// lerCabecalho and lerLinha so that it matches the screen. Afterwards it recalculates the
// document, because the detail may have changed what the line adds to the totals.
void frmVenda::abrirDetalhes()
{
    if (venda_.linha.transacaoProdutoId <= 0) {
        ui::dialogos().mensagem(QStringLiteral("Selecione o produto na lista."), ui::Botoes::Ok, ui::Icone::Critico,
                                gsUsuario);
        return;
    }
    lerCabecalho();
    lerLinha();
    const transacoes::LinhaProdutoVenda& l = venda_.linha;
    AberturaDetalhes a;
    a.transacaoProdutoId = l.transacaoProdutoId;
    const long grade = venda_.linha.gradeId;
    if (grade > 0) {
        // Pads to five places without cutting longer codes. Product 12 with grade 3 gives a title
        // starting 00012/00003, followed by the item in capitals and the grade's description as
        // stored.
        auto cinco = [](const QString& codigo) { return codigo.trimmed().rightJustified(5, QLatin1Char('0')); };
        a.produto = cinco(txtProduto->text()) + QLatin1Char('/')
                    + cinco(gfPegarCampoPorID(grade, QStringLiteral("ProdutoGrade"), QStringLiteral("Codigo")))
                    + QStringLiteral(" - ") + cmbProduto->texto().toUpper() + QLatin1Char('/')
                    + venda_.linha.gradeDescricao;
    } else {
        a.produto = txtProduto->text().trimmed() + QStringLiteral(" - ") + cmbProduto->texto().toUpper();
    }
    a.produtoId = l.produtoId;
    a.uf = venda_.cabecalho().endereco.uf;
    a.estadoId = venda_.cabecalho().endereco.estadoId;
    a.cliente = cmbCliente->texto();
    a.pessoaId = venda_.cabecalho().pessoaId;
    // Price times quantity as read from the fields, so 10,00 by 3 gives 30, with no discount or
    // tax applied here.
    a.totalProduto = l.valorUnitario * l.quantidade;
    a.data = venda_.cabecalho().data;
    a.aliquotaICMS = l.aliquotaICMS;
    a.totalIPI = transacoes::ipiDaLinha(l.transacaoProdutoId);
    a.entrada = venda_.modo.entrada();
    const qint16 permissao = qint16(tag().toInt());
    comum::abrirModal<frmProdutoDetalhes>({.glParametro5 = a.transacaoProdutoId},
                                          [&](frmProdutoDetalhes& d) { d.abrirLinha(a, permissao); });
    // The window can still be loaded after the modal call returns; unloading it makes the next
    // opening start afresh.
    if (auto* detalhes = ui::formularioCarregado<frmProdutoDetalhes>(); detalhes && detalhes->carregado())
        detalhes->descarregar();
    // The line's new detail reaches the totals, the goods held by third parties and the installments;
    // a transaction closed to changes had its detail refused there, and says so once.
    venda_.permissao = qint16(tag().toInt());
    // A result that tests true means the transaction is still open to changes, despite the name.
    if (transacoes::recusarTransacaoFechada(venda_.cabecalho().transacaoId)) {
        if (mostrarResultado(transacoes::recalcularDocumento(venda_))) mostrarTotais();
        msMontarGridPagamento();
    }
    msLimparProduto();
    ui::focarSePuder(txtProduto);
}

// Adds a whole kit to the transaction. The lookup parameters go in as 0 and empty, so an id below
// 1 afterwards means that no kit was picked.
void frmVenda::incluirPacote()
{
    // The kit lookup hands the kit back in the shared variables; nothing when it was left.
    if (!abrirModal("frmCoPacte", {.glParametro1 = 0L, .gsParametro1 = QString()}) || glParametro1 < 1) return;
    // Copied at once, because the shared variable can be overwritten by any window opened later.
    const long pacote = glParametro1;
    if (ui::dialogos().mensagem(gsParametro1 + QStringLiteral("\rConfirma a inclusao?"), ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    // Set only after the confirmation, so the busy cursor does not cover the question.
    ui::CursorOcupado ocupado;
    lerCabecalho();
    venda_.permissao = qint16(tag().toInt());
    // The totals are shown only on success, while the tab and both grids are refreshed regardless,
    // so the screen follows what the database holds.
    if (mostrarResultado(transacoes::msMontarListaPacote(venda_, pacote, perguntas_))) mostrarTotais();
    msLimparProduto();
    msMontarGridProduto();
    msMontarGridPagamento();
}
