/*
 * Keeps the list of access keys that one transaction's NF-e refers to, letting the user add,
 * change and delete them. The transaction id arrives in glParametro1 at load, is written to
 * lblTransacaoID and is read back from that label for both listing and saving. referencia_ holds
 * the id of the picked row, or zero when none is picked; clicks on the grid set it and msLimpar
 * resets it. Saving and deleting both end in msLimpar, which lists the references afresh.
 */
#include "nfe_gerenciador/telas/frmNFeRefer.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/complementos_nfe.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

// Rebuilds the grid from nothing, so it can be called again after each change. Row 0 holds the
// titles and each reference adds one row, so three references make four rows; frmNFeVenda derives
// its total from that. Both windows read the reference id back from column 0.
void montarGradeReferencias(ui::Grade* g, long plTransacaoID, bool pbEspacoAntesDaChave)
{
    g->limpar();
    g->definirColunas(8);
    g->definirLinhas(1);
    g->definirLinhasFixas(1);
    g->definirSelecaoPorLinha(true);
    const QStringList titulos{QString(),
                              QStringLiteral("Tipo"),
                              QStringLiteral("Código de Acesso"),
                              QStringLiteral("CNPJ"),
                              QStringLiteral("UF"),
                              QStringLiteral("Mod"),
                              QStringLiteral("Ser"),
                              QStringLiteral("Número")};
    // Columns 0, 3 and 6 get no width but keep their place, so the id can travel in column 0
    // unseen and the key stays in column 2, where the double click looks for it.
    const int larguras[] = {0, 700, 4200, 0, 500, 500, 0, 1000};
    for (int c = 0; c < 8; ++c) {
        g->definirTextoMatriz(0, c, titulos[c]);
        g->definirLarguraColuna(c, larguras[c]);
    }
    // One tab-separated string fills a row: two tabs up to the key and five after it make seven,
    // hence eight cells, the last five empty. A document type other than 1 leaves "Tipo" blank.
    // The optional space becomes part of the key's cell, so whoever reads it back has to trim it.
    for (const Referencia& r : mfListarReferencias(plTransacaoID))
        g->adicionarLinha(QString::number(r.id) + u'\t' + (r.tipoDocumento == 1 ? QStringLiteral("NF-e") : QString())
                          + u'\t' + (pbEspacoAntesDaChave ? QStringLiteral(" ") : QString()) + r.chave
                          + QStringLiteral("\t\t\t\t\t"));
}

frmNFeRefer::frmNFeRefer(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeRefer"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Notas Fiscais Referênciadas"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Lista de Documentos Referenciados na NFe."), this));
    lblTransacaoID = ui::rotulo("lblTransacaoID", {}, this);
    l->addWidget(lblTransacaoID);
    auto* docs = ui::moldura("fraDocumentos", QStringLiteral("Documentos Referenciados"), this);
    auto* opcoes = new QWidget(docs);
    auto* ho = new QHBoxLayout(opcoes);
    ho->setContentsMargins(0, 0, 0, 0);
    // The three buttons share the parent "opcoes", which makes Qt treat them as one exclusive
    // group; checking optNFe in msLimpar therefore unchecks the other two.
    optNFe = ui::criar<QRadioButton>("optNFe", opcoes);
    optNFe->setText(QStringLiteral("NF-e"));
    optCTe = ui::criar<QRadioButton>("optCTe", opcoes);
    optCTe->setText(QStringLiteral("CT-e"));
    optNF = ui::criar<QRadioButton>("optNF", opcoes);
    optNF->setText(QStringLiteral("Nota Fiscal"));
    for (QRadioButton* o : {optNFe, optCTe, optNF}) ho->addWidget(o);
    ho->addStretch();
    ui::empilharWidget(opcoes);
    auto* chave = ui::empilhar(ui::moldura("fraChave", QStringLiteral("NF-e / CT-e"), docs));
    lblChaveAcesso = ui::empilhar(ui::rotulo("lblChaveAcesso", QStringLiteral("Chave de Acesso"), chave));
    txtChaveAcesso = ui::empilhar(ui::criar<ui::CaixaMascara>("txtChaveAcesso", chave));
    // Eleven groups of four give 44 digits, the length msGravar demands; a change to one needs the
    // same change to the other.
    txtChaveAcesso->definirMascara(QStringLiteral("#### #### #### #### #### #### #### #### #### #### ####"));
    // Shown but not read: every reference saved here is an NF-e key.
    ui::empilhar(ui::moldura("fraNotaFiscal", QStringLiteral("Nota Fiscal"), docs))->setEnabled(false);
    l->addWidget(docs);
    grdDocumento = ui::criar<ui::Grade>("grdDocumento", this);
    grdDocumento->setMinimumHeight(110);
    l->addWidget(grdDocumento, 1);
    auto* b = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btnGravar, btnExcluir, btnLimpar, btnSair}) b->addWidget(p);
    l->addLayout(b);
    // Enter in the key field goes through the button rather than straight to msGravar, so it does
    // nothing while the button is disabled.
    connect(txtChaveAcesso, &QLineEdit::returnPressed, btnGravar, &QPushButton::click);
    // Row 0 is the title row, so a click there counts as id 0: the earlier pick is dropped and
    // deletion is switched off.
    connect(grdDocumento, &ui::Grade::clique, this, [this] {
        const int linha = grdDocumento->linha();
        const long id = linha > 0 ? grdDocumento->textoMatriz(linha, 0).toLong() : 0;
        referencia_ = id;
        btnExcluir->setEnabled(id > 0);
    });
    // Takes the row's key into the field for editing and keeps its id in referencia_, so that
    // msGravar passes the changed key together with the existing id. A row without an id leaves
    // the form as it was.
    connect(grdDocumento, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdDocumento->linha();
        const long id = linha > 0 ? grdDocumento->textoMatriz(linha, 0).toLong() : 0;
        if (id <= 0) return;
        referencia_ = id;
        txtChaveAcesso->definirTexto(grdDocumento->textoMatriz(linha, 2).trimmed());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeRefer::msGravar);
    // The id is tested before the question, so nothing is asked when no row is picked. msLimpar
    // follows whatever the result, so the id just used cannot be sent for deletion twice.
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (referencia_ <= 0
            || ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                       gsUsuario)
                   != ui::Resposta::Sim)
            return;
        comum::mostrarResultado(mfExcluirReferencia(referencia_), this);
        msLimpar();
        ui::focarSePuder(txtChaveAcesso);
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtChaveAcesso);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The label must be filled before msLimpar runs, because the listing there takes the transaction
// from the label and not from the global.
void frmNFeRefer::aoCarregar()
{
    gfCentralizarFormulario(this);
    lblTransacaoID->setText(QString::number(glParametro1));
    msLimpar();
}

void frmNFeRefer::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    referencia_ = 0;
    optNFe->setChecked(true);
    txtChaveAcesso->definirTexto(QString());
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    montarGradeReferencias(grdDocumento, lblTransacaoID->text().toLong(), true);
}

// Checks the key for being empty, then for non-digits, then for its length, and stops at the first
// failure with the field marked. A half-typed "1234 5678" becomes "12345678", passes the first two
// checks and fails the third with 8 characters instead of 44. The user is asked to confirm only
// once all three pass.
void frmNFeRefer::msGravar()
{
    ui::CursorOcupado cursor;
    const int n = giNivelExperiencia;
    // The mask's blanks between the groups are no part of the key.
    Referencia r{referencia_, 1, txtChaveAcesso->texto().remove(u' ').remove(u'_')};
    if (r.chave.isEmpty())
        return void(gfMarcarFalhaCampo(txtChaveAcesso, lblChaveAcesso, n,
                                       QStringLiteral("O campo \"Chave de Acesso\" precisa ser informado."), true));
    for (const QChar c : r.chave)
        if (!c.isDigit())
            return void(gfMarcarFalhaCampo(txtChaveAcesso, lblChaveAcesso, n,
                                           QStringLiteral("O campo \"Chave de Acesso\" precisa ser numérico."), true));
    if (r.chave.size() != 44) {
        gfMarcarFalhaCampo(txtChaveAcesso, lblChaveAcesso, n,
                           QStringLiteral("O código de acesso da NF-e esta invalido."), true);
        return;
    }
    gfMarcarCampoCorreto(lblChaveAcesso);
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    comum::mostrarResultado(mfGravarReferencia(lblTransacaoID->text().toLong(), r), this);
    // Also sets referencia_ back to zero, so the next key typed is not sent under the id just
    // saved.
    msLimpar();
    ui::focarSePuder(txtChaveAcesso);
}
