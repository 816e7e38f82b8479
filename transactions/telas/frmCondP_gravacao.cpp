// The payment-condition register's clear, load, checks, save and delete: the
// window's state to and from transacoes::CondicaoPagamento.
#include "transactions/telas/frmCondP.h"

#include "common/checagens.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using transacoes::CondicaoPagamento;
using transacoes::ContaBaixa;
using transacoes::Entrada;
using transacoes::Juros;

namespace {

struct Ampulheta {
    Ampulheta() { ui::servicos().definirCursorOcupado(true); }
    ~Ampulheta() { ui::servicos().definirCursorOcupado(false); }
};

double numero(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

int inteiro(const QString& texto) { return int(std::lround(numero(texto))); }

long idDaTag(const ui::Combo* c) { return c->tag().trimmed().toLong(); }

void escolher(ui::GrupoOpcoes* grupo, int indice, const std::function<void(int)>& regras)
{
    // Choosing the option already chosen still runs its rules.
    if (grupo->marcado(indice))
        regras(indice);
    else
        grupo->marcar(indice);
}

} // namespace

long frmCondP::condicaoCarregada() const { return idDaTag(cmbDescricao); }

void frmCondP::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbTipoPagamento->definirIndice(cmbTipoPagamento->quantidade() > 0 ? 0 : -1);
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    cmbDescricao->definirTag(QString());
    escolher(optEntrada, int(Entrada::Sem), [this](int i) { aplicarEntrada(i); });
    for (QLineEdit* t : {txtQuantidade, txtPeriodo, txtDiasPrimeira}) t->clear();
    lblDias->clear();
    txtTaxa->definirTexto(QString());
    txtPercMulta->definirTexto(QString());
    escolher(optTipoJuros, int(Juros::Sem), [this](int i) { aplicarJuros(i); });
    if (chkBaixa->isChecked())
        chkBaixa->setChecked(false);
    else
        aplicarBaixa();
    cmbPagamento->definirIndice(-1);
    cboConvenio->limpar();
    cboConvenio->setEditText(QString());
    cboConvenio->definirTag(QString());
    cboConvenio->setEnabled(false);
    ui::definirCorFundo(cboConvenio, ui::corFundo(fraConvenio));
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
}

void frmCondP::msMontar()
{
    btnExcluir->setEnabled(false);
    const auto lida = transacoes::lerCondicaoPagamento(condicaoCarregada());
    if (!lida) return;
    const CondicaoPagamento& c = lida->condicao;
    btnExcluir->setEnabled(true);
    cmbDescricao->setEditText(c.descricao);
    txtQuantidade->setText(QString::number(c.quantidadeParcelas));
    txtPeriodo->setText(QString::number(c.periodo));
    txtDiasPrimeira->setText(QString::number(c.diasPrimeiraParcela));
    mostrarDias();
    escolher(optEntrada, int(c.entrada), [this](int i) { aplicarEntrada(i); });
    if (c.entrada == Entrada::Percentual) txtPercentualEntrada->definirTexto(gfFormatarValor(c.percentualEntrada));
    escolher(optTipoJuros, int(c.juros), [this](int i) { aplicarJuros(i); });
    if (c.juros != Juros::Sem) txtTaxa->definirTexto(gfFormatarValor(c.taxaJuros));
    txtPercMulta->definirTexto(gfFormatarNumeroBrasil(c.percentualMulta, 2));
    cmbPagamento->definirIndice(c.formaPagtoNFe ? *c.formaPagtoNFe : -1);
    cboConvenio->limpar();
    cboConvenio->setEditText(c.administradoraID ? lida->nomeAdministradora : QString());
    cboConvenio->definirTag(c.administradoraID ? QString::number(*c.administradoraID) : QString());
    chkBaixa->setChecked(false);
    if (c.contaBaixa != ContaBaixa::Nenhuma) {
        chkBaixa->setChecked(true);
        escolher(optConta, c.contaBaixa == ContaBaixa::Caixa ? 0 : 1, [](int) {});
        cmbConta->limpar();
        cmbConta->setEditText(lida->descricaoConta);
        cmbConta->definirTag(c.contaID);
    }
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(true);
    if (c.condicaoPagamentoID == transacoes::kCondicaoSomenteLeitura) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

CondicaoPagamento frmCondP::lerTela() const
{
    CondicaoPagamento c;
    c.condicaoPagamentoID = condicaoCarregada();
    c.tipoLancamentoID = cmbTipoPagamento->dadoSelecionado();
    c.descricao = cmbDescricao->texto();
    c.entrada = Entrada(qMax(0, optEntrada->indiceMarcado()));
    c.percentualEntrada = numero(txtPercentualEntrada->texto());
    c.quantidadeParcelas = inteiro(txtQuantidade->text());
    c.periodo = inteiro(txtPeriodo->text());
    c.diasPrimeiraParcela = inteiro(txtDiasPrimeira->text());
    c.juros = Juros(qMax(0, optTipoJuros->indiceMarcado()));
    c.taxaJuros = numero(txtTaxa->texto());
    c.percentualMulta = numero(txtPercMulta->texto());
    if (chkBaixa->isChecked()) {
        c.contaBaixa = optConta->marcado(1) ? ContaBaixa::ContaCorrente : ContaBaixa::Caixa;
        c.contaID = idDaTag(cmbConta);
    }
    if (const long adm = idDaTag(cboConvenio); adm > 0) c.administradoraID = adm;
    if (cmbPagamento->indice() >= 0) c.formaPagtoNFe = int(cmbPagamento->dadoSelecionado());
    return c;
}

void frmCondP::reprovar(QWidget* poFoco, QWidget* poRotulo, const QString& psMensagem, bool pbBeep)
{
    if (pbBeep) ui::dialogos().beep();
    ui::definirCorTexto(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(psMensagem);
    if (giNivelExperiencia == 1)
        ui::dialogos().mensagem(psMensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (poFoco->isEnabled()) poFoco->setFocus();
}

bool frmCondP::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    auto preenchidoENumerico = [nivel](QWidget* campo, QWidget* rotulo) {
        return gfConsistirCampoObrigatorio(campo, rotulo, nivel) && gfConsistirCampoNumerico(campo, rotulo, nivel);
    };
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, nivel)
        || !gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 100, nivel))
        return false;
    if (optEntrada->marcado(int(Entrada::Percentual))) {
        QRadioButton* opcao = optEntrada->opcao(int(Entrada::Percentual));
        if (!preenchidoENumerico(txtPercentualEntrada, opcao)) return false;
        if (numero(txtPercentualEntrada->texto()) == 0) {
            reprovar(txtPercentualEntrada, opcao,
                     gfLegendaRotulo(opcao) + QStringLiteral(" deve ser maior do que Zero."), true);
            return false;
        }
        ui::definirCorTexto(opcao, Qt::black);
    }
    if (!preenchidoENumerico(txtQuantidade, lblQuantidade) || !preenchidoENumerico(txtPeriodo, lblPeriodo)) return false;
    mostrarDias();
    if (!preenchidoENumerico(txtDiasPrimeira, lblDiasPrimeira)) return false;
    ui::definirCorTexto(fraTaxa, Qt::blue);
    if (!optTipoJuros->marcado(int(Juros::Sem)) && !preenchidoENumerico(txtTaxa, fraTaxa)) return false;
    if (!gfConsistirCampoLista(cmbPagamento, fraPagamento, nivel)) return false;
    ui::definirCorTexto(fraPagamento, Qt::blue);
    if (cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoCartaoCredito
        && !gfConsistirCampoPesquisa(cboConvenio, lblConvenio, nivel))
        return false;
    return !chkBaixa->isChecked() || consistirContaBaixa();
}

bool frmCondP::consistirContaBaixa()
{
    QRadioButton* caixa = optConta->opcao(0);
    if (optConta->indiceMarcado() < 0) {
        reprovar(caixa, caixa, QStringLiteral("Conta deve ser selecionada."), true);
        return false;
    }
    ui::definirCorTexto(caixa, Qt::black);
    return gfConsistirCampoPesquisa(cmbConta, optConta->opcao(optConta->indiceMarcado()), giNivelExperiencia,
                                    btnBuscarConta);
}

bool frmCondP::mfVerificarDuplicidade()
{
    if (!transacoes::descricaoCondicaoDuplicada(cmbTipoPagamento->dadoSelecionado(), cmbDescricao->texto(),
                                                condicaoCarregada()))
        return true;
    reprovar(cmbDescricao, lblDescricao, QStringLiteral("Registro já existe no banco de dados central."), false);
    return false;
}

bool frmCondP::mfVerificarCondicaoDinheiro()
{
    if (!transacoes::outraCondicaoDinheiro(condicaoCarregada())) return true;
    reprovar(cmbDescricao, lblDescricao,
             QStringLiteral("A Condição Dinheiro só pode ser cadastrada um única vez no banco de dados central."),
             false);
    return false;
}

void frmCondP::gravar()
{
    Ampulheta ampulheta;
    if (!mfConsistir() || !mfVerificarDuplicidade()) return;
    if (cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoDinheiro && !mfVerificarCondicaoDinheiro()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    CondicaoPagamento c = lerTela();
    transacoes::gravarCondicaoPagamento(c, qint16(tag().toInt()));
    msLimpar();
    cmbDescricao->setFocus();
}

void frmCondP::excluir()
{
    Ampulheta ampulheta;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    transacoes::excluirCondicaoPagamento(condicaoCarregada(), qint16(tag().toInt()));
    msLimpar();
    cmbDescricao->setFocus();
}
