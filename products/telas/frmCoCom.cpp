#include "products/telas/frmCoCom.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/pesquisas_produto.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmCoCom::frmCoCom(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoCom"));
    setWindowTitle(QStringLiteral("Consulta por Compatibilidade"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblItemCom = ui::rotulo("lblItemCom", QStringLiteral("Item"), this);
    txtItemCom = ui::caixa("txtItemCom", this, 50);
    btnRaioItemCom = ui::botao("btnRaioItemCom", QStringLiteral("..."), this);
    cmbItemCom = ui::criar<ui::Combo>("cmbItemCom", this);
    cmbItemCom->definirEnterClica(true);
    g->addWidget(lblItemCom, 0, 0);
    g->addWidget(txtItemCom, 0, 1);
    g->addWidget(btnRaioItemCom, 0, 2);
    g->addWidget(cmbItemCom, 0, 3);
    g->setColumnStretch(3, 1);
    principal->addLayout(g);
    grdCompatibilidade = ui::criar<ui::Grade>("grdCompatibilidade", this);
    principal->addWidget(grdCompatibilidade, 1);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnRequisitar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(cmbItemCom, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbItemCom, lblItemCom, QStringLiteral("Produto"), QStringLiteral("ProdutoID"), QStringLiteral("Descricao"), {},
                              false, false);
    });
    connect(cmbItemCom, &ui::Combo::clique, this, &frmCoCom::aoClicarItem);
    connect(btnRaioItemCom, &QPushButton::clicked, this, &frmCoCom::buscarPorReferencia);
    ui::enterPressiona(txtItemCom, btnRaioItemCom);
    connect(grdCompatibilidade, &ui::Grade::clique, this, [this] {
        const int l = grdCompatibilidade->linhaMouse();
        if (l >= 1 && l < grdCompatibilidade->linhas()) gsParametro1 = grdCompatibilidade->textoMatriz(l, 2);
    });
    connect(grdCompatibilidade, &ui::Grade::cliqueDuplo, this, [this] { btnRequisitar->click(); });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimparCompatibilidade();
        msConfigurarGridCompatibilidade();
        txtItemCom->setFocus();
    });
    ui::selecionarAoFocar(txtItemCom);
    ui::selecionarAoFocar(cmbItemCom);
}

void frmCoCom::aoCarregar()
{
    // Nothing clicked yet: nothing to hand back.
    gsParametro1.clear();
    gfCentralizarFormulario(this);
    msConfigurarGridCompatibilidade();
    msLimparCompatibilidade();
}

void frmCoCom::msLimparCompatibilidade()
{
    gfMostrarMensagemRodape(QString());
    ui::definirTag(lblItemCom, QString());
    txtItemCom->clear();
    ui::definirTag(txtItemCom, QString());
    cmbItemCom->limpar();
    cmbItemCom->definirTexto(QString());
    cmbItemCom->definirTag(QString());
}

void frmCoCom::msConfigurarGridCompatibilidade() { configurarGrade(grdCompatibilidade, {{0, ""}, {6840, "Item"}, {0, ""}}); }

void frmCoCom::msMontarGridCompatibilidade()
{
    msConfigurarGridCompatibilidade();
    for (const LinhaProdutoCompativel& p : listarProdutosSubstituidosPor(cmbItemCom->tag().toLong())) {
        const int l = grdCompatibilidade->adicionarLinha();
        grdCompatibilidade->definirTextoMatriz(l, 0, QString::number(p.id));
        grdCompatibilidade->definirTextoMatriz(l, 1, p.descricao);
        grdCompatibilidade->definirTextoMatriz(l, 2, p.codigo);
    }
}

void frmCoCom::aoClicarItem()
{
    cmbItemCom->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbItemCom->indice() < 0) return;
    const long produto = cmbItemCom->dadoSelecionado();
    cmbItemCom->definirTag(produto);
    txtItemCom->setText(gfPegarCodigoProduto(produto));
    if (produto > 0) msMontarGridCompatibilidade();
    gfEnviarTecla(ui::tecla::Tab, true);
}

void frmCoCom::buscarPorReferencia()
{
    if (!gfConsistirCampoObrigatorio(txtItemCom, lblItemCom, giNivelExperiencia)) return;
    if (!gfLocalizarProdutoCodigo(txtItemCom->text(), txtItemCom, lblItemCom, cmbItemCom, 0, false)) return;
    msMontarGridCompatibilidade();
    gfEnviarTecla(ui::tecla::Tab, true);
}

QString gfConsultarCompatibilidade()
{
    ui::formulario<frmCoCom>().mostrarModal();
    return gsParametro1;
}
