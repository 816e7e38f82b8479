#include "fiscal/telas/frmGNFSE.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/campos_fiscais.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "fiscal/telas/municipio_prestador.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fiscal::telas;

frmGNFSE::frmGNFSE(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGNFSE"));
    setWindowTitle(QStringLiteral("Geração do Arquivo de NFe - Serviços"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* fraSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    auto* lsel = new QVBoxLayout(fraSelecao);
    optTipoSelecao = new ui::GrupoOpcoes(this);
    lsel->addWidget(opcaoFiscal(optTipoSelecao, "optTipoSelecao", 0, QStringLiteral("Transação"), fraSelecao));
    lsel->addWidget(opcaoFiscal(optTipoSelecao, "optTipoSelecao", 1, QStringLiteral("RPS - Lote"), fraSelecao));
    auto* fraNFS = new QGroupBox(QStringLiteral("Tipo de Documento"), this);
    auto* ln = new QVBoxLayout(fraNFS);
    optNFS = new ui::GrupoOpcoes(this);
    ln->addWidget(opcaoFiscal(optNFS, "optNFS", 0, QStringLiteral("NFS, NFFS e NFSS"), fraNFS));
    ln->addWidget(opcaoFiscal(optNFS, "optNFS", 1, QStringLiteral("Notas Fiscais Conjugadas"), fraNFS));
    ln->addWidget(opcaoFiscal(optNFS, "optNFS", 2, QStringLiteral("Cupons Fiscais (Simplificado)"), fraNFS));
    fraPeriodo = quadroPeriodoFiscal(this, lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal);
    QGroupBox* fraNota =
        quadroProximoNumeroFiscal(this, QStringLiteral("Próximo NF-e a ser Emitido"), lblNota, panNota);
    for (QGroupBox* g : {fraSelecao, fraNFS, fraPeriodo, fraNota}) topo->addWidget(g);
    l->addLayout(topo);

    auto* lpasta = new QHBoxLayout;
    lblPasta = new QLabel(QStringLiteral("Local"), this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    txtPasta = new QLineEdit(this);
    txtPasta->setObjectName(QStringLiteral("txtPasta"));
    ui::selecionarAoFocar(txtPasta);
    lblMunicipio = new QLabel(QStringLiteral("Municipio do Prestador: São Paulo/SP"), this);
    lblMunicipio->setObjectName(QStringLiteral("lblMunicipio"));
    lpasta->addWidget(lblPasta);
    lpasta->addWidget(txtPasta, 1);
    lpasta->addWidget(lblMunicipio);
    l->addLayout(lpasta);

    lstItens = new ui::ListaMarcavel(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    l->addWidget(lstItens, 1);
    auto* pe = new QHBoxLayout;
    chkTodas = new QCheckBox(QStringLiteral("Marcar / Desmarcar todas as Transações"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setVisible(false);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    pe->addWidget(chkTodas);
    pe->addWidget(pgbProgresso, 1);
    pe->addStretch();
    pe->addWidget(btnExportar);
    pe->addWidget(btnSair);
    l->addLayout(pe);

    connect(btnExportar, &QPushButton::clicked, this, &frmGNFSE::btnExportar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(optTipoSelecao, &ui::GrupoOpcoes::clique, this, &frmGNFSE::optTipoSelecao_Click);
    connect(optNFS, &ui::GrupoOpcoes::clique, this, [this](int) {
        mostrarProximaNota();
        if (mfConsistir()) msMontarLista();
    });
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) { lstItens->marcarTodos(marcado); });
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal})
        connect(c, &ui::CaixaMascara::editingFinished, this, [this, c] {
            if (!c->vazia() && mfConsistir()) msMontarLista();
        });
}

void frmGNFSE::aoCarregar()
{
    gfCentralizarFormulario(this);
    msListItensCabecalho();
    lblMunicipio->setText(textoMunicipioPrestador(ui::servicos().unidadeAtual()));
    mostrarDataFiscal(txtDataInicial, gdtDataTrabalho.addDays(-5));
    mostrarDataFiscal(txtDataFinal, gdtDataTrabalho);
    txtPasta->setText(QDir::toNativeSeparators(arquivos::pastaPrograma()));
    optTipoSelecao->marcar(1);
}

void frmGNFSE::msListItensCabecalho()
{
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Núm/RPS"), QStringLiteral("Data Emissão"),
                              QStringLiteral("Cliente/Tomador dos Serviços"), QStringLiteral("Total Transação"),
                              QStringLiteral("Núm/NF-e")});
    const int larguras[] = {500, 1100, 1200, 4700, 1500, 1100};
    for (int i = 0; i < 6; ++i) lstItens->definirLarguraColuna(i, larguras[i]);
    lstItens->definirAlinhamentoColuna(2, Qt::AlignCenter);
    lstItens->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
    lstItens->definirAlinhamentoColuna(5, Qt::AlignRight | Qt::AlignVCenter);
}

void frmGNFSE::mostrarProximaNota()
{
    panNota->setText(fiscal::numeroNoFormatoNota(fiscal::gfProximaNotaServico(ui::servicos().unidadeAtual())));
}

void frmGNFSE::optTipoSelecao_Click(int indice)
{
    lstItens->limpar();
    chkTodas->setChecked(false);
    mostrarProximaNota();
    if (indice == 0) {
        fraPeriodo->setTitle(QStringLiteral("Período das Transações"));
        optNFS->opcao(0)->setEnabled(true);
        optNFS->opcao(1)->setEnabled(false);
        optNFS->opcao(2)->setEnabled(false);
        optNFS->opcao(0)->setChecked(true);
    } else {
        fraPeriodo->setTitle(QStringLiteral("Data da Emissão"));
        optNFS->desmarcar();
        for (int i = 0; i < 3; ++i) optNFS->opcao(i)->setEnabled(false);
    }
    if (mfConsistir()) {
        msMontarLista();
        focusNextChild();
    }
}

bool frmGNFSE::mfConsistir()
{
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
        || !gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
        || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia))
        return false;
    if (!gfConsistirCampoObrigatorio(panNota, lblNota, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(panNota, lblNota, giNivelExperiencia))
        return false;
    const long minimo = fiscal::gfProximaNotaServico(ui::servicos().unidadeAtual());
    if (panNota->text().trimmed().toLong() < minimo)
        return gfMarcarFalhaCampo(panNota, lblNota, giNivelExperiencia,
                                  QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a %1").arg(minimo),
                                  true);
    gfMarcarCampoCorreto(lblNota);
    return true;
}

fiscal::FiltroLote frmGNFSE::filtro() const
{
    fiscal::FiltroLote f;
    f.modo = optTipoSelecao->marcado(0) ? fiscal::ModoLote::Transacao : fiscal::ModoLote::RPS;
    f.conjugada = optNFS->marcado(1);
    f.unidade = ui::servicos().unidadeAtual();
    f.inicio = dataFiscal(txtDataInicial);
    f.fim = dataFiscal(txtDataFinal);
    return f;
}

void frmGNFSE::msMontarLista()
{
    lstItens->limpar();
    chkTodas->setChecked(false);
    const QList<fiscal::LinhaLote> linhas = fiscal::gfListarLote(filtro());
    chkTodas->setVisible(false);
    pgbProgresso->setVisible(true);
    pgbProgresso->setMaximum(int(linhas.size()) + 1);
    int n = 0;
    ui::ProgressoLimitado progresso;
    for (const fiscal::LinhaLote& x : linhas) {
        bool temNota = false;
        const long nota = x.numeroNota.trimmed().toLong(&temNota);
        lstItens->adicionarItem(QStringLiteral("P%1").arg(x.transacaoId),
                                {QString(), x.numeroRPS > 0 ? fiscal::numeroNoFormatoNota(x.numeroRPS) : QString(),
                                 x.data.toString(QStringLiteral("dd/MM/yyyy")), x.nome, gfFormatarValor(x.total),
                                 temNota ? fiscal::numeroNoFormatoNota(nota) : QString()});
        progresso.moverBarra(pgbProgresso, ++n);
    }
    pgbProgresso->setVisible(false);
    chkTodas->setVisible(true);
}

void frmGNFSE::btnExportar_Click()
{
    if (!mfConsistir() || !consistirPastaFiscal(txtPasta, lblPasta)) return;
    if (!perguntarFiscal(QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?"))) return;
    const fiscal::FiltroLote f = filtro();
    fiscal::LoteNFSe lote;
    comum::Resultado gravado;
    {
        ui::CursorOcupado cursor;
        lote = fiscal::gfMontarLote(f, transacoesMarcadas(lstItens), panNota->text().trimmed().toLong());
        gravado = fiscal::gfGravarLote(lote, txtPasta->text().trimmed());
    }
    if (!gravado.ok) {
        comum::mostrarResultado(gravado, this);
        return;
    }
    avisarFiscal(gravado.mensagem);
    if (perguntarFiscal(
            QStringLiteral("Todas as notas fiscais foram IMPORTADAS no site da Prefeitura corretamente ?"))) {
        if (comum::mostrarResultado(fiscal::gfConfirmarNumeracaoLote(lote, f.modo, f.unidade, tag().toShort()), this))
            panNota->setText(fiscal::numeroNoFormatoNota(fiscal::gfProximaNotaServico(f.unidade)));
    }
    msMontarLista();
}
