#include "products/exclusao_lote.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/gravacao.h"

namespace produtos {

namespace {

struct UsoProduto {
    const char* tabela;
    const char* coluna;
    const char* descricao;
};

// Rows that name the product without a foreign key to guard them, and those whose
// key would refuse the delete anyway (checked first, so no error box is needed).
const UsoProduto kUsosProduto[] = {
    {"TransacaoProduto", "ProdutoID", "lançamentos de Venda, Compra e Outras Movimentações"},
    {"PreviaTransacaoProduto", "ProdutoID", "Pedidos, Orçamentos e Ordens de Serviço"},
    {"TabelaPreco", "ProdutoID", "Tabela de Preços de Venda"},
    {"PacoteVendaItem", "ProdutoID", "Pacote e Kit's de Venda"},
    {"ProdutoComposicao", "ProdutoCompostoID", "Lista Técnica de outro produto"},
    {"ProdutoCompatibilidade", "ProdutoCompativelID", "Compatibilidades de outro produto"},
    {"EstoqueReservado", "ProdutoID", "Estoque Reservado"},
    {"DescontoClienteProduto", "ProdutoID", "Descontos por Produto de clientes"},
};

} // namespace

QString usoDoProduto(long plProdutoID)
{
    for (const UsoProduto& u : kUsosProduto) {
        const QString tabela = QLatin1String(u.tabela), coluna = QLatin1String(u.coluna);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, coluna);
        if (calc::primeiroValor(sql, {qlonglong(plProdutoID)}).toLongLong() > 0)
            return QStringLiteral("usado em ") + QString::fromUtf8(u.descricao);
    }
    return QString();
}

ResultadoExclusaoLote excluirProdutosLote(const QList<long>& plProdutos, qint16 piPermissao,
                                          const std::function<void(int, int)>& pfProgresso)
{
    static const char* const passos[] = {
        "DELETE FROM ProdutoMoeda WHERE ProdutoID = ?",
        "DELETE FROM ProdutoAliquota WHERE ProdutoID = ?",
        "DELETE FROM ProdutoComposicao WHERE ProdutoOriginalID = ?",
        "DELETE FROM ProdutoCompatibilidade WHERE ProdutoOriginalID = ?",
        "DELETE FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?",
        "DELETE FROM Produto WHERE ProdutoID = ?",
    };
    ResultadoExclusaoLote r;
    for (int i = 0; i < plProdutos.size(); ++i) {
        if (pfProgresso) pfProgresso(i + 1, int(plProdutos.size()));
        const qlonglong id = plProdutos[i];
        const QString codigo =
            calc::primeiroValor(QStringLiteral("SELECT Codigo FROM Produto WHERE ProdutoID = ?"), {id}).toString();
        QString uso;
        const comum::Resultado feito = comum::gravarEmTransacao([&] {
            // Looked for inside the transaction: a price or kit item another workstation
            // saves meanwhile, which no key guards, keeps the product.
            uso = usoDoProduto(long(id));
            if (!uso.isEmpty()) return comum::Resultado::falha(uso);
            int resultado = kSqlExecutado;
            for (const char* passo : passos) {
                resultado = gfExecutarSQL(QString::fromLatin1(passo), piPermissao, false, {id});
                if (resultado != kSqlExecutado) break;
            }
            return comum::resultadoSql(resultado, comum::kErroExclusao);
        });
        if (feito.ok) {
            ++r.excluidos;
        } else if (!uso.isEmpty()) {
            r.mantidos.append({long(id), codigo, uso});
        } else {
            const QString motivo = gfUltimoErroSQL();
            r.mantidos.append({long(id), codigo, motivo.isEmpty() ? feito.mensagem : motivo});
            // A refused permission is refused for every product.
            if (piPermissao == 0) break;
        }
    }
    return r;
}

} // namespace produtos
