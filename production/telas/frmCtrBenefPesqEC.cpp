#include "production/telas/frmCtrBenefPesqEC.h"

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
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "production/entradas_terceiro.h"
#include "production/telas/grades_terceiros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {
const QString ksClassesClientePesqEC = QStringLiteral("1");
const QString ksFormatoDataPesqEC = QStringLiteral("dd/MM/yyyy");
} // namespace

frmCtrBenefPesqEC::frmCtrBenefPesqEC(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefPesqEC"));
    setWindowTitle(QStringLiteral("Pesquisa de Estoque por Cliente"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraFiltro = ui::molduraGrade("fraFiltro", QString(), this, g);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Cliente"), this);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", this, 18);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Data Base"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblCodigoCliente, 0, 0);
    g->addWidget(txtCodigoCliente, 0, 1);
    g->addWidget(btnRaioCodigoCliente, 0, 2);
    g->addWidget(cmbCliente, 0, 3);
    g->addWidget(lblDataFinal, 1, 0);
    g->addWidget(txtDataFinal, 1, 1);
    g->setColumnStretch(3, 1);
    principal->addWidget(fraFiltro);
    grdEstoque = ui::criar<ui::Grade>("grdEstoque", this);
    grdEstoque->setMinimumSize(640, 300);
    principal->addWidget(grdEstoque, 1);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigoCliente, txtDataFinal})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtCodigoCliente, [this](int& c) { gfAcionarBotao(btnRaioCodigoCliente, c); });
    // Enter in the base date lists again.
    ui::aoDigitar(txtDataFinal, [this](int& c) {
        if (c != 13) return;
        c = 0;
        msMontarGrid();
    });
    cmbCliente->definirEnterClica(true);
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCodigoCliente->text().trimmed(), txtCodigoCliente, lblCodigoCliente, cmbCliente,
                                     ksClassesClientePesqEC))
            msMontarGrid();
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbCliente, lblCodigoCliente, ksClassesClientePesqEC, true, false, true); });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCodigoCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        msMontarGrid();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigoCliente->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCtrBenefPesqEC::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmCtrBenefPesqEC::msLimpar()
{
    prepararGradeTerceiros(grdEstoque, {{"", 0},
                                        {"Referência", 1800},
                                        {"Descrição", 4200},
                                        {"Saldo em Estoque", 1600, Qt::AlignRight}});
    txtCodigoCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(ksFormatoDataPesqEC));
}

void frmCtrBenefPesqEC::msMontarGrid()
{
    grdEstoque->definirLinhas(1);
    const long cliente = cmbCliente->tag().toLong();
    if (cliente <= 0) return;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)) return;
    ui::CursorOcupado ocupado;
    const QList<EstoqueCliente> linhas =
        estoqueCliente(cliente, QDate::fromString(txtDataFinal->texto(), ksFormatoDataPesqEC));
    grdEstoque->definirLinhas(int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const EstoqueCliente& e = linhas[i];
        const int l = i + 1;
        grdEstoque->definirTextoMatriz(l, 0, QString::number(l));
        grdEstoque->definirTextoMatriz(l, 1,
                                       e.codigo
                                           + (e.gradeId > 0 ? QLatin1Char('/') + e.gradeCodigo.toUpper() : QString()));
        grdEstoque->definirTextoMatriz(l, 2, (e.descricao + QLatin1Char(' ') + e.gradeDescricao).trimmed());
        grdEstoque->definirTextoMatriz(l, 3, gfFormatarQuantidade(e.saldo));
        grdEstoque->definirAlinhamentoCelula(l, 3, Qt::AlignRight);
        colorirLinhaTerceiros(grdEstoque, l);
    }
}
