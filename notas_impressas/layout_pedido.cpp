#include "notas_impressas/layout_pedido.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace notas {

std::vector<CampoPedido> lerLayoutPedido()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT CoordenadaPedidoID, GrupoPedido, Ordem, DescricaoCampo, Linha, Coluna, TamanhoFonte, "
                       "Negrito, Imprimir, NomeFonte FROM CoordenadaPedido ORDER BY GrupoPedido, Ordem"));
    std::vector<CampoPedido> campos;
    for (; !rs.eof(); rs.moveNext()) {
        CampoPedido c;
        c.id = long(rs["CoordenadaPedidoID"].toLongLong());
        c.grupo = long(rs["GrupoPedido"].toLongLong());
        c.ordem = long(rs["Ordem"].toLongLong());
        c.descricao = rs["DescricaoCampo"].toString();
        c.linha = long(rs["Linha"].toLongLong());
        c.coluna = long(rs["Coluna"].toLongLong());
        c.tamanhoFonte = long(rs["TamanhoFonte"].toLongLong());
        c.negrito = rs["Negrito"].toBool();
        c.imprimir = rs["Imprimir"].toBool();
        c.fonte = rs["NomeFonte"].toString();
        campos.push_back(std::move(c));
    }
    return campos;
}

QString nomeGrupoPedido(long plGrupo)
{
    switch (plGrupo) {
    case 1: return QStringLiteral("Cabeçalho");
    case 2: return QStringLiteral("Detalhe");
    case 3: return QStringLiteral("Rodapé");
    default: return {};
    }
}

comum::Resultado alterarCampoPedido(const CampoPedido& c, qint16 piPermissao)
{
    if (nomeGrupoPedido(c.grupo).isEmpty()) {
        comum::Resultado r = comum::Resultado::falha(kGrupoPedidoInvalido, QStringLiteral("txtGrupoPedido"));
        r.caixa = comum::Caixa::Aviso;
        return r;
    }
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral(
                          "UPDATE CoordenadaPedido SET Negrito = ?, Imprimir = ?, GrupoPedido = ?, TamanhoFonte = ?, "
                          "Linha = ?, Coluna = ?, Ordem = ? WHERE CoordenadaPedidoID = ?"),
                      piPermissao, true,
                      {c.negrito ? 1 : 0, c.imprimir ? 1 : 0, qlonglong(c.grupo), qlonglong(c.tamanhoFonte),
                       qlonglong(c.linha), qlonglong(c.coluna), qlonglong(c.ordem), qlonglong(c.id)}));
}

} // namespace notas
