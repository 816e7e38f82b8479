/*
 * Closes a run of months up to a final month the user confirms or changes. msMontar loads the
 * closing state into estado_ and fills the form from it; processar then checks the typed month,
 * asks two confirmations and passes state, month and permission to gfFecharMeses, which reports
 * progress through a callback. The state is read again after each attempt. Without a state the
 * process button is disabled and nothing can be closed.
 */
#include "treasury/telas/frmFecLt.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;

frmFecLt::frmFecLt(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFecLt"));
    setWindowTitle(QStringLiteral("Fechamento do Mês - Saldos"));
    auto* principal = new QVBoxLayout(this);
    fraUltimo = ui::moldura("fraUltimo", QStringLiteral("Último Mês Fechado"), this);
    panData = ui::empilhar(ui::rotulo("panData", QString(), fraUltimo));
    principal->addWidget(fraUltimo);
    fraDados = ui::criar<QGroupBox>("fraDados", this);
    fraDados->setTitle(QStringLiteral("Dados de Fechamento"));
    auto* g = new QGridLayout(fraDados);
    lblMesInicial = ui::rotulo("lblMesInicial", QStringLiteral("Mês Inicial"), fraDados);
    panMesInicial = ui::rotulo("panMesInicial", QString(), fraDados);
    panMesInicio = ui::rotulo("panMesInicio", QString(), fraDados);
    lblMesFinal = ui::rotulo("lblMesFinal", QStringLiteral("Mês Final"), fraDados);
    // The mask takes two digits for the month and four for the year, matching the MM/yyyy text
    // msMontar writes, such as 03/2025.
    txtMesFinal = new ui::CaixaMascara(QStringLiteral("##/####"), fraDados);
    txtMesFinal->setObjectName(QStringLiteral("txtMesFinal"));
    panMesFinal = ui::rotulo("panMesFinal", QString(), fraDados);
    g->addWidget(lblMesInicial, 0, 0);
    g->addWidget(panMesInicial, 0, 1);
    g->addWidget(panMesInicio, 0, 2);
    g->addWidget(lblMesFinal, 1, 0);
    g->addWidget(txtMesFinal, 1, 1);
    g->addWidget(panMesFinal, 1, 2);
    principal->addWidget(fraDados);
    ProgressBar1 = ui::criar<QProgressBar>("ProgressBar1", this);
    ProgressBar1->setValue(0);
    principal->addWidget(ProgressBar1);
    auto* botoes = new QHBoxLayout;
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    ui::selecionarAoFocar(txtMesFinal);
    ui::enterPressiona(txtMesFinal, btnProcessar);
    connect(btnProcessar, &QPushButton::clicked, this, [this] { processar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The permission travels as text in the form's tag, so the tag has to be set before processing.
// Text that is not a number converts to 0.
qint16 frmFecLt::permissao() const { return qint16(tag().toInt()); }

void frmFecLt::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontar();
}

void frmFecLt::msMontar()
{
    // Read afresh at each call, on loading and after a closing attempt, so the months shown follow
    // what is stored.
    estado_ = gfLerEstadoFechamento();
    btnProcessar->setEnabled(estado_.has_value());
    if (!estado_) {
        // The unit has no configuration row: there is nothing to show.
        for (QLabel* l : {panData, panMesInicial, panMesInicio, panMesFinal}) l->clear();
        txtMesFinal->definirTexto(QString());
        return;
    }
    panData->setText(gfTextoUltimoMesFechado(estado_->ultimoMesFechado));
    panMesInicial->setText(gfTextoMesAno(estado_->primeiroMes));
    panMesInicio->setText(estado_->primeiroMes.toString(QStringLiteral("MM/yyyy")));
    txtMesFinal->definirTexto(estado_->mesFinalProposto.toString(QStringLiteral("MM/yyyy")));
    // The month in words is refreshed here and after a successful check in mfConsistirMesFinal. It
    // does not follow the typing in the box.
    panMesFinal->setText(gfTextoMesAno(estado_->mesFinalProposto));
}

std::optional<QDate> frmFecLt::mfConsistirMesFinal()
{
    QString erro;
    // Dereferences estado_, so the caller must first make sure it holds a value, as processar
    // does. On refusal erro carries the text for the user and the empty result stops the closing.
    const std::optional<QDate> mes = gfConsistirMesFinal(*estado_, txtMesFinal->texto(), erro);
    if (!mes) {
        ui::dialogos().mensagem(erro, ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        return std::nullopt;
    }
    panMesFinal->setText(gfTextoMesAno(*mes));
    return mes;
}

void frmFecLt::processar()
{
    // Guards the dereferences of estado_ below and in mfConsistirMesFinal, whatever the state of
    // the button.
    if (!estado_) return;
    const std::optional<QDate> final = mfConsistirMesFinal();
    if (!final) return;
    // Two separate questions come before any change. An answer other than Sim to either one leaves
    // the months as they are.
    if (ui::dialogos().mensagem(QStringLiteral("Atenção:\rApós o Fechamento não será mais possível fazer modificações "
                                               "nos meses encerrados.\rDeseja efetuar este procedimento ?"),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (ui::dialogos().mensagem(ksFechamentoSoPelaReversao, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    // Declared outside the block so the result outlives it. The busy cursor and the progress
    // helper end with the block, before any message box opens.
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        // This Qt flag leaves mouse and keyboard events out of event processing, so another click
        // on the button cannot re-enter processar during the closing.
        ui::ProgressoLimitado progresso(QEventLoop::ExcludeUserInputEvents);
        r = gfFecharMeses(*estado_, *final, permissao(), [&](const QString& texto, int feito, int total) {
            progresso.avancar(
                [&] {
                    gfMostrarMensagemRodape(texto);
                    // A total of 0 becomes a maximum of 1, because a QProgressBar with both limits
                    // at 0 shows a busy indicator. The value is capped too: 13 done of 12 shows
                    // 12. The maximum goes first so that the new value falls within range.
                    ProgressBar1->setMaximum(qMax(total, 1));
                    ProgressBar1->setValue(qMin(feito, qMax(total, 1)));
                },
                feito == 0);
            return true;
        });
    }
    ProgressBar1->setValue(0);
    gfMostrarMensagemRodape(QString());
    // Runs on success and on failure alike, before the result is reported, so the form behind the
    // message already shows the current state.
    msMontar();
    // A result that is not a success keeps the form open, with the months just reloaded, for
    // another attempt.
    if (!comum::mostrarResultado(r, this)) return;
    ui::dialogos().mensagem(QStringLiteral("Fechamento efetuado com êxito."), ui::Botoes::Ok, ui::Icone::Informacao,
                            gsNomeEmpresa);
    descarregar();
}
