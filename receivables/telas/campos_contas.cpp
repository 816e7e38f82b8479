#include "receivables/telas/campos_contas.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>

namespace contas::telas {

ui::CaixaMascara* caixaData(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QString::fromLatin1(ui::mascara::Data));
    ui::selecionarAoFocar(c);
    return c;
}

ui::CaixaMascara* caixaValor(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirFormato(QStringLiteral("###,###,##0.00"));
    c->setAlignment(Qt::AlignRight);
    ui::selecionarAoFocar(c);
    return c;
}

QRadioButton* opcao(ui::GrupoOpcoes* poGrupo, int piIndice, const char* psNome, const QString& psTexto, QWidget* poPai)
{
    auto* o = new QRadioButton(psTexto, poPai);
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(psNome)).arg(piIndice));
    poGrupo->adicionar(piIndice, o);
    return o;
}

ui::Combo* comboPesquisa(const char* psNome, QWidget* poPai)
{
    auto* c = ui::criar<ui::Combo>(psNome, poPai);
    c->definirEnterClica(true);
    ui::selecionarAoFocar(c);
    return c;
}

void esvaziar(ui::Combo* poCombo)
{
    poCombo->limpar();
    poCombo->definirTexto(QString());
    poCombo->definirTag(QString());
}

QDate dataDe(const QLineEdit* poCaixa)
{
    return QDate::fromString(gfAparar(poCaixa->text()), QStringLiteral("dd/MM/yyyy"));
}

void mostrarData(ui::CaixaMascara* poCaixa, const QDate& pdtData)
{
    poCaixa->definirTexto(pdtData.isValid() ? pdtData.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

double valorDe(const QString& psTexto)
{
    double v = 0;
    return gfLerNumeroBrasil(gfAparar(psTexto), &v) ? v : 0;
}

double valorDe(const QLineEdit* poCaixa) { return valorDe(poCaixa->text()); }

void pintarLinhasAlternadas(ui::Grade* poGrade, int piAPartirDaColuna)
{
    const QColor verde(192, 255, 192);
    for (int linha = 1; linha < poGrade->linhas(); ++linha)
        poGrade->definirCorFundoLinha(linha, linha % 2 == 1 ? verde : QColor(Qt::white), piAPartirDaColuna);
}

CampoPessoa criarCampoPessoa(QWidget* poPai, const QString& psLegenda, RegrasPessoa pRegras)
{
    CampoPessoa c;
    c.lblCliente = ui::rotulo("lblCliente", psLegenda, poPai);
    c.txtCliente = ui::caixa("txtCliente", poPai, 18);
    c.btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), poPai);
    c.cmbCliente = comboPesquisa("cmbCliente", poPai);
    // Filled only when it drops down: wide enough from the start for a long name.
    c.cmbCliente->setMinimumContentsLength(kLetrasNomePessoa);
    ui::selecionarAoFocar(c.txtCliente);
    ui::enterPressiona(c.txtCliente, c.btnRaioCliente);
    auto regras = std::make_shared<RegrasPessoa>(std::move(pRegras));
    QObject::connect(c.cmbCliente, &ui::Combo::abrindoLista, c.cmbCliente, [c, regras] {
        gsUltimaTecla = 0;
        if (regras->esvaziarAoAbrir) c.cmbCliente->limpar();
        gfMontarComboPessoa(c.cmbCliente, c.lblCliente, regras->classesLista(), regras->incluirEmpresa, false,
                            regras->somenteHabilitadas);
    });
    QObject::connect(c.cmbCliente, &ui::Combo::clique, c.cmbCliente, [c, regras] {
        if (ui::Combo::navegandoComSetas() || c.cmbCliente->indice() < 0) return;
        const long id = c.cmbCliente->dadoSelecionado();
        c.cmbCliente->definirTag(id);
        c.txtCliente->setText(gfPegarCpfCnpjPessoa(id));
        if (regras->aoEscolher) regras->aoEscolher();
        ui::enviarTab();
    });
    QObject::connect(c.btnRaioCliente, &QPushButton::clicked, c.btnRaioCliente, [c, regras] {
        if (!gfConsistirCampoObrigatorio(c.txtCliente, c.lblCliente, 2)) return;
        if (!gfConsistirCampoNumerico(c.txtCliente, c.lblCliente, 2)) return;
        if (gfLocalizarPessoaCpfCnpj(c.txtCliente->text(), c.txtCliente, c.lblCliente, c.cmbCliente,
                                     regras->classesLocalizar())
            && regras->aoLocalizar)
            regras->aoLocalizar();
    });
    return c;
}

long pessoaEscolhida(const CampoPessoa& pCampo) { return pCampo.cmbCliente->tag().toLong(); }

void limparPessoa(const CampoPessoa& pCampo)
{
    pCampo.txtCliente->clear();
    esvaziar(pCampo.cmbCliente);
}

void mostrarPessoa(const CampoPessoa& pCampo, long plPessoaId, const QString& psNome, const QString& psCpfCnpj)
{
    pCampo.cmbCliente->limpar();
    pCampo.cmbCliente->definirTexto(psNome);
    pCampo.cmbCliente->definirTag(plPessoaId);
    pCampo.txtCliente->setText(psCpfCnpj);
}

} // namespace contas::telas
