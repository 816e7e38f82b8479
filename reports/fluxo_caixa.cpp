#include "reports/fluxo_caixa.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "calc/saldos_fechamento.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/nulos.h"
#include "reports/trabalho_relatorio.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// An item and, for a settlement, its id: two settlements of one title on one day keep their order.
struct ItemLido {
    relatorios::ItemFluxoCaixa item;
    long baixaId = 0;
};

} // namespace

// Moved in memory as they are: a year's items grow their list by reallocation, not one by one.
Q_DECLARE_TYPEINFO(ItemLido, Q_RELOCATABLE_TYPE);

namespace relatorios {

namespace {

const QString ksTabelaAnalitico = QStringLiteral("RelatorioFuxoCaixaAnalitico");
const QString ksTabelaResumido = QStringLiteral("RelatorioFluxoCaixaResumido");
const QString ksTabelaEntradas = QStringLiteral("RelatorioFuxoCaixaEntradas");
const QString ksMascaraValor = QStringLiteral("###,###,##0.00");

QDate lerDataFluxo(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

QString semSetas(QString texto)
{
    texto.remove(QLatin1Char('<'));
    texto.remove(QLatin1Char('>'));
    return texto;
}

// The limits every item query shares: the period (both days included) and the unit.
struct CondicaoFluxo {
    QString sql;
    QVariantList parametros;
};

CondicaoFluxo condicaoPeriodo(const FiltroFluxoCaixa& f, const QString& colunaData)
{
    CondicaoFluxo c{colunaData + QStringLiteral(" >= ? AND ") + colunaData + QStringLiteral(" < ?"),
                    {f.inicio(), f.fim().addDays(1)}};
    if (!f.todasUnidades) {
        c.sql += QStringLiteral(" AND l.UnidadeOperacionalID = ?");
        c.parametros << qlonglong(calc::unidadeAtual());
    }
    return c;
}

// The open value of an expected item outside the detailed layout.
const QString ksAbertoPeloSaldo = QStringLiteral("l.ValorOriginalSaldo > 0");
const QString ksAbertoPeloOriginal = QStringLiteral("(l.ValorOriginalSaldo IS NULL OR l.ValorOriginalSaldo <= 0)");

// Sums of the expected items (open value) and of the settlements, by a grouping column:
// answers (group, direction) -> (expected, realised).
struct SomasFluxo {
    double previsto = 0;
    double realizado = 0;
};
using ChaveSoma = QPair<QString, int>;

QHash<ChaveSoma, SomasFluxo> somarFluxo(const FiltroFluxoCaixa& f, const QString& grupoTitulo,
                                        const QString& grupoBaixa)
{
    QHash<ChaveSoma, SomasFluxo> somas;
    const auto acumular = [&](const QString& sql, const QVariantList& par, bool realizado) {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            SomasFluxo& s = somas[ChaveSoma(rs.campo(0).toString(), int(rs.campo(1).toLongLong()))];
            (realizado ? s.realizado : s.previsto) =
                gfSomarCentavos(realizado ? s.realizado : s.previsto, rs.campo(2).toDouble());
        }
    };
    const CondicaoFluxo titulos = condicaoPeriodo(f, QStringLiteral("l.DataVencimento"));
    for (const auto& [coluna, condicao] : {std::pair{QStringLiteral("l.ValorOriginalSaldo"), ksAbertoPeloSaldo},
                                           std::pair{QStringLiteral("l.ValorOriginal"), ksAbertoPeloOriginal}})
        acumular(QStringLiteral("SELECT %1, l.SensoLancamentoID, SUM(%2) FROM Lancamento l "
                                "WHERE l.SituacaoID IN (3, 5) AND l.SensoLancamentoID IN (1, 2) AND %3 AND %4 "
                                "GROUP BY %1, l.SensoLancamentoID")
                     .arg(grupoTitulo, coluna, condicao, titulos.sql),
                 titulos.parametros, false);
    const CondicaoFluxo baixas = condicaoPeriodo(f, QStringLiteral("b.DataBaixa"));
    acumular(QStringLiteral("SELECT %1, l.SensoLancamentoID, SUM(b.ValorTotalBaixa) FROM LancamentoBaixas b "
                            "INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
                            "WHERE l.SensoLancamentoID IN (1, 2) AND %2 GROUP BY %1, l.SensoLancamentoID")
                 .arg(grupoBaixa, baixas.sql),
             baixas.parametros, true);
    return somas;
}

// The direction of the unit's titles that move an account's money: receivables and incoming
// transfers in, payables and outgoing transfers out. Keys are dense as a rule: a table by key
// while their range fits one (the ends come from the key's index; a count would read the whole
// table), or a hash beyond it.
class SentidoDosTitulos {
public:
    SentidoDosTitulos()
    {
        const QVariantList unidade{qlonglong(calc::unidadeAtual())};
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT MIN(LancamentoID), MAX(LancamentoID) FROM Lancamento"), {});
        if (!rs.eof()) {
            primeiro_ = rs.campo(0).toLongLong();
            const qint64 faixa = rs.campo(1).toLongLong() - primeiro_ + 1;
            denso_ = faixa > 0 && faixa <= kMaiorFaixa;
            if (denso_) porChave_.assign(size_t(faixa), kNenhum);
        }
        calc::percorrer(QStringLiteral("SELECT LancamentoID, SensoLancamentoID FROM Lancamento WHERE "
                                       "UnidadeOperacionalID = ? AND SensoLancamentoID IN (1, 2, 4, 5)"),
                        unidade, [&](const db::Conexao::Linha& rs) {
                            const int senso = int(rs.numero(1));
                            const qint64 id = qint64(rs.numero(0));
                            const char sentido = senso == 1 || senso == 5 ? kEntra : kSai;
                            if (denso_ && id >= primeiro_ && size_t(id - primeiro_) < porChave_.size())
                                porChave_[size_t(id - primeiro_)] = sentido;
                            else
                                foraDaFaixa_.insert(id, sentido);
                        });
    }
    // +1 money in, -1 money out, 0 a title of no such sense or of another unit.
    int sentido(qint64 id) const
    {
        char s = kNenhum;
        if (denso_ && id >= primeiro_ && size_t(id - primeiro_) < porChave_.size())
            s = porChave_[size_t(id - primeiro_)];
        else
            s = foraDaFaixa_.value(id, kNenhum);
        return s == kEntra ? 1 : (s == kSai ? -1 : 0);
    }

private:
    static constexpr char kNenhum = 0, kEntra = 1, kSai = 2;
    static constexpr qint64 kMaiorFaixa = qint64(1) << 24; // a byte a key
    qint64 primeiro_ = 0;
    bool denso_ = false;
    std::vector<char> porChave_;
    QHash<qint64, char> foraDaFaixa_;
};

// An account of the opening balance: gfCalcularSaldoConta's figure on the start day, built from
// its opening and the settlements dated after it up to the day before the start.
struct ContaAbertura {
    double saldoInicial = 0;
    qint64 desde = 0; // Julian days, the end excluded
    qint64 ate = 0;
    double entrou = 0, saiu = 0;
    double saldo() const { return gfArredondar(saldoInicial + (entrou - saiu), 2); }
};

ContaAbertura aberturaDa(bool caixa, long id, const QDate& inicio)
{
    ContaAbertura c;
    QDate fim = inicio.addDays(-1);
    QDate inicial;
    gfPegarSaldoInicialConta(caixa ? id : 0, caixa ? 0 : id, inicial, c.saldoInicial);
    if (inicial.isValid() && fim <= inicial) fim = inicial;
    // Settlements of the opening day are in the opening balance.
    c.desde = inicial.isValid() ? inicial.addDays(1).toJulianDay() : std::numeric_limits<qint64>::min();
    c.ate = fim.addDays(1).toJulianDay();
    return c;
}

QList<long> contasDa(const QString& tabela, const QString& chave, bool escolhidas, const QList<long>& ids)
{
    QList<long> contas;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT %1 FROM %2 WHERE UnidadeOperacionalID = ? ORDER BY %1")
                            .arg(chave, tabela),
                        {qlonglong(calc::unidadeAtual())});
    for (; !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        if (!escolhidas || ids.contains(id)) contas << id;
    }
    return contas;
}

// A whole number or a day of a cell, read without a variant where the engine allows.
std::optional<qint64> inteiroDa(const db::Conexao::Linha& rs, int coluna)
{
    using Tipo = db::Conexao::Linha::Celula::Tipo;
    const db::Conexao::Linha::Celula c = rs.celula(coluna);
    if (c.tipo == Tipo::Inteiro) return c.inteiro;
    if (c.tipo == Tipo::Nulo) return std::nullopt;
    const db::Valor v(rs.valor(coluna));
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}
std::optional<qint64> diaDa(const db::Conexao::Linha& rs, int coluna)
{
    using Tipo = db::Conexao::Linha::Celula::Tipo;
    const db::Conexao::Linha::Celula c = rs.celula(coluna);
    if (c.tipo == Tipo::Data) return c.inteiro;
    if (c.tipo == Tipo::Nulo) return std::nullopt;
    const QDate d = db::Valor(rs.valor(coluna)).toDate();
    if (!d.isValid()) return std::nullopt;
    return d.toJulianDay();
}

} // namespace

double mfSaldoInicialResumido(const FiltroFluxoCaixa& f)
{
    // Every settlement of the history is read once, with its title's sense from one read of the
    // titles: joined to its title in a statement per account and direction, a year's opening
    // balance took a second on a firm's history.
    QMap<long, ContaAbertura> caixas, bancos;
    for (long id : contasDa(QStringLiteral("ContaCaixa"), QStringLiteral("ContaCaixaID"), f.variosCaixas, f.caixas))
        caixas.insert(id, aberturaDa(true, id, f.inicio()));
    for (long id :
         contasDa(QStringLiteral("ContaMovimento"), QStringLiteral("ContaMovimentoID"), f.variosBancos, f.bancos))
        bancos.insert(id, aberturaDa(false, id, f.inicio()));
    if (!caixas.isEmpty() || !bancos.isEmpty()) {
        const SentidoDosTitulos sentidos;
        const auto somar = [](QMap<long, ContaAbertura>& contas, std::optional<qint64> id, qint64 dia, bool entra,
                              double valor) {
            if (!id) return;
            const auto it = contas.find(long(*id));
            if (it == contas.end() || dia < it->desde || dia >= it->ate) return;
            (entra ? it->entrou : it->saiu) += valor;
        };
        calc::percorrer(QStringLiteral("SELECT LancamentoID, ContaCaixaID, ContaMovimentoID, DataBaixa, "
                                       "ValorTotalBaixa FROM LancamentoBaixas WHERE ContaCaixaID IS NOT NULL OR "
                                       "ContaMovimentoID IS NOT NULL"),
                        {}, [&](const db::Conexao::Linha& rs) {
                            const std::optional<qint64> titulo = inteiroDa(rs, 0);
                            const std::optional<qint64> dia = diaDa(rs, 3);
                            if (!titulo || !dia) return;
                            const int sentido = sentidos.sentido(*titulo);
                            if (sentido == 0) return;
                            const double valor = rs.numero(4);
                            somar(caixas, inteiroDa(rs, 1), *dia, sentido > 0, valor);
                            somar(bancos, inteiroDa(rs, 2), *dia, sentido > 0, valor);
                        });
    }
    const auto total = [](const QMap<long, ContaAbertura>& contas) {
        double t = 0;
        for (const ContaAbertura& c : contas) t = gfSomarCentavos(t, c.saldo());
        return t;
    };
    return gfSomarCentavos(total(caixas), total(bancos));
}

namespace {

QString textoDia(const QDate& d)
{
    return QStringLiteral("Saldo do Dia -  ") + d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QDate FiltroFluxoCaixa::inicio() const { return lerDataFluxo(textoInicial); }
QDate FiltroFluxoCaixa::fim() const { return lerDataFluxo(textoFinal); }

double FluxoCaixa::saldoFinal() const { return gfArredondar(saldoAbertura + entradas - saidas, 2); }

QString gfFiltroFluxoCaixa(const FiltroFluxoCaixa& f, bool pbComContas)
{
    QString texto =
        QStringLiteral("Filtro: Período de Vencimento de ") + f.textoInicial + QStringLiteral(" à ") + f.textoFinal;
    if (!pbComContas) return texto;
    texto += QStringLiteral(" - Caixa: ") + (f.variosCaixas ? semSetas(f.textoCaixa) : QStringLiteral("Todos"));
    texto +=
        QStringLiteral(" - Conta Corrente: ") + (f.variosBancos ? semSetas(f.textoBanco) : QStringLiteral("Todos"));
    return texto;
}

namespace {

QList<ItemLido> lerItens(const FiltroFluxoCaixa& f)
{
    QList<ItemLido> lidos;
    QHash<QString, QString> nomes; // a party's name is held once, however many lines carry it
    const auto ler = [&](const QString& sql, const QVariantList& par, bool baixa) {
        // A party's name is read once a query: its lines carry its id.
        QHash<long, QString> porPessoa;
        const auto nome = [&](const db::Conexao::Linha& rs) {
            const QString lido = rs.texto(6);
            QString& unico = nomes[lido];
            if (unico.isNull()) unico = lido;
            return unico;
        };
        // Read by position, as the columns are listed below; a date or a Null converts as a field would.
        calc::percorrer(sql, par, [&](const db::Conexao::Linha& rs) {
            ItemLido& l = lidos.emplaceBack();
            ItemFluxoCaixa& i = l.item;
            i.parte = (baixa ? 2 : 0) + int(rs.numero(2));
            i.lancamentoId = long(rs.numero(0));
            i.transacaoId = long(rs.numero(1));
            i.emissao = db::Valor(rs.valor(3)).toDate();
            i.documento = rs.texto(4);
            const QVariant saldo = rs.valor(5);
            i.saldoNulo = db::Valor(saldo).isNull();
            i.saldo = db::Valor(saldo).toDouble();
            if (const long pessoa = long(rs.numero(7)); pessoa == 0) {
                i.nome = nome(rs); // none, or one whose id is no key here
            } else {
                auto it = porPessoa.find(pessoa);
                if (it == porPessoa.end()) it = porPessoa.insert(pessoa, nome(rs));
                i.nome = *it;
            }
            i.data = db::Valor(rs.valor(8)).toDate();
            i.valor = rs.numero(9);
            if (baixa) l.baixaId = long(rs.numero(10));
        });
    };
    // Titles without a party still count; their line has no name.
    const QString colunas =
        QStringLiteral("l.LancamentoID, l.TransacaoID, l.SensoLancamentoID, l.DataEmissao, l.NumeroDocumento, "
                       "l.ValorOriginalSaldo, p.Nome, l.PessoaID, ");
    const CondicaoFluxo titulos = condicaoPeriodo(f, QStringLiteral("l.DataVencimento"));
    ler(QStringLiteral("SELECT ") + colunas
            + QStringLiteral("l.DataVencimento AS DataItem, l.ValorOriginal AS ValorItem FROM Lancamento l "
                             "LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE l.SituacaoID IN (3, 5) "
                             "AND l.SensoLancamentoID IN (1, 2) AND ")
            + titulos.sql,
        titulos.parametros, false);
    const CondicaoFluxo baixas = condicaoPeriodo(f, QStringLiteral("b.DataBaixa"));
    ler(QStringLiteral("SELECT ") + colunas
            + QStringLiteral("b.DataBaixa AS DataItem, b.ValorTotalBaixa AS ValorItem, b.LancamentoBaixasID "
                             "FROM (LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID) "
                             "LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE l.SensoLancamentoID IN (1, 2) AND ")
            + baixas.sql,
        baixas.parametros, true);
    std::stable_sort(lidos.begin(), lidos.end(), [](const ItemLido& a, const ItemLido& b) {
        return std::tie(a.item.data, a.item.parte, a.item.lancamentoId, a.baixaId)
               < std::tie(b.item.data, b.item.parte, b.item.lancamentoId, b.baixaId);
    });
    return lidos;
}

} // namespace

QList<ItemFluxoCaixa> gfLerItensFluxoCaixa(const FiltroFluxoCaixa& f)
{
    QList<ItemLido> lidos = lerItens(f);
    QList<ItemFluxoCaixa> itens;
    itens.reserve(qsizetype(lidos.size()));
    for (ItemLido& l : lidos) itens.append(std::move(l.item));
    return itens;
}

namespace {

// The detailed layout's lines: one per item with its value in the column of its part and the
// running balance, and a balance line closing each day. Both kinds go through one statement
// (the day's line leaves the item's columns Null), refilled in one buffer: a year is about a
// hundred thousand rows.
int escreverAnalitico(LinhasTrabalho& t, const QList<ItemLido>& itens, FluxoCaixa& fluxo)
{
    static const QStringList colunasLinha{QStringLiteral("DataVencimento"), QStringLiteral("NumeroDocumento"),
                                          QStringLiteral("NomeCliente"),    QStringLiteral("DataEmissao"),
                                          QStringLiteral("ValorAReceber"),  QStringLiteral("ValorAPagar"),
                                          QStringLiteral("ValorRecebido"),  QStringLiteral("ValorPago"),
                                          QStringLiteral("ValorSaldoDia")};
    double saldo = fluxo.saldoAbertura;
    fluxo.entradas = fluxo.saidas = 0;
    QVariantList linha(colunasLinha.size());
    const auto fecharDia = [&](const QDate& d) {
        for (QVariant& v : linha) v = QVariant();
        linha[2] = textoDia(d);
        linha[8] = saldo;
        return t.inserir(colunasLinha, linha);
    };
    QDate atual = itens.isEmpty() ? QDate() : itens.first().item.data;
    for (const ItemLido& l : itens) {
        const ItemFluxoCaixa& i = l.item;
        if (i.data != atual) {
            if (fecharDia(atual) != kSqlExecutado) return kSqlErro;
            atual = i.data;
        }
        const bool pelaTransacao = (i.saldoNulo || i.saldo == 0) && i.transacaoId > 0;
        double v = 0;
        bool conta = true;
        switch (i.parte) {
        case 1:
            v = pelaTransacao ? i.valor : i.saldo;
            conta = pelaTransacao || i.saldo > 0;
            break;
        case 2: v = pelaTransacao ? i.valor : i.saldo; break;
        default: v = i.valor;
        }
        linha[0] = i.data;
        linha[1] = i.documento;
        linha[2] = i.nome;
        linha[3] = i.emissao;
        for (int c = 4; c < 8; ++c) linha[c] = QVariant();
        if (conta) {
            linha[3 + i.parte] = v;
            const bool entra = i.parte == 1 || i.parte == 3;
            saldo = gfSomarCentavos(saldo, entra ? v : -v);
            double& total = entra ? fluxo.entradas : fluxo.saidas;
            total = gfSomarCentavos(total, v);
        }
        linha[8] = saldo;
        if (t.inserir(colunasLinha, linha) != kSqlExecutado) return kSqlErro;
    }
    if (atual.isValid() && fecharDia(atual) != kSqlExecutado) return kSqlErro;
    return kSqlExecutado;
}

} // namespace

FluxoCaixa msImprimirAnalitico(const FiltroFluxoCaixa& f, qint16 piPermissao)
{
    const CacheDoTrabalho cache; // the items are read, then written and read back as work rows
    FluxoCaixa fluxo;
    fluxo.saldoAbertura = mfSaldoInicialResumido(f);
    QList<ItemLido> itens = lerItens(f);
    TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaAnalitico, piPermissao, {ksTabelaAnalitico + QStringLiteral("ID")},
                        [&](LinhasTrabalho& t) {
                            const int r = escreverAnalitico(t, itens, fluxo);
                            itens = {}; // written: gone before the rows are read back
                            return r;
                        });
    fluxo.resultado = g.resultado;
    fluxo.dados = std::move(g.dados);
    return fluxo;
}

FluxoCaixa msImprimirResumido(const FiltroFluxoCaixa& f, qint16 piPermissao)
{
    FluxoCaixa fluxo;
    fluxo.saldoAbertura = mfSaldoInicialResumido(f);
    const QHash<ChaveSoma, SomasFluxo> somas =
        somarFluxo(f, QStringLiteral("l.PlanoContaID"), QStringLiteral("l.PlanoContaID"));
    QString sql = QStringLiteral(
        "SELECT DISTINCT g.GrupoContaID, g.Descricao AS Grupo, pc.PlanoContaID, pc.SensoPlanoID, pc.Numero, "
        "pc.Descricao FROM (PlanoConta pc INNER JOIN SubGrupoConta s ON s.SubGrupoContaID = pc.SubGrupoContaID) "
        "INNER JOIN GrupoConta g ON g.GrupoContaID = s.GrupoContaID WHERE pc.SensoPlanoID IN (1, 2)");
    QVariantList par;
    if (!f.todasUnidades) {
        sql += QStringLiteral(" AND pc.UnidadeOperacionalID = ?");
        par << qlonglong(calc::unidadeAtual());
    }
    sql += QStringLiteral(" ORDER BY g.GrupoContaID, pc.PlanoContaID");
    struct ContaFluxo {
        long grupo;
        QString nomeGrupo, descricao;
        int senso;
        SomasFluxo somas;
    };
    QList<ContaFluxo> contas;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            const int senso = rs["SensoPlanoID"].toInt();
            contas.append({long(rs["GrupoContaID"].toLongLong()), rs["Grupo"].toString(),
                           rs["Numero"].toString() + QStringLiteral(" - ") + rs["Descricao"].toString(), senso,
                           somas.value(ChaveSoma(rs["PlanoContaID"].toString(), senso))});
        }
    }
    const QStringList colunas{QStringLiteral("Descricao"), QStringLiteral("ValorPrevisto"),
                              QStringLiteral("ValorRealizado")};
    TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaResumido, piPermissao, {ksTabelaResumido + QStringLiteral("ID")},
                        [&](LinhasTrabalho& t) {
            fluxo.entradas = fluxo.saidas = 0;
            for (int i = 0; i < contas.size(); ++i) {
                const ContaFluxo& c = contas[i];
                if ((i == 0 || contas[i - 1].grupo != c.grupo)
                    && t.inserir({QStringLiteral("Descricao")}, {c.nomeGrupo.toUpper()}) != kSqlExecutado)
                    return kSqlErro;
                if (c.somas.previsto <= 0 && c.somas.realizado <= 0) continue;
                if (t.inserir(colunas, {c.descricao, c.somas.previsto, c.somas.realizado}) != kSqlExecutado)
                    return kSqlErro;
                double& total = c.senso == 1 ? fluxo.entradas : fluxo.saidas;
                total = gfSomarCentavos(gfSomarCentavos(total, c.somas.previsto), c.somas.realizado);
            }
            return kSqlExecutado;
        });
    fluxo.resultado = g.resultado;
    fluxo.dados = std::move(g.dados);
    return fluxo;
}

FluxoCaixa msImprimirEntradasSaidas(const FiltroFluxoCaixa& f, qint16 piPermissao)
{
    FluxoCaixa fluxo;
    fluxo.saldoAbertura = mfSaldoInicialResumido(f);
    // A stored date may carry a time: the days are merged here.
    struct Dia {
        double entradas = 0, saidas = 0;
    };
    QMap<QDate, Dia> dias;
    const QHash<ChaveSoma, SomasFluxo> somas =
        somarFluxo(f, QStringLiteral("l.DataVencimento"), QStringLiteral("b.DataBaixa"));
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        const QDate d = db::Valor(it.key().first).toDate();
        Dia& dia = dias[d];
        double& lado = it.key().second == 1 ? dia.entradas : dia.saidas;
        lado = gfSomarCentavos(gfSomarCentavos(lado, it.value().previsto), it.value().realizado);
    }
    const QStringList colunas{QStringLiteral("Data"), QStringLiteral("Entradas"), QStringLiteral("Saidas"),
                              QStringLiteral("Saldo")};
    TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaEntradas, piPermissao, {ksTabelaEntradas + QStringLiteral("ID")},
                        [&](LinhasTrabalho& t) {
                            double saldo = fluxo.saldoAbertura;
                            fluxo.entradas = fluxo.saidas = 0;
                            for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
                                const Dia& d = it.value();
                                saldo = gfSomarCentavos(saldo, d.entradas - d.saidas);
                                fluxo.entradas = gfSomarCentavos(fluxo.entradas, d.entradas);
                                fluxo.saidas = gfSomarCentavos(fluxo.saidas, d.saidas);
                                if (t.inserir(colunas, {it.key(), d.entradas, d.saidas, saldo}) != kSqlExecutado)
                                    return kSqlErro;
                            }
                            return kSqlExecutado;
                        });
    fluxo.resultado = g.resultado;
    fluxo.dados = std::move(g.dados);
    return fluxo;
}

} // namespace relatorios
