#pragma once
// Accounts of the cash and bank tests: in the head office (7) the cash box 1 "Caixa São Paulo"
// (opened 31/12/2024 with 500,00) and the bank account 1 of Banco do Brasil (party 9) (opened 31/12/2024
// with 1.000,00); a cash box 2 of the branch -2; the working date 15/03/2025.
#include "common/globais.h"
#include "treasury/lancamento_caixa.h"
#include "treasury/tests/apoio_tesouraria.h"
#include "schema/fixture/exemplos_teste.h"

namespace tesouraria::teste {

class TesteCaixa : public TesteTesouraria {
protected:
    void SetUp() override
    {
        TesteTesouraria::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 15);
        executar("UPDATE Configuracao SET BloquearLancamentoOrcado = 0");
        schema::teste::inserirPessoa(conexao(), {.id = -2, .nome = QStringLiteral("Filial Goiânia")});
        executar("DELETE FROM ContaCaixa");
        executar("DELETE FROM ContaMovimento");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0), "
                 "(2, 'Caixa Goiânia', -2, 7, NULL, 0, 0)");
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0)");
    }

    static ContaFinanceira caixa(long id = 1) { return {TipoConta::Caixa, id}; }
    static ContaFinanceira banco(long id = 1) { return {TipoConta::Banco, id}; }

    static LancamentoCaixa lancamento(Operacao op, ContaFinanceira origem, const QDate& data, double valor,
                                      ContaFinanceira destino = {})
    {
        LancamentoCaixa l;
        l.operacao = op;
        l.origem = origem;
        l.destino = destino;
        l.centroCustoId = 1;
        l.tipoLancamentoId = 5; // Dinheiro
        l.planoContaId = op == Operacao::Transferencia ? 0 : 1;
        l.data = data;
        l.valor = valor;
        l.numeroDocumento = QStringLiteral("DOC-1");
        l.historico = QStringLiteral("Aluguel da loja de Goiânia");
        return l;
    }

    long gravar(LancamentoCaixa l)
    {
        const comum::Resultado r = gfGravarLancamentoCaixa(l, 1);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return l.id;
    }

    long contar(const QString& sql, const QVariantList& p = {}) { return numero(sql, p); }
    long titulos() { return contar("SELECT COUNT(*) FROM Lancamento"); }
    long baixas() { return contar("SELECT COUNT(*) FROM LancamentoBaixas"); }
};

} // namespace tesouraria::teste
