#include "transactions/telas/frmMsnRe.h"

#include "common/checagens.h"
#include "common/globais.h"
#include "common/tela.h"
#include "parties/montagem_tela.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "shell/acesso.h"
#include "transactions/mensagem_retencao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using pessoas::criar;
using pessoas::rotulo;
constexpr long kTelaMensagens = 57;

struct Ampulheta {
    Ampulheta() { ui::servicos().definirCursorOcupado(true); }
    ~Ampulheta() { ui::servicos().definirCursorOcupado(false); }
};

} // namespace

frmMsnRe::frmMsnRe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmMsnRe"));
    setWindowTitle(QStringLiteral("Mensagens de Retenções dos Impostos"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int linha = 0;
    auto campo = [&](QLabel*& l, const char* nomeRotulo, const char* texto, QLineEdit*& t, const char* nome) {
        l = rotulo(this, nomeRotulo, texto);
        t = criar<QLineEdit>(this, nome);
        t->setMaxLength(100); // the column's width
        t->setMinimumWidth(420);
        g->addWidget(l, linha, 0);
        g->addWidget(t, linha++, 1);
    };
    campo(lblIss, "lblIss", "ISS", txtIss, "txtIss");
    campo(lblInss, "lblInss", "INSS", txtInss, "txtInss");
    campo(lblPis, "lblPis", "Pis, Cofins e CSSL", txtPis, "txtPis");
    campo(lblIrrf, "lblIrrf", "IRRF", txtIrrf, "txtIrrf");
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = criar<QPushButton>(this, "btnGravar");
    btnGravar->setText(QStringLiteral("&Gravar"));
    btnSair = criar<QPushButton>(this, "btnSair");
    btnSair->setText(QStringLiteral("&Sair"));
    for (QPushButton* b : {btnGravar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);

    for (QLineEdit* t : {txtIss, txtInss, txtPis, txtIrrf}) {
        ui::selecionarAoFocar(t);
        ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    connect(btnGravar, &QPushButton::clicked, this, &frmMsnRe::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmMsnRe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontar();
}

void frmMsnRe::aoAtivar() { gfVerificarAcessoTela(*this, kTelaMensagens); }

void frmMsnRe::msMontar()
{
    const auto m = transacoes::lerMensagensRetencao();
    if (!m) return;
    txtIss->setText(m->iss);
    txtInss->setText(m->inss);
    txtPis->setText(m->pis);
    txtIrrf->setText(m->irrf);
}

bool frmMsnRe::mfConsistir()
{
    for (auto [t, l] : {std::pair<QLineEdit*, QLabel*>{txtIss, lblIss}, {txtInss, lblInss}, {txtPis, lblPis}, {txtIrrf, lblIrrf}})
        if (!gfConsistirCampoObrigatorio(t, l, giNivelExperiencia)) return false;
    return true;
}

void frmMsnRe::gravar()
{
    Ampulheta ampulheta;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    transacoes::gravarMensagensRetencao({txtIss->text(), txtInss->text(), txtPis->text(), txtIrrf->text()},
                                        qint16(tag().toInt()));
    txtIss->setFocus();
}
