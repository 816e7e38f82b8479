#include "transactions/exclusao_venda.h"

#include "calc/consultas.h"
#include "calc/leitores_documento.h"
#include "calc/parcelas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/tipos_venda.h"

#include <QStringList>
#include <functional>

namespace transacoes {

namespace {

QVariant idExclusaoVenda(long v) { return qlonglong(v); }

void erro(const QString& texto) { ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario); }

// One statement after another while each succeeds.
int executarEmOrdem(const QList<std::function<int()>>& passos)
{
    int r = kSqlExecutado;
    for (const auto& passo : passos) {
        r = passo();
        if (r != kSqlExecutado) break;
    }
    return r;
}

int excluir(const QString& sql, long chave, qint16 permissao, bool mensagem = true)
{
    return gfExecutarSQL(sql, permissao, mensagem, {idExclusaoVenda(chave)});
}

// The titles go with the form's own settlements (payments recorded in the receivables were
// refused before).
QList<std::function<int()>> passosTitulos(long transacao, qint16 permissao)
{
    return {[=] {
                return excluir(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoID IN (SELECT LancamentoID "
                                              "FROM Lancamento WHERE TransacaoID = ?)"),
                               transacao, permissao);
            },
            [=] {
                return excluir(QStringLiteral("DELETE FROM Lancamento WHERE TransacaoID = ?"), transacao, permissao);
            }};
}

// The billing of a customer's processing job links its appointments and consumption rows to the
// exits it wrote; only the daily sheet's reversal undoes them, so they are not deleted here.
comum::Resultado recusarFaturamentoTerceiros(long transacao, long linha)
{
    const QString ksLinhasDaTransacao =
        QStringLiteral("(SELECT TransacaoProdutoID FROM TransacaoProduto WHERE TransacaoID = ?)");
    const QString condicao = linha > 0 ? QStringLiteral("= ?") : QStringLiteral("IN ") + ksLinhasDaTransacao;
    const QVariant chave = idExclusaoVenda(linha > 0 ? linha : transacao);
    long vinculos =
        long(calc::primeiroValor(QStringLiteral(
                                     "SELECT (SELECT COUNT(*) FROM TerControleProdutoTerceiro WHERE "
                                     "TransacaoProdutoSaidaID %1) + (SELECT COUNT(*) FROM TerControleProdutoProprio "
                                     "WHERE TransacaoProdutoSaidaID %1)")
                                     .arg(condicao),
                                 {chave, chave})
                 .toLongLong());
    if (linha <= 0)
        vinculos += long(
            calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE "
                                               "TransacaoSaidaS = ? OR TransacaoSaidaV = ? OR TransacaoSaidaR = ?"),
                                {chave, chave, chave})
                .toLongLong());
    if (vinculos == 0) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(kTransacaoFaturamentoTerceiros, comum::Caixa::Aviso);
}

bool recusarPorPagamentos(long transacao)
{
    if (baixasDoFinanceiro(transacao) == 0) return false;
    avisarBaixasDoFinanceiro();
    return true;
}

bool recusarPorNFe(long transacao)
{
    const QString situacao = situacaoNFeQueImpedeExclusao(transacao);
    if (situacao.isEmpty()) return false;
    erro(QStringLiteral("A NF-e desta transação está ") + situacao + QStringLiteral(", exclusão não permitida."));
    return true;
}

} // namespace

QString situacaoNFeQueImpedeExclusao(long plTransacaoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SituacaoID, Cancelado FROM NotaFiscal WHERE TransacaoID = ?"),
                             {idExclusaoVenda(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.campo(1).toBool()) return QStringLiteral("cancelada");
        if (QString palavra = palavraSituacaoNFe(gfTratarNuloInteiro(rs.campo(0))); !palavra.isEmpty()) return palavra;
    }
    return {};
}

namespace {
// The sources a merged transaction absorbed are released and get their own installments back:
// the merge had replaced their titles by its own.
int liberarFontesUnificadas(long plUnificadora, qint16 piPermissao)
{
    struct Fonte {
        long id;
        long centroCusto;
        QDate data;
        double total;
    };
    QList<Fonte> fontes;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TransacaoID, CentroCustoID, Data, ValorTotalTransacao FROM Transacao WHERE Unificada = ?"),
        {idExclusaoVenda(plUnificadora)});
    for (; !rs.eof(); rs.moveNext())
        fontes << Fonte{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toDate(),
                        rs.campo(3).toDouble()};
    rs.fechar();
    int r =
        gfExecutarSQL(QStringLiteral("UPDATE Transacao SET Unificada = 0, NotaFiscalManual = 0 WHERE Unificada = ?"),
                      piPermissao, false, {idExclusaoVenda(plUnificadora)});
    for (const Fonte& f : fontes) {
        if (r != kSqlExecutado) break;
        if (f.total > 0)
            r = gfGerarParcelasTransacao(f.centroCusto, f.data, f.id, f.total, kSaida, piPermissao, true, true);
    }
    return r;
}

// A sale made from an approved order had taken over the goods the order set aside: deleted,
// the order holds them again, unless another sale of it still stands. The order is the sale's
// number, of its unit and party, that holds no reservation now.
int devolverReservaDoPedido(long plTransacao, qint16 piPermissao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NumeroPedido, PessoaID, UnidadeOperacionalID FROM Transacao WHERE TransacaoID = ? "
                       "AND SensoID = 2"),
        {idExclusaoVenda(plTransacao)});
    if (rs.eof()) return kSqlExecutado;
    const QString numero = rs.campo(0).toString().trimmed();
    const qlonglong pessoa = rs.campo(1).toLongLong();
    const qlonglong unidade = rs.campo(2).toLongLong();
    rs.fechar();
    bool numerico = false;
    const qlonglong pedido = numero.toLongLong(&numerico);
    if (!numerico || pedido <= 0 || numero != QStringLiteral("%1").arg(pedido, 5, 10, QLatin1Char('0')))
        return kSqlExecutado;
    constexpr int kPedidoAprovado = 8;
    rs = goConexao->consultar(
        QStringLiteral("SELECT a.PreviaTransacaoID, a.CentroCustoID FROM Pedido n INNER JOIN PreviaTransacao a ON "
                       "a.PedidoID = n.PedidoID WHERE n.PedidoID = ? AND n.UnidadeOperacionalID = ? AND "
                       "n.SituacaoID = ? AND a.SensoID = 2 AND a.ClienteID = ? AND NOT EXISTS (SELECT "
                       "r.EstoqueReservadoID FROM EstoqueReservado r WHERE r.PedidoID = n.PedidoID) AND NOT EXISTS "
                       "(SELECT t.TransacaoID FROM Transacao t WHERE t.NumeroPedido = ? AND t.SensoID = 2 AND "
                       "t.UnidadeOperacionalID = n.UnidadeOperacionalID AND t.TransacaoID <> ?)"),
        {pedido, unidade, kPedidoAprovado, pessoa, numero, idExclusaoVenda(plTransacao)});
    if (rs.eof()) return kSqlExecutado;
    const qlonglong previa = rs.campo(0).toLongLong();
    const QVariant centroCusto = rs.campo(1).variant();
    rs.fechar();
    struct Reserva {
        qlonglong produto;
        double quantidade;
    };
    QList<Reserva> reservas;
    rs = goConexao->consultar(QStringLiteral("SELECT ProdutoID, Quantidade FROM PreviaTransacaoProduto WHERE "
                                             "PreviaTransacaoID = ? ORDER BY PreviaTransacaoProdutoID"),
                              {previa});
    for (; !rs.eof(); rs.moveNext()) reservas.append({rs.campo(0).toLongLong(), rs.campo(1).toDouble()});
    rs.fechar();
    for (const Reserva& r : reservas) {
        const int inserida = gfInserirComNovoID(QStringLiteral("EstoqueReservado"), [&](long chave) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO EstoqueReservado (EstoqueReservadoID, PedidoID, "
                                                "ProdutoID, Quantidade, UnidadeOperacionalID, CentroCustoID) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 piPermissao, false,
                                 {qlonglong(chave), pedido, r.produto, gfArredondar(r.quantidade, 2), unidade,
                                  centroCusto});
        });
        if (inserida != kSqlExecutado) return inserida;
    }
    return kSqlExecutado;
}

} // namespace

comum::Resultado msExcluir(Venda& v)
{
    const comum::Resultado falha = comum::Resultado::falha(comum::kErroExclusao);
    const long t = v.cabecalho().transacaoId;
    const qint16 p = v.permissao;
    long romaneio = 0;
    if (gfVerificarRomaneioTransacao(t, romaneio)) {
        erro(QStringLiteral("Romaneio número ") + QString::number(romaneio).rightJustified(5, QLatin1Char('0'))
             + QStringLiteral(" esta vinculado a esta transação, exclusão não permitida."));
        return comum::Resultado::falha(comum::kErroExclusao);
    }
    if (recusarPorNFe(t) || recusarPorPagamentos(t)) return comum::Resultado{false, {}, {}, {}};
    const QString linhas = QStringLiteral("(SELECT TransacaoProdutoID FROM TransacaoProduto WHERE TransacaoID = ?)");
    QList<std::function<int()>> passos{
        [=] { return excluir(QStringLiteral("DELETE FROM TransacaoServico WHERE TransacaoID = ?"), t, p); },
        [=] {
            return gfExecutarSQL(QStringLiteral(
                                     "UPDATE ProdutoSerie SET TransacaoID = Null, PessoaID = Null, DataVenda = "
                                     "Null WHERE TransacaoID = ? AND ProdutoID IN (SELECT ProdutoID FROM "
                                     "TransacaoProduto WHERE TransacaoID = ?)"),
                                 p, true, {idExclusaoVenda(t), idExclusaoVenda(t)});
        },
        // External serials: those taken by the exit lines go back to stock; those the entry
        // lines brought in go with them while still in stock.
        [=] {
            return excluir(QStringLiteral("UPDATE TransacaoProdutoSeEntrada SET TransacaoProdutoSaidaId = Null WHERE "
                                          "TransacaoProdutoSaidaId IN ")
                               + linhas,
                           t, p);
        },
        [=] {
            return excluir(QStringLiteral(
                               "DELETE FROM TransacaoProdutoSeEntrada WHERE (TransacaoProdutoSaidaId IS NULL OR "
                               "TransacaoProdutoSaidaId = 0) AND TransacaoProdutoEntradaId IN ")
                               + linhas,
                           t, p);
        },
        [=] {
            return excluir(QStringLiteral("DELETE FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID IN (SELECT "
                                          "TransacaoExteriorID FROM TransacaoExterior WHERE TransacaoID = ?)"),
                           t, p);
        },
        [=] { return excluir(QStringLiteral("DELETE FROM TransacaoExterior WHERE TransacaoID = ?"), t, p); },
        [=] { return excluir(QStringLiteral("DELETE FROM EstoqueTerceiro WHERE TransacaoID = ?"), t, p); },
        [=] { return excluir(QStringLiteral("DELETE FROM TransacaoProduto WHERE TransacaoID = ?"), t, p); }};
    passos << passosTitulos(t, p);
    passos << QList<std::function<int()>>{
        [=] { return excluir(QStringLiteral("DELETE FROM TransacaoReferenciada WHERE TransacaoID = ?"), t, p); },
        [=] { return excluir(QStringLiteral("DELETE FROM NotaFiscal WHERE TransacaoID = ?"), t, p); },
        [=] { return devolverReservaDoPedido(t, p); },
        [=] { return excluir(QStringLiteral("DELETE FROM Transacao WHERE TransacaoID = ?"), t, p); },
        [=] { return liberarFontesUnificadas(t, p); }};
    const comum::Resultado r = comum::gravarEmTransacao(
        [&] {
            if (comum::Resultado aberto = recusarTransacaoFechada(t); !aberto) return aberto;
            if (comum::Resultado livre = recusarFaturamentoTerceiros(t, 0); !livre) return livre;
            return executarEmOrdem(passos) == kSqlExecutado ? comum::Resultado::sucesso() : falha;
        },
        comum::kErroExclusao);
    if (r) v.cabecalho() = CabecalhoVenda{};
    return r;
}

ResultadoComBaixa msExcluirProduto(Venda& v)
{
    const long t = v.cabecalho().transacaoId;
    const long linha = v.linha.transacaoProdutoId;
    const qint16 p = v.permissao;
    if (recusarPorNFe(t) || recusarPorPagamentos(t)) return {comum::Resultado{false, {}, {}, {}}, {}};
    QList<std::function<int()>> passos = passosTitulos(t, p);
    passos << QList<std::function<int()>>{
        [=] {
            return excluir(QStringLiteral("UPDATE TransacaoProdutoSeEntrada SET TransacaoProdutoSaidaId = Null WHERE "
                                          "TransacaoProdutoSaidaId = ?"),
                           linha, p);
        },
        [=] {
            return excluir(QStringLiteral("DELETE FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID IN (SELECT "
                                          "TransacaoExteriorID FROM TransacaoExterior WHERE TransacaoProdutoID = ?)"),
                           linha, p);
        },
        [=] { return excluir(QStringLiteral("DELETE FROM TransacaoExterior WHERE TransacaoProdutoID = ?"), linha, p); },
        [=] {
            return gfExecutarSQL(QStringLiteral(
                                     "DELETE FROM TransacaoProduto WHERE TransacaoProdutoID = ? AND TransacaoID = ?"),
                                 p, true, {idExclusaoVenda(linha), idExclusaoVenda(t)});
        },
        [&v] { return atualizarDocumento(v, false); },
        [&v, p] {
            QVariantList ids;
            for (const QString& s : v.linha.seriesIds.split(QLatin1Char(','), Qt::SkipEmptyParts))
                ids << s.trimmed().toLongLong();
            if (ids.isEmpty()) return kSqlExecutado;
            return gfExecutarSQL(QStringLiteral(
                                     "UPDATE ProdutoSerie SET TransacaoID = Null, PessoaID = Null, DataVenda = "
                                     "Null WHERE ProdutoSerieID IN (?%1)")
                                     .arg(QStringLiteral(", ?").repeated(ids.size() - 1)),
                                 p, true, ids);
        }};
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado aberto = recusarTransacaoFechada(t); !aberto) return aberto;
        if (comum::Resultado livre = recusarFaturamentoTerceiros(t, linha); !livre) return livre;
        return resultadoDoPasso(executarEmOrdem(passos));
    });
    if (r) v.linha = LinhaProdutoVenda{};
    return baixarDepoisDaGravacao(v, r);
}

ResultadoComBaixa msExcluirServico(Venda& v)
{
    const long t = v.cabecalho().transacaoId;
    const long linha = v.servico.transacaoServicoId;
    const qint16 p = v.permissao;
    if (recusarPorNFe(t) || recusarPorPagamentos(t)) return {comum::Resultado{false, {}, {}, {}}, {}};
    QList<std::function<int()>> passos{[=] {
        return gfExecutarSQL(QStringLiteral(
                                 "DELETE FROM TransacaoServico WHERE TransacaoServicoID = ? AND TransacaoID = ?"),
                             p, true, {idExclusaoVenda(linha), idExclusaoVenda(t)});
    }};
    passos << passosTitulos(t, p);
    v.documento.retencaoISS = v.servico.retencaoISS;
    passos << [&v] { return atualizarDocumentoServicos(v); };
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado aberto = recusarTransacaoFechada(t); !aberto) return aberto;
        return resultadoDoPasso(executarEmOrdem(passos));
    });
    if (r) v.servico = LinhaServicoVenda{};
    return baixarDepoisDaGravacao(v, r);
}

} // namespace transacoes
