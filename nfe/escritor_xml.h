#pragma once
// The NF-e file written line by line: each element on its own line, indented with
// blanks, its value trimmed, every line ended by CR LF, the whole file UTF-8. Values
// arrive escaped (the gatherers escape each text once); nothing is escaped here.
#include <QByteArray>
#include <QString>

namespace nfe {

class EscritorXml {
public:
    void linha(int brancos, const QString& texto);
    // <tag>value</tag>, the value trimmed.
    void elemento(int brancos, const char* tag, const QString& valor);
    // Only when the value is not empty.
    void elementoSe(int brancos, const char* tag, const QString& valor)
    {
        if (!valor.isEmpty()) elemento(brancos, tag, valor);
    }
    // Only when the value is neither empty nor "0.00".
    void elementoSeValor(int brancos, const char* tag, const QString& valor)
    {
        if (!valor.isEmpty() && valor != QLatin1String("0.00")) elemento(brancos, tag, valor);
    }
    void abrir(int brancos, const char* tag) { marca(brancos, "<", tag); }
    void fechar(int brancos, const char* tag) { marca(brancos, "</", tag); }

    const QByteArray& bytes() const { return bytes_; }

private:
    // The tags are ASCII: written straight into the bytes, one line of a document of
    // thousands never built as a text first.
    void marca(int brancos, const char* abertura, const char* tag);
    QByteArray bytes_;
};

} // namespace nfe
