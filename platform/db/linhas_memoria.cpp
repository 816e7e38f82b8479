/*
 * Keeps the rows of a result as one flat run of cells, row after row, and makes a value of a cell
 * only when campo reads it. Texts lie end to end in shared buffers, where a cell holds their
 * offset and length. Cells must be added in column order, with a null for a column without a
 * value, because the row count is the cell count divided by the columns. posicao_ then picks the
 * row to read.
 */
#include "platform/db/linhas_memoria.h"

#include <QStringDecoder>

#include "platform/db/erro.h"

namespace db {

// For the columns Id, Nome, ID the backward loop first puts id at 2 and then overwrites it with 0.
// ID stays out of exatos because it folds to column 0 and not to its own 2, so both ways of
// looking it up give column 0.
ColunasResultado::ColunasResultado(QStringList n) : nomes(std::move(n))
{
    // The first of two columns with one name wins, as with the original driver.
    for (qsizetype i = nomes.size() - 1; i >= 0; --i) indices.insert(nomes.at(i).toCaseFolded(), int(i));
    // Most lookups spell the name as the query does: found without folding it.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (indices.value(nomes.at(i).toCaseFolded()) == int(i)) exatos.insert(nomes.at(i), int(i));
}

LinhasMemoria::LinhasMemoria(QStringList nomes, bool cliente)
    : LinhasMemoria(std::make_shared<const ColunasResultado>(std::move(nomes)), cliente)
{}

// colunas must not be null. quantidade_ is read through colunas_, which is declared before it and
// so is already set.
LinhasMemoria::LinhasMemoria(std::shared_ptr<const ColunasResultado> colunas, bool cliente)
    : colunas_(std::move(colunas)), quantidade_(int(colunas_->nomes.size())), cliente_(cliente)
{}

void LinhasMemoria::moveFirst()
{
    if (!cliente_)
        throw ErroBD(TipoErro::Outro,
                     QStringLiteral("O conjunto de registros só avança: não é possível voltar ao primeiro registro."));
    posicao_ = 0;
}

int LinhasMemoria::indiceCampo(const QString& nome) const
{
    if (const auto it = colunas_->exatos.constFind(nome); it != colunas_->exatos.constEnd()) return it.value();
    return colunas_->indices.value(nome.toCaseFolded(), -1);
}

void LinhasMemoria::adicionar(const QVariant& valor)
{
    Celula c;
    if (valor.typeId() == QMetaType::QDate) {
        c.tipo = Celula::Tipo::Data;
        c.inteiro = valor.toDate().toJulianDay();
    } else if (valor.isValid()) {
        c.tipo = Celula::Tipo::Variante;
        c.inicio = variantes_.size();
        variantes_.push_back(valor);
    }
    celulas_.push_back(c);
}

void LinhasMemoria::adicionarInteiro(qint64 n)
{
    Celula c;
    c.tipo = Celula::Tipo::Inteiro;
    c.inteiro = n;
    celulas_.push_back(c);
}

void LinhasMemoria::adicionarReal(double n)
{
    Celula c;
    c.tipo = Celula::Tipo::Real;
    c.real = n;
    celulas_.push_back(c);
}

void LinhasMemoria::adicionarAscii(const char* texto, qsizetype bytes)
{
    Celula c;
    c.tipo = Celula::Tipo::Ascii;
    c.tamanho = qint32(bytes);
    // An offset and not a pointer, since a later append may move the buffer.
    c.inicio = ascii_.size();
    ascii_.append(texto, bytes);
    celulas_.push_back(c);
}

void LinhasMemoria::adicionarUtf8(const char* texto, qsizetype bytes)
{
    Celula c;
    c.tipo = Celula::Tipo::Utf16;
    c.inicio = qsizetype(utf16_.size());
    // Never more UTF-16 units than UTF-8 bytes. A leading byte-order mark is a character of the
    // text, as the engine's own conversion keeps it.
    utf16_.resize(utf16_.size() + size_t(bytes));
    constexpr auto kComoOMotor = QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless;
    QStringDecoder utf8(QStringDecoder::Utf8, kComoOMotor);
    QChar* inicio = reinterpret_cast<QChar*>(utf16_.data() + c.inicio);
    const QChar* fim = utf8.appendToBuffer(inicio, QByteArrayView(texto, bytes));
    c.tamanho = qint32(fim - inicio);
    // Gives back the unused units: ação has 6 bytes, so 6 units are made for it, but it decodes to
    // 4.
    utf16_.resize(size_t(c.inicio + c.tamanho));
    celulas_.push_back(c);
}

Valor LinhasMemoria::campo(int indice) const
{
    // With 3 columns, field 1 of row 2 is cell 2 * 3 + 1 = 7. An index past the last column would
    // land in the next row, so Recordset::campo checks the range before calling.
    const Celula& c = celulas_.at(size_t(posicao_) * size_t(quantidade_) + size_t(indice));
    switch (c.tipo) {
    case Celula::Tipo::Nulo: return Valor();
    case Celula::Tipo::Inteiro: return Valor(QVariant(qlonglong(c.inteiro)));
    case Celula::Tipo::Real: return Valor(QVariant(c.real));
    case Celula::Tipo::Data: return Valor(QVariant(QDate::fromJulianDay(c.inteiro)));
    case Celula::Tipo::Ascii: return Valor(QVariant(QString::fromLatin1(ascii_.constData() + c.inicio, c.tamanho)));
    case Celula::Tipo::Utf16:
        return Valor(QVariant(QString(reinterpret_cast<const QChar*>(utf16_.data() + c.inicio), c.tamanho)));
    case Celula::Tipo::Variante: return Valor(variantes_.at(c.inicio));
    }
    return Valor();
}

} // namespace db
