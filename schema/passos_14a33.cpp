#include "schema/passos.h"
#include "schema/passos_antigos_apoio.h"

#include "common/literais.h"

namespace schema {

namespace {

using namespace antigos;

// Version 14: sub-groups of items and services, the six transaction types.
void passo14(C& c)
{
    c.sql(QStringLiteral(
        "CREATE TABLE RelatorioOrcamento (GrupoTransacao TEXT(50), TituloReferencia TEXT(100), "
        "TituloQuantidade TEXT(50), TituloUnidade TEXT(50), TituloDescricao TEXT(100), TituloValorUnitario TEXT(50), "
        "TituloValorSubTotal TEXT(50), TextoReferencia TEXT(100), TextoQuantidade TEXT(50), TextoUnidade TEXT(50), "
        "TextoDescricao TEXT(100), TextoValorUnitario TEXT(50), TextoValorSubTotal TEXT(50), "
        "TituloOrdemParcela TEXT(15), TituloDataVencimento TEXT(15), TituloValorPagamento TEXT(50), "
        "TextoTipoPagamento TEXT(100), TextoCondicaoPagamento TEXT(100), TextoOrdemParcela TEXT(15), "
        "TextoDataVencimento TEXT(15), TextoValorPagamento TEXT(50))"));

    // Every product group becomes a sub-group of the one group "Geral".
    c.sql(QStringLiteral("CREATE TABLE SubGrupoProduto (SubGrupoProdutoID LONG CONSTRAINT SubGrupoProdutoID "
                         "PRIMARY KEY, GrupoProdutoID LONG, Descricao TEXT(100))"));
    c.sql(fk("FK_SubGrupoProduto_GrupoProduto", "SubGrupoProduto", "GrupoProdutoID", "GrupoProduto", "GrupoProdutoID"));
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT GrupoProdutoID, Descricao FROM GrupoProduto"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao) "
                                 "VALUES (%1, Null, %2)")
                      .arg(inteiro(rs["GrupoProdutoID"]), texto(rs["Descricao"])));
    }
    executar(c, {
                    adicionar("Produto", "SubGrupoProdutoID", "LONG"),
                    fk("FK_Produto_SubGrupoProduto", "Produto", "SubGrupoProdutoID", "SubGrupoProduto", "SubGrupoProdutoID"),
                    QStringLiteral("UPDATE Produto SET SubGrupoProdutoID = GrupoProdutoID"),
                    QStringLiteral("UPDATE Produto SET GrupoProdutoID = Null"),
                    QStringLiteral("DELETE FROM GrupoProduto"),
                    QStringLiteral("INSERT INTO GrupoProduto (GrupoProdutoID, Descricao) VALUES (1, 'Geral')"),
                    QStringLiteral("UPDATE SubGrupoProduto SET GrupoProdutoID = 1"),
                });

    // The same for services.
    c.sql(QStringLiteral("CREATE TABLE SubGrupoServico (SubGrupoServicoID LONG CONSTRAINT SubGrupoServicoID "
                         "PRIMARY KEY, GrupoServicoID LONG, Descricao TEXT(100))"));
    c.sql(fk("FK_SubGrupoServico_GrupoServico", "SubGrupoServico", "GrupoServicoID", "GrupoServico", "GrupoServicoID"));
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT GrupoServicoID, Descricao FROM GrupoServico"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao) "
                                 "VALUES (%1, Null, %2)")
                      .arg(inteiro(rs["GrupoServicoID"]), texto(rs["Descricao"])));
    }
    executar(c, {
                    adicionar("Servico", "SubGrupoServicoID", "LONG"),
                    fk("FK_Servico_SubGrupoServico", "Servico", "SubGrupoServicoID", "SubGrupoServico", "SubGrupoServicoID"),
                    QStringLiteral("UPDATE Servico SET SubGrupoServicoID = GrupoServicoID"),
                    QStringLiteral("UPDATE Servico SET GrupoServicoID = Null"),
                    QStringLiteral("DELETE FROM GrupoServico"),
                    QStringLiteral("INSERT INTO GrupoServico (GrupoServicoID, Descricao) VALUES (1, 'Geral')"),
                    QStringLiteral("UPDATE SubGrupoServico SET GrupoServicoID = 1"),
                });

    // Every former exit becomes a sale (1) and every former entry a purchase entry (5).
    executar(c, {
                    QStringLiteral("UPDATE Transacao SET SituacaoID = 1"),
                    QStringLiteral("UPDATE Transacao SET TipoTransacaoID = 1 WHERE SensoID = 2"),
                    QStringLiteral("UPDATE Transacao SET TipoTransacaoID = 2 WHERE SensoID = 1"),
                    QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (10, 'RC')"),
                    QStringLiteral("UPDATE Transacao SET TipoTransacaoID = 10 WHERE TipoTransacaoID = 2"),
                    QStringLiteral("UPDATE TipoTransacao SET Descricao = %1 WHERE TipoTransacaoID = 2").arg(tx("Prestação de Serviço")),
                    QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (3, %1)")
                        .arg(tx("Venda e Prestação de Serviço")),
                    QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (4, %1)").arg(tx("Outra Saída")),
                    QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (5, 'Entrada')"),
                    QStringLiteral("INSERT INTO TipoTransacao (TipoTransacaoID, Descricao) VALUES (6, 'Outra Entrada')"),
                    QStringLiteral("UPDATE Transacao SET TipoTransacaoID = 5 WHERE TipoTransacaoID = 10"),
                    QStringLiteral("DELETE FROM TipoTransacao WHERE TipoTransacaoID = 10"),
                });

    executar(c, {
                    QStringLiteral("ALTER TABLE PreviaTransacao ADD COLUMN ValorTotalProdutos DOUBLE, ValorTotalIPI DOUBLE, "
                                   "ValorTotalICMS DOUBLE, ValorBaseCalculoICMS DOUBLE, ValorTotalServicos DOUBLE, "
                                   "ValorTotalISSRetido DOUBLE, ValorTotalISSDevido DOUBLE, ValorTotalPisRetido DOUBLE, "
                                   "ValorTotalIRRFRetido DOUBLE, ValorTotalINSSRetido DOUBLE, ValorTotalPreviaTransacao DOUBLE"),
                    adicionar("PreviaTransacaoServico", "ValorUnitario", "DOUBLE"),
                    adicionar("PreviaTransacaoServico", "Quantidade", "DOUBLE"),
                    adicionar("PessoaCliente", "Codigo", "TEXT(15)"),
                    adicionar("PessoaCliente", "HomePage", "TEXT(100)"),
                });
}

void passo15(C& c)
{
    for (const QString& t : {
             inserirTela(44, "Sub-Grupo de Itens", "frmSGrPr"),
             inserirTela(45, "Grupo de Serviços", "frmGServ"),
             inserirTela(46, "Sub-Grupo de Serviços", "frmSGrSe"),
             inserirTela(47, "Serviços", "frmServi"),
             inserirTela(48, "Administradoras de Cartões de Crédito", "frmAdmCC"),
             inserirTela(49, "Orçamentos / Pedidos / Ordens de Serviço", "frmOrcam"),
             inserirTela(50, "Acertos de Estoque", "frmAcert"),
             inserirTela(51, "Etiquetas de Mala Direta", "frmRelMa"),
         })
        c.sql(t);
    c.sql(renomearTela(18, "Movimentos --> Vendas"));
    c.sql(renomearTela(23, "Relatórios de Movimentações de Entradas / Saídas"));
    removerTela(c, 17);
    removerTela(c, 22);
    removerTela(c, 26);
    c.sql(renomearTela(6, "Itens de Estoque"));
    c.sql(renomearTela(7, "Grupos de Itens"));
    c.sql(renomearTela(33, "Programação de Recebimentos / Pagamentos"));
    c.sql(renomearTela(36, "Contas a Receber / Pagar - Lançamentos"));
    c.sql(renomearTela(37, "Contas a Receber / Pagar - Baixas"));

    executar(c, {
                    QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj) "
                                   "VALUES (-1, 1, 1, 'Consumidor Final', '00000000000')"),
                    QStringLiteral("INSERT INTO PessoaCliente (PessoaID, IeRg, AtividadeComercialID) VALUES (-1, '0', Null)"),
                    QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (-1, 1)"),
                    QStringLiteral("DELETE FROM Tela_GrupoUsuario"),
                });

    const std::pair<const char*, const char*> indices[] = {
        {"Produto", "CodigoBarra"},
        {"Produto", "Descricao"},
        {"Transacao", "Data"},
        {"Natureza", "InfluenciaEstoque"},
        {"Transacao", "SensoID"},
        {"TransacaoProduto", "Quantidade"},
        {"Producao", "Quantidade"},
        {"Producao", "DataProducao"},
        {"ProducaoProduto", "Quantidade"},
        {"AcertoEstoque", "Quantidade"},
        {"AcertoEstoque", "DataAcerto"},
    };
    for (const auto& [tabela, coluna] : indices)
        c.sql(QStringLiteral("CREATE INDEX IDX_%1_%2 on %1 (%2 ASC)").arg(QLatin1String(tabela), QLatin1String(coluna)));

    executar(c, {
                    adicionar("PessoaUsuario", "NivelExperiencia", "LONG"),
                    // Version 69 moves this column to the 30-character name ApresentarConfiguracaoNivelExp.
                    adicionar("PessoaUsuario", "ApresentarConfiguracaoNivelExperiencia", "YESNO"),
                    QStringLiteral("UPDATE PessoaUsuario SET NivelExperiencia = 1, ApresentarConfiguracaoNivelExperiencia = TRUE"),
                    adicionar("CondicaoPagamento", "PadraoFrenteCaixa", "YESNO"),
                });
}

void passo16(C& c)
{
    c.sql(QStringLiteral("CREATE TABLE TipoObjeto (TipoObjetoID LONG CONSTRAINT TipoObjetoID PRIMARY KEY, "
                         "Descricao TEXT(100), UnidadeMedidaID LONG)"));
    c.sql(fk("FK_TipoObjeto_UnidadeMedida", "TipoObjeto", "UnidadeMedidaID", "UnidadeMedida", "UnidadeMedidaID"));
}

void passo17(C& c)
{
    executar(c, {
                    QStringLiteral("ALTER TABLE OrdemServico ADD COLUMN TecnicoID LONG, DataRecepcao DATE, TipoObjetoID LONG, "
                                   "MarcaID LONG, MarcadorAtual TEXT(40), Identificacao TEXT(40), ClienteID LONG, "
                                   "EnderecoClienteID LONG, Defeitos MEMO, Parecerer MEMO"),
                    fk("FK_OrdemServico_Tecnico", "OrdemServico", "TecnicoID", "PessoaFuncionario", "PessoaID"),
                    fk("FK_OrdemServico_TipoObjeto", "OrdemServico", "TipoObjetoID", "TipoObjeto", "TipoObjetoID"),
                    fk("FK_OrdemServico_Marca", "OrdemServico", "MarcaID", "Marca", "MarcaID"),
                    fk("FK_OrdemServico_Cliente", "OrdemServico", "ClienteID", "PessoaCliente", "PessoaID"),
                    fk("FK_OrdemServico_EnderecoCliente", "OrdemServico", "EnderecoClienteID", "PessoaEndereco", "PessoaEnderecoID"),
                });
}

// Version 18: currencies, composition and produced items.
void passo18(C& c)
{
    executar(c, {
                    renomearTela(5, "Vendedores / Representantes"),
                    adicionar("TransacaoProduto", "MoedaID", "LONG"),
                    adicionar("TransacaoProduto", "ValorCotacao", "DOUBLE"),
                    adicionar("TransacaoProduto", "DataCotacao", "DATE"),
                    adicionar("TransacaoProduto", "ValorUnitarioEmMoeda", "DOUBLE"),
                    fk("FK_TransacaoProduto_Moeda", "TransacaoProduto", "MoedaID", "Moeda", "MoedaID"),
                    adicionar("Moeda", "Observacao", "TEXT(100)"),
                    adicionar("Moeda", "Simbolo", "TEXT(10)"),
                    QStringLiteral("DELETE FROM IndiceMonetario"),
                    QStringLiteral("DELETE FROM ProdutoMoeda"),
                    QStringLiteral("DELETE FROM Moeda"),
                    QStringLiteral("INSERT INTO Moeda (MoedaID, Descricao, Simbolo) VALUES (1, %1, 'US$')").arg(tx("Dólar Americano")),
                    adicionar("Produto", "EmpacotamentoMinimo", "DOUBLE"),
                    QStringLiteral("CREATE TABLE ProdutoComposicao (ProdutoComposicaoID LONG, ProdutoOriginalID LONG, "
                                   "ProdutoCompostoID LONG, Quantidade DOUBLE, Perda YESNO)"),
                    fk("FK_ProdutoComposicao_ProdutoOriginal", "ProdutoComposicao", "ProdutoOriginalID", "Produto", "ProdutoID"),
                    fk("FK_ProdutoComposicao_ProdutoComposto", "ProdutoComposicao", "ProdutoCompostoID", "Produto", "ProdutoID"),
                    adicionar("Producao", "DataInicioPrevista", "DATE"),
                    adicionar("Producao", "DataTerminoPrevista", "DATE"),
                    QStringLiteral("CREATE TABLE ProducaoProdutoProduzido (ProducaoProdutoProduzidoID LONG CONSTRAINT "
                                   "ProducaoProdutoProduzidoID PRIMARY KEY, ProducaoID LONG, ProdutoID LONG, Quantidade DOUBLE)"),
                    fk("FK_ProducaoProdutoProduzido_Producao", "ProducaoProdutoProduzido", "ProducaoID", "Producao", "ProducaoID"),
                    fk("FK_ProducaoProdutoProduzido_Produto", "ProducaoProdutoProduzido", "ProdutoID", "Produto", "ProdutoID"),
                    adicionar("ProducaoProduto", "QuantidadeEnviada", "DOUBLE"),
                    adicionar("ProducaoProdutoProduzido", "DataFechamento", "DATE"),
                    adicionar("Natureza", "ControleEstoqueTerceiro", "YESNO"),
                    adicionar("Transacao", "ProducaoID", "LONG"),
                    fk("FK_Transacao_Producao", "Transacao", "ProducaoID", "Producao", "ProducaoID"),
                    adicionar("PreviaTransacao", "CondicaoPagamento", "TEXT(50)"),
                    QStringLiteral("CREATE TABLE RelatorioComposicao (NomeProduto TEXT(100), NomeSubGrupo TEXT(100), "
                                   "NomeComposto TEXT(200))"),
                    QStringLiteral("CREATE TABLE RelatorioProducao (Referencia TEXT(50), Descricao TEXT(100), "
                                   "Quantidade TEXT(50), Unidade TEXT(50))"),
                });

    // The product of each production of the first version becomes its produced item.
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT ProducaoID, ProdutoID, Quantidade FROM Producao"));
        int sequencia = 0;
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, "
                                 "ProdutoID, Quantidade) VALUES (%1, %2, %3, %4)")
                      .arg(QString::number(++sequencia), inteiro(rs["ProducaoID"]), inteiro(rs["ProdutoID"]),
                           decimal(rs["Quantidade"])));
    }

    removerTela(c, 1);
    for (const QString& t : {
             inserirTela(52, "Tipos de Objetos", "frmTiObj"),
             inserirTela(53, "Ordem de Produção", "frmOrPro"),
             inserirTela(54, "Itens Utilizados na Produção", "frmRemPr"),
             inserirTela(55, "Relatório de Composição de Produtos", "frmRelCP"),
         })
        c.sql(t);
}

// Version 19: stock held by third parties, the combined invoice layout, production and draft types.
void passo19(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE EstoqueTerceiro (EstoqueTerceiroID LONG CONSTRAINT EstoqueTerceiroID PRIMARY KEY, "
                                   "TransacaoID LONG, ProdutoID LONG, Quantidade DOUBLE, DataFechamento DATE)"),
                    fk("FK_EstoqueTerceiro_Transacao", "EstoqueTerceiro", "TransacaoID", "Transacao", "TransacaoID"),
                    fk("FK_EstoqueTerceiro_Produto", "EstoqueTerceiro", "ProdutoID", "Produto", "ProdutoID"),
                    QStringLiteral("CREATE TABLE AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID LONG CONSTRAINT "
                                   "AcertoEstoqueTerceiroID PRIMARY KEY, MotivoAcertoID LONG, PessoaID LONG, ProdutoID LONG, "
                                   "Quantidade DOUBLE, DataAcerto DATE, UsuarioAcerto LONG, DataFechamento DATE)"),
                    fk("FK_AcertoEstoqueTerceiro_MotivoAcerto", "AcertoEstoqueTerceiro", "MotivoAcertoID", "MotivoAcerto",
                       "MotivoAcertoID"),
                    fk("FK_AcertoEstoqueTerceiro_Pessoa", "AcertoEstoqueTerceiro", "PessoaID", "Pessoa", "PessoaID"),
                    fk("FK_AcertoEstoqueTerceiro_Produto", "AcertoEstoqueTerceiro", "ProdutoID", "Produto", "ProdutoID"),
                    QStringLiteral("CREATE TABLE SaldoProdutoTerceiro (SaldoProdutoTerceiroID LONG CONSTRAINT "
                                   "SaldoProdutoTerceiroID PRIMARY KEY, MesFechamento DATE, PessoaID LONG, ProdutoID LONG, "
                                   "Comprados DOUBLE, Vendidos DOUBLE, Produzidos DOUBLE, Gastos DOUBLE, Saldo DOUBLE)"),
                    fk("FK_SaldoProdutoTerceiro_Pessoa", "SaldoProdutoTerceiro", "PessoaID", "PessoaCliente", "PessoaID"),
                    fk("FK_SaldoProdutoTerceiro_Produto", "SaldoProdutoTerceiro", "ProdutoID", "Produto", "ProdutoID"),
                    QStringLiteral("CREATE TABLE RelatorioCustoMedio (Codigo TEXT(50), Descricao TEXT(100), "
                                   "QuantidadeUltimaCompra DOUBLE, ValorUnitarioUltimaCompra DOUBLE, ValorUnitarioMedio DOUBLE, "
                                   "ValorTotalUltimaCompra DOUBLE, ValorTotalMedio DOUBLE)"),
                    inserirTela(56, "Relatório de Inventário com Custo Médio", "frmRelIC"),
                    QStringLiteral("CREATE TABLE TempNotaServico (CodigoServico TEXT(50), DescricaoServico TEXT(255), "
                                   "Unidade TEXT(10), Quantidade DOUBLE, ValorUnitario DOUBLE, ValorTotal DOUBLE, "
                                   "AliquotaISS DOUBLE, ValorISSDevido DOUBLE, ValorISSRetido DOUBLE)"),
                    QStringLiteral("CREATE TABLE ConfiguracaoNotaConjugada (ConfiguracaoNotaConjugadaID LONG CONSTRAINT "
                                   "ConfiguracaoNotaConjugadaID PRIMARY KEY, NomeCampo TEXT(150), Ordem LONG, Linha LONG, "
                                   "Coluna LONG, Negrito YESNO, TamanhoFonte LONG, ConteudoImpresso TEXT(100), "
                                   "NomeFonte TEXT(100))"),
                });
    // The combined layout starts as a copy of the product layout; these run on the connection.
    c.sqlDireto(QStringLiteral("INSERT INTO ConfiguracaoNotaConjugada (ConfiguracaoNotaConjugadaID, NomeCampo, Ordem, "
                               "Linha, Coluna, Negrito, TamanhoFonte, ConteudoImpresso, NomeFonte) "
                               "SELECT ConfiguracaoNotaID, NomeCampo, Ordem, Linha, Coluna, Negrito, TamanhoFonte, "
                               "ConteudoImpresso, NomeFonte FROM ConfiguracaoNota"));
    c.sqlDireto(QStringLiteral("UPDATE ConfiguracaoNotaConjugada SET Ordem = Ordem + 3 WHERE Ordem >= 30"));
    const QString campo = QStringLiteral("INSERT INTO ConfiguracaoNotaConjugada (ConfiguracaoNotaConjugadaID, "
                                         "NomeCampo, Ordem, Linha, Coluna, Negrito, TamanhoFonte, NomeFonte) "
                                         "VALUES (%1, %2, %3, %4, %5, 0, 8, 'Arial Narrow')");
    c.sqlDireto(campo.arg(QStringLiteral("62"), tx("Descrição do Serviço"), QStringLiteral("30"),
                          QStringLiteral("6700"), QStringLiteral("750")));
    c.sqlDireto(campo.arg(QStringLiteral("63"), tx("Valor do ISS"), QStringLiteral("31"), QStringLiteral("6700"),
                          QStringLiteral("10200")));
    c.sqlDireto(campo.arg(QStringLiteral("64"), tx("Valor dos Serviços"), QStringLiteral("32"),
                          QStringLiteral("7150"), QStringLiteral("10200")));

    executar(c, {
                    adicionar("RelatorioClienteSintetico", "Email", "TEXT(50)"),
                    adicionar("Configuracao", "NotaFiscalUnificada", "YESNO"),
                    QStringLiteral("CREATE TABLE MensagemRetencao (RetencaoIss TEXT(100), RetencaoInss TEXT(100), "
                                   "RetencaoPis TEXT(100), RetencaoIrrf TEXT(100))"),
                    QStringLiteral("INSERT INTO MensagemRetencao (RetencaoIss, RetencaoInss, RetencaoPis, RetencaoIrrf) "
                                   "VALUES (%1, %2, %3, %4)")
                        .arg(tx("Retenção de ISS (Lei 10.233/2003)"), tx("Retenção de INSS (OS N.209/210)"),
                             tx("Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)"), tx("Retenção de IRRF (Lei 9.891/1996)")),
                    inserirTela(57, "Mensagens de Retenções dos Impostos", "frmMsnRe"),
                    QStringLiteral("CREATE TABLE ServicoAliquota (ServicoAliquotaID LONG CONSTRAINT ServicoAliquotaID PRIMARY KEY, "
                                   "ServicoID LONG, CidadeID LONG, AliquotaISS DOUBLE)"),
                    fk("FK_ServicoAliquota_Servico", "ServicoAliquota", "ServicoID", "Servico", "ServicoID"),
                    fk("FK_ServicoAliquota_Cidade", "ServicoAliquota", "CidadeID", "Cidade", "CidadeID"),
                    QStringLiteral("CREATE TABLE TipoProducao (TipoProducaoID LONG CONSTRAINT TipoProducaoID PRIMARY KEY, "
                                   "Descricao TEXT(50))"),
                    QStringLiteral("INSERT INTO TipoProducao (TipoProducaoID, Descricao) VALUES (1, 'Controle')"),
                    QStringLiteral("INSERT INTO TipoProducao (TipoProducaoID, Descricao) VALUES (2, 'Ordem')"),
                    adicionar("Producao", "TipoProducaoID", "LONG"),
                    fk("FK_Producao_TipoProducao", "Producao", "TipoProducaoID", "TipoProducao", "TipoProducaoID"),
                    QStringLiteral("UPDATE Producao SET TipoProducaoID = 1"),
                });
    removerTela(c, 19);
    executar(c, {
                    renomearTela(53, "Controle / Ordem de Produção"),
                    inserirTela(58, "Backup de Base de Dados", "frmBack"),
                    QStringLiteral("CREATE TABLE TipoPreviaTransacao (TipoPreviaTransacaoID LONG CONSTRAINT TipoPreviaTransacaoID "
                                   "PRIMARY KEY, Descricao TEXT(50))"),
                    QStringLiteral("INSERT INTO TipoPreviaTransacao (TipoPreviaTransacaoID, Descricao) VALUES (1, 'Venda')"),
                    QStringLiteral("INSERT INTO TipoPreviaTransacao (TipoPreviaTransacaoID, Descricao) VALUES (2, %1)")
                        .arg(tx("Prestação de Serviço")),
                    QStringLiteral("INSERT INTO TipoPreviaTransacao (TipoPreviaTransacaoID, Descricao) VALUES (3, %1)")
                        .arg(tx("Venda e Prestação de Serviço")),
                    QStringLiteral("INSERT INTO TipoPreviaTransacao (TipoPreviaTransacaoID, Descricao) VALUES (5, 'Entrada')"),
                    adicionar("PreviaTransacao", "TipoPreviaTransacaoID", "LONG"),
                    // Entries are type 5; exits by their lines: items 1, services 2, both 3.
                    QStringLiteral("UPDATE PreviaTransacao SET TipoPreviaTransacaoID = 5 WHERE SensoID = 1"),
                    QStringLiteral("UPDATE PreviaTransacao SET TipoPreviaTransacaoID = 1 WHERE SensoID = 2 AND PreviaTransacaoID "
                                   "IN (SELECT PreviaTransacaoID FROM PreviaTransacaoProduto)"),
                    QStringLiteral("UPDATE PreviaTransacao SET TipoPreviaTransacaoID = 2 WHERE SensoID = 2 AND PreviaTransacaoID "
                                   "IN (SELECT PreviaTransacaoID FROM PreviaTransacaoServico)"),
                    QStringLiteral("UPDATE PreviaTransacao SET TipoPreviaTransacaoID = 3 WHERE SensoID = 2 AND PreviaTransacaoID "
                                   "IN (SELECT PreviaTransacaoID FROM PreviaTransacaoProduto) AND PreviaTransacaoID "
                                   "IN (SELECT PreviaTransacaoID FROM PreviaTransacaoServico)"),
                    fk("FK_PreviaTransacao_TipoPreviaTransacao", "PreviaTransacao", "TipoPreviaTransacaoID", "TipoPreviaTransacao",
                       "TipoPreviaTransacaoID"),
                });
}

void passo20(C& c)
{
    for (const char* coluna : {"DataChamado", "DataAgendamento", "DataAnalise", "DataConclusao"}) {
        const QString hora = QString::fromLatin1(coluna).replace(QLatin1String("Data"), QLatin1String("Hora"));
        c.sql(adicionar("OrdemServico", coluna, "DATE"));
        c.sql(adicionar("OrdemServico", hora.toLatin1().constData(), "TEXT(4)"));
    }
    executar(c, {
                    QStringLiteral("ALTER TABLE ProdutoComposicao ADD CONSTRAINT PK_ProdutoComposicaoID "
                                   "PRIMARY KEY (ProdutoComposicaoID)"),
                    QStringLiteral("CREATE TABLE TermoGarantia (Termo1 TEXT(200), Termo2 TEXT(200), Termo3 TEXT(200), "
                                   "Termo4 TEXT(200), Termo5 TEXT(200), Termo6 TEXT(200), Termo7 TEXT(200), Termo8 TEXT(200), "
                                   "Termo9 TEXT(200), Termo10 TEXT(200))"),
                    QStringLiteral("INSERT INTO TermoGarantia (Termo1, Termo2, Termo3, Termo4, Termo5, Termo6, Termo7, Termo8, "
                                   "Termo9, Termo10) VALUES (Null, Null, Null, Null, Null, Null, Null, Null, Null, Null)"),
                    inserirTela(59, "Termos de Garantia", "frmTGar"),
                    renomearTela(49, "Pedidos de Venda / Ordens de Serviço"),
                    QStringLiteral("UPDATE ConfiguracaoNota SET NomeCampo = 'Pagante do Frete' WHERE ConfiguracaoNotaID = 41"),
                    QStringLiteral("UPDATE ConfiguracaoNotaConjugada SET NomeCampo = 'Pagante do Frete' "
                                   "WHERE ConfiguracaoNotaConjugadaID = 41"),
                });
}

// Version 21: the service invoice layout.
void passo21(C& c)
{
    const QString campo = QStringLiteral("INSERT INTO %1 (%1ID, NomeCampo, Ordem, Linha, Coluna, Negrito, "
                                         "TamanhoFonte, NomeFonte) VALUES (%2, %3, %4, %5, %6, 0, 8, 'Arial Narrow')");
    executar(c, {
                    QStringLiteral("UPDATE ConfiguracaoNotaConjugada SET Ordem = Ordem + 1 WHERE Ordem >= 33"),
                    campo.arg(QStringLiteral("ConfiguracaoNotaConjugada"), QStringLiteral("65"), tx("Retenções"),
                              QStringLiteral("33"), QStringLiteral("7350"), QStringLiteral("750")),
                    QStringLiteral("CREATE TABLE TempNotaRetencao (ISS DOUBLE, INSS DOUBLE, Pis DOUBLE, IRRF DOUBLE)"),
                    QStringLiteral("CREATE TABLE ConfiguracaoNotaServico (ConfiguracaoNotaServicoID LONG CONSTRAINT "
                                   "ConfiguracaoNotaServicoID PRIMARY KEY, NomeCampo TEXT(150), Ordem LONG, Linha LONG, "
                                   "Coluna LONG, Negrito YESNO, TamanhoFonte LONG, ConteudoImpresso TEXT(100), "
                                   "NomeFonte TEXT(100))"),
                });
    c.sqlDireto(QStringLiteral("INSERT INTO ConfiguracaoNotaServico (ConfiguracaoNotaServicoID, NomeCampo, Ordem, "
                               "Linha, Coluna, Negrito, TamanhoFonte, ConteudoImpresso, NomeFonte) "
                               "SELECT ConfiguracaoNotaConjugadaID, NomeCampo, Ordem, Linha, Coluna, Negrito, "
                               "TamanhoFonte, ConteudoImpresso, NomeFonte FROM ConfiguracaoNotaConjugada"));
    c.sql(QStringLiteral("DELETE FROM ConfiguracaoNotaServico WHERE ConfiguracaoNotaServicoID IN "
                         "(1, 2, 6, 13, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, "
                         "38, 63, 64)"));
    c.sqlDireto(QStringLiteral("UPDATE ConfiguracaoNotaServico SET Linha = 4450, Coluna = 1200 "
                               "WHERE ConfiguracaoNotaServicoID = 62"));
    c.sqlDireto(QStringLiteral("UPDATE ConfiguracaoNotaServico SET Coluna = 1200 WHERE ConfiguracaoNotaServicoID = 65"));
    const QString servico = QStringLiteral("ConfiguracaoNotaServico");
    c.sql(campo.arg(servico, QStringLiteral("66"), tx("Quantidade"), QStringLiteral("28"), QStringLiteral("4450"),
                    QStringLiteral("1")));
    c.sql(campo.arg(servico, QStringLiteral("67"), tx("Unidade"), QStringLiteral("29"), QStringLiteral("4450"),
                    QStringLiteral("600")));
    c.sql(campo.arg(servico, QStringLiteral("68"), tx("Valor Unitário"), QStringLiteral("31"), QStringLiteral("4450"),
                    QStringLiteral("8350")));
    c.sql(campo.arg(servico, QStringLiteral("69"), tx("Valor Total"), QStringLiteral("32"), QStringLiteral("4450"),
                    QStringLiteral("9000")));
    c.sqlDireto(QStringLiteral("UPDATE ConfiguracaoNotaServico SET NomeCampo = %1 WHERE ConfiguracaoNotaServicoID = 5")
                    .arg(tx("Prestação de Serviço")));
    c.sql(inserirTela(60, "Layout de Nota Fiscal", "frmCNF"));
}

// Version 22: the workstation key of the work tables.
void passo22(C& c)
{
    executar(c, {
                    adicionar("Configuracao", "SaltoLinhaItem", "LONG"),
                    adicionar("Configuracao", "DuplicataLadoLado", "YESNO"),
                    QStringLiteral("UPDATE Configuracao SET SaltoLinhaItem = 200"),
                    fk("FK_ContaMovimento_Pessoa", "ContaMovimento", "PessoaID", "Pessoa", "PessoaID"),
                    fk("FK_PreviaTransacao_Senso", "PreviaTransacao", "SensoID", "Senso", "SensoID"),
                    fk("FK_SaldoContaCaixa_ContaCaixa", "SaldoContaCaixa", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"),
                });
    for (const char* tabela :
         {"RelatorioAnaliseFinanceira", "RelatorioClienteAnalitico", "RelatorioClienteSintetico", "RelatorioComposicao",
          "RelatorioCustoMedio", "RelatorioDuplicata", "RelatorioFaturamento", "RelatorioLancamento",
          "RelatorioOrcamento", "RelatorioPlanoConta", "RelatorioProducao", "RelatorioProduto", "RelatorioTransacao",
          "RelatorioTransacaoServico", "TempNotaClassificacao", "TempNotaDuplicata", "TempNotaProduto",
          "TempNotaRetencao", "TempNotaServico", "TempNotaTransacao", "EtiquetaMala"})
        c.sql(adicionar(tabela, "NumeroHD", "TEXT(50)"));

    // Produzidos and Gastos become DOUBLE at the end of the table, keeping their values.
    executar(c, {
                    adicionar("SaldoProduto", "ProduzidosX", "DOUBLE"),
                    adicionar("SaldoProduto", "GastosX", "DOUBLE"),
                    QStringLiteral("UPDATE SaldoProduto SET ProduzidosX = Produzidos, GastosX = Gastos"),
                    remover("SaldoProduto", "Produzidos"),
                    remover("SaldoProduto", "Gastos"),
                    adicionar("SaldoProduto", "Produzidos", "DOUBLE"),
                    adicionar("SaldoProduto", "Gastos", "DOUBLE"),
                    QStringLiteral("UPDATE SaldoProduto SET Produzidos = ProduzidosX, Gastos = GastosX"),
                    remover("SaldoProduto", "ProduzidosX"),
                    remover("SaldoProduto", "GastosX"),
                });
}

void passo23(C& c)
{
    executar(c, {
                    adicionar("Produto", "Importado", "YESNO"),
                    adicionar("Produto", "Nacional", "YESNO"),
                    adicionar("Produto", "DescricaoLonga", "MEMO"),
                    adicionar("Produto", "Observacao", "MEMO"),
                    adicionar("Produto", "LocalArmazenagem", "TEXT(30)"),
                    adicionar("ProdutoMoeda", "Padrao", "YESNO"),
                    QStringLiteral("UPDATE Produto SET DescricaoLonga = '.', Observacao = '.', Nacional = 1"),
                    adicionar("RelatorioOrcamento", "TextoDescricaoLonga", "MEMO"),
                    adicionar("RelatorioOrcamento", "TituloPercentualIPI", "TEXT(10)"),
                    adicionar("RelatorioOrcamento", "TextoPercentualIPI", "TEXT(10)"),
                    adicionar("Configuracao", "DescricaoLongaOrcamentoPedido", "YESNO"),
                    QStringLiteral("UPDATE Configuracao SET DescricaoLongaOrcamentoPedido = 0"),
                    inserirTela(61, "Lista de Preços", "frmLisPre"),
                });
}

void passo24(C& c)
{
    c.sql(adicionar("Configuracao", "ObrigatoriedadeTransporte", "YESNO"));
    c.sql(QStringLiteral("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1"));
}

void passo25(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE Historico (HistoricoID LONG CONSTRAINT HistoricoID PRIMARY KEY, "
                                   "Descricao TEXT(50), Observacao MEMO)"),
                    adicionar("NotaFiscal", "DataEntradaSaida", "DATE"),
                    adicionar("PreviaTransacao", "PrazoEntrega", "TEXT(255)"),
                });
}

// Version 26: the offered transactions lose their key, so two workstations may hold the same one.
void passo26(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE TempNotaTransacao2 (TransacaoID LONG, NumeroHD TEXT(50))"),
                    QStringLiteral("INSERT INTO TempNotaTransacao2 (TransacaoID, NumeroHD) "
                                   "SELECT TransacaoID, NumeroHD FROM TempNotaTransacao"),
                    QStringLiteral("DROP TABLE TempNotaTransacao"),
                    QStringLiteral("CREATE TABLE TempNotaTransacao (TransacaoID LONG, NumeroHD TEXT(50))"),
                    QStringLiteral("INSERT INTO TempNotaTransacao (TransacaoID, NumeroHD) "
                                   "SELECT TransacaoID, NumeroHD FROM TempNotaTransacao2"),
                    QStringLiteral("DROP TABLE TempNotaTransacao2"),
                });
}

void passo27(C& c)
{
    executar(c, {
                    adicionar("Produto", "SituacaoTributaria", "TEXT(3)"),
                    QStringLiteral("UPDATE Produto SET SituacaoTributaria = '000'"),
                    adicionar("Configuracao", "PermiteDuplicidadeItem", "YESNO"),
                    QStringLiteral("UPDATE Configuracao SET PermiteDuplicidadeItem = 0"),
                    QStringLiteral("UPDATE Transacao SET OutrasInformacoes = '.' WHERE OutrasInformacoes IS NULL"),
                });
}

// The 68 tables that version 28 gives an operating unit, in the order the step adds it.
constexpr const char* kTabelasUnidade[] = {
    "AcertoEstoque",
    "AcertoEstoqueTerceiro",
    "AtividadeComercial",
    "Bairro",
    "Cidade",
    "ClassificacaoFiscal",
    "CondicaoPagamento",
    "ConfiguracaoMala",
    "ConfiguracaoNota",
    "ConfiguracaoNotaConjugada",
    "ConfiguracaoNotaServico",
    "ContaCaixa",
    "ContaFixa",
    "ContaMovimento",
    "Estado",
    "EstoqueTerceiro",
    "EtiquetaMala",
    "GrupoConta",
    "GrupoProduto",
    "GrupoServico",
    "Historico",
    "IndiceMonetario",
    "Lancamento",
    "Marca",
    "MensagemRetencao",
    "Moeda",
    "MotivoAcerto",
    "Natureza",
    "NotaFiscal",
    "Orcamento",
    "OrdemServico",
    "Pais",
    "Pedido",
    "Pessoa",
    "PessoaBanco",
    "PessoaCliente",
    "PessoaEndereco",
    "PessoaFuncionario",
    "PessoaUsuario",
    "PessoaVendedor",
    "PlanoConta",
    "PreviaTransacao",
    "PreviaTransacaoParcela",
    "PreviaTransacaoProduto",
    "PreviaTransacaoServico",
    "Producao",
    "ProducaoProduto",
    "ProducaoProdutoProduzido",
    "Produto",
    "ProdutoAliquota",
    "ProdutoComposicao",
    "ProdutoMoeda",
    "SaldoContaCaixa",
    "SaldoContaMovimento",
    "SaldoPlanoConta",
    "SaldoProduto",
    "SaldoProdutoTerceiro",
    "Servico",
    "ServicoAliquota",
    "SubGrupoConta",
    "SubGrupoProduto",
    "SubGrupoServico",
    "TermoGarantia",
    "TipoObjeto",
    "Transacao",
    "TransacaoProduto",
    "TransacaoServico",
    "UnidadeMedida",
};

// Version 28: operating units.
void passo28(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE Unidade_GrupoUsuario (PessoaID LONG, GrupoUsuarioID LONG, Padrao YESNO)"),
                    fk("FK_Unidade_GrupoUsuario_Pessoa", "Unidade_GrupoUsuario", "PessoaID", "Pessoa", "PessoaID"),
                    fk("FK_Unidade_GrupoUsuario_GrupoUsuario", "Unidade_GrupoUsuario", "GrupoUsuarioID", "GrupoUsuario",
                       "GrupoUsuarioID"),
                });
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT GrupoUsuarioID FROM GrupoUsuario WHERE GrupoUsuarioID > 1"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("INSERT INTO Unidade_GrupoUsuario (PessoaID, GrupoUsuarioID, Padrao) "
                                 "VALUES (7, %1, TRUE)")
                      .arg(inteiro(rs["GrupoUsuarioID"])));
    }
    for (const char* tabela : kTabelasUnidade) c.sql(adicionar(tabela, "UnidadeOperacionalID", "LONG NOT NULL"));
    for (const char* tabela : kTabelasUnidade)
        c.sql(QStringLiteral("UPDATE %1 SET UnidadeOperacionalID = 7").arg(QLatin1String(tabela)));

    executar(c, {
                    QStringLiteral("CREATE TABLE ConfiguracaoUnidadeOperacional (UnidadeOperacionalID LONG CONSTRAINT "
                                   "UnidadeOperacionalID PRIMARY KEY, SaltoLinhaItem LONG, DuplicataLadoLado YESNO, "
                                   "FormatacaoNumeroNota TEXT(50), UltimoMesFechado DATETIME)"),
                    QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, SaltoLinhaItem, "
                                   "DuplicataLadoLado, FormatacaoNumeroNota, UltimoMesFechado) SELECT ClienteID, SaltoLinhaItem, "
                                   "DuplicataLadoLado, FormatacaoNumeroNota, UltimoMesFechado FROM Configuracao"),
                    remover("Configuracao", "SaltoLinhaItem"),
                    remover("Configuracao", "DuplicataLadoLado"),
                    remover("Configuracao", "FormatacaoNumeroNota"),
                    remover("Configuracao", "UltimoMesFechado"),
                });
    for (const char* tabela : {"ConfiguracaoNota", "ConfiguracaoNotaConjugada", "ConfiguracaoNotaServico"}) {
        c.sql(adicionar(tabela, "Imprimir", "YESNO"));
        c.sql(QStringLiteral("UPDATE %1 SET Imprimir = TRUE").arg(QLatin1String(tabela)));
    }
}

// Version 29: one table of invoice-layout coordinates.
void passo29(C& c)
{
    executar(c, {
                    inserirTela(62, "Relatório de Ranking de Itens de Estoque", "frmRelRI"),
                    inserirTela(63, "Relatório de Demonstração de Resultados", "frmRelDF"),
                    adicionar("Lancamento", "DataImpressao", "DATE"),
                    QStringLiteral("UPDATE Lancamento SET DataImpressao = DataEmissao"),
                });
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT Lancamento.LancamentoID, Transacao.Data FROM Lancamento "
                                                 "INNER JOIN Transacao ON Lancamento.TransacaoID = Transacao.TransacaoID "
                                                 "WHERE Lancamento.DataEmissao IS NULL"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("UPDATE Lancamento SET DataEmissao = %1 WHERE LancamentoID = %2")
                      .arg(data(rs["Data"], "Data"), inteiro(rs["LancamentoID"])));
    }

    executar(c, {
                    QStringLiteral("CREATE TABLE TipoNota (TipoNotaID LONG CONSTRAINT TipoNotaID PRIMARY KEY, Descricao TEXT(150))"),
                    QStringLiteral("CREATE TABLE CampoNota (CampoNotaID LONG CONSTRAINT CampoNotaID PRIMARY KEY, "
                                   "NomeCampo TEXT(150))"),
                    QStringLiteral("CREATE TABLE TipoNotaCampoNota (TipoNotaID LONG, CampoNotaID LONG)"),
                    fk("FK_TipoNotaCampo_TipoNota", "TipoNotaCampoNota", "TipoNotaID", "TipoNota", "TipoNotaID"),
                    fk("FK_TipoNotaCampo_CampoNota", "TipoNotaCampoNota", "CampoNotaID", "CampoNota", "CampoNotaID"),
                    QStringLiteral("INSERT INTO TipoNota (TipoNotaID, Descricao) VALUES (1, 'Somente Produtos')"),
                    QStringLiteral("INSERT INTO TipoNota (TipoNotaID, Descricao) VALUES (2, %1)").arg(tx("Somente Serviços")),
                    QStringLiteral("INSERT INTO TipoNota (TipoNotaID, Descricao) VALUES (3, %1)").arg(tx("Produtos + Serviços")),
                });

    // The field catalogue: a field of several layouts keeps the id it has in the first one.
    const std::pair<const char*, int> layouts[] = {
        {"ConfiguracaoNota", 1}, {"ConfiguracaoNotaServico", 2}, {"ConfiguracaoNotaConjugada", 3}};
    for (const auto& [tabela, tipo] : layouts) {
        const QString t = QLatin1String(tabela);
        c.sql(QStringLiteral("INSERT INTO CampoNota (CampoNotaID, NomeCampo) SELECT %1ID, NomeCampo FROM %1 "
                             "WHERE %1ID NOT IN (SELECT CampoNotaID FROM CampoNota)")
                  .arg(t));
        c.sql(QStringLiteral("INSERT INTO TipoNotaCampoNota (TipoNotaID, CampoNotaID) SELECT %1, %2ID FROM %2")
                  .arg(QString::number(tipo), t));
    }

    executar(c, {
                    QStringLiteral("CREATE TABLE CoordenadaNota (CampoNotaID LONG, UnidadeOperacionalID LONG, TipoNotaID LONG, "
                                   "Ordem LONG, Linha LONG, Coluna LONG, TamanhoFonte LONG, Negrito YESNO, Imprimir YESNO, "
                                   "NomeFonte TEXT(100), ConteudoImpresso TEXT(200))"),
                    fk("FK_CoordenadaNota_CampoNota", "CoordenadaNota", "CampoNotaID", "CampoNota", "CampoNotaID"),
                    fk("FK_CoordenadaNota_TipoNota", "CoordenadaNota", "TipoNotaID", "TipoNota", "TipoNotaID"),
                });

    // The coordinates of the three layouts, each field under the id found for its name.
    for (const auto& [tabela, tipo] : layouts) {
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        for (; !rs.eof(); rs.moveNext()) {
            const long campo = mfPegarCampoNotaID(c.conexao(), rs["NomeCampo"].toString());
            const QStringList valores{
                QString::number(campo), inteiro(rs["UnidadeOperacionalID"]), QString::number(tipo),
                inteiro(rs["Ordem"]), inteiro(rs["Linha"]), inteiro(rs["Coluna"]),
                inteiro(rs["TamanhoFonte"]), booleano(rs["Negrito"]), booleano(rs["Imprimir"]),
                texto(rs["NomeFonte"])};
            c.sql(QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, "
                                 "Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) VALUES (%1)")
                      .arg(valores.join(QStringLiteral(", "))));
        }
    }

    executar(c, {
                    QStringLiteral("DROP TABLE ConfiguracaoNota"),
                    QStringLiteral("DROP TABLE ConfiguracaoNotaServico"),
                    QStringLiteral("DROP TABLE ConfiguracaoNotaConjugada"),
                    adicionar("RelatorioPlanoConta", "Valor", "TEXT(50)"),
                    QStringLiteral("UPDATE PlanoConta SET SensoPlanoID = 1 WHERE PlanoContaID = 3"),
                    QStringLiteral("UPDATE PlanoConta SET SensoPlanoID = 1 WHERE PlanoContaID = 4"),
                });
}

// Version 30: routes and requisitions.
void passo30(C& c)
{
    executar(c, {
                    inserirTela(64, "Relatório de Margem de Lucro por Itens de Estoque", "frmRelML"),
                    inserirTela(65, "Relatório de Itens de Estoque", "frmRelIE"),
                    inserirTela(66, "Roteiros", "frmRotei"),
                    inserirTela(67, "Requisições de Itens", "frmReIte"),
                    QStringLiteral("CREATE TABLE Roteiro (UnidadeOperacionalID LONG NOT NULL, RoteiroID LONG CONSTRAINT RoteiroID "
                                   "PRIMARY KEY, Descricao TEXT(100), Observacao MEMO)"),
                    QStringLiteral("CREATE TABLE RoteiroBairro (UnidadeOperacionalID LONG NOT NULL, RoteiroBairroID LONG "
                                   "CONSTRAINT RoteiroBairroID PRIMARY KEY, RoteiroID LONG, BairroID LONG, Posicao LONG)"),
                    fk("FK_RoteiroBairro_Roteiro", "RoteiroBairro", "RoteiroID", "Roteiro", "RoteiroID"),
                    fk("FK_RoteiroBairro_Bairro", "RoteiroBairro", "BairroID", "Bairro", "BairroID"),
                    QStringLiteral("CREATE TABLE Requisicao (UnidadeOperacionalID LONG NOT NULL, RequisicaoID LONG CONSTRAINT "
                                   "RequisicaoID PRIMARY KEY, DataEvento DATETIME, FuncionarioID LONG, Observacao MEMO)"),
                    fk("FK_Requisicao_PessoaFuncionario", "Requisicao", "FuncionarioID", "PessoaFuncionario", "PessoaID"),
                    adicionar("AcertoEstoque", "RequisicaoID", "LONG"),
                    fk("FK_AcertoEstoque_Requisicao", "AcertoEstoque", "RequisicaoID", "Requisicao", "RequisicaoID"),
                    QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) "
                                   "VALUES (-1, %1, -1)")
                        .arg(tx("Requisições de Itens")),
                });
}

// Civil states, education levels, activities, periodicities and functions; two party classes.
void passo31TabelasDeApoio(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE EstadoCivil (EstadoCivilID LONG CONSTRAINT EstadoCivilID PRIMARY KEY, "
                                   "Descricao TEXT(100))"),
                    QStringLiteral("INSERT INTO EstadoCivil (EstadoCivilID, Descricao) VALUES (1, 'Casado')"),
                    QStringLiteral("INSERT INTO EstadoCivil (EstadoCivilID, Descricao) VALUES (2, 'Solteiro')"),
                    QStringLiteral("INSERT INTO EstadoCivil (EstadoCivilID, Descricao) VALUES (3, 'Divorciado')"),
                    QStringLiteral("CREATE TABLE GrauInstrucao (GrauInstrucaoID LONG CONSTRAINT GrauInstrucaoID PRIMARY KEY, "
                                   "Descricao TEXT(100))"),
                    QStringLiteral("INSERT INTO GrauInstrucao (GrauInstrucaoID, Descricao) VALUES (1, 'Superior Completo')"),
                    QStringLiteral("INSERT INTO GrauInstrucao (GrauInstrucaoID, Descricao) VALUES (2, 'Superior Incompleto')"),
                    QStringLiteral("CREATE TABLE Atividade (AtividadeID LONG CONSTRAINT AtividadeID PRIMARY KEY, "
                                   "Descricao TEXT(100), ValorCompra DOUBLE, ValorVenda DOUBLE, UnidadeMedidaCompraID LONG, "
                                   "UnidadeMedidaVendaID LONG, NaturezaID LONG)"),
                    fk("FK_Atividade_UnidadeMedidaCompra", "Atividade", "UnidadeMedidaCompraID", "UnidadeMedida", "UnidadeMedidaID"),
                    fk("FK_Atividade_UnidadeMedidaVenda", "Atividade", "UnidadeMedidaVendaID", "UnidadeMedida", "UnidadeMedidaID"),
                    fk("FK_Atividade_Natureza", "Atividade", "NaturezaID", "Natureza", "NaturezaID"),
                    QStringLiteral("CREATE TABLE Periodicidade (PeriodicidadeID LONG CONSTRAINT PeriodicidadeID PRIMARY KEY, "
                                   "Descricao TEXT(100), NumeroDias LONG)"),
                    QStringLiteral("INSERT INTO Periodicidade (PeriodicidadeID, Descricao, NumeroDias) VALUES (1, 'Mensal', 30)"),
                    QStringLiteral("INSERT INTO Periodicidade (PeriodicidadeID, Descricao, NumeroDias) VALUES (2, 'Quinzenal', 15)"),
                    QStringLiteral("INSERT INTO Periodicidade (PeriodicidadeID, Descricao, NumeroDias) VALUES (3, 'Semanal', 7)"),
                    QStringLiteral("CREATE TABLE Funcao (FuncaoID LONG CONSTRAINT FuncaoID PRIMARY KEY, Descricao TEXT(100))"),
                    QStringLiteral("INSERT INTO ClassePessoa (ClassePessoaID, Descricao) VALUES (9, 'Comprador')"),
                    QStringLiteral("INSERT INTO ClassePessoa (ClassePessoaID, Descricao) VALUES (10, 'Colaborador')"),
                });
}

// The employee's and the party's new columns, the education history and the bank data.
void passo31ColunasDoFuncionarioEDaPessoa(C& c)
{
    const std::pair<const char*, const char*> colunasFuncionario[] = {
        {"PercentualComissao", "DOUBLE"},
        {"TipoContratacaoID", "LONG"},
        {"NumeroInscricao", "TEXT(20)"},
        {"NumeroRegistro", "TEXT(20)"},
        {"NumeroCTPS", "TEXT(10)"},
        {"SerieCTPS", "TEXT(10)"},
        {"DataAdmissao", "DATE"},
        {"DataDemissao", "DATE"},
        {"GrauInstrucaoID", "LONG"},
        {"FuncaoID", "LONG"},
    };
    for (const auto& [coluna, tipo] : colunasFuncionario) c.sql(adicionar("PessoaFuncionario", coluna, tipo));
    c.sql(fk("FK_PessoaFuncionario_GrauInstrucao", "PessoaFuncionario", "GrauInstrucaoID", "GrauInstrucao",
             "GrauInstrucaoID"));
    c.sql(fk("FK_PessoaFuncionario_Funcao", "PessoaFuncionario", "FuncaoID", "Funcao", "FuncaoID"));

    const std::pair<const char*, const char*> colunasPessoa[] = {
        {"EstadoCivilID", "LONG"},
        {"DataNascimento", "DATE"},
        {"NomeFantasia", "TEXT(50)"},
        {"Ccm", "TEXT(30)"},
        {"NomeContato", "TEXT(50)"},
        {"IeRg", "TEXT(30)"},
        {"Codigo", "TEXT(15)"},
        {"HomePage", "TEXT(100)"},
        {"AtividadeComercialID", "LONG"},
        {"Observacao", "TEXT(150)"},
    };
    for (const auto& [coluna, tipo] : colunasPessoa) c.sql(adicionar("Pessoa", coluna, tipo));
    executar(c, {
                    fk("FK_Pessoa_EstadoCivil", "Pessoa", "EstadoCivilID", "EstadoCivil", "EstadoCivilID"),
                    fk("FK_Pessoa_AtividadeComercial", "Pessoa", "AtividadeComercialID", "AtividadeComercial",
                       "AtividadeComercialID"),
                    QStringLiteral("CREATE TABLE PessoaFuncionarioHistoricoA (PessoaFuncionarioHistoricoAID LONG CONSTRAINT "
                                   "PessoaFuncionarioHistoricoAID PRIMARY KEY, PessoaFuncionarioID LONG, Instituicao TEXT(100), "
                                   "Curso TEXT(50), AnoConclusao TEXT(4))"),
                    fk("FK_PessoaFuncionarioHistoricoA_PessoaFuncionario", "PessoaFuncionarioHistoricoA", "PessoaFuncionarioID",
                       "PessoaFuncionario", "PessoaID"),
                    QStringLiteral("CREATE TABLE PessoaFuncionarioAtividade (PessoaFuncionarioAtividadeID LONG CONSTRAINT "
                                   "PessoaFuncionarioAtividadeID PRIMARY KEY, PessoaFuncionarioID LONG, AtividadeID LONG)"),
                    fk("FK_PessoaFuncionarioAtividade_PessoaFuncionario", "PessoaFuncionarioAtividade", "PessoaFuncionarioID",
                       "PessoaFuncionario", "PessoaID"),
                    fk("FK_PessoaFuncionarioAtividade_Atividade", "PessoaFuncionarioAtividade", "AtividadeID", "Atividade",
                       "AtividadeID"),
                    QStringLiteral("CREATE TABLE PessoaDadoBancario (PessoaDadoBancarioID LONG CONSTRAINT PessoaDadoBancarioID "
                                   "PRIMARY KEY, PessoaID LONG, BancoID LONG, Agencia TEXT(10), Numero TEXT(30), "
                                   "Preferencial YESNO)"),
                    fk("FK_PessoaDadoBancario_Banco", "PessoaDadoBancario", "BancoID", "PessoaBanco", "PessoaID"),
                });
}

// The screens of the new registers; the sellers' screen goes.
void passo31Telas(C& c)
{
    for (const QString& t : {
             inserirTela(68, "Estados Civis", "frmEstCi"),
             inserirTela(69, "Graus de Instruções", "frmGraIn"),
             inserirTela(70, "Atividades", "frmAtiEx"),
             inserirTela(71, "Periodicidades", "frmPerio"),
             inserirTela(72, "Funções", "frmFunco"),
             inserirTela(73, "Contratos", "frmContr"),
             renomearTela(3, "Funcionários / Colaboradores"),
             // The rights rows of screen 5 stay.
             QStringLiteral("DELETE FROM Tela WHERE TelaID = 5"),
             inserirTela(74, "Projetos", "frmProje"),
             inserirTela(75, "Locais", "frmLocal"),
             inserirTela(76, "Faixa de Valores de Comissionamento", "frmFaixa"),
         })
        c.sql(t);
}

// Projects, places and contracts with their participants and activities.
void passo31Contratos(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE Projeto (ProjetoID LONG CONSTRAINT ProjetoID PRIMARY KEY, Descricao TEXT(100))"),
                    QStringLiteral("CREATE TABLE Local (LocalID LONG CONSTRAINT LocalID PRIMARY KEY, PessoaID LONG, "
                                   "Descricao TEXT(100))"),
                    fk("FK_Local_Pessoa", "Local", "PessoaID", "PessoaCliente", "PessoaID"),
                    QStringLiteral("CREATE TABLE Contrato (ContratoID LONG CONSTRAINT ContratoID PRIMARY KEY, "
                                   "UnidadeOperacionalID LONG, SituacaoID LONG, ClienteID LONG, ProjetoID LONG, "
                                   "QuantidadeParcelas LONG, DataPrimeiraParcela DATE, DataInclusao DATE, DataInicioVigencia DATE, "
                                   "DataFinalVigencia DATE, PeriodicidadeID LONG, VendedorID LONG, ValorContrato DOUBLE, "
                                   "ResponsavelID LONG, Descricao MEMO, Hiperlink TEXT(250))"),
                    fk("FK_Contrato_PessoaCliente", "Contrato", "ClienteID", "PessoaCliente", "PessoaID"),
                    fk("FK_Contrato_Projeto", "Contrato", "ProjetoID", "Projeto", "ProjetoID"),
                    QStringLiteral("CREATE TABLE ContratoParticipante (ContratoParticipanteID LONG CONSTRAINT "
                                   "ContratoParticipanteID PRIMARY KEY, ContratoID LONG, AtividadeID LONG, ParticipanteID LONG)"),
                    fk("FK_ContratoParticipante_Contrato", "ContratoParticipante", "ContratoID", "Contrato", "ContratoID"),
                    fk("FK_ContratoParticipante_Atividade", "ContratoParticipante", "AtividadeID", "Atividade", "AtividadeID"),
                    fk("FK_ContratoParticipante_Participante", "ContratoParticipante", "ParticipanteID", "PessoaCliente",
                       "PessoaID"),
                    QStringLiteral("CREATE TABLE ContratoAtividade (ContratoAtividadeID LONG CONSTRAINT ContratoAtividadeID "
                                   "PRIMARY KEY, ContratoID LONG, AtividadeID LONG, LocalID LONG, ProfessorID LONG, "
                                   "DiaAula LONG, HoraAulaInicial TIME, HoraAulaFinal TIME, ValorVenda DOUBLE, ValorCusto DOUBLE)"),
                    fk("FK_ContratoAtividade_Contrato", "ContratoAtividade", "ContratoID", "Contrato", "ContratoID"),
                    fk("FK_ContratoAtividade_Local", "ContratoAtividade", "LocalID", "Local", "LocalID"),
                    fk("FK_ContratoAtividade_Professor", "ContratoAtividade", "ProfessorID", "PessoaFuncionario", "PessoaID"),
                });
}

// Sellers, clients, employees and banks: their register columns move into the party.
void passo31CadastrosNaPessoa(C& c)
{
    const QString dadoBancario = QStringLiteral("INSERT INTO PessoaDadoBancario (PessoaDadoBancarioID, PessoaID, "
                                                "BancoID, Preferencial) VALUES (%1, %1, Null, TRUE)");
    // Sellers become employees with an empty preferred bank-data row.
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM PessoaVendedor"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = inteiro(rs["PessoaID"]);
            c.sql(QStringLiteral("UPDATE Pessoa SET NomeFantasia = %1, IeRg = %2, Ccm = %3, NomeContato = %4, "
                                 "Observacao = %5, UnidadeOperacionalID = %6 WHERE PessoaID = %7")
                      .arg(texto(rs["NomeFantasia"]), texto(rs["IeRg"]), texto(rs["Ccm"]), texto(rs["NomeContato"]),
                           texto(rs["Observacao"]), inteiro(rs["UnidadeOperacionalID"]), id));
            c.sql(QStringLiteral("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID) VALUES (%1, 7)").arg(id));
            c.sql(dadoBancario.arg(id));
        }
    }
    c.sql(QStringLiteral("DELETE FROM PessoaVendedor"));
    for (const char* coluna : {"NomeFantasia", "IeRg", "Ccm", "NomeContato", "Observacao"})
        c.sql(remover("PessoaVendedor", coluna));

    const QString empregados = QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 3");
    c.sql(QStringLiteral("UPDATE PessoaEndereco SET TipoEnderecoID = 2 WHERE PessoaID IN (%1)").arg(empregados));
    c.sql(QStringLiteral("UPDATE Pessoa SET TipoPessoaID = 1 WHERE PessoaID IN (%1)").arg(empregados));

    // Clients: their register columns move into the party.
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM PessoaCliente"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("UPDATE Pessoa SET NomeFantasia = %1, IeRg = %2, Ccm = %3, NomeContato = %4, "
                                 "Observacao = %5, Codigo = %6, HomePage = %7, AtividadeComercialID = %8, "
                                 "UnidadeOperacionalID = %9 WHERE PessoaID = %10")
                      .arg(texto(rs["NomeFantasia"]), texto(rs["IeRg"]), texto(rs["Ccm"]), texto(rs["NomeContato"]),
                           texto(rs["Observacao"]), texto(rs["Codigo"]), texto(rs["HomePage"]),
                           inteiro(rs["AtividadeComercialID"]), inteiro(rs["UnidadeOperacionalID"]))
                      .arg(inteiro(rs["PessoaID"])));
    }
    for (const char* coluna : {"NomeFantasia", "IeRg", "Ccm", "NomeContato", "Observacao", "Codigo", "HomePage"})
        c.sql(remover("PessoaCliente", coluna));

    // Employees not yet carried over (the former sellers were).
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM PessoaFuncionario WHERE PessoaID NOT IN "
                                                 "(SELECT PessoaID FROM PessoaDadoBancario)"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = inteiro(rs["PessoaID"]);
            c.sql(QStringLiteral("UPDATE Pessoa SET IeRg = %1, Observacao = %2, UnidadeOperacionalID = %3 "
                                 "WHERE PessoaID = %4")
                      .arg(texto(rs["Rg"]), texto(rs["Observacao"]), inteiro(rs["UnidadeOperacionalID"]), id));
            c.sql(dadoBancario.arg(id));
        }
    }
    executar(c, {
                    QStringLiteral("UPDATE PessoaFuncionario SET TipoContratacaoID = 1"),
                    remover("PessoaFuncionario", "Rg"),
                    remover("PessoaFuncionario", "Observacao"),
                });

    // Banks: the bank number becomes the party's code.
    {
        db::Recordset rs = ler(c, QStringLiteral("SELECT * FROM PessoaBanco"));
        for (; !rs.eof(); rs.moveNext())
            c.sql(QStringLiteral("UPDATE Pessoa SET NomeFantasia = %1, Codigo = %2, NomeContato = %3, Observacao = %4, "
                                 "UnidadeOperacionalID = %5 WHERE PessoaID = %6")
                      .arg(texto(rs["NomeFantasia"]), texto(rs["Numero"]), texto(rs["NomeContato"]),
                           texto(rs["Observacao"]), inteiro(rs["UnidadeOperacionalID"]), inteiro(rs["PessoaID"])));
    }
    for (const char* coluna : {"NomeFantasia", "Numero", "NomeContato", "Observacao"})
        c.sql(remover("PessoaBanco", coluna));
}

// Project situations, the margin report, contract installments, commissions and compatibility.
void passo31SituacoesEComissoes(C& c)
{
    executar(c, {
                    QStringLiteral("INSERT INTO Situacao (SituacaoID, Descricao) VALUES (7, 'Em Andamento')"),
                    QStringLiteral("INSERT INTO Situacao (SituacaoID, Descricao) VALUES (8, 'Aprovado')"),
                    QStringLiteral("INSERT INTO Situacao (SituacaoID, Descricao) VALUES (9, 'Reprovado')"),
                    QStringLiteral("CREATE TABLE RelatorioMargemLucro (Codigo TEXT(50), Descricao TEXT(100), "
                                   "CustoUnitarioMedio DOUBLE, QuantidadeComprada DOUBLE, VendaUnitarioMedio DOUBLE, "
                                   "QuantidadeVendida DOUBLE, Media DOUBLE, Percentual DOUBLE, NumeroHD TEXT(50))"),
                    QStringLiteral("CREATE TABLE PreviaContratoParcela (PreviaContratoParcelaID LONG CONSTRAINT "
                                   "PreviaContratoParcelaID PRIMARY KEY, PreviaContratoID LONG, ValorParcela DOUBLE, "
                                   "DataVencimento DATE, UnidadeOperacionalID LONG)"),
                    fk("FK_PreviaContratoID_Contrato", "PreviaContratoParcela", "PreviaContratoID", "Contrato", "ContratoID"),
                    adicionar("Produto", "PercentualComissao", "DOUBLE"),
                    adicionar("Servico", "PercentualComissao", "DOUBLE"),
                    QStringLiteral("CREATE TABLE FaixaValorComissao (FaixaValorComissaoID LONG CONSTRAINT FaixaValorComissaoID "
                                   "PRIMARY KEY, ValorInicial DOUBLE, ValorFinal DOUBLE, PercentualComissao DOUBLE)"),
                    adicionar("Lancamento", "LancamentoComissaoID", "LONG"),
                    fk("FK_Lancamento_LancamentoComissao", "Lancamento", "LancamentoComissaoID", "Lancamento", "LancamentoID"),
                    QStringLiteral("CREATE TABLE ProdutoCompatibilidade (UnidadeOperacionalID LONG NOT NULL, "
                                   "ProdutoCompatibilidadeID LONG, ProdutoOriginalID LONG, ProdutoCompativelID LONG)"),
                    fk("FK_ProdutoCompatibilidade_ProdutoOriginal", "ProdutoCompatibilidade", "ProdutoOriginalID", "Produto",
                       "ProdutoID"),
                    fk("FK_ProdutoCompatibilidade_ProdutoCompativel", "ProdutoCompatibilidade", "ProdutoCompativelID", "Produto",
                       "ProdutoID"),
                });
}

// Version 31: employees, contracts, and the party columns moved into Pessoa.
void passo31(C& c)
{
    passo31TabelasDeApoio(c);
    passo31ColunasDoFuncionarioEDaPessoa(c);
    passo31Telas(c);
    passo31Contratos(c);
    passo31CadastrosNaPessoa(c);
    passo31SituacoesEComissoes(c);
}

// Version 32: commissions and the personal income-tax table.
void passo32(C& c)
{
    executar(c, {
                    QStringLiteral("CREATE TABLE TabelaPF (TabelaPFID LONG CONSTRAINT TabelaPFID PRIMARY KEY, ValorInicial DOUBLE, "
                                   "ValorFinal DOUBLE, PercentualImposto DOUBLE, ValorDeducao DOUBLE)"),
                    QStringLiteral("INSERT INTO TabelaPF (TabelaPFID, ValorInicial, ValorFinal, PercentualImposto, ValorDeducao) "
                                   "VALUES (1, 0, 1164, 0, 0)"),
                    QStringLiteral("INSERT INTO TabelaPF (TabelaPFID, ValorInicial, ValorFinal, PercentualImposto, ValorDeducao) "
                                   "VALUES (2, 1164.01, 2326, 15, 174.60)"),
                    QStringLiteral("INSERT INTO TabelaPF (TabelaPFID, ValorInicial, ValorFinal, PercentualImposto, ValorDeducao) "
                                   "VALUES (3, 2326.01, 999999999999, 27.5, 465.35)"),
                    QStringLiteral("CREATE TABLE Comissao (ComissaoID LONG CONSTRAINT ComissaoID PRIMARY KEY, VendedorID LONG, "
                                   "VinculoID LONG, DataInicial DATE, DataFinal DATE, TipoPercentualID LONG, Percentual DOUBLE, "
                                   "PlanoContaID LONG, TipoLancamentoID LONG, DataVencimento DATE, UsuarioInclusao LONG, "
                                   "DataInclusao DATE, UnidadeOperacionalID LONG NOT NULL)"),
                    fk("FK_Comissao_PessoaFuncionario", "Comissao", "VendedorID", "PessoaFuncionario", "PessoaID"),
                    fk("FK_Comissao_PlanoConta", "Comissao", "PlanoContaID", "PlanoConta", "PlanoContaID"),
                    fk("FK_Comissao_TipoLancamento", "Comissao", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"),
                    adicionar("Lancamento", "ComissaoID", "LONG"),
                    adicionar("Lancamento", "ValorImposto", "DOUBLE"),
                    adicionar("Lancamento", "ValorBruto", "DOUBLE"),
                    adicionar("Lancamento", "ValorDeducao", "DOUBLE"),
                    fk("FK_Lancamento_Comissao", "Lancamento", "ComissaoID", "Comissao", "ComissaoID"),
                    QStringLiteral("CREATE TABLE RelatorioComissao (LancamentoID TEXT(50), Nome TEXT(100), DataVencimento DATE, "
                                   "ValorPagar DOUBLE, ValorImposto DOUBLE, ValorTotal DOUBLE, NumeroHD TEXT(50))"),
                    inserirTela(77, "Processamento de Comissões", "frmComis"),
                    inserirTela(78, "Relatório de Comissões", "frmRelCV"),
                    inserirTela(79, "Tabela de Imposto de Renda PF", "frmImpPF"),
                });
}

// Version 33: relationship centre.
void passo33(C& c)
{
    executar(c, {
                    // Field 61 carried the name of field 3, so its coordinates went to field 3.
                    QStringLiteral("UPDATE CampoNota SET NomeCampo = %1 WHERE CampoNotaID = 61").arg(tx("Número da Nota Rodapé")),
                    QStringLiteral("UPDATE CoordenadaNota SET CampoNotaID = 61 WHERE CampoNotaID = 3 AND (Ordem = 61 OR Ordem = 65)"),
                    remover("RelatorioClienteAnalitico", "Email"),
                    adicionar("RelatorioClienteAnalitico", "Email", "TEXT(200)"),
                    remover("RelatorioClienteSintetico", "Email"),
                    adicionar("RelatorioClienteSintetico", "Email", "TEXT(200)"),
                    adicionar("Pessoa", "EmailTemp", "TEXT(200)"),
                    QStringLiteral("UPDATE Pessoa SET EmailTemp = Email"),
                    remover("Pessoa", "Email"),
                    adicionar("Pessoa", "Email", "TEXT(200)"),
                    QStringLiteral("UPDATE Pessoa SET Email = EmailTemp"),
                    remover("Pessoa", "EmailTemp"),
                    QStringLiteral("CREATE TABLE TipoOcorrencia (TipoOcorrenciaID LONG CONSTRAINT TipoOcorrenciaID PRIMARY KEY, "
                                   "Descricao TEXT(50))"),
                    QStringLiteral("CREATE TABLE Ocorrencia (OcorrenciaID LONG CONSTRAINT OcorrenciaID PRIMARY KEY, PessoaID LONG, "
                                   "TipoOcorrenciaID LONG, Descricao TEXT(100), UsuarioInclusaoID LONG, DataInclusao DATE, "
                                   "HoraInclusao TEXT(5), Retornar YESNO, DataRetorno DATE, HoraRetorno TEXT(5), "
                                   "Detalhamento MEMO, UnidadeOperacionalID LONG NOT NULL)"),
                    fk("FK_Ocorrencia_Pessoa", "Ocorrencia", "PessoaID", "Pessoa", "PessoaID"),
                    fk("FK_Ocorrencia_TipoOcorrencia", "Ocorrencia", "TipoOcorrenciaID", "TipoOcorrencia", "TipoOcorrenciaID"),
                    fk("FK_Ocorrencia_Usuario", "Ocorrencia", "UsuarioInclusaoID", "PessoaUsuario", "PessoaID"),
                    QStringLiteral("CREATE TABLE RelatorioFluxoCaixa (Linha TEXT(200), LinhaNegrito TEXT(200), NumeroHD TEXT(50))"),
                    adicionar("SaldoProduto", "Acertados", "DOUBLE"),
                    adicionar("SaldoProdutoTerceiro", "Acertados", "DOUBLE"),
                    adicionar("Servico", "NaturezaID", "LONG"),
                    fk("FK_Servico_Natureza", "Servico", "NaturezaID", "Natureza", "NaturezaID"),
                    adicionar("Atividade", "ServicoID", "LONG"),
                    fk("FK_Atividade_Servico", "Atividade", "ServicoID", "Servico", "ServicoID"),
                    QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (2, 5)"),
                    inserirTela(80, "Central de Relacionamentos", "frmCRM"),
                    inserirTela(81, "Tipos de Ocorrências", "frmTOcor"),
                    inserirTela(82, "Relatório de Alocações de Recursos", "frmRelAR"),
                    inserirTela(83, "Relatório de Ocorrências", "frmReOco"),
                });
}

} // namespace

FuncaoPasso passos14a33(int versao)
{
    switch (versao) {
    case 14: return passo14;
    case 15: return passo15;
    case 16: return passo16;
    case 17: return passo17;
    case 18: return passo18;
    case 19: return passo19;
    case 20: return passo20;
    case 21: return passo21;
    case 22: return passo22;
    case 23: return passo23;
    case 24: return passo24;
    case 25: return passo25;
    case 26: return passo26;
    case 27: return passo27;
    case 28: return passo28;
    case 29: return passo29;
    case 30: return passo30;
    case 31: return passo31;
    case 32: return passo32;
    case 33: return passo33;
    default: return nullptr;
    }
}

} // namespace schema
