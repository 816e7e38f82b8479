#include "fiscal/telas/frmGRPS.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/campos_fiscais.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "fiscal/telas/municipio_prestador.h"
#include "platform/ui/controles.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "shell/telas/frmSelImpr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace fiscal::telas;

frmGRPS::frmGRPS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGRPS"));
    setWindowTitle(QStringLiteral("Emissão de RPS - São Paulo"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* fraSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    auto* lsel = new QVBoxLayout(fraSelecao);
    optTipoSelecao = new ui::GrupoOpcoes(this);
    QRadioButton* naoEmitidos =
        opcaoFiscal(optTipoSelecao, "optTipoSelecao", 0, QStringLiteral("Não Emitidos"), fraSelecao);
    naoEmitidos->setToolTip(QStringLiteral("Somente os RPS NÃO emitidos"));
    QRadioButton* emitidos = opcaoFiscal(optTipoSelecao, "optTipoSelecao", 1, QStringLiteral("Emitidos"), fraSelecao);
    emitidos->setToolTip(QStringLiteral("Somente os RPS JÁ emitidos."));
    lsel->addWidget(naoEmitidos);
    lsel->addWidget(emitidos);
    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo de RPS"), this);
    auto* lt = new QVBoxLayout(fraTipo);
    optTipoRPS = new ui::GrupoOpcoes(this);
    const struct {
        const char *texto, *dica;
    } tipos[] = {{"RPS (NFS, NFFS e NFSS)", "Recibo Provisório de Serviços para às extintas NFS, NFFS e NFSS."},
                 {"RPS-M (Notas Fiscais Conjugadas)",
                  "Recibo Provisório de Serviços provenientes de Nota Fiscal Conjugada (Mista de Comércio/Serviços)."},
                 {"RPS-C (Cupons Fiscais)", "Recibo Provisório de Serviços Simplificando (Cupons Fiscais)."}};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = opcaoFiscal(optTipoRPS, "optTipoRPS", i, QString::fromUtf8(tipos[i].texto), fraTipo);
        o->setToolTip(QString::fromUtf8(tipos[i].dica));
        lt->addWidget(o);
    }
    fraPeriodo = quadroPeriodoFiscal(this, lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal);
    QGroupBox* fraNota = quadroProximoNumeroFiscal(this, QStringLiteral("Próximo RPS a ser Emitido"), lblNota, panNota);
    for (QGroupBox* g : {fraSelecao, fraTipo, fraPeriodo, fraNota}) topo->addWidget(g);
    l->addLayout(topo);
    lblMunicipio = new QLabel(QStringLiteral("Municipio do Prestador: São Paulo/SP"), this);
    lblMunicipio->setObjectName(QStringLiteral("lblMunicipio"));
    l->addWidget(lblMunicipio);

    lstItens = new ui::ListaMarcavel(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    l->addWidget(lstItens, 1);
    auto* pe = new QHBoxLayout;
    chkTodas = new QCheckBox(QStringLiteral("Marcar / Desmarcar todas as Transações"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setVisible(false);
    btnGerarRPS = ui::botao("btnGerarRPS", QStringLiteral("<<< Gerar RPS >>>"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnImpressora = ui::botao("btnImpressora", QStringLiteral("&Configurar"), this);
    btnImpressora->setToolTip(QStringLiteral("Configurar impressora"));
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    pe->addWidget(chkTodas);
    pe->addWidget(pgbProgresso, 1);
    pe->addStretch();
    for (QPushButton* b : {btnGerarRPS, btnImprimir, btnImpressora, btnSair}) pe->addWidget(b);
    l->addLayout(pe);

    connect(btnGerarRPS, &QPushButton::clicked, this, &frmGRPS::btnGerarRPS_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmGRPS::btnImprimir_Click);
    connect(btnImpressora, &QPushButton::clicked, this, [] { comum::abrirModal<frmSelImpr>({}); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(optTipoSelecao, &ui::GrupoOpcoes::clique, this, &frmGRPS::optTipoSelecao_Click);
    connect(optTipoRPS, &ui::GrupoOpcoes::clique, this, [this](int) {
        if (optTipoSelecao->marcado(0)) mostrarProximoRPS();
        if (!carregando_ && mfConsistir()) msMontarLista();
    });
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) { lstItens->marcarTodos(marcado); });
    ui::enterPressiona(panNota, btnGerarRPS);
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal})
        connect(c, &ui::CaixaMascara::editingFinished, this, [this, c] {
            if (!c->vazia() && mfConsistir()) msMontarLista();
        });
}

void frmGRPS::aoCarregar()
{
    gfCentralizarFormulario(this);
    msListItensCabecalho();
    lblMunicipio->setText(textoMunicipioPrestador(ui::servicos().unidadeAtual()));
    msConfigurar();
    {
        const QScopedValueRollback<bool> carregando(carregando_, true);
        selecionarPrimeiroTipo();
    }
    optTipoSelecao->marcar(1);
}

void frmGRPS::msListItensCabecalho()
{
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Número"), QStringLiteral("Data Emissão"),
                              QStringLiteral("Cliente/Tomador dos Serviços"), QStringLiteral("Total Transação")});
    const int larguras[] = {500, 1100, 1200, 5800, 1500};
    for (int i = 0; i < 5; ++i) lstItens->definirLarguraColuna(i, larguras[i]);
    lstItens->definirAlinhamentoColuna(2, Qt::AlignCenter);
    lstItens->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
}

void frmGRPS::msConfigurar()
{
    for (int i = 0; i < 3; ++i) optTipoRPS->opcao(i)->setEnabled(false);
    const QString atividades = QString::number(giTipoEmpresaID);
    if (!atividades.contains(QLatin1Char('3'))) return;
    if (atividades.contains(QLatin1Char('4'))) optTipoRPS->opcao(2)->setEnabled(true);
    numeracao_ = fiscal::gfTipoNumeracaoRPS();
    optTipoRPS->opcao(numeracao_ == 2 ? 1 : 0)->setEnabled(true);
}

void frmGRPS::selecionarPrimeiroTipo()
{
    for (int i = 0; i < 3; ++i) {
        if (optTipoRPS->opcao(i)->isEnabled()) {
            optTipoRPS->marcar(i);
            return;
        }
    }
}

fiscal::TipoRPS frmGRPS::tipoEscolhido() const
{
    if (optTipoRPS->marcado(0)) return fiscal::TipoRPS::RPS;
    if (optTipoRPS->marcado(1)) return fiscal::TipoRPS::RPSM;
    return fiscal::TipoRPS::RPSC;
}

void frmGRPS::mostrarProximoRPS()
{
    panNota->setText(fiscal::numeroNoFormatoNota(fiscal::gfProximoRPS(ui::servicos().unidadeAtual(), numeracao_)));
}

void frmGRPS::optTipoSelecao_Click(int indice)
{
    lstItens->limpar();
    mostrarDataFiscal(txtDataInicial, gdtDataTrabalho.addDays(-30));
    mostrarDataFiscal(txtDataFinal, gdtDataTrabalho);
    chkTodas->setChecked(false);
    if (indice == 0) {
        fraPeriodo->setTitle(QStringLiteral("Período das Transações"));
        msConfigurar();
        // The type chosen when the window opened, not none (which would issue RPS-C).
        selecionarPrimeiroTipo();
        btnGerarRPS->setEnabled(true);
        btnImprimir->setEnabled(false);
        panNota->setEnabled(true);
        mostrarProximoRPS();
    } else {
        fraPeriodo->setTitle(QStringLiteral("Data da Emissão"));
        optTipoRPS->desmarcar();
        for (int i = 0; i < 3; ++i) optTipoRPS->opcao(i)->setEnabled(false);
        btnGerarRPS->setEnabled(false);
        btnImprimir->setEnabled(true);
        panNota->clear();
        panNota->setEnabled(false);
    }
    if (mfConsistir()) {
        msMontarLista();
        focusNextChild();
    }
}

bool frmGRPS::mfConsistir()
{
    if (optTipoSelecao->marcado(1)) return true;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia)
           && gfConsistirCampoObrigatorio(panNota, lblNota, giNivelExperiencia)
           && gfConsistirCampoNumericoOpcional(panNota, lblNota, giNivelExperiencia);
}

void frmGRPS::msMontarLista()
{
    lstItens->limpar();
    chkTodas->setChecked(false);
    const bool emitidos = optTipoSelecao->marcado(1);
    const QList<fiscal::LinhaRPS> linhas =
        fiscal::gfListarRPS(ui::servicos().unidadeAtual(), emitidos, optTipoRPS->marcado(1), dataFiscal(txtDataInicial),
                            dataFiscal(txtDataFinal));
    chkTodas->setVisible(false);
    pgbProgresso->setVisible(true);
    pgbProgresso->setMaximum(int(linhas.size()) + 1);
    int n = 0;
    ui::ProgressoLimitado progresso;
    for (const fiscal::LinhaRPS& x : linhas) {
        lstItens->adicionarItem(QStringLiteral("P%1").arg(x.transacaoId),
                                {QString(), emitidos ? fiscal::numeroNoFormatoNota(x.numeroRPS) : QString(),
                                 x.data.toString(QStringLiteral("dd/MM/yyyy")), x.nome, gfFormatarValor(x.total)});
        progresso.moverBarra(pgbProgresso, ++n);
    }
    pgbProgresso->setVisible(false);
    chkTodas->setVisible(true);
}

void frmGRPS::btnGerarRPS_Click()
{
    ui::CursorOcupado cursor;
    if (!mfConsistir()) return;
    if (!perguntarFiscal(QStringLiteral("Confirma a Geração do(s) RPS(s) do(s) Serviço(s) selecionado(s)?"))) return;
    const comum::Resultado r =
        fiscal::gfEmitirRPS(transacoesMarcadas(lstItens), tipoEscolhido(), panNota->text().trimmed().toLong(),
                            ui::servicos().unidadeAtual(), tag().toShort());
    if (!comum::mostrarResultado(r, this)) return;
    optTipoSelecao->marcar(1);
}

void frmGRPS::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (!perguntarFiscal(QStringLiteral("Confirma a Impressão dos RPS(s) selecionado(s)?"))) return;
    const long unidade = ui::servicos().unidadeAtual();
    report::Dados dados;
    if (!comum::mostrarResultado(fiscal::gfMontarLinhasRPS(transacoesMarcadas(lstItens), unidade, tag().toShort(),
                                                           dados),
                                 this))
        return;
    auto relatorio = fiscal::gfCriarRptRPS(unidade);
    relatorio->titulo = windowTitle();
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::ErroAoGerar);
    setFocus(Qt::OtherFocusReason);
}
