/*
 * Upgrades a database through versions 2 to 13, one function per version, and hands out the right
 * one through passos02a13. The steps send their SQL to the context they receive, in an order that
 * matters: a table comes before its rows, and old data is read before its table is dropped. Later
 * steps build on what earlier ones left behind, down to fixed ids, so they have to run in
 * ascending order on the same database. Step 2 is the largest: it rewrites sales as transactions,
 * derives invoices and receivables from them, and then drops the sales tables. Nothing is kept in
 * memory between steps; what they share lives in the database.
 */
#include "schema/passos.h"
#include "schema/passos_antigos_apoio.h"

#include "common/literais.h"
#include "common/relogio.h"

#include <stdexcept>

namespace schema {

namespace {

using namespace antigos;

// A date that may be Null (Null stays Null).
QString dataOuNulo(const db::Valor& v)
{
    // The bare word Null comes out in two cases: an empty field, and a value that does not convert
    // to a valid date. Either way the result fits straight into a VALUES list.
    if (v.isNull() || !v.toDate().isValid()) return QStringLiteral("Null");
    return gfFormatarDataSQL(v.toDate());
}

// Gives the day as a ready SQL literal, so the statements that use it put no quotes around the
// placeholder.
QString hoje() { return gfFormatarDataSQL(gfHoje()); }

// The transaction, stock adjustment and account group tables, in place of the sales reports.
void passo2TabelasDeTransacao(C& c)
{
    // The rows of both report tables go with them; RelatorioTransacao starts empty, with one
    // layout in place of two.
    c.sql(QStringLiteral("DROP TABLE RelatorioEntrada"));
    c.sql(QStringLiteral("DROP TABLE RelatorioSaida"));
    // There is no primary key, so a TransacaoID may appear more than once. Names such as
    // NomePessoa are stored as text, not as ids to look up.
    c.sql(QStringLiteral("CREATE TABLE RelatorioTransacao (TransacaoID LONG, Data DATE, NumeroNota TEXT(30), "
                         "NomePessoa TEXT(100), CondicaoPagamento TEXT(50), ValorSemIPI DOUBLE, ValorDoIPI DOUBLE, "
                         "ValorDoICMS DOUBLE, ValorTotalDaNota DOUBLE)"));
    c.sql(QStringLiteral("CREATE TABLE MotivoAcerto (MotivoAcertoID LONG CONSTRAINT MotivoAcertoID PRIMARY KEY, "
                         "Descricao TEXT(50))"));
    // MotivoAcertoID and ProdutoID are plain columns at this point; passo2ChavesEstrangeiras ties
    // them to their tables at the end of the step.
    c.sql(QStringLiteral("CREATE TABLE AcertoEstoque (AcertoEstoqueID LONG CONSTRAINT AcertoEstoqueID PRIMARY KEY, "
                         "MotivoAcertoID LONG, ProdutoID LONG, Quantidade DOUBLE, DataAcerto DATE, "
                         "UsuarioAcerto LONG, DataFechamento DATE)"));
    c.sql(QStringLiteral("DROP TABLE TempNotaVenda"));
    c.sql(QStringLiteral("CREATE TABLE TempNotaTransacao (TransacaoID LONG CONSTRAINT TransacaoID PRIMARY KEY)"));
    // Holds the columns that the copy of the sale lines fills, plus DataFechamento, which that
    // copy leaves Null.
    c.sql(QStringLiteral("CREATE TABLE TransacaoProduto (TransacaoProdutoID LONG CONSTRAINT TransacaoProdutoID "
                         "PRIMARY KEY, TransacaoID LONG, ProdutoID LONG, ValorUnitario DOUBLE, Quantidade DOUBLE, "
                         "ValorAliquotaICMS DOUBLE, ValorICMS DOUBLE, ValorAliquotaIPI DOUBLE, ValorIPI DOUBLE, "
                         "ValorBaseCalculoICMS DOUBLE, ValorBaseCalculoIPI DOUBLE, DataFechamento DATE)"));
    // Starts empty; passo2VendasViramTransacoes adds the rows 1 and 2 before any foreign key asks
    // for them.
    c.sql(QStringLiteral("CREATE TABLE TipoTransacao (TipoTransacaoID LONG CONSTRAINT TipoTransacaoID PRIMARY KEY, "
                         "Descricao TEXT(50))"));
    // Some columns take sale fields under a new name: PessoaID receives ClienteID,
    // ValorTotalTransacao receives ValorTotalVenda and ConsumidorFinal receives Direta.
    // NotaFiscalTerceiro, NumeroNotaFiscalTerceiro and TipoLancamentoID get no value from the copy
    // of the sales.
    c.sql(QStringLiteral(
        "CREATE TABLE Transacao (TransacaoID LONG CONSTRAINT TransacaoID PRIMARY KEY, TipoTransacaoID LONG, "
        "SituacaoID LONG, SensoID LONG, Data DATE, NaturezaID LONG, CondicaoPagamentoID LONG, "
        "TipoLancamentoID LONG, PessoaID LONG, Logradouro TEXT(100), Numero TEXT(20), Complemento TEXT(30), "
        "Cep TEXT(8), BairroID LONG, Telefone1 TEXT(50), PontoDeReferencia TEXT(150), TransportadorID LONG, "
        "VendedorID LONG, ValorBaseCalculoICMS DOUBLE, ValorTotalProdutos DOUBLE, ValorTotalICMS DOUBLE, "
        "ValorTotalIPI DOUBLE, ValorFrete DOUBLE, ValorTotalTransacao DOUBLE, OutrasInformacoes MEMO, "
        "FretePagoPessoa YESNO, ConsumidorFinal YESNO, NotaFiscalTerceiro YESNO, NumeroNotaFiscalTerceiro TEXT(30), "
        "NumeroPedido TEXT(30), Quantidade TEXT(20), Especie TEXT(20), Marca TEXT(20), NumeroVolume TEXT(20), "
        "PesoBruto TEXT(20), PesoLiquido TEXT(20), DataInclusao DATE, UsuarioInclusao LONG, DataAlteracao DATE, "
        "UsuarioAlteracao LONG, DataExclusao DATE, UsuarioExclusao LONG)"));
    // SensoID tells the two sides of the chart apart: the rows added later in this step use 1 for
    // Receitas and 2 for Despesas. Numero is text because it holds dotted codes such as 1.1.
    c.sql(QStringLiteral("CREATE TABLE GrupoConta (GrupoContaID LONG CONSTRAINT GrupoContaID PRIMARY KEY, "
                         "SensoID LONG, Descricao TEXT(50), Numero TEXT(20))"));
    // The key constraint of SubGrupoConta bears the name GrupoContaID.
    c.sql(QStringLiteral("CREATE TABLE SubGrupoConta (SubGrupoContaID LONG CONSTRAINT GrupoContaID PRIMARY KEY, "
                         "SensoID LONG, GrupoContaID LONG, Descricao TEXT(50), Numero TEXT(20))"));
}

// The processing date and the invoice number layout; fixed bills, cash accounts and entries.
void passo2ConfiguracaoELancamentos(C& c)
{
    c.sql(remover("Configuracao", "NomeEmpresa"));
    c.sql(adicionar("Configuracao", "DataProcessamento", "DATE"));
    c.sql(adicionar("Configuracao", "FormatacaoNumeroNota", "TEXT(50)"));
    // Fills both new columns on every row of Configuracao, so it must follow the two statements
    // that add them.
    c.sql(QStringLiteral("UPDATE Configuracao SET DataProcessamento = %1, FormatacaoNumeroNota = '00000'").arg(hoje()));

    // DiaVencimento is a number and not a DATE: a fixed bill has a due day, not one due date.
    c.sql(QStringLiteral("CREATE TABLE ContaFixa (ContaFixaID LONG CONSTRAINT ContaFixaID PRIMARY KEY, "
                         "SensoLancamentoID LONG, PlanoContaID LONG, TipoLancamentoID LONG, PessoaID LONG, "
                         "DiaVencimento LONG, Descricao TEXT(150), Valor DOUBLE, UsuarioInclusao LONG, "
                         "DataInclusao DATE, UsuarioAlteracao LONG, DataAlteracao DATE)"));
    c.sql(QStringLiteral("CREATE TABLE ContaMovimento (ContaMovimentoID LONG CONSTRAINT ContaMovimentoID PRIMARY KEY, "
                         "PessoaID LONG, Agencia TEXT(10), Numero TEXT(30))"));
    // An entry can point at an invoice and a transaction, but both columns accept Null, so it can
    // also stand alone. The settlement columns (DataBaixa, DataBaixaSistema, UsuarioBaixa,
    // ValorBaixa) stay Null on the receivables created further on in this step.
    c.sql(QStringLiteral(
        "CREATE TABLE Lancamento (LancamentoID LONG CONSTRAINT LancamentoID PRIMARY KEY, SituacaoID LONG, "
        "SensoLancamentoID LONG, TipoLancamentoID LONG, ContaMovimentoID LONG, PlanoContaID LONG, PessoaID LONG, "
        "NotaFiscalID LONG, TransacaoID LONG, Descricao TEXT(150), NumeroDocumento TEXT(30), DataEmissao DATE, "
        "DataVencimento DATE, ValorOriginal DOUBLE, Desconto DOUBLE, Acrescimo DOUBLE, ValorBaixa DOUBLE, "
        "DataBaixa DATE, DataBaixaSistema DATE, UsuarioBaixa LONG, NumeroParcela LONG, DataInclusao DATE, "
        "UsuarioInclusao LONG, DataAlteracao DATE, UsuarioAlteracao LONG, DataFechamento DATE)"));
    // The column is Null on the rows already there, so the foreign key FK_PlanoContaID3, added at
    // the end of the step, finds no value to reject.
    c.sql(adicionar("Natureza", "PlanoContaID", "LONG"));
}

// Sales and their lines become transactions of the sale type.
void passo2VendasViramTransacoes(C& c)
{
    // Sale lines become transaction lines with the same ids.
    {
        // The lines are copied before their headers, which works because FK_TransacaoID3 is only
        // added at the end of the step. VendaID is written as TransacaoID without translation,
        // since the loop over the sales below keeps their ids: a line of sale 12 becomes a line of
        // transaction 12.
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM VendaProduto"));
        // The eleven values need two calls, as this form of arg takes at most nine strings: the
        // first fills %1 to %9, the second the remaining %10 and %11. The second call also scans
        // what the first has inserted, which works because those values are ids and decimals and
        // carry no percent marks. A text column added here would have to change that split.
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, "
                                 "ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, "
                                 "ValorIPI, ValorBaseCalculoICMS, ValorBaseCalculoIPI) VALUES "
                                 "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                      .arg(inteiro(rs["VendaProdutoID"]), inteiro(rs["VendaID"]), inteiro(rs["ProdutoID"]),
                           decimal(rs["ValorUnitario"]), decimal(rs["Quantidade"]),
                           decimal(rs["ValorAliquotaICMS"]), decimal(rs["ValorICMS"]),
                           decimal(rs["ValorAliquotaIPI"]), decimal(rs["ValorIPI"]))
                      .arg(decimal(rs["ValorBaseCalculoICMS"]), decimal(rs["ValorBaseCalculoIPI"])));
    }
    // The ids are fixed: the loop below writes type 1 on every sale, and FK_TipoTransacaoID needs
    // that row to exist when it is added.
    c.sql(QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (1, 'Venda')"));
    c.sql(QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (2, 'Compra')"));

    // Sales become transactions of type 1, direction 2, with their own ids.
    {
        // Venda stays in place after this copy, because the invoices and the receivables are still
        // joined to it later in the step.
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM Venda"));
        for (; !rs.eof(); rs.moveNext()) {
            // Names and values are matched by position only, 39 in each list. A column added or
            // moved here needs the same change at the same place in valores; otherwise values
            // slide into their neighbours' columns.
            const QString colunas = QStringLiteral(
                "TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, "
                "PessoaID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, PontoDeReferencia, "
                "TransportadorID, VendedorID, ValorBaseCalculoICMS, ValorTotalProdutos, ValorTotalICMS, "
                "ValorTotalIPI, ValorFrete, ValorTotalTransacao, FretePagoPessoa, ConsumidorFinal, "
                "OutrasInformacoes, NumeroPedido, Quantidade, Especie, Marca, NumeroVolume, PesoBruto, "
                "PesoLiquido, DataInclusao, UsuarioInclusao, DataAlteracao, UsuarioAlteracao, DataExclusao, "
                "UsuarioExclusao");
            // DataVenda and DataInclusao go through data together with their field name, while
            // DataAlteracao and DataExclusao go through dataOuNulo because they may be blank.
            // TipoLancamentoID is absent from both lists; passo2TiposDeLancamentoECaixa sets it
            // afterwards on all transactions at once.
            const QStringList valores{
                inteiro(rs["VendaID"]), QStringLiteral("1"), inteiro(rs["SituacaoID"]), QStringLiteral("2"),
                data(rs["DataVenda"], "DataVenda"), inteiro(rs["NaturezaID"]), inteiro(rs["CondicaoPagamentoID"]),
                inteiro(rs["ClienteID"]), texto(rs["Logradouro"]), texto(rs["Numero"]), texto(rs["Complemento"]),
                texto(rs["Cep"]), inteiro(rs["BairroID"]), texto(rs["Telefone1"]), texto(rs["PontoDeReferencia"]),
                inteiro(rs["TransportadorID"]), inteiro(rs["VendedorID"]), decimal(rs["ValorBaseCalculoICMS"]),
                decimal(rs["ValorTotalProdutos"]), decimal(rs["ValorTotalICMS"]), decimal(rs["ValorTotalIPI"]),
                decimal(rs["ValorFrete"]), decimal(rs["ValorTotalVenda"]), booleano(rs["FretePagoCliente"]),
                booleano(rs["Direta"]), texto(rs["OutrasInformacoes"]), texto(rs["NumeroPedido"]),
                texto(rs["Quantidade"]), texto(rs["Especie"]), texto(rs["Marca"]), texto(rs["NumeroVolume"]),
                texto(rs["PesoBruto"]), texto(rs["PesoLiquido"]), data(rs["DataInclusao"], "DataInclusao"),
                inteiro(rs["UsuarioInclusao"]), dataOuNulo(rs["DataAlteracao"]), inteiro(rs["UsuarioAlteracao"]),
                dataOuNulo(rs["DataExclusao"]), inteiro(rs["UsuarioExclusao"])};
            // Both strings go into a single arg call, which replaces %1 and %2 in one pass. With
            // two chained calls, a "%2" typed into a sale's notes would be taken for the
            // placeholder and overwritten.
            c.sql(QStringLiteral("INSERT INTO Transacao (%1) VALUES (%2)")
                      .arg(colunas, valores.join(QStringLiteral(", "))));
        }
    }
}

// The invoice table in the new layout, pointing at the transaction, through a temporary copy.
void passo2NotasFiscais(C& c)
{
    // The new invoice table must bear the same name as the old one, so the converted rows wait in
    // NotaFiscal2 while NotaFiscal is dropped and created again.
    c.sql(QStringLiteral("CREATE TABLE NotaFiscal2 (NotaFiscal2ID LONG CONSTRAINT NotaFiscal2ID PRIMARY KEY, "
                         "TransacaoID LONG, NumeroNota TEXT(30), DataEmissao DATE)"));
    {
        // The inner join passes only invoices whose sale exists. The sale's date becomes the issue
        // date, and its id becomes TransacaoID, which is valid because the transactions kept the
        // ids of the sales.
        db::Recordset rs = ler(c, QStringLiteral("SELECT Venda.VendaID, NotaFiscal.NumeroNota, Venda.DataVenda "
                                                 "FROM NotaFiscal INNER JOIN Venda ON NotaFiscal.VendaID = Venda.VendaID"));
        // Invoices get new ids from 1 upwards in the order they are read, so three invoices become
        // 1, 2 and 3. The query has no ORDER BY, so the order of the ids carries no meaning. The
        // old ids are not kept; the receivables pick up the new ones from the rebuilt table.
        int sequencia = 0;
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO NotaFiscal2 (NotaFiscal2ID, TransacaoID, NumeroNota, DataEmissao) "
                                 "VALUES (%1, %2, %3, %4)")
                      .arg(QString::number(++sequencia), inteiro(rs["VendaID"]), texto(rs["NumeroNota"]),
                           data(rs["DataVenda"], "DataVenda")));
    }
    // The braces above have already destroyed the recordset, so no open read of NotaFiscal is left
    // when the table is dropped.
    c.sql(QStringLiteral("DROP TABLE NotaFiscal"));
    c.sql(QStringLiteral("CREATE TABLE NotaFiscal (NotaFiscalID LONG CONSTRAINT NotaFiscalID PRIMARY KEY, "
                         "TransacaoID LONG, NumeroNota TEXT(30), DataEmissao DATE)"));
    // Copies inside the database in one statement, with the ids given above, so no value has to be
    // formatted a second time.
    c.sql(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao) "
                         "SELECT NotaFiscal2ID, TransacaoID, NumeroNota, DataEmissao FROM NotaFiscal2"));
    c.sql(QStringLiteral("DROP TABLE NotaFiscal2"));
}

// Register columns, the chart of accounts, report work tables and the monthly balances.
void passo2CadastrosRelatoriosESaldos(C& c)
{
    // The carrier is itself a row of Pessoa; FK_TransportadorID ties it to that table at the end
    // of the step.
    c.sql(adicionar("PessoaCliente", "TransportadorID", "LONG"));
    c.sql(QStringLiteral("CREATE TABLE PlanoConta (PlanoContaID LONG CONSTRAINT PlanoContaID PRIMARY KEY, "
                         "SubGrupoContaID LONG, SensoPlanoID LONG, Descricao TEXT(50), Numero TEXT(20))"));
    c.sql(remover("Producao", "NumeroNota"));
    c.sql(remover("Producao", "ValorTotalCobrado"));
    // Production gets the closing date on the header and on its lines, as TransacaoProduto,
    // AcertoEstoque and Lancamento have it. It is Null on the rows already there.
    c.sql(adicionar("Producao", "DataFechamento", "DATE"));
    c.sql(adicionar("ProducaoProduto", "DataFechamento", "DATE"));
    c.sql(adicionar("Produto", "MateriaPrima", "YESNO"));

    c.sql(QStringLiteral("DROP TABLE RelatorioCliente"));
    c.sql(QStringLiteral("CREATE TABLE RelatorioClienteSintetico (PessoaID LONG, Nome TEXT(100), Contato TEXT(100), "
                         "Fone TEXT(100))"));
    {
        // Twelve columns about the party itself; the loop adds the address columns after them.
        QString colunas = QStringLiteral(
            "PessoaID LONG, Tipo TEXT(20), DataInclusao DATE, Razao TEXT(100), Fantasia TEXT(100), Ie TEXT(50), "
            "Cnpj TEXT(50), Ccm TEXT(50), Email TEXT(50), Contato TEXT(50), Atividade TEXT(50), "
            "Observacao TEXT(100)");
        // Each kind of address adds the same eleven columns with its name as suffix, since arg
        // replaces every %1 in the text: "Fone2%1" becomes Fone2Comercial. Four kinds give 44
        // columns, 56 with the twelve above. Each piece begins with a comma, so it can be appended
        // without a check for the last one.
        for (const char* tipo : {"Residencial", "Comercial", "Cobranca", "Entrega"})
            colunas += QStringLiteral(", Endereco%1 TEXT(100), Numero%1 TEXT(20), Complemento%1 TEXT(30), "
                                      "Cep%1 TEXT(15), Bairro%1 TEXT(100), Cidade%1 TEXT(100), Uf%1 TEXT(2), "
                                      "Fone1%1 TEXT(50), Fone2%1 TEXT(50), Fone3%1 TEXT(50), Referencia%1 TEXT(100)")
                           .arg(QLatin1String(tipo));
        c.sql(QStringLiteral("CREATE TABLE RelatorioClienteAnalitico (%1)").arg(colunas));
    }
    c.sql(QStringLiteral("CREATE TABLE RelatorioPlanoConta (NomeGrupo TEXT(100), NomeSubGrupo TEXT(100), "
                         "NomePlano TEXT(100))"));
    c.sql(QStringLiteral("CREATE TABLE RelatorioDuplicata (NumeroNotaFiscal TEXT(30))"));
    c.sql(QStringLiteral("CREATE TABLE RelatorioFaturamento (NomeEmpresa TEXT(50), Data DATE, ValorProdutos DOUBLE, "
                         "NomeProduto TEXT(50), Quantidade DOUBLE, ValorIPI DOUBLE, ValorTotal DOUBLE)"));
    c.sql(QStringLiteral("CREATE TABLE RelatorioLancamento (LancamentoID LONG, NomeEmpresa TEXT(50), "
                         "DataInclusao DATE, DataVencimento DATE, Descricao TEXT(50), ValorOriginal DOUBLE, "
                         "Acrescimo DOUBLE, Desconto DOUBLE, ValorTotal DOUBLE, NumeroDocumento TEXT(30), "
                         "DescricaoTipo TEXT(50), DescricaoSituacao TEXT(15))"));
    // The key is a number of its own, and MesFechamento and ContaMovimentoID are plain columns.
    // Nothing in the table definition forces a single row per month and account; that is up to the
    // code that writes the balances. SaldoPlanoConta below follows the same pattern.
    c.sql(QStringLiteral("CREATE TABLE SaldoContaMovimento (SaldoContaMovimentoID LONG CONSTRAINT "
                         "SaldoContaMovimentoID PRIMARY KEY, MesFechamento DATE, ContaMovimentoID LONG, "
                         "Entradas DOUBLE, Saidas DOUBLE, Saldo DOUBLE)"));
    c.sql(QStringLiteral("CREATE TABLE SaldoPlanoConta (SaldoPlanoContaID LONG CONSTRAINT SaldoPlanoContaID "
                         "PRIMARY KEY, MesFechamento DATE, PlanoContaID LONG, Entradas DOUBLE, Saidas DOUBLE, "
                         "Saldo DOUBLE)"));
    // Created empty here. The receivables further on already use type 1 before its row is
    // inserted, which is possible because the foreign keys come after both.
    c.sql(QStringLiteral("CREATE TABLE TipoLancamento (TipoLancamentoID LONG CONSTRAINT TipoLancamentoID "
                         "PRIMARY KEY, Descricao TEXT(50))"));
    c.sql(adicionar("Venda", "TipoLancamentoID", "LONG"));
}

// The first chart of accounts and the receivables of the invoiced sales.
void passo2PlanoDeContasETitulos(C& c)
{
    // The first chart of accounts.
    c.sql(QStringLiteral("INSERT INTO GrupoConta (GrupoContaID, SensoID, Descricao, Numero) VALUES (1, 1, 'Receitas', '1')"));
    // The chart is filled from the top down: groups, then subgroups, then accounts. The ids must
    // stay as they are, because the receivables below are booked on account 1 and step 3 finds
    // these subgroups and accounts by id.
    c.sql(QStringLiteral("INSERT INTO GrupoConta (GrupoContaID, SensoID, Descricao, Numero) VALUES (2, 2, 'Despesas', '2')"));
    c.sql(QStringLiteral("INSERT INTO SubGrupoConta (SubGrupoContaID, GrupoContaID, SensoID, Descricao, Numero) "
                         "VALUES (1, 1, 1, 'Receitas com Vendas de Mercadorias Revendidas', '1.1')"));
    c.sql(QStringLiteral("INSERT INTO SubGrupoConta (SubGrupoContaID, GrupoContaID, SensoID, Descricao, Numero) "
                         "VALUES (2, 2, 2, 'Custo com Mercadorias Vendidas', '2.1')"));
    // Numero repeats the levels above it: group 1, subgroup 1.1, account 1.1.001. It is only a
    // label; the real link is SubGrupoContaID. That is why step 3 can rewrite it as 1.01.0001
    // without touching the entries booked on the account.
    c.sql(QStringLiteral("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero) "
                         "VALUES (1, 1, 1, 'Venda de Mercadorias', '1.1.001')"));
    c.sql(QStringLiteral("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero) "
                         "VALUES (2, 2, 2, 'Compra de Mercadorias', '2.1.001')"));

    // Installments of invoiced sales become receivables; the others are not carried over.
    {
        // NotaFiscal.TransacaoID exists only in the table rebuilt by passo2NotasFiscais, so that
        // part must have run. It can be compared with Venda.VendaID because sale and transaction
        // share one id. The nested parentheses are required by Access SQL when more than two
        // tables are joined.
        db::Recordset rs = ler(c, QStringLiteral(
                                      "SELECT VendaLancamento.VendaID, VendaLancamento.Ordem, VendaLancamento.DataVencimento, "
                                      "VendaLancamento.ValorLancamento, Venda.ClienteID, Venda.DataVenda, NotaFiscal.NotaFiscalID, Pessoa.Nome "
                                      "FROM ((VendaLancamento INNER JOIN Venda ON VendaLancamento.VendaID = Venda.VendaID) "
                                      "INNER JOIN NotaFiscal ON NotaFiscal.TransacaoID = Venda.VendaID) "
                                      "INNER JOIN Pessoa ON Pessoa.PessoaID = Venda.ClienteID"));
        // Counting from 1 is correct because Lancamento was created earlier in this same step and
        // is still empty.
        int sequencia = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Sale 12 of a party named Loja gives "Loja - Venda:12". The name may contain quotes,
            // so the text goes through gfFormatarTextoSQL before it enters the statement.
            const QString descricao = rs["Nome"].toString() + QStringLiteral(" - Venda:") + rs["VendaID"].toString();
            // Fourteen values in the order of the columns named below. The fixed ones set
            // SituacaoID 5, direction 1, entry type 1 (Duplicata) and account 1 (Venda de
            // Mercadorias); the closing 2 goes to UsuarioInclusao. Ordem becomes the installment
            // number, and DataInclusao takes the date of the sale, not the day of the upgrade.
            const QStringList valores{
                QString::number(++sequencia), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"),
                QStringLiteral("1"), inteiro(rs["ClienteID"]), inteiro(rs["NotaFiscalID"]), inteiro(rs["VendaID"]),
                gfFormatarTextoSQL(descricao), data(rs["DataVencimento"], "DataVencimento"),
                decimal(rs["ValorLancamento"]), inteiro(rs["Ordem"]), data(rs["DataVenda"], "DataVenda"),
                QStringLiteral("2")};
            c.sql(QStringLiteral("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, "
                                 "TipoLancamentoID, PlanoContaID, PessoaID, NotaFiscalID, TransacaoID, Descricao, "
                                 "DataVencimento, ValorOriginal, NumeroParcela, DataInclusao, UsuarioInclusao) "
                                 "VALUES (%1)")
                      .arg(valores.join(QStringLiteral(", "))));
        }
    }
    // Can go as soon as the loop has ended, since no later part of the step reads the
    // installments.
    c.sql(QStringLiteral("DROP TABLE VendaLancamento"));
}

// The bank activity, the entry types and the company's cash account.
void passo2TiposDeLancamentoECaixa(C& c)
{
    // Id 10 is fixed: step 3 removes this row by that number. The placeholder has no quotes around
    // it because tx delivers the text as a complete SQL literal.
    c.sql(QStringLiteral("INSERT INTO AtividadeComercial (AtividadeComercialID, Descricao) VALUES (10, %1)")
              .arg(tx("Bancária")));
    // Type 1 is already used by the receivables written before, so this row must be in place
    // before FK_TipoLancamentoID2 is added. Step 8 continues the series with 5 and 6.
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (1, 'Duplicata')"));
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (2, %1)")
              .arg(tx("Cartão de Crédito")));
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (3, %1)")
              .arg(tx("Boleto Bancário")));
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (4, 'Conta Corrente')"));
    // Needs no WHERE: the table is new in this step, so every row in it comes from a sale.
    c.sql(QStringLiteral("UPDATE Transacao SET TipoLancamentoID = 1"));
    // Party 7 owns this account, and step 3 gives the same party the cash box that replaces it.
    c.sql(QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaId, Agencia, Numero) "
                         "VALUES (1, 7, 'Empresa', 'Caixa')"));
}

// The sale and purchase tables, now carried by the transactions.
void passo2SemVendasECompras(C& c)
{
    // The line tables go before their headers, an order that also holds when a foreign key links
    // the two.
    c.sql(QStringLiteral("DROP TABLE VendaProduto"));
    c.sql(QStringLiteral("DROP TABLE Venda"));
    c.sql(QStringLiteral("DROP TABLE CompraProduto"));
    c.sql(QStringLiteral("DROP TABLE Compra"));
}

// The foreign keys of the new tables and columns.
void passo2ChavesEstrangeiras(C& c)
{
    // All keys wait until the data is in, because adding one makes the database check the rows
    // already stored. Until then the parts above may write a child before its parent, as they do
    // with the transaction lines. A single value without a matching parent would make its key
    // fail.
    for (const QString& f : {
             // The arguments are the key's name, its table and column, then the table and column
             // it refers to. The numbers at the end keep the names apart: this step uses
             // FK_PessoaID to FK_PessoaID4, and step 3 goes on with 5 and 6. From step 8 on, names
             // are built from the two sides of the link instead.
             fk("FK_PessoaID3", "Configuracao", "ClienteID", "Pessoa", "PessoaID"),
             fk("FK_SensoLancamentoID", "ContaFixa", "SensoLancamentoID", "Senso", "SensoID"),
             fk("FK_PlanoContaID", "ContaFixa", "PlanoContaID", "PlanoConta", "PlanoContaID"),
             fk("FK_TipoLancamentoID", "ContaFixa", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"),
             fk("FK_PessoaID", "ContaFixa", "PessoaID", "Pessoa", "PessoaID"),
             fk("FK_SituacaoID", "Lancamento", "SituacaoID", "Situacao", "SituacaoID"),
             fk("FK_SensoLancamentoID2", "Lancamento", "SensoLancamentoID", "Senso", "SensoID"),
             fk("FK_TipoLancamentoID2", "Lancamento", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"),
             fk("FK_ContaMovimentoID", "Lancamento", "ContaMovimentoID", "ContaMovimento", "ContaMovimentoID"),
             fk("FK_PlanoContaID2", "Lancamento", "PlanoContaID", "PlanoConta", "PlanoContaID"),
             fk("FK_PessoaID2", "Lancamento", "PessoaID", "Pessoa", "PessoaID"),
             fk("FK_NotaFiscalID", "Lancamento", "NotaFiscalID", "NotaFiscal", "NotaFiscalID"),
             fk("FK_TransacaoID", "Lancamento", "TransacaoID", "Transacao", "TransacaoID"),
             fk("FK_PlanoContaID3", "Natureza", "PlanoContaID", "PlanoConta", "PlanoContaID"),
             fk("FK_TransacaoID2", "NotaFiscal", "TransacaoID", "Transacao", "TransacaoID"),
             fk("FK_TransportadorID", "PessoaCliente", "TransportadorID", "Pessoa", "PessoaID"),
             fk("FK_SensoPlanoID", "PlanoConta", "SensoPlanoID", "Senso", "SensoID"),
             fk("FK_SensoID", "GrupoConta", "SensoID", "Senso", "SensoID"),
             fk("FK_SensoID2", "SubGrupoConta", "SensoID", "Senso", "SensoID"),
             fk("FK_ContaMovimentoID2", "SaldoContaMovimento", "ContaMovimentoID", "ContaMovimento", "ContaMovimentoID"),
             fk("FK_PlanoContaID4", "SaldoPlanoConta", "PlanoContaID", "PlanoConta", "PlanoContaID"),
             fk("FK_GrupoContaID", "SubGrupoConta", "GrupoContaID", "GrupoConta", "GrupoContaID"),
             fk("FK_SubGrupoContaID", "PlanoConta", "SubGrupoContaID", "SubGrupoConta", "SubGrupoContaID"),
             fk("FK_ProdutoID", "TransacaoProduto", "ProdutoID", "Produto", "ProdutoID"),
             fk("FK_TransacaoID3", "TransacaoProduto", "TransacaoID", "Transacao", "TransacaoID"),
             fk("FK_TipoTransacaoID", "Transacao", "TipoTransacaoID", "TipoTransacao", "TipoTransacaoID"),
             fk("FK_SituacaoID2", "Transacao", "SituacaoID", "Situacao", "SituacaoID"),
             fk("FK_SensoID3", "Transacao", "SensoID", "Senso", "SensoID"),
             fk("FK_NaturezaID", "Transacao", "NaturezaID", "Natureza", "NaturezaID"),
             fk("FK_CondicaoPagamentoID", "Transacao", "CondicaoPagamentoID", "CondicaoPagamento", "CondicaoPagamentoID"),
             fk("FK_TipoLancamentoID3", "Transacao", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"),
             fk("FK_PessoaID4", "Transacao", "PessoaID", "Pessoa", "PessoaID"),
             fk("FK_BairroID", "Transacao", "BairroID", "Bairro", "BairroID"),
             fk("FK_TransportadorID2", "Transacao", "TransportadorID", "Pessoa", "PessoaID"),
             fk("FK_VendedorID", "Transacao", "VendedorID", "Pessoa", "PessoaID"),
             fk("FK_MotivoAcertoID", "AcertoEstoque", "MotivoAcertoID", "MotivoAcerto", "MotivoAcertoID"),
             fk("FK_ProdutoID2", "AcertoEstoque", "ProdutoID", "Produto", "ProdutoID"),
         })
        c.sql(f);
}

// The catch-all payment condition, the users kept and the renamed situation.
void passo2AcertosDosCadastros(C& c)
{
    // Step 10 relies on id 1 to leave this row out when it gives the other conditions an entry
    // type.
    c.sql(QStringLiteral("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao) VALUES (1, '- Diversos')"));
    // Keeps the user row of party 1 only. The step has no statement that deletes from Pessoa, so
    // the parties behind the removed users are not addressed here.
    c.sql(QStringLiteral("DELETE FROM PessoaUsuario WHERE PessoaID <> 1"));
    c.sql(QStringLiteral("UPDATE Configuracao SET PercentualICMS = -1"));
    // The row is renamed in place, so records that refer to situation 3 show the new text without
    // being changed.
    c.sql(QStringLiteral("UPDATE Situacao SET Descricao = 'Atrasado' WHERE SituacaoID = 3"));
}

// Version 2: from sales and purchases to transactions, and the first finance tables.
void passo2(C& c)
{
    // The calls depend on each other. The tables come first, then the sales are copied, then the
    // invoices, which need the transaction ids, then the receivables, which need the new invoice
    // ids and the chart of accounts.
    passo2TabelasDeTransacao(c);
    passo2ConfiguracaoELancamentos(c);
    passo2VendasViramTransacoes(c);
    passo2NotasFiscais(c);
    passo2CadastrosRelatoriosESaldos(c);
    passo2PlanoDeContasETitulos(c);
    passo2TiposDeLancamentoECaixa(c);
    // Must follow the copies, the invoices and the receivables, since all three read Venda.
    passo2SemVendasECompras(c);
    // Comes after every insert that its keys check, including the entry types written two calls
    // earlier.
    passo2ChavesEstrangeiras(c);
    passo2AcertosDosCadastros(c);
}

// One account of the list in passo3. The texts are string literals that live as long as the
// program, so plain pointers are enough.
struct ContaSeed {
    int id;
    // Must be the id of a subgroup that exists when the account is inserted, as FK_SubGrupoContaID
    // is in force since step 2.
    int subGrupo;
    const char* descricao;
    // Begins with the number of the subgroup: account 7 in subgroup 5, which has 2.03, gets
    // 2.03.0001.
    const char* numero;
};

// Version 3: cash boxes, banks and the full chart of accounts.
void passo3(C& c)
{
    c.sql(QStringLiteral("CREATE TABLE ContaCaixa (ContaCaixaID LONG CONSTRAINT ContaCaixaID PRIMARY KEY, "
                         "PessoaID LONG, Descricao TEXT(50))"));
    // The key is added while ContaCaixa is empty, so the next insert is already checked and needs
    // party 7 to exist in Pessoa.
    c.sql(fk("FK_PessoaID5", "ContaCaixa", "PessoaID", "Pessoa", "PessoaID"));
    c.sql(QStringLiteral("INSERT INTO ContaCaixa (ContaCaixaID, PessoaID, Descricao) VALUES (1, 7, 'Caixa')"));
    // The cash account that step 2 stored here as number 1 now lives in ContaCaixa. The delete has
    // no WHERE and clears the whole table.
    c.sql(QStringLiteral("DELETE FROM ContaMovimento"));
    // PessoaID is both the primary key and, through FK_PessoaID6, a reference to Pessoa: a bank is
    // a party with at most one row of extra data. Numero is text so that a code such as 001 keeps
    // its leading zeros.
    c.sql(QStringLiteral("CREATE TABLE PessoaBanco (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, "
                         "NomeFantasia TEXT(50), Numero TEXT(3), NomeContato TEXT(50), Observacao TEXT(150))"));
    c.sql(fk("FK_PessoaID6", "PessoaBanco", "PessoaID", "Pessoa", "PessoaID"));
    // Must exist before the loop below puts the banks into class 7.
    c.sql(QStringLiteral("INSERT INTO ClassePessoa (ClassePessoaID, Descricao) VALUES (7, 'Banco')"));
    // Removes the "Bancária" activity that step 2 added; banks are now told by their class.
    c.sql(QStringLiteral("DELETE FROM AtividadeComercial WHERE AtividadeComercialID = 10"));

    // The four banks take the keys after the highest party id.
    long ultimo = 0;
    {
        // The block ends this read of Pessoa before the loop starts to insert into the same table.
        // If no row comes back, ultimo stays 0 and the first bank gets id 1.
        db::Recordset rs = ler(c, QStringLiteral("SELECT MAX(PessoaID) AS UltimoID FROM Pessoa"));
        if (!rs.eof()) ultimo = static_cast<long>(rs["UltimoID"].toLongLong());
    }
    // Each row holds the full name, the short name and the bank number, in that order; the loop
    // reads them by index.
    const char* bancos[][3] = {
        {"Banco Safra S/A", "Safra", "000"},
        {"Banco do Brasil S/A", "Banco do Brasil", "001"},
        {"Banco Bradesco S/A", "Bradesco", "237"},
        {"Banco Itaú S/A", "Itaú", "341"},
    };
    // A bank needs three rows under one id: the party, its bank data and its class. Pessoa goes
    // first because the key on PessoaBanco already checks that the party exists.
    for (const auto& banco : bancos) {
        // The counter is raised before use, so a highest id of 40 gives the banks 41, 42, 43 and
        // 44.
        const QString id = QString::number(++ultimo);
        c.sql(QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, DataInclusao, "
                             "UsuarioInclusao) VALUES (%1, 2, 1, %2, '00000000000000', %3, 1)")
                  .arg(id, tx(banco[0]), hoje()));
        c.sql(QStringLiteral("INSERT INTO PessoaBanco (PessoaID, NomeFantasia, Numero) VALUES (%1, %2, %3)")
                  .arg(id, tx(banco[1]), tx(banco[2])));
        c.sql(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (%1, 7)").arg(id));
    }

    // Subgroups 1 and 2 are renamed in place instead of replaced, which keeps the accounts under
    // them linked. Their numbers move to the two-digit form used by the new subgroups.
    c.sql(QStringLiteral("UPDATE SubGrupoConta SET Descricao = 'Vendas', Numero = '1.01' WHERE SubGrupoContaID = 1"));
    c.sql(QStringLiteral("UPDATE SubGrupoConta SET Descricao = 'Compras', Numero = '2.01' WHERE SubGrupoContaID = 2"));
    // The columns run id, direction, group, text, number. All five values go into one arg call, so
    // a percent sign inside a description would not be taken for a placeholder.
    const QString subGrupo = QStringLiteral("INSERT INTO SubGrupoConta (SubGrupoContaID, SensoID, GrupoContaID, "
                                            "Descricao, Numero) VALUES (%1, %2, %3, %4, %5)");
    // The only new subgroup on the income side, with direction 1 and group 1; the list below
    // belongs to group 2.
    c.sql(subGrupo.arg(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), tx("Receitas Financeiras"),
                       tx("1.03")));
    // Ids go on from 4 without a gap, whereas the numbers jump from 2.08 to 2.12. Accounts refer
    // to the id, so the gap in the numbers has no effect on the links.
    const struct {
        int id;
        const char* descricao;
        const char* numero;
    } subGrupos[] = {
        {4, "Remuneração Societária", "2.02"},
        {5, "Despesas Públicas", "2.03"},
        {6, "Despesas com Pessoal", "2.04"},
        {7, "Despesas Tributárias", "2.05"},
        {8, "Despesas com Veículos", "2.06"},
        {9, "Comissões de Vendas", "2.07"},
        {10, "Despesas Gerais", "2.08"},
        {11, "Despesas Financeiras", "2.12"},
    };
    // Direction and group are both 2 for the whole list, so they are written here and not in each
    // row. The loop must run before the accounts, whose foreign key asks for these subgroups.
    for (const auto& s : subGrupos)
        c.sql(subGrupo.arg(QString::number(s.id), QStringLiteral("2"), QStringLiteral("2"), tx(s.descricao),
                           tx(s.numero)));

    // The account keeps its id, so the receivables that step 2 booked on it remain valid and
    // simply show the new name and number.
    c.sql(QStringLiteral("UPDATE PlanoConta SET Descricao = %1, Numero = '1.01.0001' WHERE PlanoContaID = 1")
              .arg(tx("Vendas de Mercadorias/Produtos")));
    c.sql(QStringLiteral("UPDATE PlanoConta SET Descricao = %1, Numero = '2.01.0001' WHERE PlanoContaID = 2")
              .arg(tx("Compras de Mercadorias/Matérias Primas")));
    // Every new account starts as an income account; version 4 turns them into expenses.
    static const ContaSeed contas[] = {
        {3, 3, "Rendimentos Aplicados", "1.03.0001"},
        {4, 3, "Juros Recebidos", "1.03.0002"},
        {5, 4, "Retirada de Pró-Labore", "2.02.0001"},
        {6, 4, "Lucros Distribuídos", "2.02.0002"},
        {7, 5, "Energia Elétrica", "2.03.0001"},
        {8, 5, "Água e Esgoto", "2.03.0002"},
        {9, 5, "Gás Encanado", "2.03.0003"},
        {10, 5, "Telefonia Fixa", "2.03.0004"},
        {11, 5, "Telefonia Móvel", "2.03.0005"},
        {12, 6, "Salários e Ordenados", "2.04.0001"},
        {13, 6, "Férias", "2.04.0002"},
        {14, 6, "Décimos Terceiro Salários", "2.04.0003"},
        {15, 6, "Participações nos Lucros", "2.04.0004"},
        {16, 6, "Abonos Salariais", "2.04.0005"},
        {17, 6, "Indenizações Trabalhistas", "2.04.0006"},
        {18, 6, "Rescisões Trabalhistas", "2.04.0007"},
        {19, 7, "Pis sobre Faturamento", "2.05.0001"},
        {20, 7, "Cofins sobre Faturamento", "2.05.0002"},
        {21, 7, "ISS sobre Faturamento", "2.05.0003"},
        {22, 7, "IRPJ sobre Lucros", "2.05.0004"},
        {23, 7, "IRF sobre Aluguel", "2.05.0005"},
        {24, 7, "IRF sobre Pró-Labore", "2.05.0006"},
        {25, 7, "IRF sobre Salários", "2.05.0007"},
        {26, 7, "IRF sobre Serviços", "2.05.0008"},
        {27, 7, "CSLL sobre Lucro", "2.05.0009"},
        {28, 7, "Impostos Retidos sobre Serviços (IN 381-DARF 5952)", "2.05.0010"},
        {29, 7, "ICMS", "2.05.0011"},
        {30, 8, "Seguros de Veículos", "2.06.0001"},
        {31, 8, "IPVA", "2.06.0002"},
        {32, 8, "Estacionamentos e Pedágios", "2.06.0003"},
        {33, 8, "Manutenções e Conservação de Veículos", "2.06.0004"},
        {34, 9, "Comissões (Pessoa Física)", "2.07.0001"},
        {35, 9, "Comissões (Pessoa Jurídica)", "2.07.0002"},
        {36, 10, "Tecnologia de Informação", "2.08.0001"},
        {37, 10, "Propaganda e Publicidade", "2.08.0002"},
        {38, 10, "Honorários Profissionais", "2.08.0003"},
        {39, 10, "Serviços Contábeis", "2.08.0004"},
        {40, 10, "Seguros de Imóveis", "2.08.0005"},
        {41, 10, "Fretes e Carretos", "2.08.0006"},
        {42, 11, "Juros Pagos", "2.12.0001"},
        {43, 11, "Juros sobre Descontos de Duplicatas", "2.12.0002"},
        {44, 11, "Despesas com Corretagem de Câmbio", "2.12.0003"},
        {45, 11, "CPMF", "2.12.0004"},
        {46, 11, "Desepesas Bancárias", "2.12.0005"},
        {47, 11, "Impostos sobre Operações Financeiras (IOF)", "2.12.0006"},
    };
    // Inserts the 45 accounts with ids 3 to 47, continuing after the two of step 2. The 1 written
    // into the statement is SensoPlanoID, the same for the whole list.
    for (const ContaSeed& conta : contas)
        c.sql(QStringLiteral("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero) "
                             "VALUES (%1, %2, 1, %3, %4)")
                  .arg(QString::number(conta.id), QString::number(conta.subGrupo), tx(conta.descricao),
                       tx(conta.numero)));

    // Existing entries have Null in the new column, so the foreign key can be added at once.
    c.sql(adicionar("Lancamento", "ContaCaixaID", "LONG"));
    c.sql(fk("FK_ContaCaixaID", "Lancamento", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"));
    c.sql(QStringLiteral("CREATE TABLE RelatorioAnaliseFinanceira (Descricao TEXT(100), Saldo DOUBLE)"));
    // Follows the layout of the two balance tables of step 2, with the cash box in place of the
    // account.
    c.sql(QStringLiteral("CREATE TABLE SaldoContaCaixa (SaldoContaCaixaID LONG CONSTRAINT SaldoContaCaixaID "
                         "PRIMARY KEY, MesFechamento DATE, ContaCaixaID LONG, Entradas DOUBLE, Saidas DOUBLE, "
                         "Saldo DOUBLE)"));

    // This helper takes the context and does its own work, unlike renomearTela and inserirTela,
    // which only build the text that c.sql then runs.
    removerTela(c, 4);
    // Existing rows are found by their number and keep it; only the displayed name changes.
    c.sql(renomearTela(17, "Movimentos --> Entradas"));
    c.sql(renomearTela(22, "Relatório de Entradas"));
    c.sql(renomearTela(20, "Relatório de Inventário"));
    c.sql(renomearTela(18, "Movimentos --> Saídas"));
    // The numbers are written out, not taken from a counter, so every upgraded database has the
    // same number for the same screen.
    for (const QString& t : {
             inserirTela(25, "Motivos de Acerto de Estoque", "frmMotAc"),
             inserirTela(26, "Lançamentos Financeiros", "frmLanca"),
             inserirTela(27, "Grupos de Contas", "frmGrCon"),
             inserirTela(28, "Sub-Grupos de Contas", "frmSGrCo"),
             inserirTela(29, "Contas", "frmPlCon"),
             inserirTela(30, "Bancos", "frmBanco"),
             inserirTela(31, "Contas Corrente", "frmConta"),
             inserirTela(32, "Caixas", "frmCaixa"),
             inserirTela(33, "Contas Fixas", "frmCFixa"),
             inserirTela(34, "Classificações Fiscais", "frmClass"),
             inserirTela(36, "Lançamentos a Receber / Pagar", "frmLancR"),
             inserirTela(37, "Baixas de Lançamentos", "frmBaixa"),
             inserirTela(38, "Emissão de Duplicatas", "frmEDupl"),
             inserirTela(39, "Relatório de Planos de Contas", "frmRelPl"),
             inserirTela(40, "Relatório de Situação Financeira", "frmRelFi"),
             inserirTela(41, "Relatório de Análise Financeira", "frmRelAF"),
             inserirTela(42, "Fechamento do Mês", "frmFecha"),
             inserirTela(43, "Reversão de Fechamentos", "frmRFech"),
         })
        c.sql(t);
}

// Version 4: services.
void passo4(C& c)
{
    c.sql(QStringLiteral("UPDATE PlanoConta SET SensoPlanoID = 2 WHERE PlanoContaID > 2"));
    // Servico refers to this table, so it is created first; the link itself is added below once
    // both exist.
    c.sql(QStringLiteral("CREATE TABLE GrupoServico (GrupoServicoID LONG CONSTRAINT GrupoServicoID PRIMARY KEY, "
                         "Descricao TEXT(50))"));
    // The key constraint of Servico bears the name GrupoServicoID.
    c.sql(QStringLiteral("CREATE TABLE Servico (ServicoID LONG CONSTRAINT GrupoServicoID PRIMARY KEY, "
                         "Codigo TEXT(50), Descricao TEXT(255), GrupoServicoID LONG, UnidadeMedidaID LONG, "
                         "ValorReais DOUBLE, PercentualISS DOUBLE, PercentualPIS DOUBLE, PercentualCSSL DOUBLE, "
                         "PercentualINSS DOUBLE, PercentualCofins DOUBLE, PercentualIRRF DOUBLE, RetencaoISS YESNO, "
                         "RetencaoINSS YESNO, RetencaoPIS YESNO, RetencaoIRRF YESNO)"));
    // Repeats the percentages and retention flags of Servico, so a line stores its own rates and
    // does not have to follow later changes to the service. The table has no ValorINSS at this
    // version; step 5 adds it.
    c.sql(QStringLiteral("CREATE TABLE TransacaoServico (TransacaoServicoID LONG CONSTRAINT TransacaoServicoID "
                         "PRIMARY KEY, TransacaoID LONG, ServicoID LONG, ValorUnitario DOUBLE, Quantidade DOUBLE, "
                         "PercentualISS DOUBLE, PercentualPIS DOUBLE, PercentualCSSL DOUBLE, PercentualINSS DOUBLE, "
                         "PercentualCofins DOUBLE, PercentualIRRF DOUBLE, RetencaoISS YESNO, RetencaoINSS YESNO, "
                         "RetencaoPIS YESNO, RetencaoIRRF YESNO, ValorISSRetido DOUBLE, ValorISSPagar DOUBLE, "
                         "ValorPIS DOUBLE, ValorCofins DOUBLE, ValorCSSL DOUBLE, ValorIRRF DOUBLE, "
                         "DataFechamento DATE)"));
    // Both tables are new and empty at this point, so there are no rows for these keys to reject.
    // The numbering of names continues from step 2, where FK_TransacaoID to FK_TransacaoID3 were
    // used.
    c.sql(fk("FK_GrupoServicoID", "Servico", "GrupoServicoID", "GrupoServico", "GrupoServicoID"));
    c.sql(fk("FK_UnidadeMedidaID", "Servico", "UnidadeMedidaID", "UnidadeMedida", "UnidadeMedidaID"));
    c.sql(fk("FK_TransacaoID4", "TransacaoServico", "TransacaoID", "Transacao", "TransacaoID"));
    c.sql(fk("FK_ServicoID", "TransacaoServico", "ServicoID", "Servico", "ServicoID"));
}

// Version 5: totals for services on the transaction, and the report table that goes with them.
void passo5(C& c)
{
    // A database at version 4 already has TransacaoServico, so the missing column is added to it
    // and not written into the older CREATE.
    c.sql(adicionar("TransacaoServico", "ValorINSS", "DOUBLE"));
    // The six totals share one type, so the loop only varies the name. They are Null on
    // transactions made before this step, which code that sums them must allow for.
    for (const char* coluna : {"ValorTotalServicos", "ValorTotalISSRetido", "ValorTotalISSDevido",
                               "ValorTotalPISRetido", "ValorTotalIRRFRetido", "ValorTotalINSSRetido"})
        c.sql(adicionar("Transacao", coluna, "DOUBLE"));
    // Like RelatorioTransacao it has no key and stores names as text, but its amounts are those of
    // services.
    c.sql(QStringLiteral("CREATE TABLE RelatorioTransacaoServico (TransacaoID LONG, Data DATE, NumeroNota TEXT(30), "
                         "NomePessoa TEXT(100), CondicaoPagamento TEXT(50), ValorTotalServico DOUBLE, "
                         "ValorDoISS DOUBLE, ValorDoINSS DOUBLE, ValorDoPis DOUBLE, ValorDoIRRF DOUBLE, "
                         "ValorTotalDaNota DOUBLE)"));
}

// Version 6: a display switch in the configuration.
void passo6(C& c)
{
    c.sql(adicionar("Configuracao", "ApresentarTipoEmpresaID", "YESNO"));
    // A YESNO column added to existing rows starts as No, so it has to be turned on explicitly.
    // Access stores a value other than 0 as Yes.
    c.sql(QStringLiteral("UPDATE Configuracao SET ApresentarTipoEmpresaID = 1"));
}

// Version 7: the font name for the invoice layout.
void passo7(C& c)
{
    c.sql(adicionar("ConfiguracaoNota", "NomeFonte", "TEXT(100)"));
    // The new text column is Null on the existing fields, so each of them receives a font name
    // here. Rows inserted later are not covered and must bring their own.
    c.sql(QStringLiteral("UPDATE ConfiguracaoNota SET NomeFonte = 'Arial Narrow'"));
}

// Version 8: columns for the front-of-store till, two more entry types, and a destination account
// for each payment condition.
void passo8(C& c)
{
    // The flag goes on the operation and on the transaction, so a transaction carries its own mark
    // and need not look up its Natureza.
    c.sql(adicionar("Natureza", "FrenteCaixa", "YESNO"));
    c.sql(adicionar("Transacao", "FrenteCaixa", "YESNO"));
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (5, 'Dinheiro')"));
    c.sql(QStringLiteral("INSERT INTO TipoLancamento (TipoLancamentoID, Descricao) VALUES (6, 'Cheque')"));
    // A condition can name a cash box, a current account or neither: both columns accept Null, and
    // nothing here requires one of them to be filled.
    c.sql(adicionar("CondicaoPagamento", "ContaCaixaID", "LONG"));
    c.sql(adicionar("CondicaoPagamento", "ContaMovimentoID", "LONG"));
    // Needs ContaCaixa, which exists only since step 3.
    c.sql(fk("FK_CondicaoPagamento_ContaCaixa", "CondicaoPagamento", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"));
    c.sql(fk("FK_CondicaoPagamento_ContaMovimento", "CondicaoPagamento", "ContaMovimentoID", "ContaMovimento",
             "ContaMovimentoID"));
}

// Version 9: card administrators as a class of party, and bank data on the entries.
void passo9(C& c)
{
    c.sql(QStringLiteral("INSERT INTO ClassePessoa (ClassePessoaID, Descricao) VALUES (8, %1)")
              .arg(tx("Administradora de Cartão de Crédito")));
    c.sql(adicionar("Lancamento", "ComplementoNumeroDocumento", "TEXT(15)"));
    // Holds the id of a party, but the key below points at PessoaBanco and not at Pessoa, so only
    // parties with a bank row are accepted.
    c.sql(adicionar("Lancamento", "PessoaBancoID", "LONG"));
    c.sql(fk("FK_Lancamento_PessoaBanco", "Lancamento", "PessoaBancoID", "PessoaBanco", "PessoaID"));
}

// Version 10: mailing labels, then the payment condition copied from the transactions to their
// entries.
void passo10(C& c)
{
    c.sql(QStringLiteral("CREATE TABLE ConfiguracaoMala (ConfiguracaoMalaID LONG CONSTRAINT ConfiguracaoMalaID "
                         "PRIMARY KEY, NomeFonte TEXT(255), TamanhoFonte LONG, EspacamentoEntreLinha LONG, "
                         "AlturaInicial LONG, EsquerdaInicial LONG, QuantidadeEtiquetasHorizontal LONG, "
                         "QuantidadeEtiquetasVertical LONG, EspacamentoEtiquetasHorizontal LONG, "
                         "EspacamentoEtiquetasVertical LONG)"));
    // Writes the single settings row with id 1. The two quantities describe a grid of 2 labels
    // across and 8 down, 16 in all.
    c.sql(QStringLiteral("INSERT INTO ConfiguracaoMala (ConfiguracaoMalaID, NomeFonte, TamanhoFonte, "
                         "EspacamentoEntreLinha, AlturaInicial, EsquerdaInicial, QuantidadeEtiquetasHorizontal, "
                         "QuantidadeEtiquetasVertical, EspacamentoEtiquetasHorizontal, EspacamentoEtiquetasVertical) "
                         "VALUES (1, 'Arial Narrow', 12, 300, 0, 0, 2, 8, 4800, 680)"));
    c.sql(adicionar("Configuracao", "UtilizarImpressoraFiscal", "YESNO"));
    // The column must exist before the UPDATE further down can fill it, and its foreign key is in
    // force by then, so the value written has to be an existing entry type.
    c.sql(adicionar("CondicaoPagamento", "TipoLancamentoID", "LONG"));
    c.sql(fk("FK_CondicaoPagamento_TipoLancamento", "CondicaoPagamento", "TipoLancamentoID", "TipoLancamento",
             "TipoLancamentoID"));
    c.sql(adicionar("Lancamento", "CondicaoPagamentoID", "LONG"));
    c.sql(fk("FK_Lancamento_CondicaoPagamento", "Lancamento", "CondicaoPagamentoID", "CondicaoPagamento",
             "CondicaoPagamentoID"));
    // Type 1 is Duplicata, inserted by step 2. Condition 1, the catch-all "- Diversos", is left
    // out and keeps Null.
    c.sql(QStringLiteral("UPDATE CondicaoPagamento SET TipoLancamentoID = 1 WHERE CondicaoPagamentoID <> 1"));

    // The inner join picks only entries that belong to a transaction; an entry without one keeps
    // Null in the new column. The condition read here already satisfies the new foreign key, since
    // Transacao has been tied to the same table since step 2.
    db::Recordset rs = ler(c, QStringLiteral("SELECT Lancamento.LancamentoID, Transacao.CondicaoPagamentoID "
                                             "FROM Lancamento INNER JOIN Transacao "
                                             "ON Lancamento.TransacaoID = Transacao.TransacaoID"));
    // One UPDATE per entry: if entry 9 belongs to a transaction with condition 3, it gets
    // CondicaoPagamentoID = 3 WHERE LancamentoID = 9. The loop changes Lancamento while the join
    // over it is still being read, but neither the join nor the selected fields use the changed
    // column.
    for (; !rs.eof(); rs.moveNext())
        c.sql(QStringLiteral("UPDATE Lancamento SET CondicaoPagamentoID = %1 WHERE LancamentoID = %2")
                  .arg(inteiro(rs["CondicaoPagamentoID"]), inteiro(rs["LancamentoID"])));
}

// Version 11: the flag is No for every existing group, so no group gains the permission through
// the upgrade.
void passo11(C& c) { c.sql(adicionar("GrupoUsuario", "PermissaoEspecialFrenteCaixa", "YESNO")); }

// Version 12: bar codes on products and a work table for the mailing labels.
void passo12(C& c)
{
    // Text and not a number, so leading zeros in a bar code are kept.
    c.sql(adicionar("Produto", "CodigoBarra", "TEXT(20)"));
    // Has no key or link to Pessoa: each row carries the finished address texts, with city and
    // district as names and not as ids.
    c.sql(QStringLiteral("CREATE TABLE EtiquetaMala (Nome TEXT(100), Logradouro TEXT(100), Numero TEXT(20), "
                         "Complemento TEXT(30), Cep TEXT(10), DescricaoPais TEXT(100), UF TEXT(2), "
                         "DescricaoCidade TEXT(100), DescricaoBairro TEXT(100))"));
}

// Version 13: drafts (proposals, orders, service orders).
void passo13(C& c)
{
    // A negative id keeps this row apart from activities numbered upwards from 1.
    c.sql(QStringLiteral("INSERT INTO AtividadeComercial (AtividadeComercialID, Descricao) VALUES (-1, 'Diversos')"));
    // OrdemServico and Pedido consist of their key alone, and Orcamento adds only a validity date.
    // What the three have in common is stored in PreviaTransacao.
    c.sql(QStringLiteral("CREATE TABLE OrdemServico (OrdemServicoID LONG CONSTRAINT OrdemServicoID PRIMARY KEY)"));
    c.sql(QStringLiteral("CREATE TABLE Orcamento (OrcamentoID LONG CONSTRAINT OrcamentoID PRIMARY KEY, "
                         "DataValidade DATE)"));
    c.sql(QStringLiteral("CREATE TABLE Pedido (PedidoID LONG CONSTRAINT PedidoID PRIMARY KEY)"));
    // One table serves all three kinds of draft: it has a column for the key of each, and the ones
    // that do not apply can stay Null. The database does not check how many of them are filled, so
    // code that writes a draft has to see to that.
    c.sql(QStringLiteral("CREATE TABLE PreviaTransacao (PreviaTransacaoID LONG CONSTRAINT PreviaTransacaoID "
                         "PRIMARY KEY, OrcamentoID LONG, PedidoID LONG, OrdemServicoID LONG, SensoID LONG, "
                         "DataInclusao DATE, ClienteID LONG, EnderecoClienteID LONG, VendedorID LONG, "
                         "TipoLancamentoID LONG, CondicaoPagamentoID LONG, Descricao MEMO)"));
    // Has the same value columns as TransacaoProduto but no DataFechamento.
    c.sql(QStringLiteral("CREATE TABLE PreviaTransacaoProduto (PreviaTransacaoProdutoID LONG CONSTRAINT "
                         "PreviaTransacaoProdutoID PRIMARY KEY, PreviaTransacaoID LONG, ProdutoID LONG, "
                         "ValorUnitario DOUBLE, Quantidade DOUBLE, ValorAliquotaICMS DOUBLE, ValorICMS DOUBLE, "
                         "ValorAliquotaIPI DOUBLE, ValorIPI DOUBLE, ValorBaseCalculoICMS DOUBLE, "
                         "ValorBaseCalculoIPI DOUBLE)"));
    c.sql(QStringLiteral("CREATE TABLE PreviaTransacaoServico (PreviaTransacaoServicoID LONG CONSTRAINT "
                         "PreviaTransacaoServicoID PRIMARY KEY, PreviaTransacaoID LONG, ServicoID LONG, "
                         "PercentualISS DOUBLE, PercentualPIS DOUBLE, PercentualCSSL DOUBLE, PercentualINSS DOUBLE, "
                         "PercentualCofins DOUBLE, PercentualIRRF DOUBLE, RetencaoISS YESNO, RetencaoINSS YESNO, "
                         "RetencaoPIS YESNO, RetencaoIRRF YESNO, ValorISSRetido DOUBLE, ValorISSPagar DOUBLE, "
                         "ValorPIS DOUBLE, ValorCofins DOUBLE, ValorCSSL DOUBLE, ValorIRRF DOUBLE, ValorINSS DOUBLE)"));
    // Stores each installment of a draft as a value and a due date of its own, apart from
    // Lancamento, so a draft makes no financial entry.
    c.sql(QStringLiteral("CREATE TABLE PreviaTransacaoParcela (PreviaTransacaoParcelaID LONG CONSTRAINT "
                         "PreviaTransacaoParcelaID PRIMARY KEY, PreviaTransacaoID LONG, ValorParcela DOUBLE, "
                         "DataVencimento DATE)"));
    // The keys are added once all the tables exist, because a key can only refer to a table that
    // is already there. ClienteID and VendedorID both point at Pessoa, so the names end in the
    // role and not in the referenced table.
    for (const QString& f : {
             fk("FK_PreviaTransacao_OrdemServico", "PreviaTransacao", "OrdemServicoID", "OrdemServico", "OrdemServicoID"),
             fk("FK_PreviaTransacao_Orcamento", "PreviaTransacao", "OrcamentoID", "Orcamento", "OrcamentoID"),
             fk("FK_PreviaTransacao_Pedido", "PreviaTransacao", "PedidoID", "Pedido", "PedidoID"),
             fk("FK_PreviaTransacao_Cliente", "PreviaTransacao", "ClienteID", "Pessoa", "PessoaID"),
             fk("FK_PreviaTransacao_EnderecoCliente", "PreviaTransacao", "EnderecoClienteID", "PessoaEndereco",
                "PessoaEnderecoID"),
             fk("FK_PreviaTransacao_Vendedor", "PreviaTransacao", "VendedorID", "Pessoa", "PessoaID"),
             fk("FK_PreviaTransacao_CondicaoPagamento", "PreviaTransacao", "CondicaoPagamentoID", "CondicaoPagamento",
                "CondicaoPagamentoID"),
             fk("FK_PreviaTransacao_TipoLancamento", "PreviaTransacao", "TipoLancamentoID", "TipoLancamento",
                "TipoLancamentoID"),
             fk("FK_PreviaTransacaoProduto_PreviaTransacao", "PreviaTransacaoProduto", "PreviaTransacaoID",
                "PreviaTransacao", "PreviaTransacaoID"),
             fk("FK_PreviaTransacaoProduto_Produto", "PreviaTransacaoProduto", "ProdutoID", "Produto", "ProdutoID"),
             fk("FK_PreviaTransacaoServico_PreviaTransacao", "PreviaTransacaoServico", "PreviaTransacaoID",
                "PreviaTransacao", "PreviaTransacaoID"),
             fk("FK_PreviaTransacaoServico_Servico", "PreviaTransacaoServico", "ServicoID", "Servico", "ServicoID"),
             fk("FK_PreviaTransacaoParcela_PreviaTransacao", "PreviaTransacaoParcela", "PreviaTransacaoID",
                "PreviaTransacao", "PreviaTransacaoID"),
         })
        c.sql(f);
}

} // namespace

// The only way to reach the steps above, which are private to their unnamed namespace. The caller
// receives a plain function pointer and runs the step itself with its own context.
FuncaoPasso passos02a13(int versao)
{
    // Each version needs its own case even when it is a one-line step, since a version answered
    // with nullptr counts as having no step.
    switch (versao) {
    case 2: return passo2;
    case 3: return passo3;
    case 4: return passo4;
    case 5: return passo5;
    case 6: return passo6;
    case 7: return passo7;
    case 8: return passo8;
    case 9: return passo9;
    case 10: return passo10;
    case 11: return passo11;
    case 12: return passo12;
    case 13: return passo13;
    // Not an error: nullptr tells passoVersao to ask the next range. Version 14 ends up here and
    // is then found by passos14a33.
    default: return nullptr;
    }
}

} // namespace schema
