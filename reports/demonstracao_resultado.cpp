#include "reports/demonstracao_resultado.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "calc/leitores.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

#include <QList>

namespace relatorios {

namespace {

const QString ksTabelaResultado = QStringLiteral("RelatorioPlanoConta");
const QString ksNaoCancelado = QStringLiteral("(%1.SituacaoID IS NULL OR %1.SituacaoID <> 13)");

QDate lerDataResultado(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// The statement values stock at the highest unit price of the product's purchase entries of
// the unit dated up to the day (any time of it), to the cent; 0 without one.
double maiorValorEntradaResultado(long produto, const QDate& dia)
{
    const db::Valor v = calc::primeiroValor(
        QStringLiteral("SELECT MAX(TransacaoProduto.ValorUnitario) FROM Transacao INNER JOIN TransacaoProduto ON "
                       "Transacao.TransacaoID = TransacaoProduto.TransacaoID WHERE Transacao.TipoTransacaoID = 5 AND "
                       "Transacao.SensoID = 1 AND TransacaoProduto.ProdutoID = ? AND "
                       "Transacao.UnidadeOperacionalID = ? AND Transacao.Data < ?"),
        {qlonglong(produto), qlonglong(calc::unidadeAtual()), dia.addDays(1)});
    return v.isNull() ? 0.0 : gfArredondar(v.toDouble(), 2);
}

double somaDoResultado(const QString& sql, const QVariantList& parametros)
{
    db::Recordset rs = calc::consultar(sql, parametros);
    return rs.eof() ? 0 : rs["Total"].toDouble();
}

// The accounts of one chart item, as a condition on pc (PlanoConta).
double totalDoItem(const QString& contas, long id, int senso, const FiltroDemonstracao& f)
{
    const bool receita = senso == 1;
    const QVariantList periodo{f.inicio(), f.fim().addDays(1)};
    const QVariant unidade = qlonglong(calc::unidadeAtual());
    const auto centro = [&](const QString& tabela) {
        return f.centroCusto != 0 ? QStringLiteral(" AND %1.CentroCustoID = ?").arg(tabela) : QString();
    };
    const auto comCentro = [&](QVariantList p) {
        if (f.centroCusto != 0) p << qlonglong(f.centroCusto);
        return p;
    };
    // Receivables feed revenues, payables expenses.
    const QVariant sensoTitulo = receita ? 1 : 2;
    if (f.regime == RegimeApuracao::Caixa)
        return somaDoResultado(
            QStringLiteral("SELECT SUM(b.ValorOriginalBaixa) AS Total FROM (LancamentoBaixas b INNER JOIN Lancamento l "
                           "ON l.LancamentoID = b.LancamentoID) INNER JOIN PlanoConta pc ON pc.PlanoContaID = "
                           "l.PlanoContaID WHERE %1 AND l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ? AND %2 "
                           "AND b.DataBaixa >= ? AND b.DataBaixa < ?%3")
                .arg(contas, ksNaoCancelado.arg(QStringLiteral("l")), centro(QStringLiteral("l"))),
            comCentro(QVariantList{qlonglong(id), unidade, sensoTitulo} + periodo));
    // Sales (exits) feed revenues, purchases (entries) expenses.
    const QVariant sensoTransacao = receita ? 2 : 1;
    const double transacoes =
        somaDoResultado(QStringLiteral(
                            "SELECT SUM(t.ValorTotalTransacao) AS Total FROM (Transacao t INNER JOIN Natureza n ON "
                            "n.NaturezaID = t.NaturezaID) INNER JOIN PlanoConta pc ON pc.PlanoContaID = n.PlanoContaID "
                            "WHERE %1 AND t.UnidadeOperacionalID = ? AND t.SensoID = ? AND %2 AND t.Data >= ? AND "
                            "t.Data < ?%3")
                            .arg(contas, ksNaoCancelado.arg(QStringLiteral("t")), centro(QStringLiteral("t"))),
                        comCentro(QVariantList{qlonglong(id), unidade, sensoTransacao} + periodo));
    const double titulos = somaDoResultado(
        QStringLiteral("SELECT SUM(l.ValorOriginal) AS Total FROM Lancamento l INNER JOIN PlanoConta pc ON "
                       "pc.PlanoContaID = l.PlanoContaID WHERE %1 AND (l.TransacaoID IS NULL OR l.TransacaoID = 0) "
                       "AND l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ? AND %2 AND l.DataEmissao >= ? "
                       "AND l.DataEmissao < ?%3")
            .arg(contas, ksNaoCancelado.arg(QStringLiteral("l")), centro(QStringLiteral("l"))),
        comCentro(QVariantList{qlonglong(id), unidade, sensoTitulo} + periodo));
    return gfSomarCentavos(transacoes, titulos);
}

struct ContaResultado {
    long id;
    QString descricao;
};
struct SubGrupoResultado {
    long id;
    QString descricao;
    QList<ContaResultado> contas;
};
struct GrupoResultado {
    long id;
    int senso;
    QString descricao;
    QList<SubGrupoResultado> subGrupos;
};

QList<GrupoResultado> lerGruposResultado(bool comContas)
{
    QList<GrupoResultado> grupos;
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT GrupoContaID, SensoID, Descricao FROM GrupoConta "
                                                           "WHERE SensoID IN (1, 2) ORDER BY Numero, GrupoContaID"));
         !rs.eof(); rs.moveNext())
        grupos.append(
            {long(rs["GrupoContaID"].toLongLong()), rs["SensoID"].toInt(), rs["Descricao"].toString().trimmed(), {}});
    for (GrupoResultado& g : grupos) {
        for (db::Recordset rs =
                 calc::consultar(QStringLiteral("SELECT SubGrupoContaID, Descricao FROM SubGrupoConta "
                                                "WHERE GrupoContaID = ? ORDER BY Numero, SubGrupoContaID"),
                                 {qlonglong(g.id)});
             !rs.eof(); rs.moveNext())
            g.subGrupos.append({long(rs["SubGrupoContaID"].toLongLong()), rs["Descricao"].toString().trimmed(), {}});
        if (!comContas) continue;
        for (SubGrupoResultado& s : g.subGrupos)
            for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT PlanoContaID, Descricao FROM PlanoConta "
                                                                   "WHERE SubGrupoContaID = ? ORDER BY Numero, "
                                                                   "PlanoContaID"),
                                                    {qlonglong(s.id)});
                 !rs.eof(); rs.moveNext())
                s.contas.append({long(rs["PlanoContaID"].toLongLong()), rs["Descricao"].toString().trimmed()});
    }
    return grupos;
}

} // namespace

QDate FiltroDemonstracao::inicio() const { return lerDataResultado(textoInicial); }
QDate FiltroDemonstracao::fim() const { return lerDataResultado(textoFinal); }

double Demonstracao::resultadoApurado() const { return gfArredondar(receitas - despesas, 2); }
double Demonstracao::resultadoFinal() const
{
    return gfArredondar(receitas - despesas - estoques.inicial + estoques.final, 2);
}

QString gfFiltroDemonstracao(const FiltroDemonstracao& f)
{
    return QStringLiteral("Filtro: ")
           + (f.analitico ? QStringLiteral(" Analítico - ") : QStringLiteral(" Sintético - "))
           + QStringLiteral("Período entre: ") + f.textoInicial + QStringLiteral(" e ") + f.textoFinal
           + (f.regime == RegimeApuracao::Caixa ? QStringLiteral("     Regime de Apuração: Caixa")
                                                : QStringLiteral("     Regime de Apuração: Competência"));
}

double mfPegarTotalGrupo(long plGrupoId, int piSenso, const FiltroDemonstracao& f)
{
    return totalDoItem(QStringLiteral("pc.SubGrupoContaID IN (SELECT SubGrupoContaID FROM SubGrupoConta WHERE "
                                      "GrupoContaID = ?)"),
                       plGrupoId, piSenso, f);
}

double mfPegarTotalSubGrupo(long plSubGrupoId, int piSenso, const FiltroDemonstracao& f)
{
    return totalDoItem(QStringLiteral("pc.SubGrupoContaID = ?"), plSubGrupoId, piSenso, f);
}

double mfPegarTotalPlano(long plPlanoId, int piSenso, const FiltroDemonstracao& f)
{
    return totalDoItem(QStringLiteral("pc.PlanoContaID = ?"), plPlanoId, piSenso, f);
}

EstoquesApurados gfApurarEstoques(const FiltroDemonstracao& f, const std::function<void(const QString&)>& pfProgresso)
{
    QList<long> produtos;
    for (db::Recordset rs = calc::consultar(
             QStringLiteral("SELECT ProdutoID FROM Produto WHERE ControlarEstoque = 1%1 ORDER BY ProdutoID")
                 .arg(f.somenteExibidos ? QStringLiteral(" AND ExibirSaida = 1") : QString()));
         !rs.eof(); rs.moveNext())
        produtos << long(rs["ProdutoID"].toLongLong());
    if (pfProgresso) pfProgresso(QStringLiteral("Processando apuração dos estoques. Aguarde..."));
    EstoquesApurados e;
    const QDate vespera = f.inicio().addDays(-1);
    const auto valorEm = [](long produto, const QDate& dia) {
        const double quantidade = gfCalcularEstoqueAteData(produto, dia);
        if (quantidade <= 0) return 0.0;
        return quantidade * maiorValorEntradaResultado(produto, dia);
    };
    for (int i = 0; i < produtos.size(); ++i) {
        if (pfProgresso)
            pfProgresso(QStringLiteral("Processando %1 de %2 Itens. Aguarde...").arg(i + 1).arg(produtos.size()));
        e.inicial = gfSomarCentavos(e.inicial, valorEm(produtos[i], vespera));
        e.final = gfSomarCentavos(e.final, valorEm(produtos[i], f.fim()));
    }
    return e;
}

Demonstracao msImprimirDemonstracao(const FiltroDemonstracao& f, qint16 piPermissao,
                                    const std::function<void(const QString&)>& pfProgresso)
{
    Demonstracao d;
    const QList<GrupoResultado> grupos = lerGruposResultado(f.analitico);
    struct Linha {
        QString grupo, subGrupo, plano;
        QVariant valor;
    };
    QList<Linha> linhas;
    const QString filhoSubGrupo = QStringLiteral("            ------------");
    const QString filhoPlano = QStringLiteral("            ----------------------------");
    for (const GrupoResultado& g : grupos) {
        const double totalGrupo = mfPegarTotalGrupo(g.id, g.senso, f);
        double& lado = g.senso == 1 ? d.receitas : d.despesas;
        lado = gfSomarCentavos(lado, totalGrupo);
        linhas.append({g.descricao, {}, {}, gfFormatarValor(totalGrupo)});
        for (const SubGrupoResultado& s : g.subGrupos) {
            linhas.append({filhoSubGrupo, s.descricao, {}, gfFormatarValor(mfPegarTotalSubGrupo(s.id, g.senso, f))});
            for (const ContaResultado& c : s.contas)
                if (const double v = mfPegarTotalPlano(c.id, g.senso, f); v > 0)
                    linhas.append({{}, filhoPlano, c.descricao, gfFormatarValor(v)});
        }
        linhas.append(Linha{});
    }
    if (!grupos.isEmpty()) {
        linhas.append(
            {{}, {}, QStringLiteral("Resultado Apurado (Receitas - Despesas)"), gfFormatarValor(d.resultadoApurado())});
        if (f.demonstrarEstoque) {
            d.estoques = gfApurarEstoques(f, pfProgresso);
            const QString formato = QStringLiteral("dd/MM/yyyy");
            linhas.append({{},
                           {},
                           QStringLiteral("Estoque em ") + f.inicio().addDays(-1).toString(formato),
                           gfFormatarValor(d.estoques.inicial)});
            linhas.append(
                {{}, {}, QStringLiteral("Estoque em ") + f.fim().toString(formato), gfFormatarValor(d.estoques.final)});
            linhas.append(
                {{}, {}, QStringLiteral("Resultado Final  ( RA - EI + EF )"), gfFormatarValor(d.resultadoFinal())});
        }
    }
    const QStringList colunas{QStringLiteral("NomeGrupo"), QStringLiteral("NomeSubGrupo"), QStringLiteral("NomePlano"),
                              QStringLiteral("Valor")};
    const auto nuloSeVazio = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    const TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaResultado, piPermissao, {ksTabelaResultado + QStringLiteral("ID")},
                        [&](LinhasTrabalho& t) {
                            for (const Linha& l : linhas)
                                if (t.inserir(colunas, {nuloSeVazio(l.grupo), nuloSeVazio(l.subGrupo),
                                                        nuloSeVazio(l.plano), l.valor})
                                    != kSqlExecutado)
                                    return kSqlErro;
                            return kSqlExecutado;
                        });
    d.resultado = g.resultado;
    d.dados = g.dados;
    return d;
}

std::unique_ptr<report::Relatorio> gfCriarRptResul(const QString& psUnidade, const QString& psFiltro)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptResul");
    r->margens = QMarginsF(720, 1134, 720, 1134);
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QStringLiteral("DEMONSTRAÇÃO DE RESULTADO DO PERIODO"));
    // The long title fits the standard title box a size smaller.
    r->controle(QStringLiteral("lblTitulo")).comTamanho(10);
    const double largura = r->larguraUtil();
    const QRectF caixaUnidade(0, cabecalho.alturaCabecalho, largura, 240);
    cabecalho.secao->rotulo(QStringLiteral("lblUnidade"), caixaUnidade, psUnidade);
    r->cabecalhoPagina().altura = cabecalho.alturaCabecalho + 300;
    report::Secao& d = r->detalhe();
    d.altura = 240;
    // Each level starts under its parent's text; the parent's hyphen filler runs up to it.
    d.campo(QStringLiteral("NomeGrupo"), QRectF(0, 0, largura, 240), QStringLiteral("NomeGrupo"));
    d.campo(QStringLiteral("NomeSubGrupo"), QRectF(1530, 0, largura - 1530, 240), QStringLiteral("NomeSubGrupo"));
    d.campo(QStringLiteral("NomePlano"), QRectF(4470, 0, largura - 4470 - 1700, 240), QStringLiteral("NomePlano"));
    d.campo(QStringLiteral("Valor"), QRectF(largura - 1650, 0, 1650, 240), QStringLiteral("Valor"))
        .alinhado(report::Alinhamento::Direita);
    gfPreencherRotulosPadrao(*r, QString(), psFiltro);
    return r;
}

} // namespace relatorios
