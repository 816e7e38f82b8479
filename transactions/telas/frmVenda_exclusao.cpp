// The four delete buttons of the transaction form.
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "transactions/exclusao_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/telas/frmVenda.h"

#include <QLineEdit>
#include <QPushButton>

// Connects the delete buttons, numbered 1 to 4, to one handler that asks for confirmation, copies
// the form into venda_ and calls the deletion function for that number. Deleting the whole
// transaction clears the form only on success. For a product, service or payment the entry fields
// are cleared and the grid is rebuilt whatever the result, and focus then goes to a field of the
// same tab.
void frmVenda::ligarExclusao()
{
    // The layout creates no btnExcluir[0], so the count starts at 1. Capturing i by value gives
    // each button its own number.
    for (int i = 1; i <= 4; ++i) connect(btnExcluir[size_t(i)], &QPushButton::clicked, this, [this, i] { excluir(i); });
}

void frmVenda::excluir(int piIndice)
{
    ui::CursorOcupado ocupado;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    lerCabecalho();
    venda_.permissao = qint16(tag().toInt());
    switch (piIndice) {
    case 1:
        if (mostrarResultado(transacoes::msExcluir(venda_))) msLimpar();
        ui::focarSePuder(txtNatureza);
        break;
    case 2:
        lerLinha();
        // A failed deletion leaves the totals as they were.
        if (mostrarResultado(transacoes::msExcluirProduto(venda_))) mostrarTotais();
        msLimparProduto();
        msMontarGridProduto();
        msMontarGridPagamento();
        ui::focarSePuder(txtProduto);
        break;
    case 3:
        lerServico();
        if (mostrarResultado(transacoes::msExcluirServico(venda_))) mostrarTotais();
        msLimparServico();
        msMontarGridServico();
        msMontarGridPagamento();
        ui::focarSePuder(txtServico);
        break;
    default:
        lerPagamento();
        mostrarResultado(transacoes::msExcluirPagamento(venda_));
        msLimparPagamento();
        msMontarGridPagamento();
        ui::focarSePuder(txtDataEmissao);
        break;
    }
}
