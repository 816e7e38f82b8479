#include "production/telas/frmContrBenefPesq.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "production/entradas_terceiro.h"
#include "production/telas/grades_terceiros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace industrializacao;

frmContrBenefPesq::frmContrBenefPesq(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmContrBenefPesq"));
    setWindowTitle(QStringLiteral("Pesquisa de Produto de Terceiros em Estqoue"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraOpcao = ui::moldura("fraOpcao", QStringLiteral("Opção de Pesquisa"), this);
    optPesquisa = new ui::GrupoOpcoes(this);
    auto* optDescricao = new QRadioButton(QStringLiteral("Nº Nota"), fraOpcao);
    optDescricao->setObjectName(QStringLiteral("optDescricao"));
    auto* optHistorico = new QRadioButton(QStringLiteral("Produto/Descrição"), fraOpcao);
    optHistorico->setObjectName(QStringLiteral("optHistorico"));
    optPesquisa->adicionar(1, optDescricao);
    optPesquisa->adicionar(2, optHistorico);
    fraOpcao->layout()->addWidget(optDescricao);
    fraOpcao->layout()->addWidget(optHistorico);
    auto* fraProcura = ui::moldura("fraProcura", QStringLiteral("Pesquisa por Descrição"), this);
    auto* linha = new QHBoxLayout;
    static_cast<QVBoxLayout*>(fraProcura->layout())->addLayout(linha);
    linha->addWidget(ui::rotulo("lblProcurar", QStringLiteral("Procura"), this));
    txtProcurar = ui::caixa("txtProcurar", this, 30);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("..."), this);
    linha->addWidget(txtProcurar, 1);
    linha->addWidget(btnRaioPesquisa);
    topo->addWidget(fraOpcao);
    topo->addWidget(fraProcura, 1);
    principal->addLayout(topo);
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(640, 300);
    principal->addWidget(grdProduto, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnSair}));

    ui::aoFocar(txtProcurar, [this] { gfSelecionarTexto(txtProcurar); });
    ui::aoDigitar(txtProcurar, [this](int& c) {
        if (c != 13) return;
        c = 0;
        msProcurarNaGrade();
    });
    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmContrBenefPesq::msProcurarNaGrade);
    const auto escolher = [this] {
        glParametro2 = grdProduto->linha() > 0 ? grdProduto->textoMatriz(grdProduto->linha(), 0).toLong() : 0;
    };
    connect(grdProduto, &ui::Grade::clique, this, escolher);
    connect(grdProduto, &ui::Grade::cliqueDuplo, this, [this, escolher] {
        escolher();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro2 = 0;
        gsParametro1.clear();
        descarregar();
    });
}

void frmContrBenefPesq::aoCarregar()
{
    gfCentralizarFormulario(this);
    optPesquisa->marcar(1);
    msMontarGrid();
}

void frmContrBenefPesq::msMontarGrid()
{
    prepararGradeTerceiros(grdProduto, {{"", 0},
                                        {"Nº Nota", 1200},
                                        {"Produto", 5200},
                                        {"UND", 600, Qt::AlignCenter},
                                        {"Saldo em Estoque", 1600, Qt::AlignRight}});
    // What is still free for orders: after every allotment and every consumption of the line.
    int l = 0;
    for (const EntradaTerceiro& e : entradasTerceiro({.pessoaId = glParametro1})) {
        if (e.saldoLivre() <= 0) continue;
        grdProduto->definirLinhas(++l + 1);
        grdProduto->definirTextoMatriz(l, 0, QString::number(e.transacaoProdutoId));
        grdProduto->definirTextoMatriz(l, 1, e.notaFiscal);
        grdProduto->definirTextoMatriz(l, 2, QLatin1Char(' ') + e.descricao + QLatin1Char(' ') + e.gradeDescricao);
        grdProduto->definirTextoMatriz(l, 3, e.unidade.toUpper());
        grdProduto->definirTextoMatriz(l, 4, gfFormatarNumeroBrasil(e.saldoLivre(), 2));
        grdProduto->definirAlinhamentoCelula(l, 4, Qt::AlignRight);
        colorirLinhaTerceiros(grdProduto, l);
    }
}

void frmContrBenefPesq::msProcurarNaGrade()
{
    const QString procurado = txtProcurar->text().trimmed();
    if (procurado.isEmpty()) return;
    ui::CursorOcupado ocupado;
    const int coluna = optPesquisa->indiceMarcado() == 1 ? 1 : 2;
    for (int l = 1; l < grdProduto->linhas(); ++l)
        if (grdProduto->textoMatriz(l, coluna).contains(procurado, Qt::CaseInsensitive)) {
            grdProduto->definirLinhaTopo(l);
            grdProduto->definirLinha(l);
            break;
        }
    txtProcurar->setFocus();
}
