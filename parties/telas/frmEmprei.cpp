#include "parties/telas/frmEmprei.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/construcao_civil.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFormatoValor = QStringLiteral("###,###,##0.00");

ui::CaixaMascara* caixaValor(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirFormato(kFormatoValor);
    c->setAlignment(Qt::AlignRight);
    ui::selecionarAoFocar(c);
    return c;
}

double valorDe(const ui::CaixaMascara* c)
{
    double v = 0;
    return gfLerNumeroBrasil(gfAparar(c->text()), &v) ? v : 0;
}

} // namespace

frmEmprei::frmEmprei(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEmprei"));
    setWindowTitle(QStringLiteral("Contrução Cívil"));
    auto* principal = new QVBoxLayout(this);

    QGridLayout* gt = nullptr;
    auto* fraTransacao = ui::molduraGrade("fraTransacao", QStringLiteral("Transação"), this, gt);
    lblTotalServico = ui::rotulo("lblTotalServico", QStringLiteral("Total dos Serviços"), fraTransacao);
    panTotalServico = ui::painel("panTotalServico", fraTransacao, Qt::AlignRight | Qt::AlignVCenter, 120);
    lblISSDevido = ui::rotulo("lblISSDevido", QStringLiteral("Valor do ISS Devido"), fraTransacao);
    panISSDevido = ui::painel("panISSDevido", fraTransacao, Qt::AlignRight | Qt::AlignVCenter, 120);
    gt->addWidget(lblTotalServico, 0, 0);
    gt->addWidget(panTotalServico, 0, 1);
    gt->addWidget(lblISSDevido, 1, 0);
    gt->addWidget(panISSDevido, 1, 1);
    principal->addWidget(fraTransacao);

    QGridLayout* gn = nullptr;
    auto* fraTipo = ui::molduraGrade("fraTipoNotaFiscal", QStringLiteral("Tipo de Nota Fiscal"), this, gn);
    chkUsuarioFinal = ui::marca("chkUsuárioFinal", QStringLiteral("Usuário Final"), fraTipo);
    chkSubcontratacao = ui::marca("chkSubcontratação", QStringLiteral("Subcontratação"), fraTipo);
    chkEntrada = ui::marca("chkEntrada", QStringLiteral("Entrada"), fraTipo);
    chkRemessa = ui::marca("chkRemessa", QStringLiteral("Remessa"), fraTipo);
    gn->addWidget(chkUsuarioFinal, 0, 0);
    gn->addWidget(chkSubcontratacao, 0, 1);
    gn->addWidget(chkEntrada, 0, 2);
    gn->addWidget(chkRemessa, 0, 3);
    int linha = 1;
    auto campo = [&](QLabel*& l, const char* nomeRotulo, const QString& texto, ui::CaixaMascara*& c, const char* nome) {
        l = ui::rotulo(nomeRotulo, texto, fraTipo);
        c = caixaValor(nome, fraTipo);
        gn->addWidget(l, linha, 0, 1, 2);
        gn->addWidget(c, linha++, 2, 1, 2);
    };
    campo(lblValorMaterialAplicado, "lblValorMaterialAplicado", QStringLiteral("Material Aplicado"),
          txtValorMaterialAplicado, "txtValorMaterialAplicado");
    campo(lblDeducoesLegais, "lblDeducoesLegais", QStringLiteral("Deduções Legais"), txtDeducoesLegais,
          "txtDeducoesLegais");
    campo(lblBaseCalculoISS, "lblBaseCalculoISS", QStringLiteral("Base de Calculo ISS"), txtBaseCalculoISS,
          "txtBaseCalculoISS");
    campo(lblValorISS, "lblValorISS", QStringLiteral("Valor do ISS a Recolher"), txtValorISS, "txtValorISS");
    principal->addWidget(fraTipo);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, &frmEmprei::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtValorMaterialAplicado->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmEmprei::aoCarregar()
{
    gfCentralizarFormulario(this);
    transacaoId_ = glParametro1;
    msCarregar();
}

void frmEmprei::msCarregar()
{
    const auto d = pessoas::lerConstrucaoCivil(transacaoId_);
    panTotalServico->setText(gfFormatarValor(d ? d->totalServicos : 0));
    panISSDevido->setText(gfFormatarValor(d ? d->issDevido : 0));
    msLimpar();
    if (!d) return;
    chkUsuarioFinal->setChecked(d->usuarioFinal);
    chkSubcontratacao->setChecked(d->subcontratacao);
    chkEntrada->setChecked(d->entrada);
    chkRemessa->setChecked(d->remessa);
    txtValorMaterialAplicado->setText(gfFormatarValor(d->materialAplicado));
    txtDeducoesLegais->setText(gfFormatarValor(d->deducoesLegais));
    txtBaseCalculoISS->setText(gfFormatarValor(d->baseCalculoIss));
    txtValorISS->setText(gfFormatarValor(d->totalIssRecolher));
}

void frmEmprei::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    for (QCheckBox* c : {chkUsuarioFinal, chkSubcontratacao, chkEntrada, chkRemessa})
        c->setChecked(false);
    txtValorMaterialAplicado->clear();
    txtDeducoesLegais->clear();
    // What the transaction itself says, as the labels show it.
    txtBaseCalculoISS->setText(panTotalServico->text());
    txtValorISS->setText(panISSDevido->text());
}

bool frmEmprei::mfConsistir()
{
    const std::pair<ui::CaixaMascara*, QLabel*> campos[] = {{txtValorMaterialAplicado, lblValorMaterialAplicado},
                                                            {txtBaseCalculoISS, lblBaseCalculoISS},
                                                            {txtDeducoesLegais, lblDeducoesLegais},
                                                            {txtValorISS, lblValorISS}};
    for (const auto& [caixa, rotulo] : campos)
        if (!gfConsistirCampoObrigatorio(caixa, rotulo, giNivelExperiencia) || !gfConsistirCampoNumericoOpcional(caixa, rotulo, giNivelExperiencia))
            return false;
    return true;
}

void frmEmprei::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir() || !gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    pessoas::ConstrucaoCivil d;
    d.usuarioFinal = chkUsuarioFinal->isChecked();
    d.subcontratacao = chkSubcontratacao->isChecked();
    d.entrada = chkEntrada->isChecked();
    d.remessa = chkRemessa->isChecked();
    d.materialAplicado = valorDe(txtValorMaterialAplicado);
    d.deducoesLegais = valorDe(txtDeducoesLegais);
    d.baseCalculoIss = valorDe(txtBaseCalculoISS);
    d.totalIssRecolher = valorDe(txtValorISS);
    comum::mostrarResultado(pessoas::gravarConstrucaoCivil(transacaoId_, d, qint16(tag().toInt())), this);
}
