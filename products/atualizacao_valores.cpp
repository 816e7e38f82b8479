#include "products/atualizacao_valores.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"

#include <QList>
#include <QPair>

namespace produtos {

std::optional<double> ultimoIndiceMoeda(long plMoedaID)
{
    const db::Valor v = calc::primeiroValor(QStringLiteral("SELECT ValorEmMoedaCorrente FROM IndiceMonetario "
                                                           "WHERE MoedaID = ? ORDER BY Data DESC"),
                                            {qlonglong(plMoedaID)});
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

comum::Resultado atualizarValoresPelaMoeda(long plMoedaID, qint16 piPermissao, int* piAtualizados)
{
    if (piAtualizados) *piAtualizados = 0;
    const std::optional<double> indice = ultimoIndiceMoeda(plMoedaID);
    if (!indice) return comum::Resultado::sucesso();
    QList<QPair<qlonglong, double>> produtos;
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, QuantidadeMoeda FROM ProdutoMoeda "
                                                           "WHERE MoedaID = ? AND Padrao <> 0"),
                                            {qlonglong(plMoedaID)});
         !rs.eof(); rs.moveNext())
        produtos.append({rs.campo(0).toLongLong(), rs.campo(1).toDouble()});
    return comum::gravarEmTransacao([&] {
        int r = kSqlExecutado;
        for (int i = 0; i < produtos.size() && r == kSqlExecutado; ++i) {
            r = gfExecutarSQL(QStringLiteral("UPDATE Produto SET ValorReais = ? WHERE ProdutoID = ?"),
                              piPermissao, true,
                              {gfArredondar(*indice * produtos[i].second, 2), produtos[i].first});
            if (r == kSqlExecutado && piAtualizados) ++*piAtualizados;
        }
        if (r != kSqlExecutado && piAtualizados) *piAtualizados = 0;
        return comum::resultadoSql(r);
    });
}

} // namespace produtos
