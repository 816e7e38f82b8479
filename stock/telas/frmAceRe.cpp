/*
 * Shows reserved stock items as lines of fixed-pitch text and releases the ones the user marks.
 * Loading the screen fills the list, and each row carries the id of its reservation. The release
 * collects the ids of the marked rows, passes them to the stock core in one call, and then reads
 * the list afresh, so the rows on screen follow what the core reports.
 */
#include "stock/telas/frmAceRe.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "stock/reservas_estoque.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmAceRe::frmAceRe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAceRe"));
    setWindowTitle(QStringLiteral("Acerto de Itens Reservados"));
    auto* principal = new QVBoxLayout(this);
    // The columns are fixed widths of text, so list and headings share a fixed-pitch font.
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each heading is padded to its column width, so "Quantidade" starts at character 14 + 53 = 67
    // and "Número do Pedido" at 67 + 21 = 88. The text from estoque::linhaReserva has to keep the
    // same widths.
    auto* cabecalho =
        ui::rotulo("lblCabecalho",
                   QStringLiteral("Código").leftJustified(14) + QStringLiteral("Descricao").leftJustified(53)
                       + QStringLiteral("Quantidade").leftJustified(21) + QStringLiteral("Número do Pedido"),
                   this);
    cabecalho->setFont(fixa);
    principal->addWidget(cabecalho);
    lstTransacao = ui::criar<QListWidget>("lstTransacao", this);
    lstTransacao->setSelectionMode(QAbstractItemView::MultiSelection);
    lstTransacao->setFont(fixa);
    lstTransacao->setMinimumSize(640, 300);
    principal->addWidget(lstTransacao, 1);
    btnEstornar = ui::botao("btnEstornar", QStringLiteral("&Estornar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnEstornar, btnSair}));
    connect(btnEstornar, &QPushButton::clicked, this, &frmAceRe::estornar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmAceRe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarLista();
}

void frmAceRe::msMontarLista()
{
    lstTransacao->clear();
    for (const estoque::ReservaEstoque& r : estoque::listarReservas()) {
        // Giving the list as parent appends the item and makes the list its owner, so the next
        // clear() deletes it.
        auto* item = new QListWidgetItem(estoque::linhaReserva(r), lstTransacao);
        item->setData(Qt::UserRole, qlonglong(r.id));
    }
    btnEstornar->setEnabled(lstTransacao->count() > 0);
}

void frmAceRe::estornar()
{
    ui::CursorOcupado ocupado;
    // A "no" here ends with nothing changed, while a "no" to the next question still releases the
    // reservations and only leaves the physical stock alone.
    if (!gfConfirmar(QStringLiteral("Confirma o estorno das Reservas selecionadas ?"))) return;
    const bool fisico = gfConfirmar(QStringLiteral("Deseja também acertar o Estoque Físico ?"));
    QList<long> selecionadas;
    for (int i = 0; i < lstTransacao->count(); ++i)
        if (lstTransacao->item(i)->isSelected())
            selecionadas << long(lstTransacao->item(i)->data(Qt::UserRole).toLongLong());
    const estoque::ResultadoEstornos r = estoque::estornarReservas(selecionadas, fisico, permissao());
    // Each line stands alone: those that failed stay in the list, and why is told once.
    if (!r.falhas.isEmpty())
        ui::dialogos().mensagem(r.falhas.join(QLatin1Char('\n')), ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    msMontarLista();
}
