#pragma once
// Discount operations of the head office: the buyer Banco Itaú (party 20, CNPJ 60.701.190/0001-04),
// the clients Comercial São Paulo Ltda (21, CNPJ 11.222.333/0001-81) and Maria da Conceição of
// Goiânia (22, CPF 529.982.247-25), and open receivables of theirs written by the receivables
// core; the accounts and the working date (15/03/2025) of the cash and bank tests.
#include "receivables/lancamento_titulo.h"
#include "schema/fixture/exemplos_teste.h"
#include "treasury/desconto_titulos.h"
#include "treasury/tests/apoio_caixa.h"

#include <gtest/gtest.h>

namespace tesouraria::teste {

class TesteDesconto : public TesteCaixa {
protected:
    static constexpr long kComprador = 20;
    static constexpr long kClienteSP = 21;
    static constexpr long kClienteGO = 22;
    static constexpr long kPlanoJuros = 2; // "Compra de Mercadorias", an expense entry

    void SetUp() override
    {
        TesteCaixa::SetUp();
        using schema::teste::inserirPessoa;
        inserirPessoa(conexao(), {.id = kComprador,
                                  .nome = QStringLiteral("Banco Itaú"),
                                  .cpfCnpj = QStringLiteral("60701190000104"),
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = kClienteSP,
                                  .nome = QStringLiteral("Comercial São Paulo Ltda"),
                                  .cpfCnpj = QStringLiteral("11222333000181"),
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = kClienteGO,
                                  .nome = QStringLiteral("Maria da Conceição"),
                                  .tipoPessoa = 1,
                                  .cpfCnpj = QStringLiteral("52998224725"),
                                  .classes = {1}});
    }

    // An open receivable (5 when due from the working date on, else 3) of the party.
    long recebivel(const QString& numero, double valor, const QDate& vencimento, long pessoa = kClienteSP)
    {
        contas::DadosTitulo t;
        t.senso = 1;
        t.pessoaId = pessoa;
        t.planoContaId = 1;
        t.centroCustoId = 1;
        t.tipoLancamentoId = 3; // Boleto Bancário
        t.numeroDocumento = numero;
        t.descricao = QStringLiteral("Venda a prazo ") + numero;
        t.emissao = QDate(2025, 3, 1);
        t.vencimento = vencimento;
        t.valor = valor;
        const comum::Resultado r = contas::inserirTitulo(t, QStringLiteral("frmCLanca"), 1);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return t.lancamentoId;
    }

    OperacaoDesconto operacao(const QList<long>& titulos, double desconto, bool automatica = false)
    {
        OperacaoDesconto op;
        op.data = QDate(2025, 3, 15);
        op.compradorId = kComprador;
        op.centroCustoId = 1;
        op.planoContaId = kPlanoJuros;
        op.baixaAutomatica = automatica;
        op.desconto = desconto;
        for (long id : titulos) {
            auto t = gfLerTituloParaDesconto(id, op.data);
            EXPECT_TRUE(t) << id;
            if (t) op.titulos.append(*t);
        }
        return op;
    }

    long negociar(const QList<long>& titulos, double desconto, bool automatica = false)
    {
        OperacaoDesconto op = operacao(titulos, desconto, automatica);
        const comum::Resultado r = gfGravarOperacaoDesconto(op, 1);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return op.id;
    }

    long situacao(long titulo)
    {
        return numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(titulo)});
    }
};

} // namespace tesouraria::teste
