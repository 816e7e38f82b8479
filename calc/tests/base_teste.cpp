#include "base_teste.h"

#include <QFile>

namespace calc::teste {

namespace {

const char* const kTabelas[] = {
    "CREATE TABLE Configuracao (ClienteID INTEGER PRIMARY KEY, AliquotaICMSProduto INTEGER, "
    "OptanteSimplesFederal INTEGER, AliquotaFrete REAL, UtilizarRevendedorConsumidor INTEGER, EstadoID INTEGER, "
    "QuantidadeCasasValorUnitario INTEGER, QuantidadeCasasProdutos INTEGER, LeiTransparenciaFiscal INTEGER, "
    "CalcularDIFAL INTEGER)",
    // The titles' writer asks the unit's last closed month; none is closed here.
    "CREATE TABLE ConfiguracaoUnidadeOperacional (UnidadeOperacionalID INTEGER PRIMARY KEY, UltimoMesFechado TEXT)",
    "CREATE TABLE Estado (EstadoID INTEGER PRIMARY KEY, UF TEXT, PercentualICMS REAL, PercentualICMSRevenda REAL, "
    "PercentualICMSInterno REAL, PercentualFCP REAL)",
    "CREATE TABLE Cidade (CidadeID INTEGER PRIMARY KEY, Descricao TEXT, EstadoID INTEGER)",
    "CREATE TABLE Bairro (BairroID INTEGER PRIMARY KEY, Descricao TEXT, CidadeID INTEGER)",
    "CREATE TABLE Pessoa (PessoaID INTEGER PRIMARY KEY, Nome TEXT)",
    "CREATE TABLE PessoaEndereco (PessoaEnderecoID INTEGER PRIMARY KEY, PessoaID INTEGER, TipoEnderecoID INTEGER, "
    "BairroID INTEGER)",
    "CREATE TABLE PessoaCliente (PessoaID INTEGER PRIMARY KEY, DescontoPadrao REAL, DescontoPadraoBaseICMS REAL, "
    "DescontoPadraoBaseIPI REAL)",
    "CREATE TABLE DescontoClienteProduto (DescontoClienteProdutoID INTEGER PRIMARY KEY, ClienteID INTEGER, "
    "ProdutoID INTEGER, PercentualDesconto REAL)",
    "CREATE TABLE DescontoClienteProdutoBaseICMS (DesconClienteProdutoBaseICMSID INTEGER PRIMARY KEY, "
    "ClienteID INTEGER, ProdutoID INTEGER, PercentualDesconto REAL)",
    "CREATE TABLE DescontoClienteProdutoBaseIPI (DescontClienteProdutoBaseIPIID INTEGER PRIMARY KEY, "
    "ClienteID INTEGER, ProdutoID INTEGER, PercentualDesconto REAL)",
    "CREATE TABLE ClassificacaoFiscal (ClassificacaoFiscalID INTEGER PRIMARY KEY, Codigo TEXT, ExTipi TEXT, "
    "PercentualProdNac REAL, PercentualProdImp REAL)",
    "CREATE TABLE Produto (ProdutoID INTEGER PRIMARY KEY, Codigo TEXT, Descricao TEXT, ValorReais REAL, "
    "ValorRevenda REAL, AliquotaIPI REAL, DescontoBaseIPI REAL, DescontoBaseICMS REAL, "
    "IVASubstituicaoTributaria REAL, DescricaoComplementar INTEGER, SituacaoTributaria TEXT, ExibirSaida INTEGER, "
    "ClassificacaoFiscalID INTEGER, Importado INTEGER, CentroCustoID INTEGER)",
    "CREATE TABLE ProdutoAliquota (ProdutoAliquotaID INTEGER PRIMARY KEY, ProdutoID INTEGER, EstadoID INTEGER, "
    "AliquotaICMS REAL, ReducaoBCICMS REAL, STICMSCalcular INTEGER, STICMSAliquotaInterna REAL, "
    "STICMSAliquotaMVA REAL, STICMSReducaoBC REAL, STICMSCodSiT TEXT)",
    "CREATE TABLE ProdutoGrade (ProdutoGradeID INTEGER PRIMARY KEY, ProdutoID INTEGER, Descricao TEXT)",
    "CREATE TABLE ProdutoComposicao (ProdutoComposicaoID INTEGER PRIMARY KEY, ProdutoOriginalID INTEGER)",
    "CREATE TABLE TabelaPreco (TabelaPrecoID INTEGER PRIMARY KEY, GrupoTabelaPrecoID INTEGER, ProdutoID INTEGER, "
    "ServicoID INTEGER, ValorVenda REAL)",
    "CREATE TABLE Natureza (NaturezaID INTEGER PRIMARY KEY, Codigo TEXT, Descricao TEXT, SensoID INTEGER, "
    "CalculaIcmsST INTEGER, PlanoContaID INTEGER, TributacaoPISID INTEGER, TributacaoCOFINSID INTEGER, "
    "TributacaoIPIID INTEGER, TributacaoIPIEnqId INTEGER, DescontoBasePIS REAL, DescontoBaseCOFINS REAL, "
    "PISAliquota REAL, COFINSAliquota REAL, SNAliquotaTotal REAL, SNAliquotaICMS REAL, LeiTransparenciaFiscal INTEGER)",
    "CREATE TABLE CondicaoPagamento (CondicaoPagamentoID INTEGER PRIMARY KEY, Descricao TEXT, "
    "QuantidadeParcelas INTEGER, Periodo INTEGER, DiasPrimeiraParcela INTEGER, Entrada INTEGER, "
    "PercentualEntrada REAL)",
    // Header totals shared by transactions and drafts.
    "CREATE TABLE Transacao (TransacaoID INTEGER PRIMARY KEY, TipoTransacaoID INTEGER, SensoID INTEGER, Data TEXT, "
    "NaturezaID INTEGER, CondicaoPagamentoID INTEGER, TipoLancamentoID INTEGER, PessoaID INTEGER, "
    "ConsumidorFinal INTEGER, UnidadeOperacionalID INTEGER, FretePagoPessoa INTEGER, %TOTAIS%, "
    "ValorTotalTransacao REAL, TotalBaseIIe REAL, TotalDespesasAduaneiras REAL, TotalIOF REAL, TotalIIe REAL)",
    "CREATE TABLE PreviaTransacao (PreviaTransacaoID INTEGER PRIMARY KEY, DataInclusao TEXT, PlanoContaID INTEGER, "
    "CondicaoPagamentoID INTEGER, TipoLancamentoID INTEGER, ClienteID INTEGER, %TOTAIS%, "
    "ValorTotalPreviaTransacao REAL)",
    "CREATE TABLE TransacaoProduto (TransacaoProdutoID INTEGER PRIMARY KEY, TransacaoID INTEGER, %LINHAPRODUTO%, "
    "IIBase REAL, IIDespAduaneiras REAL, IIIOF REAL, IIValor REAL)",
    "CREATE TABLE PreviaTransacaoProduto (PreviaTransacaoProdutoID INTEGER PRIMARY KEY, PreviaTransacaoID INTEGER, "
    "%LINHAPRODUTO%)",
    "CREATE TABLE TransacaoServico (TransacaoServicoID INTEGER PRIMARY KEY, TransacaoID INTEGER, %LINHASERVICO%)",
    "CREATE TABLE PreviaTransacaoServico (PreviaTransacaoServicoID INTEGER PRIMARY KEY, PreviaTransacaoID INTEGER, "
    "%LINHASERVICO%)",
    "CREATE TABLE PreviaTransacaoParcela (PreviaTransacaoParcelaID INTEGER PRIMARY KEY, PreviaTransacaoID INTEGER, "
    "ValorParcela REAL, DataVencimento TEXT, UnidadeOperacionalID INTEGER NOT NULL, CentroCustoID INTEGER NOT NULL)",
    "CREATE TABLE Lancamento (LancamentoID INTEGER PRIMARY KEY, UnidadeOperacionalID INTEGER NOT NULL, "
    "CentroCustoID INTEGER, CondicaoPagamentoID INTEGER, SituacaoID INTEGER, NotaFiscalID INTEGER, "
    "ContaMovimentoID INTEGER, SensoLancamentoID INTEGER, TipoLancamentoID INTEGER, PlanoContaID INTEGER, "
    "PessoaID INTEGER, TransacaoID INTEGER, PreviaTransacaoID INTEGER, DataEmissao TEXT, DataVencimento TEXT, "
    "ValorOriginal REAL, ValorOriginalSaldo REAL, NumeroParcela INTEGER, Descricao TEXT, DataInclusao TEXT, "
    "UsuarioInclusao INTEGER, Conciliado INTEGER, DataBaixa TEXT, ValorBaixa REAL)",
    "CREATE TABLE LancamentoBaixas (LancamentoBaixasID INTEGER PRIMARY KEY, LancamentoID INTEGER, DataBaixa TEXT, "
    "ValorTotalBaixa REAL)",
    "CREATE TABLE UnidadeMedida (UnidadeMedidaID INTEGER PRIMARY KEY, Descricao TEXT, Simbologia TEXT)",
    "CREATE TABLE TipoServico (TipoServicoID INTEGER PRIMARY KEY, CodigoLST TEXT)",
    "CREATE TABLE Servico (ServicoID INTEGER PRIMARY KEY, Descricao TEXT, ValorReais REAL, PercentualISS REAL, "
    "UnidadeMedidaID INTEGER, PercentualPIS REAL, PercentualCSSL REAL, PercentualINSS REAL, PercentualCofins REAL, "
    "PercentualIRRF REAL, RetencaoISS INTEGER, RetencaoPIS INTEGER, RetencaoINSS INTEGER, RetencaoIRRF INTEGER, "
    "CentroCustoID INTEGER, TipoServicoID INTEGER, PercentualImpostos REAL)",
    "CREATE TABLE ServicoAliquota (ServicoAliquotaID INTEGER PRIMARY KEY, ServicoID INTEGER, CidadeID INTEGER, "
    "AliquotaISS REAL)",
    "CREATE TABLE TabelaIBPT (TabelaIBPTID INTEGER PRIMARY KEY, Codigo TEXT, Excecao TEXT, Tabela INTEGER, "
    "PercentualProdNac REAL, PercentualProdImp REAL)",
    "CREATE TABLE Historico (HistoricoID INTEGER PRIMARY KEY, Descricao TEXT, DadosIVAICMS INTEGER)",
    "CREATE TABLE FCIFormulario (FCIFormularioId INTEGER PRIMARY KEY, FCIDataRecepcao TEXT, FCIHoraRecepcao TEXT, "
    "FCIDataVerif TEXT, FCIHoraVerif TEXT)",
    "CREATE TABLE FCIApuracao (FCIApuracaoId INTEGER PRIMARY KEY, ProdutoID INTEGER, FCIFormularioId INTEGER, "
    "FCINumeroControle TEXT, FCIPercentualAtual REAL)",
    "CREATE TABLE IndiceMonetario (IndiceMonetarioID INTEGER PRIMARY KEY, MoedaID INTEGER, Data TEXT, "
    "ValorEmMoedaCorrente REAL)",
};

const char* const kTotais =
    "ValorTotalProdutos REAL, ValorTotalIPI REAL, ValorTotalICMS REAL, ValorBaseCalculoICMS REAL, "
    "TotalBaseCalculoICMSSubst REAL, TotalICMSSubst REAL, TotalICMSDesoneracao REAL, ValorTotalImpostos REAL, "
    "ValorTotalICMSZFM REAL, ValorSeguro REAL, ValorFrete REAL, ValorOutrasDespesas REAL, ValorTotalDesconto REAL, "
    "vFCPUFDest REAL, vICMSUFDest REAL, vICMSUFRemet REAL, ValorTotalServicos REAL, ValorTotalISSRetido REAL, "
    "ValorTotalISSDevido REAL, ValorTotalPisRetido REAL, ValorTotalIRRFRetido REAL, ValorTotalINSSRetido REAL, "
    "TotalBasePIS REAL, TotalPIS REAL, TotalBaseCOFINS REAL, TotalCOFINS REAL, TotalBaseSN REAL, TotalSN REAL, "
    "PercentualImpostos REAL";

const char* const kLinhaProduto =
    "ProdutoID INTEGER, ValorUnitario REAL, ValorItemOriginal REAL, Quantidade REAL, ValorTotal REAL, "
    "ValorIPI REAL, ValorICMS REAL, ValorImpostos REAL, ValorBaseCalculoICMS REAL, ValorBaseCalculoICMSSubst REAL, "
    "ValorICMSSubst REAL, ValorICMSZFM REAL, ValorICMSDes REAL, ValorFrete REAL, ValorSeguro REAL, "
    "ValorDesconto REAL, ValorOutrasDespesas REAL, vFCPUFDest REAL, vICMSUFDest REAL, vICMSUFRemet REAL, "
    "PISBase REAL, PISValor REAL, COFINSBase REAL, COFINSValor REAL, SimplesNacionalBase REAL, "
    "SimplesNacionalValor REAL, ICMSSituacaoTributaria TEXT";

const char* const kLinhaServico =
    "ServicoID INTEGER, Quantidade REAL, ValorUnitario REAL, ValorTotal REAL, PercentualISS REAL, "
    "ValorISSRetido REAL, ValorISSPagar REAL, ValorPIS REAL, ValorCofins REAL, ValorCSSL REAL, ValorIRRF REAL, "
    "ValorINSS REAL, ValorImpostos REAL, PISBase REAL, PISValor REAL, COFINSBase REAL, COFINSValor REAL, "
    "SimplesNacionalBase REAL, SimplesNacionalValor REAL";

} // namespace

std::unique_ptr<db::Conexao> abrirBancoTeste(const QString& arquivo)
{
    // The desktop engine opens only an existing file; an empty file is an empty database.
    if (!QFile::exists(arquivo)) {
        QFile vazio(arquivo);
        vazio.open(QIODevice::WriteOnly);
    }
    db::ParametrosConexao parametros;
    parametros.tipoAcesso = QStringLiteral("ACCESS");
    parametros.arquivo = arquivo;
    return db::Conexao::abrir(parametros);
}

void criarTabelas(db::Conexao& c)
{
    db::EscopoTransacao transacao(c); // one commit: the tests stay fast
    for (const char* t : kTabelas) {
        QString ddl = QString::fromUtf8(t);
        ddl.replace(QLatin1String("%TOTAIS%"), QLatin1String(kTotais));
        ddl.replace(QLatin1String("%LINHAPRODUTO%"), QLatin1String(kLinhaProduto));
        ddl.replace(QLatin1String("%LINHASERVICO%"), QLatin1String(kLinhaServico));
        c.executar(ddl);
    }
    transacao.confirmar();
}

} // namespace calc::teste
