#include "pos/telas/frmFeVen.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "pos/fechamento_cupom.h"
#include "pos/telas/dialogo_detalhe_pagamento.h"
#include "transactions/telas/campos_tela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFeVen::frmFeVen(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFeVen"));
    setWindowTitle(QStringLiteral("Outros Pagamentos"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    principal->addLayout(g);
    lblTotal = ui::rotulo("lblTotal", QStringLiteral("Valor Total da Venda:"), this);
    panTotal = ui::caixa("panTotal", this, 14);
    panTotal->setAlignment(Qt::AlignRight);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pagamento:"), this);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", this);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Condição:"), this);
    cmbCondicoes = ui::lista("cmbCondicoes", this);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    g->addWidget(lblTotal, 0, 0);
    g->addWidget(panTotal, 0, 1);
    g->addWidget(lblTipoPagamento, 1, 0);
    g->addWidget(cmbTipoPagamento, 1, 1);
    g->addWidget(lblCondicoes, 2, 0);
    g->addWidget(cmbCondicoes, 2, 1);
    g->addWidget(lblCusto, 3, 0);
    g->addWidget(cmbCusto, 3, 1);
    auto* moldura = ui::moldura("fraParcelas", QStringLiteral("Parcelas"), this);
    QLayout* m = moldura->layout();
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", this);
    grdPagamento->setMinimumSize(640, 160);
    m->addWidget(grdPagamento);
    principal->addWidget(moldura, 1);
    lblTotalParcelas = ui::painel("lblTotalParcelas", this, Qt::AlignRight, 160);
    principal->addLayout(ui::linhaCampo(
        {ui::rotulo("lblTituloTotalParcelas", QStringLiteral("Valor Total das Parcelas:"), this), lblTotalParcelas}));
    btnGerar = ui::botao("btnGerar", QStringLiteral("Gerar Parcelas"), this);
    btnVoltar = ui::botao("btnVoltar", QStringLiteral("Voltar"), this);
    principal->addLayout(ui::linhaBotoes({btnGerar, btnVoltar}));

    ui::aoFocar(panTotal, [this] { gfSelecionarTexto(panTotal); });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        cmbCondicoes->limpar();
        gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
        habilitarGerar();
    });
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this] {
        cmbCondicoes->limpar();
        if (cmbTipoPagamento->indice() >= 0)
            gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
        habilitarGerar();
    });
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] { habilitarGerar(); });
    connect(btnGerar, &QPushButton::clicked, this, &frmFeVen::gerar);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdPagamento, &ui::Grade::cliqueDuplo, this, &frmFeVen::abrirDetalhe);
}

void frmFeVen::aoCarregar()
{
    move(0, 0);
    transacaoId_ = glParametro1;
    permissao_ = comum::permissaoDoChamador();
    btnGerar->setEnabled(false);
    btnVoltar->setEnabled(false);
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, QString(), false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    panTotal->setText(gfFormatarValor(gdParametro1));
    grdPagamento->definirColunas(6);
    grdPagamento->definirLinhas(1);
    grdPagamento->definirLinhasFixas(1);
    const int larguras[] = {0, 1500, 1800, 2000, 2800, 3000};
    const char* const titulos[] =
        {"", "Sequência", "Vencimento", "Valor à Pagar", "Tipo de Pagamento", "Número do Documento"};
    for (int c = 0; c < 6; ++c) {
        grdPagamento->definirLarguraColuna(c, larguras[c]);
        grdPagamento->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdPagamento->definirNegritoCelula(0, c, true);
    }
    grdPagamento->definirSelecaoPorLinha(true);
    msMontarGridPagamento();
}

bool frmFeVen::aoDescarregar()
{
    gsParametro1.clear();
    return true;
}

void frmFeVen::habilitarGerar()
{
    btnGerar->setEnabled(cmbTipoPagamento->indice() >= 0 && cmbCondicoes->indice() >= 0);
}

void frmFeVen::msMontarGridPagamento()
{
    grdPagamento->definirLinhas(1);
    double soma = 0;
    for (const balcao::PagamentoVenda& p : balcao::lerPagamentosVenda(transacaoId_)) {
        const int i = grdPagamento->adicionarLinha();
        const QString celulas[] = {QString::number(p.lancamentoId),
                                   QString::number(p.numeroParcela),
                                   p.vencimento.toString("dd/MM/yyyy"),
                                   gfFormatarValor(p.valor),
                                   p.tipo,
                                   p.numeroDocumento};
        for (int c = 0; c < 6; ++c) grdPagamento->definirTextoMatriz(i, c, celulas[c]);
        grdPagamento->definirDadoLinha(i, p.tipoLancamentoId);
        soma += p.valor;
    }
    lblTotalParcelas->setText(gfFormatarValor(soma));
}

void frmFeVen::gerar()
{
    if (!gfConsistirCampoObrigatorio(panTotal, lblTotal, 1) || !gfConsistirCampoNumericoOpcional(panTotal, lblTotal, 1))
        return;
    balcao::OutrosPagamentos o;
    o.transacaoId = transacaoId_;
    o.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    o.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    o.condicaoPagamentoId = cmbCondicoes->dadoSelecionado();
    o.valor = transacoes::numeroDigitado(panTotal->text());
    o.emissao = gdtDataTrabalho;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = balcao::gerarOutrosPagamentos(o, permissao_);
    }
    msMontarGridPagamento();
    comum::mostrarResultado(r, this);
    btnVoltar->setEnabled(true);
}

void frmFeVen::abrirDetalhe()
{
    const int linha = grdPagamento->linha();
    if (grdPagamento->linhas() <= 1 || linha < 1) return;
    const long lancamento = grdPagamento->textoMatriz(linha, 0).toLong();
    QString janela;
    switch (grdPagamento->dadoLinha(linha)) {
    case 2: janela = QStringLiteral("frmNumCa"); break;
    case 4: janela = QStringLiteral("frmNumCo"); break;
    case 6: janela = QStringLiteral("frmNumDo"); break;
    default: return;
    }
    if (ui::janelaRegistrada(janela)) {
        DialogoDetalhePagamento::definirPermissaoChamador(permissao_);
        comum::abrirModal(janela, {.glParametro1 = lancamento, .glParametro2 = transacaoId_});
    }
    msMontarGridPagamento();
}
