/*
 * Copies a caller's arguments into the program's shared window globals and remembers the
 * permission handed over with the latest opening.
 */
#include "common/parametros_janela.h"

#include "common/globais.h"

namespace comum {

namespace {
qint16 permissaoDaAbertura = 0;
} // namespace

qint16 permissaoDoChamador() { return permissaoDaAbertura; }

void definirParametros(const ParametrosJanela& p)
{
    // Generic because the globals have different types; an empty optional is skipped.
    const auto escrever = [](auto& global, const auto& valor) {
        if (valor) global = *valor;
    };
    escrever(::glParametro1, p.glParametro1);
    escrever(::glParametro2, p.glParametro2);
    escrever(::glParametro3, p.glParametro3);
    escrever(::glParametro4, p.glParametro4);
    escrever(::glParametro5, p.glParametro5);
    escrever(::gsParametro1, p.gsParametro1);
    escrever(::gsParametro2, p.gsParametro2);
    escrever(::gsParametro3, p.gsParametro3);
    escrever(::gsParametro4, p.gsParametro4);
    escrever(::gdParametro1, p.gdParametro1);
    // Not passed through escrever, which would keep the previous opening's permission.
    permissaoDaAbertura = p.permissaoChamador.value_or(0);
}

} // namespace comum
