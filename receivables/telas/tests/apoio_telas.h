#pragma once
// What the receivables window tests share besides the window fixture: a fixed working
// date, two parties with their roles (a client in São Paulo, a supplier in Goiânia) and
// a writer of titles as other subsystems write them.
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QDate>

namespace contas::teste {

inline constexpr long kCliente = 100;
inline constexpr long kFornecedor = 101;
inline constexpr long kPlanoReceita = 1; // "Vendas de Mercadorias/Produtos" of the initial chart
inline constexpr long kPlanoDespesa = 7; // "Energia Elétrica"

class TesteTelasContas : public schema::teste::TesteJanela {
protected:
    void SetUp() override;

    static QDate dia(int d, int m, int a = 2015) { return QDate(a, m, d); }
    // The second operating unit, -2.
    void filial() { schema::teste::inserirPessoa(conexao(), {.id = -2, .nome = QStringLiteral("Filial Goiânia")}); }
    // An open title (status by the caller), of the unit given, with no settlement.
    void titulo(long id, long senso, double valor, const QDate& vencimento, long situacao = 5, long unidade = 7,
                long pessoa = kCliente);
    double valor(const QString& sql, const QVariantList& p = {}) { return gfTratarNuloNumero(celula(sql, p)); }
};

} // namespace contas::teste
