#include "parties/telas/frmCAtiv.h"

#include "common/telas/abertura.h"
#include "parties/contrato_participantes.h"
#include "parties/participantes_contrato.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool confirmarCAtiv(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmCAtiv::frmCAtiv(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCAtiv"));
    setWindowTitle(QStringLiteral("Pessoas / Participantes"));
    auto* principal = new QVBoxLayout(this);
    fraContrato = ui::moldura("fraContrato", QStringLiteral("Contrato"), this);
    auto* gc = new QGridLayout;
    lblContrato = ui::painel("lblContrato", fraContrato);
    lblNomeCliente = ui::painel("lblNomeCliente", fraContrato);
    lblAtividade = ui::painel("lblAtividade", fraContrato);
    gc->addWidget(ui::rotulo("lblTituloContrato", QStringLiteral("Número"), fraContrato), 0, 0);
    gc->addWidget(lblContrato, 0, 1);
    gc->addWidget(ui::rotulo("lblTituloCliente", QStringLiteral("Cliente"), fraContrato), 1, 0);
    gc->addWidget(lblNomeCliente, 1, 1);
    gc->addWidget(ui::rotulo("lblTituloAtividade", QStringLiteral("Atividade"), fraContrato), 2, 0);
    gc->addWidget(lblAtividade, 2, 1);
    fraContrato->layout()->addItem(gc);
    principal->addWidget(fraContrato);

    fraParticipante = ui::moldura("fraParticipante", QStringLiteral("Participante"), this);
    auto* gp = new QGridLayout;
    lblCodigoPessoa = ui::rotulo("lblCodigoPessoa", QStringLiteral("Código"), fraParticipante);
    txtCodigoPessoa = ui::caixa("txtCodigoPessoa", fraParticipante);
    txtCodigoPessoa->setReadOnly(true);
    lblPessoa = ui::rotulo("lblPessoa", QStringLiteral("CNPJ/CPF"), fraParticipante);
    txtPessoa = ui::caixa("txtPessoa", fraParticipante);
    txtPessoa->setReadOnly(true);
    lblNome = ui::rotulo("lblNome", QStringLiteral("Nome"), fraParticipante);
    cmbPessoa = ui::criar<ui::Combo>("cmbPessoa", fraParticipante);
    cmbPessoa->definirEnterClica(true);
    btnBuscarPessoa = ui::botao("btnBuscarPessoa", QStringLiteral("..."), fraParticipante);
    gp->addWidget(lblCodigoPessoa, 0, 0);
    gp->addWidget(txtCodigoPessoa, 0, 1);
    gp->addWidget(lblPessoa, 0, 2);
    gp->addWidget(txtPessoa, 0, 3);
    gp->addWidget(lblNome, 1, 0);
    gp->addWidget(cmbPessoa, 1, 1, 1, 3);
    gp->addWidget(btnBuscarPessoa, 1, 4);
    fraParticipante->layout()->addItem(gp);
    grdParticipante = ui::criar<ui::Grade>("grdParticipante", fraParticipante);
    fraParticipante->layout()->addWidget(grdParticipante);
    principal->addWidget(fraParticipante);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    ui::selecionarAoFocar(cmbPessoa);
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        txtCodigoPessoa->clear();
        // The box is emptied with its Tag: a name chosen now is a new participant, and
        // "Excluir" no longer points at one loaded from the list.
        txtPessoa->clear();
        ui::definirTag(txtPessoa, QString());
        btnExcluir->setEnabled(false);
        gfMontarComboPessoa(cmbPessoa, lblNome, QStringLiteral("1"), true, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this] {
        cmbPessoa->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPessoa->indice() < 0) return;
        const long id = cmbPessoa->dadoSelecionado();
        cmbPessoa->definirTag(id);
        txtPessoa->setText(gfPegarCpfCnpjPessoa(id));
        txtCodigoPessoa->setText(
            gfPegarCampoPorChave(id, QStringLiteral("Codigo"), QStringLiteral("Pessoa"), QStringLiteral("PessoaID")));
        // Choosing a name is adding that participant.
        btnGravar->click();
    });
    connect(grdParticipante, &ui::Grade::clique, this, [this] {
        const int linha = grdParticipante->linhaMouse();
        if (linha < grdParticipante->linhasFixas() || linha >= grdParticipante->linhas()) return;
        const QString chave = grdParticipante->textoMatriz(linha, 0).trimmed();
        if (!chave.isEmpty()) msMontarParticipante(chave.toLong());
    });
    connect(btnBuscarPessoa, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnGravar, &QPushButton::clicked, this, &frmCAtiv::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCAtiv::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtPessoa->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

long frmCAtiv::telaAcesso() const { return tela_; }

qint16 frmCAtiv::permissao() const { return qint16(tag().toInt()); }

long frmCAtiv::contrato() const { return lblContrato->text().trimmed().toLong(); }

long frmCAtiv::atividade() const { return ui::tag(lblAtividade).toLong(); }

void frmCAtiv::aoCarregar()
{
    tela_ = glTelaID;
    gfCentralizarFormulario(this);
    msLimpar();
    gsPegarDadosContrato(glParametro1, glParametro2);
    msConfigurarGridParticipante();
    msMontarGridParticipante();
}

bool frmCAtiv::aoDescarregar()
{
    // However this window closes, the contract form comes back with its counts redone.
    if (ui::Formulario* contrato = ui::formularioPorNome(QStringLiteral("frmContr"))) {
        contrato->setVisible(true);
        if (auto* a = dynamic_cast<AtualizacaoParticipantes*>(contrato)) {
            a->msMontarGridAtividade();
            a->msMontarResumoFinanceiro();
        }
    }
    ui::servicos().habilitarMenu(QStringLiteral("mnuContrato"), true);
    return true;
}

void frmCAtiv::gsPegarDadosContrato(long plContratoID, long plAtividadeID)
{
    const auto c = pessoas::lerContratoAtividade(plContratoID, plAtividadeID, ui::servicos().unidadeAtual());
    if (!c) return;
    ui::definirTag(lblAtividade, c->atividadeID);
    lblContrato->setText(QString::number(c->contratoID));
    lblNomeCliente->setText(c->cliente);
    lblAtividade->setText(c->atividade);
}

void frmCAtiv::msConfigurarGridParticipante()
{
    grdParticipante->limpar();
    grdParticipante->definirColunas(3);
    grdParticipante->definirColunasFixas(0);
    grdParticipante->definirLinhas(1);
    grdParticipante->definirLinhasFixas(1);
    grdParticipante->definirLarguraColuna(0, 0);
    grdParticipante->definirLarguraColuna(1, 1800);
    grdParticipante->definirLarguraColuna(2, 6500);
    grdParticipante->definirTextoMatriz(0, 1, QStringLiteral("CNPJ/CPF"));
    grdParticipante->definirTextoMatriz(0, 2, QStringLiteral("Nome/Razão Social"));
    grdParticipante->definirNegritoLinha(0, true);
    grdParticipante->definirSelecaoPorLinha(true);
}

void frmCAtiv::msMontarGridParticipante()
{
    msConfigurarGridParticipante();
    const QList<pessoas::Participante> lista = pessoas::lerParticipantes(contrato(), atividade());
    grdParticipante->definirLinhas(int(lista.size()) + 1);
    for (int i = 0; i < lista.size(); ++i) {
        grdParticipante->definirTextoMatriz(i + 1, 0, QString::number(lista[i].contratoParticipanteID));
        grdParticipante->definirTextoMatriz(i + 1, 1, lista[i].cpfCnpj);
        grdParticipante->definirTextoMatriz(i + 1, 2, lista[i].nome);
        grdParticipante->definirNegritoLinha(i + 1, false);
    }
}

void frmCAtiv::msLimpar()
{
    txtPessoa->clear();
    ui::definirTag(txtPessoa, QString());
    txtCodigoPessoa->clear();
    cmbPessoa->setEditText(QString());
    cmbPessoa->definirIndice(-1);
    cmbPessoa->definirTag(QString());
    btnExcluir->setEnabled(false);
}

void frmCAtiv::msMontarParticipante(long plContratoParticipanteID)
{
    const auto p = pessoas::lerParticipante(plContratoParticipanteID);
    if (!p) {
        btnExcluir->setEnabled(false);
        return;
    }
    ui::definirTag(txtPessoa, p->contratoParticipanteID);
    txtPessoa->setText(p->cpfCnpj);
    txtCodigoPessoa->setText(gfPegarCampoPorChave(p->participanteID, QStringLiteral("Codigo"), QStringLiteral("Pessoa"),
                                                  QStringLiteral("PessoaID")));
    cmbPessoa->definirTag(p->participanteID);
    cmbPessoa->setEditText(p->nome);
    btnExcluir->setEnabled(true);
}

bool frmCAtiv::mfConsistirDados()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(txtPessoa, lblPessoa, n) && gfConsistirCampoObrigatorio(cmbPessoa, lblNome, n) && gfConsistirCampoTamanho(cmbPessoa, lblNome, 100, n);
}

bool frmCAtiv::mfVerificarDuplicidade()
{
    if (!pessoas::participanteDuplicado(contrato(), atividade(), cmbPessoa->tag().toLong())) return true;
    const QString m = QStringLiteral("Registro já existe no banco de dados central.");
    ui::definirCorTexto(lblNome, kCorFalhaCampo);
    gfMostrarMensagemRodape(m);
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(m, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    cmbPessoa->setFocus();
    return false;
}

void frmCAtiv::gravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados() || !confirmarCAtiv(QStringLiteral("Confirma a gravação ?"))) return;
    // A participant loaded from the list is never changed here, only removed.
    if (ui::tag(txtPessoa).toLong() == 0) {
        if (!mfVerificarDuplicidade()) return;
        long id = 0;
        comum::mostrarResultado(pessoas::inserirParticipante(id, contrato(), atividade(), cmbPessoa->tag().toLong(),
                                                             permissao()),
                                this);
    }
    msMontarGridParticipante();
    msLimpar();
    cmbPessoa->setFocus();
}

void frmCAtiv::excluir()
{
    ui::CursorOcupado cursor;
    if (!confirmarCAtiv(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(pessoas::excluirParticipante(ui::tag(txtPessoa).toLong(), permissao()), this);
    msLimpar();
    msMontarGridParticipante();
    cmbPessoa->setFocus();
}
