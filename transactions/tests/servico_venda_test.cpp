// Service lines of the transaction form: ISS and the federal withholdings of each line, the
// hours-and-minutes quantity, the line checks that read the database, and each save with the
// header totals and installments in one database transaction.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

inline constexpr long kConsultoria = 1; // by the hour, 5% ISS retained, every federal withholding
inline constexpr long kInstalacao = 2;  // by the unit, 2% ISS payable, no withholding
inline constexpr long kManutencao = 3;  // of another group

class LinhaServico : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(1, 'Hora', 'hr', 7), (2, 'Unidade', 'UN', 7)");
        // Group 1 comes with the database.
        sql("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Manutenção', 7)");
        sql("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES "
            "(1, 1, 'Consultoria', 7), (2, 2, 'Máquinas', 7)");
        servico(kConsultoria, "S1", "Consultoria em Goiânia", 1, 1, 100, 5, true, true, true, true);
        servico(kInstalacao, "S2", "Instalação", 2, 1, 100, 2, false, false, false, false);
        servico(kManutencao, "S3", "Manutenção", 2, 2, 50, 2, false, false, false, false);
    }
    void servico(long id, const char* codigo, const char* descricao, long unidade, long subgrupo, double preco,
                 double iss, bool retemISS, bool retemPIS, bool retemINSS, bool retemIRRF)
    {
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, SubGrupoServicoID, ValorReais, "
            "PercentualISS, PercentualPIS, PercentualCofins, PercentualCSSL, PercentualINSS, PercentualIRRF, "
            "RetencaoISS, RetencaoPIS, RetencaoINSS, RetencaoIRRF, CentroCustoID, UnidadeOperacionalID) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, 0.65, 3, 1, 11, 1.5, ?, ?, ?, ?, 1, 7)",
            {qlonglong(id), QString::fromUtf8(codigo), QString::fromUtf8(descricao), qlonglong(unidade),
             qlonglong(subgrupo), preco, iss, retemISS ? 1 : 0, retemPIS ? 1 : 0, retemINSS ? 1 : 0, retemIRRF ? 1 : 0});
    }
    Venda cabecalhoGravado(int tipo)
    {
        Venda v = venda(tipo);
        EXPECT_TRUE(msInserir(v).ok);
        return v;
    }
    void linhaServico(Venda& v, long servicoId, double quantidade)
    {
        const long linha = v.servico.transacaoServicoId;
        v.servico.transacaoServicoId = linha;
        ASSERT_TRUE(escolherServico(v, servicoId));
        v.servico.quantidade = quantidade;
        calcularImpostosServicoLinha(v);
    }
    long gravarServico(Venda& v, long servicoId, double quantidade)
    {
        v.servico = LinhaServicoVenda{};
        linhaServico(v, servicoId, quantidade);
        EXPECT_TRUE(msInserirServico(v).ok);
        return v.servico.transacaoServicoId;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
    QString cabecalho(const Venda& v)
    {
        return texto("SELECT ValorTotalServicos || '|' || ValorTotalISSRetido || '|' || ValorTotalISSDevido || '|' || "
                     "ValorTotalPisRetido || '|' || ValorTotalIRRFRetido || '|' || ValorTotalINSSRetido || '|' || "
                     "ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?",
                     id(v));
    }
};

TEST_F(LinhaServico, ServicoComISSRetidoERetencoesFederais)
{
    Venda v = cabecalhoGravado(2);
    gravarServico(v, kConsultoria, 10); // ten hours of 100,00
    EXPECT_EQ(
        texto("SELECT Quantidade || '|' || ValorTotal || '|' || PercentualISS || '|' || ValorISSRetido || '|' || "
              "ValorISSPagar || '|' || ValorPIS || '|' || ValorCofins || '|' || ValorCSSL || '|' || ValorINSS || '|' "
              "|| ValorIRRF || '|' || RetencaoISS || RetencaoPIS || RetencaoINSS || RetencaoIRRF FROM "
              "TransacaoServico"),
        "10.0|1000.0|5.0|50.0|0.0|6.5|30.0|10.0|110.0|15.0|1111");
    // Normal regime: PIS and COFINS on the service's value by the header's nature.
    EXPECT_EQ(texto("SELECT PISBase || '|' || PISValor || '|' || COFINSValor || '|' || SimplesNacionalValor FROM "
                    "TransacaoServico"),
              "1000.0|16.5|76.0|0.0");
    EXPECT_EQ(cabecalho(v), "1000.0|50.0|0.0|46.5|15.0|110.0|1000.0");
    EXPECT_DOUBLE_EQ(v.cabecalho().totais.issRetido, 50);
    EXPECT_DOUBLE_EQ(v.cabecalho().totais.issDevido, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id(v)), 2);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 1000);
}

TEST_F(LinhaServico, QuantidadeEmHorasEMinutos)
{
    const struct {
        long servico;
        double quantidade;
        double total;
    } casos[] = {{kConsultoria, 1.30, 150}, {kConsultoria, 2, 200}, {kConsultoria, 0.45, 75}, {kInstalacao, 1.30, 130}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        Venda v = cabecalhoGravado(2);
        gravarServico(v, c.servico, c.quantidade);
        EXPECT_DOUBLE_EQ(real("SELECT Quantidade FROM TransacaoServico WHERE TransacaoServicoID = ?",
                              {qlonglong(v.servico.transacaoServicoId)}),
                         c.quantidade);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM TransacaoServico WHERE TransacaoServicoID = ?",
                              {qlonglong(v.servico.transacaoServicoId)}),
                         c.total);
    }
}

// A quantity above 0; by the hour, minutes 00 to 59. The grid shows what the line is worth.
TEST_F(LinhaServico, QuantidadeRecusadaEValorDaLinhaNaGrade)
{
    const struct {
        double quantidade;
        const char* unidade;
        QString falha;
    } casos[] = {{1.30, "HR", {}},
                 {2.5, "HR", {}}, // two hours and fifty minutes
                 {1.59, "hr", {}},
                 {1.75, "HR", kMinutosServicoInvalidos},
                 {0.60, "HR", kMinutosServicoInvalidos},
                 {1.75, "UN", {}},
                 {0, "UN", kQuantidadeServicoNaoPositiva},
                 {-2, "UN", kQuantidadeServicoNaoPositiva},
                 {-1.30, "HR", kQuantidadeServicoNaoPositiva}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " " << c.unidade);
        EXPECT_EQ(checarQuantidadeServico(c.quantidade, QString::fromUtf8(c.unidade)), c.falha);
    }

    Venda v = cabecalhoGravado(2);
    gravarServico(v, kConsultoria, 1.30); // an hour and a half of 100,00
    const QList<LinhaGradeServico> grade = lerLinhasServico(v.cabecalho().transacaoId);
    ASSERT_EQ(grade.size(), 1);
    EXPECT_DOUBLE_EQ(grade[0].quantidade, 1.30);
    EXPECT_DOUBLE_EQ(grade[0].subtotal, 150);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM TransacaoServico"), grade[0].subtotal);
}

TEST_F(LinhaServico, ConjugadaSomaProdutosEServicosNoCabecalho)
{
    Venda v = cabecalhoGravado(3);
    linha(v, kParafuso, 3); // 30,00 and 1,50 of IPI
    ASSERT_TRUE(msInserirProduto(v).ok);
    gravarServico(v, kInstalacao, 2); // 200,00, ISS payable
    EXPECT_EQ(cabecalho(v), "200.0|0.0|4.0|0.0|0.0|0.0|231.5");
    EXPECT_DOUBLE_EQ(v.cabecalho().totais.total, 231.5);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 231.5);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", id(v)), 30);
}

TEST_F(LinhaServico, OrdemDosComandosEAlteracao)
{
    Venda v = cabecalhoGravado(2);
    linhaServico(v, kInstalacao, 1);
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msInserirServico(v).ok);
    EXPECT_EQ(
        resumirPassos(passos).join(" | ").toStdString(),
        "BEGIN | INSERT INTO TransacaoServico | UPDATE Transacao SET ValorTotalServicos | UPDATE Transacao SET "
        "ValorTotalTransacao | DELETE FROM Lancamento | INSERT INTO Lancamento | INSERT INTO Lancamento | COMMIT");

    const long chave = v.servico.transacaoServicoId;
    ASSERT_TRUE(msMontarServico(v, chave));
    EXPECT_EQ(v.servico.codigo, "S2");
    EXPECT_DOUBLE_EQ(v.servico.valorISS, 2); // payable
    v.servico.quantidade = 3;
    v.servico.complemento = QStringLiteral("Em Goiânia");
    calcularImpostosServicoLinha(v);
    ASSERT_TRUE(msAlterarServico(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoServico"), 1);
    EXPECT_EQ(texto("SELECT ValorTotal || '|' || ValorISSPagar || '|' || ComplementoServico FROM TransacaoServico"),
              "300.0|6.0|Em Goiânia");
    EXPECT_EQ(cabecalho(v), "300.0|0.0|6.0|0.0|0.0|0.0|300.0");

    const QList<LinhaGradeServico> grade = lerLinhasServico(v.cabecalho().transacaoId);
    ASSERT_EQ(grade.size(), 1);
    EXPECT_EQ(grade[0].descricao, "Instalação");
    EXPECT_DOUBLE_EQ(grade[0].valorISS, 6);
    EXPECT_DOUBLE_EQ(grade[0].subtotal, 300);
}

TEST_F(LinhaServico, SimplesNacionalGravaASuasColunas)
{
    sql("UPDATE Configuracao SET OptanteSimplesFederal = 1");
    sql("UPDATE Natureza SET SNAliquotaTotal = 6");
    Venda v = cabecalhoGravado(2);
    gravarServico(v, kInstalacao, 1);
    EXPECT_EQ(texto("SELECT PISBase || '|' || COFINSValor || '|' || SimplesNacionalBase || '|' || "
                    "SimplesNacionalAliquota || '|' || SimplesNacionalValor FROM TransacaoServico"),
              "0.0|0.0|100.0|6.0|6.0");
}

TEST_F(LinhaServico, ChecagensQueLeemABase)
{
    sql("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, TipoNotaID, "
        "ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) VALUES (1, 7, 2, 103, 2, 1)");
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, CentroCustoID, UnidadeOperacionalID) VALUES "
        "(4, 'S4', 'Sem grupo', 10, 1, 7)");
    Venda v = cabecalhoGravado(2);
    long maximo = 0;
    EXPECT_TRUE(mfVerificarGrupoServico(v.cabecalho().transacaoId, kManutencao)); // nothing on it yet
    gravarServico(v, kConsultoria, 1);
    EXPECT_TRUE(mfVerificarGrupoServico(v.cabecalho().transacaoId, kInstalacao));
    EXPECT_FALSE(mfVerificarGrupoServico(v.cabecalho().transacaoId, kManutencao));
    EXPECT_FALSE(mfVerificarGrupoServico(v.cabecalho().transacaoId, 4));

    v.servico = LinhaServicoVenda{};
    v.servico.servicoId = kConsultoria;
    EXPECT_TRUE(servicoDuplicado(v));
    EXPECT_FALSE(limiteServicosAtingido(v, maximo));
    gravarServico(v, kInstalacao, 1);
    v.servico = LinhaServicoVenda{};
    EXPECT_TRUE(limiteServicosAtingido(v, maximo));
    EXPECT_EQ(maximo, 2);
    // Changing a stored line is never over the limit, nor a duplicate of itself.
    ASSERT_TRUE(msMontarServico(v, numero("SELECT MIN(TransacaoServicoID) FROM TransacaoServico")));
    EXPECT_FALSE(limiteServicosAtingido(v, maximo));
    EXPECT_FALSE(servicoDuplicado(v));
    EXPECT_TRUE(v.servico.retencaoISS);
    EXPECT_DOUBLE_EQ(v.servico.valorISS, 5); // retained
}

TEST_F(LinhaServico, LimiteDeCreditoDesfazOServicoInteiro)
{
    Venda v = cabecalhoGravado(2);
    gravarServico(v, kInstalacao, 1);
    sql("UPDATE Pessoa SET LimiteCredito = 150, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    v.servico = LinhaServicoVenda{};
    linhaServico(v, kConsultoria, 1);
    const comum::Resultado r = msInserirServico(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kRecusaLimite);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_EQ(v.servico.transacaoServicoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoServico"), 1);
    EXPECT_EQ(cabecalho(v), "100.0|0.0|2.0|0.0|0.0|0.0|100.0");
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 100);
}

} // namespace
} // namespace transacoes::teste
