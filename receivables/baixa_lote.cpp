#include "receivables/baixa_lote.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/log_sistema.h"
#include "common/nulos.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

const QString kStatusLote =
    QStringLiteral("SELECT SituacaoID, ValorOriginalSaldo FROM Lancamento WHERE "
                   "LancamentoID = ? AND UnidadeOperacionalID = ? AND SensoLancamentoID = ? AND "
                   "TipoContaAcerto IS NULL");

const QString kLiquidarLote =
    QStringLiteral("UPDATE Lancamento SET SituacaoID = ?, ValorOriginalSaldo = 0 WHERE LancamentoID = ?");

bool situacaoDoLote(long situacao) { return situacao == kPrevisto || situacao == kAtrasado || situacao == kNegociado; }

QString tituloMudou(const LinhaTitulo& t)
{
    return QStringLiteral("O título ") + t.numeroDocumento + QStringLiteral(" (lançamento ")
           + QString::number(t.lancamentoId)
           + QStringLiteral(") foi alterado em outra estação depois da pesquisa; nenhum título foi baixado.");
}

// The run frame of both jobs: one transaction, the progress asked before each title.
ResumoLote executarLote(const QList<LinhaTitulo>& titulos, const ProgressoLote& progresso,
                        const std::function<comum::Resultado(const LinhaTitulo&)>& passo)
{
    ResumoLote resumo;
    resumo.resultado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        for (int i = 0; i < titulos.size(); ++i) {
            if (progresso && !progresso(i, int(titulos.size()))) {
                resumo.interrompido = true;
                return comum::Resultado::falha(
                    QStringLiteral("Baixa em lote interrompida: nenhum título foi baixado."));
            }
            const comum::Resultado r = passo(titulos[i]);
            if (!r.ok) return r;
            ++resumo.baixados;
            resumo.total = gfArredondar(resumo.total + titulos[i].saldoProprio, 2);
        }
        if (progresso) progresso(int(titulos.size()), int(titulos.size()));
        return comum::Resultado::sucesso();
    });
    if (!resumo.resultado.ok) {
        resumo.baixados = 0;
        resumo.total = 0;
    }
    return resumo;
}

} // namespace

QList<LinhaTitulo> listarTitulosLote(long plSenso, const QList<long>& plSituacoes, const QDate& pdtInicio,
                                     const QDate& pdtFim, long plPessoaId)
{
    return listarTitulos({{plSenso}, plSituacoes, pdtInicio, pdtFim, plPessoaId}, OrdemTitulos::VencimentoRecente);
}

QString historicoLote(long plSenso, const QString& psNumero, const QString& psNome)
{
    return (plSenso == kReceber ? QStringLiteral("Recebimento Docto. n. ") : QStringLiteral("Pagamento Docto. n. "))
           + psNumero + QStringLiteral(" - ") + psNome;
}

QString perguntaLote(int piQuantidade, double pdTotal)
{
    return QStringLiteral("Confirma a baixa do(s) ") + QString::number(piQuantidade)
           + QStringLiteral(" título(s) selecionado(s), no montante de ") + gfFormatarValor(pdTotal)
           + QStringLiteral(" ?");
}

ResumoLote baixarEmLote(const DadosLote& pdLote, const QList<LinhaTitulo>& plTitulos, const QString& psTela,
                        qint16 piPermissao, const ProgressoLote& pfProgresso)
{
    return executarLote(plTitulos, pfProgresso, [&](const LinhaTitulo& t) -> comum::Resultado {
        if (comum::Resultado aberto = comum::recusarMesFechado(pdLote.dataBaixa, QStringLiteral("Data Pagamento"),
                                                               QStringLiteral("txtDataBaixa"));
            !aberto)
            return aberto;
        // Read under the write lock: the title must still be open as the list showed it.
        db::Recordset rs = calc::consultar(kStatusLote, {qlonglong(t.lancamentoId), qlonglong(unidadeAtual()),
                                                         qlonglong(pdLote.senso)});
        if (rs.eof()) return comum::Resultado::falha(tituloMudou(t));
        const long situacao = long(rs["SituacaoID"].toLongLong());
        const double saldo = gfArredondar(gfTratarNuloNumero(rs["ValorOriginalSaldo"]), 2);
        rs.fechar();
        if (!situacaoDoLote(situacao) || saldo != gfArredondar(t.saldoProprio, 2) || saldo <= 0)
            return comum::Resultado::falha(tituloMudou(t));
        DadosBaixa b;
        b.lancamentoId = t.lancamentoId;
        // A negotiated title was paid by the discount operation: no money enters an account.
        if (situacao != kNegociado) {
            b.contaCaixaId = pdLote.contaCaixaId;
            b.contaMovimentoId = pdLote.contaCaixaId > 0 ? 0 : pdLote.contaMovimentoId;
        }
        b.tipoLancamentoId = pdLote.tipoLancamentoId > 0 ? pdLote.tipoLancamentoId : t.tipoLancamentoId;
        const QString numero = gfAparar(pdLote.numeroDocumento);
        b.numeroDocumento = numero.isEmpty() ? t.numeroDocumento : numero;
        b.descricao = historicoLote(pdLote.senso, t.numeroDocumento, t.nomeParte).left(kTamanhoHistorico);
        b.dataBaixa = pdLote.dataBaixa;
        b.valor = saldo;
        // The whole balance is paid: the title is settled and nothing stays open.
        long chave = 0;
        if (inserirLinhaBaixa(b, piPermissao, &chave) != kSqlExecutado
            || gfExecutarSQL(kLiquidarLote, piPermissao, false, {qlonglong(kPago), qlonglong(t.lancamentoId)})
                   != kSqlExecutado
            || gfGravarLogSistema(psTela, QStringLiteral("INCLUIR"), b.dataBaixa, t.lancamentoId, saldo, b.descricao)
                   != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso();
    });
}

ResumoLote cancelarEmLote(const QList<LinhaTitulo>& plTitulos, const QString& psTela, qint16 piPermissao,
                          const ProgressoLote& pfProgresso)
{
    return executarLote(plTitulos, pfProgresso,
                        [&](const LinhaTitulo& t) { return cancelarTitulo(t.lancamentoId, psTela, piPermissao); });
}

} // namespace contas
