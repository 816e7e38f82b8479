#include "treasury/devolucao_titulos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "treasury/desconto_recebimentos.h"
#include "receivables/titulos.h"

#include <QStringList>

namespace tesouraria {

namespace {

qlonglong unidadeDevolucao() { return calc::unidadeAtual(); }

const QString ksSelecaoNegociado =
    QStringLiteral("SELECT DISTINCT l.LancamentoID, t.TitulosNegociadosID, t.DataEvento, t.CompradorID, "
                   "t.CentroCustoID, l.SituacaoID, l.TipoLancamentoID, l.PessoaID, l.NumeroDocumento, "
                   "l.DataEmissao, l.DataVencimento, l.ValorOriginal FROM Lancamento l INNER JOIN "
                   "TitulosNegociados t ON t.TitulosNegociadosID = l.TitulosNegociadosID WHERE "
                   "l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = 1 AND l.PagamentoDesconto IS NULL AND ");

TituloNegociado lerNegociado(db::Recordset& rs)
{
    TituloNegociado t;
    t.lancamentoId = long(rs.campo(0).toLongLong());
    t.operacao = long(rs.campo(1).toLongLong());
    t.negociacao = rs.campo(2).toDate();
    t.compradorId = long(rs.campo(3).toLongLong());
    t.centroCustoId = long(rs.campo(4).toLongLong());
    t.situacaoId = long(rs.campo(5).toLongLong());
    t.tipoLancamentoId = long(rs.campo(6).toLongLong());
    t.pessoaId = long(rs.campo(7).toLongLong());
    t.numeroDocumento = rs.campo(8).toString();
    t.emissao = rs.campo(9).toDate();
    t.vencimento = rs.campo(10).toDate();
    t.valor = rs.campo(11).toDouble();
    return t;
}

int apagarDevolucao(long titulo, qint16 permissao)
{
    const int r = gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoID IN (SELECT "
                                               "LancamentoID FROM Lancamento WHERE DevolucaoTituloNegociado = ?)"),
                                permissao, false, {qlonglong(titulo)});
    if (r != kSqlExecutado) return r;
    return gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE DevolucaoTituloNegociado = ?"), permissao, false,
                         {qlonglong(titulo)});
}

// One settled payable of the return with its settlement row; plConta names the account only on the debit.
bool inserirEntrada(const TituloNegociado& t, const Devolucao& d, const QString& historico, const QString& numero,
                    double valor, long plano, const ContaFinanceira& conta, qint16 permissao)
{
    long id = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Lancamento"),
        [&](long k) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                               "ValorOriginalSaldo, NotaFiscalID, TransacaoID, ContaMovimentoID, SensoLancamentoID, "
                               "TipoLancamentoID, PlanoContaID, PessoaID, Descricao, NumeroDocumento, DataEmissao, "
                               "DataVencimento, DataBaixa, ValorOriginal, ValorBaixa, DevolucaoTituloNegociado, "
                               "UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, 6, 0, Null, Null, Null, 2, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                permissao, false,
                {unidadeDevolucao(), contas::idOuNulo(t.centroCustoId), qlonglong(k),
                 contas::idOuNulo(t.tipoLancamentoId), contas::idOuNulo(plano), contas::pessoaOuNulo(t.compradorId),
                 historico.left(contas::kTamanhoHistorico), contas::textoOuNulo(numero), d.data, d.data, d.data, valor,
                 valor, qlonglong(t.lancamentoId), qlonglong(glUsuarioID), gdtDataTrabalho});
        },
        &id);
    if (r != kSqlExecutado) return false;
    contas::DadosBaixa b;
    b.lancamentoId = id;
    b.contaCaixaId = conta.tipo == TipoConta::Caixa ? conta.id : 0;
    b.contaMovimentoId = conta.tipo == TipoConta::Banco ? conta.id : 0;
    b.tipoLancamentoId = t.tipoLancamentoId;
    b.numeroDocumento = t.numeroDocumento;
    b.descricao = historico.left(contas::kTamanhoHistorico);
    b.dataBaixa = d.data;
    b.valor = valor;
    return contas::inserirLinhaBaixa(b, permissao, nullptr) == kSqlExecutado;
}

} // namespace

QString gfMensagemNegociadosMesmoNumero(const QList<long>& plIds)
{
    QStringList ids;
    for (long id : plIds) ids << QString::number(id);
    return QStringLiteral("Foram encontrados ") + QString::number(plIds.size())
           + QStringLiteral(" Lançamento(s) com esse mesmo número de documento, ") + QChar('\n')
           + QStringLiteral("Lançamento(s): ") + ids.join(QStringLiteral(", "));
}

QString gfHistoricoEncargosDevolucao(const QString& psNumero, long plTitulo)
{
    return QStringLiteral("Laçto. de encargos sobre devolução do titulo n. ") + psNumero
           + QStringLiteral(" - Lançamento: ") + QString::number(plTitulo);
}

QString gfHistoricoDebitoDevolucao(const QString& psNumero, long plTitulo)
{
    return QStringLiteral("Débito ref. devolução do título n.º ") + psNumero + QStringLiteral(" - Lançamento:")
           + QString::number(plTitulo);
}

long gfSituacaoAposDevolucao(const QDate& pdtVencimento, const QDate& pdtTrabalho)
{
    return contas::situacaoPorVencimento(pdtVencimento, pdtTrabalho);
}

QList<TituloNegociado> gfTitulosNegociadosPorNumero(const QString& psNumero)
{
    QList<TituloNegociado> lista;
    db::Recordset rs =
        calc::consultar(ksSelecaoNegociado + QStringLiteral("l.NumeroDocumento = ? ORDER BY l.LancamentoID"),
                        {unidadeDevolucao(), psNumero.trimmed()});
    for (; !rs.eof(); rs.moveNext()) lista.append(lerNegociado(rs));
    return lista;
}

std::optional<TituloNegociado> gfCarregarTituloNegociado(long plLancamentoId)
{
    db::Recordset rs = calc::consultar(ksSelecaoNegociado + QStringLiteral("l.LancamentoID = ?"),
                                       {unidadeDevolucao(), qlonglong(plLancamentoId)});
    if (rs.eof()) return std::nullopt;
    return lerNegociado(rs);
}

std::optional<DevolucaoGravada> gfLerDevolucao(long plLancamentoId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT b.ContaCaixaID, b.ContaMovimentoID, b.ValorTotalBaixa, b.DataBaixa FROM Lancamento l "
                       "INNER JOIN LancamentoBaixas b ON b.LancamentoID = l.LancamentoID WHERE "
                       "l.DevolucaoTituloNegociado = ? AND l.UnidadeOperacionalID = ? AND (b.ContaCaixaID IS NOT NULL "
                       "OR b.ContaMovimentoID IS NOT NULL) ORDER BY l.LancamentoID, b.LancamentoBaixasID"),
        {qlonglong(plLancamentoId), unidadeDevolucao()});
    if (rs.eof()) return std::nullopt;
    DevolucaoGravada d;
    const long caixa = long(rs.campo(0).toLongLong());
    const long banco = long(rs.campo(1).toLongLong());
    d.conta = banco > 0 ? ContaFinanceira{TipoConta::Banco, banco} : ContaFinanceira{TipoConta::Caixa, caixa};
    d.totalDebito = rs.campo(2).toDouble();
    d.data = rs.campo(3).toDate();
    rs.fechar();
    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT l.ValorOriginal, l.PlanoContaID, p.Descricao FROM Lancamento l LEFT JOIN PlanoConta p "
                       "ON p.PlanoContaID = l.PlanoContaID WHERE l.DevolucaoTituloNegociado = ? AND "
                       "l.UnidadeOperacionalID = ? AND l.PlanoContaID IS NOT NULL ORDER BY l.LancamentoID"),
        {qlonglong(plLancamentoId), unidadeDevolucao()});
    if (!e.eof()) {
        d.temEncargos = true;
        d.encargos = e.campo(0).toDouble();
        d.planoContaId = long(e.campo(1).toLongLong());
        d.descricaoPlano = e.campo(2).toString();
    }
    return d;
}

comum::Resultado gfRecusarDevolucaoFechada(const QDate& pdtData)
{
    return comum::recusarMesFechado(pdtData, QStringLiteral("Data do Lançamento/Débito"),
                                    QStringLiteral("txtDataTransacao"));
}

comum::Resultado gfGravarDevolucao(const Devolucao& d, qint16 piPermissao)
{
    if (!d.conta.escolhida()) return comum::Resultado::falha(ksContaDeveSerSelecionada, QStringLiteral("cmbConta"));
    // Charges below zero would debit the account less than the title the buyer gave back.
    if (gfArredondar(d.encargos, 2) < 0)
        return comum::Resultado::falha(ksEncargosNegativos, QStringLiteral("txtValorEncargos"));
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const std::optional<TituloNegociado> t = gfCarregarTituloNegociado(d.tituloId);
        if (!t) return comum::Resultado::falha(ksNegociadoNaoEncontrado);
        if (t->situacaoId == contas::kPago) return comum::Resultado::falha(ksTituloBaixadoNaoDevolve);
        // The return replaced goes too: neither its date nor the new one may lie in a closed month.
        const std::optional<DevolucaoGravada> anterior = gfLerDevolucao(t->lancamentoId);
        for (const QDate& dia : {d.data, anterior ? anterior->data : QDate()})
            if (comum::Resultado aberto = gfRecusarDevolucaoFechada(dia); !aberto) return aberto;
        const double encargos = gfArredondar(d.encargos, 2);
        const double total = gfArredondar(t->valor + encargos, 2);
        if (apagarDevolucao(t->lancamentoId, piPermissao) != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ?"), piPermissao,
                             false,
                             {qlonglong(gfSituacaoAposDevolucao(t->vencimento, gdtDataTrabalho)),
                              qlonglong(t->lancamentoId)})
                   != kSqlExecutado
            || !inserirEntrada(*t, d, gfHistoricoEncargosDevolucao(t->numeroDocumento, t->lancamentoId),
                               t->numeroDocumento, encargos, d.planoContaId, {}, piPermissao)
            || !inserirEntrada(*t, d, gfHistoricoDebitoDevolucao(t->numeroDocumento, t->lancamentoId),
                               QString::number(t->lancamentoId), total, 0, d.conta, piPermissao))
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

comum::Resultado gfExcluirDevolucao(long plLancamentoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const std::optional<TituloNegociado> t = gfCarregarTituloNegociado(plLancamentoId);
        if (!t) return comum::Resultado::falha(ksNegociadoNaoEncontrado);
        if (t->situacaoId == contas::kPago) return comum::Resultado::falha(ksTituloBaixadoNaoDevolve);
        if (const std::optional<DevolucaoGravada> g = gfLerDevolucao(t->lancamentoId))
            if (comum::Resultado aberto = gfRecusarDevolucaoFechada(g->data); !aberto) return aberto;
        if (apagarDevolucao(t->lancamentoId, piPermissao) != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 10 WHERE LancamentoID = ?"),
                             piPermissao, false, {qlonglong(t->lancamentoId)})
                   != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
    });
}

} // namespace tesouraria
