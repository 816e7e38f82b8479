// The program's Qt dialogs with a write transaction open: a lone OK box waits for its end
// (logged in the program's log), a question is shown at once (logged), since the code needs
// its answer.
#include "platform/ui/diario_programa.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/guarda_transacao.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// The seam's lines of the program's log written since the case began.
QStringList avisosDesde(qsizetype antes)
{
    QStringList l;
    const QStringList linhas = ui::linhasDoDiario();
    for (qsizetype i = antes; i < linhas.size(); ++i)
        if (linhas[i].contains(QStringLiteral("transação de gravação aberta"))) l << linhas[i];
    return l;
}

// The timers of the application's thread that fire at every turn of the events.
int temporizadoresSemPausa()
{
    int n = 0;
    for (const QAbstractEventDispatcher::TimerInfo& t :
         QAbstractEventDispatcher::instance(qApp->thread())->registeredTimers(qApp))
        if (t.interval == 0) ++n;
    return n;
}

class DialogosQtEmTransacao : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        ui::instalarTelasQt();
        ui::definirDialogos(nullptr);
        anterior = ui::definirConsultaTransacaoAberta([this] { return aberta; });
        linhasAntes = ui::linhasDoDiario().size();
    }
    void TearDown() override
    {
        ui::definirConsultaTransacaoAberta(anterior);
        TesteTela::TearDown();
    }
    // Answers the next box with its button of that text, once it is shown; keeps its text.
    void responderQuandoAparecer(const QString& botao)
    {
        respondido.clear();
        auto* t = new QTimer(qApp);
        QObject::connect(t, &QTimer::timeout, [this, t, botao] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            respondido = caixa->text();
            for (QAbstractButton* b : caixa->buttons())
                if (b->text() == botao) b->click();
            t->deleteLater();
        });
        t->start(5);
    }
    bool aberta = true;
    QString respondido;
    std::function<bool()> anterior;
    qsizetype linhasAntes = 0;
};

TEST_F(DialogosQtEmTransacao, CaixaDeOkEsperaOFimDaTransacao)
{
    // Armed first: a box shown at once would be answered, and caught below, instead of waiting.
    responderQuandoAparecer(QStringLiteral("OK"));
    EXPECT_EQ(ui::dialogos().mensagem(QStringLiteral("Registro gravado em Goiânia."), ui::Botoes::Ok,
                                      ui::Icone::Informacao, QStringLiteral("Telvarin")),
              ui::Resposta::Ok);
    EXPECT_EQ(respondido, QString());
    const QStringList avisos = avisosDesde(linhasAntes);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Registro gravado em Goiânia."))) << avisos[0].toStdString();
    // Still open at the next turns of the events: still held, and nothing fires at every turn
    // to look (but the timer that answers the box).
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(respondido, QString());
    EXPECT_EQ(temporizadoresSemPausa(), 0);

    // The frame of the saves says when its transaction is over; the box follows at once.
    aberta = false;
    ui::transacaoDeGravacaoEncerrada();
    for (int i = 0; i < 100 && respondido.isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(respondido, QStringLiteral("Registro gravado em Goiânia."));
}

TEST_F(DialogosQtEmTransacao, PerguntaMostradaNaHoraComOAvisoLogado)
{
    responderQuandoAparecer(QStringLiteral("Não"));
    EXPECT_EQ(ui::dialogos().mensagem(QStringLiteral("Confirma a baixa em São Paulo?"), ui::Botoes::SimNao,
                                      ui::Icone::Pergunta, QStringLiteral("Telvarin")),
              ui::Resposta::Nao);
    EXPECT_EQ(respondido, QStringLiteral("Confirma a baixa em São Paulo?"));
    const QStringList avisos = avisosDesde(linhasAntes);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Confirma a baixa em São Paulo?")));
}

} // namespace
