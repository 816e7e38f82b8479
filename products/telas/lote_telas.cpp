/*
 * Builds the register filters and the ticked product list of the batch screens, and reads back
 * what the user chose. A filter keeps its chosen key in the combo's tag: opening the list loads
 * the rows, a click on a row copies its data to the tag, and the clear button empties it.
 * ControlesFiltroLote::ler gathers those keys with the other controls into a FiltroLote.
 * ListaLote::preencher shows items under keys made from their ids, and idsMarcados turns the
 * ticked keys back into ids.
 */
#include "products/telas/lote_telas.h"

#include "common/formatacao.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/listamarcavel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace produtos::telas {

// An empty tag converts to 0, the same value ler() gives for a filter the screen does not have.
long FiltroCadastro::chave() const { return combo->tag().toLong(); }

void FiltroCadastro::limparEscolha() const
{
    combo->limpar();
    combo->setEditText(QString());
    combo->definirTag(QString());
}

FiltroCadastro criarFiltroCadastro(QGridLayout* poGrade, int piLinha, QWidget* poPai, const char* psCombo,
                                   const char* psRotulo, const QString& psLegenda, const char* psLimpar,
                                   const QString& psTabela, const QString& psCampoID, const QString& psCampoTexto,
                                   const QString& psSegunda)
{
    FiltroCadastro f;
    f.rotulo = ui::rotulo(psRotulo, psLegenda, poPai);
    f.combo = ui::lista(psCombo, poPai);
    f.limpar = ui::botao(psLimpar, QStringLiteral("X"), poPai);
    f.limpar->setToolTip(QStringLiteral("Limpar"));
    poGrade->addWidget(f.rotulo, piLinha, 0);
    poGrade->addWidget(f.combo, piLinha, 1);
    poGrade->addWidget(f.limpar, piLinha, 2);
    ui::Combo* combo = f.combo;
    QLabel* rotulo = f.rotulo;
    // The lambda outlives this call, so it captures the table and field names by value. With the
    // combo as context, the connection ends when the combo is destroyed.
    QObject::connect(combo, &ui::Combo::abrindoLista, combo, [=] {
        gfMontarComboFixa(combo, rotulo, psTabela, psCampoID, psCampoTexto, false, psSegunda, false);
    });
    QObject::connect(combo, &ui::Combo::clique, combo, [combo] {
        // A click with no row selected leaves the tag as it was.
        if (combo->indice() >= 0) combo->definirTag(combo->dadoSelecionado());
    });
    // Captures a copy of f, since the local one is gone once the function returns; the copy holds
    // the same widget pointers.
    QObject::connect(f.limpar, &QPushButton::clicked, combo, [f] { f.limparEscolha(); });
    return f;
}

ListaLote::ListaLote(bool pbValor, QWidget* pai) : QWidget(pai), valor_(pbValor)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    lstItens = ui::criar<ui::ListaMarcavel>("lstItens", this);
    QStringList titulos{QStringLiteral("Sel"), QStringLiteral("Referência"), QStringLiteral("Descricao")};
    if (pbValor) titulos << QStringLiteral("Valor Venda  ");
    lstItens->definirColunas(titulos);
    lstItens->definirLarguraColuna(0, 500);
    lstItens->definirLarguraColuna(1, 1700);
    lstItens->definirLarguraColuna(2, pbValor ? 5500 : 6980);
    if (pbValor) {
        lstItens->definirLarguraColuna(3, 1600);
        lstItens->definirAlinhamentoColuna(3, Qt::AlignRight);
    }
    lstItens->setMinimumHeight(160);
    l->addWidget(lstItens, 1);
    auto* rodape = new QHBoxLayout;
    chkSelecionaTodos = ui::marca("chkSelecionaTodos", QStringLiteral("Marcar/Desmarcar Todos"), this);
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", this);
    pgbProgresso->setTextVisible(false);
    lblPorcentagem = ui::rotulo("lblPorcentagem", QString(), this);
    rodape->addWidget(chkSelecionaTodos);
    rodape->addWidget(pgbProgresso, 1);
    rodape->addWidget(lblPorcentagem);
    l->addLayout(rodape);
    // Uses clicked, which Qt emits for the user's click but not for setChecked. Resetting the box
    // in mostrarProgresso or limpar therefore leaves the ticks of the rows alone.
    connect(chkSelecionaTodos, &QCheckBox::clicked, this,
            [this](bool marcado) { lstItens->marcarTodos(marcado); });
    mostrarProgresso(false);
}

void ListaLote::mostrarProgresso(bool pbMostrar, int piTotal)
{
    pgbProgresso->setVisible(pbMostrar);
    lblPorcentagem->setVisible(pbMostrar);
    chkSelecionaTodos->setVisible(!pbMostrar);
    if (pbMostrar) {
        // One more than the rows, matched by the + 1 in progredir: with 4 rows the maximum is 5,
        // so the bar starts at 20 % and reaches 100 % after the fourth.
        pgbProgresso->setRange(0, piTotal + 1);
        progresso_ = ui::ProgressoLimitado();
        progredir(0);
    } else {
        chkSelecionaTodos->setChecked(false);
    }
}

void ListaLote::progredir(int piFeitos)
{
    // The limiter decides which steps are drawn; a refused step changes neither the bar nor the
    // text.
    if (!progresso_.passo(piFeitos + 1, pgbProgresso->maximum())) return;
    pgbProgresso->setValue(piFeitos + 1);
    lblPorcentagem->setText(QString::number(int(gfArredondar((piFeitos + 1) * 100.0 / pgbProgresso->maximum(), 0)))
                            + QStringLiteral(" %"));
    // Paints at once, because a loop such as the one in preencher does not return to the event
    // loop between rows.
    lblPorcentagem->repaint();
}

void ListaLote::limpar()
{
    lstItens->limpar();
    chkSelecionaTodos->setChecked(false);
}

void ListaLote::preencher(const QList<ItemLote>& itens)
{
    lstItens->limpar();
    if (itens.isEmpty()) {
        pgbProgresso->setVisible(false);
        lblPorcentagem->setVisible(false);
        return;
    }
    mostrarProgresso(true, int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        // The empty first text stands for the "Sel" column; the order must follow the titles set
        // in the constructor.
        QStringList textos{QString(), itens[i].codigo, itens[i].descricao};
        if (valor_) textos << gfFormatarValor(itens[i].valor) + QStringLiteral("  ");
        lstItens->adicionarItem(chaveItemLote(itens[i].id), textos);
        progredir(i + 1);
    }
    mostrarProgresso(false);
}

QList<long> ListaLote::idsMarcados() const
{
    QList<long> ids;
    for (int i = 0; i < lstItens->quantidade(); ++i)
        if (lstItens->marcado(i)) ids << idDaChaveLote(lstItens->chave(i));
    return ids;
}

FiltroLote ControlesFiltroLote::ler() const
{
    FiltroLote f;
    // A null pointer or a widget that is not a QLineEdit fails the cast, and the text keeps its
    // default.
    if (auto* t = qobject_cast<QLineEdit*>(referenciaInicial)) f.referenciaInicial = t->text();
    if (auto* t = qobject_cast<QLineEdit*>(referenciaFinal)) f.referenciaFinal = t->text();
    f.materiaPrima = materiaPrima && materiaPrima->isChecked();
    f.revenda = revenda && revenda->isChecked();
    f.nacional = nacional && nacional->isChecked();
    f.importado = importado && importado->isChecked();
    f.subGrupoID = subGrupo ? subGrupo->chave() : 0;
    f.unidadeID = unidade ? unidade->chave() : 0;
    f.marcaID = marca ? marca->chave() : 0;
    f.classificacaoID = classificacao ? classificacao->chave() : 0;
    f.centroCustoID = centroCusto ? centroCusto->chave() : 0;
    return f;
}

} // namespace produtos::telas
