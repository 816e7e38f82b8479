#include "nfe/ind_ie_dest.h"

#include "calc/consultas.h"
#include "common/nulos.h"

int gfObterIndIEDest(long plPessoaID, const QString& psUF, bool& pbPessoaFisica)
{
    pbPessoaFisica = false;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT TipoPessoaID, IeRg FROM Pessoa WHERE PessoaID = ?"),
                                       {qlonglong(plPessoaID)});
    if (rs.eof()) return 9;
    if (gfTratarNuloInteiro(rs.campo(0)) == 1) {
        pbPessoaFisica = true;
        // These states treat a natural person as a non-taxpayer.
        const QString uf = psUF.trimmed().toUpper();
        return uf == QLatin1String("MG") || uf == QLatin1String("PR") || uf == QLatin1String("BA") || uf == QLatin1String("AM") ? 9 : 2;
    }
    const QString ie = rs.campo(1).toString().trimmed().toUpper();
    return ie.isEmpty() || ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? 9 : 1;
}
