#pragma once
// Reading a stored transaction back into the form's state, and what choosing a party
// brings into the header.
#include "transactions/venda.h"

#include <QString>
#include <optional>

namespace transacoes {

// The invoice of a transaction as the load shows it; empty without an invoice row.
struct NotaFiscalVenda {
    QString numero;
    QString chave;
    QDate dataEntradaSaida;
    long situacaoId = 0;
};
inline constexpr long kNotaAutorizada = kNFeAutorizada;

NotaFiscalVenda lerNotaFiscalVenda(long plTransacaoId);

// How the load leaves the form.
struct CargaVenda {
    bool encontrada = false;
    NotaFiscalVenda nota;
    bool bloqueada = false;             // its NF-e is authorised: nothing may be saved
    bool pagamentosHabilitados = false; // the payments tab may save by hand
};

// The header of the current unit with that number, of the form's direction and of a type
// its mode accepts, with its party, seller, nature and payment type; the document takes
// every stored field of the header and its lines, v.textos what the header shows. Without
// such a row the document is left as it was.
CargaVenda msMontar(Venda& v, long plNumero);
// The transaction of the current unit, of the mode's direction and of a type the mode accepts,
// whose own NF-e (NotaFiscal.ChaveNFe) or, failing that, whose supplier's NF-e (ChaveNFeEntrada)
// carries the access key; 0 when there is none.
long transacaoPelaChave(const ModoVenda& m, const QString& psChave);
// The stored header of the current unit's transaction, whatever its mode.
std::optional<CabecalhoVenda> lerCabecalhoVenda(long plTransacaoId);

// What a district shows: "district - city", the city, the state and its dialling code.
// False, nothing changed, when the district does not exist.
bool lerBairro(long plBairroId, EnderecoVenda& e);

// What choosing a party brings: its documents, commercial address, billing address (as the
// text appended to the additional data), carrier, default seller and payment defaults.
struct DadosPessoaVenda {
    QString cpfCnpj;
    QString codigo;
    bool temEnderecoComercial = false;
    EnderecoVenda comercial;
    QString cobranca; // the billing blocks, each starting with its line break; empty without one
    QString ufCobranca;
    long transportadorId = 0;
    long vendedorId = 0;
    QString vendedorNome;
    QString vendedorCpfCnpj;
    std::optional<long> tipoLancamentoId;
    std::optional<long> condicaoPagamentoId;
    QString condicaoDescricao;
    std::optional<long> grupoTabelaPrecoId;
    QString tabelaDescricao;
};

DadosPessoaVenda lerDadosPessoaVenda(long plPessoaId);

// Puts the party and what it brings into the header: the address fields are emptied
// first, the billing block is appended to the additional data unless they hold it already.
void aplicarPessoa(Venda& v, long plPessoaId, const QString& psNome, const DadosPessoaVenda& d);

} // namespace transacoes
