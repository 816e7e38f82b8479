// Upgrade steps 61 to 72: the last steps written in the desktop dialect for every database type.
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

using C = ColunaDef;

void cada(ContextoPasso& c, const QString& tabela, const QList<ColunaDef>& colunas)
{
    executar(c, sqlAdicionarColunaACada(DialetoPasso::Access, 0, tabela, colunas));
}

QList<ColunaDef> mesmoTipo(const QStringList& nomes, const QString& tipo)
{
    QList<ColunaDef> l;
    for (const QString& n : nomes) l << C{n, tipo};
    return l;
}

QList<ColunaDef> colunasRelatorioRPS(const QString& larguraDiscriminacao)
{
    QList<ColunaDef> l = {{"RelatorioRPSID", "CHAVE"}, {"Numero", "TEXT(10)"}, {"DataEmissao", "TEXT(10)"}, {"Titulo", "TEXT(100)"}, {"NomeTomador", "TEXT(150)"}, {"CNPJTomador", "TEXT(20)"}, {"IMunicipalTomador", "TEXT(20)"}, {"EnderecoTomador", "TEXT(255)"}, {"MunicipioTomador", "TEXT(20)"}, {"UFTomador", "TEXT(2)"}, {"emailTomador", "TEXT(100)"}};
    for (int n = 1; n <= 10; ++n) {
        l << C{QStringLiteral("DiscriminacaoLinha%1").arg(n), larguraDiscriminacao};
        l << C{QStringLiteral("Qtde%1").arg(n), "TEXT(10)"};
        l << C{QStringLiteral("ValorServicoLinha%1").arg(n), "TEXT(10)"};
    }
    l << C{"ValorTotalServico", "TEXT(200)"} << C{"CodigoDescricaoServico", "TEXT(200)"}
      << C{"TotalDeducao", "TEXT(20)"} << C{"BaseCalculoISS", "TEXT(20)"} << C{"AliquotaISS", "TEXT(5)"}
      << C{"ValorDevidoISS", "TEXT(20)"} << C{"ValorRetidoISS", "TEXT(20)"}
      << C{"ValorRetidoPisCofinsCSLL", "TEXT(20)"} << C{"ValorRetidoINSS", "TEXT(20)"}
      << C{"ValorRetidoIRRF", "TEXT(20)"} << C{"OutrasInformacoes", "TEXT(20)"};
    return l;
}

QString textoConsultado(ContextoPasso& c, const QString& sql)
{
    db::Recordset rs = consultar(c, sql);
    const QString t = rs.eof() ? QString() : rs.campo(0).toString();
    rs.fechar();
    return t;
}

// Version 61 item 18: settled titles become settlements, their surcharge and discount
// become settled titles of their own that point at the settlement.
void migrarBaixas(ContextoPasso& c)
{
    db::Recordset rs = consultar(
        c, QStringLiteral("SELECT LancamentoID, PessoaID, SensoLancamentoID, TipoLancamentoID, ContaMovimentoID, "
                          "NumeroDocumento, Descricao, ValorOriginal, Desconto, Acrescimo, ValorBaixa, CentroCustoID, "
                          "DataBaixa, NumeroParcela, ContaCaixaID, DataBaixaSistema, UnidadeOperacionalID, "
                          "UsuarioInclusao, DataInclusao FROM Lancamento WHERE SituacaoID = 6"));
    long n = 1;
    while (!rs.eof()) {
        const db::Valor banco = rs.campo("ContaMovimentoID");
        const QString contaMovimento = banco.isNull() ? QStringLiteral("Null") : literalInteiro(banco);
        const QString contaCaixa = banco.isNull() ? literalInteiro(rs.campo("ContaCaixaID")) : QStringLiteral("Null");
        c.sql(QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, TipoLancamentoID, "
                             "ContaMovimentoID, ContaCaixaID, NumeroDocumentoBaixa, Descricao, ValorOriginalBaixa, "
                             "ValorTotalBaixa, NumeroParcela, DataBaixa, DataBaixaSistema) VALUES (%1, %2, %3, %4, %5, "
                             "%6, %7, %8, %9, %10, %11, %12)")
                  .arg(QString::number(n), literalInteiro(rs.campo("LancamentoID")), literalInteiro(rs.campo("TipoLancamentoID")),
                       contaMovimento, contaCaixa, literalTexto(rs.campo("NumeroDocumento")),
                       literalTexto(rs.campo("Descricao")), literalNumero(rs.campo("ValorOriginal")),
                       literalNumero(rs.campo("ValorBaixa")), literalInteiro(rs.campo("NumeroParcela")),
                       literalData(rs.campo("DataBaixa")), literalData(rs.campo("DataBaixaSistema"))));

        const double acrescimo = rs.campo("Acrescimo").toDouble();
        const double desconto = rs.campo("Desconto").toDouble();
        if (acrescimo > 0 || desconto > 0) {
            const db::Valor tipo = rs.campo("TipoLancamentoID");
            const db::Valor pessoa = rs.campo("PessoaID");
            const QString tipoTexto = tipo.isNull() ? QString() : textoConsultado(c, QStringLiteral("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = %1").arg(tipo.toLongLong()));
            const QString nome = pessoa.isNull() ? QString() : textoConsultado(c, QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = %1").arg(pessoa.toLongLong()));
            const QString cauda = tipoTexto + QStringLiteral(" nº ") + rs.campo("NumeroDocumento").toString()
                                  + QStringLiteral(" - ") + nome;
            // A surcharge row is TipoContaAcerto 1 and a discount row 2, as the titles read them.
            auto acerto = [&](int senso, const QString& inicio, double valor, int tipoAcerto) {
                const long chave = proximoID(QStringLiteral("Lancamento"));
                c.sql(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                                     "SituacaoID, NotaFiscalID, TransacaoID, ContaMovimentoID, ContaCaixaID, "
                                     "SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, Descricao, "
                                     "NumeroDocumento, DataEmissao, DataVencimento, ValorOriginal, Acrescimo, "
                                     "LancamentoBaixasID, TipoContaAcerto, UsuarioInclusao, DataInclusao) VALUES "
                                     "(%1, %2, %3, 6, Null, Null, Null, Null, %4, %5, 4, %6, %7, %8, %9, %9, %10, "
                                     "%10, %11, %12, %13, %14)")
                          .arg(QString::number(chave), literalInteiro(rs.campo("UnidadeOperacionalID")),
                               literalInteiro(rs.campo("CentroCustoID")), QString::number(senso),
                               literalInteiro(tipo), literalInteiro(pessoa), literalTexto(inicio + cauda),
                               literalTexto(rs.campo("NumeroDocumento")), literalData(rs.campo("DataBaixa")),
                               literalNumero(valor), QString::number(n), QString::number(tipoAcerto),
                               literalInteiro(rs.campo("UsuarioInclusao")), literalData(rs.campo("DataInclusao"))));
            };
            if (acrescimo > 0) acerto(1, QStringLiteral("Acrescimos/Juros cfe. "), acrescimo, 1);
            if (desconto > 0) acerto(2, QStringLiteral("Descontos/Abatimento cfe. "), desconto, 2);
        }
        ++n;
        rs.moveNext();
    }
    rs.fechar();
}

void msVersao61(ContextoPasso& c)
{
    c.sql(criar("RPS", {{"RPSID", "CHAVE"}, {"NumeroRPS", "LONG"}, {"TransacaoID", "LONG"}, {"TipoRPS", "LONG"}, {"Descricao", "TEXT(30)"}, {"NumeroNota", "TEXT(30)"}, {"UnidadeOperacionalID", "LONG"}}));
    c.sql(criarTrabalho("RelatorioRPS", colunasRelatorioRPS("TEXT(50)")));
    c.sql(adicionarVarias("Configuracao", {{"OptanteSimplesFederal", "LONG"}, {"AliquotaSimplesFederal", "DOUBLE"}}));
    c.sql(adicionarVarias("Lancamento", {{"LancamentoBaixasID", "LONG"}, {"ValorOriginalSaldo", "DOUBLE"}, {"TipoContaAcerto", "LONG"}, {"TipoLancamentoFinanceiro", "LONG"}, {"LancamentoContrapartida", "LONG"}}));
    c.sql(criar("LancamentoBaixas",
                {{"LancamentoBaixasID", "CHAVE"}, {"ContaMovimentoID", "LONG"}, {"ContaCaixaID", "LONG"}, {"LancamentoID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"NumeroDocumentoBaixa", "TEXT(30)"}, {"Descricao", "TEXT(150)"}, {"ValorOriginalBaixa", "DOUBLE"}, {"ValorTotalBaixa", "DOUBLE"}, {"DataBaixa", "DATE"}, {"DataBaixaSistema", "DATE"}, {"UsuarioInclusao", "LONG"}, {"NumeroParcela", "LONG"}, {"DataAlteracao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataFechamento", "DATE"}}));
    c.sql(fk("FK_Lancamento_LancamentoBaixas", "LancamentoBaixas", "LancamentoID", "Lancamento", "LancamentoID"));
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 12, QStringLiteral("Unificado")));
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 13, QStringLiteral("Cancelado")));
    c.sql(adicionarVarias("ContaMovimento", {{"DataInicial", "DATE"}, {"SaldoInicial", "DOUBLE"}}));
    c.sql(adicionarVarias("ContaCaixa", {{"DataInicial", "DATE"}, {"SaldoInicial", "DOUBLE"}}));
    c.sql(criarTrabalho("RelatorioExtrato", {{"RelatorioExtratoID", "CHAVE"}, {"Data", "DATE"}, {"Documento", "TEXT(20)"}, {"Descricao", "TEXT(150)"}, {"Entrada", "TEXT(20)"}, {"Saida", "TEXT(20)"}, {"Saldo", "DOUBLE"}}));
    c.sql(adicionarVarias("GrupoServico", {{"CodigoPrefeitura", "TEXT(20)"}, {"AliquotaISS", "DOUBLE"}}));

    c.sql(criar("ModeloNF", {{"ModeloNFID", "CHAVE"}, {"Descricao", "TEXT(100)"}}));
    const QList<QPair<int, QString>> modelos = {
        {1, QStringLiteral("Nota Fiscal Modelo 1 ou 1-A")},
        {6, QStringLiteral("Nota Fiscal/Conta de Energia Elétrica, Modelo 6")},
        {7, QStringLiteral("Nota Fiscal de Serviços de TRansportes, Modelo 7")},
        {8, QStringLiteral("Conhecimento de Transporte Rodoviario de Cargas, Modelo 8")},
        {9, QStringLiteral("Conhecimento de Transporte Aquaviário de Cargas, Modelo 9")},
        {10, QStringLiteral("Conhecimento Aéreo, Modelo 10")},
        {11, QStringLiteral("Conhecimento de Transporte Ferroviário de Cargas, Modelo 11")},
        {21, QStringLiteral("Nota Fiscal de Serviço de Comunicação, Modelo 21")},
        {22, QStringLiteral("Nota Fiscal de Serviço de Telecomunicações, Modelo 22")},
        {26, QStringLiteral("Conhecimento de Transporte Multimodal de cargas, Modelo 26")},
        {100, QStringLiteral("Nota Fiscal de Serviço (Tributado), Série A")},
        {101, QStringLiteral("Nota Fiscal de Serviço (Isento), Série C")},
        {102, QStringLiteral("Nota Fiscal Fatura de Serviço, Série F")},
    };
    for (const auto& [id, texto] : modelos) c.sql(sqlInserirCodigo("ModeloNF", "ModeloNFID", id, texto));
    c.sql(criar("ModeloNotaUnidadeOperacional",
                {{"ModeloNotaUnidadeOperacionalID", "CHAVE"}, {"UnidadeOperacionalID", "LONG NOT NULL"}, {"TipoNotaID", "LONG"}, {"ModeloNFID", "LONG"}, {"NumeroMaximoItens", "LONG"}, {"NotaFiscalEletronica", "YESNO"}}));
    c.sql(adicionar("TransacaoServico", "ComplementoServico", "TEXT(50)"));
    c.sql(adicionar("TempNotaServico", "ComplementoServico", "TEXT(50)"));
    c.sql(criar("Especie", {{"EspecieID", "CHAVE"}, {"Descricao", "TEXT(50)"}}));
    c.sql(adicionarVarias("Produto", {{"EspecieID", "LONG"}, {"PesoBruto", "DOUBLE"}, {"PesoLiquido", "DOUBLE"}, {"QuantidadeEmbalagem", "DOUBLE"}}));

    QList<ColunaDef> preco = {{"ProdutoID", "CHAVE"}};
    preco << mesmoTipo({"AValorCompra", "AAliquotaIPI", "AIPI", "AAliquotaICMS", "AICMS", "AFrete", "AAliquotaFrete",
                        "AICMSFrete", "AOutrosCustos", "BCustosFixosMensais", "CCustosFixosMensais", "DCustosFixos",
                        "DIPI", "DICMS", "DSimples", "DComissao", "DFrete", "DCustoFinanceiro", "DLucro",
                        "EMarkupDivisor", "EMarkupMultiplicador", "FPrecoCalculado"},
                       "DOUBLE");
    c.sql(criar("ProdutoFormatacaoPreco", preco));

    c.sql(criarTrabalho(
        "RelatorioFinanceiro",
        {{"RelatorioFinanceiroID", "CHAVE"}, {"LancamentoID", "LONG"}, {"Nome", "TEXT(150)"}, {"NumeroDocumento", "TEXT(30)"}, {"DataVencimento", "DATE"}, {"DiasAtraso", "LONG"}, {"DataInclusao", "DATE"}, {"ValorOriginal", "DOUBLE"}, {"ValorOriginalSaldo", "DOUBLE"}, {"DescricaoTipo", "TEXT(30)"}, {"DescricaoSituacao", "TEXT(30)"}, {"LancamentoBaixasID", "LONG"}, {"ContaMovimentoID", "LONG"}, {"ContaCaixaID", "LONG"}, {"DataBaixa", "DATE"}, {"ValorOriginalBaixa", "DOUBLE"}, {"Variacao", "DOUBLE"}, {"ValorTotalBaixa", "DOUBLE"}, {"ContaBaixa", "TEXT(30)"}}));
    c.sql(adicionarVarias("NotaFiscal",
                          {{"NotafiscalEletronica", "YESNO"}, {"Cancelado", "YESNO"}, {"MotivoID", "LONG"}}));
    c.sql(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = ValorOriginal WHERE SituacaoID IN (1, 3, 5)"));

    migrarBaixas(c);

    c.sql(sqlRenomearTela(36, QStringLiteral("Contas a Receber/Pagar - Lançamentos"), QStringLiteral("frmCLanca")));
    c.sql(sqlRenomearTela(37, QStringLiteral("Contas a Receber/Pagar - Baixas"), QStringLiteral("frmCBLan")));
    const QList<std::tuple<int, QString, QString>> telas = {
        {86, "Extrato de Contas", "frmReExtr"},
        {87, "Cancelamento de Nota Fiscal", "frmCanNF"},
        {88, "Emissão de RPS - São Paulo", "frmGRPS"},
        {89, "Geração do Arquivo de NFe - Serviços", "frmGNFSE"},
        {90, "Emissão de Duplicatas Unificada / Avulsas", "frmDPUni"},
        {91, "Tabela de Preços de Venda e Serviços", "frmTPreco"},
        {92, "Relatório de Tabela de Preços de Venda e Serviços", "frmRelTabPreco"},
        {93, "Plano de contas Financeiro", "frmPCGFi"},
        {94, "Relatório de Cobrança - Contratos", "frmCobra"},
        {95, "Processamento de Serviços Mensais", "frmSerMe"},
        {96, "Extra Projetos", "frmContG"},
        {97, "Movimento de Caixas/Bancos", "frmPExtr"},
        {98, "Lançamento Financeiro - Caixa/Banco", "frmAplic"},
    };
    for (const auto& [id, texto, form] : telas) c.sql(sqlInserirTela(id, texto, form));
    c.sql(sqlInserirCodigo("Senso", "SensoID", 4, QStringLiteral("Transferencia - Entrada")));
    c.sql(sqlInserirCodigo("Senso", "SensoID", 5, QStringLiteral("Transferencia - Saida")));
}

void msVersao62(ContextoPasso& c)
{
    c.sql(sqlInserirTela(99, QStringLiteral("Lista de Produtos em Estoque"), QStringLiteral("frmLisEs")));
    c.sql(sqlInserirCampoNota(83, QStringLiteral("Base de Calculo ISS")));
    c.sql(sqlInserirCampoNota(84, QStringLiteral("Código do Serviço")));
    inserirCoordenadasPadrao(c, {2, 3}, {83, 84, 66, 67, 68, 69, 81, 63}, 100, 15100, 51, 8);
    c.sql(adicionar("ContaMovimento", "DigitoAgencia", "LONG"));
    c.sql(adicionar("ContaMovimento", "DigitoConta", "LONG"));

    QList<ColunaDef> carteira = {{"CarteiraCobrancaID", "CHAVE"}, {"Codigo", "TEXT(10)"}, {"BancoID", "LONG"}, {"Exibir", "YESNO"}, {"LocalPagamento", "TEXT(150)"}, {"EspecieDocumento", "TEXT(10)"}, {"Aceite", "YESNO"}, {"DiasRecebimento", "LONG"}, {"TaxaMulta", "DOUBLE"}, {"TaxaJurosDia", "DOUBLE"}};
    for (int i = 1; i <= 6; ++i) carteira << C{QStringLiteral("Observacao%1").arg(i), "TEXT(150)"};
    c.sql(criar("CarteiraCobranca", carteira));
    c.sql(fk("FK_CarteiraCobranca_PessoaBanco", "CarteiraCobranca", "BancoID", "PessoaBanco", "PessoaID"));
    c.sql(QStringLiteral("INSERT INTO CarteiraCobranca (CarteiraCobrancaID, Codigo, Exibir, LocalPagamento, "
                         "EspecieDocumento, Aceite, DiasRecebimento, TaxaMulta, TaxaJurosDia) VALUES (1, '175', FALSE, "
                         "'Pagável em qualquer agência bancária', Null, FALSE, 0, 0, 0)"));
    c.sql(sqlInserirTela(100, QStringLiteral("Carteiras de Cobrança"), QStringLiteral("frmCarte")));
    c.sql(adicionar("Lancamento", "CarteiraCobrancaID", "LONG"));
    c.sql(fk("FK_Lancamento_CarteiraCobranca", "Lancamento", "CarteiraCobrancaID", "CarteiraCobranca",
             "CarteiraCobrancaID"));
}

void msVersao63(ContextoPasso& c)
{
    QList<ColunaDef> mensagem = {{"LancamentoID", "CHAVE"}};
    for (int i = 1; i <= 9; ++i) mensagem << C{QStringLiteral("Observacao%1").arg(i), "TEXT(150)"};
    for (int i = 1; i <= 14; ++i) mensagem << C{QStringLiteral("Mensagem%1").arg(i), "TEXT(150)"};
    c.sql(criar("MensagemBoleto", mensagem));
    c.sql(adicionar("Lancamento", "NossoNumero", "TEXT(30)"));
    c.sql(sqlInserirCodigo("TipoLancamento", "TipoLancamentoID", 7, QStringLiteral("Em Cartório")));
    c.sql(criarTrabalho("RelatorioAnaliseCMV",
                        QList<ColunaDef>{{"RelatorioAnaliseCMVID", "CHAVE"}, {"Referencia", "TEXT(50)"}, {"Descricao", "TEXT(100)"}}
                            + mesmoTipo({"ValorEstoqueInicial", "ValorCompras", "ValorEstoqueFinal", "ValorCusto",
                                         "ValorVenda", "ValorResultado"},
                                        "DOUBLE")));
    c.sql(criar("ProdutoSerie", {{"ProdutoSerieID", "CHAVE"}, {"ProdutoID", "LONG"}, {"TransacaoID", "LONG"}, {"ProducaoID", "LONG"}, {"PessoaID", "LONG"}, {"NumeroSerie", "TEXT(100)"}}));
    c.sql(adicionar("Producao", "Lote", "LONG"));
    const QList<std::tuple<int, QString, QString>> telas = {
        {101, "Relatório de Produtos por Lote/Série", "frmRelLote"},
        {102, "Relatório de Inventário por Lote/Série", "frmRelILote"},
        {103, "Relatório de Contratos e Objetos", "frmRelcon"},
        {104, "Relatório de Fluxo de Caixa", "frmReFlu"},
        {105, "Relatório de Extrato de Contas", "frmReExtr"},
        {106, "Relatório de Contas à Receber/Pagar - Lançamentos", "frmRLanc"},
        {107, "Relatório de Contas à Receber/Pagar - Baixas", "frmRBLanc"},
        {108, "Relatório de Requisições de Itens", "frmRelRq"},
        {109, "Relatório de Análise do Custo de Mercadoria Vendida por Itens", "frmReCPr"},
        {110, "Relatório de Fluxo de Caixa Financeiro", "frmReFlx"},
        {111, "Análise Trimestral de Compras e Vendas", "frmReACV"},
    };
    for (const auto& [id, texto, form] : telas) c.sql(sqlInserirTela(id, texto, form));
    c.sql(adicionar("Configuracao", "BloqueioVendaNegativa", "YESNO"));
    c.sql(adicionar("Configuracao", "ProdutoLote", "YESNO"));
    c.sql(adicionar("Produto", "UltimoNumeroSerie", "LONG"));

    c.sql(criarTrabalho("RelatorioAnaliseACV",
                        QList<ColunaDef>{{"RelatorioAnaliseACVID", "CHAVE"}, {"CodigoProduto", "TEXT(50)"}, {"DescricaoProduto", "TEXT(100)"}}
                            + mesmoTipo({"PriVenda", "PriCompra", "SegVenda", "SegCompra", "TriVenda", "TriCompra",
                                         "TotVenda", "TotCompra", "MedVenda", "MedCompra", "QuantidadeEstoqueAtual",
                                         "ValorEstoqueAtual"},
                                        "DOUBLE")));
    c.sql(criarTrabalho("RelatorioFuxoCaixaAnalitico",
                        QList<ColunaDef>{{"RelatorioFuxoCaixaAnaliticoID", "CHAVE"}, {"DataVencimento", "DATE"}, {"NumeroDocumento", "TEXT(50)"}, {"NomeCliente", "TEXT(100)"}, {"DataEmissao", "DATE"}}
                            + mesmoTipo({"ValorAReceber", "ValorAPagar", "ValorRecebido", "ValorPago", "ValorSaldoDia"},
                                        "DOUBLE")));
    c.sql(criarTrabalho("RelatorioFluxoCaixaResumido", {{"RelatorioFluxoCaixaResumidoID", "CHAVE"},
                                                        {"Descricao", "TEXT(255)"},
                                                        {"Valor", "DOUBLE"}}));
    c.sql(criarTrabalho("RelatorioFuxoCaixaEntradas", {{"RelatorioFuxoCaixaEntradasID", "CHAVE"}, {"Data", "DATE"}, {"Entradas", "DOUBLE"}, {"Saidas", "DOUBLE"}, {"Saldo", "DOUBLE"}}));
}

void msVersao64(ContextoPasso& c)
{
    c.sql(remover("RelatorioFluxoCaixaResumido", "Valor"));
    c.sql(adicionar("RelatorioFluxoCaixaResumido", "ValorPrevisto", "DOUBLE"));
    c.sql(adicionar("RelatorioFluxoCaixaResumido", "ValorRealizado", "DOUBLE"));

    c.sql(adicionar("PacoteVendaItem", "QuantidadeA", "DOUBLE"));
    db::Recordset rs = consultar(
        c, QStringLiteral("SELECT PacoteVendaItemID, Quantidade FROM PacoteVendaItem ORDER BY PacoteVendaItemID"));
    while (!rs.eof()) {
        c.sql(QStringLiteral("UPDATE PacoteVendaItem SET QuantidadeA = %1 WHERE PacoteVendaItemID = %2")
                  .arg(literalNumero(rs.campo(1).toDouble()), literalNumero(rs.campo(0).toDouble())));
        rs.moveNext();
    }
    rs.fechar();
    c.sql(remover("PacoteVendaItem", "Quantidade"));
    c.sql(adicionar("PacoteVendaItem", "Quantidade", "DOUBLE"));
    c.sql(QStringLiteral("UPDATE PacoteVendaItem SET Quantidade = QuantidadeA"));
    c.sql(remover("PacoteVendaItem", "QuantidadeA"));
}

void msVersao65(ContextoPasso& c)
{
    c.sql(adicionar("Configuracao", "PedidoPadronizado", "YESNO"));
    QList<ColunaDef> etiqueta = {{"EtiquetaMalaPadraoID", "CHAVE"}};
    for (const char* coluna : {"A", "B", "C"})
        for (int linha = 1; linha <= 5; ++linha)
            etiqueta << C{QStringLiteral("Coluna%1Linha%2").arg(QLatin1String(coluna)).arg(linha), "TEXT(255)"};
    c.sql(criarTrabalho("EtiquetaMalaPadrao", etiqueta));

    const QList<std::tuple<int, QString, QString>> telas = {
        {112, "Layout de Pedido de Venda", "frmCPvda"},
        {113, "Devolução de Titulo Negociado", "frmDevTi"},
        {114, "Gráfico Fluxo de Caixa Financeiro", "frmGFcx"},
        {115, "Controle de Itens por Número de Série", "frmProSe"},
    };
    for (const auto& [id, texto, form] : telas) c.sql(sqlInserirTela(id, texto, form));

    c.sql(criar("CoordenadaPedido",
                {{"CoordenadaPedidoID", "CHAVE"}, {"GrupoPedido", "LONG"}, {"Ordem", "LONG"}, {"DescricaoCampo", "TEXT(255)"}, {"Linha", "LONG"}, {"Coluna", "LONG"}, {"TamanhoFonte", "LONG"}, {"Negrito", "YESNO"}, {"Imprimir", "YESNO"}, {"NomeFonte", "TEXT(100)"}, {"ConteudoImpresso", "TEXT(200)"}}));
    struct Campo {
        int id, grupo;
        const char* descricao;
        int linha, coluna;
    };
    static const Campo campos[] = {
        {1, 1, "Número do Pedido", 1400, 7000},
        {2, 1, "Nome da Unidade Operacional", 200, 50},
        {3, 1, "Endereço, Numero - Complemento Unidade Operacional", 400, 50},
        {4, 1, "Bairro, Cidade/Estado - CEP da Unidade Operacional", 600, 50},
        {5, 1, "CNPJ da Unidade Operacional", 1000, 50},
        {6, 1, "Inscrição Estadual Unidade Operacional", 1000, 3000},
        {7, 1, "Fones da Unidade Operacional", 800, 50},
        {8, 1, "E-mail unidade Operaciaonal", 1200, 50},
        {9, 1, "website unidade operacional", 1200, 3000},
        {10, 1, "Nome Cliente", 2400, 50},
        {11, 1, "Endereço, Numero - Complemento do cliente", 2600, 50},
        {12, 1, "Bairro, Cidade/Estado + CEP do cliente", 2800, 50},
        {13, 1, "CNPJ do cliente", 3200, 50},
        {14, 1, "Inscrição Estadual do cliente", 3200, 2000},
        {15, 1, "Data do Pedido", 1400, 50},
        {16, 1, "Nome do Vendedor", 1800, 50},
        {17, 1, "Prazo de Entrega", 2000, 50},
        {18, 1, "Total dos Itens Vendidos", 3600, 50},
        {19, 1, "Total dos Serviços Vendidos", 3600, 3500},
        {20, 1, "Total Geral", 3600, 7000},
        {21, 1, "Projeção IPI", 3800, 50},
        {22, 1, "Projeção ISS Retido", 3800, 2000},
        {23, 1, "Projeção ICMS", 3800, 4000},
        {24, 1, "Projeção Pis, Cofins e CSSL Retidos", 3800, 6000},
        {25, 1, "Projeção IRRF", 3800, 8000},
        {26, 1, "Projeção INSS Retido", 3800, 10000},
        {27, 2, "Referência do Produto", 4200, 50},
        {28, 2, "Quantidade do Produto", 4200, 1200},
        {29, 2, "Unidade do Produto", 4200, 2000},
        {30, 2, "Descrição do Produto", 4200, 2500},
        {31, 2, "Valor Unitário do Produto", 4200, 6000},
        {32, 2, "Valor Total do IPI", 4200, 7000},
        {33, 2, "Valor Sub-Total do Produto", 4200, 9000},
        {34, 2, "Referência do Serviço", 4200, 50},
        {35, 2, "Quantidade do Serviço", 4200, 5000},
        {36, 2, "Valor Unitário do Serviço", 4200, 6000},
        {37, 2, "Valor Total do Serviço", 4200, 7000},
        {38, 3, "Condição de Pagamento", 8000, 50},
        {39, 3, "Parcela - Vencimento - Valor", 8000, 1200},
        {40, 3, "Outras Informações", 8500, 50},
        {41, 3, "Assinatura do Cliente", 9000, 50},
        {42, 3, "Assinatura da Unidade Operacional", 9000, 3000},
        {43, 1, "Telefone do Cliente", 3000, 50},
        {44, 2, "Descrição do Serviço", 4400, 250},
    };
    for (const Campo& f : campos)
        c.sql(QStringLiteral("INSERT INTO CoordenadaPedido (CoordenadaPedidoID, GrupoPedido, DescricaoCampo, Linha, "
                             "Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) VALUES (%1, %2, %3, %4, %5, 8, 0, "
                             "%6, 'Arial')")
                  .arg(f.id)
                  .arg(f.grupo)
                  .arg(literalTexto(QString::fromUtf8(f.descricao)))
                  .arg(f.linha)
                  .arg(f.coluna)
                  .arg(f.id == 29 ? 0 : 1));

    const QList<QPair<int, QString>> tipos = {{8, "Nota Fiscal"}, {9, "Recibo"}, {10, "Nota Promissoria"}, {11, "Cupom Fiscal"}, {12, "Nota de Débito"}, {13, "Outros"}};
    for (const auto& [id, texto] : tipos) c.sql(sqlInserirCodigo("TipoLancamento", "TipoLancamentoID", id, texto));
    for (int tipo = 8; tipo <= 13; ++tipo)
        c.sql(QStringLiteral("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, TipoLancamentoID, "
                             "UnidadeOperacionalID) VALUES (%1, '- Diversos', %2, 7)")
                  .arg(proximoIDNegativo(QStringLiteral("CondicaoPagamento")))
                  .arg(tipo));

    c.sql(adicionar("Configuracao", "ImportarPedidoAprovado", "YESNO"));
    c.sql(adicionar("Lancamento", "DevolucaoTituloNegociado", "LONG"));
    c.sql(adicionar("ProdutoSerie", "DataVenda", "DATE"));
    c.sql(adicionar("ProdutoSerie", "Observacao", "DATE"));
}

void msVersao66(ContextoPasso& c)
{
    c.sql(sqlInserirTela(116, QStringLiteral("Duplicar Tabelas de Preço"), QStringLiteral("frmCTpre")));
    c.sql(sqlInserirTela(117, QStringLiteral("Auditoria em Itens de Estoque"), QStringLiteral("frmAuEst")));
    c.sql(adicionar("Transacao", "NumeroNotaManual", "TEXT(10)"));
    c.sql(adicionar("Transacao", "ModeloNFID", "LONG"));
    c.sql(fk("FK_Transacao_ModeloNF", "Transacao", "ModeloNFID", "ModeloNF", "ModeloNFID"));
    c.sql(adicionar("Producao", "OrdemServico", "TEXT(10)"));
    c.sql(adicionar("Produto", "IVASubstituicaoTributaria", "DOUBLE"));
    c.sql(adicionar("Produto", "SepararICMSSubst", "YESNO"));
    const QList<QPair<QString, QString>> st = {
        {"TransacaoProduto", "ValorBaseCalculoICMSSubst"},
        {"PreviaTransacaoProduto", "ValorBaseCalculoICMSSubst"},
        {"TransacaoProduto", "ValorICMSSubst"},
        {"PreviaTransacaoProduto", "ValorICMSSubst"},
        {"Transacao", "TotalBaseCalculoICMSSubst"},
        {"PreviaTransacao", "TotalBaseCalculoICMSSubst"},
        {"Transacao", "TotalICMSSubst"},
        {"PreviaTransacao", "TotalICMSSubst"},
        {"RelatorioTransacao", "ValorDoICMSSubst"},
    };
    for (const auto& [tabela, coluna] : st) c.sql(adicionar(tabela, coluna, "DOUBLE"));
    c.sql(criarTrabalho("RelatorioAuditoriaEstoque", {{"RelatorioAuditoriaEstoqueID", "CHAVE"}, {"Data", "DATE"}, {"TransacaoID", "LONG"}, {"Origem", "TEXT(20)"}, {"Entrada", "DOUBLE"}, {"Saida", "DOUBLE"}, {"Saldo", "DOUBLE"}}));
    c.sql(sqlInserirCodigo("ModeloNF", "ModeloNFID", 2, QStringLiteral("Nota Fiscal de Venda a Consumidor, modelo 2")));
    c.sql(criar("SerieNF", {{"SerieNFID", "CHAVE"}, {"ModeloNFID", "LONG"}, {"Serie", "LONG"}, {"Descricao", "TEXT(20)"}}));
    struct Serie {
        int id, modelo, serie;
        const char* descricao;
    };
    QList<Serie> series = {{1, 2, 1, "Série D"}, {2, 2, 2, "Série D Única"}, {3, 2, 3, "Série Única"}, {4, 1, 0, "Série Única"}, {5, 1, 1, "Série 1"}, {6, 1, 2, "Série 2"}, {7, 1, 3, "Série 3"}};
    int id = 8;
    for (int modelo : {6, 7, 8, 9, 10, 11, 21, 22, 26, 100, 101, 102}) series << Serie{id++, modelo, 0, "Série Única"};
    for (const Serie& s : series)
        c.sql(QStringLiteral("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (%1, %2, %3, %4)")
                  .arg(s.id)
                  .arg(s.modelo)
                  .arg(s.serie)
                  .arg(literalTexto(QString::fromUtf8(s.descricao))));
    c.sql(adicionar("Transacao", "SerieNFID", "LONG"));
    c.sql(adicionar("Historico", "DadosIVAICMS", "YESNO"));
    c.sql(adicionar("NotaFiscal", "NFEGerado", "YESNO"));
}

void msVersao67(ContextoPasso& c)
{
    c.sql(adicionar("Pessoa", "LimiteCredito", "DOUBLE"));
    c.sql(adicionar("Pessoa", "BloquearLimiteCredito", "YESNO"));
    c.sql(adicionar("ProdutoSerie", "ObservacaoA", "TEXT(255)"));
    c.sql(adicionar("Transacao", "PercentualComissaoVenda", "DOUBLE"));
    const QList<long> series =
        lerInteiros(c, QStringLiteral("SELECT ProdutoSerieID, Observacao FROM ProdutoSerie ORDER BY ProdutoSerieID"));
    if (!series.isEmpty()) c.sql(QStringLiteral("UPDATE ProdutoSerie SET ObservacaoA = Observacao"));
    c.sql(remover("ProdutoSerie", "Observacao"));
    c.sql(adicionar("ProdutoSerie", "Observacao", "TEXT(255)"));
    c.sql(QStringLiteral("UPDATE ProdutoSerie SET Observacao = ObservacaoA"));
    c.sql(remover("ProdutoSerie", "ObservacaoA"));

    c.sql(criar("ProdutoWeb",
                {{"ProdutoID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"FornecedorID", "LONG"}, {"CodigoCategoria", "LONG"}, {"TipoApresentacao", "LONG"}, {"TipoDestaque", "LONG"}, {"DataInicioOferta", "DATE"}, {"DataFinalOferta", "DATE"}, {"PrecoOferta", "DOUBLE"}, {"PesoCubico", "DOUBLE"}, {"Modelo", "TEXT(100)"}, {"CodigoMercadoLivre", "TEXT(100)"}, {"Disponibilidade", "TEXT(100)"}, {"Garantia", "TEXT(100)"}, {"FreteGratis", "TEXT(100)"}, {"NaoEnviar", "TEXT(100)"}}));
    c.sql(adicionar("TempNotaProduto", "ClassificacaoFiscal", "TEXT(20)"));
    c.sql(sqlInserirCampoNota(85, QStringLiteral("Classificação Fiscal por Produto")));
    inserirCoordenadasPadrao(c, {1, 3}, {85}, 72, 15100, 51, 8);
    c.sql(QStringLiteral("INSERT INTO CarteiraCobranca (CarteiraCobrancaID, Codigo, Exibir, LocalPagamento, "
                         "EspecieDocumento, Aceite, DiasRecebimento, TaxaMulta, TaxaJurosDia) VALUES (2, '09', FALSE, "
                         "'Pagável em qualquer agência bancária', Null, FALSE, 0, 0, 0)"));
    c.sql(adicionar("Pessoa", "FinanceiroSMTP", "TEXT(100)"));
    c.sql(adicionar("Pessoa", "FinanceiroEmail", "TEXT(150)"));
    // Holds the sealed form of the password, wider than the clear text.
    c.sql(adicionar("Pessoa", "FinanceiroSenha", "TEXT(255)"));
}

void msVersao68(ContextoPasso& c)
{
    c.sql(sqlInserirTela(118, QStringLiteral("Importação de Vendas - Tray Commerce"),
                         QStringLiteral("frmImportacaoProdutoWebTray")));
    c.sql(sqlInserirTela(119, QStringLiteral("Exportação de Itens - Tray Commerce"),
                         QStringLiteral("frmExportacaoProdutoWebTray")));
    c.sql(sqlInserirTela(120, QStringLiteral("Unificação de Transações"), QStringLiteral("frmUnirVenda")));
    c.sql(adicionar("Transacao", "Unificadora", "YESNO"));
    c.sql(adicionar("Transacao", "Unificada", "LONG"));
    c.sql(adicionar("RelatorioTransacao", "NumeroPedido", "TEXT(30)"));
    c.sql(adicionar("Configuracao", "GerarCodigoProduto", "YESNO"));
}

// Version 69 shortens a key name to 30 characters through a new column. A table already
// created with the short name keeps it: the five statements would only fail there.
void renomearChave(ContextoPasso& c, const QString& tabela, const QString& antiga, const QString& nova,
                   const QString& restricaoPk)
{
    if (!existeColuna(c, tabela, antiga) && existeColuna(c, tabela, nova)) return;
    c.sql(adicionar(tabela, nova, "LONG NOT NULL"));
    c.sql(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, nova, antiga));
    c.sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabela, antiga));
    c.sql(remover(tabela, antiga));
    c.sql(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(tabela, restricaoPk, nova));
}

QList<ColunaDef> colunasClienteAnalitico()
{
    QList<ColunaDef> l = {{"PessoaID", "LONG"}, {"NumeroHD", "TEXT(50)"}, {"Tipo", "TEXT(20)"}, {"DataInclusao", "DATE"}, {"Razao", "TEXT(100)"}, {"Fantasia", "TEXT(100)"}, {"Ie", "TEXT(50)"}, {"Cnpj", "TEXT(50)"}, {"Ccm", "TEXT(50)"}, {"Email", "TEXT(50)"}, {"Contato", "TEXT(50)"}, {"Atividade", "TEXT(50)"}, {"Observacao", "TEXT(255)"}};
    for (const char* tipo : {"Residencial", "Comercial", "Cobranca", "Entrega"}) {
        const QString k = QLatin1String(tipo);
        l << C{"Endereco" + k, "TEXT(100)"} << C{"Numero" + k, "TEXT(20)"} << C{"Complemento" + k, "TEXT(30)"}
          << C{"Cep" + k, "TEXT(15)"} << C{"Bairro" + k, "TEXT(100)"} << C{"Cidade" + k, "TEXT(100)"}
          << C{"Uf" + k, "TEXT(2)"} << C{"Fone1" + k, "TEXT(50)"} << C{"Fone2" + k, "TEXT(50)"}
          << C{"Fone3" + k, "TEXT(50)"} << C{"Referencia" + k, "TEXT(100)"};
    }
    return l;
}

void criarEngenhariaProducao(ContextoPasso& c)
{
    auto tabela = [&](const QString& nome, QList<ColunaDef> colunas) {
        colunas.prepend(C{"UnidadeOperacionalID", "LONG"});
        c.sql(criar(nome, colunas));
    };
    auto chave = [](const QString& tabela, const QString& coluna, const QString& referida, const QString& colunaRef) {
        return fk(QStringLiteral("FK_%1_%2").arg(tabela, referida), tabela, coluna, referida, colunaRef);
    };
    auto seed = [&](const QString& t, const QList<QPair<int, QString>>& linhas) {
        for (const auto& [id, texto] : linhas) c.sql(sqlInserirCodigo(t, t + "ID", id, texto));
    };

    tabela("EtapaProducao", {{"EtapaProducaoID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    tabela("ProcessoProducao", {{"ProcessoProducaoID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    tabela("CustoProducao", {{"CustoProducaoID", "CHAVE"}, {"Descricao", "TEXT(100)"}, {"UnidadeMedidaID", "LONG"}});
    c.sql(chave("CustoProducao", "UnidadeMedidaID", "UnidadeMedida", "UnidadeMedidaID"));
    tabela("CustoProducaoValorMesAno", {{"CustoProducaoValorMesAnoID", "CHAVE"}, {"CustoProducaoID", "LONG"}, {"MesAno", "DATE"}, {"Valor", "DOUBLE"}});
    c.sql(chave("CustoProducaoValorMesAno", "CustoProducaoID", "CustoProducao", "CustoProducaoID"));
    tabela("GrupoInventario", {{"GrupoInventarioID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    seed("GrupoInventario", {{1, "Revenda"}, {2, "Matéria Prima"}, {3, "Produto em Elaboração"}, {4, "Produto Semi-Acabado"}, {5, "Produto Acabado"}});
    tabela("ProdutoGrade", {{"ProdutoGradeID", "CHAVE"}, {"ProdutoID", "LONG"}, {"Descricao", "TEXT(150)"}, {"ValorUnitario", "DOUBLE"}, {"GrupoInventarioID", "LONG"}});
    c.sql(chave("ProdutoGrade", "GrupoInventarioID", "GrupoInventario", "GrupoInventarioID"));
    tabela("TipoFormulacao", {{"TipoFormulacaoID", "CHAVE"}, {"Descricao", "TEXT(50)"}});
    seed("TipoFormulacao", {{1, "Própria"}, {2, "Terceiros"}});
    tabela("AbrangenciaFormulacao", {{"AbrangenciaFormulacaoID", "CHAVE"}, {"Descricao", "TEXT(50)"}});
    seed("AbrangenciaFormulacao", {{1, "Em Elaboração"}, {2, "Liberado para Produção"}});
    tabela("SituacaoFormulacao", {{"SituacaoFormulacaoID", "CHAVE"}, {"Descricao", "TEXT(50)"}});
    seed("SituacaoFormulacao", {{1, "Ativa"}, {2, "Excluída"}, {3, "Cancelada"}});
    tabela("Formulacao",
           {{"FormulacaoID", "CHAVE"}, {"Descricao", "TEXT(150)"}, {"ClienteID", "LONG"}, {"ProdutoID", "LONG"}, {"GradeID", "LONG"}, {"QuantidadeProduzir", "DOUBLE"}, {"TecnicoID", "LONG"}, {"DataCriacao", "DATE"}, {"DataExclusao", "DATE"}, {"DataCancelamento", "DATE"}, {"Observacao", "MEMO"}, {"TipoFormulacaoID", "LONG"}, {"AbrangenciaFormulacaoID", "LONG"}, {"SituacaoFormulacaoID", "LONG"}});
    c.sql(chave("Formulacao", "ClienteID", "PessoaCliente", "PessoaID"));
    c.sql(chave("Formulacao", "GradeID", "ProdutoGrade", "ProdutoGradeID"));
    c.sql(chave("Formulacao", "TecnicoID", "PessoaFuncionario", "PessoaID"));
    c.sql(chave("Formulacao", "TipoFormulacaoID", "TipoFormulacao", "TipoFormulacaoID"));
    c.sql(chave("Formulacao", "AbrangenciaFormulacaoID", "AbrangenciaFormulacao", "AbrangenciaFormulacaoID"));
    c.sql(chave("Formulacao", "SituacaoFormulacaoID", "SituacaoFormulacao", "SituacaoFormulacaoID"));
    tabela("FormulacaoEtapa", {{"FormulacaoEtapaID", "CHAVE"}, {"FormulacaoID", "LONG"}, {"EtapaProducaoID", "LONG"}, {"Sequencia", "LONG"}});
    c.sql(chave("FormulacaoEtapa", "FormulacaoID", "Formulacao", "FormulacaoID"));
    c.sql(chave("FormulacaoEtapa", "EtapaProducaoID", "EtapaProducao", "EtapaProducaoID"));
    tabela("FormulacaoEtapaProcesso", {{"FormulacaoEtapaProcessoID", "CHAVE"}, {"FormulacaoEtapaID", "LONG"}, {"ProcessoProducaoID", "LONG"}, {"Sequencia", "LONG"}});
    c.sql(chave("FormulacaoEtapaProcesso", "FormulacaoEtapaID", "FormulacaoEtapa", "FormulacaoEtapaID"));
    c.sql(chave("FormulacaoEtapaProcesso", "ProcessoProducaoID", "ProcessoProducao", "ProcessoProducaoID"));
    tabela("FormulacaoProdutoUtilizado", {{"FormulacaoProdutoUtilizadoID", "CHAVE"}, {"FormulacaoEtapaProcessoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"Quantidade", "DOUBLE"}});
    c.sql(chave("FormulacaoProdutoUtilizado", "FormulacaoEtapaProcessoID", "FormulacaoEtapaProcesso",
                "FormulacaoEtapaProcessoID"));
    c.sql(chave("FormulacaoProdutoUtilizado", "ProdutoGradeID", "ProdutoGrade", "ProdutoGradeID"));
    tabela("FormulacaoCustoUtilizado", {{"FormulacaoCustoUtilizadoID", "CHAVE"}, {"FormulacaoEtapaProcessoID", "LONG"}, {"CustoProducaoID", "LONG"}, {"Quantidade", "DOUBLE"}});
    c.sql(chave("FormulacaoCustoUtilizado", "FormulacaoEtapaProcessoID", "FormulacaoEtapaProcesso",
                "FormulacaoEtapaProcessoID"));
    c.sql(chave("FormulacaoCustoUtilizado", "CustoProducaoID", "CustoProducao", "CustoProducaoID"));
    tabela("FormulacaoProdutoResultado", {{"FormulacaoProdutoResultadoID", "CHAVE"}, {"FormulacaoEtapaProcessoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"Quantidade", "DOUBLE"}});
    c.sql(chave("FormulacaoProdutoResultado", "FormulacaoEtapaProcessoID", "FormulacaoEtapaProcesso",
                "FormulacaoEtapaProcessoID"));
    c.sql(chave("FormulacaoProdutoResultado", "ProdutoGradeID", "ProdutoGrade", "ProdutoGradeID"));
}

void msVersao69(ContextoPasso& c)
{
    c.sql(adicionar("PessoaUsuario", "ApresentarConfiguracaoNivelExp", "SMALLINT NULL"));
    c.sql(QStringLiteral("UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExp = ApresentarConfiguracaoNivelExperiencia"));
    c.sql(remover("PessoaUsuario", "ApresentarConfiguracaoNivelExperiencia"));
    c.sql(adicionar("RelatorioTransacao", "CodigoCFOP", "TEXT(15)"));
    c.sql(adicionar("ContaMovimento", "ContaInvestimento", "YESNO"));
    c.sql(adicionar("Lancamento", "Conciliado", "YESNO"));
    renomearChave(c, "DescontoClienteProdutoBaseICMS", "DescontoClienteProdutoBaseICMSID",
                  "DesconClienteProdutoBaseICMSID", "PK_DescontoClieProdBaseICMSID");
    renomearChave(c, "DescontoClienteProdutoBaseIPI", "DescontoClienteProdutoBaseIPIID",
                  "DescontClienteProdutoBaseIPIID", "PK_DescClienteProdutoBaseIPIID");

    const QList<QPair<int, QString>> campos = {
        {86, "Número Único da Duplicata-Nota Fiscal"},
        {87, "Contrução Cívil - Usuário Final"},
        {88, "Contrução Cívil - Subcontratação"},
        {89, "Contrução Cívil - Remessa"},
        {90, "Contrução Cívil - Entrada"},
        {91, "Contrução Cívil - Material Aplicado"},
        {92, "Contrução Cívil - Deduções Legais"},
        {93, "Mês da Emissão"},
    };
    for (const auto& [id, nome] : campos) c.sql(sqlInserirCampoNota(id, nome));
    inserirCoordenadasPadrao(
        c, {1, 2, 3},
        [](int tipo) {
            QList<int> l = {86, 15, 93};
            if (tipo != 1) l << 87 << 88 << 89 << 90 << 91 << 92;
            return l;
        },
        100, 8, [](int, int) { return PosicaoCampo{15100, 51}; });

    cada(c, "Transacao", {{"TpUsuarioFinal", "YESNO"}, {"TpSubcontratacao", "YESNO"}, {"TpEntrada", "YESNO"}, {"TpRemessa", "YESNO"}, {"MaterialAplicado", "DOUBLE"}, {"DeducoesLegais", "DOUBLE"}, {"BaseCalculoISS", "DOUBLE"}, {"TotalISSRecolher", "DOUBLE"}});
    cada(c, "PessoaFuncionario",
         {{"PortadoraDeficiencia", "YESNO"}, {"DescricaoDeficiencia", "TEXT(255)"}, {"Sexo", "LONG"}, {"DataCTPS", "DATE"}, {"NumeroReservista", "TEXT(30)"}, {"DataFerias", "DATE"}, {"DataSalario", "DATE"}, {"DataFuncao", "DATE"}, {"NumeroDependente", "LONG"}, {"Naturalidade", "TEXT(50)"}, {"NaturalidadeUF", "TEXT(2)"}, {"TituloEleitor", "TEXT(20)"}, {"TituloEleitorZona", "TEXT(3)"}, {"TituloEleitorSecao", "TEXT(5)"}, {"NumeroCartaoVT", "TEXT(20)"}, {"NomeMae", "TEXT(100)"}, {"NomePai", "TEXT(100)"}, {"MotivoAcertoID", "LONG"}});
    cada(c, "Pessoa", {{"CaminhoFoto", "TEXT(255)"}, {"Desabilitado", "YESNO"}});
    c.sql(fk("FK_PessoaFuncionario_MotivoAcerto", "PessoaFuncionario", "MotivoAcertoID", "MotivoAcerto",
             "MotivoAcertoID"));

    QList<ColunaDef> diversos = {{"RelatorioDiversosID", "CHAVE"}};
    for (int i = 1; i <= 7; ++i) diversos << C{QStringLiteral("Campo%1").arg(i, 2, 10, QLatin1Char('0')), "TEXT(150)"};
    c.sql(criarTrabalho("RelatorioDiversos", diversos));

    c.sql(criar("ServicoMensal", {{"ServicoMensalID", "CHAVE"}, {"PessoaID", "LONG"}, {"NotaFiscalManual", "YESNO"}, {"TipoPagamentoID", "LONG"}, {"CondicaoPagamentoID", "LONG"}, {"DiaVencimento", "LONG"}, {"TipoVencimento", "LONG"}, {"NaturezaID", "LONG"}, {"CentroCustoID", "LONG"}, {"Descricao", "MEMO"}}));
    c.sql(criar("ServicoMensalItens", {{"ServicoMensalItensID", "CHAVE:ServicoMensalItenslID"},
                                       {"ServicoMensalID", "LONG"},
                                       {"ServicoID", "LONG"},
                                       {"Complemento", "TEXT(50)"},
                                       {"MesAno", "YESNO"},
                                       {"ValorUnitario", "DOUBLE"},
                                       {"Quantidade", "DOUBLE"}}));
    c.sql(fk("FK_ServicoMensal_ServicoMensalItens", "ServicoMensalItens", "ServicoMensalID", "ServicoMensal",
             "ServicoMensalID"));
    c.sql(adicionar("Natureza", "HistoricoID", "LONG"));
    c.sql(fk("FK_Natureza_Historico", "Natureza", "HistoricoID", "Historico", "HistoricoID"));
    c.sql(adicionar("ProdutoSerie", "UnidadeOperacionalID", "LONG"));
    c.sql(QStringLiteral("UPDATE ProdutoSerie SET UnidadeOperacionalID = 7"));

    c.sql(QStringLiteral("DROP TABLE RelatorioMovimento"));
    c.sql(criarTrabalho("RelatorioMovimento",
                        QList<ColunaDef>{{"RelatorioMovimentoID", "CHAVE"}, {"TransacaoID", "LONG"}, {"Grupo", "TEXT(50)"}, {"Referencia", "TEXT(50)"}, {"Descricao", "TEXT(100)"}}
                            + mesmoTipo({"Quantidade", "ValorVenda", "ValorDesconto", "ValorVendaLiquida",
                                         "AliquotaICMS", "AliquotaISS", "AliquotaIPI"},
                                        "DOUBLE")));
    c.sql(QStringLiteral("DROP TABLE RelatorioClienteAnalitico"));
    c.sql(criar("RelatorioClienteAnalitico", colunasClienteAnalitico()));
    c.sql(QStringLiteral("DROP TABLE RelatorioGeralPedido"));
    c.sql(criar("RelatorioGeralPedido",
                {{"TransacaoID", "LONG"}, {"CentroCusto", "TEXT(50)"}, {"Data", "DATETIME"}, {"NomePessoa", "TEXT(100)"}, {"CpfCnpj", "TEXT(20)"}, {"IeRg", "TEXT(30)"}, {"TipoPagamento", "TEXT(100)"}, {"CondicaoPagamento", "TEXT(100)"}, {"NomeVendedor", "TEXT(100)"}, {"ValorTotal", "DOUBLE"}, {"NumeroHD", "TEXT(50)"}}));
    c.sql(QStringLiteral("DROP TABLE RelatorioRPS"));
    c.sql(criarTrabalho("RelatorioRPS", colunasRelatorioRPS("TEXT(100)")));
    c.sql(QStringLiteral("DROP TABLE RelatorioPlanoConta"));
    c.sql(criarTrabalho("RelatorioPlanoConta", {{"RelatorioPlanoContaID", "CHAVE"}, {"NomeGrupo", "TEXT(100)"}, {"NomeSubGrupo", "TEXT(100)"}, {"NomePlano", "TEXT(100)"}, {"Valor", "TEXT(50)"}}));

    criarEngenhariaProducao(c);
}

void msVersao70(ContextoPasso& c)
{
    c.sql(adicionar("Situacao", "DescricaoTemporaria", "TEXT(100)"));
    c.sql(QStringLiteral("UPDATE Situacao SET DescricaoTemporaria = Descricao"));
    c.sql(remover("Situacao", "Descricao"));
    c.sql(adicionar("Situacao", "Descricao", "TEXT(100)"));
    c.sql(QStringLiteral("UPDATE Situacao SET Descricao = DescricaoTemporaria"));
    c.sql(remover("Situacao", "DescricaoTemporaria"));
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 14, QStringLiteral("Em Negociação")));
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 15, QStringLiteral("Produção em Andamento")));
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 16, QStringLiteral("Produção Concluída")));

    c.sql(criar("ConfiguracaoVendaRapida",
                {{"ConfiguracaoVendaRapidaID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"CentroCustoID", "LONG"}, {"UltimoCupomFiscal", "LONG"}, {"TipoPagamentoID", "LONG"}, {"CondicaoPagamentoID", "LONG"}, {"PessoaID", "LONG"}, {"ModeloNFID", "LONG"}, {"SerieNFID", "LONG"}, {"Impressora", "LONG"}, {"AcessarProduto", "LONG"}, {"NotaFiscalManual", "YESNO"}, {"SolicitarSenha", "YESNO"}}));

    c.sql(adicionar("ProdutoSerie", "NumeroSerieA", "LONG"));
    c.sql(QStringLiteral("UPDATE ProdutoSerie SET NumeroSerieA = NumeroSerie"));
    c.sql(remover("ProdutoSerie", "NumeroSerie"));
    c.sql(adicionar("ProdutoSerie", "NumeroSerie", "LONG"));
    c.sql(QStringLiteral("UPDATE ProdutoSerie SET NumeroSerie = NumeroSerieA"));
    c.sql(remover("ProdutoSerie", "NumeroSerieA"));

    c.sql(criar("ModeloRemessa", {{"ModeloRemessaID", "CHAVE"}, {"Descricao", "TEXT(250)"}}));
    c.sql(sqlInserirCodigo("ModeloRemessa", "ModeloRemessaID", 1, QStringLiteral("Padrão FEBRABAN 240 - Registrada")));
    c.sql(adicionar("ContaMovimento", "ModeloRemessaID", "LONG"));
    c.sql(fk("FK_ContaMovimento_ModeloRemessa", "ContaMovimento", "ModeloRemessaID", "ModeloRemessa", "ModeloRemessaID"));
    c.sql(adicionar("ContaMovimento", "CdEmpresaBanco", "TEXT(50)"));
    c.sql(adicionar("ProdutoGrade", "Codigo", "TEXT(50)"));
    c.sql(adicionar("ProdutoGrade", "CodigoBarra", "TEXT(20)"));

    c.sql(criar("PedidoProducao", {{"PedidoProducaoID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"FlagProducao", "YESNO"}, {"CentroCustoID", "LONG"}, {"SituacaoID", "LONG"}}));
    c.sql(fk("FK_PedidoProducao_Situacao", "PedidoProducao", "SituacaoID", "Situacao", "SituacaoID"));
    c.sql(adicionar("PreviaTransacao", "PedidoProducaoID", "LONG"));
    c.sql(fk("FK_PreviaTransacao_PedidoProducao", "PreviaTransacao", "PedidoProducaoID", "PedidoProducao",
             "PedidoProducaoID"));
    c.sql(adicionar("PreviaTransacaoProduto", "FormulacaoID", "LONG"));
    c.sql(adicionar("PreviaTransacaoProduto", "ProdutoGradeID", "LONG"));
    c.sql(fk("FK_PreviaTransacaoProduto_Formulacao", "PreviaTransacaoProduto", "FormulacaoID", "Formulacao",
             "FormulacaoID"));
    c.sql(adicionar("PreviaTransacaoServico", "Complemento", "TEXT(100)"));

    c.sql(criar("ControleCheque",
                {{"ControleChequeID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"TipoControleCheque", "LONG"}, {"PessoaID", "LONG"}, {"TipoCheque", "LONG"}, {"DataEmissao", "DATE"}, {"ValorCheque", "DOUBLE"}, {"Emitente", "TEXT(150)"}, {"CnpjCpf", "TEXT(20)"}, {"DI", "TEXT(20)"}, {"Telefone", "TEXT(10)"}, {"NumeroBanco", "TEXT(3)"}, {"NumeroConta", "TEXT(20)"}, {"DataVencimento", "DATE"}, {"NumeroAgencia", "TEXT(6)"}, {"NumeroCheque", "TEXT(20)"}, {"DataCompensacao", "DATE"}, {"Observacao", "TEXT(255)"}}));
    c.sql(adicionar("LancamentoBaixas", "ControleChequeID", "LONG"));
    c.sql(fk("FK_LancamentoBaixas_ControleCheque", "LancamentoBaixas", "ControleChequeID", "ControleCheque",
             "ControleChequeID"));
    c.sql(sqlInserirTela(121, QStringLiteral("Movimento de cheques"), QStringLiteral("frmPCheque")));

    c.sql(criarTrabalho("RelatorioMensalProduto",
                        QList<ColunaDef>{{"ProdutoID", "LONG"}, {"Referencia", "TEXT(50)"}, {"Produto", "TEXT(100)"}}
                            + mesmoTipo({"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto",
                                         "Setembro", "Outubro", "Novembro", "Dezembro", "Total", "CurvaABC"},
                                        "DOUBLE")));
    c.sql(sqlInserirTela(122, QStringLiteral("Relatório Anual de Saída de Produtos"), QStringLiteral("frmRelProAnual")));

    c.sql(adicionar("TransacaoProduto", "ProdutoGradeID", "LONG"));
    c.sql(fk("FK_TransacaoProduto_ProdutoGrade", "TransacaoProduto", "ProdutoGradeID", "ProdutoGrade", "ProdutoGradeID"));
    c.sql(adicionar("Natureza", "ControleIndTerceiro", "YESNO"));
    c.sql(adicionar("Natureza", "CalculaIcmsST", "YESNO"));
    c.sql(adicionar("RelatorioClienteAnalitico", "Codigo", "TEXT(15)"));
}

const QStringList kTotaisFederais = {"TotalBasePIS", "TotalPIS", "TotalBaseCOFINS", "TotalCOFINS",
                                     "TotalBaseSN", "TotalSN", "TotalBaseIIe", "TotalIIe",
                                     "TotalDespesasAduaneiras", "TotalIOF"};
const QStringList kImpostosLinha = {"PISBase", "PISAliquota", "PISValor",
                                    "COFINSBase", "COFINSAliquota", "COFINSValor",
                                    "SimplesNacionalBase", "SimplesNacionalValor", "SimplesNacionalAliquota"};

const char* const kTextoPisCofins[][2] = {
    {"01", "Operação Tributável - Aliquota Normal (Cumulativo/Não Cumulativo)"},
    {"02", "Operação Tributável - Aliquota Diferenciada"},
    {"03", "Operação Tributável - Quantidade x Aliquota por Unidade de Produto"},
    {"04", "Operação Tributável - Tributação Monofásica (Aliquota Zero)"},
    {"05", "Operação Tributável - Substituição Tributária"},
    {"06", "Operação Tributável - Aliquota Zero"},
    {"07", "Operação Isenta da Contribuição"},
    {"08", "Operação Sem Incidência da Contribuição"},
    {"09", "Operação Com Suspensão da Contribuição"},
    {"99", "Outras Operações"},
};

void msVersao71(ContextoPasso& c)
{
    c.sql(adicionar("ProducaoProduto", "ProdutoGradeID", "LONG"));
    c.sql(fk("FK_ProducaoProduto_ProdutoGrade", "ProducaoProduto", "ProdutoGradeID", "ProdutoGrade", "ProdutoGradeID"));
    c.sql(adicionar("ProducaoProdutoProduzido", "ProdutoGradeID", "LONG"));
    c.sql(adicionar("ProducaoProdutoProduzido", "ProdutoAProduzir", "YESNO"));
    c.sql(fk("FK_ProducaoProdutoProduzido_ProdutoGrade", "ProducaoProdutoProduzido", "ProdutoGradeID", "ProdutoGrade",
             "ProdutoGradeID"));
    c.sql(adicionar("ProducaoProdutoProduzido", "FormulacaoID", "LONG"));
    c.sql(fk("FK_ProducaoProdutoProduzido_Formulacao", "ProducaoProdutoProduzido", "FormulacaoID", "Formulacao",
             "FormulacaoID"));
    c.sql(adicionar("ProducaoProdutoProduzido", "DataProducao", "DATE"));
    c.sql(adicionar("Producao", "TpProducao", "LONG"));
    c.sql(sqlInserirCodigo("TipoProducao", "TipoProducaoID", 3, QStringLiteral("Andamento")));

    c.sql(criar("ProducaoAndamento", {{"ProducaoAndamentoID", "CHAVE"}, {"SituacaoID", "LONG"}, {"ProducaoID", "LONG"}, {"ProdutoID", "LONG"}, {"EtapaProducaoID", "LONG"}, {"ProcessoProducaoID", "LONG"}, {"DataInicio", "DATE"}, {"DataTermino", "DATE"}, {"Observacao", "MEMO"}}));
    c.sql(fk("FK_ProducaoAndamento_Producao", "ProducaoAndamento", "ProducaoID", "Producao", "ProducaoID"));
    c.sql(fk("FK_ProducaoAndamento_EtapaProducao", "ProducaoAndamento", "EtapaProducaoID", "EtapaProducao",
             "EtapaProducaoID"));
    c.sql(fk("FK_ProducaoAndamento_ProcessoProducao", "ProducaoAndamento", "ProcessoProducaoID", "ProcessoProducao",
             "ProcessoProducaoID"));
    c.sql(fk("FK_ProducaoAndamento_Situacao", "ProducaoAndamento", "SituacaoID", "Situacao", "SituacaoID"));

    cada(c, "ProducaoProduto", {{"DataUtilizacao", "DATE"}, {"EstoqueUtilizado", "LONG"}, {"TransacaoProdutoID", "LONG"}});
    c.sql(adicionar("Cidade", "CidadeIBGE", "LONG"));
    c.sql(adicionar("Estado", "EstadoIBGE", "LONG"));
    c.sql(remover("Pais", "Codigo"));
    c.sql(adicionar("Pais", "PaisIBGE", "LONG"));
    c.sql(sqlInserirCodigo("ModeloNF", "ModeloNFID", 55, QStringLiteral("Nota Fiscal Eletronica - NFE")));
    c.sql(QStringLiteral("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (20, 55, 1, 'Série 1')"));
    cada(c, "NotaFiscal", {{"ChaveNFe", "TEXT(100)"}, {"SituacaoID", "LONG"}, {"RetornoSefaz", "TEXT(150)"}, {"Protocolo", "TEXT(100)"}, {"ChaveSefaz", "TEXT(100)"}, {"DataAutorizacao", "DATE"}});
    c.sql(adicionar("TransacaoProduto", "PercentualMVAST", "DOUBLE"));

    static const int ibge[] = {35, 33, 26, 23, 42, 31, 41, 50, 32, 43, 29, 12, 27, 16,
                               13, 53, 52, 21, 51, 15, 25, 22, 24, 11, 14, 28, 17};
    for (int estado = 1; estado <= 27; ++estado)
        c.sql(QStringLiteral("UPDATE Estado SET EstadoIBGE = %1 WHERE EstadoID = %2").arg(ibge[estado - 1]).arg(estado));
    c.sql(QStringLiteral("UPDATE Pais SET PaisIBGE = 1058 WHERE PaisID = 1"));

    cada(c, "Transacao", mesmoTipo(kTotaisFederais, "DOUBLE"));
    const QList<QPair<int, QString>> situacoes = {
        {17, "Validado"},
        {18, "Transmitido"},
        {19, "Autorizado"},
        {20, "Rejeitado"},
        {21, "Denegado"},
        {22, "Contingência FS"},
        {23, "Contingência SCAN"},
        {24, "Contingência DPEC"},
        {25, "Contingência FS-DA"},
    };
    for (const auto& [id, texto] : situacoes) c.sql(sqlInserirCodigo("Situacao", "SituacaoID", id, texto));
    c.sql(adicionar("Configuracao", "AliquotaPIS", "DOUBLE"));
    c.sql(adicionar("Configuracao", "AliquotaCOFINS", "DOUBLE"));

    for (const char* letra : {"P", "C"}) {
        const QString tabela = QLatin1String(letra) == QLatin1String("P") ? QStringLiteral("TributacaoPIS")
                                                                          : QStringLiteral("TributacaoCOFINS");
        c.sql(criar(tabela, {{tabela + "ID", "CHAVE"}, {"Descricao", "TEXT(255)"}}));
        for (const auto& linha : kTextoPisCofins)
            c.sql(sqlInserirCodigo(tabela, tabela + "ID", QString::fromLatin1(linha[0]).toLong(),
                                   QLatin1String(letra) + QLatin1String(linha[0]) + QStringLiteral(" - ")
                                       + QString::fromUtf8(linha[1])));
    }
    c.sql(criar("TributacaoIPI", {{"TributacaoIPIID", "CHAVE"}, {"Descricao", "TEXT(255)"}}));
    const QList<QPair<int, QString>> ipi = {
        {0, "I00 - Entrada com Recuperação de Crédito"},
        {1, "I01 - Entrada Tributada com Aliquota Zero"},
        {2, "I02 - Entrada Isenta"},
        {3, "I03 - Entrada Não-Tributada"},
        {4, "I04 - Entrada Imune)"},
        {5, "I05 - Entrada com Suspensão"},
        {49, "I49 - Outras Entradas"},
        {50, "I50 - Saída Tributada"},
        {51, "I51 - Saída Tributada com Aliquota Zero"},
        {52, "I52 - Saída Isenta"},
        {53, "I53 - Saída Não-Tributada"},
        {54, "I54 - Saída Imune"},
        {55, "I55 - Saída com Suspensão"},
        {99, "I99 - Outras Saídas"},
    };
    for (const auto& [id, texto] : ipi) c.sql(sqlInserirCodigo("TributacaoIPI", "TributacaoIPIID", id, texto));

    c.sql(adicionar("Natureza", "TributacaoPISID", "LONG"));
    c.sql(fk("FK_Natureza_TributacaoPIS", "Natureza", "TributacaoPISID", "TributacaoPIS", "TributacaoPISID"));
    c.sql(adicionar("Natureza", "TributacaoCOFINSID", "LONG"));
    c.sql(fk("FK_Natureza_TributacaoCOFINS", "Natureza", "TributacaoCOFINSID", "TributacaoCOFINS", "TributacaoCOFINSID"));
    c.sql(adicionar("Natureza", "TributacaoIPIID", "LONG"));
    c.sql(fk("FK_Natureza_TributacaoIPI", "Natureza", "TributacaoIPIID", "TributacaoIPI", "TributacaoIPIID"));
    c.sql(adicionar("Natureza", "DescontoBasePIS", "DOUBLE"));
    c.sql(adicionar("Natureza", "DescontoBaseCOFINS", "DOUBLE"));
    c.sql(adicionar("Produto", "SituacaoTributariaST", "TEXT(3)"));
    c.sql(remover("Produto", "SepararICMSSubst"));
    cada(c, "TransacaoProduto", mesmoTipo(kImpostosLinha, "DOUBLE"));
    cada(c, "TransacaoServico", mesmoTipo(kImpostosLinha, "DOUBLE"));
    c.sql(adicionar("Configuracao", "AliquotaSimplesServicos", "DOUBLE"));
    c.sql(adicionar("Configuracao", "SitSubstituicaoTributaria", "LONG"));
    c.sql(QStringLiteral("UPDATE Configuracao SET SitSubstituicaoTributaria = 2"));
    c.sql(adicionar("Configuracao", "RedutorFixoST", "DOUBLE"));
    c.sql(adicionar("ClassificacaoFiscal", "ExTipi", "TEXT(4)"));
    cada(c, "PreviaTransacao", mesmoTipo(kTotaisFederais, "DOUBLE"));
    cada(c, "PreviaTransacaoProduto", mesmoTipo(kImpostosLinha, "DOUBLE"));
    cada(c, "PreviaTransacaoServico", mesmoTipo(kImpostosLinha, "DOUBLE"));
    c.sql(sqlInserirCampoNota(94, QStringLiteral("Aliquota ISS - Única")));
    inserirCoordenadasPadrao(c, {2, 3}, {94}, 100, 15100, 51, 8);
}

void msVersao72(ContextoPasso& c)
{
    c.sql(sqlInserirCodigo("TipoTransacao", "TipoTransacaoID", 7, QStringLiteral("Devolução de Compras")));
    c.sql(sqlInserirCodigo("TipoTransacao", "TipoTransacaoID", 8, QStringLiteral("Devolução de Venda")));
    c.sql(adicionar("TransacaoProduto", "ValorTotal", "DOUBLE"));
    c.sql(adicionar("TransacaoProduto", "NaturezaID", "LONG"));
    c.sql(fk("FK_TransacaoProduto_NaturezaID", "TransacaoProduto", "NaturezaID", "Natureza", "NaturezaID"));
    c.sql(adicionar("Pessoa", "CodigoANTT", "TEXT(20)"));
    c.sql(adicionar("Pessoa", "EmailNFeAutomatico", "YESNO"));
    c.sql(criar("NotaFiscalInutilizada",
                {{"NotaFiscalInutilizadaID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"Ano", "LONG"}, {"NumeroInicial", "LONG"}, {"NumeroFinal", "LONG"}, {"Motivo", "TEXT(255)"}, {"RetornoSefaz", "TEXT(255)"}}));
    c.sql(QStringLiteral("UPDATE TransacaoProduto SET ValorTotal = ValorUnitario * Quantidade"));
    struct Remapa {
        int senso, antigo, novo;
    };
    for (const Remapa& r : {Remapa{2, 2, 1}, Remapa{3, 2, 4}, Remapa{1, 1, 5}, Remapa{3, 1, 6}, Remapa{2, 3, 2}})
        c.sql(QStringLiteral("UPDATE Natureza SET TipoNatureza = %1 WHERE SensoID = %2 AND TipoNatureza = %3")
                  .arg(r.novo)
                  .arg(r.senso)
                  .arg(r.antigo));
    c.sql(adicionar("Transacao", "UFEmbarque", "LONG"));
    c.sql(adicionar("Transacao", "LocalEmbarque", "TEXT(255)"));

    db::Recordset rs = consultar(c, QStringLiteral("SELECT TransacaoID, NaturezaID FROM Transacao"));
    while (!rs.eof()) {
        c.sql(QStringLiteral("UPDATE TransacaoProduto SET NaturezaID = %1 WHERE TransacaoID = %2")
                  .arg(literalInteiro(rs.campo(1)), literalInteiro(rs.campo(0))));
        rs.moveNext();
    }
    rs.fechar();

    c.sql(criar("TransacaoExterior",
                {{"TransacaoExteriorID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"TransacaoID", "LONG"}, {"TransacaoProdutoID", "LONG"}, {"TipoOperacao", "LONG"}, {"NumeroDI", "TEXT(20)"}, {"DataRegistro", "DATE"}, {"CodigoExportador", "TEXT(100)"}, {"EstadoID", "LONG"}, {"DataAduaneiro", "DATE"}, {"LocalAduaneiro", "TEXT(100)"}}));
    c.sql(fk("FK_TransacaoExterior_EstadoID", "TransacaoExterior", "EstadoID", "Estado", "EstadoID"));
    c.sql(criar("TransacaoExteriorAdicoes", {{"TransacaoExteriorAdicoesID", "CHAVE"}, {"TransacaoExteriorID", "LONG"}, {"NumeroAdicao", "TEXT(10)"}, {"ValorDesconto", "DOUBLE"}, {"CodigoFabricante", "TEXT(100)"}}));
    c.sql(fk("FK_TransacaoExteriorAdicoes_TransacaoExterior", "TransacaoExteriorAdicoes", "TransacaoExteriorID",
             "TransacaoExterior", "TransacaoExteriorID"));
    c.sql(adicionar("RelatorioProducao", "TextoDescricaoLonga", "MEMO"));
    c.sql(adicionar("Producao", "Observacao", "MEMO"));
    cada(c, "TransacaoProduto", mesmoTipo({"IIBase", "IIDespAduaneiras", "IIIOF", "IIValor"}, "DOUBLE"));
}

} // namespace

FuncaoPasso passos61a72(int versao)
{
    switch (versao) {
    case 61: return msVersao61;
    case 62: return msVersao62;
    case 63: return msVersao63;
    case 64: return msVersao64;
    case 65: return msVersao65;
    case 66: return msVersao66;
    case 67: return msVersao67;
    case 68: return msVersao68;
    case 69: return msVersao69;
    case 70: return msVersao70;
    case 71: return msVersao71;
    case 72: return msVersao72;
    default: return nullptr;
    }
}

} // namespace schema
