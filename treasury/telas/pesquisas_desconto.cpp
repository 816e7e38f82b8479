#include "treasury/telas/pesquisas_desconto.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::dataDe;
using contas::telas::mostrarData;

namespace {

// A titled frame that takes a layout of its own.
QGroupBox* quadroPesquisa(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(QLatin1String(nome));
    return q;
}

} // namespace

PesquisaDesconto::PesquisaDesconto(const QString& psNome, const QString& psTitulo, bool pbSomenteHabilitadas,
                                   QWidget* pai)
    : ui::Formulario(pai)
{
    setObjectName(psNome);
    setWindowTitle(psTitulo);
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    QGroupBox* fraSelecao = quadroPesquisa("fraSelecao", QStringLiteral("Seleção"), this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), fraSelecao);
    cmbTipo = ui::lista("cmbTipo", fraSelecao);
    auto* ls = new QHBoxLayout(fraSelecao);
    ls->addWidget(lblTipo);
    ls->addWidget(cmbTipo, 1);
    topo->addWidget(fraSelecao);
    QGroupBox* fraPeriodo = quadroPesquisa("fraPeriodo", QStringLiteral("Período"), this);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraPeriodo);
    txtDataInicial = caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), fraPeriodo);
    txtDataFinal = caixaData("txtDataFinal", fraPeriodo);
    auto* lp = new QHBoxLayout(fraPeriodo);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal})
        lp->addWidget(w);
    topo->addWidget(fraPeriodo);
    principal->addLayout(topo);

    QGroupBox* fraPessoa = quadroPesquisa("fraPessoa", QStringLiteral("Cliente/Sacado"), this);
    contas::telas::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1,2,3,4,6,7"); };
    regras.somenteHabilitadas = pbSomenteHabilitadas;
    regras.classesLocalizar = [] { return QStringLiteral("1,4,6"); };
    regras.esvaziarAoAbrir = true;
    regras.aoEscolher = [this] { msMontarGridTitulos(); };
    regras.aoLocalizar = [this] {
        msMontarGridTitulos();
        ui::enviarTab();
    };
    pessoa = contas::telas::criarCampoPessoa(fraPessoa, QStringLiteral("Nome"), regras);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), fraPessoa);
    auto* lpe = new QHBoxLayout(fraPessoa);
    lpe->addWidget(pessoa.lblCliente);
    lpe->addWidget(pessoa.txtCliente);
    lpe->addWidget(pessoa.btnRaioCliente);
    lpe->addWidget(pessoa.cmbCliente, 1);
    lpe->addWidget(btnLimparPessoa);
    principal->addWidget(fraPessoa);

    grdTitulos = ui::criar<ui::Grade>("grdTitulos", this);
    grdTitulos->definirSelecaoPorLinha(true);
    principal->addWidget(grdTitulos, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    connect(cmbTipo, &ui::Combo::clique, this, [this] { msMontarGridTitulos(); });
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal})
        ui::aoDigitar(c, [this](int& t) {
            if (t == ui::tecla::Enter) msMontarGridTitulos();
        });
    connect(pessoa.cmbCliente, &ui::Combo::abrindoLista, this, [this] { msConfigurarGridTitulos(); });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        contas::telas::limparPessoa(pessoa);
        msMontarGridTitulos();
    });
    connect(grdTitulos, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdTitulos->linhaMouse();
        if (linha < 1 || linha >= grdTitulos->linhas()) return;
        escolhido_ = grdTitulos->textoMatriz(linha, 0).toLong();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        glParametro1 = escolhido_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(pessoa.txtCliente);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void PesquisaDesconto::aoCarregar()
{
    gfCentralizarFormulario(this);
    escolhido_ = 0;
    msMontaComboTipo();
    msLimpar();
}

void PesquisaDesconto::msMontaComboTipo()
{
    cmbTipo->limpar();
    const QStringList o = ordens();
    for (int i = 0; i < o.size(); ++i) cmbTipo->adicionarItem(o[i], i + 1);
    cmbTipo->definirIndice(0);
}

void PesquisaDesconto::msLimpar()
{
    contas::telas::limparPessoa(pessoa);
    const auto [inicio, fim] = periodoInicial();
    mostrarData(txtDataInicial, inicio);
    mostrarData(txtDataFinal, fim);
    msMontarGridTitulos();
}

void PesquisaDesconto::msConfigurarGridTitulos()
{
    const QList<std::pair<QString, int>> c = colunas();
    grdTitulos->definirColunas(int(c.size()) + 1);
    grdTitulos->definirLinhas(1);
    grdTitulos->definirTextoMatriz(0, 0, QString());
    grdTitulos->definirLarguraColuna(0, 0);
    for (int i = 0; i < c.size(); ++i) {
        grdTitulos->definirTextoMatriz(0, i + 1, c[i].first);
        grdTitulos->definirLarguraColuna(i + 1, c[i].second);
    }
    grdTitulos->definirAlinhamentoCelula(0, int(c.size()), Qt::AlignRight | Qt::AlignVCenter);
    grdTitulos->definirNegritoLinha(0, true);
}

void PesquisaDesconto::msMontarGridTitulos()
{
    ui::CursorOcupado ocupado;
    msConfigurarGridTitulos();
    FiltroPesquisaDesconto f;
    f.pessoaId = contas::telas::pessoaEscolhida(pessoa);
    f.inicio = dataDe(txtDataInicial);
    f.fim = dataDe(txtDataFinal);
    f.ordem = int(cmbTipo->dadoSelecionado());
    const QList<QStringList> l = linhas(f);
    grdTitulos->definirLinhas(int(l.size()) + 1);
    const int ultima = grdTitulos->colunas() - 1;
    for (int r = 0; r < l.size(); ++r) {
        for (int c = 0; c < l[r].size(); ++c) grdTitulos->definirTextoMatriz(r + 1, c, l[r][c]);
        grdTitulos->definirAlinhamentoCelula(r + 1, ultima, Qt::AlignRight | Qt::AlignVCenter);
    }
}

frmCoTit::frmCoTit(QWidget* pai)
    : PesquisaDesconto(QStringLiteral("frmCoTit"), QStringLiteral("Consulta de Títulos Previstos"), true, pai)
{}

QStringList frmCoTit::ordens() const { return gfOrdensPesquisaTitulos(); }

std::pair<QDate, QDate> frmCoTit::periodoInicial() const { return {gdtDataTrabalho, gdtDataTrabalho.addDays(60)}; }

QList<std::pair<QString, int>> frmCoTit::colunas() const
{
    return {{QStringLiteral("Título"), 1200},
            {QStringLiteral("Cliente/Sacado"), 4300},
            {QStringLiteral("Vencimento"), 1200},
            {QStringLiteral("Valor"), 1200}};
}

QList<QStringList> frmCoTit::linhas(const FiltroPesquisaDesconto& f) const
{
    QList<QStringList> l;
    for (const LinhaTituloPrevisto& t : gfPesquisarTitulosPrevistos(f))
        l.append({QString::number(t.lancamentoId), t.numeroDocumento, t.nome, gfFormatarDataMascara(t.vencimento, true),
                  gfFormatarValor(t.valor)});
    return l;
}

frmCDTit::frmCDTit(QWidget* pai)
    : PesquisaDesconto(QStringLiteral("frmCDTit"), QStringLiteral("Consulta Operação de Desconto de Títulos"), false,
                       pai)
{}

QStringList frmCDTit::ordens() const { return gfOrdensPesquisaOperacoes(); }

std::pair<QDate, QDate> frmCDTit::periodoInicial() const { return {gdtDataTrabalho.addDays(-30), gdtDataTrabalho}; }

QList<std::pair<QString, int>> frmCDTit::colunas() const
{
    return {{QStringLiteral("Data"), 1200},
            {QStringLiteral("Comprador"), 4300},
            {QStringLiteral("Valor Títulos"), 1200}};
}

QList<QStringList> frmCDTit::linhas(const FiltroPesquisaDesconto& f) const
{
    QList<QStringList> l;
    for (const LinhaOperacaoDesconto& o : gfPesquisarOperacoesDesconto(f))
        l.append({QString::number(o.operacao), gfFormatarDataMascara(o.data, true), o.comprador,
                  gfFormatarValor(o.valorTitulos)});
    return l;
}

namespace {

template <class F>
long escolherNaPesquisa()
{
    comum::abrirModal<F>({.glParametro1 = 0});
    const long escolhido = glParametro1;
    glParametro1 = 0;
    return escolhido;
}

} // namespace

long gfEscolherTituloPrevisto() { return escolherNaPesquisa<frmCoTit>(); }
long gfEscolherOperacaoDesconto() { return escolherNaPesquisa<frmCDTit>(); }
