// The activity register: the catalogue service, and the unit and value of the
// service taken and rendered, on the one-table register.
#include "parties/telas/frmAtiEx.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace ui::teste;

class Atividades : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        executar(QStringLiteral("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) "
                                "VALUES (901, 'S1', 'Aula de Música', 7, 1)"));
        executar(QStringLiteral("INSERT INTO UnidadeMedida (UnidadeMedidaID, UnidadeOperacionalID, Descricao, "
                                "Simbologia) VALUES (901, 7, 'Hora-aula', 'HA')"));
        executar(QStringLiteral("INSERT INTO UnidadeMedida (UnidadeMedidaID, UnidadeOperacionalID, Descricao, "
                                "Simbologia) VALUES (902, 7, 'Mês', 'MES')"));
    }
    frmAtiEx& abrir()
    {
        auto& f = ui::formulario<frmAtiEx>();
        mostrar(&f);
        return f;
    }
    void preencher(frmAtiEx& f, const QString& descricao)
    {
        f.cmbDescricao->setEditText(descricao);
        ASSERT_TRUE(escolherTexto(f.cmbCFOP, QStringLiteral("Aula de Música")));
        f.txtValorCompra->definirTexto(QStringLiteral("1.250,5"));
        ASSERT_TRUE(escolherTexto(f.cmbUnidade[1], QStringLiteral("Hora-aula")));
        f.txtValorVenda->definirTexto(QStringLiteral("2000"));
        ASSERT_TRUE(escolherTexto(f.cmbUnidade[2], QStringLiteral("Mês")));
    }
};

TEST_F(Atividades, AtividadeGravadaComServicoUnidadesEValores)
{
    frmAtiEx& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atividades "));
    preencher(f, QStringLiteral("Violão"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long id = numero(QStringLiteral("SELECT AtividadeID FROM Atividade WHERE Descricao = 'Violão'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Atividade WHERE AtividadeID = ? AND ServicoID = 901 AND "
                                    "ValorCompra = 1250.5 AND ValorVenda = 2000 AND UnidadeMedidaCompraID = 901 AND "
                                    "UnidadeMedidaVendaID = 902 AND NaturezaID IS NULL"),
                     {qlonglong(id)}),
              1);
    EXPECT_FALSE(f.btnExcluir->isEnabled());

    // Reloaded with formatted values; a change of description keeps the rest.
    f.cmbDescricao->setEditText(QStringLiteral("Vio"));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Violão")));
    EXPECT_EQ(f.txtValorCompra->texto(), QStringLiteral("1.250,50"));
    EXPECT_EQ(f.cmbCFOP->texto(), QStringLiteral("Aula de Música"));
    EXPECT_EQ(f.cmbUnidade[2]->texto(), QStringLiteral("Mês"));
    f.cmbDescricao->setEditText(QStringLiteral("Violão Clássico"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Atividade WHERE AtividadeID = ? AND "
                                    "Descricao = 'Violão Clássico' AND ServicoID = 901 AND UnidadeMedidaVendaID = 902"),
                     {qlonglong(id)}),
              1);

    preencher(f, QStringLiteral(" Violão Clássico "));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Atividade já existe no banco de dados central."));
}

TEST_F(Atividades, ServicoEUnidadeSoDaListaEValoresNumericos)
{
    frmAtiEx& f = abrir();
    preencher(f, QStringLiteral("Canto"));
    f.cmbCFOP->limpar();
    f.cmbCFOP->definirTag(QString());
    f.cmbCFOP->setEditText(QStringLiteral("Aula de Música"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Servico\" precisa ser escolhido na lista."));

    preencher(f, QStringLiteral("Canto"));
    f.txtValorCompra->definirTexto(QStringLiteral("dez"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Valor Unitário\" precisa ser numérico."));
    f.txtValorCompra->definirTexto(QString());
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Valor Unitário\" precisa ser informado."));

    clicar(f.btnLimpar);
    ASSERT_TRUE(escolherTexto(f.cmbUnidade[1], QStringLiteral("Hora-aula")));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Atividade WHERE Descricao = 'Canto'")), 0);
}

// Either unit value below zero is refused before the question, and nothing is written.
TEST_F(Atividades, ValoresNegativosRecusados)
{
    frmAtiEx& f = abrir();
    for (ui::CaixaMascara* v : {f.txtValorCompra, f.txtValorVenda}) {
        SCOPED_TRACE(v->objectName().toStdString());
        preencher(f, QStringLiteral("Piano"));
        v->definirTexto(QStringLiteral("-10,00"));
        clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Valor Unitário\" não pode ser negativo."));
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Atividade WHERE Descricao = 'Piano'")), 0);
}

} // namespace
