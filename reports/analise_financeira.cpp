#include "reports/analise_financeira.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaAnalise = QStringLiteral("RelatorioAnaliseFinanceira");
const QString ksSequenciaAnalise = QStringLiteral("Sequencia");
const QString ksRecuoItem = QString(10, QLatin1Char(' '));
const QString ksRecuoConta = QString(20, QLatin1Char(' '));

// Sum of ValorOriginal of the unit's titles of one direction and situation, due in [de, ate)
// (an invalid limit leaves that side open); 0 when nothing matches.
double somaAnalise(int senso, int situacao, const QDate& de, const QDate& ate)
{
    QString sql = QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE SensoLancamentoID = ? "
                                 "AND SituacaoID = ? AND UnidadeOperacionalID = ?");
    QVariantList par{senso, situacao, qlonglong(calc::unidadeAtual())};
    if (de.isValid()) {
        sql += QStringLiteral(" AND DataVencimento >= ?");
        par << de;
    }
    if (ate.isValid()) {
        sql += QStringLiteral(" AND DataVencimento < ?");
        par << ate;
    }
    return gfArredondar(calc::primeiroValor(sql, par).toDouble(), 2);
}

// Every account of the kind, of every unit, active or not, with its balance at the end of the base day.
QList<ContaAnalise> contasAnalise(bool caixa, const QDate& base, double& total)
{
    QList<ContaAnalise> contas;
    total = 0;
    // An account whose bank row is missing still holds money: it is listed without the bank's name.
    const QString sql =
        caixa ? QStringLiteral("SELECT ContaCaixaID, Descricao FROM ContaCaixa ORDER BY ContaCaixaID")
              : QStringLiteral("SELECT c.ContaMovimentoID, p.Nome, c.Agencia, c.Numero, c.ContaInvestimento "
                               "FROM ContaMovimento c LEFT JOIN Pessoa p ON p.PessoaID = c.PessoaID "
                               "ORDER BY c.ContaMovimentoID");
    db::Recordset rs = calc::consultar(sql, {});
    for (; !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        ContaAnalise c;
        if (caixa)
            c.texto = rs.campo(1).toString();
        else
            c.texto = rs.campo(1).toString() + QStringLiteral(" - Ag.: ") + rs.campo(2).toString()
                      + (rs.campo(4).toBool() ? QStringLiteral(" - C.I. : ") : QStringLiteral(" - CC.: "))
                      + rs.campo(3).toString();
        QDate dia = base.addDays(1); // the balance routine moves its date argument
        c.saldo = caixa ? gfCalcularSaldoConta(dia, id, 0) : gfCalcularSaldoConta(dia, 0, id);
        total = gfSomarCentavos(total, c.saldo);
        contas.append(c);
    }
    return contas;
}

} // namespace

FaixasAnalise::FaixasAnalise(const QDate& d)
    : base(d),
      onzeDias(d.addDays(11)),
      mesSeguinte(QDate(onzeDias.year(), onzeDias.month(), 1).addMonths(1)),
      inicioMes(d.year(), d.month(), 1)
{}

double AnaliseFinanceira::fundos() const { return gfSomarCentavos(totalBancos, totalCaixas); }
double AnaliseFinanceira::pagar() const
{
    return gfArredondar(pagarDezDias + pagarMes + pagarSeguinte + pagarVencidas, 2);
}
double AnaliseFinanceira::apuracao() const { return gfArredondar(fundos() - pagar(), 2); }
double AnaliseFinanceira::atraso() const { return gfSomarCentavos(atrasoAnterior, atrasoMes); }
double AnaliseFinanceira::receber() const { return gfArredondar(receberDezDias + receberMes + receberSeguinte, 2); }
double AnaliseFinanceira::posicao() const { return gfArredondar(apuracao() + atraso() + receber(), 2); }

AnaliseFinanceira msImprimirAnaliseFinanceira(const QDate& pdtBase, qint16 piPermissao)
{
    AnaliseFinanceira a;
    const FaixasAnalise f(pdtBase);
    a.bancos = contasAnalise(false, f.base, a.totalBancos);
    a.caixas = contasAnalise(true, f.base, a.totalCaixas);
    constexpr int kReceber = 1, kPagar = 2, kVencido = 3, kAberto = 5;
    a.pagarDezDias = somaAnalise(kPagar, kAberto, f.base, f.onzeDias);
    a.pagarMes = somaAnalise(kPagar, kAberto, f.onzeDias, f.mesSeguinte);
    a.pagarSeguinte = somaAnalise(kPagar, kAberto, f.mesSeguinte, {});
    a.pagarVencidas = somaAnalise(kPagar, kVencido, {}, {});
    a.atrasoAnterior = somaAnalise(kReceber, kVencido, {}, f.inicioMes);
    a.atrasoMes = somaAnalise(kReceber, kVencido, f.inicioMes, {});
    a.receberDezDias = somaAnalise(kReceber, kAberto, f.base, f.onzeDias);
    a.receberMes = somaAnalise(kReceber, kAberto, f.onzeDias, f.mesSeguinte);
    a.receberSeguinte = somaAnalise(kReceber, kAberto, f.mesSeguinte, {});

    struct Linha {
        QString descricao;
        QVariant saldo;
    };
    QList<Linha> linhas;
    const auto branco = [&](int n = 1) {
        for (int i = 0; i < n; ++i) linhas.append({QString(), QVariant()});
    };
    const auto linha = [&](const QString& texto, double valor) { linhas.append({texto, gfArredondar(valor, 2)}); };
    branco();
    linha(QStringLiteral("1) SALDO DE BANCOS E CAIXAS"), a.fundos());
    branco();
    linha(ksRecuoItem + QStringLiteral("A) BANCOS"), a.totalBancos);
    for (const ContaAnalise& c : a.bancos) linha(ksRecuoConta + c.texto, c.saldo);
    branco();
    linha(ksRecuoItem + QStringLiteral("B) CAIXAS"), a.totalCaixas);
    for (const ContaAnalise& c : a.caixas) linha(ksRecuoConta + c.texto, c.saldo);
    branco(2);
    linha(QStringLiteral("2) CONTAS À PAGAR"), a.pagar());
    branco();
    linha(ksRecuoItem + QStringLiteral("A) NOS PRÓXIMOS 10 DIAS"), a.pagarDezDias);
    linha(ksRecuoItem + QStringLiteral("B) APÓS 10 DIAS E ATÉ O FINAL DO MÊS CORRENTE"), a.pagarMes);
    linha(ksRecuoItem + QStringLiteral("C) A PARTIR DO MÊS SEGUINTE"), a.pagarSeguinte);
    linha(ksRecuoItem + QStringLiteral("D) CONTAS JÁ VENCIDAS"), a.pagarVencidas);
    branco(2);
    linha(QStringLiteral("3) APURAÇÃO DA POSIÇÃO FINANCEIRA (1-2)"), a.apuracao());
    branco(2);
    linha(QStringLiteral("4) CLIENTES EM ATRASO"), a.atraso());
    linha(ksRecuoItem + QStringLiteral("A) ATÉ O ÚLTIMO DIA DO MÊS ANTERIOR"), a.atrasoAnterior);
    linha(ksRecuoItem + QStringLiteral("B) MÊS CORRENTE ATÉ DATA BASE"), a.atrasoMes);
    branco(2);
    linha(QStringLiteral("5) VALORES À RECEBER"), a.receber());
    linha(ksRecuoItem + QStringLiteral("A) NOS PRÓXIMOS 10 DIAS"), a.receberDezDias);
    linha(ksRecuoItem + QStringLiteral("B) APÓS 10 E ATÉ O FINAL DO MÊS CORRENTE"), a.receberMes);
    linha(ksRecuoItem + QStringLiteral("C) A PARTIR DO MÊS SEGUINTE"), a.receberSeguinte);
    branco(2);
    linha(QStringLiteral("6) POSIÇÃO FINANCEIRA ATUAL (3+4+5)"), a.posicao());

    const QStringList colunas{QStringLiteral("Descricao"), QStringLiteral("Saldo")};
    const TrabalhoGerado g = gfGerarTrabalho(
        ksTabelaAnalise, piPermissao, {ksSequenciaAnalise},
        [&](LinhasTrabalho& t) {
            for (const Linha& l : linhas)
                if (t.inserir(colunas, {l.descricao, l.saldo}) != kSqlExecutado) return kSqlErro;
            return kSqlExecutado;
        },
        ksSequenciaAnalise);
    a.resultado = g.resultado;
    a.dados = g.dados;
    return a;
}

std::unique_ptr<report::Relatorio> gfCriarRptAnFin(const QString& psUnidade, const QDate& pdtBase)
{
    constexpr double kLinhaAnalise = 240;
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptAnFin");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Análise Financeira - ") + psUnidade, false, true);
    report::Secao& cab = r->cabecalhoPagina();
    cab.rotulo(QStringLiteral("lblDataBase"), QRectF(0, c.alturaCabecalho, r->larguraUtil(), kLinhaAnalise),
               QStringLiteral("Data Base ") + pdtBase.toString(QStringLiteral("dd/MM/yyyy")))
        .comNegrito();
    cab.altura = c.alturaCabecalho + kLinhaAnalise + 60;
    report::Secao& d = r->detalhe();
    d.altura = kLinhaAnalise + 20;
    d.campo(QStringLiteral("Descricao"), QRectF(0, 0, 6780, kLinhaAnalise), QStringLiteral("Descricao"));
    d.campo(QStringLiteral("Saldo"), QRectF(r->larguraUtil() - 2200, 0, 2200, kLinhaAnalise), QStringLiteral("Saldo"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(report::Alinhamento::Direita);
    return r;
}

} // namespace relatorios
