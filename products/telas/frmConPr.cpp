#include "products/telas/frmConPr.h"

#include "common/globais.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "products/pesquisas_produto.h"
#include "products/telas/apoio_telas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmConPr::frmConPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConPr"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* fraLista = ui::criar<QGroupBox>("fraLista", this);
    fraLista->setTitle(QStringLiteral("Lista de Produtos"));
    auto* ll = new QVBoxLayout(fraLista);
    grdProduto = ui::criar<ui::Grade>("grdProduto", fraLista);
    ll->addWidget(grdProduto);
    principal->addWidget(fraLista, 1);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(btnRequisitar, &QPushButton::clicked, this, &frmConPr::requisitar);
    connect(grdProduto, &ui::Grade::cliqueDuplo, this, &frmConPr::requisitar);
    ui::aoTeclar(grdProduto, [this](int& c, Qt::KeyboardModifiers) {
        if (c != ui::tecla::Enter) return;
        c = 0;
        requisitar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        descarregar();
    });
}

void frmConPr::aoCarregar()
{
    ui::CursorOcupado ocupado;
    gsParametro1.clear();
    move(0, 0);
    msMontarGridProduto();
}

void frmConPr::msConfigurarGridProduto()
{
    configurarGrade(grdProduto, {{0, ""}, {6300, "Descrição"}, {2500, "Referência", Qt::AlignRight}, {2500, "Código", Qt::AlignRight}});
}

void frmConPr::msMontarGridProduto()
{
    msConfigurarGridProduto();
    for (const LinhaProdutoSaida& p : listarProdutosSaida()) {
        const int l = grdProduto->adicionarLinha();
        grdProduto->definirTextoMatriz(l, 0, QString::number(p.id));
        grdProduto->definirTextoMatriz(l, 1, p.descricao);
        grdProduto->definirTextoMatriz(l, 2, p.codigo);
        grdProduto->definirTextoMatriz(l, 3, p.codigoBarra);
    }
    if (grdProduto->linhas() > 1) grdProduto->definirLinha(1);
}

void frmConPr::requisitar()
{
    const int l = grdProduto->linha();
    gsParametro1 = l >= 1 && l < grdProduto->linhas() ? grdProduto->textoMatriz(l, 3).trimmed() : QString();
    descarregar();
}

QString gfConsultarProdutoCodigoBarra()
{
    ui::formulario<frmConPr>().mostrarModal();
    return gsParametro1;
}
