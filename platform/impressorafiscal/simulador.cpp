#include "platform/impressorafiscal/simulador.h"

namespace impressorafiscal {

SimuladorImpressoraFiscal::SimuladorImpressoraFiscal() { definirImpressora(this); }

SimuladorImpressoraFiscal::~SimuladorImpressoraFiscal()
{
    if (&impressora() == this)
        definirImpressora(nullptr);
}

void SimuladorImpressoraFiscal::definirRetorno(int ack, int st1, int st2, int codigo)
{
    ack_ = ack;
    st1_ = st1;
    st2_ = st2;
    codigoRetorno_ = codigo;
}

int SimuladorImpressoraFiscal::executar(const QString& comando, const QStringList& argumentos)
{
    comandos_.append({comando, argumentos});
    if (codigos_.empty())
        return codigoPadrao_;
    const int codigo = codigos_.front();
    codigos_.pop_front();
    return codigo;
}

int SimuladorImpressoraFiscal::retornoImpressora(int& ack, int& st1, int& st2)
{
    ++leituras_;
    ack = ack_;
    st1 = st1_;
    st2 = st2_;
    return codigoRetorno_;
}

} // namespace impressorafiscal
