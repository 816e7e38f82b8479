#include "nfe/telas/etapas_nfe.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nfe::telas {

QLabel* painel(const char* nome, QWidget* pai)
{
    auto* l = ui::painel(nome, pai, {}, 90);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void Etapas::esconder()
{
    for (QLabel* l : ok) l->setVisible(false);
    for (QLabel* l : erro) l->setVisible(false);
}

Etapas criarEtapas(QWidget* pai, QGridLayout* grade, const QStringList& textos, bool comErro)
{
    Etapas e;
    for (int i = 0; i < textos.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        auto* linha = ui::rotulo(("lblEtapa" + n).constData(), textos[i], pai);
        auto* ok = ui::rotulo(("imgOK" + n).constData(), QStringLiteral("✔"), pai);
        ui::definirCorTexto(ok, QColor(0, 160, 0));
        grade->addWidget(ok, i, 0);
        e.ok << ok;
        if (comErro) {
            auto* erro = ui::rotulo(("imgErro" + n).constData(), QStringLiteral("✘"), pai);
            ui::definirCorTexto(erro, Qt::red);
            grade->addWidget(erro, i, 1);
            e.erro << erro;
        }
        grade->addWidget(linha, i, 2);
        e.linhas << linha;
    }
    grade->setColumnStretch(2, 1);
    e.esconder();
    return e;
}

QLabel* areaResposta(const char* nome, QWidget* pai)
{
    auto* l = painel(nome, pai);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMinimumHeight(110);
    return l;
}

void definirResposta(QLabel* area, const QString& texto, bool vermelho)
{
    area->setText(texto);
    ui::definirCorTexto(area, vermelho ? QColor(Qt::red) : QColor(Qt::black));
}

JanelaEtapas::JanelaEtapas(const char* nome, const QString& titulo, QWidget* pai)
    : ui::Formulario(pai), principal_(new QVBoxLayout(this))
{
    setObjectName(QLatin1String(nome));
    definirFilhoMdi(false);
    setWindowTitle(titulo);
}

QGridLayout* JanelaEtapas::montarDados(std::initializer_list<CampoDados> campos, QWidget* dono)
{
    auto* dados = new QGridLayout;
    int linha = 0;
    for (const CampoDados& c : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(c.legenda), dono), linha, 0);
        *c.painel = painel(c.nome, dono);
        dados->addWidget(*c.painel, linha++, 1);
    }
    return dados;
}

void JanelaEtapas::montarContinuarCancelar(const QString& continuar, const QString& cancelar)
{
    btnProxima = ui::botao("btnProxima", continuar, this);
    btnCancelar = ui::botao("btnCancelar", cancelar, this);
    principal_->addLayout(ui::linhaBotoes({btnProxima, btnCancelar}));
    connect(btnProxima, &QPushButton::clicked, this, [this] {
        gbRetorno = true;
        descarregar();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        gbRetorno = false;
        descarregar();
    });
}

void JanelaEtapas::aoCarregar() { gfCentralizarFormulario(this); }

} // namespace nfe::telas
