/*
 * Turns a string of digits into bars measured in modules, with zint doing the encoding. The digits
 * are checked against the symbology's rules, encoded, and drawn by zint as vector rectangles.
 * Those are then cut to the extent of the bars and rescaled, so the result depends neither on
 * zint's units nor on its margins. Data that fails a check ends in ErroRelatorio.
 */
#include "platform/report/codigo_barras.h"

#include "platform/report/erro.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace report {

namespace {

struct Apagar {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

QString nome(Simbologia s)
{
    switch (s) {
    case Simbologia::Code128C: return QStringLiteral("Code 128 C");
    case Simbologia::Interleaved2de5: return QStringLiteral("2 de 5 intercalado");
    case Simbologia::Ean13: return QStringLiteral("EAN-13");
    }
    return {};
}

void exigir(bool condicao, Simbologia s, const QString& dados, const QString& motivo)
{
    if (!condicao)
        throw ErroRelatorio(QStringLiteral("Código de barras %1 inválido (%2): %3")
                                .arg(nome(s), dados, motivo));
}

} // namespace

CodigoBarras codificarBarras(Simbologia simbologia, const QString& dados)
{
    // The plus refuses empty text too, which would otherwise pass the even-count check with its
    // size of 0.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    exigir(soDigitos.match(dados).hasMatch(), simbologia, dados, QStringLiteral("só dígitos"));
    switch (simbologia) {
    case Simbologia::Code128C:
    case Simbologia::Interleaved2de5:
        // Both carry digits in pairs; padding an odd count would change the data.
        exigir(dados.size() % 2 == 0, simbologia, dados, QStringLiteral("número par de dígitos"));
        break;
    case Simbologia::Ean13:
        exigir(dados.size() == 12 || dados.size() == 13, simbologia, dados,
               QStringLiteral("12 ou 13 dígitos"));
        break;
    }

    std::unique_ptr<zint_symbol, Apagar> s(ZBarcode_Create());
    if (!s)
        throw ErroRelatorio(QStringLiteral("Sem memória para o código de barras."));
    // Code128C goes in as zint's general Code 128, so the switch to set C for the digit pairs is
    // left to zint.
    switch (simbologia) {
    case Simbologia::Code128C: s->symbology = BARCODE_CODE128; break;
    case Simbologia::Interleaved2de5: s->symbology = BARCODE_C25INTER; break;
    case Simbologia::Ean13: s->symbology = BARCODE_EANX; break;
    }
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->border_width = 0;
    const QByteArray bytes = dados.toLatin1();
    const int r = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  int(bytes.size()));
    // Codes below ZINT_ERROR are warnings and are let through.
    exigir(r < ZINT_ERROR, simbologia, dados, QString::fromLatin1(s->errtxt));
    const int rv = ZBarcode_Buffer_Vector(s.get(), 0);
    exigir(rv < ZINT_ERROR && s->vector && s->width > 0, simbologia, dados,
           QString::fromLatin1(s->errtxt));

    // Zint leaves quiet zones around some symbols (EAN); every linear symbol
    // starts and ends with a bar, so the bars' extent is the symbol's width.
    double esquerda = 0, direita = 0, alturaTotal = 0;
    // The first rectangle sets both edges. Starting from 0 instead would keep the left edge at 0
    // and count a quiet zone as part of the symbol.
    bool primeiro = true;
    for (const zint_vector_rect* re = s->vector->rectangles; re; re = re->next) {
        esquerda = primeiro ? re->x : std::min<double>(esquerda, re->x);
        direita = primeiro ? re->x + re->width : std::max<double>(direita, re->x + re->width);
        alturaTotal = std::max<double>(alturaTotal, re->y + re->height);
        primeiro = false;
    }
    // Also keeps unidade, the divisor below, above zero.
    exigir(!primeiro && direita > esquerda, simbologia, dados, QStringLiteral("sem barras"));
    if (alturaTotal <= 0)
        alturaTotal = 1;
    // Zint's units per module: if 95 modules span 190 units this is 2, and a bar 4 units from the
    // left edge starts at module 2.
    const double unidade = (direita - esquerda) / s->width;

    CodigoBarras c;
    c.simbologia = simbologia;
    c.dados = dados;
    c.modulos = s->width;
    for (const zint_vector_rect* re = s->vector->rectangles; re; re = re->next) {
        Barra b;
        // Rounding to thousandths drops floating-point noise, so 2.9999998 modules becomes 3.
        b.inicio = std::round((re->x - esquerda) / unidade * 1000) / 1000;
        b.largura = std::round(re->width / unidade * 1000) / 1000;
        b.topo = re->y / alturaTotal;
        b.altura = re->height / alturaTotal;
        c.barras.push_back(b);
    }
    return c;
}

} // namespace report
