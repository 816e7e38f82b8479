// What a database at version 81 holds, as the schema tests compare it: every table with its
// columns (desktop type, key, NOT NULL) and the foreign keys whose target is stated.
// Types: LONG, DOUBLE, TEXT, DATE, YESNO, MEMO, TIME, SMALLINT, or empty where the first
// version leaves the type open.
#include "schema/tests/esquema81.h"

namespace schema {

using enum Restricao;

namespace {

// Invoices and NF-e, the printed invoice's layout, RPS, FCI and the production register book.
QList<TabelaEsperada> tabelasNotasFiscais81()
{
    // Each row is brace-initialised: the table name, then its columns, where a third argument sets
    // the flags. {"NotaFiscalID", "LONG", Chave} gives chave true and naoNulo false, so a plain
    // key makes no NOT NULL claim; only ChaveNaoNula sets both flags. Several columns marked Chave
    // in one table form a composite key, as LivroRegProducao_ProdutoId and NumeroHD do in
    // LivroRegProducao_Produto. TipoNotaCampoNota and CoordenadaNota mark none, so they are
    // expected without a primary key. ConfiguracaoNFe is keyed by UnidadeOperacionalID itself,
    // which leaves room for one row per value, while ConfiguracaoNFeAutorizar has its own key and
    // can repeat that column.
    return {
        {"NotaFiscal",
         {{"NotaFiscalID", "LONG", Chave}, {"TransacaoID", "LONG"}, {"NumeroNota", "TEXT"}, {"DataEmissao", "DATE"}, {"DataEntradaSaida", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"HoraEntradaSaida", "TEXT"}, {"NotafiscalEletronica", "YESNO"}, {"Cancelado", "YESNO"}, {"MotivoID", "LONG"}, {"NFEGerado", "YESNO"}, {"ChaveNFe", "TEXT"}, {"SituacaoID", "LONG"}, {"RetornoSefaz", "TEXT"}, {"Protocolo", "TEXT"}, {"ChaveSefaz", "TEXT"}, {"DataAutorizacao", "DATE"}, {"ProtocoloCancelamento", "TEXT"}, {"DataCancelamento", "DATE"}, {"HoraCancelamento", "TEXT"}}},
        {"NotaFiscalCCe",
         {{"NotaFiscalCCeID", "LONG", Chave}, {"NotaFiscalID", "LONG"}, {"Sequencia", "LONG"}, {"DataEvento", "DATE"}, {"HoraEvento", "TEXT"}, {"ChaveCCe", "TEXT"}, {"Protocolo", "TEXT"}, {"Motivo", "TEXT"}, {"Correcao", "MEMO"}, {"xProcessamento", "TEXT"}, {"IDRetorno", "TEXT"}, {"DataAutorizacao", "DATE"}, {"HoraAutorizacao", "TEXT"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}}},
        {"NotaFiscalInutilizada",
         {{"NotaFiscalInutilizadaID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG"}, {"Ano", "LONG"}, {"NumeroInicial", "LONG"}, {"NumeroFinal", "LONG"}, {"Motivo", "TEXT"}, {"RetornoSefaz", "TEXT"}, {"Serie", "TEXT"}}},
        {"ModeloNF",
         {{"ModeloNFID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"SerieNF",
         {{"SerieNFID", "LONG", Chave}, {"ModeloNFID", "LONG"}, {"Serie", "LONG"}, {"Descricao", "TEXT"}}},
        {"ModeloNotaUnidadeOperacional",
         {{"ModeloNotaUnidadeOperacionalID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"TipoNotaID", "LONG"}, {"ModeloNFID", "LONG"}, {"NumeroMaximoItens", "LONG"}, {"NotaFiscalEletronica", "YESNO"}}},
        {"SituacaoNFe",
         {{"SituacaoNFeID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"ConfiguracaoNFe",
         {{"UnidadeOperacionalID", "LONG", Chave}, {"AtualizarSistema", "LONG"}, {"Ambiente", "LONG"}, {"NumeroCertificado", "TEXT"}, {"TipoEmissao", "LONG"}, {"FormatoDANFE", "LONG"}, {"AtivaTrace", "YESNO"}, {"EnviarNFeEmail", "YESNO"}, {"LogoTipoNFe", "TEXT"}, {"NFeStatusServico", "TEXT"}, {"NFeRecepcao", "TEXT"}, {"NFeRetRecepcao", "TEXT"}, {"NFeCancelamento", "TEXT"}, {"NFeInutilizacao", "TEXT"}, {"NFeConsultaProtocolo", "TEXT"}, {"EmailPadraoEnvio", "LONG"}, {"EmailEndereco", "TEXT"}, {"EmailSMTP", "TEXT"}, {"EmailPortaSMTP", "LONG"}, {"EmailServidorAutenticar", "YESNO"}, {"EmailServidorConexaoSSL", "YESNO"}, {"EmailNomeUsuario", "TEXT"}, {"EmailSenhaUsuario", "TEXT"}, {"EmailServidorProxy", "TEXT"}, {"EmailProxyPorta", "LONG"}, {"EmailProxyusuario", "TEXT"}, {"EmailProxySenha", "TEXT"}, {"DANFEDesconto", "LONG"}, {"DANFECanhoto", "LONG"}, {"DadosAdFonte", "LONG"}, {"ContigenciaData", "DATE"}, {"ContigenciaHora", "TEXT"}, {"ContigenciaJustificativa", "TEXT"}, {"NFeRecepcaoEvento", "TEXT"}, {"FusoHorario", "LONG"}, {"DataHorVeraoI", "DATE"}, {"DataHorVeraoF", "DATE"}, {"NfeRecepcaoDPEC", "TEXT"}, {"NfeConsultaDPEC", "TEXT"}, {"NfeConsultaDest", "TEXT"}, {"NfeDownloadNF", "TEXT"}, {"NFeManifestacao", "TEXT"}, {"NfeConsultaCadastro", "TEXT"}, {"URLConsultaNFe", "TEXT"}, {"NfeAutorizacao", "TEXT"}, {"NfeRetAutorizacao", "TEXT"}, {"SerieNFID", "LONG"}, {"AutXmlTransportador", "YESNO"}, {"AutXmlVendedor", "YESNO"}, {"LogoTipoCCe", "TEXT"}}},
        {"ConfiguracaoNFeAutorizar",
         {{"ConfiguracaoNFeAutorizarId", "LONG", Chave}, {"UnidadeOperacionalID", "LONG"}, {"TipoPessoaID", "LONG"}, {"CpfCnpj", "TEXT"}, {"Nome", "TEXT"}}},
        {"TipoNota",
         {{"TipoNotaID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"CampoNota",
         {{"CampoNotaID", "LONG", Chave}, {"NomeCampo", "TEXT"}}},
        {"TipoNotaCampoNota",
         {{"TipoNotaID", "LONG"}, {"CampoNotaID", "LONG"}}},
        {"CoordenadaNota",
         {{"CampoNotaID", "LONG"}, {"UnidadeOperacionalID", "LONG"}, {"TipoNotaID", "LONG"}, {"Ordem", "LONG"}, {"Linha", "LONG"}, {"Coluna", "LONG"}, {"TamanhoFonte", "LONG"}, {"Negrito", "YESNO"}, {"Imprimir", "YESNO"}, {"NomeFonte", "TEXT"}, {"ConteudoImpresso", "TEXT"}}},
        {"CoordenadaPedido",
         {{"CoordenadaPedidoID", "LONG", Chave}, {"GrupoPedido", "LONG"}, {"Ordem", "LONG"}, {"DescricaoCampo", "TEXT"}, {"Linha", "LONG"}, {"Coluna", "LONG"}, {"TamanhoFonte", "LONG"}, {"Negrito", "YESNO"}, {"Imprimir", "YESNO"}, {"NomeFonte", "TEXT"}, {"ConteudoImpresso", "TEXT"}}},
        {"RPS",
         {{"RPSID", "LONG", Chave}, {"NumeroRPS", "LONG"}, {"TransacaoID", "LONG"}, {"TipoRPS", "LONG"}, {"Descricao", "TEXT"}, {"NumeroNota", "TEXT"}, {"UnidadeOperacionalID", "LONG"}}},
        {"FCIFormulario",
         {{"FCIFormularioID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG"}, {"FCIDataInicial", "DATE"}, {"FCIDataFinal", "DATE"}, {"FCIDataGeracao", "DATE"}, {"FCIHoraGeracao", "TEXT"}, {"FCIProtocolo", "TEXT"}, {"FCIDataRecepcao", "DATE"}, {"FCIHoraRecepcao", "TEXT"}, {"FCIHashCode", "TEXT"}, {"FCINomeArquivo", "TEXT"}, {"FCIDataVerif", "DATE"}, {"FCIHoraVerif", "TEXT"}}},
        {"FCIApuracao",
         {{"FCIApuracaoID", "LONG", Chave}, {"FCIFormularioID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"FCISimbologia", "TEXT"}, {"FCIValorSaida", "DOUBLE"}, {"FCIParcelaImportada", "DOUBLE"}, {"FCIPercentualAtual", "DOUBLE"}, {"FCINumeroControle", "TEXT"}, {"FCITipoApuracao", "TEXT"}}},
        {"FCIComposicao",
         {{"FCIComposicaoID", "LONG", Chave}, {"FCIFormularioID", "LONG"}, {"FCIApuracaoID", "LONG"}, {"ProdutoID", "LONG"}, {"FCIUnidadeMedida", "TEXT"}, {"FCIQuantidade", "DOUBLE"}, {"FCIBaseICMS", "DOUBLE"}, {"FCIValorUnitario", "DOUBLE"}, {"FCIICMSSitTrib", "TEXT"}, {"FCIPercentualCI", "DOUBLE"}}},
        {"LivroRegProducao_Produto",
         {{"LivroRegProducao_ProdutoId", "LONG", Chave}, {"Codigo", "TEXT"}, {"Descricao", "TEXT"}, {"Unidade", "TEXT"}, {"NCM", "TEXT"}, {"AliquotaIPI", "DOUBLE"}, {"NumeroHD", "TEXT", Chave}}},
        {"LivroRegProducao_Mov",
         {{"LivroRegProducao_MovId", "LONG", Chave}, {"LivroRegProducao_ProdutoId", "LONG"}, {"Doc_Data", "DATE"}, {"Doc_Especie", "TEXT"}, {"Doc_Serie", "TEXT"}, {"Doc_Numero", "TEXT"}, {"Lan_ContaContabil", "TEXT"}, {"Lan_CodigoFiscal", "TEXT"}, {"Mov_Tipo", "TEXT"}, {"Mov_CodigoEntradaSaida", "LONG"}, {"Mov_Quantidade", "DOUBLE"}, {"Mov_Valor", "DOUBLE"}, {"Mov_IPI", "DOUBLE"}, {"Est_Quantidade", "DOUBLE"}, {"Observacao", "TEXT"}, {"SaldoEstoqueInicial", "DOUBLE"}, {"NumeroFolha", "LONG"}, {"NumeroHD", "TEXT"}}},
    };
}

// Drafts, quotes, orders and service orders with their lines.
QList<TabelaEsperada> tabelasPreviasEPedidos81()
{
    // PreviaTransacao is the shared header: it carries OrcamentoID, PedidoID, OrdemServicoID and
    // PedidoProducaoID, and its product, service, instalment and equipment rows point back through
    // PreviaTransacaoID. Nullability must be set table by table: UnidadeOperacionalID and
    // CentroCustoID are NaoNulo in the header, Pedido and Orcamento, but may be null in
    // PedidoProducao, and PreviaTransacaoEquipamento has neither column. The Hora columns of
    // OrdemServico are DATE, unlike the TEXT hours of NotaFiscal, so a type cannot be inferred
    // from a name prefix. The header and product rows also carry vFCPUFDest, vICMSUFDest and
    // vICMSUFRemet, which the service rows lack.
    return {
        {"PreviaTransacao",
         {{"PreviaTransacaoID", "LONG", Chave}, {"OrcamentoID", "LONG"}, {"PedidoID", "LONG"}, {"OrdemServicoID", "LONG"}, {"SensoID", "LONG"}, {"DataInclusao", "DATE"}, {"ClienteID", "LONG"}, {"EnderecoClienteID", "LONG"}, {"VendedorID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"CondicaoPagamentoID", "LONG"}, {"Descricao", "MEMO"}, {"ValorTotalProdutos", "DOUBLE"}, {"ValorTotalIPI", "DOUBLE"}, {"ValorTotalICMS", "DOUBLE"}, {"ValorBaseCalculoICMS", "DOUBLE"}, {"ValorTotalServicos", "DOUBLE"}, {"ValorTotalISSRetido", "DOUBLE"}, {"ValorTotalISSDevido", "DOUBLE"}, {"ValorTotalPisRetido", "DOUBLE"}, {"ValorTotalIRRFRetido", "DOUBLE"}, {"ValorTotalINSSRetido", "DOUBLE"}, {"ValorTotalPreviaTransacao", "DOUBLE"}, {"CondicaoPagamento", "TEXT"}, {"TipoPreviaTransacaoID", "LONG"}, {"PrazoEntrega", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"PlanoContaID", "LONG"}, {"TotalBaseCalculoICMSSubst", "DOUBLE"}, {"TotalICMSSubst", "DOUBLE"}, {"PedidoProducaoID", "LONG"}, {"TotalBasePIS", "DOUBLE"}, {"TotalPIS", "DOUBLE"}, {"TotalBaseCOFINS", "DOUBLE"}, {"TotalCOFINS", "DOUBLE"}, {"TotalBaseSN", "DOUBLE"}, {"TotalSN", "DOUBLE"}, {"TotalBaseIIe", "DOUBLE"}, {"TotalIIe", "DOUBLE"}, {"TotalDespesasAduaneiras", "DOUBLE"}, {"TotalIOF", "DOUBLE"}, {"ValorTotalICMSZFM", "DOUBLE"}, {"ValorTotalDesconto", "DOUBLE"}, {"ValorFrete", "DOUBLE"}, {"ValorSeguro", "DOUBLE"}, {"ValorOutrasDespesas", "DOUBLE"}, {"SituacaoID", "LONG"}, {"FonteNegocioID", "LONG"}, {"UsuarioAdmPermissao", "LONG"}, {"ValorTotalImpostos", "DOUBLE"}, {"PercentualImpostos", "DOUBLE"}, {"TotalICMSDesoneracao", "DOUBLE"}, {"AdministradoraID", "LONG"}, {"vFCPUFDest", "DOUBLE"}, {"vICMSUFDest", "DOUBLE"}, {"vICMSUFRemet", "DOUBLE"}}},
        {"PreviaTransacaoProduto",
         {{"PreviaTransacaoProdutoID", "LONG", Chave}, {"PreviaTransacaoID", "LONG"}, {"ProdutoID", "LONG"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}, {"ValorAliquotaICMS", "DOUBLE"}, {"ValorICMS", "DOUBLE"}, {"ValorAliquotaIPI", "DOUBLE"}, {"ValorIPI", "DOUBLE"}, {"ValorBaseCalculoICMS", "DOUBLE"}, {"ValorBaseCalculoIPI", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"ValorItemOriginal", "DOUBLE"}, {"PercentualDescontoCliente", "DOUBLE"}, {"PercentualDescontoConcedido", "DOUBLE"}, {"ValorBaseCalculoICMSSubst", "DOUBLE"}, {"ValorICMSSubst", "DOUBLE"}, {"FormulacaoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"PISBase", "DOUBLE"}, {"PISAliquota", "DOUBLE"}, {"PISValor", "DOUBLE"}, {"COFINSBase", "DOUBLE"}, {"COFINSAliquota", "DOUBLE"}, {"COFINSValor", "DOUBLE"}, {"SimplesNacionalBase", "DOUBLE"}, {"SimplesNacionalValor", "DOUBLE"}, {"SimplesNacionalAliquota", "DOUBLE"}, {"ValorICMSZFM", "DOUBLE"}, {"ValorDesconto", "DOUBLE"}, {"PercentualMVAST", "DOUBLE"}, {"ValorFrete", "DOUBLE"}, {"ValorSeguro", "DOUBLE"}, {"ValorOutrasDespesas", "DOUBLE"}, {"ValorTotal", "DOUBLE"}, {"ICMSSituacaoTributaria", "TEXT"}, {"PreviaTransacaoEquipamentoID", "LONG"}, {"AliquotaImpostos", "DOUBLE"}, {"ValorImpostos", "DOUBLE"}, {"ValorICMSDes", "DOUBLE"}, {"vBCUFDest", "DOUBLE"}, {"pFCPUFDest", "DOUBLE"}, {"pICMSUFDest", "DOUBLE"}, {"pICMSInter", "DOUBLE"}, {"pICMSInterPart", "DOUBLE"}, {"vFCPUFDest", "DOUBLE"}, {"vICMSUFDest", "DOUBLE"}, {"vICMSUFRemet", "DOUBLE"}, {"CodigoCEST", "TEXT"}}},
        {"PreviaTransacaoServico",
         {{"PreviaTransacaoServicoID", "LONG", Chave}, {"PreviaTransacaoID", "LONG"}, {"ServicoID", "LONG"}, {"PercentualISS", "DOUBLE"}, {"PercentualPIS", "DOUBLE"}, {"PercentualCSSL", "DOUBLE"}, {"PercentualINSS", "DOUBLE"}, {"PercentualCofins", "DOUBLE"}, {"PercentualIRRF", "DOUBLE"}, {"RetencaoISS", "YESNO"}, {"RetencaoINSS", "YESNO"}, {"RetencaoPIS", "YESNO"}, {"RetencaoIRRF", "YESNO"}, {"ValorISSRetido", "DOUBLE"}, {"ValorISSPagar", "DOUBLE"}, {"ValorPIS", "DOUBLE"}, {"ValorCofins", "DOUBLE"}, {"ValorCSSL", "DOUBLE"}, {"ValorIRRF", "DOUBLE"}, {"ValorINSS", "DOUBLE"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"Complemento", "TEXT"}, {"PISBase", "DOUBLE"}, {"PISAliquota", "DOUBLE"}, {"PISValor", "DOUBLE"}, {"COFINSBase", "DOUBLE"}, {"COFINSAliquota", "DOUBLE"}, {"COFINSValor", "DOUBLE"}, {"SimplesNacionalBase", "DOUBLE"}, {"SimplesNacionalValor", "DOUBLE"}, {"SimplesNacionalAliquota", "DOUBLE"}, {"ValorTotal", "DOUBLE"}, {"PreviaTransacaoEquipamentoID", "LONG"}, {"AliquotaImpostos", "DOUBLE"}, {"ValorImpostos", "DOUBLE"}}},
        {"PreviaTransacaoParcela",
         {{"PreviaTransacaoParcelaID", "LONG", Chave}, {"PreviaTransacaoID", "LONG"}, {"ValorParcela", "DOUBLE"}, {"DataVencimento", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"PreviaTransacaoEquipamento",
         {{"PreviaTransacaoEquipamentoID", "LONG", Chave}, {"PreviaTransacaoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"ProdutoSerieID", "LONG"}, {"NumeroSerieTerceiro", "TEXT"}, {"ValorOriginal", "DOUBLE"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}}},
        {"PreviaControleServico",
         {{"PreviaControleServicoID", "LONG", Chave}, {"PreviaTransacaoEquipamentoID", "LONG"}, {"PreviaTransacaoServicoID", "LONG"}, {"ProdutoSerieID", "LONG"}, {"ServicoID", "LONG"}, {"OrdemServico", "TEXT"}, {"DataServico", "DATE"}, {"DataGarantia", "DATE"}}},
        {"TipoPreviaTransacao",
         {{"TipoPreviaTransacaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"Orcamento",
         {{"OrcamentoID", "LONG", Chave}, {"DataValidade", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"Pedido",
         {{"PedidoID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"SituacaoID", "LONG"}}},
        {"OrdemServico",
         {{"OrdemServicoID", "LONG", Chave}, {"TecnicoID", "LONG"}, {"DataRecepcao", "DATE"}, {"TipoObjetoID", "LONG"}, {"MarcaID", "LONG"}, {"MarcadorAtual", "TEXT"}, {"Identificacao", "TEXT"}, {"ClienteID", "LONG"}, {"EnderecoClienteID", "LONG"}, {"Defeitos", "MEMO"}, {"Parecerer", "MEMO"}, {"DataChamado", "DATE"}, {"HoraChamado", "DATE"}, {"DataAgendamento", "DATE"}, {"HoraAgendamento", "DATE"}, {"DataAnalise", "DATE"}, {"HoraAnalise", "DATE"}, {"DataConclusao", "DATE"}, {"HoraConclusao", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"LocalPrestacao", "LONG"}}},
        {"PedidoProducao",
         {{"PedidoProducaoID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG"}, {"FlagProducao", "YESNO"}, {"CentroCustoID", "LONG"}, {"SituacaoID", "LONG"}}},
    };
}

// Natures, payment conditions, histories, messages and the tax codes.
QList<TabelaEsperada> tabelasNaturezasETributacao81()
{
    // CondicaoPagamento mixes open and fixed types: Entrada, QuantidadeParcelas, Periodo,
    // DiasPrimeiraParcela and Juros leave the type open, yet PercentualEntrada, TaxaJuros and
    // PercentualMulta are pinned to DOUBLE. An open type still declares that the column exists,
    // with both flags false here. MensagemRetencao has no Chave at all; its UnidadeOperacionalID
    // is merely NaoNulo, so nothing in this row promises one record per unit. The letter case of
    // key names varies: TributacaoIPIGrupo declares TributacaoIPIGrupoId, while TributacaoIPI and
    // TributacaoIPIEnq refer to TributacaoIPIGrupoID. Keep each spelling as written when adding or
    // copying a row.
    return {
        {"Natureza",
         {{"NaturezaID", "LONG", Chave}, {"Descricao", "TEXT"}, {"Abreviacao", "TEXT"}, {"Codigo", "TEXT"}, {"Classificacao", "TEXT"}, {"SensoID", "LONG"}, {"InfluenciaEstoque", "YESNO"}, {"PlanoContaID", "LONG"}, {"FrenteCaixa", "YESNO"}, {"ControleEstoqueTerceiro", "YESNO"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"TipoNatureza", "LONG"}, {"HistoricoID", "LONG"}, {"ControleIndTerceiro", "YESNO"}, {"CalculaIcmsST", "YESNO"}, {"TributacaoPISID", "LONG"}, {"TributacaoCOFINSID", "LONG"}, {"TributacaoIPIID", "LONG"}, {"DescontoBasePIS", "DOUBLE"}, {"DescontoBaseCOFINS", "DOUBLE"}, {"AreaLivreComercio", "YESNO"}, {"PISAliquota", "DOUBLE"}, {"COFINSAliquota", "DOUBLE"}, {"SNAliquotaTotal", "DOUBLE"}, {"SNAliquotaICMS", "DOUBLE"}, {"TributacaoSemICMS", "LONG"}, {"TributacaoSemIPI", "LONG"}, {"LeiTransparenciaFiscal", "LONG"}, {"GerarFCI", "LONG"}, {"TributacaoIPIEnqId", "LONG"}}},
        {"CondicaoPagamento",
         {{"CondicaoPagamentoID", "LONG", Chave}, {"Descricao", "TEXT"}, {"Entrada", ""}, {"PercentualEntrada", "DOUBLE"}, {"QuantidadeParcelas", ""}, {"Periodo", ""}, {"DiasPrimeiraParcela", ""}, {"Juros", ""}, {"TipoJuros", "TEXT"}, {"TaxaJuros", "DOUBLE"}, {"ContaCaixaID", "LONG"}, {"ContaMovimentoID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"PadraoFrenteCaixa", "YESNO"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"AdministradoraID", "LONG"}, {"FormaPagtoNFe", "LONG"}, {"PercentualMulta", "DOUBLE"}}},
        {"Historico",
         {{"HistoricoID", "LONG", Chave}, {"Descricao", "TEXT"}, {"Observacao", "MEMO"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"DadosIVAICMS", "YESNO"}}},
        {"MensagemRetencao",
         {{"RetencaoIss", "TEXT"}, {"RetencaoInss", "TEXT"}, {"RetencaoPis", "TEXT"}, {"RetencaoIrrf", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}}},
        {"TributacaoPIS",
         {{"TributacaoPISID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"TributacaoCOFINS",
         {{"TributacaoCOFINSID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"TributacaoIPI",
         {{"TributacaoIPIID", "LONG", Chave}, {"Descricao", "TEXT"}, {"TributacaoIPIGrupoID", "LONG"}}},
        {"TributacaoIPIGrupo",
         {{"TributacaoIPIGrupoId", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"TributacaoIPIEnq",
         {{"TributacaoIPIEnqId", "LONG", Chave}, {"TributacaoIPIGrupoID", "LONG"}, {"Codigo", "TEXT"}, {"Descricao", "TEXT"}}},
        {"SituacaoTributaria",
         {{"SituacaoTributariaID", "LONG", Chave}, {"TributacaoFederal", "LONG"}, {"Descricao", "TEXT"}}},
        {"Origem",
         {{"OrigemID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"ModalidadeBaseICMS",
         {{"ModalidadeBaseICMSID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"ModalidadeFrete",
         {{"ModalidadeFreteID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"TipoTransporte",
         {{"TipoTransporteId", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"TipoImportacao",
         {{"TipoImportacaoId", "LONG", Chave}, {"Descricao", "TEXT"}}},
    };
}

// Entries, the chart of accounts, cash accounts, collection, commissions and the income-tax table.
QList<TabelaEsperada> tabelasFinanceiras81()
{
    // The key is not always the first column: Lancamento starts with it, but PlanoConta and
    // CapitalGiro list it last, so find the key by its flag and not by position. MensagemBoleto
    // uses LancamentoID as its own key, allowing one message row per entry, whereas
    // LancamentoBaixas holds LancamentoID as an ordinary column and can have several rows for the
    // same entry. The accounts form a chain, PlanoConta to SubGrupoConta to GrupoConta, through
    // SubGrupoContaID and GrupoContaID. Equal names can differ in type: BaixaAutomatica is YESNO
    // in TitulosNegociados but LONG in CapitalGiro.
    return {
        {"Lancamento",
         {{"LancamentoID", "LONG", Chave}, {"SituacaoID", "LONG"}, {"SensoLancamentoID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"ContaMovimentoID", "LONG"}, {"PlanoContaID", "LONG"}, {"PessoaID", "LONG"}, {"NotaFiscalID", "LONG"}, {"TransacaoID", "LONG"}, {"Descricao", "TEXT"}, {"NumeroDocumento", "TEXT"}, {"DataEmissao", "DATE"}, {"DataVencimento", "DATE"}, {"ValorOriginal", "DOUBLE"}, {"Desconto", "DOUBLE"}, {"Acrescimo", "DOUBLE"}, {"ValorBaixa", "DOUBLE"}, {"DataBaixa", "DATE"}, {"DataBaixaSistema", "DATE"}, {"UsuarioBaixa", "LONG"}, {"NumeroParcela", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioInclusao", "LONG"}, {"DataAlteracao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataFechamento", "DATE"}, {"ContaCaixaID", "LONG"}, {"ComplementoNumeroDocumento", "TEXT"}, {"PessoaBancoID", "LONG"}, {"CondicaoPagamentoID", "LONG"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"DataImpressao", "DATE"}, {"LancamentoComissaoID", "LONG"}, {"ComissaoID", "LONG"}, {"ValorImposto", "DOUBLE"}, {"ValorBruto", "DOUBLE"}, {"ValorDeducao", "DOUBLE"}, {"TitulosNegociadosID", "LONG"}, {"PagamentoDesconto", "LONG"}, {"CentroCustoID", "LONG", NaoNulo}, {"PreviaTransacaoID", "LONG"}, {"ContratoID", "LONG"}, {"LancamentoBaixasID", "LONG"}, {"ValorOriginalSaldo", "DOUBLE"}, {"TipoContaAcerto", "LONG"}, {"TipoLancamentoFinanceiro", "LONG"}, {"LancamentoContrapartida", "LONG"}, {"CarteiraCobrancaID", "LONG"}, {"NossoNumero", "TEXT"}, {"DevolucaoTituloNegociado", "LONG"}, {"Conciliado", "YESNO"}, {"BaseComissao", "DOUBLE"}, {"BaseDescontoComissao", "DOUBLE"}, {"AliquotaComissaoAplicada", "DOUBLE"}, {"ValorComissao", "DOUBLE"}, {"ValorComissaoIRF", "DOUBLE"}, {"ComissaoProcessamentoID", "LONG"}, {"ComissaoLancamentoID", "LONG"}, {"CapitalGiroId", "LONG"}, {"LancamentoPrincipalId", "LONG"}, {"ValorParcelaJuros", "DOUBLE"}, {"TituloUnificadoId", "LONG"}}},
        {"LancamentoBaixas",
         {{"LancamentoBaixasID", "LONG", Chave}, {"ContaMovimentoID", "LONG"}, {"ContaCaixaID", "LONG"}, {"LancamentoID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"NumeroDocumentoBaixa", "TEXT"}, {"Descricao", "TEXT"}, {"ValorOriginalBaixa", "DOUBLE"}, {"ValorTotalBaixa", "DOUBLE"}, {"DataBaixa", "DATE"}, {"DataBaixaSistema", "DATE"}, {"UsuarioInclusao", "LONG"}, {"NumeroParcela", "LONG"}, {"DataAlteracao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataFechamento", "DATE"}, {"ControleChequeID", "LONG"}}},
        {"TipoLancamento",
         {{"Descricao", "TEXT"}, {"TipoLancamentoID", "LONG", Chave}}},
        {"MensagemBoleto",
         {{"LancamentoID", "LONG", Chave}, {"Observacao1", "TEXT"}, {"Observacao2", "TEXT"}, {"Observacao3", "TEXT"}, {"Observacao4", "TEXT"}, {"Observacao5", "TEXT"}, {"Observacao6", "TEXT"}, {"Observacao7", "TEXT"}, {"Observacao8", "TEXT"}, {"Observacao9", "TEXT"}, {"Mensagem1", "TEXT"}, {"Mensagem2", "TEXT"}, {"Mensagem3", "TEXT"}, {"Mensagem4", "TEXT"}, {"Mensagem5", "TEXT"}, {"Mensagem6", "TEXT"}, {"Mensagem7", "TEXT"}, {"Mensagem8", "TEXT"}, {"Mensagem9", "TEXT"}, {"Mensagem10", "TEXT"}, {"Mensagem11", "TEXT"}, {"Mensagem12", "TEXT"}, {"Mensagem13", "TEXT"}, {"Mensagem14", "TEXT"}}},
        {"TituloUnificado",
         {{"UnidadeOperacionalID", "LONG"}, {"CentroCustoId", "LONG"}, {"TipoLancamentoId", "LONG"}, {"CondicaoPagamentoId", "LONG"}, {"PessoaId", "LONG"}, {"PlanoContaAcrescimoId", "LONG"}, {"PlanoContaDescontoId", "LONG"}, {"Data", "DATE"}, {"DataBaseNegociacao", "DATE"}, {"DataVencimento", "DATE"}, {"ValorTotalDoTitulos", "DOUBLE"}, {"ValorTotalMultaJuro", "DOUBLE"}, {"ValorTotalDescontos", "DOUBLE"}, {"ValorTotalNegociado", "DOUBLE"}, {"Descricao", "TEXT"}, {"TituloUnificadoId", "LONG", Chave}}},
        {"TitulosNegociados",
         {{"UnidadeOperacionalID", "LONG", NaoNulo}, {"DataEvento", "DATE"}, {"CompradorID", "LONG"}, {"PlanoContaID", "LONG"}, {"BaixaAutomatica", "YESNO"}, {"ValorTitulosNegociados", "DOUBLE"}, {"ValorDesconto", "DOUBLE"}, {"LancamentoJuros", "LONG"}, {"ValorLiquido", "DOUBLE"}, {"CentroCustoID", "LONG", NaoNulo}, {"TitulosNegociadosID", "LONG", Chave}}},
        {"ControleCheque",
         {{"UnidadeOperacionalID", "LONG"}, {"TipoControleCheque", "LONG"}, {"PessoaID", "LONG"}, {"TipoCheque", "LONG"}, {"DataEmissao", "DATE"}, {"ValorCheque", "DOUBLE"}, {"Emitente", "TEXT"}, {"CnpjCpf", "TEXT"}, {"DI", "TEXT"}, {"Telefone", "TEXT"}, {"NumeroBanco", "TEXT"}, {"NumeroConta", "TEXT"}, {"DataVencimento", "DATE"}, {"NumeroAgencia", "TEXT"}, {"NumeroCheque", "TEXT"}, {"DataCompensacao", "DATE"}, {"Observacao", "TEXT"}, {"ControleChequeID", "LONG", Chave}}},
        {"CapitalGiro",
         {{"UnidadeOperacionalID", "LONG"}, {"PessoaId", "LONG"}, {"CentroCustoId", "LONG"}, {"Data", "DATE"}, {"Descricao", "TEXT"}, {"NumeroContrato", "TEXT"}, {"TipoConta", "LONG"}, {"ContaCaixaID", "LONG"}, {"ContaMovimentoID", "LONG"}, {"BaixaAutomatica", "LONG"}, {"TipoPagamentoId", "LONG"}, {"ValorCadaParcela", "DOUBLE"}, {"ValorCredito", "DOUBLE"}, {"PlanoContaCreditoID", "LONG"}, {"QuantidadeParcela", "LONG"}, {"ValorJuros", "DOUBLE"}, {"PlanoContaJurosID", "LONG"}, {"DiasEntreVencimentos", "LONG"}, {"ValorBrutoCredito", "DOUBLE"}, {"PlanoContaBrutoCredito", "LONG"}, {"DataPrimeiroVencimento", "DATE"}, {"TaxaRealJuros", "DOUBLE"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}, {"CapitalGiroID", "LONG", Chave}}},
        {"GrupoConta",
         {{"SensoID", "LONG"}, {"Descricao", "TEXT"}, {"Numero", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"GrupoContaID", "LONG", Chave}}},
        {"SubGrupoConta",
         {{"SensoID", "LONG"}, {"GrupoContaID", "LONG"}, {"Descricao", "TEXT"}, {"Numero", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"SubGrupoContaID", "LONG", Chave}}},
        {"PlanoConta",
         {{"SubGrupoContaID", "LONG"}, {"SensoPlanoID", "LONG"}, {"Descricao", "TEXT"}, {"Numero", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"PlanoContaID", "LONG", Chave}}},
        {"CentroCusto",
         {{"Codigo", "TEXT"}, {"Descricao", "TEXT"}, {"Observacao", "MEMO"}, {"CentroCustoID", "LONG", Chave}}},
        {"PrevisaoOrcamentaria",
         {{"UnidadeOperacionalID", "LONG"}, {"CentroCustoID", "LONG"}, {"AnoPrevisto", "LONG"}, {"Janeiro", "DOUBLE"}, {"Fevereiro", "DOUBLE"}, {"Marco", "DOUBLE"}, {"Abril", "DOUBLE"}, {"Maio", "DOUBLE"}, {"Junho", "DOUBLE"}, {"Julho", "DOUBLE"}, {"Agosto", "DOUBLE"}, {"Setembro", "DOUBLE"}, {"Outubro", "DOUBLE"}, {"Novembro", "DOUBLE"}, {"Dezembro", "DOUBLE"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}, {"PrevisaoOrcamentariaID", "LONG", Chave}}},
        {"ContaCaixa",
         {{"PessoaID", "LONG"}, {"Descricao", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"DataInicial", "DATE"}, {"SaldoInicial", "DOUBLE"}, {"Desativada", "YESNO"}, {"ContaCaixaID", "LONG", Chave}}},
        {"ContaMovimento",
         {{"PessoaID", "LONG"}, {"Agencia", "TEXT"}, {"Numero", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"DataInicial", "DATE"}, {"SaldoInicial", "DOUBLE"}, {"DigitoAgencia", "LONG"}, {"DigitoConta", "LONG"}, {"ContaInvestimento", "YESNO"}, {"ModeloRemessaID", "LONG"}, {"CdEmpresaBanco", "TEXT"}, {"Desativada", "YESNO"}, {"ContaMovimentoID", "LONG", Chave}}},
        {"LancamentoFinanceiroPadrao",
         {{"Descricao", "TEXT"}, {"TipoOperacao", "LONG"}, {"CentroCustoID", "LONG"}, {"PlanoContaID", "LONG"}, {"TipoContaOrigem", "LONG"}, {"CodigoContaOrigem", "LONG"}, {"TipoContaDestino", "LONG"}, {"CodigoContaDestino", "LONG"}, {"TipoLancamentoID", "LONG"}, {"NumeroDocumento", "TEXT"}, {"Historico", "TEXT"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}, {"LancamentoFinanceiroPadraoID", "LONG", Chave}}},
        {"CarteiraCobranca",
         {{"Codigo", "TEXT"}, {"BancoID", "LONG"}, {"Exibir", "YESNO"}, {"LocalPagamento", "TEXT"}, {"EspecieDocumento", "TEXT"}, {"Aceite", "YESNO"}, {"DiasRecebimento", "LONG"}, {"TaxaMulta", "DOUBLE"}, {"TaxaJurosDia", "DOUBLE"}, {"Observacao1", "TEXT"}, {"Observacao2", "TEXT"}, {"Observacao3", "TEXT"}, {"Observacao4", "TEXT"}, {"Observacao5", "TEXT"}, {"Observacao6", "TEXT"}, {"CarteiraCobrancaID", "LONG", Chave}}},
        {"ModeloRemessa", {{"ModeloRemessaID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"ContaFixa",
         {{"SensoLancamentoID", "LONG"}, {"PlanoContaID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"PessoaID", "LONG"}, {"DiaVencimento", "LONG"}, {"Descricao", "TEXT"}, {"Valor", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}, {"ContaFixaID", "LONG", Chave}}},
        {"Comissao",
         {{"VendedorID", "LONG"}, {"VinculoID", "LONG"}, {"DataInicial", "DATE"}, {"DataFinal", "DATE"}, {"TipoPercentualID", "LONG"}, {"Percentual", "DOUBLE"}, {"PlanoContaID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"DataVencimento", "DATE"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"ComissaoID", "LONG", Chave}}},
        {"ComissaoProcessamento",
         {{"UnidadeOperacionalID", "LONG"}, {"DataProcessamento", "DATE"}, {"DataInicio", "DATE"}, {"DataFinal", "DATE"}, {"CentroCustoID", "LONG"}, {"PlanoContaID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"DataVencimento", "DATE"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}, {"ComissaoProcessamentoID", "LONG", Chave}}},
        {"FaixaValorComissao",
         {{"ValorInicial", "DOUBLE"}, {"ValorFinal", "DOUBLE"}, {"PercentualComissao", "DOUBLE"}, {"FaixaValorComissaoID", "LONG", Chave}}},
        {"TabelaPF",
         {{"ValorInicial", "DOUBLE"}, {"ValorFinal", "DOUBLE"}, {"PercentualImposto", "DOUBLE"}, {"ValorDeducao", "DOUBLE"}, {"TabelaPFID", "LONG", Chave}}},
    };
}

// Production and its costs, stock adjustments and balances, third-party production.
QList<TabelaEsperada> tabelasProducaoEEstoque81()
{
    // Sibling tables look alike but are not declared alike. ProducaoProduto leaves ProducaoID,
    // ProdutoID, Quantidade and Perda open, while ProducaoProdutoProduzido fixes the first three
    // as LONG, LONG and DOUBLE. SaldoProduto likewise leaves MesFechamento, ProdutoID, Comprados,
    // Vendidos and Saldo open, and SaldoProdutoTerceiro types them all and adds PessoaID. Copying
    // a row from one sibling to the other would therefore change what is expected. The Ter tables
    // form two trees: TerOrdemProducao, TerOrdemProdutoProduzir, then its Proprio and Terceiro
    // rows; and TerControleProducao, TerControleProducaoApontamento, then its own pair. Each child
    // names its parent's key.
    return {
        {"Producao",
         {{"ProducaoID", "LONG", Chave}, {"DataProducao", "DATE"}, {"Terceirizada", "YESNO"}, {"FornecedorID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"OutrasInformacoes", "TEXT"}, {"DataInclusao", "DATE"}, {"UsuarioInclusao", "LONG"}, {"DataAlteracao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataFechamento", "DATE"}, {"DataInicioPrevista", "DATE"}, {"DataTerminoPrevista", "DATE"}, {"TipoProducaoID", "LONG"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"Lote", "LONG"}, {"OrdemServico", "TEXT"}, {"TpProducao", "LONG"}, {"Observacao", "MEMO"}}},
        {"ProducaoProduto",
         {{"DataFechamento", "DATE"}, {"QuantidadeEnviada", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"ProdutoGradeID", "LONG"}, {"DataUtilizacao", "DATE"}, {"EstoqueUtilizado", "LONG"}, {"TransacaoProdutoID", "LONG"}, {"ProducaoProdutoID", "LONG", Chave}, {"ProducaoID", ""}, {"ProdutoID", ""}, {"Quantidade", ""}, {"Perda", ""}}},
        {"ProducaoProdutoProduzido",
         {{"ProducaoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"DataFechamento", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"ProdutoGradeID", "LONG"}, {"ProdutoAProduzir", "YESNO"}, {"FormulacaoID", "LONG"}, {"DataProducao", "DATE"}, {"ProducaoProdutoProduzidoID", "LONG", Chave}}},
        {"ProducaoAndamento",
         {{"SituacaoID", "LONG"}, {"ProducaoID", "LONG"}, {"ProdutoID", "LONG"}, {"EtapaProducaoID", "LONG"}, {"ProcessoProducaoID", "LONG"}, {"DataInicio", "DATE"}, {"DataTermino", "DATE"}, {"Observacao", "MEMO"}, {"ProducaoAndamentoID", "LONG", Chave}}},
        {"TipoProducao",
         {{"Descricao", "TEXT"}, {"TipoProducaoID", "LONG", Chave}}},
        {"CustoProducao",
         {{"UnidadeOperacionalID", "LONG"}, {"CustoProducaoID", "LONG", Chave}, {"Descricao", "TEXT"}, {"UnidadeMedidaID", "LONG"}}},
        {"CustoProducaoValorMesAno",
         {{"UnidadeOperacionalID", "LONG"}, {"CustoProducaoValorMesAnoID", "LONG", Chave}, {"CustoProducaoID", "LONG"}, {"MesAno", "DATE"}, {"Valor", "DOUBLE"}}},
        {"MotivoAcerto",
         {{"Descricao", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"MotivoAcertoID", "LONG", Chave}}},
        {"AcertoEstoque",
         {{"MotivoAcertoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"DataAcerto", "DATE"}, {"UsuarioAcerto", "LONG"}, {"DataFechamento", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"RequisicaoID", "LONG"}, {"CentroCustoID", "LONG", NaoNulo}, {"AcertoEstoqueID", "LONG", Chave}}},
        {"AcertoEstoqueTerceiro",
         {{"MotivoAcertoID", "LONG"}, {"PessoaID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"DataAcerto", "DATE"}, {"UsuarioAcerto", "LONG"}, {"DataFechamento", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"AcertoEstoqueTerceiroID", "LONG", Chave}}},
        {"EstoqueReservado",
         {{"PedidoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"UnidadeOperacionalID", "LONG"}, {"CentroCustoID", "LONG"}, {"EstoqueReservadoID", "LONG", Chave}}},
        {"Requisicao",
         {{"UnidadeOperacionalID", "LONG", NaoNulo}, {"RequisicaoID", "LONG", Chave}, {"DataEvento", "DATE"}, {"FuncionarioID", "LONG"}, {"Observacao", "MEMO"}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"RequisicaoItens",
         {{"RequisicaoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"RequisicaoItensID", "LONG", Chave}}},
        {"EstoqueTerceiro",
         {{"TransacaoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"DataFechamento", "DATE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}, {"EstoqueTerceiroID", "LONG", Chave}}},
        {"SaldoProduto",
         {{"SaldoProdutoID", "LONG", Chave}, {"MesFechamento", ""}, {"ProdutoID", ""}, {"Comprados", ""}, {"Vendidos", ""}, {"Produzidos", "DOUBLE"}, {"Gastos", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"Acertados", "DOUBLE"}, {"CentroCustoID", "LONG", NaoNulo}, {"Saldo", ""}}},
        {"SaldoProdutoTerceiro",
         {{"MesFechamento", "DATE"}, {"PessoaID", "LONG"}, {"ProdutoID", "LONG"}, {"Comprados", "DOUBLE"}, {"Vendidos", "DOUBLE"}, {"Produzidos", "DOUBLE"}, {"Gastos", "DOUBLE"}, {"Saldo", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"Acertados", "DOUBLE"}, {"CentroCustoID", "LONG", NaoNulo}, {"SaldoProdutoTerceiroID", "LONG", Chave}}},
        {"TerOrdemProducao",
         {{"UnidadeOperacionalID", "LONG"}, {"ClienteID", "LONG"}, {"DataEmissao", "DATE"}, {"CentroCustoID", "LONG"}, {"NumeroPedido", "TEXT"}, {"DataProducaoPrevista", "DATE"}, {"DataProducaoTermino", "DATE"}, {"TabelaPrecoID", "LONG"}, {"TotalServico", "DOUBLE"}, {"TotalProduto", "DOUBLE"}, {"TotalOS", "DOUBLE"}, {"OutrasOBS", "MEMO"}, {"TerOrdemProducaoID", "LONG", Chave}}},
        {"TerOrdemProdutoProduzir",
         {{"TerOrdemProducaoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"Quantidade", "DOUBLE"}, {"ValorOriginal", "DOUBLE"}, {"ValorUnitario", "DOUBLE"}, {"ValorTotal", "DOUBLE"}, {"Desenho1", "TEXT"}, {"Desenho2", "TEXT"}, {"Desenho3", "TEXT"}, {"TerOrdemProdutoProduzirID", "LONG", Chave}}},
        {"TerOrdemProdutoProprio",
         {{"TerOrdemProdutoProduzirID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadePropria", "DOUBLE"}, {"ValorOriginal", "DOUBLE"}, {"ValorUnitario", "DOUBLE"}, {"ValorTotal", "DOUBLE"}, {"TerOrdemProdutoProprioID", "LONG", Chave}}},
        {"TerOrdemProdutoTerceiro",
         {{"TerOrdemProdutoProduzirID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"TransacaoProdutoID", "LONG"}, {"QuantidadeUtilizar", "DOUBLE"}, {"TerOrdemProdutoTerceiroID", "LONG", Chave}}},
        {"TerControleProducao",
         {{"UnidadeOperacionalID", "LONG"}, {"TerOrdemProducaoID", "LONG"}, {"DataProducaoInicio", "DATE"}, {"DataProducaoTermino", "DATE"}, {"SituacaoID", "LONG"}, {"OutrasOBS", "MEMO"}, {"TerControleProducaoID", "LONG", Chave}}},
        {"TerControleProducaoApontamento",
         {{"TerControleProducaoID", "LONG"}, {"PessoaResponsavelID", "LONG"}, {"CentroCustoID", "LONG"}, {"DataProducao", "DATE"}, {"HoraInicio", "TEXT"}, {"HoraTermino", "TEXT"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeProduzida", "DOUBLE"}, {"TransacaoID", "LONG"}, {"TransacaoRemessaID", "LONG"}, {"TransacaoSaidaS", "LONG"}, {"TransacaoSaidaV", "LONG"}, {"TransacaoSaidaR", "LONG"}, {"TerControleProducaoApontamentoID", "LONG", Chave}}},
        {"TerControleProdutoProprio",
         {{"TerControleProducaoApontamentoID", "LONG"}, {"TransacaoProdutoSaidaID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeProprio", "DOUBLE"}, {"TerControleProdutoProprioID", "LONG", Chave}}},
        {"TerControleProdutoTerceiro",
         {{"TerControleProducaoApontamentoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeTerceiro", "DOUBLE"}, {"TransacaoProdutoEntradaID", "LONG"}, {"TransacaoProdutoSaidaID", "LONG"}, {"TerControleProdutoTerceiroID", "LONG", Chave}}},
    };
}

// Contracts and services.
QList<TabelaEsperada> tabelasContratosEServicos81()
{
    // Contrato splits the usual pair: CentroCustoID is NaoNulo but UnidadeOperacionalID may be
    // null, so the two flags cannot be set as one. TipoObjeto and ContratoObjeto both run from
    // Campo01 to Campo12 with a leading zero and must stay in step, while TermoGarantia counts
    // Termo1 to Termo10 without padding and has no key. MesAno in ServicoMensalItens is YESNO,
    // although CustoProducaoValorMesAno uses the same name for a DATE. An ISS rate is held at
    // several levels: PercentualISS in Servico, AliquotaISS in GrupoServico, and AliquotaISS in
    // ServicoAliquota, whose rows carry both ServicoID and CidadeID.
    return {
        {"Contrato",
         {{"ContratoID", "LONG", Chave}, {"UnidadeOperacionalID", "LONG"}, {"SituacaoID", "LONG"}, {"ClienteID", "LONG"}, {"ProjetoID", "LONG"}, {"QuantidadeParcelas", "LONG"}, {"DataPrimeiraParcela", "DATE"}, {"DataInclusao", "DATE"}, {"DataInicioVigencia", "DATE"}, {"DataFinalVigencia", "DATE"}, {"PeriodicidadeID", "LONG"}, {"VendedorID", "LONG"}, {"ValorContrato", "DOUBLE"}, {"ResponsavelID", "LONG"}, {"Descricao", "MEMO"}, {"Hiperlink", "TEXT"}, {"TipoLancamentoID", "LONG"}, {"ContratoGrupoID", "LONG"}, {"CentroCustoID", "LONG", NaoNulo}, {"ModeloContrato", "LONG"}, {"ControleInterno", "TEXT"}, {"Clausulas", "MEMO"}, {"TipoContrato", "LONG"}, {"TipoDiaVencimento", "LONG"}, {"Adiantamento", "DOUBLE"}, {"JornadaSegundaSexta", "TEXT"}, {"JornadaSabado", "TEXT"}, {"JornadaDomingoFeriado", "TEXT"}}},
        {"ContratoAtividade",
         {{"ContratoID", "LONG"}, {"AtividadeID", "LONG"}, {"LocalID", "LONG"}, {"ProfessorID", "LONG"}, {"DiaAula", "LONG"}, {"ValorVenda", "DOUBLE"}, {"ValorCusto", "DOUBLE"}, {"ContratoGrupoID", "LONG"}, {"HoraAulaInicial", "TEXT"}, {"HoraAulaFinal", "TEXT"}, {"ContratoAtividadeID", "LONG", Chave}}},
        {"ContratoParticipante",
         {{"ContratoID", "LONG"}, {"AtividadeID", "LONG"}, {"ParticipanteID", "LONG"}, {"ContratoParticipanteID", "LONG", Chave}}},
        {"ContratoGrupo",
         {{"SituacaoID", "LONG"}, {"ClienteID", "LONG"}, {"VendedorID", "LONG"}, {"DataEvento", "DATE"}, {"ColaboradorID", "LONG"}, {"AtividadeID", "LONG"}, {"LocalID", "LONG"}, {"DiaSemana", "LONG"}, {"ValorVenda", "DOUBLE"}, {"ValorCusto", "DOUBLE"}, {"Observacao", "MEMO"}, {"HoraInicial", "TEXT"}, {"HoraFinal", "TEXT"}, {"ContratoGrupoID", "LONG", Chave}}},
        {"ContratoGrupoAtividade",
         {{"ContratoGrupoAtividadeID", "LONG", Chave}, {"ContratoGrupoID", "LONG"}}},
        {"ContratoObjeto",
         {{"ContratoID", "LONG"}, {"TipoObjetoID", "LONG"}, {"ServicoID", "LONG"}, {"DataInstalacao", "DATE"}, {"DataDesinstalacao", "DATE"}, {"NumeroNotaFiscal", "TEXT"}, {"SistemaUtilizado", "TEXT"}, {"Campo01", "TEXT"}, {"Campo02", "TEXT"}, {"Campo03", "TEXT"}, {"Campo04", "TEXT"}, {"Campo05", "TEXT"}, {"Campo06", "TEXT"}, {"Campo07", "TEXT"}, {"Campo08", "TEXT"}, {"Campo09", "TEXT"}, {"Campo10", "TEXT"}, {"Campo11", "TEXT"}, {"Campo12", "TEXT"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}, {"ValorTotal", "DOUBLE"}, {"PorcentagemISS", "DOUBLE"}, {"ValorProporcional", "DOUBLE"}, {"ValorISS", "DOUBLE"}, {"OutrasInformacoes", "TEXT"}, {"ContratoObjetoID", "LONG", Chave}}},
        {"TipoObjeto",
         {{"Descricao", "TEXT"}, {"UnidadeMedidaID", "LONG"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"Campo01", "TEXT"}, {"Campo02", "TEXT"}, {"Campo03", "TEXT"}, {"Campo04", "TEXT"}, {"Campo05", "TEXT"}, {"Campo06", "TEXT"}, {"Campo07", "TEXT"}, {"Campo08", "TEXT"}, {"Campo09", "TEXT"}, {"Campo10", "TEXT"}, {"Campo11", "TEXT"}, {"Campo12", "TEXT"}, {"TipoObjetoID", "LONG", Chave}}},
        {"PreviaContratoParcela",
         {{"PreviaContratoID", "LONG"}, {"ValorParcela", "DOUBLE"}, {"DataVencimento", "DATE"}, {"UnidadeOperacionalID", "LONG"}, {"TransacaoID", "LONG"}, {"NumeroBanco", "TEXT"}, {"NumeroAgencia", "TEXT"}, {"NumeroCheque", "TEXT"}, {"PreviaContratoParcelaID", "LONG", Chave}}},
        {"Periodicidade",
         {{"Descricao", "TEXT"}, {"NumeroDias", "LONG"}, {"PeriodicidadeID", "LONG", Chave}}},
        {"Servico",
         {{"Codigo", "TEXT"}, {"Descricao", "TEXT"}, {"GrupoServicoID", "LONG"}, {"UnidadeMedidaID", "LONG"}, {"ValorReais", "DOUBLE"}, {"PercentualISS", "DOUBLE"}, {"PercentualPIS", "DOUBLE"}, {"PercentualCSSL", "DOUBLE"}, {"PercentualINSS", "DOUBLE"}, {"PercentualCofins", "DOUBLE"}, {"PercentualIRRF", "DOUBLE"}, {"RetencaoISS", "YESNO"}, {"RetencaoINSS", "YESNO"}, {"RetencaoPIS", "YESNO"}, {"RetencaoIRRF", "YESNO"}, {"SubGrupoServicoID", "LONG"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"PercentualComissao", "DOUBLE"}, {"NaturezaID", "LONG"}, {"CentroCustoID", "LONG", NaoNulo}, {"TipoServicoID", "LONG"}, {"PercentualImpostos", "DOUBLE"}, {"ServicoID", "LONG", Chave}}},
        {"GrupoServico",
         {{"Descricao", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CodigoPrefeitura", "TEXT"}, {"AliquotaISS", "DOUBLE"}, {"GrupoServicoID", "LONG", Chave}}},
        {"SubGrupoServico",
         {{"GrupoServicoID", "LONG"}, {"Descricao", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"SubGrupoServicoID", "LONG", Chave}}},
        {"ServicoAliquota",
         {{"ServicoID", "LONG"}, {"CidadeID", "LONG"}, {"AliquotaISS", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"ServicoAliquotaID", "LONG", Chave}}},
        {"TipoServico",
         {{"CodigoLST", "TEXT"}, {"Descricao", "TEXT"}, {"Tabela", "LONG"}, {"TipoServicoId", "LONG", Chave}}},
        {"TermoGarantia",
         {{"Termo1", "TEXT"}, {"Termo2", "TEXT"}, {"Termo3", "TEXT"}, {"Termo4", "TEXT"}, {"Termo5", "TEXT"}, {"Termo6", "TEXT"}, {"Termo7", "TEXT"}, {"Termo8", "TEXT"}, {"Termo9", "TEXT"}, {"Termo10", "TEXT"}, {"UnidadeOperacionalID", "LONG", NaoNulo}}},
        {"ServicoMensal",
         {{"PessoaID", "LONG"}, {"NotaFiscalManual", "YESNO"}, {"TipoPagamentoID", "LONG"}, {"CondicaoPagamentoID", "LONG"}, {"DiaVencimento", "LONG"}, {"TipoVencimento", "LONG"}, {"NaturezaID", "LONG"}, {"CentroCustoID", "LONG"}, {"Descricao", "MEMO"}, {"ServicoMensalID", "LONG", Chave}}},
        {"ServicoMensalItens",
         {{"ServicoMensalID", "LONG"}, {"ServicoID", "LONG"}, {"Complemento", "TEXT"}, {"MesAno", "YESNO"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}, {"ServicoMensalItensID", "LONG", Chave}}},
    };
}

// The monthly account balances and the formulations.
QList<TabelaEsperada> tabelasSaldosEFormulacoes81()
{
    // The three Saldo tables share one shape and differ in their key and in the account column, so
    // a column added to one probably concerns the other two. All three require
    // UnidadeOperacionalID and CentroCustoID, whereas the formulation tables after them let
    // UnidadeOperacionalID be null and have no CentroCustoID. A formulation nests downwards:
    // FormulacaoEtapa holds FormulacaoID, FormulacaoEtapaProcesso holds FormulacaoEtapaID, and the
    // used products, resulting products and used costs all hold FormulacaoEtapaProcessoID, not
    // FormulacaoID. These links are listed as plain LONG columns because ColunaEsperada has no
    // field for a target; ChaveEstrangeiraEsperada describes those.
    return {
        {"SaldoContaCaixa",
         {{"SaldoContaCaixaID", "LONG", Chave}, {"MesFechamento", "DATE"}, {"ContaCaixaID", "LONG"}, {"Entradas", "DOUBLE"}, {"Saidas", "DOUBLE"}, {"Saldo", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"SaldoContaMovimento",
         {{"SaldoContaMovimentoID", "LONG", Chave}, {"MesFechamento", "DATE"}, {"ContaMovimentoID", "LONG"}, {"Entradas", "DOUBLE"}, {"Saidas", "DOUBLE"}, {"Saldo", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"SaldoPlanoConta",
         {{"SaldoPlanoContaID", "LONG", Chave}, {"MesFechamento", "DATE"}, {"PlanoContaID", "LONG"}, {"Entradas", "DOUBLE"}, {"Saidas", "DOUBLE"}, {"Saldo", "DOUBLE"}, {"UnidadeOperacionalID", "LONG", NaoNulo}, {"CentroCustoID", "LONG", NaoNulo}}},
        {"Formulacao",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoID", "LONG", Chave}, {"Descricao", "TEXT"}, {"ClienteID", "LONG"}, {"ProdutoID", "LONG"}, {"GradeID", "LONG"}, {"QuantidadeProduzir", "DOUBLE"}, {"TecnicoID", "LONG"}, {"DataCriacao", "DATE"}, {"DataExclusao", "DATE"}, {"DataCancelamento", "DATE"}, {"Observacao", "MEMO"}, {"TipoFormulacaoID", "LONG"}, {"AbrangenciaFormulacaoID", "LONG"}, {"SituacaoFormulacaoID", "LONG"}}},
        {"FormulacaoEtapa",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoEtapaID", "LONG", Chave}, {"FormulacaoID", "LONG"}, {"EtapaProducaoID", "LONG"}, {"Sequencia", "LONG"}}},
        {"FormulacaoEtapaProcesso",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoEtapaProcessoID", "LONG", Chave}, {"FormulacaoEtapaID", "LONG"}, {"ProcessoProducaoID", "LONG"}, {"Sequencia", "LONG"}}},
        {"FormulacaoProdutoUtilizado",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoProdutoUtilizadoID", "LONG", Chave}, {"FormulacaoEtapaProcessoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"Quantidade", "DOUBLE"}}},
        {"FormulacaoProdutoResultado",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoProdutoResultadoID", "LONG", Chave}, {"FormulacaoEtapaProcessoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"Quantidade", "DOUBLE"}}},
        {"FormulacaoCustoUtilizado",
         {{"UnidadeOperacionalID", "LONG"}, {"FormulacaoCustoUtilizadoID", "LONG", Chave}, {"FormulacaoEtapaProcessoID", "LONG"}, {"CustoProducaoID", "LONG"}, {"Quantidade", "DOUBLE"}}},
        {"TipoFormulacao",
         {{"UnidadeOperacionalID", "LONG"}, {"TipoFormulacaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"SituacaoFormulacao",
         {{"UnidadeOperacionalID", "LONG"}, {"SituacaoFormulacaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"AbrangenciaFormulacao",
         {{"UnidadeOperacionalID", "LONG"}, {"AbrangenciaFormulacaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"EtapaProducao",
         {{"UnidadeOperacionalID", "LONG"}, {"EtapaProducaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
        {"ProcessoProducao",
         {{"UnidadeOperacionalID", "LONG"}, {"ProcessoProducaoID", "LONG", Chave}, {"Descricao", "TEXT"}}},
    };
}

} // namespace

// Invoices and NF-e, drafts, natures and tax codes, finance, production and contracts.
QList<TabelaEsperada> tabelasFiscaisEFinanceiras81()
{
    // QList's + appends, so the groups keep this order and their own inner order: 20 invoice
    // tables, then 11 draft tables, then 15 nature and tax tables put PreviaTransacao at index 20,
    // Natureza at 31 and Lancamento at 46. Nothing is merged or checked on the way, so a table
    // named in two groups would appear twice. A new group function must be added to this sum, or
    // its tables stay out of the expected schema. The lists are rebuilt on each call and returned
    // by value; the names inside are pointers to string literals, which outlive every copy.
    return tabelasNotasFiscais81() + tabelasPreviasEPedidos81() + tabelasNaturezasETributacao81()
           + tabelasFinanceiras81() + tabelasProducaoEEstoque81() + tabelasContratosEServicos81()
           + tabelasSaldosEFormulacoes81();
}

} // namespace schema
