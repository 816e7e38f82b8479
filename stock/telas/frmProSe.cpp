#include "stock/telas/frmProSe.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/numeros_serie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRegistroExistenteProSe = QStringLiteral("Registro já existe no banco de dados central.");
const QString kNaoEncontrado = QStringLiteral("Lançamento não encontrado.");

void avisar(QWidget* rotulo, QWidget* foco, const QString& texto)
{
    ui::definirCorTexto(rotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(texto);
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    foco->setFocus();
}

bool perguntar(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmProSe::frmProSe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProSe"));
    setWindowTitle(QStringLiteral("Controle de Itens por Número de Série"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        ui::rotulo("lblTitulo", QStringLiteral("Manutenções de Equipamentos por Número de Série"), this));
    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Lançamento"), this);
    txtNumero = ui::caixa("txtNumero", this);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), this);
    g->addWidget(lblNumero, 0, 0);
    g->addWidget(txtNumero, 0, 1);
    g->addWidget(btnBuscarCodigo, 0, 2);
    g->addWidget(btnBinoculoNumero, 0, 3);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Produto/Item"), this);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", this);
    g->addWidget(lblProduto, 1, 0);
    g->addWidget(cmbProduto, 1, 1, 1, 3);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    g->addWidget(lblCliente, 2, 0);
    g->addWidget(cmbCliente, 2, 1, 1, 3);
    lblNumeroSerie = ui::rotulo("lblNumeroSerie", QStringLiteral("Número Série"), this);
    txtNumeroSerie = ui::caixa("txtNumeroSerie", this);
    g->addWidget(lblNumeroSerie, 3, 0);
    g->addWidget(txtNumeroSerie, 3, 1);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data da Venda"), this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblDataTransacao, 4, 0);
    g->addWidget(txtDataTransacao, 4, 1);
    lblObs = ui::rotulo("lblObs", QStringLiteral("Observação"), this);
    txtObs = ui::caixa("txtObs", this, 255);
    g->addWidget(lblObs, 5, 0);
    g->addWidget(txtObs, 5, 1, 1, 3);
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnEstornar = ui::botao("btnEstornar", QStringLiteral("&Estornar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnEstornar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNumero, txtNumeroSerie, txtDataTransacao, txtObs, cmbProduto, cmbCliente})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(btnBuscarCodigo, c); });
    ui::aoDigitar(txtNumeroSerie, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtDataTransacao, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    cmbProduto->definirEnterClica(true);
    cmbCliente->definirEnterClica(true);
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbProduto, false, true, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        cmbProduto->definirTag(cmbProduto->dadoSelecionado());
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1"), true, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    });
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmProSe::msMontar);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        comum::abrirModal(QStringLiteral("frmListProSer"), {.glParametro1 = 0, .glParametro2 = 0, .glParametro3 = 0});
        if (glParametro1 <= 0) return;
        txtNumero->setText(QString::number(glParametro1));
        msMontar();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmProSe::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmProSe::excluir);
    connect(btnEstornar, &QPushButton::clicked, this, &frmProSe::estornar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumero->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmProSe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmProSe::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    txtNumero->clear();
    ui::definirTag(txtNumero, QString());
    for (ui::Combo* c : {cmbProduto, cmbCliente}) {
        c->limpar();
        c->definirTexto(QString());
        c->definirTag(QString());
    }
    txtNumeroSerie->clear();
    txtDataTransacao->definirTexto(QString());
    txtObs->clear();
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnEstornar->setEnabled(false);
}

void frmProSe::msMontar()
{
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)) return;
    btnExcluir->setEnabled(false);
    btnEstornar->setEnabled(false);
    const auto s = estoque::lerSerie(txtNumero->text().trimmed().toLong(), ui::servicos().unidadeAtual());
    if (!s) {
        avisar(lblNumero, txtNumero, kNaoEncontrado);
        return;
    }
    ui::definirCorTexto(lblNumero, Qt::black);
    ui::definirTag(txtNumero, s->id);
    cmbProduto->limpar();
    cmbProduto->adicionarItem(s->produto, s->produtoId);
    cmbProduto->definirIndice(0);
    cmbProduto->definirTag(s->produtoId);
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    if (s->pessoaId != 0) {
        cmbCliente->adicionarItem(s->pessoa, s->pessoaId);
        cmbCliente->definirIndice(0);
        cmbCliente->definirTag(s->pessoaId);
    }
    txtDataTransacao->definirTexto(s->dataVenda.isValid() ? s->dataVenda.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    txtNumeroSerie->setText(QString::number(s->numero));
    txtObs->setText(s->observacao);
    btnExcluir->setEnabled(true);
    btnEstornar->setEnabled(true);
    btnGravar->setEnabled(s->id >= 0);
    if (s->id < 0) btnExcluir->setEnabled(false);
}

void frmProSe::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoLista(cmbProduto, lblProduto, giNivelExperiencia)) return;
    if (!gfConsistirCampoObrigatorio(txtNumeroSerie, lblNumeroSerie, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumeroSerie, lblNumeroSerie, giNivelExperiencia)) return;
    if (!txtDataTransacao->vazia()
        && !gfConsistirCampoDataOpcional(txtDataTransacao, lblDataTransacao, giNivelExperiencia))
        return;
    estoque::SerieProduto s;
    s.id = ui::tag(txtNumero).toLong();
    s.produtoId = cmbProduto->dadoSelecionado();
    s.pessoaId =
        cmbCliente->indice() >= 0 && !cmbCliente->texto().trimmed().isEmpty() ? cmbCliente->dadoSelecionado() : 0;
    s.numero = txtNumeroSerie->text().trimmed().toLongLong();
    s.dataVenda = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    s.observacao = txtObs->text();
    const long unidade = ui::servicos().unidadeAtual();
    if (estoque::serieRepetida(s, unidade)) {
        avisar(lblProduto, cmbProduto, kRegistroExistenteProSe);
        return;
    }
    ui::definirCorTexto(lblProduto, Qt::black);
    if (!perguntar(QStringLiteral("Confirma a gravação ?"))) return;
    if (estoque::gravarSerie(s, unidade, permissao()) != 0) return;
    txtNumero->setText(QString::number(s.id));
    ui::definirTag(txtNumero, s.id);
    btnExcluir->setEnabled(true);
    cmbProduto->setFocus();
}

void frmProSe::excluir()
{
    if (!perguntar(QStringLiteral("Confirma a exclusão ?"))) return;
    const comum::Resultado r = estoque::excluirSerie(ui::tag(txtNumero).toLong(), permissao());
    // The refusal stays in the status bar too.
    if (!r.ok && !r.mensagem.isEmpty()) gfMostrarMensagemRodape(r.mensagem);
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    txtNumero->setFocus();
}

void frmProSe::estornar()
{
    if (!perguntar(QStringLiteral("Confirma o estorno desta venda ?"))) return;
    comum::mostrarResultado(estoque::estornarSerie(ui::tag(txtNumero).toLong(), permissao()), this);
    msLimpar();
    txtNumero->setFocus();
}
