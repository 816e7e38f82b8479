#pragma once
// Small routines the screens share: whole-text selection, Enter pressing a button,
// window placement, keystrokes that move the focus, pictures and the operator
// confirmation. Each task with two names has one plain form (failures reach the
// caller) and one that reports failures in the error box and answers false.
// The status-bar writers (gfMostrarMensagemRodape / gfExibirMensagemRodape) are in
// common/rodape.h and the error box in common/mensagemerro.h.
#include "common/mensagemerro.h"
#include "common/rodape.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// A Yes/No question titled with the login name; true for Yes.
bool gfConfirmar(const QString& psPergunta);

void gfSelecionarTexto(QWidget* poCampo);
bool gfSelecionarCampo(QWidget* poCampo);

// piTecla 13 (Enter) with the button enabled: focus on the button, then press it.
// Any other key or a disabled button: nothing.
void gfAcionarBotao(QAbstractButton* poBotao, int piTecla);
bool gfPressionarBotao(QAbstractButton* poBotao, int piTecla);

// Left: screen width / 2 - window width / 2. Top: (main window height / 2) * 0.7 -
// window height / 2 for windows inside the main window, (screen height / 2) * 0.8 -
// window height / 2 otherwise; never above 0.
void gfCentralizarFormulario(QWidget* poFormulario);
bool gfCentralizarTela(QWidget* poFormulario);
// The position that rule gives, for the sizes given (pixels).
QPoint gfPosicaoCentralizada(const QSize& pTamanhoJanela, const QSize& pTamanhoTela, int piAlturaPrincipal,
                             bool pbFilhoPrincipal);

// One key event for the focused control. The TAB press (9, true) moves the focus on
// after the running handler returns; other keys go to the focused control.
void gfEnviarTecla(int piTecla, bool pbPressionar);
// Keys in the "{TAB}" notation ("{TAB}", "{ENTER}", "{ESC}" and plain characters).
// pbAguardar: handled before the call returns.
void gfEnviarSequenciaTeclas(const QString& psTeclas, bool pbAguardar);

// Loads a picture file into a picture label; "Arquivo de Imagens inválido." and false
// on failure, the label keeping its picture.
bool gfCarregarImagem(const QString& psArquivo, QLabel* poImagem);
// gsCaminhoRede/Fotos/<code>.jpg, else gsCaminhoRede/Fotos/logoempresa.jpg; when that
// fails too, throws std::runtime_error.
void gfCarregarFotoProduto(const QString& psCodigo, QLabel* poImagem);

// The operator confirmation (modal); true when an operator was confirmed (gbRetorno).
bool gfValidarUsuario();
// Installed by the window of the operator confirmation: shows it modally; the window
// leaves its result in gbRetorno.
void gfDefinirValidacaoUsuario(std::function<void()> pfValidar);
