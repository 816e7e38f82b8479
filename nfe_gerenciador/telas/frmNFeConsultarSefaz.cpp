#include "nfe_gerenciador/telas/frmNFeConsultarSefaz.h"

#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/consulta_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfe::telas;

frmNFeConsultarSefaz::frmNFeConsultarSefaz(QWidget* pai)
    : JanelaEtapas("frmNFeConsultarSefaz", QStringLiteral("Consultando Situação NFe a Sefaz"), pai)
{
    QVBoxLayout* l = principal();
    l->addLayout(montarDados({{&panNFeSerie, "panNFeSerie", "Série"},
                              {&panNFe, "panNFe", "Número da NFe"},
                              {&panTransacao, "panTransacao", "Id Transação"},
                              {&lblDataEmissao, "lblDataEmissao", "Emissão"},
                              {&panCliente, "panCliente", "Destinatário"},
                              {&lblCNPJ, "lblCNPJ", "CNPJ/CPF"},
                              {&panTotalTransacao, "panTotalTransacao", "Total"},
                              {&panChave, "panChave", "Chave de Acesso"}},
                             this));
    auto* grade = new QGridLayout;
    etapas = criarEtapas(this, grade,
                         {QStringLiteral("Consultando o resultado do processamento da Sefaz."),
                          QStringLiteral("Consultado o processamento em lote da NFe"),
                          QStringLiteral("Processando arquivo de distribuição"),
                          QStringLiteral("Gerando a NFe em arquivo PDF"),
                          QStringLiteral("Enviando arquivo XMLe PDF da NFe ao email do destinatário")},
                         true);
    l->addLayout(grade);
    panMsg = areaResposta("panMsg", this);
    l->addWidget(panMsg, 1);
    montarContinuarCancelar(QStringLiteral("<<<  Continuar >>>"), QStringLiteral("<<<  Cancelar  >>>"));
}

void frmNFeConsultarSefaz::aoAtivar()
{
    if (consultado_)
        return;
    consultado_ = true;
    // The window keeps its own copy of what the manager handed over.
    nfegerenciador::DadosConsulta d;
    d.chave = gsParametro1;
    d.recibo = gsParametro2;
    d.transacaoId = glParametro1;
    d.serie = panNFeSerie->text();
    d.numero = panNFe->text();
    d.dataEmissao = lblDataEmissao->text();
    d.cliente = panCliente->text();
    d.cnpjCpf = lblCNPJ->text();
    etapas.esconder();
    gbRetorno = true;
    panMsg->clear();
    ui::CursorOcupado cursor;
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    const nfegerenciador::ResultadoConsulta r = nfegerenciador::msConsultar(*servico, d, permissao_);
    comum::mostrarResultado(r.recusa, this);
    if (!r.falhaServico.isEmpty()) {
        ui::dialogos().mensagem(r.falhaServico, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        ui::dialogos().mensagem(r.retornoAteAFalha, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    }
    for (int i = 0; i < 5; ++i) {
        etapas.ok[i]->setVisible(r.ok[i]);
        etapas.erro[i]->setVisible(r.erro[i]);
    }
    definirResposta(panMsg, r.resposta, r.vermelho);
}
