/*
 * Lets the user tick several parties in a list and hands their ids to the caller through the
 * gsParametro globals. aoCarregar takes the title and the roles from the caller, and aoAtivar then
 * has msMontarLista read the parties and fill the list bit by bit. The row keys carry the party
 * ids: msRequisitar gathers the keys of the ticked rows, writes the result to gsParametro3 and
 * unloads the window. The roles and the sort option must be set before msMontarLista runs, because
 * it reads the parties by them.
 */
#include "parties/telas/frmPPessoa.h"

#include "parties/selecao_pessoas.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Indexes of the options in optOrdem. They also end up in the object names, so the option for the
// name is "optOrdem_1".
constexpr int kOrdemNome = 1;
constexpr int kOrdemCodigo = 2;
} // namespace

frmPPessoa::frmPPessoa(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPPessoa"));
    setWindowTitle(QStringLiteral("Pesquisa Pessoa"));
    definirFilhoMdi(false);
    lstPessoa = ui::criar<ui::ListaMarcavel>("lstPessoa", this);
    lstPessoa->definirColunas(
        {QStringLiteral("Sl"), QStringLiteral("CNPJ/CPF"), QStringLiteral("Código"), QStringLiteral("Descricao")});
    const int larguras[] = {350, 1700, 800, 5980};
    for (int c = 0; c < 4; ++c) lstPessoa->definirLarguraColuna(c, larguras[c]);
    auto* fraOrdem = ui::criar<QGroupBox>("fraOrdem", this);
    fraOrdem->setTitle(QStringLiteral("Ordenar por"));
    optOrdem = new ui::GrupoOpcoes(this);
    auto* layOrdem = new QHBoxLayout(fraOrdem);
    for (auto [i, t] : {std::pair{kOrdemNome, "Nome"}, std::pair{kOrdemCodigo, "Código"}}) {
        auto* o = new QRadioButton(QString::fromUtf8(t), fraOrdem);
        o->setObjectName(QStringLiteral("optOrdem_%1").arg(i));
        optOrdem->adicionar(i, o);
        layOrdem->addWidget(o);
    }
    auto* fraBusca = ui::criar<QGroupBox>("fraBusca", this);
    fraBusca->setTitle(QStringLiteral("Busca Rápida pelo Nome"));
    txtProcurar = ui::caixa("txtProcurar", fraBusca);
    btnProcurar = ui::botao("btnProcurar", QStringLiteral("..."), fraBusca);
    auto* layBusca = new QHBoxLayout(fraBusca);
    layBusca->addWidget(txtProcurar);
    layBusca->addWidget(btnProcurar);
    fraProgresso = ui::criar<QGroupBox>("fraProgresso", this);
    fraProgresso->setTitle(QStringLiteral("Montando a Lista. Aguarde....."));
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", fraProgresso);
    (new QVBoxLayout(fraProgresso))->addWidget(pgbProgresso);
    fraProgresso->setVisible(false);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);

    auto* l = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(fraOrdem);
    filtros->addWidget(fraBusca, 1);
    l->addLayout(filtros);
    l->addWidget(fraProgresso);
    l->addWidget(lstPessoa, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnRequisitar);
    b->addWidget(btnSair);
    l->addLayout(b);

    connect(btnProcurar, &QPushButton::clicked, this, &frmPPessoa::procurar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPPessoa::msRequisitar);
    // Leaving without a choice empties gsParametro3 first, so the caller does not take ids left
    // there by an earlier selection.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro3.clear();
        descarregar();
    });
}

void frmPPessoa::aoCarregar()
{
    setWindowTitle(QStringLiteral("Pesquisa de ") + gsParametro1);
    // Kept in a member because the list is read later, on activation, when the global may already
    // hold something else.
    classes_ = gsParametro2;
    gfCentralizarFormulario(this);
    optOrdem->marcar(kOrdemNome);
    txtProcurar->clear();
}

void frmPPessoa::aoAtivar() { msMontarLista(); }

void frmPPessoa::msMontarLista()
{
    const QList<pessoas::PessoaSelecionavel> lista =
        pessoas::lerPessoasDasClasses(pessoas::lerListaClasses(classes_), optOrdem->marcado(kOrdemNome));
    if (!lista.isEmpty()) {
        fraProgresso->setVisible(true);
        // The bar starts at 1 and row i sets it to i + 2, so the last row lands exactly on the
        // maximum. With 3 parties the maximum is 4 and the rows give 2, 3 and 4.
        pgbProgresso->setMaximum(int(lista.size()) + 1);
        pgbProgresso->setValue(1);
    }
    // Every activation builds the list again, so the old rows must go first or the parties would
    // appear twice.
    lstPessoa->limpar();
    // The first screenful shows at once, the rest fills from the event loop; the bar moves a few
    // times a second, not once per party.
    lstPessoa->preencherAosPoucos(
        int(lista.size()),
        [this, lista](int i) {
            const pessoas::PessoaSelecionavel& p = lista[i];
            // The key is "P" plus the party id, such as "P57" for id 57; msRequisitar relies on
            // this form. The lambda holds its own copy of lista, since rows are still added after
            // this method has returned.
            lstPessoa->adicionarItem(QStringLiteral("P") + QString::number(p.id),
                                     {QString(), gfFormatarCpfCnpj(p.cpfCnpj, p.tipoPessoa),
                                      pessoas::formatarCodigoPessoa(p.codigo), p.nome});
            if (lstPessoa->progressoAgora()) pgbProgresso->setValue(i + 2);
        },
        [this] { fraProgresso->setVisible(false); });
}

void frmPPessoa::procurar()
{
    const QString procurado = txtProcurar->text().trimmed();
    if (procurado.isEmpty()) return;
    // The search starts at the top on each click and stops at the first name that contains the
    // text, in upper or lower case. Column 3 is the name.
    for (int i = 0; i < lstPessoa->quantidade(); ++i)
        if (lstPessoa->texto(i, 3).contains(procurado, Qt::CaseInsensitive)) {
            lstPessoa->definirAtual(i);
            lstPessoa->setFocus();
            return;
        }
}

void frmPPessoa::msRequisitar()
{
    QStringList marcadas;
    for (int i = 0; i < lstPessoa->quantidade(); ++i)
        if (lstPessoa->marcado(i)) marcadas << lstPessoa->chave(i);
    gsParametro3 = pessoas::juntarIdsDasChaves(marcadas);
    descarregar();
}
