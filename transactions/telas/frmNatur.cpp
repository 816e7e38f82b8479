// The nature register's controls and their handlers.
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/aba_natureza_lote.h"

#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "transactions/telas/campos_tela.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using transacoes::esvaziar;

namespace {

// Builds a right-aligned percentage box with two decimals and room for three whole digits, so
// 100.00 fits. The discount and rate boxes of the first tab are made here and so share one format.
ui::CaixaMascara* percentual(const char* nome, QWidget* pai)
{
    auto* t = ui::criar<ui::CaixaMascara>(nome, pai);
    t->setAlignment(Qt::AlignRight);
    t->definirFormato(QStringLiteral("##0.00"));
    t->setMaximumWidth(90);
    return t;
}

// Takes the text as a QString, so callers holding UTF-8 literals with accents must convert them
// first, as the loops over the two option tables do.
QRadioButton* opcao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* r = ui::criar<QRadioButton>(nome, pai);
    r->setText(texto);
    return r;
}

// The frame's own stacking layout holds the one the frame's controls go in.
template <class L>
L* dentro(QGroupBox* moldura)
{
    auto* l = new L;
    // The cast is unchecked: the frame must already have a box layout, or this is undefined
    // behaviour. Adding the new layout hands its ownership to the frame, so nobody deletes it by
    // hand.
    static_cast<QBoxLayout*>(moldura->layout())->addLayout(l);
    return l;
}

// The list drops down wide enough to show its longest item (the tax codes' texts
// are much longer than their boxes).
void listaPeloConteudo(ui::Combo* c)
{
    // Measured at each opening because the items change. The width is the widest item plus the
    // view's frame on both sides: 300 pixels of text with a 1 pixel frame gives 302. It is a
    // minimum, so a list that is already wider is not narrowed.
    QObject::connect(c, &ui::Combo::abrindoLista, c, [c] {
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 2 * c->view()->frameWidth());
    });
}

// Reads the company type as a set of decimal digits rather than one number: 14 holds both activity
// 1 and activity 4, while 4 holds just the latter. The order of the digits makes no difference.
bool temAtividade(char digito) { return QString::number(giTipoEmpresaID).contains(QLatin1Char(digito)); }

} // namespace

// The layout must come first: ligarEventos connects widgets through member pointers that
// montarLayout sets. Filling and clearing wait for aoCarregar.
frmNatur::frmNatur(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNatur"));
    setWindowTitle(QStringLiteral("Naturezas de Operação"));
    montarLayout();
    ligarEventos();
}

// Creates the window's controls and places them: two tabs, with the button row below both. The
// object names given here are separate from the member names, and the handlers work through the
// members. Nothing is connected here.
void frmNatur::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    lblTitulo = ui::rotulo("lblTitulo", "Manutenção no Cadastro de Natureza de Operação", this);
    principal->addWidget(lblTitulo);
    tabNatureza = ui::criar<ui::Abas>("tabNatureza", this);
    auto* geral = new QWidget;
    tabNatureza->addTab(geral, QStringLiteral("1. Dados Gerais"));
    // Created without a parent; addTab on the next line gives it to the tab widget, which then
    // owns it.
    abaLote = new AbaNaturezaLote;
    tabNatureza->addTab(abaLote, QStringLiteral("2. Alterações em Lote"));
    principal->addWidget(tabNatureza);
    auto* g = new QGridLayout(geral);

    auto* cabecalho = new QGridLayout;
    lblDescricao = ui::rotulo("lblDescricao", "Descrição", geral);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", geral);
    btnBinoculoNatureza = ui::botao("btnBinoculoNatureza", "...", geral);
    btnBinoculoNatureza->setToolTip(QStringLiteral("Pesquisar"));
    lblCodigo = ui::rotulo("lblCodigo", "Código/CFOP", geral);
    txtCodigo = ui::caixa("txtCodigo", geral, 10);
    lblAbreviacao = ui::rotulo("lblAbreviacao", "Abreviação para Impressão na Nota Fiscal", geral);
    txtAbreviacao = ui::caixa("txtAbreviacao", geral, 50);
    cabecalho->addWidget(lblDescricao, 0, 0);
    cabecalho->addWidget(cmbDescricao, 0, 1, 1, 3);
    cabecalho->addWidget(btnBinoculoNatureza, 0, 4);
    cabecalho->addWidget(lblCodigo, 1, 0);
    cabecalho->addWidget(txtCodigo, 1, 1);
    cabecalho->addWidget(lblAbreviacao, 1, 2);
    cabecalho->addWidget(txtAbreviacao, 1, 3, 1, 2);
    g->addLayout(cabecalho, 0, 0, 1, 3);

    fraClassificacao = ui::moldura("fraClassificacao", "Classificação (Descrição da Natureza de Operação)", geral);
    txtClassificacao = ui::empilhar(ui::criar<QPlainTextEdit>("txtClassificacao", fraClassificacao));
    txtClassificacao->setMaximumHeight(60);
    g->addWidget(fraClassificacao, 1, 0, 1, 3);

    fraNatureza = ui::moldura("fraNatureza", "Tipo de Transação / Movimento", geral);
    optNatureza = new ui::GrupoOpcoes(this);
    auto* ln = dentro<QGridLayout>(fraNatureza);
    // The number is the nature type itself and becomes the option's index in the group, so
    // indiceMarcado answers a type and not a position. The numbers are out of sequence because the
    // array's order is the order on screen.
    const struct {
        int tipo;
        const char* nome;
        const char* texto;
    } tipos[] = {{1, "optNatureza1", "Saidas / Vendas"},
                 {2, "optNatureza2", "Prestação de Serviço"},
                 {4, "optNatureza4", "Outras Saidas / Remessas"},
                 {7, "optNatureza7", "Devoluções de Compras"},
                 {5, "optNatureza5", "Entradas / Compras"},
                 {6, "optNatureza6", "Outras Entradas / Remessas"},
                 {8, "optNatureza8", "Devoluções de Vendas"}};
    int n = 0;
    for (const auto& t : tipos) {
        auto* r = opcao(t.nome, QString::fromUtf8(t.texto), fraNatureza);
        optNatureza->adicionar(t.tipo, r);
        // Fills downwards, four to a column: the fifth entry has n = 4 and lands on row 0 of
        // column 1, so the outgoing kinds and purchase returns fill the first column and the
        // others the second.
        ln->addWidget(r, n % 4, n / 4);
        ++n;
    }
    g->addWidget(fraNatureza, 2, 0, 1, 2);

    fraSenso = ui::moldura("fraSenso", "Lançamento Finaceiro", geral);
    optSenso = new ui::GrupoOpcoes(this);
    const char* sentidos[][2] = {{"optSenso0", "Entrada / Despesa"},
                                 {"optSenso1", "Saída / Receita"},
                                 {"optSenso2", "Fiscal / Não Financeiro"}};
    // These indices run from 0 to 2, while the functions of transacoes take a senso from 1 to 3.
    // Handlers therefore add 1: "Saída / Receita" is index 1 and senso 2.
    for (int i = 0; i < 3; ++i)
        optSenso->adicionar(i, ui::empilhar(opcao(sentidos[i][0], QString::fromUtf8(sentidos[i][1]), fraSenso)));
    g->addWidget(fraSenso, 2, 2);

    fraPlano = ui::moldura("fraPlano", "Plano de Contas", geral);
    auto* lp = dentro<QHBoxLayout>(fraPlano);
    lblPlano = ui::rotulo("lblPlano", "Conta", fraPlano);
    cmbPlano = ui::criar<ui::Combo>("cmbPlano", fraPlano);
    btnListarPlano = ui::botao("btnListarPlano", "...", fraPlano);
    lp->addWidget(lblPlano);
    lp->addWidget(cmbPlano, 1);
    lp->addWidget(btnListarPlano);
    g->addWidget(fraPlano, 3, 0, 1, 2);

    auto* lm = new QHBoxLayout;
    lblMensagem = ui::rotulo("lblMensagem", "Mensagem vinculada (Opcional)", geral);
    cboMensagem = ui::lista("cboMensagem", geral);
    btnBuscarObservacao = ui::botao("btnBuscarObservacao", "...", geral);
    lm->addWidget(lblMensagem);
    lm->addWidget(cboMensagem, 1);
    lm->addWidget(btnBuscarObservacao);
    g->addLayout(lm, 3, 2);

    fraCST = ui::moldura("fraCST", "CST - Código de Situação Tributária", geral);
    auto* lc = dentro<QGridLayout>(fraCST);
    lblPIS = ui::rotulo("lblPIS", "PIS/PASEP", fraCST);
    cmbPIS = ui::criar<ui::Combo>("cmbPIS", fraCST);
    lblCOFINS = ui::rotulo("lblCOFINS", "COFINS", fraCST);
    cmbCOFINS = ui::criar<ui::Combo>("cmbCOFINS", fraCST);
    lblIPI = ui::rotulo("lblIPI", "IPI", fraCST);
    cmbIPI = ui::criar<ui::Combo>("cmbIPI", fraCST);
    lblIPIEnq = ui::rotulo("lblIPIEnq", "Enquadramento IPI", fraCST);
    cmbIPIEnq = ui::criar<ui::Combo>("cmbIPIEnq", fraCST);
    // The counter ended at 7 after the nature options; without the reset the tax code rows would
    // start at grid row 7.
    n = 0;
    for (auto [l, c] : {std::pair<QLabel*, ui::Combo*>{lblPIS, cmbPIS}, {lblCOFINS, cmbCOFINS}, {lblIPI, cmbIPI}, {lblIPIEnq, cmbIPIEnq}}) {
        lc->addWidget(l, n, 0);
        lc->addWidget(c, n++, 1);
    }
    g->addWidget(fraCST, 4, 0, 1, 2);

    auto* taxas = new QVBoxLayout;
    fraDescontos = ui::moldura("fraDescontos", "Descontos Base Calculo ", geral);
    auto* ld = dentro<QGridLayout>(fraDescontos);
    lblBCDescPIS = ui::rotulo("lblBCDescPIS", "PIS (%)", fraDescontos);
    txtBCDescPIS = percentual("txtBCDescPIS", fraDescontos);
    lblBCDescCOFINS = ui::rotulo("lblBCDescCOFINS", "COFINS (%)", fraDescontos);
    txtBCDescCOFINS = percentual("txtBCDescCOFINS", fraDescontos);
    ld->addWidget(lblBCDescPIS, 0, 0);
    ld->addWidget(txtBCDescPIS, 0, 1);
    ld->addWidget(lblBCDescCOFINS, 1, 0);
    ld->addWidget(txtBCDescCOFINS, 1, 1);
    taxas->addWidget(fraDescontos);
    fraImpostos = ui::moldura("fraImpostos", "Aliquotas de Impostos", geral);
    auto* li = dentro<QGridLayout>(fraImpostos);
    lblImpostoI = ui::rotulo("lblImpostoI", "PIS (%)", fraImpostos);
    lblImpostoII = ui::rotulo("lblImpostoII", "COFINS (%)", fraImpostos);
    txtAliquotaPIS = percentual("txtAliquotaPIS", fraImpostos);
    txtAliquotaCOFINS = percentual("txtAliquotaCOFINS", fraImpostos);
    txtAliquotaSNTotal = percentual("txtAliquotaSNTotal", fraImpostos);
    txtAliquotaSNTotal->setToolTip(QStringLiteral("Informe a aliquota total do Simples Nacional sobre esta natureza."));
    txtAliquotaSNICMS = percentual("txtAliquotaSNICMS", fraImpostos);
    txtAliquotaSNICMS->setToolTip(
        QStringLiteral("Informe a aliquota somente do ICMS do Simples Nacional sobre esta natureza."));
    // The boxes of both tax regimes share these two rows, normal rates in column 1 and Simples
    // Nacional in column 2. aplicarAtividadesERegime shows one column and rewords the two labels,
    // so each label serves either box.
    li->addWidget(lblImpostoI, 0, 0);
    li->addWidget(txtAliquotaPIS, 0, 1);
    li->addWidget(txtAliquotaSNTotal, 0, 2);
    li->addWidget(lblImpostoII, 1, 0);
    li->addWidget(txtAliquotaCOFINS, 1, 1);
    li->addWidget(txtAliquotaSNICMS, 1, 2);
    taxas->addWidget(fraImpostos);
    g->addLayout(taxas, 4, 2);

    fraControle = ui::moldura("fraControle", "Controle do Sistema", geral);
    chkInfluencia = ui::marca("chkInfluencia", "Influênciar/Movimentar o Estoque", fraControle);
    chkFrenteCaixa = ui::marca("chkFrenteCaixa", "Utilizar esta Natureza de Operação no Frente de Caixa", fraControle);
    chkControlarTerceiro =
        ui::marca("chkControlarTerceiro", "Controlar Estoque de Terceiros no Processo de Produção", fraControle);
    chkControlarIndustriazacaoTerceiro = ui::marca(
        "chkControlarIndustriazacaoTerceiro", "Controlar Entrada de Itens para Industrialização de Terceiros", fraControle);
    chkNaoCalcularIcmsSt =
        ui::marca("chkNaoCalcularIcmsSt", "Não Calcular o ICMS nos Produtos c/ Substituição Tributária", fraControle);
    chkLivre = ui::marca("chkLivre", "Saída para  Área de Livre Comércio/Zona Franca de Manaus", fraControle);
    chkLeiTransparenciaFiscal =
        ui::marca("chkLeiTransparenciaFiscal", "Não Calcular os Impostos -  Lei da Transparência Fiscal", fraControle);
    for (QCheckBox* c : {chkInfluencia, chkFrenteCaixa, chkControlarTerceiro, chkControlarIndustriazacaoTerceiro,
                         chkNaoCalcularIcmsSt, chkLivre, chkLeiTransparenciaFiscal})
        ui::empilhar(c);
    g->addWidget(fraControle, 5, 0, 2, 2);

    // Builds one frame with its two options and returns them through the reference parameters. Qt
    // makes radio buttons with the same parent exclude each other, so giving each pair its own
    // frame keeps the ICMS choice independent of the IPI one without an option group.
    auto semDebito = [&](const char* nome, const char* titulo, QRadioButton*& isento, const char* nomeIsento,
                         QRadioButton*& outras, const char* nomeOutras) {
        QGroupBox* f = ui::moldura(nome, QString::fromUtf8(titulo), geral);
        auto* l = dentro<QHBoxLayout>(f);
        isento = opcao(nomeIsento, QStringLiteral("Isentas/Não Tributadas"), f);
        outras = opcao(nomeOutras, QStringLiteral("Outras"), f);
        l->addWidget(isento);
        l->addWidget(outras);
        return f;
    };
    auto* lado = new QVBoxLayout;
    fraICMS = semDebito("fraICMS", "ICMS - Sem Débito/Crédito", optIsento, "optIsento", optOutras, "optOutras");
    fraIPI = semDebito("fraIPI", "IPI - Sem Débito/Crédito", optIPIIsentas, "optIPIIsentas", optIPIOutras,
                       "optIPIOutras");
    lado->addWidget(fraICMS);
    lado->addWidget(fraIPI);
    fraFCI = ui::moldura("fraFCI", "Ficha C. Importação", geral);
    auto* lf = dentro<QHBoxLayout>(fraFCI);
    lblGerarFCI = ui::rotulo("lblGerarFCI", "Gerar FCI", fraFCI);
    cmbGerarFCI = ui::lista("cmbGerarFCI", fraFCI);
    lf->addWidget(lblGerarFCI);
    lf->addWidget(cmbGerarFCI, 1);
    lado->addWidget(fraFCI);
    g->addLayout(lado, 5, 2);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnExcluir = ui::botao("btnExcluir", "&Excluir", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnImportar = ui::botao("btnImportar", "Importar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnImportar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);
    // On a short screen each tab's fields scroll; the lot tab's buttons and the
    // window's below the tabs stay in view.
    geral->setObjectName(QStringLiteral("fraDadosGerais"));
    ui::rolarAcimaDosBotoes(geral);
    ui::rolarAcimaDosBotoes(abaLote, abaLote->btnGravarAliquota);
}
// Wires the controls. The searchable combos are filled when their list opens, and a choice is kept
// in the combo's tag as the record's id. The id therefore does not depend on the list's present
// contents, and other handlers read the tag, as listarEnquadramentos does with the IPI code.
void frmNatur::ligarEventos()
{
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                              QStringLiteral("Codigo"), QStringLiteral("Descricao"), false, false);
    });
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Moving through the items with the arrow keys must not load a record at every step, and a
        // click with no item selected has no id to take. In both cases the tag keeps its earlier
        // value.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontarNatureza();
    });
    connect(btnBinoculoNatureza, &QPushButton::clicked, this, &frmNatur::abrirPesquisa);
    connect(optSenso, &ui::GrupoOpcoes::clique, this, &frmNatur::aplicarSenso);

    connect(cmbPlano, &ui::Combo::abrindoLista, this, &frmNatur::listarPlanos);
    cmbPlano->definirEnterClica(true);
    connect(cmbPlano, &ui::Combo::clique, this, [this] {
        // Cleared before the guard, so walking the list with the arrows or ending with no item
        // leaves 0 here, not the id of the previous account. The other combos keep their old tag
        // in that case.
        cmbPlano->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPlano->indice() < 0) return;
        cmbPlano->definirTag(cmbPlano->dadoSelecionado());
        // A choice the program makes while loading moves no focus.
        if (cmbPlano->hasFocus()) ui::enviarTab();
    });
    connect(btnListarPlano, &QPushButton::clicked, this, &frmNatur::abrirPicker);

    const struct {
        ui::Combo* combo;
        const char* tabela;
    } codigos[] = {{cmbPIS, "TributacaoPIS"}, {cmbCOFINS, "TributacaoCOFINS"}, {cmbIPI, "TributacaoIPI"}};
    for (const auto& c : codigos) {
        // The handler below outlives this function and the local array, so the table name and the
        // combo are copied into it. The key column is the table name plus ID: TributacaoPIS gives
        // TributacaoPISID.
        const QString tabela = QLatin1String(c.tabela);
        ui::Combo* cb = c.combo;
        connect(cb, &ui::Combo::abrindoLista, this, [this, cb, tabela] {
            // The framing codes listed depend on the IPI code, so opening the IPI list already
            // drops the framing choice, even if the same IPI code is picked again.
            if (cb == cmbIPI) esvaziar(cmbIPIEnq);
            gfMontarComboPesquisa(cb, nullptr, tabela, tabela + QStringLiteral("ID"), QStringLiteral("Descricao"), {},
                                  false, false);
        });
    }
    connect(cmbIPIEnq, &ui::Combo::abrindoLista, this, &frmNatur::listarEnquadramentos);
    for (ui::Combo* cb : {cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq}) {
        // Shared by the click and the F5 key, so both pass the same guards and set the tag in the
        // same way. The combo is captured by value because cb changes with each turn of the loop.
        auto escolher = [cb] {
            if (ui::Combo::navegandoComSetas() || cb->indice() < 0) return;
            cb->definirTag(cb->dadoSelecionado());
        };
        connect(cb, &ui::Combo::clique, this, escolher);
        ui::aoTeclar(cb, [escolher](int& k, Qt::KeyboardModifiers) {
            if (k == ui::tecla::F5) escolher();
        });
    }
    connect(cboMensagem, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboMensagem, lblMensagem, QStringLiteral("Historico"), QStringLiteral("HistoricoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnBuscarObservacao, &QPushButton::clicked, this, &frmNatur::buscarObservacao);

    connect(btnGravar, &QPushButton::clicked, this, &frmNatur::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmNatur::excluir);
    // Clears the footer message as well as the fields, then returns the focus to the description,
    // where the next record is chosen.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfMostrarMensagemRodape(QString());
        msLimparCampos();
        cmbDescricao->setFocus();
    });
    connect(btnImportar, &QPushButton::clicked, this, [] {
        // The window is created by its registered name and can come back null, hence the test.
        // aoCarregar also disables the button when that name is not registered.
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmNaturImportarCFOP"))) f->mostrar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });

    // After the fillers, so the width follows the new items.
    for (ui::Combo* c : {cmbDescricao, cmbPlano, cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq, cboMensagem}) listaPeloConteudo(c);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtCodigo, txtAbreviacao, txtClassificacao, cmbPlano, cmbPIS,
                                                      cmbCOFINS, cmbIPI, cmbIPIEnq, txtBCDescPIS, txtBCDescCOFINS,
                                                      txtAliquotaPIS, txtAliquotaCOFINS, txtAliquotaSNTotal,
                                                      txtAliquotaSNICMS})
        ui::selecionarAoFocar(w);
    // Controls where Enter saves at once. cmbDescricao and cmbPlano are left out because
    // definirEnterClica gives Enter another job in them, and txtClassificacao because Enter starts
    // a new line in a multi-line box.
    QList<QWidget*> enterGrava{txtCodigo, txtAbreviacao, chkInfluencia, cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq,
                               txtBCDescPIS, txtBCDescCOFINS, txtAliquotaPIS, txtAliquotaCOFINS, txtAliquotaSNTotal,
                               txtAliquotaSNICMS};
    for (int i : optSenso->indices()) enterGrava << optSenso->opcao(i);
    for (QWidget* w : enterGrava) ui::enterPressiona(w, btnGravar);
}

// Prepares the form in an order that matters: aplicarAtividadesERegime sets simples_, which the
// lot tab receives further down. Moving that call below abaLote->aplicarRegime would give the tab
// a regime not yet worked out.
void frmNatur::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarCombos();
    aplicarAtividadesERegime();
    gfMostrarMensagemRodape(QString());
    msLimparCampos();
    btnImportar->setEnabled(ui::janelaRegistrada(QStringLiteral("frmNaturImportarCFOP")));
    // The tag is read when the lot tab asks, not now, so a later change to the form's tag is seen.
    // The function holds this form's pointer and must not be called after the form is gone.
    abaLote->permissao = [this] { return qint16(tag().toInt()); };
    connect(abaLote, &AbaNaturezaLote::sair, this, [this] { descarregar(); });
    abaLote->aplicarRegime(simples_);
    abaLote->msLimparAliquotas();
}

void frmNatur::msMontarCombos()
{
    // Emptied first so that loading again does not list the two choices twice. The numbers 1 and 2
    // are the data stored with the items, apart from their positions 0 and 1.
    cmbGerarFCI->limpar();
    cmbGerarFCI->adicionarItem(QStringLiteral("1 - SIM"), 1);
    cmbGerarFCI->adicionarItem(QStringLiteral("2 - NÃO"), 2);
}

// Adapts the form to the company. Activity digits 4 and 1 enable the point-of-sale and third-party
// stock boxes; with type 14 both are enabled, with type 1 just the second.
void frmNatur::aplicarAtividadesERegime()
{
    chkFrenteCaixa->setEnabled(temAtividade('4'));
    chkControlarTerceiro->setEnabled(temAtividade('1'));
    // The value 3 alone selects the PIS and COFINS rates; any other answer, 0 included, counts as
    // Simples Nacional.
    simples_ = gfPegarOptanteSimplesFederal() != 3;
    fraImpostos->setTitle(simples_ ? QStringLiteral("Simples Nacional") : QStringLiteral("Aliquotas de Impostos"));
    lblImpostoI->setText(simples_ ? QStringLiteral("TOTAL (%)") : QStringLiteral("PIS (%)"));
    lblImpostoII->setText(simples_ ? QStringLiteral("ICMS (%)") : QStringLiteral("COFINS (%)"));
    // Hiding a box does not empty it, so the pair out of view keeps whatever text it holds.
    txtAliquotaPIS->setVisible(!simples_);
    txtAliquotaCOFINS->setVisible(!simples_);
    txtAliquotaSNTotal->setVisible(simples_);
    txtAliquotaSNICMS->setVisible(simples_);
}

// Runs when the financial direction is clicked. The account is dropped because the accounts on
// offer follow the direction, then the nature types that do not belong to it are disabled and its
// default type is marked. Choosing index 0 works with senso 1, so the allowed types and the
// default are both those of senso 1.
void frmNatur::aplicarSenso(int piIndice)
{
    esvaziar(cmbPlano);
    const int senso = piIndice + 1;
    const QList<int> habilitados = transacoes::tiposNaturezaDoSenso(senso);
    for (int tipo : optNatureza->indices()) optNatureza->opcao(tipo)->setEnabled(habilitados.contains(tipo));
    optNatureza->marcar(transacoes::tipoNaturezaPadrao(senso));
}

// Filled at each opening, since the accounts offered depend on two choices that may have changed:
// the direction and the nature type. The two are combined by sensoPlanoContaLista, so neither
// should be passed to the combo directly.
void frmNatur::listarPlanos()
{
    const int senso = optSenso->indiceMarcado() + 1;
    gfMontarComboPlanoConta(cmbPlano, lblPlano,
                            transacoes::sensoPlanoContaLista(senso, optNatureza->indiceMarcado()));
}

// Opening the list discards the earlier framing choice before anything is listed, so closing it
// without picking leaves none. With a blank IPI tag the method stops there and the list stays
// empty, as there is no code to filter by.
void frmNatur::listarEnquadramentos()
{
    cmbIPIEnq->limpar();
    cmbIPIEnq->definirTag(QString());
    if (cmbIPI->tag().trimmed().isEmpty()) return;
    gfMontarComboEnquadramentoIPI(cmbIPIEnq, lblIPIEnq, cmbIPI->tag().toLong());
}

void frmNatur::abrirPicker()
{
    const int senso = optSenso->indiceMarcado() + 1;
    const struct {
        const char* legenda;
        const char* instrucao;
    } textos[] = {
        {"Plano de Contas Financeiro - Natureza de Operação - Despesas",
         "Selecione apenas contas de DESPESAS. (clique 2 vezes sobre a conta)"},
        {"Plano de Contas Financeiro - Natureza de Operação - Receitas",
         "Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)"},
        {"Plano de Contas Financeiro - Natureza de Operação - Fiscal/Não Financeiros",
         "Selecione apenas contas FISCAIS/NÃO FINANCEIROS. (clique 2 vezes sobre a conta)"},
    };
    // The rows follow senso 1 to 3: senso 2 takes row 1, the income texts. The bounds keep the
    // index inside the array, so a senso of 0 would take row 0 instead of reading before it.
    const auto& t = textos[qBound(0, senso - 1, 2)];
    // The picker answers the chosen account in glParametro1.
    comum::abrirModal(QStringLiteral("frmPPlan"), {.glParametro1 = 0L}, [&t](ui::Formulario& picker) {
        picker.setWindowTitle(QString::fromUtf8(t.legenda));
        // The label is looked up by its object name; if the picker has none by that name, the
        // window title still changes and the instruction is skipped.
        if (auto* l = picker.findChild<QLabel*>(QStringLiteral("lblSelecionar")))
            l->setText(QString::fromUtf8(t.instrucao));
    });
    if (glParametro1 > 0) msMontarComboPlanoConta();
}

// This search answers in glParametro2, unlike the account and message pickers, which use
// glParametro1. Zero or less means nothing was chosen and the record on screen stays. Otherwise
// the tag is set before msMontarNatureza, the same order as a click in cmbDescricao.
void frmNatur::abrirPesquisa()
{
    comum::abrirModal(QStringLiteral("frmPesNatur"), {.glParametro2 = 0L});
    if (glParametro2 <= 0) return;
    cmbDescricao->definirTag(glParametro2);
    msMontarNatureza();
}

void frmNatur::buscarObservacao()
{
    comum::abrirModal(QStringLiteral("frmCoHis"), {.glParametro1 = 0L});
    // The combo's list is filled on opening, so the chosen message may not be in it yet; it is
    // loaded by its id. A search closed with no choice deselects the current message, whereas
    // abrirPicker and abrirPesquisa then change nothing.
    if (glParametro1 > 0)
        gfCarregarComboRegistro(cboMensagem, lblMensagem, QStringLiteral("Historico"), QStringLiteral("HistoricoID"),
                                QStringLiteral("Descricao"), glParametro1);
    else
        cboMensagem->definirIndice(-1);
}
