// The tab "Cláusulas Contratuais" of the contract form: working hours, internal control
// number and general conditions, and the printed contract, front or back.
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "contracts/clausulas_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/impressao_contrato.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/frmImpCto.h"
#include "platform/report/erro.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Double-clicking the conditions appends a standard text.
class DuploCliqueClausulas : public QObject {
public:
    DuploCliqueClausulas(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            acao_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};

bool perguntarClausulas(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

void frmContr::montarClausulas(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    auto* fraJornada = ui::moldura("fraJornada", QStringLiteral("Jornada de Trabalho"), aba);
    auto* gj = new QGridLayout;
    const struct {
        const char* rotulo;
        const char* caixa;
        const char* legenda;
    } jornadas[] = {{"lblJornadaSegundaSexta", "txtJornadaSegundaSexta", "Segunda à Sexta"},
                    {"lblJornadaSabado", "txtJornadaSabado", "Sábados"},
                    {"lblJornadaDomingoFeriado", "txtJornadaDomingoFeriado", "Domingos/Feriados"}};
    for (int i = 0; i < 3; ++i) {
        lblJornada[size_t(i)] = ui::rotulo(jornadas[i].rotulo, QString::fromUtf8(jornadas[i].legenda), fraJornada);
        txtJornada[size_t(i)] = ui::criar<ui::CaixaMascara>(jornadas[i].caixa, fraJornada);
        txtJornada[size_t(i)]->definirMascara(contratos::ksMascaraJornada);
        gj->addWidget(lblJornada[size_t(i)], i, 0);
        gj->addWidget(txtJornada[size_t(i)], i, 1);
    }
    static_cast<QBoxLayout*>(fraJornada->layout())->addLayout(gj);
    topo->addWidget(fraJornada);

    auto* fraContratante = ui::moldura("fraContratante", QStringLiteral("Contratante"), aba);
    auto* gc = new QGridLayout;
    panClausulaCliente = ui::painel("panClausulaCliente", fraContratante);
    panCliausulaResponsavel = ui::painel("panCliausulaResponsavel", fraContratante);
    gc->addWidget(ui::rotulo("lblClausulaCliente", QStringLiteral("Cliente"), fraContratante), 0, 0);
    gc->addWidget(panClausulaCliente, 0, 1);
    gc->addWidget(ui::rotulo("lblClausulaResponsavel", QStringLiteral("Responsável"), fraContratante), 1, 0);
    gc->addWidget(panCliausulaResponsavel, 1, 1);
    static_cast<QBoxLayout*>(fraContratante->layout())->addLayout(gc);
    topo->addWidget(fraContratante, 1);
    v->addLayout(topo);

    auto* meio = new QHBoxLayout;
    auto* fraFinanceiro = ui::moldura("fraFinanceiro", QStringLiteral("Financeiro"), aba);
    auto* gf = new QGridLayout;
    panCliausulaValorContrato = ui::painel("panCliausulaValorContrato", fraFinanceiro);
    panCliausulaAdiantamento = ui::painel("panCliausulaAdiantamento", fraFinanceiro);
    lblControleInterno = ui::rotulo("lblControleInterno", QStringLiteral("Número de Controle Interno"), fraFinanceiro);
    txtControleInterno = ui::caixa("txtControleInterno", fraFinanceiro, 30);
    panCliausulaPrimeiraParcela = ui::painel("panCliausulaPrimeiraParcela", fraFinanceiro);
    gf->addWidget(ui::rotulo("lblClausulaValor", QStringLiteral("Valor do Contratro"), fraFinanceiro), 0, 0);
    gf->addWidget(panCliausulaValorContrato, 0, 1);
    gf->addWidget(ui::rotulo("lblClausulaAdiantamento", QStringLiteral("Adiantamento"), fraFinanceiro), 0, 2);
    gf->addWidget(panCliausulaAdiantamento, 0, 3);
    gf->addWidget(lblControleInterno, 1, 0);
    gf->addWidget(txtControleInterno, 1, 1);
    gf->addWidget(ui::rotulo("lblClausulaPrimeira", QStringLiteral("Data da 1º Parcela"), fraFinanceiro), 1, 2);
    gf->addWidget(panCliausulaPrimeiraParcela, 1, 3);
    static_cast<QBoxLayout*>(fraFinanceiro->layout())->addLayout(gf);
    meio->addWidget(fraFinanceiro, 1);
    auto* fraVigencia = ui::moldura("fraVigencia", QStringLiteral("Vigência"), aba);
    auto* gv = new QGridLayout;
    panCliausulaDataInicial = ui::painel("panCliausulaDataInicial", fraVigencia);
    panCliausulaDataFinal = ui::painel("panCliausulaDataFinal", fraVigencia);
    gv->addWidget(ui::rotulo("lblClausulaInicial", QStringLiteral("Data inicial"), fraVigencia), 0, 0);
    gv->addWidget(panCliausulaDataInicial, 0, 1);
    gv->addWidget(ui::rotulo("lblClausulaFinal", QStringLiteral("Data Final"), fraVigencia), 1, 0);
    gv->addWidget(panCliausulaDataFinal, 1, 1);
    static_cast<QBoxLayout*>(fraVigencia->layout())->addLayout(gv);
    meio->addWidget(fraVigencia);
    v->addLayout(meio);

    txtClausulas = ui::criar<QPlainTextEdit>("txtClausulas", aba);
    txtClausulas->viewport()->installEventFilter(new DuploCliqueClausulas(txtClausulas, [this] {
        if (!ui::janelaRegistrada(QStringLiteral("frmCoHis"))) return;
        if (!comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()}) || gsParametro1.isEmpty())
            return;
        txtClausulas->setPlainText(txtClausulas->toPlainText() + gsParametro1);
    }));
    v->addWidget(txtClausulas, 1);
    btnGravarClausulas = ui::botao("btnGravarClausulas", QStringLiteral("&Gravar"), aba);
    btnImprimirClausulas = ui::botao("btnImprimirClausulas", QStringLiteral("&Imprimir"), aba);
    btnLimparClausulas = ui::botao("btnLimparClausulas", QStringLiteral("&Limpar"), aba);
    v->addLayout(ui::linhaBotoes({btnGravarClausulas, btnImprimirClausulas, btnLimparClausulas, btnSair[kClausulas]}));
    btnGravarClausulas->setEnabled(false);
    btnImprimirClausulas->setEnabled(false);

    connect(btnGravarClausulas, &QPushButton::clicked, this, &frmContr::aoGravarClausulas);
    connect(btnLimparClausulas, &QPushButton::clicked, this, [this] {
        msLimparClausulas();
        txtJornada[0]->setFocus(Qt::OtherFocusReason);
    });
    connect(btnImprimirClausulas, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        gsParametro1.clear();
        comum::abrirModal<frmImpCto>({});
        const QString escolha = gsParametro1;
        if (!perguntarClausulas(ksConfirmaImpressao)) return;
        if (escolha == QLatin1String("Contrato"))
            msImprimirContrato();
        else if (escolha == QLatin1String("Verso"))
            msImprimirVerso();
    });
}

void frmContr::carregarClausulas(const contratos::Contrato& c)
{
    txtJornada[0]->definirTexto(c.jornadaSegundaSexta);
    txtJornada[1]->definirTexto(c.jornadaSabado);
    txtJornada[2]->definirTexto(c.jornadaDomingoFeriado);
    txtControleInterno->setText(c.controleInterno);
    txtClausulas->setPlainText(c.clausulas);
    btnGravarClausulas->setEnabled(true);
    btnImprimirClausulas->setEnabled(true);
    msMontarClausulas();
}

void frmContr::msMontarClausulas()
{
    panClausulaCliente->setText(QLatin1Char(' ') + cmbPessoa[0]->texto().toUpper());
    panCliausulaResponsavel->setText(QLatin1Char(' ') + cmbPessoa[2]->texto().toUpper());
    panCliausulaValorContrato->setText(txtValorContrato->text()); // shown as "###,###,##0.00"
    panCliausulaAdiantamento->setText(txtAdiantamento->text());
    panCliausulaPrimeiraParcela->setText(txtDataPrimeiraParcela->texto());
    panCliausulaDataInicial->setText(txtDataInicial->texto());
    panCliausulaDataFinal->setText(txtDataFinal->texto());
}

contratos::ClausulasContrato frmContr::lerClausulas() const
{
    return {txtJornada[0]->texto(), txtJornada[1]->texto(), txtJornada[2]->texto(), txtControleInterno->text(),
            txtClausulas->toPlainText()};
}

bool frmContr::mfConsistirClausulas()
{
    for (QLabel* l : lblJornada) ui::definirCorTexto(l, Qt::black);
    const QString recusada = contratos::mfJornadaRecusada(lerClausulas(), ui::servicos().unidadeAtual());
    if (!recusada.isEmpty()) {
        for (size_t i = 0; i < 3; ++i)
            if (txtJornada[i]->objectName() == recusada) ui::definirCorTexto(lblJornada[i], Qt::red);
        ui::dialogos().beep();
        gfMarcarFalhaCampo(findChild<QWidget*>(recusada), nullptr, giNivelExperiencia, contratos::ksJornadaObrigatoria);
        return false;
    }
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("txtControleInterno"), ui::servicos().unidadeAtual())
        && !gfConsistirCampoObrigatorio(txtControleInterno, lblControleInterno, giNivelExperiencia))
        return false;
    return true;
}

bool frmContr::msAlterarClausulas()
{
    return comum::mostrarResultado(contratos::msAlterarClausulas(contrato_, lerClausulas(), permissao()), this);
}

void frmContr::aoGravarClausulas()
{
    ui::CursorOcupado ocupado;
    if (contrato_ <= 0 || !mfConsistirClausulas()) return;
    if (!perguntarClausulas(QStringLiteral("Confirma a gravação ?"))) return;
    if (!msAlterarClausulas()) return;
    mfAtualizaValorContrato();
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
    for (QPushButton* b : {btnExcluir, btnGravarObjeto, btnGravarAtividades, btnGravarClausulas}) b->setEnabled(true);
    btnVisualizar->setEnabled(!panLocalContrato->text().isEmpty());
}

void frmContr::msLimparClausulas()
{
    txtControleInterno->clear();
    txtClausulas->clear();
    for (ui::CaixaMascara* c : txtJornada) c->definirTexto(QString());
}

contratos::Contrato frmContr::contratoImpresso() const
{
    contratos::Contrato c =
        contratos::carregarContrato(contrato_, ui::servicos().unidadeAtual()).value_or(contratos::Contrato{});
    c.nomeCliente = cmbPessoa[0]->texto();
    c.nomeResponsavel = cmbPessoa[2]->texto();
    const contratos::ClausulasContrato k = lerClausulas();
    c.jornadaSegundaSexta = k.jornadaSegundaSexta;
    c.jornadaSabado = k.jornadaSabado;
    c.jornadaDomingoFeriado = k.jornadaDomingoFeriado;
    c.controleInterno = k.controleInterno;
    c.clausulas = k.clausulas;
    c.primeiraParcela = QDate::fromString(txtDataPrimeiraParcela->texto(), QStringLiteral("dd/MM/yyyy"));
    c.corrido = optDiaVencimento->indiceMarcado() == 1;
    return c;
}

void frmContr::msImprimirContrato()
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    auto r = contratos::gfCriarRptContr();
    r->titulo = windowTitle();
    contratos::ImpressaoContrato i;
    try {
        i = contratos::msImprimirContrato(contratoImpresso(), *r);
    } catch (const std::exception& e) {
        // A logo that cannot be read, for one: nothing prints.
        gfMostrarMensagemRodape(comum::kErroGravacao);
        ui::dialogos().mensagem(QString::fromStdString(e.what()), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    gfMostrarMensagemRodape(QString());
    gfExibirRelatorio(*r, i.dados, ErroRelatorioDesign::SomenteDescricao);
}

void frmContr::msImprimirVerso()
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    auto r = contratos::gfCriarRptContrV();
    r->titulo = windowTitle();
    const contratos::ImpressaoContrato i = contratos::msImprimirVerso(contratoImpresso(), *r);
    gfMostrarMensagemRodape(QString());
    gfExibirRelatorio(*r, i.dados, ErroRelatorioDesign::SomenteDescricao);
}
