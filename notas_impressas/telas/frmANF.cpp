/*
 * Asks for a line and a column shift and applies both to the layout of one invoice kind in the
 * current unit. aoCarregar takes the kind and permission from the opener and resets the boxes, and
 * msAlterar checks, confirms, writes and closes. The first box, txtHorizontal, carries the line
 * shift and txtVertical the column shift.
 */
#include "notas_impressas/telas/frmANF.h"

#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/papel_deslocamento.h"
#include "notas_impressas/telas/apoio_layout.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmANF::frmANF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmANF"));
    setWindowTitle(QStringLiteral("Ajustes da Nota Fiscal"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblHorizontal = ui::rotulo("lblHorizontal", QStringLiteral("Ajuste geral de Linha"), this);
    lblVertical = ui::rotulo("lblVertical", QStringLiteral("Ajuste geral de Coluna"), this);
    txtHorizontal = ui::caixa("txtHorizontal", this, 7);
    txtVertical = ui::caixa("txtVertical", this, 7);
    g->addWidget(lblHorizontal, 0, 0);
    g->addWidget(txtHorizontal, 0, 1);
    g->addWidget(lblVertical, 1, 0);
    g->addWidget(txtVertical, 1, 1);
    principal->addLayout(g);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSairProduto = ui::botao("btnSairProduto", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSairProduto}));

    for (QLineEdit* t : {txtHorizontal, txtVertical}) {
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, [this] { msAlterar(); });
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmANF::aoCarregar()
{
    tipo_ = glParametro1;
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    // The values are relative shifts, not positions, so both start at 0 and an axis left alone
    // does not move.
    txtHorizontal->setText(QStringLiteral("0"));
    txtVertical->setText(QStringLiteral("0"));
}

void frmANF::msAlterar()
{
    long linhas = 0, colunas = 0;
    {
        // The inner block ends the busy cursor before the form is unloaded. The returns inside it
        // leave the dialog open, so a rejected number can be corrected or the confirmation
        // reconsidered.
        ui::CursorOcupado ocupado;
        if (!notas::telas::consistirInteiro(txtHorizontal, lblHorizontal, linhas)) return;
        if (!notas::telas::consistirInteiro(txtVertical, lblVertical, colunas)) return;
        if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
        comum::mostrarResultado(notas::deslocarLayoutNota(ui::servicos().unidadeAtual(), tipo_, linhas, colunas,
                                                          permissao_),
                                this);
    }
    // Reached once the write was attempted, whatever its result. Since the shift is relative, a
    // second one needs the dialog to be opened again.
    descarregar();
}
