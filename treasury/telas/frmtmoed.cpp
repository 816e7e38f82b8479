#include "treasury/telas/frmtmoed.h"

#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"
#include "treasury/moedas.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "treasury/telas/mensagens_tesouraria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;

namespace {

QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* l = new QHBoxLayout;
    for (QPushButton* b : botoes) l->addWidget(b);
    return l;
}

} // namespace

frmtmoed::frmtmoed(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmtmoed"));
    setWindowTitle(QStringLiteral("Moedas"));
    auto* principal = new QVBoxLayout(this);
    tabMoeda = ui::criar<ui::Abas>("tabMoeda", this);
    principal->addWidget(tabMoeda);

    auto* dados = new QWidget(tabMoeda);
    auto* gd = new QGridLayout(dados);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), dados);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", dados);
    cmbDescricao->definirEnterClica(true);
    lblSimbolo = ui::rotulo("lblSimbolo", QStringLiteral("Símbolo"), dados);
    txtSimbolo = ui::caixa("txtSimbolo", dados, 10);
    fraObservacao = ui::criar<QGroupBox>("fraObservacao", dados);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", fraObservacao);
    (new QVBoxLayout(fraObservacao))->addWidget(txtObservacao);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), dados);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), dados);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), dados);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), dados);
    gd->addWidget(lblDescricao, 0, 0);
    gd->addWidget(cmbDescricao, 0, 1);
    gd->addWidget(lblSimbolo, 1, 0);
    gd->addWidget(txtSimbolo, 1, 1);
    gd->addWidget(fraObservacao, 2, 0, 1, 2);
    gd->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}), 3, 0, 1, 2);
    tabMoeda->addTab(dados, QStringLiteral("Dados Gerais"));

    auto* indices = new QWidget(tabMoeda);
    auto* gi = new QGridLayout(indices);
    grdIndice = ui::criar<ui::Grade>("grdIndice", indices);
    lblData = ui::rotulo("lblData", QStringLiteral("Data"), indices);
    txtData = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), indices);
    txtData->setObjectName(QStringLiteral("txtData"));
    lblValorReais = ui::rotulo("lblValorReais", QStringLiteral("Valor em Reais"), indices);
    txtValorReais = ui::criar<ui::CaixaMascara>("txtValorReais", indices);
    txtValorReais->definirFormato(QStringLiteral("###,##0.00"));
    txtValorReais->setAlignment(Qt::AlignRight);
    btnGravarIndice = ui::botao("btnGravarIndice", QStringLiteral("&Gravar"), indices);
    btnExcluirIndice = ui::botao("btnExcluirIndice", QStringLiteral("&Excluir"), indices);
    btnLimparIndice = ui::botao("btnLimparIndice", QStringLiteral("&Limpar"), indices);
    btnSairIndice = ui::botao("btnSairIndice", QStringLiteral("&Sair"), indices);
    gi->addWidget(grdIndice, 0, 0, 1, 4);
    gi->addWidget(lblData, 1, 0);
    gi->addWidget(txtData, 1, 1);
    gi->addWidget(lblValorReais, 1, 2);
    gi->addWidget(txtValorReais, 1, 3);
    gi->addLayout(linhaDeBotoes({btnGravarIndice, btnExcluirIndice, btnLimparIndice, btnSairIndice}), 2, 0, 1, 4);
    tabMoeda->addTab(indices, QStringLiteral("Índices Monetários"));

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Moeda"), QStringLiteral("MoedaID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontarMoeda();
    });
    connect(grdIndice, &ui::Grade::clique, this, [this] {
        const int linha = grdIndice->linhaMouse();
        if (linha < 1 || linha >= grdIndice->linhas()) return;
        const long id = grdIndice->textoMatriz(linha, 0).toLong();
        if (id > 0) msMontarIndice(id);
    });
    ui::enterPressiona(txtSimbolo, btnGravar);
    ui::enterPressiona(txtData, btnGravarIndice);
    ui::enterPressiona(txtValorReais, btnGravarIndice);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtSimbolo, txtObservacao, txtData, txtValorReais})
        ui::selecionarAoFocar(w);
    connect(btnGravar, &QPushButton::clicked, this, &frmtmoed::gravarMoeda);
    connect(btnExcluir, &QPushButton::clicked, this, &frmtmoed::excluirMoeda);
    connect(btnGravarIndice, &QPushButton::clicked, this, &frmtmoed::gravarIndice);
    connect(btnExcluirIndice, &QPushButton::clicked, this, &frmtmoed::excluirIndice);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimparCampos();
        cmbDescricao->setFocus();
    });
    connect(btnLimparIndice, &QPushButton::clicked, this, [this] {
        msLimparIndice();
        txtData->setFocus();
    });
    for (QPushButton* b : {btnSair, btnSairIndice}) connect(b, &QPushButton::clicked, this, [this] { descarregar(); });
}

long frmtmoed::moedaCarregada() const { return cmbDescricao->tag().toLong(); }
qint16 frmtmoed::permissao() const { return qint16(tag().toInt()); }

void frmtmoed::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimparCampos();
}

void frmtmoed::msLimparCampos()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    cmbDescricao->definirTag(QString());
    txtSimbolo->clear();
    txtObservacao->clear();
    msConfigurarGrid();
    msLimparIndice();
    btnExcluir->setEnabled(false);
    btnGravarIndice->setEnabled(false);
}

void frmtmoed::msLimparIndice()
{
    gfMostrarMensagemRodape(QString());
    indiceID_ = 0;
    txtData->definirTexto(QString());
    txtValorReais->definirTexto(QString());
    btnExcluirIndice->setEnabled(false);
}

void frmtmoed::msConfigurarGrid()
{
    grdIndice->limpar();
    grdIndice->definirColunas(3);
    grdIndice->definirLinhas(1);
    grdIndice->definirLinhasFixas(1);
    grdIndice->definirLarguraColuna(0, 0);
    grdIndice->definirLarguraColuna(1, 1500);
    grdIndice->definirLarguraColuna(2, 2000);
    grdIndice->definirTextoMatriz(0, 1, QStringLiteral("Data"));
    grdIndice->definirTextoMatriz(0, 2, QStringLiteral("Valor em Reais"));
    for (int c = 1; c <= 2; ++c) {
        grdIndice->definirNegritoCelula(0, c, true);
        grdIndice->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdIndice->definirSelecaoPorLinha(true);
}

void frmtmoed::msMontarGrid()
{
    msConfigurarGrid();
    for (const IndiceMoeda& i : gfLerIndicesMoeda(moedaCarregada())) {
        const int n = grdIndice->adicionarLinha();
        grdIndice->definirTextoMatriz(n, 0, QString::number(i.id));
        grdIndice->definirTextoMatriz(n, 1, i.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdIndice->definirTextoMatriz(n, 2, gfFormatarValor(i.valor));
        grdIndice->definirAlinhamentoCelula(n, 2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmtmoed::msMontarMoeda()
{
    const auto m = gfLerMoeda(moedaCarregada());
    msLimparIndice();
    btnExcluir->setEnabled(false);
    if (m) {
        btnExcluir->setEnabled(true);
        btnGravarIndice->setEnabled(true);
        cmbDescricao->setEditText(m->descricao);
        txtSimbolo->setText(m->simbolo);
        txtObservacao->setPlainText(m->observacao);
    }
    msMontarGrid();
}

void frmtmoed::msMontarIndice(long plIndiceID)
{
    const auto i = gfLerIndiceMoeda(plIndiceID);
    if (!i) return;
    indiceID_ = i->id;
    txtData->definirTexto(i->data.toString(QStringLiteral("dd/MM/yyyy")));
    txtValorReais->definirTexto(gfFormatarValor(i->valor));
    btnExcluirIndice->setEnabled(true);
}

bool frmtmoed::mfConsistirMoeda()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, n)
           && gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 30, n)
           && gfConsistirCampoObrigatorio(txtSimbolo, lblSimbolo, n);
}

bool frmtmoed::mfVerificarDuplicidadeMoeda()
{
    if (gfMoedaExiste(cmbDescricao->texto(), moedaCarregada())) {
        gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, ksRegistroExiste);
        return false;
    }
    gfMarcarCampoCorreto(lblDescricao);
    return true;
}

void frmtmoed::gravarMoeda()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirMoeda() || !mfVerificarDuplicidadeMoeda() || !gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    DadosMoeda m{moedaCarregada(), cmbDescricao->texto(), txtSimbolo->text(), txtObservacao->toPlainText()};
    const bool novo = m.id == 0;
    if (gfGravarMoeda(m, permissao()) != 0 && novo) m.id = 0;
    if (m.id != 0) cmbDescricao->definirTag(m.id);
    // Values can be added once the currency is stored.
    btnExcluir->setEnabled(m.id != 0);
    btnGravarIndice->setEnabled(m.id != 0);
    cmbDescricao->setFocus();
}

void frmtmoed::excluirMoeda()
{
    ui::CursorOcupado cursor;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(gfExcluirMoeda(moedaCarregada(), permissao()), this);
    msLimparCampos();
    cmbDescricao->setFocus();
}

bool frmtmoed::mfConsistirIndice()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoData(txtData, lblData, n) && gfConsistirCampoObrigatorio(txtValorReais, lblValorReais, n)
           && gfConsistirCampoNumerico(txtValorReais, lblValorReais, n);
}

bool frmtmoed::mfVerificarDuplicidadeIndice()
{
    const QDate data = QDate::fromString(txtData->texto(), QStringLiteral("dd/MM/yyyy"));
    if (gfIndiceMoedaExiste(moedaCarregada(), data, indiceID_)) {
        gfMarcarFalhaCampo(txtData, lblData, giNivelExperiencia, ksRegistroExiste);
        return false;
    }
    gfMarcarCampoCorreto(lblData);
    return true;
}

void frmtmoed::gravarIndice()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirIndice() || !mfVerificarDuplicidadeIndice() || !gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    double valor = 0;
    gfLerNumeroBrasil(txtValorReais->texto().trimmed(), &valor);
    IndiceMoeda i{indiceID_, moedaCarregada(), QDate::fromString(txtData->texto(), QStringLiteral("dd/MM/yyyy")), valor};
    const bool novo = i.id == 0;
    // A refused or failed save keeps what was typed and reprices nothing.
    if (!comum::mostrarResultado(gfGravarIndiceMoeda(i, permissao()), this)) return;
    if (novo)
        msLimparIndice();
    else
        msMontarIndice(i.id); // shows the value as stored
    msMontarGrid();
    abrirAtualizacaoValores();
    btnGravarIndice->setEnabled(true);
    txtData->setFocus();
}

void frmtmoed::excluirIndice()
{
    ui::CursorOcupado cursor;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    gfExcluirIndiceMoeda(indiceID_, permissao());
    msLimparIndice();
    msMontarGrid();
    abrirAtualizacaoValores();
    txtData->setFocus();
}

void frmtmoed::abrirAtualizacaoValores()
{
    // The products' repricing; nothing comes back.
    if (permissao() == 0 || !ui::janelaRegistrada(QStringLiteral("frmAtVal"))) return;
    comum::abrirModal(QStringLiteral("frmAtVal"), {.glParametro1 = moedaCarregada()});
}
