#pragma once
// The fixture of the commercial reports, worked by hand: parties in São Paulo and Goiânia, the
// documents of the year-end window 30/12/2024 to 01/01/2025 and of the leap February 2024.
//
// Sales (kind 1) of the head office 7:
//   id   date               party  invoice                  products  IPI  ICMS  ST   total  note
//   1    30/12/2024         501    NotaFiscal 120           1000      100  180   0    1100   Sé, seller 601
//   6    30/12/2024 15:00   503    -                          50        0    0   0      50   merged into 7
//   5    31/12/2024 09:00   501    NotaFiscal 122 cancelled  300        0    0   0     300   Sé
//   7    31/12/2024 10:00   503    -                          50        0    0   0      50   the merged sale
//   2    31/12/2024 18:45   502    manual 9                  500        0   60  40     540   Setor Bueno
//   3    01/01/2025         501    third party 777 (manual 5, NotaFiscal 121) 200 20 24 0 220
//   8    31/12/2024         501    branch -2                                             999
//   9    02/01/2025         501    the day after the window                              400
//   11   29/02/2024         502    leap day                                                10
//   12   01/03/2024         502                                                            20
// Product list of the window, "Data" order: 1, 5, 7, 2, 3 (5 listed at zero): products 1.750,00,
// IPI 120,00, ICMS 264,00, ST 40,00, total 1.910,00, no discount (goods, taxes and charges less the
// total) in any of them.
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"

namespace relatorios::teste {

class TesteComercial : public TesteRelatorio {
protected:
    long sp = 0, go = 0;

    void SetUp() override
    {
        TesteRelatorio::SetUp();
        gdtDataTrabalho = QDate(2025, 1, 1);
        sp = numero(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = 'SP'"));
        go = numero(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = 'GO'"));
        executar(QStringLiteral(
                     "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
                     "(9001, 'São Paulo', ?, '11', 7), (9002, 'Goiânia', ?, '62', 7), "
                     "(9003, 'Anápolis', ?, NULL, 7)"),
                 {qlonglong(sp), qlonglong(go), qlonglong(go)});
        executar(
            "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (9101, 'Sé', 9001, 7), "
            "(9102, 'Setor Bueno', 9002, 7), (9103, 'Jundiaí', 9003, 7)");
        const schema::teste::ExemploPessoa pessoas[] = {{.id = -2,
                                                         .nome = QStringLiteral("Filial Goiânia"),
                                                         .cpfCnpj = QStringLiteral("11222333000181"),
                                                         .ieRg = QVariant()},
                                                        {.id = 501,
                                                         .nome = QStringLiteral("Comércio São Paulo Ltda"),
                                                         .cpfCnpj = QStringLiteral("11444777000161"),
                                                         .ieRg = QStringLiteral("110042490114")},
                                                        {.id = 502,
                                                         .nome = QStringLiteral("Distribuidora Goiânia S.A."),
                                                         .cpfCnpj = QStringLiteral("45997418000153"),
                                                         .ieRg = QStringLiteral("102030405")},
                                                        {.id = 503,
                                                         .nome = QStringLiteral("José da Conceição"),
                                                         .tipoPessoa = 1,
                                                         .cpfCnpj = QStringLiteral("52998224725"),
                                                         .ieRg = QStringLiteral("123456789")},
                                                        {.id = 601,
                                                         .nome = QStringLiteral("Ana Vendedora"),
                                                         .tipoPessoa = 1,
                                                         .cpfCnpj = QStringLiteral("11144477735"),
                                                         .ieRg = QVariant()}};
        for (const schema::teste::ExemploPessoa& p : pessoas) schema::teste::inserirPessoa(conexao(), p);
        executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (601, 7, 1)");
        const struct {
            long id;
            int tipo, senso;
            const char* data;
            long pessoa;
            double produtos, ipi, icms, st, total;
            long bairro, unidade;
        } vendas[] = {{1, 1, 2, "2024-12-30", 501, 1000, 100, 180, 0, 1100, 9101, 7},
                      {6, 1, 2, "2024-12-30 15:00:00", 503, 50, 0, 0, 0, 50, 0, 7},
                      {5, 1, 2, "2024-12-31 09:00:00", 501, 300, 0, 0, 0, 300, 9101, 7},
                      {7, 1, 2, "2024-12-31 10:00:00", 503, 50, 0, 0, 0, 50, 0, 7},
                      {2, 1, 2, "2024-12-31 18:45:00", 502, 500, 0, 60, 40, 540, 9102, 7},
                      {3, 1, 2, "2025-01-01", 501, 200, 20, 24, 0, 220, 0, 7},
                      {8, 1, 2, "2024-12-31", 501, 999, 0, 0, 0, 999, 0, -2},
                      {9, 1, 2, "2025-01-02", 501, 400, 0, 0, 0, 400, 0, 7},
                      {11, 1, 2, "2024-02-29", 502, 10, 0, 0, 0, 10, 0, 7},
                      {12, 1, 2, "2024-03-01", 502, 20, 0, 0, 0, 20, 0, 7}};
        for (const auto& v : vendas)
            transacao(v.id, v.tipo, v.senso, v.data, v.pessoa, v.produtos, v.ipi, v.icms, v.st, v.total, v.bairro,
                      v.unidade);
        executar("UPDATE Transacao SET VendedorID = 601, CondicaoPagamentoID = 1 WHERE TransacaoID = 1");
        executar("UPDATE Transacao SET Unificada = 7 WHERE TransacaoID = 6");
        executar("UPDATE Transacao SET NumeroNotaManual = '9' WHERE TransacaoID = 2");
        executar("UPDATE Transacao SET NotaFiscalTerceiro = 1, NumeroNotaFiscalTerceiro = '777', "
                 "NumeroNotaManual = '5' WHERE TransacaoID = 3");
        nota(1, "120", false);
        nota(5, "122", true);
        nota(3, "121", false);
    }

    void transacao(long id, int tipo, int senso, const char* data, long pessoa, double produtos, double ipi,
                   double icms, double st, double total, long bairro = 0, long unidade = 7)
    {
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .unidade = unidade,
                                                    .tipoTransacao = tipo,
                                                    .senso = senso,
                                                    .data = QString::fromLatin1(data),
                                                    .pessoa = qlonglong(pessoa),
                                                    .valorTotal = total});
        executar(QStringLiteral("UPDATE Transacao SET ValorTotalProdutos = ?, ValorTotalIPI = ?, ValorTotalICMS = ?, "
                                "TotalICMSSubst = ?, BairroID = ? WHERE TransacaoID = ?"),
                 {produtos, ipi, icms, st, bairro > 0 ? QVariant(qlonglong(bairro)) : QVariant(), qlonglong(id)});
    }
    void nota(long transacao, const char* numeroNota, bool cancelada)
    {
        executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, "
                                "Cancelado, UnidadeOperacionalID) VALUES (?, ?, ?, '2024-12-31', ?, 7)"),
                 {qlonglong(numero(QStringLiteral("SELECT MAX(NotaFiscalID) FROM NotaFiscal")) + 1),
                  qlonglong(transacao), QString::fromLatin1(numeroNota), cancelada ? 1 : 0});
    }
};

} // namespace relatorios::teste
