// The bank data of the sale's titles: the card's number kept by its last four digits in every
// title of the sale; the checks of each dialog.
#include "pos/tests/apoio_balcao.h"

#include "common/globais.h"
#include "pos/detalhes_pagamento.h"
#include "pos/recebimento_venda.h"

namespace balcao::teste {
namespace {

using nfe::teste::CenarioNFe;

class DetalhesPagamento : public TesteBalcao {
protected:
    void SetUp() override
    {
        TesteBalcao::SetUp();
        const ConfiguracaoVendaRapida cfg = configurar(true);
        v = abrir();
        ASSERT_TRUE(item(v, QStringLiteral("7891234567895"), 2).ok);
        Recebimento r;
        r.transacaoId = v.transacaoId();
        r.data = gdtDataTrabalho;
        r.total = 100;
        r.dinheiro = 40;
        r.tipoLancamentoId = 1;
        r.condicaoPagamentoId = condicao3060;
        ASSERT_TRUE(gravarRecebimento(r, cfg, 1).ok);
        banco = cenario->pessoa({QStringLiteral("Banco do Brasil S.A."), 2, QStringLiteral("00000000000191")});
        administradora = cenario->pessoa(
            {QStringLiteral("Administradora de Cartões São Paulo"), 2, QStringLiteral("11444777000161")});
        CenarioNFe::executar(QStringLiteral(
                                 "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 7), (?, 8)"),
                             {qlonglong(banco), qlonglong(administradora)});
        for (long b : {banco, administradora})
            CenarioNFe::executar(QStringLiteral(
                                     "INSERT INTO PessoaBanco (UnidadeOperacionalID, PessoaID) VALUES (7, ?)"),
                                 {qlonglong(b)});
        parcela = lerParcelasRecebimento(v.transacaoId()).first().lancamentoId;
    }
    VendaRapida v;
    long banco = 0, administradora = 0, parcela = 0;
};

TEST_F(DetalhesPagamento, CartaoGuardaSoOsQuatroUltimosDigitosEmTodosOsTitulosDaVenda)
{
    std::optional<DetalhePagamento> d = lerDetalhePagamento(parcela);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bancoId, 0);
    d->bancoId = administradora;
    d->numero = QStringLiteral(" 4111111111111111 ");
    ASSERT_TRUE(gravarDetalhePagamento(*d, TipoDetalhe::Cartao, 1).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"),
                     {qlonglong(v.transacaoId())}),
              3);
    EXPECT_EQ(numero(QStringLiteral(
                         "SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND NumeroDocumento = '1111' "
                         "AND PessoaBancoID = ?"),
                     {qlonglong(v.transacaoId()), qlonglong(administradora)}),
              3);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NumeroDocumento LIKE '%411111%'")), 0);
}

TEST_F(DetalhesPagamento, ChecagensDeCadaDialogoEContaSoNoTitulo)
{
    const struct {
        const char* nome;
        TipoDetalhe tipo;
        bool comBanco;
        const char* agencia;
        const char* numero;
        const char* campo; // empty: saved
    } casos[] = {
        {"cartão com letras", TipoDetalhe::Cartao, true, "", "4111 1111", "txtNumero"},
        {"banco digitado sem escolher", TipoDetalhe::Cheque, false, "1234-5", "850001", "cmbBanco"},
        {"cheque sem agência", TipoDetalhe::Cheque, true, "", "850001", "txtAgencia"},
        {"conta com letras aceita", TipoDetalhe::ContaCorrente, true, "1234-5", "12345-X", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DetalhePagamento d = *lerDetalhePagamento(parcela);
        d.bancoId = c.comBanco ? (c.tipo == TipoDetalhe::Cartao ? administradora : banco) : 0;
        d.banco = QStringLiteral("Banco do Brasil S.A.");
        d.agencia = QString::fromUtf8(c.agencia);
        d.numero = QString::fromUtf8(c.numero);
        const comum::Resultado r = gravarDetalhePagamento(d, c.tipo, 1);
        EXPECT_EQ(r.ok, QString::fromUtf8(c.campo).isEmpty());
        EXPECT_EQ(r.campo, QString::fromUtf8(c.campo));
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"),
                    {qlonglong(parcela)}),
              QStringLiteral("12345-X"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE PessoaBancoID = ?"), {qlonglong(banco)}), 1);
}

} // namespace
} // namespace balcao::teste
