#pragma once
// "Emissão de Duplicatas": prints the trade bill of each ticked installment of an invoiced sale
// and stamps it; "&Testar" prints and gives the stamps back at once.
#include "collection/duplicatas.h"
#include "platform/report/documento.h"
#include "platform/ui/formulario.h"

#include <functional>

class QCheckBox;
class QPushButton;
namespace ui {
class ListaMarcavel;
}

class frmEDupl : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEDupl(QWidget* pai = nullptr);

    ui::ListaMarcavel* lstVenda;
    QCheckBox* chkTodas;
    QPushButton* btnGravar;
    QPushButton* btnTestar;
    QPushButton* btnSair;

    void msMontarGrid();
    // Where the bills go: the current printer, pages 1 to 1, no dialog (tests catch them).
    static std::function<void(const report::Documento&)>& impressora();

protected:
    void aoCarregar() override;

private:
    // Prints the ticked titles, each stamped first; answers the stamps written.
    QList<cobranca::CarimboDuplicata> msImprimir();
    void imprimir(bool pbTeste);
    qint16 permissao() const;
    QList<cobranca::TituloDuplicata> titulos_;
};

// The labels of the bill of an invoiced installment.
cobranca::RotulosDuplicata gfRotulosDuplicataDoTitulo(const cobranca::TituloDuplicata& t);
