#pragma once
// The fiscal detail of one stored item line (TransacaoProduto) that the item tax details
// window shows and edits: the line read with the enabling rules it brings, the rules of the
// window's checks and recalculations, and the save of the one row in its own database
// transaction.
#include "common/gravacao.h"
#include "transactions/documento_venda.h"

#include <QDate>
#include <QString>
#include <optional>

namespace transacoes {

// A view of the line model: the line's own data (its key, nature, ICMS situation, tax ids,
// ICMS-ST margin, base and value, and the tax data that follow its product and nature: IPI
// framing, DIFAL, CEST, FCI) are the ProdutoDocumento's; what only this window edits
// follows.
struct DetalhesProduto : ProdutoDocumento {
    // ICMS.
    long origemId = -1; // -1: none
    long situacaoId = -1;
    long modalidadeBaseICMSId = 0;
    double icmsOperacao = 0, percentualDiferimento = 0, icmsDiferido = 0, icmsDevido = 0; // situation 51
    long motivoDesoneracao = 0;                                                           // 1..9; 0 none
    double icmsDesonerado = 0;
    // IPI returned.
    double percMercDevolucao = 0, valorIPIDevolucao = 0;
    // PIS and COFINS values, normal and by substitution; Simples Nacional.
    double pisBase = 0, pisAliquota = 0, pisValor = 0, pisBaseST = 0, pisAliquotaST = 0, pisValorST = 0;
    double cofinsBase = 0, cofinsAliquota = 0, cofinsValor = 0, cofinsBaseST = 0, cofinsAliquotaST = 0,
           cofinsValorST = 0;
    double snBase = 0, snAliquota = 0, snValor = 0, snAliquotaICMS = 0, snValorICMS = 0;
    // Other values of this line only.
    double frete = 0, seguro = 0, desconto = 0, icmsZFM = 0, outrasDespesas = 0;
    // Import (empty when never entered), export.
    std::optional<double> iiBase, iiDespAduaneiras, iiIOF, iiValor;
    QString nDraw, nRE, chNFe; // the access key as its 44 digits
    std::optional<double> qExport;
    // Approximate tax burden, purchase order.
    std::optional<double> aliquotaImpostos;
    std::optional<double> valorImpostos;
    QString pedidoCompra, itemPedido;

    // What the line brings for the window's rules.
    long nfeFinalidade = 0;
    QString descricaoOrigem, descricaoSituacao, descricaoModalidade, descricaoIPI, descricaoEnquadramento,
        descricaoPIS, descricaoCOFINS;

    bool diferimento() const { return situacaoId == 51; }
};

// How the line and the company set the window's fields.
struct RegrasDetalhes {
    bool difal = false;            // nature 6107/6108 and the company computes DIFAL
    bool fci = false;              // origin 3, 5 or 8
    bool devolucaoIPI = false;     // the NF-e returns goods (finalidade 4)
    bool simplesNacional = false;  // the company's regime is not the normal one (3)
    bool semTransparencia = false; // the approximate burden is not computed (mode 1)
};

// The stored line joined to its transaction; nothing when it does not exist.
std::optional<DetalhesProduto> msMontarDadosComplementares(long plTransacaoProdutoId);
RegrasDetalhes regrasDetalhes(const DetalhesProduto& d);
// The IPI the stored line carries (the items tab empties its IPI box when it loads a line);
// 0 when there is no such line.
double ipiDaLinha(long plTransacaoProdutoId);

// Origins whose goods carry imported content.
bool origemComFCI(long plOrigemId);
// The origin followed by the situation in at least two digits ("000", "251", "0102").
QString codigoSituacaoTributaria(long plOrigemId, long plSituacaoId);

// The window's checks that are not the shared field checks, on the text typed.
bool partilhaDifalValida(const QString& psTexto);         // "40", "60", "80" or "100"
bool aliquotaInterestadualValida(const QString& psTexto); // "4", "7" or "12"
bool percentualDiferimentoValido(double pdPercentual);    // above 0, at most 100
bool numeroFCIValido(const QString& psNumero);            // exactly 36 characters

// The line's own ICMS on the product total: the party's ICMS base reduction for the product,
// then the product's rate for the destination state; 0 without a party. pbAliquotaZero tells
// a rate of 0 (the window warns).
double icmsDaLinha(long plPessoaId, long plProdutoId, long plEstadoId, double pdTotalProduto, bool& pbAliquotaZero);

struct Diferimento {
    double operacao = 0, diferido = 0, devido = 0;
    bool calculado = false; // false: the percentage is outside (0, 101)
};
Diferimento calcularDiferimento(double pdIcmsOperacao, double pdPercentual);

// base × rate / 100 to the cent.
double valorImposto(double pdBase, double pdAliquota);

// The eight DIFAL values of a base for the destination state on the issue date.
void recalcularDifal(DetalhesProduto& d, double pdBase, long plEstadoId, const QDate& pdtEmissao);

// One update of the line in its own database transaction with the transaction form's
// permission; every column of the window, with its rules for what is empty or does not
// apply. A failure rolls back and answers "Erro na gravação do registro.".
comum::Resultado msAlterarDetalhes(const DetalhesProduto& d, const RegrasDetalhes& r, qint16 piPermissao);

} // namespace transacoes
