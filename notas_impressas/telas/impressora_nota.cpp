#include "notas_impressas/telas/impressora_nota.h"

#include "platform/report/impressao/impressora.h"

namespace notas {

void imprimirPlanoNota(const PlanoImpressaoNota& pPlano, report::Impressora& poImpressora)
{
    for (const PaginaNota& p : pPlano.paginas) {
        if (p.papelPersonalizado) poImpressora.definirPapelPersonalizado(p.altura, p.largura);
        for (const TextoNota& t : p.textos) {
            // A blank font name keeps the font the previous field left on the printer.
            if (t.mudarFonte && !t.nomeFonte.isEmpty()) poImpressora.definirNomeFonte(t.nomeFonte);
            if (t.tamanhoFonte > 0) poImpressora.definirTamanhoFonte(t.tamanhoFonte);
            poImpressora.definirNegrito(t.negrito);
            poImpressora.CurrentX = t.x;
            if (!t.manterLinha) poImpressora.CurrentY = t.y;
            if (t.imprime) poImpressora.imprimir(t.texto);
        }
        poImpressora.novaPagina();
    }
    poImpressora.encerrarDocumento();
}

} // namespace notas
