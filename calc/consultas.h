#pragma once
// Small reading helpers shared by the calculation routines: one query on goConexao,
// values bound as parameters, first row only.
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/db/valor.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace calc {

// First column of the first row; a Null value when the query returns no row.
db::Valor primeiroValor(const QString& sql, const QVariantList& parametros = {});

// True when the query returns at least one row.
bool existeLinha(const QString& sql, const QVariantList& parametros = {});

// A forward-only recordset on goConexao.
db::Recordset consultar(const QString& sql, const QVariantList& parametros = {});

// The rows of a query on goConexao walked one at a time, nothing held (sums over long documents).
void percorrer(const QString& sql, const QVariantList& parametros,
               const std::function<void(const db::Conexao::Linha&)>& porLinha);

// Column of the company row (Configuracao, ClienteID 7). Only the columns the
// calculations read are allowed; a Null value when the row is missing.
db::Valor campoConfiguracao(const QString& coluna);

// Company tax regime code (OptanteSimplesFederal): 3 is the normal regime; Null and a
// missing row give 0.
int regimeTributario();
// The federal taxes and the IPI by the normal rules: PIS, COFINS and IPI charged on the line.
inline bool regimeNormal() { return regimeTributario() == 3; }
// The company's own ICMS by the normal rules: under the normal regime (3) and over the Simples
// sublimit (2), where the ICMS is paid outside the Simples (LC 123/2006, art. 20, § 1º) while
// the federal taxes and the IPI stay in it.
inline bool icmsPeloRegimeNormal()
{
    const int regime = regimeTributario();
    return regime == 2 || regime == 3;
}

// Operating unit selected in the main window.
long unidadeAtual();

} // namespace calc

namespace calc {
// Status-bar text, preceded by one blank as every status message is.
void mostrarRodape(const QString& texto);
// The error box of routines with their own handler: the description, titled with gsUsuario.
void mostrarErro(const QString& descricao);
} // namespace calc
