#include "contracts/telas/frmRelAR.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/alocacao_recursos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The fiscal report entries of the main window that closing this window enables again.
const char* const kMenusRelatorioFiscal[] = {"mnuRelatorioVendas", "mnuRelPrestacao",     "mnuRelVendaPrestacao",
                                             "mnuRelOutrasSaidas", "mnuRelatorioEntrada", "mnuRelOutrasEntradas"};

} // namespace

frmRelAR::frmRelAR(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelAR"));
    setWindowTitle(contratos::ksTituloAlocacao);
    auto* l = new QVBoxLayout(this);
    fraRecurso = ui::moldura("fraRecurso", QStringLiteral("Recurso"), this);
    auto* lr = new QHBoxLayout;
    optCliente[0] = ui::criar<QRadioButton>("optCliente_0", fraRecurso);
    optCliente[0]->setText(QStringLiteral("Todos"));
    optCliente[1] = ui::criar<QRadioButton>("optCliente_1", fraRecurso);
    optCliente[1]->setText(QStringLiteral("Recurso"));
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", fraRecurso);
    lr->addWidget(optCliente[0]);
    lr->addWidget(optCliente[1]);
    lr->addWidget(cmbCliente, 1);
    static_cast<QBoxLayout*>(fraRecurso->layout())->addLayout(lr);
    l->addWidget(fraRecurso);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnSair}));

    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        CursorRelatorio cursor;
        if (mfConsistirCampos() && gfConfirmarImpressao()) msImprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(optCliente[0], &QRadioButton::clicked, this, [this] { escolherTodos(true); });
    connect(optCliente[1], &QRadioButton::clicked, this, [this] { escolherTodos(false); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, optCliente[1], QStringLiteral("3,10"), false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmRelAR::cmbCliente_Click);
    for (QRadioButton* o : optCliente) ui::enterPressiona(o, btnImprimir);
}

void frmRelAR::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmRelAR::aoDescarregar()
{
    for (const char* menu : kMenusRelatorioFiscal) ui::servicos().habilitarMenu(QLatin1String(menu), true);
    return true;
}

void frmRelAR::msLimpar()
{
    optCliente[0]->setChecked(true);
    escolherTodos(true);
}

void frmRelAR::escolherTodos(bool pbTodos)
{
    if (pbTodos) {
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        cmbCliente->definirIndice(-1);
        cmbCliente->definirTag(QString());
    }
    ui::definirCorFundo(cmbCliente, pbTodos ? ui::corFundo(fraRecurso) : ui::corFundoCampo());
    cmbCliente->setEnabled(!pbTodos);
}

void frmRelAR::cmbCliente_Click()
{
    cmbCliente->definirTag(QStringLiteral("0"));
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    ui::enviarTab();
}

bool frmRelAR::mfConsistirCampos()
{
    return !optCliente[1]->isChecked() || gfConsistirCampoPesquisa(cmbCliente, optCliente[1], giNivelExperiencia);
}

void frmRelAR::msImprimir()
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(contratos::ksGerandoRelatorio);
    const long recurso = optCliente[1]->isChecked() ? cmbCliente->tag().toLongLong() : 0;
    const contratos::LinhasRelatorio l = contratos::msImprimirAlocacao(recurso, qint16(tag().toInt()));
    gfMostrarMensagemRodape(QString());
    if (!comum::mostrarResultado(l.resultado, this)) return;
    auto r = contratos::gfCriarRptAR();
    r->titulo = windowTitle();
    gfPreencherRotulosPadrao(*r, windowTitle() + QStringLiteral(" - ") + ui::servicos().nomeUnidadeAtual(), QString());
    gfExibirRelatorio(*r, l.dados, ErroRelatorioDesign::ErroAoGerar);
    setFocus(Qt::OtherFocusReason);
}
