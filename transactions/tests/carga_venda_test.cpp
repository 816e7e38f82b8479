// A stored transaction back into the form's state, and what choosing a party brings.
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class CargaVendaTeste : public TesteVenda {};

TEST_F(CargaVendaTeste, TransacaoGravadaVoltaComTodosOsCampos)
{
    Venda gravada = venda(1);
    CabecalhoVenda& g = gravada.cabecalho();
    g.percentualComissao = 3;
    g.outrasInformacoes = QStringLiteral("Entregar em Goiânia");
    g.numeroPedido = QStringLiteral("00042");
    g.notaManual = true;
    g.numeroNotaManual = QStringLiteral("77");
    g.consumidorFinal = true;
    g.situacaoNFeId = 6;
    g.endereco.complemento = QStringLiteral("fundos");
    ASSERT_TRUE(msInserir(gravada).ok);

    Venda v;
    definirModo(v, gravada.modo);
    const CargaVenda carga = msMontar(v, g.transacaoId);
    ASSERT_TRUE(carga.encontrada);
    EXPECT_FALSE(carga.bloqueada);
    EXPECT_FALSE(carga.pagamentosHabilitados); // an exit on a condition of its own
    const CabecalhoVenda& c = v.cabecalho();
    EXPECT_EQ(c.transacaoId, g.transacaoId);
    EXPECT_EQ(c.centroCustoId, 1);
    EXPECT_EQ(c.modeloNFId, 55);
    EXPECT_EQ(c.data, QDate(2024, 3, 1));
    EXPECT_EQ(c.naturezaId, naturezas["5102"]);
    EXPECT_EQ(v.textos.naturezaCodigo, "5102");
    EXPECT_EQ(v.textos.naturezaDescricao, "Venda de mercadoria");
    EXPECT_EQ(c.condicaoPagamentoId, kCondicao3060);
    EXPECT_EQ(v.textos.condicaoDescricao, "30/60 dias");
    EXPECT_EQ(c.tipoLancamentoId, 1);
    EXPECT_EQ(c.pessoaId, kCliente);
    EXPECT_EQ(v.textos.pessoaNome, "Cliente de São Paulo");
    EXPECT_EQ(v.textos.pessoaCpfCnpj, "11222333000181");
    EXPECT_EQ(v.textos.pessoaCodigo, "C100");
    EXPECT_EQ(c.vendedorId, kVendedor);
    EXPECT_EQ(v.textos.vendedorNome, "Vendedor Antônio");
    EXPECT_DOUBLE_EQ(c.percentualComissao, 3);
    EXPECT_EQ(c.outrasInformacoes, "Entregar em Goiânia");
    EXPECT_EQ(c.numeroPedido, "00042");
    EXPECT_TRUE(c.notaManual);
    EXPECT_EQ(c.numeroNotaManual, "77");
    EXPECT_TRUE(c.consumidorFinal);
    EXPECT_EQ(c.situacaoNFeId, 6);
    EXPECT_EQ(c.fonteNegocioId, 1);
    EXPECT_EQ(c.endereco.logradouro, "Rua das Flores");
    EXPECT_EQ(c.endereco.complemento, "fundos");
    EXPECT_EQ(v.textos.bairro, "Sé - São Paulo");
    EXPECT_EQ(v.textos.cidade, "São Paulo");
    EXPECT_EQ(c.endereco.uf, "SP");
    EXPECT_EQ(c.endereco.ddd, "11");
    EXPECT_EQ(c.ufDestinatario, "SP");
}

TEST_F(CargaVendaTeste, SoATelaDoTipoDaUnidadeEDoSentidoEncontra)
{
    // What each screen finds of a stored transaction of each type.
    struct Caso {
        int tipoGravado;
        int tela;
        bool encontra;
    };
    const Caso casos[] = {{1, 1, true},  {4, 1, false}, {1, 3, true},  {4, 3, true}, {4, 4, true},  {7, 4, true},
                          {1, 4, false}, {5, 5, true},  {6, 5, false}, {8, 6, true}, {5, 2, false}, {2, 2, true}};
    for (const Caso& c : casos) {
        const long senso = c.tipoGravado >= 5 && c.tipoGravado != 7 ? 1 : 2;
        sql("DELETE FROM Transacao");
        sql("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, UnidadeOperacionalID, CentroCustoID, "
            "PessoaID, "
            "VendedorID, NaturezaID, TipoLancamentoID, Data) VALUES (10, ?, ?, 7, 1, ?, ?, ?, 1, '2024-03-01')",
            {c.tipoGravado, qlonglong(senso), qlonglong(kCliente), qlonglong(kVendedor), qlonglong(naturezas["5102"])});
        Venda v;
        definirModo(v, modo(c.tela));
        EXPECT_EQ(msMontar(v, 10).encontrada, c.encontra) << "gravado " << c.tipoGravado << " tela " << c.tela;
    }
    // Another operating unit does not see it.
    Venda v;
    definirModo(v, modo(6));
    janela.unidade = -2;
    EXPECT_FALSE(msMontar(v, 10).encontrada);
}

TEST_F(CargaVendaTeste, NotaAutorizadaFechaQualquerTransacao)
{
    struct Caso {
        int tipo;
        long situacao;
        bool bloqueada;
    };
    const Caso casos[] = {{1, 19, true}, {4, 19, true}, {2, 19, true}, {5, 19, true}, {1, 17, false}, {1, 18, false}};
    for (const Caso& c : casos) {
        Venda g = venda(c.tipo);
        ASSERT_TRUE(msInserir(g).ok);
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, ChaveNFe, SituacaoID, "
            "UnidadeOperacionalID) "
            "VALUES (?, ?, '123', '3524', ?, 7)",
            {qlonglong(g.cabecalho().transacaoId), qlonglong(g.cabecalho().transacaoId), qlonglong(c.situacao)});
        Venda v;
        definirModo(v, g.modo);
        const CargaVenda carga = msMontar(v, g.cabecalho().transacaoId);
        ASSERT_TRUE(carga.encontrada);
        EXPECT_EQ(carga.bloqueada, c.bloqueada) << c.tipo << " " << c.situacao;
        EXPECT_EQ(v.cabecalho().numeroNota, "123");
        EXPECT_EQ(v.cabecalho().chaveAcesso, "3524");
    }
}

TEST_F(CargaVendaTeste, MesmaPessoaDuasVezesNaoRepeteOEnderecoDeCobranca)
{
    endereco(kCliente, 3, kBueno, "Avenida T-63", "1500");
    Venda v;
    CabecalhoVenda& c = v.cabecalho();
    c.outrasInformacoes = QStringLiteral("Frágil");
    const DadosPessoaVenda d = lerDadosPessoaVenda(kCliente);
    aplicarPessoa(v, kCliente, QStringLiteral("Cliente de São Paulo"), d);
    aplicarPessoa(v, kCliente, QStringLiteral("Cliente de São Paulo"), d);
    EXPECT_EQ(c.outrasInformacoes,
              "Frágil\r\n\r\nAvenida T-63, 1500 - sala 2\r\nCep: 01001-000 - Setor Bueno - Goiânia/GO");
    EXPECT_EQ(v.textos.bairro, "Sé - São Paulo");
    EXPECT_EQ(c.ufDestinatario, "GO"); // the billing state
}

// Each billing address is appended, in the order stored, after a line break; what the
// form's text box hands back (bare line feeds) does not make the second choice repeat them.
TEST_F(CargaVendaTeste, DoisEnderecosDeCobrancaChegamAosDadosAdicionais)
{
    endereco(kCliente, 3, kBueno, "Avenida T-63", "1500");
    endereco(kCliente, 3, kSe, "Rua São Bento", "45");
    const QString ambos = QStringLiteral("\r\nAvenida T-63, 1500 - sala 2\r\nCep: 01001-000 - Setor Bueno - Goiânia/GO"
                                         "\r\n\r\nRua São Bento, 45 - sala 2\r\nCep: 01001-000 - Sé - São Paulo/SP");
    const struct {
        const char* antes;
        QString depois;
    } casos[] = {{"", ambos}, {"Frágil", QStringLiteral("Frágil\r\n") + ambos}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.antes);
        Venda v;
        CabecalhoVenda& c = v.cabecalho();
        c.outrasInformacoes = QString::fromUtf8(caso.antes);
        const DadosPessoaVenda d = lerDadosPessoaVenda(kCliente);
        aplicarPessoa(v, kCliente, QStringLiteral("Cliente de São Paulo"), d);
        EXPECT_EQ(c.outrasInformacoes, caso.depois);
        c.outrasInformacoes.remove(QLatin1Char('\r'));
        const QString lido = c.outrasInformacoes;
        aplicarPessoa(v, kCliente, QStringLiteral("Cliente de São Paulo"), d);
        EXPECT_EQ(c.outrasInformacoes, lido);
    }
}

TEST_F(CargaVendaTeste, PessoaTrazVendedorEPreferencias)
{
    sql("UPDATE PessoaCliente SET VendedorID = ?, TipoLancamentoID = 3, CondicaoPagamentoID = 2 WHERE PessoaID = ?",
        {qlonglong(kVendedor), qlonglong(kClienteMG)});
    Venda v;
    CabecalhoVenda& c = v.cabecalho();
    c.grupoTabelaPrecoId = 4;
    aplicarPessoa(v, kClienteMG, QStringLiteral("Cliente de Minas"), lerDadosPessoaVenda(kClienteMG));
    EXPECT_EQ(c.vendedorId, kVendedor);
    EXPECT_EQ(v.textos.vendedorCpfCnpj, "52998224725");
    EXPECT_EQ(c.tipoLancamentoId, 3);
    EXPECT_EQ(c.condicaoPagamentoId, 2);
    EXPECT_EQ(v.textos.condicaoDescricao, "30/60 dias");
    EXPECT_EQ(c.grupoTabelaPrecoId, 4); // a Null table leaves the header's
    EXPECT_EQ(v.textos.pessoaCodigo, "C101");
    EXPECT_EQ(c.endereco.uf, "MG");
}

} // namespace
} // namespace transacoes::teste
