#pragma once
// The two prints of the delivery lists: the delivery note of one list (rptRomaneio), which
// goes with the goods and is signed by the recipient, and the listing of the lists a filter
// finds (rptRomaneioCadastro).
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "transactions/romaneio_venda.h"

#include <QString>
#include <memory>

namespace transacoes {

// The delivery note's design; its labels are named as the screen fills them.
std::unique_ptr<report::Relatorio> gfCriarRptRomaneio();
// The product rows of the note: Codigo, Descricao, Simbologia, quantidade.
report::Dados gfDadosRomaneio(long plTransacaoId);
// "Rua das Flores, 100 - Sala 2"; without a complement, the street and the number.
QString gfLinhaEnderecoRomaneio(const QString& psLogradouro, const QString& psNumero, const QString& psComplemento);
// "(11) 3214-5678": the city's area code before a number kept without one; a number of ten
// digits or more carries its own and stays as typed; no number, nothing.
QString gfTelefoneRomaneio(const QString& psDDD, const QString& psTelefone);

// The listing's design.
std::unique_ptr<report::Relatorio> gfCriarRptRomaneioCadastro();
// "Filtro: Situação: [Aberto]  / Cliente: [Todos]".
QString gfTextoFiltroRomaneio(const QString& psSituacao, const QString& psCliente);

struct ImpressaoRomaneios {
    FiltroRomaneio filtro;
    QString situacao;    // the situation combo's text; empty: every situation
    QString cliente;     // the recipient combo's text; empty: every recipient
    QString inicio, fim; // the period fields' texts, the mask when empty
};
// Builds this workstation's work rows and shows the listing; false when the rows could not be built.
bool gfImprimirRomaneios(const ImpressaoRomaneios& p, qint16 piPermissao);

} // namespace transacoes
