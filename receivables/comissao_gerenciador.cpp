#include "receivables/comissao_gerenciador.h"

#include "calc/consultas.h"
#include "calc/leitores_documento.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/mes_fechado.h"
#include "common/nulos.h"
#include "receivables/comissao_calculo.h"
#include "receivables/titulos.h"

#include <QHash>

namespace contas {

namespace {

QVariant idGerenciador(long id) { return qlonglong(id); }

QString notaDaVenda(long t)
{
    QDate emissao, saida;
    bool cancelado = false;
    long motivo = 0;
    return gfPegarDadosNotaFiscal(t, emissao, saida, cancelado, motivo);
}

} // namespace

QList<VendaComissao> listarVendasComissao(const QDate& pdtInicio, const QDate& pdtFim, long plVendedorId)
{
    QList<VendaComissao> vendas;
    QVariantList p{pdtInicio, pdtFim, idGerenciador(unidadeAtual())};
    if (plVendedorId > 0) p << idGerenciador(plVendedorId);
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT t.TransacaoID, t.Data, t.VendedorID, v.Nome, t.ValorTotalTransacao, t.BaseComissao, "
                       "t.BaseDescontoComissao, t.ValorComissao, t.ComissaoProcessamentoID, t.ComissaoProcessada "
                       "FROM Transacao t LEFT JOIN Pessoa v ON v.PessoaID = t.VendedorID WHERE t.Data >= ? AND "
                       "t.Data <= ? AND t.UnidadeOperacionalID = ? AND ")
            + filtroVendasComissao(QStringLiteral("t"))
            + (plVendedorId > 0 ? QStringLiteral(" AND t.VendedorID = ?") : QString())
            + QStringLiteral(" ORDER BY t.Data DESC, t.TransacaoID DESC"),
        p);
    QHash<long, bool> abertos;
    for (; !rs.eof(); rs.moveNext()) {
        VendaComissao v;
        v.transacaoId = long(rs["TransacaoID"].toLongLong());
        v.data = rs["Data"].toDate();
        v.vendedorId = long(rs["VendedorID"].toLongLong());
        v.vendedor = gfFormatarNomeProprio(rs["Nome"].toString());
        v.total = gfTratarNuloNumero(rs["ValorTotalTransacao"]);
        v.base = gfTratarNuloNumero(rs["BaseComissao"]) - gfTratarNuloNumero(rs["BaseDescontoComissao"]);
        v.comissao = gfTratarNuloNumero(rs["ValorComissao"]);
        v.tipo = rs["ComissaoProcessada"].toString();
        if (const long processamento = long(rs["ComissaoProcessamentoID"].toLongLong()); processamento > 0) {
            if (!abertos.contains(processamento))
                abertos.insert(processamento, gfVerificarProcessamentoAberto(processamento));
            v.fechada = !abertos.value(processamento);
        }
        vendas << v;
    }
    rs.fechar();
    for (VendaComissao& v : vendas) v.notaFiscal = notaDaVenda(v.transacaoId);
    return vendas;
}

std::optional<DetalheVendaComissao> carregarDetalheVenda(long plTransacaoId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT t.TransacaoID, t.NumeroPedido, t.ValorComissao, p.Nome, c.Descricao AS Condicao, "
                            "k.Descricao AS Tipo FROM ((Transacao t INNER JOIN Pessoa p ON p.PessoaID = t.PessoaID) "
                            "INNER JOIN CondicaoPagamento c ON c.CondicaoPagamentoID = t.CondicaoPagamentoID) "
                            "INNER JOIN TipoLancamento k ON k.TipoLancamentoID = t.TipoLancamentoID "
                            "WHERE t.TransacaoID = ?"),
                        {idGerenciador(plTransacaoId)});
    if (rs.eof()) return std::nullopt;
    DetalheVendaComissao d;
    d.transacaoId = plTransacaoId;
    d.cliente = gfFormatarNomeProprio(rs["Nome"].toString());
    d.tipoPagamento = gfFormatarNomeProprio(rs["Tipo"].toString());
    d.condicao = gfFormatarNomeProprio(rs["Condicao"].toString());
    d.pedido = rs["NumeroPedido"].toString();
    d.comissao = gfTratarNuloNumero(rs["ValorComissao"]);
    rs.fechar();
    d.notaFiscal = notaDaVenda(plTransacaoId);
    return d;
}

QList<MovimentoComissao> listarMovimentosComissao(long plTransacaoId, int piOrigem)
{
    const bool porVenda = piOrigem == kPagamentoPorVenda;
    QList<MovimentoComissao> linhas;
    db::Recordset rs =
        calc::consultar(porVenda ? QStringLiteral(
                            "SELECT TransacaoID AS Id, Data, ValorTotalTransacao AS Lancado, BaseComissao, "
                            "BaseDescontoComissao, AliquotaComissaoAplicada, ValorComissao FROM Transacao WHERE "
                            "TransacaoID = ?")
                                 : QStringLiteral(
                                     "SELECT LancamentoID AS Id, DataVencimento AS Data, ValorOriginal AS Lancado, "
                                     "BaseComissao, BaseDescontoComissao, AliquotaComissaoAplicada, ValorComissao FROM "
                                     "Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID"),
                        {idGerenciador(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        MovimentoComissao m;
        m.id = long(rs["Id"].toLongLong());
        m.tipo = porVenda ? QStringLiteral("TR") : QStringLiteral("CR");
        m.data = rs["Data"].toDate();
        m.valorLancado = gfTratarNuloNumero(rs["Lancado"]);
        m.base = gfTratarNuloNumero(rs["BaseComissao"]);
        m.desconto = gfTratarNuloNumero(rs["BaseDescontoComissao"]);
        m.percentual = gfTratarNuloNumero(rs["AliquotaComissaoAplicada"]);
        m.comissao = gfTratarNuloNumero(rs["ValorComissao"]);
        linhas << m;
    }
    return linhas;
}

std::optional<MovimentoComissao> carregarMovimentoComissao(long plId, int piOrigem)
{
    const bool porVenda = piOrigem == kPagamentoPorVenda;
    db::Recordset rs =
        calc::consultar(porVenda
                            ? QStringLiteral(
                                "SELECT BaseComissao, BaseDescontoComissao, AliquotaComissaoAplicada, ValorComissao "
                                "FROM Transacao WHERE TransacaoID = ?")
                            : QStringLiteral(
                                "SELECT BaseComissao, BaseDescontoComissao, AliquotaComissaoAplicada, ValorComissao "
                                "FROM Lancamento WHERE LancamentoID = ?"),
                        {idGerenciador(plId)});
    if (rs.eof()) return std::nullopt;
    MovimentoComissao m;
    m.id = plId;
    m.tipo = porVenda ? QStringLiteral("TR") : QStringLiteral("CR");
    m.base = gfTratarNuloNumero(rs["BaseComissao"]);
    m.desconto = gfTratarNuloNumero(rs["BaseDescontoComissao"]);
    m.percentual = gfTratarNuloNumero(rs["AliquotaComissaoAplicada"]);
    m.comissao = gfTratarNuloNumero(rs["ValorComissao"]);
    return m;
}

comum::Resultado comissaoAlteravel(long plTransacaoId)
{
    if (comissaoFechada(plTransacaoId)) return comum::Resultado::emCaixa(ksComissaoFechada, comum::Caixa::Aviso);
    const QDate data = calc::primeiroValor(QStringLiteral("SELECT Data FROM Transacao WHERE TransacaoID = ?"),
                                           {idGerenciador(plTransacaoId)})
                           .toDate();
    if (comum::dataEmMesFechado(data, unidadeAtual()))
        return comum::Resultado::emCaixa(ksComissaoMesFechado, comum::Caixa::Aviso);
    return comum::Resultado::sucesso();
}

comum::Resultado gravarAjusteComissao(const AjusteComissao& pdAjuste, qint16 piPermissao)
{
    const AjusteComissao& a = pdAjuste;
    const double desconto = gfArredondar(a.desconto, 2);
    const double percentual = gfArredondar(a.percentual, 2);
    const double valor = gfArredondar(a.valor, 2);
    const QVariant t = idGerenciador(a.transacaoId);
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado r = comissaoAlteravel(a.transacaoId); !r) return r;
        const auto executar = [&](const QString& sql, const QVariantList& p) {
            return gfExecutarSQL(sql, piPermissao, false, p) == kSqlExecutado;
        };
        bool ok = true;
        if (a.origem == kPagamentoPorVenda) {
            ok = executar(QStringLiteral("UPDATE Transacao SET BaseDescontoComissao = ?, AliquotaComissaoAplicada = ?, "
                                         "ValorComissao = ? WHERE TransacaoID = ?"),
                          {desconto, percentual, valor, t});
        } else {
            if (a.todosTitulos) {
                QList<std::pair<long, double>> titulos;
                {
                    db::Recordset rs =
                        calc::consultar(QStringLiteral(
                                            "SELECT LancamentoID, BaseComissao FROM Lancamento WHERE TransacaoID = ?"),
                                        {t});
                    for (; !rs.eof(); rs.moveNext())
                        titulos.append({long(rs["LancamentoID"].toLongLong()), gfTratarNuloNumero(rs["BaseComissao"])});
                }
                for (const auto& [id, base] : titulos)
                    ok = ok
                         && executar(QStringLiteral("UPDATE Lancamento SET BaseDescontoComissao = ?, "
                                                    "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE "
                                                    "LancamentoID = ?"),
                                     {desconto, percentual, gfArredondar((base - desconto) * percentual / 100, 2),
                                      idGerenciador(id)});
            } else {
                ok = executar(QStringLiteral("UPDATE Lancamento SET BaseDescontoComissao = ?, AliquotaComissaoAplicada "
                                             "= ?, ValorComissao = ? WHERE LancamentoID = ? AND TransacaoID = ?"),
                              {desconto, percentual, valor, idGerenciador(a.id), t});
            }
            const double soma =
                gfArredondar(gfTratarNuloNumero(calc::primeiroValor(
                                 QStringLiteral("SELECT SUM(ValorComissao) FROM Lancamento WHERE TransacaoID = ?"),
                                 {t})),
                             2);
            ok = ok
                 && executar(QStringLiteral("UPDATE Transacao SET ValorComissao = ? WHERE TransacaoID = ?"), {soma, t});
        }
        ok = ok && executar(QStringLiteral("UPDATE Transacao SET ComissaoProcessada = 'M' WHERE TransacaoID = ?"), {t});
        return ok ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
}

comum::Resultado zerarComissao(long plTransacaoId, qint16 piPermissao)
{
    const QVariant t = idGerenciador(plTransacaoId);
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado r = comissaoAlteravel(plTransacaoId); !r) return r;
        for (const char* tabela : {"Transacao", "Lancamento", "TransacaoProduto", "TransacaoServico"})
            if (gfExecutarSQL(QStringLiteral("UPDATE %1 SET BaseComissao = 0, AliquotaComissaoAplicada = 0, "
                                             "ValorComissao = 0 WHERE TransacaoID = ?")
                                  .arg(QLatin1String(tabela)),
                              piPermissao, false, {t})
                != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso();
    });
}

} // namespace contas
