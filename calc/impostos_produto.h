#pragma once
// ICMS, ICMS-ST and IPI of one product line, and the small readers the line screens use
// to find rates, tax-situation codes and the state of a party.
#include <QString>
#include <optional>

// A product's ICMS settings for one state (ProdutoAliquota).
struct AliquotaProdutoEstado {
    double aliquotaICMS = 0;
    double reducaoBCICMS = 0;
    bool calcularST = false;
    double stAliquotaInterna = 0;
    double stMargem = 0;
    double stReducaoBC = 0;
};

// What the line computation needs besides the line's own numbers.
struct ContextoImpostosProduto {
    bool consumidorFinal = false;
    bool origemProduto = false;                           // ICMS rates per product and state
    bool regimeNormal = true;                             // IPI charged: OptanteSimplesFederal = 3
    bool icmsPeloRegimeNormal = true;                     // own ICMS charged: OptanteSimplesFederal 2 or 3
    std::optional<AliquotaProdutoEstado> aliquotaProduto; // the product's row for the state
    // Internal ICMS rate of the destination state of an interstate line, owed on the ST term
    // when rates come from the state; 0 for an internal line or when no rate is recorded.
    double aliquotaInternaDestino = 0;
};

// In and out values of one line. Outputs that a step does not compute keep what they held.
struct ImpostosProduto {
    double valorUnitario = 0;
    double quantidade = 0;
    double aliquotaIPI = 0;
    double descontoBaseIPI = 0;
    double descontoBaseICMS = 0;
    // Freight, insurance and other charges of the line, passed to the buyer: part of the
    // ICMS and ICMS-ST bases.
    double despesas = 0;
    double aliquotaICMS = 0; // in and out
    double margem = 0;       // in and out
    double baseIPI = 0;
    double valorIPI = 0;
    double baseICMS = 0;
    double valorICMS = 0;
    double baseICMSST = 0;
    double valorICMSST = 0;
};

// The computation itself, without the database.
void calcularImpostosProduto(ImpostosProduto& linha, const ContextoImpostosProduto& contexto);

// What the computation reads for the line: the final-consumer flag, the origin of rates, the
// product's row for the state, the regime and, for ICMS-ST at the line's margin (pdMargem above
// 0) with rates from the state, the destination's internal rate.
ContextoImpostosProduto lerContextoImpostosProduto(long plTransacaoId, long plProdutoId, long plEstadoId,
                                                   double pdMargem);

// Reads the final-consumer flag, the origin of rates, the product's row, the regime and,
// for ICMS-ST on an interstate line, the destination's internal rate; then computes.
// Outputs keep the values passed in where no step computes them.
void gfCalcularImpostosProduto(long plTransacaoId, double pdValorUnitario, double pdQuantidade, double pdAliquotaIPI,
                               double& pdAliquotaICMS, double& pdValorIPI, double& pdValorICMS,
                               double pdDescontoBaseICMS, double pdDescontoBaseIPI, double& pdMargem,
                               double& pdValorICMSST, double& pdBaseICMS, double& pdBaseICMSST, double& pdBaseIPI,
                               long plProdutoId, long plEstadoId, double pdDespesas = 0);

// The product's row for the state; nothing when there is none.
std::optional<AliquotaProdutoEstado> lerAliquotaProdutoEstado(long plProdutoId, long plEstadoId);
// What the clerk is told of a product whose table has no row for the state: the product, the
// state and where to register the rate.
QString textoAliquotaProdutoAusente(long plProdutoId, long plEstadoId);

// AliquotaICMS of the product for the state (0 without a row). The flag and the optional
// outputs are set only when the row exists.
double gfPegarAliquotaProdutoEstado(long plProdutoId, long plEstadoId, bool& pbCalcularST,
                                    double* pdReducaoBCICMS = nullptr, double* pdSTAliquotaInterna = nullptr,
                                    double* pdSTMargem = nullptr, double* pdSTReducaoBC = nullptr);

// "Estado" when ICMS rates come from the state, "Produto" otherwise.
QString gfPegarOrigemAliquotaICMS();

double gfPegarAliquotaICMS(long plProdutoId, long plEstadoId);
QString gfPegarSituacaoTributariaProduto(long plProdutoId, long plEstadoId);
bool gfPegarConsumidorFinal(long plTransacaoId);
double gfPegarPercentualICMSPessoa(long plPessoaId);
long gfPegarEstadoEnderecoPessoa(long plPessoaId, long plTipoEnderecoId);
