#include "orders/telas/frmCoOrc.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString dataHistorico(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The class's text up to and including its first blank.
QString primeiraPalavra(const QString& texto)
{
    const int espaco = texto.indexOf(QLatin1Char(' '));
    return espaco < 0 ? texto : texto.left(espaco + 1);
}

} // namespace

frmCoOrc::frmCoOrc(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoOrc"));
    setWindowTitle(QStringLiteral("Histórico de Prévias"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraHistorico = ui::molduraGrade("fraHistorico", QString(), this, g);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), fraHistorico);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", fraHistorico);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraHistorico);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", fraHistorico);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), fraHistorico);
    cmbTipo = ui::criar<ui::Combo>("cmbTipo", fraHistorico);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), fraHistorico);
    txtCliente = ui::caixa("txtCliente", fraHistorico, 14);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), fraHistorico);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", fraHistorico);
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->addWidget(lblTipo, 0, 4);
    g->addWidget(cmbTipo, 0, 5);
    g->addWidget(lblCliente, 1, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente}), 1, 1, 1, 5);
    principal->addWidget(fraHistorico);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->setToolTip(QStringLiteral("Para ordenar o grid, clique sobre o cabeçalho de cada coluna."));
    grdVenda->setMinimumSize(640, 260);
    principal->addWidget(grdVenda, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, txtCliente, cmbTipo, cmbCliente})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::aoDigitar(w, [this](int& c) {
            if (c == ui::tecla::Enter) msMontarGridVenda(true);
        });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    cmbTipo->definirEnterClica(true);
    cmbCliente->definirEnterClica(true);
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        grdVenda->definirLinhas(1);
        txtCliente->clear();
        cmbCliente->limpar();
        cmbCliente->definirTag(QString());
        filtro_.pessoaId = 0;
        // The classes have no code: the description is the listed text and the typed prefix.
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbTipo, &ui::Combo::clique, this, &frmCoOrc::escolherTipo);
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        grdVenda->definirLinhas(1);
        gfMontarComboPessoa(cmbCliente, lblCliente, QString::number(filtro_.classePessoaId), true, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmCoOrc::escolherCliente);
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmCoOrc::localizarCliente);
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        const int linha = grdVenda->linha();
        if (grdVenda->linhaMouse() == 0 || linha == 0) {
            ordenar();
            return;
        }
        if (linha > 0) escolhido_ = grdVenda->textoMatriz(linha, 0).toLong();
    });
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdVenda->linha() > 0) requisitar();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoOrc::requisitar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msMontarGridVenda(false);
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCoOrc::aoCarregar()
{
    gfCentralizarFormulario(this);
    filtro_ = pedidos::filtroInicial(glParametro1, gsParametro1, glParametro2, gsParametro3);
    setWindowTitle(pedidos::legendaHistorico(filtro_.senso, filtro_.especie, filtro_.tipoPrevia));
    escolhido_ = 0;
    requisitado_ = false;
    msLimpar();
    msMontarGridVenda(false);
}

// Leaving in any way but "Requisitar" hands back nothing.
bool frmCoOrc::aoConsultarDescarga(ui::MotivoDescarga)
{
    if (!requisitado_) glParametro1 = 0;
    return true;
}

void frmCoOrc::msLimpar()
{
    const pedidos::FiltroHistorico inicial =
        pedidos::filtroInicial(filtro_.senso, filtro_.especie, filtro_.tipoPrevia, filtro_.contexto);
    txtDataInicial->definirTexto(dataHistorico(inicial.inicio));
    txtDataFinal->definirTexto(dataHistorico(inicial.fim));
    filtro_.classePessoaId = inicial.classePessoaId;
    filtro_.pessoaId = 0;
    const QString classe =
        gfPegarCampoPorID(inicial.classePessoaId, QStringLiteral("ClassePessoa"), QStringLiteral("Descricao"));
    cmbTipo->limpar();
    cmbTipo->adicionarItem(classe, inicial.classePessoaId);
    cmbTipo->definirIndice(0);
    cmbTipo->definirTag(inicial.classePessoaId);
    lblCliente->setText(primeiraPalavra(classe).trimmed());
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
}

void frmCoOrc::msMontarGridVenda(bool pbConsistir)
{
    if (pbConsistir
        && (!gfConsistirCampoDataOpcional(txtDataInicial, lblDataInicial, 2)
            || !gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, 2)))
        return;
    filtro_.inicio = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    filtro_.fim = QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    const QList<pedidos::LinhaHistorico> linhas = pedidos::listarPrevias(filtro_);
    const bool compra = filtro_.senso == 1;
    grdVenda->limpar();
    grdVenda->definirColunas(9);
    grdVenda->definirLinhas(int(linhas.size()) + 1);
    grdVenda->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        QString titulo;
    } colunas[] = {{0, {}},
                   {800, QStringLiteral("Número")},
                   {1100, QStringLiteral("Data")},
                   {3000, compra ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente")},
                   {2000, compra ? QStringLiteral("Comprador") : QStringLiteral("Vendedor")},
                   {1600, QStringLiteral("Condição")},
                   {1300, QStringLiteral("Valor Total")},
                   {0, {}},
                   {0, {}}};
    for (int i = 0; i < 9; ++i) {
        grdVenda->definirLarguraColuna(i, colunas[i].largura);
        grdVenda->definirTextoMatriz(0, i, colunas[i].titulo);
        grdVenda->definirNegritoCelula(0, i, true);
    }
    grdVenda->definirAlinhamentoColuna(1, Qt::AlignCenter);
    grdVenda->definirAlinhamentoColuna(2, Qt::AlignCenter);
    grdVenda->definirAlinhamentoColuna(5, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirAlinhamentoColuna(6, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::LinhaHistorico& l = linhas[i];
        const QStringList celulas{QString::number(l.numero),
                                  QStringLiteral("%1").arg(l.numero, 5, 10, QLatin1Char('0')),
                                  dataHistorico(l.data),
                                  l.cliente,
                                  l.vendedor,
                                  l.condicao,
                                  gfFormatarValor(l.valorTotal),
                                  l.data.toString(QStringLiteral("yyyyMMdd")),
                                  QString::number(l.valorTotal, 'f', 2)};
        for (int c = 0; c < celulas.size(); ++c) grdVenda->definirTextoMatriz(i + 1, c, celulas[c]);
    }
}

void frmCoOrc::ordenar()
{
    const int coluna = grdVenda->colunaMouse() >= 0 ? grdVenda->colunaMouse() : grdVenda->coluna();
    if (coluna < 1 || coluna > 6 || coluna == 5) return;
    const int chave = coluna == 2 ? 7 : (coluna == 6 ? 8 : coluna);
    QList<QStringList> linhas;
    for (int l = 1; l < grdVenda->linhas(); ++l) {
        QStringList celulas;
        for (int c = 0; c < 9; ++c) celulas << grdVenda->textoMatriz(l, c);
        linhas << celulas;
    }
    std::stable_sort(linhas.begin(), linhas.end(), [chave](const QStringList& a, const QStringList& b) {
        if (chave == 8) return a[8].toDouble() < b[8].toDouble();
        return a[chave] < b[chave];
    });
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < 9; ++c) grdVenda->definirTextoMatriz(l + 1, c, linhas[l][c]);
}

void frmCoOrc::localizarCliente()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, 2)) return;
    if (!gfConsistirCampoNumerico(txtCliente, lblCliente, 2)) return;
    if (!gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente,
                                  QString::number(filtro_.classePessoaId)))
        return;
    filtro_.pessoaId = cmbCliente->tag().toLong();
    msMontarGridVenda(true);
}

void frmCoOrc::escolherCliente()
{
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    filtro_.pessoaId = cmbCliente->dadoSelecionado();
    cmbCliente->definirTag(filtro_.pessoaId);
    txtCliente->setText(gfPegarCpfCnpjPessoa(filtro_.pessoaId));
    msMontarGridVenda(true);
}

void frmCoOrc::escolherTipo()
{
    if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
    filtro_.classePessoaId = cmbTipo->dadoSelecionado();
    cmbTipo->definirTag(filtro_.classePessoaId);
    lblCliente->setText(primeiraPalavra(cmbTipo->texto()).trimmed());
    ui::enviarTab();
}

void frmCoOrc::requisitar()
{
    requisitado_ = true;
    glParametro1 = escolhido_;
    descarregar();
}
