/*
 * Drives a configurable window for maintaining a table of value bands: a grid of the bands over
 * fields for the start, the end and the extra figures named by the configuration. A click on a row
 * loads that band afresh into the fields and keeps its identifier in id_, where 0 stands for a new
 * band. Saving checks the fields, then the neighbouring bands, asks for confirmation and writes;
 * deleting acts on the loaded band. After either succeeds the grid is read again, so it follows
 * what is stored.
 */
#include "receivables/telas/janela_faixas.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace contas::telas {

namespace {

// Grid cells and edit fields share this format, so a figure reads the same in both apart from the
// grid's suffix.
QString valorFaixa(double v) { return gfFormatarNumeroBrasil(v, 2); }

} // namespace

// Takes over the configuration and builds one label and field for each entry in campos. The table
// behind config_.tabela is not owned: the pointer must be set before the window loads and stay
// valid while the window is in use, as the methods dereference it without a check.
JanelaFaixas::JanelaFaixas(ConfiguracaoFaixas pcConfiguracao, QWidget* pai)
    : ui::Formulario(pai), config_(std::move(pcConfiguracao))
{
    setObjectName(config_.nomeForm);
    setWindowTitle(config_.titulo);
    auto* l = new QVBoxLayout(this);
    if (!config_.cabecalho.isEmpty()) l->addWidget(ui::rotulo("lblCabecalho", config_.cabecalho, this));
    grdFaixa = ui::criar<ui::Grade>("grdFaixa", this);
    grdFaixa->definirSelecaoPorLinha(true);
    l->addWidget(grdFaixa, 1);

    auto* g = new QGridLayout;
    lblInicial = ui::rotulo("lblInicial", QStringLiteral("Valor Inicial"), this);
    txtInicial = ui::caixa("txtInicial", this);
    lblFinal = ui::rotulo("lblFinal", QStringLiteral("Valor Final"), this);
    txtFinal = ui::caixa("txtFinal", this);
    g->addWidget(lblInicial, 0, 0);
    g->addWidget(txtInicial, 1, 0);
    g->addWidget(lblFinal, 0, 1);
    g->addWidget(txtFinal, 1, 1);
    int coluna = 2;
    for (const CampoFaixa& c : config_.campos) {
        // The label's name comes from the field's by swapping the first three letters:
        // "txtPercentual" gives "lblPercentual". Field names therefore need a three-letter prefix.
        QLabel* rotulo = ui::rotulo(QByteArray("lbl").append(QByteArray(c.nome).mid(3)).constData(), c.rotulo, this);
        QLineEdit* campo = ui::caixa(c.nome, this);
        g->addWidget(rotulo, 0, coluna);
        g->addWidget(campo, 1, coluna++);
        // Both lists grow together and in the order of config_.campos. The index is what ties a
        // label, a field and a band figure to each other in the checks, the loading and the
        // saving.
        lblCampos << rotulo;
        txtCampos << campo;
    }
    l->addLayout(g);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    QList<QLineEdit*> campos{txtInicial, txtFinal};
    campos << txtCampos;
    for (QLineEdit* c : campos) {
        c->setAlignment(Qt::AlignRight);
        ui::selecionarAoFocar(c);
        ui::enterPressiona(c, btnGravar);
    }
    connect(grdFaixa, &ui::Grade::clique, this, [this] { msMontarFaixa(grdFaixa->linhaMouse()); });
    connect(btnGravar, &QPushButton::clicked, this, &JanelaFaixas::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &JanelaFaixas::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        focarInicial();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void JanelaFaixas::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarGrid();
}

void JanelaFaixas::focarInicial() { ui::focarSePuder(txtInicial); }

// Returns the window to the state for a new band: no identifier, empty fields and nothing to
// delete. The grid is left alone, so callers refresh it themselves when the stored bands have
// changed.
void JanelaFaixas::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    id_ = 0;
    txtInicial->clear();
    txtFinal->clear();
    for (QLineEdit* c : txtCampos) c->clear();
    btnExcluir->setEnabled(false);
}

void JanelaFaixas::msMontarGrid()
{
    // Three fixed columns, the hidden identifier, the start and the end, come before the
    // configured ones. With one extra field there are four columns, and its figure goes in column
    // 3 + 0.
    const int colunas = 3 + int(config_.campos.size());
    grdFaixa->limpar();
    grdFaixa->definirColunas(colunas);
    grdFaixa->definirLinhas(1);
    grdFaixa->definirLarguraColuna(0, 0);
    QStringList cabecalhos{QString(), QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final")};
    QList<int> larguras{0, config_.larguraValores, config_.larguraValores};
    for (const CampoFaixa& c : config_.campos) {
        cabecalhos << c.cabecalho;
        larguras << c.largura;
    }
    for (int c = 0; c < colunas; ++c) {
        grdFaixa->definirTextoMatriz(0, c, cabecalhos[c]);
        grdFaixa->definirLarguraColuna(c, larguras[c]);
        grdFaixa->definirNegritoCelula(0, c, true);
        grdFaixa->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
        if (c > 0) grdFaixa->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    const QList<Faixa> faixas = listarFaixas(*config_.tabela);
    grdFaixa->definirLinhas(int(faixas.size()) + 1);
    int n = 0;
    for (const Faixa& f : faixas) {
        ++n;
        grdFaixa->definirTextoMatriz(n, 0, QString::number(f.id));
        grdFaixa->definirTextoMatriz(n, 1, valorFaixa(f.inicial));
        grdFaixa->definirTextoMatriz(n, 2, valorFaixa(f.final));
        for (int i = 0; i < config_.campos.size(); ++i)
            grdFaixa->definirTextoMatriz(n, 3 + i, valorFaixa(f.valores.value(i)) + config_.campos[i].sufixo);
    }
}

void JanelaFaixas::msMontarFaixa(int piLinha)
{
    if (piLinha < 1 || piLinha >= grdFaixa->linhas()) return;
    // A click on the headings or outside the rows has already been turned away; the identifier
    // then comes from the zero-width column 0.
    const long id = grdFaixa->textoMatriz(piLinha, 0).toLong();
    if (id <= 0) return;
    btnExcluir->setEnabled(false);
    // The band is read from the table again instead of from the grid's formatted text. If it is no
    // longer there, id_ and the fields keep their earlier content and "&Excluir" stays disabled.
    const std::optional<Faixa> f = carregarFaixa(*config_.tabela, id);
    if (!f) return;
    id_ = id;
    btnExcluir->setEnabled(piLinha == grdFaixa->linhas() - 1);
    txtInicial->setText(valorFaixa(f->inicial));
    txtFinal->setText(valorFaixa(f->final));
    for (int i = 0; i < txtCampos.size(); ++i) txtCampos[i]->setText(valorFaixa(f->valores.value(i)));
    focarInicial();
}

bool JanelaFaixas::mfConsistirCampos()
{
    const int nivel = giNivelExperiencia;
    // A field must be filled before its content is checked as a number, and the first failure
    // stops the whole check. The comparison of start and end waits until both have passed.
    const auto campo = [nivel](QLineEdit* c, QLabel* r) {
        return gfConsistirCampoObrigatorio(c, r, nivel) && gfConsistirCampoNumericoOpcional(c, r, nivel);
    };
    if (!campo(txtInicial, lblInicial) || !campo(txtFinal, lblFinal)) return false;
    if (!gfConsistirFaixaValores(txtInicial, txtFinal, lblInicial, lblFinal, nivel)) return false;
    for (int i = 0; i < txtCampos.size(); ++i)
        if (!campo(txtCampos[i], lblCampos[i])) return false;
    return true;
}

// Turns the field name in a failed result into a control; a name other than "txtFinal" falls back
// to the start field, so there is a control to mark.
QWidget* JanelaFaixas::campoPeloNome(const QString& nome) const
{
    return nome == QLatin1String("txtFinal") ? static_cast<QWidget*>(txtFinal) : txtInicial;
}

QWidget* JanelaFaixas::rotuloDoCampo(QWidget* campo) const
{
    return campo == txtFinal ? static_cast<QWidget*>(lblFinal) : lblInicial;
}

void JanelaFaixas::msGravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirCampos()) return;
    Faixa f;
    // An id_ of 0 makes this a new band, and a positive one edits the band loaded from the grid.
    // The extra figures are added in field order, the order in which msMontarFaixa puts them back.
    f.id = id_;
    f.inicial = valorDe(txtInicial);
    f.final = valorDe(txtFinal);
    for (QLineEdit* c : txtCampos) f.valores << valorDe(c);
    // The neighbours: the previous band's end, and for an edited band the next one's start.
    gfMarcarCampoCorreto(lblInicial);
    gfMarcarCampoCorreto(lblFinal);
    if (const comum::Resultado vizinhas = conferirFaixasVizinhas(*config_.tabela, f); !vizinhas) {
        QWidget* campo = campoPeloNome(vizinhas.campo);
        gfMarcarFalhaCampo(campo, rotuloDoCampo(campo), giNivelExperiencia, vizinhas.mensagem);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Noted before the write to choose what follows: a new band clears the fields for the next
    // entry, while an edited one stays loaded.
    const bool nova = f.id == 0;
    if (!comum::mostrarResultado(gravarFaixa(*config_.tabela, f, qint16(tag().toInt())), this)) return;
    if (nova) msLimpar();
    msMontarGrid();
    // Decided after the write, because the last band may have changed. After a new band id_ is 0
    // and the button stays disabled; an edited band can be deleted if the table allows it for
    // other bands too or if it is the last.
    btnExcluir->setEnabled(id_ > 0 && (!config_.tabela->somenteUltimaExcluivel || id_ == ultimaFaixa(*config_.tabela)));
    focarInicial();
}

void JanelaFaixas::msExcluir()
{
    // With no band loaded the method returns before asking anything. The busy cursor is set after
    // the answer, and a failed deletion leaves the fields and the grid as they are.
    if (id_ <= 0 || !gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    ui::CursorOcupado cursor;
    if (!comum::mostrarResultado(excluirFaixa(*config_.tabela, id_, qint16(tag().toInt())), this)) return;
    msLimpar();
    msMontarGrid();
    focarInicial();
}

} // namespace contas::telas
