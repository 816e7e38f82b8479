#include "treasury/orcamento.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/avisos_adiados.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "parties/pessoa.h"
#include "parties/valores_parametro.h"
#include "platform/ui/dialogos.h"

#include <QRegularExpression>

namespace tesouraria {

namespace {

qlonglong unidadeOrcamento() { return calc::unidadeAtual(); }

QString colunasPrevisao()
{
    QString c = QStringLiteral("P.PrevisaoOrcamentariaID, P.CentroCustoID, C.Codigo, C.Descricao");
    for (const QString& m : gfColunasMeses()) c += QStringLiteral(", P.") + m;
    return c;
}

PrevisaoCentroCusto previsao(const db::Recordset& rs)
{
    PrevisaoCentroCusto p;
    p.id = long(rs.campo(0).toLongLong());
    p.centroCustoID = long(rs.campo(1).toLongLong());
    p.codigo = rs.campo(2).toString();
    p.descricao = rs.campo(3).toString();
    for (int m = 0; m < 12; ++m) {
        const db::Valor v = rs.campo(4 + m);
        if (!v.isNull()) p.meses[size_t(m)] = v.toDouble();
    }
    return p;
}

const QString ksDePrevisao =
    QStringLiteral(" FROM PrevisaoOrcamentaria P INNER JOIN CentroCusto C ON C.CentroCustoID = P.CentroCustoID");

} // namespace

const std::array<QString, 12>& gfColunasMeses()
{
    static const std::array<QString, 12> meses{
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return meses;
}

bool gfVerificarLiberacaoOrcamento()
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT BloquearLancamentoOrcado FROM Configuracao WHERE ClienteID = 7"));
    if (rs.eof()) return false;
    return rs.campo(0).toLongLong() == 0;
}

double gfValorOrcadoMes(long plCentroCustoID, int piAno, int piMes)
{
    const QString coluna = gfColunasMeses().at(size_t(piMes - 1));
    return calc::primeiroValor(QStringLiteral("SELECT %1 FROM PrevisaoOrcamentaria WHERE CentroCustoID = ? AND "
                                              "AnoPrevisto = ? AND UnidadeOperacionalID = ?")
                                   .arg(coluna),
                               {qlonglong(plCentroCustoID), piAno, unidadeOrcamento()})
        .toDouble();
}

double gfSomarGastosCentroCusto(long plCentroCustoID, const QDate& pdtInicio, const QDate& pdtFim)
{
    // A cancelled payable spends nothing.
    return gfSomarDespesasCentroCusto(plCentroCustoID, pdtInicio, pdtFim, true);
}

bool orcamentoUltrapassado(long plCentroCustoID, const QDate& pdtData)
{
    const QDate inicio(pdtData.year(), pdtData.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const double orcado = gfArredondar(gfValorOrcadoMes(plCentroCustoID, pdtData.year(), pdtData.month()), 2);
    const double gasto = gfArredondar(gfSomarGastosCentroCusto(plCentroCustoID, inicio, fim), 2);
    // Reaching the budget exactly is within it.
    return gasto > orcado;
}

bool gfVerificarValorOrcado(long plCentroCustoID, const QDate& pdtData, double)
{
    if (!orcamentoUltrapassado(plCentroCustoID, pdtData)) return true;
    // Checked inside the entry's save: the box waits for the rollback.
    comum::mostrarAviso(ksOrcamentoUltrapassado, ui::Icone::Critico, gsUsuario);
    return false;
}

QString gfNormalizarAnoPrevisto(const QString& psAno)
{
    static const QRegularExpression curto(QStringLiteral("^\\d{1,2}$"));
    const QString t = psAno.trimmed();
    if (!curto.match(t).hasMatch()) return psAno;
    // Two-digit years up to 29 fall in this century, the others in the last one.
    const int a = t.toInt();
    return QString::number(a < 30 ? 2000 + a : 1900 + a);
}

double PrevisaoCentroCusto::totalOrcado() const
{
    double t = 0;
    for (const auto& m : meses) t += m.value_or(0.0);
    return t;
}

bool PrevisaoCentroCusto::totalNulo() const
{
    for (const auto& m : meses)
        if (!m) return true;
    return false;
}

comum::Resultado gfIncluirPrevisoesAno(int piAno, qint16 piPermissao)
{
    if (piPermissao == 0) return comum::Resultado::sucesso();
    return comum::gravarEmTransacao([&] {
        QList<long> faltando;
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT C.CentroCustoID FROM CentroCusto C WHERE NOT EXISTS (SELECT 1 FROM "
                           "PrevisaoOrcamentaria P WHERE P.CentroCustoID = C.CentroCustoID AND P.AnoPrevisto = ? AND "
                           "P.UnidadeOperacionalID = ?) ORDER BY C.CentroCustoID"),
            {piAno, unidadeOrcamento()});
        for (; !rs.eof(); rs.moveNext()) faltando << long(rs.campo(0).toLongLong());
        rs.fechar();
        int r = kSqlExecutado;
        for (long centro : faltando) {
            r = gfInserirComNovoID(QStringLiteral("PrevisaoOrcamentaria"), [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO PrevisaoOrcamentaria (PrevisaoOrcamentariaID, "
                                                    "UnidadeOperacionalID, CentroCustoID, AnoPrevisto, "
                                                    "UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, ?, ?, ?)"),
                                     piPermissao, false,
                                     {qlonglong(chave), unidadeOrcamento(), qlonglong(centro), piAno,
                                      qlonglong(glUsuarioID), pessoas::dataTrabalho()});
            });
            if (r != kSqlExecutado) break;
        }
        return comum::resultadoSql(r);
    });
}

QList<PrevisaoCentroCusto> gfLerPrevisoesAno(int piAno)
{
    QList<PrevisaoCentroCusto> r;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT ") + colunasPrevisao() + ksDePrevisao
                            + QStringLiteral(
                                " WHERE P.AnoPrevisto = ? AND P.UnidadeOperacionalID = ? ORDER BY C.Codigo"),
                        {piAno, unidadeOrcamento()});
    for (; !rs.eof(); rs.moveNext()) r << previsao(rs);
    return r;
}

std::optional<PrevisaoCentroCusto> gfLerPrevisao(long plPrevisaoID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ") + colunasPrevisao() + ksDePrevisao
                                           + QStringLiteral(" WHERE P.PrevisaoOrcamentariaID = ? AND "
                                                            "P.UnidadeOperacionalID = ?"),
                                       {qlonglong(plPrevisaoID), unidadeOrcamento()});
    if (rs.eof()) return std::nullopt;
    return previsao(rs);
}

int gfGravarMesesPrevisao(long plCentroCustoID, int piAno, const std::array<double, 12>& pMeses, qint16 piPermissao)
{
    QStringList sets;
    QVariantList p;
    for (int m = 0; m < 12; ++m) {
        sets << gfColunasMeses()[size_t(m)] + QStringLiteral(" = ?");
        p << gfArredondar(pMeses[size_t(m)], 2);
    }
    sets << QStringLiteral("UsuarioAlteracao = ?") << QStringLiteral("DataAlteracao = ?");
    p << qlonglong(glUsuarioID) << pessoas::dataTrabalho() << qlonglong(plCentroCustoID) << piAno << unidadeOrcamento();
    return gfExecutarSQL(QStringLiteral("UPDATE PrevisaoOrcamentaria SET %1 WHERE CentroCustoID = ? AND "
                                        "AnoPrevisto = ? AND UnidadeOperacionalID = ?")
                             .arg(sets.join(QLatin1String(", "))),
                         piPermissao, true, p);
}

comum::Resultado gfExcluirPrevisoesAno(int piAno, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "DELETE FROM PrevisaoOrcamentaria WHERE AnoPrevisto = ? AND UnidadeOperacionalID = ?"),
                          piPermissao, true, {piAno, unidadeOrcamento()}));
    });
}

} // namespace tesouraria
