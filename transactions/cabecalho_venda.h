#pragma once
// The header of a transaction: the checks that read the database, the insert and the
// update, each with the recomputation of the document in the same database transaction.
#include "common/gravacao.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/venda.h"

#include <QString>

struct SomasProdutos;

namespace transacoes {

// Another transaction of the party (not plExceto; 0: none) holds that number of the
// other party's invoice.
bool notaTerceiroDuplicada(const QString& psNumero, long plPessoaId, long plExceto);

// AdministradoraID of the payment condition; 0 without one.
long administradoraCondicao(long plCondicaoPagamentoId);

// The two questions of the header check; true when the user goes on.
bool confirmarConsumidorFinal();
bool confirmarSerieContingencia();
// The series row of the NF-e series 900, reserved for the contingency service.
inline constexpr long kSerieContingenciaScan = 22;

// The transaction belongs to the current operating unit.
bool transacaoDaUnidade(long plTransacaoId);

// The operating unit (the head office 7 or a branch below -1) registered with that CPF/CNPJ;
// 0 when none is.
long unidadeDoCnpj(const QString& psCpfCnpj);

// Where a writer's totals follow its own rule instead of the sale's.
struct RegraTotais {
    QString tabela = QStringLiteral("Transacao"); // "PreviaTransacao": a draft's header and lines
    bool produtos = true;
    bool servicos = true;
    // The ISS shown is the one the services' withholding says (withheld or due); a draft
    // shows both.
    bool issPelaRetencao = true;
    // The product lines' sums when the caller has just read them, after its last write.
    const SomasProdutos* somas = nullptr;
};
// The stored document's totals inside the caller's database transaction: the product totals,
// the service totals and the grand total, each with the total routines, into d.cabecalho.totais;
// the product lines are summed once for both. 0 when every step succeeded.
int atualizarTotais(DocumentoVenda& d, qint16 piPermissao, const RegraTotais& pRegra = {});

// Brings the stored document up to date after a write inside the caller's database
// transaction: product totals, (with pbServicos) service totals, the grand total, the
// goods held by third parties and the installments, in that order, stopping at the first
// that fails. The totals shown go to d.cabecalho.totais. 0 when every step succeeded.
// First (with pbRatearDespesas) the header's freight, insurance and other charges are spread
// over the lines again.
// pLinha is the product line just written (computed again with its share), if any.
int atualizarDocumento(DocumentoVenda& d, qint16 piPermissao, bool pbServicos, bool pbRatearDespesas = true,
                       const ProdutoDocumento* pLinha = nullptr);
int atualizarDocumento(Venda& v, bool pbServicos, bool pbRatearDespesas = true);
// The document brought up to date on its own, in one database transaction (after the tax
// details of a line or a kit's lines were written), then settled at sight when the condition
// asks for it. The lines keep the charges the tax details gave them.
ResultadoComBaixa recalcularDocumento(DocumentoVenda& d, qint16 piPermissao);
ResultadoComBaixa recalcularDocumento(Venda& v);
// The same after a service line's write: service totals, the grand total and the
// installments; products and goods held by third parties are not touched.
int atualizarDocumentoServicos(DocumentoVenda& d, qint16 piPermissao);
int atualizarDocumentoServicos(Venda& v);

// Inserts the header with a fresh key, then brings the document up to date, in one
// database transaction; after the commit the titles are settled at sight when the condition
// asks for it (its own outcome in the result's `baixa`). On success the key is in
// d.cabecalho.transacaoId and the result's note is "Gravação efetuada com êxito."; any other
// outcome rolls everything back, leaves the key at 0 and answers "Erro na gravação do registro.".
ResultadoComBaixa msInserir(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha = nullptr);
ResultadoComBaixa msInserir(Venda& v);
// The header's row alone, with a fresh key (left in d.cabecalho.transacaoId), inside the
// caller's database transaction (a conversion that writes the lines next); the caller brings the
// document up to date. gfExecutarSQL's result; a date in a closed month writes nothing and the
// frame of the save answers the refusal naming the month.
int inserirCabecalho(DocumentoVenda& d, qint16 piPermissao);
// Updates the stored header the same way; a transaction of another unit is not touched.
ResultadoComBaixa msAlterar(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha = nullptr);
ResultadoComBaixa msAlterar(Venda& v);
// The update alone, inside the caller's database transaction (a save that changes the header
// after its own writes); no settlement at sight.
comum::Resultado alterarCabecalho(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha = nullptr);
comum::Resultado alterarCabecalho(Venda& v);

// A step's return code as a save's result: a refused or failed statement has already said
// why through gfExecutarSQL, and the save answers "Erro na gravação do registro.".
comum::Resultado resultadoDoPasso(int piCodigo);

} // namespace transacoes
