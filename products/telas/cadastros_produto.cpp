/*
 * Defines four small registers by handing a table name, a title and a size to the shared register
 * classes, which do the common work. Groups and brands need nothing more, sub-groups also name
 * their parent table and its window, and units of measure add two symbol fields through the
 * overridden methods. Those methods must agree on the names and order of the two columns.
 */
#include "products/telas/cadastros_produto.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cadastros::ConfiguracaoCadastro;

namespace {
// Switches on gravaUnidade and enterGrava for all four registers. The title is decoded as UTF-8 so
// that it may hold accents; the form and table names must stay plain Latin-1.
ConfiguracaoCadastro config(const char* nome, const char* titulo, const char* tabela, int tamanho)
{
    ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = tamanho;
    c.gravaUnidade = true;
    c.enterGrava = true;
    return c;
}
} // namespace

frmgprod::frmgprod(QWidget* pai) : CadastroSimples(config("frmgprod", "Grupos de Itens", "GrupoProduto", 30), pai) {}

frmmarca::frmmarca(QWidget* pai) : CadastroSimples(config("frmmarca", "Marcas", "Marca", 30), pai) {}

// --- Units of measure ---

frmunime::frmunime(QWidget* pai) : CadastroSimples(config("frmunime", "Unidades de Medida", "UnidadeMedida", 30), pai)
{
    grade()->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Manutenção do Cadastro de Unidade de Medida"), this), 1, 0,
                       1, 2);
    lblSimbolo = ui::rotulo("lblSimbolo", QStringLiteral("Simbologia"), this);
    txtSimbolo = ui::caixa("txtSimbolo", this);
    lblSimboloFCI = ui::rotulo("lblSimboloFCI", QStringLiteral("Simbologia FCI"), this);
    txtSimboloFCI = ui::caixa("txtSimboloFCI", this);
    grade()->addWidget(lblSimbolo, 2, 0);
    grade()->addWidget(txtSimbolo, 2, 1);
    grade()->addWidget(lblSimboloFCI, 3, 0);
    grade()->addWidget(txtSimboloFCI, 3, 1);
    ui::aoFocar(txtSimbolo, [this] { gfSelecionarTexto(txtSimbolo); });
    ui::aoDigitar(txtSimbolo, [this](int& c) { gfAcionarBotao(btnGravar, c); });
}

// This order is what montarExtras() relies on: Simbologia is read as field 1 and SimbologiaFCI as
// field 2. A column inserted between them would shift the second index.
QStringList frmunime::colunasExtras() const { return {QStringLiteral("Simbologia"), QStringLiteral("SimbologiaFCI")}; }

void frmunime::limparExtras()
{
    txtSimbolo->clear();
    txtSimboloFCI->clear();
}

void frmunime::montarExtras(const db::Recordset& rs)
{
    txtSimbolo->setText(rs.campo(1).toString());
    txtSimboloFCI->setText(rs.campo(2).toString());
}

// The second field is checked only when the first has passed, so one failure at a time is shown.
bool frmunime::consistirExtras()
{
    return gfConsistirCampoObrigatorio(txtSimbolo, lblSimbolo, giNivelExperiencia) && gfConsistirCampoObrigatorio(txtSimboloFCI, lblSimboloFCI, giNivelExperiencia);
}

// Columns and values are paired by position, so both lists must grow in the same order. The flag
// is left unnamed because an insert and an update write the same two columns.
void frmunime::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("Simbologia") << QStringLiteral("SimbologiaFCI");
    valores << txtSimbolo->text().trimmed() << txtSimboloFCI->text().trimmed();
}

// --- Sub-groups ---

frmSGrPr::frmSGrPr(QWidget* pai)
    : CadastroSubGrupo(config("frmSGrPr", "Sub-Grupos de Itens", "SubGrupoProduto", 50),
                       {QStringLiteral("GrupoProduto"), QStringLiteral("frmgprod"), false}, pai)
{
}
