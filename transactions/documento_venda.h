#pragma once
// A transaction as the database holds it: its header (one Transacao row) and its typed lines
// (products, services, installments), with ids and numbers only; what a window shows beside
// them (names, descriptions, "code - description" texts) belongs to the window's own state.
//
// A second form that writes transactions (a draft, the counter sale) holds a DocumentoVenda,
// fills its header and the line it enters, and calls the same saves: msInserir/msAlterar for
// the header, gravarProduto/msInserirProduto, msInserirServico and msInserirPagamento (and
// their changes) with the document and the line, and atualizarDocumento to recompute the
// totals. Each save keeps the document's lists in step with what it committed.
#include "calc/difal.h"
#include "transactions/tipos_venda.h"
#include "transactions/transporte_venda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

// Directions (SensoID) of a transaction.
inline constexpr long kEntrada = 1;
inline constexpr long kSaida = 2;

// The address a transaction carries (the commercial address of its party, as edited).
struct EnderecoDocumento {
    long pessoaEnderecoId = 0;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    long bairroId = 0;
    long cidadeId = 0;
    long estadoId = 0;
    QString uf; // the state's code ("EX" abroad)
    QString ddd;
    QString telefone;
    QString pontoReferencia;

    // Every field the header check requires is filled.
    bool completo() const;
};

// The header totals.
struct TotaisVenda {
    double produtos = 0;
    double icms = 0;
    double icmsST = 0;
    double ipi = 0;
    double frete = 0;
    double total = 0;
    double servicos = 0;
    double issRetido = 0;
    double issDevido = 0;
    double pisRetido = 0;
    double irrf = 0;
    double inss = 0;
    double simplesNacional = 0;
};

// The header (one Transacao row). Ids of 0 mean nothing chosen.
struct CabecalhoVenda {
    long transacaoId = 0; // 0 while the transaction is new
    long senso = kSaida;
    TipoTransacao tipoTransacao = kTipoNenhum;
    long producaoId = 0;
    long centroCustoId = 0;
    long modeloNFId = 0;
    long serieNFId = 0;
    bool notaTerceiro = false; // the invoice was issued by the other party
    QString chaveAcesso;       // 44 digits
    QString numeroNota;        // the other party's invoice number, or the own invoice's
    QString serieNFEntrada;    // the other party's series
    QDate data;
    QDate dataEntrada;
    long naturezaId = 0;
    bool consumidorFinal = false;
    long condicaoPagamentoId = 0;
    long tipoLancamentoId = 0;
    double percentualComissao = 0;
    long pessoaId = 0;
    EnderecoDocumento endereco;
    QString ufDestinatario; // the state the IE indicator is asked for
    long vendedorId = 0;
    QString outrasInformacoes;
    QString numeroPedido;
    long grupoTabelaPrecoId = 0;
    bool notaManual = false;
    QString numeroNotaManual;
    long situacaoNFeId = 0;
    long fonteNegocioId = 0;
    // A counter sale: its header and lines are written with the point of sale's own columns.
    bool frenteCaixa = false;
    TotaisVenda totais;

    bool entrada() const { return senso == kEntrada; }
    bool saida() const { return senso == kSaida; }
};

// What a merged line carries from the source lines it stands for: their sums (and the
// group's rates), written as they are instead of being computed again on the summed goods,
// so that the merged taxes and charges equal the sources' to the cent.
struct SomasFontesLinha {
    double total = 0;
    double pisBase = 0, pisAliquota = 0, pisValor = 0;
    double cofinsBase = 0, cofinsAliquota = 0, cofinsValor = 0;
    double snBase = 0, snAliquota = 0, snValor = 0;
    double iiBase = 0, iiDespesas = 0, iiIOF = 0, iiValor = 0;
    double frete = 0, seguro = 0, outrasDespesas = 0;
};

// A product line (TransacaoProduto).
struct ProdutoDocumento {
    long transacaoProdutoId = 0; // 0 for a new line
    long produtoId = 0;
    QString codigo; // the product's code, noted with its serials in the additional data
    long naturezaId = 0;
    long gradeId = 0;
    QString seriesIds;     // ProdutoSerieIDs joined by ","
    QString seriesNumeros; // their numbers joined by "/"
    double quantidade = 0;
    double valorUnitario = 0;
    double valorOriginal = 0;     // the product's price before the discount
    double descontoCliente = 0;   // the client's discount for the product
    double descontoConcedido = 0; // the discount granted on the line
    double aliquotaICMS = 0;
    double descontoBaseICMS = 0;
    std::optional<double> valorICMS; // empty: computed by the check
    double aliquotaIPI = 0;
    double descontoBaseIPI = 0;
    std::optional<double> valorIPI;
    double baseICMS = 0;
    double baseIPI = 0;
    double baseICMSST = 0;
    double valorICMSST = 0;
    double margem = 0; // ICMS-ST added-value margin
    bool basesDigitadas = false;
    std::optional<long> moedaId; // empty: in reais
    double cotacao = 0;
    QDate dataCotacao;
    double valorOutraMoeda = 0;
    long centroCustoId = 0;
    QString descricaoComplementar;
    // Set by the check for the save.
    QString situacaoICMS;
    long tributacaoPISId = 0;
    long tributacaoCOFINSId = 0;
    long tributacaoIPIId = 0;
    long tributacaoIPIEnqId = 0;
    std::optional<SomasFontesLinha> somasFontes; // a merged line's
    // The tax data that follow the product and the nature: the line's save computes them, the
    // tax-details window edits them; one writer puts them in the row (transactions/fiscais_linha.h).
    QString cest;                   // seven digits; the register's points are not written
    QString ipiCodigoEnquadramento; // the code of the IPI legal framework tributacaoIPIEnqId
    ResultadoDIFAL difal;
    QString fciNumero; // empty: no imported content
    QDate fciData;     // invalid: none
    QString fciHora;
    std::optional<double> fciPercentual;
};

// A service line (TransacaoServico), with the withholding state its service brings and the
// values the check computes.
struct ServicoDocumento {
    long transacaoServicoId = 0; // 0 for a new line
    long servicoId = 0;
    QString complemento;
    double valorUnitario = 0;
    double quantidade = 0; // hours and minutes (h,mm) for the unit "HR"
    QString unidade;
    double aliquotaISS = 0;
    long centroCustoId = 0;
    double aliquotaPIS = 0, aliquotaCSSL = 0, aliquotaINSS = 0, aliquotaCofins = 0, aliquotaIRRF = 0;
    bool retencaoISS = false, retencaoPIS = false, retencaoINSS = false, retencaoIRRF = false;
    // Computed by the check.
    double valorISS = 0, issRetido = 0, issPagar = 0;
    double pis = 0, cofins = 0, cssl = 0, irrf = 0, inss = 0;
};

// An installment (a Lancamento of the transaction).
struct ParcelaVenda {
    long lancamentoId = 0; // 0 for a new one
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString numeroDocumento;
};

struct DocumentoVenda {
    CabecalhoVenda cabecalho;
    QList<ProdutoDocumento> produtos;
    QList<ServicoDocumento> servicos;
    QList<ParcelaVenda> parcelas;
    bool retencaoISS = false; // the ISS of its services is withheld: the totals show it retained
    // The items' volumes the last line save computed, for the transport screen to show.
    std::optional<VolumesTransporte> volumesTransporte;
};

// A new document of that direction and kind.
DocumentoVenda novoDocumento(long plSenso, TipoTransacao ptTipo, long plProducaoId = 0);

// The stored transaction of the current unit with its lines and installments, ordered by key
// (installments by due date); nothing when there is no such transaction.
std::optional<DocumentoVenda> lerDocumentoVenda(long plTransacaoId);

// The document's product and service lines and installments read again from the database.
void lerLinhasDocumento(DocumentoVenda& d);
// The transaction's installments, by due date.
QList<ParcelaVenda> lerParcelasDocumento(long plTransacaoId);

// The header's series is written only while the series list is shown and enabled:
// own invoices of the service screen.
bool serieEscrita(const CabecalhoVenda& c);
// The payment condition exists on exits only.
inline bool condicaoHabilitada(const CabecalhoVenda& c) { return c.saida(); }
// The business source is chosen on exits only.
inline bool fonteNegocioHabilitada(const CabecalhoVenda& c) { return c.saida(); }

// The saved line put in the document's list in place of the one with its key, or appended.
void guardarProduto(DocumentoVenda& d, const ProdutoDocumento& l);
void guardarServico(DocumentoVenda& d, const ServicoDocumento& s);
void guardarParcela(DocumentoVenda& d, const ParcelaVenda& p);

} // namespace transacoes
