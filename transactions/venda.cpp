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

void definirModo(Venda& v, const ModoVenda& m)
{
    v.modo = m;
    v.documento = novoDocumento(m.senso, m.tipoTransacao, m.producaoId);
}

EnderecoDocumento EnderecoVenda::documento() const
{
    EnderecoDocumento e;
    e.pessoaEnderecoId = pessoaEnderecoId;
    e.logradouro = logradouro;
    e.numero = numero;
    e.complemento = complemento;
    e.cep = cep;
    e.bairroId = bairroId;
    e.cidadeId = cidadeId;
    e.estadoId = estadoId;
    e.uf = uf;
    e.ddd = ddd;
    e.telefone = telefone;
    e.pontoReferencia = pontoReferencia;
    return e;
}

EnderecoVenda EnderecoVenda::doDocumento(const EnderecoDocumento& d, const QString& psBairro, const QString& psCidade)
{
    EnderecoVenda e;
    e.pessoaEnderecoId = d.pessoaEnderecoId;
    e.logradouro = d.logradouro;
    e.numero = d.numero;
    e.complemento = d.complemento;
    e.cep = d.cep;
    e.bairroId = d.bairroId;
    e.bairro = psBairro;
    e.cidadeId = d.cidadeId;
    e.cidade = psCidade;
    e.estadoId = d.estadoId;
    e.uf = d.uf;
    e.ddd = d.ddd;
    e.telefone = d.telefone;
    e.pontoReferencia = d.pontoReferencia;
    return e;
}

EnderecoVenda enderecoDoCabecalho(const Venda& v)
{
    return EnderecoVenda::doDocumento(v.documento.cabecalho.endereco, v.textos.bairro, v.textos.cidade);
}

void definirEnderecoCabecalho(Venda& v, const EnderecoVenda& e)
{
    v.documento.cabecalho.endereco = e.documento();
    v.textos.bairro = e.bairro;
    v.textos.cidade = e.cidade;
}

} // namespace transacoes
