/*
 * Runs the transmission of one NF-e when the window becomes active and shows how far it got. The
 * transaction id and note number are read from panTransacao and panNFe, and the permission from
 * permissao_, so the caller has to fill them before showing the window. Loading hides the steps;
 * activation then calls msTransmitir once and turns its result into visible steps, a reply text
 * and the processing notice.
 */
#include "nfe_gerenciador/telas/frmNFeTransmitir.h"

#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfe::telas;

frmNFeTransmitir::frmNFeTransmitir(QWidget* pai)
    : JanelaEtapas("frmNFeTransmitir", QStringLiteral("Transmitindo NFe ao Sefaz"), pai)
{
    QVBoxLayout* l = principal();
    l->addLayout(montarDados({{&panNFeSerie, "panNFeSerie", "Série"},
                              {&panNFe, "panNFe", "Número da NFe"},
                              {&panTransacao, "panTransacao", "Id Transação"},
                              {&panCliente, "panCliente", "Destinatário"},
                              {&panTotalTransacao, "panTotalTransacao", "Total"},
                              {&panChave, "panChave", "Chave de Acesso"}},
                             this));
    auto* grade = new QGridLayout;
    // The order of these five captions is tied to r.etapas: aoAtivar shows step i from flag i, so
    // adding or moving one means changing the loop there and the order of the flags too.
    etapas = criarEtapas(this, grade,
                         {QStringLiteral("Enviando arquivo de recepção ao SEFAZ"),
                          QStringLiteral("Consultando o processamento da NFe"),
                          QStringLiteral("Consultando a situação da NFe no SEFAZ"),
                          QStringLiteral("Consultado chave de acesso da NFe"),
                          QStringLiteral("Consultando Protocolo da NFe")},
                         false);
    l->addLayout(grade);
    panMsg = areaResposta("panMsg", this);
    l->addWidget(panMsg, 1);
    lblConsultaProcessamento =
        ui::rotulo("lblConsultaProcessamento", QStringLiteral("Consultando o resultado do processamento da Sefaz. ..."),
                   this);
    lblConsultaProcessamento->setVisible(false);
    l->addWidget(lblConsultaProcessamento);
    montarContinuarCancelar(QStringLiteral("<<< Continuar >>>"), QStringLiteral("<<< Cancelar  >>>"));
}

void frmNFeTransmitir::aoCarregar()
{
    JanelaEtapas::aoCarregar();
    // Comes after the base class's own loading, and leaves the steps out of sight until a result
    // says which to show.
    etapas.esconder();
}

void frmNFeTransmitir::aoAtivar()
{
    // One sending per showing: a second one would be refused as a duplicate.
    if (transmitido_)
        return;
    // Set before the sending and not after it, so an activation that arrives while a message is
    // open finds it already set. A failed attempt is not repeated in this window either.
    transmitido_ = true;
    ui::CursorOcupado cursor;
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        const nfegerenciador::ResultadoTransmissao r =
            nfegerenciador::msTransmitir(*servico, panTransacao->text().toLong(), panNFe->text(), permissao_);
        comum::mostrarResultado(r.recusa, this);
        // Flags of true, true, false, false, false show the first two steps and keep the other
        // three hidden.
        for (int i = 0; i < 5; ++i)
            etapas.ok[i]->setVisible(r.etapas[i]);
        if (!r.resposta.isEmpty())
            definirResposta(panMsg, r.resposta, r.vermelho);
        lblConsultaProcessamento->setVisible(r.consultaProcessamento);
    } catch (const sefaz::ErroServico& e) {
        // The service's errors carry their text in descricao(), other exceptions in what(), read
        // here as UTF-8. When msTransmitir throws, the loop above is not reached and the steps
        // stay hidden.
        gfExibirMensagemErro(e.descricao(), this, QStringLiteral("msTransmitir"), QStringLiteral("frmNFeTransmitir"));
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), this, QStringLiteral("msTransmitir"),
                             QStringLiteral("frmNFeTransmitir"));
    }
}
