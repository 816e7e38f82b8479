/*
 * Window that lets the user pick a workbook and passes it to importarPlanilhaCFOP, together with
 * the permission number taken from the form that opened it. aoCarregar must run before the import,
 * since it is what fills permissao_. While the import runs, a callback puts the current code and
 * description on the two panels, and they are emptied once it returns. The outcome is then
 * reported, by a plain message on success and by mostrarResultado otherwise.
 */
#include "transactions/telas/frmNaturImportarCFOP.h"

#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "transactions/importacao_cfop.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNaturImportarCFOP::frmNaturImportarCFOP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNaturImportarCFOP"));
    setWindowTitle(QStringLiteral("Importar CFOP - Excel"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        ui::rotulo("lblTitulo", QStringLiteral("Importação do Cadastro de Natureza de Operação - Excel"), this));
    auto* g = new QGridLayout;
    lblDescricao = ui::painel("lblDescricao", this, {}, 420);
    lblCodigo = ui::painel("lblCodigo", this, {}, 80);
    g->addWidget(ui::rotulo("lblLegendaCodigo", QStringLiteral("CFOP"), this), 0, 0);
    g->addWidget(lblCodigo, 0, 1);
    g->addWidget(ui::rotulo("lblLegendaDescricao", QStringLiteral("Descrição"), this), 1, 0);
    g->addWidget(lblDescricao, 1, 1);
    principal->addLayout(g);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImportar = ui::botao("btnImportar", QStringLiteral("Importar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnLimpar, btnImportar, btnSair}));
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        lblDescricao->clear();
        lblCodigo->clear();
    });
    connect(btnImportar, &QPushButton::clicked, this, &frmNaturImportarCFOP::msImportarCFOP_Excel);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNaturImportarCFOP::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The nature register opens this window and is still the active one while it loads.
    ui::Formulario* chamador = ui::formularioAtivo();
    // The caller's tag carries the permission number. With no active form, or with this window
    // itself active, the number stays 0.
    permissao_ = chamador && chamador != this ? qint16(chamador->tag().toInt()) : 0;
}

// Runs the whole import inside the click handler, so the method does not return until the import
// has ended and its outcome has been shown.
void frmNaturImportarCFOP::msImportarCFOP_Excel()
{
    const QString arquivo =
        ui::dialogos().escolherArquivoAbrir(QStringLiteral("Planilha de CFOP"), arquivos::pastaPrograma(),
                                            QStringLiteral(
                                                "Pasta de trabalho do Excel (*.xlsx);;Todos os arquivos (*)"));
    // Cancelling the dialog gives an empty path; leaving here keeps the panels as they were.
    if (arquivo.isEmpty()) return;
    ui::CursorOcupado ocupado;
    const transacoes::ResultadoImportacaoCFOP r =
        transacoes::importarPlanilhaCFOP(arquivo, permissao_, [this](const transacoes::LinhaCFOP& l) {
            // setText only schedules a paint, and the event loop gets no turn while the import
            // holds this thread. The explicit repaint calls below make each row visible as it goes
            // by.
            lblDescricao->setText(l.descricao);
            lblCodigo->setText(l.codigo);
            lblDescricao->repaint();
            lblCodigo->repaint();
        });
    // Emptied on success and on failure alike, so the last row does not stay on show behind the
    // message.
    lblDescricao->clear();
    lblCodigo->clear();
    if (r.resultado.ok)
        ui::dialogos().mensagem(r.resultado.mensagem, ui::Botoes::Ok, ui::Icone::Informacao, windowTitle());
    else
        comum::mostrarResultado(r.resultado, this);
}
