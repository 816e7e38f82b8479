#pragma once
// The fixture month of the financial reports (March 2025, head office 7), worked by hand:
//
// Accounts: cash box 1 "Caixa São Paulo" (opened 31/12/2024 with 500,00), cash box 2 "Caixa Antigo"
// (disabled, 100,00), cash box 3 of the branch -2 (900,00, never counted), bank account 1 (1.000,00).
// February moves them: a receipt of 200,00 into cash box 1 (20/02), a payment of 80,00 from it
// (15/02) and a transfer of 150,00 from the bank to cash box 1 (25/02). Balances at 28/02:
// cash box 1 770,00, cash box 2 100,00, bank 850,00: opening 1.720,00.
//
// March:
//   title  direction  situation  due      value   open   settlements             account
//   1      receivable open       05/03    1000    1000   -                       1.1.02
//   2      receivable open       10/03     800     300   08/03 500 (cash box 1)  1.1.02
//   3      receivable settled    12/03     400       0   12/03 200 + 12/03 200   1.1.01
//   4      receivable overdue    10/02     600     350   03/03 250 (cash box 1)  1.1.02
//   5      receivable open       31/03     150     150   -                       1.1.01
//   6      receivable open       01/04     999     999   -                       1.1.01
//   7      receivable deleted    15/03     700     700   -                       1.1.01
//   8      receivable open (-2)  20/03    5000    5000   -                       1.1.01
//   11     payable    open       05/03     300     300   -                       2.1.01
//   12     payable    settled    20/03    1200       0   20/03 1200 (bank)       2.1.01
//   13     payable    open       25/03     450     450   -                       1.1.01 (a receipts account)
//   21/22  transfer bank -> cash box 1, 15/03, 300 (no cash-flow item)
//   31     cash entry without party, settled 18/03, 90 (cash box 1)             1.1.01
//
// Expected in 1.450 (1000 + 300 + 150), out 750 (300 + 450); realised in 1.240 (250 + 500 + 200 +
// 200 + 90), out 1.200. Final balance 1.720 + 2.690 − 1.950 = 2.460,00.
#include "schema/fixture/relatorio_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDate>

namespace relatorios::teste {

class TesteFinanceiro : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        gdtDataTrabalho = QDate(2025, 4, 2);
        for (const auto& [id, nome] : {std::pair{4, "Transferência Saída"}, {5, "Transferência Entrada"}})
            if (numero(QStringLiteral("SELECT COUNT(*) FROM Senso WHERE SensoID = ?"), {id}) == 0)
                executar(QStringLiteral("INSERT INTO Senso (SensoID, Descricao) VALUES (?, ?)"),
                         {id, QString::fromUtf8(nome)});
        const schema::teste::ExemploPessoa pessoas[] = {
            {.id = -2, .nome = QStringLiteral("Filial Goiânia"), .cpfCnpj = QStringLiteral("11222333000181")},
            {.id = 501, .nome = QStringLiteral("Comércio São Paulo Ltda"), .cpfCnpj = QStringLiteral("11444777000161")},
            {.id = 502,
             .nome = QStringLiteral("Distribuidora Goiânia S.A."),
             .cpfCnpj = QStringLiteral("45997418000153")}};
        for (const schema::teste::ExemploPessoa& p : pessoas) schema::teste::inserirPessoa(conexao(), p);
        executar("DELETE FROM ContaCaixa");
        executar("DELETE FROM ContaMovimento");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0), "
                 "(2, 'Caixa Antigo', 7, 7, '2024-12-31', 100, 1), (3, 'Caixa Goiânia', -2, 7, '2024-12-31', 900, 0)");
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0)");
        // The standard chart moves to the branch; a small chart of our own takes its place.
        executar("UPDATE PlanoConta SET UnidadeOperacionalID = -2");
        executar("INSERT INTO GrupoConta (GrupoContaID, SensoID, Numero, Descricao, UnidadeOperacionalID) VALUES "
                 "(101, 1, '1', 'Receitas de Vendas e Serviços', 7), (102, 2, '2', 'Despesas Operacionais', 7), "
                 "(103, 2, '3', 'Investimentos', 7)");
        executar("INSERT INTO SubGrupoConta (SubGrupoContaID, GrupoContaID, SensoID, Numero, Descricao, "
                 "UnidadeOperacionalID) VALUES (201, 101, 1, '1.1', 'Vendas', 7), (202, 102, 2, '2.1', 'Fixas', 7), "
                 "(203, 103, 2, '3.1', 'Aplicações', 7)");
        executar("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Numero, Descricao, "
                 "UnidadeOperacionalID) VALUES (301, 201, 1, '1.1.01', 'Vendas à vista', 7), "
                 "(302, 201, 1, '1.1.02', 'Vendas a prazo', 7), (311, 202, 2, '2.1.01', 'Aluguel', 7), "
                 "(312, 202, 2, '2.1.02', 'Energia elétrica', 7), (321, 203, 2, '3.1.01', 'Aplicações', 7)");

        titulo(10, 1, 6, "2025-02-20", 200, 0, 302, 501);
        baixa(10, 10, "2025-02-20", 200, 1, 0);
        titulo(14, 2, 6, "2025-02-15", 80, 0, 311, 502);
        baixa(14, 14, "2025-02-15", 80, 1, 0);
        titulo(15, 4, 6, "2025-02-25", 150, 0, 0, 0);
        baixa(15, 15, "2025-02-25", 150, 0, 1);
        titulo(16, 5, 6, "2025-02-25", 150, 0, 0, 0);
        baixa(16, 16, "2025-02-25", 150, 1, 0);

        titulo(1, 1, 5, "2025-03-05", 1000, 1000, 302, 501, "NF 1001");
        titulo(2, 1, 5, "2025-03-10", 800, 300, 302, 501, "NF 1002");
        baixa(1, 2, "2025-03-08", 500, 1, 0);
        titulo(3, 1, 6, "2025-03-12", 400, 0, 301, 501, "NF 1003");
        baixa(2, 3, "2025-03-12", 200, 0, 1);
        baixa(3, 3, "2025-03-12", 200, 0, 1);
        titulo(4, 1, 3, "2025-02-10", 600, 350, 302, 501, "NF 0998");
        baixa(4, 4, "2025-03-03", 250, 1, 0);
        titulo(5, 1, 5, "2025-03-31", 150, 150, 301, 501, "NF 1005");
        titulo(6, 1, 5, "2025-04-01", 999, 999, 301, 501, "NF 1006");
        titulo(7, 1, 4, "2025-03-15", 700, 700, 301, 501, "NF 1007");
        titulo(8, 1, 5, "2025-03-20", 5000, 5000, 301, 501, "NF 2001", -2);
        titulo(11, 2, 5, "2025-03-05", 300, 300, 311, 502, "DUP 77");
        titulo(12, 2, 6, "2025-03-20", 1200, 0, 311, 502, "DUP 78");
        baixa(11, 12, "2025-03-20", 1200, 0, 1);
        titulo(13, 2, 5, "2025-03-25", 450, 450, 301, 502, "DUP 79");
        titulo(21, 4, 6, "2025-03-15", 300, 0, 0, 0);
        baixa(21, 21, "2025-03-15", 300, 0, 1);
        titulo(22, 5, 6, "2025-03-15", 300, 0, 0, 0);
        baixa(22, 22, "2025-03-15", 300, 1, 0);
        titulo(31, 1, 6, "2025-03-18", 90, 0, 301, 0, "CX 31");
        baixa(31, 31, "2025-03-18", 90, 1, 0);
        // The receipt of 08/03 took a surcharge of 10,00 and gave a discount of 2,50: 492,50 of the title.
        executar("UPDATE LancamentoBaixas SET ValorOriginalBaixa = 492.5 WHERE LancamentoBaixasID = 1");
        executar("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, Acrescimo, Desconto, "
                 "LancamentoBaixasID, TipoContaAcerto, UnidadeOperacionalID, PessoaID, CentroCustoID) VALUES "
                 "(41, 1, 6, 10, NULL, 1, 1, 7, 501, 1), (42, 1, 6, NULL, 2.5, 1, 2, 7, 501, 1)");
    }

    void titulo(long id, int senso, int situacao, const char* vencimento, double valor, double aberto, long plano,
                long pessoa, const char* documento = "", long unidade = 7)
    {
        const auto nulo = [](long v) { return v == 0 ? QVariant() : QVariant(qlonglong(v)); };
        executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, "
                                "DataVencimento, ValorOriginal, ValorOriginalSaldo, PlanoContaID, PessoaID, "
                                "NumeroDocumento, UnidadeOperacionalID, CentroCustoID, TipoLancamentoID, DataInclusao) "
                                "VALUES (?, ?, ?, '2025-02-01', ?, ?, ?, ?, ?, ?, ?, 1, ?, '2025-02-01')"),
                 {qlonglong(id), senso, situacao, QString::fromLatin1(vencimento), valor, aberto, nulo(plano),
                  nulo(pessoa), QString::fromLatin1(documento), qlonglong(unidade),
                  senso == 2 ? 3 : 1}); // Duplicata, Boleto Bancário
    }
    // The first quarter's exits for the management analysis (sales 1, service sales 2, both 3):
    //   id   date              type               products  services  unit
    //   601  10/01             sale                1000,00         -  7
    //   602  25/01             sale with services   500,00    200,00  7
    //   603  31/01 14:30       service sale              -    300,00  7
    //   604  05/03             sale                 750,50         -  7
    //   605  20/03             service sale              -    120,00  7
    //   606  21/03             other exit           999,00         -  7  (no sale)
    //   607  22/03             purchase return      444,00         -  7  (no sale)
    //   608  10/03             sale                5000,00         -  -2
    //   609  01/04, 610 31/12/2024: sales outside the quarter; 611 15/03 a purchase (entry)
    // February has none. Sales: 01/2025 1.500,00, 03/2025 750,50; services: 500,00 and 120,00.
    void transacoesDoTrimestre()
    {
        struct T {
            long id;
            const char* data;
            int tipo;
            double produtos, servicos;
            long unidade;
        } const transacoes[] = {
            {601, "2025-01-10", 1, 1000, 0, 7},  {602, "2025-01-25", 3, 500, 200, 7},
            {603, "2025-01-31 14:30:00", 2, 0, 300, 7}, {604, "2025-03-05", 1, 750.5, 0, 7},
            {605, "2025-03-20", 2, 0, 120, 7},   {606, "2025-03-21", 4, 999, 0, 7},
            {607, "2025-03-22", 7, 444, 0, 7},   {608, "2025-03-10", 1, 5000, 0, -2},
            {609, "2025-04-01", 1, 100, 0, 7},   {610, "2024-12-31", 1, 100, 0, 7},
            {611, "2025-03-15", 5, 800, 0, 7},
        };
        for (const T& t : transacoes)
            executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, Data, SensoID, TipoTransacaoID, PessoaID, "
                                    "UnidadeOperacionalID, CentroCustoID, SituacaoID, ValorTotalProdutos, "
                                    "ValorTotalServicos, ValorTotalTransacao) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?)"),
                     {qlonglong(t.id), QString::fromLatin1(t.data), t.tipo == 5 ? 1 : 2, t.tipo,
                      t.tipo == 5 ? 502 : 501, qlonglong(t.unidade), t.produtos, t.servicos,
                      t.produtos + t.servicos});
    }

    void baixa(long id, long titulo, const char* dia, double valor, long caixa, long banco)
    {
        const auto nulo = [](long v) { return v == 0 ? QVariant() : QVariant(qlonglong(v)); };
        executar(QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, "
                                "ValorTotalBaixa, ValorOriginalBaixa, NumeroDocumentoBaixa, ContaCaixaID, "
                                "ContaMovimentoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {qlonglong(id), qlonglong(titulo), QString::fromLatin1(dia), valor, valor,
                  QStringLiteral("REC %1").arg(id), nulo(caixa), nulo(banco)});
    }
};

} // namespace relatorios::teste
