#include "nfe_gerenciador/telas/frmNFeCancelarNFe.h"

#include "common/globais.h"
#include "nfe_gerenciador/auditoria_nfe.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe/email_nfe.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/registro/registro.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {
const QString kTitulo = QStringLiteral("Cancelamento de NFe");

void colorirCancelamento(QLabel* l, const char* cor)
{
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
}
} // namespace

frmNFeCancelarNFe::frmNFeCancelarNFe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeCancelarNFe"));
    definirFilhoMdi(false);
    setWindowTitle(kTitulo);
    auto* l = new QVBoxLayout(this);
    auto* dados = new QFormLayout;
    panTransacao = ui::rotulo("panTransacao", {}, this);
    panNFeSerie = ui::rotulo("panNFeSerie", {}, this);
    panNFe = ui::rotulo("panNFe", {}, this);
    panCliente = ui::rotulo("panCliente", {}, this);
    lblCNPJ = ui::rotulo("lblCNPJ", QStringLiteral("Cnpj/Cpf (MF)"), this);
    panDataAutorizacao = ui::rotulo("panDataAutorizacao", {}, this);
    dados->addRow(QStringLiteral("Transação"), panTransacao);
    dados->addRow(QStringLiteral("Série"), panNFeSerie);
    dados->addRow(QStringLiteral("NFe"), panNFe);
    dados->addRow(QStringLiteral("Cliente"), panCliente);
    dados->addRow(QStringLiteral("Cnpj/Cpf (MF)"), lblCNPJ);
    dados->addRow(QStringLiteral("Data Autorização"), panDataAutorizacao);
    lblNumIdNota = ui::rotulo("lblNumIdNota", QStringLiteral("No. da nota fiscal eletrônica :"), this);
    Num_idnota = ui::caixa("Num_idnota", this, 44);
    dados->addRow(lblNumIdNota, Num_idnota);
    lblNumProtocolo = ui::rotulo("lblNumProtocolo", QStringLiteral("No. do protocolo de consulta:"), this);
    Num_protocolo = ui::caixa("Num_protocolo", this, 15);
    dados->addRow(lblNumProtocolo, Num_protocolo);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Motivo pelo cancelamento"), this);
    cmbMotivo = ui::criar<ui::Combo>("cmbMotivo", this);
    dados->addRow(lblMotivo, cmbMotivo);
    lblComplemento = ui::rotulo("lblComplemento", QStringLiteral("Complemento do motivo do cancelamento (min 15 caract)"), this);
    Motivo = ui::caixa("Motivo", this, 255);
    dados->addRow(lblComplemento, Motivo);
    panHorario = ui::rotulo("panHorario", QStringLiteral("Horário:"), this);
    dados->addRow(QString(), panHorario);
    l->addLayout(dados);
    status = ui::rotulo("status", {}, this);
    status->setWordWrap(true);
    status->setMinimumHeight(40);
    l->addWidget(status);
    chkEnviarEmail = ui::marca("chkEnviarEmail",
                               QStringLiteral("Enviar email automaticamente do arquivo xml de cancelamento após a autorização."),
                               this);
    l->addWidget(chkEnviarEmail);
    auto* emails = new QFormLayout;
    txtEmailOrigem = ui::caixa("txtEmailOrigem", this, 255);
    txtEmailDest = ui::caixa("txtEmailDest", this, 255);
    emails->addRow(QStringLiteral("E-mail da empresa"), txtEmailOrigem);
    emails->addRow(QStringLiteral("E-mail do destinatário"), txtEmailDest);
    l->addLayout(emails);
    panMsg = ui::rotulo("panMsg", {}, this);
    l->addWidget(panMsg);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);

    connect(cmbMotivo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbMotivo, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                              QStringLiteral("Descricao"), QString(), false, false);
    });
    connect(cmbMotivo, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbMotivo->indice() < 0)
            return;
        const long id = cmbMotivo->dadoSelecionado();
        if (id == -1) {
            const QString t = cmbMotivo->texto();
            ui::dialogos().mensagem(t + QStringLiteral(" deve ser efetuado através da tela \"") + t + u'"', ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
            cmbMotivo->limpar();
            cmbMotivo->definirTag(QString());
            return;
        }
        cmbMotivo->definirTag(id);
        focusNextChild();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeCancelarNFe::msGravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNFeCancelarNFe::aoCarregar()
{
    gfCentralizarFormulario(this);
    panMsg->clear();
    btnGravar->setEnabled(true);
    const HorarioCancelamento h = mfHorarioCancelamento(gdtDataTrabalho);
    panHorario->setText(h.legenda);
    ui::definirTag(panHorario, h.fuso);
    const DadosCancelamento d = mfLerDadosCancelamento(glParametro1);
    panTransacao->setText(QString::number(glParametro1));
    panNFeSerie->setText(d.serie);
    panNFe->setText(d.numero);
    panCliente->setText(d.cliente);
    ui::definirTag(panCliente, QString::number(d.pessoaId));
    lblCNPJ->setText(d.cnpjCpf);
    panDataAutorizacao->setText(d.dataAutorizacao);
    Num_idnota->setText(gsParametro1.isEmpty() ? d.chave : gsParametro1);
    Num_protocolo->setText(d.protocolo);
    registro::Registro r;
    txtEmailOrigem->setText(r.ler(QStringLiteral("nfe\\eMail"), QStringLiteral("eMail")).value_or(QString()));
    txtEmailDest->setText(d.emailDestino);
}

bool frmNFeCancelarNFe::consistir()
{
    if (!gfConsistirCampoObrigatorio(Num_idnota, lblNumIdNota, giNivelExperiencia)
        || !gfConsistirCampoNumerico(Num_idnota, lblNumIdNota, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(Num_protocolo, lblNumProtocolo, giNivelExperiencia)
        || !gfConsistirCampoNumerico(Num_protocolo, lblNumProtocolo, giNivelExperiencia)
        || !gfConsistirCampoPesquisa(cmbMotivo, lblMotivo, giNivelExperiencia))
        return false;
    const QString erro = mfConsistirTamanhosCancelamento(Num_idnota->text(), Num_protocolo->text(), Motivo->text());
    if (!erro.isEmpty()) {
        ui::dialogos().mensagem(erro, ui::Botoes::Ok, ui::Icone::Nenhum, gsTituloSistema);
        return false;
    }
    return true;
}

void frmNFeCancelarNFe::msGravar()
{
    try {
        {
            ui::CursorOcupado cursor;
            if (!consistir())
                return;
        }
        if (ui::dialogos().mensagem(
                QStringLiteral("Atenção: \rApós realizar o cancelamento da nota fiscal, serão realizados os ajustes no "
                               "contas a receber e no estoque, não será permitido fazer mais alterações nesta nota fiscal\r"
                               "Deseja realmente cancelar esta nota fiscal?"),
                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
            != ui::Resposta::Sim)
            return;
        ui::CursorOcupado cursor;
        colorirCancelamento(status, "black");
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        PedidoCancelamento p;
        p.transacaoId = panTransacao->text().toLong();
        p.chave = Num_idnota->text();
        p.protocolo = Num_protocolo->text();
        p.motivoId = cmbMotivo->tag().toLong();
        p.justificativa = Motivo->text();
        p.tela = windowTitle();
        const ResultadoCancelamento r = msCancelarNFe(*servico, p, gfPermissaoGerenciadorNFe());
        if (r.desfecho == DesfechoCancelamento::NaoEnviado) {
            comum::mostrarResultado(r.gravacao, this);
            return;
        }
        status->setText(r.status);
        colorirCancelamento(status, r.verde ? "green" : "red");
        comum::mostrarResultado(r.gravacao, this);
        if (r.gravado) {
            btnGravar->setEnabled(false);
            if (r.desfecho == DesfechoCancelamento::Cancelado && chkEnviarEmail->isChecked())
                enviarEmail();
        }
    } catch (const std::exception& e) {
        const auto* s = dynamic_cast<const sefaz::ErroServico*>(&e);
        ui::dialogos().mensagem(QStringLiteral("Erro número 0, Descrição: ") + (s ? s->descricao() : QString::fromUtf8(e.what())),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}

void frmNFeCancelarNFe::enviarEmail()
{
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        const QString chave = Num_idnota->text().trimmed();
        const QString arquivo = arquivoEventoCancelamento(chave, panDataAutorizacao->text());
        const QString numero = numeroSeisDigitos(panNFe->text());
        const QString assunto = QStringLiteral("Cancelamento da Nota Fiscal Eletrônica Série/Número [1/") + numero + u']';
        const QString corpo = gfMontarCorpoEmailCancelamento(panNFeSerie->text(), numero, panCliente->text().toUpper(),
                                                             lblCNPJ->text(), chave, Num_protocolo->text(),
                                                             ui::servicos().nomeUnidadeAtual().mid(21, 150));
        panMsg->setText(QStringLiteral("Enviando o arquivo XML ao destinatário."));
        QString r = servico->EnviaEmail(txtEmailDest->text(), assunto, corpo, arquivo);
        if (r == QLatin1String("OK")) {
            panMsg->setText(QStringLiteral("Enviando o arquivo XML a caixa postal da empresa."));
            r = servico->EnviaEmail(txtEmailOrigem->text(), assunto, corpo, arquivo);
        }
        panMsg->setText(r == QLatin1String("OK") ? QStringLiteral("Arquivo XML de cancelamento foi enviado com sucesso.")
                                                 : QStringLiteral("Ocorreu um erro ao tentar enviar o Arquivo XML."));
    } catch (const std::exception&) {
        // A failed mail leaves the cancellation as it is.
    }
}
