// The payment-condition register's clear, load, checks, save and delete: the
// window's state to and from transacoes::CondicaoPagamento.
#include "transactions/telas/frmCondP.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "transactions/telas/campos_tela.h"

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
using transacoes::esvaziar;
using transacoes::Juros;
using transacoes::numeroDigitado;

namespace {

int inteiro(const QString& texto) { return int(std::lround(numeroDigitado(texto))); }

long idOuZero(const ui::Combo* c) { return transacoes::idDaTag(c).value_or(0); }

void escolher(ui::GrupoOpcoes* grupo, int indice, const std::function<void(int)>& regras)
{
    // Choosing the option already chosen still runs its rules.
    if (grupo->marcado(indice))
        regras(indice);
    else
        grupo->marcar(indice);
}

} // namespace

long frmCondP::condicaoCarregada() const { return idOuZero(cmbDescricao); }

void frmCondP::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbTipoPagamento->definirIndice(cmbTipoPagamento->quantidade() > 0 ? 0 : -1);
    esvaziar(cmbDescricao);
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
    esvaziar(cboConvenio);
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
    c.percentualEntrada = numeroDigitado(txtPercentualEntrada->texto());
    c.quantidadeParcelas = inteiro(txtQuantidade->text());
    c.periodo = inteiro(txtPeriodo->text());
    c.diasPrimeiraParcela = inteiro(txtDiasPrimeira->text());
    c.juros = Juros(qMax(0, optTipoJuros->indiceMarcado()));
    c.taxaJuros = numeroDigitado(txtTaxa->texto());
    c.percentualMulta = numeroDigitado(txtPercMulta->texto());
    if (chkBaixa->isChecked()) {
        c.contaBaixa = optConta->marcado(1) ? ContaBaixa::ContaCorrente : ContaBaixa::Caixa;
        c.contaID = idOuZero(cmbConta);
    }
    if (const long adm = idOuZero(cboConvenio); adm > 0) c.administradoraID = adm;
    if (cmbPagamento->indice() >= 0) c.formaPagtoNFe = int(cmbPagamento->dadoSelecionado());
    return c;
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
        if (numeroDigitado(txtPercentualEntrada->texto()) == 0)
            return gfMarcarFalhaCampo(txtPercentualEntrada, opcao, nivel,
                                      gfLegendaRotulo(opcao) + QStringLiteral(" deve ser maior do que Zero."), true);
        gfMarcarCampoCorreto(opcao);
    }
    if (!preenchidoENumerico(txtQuantidade, lblQuantidade) || !preenchidoENumerico(txtPeriodo, lblPeriodo))
        return false;
    mostrarDias();
    if (!preenchidoENumerico(txtDiasPrimeira, lblDiasPrimeira)) return false;
    ui::definirCorRotulo(fraTaxa, Qt::blue);
    if (!optTipoJuros->marcado(int(Juros::Sem)) && !preenchidoENumerico(txtTaxa, fraTaxa)) return false;
    if (!gfConsistirCampoLista(cmbPagamento, fraPagamento, nivel)) return false;
    ui::definirCorRotulo(fraPagamento, Qt::blue);
    if (cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoCartaoCredito
        && !gfConsistirCampoPesquisa(cboConvenio, lblConvenio, nivel))
        return false;
    return !chkBaixa->isChecked() || consistirContaBaixa();
}

bool frmCondP::consistirContaBaixa()
{
    QRadioButton* caixa = optConta->opcao(0);
    if (optConta->indiceMarcado() < 0)
        return gfMarcarFalhaCampo(caixa, caixa, giNivelExperiencia, QStringLiteral("Conta deve ser selecionada."), true);
    gfMarcarCampoCorreto(caixa);
    return gfConsistirCampoPesquisa(cmbConta, optConta->opcao(optConta->indiceMarcado()), giNivelExperiencia,
                                    btnBuscarConta);
}

bool frmCondP::mfVerificarDuplicidade()
{
    if (!transacoes::descricaoCondicaoDuplicada(cmbTipoPagamento->dadoSelecionado(), cmbDescricao->texto(),
                                                condicaoCarregada()))
        return true;
    return gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia,
                              QStringLiteral("Registro já existe no banco de dados central."));
}

bool frmCondP::mfVerificarCondicaoDinheiro()
{
    if (!transacoes::outraCondicaoDinheiro(condicaoCarregada())) return true;
    return gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, transacoes::kCondicaoDinheiroUnica);
}

void frmCondP::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir() || !mfVerificarDuplicidade()) return;
    if (cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoDinheiro && !mfVerificarCondicaoDinheiro()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    CondicaoPagamento c = lerTela();
    comum::mostrarResultado(transacoes::gravarCondicaoPagamento(c, qint16(tag().toInt())), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmCondP::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    transacoes::excluirCondicaoPagamento(condicaoCarregada(), qint16(tag().toInt()));
    msLimpar();
    cmbDescricao->setFocus();
}
