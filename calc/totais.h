#pragma once
// Header totals of a transaction or draft, recomputed from its lines. The header table is
// "Transacao" or "PreviaTransacao"; its line tables add "Produto" or "Servico".
#include <QString>
#include <QtGlobal>

// True for the two header tables whose totals these routines keep.
bool gfTabelaDocumentoValida(const QString& psTabela);

struct TotaisProdutos {
    double produtos = 0; // shown total (list prices when the special discount is printed)
    double ipi = 0;
    double icms = 0;
    double baseICMS = 0;
    double baseICMSST = 0;
    double icmsST = 0;
    double icmsDesoneracao = 0;
    double impostos = 0;
    double icmsZFM = 0;
    double seguro = 0;
    double frete = 0;
    double outrasDespesas = 0;
    double desconto = 0;
    double fcpUFDest = 0;
    double icmsUFDest = 0;
    double icmsUFRemet = 0;
    double somaValorTotal = 0;
    double baseII = 0;
    double despesasAduaneiras = 0;
    double iof = 0;
    double ii = 0;
};

struct TotaisServicos {
    double servicos = 0;
    double issRetido = 0;
    double issDevido = 0;
    double pisCofinsCssl = 0;
    double irrf = 0;
    double inss = 0;
    double impostos = 0;
    bool calculado = false; // false when the routine's own handler caught an error
};

// What the grand total is made of.
struct ComponentesTotal {
    double produtos = 0;
    double descontos = 0;
    double icmsST = 0;
    double ipi = 0;
    double servicos = 0;
    double frete = 0;
    double seguro = 0;
    double outrasDespesas = 0;
    double icmsZFM = 0;
};

struct TotalDocumento {
    double total = 0;
    double basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0, baseSN = 0, sn = 0;
    double impostos = 0;
    double percentualImpostos = 0;
    double fcpUFDest = 0, icmsUFDest = 0, icmsUFRemet = 0;
    double frete = 0;
    bool calculado = false; // false when the routine's own handler caught an error
};

// The sums of a document's product lines that the product totals and the grand total
// both stand on. A save that recomputes both reads them once and hands them to each.
struct SomasProdutos {
    QString tabela;
    long documentoId = 0;
    double produtos = 0, total = 0, ipi = 0, icms = 0, impostos = 0;
    double baseICMS = 0, baseICMSST = 0, icmsST = 0, icmsZFM = 0, icmsDesoneracao = 0;
    double frete = 0, seguro = 0, desconto = 0, outrasDespesas = 0;
    double fcpUFDest = 0, icmsUFDest = 0, icmsUFRemet = 0;
    double baseII = 0, despesasAduaneiras = 0, iof = 0, ii = 0;                  // transactions only
    double basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0, baseSN = 0, sn = 0; // transactions only
    bool despesasNasLinhas = false; // a line holds a share of freight, insurance or other charges
};
// Sums of the lines' values rounded to the cent, as each line carries them; the ICMS-ST
// withheld before (CST 60, CSOSN 500) left out, and the ICMS of those lines and of untaxed
// lines (CST 40, 41, 50).
SomasProdutos gfSomarProdutos(const QString& psTabela, long plDocumentoId);

// The goods value of one line (the NF-e item's vProd): at the list price when the line was
// sold below it with the special discount printed, else at the unit value; to the cent.
double valorProdutosLinha(double pdValorUnitario, double pdQuantidade, double pdValorOriginal, double pdDesconto);
// The origin digit and the situation: ICMS-ST withheld before; ICMS with no base.
bool icmsRetidoAnteriormente(const QString& psSituacao);
bool icmsSemBase(const QString& psSituacao);

// --- the rules, without the database ---
// Freight carries ICMS at the company's freight rate.
void aplicarICMSFrete(double& pdICMS, double& pdBaseICMS, double pdFrete, double pdAliquotaFrete);
double calcularTotalGeral(const ComponentesTotal& c);
// The approximate burden as a share of what it was computed on (products and services).
double calcularPercentualImpostos(double pdImpostos, double pdProdutos, double pdServicos);

// --- the routines ---
// Each answers gfExecutarSQL's result (0 ok, 1 duplicate, 100 error) and hands back what it
// wrote so the screen can show it. A table name outside the two documents is refused.
// pSomas: the document's product sums already read in this save; without them they are read.
int gfAtualizarTotaisProdutos(const QString& psTabela, long plDocumentoId, qint16 piPermissao,
                              TotaisProdutos* pTotais = nullptr, const SomasProdutos* pSomas = nullptr);
int gfAtualizarTotaisServicos(const QString& psTabela, long plDocumentoId, qint16 piPermissao,
                              TotaisServicos* pTotais = nullptr);
int gfAtualizarTotalTransacao(const QString& psTabela, long plDocumentoId, qint16 piPermissao,
                              TotalDocumento* pTotal = nullptr, const SomasProdutos* pSomas = nullptr);

// Discounts of the product lines sold below their list price.
double gfSomarDescontoEspecial(long plTransacaoId);
double somarDescontoEspecial(const QString& psTabela, long plDocumentoId);

// Label texts: "###,###,##0.00", and the ICMS total with four decimals under a single
// company ICMS percentage.
QString textoTotal(double pdValor);
QString textoTotalICMS(double pdValor);
