#include "platform/ui/dialogos_qt.h"

#include "platform/ui/dialogos.h"
#include "platform/ui/diario_programa.h"
#include "platform/ui/guarda_transacao.h"
#include "platform/ui/servicos.h"
#include "platform/ui/visualizacao_paginas.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

namespace ui {

namespace {

QWidget* janelaAtiva() { return QApplication::activeWindow(); }

QString tituloOuPrograma(const QString& titulo)
{
    return titulo.isEmpty() ? QApplication::applicationName() : titulo;
}

QMessageBox::Icon iconeQt(Icone icone)
{
    switch (icone) {
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

struct BotaoMensagem {
    Resposta resposta;
    const char* rotulo;
    QMessageBox::ButtonRole papel;
};

QList<BotaoMensagem> botoesDe(Botoes botoes)
{
    const BotaoMensagem ok{Resposta::Ok, "OK", QMessageBox::AcceptRole};
    const BotaoMensagem cancelar{Resposta::Cancelar, "Cancelar", QMessageBox::RejectRole};
    const BotaoMensagem abortar{Resposta::Abortar, "Anular", QMessageBox::RejectRole};
    const BotaoMensagem repetir{Resposta::Repetir, "Repetir", QMessageBox::AcceptRole};
    const BotaoMensagem ignorar{Resposta::Ignorar, "Ignorar", QMessageBox::AcceptRole};
    const BotaoMensagem sim{Resposta::Sim, "Sim", QMessageBox::YesRole};
    const BotaoMensagem nao{Resposta::Nao, "Não", QMessageBox::NoRole};
    switch (botoes) {
    case Botoes::Ok: return {ok};
    case Botoes::OkCancelar: return {ok, cancelar};
    case Botoes::AbortarRepetirIgnorar: return {abortar, repetir, ignorar};
    case Botoes::SimNaoCancelar: return {sim, nao, cancelar};
    case Botoes::SimNao: return {sim, nao};
    case Botoes::RepetirCancelar: return {repetir, cancelar};
    }
    return {ok};
}

// Every prompt but the beep: none while a write transaction is open, or every other
// workstation waits on the user's answer. The scripted seam fails a test that shows one; the
// program logs it in its own log and answers true, and the caller defers what it can.
bool emTransacaoDeGravacao(const QString& aviso)
{
    if (!transacaoDeGravacaoAberta()) return false;
    registrarNoDiario(textoAvisoEmTransacao(aviso));
    return true;
}

// The boxes held for the end of the write transaction, in the order they were asked for.
QList<std::function<void()>>& retidas()
{
    static QList<std::function<void()>> l;
    return l;
}

// A transaction opened outside the frame of the saves ends without telling: its boxes are looked
// at again at this pace, a pace that costs the processor nothing while the user reads.
constexpr int kRevisaoRetidasMs = 1000;

void mostrarRetidas()
{
    if (transacaoDeGravacaoAberta() || retidas().isEmpty()) return;
    const QList<std::function<void()>> agora = std::exchange(retidas(), {});
    for (const std::function<void()>& f : agora) f();
}

void reverRetidas()
{
    QTimer::singleShot(kRevisaoRetidasMs, qApp, [] {
        mostrarRetidas();
        if (!retidas().isEmpty()) reverRetidas();
    });
}

// Runs pfMostrar once no write transaction is open: when the frame of the saves ends its
// transaction (right after the handler's save), or at the next look.
void mostrarDepoisDaTransacao(std::function<void()> pfMostrar)
{
    const bool primeira = retidas().isEmpty();
    retidas().append(std::move(pfMostrar));
    if (!primeira) return;
    definirAoEncerrarTransacao([] { QTimer::singleShot(0, qApp, [] { mostrarRetidas(); }); });
    reverRetidas();
}

// The Qt dialogs the program shows.
class DialogosQt : public Dialogos {
public:
    Resposta mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                      int botaoPadrao) override
    {
        // A lone OK box has but one answer: it waits for the transaction's end. A question's
        // answer is needed now, so it is shown, the fault logged.
        if (emTransacaoDeGravacao(texto) && botoes == Botoes::Ok) {
            mostrarDepoisDaTransacao([this, texto, icone, titulo] {
                mostrarMensagem(texto, Botoes::Ok, icone, titulo, 1);
            });
            return Resposta::Ok;
        }
        return mostrarMensagem(texto, botoes, icone, titulo, botaoPadrao);
    }

    Resposta mostrarMensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                             int botaoPadrao)
    {
        QMessageBox caixa(iconeQt(icone), tituloOuPrograma(titulo), textoParaTela(texto),
                          QMessageBox::NoButton, janelaAtiva());
        const QList<BotaoMensagem> lista = botoesDe(botoes);
        QList<QPushButton*> criados;
        for (const BotaoMensagem& b : lista)
            criados.append(caixa.addButton(QString::fromUtf8(b.rotulo), b.papel));
        const int padrao = (botaoPadrao >= 1 && botaoPadrao <= criados.size()) ? botaoPadrao : 1;
        caixa.setDefaultButton(criados[padrao - 1]);
        // Escape answers Cancel where there is one; a lone OK box closes with OK.
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].resposta == Resposta::Cancelar)
                caixa.setEscapeButton(criados[i]);
        if (lista.size() == 1)
            caixa.setEscapeButton(criados[0]);
        caixa.exec();
        for (int i = 0; i < criados.size(); ++i)
            if (caixa.clickedButton() == criados[i])
                return lista[i].resposta;
        // Closed without a button (no escape button): the box's own cancel answer.
        for (const BotaoMensagem& b : lista)
            if (b.resposta == Resposta::Cancelar)
                return Resposta::Cancelar;
        return lista.last().resposta;
    }

    std::optional<QString> entrada(const QString& pergunta, const QString& titulo,
                                   const QString& padrao) override
    {
        emTransacaoDeGravacao(pergunta);
        bool ok = false;
        const QString texto =
            QInputDialog::getText(janelaAtiva(), tituloOuPrograma(titulo), textoParaTela(pergunta),
                                  QLineEdit::Normal, padrao, &ok);
        if (!ok)
            return std::nullopt;
        return texto;
    }

    QString escolherArquivoAbrir(const QString& titulo, const QString& pasta,
                                 const QString& filtro) override
    {
        emTransacaoDeGravacao(titulo);
        return QFileDialog::getOpenFileName(janelaAtiva(), titulo, pasta, filtro);
    }

    QString escolherArquivoSalvar(const QString& titulo, const QString& pasta,
                                  const QString& filtro) override
    {
        emTransacaoDeGravacao(titulo);
        return QFileDialog::getSaveFileName(janelaAtiva(), titulo, pasta, filtro);
    }

    QString escolherPasta(const QString& titulo, const QString& pasta) override
    {
        emTransacaoDeGravacao(titulo);
        return QFileDialog::getExistingDirectory(janelaAtiva(), titulo, pasta);
    }

    int exibirModal(QDialog& janela) override
    {
        emTransacaoDeGravacao(janela.objectName());
        return janela.exec();
    }

    void beep() override { QApplication::beep(); }

    bool escolherImpressora(QPrinter& impressora, const QString& titulo) override
    {
        emTransacaoDeGravacao(titulo);
        QPrintDialog dialogo(&impressora, janelaAtiva());
        if (!titulo.isEmpty())
            dialogo.setWindowTitle(titulo);
        return dialogo.exec() == QDialog::Accepted;
    }

    bool visualizarImpressao(QPrinter& impressora, const QString& titulo,
                             const std::function<void(QPrinter&)>& desenhar) override
    {
        emTransacaoDeGravacao(titulo);
        QPrintPreviewDialog dialogo(&impressora, janelaAtiva());
        if (!titulo.isEmpty())
            dialogo.setWindowTitle(titulo);
        QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested,
                         [&desenhar](QPrinter* p) { desenhar(*p); });
        dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
        return dialogo.exec() == QDialog::Accepted;
    }

    bool visualizarPaginas(QPrinter& impressora, const QString& titulo, int paginas,
                           const std::function<QImage(int, double)>& pagina,
                           const std::function<void(QPrinter&)>& desenhar) override
    {
        emTransacaoDeGravacao(titulo);
        const QSizeF polegadas = impressora.pageLayout().fullRect(QPageLayout::Inch).size();
        VisualizacaoPaginas dialogo(tituloOuPrograma(titulo), paginas, polegadas, pagina,
                                    [&]() {
                                        if (!escolherImpressora(impressora, titulo))
                                            return false;
                                        desenhar(impressora);
                                        return true;
                                    },
                                    janelaAtiva());
        dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
        return dialogo.exec() == QDialog::Accepted;
    }
};

} // namespace

void instalarTelasQt()
{
    static DialogosQt dialogosQt;
    definirDialogosPrograma(&dialogosQt);
    definirCursorSemJanela([](bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    });
}

} // namespace ui
