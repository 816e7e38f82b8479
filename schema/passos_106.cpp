// Version 106: what a CNAB 400 remittance keeps: the model row, the last remittance number
// of each bank account and, on each title, the remittance that registered it with its bank.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao106(ContextoPasso& c)
{
    db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM ModeloRemessa WHERE "
                                                            "ModeloRemessaID = 2"));
    const bool temModelo = !rs.eof() && rs.campo(0).toLongLong() > 0;
    rs.fechar();
    if (!temModelo)
        c.sql(sqlInserirCodigo(QStringLiteral("ModeloRemessa"), QStringLiteral("ModeloRemessaID"), 2,
                               QStringLiteral("CNAB 400 - Cobrança Registrada")));
    const struct {
        const char* tabela;
        const char* coluna;
        const char* tipo;
    } colunas[] = {
        {"ContaMovimento", "NumeroRemessa", "LONG"},
        {"Lancamento", "NumeroRemessa", "LONG"},
        {"Lancamento", "DataRemessa", "DATE"},
    };
    for (const auto& k : colunas)
        if (!existeColuna(c, QLatin1String(k.tabela), QLatin1String(k.coluna)))
            c.sql(adicionar(QLatin1String(k.tabela), QLatin1String(k.coluna), QLatin1String(k.tipo)));
}

} // namespace

FuncaoPasso passos106(int versao) { return versao == 106 ? msVersao106 : nullptr; }

} // namespace schema
