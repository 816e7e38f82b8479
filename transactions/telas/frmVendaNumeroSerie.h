#pragma once
// "Número de Série Externo ( Saída )": ties external serial numbers in stock to one stored exit
// line and unties them. The transaction form opens it modally with the product in
// glParametro3, the line in glParametro5 and its quantity in gdParametro1, and hands its own
// write permission over before it does.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmVendaNumeroSerie : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaNumeroSerie(QWidget* pai = nullptr);

    static void definirPermissaoChamador(qint16 piPermissao);

    QLabel* lblQuantidade;
    QLabel* lblNumeroSerie;
    ui::Combo* cmbNumeroSerie; // Tag: TransacaoProdutoSeEntradaId
    ui::Grade* grdNS;
    QLabel* panEstoqueNS;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msMontarGrid();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void msMontar(long plSerieId);
    void gravar();
    void excluir();
    void limparCombo();

    long produto_ = 0;
    long linha_ = 0;
    double quantidade_ = 0;
};
