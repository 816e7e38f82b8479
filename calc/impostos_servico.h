#pragma once
// ISS and the federal withholdings (PIS, COFINS, CSLL, INSS, IRRF) of one service line.
#include <QString>
#include <optional>

struct RetencoesServico {
    double aliquotaPIS = 0;
    double aliquotaCSSL = 0;
    double aliquotaINSS = 0;
    double aliquotaCofins = 0;
    double aliquotaIRRF = 0;
    bool retencaoISS = false;
    bool retencaoPIS = false; // PIS, COFINS and CSLL together
    bool retencaoINSS = false;
    bool retencaoIRRF = false;
};

// What a chosen service puts into the line fields.
struct DadosServico {
    double preco = 0;
    double aliquotaISS = 0;
    QString unidade; // symbol in upper case
    RetencoesServico retencoes;
};

struct ImpostosServico {
    double valor = 0; // line value
    double iss = 0;   // what goes into the ISS field
    double issRetido = 0;
    double issPagar = 0;
    double pis = 0;
    double cofins = 0;
    double cssl = 0;
    double inss = 0;
    double irrf = 0;
};

// Value of a line; a unit "HR" reads the quantity as hours and minutes (1,30 is 1 h 30 min).
double valorLinhaServico(double pdPreco, double pdQuantidade, const QString& psUnidade);

ImpostosServico gfCalcularImpostosServico(double pdPreco, double pdQuantidade, double pdAliquotaISS,
                                          const RetencoesServico& r, double pdDeducaoBaseISS, double pdDeducaoBaseINSS,
                                          const QString& psUnidade);

// The service with the ISS rate of the customer's billing city (or the service's own rate)
// and its price (or the price table's); nothing when the service does not exist.
std::optional<DadosServico> lerDadosServico(long plServicoId, long plClienteId, long plGrupoTabelaPrecoId);
// Its two reads apart, for a run over many documents that reads the service once: the
// service's own price and rate (nothing when it does not exist), the ISS rate of the
// customer's billing city (0 without one), and the two put together.
std::optional<DadosServico> lerCadastroServico(long plServicoId);
double aliquotaISSCidadeCliente(long plServicoId, long plClienteId);
DadosServico comAliquotaDaCidade(DadosServico d, double pdAliquotaCidade);

// Highest ISS rate among the service lines of a transaction; 0 without lines.
double gfPegarAliquotaISSTransacao(long plTransacaoId);

// The document minimums of the federal withholdings on services. They apply to the totals of
// one document, never to a line: under them the tax is not withheld at all.
// - PIS, COFINS and CSLL, withheld together: their sum of R$ 10,00 or less is dispensed
//   (Lei 10.833/2003, art. 31, par. 3, as Lei 13.137/2015 wrote it).
// - IRRF: R$ 10,00 or less is dispensed (Lei 9.430/1996, art. 67).
// - INSS: less than R$ 10,00, the least a collection slip (GPS) takes, is not withheld; 10,00
//   itself is (IN RFB 971/2009, art. 120). The old R$ 29,00 slip minimum no longer holds.
inline constexpr double kMinimoRetencaoPisCofinsCsll = 10.0;
inline constexpr double kMinimoRetencaoIRRF = 10.0;
inline constexpr double kMinimoRetencaoINSS = 10.0;
// Each answers the total to withhold: the document's total, or 0 under the minimum.
double aplicarMinimoPisCofinsCsll(double pdTotal);
double aplicarMinimoIRRF(double pdTotal);
double aplicarMinimoINSS(double pdTotal);
