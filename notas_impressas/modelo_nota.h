#pragma once
// The layout of invoices printed on pre-printed forms: the rows that place each printable field
// (CoordenadaNota), the catalogue of printable fields (CampoNota) with the class that decides where a
// field's value comes from, the three invoice kinds, and the unit's print settings
// (ConfiguracaoUnidadeOperacional). The issue, printing, cancellation and the layout editors all read
// these through this one header.
#include <QString>
#include <vector>

namespace db {
class Conexao;
}

namespace notas {

// TipoNota rows; the program uses the ids as constants.
enum TipoNota : int { kNotaProdutos = 1, kNotaServicos = 2, kNotaUnificada = 3 };

// Where a field's value comes from and how it is printed.
enum class ClasseCampo {
    Cabecalho,     // one value per invoice, printed once at (Coluna, Linha)
    Tela,          // the exit or entry date and time typed on the issue screen
    ColunaItem,    // one value per product line, SaltoLinhaItem apart
    ColunaServico, // one value per service line, SaltoLinhaItem apart
    Bloco,         // several lines from (Coluna, Linha): NCM legend, observations, withholdings, installments
    Calculado      // worked out while printing
};

// Printable fields by their CampoNotaID.
namespace campo {
constexpr long kSaida = 1, kEntrada = 2, kNumeroNota = 3, kNatureza = 4, kCfop = 5, kCliente = 7, kCpfCnpj = 8,
               kData = 9, kEndereco = 10, kBairro = 11, kCep = 12, kDataSaida = 13, kCidade = 14, kTelefone = 15,
               kUf = 16, kIeRg = 17, kHoraSaida = 18, kClassificacaoNcm = 55, kDuplicataValor = 56,
               kDuplicataVencimento = 57, kObservacao = 60, kNumeroNotaRodape = 61, kRetencoes = 65,
               kNumeroDuplicata = 74, kValorExtenso = 75, kDescontoEspecial = 82, kAliquotaIssUnica = 94;
constexpr long kPrimeiro = 1, kUltimo = 94;
} // namespace campo

struct CampoCatalogo {
    long id = 0;
    ClasseCampo classe = ClasseCampo::Cabecalho;
    QString nome; // the name the layout editor shows when the database has none
};

// The 94 fields in id order.
const std::vector<CampoCatalogo>& catalogoCampos();

// One CoordenadaNota row: one field of one kind of one unit.
struct CoordenadaNota {
    long campoNotaID = 0;
    long unidadeOperacionalID = 0;
    int tipoNotaID = 0;
    long ordem = 0;
    long linha = 0;  // twips from the top of the printable area to the top of the text
    long coluna = 0; // twips from the left of the printable area
    double tamanhoFonte = 0;
    bool negrito = false;
    bool imprimir = false;
    QString nomeFonte; // blank: the font the previous field left on the printer
};

// The rows of a unit and kind in print order (Ordem, then field id).
std::vector<CoordenadaNota> lerCoordenadasNota(db::Conexao& poConexao, long plUnidadeID, int piTipoNotaID);

// The unit's print settings; a unit without a row reads 0, false or empty for every column.
struct ConfiguracaoNotaUnidade {
    bool existe = false;
    long saltoLinhaItem = 0;
    long saltoLinhaDuplicata = 0;
    long espacamentoDuplicata = 0;
    long quantidadeDuplicataPorLinha = 0;
    long maximoDuplicata = 0;
    bool duplicataLadoLado = false;
    QString agrupamento;          // "S" separated, "U" unified
    QString formatacaoNumeroNota; // e.g. "00000"
    bool tamanhoPadrao = false;   // the printer's own paper
    long alturaNota = 0;          // twips
    long larguraNota = 0;         // twips
};

ConfiguracaoNotaUnidade lerConfiguracaoNota(db::Conexao& poConexao, long plUnidadeID);

// A number in the unit's pattern ("00000" turns 50 into "00050"); an empty pattern gives the plain digits.
QString formatarNumeroNota(long long plNumero, const QString& psFormatacao);

} // namespace notas
