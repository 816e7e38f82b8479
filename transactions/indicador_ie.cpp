#include "transactions/indicador_ie.h"

#include "common/globais.h"
#include "platform/db/conexao.h"

#include <QStringList>

int gfObterIndIEDest(long plPessoaId, const QString& psUF, bool& pbPessoaFisica)
{
    pbPessoaFisica = false;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TipoPessoaID, IeRg FROM Pessoa WHERE PessoaID = ?"), {qlonglong(plPessoaId)});
    if (rs.eof()) return 9;
    const int tipo = rs["TipoPessoaID"].toInt();
    const QString ie = rs["IeRg"].toString().trimmed().toUpper();
    rs.fechar();
    if (tipo == 1) {
        pbPessoaFisica = true;
        // States that take natural persons as non-taxpayers.
        static const QStringList semContribuinte{QStringLiteral("MG"), QStringLiteral("PR"), QStringLiteral("BA"),
                                                 QStringLiteral("AM")};
        return semContribuinte.contains(psUF.trimmed().toUpper()) ? 9 : 2;
    }
    return ie.isEmpty() || ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? 9 : 1;
}
