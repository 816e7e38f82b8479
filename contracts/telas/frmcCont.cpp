/*
 * Shows and saves the contract settings of the current unit on two tabs, each with its own save
 * button. The work group chosen on the first tab decides which checkboxes apply, and
 * aoEscolherGrupo clears and switches them to match. The second tab is open only when the unit has
 * a stored configuration and its group is Objetos; temLinha_ carries the first half of that
 * condition. msMontar copies the stored record to the screen, and lerTela builds a record from the
 * screen for both saves.
 */
#include "contracts/telas/frmcCont.h"

#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Zero-based position of the contract tab; it has to follow the order of the addTab calls in the
// constructor.
constexpr int kAbaContrato = 1;

bool confirmarConfiguracao()
{
    return ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                   gsUsuario)
           == ui::Resposta::Sim;
}

} // namespace

frmcCont::frmcCont(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmcCont"));
    setWindowTitle(QStringLiteral("Configuração de Contratos"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    principal->addWidget(SSTab1);

    auto* geral = new QWidget(SSTab1);
    SSTab1->addTab(geral, QStringLiteral("Dados Gerais"));
    auto* vg = new QVBoxLayout(geral);
    auto* fraGrupo = ui::moldura("fraGrupoTrabalho", QStringLiteral("Grupo de Trabalho"), geral);
    optGrupoTrabalho = new ui::GrupoOpcoes(this);
    auto* linhaGrupo = new QHBoxLayout;
    const char* nomes[] = {"optGrupoTrabalho_0", "optGrupoTrabalho_1"};
    const QString textos[] = {QStringLiteral("Atividades"), QStringLiteral("Objetos")};
    // Each option is registered under its position, 0 for "Atividades" and 1 for "Objetos". Other
    // methods compare that id with the contratos group constants, so reordering these arrays would
    // change the meaning of a choice.
    for (int i = 0; i < 2; ++i) {
        auto* o = ui::criar<QRadioButton>(nomes[i], fraGrupo);
        o->setText(textos[i]);
        optGrupoTrabalho->adicionar(i, o);
        linhaGrupo->addWidget(o);
    }
    static_cast<QBoxLayout*>(fraGrupo->layout())->addLayout(linhaGrupo);
    vg->addWidget(fraGrupo);
    fraCadastroObjetos = ui::moldura("fraCadastroObjetos", QStringLiteral("Cadastro de Objetos"), geral);
    chkObrigarCaracteristicas =
        ui::marca("chkObrigarCaracteristicas", QStringLiteral("Obrigar o preenchimento das características"),
                  fraCadastroObjetos);
    fraCadastroObjetos->layout()->addWidget(chkObrigarCaracteristicas);
    vg->addWidget(fraCadastroObjetos);
    fraObjetos = ui::moldura("fraObjetos", QStringLiteral("Objetos"), geral);
    chkObrigarDataInstalacao = ui::marca("chkObrigarDataInstalacao",
                                         QStringLiteral("Obrigar o preenchimento da data de instalação"), fraObjetos);
    chkObrigarNotaFiscalComodato =
        ui::marca("chkObrigarNotaFiscalComodato", QStringLiteral("Obrigar o preenchimento da nota fiscal de comodato"),
                  fraObjetos);
    chkObrigarSistemaUtilizado = ui::marca("chkObrigarSistemaUtilizado",
                                           QStringLiteral("Obrigar o preenchimento do sistema utilizado"), fraObjetos);
    for (QCheckBox* c : {chkObrigarDataInstalacao, chkObrigarNotaFiscalComodato, chkObrigarSistemaUtilizado})
        fraObjetos->layout()->addWidget(c);
    vg->addWidget(fraObjetos);
    fraAtividades = ui::moldura("fraAtividades", QStringLiteral("Atividades"), geral);
    chkObrigarHorario =
        ui::marca("chkObrigarHorario", QStringLiteral("Obrigar o preenchimento de horário"), fraAtividades);
    chkObrigarDiaSemana =
        ui::marca("chkObrigarDiaSemana", QStringLiteral("Obrigar o preenchimento do dia da semana"), fraAtividades);
    fraAtividades->layout()->addWidget(chkObrigarHorario);
    fraAtividades->layout()->addWidget(chkObrigarDiaSemana);
    vg->addWidget(fraAtividades);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), geral);
    btnSair0 = ui::botao("btnSair_0", QStringLiteral("&Sair"), geral);
    vg->addStretch();
    vg->addLayout(ui::linhaBotoes({btnGravar, btnSair0}));

    auto* modelo = new QWidget(SSTab1);
    SSTab1->addTab(modelo, QStringLiteral("Contrato"));
    auto* vm = new QVBoxLayout(modelo);
    auto* fraInformacoes = ui::moldura("fraInformacoes", QStringLiteral("Informações"), modelo);
    chkJornadaTrabalho = ui::marca("chkJornadaTrabalho",
                                   QStringLiteral("Obrigar o preenchimento da Jornada de Trabalho"), fraInformacoes);
    chkProporcional =
        ui::marca("chkProporcional",
                  QStringLiteral("Calcular valor proporcional entre data de Vigência Inicial e Instalação"),
                  fraInformacoes);
    chkArredondarProporcao =
        ui::marca("chkArredondarProporcao", QStringLiteral("Desconsiderar os centavos nos valores proporcionais"),
                  fraInformacoes);
    chkControleInterno =
        ui::marca("chkControleInterno", QStringLiteral("Obrigar o preenchimento do Número de Controle Interno"),
                  fraInformacoes);
    for (QCheckBox* c : {chkJornadaTrabalho, chkProporcional, chkArredondarProporcao, chkControleInterno})
        fraInformacoes->layout()->addWidget(c);
    vm->addWidget(fraInformacoes);
    auto* fraTitulo = ui::moldura("fraTitulo", QStringLiteral("Título do Contrato"), modelo);
    txtTitulo = ui::caixa("txtTitulo", fraTitulo, 60);
    fraTitulo->layout()->addWidget(txtTitulo);
    vm->addWidget(fraTitulo);
    btnGravarModelo = ui::botao("btnGravarModelo", QStringLiteral("&Gravar"), modelo);
    btnSair1 = ui::botao("btnSair_1", QStringLiteral("&Sair"), modelo);
    vm->addStretch();
    vm->addLayout(ui::linhaBotoes({btnGravarModelo, btnSair1}));

    connect(optGrupoTrabalho, &ui::GrupoOpcoes::clique, this, [this](int i) { aoEscolherGrupo(i); });
    for (int i = 0; i < 2; ++i)
        ui::aoDigitar(optGrupoTrabalho->opcao(i), [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QCheckBox* c : {chkObrigarCaracteristicas, chkObrigarDataInstalacao, chkObrigarNotaFiscalComodato,
                         chkObrigarSistemaUtilizado})
        ui::aoDigitar(c, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    // The list type is spelled out because checkboxes and a line edit are mixed, and the compiler
    // cannot deduce a common pointer type. These controls belong to the second tab, so their keys
    // go to that tab's save button.
    for (QWidget* c : std::initializer_list<QWidget*>{chkJornadaTrabalho, chkProporcional, chkArredondarProporcao,
                                                      chkControleInterno, txtTitulo})
        ui::aoDigitar(c, [this](int& k) { gfAcionarBotao(btnGravarModelo, k); });
    ui::aoFocar(txtTitulo, [this] { gfSelecionarTexto(txtTitulo); });

    connect(btnGravar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        if (!confirmarConfiguracao()) return;
        const long unidade = ui::servicos().unidadeAtual();
        // The whole screen is passed here, including the second tab's fields; the second save
        // button passes the same kind of record to a different function.
        const comum::Resultado r = contratos::gravarConfiguracaoGeral(lerTela(), unidade, permissao());
        // If the refusal says that the configuration is already saved, the stored values are
        // loaded again in place of what was on the screen.
        if (!comum::mostrarResultado(r, this) && r.mensagem == contratos::kConfiguracaoJaGravada) msMontar();
        // After a first successful save the unit has a configuration, so the contract tab can open
        // without reloading the form. A failed save leaves the flag as it was.
        if (r.ok) temLinha_ = true;
        // Has to come after temLinha_ is updated. On a first save with Objetos the flag turns true
        // and the tab opens; with Atividades it stays closed.
        habilitarAbaContrato();
    });
    connect(btnGravarModelo, &QPushButton::clicked, this, [this] {
        if (!confirmarConfiguracao()) return;
        comum::mostrarResultado(contratos::gravarConfiguracaoModelo(lerTela(), ui::servicos().unidadeAtual(),
                                                                    permissao()),
                                this);
    });
    connect(btnSair0, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnSair1, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmcCont::aoCarregar()
{
    // Gives a unit without a stored configuration a starting group, since msMontar marks none in
    // that case. It must come before msMontar, which replaces it with the stored group.
    optGrupoTrabalho->marcar(contratos::kGrupoAtividades);
    gfCentralizarFormulario(this);
    msMontar();
}

// Clears only the six checkboxes of the first tab; the title and the options of the contract tab
// keep their values.
void frmcCont::msLimpar()
{
    for (QCheckBox* c : {chkObrigarCaracteristicas, chkObrigarDataInstalacao, chkObrigarNotaFiscalComodato,
                         chkObrigarSistemaUtilizado, chkObrigarHorario, chkObrigarDiaSemana})
        c->setChecked(false);
}

// Switches the first tab to the chosen group. The checkboxes are cleared first because lerTela
// reads them all whatever the group, so a mark left in a hidden frame would be saved with the new
// group.
void frmcCont::aoEscolherGrupo(int grupo)
{
    msLimpar();
    const bool objetos = grupo == contratos::kGrupoObjetos;
    fraCadastroObjetos->setEnabled(objetos);
    for (QCheckBox* c : {chkObrigarCaracteristicas, chkObrigarDataInstalacao, chkObrigarNotaFiscalComodato,
                         chkObrigarSistemaUtilizado})
        c->setEnabled(objetos);
    chkObrigarHorario->setEnabled(!objetos);
    chkObrigarDiaSemana->setEnabled(!objetos);
    fraObjetos->setVisible(objetos);
    fraAtividades->setVisible(!objetos);
    // Choosing Atividades closes the contract tab at once. Choosing Objetos does not open it here:
    // that is left to habilitarAbaContrato, which runs after a load or a save attempt and also
    // looks at temLinha_.
    if (!objetos) SSTab1->definirAbaHabilitada(kAbaContrato, false);
}

// Opens the contract tab only when both conditions hold: a stored configuration exists and Objetos
// is marked. Call it after either of them has been settled.
void frmcCont::habilitarAbaContrato()
{
    SSTab1->definirAbaHabilitada(kAbaContrato,
                                 temLinha_ && optGrupoTrabalho->indiceMarcado() == contratos::kGrupoObjetos);
}

// Copies the unit's stored settings to the screen. Without a stored record the controls are left
// alone and only the flag and the contract tab are updated.
void frmcCont::msMontar()
{
    const std::optional<contratos::ConfiguracaoContrato> c =
        contratos::lerConfiguracaoContrato(ui::servicos().unidadeAtual());
    temLinha_ = c.has_value();
    if (c && c->grupoTrabalho == contratos::kGrupoAtividades) {
        // The group is marked before the checkboxes are set, because aoEscolherGrupo clears them;
        // in the opposite order the loaded values could be lost.
        optGrupoTrabalho->marcar(contratos::kGrupoAtividades);
        chkObrigarHorario->setChecked(c->obrigarHorario);
        chkObrigarDiaSemana->setChecked(c->obrigarDiaSemana);
    } else if (c) {
        // Any stored group other than Atividades is shown as Objetos. The title and the contract
        // options are filled in this branch alone, as the contract tab is closed for the other
        // group.
        optGrupoTrabalho->marcar(contratos::kGrupoObjetos);
        txtTitulo->setText(c->titulo);
        chkJornadaTrabalho->setChecked(c->obrigarJornadaTrabalho);
        chkProporcional->setChecked(c->calcularProporcao);
        chkArredondarProporcao->setChecked(c->arredondarProporcao);
        chkControleInterno->setChecked(c->obrigarControleInterno);
        chkObrigarCaracteristicas->setChecked(c->obrigarCaracteristicas);
        chkObrigarDataInstalacao->setChecked(c->obrigarDataInstalacao);
        chkObrigarNotaFiscalComodato->setChecked(c->obrigarNumeroNotaComodato);
        chkObrigarSistemaUtilizado->setChecked(c->obrigarSistema);
    }
    // Runs last because it depends on both the flag and the group marked above.
    habilitarAbaContrato();
}

// Reads every control on both tabs, including disabled and hidden ones, so the record is complete
// whichever button asked for it.
contratos::ConfiguracaoContrato frmcCont::lerTela() const
{
    contratos::ConfiguracaoContrato c;
    // Anything other than Objetos, including no option marked, is read as Atividades, so the
    // record always has one of the two groups.
    c.grupoTrabalho = optGrupoTrabalho->indiceMarcado() == contratos::kGrupoObjetos ? contratos::kGrupoObjetos
                                                                                    : contratos::kGrupoAtividades;
    c.obrigarCaracteristicas = chkObrigarCaracteristicas->isChecked();
    c.obrigarDataInstalacao = chkObrigarDataInstalacao->isChecked();
    c.obrigarNumeroNotaComodato = chkObrigarNotaFiscalComodato->isChecked();
    c.obrigarSistema = chkObrigarSistemaUtilizado->isChecked();
    c.obrigarHorario = chkObrigarHorario->isChecked();
    c.obrigarDiaSemana = chkObrigarDiaSemana->isChecked();
    c.titulo = txtTitulo->text();
    c.obrigarJornadaTrabalho = chkJornadaTrabalho->isChecked();
    c.calcularProporcao = chkProporcional->isChecked();
    c.arredondarProporcao = chkArredondarProporcao->isChecked();
    c.obrigarControleInterno = chkControleInterno->isChecked();
    return c;
}
