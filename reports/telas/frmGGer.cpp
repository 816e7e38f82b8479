#include "reports/telas/frmGGer.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ksRotuloPeriodoGerencial = QStringLiteral("Período de Vencimento Inicial");

ui::CaixaMascara* dataGerencial(const char* nome, QWidget* pai)
{
    auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
    c->setObjectName(QString::fromLatin1(nome));
    ui::selecionarAoFocar(c);
    return c;
}

} // namespace

frmGGer::frmGGer(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGGer"));
    setWindowTitle(QStringLiteral("Análise Gerencial"));
    auto* l = new QVBoxLayout(this);

    auto* tipo = new QHBoxLayout;
    lblTipoGrafico = ui::rotulo("lblTipoGrafico", QStringLiteral("Tipo de Gráfico"), this);
    cboTipoGrafico = new ui::Combo(this, false);
    cboTipoGrafico->setObjectName(QStringLiteral("cboTipoGrafico"));
    cboTipoGrafico->setMinimumWidth(280);
    tipo->addWidget(lblTipoGrafico);
    tipo->addWidget(cboTipoGrafico);
    tipo->addSpacing(16);
    lblDataInicial = ui::rotulo("lblDataInicial", ksRotuloPeriodoGerencial, this);
    txtDataInicial = dataGerencial("txtDataInicial", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = dataGerencial("txtDataFinal", this);
    txtDtInicial = dataGerencial("txtDtInicial", this);
    txtDtFinal = dataGerencial("txtDtFinal", this);
    txtDtInicial->hide();
    txtDtFinal->hide();
    btnProcessaGrafico = ui::botao("btnProcessaGrafico", QStringLiteral("&Processar"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal,
                                                      btnProcessaGrafico})
        tipo->addWidget(w);
    tipo->addStretch();
    l->addLayout(tipo);

    auto* meio = new QHBoxLayout;
    fraOpcoes = ui::moldura("fraOpcoes", QStringLiteral("Opções"), this);
    auto* lo = static_cast<QBoxLayout*>(fraOpcoes->layout());
    chkLegenda = ui::marca("chkLegenda", QStringLiteral("Mostrar Legenda"), fraOpcoes);
    chkUnidadeOperacional =
        ui::marca("chkUnidadeOperacional", QStringLiteral("Apurar os resultados de todas as unidades"), fraOpcoes);
    lo->addWidget(chkLegenda);
    lo->addWidget(chkUnidadeOperacional);
    meio->addWidget(fraOpcoes);
    fraProcesso = ui::moldura("fraProcesso", QStringLiteral("Montando a Lista. Aguarde....."), this);
    auto* lp = static_cast<QBoxLayout*>(fraProcesso->layout());
    prgProgresso = new QProgressBar(fraProcesso);
    prgProgresso->setObjectName(QStringLiteral("prgProgresso"));
    lp->addWidget(prgProgresso);
    meio->addWidget(fraProcesso, 1);
    l->addLayout(meio);

    const graficos::AreaGrafico area = graficos::criarAreaGrafico(this, l, 320, false);
    chtGrafico = area.chtGrafico;
    fraModeloGrafico = area.fraModeloGrafico;
    cmbModeloGrafico = area.cmbModeloGrafico;
    btnImprimir = area.btnImprimir;
    btnLimpar = area.btnLimpar;
    btnSair = area.btnSair;

    connect(cboTipoGrafico, &ui::Combo::clique, this, &frmGGer::escolherAnalise);
    connect(chkLegenda, &QCheckBox::clicked, this, &frmGGer::btnProcessaGrafico_Click);
    connect(chkUnidadeOperacional, &QCheckBox::clicked, this, &frmGGer::btnProcessaGrafico_Click);
    connect(cmbModeloGrafico, &ui::Combo::clique, this, &frmGGer::redesenhar);
    connect(btnProcessaGrafico, &QPushButton::clicked, this, &frmGGer::btnProcessaGrafico_Click);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        CursorRelatorio cursor;
        graficos::imprimir(chtGrafico, windowTitle());
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnProcessaGrafico);
}

QChart* frmGGer::grafico() const { return chtGrafico->chart(); }

void frmGGer::aoCarregar()
{
    gfCentralizarFormulario(this);
    graficos::preencherModelos(cmbModeloGrafico);
    cboTipoGrafico->limpar();
    for (const auto a : {relatorios::AnaliseGerencial::Vendas, relatorios::AnaliseGerencial::Servicos,
                         relatorios::AnaliseGerencial::VendasServicos})
        cboTipoGrafico->adicionarItem(relatorios::gfTextoAnaliseGerencial(a), long(a));
    msLimpar();
}

void frmGGer::msLimpar()
{
    fraProcesso->hide();
    cboTipoGrafico->definirIndice(-1);
    cboTipoGrafico->definirTag(QString());
    chkUnidadeOperacional->setChecked(false);
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        c->definirMascara(QString::fromLatin1(ui::mascara::Data));
        c->definirFormato(QString());
        c->definirTexto(QString());
    }
    // The boxes hold full dates again: so does the label.
    lblDataInicial->setText(ksRotuloPeriodoGerencial);
    desenho_ = {};
    graficos::esvaziar(grafico());
}

void frmGGer::escolherAnalise()
{
    cboTipoGrafico->definirTag(0L);
    if (ui::Combo::navegandoComSetas()) return;
    desenho_ = {};
    graficos::esvaziar(grafico());
    if (cboTipoGrafico->indice() < 0) return;
    cboTipoGrafico->definirTag(cboTipoGrafico->dadoSelecionado());
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        if (c->mascara() == QLatin1String(ui::mascara::MesAno)) continue; // a month already typed stays
        c->definirMascara(QString::fromLatin1(ui::mascara::MesAno));
        c->definirFormato(QStringLiteral("mm/yyyy"));
    }
    lblDataInicial->setText(QStringLiteral("Mês Inicial"));
    txtDataInicial->setFocus(Qt::OtherFocusReason);
    btnProcessaGrafico_Click();
}

bool frmGGer::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (txtDataInicial->vazia())
        return gfMarcarFalhaCampo(txtDataInicial, lblDataInicial, n,
                                  QStringLiteral("O Campo Data Inicial  deve ser preenchido."), true);
    if (txtDataFinal->vazia())
        return gfMarcarFalhaCampo(txtDataFinal, lblDataFinal, n,
                                  QStringLiteral("O Campo Data Final deve ser preenchido."), true);
    gfMarcarCampoCorreto(lblDataInicial);
    gfMarcarCampoCorreto(lblDataFinal);
    const auto mes = [](const ui::CaixaMascara* c) {
        return QDate::fromString(QStringLiteral("01/") + c->texto(), QStringLiteral("dd/MM/yyyy"));
    };
    const QDate inicio = mes(txtDataInicial);
    const QDate fimMes = mes(txtDataFinal);
    txtDtInicial->definirTexto(QStringLiteral("01/") + txtDataInicial->texto());
    txtDtFinal->definirTexto(
        fimMes.isValid()
            ? QStringLiteral("%1/").arg(gfPegarUltimoDiaMes(fimMes.month(), fimMes.year()), 2, 10, QLatin1Char('0'))
                  + txtDataFinal->texto()
            : QString());
    // The derived boxes never show: a failure points at the month the user typed.
    const auto invalido = [&](ui::CaixaMascara* c, QLabel* rotulo) {
        return gfMarcarFalhaCampo(c, rotulo, n,
                                  QStringLiteral("O campo \"") + gfLegendaRotulo(rotulo)
                                      + QStringLiteral("\" está inválido."));
    };
    if (!inicio.isValid()) return invalido(txtDataInicial, lblDataInicial);
    if (!fimMes.isValid()) return invalido(txtDataFinal, lblDataFinal);
    if (inicio > fimMes)
        return gfMarcarFalhaCampo(txtDataInicial, lblDataInicial, n,
                                  QStringLiteral("O campo \"") + gfLegendaRotulo(lblDataInicial)
                                      + QStringLiteral("\" deve ser menor ou igual ao campo \"")
                                      + gfLegendaRotulo(lblDataFinal) + QStringLiteral("\"."));
    return true;
}

void frmGGer::btnProcessaGrafico_Click()
{
    if (!gfConsistirCampoPesquisa(cboTipoGrafico, lblTipoGrafico, giNivelExperiencia)) return;
    try {
        desenharAnalise(static_cast<relatorios::AnaliseGerencial>(cboTipoGrafico->tag().toLong()));
    } catch (const std::exception&) {
        ui::dialogos().mensagem(QStringLiteral("Erro ao processar o gráfico."), ui::Botoes::Ok, ui::Icone::Critico,
                                gsUsuario);
        msLimpar();
    }
}

void frmGGer::desenharAnalise(relatorios::AnaliseGerencial analise)
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros()) return;
    relatorios::FiltroAnaliseGerencial f;
    f.analise = analise;
    f.inicio = QDate::fromString(txtDtInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    f.fim = QDate::fromString(txtDtFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    f.todasUnidades = chkUnidadeOperacional->isChecked();
    ui::ProgressoLimitado limite;
    const auto progresso = [&](int feitos, int total) {
        if (feitos == 1) {
            prgProgresso->setMaximum(total + 1);
            fraProcesso->show();
        }
        limite.moverBarra(prgProgresso, feitos + 1);
    };
    const QList<relatorios::MesAnaliseGerencial> meses = relatorios::gfLerAnaliseGerencial(f, progresso);

    desenho_ = {};
    desenho_.titulo = relatorios::gfTituloAnaliseGerencial(f);
    desenho_.tituloCategorias = QStringLiteral("Meses");
    desenho_.tituloValores = relatorios::gfEixoAnaliseGerencial(analise);
    desenho_.legenda = chkLegenda->isChecked();
    graficos::Serie vendas{analise == relatorios::AnaliseGerencial::VendasServicos ? QStringLiteral("Vendas")
                                                                                   : QStringLiteral("Vendas Mensais")};
    graficos::Serie servicos{analise == relatorios::AnaliseGerencial::VendasServicos
                                 ? QStringLiteral("Serviços")
                                 : QStringLiteral("Serviços Mensais")};
    for (const relatorios::MesAnaliseGerencial& m : meses) {
        desenho_.rotulos << m.mes;
        vendas.valores << m.vendas;
        servicos.valores << m.servicos;
    }
    if (analise != relatorios::AnaliseGerencial::Servicos) desenho_.series << vendas;
    if (analise != relatorios::AnaliseGerencial::Vendas) desenho_.series << servicos;
    redesenhar();
    fraProcesso->hide();
}

void frmGGer::redesenhar()
{
    if (desenho_.titulo.isEmpty()) return;
    const int i = cmbModeloGrafico->indice();
    graficos::desenhar(grafico(), desenho_, i < 0 ? graficos::kSemModelo : int(cmbModeloGrafico->dadoItem(i)));
}
