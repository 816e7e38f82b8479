/*
 * Deletes a batch of products picked from a filtered list. The filters feed listarItensLote, whose
 * items fill the list; the ticked ones go by key to excluirProdutosLote after a confirmation. The
 * list is then built again from the same filters, and the outcome is told in the footer or, when
 * products were kept, in a message naming each with its reason.
 */
#include "products/telas/frmProEx.h"

#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "products/exclusao_lote.h"
#include "products/telas/apoio_telas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmProEx::frmProEx(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProEx"));
    setWindowTitle(QStringLiteral("Exclusão de itens de Estoque em Lote"));
    auto* principal = new QVBoxLayout(this);
    filtros = montarFiltrosProduto(principal, this);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("<<< Montar Lista >>>"), this);
    principal->addWidget(btnPesquisar);
    lista = new ListaLote(false, this);
    principal->addWidget(lista, 1);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnExcluir, btnLimpar, btnSair}));
    connect(btnPesquisar, &QPushButton::clicked, this, &frmProEx::msMontarLista);
    connect(btnExcluir, &QPushButton::clicked, this, &frmProEx::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        filtros.txtReferenciaInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmProEx::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmProEx::msLimpar()
{
    filtros.limpar();
    lista->limpar();
    // With the list empty there is nothing to delete; msMontarLista enables the button again only
    // when the search returned items.
    btnExcluir->setEnabled(false);
}

void frmProEx::msMontarLista()
{
    ui::CursorOcupado ocupado;
    const QList<ItemLote> itens = listarItensLote(filtros.controles().ler());
    lista->preencher(itens);
    btnExcluir->setEnabled(!itens.isEmpty());
}

void frmProEx::excluir()
{
    const QString aviso =
        QStringLiteral("Atenção:\rSerão deletados os itens que não possuem relacionamentos\r"
                       "com outras tabelas (Venda, Serviço, Entrada de Itens, etc)\r"
                       "Caso você saiba que existam lançamentos com esses itens, exclua-os primeiro.\r"
                       "Deseja continuar esta operação?");
    if (ui::dialogos().mensagem(aviso, ui::Botoes::SimNao, ui::Icone::Informacao, windowTitle())
        != ui::Resposta::Sim)
        return;
    ui::CursorOcupado ocupado;
    // The ticked keys are copied before anything else, because msMontarLista refills the list
    // further down. Their number is also the full length of the progress bar.
    const QList<long> ids = lista->idsMarcados();
    lista->mostrarProgresso(true, int(ids.size()));
    // The callback moves the bar with the count of products done so far. The form's tag goes along
    // as a 16-bit number.
    const ResultadoExclusaoLote r =
        excluirProdutosLote(ids, qint16(tag().toInt()), [this](int feitos, int) { lista->progredir(feitos); });
    lista->mostrarProgresso(false);
    // Built again before the outcome is reported, so the list behind the message already reflects
    // the deletion.
    msMontarLista();
    if (r.mantidos.isEmpty()) {
        gfMostrarMensagemRodape(QStringLiteral("Gravação efetuada com êxito."));
        return;
    }
    // Kept products are listed one per line after the count. With 3 deleted and 2 kept, the text
    // opens with "3 item(ns) excluído(s)" and two lines of code and reason follow.
    QString texto = QStringLiteral("%1 item(ns) excluído(s). Itens mantidos:").arg(r.excluidos);
    for (const ProdutoMantido& m : r.mantidos) texto += QChar('\r') + m.codigo + QStringLiteral(" - ") + m.motivo;
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, windowTitle());
}
