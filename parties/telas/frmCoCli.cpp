#include "parties/telas/frmCoCli.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCoCli::frmCoCli(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoCli"));
    setWindowTitle(QStringLiteral("Consulta de Clientes"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* fraConsulta = ui::criar<QGroupBox>("fraConsulta", this);
    auto* g = new QGridLayout(fraConsulta);
    txtFone1 = ui::caixa("txtFone1", fraConsulta);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", fraConsulta);
    cmbAtividade = ui::criar<ui::Combo>("cmbAtividade", fraConsulta);
    txtEmail = ui::caixa("txtEmail", fraConsulta);
    txtDataNascimento = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), fraConsulta);
    txtDataNascimento->setObjectName(QStringLiteral("txtDataNascimento"));
    g->addWidget(ui::rotulo("lblFone1", QStringLiteral("Fones"), fraConsulta), 0, 0);
    g->addWidget(txtFone1, 0, 1);
    g->addWidget(ui::rotulo("lblBairro", QStringLiteral("Bairro"), fraConsulta), 0, 2);
    g->addWidget(cmbBairro, 0, 3);
    g->addWidget(ui::rotulo("lblAtividade", QStringLiteral("Atividade"), fraConsulta), 1, 0);
    g->addWidget(cmbAtividade, 1, 1);
    g->addWidget(ui::rotulo("lblEmail", QStringLiteral("E-mail"), fraConsulta), 1, 2);
    g->addWidget(txtEmail, 1, 3);
    g->addWidget(ui::rotulo("lblDataNascimento", QStringLiteral("Fundação"), fraConsulta), 2, 0);
    g->addWidget(txtDataNascimento, 2, 1);
    grdVenda = ui::criar<ui::Grade>("grdVenda", fraConsulta);
    g->addWidget(grdVenda, 3, 0, 1, 4);
    principal->addWidget(fraConsulta);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnRequisitar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(grdVenda, &ui::Grade::clique, this, [this] {
        grdVenda->definirColuna(0);
        bool numero = false;
        const long id = grdVenda->textoMatriz(grdVenda->linha(), 0).trimmed().toLong(&numero);
        selecionado_ = numero ? id : 0;
    });
    connect(grdVenda, &ui::Grade::cliqueDuplo, btnRequisitar, &QPushButton::click);
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        glParametro1 = selecionado_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msMontarGridVenda(1, false);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void frmCoCli::aoCarregar()
{
    gfCentralizarFormulario(this);
    parametro1_ = glParametro1;
    parametro2_ = glParametro2;
    msConfigurarGridVenda();
    msLimpar();
    msMontarGridVenda(1, false);
}

void frmCoCli::msConfigurarGridVenda()
{
    grdVenda->limpar();
    grdVenda->definirColunas(7);
    grdVenda->definirColunasFixas(0);
    grdVenda->definirLinhas(1);
    grdVenda->definirLinhasFixas(1);
    const int larguras[] = {0, 1100, 2400, 2400, 1150, 1500, 1500};
    const char* titulos[] = {"", "Data", "Cliente", "Vendedor", "Número NF", "Condição", "Valor Total"};
    for (int i = 0; i < 7; ++i) {
        grdVenda->definirLarguraColuna(i, larguras[i]);
        grdVenda->definirTextoMatriz(0, i, QString::fromUtf8(titulos[i]));
    }
    for (int i : {1, 5, 6}) grdVenda->definirAlinhamentoCelula(0, i, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirNegritoLinha(0, true);
    grdVenda->definirSelecaoPorLinha(true);
}
