#include "notas_impressas/modelo_nota.h"

#include "platform/db/conexao.h"
#include "platform/report/formato.h"

namespace notas {

namespace {

CampoCatalogo campoDoCatalogo(long id, ClasseCampo classe, const char* nome)
{
    return {id, classe, QString::fromUtf8(nome)};
}

std::vector<CampoCatalogo> montarCatalogoCampos()
{
    using C = ClasseCampo;
    const std::pair<C, const char*> campos[] = {
        {C::Cabecalho, "Saída"},
        {C::Cabecalho, "Entrada"},
        {C::Cabecalho, "Número da Nota"},
        {C::Cabecalho, "Natureza de Operação"},
        {C::Cabecalho, "CFOP"},
        {C::Cabecalho, "Inscrição Estadual do Substituto"},
        {C::Cabecalho, "Nome do Cliente"},
        {C::Cabecalho, "CNPJ / CPF do Cliente"},
        {C::Cabecalho, "Data da Emissão"},
        {C::Cabecalho, "Endereço do Cliente"},
        {C::Cabecalho, "Bairro do Cliente"},
        {C::Cabecalho, "CEP do Cliente"},
        {C::Tela, "Data da Saída/Entrada"},
        {C::Cabecalho, "Cidade do Cliente"},
        {C::Cabecalho, "Telefone do Cliente"},
        {C::Cabecalho, "UF do Cliente"},
        {C::Cabecalho, "Inscrição Estadual do Cliente"},
        {C::Tela, "Hora da Saída/Entrada"},
        {C::ColunaItem, "Código do Item"},
        {C::ColunaItem, "Descrição do Item"},
        {C::ColunaItem, "Classificação Fiscal do Item"},
        {C::ColunaItem, "Situação Tributária do Item"},
        {C::ColunaItem, "Unidade do Item"},
        {C::ColunaItem, "Quantidade do Item"},
        {C::ColunaItem, "Valor Unitário do Item"},
        {C::ColunaItem, "Valor Total do Item"},
        {C::ColunaItem, "Alíquota de ICMS do Item"},
        {C::ColunaItem, "Alíquota de IPI do Item"},
        {C::ColunaItem, "Valor do IPI do Item"},
        {C::Cabecalho, "Base de Cálculo do ICMS"},
        {C::Cabecalho, "Valor do ICMS"},
        {C::Cabecalho, "Base de Cálculo do ICMS Substituição"},
        {C::Cabecalho, "Valor do ICMS Substituição"},
        {C::Cabecalho, "Valor Total dos Produtos"},
        {C::Cabecalho, "Valor do Frete"},
        {C::Cabecalho, "Valor do Seguro"},
        {C::Cabecalho, "Outras Despesas Acessórias"},
        {C::Cabecalho, "Valor Total do IPI"},
        {C::Cabecalho, "Valor Total da Nota"},
        {C::Cabecalho, "Nome do Transportador"},
        {C::Cabecalho, "Pagante do Frete"},
        {C::Cabecalho, "Placa do Veículo"},
        {C::Cabecalho, "UF da Placa do Veículo"},
        {C::Cabecalho, "CNPJ / CPF do Transportador"},
        {C::Cabecalho, "Endereço do Transportador"},
        {C::Cabecalho, "Cidade do Transportador"},
        {C::Cabecalho, "UF do Transportador"},
        {C::Cabecalho, "Inscrição Estadual do Transportador"},
        {C::Cabecalho, "Quantidade de Volumes"},
        {C::Cabecalho, "Espécie dos Volumes"},
        {C::Cabecalho, "Marca dos Volumes"},
        {C::Cabecalho, "Numeração dos Volumes"},
        {C::Cabecalho, "Peso Bruto"},
        {C::Cabecalho, "Peso Líquido"},
        {C::Bloco, "Classificação Fiscal"},
        {C::Bloco, "Valor da Duplicata"},
        {C::Bloco, "Vencimento da Duplicata"},
        {C::Cabecalho, "Condição de Pagamento"},
        {C::Cabecalho, "Número do Pedido"},
        {C::Bloco, "Observações"},
        {C::Cabecalho, "Número da Nota Rodapé"},
        {C::ColunaServico, "Descrição do Serviço"},
        {C::Cabecalho, "Valor do ISS"},
        {C::Cabecalho, "Valor dos Serviços"},
        {C::Bloco, "Retenções"},
        {C::ColunaServico, "Quantidade do Serviço"},
        {C::ColunaServico, "Unidade do Serviço"},
        {C::ColunaServico, "Valor Unitário do Serviço"},
        {C::ColunaServico, "Valor Total do Serviço"},
        {C::Cabecalho, "Nome do Vendedor"},
        {C::Cabecalho, "Número do Vendedor"},
        {C::Cabecalho, "Nome do Usuário Emissor"},
        {C::Cabecalho, "Endereço de Entrega"},
        {C::Bloco, "Número da Duplicata"},
        {C::Cabecalho, "Valor por Extenso"},
        {C::Cabecalho, "Endereço de Cobrança"},
        {C::Cabecalho, "Inscrição Municipal do Cliente"},
        {C::Cabecalho, "Dia da Emissão"},
        {C::Cabecalho, "Mês da Emissão por Extenso"},
        {C::Cabecalho, "Ano da Emissão"},
        {C::ColunaServico, "Alíquota de ISS"},
        {C::Calculado, "Desconto Especial"},
        {C::Cabecalho, "Base de Calculo ISS"},
        {C::ColunaServico, "Código do Serviço"},
        {C::ColunaItem, "Classificação Fiscal por Produto"},
        {C::Cabecalho, "Número Único da Duplicata-Nota Fiscal"},
        {C::Cabecalho, "Contrução Cívil - Usuário Final"},
        {C::Cabecalho, "Contrução Cívil - Subcontratação"},
        {C::Cabecalho, "Contrução Cívil - Remessa"},
        {C::Cabecalho, "Contrução Cívil - Entrada"},
        {C::Cabecalho, "Contrução Cívil - Material Aplicado"},
        {C::Cabecalho, "Contrução Cívil - Deduções Legais"},
        {C::Cabecalho, "Mês da Emissão"},
        {C::Calculado, "Aliquota ISS - Única"},
    };
    std::vector<CampoCatalogo> catalogo;
    long id = campo::kPrimeiro;
    for (const auto& [classe, nome] : campos) catalogo.push_back(campoDoCatalogo(id++, classe, nome));
    return catalogo;
}

} // namespace

const std::vector<CampoCatalogo>& catalogoCampos()
{
    static const std::vector<CampoCatalogo> catalogo = montarCatalogoCampos();
    return catalogo;
}

ClasseCampo classeCampo(long plCampoNotaID)
{
    const auto& c = catalogoCampos();
    if (plCampoNotaID < campo::kPrimeiro || plCampoNotaID > long(c.size())) return ClasseCampo::Cabecalho;
    return c[size_t(plCampoNotaID - campo::kPrimeiro)].classe;
}

std::vector<CoordenadaNota> lerCoordenadasNota(db::Conexao& poConexao, long plUnidadeID, int piTipoNotaID)
{
    std::vector<CoordenadaNota> linhas;
    db::Recordset rs =
        poConexao.consultar(QStringLiteral(
                                "SELECT CampoNotaID, Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte "
                                "FROM CoordenadaNota WHERE UnidadeOperacionalID = ? AND TipoNotaID = ? "
                                "ORDER BY Ordem, CampoNotaID"),
                            {qlonglong(plUnidadeID), piTipoNotaID});
    for (; !rs.eof(); rs.moveNext()) {
        CoordenadaNota c;
        c.campoNotaID = long(rs["CampoNotaID"].toLongLong());
        c.unidadeOperacionalID = plUnidadeID;
        c.tipoNotaID = piTipoNotaID;
        c.ordem = long(rs["Ordem"].toLongLong());
        c.linha = long(rs["Linha"].toLongLong());
        c.coluna = long(rs["Coluna"].toLongLong());
        c.tamanhoFonte = rs["TamanhoFonte"].toDouble();
        c.negrito = rs["Negrito"].toInt() != 0;
        c.imprimir = rs["Imprimir"].toInt() != 0;
        c.nomeFonte = rs["NomeFonte"].toString().trimmed();
        linhas.push_back(c);
    }
    return linhas;
}

ConfiguracaoNotaUnidade lerConfiguracaoNota(db::Conexao& poConexao, long plUnidadeID)
{
    ConfiguracaoNotaUnidade c;
    db::Recordset rs = poConexao.consultar(
        QStringLiteral("SELECT SaltoLinhaItem, SaltoLinhaDuplicata, EspacamentoDuplicata, QuantidadeDuplicataPorLinha, "
                       "MaximoDuplicata, DuplicataLadoLado, Agrupamento, FormatacaoNumeroNota, TamanhoPadrao, "
                       "AlturaNota, LarguraNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
        {qlonglong(plUnidadeID)});
    if (rs.eof()) return c;
    c.existe = true;
    c.saltoLinhaItem = long(rs["SaltoLinhaItem"].toLongLong());
    c.saltoLinhaDuplicata = long(rs["SaltoLinhaDuplicata"].toLongLong());
    c.espacamentoDuplicata = long(rs["EspacamentoDuplicata"].toLongLong());
    c.quantidadeDuplicataPorLinha = long(rs["QuantidadeDuplicataPorLinha"].toLongLong());
    c.maximoDuplicata = long(rs["MaximoDuplicata"].toLongLong());
    c.duplicataLadoLado = rs["DuplicataLadoLado"].toInt() != 0;
    c.agrupamento = rs["Agrupamento"].toString().trimmed();
    c.formatacaoNumeroNota = rs["FormatacaoNumeroNota"].toString().trimmed();
    c.tamanhoPadrao = rs["TamanhoPadrao"].toInt() != 0;
    c.alturaNota = long(rs["AlturaNota"].toLongLong());
    c.larguraNota = long(rs["LarguraNota"].toLongLong());
    return c;
}

QString formatarNumeroNota(long long plNumero, const QString& psFormatacao)
{
    if (psFormatacao.trimmed().isEmpty()) return QString::number(plNumero);
    return report::formatarNumero(double(plNumero), psFormatacao.trimmed());
}

} // namespace notas
