/*
 * Turns an empty database into a version-1 database, the point from which the upgrade steps start.
 * The table list is plain data: building it touches no connection, and criarBaseInicial is the one
 * place here that executes anything. Control goes from the table statements to the row statements,
 * which comandosDadosIniciais builds in schema/inicial_dados.cpp. The two lists are tied by table
 * and column names alone, and nothing here compares them before they run, so a renamed or dropped
 * column has to change in both. Nothing is kept between calls, and the connection stays with the
 * caller.
 */
#include "schema/inicial.h"

#include "common/gravacao.h"

namespace schema {

// The first-version tables. The steps of version 2 on read, alter, fill and drop
// them, so their columns are those the steps and the screens rely on; the old sales
// and purchases tables live only until version 2 turns them into transactions.
QStringList comandosTabelasIniciais()
{
    // Each element is one whole statement: the compiler joins the adjacent literals, so the blank
    // at the end of a piece is part of the SQL. Without it, ClassificacaoFiscalID and PRIMARY KEY
    // would run together into one word. No table declares a foreign key, so the groups can change
    // places, and the database itself does not enforce the links between tables. Keys are plain
    // LONG columns, not counters, so an insert must bring its own number. Tables without a key,
    // such as Configuracao and Pessoa_ClassePessoa, accept duplicate rows. Outside the keys no
    // column is declared NOT NULL, which lets the initial rows leave columns out.
    return {
        // Company, access and system tables.
        QStringLiteral("CREATE TABLE Configuracao (ClienteID LONG, Versao LONG, NomeEmpresa TEXT(100), "
                       "TipoEmpresaID LONG, EstadoID LONG, PercentualICMS DOUBLE, DataJornada DATE, "
                       "FlagProcessando YESNO, UltimoMesFechado DATE)"),
        QStringLiteral("CREATE TABLE GrupoUsuario (GrupoUsuarioID LONG CONSTRAINT GrupoUsuarioID PRIMARY KEY, "
                       "Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE PessoaUsuario (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, "
                       "GrupoUsuarioID LONG, NomeAcesso TEXT(50), SenhaSistema TEXT(255))"),
        QStringLiteral("CREATE TABLE Tela (TelaID LONG CONSTRAINT TelaID PRIMARY KEY, Descricao TEXT(255), "
                       "NomeForm TEXT(50))"),
        QStringLiteral("CREATE TABLE Tela_GrupoUsuario (TelaID LONG, GrupoUsuarioID LONG, GravacaoExclusao YESNO)"),
        QStringLiteral("CREATE TABLE Situacao (SituacaoID LONG CONSTRAINT SituacaoID PRIMARY KEY, Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE Senso (SensoID LONG CONSTRAINT SensoID PRIMARY KEY, Descricao TEXT(50))"),

        // Parties and localities.
        QStringLiteral("CREATE TABLE Pessoa (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, TipoPessoaID LONG, "
                       "SituacaoID LONG, Nome TEXT(100), CpfCnpj TEXT(14), Email TEXT(50), DataInclusao DATE, "
                       "UsuarioInclusao LONG, DataAlteracao DATE, UsuarioAlteracao LONG)"),
        QStringLiteral("CREATE TABLE ClassePessoa (ClassePessoaID LONG CONSTRAINT ClassePessoaID PRIMARY KEY, "
                       "Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE Pessoa_ClassePessoa (PessoaID LONG, ClassePessoaID LONG)"),
        QStringLiteral("CREATE TABLE PessoaCliente (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, "
                       "AtividadeComercialID LONG, NomeFantasia TEXT(50), IeRg TEXT(30), Ccm TEXT(30), "
                       "NomeContato TEXT(50), Observacao TEXT(150))"),
        QStringLiteral("CREATE TABLE PessoaFuncionario (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, "
                       "Rg TEXT(30), Observacao TEXT(150))"),
        QStringLiteral("CREATE TABLE PessoaTransportador (PessoaID LONG, "
                       "NomeFantasia TEXT(50), IeRg TEXT(30), Ccm TEXT(30), NomeContato TEXT(50), "
                       "Observacao TEXT(150), Terceirizado YESNO)"),
        QStringLiteral("CREATE TABLE PessoaVendedor (PessoaID LONG, "
                       "NomeFantasia TEXT(50), IeRg TEXT(30), Ccm TEXT(30), NomeContato TEXT(50), "
                       "Observacao TEXT(150))"),
        QStringLiteral("CREATE TABLE PessoaEndereco (PessoaEnderecoID LONG CONSTRAINT PessoaEnderecoID PRIMARY KEY, "
                       "PessoaID LONG, TipoEnderecoID LONG, Logradouro TEXT(100), Numero TEXT(20), "
                       "Complemento TEXT(30), Cep TEXT(8), BairroID LONG, Telefone1 TEXT(50), Telefone2 TEXT(50), "
                       "Fax TEXT(50), PontoDeReferencia TEXT(150), DataInclusao DATE, UsuarioInclusao LONG, "
                       "DataAlteracao DATE, UsuarioAlteracao LONG)"),
        QStringLiteral("CREATE TABLE Pais (PaisID LONG CONSTRAINT PaisID PRIMARY KEY, Descricao TEXT(50), "
                       "ContinenteID LONG, Codigo TEXT(10))"),
        QStringLiteral("CREATE TABLE Continente (ContinenteID LONG CONSTRAINT ContinenteID PRIMARY KEY, "
                       "Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE Estado (EstadoID LONG CONSTRAINT EstadoID PRIMARY KEY, Nome TEXT(50), "
                       "UF TEXT(2), PaisID LONG)"),
        QStringLiteral("CREATE TABLE Cidade (CidadeID LONG CONSTRAINT CidadeID PRIMARY KEY, Descricao TEXT(100), "
                       "EstadoID LONG, PrefixoDDD TEXT(5), Iata TEXT(5))"),
        QStringLiteral("CREATE TABLE Bairro (BairroID LONG CONSTRAINT BairroID PRIMARY KEY, Descricao TEXT(100), "
                       "CidadeID LONG)"),
        QStringLiteral("CREATE TABLE AtividadeComercial (AtividadeComercialID LONG CONSTRAINT AtividadeComercialID "
                       "PRIMARY KEY, Descricao TEXT(50))"),

        // Products and pricing.
        QStringLiteral("CREATE TABLE Produto (ProdutoID LONG CONSTRAINT ProdutoID PRIMARY KEY, Descricao TEXT(100), "
                       "Codigo TEXT(50), Abreviacao TEXT(50), UnidadeMedidaID LONG, GrupoProdutoID LONG, "
                       "MarcaID LONG, ClassificacaoFiscalID LONG, ValorReais DOUBLE, AliquotaIPI DOUBLE, "
                       "DescontoBaseICMS DOUBLE, DescontoBaseIPI DOUBLE, QuantidadeMinima DOUBLE, "
                       "QuantidadeMaxima DOUBLE, AquiridoDeTerceiros YESNO)"),
        QStringLiteral("CREATE TABLE ProdutoAliquota (ProdutoAliquotaID LONG CONSTRAINT ProdutoAliquotaID PRIMARY KEY, "
                       "ProdutoID LONG, EstadoID LONG, AliquotaICMS DOUBLE)"),
        QStringLiteral("CREATE TABLE ProdutoMoeda (ProdutoMoedaID LONG CONSTRAINT ProdutoMoedaID PRIMARY KEY, "
                       "ProdutoID LONG, MoedaID LONG, QuantidadeMoeda DOUBLE)"),
        QStringLiteral("CREATE TABLE Moeda (MoedaID LONG CONSTRAINT MoedaID PRIMARY KEY, Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE IndiceMonetario (IndiceMonetarioID LONG CONSTRAINT IndiceMonetarioID PRIMARY KEY, "
                       "MoedaID LONG, Data DATE, ValorEmMoedaCorrente DOUBLE)"),
        QStringLiteral("CREATE TABLE GrupoProduto (GrupoProdutoID LONG CONSTRAINT GrupoProdutoID PRIMARY KEY, "
                       "Descricao TEXT(100))"),
        QStringLiteral("CREATE TABLE UnidadeMedida (UnidadeMedidaID LONG CONSTRAINT UnidadeMedidaID PRIMARY KEY, "
                       "Descricao TEXT(50), Simbologia TEXT(10))"),
        QStringLiteral("CREATE TABLE Marca (MarcaID LONG CONSTRAINT MarcaID PRIMARY KEY, Descricao TEXT(50))"),
        QStringLiteral("CREATE TABLE ClassificacaoFiscal (ClassificacaoFiscalID LONG CONSTRAINT ClassificacaoFiscalID "
                       "PRIMARY KEY, Codigo TEXT(20), Descricao TEXT(100))"),

        // Natures of operation and payment conditions.
        QStringLiteral("CREATE TABLE Natureza (NaturezaID LONG CONSTRAINT NaturezaID PRIMARY KEY, Descricao TEXT(100), "
                       "Abreviacao TEXT(50), Codigo TEXT(10), Classificacao TEXT(100), SensoID LONG, "
                       "InfluenciaEstoque YESNO)"),
        QStringLiteral("CREATE TABLE CondicaoPagamento (CondicaoPagamentoID LONG CONSTRAINT CondicaoPagamentoID "
                       "PRIMARY KEY, Descricao TEXT(50), Entrada LONG, PercentualEntrada DOUBLE, "
                       "QuantidadeParcelas LONG, Periodo LONG, DiasPrimeiraParcela LONG, Juros LONG, "
                       "TipoJuros TEXT(1), TaxaJuros DOUBLE)"),

        // Own production and the monthly stock balance.
        QStringLiteral("CREATE TABLE Producao (ProducaoID LONG CONSTRAINT ProducaoID PRIMARY KEY, DataProducao DATE, "
                       "Terceirizada YESNO, FornecedorID LONG, ProdutoID LONG, Quantidade DOUBLE, "
                       "OutrasInformacoes MEMO, DataInclusao DATE, UsuarioInclusao LONG, DataAlteracao DATE, "
                       "UsuarioAlteracao LONG, NumeroNota TEXT(30), ValorTotalCobrado DOUBLE)"),
        QStringLiteral("CREATE TABLE ProducaoProduto (ProducaoProdutoID LONG CONSTRAINT ProducaoProdutoID PRIMARY KEY, "
                       "ProducaoID LONG, ProdutoID LONG, Quantidade DOUBLE, Perda YESNO)"),
        QStringLiteral("CREATE TABLE SaldoProduto (SaldoProdutoID LONG CONSTRAINT SaldoProdutoID PRIMARY KEY, "
                       "MesFechamento DATE, ProdutoID LONG, Comprados DOUBLE, Vendidos DOUBLE, Produzidos LONG, "
                       "Gastos LONG, Saldo DOUBLE)"),

        // The printed invoice layout.
        QStringLiteral("CREATE TABLE ConfiguracaoNota (ConfiguracaoNotaID LONG CONSTRAINT ConfiguracaoNotaID "
                       "PRIMARY KEY, NomeCampo TEXT(150), Ordem LONG, Linha LONG, Coluna LONG, Negrito YESNO, "
                       "TamanhoFonte LONG, ConteudoImpresso TEXT(100))"),

        // Sales and purchases of the first version.
        QStringLiteral("CREATE TABLE Venda (VendaID LONG CONSTRAINT VendaID PRIMARY KEY, SituacaoID LONG, "
                       "DataVenda DATE, NaturezaID LONG, CondicaoPagamentoID LONG, ClienteID LONG, "
                       "Logradouro TEXT(100), Numero TEXT(20), Complemento TEXT(30), Cep TEXT(8), BairroID LONG, "
                       "Telefone1 TEXT(50), PontoDeReferencia TEXT(150), TransportadorID LONG, VendedorID LONG, "
                       "ValorBaseCalculoICMS DOUBLE, ValorTotalProdutos DOUBLE, ValorTotalICMS DOUBLE, "
                       "ValorTotalIPI DOUBLE, ValorFrete DOUBLE, ValorTotalVenda DOUBLE, FretePagoCliente YESNO, "
                       "Direta YESNO, OutrasInformacoes MEMO, NumeroPedido TEXT(30), Quantidade TEXT(20), "
                       "Especie TEXT(20), Marca TEXT(20), NumeroVolume TEXT(20), PesoBruto TEXT(20), "
                       "PesoLiquido TEXT(20), DataInclusao DATE, UsuarioInclusao LONG, DataAlteracao DATE, "
                       "UsuarioAlteracao LONG, DataExclusao DATE, UsuarioExclusao LONG)"),
        QStringLiteral("CREATE TABLE VendaProduto (VendaProdutoID LONG CONSTRAINT VendaProdutoID PRIMARY KEY, "
                       "VendaID LONG, ProdutoID LONG, ValorUnitario DOUBLE, Quantidade DOUBLE, "
                       "ValorAliquotaICMS DOUBLE, ValorICMS DOUBLE, ValorAliquotaIPI DOUBLE, ValorIPI DOUBLE, "
                       "ValorBaseCalculoICMS DOUBLE, ValorBaseCalculoIPI DOUBLE)"),
        QStringLiteral("CREATE TABLE VendaLancamento (VendaLancamentoID LONG CONSTRAINT VendaLancamentoID PRIMARY KEY, "
                       "VendaID LONG, Ordem LONG, DataVencimento DATE, ValorLancamento DOUBLE)"),
        QStringLiteral("CREATE TABLE NotaFiscal (NotaFiscalID LONG CONSTRAINT NotaFiscalID PRIMARY KEY, "
                       "VendaID LONG, NumeroNota TEXT(30))"),
        QStringLiteral("CREATE TABLE Compra (CompraID LONG CONSTRAINT CompraID PRIMARY KEY, SituacaoID LONG, "
                       "DataCompra DATE, NaturezaID LONG, CondicaoPagamentoID LONG, FornecedorID LONG, "
                       "NumeroNotaFiscal TEXT(30), ValorTotalProdutos DOUBLE, ValorTotalICMS DOUBLE, "
                       "ValorTotalIPI DOUBLE, ValorFrete DOUBLE, ValorTotalCompra DOUBLE, OutrasInformacoes MEMO, "
                       "DataInclusao DATE, UsuarioInclusao LONG)"),
        QStringLiteral("CREATE TABLE CompraProduto (CompraProdutoID LONG CONSTRAINT CompraProdutoID PRIMARY KEY, "
                       "CompraID LONG, ProdutoID LONG, ValorUnitario DOUBLE, Quantidade DOUBLE, "
                       "ValorAliquotaICMS DOUBLE, ValorICMS DOUBLE, ValorAliquotaIPI DOUBLE, ValorIPI DOUBLE)"),

        // Report work tables of the first version.
        QStringLiteral("CREATE TABLE RelatorioEntrada (CompraID LONG, Data DATE, NumeroNota TEXT(30), "
                       "NomePessoa TEXT(100), CondicaoPagamento TEXT(50), ValorSemIPI DOUBLE, ValorDoIPI DOUBLE, "
                       "ValorDoICMS DOUBLE, ValorTotalDaNota DOUBLE)"),
        QStringLiteral("CREATE TABLE RelatorioSaida (VendaID LONG, Data DATE, NumeroNota TEXT(30), "
                       "NomePessoa TEXT(100), CondicaoPagamento TEXT(50), ValorSemIPI DOUBLE, ValorDoIPI DOUBLE, "
                       "ValorDoICMS DOUBLE, ValorTotalDaNota DOUBLE)"),
        QStringLiteral("CREATE TABLE RelatorioCliente (PessoaID LONG, Nome TEXT(100), Contato TEXT(100), "
                       "Fone TEXT(100))"),
        QStringLiteral("CREATE TABLE RelatorioProduto (Codigo TEXT(50), Descricao TEXT(100), ValorReais DOUBLE, "
                       "Simbologia TEXT(10), QuantidadeAtual DOUBLE)"),
        QStringLiteral("CREATE TABLE TempNotaVenda (VendaID LONG CONSTRAINT VendaID PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE TempNotaClassificacao (Codigo TEXT(20), Descricao TEXT(100))"),
        QStringLiteral("CREATE TABLE TempNotaDuplicata (Vencimento TEXT(10), Valor TEXT(20))"),
        QStringLiteral("CREATE TABLE TempNotaProduto (CodigoProduto TEXT(50), DescricaoProduto TEXT(100), "
                       "CLA TEXT(10), SIT TEXT(5), Unidade TEXT(10), Quantidade TEXT(20), ValorUnitario TEXT(20), "
                       "ValorTotal TEXT(20), ICMS TEXT(10), IPI TEXT(10), ValorIPI TEXT(20))"),
    };
}

// The database must be empty: the CREATE TABLE statements have no test for an existing table, so a
// second call would fail at Configuracao, the first of them. A failing statement ends the whole
// call with an exception, unlike an upgrade step, where it is shown and the step goes on. On
// success Configuracao holds a single row with Versao 1, so a run of steps starts from de = 1 and
// the first one executed is that of version 2. The users are not complete yet: the support user
// has a Null password and the administrator has no row in PessoaUsuario.
void criarBaseInicial(db::Conexao& conexao)
{
    // Tables and rows share one transaction, so a database with only part of the tables never
    // stands committed with Versao at 1. With a transaction for each loop, a failed insert would
    // leave the empty tables behind, and a later call could not create them again. The lambda
    // captures by reference, so its statements run on the very connection given to the wrapper.
    // The two must stay the same: a statement sent through another connection would fall outside
    // this transaction and would not be undone with it.
    comum::gravarEmTransacaoRepassando(conexao, [&] {
        // The returned list is a temporary that the range-based for keeps alive until the loop
        // ends, and each statement is bound by reference, so no string is copied. The statements
        // go out one by one in list order, from Configuracao to TempNotaProduto. An exception from
        // one of them leaves the loop and the lambda at once, so neither a later table nor any row
        // is tried.
        for (const QString& comando : comandosTabelasIniciais()) conexao.executar(comando);
        // The rows come second because each insert needs a table made by the loop above; the first
        // one, into Senso, would fail in an empty database. This list is built only now, after the
        // tables exist, so the current date written into its rows is read at this point and not
        // when the function began. The list order is kept here too, although with no foreign keys
        // declared the database would also take a state before its country.
        for (const QString& comando : comandosDadosIniciais()) conexao.executar(comando);
        // True is the only result the lambda gives, because a failure leaves as an exception and
        // is never turned into false. This line is reached when the statements of both loops have
        // run without throwing. Anything added to the initial database belongs above it, inside
        // the lambda, to share the transaction, and has to report its failure by throwing, as a
        // plain return value would be lost here.
        return true;
    });
}

} // namespace schema
