#include "stock/telas/frmProducaoCusto.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/custos_producao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmProducaoCusto::frmProducaoCusto(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProducaoCusto"));
    setWindowTitle(QStringLiteral("Custos e Despesas de Produção"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    lblUnidade = ui::rotulo("lblUnidade", QStringLiteral("Unidade de Medida"), this);
    cmbUnidade = ui::lista("cmbUnidade", this);
    btnBuscarUnidade = ui::botao("btnBuscarUnidade", QStringLiteral("+"), this);
    g->addWidget(lblDescricao, 0, 0);
    g->addWidget(cmbDescricao, 0, 1);
    g->addWidget(lblUnidade, 1, 0);
    g->addLayout(ui::linhaCampo({cmbUnidade, btnBuscarUnidade}), 1, 1);
    principal->addLayout(g);
    QGridLayout* gv = nullptr;
    fraValores = ui::molduraGrade("fraValores", QStringLiteral("Valores por Unidade"), this, gv);
    lblMesAnoValor = ui::rotulo("lblMesAnoValor", QStringLiteral("Mês/Ano"), fraValores);
    txtMesAnoValor = ui::criar<ui::CaixaMascara>("txtMesAnoValor", fraValores);
    txtMesAnoValor->definirMascara(QLatin1String(ui::mascara::MesAno));
    lblValorValor = ui::rotulo("lblValorValor", QStringLiteral("Valor"), fraValores);
    txtValorValor = ui::caixa("txtValorValor", fraValores, 18);
    btnGravarValor = ui::botao("btnGravarValor", QStringLiteral("Gravar Valor"), fraValores);
    btnExcluirValor = ui::botao("btnExcluirValor", QStringLiteral("Excluir Valor"), fraValores);
    btnLimparValor = ui::botao("btnLimparValor", QStringLiteral("Limpar Valor"), fraValores);
    grdValor = ui::criar<ui::Grade>("grdValor", fraValores);
    grdValor->setMinimumSize(360, 160);
    gv->addWidget(lblMesAnoValor, 0, 0);
    gv->addWidget(txtMesAnoValor, 0, 1);
    gv->addWidget(lblValorValor, 0, 2);
    gv->addWidget(txtValorValor, 0, 3);
    gv->addLayout(ui::linhaBotoes({btnGravarValor, btnExcluirValor, btnLimparValor}), 1, 0, 1, 4);
    gv->addWidget(grdValor, 2, 0, 1, 4);
    principal->addWidget(fraValores, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtMesAnoValor, txtValorValor})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(cmbUnidade, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtMesAnoValor, [this](int& c) { gfAcionarBotao(btnGravarValor, c); });
    ui::aoDigitar(txtValorValor, [this](int& c) { gfAcionarBotao(btnGravarValor, c); });
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("CustoProducao"),
                              QStringLiteral("CustoProducaoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        carregarCusto();
    });
    connect(cmbUnidade, &ui::Combo::abrindoLista, this, [this] {
        const long atual = cmbUnidade->indice() >= 0 ? cmbUnidade->dadoSelecionado() : 0;
        gfMontarComboFixa(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                          QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarComboFixa(cmbUnidade, atual);
    });
    connect(btnBuscarUnidade, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmunime"), {}); });
    connect(grdValor, &ui::Grade::clique, this, &frmProducaoCusto::carregarValor);
    connect(btnGravar, &QPushButton::clicked, this, &frmProducaoCusto::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmProducaoCusto::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnGravarValor, &QPushButton::clicked, this, &frmProducaoCusto::gravarValor);
    connect(btnExcluirValor, &QPushButton::clicked, this, &frmProducaoCusto::excluirValor);
    connect(btnLimparValor, &QPushButton::clicked, this, [this] {
        msLimparValor();
        txtMesAnoValor->setFocus();
    });
}

void frmProducaoCusto::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

long frmProducaoCusto::custo() const { return cmbDescricao->tag().toLong(); }

void frmProducaoCusto::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    cmbDescricao->definirTag(QString());
    gfMontarComboFixa(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                      QStringLiteral("Descricao"), false, {}, false);
    cmbUnidade->definirIndice(-1);
    grdValor->limpar();
    grdValor->definirLinhas(1);
    msMontarGridValor();
    fraValores->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    msLimparValor();
}

void frmProducaoCusto::msLimparValor()
{
    txtMesAnoValor->definirTexto(QString());
    ui::definirTag(txtMesAnoValor, QString());
    txtValorValor->clear();
    btnExcluirValor->setEnabled(false);
    btnGravarValor->setEnabled(true);
}

void frmProducaoCusto::msMontarGridValor()
{
    const QList<estoque::ValorCustoProducao> valores =
        custo() > 0 ? estoque::valoresCustoProducao(custo()) : QList<estoque::ValorCustoProducao>{};
    grdValor->limpar();
    grdValor->definirColunas(3);
    grdValor->definirLinhas(int(valores.size()) + 1);
    grdValor->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {1200, "Mês/Ano"}, {1800, "Valor"}};
    for (int i = 0; i < 3; ++i) {
        grdValor->definirLarguraColuna(i, colunas[i].largura);
        grdValor->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdValor->definirNegritoCelula(0, i, true);
    }
    grdValor->definirAlinhamentoColuna(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < valores.size(); ++i) {
        grdValor->definirTextoMatriz(i + 1, 0, QString::number(valores[i].id));
        grdValor->definirTextoMatriz(i + 1, 1, valores[i].mesAno.toString(QStringLiteral("MM/yyyy")));
        grdValor->definirTextoMatriz(i + 1, 2, gfFormatarValor(valores[i].valor));
    }
}

void frmProducaoCusto::carregarCusto()
{
    const std::optional<estoque::CustoProducao> c = estoque::carregarCustoProducao(custo());
    btnExcluir->setEnabled(c.has_value());
    if (!c) return;
    cmbDescricao->definirTexto(c->descricao);
    gfMontarComboFixa(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                      QStringLiteral("Descricao"), false, {}, false);
    gfPosicionarComboFixa(cmbUnidade, c->unidadeMedidaId);
    fraValores->setEnabled(true);
    msMontarGridValor();
}

void frmProducaoCusto::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, giNivelExperiencia)) return;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 30, giNivelExperiencia)) return;
    if (!gfConsistirCampoLista(cmbUnidade, lblUnidade, giNivelExperiencia)) return;
    estoque::CustoProducao c;
    c.id = custo();
    c.descricao = cmbDescricao->texto().trimmed();
    c.unidadeMedidaId = cmbUnidade->dadoSelecionado();
    if (estoque::descricaoCustoRepetida(c.descricao, c.id)) {
        gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia,
                           QStringLiteral("Registro já existe no banco de dados central."), true);
        return;
    }
    gfMarcarCampoCorreto(lblDescricao);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    if (!comum::mostrarResultado(estoque::gravarCustoProducao(c, permissao()), this)) return;
    cmbDescricao->definirTag(c.id);
    btnExcluir->setEnabled(true);
    fraValores->setEnabled(true);
    msMontarGridValor();
    cmbDescricao->setFocus();
}

void frmProducaoCusto::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(estoque::excluirCustoProducao(custo(), permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmProducaoCusto::carregarValor()
{
    const int linha = grdValor->linha();
    if (linha <= 0 || grdValor->textoMatriz(linha, 0).isEmpty()) return;
    const std::optional<estoque::ValorCustoProducao> v =
        estoque::carregarValorCustoProducao(grdValor->textoMatriz(linha, 0).toLong());
    btnExcluirValor->setEnabled(v.has_value());
    if (!v) return;
    ui::definirTag(txtMesAnoValor, v->id);
    txtMesAnoValor->definirTexto(v->mesAno.toString(QStringLiteral("MM/yyyy")));
    txtValorValor->setText(gfFormatarValor(v->valor));
}

void frmProducaoCusto::gravarValor()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoMesAno(txtMesAnoValor, lblMesAnoValor, giNivelExperiencia)) return;
    if (!gfConsistirCampoObrigatorio(txtValorValor, lblValorValor, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtValorValor, lblValorValor, giNivelExperiencia)) return;
    if (!gfConsistirCampoNaoNegativo(txtValorValor, lblValorValor, giNivelExperiencia)) return;
    estoque::ValorCustoProducao v;
    v.id = ui::tag(txtMesAnoValor).toLong();
    v.custoId = custo();
    v.mesAno = QDate::fromString(QStringLiteral("01/") + txtMesAnoValor->texto(), QStringLiteral("dd/MM/yyyy"));
    gfLerNumeroBrasil(txtValorValor->text().trimmed(), &v.valor);
    if (estoque::mesCustoRepetido(v.custoId, v.mesAno, v.id)) {
        gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, estoque::kMesRepetidoCusto, true);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    if (!comum::mostrarResultado(estoque::gravarValorCustoProducao(v, permissao()), this)) return;
    msMontarGridValor();
    msLimparValor();
    txtMesAnoValor->setFocus();
}

void frmProducaoCusto::excluirValor()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(estoque::excluirValorCustoProducao(ui::tag(txtMesAnoValor).toLong(), permissao()), this);
    msMontarGridValor();
    msLimparValor();
    txtMesAnoValor->setFocus();
}
