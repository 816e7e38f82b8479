// The transaction form: its modes, opening, clearing and closing.
#include "transactions/telas/frmVenda.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/abertura.h"
#include "common/telas/alteracoes.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/telas/frmTrVen.h"
#include "transactions/telas/frmVendaProdComplementar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <utility>

namespace {

// The six menu entries that open this window and their toolbar buttons: disabled while it
// is open, so that it is never opened a second time in another mode.
const char* const kMenus[] = {"mnuMovSaida",       "mnuOutrasSaidas",      "mnuPrestacaoServico",
                              "mnuVendaPrestacao", "mnuEntradaMercadoria", "mnuOutrasEntradas"};
// habilitarMenus walks this list and kMenus separately, so the two need not have the same length
// or order.
const int kBotoes[] = {5, 6, 7, 19};

// The title aplicarModo gives the frame of unit values in an exit. alternarCalculo writes its own
// texts for both states, so a change of wording has to be made there too.
const QString kCalculoAutomatico = QStringLiteral("Valores Unitários (F3 - Calculo Áutomatico)");

// Enabled with the field colour, or disabled with the colour of what surrounds it.
void habilitarCampo(QWidget* campo, bool habilitar, QWidget* fundo)
{
    campo->setEnabled(habilitar);
    ui::definirCorFundo(campo, habilitar ? ui::corFundoCampo() : ui::corFundo(fundo));
}

} // namespace

// The order matters: montarLayout builds the controls that ligarEventos connects. Nothing here
// depends on the mode, which is only known when aoCarregar reads the opening parameters.
frmVenda::frmVenda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVenda"));
    setWindowTitle(QStringLiteral("Vendas"));
    definirPreviaTeclado(true);
    montarLayout();
    ligarEventos();
    instalarPerguntas();
}

// Each part of the window connects its own controls through its ligar routine; what stays here is
// closing, clearing, the tab change and the two invoice check boxes. btnLimpar[0] clears the whole
// document, while 1 to 3 clear only the line being typed on the items, services and payments tabs.
// Each then puts the focus where typing starts again.
void frmVenda::ligarEventos()
{
    ligarVinculos();
    ligarCabecalho();
    ligarTeclas();
    ligarItens();
    ligarImportacoes();
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnLimpar[0], &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataTransacao->setFocus();
    });
    connect(btnLimpar[1], &QPushButton::clicked, this, [this] {
        msLimparProduto();
        txtProduto->setFocus();
    });
    ligarServicos();
    ligarPagamentos();
    ligarExclusao();
    connect(btnLimpar[2], &QPushButton::clicked, this, [this] {
        msLimparServico();
        txtServico->setFocus();
    });
    connect(btnLimpar[3], &QPushButton::clicked, this, [this] {
        msLimparPagamento();
        txtDataEmissao->setFocus();
    });
    // Tab 0, the header, falls to the default and leaves the focus where it was.
    connect(SSTab1, &ui::Abas::clique, this, [this](int) {
        switch (SSTab1->abaAtual()) {
        case 1: ui::focarSePuder(txtProduto); break;
        case 2: ui::focarSePuder(txtServico); break;
        case 3: ui::focarSePuder(txtDataEmissao); break;
        default: break;
        }
    });
    // toggled also fires when code changes the check box, but only if its state really changes.
    // aplicarModo relies on the first; msLimpar calls aplicarNotaTerceiro directly because of the
    // second.
    connect(chkNotaTerceiro, &QCheckBox::toggled, this, &frmVenda::aplicarNotaTerceiro);
    connect(chkNotaManual, &QCheckBox::toggled, this,
            [this](bool marcado) { txtNumeroNotaManual->setVisible(marcado); });
}

// Fills perguntas_ with the callbacks through which the core's routines ask the user something, so
// that they need not know the windows. Parameters and answers travel through the shared g globals,
// so each answer has to be read right after its window closes, before another one is opened. A
// window that is not registered counts as no choice made: 0, an empty optional or a plain return.
void frmVenda::instalarPerguntas()
{
    // The forms of the other subsystems open when their windows are there.
    perguntas_.escolherGrade = [](long plProduto, const QString& psDescricao, long plTabela, double& pdPreco) -> long {
        if (!ui::janelaRegistrada(QStringLiteral("frmPesGrade"))) return 0;
        // The search reads what it is asked for when it loads; it answers the variant and its price.
        if (!comum::abrirModal(QStringLiteral("frmPesGrade"), {.glParametro1 = plProduto,
                                                               .glParametro2 = plTabela,
                                                               .gsParametro1 = psDescricao,
                                                               .gdParametro1 = 0.0}))
            return 0;
        // glParametro2 takes the price table in and brings the variant out. pdPreco is written
        // only after the window was accepted, so a refusal leaves the caller's price as it was.
        pdPreco = gdParametro1;
        return glParametro2 > 0 ? glParametro2 : 0;
    };
    perguntas_.descricaoComplementar = [](const QString& psRotulo) {
        gfAbrirDescricaoComplementarProduto(psRotulo);
        return gsParametro4;
    };
    perguntas_.escolherSeries = [](const QString& psProduto, long plProduto, long plQuantidade,
                                   long plPessoa) -> std::optional<transacoes::SeriesEscolhidas> {
        if (!ui::janelaRegistrada(QStringLiteral("frmPSerie"))) return std::nullopt;
        // The picker answers the chosen serials' ids and numbers.
        if (!comum::abrirModal(QStringLiteral("frmPSerie"), {.glParametro1 = plProduto,
                                                             .glParametro3 = plQuantidade,
                                                             .glParametro4 = plPessoa,
                                                             .gsParametro1 = psProduto,
                                                             .gsParametro2 = QString(),
                                                             .gsParametro3 = QString()}))
            return std::nullopt;
        // Both texts go in empty, so an empty gsParametro3 here means that nothing was picked, and
        // not that another window left it so.
        if (gsParametro3.isEmpty()) return std::nullopt;
        return transacoes::SeriesEscolhidas{gsParametro3, gsParametro2};
    };
    perguntas_.abrirTransporte = [this](long plTransacao, long plPessoa, long plSenso) {
        if (!ui::janelaRegistrada(QStringLiteral("frmTrVen"))) return;
        // The transport screen reads the direction too: it must not see another opener's. The
        // volumes the last line save computed for this transaction are shown there, once.
        std::optional<transacoes::VolumesTransporte> volumes;
        // The volumes belong to the document on screen, so another transaction's id, or 0, opens
        // the window without them. The exchange takes them out of the document, so a second
        // opening does not present them again.
        if (plTransacao > 0 && venda_.cabecalho().transacaoId == plTransacao)
            volumes = std::exchange(venda_.documento.volumesTransporte, std::nullopt);
        comum::abrirModal(QStringLiteral("frmTrVen"),
                          {.glParametro1 = plTransacao,
                           .glParametro2 = plPessoa,
                           .glParametro3 = plSenso,
                           .permissaoChamador = qint16(tag().toInt())}, // it writes with this window's right
                          [&](ui::Formulario& f) {
                              // The cast holds only while the name frmTrVen is registered for the
                              // class frmTrVen. The lambda captures volumes by reference, so it
                              // has to run before abrirModal returns.
                              if (volumes) static_cast<frmTrVen&>(f).receberVolumes(plTransacao, *volumes);
                          });
        // Charges typed there went to the lines: the total and the installments follow. A
        // transaction closed to changes refused them there: nothing to follow, nothing to say again.
        if (plTransacao > 0 && venda_.cabecalho().transacaoId == plTransacao
            && transacoes::recusarTransacaoFechada(plTransacao)) {
            // Reached only when recusarTransacaoFechada answered true, which here means the
            // transaction still takes changes. The permission is read from the tag again so that
            // the recalculation runs with this window's current right.
            venda_.permissao = qint16(tag().toInt());
            // The totals are redrawn only when the recalculation succeeded; the installments grid
            // is rebuilt either way.
            if (mostrarResultado(transacoes::recalcularDocumento(venda_))) mostrarTotais();
            msMontarGridPagamento();
        }
    };
}

// A failure with neither message nor detail is one the user has already been told about: it
// returns false without opening an empty box. Callers can therefore use the return value alone to
// decide whether to go on.
bool frmVenda::mostrarResultado(const comum::Resultado& r)
{
    if (!r.ok && r.mensagem.isEmpty() && r.detalhe.isEmpty()) return false;
    return comum::mostrarResultado(r, this);
}

bool frmVenda::mostrarResultado(const transacoes::ResultadoComBaixa& r)
{
    // The cast chooses the overload for the plain result; without it this method would call itself
    // without end.
    const bool gravado = mostrarResultado(static_cast<const comum::Resultado&>(r));
    // The settlement runs after the commit, so its failure is shown but does not change the
    // answer: the save stands and the caller still gets true.
    if (gravado && !r.baixa.ok) comum::mostrarResultado(r.baixa, this);
    return gravado;
}

// The steps depend on each other. The mode comes from the opening globals, aplicarModo sets the
// controls by it, and msLimpar then reads both the mode and the enabled state of some controls.
// The change watcher is created before msLimpar, whose last step makes it forget the values just
// filled in.
void frmVenda::aoCarregar()
{
    venda_ = transacoes::Venda{};
    transacoes::definirModo(venda_, transacoes::modoDaAbertura(glParametro1, gsParametro1, glParametro3));
    aplicarModo();
    habilitarMenus(false);
    // Both values are kept in venda_ outside the document, so msLimpar, which replaces only the
    // document, the header texts and the line, does not lose them.
    gfPegarEstadoUnidade(venda_.ufUnidade, venda_.estadoUnidade);
    gfCentralizarFormulario(this);
    // Keeps the horizontal centring just computed and moves the window to the top edge.
    move(x(), 0);
    alteracoes_ = new comum::VigiaAlteracoes(this);
    alteracoes_->ignorar(txtNumero); // it loads a transaction
    alteracoes_->vigiar(fraPrincipal[0]);
    msLimpar();
}

// Fits the window to the mode. It mostly hides and disables, and does not bring back a tab or
// total that another mode took away, so it expects a window just built. The combined mode enters
// none of the three branches below and so keeps both the items and the services tabs.
void frmVenda::aplicarModo()
{
    const transacoes::ModoVenda& m = venda_.modo;
    const bool saida = m.saida();
    Frame5[2]->setTitle(saida ? kCalculoAutomatico : QStringLiteral("Valores Unitários"));
    // Entries type the tax bases, so the flag starts true and their fields show; exits start with
    // it false and the fields hidden. F3 flips it in exits only.
    venda_.edicao.basesDigitadas = !saida;
    for (QWidget* w : std::initializer_list<QWidget*>{txtBase[0], txtBase[1], txtBase[2], txtICMSSubst, lblBase[0],
                                                      lblBase[1], lblBase[2], lblICMSSubst})
        w->setVisible(!saida);
    // msLimpar later looks at whether this combo is enabled to decide whether to fill it, so the
    // mode has to be applied before the first clearing.
    habilitarCampo(cboFonteNegocio, saida, fraPrincipal[0]);
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    gfMontarComboFixa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                      QStringLiteral("Descricao"), false, QString(), true);
    chkDireta->setEnabled(true);

    // The two lists gather the totals of services and of products, so that a mode without one of
    // the kinds can grey them out together.
    const QList<QWidget*> totaisServicos{lblISSRetido[0], panISSRetido[0], lblISSPagar[0], panISSPagar[0],
                                         lblPis[0],       panPis[0],       lblIRRF[0],     panIRRF[0],
                                         lblINSS[0],      panINSS[0],      lblServicos[0], panServicos[0]};
    const QList<QWidget*> totaisProdutos{lblTotalIPI[0],  panTotalIPI[0],  lblTotalICMS[0],    lblTotalICMS[2],
                                         panTotalICMS[0], panTotalICMS[2], lblTotalProduto[0], panTotalProdutos[0]};
    auto dicas = [this](bool visiveis) {
        for (QLabel* l : lblF12) l->setVisible(visiveis);
        btnUnirVenda->setEnabled(visiveis);
    };
    if (m.entrada()) {
        lblValorOriginalProduto->setEnabled(false);
        panValorOriginalProduto->clear();
        lblPercentualDesconto->setEnabled(false);
        txtPercentualDesconto->clear();
        habilitarCampo(txtPercentualDesconto, false, fraPrincipal[0]);
        desabilitarConversao();
        SSTab1->definirAbaVisivel(2, false);
        for (QWidget* w : totaisServicos) w->setEnabled(false);
        dicas(false);
    } else if (m.servicos()) {
        desabilitarConversao();
        SSTab1->definirAbaVisivel(1, false);
        for (QWidget* w : totaisProdutos) w->setEnabled(false);
        // Undoes the enabling done above for all modes: in services the check box stays off.
        chkDireta->setEnabled(false);
        dicas(false);
    } else if (!m.conjugada()) {
        SSTab1->definirAbaVisivel(2, false);
        for (QWidget* w : totaisServicos) w->setEnabled(false);
        dicas(true);
    }

    lblDataEtradaSaida->setText(saida ? QStringLiteral("Dt.Saída") : QStringLiteral("Dt.Entrada"));
    lblVendedor->setText(saida ? QStringLiteral("Vendedor") : QStringLiteral("Comprador"));
    lblCliente->setText(saida ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    chkNotaManual->setEnabled(saida);
    lblCondicoes->setEnabled(saida);
    if (!saida) {
        chkDireta->setChecked(false);
        chkDireta->setEnabled(false);
        // An entry takes no payment condition from the user. Clearing the combo alone would leave
        // the id in the model, so the choice is zeroed there, along with its description, before
        // the control is emptied.
        escolherIdCabecalho(&transacoes::CabecalhoVenda::condicaoPagamentoId, 0);
        venda_.textos.condicaoDescricao.clear();
        cmbCondicoes->limpar();
        cmbCondicoes->definirTexto(QString());
    }
    habilitarCampo(cmbCondicoes, saida, fraPrincipal[0]);
    chkNotaTerceiro->setEnabled(!saida);
    // In an entry this checks the box, and the signal runs aplicarNotaTerceiro, which opens the
    // number, the typed series and the date. In an exit the box may already be unchecked and no
    // signal comes, so the next line disables the number itself.
    chkNotaTerceiro->setChecked(!saida);
    if (saida) txtNumeroNota->setEnabled(false);
    habilitarCampo(cmbTabelaPreco, saida, this);
    // Sales import approved sales orders, entries purchase orders.
    for (QWidget* w : std::initializer_list<QWidget*>{lblImpPedidoVenda, txtImpPedidoVenda, btnConversao[1],
                                                      btnBinoculoConversao[1]})
        w->setEnabled(true);
    btnDI->setEnabled(!saida);
}

// Called with false by aoCarregar and with true by aoDescarregar. The two calls have to stay
// paired, or the entries would remain disabled after the window closes.
void frmVenda::habilitarMenus(bool habilitar)
{
    for (const char* menu : kMenus) ui::servicos().habilitarMenu(QLatin1String(menu), habilitar);
    for (int botao : kBotoes) ui::servicos().habilitarBotao(botao, habilitar);
}

void frmVenda::desabilitarConversao()
{
    lblConversaoProducao->setEnabled(false);
    habilitarCampo(txtConversaoProducao, false, fraImportacao);
    btnConversao[0]->setEnabled(false);
    btnBinoculoConversao[0]->setEnabled(false);
}

// Switches between two ways of identifying the invoice. A third party's has its number, series and
// date typed; the unit's own takes the series from the cmbSerie list and leaves the number closed.
// The number is cleared in both directions, so one typed for a third party does not stay on an own
// invoice.
void frmVenda::aplicarNotaTerceiro()
{
    txtNumeroNota->clear();
    const bool terceiro = chkNotaTerceiro->isChecked();
    habilitarCampo(txtNumeroNota, terceiro, fraPrincipal[0]);
    txtSerieNF->setVisible(terceiro);
    if (!terceiro) txtDataSaida->definirTexto(QString());
    habilitarCampo(txtDataSaida, terceiro, fraPrincipal[0]);
    cmbSerie->setVisible(!terceiro);
    // Even when it is visible, the series list can be changed only in the services operation; in
    // the others it just shows the series selected by code.
    habilitarCampo(cmbSerie, !terceiro && venda_.modo.operacao == transacoes::kOperacaoServicos, fraPrincipal[0]);
}

// Starts a blank document in the current mode. The model is replaced first, because the routines
// called afterwards copy from it to the controls; the lists are then filled, the fields emptied,
// and the buttons and tabs put back to the state of a document not yet saved.
void frmVenda::msLimpar()
{
    ui::CursorOcupado ocupado;
    const transacoes::ModoVenda& m = venda_.modo;
    // The only value of the old document that survives: novoDocumento builds a new one, so the ISS
    // retention is kept aside and put back.
    const bool retencaoISS = venda_.documento.retencaoISS;
    venda_.documento = transacoes::novoDocumento(m.senso, m.tipoTransacao, m.producaoId);
    venda_.documento.retencaoISS = retencaoISS;
    venda_.textos = transacoes::TextosCabecalho{};
    venda_.linha = transacoes::LinhaProdutoVenda{};
    aplicarNotaTerceiro();
    panFrete->clear();
    // Looks for the digit 1 anywhere in the company type, and not for the value 1: types 1, 12 and
    // 31 pass, types 2 and 30 do not.
    const bool industria = QString::number(giTipoEmpresaID).contains(QLatin1Char('1'));
    // The conversion fields are enabled again here because an earlier clearing may have closed
    // them, for instance under another company type.
    if (m.saida() && !m.servicos() && industria) {
        lblConversaoProducao->setEnabled(true);
        habilitarCampo(txtConversaoProducao, true, fraImportacao);
        btnConversao[0]->setEnabled(true);
        btnBinoculoConversao[0]->setEnabled(true);
    } else {
        desabilitarConversao();
    }
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    // Selects the first entry only when the list has one; the other combos filled below follow the
    // same rule.
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    cboFonteNegocio->limpar();
    // Disabled by aplicarModo in entries, where the list stays empty.
    if (cboFonteNegocio->isEnabled()) {
        gfMontarComboFixa(cboFonteNegocio, lblFonteNegocio, QStringLiteral("FonteNegocio"),
                          QStringLiteral("FonteNegocioID"), QStringLiteral("Descricao"), false, QString(), false);
        if (cboFonteNegocio->quantidade() > 0) cboFonteNegocio->definirIndice(0);
    }
    msConfigurarGridProduto();
    msLimparProduto();
    pagamentosHabilitados_ = false;
    msConfigurarGridServico();
    msLimparServico();
    msConfigurarGridPagamento();
    msLimparPagamento();
    // A window opened for a production shows its number after each clearing; with an id of 0 the
    // field is left blank.
    txtConversaoProducao->setText(m.producaoId >= 1 ? QString::number(m.producaoId) : QString());
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    if (cmbTipoPagamento->quantidade() > 0) cmbTipoPagamento->definirIndice(0);
    // A positive number loads only that invoice model into the combo; 0 offers the whole list and
    // selects its first entry. Services take 103 without looking at the electronic invoice
    // setting, which decides between 55 and 0 for the rest.
    const long modelo = m.servicos() ? 103 : (gfPegarNotaFiscalEletronica(1) ? 55 : 0);
    if (modelo > 0) {
        gfCarregarComboRegistro(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                                QStringLiteral("ModeloNFID"), modelo, QStringLiteral("Descricao"));
    } else {
        gfMontarComboFixa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                          QStringLiteral("Descricao"), false, QString(), true);
        if (cmbModeloNF->quantidade() > 0) cmbModeloNF->definirIndice(0);
    }
    // The id is read back from the combo and not taken from modelo, which may be 0, so the model
    // holds what is really selected. The series list below depends on the same selection and has
    // to come after it.
    venda_.cabecalho().modeloNFId = cmbModeloNF->dadoSelecionado();
    gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
    if (cmbSerie->quantidade() > 0) cmbSerie->definirIndice(0);

    chkNotaManual->setChecked(false);
    // Hidden explicitly, because unchecking a box that was already unchecked sends no signal.
    txtNumeroNotaManual->setVisible(false);
    txtImpPedidoVenda->clear();
    txtNumero->clear();
    txtChaveAcesso->definirTexto(QString());
    // The date proposed is the program's working date, which need not be today's.
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtDataSaida->definirTexto(QString());
    gfMontarComboFixa(cboSituacaoNF, lblSituacaoNF, QStringLiteral("SituacaoNFe"), QStringLiteral("SituacaoNFeID"),
                      QStringLiteral("Descricao"), false, QString(), true);
    if (cboSituacaoNF->quantidade() > 0) cboSituacaoNF->definirIndice(0);
    txtNatureza->clear();
    cmbNatureza->limpar();
    cmbNatureza->definirTexto(QString());
    chkDireta->setChecked(false);
    cmbCondicoes->limpar();
    cmbCondicoes->definirTexto(QString());
    txtSerieNF->clear();
    cmbTabelaPreco->limpar();
    cmbTabelaPreco->definirTexto(QString());
    ui::definirTag(txtNumeroNota, QString());
    txtNumeroNota->clear();
    txtComissao->setText(QStringLiteral("0,00"));
    txtNumeroNotaManual->clear();
    txtCodigoCliente->clear();
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    msLimparEnderecoCliente();
    btnEndereco->setEnabled(false);
    txtVendedor->clear();
    cmbVendedor->limpar();
    cmbVendedor->definirTexto(QString());
    // The new document chose nothing yet: the tags show its empty ids.
    mostrarEscolhas();
    for (QLabel* l : {panTotalProdutos[0], panTotalProdutos[1], panTotalICMS[0], panTotalICMS[1],   panTotalICMS[2],
                      panTotalIPI[0],      panTotalIPI[1],      panTotalNota[0], panTotalNota[2],   panDescontoTotal,
                      panISSRetido[0],     panISSRetido[1],     panISSPagar[0],  panISSPagar[1],    panPis[0],
                      panPis[1],           panIRRF[0],          panIRRF[1],      panINSS[0],        panINSS[1],
                      panINSS[2],          panServicos[0],      panServicos[1],  panTotalPagamentos})
        l->clear();
    txtOutros->clear();
    // On a blank document the header is the only thing that can be saved. The other saves, the
    // actions on a transaction and tabs 1 to 3 are closed, so no item, service or payment can be
    // typed before there is a header to hold it.
    btnGravar[0]->setEnabled(true);
    for (QPushButton* b : {btnExcluir[1], btnGravar[1], btnGravar[2], btnGravar[3], btnHistorico, btnImprimir,
                           btnTransportador, btnValidar})
        b->setEnabled(false);
    for (int aba = 1; aba <= 3; ++aba) SSTab1->definirAbaHabilitada(aba, false);
    // Has to be the last step: the fields filled above would otherwise count as changes by the
    // user, and closing an untouched window would ask whether to save. The pointer is null until
    // aoCarregar creates the watcher.
    if (alteracoes_) alteracoes_->esquecer();
}

// Returning true lets the window close. Shutdowns by the system or the task manager pass without a
// question, as does a window whose watcher does not exist yet.
bool frmVenda::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    // A closed transaction (its NF-e authorised) has nothing to save.
    if (motivo == ui::MotivoDescarga::Sistema || motivo == ui::MotivoDescarga::Tarefas || !alteracoes_
        || !btnGravar[0]->isEnabled())
        return true;
    // The lambda is the save offered to the user. gravarCabecalho returns nothing, so success is
    // judged by the watcher: if changes are still pending afterwards, the save did not go through
    // and the lambda answers false. The flag is raised only around the call, so that saves from
    // the button still ask.
    return comum::gfLiberarSaidaComAlteracoes(*alteracoes_, [this] {
        gravarSemConfirmar_ = true;
        gravarCabecalho();
        gravarSemConfirmar_ = false;
        return !alteracoes_->alterado();
    });
}

bool frmVenda::aoDescarregar()
{
    habilitarMenus(true);
    return true;
}

void frmVenda::aoAtivar() {}

// Sees the keys for the whole form; setting codigo to 0 marks the key as used. F3 switches the
// calculation only in exits: in entries it goes on to teclaDeFuncao like any other key.
void frmVenda::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == ui::tecla::F3 && venda_.modo.saida()) {
        alternarCalculo();
        codigo = 0;
    } else if (teclaDeFuncao(codigo)) {
        codigo = 0;
    }
}

// Switches the item's values between automatic and typed tax bases. From automatic, basesDigitadas
// goes from false to true, the title says manual and the base fields appear; pressing again
// reverses all three.
void frmVenda::alternarCalculo()
{
    const bool manual = !venda_.edicao.basesDigitadas;
    venda_.edicao.basesDigitadas = manual;
    Frame5[2]->setTitle(manual ? QStringLiteral("Valores Unitários(F3 - Calculo Manual)")
                               : QStringLiteral("Valores Unitários(F3 - Calculo Áutomatico)"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtBase[0], txtBase[1], txtBase[2], txtICMSSubst, lblBase[0],
                                                      lblBase[1], lblBase[2], lblICMSSubst})
        w->setVisible(manual);
    // Cleared in both directions, so that a base typed by hand does not linger in a hidden field,
    // nor an old one reappear when the fields come back.
    for (QLineEdit* c : {txtBase[0], txtBase[1], txtBase[2], txtICMSSubst}) c->clear();
    // The field that had the focus may just have been hidden, so typing resumes at the unit value.
    ui::focarSePuder(txtValorProduto);
}
