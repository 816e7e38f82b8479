// "&Imprimir" and "&Enviar" of the draft window: the report of the draft (or an order's
// standardised print) and the e-mail window with the report's HTML page as its body.
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/telas/abertura.h"
#include "common/telas/exibicao_relatorios.h"
#include "orders/impressao_pedido.h"
#include "orders/impressao_previa.h"
#include "orders/telas/frmOrcam.h"
#include "platform/arquivos/caminhos.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/combo.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

bool perguntarImpressao(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// The page the e-mail carries: one per user, so that two users of one installation never
// send each other's draft.
QString paginaDoEmail()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty()) pasta = arquivos::pastaPrograma();
    QDir().mkpath(pasta);
    return QDir(pasta).filePath(QStringLiteral("Daily_Report.htm"));
}

} // namespace

void frmOrcam::imprimir()
{
    if (previa_.nova()) return;
    pedidos::TipoImpressao tipo = pedidos::TipoImpressao::Detalhada;
    if (previa_.modo.ordemServico()) {
        if (!perguntarImpressao(QStringLiteral("Deseja imprimir a Ordem de Serviços Detalhada ?")))
            tipo = pedidos::TipoImpressao::Resumida;
    } else if (!perguntarImpressao(ksConfirmaImpressao)) {
        return;
    }
    ui::CursorOcupado ocupado;
    if (previa_.modo.pedido() && pedidos::mfPedidoPadronizado()) {
        report::Impressora impressora;
        for (const pedidos::TextoPedido& t : pedidos::msImprimirPadronizado(previa_)) {
            impressora.definirNomeFonte(t.nomeFonte);
            impressora.definirTamanhoFonte(t.tamanhoFonte);
            impressora.definirNegrito(t.negrito);
            impressora.CurrentX = t.x;
            impressora.CurrentY = t.y;
            impressora.imprimir(t.texto);
        }
        impressora.encerrarDocumento();
        return;
    }
    const pedidos::ImpressaoPrevia i = pedidos::montarImpressaoPrevia(previa_, tipo, permissao());
    if (!i.ok) return;
    auto relatorio = pedidos::criarRelatorioPrevia(i, windowTitle());
    gfExibirRelatorio(*relatorio, i.linhas, ErroRelatorioDesign::ErroAoGerar);
    setFocus();
}

void frmOrcam::enviarEmail()
{
    if (previa_.nova()) return;
    pedidos::TipoImpressao tipo = pedidos::TipoImpressao::Detalhada;
    if (previa_.modo.ordemServico()
        && !perguntarImpressao(QStringLiteral("Deseja enviar a Ordem de Serviços Detalhada ?")))
        tipo = pedidos::TipoImpressao::Resumida;
    QString caminho, erro;
    {
        ui::CursorOcupado ocupado;
        const pedidos::ImpressaoPrevia i = pedidos::montarImpressaoPrevia(previa_, tipo, permissao());
        if (!i.ok) return;
        caminho = paginaDoEmail();
        if (!pedidos::exportarPreviaHtml(i, windowTitle(), caminho, erro)) {
            ui::dialogos().mensagem(QStringLiteral("Erro ao gerar o relatório - ") + erro, ui::Botoes::Ok,
                                    ui::Icone::Critico, gsUsuario);
            return;
        }
    }
    const QString assunto =
        windowTitle() + QStringLiteral(" n. ") + txtNumero->text() + QStringLiteral(" - ") + cmbCliente->texto();
    comum::abrirModal(QStringLiteral("frmEnviarEmail"), {}, [&](ui::Formulario& f) {
        if (auto* c = f.findChild<QLineEdit*>(QStringLiteral("txtAssunto"))) c->setText(assunto);
        if (auto* c = f.findChild<QLineEdit*>(QStringLiteral("txtHtml"))) c->setText(caminho);
    });
}
