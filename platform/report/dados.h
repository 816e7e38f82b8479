#pragma once
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/db/valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace report {

// The rows a report prints, held in memory: a report is laid out from them
// after the recordset is closed, so no cursor or transaction stays open while
// the preview is on screen. A cell takes a byte of type and eight of value
// (numbers and dates in place, texts in a shared list, repeated ones kept once as a rule), not a
// QVariant of its own: a year's report of a quarter million rows stays small.
// valor() answers the QVariant the recordset had, of the same type.
class Dados {
public:
    Dados() = default;
    explicit Dados(QStringList colunas);

    // Reads the recordset's remaining rows and closes it.
    static Dados doRecordset(db::Recordset& rs);
    // The workstation's rows of a report work table (WHERE NumeroHD = ?), in
    // the order of the given columns (the table's key, as a rule), read as the
    // engine walks them. Names are checked as plain identifiers; the
    // workstation goes in as a parameter.
    static Dados daTabelaTrabalho(db::Conexao& conexao, const QString& tabela,
                                  const QString& numeroHD, const QStringList& ordem);

    void acrescentar(const QVariantList& linha);
    void acrescentar(std::initializer_list<QVariant> linha) { acrescentar(QVariantList(linha)); }
    // A row cell by cell: each value, in column order, then fecharLinha().
    void acrescentarValor(const QVariant& valor);
    void fecharLinha();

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
    enum class Tipo : quint8 { Nulo, Real, Inteiro, Texto, Data, Outro };
    struct LeituraTrabalho; // what a work table's walk keeps between its rows
    void guardar(const QVariant& valor);
    void guardar(const db::Conexao::Linha& linha, int coluna, LeituraTrabalho& leitura);
    qint64 guardarTexto(const QString& texto);
    QVariant celula(size_t indice) const;

    QStringList colunas_;
    std::vector<Tipo> tipos_;     // per cell, row after row
    std::vector<qint64> valores_; // the number's bits, the Julian day, or the index of a text or other value
    std::vector<QString> textos_;
    QHash<QString, qint64> indiceTextos_; // texts repeat (names, dates, codes): each is kept once
    std::vector<QVariant> outros_;        // any other type, as it came
    size_t celulasLinha_ = 0;             // of the row being added cell by cell
};

} // namespace report
