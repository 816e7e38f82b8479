#pragma once
// Batch settlement: the ticked titles of one direction, each settled for its whole open
// balance into one cash box or bank account on one payment date, or written off without
// receipt. Each title gets what the single settlement writes (the settlement row with its
// fresh key, the status and open balance, the audit row); the batch as a whole is one
// transaction, so a failure or a cancelled run leaves every title as it was.
#include "common/gravacao.h"
#include "receivables/pesquisas.h"
#include "receivables/titulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace contas {

// The list of the batch screen: titles of the current unit in the direction, in the
// statuses asked (3, 5, 10), due within the period (both days included), of the party
// when one is given, latest due date first.
QList<LinhaTitulo> listarTitulosLote(long plSenso, const QList<long>& plSituacoes, const QDate& pdtInicio,
                                     const QDate& pdtFim, long plPessoaId);

struct DadosLote {
    long senso = kReceber;
    long contaCaixaId = 0; // at most one of the two
    long contaMovimentoId = 0;
    long tipoLancamentoId = 0; // 0: each title's own kind
    QString numeroDocumento;   // empty: each title's own number
    QDate dataBaixa;
};

// "Recebimento Docto. n. " (receivables) or "Pagamento Docto. n. " + number + " - " + party.
QString historicoLote(long plSenso, const QString& psNumero, const QString& psNome);
// "Confirma a baixa do(s) N título(s) selecionado(s), no montante de S ?"
QString perguntaLote(int piQuantidade, double pdTotal);

// Called before each title with the count done and the total; false stops the run.
using ProgressoLote = std::function<bool(int piFeitos, int piTotal)>;

struct ResumoLote {
    comum::Resultado resultado;
    int baixados = 0; // titles written (settled, or cancelled)
    double total = 0; // the balances settled or written off
    bool interrompido = false;
};

// Settles the titles in list order. A negotiated title (10) is settled without an account,
// as the single settlement does. A title another workstation changed since the list was
// read fails the batch with its document number.
ResumoLote baixarEmLote(const DadosLote& pdLote, const QList<LinhaTitulo>& plTitulos, const QString& psTela,
                        qint16 piPermissao, const ProgressoLote& pfProgresso = {});
// Writes the titles off without receipt (13), each as the single settlement does.
ResumoLote cancelarEmLote(const QList<LinhaTitulo>& plTitulos, const QString& psTela, qint16 piPermissao,
                          const ProgressoLote& pfProgresso = {});

} // namespace contas
