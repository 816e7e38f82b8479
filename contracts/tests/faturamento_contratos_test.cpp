// The monthly billing run of contracts: approved contracts' installments become service
// transactions written by the transaction document's saves, each installment once, whatever
// fails on the way and however many workstations run at once.
#include "common/execucao.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/faturamento_contratos.h"
#include "contracts/objetos_contrato.h"
#include "contracts/tests/contratos_teste.h"
#include "transactions/cabecalho_venda.h"
#include "platform/db/acesso_dml.h"
#include "platform/db/sqlite_texto.h"
#include "schema/fixture/conexao_vigiada.h"
#include "treasury/tests/conexao_com_falha.h"

#include <QFile>
#include <sqlite3.h>

namespace contratos {
namespace {

using namespace teste;

class Faturamento : public TesteContratos {
protected:
    void SetUp() override
    {
        TesteContratos::SetUp();
        configurar(kGrupoObjetos);
    }

    // An approved contract of the client with one object per entry (150,00 x 2 by default),
    // three installments from 10/04/2024.
    Contrato aprovado(long cliente, const QString& nome, int objetos = 1, double unitario = 150)
    {
        Contrato c = contrato();
        c.clienteId = cliente;
        c.nomeCliente = nome;
        c.valor = 0;
        c.primeiraParcela = QDate(2024, 4, 10);
        EXPECT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
        for (int i = 0; i < objetos; ++i) {
            ObjetoContrato o;
            o.tipoObjetoId = 1;
            o.servicoId = servico;
            o.campos[0] = QStringLiteral("SN-000%1").arg(i + 1);
            o.valorUnitario = unitario;
            o.quantidade = 2;
            calcularTotaisObjeto(o);
            EXPECT_TRUE(gravarObjeto(c, o, 1).ok);
        }
        DadosAprovacao d;
        d.tipoLancamentoId = c.tipoLancamentoId;
        d.centroCustoId = c.centroCustoId;
        d.clienteId = c.clienteId;
        d.nomeCliente = nome;
        d.dataContrato = c.dataContrato;
        d.figura = unitario * 2 * objetos;
        EXPECT_TRUE(msAprovarContrato(c.id, d, 1).ok);
        return c;
    }

    static FiltroFaturamento abril() { return {QDate(2024, 4, 1), QDate(2024, 4, 30)}; }
    static OpcoesFaturamento opcoes(bool numeroContrato = false) { return {QDate(2024, 4, 1), numeroContrato, 1}; }

    long transacoes() { return numero("SELECT COUNT(*) FROM Transacao"); }
    long linhas() { return numero("SELECT COUNT(*) FROM TransacaoServico"); }
    long faturadas() { return numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IS NOT NULL"); }
};

TEST_F(Faturamento, TresContratosCadaParcelaUmaVezERepetirNaoAchaNada)
{
    const Contrato a = aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    const Contrato b = aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    const Contrato c = aprovado(kClienteMG, QStringLiteral("Cliente de Minas"));

    const QList<ParcelaFaturamento> lista = msMontar(abril());
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].contratoId, a.id);
    EXPECT_EQ(lista[2].nomeCliente, "Cliente de Minas");
    EXPECT_EQ(lista[1].vencimento, QDate(2024, 4, 10));
    EXPECT_DOUBLE_EQ(lista[1].valor, 300);

    const ResumoFaturamento r = msProcessar(abril(), opcoes(true));
    ASSERT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.resultado.mensagem, "3 parcela(s) faturada(s).");
    ASSERT_EQ(r.transacoes.size(), 3);
    EXPECT_EQ(faturadas(), 3);
    // Each installment tied to its own transaction, which holds its own contract's lines only.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(numero("SELECT TransacaoID FROM Lancamento WHERE LancamentoID = ?",
                         {qlonglong(lista[i].lancamentoId)}),
                  r.transacoes[i]);
    EXPECT_EQ(linhas(), 3);
    const QVariantList primeira{qlonglong(r.transacoes[0])};
    EXPECT_EQ(texto("SELECT TipoTransacaoID || '|' || SituacaoID || '|' || SensoID || '|' || Data || '|' || "
                    "PessoaID || '|' || COALESCE(CondicaoPagamentoID, 'nula') || '|' || TipoLancamentoID || '|' || "
                    "VendedorID || '|' "
                    "|| Logradouro || '|' || PontoDeReferencia || '|' || OutrasInformacoes || '|' || "
                    "ValorTotalServicos || '|' || ValorTotalISSDevido || '|' || ValorTotalTransacao FROM Transacao "
                    "WHERE TransacaoID = ?",
                    primeira)
                  .toStdString(),
              QStringLiteral("2|1|2|2024-04-01|100|-3|3|200|Rua das Flores|Atendimento em Goiânia|%1|300.0|6.0|300.0")
                  .arg(lista[0].numeroDocumento)
                  .toStdString());
    EXPECT_EQ(texto("SELECT ServicoID || '|' || ValorUnitario || '|' || Quantidade || '|' || ValorTotal || '|' || "
                    "PercentualISS || '|' || ValorISSPagar FROM TransacaoServico WHERE TransacaoID = ?",
                    primeira),
              QStringLiteral("%1|150.0|2.0|300.0|2.0|6.0").arg(servico));
    // The receivables stay as they were: value, due date and situation.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ValorOriginal = 300 AND SituacaoID = 5"), 9);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IS NOT NULL AND ContratoID IN (?, ?, ?)",
                     {qlonglong(a.id), qlonglong(b.id), qlonglong(c.id)}),
              3);

    // Billed installments leave the selection; an empty run says so instead of a success.
    EXPECT_TRUE(msMontar(abril()).isEmpty());
    const ResumoFaturamento denovo = msProcessar(abril(), opcoes());
    EXPECT_FALSE(denovo.resultado.ok);
    EXPECT_EQ(denovo.resultado.mensagem, kFaturamentoVazio);
    EXPECT_EQ(transacoes(), 3);
}

// Two equal objects are two lines; the lines carry their value, so a later recomputation of the
// totals keeps the header's total.
TEST_F(Faturamento, ObjetosIguaisSaoDuasLinhasEORecalculoMantemOTotal)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"), 2);
    const ResumoFaturamento r = msProcessar(abril(), opcoes());
    ASSERT_EQ(r.transacoes.size(), 1);
    EXPECT_EQ(linhas(), 2);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao"), 600);

    std::optional<transacoes::DocumentoVenda> d = transacoes::lerDocumentoVenda(r.transacoes[0]);
    ASSERT_TRUE(d);
    ASSERT_TRUE(transacoes::recalcularDocumento(*d, 1).ok);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalServicos FROM Transacao"), 600);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao"), 600);
}

// The first installment carries the object's proportional value; the next ones do not.
TEST_F(Faturamento, PrimeiraParcelaLevaOProporcional)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    sql("UPDATE ContratoObjeto SET ValorProporcional = 50");
    ASSERT_EQ(msProcessar(FiltroFaturamento{QDate(2024, 4, 1), QDate(2024, 5, 31)}, opcoes()).transacoes.size(), 2);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT ValorUnitario || 'x' || Quantidade || '=' || ValorTotal "
                    "AS t FROM TransacaoServico ORDER BY TransacaoID)"),
              "175.0x2.0=350.0 150.0x2.0=300.0");
}

// What cannot be billed is named in the summary and leaves nothing; the others are billed.
TEST_F(Faturamento, OQueNaoSeFaturaEInformadoENaoDeixaNada)
{
    const Contrato a = aprovado(kCliente, QStringLiteral("Cliente de São Paulo"), 2);
    const Contrato b = aprovado(kClienteMG, QStringLiteral("Cliente de Minas"));
    sql("DELETE FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2", {qlonglong(kClienteMG)});
    const QList<ParcelaFaturamento> lista = msMontar(abril());
    ASSERT_EQ(lista.size(), 2); // listed all the same
    EXPECT_FALSE(lista[1].enderecoComercial);

    const ResumoFaturamento r = msProcessar(lista, opcoes());
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_EQ(r.resultado.mensagem, "1 parcela(s) faturada(s), 1 não faturada(s).");
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].contratoId, b.id);
    EXPECT_EQ(r.falhas[0].motivo, kSemEnderecoComercial);
    EXPECT_EQ(transacoes(), 1);

    // An object whose service the lookup cannot find fails the document, header included.
    sql("UPDATE ContratoObjeto SET ServicoID = NULL WHERE ContratoObjetoID = (SELECT MAX(ContratoObjetoID) FROM "
        "ContratoObjeto WHERE ContratoID = ?)",
        {qlonglong(a.id)});
    sql("UPDATE Lancamento SET TransacaoID = NULL");
    sql("DELETE FROM TransacaoServico");
    sql("DELETE FROM Transacao");
    const ResumoFaturamento semServico = msProcessar(abril(), opcoes());
    ASSERT_EQ(semServico.falhas.size(), 2);
    EXPECT_EQ(semServico.falhas[0].contratoId, a.id);
    EXPECT_EQ(semServico.falhas[0].motivo,
              QStringLiteral("O serviço de um objeto do contrato n. %1 não está no cadastro.").arg(a.id));
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(faturadas(), 0);
}

// A statement refused in the middle of a document leaves nothing of it: no header, no line,
// the installment still unbilled; the next document is billed.
TEST_F(Faturamento, FalhaNoMeioDoDocumentoNaoDeixaMetade)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    aprovado(kClienteMG, QStringLiteral("Cliente de Minas"));
    const QList<ParcelaFaturamento> lista = msMontar(abril());
    tesouraria::teste::FalhasConexao falhas;
    falhas.falharEm(QStringLiteral("INSERT INTO TransacaoServico"));
    tesouraria::teste::esperarErroBanco(roteiro());
    const ResumoFaturamento r = msProcessar(lista, opcoes());
    falhas.devolver();
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].contratoId, lista[0].contratoId);
    // The summary names the database's reason, not only that a write failed.
    EXPECT_TRUE(r.falhas[0].motivo.contains(QStringLiteral("Falha simulada do banco de dados.")))
        << r.falhas[0].motivo.toStdString();
    ASSERT_EQ(r.transacoes.size(), 1);
    EXPECT_EQ(transacoes(), 1);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND TransacaoID IS NULL",
                     {qlonglong(lista[0].lancamentoId)}),
              1);
}

// Billing adds no debt: a client whose contract receivables (3 x 1.200,00) pass its blocked
// limit of 3.000,00 is billed all the same, with no question and no credit refusal.
TEST_F(Faturamento, LimiteDeCreditoBloqueadoNaoImpedeOFaturamento)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"), 2, 300);
    sql("UPDATE Pessoa SET LimiteCredito = 3000, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE PessoaID = ? AND ContratoID IS NOT NULL",
                          {qlonglong(kCliente)}),
                     3600);
    const ResumoFaturamento r = msProcessar(abril(), opcoes());
    EXPECT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.resultado.mensagem, "1 parcela(s) faturada(s).");
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_EQ(transacoes(), 1);
    EXPECT_EQ(faturadas(), 1);
}

// Two workstations listed the same period; the second bills after the first committed and
// finds every installment taken: nothing of its documents stays.
TEST_F(Faturamento, DuasEstacoesFaturamCadaParcelaUmaVez)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    aprovado(kClienteMG, QStringLiteral("Cliente de Minas"));
    auto outra = base().abrirOutraConexao();
    const QList<ParcelaFaturamento> nossaLista = msMontar(abril());
    std::unique_ptr<db::Conexao> nossa = std::exchange(goConexao, std::move(outra));
    const QList<ParcelaFaturamento> listaDaOutra = msMontar(abril());
    goConexao.swap(nossa);
    ASSERT_EQ(listaDaOutra.size(), 2);

    ASSERT_EQ(msProcessar(nossaLista, opcoes()).transacoes.size(), 2);
    goConexao.swap(nossa);
    const ResumoFaturamento daOutra = msProcessar(listaDaOutra, opcoes());
    goConexao.swap(nossa);
    EXPECT_TRUE(daOutra.transacoes.isEmpty());
    ASSERT_EQ(daOutra.falhas.size(), 2);
    EXPECT_EQ(daOutra.falhas[0].motivo, kParcelaJaFaturada);
    EXPECT_EQ(transacoes(), 2);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT TransacaoID) FROM Lancamento WHERE TransacaoID IS NOT NULL"), 2);
}

// Withholdings follow the service and the document minimums of the shared totals: 1.000,00
// with PIS, COFINS and CSLL withheld keeps its 46,50 (no 5.000,00 threshold).
TEST_F(Faturamento, RetencoesDoServicoComOsMinimosDoDocumento)
{
    sql("UPDATE Servico SET PercentualPIS = 0.65, PercentualCofins = 3, PercentualCSSL = 1, RetencaoPIS = 1, "
        "PercentualIRRF = 1.5, RetencaoIRRF = 1");
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"), 1, 500);
    ASSERT_EQ(msProcessar(abril(), opcoes()).transacoes.size(), 1);
    EXPECT_EQ(texto("SELECT ValorPIS || '|' || ValorCofins || '|' || ValorCSSL || '|' || ValorIRRF || '|' || "
                    "RetencaoPIS FROM TransacaoServico"),
              "6.5|30.0|10.0|15.0|1");
    EXPECT_EQ(texto("SELECT ValorTotalServicos || '|' || ValorTotalPisRetido || '|' || ValorTotalIRRFRetido FROM "
                    "Transacao"),
              "1000.0|46.5|15.0");
}

TEST_F(Faturamento, SemMenuDePrestacaoDeServicosEConjugadaEOProgressoInterrompe)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    aprovado(kClienteMG, QStringLiteral("Cliente de Minas"));
    janela.menusVisiveis[QStringLiteral("mnuPrestacaoServico")] = false;
    QList<int> chamadas;
    const ResumoFaturamento r = msProcessar(abril(), opcoes(), [&](int feitos, int total) {
        chamadas << feitos * 10 + total;
        return feitos < 1;
    });
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(chamadas, (QList<int>{2, 12}));
    EXPECT_EQ(r.resultado.mensagem, "1 parcela(s) faturada(s), processamento interrompido.");
    EXPECT_EQ(numero("SELECT TipoTransacaoID FROM Transacao"), 3);
    EXPECT_EQ(msMontar(abril()).size(), 1);
}

// Each query of a document reaches the contract's, the party's and the transaction's rows
// through an index, so that a run costs the same per contract however many the database
// holds. Plans without statistics, as in the field (nothing runs ANALYZE).
TEST_F(Faturamento, CadaConsultaDoDocumentoPorIndices)
{
    aprovado(kCliente, QStringLiteral("Cliente de São Paulo"));
    const QList<ParcelaFaturamento> lista = msMontar(abril());
    schema::teste::VigiaDaConexao gravadas;
    const ResumoFaturamento r = msProcessar(lista.mid(0, 1), opcoes());
    const QList<schema::teste::ComandoGravado> consultas = gravadas->consultas;
    gravadas.devolver();
    ASSERT_EQ(r.transacoes.size(), 1);

    sqlite3* bd = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(base().arquivo()).constData(), &bd, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    db::sqlite::registrarFuncoesTexto(bd);
    const QStringList crescem{"Lancamento",
                              "PessoaEndereco",
                              "E",
                              "Pessoa",
                              "Contrato",
                              "ContratoObjeto",
                              "O",
                              "Transacao",
                              "TransacaoServico",
                              "TransacaoProduto",
                              "EstoqueTerceiro"};
    for (const auto& [sql, p] : consultas) {
        const db::acesso::DmlTraduzida t = db::acesso::traduzirDml(sql, db::acesso::separar(sql), p);
        sqlite3_stmt* st = nullptr;
        const QByteArray texto = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + t.sql.toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(bd, texto.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(bd);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString passo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            if (passo.startsWith(QLatin1String("SCAN "))) {
                EXPECT_FALSE(crescem.contains(passo.section(QLatin1Char(' '), 1, 1))) << passo.toStdString() << "\n"
                                                                                      << t.sql.toStdString();
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(bd);
}

} // namespace
} // namespace contratos
