#include "transactions/tests/apoio_teste.h"

#include "common/execucao.h"
#include "transactions/condicao_pagamento.h"

using namespace transacoes;
using transacoes::teste::TesteTransacoes;

namespace {

const QString kErroBanco = QStringLiteral("Informe o seguinte erro para a Vantorel: ");

class Condicoes : public TesteTransacoes {
protected:
    QVariant coluna(long id, const char* c)
    {
        return valor(QStringLiteral("SELECT %1 FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?")
                         .arg(QLatin1String(c)),
                     {qlonglong(id)});
    }
    long gravar(CondicaoPagamento c)
    {
        EXPECT_TRUE(gravarCondicaoPagamento(c, 1).ok);
        return c.condicaoPagamentoID;
    }
    static CondicaoPagamento dinheiro()
    {
        CondicaoPagamento c;
        c.tipoLancamentoID = kTipoDinheiro;
        c.descricao = QStringLiteral("À vista");
        c.quantidadeParcelas = 1;
        c.formaPagtoNFe = 0;
        return c;
    }
};

TEST_F(Condicoes, TresParcelasNoBancoGravamTodasAsColunasEVoltam)
{
    const long conta = teste::contaCorrente(conexao(), 3, QStringLiteral("1234"), QStringLiteral("56789-0"));
    const long adm = teste::administradora(conexao(), 40, QStringLiteral("Cartões São Paulo"));
    janela.unidade = -2;
    CondicaoPagamento c;
    c.tipoLancamentoID = 3;
    c.descricao = QStringLiteral(" 30/60/90 Goiânia ");
    c.entrada = Entrada::Percentual;
    c.percentualEntrada = 30;
    c.quantidadeParcelas = 3;
    c.periodo = 30;
    c.diasPrimeiraParcela = 30;
    c.juros = Juros::Compostos;
    c.taxaJuros = 0.125;
    c.percentualMulta = 2;
    c.contaBaixa = ContaBaixa::ContaCorrente;
    c.contaID = conta;
    c.administradoraID = adm;
    c.formaPagtoNFe = 1;
    auto& passos = gravarPassos();
    const long id = gravar(c);
    ASSERT_GT(id, 1);
    EXPECT_EQ(passos.passos.size(), 4);
    EXPECT_EQ(passos.passos.value(0), QStringLiteral("BEGIN"));
    EXPECT_TRUE(passos.passos.value(1).startsWith(QLatin1String("INSERT INTO CondicaoPagamento")));
    EXPECT_TRUE(passos.passos.value(2).startsWith(QLatin1String("UPDATE CondicaoPagamento SET ContaMovimentoID = ?")));
    EXPECT_EQ(passos.passos.value(3), QStringLiteral("COMMIT"));

    const struct {
        const char* coluna;
        QVariant esperado;
    } colunas[] = {
        {"UnidadeOperacionalID", -2},
        {"TipoLancamentoID", 3},
        {"Descricao", QStringLiteral("30/60/90 Goiânia")},
        {"Entrada", 1},
        {"PercentualEntrada", 30},
        {"QuantidadeParcelas", 3},
        {"Periodo", 30},
        {"DiasPrimeiraParcela", 30},
        {"Juros", 1},
        {"TipoJuros", QStringLiteral("C")},
        {"TaxaJuros", 0.13},
        {"PercentualMulta", 2},
        {"ContaCaixaID", QVariant()},
        {"ContaMovimentoID", 3},
        {"AdministradoraID", 40},
        {"FormaPagtoNFe", 1},
        {"PadraoFrenteCaixa", 0},
    };
    for (const auto& col : colunas) EXPECT_EQ(coluna(id, col.coluna).toString(), col.esperado.toString()) << col.coluna;

    const auto lida = lerCondicaoPagamento(id);
    ASSERT_TRUE(lida);
    const CondicaoPagamento& l = lida->condicao;
    EXPECT_EQ(l.tipoLancamentoID, 3);
    EXPECT_EQ(l.descricao, QStringLiteral("30/60/90 Goiânia"));
    EXPECT_EQ(l.entrada, Entrada::Percentual);
    EXPECT_DOUBLE_EQ(l.percentualEntrada, 30);
    EXPECT_EQ(l.quantidadeParcelas, 3);
    EXPECT_EQ(l.periodo, 30);
    EXPECT_EQ(l.diasPrimeiraParcela, 30);
    EXPECT_EQ(l.juros, Juros::Compostos);
    EXPECT_DOUBLE_EQ(l.taxaJuros, 0.13);
    EXPECT_DOUBLE_EQ(l.percentualMulta, 2);
    EXPECT_EQ(l.contaBaixa, ContaBaixa::ContaCorrente);
    EXPECT_EQ(l.contaID, conta);
    EXPECT_EQ(l.administradoraID, std::optional<long>(adm));
    EXPECT_EQ(l.formaPagtoNFe, std::optional<int>(1));
    EXPECT_EQ(lida->descricaoConta, QStringLiteral("Banco do Brasil S/A - 1234 - 56789-0"));
    EXPECT_EQ(lida->nomeAdministradora, QStringLiteral("Cartões São Paulo"));

    // The update keeps the type and the default flag, and moves the account to the cash box.
    CondicaoPagamento alterada = l;
    alterada.tipoLancamentoID = 1;
    alterada.entrada = Entrada::ValorParcelas;
    alterada.juros = Juros::Sem;
    alterada.taxaJuros = 3;
    alterada.contaBaixa = ContaBaixa::Caixa;
    alterada.contaID = teste::kCaixa;
    passos.passos.clear();
    ASSERT_EQ(gravar(alterada), id);
    ASSERT_EQ(passos.passos.size(), 4);
    EXPECT_TRUE(passos.passos.value(1).contains(QLatin1String("ContaCaixaID = Null, ContaMovimentoID = Null")));
    EXPECT_TRUE(passos.passos.value(2).startsWith(QLatin1String("UPDATE CondicaoPagamento SET ContaCaixaID = ?")));
    EXPECT_EQ(coluna(id, "TipoLancamentoID").toInt(), 3);
    EXPECT_EQ(coluna(id, "Entrada").toInt(), 1);
    EXPECT_FALSE(coluna(id, "PercentualEntrada").isValid());
    EXPECT_EQ(coluna(id, "Juros").toInt(), 0);
    EXPECT_FALSE(coluna(id, "TipoJuros").isValid());
    EXPECT_FALSE(coluna(id, "TaxaJuros").isValid());
    EXPECT_EQ(coluna(id, "ContaCaixaID").toInt(), 1);
    EXPECT_FALSE(coluna(id, "ContaMovimentoID").isValid());
    const auto deNovo = lerCondicaoPagamento(id);
    EXPECT_EQ(deNovo->condicao.entrada, Entrada::ValorParcelas);
    EXPECT_EQ(deNovo->descricaoConta, QStringLiteral("Caixa"));

    // Without a settlement account both columns end Null.
    alterada.contaBaixa = ContaBaixa::Nenhuma;
    gravar(alterada);
    EXPECT_FALSE(coluna(id, "ContaCaixaID").isValid());
    EXPECT_FALSE(coluna(id, "ContaMovimentoID").isValid());
    EXPECT_EQ(lerCondicaoPagamento(id)->condicao.contaBaixa, ContaBaixa::Nenhuma);
}

TEST_F(Condicoes, UmaSoCondicaoEmDinheiro)
{
    // The upgrade's fixed cash condition (key -5) does not count.
    EXPECT_FALSE(outraCondicaoDinheiro(0));
    const long id = gravar(dinheiro());
    EXPECT_TRUE(outraCondicaoDinheiro(0));
    EXPECT_FALSE(outraCondicaoDinheiro(id)); // saving it again is fine

    // The save itself refuses a second one, whoever calls it, and writes nothing.
    CondicaoPagamento segunda = dinheiro();
    segunda.descricao = QStringLiteral("Dinheiro na entrega");
    const comum::Resultado r = gravarCondicaoPagamento(segunda, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("A Condição Dinheiro só pode ser cadastrada um única vez no banco de dados "
                                         "central."));
    EXPECT_EQ(segunda.condicaoPagamentoID, 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CondicaoPagamento WHERE TipoLancamentoID = 5 AND "
                                    "CondicaoPagamentoID > 0")),
              1);
    CondicaoPagamento mesma = dinheiro();
    mesma.condicaoPagamentoID = id;
    mesma.descricao = QStringLiteral("Dinheiro");
    EXPECT_TRUE(gravarCondicaoPagamento(mesma, 1).ok);
}

// The condition with key 1 is read-only: neither saved nor deleted.
TEST_F(Condicoes, CondicaoUmNaoMuda)
{
    const QVariant antes = coluna(kCondicaoFixa, "Descricao");
    CondicaoPagamento c = dinheiro();
    c.tipoLancamentoID = 6;
    c.condicaoPagamentoID = kCondicaoFixa;
    EXPECT_FALSE(gravarCondicaoPagamento(c, 1).ok);
    EXPECT_NE(excluirCondicaoPagamento(kCondicaoFixa, 1), kSqlExecutado);
    EXPECT_EQ(coluna(kCondicaoFixa, "Descricao"), antes);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CondicaoPagamento WHERE CondicaoPagamentoID = 1")), 1);
}

TEST_F(Condicoes, DescricaoRepetidaSoNoMesmoTipo)
{
    const long id = gravar(dinheiro());
    EXPECT_TRUE(descricaoCondicaoDuplicada(kTipoDinheiro, QStringLiteral(" À VISTA "), 0));
    EXPECT_FALSE(descricaoCondicaoDuplicada(kTipoDinheiro, QStringLiteral("À vista"), id));
    EXPECT_FALSE(descricaoCondicaoDuplicada(6, QStringLiteral("À vista"), 0));
}

TEST_F(Condicoes, ContaRecusadaDesfazATransacaoInteira)
{
    CondicaoPagamento c = dinheiro();
    c.contaBaixa = ContaBaixa::Caixa;
    c.contaID = teste::kCaixa;
    const long id = gravar(c);

    // An account the database refuses (a cash box that no longer exists).
    CondicaoPagamento alterada = c;
    alterada.condicaoPagamentoID = id;
    alterada.descricao = QStringLiteral("Dinheiro");
    alterada.contaID = 999;
    auto& passos = gravarPassos();
    roteiro().esperarMensagemContendo(kErroBanco);
    const comum::Resultado r = gravarCondicaoPagamento(alterada, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(passos.passos.last(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(coluna(id, "ContaCaixaID").toInt(), teste::kCaixa);
    EXPECT_EQ(coluna(id, "Descricao").toString(), QStringLiteral("À vista"));

    // A new condition whose account is refused is not kept either.
    CondicaoPagamento nova = c;
    nova.tipoLancamentoID = 6;
    nova.descricao = QStringLiteral("Cheque");
    nova.contaID = 999;
    roteiro().esperarMensagemContendo(kErroBanco);
    EXPECT_FALSE(gravarCondicaoPagamento(nova, 1).ok);
    EXPECT_EQ(nova.condicaoPagamentoID, 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CondicaoPagamento WHERE Descricao = 'Cheque'")), 0);
}

TEST_F(Condicoes, CondicaoUsadaNaoSaiDoCadastro)
{
    const long usada = gravar(dinheiro());
    CondicaoPagamento cheque = dinheiro();
    cheque.tipoLancamentoID = 6;
    const long livre = gravar(cheque);
    sql(QStringLiteral("INSERT INTO Natureza (UnidadeOperacionalID, NaturezaID, Codigo) VALUES (7, 1, '5.102')"));
    teste::transacao(conexao(), 1, 1, usada);

    roteiro().esperarMensagemContendo(kErroBanco);
    EXPECT_EQ(excluirCondicaoPagamento(usada, 1), kSqlErro);
    EXPECT_TRUE(lerCondicaoPagamento(usada));
    EXPECT_EQ(excluirCondicaoPagamento(livre, 1), kSqlExecutado);
    EXPECT_FALSE(lerCondicaoPagamento(livre));
}

} // namespace
