// The result statement on the fixture month: accrual and cash figures against the hand-worked
// table, every level by the same unit, direction and cancellation, the analytic lines, the stock
// lines, a run without write right, and the screen's checks and printed PDF.
#include "reports/telas/tests/apoio_financeiro.h"
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/demonstracao_resultado.h"
#include "reports/telas/frmRelDF.h"
#include "reports/telas/impressao_financeiros.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

using namespace relatorios;

FiltroDemonstracao marcoResultado(RegimeApuracao regime, bool analitico = false)
{
    FiltroDemonstracao f;
    f.textoInicial = QStringLiteral("01/03/2025");
    f.textoFinal = QStringLiteral("31/03/2025");
    f.regime = regime;
    f.analitico = analitico;
    f.demonstrarEstoque = false;
    return f;
}

// The fixture month plus March's transactions and manual titles:
//   transaction  direction  date        nature (unit)       unit  total   counts
//   901          exit       10/03       1.1.01 (7)          7     1500    yes (cost centre 1)
//   902          entry      11/03       2.1.01 (7)          7      400    yes
//   903          exit       12/03       1.1.02 (-2)         7      250    yes: the transaction's unit
//   904          exit       13/03       1.1.01 (7)          -2    9000    no: another unit's
//   905          exit       14/03       1.1.01, cancelled   7      700    no
//   906          entry      15/03       1.1.01 (7)          7      120    no: an entry on a revenue
//   907          exit       31/03 23:00 1.1.01 (7)          7      100    yes: the whole last day
//   908          exit       01/04       1.1.01 (7)          7      100    no
//   title 51 receivable 1.1.01 cancelled, issued 05/03, 60 settled 10/03          never
//   title 52 payable on a revenue account 1.1.02, issued 06/03, 75 settled 14/03  never
//   title 53 receivable 1.1.02 issued 10/03, 1.500 (equal to 901's total)         accrual
//   title 54 receivable 1.1.01 of transaction 901, issued 10/03, 1.500            never (901 counts)
// Accrual: 1.1.01 1.600, 1.1.02 1.750, revenues 3.350; 2.1.01 400; result 2.950.
// Cash (settlements of March): 1.1.01 490 (200 + 200 + 90), 1.1.02 742,50 (492,50 + 250);
// 2.1.01 1.200; result 32,50.
class DemonstracaoResultado : public relatorios::teste::TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        janela.nomeUnidade = QStringLiteral("Matriz São Paulo");
        // The standard chart's groups step aside (non-financial groups never print).
        executar("UPDATE GrupoConta SET SensoID = 3 WHERE GrupoContaID NOT IN (101, 102, 103)");
        executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, PlanoContaID, UnidadeOperacionalID) VALUES "
                 "(951, 'Venda de mercadoria', 2, 301, 7), (952, 'Aluguel pago', 1, 311, 7), "
                 "(953, 'Venda a prazo Goiânia', 2, 302, -2)");
        struct T {
            long id;
            int senso;
            const char* data;
            long natureza;
            double total;
            long unidade;
            int situacao;
        } transacoes[] = {{901, 2, "2025-03-10", 951, 1500, 7, 1},         {902, 1, "2025-03-11", 952, 400, 7, 1},
                          {903, 2, "2025-03-12", 953, 250, 7, 1},          {904, 2, "2025-03-13", 951, 9000, -2, 1},
                          {905, 2, "2025-03-14", 951, 700, 7, 13},         {906, 1, "2025-03-15", 951, 120, 7, 1},
                          {907, 2, "2025-03-31 23:00:00", 951, 100, 7, 1}, {908, 2, "2025-04-01", 951, 100, 7, 1}};
        for (const T& t : transacoes)
            schema::teste::inserirTransacao(conexao(), {.id = t.id,
                                                        .unidade = t.unidade,
                                                        .tipoTransacao = t.senso == 1 ? 5 : 1,
                                                        .situacao = t.situacao,
                                                        .senso = t.senso,
                                                        .data = QString::fromLatin1(t.data),
                                                        .natureza = qlonglong(t.natureza),
                                                        .valorTotal = t.total});
        executar("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (902, 'CC-B', 'Filial Goiânia')");
        executar("UPDATE Transacao SET CentroCustoID = 902 WHERE TransacaoID BETWEEN 902 AND 908");
        titulo(51, 1, 13, "2025-03-10", 60, 0, 301, 501, "NF 1051");
        baixa(51, 51, "2025-03-10", 60, 1, 0);
        titulo(52, 2, 6, "2025-03-14", 75, 0, 302, 502, "DUP 80");
        baixa(52, 52, "2025-03-14", 75, 1, 0);
        titulo(53, 1, 5, "2025-04-10", 1500, 1500, 302, 501, "NF 1053");
        titulo(54, 1, 5, "2025-04-10", 1500, 1500, 301, 501, "NF 901");
        executar("UPDATE Lancamento SET TransacaoID = 901 WHERE LancamentoID = 54");
        for (const auto& [id, dia] :
             {std::pair{51, "2025-03-05"}, {52, "2025-03-06"}, {53, "2025-03-10"}, {54, "2025-03-10"}})
            executar(QStringLiteral("UPDATE Lancamento SET DataEmissao = ? WHERE LancamentoID = ?"),
                     {QString::fromLatin1(dia), id});
    }

    long linhasResultado() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioPlanoConta")); }
};

TEST_F(DemonstracaoResultado, TotaisDeGrupoSubGrupoEContaPelaMesmaRegra)
{
    struct Caso {
        RegimeApuracao regime;
        long centro;
        double vista, prazo, aluguel, energia;
    } casos[] = {
        {RegimeApuracao::Competencia, 0, 1600, 1750, 400, 0},
        {RegimeApuracao::Competencia, 1, 1500, 1500, 0, 0}, // 901 and title 53 carry cost centre 1
        {RegimeApuracao::Caixa, 0, 490, 742.5, 1200, 0},
    };
    for (const Caso& c : casos) {
        FiltroDemonstracao f = marcoResultado(c.regime);
        f.centroCusto = c.centro;
        const int r = int(c.regime);
        EXPECT_DOUBLE_EQ(mfPegarTotalPlano(301, 1, f), c.vista) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalPlano(302, 1, f), c.prazo) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalPlano(311, 2, f), c.aluguel) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalPlano(312, 2, f), c.energia) << r;
        // A group is the sum of its accounts: no level counts by other rules.
        EXPECT_DOUBLE_EQ(mfPegarTotalSubGrupo(201, 1, f), c.vista + c.prazo) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalGrupo(101, 1, f), c.vista + c.prazo) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalGrupo(102, 2, f), c.aluguel + c.energia) << r;
        EXPECT_DOUBLE_EQ(mfPegarTotalGrupo(103, 2, f), 0) << r;
    }
}

TEST_F(DemonstracaoResultado, AnaliticoPorCompetenciaLinhaALinha)
{
    const Demonstracao d = msImprimirDemonstracao(marcoResultado(RegimeApuracao::Competencia, true), 1);
    ASSERT_TRUE(d.resultado.ok);
    const QString sub = QStringLiteral("            ------------");
    const QString conta = QStringLiteral("            ----------------------------");
    struct Linha {
        QString grupo, subGrupo, plano, valor;
    };
    const std::vector<Linha> esperadas{
        {QStringLiteral("Receitas de Vendas e Serviços"), {}, {}, QStringLiteral("3.350,00")},
        {sub, QStringLiteral("Vendas"), {}, QStringLiteral("3.350,00")},
        {{}, conta, QStringLiteral("Vendas à vista"), QStringLiteral("1.600,00")},
        {{}, conta, QStringLiteral("Vendas a prazo"), QStringLiteral("1.750,00")},
        {},
        {QStringLiteral("Despesas Operacionais"), {}, {}, QStringLiteral("400,00")},
        {sub, QStringLiteral("Fixas"), {}, QStringLiteral("400,00")},
        {{}, conta, QStringLiteral("Aluguel"), QStringLiteral("400,00")}, // Energia elétrica: nothing, no line
        {},
        {QStringLiteral("Investimentos"), {}, {}, QStringLiteral("0,00")},
        {sub, QStringLiteral("Aplicações"), {}, QStringLiteral("0,00")},
        {},
        {{}, {}, QStringLiteral("Resultado Apurado (Receitas - Despesas)"), QStringLiteral("2.950,00")},
    };
    ASSERT_EQ(d.dados.quantidadeLinhas(), int(esperadas.size()));
    for (int i = 0; i < d.dados.quantidadeLinhas(); ++i) {
        const Linha& e = esperadas[size_t(i)];
        EXPECT_EQ(d.dados.valor(i, "NomeGrupo").toString(), e.grupo) << i;
        EXPECT_EQ(d.dados.valor(i, "NomeSubGrupo").toString(), e.subGrupo) << i;
        EXPECT_EQ(d.dados.valor(i, "NomePlano").toString(), e.plano) << i;
        EXPECT_EQ(d.dados.valor(i, "Valor").toString(), e.valor) << i;
    }
    EXPECT_DOUBLE_EQ(d.receitas, 3350);
    EXPECT_DOUBLE_EQ(d.despesas, 400);
    EXPECT_EQ(linhasResultado(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
}

TEST_F(DemonstracaoResultado, SinteticoPorCaixaComAsLinhasDeEstoque)
{
    FiltroDemonstracao f = marcoResultado(RegimeApuracao::Caixa);
    f.demonstrarEstoque = true;
    QStringList progresso;
    const Demonstracao d = msImprimirDemonstracao(f, 1, [&](const QString& s) { progresso << s; });
    ASSERT_TRUE(d.resultado.ok);
    QStringList valores;
    for (int i = 0; i < d.dados.quantidadeLinhas(); ++i)
        valores << d.dados.valor(i, "NomeGrupo").toString().trimmed() + d.dados.valor(i, "NomeSubGrupo").toString()
                       + d.dados.valor(i, "NomePlano").toString() + QLatin1Char('=')
                       + d.dados.valor(i, "Valor").toString();
    EXPECT_EQ(valores,
              (QStringList{QStringLiteral("Receitas de Vendas e Serviços=1.232,50"),
                           QStringLiteral("------------Vendas=1.232,50"), QStringLiteral("="),
                           QStringLiteral("Despesas Operacionais=1.200,00"),
                           QStringLiteral("------------Fixas=1.200,00"), QStringLiteral("="),
                           QStringLiteral("Investimentos=0,00"), QStringLiteral("------------Aplicações=0,00"),
                           QStringLiteral("="), QStringLiteral("Resultado Apurado (Receitas - Despesas)=32,50"),
                           QStringLiteral("Estoque em 28/02/2025=0,00"), QStringLiteral("Estoque em 31/03/2025=0,00"),
                           QStringLiteral("Resultado Final  ( RA - EI + EF )=32,50")}));
    EXPECT_EQ(progresso.value(0), QStringLiteral("Processando apuração dos estoques. Aguarde..."));
}

TEST_F(DemonstracaoResultado, SemGruposNaoHaLinhaDeResultado)
{
    executar("UPDATE GrupoConta SET SensoID = 3");
    const Demonstracao d = msImprimirDemonstracao(marcoResultado(RegimeApuracao::Competencia), 1);
    ASSERT_TRUE(d.resultado.ok);
    EXPECT_EQ(d.dados.quantidadeLinhas(), 0);
}

TEST_F(DemonstracaoResultado, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    executar(QStringLiteral("INSERT INTO RelatorioPlanoConta (RelatorioPlanoContaID, NomePlano, Valor, NumeroHD) "
                            "VALUES (900, 'Resultado antigo', '99.999,00', ?)"),
             {gsNumeroHD});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    gfImprimirDemonstracao(marcoResultado(RegimeApuracao::Competencia), 0, QStringLiteral("Resultado"));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasResultado(), 1);
}

TEST_F(DemonstracaoResultado, TelaExigeAsDatasNaOrdem)
{
    auto& f = ui::formulario<frmRelDF>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optTipo->marcado(0));
    EXPECT_TRUE(f.optRegCompetencia->isChecked());
    EXPECT_TRUE(f.DemonstrarEstoque->isChecked());
    EXPECT_FALSE(f.chkExibir->isChecked());
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Inicial\" precisa ser informado."));
    f.txtDataInicial->definirTexto(QStringLiteral("31/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("01/03/2025"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_NE(ui::servicos().textoRodape(), QString());
    EXPECT_EQ(linhasResultado(), 0);
}

TEST_F(DemonstracaoResultado, TelaImprimeOAnaliticoPorCaixa)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelDF>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    f.optTipo->marcar(1);
    f.optRegCaixa->setChecked(true);
    f.DemonstrarEstoque->setChecked(false);
    const QString caminho = esperarImpressao(QStringLiteral("resultado.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasResultado(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    const QString texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"DEMONSTRAÇÃO DE RESULTADO DO PERIODO", "Matriz São Paulo", "Receitas de Vendas e Serviços 1.232,50",
          "Vendas à vista 490,00", "Vendas a prazo 742,50", "Aluguel 1.200,00",
          "Resultado Apurado (Receitas - Despesas) 32,50",
          "Filtro: Analítico - Período entre: 01/03/2025 e 31/03/2025 Regime de Apuração: Caixa"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("Estoque em")));
}

// Stock at the highest entry price up to the day: EI on the evening of 28/02, EF on 31/03.
//   product  shown  movements                                   EI             EF
//   801      yes    buys 10 @ 5 (10/02), sells 4 (05/03),        10 x 5 = 50    11 x 6 = 66
//                   buys 5 @ 6 (20/03)
//   802      no     buys 2 @ 100 (01/02)                         200            200
//   803      yes    buys 3 @ 10 (15/03)                          0              30
//   804      yes    buys 1 @ 50 (01/02), sells 3 (02/03)          50             0 (negative stock)
//   805      yes    buys 4 @ 9 (01/03), 2 @ 7 (31/03 at 15:20)    0              6 x 9 = 54
class DemonstracaoEstoque : public relatorios::teste::TesteEstoqueRelatorio {};

TEST_F(DemonstracaoEstoque, EstoqueInicialEFinalPeloMaiorValorDeEntrada)
{
    produto(801, QStringLiteral("7891000315507"), QStringLiteral("Parafuso sextavado"), 1);
    produto(802, QStringLiteral("7891000055120"), QStringLiteral("Chave de fenda"), 1, 801, 0);
    produto(803, QStringLiteral("7891000100103"), QStringLiteral("Disjuntor bipolar"), 1, 802);
    produto(804, QStringLiteral("7891000244234"), QStringLiteral("Tomada São Paulo"), 1, 802);
    produto(805, QStringLiteral("7891000053508"), QStringLiteral("Cabo flexível Goiânia"), 1, 802);
    movimento(1, QStringLiteral("2025-02-10"), 1, 801, 10, 5);
    movimento(2, QStringLiteral("2025-03-05"), 2, 801, 4);
    movimento(3, QStringLiteral("2025-03-20"), 1, 801, 5, 6);
    movimento(4, QStringLiteral("2025-02-01"), 1, 802, 2, 100);
    movimento(5, QStringLiteral("2025-03-15"), 1, 803, 3, 10);
    movimento(6, QStringLiteral("2025-02-01"), 1, 804, 1, 50);
    movimento(7, QStringLiteral("2025-03-02"), 2, 804, 3);
    movimento(8, QStringLiteral("2025-03-01"), 1, 805, 4, 9);
    movimento(9, QStringLiteral("2025-03-31 15:20:00"), 1, 805, 2, 7);
    FiltroDemonstracao f = marcoResultado(RegimeApuracao::Competencia);
    QStringList progresso;
    const EstoquesApurados todos = gfApurarEstoques(f, [&](const QString& s) { progresso << s; });
    EXPECT_DOUBLE_EQ(todos.inicial, 300);
    EXPECT_DOUBLE_EQ(todos.final, 350);
    EXPECT_EQ(progresso.size(), 6);
    EXPECT_EQ(progresso.value(1), QStringLiteral("Processando 1 de 5 Itens. Aguarde..."));
    f.somenteExibidos = true;
    const EstoquesApurados exibidos = gfApurarEstoques(f);
    EXPECT_DOUBLE_EQ(exibidos.inicial, 100);
    EXPECT_DOUBLE_EQ(exibidos.final, 150);
}

} // namespace
