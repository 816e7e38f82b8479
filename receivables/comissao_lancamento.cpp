#include "receivables/comissao_lancamento.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "common/moldura_relatorio.h"
#include "common/nulos.h"
#include "receivables/comissao_calculo.h"
#include "receivables/faixas_valores.h"
#include "receivables/lancamento_titulo.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

const QString kTelaComissaoPagar = QStringLiteral("Lançamento Financeiro [Comissão - Contas a Pagar]");

QVariant idPagar(long id) { return qlonglong(id); }
double centavosPagar(double v) { return gfArredondar(v, 2); }
QString dataTela(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

const QString kNaoTomado = QStringLiteral("(%1 IS NULL OR %1 = 0)");

DadosProcessamento lerProcessamento(const db::Recordset& rs)
{
    DadosProcessamento d;
    d.id = long(rs["ComissaoProcessamentoID"].toLongLong());
    d.dataProcessamento = rs["DataProcessamento"].toDate();
    d.inicio = rs["DataInicio"].toDate();
    d.fim = rs["DataFinal"].toDate();
    d.vencimento = rs["DataVencimento"].toDate();
    d.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    d.planoContaId = long(rs["PlanoContaID"].toLongLong());
    d.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    return d;
}

struct GrupoVendedor {
    long vendedorId = 0;
    double base = 0, desconto = 0, comissao = 0;
};

QList<GrupoVendedor> gruposVendedores(const DadosProcessamento& d)
{
    const bool porVenda = d.origem == kPagamentoPorVenda;
    const QString sql =
        porVenda ? QStringLiteral("SELECT t.VendedorID, SUM(t.BaseComissao) AS Base, SUM(t.BaseDescontoComissao) AS "
                                  "Desconto, SUM(t.ValorComissao) AS Comissao FROM Transacao t WHERE "
                                  "t.UnidadeOperacionalID = ? AND t.Data >= ? AND t.Data <= ? AND ")
                       + kNaoTomado.arg(QStringLiteral("t.ComissaoProcessamentoID"))
                 : QStringLiteral("SELECT t.VendedorID, SUM(l.BaseComissao) AS Base, SUM(l.BaseDescontoComissao) AS "
                                  "Desconto, SUM(l.ValorComissao) AS Comissao FROM Lancamento l INNER JOIN Transacao t "
                                  "ON t.TransacaoID = l.TransacaoID WHERE t.UnidadeOperacionalID = ? AND "
                                  "l.DataVencimento >= ? AND l.DataVencimento <= ? AND l.SituacaoID = 6 AND "
                                  "l.TipoContaAcerto IS NULL AND ")
                       + kNaoTomado.arg(QStringLiteral("l.ComissaoLancamentoID"));
    QList<GrupoVendedor> grupos;
    db::Recordset rs = calc::consultar(sql + QStringLiteral(" AND ") + filtroVendasComissao(QStringLiteral("t"))
                                           + QStringLiteral(" GROUP BY t.VendedorID ORDER BY t.VendedorID"),
                                       {idPagar(unidadeAtual()), d.inicio, d.fim});
    for (; !rs.eof(); rs.moveNext())
        grupos.append({long(rs["VendedorID"].toLongLong()), gfTratarNuloNumero(rs["Base"]),
                       gfTratarNuloNumero(rs["Desconto"]), gfTratarNuloNumero(rs["Comissao"])});
    return grupos;
}

// Marks what the seller's payable took. The titles go first: by received values exactly the
// titles the run selected, by sale date those of the sales not yet taken; then the sales dated
// in the period. Marked the other way round, titles of sales just marked stayed free and a
// later run by received values paid them again.
bool marcarFontes(const DadosProcessamento& d, long vendedor, long pagamento, qint16 permissao)
{
    const QString vendasLivres = QStringLiteral("SELECT t.TransacaoID FROM Transacao t WHERE t.VendedorID = ? AND "
                                                "t.UnidadeOperacionalID = ? AND ")
                                 + filtroVendasComissao(QStringLiteral("t"));
    const QString titulos =
        QStringLiteral("UPDATE Lancamento SET ComissaoLancamentoID = ? WHERE SituacaoID = 6 AND DataVencimento >= ? "
                       "AND DataVencimento <= ? AND TipoContaAcerto IS NULL AND ")
        + kNaoTomado.arg(QStringLiteral("ComissaoLancamentoID")) + QStringLiteral(" AND TransacaoID IN (")
        + vendasLivres
        + (d.origem == kPagamentoPorVenda
               ? QStringLiteral(" AND ") + kNaoTomado.arg(QStringLiteral("t.ComissaoProcessamentoID"))
               : QString())
        + QStringLiteral(")");
    if (gfExecutarSQL(titulos, permissao, false,
                      {idPagar(pagamento), d.inicio, d.fim, idPagar(vendedor), idPagar(unidadeAtual())})
        != kSqlExecutado)
        return false;
    return gfExecutarSQL(QStringLiteral("UPDATE Transacao SET ComissaoProcessamentoID = ? WHERE VendedorID = ? AND "
                                        "UnidadeOperacionalID = ? AND Data >= ? AND Data <= ? AND ")
                             + kNaoTomado.arg(QStringLiteral("ComissaoProcessamentoID")) + QStringLiteral(" AND ")
                             + filtroVendasComissao(),
                         permissao, false, {idPagar(d.id), idPagar(vendedor), idPagar(unidadeAtual()), d.inicio, d.fim})
           == kSqlExecutado;
}

// Releases the sources of the processing and deletes its payables through the title routine
// (which keeps its audit row and refuses a paid title).
comum::Resultado liberarProcessamento(long numero, qint16 permissao)
{
    if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET ComissaoLancamentoID = Null WHERE ComissaoLancamentoID IN "
                                     "(SELECT p.LancamentoID FROM Lancamento p WHERE p.ComissaoProcessamentoID = ?)"),
                      permissao, false, {idPagar(numero)})
            != kSqlExecutado
        || gfExecutarSQL(QStringLiteral("UPDATE Transacao SET ComissaoProcessamentoID = Null WHERE "
                                        "ComissaoProcessamentoID = ?"),
                         permissao, false, {idPagar(numero)})
               != kSqlExecutado)
        return comum::Resultado::falha(ksErroProcessamento);
    QList<long> pagamentos;
    {
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE ComissaoProcessamentoID = ?"),
                            {idPagar(numero)});
        for (; !rs.eof(); rs.moveNext()) pagamentos << long(rs["LancamentoID"].toLongLong());
    }
    for (long id : pagamentos)
        if (comum::Resultado r = excluirTitulo(id, kTelaComissaoPagar, permissao); !r) return r;
    return comum::Resultado::sucesso();
}

// The payable of one seller with its commission figures; 0 when it was not kept.
long inserirPagamento(const DadosProcessamento& d, const GrupoVendedor& g, qint16 permissao, comum::Resultado& falha,
                      double& liquido)
{
    const double imposto = gfCalcularIRRFVendedor(g.vendedorId, d.vencimento, g.comissao);
    DadosTitulo t;
    t.senso = kPagar;
    t.pessoaId = g.vendedorId;
    t.planoContaId = d.planoContaId;
    t.centroCustoId = d.centroCustoId;
    t.tipoLancamentoId = d.tipoLancamentoId;
    t.descricao = descricaoComissao(d.origem, d.inicio, d.fim).left(kTamanhoHistorico);
    t.emissao = gdtDataTrabalho;
    t.vencimento = d.vencimento;
    t.valor = centavosPagar(g.comissao - imposto);
    liquido = t.valor;
    falha = inserirTitulo(t, kTelaComissaoPagar, permissao);
    if (!falha) return 0;
    if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET BaseComissao = ?, BaseDescontoComissao = ?, "
                                     "ValorComissao = ?, ValorComissaoIRF = ?, ValorImposto = ?, ValorBruto = ?, "
                                     "ComissaoProcessamentoID = ? WHERE LancamentoID = ?"),
                      permissao, false,
                      {centavosPagar(g.base), centavosPagar(g.desconto), centavosPagar(g.comissao), imposto, imposto,
                       centavosPagar(g.comissao), idPagar(d.id), idPagar(t.lancamentoId)})
        != kSqlExecutado) {
        falha = comum::Resultado::falha(ksErroProcessamento);
        return 0;
    }
    return t.lancamentoId;
}

} // namespace

QString legendaOrigemPagamento(int piOrigem)
{
    switch (piOrigem) {
    case kPagamentoPorVenda: return QStringLiteral("Por Data da Venda/Transação");
    case kPagamentoPorRecebimento: return QStringLiteral("Cálculo com base nos valores recebidos");
    default: return QStringLiteral("Por data da Recebimento");
    }
}

QString rotuloPeriodoComissao(int piOrigem)
{
    switch (piOrigem) {
    case kPagamentoPorVenda: return QStringLiteral("Período de Vendas/Transação");
    case kPagamentoPorRecebimento: return QStringLiteral("Período de recebimento/pago");
    default: return QStringLiteral("Período de Vendas/Recebimento");
    }
}

QString descricaoComissao(int piOrigem, const QDate& pdtInicio, const QDate& pdtFim)
{
    return QStringLiteral("Lançamento de Comissão do ") + rotuloPeriodoComissao(piOrigem) + QChar(' ')
           + dataTela(pdtInicio) + QStringLiteral(" a ") + dataTela(pdtFim);
}

QList<DadosProcessamento> listarProcessamentos(const QDate& pdtDe, const QDate& pdtAte)
{
    QList<DadosProcessamento> lista;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT * FROM ComissaoProcessamento WHERE DataProcessamento >= ? AND DataProcessamento <= ? "
                       "AND UnidadeOperacionalID = ? ORDER BY DataInicio, DataFinal, ComissaoProcessamentoID"),
        {pdtDe, pdtAte, idPagar(unidadeAtual())});
    for (; !rs.eof(); rs.moveNext()) lista << lerProcessamento(rs);
    return lista;
}

std::optional<DadosProcessamento> carregarProcessamento(long plId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT * FROM ComissaoProcessamento WHERE "
                                                      "ComissaoProcessamentoID = ? AND UnidadeOperacionalID = ?"),
                                       {idPagar(plId), idPagar(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    return lerProcessamento(rs);
}

QList<ComissaoVendedor> desdobramentoVendedor(long plProcessamentoId)
{
    QList<ComissaoVendedor> linhas;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT l.LancamentoID, l.PessoaID, p.Nome, l.BaseComissao, l.BaseDescontoComissao, "
                            "l.ValorComissao, l.ValorComissaoIRF, l.DataVencimento, l.SituacaoID, s.Descricao AS "
                            "SituacaoDescricao FROM (Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                            "LEFT JOIN Situacao s ON s.SituacaoID = l.SituacaoID WHERE l.ComissaoProcessamentoID = ? "
                            "ORDER BY p.Nome, l.LancamentoID"),
                        {idPagar(plProcessamentoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ComissaoVendedor c;
        c.lancamentoId = long(rs["LancamentoID"].toLongLong());
        c.pessoaId = long(rs["PessoaID"].toLongLong());
        c.nome = rs["Nome"].toString();
        c.base = gfTratarNuloNumero(rs["BaseComissao"]);
        c.desconto = gfTratarNuloNumero(rs["BaseDescontoComissao"]);
        c.comissao = gfTratarNuloNumero(rs["ValorComissao"]);
        c.imposto = gfTratarNuloNumero(rs["ValorComissaoIRF"]);
        c.vencimento = rs["DataVencimento"].toDate();
        c.situacaoId = long(rs["SituacaoID"].toLongLong());
        c.situacao = rs["SituacaoDescricao"].toString();
        linhas << c;
    }
    return linhas;
}

comum::Resultado processamentoAlteravel(long plProcessamentoId)
{
    if (!gfVerificarProcessamentoAberto(plProcessamentoId))
        return comum::Resultado::emCaixa(ksProcessamentoPago, comum::Caixa::Aviso);
    const QDate aberto = comum::primeiroDiaAberto(unidadeAtual());
    const QDate limite = aberto.isValid() ? aberto : QDate(1, 1, 1);
    if (calc::existeLinha(QStringLiteral("SELECT 1 FROM Lancamento WHERE ComissaoProcessamentoID = ? AND "
                                         "(DataFechamento IS NOT NULL OR DataEmissao < ? OR DataVencimento < ?)"),
                          {idPagar(plProcessamentoId), limite, limite}))
        return comum::Resultado::emCaixa(ksProcessamentoMesFechado, comum::Caixa::Aviso);
    return comum::Resultado::sucesso();
}

double gfCalcularIRRFVendedor(long plPessoaId, const QDate& pdtVencimento, double pdComissao)
{
    const QDate primeiro(pdtVencimento.year(), pdtVencimento.month(), 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    const long tipo = long(
        calc::primeiroValor(QStringLiteral("SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = ?"), {idPagar(plPessoaId)})
            .toLongLong());
    if (tipo != 1) {
        const double imposto = centavosPagar(pdComissao * 0.015);
        return imposto < 10 ? 0 : imposto;
    }
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT SUM(ValorComissao) AS Comissoes, SUM(ValorComissaoIRF) AS Retido FROM Lancamento WHERE "
                       "SituacaoID = 6 AND PessoaID = ? AND DataVencimento >= ? AND DataVencimento <= ?"),
        {idPagar(plPessoaId), primeiro, ultimo});
    const double pagas = rs.eof() ? 0 : gfTratarNuloNumero(rs["Comissoes"]);
    const double retido = rs.eof() ? 0 : gfTratarNuloNumero(rs["Retido"]);
    rs.fechar();
    const double base = centavosPagar(pagas + pdComissao);
    const std::optional<Faixa> faixa = faixaDoValor(faixasImpostoRenda(), base);
    const double taxa = faixa ? faixa->valores.value(0) : 0;
    const double deducao = faixa ? faixa->valores.value(1) : 0;
    const double imposto = centavosPagar(base * taxa / 100 - deducao - retido);
    return imposto > 10 ? imposto : 0;
}

ResumoProcessamento processarComissoes(DadosProcessamento& pdDados, qint16 piPermissao)
{
    ResumoProcessamento resumo;
    if (pdDados.origem != kPagamentoPorVenda && pdDados.origem != kPagamentoPorRecebimento) {
        resumo.resultado = comum::Resultado::falha(ksErroProcessamento);
        return resumo;
    }
    if (comum::dataEmMesFechado(pdDados.vencimento)) {
        resumo.resultado = comum::Resultado::falha(ksVencimentoMesFechado, QStringLiteral("txtDataVencimento"));
        return resumo;
    }
    if (comum::dataEmMesFechado(gdtDataTrabalho)) {
        resumo.resultado = comum::Resultado::emCaixa(ksDataTrabalhoMesFechado, comum::Caixa::Aviso);
        return resumo;
    }
    DadosProcessamento d = pdDados;
    resumo.resultado = comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            resumo.lancamentos = 0;
            resumo.total = 0;
            if (d.id > 0) {
                if (!carregarProcessamento(d.id)) return comum::Resultado::falha(ksErroProcessamento);
                if (comum::Resultado r = processamentoAlteravel(d.id); !r) return r;
                if (gfExecutarSQL(QStringLiteral(
                                      "UPDATE ComissaoProcessamento SET DataProcessamento = ?, DataInicio = ?, "
                                      "DataFinal = ?, CentroCustoID = ?, PlanoContaID = ?, TipoLancamentoID = "
                                      "?, DataVencimento = ?, UsuarioAlteracao = ?, DataAlteracao = ? WHERE "
                                      "ComissaoProcessamentoID = ?"),
                                  piPermissao, false,
                                  {gdtDataTrabalho, d.inicio, d.fim, idPagar(d.centroCustoId), idPagar(d.planoContaId),
                                   idPagar(d.tipoLancamentoId), d.vencimento, idPagar(glUsuarioID), gdtDataTrabalho,
                                   idPagar(d.id)})
                    != kSqlExecutado)
                    return comum::Resultado::falha(ksErroProcessamento);
                if (comum::Resultado r = liberarProcessamento(d.id, piPermissao); !r) return r;
            } else {
                long numero = 0;
                const int r = gfInserirComNovoID(
                    QStringLiteral("ComissaoProcessamento"),
                    [&](long id) {
                        return gfExecutarSQL(
                            QStringLiteral("INSERT INTO ComissaoProcessamento (UnidadeOperacionalID, "
                                           "ComissaoProcessamentoID, DataProcessamento, DataInicio, DataFinal, "
                                           "CentroCustoID, PlanoContaID, TipoLancamentoID, DataVencimento, "
                                           "UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            piPermissao, false,
                            {idPagar(unidadeAtual()), idPagar(id), gdtDataTrabalho, d.inicio, d.fim,
                             idPagar(d.centroCustoId), idPagar(d.planoContaId), idPagar(d.tipoLancamentoId),
                             d.vencimento, idPagar(glUsuarioID), gdtDataTrabalho});
                    },
                    &numero);
                if (r != kSqlExecutado) return comum::Resultado::falha(ksErroProcessamento);
                d.id = numero;
            }
            const QList<GrupoVendedor> grupos = gruposVendedores(d);
            if (grupos.isEmpty()) return comum::Resultado::emCaixa(ksNenhumaComissao, comum::Caixa::Erro);
            for (const GrupoVendedor& g : grupos) {
                // Sales without a seller have nobody to pay; nothing positive, nothing to pay.
                if (g.vendedorId <= 0 || centavosPagar(g.comissao) <= 0) continue;
                comum::Resultado falha;
                double liquido = 0;
                const long pagamento = inserirPagamento(d, g, piPermissao, falha, liquido);
                if (pagamento == 0)
                    return falha.mensagem.isEmpty() ? comum::Resultado::falha(ksErroProcessamento) : falha;
                if (!marcarFontes(d, g.vendedorId, pagamento, piPermissao))
                    return comum::Resultado::falha(ksErroProcessamento);
                ++resumo.lancamentos;
                resumo.total = centavosPagar(resumo.total + liquido);
            }
            return comum::Resultado::sucesso();
        },
        ksErroProcessamento);
    if (resumo.resultado.ok)
        pdDados.id = d.id;
    else {
        resumo.lancamentos = 0;
        resumo.total = 0;
    }
    return resumo;
}

comum::Resultado excluirProcessamento(long plProcessamentoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (!carregarProcessamento(plProcessamentoId)) return comum::Resultado::falha(comum::kErroExclusao);
            if (comum::Resultado r = processamentoAlteravel(plProcessamentoId); !r) return r;
            if (comum::Resultado r = liberarProcessamento(plProcessamentoId, piPermissao); !r) return r;
            return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM ComissaoProcessamento WHERE "
                                                                    "ComissaoProcessamentoID = ?"),
                                                     piPermissao, true, {idPagar(plProcessamentoId)}),
                                       comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

} // namespace contas
