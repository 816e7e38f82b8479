#include "treasury/telas/frmPCheque.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/controle_cheque.h"
#include "treasury/telas/frmChequ.h"
#include "treasury/telas/rpt_mov_chq.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace tesouraria;

namespace {

constexpr int kRecebidos = 1;
constexpr int kEmitidos = 2;

} // namespace

frmPCheque::frmPCheque(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPCheque"));
    setWindowTitle(QStringLiteral("Controle de Cheques Recebidos e Emitidos"));
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraTipo = new QGroupBox(QStringLiteral("Cheques"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    auto* lt = new QHBoxLayout(fraTipo);
    optTipoMovimento = new ui::GrupoOpcoes(this);
    lt->addWidget(
        contas::telas::opcao(optTipoMovimento, kRecebidos, "optTipoMovimento", QStringLiteral("Recebidos"), fraTipo));
    lt->addWidget(
        contas::telas::opcao(optTipoMovimento, kEmitidos, "optTipoMovimento", QStringLiteral("Emitidos"), fraTipo));
    topo->addWidget(fraTipo);
    auto* fraPeriodo = new QGroupBox(QStringLiteral("Vencimento de cheques"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* lp = new QHBoxLayout(fraPeriodo);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), fraPeriodo);
    txtDataInicial = contas::telas::caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraPeriodo);
    txtDataFinal = contas::telas::caixaData("txtDataFinal", fraPeriodo);
    btnRaioConta = ui::botao("btnRaioConta", QStringLiteral("..."), fraPeriodo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal, btnRaioConta})
        lp->addWidget(w);
    topo->addWidget(fraPeriodo, 1);
    principal->addLayout(topo);

    auto* filtros = new QGridLayout;
    lblPessoa = ui::rotulo("lblPessoa", QStringLiteral("Cliente"), this);
    cmbPessoa = contas::telas::comboPesquisa("cmbPessoa", this);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta Corrente"), this);
    cmbConta = contas::telas::comboPesquisa("cmbConta", this);
    auto* fraBanco = new QGroupBox(QStringLiteral("Banco"), this);
    fraBanco->setObjectName(QStringLiteral("fraBanco"));
    chkChequeNaoCompensado =
        ui::marca("chkChequeNaoCompensado", QStringLiteral("Somente cheques não compensados"), fraBanco);
    (new QHBoxLayout(fraBanco))->addWidget(chkChequeNaoCompensado);
    filtros->addWidget(lblPessoa, 0, 0);
    filtros->addWidget(cmbPessoa, 0, 1);
    filtros->addWidget(lblConta, 1, 0);
    filtros->addWidget(cmbConta, 1, 1);
    filtros->addWidget(fraBanco, 0, 2, 2, 1);
    filtros->setColumnStretch(1, 1);
    principal->addLayout(filtros);

    grdExtrato = ui::criar<ui::Grade>("grdExtrato", this);
    principal->addWidget(grdExtrato, 1);
    principal->addWidget(
        ui::rotulo("lblNota", QStringLiteral("Para ordenar o grid, clique sobre o cabeçalho de cada coluna."), this));
    fraProcesso = new QGroupBox(QStringLiteral("Montando a Lista. Aguarde....."), this);
    fraProcesso->setObjectName(QStringLiteral("fraProcesso"));
    prgProgresso = ui::criar<QProgressBar>("prgProgresso", fraProcesso);
    (new QHBoxLayout(fraProcesso))->addWidget(prgProgresso);
    principal->addWidget(fraProcesso);

    btnLancar = ui::botao("btnLancar", QStringLiteral("&Lançar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnLancar, btnExcluir, btnLimpar, btnImprimir, btnSair}));

    ui::enterPressiona(txtDataInicial, btnRaioConta);
    ui::enterPressiona(txtDataFinal, btnRaioConta);
    connect(btnRaioConta, &QPushButton::clicked, this, [this] { pesquisar(); });
    connect(optTipoMovimento, &ui::GrupoOpcoes::clique, this, [this] {
        lblPessoa->setText(recebidos() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
        configurarGrade();
        ui::focarSePuder(txtDataInicial);
        if (!limpando_) pesquisar();
    });
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        configurarGrade();
        cmbPessoa->definirTag(0);
        gfMontarComboPessoa(cmbPessoa, lblPessoa, recebidos() ? QStringLiteral("1") : QStringLiteral("2,3,4,9,10,11"),
                            false, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this] {
        cmbPessoa->definirTag(0);
        if (ui::Combo::navegandoComSetas() || cmbPessoa->indice() < 0) return;
        cmbPessoa->definirTag(cmbPessoa->dadoSelecionado());
        pesquisar();
    });
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        configurarGrade();
        cmbConta->definirTag(QString());
        gfMontarComboContaMovimentoFixa(cmbConta, lblConta, false, false, false);
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        cmbConta->definirTag(0);
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        cmbConta->definirTag(cmbConta->dadoSelecionado());
        pesquisar();
        ui::focarSePuder(txtDataInicial);
    });
    connect(chkChequeNaoCompensado, &QCheckBox::clicked, this, [this] { pesquisar(); });
    connect(grdExtrato, &ui::Grade::clique, this, [this] {
        const int l = grdExtrato->linhaMouse();
        if (l == 0) {
            const int c = grdExtrato->colunaMouse();
            grdExtrato->definirColuna(c);
            if (c == 1 || c == 5 || c == 6) grdExtrato->ordenar(c, ui::Grade::Ordem::TextoCrescente);
            if (c >= 2 && c <= 4) grdExtrato->ordenar(c, ui::Grade::Ordem::NumeroCrescente);
            return;
        }
        btnExcluir->setEnabled(l >= 1 && l < grdExtrato->linhas() && grdExtrato->textoMatriz(l, 0).toLong() > 0);
    });
    connect(grdExtrato, &ui::Grade::cliqueDuplo, this, [this] {
        const int l = grdExtrato->linha();
        const long id = l >= 1 && l < grdExtrato->linhas() ? grdExtrato->textoMatriz(l, 0).toLong() : 0;
        if (id <= 0) return;
        abrirCheque(id);
        msMontar();
    });
    connect(btnLancar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        abrirCheque(0);
        pesquisar();
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { msLimpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmPCheque::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmPCheque::recebidos() const { return !optTipoMovimento->marcado(kEmitidos); }

void frmPCheque::configurarGrade()
{
    grdExtrato->limpar();
    grdExtrato->definirColunas(9);
    grdExtrato->definirLinhas(1);
    grdExtrato->definirLinhasFixas(1);
    grdExtrato->definirColunasFixas(0);
    const char* titulos[] = {"",        "Emitente",   "Banco",       "N. Cheque", "Valor Cheque ",
                             "Emissão", "Vencimento", "Compensação", "Tp"};
    const int larguras[] = {0, 4300, 700, 1300, 1500, 1100, 1100, 1100, 300};
    for (int c = 0; c < 9; ++c) {
        grdExtrato->definirLarguraColuna(c, larguras[c]);
        grdExtrato->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        const Qt::Alignment a = c == 4                         ? Qt::AlignRight
                                : (c == 2 || c == 3 || c >= 5) ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
        grdExtrato->definirAlinhamentoCelula(0, c, a | Qt::AlignVCenter);
    }
    grdExtrato->definirSelecaoPorLinha(true);
}

void frmPCheque::msLimpar()
{
    const QScopedValueRollback<bool> limpando(limpando_, true);
    glParametro1 = 0;
    if (optTipoMovimento->marcado(kEmitidos)) {
        optTipoMovimento->marcar(kRecebidos);
        lblPessoa->setText(QStringLiteral("Cliente"));
    } else {
        optTipoMovimento->marcar(kRecebidos);
    }
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    configurarGrade();
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
    fraProcesso->hide();
}

bool frmPCheque::mfConsistir()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, n)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

void frmPCheque::pesquisar()
{
    ui::CursorOcupado ocupado;
    if (mfConsistir()) msMontar();
}

void frmPCheque::msMontar()
{
    FiltroCheques f;
    f.recebidos = recebidos();
    f.inicio = contas::telas::dataDe(txtDataInicial);
    f.fim = contas::telas::dataDe(txtDataFinal);
    f.pessoaId = cmbPessoa->tag().toLong();
    f.contaMovimentoId = cmbConta->tag().toLong();
    f.somenteNaoCompensados = chkChequeNaoCompensado->isChecked();
    configurarGrade();
    fraProcesso->hide();
    btnImprimir->setEnabled(false);
    btnExcluir->setEnabled(false);
    const QList<LinhaCheque> linhas = gfListarCheques(f);
    if (!linhas.isEmpty()) {
        prgProgresso->setMaximum(int(linhas.size()) + 1);
        prgProgresso->setValue(0);
        fraProcesso->show();
        btnImprimir->setEnabled(true);
    }
    ui::ProgressoLimitado progresso;
    int feitos = 0;
    for (const LinhaCheque& c : linhas) {
        const int l = grdExtrato->linhas();
        grdExtrato->definirLinhas(l + 1);
        const QString celulas[] = {QString::number(c.id),
                                   c.emitente.toUpper(),
                                   c.banco + QLatin1Char(' '),
                                   c.numero,
                                   gfFormatarValor(c.valor),
                                   c.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                   c.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                   c.compensacao.isValid() ? c.compensacao.toString(QStringLiteral("dd/MM/yyyy"))
                                                           : QString(),
                                   c.terceiro ? QStringLiteral(" T") : QStringLiteral(" P")};
        for (int k = 0; k < 9; ++k) grdExtrato->definirTextoMatriz(l, k, celulas[k]);
        grdExtrato->definirAlinhamentoCelula(l, 4, Qt::AlignRight | Qt::AlignVCenter);
        if (progresso.moverBarra(prgProgresso, ++feitos)) prgProgresso->repaint();
    }
    fraProcesso->hide();
    glParametro2 = 0;
}

void frmPCheque::abrirCheque(long plCheque)
{
    frmChequ& c = ui::formulario<frmChequ>();
    c.abrirDaLista(recebidos(), plCheque, qint16(tag().toInt()));
    c.mostrarModal();
}

void frmPCheque::excluir()
{
    ui::CursorOcupado ocupado;
    const int l = grdExtrato->linha();
    const long id = l >= 1 && l < grdExtrato->linhas() ? grdExtrato->textoMatriz(l, 0).toLong() : 0;
    if (id <= 0 || !gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(gfExcluirCheque(id, qint16(tag().toInt())), this);
    msMontar();
    ui::focarSePuder(txtDataInicial);
}

void frmPCheque::imprimir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    ImpressaoCheques p;
    p.filtro.recebidos = recebidos();
    p.filtro.inicio = contas::telas::dataDe(txtDataInicial);
    p.filtro.fim = contas::telas::dataDe(txtDataFinal);
    p.filtro.pessoaId = cmbPessoa->tag().toLong();
    p.filtro.contaMovimentoId = cmbConta->tag().toLong();
    p.filtro.somenteNaoCompensados = chkChequeNaoCompensado->isChecked();
    p.nomePessoa = p.filtro.pessoaId > 0 ? cmbPessoa->texto() : QString();
    p.conta = p.filtro.contaMovimentoId > 0 ? cmbConta->texto() : QString();
    p.inicio = txtDataInicial->texto();
    p.fim = txtDataFinal->texto();
    gfImprimirMovimentoCheques(p);
    ui::focarSePuder(grdExtrato);
}
