// The production registers as a user drives them: process and stage descriptions unique over
// every unit, and the cost items with one value per month.
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"
#include "stock/custos_producao.h"
#include "stock/telas/engenharia_producao.h"
#include "stock/telas/frmProducaoCusto.h"
#include "stock/telas/registro_janelas_estoque.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estoque::teste_engenharia {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasEstoque), true);

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

class TelasEngenharia : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasEstoque();
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(901, 'Hora máquina', 'hm', 7)");
    }
    void TearDown() override
    {
        for (const char* nome : {"frmProducaoProcesso", "frmProducaoEtapa", "frmProducaoCusto"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
};

TEST_F(TelasEngenharia, DescricaoDeOutraUnidadeRepetidaEApostrofoComoDigitado)
{
    // A stage another unit created.
    executar("INSERT INTO EtapaProducao (EtapaProducaoID, UnidadeOperacionalID, Descricao) VALUES "
             "(5, -2, 'Lixamento em Goiânia')");
    auto& etapa = abrir<frmProducaoEtapa>();
    etapa.cmbDescricao->definirTexto(QStringLiteral("Lixamento em Goiânia"));
    clicar(etapa.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EtapaProducao"), 1);
    etapa.descarregar();

    auto& processo = abrir<frmProducaoProcesso>();
    processo.cmbDescricao->definirTexto(QStringLiteral("Montagem d'água  "));
    confirmarGravacao();
    clicar(processo.btnGravar);
    EXPECT_EQ(texto("SELECT Descricao FROM ProcessoProducao"), QStringLiteral("Montagem d'água"));
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM ProcessoProducao"), 7);
}

TEST_F(TelasEngenharia, ProdutoSemGradeNaoAbrePesquisaEOFocoSegue)
{
    schema::teste::inserirProduto(conexao(), {.id = 70,
                                              .descricao = QStringLiteral("Cadeira Goiânia"),
                                              .codigo = QStringLiteral("CAD-GO"),
                                              .exibirSaida = 1});
    auto& f = abrir<frmProducaoEngenharia>();
    EXPECT_EQ(f.grdGrdProcesso->textoMatriz(0, 1), QStringLiteral("Processo"));
    substituirTexto(f.txtProduto, QStringLiteral("CAD-GO"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(f.cmbProduto->tag().toLong(), 70);
    EXPECT_TRUE(f.panGrade->text().isEmpty());
    EXPECT_TRUE(f.cmbResponsavel->hasFocus());
    clicar(f.btnLimpar);
    EXPECT_TRUE(f.txtProduto->text().isEmpty());
    EXPECT_EQ(f.cmbProduto->tag(), QString());
}

TEST_F(TelasEngenharia, CustoComUmValorPorMesMostradoComoMesAno)
{
    auto& f = abrir<frmProducaoCusto>();
    EXPECT_FALSE(f.fraValores->isEnabled());
    // 31 letters are refused although the column holds 100.
    f.cmbDescricao->definirTexto(QString(31, QLatin1Char('x')));
    ASSERT_TRUE(escolherTexto(f.cmbUnidade, QStringLiteral("Hora máquina")));
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducao"), 0);
    f.cmbDescricao->definirTexto(QStringLiteral("Energia elétrica São Paulo"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long custo = f.cmbDescricao->tag().toLong();
    ASSERT_GT(custo, 0);
    EXPECT_TRUE(f.fraValores->isEnabled());

    f.txtMesAnoValor->definirTexto(QStringLiteral("03/2024"));
    substituirTexto(f.txtValorValor, QStringLiteral("1.234,56"));
    confirmarGravacao();
    clicar(f.btnGravarValor);
    EXPECT_EQ(celula("SELECT MesAno FROM CustoProducaoValorMesAno").toDate(), QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(celula("SELECT Valor FROM CustoProducaoValorMesAno").toDouble(), 1234.56);
    f.txtMesAnoValor->definirTexto(QStringLiteral("04/2024"));
    substituirTexto(f.txtValorValor, QStringLiteral("99"));
    confirmarGravacao();
    clicar(f.btnGravarValor);
    EXPECT_EQ(f.grdValor->textoMatriz(1, 1), QStringLiteral("04/2024")); // newest first
    EXPECT_EQ(f.grdValor->textoMatriz(2, 1), QStringLiteral("03/2024"));
    EXPECT_EQ(f.grdValor->textoMatriz(2, 2), QStringLiteral("1.234,56"));
    // A cost below zero is refused with the field named, by the window and by the saving itself.
    f.txtMesAnoValor->definirTexto(QStringLiteral("05/2024"));
    substituirTexto(f.txtValorValor, QStringLiteral("-250,00"));
    clicar(f.btnGravarValor);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Valor\" não pode ser negativo."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducaoValorMesAno"), 2);
    estoque::ValorCustoProducao abaixo{0, custo, QDate(2024, 5, 1), -250};
    const comum::Resultado recusado = estoque::gravarValorCustoProducao(abaixo, 1);
    EXPECT_FALSE(recusado.ok);
    EXPECT_EQ(recusado.mensagem, QStringLiteral("O campo \"Valor\" não pode ser negativo."));
    EXPECT_EQ(recusado.campo, QStringLiteral("txtValorValor"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducaoValorMesAno"), 2);
    // The same month twice for the item is refused.
    f.txtMesAnoValor->definirTexto(QStringLiteral("03/2024"));
    substituirTexto(f.txtValorValor, QStringLiteral("10"));
    clicar(f.btnGravarValor);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Atividade já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducaoValorMesAno"), 2);
    // Another item may have a value for that month.
    executar("INSERT INTO CustoProducao (CustoProducaoID, UnidadeOperacionalID, Descricao, UnidadeMedidaID) VALUES "
             "(50, 7, 'Água', 901)");
    executar("INSERT INTO CustoProducaoValorMesAno (CustoProducaoValorMesAnoID, UnidadeOperacionalID, "
             "CustoProducaoID, MesAno, Valor) VALUES (60, 7, 50, ?, 5)",
             {QDate(2024, 3, 1)});
    EXPECT_EQ(f.grdValor->linhas(), 3);
}

} // namespace
} // namespace estoque::teste_engenharia
