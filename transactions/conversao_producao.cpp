#include "transactions/conversao_producao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"

#include <QList>

namespace transacoes {

namespace {

struct MaterialProducao {
    long produtoId = 0;
    double quantidade = 0;
};

QList<MaterialProducao> lerMateriaisProducao(long plProducaoId)
{
    QList<MaterialProducao> itens;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ProdutoID, QuantidadeEnviada FROM ProducaoProduto WHERE ProducaoID = ? ORDER BY "
                       "ProducaoProdutoID"),
        {qlonglong(plProducaoId)});
    for (; !rs.eof(); rs.moveNext()) itens.append({long(rs.campo(0).toLongLong()), rs.campo(1).toDouble()});
    return itens;
}

} // namespace

QString textoProducaoJaConvertida(long plProducaoId, long plTransacaoId)
{
    return QStringLiteral("A Produção ") + QString::number(plProducaoId)
           + QStringLiteral(" já foi convertida na transação ") + QString::number(plTransacaoId) + QLatin1Char('.');
}

std::optional<FornecedorProducao> lerFornecedorProducao(long plProducaoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT P.PessoaID, P.CpfCnpj, P.Nome FROM Producao PR INNER JOIN Pessoa P ON P.PessoaID = "
                       "PR.FornecedorID WHERE PR.ProducaoID = ? AND PR.UnidadeOperacionalID = ?"),
        {qlonglong(plProducaoId), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    return FornecedorProducao{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString()};
}

long transacaoDaProducao(long plProducaoId)
{
    const db::Valor v =
        calc::primeiroValor(QStringLiteral(
                                "SELECT MIN(TransacaoID) FROM Transacao WHERE ProducaoID = ? AND SensoID = 2 AND "
                                "UnidadeOperacionalID = ?"),
                            {qlonglong(plProducaoId), qlonglong(calc::unidadeAtual())});
    return v.isNull() ? 0 : long(v.toLongLong());
}

ResultadoPacote converterProducao(Venda& v, long plProducaoId, const PerguntasVenda& p)
{
    ResultadoPacote r;
    const QList<MaterialProducao> materiais = lerMateriaisProducao(plProducaoId);
    DocumentoVenda& d = v.documento;
    int linhas = 0;
    d.cabecalho.transacaoId = 0;
    d.cabecalho.producaoId = plProducaoId;
    // The lines are made (and their questions asked) before the write transaction opens.
    QList<LinhaProdutoVenda> montadas;
    for (const MaterialProducao& m : materiais)
        if (montarLinhaPacote(v, m.produtoId, m.quantidade, p, false)) montadas.append(v.linha);
    const comum::Resultado gravacao = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Inside the write transaction: a second workstation waits, then finds this exit.
        if (const long anterior = transacaoDaProducao(plProducaoId); anterior > 0)
            return comum::Resultado::emCaixa(textoProducaoJaConvertida(plProducaoId, anterior), comum::Caixa::Aviso);
        d.cabecalho.transacaoId = 0;
        int resultado = inserirCabecalho(d, v.permissao);
        if (resultado == kSqlExecutado)
            resultado = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET ProducaoID = ? WHERE TransacaoID = ?"),
                                      v.permissao, true, {qlonglong(plProducaoId), qlonglong(d.cabecalho.transacaoId)});
        for (const LinhaProdutoVenda& linha : montadas) {
            if (resultado != kSqlExecutado) break;
            v.linha = linha;
            resultado = msInserirProdutoPacote(v);
            if (resultado == kSqlExecutado) ++linhas;
        }
        if (resultado == kSqlExecutado) resultado = atualizarDocumento(v, false);
        if (resultado != kSqlExecutado) return resultadoDoPasso(resultado);
        // A refusal goes back to the window, which shows it after the rollback.
        if (comum::Resultado limite = recusaLimiteCredito(d.cabecalho.pessoaId); !limite) return limite;
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    v.linha = LinhaProdutoVenda{};
    if (!gravacao) {
        d.cabecalho.transacaoId = 0;
        d.cabecalho.producaoId = 0;
    } else {
        lerLinhasDocumento(d);
    }
    static_cast<ResultadoComBaixa&>(r) = baixarDepoisDaGravacao(v, gravacao);
    r.linhas = r.ok ? linhas : 0;
    return r;
}

} // namespace transacoes
