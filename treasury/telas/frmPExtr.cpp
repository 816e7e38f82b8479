#include "treasury/telas/frmPExtr.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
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
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/telas/frmAplic.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::comboPesquisa;
using contas::telas::esvaziar;
using contas::telas::opcao;

namespace {

const QColor kVerdeClaroExtrato(192, 255, 192);

void mostrarResumo(QLabel* rotulo, double valor, bool colorir)
{
    rotulo->setText(gfFormatarValor(valor).rightJustified(23));
    if (colorir) ui::definirCorTexto(rotulo, valor < 0 ? QColor(Qt::red) : QColor(Qt::blue));
}

} // namespace

frmPExtr::frmPExtr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPExtr"));
    setWindowTitle(QStringLiteral("Movimento de Caixas/Bancos"));
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);

    fraConta = ui::criar<QGroupBox>("fraConta", this);
    fraConta->setTitle(QStringLiteral("Dados da Conta"));
    auto* g = new QGridLayout(fraConta);
    optConta = new ui::GrupoOpcoes(this);
    g->addWidget(opcao(optConta, 0, "optConta", QStringLiteral("Livro Caixa"), fraConta), 0, 0);
    g->addWidget(opcao(optConta, 1, "optConta", QStringLiteral("Conta Corrente/Investimento"), fraConta), 0, 1);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta"), fraConta);
    cmbConta = comboPesquisa("cmbConta", fraConta);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("..."), fraConta);
    g->addWidget(lblConta, 1, 0);
    g->addWidget(cmbConta, 1, 1, 1, 3);
    g->addWidget(btnPesquisar, 1, 4);
    lblPeriodo = ui::rotulo("lblPeriodo", QStringLiteral("Período de"), fraConta);
    txtDataInicial = caixaData("txtDataInicial", fraConta);
    lblAte = ui::rotulo("lblAte", QStringLiteral("até"), fraConta);
    txtDataFinal = caixaData("txtDataFinal", fraConta);
    g->addWidget(lblPeriodo, 2, 0);
    g->addWidget(txtDataInicial, 2, 1);
    g->addWidget(lblAte, 2, 2);
    g->addWidget(txtDataFinal, 2, 3);
    principal->addWidget(fraConta);

    grdMovimento = ui::criar<ui::Grade>("grdMovimento", this);
    principal->addWidget(grdMovimento, 1);

    auto* baixo = new QHBoxLayout;
    auto* dicas = new QVBoxLayout;
    for (const char* d : {"Ctrl + C - Conciliar", "Ctrl + D - Desconciliar", "Ctrl + T - Conciliar todos",
                          "Ctrl + Z - Desconciliar todos"})
        dicas->addWidget(new QLabel(QString::fromUtf8(d), this));
    baixo->addLayout(dicas);
    fraResumo = ui::criar<QGroupBox>("fraResumo", this);
    fraResumo->setTitle(QStringLiteral("Resumo Financeiro"));
    auto* gr = new QGridLayout(fraResumo);
    lblAnterior = ui::rotulo("lblAnterior", QString(), fraResumo);
    lblEntradas = ui::rotulo("lblEntradas", QString(), fraResumo);
    lblSaidas = ui::rotulo("lblSaidas", QString(), fraResumo);
    lblAtual = ui::rotulo("lblAtual", QString(), fraResumo);
    const char* titulos[] = {"Anterior", "Entradas", "Saídas", "Atual"};
    QLabel* valores[] = {lblAnterior, lblEntradas, lblSaidas, lblAtual};
    for (int i = 0; i < 4; ++i) {
        gr->addWidget(new QLabel(QString::fromUtf8(titulos[i]), fraResumo), 0, i);
        valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gr->addWidget(valores[i], 1, i);
    }
    baixo->addWidget(fraResumo, 1);
    principal->addLayout(baixo);

    auto* botoes = new QHBoxLayout;
    btnLancar = ui::botao("btnLancar", QStringLiteral("&Lançar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnLancar, btnImprimir, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    conta_ = {optConta, lblConta, cmbConta};
    telas::ligarCampoConta(conta_, this);
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] {
        txtDataInicial->definirTexto(QString());
        txtDataFinal->definirTexto(QString());
        limparLista();
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbConta->indice() >= 0) ui::enviarTab();
    });
    ui::enterPressiona(txtDataInicial, btnPesquisar);
    ui::enterPressiona(txtDataFinal, btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        if (mfConsistir()) msMontar();
    });
    connect(grdMovimento, &ui::Grade::clique, this, [this] { selecionarLinha(grdMovimento->linhaMouse()); });
    connect(grdMovimento, &ui::Grade::cliqueDuplo, this, [this] { abrirLinha(grdMovimento->linhaMouse()); });
    connect(btnLancar, &QPushButton::clicked, this, [this] { lancar(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(cmbConta);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmPExtr::permissao() const { return qint16(tag().toInt()); }

void frmPExtr::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmPExtr::configurarGrade()
{
    grdMovimento->limpar();
    grdMovimento->definirColunas(7);
    grdMovimento->definirLinhas(1);
    grdMovimento->definirLinhasFixas(1);
    grdMovimento->definirColunasFixas(0);
    const int larguras[] = {0, 1000, 6840, 600, 1500, 1500, 0};
    const char* titulos[] = {"", "Data.", "Histórico", "E/S", "Valor Lançamento  ", "Saldo da Conta  ", ""};
    const Qt::Alignment alinhamentos[] = {Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter,
                                          Qt::AlignRight, Qt::AlignRight,   Qt::AlignLeft};
    for (int c = 0; c < 7; ++c) {
        grdMovimento->definirLarguraColuna(c, larguras[c]);
        grdMovimento->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdMovimento->definirAlinhamentoCelula(0, c, alinhamentos[c] | Qt::AlignVCenter);
    }
    grdMovimento->definirSelecaoPorLinha(true);
}

void frmPExtr::limparLista()
{
    configurarGrade();
    movimento_ = {};
    for (QLabel* l : {lblAnterior, lblEntradas, lblSaidas, lblAtual}) l->clear();
}

void frmPExtr::msLimpar()
{
    glParametro1 = 0;
    optConta->marcar(0);
    esvaziar(cmbConta);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    limparLista();
    selecionado_ = 0;
    linhaSelecionada_ = -1;
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(ui::janelaRegistrada(QStringLiteral("frmReExtr")));
}

bool frmPExtr::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!telas::tipoMarcado(conta_)) {
        ui::definirCorRotulo(optConta->opcao(0), QColor(Qt::red));
        ui::dialogos().beep();
        gfMostrarMensagemRodape(QStringLiteral("Conta deve ser selecionada."));
        if (n == 1)
            ui::dialogos().mensagem(QStringLiteral("Conta deve ser selecionada."), ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
        return false;
    }
    return gfConsistirCampoPesquisa(cmbConta, lblConta, n) && gfConsistirCampoData(txtDataInicial, lblPeriodo, n)
           && gfConsistirCampoData(txtDataFinal, lblAte, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblPeriodo, lblAte, n);
}

void frmPExtr::pintarLinha(int linha, bool conciliado)
{
    grdMovimento->definirCorTextoLinha(linha, conciliado ? QColor(Qt::black) : QColor(Qt::red));
}

void frmPExtr::msMontar()
{
    ui::CursorOcupado ocupado;
    limparLista();
    movimento_ = gfMontarMovimentoConta(telas::contaEscolhida(conta_), contas::telas::dataDe(txtDataInicial),
                                        contas::telas::dataDe(txtDataFinal));
    mostrarResumo(lblAnterior, movimento_.anterior, true);
    grdMovimento->definirRedesenho(false);
    for (const LinhaMovimento& l : movimento_.linhas) {
        gfMostrarMensagemRodape(QStringLiteral("Processando dia ") + l.data.toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(". Aguarde..."));
        const int linha = grdMovimento->linhas();
        grdMovimento->definirLinhas(linha + 1);
        grdMovimento->definirTextoMatriz(linha, 0, QString::number(l.lancamentoId));
        grdMovimento->definirTextoMatriz(linha, 1, l.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdMovimento->definirTextoMatriz(linha, 2, l.historico);
        grdMovimento->definirTextoMatriz(linha, 3, QStringLiteral("   ") + (l.entrada ? "E" : "S"));
        grdMovimento->definirTextoMatriz(linha, 4, gfFormatarValor(l.valor));
        grdMovimento->definirTextoMatriz(linha, 5, gfFormatarValor(l.saldo));
        grdMovimento->definirTextoMatriz(linha, 6, QString::number(l.contrapartida));
        grdMovimento->definirAlinhamentoCelula(linha, 4, Qt::AlignRight | Qt::AlignVCenter);
        grdMovimento->definirAlinhamentoCelula(linha, 5, Qt::AlignRight | Qt::AlignVCenter);
        if (linha % 2 == 1) grdMovimento->definirCorFundoLinha(linha, kVerdeClaroExtrato);
        pintarLinha(linha, l.conciliado);
    }
    grdMovimento->definirRedesenho(true);
    gfMostrarMensagemRodape(QString());
    mostrarResumo(lblEntradas, movimento_.entradas, false);
    lblSaidas->setText(QStringLiteral("-%1").arg(gfFormatarValor(movimento_.saidas)).rightJustified(23));
    mostrarResumo(lblAtual, movimento_.atual, true);
}

void frmPExtr::selecionarLinha(int linha)
{
    const long id = linha >= 1 && linha < grdMovimento->linhas() ? grdMovimento->textoMatriz(linha, 0).toLong() : 0;
    selecionado_ = id;
    linhaSelecionada_ = id > 0 ? linha : -1;
    btnExcluir->setEnabled(id > 0);
}

void frmPExtr::msConcilarLancamentos(const QList<long>& plChaves, const QString& psOperacao)
{
    const bool conciliar = psOperacao == QLatin1String("C");
    const comum::Resultado r = gfConciliarLancamentos(plChaves, conciliar, permissao());
    comum::mostrarResultado(r, this);
    if (r && plChaves.size() == 1 && linhaSelecionada_ > 0) pintarLinha(linhaSelecionada_, conciliar);
    ui::focarSePuder(grdMovimento);
}

void frmPExtr::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores)
{
    if (!(modificadores & Qt::ControlModifier)) return;
    QList<long> todos;
    for (const LinhaMovimento& l : movimento_.linhas) todos << l.lancamentoId;
    switch (codigo) {
    case 'C':
    case 'D':
        if (selecionado_ > 0) msConcilarLancamentos({selecionado_}, codigo == 'C' ? "C" : "D");
        break;
    case 'T':
    case 'Z':
        if (!gfConfirmar(codigo == 'T' ? QStringLiteral("Deseja realmente conciliar todos os lançamentos?")
                                       : QStringLiteral("Deseja realmente desconciliar todos os lançamentos?")))
            break;
        msConcilarLancamentos(todos, codigo == 'T' ? "C" : "D");
        if (telas::contaEscolhida(conta_).escolhida()) msMontar();
        break;
    default: return;
    }
    codigo = 0;
}

void frmPExtr::abrirLinha(int linha)
{
    if (linha < 1 || linha >= grdMovimento->linhas()) return;
    glParametro1 = grdMovimento->textoMatriz(linha, 0).toLong();
    auto& f = ui::formulario<frmAplic>();
    f.mostrarModal();
    if (ui::Formulario* aberto = ui::formularioCarregado<frmAplic>()) aberto->descarregar();
    msMontar();
}

void frmPExtr::lancar()
{
    if (!mfConsistir()) return;
    glParametro1 = 0;
    auto& f = ui::formulario<frmAplic>();
    f.definirOrigem(telas::contaEscolhida(conta_));
    f.msSaldoAtual();
    f.mostrarModal();
    if (ui::Formulario* aberto = ui::formularioCarregado<frmAplic>()) aberto->descarregar();
    msMontar();
}

void frmPExtr::imprimir()
{
    // The statement report takes the account and the period as typed here, unchecked.
    comum::abrirJanela(QStringLiteral("frmReExtr"),
                       {.glParametro1 = optConta->marcado(0) ? 0 : 1,
                        .glParametro2 = cmbConta->tag().toLong(),
                        .gsParametro1 = cmbConta->texto(),
                        .gsParametro2 = txtDataInicial->texto(),
                        .gsParametro3 = txtDataFinal->texto()},
                       [](ui::Formulario& f) { QMetaObject::invokeMethod(&f, "msPreencherPelosParametros"); });
}

void frmPExtr::excluir()
{
    if (selecionado_ <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gfExcluirLancamentoCaixa(selecionado_, permissao());
    }
    comum::mostrarResultado(r, this);
    if (mfConsistir()) msMontar();
    ui::focarSePuder(txtDataInicial);
}
