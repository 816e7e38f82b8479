#include "products/telas/frmCoPacte.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "products/pacote_venda.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCoPacte::frmCoPacte(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoPacte"));
    setWindowTitle(QStringLiteral("Consulta Pacote e Kit's de Venda"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Lista de Pacote e Kit´s de Vendas"), this));
    grdPacote = ui::criar<ui::Grade>("grdPacote", this);
    grdPacote->definirSelecaoPorLinha(true);
    principal->addWidget(grdPacote, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnSair}));
    resize(520, 360);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoPacte::requisitar);
    connect(grdPacote, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdPacote->linhaMouse() != 0) requisitar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        descarregar();
    });
}

void frmCoPacte::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarGridPacote();
}

void frmCoPacte::msMontarGridPacote()
{
    grdPacote->limpar();
    grdPacote->definirColunas(3);
    grdPacote->definirColunasFixas(0);
    grdPacote->definirLinhas(1);
    grdPacote->definirLinhasFixas(1);
    grdPacote->definirLarguraColuna(0, 0);
    grdPacote->definirLarguraColuna(1, 5630);
    grdPacote->definirLarguraColuna(2, 1200);
    grdPacote->definirTextoMatriz(0, 1, QStringLiteral("Descrição/Grupo de Estoque"));
    grdPacote->definirTextoMatriz(0, 2, QStringLiteral("Qtde"));
    grdPacote->definirAlinhamentoCelula(0, 2, Qt::AlignCenter);
    for (const produtos::PacoteLista& p : produtos::lerPacotesComItens()) {
        const int n = grdPacote->linhas();
        grdPacote->definirLinhas(n + 1);
        grdPacote->definirTextoMatriz(n, 0, QString::number(p.pacoteId));
        grdPacote->definirTextoMatriz(n, 1, QStringLiteral(" ") + p.descricao);
        grdPacote->definirTextoMatriz(n, 2, gfTextoValor(p.quantidade));
    }
}

void frmCoPacte::requisitar()
{
    // With no kit listed nothing is handed back: the form adds nothing.
    const int linha = grdPacote->linha();
    if (grdPacote->linhas() < 2 || linha < 1) {
        glParametro1 = 0;
        gsParametro1.clear();
        descarregar();
        return;
    }
    glParametro1 = grdPacote->textoMatriz(linha, 0).toLong();
    gsParametro1 = grdPacote->textoMatriz(linha, 1);
    descarregar();
}
