#include "products/checagem.h"

#include "common/nulos.h"

namespace produtos {

namespace {
QString entreAspas(const QString& legenda) { return QStringLiteral("O campo \"") + legenda + QLatin1Char('"'); }
} // namespace

bool emBranco(const QString& psTexto) { return psTexto.trimmed().isEmpty(); }

bool ehNumero(const QString& psTexto)
{
    double v = 0;
    return !emBranco(psTexto) && gfLerNumeroBrasil(psTexto.trimmed(), &v);
}

double numeroDe(const QString& psTexto)
{
    double v = 0;
    return gfLerNumeroBrasil(psTexto.trimmed(), &v) ? v : 0;
}

QString mensagemObrigatorio(const QString& psLegenda) { return entreAspas(psLegenda) + QStringLiteral(" precisa ser informado."); }
QString mensagemNumerico(const QString& psLegenda) { return entreAspas(psLegenda) + QStringLiteral(" precisa ser numérico."); }
QString mensagemLista(const QString& psLegenda) { return entreAspas(psLegenda) + QStringLiteral(" precisa ser escolhido na lista."); }
QString mensagemTamanho(const QString& psLegenda, int piMaximo)
{
    return QStringLiteral("O campo ") + psLegenda + QStringLiteral(" deve conter até ") + QString::number(piMaximo) + QStringLiteral(" caracteres.");
}

Checagem obrigatorio(const QString& psTexto, const QString& psCampo, const QString& psRotulo, const QString& psLegenda)
{
    if (!emBranco(psTexto)) return std::nullopt;
    return FalhaCampo{psCampo, psRotulo, mensagemObrigatorio(psLegenda)};
}

Checagem numeroObrigatorio(const QString& psTexto, const QString& psCampo, const QString& psRotulo,
                           const QString& psLegenda)
{
    if (auto f = obrigatorio(psTexto, psCampo, psRotulo, psLegenda)) return f;
    if (ehNumero(psTexto)) return std::nullopt;
    return FalhaCampo{psCampo, psRotulo, mensagemNumerico(psLegenda)};
}

Checagem escolhido(bool pbEscolhido, const QString& psCampo, const QString& psRotulo, const QString& psLegenda)
{
    if (pbEscolhido) return std::nullopt;
    return FalhaCampo{psCampo, psRotulo, mensagemLista(psLegenda)};
}

Checagem tamanhoMaximo(const QString& psTexto, int piMaximo, const QString& psCampo, const QString& psRotulo,
                       const QString& psLegenda)
{
    if (psTexto.trimmed().size() <= piMaximo) return std::nullopt;
    return FalhaCampo{psCampo, psRotulo, mensagemTamanho(psLegenda, piMaximo)};
}

} // namespace produtos
