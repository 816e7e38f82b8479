// The header of the transaction form: modes, insert and update with the document's
// recomputation in one database transaction, and the checks that read the database.
#include "transactions/cabecalho_venda.h"
#include "transactions/indicador_ie.h"
#include "transactions/tests/venda_teste.h"
#include "schema/fixture/exemplos_teste.h"

namespace transacoes::teste {
namespace {

TEST(ModoVenda, CadaAberturaTemTipoOperacaoETela)
{
    struct Caso {
        long senso;
        const char* tipo;
        int tipoTransacao;
        long operacao;
        long tela;
    };
    // The production window opens an other exit: it gets the other exits' operation and
    // screen, whatever another menu left behind.
    const Caso casos[] = {{2, "V", 1, 1, 18},  {2, "S", 2, 2, 143},  {2, "VS", 3, 1, 145}, {2, "OV", 4, 4, 146},
                          {1, "V", 5, 5, 153}, {1, "OV", 6, 6, 154}, {1, "S", 0, 0, 0}};
    for (const Caso& c : casos) {
        glTipoOperacao = 99;
        glTelaID = 99;
        const ModoVenda m = modoDaAbertura(c.senso, QString::fromLatin1(c.tipo), 12);
        EXPECT_EQ(m.tipoTransacao, c.tipoTransacao) << c.tipo << c.senso;
        EXPECT_EQ(m.operacao, c.operacao) << c.tipo << c.senso;
        EXPECT_EQ(m.tela, c.tela) << c.tipo << c.senso;
        EXPECT_EQ(m.producaoId, 12);
    }
}

class CabecalhoVendaTeste : public TesteVenda {};

TEST_F(CabecalhoVendaTeste, InsercaoGravaOCabecalhoERecalculaNaMesmaTransacao)
{
    Venda v = venda(1);
    v.cabecalho().outrasInformacoes = QString();
    auto& passos = gravarPassos().passos;
    const comum::Resultado r = msInserir(v);
    ASSERT_TRUE(r.ok);
    ASSERT_GT(v.cabecalho().transacaoId, 0);
    EXPECT_EQ(resumirPassos(passos),
              (QStringList{"BEGIN", "INSERT INTO Transacao", "UPDATE Transacao SET ValorTotalProdutos",
                           "UPDATE Transacao SET ValorTotalServicos", "UPDATE Transacao SET ValorTotalTransacao",
                           "DELETE FROM EstoqueTerceiro", "DELETE FROM Lancamento", "COMMIT"}))
        << "as sent: " << passos.join(" | ").toStdString();
    EXPECT_EQ(r.mensagem, "Gravação efetuada com êxito.");

    db::Recordset rs =
        conexao().consultar("SELECT * FROM Transacao WHERE TransacaoID = ?", {qlonglong(v.cabecalho().transacaoId)});
    ASSERT_FALSE(rs.eof());
    const struct {
        const char* coluna;
        QVariant valor;
    } colunas[] = {{"UnidadeOperacionalID", 7},
                   {"SituacaoID", 1},
                   {"TipoTransacaoID", 1},
                   {"SensoID", 2},
                   {"ModeloNFID", 55},
                   {"SerieNFID", QVariant()},
                   {"NotaFiscalTerceiro", 0},
                   {"ChaveNFeEntrada", QVariant()},
                   {"CondicaoPagamentoID", 2},
                   {"AdministradoraID", 0},
                   {"PessoaID", qlonglong(kCliente)},
                   {"Logradouro", "Rua das Flores"},
                   {"numero", "100"},
                   {"BairroID", qlonglong(kSe)},
                   {"VendedorID", qlonglong(kVendedor)},
                   {"OutrasInformacoes", "."},
                   {"InfFisco", "."},
                   {"NFePagamento", 1},
                   {"NFeFinalidade", 1},
                   {"ModalidadeFreteID", 1},
                   {"NFeIndIEDest", 1},
                   {"FonteNegocioID", 1},
                   {"DataInclusao", "2024-03-01"},
                   {"UsuarioInclusao", qlonglong(schema::teste::klUsuarioTesteID)},
                   {"ValorTotalTransacao", 0}};
    for (const auto& c : colunas) {
        const db::Valor lido = rs[QLatin1String(c.coluna)];
        if (c.valor.isNull())
            EXPECT_TRUE(lido.isNull()) << c.coluna;
        else
            EXPECT_EQ(lido.toString(), c.valor.toString()) << c.coluna;
    }
}

TEST_F(CabecalhoVendaTeste, EntradaSemCondicaoComNotaDoFornecedor)
{
    Venda v = venda(5);
    CabecalhoVenda& c = v.cabecalho();
    c.notaTerceiro = true;
    c.numeroNota = QStringLiteral(" 4521 ");
    c.serieNFEntrada = QStringLiteral("1");
    c.chaveAcesso = QStringLiteral("35240311222333000181550010000045211000045217");
    c.dataEntrada = QDate(2024, 3, 4);
    ASSERT_TRUE(msInserir(v).ok);
    const QVariantList id{qlonglong(c.transacaoId)};
    EXPECT_EQ(texto("SELECT COALESCE(CondicaoPagamentoID, 'nulo') || '|' || AdministradoraID || '|' || NFePagamento || "
                    "'|' || NumeroNotaFiscalTerceiro || '|' || SerieNFEntrada || '|' || DataEntrada || '|' || "
                    "COALESCE(FonteNegocioID, 'nulo') || '|' || SensoID || '|' || TipoTransacaoID FROM Transacao "
                    "WHERE TransacaoID = ?",
                    id),
              "nulo|0|2|4521|1|2024-03-04|nulo|1|5");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id), 0);
}

TEST_F(CabecalhoVendaTeste, PermissaoRecusadaNaoDeixaLinhaEEsvaziaONumero)
{
    Venda v = venda(1);
    v.permissao = 0;
    roteiro()
        .esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários")
        .comIcone(ui::Icone::Critico);
    const comum::Resultado r = msInserir(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(v.cabecalho().transacaoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
}

TEST_F(CabecalhoVendaTeste, FalhaDepoisDaInsercaoParaEDesfazTudo)
{
    // The service totals fail: nothing after them runs and the header goes too.
    Venda v = venda(1);
    auto& g = gravarPassos();
    g.falharEm = QStringLiteral("UPDATE Transacao SET ValorTotalServicos");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const comum::Resultado r = msInserir(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(resumirPassos(g.passos),
              (QStringList{"BEGIN", "INSERT INTO Transacao", "UPDATE Transacao SET ValorTotalProdutos",
                           "UPDATE Transacao SET ValorTotalServicos", "ROLLBACK"}))
        << g.passos.join(" | ").toStdString();
    EXPECT_EQ(v.cabecalho().transacaoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
}

TEST_F(CabecalhoVendaTeste, ChaveDuplicadaTentaOutraChave)
{
    // Another workstation takes the key between the read and the insert.
    Venda v = venda(1);
    auto& g = gravarPassos();
    bool tomou = false;
    g.antes = [&](const QString& sql, db::Conexao& real) {
        if (tomou || !sql.startsWith("INSERT INTO Transacao")) return;
        tomou = true;
        real.executar("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    };
    ASSERT_TRUE(msInserir(v).ok);
    EXPECT_EQ(v.cabecalho().transacaoId, 2);
    EXPECT_EQ(g.passos.filter("INSERT INTO Transacao").size(), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 2);
}

TEST_F(CabecalhoVendaTeste, AlteracaoMantemTipoSentidoSituacaoEIndicador)
{
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    const QVariantList id{qlonglong(v.cabecalho().transacaoId)};
    sql("UPDATE Transacao SET SituacaoID = 5 WHERE TransacaoID = ?", id);
    v.cabecalho().percentualComissao = 2.5;
    v.cabecalho().outrasInformacoes = QStringLiteral("Entregar na Sé");
    v.cabecalho().pessoaId = kClienteMG; // a natural person: its indicator would differ
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msAlterar(v).ok);
    EXPECT_EQ(resumirPassos(passos).mid(0, 3),
              (QStringList{"BEGIN", "UPDATE Transacao SET CentroCustoID", "UPDATE Transacao SET ValorTotalProdutos"}));
    EXPECT_EQ(passos.last(), "COMMIT");
    EXPECT_EQ(texto("SELECT TipoTransacaoID || '|' || SensoID || '|' || SituacaoID || '|' || NFeIndIEDest || '|' || "
                    "PercentualComissaoVenda || '|' || OutrasInformacoes || '|' || UsuarioAlteracao FROM Transacao "
                    "WHERE TransacaoID = ?",
                    id),
              QStringLiteral("1|2|5|1|2.5|Entregar na Sé|%1").arg(schema::teste::klUsuarioTesteID));
}

TEST_F(CabecalhoVendaTeste, TransacaoDeOutraUnidadeNaoEAlterada)
{
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    janela.unidade = -2;
    v.cabecalho().percentualComissao = 9;
    auto& passos = gravarPassos().passos;
    const comum::Resultado r = msAlterar(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(resumirPassos(passos), (QStringList{"BEGIN", "ROLLBACK"}));
    EXPECT_EQ(real("SELECT PercentualComissaoVenda FROM Transacao"), 0.0);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
}

TEST_F(CabecalhoVendaTeste, NotaDoFornecedorRepetida)
{
    Venda v = venda(5);
    v.cabecalho().notaTerceiro = true;
    v.cabecalho().numeroNota = QStringLiteral("4521");
    ASSERT_TRUE(msInserir(v).ok);
    EXPECT_TRUE(notaTerceiroDuplicada(QStringLiteral(" 4521 "), kFornecedor, 0));
    EXPECT_FALSE(notaTerceiroDuplicada(QStringLiteral("4521"), kCliente, 0)); // another party
    EXPECT_FALSE(notaTerceiroDuplicada(QStringLiteral("4521"), kFornecedor, v.cabecalho().transacaoId)); // itself
}

// Two workstations that both passed the window's check: the second save of the same supplier
// invoice is refused by the writer itself, and nothing of it is written.
TEST_F(CabecalhoVendaTeste, SegundaGravacaoDaNotaDoFornecedorRecusadaSemGravarNada)
{
    Venda primeira = venda(5);
    primeira.cabecalho().notaTerceiro = true;
    primeira.cabecalho().numeroNota = QStringLiteral("4521");
    ASSERT_TRUE(msInserir(primeira).ok);
    Venda segunda = venda(5);
    segunda.cabecalho().notaTerceiro = true;
    segunda.cabecalho().numeroNota = QStringLiteral(" 4521 ");
    const comum::Resultado r = msInserir(segunda);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Nota Fiscal deste Fornecedor já existe no banco de dados central."));
    EXPECT_EQ(segunda.cabecalho().transacaoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 1);

    // A stored entry moved onto the same number is refused the same way and keeps its own.
    segunda.cabecalho().numeroNota = QStringLiteral("4522");
    ASSERT_TRUE(msInserir(segunda).ok);
    segunda.cabecalho().numeroNota = QStringLiteral("4521");
    const comum::Resultado a = msAlterar(segunda);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.mensagem, QStringLiteral("Nota Fiscal deste Fornecedor já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE NumeroNotaFiscalTerceiro = '4522'"), 1);
    // Saving the first one again is no duplicate.
    EXPECT_TRUE(msAlterar(primeira).ok);
}

TEST_F(CabecalhoVendaTeste, IndicadorDoDestinatario)
{
    schema::teste::inserirPessoa(conexao(),
                                 {.id = 300, .nome = QStringLiteral("Isenta"), .ieRg = QStringLiteral("Isento")});
    struct Caso {
        long pessoa;
        const char* uf;
        int indicador;
        bool fisica;
    };
    const Caso casos[] = {{kCliente, "SP", 1, false},
                          {300, "SP", 2, false},
                          {kClienteMG, "sp", 9, true},
                          {kClienteMG, "mg", 9, true},
                          {999, "SP", 9, false}};
    for (const Caso& c : casos) {
        bool fisica = !c.fisica;
        EXPECT_EQ(gfObterIndIEDest(c.pessoa, QString::fromLatin1(c.uf), fisica), c.indicador) << c.pessoa << c.uf;
        EXPECT_EQ(fisica, c.fisica) << c.pessoa << c.uf;
    }
}

} // namespace
} // namespace transacoes::teste
