// The transfer between units: the receiving unit's entry with its lines and payables, all or
// nothing, written once per exit, and the stock it brings in read by the stock routines.
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "stock/transferencia.h"

#include <QStringList>

namespace estoque::teste_transferencia {
namespace {

constexpr long kMatriz = 7;
constexpr long kGoiania = -2;
constexpr long kCliente = 100;
constexpr long kComprador = 300;
constexpr long kVenda = 40;
constexpr long kNaturezaSaida = 10;
constexpr long kNaturezaEntrada = 11;
constexpr long kFuradeira = 1;
constexpr long kBroca = 2;
constexpr qint16 kGravar = 1;

class Transferencia : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        using namespace schema::teste;
        inserirPessoa(conexao(), {.id = kGoiania, .nome = QStringLiteral("Filial Goiânia"), .unidade = kGoiania});
        inserirPessoa(conexao(), {.id = kCliente, .nome = QStringLiteral("Ferragens São João Ltda")});
        inserirPessoa(conexao(), {.id = kComprador, .nome = QStringLiteral("Antônio Goiânia"), .tipoPessoa = 1});
        sql("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)");
        inserirProduto(conexao(), {.id = kFuradeira,
                                   .descricao = QStringLiteral("Furadeira de impacto"),
                                   .codigo = QStringLiteral("FUR-1"),
                                   .controlarEstoque = 1});
        inserirProduto(conexao(), {.id = kBroca,
                                   .descricao = QStringLiteral("Broca de aço rápido"),
                                   .codigo = QStringLiteral("BRO-8"),
                                   .controlarEstoque = 1});
        for (const auto& [id, codigo, senso] : {std::tuple{kNaturezaSaida, "6152", 2}, {kNaturezaEntrada, "2152", 1}})
            sql("INSERT INTO Natureza (NaturezaID, UnidadeOperacionalID, Codigo, Descricao, SensoID, TipoNatureza, "
                "InfluenciaEstoque, PlanoContaID) VALUES (?, 7, ?, 'Transferência de mercadoria', ?, 1, 1, 1)",
                {qlonglong(id), QString::fromLatin1(codigo), senso});
        fonte(kVenda, 1, kGoiania);
        // 1,23456 drills, 2 bits and 3 more drills; two titles, the first settled.
        linha(401, kVenda, kFuradeira, 1.23456, 10.12);
        linha(402, kVenda, kBroca, 2, 4.5);
        linha(403, kVenda, kFuradeira, 3, 10.12);
        titulo(501, kVenda, 6, 1, "2024-04-10", 30);
        titulo(502, kVenda, 1, 2, "2024-05-10", 22.61);
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES "
            "(70, 40, '000123', 19, 7)");
    }
    void TearDown() override
    {
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), consulta, p);
    }
    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), consulta, p);
    }
    void fonte(long id, long tipo, long pessoa, long senso = 2)
    {
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .tipoTransacao = qlonglong(tipo),
                                                    .situacao = 1,
                                                    .senso = qlonglong(senso),
                                                    .data = QVariant(QDate(2024, 3, 10)),
                                                    .natureza = qlonglong(kNaturezaSaida),
                                                    .pessoa = qlonglong(pessoa),
                                                    .valorTotal = 52.61});
    }
    void linha(long id, long transacao, long produto, double quantidade, double unitario)
    {
        sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
            "ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorAliquotaICMS, ValorICMS, ValorTotal) VALUES "
            "(?, 7, 1, ?, ?, 10, ?, ?, 12, ?, ?)",
            {qlonglong(id), qlonglong(transacao), qlonglong(produto), quantidade, unitario,
             quantidade * unitario * 0.12, quantidade * unitario});
    }
    void titulo(long id, long transacao, long situacao, long parcela, const char* vencimento, double valor)
    {
        sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, TransacaoID, "
            "SensoLancamentoID, PessoaID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, "
            "NumeroParcela, NumeroDocumento) VALUES (?, 7, 1, ?, ?, 1, -2, '2024-03-10', ?, ?, ?, ?, ?)",
            {qlonglong(id), qlonglong(situacao), qlonglong(transacao), QString::fromLatin1(vencimento), valor,
             situacao == 6 ? 0.0 : valor, qlonglong(parcela), QStringLiteral("000123/%1").arg(parcela)});
    }
    static PedidoTransferencia pedido(long origem = kVenda, long destino = kGoiania)
    {
        return PedidoTransferencia{origem, destino, 1, kComprador, kNaturezaEntrada, QDate(2024, 3, 12)};
    }
    double estoqueEm(long unidade, long produto)
    {
        janela.unidade = unidade;
        const double saldo = gfCalcularEstoqueAtual(produto, false);
        janela.unidade = kMatriz;
        return saldo;
    }
    long contar(const char* tabela) { return numero(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)); }

    ui::teste::JanelaPrincipalTeste janela;
};

TEST_F(Transferencia, AEntradaDaUnidadeDeDestino)
{
    const double furadeiras = estoqueEm(kGoiania, kFuradeira);
    const ResultadoTransferencia r = transferir(pedido(), kGravar);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    EXPECT_EQ(numeroTransferencia(r.transacaoId), QString::number(r.transacaoId).rightJustified(5, QLatin1Char('0')));
    const QVariantList id{qlonglong(r.transacaoId)};
    // A purchase entry of the receiving unit, its party the unit the exit names (a negative
    // id kept as it is), on the source's invoice, naming the exit it came from.
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || PessoaID || '|' || SensoID || '|' || TipoTransacaoID || '|' "
                    "|| NotaFiscalTerceiro || '|' || NumeroNotaFiscalTerceiro || '|' || NaturezaID || '|' || "
                    "VendedorID || '|' || CentroCustoID || '|' || Data || '|' || TransacaoTransferidaID FROM "
                    "Transacao WHERE TransacaoID = ?",
                    id),
              QStringLiteral("-2|-2|1|5|1|000123|11|300|1|2024-03-12|40"));
    EXPECT_DOUBLE_EQ(schema::teste::celula(conexao(), "SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?",
                                           id)
                         .toDouble(),
                     52.61);
    // Each line in the receiving unit, its quantity to the 5 decimals of stock.
    db::Recordset rs = conexao().consultar("SELECT ProdutoID, Quantidade, UnidadeOperacionalID, NaturezaID FROM "
                                           "TransacaoProduto WHERE TransacaoID = ? ORDER BY TransacaoProdutoID",
                                           id);
    QStringList linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(rs.campo(0).toString(), QString::number(rs.campo(1).toDouble()), rs.campo(2).toString(),
                           rs.campo(3).toString());
    EXPECT_EQ(linhas, (QStringList{"1|1.23456|-2|11", "2|2|-2|11", "1|3|-2|11"}));
    EXPECT_NEAR(estoqueEm(kGoiania, kFuradeira) - furadeiras, 4.23456, 1e-9);
    EXPECT_NEAR(estoqueEm(kGoiania, kBroca), 2, 1e-9);
    // Payables of the receiving unit, open, never a settled receivable, with the same party.
    rs =
        conexao().consultar("SELECT SensoLancamentoID, SituacaoID, PessoaID, UnidadeOperacionalID, ValorOriginal, "
                            "ValorOriginalSaldo, DataVencimento, NumeroDocumento FROM Lancamento WHERE TransacaoID = ? "
                            "ORDER BY DataVencimento",
                            id);
    QStringList titulos;
    for (; !rs.eof(); rs.moveNext())
        titulos << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(),
                            rs.campo(3).toString(), QString::number(rs.campo(4).toDouble()),
                            QString::number(rs.campo(5).toDouble()), rs.campo(6).toDate().toString(Qt::ISODate),
                            rs.campo(7).toString());
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_TRUE(titulos[0].startsWith(QLatin1String("2|")));
    EXPECT_FALSE(titulos[0].startsWith(QLatin1String("2|6|")));
    EXPECT_TRUE(titulos[0].endsWith(QLatin1String("|-2|-2|30|30|2024-04-10|000123/1"))) << titulos[0].toStdString();
    EXPECT_TRUE(titulos[1].endsWith(QLatin1String("|-2|-2|22.61|22.61|2024-05-10|000123/2")))
        << titulos[1].toStdString();
}

TEST_F(Transferencia, UmaSoVezPorSaida)
{
    ASSERT_TRUE(transferir(pedido(), kGravar).ok);
    const double furadeiras = estoqueEm(kGoiania, kFuradeira);
    const long transacoes = contar("Transacao"), linhas = contar("TransacaoProduto"), titulos = contar("Lancamento");
    const ResultadoTransferencia outra = transferir(pedido(), kGravar);
    EXPECT_FALSE(outra.ok);
    EXPECT_EQ(outra.mensagem, kOrigemTransferida);
    EXPECT_EQ(contar("Transacao"), transacoes);
    EXPECT_EQ(contar("TransacaoProduto"), linhas);
    EXPECT_EQ(contar("Lancamento"), titulos);
    EXPECT_DOUBLE_EQ(estoqueEm(kGoiania, kFuradeira), furadeiras);
}

// Without an invoice there is no number to compare: the exit is still transferred once, before
// and after its NF-e is issued, and the branch's stock grows once.
TEST_F(Transferencia, SaidaSemNotaUmaSoVez)
{
    sql("DELETE FROM NotaFiscal WHERE TransacaoID = 40");
    const double furadeiras = estoqueEm(kGoiania, kFuradeira);
    const ResultadoTransferencia primeira = transferir(pedido(), kGravar);
    ASSERT_TRUE(primeira.ok) << primeira.mensagem.toStdString();
    EXPECT_EQ(texto("SELECT COALESCE(NumeroNotaFiscalTerceiro, '-') FROM Transacao WHERE TransacaoID = ?",
                    {qlonglong(primeira.transacaoId)}),
              "-");
    const long transacoes = contar("Transacao");
    EXPECT_EQ(transferir(pedido(), kGravar).mensagem, kOrigemTransferida);
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES "
        "(71, 40, '000124', 19, 7)");
    EXPECT_EQ(transferir(pedido(), kGravar).mensagem, kOrigemTransferida);
    EXPECT_EQ(contar("Transacao"), transacoes);
    EXPECT_NEAR(estoqueEm(kGoiania, kFuradeira) - furadeiras, 4.23456, 1e-9);
    EXPECT_EQ(entradaDaTransferencia(kVenda), primeira.transacaoId);
    // Deleting the entry frees the exit for a new transfer.
    sql("DELETE FROM Lancamento WHERE TransacaoID = ?", {qlonglong(primeira.transacaoId)});
    sql("DELETE FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(primeira.transacaoId)});
    sql("DELETE FROM Transacao WHERE TransacaoID = ?", {qlonglong(primeira.transacaoId)});
    EXPECT_TRUE(transferir(pedido(), kGravar).ok);
}

// Two workstations: the second, on its own connection, finds the first one's entry; one that
// slipped past the check is stopped by the unique index, and nothing of it stays.
TEST_F(Transferencia, DuasEstacoesNaoTransferemAMesmaSaida)
{
    sql("DELETE FROM NotaFiscal WHERE TransacaoID = 40");
    auto outra = base().abrirOutraConexao();
    ASSERT_TRUE(transferir(pedido(), kGravar).ok);
    const long transacoes = contar("Transacao"), linhas = contar("TransacaoProduto"), titulos = contar("Lancamento");
    std::unique_ptr<db::Conexao> nossa = std::exchange(goConexao, std::move(outra));
    EXPECT_EQ(transferir(pedido(), kGravar).mensagem, kOrigemTransferida);
    {
        // The check blind to the entries that name an exit, as a workstation that read before another's
        // transfer was committed (a server database without the write lock) would be.
        schema::teste::VigiaDaConexao semAEntradaAlheia;
        semAEntradaAlheia->antesDaConsulta = [](const QString& sql, QVariantList& p) {
            if (sql.contains(QLatin1String("WHERE TransacaoTransferidaID = ?"))) p = {qlonglong(0)};
        };
        const ResultadoTransferencia escapou = transferir(pedido(), kGravar);
        EXPECT_FALSE(escapou.ok);
        EXPECT_EQ(escapou.mensagem, kOrigemTransferida);
        EXPECT_EQ(escapou.transacaoId, 0);
    }
    goConexao.swap(nossa);
    EXPECT_EQ(contar("Transacao"), transacoes);
    EXPECT_EQ(contar("TransacaoProduto"), linhas);
    EXPECT_EQ(contar("Lancamento"), titulos);
    EXPECT_EQ(ui::servicos().unidadeAtual(), kMatriz);
}

TEST_F(Transferencia, OrigensRecusadas)
{
    fonte(41, 6, kGoiania, 1); // an entry
    fonte(42, 1, kCliente);    // a sale to a client
    fonte(43, 4, kGoiania);    // an other exit, kept for the kind's case
    const struct {
        const char* nome;
        PedidoTransferencia pedido;
        QString mensagem;
    } casos[] = {
        {"entrada", pedido(41), kOrigemNaoESaida},
        {"venda a um cliente", pedido(42, kCliente), kDestinoForaDoGrupo},
        {"destino diferente do da saída", pedido(kVenda, kMatriz), kDestinoForaDoGrupo},
        {"transação inexistente", pedido(99), kOrigemInexistente},
    };
    const long transacoes = contar("Transacao");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(transferir(c.pedido, kGravar).mensagem, c.mensagem);
        EXPECT_EQ(contar("Transacao"), transacoes);
    }
    // Another unit's exit is not this unit's to transfer.
    janela.unidade = kGoiania;
    EXPECT_EQ(transferir(pedido(43), kGravar).mensagem, kOrigemInexistente);
    janela.unidade = kMatriz;
    // An other exit becomes an other entry.
    const ResultadoTransferencia r = transferir(pedido(43), kGravar);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(numero("SELECT TipoTransacaoID FROM Transacao WHERE TransacaoID = ?", {qlonglong(r.transacaoId)}), 6);
    EXPECT_EQ(texto("SELECT NumeroNotaFiscalTerceiro FROM Transacao WHERE TransacaoID = ?", {qlonglong(r.transacaoId)}),
              QString());
}

TEST_F(Transferencia, TudoNumaTransacaoNaOrdemDoDocumento)
{
    schema::teste::VigiaDaConexao vigia;
    const ResultadoTransferencia r = transferir(pedido(), kGravar);
    QStringList insercoes;
    for (const QString& c : schema::teste::verbosETabelas(vigia->passos))
        if (c.startsWith(QLatin1String("INSERT "))) insercoes << c.mid(7);
    const int transacoes = vigia->transacoes;
    vigia.devolver();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(transacoes, 1);
    EXPECT_EQ(insercoes, (QStringList{"Transacao", "TransacaoProduto", "TransacaoProduto", "TransacaoProduto",
                                      "Lancamento", "Lancamento"}));
}

TEST_F(Transferencia, FalhaNoSegundoTituloNaoDeixaNada)
{
    const long transacoes = contar("Transacao"), linhas = contar("TransacaoProduto"), titulos = contar("Lancamento");
    const double furadeiras = estoqueEm(kGoiania, kFuradeira);
    schema::teste::VigiaDaConexao falha;
    falha->falharQuando = [](const QString& sql, const QVariantList&) {
        return schema::teste::verboETabela(sql) == QLatin1String("INSERT Lancamento");
    };
    falha->pular = 1; // the second title
    falha->mensagemFalha = QStringLiteral("falha injetada");
    roteiro().esperarMensagemContendo(QStringLiteral("falha injetada"));
    const ResultadoTransferencia r = transferir(pedido(), kGravar);
    falha.devolver();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(r.transacaoId, 0);
    EXPECT_EQ(contar("Transacao"), transacoes);
    EXPECT_EQ(contar("TransacaoProduto"), linhas);
    EXPECT_EQ(contar("Lancamento"), titulos);
    EXPECT_DOUBLE_EQ(estoqueEm(kGoiania, kFuradeira), furadeiras);
    // The current unit is the user's again.
    EXPECT_EQ(ui::servicos().unidadeAtual(), kMatriz);
}

} // namespace
} // namespace estoque::teste_transferencia
