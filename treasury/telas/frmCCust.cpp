#include "treasury/telas/frmCCust.h"

#include "common/checagens.h"
#include "common/globais.h"
#include "common/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/teclado.h"
#include "treasury/telas/montagem_tesouraria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;

namespace {

pessoas::ConfiguracaoCadastro cadastro()
{
    pessoas::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmCCust");
    c.titulo = QStringLiteral("Centros de Custo");
    c.tabela = QStringLiteral("CentroCusto");
    c.tamanho = 50;
    c.enterGrava = true;
    return c;
}

} // namespace

frmCCust::frmCCust(QWidget* pai) : CadastroSimples(cadastro(), pai)
{
    QGridLayout* g = grade();
    lblCodigo = rotulo(this, "lblCodigo", "Código");
    txtCodigo = criar<QLineEdit>(this, "txtCodigo");
    txtCodigo->setMaxLength(10);
    g->addWidget(lblCodigo, 1, 0);
    g->addWidget(txtCodigo, 1, 1);
    fraObservacao = criar<QGroupBox>(this, "fraObservacao");
    fraObservacao->setTitle(QStringLiteral("Observação"));
    txtObservacao = criar<QPlainTextEdit>(fraObservacao, "txtObservacao");
    (new QVBoxLayout(fraObservacao))->addWidget(txtObservacao);
    g->addWidget(fraObservacao, 2, 0, 1, 2);
    ui::selecionarAoFocar(txtCodigo);
    ui::selecionarAoFocar(txtObservacao);
    ui::aoDigitar(txtCodigo, [this](int& c) {
        if (c == ui::tecla::Enter && btnGravar->isEnabled()) {
            c = 0;
            gfAcionarBotao(btnGravar, ui::tecla::Enter);
        }
    });
}

QStringList frmCCust::colunasExtras() const { return {QStringLiteral("Codigo"), QStringLiteral("Observacao")}; }

void frmCCust::limparExtras()
{
    txtCodigo->clear();
    txtObservacao->clear();
}

void frmCCust::montarExtras(const db::Recordset& rs)
{
    txtCodigo->setText(rs.campo(1).toString());
    txtObservacao->setPlainText(rs.campo(2).toString());
}

bool frmCCust::consistirExtras()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, n)
           && gfConsistirCampoObrigatorio(txtObservacao, fraObservacao, n);
}

void frmCCust::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("Codigo") << QStringLiteral("Observacao");
    valores << txtCodigo->text().trimmed() << txtObservacao->toPlainText().trimmed();
}

void frmCCust::condicaoDuplicidade(QString& sql, QVariantList& parametros)
{
    // A code of another cost centre is as much a duplicate as its description.
    sql += QStringLiteral(" OR Codigo = ?");
    parametros << txtCodigo->text().trimmed();
}
