// The client register's address and preference tabs.
#include "parties/frmcli.h"

#include "platform/db/conexao.h"
#include "common/globais.h"

void frmcli::limparAbas() {}
void frmcli::carregarAbas() {}
void frmcli::habilitarGravarAbas(bool) {}
void frmcli::habilitarExcluirEnderecos(bool) {}

QString frmcli::ufComercial() const
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT E.UF FROM ((PessoaEndereco PE INNER JOIN Bairro B ON B.BairroID = PE.BairroID) "
                       "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado E ON E.EstadoID = C.EstadoID "
                       "WHERE PE.PessoaID = ? AND PE.TipoEnderecoID = 2"),
        {qlonglong(pessoaID_)});
    const QString uf = rs.eof() ? QString() : rs.campo(0).toString();
    rs.fechar();
    return uf;
}
