#include "common/telas/conversores.h"

#include "common/formatacao.h"
#include "common/literais.h"
#include "common/mensagemerro.h"
#include "common/nulos.h"
#include "platform/report/formato.h"
#include "platform/ui/caixamascara.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <stdexcept>

namespace {

const QString kModulo = QStringLiteral("Padrao");
const char* const kSemObjeto = "Variável de objeto não definida";

QString textoDaCaixa(QWidget* c)
{
    if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(c)) return p->toPlainText();
    return qobject_cast<QTextEdit*>(c)->toPlainText();
}

bool ehCaixaDeTexto(QWidget* c)
{
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c);
}

void definirTextoDaCaixa(QWidget* c, const QString& t)
{
    if (auto* l = qobject_cast<QLineEdit*>(c))
        l->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
        p->setPlainText(t);
    else
        qobject_cast<QTextEdit*>(c)->setPlainText(t);
}

// The number of a numeric masked box, written for SQL.
QString numeroDaMascara(const QString& texto)
{
    QString s = gfAparar(texto);
    if (s.isEmpty()) return QStringLiteral("0");
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only a number may enter the statement.
    static const QRegularExpression numero(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return numero.match(s).hasMatch() ? s : kLiteralInvalido;
}

} // namespace

bool gfTratarDadoBDEnvio(QString& psTexto, QWidget* poControle)
{
    try {
        if (!poControle) throw std::invalid_argument(kSemObjeto);
        if (auto* m = qobject_cast<ui::CaixaMascara*>(poControle)) {
            psTexto = numeroDaMascara(m->vazia() ? QString() : m->texto());
        } else if (auto* check = qobject_cast<QCheckBox*>(poControle)) {
            psTexto = check->checkState() == Qt::Unchecked ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        } else if (ehCaixaDeTexto(poControle)) {
            const QString t = textoDaCaixa(poControle);
            psTexto = gfAparar(t).isEmpty() ? QStringLiteral("NULL")
                                            : QLatin1Char('\'') + gfTratarAspas(t) + QLatin1Char('\'');
        }
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, QStringLiteral("gfTratarDadoBDEnvio"), kModulo);
        return false;
    }
}

bool gfTratarDadoBDRetorno(const db::Valor& poCampo, QWidget* poControle)
{
    try {
        if (!poControle) throw std::invalid_argument(kSemObjeto);
        if (auto* m = qobject_cast<ui::CaixaMascara*>(poControle)) {
            m->definirTexto(poCampo.isNull() ? QStringLiteral("0,00") : report::formatarValor(poCampo, m->formato()));
        } else if (auto* check = qobject_cast<QCheckBox*>(poControle)) {
            check->setCheckState(poCampo.toBool() ? Qt::Checked : Qt::Unchecked);
        } else if (ehCaixaDeTexto(poControle)) {
            definirTextoDaCaixa(poControle, gfTextoValor(poCampo.variant()));
        }
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, QStringLiteral("gfTratarDadoBDRetorno"), kModulo);
        return false;
    }
}
