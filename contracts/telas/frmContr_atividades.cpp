// The tab "Atividades " of the contract form (work group 0): one activity at a time, with its
// place, resource, weekdays, times and values, and the contract's activities with their
// participant counts.
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/atividades_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/paineis_contrato.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHoraVazia = QStringLiteral("__:__");

// "hh:mm" typed into "hhmm"; the empty mask stays empty.
QString horaDigitada(const ui::CaixaMascara* c)
{
    const QString t = c->text();
    return t == kHoraVazia || t.trimmed().isEmpty() ? QString() : QString(t).remove(QLatin1Char(':'));
}

long idAtividadeCombo(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : c->tag().toLong(); }

} // namespace

void frmContr::montarAtividades(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    QGridLayout* g = nullptr;
    fraAtividade = ui::molduraGrade("fraAtividade", QString(), aba, g);
    lblAtividade = ui::rotulo("lblAtividade", QStringLiteral("Atividade"), fraAtividade);
    cmbAtividade = ui::criar<ui::Combo>("cmbAtividade", fraAtividade);
    btnBuscarUnidade_0 = ui::botao("btnBuscarUnidade_0", QStringLiteral("..."), fraAtividade);
    lblLocal = ui::rotulo("lblLocal", QStringLiteral("Local de Realização"), fraAtividade);
    cmbLocal = ui::criar<ui::Combo>("cmbLocal", fraAtividade);
    btnBuscarLocal = ui::botao("btnBuscarLocal", QStringLiteral("..."), fraAtividade);
    lblProfessor = ui::rotulo("lblProfessor", QStringLiteral("Recurso"), fraAtividade);
    cmbProfessor = ui::criar<ui::Combo>("cmbProfessor", fraAtividade);
    btnBuscarProfessor = ui::botao("btnBuscarProfessor", QStringLiteral("..."), fraAtividade);
    const std::tuple<QLabel*, ui::Combo*, QPushButton*> linhas[] = {{lblAtividade, cmbAtividade, btnBuscarUnidade_0},
                                                                    {lblLocal, cmbLocal, btnBuscarLocal},
                                                                    {lblProfessor, cmbProfessor, btnBuscarProfessor}};
    int linha = 0;
    for (const auto& [rotulo, combo, botao] : linhas) {
        combo->setEditable(true);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(combo, linha, 1, 1, 3);
        g->addWidget(botao, linha++, 4);
    }
    fraDiaSemana = contratos_tela::molduraDiasDaSemana(fraAtividade, chkDia);
    g->addWidget(fraDiaSemana, linha++, 0, 1, 5);
    fraHorario = ui::moldura("fraHorario", QStringLiteral("Horário"), fraAtividade);
    auto* horas = new QHBoxLayout;
    static_cast<QBoxLayout*>(fraHorario->layout())->addLayout(horas);
    txtHoraInicial = new ui::CaixaMascara(QStringLiteral("##:##"), fraHorario);
    txtHoraInicial->setObjectName(QStringLiteral("txtHoraInicial"));
    txtHoraFinal = new ui::CaixaMascara(QStringLiteral("##:##"), fraHorario);
    txtHoraFinal->setObjectName(QStringLiteral("txtHoraFinal"));
    horas->addWidget(txtHoraInicial);
    horas->addWidget(ui::rotulo("lblAs", QStringLiteral("às"), fraHorario));
    horas->addWidget(txtHoraFinal);
    g->addWidget(fraHorario, linha, 0, 1, 2);
    auto* fraVenda = ui::moldura("fraVenda", QStringLiteral("Venda do Serviço"), fraAtividade);
    txtValorVenda = ui::caixa("txtValorVenda", fraVenda, 15);
    fraVenda->layout()->addWidget(ui::rotulo("lblValorVenda", QStringLiteral("Valor"), fraVenda));
    fraVenda->layout()->addWidget(txtValorVenda);
    g->addWidget(fraVenda, linha, 2);
    auto* fraCusto = ui::moldura("fraCusto", QStringLiteral("Custo do Serviço"), fraAtividade);
    txtValorCusto = ui::caixa("txtValorCusto", fraCusto, 15);
    fraCusto->layout()->addWidget(ui::rotulo("lblValorCusto", QStringLiteral("Valor"), fraCusto));
    fraCusto->layout()->addWidget(txtValorCusto);
    g->addWidget(fraCusto, linha, 3);
    auto* fraValorTotal = ui::moldura("fraValorTotal", QStringLiteral("Valor Total do Contrato"), fraAtividade);
    lblValorContrato_1 = ui::painel("lblValorContrato_1", fraValorTotal, Qt::AlignRight | Qt::AlignVCenter, 100);
    fraValorTotal->layout()->addWidget(lblValorContrato_1);
    g->addWidget(fraValorTotal, linha, 4);
    v->addWidget(fraAtividade);
    grdAtividade = ui::criar<ui::Grade>("grdAtividade", aba);
    v->addWidget(grdAtividade, 1);
    btnGravarAtividades = ui::botao("btnGravarAtividades", QStringLiteral("&Gravar"), aba);
    btnExcluirAtividades = ui::botao("btnExcluirAtividades", QStringLiteral("&Excluir"), aba);
    btnLimparAtividades = ui::botao("btnLimparAtividades", QStringLiteral("&Limpar"), aba);
    btnParticipantes = ui::botao("btnParticipantes", QStringLiteral("&Pessoas"), aba);
    v->addLayout(ui::linhaBotoes(
        {btnGravarAtividades, btnExcluirAtividades, btnLimparAtividades, btnParticipantes, btnSair[kAtividades]}));
    btnGravarAtividades->setEnabled(false);
    msConfigurarGridAtividade();
    msLimparAtividade();
}

void frmContr::ligarAtividades()
{
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbAtividade, lblAtividade, QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbAtividade, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbAtividade->indice() < 0) return;
        cmbAtividade->definirTag(cmbAtividade->dadoSelecionado());
        const QString id = QString::number(cmbAtividade->dadoSelecionado());
        txtValorCusto->setText(gfFormatarValor(
            gfPegarCampoPorID(id.toLong(), QStringLiteral("Atividade"), QStringLiteral("ValorCompra")).toDouble()));
        txtValorVenda->setText(gfFormatarValor(
            gfPegarCampoPorID(id.toLong(), QStringLiteral("Atividade"), QStringLiteral("ValorVenda")).toDouble()));
    });
    connect(cmbLocal, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbLocal, lblLocal, QStringLiteral("Local"), QStringLiteral("LocalID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbProfessor, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbProfessor, lblProfessor, QStringLiteral("3,10"), false, false, false); });
    // Each "..." opens the register behind its list, not modal.
    const std::tuple<QPushButton*, const char*> cadastros[] = {{btnBuscarUnidade_0, "frmAtiEx"},
                                                               {btnBuscarLocal, "frmLocal"},
                                                               {btnBuscarProfessor, "frmFunci"}};
    for (const auto& [botao, janela] : cadastros)
        connect(botao, &QPushButton::clicked, this, [j = janela] {
            if (ui::Formulario* f = ui::criarJanela(QString::fromLatin1(j))) f->mostrar();
        });
    connect(chkDia[0], &QCheckBox::clicked, this, [this](bool marcado) {
        for (size_t i = 1; i < 8; ++i) chkDia[i]->setChecked(marcado);
    });
    connect(grdAtividade, &ui::Grade::clique, this, [this] {
        const long id = grdAtividade->textoMatriz(grdAtividade->linha(), 0).toLong();
        if (id > 0) msCarregarAtividade(id);
    });
    ui::enterPressiona(txtValorVenda, btnGravarAtividades);
    ui::enterPressiona(txtValorCusto, btnGravarAtividades);
    ui::enterPressiona(txtHoraInicial, btnGravarAtividades);
    ui::enterPressiona(txtHoraFinal, btnGravarAtividades);
    connect(btnGravarAtividades, &QPushButton::clicked, this, &frmContr::aoGravarAtividade);
    connect(btnExcluirAtividades, &QPushButton::clicked, this, &frmContr::aoExcluirAtividade);
    // The participants window takes the contract and the activity, and shows this form again when it closes.
    connect(btnParticipantes, &QPushButton::clicked, this, [this] {
        const long atividade = idAtividadeCombo(cmbAtividade);
        if (atividade_ == 0 || atividade == 0) return;
        hide();
        ui::servicos().habilitarMenu(QStringLiteral("mnuContrato"), false);
        if (!comum::abrirJanela(QStringLiteral("frmCAtiv"), {.glParametro1 = contrato_, .glParametro2 = atividade})) {
            show();
            ui::servicos().habilitarMenu(QStringLiteral("mnuContrato"), true);
        }
    });
    connect(btnLimparAtividades, &QPushButton::clicked, this, [this] {
        msLimparAtividade();
        ui::focarSePuder(cmbAtividade);
    });
}

void frmContr::msConfigurarGridAtividade()
{
    grdAtividade->limpar();
    grdAtividade->definirColunas(5);
    grdAtividade->definirLinhas(1);
    grdAtividade->definirLinhasFixas(1);
    grdAtividade->definirSelecaoPorLinha(true);
    const char* titulos[] = {"", "Descrição da Atividade", "Horário", "Valor Venda", "Participantes"};
    const int larguras[] = {0, 4975, 1500, 1500, 1325};
    for (int c = 0; c < 5; ++c) {
        grdAtividade->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdAtividade->definirLarguraColuna(c, larguras[c]);
        if (c >= 2) grdAtividade->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    }
    grdAtividade->definirNegritoLinha(0, true);
}

void frmContr::msLimparAtividade()
{
    atividade_ = 0;
    for (ui::Combo* c : {cmbAtividade, cmbLocal, cmbProfessor}) {
        c->limpar();
        c->setEditText(QString()); // the list goes, the typed text too: the editor starts empty
        c->definirTag(QString());
    }
    txtHoraInicial->clear();
    txtHoraFinal->clear();
    txtValorVenda->clear();
    txtValorCusto->clear();
    for (QCheckBox* c : chkDia) c->setChecked(false);
    btnExcluirAtividades->setEnabled(false);
    btnParticipantes->setEnabled(false);
}

void frmContr::msCarregarAtividade(long plContratoAtividadeId)
{
    const std::optional<contratos::AtividadeContrato> a = contratos::msCarregarAtividade(plContratoAtividadeId);
    btnExcluirAtividades->setEnabled(bool(a));
    btnParticipantes->setEnabled(bool(a));
    if (!a) return;
    atividade_ = a->id;
    gfCarregarComboRegistro(cmbAtividade, lblAtividade, QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                            QStringLiteral("Descricao"), a->atividadeId);
    gfCarregarComboRegistro(cmbLocal, lblLocal, QStringLiteral("Local"), QStringLiteral("LocalID"),
                            QStringLiteral("Descricao"), a->localId);
    gfCarregarComboRegistro(cmbProfessor, lblProfessor, QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                            QStringLiteral("Nome"), a->professorId);
    txtHoraInicial->definirTexto(
        gfFormatarHoraMascara(a->horaInicial.isEmpty() ? QVariant() : QVariant(a->horaInicial)));
    txtHoraFinal->definirTexto(gfFormatarHoraMascara(a->horaFinal.isEmpty() ? QVariant() : QVariant(a->horaFinal)));
    txtValorVenda->setText(gfFormatarValor(a->valorVenda));
    txtValorCusto->setText(gfFormatarValor(a->valorCusto));
    const contratos::DiasSemana dias = contratos::msMontaDiasSemana(a->diaAula);
    chkDia[0]->setChecked(false);
    for (size_t i = 0; i < 7; ++i) chkDia[i + 1]->setChecked(dias[i]);
}

void frmContr::aoGravarAtividade()
{
    const int nivel = giNivelExperiencia;
    contratos::AtividadeContrato a;
    {
        ui::CursorOcupado cursor;
        if (!gfConsistirCampoObrigatorio(cmbAtividade, lblAtividade, nivel)
            || !gfConsistirCampoTamanho(cmbAtividade, lblAtividade, 30, nivel)
            || !gfConsistirCampoObrigatorio(cmbLocal, lblLocal, nivel)
            || !gfConsistirCampoTamanho(cmbLocal, lblLocal, 100, nivel)
            || !gfConsistirCampoObrigatorio(cmbProfessor, lblProfessor, nivel)
            || !gfConsistirCampoTamanho(cmbProfessor, lblProfessor, 100, nivel))
            return;
        const std::optional<contratos::ConfiguracaoContrato> cfg =
            contratos::lerConfiguracaoContrato(ui::servicos().unidadeAtual());
        if (cfg && cfg->obrigarHorario
            && (!gfConsistirCampoHora(txtHoraInicial, fraHorario, nivel)
                || !gfConsistirCampoHora(txtHoraFinal, fraHorario, nivel)))
            return;
        a.id = atividade_;
        a.contratoId = contrato_;
        a.atividadeId = idAtividadeCombo(cmbAtividade);
        a.localId = idAtividadeCombo(cmbLocal);
        a.professorId = idAtividadeCombo(cmbProfessor);
        contratos::DiasSemana dias{};
        for (size_t i = 0; i < 7; ++i) dias[i] = chkDia[i + 1]->isChecked();
        a.diaAula = contratos::mfPegarDiasDaSemana(dias);
        const comum::Resultado semDia = contratos::mfConsistirDiasSemana(a, cfg && cfg->obrigarDiaSemana);
        if (!semDia.ok) {
            gfMarcarFalhaCampo(chkDia[1], fraDiaSemana, nivel, semDia.mensagem, true);
            return;
        }
        if (!gfConsistirCampoObrigatorio(txtValorVenda, txtValorVenda, nivel)
            || !gfConsistirCampoNumerico(txtValorVenda, txtValorVenda, nivel)
            || !gfConsistirCampoObrigatorio(txtValorCusto, txtValorCusto, nivel)
            || !gfConsistirCampoNumerico(txtValorCusto, txtValorCusto, nivel))
            return;
        a.horaInicial = horaDigitada(txtHoraInicial);
        a.horaFinal = horaDigitada(txtHoraFinal);
        a.valorVenda = contas::telas::valorDe(txtValorVenda);
        a.valorCusto = contas::telas::valorDe(txtValorCusto);
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    if (!comum::mostrarResultado(contratos::msGravarAtividade(a, permissao()), this)) return;
    msMontarGridAtividade();
    msMontarResumoFinanceiro();
    btnExcluirAtividades->setEnabled(true);
    msLimparAtividade();
    ui::focarSePuder(cmbAtividade);
}

void frmContr::aoExcluirAtividade()
{
    const std::optional<contratos::AtividadeContrato> a = contratos::msCarregarAtividade(atividade_);
    if (!a || !gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(contratos::msExcluirAtividade(*a, permissao()), this);
    msLimparAtividade();
    msMontarGridAtividade();
    ui::focarSePuder(cmbAtividade);
}
