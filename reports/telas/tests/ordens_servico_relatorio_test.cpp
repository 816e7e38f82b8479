// The service-order report on hand-worked orders: which orders each date kind lists, the days
// each took, the concluded count, the average and the total value, across the year end and the
// leap February; orders of every unit; nothing left in RelatorioDiversos.
#include "reports/telas/tests/apoio_comerciais.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/ordens_servico_relatorio.h"
#include "reports/telas/frmRelOS.h"
#include "reports/telas/quadro_pessoa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

using namespace relatorios;

class RelatorioOS : public relatorios::teste::TesteComercial {
protected:
    void SetUp() override
    {
        TesteComercial::SetUp();
        for (const auto& [id, nome] : {std::pair{8, "Aberta"}, {9, "Em Andamento"}, {13, "Cancelada"}})
            if (numero(QStringLiteral("SELECT COUNT(*) FROM Situacao WHERE SituacaoID = ?"), {id}) == 0)
                executar(QStringLiteral("INSERT INTO Situacao (SituacaoID, Descricao) VALUES (?, ?)"),
                         {id, QString::fromUtf8(nome)});
        //  OS  included    called      concluded   days  value   client  unit
        //  1   20/12/2024  30/12/2024  03/01/2025  4     500,00  501     7
        //  2   21/12/2024  31/12/2024  -           0     300,00  502     7
        //  3   22/12/2024  01/01/2025  01/01/2025  0     200,50  503     -2
        //  4   23/12/2024  02/01/2025  -           0     999,00  501     7
        //  5   31/12/2024  -           31/12/2024  0      99,50  502     7
        //  6   27/02/2024  28/02/2024  01/03/2024  2      10,00  501     7
        //  7   28/02/2024  29/02/2024  28/02/2024  -1     20,00  502     7
        ordem(1, "2024-12-20", "2024-12-30", "2025-01-03", 500, 501, 7, 8);
        ordem(2, "2024-12-21", "2024-12-31 14:30:00", nullptr, 300, 502, 7, 9);
        ordem(3, "2024-12-22", "2025-01-01", "2025-01-01", 200.5, 503, -2, 8);
        ordem(4, "2024-12-23", "2025-01-02", nullptr, 999, 501, 7, 9);
        ordem(5, "2024-12-31", nullptr, "2024-12-31", 99.5, 502, 7, 0);
        ordem(6, "2024-02-27", "2024-02-28", "2024-03-01", 10, 501, 7, 8);
        ordem(7, "2024-02-28", "2024-02-29", "2024-02-28", 20, 502, 7, 8);
        executar("UPDATE OrdemServico SET TecnicoID = 601 WHERE OrdemServicoID = 2");
    }
    void ordem(long id, const char* inclusao, const char* chamado, const char* conclusao, double valor, long cliente,
               long unidade, int situacao)
    {
        const auto data = [](const char* d) { return d ? QVariant(QString::fromLatin1(d)) : QVariant(); };
        executar(QStringLiteral("INSERT INTO OrdemServico (OrdemServicoID, UnidadeOperacionalID, CentroCustoID, "
                                "DataChamado, DataConclusao) VALUES (?, ?, 1, ?, ?)"),
                 {qlonglong(id), qlonglong(unidade), data(chamado), data(conclusao)});
        executar(QStringLiteral(
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, OrdemServicoID, SensoID, "
                     "TipoPreviaTransacaoID, DataInclusao, ClienteID, ValorTotalPreviaTransacao, SituacaoID, "
                     "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 2, 2, ?, ?, ?, ?, ?, 1)"),
                 {qlonglong(100 + id), qlonglong(id), QString::fromLatin1(inclusao), qlonglong(cliente), valor,
                  situacao > 0 ? QVariant(situacao) : QVariant(), qlonglong(unidade)});
    }
    static std::vector<long> ordens(const report::Dados& d)
    {
        std::vector<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r.push_back(long(d.valor(i, "Valor01").toDouble()));
        return r;
    }
};

TEST_F(RelatorioOS, CadaDataPrazosEMedia)
{
    const struct {
        const char* nome;
        DataOrdemServico data;
        QDate inicial, final;
        long tecnico;
        std::vector<long> esperadas;
        std::vector<long> dias;
        int concluidas;
        long total;
        double media, valor;
    } casos[] = {
        {"chamado na virada do ano",
         DataOrdemServico::Chamado,
         {2024, 12, 30},
         {2025, 1, 1},
         0,
         {1, 2, 3},
         {4, 0, 0},
         2,
         4,
         2.0,
         1000.5},
        {"conclusão na virada do ano",
         DataOrdemServico::Conclusao,
         {2024, 12, 30},
         {2025, 1, 1},
         0,
         {3, 5},
         {0, 0},
         1,
         0,
         0.0,
         300},
        {"data da ordem",
         DataOrdemServico::OrdemServico,
         {2024, 12, 21},
         {2024, 12, 31},
         0,
         {2, 3, 4, 5},
         {0, 0, 0, 0},
         1,
         0,
         0.0,
         1599},
        {"fevereiro bissexto", DataOrdemServico::Chamado, {2024, 2, 28}, {2024, 2, 29}, 0, {6, 7}, {2, -1}, 2, 1, 0.5,
         30},
        {"só o dia bissexto", DataOrdemServico::Chamado, {2024, 2, 29}, {2024, 2, 29}, 0, {7}, {-1}, 1, -1, 0.0, 20},
        {"um técnico", DataOrdemServico::Chamado, {2024, 12, 30}, {2025, 1, 1}, 601, {2}, {0}, 0, 0, 0.0, 300},
        {"nenhuma", DataOrdemServico::Chamado, {2023, 1, 1}, {2023, 1, 31}, 0, {}, {}, 0, 0, 0.0, 0},
    };
    for (const auto& c : casos) {
        FiltroOrdensServico f;
        f.data = c.data;
        f.inicial = c.inicial;
        f.final = c.final;
        f.tecnicoId = c.tecnico;
        const ListaOrdensServico l = gfMontarListaOrdensServico(f, 1);
        ASSERT_TRUE(l.resultado.ok) << c.nome;
        EXPECT_EQ(ordens(l.dados), c.esperadas) << c.nome;
        std::vector<long> dias;
        for (int i = 0; i < l.dados.quantidadeLinhas(); ++i)
            dias.push_back(long(l.dados.valor(i, "Valor03").toDouble()));
        EXPECT_EQ(dias, c.dias) << c.nome;
        EXPECT_EQ(l.concluidas, c.concluidas) << c.nome;
        EXPECT_EQ(l.diasTotal, c.total) << c.nome;
        EXPECT_DOUBLE_EQ(l.media, c.media) << c.nome;
        EXPECT_DOUBLE_EQ(l.valorTotal, c.valor) << c.nome;
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioDiversos")), 0);
}

TEST_F(RelatorioOS, ColunasDaLinhaEFiltro)
{
    FiltroOrdensServico f;
    f.inicial = QDate(2024, 12, 30);
    f.final = QDate(2025, 1, 1);
    const ListaOrdensServico l = gfMontarListaOrdensServico(f, 1);
    ASSERT_EQ(ordens(l.dados), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(l.dados.valor(0, "Campo03").toString(), QStringLiteral("COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(l.dados.valor(0, "Campo01").toString(), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(l.dados.valor(2, "Campo01").toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(l.dados.valor(0, "Campo04").toString(),
              texto(QStringLiteral("SELECT Descricao FROM Situacao WHERE SituacaoID = 8")));
    EXPECT_TRUE(l.dados.valor(1, "Data03").isNull());
    EXPECT_EQ(l.dados.valor(0, "Data02").toDate(), QDate(2024, 12, 30));
    EXPECT_EQ(gfFiltroOrdensServico(f, {}), QStringLiteral("Filtro por Data:  Chamado /  datas entre: 30/12/2024 e "
                                                           "01/01/2025 / Cliente: Todos / Vendedor: Todos / Técnico: "
                                                           "Todos"));
    f.situacaoId = 8;
    f.clienteId = 501;
    EXPECT_EQ(gfFiltroOrdensServico(f, {.situacao = QStringLiteral("Aberta"),
                                        .clienteDocumento = QStringLiteral("11444777000161"),
                                        .clienteNome = QStringLiteral("Comércio São Paulo Ltda")}),
              QStringLiteral("Filtro por Data:  Chamado /  datas entre: 30/12/2024 e 01/01/2025 / Situação:Aberta / "
                             "Cliente: CNPJ/CPF: 11444777000161 - Comércio São Paulo Ltda / Vendedor: Todos / "
                             "Técnico: Todos"));
    EXPECT_EQ(ordens(gfMontarListaOrdensServico(f, 1).dados), (std::vector<long>{1}));
}

TEST_F(RelatorioOS, TelaImprimeOsTotaisDoRodape)
{
    EXIGIR_PDFTOTEXT();
    auto* f = &comum::abrirJanela<frmRelOS>({});
    ASSERT_NE(f, nullptr);
    f->ativar();
    EXPECT_TRUE(f->optData->marcado(1));
    EXPECT_EQ(f->txtDataInicial->texto(), QStringLiteral("02/12/2024"));
    EXPECT_EQ(f->txtDataFinal->texto(), QStringLiteral("01/01/2025"));
    EXPECT_FALSE(f->quadroTecnico->cmbPessoa->isEnabled());
    f->quadroCliente->opcoes->marcar(1);
    ui::teste::clicar(f->btnImprimir); // a named client needs a choice
    EXPECT_TRUE(ui::servicos().textoRodape().contains(QStringLiteral("precisa ser escolhido na lista.")));
    f->quadroCliente->escolherTodos();

    f->txtDataInicial->definirTexto(QStringLiteral("30/12/2024"));
    const QString caminho = esperarImpressao(QStringLiteral("os.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioDiversos")), 0);
    const QString texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"Relatório de Ordem de Serviços", "VALOR TOTAL -------->>>>", "1.000,50", "Média Total de Prazo de Conclusão",
          "2,00", "Quantidade de O.S. Concluídas:", "Tempo de Conclusão Total:", "COMÉRCIO SÃO PAULO LTDA",
          "JOSÉ DA CONCEIÇÃO", "03/01/2025", "Filtro por Data: Chamado", "Técnico: Todos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

} // namespace
