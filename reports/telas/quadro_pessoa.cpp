#include "reports/telas/quadro_pessoa.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace filtros {

QuadroPessoa::QuadroPessoa(QWidget* pai, const QString& psTitulo, const QString& psOpcao, int piTodos, int piNomeado,
                           const QString& psRotulo, const QString& psSufixo)
    : QObject(pai), todos_(piTodos), nomeado_(piNomeado)
{
    moldura = new QGroupBox(psTitulo, pai);
    moldura->setObjectName(QStringLiteral("fra") + psSufixo);
    auto* g = new QGridLayout(moldura);
    opcoes = new ui::GrupoOpcoes(this);
    optTodos = new QRadioButton(QStringLiteral("Todos"), moldura);
    optTodos->setObjectName(QStringLiteral("%1_%2").arg(psOpcao).arg(piTodos));
    optNomeado = new QRadioButton(psRotulo, moldura);
    optNomeado->setObjectName(QStringLiteral("%1_%2").arg(psOpcao).arg(piNomeado));
    opcoes->adicionar(piTodos, optTodos);
    opcoes->adicionar(piNomeado, optNomeado);
    txtDocumento = new QLineEdit(moldura);
    txtDocumento->setObjectName(QStringLiteral("txt") + psSufixo);
    txtDocumento->setMaxLength(18);
    btnRaio = new QPushButton(QStringLiteral("..."), moldura);
    btnRaio->setObjectName(QStringLiteral("btnRaio") + psSufixo);
    cmbPessoa = new ui::Combo(moldura, true);
    cmbPessoa->setObjectName(QStringLiteral("cmb") + psSufixo);
    cmbPessoa->definirEnterClica(true);
    g->addWidget(optTodos, 0, 0);
    g->addWidget(optNomeado, 0, 1);
    g->addWidget(txtDocumento, 0, 2);
    g->addWidget(btnRaio, 0, 3);
    g->addWidget(cmbPessoa, 1, 0, 1, 4);
    g->setColumnStretch(2, 1);

    connect(opcoes, &ui::GrupoOpcoes::clique, this, [this](int i) {
        aplicarOpcao(i == todos_);
        if (i == nomeado_) txtDocumento->setFocus(Qt::OtherFocusReason);
    });
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbPessoa, optNomeado, classes, false, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this] {
        cmbPessoa->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPessoa->indice() < 0) return;
        cmbPessoa->definirTag(cmbPessoa->dadoSelecionado());
        txtDocumento->setText(gfPegarCpfCnpjPessoa(cmbPessoa->dadoSelecionado()));
        ui::enviarTab();
    });
    connect(btnRaio, &QPushButton::clicked, this, [this] {
        // The search checks tell the status bar only, whatever the user's level.
        if (!gfConsistirCampoObrigatorio(txtDocumento, optNomeado, 2)) return;
        if (!gfConsistirCampoNumericoOpcional(txtDocumento, optNomeado, 2)) return;
        if (gfLocalizarPessoaCpfCnpj(txtDocumento->text(), txtDocumento, optNomeado, cmbPessoa, classes))
            ui::enviarTab();
    });
    ui::enterPressiona(txtDocumento, btnRaio);
    ui::selecionarAoFocar(txtDocumento);
    ui::selecionarAoFocar(cmbPessoa);
    aplicarOpcao(true);
}

bool QuadroPessoa::todos() const { return !opcoes->marcado(nomeado_); }

long QuadroPessoa::pessoaId() const { return todos() ? 0 : std::max(0L, cmbPessoa->tag().toLong()); }

void QuadroPessoa::escolherTodos() { opcoes->marcar(todos_); }

bool QuadroPessoa::consistir() const
{
    return todos() || gfConsistirCampoPesquisa(cmbPessoa, optNomeado, giNivelExperiencia);
}

void QuadroPessoa::aplicarOpcao(bool pbTodos)
{
    if (pbTodos) {
        txtDocumento->clear();
        cmbPessoa->limpar();
        cmbPessoa->definirTexto(QString());
        cmbPessoa->definirTag(QStringLiteral("0"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocumento, cmbPessoa, btnRaio}) w->setEnabled(!pbTodos);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocumento, cmbPessoa})
        ui::definirCorFundo(w, pbTodos ? moldura->palette().window().color() : ui::corFundoCampo());
}

} // namespace filtros
