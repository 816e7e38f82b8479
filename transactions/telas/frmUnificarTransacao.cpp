/*
 * Merges several stored transactions into one new one: it shows their summed totals, takes the
 * header data the merged transaction needs and saves it. The caller passes the source ids, party,
 * type, nature and permission in shared globals, which are copied on load, before anything else
 * can reuse them. The source totals are then summed and the fields reset. Saving validates, asks
 * for confirmation, checks the permission and inserts; the number panel, filled only by a
 * successful insert, then tells whether to send the new number to an open sales form. For several
 * pickers the saved id is the combo's tag, not its visible text.
 */
#include "transactions/telas/frmUnificarTransacao.h"

#include "calc/leitores.h"
#include "common/consultas.h"
#include "common/telas/abertura.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/unificacao_venda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The trailing space keeps the right-aligned figure off the panel's edge.
QString totalUnificacao(double v) { return gfFormatarValor(v) + QLatin1Char(' '); }

} // namespace

// Widgets are created first and connected afterwards, because the connections use the member
// pointers that the layout part assigns. No data is read here; the lists and totals are filled on
// load or when a list opens.
frmUnificarTransacao::frmUnificarTransacao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmUnificarTransacao"));
    setWindowTitle(QStringLiteral("Dados da Transação"));
    definirFilhoMdi(false);
    definirPreviaTeclado(true); // F2 from any field
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    principal->addWidget(ui::molduraGrade("fraDados", QStringLiteral("Dados da Transação"), this, g));
    // Puts the label at the given column and its widget in the next one, so columns 0 and 2 give
    // two fields per row. The label goes back through the reference into the member, which the
    // validations later use.
    auto campo = [&](int linha, int coluna, QLabel*& rotulo, const char* nome, const QString& texto, QWidget* w) {
        rotulo = ui::rotulo(nome, texto, this);
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(w, linha, coluna + 1);
    };
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    campo(0, 0, lblDataTransacao, "lblDataTransacao", QStringLiteral("Data de Emissão"), txtDataTransacao);
    cmbCusto = ui::lista("cmbCusto", this);
    campo(0, 2, lblCusto, "lblCusto", QStringLiteral("C. Custo"), cmbCusto);
    cmbModeloNF = ui::criar<ui::Combo>("cmbModeloNF", this);
    campo(1, 0, lblModeloNF, "lblModeloNF", QStringLiteral("Modelo Nota Fiscal"), cmbModeloNF);
    cmbSerie = ui::lista("cmbSerie", this);
    campo(1, 2, lblSerie, "lblSerie", QStringLiteral("Série/Nota Fiscal"), cmbSerie);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), this);
    txtVendedor = ui::caixa("txtVendedor", this, 18);
    btnRaioVendedor = ui::botao("btnRaioVendedor", QStringLiteral("»"), this);
    cmbVendedor = ui::criar<ui::Combo>("cmbVendedor", this);
    g->addWidget(lblVendedor, 2, 0);
    // The document box, search button and combo share one cell spanning columns 1 to 3, the full
    // width beside the label.
    g->addLayout(ui::linhaCampo({txtVendedor, btnRaioVendedor, cmbVendedor}), 2, 1, 1, 3);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", this);
    campo(3, 0, lblTipoPagamento, "lblTipoPagamento", QStringLiteral("Tipo de Pagto."), cmbTipoPagamento);
    cmbCondicoes = ui::criar<ui::Combo>("cmbCondicoes", this);
    campo(3, 2, lblCondicoes, "lblCondicoes", QStringLiteral("Condição de Pagto."), cmbCondicoes);
    cboFrete = ui::lista("cboFrete", this);
    campo(4, 0, lblFrete, "lblFrete", QStringLiteral("Modalidade do Frete"), cboFrete);

    QGridLayout* gt = nullptr;
    principal->addWidget(ui::molduraGrade("fraTotais", QStringLiteral("Totais da Transação"), this, gt));
    // Holds the addresses of the panel members, since the panels do not exist yet; the loop below
    // creates each one and stores it through its pointer. The order of the rows decides the place
    // on the grid.
    const struct {
        QLabel** painel;
        const char* nome;
        const char* rotulo;
    } totais[] = {{&panTotalProdutos, "panTotalProdutos", "Total dos Ítens"},
                  {&panTotalICMS, "panTotalICMS", "Total do ICMS"},
                  {&panTotalICMSST, "panTotalICMSST", "Total do ICMS-ST"},
                  {&panTotalIPI, "panTotalIPI", "Total do IPI"},
                  {&panTotalFrete, "panTotalFrete", "Total do Frete"},
                  {&panTotalSeguro, "panTotalSeguro", "Total Seguro"},
                  {&panTotalDespesas, "panTotalDespesas", "Total  das Despesas"},
                  {&panTotalNota, "panTotalNota", "Total Transação"},
                  {&panBaseICMS, "panBaseICMS", "Base ICMS"},
                  {&panBaseICMSST, "panBaseICMSST", "Base ICMS-ST"},
                  {&panBasePIS, "panBasePIS", "Base do PIS"},
                  {&panValorPIS, "panValorPIS", "Valor do PIS"},
                  {&panBaseCOFINS, "panBaseCOFINS", "Base COFINS"},
                  {&panValorCOFINS, "panValorCOFINS", "Valor do COFINS"},
                  {&panBaseSimplesNacional, "panBaseSimplesNacional", "Base S. Nacional"},
                  {&panSimplesNacional, "panSimplesNacional", "Valor S. Nacional"},
                  {&panBaseIIe, "panBaseIIe", "Base Im.Imp/exp"},
                  {&panIIe, "panIIe", "Valor Im.Imp/exp"},
                  {&panDespAduaneira, "panDespAduaneira", "Desp. Aduaneira"},
                  {&panValorIOF, "panValorIOF", "Valor do IOF"},
                  {&panServicos, "panServicos", "Total dos Serviços"},
                  {&panISSRetido, "panISSRetido", "Total ISS Retido"},
                  {&panISSPagar, "panISSPagar", "Total ISS à Pagar"},
                  {&panIRRF, "panIRRF", "Retenção IRRF"},
                  {&panPis, "panPis", "Pis, Cofins e CSSL"},
                  {&panINSS, "panINSS", "Total Retenção INSS"}};
    int i = 0;
    for (const auto& t : totais) {
        *t.painel = ui::painel(t.nome, this, Qt::AlignRight | Qt::AlignVCenter, 90);
        // Four label and panel pairs per row: entry 5, panTotalSeguro, lands in row 1 with its
        // label in column 2 and its panel in column 3. The last of the 26 entries, index 25, goes
        // to row 6. Inserting an entry shifts all those after it.
        gt->addWidget(new QLabel(QString::fromUtf8(t.rotulo), this), i / 4, (i % 4) * 2);
        gt->addWidget(*t.painel, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    QGridLayout* go = nullptr;
    principal->addWidget(
        ui::molduraGrade("fraOutros",
                         QStringLiteral("Outras Informações (Pressione F2 para consultar o cadastro de observações)"),
                         this, go));
    txtOutros = ui::criar<QPlainTextEdit>("txtOutros", this);
    txtOutros->setMaximumHeight(70);
    go->addWidget(txtOutros, 0, 0);
    QGridLayout* gn = nullptr;
    auto* fraNumero = ui::molduraGrade("fraNumero", QStringLiteral("Número da Transação"), this, gn);
    panTransacao = ui::painel("panTransacao", this, Qt::AlignCenter, 90);
    gn->addWidget(panTransacao, 0, 0);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* pe = new QHBoxLayout;
    pe->addWidget(fraNumero);
    pe->addStretch();
    pe->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    principal->addLayout(pe);
    resize(860, 600);

    connect(btnGravar, &QPushButton::clicked, this, &frmUnificarTransacao::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmUnificarTransacao::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // The seller list is built when it is opened, with the same "2" filter that the search by
    // document uses.
    connect(cmbVendedor, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoaTodas(cmbVendedor, lblVendedor, QStringLiteral("2"), true, false); });
    cmbVendedor->definirEnterClica(true);
    connect(cmbVendedor, &ui::Combo::clique, this, &frmUnificarTransacao::escolherVendedor);
    connect(btnRaioVendedor, &QPushButton::clicked, this, &frmUnificarTransacao::buscarVendedorPorDocumento);
    ui::enterPressiona(txtVendedor, btnRaioVendedor);
    // Keeps the tag in step with the selected payment type, with 0 when nothing is selected.
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this] {
        cmbTipoPagamento->definirTag(cmbTipoPagamento->indice() >= 0 ? cmbTipoPagamento->dadoSelecionado() : 0L);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        // The conditions depend on the payment type, so without one the list is not built.
        if (cmbTipoPagamento->indice() < 0) return;
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
    });
    cmbCondicoes->definirEnterClica(true);
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        // The tag is dropped before the test, so moving through the list with the arrow keys
        // leaves 0 and only a settled choice stores an id. The insert reads this tag, not the
        // selected row.
        cmbCondicoes->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        cmbCondicoes->definirTag(cmbCondicoes->dadoSelecionado());
        // Focus moves on only when the user is in this combo; a selection made by code leaves it
        // where it is.
        if (cmbCondicoes->hasFocus()) ui::enviarTab();
    });
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        // Opening the model list discards both the stored model and the chosen series, because the
        // series list is built for one model.
        cmbModeloNF->definirTag(0L);
        cmbSerie->definirIndice(-1);
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("Descricao"), QString(), false, true);
    });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbModeloNF->indice() < 0) return;
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
    });
    connect(cmbSerie, &ui::Combo::abrindoLista, this, [this] {
        // Uses the model selected at that moment, so the series always follow it; with no model
        // the list is left as it is.
        if (cmbModeloNF->indice() >= 0) gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
    });
    connect(cboFrete, &ui::Combo::abrindoLista, this, [this] {
        // The id is taken before the list is rebuilt and selected again afterwards, so opening the
        // list does not lose the current freight choice.
        const long atual = cboFrete->indice() >= 0 ? cboFrete->dadoSelecionado() : 0;
        gfMontarComboFixa(cboFrete, lblFrete, QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"),
                          QStringLiteral("ModalidadeFreteID"), false, QStringLiteral("Descricao"), true);
        if (atual > 0) gfPosicionarCombo(cboFrete, atual);
    });
    // Enter on the last field starts the save, which still asks for confirmation.
    ui::enterPressiona(cboFrete, btnGravar);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataTransacao, txtVendedor, cmbVendedor, cmbCondicoes, cmbModeloNF})
        ui::selecionarAoFocar(w);
}

// Copies the shared parameters into members first, because the standard text dialog later writes
// to glParametro1 and gsParametro1. The totals need the source ids, so they come after the copy.
void frmUnificarTransacao::aoCarregar()
{
    gfCentralizarFormulario(this);
    fontes_.clear();
    // Splits the comma-separated ids, skipping empty parts and trimming blanks: "12, 15,,18" gives
    // 12, 15 and 18.
    for (const QString& id : gsParametro1.split(QLatin1Char(','), Qt::SkipEmptyParts)) fontes_ << id.trimmed().toLong();
    pessoaId_ = glParametro1;
    tipoTransacao_ = glParametro2;
    naturezaId_ = glParametro3;
    permissao_ = comum::permissaoDoChamador();
    msMontarTotais();
    // Payment type and freight are filled here and not in msLimpar, so clearing the form keeps
    // what was chosen in them.
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    gfMontarComboFixa(cboFrete, lblFrete, QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"),
                      QStringLiteral("ModalidadeFreteID"), false, QStringLiteral("Descricao"), true);
    msLimpar();
}

void frmUnificarTransacao::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    // The code is a reference, so zeroing it uses up the key and the focused field does not handle
    // F2 as well.
    codigo = 0;
    inserirTextoPadrao();
}

// The standard text chosen goes after the free text; one about retained ICMS-ST brings the
// retained amounts of every source.
void frmUnificarTransacao::inserirTextoPadrao()
{
    // The dialog starts with both globals reset and returns its choice in them: the id in
    // glParametro1 and the text in gsParametro1. When the call returns false the notes stay
    // untouched.
    if (!comum::abrirModal(QStringLiteral("frmCoHis"), {.glParametro1 = 0L, .gsParametro1 = QString()})) return;
    QString texto = txtOutros->toPlainText();
    // The separator is added only after existing text, so the first standard text does not start
    // with a blank line.
    if (!texto.isEmpty()) texto += QLatin1Char('\r');
    texto += gsParametro1;
    // Adds one line per source: with sources 10 and 12, two lines follow the standard text. An id
    // of 0 skips the check.
    if (glParametro1 > 0 && gfVerificarHistoricoIVAICMS(glParametro1))
        for (long fonte : fontes_) texto += QLatin1Char('\r') + gfMontarTextoICMSRetido(fonte);
    txtOutros->setPlainText(texto);
}

void frmUnificarTransacao::msMontarTotais()
{
    // Saving is blocked while the sums are read and released at the end only if there is at least
    // one source, so an empty list leaves the button disabled.
    btnGravar->setEnabled(false);
    // The qualifier is required: inside the class the bare name finds the member, which takes no
    // arguments. The service and withholding panels are not filled from these sums but after a
    // successful insert.
    const transacoes::SomasUnificacao s = transacoes::msMontarTotais(fontes_);
    const std::pair<QLabel*, double> valores[] = {{panTotalIPI, s.ipi},
                                                  {panTotalFrete, s.frete},
                                                  {panTotalICMSST, s.icmsST},
                                                  {panTotalICMS, s.icms},
                                                  {panTotalNota, s.total},
                                                  {panTotalProdutos, s.produtos},
                                                  {panTotalSeguro, s.seguro},
                                                  {panTotalDespesas, s.despesas},
                                                  {panBaseICMS, s.baseICMS},
                                                  {panBaseICMSST, s.baseICMSST},
                                                  {panBasePIS, s.basePIS},
                                                  {panValorPIS, s.pis},
                                                  {panBaseCOFINS, s.baseCOFINS},
                                                  {panValorCOFINS, s.cofins},
                                                  {panBaseSimplesNacional, s.baseSN},
                                                  {panSimplesNacional, s.sn},
                                                  {panBaseIIe, s.baseII},
                                                  {panIIe, s.ii},
                                                  {panDespAduaneira, s.despesasAduaneiras},
                                                  {panValorIOF, s.iof}};
    for (const auto& [painel, valor] : valores) painel->setText(totalUnificacao(valor));
    btnGravar->setEnabled(!fontes_.isEmpty());
}

// Resets the form for another entry, also at the end of loading. The source totals, payment type,
// condition and freight are left alone; cost centre, model and series return to their first entry
// and the date to the working date.
void frmUnificarTransacao::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    if (cmbCusto->count() > 0) cmbCusto->definirIndice(0);
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    panTransacao->clear();
    // These six figures belong to a saved merged transaction, so they go together with its number.
    for (QLabel* l : {panServicos, panISSRetido, panISSPagar, panIRRF, panPis, panINSS}) l->clear();
    txtVendedor->clear();
    cmbVendedor->limpar();
    // The insert takes the seller from the tag, so clearing only the list and the text would keep
    // the previous seller's id.
    cmbVendedor->definirTag(0L);
    cmbVendedor->definirTexto(QString());
    txtOutros->clear();
    gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                          QStringLiteral("Descricao"), QString(), false, true);
    cmbModeloNF->definirTag(0L);
    if (cmbModeloNF->count() > 0) {
        cmbModeloNF->definirIndice(0);
        // The tag is set directly, so the preselected model counts as chosen without a click. Its
        // series list can be built only once the model is selected.
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
        gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
        if (cmbSerie->count() > 0) cmbSerie->definirIndice(0);
    }
}

// Checks stop at the first field that fails. The insert reads the combos without testing most of
// them for a selection, so this must pass before it runs.
bool frmUnificarTransacao::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n) || !gfConsistirCampoLista(cmbCusto, lblCusto, n)
        || !gfConsistirCampoPesquisa(cmbModeloNF, lblModeloNF, n) || !gfConsistirCampoObrigatorio(cmbSerie, lblSerie, n)
        || !gfConsistirCampoSelecionado(cmbTipoPagamento, lblTipoPagamento, cmbTipoPagamento))
        return false;
    // The condition is demanded only while its combo is enabled.
    if (cmbCondicoes->isEnabled() && !gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, n)) return false;
    return gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, n) && gfConsistirCampoLista(cboFrete, lblFrete, n);
}

// Nothing is written until the fields pass, the user answers yes and the permission is not zero,
// in that order.
void frmUnificarTransacao::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (permissao_ == 0) {
        ui::dialogos().mensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"),
                                ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        return;
    }
    msInserir();
    // The insert empties this panel first and fills it only on success, so an empty text means
    // nothing was saved and the sales form must not be refreshed.
    if (panTransacao->text().isEmpty()) return;
    // The transaction form shows the merged transaction.
    if (frmVenda* venda = ui::formularioCarregado<frmVenda>()) {
        // The number has to be in the field before the click, which runs the same handler as the
        // user pressing that button. Without a loaded sales form this step is skipped.
        venda->txtNumero->setText(panTransacao->text());
        venda->bntRaioNumero->click();
    }
}

// Gathers the request from the loaded parameters and the fields, saves it and shows the result
// whether it succeeded or not. Model, seller and condition come from the tags; cost centre,
// payment type and freight from the selected rows.
void frmUnificarTransacao::msInserir()
{
    panTransacao->clear();
    transacoes::PedidoUnificacao p;
    p.fontes = fontes_;
    p.pessoaId = pessoaId_;
    p.tipoTransacao = tipoTransacao_;
    p.naturezaId = naturezaId_;
    p.centroCustoId = cmbCusto->dadoSelecionado();
    p.modeloNFId = cmbModeloNF->tag().toLong();
    // With no row selected the series is sent as 0.
    p.serieNFId = cmbSerie->indice() >= 0 ? cmbSerie->dadoSelecionado() : 0;
    // The format must match the one msLimpar writes; text that does not fit it gives an invalid
    // QDate.
    p.data = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    p.vendedorId = cmbVendedor->tag().toLong();
    p.condicaoPagamentoId = cmbCondicoes->tag().toLong();
    p.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    p.modalidadeFreteId = cboFrete->dadoSelecionado();
    p.outrasInformacoes = txtOutros->toPlainText();
    const transacoes::ResultadoUnificacao r = transacoes::msInserirUnificacao(p, permissao_);
    comum::mostrarResultado(r, this);
    if (!r.ok) return;
    // Pads with zeros to seven digits: 1234 shows as 0001234, while a longer number is kept whole.
    // Filling the panel also signals success to gravar.
    panTransacao->setText(QStringLiteral("%1").arg(r.transacaoId, 7, 10, QChar('0')));
    // Read by the new id, so this can only follow a successful insert.
    const transacoes::ServicosUnificados s = transacoes::lerServicosUnificados(r.transacaoId);
    const std::pair<QLabel*, double> servicos[] = {{panServicos, s.servicos}, {panISSRetido, s.issRetido},
                                                   {panISSPagar, s.issPagar}, {panIRRF, s.irrf},
                                                   {panPis, s.pisCofinsCssl}, {panINSS, s.inss}};
    for (const auto& [painel, valor] : servicos) painel->setText(totalUnificacao(valor));
}

void frmUnificarTransacao::escolherVendedor()
{
    // Cleared first, so browsing with the arrows or having no selection leaves no seller stored. A
    // settled choice also fills in the document number, keeping both fields on the same person.
    cmbVendedor->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
    cmbVendedor->definirTag(cmbVendedor->dadoSelecionado());
    txtVendedor->setText(gfPegarCpfCnpjPessoa(cmbVendedor->dadoSelecionado()));
    if (cmbVendedor->hasFocus()) ui::enviarTab();
}

void frmUnificarTransacao::buscarVendedorPorDocumento()
{
    // The document must be present and numeric before the search runs. Focus moves on only when a
    // person is found; otherwise it is not advanced from here.
    if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtVendedor, lblVendedor, giNivelExperiencia))
        return;
    if (gfLocalizarPessoaCpfCnpj(txtVendedor->text(), txtVendedor, lblVendedor, cmbVendedor, QStringLiteral("2")))
        ui::enviarTab();
}
