// Transport and summary of a transaction: the volumes and weights of its items, the header
// columns the screen saves and reads back, the party's default carrier and the one delivery
// list of a transaction.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"
#include "transactions/transporte_venda.h"

namespace transacoes::teste {
namespace {

class Transporte : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO Especie (EspecieID, Descricao) VALUES (1, 'Caixa'), (2, 'Fardo')");
        sql("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Goiânia Metais', 7), "
            "(2, 'Aço Forte', 7)");
    }
    Venda vendaCom(std::initializer_list<std::pair<long, double>> linhas)
    {
        Venda v = venda(1);
        EXPECT_TRUE(msInserir(v).ok);
        for (auto [produto, quantidade] : linhas) {
            linha(v, produto, quantidade);
            EXPECT_TRUE(msInserirProduto(v).ok);
        }
        return v;
    }
    void embalagem(long produto, const QVariant& quantidade, double bruto, double liquido, long especie, long marca)
    {
        sql("UPDATE Produto SET QuantidadeEmbalagem = ?, PesoBruto = ?, PesoLiquido = ?, EspecieID = ?, MarcaID = ? "
            "WHERE ProdutoID = ?",
            {quantidade, bruto, liquido, qlonglong(especie), qlonglong(marca), qlonglong(produto)});
    }
};

TEST_F(Transporte, VolumesEPesosDosItens)
{
    const struct {
        const char* caso;
        QVariant embalagemPorca;
        long marcaPorca;
        double quantidade, bruto;
        const char* marca;
    } casos[] = {{"uma marca", 5, 1, 3 + 2, 3 * 2.0 + 2 * 1.5, "Goiânia Metais"},
                 {"duas marcas", 5, 2, 5, 9, "Diversos"},
                 {"sem embalagem", 0, 1, 3 + 10, 3 * 2.0 + 10 * 1.5, "Goiânia Metais"},
                 {"embalagem vazia", QVariant(), 1, 13, 21, "Goiânia Metais"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        embalagem(kParafuso, 1, 2, 1.8, 1, 1);
        embalagem(kPorca, c.embalagemPorca, 1.5, 1.2, 1, c.marcaPorca);
        // Two lines of the screw are summed before they are packed.
        const Venda v = vendaCom({{kParafuso, 1}, {kParafuso, 2}, {kPorca, 10}});
        const VolumesTransporte t = msPreenderDadosTransporte(v.cabecalho().transacaoId);
        EXPECT_DOUBLE_EQ(t.quantidade, c.quantidade);
        EXPECT_DOUBLE_EQ(t.pesoBruto, c.bruto);
        EXPECT_EQ(t.especie, "Caixa");
        EXPECT_EQ(t.marca, QString::fromUtf8(c.marca));
    }
    embalagem(kPorca, 1, 0, 0, 2, 1);
    const Venda v = vendaCom({{kParafuso, 1}, {kPorca, 1}});
    EXPECT_EQ(msPreenderDadosTransporte(v.cabecalho().transacaoId).especie, "Diversos");
    const VolumesTransporte vazio = msPreenderDadosTransporte(9999);
    EXPECT_EQ(vazio.especie, "Diversos");
    EXPECT_TRUE(vazio.marca.isEmpty());
}

TEST_F(Transporte, ResumoGravadoVoltaComoFoi)
{
    const Venda v = vendaCom({{kParafuso, 3}});
    std::optional<ResumoTransacao> r = mfObterResumoTransacao(v.cabecalho().transacaoId);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->modalidadeTexto, "1 - Por conta do destinatário/remetente");
    EXPECT_DOUBLE_EQ(r->totalTransacao.value_or(0), 31.5);
    EXPECT_TRUE(r->infFisco.isEmpty()); // stored "."
    r->transportadorId = kFornecedor;
    r->modalidadeFreteId = 9;
    r->placa = QStringLiteral("abc1d23");
    r->ufPlaca = QStringLiteral("go");
    r->quantidade = QStringLiteral("3");
    r->especie = QStringLiteral("Caixa");
    r->pesoBruto = QStringLiteral("6,000");
    r->ufEmbarqueId = kGO;
    r->localEmbarque = QStringLiteral("Porto Seco de Goiânia");
    r->frete = 10;
    r->totalTransacao = 41.5;
    r->infFisco = QStringLiteral("Entrega em Goiânia");
    ASSERT_TRUE(msAlterarResumo(*r, 1).ok);
    const std::optional<ResumoTransacao> l = mfObterResumoTransacao(v.cabecalho().transacaoId);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->transportadorNome, "Fornecedor de Goiânia");
    EXPECT_EQ(l->transportadorCpfCnpj, "22333444000190");
    EXPECT_EQ(l->modalidadeTexto, "9 - Sem frete");
    EXPECT_EQ(l->placa + l->ufPlaca, "ABC1D23GO");
    EXPECT_EQ(l->pesoBruto, "6,000");
    EXPECT_EQ(l->ufEmbarqueNome, texto("SELECT Nome FROM Estado WHERE EstadoID = ?", {qlonglong(kGO)}));
    EXPECT_EQ(l->localEmbarque, "Porto Seco de Goiânia");
    EXPECT_DOUBLE_EQ(l->frete.value_or(0), 10);
    EXPECT_DOUBLE_EQ(l->totalTransacao.value_or(0), 41.5);
    EXPECT_EQ(l->infFisco, "Entrega em Goiânia");

    // No carrier and no shipping state are Null; an empty note is the memo's ".".
    r->transportadorId = 0;
    r->ufEmbarqueId = 0;
    r->infFisco.clear();
    ASSERT_TRUE(msAlterarResumo(*r, 1).ok);
    EXPECT_EQ(texto("SELECT COALESCE(TransportadorID, '-') || COALESCE(UFEmbarque, '-') || InfFisco FROM Transacao"),
              "--.");
    roteiro().esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários");
    EXPECT_FALSE(msAlterarResumo(*r, 0).ok);
    EXPECT_FALSE(mfObterResumoTransacao(9999));
}

TEST_F(Transporte, TransportadoraPadraoETotal)
{
    sql("UPDATE PessoaCliente SET TransportadorID = ? WHERE PessoaID = ?",
        {qlonglong(kFornecedor), qlonglong(kCliente)});
    const std::optional<Transportador> t = msObterTranspotadoraPadrao(kCliente);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nome, "Fornecedor de Goiânia");
    EXPECT_TRUE(transportadorComEndereco(t->id));
    EXPECT_EQ(msObterTranspotadoraPadrao(kClienteMG)->id, 0);
    EXPECT_FALSE(msObterTranspotadoraPadrao(9999));
    ComponentesResumo c;
    c.produtos = 100, c.frete = 10, c.seguro = 5, c.outrasDespesas = 2, c.ipi = 7, c.icmsST = 3, c.iie = 1,
    c.servicos = 50;
    c.icmsZFM = 4, c.desconto = 8;
    EXPECT_DOUBLE_EQ(mfCalcularTotalTransacao(c), 166);
}

TEST_F(Transporte, UmRomaneioNuncaDois)
{
    const Venda v = vendaCom({{kParafuso, 1}});
    const long t = v.cabecalho().transacaoId;
    EXPECT_FALSE(mfRomaneioGerado(t));
    long romaneio = 0;
    ASSERT_EQ(msInserirRomaneio(t, 1, romaneio).situacao, ResultadoRomaneio::Gerado);
    EXPECT_GT(romaneio, 0);
    EXPECT_EQ(texto("SELECT TransacaoID || '|' || SituacaoID || '|' || Data || '|' || Observacao || '|' || "
                    "UsuarioInclusao FROM TransacaoRomaneio"),
              QStringLiteral("%1|29|2024-03-01|.|%2").arg(t).arg(glUsuarioID));
    EXPECT_TRUE(mfRomaneioGerado(t));
    const long primeiro = romaneio;
    romaneio = 0;
    EXPECT_EQ(msInserirRomaneio(t, 1, romaneio).situacao, ResultadoRomaneio::JaExiste);
    EXPECT_EQ(romaneio, primeiro); // the list it has already
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoRomaneio"), 1);
}

} // namespace
} // namespace transacoes::teste
