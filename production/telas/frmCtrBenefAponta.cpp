#include "production/telas/frmCtrBenefAponta.h"

#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "production/apontamentos.h"
#include "production/consumo_materiais.h"
#include "production/controle_producao.h"
#include "production/telas/grades_terceiros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {

const QString ksClassesResponsavel = QStringLiteral("3,10");

bool confirmarApontamento(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

QString cincoCasasApontamento(double v) { return gfFormatarNumeroBrasil(v, 5); }

// "08:30" of a stored "0830"; the empty mask when none.
QString horaDaCaixaApontamento(const QString& hhmm)
{
    return hhmm.isEmpty() ? QString() : gfFormatarHoraMascara(QVariant(hhmm), true);
}

QString horaDoTextoApontamento(const ui::CaixaMascara* c)
{
    return c->vazia() ? QString() : c->texto().remove(QLatin1Char(':'));
}

} // namespace

frmCtrBenefAponta::frmCtrBenefAponta(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefAponta"));
    setWindowTitle(QStringLiteral("Ficha de Apontamento"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);

    auto* cabecalho = new QHBoxLayout;
    txtNumero = ui::caixa("txtNumero", this, 10);
    txtNumero->setReadOnly(true);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    bntRaioNumero->setEnabled(false); // no action
    txtNumeroControle = ui::caixa("txtNumeroControle", this, 10);
    txtNumeroControle->setReadOnly(true);
    txtNumeroOS = ui::caixa("txtNumeroOS", this, 10);
    txtNumeroOS->setReadOnly(true);
    cabecalho->addWidget(ui::rotulo("lblNumero", QStringLiteral("Número"), this));
    cabecalho->addWidget(txtNumero);
    cabecalho->addWidget(bntRaioNumero);
    cabecalho->addWidget(ui::rotulo("lblNumeroControle", QStringLiteral("N.Controle"), this));
    cabecalho->addWidget(txtNumeroControle);
    cabecalho->addWidget(ui::rotulo("lblNumeroOS", QStringLiteral("OS"), this));
    cabecalho->addWidget(txtNumeroOS);
    cabecalho->addStretch(1);
    principal->addLayout(cabecalho);

    QGridLayout* g = nullptr;
    auto* fraDados = ui::molduraGrade("fraDados", QStringLiteral("Dados da Produção"), this, g);
    lblResponsavel = ui::rotulo("lblResponsavel", QStringLiteral("Responsável"), this);
    txtResponsavel = ui::caixa("txtResponsavel", this, 18);
    btnRaioResponsavel = ui::botao("btnRaioResponsavel", QStringLiteral("..."), this);
    cmbResponsavel = ui::criar<ui::Combo>("cmbResponsavel", this);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblDataProducao = ui::rotulo("lblDataProducao", QStringLiteral("Data Produção"), this);
    txtData = ui::criar<ui::CaixaMascara>("txtData", this);
    txtData->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblResponsavel, 0, 0);
    g->addWidget(txtResponsavel, 0, 1);
    g->addWidget(btnRaioResponsavel, 0, 2);
    g->addWidget(cmbResponsavel, 0, 3, 1, 3);
    g->addWidget(lblCusto, 1, 0);
    g->addWidget(cmbCusto, 1, 1, 1, 3);
    g->addWidget(lblDataProducao, 1, 4);
    g->addWidget(txtData, 1, 5);
    principal->addWidget(fraDados);

    auto* meio = new QHBoxLayout;
    auto* fraHorario = ui::molduraGrade("fraHorario", QStringLiteral("Horário"), this, g);
    lblHoraInicio = ui::rotulo("lblHoraInicio", QStringLiteral("Ínicio"), this);
    txtHoraInicio = ui::criar<ui::CaixaMascara>("txtHoraInicio", this);
    txtHoraInicio->definirMascara(QLatin1String(ui::mascara::Hora));
    lblHoraTermino = ui::rotulo("lblHoraTermino", QStringLiteral("Término"), this);
    txtHoraTermino = ui::criar<ui::CaixaMascara>("txtHoraTermino", this);
    txtHoraTermino->definirMascara(QLatin1String(ui::mascara::Hora));
    g->addWidget(lblHoraInicio, 0, 0);
    g->addWidget(txtHoraInicio, 0, 1);
    g->addWidget(lblHoraTermino, 1, 0);
    g->addWidget(txtHoraTermino, 1, 1);
    meio->addWidget(fraHorario);
    auto* fraQuantidade = ui::molduraGrade("fraQuantidade", QStringLiteral("Quantidade"), this, g);
    lblQuantidadeProduzir = ui::rotulo("lblQuantidadeProduzir", QStringLiteral("Produzida"), this);
    txtQuantidadeProduzir = ui::caixa("txtQuantidadeProduzir", this, 14);
    panQuantidadeProduzir = ui::painel("panQuantidadeProduzir", this, Qt::AlignRight, 100);
    g->addWidget(lblQuantidadeProduzir, 0, 0);
    g->addWidget(txtQuantidadeProduzir, 0, 1);
    g->addWidget(ui::rotulo("lblAProduzir", QStringLiteral("A produzir"), this), 1, 0);
    g->addWidget(panQuantidadeProduzir, 1, 1);
    meio->addWidget(fraQuantidade);
    auto* fraProduto = ui::molduraGrade("fraProdutoProduzido", QStringLiteral("Produto Produzido"), this, g);
    panProdutoProduzido = ui::painel("panProdutoProduzido", this, {}, 260);
    panProdutoProduzidoGrade = ui::painel("panProdutoProduzidoGrade", this, {}, 160);
    g->addWidget(ui::rotulo("lblProdutoProduzido", QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(panProdutoProduzido, 0, 1);
    g->addWidget(ui::rotulo("lblProdutoProduzidoGrade", QStringLiteral("Grade"), this), 1, 0);
    g->addWidget(panProdutoProduzidoGrade, 1, 1);
    meio->addWidget(fraProduto, 1);
    principal->addLayout(meio);

    const QString dicas[] = {QStringLiteral(" Clique aqui para Limpar um Item "),
                             QStringLiteral(" Clique aqui para Gravar um Item "),
                             QStringLiteral(" Clique aqui para Excluir um Item ")};
    tabApontamento = ui::criar<ui::Abas>("tabApontamento", this);
    auto* aba0 = new QWidget;
    auto* v0 = new QVBoxLayout(aba0);
    grdProdutoProduzido = ui::criar<ui::Grade>("grdProdutoProduzido", aba0);
    grdProdutoProduzido->setMinimumHeight(110);
    v0->addWidget(grdProdutoProduzido, 1);
    auto* fraTerceiro = ui::molduraGrade("fraProdutoTerceiro", QStringLiteral("Produto de Terceiro"), aba0, g);
    lblProdutoTerceiro = ui::rotulo("lblProdutoTerceiro", QStringLiteral("Produto"), aba0);
    panProdutoTerceiro = ui::painel("panProdutoTerceiro", aba0, {}, 220);
    panProdutoGradeTerceiro = ui::painel("panProdutoGradeTerceiro", aba0, {}, 110);
    panNotaEntrada = ui::painel("panNotaEntrada", aba0, {}, 80);
    panEstoqueTerceiro = ui::painel("panEstoqueTerceiro", aba0, Qt::AlignRight, 100);
    lblQuantidadePropriaUtilizada =
        ui::rotulo("lblQuantidadePropriaUtilizada", QStringLiteral("Quantidade Utilizada"), aba0);
    txtQuantidadePropriaUtilizada = ui::caixa("txtQuantidadePropriaUtilizada", aba0, 14);
    btnLimparTerceiro = ui::botao("btnLimparTerceiro", QStringLiteral("Limpar"), aba0);
    btnGravarTerceiro = ui::botao("btnGravarTerceiro", QStringLiteral("Gravar"), aba0);
    btnExcluirTerceiro = ui::botao("btnExcluirTerceiro", QStringLiteral("Excluir"), aba0);
    g->addWidget(lblProdutoTerceiro, 0, 0);
    g->addWidget(ui::rotulo("lblProdutoGradeTerceiro", QStringLiteral("Grade"), aba0), 0, 1);
    g->addWidget(ui::rotulo("lblNotaEntrada", QStringLiteral("NF Entrada"), aba0), 0, 2);
    g->addWidget(ui::rotulo("lblEstoqueTerceiro", QStringLiteral("Estoque"), aba0), 0, 3);
    g->addWidget(lblQuantidadePropriaUtilizada, 0, 4);
    g->addWidget(panProdutoTerceiro, 1, 0);
    g->addWidget(panProdutoGradeTerceiro, 1, 1);
    g->addWidget(panNotaEntrada, 1, 2);
    g->addWidget(panEstoqueTerceiro, 1, 3);
    g->addWidget(txtQuantidadePropriaUtilizada, 1, 4);
    g->addLayout(ui::linhaBotoes({btnLimparTerceiro, btnGravarTerceiro, btnExcluirTerceiro}), 1, 5);
    v0->addWidget(fraTerceiro);
    tabApontamento->addTab(aba0, QStringLiteral("Produtos de Cliente Utilizados no Processo"));

    auto* aba1 = new QWidget;
    auto* v1 = new QVBoxLayout(aba1);
    grdProdutoProprio = ui::criar<ui::Grade>("grdProdutoProprio", aba1);
    grdProdutoProprio->setMinimumHeight(110);
    v1->addWidget(grdProdutoProprio, 1);
    auto* fraProprio = ui::molduraGrade("fraProdutoProprio", QStringLiteral("Produto Próprio [Venda]"), aba1, g);
    lblProdutoProprio = ui::rotulo("lblProdutoProprio", QStringLiteral("Produto"), aba1);
    panProdutoProprio = ui::painel("panProdutoProprio", aba1, {}, 260);
    panProdutoProprioGrade = ui::painel("panProdutoProprioGrade", aba1, {}, 110);
    panEstoqueProprio = ui::painel("panEstoqueProprio", aba1, Qt::AlignRight, 100);
    lblQuantidadePropria = ui::rotulo("lblQuantidadePropria", QStringLiteral("Quantidade Utilizada"), aba1);
    txtQuantidadePropria = ui::caixa("txtQuantidadePropria", aba1, 14);
    btnLimparProprio = ui::botao("btnLimparProprio", QStringLiteral("Limpar"), aba1);
    btnGravarProprio = ui::botao("btnGravarProprio", QStringLiteral("Gravar"), aba1);
    btnExcluirProprio = ui::botao("btnExcluirProprio", QStringLiteral("Excluir"), aba1);
    g->addWidget(lblProdutoProprio, 0, 0);
    g->addWidget(ui::rotulo("lblProdutoProprioGrade", QStringLiteral("Grade"), aba1), 0, 1);
    g->addWidget(ui::rotulo("lblEstoqueProprio", QStringLiteral("Estoque"), aba1), 0, 2);
    g->addWidget(lblQuantidadePropria, 0, 3);
    g->addWidget(panProdutoProprio, 1, 0);
    g->addWidget(panProdutoProprioGrade, 1, 1);
    g->addWidget(panEstoqueProprio, 1, 2);
    g->addWidget(txtQuantidadePropria, 1, 3);
    g->addLayout(ui::linhaBotoes({btnLimparProprio, btnGravarProprio, btnExcluirProprio}), 1, 4);
    v1->addWidget(fraProprio);
    tabApontamento->addTab(aba1, QStringLiteral("Produtos Próprios Utilizados / Vendas"));
    principal->addWidget(tabApontamento, 1);
    QPushButton* const terceiros[] = {btnLimparTerceiro, btnGravarTerceiro, btnExcluirTerceiro};
    QPushButton* const proprios[] = {btnLimparProprio, btnGravarProprio, btnExcluirProprio};
    for (int i = 0; i < 3; ++i) {
        terceiros[i]->setToolTip(dicas[i]);
        proprios[i]->setToolTip(dicas[i]);
    }

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    ligarControles();
}

// What the fields, lists and buttons do.
void frmCtrBenefAponta::ligarControles()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtData, txtHoraInicio, txtHoraTermino, txtQuantidadeProduzir,
                                         txtQuantidadePropriaUtilizada, txtQuantidadePropria, txtResponsavel})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtData, txtHoraInicio, txtHoraTermino, txtQuantidadeProduzir, cmbCusto})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtResponsavel, [this](int& c) { gfAcionarBotao(btnRaioResponsavel, c); });
    ui::aoDigitar(txtQuantidadePropriaUtilizada, [this](int& c) { gfAcionarBotao(btnGravarTerceiro, c); });
    ui::aoDigitar(txtQuantidadePropria, [this](int& c) { gfAcionarBotao(btnGravarProprio, c); });
    cmbResponsavel->definirEnterClica(true);

    txtResponsavel->installEventFilter(this);
    connect(btnRaioResponsavel, &QPushButton::clicked, this, &frmCtrBenefAponta::localizarResponsavel);
    connect(cmbResponsavel, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString digitado = cmbResponsavel->texto();
        cmbResponsavel->definirTag(QString());
        txtResponsavel->clear();
        cmbResponsavel->definirTexto(digitado);
        gfMontarComboPessoaTodas(cmbResponsavel, lblResponsavel, ksClassesResponsavel, false, false);
    });
    connect(cmbResponsavel, &ui::Combo::clique, this, [this] {
        cmbResponsavel->definirTag(QString());
        txtResponsavel->clear();
        if (ui::Combo::navegandoComSetas() || cmbResponsavel->indice() < 0) return;
        cmbResponsavel->definirTag(cmbResponsavel->dadoSelecionado());
        txtResponsavel->setText(gfPegarCpfCnpjPessoa(cmbResponsavel->dadoSelecionado()));
        ui::enviarTab();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmCtrBenefAponta::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCtrBenefAponta::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCtrBenefAponta::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdProdutoProduzido, &ui::Grade::cliqueDuplo, this, &frmCtrBenefAponta::msMontarProdutoTeceiro);
    connect(grdProdutoProprio, &ui::Grade::cliqueDuplo, this, &frmCtrBenefAponta::msMontarProdutoProprio);
    connect(btnGravarTerceiro, &QPushButton::clicked, this, &frmCtrBenefAponta::msAlterarTerceiro);
    connect(btnExcluirTerceiro, &QPushButton::clicked, this, &frmCtrBenefAponta::msExcluirTerceiro);
    connect(btnLimparTerceiro, &QPushButton::clicked, this, [this] {
        msLimparTerceiro();
        txtQuantidadePropriaUtilizada->setFocus();
    });
    connect(btnGravarProprio, &QPushButton::clicked, this, &frmCtrBenefAponta::msAlterarProprio);
    connect(btnExcluirProprio, &QPushButton::clicked, this, &frmCtrBenefAponta::msExcluirProprio);
    connect(btnLimparProprio, &QPushButton::clicked, this, [this] {
        msLimparProprio();
        txtQuantidadePropria->setFocus();
    });
}

void frmCtrBenefAponta::aoCarregar()
{
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    apontamentoId_ = glParametro1;
    ordemId_ = glParametro2;
    controleId_ = glParametro3;
    quantidadeProduzir_ = gdParametro1;
    txtNumeroOS->setText(QString::number(ordemId_));
    txtNumeroControle->setText(QString::number(controleId_));
    msConfigurarGridProdutoProduzido();
    msConfigurarGridProdutoProprio();
    if (apontamentoId_ > 0) {
        msMontarTerceiro();
        msMontarProprio();
        return;
    }
    produtoId_ = glParametro4;
    gradeId_ = glParametro5;
    panProdutoProduzido->setText(
        gfPegarCampoPorID(produtoId_, QStringLiteral("Produto"), QStringLiteral("Descricao")).toUpper());
    panProdutoProduzidoGrade->setText(
        gradeId_ > 0
            ? gfPegarCampoPorID(gradeId_, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper()
            : QString());
    panQuantidadeProduzir->setText(gsParametro2);
    msLimpar();
}

void frmCtrBenefAponta::montarCustos()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
}

void frmCtrBenefAponta::msLimpar()
{
    txtQuantidadeProduzir->clear();
    txtResponsavel->clear();
    cmbResponsavel->limpar();
    cmbResponsavel->definirTexto(QString());
    cmbResponsavel->definirTag(QString());
    txtData->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    montarCustos();
    txtHoraInicio->definirTexto(QString());
    txtHoraTermino->definirTexto(QString());
    msLimparTerceiro();
    msLimparProprio();
}

void frmCtrBenefAponta::msConfigurarGridProdutoProduzido()
{
    prepararGradeTerceiros(grdProdutoProduzido, {{"", 0},
                                                 {"Referência", 1500},
                                                 {"Produtos Utilizados", 4800},
                                                 {"NF Entrada", 1200, Qt::AlignCenter},
                                                 {"Quantidade", 1500, Qt::AlignRight}});
}

void frmCtrBenefAponta::msConfigurarGridProdutoProprio()
{
    prepararGradeTerceiros(grdProdutoProprio, {{"", 0},
                                               {"Referência", 1500},
                                               {"Produtos Próprio", 6000},
                                               {"Quantidade", 1500, Qt::AlignRight}});
}

void frmCtrBenefAponta::msMontarTerceiro()
{
    msLimparTerceiro();
    const auto a = lerApontamento(apontamentoId_);
    if (!a) return;
    txtNumero->setText(QString::number(a->id));
    produtoId_ = a->produtoId;
    gradeId_ = a->gradeId;
    panProdutoProduzido->setText(a->produtoDescricao.toUpper());
    panProdutoProduzidoGrade->setText(a->gradeDescricao.toUpper());
    panQuantidadeProduzir->setText(
        gfFormatarNumeroBrasil(quantidadeProduzir_
                                   - gfSomarQuantidadeProduzidaControle(controleId_, produtoId_, gradeId_),
                               2));
    txtResponsavel->setText(a->responsavelCpfCnpj);
    cmbResponsavel->limpar();
    if (a->responsavelId > 0) {
        cmbResponsavel->adicionarItem(a->responsavelNome, a->responsavelId);
        cmbResponsavel->definirIndice(0);
        cmbResponsavel->definirTag(a->responsavelId);
    }
    txtData->definirTexto(a->data.toString(QStringLiteral("dd/MM/yyyy")));
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), a->centroCustoId, QStringLiteral("Descricao"));
    txtHoraInicio->definirTexto(horaDaCaixaApontamento(a->horaInicio));
    txtHoraTermino->definirTexto(horaDaCaixaApontamento(a->horaTermino));
    txtQuantidadeProduzir->setText(gfFormatarNumeroBrasil(a->quantidade, 2));
    msMontarTerceiroGridProdutoTerceiro();
}

void frmCtrBenefAponta::msMontarProprio() { msMontarTerceiroGridProdutoProprio(true); }

void frmCtrBenefAponta::msMontarTerceiroGridProdutoTerceiro()
{
    msConfigurarGridProdutoProduzido();
    const QList<ConsumoTerceiro> l = consumoTerceiros(apontamentoId_);
    grdProdutoProduzido->definirLinhas(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        const ConsumoTerceiro& c = l[i];
        const QStringList celulas{QString::number(c.id), c.codigo, c.descricao + QLatin1Char(' ') + c.gradeDescricao,
                                  c.notaFiscal, cincoCasasApontamento(c.quantidade)};
        for (int k = 0; k < celulas.size(); ++k) grdProdutoProduzido->definirTextoMatriz(i + 1, k, celulas[k]);
        colorirLinhaTerceiros(grdProdutoProduzido, i + 1);
    }
}

void frmCtrBenefAponta::msMontarTerceiroGridProdutoProprio(bool pbColchetes)
{
    msConfigurarGridProdutoProprio();
    const QList<ConsumoProprio> l = consumoProprios(apontamentoId_);
    grdProdutoProprio->definirLinhas(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        const ConsumoProprio& c = l[i];
        const QString grade = pbColchetes && !c.gradeDescricao.isEmpty()
                                  ? QLatin1Char('[') + c.gradeDescricao + QLatin1Char(']')
                                  : c.gradeDescricao;
        const QStringList celulas{QString::number(c.id), c.codigo, c.descricao + QLatin1Char(' ') + grade,
                                  cincoCasasApontamento(c.quantidade)};
        for (int k = 0; k < celulas.size(); ++k) grdProdutoProprio->definirTextoMatriz(i + 1, k, celulas[k]);
        colorirLinhaTerceiros(grdProdutoProprio, i + 1);
    }
}

// A click in the CPF/CNPJ box looks the person up, as its button does.
bool frmCtrBenefAponta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtResponsavel && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && txtResponsavel->isEnabled())
        localizarResponsavel();
    return ui::Formulario::eventFilter(objeto, evento);
}

void frmCtrBenefAponta::localizarResponsavel()
{
    if (!gfConsistirCampoObrigatorio(txtResponsavel, lblResponsavel, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtResponsavel, lblResponsavel, giNivelExperiencia)) return;
    if (gfLocalizarPessoaCpfCnpj(txtResponsavel->text().trimmed(), txtResponsavel, lblResponsavel, cmbResponsavel,
                                 ksClassesResponsavel))
        ui::enviarTab();
}

bool frmCtrBenefAponta::mfConsistirApontamento()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbResponsavel, lblResponsavel, n)) return false;
    if (!gfConsistirCampoData(txtData, lblDataProducao, n)) return false;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, n)) return false;
    if (!gfConsistirCampoHora(txtHoraInicio, lblHoraInicio, n)) return false;
    if (!gfConsistirCampoHora(txtHoraTermino, lblHoraTermino, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtQuantidadeProduzir, lblQuantidadeProduzir, n)) return false;
    if (!gfConsistirCampoNumerico(txtQuantidadeProduzir, lblQuantidadeProduzir, n)) return false;
    if (!gfConsistirCampoNaoNegativo(txtQuantidadeProduzir, lblQuantidadeProduzir, n)) return false;
    const double q = gfArredondar(ui::Grade::numeroDoTexto(txtQuantidadeProduzir->text()), 2);
    if (q > quantidadePermitida(controleId_, produtoId_, gradeId_, quantidadeProduzir_, apontamentoId_))
        return gfMarcarFalhaCampo(txtQuantidadeProduzir, lblQuantidadeProduzir, n, ksQuantidadeAcimaProduzir, true);
    return true;
}

void frmCtrBenefAponta::gravar()
{
    if (!mfConsistirApontamento()) return;
    if (!confirmarApontamento(QStringLiteral("Confirma a gravação ?"))) return;
    DadosApontamento a;
    a.id = apontamentoId_;
    a.controleId = controleId_;
    a.ordemId = ordemId_;
    a.responsavelId = cmbResponsavel->tag().toLong();
    a.centroCustoId = cmbCusto->dadoSelecionado();
    a.data = QDate::fromString(txtData->texto(), QStringLiteral("dd/MM/yyyy"));
    a.horaInicio = horaDoTextoApontamento(txtHoraInicio);
    a.horaTermino = horaDoTextoApontamento(txtHoraTermino);
    a.produtoId = produtoId_;
    a.gradeId = gradeId_;
    a.quantidade = ui::Grade::numeroDoTexto(txtQuantidadeProduzir->text());
    {
        ui::CursorOcupado ocupado;
        if (!comum::mostrarResultado(gravarApontamento(a, quantidadeProduzir_, permissao_), this)) return;
        apontamentoId_ = a.id;
        msMontarTerceiro();
        msMontarTerceiroGridProdutoProprio(false);
    }
    txtQuantidadePropriaUtilizada->setFocus();
}

void frmCtrBenefAponta::msExcluir()
{
    // Nothing saved yet: nothing to delete.
    if (apontamentoId_ <= 0) return;
    if (!confirmarApontamento(QStringLiteral("Confirma a exclusão deste apontamento ?"))) return;
    {
        ui::CursorOcupado ocupado;
        if (!comum::mostrarResultado(excluirApontamento(apontamentoId_, permissao_), this)) return;
    }
    descarregar();
}

void frmCtrBenefAponta::msLimparTerceiro()
{
    terceiroId_ = 0;
    ui::definirTagCampo(panProdutoTerceiro, 0);
    for (QLabel* p : {panProdutoTerceiro, panProdutoGradeTerceiro, panNotaEntrada, panEstoqueTerceiro}) p->clear();
    txtQuantidadePropriaUtilizada->clear();
    btnGravarTerceiro->setEnabled(false);
    btnExcluirTerceiro->setEnabled(false);
}

void frmCtrBenefAponta::msLimparProprio()
{
    proprioId_ = 0;
    ui::definirTagCampo(panProdutoProprio, 0);
    for (QLabel* p : {panProdutoProprio, panProdutoProprioGrade, panEstoqueProprio}) p->clear();
    txtQuantidadePropria->clear();
    btnGravarProprio->setEnabled(false);
    btnExcluirProprio->setEnabled(false);
}

void frmCtrBenefAponta::msMontarProdutoTeceiro()
{
    const int l = grdProdutoProduzido->linha();
    const long id = l > 0 ? grdProdutoProduzido->textoMatriz(l, 0).toLong() : 0;
    if (id <= 0) return;
    msLimparTerceiro();
    for (const ConsumoTerceiro& c : consumoTerceiros(apontamentoId_)) {
        if (c.id != id) continue;
        terceiroId_ = id;
        ui::definirTagCampo(panProdutoTerceiro, id);
        panProdutoTerceiro->setText(c.descricao.toUpper());
        panProdutoGradeTerceiro->setText(c.gradeDescricao.toUpper());
        panNotaEntrada->setText(c.notaFiscal);
        panEstoqueTerceiro->setText(cincoCasasApontamento(gfCalcularSaldoEntradaTerceiro(false, c.entradaId)));
        txtQuantidadePropriaUtilizada->setText(cincoCasasApontamento(c.quantidade));
        btnGravarTerceiro->setEnabled(true);
        btnExcluirTerceiro->setEnabled(true);
    }
}

void frmCtrBenefAponta::msMontarProdutoProprio()
{
    const int l = grdProdutoProprio->linha();
    const long id = l > 0 ? grdProdutoProprio->textoMatriz(l, 0).toLong() : 0;
    if (id <= 0) return;
    msLimparProprio();
    for (const ConsumoProprio& c : consumoProprios(apontamentoId_)) {
        if (c.id != id) continue;
        proprioId_ = id;
        ui::definirTagCampo(panProdutoProprio, id);
        panProdutoProprio->setText(c.descricao.toUpper());
        panProdutoProprioGrade->setText(c.gradeDescricao.toUpper());
        panEstoqueProprio->setText(
            QString::number(gfCalcularEstoqueAteData(c.produtoId, gdtDataTrabalho), 'f', 2).replace('.', ','));
        txtQuantidadePropria->setText(cincoCasasApontamento(c.quantidade));
        btnGravarProprio->setEnabled(true);
        btnExcluirProprio->setEnabled(true);
    }
}

void frmCtrBenefAponta::msAlterarTerceiro()
{
    if (!gfConsistirCampoSelecionado(panProdutoTerceiro, lblProdutoTerceiro, txtQuantidadePropriaUtilizada)) return;
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtQuantidadePropriaUtilizada, lblQuantidadePropriaUtilizada, n)) return;
    if (!gfConsistirCampoNumerico(txtQuantidadePropriaUtilizada, lblQuantidadePropriaUtilizada, n)) return;
    if (!gfConsistirCampoNaoNegativo(txtQuantidadePropriaUtilizada, lblQuantidadePropriaUtilizada, n)) return;
    const double q = ui::Grade::numeroDoTexto(txtQuantidadePropriaUtilizada->text());
    if (gfArredondar(q, 5) > disponivelParaConsumo(terceiroId_)) {
        comum::mostrarResultado(corrigirConsumoTerceiro(terceiroId_, q, permissao_), this);
        gfMostrarMensagemRodape(comum::kErroGravacao);
        return;
    }
    if (!confirmarApontamento(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(corrigirConsumoTerceiro(terceiroId_, q, permissao_), this);
    msLimparTerceiro();
    msMontarTerceiroGridProdutoTerceiro();
    txtQuantidadePropriaUtilizada->setFocus();
}

void frmCtrBenefAponta::msExcluirTerceiro()
{
    if (terceiroId_ <= 0 || !confirmarApontamento(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirConsumoTerceiro(terceiroId_, permissao_), this);
    msLimparTerceiro();
    msMontarTerceiroGridProdutoTerceiro();
    txtQuantidadePropriaUtilizada->setFocus();
}

void frmCtrBenefAponta::msAlterarProprio()
{
    if (!gfConsistirCampoSelecionado(panProdutoProprio, lblProdutoProprio, txtQuantidadePropria)) return;
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtQuantidadePropria, lblQuantidadePropria, n)) return;
    if (!gfConsistirCampoNumerico(txtQuantidadePropria, lblQuantidadePropria, n)) return;
    if (!gfConsistirCampoNaoNegativo(txtQuantidadePropria, lblQuantidadePropria, n)) return;
    if (!confirmarApontamento(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(corrigirConsumoProprio(proprioId_, ui::Grade::numeroDoTexto(txtQuantidadePropria->text()),
                                                   permissao_),
                            this);
    msLimparProprio();
    msMontarTerceiroGridProdutoProprio(false);
    txtQuantidadePropria->setFocus();
}

void frmCtrBenefAponta::msExcluirProprio()
{
    if (proprioId_ <= 0 || !confirmarApontamento(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirConsumoProprio(proprioId_, permissao_), this);
    msLimparProprio();
    msMontarTerceiroGridProdutoProprio(false);
    txtQuantidadePropria->setFocus();
}
