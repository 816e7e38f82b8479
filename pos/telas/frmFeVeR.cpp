#include "pos/telas/frmFeVeR.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "pos/fechamento_cupom.h"
#include "pos/telas/frmFeVen.h"
#include "transactions/telas/campos_tela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFeVeR::frmFeVeR(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFeVeR"));
    setWindowTitle(QStringLiteral("Fechamento de Venda"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    principal->addLayout(g);
    panTotal = ui::painel("panTotal", this, Qt::AlignRight, 160);
    lblRecebido = ui::rotulo("lblRecebido", QStringLiteral("Valor em Dinheiro:"), this);
    txtRecebido = ui::caixa("txtRecebido", this, 14);
    txtRecebido->setAlignment(Qt::AlignRight);
    panOutros = ui::painel("panOutros", this, Qt::AlignRight, 160);
    panTroco = ui::painel("panTroco", this, Qt::AlignRight, 160);
    g->addWidget(ui::rotulo("lblTotal", QStringLiteral("Valor Total da Venda:"), this), 0, 0);
    g->addWidget(panTotal, 0, 1);
    g->addWidget(lblRecebido, 1, 0);
    g->addWidget(txtRecebido, 1, 1);
    g->addWidget(ui::rotulo("lblOutros", QStringLiteral("Valor em Outros Pagamentos:"), this), 2, 0);
    g->addWidget(panOutros, 2, 1);
    g->addWidget(ui::rotulo("lblTroco", QStringLiteral("Valor do Troco:"), this), 3, 0);
    g->addWidget(panTroco, 3, 1);
    btnEncerrar = ui::botao("btnEncerrar", QStringLiteral("Encerrar Venda"), this);
    btnOutros = ui::botao("btnOutros", QStringLiteral("Outros Pagamentos"), this);
    principal->addLayout(ui::linhaBotoes({btnEncerrar, btnOutros}));

    ui::aoFocar(txtRecebido, [this] { gfSelecionarTexto(txtRecebido); });
    ui::aoPerderFoco(txtRecebido, [this] { msCalcularTroco(); });
    ui::aoDigitar(txtRecebido, [this](int& k) { gfAcionarBotao(btnEncerrar, k); });
    connect(btnOutros, &QPushButton::clicked, this, &frmFeVeR::outrosPagamentos);
    connect(btnEncerrar, &QPushButton::clicked, this, &frmFeVeR::encerrar);
}

void frmFeVeR::aoCarregar()
{
    move(0, 0);
    gbRetorno = false;
    transacaoId_ = glParametro1;
    centroCustoId_ = glParametro2;
    total_ = gdParametro1;
    permissao_ = comum::permissaoDoChamador();
    outros_ = 0;
    panTotal->setText(gfFormatarValor(total_));
    txtRecebido->setText(QStringLiteral("0,00"));
    panOutros->setText(QStringLiteral("0,00"));
    msCalcularTroco();
}

bool frmFeVeR::aoDescarregar()
{
    gsParametro1.clear();
    return true;
}

void frmFeVeR::msCalcularTroco()
{
    const double recebido = transacoes::numeroDigitado(txtRecebido->text());
    panTroco->setText(gfFormatarValor(balcao::calcularTrocoCaixa(recebido, outros_, total_)));
}

void frmFeVeR::outrosPagamentos()
{
    comum::abrirModal<frmFeVen>({.glParametro1 = transacaoId_,
                                 .glParametro2 = centroCustoId_,
                                 .gdParametro1 = total_,
                                 .permissaoChamador = permissao_});
    outros_ = balcao::somarOutrosPagamentos(transacaoId_);
    panOutros->setText(gfFormatarValor(outros_));
    msCalcularTroco();
}

void frmFeVeR::encerrar()
{
    if (!gfConsistirCampoObrigatorio(txtRecebido, lblRecebido, 1)
        || !gfConsistirCampoNumericoOpcional(txtRecebido, lblRecebido, 1))
        return;
    outros_ = balcao::somarOutrosPagamentos(transacaoId_);
    panOutros->setText(gfFormatarValor(outros_));
    msCalcularTroco();
    balcao::EncerramentoVenda e;
    e.transacaoId = transacaoId_;
    e.centroCustoId = centroCustoId_;
    e.total = total_;
    e.recebido = transacoes::numeroDigitado(txtRecebido->text());
    e.data = gdtDataTrabalho;
    if (balcao::calcularTrocoCaixa(e.recebido, outros_, total_) < 0) {
        gfMarcarFalhaCampo(txtRecebido, lblRecebido, giNivelExperiencia, balcao::kValoresPagamentoMenores, true);
        return;
    }
    gfMarcarCampoCorreto(lblRecebido);
    balcao::ResultadoEncerramento r;
    {
        ui::CursorOcupado ocupado;
        r = balcao::encerrarVendaCaixa(e, permissao_, gfPegarUtilizarImpressoraFiscal());
    }
    if (!r.encerrada) {
        // The sale stays open and unpaid: the operator may try again or leave.
        comum::mostrarResultado(r.resultado, this);
        ui::focarSePuder(txtRecebido);
        return;
    }
    gbRetorno = true;
    if (gfPegarUtilizarImpressoraFiscal()) gfMostrarMensagemRodape(QStringLiteral("Cupom fiscal impresso."));
    ui::dialogos().mensagem(QStringLiteral("Valor do Troco: ") + gfFormatarValor(r.troco), ui::Botoes::Ok,
                            ui::Icone::Informacao, gsUsuario);
    descarregar();
}
