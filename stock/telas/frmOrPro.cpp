#include "stock/telas/frmOrPro.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/producao.h"
#include "stock/relatorio_producao.h"
#include "stock/telas/frmNSerie.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kTelaOrdemProducao = 53;
constexpr long kTelaControleProducao = 157;
const QString kSemData = QStringLiteral("__/__/____");

QDate dataDaCaixa(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }
QString textoDaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : kSemData; }

double quantidadeProduzida(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

bool perguntarProducao(const QString& psTexto, ui::Icone peIcone = ui::Icone::Pergunta)
{
    return ui::dialogos().mensagem(psTexto, ui::Botoes::SimNao, peIcone, gsUsuario) == ui::Resposta::Sim;
}

// The recorded used or sent quantities the item change would drop, asked before they go.
bool confirmarDescarteProducao(const QStringList& materiais)
{
    return perguntarProducao(QStringLiteral("Atenção: ") + QChar('\r')
                                 + QStringLiteral("As quantidades utilizadas/enviadas já registradas destes materiais "
                                                  "serão descartadas:")
                                 + QChar('\r') + materiais.join(QChar('\r')) + QChar('\r')
                                 + QStringLiteral("Deseja continuar?"),
                             ui::Icone::Exclamacao);
}

// Closes the window if it is open, then opens it again with the arguments.
void reabrirJanelaProducao(const QString& nome, const comum::ParametrosJanela& p, const QString& legenda)
{
    if (!ui::janelaRegistrada(nome)) return;
    if (ui::Formulario* aberta = ui::criarJanela(nome); aberta && aberta->carregado()) aberta->descarregar();
    if (ui::Formulario* f = comum::abrirJanela(nome, p, [&](ui::Formulario& j) { j.setWindowTitle(legenda); }))
        f->setFocus();
}

} // namespace

frmOrPro::frmOrPro(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrPro"));
    setWindowTitle(QStringLiteral("Controle de Produção - Própria"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraCabecalho = ui::molduraGrade("fraCabecalho", QString(), this, g);
    lblNumeroPre = ui::rotulo("lblNumeroPre", QStringLiteral("Número"), fraCabecalho);
    txtNumeroPre = ui::caixa("txtNumeroPre", fraCabecalho, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), fraCabecalho);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), fraCabecalho);
    btnConverter = ui::botao("btnConverter", QStringLiteral("Converter"), fraCabecalho);
    const auto data = [&](const char* nome) {
        auto* c = ui::criar<ui::CaixaMascara>(nome, fraCabecalho);
        c->definirMascara(QLatin1String(ui::mascara::Data));
        return c;
    };
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data de Emissão"), fraCabecalho);
    txtDataTransacao = data("txtDataTransacao");
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Início Previsto"), fraCabecalho);
    txtDataInicio = data("txtDataInicio");
    lblDataTermino = ui::rotulo("lblDataTermino", QStringLiteral("Término Previsto"), fraCabecalho);
    txtDataTermino = data("txtDataTermino");
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), fraCabecalho);
    cmbCusto = ui::lista("cmbCusto", fraCabecalho);
    lblLote = ui::rotulo("lblLote", QStringLiteral("Número do Lote"), fraCabecalho);
    txtLote = ui::caixa("txtLote", fraCabecalho, 10);
    lblOrdemServico = ui::rotulo("lblOrdemServico", QStringLiteral("Ordem Serviço"), fraCabecalho);
    txtOrdemServico = ui::caixa("txtOrdemServico", fraCabecalho, 10);
    auto* fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo de Produção"), fraCabecalho);
    optProducao = new ui::GrupoOpcoes(this);
    ui::opcoes(optProducao, "optProducao", {QStringLiteral("Própria"), QStringLiteral("Terceirizada")}, fraTipo);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Produtor"), fraCabecalho);
    txtCliente = ui::caixa("txtCliente", fraCabecalho, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), fraCabecalho);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", fraCabecalho);
    lblObservacao = ui::rotulo("lblObservacao", QStringLiteral("Outras Informações"), fraCabecalho);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", fraCabecalho);
    txtObservacao->setMaximumHeight(60);
    g->addWidget(lblNumeroPre, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumeroPre, bntRaioNumero, btnBinoculoNumero, btnConverter}), 0, 1);
    g->addWidget(lblDataTransacao, 0, 2);
    g->addWidget(txtDataTransacao, 0, 3);
    g->addWidget(lblDataInicio, 1, 0);
    g->addWidget(txtDataInicio, 1, 1);
    g->addWidget(lblDataTermino, 1, 2);
    g->addWidget(txtDataTermino, 1, 3);
    g->addWidget(lblCusto, 2, 0);
    g->addWidget(cmbCusto, 2, 1);
    g->addWidget(lblLote, 2, 2);
    g->addWidget(txtLote, 2, 3);
    g->addWidget(lblOrdemServico, 3, 0);
    g->addWidget(txtOrdemServico, 3, 1);
    g->addWidget(fraTipo, 3, 2, 1, 2);
    g->addWidget(lblCliente, 4, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente}), 4, 1, 1, 3);
    g->addWidget(lblObservacao, 5, 0);
    g->addWidget(txtObservacao, 5, 1, 1, 3);
    principal->addWidget(fraCabecalho);

    QGridLayout* gi = nullptr;
    auto* fraItens = ui::molduraGrade("fraItens", QStringLiteral("Itens Produzidos"), this, gi);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Item"), fraItens);
    txtProduto = ui::caixa("txtProduto", fraItens, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), fraItens);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", fraItens);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("+"), fraItens);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), fraItens);
    txtQuantidade = ui::caixa("txtQuantidade", fraItens, 18);
    btnGravarProduto = ui::botao("btnGravarProduto", QStringLiteral("Gravar Item"), fraItens);
    btnExcluirProduto = ui::botao("btnExcluirProduto", QStringLiteral("Excluir Item"), fraItens);
    btnLimparProduto = ui::botao("btnLimparProduto", QStringLiteral("Limpar Item"), fraItens);
    gi->addWidget(lblProduto, 0, 0);
    gi->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto}), 0, 1);
    gi->addWidget(lblQuantidade, 1, 0);
    auto* linhaQuantidade = new QHBoxLayout;
    linhaQuantidade->addWidget(txtQuantidade);
    linhaQuantidade->addStretch(1);
    for (QPushButton* b : {btnGravarProduto, btnExcluirProduto, btnLimparProduto}) linhaQuantidade->addWidget(b);
    gi->addLayout(linhaQuantidade, 1, 1);
    grdProduto = ui::criar<ui::Grade>("grdProduto", fraItens);
    grdProduto->setMinimumSize(560, 140);
    gi->addWidget(grdProduto, 2, 0, 1, 2);
    principal->addWidget(fraItens, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    btnRemessa = ui::botao("btnRemessa", QStringLiteral("&Materiais"), this);
    btnBuscarLote = ui::botao("btnBuscarLote", QStringLiteral("Lote"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnOrdemCompra = ui::botao("btnOrdemCompra", QStringLiteral("&Ordem"), this);
    btnPedido = ui::botao("btnPedido", QStringLiteral("&Pedido"), this);
    btnSaida = ui::botao("btnSaida", QStringLiteral("&Nota Fiscal"), this);
    QHBoxLayout* passagens = ui::linhaBotoes({btnRemessa, btnBuscarLote, btnImprimir, btnOrdemCompra, btnPedido});
    passagens->addWidget(btnSaida);
    principal->addLayout(passagens);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroPre, txtDataTransacao, txtDataInicio, txtDataTermino,
                                                      txtLote, txtOrdemServico, txtCliente, txtProduto, txtQuantidade})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumeroPre, [this](int& c) { gfAcionarBotao(bntRaioNumero, c); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataTransacao, txtDataInicio, txtDataTermino, txtLote, cmbCusto})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnGravarProduto, c); });
    cmbCliente->definirEnterClica(true);
    cmbProduto->definirEnterClica(true);
    connect(optProducao, &ui::GrupoOpcoes::clique, this, [this](int) { escolherTipo(); });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        const long atual = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
        gfPosicionarComboFixa(cmbCusto, atual);
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("4"), false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        const long pessoa = cmbCliente->dadoSelecionado();
        cmbCliente->definirTag(pessoa);
        gfPreencherCodigoPorID(txtCliente, pessoa, QStringLiteral("Pessoa"));
        txtObservacao->setFocus();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmOrPro::localizarProdutor);
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbProduto, true, false, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, &frmOrPro::escolherProduto);
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmOrPro::localizarProduto);
    connect(btnBuscarProduto, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmprod"), {}); });
    connect(grdProduto, &ui::Grade::clique, this, &frmOrPro::escolherItem);
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNumeroPre, lblNumeroPre, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtNumeroPre, lblNumeroPre, giNivelExperiencia)) return;
        msMontar(modo_);
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, &frmOrPro::historico);
    connect(btnConverter, &QPushButton::clicked, this, &frmOrPro::converter);
    connect(btnGravar, &QPushButton::clicked, this, &frmOrPro::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmOrPro::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataTransacao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnGravarProduto, &QPushButton::clicked, this, &frmOrPro::gravarProduto);
    connect(btnExcluirProduto, &QPushButton::clicked, this, &frmOrPro::excluirProduto);
    connect(btnLimparProduto, &QPushButton::clicked, this, [this] {
        msLimparProduto();
        txtProduto->setFocus();
    });
    connect(btnRemessa, &QPushButton::clicked, this, &frmOrPro::abrirMateriais);
    connect(btnBuscarLote, &QPushButton::clicked, this, [this] { abrirSeries(0, false, QString()); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmOrPro::imprimir);
    connect(btnOrdemCompra, &QPushButton::clicked, this, &frmOrPro::imprimirOrdem);
    connect(btnPedido, &QPushButton::clicked, this, &frmOrPro::abrirPedido);
    connect(btnSaida, &QPushButton::clicked, this, &frmOrPro::abrirSaida);
}

long frmOrPro::telaAcesso() const
{
    return modo_ == estoque::kProducaoOrdem ? kTelaOrdemProducao : kTelaControleProducao;
}

void frmOrPro::aoCarregar()
{
    gfCentralizarFormulario(this);
    for (const char* menu : {"mnuOrdemProducao", "mnuControleProducao"})
        ui::servicos().habilitarMenu(QLatin1String(menu), false);
    modo_ =
        gsParametro1.trimmed().toUpper() == QLatin1String("O") ? estoque::kProducaoOrdem : estoque::kProducaoControle;
    const bool controle = modo_ == estoque::kProducaoControle;
    txtLote->setEnabled(controle);
    btnConverter->setEnabled(controle);
    msLimpar();
}

bool frmOrPro::aoDescarregar()
{
    for (const char* menu : {"mnuOrdemProducao", "mnuControleProducao"})
        ui::servicos().habilitarMenu(QLatin1String(menu), true);
    return true;
}

long frmOrPro::producao() const { return ui::tag(txtNumeroPre).toLong(); }
bool frmOrPro::terceirizadaEscolhida() const { return optProducao->indiceMarcado() == 2; }

void frmOrPro::escolherTipo()
{
    const bool terceirizada = terceirizadaEscolhida();
    if (!terceirizada) {
        txtCliente->clear();
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        cmbCliente->definirTag(QString());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, btnRaioCliente, cmbCliente, lblCliente})
        w->setEnabled(terceirizada);
}

void frmOrPro::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtNumeroPre->clear();
    ui::definirTag(txtNumeroPre, QString());
    optProducao->marcar(1);
    escolherTipo();
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtDataInicio->definirTexto(kSemData);
    txtDataTermino->definirTexto(kSemData);
    txtLote->clear();
    txtOrdemServico->clear();
    txtObservacao->clear();
    loteCarregado_.clear();
    msLimparProduto();
    grdProduto->limpar();
    grdProduto->definirLinhas(1);
    for (QPushButton* b : {btnBuscarLote, btnOrdemCompra, btnRemessa, btnExcluir, btnGravarProduto, btnExcluirProduto,
                           btnImprimir, btnSaida, btnPedido})
        b->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduto, btnRaioProduto, cmbProduto, txtQuantidade})
        w->setEnabled(false);
}

void frmOrPro::msLimparProduto()
{
    txtProduto->clear();
    ui::definirTag(txtProduto, QString());
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    cmbProduto->definirTag(QString());
    txtQuantidade->clear();
    btnExcluirProduto->setEnabled(false);
}

void frmOrPro::habilitarSalvo()
{
    for (QPushButton* b : {btnBuscarLote, btnExcluir, btnImprimir, btnGravarProduto, btnOrdemCompra})
        b->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduto, btnRaioProduto, cmbProduto, txtQuantidade})
        w->setEnabled(true);
}

void frmOrPro::msMontar(long plTipo)
{
    txtDataTransacao->setFocus();
    const QString digitado = txtNumeroPre->text().trimmed();
    const std::optional<estoque::Producao> p = estoque::carregarProducao(digitado.toLong(), plTipo);
    msLimpar();
    if (!p) {
        txtNumeroPre->setText(digitado);
        txtNumeroPre->setFocus();
        ui::definirCorTexto(lblNumeroPre, kCorFalhaCampo);
        gfMostrarMensagemRodape(estoque::textoProducaoInexistente(digitado));
        return;
    }
    ui::definirCorTexto(lblNumeroPre, Qt::black);
    txtNumeroPre->setText(QString::number(p->id));
    ui::definirTag(txtNumeroPre, p->id);
    gfPosicionarComboFixa(cmbCusto, p->centroCustoId);
    txtDataTransacao->definirTexto(textoDaData(p->data));
    txtDataInicio->definirTexto(textoDaData(p->inicio));
    txtDataTermino->definirTexto(textoDaData(p->termino));
    txtLote->setText(p->lote > 0 ? QString::number(p->lote) : QString());
    loteCarregado_ = txtLote->text();
    txtOrdemServico->setText(p->ordemServico);
    optProducao->marcar(p->terceirizada ? 2 : 1);
    escolherTipo();
    terceirizada_ = p->terceirizada;
    if (p->fornecedorId > 0) {
        txtCliente->setText(p->fornecedorCpfCnpj);
        cmbCliente->limpar();
        cmbCliente->adicionarItem(p->fornecedorNome, p->fornecedorId);
        cmbCliente->definirIndice(0);
        cmbCliente->definirTag(p->fornecedorId);
    }
    txtObservacao->setPlainText(p->observacao);
    habilitarSalvo();
    msMontarGridProduto();
}

void frmOrPro::msMontarGridProduto()
{
    grdProduto->limpar();
    grdProduto->definirColunas(5);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {1500, "Referência"}, {4200, "Descrição"}, {1500, "Quantidade"}, {900, "Medida"}};
    for (int i = 0; i < 5; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdProduto->definirNegritoCelula(0, i, true);
    }
    grdProduto->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    for (QPushButton* b : {btnRemessa, btnSaida, btnPedido}) b->setEnabled(false);
    const QList<estoque::ItemProducao> itens = estoque::itensProducao(producao());
    grdProduto->definirLinhas(int(itens.size()) + 1);
    if (itens.isEmpty()) return;
    btnRemessa->setEnabled(true);
    btnPedido->setEnabled(true);
    btnSaida->setEnabled(terceirizadaEscolhida() && modo_ == estoque::kProducaoControle);
    for (int i = 0; i < itens.size(); ++i) {
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(itens[i].id));
        grdProduto->definirTextoMatriz(i + 1, 1, itens[i].codigo);
        grdProduto->definirTextoMatriz(i + 1, 2, itens[i].descricao);
        grdProduto->definirTextoMatriz(i + 1, 3, gfFormatarValor(itens[i].quantidade));
        grdProduto->definirTextoMatriz(i + 1, 4, itens[i].unidade);
    }
}

bool frmOrPro::consistirLote()
{
    const long proximo = estoque::proximoLoteProducao();
    if (proximo == 1 && modo_ == estoque::kProducaoOrdem) {
        // The batch field is closed in order mode: say where the first batch is given.
        gfMostrarMensagemRodape(estoque::kPrimeiroLoteNoControle);
        ui::dialogos().mensagem(estoque::kPrimeiroLoteNoControle, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    if (proximo > 1) {
        if (producao() > 0) {
            if (txtLote->text().trimmed() != loteCarregado_.trimmed()) {
                QApplication::beep();
                gfMarcarFalhaCampo(txtLote, lblLote, giNivelExperiencia, estoque::kLoteForaDeSequencia, true);
                return false;
            }
        } else
            txtLote->setText(QString::number(proximo));
    }
    if (!gfConsistirCampoObrigatorio(txtLote, lblLote, giNivelExperiencia)) return false;
    return gfConsistirCampoNumerico(txtLote, lblLote, giNivelExperiencia);
}

bool frmOrPro::consistirCabecalho()
{
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, giNivelExperiencia)) return false;
    if (!gfConsistirDataFechamento(txtDataTransacao, lblDataTransacao, giNivelExperiencia)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataInicio, lblDataInicio, giNivelExperiencia)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataTermino, lblDataTermino, giNivelExperiencia)) return false;
    if (dataDaCaixa(txtDataInicio).isValid() && dataDaCaixa(txtDataTermino).isValid()
        && !gfConsistirPeriodo(txtDataInicio, txtDataTermino, lblDataInicio, lblDataTermino, giNivelExperiencia))
        return false;
    if (gfPegarProdutoLote() && !consistirLote()) return false;
    if (terceirizadaEscolhida() && !gfConsistirCampoPesquisa(cmbCliente, lblCliente, giNivelExperiencia)) return false;
    return true;
}

estoque::Producao frmOrPro::producaoDaTela() const
{
    estoque::Producao p;
    p.id = producao();
    p.tipo = modo_;
    p.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    p.data = dataDaCaixa(txtDataTransacao);
    p.inicio = dataDaCaixa(txtDataInicio);
    p.termino = dataDaCaixa(txtDataTermino);
    p.lote = txtLote->text().trimmed().toLong();
    p.ordemServico = txtOrdemServico->text();
    p.terceirizada = terceirizadaEscolhida();
    p.fornecedorId = p.terceirizada ? cmbCliente->tag().toLong() : 0;
    p.fornecedorNome = cmbCliente->texto();
    p.fornecedorCpfCnpj = txtCliente->text().trimmed();
    p.observacao = txtObservacao->toPlainText();
    return p;
}

void frmOrPro::gravar()
{
    ui::CursorOcupado ocupado;
    if (!consistirCabecalho()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    estoque::Producao p = producaoDaTela();
    const bool nova = p.id == 0;
    if (!comum::mostrarResultado(estoque::gravarProducao(p, permissao()), this)) return;
    if (nova) {
        txtNumeroPre->setText(QString::number(p.id));
        ui::definirTag(txtNumeroPre, p.id);
        loteCarregado_ = txtLote->text();
    }
    terceirizada_ = p.terceirizada;
    habilitarSalvo();
    txtDataTransacao->setFocus();
}

void frmOrPro::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(estoque::excluirProducao(producao(), permissao()), this)) return;
    msLimpar();
    txtDataTransacao->setFocus();
}

void frmOrPro::historico()
{
    gbRetorno = false;
    comum::abrirModal(QStringLiteral("frmCoOrP"), {.glParametro1 = modo_});
    if (glParametro1 <= 0) return;
    txtNumeroPre->setText(QString::number(glParametro1));
    msMontar(modo_);
}

void frmOrPro::converter()
{
    gbRetorno = false;
    comum::abrirModal(QStringLiteral("frmCoOrP"), {.glParametro1 = estoque::kProducaoOrdem});
    if (glParametro1 <= 0) return;
    txtNumeroPre->setText(QString::number(glParametro1));
    msMontar(estoque::kProducaoOrdem);
    if (producao() <= 0) return;
    if (!perguntarProducao(QStringLiteral("Atenção: ") + QChar('\r')
                               + QStringLiteral("Após a gravação, a Ordem de Produção será convertida em Controle de "
                                                "produção, não sendo mais possível sua consulta.")
                               + QChar('\r') + QStringLiteral("Deseja continuar?"),
                           ui::Icone::Exclamacao))
        msLimpar();
}

void frmOrPro::escolherProduto()
{
    if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
    const long produto = cmbProduto->dadoSelecionado();
    cmbProduto->definirTag(produto);
    gfPreencherCodigoPorID(txtProduto, produto, QStringLiteral("Produto"));
    txtQuantidade->setFocus();
}

void frmOrPro::localizarProduto()
{
    if (txtProduto->text().trimmed().isEmpty()) return;
    if (gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 1, false))
        txtQuantidade->setFocus();
}

void frmOrPro::localizarProdutor()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
    if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente, QStringLiteral("4")))
        txtObservacao->setFocus();
}

void frmOrPro::escolherItem()
{
    const int linha = grdProduto->linha();
    if (linha <= 0 || grdProduto->linhas() <= 1) return;
    const std::optional<estoque::ItemProducao> i =
        estoque::carregarItemProducao(producao(), grdProduto->textoMatriz(linha, 0).toLong());
    if (!i) return;
    txtProduto->setText(i->codigo);
    ui::definirTag(txtProduto, i->id);
    cmbProduto->limpar();
    cmbProduto->adicionarItem(i->descricao, i->produtoId);
    cmbProduto->definirIndice(0);
    cmbProduto->definirTag(i->produtoId);
    txtQuantidade->setText(gfFormatarValor(i->quantidade));
    btnExcluirProduto->setEnabled(true);
    txtProduto->setFocus();
}

bool frmOrPro::avisoTerceiros()
{
    if (!terceirizada_) return true;
    return perguntarProducao(QStringLiteral("Atenção: ") + QChar('\r')
                             + QStringLiteral("Esta modificação afetará a alocação de Materiais de Terceiros.")
                             + QChar('\r') + QStringLiteral("Deseja continuar?"));
}

void frmOrPro::gravarProduto()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia, btnBuscarProduto)) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoNaoNegativo(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    estoque::ItemProducao i;
    i.id = ui::tag(txtProduto).toLong();
    i.produtoId = cmbProduto->tag().toLong();
    i.quantidade = quantidadeProduzida(txtQuantidade->text());
    if (estoque::produtoRepetidoNaProducao(producao(), i.produtoId, i.id)) {
        gfMarcarFalhaCampo(txtProduto, lblProduto, giNivelExperiencia,
                           QStringLiteral("Registro já existe no banco de dados central."), true);
        return;
    }
    gfMarcarCampoCorreto(lblProduto);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Item?"))) return;
    if (!avisoTerceiros()) return;
    const QString digitada = txtQuantidade->text().trimmed();
    if (!comum::mostrarResultado(estoque::gravarItemProducao(producao(), i, permissao(), confirmarDescarteProducao),
                                 this))
        return;
    msMontarGridProduto();
    if (loteCarregado_.trimmed().toLong() > 0) abrirSeries(i.produtoId, true, digitada);
    msLimparProduto();
    txtProduto->setFocus();
}

void frmOrPro::excluirProduto()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Item?"))) return;
    if (!avisoTerceiros()) return;
    if (!comum::mostrarResultado(estoque::excluirItemProducao(producao(), ui::tag(txtProduto).toLong(), permissao(),
                                                              confirmarDescarteProducao),
                                 this))
        return;
    msLimparProduto();
    msMontarGridProduto();
    txtProduto->setFocus();
}

// The serials of the batch: those of a newly saved item are generated first, consecutive per
// product and unit; the serial screen then shows them.
void frmOrPro::abrirSeries(long plProduto, bool pbContar, const QString& psQuantidade)
{
    if (plProduto > 0
        && estoque::gfGerarSeriesItemProducao(producao(), plProduto, quantidadeProduzida(psQuantidade), permissao())
               != 0)
        return;
    comum::abrirModal<frmNSerie>({.glParametro1 = plProduto,
                                  .glParametro2 = pbContar ? 1 : 0,
                                  .glParametro3 = producao(),
                                  .gsParametro1 = psQuantidade,
                                  .gsParametro2 = txtLote->text().trimmed(),
                                  .permissaoChamador = permissao()});
}

void frmOrPro::imprimir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    ui::CursorOcupado ocupado;
    const estoque::FolhaProducao f = estoque::montarFolhaProducao(producao(), permissao());
    auto relatorio = estoque::criarRptOrPro(f, txtObservacao->toPlainText());
    gfExibirRelatorio(*relatorio, f.linhas, ErroRelatorioDesign::TamanhoPapel);
    setFocus();
}

void frmOrPro::imprimirOrdem()
{
    if (!gfConfirmar(QStringLiteral("Confirma a impressão da Ordem de Compra ?"))) return;
    ui::CursorOcupado ocupado;
    const estoque::OrdemCompraProducao o =
        estoque::montarOrdemCompraProducao(producaoDaTela(), cmbCusto->texto(), permissao());
    auto relatorio = estoque::criarRptOrCompra(o);
    gfExibirRelatorio(*relatorio, o.linhas, ErroRelatorioDesign::TamanhoPapel);
    setFocus();
}

void frmOrPro::abrirMateriais()
{
    gbRetorno = terceirizada_;
    comum::abrirModal(QStringLiteral("frmRemPr"),
                      {.glParametro1 = producao(), .glParametro2 = terceirizada_ ? cmbCliente->tag().toLong() : 0L});
}

void frmOrPro::abrirPedido()
{
    glTelaID = 155;
    const comum::ParametrosJanela compra{.glParametro1 = 1L,
                                         .glParametro3 = 0L,
                                         .gsParametro1 = QStringLiteral("P"),
                                         .gsParametro2 = QStringLiteral("V")};
    reabrirJanelaProducao(QStringLiteral("frmOrcam"), compra, QStringLiteral("Pedidos de Compra"));
}

void frmOrPro::abrirSaida()
{
    gbRetorno = false;
    glTipoOperacao = 4;
    glTelaID = 146;
    reabrirJanelaProducao(QStringLiteral("frmVenda"),
                          {.glParametro1 = 2L, .glParametro3 = producao(), .gsParametro1 = QStringLiteral("OV")},
                          QStringLiteral("Outras Saídas"));
}
