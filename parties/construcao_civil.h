#pragma once
// What an invoice for construction work declares about one transaction: the kind of
// invoice in four flags and the four amounts the pre-printed invoice prints, beside
// the transaction's services total and ISS due, read for reference only.
#include "common/gravacao.h"

#include <QtGlobal>
#include <optional>

namespace pessoas {

struct ConstrucaoCivil {
    double totalServicos = 0; // ValorTotalServicos
    double issDevido = 0;     // ValorTotalISSDevido + ValorTotalISSRetido
    bool usuarioFinal = false;
    bool subcontratacao = false;
    bool entrada = false;
    bool remessa = false;
    double materialAplicado = 0;
    double deducoesLegais = 0;
    double baseCalculoIss = 0;
    double totalIssRecolher = 0;
};

std::optional<ConstrucaoCivil> lerConstrucaoCivil(long plTransacaoID);
// One update of the flags and the four amounts (two decimals), with the success message; an
// amount below zero is refused, naming its field.
comum::Resultado gravarConstrucaoCivil(long plTransacaoID, const ConstrucaoCivil& d, qint16 piPermissao);

} // namespace pessoas
