/*
 * Builds small Qt pieces that the fiscal screens place in their own layouts, and turns what the
 * user typed, ticked or answered into dates, ids and booleans. Each builder gives its widgets a
 * parent, so Qt deletes them with that parent and callers hold plain pointers. Nothing is stored
 * here; the dialogs and checks read the globals gsUsuario, gsParametro1 and giNivelExperiencia at
 * the moment of the call.
 */
#include "fiscal/telas/apoio_telas_fiscais.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teclado.h"
#include "shell/telas/frmLocPasta.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace fiscal::telas {

ui::CaixaMascara* caixaDataFiscal(QWidget* pai, const char* nome)
{
    auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
    c->setObjectName(QString::fromLatin1(nome));
    ui::selecionarAoFocar(c);
    return c;
}

// An empty, incomplete or impossible text such as 31/02/2024 gives an invalid QDate, so callers
// test isValid() before using the result. The format must stay equal to the one in
// mostrarDataFiscal, or a date shown could not be read back.
QDate dataFiscal(const ui::CaixaMascara* caixa)
{
    return QDate::fromString(caixa->texto(), QStringLiteral("dd/MM/yyyy"));
}

QGroupBox* quadroPeriodoFiscal(QWidget* pai, QLabel*& lblInicial, ui::CaixaMascara*& txtInicial, QLabel*& lblFinal,
                               ui::CaixaMascara*& txtFinal)
{
    QGridLayout* grade = nullptr;
    // molduraGrade fills grade, so it has to run before the addWidget calls below.
    QGroupBox* quadro = ui::molduraGrade("fraPeriodo", QStringLiteral("Data da Emissão"), pai, grade);
    lblInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), quadro);
    txtInicial = caixaDataFiscal(quadro, "txtDataInicial");
    lblFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), quadro);
    txtFinal = caixaDataFiscal(quadro, "txtDataFinal");
    grade->addWidget(lblInicial, 0, 0);
    grade->addWidget(txtInicial, 0, 1);
    grade->addWidget(lblFinal, 1, 0);
    grade->addWidget(txtFinal, 1, 1);
    return quadro;
}

QGroupBox* quadroProximoNumeroFiscal(QWidget* pai, const QString& psRotulo, QLabel*& lblNota, QLineEdit*& panNota)
{
    auto* quadro = new QGroupBox(pai);
    auto* l = new QVBoxLayout(quadro);
    lblNota = ui::rotulo("lblNota", psRotulo, quadro);
    panNota = new QLineEdit(quadro);
    panNota->setObjectName(QStringLiteral("panNota"));
    l->addWidget(lblNota);
    l->addWidget(panNota);
    return quadro;
}

void mostrarDataFiscal(ui::CaixaMascara* caixa, const QDate& data)
{
    caixa->definirTexto(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QRadioButton* opcaoFiscal(ui::GrupoOpcoes* grupo, const char* nome, int indice, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    // With nome "optTipo" and indice 2 the object name is "optTipo_2".
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(indice));
    grupo->adicionar(indice, o);
    return o;
}

QList<long> transacoesMarcadas(const ui::ListaMarcavel* lista)
{
    QList<long> ids;
    // mid(1) drops the one-letter prefix, so the key "P125" gives 125; a key whose remainder is
    // not a number would give 0.
    for (int i = 0; i < lista->quantidade(); ++i)
        if (lista->marcado(i)) ids << lista->chave(i).mid(1).toLong();
    return ids;
}

bool perguntarFiscal(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

void avisarFiscal(const QString& psTexto, ui::Icone peIcone)
{
    ui::dialogos().mensagem(psTexto, ui::Botoes::Ok, peIcone, gsUsuario);
}

QString escolherPastaFiscal()
{
    // The picker answers through the shared gsParametro1, which is therefore read as soon as the
    // modal call returns.
    comum::abrirModal<frmLocPasta>({.gsParametro1 = QString()});
    return gsParametro1;
}

bool consistirPastaFiscal(QLineEdit* pasta, QLabel* rotulo)
{
    // The required-field check comes first because QDir takes an empty path as the current
    // directory, which would pass the test below.
    if (!gfConsistirCampoObrigatorio(pasta, rotulo, giNivelExperiencia)) return false;
    const QString caminho = pasta->text().trimmed();
    if (QDir(caminho).exists()) {
        gfMarcarCampoCorreto(rotulo);
        return true;
    }
    const QString texto = QStringLiteral("O diretorio ") + caminho + QStringLiteral(" não foi encontrado.");
    return gfMarcarFalhaCampo(pasta, rotulo, giNivelExperiencia, texto, true);
}

} // namespace fiscal::telas
