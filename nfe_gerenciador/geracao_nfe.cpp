#include "nfe_gerenciador/geracao_nfe.h"

#include "nfe_gerenciador/lista_nfe.h"

namespace nfegerenciador {

QString perguntaContingencia(int tipoEmissao)
{
    switch (tipoEmissao) {
    case 3: return QStringLiteral("Geração da nota em CONTIGÊNCIA Nacional?");
    case 6: return QStringLiteral("Geração da nota em CONTIGÊNCIA SVC-AN?");
    case 7: return QStringLiteral("Geração da nota em CONTIGÊNCIA SVC-RS?");
    default: return {};
    }
}

long numeroParaGeracao(const QString& numeroLista, long numeroNota, const QString& proximo, QString& proximaDigitada)
{
    if (!numeroLista.trimmed().isEmpty())
        return numeroLista.trimmed().toLong();
    if (numeroNota != 0)
        return numeroNota;
    const long seguinte = proximo.toLong();
    if (seguinte > proximaDigitada.trimmed().toLong()) {
        proximaDigitada = numeroSeisDigitos(QString::number(seguinte));
        return seguinte;
    }
    return proximaDigitada.trimmed().toLong();
}

bool legendaTipoEmissao(int tipoEmissao, QString& legenda, QString& tag)
{
    switch (tipoEmissao) {
    case 1: legenda = QStringLiteral("NORMAL"); break;
    case 2: legenda = QStringLiteral("CONTIGÊNCIA FS"); break;
    case 3: legenda = QStringLiteral("CONTIGÊNCIA SCAN NACIONAL"); break;
    case 6: legenda = QStringLiteral("CONTIGÊNCIA SVC-AN"); break;
    case 7: legenda = QStringLiteral("CONTIGÊNCIA SVC-RS"); break;
    default: return false;
    }
    tag = QString::number(tipoEmissao);
    return true;
}

} // namespace nfegerenciador
