#pragma once
// The lists of titles of the receivables manager and of the title lookup, and the
// manager's summary of open values, in the current operating unit. Adjustment titles
// never show. A due-date period takes both its days.
#include <QDate>
#include <QList>
#include <QString>

namespace contas {

struct FiltroTitulos {
    QList<long> sensos;    // 1 and/or 2
    QList<long> situacoes; // an empty list lists nothing
    QDate inicio;          // invalid: no lower bound
    QDate fim;             // invalid: no upper bound
    long pessoaId = 0;     // 0: every party
    // false: each title's last settlement is not looked up and dataBaixa stays empty
    // (the manager does not show it).
    bool comUltimoPagamento = true;
};

enum class OrdemTitulos {
    VencimentoRecente, // the manager: latest due date first
    Consulta,          // the lookup: direction, party, due date
    Senso,
    Pessoa,
    Situacao,
    Vencimento,
    Valor,
    Pagamento
};

struct LinhaTitulo {
    long lancamentoId = 0;
    long senso = 0;
    long transacaoId = 0;
    QString numeroDocumento;
    QString nomePessoa; // the card administrator's for a card sale
    QString nomeParte;  // the title's own party
    QString textoSituacao;
    QDate emissao;
    QDate vencimento;
    QDate dataBaixa;  // of its last settlement (the title's own on rows older than the settlements)
    double valor = 0; // a loan installment's interest included
    double saldo = 0;
    long situacao = 0;
    long tipoLancamentoId = 0;
    double saldoProprio = 0; // ValorOriginalSaldo alone
};

} // namespace contas

// Moved in memory as it grows: a unit's open titles are tens of thousands.
Q_DECLARE_TYPEINFO(contas::LinhaTitulo, Q_RELOCATABLE_TYPE);

namespace contas {

QList<LinhaTitulo> listarTitulos(const FiltroTitulos& pfFiltro, OrdemTitulos poOrdem);

// The summary bands by due date, D being the working date.
struct ResumoValoresAbertos {
    double abertos = 0;   // 3, 5, 10, any date
    double atrasados = 0; // 3
    double hoje = 0;      // 3, 5, 10 due on D
    double amanha = 0;    // 5, 10 due on D+1
    double ate7 = 0;      // D+2 to D+7
    double ate15 = 0;     // D+8 to D+15
    double ate30 = 0;     // D+16 to D+30
    double apos30 = 0;    // after D+30
};

ResumoValoresAbertos resumoValoresAbertos(long plSenso);

// A settlement paid with a cheque (kind 6) that no cheque control row holds yet.
struct LinhaBaixaCheque {
    long lancamentoBaixasId = 0;
    QString nomePessoa;
    QString numeroDocumento;
    QDate dataBaixa;
    double valorTotal = 0;
};

// Those of titles of the current unit in the direction; the party (above 0) and each
// valid date narrow it, both days of the period included.
QList<LinhaBaixaCheque> listarBaixasComCheque(long plSenso, long plPessoaId, const QDate& pdtInicio,
                                              const QDate& pdtFim);

} // namespace contas
