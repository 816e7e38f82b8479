// The chart-of-accounts tree screen, its single-level registers and the picker.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/arvore.h"
#include "platform/ui/combo.h"
#include "treasury/plano_contas.h"
#include "treasury/telas/cadastros_plano.h"
#include "treasury/telas/frmPCGFi.h"
#include "treasury/telas/frmPPlan.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace tesouraria;
using namespace tesouraria::teste;

class TelasPlano : public TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        executar(QStringLiteral("DELETE FROM PlanoConta"));
        executar(QStringLiteral("DELETE FROM SubGrupoConta"));
        executar(QStringLiteral("DELETE FROM GrupoConta"));
        g2 = linha(NivelPlano::Grupo, 2, "2", "Despesas");
        g10 = linha(NivelPlano::Grupo, 1, "10", "Receitas");
        s = linha(NivelPlano::SubGrupo, 2, "2.01", "Gerais", g2);
        c = linha(NivelPlano::Conta, 2, "2.01.0001", "Aluguel em Goiânia", s);
    }
    long linha(NivelPlano n, int senso, const char* numero, const char* descricao, long pai = 0)
    {
        LinhaPlano l{0, senso, QLatin1String(numero), QString::fromUtf8(descricao), pai};
        EXPECT_EQ(gfGravarLinhaPlano(n, l, 1), kSqlExecutado);
        return l.id;
    }
    frmPCGFi& abrirArvore()
    {
        auto& f = ui::formulario<frmPCGFi>();
        ui::teste::mostrar(&f);
        return f;
    }
    QStringList raizes(const ui::Arvore* a)
    {
        QStringList r;
        for (int i = 0; i < a->topLevelItemCount(); ++i) r << a->topLevelItem(i)->text(0);
        return r;
    }
    long g2 = 0, g10 = 0, s = 0, c = 0;
};

TEST_F(TelasPlano, ArvoreNaOrdemDosCodigosEOCliqueCarregaOsQuadros)
{
    frmPCGFi& f = abrirArvore();
    EXPECT_EQ(raizes(f.trvPlano), (QStringList{QStringLiteral("10 - Receitas"), QStringLiteral("2 - Despesas")}));
    EXPECT_TRUE(f.trvPlano->negrito(QStringLiteral("G%1").arg(g2)));
    EXPECT_TRUE(f.trvPlano->expandido(QStringLiteral("G%1").arg(g2)));
    EXPECT_EQ(f.trvPlano->quantidadeFilhos(QStringLiteral("G%1").arg(g10)), 0);
    EXPECT_TRUE(f.optSenso[1]->isChecked());

    emit f.trvPlano->noClicado(QStringLiteral("C%1").arg(c));
    EXPECT_EQ(f.grupo.txtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.sub.cmbDescricao->texto(), QStringLiteral("Gerais"));
    EXPECT_EQ(f.conta.cmbDescricao->texto(), QStringLiteral("Aluguel em Goiânia"));
    EXPECT_EQ(f.conta.cmbDescricao->tag().toLong(), c);
    EXPECT_TRUE(f.optSenso[2]->isChecked()); // the group's direction
    EXPECT_TRUE(f.conta.btnExcluir->isEnabled());

    emit f.trvPlano->noClicado(QStringLiteral("S%1").arg(s));
    EXPECT_EQ(f.sub.txtCodigo->text(), QStringLiteral("2.01"));
    EXPECT_EQ(f.conta.cmbDescricao->texto(), QString());
    EXPECT_TRUE(f.grupo.btnExcluir->isEnabled());
    EXPECT_TRUE(f.sub.btnExcluir->isEnabled());
    EXPECT_FALSE(f.conta.btnExcluir->isEnabled());
}

TEST_F(TelasPlano, GravacaoPelaArvore)
{
    frmPCGFi& f = abrirArvore();
    f.btnLimpar->click();
    f.grupo.cmbDescricao->setEditText(QStringLiteral("Fiscal"));
    f.grupo.txtCodigo->setText(QStringLiteral("3"));
    ui::teste::clicar(f.grupo.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("Tipo de conta deve ser selecionado."));
    ui::teste::clicar(f.optSenso[3]);
    f.grupo.cmbDescricao->setEditText(QString(31, QLatin1Char('g')));
    f.grupo.txtCodigo->setText(QStringLiteral("3"));
    ui::teste::clicar(f.grupo.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("O campo Descrição deve conter até 30 caracteres."));

    // Another unit's description is no duplicate here.
    janela.unidade = -2;
    f.grupo.cmbDescricao->setEditText(QStringLiteral("Despesas"));
    confirmarGravacao();
    ui::teste::clicar(f.grupo.btnGravar);
    const long novo = long(numero(QStringLiteral("SELECT GrupoContaID FROM GrupoConta WHERE UnidadeOperacionalID = -2")));
    ASSERT_GT(novo, 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT SensoID FROM GrupoConta WHERE GrupoContaID = ?"), {qlonglong(novo)}), 3);
    EXPECT_EQ(f.grupo.cmbDescricao->tag().toLong(), novo); // a saved group stays in its frame
    EXPECT_TRUE(f.grupo.btnExcluir->isEnabled());
    EXPECT_EQ(raizes(f.trvPlano).size(), 3);

    // A sub-group under it, with a 50-character description.
    f.sub.cmbDescricao->setEditText(QString(50, QLatin1Char('s')));
    f.sub.txtCodigo->setText(QStringLiteral("3.01"));
    confirmarGravacao();
    ui::teste::clicar(f.sub.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT GrupoContaID FROM SubGrupoConta WHERE Numero = '3.01'")), novo);
    EXPECT_EQ(f.sub.cmbDescricao->texto(), QString());
}

TEST_F(TelasPlano, LinhaEmUsoContinuaNaArvore)
{
    frmPCGFi& f = abrirArvore();
    emit f.trvPlano->noClicado(QStringLiteral("G%1").arg(g2));
    confirmarExclusao();
    esperarErroBanco();
    ui::teste::clicar(f.grupo.btnExcluir);
    EXPECT_TRUE(f.trvPlano->existe(QStringLiteral("G%1").arg(g2)));
    EXPECT_TRUE(f.trvPlano->existe(QStringLiteral("C%1").arg(c)));
}

TEST_F(TelasPlano, RegistrosDeCadaNivel)
{
    executar(QStringLiteral("INSERT INTO GrupoConta (GrupoContaID, SensoID, Descricao, Numero, UnidadeOperacionalID) "
                            "VALUES (10, 2, 'Sistema', '9', 7)"));
    auto& g = ui::formulario<frmGrCon>();
    ui::teste::mostrar(&g);
    ASSERT_TRUE(ui::teste::escolherTexto(g.cmbDescricao, QStringLiteral("Sistema")));
    EXPECT_FALSE(g.btnGravar->isEnabled());
    EXPECT_FALSE(g.btnExcluir->isEnabled());
    g.btnLimpar->click();
    EXPECT_TRUE(g.btnGravar->isEnabled());
    // The whole table counts here, whatever the unit.
    janela.unidade = -2;
    g.cmbDescricao->setEditText(QStringLiteral("Receitas"));
    g.txtCodigo->setText(QStringLiteral("1"));
    ui::teste::clicar(g.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("Registro já existe no banco de dados central."));

    // Another direction leaves the chosen group behind; the save stops there.
    janela.unidade = 7;
    auto& sg = ui::formulario<frmSGrCo>();
    ui::teste::mostrar(&sg);
    ui::teste::clicar(sg.optSenso[1]);
    ASSERT_TRUE(ui::teste::escolherTexto(sg.cmbPai, QStringLiteral("Despesas")));
    EXPECT_EQ(sg.cmbPai->tag().toLong(), g2);
    ui::teste::clicar(sg.optSenso[0]);
    EXPECT_EQ(sg.cmbPai->tag().toLong(), 0);
    sg.cmbDescricao->setEditText(QStringLiteral("Impostos"));
    sg.txtCodigo->setText(QStringLiteral("2.02"));
    ui::teste::clicar(sg.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("O campo \"Grupo\" precisa ser escolhido na lista."));

    // Accounts: the description list shows both directions, the sub-group list the chosen one.
    auto& p = ui::formulario<frmPlCon>();
    ui::teste::mostrar(&p);
    linha(NivelPlano::Conta, 1, "1.0001", "Vendas de São Paulo");
    p.cmbDescricao->showPopup();
    EXPECT_EQ(p.cmbDescricao->quantidade(), 2);
    p.cmbDescricao->hidePopup();
    p.cmbPai->showPopup();
    EXPECT_EQ(p.cmbPai->quantidade(), 0); // "Receitas" has no sub-group
    p.cmbPai->hidePopup();
    ui::teste::clicar(p.optSenso[1]);
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbPai, QStringLiteral("Gerais")));
    p.cmbDescricao->setEditText(QStringLiteral("Energia"));
    p.txtCodigo->setText(QStringLiteral("2.01.0002"));
    confirmarGravacao();
    ui::teste::clicar(p.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT SubGrupoContaID FROM PlanoConta WHERE Descricao = 'Energia'")), s);
    EXPECT_EQ(numero(QStringLiteral("SELECT SensoPlanoID FROM PlanoConta WHERE Descricao = 'Energia'")), 2);
    EXPECT_EQ(p.cmbDescricao->texto(), QString());
}

class Seletor : public TelasPlano {
protected:
    // The user's part in the picker, run while it is shown modally.
    void esperarSeletor(std::function<void(frmPPlan&)> usuario)
    {
        roteiro().esperarModal(
            [usuario](QDialog& d) {
                usuario(static_cast<frmPPlan&>(d));
                return 0;
            },
            QStringLiteral("frmPPlan"));
    }
    static void duploClique(frmPPlan& p, const QString& chave)
    {
        p.trvPlano->selecionar(chave);
        emit p.trvPlano->itemDoubleClicked(p.trvPlano->currentItem(), 0);
    }
};

TEST_F(Seletor, DevolveAContaEOCampoDoChamador)
{
    ui::Combo campo;
    campo.adicionarItem(QStringLiteral("antiga"), 99);
    esperarSeletor([this](frmPPlan& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Plano de Contas Financeiro - Contas à Pagar"));
        EXPECT_EQ(p.lblSelecionar->text(),
                  QStringLiteral("Selecione apenas contas de despesas. (clique 2 vezes sobre a conta)"));
        duploClique(p, QStringLiteral("G%1").arg(g2)); // a group: nothing chosen
        EXPECT_TRUE(p.carregado());
        EXPECT_EQ(glParametro1, 0);
        duploClique(p, QStringLiteral("C%1").arg(c));
    });
    EXPECT_TRUE(gfEscolherPlanoConta(QStringLiteral("Plano de Contas Financeiro - Contas à Pagar"),
                                     QStringLiteral("Selecione apenas contas de despesas. (clique 2 vezes sobre a conta)"),
                                     kSensoDespesas, &campo));
    EXPECT_EQ(glParametro1, c);
    EXPECT_EQ(campo.texto(), QStringLiteral("Aluguel em Goiânia"));
    EXPECT_EQ(campo.tag().toLong(), c);
    EXPECT_EQ(campo.quantidade(), 0);

    // Asking for income, the expense account chosen leaves the field empty.
    esperarSeletor([this](frmPPlan& p) { duploClique(p, QStringLiteral("C%1").arg(c)); });
    EXPECT_TRUE(gfEscolherPlanoConta(QStringLiteral("x"), QStringLiteral("y"), kSensoReceitas, &campo));
    EXPECT_EQ(glParametro1, c);
    EXPECT_EQ(campo.texto(), QString());
    EXPECT_EQ(campo.tag(), QString());
}

TEST_F(Seletor, RetornarNaoMudaNadaECadaUsoMostraOPlanoAtual)
{
    ui::Combo campo;
    campo.setEditText(QStringLiteral("Aluguel em Goiânia"));
    campo.definirTag(c);
    esperarSeletor([](frmPPlan& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Contas"));
        p.btnSair->click();
    });
    EXPECT_FALSE(gfEscolherPlanoConta(QStringLiteral("Contas"), QStringLiteral("y"), kSensoDespesas, &campo));
    EXPECT_EQ(glParametro1, 0);
    EXPECT_EQ(campo.texto(), QStringLiteral("Aluguel em Goiânia"));
    EXPECT_EQ(campo.tag().toLong(), c);

    const long nova = linha(NivelPlano::Conta, 2, "2.01.0002", "Energia", s);
    esperarSeletor([nova](frmPPlan& p) {
        // Loaded afresh: the account added in between is there.
        EXPECT_TRUE(p.trvPlano->existe(QStringLiteral("C%1").arg(nova)));
        EXPECT_EQ(p.lblSelecionar->text(), QStringLiteral("y"));
        p.btnSair->click();
    });
    gfEscolherPlanoConta(QStringLiteral("Contas"), QStringLiteral("y"), kSensoDespesas, &campo);
    EXPECT_FALSE(ui::formularioCarregado<frmPPlan>());
}

} // namespace
