#pragma once
// Banks and card administrators: parties of their own role with a PessoaBanco
// row. A bank's number ("341", "237") is the party's Codigo.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace tesouraria {

inline constexpr int kClasseBanco = 7;
inline constexpr int kClasseAdministradoraCartao = 8;

struct DadosBanco {
    long pessoaID = 0; // 0: not stored yet
    QString nome;      // "Razão"
    QString fantasia;
    QString codigo; // the bank number; administrators keep none
    QString contato;
    QString observacao;
};

// The party with that key, whatever its role.
std::optional<DadosBanco> gfLerBanco(long plPessoaID);

// Another party with a PessoaBanco row (not plExceto) holding the trimmed number.
bool gfNumeroBancoDuplicado(const QString& psCodigo, long plExceto);

// Insert (pessoaID 0: party, role and PessoaBanco row) or update (party columns
// and the role again), in one transaction; answers 0 or 100. A failed save
// leaves pessoaID 0. piClasse chooses the role; only banks write the number.
comum::Resultado gfGravarBanco(DadosBanco& d, int piClasse, qint16 piPermissao);
// PessoaBanco row, role and party, in one transaction; the database refuses a
// bank still named by portfolios, bank data or titles.
comum::Resultado gfExcluirBanco(long plPessoaID, int piClasse, qint16 piPermissao);

} // namespace tesouraria
