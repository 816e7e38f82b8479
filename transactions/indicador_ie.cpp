#include "transactions/indicador_ie.h"

#include "common/globais.h"
#include "platform/db/conexao.h"

int gfObterIndIEDest(long plPessoaId, const QString& psUF, bool& pbPessoaFisica)
{
    Q_UNUSED(psUF)
    pbPessoaFisica = false;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TipoPessoaID, IeRg FROM Pessoa WHERE PessoaID = ?"), {qlonglong(plPessoaId)});
    if (rs.eof()) return 9;
    const int tipo = rs["TipoPessoaID"].toInt();
    const QString ie = rs["IeRg"].toString().trimmed().toUpper();
    rs.fechar();
    // A natural person's IeRg is the identity card: a non-taxpayer in every state.
    if (tipo == 1) {
        pbPessoaFisica = true;
        return 9;
    }
    if (ie.isEmpty())
        return 9;
    return ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? 2 : 1;
}
