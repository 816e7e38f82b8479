#include "reports/filtros_relatorio.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "reports/moldura_relatorio.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QDate>
#include <QGroupBox>
#include <QLabel>

namespace filtros {

namespace {

constexpr long kCorVermelha = 500;

QString entreAspas(const QWidget* rotulo)
{
    return QLatin1Char('"') + legenda(rotulo) + QLatin1Char('"');
}

QDate lerData(const ui::CaixaMascara* campo)
{
    return QDate::fromString(campo->texto(), QStringLiteral("dd/MM/yyyy"));
}

bool vazia(const ui::CaixaMascara* campo)
{
    return campo->texto() == campo->textoVazio();
}

// A typed prefix for LIKE, its wildcards taken literally.
QString prefixoLike(const QString& texto)
{
    QString r;
    for (QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r + QLatin1Char('%');
}

} // namespace

QString legenda(const QWidget* w)
{
    QString texto;
    if (auto* l = qobject_cast<const QLabel*>(w))
        texto = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texto = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        texto = g->title();
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto;
}

void falhar(QWidget* rotulo, QWidget* foco, const QString& mensagem)
{
    ui::dialogos().beep();
    if (rotulo)
        ui::definirCorTexto(rotulo, ui::corDeValor(kCorVermelha));
    gfMostrarMensagemRodape(mensagem);
    if (giNivelExperiencia == 1)
        ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (foco && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
}

void aprovar(QWidget* rotulo)
{
    if (rotulo)
        ui::definirCorTexto(rotulo, Qt::black);
}

bool consistirCampoData(ui::CaixaMascara* campo, QWidget* rotulo)
{
    const QString inicio = QStringLiteral("O campo ") + entreAspas(rotulo);
    if (vazia(campo)) {
        falhar(rotulo, campo, inicio + QStringLiteral(" precisa ser informado."));
        return false;
    }
    if (!lerData(campo).isValid()) {
        falhar(rotulo, campo, inicio + QStringLiteral(" está inválido."));
        return false;
    }
    aprovar(rotulo);
    return true;
}

bool consistirPeriodo(ui::CaixaMascara* inicial, ui::CaixaMascara* final, QWidget* rotuloInicial,
                      QWidget* rotuloFinal)
{
    const QDate de = lerData(inicial);
    const QDate ate = lerData(final);
    if (vazia(inicial) || vazia(final) || !de.isValid() || !ate.isValid() || de <= ate) {
        aprovar(rotuloInicial);
        return true;
    }
    falhar(rotuloInicial, inicial,
           QStringLiteral("O campo ") + entreAspas(rotuloInicial) + QStringLiteral(" deve ser menor ou igual ao campo ") +
               entreAspas(rotuloFinal) + QStringLiteral("."));
    return false;
}

bool consistirCampoLista(ui::Combo* combo, QWidget* rotulo)
{
    if (combo->indice() >= 0) {
        aprovar(rotulo);
        return true;
    }
    falhar(rotulo, combo,
           QStringLiteral("O campo ") + entreAspas(rotulo) + QStringLiteral(" precisa ser escolhido na lista."));
    return false;
}

void montarComboPessoa(ui::Combo* combo, const QString& psClasses)
{
    QVariantList parametros;
    QStringList marcas;
    for (const QString& c : psClasses.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long classe = c.trimmed().toLong(&ok);
        if (!ok)
            continue;
        marcas << QStringLiteral("?");
        parametros << QVariant::fromValue<qlonglong>(classe);
    }
    if (marcas.isEmpty())
        return;
    const QString digitado = combo->texto().trimmed();
    QString sql = QStringLiteral("SELECT DISTINCT Pessoa.PessoaID, Pessoa.Nome FROM Pessoa INNER JOIN Pessoa_ClassePessoa "
                                 "ON Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID WHERE "
                                 "Pessoa_ClassePessoa.ClassePessoaID IN (") +
                  marcas.join(QStringLiteral(", ")) + QStringLiteral(") AND Pessoa.PessoaID > 0 AND Pessoa.PessoaID <> 7");
    if (!digitado.isEmpty()) {
        sql += QStringLiteral(" AND Pessoa.Nome LIKE ? ESCAPE '\\'");
        parametros << prefixoLike(digitado);
    }
    sql += QStringLiteral(" ORDER BY Pessoa.Nome");
    db::Recordset rs = goConexao->consultar(sql, parametros);
    combo->limpar();
    for (; !rs.eof(); rs.moveNext())
        combo->adicionarItem(rs[QStringLiteral("Nome")].toString(), long(rs[QStringLiteral("PessoaID")].toLongLong()));
    rs.fechar();
}

void montarComboFixa(ui::Combo* combo, const QString& psTabela, const QString& psColunaID,
                     const QString& psColunaTexto)
{
    if (!gfNomeSQLValido(psTabela) || !gfNomeSQLValido(psColunaID) || !gfNomeSQLValido(psColunaTexto))
        return;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ") + psColunaID + QStringLiteral(", ") +
                                            psColunaTexto + QStringLiteral(" FROM ") + psTabela +
                                            QStringLiteral(" ORDER BY ") + psColunaTexto);
    combo->limpar();
    for (; !rs.eof(); rs.moveNext())
        combo->adicionarItem(rs.campo(1).toString(), long(rs.campo(0).toLongLong()));
    rs.fechar();
}

QuadroPeriodo criarQuadroPeriodo(QWidget* poPai)
{
    auto caixaData = [](QWidget* pai, const char* nome) {
        auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
        c->setObjectName(QString::fromLatin1(nome));
        ui::selecionarAoFocar(c);
        return c;
    };
    QuadroPeriodo q;
    q.fraPeriodo = new QGroupBox(QStringLiteral("Período"), poPai);
    auto* lp = new QGridLayout(q.fraPeriodo);
    q.lblDataInicial = new QLabel(QStringLiteral("Inicial"), q.fraPeriodo);
    q.lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    q.txtDataInicial = caixaData(q.fraPeriodo, "txtDataInicial");
    q.lblDataFinal = new QLabel(QStringLiteral("Final"), q.fraPeriodo);
    q.lblDataFinal->setObjectName(QStringLiteral("lblDataFinal"));
    q.txtDataFinal = caixaData(q.fraPeriodo, "txtDataFinal");
    lp->addWidget(q.lblDataInicial, 0, 0);
    lp->addWidget(q.txtDataInicial, 0, 1);
    lp->addWidget(q.lblDataFinal, 0, 2);
    lp->addWidget(q.txtDataFinal, 0, 3);
    return q;
}

} // namespace filtros
