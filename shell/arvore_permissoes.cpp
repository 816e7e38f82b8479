#include "shell/arvore_permissoes.h"

namespace {

// One part per group under the main menu, in display order.
std::vector<NoArvorePermissao> nosCadastros()
{
    return {
        {"MP0001", "CAD0001", "Cadastros"},
        {"CAD0001", "T002", "Clientes / Fornecedores"},
        {"CAD0001", "T003", "Funcionários / Colaboradores"},
        {"CAD0001", "CAD0002", "Itens de Estoques"},
        {"CAD0002", "T136", "Alterações de Preço em Lote"},
        {"CAD0002", "T007", "Grupos"},
        {"CAD0002", "T044", "Sub-Grupos"},
        {"CAD0002", "T006", "Itens / Produtos"},
        {"CAD0002", "T009", "Unidades de Medidas"},
        {"CAD0002", "T008", "Marcas"},
        {"CAD0002", "T025", "Motivos de Acertos de Estoque"},
        {"CAD0002", "T137", "Pacotes e Kit´s de Venda"},
        {"CAD0001", "CAD0003", "Serviços"},
        {"CAD0003", "T045", "Grupos"},
        {"CAD0003", "T046", "Subgrupos"},
        {"CAD0003", "T047", "Serviços"},
        {"CAD0003", "T138", "Serviços Fixos Mensais"},
        {"CAD0003", "T059", "Termo de Garantia"},
        {"CAD0003", "T052", "Tipos de Objetos"},
        {"CAD0003", "T057", "Mensagens de Retenções de Impostos"},
        {"CAD0001", "CAD0004", "Usuários"},
        {"CAD0004", "T195", "Grupos"},
        {"CAD0004", "T194", "Usuários do Sistema"},
        {"CAD0001", "CAD0005", "Localidades"},
        {"CAD0005", "T016", "Países"},
        {"CAD0005", "T015", "Unidades Federativas"},
        {"CAD0005", "T014", "Cidades"},
        {"CAD0005", "T013", "Bairros"},
        {"CAD0005", "T066", "Roteiros"},
        {"CAD0001", "T093", "Plano de Contas"},
        {"CAD0001", "CAD0007", "Financeiro"},
        {"CAD0007", "T048", "Administradoras de Cartões de Crédito"},
        {"CAD0007", "T030", "Bancos"},
        {"CAD0007", "T139", "Centro de Custo"},
        {"CAD0007", "T034", "Classificações Fiscais (NCM)"},
        {"CAD0007", "T010", "Condições de Pagamento"},
        {"CAD0007", "T012", "Natureza de Operação"},
        {"CAD0007", "T032", "Caixas"},
        {"CAD0007", "T100", "Carteiras de Cobrança"},
        {"CAD0007", "T031", "Contas Corrente e Investimentos"},
        {"CAD0007", "T133", "Lançamento Padrão - Caixas/Bancos"},
        {"CAD0007", "T011", "Moedas"},
        {"CAD0007", "T129", "Previsão Orçamentaria"},
        {"CAD0007", "T033", "Programação de Recebimento/Pagamentos"},
        {"CAD0007", "T091", "Tabela de Preços de Venda e Serviços"},
        {"CAD0007", "T116", "Tabela de Preços de Venda e Serviços - Duplicar Tabelas de Preço"},
        {"CAD0007", "T076", "Faixa de Valores de Comissionamento"},
        {"CAD0007", "T079", "Tabela de Imposto de Renda PF"},
        {"CAD0001", "CAD0008", "Diversos"},
        {"CAD0008", "T081", "Tipos de Ocorrências"},
        {"CAD0008", "T142", "Atividades Comerciais"},
        {"CAD0008", "T193", "Histórico de Observações"},
        {"CAD0008", "T070", "Atividades"},
        {"CAD0008", "T068", "Estados Civis"},
        {"CAD0008", "T072", "Funções"},
        {"CAD0008", "T069", "Graus de Instruções"},
        {"CAD0008", "T075", "Locais"},
        {"CAD0008", "T071", "Periodicidades"},
        {"CAD0008", "T074", "Projetos"},
    };
}

std::vector<NoArvorePermissao> nosMovimentos()
{
    return {
        {"MP0001", "MOV0001", "Movimentos"},
        {"MOV0001", "MOV0002", "Gerenciamento de Contratos"},
        {"MOV0002", "T073", "Contratos"},
        {"MOV0002", "T096", "Extra Contratos"},
        {"MOV0002", "T095", "Processamento de Serviços Mensais"},
        {"MOV0001", "T140", "Frente de Caixa - Venda Balcão"},
        {"MOV0001", "T018", "Vendas"},
        {"MOV0001", "T120", "Vendas - Unificação de Transações"},
        {"MOV0001", "T141", "Vendas Balcão / Expressas"},
        {"MOV0001", "T143", "Prestação de Serviços"},
        {"MOV0001", "T144", "Processamento de Serviços Mensais"},
        {"MOV0001", "T145", "Vendas e Prestações de Serviços (Conjugada)"},
        {"MOV0001", "T146", "Outras Saídas (Devoluções, Remessas ou Brindes)"},
        {"MOV0001", "T147", "Ordens de Serviço"},
        {"MOV0001", "T049", "Pedidos de Venda"},
        {"MOV0001", "T128", "Pedidos de Venda - Aprovar"},
        {"MOV0001", "T148", "Pedidos de Prestação de Serviços"},
        {"MOV0001", "T149", "Pedidos de Venda e Prestação de Serviços (Conjugado)"},
        {"MOV0001", "T150", "Proposta de Venda"},
        {"MOV0001", "T151", "Proposta de Prestação de Serviços"},
        {"MOV0001", "T152", "Proposta de Venda e Prestação de Serviços (Conjugado)"},
        {"MOV0001", "T153", "Entradas de Itens"},
        {"MOV0001", "T154", "Outras Entradas (Devoluções, Remessas ou Brindes)"},
        {"MOV0001", "T155", "Pedidos de Compra"},
        {"MOV0001", "T156", "Engenharia de Produção"},
        {"MOV0001", "T053", "Ordem de Produção (Própria)"},
        {"MOV0001", "T054", "Ordem de Produção (Própria) - Itens Utilizados na Produção"},
        {"MOV0001", "T157", "Controle de Produção - Própria"},
        {"MOV0001", "T126", "Controle de Produção - Terceiros"},
        {"MOV0001", "T067", "Requisições de Itens"},
        {"MOV0001", "T050", "Acertos de Itens em Estoque"},
        {"MOV0001", "T158", "Acertos de Itens Reservados"},
        {"MOV0001", "T115", "Controle de Itens por Número de Série"},
    };
}

std::vector<NoArvorePermissao> nosPesquisas()
{
    return {
        {"MP0001", "PES0001", "Pesquisas"},
        {"PES0001", "T159", "Clientes / Fornecedores"},
        {"PES0001", "T061", "Lista de Preços"},
        {"PES0001", "T099", "Produtos em Estoque"},
        {"PES0001", "T134", "Demonstrativo de Apuração Fiscal"},
        {"PES0001", "T197", "FCI - Ficha de Conteudo de Importação"},
        {"PES0001", "T198", "FCI - Ficha de Conteudo de Importação/Preencher"},
        {"PES0001", "T199", "FCI - Ficha de Conteudo de Importação/Detalhar"},
        {"PES0001", "PES0002", "Gráficos Gerencias"},
        {"PES0002", "T114", "Fluxo de Caixa Financeiro"},
        {"PES0002", "T160", "Análise Gerencial"},
    };
}

std::vector<NoArvorePermissao> nosFinanceiro()
{
    return {
        {"MP0001", "FIN0001", "Financeiro"},
        {"FIN0001", "T125", "Contas a Receber"},
        {"FIN0001", "T036", "Contas a Receber / Lançar"},
        {"FIN0001", "T037", "Contas a Receber / Receber"},
        {"FIN0001", "T161", "Contas a Receber / Renegociar"},
        {"FIN0001", "T162", "Contas a Pagar"},
        {"FIN0001", "T163", "Contas a Pagar / Lançar"},
        {"FIN0001", "T164", "Contas a Pagar / Pagar"},
        {"FIN0001", "T165", "Contas a Pagar / Renegociar"},
        {"FIN0001", "FIN0002", "Tesouraria"},
        {"FIN0002", "T097", "Movimento de Caixas e Bancos"},
        {"FIN0002", "T098", "Lançamento Financeiro - Caixa/Banco"},
        {"FIN0002", "T121", "Movimento de Cheques"},
        {"FIN0002", "FIN0003", "Desconto de Cheques e Títulos"},
        {"FIN0003", "T084", "Lançamentos"},
        {"FIN0003", "T113", "Devoluções"},
        {"FIN0001", "T166", "Romaneio de Entrega"},
        {"FIN0001", "T167", "Romaneio de Entrega /Cadastro de Entrega"},
        {"FIN0001", "FIN0004", "Rotinas de Notas Fiscais"},
        {"FIN0004", "T024", "Emissão de Notas Fiscais (Formulário)"},
        {"FIN0004", "T087", "Cancelamento de Nota Fiscal (Formulário)"},
        {"FIN0004", "T123", "Gerenciamento de Nota Fiscal Eletrônica"},
        {"FIN0004", "T088", "Emissão de RPS - São Paulo"},
        {"FIN0004", "T089", "Geração do Arquivo de NFe - Serviços"},
        {"FIN0004", "T168", "Geração do Arquivo de NFe - Estadual"},
        {"FIN0001", "FIN0005", "Rotinas de Cobrança"},
        {"FIN0005", "T038", "Emissão de Duplicatas"},
        {"FIN0005", "T090", "Emissão de Duplicatas Unificadas / Avulsas"},
        {"FIN0005", "T169", "Emissão de Boleto"},
        {"FIN0005", "T170", "CNAB Remessa / retorno"},
        {"FIN0001", "T130", "Gerenciamento de Comissões"},
        {"FIN0001", "T131", "Gerenciamento de Comissões - Lançamento Financeiro [Comissão - Contas a Pagar]"},
        {"FIN0001", "T132", "Gerenciamento de Comissões - Lançamento Financeiro [Movimento de Comissão]"},
    };
}

std::vector<NoArvorePermissao> nosCRM()
{
    return {
        {"MP0001", "CRM0001", "CRM"},
        {"CRM0001", "T127", "Central de Relacionamentos"},
        {"CRM0001", "T080", "Central de Relacionamentos - Interação"},
    };
}

std::vector<NoArvorePermissao> nosRelatorios()
{
    return {
        {"MP0001", "REL0001", "Relatórios"},
        {"REL0001", "REL0002", "Contratos"},
        {"REL0002", "T094", "Cartas de Cobrança"},
        {"REL0002", "T103", "Contratos e Objetos"},
        {"REL0001", "REL0011", "Industriais"},
        {"REL0011", "T055", "Composição de Produtos"},
        {"REL0011", "T085", "Etiquetas de Códigos de Barras"},
        {"REL0011", "T101", "Produtos por Lote/Série"},
        {"REL0001", "REL0003", "Comerciais"},
        {"REL0003", "T171", "Ordens de Serviço"},
        {"REL0003", "T172", "Pedidos de Venda"},
        {"REL0003", "T173", "Pedidos de Prestação de Serviços"},
        {"REL0003", "T174", "Pedidos de Venda / Prestação de Serviços (Conjugado)"},
        {"REL0003", "T175", "Proposta de Venda"},
        {"REL0003", "T176", "Proposta de Prestação de Serviços"},
        {"REL0003", "T177", "Proposta de Venda / Prestação de Serviços"},
        {"REL0003", "T178", "Pedidos de Compra"},
        {"REL0001", "REL0004", "Contábeis"},
        {"REL0004", "T063", "Demonstração de Resultados"},
        {"REL0001", "REL0005", "Financeiros"},
        {"REL0005", "T039", "Planos de Contas"},
        {"REL0005", "T110", "Fluxo de Caixa Financeiro"},
        {"REL0005", "T105", "Extrato de Caixas/Bancos"},
        {"REL0005", "REL0006", "Contas a Receber"},
        {"REL0006", "T106", "Lançamentos"},
        {"REL0006", "T107", "Baixas"},
        {"REL0005", "REL0007", "Contas a Pagar"},
        {"REL0007", "T179", "Lançamentos"},
        {"REL0007", "T180", "Baixas"},
        {"REL0005", "T092", "Tabela de Preços de Venda e Serviços"},
        {"REL0005", "T082", "Alocações de Recursos"},
        {"REL0005", "REL0008", "Fiscais"},
        {"REL0008", "T065", "Itens de Estoque"},
        {"REL0008", "T108", "Requisições de Itens"},
        {"REL0008", "T117", "Auditoria em Itens de Estoque"},
        {"REL0008", "T020", "Inventário"},
        {"REL0008", "T056", "Inventário com Custo Médio"},
        {"REL0008", "T102", "Inventário por Número de Lote/Série"},
        {"REL0008", "T023", "Vendas"},
        {"REL0008", "T181", "Prestações de Serviços"},
        {"REL0008", "T182", "Vendas / Prestações de Serviços"},
        {"REL0008", "T183", "Outras Saídas"},
        {"REL0008", "T184", "Entradas"},
        {"REL0008", "T185", "Outras Entradas"},
        {"REL0005", "REL0009", "CRM"},
        {"REL0009", "T083", "Ocorrências"},
        {"REL0009", "T021", "Clientes / Fornecedores"},
        {"REL0009", "T051", "Mala Direta"},
        {"REL0005", "REL0010", "Gerenciais"},
        {"REL0010", "T041", "Análise Financeira"},
        {"REL0010", "T109", "Análise do Custo de Mercadorias Vendidas por Itens"},
        {"REL0010", "T111", "Análise Trimestral de Compra e Vendas"},
        {"REL0010", "T064", "Margem de Lucro por Itens de Estoque"},
        {"REL0010", "T062", "Ranking de Itens de Estoque"},
        {"REL0010", "T122", "Relatório Anual de Saída de Produtos"},
    };
}

std::vector<NoArvorePermissao> nosFerramentas()
{
    return {
        {"MP0001", "FER0001", "Ferramentas"},
        {"FER0001", "FER0002", "Configurações"},
        {"FER0002", "T186", "Dados da Empresa (Unidade Operacional)"},
        {"FER0002", "T187", "Contrato"},
        {"FER0002", "T060", "Layout de Nota Fiscal"},
        {"FER0002", "T112", "Layout de Pedido de Venda"},
        {"FER0002", "T188", "Impressora de Código de Barras"},
        {"FER0001", "T189", "Envio de Email"},
        {"FER0001", "T190", "Exclusão em Lote de Itens de Estoque"},
        {"FER0001", "FER0003", "Exportação/Importação de Arquivos"},
        {"FER0003", "T191", "Sintegra"},
        {"FER0003", "T192", "Notas Fiscais"},
        {"FER0003", "T118", "Importar Pedidos de Venda da Web"},
        {"FER0003", "T119", "Exportar Itens de Estoque para a Web"},
        {"FER0003", "T196", "Importar Tabela IBTP (NCM)"},
        {"FER0001", "T058", "Cópia de Segurança da Base de Dados"},
    };
}

} // namespace

// The menu tree of the permissions editor: parent key, key, caption, in display order.
const std::vector<NoArvorePermissao>& gfNosArvorePermissoes()
{
    static const std::vector<NoArvorePermissao> nos = [] {
        // The root, then each group with its screens.
        std::vector<NoArvorePermissao> todos = {{"", "MP0001", "Menu Principal"}};
        for (auto grupo :
             {nosCadastros, nosMovimentos, nosPesquisas, nosFinanceiro, nosCRM, nosRelatorios, nosFerramentas}) {
            const std::vector<NoArvorePermissao> parte = grupo();
            todos.insert(todos.end(), parte.begin(), parte.end());
        }
        return todos;
    }();
    return nos;
}
