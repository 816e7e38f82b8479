/*
 * Builds the text from one joined query that takes the unit's number as a PessoaID and accepts
 * addresses of type 2.
 */
#include "fiscal/telas/municipio_prestador.h"

#include "common/globais.h"

namespace fiscal::telas {

QString textoMunicipioPrestador(long plUnidade)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT Cidade.Descricao, Estado.UF FROM ((PessoaEndereco INNER JOIN Bairro ON "
                                 "PessoaEndereco.BairroID = Bairro.BairroID) INNER JOIN Cidade ON Bairro.CidadeID = "
                                 "Cidade.CidadeID) INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID "
                                 "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
                             {QVariant::fromValue<qlonglong>(plUnidade)});
    // The inner joins drop an address without district, city or state, so that unit gets this text
    // too.
    if (rs.eof()) return QStringLiteral("Municipio do Prestador: São Paulo/SP");
    // City "Campinas" with UF "sp" gives "Municipio do Prestador: CAMPINAS/SP".
    return QStringLiteral("Municipio do Prestador: ") + rs["Descricao"].toString().toUpper() + QLatin1Char('/')
           + rs["UF"].toString().toUpper();
}

} // namespace fiscal::telas
