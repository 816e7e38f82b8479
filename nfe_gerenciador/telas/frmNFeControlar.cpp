#include "nfe_gerenciador/telas/frmNFeControlar.h"

#include "common/globais.h"
#include "common/gravacao.h"
#include "nfe_gerenciador/auditoria_nfe.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/controle_nfe.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {
const QString kDataVazia = QStringLiteral("__/__/____");
QDate lerData(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }
} // namespace

frmNFeControlar::frmNFeControlar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeControlar"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Controle de NFe"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    panIDTransacao = ui::rotulo("panIDTransacao", {}, this);
    panNFe = ui::rotulo("panNFe", {}, this);
    panCliente = ui::rotulo("panCliente", {}, this);
    panTipoEmissao = ui::rotulo("panTipoEmissao", {}, this);
    f->addRow(QStringLiteral("Transação"), panIDTransacao);
    f->addRow(QStringLiteral("NFe"), panNFe);
    f->addRow(QStringLiteral("Cliente"), panCliente);
    f->addRow(QStringLiteral("Situação"), panTipoEmissao);
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação na Sefaz"), this);
    cmbSituacao = ui::criar<ui::Combo>("cmbSituacao", this);
    f->addRow(lblSituacao, cmbSituacao);
    lblChaveAcesso = ui::rotulo("lblChaveAcesso", QStringLiteral("Chave de Acesso"), this);
    txtChaveAcesso = ui::caixa("txtChaveAcesso", this, 44);
    f->addRow(lblChaveAcesso, txtChaveAcesso);
    lblProtocolo = ui::rotulo("lblProtocolo", QStringLiteral("Protocolo de Autorização"), this);
    txtProtocolo = ui::caixa("txtProtocolo", this, 15);
    f->addRow(lblProtocolo, txtProtocolo);
    lblRetorno = ui::rotulo("lblRetorno", QStringLiteral("Respota da Sefaz"), this);
    txtRetorno = ui::caixa("txtRetorno", this, 150);
    f->addRow(lblRetorno, txtRetorno);
    lblDataAutorizacao = ui::rotulo("lblDataAutorizacao", QStringLiteral("Dt. Autorização"), this);
    txtDataAutorizacao = new ui::CaixaMascara(QStringLiteral("##/##/####"), this);
    txtDataAutorizacao->setObjectName(QStringLiteral("txtDataAutorizacao"));
    f->addRow(lblDataAutorizacao, txtDataAutorizacao);
    lblDataCancelamento = ui::rotulo("lblDataCancelamento", QStringLiteral("Dt. Cancelamento"), this);
    txtDataCancelamento = new ui::CaixaMascara(QStringLiteral("##/##/####"), this);
    txtDataCancelamento->setObjectName(QStringLiteral("txtDataCancelamento"));
    f->addRow(lblDataCancelamento, txtDataCancelamento);
    lblProtocoloCancelamento =
        ui::rotulo("lblProtocoloCancelamento", QStringLiteral("Protocolo de Cancelamento"), this);
    txtProtocoloCancelamento = ui::caixa("txtProtocoloCancelamento", this, 15);
    f->addRow(lblProtocoloCancelamento, txtProtocoloCancelamento);
    l->addLayout(f);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnLimpar, btnExcluir, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    connect(cmbSituacao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbSituacao, lblSituacao, QStringLiteral("Situacao"), QStringLiteral("SituacaoID"),
                              QString(), QStringLiteral("Descricao"), false, false);
    });
    connect(cmbSituacao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbSituacao->indice() < 0) return;
        cmbSituacao->definirTag(cmbSituacao->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmNFeControlar::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmNFeControlar::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfMostrarMensagemRodape(QString());
        cmbSituacao->limpar();
        cmbSituacao->definirTag(QString());
        cmbSituacao->definirTexto(QString());
        txtDataAutorizacao->definirTexto(QString());
        txtChaveAcesso->clear();
        txtProtocolo->clear();
        txtRetorno->clear();
        cmbSituacao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QLineEdit* c : {txtChaveAcesso, txtProtocolo, txtRetorno, static_cast<QLineEdit*>(txtDataAutorizacao)})
        connect(c, &QLineEdit::returnPressed, this, [this] { btnGravar->click(); });
}

void frmNFeControlar::aoCarregar()
{
    gfCentralizarFormulario(this);
    const DadosControle d = mfLerControle(glParametro1);
    if (!d.existe) return;
    panIDTransacao->setText(QString::number(glParametro1));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscal.NumeroNota, Pessoa.Nome FROM (Transacao INNER JOIN NotaFiscal ON "
                       "Transacao.TransacaoID = NotaFiscal.TransacaoID) INNER JOIN Pessoa ON Transacao.PessoaID = "
                       "Pessoa.PessoaID WHERE Transacao.TransacaoID = ?"),
        {qlonglong(glParametro1)});
    if (!rs.eof()) {
        panNFe->setText(numeroSeisDigitos(rs.campo(0).toString()));
        panCliente->setText(rs.campo(1).toString().toUpper());
    }
    panTipoEmissao->setText(d.descricaoSituacao);
    txtDataAutorizacao->definirTexto(
        d.dataAutorizacao.isValid() ? d.dataAutorizacao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    cmbSituacao->limpar();
    if (d.situacao > 0) {
        cmbSituacao->adicionarItem(d.descricaoSituacao, d.situacao);
        cmbSituacao->definirIndice(0);
        cmbSituacao->definirTag(d.situacao);
    } else {
        cmbSituacao->definirTag(QString());
    }
    btnExcluir->setEnabled(podeExcluirNota(d.situacao));
    txtChaveAcesso->setText(d.chave);
    chaveCarregada_ = d.chave;
    txtProtocolo->setText(d.protocolo);
    txtDataCancelamento->definirTexto(
        d.dataCancelamento.isValid() ? d.dataCancelamento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtProtocoloCancelamento->setText(d.protocoloCancelamento);
    txtRetorno->setText(d.retorno);
}

bool frmNFeControlar::consistir(long s)
{
    if (s > 0
        && (!gfConsistirCampoObrigatorio(cmbSituacao, lblSituacao, giNivelExperiencia)
            || !gfConsistirCampoTamanho(cmbSituacao, lblSituacao, 30, giNivelExperiencia)))
        return false;
    DadosControle d;
    d.chave = txtChaveAcesso->text();
    d.protocolo = txtProtocolo->text();
    d.retorno = txtRetorno->text();
    switch (mfCampoControleExigido(s, d, lerData(txtDataAutorizacao).isValid())) {
    case CampoControle::DataAutorizacao:
        return gfConsistirCampoData(txtDataAutorizacao, lblDataAutorizacao, giNivelExperiencia);
    case CampoControle::Chave:
        return gfConsistirCampoObrigatorio(txtChaveAcesso, lblChaveAcesso, giNivelExperiencia)
               && gfConsistirCampoNumerico(txtChaveAcesso, lblChaveAcesso, giNivelExperiencia);
    case CampoControle::Protocolo:
        return gfConsistirCampoObrigatorio(txtProtocolo, lblProtocolo, giNivelExperiencia)
               && gfConsistirCampoNumerico(txtProtocolo, lblProtocolo, giNivelExperiencia);
    case CampoControle::Retorno: return gfConsistirCampoObrigatorio(txtRetorno, lblRetorno, giNivelExperiencia);
    case CampoControle::Nenhum: return true;
    }
    return true;
}

void frmNFeControlar::msGravar()
{
    const long s = cmbSituacao->tag().toLong();
    {
        ui::CursorOcupado cursor;
        if (!consistir(s)) return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    ui::CursorOcupado cursor;
    DadosControle n;
    n.situacao = s;
    n.chave = txtChaveAcesso->text();
    n.protocolo = txtProtocolo->text();
    n.retorno = txtRetorno->text();
    n.dataAutorizacao = lerData(txtDataAutorizacao);
    n.dataCancelamento = lerData(txtDataCancelamento);
    n.protocoloCancelamento = txtProtocoloCancelamento->text();
    msGravarControle(panIDTransacao->text().toLong(), n, chaveCarregada_, panNFe->text(), gfPermissaoGerenciadorNFe());
    cmbSituacao->setFocus();
}

void frmNFeControlar::msExcluir()
{
    if (ui::dialogos().mensagem(QStringLiteral(
                                    "Atenção:\r\rSerá excluída a numeração desta nota, caso já tenha utilizado uma "
                                    "ou mais numeração superior, esta(s) devera(ão) ser inutilizada(s).\r\r"
                                    "Confirma a exclusão ?"),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (msExcluirNotaControle(panIDTransacao->text().toLong(), gfPermissaoGerenciadorNFe()))
        descarregar();
    else
        gfMostrarMensagemRodape(comum::kErroExclusao);
}
