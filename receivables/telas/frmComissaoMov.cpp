/*
 * Builds the dialog for adjusting one commission row and carries the change to the commission
 * functions. Loading copies two global parameters into members, reads the row through them and
 * fills the labels and boxes. From then on the screen text is the working state: the discount
 * feeds the adjusted base, and the adjusted base with the percentage feeds the amount to pay.
 * Saving checks both boxes, recomputes in that same order, asks for confirmation and only then
 * builds the adjustment and sends it.
 */
#include "receivables/telas/frmComissaoMov.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_gerenciador.h"
#include "receivables/telas/campos_contas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmComissaoMov::frmComissaoMov(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmComissaoMov"));
    setWindowTitle(QStringLiteral("Movimento de Comissão"));
    auto* l = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fra = ui::molduraGrade("fraVariacao", QStringLiteral("Variação de Comissão"), this, g);
    const auto painel = [&](const char* nome) { return ui::painel(nome, fra, Qt::AlignRight | Qt::AlignVCenter, 110); };
    panBaseComissao = painel("panBaseComissao");
    lblBaseDesconto = ui::rotulo("lblBaseDesconto", QStringLiteral("Base Desconto"), fra);
    txtBaseDesconto = ui::caixa("txtBaseDesconto", fra);
    panBaseAjustada = painel("panBaseAjustada");
    lblPercentual = ui::rotulo("lblPercentual", QStringLiteral("Percentual (%)"), fra);
    txtPercentual = ui::caixa("txtPercentual", fra);
    panValorPagar = painel("panValorPagar");
    const std::pair<QWidget*, QWidget*> linhas[] =
        {{ui::rotulo("lblBaseComissao", QStringLiteral("Base Comissão"), fra), panBaseComissao},
         {lblBaseDesconto, txtBaseDesconto},
         {ui::rotulo("lblBaseAjustada", QStringLiteral("Base Ajustada"), fra), panBaseAjustada},
         {lblPercentual, txtPercentual},
         {ui::rotulo("lblValorPagar", QStringLiteral("Valor a Pagar"), fra), panValorPagar}};
    // n is the grid row. It advances in the second addWidget, so the label and the field of a pair
    // share a row.
    int n = 0;
    for (const auto& [rotulo, campo] : linhas) {
        g->addWidget(rotulo, n, 0);
        g->addWidget(campo, n++, 1);
    }
    l->addWidget(fra);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnSair}));
    // Both boxes send Enter to btnGravar, so msGravar recomputes by itself instead of relying on
    // editingFinished.
    for (QLineEdit* c : {txtBaseDesconto, txtPercentual}) {
        c->setAlignment(Qt::AlignRight);
        ui::selecionarAoFocar(c);
        ui::enterPressiona(c, btnGravar);
    }
    connect(txtBaseDesconto, &QLineEdit::editingFinished, this, &frmComissaoMov::recalcularBase);
    connect(txtPercentual, &QLineEdit::editingFinished, this, &frmComissaoMov::recalcularValor);
    connect(btnGravar, &QPushButton::clicked, this, &frmComissaoMov::msGravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmComissaoMov::aoCarregar()
{
    // The globals are copied at load, so msGravar later works with this row's ids even if
    // glParametro2 and glParametro3 have changed meanwhile. origem_ has to be set before
    // msObterComissaoNova, which passes it on with id_.
    id_ = glParametro2;
    transacao_ = glParametro3;
    gfCentralizarFormulario(this);
    origem_ = contas::gfPegarOrigemPagamentoComissao();
    msObterComissaoNova();
}

void frmComissaoMov::msObterComissaoNova()
{
    const std::optional<contas::MovimentoComissao> m = contas::carregarMovimentoComissao(id_, origem_);
    // With no row found, base_ is 0 and the fields are blank. The amount to pay is shown as read,
    // not worked out here.
    base_ = m ? m->base : 0;
    panBaseComissao->setText(m ? gfFormatarValor(m->base) : QString());
    txtBaseDesconto->setText(m ? gfFormatarValor(m->desconto) : QString());
    panBaseAjustada->setText(m ? gfFormatarValor(m->base - m->desconto) : QString());
    txtPercentual->setText(m ? gfFormatarNumeroBrasil(m->percentual, 2) : QString());
    panValorPagar->setText(m ? gfFormatarValor(m->comissao) : QString());
}

// Subtracts from the base as loaded, not from the label, so repeated edits don't add up: 1.000,00
// less 100,00 gives 900,00, and changing the discount to 50,00 gives 950,00.
void frmComissaoMov::recalcularBase()
{
    if (gfAparar(txtBaseDesconto->text()).isEmpty()) txtBaseDesconto->setText(QStringLiteral("0,00"));
    panBaseAjustada->setText(gfFormatarValor(base_ - contas::telas::valorDe(txtBaseDesconto)));
}

// Reads the adjusted base back from its label, so recalcularBase has to run first when the
// discount has changed. With 900,00 and 5,00 the result is 900 * 5 / 100 = 45,00.
void frmComissaoMov::recalcularValor()
{
    if (gfAparar(txtPercentual->text()).isEmpty()) txtPercentual->setText(QStringLiteral("0,00"));
    panValorPagar->setText(
        gfFormatarValor(contas::telas::valorDe(panBaseAjustada->text()) * contas::telas::valorDe(txtPercentual) / 100));
}

void frmComissaoMov::msGravar()
{
    const int nivel = giNivelExperiencia;
    for (const auto& [campo, rotulo] : {std::pair{txtBaseDesconto, lblBaseDesconto}, {txtPercentual, lblPercentual}})
        if (!gfConsistirCampoObrigatorio(campo, rotulo, nivel)
            || !gfConsistirCampoNumericoOpcional(campo, rotulo, nivel))
            return;
    recalcularBase();
    recalcularValor();
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    contas::AjusteComissao a;
    a.origem = origem_;
    a.id = id_;
    a.transacaoId = transacao_;
    a.desconto = contas::telas::valorDe(txtBaseDesconto);
    a.percentual = contas::telas::valorDe(txtPercentual);
    a.valor = contas::telas::valorDe(panValorPagar->text());
    // A closed commission or a closed month is refused before anything is asked.
    if (comum::Resultado alteravel = contas::comissaoAlteravel(transacao_); !alteravel) {
        comum::mostrarResultado(alteravel, this);
        return;
    }
    if (origem_ != contas::kPagamentoPorVenda)
        a.todosTitulos = ui::dialogos().mensagem(contas::ksAlterarTodosLancamentos, ui::Botoes::SimNao,
                                                 ui::Icone::Pergunta, gsTituloSistema)
                         == ui::Resposta::Sim;
    comum::mostrarResultado(contas::gravarAjusteComissao(a, qint16(tag().toInt())), this);
    ui::focarSePuder(txtBaseDesconto);
}
