#include "receivables/renegociacao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

#include <QStringList>

namespace contas {

namespace {

QVariant idRenegociacao(long id) { return qlonglong(id); }
double centavosRenegociacao(double v) { return gfArredondar(v, 2); }

QString cincoDigitos(long n) { return QString::number(n).rightJustified(5, QLatin1Char('0')); }
QString seisDigitos(long n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

// Placeholders and values of an id list, for "IN (...)".
QString marcadores(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

std::optional<CondicaoParcelas> condicaoRenegociacao(long id)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada "
                            "FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
                        {idRenegociacao(id)});
    if (rs.eof()) return std::nullopt;
    CondicaoParcelas c;
    c.quantidadeParcelas = int(gfTratarNuloInteiro(rs["QuantidadeParcelas"]));
    c.periodo = int(gfTratarNuloInteiro(rs["Periodo"]));
    c.diasPrimeiraParcela = int(gfTratarNuloInteiro(rs["DiasPrimeiraParcela"]));
    c.entrada = rs["Entrada"].toBool();
    c.percentualEntrada = gfTratarNuloNumero(rs["PercentualEntrada"]);
    return c;
}

int inserirParcelaRenegociacao(const DadosRenegociacao& d, long numero, const ParcelaCalculada& p, qint16 permissao)
{
    const QString descricao = QStringLiteral("Valor Referente a parcela n.º ") + cincoDigitos(p.numero)
                              + QStringLiteral(" - Negociação n.º ") + cincoDigitos(numero);
    return gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                           "CondicaoPagamentoID, SituacaoID, NotaFiscalID, ContaMovimentoID, TransacaoID, "
                           "PreviaTransacaoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, "
                           "TituloUnificadoId, DataEmissao, DataVencimento, NumeroDocumento, ValorOriginal, "
                           "ValorOriginalSaldo, NumeroParcela, Descricao, DataInclusao, UsuarioInclusao, Conciliado) "
                           "VALUES (?, ?, ?, ?, 5, Null, Null, Null, Null, 1, ?, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, 0)"),
            permissao, false,
            {idRenegociacao(id), idRenegociacao(unidadeAtual()), idRenegociacao(d.centroCustoId),
             idRenegociacao(d.condicaoPagamentoId), idOuNulo(d.tipoLancamentoId), idRenegociacao(d.pessoaId),
             idRenegociacao(numero), d.dataBase, p.vencimento, numeroDocumentoRenegociacao(numero, p.numero), p.valor,
             p.valor, p.numero, descricao, gdtDataTrabalho, idRenegociacao(glUsuarioID)});
    });
}

// The settled entry of the fine and interest (a receivable) or of the discount (a payable).
int inserirEntradaRenegociacao(const DadosRenegociacao& d, long numero, bool acrescimo, qint16 permissao)
{
    const double valor = centavosRenegociacao(acrescimo ? d.totais.multaJuros : d.totais.desconto);
    const QString descricao =
        (acrescimo ? QStringLiteral("Valor Ref. a Multa/Juros - Renegociação de Título n.º ")
                   : QStringLiteral("Valor dos Descontos/Abatimento - Renegociação de Título n.º "))
        + seisDigitos(numero) + QStringLiteral(" - ") + d.nomePessoa;
    return gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral(
                "INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                "NotaFiscalID, TransacaoID, ContaMovimentoID, ContaCaixaID, SensoLancamentoID, "
                "TipoLancamentoID, PlanoContaID, PessoaID, TituloUnificadoId, Descricao, NumeroDocumento, "
                "DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, Acrescimo, Desconto, "
                "LancamentoBaixasID, TipoContaAcerto, UsuarioInclusao, DataInclusao, Conciliado) "
                "VALUES (?, ?, ?, 6, Null, Null, Null, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, Null, ?, "
                "?, ?, 0)"),
            permissao, false,
            {idRenegociacao(id), idRenegociacao(unidadeAtual()), idRenegociacao(d.centroCustoId),
             idRenegociacao(acrescimo ? kReceber : kPagar), idOuNulo(d.tipoLancamentoId),
             idOuNulo(acrescimo ? d.planoAcrescimoId : d.planoDescontoId), idRenegociacao(d.pessoaId),
             idRenegociacao(numero), descricao.left(kTamanhoHistorico), numeroDocumentoRenegociacao(numero), d.dataBase,
             d.dataBase, valor, acrescimo ? QVariant(valor) : QVariant(), acrescimo ? QVariant() : QVariant(valor),
             idRenegociacao(acrescimo ? kAcertoAcrescimo : kAcertoDesconto), idRenegociacao(glUsuarioID),
             gdtDataTrabalho});
    });
}

} // namespace

bool gfPegarJurosMultaCondicao(long plCondicaoPagamentoId, double& pdJuros, double& pdMulta)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT TaxaJuros, PercentualMulta FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
                        {idRenegociacao(plCondicaoPagamentoId)});
    if (rs.eof()) return false;
    pdJuros = centavosRenegociacao(gfTratarNuloNumero(rs["TaxaJuros"]));
    pdMulta = centavosRenegociacao(gfTratarNuloNumero(rs["PercentualMulta"]));
    return true;
}

TituloRenegociado calcularAtraso(TituloRenegociado t, const QDate& pdtBase)
{
    t.dias = int(std::max<qint64>(0, t.vencimento.daysTo(pdtBase)));
    double multa = 0, juros = 0;
    if (t.dias > 0) {
        multa = t.saldo * t.percentualMulta / 100.0;
        juros = t.saldo * t.percentualJuros * t.dias / 100.0;
    }
    t.valorMulta = centavosRenegociacao(multa);
    t.valorJuros = centavosRenegociacao(juros);
    t.valorTotal = centavosRenegociacao(t.saldo + multa + juros);
    return t;
}

QList<TituloRenegociado> listarTitulosRenegociacao(long plPessoaId, const QList<long>& plSituacoes,
                                                   long plTituloUnificadoId, const QDate& pdtBase,
                                                   const std::optional<TaxasPadrao>& poPadrao)
{
    QList<TituloRenegociado> titulos;
    if (plSituacoes.isEmpty()) return titulos;
    QString sql = QStringLiteral("SELECT LancamentoID, CondicaoPagamentoID, NumeroDocumento, DataVencimento, "
                                 "ValorOriginalSaldo FROM Lancamento WHERE SensoLancamentoID = 1 AND PessoaID = ? "
                                 "AND UnidadeOperacionalID = ? AND TipoContaAcerto IS NULL AND SituacaoID IN (%1)")
                      .arg(marcadores(int(plSituacoes.size())));
    QVariantList par{idRenegociacao(plPessoaId), idRenegociacao(unidadeAtual())};
    for (long s : plSituacoes) par << idRenegociacao(s);
    if (plSituacoes == QList<long>{kUnificado}) {
        sql += QStringLiteral(" AND TituloUnificadoId = ?");
        par << idRenegociacao(plTituloUnificadoId);
    }
    sql += QStringLiteral(" ORDER BY DataVencimento DESC, LancamentoID DESC");
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        TituloRenegociado t;
        t.lancamentoId = long(rs["LancamentoID"].toLongLong());
        t.numeroDocumento = rs["NumeroDocumento"].toString();
        t.vencimento = rs["DataVencimento"].toDate();
        t.saldo = gfTratarNuloNumero(rs["ValorOriginalSaldo"]);
        const long condicao = long(rs["CondicaoPagamentoID"].toLongLong());
        if (condicao != 0) gfPegarJurosMultaCondicao(condicao, t.percentualJuros, t.percentualMulta);
        if (poPadrao) {
            t.percentualMulta = centavosRenegociacao(poPadrao->multa);
            t.percentualJuros = centavosRenegociacao(poPadrao->juros);
        }
        titulos.append(t);
    }
    rs.fechar();
    for (TituloRenegociado& t : titulos) t = calcularAtraso(t, pdtBase);
    return titulos;
}

TotaisRenegociacao totalizarRenegociacao(const QList<TituloRenegociado>& plEscolhidos, double pdDesconto)
{
    TotaisRenegociacao r;
    for (const TituloRenegociado& t : plEscolhidos) {
        r.titulos = centavosRenegociacao(r.titulos + centavosRenegociacao(t.saldo));
        r.multaJuros = centavosRenegociacao(r.multaJuros + t.valorMulta + t.valorJuros);
    }
    r.desconto = centavosRenegociacao(pdDesconto);
    r.total = centavosRenegociacao(r.titulos + r.multaJuros - r.desconto);
    return r;
}

std::optional<QList<ParcelaCalculada>> parcelasRenegociacao(double pdTotal, long plCondicaoPagamentoId,
                                                            const QDate& pdtBase, const QDate& pdtVencimentoUnico)
{
    std::optional<CondicaoParcelas> c = condicaoRenegociacao(plCondicaoPagamentoId);
    if (plCondicaoPagamentoId > 0 && (!c || c->quantidadeParcelas <= 0)) return std::nullopt;
    if (!c) c = CondicaoParcelas{};
    if (plCondicaoPagamentoId <= 0) c->quantidadeParcelas = 1;
    QList<ParcelaCalculada> parcelas = calcularParcelas(pdTotal, *c, pdtBase);
    if (plCondicaoPagamentoId <= 0 && pdtVencimentoUnico.isValid())
        for (ParcelaCalculada& p : parcelas) p.vencimento = pdtVencimentoUnico;
    return parcelas;
}

QString numeroDocumentoRenegociacao(long plNumero, int piParcela)
{
    QString n = QStringLiteral("REN") + cincoDigitos(plNumero);
    if (piParcela > 0) n += QLatin1Char('-') + QString::number(piParcela);
    return n;
}

comum::Resultado gerarRenegociacao(const DadosRenegociacao& d, qint16 piPermissao, long* plNumero)
{
    if (d.titulos.isEmpty())
        return comum::Resultado::falha(QStringLiteral("Não foram informados os titulos negociados."));
    if (d.totais.total <= 0)
        return comum::Resultado::falha(QStringLiteral("O Total a Receber deve ser maior que zero."),
                                       QStringLiteral("txtDesconto"));
    const std::optional<QList<ParcelaCalculada>> parcelas =
        parcelasRenegociacao(d.totais.total, d.condicaoPagamentoId, d.dataBase, d.dataVencimento);
    if (!parcelas || parcelas->isEmpty())
        return comum::Resultado::falha(QStringLiteral("A condição de pagamento escolhida não gera parcelas."),
                                       QStringLiteral("cmbCondicoes"));
    long numero = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado aberto =
                comum::recusarMesFechado(d.data, QStringLiteral("Data"), QStringLiteral("txtData"));
            !aberto)
            return aberto;
        // The chosen titles must still be the client's open ones, as they were listed.
        QVariantList ids;
        for (long id : d.titulos) ids << idRenegociacao(id);
        const QString onde = QStringLiteral(" WHERE LancamentoID IN (%1) AND SensoLancamentoID = 1 AND PessoaID = ? "
                                            "AND UnidadeOperacionalID = ? AND SituacaoID IN (1, 3, 5) AND "
                                            "TipoContaAcerto IS NULL")
                                 .arg(marcadores(int(ids.size())));
        const QVariantList filtro = ids + QVariantList{idRenegociacao(d.pessoaId), idRenegociacao(unidadeAtual())};
        if (calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM Lancamento") + onde, filtro).toLongLong()
            != d.titulos.size())
            return comum::Resultado::falha(QStringLiteral("Os títulos escolhidos foram alterados em outra estação; "
                                                          "liste-os novamente."));
        const int cabecalho = gfInserirComNovoID(
            QStringLiteral("TituloUnificado"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO TituloUnificado (TituloUnificadoId, UnidadeOperacionalID, "
                                   "CentroCustoId, TipoLancamentoId, CondicaoPagamentoId, PessoaId, "
                                   "PlanoContaAcrescimoId, PlanoContaDescontoId, Data, DataBaseNegociacao, "
                                   "DataVencimento, ValorTotalDoTitulos, ValorTotalMultaJuro, ValorTotalDescontos, "
                                   "ValorTotalNegociado, Descricao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?)"),
                    piPermissao, false,
                    {idRenegociacao(id), idRenegociacao(unidadeAtual()), idOuNulo(d.centroCustoId),
                     idOuNulo(d.tipoLancamentoId), idRenegociacao(d.condicaoPagamentoId), idRenegociacao(d.pessoaId),
                     idOuNulo(d.planoAcrescimoId), idOuNulo(d.planoDescontoId), d.data, d.dataBase,
                     d.dataVencimento.isValid() ? QVariant(d.dataVencimento) : QVariant(), d.totais.titulos,
                     d.totais.multaJuros, d.totais.desconto, d.totais.total, textoOuNulo(d.descricao.left(255))});
            },
            &numero);
        if (cabecalho != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        for (const ParcelaCalculada& p : *parcelas)
            if (inserirParcelaRenegociacao(d, numero, p, piPermissao) != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        if (d.totais.multaJuros > 0 && inserirEntradaRenegociacao(d, numero, true, piPermissao) != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        if (d.totais.desconto > 0 && inserirEntradaRenegociacao(d, numero, false, piPermissao) != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 12, TituloUnificadoId = ?") + onde,
                          piPermissao, false, QVariantList{idRenegociacao(numero)} + filtro));
    });
    if (r.ok && plNumero) *plNumero = numero;
    return r;
}

std::optional<RenegociacaoCarregada> carregarRenegociacao(long plNumero)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT u.*, p.Nome, p.CpfCnpj, p.TipoPessoaID, cc.Descricao AS DescricaoCentroCusto, "
                            "t.Descricao AS DescricaoTipo, c.Descricao AS DescricaoCondicao, "
                            "pa.Descricao AS DescricaoAcrescimo, pd.Descricao AS DescricaoDesconto "
                            "FROM (((((TituloUnificado u INNER JOIN Pessoa p ON p.PessoaID = u.PessoaId) "
                            "LEFT JOIN CentroCusto cc ON cc.CentroCustoID = u.CentroCustoId) "
                            "LEFT JOIN TipoLancamento t ON t.TipoLancamentoID = u.TipoLancamentoId) "
                            "LEFT JOIN CondicaoPagamento c ON c.CondicaoPagamentoID = u.CondicaoPagamentoId) "
                            "LEFT JOIN PlanoConta pa ON pa.PlanoContaID = u.PlanoContaAcrescimoId) "
                            "LEFT JOIN PlanoConta pd ON pd.PlanoContaID = u.PlanoContaDescontoId "
                            "WHERE u.TituloUnificadoId = ? AND u.UnidadeOperacionalID = ?"),
                        {idRenegociacao(plNumero), idRenegociacao(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    RenegociacaoCarregada r;
    r.numero = plNumero;
    r.data = rs["Data"].toDate();
    r.dataBase = rs["DataBaseNegociacao"].toDate();
    r.dataVencimento = rs["DataVencimento"].toDate();
    r.pessoaId = long(rs["PessoaId"].toLongLong());
    r.nomePessoa = rs["Nome"].toString();
    r.cpfCnpj = rs["CpfCnpj"].toString();
    r.tipoPessoaId = long(rs["TipoPessoaID"].toLongLong());
    r.centroCustoId = long(rs["CentroCustoId"].toLongLong());
    r.tipoLancamentoId = long(rs["TipoLancamentoId"].toLongLong());
    r.condicaoPagamentoId = long(rs["CondicaoPagamentoId"].toLongLong());
    r.planoAcrescimoId = long(rs["PlanoContaAcrescimoId"].toLongLong());
    r.planoDescontoId = long(rs["PlanoContaDescontoId"].toLongLong());
    r.descricaoCentroCusto = rs["DescricaoCentroCusto"].toString();
    r.descricaoTipo = rs["DescricaoTipo"].toString();
    r.descricaoCondicao = rs["DescricaoCondicao"].toString();
    r.descricaoAcrescimo = r.planoAcrescimoId > 0 ? rs["DescricaoAcrescimo"].toString() : QString();
    r.descricaoDesconto = r.planoDescontoId > 0 ? rs["DescricaoDesconto"].toString() : QString();
    r.totais.titulos = gfTratarNuloNumero(rs["ValorTotalDoTitulos"]);
    r.totais.multaJuros = gfTratarNuloNumero(rs["ValorTotalMultaJuro"]);
    r.totais.desconto = gfTratarNuloNumero(rs["ValorTotalDescontos"]);
    r.totais.total = gfTratarNuloNumero(rs["ValorTotalNegociado"]);
    r.descricao = rs["Descricao"].toString();
    return r;
}

bool renegociacaoTemParcelaBaixada(long plNumero)
{
    // New installments carry no account; a settlement row of one, even partial, is money received.
    return calc::existeLinha(QStringLiteral(
                                 "SELECT l.LancamentoID FROM Lancamento l WHERE l.TituloUnificadoId = ? AND "
                                 "(l.PlanoContaID IS NULL OR l.PlanoContaID = 0) AND l.SituacaoID <> 12 AND "
                                 "(l.SituacaoID IN (6, 10) OR EXISTS (SELECT 1 FROM LancamentoBaixas b WHERE "
                                 "b.LancamentoID = l.LancamentoID))"),
                             {idRenegociacao(plNumero)});
}

comum::Resultado excluirRenegociacao(long plNumero, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (!calc::existeLinha(QStringLiteral("SELECT TituloUnificadoId FROM TituloUnificado WHERE "
                                              "TituloUnificadoId = ? AND UnidadeOperacionalID = ?"),
                               {idRenegociacao(plNumero), idRenegociacao(unidadeAtual())}))
            return comum::Resultado::falha(comum::kErroGravacao);
        const QDate data = calc::primeiroValor(QStringLiteral("SELECT Data FROM TituloUnificado WHERE "
                                                              "TituloUnificadoId = ?"),
                                               {idRenegociacao(plNumero)})
                               .toDate();
        if (comum::Resultado aberto = comum::recusarMesFechado(data, QStringLiteral("Data"), QStringLiteral("txtData"));
            !aberto)
            return aberto;
        // Read under the write lock: an installment paid meanwhile keeps the renegotiation.
        if (renegociacaoTemParcelaBaixada(plNumero))
            return comum::Resultado::emCaixa(ksExclusaoRenegociacaoNegada, comum::Caixa::Erro);
        const QVariant n = idRenegociacao(plNumero);
        const struct {
            const char* sql;
            QVariantList par;
        } passos[] = {
            {"DELETE FROM Lancamento WHERE TituloUnificadoId = ? AND SituacaoID <> 12", {n}},
            {"UPDATE Lancamento SET SituacaoID = 5, TituloUnificadoId = Null WHERE TituloUnificadoId = ? AND "
             "SituacaoID = 12 AND DataVencimento >= ?",
             {n, gdtDataTrabalho}},
            {"UPDATE Lancamento SET SituacaoID = 3, TituloUnificadoId = Null WHERE TituloUnificadoId = ? AND "
             "SituacaoID = 12",
             {n}},
            {"DELETE FROM TituloUnificado WHERE TituloUnificadoId = ?", {n}},
        };
        for (const auto& p : passos)
            if (gfExecutarSQL(QString::fromLatin1(p.sql), piPermissao, false, p.par) != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
    });
}

QList<LinhaRenegociacao> listarRenegociacoes(long plPessoaId)
{
    QString sql = QStringLiteral("SELECT u.TituloUnificadoId, u.Data, u.DataBaseNegociacao, u.ValorTotalDoTitulos, "
                                 "p.Nome FROM TituloUnificado u INNER JOIN Pessoa p ON p.PessoaID = u.PessoaId "
                                 "WHERE u.UnidadeOperacionalID = ?");
    QVariantList par{idRenegociacao(unidadeAtual())};
    if (plPessoaId > 0) {
        sql += QStringLiteral(" AND u.PessoaId = ?");
        par << idRenegociacao(plPessoaId);
    }
    sql += QStringLiteral(" ORDER BY u.Data DESC, u.TituloUnificadoId DESC");
    QList<LinhaRenegociacao> linhas;
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs["TituloUnificadoId"].toLongLong()), rs["Data"].toDate(), rs["Nome"].toString(),
                       rs["DataBaseNegociacao"].toDate(), gfTratarNuloNumero(rs["ValorTotalDoTitulos"])});
    return linhas;
}

QList<ParcelaGerada> listarParcelasGeradas(long plPessoaId, long plNumero)
{
    QList<ParcelaGerada> linhas;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT l.LancamentoID, l.NumeroDocumento, l.DataVencimento, l.ValorOriginal, "
                            "s.Descricao AS DescricaoSituacao, t.Descricao AS DescricaoTipo FROM (Lancamento l "
                            "INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID) LEFT JOIN TipoLancamento t ON "
                            "t.TipoLancamentoID = l.TipoLancamentoID WHERE l.SituacaoID IN (1, 3, 5, 6) AND "
                            "l.TituloUnificadoId = ? AND l.SensoLancamentoID = 1 AND l.PessoaID = ? AND "
                            "(l.PlanoContaID IS NULL OR l.PlanoContaID = 0) AND l.UnidadeOperacionalID = ? "
                            "ORDER BY l.DataVencimento, l.LancamentoID"),
                        {idRenegociacao(plNumero), idRenegociacao(plPessoaId), idRenegociacao(unidadeAtual())});
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs["LancamentoID"].toLongLong()), rs["NumeroDocumento"].toString(),
                       rs["DescricaoTipo"].toString(), gfTratarNuloNumero(rs["ValorOriginal"]),
                       rs["DataVencimento"].toDate(), rs["DescricaoSituacao"].toString()});
    return linhas;
}

} // namespace contas
