#pragma once
// The financial audit log (LogSistema): one row per inserted, altered or deleted
// title and per recorded, altered or deleted settlement, written on the caller's
// connection and inside the caller's transaction, so a rollback removes it too.
#include <QDate>
#include <QList>
#include <QString>

// Writes one audit row: a fresh key (retried while another workstation takes the same
// one), glSistemaID, the working date, the operation date, the window caption, the
// action word and the observation in upper case, the logged-in user, the title and
// the value to the cent. Answers gfExecutarSQL's result: 0 written; otherwise the
// write routine has shown the error and the caller must not commit its change.
int gfGravarLogSistema(const QString& psTelaSistema, const QString& psAcaoUsuario, const QDate& pdtDataLancamento,
                       long plIdLancamento, double pdValorLancamento, const QString& psObservacao);

namespace contas {

struct LinhaLogSistema {
    long logSistemaId = 0;
    QDate dataInclusao;
    QDate dataLancamento;
    QString telaSistema;
    QString acaoUsuario;
    long usuarioInclusao = 0;
    QString usuarioNome;
    long idLancamento = 0;
    double valorLancamento = 0;
    QString observacao;
};

// The rows written from pdtInicio through pdtFim (DataInclusao, both days included),
// newest first.
QList<LinhaLogSistema> lerLogSistema(const QDate& pdtInicio, const QDate& pdtFim);

} // namespace contas
