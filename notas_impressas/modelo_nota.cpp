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
        {C::Cabecalho, "Número da Nota Fiscal"},
        {C::Cabecalho, "Natureza da Operação"},
        {C::Cabecalho, "CFOP"},
        {C::Cabecalho, "Inscrição Estadual do Substituto Tributário"},
        {C::Cabecalho, "Nome / Razão Social"},
        {C::Cabecalho, "CNPJ / CPF"},
        {C::Cabecalho, "Data da Emissão"},
        {C::Cabecalho, "Endereço"},
        {C::Cabecalho, "Bairro / Distrito"},
        {C::Cabecalho, "CEP"},
        {C::Tela, "Data da Saída/Entrada"},
        {C::Cabecalho, "Município"},
        {C::Cabecalho, "Fone / Fax"},
        {C::Cabecalho, "UF"},
        {C::Cabecalho, "Inscrição Estadual"},
        {C::Tela, "Hora da Saída/Entrada"},
        {C::ColunaItem, "Código do Produto"},
        {C::ColunaItem, "Descrição do Produto"},
        {C::ColunaItem, "Classificação Fiscal"},
        {C::ColunaItem, "Situação Tributária"},
        {C::ColunaItem, "Unidade do Item"},
        {C::ColunaItem, "Quantidade do Item"},
        {C::ColunaItem, "Valor Unitário do Item"},
        {C::ColunaItem, "Valor Total do Item"},
        {C::ColunaItem, "Alíquota do ICMS"},
        {C::ColunaItem, "Alíquota do IPI"},
        {C::ColunaItem, "Valor do IPI"},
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
        {C::Cabecalho, "UF da Placa"},
        {C::Cabecalho, "CNPJ / CPF do Transportador"},
        {C::Cabecalho, "Endereço do Transportador"},
        {C::Cabecalho, "Município do Transportador"},
        {C::Cabecalho, "UF do Transportador"},
        {C::Cabecalho, "Inscrição Estadual do Transportador"},
        {C::Cabecalho, "Quantidade de Volumes"},
        {C::Cabecalho, "Espécie"},
        {C::Cabecalho, "Marca"},
        {C::Cabecalho, "Numeração dos Volumes"},
        {C::Cabecalho, "Peso Bruto"},
        {C::Cabecalho, "Peso Líquido"},
        {C::Bloco, "Classificações Fiscais"},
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
