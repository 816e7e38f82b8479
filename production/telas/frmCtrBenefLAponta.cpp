#include "production/telas/frmCtrBenefLAponta.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teclado.h"
#include "production/controle_diario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {

bool confirmarDiario(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

QString ligacaoNaLista(const std::optional<long>& v) { return v ? QString::number(*v) : QString(); }

} // namespace

frmCtrBenefLAponta::frmCtrBenefLAponta(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefLAponta"));
    setWindowTitle(QStringLiteral("Ficha de Controle Diário da Produção / Faturamento"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraOrdem = ui::molduraGrade("fraOrdem", QStringLiteral("Ordem de Produção"), this, g);
    lblNumeroOS = ui::rotulo("lblNumeroOS", QStringLiteral("Número"), this);
    txtNumeroOS = ui::caixa("txtNumeroOS", this, 10);
    bntRaioNumeroOS = ui::botao("bntRaioNumeroOS", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QString(), this);
    btnBinoculoNumero->hide(); // no action
    panDataEmissao = ui::painel("panDataEmissao", this, {}, 90);
    panDataInicio = ui::painel("panDataInicio", this, {}, 180);
    panSituacao = ui::painel("panSituacao", this, Qt::AlignCenter, 160);
    panCnpjCpf = ui::painel("panCnpjCpf", this, {}, 140);
    panNomeCliente = ui::painel("panNomeCliente", this, {}, 320);
    panPedido = ui::painel("panPedido", this, {}, 120);
    panCentroCusto = ui::painel("panCentroCusto", this, {}, 200);
    g->addWidget(lblNumeroOS, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumeroOS, bntRaioNumeroOS}), 0, 1);
    g->addWidget(ui::rotulo("lblDataEmissao", QStringLiteral("Data"), this), 0, 2);
    g->addWidget(panDataEmissao, 0, 3);
    g->addWidget(ui::rotulo("lblDataInicio", QStringLiteral("Período de Produção"), this), 0, 4);
    g->addWidget(panDataInicio, 0, 5);
    g->addWidget(ui::rotulo("lblSituacao", QStringLiteral("Situação"), this), 0, 6);
    g->addWidget(panSituacao, 0, 7);
    g->addWidget(ui::rotulo("lblCliente", QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(panCnpjCpf, 1, 1);
    g->addWidget(panNomeCliente, 1, 2, 1, 4);
    g->addWidget(ui::rotulo("lblPedido", QStringLiteral("Pedido"), this), 1, 6);
    g->addWidget(panPedido, 1, 7);
    g->addWidget(ui::rotulo("lblCentroCusto", QStringLiteral("C. Custo"), this), 2, 0);
    g->addWidget(panCentroCusto, 2, 1, 1, 3);
    principal->addWidget(fraOrdem);

    lstApontamento = ui::criar<ui::ListaMarcavel>("lstApontamento", this);
    lstApontamento->setMinimumHeight(240);
    principal->addWidget(lstApontamento, 1);
    chkMarcar = ui::marca("chkMarcar", QStringLiteral("Marcar / Desmarcar todos os apontamentos"), this);
    principal->addWidget(chkMarcar);
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnEstornar = ui::botao("btnEstornar", QStringLiteral("&Estornar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnProcessar, btnEstornar, btnLimpar, btnSair}));

    ui::aoFocar(txtNumeroOS, [this] { gfSelecionarTexto(txtNumeroOS); });
    ui::aoDigitar(txtNumeroOS, [this](int& c) { gfAcionarBotao(bntRaioNumeroOS, c); });
    connect(bntRaioNumeroOS, &QPushButton::clicked, this, &frmCtrBenefLAponta::msMontarOS);
    connect(chkMarcar, &QCheckBox::toggled, this, [this](bool m) { lstApontamento->marcarTodos(m); });
    connect(btnProcessar, &QPushButton::clicked, this, &frmCtrBenefLAponta::processar);
    connect(btnEstornar, &QPushButton::clicked, this, &frmCtrBenefLAponta::estornar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumeroOS->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCtrBenefLAponta::aoCarregar()
{
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    msLimpar();
    msListItensCabecalho();
}

void frmCtrBenefLAponta::msListItensCabecalho()
{
    lstApontamento->definirColunas({QStringLiteral("Sel"), QStringLiteral("Data"), QStringLiteral("Referência"),
                                    QStringLiteral("Produto"), QStringLiteral("Q.Produzida"),
                                    QStringLiteral("Q.Utilizada"), QStringLiteral("Q.Vendida"), QStringLiteral("Tr-P"),
                                    QStringLiteral("Tr-U"), QStringLiteral("Tr-V")});
    const int larguras[] = {450, 1100, 1100, 4100, 1100, 1100, 1100, 800, 800, 800};
    const Qt::Alignment alinhamentos[] = {Qt::AlignLeft,   Qt::AlignCenter, Qt::AlignLeft,  Qt::AlignLeft,
                                          Qt::AlignRight,  Qt::AlignRight,  Qt::AlignRight, Qt::AlignCenter,
                                          Qt::AlignCenter, Qt::AlignCenter};
    for (int c = 0; c < 10; ++c) {
        lstApontamento->definirLarguraColuna(c, larguras[c]);
        lstApontamento->definirAlinhamentoColuna(c, alinhamentos[c]);
    }
}

void frmCtrBenefLAponta::msLimpar()
{
    txtNumeroOS->clear();
    const QList<QLabel*> paineis{panDataEmissao, panDataInicio, panSituacao,   panCnpjCpf,
                                 panNomeCliente, panPedido,     panCentroCusto};
    for (QLabel* p : paineis) p->clear();
    // The rows of an order no longer shown are never billed or reversed.
    lstApontamento->limpar();
    chkMarcar->setChecked(false);
    ordemId_ = clienteId_ = centroCustoId_ = controleId_ = 0;
}

void frmCtrBenefLAponta::msMontarOS()
{
    if (!gfConsistirCampoObrigatorio(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    const QString digitado = txtNumeroOS->text().trimmed();
    ui::CursorOcupado ocupado;
    const std::optional<OrdemDiaria> o = lerOrdemDiaria(digitado.toLong());
    msLimpar();
    if (!o) {
        gfMarcarFalhaCampo(txtNumeroOS, lblNumeroOS, 2, textoOrdemInexistente(digitado));
        return;
    }
    gfMarcarCampoCorreto(lblNumeroOS);
    ordemId_ = o->ordemId;
    clienteId_ = o->clienteId;
    centroCustoId_ = o->centroCustoId;
    controleId_ = o->controleId;
    txtNumeroOS->setText(QString::number(o->ordemId));
    panDataEmissao->setText(o->emissao.toString(QStringLiteral("dd/MM/yyyy")));
    panDataInicio->setText(o->inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
                           + o->termino.toString(QStringLiteral("dd/MM/yyyy")));
    panSituacao->setText(o->situacao);
    panSituacao->setStyleSheet(o->situacaoId == 15 ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    panCnpjCpf->setText(o->cpfCnpj);
    panNomeCliente->setText(QLatin1Char(' ') + o->nome.toUpper());
    panPedido->setText(o->numeroPedido);
    panCentroCusto->setText(o->centroCusto.toUpper());
    msMontarGridApontamento();
}

void frmCtrBenefLAponta::msMontarGridApontamento()
{
    lstApontamento->limpar();
    OrdemDiaria o;
    o.ordemId = ordemId_;
    o.controleId = controleId_;
    for (const ApontamentoDiario& a : apontamentosDiarios(o))
        lstApontamento->adicionarItem(QStringLiteral("P") + QString::number(a.id),
                                      {QString(), a.data.toString(QStringLiteral("dd/MM/yyyy")), a.referencia,
                                       a.produto, gfFormatarQuantidade(a.produzida), gfFormatarQuantidade(a.propria),
                                       gfFormatarQuantidade(a.terceiro), ligacaoNaLista(a.saidaS),
                                       ligacaoNaLista(a.saidaV), ligacaoNaLista(a.saidaR)});
}

QList<long> frmCtrBenefLAponta::marcados() const
{
    QList<long> ids;
    for (const QString& chave : lstApontamento->chavesMarcadas()) ids << chave.mid(1).toLong();
    return ids;
}

void frmCtrBenefLAponta::processar()
{
    if (!confirmarDiario(ksConfirmaGeracaoNota)) return;
    const QList<long> ids = marcados();
    if (ids.isEmpty() || ordemId_ <= 0) return;
    QStringList lista;
    for (long id : ids) lista << QString::number(id);
    comum::abrirModal(QStringLiteral("frmCtrBenefGerarSaida"), {.glParametro2 = clienteId_,
                                                                .glParametro3 = centroCustoId_,
                                                                .gsParametro1 = lista.join(QLatin1Char(',')),
                                                                .gsParametro2 = panCnpjCpf->text(),
                                                                .gsParametro3 = panNomeCliente->text(),
                                                                .gsParametro4 = panPedido->text(),
                                                                .permissaoChamador = permissao_});
    txtNumeroOS->setText(QString::number(ordemId_));
    msMontarOS();
}

void frmCtrBenefLAponta::msEstornar() { comum::mostrarResultado(estornarApontamentos(marcados(), permissao_), this); }

void frmCtrBenefLAponta::estornar()
{
    {
        ui::CursorOcupado ocupado;
        if (!confirmarDiario(textoConfirmaEstorno())) return;
        if (ordemId_ <= 0) return;
        msEstornar();
    }
    txtNumeroOS->setText(QString::number(ordemId_));
    msMontarOS();
}
