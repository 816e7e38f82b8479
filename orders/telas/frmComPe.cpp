/*
 * Builds and runs a modal-style form that shows one order read-only, collects the few fields a
 * transaction still needs, and converts the order. Loading copies the global parameters into
 * members, then reads the order and fills the panels and the three grids. Choices made in the
 * nature and invoice model combos are kept as ids in the combos' tags, and the import step reads
 * those tags rather than the visible text. Importing runs in a fixed order: field checks,
 * permission, confirmation, conversion, result, close. The new transaction id travels through
 * importada_, which the closing hook copies to the global the caller reads.
 */
#include "orders/telas/frmComPe.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "orders/conversao_pedido.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown by importar() when permissao_ is anything but 1, after the fields have already passed
// mfConsistir().
const QString kSemPermissaoImportacao =
    QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");

// An invalid date gives an empty string, so the cell or panel stays blank; 5 March 2024 gives
// 05/03/2024.
QString dataImportacao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// One column of a grid header. Width 0 is used for columns that carry ids or have no title, and
// titles are UTF-8 literals, which is why they go through fromUtf8 for their accents.
struct ColunaImportacao {
    int largura;
    const char* titulo;
    // Empty flags mean "not set": the header builder then leaves the column's alignment alone.
    Qt::Alignment alinhamento;
};

// Rebuilds a grid from scratch: old content goes first, then columns, rows, widths and bold
// titles. linhas counts data rows only; row 0 is the header, so 3 instalments make 4 grid rows and
// callers write item i at row i + 1. With 0 the header alone remains.
void cabecalhoGradeImportacao(ui::Grade* g, std::initializer_list<ColunaImportacao> colunas, int linhas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(linhas + 1);
    g->definirSelecaoPorLinha(true);
    int i = 0;
    for (const ColunaImportacao& c : colunas) {
        g->definirLarguraColuna(i, c.largura);
        g->definirTextoMatriz(0, i, QString::fromUtf8(c.titulo));
        g->definirNegritoCelula(0, i, true);
        if (c.alinhamento) g->definirAlinhamentoColuna(i, c.alinhamento);
        ++i;
    }
}

} // namespace

// Creates the widgets and connects the signals but reads no order and no global parameter; that
// waits for aoCarregar(). Combo lists are also left empty here and filled when the user opens
// them.
frmComPe::frmComPe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmComPe"));
    setWindowTitle(QStringLiteral("Importação de Pedido"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    // Shared by all the frames: each molduraGrade call points it at the new frame's layout. A
    // frame's widgets must therefore be added before the next frame is created, or they would land
    // in the wrong grid.
    QGridLayout* g = nullptr;
    fraPedido = ui::molduraGrade("fraPedido", QString(), this, g);
    lblData = ui::rotulo("lblData", QStringLiteral("Data do Pedido"), fraPedido);
    panData = ui::painel("panData", fraPedido, Qt::AlignCenter, 90);
    lblNumeroPedido = ui::rotulo("lblNumeroPedido", QStringLiteral("Nº do Pedido"), fraPedido);
    panNumeroPedido = ui::painel("panNumeroPedido", fraPedido, Qt::AlignCenter, 70);
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), fraPedido);
    panSituacao = ui::painel("panSituacao", fraPedido, {}, 120);
    lblNatureza = ui::rotulo("lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), fraPedido);
    txtNatureza = ui::caixa("txtNatureza", fraPedido, 6);
    btnRaioNatureza = ui::botao("btnRaioNatureza", QStringLiteral("..."), fraPedido);
    cmbNatureza = ui::criar<ui::Combo>("cmbNatureza", fraPedido);
    lblFrete = ui::rotulo("lblFrete", QStringLiteral("Modalidade do Frete"), fraPedido);
    cboFrete = ui::criar<ui::Combo>("cboFrete", fraPedido);
    lblTotalPrevia = ui::rotulo("lblTotalPrevia", QStringLiteral("Total do Pedido"), fraPedido);
    panTotalPrevia = ui::painel("panTotalPrevia", fraPedido, Qt::AlignRight | Qt::AlignVCenter, 100);
    g->addWidget(lblData, 0, 0);
    g->addWidget(panData, 0, 1);
    g->addWidget(lblNumeroPedido, 0, 2);
    g->addWidget(panNumeroPedido, 0, 3);
    g->addWidget(lblSituacao, 0, 4);
    g->addWidget(panSituacao, 0, 5);
    g->addWidget(lblNatureza, 1, 0);
    g->addLayout(ui::linhaCampo({txtNatureza, btnRaioNatureza, cmbNatureza}), 1, 1, 1, 5);
    g->addWidget(lblFrete, 2, 0);
    g->addWidget(cboFrete, 2, 1, 1, 3);
    g->addWidget(lblTotalPrevia, 2, 4);
    g->addWidget(panTotalPrevia, 2, 5);
    principal->addWidget(fraPedido);

    fraNotaEntrada = ui::molduraGrade("fraNotaEntrada", QStringLiteral("Nota Fiscal de Entrada"), this, g);
    lblModeloNF = ui::rotulo("lblModeloNF", QStringLiteral("Modelo NF"), fraNotaEntrada);
    cmbModeloNF = ui::criar<ui::Combo>("cmbModeloNF", fraNotaEntrada);
    cmbModeloNF->setToolTip(QStringLiteral("Modelo de nota utilizada pela unidade operacional."));
    lblSerieNF = ui::rotulo("lblSerieNF", QStringLiteral("Série NF"), fraNotaEntrada);
    txtSerieNF = ui::caixa("txtSerieNF", fraNotaEntrada, 3);
    txtSerieNF->setToolTip(QStringLiteral("Número de série da NFe."));
    lblNumeroNotaManual = ui::rotulo("lblNumeroNotaManual", QStringLiteral("Número NF"), fraNotaEntrada);
    txtNumeroNotaManual = ui::caixa("txtNumeroNotaManual", fraNotaEntrada, 9);
    txtNumeroNotaManual->setToolTip(QStringLiteral("Número da nota fiscal emitida manualmente."));
    lblChaveAcesso = ui::rotulo("lblChaveAcesso", QStringLiteral("Chave"), fraNotaEntrada);
    txtChaveAcesso = ui::criar<ui::CaixaMascara>("txtChaveAcesso", fraNotaEntrada);
    // The mask's own characters are part of the field's text, so validation and conversion both
    // read this field through textoSemMascara().
    txtChaveAcesso->definirMascara(QLatin1String(ui::mascara::ChaveAcesso));
    txtChaveAcesso->setToolTip(QStringLiteral("código da chave de acesso da NFe."));
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Emissão "), fraNotaEntrada);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", fraNotaEntrada);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataSaida = ui::rotulo("lblDataSaida", QStringLiteral("Entrada"), fraNotaEntrada);
    txtDataSaida = ui::criar<ui::CaixaMascara>("txtDataSaida", fraNotaEntrada);
    txtDataSaida->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblModeloNF, 0, 0);
    g->addWidget(cmbModeloNF, 0, 1);
    g->addWidget(lblSerieNF, 0, 2);
    g->addWidget(txtSerieNF, 0, 3);
    g->addWidget(lblNumeroNotaManual, 0, 4);
    g->addWidget(txtNumeroNotaManual, 0, 5);
    g->addWidget(lblChaveAcesso, 1, 0);
    g->addWidget(txtChaveAcesso, 1, 1, 1, 3);
    g->addWidget(lblDataTransacao, 1, 4);
    g->addWidget(txtDataTransacao, 1, 5);
    g->addWidget(lblDataSaida, 1, 6);
    g->addWidget(txtDataSaida, 1, 7);
    principal->addWidget(fraNotaEntrada);

    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    auto* geral = new QWidget(SSTab1);
    auto* lg = new QVBoxLayout(geral);
    fraPessoa = ui::molduraGrade("fraPessoa", QStringLiteral("Dados da Pessoa"), geral, g);
    // Each entry holds a reference to a member pointer, so the loop below both creates the panel
    // and sets the member. Until it has run, these members are uninitialised. coluna is the
    // label's column and the panel takes the next one: panCidade, at row 2 and column 4, has its
    // label in column 4 and its value in column 5.
    const struct {
        QLabel*& painel;
        const char* nome;
        const char* rotulo;
        int linha, coluna, largura;
    } pessoa[] = {{panCNPJ, "panCNPJ", "C.N.P.J.", 0, 0, 130},
                  {panCodigoCliente, "panCodigoCliente", "Código", 0, 2, 70},
                  {panNomeCliente, "panNomeCliente", "Nome", 0, 4, 220},
                  {panEndereco, "panEndereco", "Endereço", 1, 0, 220},
                  {panNumero, "panNumero", "Número", 1, 2, 50},
                  {panComplemento, "panComplemento", "Complemento", 1, 4, 120},
                  {panCEP, "panCEP", "CEP", 2, 0, 80},
                  {panBairro, "panBairro", "Bairro", 2, 2, 140},
                  {panCidade, "panCidade", "Cidade", 2, 4, 140},
                  {panUF, "panUF", "UF", 3, 0, 30},
                  {panDdd1, "panDdd1", "DDD", 3, 2, 30},
                  {panTelefone, "panTelefone", "Telefone", 3, 4, 100},
                  {panEmail, "panEmail", "E-mail", 4, 0, 220}};
    // The entries are const, yet p.painel can be assigned because the constness does not reach the
    // pointer it refers to.
    for (const auto& p : pessoa) {
        p.painel = ui::painel(p.nome, fraPessoa, {}, p.largura);
        g->addWidget(ui::rotulo("", QString::fromUtf8(p.rotulo), fraPessoa), p.linha, p.coluna);
        g->addWidget(p.painel, p.linha, p.coluna + 1);
    }
    lg->addWidget(fraPessoa);
    lg->addWidget(ui::rotulo("lblPagamento", QStringLiteral("Parcelas"), geral));
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", geral);
    lg->addWidget(grdPagamento, 1);
    SSTab1->addTab(geral, QStringLiteral("1. Dados Gerais"));
    grdProduto = ui::criar<ui::Grade>("grdProduto", SSTab1);
    SSTab1->addTab(grdProduto, QStringLiteral("&2. Itens / Produtos"));
    grdServico = ui::criar<ui::Grade>("grdServico", SSTab1);
    SSTab1->addTab(grdServico, QStringLiteral("3. Serviços"));
    SSTab1->setMinimumSize(760, 260);
    principal->addWidget(SSTab1, 1);

    btnImportar = ui::botao("btnImportar", QStringLiteral("&Importar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImportar, btnSair}));

    // The lambda captures w by value because the loop variable is gone by the time the field gets
    // focus.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNatureza, cmbNatureza, txtSerieNF, txtNumeroNotaManual,
                                                      txtChaveAcesso, txtDataTransacao, txtDataSaida})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNatureza, [this](int& c) { gfAcionarBotao(btnRaioNatureza, c); });
    cmbNatureza->definirEnterClica(true);
    // Filled on opening, so the list follows the direction and glTipoOperacao in force at that
    // moment; senso_ is not yet loaded when this connection is made.
    connect(cmbNatureza, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboNatureza(cmbNatureza, lblNatureza, senso_, glTipoOperacao);
    });
    connect(cmbNatureza, &ui::Combo::clique, this, &frmComPe::escolherNatureza);
    connect(btnRaioNatureza, &QPushButton::clicked, this, &frmComPe::buscarNaturezaPorCodigo);
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("ModeloNFID"), QStringLiteral("Descricao"), false, true);
    });
    // importar() takes the model id from the tag, so a choice counts only once it is copied here.
    // Moving through the list with the arrow keys, or having no row selected, leaves the tag as it
    // was.
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbModeloNF->indice() < 0) return;
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
    });
    // This combo needs no click handler: importar() reads its selected data directly instead of a
    // tag.
    connect(cboFrete, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cboFrete, lblFrete, QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"),
                          QStringLiteral("ModalidadeFreteID"), false, QStringLiteral("Descricao"), true);
    });
    connect(btnImportar, &QPushButton::clicked, this, &frmComPe::importar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Copies the globals into members before anything else uses them, since glParametro1 is both the
// input direction and, on closing, the output id. senso_ and pedido_ must be set before
// msMontar(), which uses them to read the order and to decide whether the invoice frame is
// enabled.
void frmComPe::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Only 1 means incoming; any other value, such as 0 or 7, becomes 2.
    senso_ = glParametro1 == 1 ? 1 : 2;
    tipoTransacao_ = glParametro2;
    pedido_ = glParametro3;
    // Taken once at load and kept, so importar() uses the permission as it stood when the form
    // opened.
    permissao_ = comum::permissaoDoChamador();
    // Reset so that loading the same form object again cannot hand back the id of an earlier
    // import.
    importada_ = 0;
    setWindowTitle(QStringLiteral("Importação de Pedido - ") + gsParametro1);
    ui::definirTag(panNumeroPedido, senso_);
    ui::definirTag(panData, tipoTransacao_);
    // Set before msMontar(), whose "not found" message takes the number from this panel;
    // msLimpar() leaves the panel alone for the same reason.
    panNumeroPedido->setText(pedidos::numeroPedidoFormatado(pedido_));
    msMontar();
}

// Leaving in any way but a conversion hands back nothing.
bool frmComPe::aoConsultarDescarga(ui::MotivoDescarga)
{
    // This overwrites the direction the caller passed in, so after closing the caller finds a
    // TransacaoID or 0 there. The closing reason is ignored and closing is not refused.
    glParametro1 = importada_;
    return true;
}

// Returns the form to an order-less state. It depends on senso_ for the invoice frame, so the
// direction must be known first. The order number is not among the cleared panels because it
// identifies what was asked for, even when nothing is found.
void frmComPe::msLimpar()
{
    const bool entrada = senso_ == 1;
    for (QLabel* l : {panData, panSituacao, panTotalPrevia, panCNPJ, panCodigoCliente, panNomeCliente, panEndereco,
                      panNumero, panComplemento, panCEP, panBairro, panCidade, panUF, panDdd1, panTelefone, panEmail})
        l->clear();
    ui::definirTag(fraPedido, QString());
    txtNatureza->clear();
    cmbNatureza->limpar();
    cmbNatureza->definirTexto(QString());
    // 0 stands for "no nature chosen"; buscarNaturezaPorCodigo() treats any tag of 0 or less that
    // way.
    cmbNatureza->definirTag(0L);
    cabecalhoGradeImportacao(grdPagamento, {{0, "", {}}, {1100, "Vencimento", {}}, {1200, "Vlr Parcela", {}}}, 0);
    // A default order has empty lists, so the grids keep their header rows and no data.
    montarGrades({});
    cmbModeloNF->limpar();
    cmbModeloNF->definirTag(0L);
    txtSerieNF->clear();
    txtNumeroNotaManual->clear();
    txtChaveAcesso->definirTexto(QString());
    txtDataTransacao->definirTexto(QString());
    txtDataSaida->definirTexto(QString());
    // Only an incoming order has a supplier's invoice to type in. For the other direction the
    // frame is disabled, its fields take the frame's background so they don't look editable, and
    // mfConsistir() and importar() skip them.
    fraNotaEntrada->setEnabled(entrada);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbModeloNF, txtSerieNF, txtNumeroNotaManual, txtChaveAcesso,
                                                      txtDataTransacao, txtDataSaida})
        ui::definirCorFundo(w, entrada ? ui::corFundoCampo() : ui::corFundo(fraNotaEntrada));
}

// Rebuilds all three grids from the order, headers included, so rows of a previous order cannot
// remain. Cells are written by position: a column added to a header needs its cell at the same
// place in the matching list.
void frmComPe::montarGrades(const pedidos::PedidoImportacao& p)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    cabecalhoGradeImportacao(grdPagamento, {{0, "", {}}, {1100, "Vencimento", {}}, {1200, "Vlr Parcela", direita}},
                             int(p.parcelas.size()));
    for (int i = 0; i < p.parcelas.size(); ++i) {
        grdPagamento->definirTextoMatriz(i + 1, 1, dataImportacao(p.parcelas[i].vencimento));
        grdPagamento->definirTextoMatriz(i + 1, 2, gfFormatarValor(p.parcelas[i].valor));
    }
    cabecalhoGradeImportacao(grdProduto,
                             {{0, "", {}},
                              {0, "", {}},
                              {1250, "Referência", direita},
                              {5500, "Descrição", {}},
                              {1100, "Vlr Unitário", direita},
                              {700, "Qtde", direita},
                              {700, "Medida", Qt::AlignCenter}},
                             int(p.produtos.size()));
    for (int i = 0; i < p.produtos.size(); ++i) {
        const pedidos::LinhaImportacao& l = p.produtos[i];
        // Seven cells for seven columns. The first two go to zero-width columns, so the line id is
        // in the grid without being shown.
        const QStringList celulas{QString::number(l.id),
                                  QStringLiteral("0"),
                                  l.codigo,
                                  l.descricao,
                                  gfFormatarValor(l.valorUnitario),
                                  gfFormatarValor(l.quantidade),
                                  l.unidade};
        for (int c = 0; c < celulas.size(); ++c) grdProduto->definirTextoMatriz(i + 1, c, celulas[c]);
    }
    cabecalhoGradeImportacao(grdServico,
                             {{0, "", {}},
                              {0, "", {}},
                              {1250, "Referência", direita},
                              {4400, "Descrição", {}},
                              {1320, "Vlr Unitário", direita},
                              {800, "Qtde", Qt::AlignCenter},
                              {800, "%ISS", Qt::AlignCenter},
                              {700, "Medida", Qt::AlignCenter}},
                             int(p.servicos.size()));
    for (int i = 0; i < p.servicos.size(); ++i) {
        const pedidos::LinhaImportacao& l = p.servicos[i];
        // Eight cells here: the services grid has %ISS before the unit, and its second zero-width
        // column repeats the id where the products grid holds "0".
        const QStringList celulas{QString::number(l.id),
                                  QString::number(l.id),
                                  l.codigo,
                                  l.descricao,
                                  gfFormatarValor(l.valorUnitario),
                                  gfFormatarValor(l.quantidade),
                                  gfFormatarNumeroBrasil(l.percentualISS, 2),
                                  l.unidade};
        for (int c = 0; c < celulas.size(); ++c) grdServico->definirTextoMatriz(i + 1, c, celulas[c]);
    }
}

// Reads the order, clears the form, then fills it. Clearing comes before the not-found exit, so a
// missing order leaves blank panels and a disabled import button instead of old data. What is
// displayed does not feed the conversion: importar() sends the order number and the fields the
// user completed.
void frmComPe::msMontar()
{
    const std::optional<pedidos::PedidoImportacao> p = pedidos::lerPedidoImportacao(pedido_, senso_);
    msLimpar();
    if (!p) {
        btnImportar->setEnabled(false);
        gfMostrarMensagemRodape(QStringLiteral("O Pedido número ") + panNumeroPedido->text()
                                + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    // An order already imported shows the transaction it became and is not imported again.
    btnImportar->setEnabled(p->transacaoExistente == 0);
    if (p->transacaoExistente > 0)
        gfMostrarMensagemRodape(pedidos::textoPedidoJaImportado(pedido_, p->transacaoExistente));
    ui::definirTag(fraPedido, p->previaId);
    panData->setText(dataImportacao(p->data));
    panSituacao->setText(p->situacao);
    // The person type goes along because a CPF and a CNPJ are formatted differently.
    panCNPJ->setText(gfFormatarCpfCnpj(p->cpfCnpj, p->tipoPessoa));
    panCodigoCliente->setText(p->codigo);
    panNomeCliente->setText(p->nome.toUpper());
    ui::definirTag(panNomeCliente, p->pessoaId);
    const transacoes::EnderecoDocumento& e = p->endereco;
    ui::definirTag(panEndereco, e.pessoaEnderecoId);
    panEndereco->setText(e.logradouro);
    panNumero->setText(e.numero);
    panComplemento->setText(e.complemento);
    // An empty CEP stays blank instead of going through the formatter.
    panCEP->setText(e.cep.isEmpty() ? QString() : gfFormatarCep(e.cep));
    panBairro->setText(p->bairro);
    panCidade->setText(p->cidade);
    panUF->setText(e.uf);
    ui::definirTag(panUF, e.estadoId);
    panDdd1->setText(e.ddd);
    panTelefone->setText(e.telefone);
    panEmail->setText(p->email);
    panTotalPrevia->setText(gfFormatarValor(p->total));
    montarGrades(*p);
}

// The tag is zeroed first, so arrow-key movement or an empty selection leaves no nature chosen
// rather than the previous one. A real choice stores the id and writes its code into txtNatureza,
// keeping the two fields in step.
void frmComPe::escolherNatureza()
{
    cmbNatureza->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbNatureza->indice() < 0) return;
    cmbNatureza->definirTag(cmbNatureza->dadoSelecionado());
    txtNatureza->setText(
        gfPegarCampoPorID(cmbNatureza->dadoSelecionado(), QStringLiteral("Natureza"), QStringLiteral("Codigo")));
}

// The reverse of escolherNatureza(): from a typed code to the combo. The code must be present and
// numeric before the search, and the combo's tag tells whether a nature was found.
void frmComPe::buscarNaturezaPorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtNatureza, lblNatureza, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtNatureza, lblNatureza, giNivelExperiencia)) return;
    // The search call takes these two bases, but this form has no use for them afterwards.
    double basePIS = 0, baseCOFINS = 0;
    gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, senso_, basePIS, baseCOFINS);
    if (cmbNatureza->tag().toLong() <= 0) return;
    // Counted from txtNatureza in creation order, three Tabs pass the search button and the combo
    // and reach cboFrete.
    for (int i = 0; i < 3; ++i) ui::enviarTab();
}

// Stops at the first field that fails, so the user deals with one problem at a time. The invoice
// fields are checked only for direction 1, since otherwise they are disabled; nature and freight
// are checked for both.
bool frmComPe::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (senso_ == 1) {
        if (!gfConsistirCampoPesquisa(cmbModeloNF, lblModeloNF, nivel)) return false;
        // Series and number share the same two rules: filled in, then numeric.
        for (auto [campo, rotulo] : {std::pair<QLineEdit*, QLabel*>{txtSerieNF, lblSerieNF},
                                     std::pair<QLineEdit*, QLabel*>{txtNumeroNotaManual, lblNumeroNotaManual}}) {
            if (!gfConsistirCampoObrigatorio(campo, rotulo, nivel)) return false;
            if (!gfConsistirCampoNumericoOpcional(campo, rotulo, nivel)) return false;
        }
        if (!gfConsistirCampoObrigatorio(txtChaveAcesso, lblChaveAcesso, nivel)) return false;
        // Checked without the mask characters, the same form importar() later sends.
        if (!pedidos::chaveAcessoValida(txtChaveAcesso->textoSemMascara()))
            return gfMarcarFalhaCampo(txtChaveAcesso, lblChaveAcesso, nivel, pedidos::kChaveAcessoInvalida, true);
        // The key has its own check outside the gfConsistir helpers, so its label has to be marked
        // as correct here.
        gfMarcarCampoCorreto(lblChaveAcesso);
        if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, nivel)) return false;
        if (!gfConsistirCampoData(txtDataSaida, lblDataSaida, nivel)) return false;
    }
    if (!gfConsistirCampoPesquisa(cmbNatureza, lblNatureza, nivel)) return false;
    return gfConsistirCampoLista(cboFrete, lblFrete, nivel);
}

// Each step before the conversion can end the method with the form still open and nothing
// converted. Once converterPedido() has been called the form closes, whether it succeeded or not.
void frmComPe::importar()
{
    // Lives until the method returns, so every early exit ends it too.
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (permissao_ != 1) {
        ui::dialogos().mensagem(kSemPermissaoImportacao, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return;
    }
    // Anything but an explicit yes cancels, and the typed fields stay as they are.
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a importação do Pedido Número ") + panNumeroPedido->text()
                                    + QStringLiteral("?"),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    // For direction 2 the invoice members keep the defaults of the struct.
    pedidos::ImportacaoPedido i;
    i.senso = senso_;
    i.tipoTransacao = tipoTransacao_;
    i.pedidoId = pedido_;
    // The id comes from the tag, so a code typed in txtNatureza has no effect until a search or a
    // choice in the combo has set it.
    i.naturezaId = cmbNatureza->tag().toLong();
    i.modalidadeFreteId = cboFrete->dadoSelecionado();
    if (senso_ == 1) {
        i.modeloNFId = cmbModeloNF->tag().toLong();
        i.serieNF = txtSerieNF->text().trimmed();
        i.numeroNF = txtNumeroNotaManual->text().trimmed();
        i.chaveAcesso = txtChaveAcesso->textoSemMascara();
        // The format must match the field's mask: 05/03/2024 is read as 5 March. Text that doesn't
        // fit would give an invalid QDate, which is why mfConsistir() checks both dates first.
        i.emissao = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
        i.entrada = QDate::fromString(txtDataSaida->texto(), QStringLiteral("dd/MM/yyyy"));
    }
    const pedidos::ResultadoConversao r = pedidos::converterPedido(i, permissao_);
    comum::mostrarResultado(r, this);
    // Must be set before descarregar(), because aoConsultarDescarga() hands this value to the
    // caller. A failed conversion gives 0, the same as leaving without importing.
    importada_ = r.ok ? r.transacaoId : 0;
    descarregar();
}
