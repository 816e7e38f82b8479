/*
 * Runs the commission calculation again for a period and shows each sale as it is reached. The
 * button handler checks the two dates, asks for confirmation and calls calcularComissaoPeriodo
 * with a callback. The callback writes the current sale into the panels and paints them on the
 * spot, because the calculation keeps the handler busy until it ends. After the run the panels are
 * emptied, the result is shown and the finished label appears if the result was good.
 */
#include "receivables/telas/frmComissaoRec.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "receivables/comissao_calculo.h"
#include "receivables/telas/campos_contas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmComissaoRec::frmComissaoRec(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmComissaoRec"));
    setWindowTitle(QStringLiteral("Recalculo das Comissões"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblCabecalho", QStringLiteral("Processamento de Comissão sobre as Vendas"), this));
    QGridLayout* gp = nullptr;
    auto* fraPeriodo = ui::molduraGrade("fraPeriodo", QStringLiteral("Período de cálculo"), this, gp);
    QLabel* recalculo = ui::rotulo("lblRecalculo", QStringLiteral("Recalculo das vendas do período"), fraPeriodo);
    gp->addWidget(recalculo, 0, 0, 1, 4);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraPeriodo);
    txtDataInicial = contas::telas::caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraPeriodo);
    txtDataFinal = contas::telas::caixaData("txtDataFinal", fraPeriodo);
    gp->addWidget(lblDataInicial, 1, 0);
    gp->addWidget(txtDataInicial, 1, 1);
    gp->addWidget(lblDataFinal, 1, 2);
    gp->addWidget(txtDataFinal, 1, 3);
    l->addWidget(fraPeriodo);

    QGridLayout* g = nullptr;
    auto* fraProcessamento = ui::molduraGrade("fraProcessamento", QStringLiteral("Processamento"), this, g);
    // Each entry holds the address of the member label to fill, so one loop can create the caption
    // and the panel and store the pointer in the form. The texts are narrow UTF-8 strings, hence
    // QString::fromUtf8 in the loop.
    const struct {
        const char* rotulo;
        const char* texto;
        QLabel** painel;
        const char* nome;
    } linhas[] = {{"lblTransacao", "Transação:", &panTransacao, "panTransacao"},
                  {"lblDataVenda", "Data da Venda:", &panDataVenda, "panDataVenda"},
                  {"lblCliente", "Cliente / Nome:", &panCliente, "panCliente"},
                  {"lblVendedor", "Vendedor:", &panVendedor, "panVendedor"},
                  {"lblValorTransacao", "Valor Transação:", &panValorTransacao, "panValorTransacao"}};
    int n = 0;
    for (const auto& c : linhas) {
        g->addWidget(ui::rotulo(c.rotulo, QString::fromUtf8(c.texto), fraProcessamento), n, 0);
        *c.painel = ui::painel(c.nome, fraProcessamento, {}, 260);
        g->addWidget(*c.painel, n++, 1);
    }
    panContador = ui::painel("panContador", fraProcessamento);
    g->addWidget(panContador, 0, 2);
    lblConcluido = ui::rotulo("lblConcluido", QStringLiteral("Concluído"), fraProcessamento);
    // After the loop n is 5, the row below the five panels.
    g->addWidget(lblConcluido, n, 1);
    l->addWidget(fraProcessamento);

    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnProcessar, btnSair}));
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) ui::enterPressiona(c, btnProcessar);
    connect(btnProcessar, &QPushButton::clicked, this, &frmComissaoRec::msProcessar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmComissaoRec::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Serves both the opening of the form and the end of a run, so it hides the finished label along
// with emptying the panels.
void frmComissaoRec::msLimpar()
{
    for (QLabel* p : {panTransacao, panContador, panDataVenda, panCliente, panVendedor, panValorTransacao}) p->clear();
    lblConcluido->setVisible(false);
}

void frmComissaoRec::msProcessar()
{
    ui::CursorOcupado cursor;
    const int nivel = giNivelExperiencia;
    // The checks stop at the first failure. Each date is checked alone before the period check,
    // which compares the two.
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, nivel)
        || !gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel)
        || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel))
        return;
    if (!gfConfirmar(contas::ksConfirmaRecalculo)) return;
    lblConcluido->setVisible(false);
    // The run is one transaction: the labels are painted at once, never through the event loop.
    const contas::ResumoComissao r = contas::calcularComissaoPeriodo(
        contas::telas::dataDe(txtDataInicial), contas::telas::dataDe(txtDataFinal),
        [this](const contas::ProgressoComissao& p) {
            // Pads the number to seven digits: 123 shows as 0000123, and a longer number is shown
            // whole.
            panTransacao->setText(QString::number(p.transacaoId).rightJustified(7, QLatin1Char('0')));
            // The count arrives as the sales already done, so one is added for the sale under way:
            // 0 done of 20 shows as 1/20.
            panContador->setText(QStringLiteral("%1/%2").arg(p.feitos + 1).arg(p.total));
            panDataVenda->setText(p.data.toString(QStringLiteral("dd/MM/yyyy")));
            panCliente->setText(p.cliente);
            panVendedor->setText(p.vendedor);
            panValorTransacao->setText(gfFormatarValor(p.valorTotal));
            // setText only schedules a paint, which would wait for the event loop until the run
            // returns. repaint draws the label now; labels that are not visible are skipped.
            for (QLabel* l : {panTransacao, panContador, panDataVenda, panCliente, panVendedor, panValorTransacao})
                if (l->isVisible()) l->repaint();
            return true;
        });
    // This has to come before the finished label is shown, since msLimpar hides it. On a failed
    // result the label stays hidden and the panels are empty all the same.
    msLimpar();
    if (comum::mostrarResultado(r.resultado, this)) lblConcluido->setVisible(true);
}
