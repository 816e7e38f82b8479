#include "reports/telas/filtros_relatorio.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/abertura.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace filtros {

void periodoDoMesCorrente(ui::CaixaMascara* poInicial, ui::CaixaMascara* poFinal)
{
    const QDate hoje = gdtDataTrabalho.isValid() ? gdtDataTrabalho : gfHoje();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    poInicial->definirTexto(primeiro.toString(QStringLiteral("dd/MM/yyyy")));
    poFinal->definirTexto(primeiro.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
}

QuadroPeriodo criarQuadroPeriodo(QWidget* poPai)
{
    auto caixaData = [](QWidget* pai, const char* nome) {
        auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
        c->setObjectName(QString::fromLatin1(nome));
        ui::selecionarAoFocar(c);
        return c;
    };
    QuadroPeriodo q;
    q.fraPeriodo = new QGroupBox(QStringLiteral("Período"), poPai);
    auto* lp = new QGridLayout(q.fraPeriodo);
    q.lblDataInicial = new QLabel(QStringLiteral("Inicial"), q.fraPeriodo);
    q.lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    q.txtDataInicial = caixaData(q.fraPeriodo, "txtDataInicial");
    q.lblDataFinal = new QLabel(QStringLiteral("Final"), q.fraPeriodo);
    q.lblDataFinal->setObjectName(QStringLiteral("lblDataFinal"));
    q.txtDataFinal = caixaData(q.fraPeriodo, "txtDataFinal");
    lp->addWidget(q.lblDataInicial, 0, 0);
    lp->addWidget(q.txtDataInicial, 0, 1);
    lp->addWidget(q.lblDataFinal, 0, 2);
    lp->addWidget(q.txtDataFinal, 0, 3);
    return q;
}

QuadroDatasTitulo criarQuadroDatasTitulo(QWidget* poPai, const QString& titulo, const QString& primeiraData)
{
    QuadroDatasTitulo q;
    q.linha = new QHBoxLayout;
    q.periodo = criarQuadroPeriodo(poPai);
    q.periodo.fraPeriodo->setObjectName(QStringLiteral("framaDataTransacao"));
    q.periodo.fraPeriodo->setTitle(titulo);
    q.linha->addWidget(q.periodo.fraPeriodo);
    q.frameFiltro = ui::moldura("frameFiltro", titulo, poPai);
    // Its options side by side, in the layout the frame comes with (another would be refused).
    auto* lf = static_cast<QBoxLayout*>(q.frameFiltro->layout());
    lf->setDirection(QBoxLayout::LeftToRight);
    q.optFiltro = new ui::GrupoOpcoes(poPai);
    int i = 0;
    for (const QString& texto : {primeiraData, QStringLiteral("Vencimento"), QStringLiteral("Lançamento")})
        lf->addWidget(opcaoNumerada(q.optFiltro, "optFiltro", i++, texto, q.frameFiltro));
    q.linha->addWidget(q.frameFiltro);
    return q;
}

QRadioButton* opcaoNumerada(ui::GrupoOpcoes* g, const char* nome, int i, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
    g->adicionar(i, o);
    return o;
}

BotoesRelatorio criarBotoesRelatorio(QWidget* poPai)
{
    BotoesRelatorio b;
    b.linha = new QHBoxLayout;
    b.btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), poPai);
    b.btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    b.btnSair = new QPushButton(QStringLiteral("&Sair"), poPai);
    b.btnSair->setObjectName(QStringLiteral("btnSair"));
    b.linha->addStretch();
    b.linha->addWidget(b.btnImprimir);
    b.linha->addWidget(b.btnSair);
    return b;
}

QuadroConta criarQuadroConta(QWidget* poPai, const QString& caixa, const QString& banco)
{
    QuadroConta q;
    QGridLayout* g = nullptr;
    q.fraConta = ui::molduraGrade("fraConta", QString(), poPai, g);
    q.optConta = new ui::GrupoOpcoes(poPai);
    int i = 0;
    for (const QString& texto : {caixa, banco}) {
        auto* o = new QRadioButton(texto, q.fraConta);
        o->setObjectName(QStringLiteral("optConta_%1").arg(i));
        q.optConta->adicionar(i, o);
        g->addWidget(o, 0, i++);
    }
    q.lblConta = ui::rotulo("lblConta", QStringLiteral(" Conta "), q.fraConta);
    q.cmbConta = new ui::Combo(q.fraConta, true);
    q.cmbConta->setObjectName(QStringLiteral("cmbConta"));
    q.cmbConta->setMinimumWidth(380);
    q.cmbConta->definirEnterClica(true);
    ui::selecionarAoFocar(q.cmbConta);
    g->addWidget(q.lblConta, 1, 0);
    g->addWidget(q.cmbConta, 1, 1);
    return q;
}

void escolherContas(ui::Combo* combo, QPushButton* pesquisa, QGroupBox* moldura, QWidget* modelo, bool escolher)
{
    if (escolher) {
        ui::definirCorFundo(combo, ui::corFundo(modelo));
        combo->setEnabled(true);
        pesquisa->setEnabled(true);
        return;
    }
    combo->limpar();
    combo->definirTexto(QString());
    combo->definirTag(QString());
    ui::definirCorFundo(combo, ui::corFundo(moldura));
    combo->setEnabled(false);
    pesquisa->setEnabled(false);
}

bool pesquisarContas(ui::Combo* combo, const QString& lista, const QString& varios)
{
    gsParametro3.clear();
    comum::abrirModal(QStringLiteral("frmPGene"), {.gsParametro1 = lista, .gsParametro3 = QString()});
    const QString ids = gsParametro3;
    combo->limpar();
    combo->definirTexto(ids.isEmpty() ? QString() : varios);
    combo->definirTag(ids);
    return !ids.isEmpty();
}

} // namespace filtros
