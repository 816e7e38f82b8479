#include "stock/telas/frmListProSer.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/progresso.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/selecao_series.h"
#include "stock/telas/frmProSe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using estoque::FiltroSeries;

frmListProSer::frmListProSer(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmListProSer"));
    setWindowTitle(QStringLiteral("Controle de Itens por Número de Série"));
    auto* principal = new QVBoxLayout(this);
    auto* fraProcurar = ui::criar<QGroupBox>("fraProcurar", this);
    fraProcurar->setTitle(QStringLiteral("Procurar por"));
    new QHBoxLayout(fraProcurar);
    optProcurar = new ui::GrupoOpcoes(this);
    ui::opcoes(optProcurar, "optProcurar",
               {QStringLiteral("Cliente"), QStringLiteral("Número de Série"), QStringLiteral("Vendidos"),
                QStringLiteral("Reservado"), QStringLiteral("Item/Produto")},
               fraProcurar);
    principal->addWidget(fraProcurar);
    auto* filtro = new QHBoxLayout;
    lblFiltro = ui::rotulo("lblFiltro", QStringLiteral("Cliente"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    txtProduto = ui::caixa("txtProduto", this);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("Pesquisar"), this);
    filtro->addWidget(lblFiltro);
    filtro->addWidget(cmbCliente, 1);
    filtro->addWidget(txtProduto, 1);
    filtro->addWidget(btnRaioPesquisa);
    principal->addLayout(filtro);
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    grdLista->setToolTip(QStringLiteral("Para ordenar o grid, clique sobre o cabeçalho de cada coluna."));
    grdLista->setMinimumSize(700, 280);
    principal->addWidget(grdLista, 1);
    fraAguarde = ui::criar<QGroupBox>("fraAguarde", this);
    fraAguarde->setTitle(QStringLiteral("Montando a Lista. Aguarde....."));
    prbLista = ui::criar<QProgressBar>("prbLista", fraAguarde);
    (new QHBoxLayout(fraAguarde))->addWidget(prbLista);
    fraAguarde->setVisible(false);
    principal->addWidget(fraAguarde);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnControlar = ui::botao("btnControlar", QStringLiteral("&Controlar"), this);
    btnLancar = ui::botao("btnLancar", QStringLiteral("&Lançar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnRequisitar, btnControlar, btnLancar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(optProcurar, &ui::GrupoOpcoes::clique, this, &frmListProSer::escolherOpcao);
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (optProcurar->indiceMarcado() == int(FiltroSeries::Produto))
            gfMontarComboProduto(cmbCliente, false, true, 0);
        else
            gfMontarComboPessoa(cmbCliente, lblFiltro, QStringLiteral("1"), false, false, false);
    });
    ui::aoDigitar(cmbCliente, [this](int& c) { gfAcionarBotao(btnRaioPesquisa, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioPesquisa, c); });
    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmListProSer::listar);
    connect(grdLista, &ui::Grade::clique, this, &frmListProSer::clicarGrade);
    connect(grdLista, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdLista->linha() > 0) requisitar();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmListProSer::requisitar);
    connect(btnControlar, &QPushButton::clicked, this, [this] {
        if (serie_ <= 0 || !ui::janelaRegistrada(QStringLiteral("frmOrcamServExec"))) return;
        ui::Formulario* f = ui::criarJanela(QStringLiteral("frmOrcamServExec"));
        if (!f) return;
        QMetaObject::invokeMethod(f, "definirSerie", Q_ARG(long, serie_));
        if (isModal())
            f->mostrarModal();
        else
            f->mostrar();
    });
    connect(btnLancar, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmProSe"))) {
            if (auto* p = qobject_cast<frmProSe*>(f)) p->msLimpar();
            f->mostrar();
        }
    });
    connect(btnLimpar, &QPushButton::clicked, this, &frmListProSer::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmListProSer::aoCarregar()
{
    gfCentralizarFormulario(this);
    configurarGrade();
    msLimpar();
}

void frmListProSer::configurarGrade()
{
    grdLista->esvaziar();
    grdLista->definirColunas(7);
    grdLista->definirLinhas(1);
    grdLista->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""},
                   {0, ""},
                   {4000, "Cliente"},
                   {0, ""},
                   {4580, "Produto/Item"},
                   {1600, "Número de Série "},
                   {1300, "Data da Venda "}};
    for (int i = 0; i < 7; ++i) {
        grdLista->definirLarguraColuna(i, colunas[i].largura);
        grdLista->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
    }
}

void frmListProSer::msLimpar()
{
    configurarGrade();
    optProcurar->marcar(int(FiltroSeries::Cliente));
    txtProduto->setVisible(false);
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    txtProduto->clear();
    btnControlar->setEnabled(false);
    serie_ = pessoa_ = produto_ = 0;
}

void frmListProSer::escolherOpcao(int opcao)
{
    configurarGrade();
    serie_ = pessoa_ = produto_ = 0;
    btnControlar->setEnabled(false);
    const bool porNumero = opcao == int(FiltroSeries::NumeroSerie);
    const bool semValor = opcao == int(FiltroSeries::Vendidos) || opcao == int(FiltroSeries::Reservado);
    lblFiltro->setText(porNumero                             ? QStringLiteral("Número de Série")
                       : opcao == int(FiltroSeries::Produto) ? QStringLiteral("Produto")
                                                             : QStringLiteral("Cliente"));
    cmbCliente->setVisible(!porNumero);
    txtProduto->setVisible(porNumero);
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCliente, txtProduto, lblFiltro, btnRaioPesquisa})
        w->setEnabled(!semValor);
    if (semValor) listar();
}

void frmListProSer::listar()
{
    ui::CursorOcupado ocupado;
    const int opcao = optProcurar->indiceMarcado();
    qlonglong valor = 0;
    if (opcao == int(FiltroSeries::NumeroSerie)) {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblFiltro, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtProduto, lblFiltro, giNivelExperiencia)) return;
        valor = txtProduto->text().trimmed().toLongLong();
    } else if (opcao == int(FiltroSeries::Cliente) || opcao == int(FiltroSeries::Produto)) {
        if (!gfConsistirCampoLista(cmbCliente, lblFiltro, giNivelExperiencia)) return;
        valor = cmbCliente->dadoSelecionado();
    } else if (opcao < 1) {
        return;
    }
    const QList<estoque::LinhaListaSeries> linhas = estoque::listarSeries(FiltroSeries(opcao), valor);
    configurarGrade();
    fraAguarde->setVisible(true);
    prbLista->setRange(0, int(linhas.size()));
    grdLista->definirLinhas(int(linhas.size()) + 1);
    const QColor verde(192, 255, 192);
    ui::ProgressoLimitado progresso;
    for (int i = 0; i < linhas.size(); ++i) {
        const estoque::LinhaListaSeries& s = linhas[i];
        const int l = i + 1;
        grdLista->definirTextoMatriz(l, 0, QString::number(s.id));
        grdLista->definirTextoMatriz(l, 1, QString::number(s.pessoaId));
        grdLista->definirTextoMatriz(l, 2, s.pessoa);
        grdLista->definirTextoMatriz(l, 3, QString::number(s.produtoId));
        grdLista->definirTextoMatriz(l, 4, s.produto);
        grdLista->definirTextoMatriz(l, 5, QString::number(s.numero));
        grdLista->definirTextoMatriz(l, 6,
                                     s.dataVenda.isValid() ? s.dataVenda.toString(QStringLiteral("dd/MM/yyyy"))
                                                           : QString());
        grdLista->definirCorFundoLinha(l, l % 2 == 1 ? verde : QColor(Qt::white));
        progresso.moverBarra(prbLista, l);
    }
    fraAguarde->setVisible(false);
}

void frmListProSer::clicarGrade()
{
    const int l = grdLista->linha();
    if (l == 0) {
        const int c = grdLista->colunaMouse();
        if (c == 5)
            grdLista->ordenar(c, ui::Grade::Ordem::NumeroCrescente);
        else if (c == 2 || c == 4 || c == 6)
            grdLista->ordenar(c, ui::Grade::Ordem::TextoCrescente);
        return;
    }
    if (l < 1 || l >= grdLista->linhas()) return;
    serie_ = grdLista->textoMatriz(l, 0).toLong();
    pessoa_ = grdLista->textoMatriz(l, 1).toLong();
    produto_ = grdLista->textoMatriz(l, 3).toLong();
    btnControlar->setEnabled(serie_ > 0);
}

void frmListProSer::requisitar()
{
    glParametro1 = serie_;
    glParametro2 = pessoa_;
    glParametro3 = produto_;
    // Opened from the serial control itself: the serial goes back to it.
    if (isModal()) {
        descarregar();
        return;
    }
    ui::Formulario* f = ui::criarJanela(QStringLiteral("frmProSe"));
    auto* p = qobject_cast<frmProSe*>(f);
    if (!p) return;
    p->txtNumero->setText(QString::number(serie_));
    p->msMontar();
    p->mostrarModal();
}
