#pragma once
// What the fiscal-file screens share: their date boxes, the yes/no questions and boxes
// titled with the user's login, the folder picker and the folder check.
#include "platform/ui/dialogos.h"

#include <QDate>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QRadioButton;
class QLineEdit;
class QWidget;

namespace ui {
class CaixaMascara;
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

namespace fiscal::telas {

ui::CaixaMascara* caixaDataFiscal(QWidget* pai, const char* nome);
QDate dataFiscal(const ui::CaixaMascara* caixa);
// The "Data da Emissão" frame fraPeriodo with its two date boxes.
QGroupBox* quadroPeriodoFiscal(QWidget* pai, QLabel*& lblInicial, ui::CaixaMascara*& txtInicial, QLabel*& lblFinal,
                               ui::CaixaMascara*& txtFinal);
// The frame with the next number to issue (lblNota over panNota).
QGroupBox* quadroProximoNumeroFiscal(QWidget* pai, const QString& psRotulo, QLabel*& lblNota, QLineEdit*& panNota);
void mostrarDataFiscal(ui::CaixaMascara* caixa, const QDate& data);

// An option of a control array: objectName nome_indice, in the group under its index.
QRadioButton* opcaoFiscal(ui::GrupoOpcoes* grupo, const char* nome, int indice, const QString& texto, QWidget* pai);
// Ticks the list's keys "P" + id answer as ids, in the list's order.
QList<long> transacoesMarcadas(const ui::ListaMarcavel* lista);

// Yes or No with the question icon, titled gsUsuario.
bool perguntarFiscal(const QString& psPergunta);
void avisarFiscal(const QString& psTexto, ui::Icone peIcone = ui::Icone::Informacao);

// The export-folder picker frmLocPasta; empty when the user left it.
QString escolherPastaFiscal();
// The folder typed in the box exists; otherwise "O diretorio ... não foi encontrado."
bool consistirPastaFiscal(QLineEdit* pasta, QLabel* rotulo);

} // namespace fiscal::telas
