#pragma once
// The FCI month of the tests: May 2024 at the head office, a motor of origin 3 made of
// three inputs (2 of A, 1 of B, 3 of C per unit), ten sold to Goiânia for 1000.00 and the
// month's purchases of the inputs; an FCI form of the month.
#include "fiscal/tests/mes_fiscal_teste.h"

namespace fiscal::teste {

inline constexpr long kMotor = 50, kInsumoA = 51, kInsumoB = 52, kInsumoC = 53, kBomba = 54;
inline constexpr long kVendaMotor = 60, kCompraInsumos = 61, kFormularioMaio = 1;

class MesFCI {
public:
    explicit MesFCI(db::Conexao& c) : c_(c), mes_(c) {}
    void preparar();
    MesFiscal& mes() { return mes_; }
    // One product line; answers nothing (the line is found by its transaction and product).
    void linha(long transacao, long produto, double quantidade, double unitario, long natureza, double base,
               const QString& cst, const QVariant& percentualCI = {}, long grade = 0);
    void transacao(long id, long senso, const QDate& data, long unidade = kUnidade);
    void formulario(long id, const QDate& inicio, long unidade = kUnidade, const QString& hash = {});

private:
    db::Conexao& c_;
    MesFiscal mes_;
};

} // namespace fiscal::teste
