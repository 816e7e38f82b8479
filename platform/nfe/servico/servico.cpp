#include "platform/nfe/servico/servico.h"

#include "platform/nfe/servico/cliente.h"

namespace sefaz {

namespace {

FabricaServico& fabrica()
{
    static FabricaServico f;
    return f;
}

EnviadorEmail& enviador()
{
    static EnviadorEmail e;
    return e;
}

ImpressoraDanfe& impressora()
{
    static ImpressoraDanfe i;
    return i;
}

ImpressoraCCe& impressoraDaCCe()
{
    static ImpressoraCCe i;
    return i;
}

} // namespace

QString Servico::GeraCCe(const QString&, const QString&, const QString&, const QString&, const QString&)
{
    throw ErroServico(QStringLiteral("O serviço de eventos não está disponível."));
}

bool Servico::ImpressaoCCe(const QString& evento, const QString& pdf, int modo)
{
    return impressoraDaCCe() && impressoraDaCCe()(evento, pdf, modo);
}

QString Servico::NfeCancelamentoEvento(const QString&, const QString&, const QString&, const QString&, const QString&)
{
    throw ErroServico(QStringLiteral("O serviço de eventos não está disponível."));
}

QString Servico::NfeInutilizacao(const QString&, const QString&, const QString&, const QString&)
{
    throw ErroServico(QStringLiteral("O serviço de inutilização não está disponível."));
}

std::unique_ptr<Servico> criarServico()
{
    if (fabrica()) return fabrica()();
    return std::make_unique<ClienteSefaz>();
}

void definirFabricaServico(FabricaServico f) { fabrica() = std::move(f); }

void definirEnviadorEmail(EnviadorEmail e) { enviador() = std::move(e); }
const EnviadorEmail& enviadorEmail() { return enviador(); }

void definirImpressoraDanfe(ImpressoraDanfe i) { impressora() = std::move(i); }
const ImpressoraDanfe& impressoraDanfe() { return impressora(); }

void definirImpressoraCCe(ImpressoraCCe i) { impressoraDaCCe() = std::move(i); }

} // namespace sefaz
