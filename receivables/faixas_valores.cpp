#include "receivables/faixas_valores.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/nulos.h"

namespace contas {

namespace {

// No band starts this high: the bound of a band with no next one.
constexpr double kSemFaixaPosterior = 1e14;

QString colunasDaFaixa(const TabelaFaixas& t)
{
    return t.chave + QStringLiteral(", ValorInicial, ValorFinal")
           + (t.colunas.isEmpty() ? QString() : QStringLiteral(", ") + t.colunas.join(QStringLiteral(", ")));
}

Faixa lerFaixaDoRegistro(const TabelaFaixas& t, db::Recordset& rs)
{
    Faixa f;
    f.id = long(rs[t.chave].toLongLong());
    f.inicial = gfTratarNuloNumero(rs["ValorInicial"]);
    f.final = gfTratarNuloNumero(rs["ValorFinal"]);
    for (const QString& c : t.colunas) f.valores << gfTratarNuloNumero(rs[c]);
    return f;
}

db::Valor valorVizinho(const TabelaFaixas& t, const QString& coluna, const QString& condicao, const QString& ordem,
                       long id)
{
    return calc::primeiroValor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 ORDER BY %3 %5")
                                   .arg(coluna, t.tabela, t.chave, condicao, ordem),
                               {qlonglong(id)});
}

} // namespace

const TabelaFaixas& faixasComissao()
{
    static const TabelaFaixas t{.tabela = QStringLiteral("FaixaValorComissao"),
                                .chave = QStringLiteral("FaixaValorComissaoID"),
                                .colunas = {QStringLiteral("PercentualComissao")},
                                .campos = {QStringLiteral("txtPercentual")},
                                .rotulos = {QStringLiteral("Percentual de Comissão")},
                                .somenteUltimaExcluivel = false};
    return t;
}

const TabelaFaixas& faixasImpostoRenda()
{
    static const TabelaFaixas t{QStringLiteral("TabelaPF"),
                                QStringLiteral("TabelaPFID"),
                                {QStringLiteral("PercentualImposto"), QStringLiteral("ValorDeducao")},
                                {QStringLiteral("txtPercentual"), QStringLiteral("txtDeducao")},
                                {QStringLiteral("Percentual de Imposto"), QStringLiteral("Valor à Deduzir")}};
    return t;
}

QList<Faixa> listarFaixas(const TabelaFaixas& pdTabela)
{
    QList<Faixa> faixas;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(colunasDaFaixa(pdTabela), pdTabela.tabela, pdTabela.chave));
    for (; !rs.eof(); rs.moveNext()) faixas << lerFaixaDoRegistro(pdTabela, rs);
    return faixas;
}

std::optional<Faixa> carregarFaixa(const TabelaFaixas& pdTabela, long plId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(colunasDaFaixa(pdTabela), pdTabela.tabela, pdTabela.chave),
                                       {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    return lerFaixaDoRegistro(pdTabela, rs);
}

long ultimaFaixa(const TabelaFaixas& pdTabela)
{
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(pdTabela.chave, pdTabela.tabela);
    return long(calc::primeiroValor(sql).toLongLong());
}

comum::Resultado conferirFaixasVizinhas(const TabelaFaixas& pdTabela, const Faixa& pdFaixa)
{
    const double inicial = gfArredondar(pdFaixa.inicial, 2);
    const double final = gfArredondar(pdFaixa.final, 2);
    // A new band goes after every other one.
    const db::Valor anterior = pdFaixa.id > 0 ? valorVizinho(pdTabela, QStringLiteral("ValorFinal"),
                                                             QStringLiteral("< ?"), QStringLiteral("DESC"), pdFaixa.id)
                                              : valorVizinho(pdTabela, QStringLiteral("ValorFinal"),
                                                             QStringLiteral("> ?"), QStringLiteral("DESC"), -1);
    // Without a band before it, a band starts at 0 or above: no total or income is negative.
    const double fimAnterior = anterior.isNull() ? -0.01 : gfTratarNuloNumero(anterior);
    if (fimAnterior >= inicial) return comum::Resultado::falha(ksFaixaAnterior, QStringLiteral("txtInicial"));
    if (pdFaixa.id > 0) {
        const db::Valor posterior = valorVizinho(pdTabela, QStringLiteral("ValorInicial"), QStringLiteral("> ?"),
                                                 QStringLiteral("ASC"), pdFaixa.id);
        const double inicioPosterior = posterior.isNull() ? kSemFaixaPosterior : gfTratarNuloNumero(posterior);
        if (inicioPosterior <= final) return comum::Resultado::falha(ksFaixaPosterior, QStringLiteral("txtFinal"));
    }
    return comum::Resultado::sucesso();
}

comum::Resultado gravarFaixa(const TabelaFaixas& pdTabela, Faixa& pdFaixa, qint16 piPermissao)
{
    QVariantList valores{gfArredondar(pdFaixa.inicial, 2), gfArredondar(pdFaixa.final, 2)};
    for (int i = 0; i < pdTabela.colunas.size(); ++i) {
        valores << gfArredondar(pdFaixa.valores.value(i), 2);
        // A negative rate or deduction would turn a commission or a tax into a charge the other way.
        if (valores.last().toDouble() < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + pdTabela.rotulos.value(i)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           pdTabela.campos.value(i));
    }
    long chave = pdFaixa.id;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Read again under the write lock: another workstation may have added a band meanwhile.
        if (comum::Resultado vizinhas = conferirFaixasVizinhas(pdTabela, pdFaixa); !vizinhas) return vizinhas;
        if (pdFaixa.id > 0) {
            QStringList sets{QStringLiteral("ValorInicial = ?"), QStringLiteral("ValorFinal = ?")};
            for (const QString& c : pdTabela.colunas) sets << c + QStringLiteral(" = ?");
            QVariantList p = valores;
            p << qlonglong(pdFaixa.id);
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                  .arg(pdTabela.tabela, sets.join(QStringLiteral(", ")), pdTabela.chave),
                              piPermissao, true, p));
        }
        const QString marcadores = QStringList(valores.size() + 1, QStringLiteral("?")).join(QStringLiteral(", "));
        return comum::resultadoSql(gfInserirComNovoID(
            pdTabela.tabela,
            [&](long id) {
                QVariantList p{qlonglong(id)};
                p << valores;
                return gfExecutarSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(pdTabela.tabela, colunasDaFaixa(pdTabela), marcadores),
                                     piPermissao, true, p);
            },
            &chave));
    });
    if (r.ok) pdFaixa.id = chave;
    return r;
}

comum::Resultado excluirFaixa(const TabelaFaixas& pdTabela, long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (plId <= 0 || (pdTabela.somenteUltimaExcluivel && ultimaFaixa(pdTabela) != plId))
                return comum::Resultado::falha(QStringLiteral("Somente a última faixa pode ser excluída."));
            return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                                         .arg(pdTabela.tabela, pdTabela.chave),
                                                     piPermissao, true, {qlonglong(plId)}),
                                       comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

std::optional<Faixa> faixaDoValor(const TabelaFaixas& pdTabela, double pdValor)
{
    const double valor = gfArredondar(pdValor, 2);
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT %1 FROM %2 WHERE ValorInicial <= ? AND ValorFinal >= ? "
                                                      "ORDER BY %3")
                                           .arg(colunasDaFaixa(pdTabela), pdTabela.tabela, pdTabela.chave),
                                       {valor, valor});
    if (rs.eof()) return std::nullopt;
    return lerFaixaDoRegistro(pdTabela, rs);
}

} // namespace contas
