#include "treasury/telas/frmRFech.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "treasury/fechamento_mes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;

frmRFech::frmRFech(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRFech"));
    setWindowTitle(QStringLiteral("Reversão de Fechamentos"));
    auto* principal = new QVBoxLayout(this);
    fraMes = ui::criar<QGroupBox>("fraMes", this);
    auto* g = new QGridLayout(fraMes);
    lblMes = ui::rotulo("lblMes", QStringLiteral("Mês a ser revertido"), fraMes);
    panData = ui::rotulo("panData", QString(), fraMes);
    ProgressBar1 = ui::criar<QProgressBar>("ProgressBar1", fraMes);
    ProgressBar1->setValue(0);
    g->addWidget(lblMes, 0, 0);
    g->addWidget(panData, 0, 1);
    g->addWidget(ProgressBar1, 1, 0, 1, 2);
    principal->addWidget(fraMes);
    auto* botoes = new QHBoxLayout;
    btnReverter = ui::botao("btnReverter", QStringLiteral("&Reverter"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnReverter);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    connect(btnReverter, &QPushButton::clicked, this, [this] { reverter(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmRFech::permissao() const { return qint16(tag().toInt()); }

void frmRFech::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontar();
}

void frmRFech::msMontar()
{
    const auto e = gfLerEstadoFechamento();
    mes_ = e ? e->ultimoMesFechado : QDate();
    panData->setText(gfTextoUltimoMesFechado(mes_));
    btnReverter->setEnabled(mes_.isValid());
}

void frmRFech::reverter()
{
    if (!mes_.isValid()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Atenção:\rDeseja reverter o Mês de ") + gfTextoMesAno(mes_)
                                    + QStringLiteral(" ?"),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        ui::ProgressoLimitado progresso(QEventLoop::ExcludeUserInputEvents);
        r = gfReverterFechamento(mes_, permissao(), [&](const QString& texto, int feito, int total) {
            // Each of the reversal's few stages is shown.
            progresso.avancar(
                [&] {
                    gfMostrarMensagemRodape(texto);
                    ProgressBar1->setMaximum(qMax(total, 1));
                    ProgressBar1->setValue(qMin(feito, qMax(total, 1)));
                },
                true);
            return true;
        });
    }
    ProgressBar1->setValue(0);
    msMontar();
    if (!comum::mostrarResultado(r, this)) return;
    gfMostrarMensagemRodape(QStringLiteral("Gravação efetuada com êxito."));
    ui::dialogos().mensagem(QStringLiteral("Reversão efetuada com êxito."), ui::Botoes::Ok, ui::Icone::Informacao,
                            gsNomeEmpresa);
    descarregar();
}
