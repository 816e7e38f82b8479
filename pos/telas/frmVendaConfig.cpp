#include "pos/telas/frmVendaConfig.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "pos/configuracao_venda_rapida.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The shared pattern of a searched list: the id follows the chosen item, arrows only browse.
void ligarPesquisaConfig(ui::Combo* c, bool pbTeclaTab, std::function<void(long)> escolher)
{
    c->definirEnterClica(true);
    QObject::connect(c, &ui::Combo::clique, c, [c, pbTeclaTab, escolher] {
        escolher(0);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        escolher(c->dadoSelecionado());
        if (pbTeclaTab) gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), true);
    });
}

long idSelecionadoConfig(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : 0; }

} // namespace

frmVendaConfig::frmVendaConfig(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaConfig"));
    setWindowTitle(QStringLiteral("Configuração de Venda Rápida/Expressa e Cupom"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    fraOpcao = ui::molduraGrade("fraOpcao", QStringLiteral("Opções Padrões"), this, g);
    principal->addWidget(fraOpcao);
    int linha = 0;
    const auto par = [&](QLabel*& rotulo, const char* nomeRotulo, const QString& texto, ui::Combo*& combo,
                         const char* nomeCombo, bool lista) {
        rotulo = ui::rotulo(nomeRotulo, texto, this);
        combo = lista ? ui::lista(nomeCombo, this) : ui::criar<ui::Combo>(nomeCombo, this);
        combo->setMinimumWidth(320);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(combo, linha++, 1);
    };
    par(lblCusto, "lblCusto", QStringLiteral("C. Custo"), cmbCusto, "cmbCusto", true);
    par(lblTipoPagamento, "lblTipoPagamento", QStringLiteral("Tipo de Pagto."), cmbTipoPagamento, "cmbTipoPagamento",
        true);
    par(lblCondicoes, "lblCondicoes", QStringLiteral("Condição de Pagto."), cmbCondicoes, "cmbCondicoes", false);
    par(lblCliente, "lblCliente", QStringLiteral("Cliente"), cmbCliente, "cmbCliente", false);
    par(lblNatureza, "lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), cmbNatureza, "cmbNatureza", false);
    par(lblModeloNF, "lblModeloNF", QStringLiteral("Modelo"), cmbModeloNF, "cmbModeloNF", true);
    par(lblSerie, "lblSerie", QStringLiteral("Série"), cmbSerie, "cmbSerie", true);
    par(lblImpressora, "lblImpressora", QStringLiteral("Impressora"), cboImpressora, "cboImpressora", true);
    par(lblAcessoProduto, "lblAcessoProduto", QStringLiteral("Acessar o Item/Produto por"), cboAcessoProduto,
        "cboAcessoProduto", true);
    lblUltimoCupomFiscal = ui::rotulo("lblUltimoCupomFiscal", QStringLiteral("Último Cupom Fiscal"), this);
    txtUltimoCupomFiscal = ui::caixa("txtUltimoCupomFiscal", this, 10);
    g->addWidget(lblUltimoCupomFiscal, linha, 0);
    g->addWidget(txtUltimoCupomFiscal, linha++, 1, Qt::AlignLeft);
    chkNotaManual =
        ui::marca("chkNotaManual", QStringLiteral("Nota Fiscal Manual (Somente nota fiscal de Consumidor)"), this);
    chkSolicitarSenha =
        ui::marca("chkSolicitarSenha",
                  QStringLiteral("Solicitar Nome/Senha de Administrador no Cancelamento de Cupom Fiscal."), this);
    chkControlarComanda =
        ui::marca("chkControlarComanda", QStringLiteral("Controle de Vendas por Mesa ou Comanda"), this);
    for (QCheckBox* c : {chkNotaManual, chkSolicitarSenha, chkControlarComanda}) g->addWidget(c, linha++, 0, 1, 2);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));

    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Descricao"), false, QString(), false);
    });
    ui::aoDigitar(cmbCusto, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this] {
        cmbCondicoes->limpar();
        cmbCondicoes->definirTexto(QString());
        escolherId(configuracao_.condicaoPagamentoId, 0);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (cmbTipoPagamento->indice() < 0) {
            cmbCondicoes->limpar();
            return;
        }
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1,2,3,9,10,11"), true, false, false);
    });
    connect(cmbNatureza, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboNatureza(cmbNatureza, lblNatureza, 2, glTipoOperacao);
    });
    using balcao::ConfiguracaoVendaRapida;
    const std::pair<ui::Combo*, long ConfiguracaoVendaRapida::*> pesquisas[] =
        {{cmbCondicoes, &ConfiguracaoVendaRapida::condicaoPagamentoId},
         {cmbCliente, &ConfiguracaoVendaRapida::pessoaId},
         {cmbNatureza, &ConfiguracaoVendaRapida::naturezaId}};
    for (const auto& [c, membro] : pesquisas)
        ligarPesquisaConfig(c, true, [this, membro = membro](long id) { escolherId(configuracao_.*membro, id); });
    for (ui::Combo* c : {cmbCondicoes, cmbCliente, cmbNatureza}) ui::aoFocar(c, [c] { gfSelecionarTexto(c); });
    for (ui::Combo* c : {cboImpressora, cboAcessoProduto})
        connect(c, &ui::Combo::clique, this, [c] {
            if (c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
        });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (cmbModeloNF->indice() >= 0) escolherId(configuracao_.modeloNFId, cmbModeloNF->dadoSelecionado());
        cmbSerie->limpar();
        if (cmbModeloNF->indice() >= 0) gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmVendaConfig::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    escolhas_.espelharTag(fraOpcao, &ConfiguracaoVendaRapida::id);
    for (const auto& [c, membro] : pesquisas) escolhas_.espelharTag(c, membro);
    escolhas_.espelharTag(cmbModeloNF, &ConfiguracaoVendaRapida::modeloNFId);
}

void frmVendaConfig::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    escolhas_.mostrar(configuracao_);
}

void frmVendaConfig::aoCarregar()
{
    gfCentralizarFormulario(this);
    cboImpressora->limpar();
    cboImpressora->adicionarItem(QStringLiteral("Bematech"), balcao::kImpressoraBematech);
    cboAcessoProduto->limpar();
    cboAcessoProduto->adicionarItem(QStringLiteral("Referência"), balcao::kAcessoReferencia);
    cboAcessoProduto->adicionarItem(QStringLiteral("Código de Barras"), balcao::kAcessoCodigoBarras);
    for (ui::Combo* c : {cboImpressora, cboAcessoProduto}) c->definirIndice(-1);
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                          QStringLiteral("Descricao"), QString(), false, false);
    cmbTipoPagamento->definirIndice(-1);
    cmbModeloNF->definirIndice(-1);
    msConfigurarTela();
    msCarregarConfiguracao();
    glTipoOperacao = 1;
}

void frmVendaConfig::msConfigurarTela()
{
    impressoraFiscal_ = gfPegarUtilizarImpressoraFiscal();
    for (QWidget* w : std::initializer_list<QWidget*>{txtUltimoCupomFiscal, cboImpressora}) {
        w->setEnabled(impressoraFiscal_);
        ui::definirCorFundo(w, impressoraFiscal_ ? ui::corFundoCampo() : ui::corFundo(fraOpcao));
    }
    chkSolicitarSenha->setEnabled(impressoraFiscal_);
    chkNotaManual->setEnabled(!impressoraFiscal_);
}

void frmVendaConfig::msCarregarConfiguracao()
{
    configuracao_ = {};
    escolhas_.mostrar(configuracao_);
    const std::optional<balcao::ConfiguracaoVendaRapida> c =
        balcao::lerConfiguracaoVendaRapida(ui::servicos().unidadeAtual());
    if (!c) return;
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), c->centroCustoId);
    txtUltimoCupomFiscal->setText(c->ultimoCupomFiscal ? QString::number(*c->ultimoCupomFiscal) : QString());
    // The type first: choosing it empties the condition.
    gfPosicionarCombo(cmbTipoPagamento, c->tipoPagamentoId);
    configuracao_ = *c;
    escolhas_.mostrar(configuracao_);
    cmbCondicoes->definirTexto(
        gfPegarCampoPorID(c->condicaoPagamentoId, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao")));
    cmbCliente->definirTexto(gfPegarCampoPorID(c->pessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
    const QString natureza = gfPegarCampoPorID(c->naturezaId, QStringLiteral("Natureza"), QStringLiteral("Descricao"));
    cmbNatureza->definirTexto(natureza);
    if (c->modeloNFId > 0) {
        gfPosicionarCombo(cmbModeloNF, c->modeloNFId);
        escolherId(configuracao_.modeloNFId, c->modeloNFId);
    }
    if (c->serieNFId > 0) {
        gfCarregarComboRegistro(cmbSerie, lblSerie, QStringLiteral("SerieNF"), QStringLiteral("SerieNFID"),
                                QStringLiteral("Serie"), c->serieNFId);
    }
    if (c->impressora > 0) gfPosicionarCombo(cboImpressora, c->impressora);
    if (c->acessarProduto > 0) gfPosicionarCombo(cboAcessoProduto, c->acessarProduto);
    chkNotaManual->setChecked(c->notaFiscalManual);
    chkSolicitarSenha->setChecked(c->solicitarSenha);
    chkControlarComanda->setChecked(c->vendaPorComanda);
}

void frmVendaConfig::gravar()
{
    balcao::ConfiguracaoVendaRapida c;
    c.id = configuracao_.id;
    c.unidadeId = ui::servicos().unidadeAtual();
    c.centroCustoId = idSelecionadoConfig(cmbCusto);
    c.tipoPagamentoId = idSelecionadoConfig(cmbTipoPagamento);
    c.serieNFId = idSelecionadoConfig(cmbSerie);
    c.condicaoPagamentoId = configuracao_.condicaoPagamentoId;
    c.pessoaId = configuracao_.pessoaId;
    c.modeloNFId = configuracao_.modeloNFId;
    c.naturezaId = configuracao_.naturezaId;
    c.acessarProduto = idSelecionadoConfig(cboAcessoProduto);
    c.impressora = idSelecionadoConfig(cboImpressora);
    bool numero = false;
    const long cupom = txtUltimoCupomFiscal->text().trimmed().toLong(&numero);
    if (numero) c.ultimoCupomFiscal = cupom;
    c.notaFiscalManual = chkNotaManual->isChecked();
    c.solicitarSenha = chkSolicitarSenha->isChecked();
    c.vendaPorComanda = chkControlarComanda->isChecked();
    if (const std::optional<comum::Resultado> f = balcao::consistirConfiguracao(c, impressoraFiscal_)) {
        comum::mostrarResultado(*f, this);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    ui::CursorOcupado ocupado;
    // The right of this screen, which its activation checked.
    if (!comum::mostrarResultado(balcao::gravarConfiguracaoVendaRapida(c, impressoraFiscal_, qint16(tag().toInt())),
                                 this))
        return;
    escolherId(configuracao_.id, c.id);
}
