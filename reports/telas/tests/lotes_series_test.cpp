// Serial reports over serials numbered by the stock routine: the traceability of the sold ones
// with their invoice and client, the inventory of the unsold ones, the lot bound as a number.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/janelas.h"
#include "reports/lotes_series.h"
#include "reports/telas/frmRelLote.h"
#include "reports/telas/quadro_registro.h"
#include "stock/numeros_serie.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorios::FiltroInventarioSerie;
using relatorios::FiltroLotes;

// Serials numbered by the stock routine:
//   product          production (lot, date)    unit  serials
//   MOT-1 Motor      20 (1500, 28/02/2024)      7     1, 2, 3
//   BOM-2 Bomba      21 (1501, 01/03/2024)      7     1, 2
//   MOT-1 Motor      22 (1502, 28/02/2024)     -2     1
// and one serial of MOT-1 whose production row is missing (number 9, unit 7).
// Sold: MOT-1 1 and 2 on 05/03/2024 to Comércio São Paulo (invoice 1234), BOM-2 1 on 10/03/2024 to
// Distribuidora Goiânia (no invoice row; manual number 77).
class LotesSeriesTeste : public relatorios::teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        TesteEstoqueRelatorio::SetUp();
        produto(810, QStringLiteral("MOT-1"), QStringLiteral("Motor Elétrico"), 899.9, 802);
        produto(811, QStringLiteral("BOM-2"), QStringLiteral("Bomba d'Água"), 450, 801);
        producao(20, QStringLiteral("2024-02-28"), 810, 3, 0, 0, 7, 1500);
        producao(21, QStringLiteral("2024-03-01"), 811, 2, 0, 0, 7, 1501);
        producao(22, QStringLiteral("2024-02-28"), 810, 1, 0, 0, -2, 1502);
        for (const auto& [prod, producao, unidade, quantidade] :
             {std::tuple{810L, 20L, 7L, 3.0}, {811L, 21L, 7L, 2.0}, {810L, 22L, -2L, 1.0}})
            ASSERT_EQ(estoque::gerarNumerosSerie(conexao(), {prod, producao, unidade, quantidade}).size(),
                      qsizetype(quantidade));
        executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, ProducaoID, NumeroSerie, "
                                "UnidadeOperacionalID) VALUES (900, 810, 999, 9, 7)"));
        schema::teste::inserirPessoa(conexao(), {.id = 501,
                                                 .nome = QStringLiteral("Comércio São Paulo Ltda"),
                                                 .cpfCnpj = QStringLiteral("11444777000161")});
        schema::teste::inserirPessoa(conexao(), {.id = 502,
                                                 .nome = QStringLiteral("Distribuidora Goiânia S.A."),
                                                 .cpfCnpj = QStringLiteral("45997418000153")});
        vender(31, QStringLiteral("2024-03-05"), 501, 810, {1, 2});
        executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                                "VALUES (1, 31, '1234', 7)"));
        vender(32, QStringLiteral("2024-03-10"), 502, 811, {1});
        executar(QStringLiteral("UPDATE Transacao SET NumeroNotaManual = '77' WHERE TransacaoID = 32"));
    }
    void vender(long transacao, const QString& data, long cliente, long prod, const QList<int>& numeros)
    {
        movimento(transacao, data, 2, prod, numeros.size());
        executar(QStringLiteral("UPDATE Transacao SET PessoaID = ? WHERE TransacaoID = ?"),
                 {qlonglong(cliente), qlonglong(transacao)});
        for (int n : numeros)
            executar(QStringLiteral("UPDATE ProdutoSerie SET TransacaoID = ?, PessoaID = ?, DataVenda = ? "
                                    "WHERE ProdutoID = ? AND NumeroSerie = ? AND UnidadeOperacionalID = 7"),
                     {qlonglong(transacao), qlonglong(cliente), data, qlonglong(prod), n});
    }
    static QStringList linhas(const report::Dados& d)
    {
        QStringList r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) {
            QString l = d.valor(i, QStringLiteral("Codigo")).toString() + QLatin1Char('/')
                        + d.valor(i, QStringLiteral("NumeroSerie")).toString();
            if (d.indiceColuna(QStringLiteral("NumeroNota")) >= 0)
                l += QLatin1Char('/') + d.valor(i, QStringLiteral("NumeroNota")).toString() + QLatin1Char('/')
                     + d.valor(i, QStringLiteral("Nome")).toString();
            r << l;
        }
        return r;
    }
};

TEST_F(LotesSeriesTeste, RastreabilidadeListaOsVendidosComNotaECliente)
{
    struct Caso {
        const char* nome;
        FiltroLotes filtro;
        QStringList esperado;
    };
    const QString sp = QStringLiteral("Comércio São Paulo Ltda");
    const QString go = QStringLiteral("Distribuidora Goiânia S.A.");
    const QStringList todos{QStringLiteral("BOM-2/1/77/") + go, QStringLiteral("MOT-1/1/1234/") + sp,
                            QStringLiteral("MOT-1/2/1234/") + sp};
    const Caso casos[] = {
        {"todos", {}, todos},
        {"cliente", {.clienteId = 501}, todos.mid(1)},
        {"produto", {.produtoId = 811}, todos.mid(0, 1)},
        {"lote", {.lote = 1501}, todos.mid(0, 1)},
        {"lote sem série vendida", {.lote = 1502}, {}},
        {"série", {.serie = QStringLiteral("2")}, todos.mid(2)},
        {"venda de 06/03 a 31/03",
         {.vendaInicial = QDate(2024, 3, 6), .vendaFinal = QDate(2024, 3, 31)},
         todos.mid(0, 1)},
        {"venda até o último dia", {.vendaInicial = QDate(2024, 3, 1), .vendaFinal = QDate(2024, 3, 5)}, todos.mid(1)},
        {"produção de fevereiro (bissexto)",
         {.producaoInicial = QDate(2024, 2, 1), .producaoFinal = QDate(2024, 2, 29)},
         todos.mid(1)},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhas(relatorios::gfLerLotes(c.filtro)), c.esperado) << c.nome;
    FiltroLotes f{.clienteId = 501, .nomeCliente = sp};
    f.producaoInicial = QDate(2024, 2, 1);
    f.producaoFinal = QDate(2024, 2, 29);
    EXPECT_EQ(relatorios::gfFiltroLotes(f),
              QStringLiteral("Filtro: Cliente: Comércio São Paulo Ltda Data da produção: 01/02/2024 a 29/02/2024"));
}

TEST_F(LotesSeriesTeste, InventarioListaOsNaoVendidosDaUnidade)
{
    struct Caso {
        const char* nome;
        FiltroInventarioSerie filtro;
        QStringList esperado;
    };
    // Ordered by description: "Bomba d'Água" before "Motor Elétrico". Serial 9 has no production;
    // serial 1 of MOT-1 in the branch is of another unit.
    const Caso casos[] = {
        {"todos", {}, {QStringLiteral("BOM-2/2"), QStringLiteral("MOT-1/3")}},
        {"sub-grupo Elétricos", {.subGrupoId = 802}, {QStringLiteral("MOT-1/3")}},
        {"produto", {.produtoId = 811}, {QStringLiteral("BOM-2/2")}},
        {"produção 20", {.producaoId = 20}, {QStringLiteral("MOT-1/3")}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhas(relatorios::gfLerInventarioSerie(c.filtro)), c.esperado) << c.nome;
    janela.unidade = -2;
    EXPECT_EQ(linhas(relatorios::gfLerInventarioSerie({})), QStringList{QStringLiteral("MOT-1/1")});
    EXPECT_EQ(relatorios::gfFiltroInventarioSerie({.subGrupoId = 802, .textoSubGrupo = QStringLiteral("Elétricos")}),
              QStringLiteral("Filtro:  SubGrupo: Elétricos, Produto: Todos"));
}

TEST_F(LotesSeriesTeste, LoteQueNaoENumeroNaoChegaAConsulta)
{
    struct Caso {
        const char* texto;
        std::optional<qlonglong> lote;
    };
    const Caso casos[] = {{"1500", 1500},        {" 1501 ", 1501},    {"15a", std::nullopt}, {"1 OR 1=1", std::nullopt},
                          {"1,5", std::nullopt}, {"+7", std::nullopt}};
    for (const Caso& c : casos) EXPECT_EQ(relatorios::gfLerNumeroLote(QString::fromUtf8(c.texto)), c.lote) << c.texto;

    auto& f = ui::formulario<frmRelLote>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QString());
    f.txtDataFinal->definirTexto(QString());
    f.txtLote->setText(QStringLiteral("1500 OR 1=1"));
    ui::teste::clicar(f.btnImprimir); // refused: no question, no preview
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Número\" precisa ser numérico."));
    EXPECT_EQ(roteiro().pendentes(), 0);
}

TEST_F(LotesSeriesTeste, TelaImprimeORastreamentoDoLote)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelLote>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
    f.txtDataFinal->definirTexto(QString());
    ui::teste::clicar(f.btnImprimir); // the end of a started period is asked for
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Final\" precisa ser informado."));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2024"));
    f.txtLote->setText(QStringLiteral("1500"));
    const QString caminho = esperarImpressao(QStringLiteral("lotes.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString texto = textoPdf(caminho);
    for (const char* marca : {"Matriz São Paulo", "Data de Venda: 01/03/2024 a 31/03/2024", "Motor Elétrico",
                              "28/02/2024", "1500", "1234", "05/03/2024", "Comércio São Paulo Ltda", "Venda / Saída"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(marca))) << marca;
    EXPECT_FALSE(texto.contains(QStringLiteral("Bomba")));
}

} // namespace
