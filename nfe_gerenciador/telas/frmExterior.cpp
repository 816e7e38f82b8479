/*
 * Edits one import declaration at a time, held by its id in declaracao_, where 0 means a new one
 * not yet saved. aoCarregar takes the transaction and item from the globals and msLimpar brings
 * the screen to its blank state. Picking a number in the combo leads to msCarregarDeclaracao,
 * which fills the fields and the grid of additions. msGravar checks the fields, saves and reloads
 * through the same path, then opens the addition form when the declaration was new. The type and
 * transport combos decide which fields are enabled, through aplicarTipo and aplicarTransporte, and
 * these have to run before the dependent fields are filled.
 */
#include "nfe_gerenciador/telas/frmExterior.h"

#include "nfe_gerenciador/telas/frmExteriorAdicao.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/importacao_nfe.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

bool perguntarExterior(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

void preencherExterior(ui::Combo* c, const QString& tabela)
{
    // The list is emptied first because msLimpar refills the same combos each time it runs;
    // without this the entries would pile up.
    c->limpar();
    for (const auto& [id, texto] : mfListaFixa(tabela)) c->adicionarItem(texto, id);
}

// Selects the first entry that carries this id. An id not in the list leaves the combo with no
// selection instead of keeping the previous one.
void escolherExterior(ui::Combo* c, long id)
{
    for (int i = 0; i < c->quantidade(); ++i)
        if (c->dadoItem(i) == id) {
            c->definirIndice(i);
            return;
        }
    c->definirIndice(-1);
}

// Returns 0 when nothing is selected, so callers can compare or store the id without testing the
// index themselves.
long escolhidoExterior(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : 0; }

// Text that can't be read as a Brazilian number, blank included, counts as 0.
double numeroExterior(const QString& t)
{
    double v = 0;
    return gfLerNumeroBrasil(t.trimmed(), &v) ? v : 0;
}

// Label and field in one row of a grid.
template <class W>
W* linhaExterior(QGridLayout* g, int l, int c, QLabel* rotulo, W* campo, int colunas = 1)
{
    // The label goes in column c and the field starts in c + 1. With c = 0 and colunas = 3, as for
    // txtLocalImportacao, the field covers columns 1 to 3 and so lines up with the two label and
    // field pairs of the row below. The field is returned with its own type so that it can be
    // assigned directly to the member.
    g->addWidget(rotulo, l, c);
    g->addWidget(campo, l, c + 1, 1, colunas);
    return campo;
}

void enterGrava(QWidget* janela, std::initializer_list<QWidget*> campos, QPushButton* gravar)
{
    // Only widgets that are a QLineEdit get the Enter connection; others in the list are passed
    // over without notice. Going through click() means that a disabled button also blocks saving
    // by Enter.
    for (QWidget* w : campos)
        if (auto* e = qobject_cast<QLineEdit*>(w))
            QObject::connect(e, &QLineEdit::returnPressed, janela, [gravar] { gravar->click(); });
}

} // namespace

// --- frmExterior ---

frmExterior::frmExterior(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmExterior"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Declaração de Importação (D.I)"));
    auto* l = new QVBoxLayout(this);
    panProduto = ui::rotulo("panProduto", {}, this);
    l->addWidget(panProduto);
    auto* g = new QGridLayout;
    lblNumeroDocumento = ui::rotulo("lblNumeroDocumento", QStringLiteral("Número DI/DSI/DA/DRI-E"), this);
    cboNumeroDocumento = linhaExterior(g, 0, 0, lblNumeroDocumento, ui::criar<ui::Combo>("cboNumeroDocumento", this));
    lblDataRegistro = ui::rotulo("lblDataRegistro", QStringLiteral("Data do Registro"), this);
    txtDataRegistro = linhaExterior(g, 0, 2, lblDataRegistro, ui::criar<ui::CaixaMascara>("txtDataRegistro", this));
    txtDataRegistro->definirMascara(QStringLiteral("##/##/####"));
    lblTipoImportacao = ui::rotulo("lblTipoImportacao", QStringLiteral("Tipo de Importação"), this);
    cboTipoImportacao = linhaExterior(g, 1, 0, lblTipoImportacao, ui::lista("cboTipoImportacao", this));
    lblCodigoExportador = ui::rotulo("lblCodigoExportador", QStringLiteral("Código do Exportador"), this);
    txtCodigoExportador = linhaExterior(g, 1, 2, lblCodigoExportador, ui::caixa("txtCodigoExportador", this, 60));
    lblTransporte = ui::rotulo("lblTransporte", QStringLiteral("Transporte Internacional"), this);
    cboTransporteInternacional = linhaExterior(g, 2, 0, lblTransporte, ui::lista("cboTransporteInternacional", this));
    lblAFRMM = ui::rotulo("lblAFRMM", QStringLiteral("Valor da AFRMM"), this);
    txtAFRMM = linhaExterior(g, 2, 2, lblAFRMM, ui::caixa("txtAFRMM", this, 15));
    l->addLayout(g);

    auto* desembaraco = ui::moldura("fraDesembaraco", QStringLiteral("Desembaraço Aduaneiro"), this);
    auto* gd = new QGridLayout;
    lblLocal = ui::rotulo("lblLocal", QStringLiteral("Local"), desembaraco);
    txtLocalImportacao = linhaExterior(gd, 0, 0, lblLocal, ui::caixa("txtLocalImportacao", desembaraco, 60), 3);
    lblEstadoDeclaracao = ui::rotulo("lblEstadoDeclaracao", QStringLiteral("Estado/UF"), desembaraco);
    cboEstadoDeclaracao = linhaExterior(gd, 1, 0, lblEstadoDeclaracao, ui::lista("cboEstadoDeclaracao", desembaraco));
    lblDataAduaneiro = ui::rotulo("lblDataAduaneiro", QStringLiteral("Data Desembaraço"), desembaraco);
    txtDataAduaneiro =
        linhaExterior(gd, 1, 2, lblDataAduaneiro, ui::criar<ui::CaixaMascara>("txtDataAduaneiro", desembaraco));
    txtDataAduaneiro->definirMascara(QStringLiteral("##/##/####"));
    // The grid is wrapped in a widget of its own because empilharWidget places a widget, not a
    // layout, inside the frame.
    auto* wd = new QWidget(desembaraco);
    wd->setLayout(gd);
    ui::empilharWidget(wd);
    l->addWidget(desembaraco);

    auto* adquirente = ui::moldura("fraAdquirente", QStringLiteral("Adquirente ou Encomendante"), this);
    auto* ga = new QGridLayout;
    lblUFAdquirente = ui::rotulo("lblUFAdquirente", QStringLiteral("Estado/UF"), adquirente);
    cboUFAdquirente = linhaExterior(ga, 0, 0, lblUFAdquirente, ui::lista("cboUFAdquirente", adquirente));
    lblCNPJAdquirente = ui::rotulo("lblCNPJAdquirente", QStringLiteral("CNPJ"), adquirente);
    txtCNPJAdquirente =
        linhaExterior(ga, 0, 2, lblCNPJAdquirente, ui::criar<ui::CaixaMascara>("txtCNPJAdquirente", adquirente));
    txtCNPJAdquirente->definirMascara(QStringLiteral("##.###.###/####-##"));
    auto* wa = new QWidget(adquirente);
    wa->setLayout(ga);
    ui::empilharWidget(wa);
    l->addWidget(adquirente);

    auto* quadro = ui::moldura("fraAdicoes", QStringLiteral("Lista de Adições da DI (Máximo 100)"), this);
    grdAdicoes = ui::empilhar(ui::criar<ui::Grade>("grdAdicoes", quadro));
    grdAdicoes->setMinimumHeight(100);
    auto* ba = new QWidget(quadro);
    auto* hb = new QHBoxLayout(ba);
    hb->setContentsMargins(0, 0, 0, 0);
    btnChamarIncluir = ui::botao("btnChamarIncluir", QStringLiteral("Incluir"), ba);
    btnExcluirAdicoes = ui::botao("btnExcluirAdicoes", QStringLiteral("Excluir"), ba);
    lblTotalAdicoes = ui::rotulo("lblTotalAdicoes", {}, ba);
    hb->addWidget(btnChamarIncluir);
    hb->addWidget(btnExcluirAdicoes);
    hb->addStretch();
    hb->addWidget(new QLabel(QStringLiteral("Total Adições:"), ba));
    hb->addWidget(lblTotalAdicoes);
    ui::empilharWidget(ba);
    l->addWidget(quadro, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total de Documentos Informados"), this));
    lblQtdeDoc = ui::rotulo("lblQtdeDoc", QStringLiteral("0"), this);
    rodape->addWidget(lblQtdeDoc);
    rodape->addStretch();
    btnExcluirDeclaracao = ui::botao("btnExcluirDeclaracao", QStringLiteral("&Excluir"), this);
    btnGravarDeclaracao = ui::botao("btnGravarDeclaracao", QStringLiteral("&Gravar"), this);
    btnLimparDeclaracao = ui::botao("btnLimparDeclaracao", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* p : {btnExcluirDeclaracao, btnGravarDeclaracao, btnLimparDeclaracao, btnSair})
        rodape->addWidget(p);
    l->addLayout(rodape);

    enterGrava(this,
               {txtCodigoExportador, txtDataRegistro, txtAFRMM, txtLocalImportacao, txtDataAduaneiro,
                txtCNPJAdquirente},
               btnGravarDeclaracao);
    // Stepping through the entries with the arrow keys doesn't apply the rule, since aplicarTipo
    // wipes the buyer's state and CNPJ each time it runs.
    connect(cboTipoImportacao, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas()) aplicarTipo();
    });
    connect(cboTransporteInternacional, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas()) aplicarTransporte();
    });
    connect(cboNumeroDocumento, &ui::Combo::abrindoLista, this, [this] {
        // The typed text is read before the combo is emptied, as it is the filter for the search.
        // Opening the list also runs msLimpar, so the declaration on screen is dropped and
        // declaracao_ returns to 0 until an entry is picked.
        const QString digitado = cboNumeroDocumento->texto();
        msLimpar();
        cboNumeroDocumento->limpar();
        if (transacao_ > 0)
            for (const auto& [id, texto] : mfListarDeclaracoes(transacao_, digitado))
                cboNumeroDocumento->adicionarItem(texto, id);
    });
    connect(cboNumeroDocumento, &ui::Combo::clique, this, [this] {
        // An index below 0 has no declaration id behind it, and arrow navigation must not load a
        // declaration for each entry passed.
        if (ui::Combo::navegandoComSetas() || cboNumeroDocumento->indice() < 0) return;
        msCarregarDeclaracao(cboNumeroDocumento->dadoSelecionado());
        focusNextChild();
    });
    connect(grdAdicoes, &ui::Grade::clique, this, [this] {
        // Row 0 is the header and column 0, of zero width, holds the addition's id. A click on the
        // header therefore gives adicao_ = 0 and disables the delete button.
        const int linha = grdAdicoes->linha();
        adicao_ = linha > 0 ? grdAdicoes->textoMatriz(linha, 0).toLong() : 0;
        btnExcluirAdicoes->setEnabled(adicao_ > 0);
    });
    connect(grdAdicoes, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdAdicoes->linha();
        const long id = linha > 0 ? grdAdicoes->textoMatriz(linha, 0).toLong() : 0;
        if (id > 0) abrirAdicao(id);
    });
    connect(btnChamarIncluir, &QPushButton::clicked, this, [this] { abrirAdicao(0); });
    connect(btnExcluirAdicoes, &QPushButton::clicked, this, [this] {
        if (adicao_ <= 0 || !perguntarExterior(QStringLiteral("Confirma a exclusão desta Adição ?"))) return;
        comum::mostrarResultado(mfExcluirAdicao(adicao_), this);
        // The id is forgotten and the grid read again whether or not the deletion succeeded, so
        // another deletion needs a new click on a row.
        adicao_ = 0;
        msMontarGridAdicoes();
        ui::focarSePuder(cboNumeroDocumento);
    });
    connect(btnGravarDeclaracao, &QPushButton::clicked, this, &frmExterior::msGravar);
    connect(btnExcluirDeclaracao, &QPushButton::clicked, this, &frmExterior::msExcluir);
    connect(btnLimparDeclaracao, &QPushButton::clicked, this, [this] {
        msLimpar();
        cboNumeroDocumento->limpar();
        cboNumeroDocumento->definirTexto(QString());
        declaracao_ = 0;
        ui::focarSePuder(cboNumeroDocumento);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmExterior::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The ids are taken before msLimpar, which uses them to count the item's declarations and to
    // look up the exporter's code.
    transacao_ = glParametro1;
    item_ = glParametro2;
    panProduto->setText(gsParametro1 + QStringLiteral(" -") + gsParametro2.toUpper());
    msLimpar();
}

// The buyer's state and CNPJ apply to types 2 and 3 only. Both are cleared on every call, even
// when the type stays within those two, so a caller that loads stored values must set them
// afterwards.
void frmExterior::aplicarTipo()
{
    const bool terceiro = escolhidoExterior(cboTipoImportacao) == 2 || escolhidoExterior(cboTipoImportacao) == 3;
    cboUFAdquirente->setEnabled(terceiro);
    txtCNPJAdquirente->setEnabled(terceiro);
    cboUFAdquirente->definirIndice(-1);
    txtCNPJAdquirente->definirTexto(QString());
}

// The AFRMM value belongs to transport 1 only. For any other it is cleared and disabled, while
// moving to 1 keeps what the field already holds.
void frmExterior::aplicarTransporte()
{
    const bool maritimo = escolhidoExterior(cboTransporteInternacional) == 1;
    if (!maritimo) txtAFRMM->clear();
    txtAFRMM->setEnabled(maritimo);
}

// Returns the form to a new declaration but leaves the number combo alone; callers that want it
// blank clear it themselves. The combos are filled before their defaults are chosen, since an id
// can only be selected once it is in the list. Type 1 and transport 7 are the defaults, so the
// buyer fields and the AFRMM value start disabled.
void frmExterior::msLimpar()
{
    txtDataRegistro->definirTexto(QString());
    txtDataAduaneiro->definirTexto(QString());
    txtCodigoExportador->clear();
    txtLocalImportacao->clear();
    txtAFRMM->clear();
    preencherExterior(cboEstadoDeclaracao, QStringLiteral("Estado"));
    preencherExterior(cboUFAdquirente, QStringLiteral("Estado"));
    cboEstadoDeclaracao->definirIndice(-1);
    preencherExterior(cboTipoImportacao, QStringLiteral("TipoImportacao"));
    escolherExterior(cboTipoImportacao, 1);
    aplicarTipo();
    preencherExterior(cboTransporteInternacional, QStringLiteral("TipoTransporte"));
    escolherExterior(cboTransporteInternacional, 7);
    aplicarTransporte();
    btnExcluirDeclaracao->setEnabled(false);
    // Additions hang from a saved declaration, so including one stays disabled until
    // msCarregarDeclaracao has loaded it.
    btnChamarIncluir->setEnabled(false);
    btnExcluirAdicoes->setEnabled(false);
    // With the id at 0, the next msGravar treats the data as a new declaration.
    declaracao_ = 0;
    lblQtdeDoc->setText(QString::number(mfContarDeclaracoes(transacao_, item_)));
    grdAdicoes->limpar();
    grdAdicoes->definirColunas(4);
    // One row, fixed, is the header alone. msMontarGridAdicoes relies on it when it cuts the grid
    // back to one row and adds the additions below.
    grdAdicoes->definirLinhas(1);
    grdAdicoes->definirLinhasFixas(1);
    grdAdicoes->definirSelecaoPorLinha(true);
    const QStringList titulos{QString(), QStringLiteral("Número"), QStringLiteral("Desconto"),
                              QStringLiteral("Cód.Fabricante")};
    const int larguras[] = {0, 900, 1300, 2500};
    for (int c = 0; c < 4; ++c) {
        grdAdicoes->definirTextoMatriz(0, c, titulos[c]);
        grdAdicoes->definirLarguraColuna(c, larguras[c]);
    }
    lblTotalAdicoes->clear();
    // The exporter is the transaction's party, by its code.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT Pessoa.Codigo FROM Transacao INNER JOIN Pessoa ON "
                                            "Transacao.PessoaID = Pessoa.PessoaID WHERE TransacaoID = ?"),
                             {qlonglong(transacao_)});
    // When the transaction has no matching party the field stays blank, as cleared above. The code
    // is only a suggestion: it can be edited, and loading a declaration replaces it with the
    // stored one.
    if (!rs.eof()) txtCodigoExportador->setText(rs.campo(0).toString().trimmed());
}

// Shows a stored declaration and makes it the current one. When the id isn't found it returns
// before touching the screen, so the previous state, declaracao_ included, remains.
void frmExterior::msCarregarDeclaracao(long plID)
{
    const std::optional<DeclaracaoImportacao> d = mfLerDeclaracao(plID);
    if (!d) return;
    declaracao_ = d->id;
    cboNumeroDocumento->definirTag(d->id);
    cboNumeroDocumento->definirTexto(d->numeroDI);
    escolherExterior(cboTipoImportacao, d->tpIntermedio);
    // This has to come before the buyer's state and CNPJ are set further down, because it clears
    // both.
    aplicarTipo();
    escolherExterior(cboTransporteInternacional, d->tpViaTransp);
    aplicarTransporte();
    escolherExterior(cboEstadoDeclaracao, d->estadoId);
    if (d->estadoIdTerceiro > 0) escolherExterior(cboUFAdquirente, d->estadoIdTerceiro);
    txtDataRegistro->definirTexto(d->dataRegistro.toString(QStringLiteral("dd/MM/yyyy")));
    txtDataAduaneiro->definirTexto(d->dataAduaneiro.toString(QStringLiteral("dd/MM/yyyy")));
    // aplicarTransporte has just set the enabled state from the stored transport, so the value is
    // shown for transport 1 and stays blank for the others.
    if (txtAFRMM->isEnabled()) txtAFRMM->setText(gfFormatarValor(d->vAFRMM));
    txtCodigoExportador->setText(d->codigoExportador);
    txtLocalImportacao->setText(d->localAduaneiro);
    if (!d->cnpj.isEmpty()) txtCNPJAdquirente->definirTexto(d->cnpj);
    btnChamarIncluir->setEnabled(true);
    btnExcluirDeclaracao->setEnabled(true);
    msMontarGridAdicoes();
    lblQtdeDoc->setText(QString::number(mfContarDeclaracoes(transacao_, item_)));
}

// Rebuilds the rows from the database for declaracao_, keeping the header. The delete button is
// disabled because the new rows have no clicked addition yet.
void frmExterior::msMontarGridAdicoes()
{
    grdAdicoes->definirLinhas(1);
    const QList<AdicaoImportacao> adicoes = mfListarAdicoes(declaracao_);
    // The tabs separate the four columns, starting with the hidden id. The number is padded to
    // three digits: 7 becomes "007" and 12 becomes "012", while a number that isn't numeric text
    // shows as "000".
    for (const AdicaoImportacao& a : adicoes)
        grdAdicoes->adicionarLinha(QString::number(a.id) + u'\t'
                                   + QString::number(a.numeroAdicao.toLong()).rightJustified(3, u'0') + u' ' + u'\t'
                                   + gfFormatarNumeroBrasil(a.valorDesconto, 2) + u'\t' + u' ' + a.codigoFabricante);
    lblTotalAdicoes->setText(QString::number(adicoes.size()));
    btnExcluirAdicoes->setEnabled(false);
}

void frmExterior::msGravar()
{
    ui::CursorOcupado cursor;
    const int n = giNivelExperiencia;
    const long tipo = escolhidoExterior(cboTipoImportacao);
    const long via = escolhidoExterior(cboTransporteInternacional);
    // The checks are chained with ||, so the first field that fails ends the save and the later
    // ones aren't tested in that attempt.
    if (!gfConsistirCampoObrigatorio(cboNumeroDocumento, lblNumeroDocumento, n)
        || !gfConsistirCampoNumericoOpcional(cboNumeroDocumento, lblNumeroDocumento, n)
        || !gfConsistirCampoLista(cboTipoImportacao, lblTipoImportacao, n)
        || !gfConsistirCampoData(txtDataRegistro, lblDataRegistro, n)
        || !gfConsistirCampoObrigatorio(txtCodigoExportador, lblCodigoExportador, n)
        || !gfConsistirCampoNumerico(txtCodigoExportador, lblCodigoExportador, n)
        || !gfConsistirCampoLista(cboTransporteInternacional, lblTransporte, n))
        return;
    // AFRMM is required for transport 1 only. For the others its label is marked correct, so that
    // a failure flagged while transport 1 was chosen doesn't stay on a field that no longer
    // counts.
    if (via == 1) {
        if (!gfConsistirCampoObrigatorio(txtAFRMM, lblAFRMM, n) || !gfConsistirCampoNumerico(txtAFRMM, lblAFRMM, n))
            return;
    } else {
        gfMarcarCampoCorreto(lblAFRMM);
    }
    // The same types that enable the buyer fields in aplicarTipo make them required here; the two
    // conditions must change together.
    if (tipo == 2 || tipo == 3) {
        if (!gfConsistirCampoLista(cboUFAdquirente, lblUFAdquirente, n)
            || !gfConsistirCampoObrigatorio(txtCNPJAdquirente, lblCNPJAdquirente, n)
            || !gfConsistirCampoCpfCnpj(txtCNPJAdquirente, lblCNPJAdquirente, n))
            return;
    } else {
        gfMarcarCampoCorreto(lblUFAdquirente);
        gfMarcarCampoCorreto(lblCNPJAdquirente);
    }
    if (!gfConsistirCampoLista(cboEstadoDeclaracao, lblEstadoDeclaracao, n)
        || !gfConsistirCampoData(txtDataAduaneiro, lblDataAduaneiro, n)
        || !gfConsistirCampoObrigatorio(txtLocalImportacao, lblLocal, n))
        return;
    // The question comes after every check has passed, so the user confirms only data that can be
    // sent to be saved.
    if (!perguntarExterior(QStringLiteral("Confirma a gravação ?"))) return;
    DeclaracaoImportacao d;
    d.id = declaracao_;
    d.transacaoId = transacao_;
    d.transacaoProdutoId = item_;
    // Only the part before the first " - " is the number: "123 - abc" gives "123", and a text
    // without that separator is used whole, trimmed.
    d.numeroDI = cboNumeroDocumento->texto().section(QStringLiteral(" - "), 0, 0).trimmed();
    d.dataRegistro = QDate::fromString(txtDataRegistro->texto(), QStringLiteral("dd/MM/yyyy"));
    d.codigoExportador = txtCodigoExportador->text();
    d.estadoId = escolhidoExterior(cboEstadoDeclaracao);
    d.dataAduaneiro = QDate::fromString(txtDataAduaneiro->texto(), QStringLiteral("dd/MM/yyyy"));
    d.localAduaneiro = txtLocalImportacao->text();
    d.tpViaTransp = via;
    d.vAFRMM = via == 1 ? numeroExterior(txtAFRMM->text()) : 0;
    d.tpIntermedio = tipo;
    // The unmasked text decides whether a CNPJ was typed, because the masked text of an empty
    // field may still hold the mask's punctuation. When there is one, it is stored with its mask.
    d.cnpj = txtCNPJAdquirente->textoSemMascara().trimmed().isEmpty() ? QString() : txtCNPJAdquirente->texto();
    d.estadoIdTerceiro = escolhidoExterior(cboUFAdquirente);
    // Noted before the save, because the reload below needs d.id to hold the new declaration's id
    // by then and the test would no longer tell new from old.
    const bool nova = d.id == 0;
    const comum::Resultado r = mfGravarDeclaracao(d);
    if (!comum::mostrarResultado(r, this)) return;
    // Reloading shows what was stored and sets declaracao_, which abrirAdicao passes on to the
    // addition form; opening that form first would give it id 0.
    msCarregarDeclaracao(d.id);
    if (nova) abrirAdicao(0);
    ui::focarSePuder(cboNumeroDocumento);
}

// Deletes the declaration on screen after confirmation. If the deletion fails the screen is kept
// as it was; otherwise the form and the number combo are cleared for a new entry.
void frmExterior::msExcluir()
{
    if (declaracao_ <= 0 || !perguntarExterior(QStringLiteral("Confirma a exclusão da D.I. e suas Adições ?"))) return;
    if (!comum::mostrarResultado(mfExcluirDeclaracao(declaracao_), this)) return;
    msLimpar();
    cboNumeroDocumento->limpar();
    cboNumeroDocumento->definirTexto(QString());
    ui::focarSePuder(cboNumeroDocumento);
}

// Opens the addition form for the current declaration, with 0 for a new addition or the id of the
// one to edit. declaracao_ must already be set.
void frmExterior::abrirAdicao(long plAdicaoID)
{
    // The global tells an edit (true) from an inclusion (false) and is set before the form is
    // obtained and shown.
    gbRetorno = plAdicaoID > 0;
    auto& a = ui::formulario<frmExteriorAdicao>();
    // The number is cut at " - " just as in msGravar, so the addition form gets the same number
    // that was saved.
    a.prepararAdicao(declaracao_, cboNumeroDocumento->texto().section(QStringLiteral(" - "), 0, 0).trimmed(),
                     txtDataRegistro->texto(), txtCodigoExportador->text(), plAdicaoID);
    a.mostrarModal();
    // The grid is read again after the modal form closes, whatever was done in it, to pick up
    // additions saved there.
    msMontarGridAdicoes();
}
