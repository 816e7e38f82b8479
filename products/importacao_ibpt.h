#pragma once
// The IBPT tax-burden table import: the source is a desktop database file (".MDB",
// table NCM with codigo, ex, tabela, Descricao, aliqNac, aliqImp) or the table as
// the IBPT publishes it (".CSV", ';'-separated, its national and imported federal
// rates taken as aliqNac and aliqImp). Both are read whole and strictly first: a bad
// row is reported by its line and nothing is imported. The import then replaces
// TabelaIBPT and refreshes the percentages of every classification and service, in
// one transaction.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace produtos {

struct LinhaIBPT {
    QString codigoLido; // the code as the source gives it
    QString codigo;     // as stored: NCM goods (tabela 0) as eight digits
    QString excecao;    // empty: Null
    long tabela = 0;
    QString descricao;
    double nacional = 0;
    double importado = 0;
};

struct LeituraIBPT {
    QList<LinhaIBPT> linhas;
    QString erroAcesso;    // the source could not be read (file, table, column)
    int linhaInvalida = 0; // the first bad row: its line in the file, or its row number in the table
    QString motivo;
    bool valida() const { return erroAcesso.isEmpty() && linhaInvalida == 0; }
};

// What the import window shows while it runs.
struct ProgressoIBPT {
    QString descricao; // upper case
    QString codigo;    // as read
    QString excecao;
    QString tabela;     // "0##"
    QString percentual; // "##0.00%"
};
using AoProgredirIBPT = std::function<void(const ProgressoIBPT&)>;

// The file chosen: the message that refuses it, or nothing.
std::optional<QString> consistirArquivoIBPT(const QString& psCaminho);

LeituraIBPT lerBancoIBPT(const QString& psCaminho);
LeituraIBPT lerCsvIBPT(const QString& psCaminho);
// By the file's ending.
LeituraIBPT lerFonteIBPT(const QString& psCaminho);

// The message of a bad row.
QString mensagemLinhaInvalida(int piLinha, const QString& psMotivo);

// Replaces TabelaIBPT (keys 1, 2, ... in the source order) and refreshes the
// percentages; an empty source keeps the table and still refreshes. One transaction:
// a failure changes nothing.
comum::Resultado importarTabelaIBPT(const QList<LinhaIBPT>& plLinhas, qint16 piPermissao,
                                    const AoProgredirIBPT& pfProgresso = {});

// The window's import after its confirmation: reads the file and imports it. An unreadable
// source answers "Erro ao tentar acessar a base de dados de IBPT." with its reason as the
// detail; a bad row answers its message for the error box.
comum::Resultado importarArquivoIBPT(const QString& psCaminho, qint16 piPermissao,
                                     const AoProgredirIBPT& pfProgresso = {});

} // namespace produtos
