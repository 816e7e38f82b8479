#include "common/telas/cadastro_subgrupo.h"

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
#include <QPushButton>

namespace cadastros {

CadastroSubGrupo::CadastroSubGrupo(ConfiguracaoCadastro configuracao, GrupoDoSubGrupo grupo, QWidget* pai)
    : CadastroSimples(std::move(configuracao), pai), grupo_(std::move(grupo))
{
    lblGrupo = ui::rotulo("lblGrupo", QStringLiteral("Grupo"), this);
    cmbGrupo = ui::lista("cmbGrupo", this);
    btnBuscarGrupo = ui::botao("btnBuscarGrupo", QStringLiteral("..."), this);
    grade()->addWidget(lblGrupo, 1, 0);
    grade()->addWidget(cmbGrupo, 1, 1);
    grade()->addWidget(btnBuscarGrupo, 1, 2);
    connect(cmbGrupo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbGrupo, lblGrupo, grupo_.tabela, chaveGrupo(), QStringLiteral("Descricao"), false, {},
                          false);
    });
    ui::aoDigitar(cmbGrupo, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(btnBuscarGrupo, &QPushButton::clicked, this, [this] {
        if (ui::Formulario* f = ui::criarJanela(grupo_.janela)) f->mostrar();
    });
}

QStringList CadastroSubGrupo::colunasExtras() const { return {chaveGrupo()}; }

void CadastroSubGrupo::limparExtras()
{
    cmbGrupo->limpar();
    cmbGrupo->definirTag(QString());
}

void CadastroSubGrupo::montarExtras(const db::Recordset& rs)
{
    gfCarregarComboRegistro(cmbGrupo, lblGrupo, grupo_.tabela, chaveGrupo(), QStringLiteral("Descricao"),
                            gfTratarNuloInteiro(rs.campo(1)));
    if (cmbGrupo->quantidade() > 0) return;
    // Without its group the sub-group is not shown.
    if (!grupo_.manterOrfao) {
        definirIdCarregado(0);
        cmbDescricao->setEditText(QString());
    }
    btnExcluir->setEnabled(false);
}

bool CadastroSubGrupo::consistirExtras() { return gfConsistirCampoLista(cmbGrupo, lblGrupo, giNivelExperiencia); }

void CadastroSubGrupo::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << chaveGrupo();
    valores << qlonglong(cmbGrupo->dadoSelecionado());
}

} // namespace cadastros
