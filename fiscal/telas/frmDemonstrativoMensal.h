#pragma once
// The monthly tax summary of the current unit: the month's taxes and fiscal movement
// from the documents' totals, shown and printed on one page.
#include "fiscal/demonstrativo_mensal.h"
#include "platform/ui/formulario.h"

#include <QMap>

class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
}

class frmDemonstrativoMensal : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDemonstrativoMensal(QWidget* pai = nullptr);

    QLabel* lblMesAno = nullptr;
    ui::CaixaMascara* txtMesAno = nullptr;
    QPushButton* btnRaioMesAno = nullptr;
    QLabel* panPeriodo = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
    // The figure labels by their names (panDebitoICMS ... lblFaturamentoLiquido).
    QLabel* figura(const QString& nome) const { return figuras_.value(nome); }

    void msLimpar();
    bool mfConsistirMes(bool pbBotao);
    void msMontar();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    QMap<QString, QLabel*> figuras_;
    fiscal::DemonstrativoMensal demonstrativo_;
};
