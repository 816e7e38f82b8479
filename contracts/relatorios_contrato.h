#pragma once
// What the contract documents share: the run of a work-table report in one short transaction
// (this workstation's rows cleared, written, read into memory and cleared again before any
// preview opens, so no write lock outlives the run and nothing is left behind), and the
// operating unit's letterhead.
#include "common/gravacao.h"
#include "platform/report/dados.h"

#include <QString>
#include <QStringList>
#include <functional>

class ConstrucaoTrabalho;

namespace contratos {

struct LinhasRelatorio {
    comum::Resultado resultado; // a refused write carries no text: the write routine told it
    report::Dados dados;
};
LinhasRelatorio gfGerarLinhasContrato(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                                      const std::function<int(ConstrucaoTrabalho&)>& pfLinhas);

// The unit's letterhead: its name and "Cnpj/MF <CNPJ><gap> CCM <Ccm>", the gap padding the
// line to the name's length, or "  CCM " when the name is too short for that.
struct EmpresaContrato {
    QString nome;
    QString linhaCnpj;
};
EmpresaContrato gfLerEmpresaContrato(long plUnidade);
QString gfLinhaCnpjEmpresa(const QString& psNome, const QString& psCpfCnpj, const QString& psCcm);
// Configuracao.CaminhoLogotipo of the unit in capitals; empty without one.
QString gfCaminhoLogotipoUnidade(long plUnidade);

} // namespace contratos
