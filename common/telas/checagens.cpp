#include "common/telas/checagens.h"

#include "common/documentos.h"
#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/nulos.h"
#include "common/mes_fechado.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTime>
#include <exception>

namespace {

const QString kDataVazia = QStringLiteral("__/__/____");
const QString kHoraVazia = QStringLiteral("__:__");
const QString kMesAnoVazio = QStringLiteral("__/____");

QString aspas(const QWidget* rotulo) { return "\"" + gfLegendaRotulo(rotulo) + "\""; }

void caixa(const QString& mensagem)
{
    ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}

bool passar(QWidget* rotulo)
{
    gfMarcarCampoCorreto(rotulo);
    return true;
}

bool falhar(QWidget* campo, QWidget* rotulo, int nivel, const QString& mensagem, bool beep)
{
    return gfMarcarFalhaCampo(campo, rotulo, nivel, mensagem, beep);
}

bool ehNumero(const QString& texto)
{
    double v = 0;
    return !texto.trimmed().isEmpty() && gfLerNumeroBrasil(texto.trimmed(), &v);
}

double numeroChecagens(const QString& texto)
{
    double v = 0;
    gfLerNumeroBrasil(texto.trimmed(), &v);
    return v;
}

QDate data(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

bool ehHora(const QString& texto)
{
    return QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm")).isValid()
           || QTime::fromString(texto.trimmed(), QStringLiteral("h:mm")).isValid();
}

bool perguntarTela(QWidget* rotulo, int nivel, QAbstractButton* botao)
{
    if (nivel != 1 || !botao) return false;
    if (ui::dialogos().mensagem("Deseja acessar a Tela de " + gfLegendaRotulo(rotulo) + " agora?", ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return false;
    botao->click();
    return true;
}

long numeroDaTag(const QWidget* campo) { return campo ? long(numeroChecagens(ui::tag(campo))) : 0; }

} // namespace

QString gfTextoControle(const QWidget* poControle)
{
    if (auto* m = qobject_cast<const ui::CaixaMascara*>(poControle)) return m->texto();
    if (auto* l = qobject_cast<const QLineEdit*>(poControle)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(poControle)) return c->currentText();
    if (auto* r = qobject_cast<const QLabel*>(poControle)) return r->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(poControle)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(poControle)) return t->toPlainText();
    return QString();
}

QString gfLegendaRotulo(const QWidget* poRotulo)
{
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(poRotulo))
        t = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(poRotulo))
        t = g->title();
    else if (auto* b = qobject_cast<const QAbstractButton*>(poRotulo))
        t = b->text();
    // The access-key marker is not part of the name.
    t.replace(QLatin1String("&&"), QString(QChar(0x1)));
    t.remove('&');
    t.replace(QChar(0x1), '&');
    return t;
}

// A refused field on a tab behind another brings its tab forward before it takes the focus.
static void focarCampoRecusado(QWidget* poCampo)
{
    if (poCampo) ui::trazerAbasDoControle(poCampo);
    ui::focarSePuder(poCampo);
}

QColor gfCorRotulo(const QWidget* poRotulo)
{
    return poRotulo ? poRotulo->palette().color(QPalette::WindowText) : QColor();
}

// What was typed into a masked box, without its separators: a CPF, CNPJ or
// postal code shown punctuated is still a number.
static QString textoDigitado(const QWidget* poCampo)
{
    if (auto* m = qobject_cast<const ui::CaixaMascara*>(poCampo); m && !m->mascara().isEmpty())
        return m->textoSemMascara();
    return gfTextoControle(poCampo);
}

// The failure of the checks that write through the error-reporting writer: when
// that writer fails, nothing else is done. No beep.
static bool falharPeloRodape(QWidget* poCampo, QWidget* poRotulo, int piNivel, const QString& psMensagem)
{
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    if (!gfExibirMensagemRodape(psMensagem)) return false;
    if (piNivel == 1) caixa(psMensagem);
    focarCampoRecusado(poCampo);
    return false;
}

// A masked box shows its prompts when nothing was typed: that is blank too.
static bool emBranco(const QWidget* poCampo)
{
    if (auto* m = qobject_cast<const ui::CaixaMascara*>(poCampo)) return m->vazia();
    return gfTextoControle(poCampo).trimmed().isEmpty();
}

bool gfConsistirCampoObrigatorio(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    if (!emBranco(poCampo)) return passar(poRotulo);
    return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser informado.", true);
}

bool gfConsistirCampoVazio(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    try {
        if (!gfExibirMensagemRodape(QString())) return false;
        bool vazio = true;
        if (auto* c = qobject_cast<QComboBox*>(poCampo))
            vazio = c->currentIndex() < 0;
        else if (qobject_cast<QLineEdit*>(poCampo))
            vazio = emBranco(poCampo);
        if (!vazio) return passar(poRotulo);
        return falharPeloRodape(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser informado.");
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, "gfConsistirCampoVazio", "Padrao");
        return false;
    }
}

bool gfConsistirCampoNumerico(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    try {
        if (!gfExibirMensagemRodape(QString())) return false;
        if (ehNumero(textoDigitado(poCampo))) return passar(poRotulo);
        return falharPeloRodape(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser numérico.");
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, "gfConsistirCampoNumerico", "Padrao");
        return false;
    }
}

bool gfConsistirCampoNumericoOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = textoDigitado(poCampo);
    if (t.trimmed().isEmpty() || ehNumero(t)) return passar(poRotulo);
    return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser numérico.", true);
}

bool gfConsistirCampoData(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = gfTextoControle(poCampo).trimmed();
    if (t == kDataVazia)
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser informado.", false);
    if (!data(t).isValid())
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", false);
    return passar(poRotulo);
}

bool gfConsistirCampoDataOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = gfTextoControle(poCampo).trimmed();
    if (t == kDataVazia || t.isEmpty()) return true;
    if (!data(t).isValid())
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", true);
    passar(poRotulo);
    gfEnviarTecla(ui::tecla::Tab, true);
    return true;
}

bool gfConsistirCampoHora(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = gfTextoControle(poCampo).trimmed();
    if (t == kHoraVazia)
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser informado.", false);
    if (!ehHora(t)) return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", false);
    return passar(poRotulo);
}

bool gfConsistirCampoHoraOpcional(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = gfTextoControle(poCampo).trimmed();
    if (t == kHoraVazia || t.isEmpty()) return true;
    if (!ehHora(t)) return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", true);
    passar(poRotulo);
    gfEnviarSequenciaTeclas("{TAB}", true);
    return true;
}

bool gfConsistirCampoMesAno(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString t = gfTextoControle(poCampo).trimmed();
    if (t == kMesAnoVazio)
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " precisa ser informado.", false);
    if (!QDate::fromString("01/" + t, QStringLiteral("dd/MM/yyyy")).isValid())
        return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", false);
    return passar(poRotulo);
}

bool gfConsistirPeriodo(QWidget* poInicio, QWidget* poFim, QWidget* poRotuloInicio, QWidget* poRotuloFim, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QString a = gfTextoControle(poInicio).trimmed(), b = gfTextoControle(poFim).trimmed();
    if (a == kDataVazia || b == kDataVazia) return true;
    if (data(a) > data(b))
        return falhar(poInicio, poRotuloInicio, piNivel,
                      "O campo " + aspas(poRotuloInicio) + " deve ser menor ou igual ao campo " + aspas(poRotuloFim)
                          + ".",
                      true);
    return passar(poRotuloInicio);
}

bool gfConsistirFaixaValores(QWidget* poPrimeiro, QWidget* poSegundo, QWidget* poRotuloPrimeiro,
                             QWidget* poRotuloSegundo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    if (numeroChecagens(gfTextoControle(poPrimeiro)) > numeroChecagens(gfTextoControle(poSegundo)))
        return falhar(poPrimeiro, poRotuloPrimeiro, piNivel,
                      "O campo " + gfLegendaRotulo(poRotuloPrimeiro) + " deve ser menor ou igual ao campo "
                          + gfLegendaRotulo(poRotuloSegundo) + ".",
                      true);
    return passar(poRotuloPrimeiro);
}

bool gfConsistirCampoLista(QWidget* poCombo, QWidget* poRotulo, int piNivel, QAbstractButton* poBotao)
{
    gfMostrarMensagemRodape(QString());
    auto* c = qobject_cast<QComboBox*>(poCombo);
    if (c && c->currentIndex() >= 0) return passar(poRotulo);
    const QString mensagem = "O campo " + aspas(poRotulo) + " precisa ser escolhido na lista.";
    ui::dialogos().beep();
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(mensagem);
    if (piNivel == 1) caixa(mensagem);
    if (!perguntarTela(poRotulo, piNivel, poBotao)) focarCampoRecusado(poCombo);
    return false;
}

bool gfConsistirCampoPesquisa(QWidget* poCampo, QWidget* poRotulo, int piNivel, QAbstractButton* poBotao)
{
    gfMostrarMensagemRodape(QString());
    if (numeroDaTag(poCampo) != 0) return passar(poRotulo);
    const QString mensagem = "O campo " + aspas(poRotulo) + " precisa ser escolhido na lista.";
    ui::dialogos().beep();
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(mensagem);
    if (piNivel == 1) caixa(mensagem);
    if (!perguntarTela(poRotulo, piNivel, poBotao)) focarCampoRecusado(poCampo);
    return false;
}

bool gfConsistirCampoSelecionado(QWidget* poCampo, QWidget* poRotulo, QWidget* poFoco)
{
    gfMostrarMensagemRodape(QString());
    if (numeroDaTag(poCampo) != 0) return passar(poRotulo);
    focarCampoRecusado(poFoco);
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape("O campo " + gfLegendaRotulo(poRotulo) + " deve ser selecionado.");
    ui::dialogos().beep();
    return false;
}

bool gfConsistirCampoTamanho(QWidget* poCampo, QWidget* poRotulo, int piTamanho, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    if (gfTextoControle(poCampo).trimmed().size() <= piTamanho) return passar(poRotulo);
    return falhar(poCampo, poRotulo, piNivel,
                  "O campo " + gfLegendaRotulo(poRotulo) + " deve conter até " + QString::number(piTamanho)
                      + " caracteres.",
                  true);
}

bool gfConsistirCampoCpfCnpj(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    if (gfValidarCpfCnpj(textoDigitado(poCampo))) return passar(poRotulo);
    return falhar(poCampo, poRotulo, piNivel, "O campo " + aspas(poRotulo) + " está inválido.", true);
}

bool gfConsistirDataRetroativa(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    gfMostrarMensagemRodape(QString());
    const QDate d = data(gfTextoControle(poCampo));
    if (d.toString("yyyy/MM/dd") >= gdtDataTrabalho.toString("yyyy/MM/dd")) return passar(poRotulo);
    return falhar(poCampo, poRotulo, piNivel,
                  "A campo " + aspas(poRotulo) + " deve ser maior ou igual a Data Atual do Sistema.", false);
}

bool gfConsistirDataFechamento(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    const QDate primeiroAberto = comum::primeiroDiaAberto(ui::servicos().unidadeAtual());
    gfMostrarMensagemRodape(QString());
    if (!primeiroAberto.isValid()) return passar(poRotulo);
    const QDate d = data(gfTextoControle(poCampo));
    if (d.isValid() && d >= primeiroAberto) return passar(poRotulo);
    ui::dialogos().beep();
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    const QString mensagem = comum::mensagemDataFechada(gfLegendaRotulo(poRotulo));
    if (piNivel == 1)
        caixa(mensagem);
    else
        gfMostrarMensagemRodape(mensagem);
    focarCampoRecusado(poCampo);
    return false;
}

bool gfMarcarFalhaCampo(QWidget* poCampo, QWidget* poRotulo, int piNivel, const QString& psMensagem, bool pbBeep)
{
    if (pbBeep) ui::dialogos().beep();
    ui::definirCorRotulo(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(psMensagem);
    if (piNivel == 1) caixa(psMensagem);
    focarCampoRecusado(poCampo);
    return false;
}

void gfMarcarCampoCorreto(QWidget* poRotulo) { ui::definirCorRotulo(poRotulo, Qt::black); }
