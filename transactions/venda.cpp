#include "transactions/venda.h"

namespace transacoes {

namespace {

TipoTransacao tipoTransacao(long senso, const QString& tipo)
{
    const bool entrada = senso == kEntrada;
    if (tipo == QLatin1String("V")) return entrada ? kTipoCompra : kTipoVenda;
    if (tipo == QLatin1String("S")) return entrada ? kTipoNenhum : kTipoVendaServicos;
    if (tipo == QLatin1String("VS")) return entrada ? kTipoNenhum : kTipoVendaConjugada;
    if (tipo == QLatin1String("OV")) return entrada ? kTipoOutraEntrada : kTipoOutraSaida;
    return kTipoNenhum;
}

// The operation kind and the screen of each menu that opens the form; the production
// window opens an other exit and so gets the other exits' values.
struct OperacaoTela {
    OperacaoVenda operacao;
    TelaVenda tela;
};

OperacaoTela operacaoTela(TipoTransacao tipoTransacao)
{
    switch (tipoTransacao) {
    case kTipoVenda: return {kOperacaoVenda, kTelaVenda};
    case kTipoVendaServicos: return {kOperacaoServicos, kTelaVendaServicos};
    case kTipoVendaConjugada: return {kOperacaoVenda, kTelaVendaConjugada};
    case kTipoOutraSaida: return {kOperacaoOutraSaida, kTelaOutraSaida};
    case kTipoCompra: return {kOperacaoCompra, kTelaCompra};
    case kTipoOutraEntrada: return {kOperacaoOutraEntrada, kTelaOutraEntrada};
    default: return {kOperacaoNenhuma, kTelaNenhuma};
    }
}

} // namespace

ModoVenda modoDaAbertura(long plSenso, const QString& psTipoMovimento, long plProducaoId)
{
    ModoVenda m;
    m.senso = plSenso;
    m.tipoMovimento = psTipoMovimento;
    m.tipoTransacao = tipoTransacao(plSenso, psTipoMovimento);
    const OperacaoTela o = operacaoTela(m.tipoTransacao);
    m.operacao = o.operacao;
    m.tela = o.tela;
    m.producaoId = plProducaoId;
    return m;
}

bool EnderecoVenda::completo() const
{
    return !logradouro.trimmed().isEmpty() && !numero.trimmed().isEmpty() && !cep.trimmed().isEmpty() && bairroId > 0
           && !telefone.trimmed().isEmpty() && !pontoReferencia.trimmed().isEmpty();
}

bool serieEscrita(const Venda& v) { return !v.cabecalho.notaTerceiro && v.modo.operacao == kOperacaoServicos; }

} // namespace transacoes
