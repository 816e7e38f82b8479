#pragma once
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/db/valor.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace report {

// The rows a report prints, held in memory: a report is laid out from them
// after the recordset is closed, so no cursor or transaction stays open while
// the preview is on screen.
class Dados {
public:
    Dados() = default;
    explicit Dados(QStringList colunas);

    // Reads the recordset's remaining rows and closes it.
    static Dados doRecordset(db::Recordset& rs);
    // The workstation's rows of a report work table (WHERE NumeroHD = ?), in
    // the order of the given columns (the table's key, as a rule). Names are
    // checked as plain identifiers; the workstation goes in as a parameter.
    static Dados daTabelaTrabalho(db::Conexao& conexao, const QString& tabela,
                                  const QString& numeroHD, const QStringList& ordem);

    void acrescentar(const QVariantList& linha);
    void acrescentar(std::initializer_list<QVariant> linha) { acrescentar(QVariantList(linha)); }

    const QStringList& colunas() const { return colunas_; }
    int quantidadeColunas() const { return int(colunas_.size()); }
    int quantidadeLinhas() const;
    bool vazio() const { return quantidadeLinhas() == 0; }
    // -1 when absent; letter case is ignored.
    int indiceColuna(const QString& nome) const;

    db::Valor valor(int linha, int coluna) const;
    // Throws ErroRelatorio when the column is absent.
    db::Valor valor(int linha, const QString& coluna) const;

private:
    QStringList colunas_;
    std::vector<QVariant> celulas_;
};

} // namespace report
