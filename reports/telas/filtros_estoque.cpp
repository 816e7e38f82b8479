#include "reports/telas/filtros_estoque.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace filtros {

QRadioButton* ParRegistro::opcao(int indice) const { return opcoes->opcao(indice); }

void ParRegistro::todos() const
{
    combo->limpar();
    combo->definirTexto(QString());
    combo->definirTag(QStringLiteral("0"));
    ui::definirCorFundo(combo, ui::corFundo(moldura));
    combo->setEnabled(false);
}

bool ParRegistro::escolhido() const { return opcoes->marcado(1); }

long ParRegistro::id() const { return escolhido() ? combo->tag().toLong() : 0; }

bool ParRegistro::consistir() const
{
    return !escolhido() || gfConsistirCampoPesquisa(combo, opcao(1), giNivelExperiencia);
}

ParRegistro criarParRegistro(QWidget* poPai, const char* psMoldura, const QString& psTitulo, const char* psOpcao,
                             const QString& psTextoRegistro, const char* psCombo,
                             const std::function<void(ui::Combo*)>& pfPreencher, int piTabs)
{
    ParRegistro p;
    p.moldura = ui::moldura(psMoldura, psTitulo, poPai);
    QHBoxLayout* l = linhaMoldura(p.moldura);
    p.opcoes = new ui::GrupoOpcoes(poPai);
    const QStringList textos{QStringLiteral("Todos"), psTextoRegistro};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(textos[i], p.moldura);
        o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(psOpcao)).arg(i));
        p.opcoes->adicionar(i, o);
        l->addWidget(o);
    }
    p.combo = new ui::Combo(p.moldura, true);
    p.combo->setObjectName(QLatin1String(psCombo));
    p.combo->setMinimumWidth(300);
    p.combo->definirEnterClica(true);
    ui::selecionarAoFocar(p.combo);
    l->addWidget(p.combo, 1);
    ui::Combo* combo = p.combo;
    QObject::connect(p.opcoes, &ui::GrupoOpcoes::clique, p.combo, [p](int i) {
        if (i == 0) {
            p.todos();
            return;
        }
        ui::definirCorFundo(p.combo, ui::corFundoCampo());
        p.combo->setEnabled(true);
        p.combo->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(p.combo, &ui::Combo::abrindoLista, p.combo, [combo, pfPreencher] {
        ui::Combo::definirUltimaTecla(0);
        pfPreencher(combo);
    });
    QObject::connect(p.combo, &ui::Combo::clique, p.combo, [combo, piTabs] {
        combo->definirTag(QStringLiteral("0"));
        if (ui::Combo::navegandoComSetas() || combo->indice() < 0) return;
        combo->definirTag(combo->dadoSelecionado());
        for (int i = 0; i < piTabs; ++i) ui::enviarTab();
    });
    return p;
}

QHBoxLayout* linhaMoldura(QGroupBox* poMoldura)
{
    auto* l = new QHBoxLayout;
    static_cast<QBoxLayout*>(poMoldura->layout())->addLayout(l);
    return l;
}

void opcoesEmLinha(ui::GrupoOpcoes* poGrupo, const char* psNome, const QStringList& psTextos, QGroupBox* poMoldura)
{
    QHBoxLayout* l = linhaMoldura(poMoldura);
    for (int i = 0; i < psTextos.size(); ++i) {
        auto* o = new QRadioButton(psTextos[i], poMoldura);
        o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(psNome)).arg(i));
        poGrupo->adicionar(i, o);
        l->addWidget(o);
    }
}

ui::CaixaMascara* caixaDataEstoque(QWidget* poPai, const char* psNome, bool pbMes)
{
    auto* c = new ui::CaixaMascara(QString::fromLatin1(pbMes ? ui::mascara::MesAno : ui::mascara::Data), poPai);
    c->setObjectName(QString::fromLatin1(psNome));
    ui::selecionarAoFocar(c);
    return c;
}

void gfPreencherSubGrupos(ui::Combo* poCombo)
{
    gfMontarComboPesquisa(poCombo, nullptr, QStringLiteral("SubGrupoProduto"), QStringLiteral("SubGrupoProdutoID"),
                          QStringLiteral("Descricao"), {}, false, false);
}

} // namespace filtros
