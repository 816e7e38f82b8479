#include "parties/telas/frmConMa.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The columns hold whole numbers: a value typed with decimals is rounded.
int inteiro(const QLineEdit* t)
{
    double v = 0;
    gfLerNumeroBrasil(t->text().trimmed(), &v);
    return int(gfArredondar(v, 0));
}

} // namespace

frmConMa::frmConMa(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConMa"));
    setWindowTitle(QStringLiteral("Detalhes de Etiquetas"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblFonte = ui::rotulo("lblFonte", QStringLiteral("Nome da Fonte"), this);
    cmbFonte = ui::lista("cmbFonte", this);
    lblModelo = ui::rotulo("lblModelo", QStringLiteral("Modelo"), this);
    g->addWidget(lblFonte, 0, 0);
    g->addWidget(cmbFonte, 0, 1, 1, 3);
    g->addWidget(lblModelo, 1, 1, 1, 3);
    int linha = 2, coluna = 0;
    auto campo = [&](QLabel*& l, QLineEdit*& t, const char* nl, const char* nt, const char* texto) {
        l = ui::rotulo(nl, QString::fromUtf8(texto), this);
        t = ui::caixa(nt, this, 6);
        g->addWidget(l, linha, coluna);
        g->addWidget(t, linha, coluna + 1);
        coluna = coluna == 0 ? 2 : 0;
        if (coluna == 0) ++linha;
    };
    campo(lblTamanhoFonte, txtTamanhoFonte, "lblTamanhoFonte", "txtTamanhoFonte", "Tamanho da Fonte");
    campo(lblEspacamentoEntreLinha, txtEspacamentoEntreLinha, "lblEspacamentoEntreLinha", "txtEspacamentoEntreLinha",
          "Espaçamento entre Linhas");
    campo(lblAlturaInicial, txtAlturaInicial, "lblAlturaInicial", "txtAlturaInicial", "Altura Inicial");
    campo(lblEsquerdaInicial, txtEsquerdaInicial, "lblEsquerdaInicial", "txtEsquerdaInicial", "Esquerda Inicial");
    campo(lblHorizontal, txtHorizontal, "lblHorizontal", "txtHorizontal", "Quantidade de Etiquetas na Horizontal");
    campo(lblVertical, txtVertical, "lblVertical", "txtVertical", "Quantidade de Etiquetas na Vertical");
    campo(lblEspacamentoHorizontal, txtEspacamentoHorizontal, "lblEspacamentoHorizontal", "txtEspacamentoHorizontal",
          "Espaçamento Horizontal");
    campo(lblEspacamentoVertical, txtEspacamentoVertical, "lblEspacamentoVertical", "txtEspacamentoVertical",
          "Espaçamento Vertical");
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    for (QLineEdit* t : {txtTamanhoFonte, txtEspacamentoEntreLinha, txtAlturaInicial, txtEsquerdaInicial, txtHorizontal,
                         txtVertical, txtEspacamentoHorizontal, txtEspacamentoVertical}) {
        ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravar, c); });
        ui::selecionarAoFocar(t);
    }
    connect(cmbFonte, &ui::Combo::clique, this, &frmConMa::mostrarAmostra);
    connect(btnGravar, &QPushButton::clicked, this, &frmConMa::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmConMa::aoCarregar()
{
    gfCentralizarFormulario(this);
    ui::CursorOcupado cursor;
    gfMontarComboFonte(cmbFonte);
    msMontar();
}

void frmConMa::msMontar()
{
    const auto l = pessoas::lerLayoutMala();
    if (!l) return;
    // A stored font the printer lacks leaves the list's last font chosen.
    gfPosicionarComboTexto(cmbFonte, l->nomeFonte);
    const std::pair<QLineEdit*, int> valores[] = {
        {txtTamanhoFonte, l->tamanhoFonte}, {txtEspacamentoEntreLinha, l->espacamentoEntreLinha}, {txtAlturaInicial, l->alturaInicial}, {txtEsquerdaInicial, l->esquerdaInicial}, {txtHorizontal, l->horizontal}, {txtVertical, l->vertical}, {txtEspacamentoHorizontal, l->espacamentoHorizontal}, {txtEspacamentoVertical, l->espacamentoVertical}};
    for (const auto& [t, v] : valores) t->setText(QString::number(v));
}

void frmConMa::mostrarAmostra()
{
    const QString familia = cmbFonte->texto();
    QFont f = lblModelo->font();
    f.setFamily(QFontDatabase::families().contains(familia) ? familia : QStringLiteral("MS Sans Serif"));
    lblModelo->setFont(f);
}

// Required and numeric, silently (the status bar and the label say what is wrong);
// a layout needs at least one label across and one row a page.
bool frmConMa::mfConsistirDados()
{
    const std::pair<QLineEdit*, QLabel*> campos[] = {{txtTamanhoFonte, lblTamanhoFonte},
                                                     {txtEspacamentoEntreLinha, lblEspacamentoEntreLinha},
                                                     {txtAlturaInicial, lblAlturaInicial},
                                                     {txtEsquerdaInicial, lblEsquerdaInicial},
                                                     {txtEspacamentoHorizontal, lblEspacamentoHorizontal},
                                                     {txtEspacamentoVertical, lblEspacamentoVertical},
                                                     {txtHorizontal, lblHorizontal},
                                                     {txtVertical, lblVertical}};
    for (const auto& [t, l] : campos)
        if (!gfConsistirCampoObrigatorio(t, l, 0) || !gfConsistirCampoNumericoOpcional(t, l, 0)) return false;
    for (const auto& [t, l] : {std::pair{txtHorizontal, lblHorizontal}, std::pair{txtVertical, lblVertical}})
        if (inteiro(t) < 1)
            return gfMarcarFalhaCampo(t, l, 0, gfLegendaRotulo(l) + QStringLiteral(" deve ser maior do que Zero."));
    return true;
}

pessoas::LayoutMala frmConMa::layout() const
{
    pessoas::LayoutMala l;
    l.nomeFonte = cmbFonte->texto();
    l.tamanhoFonte = inteiro(txtTamanhoFonte);
    l.espacamentoEntreLinha = inteiro(txtEspacamentoEntreLinha);
    l.alturaInicial = inteiro(txtAlturaInicial);
    l.esquerdaInicial = inteiro(txtEsquerdaInicial);
    l.horizontal = inteiro(txtHorizontal);
    l.vertical = inteiro(txtVertical);
    l.espacamentoHorizontal = inteiro(txtEspacamentoHorizontal);
    l.espacamentoVertical = inteiro(txtEspacamentoVertical);
    return l;
}

void frmConMa::gravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    pessoas::gravarLayoutMala(layout(), permissao_);
    cmbFonte->setFocus();
}
