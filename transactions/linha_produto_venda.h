#pragma once
// The product lines of a transaction (TransacaoProduto): the insert and the update of the
// line being entered, each with the recomputation of the document and the credit limit in
// one database transaction; the serials tied to a line; a stored line loaded back; the
// rows of the item grid.
#include "common/gravacao.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/venda.h"

#include <QList>
#include <QString>
#include <memory>

namespace transacoes {

// A product line sells or takes in something: its quantity is above zero.
inline const QString kQuantidadeItemNaoPositiva = QStringLiteral("A quantidade do item deve ser maior que zero.");
// Another workstation sold the serial after this one listed it, or it is another product's.
inline const QString kSerieDeOutraTransacao =
    QStringLiteral("Número de série já vendido em outra transação, escolha outro: ");

// Each save on a document puts the committed line in its list and reads its installments again.
// Writes the line with a fresh key (left in the line), then totals, goods
// held by third parties and installments, and refuses the whole save when the party's
// blocking credit limit is exceeded (the limit tells why; the result has no text of its own).
// Any failure rolls everything back and answers "Erro na gravação do registro.".
ResultadoComBaixa msInserirProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao);
ResultadoComBaixa msInserirProduto(Venda& v);
// The line's row alone, with a fresh key, inside the caller's database transaction (the lines
// of a kit); the caller brings the document up to date. gfExecutarSQL's result. A counter
// sale's line (the header's frenteCaixa) is the point of sale's row: the product, its price,
// rates and whole-line ICMS, IPI and ICMS base as the line holds them, to the cent.
int msInserirProdutoPacote(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao);
int msInserirProdutoPacote(Venda& v);

// What the lines of one document read that does not change while that document is saved: the
// company's settings, the natures' rows, the products' fiscal data. A whole-document save
// holds one for its own length only (another workstation may change a nature before the next
// document); each value is read the first time a line asks for it. No other row enters
// TransacaoProduto between two lines of the save: each line's key follows the previous one's.
class LeiturasDocumentoVenda {
public:
    LeiturasDocumentoVenda();
    ~LeiturasDocumentoVenda();
    LeiturasDocumentoVenda(const LeiturasDocumentoVenda&) = delete;
    LeiturasDocumentoVenda& operator=(const LeiturasDocumentoVenda&) = delete;
    // The fiscal data of the products on the lines of these transactions, read at once.
    void lerProdutosDasTransacoes(const QList<long>& plTransacoes);
    struct Dados;
    Dados& dados() { return *d_; }

private:
    std::unique_ptr<Dados> d_;
};
// The same, the lines' readings taken from pLeituras.
int msInserirProdutoPacote(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao,
                           LeiturasDocumentoVenda& pLeituras);
// The stored line's row alone rewritten from pLinha inside the caller's database transaction
// (every line's value changed at once); its special discount (ValorDesconto) stays as stored
// and the caller brings the document up to date. gfExecutarSQL's result.
int msAlterarProdutoValores(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao);
// Rewrites the stored line the same way. When the edit changed the product or the nature,
// the tax situation, tax ids, DIFAL, CEST and FCI data are those of the new ones.
ResultadoComBaixa msAlterarProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao);
ResultadoComBaixa msAlterarProduto(Venda& v);

// The items tab's save: the line inserted or rewritten (by its key) as above; when transport
// data are mandatory and the header is stored, in the same database transaction the serials
// are noted in the header's additional data, the header is written again with its totals, and
// the items' volumes are left in the document's volumesTransporte for the transport screen. After the
// commit the titles are settled at sight when the condition asks for it (its outcome in `baixa`).
ResultadoComBaixa gravarProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao,
                                bool pbTransporteObrigatorio);
ResultadoComBaixa gravarProduto(Venda& v, bool pbTransporteObrigatorio);

// Releases the serials of the transaction's product, ties the chosen ones to the transaction
// with the party and the date, in one database transaction, and notes them in the additional
// data of the header (saved with the next header save). The line's insert and update do the same inside their own
// database transaction when the line has serials chosen.
comum::Resultado msAlterarProdutoSerie(DocumentoVenda& d, const ProdutoDocumento& pLinha, qint16 piPermissao);
comum::Resultado msAlterarProdutoSerie(Venda& v);

struct CargaLinha {
    bool encontrada = false;
    bool notaAutorizada = false; // the line may be neither deleted nor sent to the tax details
};
// The stored line into v.linha, as the items tab shows it for a change: the ICMS and IPI
// values are left empty so that the check computes them again. The line is cleared first.
CargaLinha msMontarProduto(Venda& v, long plTransacaoProdutoId);

// One row of the item grid.
struct LinhaGradeProduto {
    long transacaoProdutoId = 0;
    QString codigo;
    QString item; // " description variant"
    double valorUnitario = 0;
    double quantidade = 0;
    double aliquotaIPI = 0;
    double valorIPI = 0;
    double aliquotaICMS = 0;
    double valorICMS = 0;
    double subtotal = 0;
};
QList<LinhaGradeProduto> lerLinhasProduto(long plTransacaoId);

} // namespace transacoes
