#pragma once
// The rows of a query read to the end and held in memory, behind a Recordset. Both
// cursors read everything at once, so no query holds a lock on the database while the
// caller walks its rows; the forward-only cursor still refuses to go back.
#include "platform/db/recordset_fonte.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace db {

// The columns of a result and where each name is found, shared by every result of one
// prepared statement.
struct ColunasResultado {
    explicit ColunasResultado(QStringList nomes);
    QStringList nomes;
    QHash<QString, int> indices; // by case-folded name
    QHash<QString, int> exatos;  // by the name as written, where it finds the same column
};

class LinhasMemoria final : public Recordset::Fonte {
public:
    LinhasMemoria(QStringList nomes, bool cliente);
    LinhasMemoria(std::shared_ptr<const ColunasResultado> colunas, bool cliente);

    // Filling, before the Recordset is handed out, a row's cells in column order. Numbers,
    // dates and texts are kept as the engine gives them and made values only when read: most
    // cells of a long list are never read, or read once.
    void adicionar(const QVariant& valor);
    void adicionarNulo() { celulas_.push_back(Celula{}); }
    void adicionarInteiro(qint64 n);
    void adicionarReal(double n);
    // A text of codes below 128 only, byte for byte.
    void adicionarAscii(const char* texto, qsizetype bytes);
    // A UTF-8 text, decoded into the store as it is added.
    void adicionarUtf8(const char* texto, qsizetype bytes);
    void reservar(int valores) { celulas_.reserve(size_t(valores)); }

    bool eof() const override { return posicao_ >= linhas(); }
    void moveNext() override { ++posicao_; }
    void moveFirst() override;
    int recordCount() const override { return cliente_ ? linhas() : -1; }
    int quantidadeCampos() const override { return int(colunas_->nomes.size()); }
    QString nomeCampo(int indice) const override { return colunas_->nomes.value(indice); }
    int indiceCampo(const QString& nome) const override;
    Valor campo(int indice) const override;

private:
    struct Celula {
        enum class Tipo : quint8 { Nulo, Inteiro, Real, Data, Ascii, Utf16, Variante };
        Tipo tipo = Tipo::Nulo;
        qint32 tamanho = 0; // of a text, in bytes or units
        union {
            qint64 inteiro = 0; // a date's Julian day too
            double real;
            qsizetype inicio; // into ascii_, utf16_ or variantes_
        };
    };

    int linhas() const { return quantidade_ == 0 ? 0 : int(celulas_.size()) / quantidade_; }

    std::shared_ptr<const ColunasResultado> colunas_;
    int quantidade_ = 0;
    std::vector<Celula> celulas_;
    QByteArray ascii_;
    std::vector<char16_t> utf16_;
    QVector<QVariant> variantes_; // what has no cell of its own: times, blobs, another driver's types
    bool cliente_;
    int posicao_ = 0;
};

} // namespace db
