#pragma once
// The voiding of unused NF-e numbers: the range sent to the authority and, when it
// answered "102", stored per unit (NotaFiscalInutilizada) with its audit row.
#include "common/gravacao.h"

#include <QList>
#include <QString>

namespace sefaz {
class Servico;
}

namespace nfegerenciador {

struct FaixaInutilizada {
    long id = 0;
    QString ano, serie, numeroInicial, numeroFinal, retorno; // as the grid shows them
};
// The current unit's ranges, highest first number first.
QList<FaixaInutilizada> mfListarInutilizadas();

// The order check: its message, or empty text.
QString mfConsistirFaixa(const QString& psInicio, const QString& psFim);
// "Motivo deve ter no minimo 15 caracteres" for a shorter justification.
QString mfConsistirMotivoInutilizacao(const QString& psMotivo);
// "5" becomes "05".
QString formatarAno(const QString& psAno);

struct ResultadoInutilizacao {
    comum::Resultado recusa; // a user who may not write: nothing was sent
    bool enviado = false;
    QString status; // the answer
    bool gravado = false;
};
// A user who may not write is refused before anything is sent. Errors of the
// service and of the database reach the caller and store nothing.
ResultadoInutilizacao msInutilizar(sefaz::Servico& servico, const QString& psAno, const QString& psInicio,
                                   const QString& psFim, const QString& psMotivo, const QString& psSerie,
                                   qint16 piPermissao);

} // namespace nfegerenciador
