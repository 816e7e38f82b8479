/*
 * Lists the sales order's layout fields and edits one at a time. The layout is read without a unit
 * or kind, unlike the invoice editor's. A click copies the row from the grid's own text into the
 * panel, msAlterar checks and writes it, and then the grid is read again and the panel emptied.
 * The tag of panCampo holds the id being edited, and the tag of panGrupoPedido holds the group
 * number once a name was found for it.
 */
#include "notas_impressas/telas/frmCPvda.h"

#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/editor_layout.h"
#include "notas_impressas/layout_pedido.h"
#include "notas_impressas/telas/apoio_layout.h"
#include "notas_impressas/telas/frmDNF.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCPvda::frmCPvda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCPvda"));
    setWindowTitle(QStringLiteral("Layout de Pedido de Venda"));
    auto* principal = new QVBoxLayout(this);
    grdAcesso = ui::criar<ui::Grade>("grdAcesso", this);
    grdAcesso->setMinimumSize(600, 260);
    principal->addWidget(grdAcesso, 1);

    QGridLayout* g = nullptr;
    auto* fraCampo = ui::molduraGrade("fraCampo", QString(), this, g);
    g->addWidget(ui::rotulo("lblCampo", QStringLiteral("Nome do Campo"), fraCampo), 0, 0);
    panCampo = ui::painel("panCampo", fraCampo, {}, 300);
    g->addWidget(panCampo, 0, 1, 1, 4);
    lblGrupoPedido = ui::rotulo("lblGrupoPedido", QStringLiteral("Grupo do Pedido"), fraCampo);
    txtGrupoPedido = ui::caixa("txtGrupoPedido", fraCampo, 2);
    panGrupoPedido = ui::painel("panGrupoPedido", fraCampo, {}, 120);
    g->addWidget(lblGrupoPedido, 1, 0);
    g->addWidget(txtGrupoPedido, 1, 1);
    g->addWidget(panGrupoPedido, 1, 2, 1, 2);
    chkNegrito = ui::marca("chkNegrito", QStringLiteral("Imprimir este campo em negrito"), fraCampo);
    chkOmitir = ui::marca("chkOmitir", QStringLiteral("Omitir este campo"), fraCampo);
    g->addWidget(chkNegrito, 2, 0, 1, 2);
    g->addWidget(chkOmitir, 2, 2, 1, 2);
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
        // Labels go in row 3 and boxes in row 4, and coluna moves on after the box, so each box
        // stays under its own label.
        g->addWidget(rotulo, 3, coluna);
        g->addWidget(caixa, 4, coluna++);
    }
    principal->addWidget(fraCampo);
    btnDetalhe = ui::botao("btnDetalhe", QStringLiteral("&Detalhes"), this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSairProduto = ui::botao("btnSairProduto", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnDetalhe, btnGravar, btnSairProduto}));

    for (QLineEdit* t : {txtGrupoPedido, txtTamanho, txtLinha, txtColuna, txtOrdem}) {
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    // Leaving the box looks up the group's name. Text that is not a number converts to 0 and goes
    // through the same lookup.
    ui::aoPerderFoco(txtGrupoPedido, [this] { msMontarGrupoPedido(txtGrupoPedido->text().trimmed().toLong()); });
    connect(grdAcesso, &ui::Grade::clique, this, [this] { msMontarPainel(grdAcesso->linha()); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msAlterar(); });
    connect(btnDetalhe, &QPushButton::clicked, this, [this] {
        // The details are those of an invoice kind: the company's first, never what another
        // screen left in glParametro1.
        const QStringList tipos =
            notas::tiposNotaDaEmpresa(gfPegarNotaFiscalUnificada(), QString::number(giTipoEmpresaID));
        // value(0) yields an empty text when the company has no kinds, where indexing the empty
        // list would be invalid.
        comum::abrirModal<frmDPed>(
            {.glParametro1 = notas::tipoNotaDoTexto(tipos.value(0)), .permissaoChamador = permissao()});
        msMontarGrid();
    });
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The panel is cleared after the grid is filled, so the form starts with no field selected and
// saving disabled.
void frmCPvda::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarGrid();
    msLimpar();
}

// Sets up the columns and fills them from storage. The column positions are a contract with
// msMontarPainel, which reads the values back by index: 0 is the id, 2 the group, 3 bold, 7
// omission and 8 the order.
void frmCPvda::msMontarGrid()
{
    notas::telas::configurarGradeLayout(grdAcesso, {{QString(), 0, false},
                                                    {QStringLiteral("Nome do Campo"), 3000, false},
                                                    {QStringLiteral("Grupo"), 750, true},
                                                    {QStringLiteral("Negrito"), 750, false},
                                                    {QStringLiteral("Tamanho"), 900, true},
                                                    {QStringLiteral("Linha "), 800, true},
                                                    {QStringLiteral("Coluna"), 800, true},
                                                    {QStringLiteral("Omitir"), 750, false},
                                                    {QStringLiteral("Ordem"), 750, true}});
    const std::vector<notas::CampoPedido> campos = notas::lerLayoutPedido();
    // The additional row holds the headings, so the first field goes into row 1.
    grdAcesso->definirLinhas(int(campos.size()) + 1);
    int l = 1;
    for (const notas::CampoPedido& c : campos) {
        // Omission is the negation of imprimir; msMontarPainel and msAlterar keep the same
        // convention.
        const QStringList celulas{QString::number(c.id),           c.descricao,
                                  QString::number(c.grupo),        notas::telas::simNao(c.negrito),
                                  QString::number(c.tamanhoFonte), QString::number(c.linha),
                                  QString::number(c.coluna),       notas::telas::simNao(!c.imprimir),
                                  QString::number(c.ordem)};
        for (int i = 0; i < celulas.size(); ++i) grdAcesso->definirTextoMatriz(l, i, celulas[i]);
        ++l;
    }
}

// Shows the name of a group and records in the tag whether it is known. A group without a name
// leaves the tag empty.
void frmCPvda::msMontarGrupoPedido(long plGrupo)
{
    const QString nome = notas::nomeGrupoPedido(plGrupo);
    panGrupoPedido->setText(nome);
    // The tag takes the text of the box and not plGrupo, so the box must already hold the same
    // group when this is called.
    ui::definirTag(panGrupoPedido, nome.isEmpty() ? QString() : txtGrupoPedido->text().trimmed());
}

// Fills the panel from the grid without another read, so it shows the values of the last
// msMontarGrid.
void frmCPvda::msMontarPainel(int piLinha)
{
    // The heading row and rows past the end give id 0. With 5 rows in the grid, 1 to 4 are
    // accepted.
    const long id = piLinha >= 1 && piLinha < grdAcesso->linhas() ? grdAcesso->textoMatriz(piLinha, 0).toLong() : 0;
    // Nothing to edit: saving is disabled and the panel's contents stay as they are.
    if (id <= 0) {
        btnGravar->setEnabled(false);
        return;
    }
    ui::definirTag(panCampo, id);
    panCampo->setText(grdAcesso->textoMatriz(piLinha, 1));
    // Set before the group lookup below, which copies this box into the tag.
    txtGrupoPedido->setText(grdAcesso->textoMatriz(piLinha, 2));
    msMontarGrupoPedido(grdAcesso->textoMatriz(piLinha, 2).toLong());
    // Turns the displayed text back into a flag, so the comparison must keep matching what simNao
    // writes for true. The same holds for column 7 below.
    chkNegrito->setChecked(grdAcesso->textoMatriz(piLinha, 3) == QLatin1String("Sim"));
    txtTamanho->setText(grdAcesso->textoMatriz(piLinha, 4));
    txtLinha->setText(grdAcesso->textoMatriz(piLinha, 5));
    txtColuna->setText(grdAcesso->textoMatriz(piLinha, 6));
    chkOmitir->setChecked(grdAcesso->textoMatriz(piLinha, 7) == QLatin1String("Sim"));
    txtOrdem->setText(grdAcesso->textoMatriz(piLinha, 8));
    btnGravar->setEnabled(true);
}

// Empties the panel and both tags. An empty tag on panCampo reads as id 0, which msAlterar
// refuses.
void frmCPvda::msLimpar()
{
    ui::definirTag(panCampo, QString());
    panCampo->clear();
    txtGrupoPedido->clear();
    panGrupoPedido->clear();
    ui::definirTag(panGrupoPedido, QString());
    chkNegrito->setChecked(false);
    chkOmitir->setChecked(false);
    for (QLineEdit* t : {txtTamanho, txtLinha, txtColuna, txtOrdem}) t->clear();
    btnGravar->setEnabled(false);
}

// Saves the panel's field. The checks return early with the panel intact; after the write the
// panel is emptied whatever the result.
void frmCPvda::msAlterar()
{
    ui::CursorOcupado ocupado;
    notas::CampoPedido c;
    c.id = ui::tag(panCampo).toLong();
    if (c.id <= 0) return;
    // Looked up again because Enter in the group box can start a save while the box still has the
    // focus, and the name and tag would then belong to the previous group.
    msMontarGrupoPedido(txtGrupoPedido->text().trimmed().toLong());
    using notas::telas::consistirInteiro;
    // Stores the parsed number in c.grupo, which the name check below needs.
    if (!consistirInteiro(txtGrupoPedido, lblGrupoPedido, c.grupo)) return;
    if (!consistirInteiro(txtOrdem, lblOrdem, c.ordem)) return;
    if (!consistirInteiro(txtLinha, lblLinha, c.linha)) return;
    if (!consistirInteiro(txtTamanho, lblTamanho, c.tamanhoFonte)) return;
    if (!consistirInteiro(txtColuna, lblColuna, c.coluna)) return;
    // A band other than 1 to 3 has no name and nothing to store.
    if (notas::nomeGrupoPedido(c.grupo).isEmpty()) {
        gfMarcarFalhaCampo(txtGrupoPedido, lblGrupoPedido, giNivelExperiencia, notas::kGrupoPedidoInvalido);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Taken from the tag set by the lookup above. With " 2 " in the box, the tag holds "2" and the
    // group becomes 2.
    c.grupo = ui::tag(panGrupoPedido).toLong();
    c.negrito = chkNegrito->isChecked();
    c.imprimir = !chkOmitir->isChecked();
    comum::mostrarResultado(notas::alterarCampoPedido(c, permissao()), this);
    // Reads the rows again, because the panel is filled from the grid's text and an old row would
    // bring back the former values.
    msMontarGrid();
    msLimpar();
}
