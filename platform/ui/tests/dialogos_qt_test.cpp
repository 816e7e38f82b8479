// The program's Qt dialogs with a write transaction open: a lone OK box waits for its end
// (logged), a question is shown at once (logged), since the code needs its answer.
#include "platform/ui/dialogos.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/guarda_transacao.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

QStringList avisosLogados;

// Only the seam's own warnings; the offscreen platform logs its own.
void guardarAviso(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (texto.contains(QStringLiteral("transação de gravação aberta"))) avisosLogados << texto;
}

class DialogosQtEmTransacao : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        ui::instalarTelasQt();
        ui::definirDialogos(nullptr);
        anterior = ui::definirConsultaTransacaoAberta([this] { return aberta; });
        manipulador = qInstallMessageHandler(guardarAviso);
        avisosLogados.clear();
    }
    void TearDown() override
    {
        qInstallMessageHandler(manipulador);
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
    QtMessageHandler manipulador = nullptr;
};

TEST_F(DialogosQtEmTransacao, CaixaDeOkEsperaOFimDaTransacao)
{
    // Armed first: a box shown at once would be answered, and caught below, instead of waiting.
    responderQuandoAparecer(QStringLiteral("OK"));
    EXPECT_EQ(ui::dialogos().mensagem(QStringLiteral("Registro gravado em Goiânia."), ui::Botoes::Ok,
                                      ui::Icone::Informacao, QStringLiteral("Telvarin")),
              ui::Resposta::Ok);
    EXPECT_EQ(respondido, QString());
    ASSERT_EQ(avisosLogados.size(), 1);
    EXPECT_TRUE(avisosLogados[0].contains(QStringLiteral("Registro gravado em Goiânia.")))
        << avisosLogados[0].toStdString();
    // Still open at the next turns of the events: still held.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(respondido, QString());

    aberta = false;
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
    ASSERT_EQ(avisosLogados.size(), 1);
    EXPECT_TRUE(avisosLogados[0].contains(QStringLiteral("Confirma a baixa em São Paulo?")));
}

} // namespace
