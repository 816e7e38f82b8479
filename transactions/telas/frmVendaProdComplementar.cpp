#include "transactions/telas/frmVendaProdComplementar.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/ui/controles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmVendaProdComplementar::frmVendaProdComplementar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaProdComplementar"));
    setWindowTitle(QStringLiteral("Descrição Complementar"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* moldura = ui::moldura("fraDescricao", QStringLiteral("Descrição Complementar do Produto / Item"), this);
    lblProduto = ui::empilhar(ui::rotulo("lblProduto", QString(), moldura));
    lblTransacao = ui::rotulo("lblTransacao", QString(), moldura);
    lblTransacaoProdutoId = ui::rotulo("lblTransacaoProdutoId", QString(), moldura);
    lblTransacao->hide();
    lblTransacaoProdutoId->hide();
    txtDescricao = ui::empilhar(ui::criar<QPlainTextEdit>("txtDescricao", moldura));
    principal->addWidget(moldura);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Continuar", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, [this] {
        gsParametro4 = txtDescricao->toPlainText();
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmVendaProdComplementar::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    if (glParametro2 > 0) msMontarDescricao();
}

void frmVendaProdComplementar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    txtDescricao->clear();
    btnGravar->setEnabled(true);
}

void frmVendaProdComplementar::msMontarDescricao()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DescricaoComplementar FROM TransacaoProduto WHERE TransacaoProdutoID = ?"),
        {qlonglong(glParametro2)});
    if (!rs.eof()) txtDescricao->setPlainText(rs.campo(0).toString());
}

void gfAbrirDescricaoComplementarProduto(const QString& psRotuloProduto)
{
    // A new line has no stored description, whatever an earlier opening left behind.
    comum::abrirModal<frmVendaProdComplementar>({.glParametro2 = 0L, .gsParametro4 = QString()},
                                                [&](frmVendaProdComplementar& dialogo) {
                                                    dialogo.lblProduto->setText(psRotuloProduto);
                                                });
}
