#pragma once
// "Acerto de Itens Reservados": the current unit's reservations of approved orders; the
// selected ones are released, and when asked their quantities leave the physical stock.
#include "platform/ui/formulario.h"

class QListWidget;
class QPushButton;

class frmAceRe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAceRe(QWidget* pai = nullptr);

    QListWidget* lstTransacao; // item data (Qt::UserRole): EstoqueReservadoID
    QPushButton* btnEstornar;
    QPushButton* btnSair;

    void msMontarLista();

protected:
    void aoCarregar() override;

private:
    void estornar();
    qint16 permissao() const { return qint16(tag().toInt()); }
};
