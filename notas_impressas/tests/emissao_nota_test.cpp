// The issue of printed invoices: the waiting list, the next number of each group compared as
// numbers, the run's numbers and their recording with the titles linked, all or nothing.
#include "notas_impressas/emissao_nota.h"
#include "notas_impressas/impressao_nota.h"
#include "notas_impressas/tests/notas_teste.h"

#include <gtest/gtest.h>

namespace notas::teste {
namespace {

class EmissaoNotaTeste : public TesteNotas {
protected:
    void SetUp() override
    {
        TesteNotas::SetUp();
        for (long id : {1010L, 1011L}) {
            transacao(id, 1, 100);
            titulo(id, QDate(2024, 4, 1), 100);
        }
        transacao(kServico, 2, 500);
    }
    void notaAntiga(long transacao, const QString& numero, long chave)
    {
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
            {qlonglong(chave), qlonglong(transacao), numero});
    }
    static std::vector<long> ids(const std::vector<LinhaTransacaoNota>& l)
    {
        std::vector<long> r;
        for (const LinhaTransacaoNota& x : l) r.push_back(x.transacaoID);
        return r;
    }
};

TEST_F(EmissaoNotaTeste, ProximoNumeroPorGrupoComparadoComoNumero)
{
    EXPECT_EQ(mfConsultarProximaNota(1), QStringLiteral("00000"));
    notaAntiga(1010, QStringLiteral("00041"), 1);
    notaAntiga(1011, QStringLiteral("00042"), 2);
    EXPECT_EQ(mfConsultarProximaNota(1), QStringLiteral("00043"));
    EXPECT_EQ(mfConsultarProximaNota(4), QStringLiteral("00043"));
    EXPECT_EQ(mfConsultarProximaNota(2), QStringLiteral("00000"));
    // Numbers of other widths: 999 is below 1000, whatever the text order says.
    sql("UPDATE NotaFiscal SET NumeroNota = '999' WHERE NotaFiscalID = 1");
    sql("UPDATE NotaFiscal SET NumeroNota = '1000' WHERE NotaFiscalID = 2");
    EXPECT_EQ(proximoNumeroNota(1), 1001);
    // NF-e are outside the sequence.
    sql("UPDATE Transacao SET ModeloNFID = 55 WHERE TransacaoID = 1011");
    EXPECT_EQ(proximoNumeroNota(1), 1000);
}

TEST_F(EmissaoNotaTeste, ListaSoDasTransacoesSemNotaDaUnidadeEDoModelo)
{
    transacao(1020, 1, 10);
    sql("UPDATE Transacao SET FrenteCaixa = 1 WHERE TransacaoID = 1020");
    transacao(1021, 1, 10);
    sql("UPDATE Transacao SET NotaFiscalTerceiro = 1 WHERE TransacaoID = 1021");
    transacao(1022, 1, 10);
    sql("UPDATE Transacao SET NotaFiscalManual = 1 WHERE TransacaoID = 1022");
    transacao(1023, 1, 10);
    sql("UPDATE Transacao SET VendedorID = Null WHERE TransacaoID = 1023");
    transacao(1024, 1, 10, 7, 55);
    transacao(1025, 1, 10, -2);
    notaAntiga(1011, QStringLiteral("00042"), 1);
    EXPECT_EQ(ids(msMontarListaTransacao(1, kNotaProdutos)), (std::vector<long>{kVenda, 1010}));
    EXPECT_EQ(ids(msMontarListaTransacao(1, kNotaServicos)), (std::vector<long>{kServico}));
    const std::vector<LinhaTransacaoNota> l = msMontarListaTransacao(1, kNotaProdutos);
    EXPECT_EQ(l[0].texto, QStringLiteral("Saída    01/03/2024     Comércio São Jorge Ltda                 ")
                              + QStringLiteral("30/60/90/120 dias   ") + QStringLiteral("1.234,56").rightJustified(18)
                              + QString(12, QLatin1Char(' ')));
}

TEST_F(EmissaoNotaTeste, TresNotasDe00050GravadasEmOrdemComOsTitulos)
{
    const std::vector<NotaNumerada> n = planejarNumeros({kVenda, 1010, 1011}, 50, 1);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[2].numeroFormatado, QStringLiteral("00052"));
    ASSERT_TRUE(msConfirmarNotas(n, QDate(2024, 3, 2), QStringLiteral("14:30"), 1).ok);
    const struct {
        long transacao;
        const char* numero;
        long titulos;
    } casos[] = {{kVenda, "00050", 4}, {1010, "00051", 1}, {1011, "00052", 1}};
    for (const auto& c : casos) {
        const long nota = numero(QStringLiteral("SELECT NotaFiscalID FROM NotaFiscal WHERE TransacaoID = ?"),
                                 {qlonglong(c.transacao)});
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE NotaFiscalID = ?"), {qlonglong(nota)}),
                  QString::fromLatin1(c.numero));
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NotaFiscalID = ? AND TransacaoID = ?"),
                         {qlonglong(nota), qlonglong(c.transacao)}),
                  c.titulos);
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT HoraEntradaSaida FROM NotaFiscal WHERE TransacaoID = ?"),
                    {qlonglong(kVenda)}),
              QStringLiteral("1430"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataEmissao FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(kVenda)})
                  .left(10),
              QStringLiteral("2024-03-01"));
    EXPECT_EQ(mfConsultarProximaNota(1), QStringLiteral("00053"));
    EXPECT_TRUE(msMontarListaTransacao(1, kNotaProdutos).empty());
}

TEST_F(EmissaoNotaTeste, CadaGrupoContaPorSiNumaExecucaoMista)
{
    notaAntiga(1011, QStringLiteral("00007"), 1);
    sql("UPDATE Transacao SET TipoTransacaoID = 2 WHERE TransacaoID = 1011");
    const std::vector<NotaNumerada> n = planejarNumeros({kVenda, kServico, 1010}, 50, 1);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].numeroFormatado, QStringLiteral("00050"));
    EXPECT_EQ(n[1].numeroFormatado, QStringLiteral("00008"));
    EXPECT_EQ(n[2].numeroFormatado, QStringLiteral("00051"));
    ASSERT_TRUE(msConfirmarNotas(n, {}, {}, 1).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT GrupoNumeracao FROM NotaFiscal WHERE TransacaoID = ?"),
                     {qlonglong(kServico)}),
              2);
    EXPECT_TRUE(conexao()
                    .consultar(QStringLiteral("SELECT DataEntradaSaida FROM NotaFiscal WHERE TransacaoID = ?"),
                               {qlonglong(kServico)})
                    .campo(0)
                    .isNull());
}

TEST_F(EmissaoNotaTeste, NumeroTomadoPorOutraEstacaoNaoGravaNenhuma)
{
    const std::vector<NotaNumerada> n = planejarNumeros({kVenda, 1010}, 50, 1);
    // Another workstation records 00051 while these forms print.
    notaAntiga(1011, QStringLiteral("00051"), 99);
    const comum::Resultado r = msConfirmarNotas(n, {}, {}, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksNumeroTomado.arg(QStringLiteral("00051")));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NotaFiscalID IS NOT NULL")), 0);
}

// The unit's number format groups thousands: the recorded number is read from the integer beside
// the text, and an older row with only its text counts by its digits.
TEST_F(EmissaoNotaTeste, ProximoNumeroPeloNumeroGravadoEmQualquerFormato)
{
    const struct {
        const char* formato;
        long long gravado;
        const char* texto;
        const char* proximo;
    } casos[] = {{"000,000", 49, "000.049", "000.050"},
                 {"#,##0", 1049, "1.049", "1.050"},
                 {"00000", 49, "00049", "00050"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        sql("UPDATE Lancamento SET NotaFiscalID = Null");
        sql("DELETE FROM NotaFiscal");
        sql("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = ?", {QString::fromLatin1(c.formato)});
        const std::vector<NotaNumerada> n = planejarNumeros({kVenda}, c.gravado, 1);
        ASSERT_TRUE(msConfirmarNotas(n, {}, {}, 1).ok);
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal")), QString::fromLatin1(c.texto));
        EXPECT_EQ(proximoNumeroNota(1), c.gravado + 1);
        EXPECT_EQ(mfConsultarProximaNota(4), QString::fromLatin1(c.proximo));
        // An older invoice of the group, with its text only.
        notaAntiga(1010, QString::fromLatin1(c.proximo), 90);
        EXPECT_EQ(proximoNumeroNota(1), c.gravado + 2);
    }
    EXPECT_EQ(lerNumeroNota(QStringLiteral("000.049")), 49);
    EXPECT_EQ(lerNumeroNota(QStringLiteral("1.049")), 1049);
    EXPECT_FALSE(lerNumeroNota(QStringLiteral("NF")));
}

// A run whose numbers are recorded already (another workstation recorded them after this screen
// offered its number) is refused before any form prints; the free numbers pass.
TEST_F(EmissaoNotaTeste, NumeroJaRegistradoRecusadoAntesDeImprimir)
{
    sql("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000,000'");
    const std::vector<NotaNumerada> n = planejarNumeros({kVenda, 1010}, 50, 1);
    EXPECT_TRUE(verificarNumerosLivres(n).ok);
    ASSERT_TRUE(msConfirmarNotas(planejarNumeros({1011}, 51, 1), {}, {}, 1).ok);
    const comum::Resultado r = verificarNumerosLivres(n);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral(
                  "A Nota Fiscal número 000.051 já está registrada nesta unidade. Nenhuma nota foi impressa."));
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    // The recording refuses it whole too, never with the database's duplicate key.
    EXPECT_EQ(msConfirmarNotas(n, {}, {}, 1).mensagem, ksNumeroTomado.arg(QStringLiteral("000.051")));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 1);
}

TEST_F(EmissaoNotaTeste, IndiceUnicoRecusaONumeroRepetidoNoGrupo)
{
    auto outra = base().abrirOutraConexao();
    const QString inserir = QStringLiteral(
        "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID, GrupoNumeracao, "
        "NumeroFormulario) VALUES (?, ?, '00060', 7, ?, 60)");
    conexao().executar(inserir, {1, qlonglong(kVenda), 1});
    EXPECT_THROW(outra->executar(inserir, {2, qlonglong(1010), 1}), db::ErroBD);
    EXPECT_NO_THROW(outra->executar(inserir, {3, qlonglong(kServico), 2}));
}

TEST_F(EmissaoNotaTeste, SemPermissaoRecusaAntesDeImprimir)
{
    const comum::Resultado r = verificarPermissaoRegistro(0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(msConfirmarNotas(planejarNumeros({kVenda}, 50, 1), {}, {}, 0).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
}

TEST_F(EmissaoNotaTeste, NumerosImpressosSaoOsGravados)
{
    campoNoLayout(kNotaProdutos, 3, 400, 9800);
    const std::vector<NotaNumerada> n = planejarNumeros({kVenda, 1010}, 50, 1);
    std::vector<NotaDaExecucao> execucao;
    for (const NotaNumerada& x : n) execucao.push_back({x.transacaoID, x.numeroFormatado});
    const PlanoImpressaoNota p = montarPlanoImpressao(execucao, {});
    ASSERT_EQ(p.paginas.size(), 2u);
    ASSERT_TRUE(msConfirmarNotas(n, {}, {}, 1).ok);
    for (const PaginaNota& pagina : p.paginas)
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?"),
                        {qlonglong(pagina.transacaoID)}),
                  pagina.textos.at(0).texto);
}

} // namespace
} // namespace notas::teste
