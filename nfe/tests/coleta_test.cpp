// The gatherers on fixture transactions: what each writes into the document, the
// recipient's identification and registration rules, the item data, the import
// declarations of each line, transport, billing and additional information.
#include "nfe/gravacao_xml.h"
#include "common/relogio.h"
#include "nfe/tests/apoio_nfe.h"

#include <QRegularExpression>
#include <QStringList>
#include <tuple>

namespace {

using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;
using nfe::teste::Parte;

class Coleta : public nfe::teste::TesteNFe {
protected:
    void SetUp() override
    {
        TesteNFe::SetUp();
        natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
        cliente = cenario->pessoa({QStringLiteral("Cliente de Goiânia Ltda"), 2, QStringLiteral("98765432000198"),
                                   QStringLiteral("10.123.456-7")});
        produto = cenario->produto(QStringLiteral("AB-12"), QStringLiteral("Produto - de teste"));
    }
    long transacao(const QVariantMap& colunas = {}, long pessoa = 0, long bairro = 0)
    {
        Cabecalho c;
        c.pessoa = pessoa ? pessoa : cliente;
        c.natureza = natureza;
        c.bairro = bairro ? bairro : cenario->bairroGoiania();
        c.colunas = colunas;
        return cenario->transacao(c);
    }
    long linha(long t, const QVariantMap& colunas = {}, const QString& situacao = QStringLiteral("000"))
    {
        Linha l;
        l.produto = produto;
        l.natureza = natureza;
        l.situacao = situacao;
        l.colunas = colunas;
        return cenario->linha(t, l);
    }
    // Every gatherer, then the whole document with a key of the test; false with the
    // refusals in recusas when one refused.
    bool gerar(long t, nfe::DadosGeracao g = {})
    {
        if (g.transacaoID == 0) g = nfe::teste::dadosGeracao(t);
        nfe::DocumentoNFe d;
        nfe::DadosEmissor emissor;
        const nfe::AvisoRecusa recusar = [this](const QString& m, bool passo1) {
            recusas << m + (passo1 ? QStringLiteral(" [1]") : QString());
        };
        if (!nfe::mfMontarIdeEmitDest(g, d, emissor, recusar) || !nfe::mfObterDadosProdutos(g, d, recusar))
            return false;
        nfe::Gerar_dados_autorizacao_baixa_XML(g, d);
        nfe::mfObterDadosTotais(g, d);
        nfe::mfObterDadosCobranca(g, d);
        documento = d;
        xml = QString::fromUtf8(
            nfe::GeraNFe(d, QStringLiteral("3.10"), QStringLiteral("NFe") + QString(44, QLatin1Char('1'))));
        return true;
    }
    // The trimmed lines of the group, one a line, "<tag>value</tag>".
    QString grupo(const QString& nome) const
    {
        const qsizetype a = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
        const qsizetype b = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), a);
        if (a < 0 || b < 0) return QStringLiteral("<ausente>");
        QStringList linhas;
        for (const QString& l : xml.mid(a, b - a).split(QStringLiteral("\r\n")).mid(1)) linhas << l.trimmed();
        return linhas.join(QLatin1Char('\n')).trimmed();
    }
    bool contem(const QString& trecho) const { return xml.contains(trecho); }

    long natureza = 0, cliente = 0, produto = 0;
    QStringList recusas;
    nfe::DocumentoNFe documento;
    QString xml;
};

TEST_F(Coleta, TipoDeOperacaoPeloPrimeiroDigitoDoCfop)
{
    const std::pair<const char*, const char*> casos[] = {{"5.102", "1"}, {"1.202", "1"}, {"6.102", "2"},
                                                         {"2.102", "2"}, {"7.101", "3"}, {"3.102", "3"}};
    for (const auto& [cfop, idDest] : casos) {
        SCOPED_TRACE(cfop);
        natureza = cenario->natureza(QLatin1String(cfop), QStringLiteral("Operação"));
        ASSERT_TRUE(gerar(transacao()));
        EXPECT_TRUE(contem(QStringLiteral("<idDest>%1</idDest>").arg(QLatin1String(idDest))));
    }
    natureza = cenario->natureza(QStringLiteral("4.102"), QStringLiteral("Inválida"));
    EXPECT_FALSE(gerar(transacao()));
    EXPECT_EQ(recusas, QStringList{QStringLiteral("Erro ao tentar gerar o tipo de operação.")});
}

TEST_F(Coleta, RecusasDoCabecalho)
{
    const long t = transacao();
    EXPECT_FALSE(gerar(999));
    EXPECT_EQ(recusas.value(0), QStringLiteral("Erro ao Identificar o contribuinte [1]"));
    recusas.clear();
    CenarioNFe::executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
    EXPECT_FALSE(gerar(t));
    EXPECT_EQ(recusas.value(0), QStringLiteral("Erro ao obter os dados do contribuinte emissor [1]"));
}

TEST_F(Coleta, SaidaAnteriorAEmissaoRecusada)
{
    // The clock reads 15/03/2024 10:20:30; the emission is the sale's day at that time.
    struct Caso {
        QDate venda;
        const char *data, *hora;
        const char* escrito; // empty: refused
    };
    const Caso casos[] = {
        {QDate(2024, 3, 15), "15/03/2024", "10:21", "2024-03-15T10:21:00-03:00"},
        {QDate(2024, 3, 15), "16/03/2024", "08:30", "2024-03-16T08:30:00-03:00"},
        {QDate(2024, 3, 15), "15/03/2024", "08:00", ""},
        {QDate(2024, 3, 14), "14/03/2024", "09:45", ""},
        {QDate(2024, 3, 14), "14/03/2024", "17:00", "2024-03-14T17:00:00-03:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data + std::string(" ") + c.hora);
        recusas.clear();
        const long t = transacao({{QStringLiteral("Data"), c.venda}});
        nfe::DadosGeracao g = nfe::teste::dadosGeracao(t);
        g.dataSaida = QLatin1String(c.data);
        g.horaSaida = QLatin1String(c.hora);
        if (*c.escrito) {
            ASSERT_TRUE(gerar(t, g)) << recusas.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(contem(QStringLiteral("<dhSaiEnt>%1</dhSaiEnt>").arg(QLatin1String(c.escrito))));
            continue;
        }
        EXPECT_FALSE(gerar(t, g));
        EXPECT_EQ(recusas,
                  QStringList{QStringLiteral("A saída informada (%1 %2:00) é anterior à emissão da NF-e (%3 10:20:30): "
                                             "informe uma data e hora de saída iguais ou posteriores à emissão.")
                                  .arg(QLatin1String(c.data), QLatin1String(c.hora),
                                       c.venda.toString(QStringLiteral("dd/MM/yyyy")))});
    }
}

TEST_F(Coleta, EmitentePessoaFisicaNomeFantasiaVazioEEscapes)
{
    CenarioNFe::executar(
        QStringLiteral("UPDATE Pessoa SET CpfCnpj = '12345678909', NomeFantasia = NULL WHERE PessoaID = 7"));
    CenarioNFe::executar(QStringLiteral("UPDATE Pessoa SET Email = 'vendas&compras@goiania.com.br' WHERE PessoaID = ?"),
                         {qlonglong(cliente)});
    CenarioNFe::executar(QStringLiteral("UPDATE ConfiguracaoNFe SET ContigenciaData = ?, ContigenciaHora = '0830', "
                                        "ContigenciaJustificativa = ? WHERE UnidadeOperacionalID = 7"),
                         {QDate(2024, 3, 14),
                          QStringLiteral("Falha de comunicação <SEFAZ>\r\ncom o \"servidor\" & rede")});
    const long t = transacao();
    ASSERT_TRUE(gerar(t));
    EXPECT_TRUE(contem(QStringLiteral("<CPF>12345678909</CPF>")));
    EXPECT_FALSE(contem(QStringLiteral("<xFant>")));
    EXPECT_TRUE(contem(QStringLiteral("<email>vendas&amp;compras@goiania.com.br</email>")));
    EXPECT_FALSE(contem(QStringLiteral("<dhCont>"))); // normal emission
    nfe::DadosGeracao g = nfe::teste::dadosGeracao(t);
    g.tipoEmissao = 2;
    ASSERT_TRUE(gerar(t, g));
    EXPECT_TRUE(contem(QStringLiteral("<dhCont>2024-03-14T08:30:00-03:00</dhCont>")));
    EXPECT_TRUE(contem(
        QStringLiteral("<xJust>Falha de comunicacao &lt;SEFAZ&gt;;com o &quot;servidor&quot; &amp; rede</xJust>")));
    EXPECT_TRUE(contem(QStringLiteral("<tpEmis>2</tpEmis>")));
}

TEST_F(Coleta, IdentificacaoDoDestinatario)
{
    struct Caso {
        const char* nome;
        Parte parte;
        long bairro;        // 0: Goiânia
        QVariant indicador; // stored NFeIndIEDest; invalid: Null
        const char* documento;
        const char* indIEDest;
        const char* ie; // "" no IE line
    };
    const Caso casos[] = {
        {"física sem indicador",
         {QStringLiteral("Ana"), 1, QStringLiteral("12345678909")},
         0,
         QVariant(),
         "<CPF>12345678909</CPF>",
         "9",
         ""},
        {"jurídica isenta",
         {QStringLiteral("Loja"), 2, QStringLiteral("11222333000181"), QStringLiteral("Isento")},
         0,
         QVariant(),
         "<CNPJ>11222333000181</CNPJ>",
         "2",
         ""},
        {"física com indicador 1",
         {QStringLiteral("Bia"), 1, QStringLiteral("12345678909")},
         0,
         1,
         "<CPF>12345678909</CPF>",
         "1",
         "<IE>PF</IE>"},
        {"jurídica no exterior",
         {QStringLiteral("Ext"), 2, QStringLiteral("11222333000181"), QStringLiteral("123")},
         -1,
         QVariant(),
         "<CNPJ></CNPJ>",
         "9",
         ""},
        {"jurídica contribuinte",
         {QStringLiteral("Ind"), 2, QStringLiteral("11222333000181"), QStringLiteral("10.123.456-7 ")},
         0,
         QVariant(),
         "<CNPJ>11222333000181</CNPJ>",
         "1",
         "<IE>101234567</IE>"},
        // clang-format off
        {"jurídica com a IE de Minas Gerais",
         {QStringLiteral("Mineira"), 2, QStringLiteral("17167412000113"), QStringLiteral("062.307.904/0081")}, 0,
         QVariant(), "<CNPJ>17167412000113</CNPJ>", "1", "<IE>0623079040081</IE>"},
        // clang-format on
        {"estrangeiro sem código",
         {QStringLiteral("Gringo"), 2, QString(), QString(), QString(), QString(), true},
         -1,
         9,
         "<idEstrangeiro></idEstrangeiro>",
         "9",
         ""},
        {"estrangeiro numérico",
         {QStringLiteral("Gringo"), 2, QString(), QString(), QString(), QString(), true, QStringLiteral("12345")},
         -1,
         9,
         "<idEstrangeiro>00000000012345</idEstrangeiro>",
         "9",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long p = cenario->pessoa(c.parte);
        const long t =
            transacao({{QStringLiteral("NFeIndIEDest"), c.indicador}}, p, c.bairro < 0 ? cenario->bairroExterior() : 0);
        ASSERT_TRUE(gerar(t));
        const QString dest = grupo(QStringLiteral("dest"));
        EXPECT_TRUE(dest.startsWith(QLatin1String(c.documento))) << dest.toStdString();
        EXPECT_TRUE(dest.contains(QStringLiteral("<indIEDest>%1</indIEDest>").arg(QLatin1String(c.indIEDest))))
            << dest.toStdString();
        if (*c.ie)
            EXPECT_TRUE(dest.contains(QString::fromUtf8(c.ie))) << dest.toStdString();
        else
            EXPECT_FALSE(dest.contains(QStringLiteral("<IE>"))) << dest.toStdString();
    }
}

TEST_F(Coleta, IdentificacaoDocumentoEEnderecos)
{
    CenarioNFe::executar(
        QStringLiteral("UPDATE PessoaEndereco SET Numero = NULL, Telefone1 = NULL WHERE PessoaID = 7"));
    const long t = CenarioNFe::inserir(QStringLiteral("Transacao"), QStringLiteral("TransacaoID"),
                                       {{QStringLiteral("TransacaoID"), 1234},
                                        {QStringLiteral("PessoaID"), qlonglong(cliente)},
                                        {QStringLiteral("NaturezaID"), qlonglong(natureza)},
                                        {QStringLiteral("BairroID"), qlonglong(cenario->bairroGoiania())},
                                        {QStringLiteral("Data"), QDate(2024, 3, 15)},
                                        {QStringLiteral("UnidadeOperacionalID"), 7},
                                        {QStringLiteral("CentroCustoID"), 1},
                                        {QStringLiteral("NFeReferenciada"), QStringLiteral("3524")}});
    CenarioNFe::inserir(QStringLiteral("TransacaoReferenciada"), QStringLiteral("TransacaoReferenciadaId"),
                        {{QStringLiteral("TransacaoID"), qlonglong(t)},
                         {QStringLiteral("NFeCodigoAcesso"), QStringLiteral("3524")}});
    linha(t);
    ASSERT_TRUE(gerar(t));
    EXPECT_TRUE(contem(QStringLiteral("<cNF>40312345</cNF>"))); // the drawn code, not the transaction's id
    EXPECT_TRUE(contem(QStringLiteral("<indPag>2</indPag>")));  // Null payment
    EXPECT_TRUE(contem(QStringLiteral("<indPres>0</indPres>")));
    EXPECT_FALSE(contem(QStringLiteral("<dhSaiEnt>")));
    EXPECT_EQ(xml.count(QStringLiteral("<nro>0</nro>")), 2); // neither address has a number
    EXPECT_FALSE(contem(QStringLiteral("<fone>"))) << "an area code alone is no phone";
    EXPECT_EQ(xml.count(QStringLiteral("<refNFe>3524</refNFe>")), 2);
    EXPECT_TRUE(contem(QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")));
}

TEST_F(Coleta, DadosDoItem)
{
    const long t = transacao();
    const long grade = CenarioNFe::inserir(QStringLiteral("ProdutoGrade"), QStringLiteral("ProdutoGradeID"),
                                           {{QStringLiteral("ProdutoID"), qlonglong(produto)},
                                            {QStringLiteral("Codigo"), QStringLiteral("7")},
                                            {QStringLiteral("Descricao"), QStringLiteral("Azul")}});
    linha(t,
          {{QStringLiteral("ProdutoGradeID"), qlonglong(grade)},
           {QStringLiteral("ModalidadeBaseICMSID"), 1},
           {QStringLiteral("CodigoCEST"), QStringLiteral("1234567")},
           {QStringLiteral("ValorICMSSubst"), 0.0}},
          QStringLiteral("060"));
    linha(t,
          {{QStringLiteral("ModalidadeBaseICMSID"), QVariant()},
           {QStringLiteral("CodigoCEST"), QStringLiteral("1234567")},
           {QStringLiteral("NumeroPedidoCompra"), QStringLiteral("P-1")},
           {QStringLiteral("NumeroItemCompra"), 3},
           {QStringLiteral("MotivoDesICMSID"), 9},
           {QStringLiteral("ValorICMSDes"), 1234.5}},
          QStringLiteral("090"));
    linha(t,
          {{QStringLiteral("Quantidade"), 3.0},
           {QStringLiteral("ValorUnitario"), 0.3333333333},
           {QStringLiteral("CodigoCEST"), QStringLiteral("1234567")}},
          QStringLiteral("000"));
    ASSERT_TRUE(gerar(t));
    const QList<nfe::ItemNFe>& itens = documento.detProd;
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].cProd, QStringLiteral("AB12.0007"));
    EXPECT_EQ(itens[0].xProd, QStringLiteral("Produto - de testeAzul"));
    EXPECT_EQ(itens[0].modBC, QStringLiteral("0"));
    EXPECT_EQ(itens[0].CEST, QStringLiteral("1234567")); // 60 carries it without ST value
    EXPECT_EQ(itens[1].modBC, QStringLiteral("3"));
    EXPECT_EQ(itens[1].CEST, QString()); // 90 only with ST value
    EXPECT_EQ(itens[1].xPed, QStringLiteral("P-1"));
    EXPECT_EQ(itens[1].nItemPed, QStringLiteral("3"));
    EXPECT_EQ(itens[1].vICMSDeson, QStringLiteral("1234.50"));
    EXPECT_EQ(itens[1].motDesICMS, QStringLiteral("9"));
    EXPECT_EQ(itens[2].orig, QStringLiteral("0"));
    EXPECT_EQ(itens[2].CST, QStringLiteral("00"));
    EXPECT_EQ(itens[2].CEST, QString());
    EXPECT_EQ(itens[2].vProd, QStringLiteral("1.00"));
    EXPECT_EQ(itens[2].qCom, QStringLiteral("3.0000"));
    EXPECT_EQ(itens[2].vUnCom, QStringLiteral("0.3333333333"));
    EXPECT_EQ(itens[2].xPed, QString()); // its own line has no order
    EXPECT_EQ(itens[2].motDesICMS, QString());
    for (const nfe::ItemNFe& i : itens) {
        EXPECT_EQ(i.CFOP, QStringLiteral("5102"));
        EXPECT_EQ(i.nDraw + i.nRE + i.chNFe + i.qExport, QString());
        EXPECT_EQ(i.vII, QStringLiteral("0.00"));
        EXPECT_EQ(i.NCM, QStringLiteral("84713012"));
        EXPECT_EQ(i.EXTIPI, QString()); // "0"
    }
}

TEST_F(Coleta, ClassificacaoNveEDevolucao)
{
    const long semClasse = cenario->produto(QStringLiteral("X"), QStringLiteral("Sem classe"), QString(), 0);
    for (const char* nve : {"AA0001", "AB0002", "AA0001"})
        CenarioNFe::inserir(QStringLiteral("NVE"), QStringLiteral("NVEId"),
                            {{QStringLiteral("ClassificacaoFiscalID"), qlonglong(cenario->classeFiscal())},
                             {QStringLiteral("Descricao"), QLatin1String(nve)}});
    const long t = transacao({{QStringLiteral("NFeFinalidade"), 4}});
    linha(t, {{QStringLiteral("PercMercDevolucao"), 100.0}, {QStringLiteral("ValorIPIDevolucao"), 0.0}});
    linha(t, {{QStringLiteral("PercMercDevolucao"), 100.0},
              {QStringLiteral("ValorIPIDevolucao"), 12.5},
              {QStringLiteral("ProdutoID"), qlonglong(semClasse)}});
    ASSERT_TRUE(gerar(t));
    EXPECT_EQ(documento.detProd[0].NVE, (QStringList{QStringLiteral("AA0001"), QStringLiteral("AB0002")}));
    EXPECT_EQ(documento.detProd[0].pDevol, QString());
    EXPECT_EQ(documento.detProd[1].pDevol, QStringLiteral("100.00"));
    EXPECT_EQ(documento.detProd[1].vIPIDevol, QStringLiteral("12.50"));
    EXPECT_EQ(documento.detProd[1].NCM, QString());
    EXPECT_TRUE(documento.detProd[1].NVE.isEmpty());
    // Any other purpose leaves both empty.
    CenarioNFe::executar(QStringLiteral("UPDATE Transacao SET NFeFinalidade = 1"));
    ASSERT_TRUE(gerar(t));
    EXPECT_EQ(documento.detProd[1].pDevol, QString());
}

TEST_F(Coleta, AliquotaSTDoProdutoParaOEstadoDeDestino)
{
    // Rates per product: each line's ST rate is its product's first row for Goiás.
    CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = -1 WHERE ClienteID = 7"));
    const long outro = cenario->produto(QStringLiteral("CD-34"), QStringLiteral("Peça de Goiânia"));
    const long semLinha = cenario->produto(QStringLiteral("EF-56"), QStringLiteral("Peça de São Paulo"));
    const std::tuple<long, long, double> aliquotas[] = {{produto, 17, 19.0},
                                                        {produto, 17, 12.0},
                                                        {produto, 1, 18.0},
                                                        {outro, 17, 17.0},
                                                        {semLinha, 1, 18.0}};
    for (const auto& [p, estado, aliquota] : aliquotas)
        CenarioNFe::inserir(QStringLiteral("ProdutoAliquota"), QStringLiteral("ProdutoAliquotaID"),
                            {{QStringLiteral("ProdutoID"), qlonglong(p)},
                             {QStringLiteral("EstadoID"), qlonglong(estado)},
                             {QStringLiteral("UnidadeOperacionalID"), 7},
                             {QStringLiteral("STICMSAliquotaInterna"), aliquota}});
    const long t = transacao();
    for (long p : {outro, produto, semLinha, produto})
        linha(t, {{QStringLiteral("ProdutoID"), qlonglong(p)}, {QStringLiteral("ValorBaseCalculoICMSSubst"), 140.0}},
              QStringLiteral("010"));
    ASSERT_TRUE(gerar(t));
    QStringList taxas;
    for (const nfe::ItemNFe& i : documento.detProd) taxas << i.pICMSST;
    EXPECT_EQ(taxas, (QStringList{QStringLiteral("17.00"), QStringLiteral("19.00"), QStringLiteral("0.00"),
                                  QStringLiteral("19.00")}));
}

TEST_F(Coleta, DeclaracoesDeImportacaoDeCadaLinha)
{
    const long t = transacao();
    const long l1 = linha(t), l2 = linha(t), l3 = linha(t);
    cenario->declaracao(t, l1, QStringLiteral("DI-1"),
                        {{QStringLiteral("1"), QStringLiteral("F1")}, {QStringLiteral("2"), QStringLiteral("F2")}});
    cenario->declaracao(t, l1, QStringLiteral("DI-2"),
                        {{QStringLiteral("1"), QStringLiteral("F3"), 5.0}, {QStringLiteral("2"), QStringLiteral("F4")}});
    cenario->declaracao(t, l2, QStringLiteral("DI-3"), {{QStringLiteral("1"), QStringLiteral("F5")}});
    ASSERT_TRUE(gerar(t));
    const auto& itens = documento.detProd;
    ASSERT_EQ(itens[0].DI.size(), 2);
    QStringList sequencia;
    for (const auto& di : itens[0].DI)
        for (const auto& a : di.adicoes) sequencia << a.nSeqAdic;
    EXPECT_EQ(sequencia,
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    ASSERT_EQ(itens[1].DI.size(), 1);
    EXPECT_EQ(itens[1].DI[0].nDI, QStringLiteral("DI-3"));
    EXPECT_EQ(itens[1].DI[0].adicoes[0].nSeqAdic, QStringLiteral("1"));
    EXPECT_TRUE(itens[2].DI.isEmpty());
    EXPECT_EQ(xml.count(QStringLiteral("<DI>")), 3);
    EXPECT_EQ(xml.count(QStringLiteral("<vDescDI>")), 1);

    // A declaration without additions cannot be written as the layout asks.
    cenario->declaracao(t, l3, QStringLiteral("DI-4"), {});
    EXPECT_FALSE(gerar(t));
    EXPECT_EQ(recusas, QStringList{QStringLiteral("A declaração de importação DI-4 do item 3 não tem adições.")});
}

TEST_F(Coleta, ExportacaoIndiretaSoCompleta)
{
    natureza = cenario->natureza(QStringLiteral("7.101"), QStringLiteral("Exportação"));
    const long t = transacao();
    linha(t, {{QStringLiteral("nDraw"), QStringLiteral("123")}});
    ASSERT_TRUE(gerar(t));
    EXPECT_EQ(grupo(QStringLiteral("detExport")), QStringLiteral("<nDraw>123</nDraw>"));
    linha(t, {{QStringLiteral("nRE"), QStringLiteral("240312345678")}});
    EXPECT_FALSE(gerar(t));
    EXPECT_TRUE(recusas.value(0).startsWith(QStringLiteral("A exportação indireta do item 2")))
        << recusas.value(0).toStdString();
}

TEST_F(Coleta, TransporteEVolumes)
{
    struct Caso {
        const char* nome;
        Parte transportador;
        long bairro; // 0 none, -1 abroad, else the bairro
        const char* esperado;
    };
    const Caso casos[] = {
        {"pessoa física",
         {QStringLiteral("João Carreteiro"), 1, QStringLiteral("12345678909")},
         1,
         "<CPF>12345678909</CPF>\n<xNome>Joao Carreteiro</xNome>\n<IE>ISENTO</IE>\n<xEnder>Rua Anhanguera 55 "
         "-</xEnder>\n<xMun>Sao Paulo</xMun>\n<UF>SP</UF>"},
        {"sem endereço",
         {QStringLiteral("Silva-Souza"), 2, QStringLiteral("11222333000181"), QStringLiteral("12.345-6")},
         0,
         "<CNPJ>11222333000181</CNPJ>\n<xNome>SilvaSouza</xNome>\n<IE>123456</IE>"},
        {"IE com barra",
         {QStringLiteral("Transportes Savassi"), 2, QStringLiteral("17167412000113"),
          QStringLiteral("062.307.904/0081")},
         0,
         "<CNPJ>17167412000113</CNPJ>\n<xNome>Transportes Savassi</xNome>\n<IE>0623079040081</IE>"},
        {"no exterior", {QStringLiteral("Carrier"), 2, QStringLiteral("11222333000181")}, -1, "<ausente>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long bairro = c.bairro == 1 ? cenario->bairroSaoPaulo() : c.bairro < 0 ? cenario->bairroExterior() : 0;
        const long carro = cenario->pessoa(c.transportador, bairro);
        const long t = transacao({{QStringLiteral("TransportadorID"), qlonglong(carro)},
                                  {QStringLiteral("ModalidadeFreteID"), QVariant()},
                                  {QStringLiteral("PlacaVeiculo"), QStringLiteral("XYZ9876")},
                                  {QStringLiteral("PesoBruto"), QVariant()},
                                  {QStringLiteral("PesoLiquido"), QStringLiteral("12.34567")}});
        linha(t);
        ASSERT_TRUE(gerar(t));
        EXPECT_EQ(grupo(QStringLiteral("transporta")), QString::fromUtf8(c.esperado));
        EXPECT_TRUE(contem(QStringLiteral("<modFrete>0</modFrete>")));
        EXPECT_EQ(grupo(QStringLiteral("veicTransp")), QStringLiteral("<placa>XYZ9876</placa>\n<UF></UF>"));
        EXPECT_EQ(grupo(QStringLiteral("vol")), QStringLiteral("<pesoL>12.346</pesoL>\n<pesoB>0.000</pesoB>"));
    }
}

TEST_F(Coleta, CobrancaEAutorizados)
{
    CenarioNFe::executar(QStringLiteral(
        "UPDATE ConfiguracaoNFe SET AutXmlTransportador = 1, AutXmlVendedor = 0 WHERE UnidadeOperacionalID = 7"));
    const long carro = cenario->pessoa({QStringLiteral("Transportadora"), 2, QStringLiteral("11222333000181")});
    for (const auto& [tipo, doc] : {std::pair{1, "12345678909"}, std::pair{2, "44555666000177"}, std::pair{2, ""}})
        CenarioNFe::inserir(QStringLiteral("ConfiguracaoNFeAutorizar"), QStringLiteral("ConfiguracaoNFeAutorizarId"),
                            {{QStringLiteral("UnidadeOperacionalID"), 7},
                             {QStringLiteral("TipoPessoaID"), tipo},
                             {QStringLiteral("CpfCnpj"), QLatin1String(doc)}});
    const long t = transacao({{QStringLiteral("TransportadorID"), qlonglong(carro)}});
    linha(t);
    ASSERT_TRUE(gerar(t));
    static const QRegularExpression aut(QStringLiteral("<autXML>\\s*<(CNPJ|CPF)>(\\d*)</"));
    QStringList autorizados;
    for (auto it = aut.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        autorizados << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    EXPECT_EQ(autorizados, (QStringList{QStringLiteral("CNPJ 11222333000181"), QStringLiteral("CNPJ 44555666000177"),
                                        QStringLiteral("CPF 12345678909")}));
    EXPECT_EQ(grupo(QStringLiteral("cobr")), QStringLiteral("<ausente>"));

    // Seven-digit numbers stay whole; up to 120 installments go out.
    for (int i = 0; i < 120; ++i) cenario->titulo(t, QDate(2024, 4, 1).addDays(i), 10);
    ASSERT_TRUE(gerar(t, nfe::teste::dadosGeracao(t, 1234567)));
    EXPECT_EQ(documento.cobr.nFat, QStringLiteral("1234567"));
    EXPECT_EQ(documento.cobr.dup.size(), 120);
    EXPECT_EQ(documento.cobr.dup.last().nDup, QStringLiteral("1234567/120"));
    cenario->titulo(t, QDate(2025, 1, 1), 10);
    EXPECT_THROW(gerar(t), nfe::ErroGeracao);
}

TEST_F(Coleta, InformacoesAdicionais)
{
    CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET LeiTransparenciaFiscal = 2 WHERE ClienteID = 7"));
    const long t =
        transacao({{QStringLiteral("OutrasInformacoes"), QStringLiteral("Linha um - <<pCredSN>>\r\nLinha dois")},
                   {QStringLiteral("InfFisco"), QStringLiteral(".")}});
    linha(t);
    ASSERT_TRUE(gerar(t));
    EXPECT_FALSE(contem(QStringLiteral("<infAdFisco>")));
    // Outside Simples Nacional the placeholder stays, cleaned.
    EXPECT_EQ(grupo(QStringLiteral("infAdic")),
              QStringLiteral(
                  "<infCpl>Valor Total de Tributos 31,45 (31,45) Lei da Transparencia Fiscal n. 12.741 de 08/12/2012.;"
                  "Linha um  &lt;&lt;pCredSN&gt;&gt;;Linha dois</infCpl>"));

    // The program's text boxes end lines with LF alone: the lines stay apart all the same.
    for (const char* quebra : {"\n", "\r", "\r\n"}) {
        CenarioNFe::executar(QStringLiteral("UPDATE Transacao SET OutrasInformacoes = ? WHERE TransacaoID = ?"),
                             {QStringLiteral("Loja 3") + QLatin1String(quebra) + QStringLiteral("Cep: 30112021"),
                              qlonglong(t)});
        ASSERT_TRUE(gerar(t));
        EXPECT_TRUE(grupo(QStringLiteral("infAdic")).endsWith(QStringLiteral(";Loja 3;Cep: 30112021</infCpl>")))
            << grupo(QStringLiteral("infAdic")).toStdString();
    }
}

} // namespace

namespace {

// The emission instant: the sale's day at the clock's time in the NF-e's zone, never in that zone's future.
TEST_F(Coleta, EmissaoNuncaNoFuturoDoFusoDaNFe)
{
    struct Caso {
        const char* nome;
        QDateTime relogio;
        QDate venda;
        const char* dhEmi;
    };
    const QDateTime depoisDaMeiaNoiteUtc(QDate(2024, 3, 16), QTime(1, 30, 0), Qt::UTC);
    const std::vector<Caso> casos = {
        {"mesmo dia", nfe::teste::momentoTeste(), QDate(2024, 3, 15), "2024-03-15T10:20:30-03:00"},
        {"venda de um dia anterior", nfe::teste::momentoTeste(), QDate(2024, 3, 12), "2024-03-12T10:20:30-03:00"},
        {"estação já no dia seguinte", depoisDaMeiaNoiteUtc, QDate(2024, 3, 16), "2024-03-15T22:30:00-03:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gfDefinirRelogio(c.relogio);
        const long t = transacao({{QStringLiteral("Data"), c.venda}});
        linha(t);
        ASSERT_TRUE(gerar(t)) << recusas.join(u'\n').toStdString();
        EXPECT_EQ(documento.ide.dhEmi, QString::fromLatin1(c.dhEmi));
    }
    gfDefinirRelogio(nfe::teste::momentoTeste());
}

} // namespace
