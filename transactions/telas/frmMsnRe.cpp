/*
 * Lets the user edit four tax-withholding texts and save them as a set. Loading centres the window
 * and copies the stored texts into the boxes. Saving, by button or by Enter in a box, checks the
 * four fields, asks for confirmation and hands the texts over in one call. The window stays open
 * afterwards, ready for another edit.
 */
#include "transactions/telas/frmMsnRe.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "transactions/mensagem_retencao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMsnRe::frmMsnRe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmMsnRe"));
    setWindowTitle(QStringLiteral("Mensagens de Retenções dos Impostos"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int linha = 0;
    // Label and box come back through the reference parameters, so the members are set here; linha
    // moves on after the pair, giving each call its own row.
    auto campo = [&](QLabel*& l, const char* nomeRotulo, const char* texto, QLineEdit*& t, const char* nome) {
        l = ui::rotulo(nomeRotulo, QString::fromUtf8(texto), this);
        t = ui::caixa(nome, this, 100); // the column's width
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
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    for (QLineEdit* t : {txtIss, txtInss, txtPis, txtIrrf}) {
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, &frmMsnRe::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmMsnRe::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontar();
}

void frmMsnRe::msMontar()
{
    const auto m = transacoes::lerMensagensRetencao();
    // With no stored row the boxes keep what they had, which is empty on a first load.
    if (!m) return;
    txtIss->setText(m->iss);
    txtInss->setText(m->inss);
    txtPis->setText(m->pis);
    txtIrrf->setText(m->irrf);
}

bool frmMsnRe::mfConsistir()
{
    // Stops at the first field that fails, so one message appears at a time.
    for (auto [t, l] : {std::pair<QLineEdit*, QLabel*>{txtIss, lblIss}, {txtInss, lblInss}, {txtPis, lblPis}, {txtIrrf, lblIrrf}})
        if (!gfConsistirCampoObrigatorio(t, l, giNivelExperiencia)) return false;
    return true;
}

void frmMsnRe::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir() || !gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // The texts go by position: ISS, INSS, PIS, IRRF. Swapping two would store them under the
    // wrong tax without a compile error.
    transacoes::gravarMensagensRetencao({txtIss->text(), txtInss->text(), txtPis->text(), txtIrrf->text()},
                                        qint16(tag().toInt()));
    txtIss->setFocus();
}
