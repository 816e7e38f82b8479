#pragma once
// The rows of a query read to the end and held in memory, behind a Recordset. Both
// cursors read everything at once, so no query holds a lock on the database while the
// caller walks its rows; the forward-only cursor still refuses to go back.
#include "platform/db/recordset_fonte.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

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

    // Filling, before the Recordset is handed out.
    void adicionar(const QVariant& valor) { valores_.push_back(valor); }
    void adicionar(QVariant&& valor) { valores_.push_back(std::move(valor)); }
    void reservar(int valores) { valores_.reserve(valores); }

    bool eof() const override { return posicao_ >= linhas(); }
    void moveNext() override { ++posicao_; }
    void moveFirst() override;
    int recordCount() const override { return cliente_ ? linhas() : -1; }
    int quantidadeCampos() const override { return int(colunas_->nomes.size()); }
    QString nomeCampo(int indice) const override { return colunas_->nomes.value(indice); }
    int indiceCampo(const QString& nome) const override;
    Valor campo(int indice) const override;

private:
    int linhas() const { return quantidade_ == 0 ? 0 : int(valores_.size()) / quantidade_; }

    std::shared_ptr<const ColunasResultado> colunas_;
    int quantidade_ = 0;
    QVector<QVariant> valores_;
    bool cliente_;
    int posicao_ = 0;
};

} // namespace db
