/*
 * Confirms one installment between the title entry's proposal and its acceptance. The form is
 * loaded first, then preparar fills the fields, and msGravar validates what the user left in them,
 * passes it on to frmCLanca and closes. The count and the interval also travel in two global
 * parameters, which tell the caller how the window ended. Loading blanks fields that preparar
 * fills, so the order of those two calls matters.
 */
#include "receivables/telas/frmParce.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/telas/frmCLanca.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace contas::telas;

frmParce::frmParce(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmParce"));
    setWindowTitle(QStringLiteral("Parcelar"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    fraParcela = new QGroupBox(QStringLiteral("Dados da Parcela"), this);
    fraParcela->setObjectName(QStringLiteral("fraParcela"));
    auto* g = new QGridLayout(fraParcela);
    lblValorParcela = ui::rotulo("lblValorParcela", QStringLiteral("Valor de Cada Parcela"), fraParcela);
    txtValorParcela = caixaValor("txtValorParcela", fraParcela);
    lblQtdeParcelas = ui::rotulo("lblQtdeParcelas", QStringLiteral("Quantidade de Parcelas"), fraParcela);
    txtQtdeParcelas = ui::caixa("txtQtdeParcelas", fraParcela, 3);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Vencimento da Parcela"), fraParcela);
    txtDataVencimento = caixaData("txtDataVencimento", fraParcela);
    lblIntervalo = ui::rotulo("lblIntervalo", QStringLiteral("Intervalo de Dias entre Vencimentos"), fraParcela);
    txtIntervalo = ui::caixa("txtIntervalo", fraParcela, 4);
    lblNDocumento = ui::rotulo("lblNDocumento", QStringLiteral("Número do Título"), fraParcela);
    txtNDocumento = ui::caixa("txtNDocumento", fraParcela, 30);
    int linha = 0;
    for (auto [rotulo, campo] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
             {lblValorParcela, txtValorParcela},
             {lblQtdeParcelas, txtQtdeParcelas},
             {lblDataVencimento, txtDataVencimento},
             {lblIntervalo, txtIntervalo},
             {lblNDocumento, txtNDocumento}}) {
        // Label and field share a row: the counter moves on only in the second call, after both
        // have used it.
        g->addWidget(rotulo, linha, 0);
        g->addWidget(campo, linha++, 1);
        ui::selecionarAoFocar(campo);
    }
    l->addWidget(fraParcela);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &frmParce::msGravar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Zeroed before closing, so values from an earlier installment are not taken for a
        // confirmation.
        glParametro1 = 0;
        glParametro2 = 0;
        descarregar();
    });
}

// Blanks the count and the interval, so preparar must run after loading; before it, a later
// installment would lose both and show them empty and disabled.
void frmParce::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMostrarMensagemRodape(QString());
    txtQtdeParcelas->clear();
    txtIntervalo->clear();
}

void frmParce::preparar(const contas::Parcela& pdProposta)
{
    // Pads the number to two digits: 3 gives "03", 12 stays "12", and 100 is not cut.
    fraParcela->setTitle(QStringLiteral("Dados da Parcela ")
                         + QString::number(pdProposta.numero).rightJustified(2, QLatin1Char('0')));
    txtValorParcela->setText(gfFormatarValor(pdProposta.valor));
    mostrarData(txtDataVencimento, pdProposta.vencimento);
    txtNDocumento->setText(pdProposta.numeroDocumento);
    // A number of 0 or less is also treated as the first installment.
    const bool primeira = pdProposta.numero <= 1;
    // The first installment starts blank and msGravar requires the field, so the user has to type
    // a count; later ones repeat the count already agreed.
    txtQtdeParcelas->setText(primeira ? QString() : QString::number(pdProposta.quantidade));
    txtIntervalo->setText(primeira ? QString() : QString::number(pdProposta.intervalo));
    // Disabling only stops the typing: msGravar still checks and reads these fields, which is why
    // they must hold text for later installments too.
    txtQtdeParcelas->setEnabled(primeira);
    txtIntervalo->setEnabled(primeira);
}

void frmParce::msGravar()
{
    const int nivel = giNivelExperiencia;
    // The chain stops at the first check that fails, leaving the window open and the global
    // parameters as they were. The conversions below rely on these checks having passed.
    if (!gfConsistirCampoObrigatorio(txtValorParcela, lblValorParcela, nivel)
        || !gfConsistirCampoNumerico(txtValorParcela, lblValorParcela, nivel)
        || !gfConsistirCampoObrigatorio(txtQtdeParcelas, lblQtdeParcelas, nivel)
        || !gfConsistirCampoNumerico(txtQtdeParcelas, lblQtdeParcelas, nivel)
        || !gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel)
        || !gfConsistirCampoObrigatorio(txtIntervalo, lblIntervalo, nivel)
        || !gfConsistirCampoNumerico(txtIntervalo, lblIntervalo, nivel)
        || !gfConsistirCampoObrigatorio(txtNDocumento, lblNDocumento, nivel))
        return;
    // The conversion to long drops any decimal part, so a value of 2.5 counts as 2; the same holds
    // for the interval.
    const long quantidade = long(valorDe(txtQtdeParcelas));
    const long intervalo = long(valorDe(txtIntervalo));
    // Set before mfPassVar, so the entry window finds them in place if it reads them during that
    // call.
    glParametro1 = quantidade;
    glParametro2 = intervalo;
    ui::formulario<frmCLanca>().mfPassVar(valorDe(txtValorParcela), quantidade, dataDe(txtDataVencimento), intervalo,
                                          gfAparar(txtNDocumento->text()));
    // Closes last, once every field has been read and handed over.
    descarregar();
}
