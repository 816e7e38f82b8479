#pragma once
// Layout pieces shared by the report screens' filter frames.
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class CaixaMascara;
} // namespace ui

namespace filtros {

// The "Período" frame of the report screens: start and end dates side by side.
struct QuadroPeriodo {
    QGroupBox* fraPeriodo;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
};
QuadroPeriodo criarQuadroPeriodo(QWidget* poPai);

// The "&Imprimir" and "&Sair" buttons at the right of the screen's foot.
struct BotoesRelatorio {
    QHBoxLayout* linha;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
};
BotoesRelatorio criarBotoesRelatorio(QWidget* poPai);

} // namespace filtros
