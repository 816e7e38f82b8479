#include "nfe/ind_ie_dest.h"

#include "calc/consultas.h"
#include "common/nulos.h"

int gfObterIndIEDest(long plPessoaID, const QString& psUF, bool& pbPessoaFisica)
{
    Q_UNUSED(psUF)
    pbPessoaFisica = false;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT TipoPessoaID, IeRg FROM Pessoa WHERE PessoaID = ?"),
                                       {qlonglong(plPessoaID)});
    if (rs.eof()) return 9;
    // A natural person's IeRg holds the identity card, not a state registration: a
    // non-taxpayer in every state.
    if (gfTratarNuloInteiro(rs.campo(0)) == 1) {
        pbPessoaFisica = true;
        return 9;
    }
    const QString ie = rs.campo(1).toString().trimmed().toUpper();
    if (ie.isEmpty()) return 9;
    return ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? 2 : 1;
}
