/*
 * Lays out the monthly tax summary from one table of figures and fills it with the amounts
 * assessed for a typed month. The period button checks the month, has the current unit assessed,
 * keeps the result in demonstrativo_ and writes each amount into the label registered under its
 * name in figuras_. Printing reuses that stored result, so the print button is enabled by an
 * assessment and disabled by clearing. The label names tie the layout table, the label map and the
 * value lookup together and must be the same in all three.
 */
#include "fiscal/telas/frmDemonstrativoMensal.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "fiscal/relatorios_fiscais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One figure of the summary: the box it sits in, its caption and the object name of its value
// label. The first two carry accents and are decoded as UTF-8; nome is read as Latin-1 for the map
// key, so it has to stay plain ASCII.
struct FiguraDemonstrativo {
    const char* quadro;
    const char* legenda;
    const char* nome;
};

// The order here is the order on screen: a box is created at the first row that names it, and its
// rows stack downwards. A new figure needs a row here and an entry of the same name in
// valorDaFigura.
const FiguraDemonstrativo kFigurasDemonstrativo[] = {
    {"ICMS", "Débitos (Saídas) de ICMS", "panDebitoICMS"},
    {"ICMS", "Crédito (Entradas) de ICMS", "panCreditoICMS"},
    {"IPI", "Débitos (Saídas) de IPI", "panDebitoIPI"},
    {"IPI", "Crédito (Entradas) de IPI", "panCreditoIPI"},
    {"Simples Nacional", "Base de Cálculo", "panBCSimples"},
    {"Simples Nacional", "Valor Total do Imposto", "panValorSN"},
    {"PIS s/ Saídas", "Base de Cálculo", "panBCPIS"},
    {"PIS s/ Saídas", "Valor Total do PIS", "panPIS"},
    {"COFINS s/ Saídas", "Base de Cálculo", "panBCCOFINS"},
    {"COFINS s/ Saídas", "Valor Total do COFINS", "panCofins"},
    {"Imposto de Importação", "Base de Cálculo", "panBCII"},
    {"Imposto de Importação", "Valor Total do II", "lblTotalIIe"},
    {"Imposto de Importação", "Despesas Aduaneiras", "lblTotalDespesasAduaneiras"},
    {"Imposto de Importação", "Valor Total do IOF", "lblTotalIOF"},
    {"Imposto s/Serviços", "Valor Total do ISS", "panISS"},
    {"Movimento Fiscal", "A - Vendas no Mês", "panTotalVenda"},
    {"Movimento Fiscal", "B - Devolução de Vendas", "lblTotalDevVenda"},
    {"Movimento Fiscal", "C - Prestação de Serviços", "panTotalServico"},
    {"Movimento Fiscal", "D - ICMS Sub. Tributária", "panTotalICMSSubst"},
    {"Movimento Fiscal", "Compras no Mês", "panTotalCompras"},
    {"Movimento Fiscal", "Devolução de Compras", "lblTotalDevCompra"},
    {"Apuração do Faturamento", "Faturamento Líquido do Mês (A - B + C - D - IPI)", "lblFaturamentoLiquido"},
};

// Finds the amount that belongs to a label name. A name absent from the map yields 0.0, the
// default of QMap::value, so a misspelt name shows as zero instead of failing.
double valorDaFigura(const fiscal::DemonstrativoMensal& d, const QString& nome)
{
    const QMap<QString, double> v{{"panDebitoICMS", d.debitoICMS},
                                  {"panCreditoICMS", d.creditoICMS},
                                  {"panDebitoIPI", d.debitoIPI},
                                  {"panCreditoIPI", d.creditoIPI},
                                  {"panBCSimples", d.baseSN},
                                  {"panValorSN", d.valorSN},
                                  {"panBCPIS", d.basePIS},
                                  {"panPIS", d.valorPIS},
                                  {"panBCCOFINS", d.baseCOFINS},
                                  {"panCofins", d.valorCOFINS},
                                  {"panBCII", d.baseII},
                                  {"lblTotalIIe", d.valorII},
                                  {"lblTotalDespesasAduaneiras", d.despesasAduaneiras},
                                  {"lblTotalIOF", d.valorIOF},
                                  {"panISS", d.valorISS},
                                  {"panTotalVenda", d.vendas},
                                  {"lblTotalDevVenda", d.devolucoesVendas},
                                  {"panTotalServico", d.servicos},
                                  {"panTotalICMSSubst", d.icmsST},
                                  {"panTotalCompras", d.compras},
                                  {"lblTotalDevCompra", d.devolucoesCompras},
                                  {"lblFaturamentoLiquido", d.faturamentoLiquido()}};
    return v.value(nome);
}

} // namespace

frmDemonstrativoMensal::frmDemonstrativoMensal(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDemonstrativoMensal"));
    setWindowTitle(QStringLiteral("Demonstrativo de Apuração Fiscal"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lblMesAno = ui::rotulo("lblMesAno", QStringLiteral("Mês/Ano de Apuração"), this);
    txtMesAno = new ui::CaixaMascara(QStringLiteral("##/####"), this);
    txtMesAno->setObjectName(QStringLiteral("txtMesAno"));
    ui::selecionarAoFocar(txtMesAno);
    btnRaioMesAno = ui::botao("btnRaioMesAno", QStringLiteral("..."), this);
    panPeriodo = ui::painel("panPeriodo", this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMesAno, txtMesAno, btnRaioMesAno}) topo->addWidget(w);
    topo->addWidget(panPeriodo, 1);
    l->addLayout(topo);

    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    QMap<QString, QGridLayout*> grades;
    // Rows with the same quadro share one box, because grades remembers the grid of each box
    // already made.
    for (const FiguraDemonstrativo& f : kFigurasDemonstrativo) {
        const QString quadro = QString::fromUtf8(f.quadro);
        if (!grades.contains(quadro)) {
            QGridLayout* g = nullptr;
            QGroupBox* moldura = ui::molduraGrade("fra", quadro, this, g);
            // The size is read before the insert below, so the boxes are named fra0 to fra8. The
            // first five, ICMS to COFINS s/ Saídas, go to the left column and the other four to
            // the right.
            moldura->setObjectName(QStringLiteral("fra") + QString::number(grades.size()));
            (grades.size() < 5 ? esquerda : direita)->addWidget(moldura);
            grades.insert(quadro, g);
        }
        QGridLayout* g = grades.value(quadro);
        // An empty QGridLayout already reports one row, so the first figure lands on row 1 or
        // later, and each next one goes below it.
        const int linha = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(f.legenda), this), linha, 0);
        QLabel* valor = ui::painel(f.nome, this, Qt::AlignRight | Qt::AlignVCenter, 110);
        g->addWidget(valor, linha, 1);
        figuras_.insert(QString::fromLatin1(f.nome), valor);
    }
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    l->addLayout(colunas);
    l->addWidget(
        new QLabel(QStringLiteral("Atenção: Valores apurados conforme lançamentos nas notas de entradas e saídas"),
                   this));
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    ui::enterPressiona(txtMesAno, btnRaioMesAno);
    // The month is checked as a required field first, so an empty or invalid one never reaches the
    // assessment.
    connect(btnRaioMesAno, &QPushButton::clicked, this, [this] {
        if (mfConsistirMes(true)) msMontar();
    });
    // Leaving the box checks a typed month at once but assesses nothing. An empty box is let go
    // without a message, and when the focus went to the period button its click does the check,
    // which avoids two messages for one error.
    connect(txtMesAno, &QLineEdit::editingFinished, this, [this] {
        if (!txtMesAno->vazia() && !btnRaioMesAno->hasFocus()) mfConsistirMes(false);
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        CursorRelatorio cursor;
        if (gfConfirmarImpressao()) msImprimir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtMesAno->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmDemonstrativoMensal::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Zeroes the labels but leaves demonstrativo_ with the last month assessed. Disabling the print
// button is what keeps that older result from being printed from an empty screen.
void frmDemonstrativoMensal::msLimpar()
{
    txtMesAno->definirTexto(QString());
    panPeriodo->clear();
    // as_const keeps the loop from detaching the implicitly shared map.
    for (QLabel* f : std::as_const(figuras_)) f->setText(QStringLiteral("0,00"));
    btnImprimir->setEnabled(false);
}

// pbBotao adds the required-field check for the button; the leave handler has already skipped an
// empty box. A month that can't be read turns the label red and takes the focus back. A good one
// is rewritten with two digits for the month, so month 3 of 2024 becomes 03/2024.
bool frmDemonstrativoMensal::mfConsistirMes(bool pbBotao)
{
    if (pbBotao && !gfConsistirCampoObrigatorio(txtMesAno, lblMesAno, giNivelExperiencia)) return false;
    int mes = 0, ano = 0;
    if (!fiscal::gfLerMesAnoDemonstrativo(txtMesAno->texto(), mes, ano)) {
        lblMesAno->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
        ui::dialogos().mensagem(QStringLiteral("O campo ") + lblMesAno->text() + QStringLiteral(" é inválido."),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        QApplication::beep();
        txtMesAno->setFocus();
        return false;
    }
    lblMesAno->setStyleSheet(QString());
    txtMesAno->definirTexto(QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    return true;
}

// Expects a month that mfConsistirMes has just accepted, since the reader's result isn't tested
// again here.
void frmDemonstrativoMensal::msMontar()
{
    int mes = 0, ano = 0;
    fiscal::gfLerMesAnoDemonstrativo(txtMesAno->texto(), mes, ano);
    demonstrativo_ = fiscal::gfApurarDemonstrativoMensal(ui::servicos().unidadeAtual(), mes, ano);
    panPeriodo->setText(fiscal::gfTextoPeriodoDemonstrativo(demonstrativo_));
    // The map key is the label's own name, so each label asks valorDaFigura for its own amount.
    for (auto i = figuras_.cbegin(); i != figuras_.cend(); ++i)
        i.value()->setText(fiscal::gfFormatarValorFiscal(valorDaFigura(demonstrativo_, i.key())));
    btnImprimir->setEnabled(true);
}

// Takes the amounts from demonstrativo_, so msMontar must have run first. The title and standard
// labels are set before the report is handed over for display.
void frmDemonstrativoMensal::msImprimir()
{
    auto r = fiscal::gfCriarRptDemFiscal(demonstrativo_, ui::servicos().nomeUnidadeAtual(), txtMesAno->texto());
    r->titulo = windowTitle();
    gfPreencherRotulosPadrao(*r, QStringLiteral("Demonstrativo Mensal de Apuração Fiscal"), QString());
    gfExibirRelatorio(*r, fiscal::gfDadosRptDemFiscal(), ErroRelatorioDesign::SomenteDescricao);
    setFocus(Qt::OtherFocusReason);
}
