/*
 * Voids a range of NF-e numbers and lists the ranges already voided. Loading resets the entry
 * boxes and fills the grid; saving checks the boxes, asks for confirmation, hands the range to
 * msInutilizar and shows the answer. The series is not typed: it comes from the registry into a
 * label, and saving reads it from there. When the voiding has been recorded, the grid is read
 * again and the save button is turned off.
 */
#include "nfe_gerenciador/telas/frmNFeInutilizarNFe.h"

#include "common/globais.h"
#include "nfe_gerenciador/auditoria_nfe.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/inutilizacao_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/registro/registro.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

// Builds the form and its connections. The boxes and the grid's contents are set later, by
// aoCarregar.
frmNFeInutilizarNFe::frmNFeInutilizarNFe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeInutilizarNFe"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Inutilizar Numeração de NFe"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    lblAno = ui::rotulo("lblAno", QStringLiteral("Ano/Ref.:"), this);
    ano = ui::caixa("ano", this, 2);
    f->addRow(lblAno, ano);
    lblInicio = ui::rotulo("lblInicio", QStringLiteral("Início de"), this);
    sq_inicio = ui::caixa("sq_inicio", this, 9);
    f->addRow(lblInicio, sq_inicio);
    lblFim = ui::rotulo("lblFim", QStringLiteral("Até"), this);
    sq_fim = ui::caixa("sq_fim", this, 9);
    f->addRow(lblFim, sq_fim);
    panSerie = ui::rotulo("panSerie", {}, this);
    f->addRow(QStringLiteral("Série"), panSerie);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Informe o motivo (mínimo 15 caracteres)"), this);
    Motivo = ui::caixa("Motivo", this, 255);
    f->addRow(lblMotivo, Motivo);
    l->addLayout(f);
    status = ui::rotulo("status", {}, this);
    status->setWordWrap(true);
    l->addWidget(status);
    l->addWidget(ui::rotulo("lblLista", QStringLiteral("Lista das Numerações Inutilizadas"), this));
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    l->addWidget(grdLista, 1);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeInutilizarNFe::msGravar);
    // msLimpar resets the year, the range and the series but leaves the reason and the status
    // text. It does not enable btnGravar either, so after a recorded voiding the window has to be
    // opened again for the next one.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        sq_inicio->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Reformats the year when the user leaves the box. msGravar formats it once more before
    // sending, so it does not depend on this signal having come first.
    connect(ano, &QLineEdit::editingFinished, this, [this] { ano->setText(formatarAno(ano->text())); });
    // Enter in one of the four boxes works as a click on Gravar. The test keeps it from doing so
    // once a voiding was recorded and the button is off.
    for (QLineEdit* c : {ano, sq_inicio, sq_fim, Motivo})
        connect(c, &QLineEdit::returnPressed, this, [this] {
            if (btnGravar->isEnabled())
                btnGravar->click();
        });
}

void frmNFeInutilizarNFe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarGrid();
}

void frmNFeInutilizarNFe::msLimpar()
{
    // Takes the two-digit year of the working date: 15/03/2024 has its last two digits at position
    // 8, which gives "24".
    ano->setText(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")).mid(8, 2));
    sq_inicio->clear();
    sq_fim->clear();
    registro::Registro r;
    // The series is read again at each clearing, so a change in the registry shows up here; a
    // missing value gives an empty label.
    panSerie->setText(r.ler(QStringLiteral("nfe"), QStringLiteral("Serie")).value_or(QString()));
}

// Rebuilds the grid from nothing, so it can run on loading and again after a voiding. The single
// row created here is the fixed heading; the data rows are added below it. Column 0 holds the
// record id and has width 0, which keeps it out of sight.
void frmNFeInutilizarNFe::msMontarGrid()
{
    grdLista->limpar();
    grdLista->definirColunas(6);
    grdLista->definirLinhasFixas(1);
    grdLista->definirColunasFixas(0);
    grdLista->definirLinhas(1);
    const char* titulos[] = {"", "Ano", "Série", "Nro Inicial", "Nro Final", "Retorno Sefaz"};
    const int larguras[] = {0, 600, 600, 1000, 1000, 3100};
    for (int c = 0; c < 6; ++c) {
        grdLista->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdLista->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
        grdLista->definirLarguraColuna(c, larguras[c]);
    }
    // Tabs separate the cells, so the six parts must follow the order of titulos.
    for (const FaixaInutilizada& f : mfListarInutilizadas())
        grdLista->adicionarLinha(QString::number(f.id) + u'\t' + f.ano + u'\t' + f.serie + u'\t' + f.numeroInicial + u'\t'
                                 + f.numeroFinal + u'\t' + f.retorno);
}

// Runs in three stages: checks, confirmation and sending. An exception from one of them ends in
// the message box at the bottom, and the button keeps its state.
void frmNFeInutilizarNFe::msGravar()
{
    try {
        {
            // This busy cursor lives in the inner block so that it is gone before the confirmation
            // question; a second one covers the sending.
            ui::CursorOcupado cursor;
            // The chain stops at the first check that fails. For each box the required check comes
            // before the numeric one, and the boxes go in screen order.
            if (!gfConsistirCampoObrigatorio(ano, lblAno, giNivelExperiencia)
                || !gfConsistirCampoNumerico(ano, lblAno, giNivelExperiencia)
                || !gfConsistirCampoObrigatorio(sq_inicio, lblInicio, giNivelExperiencia)
                || !gfConsistirCampoNumerico(sq_inicio, lblInicio, giNivelExperiencia)
                || !gfConsistirCampoObrigatorio(sq_fim, lblFim, giNivelExperiencia)
                || !gfConsistirCampoNumerico(sq_fim, lblFim, giNivelExperiencia))
                return;
            // The two rule checks return an error text, and an empty text means accepted. The
            // range is judged after both ends have passed as numbers.
            QString erro = mfConsistirFaixa(sq_inicio->text(), sq_fim->text());
            if (!erro.isEmpty()) {
                ui::dialogos().mensagem(erro, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
                return;
            }
            if (!gfConsistirCampoObrigatorio(Motivo, lblMotivo, giNivelExperiencia))
                return;
            erro = mfConsistirMotivoInutilizacao(Motivo->text());
            if (!erro.isEmpty()) {
                ui::dialogos().mensagem(erro, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
                Motivo->setFocus();
                return;
            }
        }
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a inutiização da númeração ?"), ui::Botoes::SimNao,
                                    ui::Icone::Pergunta, gsUsuario)
            != ui::Resposta::Sim)
            return;
        ui::CursorOcupado cursor;
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        ano->setText(formatarAno(ano->text()));
        // There are three outcomes. Not sent: the refusal is shown and the method ends. Sent but
        // not recorded: the status text appears and Gravar stays enabled for another try. Sent and
        // recorded: the list is reloaded and Gravar is disabled.
        const ResultadoInutilizacao r = msInutilizar(*servico, ano->text(), sq_inicio->text(), sq_fim->text(),
                                                     Motivo->text(), panSerie->text(), gfPermissaoGerenciadorNFe());
        if (!r.enviado) {
            comum::mostrarResultado(r.recusa, this);
            return;
        }
        status->setText(r.status);
        if (r.gravado) {
            msMontarGrid();
            btnGravar->setEnabled(false);
        }
    } catch (const std::exception& e) {
        // A service error carries its own description; for other exceptions the cast gives null
        // and what() is used, read as UTF-8.
        const auto* s = dynamic_cast<const sefaz::ErroServico*>(&e);
        ui::dialogos().mensagem(QStringLiteral("Erro número 0, Descrição: ") + (s ? s->descricao() : QString::fromUtf8(e.what())),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}
