/*
 * Edits the due date, value and cheque data of one installment of a contract. aoCarregar copies
 * the caller's glParametro globals into members and fills the boxes, and msGravar checks the
 * input, asks for confirmation and saves. The form stays open after a save, whatever the result.
 * Leaving by the exit button zeroes two globals, and frmContG::abrirParcela takes that zero as the
 * sign to read the installments again.
 */
#include "contracts/telas/frmConPa.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/telas/cadastros_servico.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmConPa::frmConPa(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConPa"));
    setWindowTitle(QStringLiteral("Parcela Contrato"));
    auto* principal = new QVBoxLayout(this);
    // Passed by reference to molduraGrade, which sets it to the frame's grid. Row 0 of that grid
    // takes the captions and row 1 the boxes.
    QGridLayout* g = nullptr;
    auto* fraParcela = ui::molduraGrade("fraParcela", QStringLiteral("Parcela"), this, g);
    panParcela = ui::painel("panParcela", fraParcela, Qt::AlignCenter, 60);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Vencimento"), fraParcela);
    txtDataVencimento = ui::criar<ui::CaixaMascara>("txtDataVencimento", fraParcela);
    txtDataVencimento->definirMascara(QStringLiteral("##/##/####"));
    lblValorParcela = ui::rotulo("lblValorParcela", QStringLiteral("Valor Parcela"), fraParcela);
    txtValorParcela = ui::caixa("txtValorParcela", fraParcela, 15);
    g->addWidget(ui::rotulo("lblParcela", QStringLiteral("N.º Parcela"), fraParcela), 0, 0);
    g->addWidget(panParcela, 1, 0);
    g->addWidget(lblDataVencimento, 0, 1);
    g->addWidget(txtDataVencimento, 1, 1);
    g->addWidget(lblValorParcela, 0, 2);
    g->addWidget(txtValorParcela, 1, 2);
    principal->addWidget(fraParcela);
    QGridLayout* gc = nullptr;
    auto* fraCheque = ui::molduraGrade("fraCheque", QStringLiteral("Cheque"), this, gc);
    txtBanco = ui::caixa("txtBanco", fraCheque, 5);
    txtNumeroAgencia = ui::caixa("txtNumeroAgencia", fraCheque, 10);
    txtNumeroCheque = ui::caixa("txtNumeroCheque", fraCheque, 20);
    gc->addWidget(ui::rotulo("lblBanco", QStringLiteral("Núm. Banco"), fraCheque), 0, 0);
    gc->addWidget(ui::rotulo("lblNumeroAgencia", QStringLiteral("Agência"), fraCheque), 0, 1);
    gc->addWidget(ui::rotulo("lblNumeroCheque", QStringLiteral("Nº Cheque"), fraCheque), 0, 2);
    gc->addWidget(txtBanco, 1, 0);
    gc->addWidget(txtNumeroAgencia, 1, 1);
    gc->addWidget(txtNumeroCheque, 1, 2);
    principal->addWidget(fraCheque);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));

    // The element type is spelled out because the list mixes masked boxes and line edits, from
    // which a plain braced list can't deduce one pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataVencimento, txtValorParcela, txtBanco, txtNumeroAgencia,
                                                      txtNumeroCheque})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    // Only the date and the value pass their keys to the save button. The key goes by reference,
    // so the helper is able to change it.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataVencimento, txtValorParcela})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msGravar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Set before the form unloads, because the opener reads the globals as soon as the modal
        // call returns.
        glParametro1 = 0;
        glParametro2 = 0;
        descarregar();
    });
}

// Copies the globals at once, since they are shared between forms and another dialog may overwrite
// them before msGravar runs. Saving relies on the members alone.
void frmConPa::aoCarregar()
{
    gfCentralizarFormulario(this);
    parcela_ = glParametro1;
    contrato_ = glParametro3;
    // The installment's number is only displayed; the record is found by parcela_.
    panParcela->setText(QString::number(glParametro2));
    // When the installment isn't found the boxes stay blank and no message appears.
    if (const std::optional<contratos::ParcelaContrato> p = contratos::lerParcelaContrato(parcela_)) {
        txtDataVencimento->definirTexto(p->vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        txtValorParcela->setText(gfFormatarValor(p->valor));
        txtBanco->setText(p->banco);
        txtNumeroAgencia->setText(p->agencia);
        txtNumeroCheque->setText(p->cheque);
    }
}

// Checks run from the cheapest to the one that needs the contract's other installments, and each
// failure returns with nothing written. The three cheque fields are taken as typed, without a
// check.
void frmConPa::msGravar()
{
    ui::CursorOcupado ocupado;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel)) return;
    if (!gfConsistirCampoObrigatorio(txtValorParcela, lblValorParcela, nivel)) return;
    // The sign check comes last, so it works on text already known to be a number.
    if (!gfConsistirCampoNumerico(txtValorParcela, lblValorParcela, nivel)
        || !gfConsistirCampoNaoNegativo(txtValorParcela, lblValorParcela, nivel))
        return;
    contratos::ParcelaContrato p;
    p.id = parcela_;
    p.vencimento = QDate::fromString(txtDataVencimento->texto(), QStringLiteral("dd/MM/yyyy"));
    // Comes after the date check because it needs a parsed date, and before the question so that
    // the user isn't asked to confirm a date that will be refused.
    if (contratos::vencimentoRepetido(contrato_, parcela_, p.vencimento)) {
        gfMarcarFalhaCampo(txtDataVencimento, lblDataVencimento, nivel, contratos::kVencimentoRepetido);
        return;
    }
    // Clears the mark that an earlier attempt with a repeated date may have left on the label.
    gfMarcarCampoCorreto(lblDataVencimento);
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // The value is parsed only now that its checks have passed. The installment's number is not
    // copied into p, as this form doesn't edit it.
    p.valor = numeroDigitado(txtValorParcela->text());
    p.banco = txtBanco->text();
    p.agencia = txtNumeroAgencia->text();
    p.cheque = txtNumeroCheque->text();
    // Success and failure are both shown here, and the form stays open so that the fields can be
    // corrected and saved again.
    comum::mostrarResultado(contratos::alterarParcelaContrato(contrato_, p, qint16(tag().toInt())), this);
    txtDataVencimento->setFocus();
}
