// Version 91: the months a fixed monthly service was billed for, one row per record and month
// under a unique index, so that a second run of the month (on this workstation or another)
// bills nothing again; and the indexes the billing runs read by, so that each document costs
// the same however many were billed before it.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao91(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const DialetoPasso d = c.dialetoAccess() ? DialetoPasso::Access : DialetoPasso::SqlServer;
    c.sql(sqlCriarTabela(d, 91, QStringLiteral("ServicoMensalFaturamento"),
                         {{QStringLiteral("ServicoMensalFaturamentoID"), QStringLiteral("CHAVE")},
                          {QStringLiteral("ServicoMensalID"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("Competencia"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("TransacaoID"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("UnidadeOperacionalID"), QStringLiteral("LONG")}}));
    c.sql(QStringLiteral("CREATE UNIQUE INDEX IX_ServicoMensalFaturamento_Competencia ON ServicoMensalFaturamento "
                         "(ServicoMensalID, Competencia)"));
    const struct {
        const char* nome;
        const char* tabela;
        const char* colunas;
    } indices[] = {
        {"IX_TransacaoServico_TransacaoID", "TransacaoServico", "TransacaoID"},
        {"IX_Lancamento_TransacaoID", "Lancamento", "TransacaoID"},
        {"IX_Lancamento_ContratoID", "Lancamento", "ContratoID"},
        {"IX_ContratoObjeto_ContratoID", "ContratoObjeto", "ContratoID"},
    };
    for (const auto& i : indices)
        if (!c.indiceExiste(QLatin1String(i.nome)))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(QLatin1String(i.nome), QLatin1String(i.tabela), QLatin1String(i.colunas)));
}

} // namespace

FuncaoPasso passos91(int versao) { return versao == 91 ? msVersao91 : nullptr; }

} // namespace schema
