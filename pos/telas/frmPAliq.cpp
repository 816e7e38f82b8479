#include "pos/telas/frmPAliq.h"

#include "calc/resultado_impressora.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/impressorafiscal/impressora_fiscal.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"
#include "pos/leituras_impressora.h"
#include "transactions/telas/campos_tela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPAliq::frmPAliq(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPAliq"));
    setWindowTitle(QStringLiteral("Programação de Alíquotas"));
    auto* principal = new QVBoxLayout(this);
    lblAliquota = ui::rotulo("lblAliquota", QStringLiteral("Alíquota de ICMS à ser programada"), this);
    txtAliquota = ui::caixa("txtAliquota", this, 6);
    principal->addLayout(ui::linhaCampo({lblAliquota, txtAliquota}));
    btnGravar = ui::botao("btnGravar", QStringLiteral("Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));
    ui::aoDigitar(txtAliquota, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    connect(btnGravar, &QPushButton::clicked, this, &frmPAliq::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmPAliq::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMostrarMensagemRodape(QString());
    txtAliquota->clear();
}

void frmPAliq::gravar()
{
    if (!gfConsistirCampoObrigatorio(txtAliquota, lblAliquota, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtAliquota, lblAliquota, giNivelExperiencia))
        return;
    const double valor = transacoes::numeroDigitado(txtAliquota->text());
    if (const QString recusa = balcao::recusaAliquota(valor, gfLegendaRotulo(lblAliquota)); !recusa.isEmpty()) {
        gfMarcarFalhaCampo(txtAliquota, lblAliquota, giNivelExperiencia, recusa);
        return;
    }
    const QString aliquota = gfFormatarValorSemPontuacao(valor);
    QString programadas;
    if (!gfVerificarRetornoImpressora(impressorafiscal::impressora().RetornoAliquotas(programadas))) return;
    if (balcao::aliquotaProgramada(programadas, aliquota)) {
        gfMarcarFalhaCampo(txtAliquota, lblAliquota, giNivelExperiencia, balcao::kAliquotaJaProgramada);
        return;
    }
    gfMarcarCampoCorreto(lblAliquota);
    if (!gfConfirmar(QStringLiteral("Confirma a programação ?"))) return;
    gfVerificarRetornoImpressora(impressorafiscal::impressora().ProgramaAliquota(aliquota, 0));
    txtAliquota->clear();
    ui::focarSePuder(txtAliquota);
}
