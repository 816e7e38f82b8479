#include "stock/telas/frmTransf.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/transferencia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

qint16 permissaoDoChamadorTransf = 0;

} // namespace

void frmTransf::definirPermissaoChamador(qint16 piPermissao)
{
    comum::definirParametros({.permissaoChamador = piPermissao});
}

frmTransf::frmTransf(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTransf"));
    setWindowTitle(QStringLiteral("Transferência entre Unidades Operacionais [Itens de Estoque]"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(ui::rotulo("lblUnidadeDestino", QStringLiteral("Unidade Operacional de Destino"), this), 0, 0);
    panUnidadeDestino = ui::painel("panUnidadeDestino", this);
    g->addWidget(panUnidadeDestino, 0, 1);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Comprador"), this);
    txtVendedor = ui::caixa("txtVendedor", this, 18);
    btnRaioVendedor = ui::botao("btnRaioVendedor", QStringLiteral("..."), this);
    cmbVendedor = ui::criar<ui::Combo>("cmbVendedor", this);
    g->addWidget(lblVendedor, 1, 0);
    g->addLayout(ui::linhaCampo({txtVendedor, btnRaioVendedor, cmbVendedor}), 1, 1);
    lblNatureza = ui::rotulo("lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = ui::caixa("txtNatureza", this, 10);
    btnRaioNatureza = ui::botao("btnRaioNatureza", QStringLiteral("..."), this);
    cmbNatureza = ui::criar<ui::Combo>("cmbNatureza", this);
    g->addWidget(lblNatureza, 2, 0);
    g->addLayout(ui::linhaCampo({txtNatureza, btnRaioNatureza, cmbNatureza}), 2, 1);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data da Entrada"), this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblDataTransacao, 3, 0);
    g->addWidget(txtDataTransacao, 3, 1, Qt::AlignLeft);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    g->addWidget(lblCusto, 4, 0);
    g->addWidget(cmbCusto, 4, 1);
    g->addWidget(ui::rotulo("lblTransacao", QStringLiteral("Transação"), this), 5, 0);
    panTransacao = ui::painel("panTransacao", this);
    g->addWidget(panTransacao, 5, 1, Qt::AlignLeft);
    principal->addLayout(g);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtVendedor, cmbVendedor, txtNatureza, txtDataTransacao})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtVendedor, [this](int& c) { gfAcionarBotao(btnRaioVendedor, c); });
    ui::aoDigitar(txtNatureza, [this](int& c) { gfAcionarBotao(btnRaioNatureza, c); });
    ui::aoDigitar(cmbCusto, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    cmbVendedor->definirEnterClica(true);
    cmbNatureza->definirEnterClica(true);
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("9"), true, false, false);
    });
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        cmbVendedor->definirTag(cmbVendedor->dadoSelecionado());
        txtVendedor->setText(
            gfPegarCampoPorID(cmbVendedor->dadoSelecionado(), QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj")));
    });
    connect(btnRaioVendedor, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        gfLocalizarPessoaCpfCnpj(txtVendedor->text().trimmed(), txtVendedor, lblVendedor, cmbVendedor,
                                 QStringLiteral("9"));
    });
    connect(cmbNatureza, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboNatureza(cmbNatureza, lblNatureza, 1, 1);
    });
    connect(cmbNatureza, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbNatureza->indice() < 0) return;
        cmbNatureza->definirTag(cmbNatureza->dadoSelecionado());
        txtNatureza->setText(
            gfPegarCampoPorID(cmbNatureza->dadoSelecionado(), QStringLiteral("Natureza"), QStringLiteral("Codigo")));
    });
    connect(btnRaioNatureza, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNatureza, lblNatureza, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtNatureza, lblNatureza, giNivelExperiencia)) return;
        double pis = 0, cofins = 0;
        if (gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, 1, pis, cofins))
            ui::focarSePuder(txtDataTransacao);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmTransf::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmTransf::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmTransf::aoCarregar()
{
    gfCentralizarFormulario(this);
    permissaoDoChamadorTransf = comum::permissaoDoChamador();
    const long destino = glParametro1;
    origem_ = glParametro2;
    ui::definirTag(panUnidadeDestino, destino);
    const auto campo = [destino](const char* coluna) {
        return gfPegarCampoPorID(destino, QStringLiteral("Pessoa"), QLatin1String(coluna));
    };
    panUnidadeDestino->setText(gfFormatarCpfCnpj(campo("CpfCnpj"), campo("TipoPessoaID").toInt())
                               + QStringLiteral(" - ") + campo("Nome").toUpper());
    msLimpar();
}

void frmTransf::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    for (ui::Combo* c : {cmbVendedor, cmbNatureza}) {
        c->limpar();
        c->definirTexto(QString());
        c->definirTag(QString());
    }
    txtVendedor->clear();
    txtNatureza->clear();
    // The exit is transferred once: after that only "Sair" is left.
    if (!transferida_) panTransacao->clear();
    btnGravar->setEnabled(!transferida_);
}

void frmTransf::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, giNivelExperiencia)) return;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, giNivelExperiencia)) return;
    if (!gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, giNivelExperiencia)) return;
    if (!gfConsistirCampoPesquisa(cmbNatureza, lblNatureza, giNivelExperiencia)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a transferência ?"))) return;
    estoque::PedidoTransferencia p;
    p.origemId = origem_;
    p.unidadeDestino = ui::tag(panUnidadeDestino).toLong();
    p.centroCustoId = cmbCusto->dadoSelecionado();
    p.compradorId = cmbVendedor->tag().toLong();
    p.naturezaId = cmbNatureza->tag().toLong();
    p.data = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    const estoque::ResultadoTransferencia r = estoque::transferir(p, permissaoDoChamadorTransf);
    if (!comum::mostrarResultado(r, this)) return;
    panTransacao->setText(estoque::numeroTransferencia(r.transacaoId));
    transferida_ = true;
    btnGravar->setEnabled(false);
}
