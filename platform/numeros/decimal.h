#pragma once
#include <QString>

namespace numeros {

// A number rounded to a count of decimals, as its decimal digits.
struct DecimalArredondado {
    bool negativo = false; // false when the rounded value is zero
    QString inteira;       // without leading zeros; "0" for zero
    QString fracao;        // exactly the requested count of digits
    bool zero() const;
};

// The one rounding rule of the program: half away from zero, on the value's
// 15-significant-digit decimal form, so binary noise (2.675 is 2.67499999...)
// does not decide it. `casas` is limited to 0..30.
DecimalArredondado decompor(double valor, int casas);
double arredondar(double valor, int casas);
// Cut toward zero on the same decimal form, for a share that must never exceed its part.
double truncar(double valor, int casas);

inline constexpr int kDigitosSignificativos = 15;
inline constexpr int kMaxCasas = 30;

// The same rounding of a value's magnitude as the integer N, value = N x 10^-casas: its leading
// digits, then as many zeros; no digits at all when it rounds to zero. For a writer that builds
// no strings. `casas` must already be within 0..kMaxCasas.
struct CifrasArredondadas {
    char cifra[kDigitosSignificativos];
    int quantas = 0;
    int zeros = 0;
};
CifrasArredondadas cifrasArredondadas(double absoluto, int casas);

} // namespace numeros
