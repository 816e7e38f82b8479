/*
 * Builds the May 2024 documents from which the import content is worked out, on top of the general
 * month of MesFiscal. MesFCI and its MesFiscal write through the same connection, and preparar
 * runs the general month first because the units, people and operation natures used here come from
 * it. The three insert helpers serve preparar and also let a test add documents of its own. A
 * transaction has to exist before its lines, since each line refreshes the totals of its header.
 */
#include "fiscal/tests/fci_teste.h"

#include "schema/fixture/exemplos_teste.h"

namespace fiscal::teste {

namespace {
// QVariant has no constructor for long and the call would be ambiguous, so ids are widened first.
QVariant idFciTeste(long v) { return QVariant::fromValue<qlonglong>(v); }
} // namespace

// A senso of 1 makes a purchase, type 5 from the supplier; other values make a sale, type 1 to the
// Goiânia customer.
void MesFCI::transacao(long id, long senso, const QDate& data, long unidade)
{
    schema::teste::inserirTransacao(c_, {.id = id,
                                         .unidade = unidade,
                                         .tipoTransacao = qlonglong(senso == 1 ? 5 : 1),
                                         .situacao = 1,
                                         .senso = qlonglong(senso),
                                         .data = data,
                                         .pessoa = qlonglong(senso == 1 ? kFornecedor : kClienteGO),
                                         .modeloNF = 55,
                                         .serieNF = qlonglong(kSerie55)});
}

void MesFCI::linha(long transacao, long produto, double quantidade, double unitario, long natureza, double base,
                   const QString& cst, const QVariant& percentualCI, long grade)
{
    // The rate of 0 leaves the line without ICMS whatever its base; tests that need the tax write
    // it afterwards.
    mes_.linha(transacao, produto, quantidade, unitario, natureza, 0, base);
    // MesFiscal::linha doesn't return the new id, but it numbers lines as the maximum plus one, so
    // the highest id is the line just inserted. A variant of 0 and an empty percentage become
    // NULL.
    mes_.sql(QStringLiteral("UPDATE TransacaoProduto SET ICMSSituacaoTributaria = ?, FCIPercCI = ?, ProdutoGradeID = ? "
                            "WHERE TransacaoProdutoID = (SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto)"),
             {cst, percentualCI, grade > 0 ? idFciTeste(grade) : QVariant()});
}

// Expects the first day of a month: 1 May gives a period up to 31 May and a generation date of 1
// June. An empty hash is stored as NULL.
void MesFCI::formulario(long id, const QDate& inicio, long unidade, const QString& hash)
{
    mes_.sql(QStringLiteral("INSERT INTO FCIFormulario (FCIFormularioID, UnidadeOperacionalID, FCIDataInicial, "
                            "FCIDataFinal, FCIDataGeracao, FCIHoraGeracao, FCIHashCode) VALUES (?, ?, ?, ?, ?, "
                            "'101500', ?)"),
             {idFciTeste(id), idFciTeste(unidade), inicio, inicio.addMonths(1).addDays(-1), inicio.addMonths(1),
              hash.isEmpty() ? QVariant() : QVariant(hash)});
}

void MesFCI::preparar()
{
    mes_.preparar();
    // Flags every nature for the FCI, so it has to follow the general month that inserts them.
    mes_.sql(QStringLiteral("UPDATE Natureza SET GerarFCI = 1"));
    mes_.sql(QStringLiteral("UPDATE UnidadeMedida SET SimbologiaFCI = Simbologia"));
    const struct {
        long id;
        const char* codigo;
        const char* descricao;
        long origem;
        const char* gtin;
    } produtos[] = {{kMotor, "MT-50", "Motor elétrico ½ cv", 3, "7891234567895"},
                    {kInsumoA, "IA-51", "Rotor importado", 1, ""},
                    {kInsumoB, "IB-52", "Estator", 3, ""},
                    {kInsumoC, "IC-53", "Carcaça de aço", 0, ""},
                    {kBomba, "BB-54", "Bomba d'água São Paulo", 5, "7896543210982"}};
    for (const auto& p : produtos) {
        schema::teste::inserirProduto(c_, {.id = p.id,
                                           .descricao = QString::fromUtf8(p.descricao),
                                           .codigo = QString::fromUtf8(p.codigo)});
        // Unit and classification 801 come from MesFiscal::preparar. An empty bar code is stored
        // as NULL.
        mes_.sql(QStringLiteral("UPDATE Produto SET OrigemID = ?, UnidadeMedidaID = 801, ClassificacaoFiscalID = 801, "
                                "CodigoBarra = ? WHERE ProdutoID = ?"),
                 {idFciTeste(p.origem), QString::fromUtf8(p.gtin).isEmpty() ? QVariant() : QString::fromUtf8(p.gtin),
                  idFciTeste(p.id)});
    }
    // Only the motor, product 50, has a composition; the pump, 54, is left without one on purpose
    // for the tests.
    mes_.sql(QStringLiteral(
        "INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, "
        "Quantidade, UnidadeOperacionalID) VALUES (1, 50, 51, 2, 7), (2, 50, 52, 1, 7), (3, 50, 53, 3, 7)"));
    transacao(kVendaMotor, 2, QDate(2024, 5, 10));
    linha(kVendaMotor, kMotor, 10, 100, mes_.natureza6102, 1000, QStringLiteral("300"));
    transacao(kCompraInsumos, 1, QDate(2024, 5, 3));
    // The quantities bought don't match the ten motors sold, so the cost has to come from unit
    // prices: 10.00, 10.00 and 5.00.
    linha(kCompraInsumos, kInsumoA, 30, 10, mes_.natureza1102, 300, QStringLiteral("100"));
    linha(kCompraInsumos, kInsumoB, 4, 10, mes_.natureza1102, 40, QStringLiteral("300"), 50.0);
    linha(kCompraInsumos, kInsumoC, 9, 5, mes_.natureza1102, 45, QStringLiteral("000"));
    formulario(kFormularioMaio, QDate(2024, 5, 1));
}

} // namespace fiscal::teste
