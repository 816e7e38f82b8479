#include "receivables/telas/frmCBLan.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/controle_cheque.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "receivables/titulos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

using namespace contas::telas;

namespace {

void desmarcar(ui::GrupoOpcoes* grupo)
{
    for (int i : grupo->indices()) {
        QRadioButton* o = grupo->opcao(i);
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void mostrarConta(ui::Combo* c, long id, const QString& texto)
{
    c->limpar();
    c->definirTexto(id > 0 ? texto : QString());
    c->definirTag(id > 0 ? QString::number(id) : QString());
}

} // namespace

frmCBLan::frmCBLan(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCBLan"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* fraSenso = new QGroupBox(QStringLiteral("Senso"), this);
    fraSenso->setObjectName(QStringLiteral("fraSenso"));
    auto* ls = new QHBoxLayout(fraSenso);
    optSenso = new ui::GrupoOpcoes(this);
    ls->addWidget(opcao(optSenso, 0, "optSenso", QStringLiteral("Entrada/Receita"), fraSenso));
    ls->addWidget(opcao(optSenso, 1, "optSenso", QStringLiteral("Saída/Despesa"), fraSenso));
    topo->addWidget(fraSenso);
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Lançamento"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), this);
    lblNumeroTitulo = ui::rotulo("lblNumeroTitulo", QStringLiteral("Número Titulo"), this);
    txtNumeroDocumento = ui::caixa("txtNumeroDocumento", this, 30);
    btnRaioNumeroTitulo = ui::botao("btnRaioNumeroTitulo", QStringLiteral("..."), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumero, txtNumero, bntRaioNumero, btnBinoculoNumero,
                                                      lblNumeroTitulo, txtNumeroDocumento, btnRaioNumeroTitulo})
        topo->addWidget(w);
    l->addLayout(topo);

    auto* fatos = new QGridLayout;
    panSituacao = ui::painel("panSituacao", this);
    panCliente = ui::painel("panCliente", this);
    panCentroCusto = ui::painel("panCentroCusto", this);
    panDescricao = ui::painel("panDescricao", this);
    panPlano = ui::painel("panPlano", this);
    panTipo = ui::painel("panTipo", this);
    panNumeroDocumento = ui::painel("panNumeroDocumento", this);
    panDataVencimento = ui::painel("panDataVencimento", this);
    panValorOriginal = ui::painel("panValorOriginal", this);
    fatos->addWidget(panCliente, 0, 0, 1, 2);
    fatos->addWidget(panSituacao, 0, 2);
    fatos->addWidget(panDescricao, 1, 0, 1, 2);
    fatos->addWidget(panPlano, 1, 2);
    fatos->addWidget(panCentroCusto, 2, 0);
    fatos->addWidget(panTipo, 2, 1);
    fatos->addWidget(panNumeroDocumento, 2, 2);
    fatos->addWidget(panDataVencimento, 3, 0);
    fatos->addWidget(panValorOriginal, 3, 1);
    l->addLayout(fatos);

    fraBaixas = ui::moldura("fraBaixas", QStringLiteral("Lançamentos / Históricos de Baixas"), this);
    fraBaixas->setAutoFillBackground(true);
    grdBaixa = ui::empilhar(ui::criar<ui::Grade>("grdBaixa", fraBaixas));
    grdBaixa->definirSelecaoPorLinha(true);
    l->addWidget(fraBaixas, 1);

    auto* g = new QGridLayout;
    optConta = new ui::GrupoOpcoes(this);
    g->addWidget(opcao(optConta, 0, "optConta", QStringLiteral("Caixa / Dinheiro"), this), 0, 0);
    g->addWidget(opcao(optConta, 1, "optConta", QStringLiteral("Conta Corrente"), this), 0, 1);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Caixa / Dinheiro"), this);
    cmbConta = comboPesquisa("cmbConta", this);
    btnBuscarConta = ui::botao("btnBuscarConta", QStringLiteral("..."), this);
    btnLimparConta = ui::botao("btnLimparConta", QStringLiteral("X"), this);
    g->addWidget(lblConta, 1, 0);
    g->addWidget(cmbConta, 1, 1, 1, 2);
    g->addWidget(btnBuscarConta, 1, 3);
    g->addWidget(btnLimparConta, 1, 4);
    lblDataBaixa = ui::rotulo("lblDataBaixa", QStringLiteral("Dt. Recebimento"), this);
    txtDataBaixa = caixaData("txtDataBaixa", this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo de Documento"), this);
    cmbTipo = ui::lista("cmbTipo", this);
    lblDocumentoPagante = ui::rotulo("lblDocumentoPagante", QStringLiteral("Número Documento"), this);
    txtDocumentoPagante = ui::caixa("txtDocumentoPagante", this, 30);
    g->addWidget(lblDataBaixa, 2, 0);
    g->addWidget(txtDataBaixa, 2, 1);
    g->addWidget(lblTipo, 3, 0);
    g->addWidget(cmbTipo, 3, 1);
    g->addWidget(lblDocumentoPagante, 3, 2);
    g->addWidget(txtDocumentoPagante, 3, 3, 1, 2);
    lblValorBaixa = ui::rotulo("lblValorBaixa", QStringLiteral("Valor Original/Saldo"), this);
    txtValorBaixa = caixaValor("txtValorBaixa", this);
    lblAcrescimo = ui::rotulo("lblAcrescimo", QStringLiteral("(+) Acréscimo/Conta"), this);
    txtAcrescimo = caixaValor("txtAcrescimo", this);
    cmbAcrescimo = comboPesquisa("cmbAcrescimo", this);
    lblDesconto = ui::rotulo("lblDesconto", QStringLiteral("(-) Desconto/Conta"), this);
    txtDesconto = caixaValor("txtDesconto", this);
    cmbDesconto = comboPesquisa("cmbDesconto", this);
    g->addWidget(lblValorBaixa, 4, 0);
    g->addWidget(txtValorBaixa, 4, 1);
    g->addWidget(lblAcrescimo, 5, 0);
    g->addWidget(txtAcrescimo, 5, 1);
    g->addWidget(cmbAcrescimo, 5, 2, 1, 3);
    g->addWidget(lblDesconto, 6, 0);
    g->addWidget(txtDesconto, 6, 1);
    g->addWidget(cmbDesconto, 6, 2, 1, 3);
    panValorOriginalBaixa = ui::painel("panValorOriginalBaixa", this);
    panValorBaixa = ui::painel("panValorBaixa", this);
    for (QLabel* p : {panValorOriginalBaixa, panValorBaixa}) p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(ui::rotulo("lblTotalBaixa", QStringLiteral("Total"), this), 7, 0);
    g->addWidget(panValorOriginalBaixa, 7, 1);
    g->addWidget(ui::rotulo("lblSaldo", QStringLiteral("Saldo"), this), 7, 2);
    g->addWidget(panValorBaixa, 7, 3);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Histórico / Observação do Lançamento"), this);
    txtDescricao = ui::caixa("txtDescricao", this, contas::kTamanhoHistorico);
    g->addWidget(lblDescricao, 8, 0);
    g->addWidget(txtDescricao, 8, 1, 1, 4);
    l->addLayout(g);
    chkBaixa = ui::marca("chkBaixa", QString(), this);
    l->addWidget(chkBaixa);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnBaixar = ui::botao("btnBaixar", QStringLiteral("&Baixar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnBaixar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    ligarControles();
}

// What the fields, lists and buttons do.
void frmCBLan::ligarControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtNumeroDocumento, txtDocumentoPagante, txtDescricao,
                                                      cmbTipo})
        ui::selecionarAoFocar(w);
    ui::enterPressiona(txtNumero, bntRaioNumero);
    ui::enterPressiona(txtNumeroDocumento, btnRaioNumeroTitulo);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataBaixa, txtValorBaixa, txtAcrescimo, txtDesconto,
                                                      txtDocumentoPagante, optSenso->opcao(0), optSenso->opcao(1),
                                                      optConta->opcao(0), optConta->opcao(1)})
        ui::enterPressiona(w, btnBaixar);

    connect(optSenso, &ui::GrupoOpcoes::clique, this, [this](int i) {
        lblDataBaixa->setText(i == 0 ? QStringLiteral("Dt. Recebimento") : QStringLiteral("Dt. Pagamento"));
    });
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        const int nivel = giNivelExperiencia;
        if (gfConsistirCampoObrigatorio(txtNumero, lblNumero, nivel)
            && gfConsistirCampoNumericoOpcional(txtNumero, lblNumero, nivel))
            msMontar();
    });
    connect(btnRaioNumeroTitulo, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtNumeroDocumento, lblNumeroTitulo, giNivelExperiencia))
            mfPegarTituloPeloNumero();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        const long id = gfConsultarLancamento(senso());
        if (id <= 0) return;
        txtNumero->setText(QString::number(id));
        msMontar();
    });
    connect(grdBaixa, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdBaixa->linhaMouse();
        if (linha < 1 || linha >= grdBaixa->linhas()) return;
        const long id = grdBaixa->textoMatriz(linha, 0).toLong();
        if (id > 0) msMontarLancamentoBaixa(id);
    });
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this](int i) {
        esvaziar(cmbConta);
        lblConta->setText(optConta->opcao(i)->text());
    });
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, lblConta, false, false, false);
        else
            gfMontarComboContaCaixa(cmbConta, lblConta, false);
    });
    // The surcharge goes to the side of the title's own account; the discount to the other.
    connect(cmbAcrescimo, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbAcrescimo, lblAcrescimo, receber() ? 1 : 2); });
    connect(cmbDesconto, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbDesconto, lblDesconto, receber() ? 2 : 1); });
    for (ui::Combo* c : {cmbConta, cmbAcrescimo, cmbDesconto})
        connect(c, &ui::Combo::clique, this, [this, c] {
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            if (c == cmbConta)
                ui::focarSePuder(txtDataBaixa);
            else
                ui::enviarTab();
        });
    connect(cmbTipo, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
        if (titulo_ && cmbTipo->dadoSelecionado() == titulo_->tipoLancamentoId)
            txtDocumentoPagante->setText(titulo_->numeroDocumento);
        ui::enviarTab();
    });
    ui::aoPerderFoco(txtDocumentoPagante, [this] {
        if (!titulo_ || cmbTipo->indice() < 0) return;
        txtDescricao->setText(contas::historicoBaixa(senso(), cmbTipo->texto(), gfAparar(txtDocumentoPagante->text()),
                                                     titulo_->nomePessoa));
    });
    for (ui::CaixaMascara* c : {txtValorBaixa, txtAcrescimo, txtDesconto})
        ui::aoPerderFoco(c, [this, c] {
            if (gfAparar(c->text()).isEmpty()) {
                if (c == txtAcrescimo) esvaziar(cmbAcrescimo);
                if (c == txtDesconto) esvaziar(cmbDesconto);
            }
            mfCalculaValorLancamento();
        });
    connect(chkBaixa, &QCheckBox::clicked, this, [this](bool marcado) {
        msLimparBaixa();
        habilitarCamposBaixa(!marcado);
    });
    connect(btnLimparConta, &QPushButton::clicked, this, &frmCBLan::msLimparTitulo);
    connect(btnBuscarConta, &QPushButton::clicked, this, [this] {
        if (ui::Formulario* f = ui::criarJanela(optConta->marcado(1) ? QStringLiteral("frmConta") : QStringLiteral("frmCaixa")))
            f->mostrar();
    });
    connect(btnBaixar, &QPushButton::clicked, this, &frmCBLan::msBaixar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCBLan::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCBLan::msLimparBaixa);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        descarregar();
        if (auto* gerenciador = ui::formularioCarregado<frmGerenciadorContas>()) {
            gerenciador->msMontarGridConta();
            gerenciador->msConsultarValoresAberto();
        }
    });
}

long frmCBLan::telaAcesso() const { return receber() ? 37 : 164; }
long frmCBLan::senso() const { return optSenso->marcado(1) ? contas::kPagar : contas::kReceber; }

void frmCBLan::aoCarregar()
{
    gfCentralizarFormulario(this);
    modo_ = gsParametro1 == QLatin1String("Pagar") ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    setWindowTitle(QStringLiteral("Contas a %1 - Baixas").arg(modo_));
    chkBaixa->setText(receber() ? QStringLiteral("Baixar este Lançamento Sem Recebimento (Cancelar)")
                                : QStringLiteral("Baixar este Lançamento Sem Pagamento (Cancelar)"));
    optSenso->marcar(receber() ? 0 : 1);
    ui::definirCorFundo(fraBaixas, ui::corDeValor(receber() ? 0x00FFFF : 0x008080));
    grdBaixa->definirColunas(4);
    grdBaixa->definirLinhas(1);
    const std::pair<const char*, int> colunas[] = {{"", 0}, {"Seq", 600}, {"Data Baixa", 1200}, {"Valor Baixa", 1400}};
    for (int c = 0; c < 4; ++c) {
        grdBaixa->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdBaixa->definirLarguraColuna(c, colunas[c].second);
        grdBaixa->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    }
    grdBaixa->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    msLimparTitulo();
}

void frmCBLan::habilitarCamposBaixa(bool pbHabilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbConta, txtDataBaixa, cmbTipo, txtDocumentoPagante,
                                                      txtValorBaixa, txtAcrescimo, cmbAcrescimo, txtDesconto,
                                                      cmbDesconto, txtDescricao})
        w->setEnabled(pbHabilitar);
}

void frmCBLan::msLimparTitulo()
{
    titulo_.reset();
    for (QLabel* p : {panSituacao, panCliente, panCentroCusto, panDescricao, panPlano, panTipo, panNumeroDocumento,
                      panDataVencimento, panValorOriginal})
        p->clear();
    grdBaixa->definirLinhas(1);
    chkBaixa->setChecked(false);
    habilitarCamposBaixa(true);
    msLimparBaixa();
    desmarcar(optConta);
    for (int i : optConta->indices()) optConta->opcao(i)->setEnabled(true);
    esvaziar(cmbConta);
    txtDataBaixa->definirTexto(QString());
    panValorBaixa->clear();
    btnBaixar->setEnabled(false);
    btnExcluir->setEnabled(false);
}

void frmCBLan::msLimparBaixa()
{
    baixaCarregada_ = 0;
    controleCheque_ = 0;
    if (titulo_) mostrarData(txtDataBaixa, gdtDataTrabalho);
    gfMontarComboFixa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    txtDocumentoPagante->clear();
    for (ui::CaixaMascara* c : {txtValorBaixa, txtAcrescimo, txtDesconto}) c->clear();
    txtValorBaixa->setEnabled(!chkBaixa->isChecked());
    for (ui::Combo* c : {cmbAcrescimo, cmbDesconto}) esvaziar(c);
    panValorOriginalBaixa->clear();
    txtDescricao->clear();
    btnExcluir->setEnabled(false);
    cmbConta->setEnabled(!chkBaixa->isChecked());
    if (titulo_) panValorBaixa->setText(gfFormatarValor(titulo_->saldo));
}

void frmCBLan::mostrarTitulo()
{
    const contas::TituloParaBaixa& t = *titulo_;
    panCentroCusto->setText(QStringLiteral("Centro Custo: ") + t.descricaoCentroCusto);
    panDataVencimento->setText(QStringLiteral("Vencimento: ") + gfFormatarDataMascara(t.vencimento, true));
    panNumeroDocumento->setText(QStringLiteral("N. Docto.: ") + t.numeroDocumento);
    panDescricao->setText(t.descricao);
    panValorOriginal->setText(QStringLiteral("Vl. Original: ") + gfFormatarValor(t.valorOriginal));
    panTipo->setText(QStringLiteral("Tp Docto.: ") + t.textoTipo);
    panPlano->setText(t.descricaoPlano);
    panCliente->setText(t.nomePessoa);
    panSituacao->setText(t.textoSituacao);
}

void frmCBLan::escolherConta(int piIndice, long plConta)
{
    optConta->marcar(piIndice);
    mostrarConta(cmbConta, plConta,
                 piIndice == 0 ? contas::descricaoConta(plConta, 0) : contas::descricaoConta(0, plConta));
}

void frmCBLan::msMontar()
{
    const QString numero = gfAparar(txtNumero->text());
    std::optional<contas::TituloParaBaixa> t = contas::carregarTituloParaBaixa(numero.toLong(), senso());
    msLimparTitulo();
    txtNumero->setText(numero);
    if (!t) {
        ui::focarSePuder(txtNumero);
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("O Lançamento número ") + numero
                                + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    titulo_ = std::move(t);
    mostrarTitulo();
    if (titulo_->situacao == contas::kCancelado) {
        chkBaixa->setChecked(true);
        habilitarCamposBaixa(false);
    }
    btnBaixar->setEnabled(true);
    txtDataBaixa->setEnabled(!chkBaixa->isChecked());
    ui::definirCorFundo(txtDataBaixa, Qt::white);
    ui::focarSePuder(txtDataBaixa);
    txtDataBaixa->definirTexto(QString());
    if (titulo_->dataBaixaPropria.isValid()) {
        mostrarData(txtDataBaixa, titulo_->dataBaixaPropria);
        if (titulo_->contaCaixaPropria > 0)
            escolherConta(0, titulo_->contaCaixaPropria);
        else if (titulo_->contaMovimentoPropria > 0)
            escolherConta(1, titulo_->contaMovimentoPropria);
    }
    if (titulo_->situacao == contas::kNegociado) {
        // Settled without an account.
        desmarcar(optConta);
        for (int i : optConta->indices()) optConta->opcao(i)->setEnabled(false);
        cmbConta->setEnabled(false);
    }
    if (titulo_->capitalGiroId > 0) {
        txtValorBaixa->setText(gfFormatarValor(titulo_->valorOriginal));
        txtValorBaixa->setEnabled(false);
        if (titulo_->temJuros) {
            txtAcrescimo->setText(gfFormatarValor(titulo_->juros));
            mostrarConta(cmbAcrescimo, titulo_->planoJuros, titulo_->descricaoPlanoJuros);
        }
        mfCalculaValorLancamento();
    }
    msMontarGriBaixas();
}

bool frmCBLan::mfPegarTituloPeloNumero()
{
    const QList<long> ids = contas::titulosPorNumeroDocumento(txtNumeroDocumento->text(), senso());
    if (ids.isEmpty())
        return gfMarcarFalhaCampo(txtNumeroDocumento, lblNumeroTitulo, giNivelExperiencia,
                                  QStringLiteral("Título não foi encontrado."), true);
    if (ids.size() > 1) {
        QStringList textos;
        for (long id : ids) textos << QString::number(id);
        ui::dialogos().mensagem(QStringLiteral("Foram encontrados %1 Lançamento(s) com esse mesmo número de documento, ")
                                        .arg(ids.size())
                                    + QChar('\r') + QStringLiteral("Transação(ões): ") + textos.join(QStringLiteral(", ")),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    ui::definirCorRotulo(lblNumeroTitulo, Qt::black);
    txtNumero->setText(QString::number(ids.first()));
    msMontar();
    return true;
}

void frmCBLan::msMontarGriBaixas()
{
    if (!titulo_) return;
    // The stored status and balance, as the last save left them.
    if (std::optional<contas::TituloParaBaixa> atual = contas::carregarTituloParaBaixa(titulo_->lancamentoId, titulo_->senso)) {
        titulo_->situacao = atual->situacao;
        titulo_->textoSituacao = atual->textoSituacao;
        titulo_->somaBaixas = atual->somaBaixas;
        titulo_->saldo = atual->saldo;
        panSituacao->setText(titulo_->textoSituacao);
    }
    const QList<contas::LinhaBaixa> baixas = contas::lerBaixas(titulo_->lancamentoId);
    grdBaixa->definirLinhas(int(baixas.size()) + 1);
    int n = 0;
    for (const contas::LinhaBaixa& b : baixas) {
        ++n;
        grdBaixa->definirTextoMatriz(n, 0, QString::number(b.lancamentoBaixasId));
        grdBaixa->definirTextoMatriz(n, 1, QString::number(n).rightJustified(3, QLatin1Char('0')));
        grdBaixa->definirTextoMatriz(n, 2, gfFormatarDataMascara(b.dataBaixa, true));
        grdBaixa->definirTextoMatriz(n, 3, gfFormatarValor(b.valorTotalBaixa));
    }
    panValorBaixa->setText(gfFormatarValor(titulo_->saldo));
}

void frmCBLan::msMontarLancamentoBaixa(long plLancamentoBaixasId)
{
    const std::optional<contas::DadosBaixa> b = contas::carregarBaixa(plLancamentoBaixasId);
    if (!b || !titulo_ || b->lancamentoId != titulo_->lancamentoId) {
        btnExcluir->setEnabled(false);
        return;
    }
    btnExcluir->setEnabled(true);
    baixaCarregada_ = b->lancamentoBaixasId;
    controleCheque_ = b->controleChequeId;
    if (b->contaCaixaId > 0)
        escolherConta(0, b->contaCaixaId);
    else if (b->contaMovimentoId > 0)
        escolherConta(1, b->contaMovimentoId);
    mostrarData(txtDataBaixa, b->dataBaixa);
    gfPosicionarComboFixa(cmbTipo, b->tipoLancamentoId);
    txtDocumentoPagante->setText(b->numeroDocumento);
    txtValorBaixa->setText(gfFormatarValor(b->valor));
    panValorOriginalBaixa->setText(gfFormatarValor(contas::totalBaixa(b->valor, b->acrescimo, b->desconto)));
    txtDescricao->setText(b->descricao);
    // What this settlement may cover: the open balance plus its own part.
    panValorBaixa->setText(gfFormatarValor(gfArredondar(titulo_->saldo + b->valor, 2)));
    const auto plano = [](long id) { return gfPegarCampoPorID(id, QStringLiteral("PlanoConta"), QStringLiteral("Descricao")); };
    txtAcrescimo->setText(b->acrescimo > 0 ? gfFormatarValor(b->acrescimo) : QString());
    mostrarConta(cmbAcrescimo, b->planoAcrescimo, plano(b->planoAcrescimo));
    txtDesconto->setText(b->desconto > 0 ? gfFormatarValor(b->desconto) : QString());
    mostrarConta(cmbDesconto, b->planoDesconto, plano(b->planoDesconto));
}

void frmCBLan::mfCalculaValorLancamento()
{
    panValorOriginalBaixa->setText(
        gfFormatarValor(contas::totalBaixa(valorDe(txtValorBaixa), valorDe(txtAcrescimo), valorDe(txtDesconto))));
}

bool frmCBLan::mfValidarBaixa()
{
    if (chkBaixa->isChecked()) return true;
    const int nivel = giNivelExperiencia;
    if (titulo_->situacao != contas::kNegociado) {
        if (optConta->indiceMarcado() < 0)
            return gfMarcarFalhaCampo(optConta->opcao(0), optConta->opcao(0), nivel,
                                      QStringLiteral("Conta deve ser selecionada."), true);
        ui::definirCorRotulo(optConta->opcao(0), Qt::black);
    }
    if (cmbConta->isEnabled() && !gfConsistirCampoPesquisa(cmbConta, lblConta, nivel, btnBuscarConta)) return false;
    if (!gfConsistirCampoData(txtDataBaixa, lblDataBaixa, nivel)) return false;
    if (!gfConsistirCampoLista(cmbTipo, lblTipo, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtDocumentoPagante, lblDocumentoPagante, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorBaixa, lblValorBaixa, nivel)) return false;
    if (!gfConsistirCampoNumerico(txtValorBaixa, lblValorBaixa, nivel)) return false;
    const std::pair<ui::CaixaMascara*, ui::Combo*> ajustes[] = {{txtAcrescimo, cmbAcrescimo}, {txtDesconto, cmbDesconto}};
    for (const auto& [valor, conta] : ajustes) {
        if (valorDe(valor) <= 0) continue;
        QLabel* rotulo = valor == txtAcrescimo ? lblAcrescimo : lblDesconto;
        if (!gfConsistirCampoNumerico(valor, rotulo, nivel)) return false;
        if (!gfConsistirCampoPesquisa(conta, rotulo, nivel)) return false;
    }
    const QString atencao = QStringLiteral("Atenção: ") + QChar('\r');
    const double valor = valorDe(txtValorBaixa);
    if (gfArredondar(valorDe(panValorBaixa->text()) - valor, 2) < 0) {
        ui::dialogos().mensagem(atencao + QStringLiteral("O valor total baixado é superior ao original lançado."),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
    if (contas::totalBaixa(valor, valorDe(txtAcrescimo), valorDe(txtDesconto)) < 0) {
        ui::dialogos().mensagem(atencao + QStringLiteral("Valor da baixa não pode ser negativo"), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return false;
    }
    return gfConsistirCampoObrigatorio(txtDescricao, lblDescricao, nivel);
}

contas::DadosBaixa frmCBLan::baixaDaTela() const
{
    contas::DadosBaixa b;
    b.lancamentoBaixasId = baixaCarregada_;
    b.lancamentoId = titulo_->lancamentoId;
    const long conta = cmbConta->tag().toLong();
    if (optConta->marcado(0)) b.contaCaixaId = conta;
    if (optConta->marcado(1)) b.contaMovimentoId = conta;
    b.tipoLancamentoId = cmbTipo->dadoSelecionado();
    b.textoTipo = cmbTipo->texto();
    b.numeroDocumento = gfAparar(txtDocumentoPagante->text());
    b.descricao = gfAparar(txtDescricao->text());
    b.dataBaixa = dataDe(txtDataBaixa);
    b.valor = valorDe(txtValorBaixa);
    b.acrescimo = valorDe(txtAcrescimo);
    b.planoAcrescimo = cmbAcrescimo->tag().toLong();
    b.desconto = valorDe(txtDesconto);
    b.planoDesconto = cmbDesconto->tag().toLong();
    b.controleChequeId = controleCheque_;
    return b;
}

void frmCBLan::msBaixar()
{
    ui::CursorOcupado cursor;
    if (!titulo_ || !mfValidarBaixa()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a baixa deste lançamento?"))) return;
    const qint16 permissao = qint16(tag().toInt());
    if (chkBaixa->isChecked()) {
        if (comum::mostrarResultado(contas::cancelarTitulo(titulo_->lancamentoId, windowTitle(), permissao), this))
            msMontarGriBaixas();
        return;
    }
    contas::DadosBaixa b = baixaDaTela();
    comum::Resultado falha;
    if (contas::gravarBaixa(b, windowTitle(), permissao, &falha) != contas::ResultadoBaixa::Gravada) {
        comum::mostrarResultado(falha, this);
        return;
    }
    msMontarGriBaixas();
    if (b.tipoLancamentoId == contas::kTipoCheque) msControleCheque(b);
    msLimparBaixa();
}

void frmCBLan::msControleCheque(const contas::DadosBaixa& pdBaixa)
{
    ui::Formulario* cheque = ui::criarJanela(QStringLiteral("frmChequ"));
    auto* receptor = dynamic_cast<contas::ReceptorChequeBaixa*>(cheque);
    if (!receptor) return;
    contas::ChequeDaBaixa c;
    c.pessoaId = titulo_->pessoaId;
    c.nomePessoa = titulo_->nomePessoa;
    c.emissao = pdBaixa.dataBaixa;
    c.vencimento = pdBaixa.dataBaixa;
    c.valor = contas::totalBaixa(pdBaixa.valor, pdBaixa.acrescimo, pdBaixa.desconto);
    c.numero = pdBaixa.numeroDocumento;
    c.recebido = receber();
    c.controleChequeId = pdBaixa.controleChequeId;
    // The cheque window writes with this screen's permission.
    comum::definirParametros({.glParametro2 = 0,
                              .gsParametro2 = QStringLiteral("FINANCEIRO"),
                              .permissaoChamador = qint16(tag().toInt())});
    receptor->prepararChequeBaixa(c);
    cheque->mostrarModal();
    const long controle = glParametro2;
    glParametro2 = 0;
    if (controle > 0)
        comum::mostrarResultado(contas::vincularCheque(pdBaixa.lancamentoBaixasId, controle, qint16(tag().toInt())),
                                this);
}

void frmCBLan::msExcluir()
{
    if (!titulo_ || baixaCarregada_ <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(contas::excluirBaixa(baixaCarregada_, windowTitle(), qint16(tag().toInt())), this))
        return;
    msMontarGriBaixas();
    msLimparBaixa();
}
