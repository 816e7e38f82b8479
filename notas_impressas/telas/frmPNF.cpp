#include "notas_impressas/telas/frmPNF.h"

#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/papel_deslocamento.h"
#include "notas_impressas/telas/apoio_layout.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kPapelPadrao = 0;
constexpr int kPapelEspecifico = 1;
} // namespace

frmPNF::frmPNF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPNF"));
    setWindowTitle(QStringLiteral("Tamanho da Nota Fiscal"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    fraPrinc = ui::molduraGrade("fraPrinc", QStringLiteral("Altura do Papel"), this, g);
    optTipo = new ui::GrupoOpcoes(this);
    optTipo->setObjectName(QStringLiteral("optTipo"));
    auto* padrao = ui::criar<QRadioButton>("optTipo_0", fraPrinc);
    padrao->setText(QStringLiteral("Impressora padrão do Windows"));
    auto* especifica = ui::criar<QRadioButton>("optTipo_1", fraPrinc);
    especifica->setText(QStringLiteral("Específica"));
    optTipo->adicionar(kPapelPadrao, padrao);
    optTipo->adicionar(kPapelEspecifico, especifica);
    g->addWidget(padrao, 0, 0, 1, 2);
    g->addWidget(especifica, 1, 0, 1, 2);
    lblAltura = ui::rotulo("lblAltura", QStringLiteral("Altura"), fraPrinc);
    lblLargura = ui::rotulo("lblLargura", QStringLiteral("Largura"), fraPrinc);
    txtAltura = ui::caixa("txtAltura", fraPrinc, 7);
    txtLargura = ui::caixa("txtLargura", fraPrinc, 7);
    g->addWidget(lblAltura, 2, 0);
    g->addWidget(txtAltura, 2, 1);
    g->addWidget(lblLargura, 3, 0);
    g->addWidget(txtLargura, 3, 1);
    principal->addWidget(fraPrinc);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSairProduto = ui::botao("btnSairProduto", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSairProduto}));

    for (QLineEdit* t : {txtAltura, txtLargura}) {
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this](int i) { msHabilitarTamanho(i == kPapelEspecifico); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msAlterar(); });
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmPNF::aoCarregar()
{
    tipo_ = glParametro1;
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    msMontar();
}

void frmPNF::msHabilitarTamanho(bool pbEspecifica)
{
    notas::telas::habilitarCaixa(txtAltura, nullptr, pbEspecifica);
    notas::telas::habilitarCaixa(txtLargura, nullptr, pbEspecifica);
}

void frmPNF::msMontar()
{
    const std::optional<notas::PapelNota> p = notas::lerPapelNota(ui::servicos().unidadeAtual());
    const bool especifica = p && !p->tamanhoPadrao;
    optTipo->marcar(especifica ? kPapelEspecifico : kPapelPadrao);
    msHabilitarTamanho(especifica);
    if (especifica) {
        txtAltura->setText(QString::number(p->altura));
        txtLargura->setText(QString::number(p->largura));
    }
}

void frmPNF::msAlterar()
{
    ui::CursorOcupado ocupado;
    notas::PapelNota p;
    p.tamanhoPadrao = !optTipo->marcado(kPapelEspecifico);
    if (!p.tamanhoPadrao) {
        for (auto [caixa, rotulo, valor] :
             {std::tuple{txtAltura, lblAltura, &p.altura}, std::tuple{txtLargura, lblLargura, &p.largura}}) {
            if (!notas::telas::consistirInteiro(caixa, rotulo, *valor)) return;
            // A paper of no height or width would print nothing.
            if (*valor <= 0)
                return void(
                    gfMarcarFalhaCampo(caixa, rotulo, giNivelExperiencia,
                                       gfLegendaRotulo(rotulo) + QStringLiteral(" deve ser maior do que zero.")));
            gfMarcarCampoCorreto(rotulo);
        }
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(notas::gravarPapelNota(p, ui::servicos().unidadeAtual(), permissao_), this);
}
