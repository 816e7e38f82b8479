#include "shell/telas/apoio_telas_acesso.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace apoio_acesso {

void marcarRotulo(QLabel* rotulo, bool erro)
{
    if (rotulo)
        ui::definirCorTexto(rotulo, erro ? ui::corDeValor(500) : QColor(Qt::black));
}

void avisarCampo(const QString& texto, QLabel* rotulo, QWidget* campo, int piNivel)
{
    marcarRotulo(rotulo, true);
    gfMostrarMensagemRodape(texto);
    if (piNivel == 1)
        ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (campo)
        campo->setFocus();
}

bool campoInformado(QLabel* rotulo, QWidget* campo, const QString& texto, int piNivel)
{
    (void)texto; // the shared check reads the field itself
    return gfConsistirCampoObrigatorio(campo, rotulo, piNivel);
}

bool confirmar(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
           == ui::Resposta::Sim;
}

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* caixa(const char* nome, QWidget* pai, bool senha)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    if (senha)
        t->setEchoMode(QLineEdit::Password);
    return t;
}

QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QTreeView* arvorePastas(QWidget* pai, QFileSystemModel*& modelo)
{
    modelo = new QFileSystemModel(pai);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo->setRootPath(QString());
    auto* arvore = new QTreeView(pai);
    arvore->setObjectName(QStringLiteral("Dir1"));
    arvore->setModel(modelo);
    for (int c = 1; c < modelo->columnCount(); ++c)
        arvore->hideColumn(c);
    return arvore;
}

} // namespace apoio_acesso
