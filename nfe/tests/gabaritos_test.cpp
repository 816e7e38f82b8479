// The NF-e of seven fixture transactions, byte for byte against the golden files;
// each signed copy is valid against the schemas and its signature verifies.
// TELVARIN_ATUALIZAR_GABARITOS=1 writes the golden files instead of comparing.
#include "nfe/tests/apoio_nfe.h"

#include "platform/nfe/tests/certificado_teste.h"

#include <QFile>
#include <QStringList>
#include <functional>

namespace {

using nfe::teste::AdicaoTeste;
using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;
using nfe::teste::Parte;

const QString kChaveReferida = QStringLiteral("35240312345678000195550010000000011000012340");
const QString kOutraChave = QStringLiteral("35240298765432000198550010000004561000004563");

class Gabaritos : public nfe::teste::TesteNFe {
protected:
    // Runs the generation and compares what it wrote with the golden file.
    void conferir(const QString& nome, long transacao, const nfe::DadosGeracao& g)
    {
        nfe::teste::ObservadorGravado obs;
        ASSERT_TRUE(nfe::msGerarNotaUnica(g, 1, obs)) << obs.retorno.toStdString();
        ASSERT_EQ(obs.chave.size(), 44);
        const QByteArray gerado = ler(ambiente->arquivoNFe(obs.chave));
        const QString gabarito = QStringLiteral(TV_GABARITOS_NFE "/") + nome + QStringLiteral(".xml");
        if (qEnvironmentVariableIsSet("TELVARIN_ATUALIZAR_GABARITOS")) {
            QFile f(gabarito);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(gerado);
        }
        const QByteArray esperado = ler(gabarito);
        if (gerado != esperado) {
            const QList<QByteArray> a = gerado.split('\n'), b = esperado.split('\n');
            for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i)) {
                    ADD_FAILURE() << "linha " << i + 1 << ": gerada \"" << a.value(i).trimmed().toStdString() << "\", esperada \""
                                  << b.value(i).trimmed().toStdString() << "\"";
                    break;
                }
        }
        QString saida;
        EXPECT_TRUE(nfeservice::teste::verificarComXmlsec1(ambiente->arquivoAssinado(obs.chave),
                                                           nfeservice::teste::certificadoTeste().pem, &saida))
            << saida.toStdString();
        EXPECT_EQ(transacao, g.transacaoID);
    }

    long transportador()
    {
        const long t = cenario->pessoa({QStringLiteral("Transportes Silva-Souza Ltda"), 2, QStringLiteral("11222333000181"),
                                        QStringLiteral("123.456.789.110")},
                                       cenario->bairroSaoPaulo());
        CenarioNFe::executar(QStringLiteral("UPDATE Pessoa SET CodigoANTT = 'RNTC-123' WHERE PessoaID = ?"), {qlonglong(t)});
        return t;
    }
};

TEST_F(Gabaritos, VendaInternaAEmpresaIcms00)
{
    ambiente->gravarRegistro(QStringLiteral("Ambiente"), QStringLiteral("1"));
    const long bairro = cenario->local(QStringLiteral("Vila Mariana"), QStringLiteral("São Paulo"), 1, 3550308, QStringLiteral("11"));
    const long cliente = cenario->pessoa({QStringLiteral("Comércio Paulista & Filhos Ltda"), 2, QStringLiteral("98765432000198"),
                                          QStringLiteral("110.042.490.114"), QStringLiteral("compras@paulista.com.br")});
    const long natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
    const long carro = transportador();
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = natureza;
    c.bairro = bairro;
    c.complemento = QStringLiteral("Sala 2");
    c.colunas = {{QStringLiteral("TransportadorID"), qlonglong(carro)}, {QStringLiteral("ModalidadeFreteID"), 0}, {QStringLiteral("PlacaVeiculo"), QStringLiteral("ABC1234")}, {QStringLiteral("UFPlacaVeiculo"), QStringLiteral("SP")}, {QStringLiteral("Quantidade"), QStringLiteral("2")}, {QStringLiteral("Especie"), QStringLiteral("Caixa")}, {QStringLiteral("Marca"), QStringLiteral("Telvarin")}, {QStringLiteral("NumeroVolume"), QStringLiteral("1-2")}, {QStringLiteral("NFePagamento"), 1}, {QStringLiteral("OutrasInformacoes"), QStringLiteral("Pedido 123\r\nEntrega no período da manhã")}, {QStringLiteral("InfFisco"), QStringLiteral("Documento emitido por ME")}};
    const long t = cenario->transacao(c);
    Linha notebook;
    notebook.produto = cenario->produto(QStringLiteral("ABC-1"), QStringLiteral("Notebook São Paulo 14\""), QStringLiteral("7891234567895"));
    notebook.natureza = natureza;
    notebook.quantidade = 2;
    notebook.valorUnitario = 2500;
    notebook.aliquotaIPI = 10;
    notebook.tributacaoIPI = 50;
    notebook.tributacaoPIS = notebook.tributacaoCOFINS = 1;
    notebook.aliquotaPIS = 1.65;
    notebook.aliquotaCOFINS = 7.6;
    notebook.colunas = {{QStringLiteral("ValorFrete"), 10.0}, {QStringLiteral("NumeroPedidoCompra"), QStringLiteral("PC-77")}, {QStringLiteral("NumeroItemCompra"), 1}};
    cenario->linha(t, notebook);
    Linha mouse;
    mouse.produto = cenario->produto(QStringLiteral("MOUSE"), QStringLiteral("Mouse óptico"), QStringLiteral("789123456788"));
    mouse.natureza = natureza;
    mouse.quantidade = 3;
    mouse.valorUnitario = 0.3333333333;
    mouse.tributacaoPIS = mouse.tributacaoCOFINS = 1;
    mouse.aliquotaPIS = 1.65;
    mouse.aliquotaCOFINS = 7.6;
    const long grade = CenarioNFe::inserir(QStringLiteral("ProdutoGrade"), QStringLiteral("ProdutoGradeID"),
                                           {{QStringLiteral("ProdutoID"), qlonglong(mouse.produto)}, {QStringLiteral("Codigo"), QStringLiteral("7")}, {QStringLiteral("Descricao"), QStringLiteral(" Preto")}});
    mouse.colunas = {{QStringLiteral("ProdutoGradeID"), qlonglong(grade)},
                     {QStringLiteral("DescricaoComplementar"), QStringLiteral("Garantia de 1 ano")}};
    const long linhaMouse = cenario->linha(t, mouse);
    for (const char* serie : {"A", "B"})
        CenarioNFe::inserir(QStringLiteral("TransacaoProdutoSeEntrada"), QStringLiteral("TransacaoProdutoSeEntradaId"),
                            {{QStringLiteral("TransacaoProdutoSaidaId"), qlonglong(linhaMouse)}, {QStringLiteral("Descricao"), QLatin1String(serie)}, {QStringLiteral("UnidadeOperacionalID"), 7}});
    for (const QDate& d : {QDate(2024, 6, 15), QDate(2024, 4, 15), QDate(2024, 5, 15)}) cenario->titulo(t, d, 1837);
    CenarioNFe::executar(QStringLiteral("UPDATE ConfiguracaoNFe SET AutXmlTransportador = 1 WHERE UnidadeOperacionalID = 7"));
    for (const auto& [tipo, doc] : {std::pair{1, "12345678909"}, std::pair{2, "44555666000181"}})
        CenarioNFe::inserir(QStringLiteral("ConfiguracaoNFeAutorizar"), QStringLiteral("ConfiguracaoNFeAutorizarId"),
                            {{QStringLiteral("UnidadeOperacionalID"), 7}, {QStringLiteral("TipoPessoaID"), tipo}, {QStringLiteral("CpfCnpj"), QLatin1String(doc)}});
    nfe::DadosGeracao g = nfe::teste::dadosGeracao(t, 123);
    g.dataSaida = QStringLiteral("16/03/2024");
    g.horaSaida = QStringLiteral("08:30");
    conferir(QStringLiteral("venda_interna_icms00"), t, g);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE TransacaoID = ? AND DataVencimento = ?"),
                    {qlonglong(t), QDate(2024, 4, 15)}),
              QStringLiteral("00123/1"));
}

TEST_F(Gabaritos, InterestadualAConsumidorFinalComDifal)
{
    CenarioNFe::executar(QStringLiteral("UPDATE Estado SET PercentualICMS = 7, PercentualICMSInterno = 17, PercentualFCP = 2 WHERE EstadoID = 17"));
    CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET LeiTransparenciaFiscal = 3 WHERE ClienteID = 7"));
    const long cliente = cenario->pessoa({QStringLiteral("José da Conceição"), 1, QStringLiteral("12345678909")});
    const long natureza = cenario->natureza(QStringLiteral("6.108"), QStringLiteral("Venda a não contribuinte"));
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = natureza;
    c.bairro = cenario->bairroGoiania();
    c.consumidorFinal = true;
    c.colunas = {{QStringLiteral("TipoAtendimentoId"), 2}, {QStringLiteral("OutrasInformacoes"), QStringLiteral(".")}};
    const long t = cenario->transacao(c);
    Linha l;
    l.produto = cenario->produto(QStringLiteral("TV-42"), QStringLiteral("Televisor 42 polegadas"));
    l.natureza = natureza;
    l.valorUnitario = 1000;
    l.aliquotaICMS = 7; // SP to GO
    l.estadoDIFAL = 17;
    cenario->linha(t, l);
    conferir(QStringLiteral("interestadual_difal"), t, nfe::teste::dadosGeracao(t, 124));
}

TEST_F(Gabaritos, EmitenteDoSimplesNacional)
{
    CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = 1 WHERE ClienteID = 7"));
    const long cliente = cenario->pessoa({QStringLiteral("Mercado Goiânia Ltda"), 2, QStringLiteral("55666777000181"), QStringLiteral("Isento")});
    const long natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = natureza;
    c.bairro = cenario->bairroSaoPaulo();
    c.colunas = {{QStringLiteral("OutrasInformacoes"),
                  QStringLiteral("Permite o aproveitamento do crédito de ICMS de <<pCredSN>>%, no valor de R$ <<vCredICMSSN>>.")}};
    const long t = cenario->transacao(c);
    const long produto = cenario->produto(QStringLiteral("CAFE"), QStringLiteral("Café torrado 500g"), QStringLiteral("78912342"));
    struct Item {
        const char* situacao;
        double credito;
        QVariantMap colunas;
    };
    const Item itens[] = {{"0101", 2.56, {}},
                          {"0102", 0, {}},
                          {"0500", 0, {{QStringLiteral("ValorBaseCalculoICMSSubst"), 50.0}, {QStringLiteral("ValorICMSSubst"), 9.0}}},
                          {"0900", 1.25, {{QStringLiteral("ValorBaseCalculoICMS"), 100.0}, {QStringLiteral("ValorICMS"), 18.0}}}};
    for (const Item& i : itens) {
        Linha l;
        l.produto = produto;
        l.natureza = natureza;
        l.situacao = QLatin1String(i.situacao);
        l.aliquotaSN = i.credito;
        l.tributacaoPIS = l.tributacaoCOFINS = 99;
        l.colunas = i.colunas;
        cenario->linha(t, l);
    }
    // ST retained earlier (CSOSN 500) is no ST of this document: the header's totals leave it out.
    conferir(QStringLiteral("simples_nacional"), t, nfe::teste::dadosGeracao(t, 125));
}

TEST_F(Gabaritos, VendaComSubstituicaoTributaria)
{
    const long cliente = cenario->pessoa({QStringLiteral("Auto Peças Santo André Ltda"), 2, QStringLiteral("33444555000181"), QStringLiteral("635.123.456.110")});
    const long natureza = cenario->natureza(QStringLiteral("5.403"), QStringLiteral("Venda com ST"));
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = natureza;
    c.bairro = cenario->bairroSaoPaulo();
    const long t = cenario->transacao(c);
    Linha st;
    st.produto = cenario->produto(QStringLiteral("PNEU"), QStringLiteral("Pneu aro 14"));
    st.natureza = natureza;
    st.quantidade = 4;
    st.valorUnitario = 250;
    st.situacao = QStringLiteral("010");
    st.margemST = 40;
    st.tributacaoPIS = st.tributacaoCOFINS = 2;
    st.aliquotaPIS = 2;
    st.aliquotaCOFINS = 9.6;
    st.colunas = {{QStringLiteral("CodigoCEST"), QStringLiteral("0100100")}};
    cenario->linha(t, st);
    Linha reduzida;
    reduzida.produto = cenario->produto(QStringLiteral("OLEO"), QStringLiteral("Óleo 5W30"));
    reduzida.natureza = natureza;
    reduzida.situacao = QStringLiteral("020");
    // A base reduced by a third: 66.67 of 100.00, ICMS 12.00 at 18 %.
    reduzida.colunas = {{QStringLiteral("MotivoDesICMSID"), 9}, {QStringLiteral("ValorICMSDes"), 6.0}, {QStringLiteral("ModalidadeBaseICMSID"), 1},
                        {QStringLiteral("ValorBaseCalculoICMS"), 66.67}, {QStringLiteral("ValorICMS"), 12.0}};
    cenario->linha(t, reduzida);
    // The relieved ICMS leaves the document's total, as the layout's vNF formula has it.
    CenarioNFe::executar(QStringLiteral("UPDATE Transacao SET ValorTotalTransacao = ValorTotalTransacao - 6 WHERE TransacaoID = ?"), {qlonglong(t)});
    conferir(QStringLiteral("substituicao_tributaria"), t, nfe::teste::dadosGeracao(t, 126));
}

TEST_F(Gabaritos, Exportacao)
{
    const long cliente = cenario->pessoa({QStringLiteral("Importadora Buenos Aires S.A."), 2, QString(), QString(), QStringLiteral("compras@ba.com.ar"),
                                          QString(), true, QStringLiteral("AR30123456")});
    const long natureza = cenario->natureza(QStringLiteral("7.101"), QStringLiteral("Exportação"));
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = natureza;
    c.bairro = cenario->bairroExterior();
    c.logradouro = QStringLiteral("Avenida Corrientes");
    c.numero = QStringLiteral("1500");
    c.cep = QString();
    c.colunas = {{QStringLiteral("UFEmbarque"), 1}, {QStringLiteral("LocalEmbarque"), QStringLiteral("Porto de Santos")}};
    const long t = cenario->transacao(c);
    Linha drawback;
    drawback.produto = cenario->produto(QStringLiteral("SOJA"), QStringLiteral("Farelo de soja"));
    drawback.natureza = natureza;
    drawback.quantidade = 1000;
    drawback.valorUnitario = 2.5;
    drawback.situacao = QStringLiteral("041");
    drawback.aliquotaICMS = 0; // an export carries no ICMS: no base and no value
    drawback.colunas = {{QStringLiteral("nDraw"), QStringLiteral("20240000012")}, {QStringLiteral("ValorBaseCalculoICMS"), 0.0}};
    cenario->linha(t, drawback);
    Linha indireta = drawback;
    indireta.quantidade = 5;
    indireta.colunas = {{QStringLiteral("nRE"), QStringLiteral("240312345678")}, {QStringLiteral("chNFe"), kChaveReferida}, {QStringLiteral("qExport"), 5.0},
                        {QStringLiteral("ValorBaseCalculoICMS"), 0.0}};
    cenario->linha(t, indireta);
    conferir(QStringLiteral("exportacao"), t, nfe::teste::dadosGeracao(t, 127));
}

TEST_F(Gabaritos, EntradaComDeclaracaoDeImportacao)
{
    const long fornecedor = cenario->pessoa({QStringLiteral("Proveedora del Sur S.A."), 2, QString(), QString(), QString(), QString(), true,
                                             QStringLiteral("123456789")});
    const long natureza = cenario->natureza(QStringLiteral("3.102"), QStringLiteral("Compra para comercialização"));
    Cabecalho c;
    c.pessoa = fornecedor;
    c.natureza = natureza;
    c.bairro = cenario->bairroExterior();
    c.cep = QString();
    c.senso = 1;
    c.tipoTransacao = 5;
    const long t = cenario->transacao(c);
    Linha vinho;
    vinho.produto = cenario->produto(QStringLiteral("VINHO"), QStringLiteral("Vinho Malbec"));
    vinho.natureza = natureza;
    vinho.quantidade = 120;
    vinho.valorUnitario = 25;
    vinho.aliquotaIPI = 10;
    vinho.tributacaoIPI = 0;
    vinho.colunas = {{QStringLiteral("IIBase"), 3000.0}, {QStringLiteral("IIValor"), 300.0}, {QStringLiteral("IIDespAduaneiras"), 50.0}, {QStringLiteral("IIIOF"), 10.0}};
    const long l1 = cenario->linha(t, vinho);
    Linha azeite = vinho;
    azeite.produto = cenario->produto(QStringLiteral("AZEITE"), QStringLiteral("Azeite extra virgem"));
    azeite.quantidade = 60;
    azeite.valorUnitario = 30;
    const long l2 = cenario->linha(t, azeite);
    cenario->declaracao(t, l1, QStringLiteral("2401234567"), {{QStringLiteral("1"), QStringLiteral("FAB-01"), 15.0}, {QStringLiteral("2"), QStringLiteral("FAB-02")}});
    cenario->declaracao(t, l2, QStringLiteral("2401234568"), {{QStringLiteral("1"), QStringLiteral("FAB-03")}});
    nfe::DadosGeracao g = nfe::teste::dadosGeracao(t, 128);
    g.tipoTransacao = QStringLiteral("E");
    // The import tax belongs to the document's total, as the layout's vNF formula has it.
    CenarioNFe::executar(QStringLiteral("UPDATE Transacao SET ValorTotalTransacao = ValorTotalTransacao + TotalIIe WHERE TransacaoID = ?"),
                         {qlonglong(t)});
    conferir(QStringLiteral("entrada_importacao"), t, g);
}

TEST_F(Gabaritos, DevolucaoQueReferenciaOutraNFe)
{
    const long fornecedor = cenario->pessoa({QStringLiteral("Distribuidora Campinas Ltda"), 2, QStringLiteral("77888999000181"), QStringLiteral("244.556.677.118")});
    const long natureza = cenario->natureza(QStringLiteral("5.202"), QStringLiteral("Devolução de compra"));
    Cabecalho c;
    c.pessoa = fornecedor;
    c.natureza = natureza;
    c.bairro = cenario->bairroSaoPaulo();
    c.tipoTransacao = 7;
    c.colunas = {{QStringLiteral("NFeFinalidade"), 4}, {QStringLiteral("NFeReferenciada"), kChaveReferida}};
    const long t = cenario->transacao(c);
    CenarioNFe::inserir(QStringLiteral("TransacaoReferenciada"), QStringLiteral("TransacaoReferenciadaId"),
                        {{QStringLiteral("TransacaoID"), qlonglong(t)}, {QStringLiteral("NFeCodigoAcesso"), kOutraChave}});
    Linha l;
    l.produto = cenario->produto(QStringLiteral("CADEIRA"), QStringLiteral("Cadeira de escritório"));
    l.natureza = natureza;
    l.quantidade = 2;
    l.valorUnitario = 50;
    l.aliquotaIPI = 10;
    l.tributacaoIPI = 50;
    l.colunas = {{QStringLiteral("PercMercDevolucao"), 100.0}, {QStringLiteral("ValorIPIDevolucao"), 10.0}};
    cenario->linha(t, l);
    conferir(QStringLiteral("devolucao_nfref"), t, nfe::teste::dadosGeracao(t, 129));
}

} // namespace
