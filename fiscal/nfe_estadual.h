#pragma once
// The São Paulo state sales files of the "Nota Fiscal Paulista": NFVC (sales to
// consumers, CAT 98/2007) and NFM1 (invoices to contributors, CAT 102/2007). The
// invoices of a period are listed, the ticked ones written to one text file, and once
// the user confirms the authority imported it they are marked generated (NFEGerado).
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace fiscal {

enum class SistemaEstadual { Nenhum = 0, NFVC = 1, NFM1 = 2 };
enum class FuncaoNFM1 { Nenhuma = 0, Inclusao = 1, Retificacao = 2, Cancelamento = 3 };

struct FiltroNFEstadual {
    SistemaEstadual sistema = SistemaEstadual::NFVC;
    FuncaoNFM1 funcao = FuncaoNFM1::Nenhuma;
    long unidade = 0;
    long modelo = 0;
    bool entrada = false; // SensoID 1; exits otherwise
    QDate inicio;
    QDate fim;
};

struct NotaEstadual {
    long transacaoId = 0;
    QString numero;
    QDate data;
    QString cliente; // upper case
    double total = 0;
    bool gerado = false;
};

// The invoices of the period, model and direction of the unit, one row per transaction.
// NFVC takes the invoices not cancelled; NFM1 those not yet generated ("Inclusão"),
// those generated ("Retificação") or the cancelled ones ("Cancelamento"). An NF-e whose
// use was denied is in none. Transactions with a hand-typed number and no invoice row
// come too, under the same function (their mark and cancellation are the transaction's).
QList<NotaEstadual> gfListarNotasEstaduais(const FiltroNFEstadual& pFiltro);

// "NFVC" or "NFM1", ddmmyyyy, "A", ddmmyyyy, ".txt".
QString gfNomeArquivoEstadual(const FiltroNFEstadual& pFiltro);

struct ArquivoEstadual {
    QString caminho;
    QList<long> exportados;
};
// Writes the file of the ticked transactions, in their order, into the folder: whole or
// not at all. A document whose header cannot be read fails the file, naming it.
comum::Resultado gfGerarArquivoEstadual(const FiltroNFEstadual& pFiltro, const QList<long>& plTransacoes,
                                        const QString& psPasta, ArquivoEstadual& pArquivo);
// The text of the file (each record ending in CR LF); empty with the failure in pErro.
QString gfMontarNFVC(const FiltroNFEstadual& pFiltro, const QList<long>& plTransacoes, comum::Resultado& pErro);
QString gfMontarNFM1(const FiltroNFEstadual& pFiltro, const QList<long>& plTransacoes, comum::Resultado& pErro);

// Marks the exported transactions generated (their invoice rows, or the transaction of a
// hand-typed number) in one transaction through the write routine with the screen's
// permission.
comum::Resultado gfMarcarNotasGeradas(const QList<long>& plTransacoes, qint16 piPermissao);

} // namespace fiscal
