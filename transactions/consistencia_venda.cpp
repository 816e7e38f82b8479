#include "transactions/consistencia_venda.h"

#include "common/nulos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/servico_venda.h"

namespace transacoes {

namespace {

double numero(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

constexpr long kModeloNFe = 55;
constexpr long kTipoCartao = 2;

} // namespace

std::optional<FalhaCampo> falhaDo(const FalhasCampo& falhas, const QString& psCampo)
{
    for (const FalhaCampo& f : falhas)
        if (f.campo == psCampo) return f;
    return std::nullopt;
}

FalhasCampo consistirCabecalho(const Venda& v)
{
    const CabecalhoVenda& c = v.cabecalho();
    FalhasCampo falhas;
    if (c.modeloNFId == kModeloNFe) {
        const bool pedeChave = (v.modo.saida() && numero(c.numeroNota) > 0) || (v.modo.entrada() && c.notaTerceiro);
        if (pedeChave && c.chaveAcesso.size() != 44)
            falhas.append({QStringLiteral("txtChaveAcesso"), kChaveAcessoInvalida});
    }
    if (c.tipoLancamentoId == kTipoCartao && administradoraCondicao(c.condicaoPagamentoId) == 0)
        falhas.append({QStringLiteral("cmbCondicoes"), kAdministradoraAusente});
    if (v.modo.entrada() && c.notaTerceiro && notaTerceiroDuplicada(c.numeroNota, c.pessoaId, c.transacaoId))
        falhas.append({QStringLiteral("txtNumeroNota"), kNotaTerceiroDuplicada});
    if (!c.endereco.completo()) falhas.append({QStringLiteral("cmbCliente"), kEnderecoAusente});
    return falhas;
}

FalhasCampo consistirProduto(const Venda& v)
{
    FalhasCampo falhas;
    long maximo = 0;
    if (limiteItensAtingido(v, maximo))
        falhas.append({QStringLiteral("txtProduto"), QStringLiteral("Limite máximo de itens por venda é de ")
                                                         + QLatin1Char(' ') + QString::number(maximo)});
    if (!cfopConfereComUF(v)) falhas.append({QStringLiteral("cmbNaturezaProduto"), kCfopDivergente});
    if (v.linha.quantidade <= 0) falhas.append({QStringLiteral("txtQuantidade"), kQuantidadeItemNaoPositiva});
    return falhas;
}

FalhasCampo consistirServico(const Venda& v, bool pbNFeServicos)
{
    FalhasCampo falhas;
    long maximo = 0;
    if (limiteServicosAtingido(v, maximo))
        falhas.append({QStringLiteral("txtServico"),
                       QStringLiteral("Limite máximo de itens por serviço é de ") + QString::number(maximo)});
    if (pbNFeServicos && !mfVerificarGrupoServico(v.cabecalho().transacaoId, v.servico.servicoId))
        falhas.append({QStringLiteral("cmbServico"), kGrupoServicoDiferente});
    if (const QString q = checarQuantidadeServico(v.servico.quantidade, v.servico.unidade); !q.isEmpty())
        falhas.append({QStringLiteral("txtQuantidadeServico"), q});
    return falhas;
}

FalhasCampo consistirPagamento(const Venda& v)
{
    FalhasCampo falhas;
    if (vencimentoDuplicado(v)) falhas.append({QStringLiteral("txtDataVencimento"), kVencimentoDuplicado});
    return falhas;
}

} // namespace transacoes
