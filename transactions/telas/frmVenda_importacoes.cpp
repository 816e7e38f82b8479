// The frame "Importações": a production turned into an exit, and an order imported into a new
// transaction through the order import window.
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "transactions/consistencia_venda.h"
#include "transactions/conversao_producao.h"
#include "transactions/telas/frmVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Fills the transaction form from something that already exists. A production is converted here:
// its supplier becomes the party, the header is checked, the user confirms, and the converted
// transaction opens the other tabs. An order goes through an import window that returns the new
// transaction's number, which is then loaded. Both paths start from a number typed in the frame or
// picked in a search window, and the search windows answer through the global glParametro1.
void frmVenda::ligarImportacoes()
{
    connect(btnBinoculoConversao[0], &QPushButton::clicked, this, &frmVenda::localizarProducao);
    connect(btnConversao[0], &QPushButton::clicked, this, &frmVenda::converterProducao);
    connect(btnBinoculoConversao[1], &QPushButton::clicked, this, &frmVenda::localizarPedido);
    connect(btnConversao[1], &QPushButton::clicked, this, &frmVenda::importarPedido);
}

void frmVenda::localizarProducao()
{
    gbRetorno = true;
    // glParametro1 carries the argument in and the chosen number out. A zero or negative answer
    // leaves the field as it was.
    if (!abrirModal("frmCoOrP", {.glParametro1 = 1L}) || glParametro1 <= 0) return;
    txtConversaoProducao->setText(QString::number(glParametro1));
}

void frmVenda::converterProducao()
{
    // Both captions are reset, so a mark left by a failed attempt on the other field does not
    // linger.
    gfMarcarCampoCorreto(lblImpPedidoVenda);
    gfMarcarCampoCorreto(lblConversaoProducao);
    // The required check runs first, so the numeric check and the conversion to long work on a
    // filled field.
    if (!gfConsistirCampoObrigatorio(txtConversaoProducao, lblConversaoProducao, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtConversaoProducao, lblConversaoProducao, giNivelExperiencia)) return;
    const long producao = txtConversaoProducao->text().trimmed().toLong();
    const std::optional<transacoes::FornecedorProducao> fornecedor = transacoes::lerFornecedorProducao(producao);
    if (!fornecedor) {
        gfMarcarFalhaCampo(txtConversaoProducao, lblConversaoProducao, giNivelExperiencia,
                           transacoes::kProducaoNaoEncontrada, true);
        return;
    }
    // The supplier must be in the client fields before lerCabecalho, because the header check
    // below works on what that call copies into venda_.
    txtCliente->setText(fornecedor->cpfCnpj);
    cmbCliente->definirTexto(fornecedor->nome);
    escolherCliente(fornecedor->pessoaId, fornecedor->nome);
    lerCabecalho();
    if (!mfConsistirCabecalho(transacoes::consistirCabecalho(venda_))) return;
    if (ui::dialogos().mensagem(transacoes::kConfirmaConversaoProducao, ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    ui::CursorOcupado ocupado;
    // The header is read again after the question, so the conversion gets the form as it stands
    // once the user has agreed.
    lerCabecalho();
    venda_.permissao = permissao();
    if (!mostrarResultado(transacoes::converterProducao(venda_, producao, perguntas_))) return;
    // The transaction number shown on the form is taken from venda_ after the conversion succeeds.
    txtNumero->setText(QString::number(venda_.cabecalho().transacaoId));
    mostrarEscolhas();
    mostrarTotais();
    // Tabs 1 to 3 are items, services and payments; tab 0 is the header.
    for (int aba = 1; aba <= 3; ++aba) SSTab1->definirAbaHabilitada(aba, true);
    msLimparProduto();
    msMontarGridProduto();
    msMontarGridPagamento();
    for (QPushButton* b : {btnExcluir[1], btnGravar[1], btnGravar[2], btnHistorico}) b->setEnabled(true);
    pagamentosHabilitados_ = true;
    // Reached only after a successful conversion; the early returns above leave the conversion
    // controls as they were.
    desabilitarConversao();
}

// Unlike localizarProducao, which only fills its field, choosing an order here starts the import
// at once. An exit searches with "P" and "Vendas", anything else with "PC" and "Compras".
void frmVenda::localizarPedido()
{
    const bool saida = venda_.modo.saida();
    if (!abrirModal("frmCoOrc", {.glParametro1 = venda_.modo.senso,
                                 .glParametro2 = long(venda_.modo.tipoTransacao),
                                 .gsParametro1 = saida ? QStringLiteral("P") : QStringLiteral("PC"),
                                 .gsParametro3 = saida ? QStringLiteral("Vendas") : QStringLiteral("Compras")})
        || glParametro1 <= 0)
        return;
    // importarPedido reads the number back from this field, so it has to be filled first.
    txtImpPedidoVenda->setText(QString::number(glParametro1));
    importarPedido();
}

void frmVenda::importarPedido()
{
    gfMarcarCampoCorreto(lblImpPedidoVenda);
    gfMarcarCampoCorreto(lblConversaoProducao);
    if (!gfConsistirCampoObrigatorio(txtImpPedidoVenda, lblImpPedidoVenda, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtImpPedidoVenda, lblImpPedidoVenda, giNivelExperiencia)) return;
    // The import window hands the new transaction back in glParametro1 (0: nothing imported).
    const bool aberta = abrirModal("frmComPe", {.glParametro1 = venda_.modo.senso,
                                                .glParametro2 = long(venda_.modo.tipoTransacao),
                                                .glParametro3 = txtImpPedidoVenda->text().trimmed().toLong(),
                                                .gsParametro1 = windowTitle(),
                                                .permissaoChamador = permissao()});
    if (!aberta || glParametro1 <= 0) return;
    // Its lines, totals and installments were written with it: loading it shows them.
    txtNumero->setText(QString::number(glParametro1));
    msMontar();
}
