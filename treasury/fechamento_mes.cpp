#include "treasury/fechamento_mes.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "calc/saldos_fechamento.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"

#include <QHash>
#include <QList>
#include <QVariantList>

namespace tesouraria {

namespace {

qlonglong unidade() { return calc::unidadeAtual(); }

QDate primeiroDia(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

struct Item {
    long id = 0;
    QString texto;
};

QList<Item> ler(const QString& sql)
{
    QList<Item> itens;
    for (db::Recordset rs = calc::consultar(sql); !rs.eof(); rs.moveNext())
        itens << Item{long(rs.campo(0).toLongLong()), rs.campo(1).toString()};
    return itens;
}

// The month's UltimoMesFechado as stored now, inside the run's transaction.
std::optional<QDate> ultimoGravado()
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional "
                                                      "WHERE UnidadeOperacionalID = ?"),
                                       {unidade()});
    if (rs.eof()) return std::nullopt;
    return primeiroDia(rs.campo(0).toDate());
}

// Thrown out of a step to end the run; the frame rolls everything back.
struct Interrompido {
    comum::Resultado resultado;
};

class Execucao {
public:
    Execucao(qint16 permissao, const ProgressoFechamento& progresso) : permissao_(permissao), progresso_(progresso)
    {
        // The snapshots are per entity, not per cost centre: they take the first one, as the
        // upgrade that added the column did.
        centro_ = calc::primeiroValor(QStringLiteral("SELECT MIN(CentroCustoID) FROM CentroCusto")).toLongLong();
        if (centro_ <= 0) centro_ = 1;
    }

    void avisar(const QString& texto, int feito, int total)
    {
        if (progresso_ && !progresso_(texto, feito, total)) throw Interrompido{comum::Resultado::falha({})};
    }

    void executar(const QString& sql, const QVariantList& par)
    {
        if (gfExecutarSQL(sql, permissao_, false, par) != kSqlExecutado)
            throw Interrompido{comum::Resultado::falha(comum::kErroGravacao)};
    }

    // One snapshot row; the columns after the key, the unit and the month. The table's first row
    // of the run takes the highest key plus one inside the transaction, the next ones follow it; a
    // clash (a server database without the lock) takes a fresh key as usual.
    void inserirSaldo(const QString& tabela, const QString& colunas, const QDate& mes, const QVariantList& valores)
    {
        QString marcas = QStringLiteral("?, ?, ?, ?");
        for (int i = 0; i < valores.size(); ++i) marcas += QStringLiteral(", ?");
        QVariantList linha{QVariant(), unidade(), centro_, mes};
        for (const QVariant& v : valores)
            linha << (v.typeId() == QMetaType::Double ? QVariant(gfArredondar(v.toDouble(), 2)) : v);
        const QString sql = QStringLiteral("INSERT INTO %1 (%1ID, UnidadeOperacionalID, CentroCustoID, "
                                           "MesFechamento, %2) VALUES (%3)")
                                .arg(tabela, colunas, marcas);
        long chave = 0;
        const auto inserir = [&](long id) {
            chave = id;
            linha[0] = qlonglong(id);
            return gfExecutarSQL(sql, permissao_, false, linha);
        };
        long& proxima = proximaChave_[tabela];
        int r = proxima > 0 ? inserir(proxima) : kSqlChaveDuplicada;
        if (r == kSqlChaveDuplicada) r = gfInserirComNovoID(tabela, inserir);
        if (r != kSqlExecutado) throw Interrompido{comum::Resultado::falha(comum::kErroGravacao)};
        proxima = chave + 1;
    }

    // One snapshot row per account of the register, from the register's closing figures.
    void inserirContas(const QList<Item>& contas, const QHash<long, calc::SaldoFechamento>& saldos,
                       const QString& tabela, const QString& coluna, const QDate& mes, const QString& prefixo)
    {
        for (int i = 0; i < contas.size(); ++i) {
            avisar(prefixo + contas[i].texto + QStringLiteral(". Aguarde..."), i, int(contas.size()));
            const calc::SaldoFechamento f = saldos.value(contas[i].id);
            inserirSaldo(tabela, coluna + QStringLiteral(", Entradas, Saidas, Saldo"), mes,
                         {qlonglong(contas[i].id), f.entradas, f.saidas, f.saldo});
        }
    }

    // Each register's figures are computed for all its rows at once, then written row by row
    // with the progress of each.
    void fecharMes(const QDate& anterior, const QDate& mes)
    {
        const calc::SaldosFechamentoContas contas = calc::fecharSaldosContas(anterior);
        const QList<Item> planos =
            ler(QStringLiteral("SELECT PlanoContaID, Descricao FROM PlanoConta ORDER BY PlanoContaID"));
        avisar(QStringLiteral("Processando Planos de Contas. Aguarde..."), 0, int(planos.size()));
        inserirContas(planos, contas.planos, QStringLiteral("SaldoPlanoConta"), QStringLiteral("PlanoContaID"), mes,
                      QStringLiteral("Processando Plano de Conta "));
        const QList<Item> bancos =
            ler(QStringLiteral("SELECT ContaMovimentoID, Numero FROM ContaMovimento ORDER BY ContaMovimentoID"));
        avisar(QStringLiteral("Processando Contas de Movimento. Aguarde..."), 0, int(bancos.size()));
        inserirContas(bancos, contas.bancos, QStringLiteral("SaldoContaMovimento"), QStringLiteral("ContaMovimentoID"),
                      mes, QStringLiteral("Processando Conta "));
        const QList<Item> caixas =
            ler(QStringLiteral("SELECT ContaCaixaID, Descricao FROM ContaCaixa ORDER BY ContaCaixaID"));
        avisar(QStringLiteral("Processando Contas Caixa. Aguarde..."), 0, int(caixas.size()));
        inserirContas(caixas, contas.caixas, QStringLiteral("SaldoContaCaixa"), QStringLiteral("ContaCaixaID"), mes,
                      QStringLiteral("Processando Conta "));
        // The stock at the month's end, every product in one statement: the previous snapshot and
        // the month's movements, the whole history without one. The keys follow the products' keys:
        // numbered by description, every name would be compared through the text collation.
        avisar(QStringLiteral("Processando Estoque. Aguarde..."), 0, 1);
        const calc::ConsultaEstoque estoque = calc::consultaEstoquesFechamento(anterior);
        const QString arredondado = QStringLiteral("ROUND(e.%1, 2)");
        QStringList valores;
        for (const char* c : {"Comprados", "Vendidos", "Produzidos", "Gastos", "Acertados", "Saldo"})
            valores << arredondado.arg(QLatin1String(c));
        const QString sql =
            QStringLiteral("INSERT INTO SaldoProduto (SaldoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                           "MesFechamento, ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo) "
                           "SELECT (SELECT COALESCE(MAX(SaldoProdutoID), 0) FROM SaldoProduto) + ROW_NUMBER() OVER "
                           "(ORDER BY e.ProdutoID), ?, ?, ?, e.ProdutoID, %1 FROM (%2) e")
                .arg(valores.join(QStringLiteral(", ")), estoque.sql);
        // A clash of keys (a server database without the desktop lock) reads the highest key again.
        int r = kSqlChaveDuplicada;
        for (int tentativa = 0; tentativa < 3 && r == kSqlChaveDuplicada; ++tentativa)
            r = gfExecutarSQL(sql, permissao_, false, QVariantList{unidade(), centro_, mes} + estoque.parametros);
        if (r != kSqlExecutado) throw Interrompido{comum::Resultado::falha(comum::kErroGravacao)};
        // Goods held by third parties: the month's figures of every supplier and product in one
        // statement, a row only where there is something to keep.
        avisar(QStringLiteral("Processando Estoque de Terceiros. Aguarde..."), 0, 1);
        if (!calc::gfGravarSaldosTerceirosFechamento(anterior, centro_, permissao_))
            throw Interrompido{comum::Resultado::falha(comum::kErroGravacao)};
        executar(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? "
                                "WHERE UnidadeOperacionalID = ?"),
                 {mes, unidade()});
        avisar(QString(), 0, 0);
    }

    void reverterMes(const QDate& mes)
    {
        const QVariantList par{mes, mes.addMonths(1), unidade()};
        const QString saldos[] = {QStringLiteral("SaldoPlanoConta"), QStringLiteral("SaldoContaMovimento"),
                                  QStringLiteral("SaldoContaCaixa"), QStringLiteral("SaldoProduto"),
                                  QStringLiteral("SaldoProdutoTerceiro")};
        const QString textos[] = {QStringLiteral("Revertendo Planos de Contas. Aguarde..."),
                                  QStringLiteral("Revertendo Contas de Movimento. Aguarde..."),
                                  QStringLiteral("Revertendo Contas Caixa. Aguarde..."),
                                  QStringLiteral("Revertendo Estoque. Aguarde..."),
                                  QStringLiteral("Revertendo Estoque. Aguarde...")};
        // A month with snapshots and none before it was the unit's only closing: undoing it leaves
        // no month closed, not the month before it, which was never closed.
        bool fechadoAqui = false, fechadoAntes = false;
        for (const QString& t : saldos) {
            fechadoAqui = fechadoAqui
                          || calc::existeLinha(QStringLiteral("SELECT 1 FROM %1 WHERE MesFechamento >= ? "
                                                              "AND MesFechamento < ? AND "
                                                              "UnidadeOperacionalID = ?")
                                                   .arg(t),
                                               par);
            fechadoAntes = fechadoAntes
                           || calc::existeLinha(QStringLiteral("SELECT 1 FROM %1 WHERE MesFechamento < ? "
                                                               "AND UnidadeOperacionalID = ?")
                                                    .arg(t),
                                                {mes, unidade()});
        }
        for (int i = 0; i < 5; ++i) {
            avisar(textos[i], i, 5);
            executar(QStringLiteral("DELETE FROM %1 WHERE MesFechamento >= ? AND MesFechamento < ? "
                                    "AND UnidadeOperacionalID = ?")
                         .arg(saldos[i]),
                     par);
        }
        // The stamps of the month on the unit's rows; the settlements' through their titles.
        // By the month's stamps first, each one's title by its key: a list of the unit's titles
        // would read every title of the history.
        executar(QStringLiteral("UPDATE LancamentoBaixas SET DataFechamento = Null WHERE DataFechamento >= ? AND "
                                "DataFechamento < ? AND EXISTS (SELECT 1 FROM Lancamento l WHERE l.LancamentoID = "
                                "LancamentoBaixas.LancamentoID AND l.UnidadeOperacionalID = ?)"),
                 par);
        for (const char* tabela : {"Lancamento", "TransacaoProduto", "Producao", "ProducaoProduto", "AcertoEstoque",
                                   "EstoqueTerceiro", "AcertoEstoqueTerceiro"})
            executar(QStringLiteral("UPDATE %1 SET DataFechamento = Null WHERE DataFechamento >= ? AND "
                                    "DataFechamento < ? AND UnidadeOperacionalID = ?")
                         .arg(QLatin1String(tabela)),
                     par);
        executar(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? "
                                "WHERE UnidadeOperacionalID = ?"),
                 {fechadoAqui && !fechadoAntes ? QVariant() : QVariant(mes.addMonths(-1)), unidade()});
        avisar(QString(), 0, 0);
    }

private:
    qint16 permissao_;
    const ProgressoFechamento& progresso_;
    qlonglong centro_ = 1;
    QHash<QString, long> proximaChave_; // the next key of each snapshot table in this run
};

comum::Resultado rodar(const std::function<void()>& passos, const QString& cancelado)
{
    // A closing reads the month's movements of every register, a first one the whole history.
    const CacheDoTrabalho cache;
    return comum::gravarEmTransacao([&] {
        try {
            passos();
            return comum::Resultado::sucesso();
        } catch (const Interrompido& i) {
            if (i.resultado.mensagem.isEmpty()) return comum::Resultado::falha(cancelado);
            return i.resultado;
        }
    });
}

} // namespace

std::optional<EstadoFechamento> gfLerEstadoFechamento()
{
    const std::optional<QDate> ultimo = ultimoGravado();
    if (!ultimo) return std::nullopt;
    EstadoFechamento e;
    e.ultimoMesFechado = *ultimo;
    const QDate mesTrabalho = primeiroDia(gdtDataTrabalho);
    e.primeiroMes = e.ultimoMesFechado.isValid() ? e.ultimoMesFechado.addMonths(1) : mesTrabalho.addMonths(-1);
    // The month in course is never proposed: its movements are not over.
    e.mesFinalProposto = mesTrabalho.addMonths(-1);
    return e;
}

QString gfTextoMesAno(const QDate& pdtMes)
{
    if (!pdtMes.isValid()) return {};
    return gfPegarNomeMes(pdtMes.month()) + QStringLiteral(" de ") + QString::number(pdtMes.year());
}

QString gfTextoUltimoMesFechado(const QDate& pdtMes)
{
    if (!pdtMes.isValid()) return {};
    return pdtMes.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" (") + gfTextoMesAno(pdtMes)
           + QStringLiteral(")");
}

std::optional<QDate> gfConsistirMesFinal(const EstadoFechamento& e, const QString& psMesFinal, QString& psErro)
{
    const QDate mes = QDate::fromString(QStringLiteral("01/") + psMesFinal.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!mes.isValid()) {
        psErro = ksMesFinalVazio;
        return std::nullopt;
    }
    if (mes < e.primeiroMes) {
        psErro = ksMesFinalAntes;
        return std::nullopt;
    }
    if (mes > gdtDataTrabalho) {
        psErro = ksMesFinalFuturo;
        return std::nullopt;
    }
    if (mes == primeiroDia(gdtDataTrabalho)) {
        psErro = ksMesCorrente;
        return std::nullopt;
    }
    psErro.clear();
    return mes;
}

comum::Resultado gfFecharMeses(const EstadoFechamento& e, const QDate& pdtMesFinal, qint16 piPermissao,
                               const ProgressoFechamento& pfProgresso)
{
    return rodar(
        [&] {
            if (ultimoGravado() != std::optional<QDate>(e.ultimoMesFechado))
                throw Interrompido{comum::Resultado::falha(ksFechamentoOutraEstacao)};
            if (primeiroDia(pdtMesFinal) >= primeiroDia(gdtDataTrabalho))
                throw Interrompido{comum::Resultado::falha(ksMesCorrente)};
            // A final month the unit has closed already would close nothing.
            if (!pdtMesFinal.isValid() || primeiroDia(pdtMesFinal) < e.primeiroMes)
                throw Interrompido{comum::Resultado::falha(ksMesFinalAntes)};
            Execucao x(piPermissao, pfProgresso);
            QDate anterior = e.primeiroMes.addMonths(-1);
            for (QDate mes = e.primeiroMes; mes <= primeiroDia(pdtMesFinal); mes = mes.addMonths(1)) {
                x.fecharMes(anterior, mes);
                anterior = mes;
            }
        },
        ksFechamentoCancelado);
}

comum::Resultado gfReverterFechamento(const QDate& pdtMes, qint16 piPermissao, const ProgressoFechamento& pfProgresso)
{
    if (!pdtMes.isValid()) return comum::Resultado::falha(ksNadaAReverter);
    return rodar(
        [&] {
            if (ultimoGravado() != std::optional<QDate>(primeiroDia(pdtMes)))
                throw Interrompido{comum::Resultado::falha(ksFechamentoOutraEstacao)};
            Execucao(piPermissao, pfProgresso).reverterMes(primeiroDia(pdtMes));
        },
        ksReversaoCancelada);
}

} // namespace tesouraria
