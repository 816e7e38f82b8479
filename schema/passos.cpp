/*
 * Turns a version number into the step that upgrades to it and runs that step on the caller's
 * context; two lookups on configuration tables stand beside it. passoVersao asks the range
 * functions one after another, and msAtualizarVersao calls whatever it returns. The lookups keep
 * no state and read through the connection they are given.
 */
#include "schema/passos.h"

namespace schema {

FuncaoPasso passoVersao(int versao)
{
    if (versao < 2 || versao > kVersaoPrograma) return nullptr;
    // A range function answers nullptr for a version it does not own, so the search goes on: 14
    // gets nullptr from passos02a13 and is then put to passos14a33.
    for (auto faixa : {
             passos02a13, passos14a33, passos34a60, passos61a72, passos73a81, passos82,  passos83,  passos84,
             passos85,    passos86,    passos87,    passos88,    passos89,    passos90,  passos91,  passos92,
             passos93,    passos94,    passos95,    passos96,    passos97,    passos98,  passos99,  passos100,
             passos101,   passos102,   passos103,   passos104,   passos105,   passos106, passos107, passos108,
             passos109,   passos110,   passos111,   passos112,   passos113,
         })
        if (FuncaoPasso passo = faixa(versao)) return passo;
    return nullptr;
}

void msAtualizarVersao(ContextoPasso& contexto, int versao)
{
    if (FuncaoPasso passo = passoVersao(versao)) passo(contexto);
}

bool mfVerificarConfiguracaoUnidade(db::Conexao& conexao, long unidadeOperacionalID)
{
    db::Recordset rs =
        conexao.consultar(QStringLiteral("SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional "
                                         "WHERE UnidadeOperacionalID = ?"),
                          {QVariant::fromValue<qlonglong>(unidadeOperacionalID)});
    return !rs.eof();
}

long mfPegarCampoNotaID(db::Conexao& conexao, const QString& nomeCampo)
{
    // UNION ALL keeps the order of the three layouts; a plain UNION may sort them.
    db::Recordset rs = conexao.consultar(
        QStringLiteral("SELECT ConfiguracaoNotaID AS ID, NomeCampo FROM ConfiguracaoNota "
                       "UNION ALL SELECT ConfiguracaoNotaServicoID AS ID, NomeCampo FROM ConfiguracaoNotaServico "
                       "UNION ALL SELECT ConfiguracaoNotaConjugadaID AS ID, NomeCampo FROM ConfiguracaoNotaConjugada"));
    // Trimmed once here, as the loop compares it with each row; the comparison is case-sensitive.
    const QString procurado = nomeCampo.trimmed();
    for (; !rs.eof(); rs.moveNext())
        if (rs.campo(QStringLiteral("NomeCampo")).toString().trimmed() == procurado)
            return static_cast<long>(rs.campo(QStringLiteral("ID")).toLongLong());
    return 0;
}

} // namespace schema
