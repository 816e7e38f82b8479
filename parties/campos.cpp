#include "parties/campos.h"

#include "common/documentos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pessoas::campos {

namespace {
constexpr long kCorErro = 500;
}

QString textoCampo(QWidget* campo)
{
    if (auto* m = qobject_cast<ui::CaixaMascara*>(campo)) return m->vazia() ? QString() : m->texto().trimmed();
    if (auto* l = qobject_cast<QLineEdit*>(campo)) return l->text().trimmed();
    if (auto* c = qobject_cast<ui::Combo*>(campo)) return c->texto().trimmed();
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) return p->toPlainText().trimmed();
    if (auto* t = qobject_cast<QTextEdit*>(campo)) return t->toPlainText().trimmed();
    return {};
}

QString legenda(QLabel* rotulo)
{
    QString t = rotulo ? rotulo->text() : QString();
    return t.remove(QLatin1Char('&'));
}

void reprovar(QWidget* campo, QLabel* rotulo, const QString& mensagem, bool caixa)
{
    ui::dialogos().beep();
    gfMostrarMensagemRodape(mensagem);
    if (rotulo) ui::definirCorTexto(rotulo, ui::corDeValor(kCorErro));
    if (caixa && giNivelExperiencia == 1)
        ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (campo && campo->isEnabled()) campo->setFocus();
}

void aprovar(QLabel* rotulo)
{
    if (rotulo) ui::definirCorTexto(rotulo, ui::corDeValor(0));
}

bool obrigatorio(QWidget* campo, QLabel* rotulo, const QString& nomeCampo)
{
    gfMostrarMensagemRodape(QString());
    if (textoCampo(campo).isEmpty()) {
        const QString nome = nomeCampo.isEmpty() ? legenda(rotulo) : nomeCampo;
        reprovar(campo, rotulo, QStringLiteral("O campo \"%1\" precisa ser informado.").arg(nome));
        return false;
    }
    aprovar(rotulo);
    return true;
}

bool tamanho(QWidget* campo, QLabel* rotulo, int maximo)
{
    if (textoCampo(campo).size() > maximo) {
        reprovar(campo, rotulo,
                 QStringLiteral("O campo %1 deve conter até %2 caracteres.").arg(legenda(rotulo)).arg(maximo));
        return false;
    }
    aprovar(rotulo);
    return true;
}

bool numericoOpcional(QWidget* campo, QLabel* rotulo)
{
    const QString t = textoCampo(campo);
    double valor = 0;
    if (!t.isEmpty() && !gfLerNumeroBrasil(t, &valor)) {
        reprovar(campo, rotulo, QStringLiteral("O campo \"%1\" precisa ser numérico.").arg(legenda(rotulo)));
        return false;
    }
    aprovar(rotulo);
    return true;
}

namespace {
bool falhaEscolha(ui::Combo* combo, QLabel* rotulo, QAbstractButton* cadastro)
{
    const QString msg = QStringLiteral("O campo \"%1\" precisa ser escolhido na lista.").arg(legenda(rotulo));
    ui::dialogos().beep();
    gfMostrarMensagemRodape(msg);
    if (rotulo) ui::definirCorTexto(rotulo, ui::corDeValor(kCorErro));
    if (giNivelExperiencia == 1) {
        ui::dialogos().mensagem(msg, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        if (cadastro &&
            ui::dialogos().mensagem(QStringLiteral("Deseja acessar a Tela de %1 agora?").arg(legenda(rotulo)),
                                    ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim) {
            cadastro->click();
            return false;
        }
    }
    if (combo->isEnabled()) combo->setFocus();
    return false;
}
} // namespace

bool lista(ui::Combo* combo, QLabel* rotulo, QAbstractButton* cadastro)
{
    gfMostrarMensagemRodape(QString());
    if (combo->indice() < 0) return falhaEscolha(combo, rotulo, cadastro);
    aprovar(rotulo);
    return true;
}

bool pesquisa(ui::Combo* combo, QLabel* rotulo, QAbstractButton* cadastro)
{
    gfMostrarMensagemRodape(QString());
    if (combo->tag().toLong() == 0) return falhaEscolha(combo, rotulo, cadastro);
    aprovar(rotulo);
    return true;
}

bool cpfCnpj(QWidget* campo, QLabel* rotulo)
{
    gfMostrarMensagemRodape(QString());
    if (!gfValidarCpfCnpj(gfExtrairNumeros(textoCampo(campo)))) {
        reprovar(campo, rotulo, QStringLiteral("O campo \"%1\" está inválido.").arg(legenda(rotulo)));
        return false;
    }
    aprovar(rotulo);
    return true;
}

void montarCombo(ui::Combo* combo, const QString& tabela, const QString& colunaID, const QString& colunaDescricao,
                 bool pbTodos)
{
    const QString filtro = pbTodos ? QString() : combo->texto().trimmed();
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(colunaID, colunaDescricao, tabela);
    QVariantList p;
    if (!filtro.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 LIKE ?").arg(colunaDescricao);
        p << QString(filtro + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY %1").arg(colunaDescricao);
    const QString texto = combo->texto();
    combo->limpar();
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        combo->adicionarItem(rs.campo(1).toString(), gfTratarNuloInteiro(rs.campo(0)));
    rs.fechar();
    if (combo->isEditable()) combo->setEditText(texto);
}

void carregarRegistro(ui::Combo* combo, const QString& tabela, const QString& colunaID,
                      const QString& colunaDescricao, long id)
{
    combo->clear();
    combo->definirTag(QString());
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunaDescricao, tabela, colunaID), {qlonglong(id)});
    if (rs.eof()) return;
    const int i = combo->adicionarItem(rs.campo(0).toString(), id);
    rs.fechar();
    combo->definirIndice(i);
    combo->definirTag(id);
}

void montarComboPessoa(ui::Combo* combo, const QString& classes, bool incluirUnidades, bool fantasia)
{
    QList<QVariant> p;
    QStringList marcas;
    for (const QString& c : classes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        marcas << QStringLiteral("?");
        p << c.trimmed().toInt();
    }
    const QString coluna = fantasia ? QStringLiteral("NomeFantasia") : QStringLiteral("Nome");
    QString sql = QStringLiteral("SELECT DISTINCT Pessoa.PessoaID, Pessoa.%1 FROM Pessoa INNER JOIN "
                                 "Pessoa_ClassePessoa ON Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID "
                                 "WHERE Pessoa_ClassePessoa.ClassePessoaID IN (%2)")
                      .arg(coluna, marcas.isEmpty() ? QStringLiteral("0") : marcas.join(QLatin1String(", ")));
    if (!incluirUnidades) sql += QStringLiteral(" AND Pessoa.PessoaID <> 7 AND Pessoa.PessoaID > 0");
    const QString filtro = combo->texto().trimmed();
    if (!filtro.isEmpty()) {
        sql += QStringLiteral(" AND Pessoa.Nome LIKE ?");
        p << QString(filtro + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY Pessoa.%1").arg(coluna);
    const QString texto = combo->texto();
    combo->limpar();
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        combo->adicionarItem(rs.campo(1).toString(), gfTratarNuloInteiro(rs.campo(0)));
    rs.fechar();
    if (combo->isEditable()) combo->setEditText(texto);
}

void posicionar(ui::Combo* combo, long id)
{
    for (int i = 0; i < combo->quantidade(); ++i)
        if (combo->dadoItem(i) == id) {
            combo->definirIndice(i);
            return;
        }
}

} // namespace pessoas::campos
