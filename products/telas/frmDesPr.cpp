#include "products/telas/frmDesPr.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmDesPr::frmDesPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDesPr"));
    setWindowTitle(QStringLiteral("Descontos por Produto"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), this);
    txtProduto = ui::caixa("txtProduto", this, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), this);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", this);
    lblDesconto = ui::rotulo("lblDesconto", QStringLiteral("Desconto (%)"), this);
    txtDesconto = ui::caixa("txtDesconto", this, 12);
    g->addWidget(lblProduto, 0, 0);
    g->addWidget(txtProduto, 0, 1);
    g->addWidget(btnRaioProduto, 0, 2);
    g->addWidget(cmbProduto, 0, 3);
    g->addWidget(lblDesconto, 1, 0);
    g->addWidget(txtDesconto, 1, 1);
    g->setColumnStretch(3, 1);
    principal->addLayout(g);
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    principal->addWidget(grdProduto, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));
    resize(ui::twipsParaPixelsX(8200), ui::twipsParaPixelsY(5200));

    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        const QString digitado = cmbProduto->currentText();
        msLimparProduto();
        cmbProduto->setEditText(digitado);
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbProduto, lblProduto, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        const int tecla = ui::Combo::ultimaTecla();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || cmbProduto->indice() < 0) return;
        emEdicao_ = 0;
        cmbProduto->definirTag(cmbProduto->dadoSelecionado());
        txtProduto->setText(gfPegarCodigoProduto(cmbProduto->dadoSelecionado()));
        txtDesconto->setFocus();
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmDesPr::buscarCodigo);
    connect(txtProduto, &QLineEdit::returnPressed, this, &frmDesPr::buscarCodigo);
    connect(txtDesconto, &QLineEdit::returnPressed, this, [this] {
        if (btnGravar->isEnabled()) btnGravar->click();
    });
    connect(grdProduto, &ui::Grade::clique, this, &frmDesPr::carregarLinha);
    connect(btnGravar, &QPushButton::clicked, this, &frmDesPr::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmDesPr::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimparProduto();
        txtProduto->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmDesPr::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Only the three discount tables are accepted by name: the name never reaches a statement otherwise.
    tabela_ = tabelaDesconto(gsParametro1);
    // The screen that opens this one is still the active window while it loads: its right is this one's.
    ui::Formulario* chamador = ui::formularioAtivo();
    permissao_ = chamador && chamador != this ? qint16(chamador->tag().toInt()) : 0;
    cliente_ = glParametro1;
    glParametro1 = 0;
    gsParametro1.clear();
    if (tabela_) setWindowTitle(tabela_->titulo);
    btnGravar->setEnabled(tabela_.has_value());
    configurarGrade(grdProduto, {{0, ""},
                                 {1400, "Código", Qt::AlignRight},
                                 {4720, "Item"},
                                 {1300, "Desconto (%)", Qt::AlignRight}});
    msLimparProduto();
    msMontarGrid();
}

void frmDesPr::msLimparProduto()
{
    emEdicao_ = 0;
    txtProduto->clear();
    cmbProduto->limpar();
    cmbProduto->setEditText(QString());
    cmbProduto->definirTag(QString());
    txtDesconto->clear();
    btnExcluir->setEnabled(false);
}

void frmDesPr::msMontarGrid()
{
    grdProduto->definirLinhas(1);
    if (!tabela_) return;
    for (const LinhaDesconto& l : listarDescontosCliente(*tabela_, cliente_)) {
        const int r = grdProduto->adicionarLinha();
        grdProduto->definirTextoMatriz(r, 0, QString::number(l.id));
        grdProduto->definirTextoMatriz(r, 1, l.codigo);
        grdProduto->definirTextoMatriz(r, 2, l.descricao);
        grdProduto->definirTextoMatriz(r, 3, gfFormatarValor(l.percentual));
    }
}

void frmDesPr::buscarCodigo()
{
    if (txtProduto->text().trimmed().isEmpty()) {
        gfMostrarMensagemRodape(mensagemObrigatorio(lblProduto->text()));
        return;
    }
    emEdicao_ = 0;
    if (gfLocalizarProdutoCodigo(txtProduto->text(), txtProduto, lblProduto, cmbProduto, 0, false))
        txtDesconto->setFocus();
}

void frmDesPr::carregarLinha()
{
    if (!tabela_) return;
    const long id = chaveClicada(grdProduto);
    if (id == 0) return;
    const auto l = lerDescontoCliente(*tabela_, id);
    if (!l) return;
    emEdicao_ = l->id;
    txtProduto->setText(l->codigo);
    cmbProduto->limpar();
    cmbProduto->adicionarItem(l->descricao, l->produtoID);
    cmbProduto->definirIndice(0);
    cmbProduto->definirTag(l->produtoID);
    emEdicao_ = l->id;
    txtDesconto->setText(gfFormatarValor(l->percentual));
    btnExcluir->setEnabled(true);
}

void frmDesPr::gravar()
{
    if (!tabela_) return;
    ui::CursorOcupado ocupado;
    DescontoCliente d;
    d.id = emEdicao_;
    d.produtoID = cmbProduto->tag().toLong();
    d.percentual = txtDesconto->text();
    if (!aprovar(this, consistirDescontoCliente(*tabela_, cliente_, d))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Item?"))) return;
    comum::mostrarResultado(gravarDescontoCliente(*tabela_, cliente_, d, permissao_), this);
    msMontarGrid();
    msLimparProduto();
    txtProduto->setFocus();
}

void frmDesPr::excluir()
{
    if (!tabela_ || emEdicao_ == 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirDescontoCliente(*tabela_, emEdicao_, permissao_), this);
    msLimparProduto();
    msMontarGrid();
    txtProduto->setFocus();
}
