/*
 * Lets the user tick several records in a list and hands their ids back to the caller. The caller
 * sets gsParametro1 before loading; aoCarregar() copies it to tipo_, which then decides the
 * columns and the query. The list itself is filled on activation, after the columns exist. Both
 * buttons at the bottom unload the form, and gsParametro3 carries the outcome.
 */
#include "shell/telas/frmPGene.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The caller's text must equal one of these exactly. With another value the form gets no columns
// and the list stays empty.
const QString kCaixa = QStringLiteral("Caixa");
const QString kConta = QStringLiteral("Conta Corrente");
} // namespace

frmPGene::frmPGene()
{
    setObjectName(QStringLiteral("frmPGene"));
    definirFilhoMdi(false);
    auto* fraOrdem = new QGroupBox(QStringLiteral("Ordenar por"), this);
    optProcurar = new ui::GrupoOpcoes(this);
    auto* layOrdem = new QHBoxLayout(fraOrdem);
    // The numbers are the option indexes used by aoCarregar() and msLimpar(), not positions: the
    // code option is drawn first but has index 2.
    for (auto [i, t] : {std::pair{2, "Código"}, std::pair{1, "Nome"}}) {
        auto* o = new QRadioButton(QString::fromUtf8(t), fraOrdem);
        o->setObjectName(QStringLiteral("optProcurar_%1").arg(i));
        optProcurar->adicionar(i, o);
        layOrdem->addWidget(o);
    }
    auto* fraBusca = new QGroupBox(QStringLiteral("Busca Rápida pelo Nome"), this);
    txtProcurar = ui::caixa("txtProcurar", fraBusca);
    btnProcurar = ui::botao("btnProcurar", QStringLiteral("..."), fraBusca);
    auto* layBusca = new QHBoxLayout(fraBusca);
    layBusca->addWidget(txtProcurar);
    layBusca->addWidget(btnProcurar);
    fraProgresso = new QGroupBox(QStringLiteral("Montando a Lista. Aguarde....."), this);
    pgbProgresso = new QProgressBar(fraProgresso);
    (new QVBoxLayout(fraProgresso))->addWidget(pgbProgresso);
    fraProgresso->setVisible(false);
    chkTodas = new QCheckBox(QStringLiteral("Marcar / Desmarcar todos"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    lstGenerico = new ui::ListaMarcavel(this);
    lstGenerico->setObjectName(QStringLiteral("lstGenerico"));
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Pesquisa/Busca Rápida"), this));
    l->addWidget(fraOrdem);
    l->addWidget(fraBusca);
    l->addWidget(fraProgresso);
    l->addWidget(chkTodas);
    l->addWidget(lstGenerico, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(btnRequisitar);
    b->addWidget(btnSair);
    l->addLayout(b);
    connect(chkTodas, &QCheckBox::toggled, lstGenerico, &ui::ListaMarcavel::marcarTodos);
    connect(btnProcurar, &QPushButton::clicked, this, &frmPGene::msProcurar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPGene::msRequisitar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Clearing the result keeps the caller from taking ids left over from an earlier use of
        // the global.
        gsParametro3.clear();
        descarregar();
    });
}

void frmPGene::aoCarregar()
{
    // Kept in a member because the list is built later, on activation, when the shared global may
    // already hold something else.
    tipo_ = gsParametro1;
    setWindowTitle(QStringLiteral("Pesquisa de ") + tipo_);
    gfCentralizarFormulario(this);
    msListItensCabecalho();
    // Only the name option can be used, and msLimpar() selects it.
    optProcurar->opcao(2)->setEnabled(false);
    msLimpar();
}

void frmPGene::msLimpar()
{
    optProcurar->marcar(1);
    txtProcurar->clear();
}

void frmPGene::aoAtivar() { msMontarLista(); }

void frmPGene::msListItensCabecalho()
{
    // Column 0 is the narrow tick column. The column counts, two here and four for accounts, must
    // match the cells that msMontarLista() adds per row.
    if (tipo_ == kCaixa) {
        lstGenerico->definirColunas({QStringLiteral("Sl"), QStringLiteral("Descrição/Nome")});
        lstGenerico->definirLarguraColuna(0, 350);
        lstGenerico->definirLarguraColuna(1, 8480);
    } else if (tipo_ == kConta) {
        lstGenerico->definirColunas({QStringLiteral("Sl"), QStringLiteral("Banco"), QStringLiteral("Conta Corrente"),
                                     QStringLiteral("Agência")});
        const int larguras[] = {350, 4780, 2500, 1200};
        for (int c = 0; c < 4; ++c)
            lstGenerico->definirLarguraColuna(c, larguras[c]);
    }
}

void frmPGene::msMontarLista()
{
    lstGenerico->limpar();
    QString sql;
    if (tipo_ == kCaixa)
        sql = QStringLiteral("SELECT DISTINCT ContaCaixaID AS ID, Descricao FROM ContaCaixa ORDER BY Descricao");
    else if (tipo_ == kConta)
        sql = QStringLiteral("SELECT DISTINCT C.ContaMovimentoID AS ID, P.Nome, C.Agencia, C.DigitoAgencia, C.Numero, "
                             "C.DigitoConta FROM ContaMovimento C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID "
                             "ORDER BY P.Nome, C.Agencia");
    else
        return;
    db::Recordset rs = goConexao->consultar(sql, {}, db::Cursor::Cliente);
    const int n = rs.recordCount();
    if (n > 0) {
        fraProgresso->setVisible(true);
        // The bar starts at 1 and feitos is raised before each move, so three rows give a maximum
        // of 4 and the steps 2, 3 and 4.
        pgbProgresso->setMaximum(n + 1);
        pgbProgresso->setValue(1);
    }
    // A missing check digit is shown as 0: number 1234 with a null digit reads "1234-0".
    auto digito = [](const db::Valor& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); };
    ui::ProgressoLimitado progresso;
    for (int feitos = 1; !rs.eof(); rs.moveNext()) {
        // Each row's key is the id behind a letter, so id 57 becomes "P57"; msRequisitar() strips
        // the letter again.
        const QString chave = QStringLiteral("P") + rs.campo(QStringLiteral("ID")).toString();
        if (tipo_ == kCaixa)
            lstGenerico->adicionarItem(chave, {QString(), rs.campo(QStringLiteral("Descricao")).toString()});
        else
            lstGenerico->adicionarItem(
                chave, {QString(), rs.campo(QStringLiteral("Nome")).toString(),
                        rs.campo(QStringLiteral("Numero")).toString() + QLatin1Char('-') + digito(rs.campo(QStringLiteral("DigitoConta"))),
                        rs.campo(QStringLiteral("Agencia")).toString() + QLatin1Char('-')
                            + digito(rs.campo(QStringLiteral("DigitoAgencia")))});
        progresso.moverBarra(pgbProgresso, ++feitos);
    }
    fraProgresso->setVisible(false);
}

void frmPGene::msProcurar()
{
    const QString procurado = txtProcurar->text();
    // Searches from the top in column 1 only, which is the description or the bank name, and stops
    // at the first match. Empty text matches the first row; without a match the current row stays.
    for (int i = 0; i < lstGenerico->quantidade(); ++i)
        if (lstGenerico->texto(i, 1).contains(procurado, Qt::CaseInsensitive)) {
            lstGenerico->definirAtual(i);
            lstGenerico->setFocus();
            return;
        }
}

void frmPGene::msRequisitar()
{
    QStringList ids;
    // mid(1, 9) skips the letter and keeps at most nine characters. Ticked rows "P12" and "P57"
    // give "12,57"; with nothing ticked the result is empty, the same as leaving through btnSair.
    for (int i = 0; i < lstGenerico->quantidade(); ++i)
        if (lstGenerico->marcado(i))
            ids << lstGenerico->chave(i).mid(1, 9).trimmed();
    gsParametro3 = ids.join(QLatin1Char(','));
    descarregar();
}
