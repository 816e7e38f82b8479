// Version 83: nosso números unique per collection portfolio, so that two workstations
// recording slips at once cannot store the same number; and the settlements indexed by
// title and by account and day, which every balance, batch settlement and closing sums.
#include "schema/passos.h"

#include "common/globais.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogos.h"

#include <QStringList>

namespace schema {

namespace {

const QString kIndiceNossoNumero = QStringLiteral("IX_Lancamento_CarteiraCobrancaID_NossoNumero");

// Equal numbers stored before the index: their slips are with the payers, so the step
// changes none of them, names them and does without the index.
QStringList nossosNumerosRepetidos(ContextoPasso& c)
{
    db::Recordset rs = c.conexao().consultar(
        QStringLiteral("SELECT CarteiraCobrancaID, NossoNumero FROM Lancamento WHERE NossoNumero IS NOT NULL GROUP BY "
                       "CarteiraCobrancaID, NossoNumero HAVING COUNT(*) > 1 ORDER BY CarteiraCobrancaID, NossoNumero"));
    QStringList repetidos;
    for (; !rs.eof(); rs.moveNext())
        repetidos << QStringLiteral("carteira %1, nosso número %2").arg(rs.campo(0).toString(), rs.campo(1).toString());
    return repetidos;
}

bool indiceExiste(ContextoPasso& c, const QString& nome)
{
    const QString sql =
        c.dialetoAccess()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = c.conexao().consultar(sql, {nome.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void indicesDasBaixas(ContextoPasso& c)
{
    const struct {
        const char* nome;
        const char* colunas;
    } indices[] = {
        {"IX_LancamentoBaixas_LancamentoID", "LancamentoID"},
        {"IX_LancamentoBaixas_ContaCaixaID_DataBaixa", "ContaCaixaID, DataBaixa"},
        {"IX_LancamentoBaixas_ContaMovimentoID_DataBaixa", "ContaMovimentoID, DataBaixa"},
    };
    for (const auto& i : indices)
        if (!indiceExiste(c, QLatin1String(i.nome)))
            c.sql(QStringLiteral("CREATE INDEX %1 ON LancamentoBaixas (%2)")
                      .arg(QLatin1String(i.nome), QLatin1String(i.colunas)));
}

void msVersao83(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    indicesDasBaixas(c);
    if (indiceExiste(c, kIndiceNossoNumero)) return;
    const QStringList repetidos = nossosNumerosRepetidos(c);
    if (!repetidos.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Nossos Números repetidos impedem o índice único de Lancamento:\n")
                                    + repetidos.join(QLatin1Char('\n'))
                                    + QStringLiteral("\n\nOs números ficam como estão e o índice não foi criado."),
                                ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return;
    }
    // Titles without a slip keep their Null number on both engines.
    const QString filtro = c.dialetoAccess() ? QString() : QStringLiteral(" WHERE NossoNumero IS NOT NULL");
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON Lancamento (CarteiraCobrancaID, NossoNumero)%2")
              .arg(kIndiceNossoNumero, filtro));
}

} // namespace

FuncaoPasso passos83(int versao) { return versao == 83 ? msVersao83 : nullptr; }

} // namespace schema
