#pragma once
// What the settlement screen needs of the cheque control window ("frmChequ", of the
// treasury screens). After a settlement paid by cheque the screen creates that window
// through the window registry; when it implements this interface it is handed the
// cheque the settlement describes and shown modal with glParametro2 = 0 and
// gsParametro2 = "FINANCEIRO". Saving the cheque in that mode closes it with the
// cheque control id in glParametro2 (0 when left with "&Sair"), which the screen then
// links to the settlement.
#include <QDate>
#include <QString>

namespace contas {

struct ChequeDaBaixa {
    long pessoaId = 0; // the title's party; the window locks its party field
    QString nomePessoa;
    QDate emissao;             // the payment date
    QDate vencimento;          // the payment date
    double valor = 0;          // the settlement's total
    QString numero;            // the settlement's document number
    bool recebido = true;      // "Controle de Cheques - Recebidos", "R", "Cliente"; else "Emitidos", "E", "Fornecedor"
    long controleChequeId = 0; // the cheque already linked to the settlement, 0 for none
};

class ReceptorChequeBaixa {
public:
    virtual ~ReceptorChequeBaixa() = default;
    virtual void prepararChequeBaixa(const ChequeDaBaixa& pdCheque) = 0;
};

} // namespace contas
