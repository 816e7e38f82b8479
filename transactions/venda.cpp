#include "transactions/venda.h"

namespace transacoes {

namespace {

int tipoTransacao(long senso, const QString& tipo)
{
    const bool entrada = senso == kEntrada;
    if (tipo == QLatin1String("V")) return entrada ? 5 : 1;
    if (tipo == QLatin1String("S")) return entrada ? 0 : 2;
    if (tipo == QLatin1String("VS")) return entrada ? 0 : 3;
    if (tipo == QLatin1String("OV")) return entrada ? 6 : 4;
    return 0;
}

// The operation kind and the screen of each menu that opens the form; the production
// window opens an other exit and so gets the other exits' values.
struct OperacaoTela {
    long operacao;
    long tela;
};

OperacaoTela operacaoTela(int tipoTransacao)
{
    switch (tipoTransacao) {
    case 1: return {1, 18};
    case 2: return {2, 143};
    case 3: return {1, 145};
    case 4: return {4, 146};
    case 5: return {5, 153};
    case 6: return {6, 154};
    default: return {0, 0};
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

bool serieEscrita(const Venda& v) { return !v.cabecalho.notaTerceiro && v.modo.operacao == 2; }

} // namespace transacoes
