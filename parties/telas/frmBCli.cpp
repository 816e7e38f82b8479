#include "parties/telas/frmBCli.h"

#include "common/telas/abertura.h"
#include "parties/pesquisa_pessoas.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "common/telas/combos.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "platform/ui/teclado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Heights and tops of the advanced panel and the grid, closed and open (twips).
constexpr int kBuscaFechada = 240, kBuscaAberta = 2655;
constexpr int kMolduraGradeFechada = 5055, kMolduraGradeAberta = 2595;
constexpr int kGradeFechada = 4875, kGradeAberta = 2415;
constexpr int kTopoFormulario = 1000;

QGroupBox* quadro(const char* nome, const char* titulo, QWidget* pai)
{
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QLatin1String(nome));
    return g;
}

ui::Combo* comboBCli(const char* nome, QWidget* pai, bool editavel = true)
{
    auto* c = new ui::Combo(pai, editavel);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QPushButton* botaoLimpar(const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(QStringLiteral("X"), pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(ui::twipsParaPixelsX(300, pai));
    return b;
}

void esvaziar(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(0L);
}

// The click of a filter combo: the chosen row's id in the Tag, 0 without a choice.
void guardarEscolha(ui::Combo* c) { c->definirTag(c->indice() < 0 ? 0L : c->dadoSelecionado()); }

long idEscolhido(const ui::Combo* c) { return c->tag().toLong(); }
} // namespace

frmBCli::frmBCli(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmBCli"));
    setWindowTitle(QStringLiteral("Pesquisar Clientes / Fornecedores / Transportadores"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    fraClasse = quadro("fraClasse", "Classe", this);
    auto* lc = new QHBoxLayout(fraClasse);
    auto check = [&](QCheckBox*& c, const char* nome, const char* texto) {
        c = new QCheckBox(QString::fromUtf8(texto), fraClasse);
        c->setObjectName(QLatin1String(nome));
        lc->addWidget(c);
    };
    check(chkCliente, "chkCliente", "Cliente");
    check(chkFornecedor, "chkFornecedor", "Fornecedor");
    check(chkTransportador, "chkTransportador", "Transportador");
    check(chkContato, "chkContato", "Contato");
    fraPessoa = quadro("fraPessoa", "Pessoa", this);
    auto* lp = new QHBoxLayout(fraPessoa);
    optFisica = new QRadioButton(QStringLiteral("Física"), fraPessoa);
    optFisica->setObjectName(QStringLiteral("optTipoPessoa0"));
    optJuridica = new QRadioButton(QStringLiteral("Jurídica"), fraPessoa);
    optJuridica->setObjectName(QStringLiteral("optTipoPessoa1"));
    lp->addWidget(optFisica);
    lp->addWidget(optJuridica);
    topo->addWidget(fraClasse);
    topo->addWidget(fraPessoa);
    principal->addLayout(topo);

    fraDados = quadro("fraDados", "Dados", this);
    auto* ld = new QGridLayout(fraDados);
    int col = 0;
    for (const char* t : {"Dados Gerais", "Endereço Residencial", "Endereço Comercial", "Endereço Cobrança",
                          "Endereço Entrega", "Preferências"}) {
        auto* o = new QRadioButton(QString::fromUtf8(t), fraDados);
        o->setObjectName(QStringLiteral("optDados%1").arg(optDados.size()));
        optDados << o;
        ld->addWidget(o, 0, col++);
        connect(o, &QRadioButton::clicked, this, &frmBCli::msMontarCampoBusca);
    }
    auto* fraCampo = quadro("fraCampo", "Campo p/ Busca", fraDados);
    auto* lcb = new QHBoxLayout(fraCampo);
    cmbCampoDados = comboBCli("cmbCampoDados", fraCampo, false);
    btnLimparCampoDados = botaoLimpar("btnLimparCampoDados", fraCampo);
    lcb->addWidget(cmbCampoDados, 1);
    lcb->addWidget(btnLimparCampoDados);
    auto* fraPalavra = quadro("fraPalavra", "Palavra Chave", fraDados);
    auto* lpc = new QHBoxLayout(fraPalavra);
    txtCampo = new QLineEdit(fraPalavra);
    txtCampo->setObjectName(QStringLiteral("txtCampo"));
    lpc->addWidget(txtCampo);
    ld->addWidget(fraCampo, 1, 0, 1, 3);
    ld->addWidget(fraPalavra, 1, 3, 1, 3);
    principal->addWidget(fraDados);

    lblBusca = new QLabel(this);
    lblBusca->setObjectName(QStringLiteral("lblBusca"));
    lblBusca->setCursor(Qt::PointingHandCursor);
    principal->addWidget(lblBusca, 0, Qt::AlignRight);

    fraBuscaAvancada = quadro("fraBuscaAvancada", "", this);
    auto* la = new QHBoxLayout(fraBuscaAvancada);
    fraLocalidade = quadro("fraLocalidade", "Localidade", fraBuscaAvancada);
    auto* ll = new QGridLayout(fraLocalidade);
    fraPreferencias = quadro("fraPreferencias", "Preferencias", fraBuscaAvancada);
    auto* lf = new QGridLayout(fraPreferencias);
    la->addWidget(fraLocalidade);
    la->addWidget(fraPreferencias);
    auto linha = [](QGridLayout* l, QWidget* rotulo, ui::Combo* c, QPushButton* b) {
        const int n = l->rowCount();
        l->addWidget(rotulo, n, 0);
        l->addWidget(c, n, 1);
        l->addWidget(b, n, 2);
    };
    // Each filter: caption, combo and its clear button, in the frame's order.
    struct Filtro {
        const char* legenda;
        ui::Combo* frmBCli::*combo;
        const char* nomeCombo;
        QPushButton* frmBCli::*limpar;
        const char* nomeLimpar;
        bool preferencia;
    };
    const Filtro filtros[] = {
        {"Atividade", &frmBCli::cmbAtividade, "cmbAtividade", &frmBCli::btnLimparAtividade, "btnLimparAtividade", false},
        {"Estado", &frmBCli::cmbEstado, "cmbEstado", &frmBCli::btnLimparEstado, "btnLimparEstado", false},
        {"Cidade", &frmBCli::cmbCidade, "cmbCidade", &frmBCli::btnLimparCidade, "btnLimparCidade", false},
        {"Bairro", &frmBCli::cmbBairro, "cmbBairro", &frmBCli::btnLimparBairro, "btnLimparBairro", false},
        {"Tp. Pagto.", &frmBCli::cmbTipoPagamento, "cmbTipoPagamento", &frmBCli::btnLimparTipoPagamento,
         "btnLimparTipoPagamento", true},
        {"Cd. Pagto.", &frmBCli::cmbCondicoes, "cmbCondicoes", &frmBCli::btnLimparCondicoes, "btnLimparCondicoes",
         true},
        {"Vendedor", &frmBCli::cmbVendedor, "cmbVendedor", &frmBCli::btnLimparVendedor, "btnLimparVendedor", true},
        {"Transportador", &frmBCli::cmbTransportador, "cmbTransportador", &frmBCli::btnLimparTransportador,
         "btnLimparTransportador", true},
    };
    for (const Filtro& f : filtros) {
        QGroupBox* quadroDoFiltro = f.preferencia ? fraPreferencias : fraLocalidade;
        auto* legenda = new QLabel(QString::fromUtf8(f.legenda), quadroDoFiltro);
        this->*f.combo = comboBCli(f.nomeCombo, quadroDoFiltro);
        this->*f.limpar = botaoLimpar(f.nomeLimpar, quadroDoFiltro);
        linha(f.preferencia ? lf : ll, legenda, this->*f.combo, this->*f.limpar);
        if (f.combo == &frmBCli::cmbAtividade) {
            lblAtividade = legenda;
            lblAtividade->setObjectName(QStringLiteral("lblAtividade"));
        }
    }
    principal->addWidget(fraBuscaAvancada);

    fraGrid = new QFrame(this);
    fraGrid->setObjectName(QStringLiteral("fraGrid"));
    auto* lg = new QVBoxLayout(fraGrid);
    // The grid sits in the middle of its frame, 90 twips from each edge.
    const int margem = ui::twipsParaPixelsY((kMolduraGradeFechada - kGradeFechada) / 2, this);
    lg->setContentsMargins(margem, margem, margem, margem);
    grdPessoa = new ui::Grade(fraGrid);
    grdPessoa->setObjectName(QStringLiteral("grdPessoa"));
    lg->addWidget(grdPessoa);
    principal->addWidget(fraGrid);

    auto* rodape = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total de Registros:"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnMontar = new QPushButton(QStringLiteral("&Montar"), this);
    btnMontar->setObjectName(QStringLiteral("btnMontar"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(btnMontar);
    rodape->addWidget(btnLimpar);
    rodape->addWidget(btnSair);
    principal->addLayout(rodape);

    ligarFiltros();

    // The label opens and closes the panel and lights up under the mouse; the
    // rest of the dialog puts it out again.
    lblBusca->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(grdPessoa), grdPessoa->viewport(), static_cast<QWidget*>(this),
                       static_cast<QWidget*>(fraDados), static_cast<QWidget*>(fraPessoa),
                       static_cast<QWidget*>(fraClasse), static_cast<QWidget*>(fraLocalidade),
                       static_cast<QWidget*>(fraPreferencias)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    destacarBusca(false);
}

// What the filters, their clear buttons and the window's buttons do.
void frmBCli::ligarFiltros()
{
    // Clicks keep the chosen id in the Tag.
    for (ui::Combo* c : {cmbCampoDados, cmbAtividade, cmbEstado, cmbCidade, cmbBairro, cmbTipoPagamento, cmbCondicoes,
                         cmbVendedor, cmbTransportador})
        connect(c, &ui::Combo::clique, this, [c] { guardarEscolha(c); });

    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        if (optJuridica->isChecked())
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), false, {}, false);
        else
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("EstadoCivil"), QStringLiteral("EstadoCivilID"),
                              QStringLiteral("Descricao"), false, {}, false);
    });
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        esvaziar(cmbCidade);
        esvaziar(cmbBairro);
        gfMontarComboPesquisa(cmbEstado, nullptr, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("Nome"), {}, false, false);
    });
    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        if (idEscolhido(cmbEstado) > 0) gfMontarComboCidade(cmbCidade, nullptr, idEscolhido(cmbEstado));
    });
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        if (idEscolhido(cmbCidade) > 0) gfMontarComboBairro(cmbBairro, nullptr, idEscolhido(cmbCidade));
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        esvaziar(cmbCondicoes);
        gfMontarComboPesquisa(cmbTipoPagamento, nullptr, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        if (cmbTipoPagamento->indice() >= 0)
            gfMontarComboCondicaoPagamento(cmbCondicoes, nullptr, cmbTipoPagamento->dadoSelecionado(), false);
    });
    connect(cmbVendedor, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbVendedor, nullptr, QStringLiteral("2"), false, false, false); });
    // The head office and the operating units carry goods too.
    connect(cmbTransportador, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbTransportador, nullptr, QStringLiteral("6"), true, false, false); });

    connect(btnLimparCampoDados, &QPushButton::clicked, this, [this] {
        cmbCampoDados->definirIndice(-1);
        cmbCampoDados->definirTag(0L);
    });
    connect(btnLimparAtividade, &QPushButton::clicked, this, [this] { esvaziar(cmbAtividade); });
    connect(btnLimparEstado, &QPushButton::clicked, this, [this] {
        esvaziar(cmbEstado);
        esvaziar(cmbCidade);
        esvaziar(cmbBairro);
    });
    connect(btnLimparCidade, &QPushButton::clicked, this, [this] {
        esvaziar(cmbCidade);
        esvaziar(cmbBairro);
    });
    connect(btnLimparBairro, &QPushButton::clicked, this, [this] { esvaziar(cmbBairro); });
    connect(btnLimparTipoPagamento, &QPushButton::clicked, this, [this] { esvaziar(cmbTipoPagamento); });
    connect(btnLimparCondicoes, &QPushButton::clicked, this, [this] { esvaziar(cmbCondicoes); });
    connect(btnLimparVendedor, &QPushButton::clicked, this, [this] { esvaziar(cmbVendedor); });
    connect(btnLimparTransportador, &QPushButton::clicked, this, [this] { esvaziar(cmbTransportador); });

    connect(optFisica, &QRadioButton::clicked, this, [this] { lblAtividade->setText(QStringLiteral("Est. Civil")); });
    connect(optJuridica, &QRadioButton::clicked, this, [this] { lblAtividade->setText(QStringLiteral("Atividade")); });
    ui::aoDigitar(cmbAtividade, [this](int& c) { gfAcionarBotao(btnMontar, c); });
    connect(btnMontar, &QPushButton::clicked, this, &frmBCli::msMontarPesquisa);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        chkCliente->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdPessoa, &ui::Grade::cliqueDuplo, this, &frmBCli::escolherLinha);
}

void frmBCli::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), ui::twipsParaPixelsY(kTopoFormulario, this));
    msLimpar();
}

// The list shows every party's number: only groups with the screen may see it.

bool frmBCli::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type t = evento->type();
    if (objeto == lblBusca) {
        if (t == QEvent::Enter || t == QEvent::MouseMove) destacarBusca(true);
        if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && lblBusca->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint()))
            msAbrirFecharBusca();
    } else if (t == QEvent::Enter || t == QEvent::MouseMove) {
        destacarBusca(false);
    }
    return ui::Formulario::eventFilter(objeto, evento);
}

void frmBCli::destacarBusca(bool destacar)
{
    QFont f = lblBusca->font();
    f.setBold(destacar);
    lblBusca->setFont(f);
    ui::definirCorTexto(lblBusca, destacar ? QColor(Qt::red) : QColor(Qt::blue));
}

bool frmBCli::buscaAvancadaAberta() const
{
    return fraBuscaAvancada->height() != ui::twipsParaPixelsY(kBuscaFechada, fraBuscaAvancada);
}

void frmBCli::msAbrirFecharBusca() { definirBuscaAvancada(!buscaAvancadaAberta()); }

void frmBCli::definirBuscaAvancada(bool aberta)
{
    fraLocalidade->setVisible(aberta);
    fraPreferencias->setVisible(aberta);
    fraBuscaAvancada->setFlat(!aberta);
    fraBuscaAvancada->setFixedHeight(ui::twipsParaPixelsY(aberta ? kBuscaAberta : kBuscaFechada, this));
    lblBusca->setText(aberta ? QStringLiteral("Fechar Busca Avançada <<<") : QStringLiteral("Abrir Busca Avançada >>>"));
    fraGrid->setFixedHeight(ui::twipsParaPixelsY(aberta ? kMolduraGradeAberta : kMolduraGradeFechada, this));
    grdPessoa->setFixedHeight(ui::twipsParaPixelsY(aberta ? kGradeAberta : kGradeFechada, this));
}

int frmBCli::grupoEscolhido() const
{
    for (int i = 0; i < optDados.size(); ++i)
        if (optDados[i]->isChecked()) return i;
    return pessoas::kGrupoDadosGerais;
}

void frmBCli::msMontarCampoBusca()
{
    const int grupo = grupoEscolhido();
    cmbCampoDados->limpar();
    cmbCampoDados->definirTag(0L);
    int n = 1;
    static const char* gerais[] = {"CNPJ/CPF", "Código", "Razão/Nome", "Fantasia/Apelido", "Inscrição Estadual",
                                   "Data Fundação/Nascimento", "Inscrição Municipal", "Contato", "E-mail", "Site"};
    static const char* enderecos[] = {"Endereço", "Número", "Complemento", "CEP", "Fones I", "Fones II", "Fax",
                                      "Ponto de Referência"};
    if (grupo == pessoas::kGrupoDadosGerais)
        for (const char* t : gerais) cmbCampoDados->adicionarItem(QString::fromUtf8(t), n++);
    else if (grupo < pessoas::kGrupoPreferencias)
        for (const char* t : enderecos) cmbCampoDados->adicionarItem(QString::fromUtf8(t), n++);
    else
        cmbCampoDados->adicionarItem(QStringLiteral("Observações"), 1);
    cmbCampoDados->definirIndice(-1);
    cmbCampoDados->definirTag(0L);
    // Only the filters of the group can be changed; the others keep their choice.
    const bool gerais_ = grupo == pessoas::kGrupoDadosGerais;
    const bool endereco = !gerais_ && grupo < pessoas::kGrupoPreferencias;
    const bool preferencias = grupo == pessoas::kGrupoPreferencias;
    for (QWidget* w : {static_cast<QWidget*>(cmbAtividade), static_cast<QWidget*>(btnLimparAtividade)})
        w->setEnabled(gerais_);
    for (QWidget* w : {static_cast<QWidget*>(cmbEstado), static_cast<QWidget*>(cmbCidade),
                       static_cast<QWidget*>(cmbBairro), static_cast<QWidget*>(btnLimparEstado),
                       static_cast<QWidget*>(btnLimparCidade), static_cast<QWidget*>(btnLimparBairro)})
        w->setEnabled(endereco);
    for (QWidget* w : {static_cast<QWidget*>(cmbTipoPagamento), static_cast<QWidget*>(cmbCondicoes),
                       static_cast<QWidget*>(cmbVendedor), static_cast<QWidget*>(cmbTransportador),
                       static_cast<QWidget*>(btnLimparTipoPagamento), static_cast<QWidget*>(btnLimparCondicoes),
                       static_cast<QWidget*>(btnLimparVendedor), static_cast<QWidget*>(btnLimparTransportador)})
        w->setEnabled(preferencias);
}

void frmBCli::msConfigurarGridPessoa()
{
    grdPessoa->limpar();
    grdPessoa->definirColunas(6);
    grdPessoa->definirColunasFixas(0);
    grdPessoa->definirLinhas(1);
    grdPessoa->definirLinhasFixas(1);
    const int larguras[] = {0, 700, 800, 1600, 800, 5120};
    const char* titulos[] = {"", "Classe", "Tipo", "Cnpj/Cpf", "Código", "Razão Social/Nome"};
    for (int i = 0; i < 6; ++i) {
        grdPessoa->definirLarguraColuna(i, larguras[i]);
        grdPessoa->definirTextoMatriz(0, i, QString::fromUtf8(titulos[i]));
    }
    grdPessoa->definirAlinhamentoCelula(0, 3, Qt::AlignCenter);
    grdPessoa->definirAlinhamentoCelula(0, 4, Qt::AlignCenter);
    grdPessoa->definirSelecaoPorLinha(true);
}

void frmBCli::msLimpar()
{
    chkCliente->setChecked(true);
    optJuridica->setChecked(true);
    lblAtividade->setText(QStringLiteral("Atividade"));
    optDados[pessoas::kGrupoDadosGerais]->setChecked(true);
    for (ui::Combo* c : {cmbAtividade, cmbEstado, cmbCidade, cmbBairro, cmbTipoPagamento, cmbCondicoes, cmbVendedor,
                         cmbTransportador})
        esvaziar(c);
    txtCampo->clear();
    msConfigurarGridPessoa();
    msMontarCampoBusca();
    definirBuscaAvancada(false);
}

void frmBCli::prepararChamada(OrigemPesquisaPessoa origem)
{
    switch (origem) {
    case OrigemPesquisaPessoa::Menu:
    case OrigemPesquisaPessoa::Cadastro:
        break;
    case OrigemPesquisaPessoa::LimiteCredito:
        for (QCheckBox* c : {chkFornecedor, chkTransportador, chkContato}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        chkCliente->setEnabled(true);
        break;
    case OrigemPesquisaPessoa::VinculoNFe:
        for (QCheckBox* c : {chkCliente, chkContato}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        chkFornecedor->setChecked(true);
        chkTransportador->setChecked(true);
        break;
    }
}

void frmBCli::msMontarPesquisa()
{
    ui::CursorOcupado cursor;
    pessoas::CriteriosPesquisa c;
    if (chkCliente->isChecked()) c.classes << 1;
    if (chkFornecedor->isChecked()) c.classes << 4;
    if (chkTransportador->isChecked()) c.classes << 6;
    if (chkContato->isChecked()) c.classes << 12;
    c.tipoPessoa = optFisica->isChecked() ? 1 : 2;
    c.grupo = grupoEscolhido();
    c.campo = cmbCampoDados->tag().toInt();
    c.palavra = txtCampo->text();
    c.atividade = idEscolhido(cmbAtividade);
    c.estado = idEscolhido(cmbEstado);
    c.cidade = idEscolhido(cmbCidade);
    c.bairro = idEscolhido(cmbBairro);
    c.tipoLancamento = idEscolhido(cmbTipoPagamento);
    c.condicaoPagamento = idEscolhido(cmbCondicoes);
    c.vendedor = idEscolhido(cmbVendedor);
    c.transportador = idEscolhido(cmbTransportador);
    // On an error the grid keeps what it held; the error goes to the program's handler.
    const QList<pessoas::PessoaEncontrada> lista = pessoas::pesquisarPessoas(c);
    msConfigurarGridPessoa();
    if (lista.isEmpty()) return;
    const int total = int(lista.size());
    grdPessoa->definirLinhas(total + 1);
    // The first screenful shows at once, the rest fills from the event loop; the count moves
    // a few times a second, not once per party.
    grdPessoa->preencherAosPoucos(1, total, [this, lista, total](int n) {
        const auto& p = lista[n - 1];
        if (grdPessoa->progressoAgora())
            lblTotal->setText(QStringLiteral("Total de Registros: %1/%2").arg(n).arg(total));
        grdPessoa->definirTextoMatriz(n, 0, QString::number(p.id));
        grdPessoa->definirTextoMatriz(n, 1, p.classes);
        grdPessoa->definirTextoMatriz(n, 2, p.tipoPessoa == 1 ? QStringLiteral("Física") : QStringLiteral("Jurídica"));
        grdPessoa->definirTextoMatriz(n, 3, gfFormatarCpfCnpj(p.cpfCnpj, p.tipoPessoa));
        grdPessoa->definirTextoMatriz(n, 4, p.codigo);
        grdPessoa->definirTextoMatriz(n, 5, QLatin1Char(' ') + gfFormatarNomeProprio(p.nome));
    });
}

void frmBCli::escolherLinha()
{
    const int linha = grdPessoa->linha();
    if (linha < 1 || linha >= grdPessoa->linhas()) return;
    const long id = grdPessoa->textoMatriz(linha, 0).toLong();
    if (id <= 0) return;
    glParametro1 = id;
    gsParametro1 = QStringLiteral("CAD");
    descarregar();
}

long gfPesquisarPessoa(OrigemPesquisaPessoa origem)
{
    comum::abrirModal<frmBCli>({.glParametro1 = 0}, [&](frmBCli& f) { f.prepararChamada(origem); });
    const long escolhida = glParametro1 > 0 ? glParametro1 : 0;
    glParametro1 = 0;
    return escolhida;
}
