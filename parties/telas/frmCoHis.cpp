#include "parties/telas/frmCoHis.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmCoHis::frmCoHis(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoHis"));
    setWindowTitle(QStringLiteral("Histórico de Observações"));
    definirFilhoMdi(false);
    auto* g = new QGridLayout(this);
    optDescricao = new QRadioButton(QStringLiteral("Descrição"), this);
    optDescricao->setObjectName(QStringLiteral("optDescricao"));
    optHistorico = new QRadioButton(QStringLiteral("Histórico/Observação"), this);
    optHistorico->setObjectName(QStringLiteral("optHistorico"));
    txtProcurar = new QLineEdit(this);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    btnProcurar = new QPushButton(QStringLiteral("..."), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    grdVenda = new ui::Grade(this);
    grdVenda->setObjectName(QStringLiteral("grdVenda"));
    btnRequisitar = new QPushButton(QStringLiteral("&Requisitar"), this);
    btnRequisitar->setObjectName(QStringLiteral("btnRequisitar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    g->addWidget(optDescricao, 0, 0);
    g->addWidget(optHistorico, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Procura"), this), 1, 0);
    g->addWidget(txtProcurar, 1, 1);
    g->addWidget(btnProcurar, 1, 2);
    g->addWidget(grdVenda, 2, 0, 1, 3);
    g->addWidget(btnRequisitar, 3, 1);
    g->addWidget(btnSair, 3, 2);
    connect(btnProcurar, &QPushButton::clicked, this, &frmCoHis::procurar);
    ui::aoDigitar(txtProcurar, [this](int& c) {
        if (c != ui::tecla::Enter) return;
        c = 0;
        procurar();
        txtProcurar->setFocus();
    });
    connect(grdVenda, &ui::Grade::clique, this, &frmCoHis::escolher);
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] {
        escolher();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        gsParametro1 = escolhido_;
        descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        glParametro1 = 0;
        descarregar();
    });
}

void frmCoHis::aoCarregar()
{
    gfCentralizarFormulario(this);
    optDescricao->setChecked(true);
    montarLista();
}

void frmCoHis::montarLista()
{
    txtProcurar->clear();
    grdVenda->limpar();
    grdVenda->definirColunas(3);
    grdVenda->definirColunasFixas(0);
    grdVenda->definirLinhas(1);
    grdVenda->definirLinhasFixas(1);
    grdVenda->definirLarguraColuna(0, 0);
    grdVenda->definirLarguraColuna(1, 3000);
    grdVenda->definirLarguraColuna(2, 6400);
    grdVenda->definirTextoMatriz(0, 1, QStringLiteral("Descrição"));
    grdVenda->definirTextoMatriz(0, 2, QStringLiteral("Histórico/Observação"));
    grdVenda->definirNegritoLinha(0, true);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT HistoricoID, Descricao, Observacao FROM Historico ORDER BY Descricao"));
    for (; !rs.eof(); rs.moveNext()) {
        const int n = grdVenda->linhas();
        grdVenda->definirLinhas(n + 1);
        grdVenda->definirTextoMatriz(n, 0, QString::number(gfTratarNuloInteiro(rs.campo(0))));
        grdVenda->definirTextoMatriz(n, 1, rs.campo(1).toString());
        grdVenda->definirTextoMatriz(n, 2, rs.campo(2).toString());
    }
}

void frmCoHis::procurar()
{
    const QString texto = txtProcurar->text().toUpper();
    if (texto.isEmpty()) return;
    const int coluna = optDescricao->isChecked() ? 1 : 2;
    for (int linha = 1; linha < grdVenda->linhas(); ++linha)
        if (grdVenda->textoMatriz(linha, coluna).toUpper().contains(texto)) {
            grdVenda->definirLinha(linha);
            grdVenda->definirLinhaTopo(linha);
            grdVenda->irParaLinha(linha);
            return;
        }
}

void frmCoHis::escolher()
{
    const int linha = grdVenda->linha();
    if (grdVenda->linhas() < 2 || linha < 1) return;
    glParametro1 = grdVenda->textoMatriz(linha, 0).toLong();
    escolhido_ = grdVenda->textoMatriz(linha, 2);
}
