// The service catalogue as the sale reads it: a service with a city ISS rate saved here,
// a service line of a sale to a client billed in that city, and a price table's price; the
// catalogue's own rules and the warranty terms.
#include "common/execucao.h"
#include "contracts/servicos.h"
#include "products/tabela_preco.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"

namespace contratos {
namespace {

using transacoes::Venda;
using namespace transacoes::teste;

constexpr long kSaoPaulo = 1; // Cidade of the sale fixture
constexpr long kGoiania = 3;
constexpr long kVarejo = 5; // GrupoTabelaPreco

class Catalogo : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(1, 'Unidade', 'UN', 7)");
        sql("INSERT INTO GrupoServico (GrupoServicoID, Descricao, CodigoPrefeitura, AliquotaISS, UnidadeOperacionalID) "
            "VALUES (2, 'Manutenção de máquinas', '14.01', 3, 7)");
        sql("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES "
            "(5, 2, 'Máquinas d''água', 7)");
    }
    Servico servicoValido()
    {
        Servico s;
        s.codigo = QStringLiteral(" M-01 ");
        s.descricao = QStringLiteral("Revisão de bomba d'água");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 150.456;
        s.iss = 2;
        s.pis = 0.65;
        s.cofins = 3;
        s.cssl = 1;
        s.irrf = 1.5;
        s.retencaoPIS = true;
        return s;
    }
};

TEST_F(Catalogo, LinhaDaVendaTomaAAliquotaDaCidadeDeCobrancaEOPrecoDaTabela)
{
    Servico s = servicoValido();
    ASSERT_TRUE(gravarServico(s, 7, 1).ok);
    AliquotaCidade sp;
    sp.cidadeId = kSaoPaulo;
    sp.aliquota = 5;
    ASSERT_TRUE(gravarAliquota(s.id, sp, 7, 1).ok);
    EXPECT_EQ(texto("SELECT Codigo || '|' || ValorReais || '|' || COALESCE(GrupoServicoID, 'nulo') || '|' || "
                    "RetencaoPIS || RetencaoISS FROM Servico WHERE ServicoID = ?",
                    {qlonglong(s.id)}),
              "M-01|150.46|nulo|10");

    // The São Paulo client is billed at an address of type 3 in São Paulo; the one of Minas is not.
    endereco(kCliente, 3, kSe, "Rua da Cobrança", "10");
    Venda v = venda(2);
    ASSERT_TRUE(transacoes::escolherServico(v, s.id));
    EXPECT_DOUBLE_EQ(v.servico.aliquotaISS, 5);
    EXPECT_DOUBLE_EQ(v.servico.valorUnitario, 150.46);
    EXPECT_DOUBLE_EQ(v.servico.aliquotaPIS, 0.65);
    EXPECT_TRUE(v.servico.retencaoPIS);
    Venda mg = venda(2, kClienteMG);
    ASSERT_TRUE(transacoes::escolherServico(mg, s.id));
    EXPECT_DOUBLE_EQ(mg.servico.aliquotaISS, 2);

    // A price table prices the service.
    sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (?, 'Varejo')", {qlonglong(kVarejo)});
    produtos::PrecoTabela p;
    p.tabelaID = kVarejo;
    p.itemID = s.id;
    p.item = s.descricao;
    p.valor = QStringLiteral("120,00");
    ASSERT_EQ(produtos::gravarPreco(produtos::Secao::Servicos, p, 1), kSqlExecutado);
    v.cabecalho().grupoTabelaPrecoId = kVarejo;
    ASSERT_TRUE(transacoes::escolherServico(v, s.id));
    EXPECT_DOUBLE_EQ(v.servico.valorUnitario, 120);
    EXPECT_DOUBLE_EQ(v.servico.aliquotaISS, 5);
}

TEST_F(Catalogo, RegrasDoCadastro)
{
    Servico s = servicoValido();
    ASSERT_TRUE(gravarServico(s, 7, 1).ok);
    // The apostrophe is stored as typed and found again by the duplicate check.
    Servico outro = servicoValido();
    outro.codigo = QStringLiteral("M-02");
    EXPECT_TRUE(servicoRepetido(outro));
    outro.descricao = QStringLiteral("Troca de selo");
    EXPECT_FALSE(servicoRepetido(outro));
    outro.codigo = QStringLiteral("M-01");
    EXPECT_TRUE(servicoRepetido(outro));
    EXPECT_FALSE(servicoRepetido(s)); // its own row does not count

    // An update keeps the unit that inserted it.
    s.valor = 99;
    ASSERT_TRUE(gravarServico(s, 8, 1).ok);
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || ValorReais FROM Servico WHERE ServicoID = ?",
                    {qlonglong(s.id)}),
              "7|99.0");
    const auto lido = lerServico(0, QStringLiteral("M-01"));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->subGrupo, QStringLiteral("Máquinas d'água"));
    EXPECT_EQ(lido->unidade, QStringLiteral("Unidade"));
    EXPECT_EQ(aliquotaISSGrupo(5).value_or(-1), 3);
    // Without a unit of measure the service cannot be loaded.
    sql("UPDATE Servico SET UnidadeMedidaID = Null WHERE ServicoID = ?", {qlonglong(s.id)});
    EXPECT_FALSE(lerServico(s.id, {}).has_value());
    sql("UPDATE Servico SET UnidadeMedidaID = 1 WHERE ServicoID = ?", {qlonglong(s.id)});

    // One rate per city of a service; the same city for another service.
    AliquotaCidade a{0, kGoiania, {}, 4};
    ASSERT_TRUE(gravarAliquota(s.id, a, 7, 1).ok);
    AliquotaCidade segunda{0, kGoiania, {}, 4.5};
    EXPECT_TRUE(aliquotaRepetida(s.id, segunda));
    EXPECT_FALSE(aliquotaRepetida(s.id, a));
    Servico troca = outro;
    troca.codigo = QStringLiteral("M-03");
    ASSERT_TRUE(gravarServico(troca, 7, 1).ok);
    EXPECT_FALSE(aliquotaRepetida(troca.id, segunda));
    EXPECT_EQ(listarAliquotas(s.id).value(0).cidade, QStringLiteral("Goiânia"));

    // A service with city rates is not deleted; without them it is.
    roteiro().esperarMensagemContendo("Informe o seguinte erro");
    EXPECT_EQ(excluirServico(s.id, 1), kSqlErro);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Servico WHERE ServicoID = ?", {qlonglong(s.id)}), 1);
    ASSERT_EQ(excluirAliquota(a.id, 1), kSqlExecutado);
    EXPECT_EQ(excluirServico(s.id, 1), kSqlExecutado);
}

// The catalogue's writers judge what they store: no price, commission or rate below zero (a
// service line would turn the tax into a credit), no second service of one description or
// reference and no second rate of one city, whatever the screen checked before.
TEST_F(Catalogo, GravadoresRecusamNegativosERepetidos)
{
    const struct {
        double Servico::*campo;
        const char *rotulo, *caixa;
    } negativos[] = {{&Servico::valor, "Valor", "txtValorReal"},
                     {&Servico::comissao, "Percentual de Comissão", "txtPercentualComissao"},
                     {&Servico::impostos, "Perc. Aprox.Tributos", "txtPercentualImpostos"},
                     {&Servico::iss, "ISS (%)", "txtISS"},
                     {&Servico::pis, "PIS (%)", "txtPIS"},
                     {&Servico::cssl, "CSLL (%)", "txtCSSL"},
                     {&Servico::inss, "INSS (%)", "txtINSS"},
                     {&Servico::cofins, "Cofins (%)", "txtCofins"},
                     {&Servico::irrf, "IRRF (%)", "txtIRRF"}};
    for (const auto& n : negativos) {
        Servico s = servicoValido();
        s.*n.campo = -1;
        const comum::Resultado r = gravarServico(s, 7, 1);
        EXPECT_FALSE(r.ok) << n.caixa;
        EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"%1\" não pode ser negativo.").arg(QString::fromUtf8(n.rotulo)));
        EXPECT_EQ(r.campo, n.caixa);
        EXPECT_EQ(s.id, 0) << n.caixa;
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Servico"), 0);

    Servico s = servicoValido();
    ASSERT_TRUE(gravarServico(s, 7, 1).ok);
    Servico mesmoCodigo = servicoValido();
    mesmoCodigo.descricao = QStringLiteral("Troca de selo");
    comum::Resultado r = gravarServico(mesmoCodigo, 7, 1);
    EXPECT_EQ(r.mensagem, "Registro já existe no banco de dados central.");
    EXPECT_EQ(r.campo, "cmbDescricao");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Servico"), 1);

    AliquotaCidade a{0, kGoiania, {}, 4};
    ASSERT_TRUE(gravarAliquota(s.id, a, 7, 1).ok);
    AliquotaCidade segunda{0, kGoiania, {}, 4.5};
    r = gravarAliquota(s.id, segunda, 7, 1);
    EXPECT_EQ(r.mensagem, "Registro já existe no banco de dados central.");
    EXPECT_EQ(r.campo, "cmbCidade");
    AliquotaCidade negativa{0, kSaoPaulo, {}, -2};
    r = gravarAliquota(s.id, negativa, 7, 1);
    EXPECT_EQ(r.mensagem, "O campo \"Alíquota de ISS\" não pode ser negativo.");
    EXPECT_EQ(r.campo, "txtISSDest");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CidadeID || '=' || AliquotaISS) FROM ServicoAliquota"), "3=4.0");
}

TEST_F(Catalogo, TermosDeGarantia)
{
    QStringList termos = lerTermosGarantia();
    ASSERT_EQ(termos.size(), kTermosGarantia);
    termos[0] = QStringLiteral("  Garantia de 90 dias para peças de reposição  ");
    termos[4] = QStringLiteral("Não cobre mau uso");
    ASSERT_EQ(gravarTermosGarantia(termos, 1), kSqlExecutado);
    EXPECT_EQ(texto("SELECT Termo1 || '|' || COALESCE(Termo2, 'nulo') || '|' || Termo5 FROM TermoGarantia"),
              "Garantia de 90 dias para peças de reposição|nulo|Não cobre mau uso");
    termos[4].clear();
    ASSERT_EQ(gravarTermosGarantia(termos, 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TermoGarantia WHERE Termo5 IS NULL"), 1);
    EXPECT_EQ(lerTermosGarantia().value(0), QStringLiteral("Garantia de 90 dias para peças de reposição"));
    sql("DELETE FROM TermoGarantia");
    EXPECT_TRUE(lerTermosGarantia().isEmpty());
}

} // namespace
} // namespace contratos
