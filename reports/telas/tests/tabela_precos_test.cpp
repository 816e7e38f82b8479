// Price-table report: the prices of one table (each row once), of the register, and of the register
// less a client's discounts, for products and services; the screen's options and the PDF.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "reports/tabela_precos_relatorio.h"
#include "reports/telas/frmRelTabPreco.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorios::FiltroTabelaPrecos;
using relatorios::OrdemTabelaPrecos;
using relatorios::OrigemTabelaPrecos;
using relatorios::TipoTabelaPrecos;

// Products (unit pç): MAR-1 Martelo de Unha 19,99 (Tramontina), SER-1 Serrote 45,50 (Vonder),
// TRE-1 Trena 10,00 (Tramontina, not shown on exits), PRE-1 Prego 0,10 (no brand: never listed).
// Table "Atacado": MAR-1 18,50 (twice), TRE-1 9,00; service INS-1 110,00.
// Client Comércio São Paulo: 10 % on MAR-1, 5 % by default. Distribuidora Goiânia: no discount.
//   MAR-1 10 % of 19,99 = 2,00 -> 17,99;  SER-1 5 % of 45,50 = 2,275 -> 2,28 -> 43,22;
//   TRE-1 5 % of 10,00 = 0,50 -> 9,50.
class TabelaPrecosTeste : public relatorios::teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        TesteEstoqueRelatorio::SetUp();
        executar(
            QStringLiteral("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (802, 'Vonder', 7)"));
        produto(830, QStringLiteral("MAR-1"), QStringLiteral("Martelo de Unha"), 19.99);
        produto(831, QStringLiteral("SER-1"), QStringLiteral("Serrote"), 45.5);
        produto(832, QStringLiteral("TRE-1"), QStringLiteral("Trena"), 10, 801, 0);
        produto(833, QStringLiteral("PRE-1"), QStringLiteral("Prego"), 0.1);
        executar(QStringLiteral("UPDATE Produto SET MarcaID = 802 WHERE ProdutoID = 831"));
        executar(QStringLiteral("UPDATE Produto SET MarcaID = NULL WHERE ProdutoID = 833"));
        for (const char* sql :
             {"INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Atacado'), (2, 'Varejo')",
              "INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES "
              "(1, 1, 830, 18.5), (2, 1, 830, 18.5), (3, 1, 832, 9), (4, 2, 831, 44)",
              "INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (850, 'Serviços', 7)",
              "INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
              "VALUES (850, 850, 'Manutenção', 7)",
              "INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, SubGrupoServicoID, "
              "UnidadeOperacionalID, CentroCustoID) VALUES (840, 'INS-1', 'Instalação Elétrica', 801, 120, 850, 7, 1), "
              "(841, 'VIS-1', 'Visita Técnica', 801, 80, NULL, 7, 1)",
              "INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ServicoID, ValorVenda) VALUES (5, 1, 840, "
              "110)"})
            executar(QString::fromUtf8(sql));
        schema::teste::inserirPessoa(conexao(),
                                     {.id = 501, .nome = QStringLiteral("Comércio São Paulo Ltda"), .classes = {1}});
        schema::teste::inserirPessoa(conexao(),
                                     {.id = 502, .nome = QStringLiteral("Distribuidora Goiânia S.A."), .classes = {1}});
        executar(QStringLiteral(
            "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, "
            "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (501, 7, 1, 5, 0, 0)"));
        executar(QStringLiteral("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, ClienteID, ProdutoID, "
                                "PercentualDesconto) VALUES (1, 501, 830, 10)"));
    }
    static QStringList linhasPreco(const report::Dados& d)
    {
        QStringList r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.valor(i, QStringLiteral("Referencia")).toString(),
                          QString::number(d.valor(i, QStringLiteral("Valor")).toDouble()),
                          QString::number(d.valor(i, QStringLiteral("ValorDesconto")).toDouble()),
                          QString::number(d.valor(i, QStringLiteral("ValorVenda")).toDouble()));
        return r;
    }
};

TEST_F(TabelaPrecosTeste, PrecosPorOrigemEOrdem)
{
    using O = OrigemTabelaPrecos;
    struct Caso {
        const char* nome;
        FiltroTabelaPrecos filtro;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"tabela: cada linha uma vez, a caixa não conta",
         {TipoTabelaPrecos::Itens, O::TabelaPreco, 1, QStringLiteral("Atacado"), OrdemTabelaPrecos::Marca, true},
         {"MAR-1 18.5 0 18.5", "TRE-1 9 0 9"}},
        {"cadastro, só exibidos",
         {.origem = O::Cadastro, .ordem = OrdemTabelaPrecos::Referencia, .somenteExibidos = true},
         {"MAR-1 19.99 0 19.99", "SER-1 45.5 0 45.5"}},
        {"cliente com desconto, por marca",
         {TipoTabelaPrecos::Itens, O::DescontoCliente, 501, QStringLiteral("Comércio São Paulo Ltda"),
          OrdemTabelaPrecos::Marca, false},
         {"MAR-1 19.99 2 17.99", "TRE-1 10 0.5 9.5", "SER-1 45.5 2.28 43.22"}},
        {"cliente sem desconto, por descrição",
         {TipoTabelaPrecos::Itens, O::DescontoCliente, 502, QStringLiteral("Distribuidora Goiânia"),
          OrdemTabelaPrecos::Descricao, false},
         {"MAR-1 19.99 0 19.99", "SER-1 45.5 0 45.5", "TRE-1 10 0 10"}},
        {"serviços da tabela",
         {.tipo = TipoTabelaPrecos::Servicos, .escolhidoId = 1, .textoEscolhido = QStringLiteral("Atacado")},
         {"INS-1 110 0 110"}},
        {"serviços do cadastro", {.tipo = TipoTabelaPrecos::Servicos, .origem = O::Cadastro}, {"INS-1 120 0 120"}},
    };
    for (const Caso& c : casos) {
        const relatorios::TabelaPrecos t = relatorios::msImprimirTabelaPrecos(c.filtro, 1);
        ASSERT_TRUE(t.resultado.ok) << c.nome;
        EXPECT_EQ(linhasPreco(t.dados), c.esperado) << c.nome;
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioTabelaPreco")), 0);
    EXPECT_EQ(relatorios::gfFiltroTabelaPrecos(casos[2].filtro),
              QStringLiteral("Tabela de Preço de Itens de Estoque - Cliente: COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(relatorios::gfFiltroTabelaPrecos(casos[5].filtro), QStringLiteral("Tabela de Preço de Serviços - Geral"));
}

TEST_F(TabelaPrecosTeste, TelaDoClienteImprimeOsDescontos)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelTabPreco>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.optTipo[1]);
    EXPECT_FALSE(f.optOrigem[2]->isEnabled());
    EXPECT_FALSE(f.chkExibir->isEnabled());
    ui::teste::clicar(f.optTipo[0]);
    ui::teste::clicar(f.optOrigem[2]);
    EXPECT_EQ(f.FraTabela->title(), QStringLiteral("Cliente"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Cliente\" precisa ser informado."));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Comércio São Paulo Ltda")));
    const QString caminho = esperarImpressao(QStringLiteral("tabela.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString texto = textoPdf(caminho);
    for (const char* marca : {"Relatório de Tabela de Preços de Venda e Serviços - Matriz São Paulo",
                              "Tabela de Preço de Itens de Estoque - Cliente: COMÉRCIO SÃO PAULO LTDA",
                              "Martelo de Unha", "17,99", "2,28", "43,22", "Tramontina", "Marca / Subgrupo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(marca))) << marca;
    EXPECT_FALSE(texto.contains(QStringLiteral("Prego")));
}

} // namespace
