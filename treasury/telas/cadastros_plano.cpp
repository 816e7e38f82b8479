#include "treasury/telas/cadastros_plano.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"
#include "treasury/plano_contas.h"
#include "platform/ui/controles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tesouraria {

namespace {

cadastros::ConfiguracaoCadastro configuracaoPlano(const char* nome, const char* titulo, const char* tabela, int tamanho)
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = tamanho;
    c.gravaUnidade = true;
    return c;
}

} // namespace

CadastroPlano::CadastroPlano(cadastros::ConfiguracaoCadastro c, QString colunaSenso, const Pai* pai, QWidget* janela)
    : CadastroSimples(std::move(c), janela), colunaSenso_(std::move(colunaSenso))
{
    QGridLayout* g = grade();
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), this);
    txtCodigo = ui::caixa("txtCodigo", this, 20);
    g->addWidget(lblCodigo, 1, 0);
    g->addWidget(txtCodigo, 1, 1);
    fraTipo = ui::criar<QGroupBox>("fraTipo", this);
    fraTipo->setTitle(QStringLiteral("Tipo"));
    auto* tipos = new QHBoxLayout(fraTipo);
    optSenso[0] = ui::criar<QRadioButton>("optSenso0", fraTipo);
    optSenso[0]->setText(QStringLiteral("Receitas"));
    optSenso[1] = ui::criar<QRadioButton>("optSenso1", fraTipo);
    optSenso[1]->setText(QStringLiteral("Despesas"));
    for (QRadioButton* o : optSenso) {
        tipos->addWidget(o);
        ui::enterPressiona(o, btnGravar);
    }
    g->addWidget(fraTipo, 2, 0, 1, 2);
    ui::enterPressiona(txtCodigo, btnGravar);
    ui::selecionarAoFocar(txtCodigo);
    if (!pai) return;

    colunaPai_ = QLatin1String(pai->coluna);
    tabelaPai_ = QLatin1String(pai->tabela);
    lblPai = ui::rotulo(pai->rotulo, QString::fromUtf8(pai->texto), this);
    cmbPai = ui::criar<ui::Combo>(pai->combo, this);
    cmbPai->definirEnterClica(true);
    btnBuscarPai = ui::botao(pai->botao, QStringLiteral("..."), this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cmbPai, 1);
    linha->addWidget(btnBuscarPai);
    g->addWidget(lblPai, 3, 0);
    g->addLayout(linha, 3, 1);
    ui::selecionarAoFocar(cmbPai);
    const auto montar = pai->montar;
    connect(cmbPai, &ui::Combo::abrindoLista, this, [this, montar] {
        ui::Combo::definirUltimaTecla(0);
        montar(cmbPai, lblPai, sensoEscolhido());
    });
    connect(cmbPai, &ui::Combo::clique, this, [this] {
        cmbPai->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPai->indice() < 0) return;
        cmbPai->definirTag(cmbPai->dadoSelecionado());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), true);
    });
    // Another direction leaves the chosen parent behind.
    for (QRadioButton* o : optSenso)
        connect(o, &QRadioButton::clicked, this, [this] {
            cmbPai->definirTag(0L);
            cmbPai->limpar();
        });
    const QString janelaPai = QLatin1String(pai->janela);
    connect(btnBuscarPai, &QPushButton::clicked, this, [janelaPai] {
        if (ui::Formulario* f = ui::criarJanela(janelaPai)) {
            f->mostrar();
            f->setFocus();
        }
    });
}

int CadastroPlano::sensoEscolhido() const { return optSenso[0]->isChecked() ? kSensoReceitas : kSensoDespesas; }

QStringList CadastroPlano::colunasExtras() const
{
    QStringList c{QStringLiteral("Numero"), colunaSenso_};
    if (cmbPai) c << colunaPai_;
    return c;
}

void CadastroPlano::limparExtras()
{
    txtCodigo->clear();
    optSenso[0]->setChecked(true);
    if (cmbPai) {
        cmbPai->limpar();
        cmbPai->setEditText(QString());
        cmbPai->definirTag(QString());
    }
}

void CadastroPlano::montarExtras(const db::Recordset& rs)
{
    txtCodigo->setText(rs.campo(1).toString());
    (rs.campo(2).toInt() == kSensoReceitas ? optSenso[0] : optSenso[1])->setChecked(true);
    if (!cmbPai) return;
    const long pai = long(rs.campo(3).toLongLong());
    cmbPai->limpar();
    cmbPai->setEditText(gfPegarCampoPorID(pai, tabelaPai_, QStringLiteral("Descricao")));
    cmbPai->definirTag(pai);
}

bool CadastroPlano::consistirExtras()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, n)) return false;
    return !cmbPai || gfConsistirCampoPesquisa(cmbPai, lblPai, n, btnBuscarPai);
}

void CadastroPlano::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("Numero") << colunaSenso_;
    valores << txtCodigo->text().trimmed() << sensoEscolhido();
    if (cmbPai) {
        const long pai = cmbPai->tag().toLong();
        colunas << colunaPai_;
        valores << (pai == 0 ? QVariant() : QVariant(qlonglong(pai)));
    }
}

} // namespace tesouraria

using namespace tesouraria;

frmGrCon::frmGrCon(QWidget* pai)
    : CadastroPlano(configuracaoPlano("frmGrCon", "Grupos de Contas", "GrupoConta", 30), QStringLiteral("SensoID"),
                    nullptr, pai)
{
}

void frmGrCon::montarExtras(const db::Recordset& rs)
{
    CadastroPlano::montarExtras(rs);
    // Group 10 is the system's own: it is shown but not changed here.
    if (idCarregado() == 10) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

namespace {
const CadastroPlano::Pai kGrupoCadastrosPlano{"cmbGrupo",     "lblGrupo",   "Grupo",    "btnBuscarGrupo",
                                              "GrupoContaID", "GrupoConta", "frmGrCon", gfMontarComboGrupoConta};
const CadastroPlano::Pai kSubGrupo{"cmbSub", "lblSub", "Sub-Grupo", "btnBuscarSub", "SubGrupoContaID", "SubGrupoConta",
                                   "frmSGrCo", gfMontarComboSubGrupoConta};
} // namespace

frmSGrCo::frmSGrCo(QWidget* pai)
    : CadastroPlano(configuracaoPlano("frmSGrCo", "Sub-Grupos de Contas", "SubGrupoConta", 50),
                    QStringLiteral("SensoID"), &kGrupoCadastrosPlano, pai)
{
}

frmPlCon::frmPlCon(QWidget* pai)
    : CadastroPlano(configuracaoPlano("frmPlCon", "Contas", "PlanoConta", 50), QStringLiteral("SensoPlanoID"),
                    &kSubGrupo, pai)
{
}
