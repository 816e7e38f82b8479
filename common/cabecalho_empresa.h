#pragma once
// The unit's data a printout heads its pages with: its name, CNPJ, contacts and
// registrations, and its commercial address in the lines the headers print.
#include <QString>

namespace comum {

struct CabecalhoEmpresa {
    QString razao, cnpj, email, site, fantasia, ieRg, ccm, endereco, bairro, fones;
};

CabecalhoEmpresa lerCabecalhoEmpresa(long plUnidade);

} // namespace comum
