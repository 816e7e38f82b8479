#include "common/telas/tela.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/report/imagem.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/formulario.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <stdexcept>

namespace {

std::function<void()>& validacaoUsuario()
{
    static std::function<void()> f;
    return f;
}

template <class F>
bool relatando(const char* rotina, QWidget* w, F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), w, QString::fromLatin1(rotina), "Padrao");
        return false;
    }
}

void exigir(const void* p, const char* oque)
{
    if (!p)
        throw std::invalid_argument(std::string(oque) + " inexistente");
}

Qt::Key teclaQt(int codigo)
{
    switch (codigo) {
    case ui::tecla::Tab: return Qt::Key_Tab;
    case ui::tecla::Enter: return Qt::Key_Return;
    case ui::tecla::Esc: return Qt::Key_Escape;
    case ui::tecla::Backspace: return Qt::Key_Backspace;
    default: return Qt::Key(codigo);
    }
}

void enviarEvento(int codigo, bool pressionar, const QString& texto = {})
{
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo)
        return;
    auto* e = new QKeyEvent(pressionar ? QEvent::KeyPress : QEvent::KeyRelease, teclaQt(codigo), Qt::NoModifier,
                            texto);
    QCoreApplication::postEvent(alvo, e);
}

} // namespace

void gfSelecionarTexto(QWidget* poCampo)
{
    exigir(poCampo, "campo");
    ui::selecionarTexto(poCampo);
}

bool gfSelecionarCampo(QWidget* poCampo)
{
    return relatando("gfSelecionarCampo", nullptr, [&] { gfSelecionarTexto(poCampo); });
}

void gfAcionarBotao(QAbstractButton* poBotao, int piTecla)
{
    exigir(poBotao, "botão");
    if (piTecla != ui::tecla::Enter || !poBotao->isEnabled())
        return;
    poBotao->setFocus();
    poBotao->click();
}

bool gfPressionarBotao(QAbstractButton* poBotao, int piTecla)
{
    return relatando("gfPressionarBotao", nullptr, [&] { gfAcionarBotao(poBotao, piTecla); });
}

QPoint gfPosicaoCentralizada(const QSize& pTamanhoJanela, const QSize& pTamanhoTela, int piAlturaPrincipal,
                             bool pbFilhoPrincipal)
{
    const double topo = pbFilhoPrincipal ? (piAlturaPrincipal / 2.0) * 0.7 - pTamanhoJanela.height() / 2.0
                                         : (pTamanhoTela.height() / 2.0) * 0.8 - pTamanhoJanela.height() / 2.0;
    const double esquerda = pTamanhoTela.width() / 2.0 - pTamanhoJanela.width() / 2.0;
    return QPoint(int(std::lround(esquerda)), topo < 0 ? 0 : int(std::lround(topo)));
}

void gfCentralizarFormulario(QWidget* poFormulario)
{
    exigir(poFormulario, "janela");
    QScreen* tela = QGuiApplication::primaryScreen();
    const QSize tamanhoTela = tela ? tela->geometry().size() : QSize(1024, 768);
    auto* f = qobject_cast<ui::Formulario*>(poFormulario);
    const int alturaPrincipal = ui::servicos().alturaJanelaPrincipal();
    const bool filho = f && f->filhoMdi() && ui::areaMdi() && alturaPrincipal > 0;
    QWidget* moldura = f ? f->moldura() : poFormulario;
    moldura->move(gfPosicaoCentralizada(moldura->frameGeometry().size(), tamanhoTela, alturaPrincipal, filho));
}

bool gfCentralizarTela(QWidget* poFormulario)
{
    return relatando("gfCentralizarTela", poFormulario, [&] { gfCentralizarFormulario(poFormulario); });
}

void gfEnviarTecla(int piTecla, bool pbPressionar)
{
    if (piTecla == ui::tecla::Tab) {
        // A TAB only moves the focus.
        if (pbPressionar)
            ui::enviarTab();
        return;
    }
    enviarEvento(piTecla, pbPressionar);
}

void gfEnviarSequenciaTeclas(const QString& psTeclas, bool pbAguardar)
{
    for (int i = 0; i < psTeclas.size(); ++i) {
        if (psTeclas[i] == '{') {
            const int fim = int(psTeclas.indexOf('}', i + 1));
            if (fim > i) {
                const QString nome = psTeclas.mid(i + 1, fim - i - 1).toUpper();
                if (nome == "TAB")
                    gfEnviarTecla(ui::tecla::Tab, true);
                else if (nome == "ENTER")
                    enviarEvento(ui::tecla::Enter, true, "\r");
                else if (nome == "ESC")
                    enviarEvento(ui::tecla::Esc, true);
                else if (nome == "BACKSPACE" || nome == "BS")
                    enviarEvento(ui::tecla::Backspace, true);
                i = fim;
                continue;
            }
        }
        enviarEvento(psTeclas[i].toUpper().unicode(), true, QString(psTeclas[i]));
    }
    if (pbAguardar)
        QCoreApplication::processEvents();
}

bool gfCarregarImagem(const QString& psArquivo, QLabel* poImagem)
{
    // Read bounded, from a regular file alone: a FIFO or a device in its place is not waited on.
    const QPixmap imagem = QPixmap::fromImage(report::carregarImagem(arquivos::normalizarCaminho(psArquivo)));
    if (!poImagem || imagem.isNull()) {
        ui::dialogos().mensagem("Arquivo de Imagens inválido.", ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
    poImagem->setPixmap(imagem);
    return true;
}

void gfCarregarFotoProduto(const QString& psCodigo, QLabel* poImagem)
{
    exigir(poImagem, "imagem");
    const QString pasta = arquivos::juntarCaminho(gsCaminhoRede, "Fotos");
    QImage imagem = report::carregarImagem(arquivos::juntarCaminho(pasta, psCodigo.trimmed() + ".jpg"));
    if (imagem.isNull()) imagem = report::carregarImagem(arquivos::juntarCaminho(pasta, "logoempresa.jpg"));
    if (!imagem.isNull()) {
        poImagem->setPixmap(QPixmap::fromImage(imagem));
        return;
    }
    throw std::runtime_error("Arquivo de imagem não encontrado: logoempresa.jpg");
}

bool gfConfirmar(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
           == ui::Resposta::Sim;
}

bool gfValidarUsuario()
{
    gbRetorno = false;
    if (validacaoUsuario())
        validacaoUsuario()();
    return gbRetorno;
}

void gfDefinirValidacaoUsuario(std::function<void()> pfValidar) { validacaoUsuario() = std::move(pfValidar); }
