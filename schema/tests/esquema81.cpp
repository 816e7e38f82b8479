// What a database at version 81 holds, as the schema tests compare it: every table with its
// columns (desktop type, key, NOT NULL), the foreign keys whose target is stated, and the
// indexes the stock balance reads through.
// Types: LONG, DOUBLE, TEXT, DATE, YESNO, MEMO, TIME, SMALLINT, or empty where the first
// version leaves the type open.
#include "schema/tests/esquema81.h"

namespace schema {

// Joins two partial lists into the full set of expected tables. A table is added in one of those
// lists and not here, and it should stand in only one of them, since the join doesn't remove
// duplicates.
const QList<TabelaEsperada>& esquema81()
{
    // The join runs once, on the first call. Both parts come from functions, so the result doesn't
    // depend on the order in which static objects of different source files are built.
    static const QList<TabelaEsperada> tabelas = tabelasCadastrosETransacoes81() + tabelasFiscaisEFinanceiras81();
    // The list lives until the program ends, so callers may keep the reference, and being const it
    // can't be altered by one test for the next.
    return tabelas;
}

// Each row gives the key's name, the table that holds it, the referring column and the table it
// points to. The first row reads: Configuracao.ClienteID refers to Pessoa. The referenced column
// isn't stated.
const QList<ChaveEstrangeiraEsperada>& chavesEstrangeiras81()
{
    // A table may point to the same target more than once, with one row per column: Transacao
    // reaches Pessoa through PessoaID, TransportadorID and VendedorID. The same column name may
    // also lead to different tables: ClienteID goes to Pessoa from PreviaTransacao but to
    // PessoaCliente from OrdemServico. So check the target of a new row against the schema and
    // don't infer it from the column's name.
    static const QList<ChaveEstrangeiraEsperada> chaves = {
        {"FK_PessoaID3", "Configuracao", "ClienteID", "Pessoa"},
        {"FK_TipoTransacaoID", "Transacao", "TipoTransacaoID", "TipoTransacao"},
        {"FK_SituacaoID2", "Transacao", "SituacaoID", "Situacao"},
        {"FK_SensoID3", "Transacao", "SensoID", "Senso"},
        {"FK_NaturezaID", "Transacao", "NaturezaID", "Natureza"},
        {"FK_CondicaoPagamentoID", "Transacao", "CondicaoPagamentoID", "CondicaoPagamento"},
        {"FK_TipoLancamentoID3", "Transacao", "TipoLancamentoID", "TipoLancamento"},
        {"FK_PessoaID4", "Transacao", "PessoaID", "Pessoa"},
        {"FK_BairroID", "Transacao", "BairroID", "Bairro"},
        {"FK_TransportadorID2", "Transacao", "TransportadorID", "Pessoa"},
        {"FK_VendedorID", "Transacao", "VendedorID", "Pessoa"},
        {"FK_Transacao_Producao", "Transacao", "ProducaoID", "Producao"},
        {"FK_Transacao_ModeloNF", "Transacao", "ModeloNFID", "ModeloNF"},
        {"FK_Transacao_ModalidadeFrete", "Transacao", "ModalidadeFreteID", "ModalidadeFrete"},
        {"FK_Transacao_TipoAtendimento", "Transacao", "TipoAtendimentoID", "TipoAtendimento"},
        {"FK_TransacaoID3", "TransacaoProduto", "TransacaoID", "Transacao"},
        {"FK_ProdutoID", "TransacaoProduto", "ProdutoID", "Produto"},
        {"FK_TransacaoProduto_Moeda", "TransacaoProduto", "MoedaID", "Moeda"},
        {"FK_TransacaoProduto_ProdutoGrade", "TransacaoProduto", "ProdutoGradeID", "ProdutoGrade"},
        {"FK_TransacaoProduto_NaturezaID", "TransacaoProduto", "NaturezaID", "Natureza"},
        {"FK_TransacaoProduto_TributacaoIPIEnq", "TransacaoProduto", "TributacaoIPIEnqId", "TributacaoIPIEnq"},
        {"FK_TransacaoID4", "TransacaoServico", "TransacaoID", "Transacao"},
        {"FK_ServicoID", "TransacaoServico", "ServicoID", "Servico"},
        {"FK_TransacaoExterior_EstadoID", "TransacaoExterior", "EstadoID", "Estado"},
        {"FK_Estado_TransacaoExterior", "TransacaoExterior", "EstadoIdTerceiro", "Estado"},
        {"FK_TransacaoExteriorAdicoes_TransacaoExterior", "TransacaoExteriorAdicoes", "TransacaoExteriorID", "TransacaoExterior"},
        {"FK_TransacaoReferenciada_Transacao", "TransacaoReferenciada", "TransacaoID", "Transacao"},
        {"FK_TransacaoRomaneio_Transacao", "TransacaoRomaneio", "TransacaoID", "Transacao"},
        {"FK_TransacaoRomaneio_Situacao", "TransacaoRomaneio", "SituacaoID", "Situacao"},
        {"FK_TransacaoRomaneio_Roteiroo", "TransacaoRomaneio", "RoteiroID", "Roteiro"},
        {"FK_TransacaoProdutoSeEntrada_AcertoEstoque", "TransacaoProdutoSeEntrada", "AcertoEstoqueID", "AcertoEstoque"},
        {"FK_TransacaoProdutoSeEntrada_TransacaoProdutoSaida", "TransacaoProdutoSeEntrada", "TransacaoProdutoSaidaId", "TransacaoProduto"},
        {"FK_TransacaoProdutoSeEntrada_TransacaoProdutoEntrada", "TransacaoProdutoSeEntrada", "TransacaoProdutoEntradaId", "TransacaoProduto"},
        {"FK_Produto_SubGrupoProduto", "Produto", "SubGrupoProdutoID", "SubGrupoProduto"},
        {"FK_TransacaoID2", "NotaFiscal", "TransacaoID", "Transacao"},
        {"FK_NotaFiscalCCe_NotaFiscal", "NotaFiscalCCe", "NotaFiscalID", "NotaFiscal"},
        {"FK_TipoNotaCampo_TipoNota", "TipoNotaCampoNota", "TipoNotaID", "TipoNota"},
        {"FK_TipoNotaCampo_CampoNota", "TipoNotaCampoNota", "CampoNotaID", "CampoNota"},
        {"FK_CoordenadaNota_CampoNota", "CoordenadaNota", "CampoNotaID", "CampoNota"},
        {"FK_CoordenadaNota_TipoNota", "CoordenadaNota", "TipoNotaID", "TipoNota"},
        {"FK_FCIApuracao_FCIFormulario", "FCIApuracao", "FCIFormularioID", "FCIFormulario"},
        {"FK_FCIComposicao_FCIApuracao", "FCIComposicao", "FCIApuracaoID", "FCIApuracao"},
        {"FK_LivroRegProducao_Produto_LivroRegProducao_Mov", "LivroRegProducao_Mov", "LivroRegProducao_ProdutoId", "LivroRegProducao_Produto"},
        {"FK_PreviaTransacao_Cliente", "PreviaTransacao", "ClienteID", "Pessoa"},
        {"FK_PreviaTransacao_EnderecoCliente", "PreviaTransacao", "EnderecoClienteID", "PessoaEndereco"},
        {"FK_PreviaTransacao_Vendedor", "PreviaTransacao", "VendedorID", "Pessoa"},
        {"FK_PreviaTransacao_FonteNegocio", "PreviaTransacao", "FonteNegocioID", "FonteNegocio"},
        {"FK_OrdemServico_Tecnico", "OrdemServico", "TecnicoID", "PessoaFuncionario"},
        {"FK_OrdemServico_Cliente", "OrdemServico", "ClienteID", "PessoaCliente"},
        {"FK_OrdemServico_EnderecoCliente", "OrdemServico", "EnderecoClienteID", "PessoaEndereco"},
        {"FK_PlanoContaID3", "Natureza", "PlanoContaID", "PlanoConta"},
    };
    // Built on the first call and shared by later ones, like the table list above.
    return chaves;
}

// Each row gives the index name, its table and its columns. Several columns share one string,
// separated by a comma without a space, so "ProdutoID,DataAcerto" means two columns in that order.
const QList<IndiceEsperado>& indicesEsperados81()
{
    // Column order matters, because an index helps mainly with searches on its leading columns:
    // ProdutoID before DataAcerto finds one product's adjustments within a range of dates, while
    // the reverse order would walk through the dates of all products. The adjustment and monthly
    // balance tables each have a Terceiro twin with the same column order, so a change to one of a
    // pair usually calls for a look at the other.
    static const QList<IndiceEsperado> indices = {
        {"IDX_Transacao_Data", "Transacao", "Data"},
        {"IDX_Producao_DataProducao", "Producao", "DataProducao"},
        {"IX_TransacaoProduto_TransacaoID_ProdutoID", "TransacaoProduto", "TransacaoID,ProdutoID"},
        {"IX_ProducaoProduto_ProducaoID", "ProducaoProduto", "ProducaoID"},
        {"IX_ProducaoProdutoProduzido_ProducaoID", "ProducaoProdutoProduzido", "ProducaoID"},
        {"IX_AcertoEstoque_ProdutoID_DataAcerto", "AcertoEstoque", "ProdutoID,DataAcerto"},
        {"IX_EstoqueReservado_ProdutoID", "EstoqueReservado", "ProdutoID"},
        {"IX_SaldoProduto_ProdutoID_MesFechamento", "SaldoProduto", "ProdutoID,MesFechamento"},
        {"IX_EstoqueTerceiro_TransacaoID_ProdutoID", "EstoqueTerceiro", "TransacaoID,ProdutoID"},
        {"IX_AcertoEstoqueTerceiro_ProdutoID_DataAcerto", "AcertoEstoqueTerceiro", "ProdutoID,DataAcerto"},
        {"IX_SaldoProdutoTerceiro_ProdutoID_MesFechamento", "SaldoProdutoTerceiro", "ProdutoID,MesFechamento"},
    };
    // Returned by reference to the one shared list; no copy is made on each call.
    return indices;
}

} // namespace schema
