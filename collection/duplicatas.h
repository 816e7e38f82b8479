#pragma once
// Trade bills (fatura / duplicata de venda mercantil): the bill of an invoiced sale's
// installment, and the unified or standalone bill that replaces several titles or stands on
// its own. Every bill is the report rptDupli, two copies on one A4 page, its labels written by
// name. A printed title carries its bill number and print date; the stamp is undone, back to
// the number the title had, when the user says the print failed.
#include "common/gravacao.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace cobranca {

// The labels of the upper copy by name; the lower copy takes the same texts.
using RotulosDuplicata = QMap<QString, QString>;

std::unique_ptr<report::Relatorio> gfCriarRptDupli();
// Writes every label of both copies: those the texts do not name are left empty, so nothing
// of an earlier bill stays.
void gfPreencherRptDupli(report::Relatorio& poRelatorio, const RotulosDuplicata& pRotulos);

// The issuer: the current unit with its commercial address; the issue date as given.
RotulosDuplicata gfRotulosEmitente(const QDate& pdtEmissao);
// The drawee: name, CPF or CNPJ punctuated by its kind, state registration, commercial
// address and billing address. Labels of an address the party lacks stay empty.
RotulosDuplicata gfRotulosSacado(long plPessoaId);
struct ValoresDuplicata {
    double valor = 0;
    QDate vencimento;
    QString dataNota; // "Emissão: " + ...
    QString numeroNota;
    double valorNota = 0;
    QString fatura;
    QString parcela;
    QString unificadas;
};
RotulosDuplicata gfRotulosValores(const ValoresDuplicata& v);
// The amount in words in upper case followed by the filler of asterisks.
QString gfValorExtensoDuplicata(double pdValor);

// --- bills of invoiced installments ---

struct TituloDuplicata {
    long lancamentoId = 0;
    long pessoaId = 0;
    QString numeroNota;
    QDate dataNota;
    double valorNota = 0;
    QString cliente;
    QDate vencimento;
    int parcela = 0;
    double valor = 0;
};
// The current unit's receivables of kind Duplicata still owed, with an invoice and no print
// date, by client and due date.
QList<TituloDuplicata> gfTitulosParaDuplicata();
std::optional<TituloDuplicata> gfLerTituloDuplicata(long plLancamentoId);
// One fixed-width line of the list.
QString gfLinhaListaDuplicata(const TituloDuplicata& t);
// Invoice number, "-", installment number: 000123-10.
QString gfNumeroFatura(const QString& psNumeroNota, int piParcela);

struct CarimboDuplicata {
    long lancamentoId = 0;
    QString numeroAnterior; // NumeroDocumento before the stamp
};
// Stamps the title with its bill number and the working date. The number it had is kept in
// pCarimbo so that the stamp can be undone.
comum::Resultado gfCarimbarDuplicata(const TituloDuplicata& t, CarimboDuplicata& pCarimbo, qint16 piPermissao);
// Gives each stamped title back its number and no print date, in one transaction.
comum::Resultado gfDesfazerCarimbos(const QList<CarimboDuplicata>& pCarimbos, qint16 piPermissao);

// --- unified and standalone bills ---

struct CandidatoUnificacao {
    long lancamentoId = 0;
    QString numeroDocumento;
    QString nome;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
};
// The client's open or overdue receivables of the current unit that carry a bill number, by
// due date.
QList<CandidatoUnificacao> gfCandidatosUnificacao(long plClienteId);

// 123 → "00123- U"; a numeric 45 → "00045- A", any other text as typed.
QString gfNumeroDuplicataUnificada(long plChave);
QString gfNumeroDuplicataAvulsa(const QString& psDigitado);
// "Duplicatas Unificadas: " + the numbers joined by "; ".
QString gfListaUnificadas(const QStringList& plNumeros);

struct NovaDuplicata {
    bool unificada = true;
    long clienteId = 0;
    QString nomeCliente;
    long centroCustoId = 0;
    QDate emissao;
    QDate vencimento;
    QString numeroAvulsa;
    double valorAvulsa = 0;
    QList<long> origens; // the unified titles
};
// The key the next bill will take, shown on the bill before it is written.
long gfProximaChaveDuplicata();
// What the bill's own figures refuse before it is printed: a standalone amount below zero.
comum::Resultado gfConferirNovaDuplicata(const NovaDuplicata& d);
// After the user confirmed the printed bill: inserts the new title under plChave and, for a
// unified bill, turns its sources to situation 12 linked to it, all in one transaction. A key
// taken meanwhile, a source no longer open, or a standalone amount below zero writes nothing.
comum::Resultado gfGravarNovaDuplicata(const NovaDuplicata& d, long plChave, qint16 piPermissao);

inline const QString ksValorAvulsaNegativo = QStringLiteral("O campo \"Valor Duplicata\" não pode ser negativo.");
inline const QString ksChaveDuplicataTomada =
    QStringLiteral("O número desta duplicata foi usado por outra estação neste intervalo. Imprima-a novamente.");
inline const QString ksOrigemIndisponivel =
    QStringLiteral("Uma das duplicatas escolhidas não está mais em aberto. Escolha-as novamente.");

} // namespace cobranca
