#include "transactions/kit_venda.h"

#include "calc/leitores_documento.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"

#include <QList>

namespace transacoes {

namespace {

struct ItemPacote {
    long produtoId = 0;
    double quantidade = 0;
};

QList<ItemPacote> lerItens(long pacote)
{
    QList<ItemPacote> itens;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ProdutoID, Quantidade FROM PacoteVendaItem WHERE PacoteVendaID = ? ORDER BY "
                                 "PacoteVendaItemID"),
                             {qlonglong(pacote)});
    for (; !rs.eof(); rs.moveNext()) itens.append({long(rs.campo(0).toLongLong()), rs.campo(1).toDouble()});
    return itens;
}

} // namespace

bool montarLinhaPacote(Venda& v, long plProdutoId, double pdQuantidade, const PerguntasVenda& p, bool terceiro)
{
    v.linha = LinhaProdutoVenda{};
    LinhaProdutoVenda& l = v.linha;
    if (escolherProduto(v, plProdutoId, OrigemProduto::Lista, p) == EscolhaProduto::GradeAbandonada) return false;
    l.quantidade = pdQuantidade;
    if (v.modo.entrada() && !terceiro) l.valorUnitario = l.valorOriginal;
    // Entries take typed bases: the kit's are the line's value.
    l.basesDigitadas = v.modo.entrada();
    if (l.basesDigitadas) l.baseICMS = l.baseIPI = l.valorUnitario * l.quantidade;
    if (!completarImpostosLinha(v, p, false)) return false;
    definirTributacaoLinha(v);
    return true;
}

ResultadoPacote msMontarListaPacote(Venda& v, long plPacoteVendaId, const PerguntasVenda& p)
{
    ResultadoPacote r;
    const QList<ItemPacote> itens = lerItens(plPacoteVendaId);
    if (itens.isEmpty()) return r;
    // An item stored at zero or below would become a line that takes goods back in.
    for (const ItemPacote& item : itens)
        if (!(item.quantidade > 0)) {
            static_cast<comum::Resultado&>(r) =
                comum::Resultado::emCaixa(kQuantidadeItemNaoPositiva, comum::Caixa::Erro);
            return r;
        }
    const bool terceiro = gfVerificarNotaFiscalTerceiro(v.cabecalho().transacaoId);
    int linhas = 0;
    // The lines are made (and their questions asked) before the write transaction opens.
    QList<LinhaProdutoVenda> montadas;
    for (const ItemPacote& item : itens)
        if (montarLinhaPacote(v, item.produtoId, item.quantidade, p, terceiro)) montadas.append(v.linha);
    const comum::Resultado gravacao = comum::gravarEmTransacao([&] {
        if (comum::Resultado aberto = recusarTransacaoFechada(v.cabecalho().transacaoId); !aberto) return aberto;
        int resultado = transacaoDaUnidade(v.cabecalho().transacaoId) ? kSqlExecutado : kSqlErro;
        for (const LinhaProdutoVenda& linha : montadas) {
            if (resultado != kSqlExecutado) break;
            v.linha = linha;
            resultado = msInserirProdutoPacote(v);
            if (resultado == kSqlExecutado) ++linhas;
        }
        if (resultado == kSqlExecutado) resultado = atualizarDocumento(v, false);
        if (resultado != kSqlExecutado) return resultadoDoPasso(resultado);
        // A refusal goes back to the window, which shows it after the rollback.
        if (comum::Resultado limite = recusaLimiteCredito(v.cabecalho().pessoaId); !limite) return limite;
        return comum::Resultado::sucesso();
    });
    v.linha = LinhaProdutoVenda{};
    static_cast<ResultadoComBaixa&>(r) = baixarDepoisDaGravacao(v, gravacao);
    r.linhas = r.ok ? linhas : 0;
    return r;
}

} // namespace transacoes
