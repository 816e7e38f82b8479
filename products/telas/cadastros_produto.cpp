#include "products/telas/cadastros_produto.h"

#include "common/checagens.h"
#include "common/combos.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "shell/janelas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pessoas::ConfiguracaoCadastro;

namespace {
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

QLineEdit* caixa(QWidget* pai, const char* nome)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    return t;
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}
} // namespace

frmgprod::frmgprod(QWidget* pai) : CadastroSimples(config("frmgprod", "Grupos de Itens", "GrupoProduto", 30), pai) {}

frmmarca::frmmarca(QWidget* pai) : CadastroSimples(config("frmmarca", "Marcas", "Marca", 30), pai) {}

// --- Units of measure ---

frmunime::frmunime(QWidget* pai) : CadastroSimples(config("frmunime", "Unidades de Medida", "UnidadeMedida", 30), pai)
{
    grade()->addWidget(rotulo(this, "lblTitulo", "Manutenção do Cadastro de Unidade de Medida"), 1, 0, 1, 2);
    lblSimbolo = rotulo(this, "lblSimbolo", "Simbologia");
    txtSimbolo = caixa(this, "txtSimbolo");
    lblSimboloFCI = rotulo(this, "lblSimboloFCI", "Simbologia FCI");
    txtSimboloFCI = caixa(this, "txtSimboloFCI");
    grade()->addWidget(lblSimbolo, 2, 0);
    grade()->addWidget(txtSimbolo, 2, 1);
    grade()->addWidget(lblSimboloFCI, 3, 0);
    grade()->addWidget(txtSimboloFCI, 3, 1);
    ui::aoFocar(txtSimbolo, [this] { gfSelecionarTexto(txtSimbolo); });
    ui::aoDigitar(txtSimbolo, [this](int& c) { gfAcionarBotao(btnGravar, c); });
}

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

bool frmunime::consistirExtras()
{
    return gfConsistirCampoObrigatorio(txtSimbolo, lblSimbolo, giNivelExperiencia) && gfConsistirCampoObrigatorio(txtSimboloFCI, lblSimboloFCI, giNivelExperiencia);
}

void frmunime::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("Simbologia") << QStringLiteral("SimbologiaFCI");
    valores << txtSimbolo->text().trimmed() << txtSimboloFCI->text().trimmed();
}

// --- Sub-groups ---

frmSGrPr::frmSGrPr(QWidget* pai) : CadastroSimples(config("frmSGrPr", "Sub-Grupos de Itens", "SubGrupoProduto", 50), pai)
{
    lblGrupo = rotulo(this, "lblGrupo", "Grupo");
    cmbGrupo = new ui::Combo(this, false);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    btnBuscarGrupo = new QPushButton(QStringLiteral("..."), this);
    btnBuscarGrupo->setObjectName(QStringLiteral("btnBuscarGrupo"));
    btnBuscarGrupo->setAutoDefault(false);
    grade()->addWidget(lblGrupo, 1, 0);
    grade()->addWidget(cmbGrupo, 1, 1);
    grade()->addWidget(btnBuscarGrupo, 1, 2);
    connect(cmbGrupo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbGrupo, lblGrupo, QStringLiteral("GrupoProduto"), QStringLiteral("GrupoProdutoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    ui::aoDigitar(cmbGrupo, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(btnBuscarGrupo, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = gfCriarJanela(QStringLiteral("frmgprod"))) f->mostrar();
    });
}

QStringList frmSGrPr::colunasExtras() const { return {QStringLiteral("GrupoProdutoID")}; }

void frmSGrPr::limparExtras()
{
    cmbGrupo->limpar();
    cmbGrupo->definirTag(QString());
}

void frmSGrPr::montarExtras(const db::Recordset& rs)
{
    gfCarregarComboRegistro(cmbGrupo, lblGrupo, QStringLiteral("GrupoProduto"), QStringLiteral("GrupoProdutoID"),
                            QStringLiteral("Descricao"), gfTratarNuloInteiro(rs.campo(1)));
    if (cmbGrupo->quantidade() > 0) return;
    // A sub-group whose group is gone is not shown.
    definirIdCarregado(0);
    cmbDescricao->setEditText(QString());
    btnExcluir->setEnabled(false);
}

bool frmSGrPr::consistirExtras() { return gfConsistirCampoLista(cmbGrupo, lblGrupo, giNivelExperiencia); }

void frmSGrPr::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("GrupoProdutoID");
    valores << qlonglong(cmbGrupo->dadoSelecionado());
}
