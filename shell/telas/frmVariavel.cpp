#include "shell/telas/frmVariavel.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmVariavel::frmVariavel()
{
    setObjectName(QStringLiteral("frmVariavel"));
    setWindowTitle(QStringLiteral("Variáveis"));
    definirFilhoMdi(false);
    auto* fra = new QGroupBox(QStringLiteral("Lista"), this);
    grdVariavel = new ui::Grade(fra);
    grdVariavel->setObjectName(QStringLiteral("grdVariavel"));
    (new QVBoxLayout(fra))->addWidget(grdVariavel);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Lista das Variáveis Utilizadas no Campo de Observação"), this));
    l->addWidget(fra, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(btnRequisitar);
    b->addWidget(btnSair);
    l->addLayout(b);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmVariavel::msRequisitar);
    connect(grdVariavel, &ui::Grade::cliqueDuplo, this, &frmVariavel::msRequisitar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        descarregar();
    });
}

void frmVariavel::aoCarregar()
{
    gfCentralizarFormulario(this);
    msConfigurarGridVariavel();
    msMontarGrid();
}

void frmVariavel::msConfigurarGridVariavel()
{
    grdVariavel->definirColunas(3);
    grdVariavel->definirLinhas(1);
    grdVariavel->definirLarguraColuna(0, 0);
    grdVariavel->definirLarguraColuna(1, 1500);
    grdVariavel->definirLarguraColuna(2, 5420);
    grdVariavel->definirTextoMatriz(0, 1, QStringLiteral("Variável"));
    grdVariavel->definirTextoMatriz(0, 2, QStringLiteral("Descrição"));
    grdVariavel->definirSelecaoPorLinha(true);
}

void frmVariavel::msMontarGrid()
{
    grdVariavel->definirLinhas(1);
    grdVariavel->adicionarLinha(QStringLiteral("\t<<pCredSN>>\tAlíquota aplicável de cálculo do crédito (SIMPLES NACIONAL);"));
    grdVariavel->adicionarLinha(QStringLiteral(
        "\t<<vCredICMSSN>>\tValor do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (SIMPLES NACIONAL);"));
    // The first marker is current until the user picks another, so the heading is never handed back.
    grdVariavel->definirLinha(1);
}

void frmVariavel::msRequisitar()
{
    const int linha = grdVariavel->linha();
    const QString variavel = linha >= 1 ? grdVariavel->textoMatriz(linha, 1) : QString();
    if (!variavel.isEmpty())
        gsParametro1 = variavel;
    descarregar();
}
