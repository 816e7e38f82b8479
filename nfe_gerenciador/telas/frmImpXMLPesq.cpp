#include "nfe_gerenciador/telas/frmImpXMLPesq.h"

#include "common/globais.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/relacionamento_nfe.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

frmImpXMLPesq::frmImpXMLPesq(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImpXMLPesq"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Pesquisar de Relacionamentos (Fornecedor x Produto)"));
    auto* l = new QVBoxLayout(this);
    auto* opcoes = new QHBoxLayout;
    optProcurar1 = ui::criar<QRadioButton>("optProcurar1", this);
    optProcurar1->setText(QStringLiteral("Referência"));
    optProcurar2 = ui::criar<QRadioButton>("optProcurar2", this);
    optProcurar2->setText(QStringLiteral("Fornecedor"));
    opcoes->addWidget(optProcurar1);
    opcoes->addWidget(optProcurar2);
    opcoes->addStretch();
    l->addLayout(opcoes);
    fraProcurar = ui::moldura("fraProcurar", QStringLiteral("Pesquisa por Referência"), this);
    auto* dentro = new QWidget(fraProcurar);
    auto* h = new QHBoxLayout(dentro);
    h->setContentsMargins(0, 0, 0, 0);
    txtProcurar = ui::caixa("txtProcurar", dentro, 100);
    btnProcurar = ui::botao("btnProcurar", QStringLiteral("Procurar"), dentro);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", dentro);
    h->addWidget(txtProcurar, 1);
    h->addWidget(btnProcurar);
    h->addWidget(cmbCliente, 1);
    ui::empilharWidget(dentro);
    l->addWidget(fraProcurar);
    grdGrade = ui::criar<ui::Grade>("grdGrade", this);
    grdGrade->setMinimumHeight(160);
    l->addWidget(grdGrade, 1);
    auto* b = new QHBoxLayout;
    btnLimparPesq = ui::botao("btnLimparPesq", QStringLiteral("&Limpar"), this);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btnLimparPesq, btnRequisitar, btnSair}) b->addWidget(p);
    l->addLayout(b);

    for (QRadioButton* o : {optProcurar1, optProcurar2})
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) aplicarOpcao();
        });
    connect(txtProcurar, &QLineEdit::returnPressed, btnProcurar, &QPushButton::click);
    connect(btnProcurar, &QPushButton::clicked, this, &frmImpXMLPesq::msProcurar);
    connect(cmbCliente, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbCliente, fraProcurar, QStringLiteral("4"), false, false, true); });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        msListar();
        focusNextChild();
    });
    connect(grdGrade, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdGrade->linha() > 0 && grdGrade->textoMatriz(grdGrade->linha(), 0).toLong() > 0) devolver();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmImpXMLPesq::devolver);
    connect(btnLimparPesq, &QPushButton::clicked, this, [this] {
        cmbCliente->limpar();
        cmbCliente->definirTag(QString());
        txtProcurar->clear();
        msListar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmImpXMLPesq::aoCarregar()
{
    gfCentralizarFormulario(this);
    glParametro2 = 0;
    optProcurar1->setChecked(true);
    aplicarOpcao();
}

void frmImpXMLPesq::aplicarOpcao()
{
    const bool referencia = optProcurar1->isChecked();
    fraProcurar->setTitle(referencia ? QStringLiteral("Pesquisa por Referência")
                                     : QStringLiteral("Pesquisa por Fornecedor"));
    txtProcurar->setVisible(referencia);
    btnProcurar->setVisible(referencia);
    cmbCliente->setVisible(!referencia);
    msListar();
}

void frmImpXMLPesq::msListar()
{
    grdGrade->limpar();
    grdGrade->definirColunas(6);
    grdGrade->definirLinhas(1);
    grdGrade->definirLinhasFixas(1);
    grdGrade->definirSelecaoPorLinha(true);
    const QStringList titulos{QString(),
                              QStringLiteral("Seq."),
                              QStringLiteral("Fornecedor"),
                              QStringLiteral("Referencia"),
                              QStringLiteral("Codigo Produto"),
                              QStringLiteral("CFOP")};
    const int larguras[] = {0, 700, 3000, 1500, 1800, 800};
    for (int c = 0; c < 6; ++c) {
        grdGrade->definirTextoMatriz(0, c, titulos[c]);
        grdGrade->definirLarguraColuna(c, larguras[c]);
    }
    const long fornecedor = optProcurar2->isChecked() ? cmbCliente->tag().toLong() : 0;
    for (const LinhaRelacionamento& r : mfListarRelacionamentos(fornecedor))
        grdGrade->adicionarLinha(QString::number(r.id) + u'\t' + QString::number(r.id).rightJustified(4, u'0')
                                 + QStringLiteral("\t ") + r.fornecedor + QStringLiteral("\t ") + r.referencia
                                 + QStringLiteral("\t ") + r.codigoProduto + QStringLiteral("\t ") + r.cfop);
}

void frmImpXMLPesq::msProcurar()
{
    const QString t = txtProcurar->text().trimmed();
    if (t.isEmpty()) return;
    for (int i = 1; i < grdGrade->linhas(); ++i)
        if (grdGrade->textoMatriz(i, 3).contains(t, Qt::CaseInsensitive)) {
            grdGrade->definirLinha(i);
            grdGrade->definirLinhaTopo(i);
            return;
        }
}

void frmImpXMLPesq::devolver()
{
    const int linha = grdGrade->linha();
    glParametro2 = linha > 0 ? grdGrade->textoMatriz(linha, 0).toLong() : 0;
    descarregar();
}
