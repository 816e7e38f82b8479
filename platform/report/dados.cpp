#include "platform/report/dados.h"

#include "platform/db/identificador.h"
#include "platform/report/erro.h"

#include <bit>
#include <string>
#include <string_view>

namespace report {

namespace {

void exigirIdentificador(const QString& nome)
{
    if (!db::identificadorValido(nome))
        throw ErroRelatorio(QStringLiteral("Nome inválido para o relatório: ") + nome);
}

[[noreturn]] void falharLargura(qsizetype valores, qsizetype colunas)
{
    throw ErroRelatorio(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(valores).arg(colunas));
}

} // namespace

struct Dados::LeituraTrabalho {
    // A text column's last text, which a workstation's column and sorted keys repeat row after
    // row, and whether its texts are worth looking up.
    struct Coluna {
        std::string ultimo;
        qint64 indice = -1;
        int procurados = 0;   // texts looked up
        int achados = 0;      // of those, found among the texts kept
        bool procurar = true; // false once many came and few repeated
    };
    std::vector<Coluna> colunas;
    QHash<QByteArray, qint64> textos; // the index of each by its bytes: a text met before is not converted again
};

Dados::Dados(QStringList colunas) : colunas_(std::move(colunas)) {}

Dados Dados::doRecordset(db::Recordset& rs)
{
    QStringList nomes;
    const int n = rs.quantidadeCampos();
    for (int i = 0; i < n; ++i)
        nomes << rs.nomeCampo(i);
    Dados d(nomes);
    while (!rs.eof()) {
        for (int i = 0; i < n; ++i)
            d.acrescentarValor(rs.campo(i).variant());
        d.fecharLinha();
        rs.moveNext();
    }
    rs.fechar();
    return d;
}

Dados Dados::daTabelaTrabalho(db::Conexao& conexao, const QString& tabela, const QString& numeroHD,
                              const QStringList& ordem)
{
    exigirIdentificador(tabela);
    for (const QString& c : ordem)
        exigirIdentificador(c);
    QString sql = QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE NumeroHD = ?");
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    Dados d;
    bool primeira = true;
    LeituraTrabalho leitura;
    conexao.percorrer(sql, {numeroHD}, [&](const db::Conexao::Linha& l) {
        const int n = l.quantidadeColunas();
        if (primeira) {
            for (int i = 0; i < n; ++i)
                d.colunas_ << l.nomeColuna(i);
            leitura.colunas.resize(size_t(n));
            primeira = false;
        }
        for (int i = 0; i < n; ++i)
            d.guardar(l, i, leitura);
    });
    if (primeira) {
        // No row came: the names still do, from the same query.
        db::Recordset rs = conexao.consultar(sql, {numeroHD});
        return doRecordset(rs);
    }
    return d;
}

void Dados::acrescentar(const QVariantList& linha)
{
    if (celulasLinha_ != 0 || linha.size() != colunas_.size())
        falharLargura(linha.size() + qsizetype(celulasLinha_), colunas_.size());
    for (const QVariant& v : linha)
        guardar(v);
}

void Dados::acrescentarValor(const QVariant& valor)
{
    if (celulasLinha_ >= size_t(colunas_.size()))
        falharLargura(qsizetype(celulasLinha_) + 1, colunas_.size());
    guardar(valor);
    ++celulasLinha_;
}

void Dados::fecharLinha()
{
    if (celulasLinha_ != size_t(colunas_.size()))
        falharLargura(qsizetype(celulasLinha_), colunas_.size());
    celulasLinha_ = 0;
}

void Dados::guardar(const QVariant& v)
{
    Tipo tipo = Tipo::Outro;
    qint64 valor = 0;
    // A typed Null (an engine may give one) stays as it came, among the other values.
    const int tipoId = v.isValid() && v.isNull() ? -1 : v.typeId();
    switch (tipoId) {
    case QMetaType::UnknownType:
        tipo = Tipo::Nulo;
        break;
    case QMetaType::Double:
        tipo = Tipo::Real;
        valor = std::bit_cast<qint64>(v.toDouble());
        break;
    case QMetaType::LongLong:
        tipo = Tipo::Inteiro;
        valor = v.toLongLong();
        break;
    case QMetaType::QDate:
        if (const QDate d = v.toDate(); d.isValid()) {
            tipo = Tipo::Data;
            valor = d.toJulianDay();
        }
        break;
    case QMetaType::QString: {
        // A null text stays apart from the empty one (they are equal as keys).
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull())
            break;
        tipo = Tipo::Texto;
        valor = guardarTexto(s);
        break;
    }
    default:
        break;
    }
    if (tipo == Tipo::Outro) {
        valor = qint64(outros_.size());
        outros_.push_back(v);
    }
    tipos_.push_back(tipo);
    valores_.push_back(valor);
}

qint64 Dados::guardarTexto(const QString& s)
{
    const auto it = indiceTextos_.constFind(s);
    if (it != indiceTextos_.constEnd())
        return *it;
    const qint64 indice = qint64(textos_.size());
    textos_.push_back(s);
    indiceTextos_.insert(s, indice);
    return indice;
}

// The cell as valor() gives it, without its variant: a text the same as the column's last one is
// not converted again, and a column whose texts seldom repeat is no longer looked up.
void Dados::guardar(const db::Conexao::Linha& linha, int coluna, LeituraTrabalho& leitura)
{
    using Celula = db::Conexao::Linha::Celula;
    const Celula c = linha.celula(coluna);
    Tipo tipo = Tipo::Nulo;
    qint64 valor = 0;
    switch (c.tipo) {
    case Celula::Tipo::Nulo:
        break;
    case Celula::Tipo::Inteiro:
        tipo = Tipo::Inteiro;
        valor = c.inteiro;
        break;
    case Celula::Tipo::Real:
        tipo = Tipo::Real;
        valor = std::bit_cast<qint64>(c.real);
        break;
    case Celula::Tipo::Data:
        tipo = Tipo::Data;
        valor = c.inteiro;
        break;
    case Celula::Tipo::Texto: {
        const std::string_view bytes(c.texto, size_t(c.bytes));
        LeituraTrabalho::Coluna& col = leitura.colunas[size_t(coluna)];
        tipo = Tipo::Texto;
        if (col.indice >= 0 && bytes == col.ultimo) {
            valor = col.indice;
            break;
        }
        // Looked up in place, without a copy.
        const auto visto = col.procurar ? leitura.textos.constFind(QByteArray::fromRawData(c.texto, c.bytes))
                                        : leitura.textos.constEnd();
        if (visto != leitura.textos.constEnd()) {
            valor = *visto;
            ++col.achados;
        } else {
            if (!QByteArrayView(c.texto, c.bytes).isValidUtf8()) {
                // Read as the engine converts it.
                guardar(linha.valor(coluna));
                return;
            }
            valor = qint64(textos_.size());
            // The empty text, not the null one that fromUtf8 may give for no bytes.
            textos_.push_back(bytes.empty() ? QString(QLatin1String("")) : QString::fromUtf8(c.texto, c.bytes));
            if (col.procurar)
                leitura.textos.insert(QByteArray(c.texto, c.bytes), valor);
        }
        // A column of descriptions or document numbers: most texts come once, so are no longer
        // looked up.
        if (col.procurar && ++col.procurados == 1024 && col.achados < col.procurados / 8)
            col.procurar = false;
        col.ultimo.assign(bytes);
        col.indice = valor;
        break;
    }
    case Celula::Tipo::Outro:
        guardar(linha.valor(coluna));
        return;
    }
    tipos_.push_back(tipo);
    valores_.push_back(valor);
}

QVariant Dados::celula(size_t i) const
{
    const qint64 v = valores_[i];
    switch (tipos_[i]) {
    case Tipo::Nulo: return QVariant();
    case Tipo::Real: return QVariant(std::bit_cast<double>(v));
    case Tipo::Inteiro: return QVariant(qlonglong(v));
    case Tipo::Texto: return QVariant(textos_[size_t(v)]);
    case Tipo::Data: return QVariant(QDate::fromJulianDay(v));
    case Tipo::Outro: break;
    }
    return outros_[size_t(v)];
}

int Dados::quantidadeLinhas() const
{
    return colunas_.isEmpty() ? 0 : int(tipos_.size() / size_t(colunas_.size()));
}

int Dados::indiceColuna(const QString& nome) const
{
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Valor Dados::valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= quantidadeLinhas() || coluna < 0 || coluna >= quantidadeColunas())
        return db::Valor();
    return db::Valor(celula(size_t(linha) * size_t(colunas_.size()) + size_t(coluna)));
}

db::Valor Dados::valor(int linha, const QString& coluna) const
{
    const int i = indiceColuna(coluna);
    if (i < 0)
        throw ErroRelatorio(QStringLiteral("Campo \"%1\" não encontrado nos dados do relatório.").arg(coluna));
    return valor(linha, i);
}

} // namespace report
