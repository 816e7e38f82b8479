#pragma once
// The working state of the transaction form: the mode it was opened in, the header
// shown, the product line being entered and the company's own state. The form only
// copies between these and its controls; the saves and loads work on them.
#include "transactions/tipos_venda.h"
#include "transactions/transporte_venda.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

// Directions (SensoID) of a transaction.
inline constexpr long kEntrada = 1;
inline constexpr long kSaida = 2;

// The mode an opener hands over: the direction (glParametro1), the kind of movement
// (gsParametro1: "V" goods, "S" services, "VS" both, "OV" other movements) and the
// production being turned into an exit (glParametro3). The rest follows from those two,
// so a mode never depends on what another menu left in the shared variables.
struct ModoVenda {
    long senso = kSaida;
    QString tipoMovimento;
    TipoTransacao tipoTransacao = kTipoNenhum;
    OperacaoVenda operacao = kOperacaoNenhuma; // the operation kind the nature lists are filtered by
    TelaVenda tela = kTelaNenhuma;             // the screen whose rights the form checks
    long producaoId = 0;

    bool entrada() const { return senso == kEntrada; }
    bool saida() const { return senso == kSaida; }
    bool servicos() const { return tipoMovimento == QLatin1String("S"); }
    bool conjugada() const { return tipoMovimento == QLatin1String("VS"); }
};

ModoVenda modoDaAbertura(long plSenso, const QString& psTipoMovimento, long plProducaoId);

// The address a transaction carries (the commercial address of its party, as edited).
struct EnderecoVenda {
    long pessoaEnderecoId = 0;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    long bairroId = 0;
    QString bairro; // "district - city", as the district combo shows it
    long cidadeId = 0;
    QString cidade;
    long estadoId = 0;
    QString uf;
    QString ddd;
    QString telefone;
    QString pontoReferencia;

    // Every field the header check requires is filled.
    bool completo() const;
};

// The header totals as the form shows them.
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
    QString naturezaCodigo;
    QString naturezaDescricao;
    bool consumidorFinal = false;
    long condicaoPagamentoId = 0;
    QString condicaoDescricao;
    long tipoLancamentoId = 0;
    double percentualComissao = 0;
    long pessoaId = 0;
    QString pessoaNome;
    QString pessoaCpfCnpj;
    QString pessoaCodigo;
    EnderecoVenda endereco;
    QString ufDestinatario; // the state the IE indicator is asked for
    long vendedorId = 0;
    QString vendedorNome;
    QString vendedorCpfCnpj;
    QString outrasInformacoes;
    QString numeroPedido;
    long grupoTabelaPrecoId = 0;
    QString tabelaDescricao;
    bool notaManual = false;
    QString numeroNotaManual;
    long situacaoNFeId = 0;
    long fonteNegocioId = 0;
    long producaoId = 0;
    TotaisVenda totais;
};

// The product line being entered or changed on the items tab.
struct LinhaProdutoVenda {
    long transacaoProdutoId = 0; // 0 for a new line
    long produtoId = 0;
    QString codigo;
    QString descricao;
    long naturezaId = 0;
    QString naturezaTexto; // CFOP code, " - " and description
    long gradeId = 0;
    QString gradeDescricao;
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
    bool pedeDescricaoComplementar = false;
    double estoque = 0;
    // Set by the check for the save.
    QString situacaoICMS;
    long tributacaoPISId = 0;
    long tributacaoCOFINSId = 0;
    long tributacaoIPIId = 0;
    long tributacaoIPIEnqId = 0;
};

// The service line being entered or changed on the services tab, with the withholding
// state its service brings and the values the check computes.
struct LinhaServicoVenda {
    long transacaoServicoId = 0; // 0 for a new line
    long servicoId = 0;
    QString codigo;
    QString descricao;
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

// The installment being entered or changed on the payments tab.
struct ParcelaVenda {
    long lancamentoId = 0; // 0 for a new one
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString numeroDocumento;
};

// Everything the form works on.
struct Venda {
    ModoVenda modo;
    CabecalhoVenda cabecalho;
    LinhaProdutoVenda linha;
    LinhaServicoVenda servico;
    ParcelaVenda pagamento;
    QString ufUnidade; // the current unit's own state
    long estadoUnidade = 0;
    bool retencaoISS = false; // of the service being entered
    qint16 permissao = 0;     // the write permission of the form's screen
    // The items' volumes the last line save computed, for the transport screen to show.
    std::optional<VolumesTransporte> volumesTransporte;
};

// The header's series is written only while the series list is shown and enabled:
// own invoices of the service screen.
bool serieEscrita(const Venda& v);
// The payment condition exists on exits only.
inline bool condicaoHabilitada(const Venda& v) { return v.modo.saida(); }
// The business source is chosen on exits only.
inline bool fonteNegocioHabilitada(const Venda& v) { return v.modo.saida(); }

} // namespace transacoes
