// The sales, services and purchases lists and the proposals and orders on the year-end fixture:
// which documents each filter lists, in which order, with which invoice numbers and sums; the
// cancelled sale listed at zero; nothing left in the work tables.
#include "reports/telas/tests/apoio_comerciais.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/telas/frmRelVe.h"
#include "reports/telas/quadro_pessoa.h"
#include "reports/vendas_relatorio.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace {

using namespace relatorios;

class ListasVendas : public relatorios::teste::TesteComercial {
protected:
    static FiltroVendas janela(int tipo = 1, int direcao = 2)
    {
        FiltroVendas f;
        f.direcao = direcao;
        f.tipoTransacao = tipo;
        f.inicial = QDate(2024, 12, 30);
        f.final = QDate(2025, 1, 1);
        return f;
    }
    static std::vector<long> ids(const report::Dados& d)
    {
        std::vector<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r.push_back(long(d.valor(i, "TransacaoID").toLongLong()));
        return r;
    }
    static double soma(const report::Dados& d, const char* coluna)
    {
        double s = 0;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) s += d.valor(i, coluna).toDouble();
        return s;
    }
    void inserirPrevias()
    {
        executar(
            "INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1), (2, 7, 1), (3, 7, "
            "1), (4, 7, 1)");
        executar("INSERT INTO Orcamento (OrcamentoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
        const struct {
            long id, pedido, orcamento;
            int senso, tipo;
            const char* data;
            long cliente;
            double total;
            int situacao;
        } previas[] = {{1, 1, 0, 2, 1, "2024-12-31 17:00:00", 501, 1500, 5},
                       {2, 0, 1, 2, 1, "2024-12-30", 502, 700, 5},
                       {3, 2, 0, 1, 5, "2025-01-01", 502, 250, 5},
                       {4, 3, 0, 2, 1, "2025-01-02", 501, 90, 5},
                       {5, 4, 0, 2, 1, "2024-12-30", 503, 100, 4}};
        const auto nulo = [](long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); };
        for (const auto& p : previas)
            executar(QStringLiteral(
                         "INSERT INTO PreviaTransacao (PreviaTransacaoID, PedidoID, OrcamentoID, SensoID, "
                         "TipoPreviaTransacaoID, DataInclusao, ClienteID, ValorTotalPreviaTransacao, SituacaoID, "
                         "UnidadeOperacionalID, CentroCustoID, CondicaoPagamentoID) VALUES (?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, 7, 1, 1)"),
                     {qlonglong(p.id), nulo(p.pedido), nulo(p.orcamento), p.senso, p.tipo, QString::fromLatin1(p.data),
                      qlonglong(p.cliente), p.total, p.situacao});
    }
    void semSobras()
    {
        for (const char* t : {"RelatorioTransacao", "RelatorioTransacaoServico", "RelatorioGeralPedido"})
            EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    }
};

TEST_F(ListasVendas, CadaFiltroDaListaDeProdutos)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroVendas&)> ajustar;
        std::vector<long> esperados;
        double total;
    };
    const std::vector<Caso> casos{
        {"virada do ano, por data", [](FiltroVendas&) {}, {1, 5, 7, 2, 3}, 1910},
        {"por nota fiscal, como texto",
         [](FiltroVendas& f) { f.ordem = OrdemVendas::NotaFiscal; },
         {7, 1, 5, 3, 2},
         1910},
        {"por transação", [](FiltroVendas& f) { f.ordem = OrdemVendas::Transacao; }, {1, 2, 3, 5, 7}, 1910},
        {"somente notas fiscais", [](FiltroVendas& f) { f.somenteNotas = true; }, {1, 5, 2, 3}, 1860},
        {"com as unificadas", [](FiltroVendas& f) { f.unificadas = true; }, {1, 6, 5, 7, 2, 3}, 1960},
        {"um cliente", [](FiltroVendas& f) { f.pessoaId = 501; }, {1, 5, 3}, 1320},
        {"um vendedor", [](FiltroVendas& f) { f.vendedorId = 601; }, {1}, 1100},
        {"estado de São Paulo", [this](FiltroVendas& f) { f.estadoId = sp; }, {1, 5}, 1100},
        {"cidade de Goiânia", [](FiltroVendas& f) { f.cidadeId = 9002; }, {2}, 540},
        {"bairro Sé", [](FiltroVendas& f) { f.bairroId = 9101; }, {1, 5}, 1100},
        {"valores de 100 a 600",
         [](FiltroVendas& f) {
             f.valorInicial = 100;
             f.valorFinal = 600;
         },
         {5, 2, 3},
         760},
        {"fevereiro bissexto",
         [](FiltroVendas& f) {
             f.inicial = QDate(2024, 2, 28);
             f.final = QDate(2024, 2, 29);
         },
         {11},
         10},
        {"só o último dia do ano", [](FiltroVendas& f) { f.inicial = f.final = QDate(2024, 12, 31); }, {5, 7, 2}, 590},
    };
    for (const Caso& c : casos) {
        FiltroVendas f = janela();
        c.ajustar(f);
        const ListaVendas l = gfMontarListaVendas(f, 1);
        ASSERT_TRUE(l.resultado.ok) << c.nome;
        EXPECT_EQ(ids(l.dados), c.esperados) << c.nome;
        EXPECT_DOUBLE_EQ(soma(l.dados, "ValorTotalDaNota"), c.total) << c.nome;
    }
    semSobras();
}

TEST_F(ListasVendas, NumerosSomasEDescontoDaJanela)
{
    const ListaVendas l = gfMontarListaVendas(janela(), 1);
    ASSERT_EQ(ids(l.dados), (std::vector<long>{1, 5, 7, 2, 3}));
    const struct {
        const char* numero;
        double semIpi, desconto;
    } linhas[] = {{"120", 1000, 0}, {"122", 0, 0}, {"", 50, 0}, {"9", 500, 0}, {"777", 200, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.dados.valor(i, "NumeroNota").toString(), QString::fromLatin1(linhas[i].numero)) << i;
        EXPECT_DOUBLE_EQ(l.dados.valor(i, "ValorSemIPI").toDouble(), linhas[i].semIpi) << i;
        EXPECT_DOUBLE_EQ(l.dados.valor(i, "DescontoVenda").toDouble(), linhas[i].desconto) << i;
    }
    EXPECT_DOUBLE_EQ(soma(l.dados, "ValorSemIPI"), 1750);
    EXPECT_DOUBLE_EQ(soma(l.dados, "ValorDoIPI"), 120);
    EXPECT_DOUBLE_EQ(soma(l.dados, "ValorDoICMS"), 264);
    EXPECT_DOUBLE_EQ(soma(l.dados, "ValorDoICMSSubst"), 40);
    EXPECT_DOUBLE_EQ(soma(l.dados, "DescontoVenda"), 0); // IPI and ST are no discount
    EXPECT_EQ(l.dados.valor(0, "CpfCnpj").toString(), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(l.dados.valor(0, "NomePessoa").toString(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(l.dados.valor(0, "CondicaoPagamento").toString(),
              texto(QStringLiteral("SELECT Descricao FROM CondicaoPagamento WHERE CondicaoPagamentoID = 1")));
    EXPECT_TRUE(l.dados.valor(4, "CondicaoPagamento").isNull());
    EXPECT_EQ(l.filtro, QStringLiteral("Filtro:  Todos os Clientes,  datas entre: 30/12/2024 e 01/01/2025, "
                                       "valores entre: R$ 0,00 e R$ 0,00."));
    FiltroVendas cliente = janela();
    cliente.pessoaId = 501;
    EXPECT_TRUE(gfMontarListaVendas(cliente, 1)
                    .filtro.startsWith(QStringLiteral("Filtro:  Cliente: Comércio São Paulo Ltda datas entre: ")));
    FiltroVendas nada = janela();
    nada.pessoaId = 999;
    EXPECT_EQ(gfMontarListaVendas(nada, 1).filtro, QStringLiteral("Filtro: "));
}

// A sale whose only invoice was cancelled (here on a printed form, its totals kept) is still
// listed with its number, but its values stay out of the period's sums.
TEST_F(ListasVendas, VendaCanceladaNaoEntraNosTotais)
{
    executar("UPDATE Transacao SET SituacaoID = 13, ValorTotalIPI = 5, TotalICMSSubst = 7 WHERE TransacaoID = 7");
    const ListaVendas l = gfMontarListaVendas(janela(), 1);
    ASSERT_EQ(ids(l.dados), (std::vector<long>{1, 5, 7, 2, 3}));
    for (int i : {1, 2})
        for (const char* c : {"ValorSemIPI", "ValorDoIPI", "ValorDoICMS", "ValorDoICMSSubst", "ValorTotalDaNota"})
            EXPECT_DOUBLE_EQ(l.dados.valor(i, c).toDouble(), 0) << i << c;
    EXPECT_EQ(l.dados.valor(1, "NumeroNota").toString(), QStringLiteral("122"));
    EXPECT_DOUBLE_EQ(soma(l.dados, "ValorTotalDaNota"), 1860);
    // An invoice cancelled and issued again leaves the sale in the sums.
    nota(5, "123", false);
    EXPECT_DOUBLE_EQ(soma(gfMontarListaVendas(janela(), 1).dados, "ValorTotalDaNota"), 2160);
}

// "Vr. Desconto" holds what the sale took off: goods, IPI, ST, freight, insurance, other charges
// and services less the total. Charges and taxes are no discount; a cancelled sale has none.
TEST_F(ListasVendas, DescontoSoDoQueAVendaAbateu)
{
    executar("UPDATE Transacao SET ValorFrete = 15, ValorOutrasDespesas = 5, ValorTotalTransacao = 1120 "
             "WHERE TransacaoID = 1");
    executar("UPDATE Transacao SET ValorTotalTransacao = 520 WHERE TransacaoID = 2");
    executar("UPDATE Transacao SET ValorSeguro = 4.5, ValorTotalTransacao = 214.5 WHERE TransacaoID = 3");
    executar("UPDATE Transacao SET ValorFrete = 30, ValorTotalTransacao = 300 WHERE TransacaoID = 5");
    const ListaVendas l = gfMontarListaVendas(janela(), 1);
    ASSERT_EQ(ids(l.dados), (std::vector<long>{1, 5, 7, 2, 3}));
    const double descontos[] = {0, 0, 0, 20, 10};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(l.dados.valor(i, "DescontoVenda").toDouble(), descontos[i]) << i;
    EXPECT_DOUBLE_EQ(soma(l.dados, "DescontoVenda"), 30);
    semSobras();
}

TEST_F(ListasVendas, ServicosConjugadasEEntradas)
{
    const auto servico = [&](long id, int tipo, const char* data, long pessoa, double servicos, double iss, double inss,
                             double pis, double irrf, double total, double produtos, long bairro) {
        transacao(id, tipo, 2, data, pessoa, produtos, 0, produtos * 0.12, 0, total, bairro);
        executar(QStringLiteral("UPDATE Transacao SET ValorTotalServicos = ?, ValorTotalISSRetido = ?, "
                                "ValorTotalINSSRetido = ?, ValorTotalPISRetido = ?, ValorTotalIRRFRetido = ? WHERE "
                                "TransacaoID = ?"),
                 {servicos, iss, inss, pis, irrf, qlonglong(id)});
    };
    servico(21, 2, "2024-12-31", 501, 1000, 50, 110, 46.5, 15, 1000, 0, 0);
    servico(22, 2, "2025-01-01", 502, 300, 15, 0, 0, 0, 300, 0, 0);
    executar("UPDATE Transacao SET NumeroNotaManual = '8' WHERE TransacaoID = 21");
    nota(21, "130", false);
    servico(31, 3, "2024-12-31", 501, 600, 30, 0, 0, 0, 1040, 400, 9101);
    servico(32, 3, "2025-01-01", 502, 100, 0, 0, 0, 0, 200, 100, 9102);
    executar("UPDATE Transacao SET VendedorID = 601, ValorTotalIPI = 40 WHERE TransacaoID = 31");
    transacao(41, 5, 1, "2024-12-31", 502, 800, 80, 96, 0, 880);
    executar("UPDATE Transacao SET NotaFiscalTerceiro = 1, NumeroNotaFiscalTerceiro = '4550' WHERE TransacaoID = 41");

    const ListaVendas s = gfMontarListaVendas(janela(2), 1);
    ASSERT_EQ(ids(s.dados), (std::vector<long>{21, 22}));
    EXPECT_EQ(s.dados.valor(0, "NumeroNota").toString(), QStringLiteral("130")); // the manual number is not read
    const struct {
        const char* coluna;
        double valor;
    } somas[] = {{"ValorTotalServico", 1300}, {"ValorDoISS", 65},  {"ValorDoINSS", 110},
                 {"ValorDoPis", 46.5},        {"ValorDoIRRF", 15}, {"ValorTotalDaNota", 1300}};
    for (const auto& c : somas) EXPECT_DOUBLE_EQ(soma(s.dados, c.coluna), c.valor) << c.coluna;

    const ListaVendas c = gfMontarListaVendas(janela(3), 1);
    ASSERT_EQ(ids(c.dados), (std::vector<long>{31, 32}));
    EXPECT_DOUBLE_EQ(c.dados.valor(0, "DescontoVenda").toDouble(), 0); // the services are no discount
    EXPECT_DOUBLE_EQ(c.dados.valor(0, "ValorTotalServico").toDouble(), 600);
    EXPECT_DOUBLE_EQ(soma(c.dados, "ValorSemIPI"), 500);
    EXPECT_DOUBLE_EQ(soma(c.dados, "ValorTotalDaNota"), 1240);
    FiltroVendas vendedor = janela(3);
    vendedor.vendedorId = 601;
    EXPECT_EQ(ids(gfMontarListaVendas(vendedor, 1).dados), (std::vector<long>{31}));
    FiltroVendas goiania = janela(3);
    goiania.cidadeId = 9002;
    EXPECT_EQ(ids(gfMontarListaVendas(goiania, 1).dados), (std::vector<long>{32}));

    const ListaVendas e = gfMontarListaVendas(janela(5, 1), 1);
    ASSERT_EQ(ids(e.dados), (std::vector<long>{41}));
    EXPECT_EQ(e.dados.valor(0, "NumeroNota").toString(), QStringLiteral("4550"));
    EXPECT_TRUE(e.filtro.startsWith(QStringLiteral("Filtro:  Todos os Fornecedores, ")));
    // Other exits: kind 4, stored as exits.
    transacao(42, 4, 2, "2024-12-31", 503, 80, 0, 0, 0, 80);
    EXPECT_EQ(ids(gfMontarListaVendas(janela(4, 3), 1).dados), (std::vector<long>{42}));
    semSobras();
}

TEST_F(ListasVendas, PropostasEPedidos)
{
    inserirPrevias();
    const auto modo = [&](int direcao, int tipo, const char* familia) {
        FiltroVendas f = janela(0, direcao);
        f.tipoPrevia = tipo;
        f.familia = QString::fromLatin1(familia);
        return f;
    };
    const ListaVendas pedidos = gfMontarListaVendas(modo(2, 1, "P"), 1);
    EXPECT_EQ(ids(pedidos.dados), (std::vector<long>{4, 1})); // the cancelled order too
    EXPECT_DOUBLE_EQ(soma(pedidos.dados, "ValorTotal"), 1600);
    EXPECT_EQ(pedidos.dados.valor(1, "CentroCusto").toString(),
              texto(QStringLiteral("SELECT Codigo FROM CentroCusto WHERE CentroCustoID = 1")));
    EXPECT_EQ(pedidos.dados.valor(1, "CpfCnpj").toString(), QStringLiteral("11.444.777/0001-61"));
    FiltroVendas porNumero = modo(2, 1, "P");
    porNumero.ordem = OrdemVendas::Transacao;
    EXPECT_EQ(ids(gfMontarListaVendas(porNumero, 1).dados), (std::vector<long>{1, 4}));
    const ListaVendas propostas = gfMontarListaVendas(modo(2, 1, "O"), 1);
    EXPECT_EQ(ids(propostas.dados), (std::vector<long>{1}));
    EXPECT_EQ(propostas.dados.valor(0, "NomePessoa").toString(), QStringLiteral("Distribuidora Goiânia S.A."));
    const ListaVendas compras = gfMontarListaVendas(modo(1, 5, "P"), 1);
    EXPECT_EQ(ids(compras.dados), (std::vector<long>{2}));
    EXPECT_TRUE(compras.filtro.startsWith(QStringLiteral("Filtro:  Todos os Fornecedores, ")));
    EXPECT_EQ(gfMontarListaVendas(modo(2, 2, "P"), 1).filtro, QStringLiteral("Filtro: "));
    semSobras();
}

TEST_F(ListasVendas, TelaDeVendasImprimeOResumoDoPeriodo)
{
    EXIGIR_PDFTOTEXT();
    glTelaID = 23;
    auto* f = &comum::abrirJanela<frmRelVe>({.glParametro1 = 2, .glParametro2 = 1, .glParametro3 = 0});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Vendas"));
    EXPECT_EQ(f->txtDataInicial->texto(), QStringLiteral("17/12/2024"));
    EXPECT_EQ(f->txtDataFinal->texto(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(f->txtFaixaFinal->text(), QStringLiteral("1.000.000.000.000.000,00"));
    EXPECT_TRUE(f->chkUnificadas->isEnabled());
    for (const char* menu : {"mnuRelatorioVendas", "mnuRelOutrasEntradas"})
        EXPECT_FALSE(ui::servicos().menuHabilitado(QLatin1String(menu))) << menu;

    f->txtFaixaInicial->setText(QStringLiteral("cem"));
    ui::teste::clicar(f->btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Inicial\" precisa ser numérico."));
    f->txtFaixaInicial->setText(QStringLiteral("0,00"));
    f->txtDataInicial->definirTexto(QStringLiteral("30/12/2024"));
    const QString caminho = esperarImpressao(QStringLiteral("vendas.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    semSobras();
    const QString texto = textoPdf(caminho).simplified();
    EXPECT_FALSE(texto.contains(QStringLiteral("-120,00"))) << "IPI printed as a negative discount";
    for (const char* esperado : {"Relatório de Vendas - ", "Resumo do Período", "1.750,00", "264,00", "1.910,00",
                                 "Comércio São Paulo Ltda", "777", "Vendedor: Todos os Vendedores",
                                 "Centro de Custo: Todos", "Todos os Clientes", "30/12/2024 e 01/01/2025"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    ui::teste::clicar(f->btnSair);
    EXPECT_TRUE(ui::servicos().menuHabilitado(QStringLiteral("mnuRelatorioVendas")));
}

TEST_F(ListasVendas, OutrasSaidasOferecemClientes)
{
    glTelaID = 183;
    auto* f = &comum::abrirJanela<frmRelVe>({.glParametro1 = 3, .glParametro2 = 4, .glParametro3 = 0});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Outras Saídas"));
    EXPECT_EQ(f->quadroCliente->optNomeado->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(f->quadroCliente->classes, QStringLiteral("1")); // the list offers clients
    EXPECT_EQ(f->quadroVendedor->optNomeado->text(), QStringLiteral("Vendedor"));
    EXPECT_FALSE(f->chkQuantidadeMaior->isEnabled());
    EXPECT_FALSE(f->chkUnificadas->isEnabled());
}

TEST_F(ListasVendas, PedidosDeCompraImprimemOTotal)
{
    EXIGIR_PDFTOTEXT();
    inserirPrevias();
    glTelaID = 178;
    auto* f = &comum::abrirJanela<frmRelVe>(
        {.glParametro1 = 1, .glParametro2 = 0, .glParametro3 = 5, .gsParametro1 = QStringLiteral("P")});
    ASSERT_NE(f, nullptr);
    f->ativar(); // the screen's check gives the write flag
    EXPECT_EQ(f->tag(), QStringLiteral("1"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Pedidos de Compra"));
    EXPECT_EQ(f->quadroCliente->optNomeado->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(f->quadroVendedor->optNomeado->text(), QStringLiteral("Comprador"));
    EXPECT_FALSE(f->cmbEstado->isEnabled());
    EXPECT_FALSE(f->btnLimparBairro->isEnabled());
    EXPECT_TRUE(f->optOrdem->opcao(1)->isEnabled());
    f->txtDataInicial->definirTexto(QStringLiteral("30/12/2024"));
    const QString caminho = esperarImpressao(QStringLiteral("compras.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    semSobras();
    const QString texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"Relatório de Pedidos de Compra - ", "Valor Total da Nota", "250,00", "Distribuidora Goiânia S.A.",
          "Cliente: Todos", "Vendedor: Todos", "Localidade:", "Todos os Fornecedores"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

} // namespace
