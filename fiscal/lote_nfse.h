#pragma once
// The São Paulo service-invoice batch file (layout "001"): a header, one detail per
// exported RPS or service transaction, and a trailer. The file is built from the
// database and written first; the numbers it hands out are stored only when the user
// confirms the city's site imported it, in one short transaction of their own.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace fiscal {

enum class ModoLote { Transacao, RPS };

struct FiltroLote {
    ModoLote modo = ModoLote::RPS;
    bool conjugada = false; // "Notas Fiscais Conjugadas": sales with services
    long unidade = 0;
    QDate inicio;
    QDate fim;
};

struct LinhaLote {
    long transacaoId = 0;
    long numeroRPS = 0;
    QDate data;
    QString nome;
    double total = 0;
    QString numeroNota;
};
// RPS mode: the unit's RPS of the period; transaction mode: its service transactions
// without an RPS, with their invoice number when they have one. Ordered by date.
QList<LinhaLote> gfListarLote(const FiltroLote& pFiltro);

// The next service-invoice number of the unit: past every number its RPS received and
// every electronic invoice number it stored, compared as numbers.
long gfProximaNotaServico(long plUnidade);
long gfProximaNotaEletronica(long plUnidade);

// A number the batch hands out, stored at confirmation.
struct NumeroLote {
    long transacaoId = 0;
    long rpsId = 0; // RPS mode
    long numero = 0;
    QDate data;
};

struct LoteNFSe {
    QString nomeArquivo; // "RPS" or "NFE", ddmm, "A", ddmm, ".txt"
    QString texto;       // every record ending in CR LF
    int detalhes = 0;
    double servicos = 0;
    double iss = 0;
    QList<NumeroLote> numeros;
    QList<long> recusados; // ticked documents without detail data (no address in the
                           // transaction's district, or another unit's)
};

// Builds the batch of the ticked transactions in their order, numbering from plPrimeiro.
// An RPS that already received its number keeps it; so does a transaction that has its
// service invoice, whose detail carries the stored number.
LoteNFSe gfMontarLote(const FiltroLote& pFiltro, const QList<long>& plTransacoes, long plPrimeiro);
// Writes the file into the folder, whole or not at all.
comum::Resultado gfGravarLote(const LoteNFSe& pLote, const QString& psPasta);
// Stores the batch's numbers in one transaction: RPS.NumeroNota, or the new NotaFiscal
// rows. Refused whole when any of the numbers was taken meanwhile.
comum::Resultado gfConfirmarNumeracaoLote(const LoteNFSe& pLote, ModoLote peModo, long plUnidade, qint16 piPermissao);

// The street's type (3 characters at most) and the street of the batch's address. A
// first word that names a street type is the type whole, cut to the layout's
// abbreviation when longer ("Avenida Paulista": "Av", "Paulista"); otherwise the first
// three characters are the type and the rest the street.
struct LogradouroLote {
    QString tipo, rua;
};
LogradouroLote gfSepararLogradouroLote(const QString& psLogradouro);

} // namespace fiscal
