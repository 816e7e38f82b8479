#include "stock/telas/frmCoOrP.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "stock/producao.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dataDoHistorico(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

frmCoOrP::frmCoOrP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoOrP"));
    setWindowTitle(QStringLiteral("Histórico de Ordem de Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->setColumnStretch(4, 1);
    principal->addLayout(g);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->setMinimumSize(560, 260);
    principal->addWidget(grdVenda, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    for (ui::CaixaMascara* d : {txtDataInicial, txtDataFinal}) {
        ui::aoFocar(d, [d] { gfSelecionarTexto(d); });
        ui::aoDigitar(d, [this](int& c) {
            if (c == 13) msMontarGrid();
        });
    }
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        if (grdVenda->linha() > 0) escolhido_ = grdVenda->textoMatriz(grdVenda->linha(), 0).toLong();
    });
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, &frmCoOrP::requisitar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoOrP::requisitar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void frmCoOrP::aoCarregar()
{
    gfCentralizarFormulario(this);
    tipo_ = glParametro1;
    somenteTerceirizada_ = gbRetorno;
    escolhido_ = 0;
    glParametro1 = 0;
    setWindowTitle(tipo_ == estoque::kProducaoControle ? QStringLiteral("Histórico de Controle de Produção")
                                                       : QStringLiteral("Histórico de Ordem de Produção"));
    msLimpar();
}

void frmCoOrP::msLimpar()
{
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    msMontarGrid();
}

void frmCoOrP::msMontarGrid()
{
    for (auto [caixa, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!caixa->vazia() && !gfConsistirCampoDataOpcional(caixa, rotulo, 0)) return;
    const auto data = [](ui::CaixaMascara* c) {
        return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
    };
    const QList<estoque::LinhaHistoricoProducao> linhas =
        estoque::historicoProducao(tipo_, somenteTerceirizada_, data(txtDataInicial), data(txtDataFinal));
    grdVenda->limpar();
    grdVenda->definirColunas(5);
    grdVenda->definirLinhas(int(linhas.size()) + 1);
    grdVenda->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {1100, "Emissão"}, {1100, "Inicio"}, {1100, "Término"}, {4200, "Produtor/Cliente"}};
    for (int i = 0; i < 5; ++i) {
        grdVenda->definirLarguraColuna(i, colunas[i].largura);
        grdVenda->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdVenda->definirNegritoCelula(0, i, true);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const estoque::LinhaHistoricoProducao& l = linhas[i];
        grdVenda->definirTextoMatriz(i + 1, 0, QString::number(l.id));
        grdVenda->definirTextoMatriz(i + 1, 1, dataDoHistorico(l.data));
        grdVenda->definirTextoMatriz(i + 1, 2, dataDoHistorico(l.inicio));
        grdVenda->definirTextoMatriz(i + 1, 3, dataDoHistorico(l.termino));
        grdVenda->definirTextoMatriz(i + 1, 4, l.produtor);
    }
}

void frmCoOrP::requisitar()
{
    glParametro1 = escolhido_;
    descarregar();
}
