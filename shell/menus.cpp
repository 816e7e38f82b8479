/*
 * Keeps the menu tree and the toolbar as constant tables and carries out whatever entry the user
 * picks. A toolbar key is resolved to a button, the button to a menu entry by name, and the entry
 * to an action, so both routes end in the same code. One window can serve many entries: what sets
 * them apart is a list of values written to the shared globals, such as glParametro1 and
 * gsParametro1, just before the window is created. That order matters, because the window reads
 * them while loading. Small predicates tell whether an entry suits the company's activities and
 * its kind of invoice.
 */
#include "shell/menus.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janelas.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <iterator>

namespace menus {

namespace {

// One part per top menu, in menu order, one entry a line as the menu reads.
// clang-format off
std::vector<EntradaMenu> menuCadastros()
{
    // The fields run in order: level, name, caption, window, action, values to set, and then the
    // optional activity, invoice and user filters. No field names a parent, so the nesting rests
    // on level and position: mnuGrItemEstoque is a level 2 Submenu and the level 3 lines after it
    // belong to it until mnuServico goes back to level 2. Moving a line can therefore put it under
    // another heading. In a value such as {gsParametro1, 0, "CAD"} the text counts, while in
    // {glTelaID, 2, nullptr} the number does.
    return {
        {1, "mnuCadastros", "Cadastros", "", Acao::Submenu, {}},
        {2, "mnuCliente", "Clientes / Fornecedores", "frmcli", Acao::Janela, {{Variavel::glParametro1, 0, nullptr}, {Variavel::gsParametro1, 0, "CAD"}, {Variavel::glTelaID, 2, nullptr}}},
        {2, "mnuFuncionario", "Funcionários / Colaboradores", "frmFunci", Acao::Janela, {}},
        {2, "lc4", "", "", Acao::Separador, {}},
        {2, "mnuGrItemEstoque", "Itens de Estoque", "", Acao::Submenu, {}},
        {3, "mnuAlteracaoLote", "Alterações de Preços em Lote", "frmAlteracaoLote", Acao::Janela, {}},
        {3, "mnuGrupoProduto", "Grupos", "frmgprod", Acao::Janela, {}},
        {3, "mnuSubGrupoItem", "Sub-Grupos", "frmSGrPr", Acao::Janela, {}},
        {3, "mnuProduto", "Itens/Produtos", "frmprod", Acao::Janela, {}},
        {3, "mnuUnidadeMedida", "Unidades de Medida", "frmunime", Acao::Janela, {}},
        {3, "mnuMarca", "Marcas", "frmmarca", Acao::Janela, {}},
        {3, "mnuMotivoAcertoEstoque", "Motivos de Acerto de Estoque", "frmMotAc", Acao::Janela, {}},
        {3, "mnuPacoteVenda", "Pacote e Kit's de Venda", "frmPVenda", Acao::Janela, {}},
        {2, "mnuServico", "Serviços", "", Acao::Submenu, {}, Atividades{"3"}},
        {3, "mnuTipoServico", "Grupos", "frmGServ", Acao::Janela, {}},
        {3, "mnuSubGrupoServico", "Sub-Grupos", "frmSGrSe", Acao::Janela, {}},
        {3, "mnuServicos", "Serviços", "frmServi", Acao::Janela, {}},
        {3, "mnuServicoFixo", "Serviços Fixos Mensais", "frmSMensal", Acao::Janela, {}},
        {3, "mnuUnidadeMedida2", "Unidades de Medida", "frmunime", Acao::Janela, {}},
        {3, "lServico", "", "", Acao::Separador, {}},
        {3, "mnuTermoGarantia", "Termos de Garantia", "frmTGar", Acao::Janela, {}},
        {3, "mnuTipoObjeto", "Tipos de Objetos", "frmTiObj", Acao::Janela, {}, Atividades{"3"}},
        {3, "mnuMsgRetencao", "Mensagens de Retenções dos Impostos", "frmMsnRe", Acao::Janela, {}},
        {2, "lc3", "", "", Acao::Separador, {}},
        {2, "mnuGrUsuarios", "Usuários", "", Acao::Submenu, {}},
        {3, "mnuGrupoUsuario", "Grupos", "frmGUsua", Acao::Janela, {}, {}, Nota::Qualquer, Uso::Administrador},
        {3, "mnuUsuarios", "Usuários do Sistema", "frmUsuar", Acao::Janela, {}, {}, Nota::Qualquer, Uso::Administrador},
        {3, "mnuAlteracaoSenha", "Alteração de Senha", "frmasenh", Acao::Janela, {}},
        {2, "mnuGrLocalidades", "Localidades", "", Acao::Submenu, {}},
        {3, "mnuPais", "Países", "frmpais", Acao::Janela, {}},
        {3, "mnuEstado", "Estados / UF", "frmestad", Acao::Janela, {}},
        {3, "mnuCidade", "Cidades", "frmcidad", Acao::Janela, {}},
        {3, "mnuBairro", "Bairros", "frmbairr", Acao::Janela, {}},
        {3, "mnuRoteiroL", "", "", Acao::Separador, {}},
        {3, "mnuRoteiro", "Roteiros", "frmRotei", Acao::Janela, {}},
        {2, "mnuGrPlanoConta", "Plano de Contas", "frmPCGFi", Acao::Janela, {}},
        {2, "mnuGrFinanceiro", "Financeiro", "", Acao::Submenu, {}},
        {3, "mnuAdministradoraCC", "Administradoras de Cartões de Crédito", "frmAdmCC", Acao::Janela, {}},
        {3, "mnuBancos", "Bancos", "frmBanco", Acao::Janela, {}},
        {3, "mnuCentroCusto", "Centros de Custo", "frmCCust", Acao::Janela, {}},
        {3, "mnuClassificacao", "Classificações Fiscais (NCM)", "frmClass", Acao::Janela, {}, Atividades{"1"}},
        {3, "mnuCondicaoPagamento", "Condições de Pagamento", "frmCondP", Acao::Janela, {}},
        {3, "mnuNatureza", "Naturezas de Operação", "frmNatur", Acao::Janela, {}},
        {3, "mnLinhaFinanceiro", "", "", Acao::Separador, {}},
        {3, "mnuCaixas", "Caixas", "frmCaixa", Acao::Janela, {}},
        {3, "mnuCarteiraCobranca", "Carteiras de Cobrança", "frmCarte", Acao::Janela, {}},
        {3, "mnuContaMovimento", "Contas Corrente e Investimentos", "frmConta", Acao::Janela, {}},
        {3, "mnuLancamentoPadrap", "Lançamento Padrão - Caixas/Bancos", "frmAplicPadrao", Acao::Janela, {}},
        {3, "mnuLimiteCredito", "Limite de Crédito Disponível", "frmLimite", Acao::Janela, {}},
        {3, "mnuMoeda", "Moedas", "frmtmoed", Acao::Janela, {}},
        {3, "mnuPrevisaoOrcamentaria", "Previsão Orçamentaria", "frmOrcamentaria", Acao::Janela, {}},
        {3, "mnuContaFixa", "Programação de Recebimentos / Pagamentos", "frmCFixa", Acao::Janela, {}},
        {3, "mnuTabelaPrecoVenda", "Tabela de Preços de Venda e Serviços", "frmTPreco", Acao::Janela, {}},
        {3, "mnuLinhaComissao", "", "", Acao::Separador, {}},
        {3, "mnuFaixaValor", "Faixa de Valores de Comissionamento", "frmFaixa", Acao::Janela, {}},
        {3, "mnuTabelaPF", "Tabela de Imposto de Renda PF", "frmImpPF", Acao::Janela, {}},
        {2, "LinhaDiversos1", "", "", Acao::Separador, {}},
        {2, "mnuDiversos", "Diversos", "", Acao::Submenu, {}},
        {3, "mnuTipoOcorrencia", "Tipos de Ocorrências", "frmTOcor", Acao::Janela, {}},
        {3, "mnuLinhaTipoOcorr", "", "", Acao::Separador, {}},
        {3, "mnuAtividade", "Atividades Comerciais", "frmativi", Acao::Janela, {}},
        {3, "mnuHistoricoObservacao", "Histórico de Observações", "frmHistObs", Acao::Janela, {}},
        {3, "LinhaDiversos2", "", "", Acao::Separador, {}},
        {3, "mnuAtividades", "Atividades", "frmAtiEx", Acao::Janela, {}},
        {3, "mnuEstadoCivil", "Estados Civis", "frmEstCi", Acao::Janela, {}},
        {3, "mnuFuncao", "Funções", "frmFunco", Acao::Janela, {}},
        {3, "mnuGrauInstrucao", "Graus de Instruções", "frmGraIn", Acao::Janela, {}},
        {3, "mnuLocais", "Locais", "frmLocal", Acao::Janela, {}, Atividades{"3"}},
        {3, "mnuPeriodicidades", "Periodicidades", "frmPerio", Acao::Janela, {}, Atividades{"3"}},
        {3, "mnuProjetos", "Projetos", "frmProje", Acao::Janela, {}, Atividades{"3"}},
        {2, "lc5", "", "", Acao::Separador, {}},
        {2, "mnu_saida", "Saída", "", Acao::Saida, {}},
    };
}

// Several entries here share frmVenda or frmOrcam and differ just in their values. For example,
// mnuMovSaida sets glParametro1 to 2 and glTipoOperacao to 1, while mnuEntradaMercadoria opens the
// same frmVenda with 1 and 5. Changing a value changes what the window is told to do, not which
// window opens.
std::vector<EntradaMenu> menuMovimentos()
{
    // Sales, orders and proposals each come as a trio: goods with Atividades "12", services with
    // "3", and both together with "12 3". The first two carry Nota::Separada and the third
    // Nota::Unificada, so for a given invoice setting notaPresente accepts either the pair or the
    // combined entry. A change to one member of a trio usually concerns the other two, and the
    // matching toolbar buttons as well.
    return {
        {1, "mnuMovimentos", "Movimentos", "", Acao::Submenu, {}},
        {2, "mnuGernciamentoContrato", "Gerenciamento de Contratos", "", Acao::Submenu, {}},
        {3, "mnuContrato", "Contratos", "frmContr", Acao::Janela, {{Variavel::glTelaID, 73, nullptr}}, Atividades{"3"}},
        {3, "mnuExtraContrato", "Extra Contratos", "frmContG", Acao::Janela, {}},
        {3, "mnuGeracaoMensal", "Processamento de Serviços Mensais", "frmSerMe", Acao::Janela, {}},
        {2, "mnuLinhaConfiguracaoContrato", "", "", Acao::Separador, {}},
        {2, "mnuFrenteCaixa", "Frente de Caixa - Venda Balcão", "frmFCaix", Acao::FrenteCaixa, {}, Atividades{"4"}},
        {2, "mnuMovSaida", "Vendas", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "V"}, {Variavel::glTipoOperacao, 1, nullptr}, {Variavel::gbRetorno, 1, nullptr}, {Variavel::glTelaID, 18, nullptr}}, Atividades{"12"}, Nota::Separada},
        {2, "mnuVendasRapidas", "Vendas Balcão/Expressas", "frmVendaRapida", Acao::Janela, {}},
        {2, "mnuPrestacaoServico", "Prestação de Serviços", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "S"}, {Variavel::glTipoOperacao, 2, nullptr}, {Variavel::gbRetorno, 0, nullptr}, {Variavel::glTelaID, 143, nullptr}}, Atividades{"3"}, Nota::Separada},
        {2, "mnuProcessamentoServicoFixoMensal", "Processamento de Serviços Mensais", "frmProcServ", Acao::Janela, {}},
        {2, "mnuVendaPrestacao", "Vendas e Prestações de Serviços (Conjugada)", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "VS"}, {Variavel::glTipoOperacao, 1, nullptr}, {Variavel::gbRetorno, 1, nullptr}, {Variavel::glTelaID, 145, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {2, "mnuOutrasSaidas", "Outras Saídas (Devoluções, Remessas ou Brindes)", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "OV"}, {Variavel::glTipoOperacao, 4, nullptr}, {Variavel::gbRetorno, 0, nullptr}, {Variavel::glTelaID, 146, nullptr}}},
        {2, "lm0", "", "", Acao::Separador, {}},
        {2, "mnuOrdemServico", "Ordens de Serviço", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "S"}, {Variavel::gsParametro2, 0, "OS"}, {Variavel::glTelaID, 147, nullptr}}, Atividades{"3"}},
        {2, "mnuPedidoVenda", "Pedidos de Venda", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::gsParametro2, 0, "V"}, {Variavel::glTelaID, 49, nullptr}}, Atividades{"12"}, Nota::Separada},
        {2, "mnuPedidoServico", "Pedidos de Prestação de Serviços", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::gsParametro2, 0, "S"}, {Variavel::glTelaID, 148, nullptr}}, Atividades{"3"}, Nota::Separada},
        {2, "mnuPedidoVendaPrestacao", "Pedidos de Venda e Prestação de Serviços (Conjugado)", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::gsParametro2, 0, "VS"}, {Variavel::glTelaID, 149, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {2, "mnuOrcamento", "Proposta de Venda", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::gsParametro2, 0, "V"}, {Variavel::glTelaID, 150, nullptr}}, Atividades{"12"}, Nota::Separada},
        {2, "mnuOrcamentoServico", "Proposta de Prestação de Serviços", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::gsParametro2, 0, "S"}, {Variavel::glTelaID, 151, nullptr}}, Atividades{"3"}, Nota::Separada},
        {2, "mnuOrcamentoVendaPrestacao", "Proposta de Venda e Prestação de Serviços (Conjugado)", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::gsParametro2, 0, "VS"}, {Variavel::glTelaID, 152, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {2, "lm1", "", "", Acao::Separador, {}},
        {2, "mnuEntradaMercadoria", "Entradas de Itens", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "V"}, {Variavel::glTipoOperacao, 5, nullptr}, {Variavel::gbRetorno, 1, nullptr}, {Variavel::glTelaID, 153, nullptr}}},
        {2, "mnuOutrasEntradas", "Outras Entradas (Devoluções, Remessas ou Brindes)", "frmVenda", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "OV"}, {Variavel::glTipoOperacao, 6, nullptr}, {Variavel::gbRetorno, 0, nullptr}, {Variavel::glTelaID, 154, nullptr}}},
        {2, "mnuPedidoCompra", "Pedidos de Compra", "frmOrcam", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::gsParametro2, 0, "V"}, {Variavel::glTelaID, 155, nullptr}}},
        {2, "lm2", "", "", Acao::Separador, {}},
        {2, "mnuEngenhariaProducao", "Engenharia de Produção", "frmProducaoEngenharia", Acao::Janela, {}},
        {2, "mnuOrdemProducao", "Ordem de Produção - Própria", "frmOrPro", Acao::Janela, {{Variavel::gsParametro1, 0, "O"}, {Variavel::glTelaID, 53, nullptr}}, Atividades{"1"}},
        {2, "mnuControleProducao", "Controle de Produção - Própria", "frmOrPro", Acao::Janela, {{Variavel::gsParametro1, 0, "C"}, {Variavel::glTelaID, 157, nullptr}}, Atividades{"1"}},
        {2, "mnuControleTerceiros", "Controle de Produção - Terceiros", "frmContrBenef", Acao::Modal, {}, Atividades{"1"}},
        {2, "mnuRequisicaoItem", "Requisições de Itens", "frmReIte", Acao::Janela, {}},
        {2, "LinhaProducao", "", "", Acao::Separador, {}, Atividades{"1"}},
        {2, "mnuAcertoEstoque", "Acertos de Itens em Estoque", "frmAcert", Acao::Janela, {}},
        {2, "mnuAcertoProdutoReservado", "Acertos de Itens Reservados", "frmAceRe", Acao::Janela, {}},
        {2, "mnuControleItensSerie", "Controle de Itens por Número de Série", "frmListProSer", Acao::Janela, {}},
        {2, "LinhaAgenda", "", "", Acao::Separador, {}},
        {2, "mnuAgenda", "Agenda / Correio Interno", "frmCorre", Acao::Janela, {}},
    };
}

// mnuListaPrecos has its own action, ListaPrecos, because abrirJanela must hand that window a text
// in gsParametro1 during its load and clear it afterwards. The plain Janela action would leave a
// value in place.
std::vector<EntradaMenu> menuPesquisas()
{
    return {
        {1, "mnuPesquisas", "Pesquisas", "", Acao::Submenu, {}},
        {2, "mnu_PesquisaClientes", "Clientes / Fornecedores", "frmBCli", Acao::Modal, {}},
        {2, "mnuListaPrecos", "Lista de Preços", "frmLisPre", Acao::ListaPrecos, {{Variavel::gbRetorno, 0, nullptr}}},
        {2, "mnuListaEstoque", "Produtos em Estoque", "frmLisEs", Acao::Janela, {{Variavel::gbRetorno, 0, nullptr}}},
        {2, "mnuListaDemonstrativoFiscal", "Demonstrativo de Apuração Fiscal", "frmDemonstrativoMensal", Acao::Janela, {}},
        {2, "mnuListaFCI", "Ficha de Conteúdo de Importação", "frmFCI", Acao::Janela, {}},
        {2, "mnuListaDIFAL", "Diferencial de Alíquota do ICMS ", "frmDIFAL", Acao::Janela, {}},
        {2, "mnuLinhaGraficos", "", "", Acao::Separador, {}},
        {2, "mnuGraficos", "Gráficos Gerencias", "", Acao::Submenu, {}},
        {3, "mnuGraficoFluxoCaixa", "Fluxo de Caixa Financeiro", "frmGFcx", Acao::Janela, {}},
        {3, "mnuGraficoGerenciais", "Análise Gerencial", "frmGGer", Acao::Janela, {}},
    };
}

// frmGerenciadorContas and its two entries show how a text selects the mode: "Receber" goes with
// glTelaID 125 and "Pagar" with 162. The strings are passed on exactly as written, so they are
// values for the window and not captions to be translated or reworded.
std::vector<EntradaMenu> menuFinanceiro()
{
    // Level 4 appears under mnuDesconto, itself a level 3 Submenu inside mnuTesouraria. The next
    // level 3 line, mnuEmprestimo, ends that inner group, and the level 2 line mnuRomaneio ends
    // the outer one.
    return {
        {1, "mnuFinanceiro", "Financeiro", "", Acao::Submenu, {}},
        {2, "mnuContasReceber", "Contas a Receber", "frmGerenciadorContas", Acao::Janela, {{Variavel::gsParametro1, 0, "Receber"}, {Variavel::glTelaID, 125, nullptr}}},
        {2, "mnuContasPagar", "Contas a Pagar", "frmGerenciadorContas", Acao::Janela, {{Variavel::gsParametro1, 0, "Pagar"}, {Variavel::glTelaID, 162, nullptr}}},
        {2, "lTesouraria", "", "", Acao::Separador, {}},
        {2, "mnuTesouraria", "Tesouraria", "", Acao::Submenu, {}},
        {3, "mnuExtratosBancarios", "Movimento de Caixas e Bancos", "frmPExtr", Acao::Janela, {}},
        {3, "mnuControleCheque", "Movimento de Cheques", "frmPCheque", Acao::Janela, {}},
        {3, "mnuDesconto", "Desconto de Cheques e Títulos", "", Acao::Submenu, {}},
        {4, "mnuDescontoTitulos", "Lançamentos", "frmDeTit", Acao::Janela, {}},
        {4, "mnuDevolucaoTituloNegociado", "Devoluções", "frmDevTi", Acao::Janela, {}},
        {3, "mnuEmprestimo", "Capital de Giro / Emprestimos", "frmEmprestimo", Acao::Janela, {}},
        {3, "mnuLinhaFechamento", "", "", Acao::Separador, {}},
        {3, "mnuFechamentoMes", "Fechamento do Mês - Saldos", "frmFecLt", Acao::Janela, {}},
        {3, "mnuReversaoFechamento", "Reversão de Fechamentos", "frmRFech", Acao::Janela, {}},
        {2, "mnuRomaneio", "Romaneio de Entrega", "frmRomaneio", Acao::Janela, {}},
        {2, "lEmissoes", "", "", Acao::Separador, {}},
        {2, "mnuRotinaNotasFiscais", "Rotinas de Notas Fiscais", "", Acao::Submenu, {}},
        {3, "mnuEmissaoNota", "Emissão de Notas Fiscais (Formulario)", "frmENF", Acao::Modal, {}},
        {3, "mnuCancelamentoNotaFiscal", "Cancelamento de Nota Fiscal (Formulário)", "frmCanNF", Acao::Janela, {}},
        {3, "mnuNFE", "Gerenciamento de Nota Fiscal Eletrônica", "frmNFeGerenciador", Acao::Modal, {}},
        {3, "mnLinhaDuplicata", "", "", Acao::Separador, {}},
        {3, "mnuRPS", "Emissão de RPS - São Paulo", "frmGRPS", Acao::Janela, {}},
        {3, "mnuGerarArquivoNFS", "Geração do Arquivo de NFe - Serviços", "frmGNFSE", Acao::Janela, {}},
        {3, "mnLinhaGeracaoEstadual", "", "", Acao::Separador, {}},
        {3, "mnuGerarArquivoNFSEstadual", "Geração do Arquivo de NFe - Estadual", "frmGNFEs", Acao::Janela, {}},
        {2, "mnuRotinaCobranca", "Rotinas de Cobrança", "", Acao::Submenu, {}},
        {3, "mnuEDuplic", "Emissão de Duplicatas", "frmEDupl", Acao::Modal, {}},
        {3, "mnuUnificarDuplicatas", "Emissão de Duplicatas Unificadas / Avulsas", "frmDPUni", Acao::Janela, {}},
        {3, "mnuBoleto", "", "", Acao::Separador, {}},
        {3, "mnuEmissaoBoleto", "Emissão de Boleto", "frmEBole", Acao::Modal, {}},
        {3, "mnuGeracaoRemessa", "CNAB Remessa / Retorno", "frmRemes", Acao::Janela, {}},
        {2, "linhaNota", "", "", Acao::Separador, {}},
        {2, "mnuComissoes", "Gerenciamento de Comissões", "frmComissao", Acao::Janela, {}},
    };
}

// The single window entry is also the target of the toolbar button btnCrm, which refers to it by
// the name mnuCentralRelacionamento.
std::vector<EntradaMenu> menuCRM()
{
    return {
        {1, "mnuCRM", "CRM", "", Acao::Submenu, {}},
        {2, "mnuCentralRelacionamento", "Central de Relacionamentos", "frmCRMCli", Acao::Janela, {}},
    };
}

// frmRelVe serves two families of reports. Orders and proposals set glParametro2 to 0, pick the
// kind with glParametro3 (1, 2, 3 or 5) and choose "P" or "O" in gsParametro1. Reports of
// movements do the reverse: glParametro3 is 0 and glParametro2 runs from 1 for sales to 6 for
// other entries.
std::vector<EntradaMenu> menuRelatorios()
{
    // The group "124" on mnuRelatorioVendas asks for at least one of the digits 1, 2 and 4,
    // whereas "12 3" asks for 1 or 2 and also for 3. The space is what turns one condition into
    // two, so it must not be added or dropped casually.
    return {
        {1, "mnuRelatorios", "Relatórios", "", Acao::Submenu, {}},
        {2, "mnuRelContrato", "Contratos", "", Acao::Submenu, {}},
        {3, "mnuCartaCobranca", "Cartas de Cobrança", "frmCobra", Acao::Janela, {}},
        {3, "mnuRelContratoObjeto", "Contratos e Objetos", "frmRelcon", Acao::Janela, {}},
        {2, "mnuRelIndustrial", "Industriais", "", Acao::Submenu, {}, Atividades{"1"}},
        {3, "mnuRelComposicaoProduto", "Composição de Produtos", "frmRelCP", Acao::Janela, {}},
        {3, "mnuEtqCodBar", "Etiquetas de Códigos de Barras", "frmRelET", Acao::Janela, {}},
        {3, "mnuRelProdutoLoteSerie", "Produtos por Lote/Série", "frmRelLote", Acao::Janela, {}},
        {3, "mnuRegistroProducao", "Registro de controle de Produção e Estoque", "frmRegistroProducao", Acao::Janela, {}},
        {2, "mnuRelComercial", "Comerciais", "", Acao::Submenu, {}},
        {3, "mnuRelOrdemServico", "Ordens de Serviço", "frmRelOS", Acao::Janela, {}, Atividades{"3"}},
        {3, "mnuRelPedidoVenda", "Pedidos de Venda", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 1, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::glTelaID, 172, nullptr}}, Atividades{"12"}, Nota::Separada},
        {3, "mnuRelPedidoServico", "Pedidos de Prestação de Serviços", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 2, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::glTelaID, 173, nullptr}}, Atividades{"3"}, Nota::Separada},
        {3, "mnuRelPedidoVendaPrestacao", "Pedidos de Venda / Prestação de Serviços", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 3, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::glTelaID, 174, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {3, "mnuRelOrcamento", "Proposta de Venda", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 1, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::glTelaID, 175, nullptr}}, Atividades{"12"}, Nota::Separada},
        {3, "mnuRelOrcamentoServico", "Proposta de Prestação de Serviços", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 2, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::glTelaID, 176, nullptr}}, Atividades{"3"}, Nota::Separada},
        {3, "mnuRelOrcamentoVendaPrestacao", "Proposta de Venda / Prestação de Serviços (Conjugado)", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 3, nullptr}, {Variavel::gsParametro1, 0, "O"}, {Variavel::glTelaID, 177, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {3, "mnuLinhaRelComercial", "", "", Acao::Separador, {}},
        {3, "mnuRelPedidoCompra", "Pedidos de Compra", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro2, 0, nullptr}, {Variavel::glParametro3, 5, nullptr}, {Variavel::gsParametro1, 0, "P"}, {Variavel::glTelaID, 178, nullptr}}},
        {2, "mnuRelContabeis", "Contábeis", "", Acao::Submenu, {}},
        {3, "mnuDemonstracao", "Demonstração de Resultados", "frmRelDF", Acao::Janela, {}},
        {2, "mnuRelFinanceiros", "Financeiros", "", Acao::Submenu, {}},
        {3, "mnuRelPlano", "Planos de Contas", "frmRelPl", Acao::Janela, {}},
        {3, "mnuRelLinhaFinanceiro", "", "", Acao::Separador, {}},
        {3, "mnuRelFluxo", "Fluxo de Caixa Financeiro", "frmReFlx", Acao::Janela, {}},
        {3, "mnuRelContas", "Extrato de Caixas/Bancos", "frmReExtr", Acao::Janela, {}},
        {3, "mnuRelatorioContasReceber", "Contas a Receber", "", Acao::Submenu, {}},
        {4, "mnuRelatorioContasReceberLancamento", "Lançamentos", "frmRLanc", Acao::Janela, {{Variavel::gsParametro1, 0, "Receber"}, {Variavel::glTelaID, 106, nullptr}}},
        {4, "mnuRelatorioContasReceberBaixas", "Baixas", "frmRBLanc", Acao::Janela, {{Variavel::gsParametro1, 0, "Receber"}, {Variavel::glTelaID, 107, nullptr}}},
        {3, "mnuRelatorioContasPagar", "Contas a Pagar", "", Acao::Submenu, {}},
        {4, "mnuRelatorioContasPagarLancamentos", "Lançamentos", "frmRLanc", Acao::Janela, {{Variavel::gsParametro1, 0, "Pagar"}, {Variavel::glTelaID, 179, nullptr}}},
        {4, "mnuRelatorioContasPagarBaixas", "Baixas", "frmRBLanc", Acao::Janela, {{Variavel::gsParametro1, 0, "Pagar"}, {Variavel::glTelaID, 180, nullptr}}},
        {3, "mnuRelComissao", "Comissões", "frmRelCV", Acao::Janela, {}},
        {3, "mnuRelFinanceiro1", "", "", Acao::Separador, {}},
        {3, "mnuFinanceiroTabelaPreco", "Tabela de Preços de Venda e Serviços", "frmRelTabPreco", Acao::Janela, {}},
        {3, "mnuRelFinanceiro2", "", "", Acao::Separador, {}},
        {3, "mnuRelAlocação", "Alocações de Recursos", "frmRelAR", Acao::Janela, {}, Atividades{"3"}},
        {2, "mnuRelFiscais", "Fiscais", "", Acao::Submenu, {}},
        {3, "mnuRelItemEstoque", "Itens de Estoque", "frmRelIE", Acao::Janela, {}},
        {3, "mnuRelReqItens", "Requisições de Itens", "frmRelRq", Acao::Janela, {}},
        {3, "mnuLinhaRelItem", "", "", Acao::Separador, {}},
        {3, "mnuAuditoriaItensEstoque", "Auditoria em Itens de Estoque", "frmAuEst", Acao::Janela, {}},
        {3, "mnuRelProduto", "Inventário", "frmRelPr", Acao::Janela, {}},
        {3, "mnuRelInventarioCustoMedio", "Inventário com Custo Médio", "frmRelIC", Acao::Janela, {}},
        {3, "mnuRelInventarioNumeroSerie", "Inventário por Número de Lote/Série", "frmRelILote", Acao::Janela, {}},
        {3, "LinhaPlano", "", "", Acao::Separador, {}},
        {3, "mnuRelatorioVendas", "Vendas", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 1, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 23, nullptr}}, Atividades{"124"}, Nota::Separada},
        {3, "mnuRelPrestacao", "Prestações de Serviços", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 2, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 181, nullptr}}, Atividades{"3"}, Nota::Separada},
        {3, "mnuRelVendaPrestacao", "Vendas / Prestações de Serviços (Conjugado)", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 2, nullptr}, {Variavel::glParametro2, 3, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 182, nullptr}}, Atividades{"12 3"}, Nota::Unificada},
        {3, "mnuRelOutrasSaidas", "Outras Saídas", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 3, nullptr}, {Variavel::glParametro2, 4, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 183, nullptr}}, Atividades{"12"}},
        {3, "LinhaCliente", "", "", Acao::Separador, {}},
        {3, "mnuRelatorioEntrada", "Entradas", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro2, 5, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 184, nullptr}}},
        {3, "mnuRelOutrasEntradas", "Outras Entradas", "frmRelVe", Acao::Janela, {{Variavel::glParametro1, 1, nullptr}, {Variavel::glParametro2, 6, nullptr}, {Variavel::glParametro3, 0, nullptr}, {Variavel::glTelaID, 185, nullptr}}},
        {2, "mnuRelCRM", "CRM", "", Acao::Submenu, {}},
        {3, "mnuOcorrencia", "Ocorrências", "frmReOco", Acao::Janela, {}},
        {3, "mnuLinhaOcorrência", "", "", Acao::Separador, {}},
        {3, "mnuRelCliente", "Clientes / Fornecedores", "frmRelCl", Acao::Janela, {}},
        {3, "mnuMalaDireta", "Mala Direta", "frmRelMa", Acao::Janela, {}},
        {2, "mnuRelGerencial", "Gerenciais", "", Acao::Submenu, {}},
        {3, "mnuAnaliseFinanceira", "Análise Financeira", "frmRelAF", Acao::Janela, {}},
        {3, "mnuAnaliseCusto", "Análise do Custo de Mercadorias Vendidas por Itens", "frmReCPr", Acao::Janela, {}},
        {3, "mnuAnaliseTrimestral", "Análise Trimestral de Compra e Vendas", "frmReACV", Acao::Janela, {}},
        {3, "mnuMargemLucro", "Margem de Lucro por Itens de Estoque", "frmRelML", Acao::Janela, {}, Atividades{"12"}},
        {3, "mnuRankProd", "Ranking de Itens de Estoque", "frmRelRI", Acao::Janela, {}, Atividades{"12"}},
        {3, "mnuRelSaidaProduto", "Relatório Anual de Saída de Produtos", "frmRelProAnual", Acao::Janela, {}},
    };
}

// frmcli is opened from here with "CONF" in gsParametro1, while the entry mnuCliente opens it with
// "CAD". In the same way frmProdutoWeb imports orders with glParametro2 at 3 and exports items
// with 2.
std::vector<EntradaMenu> menuFerramentas()
{
    // Administrador is the ninth field, so entries that use it must fill the two filters before
    // it: {} for the activities and Nota::Qualquer for the invoice kind. Leaving one out would
    // shift the later values into the wrong field.
    return {
        {1, "mnuFerramentas", "Ferramentas", "", Acao::Submenu, {}},
        {2, "mnuConfiguracoesGerais", "Configurações", "", Acao::Submenu, {}},
        {3, "mnuConfiguracoes", "Parametros da Empresa", "frmConfi", Acao::Modal, {{Variavel::gbRetorno, 0, nullptr}}, {}, Nota::Qualquer, Uso::Administrador},
        {3, "mnuConfDado", "Dados da Empresa (Unidade Operacional)", "frmcli", Acao::Janela, {{Variavel::gsParametro1, 0, "CONF"}, {Variavel::glTelaID, 186, nullptr}}, {}, Nota::Qualquer, Uso::Administrador},
        {3, "mnuLinhaContrato", "", "", Acao::Separador, {}, Atividades{"3"}},
        {3, "mnuConfContrato", "Contrato", "frmcCont", Acao::Janela, {}},
        {3, "mnuLayoutNF", "Layout de Nota Fiscal", "frmCNF", Acao::Janela, {}},
        {3, "mnuLayouPedidoVenda", "Layout de Pedido de Venda", "frmCPvda", Acao::Janela, {}},
        {3, "mnuLinhaECF", "", "", Acao::Separador, {}, Atividades{"4"}},
        {3, "mnuConfImpressoraBarra", "Impressora de Código de Barras", "frmConCB", Acao::Modal, {}, Atividades{"1"}},
        {2, "linhaConf", "", "", Acao::Separador, {}},
        {2, "mnuEnvioEmail", "Envio de Email", "frmEBemail", Acao::Modal, {}},
        {2, "mnuExclusaoEmLoteItensEstoque", "Exclusão em Lote de Itens de Estoque", "frmProEx", Acao::Janela, {}},
        {2, "mnuExpArquivos", "Exportação/Importação de Arquivos", "", Acao::Submenu, {}},
        {3, "mnuExpArquivosSintegra", "Sintegra", "frmSintegra", Acao::Janela, {}},
        {3, "mnuExpArquivosNotasFiscais", "Notas Fiscais", "", Acao::Nenhuma, {}},
        {3, "mnuExpArquivosImportarWeb", "Importar Pedidos de Venda da Web", "frmProdutoWeb", Acao::Modal, {{Variavel::glParametro2, 3, nullptr}}},
        {3, "mnuExpArquivosExportarWeb", "Exportar Itens de Estoque para a Web", "frmProdutoWeb", Acao::Modal, {{Variavel::glParametro2, 2, nullptr}}},
        {3, "mnuImportarIBTP", "Importar Tabela IBTP (NCM)", "frmClassImportar", Acao::Janela, {}},
        {3, "mnuImportarXMLEntrada", "e-XML - Importação NFe de Entrada", "frmImpXMLEntrada", Acao::Janela, {}},
        {2, "linhaExclusao", "", "", Acao::Separador, {}},
        {2, "mnuBackupBase", "Cópia de Segurança da Base de Dados", "frmBack", Acao::Modal, {}},
    };
}

// The three window entries use Acao::Modal, so abrirJanela shows them through mostrarModal and not
// mostrar.
std::vector<EntradaMenu> menuAjuda()
{
    return {
        {1, "mnuAjuda", "Ajuda", "", Acao::Submenu, {}},
        {2, "mnuManual", "Ajuda em Tempo Real", "frmAjuda", Acao::Modal, {}},
        {2, "mnuVersao", "Novidades do sistema", "frmCVersao", Acao::Modal, {}},
        {2, "lManual", "", "", Acao::Separador, {}},
        {2, "mnuSobre", "Sobre", "frmSob", Acao::Modal, {}},
    };
}
// clang-format on

} // namespace

// Returns the whole menu as one flat list in display order. The reference, and the pointers that
// procurarEntrada takes from it, stay valid until the program ends because the table is const and
// static. Callers can keep them and must not delete them.
const std::vector<EntradaMenu>& entradas()
{
    // The lambda runs once, on the first call, and C++ guarantees that this holds even when
    // several threads arrive together. Later calls just return the finished table.
    static const std::vector<EntradaMenu> tabela = [] {
        std::vector<EntradaMenu> todas;
        // The braces list functions, not results, and the loop calls them one by one. This works
        // because all eight have the same signature, so they share one pointer type. The order of
        // the list is the order of the top menus, and a new menu function has no effect until it
        // is added here.
        for (auto menu : {menuCadastros, menuMovimentos, menuPesquisas, menuFinanceiro, menuCRM, menuRelatorios,
                          menuFerramentas, menuAjuda}) {
            std::vector<EntradaMenu> parte = menu();
            // The part is a temporary copy that is thrown away after this step, so its entries are
            // moved and their value lists need not be copied again.
            todas.insert(todas.end(), std::make_move_iterator(parte.begin()), std::make_move_iterator(parte.end()));
        }
        return todas;
    }();
    return tabela;
}

// Finds an entry by its internal name with a linear search, and gives nullptr when there is none.
// The comparison is exact, including letter case. If two entries had the same name the later one
// could never be reached, which is why the second entry for frmunime is called mnuUnidadeMedida2.
const EntradaMenu* procurarEntrada(const QString& psNome)
{
    // Separators and submenus are searched too, so a result that is not null does not mean there
    // is a window to open. Names are decoded as UTF-8 because some contain accents, such as
    // mnuRelAlocação.
    for (const EntradaMenu& e : entradas())
        if (psNome == QString::fromUtf8(e.nome)) return &e;
    return nullptr;
}

// The toolbar, with positions 1 to 24 stored at indexes 0 to 23. Each button names the menu entry
// it runs instead of repeating window and values, so btnVenda follows any change to mnuMovSaida.
// The link is plain text: renaming a menu entry without changing it here leaves a button that does
// nothing.
const std::array<BotaoBarra, 24>& botoesBarra()
{
    // The filters are written again for the buttons and are not taken from the menu entry.
    // btnServico needs its own Atividades "3" because mnuServicos carries none; in the menu the
    // condition sits on the submenu above it. The size 24 is part of the type, so adding a button
    // means changing it in the declaration as well.
    static const std::array<BotaoBarra, 24> botoes = {{
        {1, "btnCliente", "Clientes / Fornecedores", "mnuCliente", false},
        {2, "btnItem", "Itens de Estoque", "mnuProduto", false},
        {3, "btnServico", "Serviços", "mnuServicos", false, Atividades{"3"}},
        {4, "", "", "", true},
        {5, "btnVenda", "Vendas", "mnuMovSaida", false, Atividades{"12"}, Nota::Separada},
        {6, "btnPrestacao", "Prestações de Serviços", "mnuPrestacaoServico", false, Atividades{"3"}, Nota::Separada},
        {7, "btnVendaPrestacao", "Vendas / Prestações de Serviços", "mnuVendaPrestacao", false, Atividades{"12 3"},
         Nota::Unificada},
        {8, "", "", "", true},
        {9, "btnOS", "Ordens de Serviço", "mnuOrdemServico", false, Atividades{"3"}},
        {10, "", "", "", true, Atividades{"3"}},
        {11, "btnPedidoVenda", "Pedidos de Venda", "mnuPedidoVenda", false, Atividades{"12"}, Nota::Separada},
        {12, "btnPedidoPrestacao", "Pedidos de Prestação de Serviços", "mnuPedidoServico", false, Atividades{"3"},
         Nota::Separada},
        {13, "btnPedidoVendaPrestacao", "Pedidos de Venda / Prestação de Serviços", "mnuPedidoVendaPrestacao", false,
         Atividades{"12 3"}, Nota::Unificada},
        {14, "", "", "", true},
        {15, "btnOrcamentoVenda", "Orçamentos de Venda", "mnuOrcamento", false, Atividades{"12"}, Nota::Separada},
        {16, "btnOrcamentoPrestacao", "Orçamentos de Prestação de Serviços", "mnuOrcamentoServico", false,
         Atividades{"3"}, Nota::Separada},
        {17, "btnOrcamentoVendaPrestacao", "Orçamentos de Venda / Prestação de Serviços", "mnuOrcamentoVendaPrestacao",
         false, Atividades{"12 3"}, Nota::Unificada},
        {18, "", "", "", true},
        {19, "btnEntrada", "Entradas de Itens", "mnuEntradaMercadoria", false},
        {20, "btnPedidoCompra", "Pedidos de Compra", "mnuPedidoCompra", false},
        {21, "", "", "", true},
        {22, "btnCrm", "Central de Relacionamentos", "mnuCentralRelacionamento", false},
        {23, "btnMenu", "", "", true},
        {24, "btnMenuMovel", "Menu Móvel", "", false},
    }};
    return botoes;
}

// Finds a button by key, or gives nullptr. As with the menu entries, the pointer refers to a
// static table and is not owned by the caller.
const BotaoBarra* procurarBotao(const QString& psChave)
{
    // Most separators have an empty key, so without this test an empty key would match position 4
    // and return a separator as if it were a real button.
    if (psChave.isEmpty()) return nullptr;
    for (const BotaoBarra& b : botoesBarra())
        if (psChave == QLatin1String(b.chave)) return &b;
    return nullptr;
}

// Tells whether the company's activities satisfy a filter. Each decimal digit of piTipoEmpresaID
// stands for one activity, so 13 means activities 1 and 3. Groups in the filter are split by
// spaces: all groups must be met, and one matching digit is enough to meet a group. With "12 3",
// the value 13 passes, 12 fails on the second group and 3 fails on the first.
bool atividadesPresentes(const Atividades& pAtividades, int piTipoEmpresaID)
{
    const QString presentes = QString::number(piTipoEmpresaID);
    // Empty parts are skipped so that a filter with no text yields no groups; the loop then never
    // runs and the answer is true, meaning no restriction. It also makes doubled or trailing
    // spaces harmless.
    for (const QString& grupo : QString::fromLatin1(pAtividades.grupos).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool alguma = false;
        // Digits are compared as characters, so an activity has to be a single digit. A code such
        // as 10 would be read as the two activities 1 and 0.
        for (const QChar digito : grupo) alguma = alguma || presentes.contains(digito);
        // One unmet group settles the answer, since the groups are joined by "and".
        if (!alguma) return false;
    }
    return true;
}

// Qualquer passes in both settings. Otherwise the entry's kind must agree with the setting:
// Separada with pbNotaUnificada false compares false with false and passes, while Separada with
// true compares false with true and is rejected. A fourth Nota value would be treated here like
// Separada.
bool notaPresente(Nota peNota, bool pbNotaUnificada)
{
    return peNota == Nota::Qualquer || (peNota == Nota::Unificada) == pbNotaUnificada;
}

// Lists the windows whose title is replaced by the caption of the entry that opened them, since
// each of these four serves several entries. Other windows keep the title they already have. The
// names are compared with letter case, so the spelling in the menu table has to match the one
// here.
bool janelaRecebeLegenda(const QString& psJanela)
{
    return psJanela == "frmVenda" || psJanela == "frmOrcam" || psJanela == "frmOrPro" || psJanela == "frmRelVe";
}

// Builds the title for such a window. Reports share captions with the screens they report on, so a
// prefix tells them apart: "Pedidos de Venda" stays as it is for frmOrcam and becomes "Relatório
// de Pedidos de Venda" for frmRelVe.
QString legendaJanela(const EntradaMenu& entrada)
{
    const QString legenda = QString::fromUtf8(entrada.legenda);
    return QLatin1String(entrada.janela) == QLatin1String("frmRelVe") ? "Relatório de " + legenda : legenda;
}

} // namespace menus

namespace {

// Writes one value of a menu entry to its global. abrirJanela calls it for each value, in two
// passes, so it must not depend on the other values of the entry.
void definirValor(const menus::ValorModo& v)
{
    using menus::Variavel;
    // The variable decides which half of the value is used: texto for the two gs parameters,
    // numero for the rest, with any number other than 0 meaning true for gbRetorno. There is no
    // default branch, so a Variavel added without a case here would be ignored at run time, though
    // compilers can warn about the missing case.
    switch (v.variavel) {
    case Variavel::glParametro1: comum::definirParametros({.glParametro1 = v.numero}); break;
    case Variavel::glParametro2: comum::definirParametros({.glParametro2 = v.numero}); break;
    case Variavel::glParametro3: comum::definirParametros({.glParametro3 = v.numero}); break;
    case Variavel::gsParametro1: comum::definirParametros({.gsParametro1 = QString::fromUtf8(v.texto)}); break;
    case Variavel::gsParametro2: comum::definirParametros({.gsParametro2 = QString::fromUtf8(v.texto)}); break;
    case Variavel::glTipoOperacao: glTipoOperacao = v.numero; break;
    case Variavel::gbRetorno: gbRetorno = v.numero != 0; break;
    case Variavel::glTelaID: glTelaID = v.numero; break;
    }
}

// Qt keeps override cursors on a stack and each restore removes just one. The loop runs until none
// is left, so the normal pointer returns however many wait cursors were set before.
void restaurarCursor()
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Runs a counting query and returns its result. The query must name its column Contador, because
// the value is read by that name. A result without rows counts as 0.
int contar(const QString& sql)
{
    db::Recordset rs = goConexao->consultar(sql);
    // The number is copied out before the recordset is closed, because the row is not to be read
    // after fechar.
    const int n = rs.eof() ? 0 : rs["Contador"].toInt();
    rs.fechar();
    return n;
}

// Opens a registration window without setting any mode values or title, unlike abrirJanela. If no
// window can be created, nothing happens.
void abrirRegistro(const char* janela)
{
    if (ui::Formulario* f = ui::criarJanela(QString::fromLatin1(janela))) f->mostrar();
}

// Opens the window of an entry in a fixed sequence: set the mode values, create the window, adjust
// its title, set glTelaID, show it. The steps communicate through globals, so changing their order
// changes what the window sees.
void abrirJanela(const menus::EntradaMenu& e)
{
    const QString nomeJanela = QString::fromLatin1(e.janela);
    // Leaving before any value is written means that choosing an entry without a registered window
    // does not disturb the globals that windows already open may be using.
    if (!ui::janelaRegistrada(nomeJanela)) return;
    // glTelaID is held back for a second pass after creation. While the window loads, it still
    // finds the previous number there.
    for (const menus::ValorModo& v : e.valores)
        if (v.variavel != menus::Variavel::glTelaID) definirValor(v);
    // The price list receives this text during its load. It is set after the entry's own values,
    // so it would win over a gsParametro1 listed in the table.
    if (e.acao == menus::Acao::ListaPrecos)
        comum::definirParametros({.gsParametro1 = QStringLiteral("Lista de Preços")});
    // Creating the window runs its load, which reads the values set above.
    ui::Formulario* f = ui::criarJanela(nomeJanela);
    if (!f) return;
    // Setting up the window can run code of its own. QPointer turns null if the window is
    // destroyed in the meantime, which lets the later test stop before a call through a dangling
    // pointer.
    QPointer<ui::Formulario> janela(f);
    if (menus::janelaRecebeLegenda(nomeJanela)) f->setWindowTitle(menus::legendaJanela(e));
    // The text was meant for the load alone. Clearing it keeps "Lista de Preços" from being taken
    // as a mode by whatever reads gsParametro1 next.
    if (e.acao == menus::Acao::ListaPrecos) gsParametro1.clear();
    // Setting glTelaID last makes the entry's number the one in force when the window is shown,
    // even if the load wrote another. For mnuOrcamento that is 150, for mnuPedidoVenda 49,
    // although both open frmOrcam.
    for (const menus::ValorModo& v : e.valores)
        if (v.variavel == menus::Variavel::glTelaID) definirValor(v);
    if (!janela) return;
    // The point-of-sale action is shown modally like Modal. Janela and ListaPrecos take the other
    // branch.
    if (e.acao == menus::Acao::Modal || e.acao == menus::Acao::FrenteCaixa)
        janela->mostrarModal();
    else
        janela->mostrar();
}

} // namespace

// Checks that the point of sale has the two records it depends on. It is more than a test: on
// failure it tells the user what to register, opens the window for it and returns false. The
// checks run in sequence, so a user who lacks both is told about the payment condition only on a
// later attempt.
bool gfConsistirFrenteCaixa()
{
    // The count must be exactly 1, since the point of sale needs one unambiguous operation. Two
    // marked rows fail just as none does.
    if (contar("SELECT COUNT(*) AS Contador FROM Natureza WHERE FrenteCaixa = 1") != 1) {
        ui::dialogos().mensagem("Atenção!\rNenhuma Natureza de Operação está cadastrada para ser utilizada no "
                                "Frente de Caixa.",
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        abrirRegistro("frmNatur");
        return false;
    }
    // Again exactly one row must match. Conditions with an id of 0 or below are left out of the
    // count, so they neither satisfy the check nor make it fail.
    if (contar("SELECT COUNT(*) AS Contador FROM CondicaoPagamento WHERE TipoLancamentoID = 5 AND "
               "CondicaoPagamentoID > 0")
        == 1)
        return true;
    ui::dialogos().mensagem("Atenção!\rNenhuma Condição de Pagamento em Dinheiro está cadastrada para ser "
                            "utilizada no Frente de Caixa.",
                            ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    abrirRegistro("frmCondP");
    return false;
}

// Tells whether choosing the entry could lead anywhere. It looks at window registration alone; the
// activity and invoice filters are answered by atividadesPresentes and notaPresente. An unknown
// name gives false.
bool gfEntradaDisponivel(const QString& psEntrada)
{
    const menus::EntradaMenu* e = menus::procurarEntrada(psEntrada);
    if (!e) return false;
    switch (e->acao) {
    case menus::Acao::Janela:
    case menus::Acao::Modal:
    case menus::Acao::FrenteCaixa:
    case menus::Acao::ListaPrecos: return ui::janelaRegistrada(QString::fromLatin1(e->janela));
    // Submenus, separators and the exit entry have no window to look up, so they count as
    // available.
    default: return true;
    }
}

// Runs a menu entry by name and is the common end point for menu and toolbar. Unknown names are
// ignored without a message.
void gfExecutarMenu(const QString& psEntrada)
{
    const menus::EntradaMenu* e = menus::procurarEntrada(psEntrada);
    if (!e) return;
    switch (e->acao) {
    case menus::Acao::Janela:
    case menus::Acao::Modal:
    case menus::Acao::ListaPrecos: abrirJanela(*e); return;
    case menus::Acao::FrenteCaixa:
        // Registration is tested first, so gfValidarUsuario is not called for a window that could
        // not be opened anyway. If it returns false, the entry stops here and the database checks
        // are not run.
        if (!ui::janelaRegistrada(QString::fromLatin1(e->janela)) || !gfValidarUsuario()) return;
        // Opening comes after both record checks. When they fail, wait cursors are removed so that
        // the user can work normally in the registration window just opened.
        if (gfConsistirFrenteCaixa())
            abrirJanela(*e);
        else
            restaurarCursor();
        return;
    case menus::Acao::Saida:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The main window is recognised by its object name, frmMDI. The active window is tried
        // first; when another window is active, or none is, the else branch searches all top-level
        // widgets. Renaming that object would leave the exit entry without effect.
        if (QWidget* principal = QApplication::activeWindow(); principal && principal->objectName() == "frmMDI")
            principal->close();
        else
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmMDI") {
                    // close() sends a close event, so the main window can still react to it or
                    // refuse. The loop stops at the first match.
                    w->close();
                    break;
                }
        return;
    // Submenus and separators end here, as there is nothing to run for them.
    default: return;
    }
}

// Handles a click on the toolbar. Apart from the mobile menu button, it finds the linked menu
// entry and lets gfExecutarMenu do the work, so a button cannot behave differently from its menu
// item.
void gfExecutarBotaoBarra(const QString& psChave)
{
    // This button is treated before the table lookup because its row names no menu entry; further
    // down it would be dropped as having nothing to run.
    if (psChave == "btnMenuMovel") {
        if (!ui::janelaRegistrada("frmExtraBox")) return;
        // The button works as a switch: if frmExtraBox is on screen it is hidden and the click is
        // finished, otherwise the code below creates or fetches it and shows it.
        if (ui::Formulario* f = ui::formularioPorNome("frmExtraBox"); f && f->isVisible()) {
            f->hide();
            return;
        }
        if (ui::Formulario* f = ui::criarJanela("frmExtraBox")) f->mostrar();
        return;
    }
    const menus::BotaoBarra* b = menus::procurarBotao(psChave);
    // Three cases do nothing: an unknown key, a separator and a button without an entry. btnMenu
    // has a key but is marked as a separator, so it stops here. The last test reads the first
    // character of the name, so the table must use "" and never nullptr for a missing entry.
    if (!b || b->separador || !*b->entrada) return;
    // For example, btnVenda passes on mnuMovSaida, which opens frmVenda with gsParametro1 "V" and
    // glTipoOperacao 1, just as the menu does.
    gfExecutarMenu(QString::fromUtf8(b->entrada));
}
