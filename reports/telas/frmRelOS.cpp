/*
 * Builds the service-order filter form and passes its choices to the report in two shapes: ids and
 * dates for selection, and the visible texts for describing the filter. Three identical person
 * frames cover client, seller and technician and check themselves. Status and cost-centre lists
 * are filled when opened. Printing follows validation and confirmation, and both shapes are read
 * from the screen at that moment.
 */
#include "reports/telas/frmRelOS.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/impressao_comerciais.h"
#include "reports/telas/quadro_pessoa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates a masked date box that selects its content on focus, so typing replaces the old date.
// The parent passed in owns it, as usual in Qt.
ui::CaixaMascara* dataOS(QWidget* pai, const char* nome)
{
    auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
    c->setObjectName(QLatin1String(nome));
    ui::selecionarAoFocar(c);
    return c;
}

QString documentoOS(const filtros::QuadroPessoa* q) { return q->txtDocumento->text(); }

} // namespace

frmRelOS::frmRelOS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelOS"));
    setWindowTitle(QStringLiteral("Relatório de Ordem de Serviços"));
    auto* l = new QVBoxLayout(this);
    auto* linha1 = new QHBoxLayout;
    fraData = new QGroupBox(QStringLiteral("Filtro por Data"), this);
    fraData->setObjectName(QStringLiteral("fraData"));
    auto* gd = new QGridLayout(fraData);
    optData = new ui::GrupoOpcoes(this);
    // The position in this table becomes the option index that msLimpar and filtro() use, so
    // reordering the rows would change which date the report filters by.
    const struct {
        const char* nome;
        const char* texto;
    } opcoes[] = {{"optDataOS", "Ordem de Servico"}, {"optDataChamado", "Chamado"}, {"optDataConclusao", "Conclusão"}};
    for (int i = 0; i < 3; ++i) {
        // The captions are decoded as UTF-8 because "Conclusão" has an accented letter, which
        // Latin-1 decoding would garble. The object names are plain ASCII and need no such care.
        auto* o = new QRadioButton(QString::fromUtf8(opcoes[i].texto), fraData);
        o->setObjectName(QLatin1String(opcoes[i].nome));
        optData->adicionar(i, o);
        gd->addWidget(o, 0, i);
    }
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraData);
    txtDataInicial = dataOS(fraData, "txtDataInicial");
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraData);
    txtDataFinal = dataOS(fraData, "txtDataFinal");
    auto* datas = ui::linhaCampo({lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal});
    gd->addLayout(datas, 1, 0, 1, 3);
    linha1->addWidget(fraData);
    auto* g = new QGridLayout;
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), this);
    cboSituacao = new ui::Combo(this, false);
    cboSituacao->setObjectName(QStringLiteral("cboSituacao"));
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), this);
    g->addWidget(lblSituacao, 0, 0);
    g->addWidget(cboSituacao, 0, 1, 1, 2);
    g->addWidget(lblCusto, 1, 0);
    g->addWidget(cmbCusto, 1, 1);
    g->addWidget(btnLimparCusto, 1, 2);
    g->setColumnStretch(1, 1);
    linha1->addLayout(g, 1);
    l->addLayout(linha1);

    // The frames differ in captions and name prefixes; their layout and behaviour come from
    // QuadroPessoa.
    quadroCliente = new filtros::QuadroPessoa(this, QStringLiteral("Cliente"), QStringLiteral("optCliente"), 0, 1,
                                              QStringLiteral("Cliente"), QStringLiteral("Cliente"));
    quadroVendedor = new filtros::QuadroPessoa(this, QStringLiteral("Vendedor"), QStringLiteral("optVendedor"), 0, 1,
                                               QStringLiteral("Vendedor"), QStringLiteral("Vendedor"));
    quadroTecnico = new filtros::QuadroPessoa(this, QStringLiteral("Técnico"), QStringLiteral("optTecnico"), 0, 1,
                                              QStringLiteral("Técnico"), QStringLiteral("Tecnico"));
    // Seller and technician get their own class filter, while the client frame keeps the default
    // one.
    quadroVendedor->classes = QStringLiteral("2");
    quadroTecnico->classes = QStringLiteral("3");
    // The option names of the three frames: optClienteTodos / optCliente ...
    for (const auto& [q, nome] :
         {std::pair{quadroCliente, "Cliente"}, {quadroVendedor, "Vendedor"}, {quadroTecnico, "Tecnico"}}) {
        // The suffix is the unaccented name, so the third frame gets optTecnicoTodos and
        // optTecnico although its title is "Técnico".
        q->optTodos->setObjectName(QStringLiteral("opt%1Todos").arg(QLatin1String(nome)));
        q->optNomeado->setObjectName(QStringLiteral("opt%1").arg(QLatin1String(nome)));
        l->addWidget(q->moldura);
    }

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    // Filled on opening, so the rows are as recent as the last time the list was dropped down.
    connect(cboSituacao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboSituacaoFixa(cboSituacao, lblSituacao, QStringLiteral("8, 9, 13, 14, 26, 27, 28"));
    });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    // Drops both the rows and the text, since a leftover text would still be reported by textos().
    // The rows return the next time the list is opened.
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] {
        cmbCusto->limpar();
        cmbCusto->definirTexto(QString());
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelOS::btnImprimir_Click);
    // The reset comes first, so focus lands on a start date that already shows its default.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Enter prints from the dates and the cost centre.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelOS::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelOS::msLimpar()
{
    // Option 1 is the call date, the default basis for the period.
    optData->marcar(1);
    // The period covers the 30 days up to the work date: 31/03/2024 gives 01/03/2024 to
    // 31/03/2024.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    for (filtros::QuadroPessoa* q : {quadroCliente, quadroVendedor, quadroTecnico}) q->escolherTodos();
}

// The chain stops at the first failure, so later fields are not checked until earlier ones pass.
// The dates come before their order, and each person frame judges its own content.
bool frmRelOS::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, n)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n)
           && quadroCliente->consistir() && quadroVendedor->consistir() && quadroTecnico->consistir();
}

// Reads the screen into the report's filter without validating. Call it after mfConsistirFiltros,
// because a date text that does not parse would become an invalid QDate.
relatorios::FiltroOrdensServico frmRelOS::filtro() const
{
    relatorios::FiltroOrdensServico f;
    const int i = optData->indiceMarcado();
    // Index 0 is the order date and 2 the conclusion date. Anything else, such as no option
    // marked, falls back to the call date, matching the default set by msLimpar.
    f.data = i == 0   ? relatorios::DataOrdemServico::OrdemServico
             : i == 2 ? relatorios::DataOrdemServico::Conclusao
                      : relatorios::DataOrdemServico::Chamado;
    f.inicial = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    f.final = QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    // A negative index means no row is selected, and the id is then 0; the cost centre follows the
    // same rule.
    f.situacaoId = cboSituacao->indice() >= 0 ? cboSituacao->dadoSelecionado() : 0;
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    f.clienteId = quadroCliente->pessoaId();
    f.vendedorId = quadroVendedor->pessoaId();
    f.tecnicoId = quadroTecnico->pessoaId();
    return f;
}

// Fills the struct by position: status, cost centre, then document and name for client, seller and
// technician. All eight are strings, so a swapped pair would compile and mislabel the printed
// filter.
relatorios::TextosOrdensServico frmRelOS::textos() const
{
    return {cboSituacao->texto(),        cmbCusto->texto(),
            documentoOS(quadroCliente),  quadroCliente->cmbPessoa->texto(),
            documentoOS(quadroVendedor), quadroVendedor->cmbPessoa->texto(),
            documentoOS(quadroTecnico),  quadroTecnico->cmbPessoa->texto()};
}

void frmRelOS::btnImprimir_Click()
{
    // Lives to the end of the handler, past the print call.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelOS::msImprimir()
{
    // The filter is read once and used both for the report and for its description, so the two
    // cannot disagree. A form tag of "1" passes 1, any other tag passes 0.
    const relatorios::FiltroOrdensServico f = filtro();
    gfImprimirOrdensServico(f, relatorios::gfFiltroOrdensServico(f, textos()), tag() == QLatin1String("1") ? 1 : 0,
                            windowTitle());
    setFocus(Qt::OtherFocusReason);
}
