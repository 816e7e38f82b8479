/*
 * Lists the layout fields of the invoice kind chosen in the combo and edits one of them at a time
 * in a panel below the grid. A click on a grid row makes msMontar read that field from storage,
 * msGravar writes the panel back, and then the panel is emptied and the grid read again. The
 * panel's field id lives in the tag of panCampo and its kind in tipoPainel_, because the combo may
 * change while a field is being edited. The paper, shift and details dialogs receive the combo's
 * kind and the permission held in this form's tag.
 */
#include "notas_impressas/telas/frmCNF.h"

#include "common/globais.h"
#include "common/opcoes.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/editor_layout.h"
#include "notas_impressas/importacao_layout.h"
#include "notas_impressas/telas/apoio_layout.h"
#include "notas_impressas/telas/frmANF.h"
#include "notas_impressas/telas/frmDNF.h"
#include "notas_impressas/telas/frmPNF.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the widgets and wires them. Data is first read in aoCarregar.
frmCNF::frmCNF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCNF"));
    setWindowTitle(QStringLiteral("Layout de Nota Fiscal"));
    auto* principal = new QVBoxLayout(this);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(ui::rotulo("lblTipoNF", QStringLiteral("Tipo de Nota Fiscal"), this));
    cmbTipoNF = ui::lista("cmbTipoNF", this);
    cmbTipoNF->setMinimumWidth(260);
    linhaTipo->addWidget(cmbTipoNF);
    linhaTipo->addStretch();
    principal->addLayout(linhaTipo);

    grdAcesso = ui::criar<ui::Grade>("grdAcesso", this);
    grdAcesso->setMinimumSize(560, 260);
    principal->addWidget(grdAcesso, 1);

    QGridLayout* g = nullptr;
    auto* fraCampo = ui::molduraGrade("fraCampo", QString(), this, g);
    g->addWidget(ui::rotulo("lblCampo", QStringLiteral("Nome do Campo"), fraCampo), 0, 0);
    panCampo = ui::painel("panCampo", fraCampo, {}, 300);
    g->addWidget(panCampo, 0, 1, 1, 3);
    chkNegrito = ui::marca("chkNegrito", QStringLiteral("Imprimir este campo em negrito"), fraCampo);
    chkOmitir = ui::marca("chkOmitir", QStringLiteral("Omitir este campo"), fraCampo);
    g->addWidget(chkNegrito, 1, 0, 1, 2);
    g->addWidget(chkOmitir, 1, 2, 1, 2);
    lblTamanho = ui::rotulo("lblTamanho", QStringLiteral("Tamanho da Fonte"), fraCampo);
    lblLinha = ui::rotulo("lblLinha", QStringLiteral("Coordenada de Linha"), fraCampo);
    lblColuna = ui::rotulo("lblColuna", QStringLiteral("Coordena de Coluna"), fraCampo);
    lblOrdem = ui::rotulo("lblOrdem", QStringLiteral("Ordens dos Campos"), fraCampo);
    txtTamanho = ui::caixa("txtTamanho", fraCampo, 5);
    txtLinha = ui::caixa("txtLinha", fraCampo, 7);
    txtColuna = ui::caixa("txtColuna", fraCampo, 7);
    txtOrdem = ui::caixa("txtOrdem", fraCampo, 5);
    int coluna = 0;
    for (auto [rotulo, caixa] : {std::pair{lblTamanho, txtTamanho}, std::pair{lblLinha, txtLinha},
                                 std::pair{lblColuna, txtColuna}, std::pair{lblOrdem, txtOrdem}}) {
        // Each label sits in row 2 with its box under it in row 3. coluna advances only after the
        // box is placed, so the first pair takes (2,0) and (3,0), the second (2,1) and (3,1).
        g->addWidget(rotulo, 2, coluna);
        g->addWidget(caixa, 3, coluna++);
    }
    principal->addWidget(fraCampo);

    btnImportar = ui::botao("btnImportar", QStringLiteral("&Importar"), this);
    btnPapel = ui::botao("btnPapel", QStringLiteral("&Tamanho"), this);
    btnAjuste = ui::botao("btnAjuste", QStringLiteral("&Ajustes"), this);
    btnDetalhe = ui::botao("btnDetalhe", QStringLiteral("&Detalhes"), this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSairProduto = ui::botao("btnSairProduto", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImportar, btnPapel, btnAjuste, btnDetalhe, btnGravar, btnSairProduto}));

    for (QLineEdit* t : {txtTamanho, txtLinha, txtColuna, txtOrdem}) ui::selecionarAoFocar(t);
    for (QWidget* w : std::initializer_list<QWidget*>{txtTamanho, txtLinha, txtColuna, txtOrdem, chkNegrito, chkOmitir})
        ui::enterPressiona(w, btnGravar);
    // Another kind reloads the grid but leaves the panel alone, so a field being edited stays
    // there and still belongs to its former kind.
    connect(cmbTipoNF, &ui::Combo::clique, this, [this] { msMontarGrid(); });
    connect(grdAcesso, &ui::Grade::clique, this, [this] {
        const int l = grdAcesso->linha();
        // Row 0 holds the headings, so a grid of one row has no fields and a click there loads
        // nothing.
        if (grdAcesso->linhas() <= 1 || l < 1) return;
        // Column 0 has width zero and carries the field id used for the lookup.
        msMontar(grdAcesso->textoMatriz(l, 0).toLong());
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msGravar(); });
    connect(btnPapel, &QPushButton::clicked, this,
            [this] { comum::abrirModal<frmPNF>({.glParametro1 = tipoNota(), .permissaoChamador = permissao()}); });
    connect(btnDetalhe, &QPushButton::clicked, this, [this] {
        comum::abrirModal<frmDNF>({.glParametro1 = tipoNota(), .permissaoChamador = permissao()});
        msMontarGrid();
    });
    // The shift alters the line and column values shown in the grid, so they are read again after
    // the dialog.
    connect(btnAjuste, &QPushButton::clicked, this, [this] {
        comum::abrirModal<frmANF>({.glParametro1 = tipoNota(), .permissaoChamador = permissao()});
        msMontarGrid();
    });
    connect(btnImportar, &QPushButton::clicked, this, [this] { msImportar(); });
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { descarregar(); });
}

// msMontarCombo also fills the grid for the first kind. msLimpar comes last, so the form opens
// with an empty panel and saving disabled until a field is loaded.
void frmCNF::aoCarregar()
{
    gfCentralizarFormulario(this);
    msConfigurarGrid();
    msMontarCombo();
    msLimpar();
}

// Worked out from the combo at each call, so the result changes as soon as another kind is picked.
// Code that needs the kind of the loaded field has to use tipoPainel_ instead.
long frmCNF::tipoNota() const { return notas::tipoNotaDoTexto(cmbTipoNF->texto()); }

void frmCNF::msConfigurarGrid()
{
    // The column order must match the order of celulas in msMontarGrid, and the id must stay in
    // column 0, where the click handler reads it.
    notas::telas::configurarGradeLayout(grdAcesso, {{QString(), 0, false},
                                                    {QStringLiteral("Nome do Campo"), 3000, false},
                                                    {QStringLiteral("Negrito"), 750, false},
                                                    {QStringLiteral("Tamanho"), 900, true},
                                                    {QStringLiteral("Linha "), 800, true},
                                                    {QStringLiteral("Coluna"), 800, true},
                                                    {QStringLiteral("Omitir"), 750, false},
                                                    {QStringLiteral("Ordem"), 750, true}});
}

// Offers the kinds that apply to this company's type and its unified invoice setting, and selects
// the first.
void frmCNF::msMontarCombo()
{
    cmbTipoNF->limpar();
    for (const QString& t : notas::tiposNotaDaEmpresa(gfPegarNotaFiscalUnificada(), QString::number(giTipoEmpresaID)))
        cmbTipoNF->adicionarItem(t);
    cmbTipoNF->definirIndice(0);
    // Called directly, so the first fill does not depend on whether setting the index raises
    // clique.
    msMontarGrid();
}

// Sets the grid up again and fills it from storage for the current unit and the combo's kind. The
// panel is not touched.
void frmCNF::msMontarGrid()
{
    msConfigurarGrid();
    const std::vector<notas::CampoLayout> campos = notas::lerLayoutNota(ui::servicos().unidadeAtual(), tipoNota());
    // One row more than there are fields, for the headings: 12 fields give 13 rows, filled from 1
    // to 12. An empty layout leaves the headings alone.
    grdAcesso->definirLinhas(int(campos.size()) + 1);
    int l = 1;
    for (const notas::CampoLayout& c : campos) {
        // The grid shows omission while the record stores printing, so imprimir is negated here.
        // msMontar and msGravar negate it in the same way for chkOmitir.
        const QStringList celulas{QString::number(c.campo),          c.nome,
                                  notas::telas::simNao(c.negrito),   QString::number(c.tamanhoFonte),
                                  QString::number(c.linha),          QString::number(c.coluna),
                                  notas::telas::simNao(!c.imprimir), QString::number(c.ordem)};
        for (int i = 0; i < celulas.size(); ++i) grdAcesso->definirTextoMatriz(l, i, celulas[i]);
        ++l;
    }
}

// Loads one field into the panel, reading it from storage and not from the grid, so the values are
// current even if the grid is older.
void frmCNF::msMontar(long plCampo)
{
    // Saving is disabled first and enabled again only when the field is found, so a row that no
    // longer exists cannot be saved.
    btnGravar->setEnabled(false);
    const long tipo = tipoNota();
    if (const std::optional<notas::CampoLayout> c =
            notas::lerCampoLayout(plCampo, ui::servicos().unidadeAtual(), tipo)) {
        btnGravar->setEnabled(true);
        // Stored together with the field id, as the two identify the row to write. It uses the
        // same kind that was passed to the read.
        tipoPainel_ = tipo;
        ui::definirTag(panCampo, c->campo);
        panCampo->setText(c->nome);
        chkNegrito->setChecked(c->negrito);
        chkOmitir->setChecked(!c->imprimir);
        txtTamanho->setText(QString::number(c->tamanhoFonte));
        txtLinha->setText(QString::number(c->linha));
        txtColuna->setText(QString::number(c->coluna));
        txtOrdem->setText(QString::number(c->ordem));
    }
    ui::focarSePuder(chkNegrito);
}

// Returns the panel to its state without a field. The empty tag reads as id 0 and tipoPainel_
// becomes 0, and msGravar refuses either one.
void frmCNF::msLimpar()
{
    ui::definirTag(panCampo, QString());
    panCampo->clear();
    tipoPainel_ = 0;
    chkNegrito->setChecked(false);
    chkOmitir->setChecked(false);
    for (QLineEdit* t : {txtTamanho, txtLinha, txtColuna, txtOrdem}) t->clear();
    btnGravar->setEnabled(false);
}

// Writes the panel's field. Numbers are checked in the order size, line, column, order, and the
// first failure returns with the panel intact for correction.
void frmCNF::msGravar()
{
    ui::CursorOcupado ocupado;
    notas::CampoLayout c;
    c.campo = ui::tag(panCampo).toLong();
    if (c.campo == 0 || tipoPainel_ == 0) return;
    if (!notas::telas::consistirInteiro(txtTamanho, lblTamanho, c.tamanhoFonte)) return;
    // A font size must be positive, so 0 and -2 are both refused here although they are valid
    // integers.
    if (c.tamanhoFonte <= 0) {
        gfMarcarFalhaCampo(txtTamanho, lblTamanho, giNivelExperiencia,
                           gfLegendaRotulo(lblTamanho) + QStringLiteral(" deve ser maior do que zero."));
        return;
    }
    gfMarcarCampoCorreto(lblTamanho);
    if (!notas::telas::consistirInteiro(txtLinha, lblLinha, c.linha)) return;
    if (!notas::telas::consistirInteiro(txtColuna, lblColuna, c.coluna)) return;
    if (!notas::telas::consistirInteiro(txtOrdem, lblOrdem, c.ordem)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    c.negrito = chkNegrito->isChecked();
    c.imprimir = !chkOmitir->isChecked();
    const long unidade = ui::servicos().unidadeAtual();
    // Uses tipoPainel_ and not tipoNota(). If a field of kind 1 was loaded and the combo then
    // moved to kind 2, the kind 1 row is written, while the grid reloaded below shows kind 2.
    comum::mostrarResultado(notas::alterarCampoLayout(c, unidade, tipoPainel_, permissao()), this);
    // Has to follow the write, since it resets the id and tipoPainel_. It runs whatever the result
    // was, so a further edit starts with another click on the grid.
    msLimpar();
    msMontarGrid();
    ui::focarSePuder(cmbTipoNF);
}

void frmCNF::msImportar()
{
    const QString arquivo =
        ui::dialogos().escolherArquivoAbrir(QStringLiteral("Arquivo de Importação de Configuração de Nota Fiscal"),
                                            arquivos::pastaPrograma(), QStringLiteral("Tessmar.MDB (*Tessmar.MDB)"));
    // An empty path means that no file was chosen, and the import ends without a message.
    if (arquivo.isEmpty()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a importação ?"))) return;
    msImportarNF(arquivo);
}

// Imports from a path already chosen, without asking again. Success reloads the grid and reports
// it; a failure is reported unless its message is empty.
void frmCNF::msImportarNF(const QString& psArquivo)
{
    comum::Resultado r;
    {
        // Kept in its own block so the busy cursor is gone before a message box waits for the
        // user.
        ui::CursorOcupado ocupado;
        r = notas::importarLayoutNota(psArquivo, ui::servicos().unidadeAtual(), permissao());
    }
    if (r.ok) {
        msMontarGrid();
        ui::dialogos().mensagem(notas::kImportacaoFinalizada, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    // An empty failure was told already: the write routine's refusal.
    if (r.mensagem.isEmpty()) return;
    // The detail goes to the footer and the message to the box, so the technical part does not
    // crowd the text the user has to acknowledge.
    if (!r.detalhe.isEmpty()) gfMostrarMensagemRodape(r.detalhe);
    ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}
