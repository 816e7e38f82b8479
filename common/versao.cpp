#include "common/versao.h"

#include "common/globais.h"
#include "common/nulos.h"

int gfVerificarVersaoBD(long& plVersao)
{
    db::Recordset rs = goConexao->consultar("SELECT Versao FROM Configuracao");
    const long versao = rs.eof() ? 0 : long(gfTratarNuloNumero(rs["Versao"]));
    rs.fechar();
    glParametro1 = kVersaoProgramaBD;
    plVersao = versao;
    if (kVersaoProgramaBD > versao)
        return kVersaoAtualizar;
    if (kVersaoProgramaBD < versao)
        return kVersaoMaisNova;
    return kVersaoIgual;
}

QString gfTextoVersao(long plVersao) { return "1." + QString::number(plVersao).rightJustified(3, '0'); }
