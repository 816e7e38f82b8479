#include "treasury/moedas.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "parties/pessoa.h"
#include "parties/valores_parametro.h"

namespace tesouraria {

using pessoas::textoOuNulo;

std::optional<DadosMoeda> gfLerMoeda(long plMoedaID)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT MoedaID, Descricao, Simbolo, Observacao FROM Moeda WHERE MoedaID = ?"),
                        {qlonglong(plMoedaID)});
    if (rs.eof()) return std::nullopt;
    return DadosMoeda{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                      rs.campo(3).toString()};
}

bool gfMoedaExiste(const QString& psDescricao, long plExceto)
{
    return calc::existeLinha(QStringLiteral("SELECT MoedaID FROM Moeda WHERE Descricao = ? AND MoedaID <> ?"),
                             {psDescricao.trimmed(), qlonglong(plExceto)});
}

int gfGravarMoeda(DadosMoeda& d, qint16 piPermissao)
{
    if (d.id != 0)
        return gfExecutarSQL(QStringLiteral(
                                 "UPDATE Moeda SET Descricao = ?, Observacao = ?, Simbolo = ? WHERE MoedaID = ?"),
                             piPermissao, true,
                             {textoOuNulo(d.descricao), textoOuNulo(d.observacao), textoOuNulo(d.simbolo),
                              qlonglong(d.id)});
    const qlonglong unidade = calc::unidadeAtual();
    return gfInserirComNovoID(QStringLiteral("Moeda"), [&](long chave) {
        d.id = chave;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Moeda (MoedaID, UnidadeOperacionalID, Descricao, Simbolo, "
                                            "Observacao) VALUES (?, ?, ?, ?, ?)"),
                             piPermissao, true,
                             {qlonglong(chave), unidade, textoOuNulo(d.descricao), textoOuNulo(d.simbolo),
                              textoOuNulo(d.observacao)});
    });
}

comum::Resultado gfExcluirMoeda(long plMoedaID, qint16 piPermissao)
{
    const QVariantList id{qlonglong(plMoedaID)};
    if (piPermissao != 0
        && calc::existeLinha(QStringLiteral("SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE MoedaID = ?"), id))
        return comum::Resultado::falha(ksMoedaEmUso, QStringLiteral("cmbDescricao"));
    return comum::gravarEmTransacao([&] {
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM IndiceMonetario WHERE MoedaID = ?"), piPermissao, false, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Moeda WHERE MoedaID = ?"), piPermissao, true, id);
        return comum::resultadoSql(r);
    });
}

namespace {

IndiceMoeda indice(const db::Recordset& rs)
{
    return IndiceMoeda{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toDate(),
                       rs.campo(3).toDouble()};
}

const QString ksColunasIndice = QStringLiteral("IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente");

} // namespace

QList<IndiceMoeda> gfLerIndicesMoeda(long plMoedaID)
{
    QList<IndiceMoeda> r;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT %1 FROM IndiceMonetario WHERE MoedaID = ? ORDER BY Data DESC")
                            .arg(ksColunasIndice),
                        {qlonglong(plMoedaID)});
    for (; !rs.eof(); rs.moveNext()) r << indice(rs);
    return r;
}

std::optional<IndiceMoeda> gfLerIndiceMoeda(long plIndiceID)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM IndiceMonetario WHERE IndiceMonetarioID = ?").arg(ksColunasIndice);
    db::Recordset rs = calc::consultar(sql, {qlonglong(plIndiceID)});
    if (rs.eof()) return std::nullopt;
    return indice(rs);
}

bool gfIndiceMoedaExiste(long plMoedaID, const QDate& pdtData, long plExceto)
{
    return calc::existeLinha(QStringLiteral("SELECT IndiceMonetarioID FROM IndiceMonetario WHERE MoedaID = ? AND "
                                            "Data = ? AND IndiceMonetarioID <> ?"),
                             {qlonglong(plMoedaID), pdtData, qlonglong(plExceto)});
}

comum::Resultado gfGravarIndiceMoeda(IndiceMoeda& i, qint16 piPermissao)
{
    const double valor = gfArredondar(i.valor, 2);
    // A currency worth less than nothing would price every product that follows it below zero.
    if (valor < 0) return comum::Resultado::falha(ksValorMoedaNegativo, QStringLiteral("txtValorReais"));
    const long id = i.id;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Read again under the write lock: another workstation may have stored the date meanwhile.
        if (gfIndiceMoedaExiste(i.moedaID, i.data, i.id))
            return comum::Resultado::falha(ksIndiceMoedaExiste, QStringLiteral("txtData"));
        if (i.id != 0)
            return comum::resultadoSql(gfExecutarSQL(
                QStringLiteral(
                    "UPDATE IndiceMonetario SET Data = ?, ValorEmMoedaCorrente = ? WHERE IndiceMonetarioID = ?"),
                piPermissao, true, {i.data, valor, qlonglong(i.id)}));
        const qlonglong unidade = calc::unidadeAtual();
        return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("IndiceMonetario"), [&](long chave) {
            i.id = chave;
            return gfExecutarSQL(QStringLiteral("INSERT INTO IndiceMonetario (IndiceMonetarioID, UnidadeOperacionalID, "
                                                "MoedaID, Data, ValorEmMoedaCorrente) VALUES (?, ?, ?, ?, ?)"),
                                 piPermissao, true, {qlonglong(chave), unidade, qlonglong(i.moedaID), i.data, valor});
        }));
    });
    if (!r) i.id = id;
    return r;
}

int gfExcluirIndiceMoeda(long plIndiceID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM IndiceMonetario WHERE IndiceMonetarioID = ?"), piPermissao, true,
                         {qlonglong(plIndiceID)});
}

} // namespace tesouraria
