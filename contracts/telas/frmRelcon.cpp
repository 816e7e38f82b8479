#include "contracts/telas/frmRelcon.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/relatorio_contratos_objetos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

frmRelcon::frmRelcon(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelcon"));
    setWindowTitle(contratos::ksTituloContratosObjetos);
    auto* l = new QVBoxLayout(this);
    fraTipo = ui::moldura("fraTipo", QStringLiteral("Data"), this);
    auto* lt = new QHBoxLayout;
    const QString tipos[] = {QStringLiteral("do Contrato"), QStringLiteral("da Instalação"),
                             QStringLiteral("Vigência Inicial"), QStringLiteral("Vigência Final")};
    for (int i = 0; i < 4; ++i) {
        optTipo[size_t(i)] = ui::criar<QRadioButton>(("optTipo_" + QByteArray::number(i)).constData(), fraTipo);
        optTipo[size_t(i)]->setText(tipos[i]);
        lt->addWidget(optTipo[size_t(i)]);
    }
    static_cast<QBoxLayout*>(fraTipo->layout())->addLayout(lt);
    l->addWidget(fraTipo);

    fraData = ui::moldura("fraData", QStringLiteral("Data do Contrato"), this);
    auto* ld = new QHBoxLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraData);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", fraData);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), fraData);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", fraData);
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        c->definirMascara(QStringLiteral("##/##/####"));
        ui::selecionarAoFocar(c);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal})
        ld->addWidget(w);
    static_cast<QBoxLayout*>(fraData->layout())->addLayout(ld);
    l->addWidget(fraData);

    fraPessoa = ui::moldura("fraPessoa", QStringLiteral("Pessoa"), this);
    auto* lp = new QHBoxLayout;
    optCliente[0] = ui::criar<QRadioButton>("optCliente_0", fraPessoa);
    optCliente[0]->setText(QStringLiteral("Todas"));
    optCliente[1] = ui::criar<QRadioButton>("optCliente_1", fraPessoa);
    optCliente[1]->setText(QStringLiteral("Cliente"));
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", fraPessoa);
    lp->addWidget(optCliente[0]);
    lp->addWidget(optCliente[1]);
    lp->addWidget(cmbCliente, 1);
    static_cast<QBoxLayout*>(fraPessoa->layout())->addLayout(lp);
    l->addWidget(fraPessoa);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        CursorRelatorio cursor;
        if (mfConsistirCampos() && gfConfirmarImpressao()) msImprimir();
    });
    // Limpar has no action of its own.
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(optCliente[0], &QRadioButton::clicked, this, [this] { escolherTodas(true); });
    connect(optCliente[1], &QRadioButton::clicked, this, [this] { escolherTodas(false); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbCliente, optCliente[1], QStringLiteral("1,2,3,4,5,6,7,8,9,10"), false, false, false);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{optTipo[0], optTipo[1], optTipo[2], optTipo[3], txtDataInicial,
                                                      txtDataFinal, optCliente[0], optCliente[1], cmbCliente})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelcon::aoCarregar()
{
    gfCentralizarFormulario(this);
    optTipo[0]->setChecked(true);
    msLimpar();
}

void frmRelcon::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    optCliente[0]->setChecked(true);
    escolherTodas(true);
}

void frmRelcon::escolherTodas(bool pbTodas)
{
    if (pbTodas) {
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        cmbCliente->definirIndice(-1);
    }
    ui::definirCorFundo(cmbCliente, pbTodas ? ui::corFundo(fraPessoa) : ui::corFundoCampo());
    cmbCliente->setEnabled(!pbTodas);
}

bool frmRelcon::mfConsistirCampos()
{
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia)
           && (!optCliente[1]->isChecked() || gfConsistirCampoLista(cmbCliente, optCliente[1], giNivelExperiencia));
}

void frmRelcon::msImprimir()
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    contratos::FiltroContratosObjetos f;
    for (int i = 0; i < 4; ++i)
        if (optTipo[size_t(i)]->isChecked()) f.data = contratos::DataRelatorioContrato(i);
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    if (optCliente[1]->isChecked()) f.clienteId = cmbCliente->dadoSelecionado();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // The rows are written, read and removed before the preview opens.
    const contratos::LinhasRelatorio l = contratos::msImprimirContratosObjetos(f, qint16(tag().toInt()));
    if (!comum::mostrarResultado(l.resultado, this)) return;
    auto r = contratos::gfCriarRptRelCo();
    r->titulo = windowTitle();
    gfPreencherRotulosPadrao(*r, contratos::ksTituloContratosObjetos, contratos::gfFiltroContratosObjetos(f));
    gfExibirRelatorio(*r, l.dados, ErroRelatorioDesign::TamanhoPapel);
    setFocus(Qt::OtherFocusReason);
}
