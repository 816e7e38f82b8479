// Version 112: the work tables that got a running number in 94 and 96 (resource allocation;
// transaction, service-transaction, order and party lists) are keyed by the workstation and
// that number, like every other work table with one: each workstation's rows are its own, and
// two rows of one workstation never share a number. And the salary of an employee's
// employment record (PessoaFuncionario.Salario), which the employee register asks for.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

bool temChavePrimaria(ContextoPasso& c, const QString& tabela)
{
    db::Recordset rs =
        c.dialetoAccess()
            ? c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk > 0"), {tabela})
            : c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM sys.key_constraints WHERE type = 'PK' "
                                                   "AND parent_object_id = OBJECT_ID(?)"),
                                    {tabela});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void msVersao112(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("PessoaFuncionario"), QStringLiteral("Salario")))
        c.sql(adicionar(QStringLiteral("PessoaFuncionario"), QStringLiteral("Salario"), QStringLiteral("DOUBLE")));
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    for (const char* nome : {"RelatorioAlocacao", "RelatorioTransacao", "RelatorioTransacaoServico",
                             "RelatorioGeralPedido", "RelatorioClienteSintetico", "RelatorioClienteAnalitico"}) {
        const QString tabela = QString::fromLatin1(nome);
        const QString numero = tabela + QStringLiteral("ID");
        // A step run again finds its keys.
        if (temChavePrimaria(c, tabela)) continue;
        // Work rows of earlier runs: a report writes its rows afresh each time, and rows from
        // before the running number have none for the key to hold.
        c.sql(QStringLiteral("DELETE FROM ") + tabela);
        if (c.dialetoSqlServer()) {
            c.sql(QStringLiteral("ALTER TABLE %1 ALTER COLUMN NumeroHD VARCHAR(50) NOT NULL").arg(tabela));
            c.sql(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 BIGINT NOT NULL").arg(tabela, numero));
        }
        c.sql(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%2 PRIMARY KEY (NumeroHD, %2)").arg(tabela, numero));
    }
}

} // namespace

FuncaoPasso passos112(int versao) { return versao == 112 ? msVersao112 : nullptr; }

} // namespace schema
