/*
 * Keeps the printer in use behind one pointer; while none is installed, an absent printer answers
 * commands with a communication error, zeroed status and empty rates.
 */
#include "platform/impressorafiscal/impressora_fiscal.h"

namespace impressorafiscal {

namespace {

class ImpressoraAusente : public ImpressoraFiscal {
public:
    int executar(const QString&, const QStringList&) override { return kErroComunicacao; }
    int retornoImpressora(int& ack, int& st1, int& st2) override
    {
        ack = st1 = st2 = 0;
        return kErroComunicacao;
    }
    int retornoAliquotas(QString& aliquotas) override
    {
        aliquotas.clear();
        return kErroComunicacao;
    }
    QString arquivoRetorno() const override { return kArquivoRetornoPadrao; }
};

ImpressoraAusente ausente;
ImpressoraFiscal* atual = &ausente;

} // namespace

ImpressoraFiscal& impressora() { return *atual; }
// Only the pointer is kept: call this with nullptr before destroying an installed printer.
void definirImpressora(ImpressoraFiscal* impressora) { atual = impressora ? impressora : &ausente; }

} // namespace impressorafiscal
