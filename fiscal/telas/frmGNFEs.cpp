#include "fiscal/telas/frmGNFEs.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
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
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace fiscal::telas;

namespace {
const QString ksMarcarTodasNotas = QStringLiteral("Marcar / Desmarcar todas as Notas Fiscais.");
}

frmGNFEs::frmGNFEs(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGNFEs"));
    setWindowTitle(QStringLiteral("Geração do Arquivo de NFe - Estadual"));
    auto* l = new QVBoxLayout(this);

    auto* fraLocal = new QGroupBox(QStringLiteral("Local para gravação do arquivo"), this);
    auto* ll = new QHBoxLayout(fraLocal);
    lblPasta = new QLabel(QStringLiteral("Local"), fraLocal);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    txtPasta = new QLineEdit(fraLocal);
    txtPasta->setObjectName(QStringLiteral("txtPasta"));
    ui::selecionarAoFocar(txtPasta);
    ll->addWidget(lblPasta);
    ll->addWidget(txtPasta, 1);
    l->addWidget(fraLocal);

    auto* ls = new QHBoxLayout;
    lblSistema = new QLabel(QStringLiteral("Sistema"), this);
    lblSistema->setObjectName(QStringLiteral("lblSistema"));
    cmbSistema = new ui::Combo(this, false);
    cmbSistema->setObjectName(QStringLiteral("cmbSistema"));
    ls->addWidget(lblSistema);
    ls->addWidget(cmbSistema, 1);
    l->addLayout(ls);

    auto* meio = new QHBoxLayout;
    fraTipoNota = new QGroupBox(QStringLiteral("Tipo de Nota Fiscal"), this);
    fraTipoNota->setObjectName(QStringLiteral("fraTipoNota"));
    auto* lt = new QHBoxLayout(fraTipoNota);
    optTipoNota = new ui::GrupoOpcoes(this);
    lt->addWidget(opcaoFiscal(optTipoNota, "optTipoNota", 2, QStringLiteral("Saída"), fraTipoNota));
    lt->addWidget(opcaoFiscal(optTipoNota, "optTipoNota", 1, QStringLiteral("Entrada"), fraTipoNota));
    auto* fraModelo = new QGroupBox(QStringLiteral("Modelo Nota Fiscal / Série"), this);
    auto* lm = new QHBoxLayout(fraModelo);
    lblModeloNF = new QLabel(QStringLiteral("Modelo"), fraModelo);
    lblModeloNF->setObjectName(QStringLiteral("lblModeloNF"));
    cmbModeloNF = new ui::Combo(fraModelo);
    cmbModeloNF->setObjectName(QStringLiteral("cmbModeloNF"));
    lm->addWidget(lblModeloNF);
    lm->addWidget(cmbModeloNF, 1);
    fraFuncao = new QGroupBox(QStringLiteral("Função do Registro / Nota Fiscal"), this);
    fraFuncao->setObjectName(QStringLiteral("fraFuncao"));
    auto* lf = new QHBoxLayout(fraFuncao);
    optFuncao = new ui::GrupoOpcoes(this);
    lf->addWidget(opcaoFiscal(optFuncao, "optFuncao", 1, QStringLiteral("Inclusão"), fraFuncao));
    lf->addWidget(opcaoFiscal(optFuncao, "optFuncao", 2, QStringLiteral("Retificação"), fraFuncao));
    lf->addWidget(opcaoFiscal(optFuncao, "optFuncao", 3, QStringLiteral("Cancelamento"), fraFuncao));
    auto* fraData = new QGroupBox(QStringLiteral("Data de Emissão"), this);
    auto* ld = new QHBoxLayout(fraData);
    lblDataInicial = new QLabel(QStringLiteral("Inicial"), fraData);
    lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    txtDataInicial = caixaDataFiscal(fraData, "txtDataInicial");
    lblDataFinal = new QLabel(QStringLiteral("Final"), fraData);
    lblDataFinal->setObjectName(QStringLiteral("lblDataFinal"));
    txtDataFinal = caixaDataFiscal(fraData, "txtDataFinal");
    btnRaioPesquisa = new QPushButton(QStringLiteral("..."), fraData);
    btnRaioPesquisa->setObjectName(QStringLiteral("btnRaioPesquisa"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal, btnRaioPesquisa})
        ld->addWidget(w);
    for (QGroupBox* g : {fraTipoNota, fraModelo, fraFuncao, fraData}) meio->addWidget(g);
    l->addLayout(meio);

    lstItens = new ui::ListaMarcavel(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    l->addWidget(lstItens, 1);
    chkTodas = new QCheckBox(ksMarcarTodasNotas, this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    auto* pe = new QHBoxLayout;
    pe->addWidget(chkTodas);
    pe->addWidget(pgbProgresso, 1);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    pe->addStretch();
    for (QPushButton* b : {btnExportar, btnLimpar, btnSair}) pe->addWidget(b);
    l->addLayout(pe);

    connect(btnExportar, &QPushButton::clicked, this, &frmGNFEs::btnExportar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmGNFEs::pesquisar);
    connect(optTipoNota, &ui::GrupoOpcoes::clique, this, [this](int) {
        if (!limpando_) pesquisar();
    });
    connect(optFuncao, &ui::GrupoOpcoes::clique, this, [this](int) {
        if (!limpando_) pesquisar();
    });
    connect(cmbSistema, &ui::Combo::clique, this, &frmGNFEs::cmbSistema_Click);
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("Descricao"), QString(), false, true);
    });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (cmbModeloNF->indice() < 0 || ui::Combo::navegandoComSetas()) return;
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
        if (mfConsistir()) msMontarListaNotaFiscal();
    });
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) { lstItens->marcarTodos(marcado); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnRaioPesquisa);
}

void frmGNFEs::aoCarregar()
{
    gfCentralizarFormulario(this);
    MontarComboSistema();
    msListItensCabecalho();
    msLimpar();
}

void frmGNFEs::MontarComboSistema()
{
    cmbSistema->limpar();
    cmbSistema->adicionarItem(QStringLiteral(
                                  "REDF/NFVC - Venda a Consumidor/Nota Fiscal Paulista - CAT 98/2007 - São Paulo"),
                              1);
    cmbSistema->adicionarItem(QStringLiteral(
                                  "TD-REDF - Venda a Contribuinte/Nota Fiscal Paulista - CAT - 102/2007 - São Paulo"),
                              2);
    cmbSistema->definirIndice(-1);
}

void frmGNFEs::msListItensCabecalho()
{
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Núm NF"), QStringLiteral("Data Emissão"),
                              QStringLiteral("Cliente/Destinatário"), QStringLiteral("Total Nota Fiscal"),
                              QStringLiteral("Sit/NF-e")});
    const int larguras[] = {500, 1100, 1200, 4900, 1500, 900};
    for (int i = 0; i < 6; ++i) lstItens->definirLarguraColuna(i, larguras[i]);
    lstItens->definirAlinhamentoColuna(2, Qt::AlignCenter);
    lstItens->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
    lstItens->definirAlinhamentoColuna(5, Qt::AlignRight | Qt::AlignVCenter);
}

void frmGNFEs::msLimpar()
{
    const QScopedValueRollback<bool> limpando(limpando_, true);
    txtPasta->setText(QDir::toNativeSeparators(arquivos::pastaPrograma()));
    cmbSistema->definirIndice(-1);
    cmbSistema->definirTag(0L);
    cmbModeloNF->limpar();
    cmbModeloNF->definirTexto(QString());
    cmbModeloNF->definirTag(0L);
    mostrarDataFiscal(txtDataInicial, gdtDataTrabalho.addDays(-30));
    mostrarDataFiscal(txtDataFinal, gdtDataTrabalho);
    optTipoNota->opcao(1)->setEnabled(true);
    optTipoNota->opcao(2)->setChecked(true);
    lstItens->limpar();
    pgbProgresso->setVisible(false);
    chkTodas->setVisible(true);
    chkTodas->setChecked(false);
    optFuncao->desmarcar();
    fraFuncao->setEnabled(false);
    optFuncao->opcao(1)->setEnabled(false);
    optFuncao->opcao(2)->setEnabled(false);
}

void frmGNFEs::cmbSistema_Click()
{
    if (ui::Combo::navegandoComSetas()) return;
    const long sistema = cmbSistema->indice() < 0 ? 0 : cmbSistema->dadoSelecionado();
    cmbSistema->definirTag(sistema);
    if (sistema == 1) {
        optFuncao->desmarcar();
        optFuncao->opcao(1)->setEnabled(false);
        optFuncao->opcao(2)->setEnabled(false);
        fraFuncao->setEnabled(false);
        optTipoNota->opcao(2)->setChecked(true);
        optTipoNota->opcao(1)->setEnabled(false);
    } else if (sistema == 2) {
        fraFuncao->setEnabled(true);
        optFuncao->opcao(1)->setEnabled(true);
        optFuncao->opcao(2)->setEnabled(true);
        optFuncao->opcao(1)->setChecked(true);
        optTipoNota->opcao(1)->setEnabled(true);
    }
}

bool frmGNFEs::mfConsistir()
{
    if (!gfConsistirCampoObrigatorio(cmbSistema, lblSistema, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(cmbModeloNF, lblModeloNF, giNivelExperiencia)
        || !gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
        || !gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
        || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia))
        return false;
    return consistirPastaFiscal(txtPasta, lblPasta);
}

fiscal::FiltroNFEstadual frmGNFEs::filtro() const
{
    fiscal::FiltroNFEstadual f;
    f.sistema = fiscal::SistemaEstadual(cmbSistema->tag().toInt());
    const int funcao = optFuncao->indiceMarcado();
    f.funcao = f.sistema == fiscal::SistemaEstadual::NFM1 && funcao > 0 ? fiscal::FuncaoNFM1(funcao)
                                                                        : fiscal::FuncaoNFM1::Nenhuma;
    f.unidade = ui::servicos().unidadeAtual();
    f.modelo = cmbModeloNF->tag().toLong();
    f.entrada = optTipoNota->marcado(1);
    f.inicio = dataFiscal(txtDataInicial);
    f.fim = dataFiscal(txtDataFinal);
    return f;
}

void frmGNFEs::pesquisar()
{
    ui::CursorOcupado cursor;
    if (mfConsistir()) msMontarListaNotaFiscal();
}

void frmGNFEs::msMontarListaNotaFiscal()
{
    lstItens->limpar();
    chkTodas->setChecked(false);
    if (cmbModeloNF->tag().toLong() == 0) return;
    const QList<fiscal::NotaEstadual> notas = fiscal::gfListarNotasEstaduais(filtro());
    chkTodas->setVisible(false);
    pgbProgresso->setVisible(true);
    pgbProgresso->setMaximum(int(notas.size()) + 1);
    const QString mascara = gfPegarFormatacaoNumeroNota();
    int n = 0;
    ui::ProgressoLimitado progresso;
    for (const fiscal::NotaEstadual& nota : notas) {
        QString numero = nota.numero;
        bool ok = false;
        const long valor = numero.toLong(&ok);
        if (ok && !mascara.isEmpty())
            numero = QString::number(valor).rightJustified(int(mascara.count(QLatin1Char('0'))), QLatin1Char('0'));
        lstItens->adicionarItem(QStringLiteral("P%1").arg(nota.transacaoId),
                                {QString(), numero, nota.data.toString(QStringLiteral("dd/MM/yyyy")), nota.cliente,
                                 gfFormatarValor(nota.total), nota.gerado ? QStringLiteral("Gerado") : QString()});
        progresso.moverBarra(pgbProgresso, ++n);
    }
    pgbProgresso->setVisible(false);
    chkTodas->setVisible(true);
}

void frmGNFEs::btnExportar_Click()
{
    if (!mfConsistir()) return;
    if (!perguntarFiscal(QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?"))) return;
    const fiscal::FiltroNFEstadual f = filtro();
    if (f.sistema != fiscal::SistemaEstadual::NFVC && f.sistema != fiscal::SistemaEstadual::NFM1) {
        gfMarcarFalhaCampo(cmbSistema, lblSistema, giNivelExperiencia,
                           QStringLiteral("Sistema para exportação não foi encontrado."), true);
        return;
    }
    const QList<long> ids = transacoesMarcadas(lstItens);
    fiscal::ArquivoEstadual arquivo;
    comum::Resultado r;
    {
        ui::CursorOcupado cursor;
        chkTodas->setVisible(false);
        pgbProgresso->setVisible(true);
        pgbProgresso->setMaximum(100);
        r = fiscal::gfGerarArquivoEstadual(f, ids, txtPasta->text().trimmed(), arquivo);
        pgbProgresso->setVisible(false);
        chkTodas->setVisible(true);
    }
    if (!r.ok) {
        avisarFiscal(r.mensagem, ui::Icone::Critico);
        return;
    }
    if (ids.isEmpty()) return;
    if (!perguntarFiscal(QStringLiteral("Todas as notas fiscais foram IMPORTADAS no sistema da SEFAZ corretamente ?")))
        return;
    if (comum::mostrarResultado(fiscal::gfMarcarNotasGeradas(arquivo.exportados, tag().toShort()), this))
        msMontarListaNotaFiscal();
}
