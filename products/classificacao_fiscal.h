#pragma once
// The NCM classifications (ClassificacaoFiscal) with their NVE codes: load, checks,
// uniqueness, saves, the IPI rate copied to the products and the delete, each save
// in one transaction. The code keeps the display mask "####.##.##" as typed; the
// uniqueness rule and the IBPT lookups compare its digits.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>

namespace produtos {

// Configuracao.LeiTransparenciaFiscal: where the tax-burden percentages come from.
inline constexpr long kTributosNaoSeAplica = 1;
inline constexpr long kTributosNaTransacao = 2;
inline constexpr long kTributosIBPT = 3;
inline constexpr long kTributosManual = 4;

// Whether the two percentage fields are typed (and stored) in that mode.
bool percentuaisDigitados(long plModo);

struct DadosClassificacao {
    long id = 0; // 0: a new classification
    QString descricao;
    QString codigo; // as shown in the mask; empty when nothing was typed
    QString exTipi;
    QString aliquotaIPI;
    QString codigoCEST;
    QString percentualNacional;
    QString percentualImportado;
};

// The classification of the key. In the IBPT mode the percentages are the table's
// (its not-found box shows when the code is missing there), otherwise the stored ones.
std::optional<DadosClassificacao> lerClassificacao(long plId, long plModo);

// The entry checks. They also settle the percentages the mode gives: "0.00" when
// the burden does not apply, the IBPT table's in the IBPT mode; the code goes to
// upper case.
Checagem consistirClassificacao(DadosClassificacao& d, long plModo);
// Another row with the description or the same code digits.
Checagem verificarDuplicidadeClassificacao(const DadosClassificacao& d);
// Insert (id 0, which takes the new key) or update, in one transaction; the
// percentages are written only while typed.
comum::Resultado gravarClassificacao(DadosClassificacao& d, long plModo, qint16 piPermissao);
// Every product of the classification, of every unit, takes the IPI rate.
int atualizarIPIProdutos(long plId, const QString& psAliquotaIPI, qint16 piPermissao);
// The NVE codes and the classification, in one transaction.
comum::Resultado excluirClassificacao(long plId, qint16 piPermissao);

struct CodigoNVE {
    long id = 0;
    QString descricao;
};
QList<CodigoNVE> listarNVE(long plClassificacaoId);
// Exactly six characters, and no other code of the classification with the same text.
Checagem consistirNVE(const QString& psCodigo);
Checagem verificarDuplicidadeNVE(long plClassificacaoId, long plNveId, const QString& psCodigo);
// Insert (plNveId 0) or update of the code.
int gravarNVE(long plClassificacaoId, long& plNveId, const QString& psCodigo, qint16 piPermissao);
int excluirNVE(long plNveId, qint16 piPermissao);

} // namespace produtos
