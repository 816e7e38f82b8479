#include "contracts/telas/frmProcServ.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/faturamento_servicos_mensais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ct = contas::telas;

namespace {

// The model positioned by list index on clearing: the twelfth in key order (model 55 with the
// models the schema inserts).
constexpr int kIndiceModeloPadrao = 11;

QRadioButton* opcaoProcServ(const char* nome, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QLatin1String(nome));
    pai->layout()->addWidget(o);
    return o;
}

} // namespace

frmProcServ::frmProcServ(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProcServ"));
    setWindowTitle(QStringLiteral("Processamento de Serviços Fixo Mensais"));
    auto* l = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraDados = ui::molduraGrade("fraDados", QString(), this, g);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data Emissão"), fraDados);
    txtDataTransacao = ct::caixaData("txtDataTransacao", fraDados);
    lblModeloNF = ui::rotulo("lblModeloNF_4", QStringLiteral("Modelo NF"), fraDados);
    cmbModeloNF = ct::comboPesquisa("cmbModeloNF", fraDados);
    lblSerie = ui::rotulo("lblSerie_0", QStringLiteral("Série"), fraDados);
    cmbSerie = ct::comboPesquisa("cmbSerie", fraDados);
    g->addWidget(lblDataTransacao, 0, 0);
    g->addWidget(txtDataTransacao, 0, 1);
    g->addWidget(lblModeloNF, 0, 2);
    g->addWidget(cmbModeloNF, 0, 3);
    g->addWidget(lblSerie, 0, 4);
    g->addWidget(cmbSerie, 0, 5);
    ct::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("2"); };
    regras.classesLocalizar = [] { return QStringLiteral("2"); };
    regras.esvaziarAoAbrir = true;
    vendedor = ct::criarCampoPessoa(fraDados, QStringLiteral("Vendedor"), regras);
    vendedor.txtCliente->setObjectName(QStringLiteral("txtVendedor"));
    vendedor.btnRaioCliente->setObjectName(QStringLiteral("btnRaioVendedor"));
    vendedor.cmbCliente->setObjectName(QStringLiteral("cmbVendedor"));
    vendedor.lblCliente->setObjectName(QStringLiteral("lblVendedor"));
    btnBuscarVendedor = ui::botao("btnBuscarVendedor", QStringLiteral("..."), fraDados);
    g->addWidget(vendedor.lblCliente, 1, 0);
    g->addWidget(vendedor.txtCliente, 1, 1);
    g->addWidget(vendedor.btnRaioCliente, 1, 2);
    g->addWidget(vendedor.cmbCliente, 1, 3, 1, 2);
    g->addWidget(btnBuscarVendedor, 1, 5);
    l->addWidget(fraDados);

    auto* opcoes = new QHBoxLayout;
    auto* fraVencimento = ui::moldura("fraVencimento", QStringLiteral("Vencimento em Sábado/Domingo"), this);
    optAtrasar = opcaoProcServ("optAtrasar", QStringLiteral("Atrasar (Segunda-Feira)"), fraVencimento);
    optAntecipar = opcaoProcServ("optAntecipar", QStringLiteral("Antecipar (Sexta-Feira)"), fraVencimento);
    optPermanecer = opcaoProcServ("optPermanecer", QStringLiteral("Permanecer"), fraVencimento);
    opcoes->addWidget(fraVencimento);
    auto* fraOrdem = ui::moldura("fraOrdem", QStringLiteral("Ordem da Lista"), this);
    optCodigo = opcaoProcServ("optCodigo", QStringLiteral("Código"), fraOrdem);
    optAlfabetica = opcaoProcServ("optAlfabetica", QStringLiteral("Alfabetica"), fraOrdem);
    optCodigo->setChecked(true);
    opcoes->addWidget(fraOrdem);
    l->addLayout(opcoes);

    chkSelecionaTodos =
        ui::marca("chkSelecionaTodos", QStringLiteral("Marcar/Desmarcar todas as clientes abaixo."), this);
    l->addWidget(chkSelecionaTodos);
    lstItens = ui::criar<ui::ListaMarcavel>("lstItens", this);
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Nome/Razão Social"), QStringLiteral("Código"),
                              QStringLiteral("Tipo"), QStringLiteral("CNPJ/CPF")});
    const int larguras[] = {500, 5200, 1200, 800, 2200};
    for (int c = 0; c < 5; ++c) lstItens->definirLarguraColuna(c, larguras[c]);
    for (int c = 2; c < 5; ++c) lstItens->definirAlinhamentoColuna(c, Qt::AlignCenter);
    l->addWidget(lstItens, 1);

    fraProcessar = ui::moldura("fraProcessar", QString(), this);
    auto* lp = new QHBoxLayout;
    static_cast<QBoxLayout*>(fraProcessar->layout())->addLayout(lp);
    lblProcessar = ui::rotulo("lblProcessar", QStringLiteral("Processando. Aguarde..."), fraProcessar);
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", fraProcessar);
    btnInterromper = ui::botao("btnInterromper", QStringLiteral("Interromper"), fraProcessar);
    lp->addWidget(lblProcessar);
    lp->addWidget(pgbProgresso, 1);
    lp->addWidget(btnInterromper);
    l->addWidget(fraProcessar);

    btnProcessar = ui::botao("btnProcessar", QStringLiteral("Processar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnProcessar, btnLimpar, btnSair}));

    ui::selecionarAoFocar(txtDataTransacao);
    connect(optCodigo, &QRadioButton::clicked, this, &frmProcServ::msMontarLista);
    connect(optAlfabetica, &QRadioButton::clicked, this, &frmProcServ::msMontarLista);
    connect(chkSelecionaTodos, &QCheckBox::clicked, this, [this](bool m) { lstItens->marcarTodos(m); });
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        ct::esvaziar(cmbSerie);
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("Descricao"), {}, false, true);
    });
    connect(cmbSerie, &ui::Combo::abrindoLista, this, [this] {
        if (cmbModeloNF->tag().toLong() != 0) gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->tag().toLong());
    });
    // The seller check offers this button to beginners: it opens the register of sellers, not modal.
    connect(btnBuscarVendedor, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmFunci"), {}); });
    connect(btnInterromper, &QPushButton::clicked, this, [this] { interromper_ = true; });
    connect(btnProcessar, &QPushButton::clicked, this, &frmProcServ::msProcessar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataTransacao);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmProcServ::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarLista();
}

void frmProcServ::msLimpar()
{
    gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                          QStringLiteral("Descricao"), {}, false, true);
    if (cmbModeloNF->quantidade() > kIndiceModeloPadrao) {
        cmbModeloNF->definirIndice(kIndiceModeloPadrao);
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
        gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
        if (cmbSerie->quantidade() > 0) {
            cmbSerie->definirIndice(0);
            cmbSerie->definirTag(cmbSerie->dadoSelecionado());
        }
    }
    optPermanecer->setChecked(true);
    fraProcessar->setVisible(false);
    ct::mostrarData(txtDataTransacao, gdtDataTrabalho);
    ct::limparPessoa(vendedor);
}

void frmProcServ::msMontarLista()
{
    ui::CursorOcupado cursor;
    lstItens->limpar();
    for (const contratos::LinhaServicoMensal& s : contratos::msMontarLista(optAlfabetica->isChecked()))
        lstItens->adicionarItem(QStringLiteral("P") + QString::number(s.servicoMensalId),
                                {QString(), s.nome, s.codigo, s.tipo, s.cpfCnpj});
}

bool frmProcServ::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, nivel)) return false;
    if (!gfConsistirCampoPesquisa(vendedor.cmbCliente, vendedor.lblCliente, nivel, btnBuscarVendedor)) return false;
    if (!gfConsistirCampoPesquisa(cmbModeloNF, lblModeloNF, nivel)) return false;
    return gfConsistirCampoObrigatorio(cmbSerie, lblSerie, nivel);
}

bool frmProcServ::progresso(int piFeitos, int piTotal)
{
    // Between clients no database transaction is open.
    progresso_.avancar(
        [&] {
            pgbProgresso->setRange(0, piTotal + 1);
            pgbProgresso->setValue(piFeitos);
        },
        piFeitos == 0 || piFeitos >= piTotal);
    return !interromper_;
}

void frmProcServ::msProcessar()
{
    {
        ui::CursorOcupado cursor;
        if (!mfConsistir()) return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a geração?"))) return;
    QList<long> marcados;
    for (const QString& chave : lstItens->chavesMarcadas()) marcados << chave.mid(1, 9).toLong();
    contratos::OpcoesServicosMensais o;
    o.emissao = ct::dataDe(txtDataTransacao);
    o.modeloNFId = cmbModeloNF->tag().toLong();
    o.serieNFId = cmbSerie->tag().toLong();
    o.vendedorId = ct::pessoaEscolhida(vendedor);
    o.fimDeSemana = optAtrasar->isChecked()     ? contratos::FimDeSemana::Atrasar
                    : optAntecipar->isChecked() ? contratos::FimDeSemana::Antecipar
                                                : contratos::FimDeSemana::Permanecer;
    o.permissao = qint16(tag().toInt());
    contratos::ResumoServicosMensais r;
    {
        ui::CursorOcupado cursor;
        interromper_ = false;
        progresso_ = ui::ProgressoLimitado();
        fraProcessar->setVisible(true);
        r = contratos::msProcessar(marcados, o, [this](int f, int t) { return progresso(f, t); });
        fraProcessar->setVisible(false);
    }
    ui::focarSePuder(txtDataTransacao);
    if (!r.falhas.isEmpty()) {
        QStringList linhas;
        for (const contratos::FalhaServicoMensal& f : r.falhas) linhas << f.nome + QStringLiteral(": ") + f.motivo;
        r.resultado.mensagem += QLatin1Char('\n') + linhas.join(QLatin1Char('\n'));
        r.resultado.caixa = comum::Caixa::Aviso;
    }
    comum::mostrarResultado(r.resultado, this);
}
