// Requisitions report: every item of the period's requisitions with the quantity
// taken out, optionally of one cost centre; the PDF; the menu entries.
#include "schema/fixture/relatorio_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "reports/telas/frmRelRq.h"
#include "reports/registro_relatorios.h"
#include "reports/requisicoes.h"
#include "platform/ui/janelas.h"
#include "shell/menus.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

using relatorios::teste::TesteRelatorio;

class Requisicoes : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = 60, .nome = QStringLiteral("Ana Funcionária"), .tipoPessoa = 1});
        for (const char* sql :
             {"INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (901, 'CC-A', 'Fábrica')",
              "INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (902, 'CC-B', 'Escritório')",
              "INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (60, 7, 901)",
              "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) VALUES (70, "
              "'P70', 'Parafuso', 7, 901)",
              "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) VALUES (71, "
              "'P71', 'Porca', 7, 901)"})
            executar(QString::fromUtf8(sql));
    }

    void requisicao(long id, const QString& data, const QVariant& funcionario, long unidade = 7)
    {
        executar(QStringLiteral(
                     "INSERT INTO Requisicao (RequisicaoID, DataEvento, FuncionarioID, UnidadeOperacionalID, "
                     "CentroCustoID) VALUES (?, ?, ?, ?, 901)"),
                 {qlonglong(id), data, funcionario, qlonglong(unidade)});
    }
    void item(long id, long requisicao, long produto, double quantidade, long centro, long unidade = 7)
    {
        executar(QStringLiteral(
                     "INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, RequisicaoID, "
                     "CentroCustoID, UnidadeOperacionalID) VALUES (?, ?, ?, '2024-05-01', ?, ?, ?)"),
                 {qlonglong(id), qlonglong(produto), quantidade, qlonglong(requisicao), qlonglong(centro),
                  qlonglong(unidade)});
    }
    void fixturaPequena()
    {
        requisicao(10, QStringLiteral("2024-05-02"), 60);
        item(1, 10, 70, -2, 901);
        item(2, 10, 71, -1.5, 901);
        item(3, 10, 70, -4, 901);
        requisicao(11, QStringLiteral("2024-05-01"), 60, 99); // another unit
        item(4, 11, 71, -3, 902, 99);
        requisicao(12, QStringLiteral("2024-05-03"), QVariant()); // no employee: inner join drops it
        item(5, 12, 70, -1, 901);
        requisicao(13, QStringLiteral("2024-06-01"), 60);
        item(6, 13, 70, -1, 901);
    }
};

TEST_F(Requisicoes, ItensDoPeriodoEDoCentroDeCusto)
{
    fixturaPequena();
    struct Caso {
        long centro;
        QList<long> requisicoes;
        QList<double> quantidades;
    };
    const Caso casos[] = {
        {0, {11, 10, 10, 10}, {3, 2, 1.5, 4}},
        {901, {10, 10, 10}, {2, 1.5, 4}},
        {902, {11}, {3}},
    };
    for (const Caso& c : casos) {
        const report::Dados d =
            gfLerRequisicoes({QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), c.centro});
        QList<long> reqs;
        QList<double> qtds;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) {
            reqs << long(d.valor(i, QStringLiteral("RequisicaoID")).toLongLong());
            qtds << d.valor(i, QStringLiteral("Quantidade")).toDouble();
        }
        EXPECT_EQ(reqs, c.requisicoes) << c.centro;
        EXPECT_EQ(qtds, c.quantidades) << c.centro;
    }
    EXPECT_EQ(gfFiltroRequisicoes({QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), 0}),
              QStringLiteral("Filtro: Período entre: 01/05/2024 e 31/05/2024"));
}

TEST_F(Requisicoes, ImprimeDuasPaginasPeloCentroEscolhido)
{
    EXIGIR_PDFTOTEXT();
    fixturaPequena();
    for (int i = 0; i < 45; ++i) item(100 + i, 10, 71, -(i + 1), 901);
    auto& f = ui::formulario<frmRelRq>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/05/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/05/2024"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCusto, QStringLiteral("CC-A")));
    const QString caminho = esperarImpressao(QStringLiteral("requisicoes.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);

    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Requisições de Itens - ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Filtro: Período entre: 01/05/2024 e 31/05/2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Funcionário")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ana Funcionária")));
    EXPECT_TRUE(texto.contains(QStringLiteral("02/05/2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("45,00")));
    // Requisition 11 (1 May) is of the other cost centre.
    EXPECT_FALSE(
        texto.contains(QRegularExpression(QStringLiteral("^\\s*01/05/2024\\s"), QRegularExpression::MultilineOption)));
    EXPECT_FALSE(texto.contains(QStringLiteral("-1,50")));

    // The clear button leaves no cost centre chosen.
    ui::teste::clicar(f.btnLimparCusto);
    EXPECT_EQ(f.cmbCusto->indice(), -1);
}

TEST_F(Requisicoes, MenusAbremAsTelasRegistradas)
{
    gfRegistrarJanelasRelatorios();
    for (const char* entrada : {"mnuRelPlano", "mnuOcorrencia", "mnuRelReqItens"})
        EXPECT_TRUE(gfEntradaDisponivel(QString::fromLatin1(entrada))) << entrada;
    ui::Formulario* janela = ui::criarJanela(QStringLiteral("frmRelRq"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmRelRq"));
    for (const char* nome : {"frmRelPl", "frmReOco", "frmRelRq"}) ui::removerRegistroJanela(QString::fromLatin1(nome));
}

} // namespace
