#pragma once
// Field checks run before a save, search or print, one per field in field order;
// a screen stops at the first that answers false. A failing check turns the field's
// label red (colour value 500), puts its message in the status bar, shows it in a
// box only to beginners (level 1) and puts the focus back on the field; a passing
// one turns the label black. The label is a QLabel or the frame (QGroupBox) around
// the field; its caption names the field in the message.
#include <QColor>
#include <QString>

class QAbstractButton;
class QWidget;

// Colour value 500 of the blue-green-red layout: red 244, green 1, blue 0.
inline const QColor kCorFalhaCampo(244, 1, 0);

bool gfConsistirCampoObrigatorio(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoVazio(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoNumerico(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoNumericoOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoData(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoDataOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoHora(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoHoraOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirCampoMesAno(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirPeriodo(QWidget* poInicio, QWidget* poFim, QWidget* poRotuloInicio, QWidget* poRotuloFim, int piNivel);
bool gfConsistirFaixaValores(QWidget* poPrimeiro, QWidget* poSegundo, QWidget* poRotuloPrimeiro,
                             QWidget* poRotuloSegundo, int piNivel);
bool gfConsistirCampoLista(QWidget* poCombo, QWidget* poRotulo, int piNivel, QAbstractButton* poBotao = nullptr);
bool gfConsistirCampoPesquisa(QWidget* poCampo, QWidget* poRotulo, int piNivel, QAbstractButton* poBotao = nullptr);
bool gfConsistirCampoSelecionado(QWidget* poCampo, QWidget* poRotulo, QWidget* poFoco);
bool gfConsistirCampoTamanho(QWidget* poCampo, QWidget* poRotulo, int piTamanho, int piNivel);
bool gfConsistirCampoCpfCnpj(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirDataRetroativa(QWidget* poCampo, QWidget* poRotulo, int piNivel);
bool gfConsistirDataFechamento(QWidget* poCampo, QWidget* poRotulo, int piNivel);

// The frame of every check, for checks a screen makes itself: a failure turns the label
// red, puts the message in the status bar, shows it in a box to beginners (level 1)
// and puts the focus back on the field (beep first with pbBeep); answers false. A
// pass turns the label black.
bool gfMarcarFalhaCampo(QWidget* poCampo, QWidget* poRotulo, int piNivel, const QString& psMensagem,
                        bool pbBeep = false);
void gfMarcarCampoCorreto(QWidget* poRotulo);

// The text of a field or label as the checks read it.
QString gfTextoControle(const QWidget* poControle);
QString gfLegendaRotulo(const QWidget* poRotulo);
QColor gfCorRotulo(const QWidget* poRotulo);
