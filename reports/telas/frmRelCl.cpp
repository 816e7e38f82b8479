/*
 * Collects the filters for the client and supplier reports and either prints one of three layouts
 * or exports a spreadsheet. Lists are filled when opened, and for the searchable ones the chosen
 * id is kept in the combo's tag, where filtro() picks it up. Country, state, city and district
 * form a chain in which each level opens only after the one above is chosen, and the delivery
 * route is the alternative to the whole chain. Printing and exporting both start with
 * mfConsistirFiltros and share filtro(), so a new filter has to be added there to reach both.
 */
#include "reports/telas/frmRelCl.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/impressao_comerciais.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Leaves a combo with no rows, no text and a tag of "0", which the readers of the tag take as no
// choice.
void esvaziarComboPessoas(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(QStringLiteral("0"));
}

// A disabled combo counts as no choice whatever its tag holds, and a negative tag becomes 0: an
// enabled combo tagged 12 gives 12, the same one disabled gives 0.
long idComboPessoas(const ui::Combo* c) { return c->isEnabled() ? std::max(0L, c->tag().toLong()) : 0; }

} // namespace

frmRelCl::frmRelCl(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelCl"));
    setWindowTitle(QStringLiteral("Relatório de Clientes / Fornecedores"));
    auto* l = new QVBoxLayout(this);
    lblTitulo =
        ui::rotulo("lblTitulo",
                   QStringLiteral("Impressão do Relatório de Cadastro de Clientes, Fornecedores e Transportadores"),
                   this);
    l->addWidget(lblTitulo);

    auto* linha1 = new QHBoxLayout;
    fraTipo = new QGroupBox(QStringLiteral("Tipo do Relatório"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    auto* lt = new QVBoxLayout(fraTipo);
    optTipo = new ui::GrupoOpcoes(this);
    const char* tipos[] = {"Sintético", "Analítico", "Analítico Resumido"};
    for (int i = 0; i < 3; ++i) {
        // Read as UTF-8 because the captions have accented letters, which take two bytes each;
        // fromLatin1 would show two wrong characters for each.
        auto* o = new QRadioButton(QString::fromUtf8(tipos[i]), fraTipo);
        o->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        optTipo->adicionar(i, o);
        lt->addWidget(o);
    }
    linha1->addWidget(fraTipo);
    fraClasse = new QGroupBox(QStringLiteral("Classe"), this);
    fraClasse->setObjectName(QStringLiteral("fraClasse"));
    auto* lc = new QGridLayout(fraClasse);
    chkCliente = ui::marca("chkCliente", QStringLiteral("Cliente"), fraClasse);
    chkFornecedor = ui::marca("chkFornecedor", QStringLiteral("Fornecedor"), fraClasse);
    chkTransportador = ui::marca("chkTransportador", QStringLiteral("Transportador"), fraClasse);
    chkContato = ui::marca("chkContato", QStringLiteral("Contato"), fraClasse);
    lc->addWidget(chkCliente, 0, 0);
    lc->addWidget(chkFornecedor, 0, 1);
    lc->addWidget(chkTransportador, 1, 0);
    lc->addWidget(chkContato, 1, 1);
    linha1->addWidget(fraClasse);
    chkDesativado = ui::marca("chkDesativado", QStringLiteral("Somente os cadastros ativos"), this);
    linha1->addWidget(chkDesativado);
    l->addLayout(linha1);

    QGridLayout* g = new QGridLayout;
    int linha = 0;
    // Adds one row of label, list and clear button to the current grid. It captures g and linha by
    // reference, so whatever they hold at the time of the call decides where the row goes. The
    // combo and button come back through reference parameters, which is how the member pointers
    // get set. editavel governs both typing in the list and its Enter setting.
    const auto combo = [&](QWidget* rotulo, const char* nome, const char* limpar, ui::Combo*& cmb, QPushButton*& btn,
                           bool editavel) {
        cmb = new ui::Combo(this, editavel);
        cmb->setObjectName(QLatin1String(nome));
        cmb->definirEnterClica(editavel);
        ui::selecionarAoFocar(cmb);
        btn = ui::botao(limpar, QStringLiteral("X"), this);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(cmb, linha, 1);
        g->addWidget(btn, linha, 2);
        ++linha;
    };
    fraPessoa = new QGroupBox(QStringLiteral("Vendedor / Comprador"), this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* rotuloPessoa = ui::rotulo("lblPessoa", QStringLiteral("Nome/Razão Social"), this);
    combo(rotuloPessoa, "cmbPessoa", "btnLimparPessoa", cmbPessoa, btnLimparPessoa, true);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), this);
    combo(lblCusto, "cmbCusto", "btnLimparCusto", cmbCusto, btnLimparCusto, false);
    lblAtividade = ui::rotulo("lblAtividade", QStringLiteral("Atividade"), this);
    combo(lblAtividade, "cmbAtividade", "btnLimparAtividade", cmbAtividade, btnLimparAtividade, true);
    g->setColumnStretch(1, 1);
    // The row widgets were created as children of the form; adding the grid to this frame's layout
    // makes Qt reparent them to the frame.
    auto* lp = new QVBoxLayout(fraPessoa);
    lp->addLayout(g);
    l->addWidget(fraPessoa);

    fraZona = new QGroupBox(QStringLiteral("Zoneamento"), this);
    fraZona->setObjectName(QStringLiteral("fraZona"));
    auto* lz = new QVBoxLayout(fraZona);
    auto* opcoesZona = new QHBoxLayout;
    optZona = new ui::GrupoOpcoes(this);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Localidade") : QStringLiteral("Roteiro"), fraZona);
        o->setObjectName(QStringLiteral("optZona_%1").arg(i));
        optZona->adicionar(i, o);
        opcoesZona->addWidget(o);
    }
    lz->addLayout(opcoesZona);
    // A fresh grid and row 0 for the second frame. The combo lambda sees both through its
    // references, so the rows below land here and not in the grid already placed in fraPessoa.
    g = new QGridLayout;
    linha = 0;
    lblPais = ui::rotulo("lblPais", QStringLiteral("País"), this);
    combo(lblPais, "cmbPais", "btnLimparPais", cmbPais, btnLimparPais, true);
    lblUF = ui::rotulo("lblUF", QStringLiteral("Unidade Federativa"), this);
    combo(lblUF, "cmbUF", "btnLimparUF", cmbUF, btnLimparUF, true);
    lblCidade = ui::rotulo("lblCidade", QStringLiteral("Cidade"), this);
    combo(lblCidade, "cmbCidade", "btnLimparCidade", cmbCidade, btnLimparCidade, true);
    lblBairro = ui::rotulo("lblBairro", QStringLiteral("Bairro"), this);
    combo(lblBairro, "cmbBairro", "btnLimparBairro", cmbBairro, btnLimparBairro, true);
    lblRoteiro = ui::rotulo("lblRoteiro", QStringLiteral("Roteiro"), this);
    combo(lblRoteiro, "cmbRoteiro", "btnLimparRoteiro", cmbRoteiro, btnLimparRoteiro, true);
    g->setColumnStretch(1, 1);
    lz->addLayout(g);
    l->addWidget(fraZona);

    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Data do Cadastros de"), this);
    txtDataInicial = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), this);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), this);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    ui::selecionarAoFocar(txtDataInicial);
    ui::selecionarAoFocar(txtDataFinal);
    l->addLayout(ui::linhaCampo({lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal}));

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExportarExcell = ui::botao("btnExportarExcell", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnExportarExcell, btnLimpar, btnSair}));
    // Has to come last, because it connects the controls created above and needs their pointers
    // set.
    ligarControles();
}

// What the options, lists and buttons do.
void frmRelCl::ligarControles()
{

    // Contacts can be listed in layout 0 only. Choosing another layout unticks and disables the
    // box, and coming back to 0 enables it without ticking it again.
    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this](int i) {
        chkContato->setEnabled(i == 0);
        if (i != 0) chkContato->setChecked(false);
    });
    // Makes place and route exclude each other. Choosing the route empties and disables all four
    // place levels; choosing the place opens the country alone, keeps the lower three shut and
    // empties the route, so ids from both sides never reach the filter together.
    connect(optZona, &ui::GrupoOpcoes::clique, this, [this](int i) {
        const bool roteiro = i == 1;
        if (roteiro) {
            desabilitarDesde(0);
        } else {
            habilitarNivel(0);
            desabilitarDesde(1);
        }
        if (!roteiro) esvaziarComboPessoas(cmbRoteiro);
        cmbRoteiro->setEnabled(roteiro);
        btnLimparRoteiro->setEnabled(roteiro);
        lblRoteiro->setEnabled(roteiro);
    });
    // Records a choice and tells whether there was one. The tag is set to 0 first, so arrow
    // browsing or an empty selection returns false with no id kept, while a picked row stores its
    // data and returns true. The handlers below capture it by copy because this local is gone by
    // the time they run.
    const auto escolha = [](ui::Combo* c, bool tab) {
        c->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return false;
        c->definirTag(c->dadoSelecionado());
        if (tab) ui::enviarTab();
        return true;
    };
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbPessoa, fraPessoa, QStringLiteral("2"), false, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this, escolha] { escolha(cmbPessoa, true); });
    // This list has no clique handler and so no id in its tag; filtro() reads the selected row
    // instead.
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbAtividade, &ui::Combo::clique, this, [this, escolha] { escolha(cmbAtividade, true); });
    connect(cmbPais, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // The lower levels belong to the country chosen before, so they are emptied before its
        // list is rebuilt.
        desabilitarDesde(1);
        gfMontarComboPais(cmbPais, lblPais);
    });
    connect(cmbUF, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // Takes the id kept in the tag of the level above, as the city and district lists do in
        // turn. That tag must be set before this list opens, which holds because a level is
        // enabled only after its parent is chosen.
        gfMontarComboEstado(cmbUF, lblUF, cmbPais->tag().toLong());
    });
    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboCidade(cmbCidade, lblCidade, cmbUF->tag().toLong());
    });
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboBairro(cmbBairro, lblBairro, cmbCidade->tag().toLong());
    });
    connect(cmbRoteiro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbRoteiro, lblRoteiro, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    for (int n = 0; n < 4; ++n)
        connect(nivel(n), &ui::Combo::clique, this, [this, n, escolha] {
            // Lower levels are dropped even when the click turns out to be arrow browsing, since
            // the tag of this level is reset too and they would hang from no parent. Picking a
            // country (n = 0) shuts levels 1 to 3, then opens and focuses the state. At n = 3 the
            // call gets 4 and does nothing, and there is no next level to open.
            desabilitarDesde(n + 1);
            if (!escolha(nivel(n), false) || n == 3) return;
            habilitarNivel(n + 1);
            nivel(n + 1)->setFocus(Qt::OtherFocusReason);
        });
    connect(cmbRoteiro, &ui::Combo::clique, this, [this, escolha] { escolha(cmbRoteiro, false); });
    // Same order as nivel(), so one index serves both. Clearing the state (n = 1) empties it,
    // shuts city and district, and leaves the country as it was.
    const QPushButton* limpar[] = {btnLimparPais, btnLimparUF, btnLimparCidade, btnLimparBairro};
    for (int n = 0; n < 4; ++n)
        connect(limpar[n], &QPushButton::clicked, this, [this, n] {
            esvaziarComboPessoas(nivel(n));
            desabilitarDesde(n + 1);
            nivel(n)->setFocus(Qt::OtherFocusReason);
        });
    connect(btnLimparRoteiro, &QPushButton::clicked, this, [this] {
        esvaziarComboPessoas(cmbRoteiro);
        cmbRoteiro->setFocus(Qt::OtherFocusReason);
    });
    // Naming std::pair in the first entry fixes the type for the other two. The capture is written
    // c = c because c is a structured binding, which cannot be captured by its plain name before
    // C++20.
    for (const auto& [b, c] :
         {std::pair{btnLimparPessoa, cmbPessoa}, {btnLimparCusto, cmbCusto}, {btnLimparAtividade, cmbAtividade}})
        connect(b, &QPushButton::clicked, this, [c = c] { esvaziarComboPessoas(c); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelCl::btnImprimir_Click);
    connect(btnExportarExcell, &QPushButton::clicked, this, &frmRelCl::btnExportarExcell_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        optTipo->opcao(0)->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Only controls without an Enter setting of their own are listed; the editable combos got
    // theirs from definirEnterClica when they were created.
    for (QWidget* w : std::initializer_list<QWidget*>{chkCliente, chkFornecedor, chkTransportador, chkContato,
                                                      optTipo->opcao(0), optTipo->opcao(1), optTipo->opcao(2),
                                                      cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

// Maps 0 to 3 to country, state, city and district. Numbers outside the range are clamped, so 4
// would give the district; callers have to stop at 3 themselves.
ui::Combo* frmRelCl::nivel(int n) const
{
    ui::Combo* const niveis[] = {cmbPais, cmbUF, cmbCidade, cmbBairro};
    return niveis[std::clamp(n, 0, 3)];
}

// The clamp in nivel() does not cover the two arrays here, so piNivel must not be negative. A
// value of 4 is valid and skips the loop, which lets callers pass n + 1 from the last level.
void frmRelCl::desabilitarDesde(int piNivel)
{
    QLabel* const rotulos[] = {lblPais, lblUF, lblCidade, lblBairro};
    QPushButton* const botoes[] = {btnLimparPais, btnLimparUF, btnLimparCidade, btnLimparBairro};
    for (int n = piNivel; n < 4; ++n) {
        esvaziarComboPessoas(nivel(n));
        nivel(n)->setEnabled(false);
        ui::definirCorFundo(nivel(n), fraZona->palette().window().color());
        botoes[n]->setEnabled(false);
        rotulos[n]->setEnabled(false);
    }
}

// Opens a single level and leaves its contents alone; the emptying is done by desabilitarDesde.
// piNivel must be 0 to 3 because it indexes both arrays directly.
void frmRelCl::habilitarNivel(int piNivel)
{
    QLabel* const rotulos[] = {lblPais, lblUF, lblCidade, lblBairro};
    QPushButton* const botoes[] = {btnLimparPais, btnLimparUF, btnLimparCidade, btnLimparBairro};
    nivel(piNivel)->setEnabled(true);
    ui::definirCorFundo(nivel(piNivel), ui::corFundoCampo());
    botoes[piNivel]->setEnabled(true);
    rotulos[piNivel]->setEnabled(true);
}

void frmRelCl::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Set on loading and not in msLimpar, so the clear button leaves this box as the user has it.
    chkDesativado->setChecked(true);
    msLimpar();
}

void frmRelCl::msLimpar()
{
    optTipo->marcar(0);
    // With all four classes ticked, an untouched screen passes the class check in
    // mfConsistirFiltros.
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador, chkContato}) c->setChecked(true);
    esvaziarComboPessoas(cmbAtividade);
    optZona->marcar(0);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// Returns false at the first failed check. At least one class must be ticked, while the period is
// optional.
bool frmRelCl::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!chkCliente->isChecked() && !chkFornecedor->isChecked() && !chkTransportador->isChecked()
        && !chkContato->isChecked()) {
        const QString mensagem = QStringLiteral("Classe de Pessoa deve ser selecionada.");
        ui::definirCorTexto(fraClasse, kCorFalhaCampo);
        gfMostrarMensagemRodape(mensagem);
        // The footer shows the message at any experience level; the dialog is added only at level
        // 1.
        if (n == 1) ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        chkCliente->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Takes back the failure colour that an earlier attempt may have left on the frame.
    ui::definirCorTexto(fraClasse, Qt::blue);
    const QString vazia = QStringLiteral("__/__/____");
    // Compares with the blank mask, so the period is skipped only when both dates are untouched.
    // With just one filled in, both go through the date checks.
    if (txtDataInicial->texto() == vazia && txtDataFinal->texto() == vazia) return true;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, n)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroPessoas frmRelCl::filtro() const
{
    relatorios::FiltroPessoas f;
    f.cliente = chkCliente->isChecked();
    f.fornecedor = chkFornecedor->isChecked();
    f.transportador = chkTransportador->isChecked();
    // A disabled box does not count, even if ticked.
    f.contato = chkContato->isChecked() && chkContato->isEnabled();
    f.somenteAtivos = chkDesativado->isChecked();
    f.vendedorId = std::max(0L, cmbPessoa->tag().toLong());
    // Taken from the selected row, with 0 when none is selected.
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    f.atividadeId = std::max(0L, cmbAtividade->tag().toLong());
    f.paisId = idComboPessoas(cmbPais);
    f.estadoId = idComboPessoas(cmbUF);
    f.cidadeId = idComboPessoas(cmbCidade);
    f.bairroId = idComboPessoas(cmbBairro);
    f.roteiroId = idComboPessoas(cmbRoteiro);
    // A blank mask does not parse and gives an invalid QDate, so a period left open arrives as two
    // invalid dates.
    f.inicial = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    f.final = QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    return f;
}

relatorios::TextosPessoas frmRelCl::textos() const
{
    // Filled by position: cost centre, line of business, the four place levels, route, and the
    // seller last. All eight are texts, so swapping two would still compile and put them under the
    // wrong headings.
    return {cmbCusto->texto(),  cmbAtividade->texto(), cmbPais->texto(),    cmbUF->texto(),
            cmbCidade->texto(), cmbBairro->texto(),    cmbRoteiro->texto(), cmbPessoa->texto()};
}

void frmRelCl::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros() || !gfConfirmarImpressao()) return;
    // The option index is cast straight to the layout, so the order of the radio buttons must
    // match the values of LayoutPessoas. With nothing marked, a negative index is raised to 0, the
    // first layout.
    gfImprimirPessoas(static_cast<LayoutPessoas>(std::max(0, optTipo->indiceMarcado())), filtro(), textos(),
                      tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}

// Exports with the same filters as printing, but neither the layout option nor the descriptive
// texts take part. The user confirms first and picks the file afterwards.
void frmRelCl::btnExportarExcell_Click()
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exportação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    const QString arquivo =
        ui::dialogos().escolherArquivoSalvar(QStringLiteral("Exportar para planilha"),
                                             arquivos::juntarCaminho(arquivos::pastaPrograma(),
                                                                     QStringLiteral("clientes.xlsx")),
                                             QStringLiteral("Planilhas (*.xlsx)"));
    // An empty name means no file was chosen, so nothing is written.
    if (arquivo.isEmpty()) return;
    // The footer names the file only when the export reports success.
    if (gfExportarPlanilhaPessoas(filtro(), tag() == QLatin1String("1") ? 1 : 0, arquivo))
        gfMostrarMensagemRodape(QStringLiteral("Planilha gravada em ") + arquivo);
}
