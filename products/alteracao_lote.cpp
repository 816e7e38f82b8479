#include "products/alteracao_lote.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/opcoes.h"

namespace produtos {

namespace {

Checagem positivoLote(const QString& texto, const char* campo, const char* rotulo, const char* legenda)
{
    const QString c = QString::fromLatin1(campo);
    const QString r = QString::fromLatin1(rotulo);
    const QString l = QString::fromUtf8(legenda);
    if (auto falha = obrigatorio(texto, c, r, l)) return falha;
    if (!ehNumero(texto)) return FalhaCampo{c, r, mensagemNumerico(l)};
    if (numeroDe(texto) < 0)
        return FalhaCampo{c, r, QStringLiteral("O campo ") + l + QStringLiteral(" deve ser maior que zero.")};
    return std::nullopt;
}

int casasValorUnitarioLote()
{
    const int casas = gfPegarQuantidadeCasasValorUnitario().toInt();
    return casas >= 0 && casas <= 10 ? casas : 2;
}

} // namespace

Checagem consistirAlteracaoPreco(const AlteracaoPreco& a)
{
    if (auto f = positivoLote(a.percentual, "txtPercentualAlteracao", "lblPercentualAlteracao",
                              "Percentual de Alteração (%)"))
        return f;
    if (auto f = positivoLote(a.valor, "txtValorReal", "lblValorReal", "Valor em Real (R$)")) return f;
    if (numeroDe(a.percentual) == 0 && numeroDe(a.valor) == 0)
        return FalhaCampo{QStringLiteral("txtPercentualAlteracao"), QStringLiteral("lblPercentualAlteracao"),
                          kNenhumIndiceAlteracao};
    return std::nullopt;
}

comum::Resultado processarAlteracaoPreco(bool pbTabela, const QList<long>& plIds, const AlteracaoPreco& a,
                                         qint16 piPermissao, const AoProgredirLote& pfProgresso)
{
    const double percentual = numeroDe(a.percentual);
    const double valor = gfArredondar(numeroDe(a.valor), 2);
    const int casas = casasValorUnitarioLote();
    auto novoPreco = [&](double atual) {
        return percentual > 0 ? gfArredondar(atual * (1 + percentual / 100), casas) : valor;
    };
    return comum::gravarEmTransacao([&] {
        int r = kSqlExecutado;
        for (int i = 0; i < plIds.size() && r == kSqlExecutado; ++i) {
            const qlonglong id = plIds[i];
            if (pbTabela) {
                const double atual =
                    calc::primeiroValor(QStringLiteral(
                                            "SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = ?"),
                                        {id})
                        .toDouble();
                r = gfExecutarSQL(QStringLiteral("UPDATE TabelaPreco SET ValorVenda = ? WHERE TabelaPrecoID = ?"),
                                  piPermissao, true, {novoPreco(atual), id});
            } else {
                db::Recordset rs =
                    calc::consultar(QStringLiteral(
                                        "SELECT ValorReais, ValorRevenda FROM Produto WHERE ProdutoID = ?"),
                                    {id});
                const double venda = rs.eof() ? 0 : rs.campo(0).toDouble();
                const double revenda = rs.eof() ? 0 : rs.campo(1).toDouble();
                rs.fechar();
                r = gfExecutarSQL(QStringLiteral(
                                      "UPDATE Produto SET ValorReais = ?, ValorRevenda = ? WHERE ProdutoID = ?"),
                                  piPermissao, true, {novoPreco(venda), novoPreco(revenda), id});
            }
            if (pfProgresso) pfProgresso(i + 1, int(plIds.size()));
        }
        return comum::resultadoSql(r);
    });
}

} // namespace produtos
