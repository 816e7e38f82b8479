#pragma once
// The printed cheque list (rptMovChq): the cheques the list's filters find, under a header
// with the direction, the party, the account and the due period, and their total.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "treasury/controle_cheque.h"

#include <QString>
#include <memory>

namespace tesouraria {

struct ImpressaoCheques {
    FiltroCheques filtro;
    QString nomePessoa;  // empty: every party
    QString conta;       // the account combo's text; empty: every account
    QString inicio, fim; // the period fields' texts
};

report::Dados gfDadosMovimentoCheques(const FiltroCheques& f);
std::unique_ptr<report::Relatorio> gfCriarRptMovChq();
// "Cliente: Todos", "Fornecedores: JOSÉ ...".
QString gfLinhaPessoaCheques(bool pbRecebidos, const QString& psNome);
// "Conta Corrente: Todas " or "Conta Corrente: " + the account in upper case.
QString gfLinhaContaCheques(const QString& psConta);
void gfImprimirMovimentoCheques(const ImpressaoCheques& p);

} // namespace tesouraria
