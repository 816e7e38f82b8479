#pragma once
// The run of a work-table report of the financial screens: this workstation's rows are
// cleared, written and read into memory in one short transaction that is then rolled back
// (inside a transaction already open, they are cleared again instead), so the preview shows
// only what this run wrote and nothing is left behind. A statement the write
// routine refuses (no write right on the screen) ends the run with nothing to show: the
// rows of an earlier run are never shown as if they were current.
#include "common/gravacao.h"
#include "platform/report/dados.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace relatorios {

// The inserts of one run. A work table's key is (NumeroHD, its id): once this workstation's rows
// are gone, inside the run's transaction, its keys simply count from 1; a duplicate (a row written
// meanwhile without the transaction) takes the next free key. A table without a key of its own
// numbers its rows in the sequence column it names (psColunaChave).
class LinhasTrabalho {
public:
    LinhasTrabalho(const QString& psTabela, qint16 piPermissao, const QString& psColunaChave = {});
    // One row; kSqlExecutado when written.
    int inserir(const QStringList& psColunas, const QVariantList& pvValores);

private:
    QString tabela_;
    QString chave_;
    qint16 permissao_;
    long ultimaChave_;
    QStringList colunas_; // of the last insert, whose statement sql_ is
    QString sql_;
    QVariantList valores_; // of the row being written: its key, its values, the workstation
};

struct TrabalhoGerado {
    comum::Resultado resultado; // a refusal carries no text: the write routine has told it
    report::Dados dados;
};
TrabalhoGerado gfGerarTrabalho(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                               const std::function<int(LinhasTrabalho&)>& pfLinhas, const QString& psColunaChave = {});

// Adds one value to a running figure, kept to cents.
double gfSomarCentavos(double pdTotal, double pdValor);

} // namespace relatorios
