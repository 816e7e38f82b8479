// The designs of frmRelVe's lists: rptSaida, rptEntra, rptServ, rptVeSer and rptGerPe.
#include "reports/colunas_relatorio.h"
#include "reports/vendas_relatorio.h"

namespace relatorios {

namespace {

ColunaLista moedaVendas(const char* legenda, const char* campo, int linha = 0)
{
    return {QString::fromUtf8(legenda), QString::fromLatin1(campo), 1.1, ksMoedaRelatorio, true, linha};
}
ColunaLista textoColunaVendas(const char* legenda, const char* campo, double peso, int linha = 0,
                              const QString& formato = {})
{
    return {QString::fromUtf8(legenda), QString::fromLatin1(campo), peso, formato, false, linha};
}

} // namespace

std::unique_ptr<report::Relatorio> gfCriarRptSaida()
{
    return gfCriarLista(
        {QStringLiteral("rptSaida"),
         QStringLiteral("RELATÓRIO DE VENDAS"),
         true,
         {textoColunaVendas("Transação", "TransacaoID", 0.7), textoColunaVendas("Nota Fiscal", "NumeroNota", 0.7),
          textoColunaVendas("Pedido", "NumeroPedido", 0.6), textoColunaVendas("Data", "Data", 0.8, 0, ksDiaRelatorio),
          textoColunaVendas("CFOP", "CodigoCFOP", 0.5), textoColunaVendas("Cliente", "NomePessoa", 2.2),
          textoColunaVendas("CNPJ/CPF", "CpfCnpj", 1.4), textoColunaVendas("IE/RG", "IeRg", 1.0),
          textoColunaVendas("Condição Pgto.", "CondicaoPagamento", 1.0), moedaVendas("Valor sem IPI", "ValorSemIPI"),
          moedaVendas("Vr. Desconto", "DescontoVenda"), moedaVendas("Valor do IPI", "ValorDoIPI"),
          moedaVendas("Valor do ICMS", "ValorDoICMS"), moedaVendas("Valor ICMS-ST", "ValorDoICMSSubst"),
          moedaVendas("Valor Total", "ValorTotalDaNota")},
         QStringLiteral("Resumo do Período"),
         {QStringLiteral("lblVendedor"), QStringLiteral("lblCentroCusto"), QStringLiteral("lblFiltro2")}});
}

std::unique_ptr<report::Relatorio> gfCriarRptEntra()
{
    return gfCriarLista(
        {QStringLiteral("rptEntra"),
         QStringLiteral("Relatório de Entradas"),
         true,
         {textoColunaVendas("Transação", "TransacaoID", 0.7), textoColunaVendas("Núm. NF", "NumeroNota", 0.8),
          textoColunaVendas("Data", "Data", 0.8, 0, ksDiaRelatorio), textoColunaVendas("Fornecedor", "NomePessoa", 3.0),
          moedaVendas("Valor sem IPI", "ValorSemIPI"), moedaVendas("Valor do IPI", "ValorDoIPI"),
          moedaVendas("Valor do ICMS", "ValorDoICMS"), moedaVendas("Valor Total da Nota", "ValorTotalDaNota")},
         QStringLiteral("Resumo do Período"),
         {QStringLiteral("lblComprador"), QStringLiteral("lblCentroCusto"), QStringLiteral("lblFiltro2")}});
}

std::unique_ptr<report::Relatorio> gfCriarRptServ()
{
    return gfCriarLista(
        {QStringLiteral("rptServ"),
         QStringLiteral("Relatório de Serviços"),
         true,
         {textoColunaVendas("Transação", "TransacaoID", 0.7), textoColunaVendas("Núm. NF", "NumeroNota", 0.8),
          textoColunaVendas("Data", "Data", 0.8, 0, ksDiaRelatorio), textoColunaVendas("Cliente", "NomePessoa", 2.6),
          moedaVendas("Total dos Serviços", "ValorTotalServico"), moedaVendas("Valor ISS", "ValorDoISS"),
          moedaVendas("Valor INSS", "ValorDoINSS"), moedaVendas("Pis, Cofins e CSSL", "ValorDoPis"),
          moedaVendas("Valor do IRRF", "ValorDoIRRF"), moedaVendas("Valor Total da Nota", "ValorTotalDaNota")},
         QStringLiteral("Resumo do Periodo"),
         {}});
}

std::unique_ptr<report::Relatorio> gfCriarRptVeSer()
{
    return gfCriarLista(
        {QStringLiteral("rptVeSer"),
         QStringLiteral("Relatório de Vendas e Serviços"),
         true,
         {textoColunaVendas("Transação", "TransacaoID", 0.7), textoColunaVendas("Núm. NF", "NumeroNota", 0.8),
          textoColunaVendas("Data", "Data", 0.8, 0, ksDiaRelatorio), textoColunaVendas("Cliente", "NomePessoa", 2.6),
          moedaVendas("Valor sem IPI", "ValorSemIPI"), moedaVendas("Desconto", "DescontoVenda"),
          moedaVendas("Valor do IPI", "ValorDoIPI"), moedaVendas("Valor do ICMS", "ValorDoICMS"),
          textoColunaVendas("CNPJ/CPF", "CpfCnpj", 1.3, 1), textoColunaVendas("IE/RG", "IeRg", 1.0, 1),
          textoColunaVendas("Condição Pgto.", "CondicaoPagamento", 1.2, 1),
          moedaVendas("Total dos Serviços", "ValorTotalServico", 1), moedaVendas("Valor ISS", "ValorDoISS", 1),
          moedaVendas("Valor INSS", "ValorDoINSS", 1), moedaVendas("Pis, Cofins e CSSL", "ValorDoPis", 1),
          moedaVendas("Valor do IRRF", "ValorDoIRRF", 1), moedaVendas("Valor Total da Nota", "ValorTotalDaNota", 1)},
         QStringLiteral("Resumo do Periodo"),
         {}});
}

std::unique_ptr<report::Relatorio> gfCriarRptGerPe()
{
    return gfCriarLista(
        {QStringLiteral("rptGerPe"),
         QStringLiteral("RELATÓRIO DE PEDIDOS"),
         true,
         {textoColunaVendas("Número", "TransacaoID", 0.7), textoColunaVendas("Data", "Data", 0.8, 0, ksDiaRelatorio),
          textoColunaVendas("Centro Custo", "CentroCusto", 0.9), textoColunaVendas("Cliente", "NomePessoa", 2.6),
          textoColunaVendas("CNPJ/CPF", "CpfCnpj", 1.3), textoColunaVendas("IE/RG", "IeRg", 1.0),
          textoColunaVendas("Condição Pgto.", "CondicaoPagamento", 1.2),
          moedaVendas("Valor Total da Nota", "ValorTotal")},
         QStringLiteral("Total"),
         {QStringLiteral("lblVendedor"), QStringLiteral("lblCliente"), QStringLiteral("lblFiltro2")}});
}

} // namespace relatorios
