#include "production/telas/frmContrBenef.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "production/entradas_terceiro.h"
#include "production/telas/frmCtrBenefCProd.h"
#include "production/telas/frmCtrBenefOS.h"
#include "production/telas/grades_terceiros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {
// Clients: the lookup by CPF/CNPJ and the combo list the same role.
const QString ksClassesClienteHub = QStringLiteral("1");
} // namespace

frmContrBenef::frmContrBenef(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmContrBenef"));
    setWindowTitle(QStringLiteral("Controle de Produção - Terceiros"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraFiltro = ui::molduraGrade("fraFiltro", QStringLiteral("Filtro"), this, g);
    lblNumeroOS = ui::rotulo("lblNumeroOS", QStringLiteral("Ordem de Produção"), this);
    txtNumeroOS = ui::caixa("txtNumeroOS", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Cliente"), this);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", this, 18);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Período de"), this);
    txtDataInicio = ui::criar<ui::CaixaMascara>("txtDataInicio", this);
    txtDataInicio->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("à"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblNumeroOS, 0, 0);
    g->addWidget(txtNumeroOS, 0, 1);
    g->addWidget(bntRaioNumero, 0, 2);
    g->addWidget(lblDataInicio, 0, 3);
    g->addWidget(txtDataInicio, 0, 4);
    g->addWidget(lblDataFinal, 0, 5);
    g->addWidget(txtDataFinal, 0, 6);
    g->addWidget(lblCodigoCliente, 1, 0);
    g->addWidget(txtCodigoCliente, 1, 1);
    g->addWidget(btnRaioCodigoCliente, 1, 2);
    g->addWidget(cmbCliente, 1, 3, 1, 3);
    g->addWidget(btnLimparPessoa, 1, 6);
    principal->addWidget(fraFiltro);
    principal->addWidget(
        ui::rotulo("lblLista", QStringLiteral("Lista de Materiais / Gestão de Materiais de Terceiros"), this));
    grdControle = ui::criar<ui::Grade>("grdControle", this);
    grdControle->setMinimumSize(900, 320);
    principal->addWidget(grdControle, 1);
    btnOrdem = ui::botao("btnOrdem", QStringLiteral("&Ordem"), this);
    btnProducao = ui::botao("btnProducao", QStringLiteral("&Produção"), this);
    btnGerar = ui::botao("btnGerar", QStringLiteral("&Nota Fiscal"), this);
    btnControleDevolucao = ui::botao("btnControleDevolucao", QString(), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnControleProducao = ui::botao("btnControleProducao", QString(), this);
    btnOrdemProducao = ui::botao("btnOrdemProducao", QString(), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    btnRetornar = ui::botao("btnRetornar", QString(), this);
    // The caption-less twins do what their captioned buttons do, or nothing; they stay out of sight.
    for (QPushButton* b : {btnControleDevolucao, btnControleProducao, btnOrdemProducao, btnRetornar}) b->hide();
    principal->addLayout(ui::linhaBotoes({btnOrdem, btnProducao, btnGerar, btnImprimir, btnLimpar, btnSair,
                                          btnControleDevolucao, btnControleProducao, btnOrdemProducao, btnRetornar}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigoCliente, cmbCliente, txtDataInicio, txtDataFinal})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroOS, txtDataInicio, txtDataFinal})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(bntRaioNumero, c); });
    ui::aoDigitar(txtCodigoCliente, [this](int& c) { gfAcionarBotao(btnRaioCodigoCliente, c); });
    cmbCliente->definirEnterClica(true);
    connect(bntRaioNumero, &QPushButton::clicked, this, &frmContrBenef::msMontarGridProduto);
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        msLimpar();
        gfMontarComboPessoa(cmbCliente, lblCodigoCliente, ksClassesClienteHub, true, false, true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCodigoCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        focusNextChild();
    });
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        // Found or not, the lookup leaves the chosen client (or none) in the combo's tag.
        gfLocalizarPessoaCpfCnpj(txtCodigoCliente->text().trimmed(), txtCodigoCliente, lblCodigoCliente, cmbCliente,
                                 ksClassesClienteHub);
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigoCliente->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, &frmContrBenef::msLimpar);
    connect(btnOrdem, &QPushButton::clicked, this,
            [this] { comum::abrirModal<frmCtrBenefOS>({.permissaoChamador = permissao()}); });
    connect(btnProducao, &QPushButton::clicked, this,
            [this] { comum::abrirModal<frmCtrBenefCProd>({.permissaoChamador = permissao()}); });
    connect(btnGerar, &QPushButton::clicked, this, &frmContrBenef::abrirFolhaDiaria);
    connect(btnControleDevolucao, &QPushButton::clicked, this, &frmContrBenef::abrirFolhaDiaria);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnRetornar, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmContrBenef::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarGridProduto();
}

void frmContrBenef::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == Qt::Key_F4) {
        codigo = 0;
        abrirFolhaDiaria();
    }
}

void frmContrBenef::abrirFolhaDiaria()
{
    // The daily sheet comes with the billing of the appointments; until then nothing opens.
    comum::abrirModal(QStringLiteral("frmCtrBenefLAponta"), {.permissaoChamador = permissao()});
}

void frmContrBenef::msLimpar()
{
    prepararGradeTerceiros(grdControle, {{"", 0},
                                         {"Cliente", 2800},
                                         {"Previsão", 1000, Qt::AlignCenter},
                                         {"Pedido", 1100, Qt::AlignCenter},
                                         {"Dt.Entrada", 1000, Qt::AlignCenter},
                                         {"Nota Fiscal", 1000, Qt::AlignCenter},
                                         {"Transação", 850, Qt::AlignCenter},
                                         {"UND", 500, Qt::AlignCenter},
                                         {"Vr.Entrada", 0},
                                         {"Qtde.Entrada", 1250, Qt::AlignCenter},
                                         {"Estoque", 1250, Qt::AlignCenter},
                                         {"Descrição Produto", 3200},
                                         {"Ordem", 800, Qt::AlignCenter}});
    txtCodigoCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    txtNumeroOS->clear();
    txtDataInicio->definirTexto(gdtDataTrabalho.addDays(-90).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
}

void frmContrBenef::msMontarGridProduto()
{
    grdControle->definirLinhas(1);
    const auto data = [](ui::CaixaMascara* c) {
        return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
    };
    FiltroEntradas f{.pessoaId = cmbCliente->tag().toLong(), .inicio = data(txtDataInicio), .fim = data(txtDataFinal)};
    // An unreadable date bounds nothing rather than everything.
    if ((!txtDataInicio->vazia() && !f.inicio.isValid()) || (!txtDataFinal->vazia() && !f.fim.isValid())) return;
    const QList<EntradaTerceiro> linhas = entradasTerceiro(f);
    grdControle->definirLinhas(int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const EntradaTerceiro& e = linhas[i];
        const int l = i + 1;
        grdControle->definirTextoMatriz(l, 0, QString::number(e.transacaoProdutoId));
        grdControle->definirTextoMatriz(l, 1, gfFormatarNomeProprio(e.nomePessoa));
        grdControle->definirTextoMatriz(l, 2, e.previsao.isValid() ? e.previsao.toString("dd/MM/yyyy") : QString());
        grdControle->definirTextoMatriz(l, 3, e.pedido);
        grdControle->definirTextoMatriz(l, 4, e.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdControle->definirTextoMatriz(l, 5, e.notaFiscal);
        grdControle->definirTextoMatriz(l, 6, QString::number(e.transacaoId).rightJustified(5, QLatin1Char('0')));
        grdControle->definirTextoMatriz(l, 7, e.unidade.toUpper());
        grdControle->definirTextoMatriz(l, 8, gfFormatarValor(e.valorUnitario));
        grdControle->definirTextoMatriz(l, 9, gfFormatarQuantidade(e.recebido));
        grdControle->definirTextoMatriz(l, 10, gfFormatarQuantidade(e.saldoConsumo()));
        grdControle->definirTextoMatriz(
            l, 11,
            QLatin1Char(' ') + gfFormatarNomeProprio(e.descricao + QLatin1Char(' ') + e.gradeDescricao).trimmed());
        grdControle->definirTextoMatriz(l, 12,
                                        e.ordemId > 0 ? QString::number(e.ordemId).rightJustified(6, QLatin1Char('0'))
                                                      : QString());
        colorirLinhaTerceiros(grdControle, l);
    }
}
