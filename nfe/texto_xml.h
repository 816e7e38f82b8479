#pragma once
// Texts made safe to stand between tags, and one element read back from a file.
#include <QString>

struct _xmlDoc;

// The five XML special characters escaped once (the ampersand first) and the accented
// Portuguese letters turned into plain ones; the typographic dashes and quotes, which
// the layout does not admit, into plain ones; every other character unchanged.
QString gfTratarTextoXML(const QString& psTexto);
// The same, with the degree sign turned into "o" and every "-" and "\" removed: for
// names, addresses, registrations and codes.
QString gfTratarDadoXML(const QString& psTexto);
// The five special characters alone (an e-mail address, a justification).
QString gfEscaparXML(const QString& psTexto);

// The text of the first element named psElemento (or "a//b": the first b anywhere
// inside an a) in the file, whatever its namespace; "" when the file is missing or
// not well-formed or nothing matches. The file is outside XML: no DTD, no entities.
QString gfObterValorTagXML(const QString& psArquivo, const QString& psElemento);
// The same in a document already read: a reader of many values parses its file once.
QString gfObterValorTagXML(const _xmlDoc* pDocumento, const QString& psElemento);

// The first piMaximo characters of an escaped text, a character reference counting
// as one and never cut through (the layout counts characters as read back).
QString gfCortarTextoXML(const QString& psTexto, int piMaximo);

namespace nfe {
// A state registration as the schema takes it: its digits alone, whatever marks the state
// writes it with ("062.307.904/0081", "123.45678-50"); a word such as ISENTO stays.
QString inscricaoEstadualXml(const QString& ie);
} // namespace nfe
