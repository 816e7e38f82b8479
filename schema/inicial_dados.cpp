/*
 * Builds the INSERT statements that fill the tables of a version-1 database. Constant tables hold
 * the longer sets (screens, states, invoice fields), and comandosDadosIniciais turns them and some
 * short local lists into SQL text, running nothing itself. Identifiers are written out as fixed
 * numbers and rows refer to each other by them: states point to country 1, access rows to group 1,
 * the configuration to party 7. A changed number must therefore be followed through the other
 * statements. The result depends on the current date, so lists built on different days differ.
 */
#include "schema/inicial.h"

#include "common/relogio.h"

#include <iterator>

namespace schema {

namespace {

// Makes an SQL text literal, doubling each quote inside it so that it does not end the text early:
// D'Oeste becomes 'D''Oeste'. Null must not pass through here, or it would be stored as the word.
QString entreAspas(const QString& valor)
{
    QString t = valor;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The description is read as UTF-8 and quoted by entreAspas. The form name is read as Latin-1 and
// put between quotes as it is, so it must stay plain ASCII without an apostrophe.
struct Tela1 {
    int id;
    const char* nomeForm;
    const char* descricao;
};

// The screens of the first version; the upgrade retitles, removes and adds screens.
constexpr Tela1 kTelas[] = {
    {1, "frmEmpre", "Dados da Empresa"},
    {2, "frmcli", "Clientes / Fornecedores"},
    {3, "frmFunci", "Funcionários"},
    {4, "frmTrans", "Transportadores"},
    {5, "frmVende", "Vendedores"},
    {6, "frmprod", "Produtos"},
    {7, "frmgprod", "Grupos de Produtos"},
    {8, "frmmarca", "Marcas"},
    {9, "frmunime", "Unidades de Medida"},
    {10, "frmCondP", "Condições de Pagamento"},
    {11, "frmtmoed", "Moedas"},
    {12, "frmNatur", "Naturezas de Operação"},
    {13, "frmbairr", "Bairros"},
    {14, "frmcidad", "Cidades"},
    {15, "frmestad", "Estados"},
    {16, "frmpais", "Países"},
    {17, "frmCompr", "Compras"},
    {18, "frmVenda", "Vendas"},
    {19, "frmProdu", "Produção"},
    {20, "frmRelPr", "Relatório de Estoque"},
    {21, "frmRelCl", "Relatório de Clientes / Fornecedores"},
    {22, "frmRelCo", "Relatório de Compras"},
    {23, "frmRelVe", "Relatório de Vendas"},
    {24, "frmENF", "Emissão de Notas Fiscais"},
};

// The number becomes EstadoID, which other rows may hold, so a new state takes a new number and
// the existing ones keep theirs. The initial configuration uses 1, São Paulo.
struct Estado1 {
    int id;
    const char* uf;
    const char* nome;
};

constexpr Estado1 kEstados[] = {
    {1, "SP", "São Paulo"},
    {2, "RJ", "Rio de Janeiro"},
    {3, "PE", "Pernambuco"},
    {4, "CE", "Ceará"},
    {5, "SC", "Santa Catarina"},
    {6, "MG", "Minas Gerais"},
    {7, "PR", "Paraná"},
    {8, "MS", "Mato Grosso do Sul"},
    {9, "ES", "Espírito Santo"},
    {10, "RS", "Rio Grande do Sul"},
    {11, "BA", "Bahia"},
    {12, "AC", "Acre"},
    {13, "AL", "Alagoas"},
    {14, "AP", "Amapá"},
    {15, "AM", "Amazonas"},
    {16, "DF", "Distrito Federal"},
    {17, "GO", "Goiás"},
    {18, "MA", "Maranhão"},
    {19, "MT", "Mato Grosso"},
    {20, "PA", "Pará"},
    {21, "PB", "Paraíba"},
    {22, "PI", "Piauí"},
    {23, "RN", "Rio Grande do Norte"},
    {24, "RO", "Rondônia"},
    {25, "RR", "Roraima"},
    {26, "SE", "Sergipe"},
    {27, "TO", "Tocantins"},
};

// Fields printed side by side share linha and differ in coluna: 19 to 29 all have linha 4450, with
// coluna rising from 300 to 10800.
struct Campo1 {
    int id;
    const char* nome;
    int linha;
    int coluna;
};

// The product invoice layout of the first version: field numbers are fixed by the
// invoice printing, and Ordem is the field number. Field 61 repeats the invoice
// number at the foot of the form and carries the name of field 3.
constexpr Campo1 kCamposNota[] = {
    {1, "Saída", 700, 7600},
    {2, "Entrada", 700, 8300},
    {3, "Número da Nota Fiscal", 700, 10200},
    {4, "Natureza da Operação", 1600, 300},
    {5, "CFOP", 1600, 3900},
    {6, "Inscrição Estadual do Substituto Tributário", 1600, 5000},
    {7, "Nome / Razão Social", 2200, 300},
    {8, "CNPJ / CPF", 2200, 7600},
    {9, "Data da Emissão", 2200, 10200},
    {10, "Endereço", 2600, 300},
    {11, "Bairro / Distrito", 2600, 6200},
    {12, "CEP", 2600, 8600},
    {13, "Data da Saída/Entrada", 2600, 10200},
    {14, "Município", 3000, 300},
    {15, "Fone / Fax", 3000, 4600},
    {16, "UF", 3000, 6600},
    {17, "Inscrição Estadual", 3000, 7600},
    {18, "Hora da Saída", 3000, 10200},
    {19, "Código do Produto", 4450, 300},
    {20, "Descrição do Produto", 4450, 1200},
    {21, "Classificação Fiscal", 4450, 5600},
    {22, "Situação Tributária", 4450, 6100},
    {23, "Unidade", 4450, 6600},
    {24, "Quantidade", 4450, 7000},
    {25, "Valor Unitário", 4450, 8000},
    {26, "Valor Total", 4450, 9000},
    {27, "Alíquota do ICMS", 4450, 10000},
    {28, "Alíquota do IPI", 4450, 10400},
    {29, "Valor do IPI", 4450, 10800},
    {30, "Base de Cálculo do ICMS", 9400, 300},
    {31, "Valor do ICMS", 9400, 2600},
    {32, "Base de Cálculo do ICMS Substituição", 9400, 4900},
    {33, "Valor do ICMS Substituição", 9400, 7200},
    {34, "Valor Total dos Produtos", 9400, 9700},
    {35, "Valor do Frete", 9800, 300},
    {36, "Valor do Seguro", 9800, 2600},
    {37, "Outras Despesas Acessórias", 9800, 4900},
    {38, "Valor Total do IPI", 9800, 7200},
    {39, "Valor Total da Nota", 9800, 9700},
    {40, "Nome do Transportador", 10500, 300},
    {41, "Frete por Conta", 10500, 6200},
    {42, "Placa do Veículo", 10500, 6800},
    {43, "UF da Placa", 10500, 8100},
    {44, "CNPJ / CPF do Transportador", 10500, 8600},
    {45, "Endereço do Transportador", 10900, 300},
    {46, "Município do Transportador", 10900, 5600},
    {47, "UF do Transportador", 10900, 8100},
    {48, "Inscrição Estadual do Transportador", 10900, 8600},
    {49, "Quantidade de Volumes", 11300, 300},
    {50, "Espécie", 11300, 1600},
    {51, "Marca", 11300, 3500},
    {52, "Numeração dos Volumes", 11300, 5300},
    {53, "Peso Bruto", 11300, 7700},
    {54, "Peso Líquido", 11300, 9400},
    {55, "Classificações Fiscais", 12100, 300},
    {56, "Valor da Duplicata", 3600, 300},
    {57, "Vencimento da Duplicata", 3600, 2000},
    {58, "Condição de Pagamento", 3600, 5000},
    {59, "Número do Pedido", 12100, 6000},
    {60, "Observações", 12500, 300},
    {61, "Número da Nota Fiscal", 15800, 10200},
};

} // namespace

QStringList comandosDadosIniciais()
{
    // The date is read once, so all rows carry the same day even if midnight passes meanwhile.
    // Access date literals put the month first whatever the locale: 5 March 2024 gives
    // #03/05/2024#.
    const QDate hoje = gfHoje();
    const QString dataHoje = QLatin1Char('#') + hoje.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
    QStringList c;

    c << QStringLiteral("INSERT INTO Senso (SensoID, Descricao) VALUES (1, 'Entrada')")
      << QStringLiteral("INSERT INTO Senso (SensoID, Descricao) VALUES (2, 'Saída')");

    // The numbers are written out because they are not consecutive: 6 is followed by 11, so a
    // position in the list could not supply them.
    const std::pair<int, const char*> situacoes[] = {
        {1, "Novo"},
        {2, "Inativo"},
        {3, "Vencido"},
        {4, "Excluído"},
        {5, "Em Aberto"},
        {6, "Baixado"},
        {11, "Baixado Parcialmente"},
    };
    for (const auto& [id, descricao] : situacoes)
        c << QStringLiteral("INSERT INTO Situacao (SituacaoID, Descricao) VALUES (%1, %2)")
                 .arg(id)
                 .arg(entreAspas(QString::fromUtf8(descricao)));

    const std::pair<int, const char*> classes[] = {
        {1, "Cliente"},
        {2, "Vendedor"},
        {3, "Funcionário"},
        {4, "Fornecedor"},
        {5, "Usuário"},
        {6, "Transportador"},
    };
    for (const auto& [id, descricao] : classes)
        c << QStringLiteral("INSERT INTO ClassePessoa (ClassePessoaID, Descricao) VALUES (%1, %2)")
                 .arg(id)
                 .arg(entreAspas(QString::fromUtf8(descricao)));

    // The continents ship with the database; no screen writes them. Brazil is continent 1.
    const char* const continentes[] = {"América do Sul", "América do Norte", "América Central", "Europa",
                                       "África", "Ásia", "Oceania", "Antártida"};
    // The number is the position plus one, so a name inserted in the middle would renumber those
    // after it. New names go at the end.
    for (int i = 0; i < int(std::size(continentes)); ++i)
        c << QStringLiteral("INSERT INTO Continente (ContinenteID, Descricao) VALUES (%1, %2)")
                 .arg(i + 1)
                 .arg(entreAspas(QString::fromUtf8(continentes[i])));
    c << QStringLiteral("INSERT INTO Pais (PaisID, Descricao, ContinenteID, Codigo) VALUES (1, 'Brasil', 1, 'BR')");
    // The two texts go into one arg call, which replaces both markers in a single pass, so a
    // marker-like text inside a name would not be replaced in turn.
    for (const Estado1& e : kEstados)
        c << QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, PaisID) VALUES (%1, %2, '%3', 1)")
                 .arg(e.id)
                 .arg(entreAspas(QString::fromUtf8(e.nome)), QLatin1String(e.uf));

    // Party 1 is the support user the first version ships, party 2 the customer's own
    // administrator (an employee that becomes a user), party 7 the head office.
    const QString pessoa = QStringLiteral(
        "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, DataInclusao, UsuarioInclusao) "
        "VALUES (%1, %2, 1, %3, %4, %5, 1)");
    // The word Null goes in without quotes and so becomes a real SQL null. The last line gives
    // VALUES (7, 2, 1, 'Empresa', Null, today's date, 1), where the final 1 names the support user
    // as the author.
    c << pessoa.arg(1).arg(1).arg(entreAspas(QStringLiteral("Suporte")), QStringLiteral("Null"), dataHoje)
      << pessoa.arg(2).arg(1).arg(entreAspas(QStringLiteral("Administrador")), QStringLiteral("Null"), dataHoje)
      << pessoa.arg(7).arg(2).arg(entreAspas(QStringLiteral("Empresa")), QStringLiteral("Null"), dataHoje);
    // Class 5 is Usuário and 3 is Funcionário. Party 2 gets its employee row but no access row
    // here, and party 7 gets no class.
    c << QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (1, 5)")
      << QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (2, 3)")
      << QStringLiteral("INSERT INTO PessoaFuncionario (PessoaID) VALUES (2)");

    c << QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (1, 'Administradores')")
      << QStringLiteral("INSERT INTO PessoaUsuario (PessoaID, GrupoUsuarioID, NomeAcesso, SenhaSistema) "
                        "VALUES (1, 1, 'SUPORTE', Null)");

    // Versao 1 tells the upgrade where to start, and ClienteID 7 is the head office inserted
    // above. FlagProcessando starts at 0, which is No in a YESNO column.
    c << QStringLiteral("INSERT INTO Configuracao (ClienteID, Versao, NomeEmpresa, TipoEmpresaID, EstadoID, "
                        "PercentualICMS, DataJornada, FlagProcessando, UltimoMesFechado) "
                        "VALUES (7, 1, 'Empresa', 1234, 1, 18, %1, 0, Null)")
             .arg(dataHoje);

    // Each screen yields two rows, the screen and its permission for group 1, so the support
    // user's group starts with write and delete rights on all of them.
    for (const Tela1& t : kTelas) {
        c << QStringLiteral("INSERT INTO Tela (TelaID, Descricao, NomeForm) VALUES (%1, %2, '%3')")
                 .arg(t.id)
                 .arg(entreAspas(QString::fromUtf8(t.descricao)), QLatin1String(t.nomeForm));
        c << QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) "
                            "VALUES (%1, 1, 1)")
                 .arg(t.id);
    }

    // The marker %1 occurs twice and one arg call fills both, which sets Ordem: field 1 gives (1,
    // 'Saída', 1, 700, 7600, 0, 8, Null). The name goes in before %3 and %4 are filled, so a field
    // name must not contain such a marker.
    for (const Campo1& campo : kCamposNota)
        c << QStringLiteral("INSERT INTO ConfiguracaoNota (ConfiguracaoNotaID, NomeCampo, Ordem, Linha, Coluna, "
                            "Negrito, TamanhoFonte, ConteudoImpresso) VALUES (%1, %2, %1, %3, %4, 0, 8, Null)")
                 .arg(campo.id)
                 .arg(entreAspas(QString::fromUtf8(campo.nome)))
                 .arg(campo.linha)
                 .arg(campo.coluna);
    return c;
}

} // namespace schema
