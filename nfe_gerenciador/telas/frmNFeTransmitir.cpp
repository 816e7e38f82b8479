#include "nfe_gerenciador/telas/frmNFeTransmitir.h"

#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador::telas;

frmNFeTransmitir::frmNFeTransmitir(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeTransmitir"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Transmitindo NFe ao Sefaz"));
    auto* l = new QVBoxLayout(this);
    auto* dados = new QGridLayout;
    const std::pair<QLabel**, std::pair<const char*, const char*>> campos[] = {
        {&panNFeSerie, {"panNFeSerie", "Série"}}, {&panNFe, {"panNFe", "Número da NFe"}}, {&panTransacao, {"panTransacao", "Id Transação"}}, {&panCliente, {"panCliente", "Destinatário"}}, {&panTotalTransacao, {"panTotalTransacao", "Total"}}, {&panChave, {"panChave", "Chave de Acesso"}}};
    int linha = 0;
    for (const auto& [campo, textos] : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(textos.second), this), linha, 0);
        *campo = painel(textos.first, this);
        dados->addWidget(*campo, linha++, 1);
    }
    l->addLayout(dados);
    auto* grade = new QGridLayout;
    etapas = criarEtapas(this, grade,
                         {QStringLiteral("Enviando arquivo de recepção ao SEFAZ"),
                          QStringLiteral("Consultando o processamento da NFe"),
                          QStringLiteral("Consultando a situação da NFe no SEFAZ"),
                          QStringLiteral("Consultado chave de acesso da NFe"), QStringLiteral("Consultando Protocolo da NFe")},
                         false);
    l->addLayout(grade);
    panMsg = areaResposta("panMsg", this);
    l->addWidget(panMsg, 1);
    lblConsultaProcessamento =
        ui::rotulo("lblConsultaProcessamento", QStringLiteral("Consultando o resultado do processamento da Sefaz. ..."), this);
    lblConsultaProcessamento->setVisible(false);
    l->addWidget(lblConsultaProcessamento);
    auto* botoes = new QHBoxLayout;
    btnProxima = ui::botao("btnProxima", QStringLiteral("<<< Continuar >>>"), this);
    btnCancelar = ui::botao("btnCancelar", QStringLiteral("<<< Cancelar  >>>"), this);
    botoes->addStretch();
    botoes->addWidget(btnProxima);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    connect(btnProxima, &QPushButton::clicked, this, [this] {
        gbRetorno = true;
        descarregar();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        gbRetorno = false;
        descarregar();
    });
}

void frmNFeTransmitir::aoCarregar()
{
    gfCentralizarFormulario(this);
    etapas.esconder();
}

void frmNFeTransmitir::aoAtivar()
{
    // One sending per showing: a second one would be refused as a duplicate.
    if (transmitido_)
        return;
    transmitido_ = true;
    ui::CursorOcupado cursor;
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        const nfegerenciador::ResultadoTransmissao r =
            nfegerenciador::msTransmitir(*servico, panTransacao->text().toLong(), panNFe->text(), permissao_);
        for (int i = 0; i < 5; ++i)
            etapas.ok[i]->setVisible(r.etapas[i]);
        if (!r.resposta.isEmpty())
            definirResposta(panMsg, r.resposta, r.vermelho);
        lblConsultaProcessamento->setVisible(r.consultaProcessamento);
    } catch (const sefaz::ErroServico& e) {
        gfExibirMensagemErro(e.descricao(), this, QStringLiteral("msTransmitir"), QStringLiteral("frmNFeTransmitir"));
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), this, QStringLiteral("msTransmitir"),
                             QStringLiteral("frmNFeTransmitir"));
    }
}
