#include "shell/telas/frmSelImpr.h"

#include "platform/report/impressao/impressora.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kPapelImagem = Qt::UserRole + 1; // 1: the current printer's image, 2: the others'
}

frmSelImpr::frmSelImpr()
{
    setObjectName(QStringLiteral("frmSelImpr"));
    setWindowTitle(QStringLiteral("Selecionar Impressora"));
    definirFilhoMdi(false);
    auto* fraAtual = new QGroupBox(QStringLiteral("Impressora Atual"), this);
    lblPrinter = ui::rotulo("lblPrinter", QString(), fraAtual);
    (new QVBoxLayout(fraAtual))->addWidget(lblPrinter);
    lvCad = new QListWidget(this);
    lvCad->setObjectName(QStringLiteral("lvCad"));
    lvCad->setMouseTracking(true);
    auto* fraModo = new QGroupBox(QStringLiteral("Modo de Exibição"), this);
    optModo = new ui::GrupoOpcoes(this);
    auto* layModo = new QHBoxLayout(fraModo);
    const std::pair<const char*, const char*> modos[] = {
        {"optIG", "Ícones &Grandes"}, {"OptIP", "Ícones &Pequenos"}, {"OptList", "&Lista"}, {"OptDet", "&Detalhes"}};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(modos[i].second), fraModo);
        o->setObjectName(QString::fromLatin1(modos[i].first));
        optModo->adicionar(i, o);
        layModo->addWidget(o);
    }
    cmdTeste = ui::botao("cmdTeste", QStringLiteral("&Testar"), this);
    cmdVoltar = ui::botao("cmdVoltar", QStringLiteral("&Sair"), this);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdTeste);
    b->addWidget(cmdVoltar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fraAtual);
    l->addWidget(lvCad, 1);
    l->addWidget(fraModo);
    l->addLayout(b);
    connect(optModo, &ui::GrupoOpcoes::clique, this, [this](int modo) {
        lvCad->setViewMode(modo == kIconesGrandes ? QListView::IconMode : QListView::ListMode);
        const int lado = modo == kIconesGrandes ? 32 : 16;
        lvCad->setIconSize(QSize(lado, lado));
        PreencheLv();
    });
    connect(lvCad, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { lvCad->setCurrentItem(item); });
    connect(lvCad, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { msEscolher(lvCad->row(item)); });
    connect(cmdTeste, &QPushButton::clicked, this, &frmSelImpr::msTestar);
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmSelImpr::aoCarregar()
{
    optModo->marcar(kIconesGrandes);
    optModo->clique(kIconesGrandes);
}

void frmSelImpr::PreencheLv()
{
    const QString atual = report::nomeImpressoraAtual();
    lblPrinter->setText(atual);
    lvCad->clear();
    const bool detalhes = optModo->marcado(kDetalhes);
    for (const report::InfoImpressora& i : report::impressorasInstaladas()) {
        const bool ehAtual = i.nome == atual;
        auto* item = new QListWidgetItem(
            style()->standardIcon(ehAtual ? QStyle::SP_DialogApplyButton : QStyle::SP_ComputerIcon),
            detalhes ? i.nome + QStringLiteral("\t") + i.driver : i.nome, lvCad);
        item->setData(Qt::UserRole, i.nome);
        item->setData(kPapelImagem, ehAtual ? 1 : 2);
        item->setToolTip(i.driver);
    }
}

int frmSelImpr::itemAtual() const
{
    for (int i = 0; i < lvCad->count(); ++i)
        if (lvCad->item(i)->data(kPapelImagem).toInt() == 1)
            return i;
    return -1;
}

void frmSelImpr::msEscolher(int indice)
{
    if (indice < 0 || indice >= lvCad->count())
        return;
    if (report::definirImpressoraAtual(lvCad->item(indice)->data(Qt::UserRole).toString()))
        PreencheLv();
}

void frmSelImpr::msTestar()
{
    QString driver;
    for (const report::InfoImpressora& i : report::impressorasInstaladas())
        if (i.nome == report::nomeImpressoraAtual())
            driver = i.driver;
    report::Impressora& p = report::impressora();
    p.definirNomeFonte(QStringLiteral("Courier New"));
    p.definirTamanhoFonte(10);
    p.imprimir(QStringLiteral("TESTE DE IMPRESSÃO"));
    p.imprimir(QString(50, QLatin1Char('-')));
    p.imprimir(QStringLiteral("Nome da Impressora: ") + report::nomeImpressoraAtual());
    p.imprimir(QStringLiteral("Driver da Impressora: ") + driver);
    p.encerrarDocumento();
}
