// The nature register's controls and their handlers.
#include "transactions/telas/frmNatur.h"

#include "common/combos.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/tela.h"
#include "parties/montagem_tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "shell/acesso.h"
#include "shell/janelas.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using pessoas::criar;
using pessoas::rotulo;
constexpr long kTelaNatureza = 12;

ui::Combo* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new ui::Combo(pai, editavel);
    c->setObjectName(QLatin1String(nome));
    return c;
}

ui::CaixaMascara* percentual(QWidget* pai, const char* nome)
{
    auto* t = new ui::CaixaMascara(pai);
    t->setObjectName(QLatin1String(nome));
    t->setAlignment(Qt::AlignRight);
    t->definirFormato(QStringLiteral("##0.00"));
    t->setMaximumWidth(90);
    return t;
}

QGroupBox* quadro(QWidget* pai, const char* nome, const char* titulo)
{
    auto* g = criar<QGroupBox>(pai, nome);
    g->setTitle(QString::fromUtf8(titulo));
    return g;
}

template <class B>
B* botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = criar<B>(pai, nome);
    b->setText(QString::fromUtf8(texto));
    return b;
}

// The list drops down wide enough to show its longest item (the tax codes' texts
// are much longer than their boxes).
void listaPeloConteudo(ui::Combo* c)
{
    QObject::connect(c, &ui::Combo::abrindoLista, c, [c] {
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 2 * c->view()->frameWidth());
    });
}

bool temAtividade(char digito) { return QString::number(giTipoEmpresaID).contains(QLatin1Char(digito)); }

} // namespace

frmNatur::frmNatur(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNatur"));
    setWindowTitle(QStringLiteral("Naturezas de Operação"));
    montarLayout();
    ligarEventos();
}

void frmNatur::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    lblTitulo = rotulo(this, "lblTitulo", "Manutenção no Cadastro de Natureza de Operação");
    principal->addWidget(lblTitulo);
    tabNatureza = criar<ui::Abas>(this, "tabNatureza");
    auto* geral = new QWidget;
    tabNatureza->addTab(geral, QStringLiteral("1. Dados Gerais"));
    principal->addWidget(tabNatureza);
    auto* g = new QGridLayout(geral);

    auto* cabecalho = new QGridLayout;
    lblDescricao = rotulo(geral, "lblDescricao", "Descrição");
    cmbDescricao = combo(geral, "cmbDescricao");
    btnBinoculoNatureza = botao<QPushButton>(geral, "btnBinoculoNatureza", "...");
    btnBinoculoNatureza->setToolTip(QStringLiteral("Pesquisar"));
    lblCodigo = rotulo(geral, "lblCodigo", "Código/CFOP");
    txtCodigo = criar<QLineEdit>(geral, "txtCodigo");
    txtCodigo->setMaxLength(10);
    lblAbreviacao = rotulo(geral, "lblAbreviacao", "Abreviação para Impressão na Nota Fiscal");
    txtAbreviacao = criar<QLineEdit>(geral, "txtAbreviacao");
    txtAbreviacao->setMaxLength(50);
    cabecalho->addWidget(lblDescricao, 0, 0);
    cabecalho->addWidget(cmbDescricao, 0, 1, 1, 3);
    cabecalho->addWidget(btnBinoculoNatureza, 0, 4);
    cabecalho->addWidget(lblCodigo, 1, 0);
    cabecalho->addWidget(txtCodigo, 1, 1);
    cabecalho->addWidget(lblAbreviacao, 1, 2);
    cabecalho->addWidget(txtAbreviacao, 1, 3, 1, 2);
    g->addLayout(cabecalho, 0, 0, 1, 3);

    fraClassificacao = quadro(geral, "fraClassificacao", "Classificação (Descrição da Natureza de Operação)");
    txtClassificacao = criar<QPlainTextEdit>(fraClassificacao, "txtClassificacao");
    txtClassificacao->setMaximumHeight(60);
    (new QVBoxLayout(fraClassificacao))->addWidget(txtClassificacao);
    g->addWidget(fraClassificacao, 1, 0, 1, 3);

    fraNatureza = quadro(geral, "fraNatureza", "Tipo de Transação / Movimento");
    optNatureza = new ui::GrupoOpcoes(this);
    auto* ln = new QGridLayout(fraNatureza);
    const struct {
        int tipo;
        const char* nome;
        const char* texto;
    } tipos[] = {{1, "optNatureza1", "Saidas / Vendas"},
                 {2, "optNatureza2", "Prestação de Serviço"},
                 {4, "optNatureza4", "Outras Saidas / Remessas"},
                 {7, "optNatureza7", "Devoluções de Compras"},
                 {5, "optNatureza5", "Entradas / Compras"},
                 {6, "optNatureza6", "Outras Entradas / Remessas"},
                 {8, "optNatureza8", "Devoluções de Vendas"}};
    int n = 0;
    for (const auto& t : tipos) {
        auto* r = botao<QRadioButton>(fraNatureza, t.nome, t.texto);
        optNatureza->adicionar(t.tipo, r);
        ln->addWidget(r, n % 4, n / 4);
        ++n;
    }
    g->addWidget(fraNatureza, 2, 0, 1, 2);

    fraSenso = quadro(geral, "fraSenso", "Lançamento Finaceiro");
    optSenso = new ui::GrupoOpcoes(this);
    auto* ls = new QVBoxLayout(fraSenso);
    const char* sentidos[] = {"Entrada / Despesa", "Saída / Receita", "Fiscal / Não Financeiro"};
    for (int i = 0; i < 3; ++i) {
        auto* r = botao<QRadioButton>(fraSenso, QStringLiteral("optSenso%1").arg(i).toLatin1().constData(), sentidos[i]);
        optSenso->adicionar(i, r);
        ls->addWidget(r);
    }
    g->addWidget(fraSenso, 2, 2);

    fraPlano = quadro(geral, "fraPlano", "Plano de Contas");
    auto* lp = new QHBoxLayout(fraPlano);
    lblPlano = rotulo(fraPlano, "lblPlano", "Conta");
    cmbPlano = combo(fraPlano, "cmbPlano");
    btnListarPlano = botao<QPushButton>(fraPlano, "btnListarPlano", "...");
    lp->addWidget(lblPlano);
    lp->addWidget(cmbPlano, 1);
    lp->addWidget(btnListarPlano);
    g->addWidget(fraPlano, 3, 0, 1, 2);

    auto* lm = new QHBoxLayout;
    lblMensagem = rotulo(geral, "lblMensagem", "Mensagem vinculada (Opcional)");
    cboMensagem = combo(geral, "cboMensagem", false);
    btnBuscarObservacao = botao<QPushButton>(geral, "btnBuscarObservacao", "...");
    lm->addWidget(lblMensagem);
    lm->addWidget(cboMensagem, 1);
    lm->addWidget(btnBuscarObservacao);
    g->addLayout(lm, 3, 2);

    fraCST = quadro(geral, "fraCST", "CST - Código de Situação Tributária");
    auto* lc = new QGridLayout(fraCST);
    lblPIS = rotulo(fraCST, "lblPIS", "PIS/PASEP");
    cmbPIS = combo(fraCST, "cmbPIS");
    lblCOFINS = rotulo(fraCST, "lblCOFINS", "COFINS");
    cmbCOFINS = combo(fraCST, "cmbCOFINS");
    lblIPI = rotulo(fraCST, "lblIPI", "IPI");
    cmbIPI = combo(fraCST, "cmbIPI");
    lblIPIEnq = rotulo(fraCST, "lblIPIEnq", "Enquadramento IPI");
    cmbIPIEnq = combo(fraCST, "cmbIPIEnq");
    n = 0;
    for (auto [l, c] : {std::pair<QLabel*, ui::Combo*>{lblPIS, cmbPIS}, {lblCOFINS, cmbCOFINS}, {lblIPI, cmbIPI}, {lblIPIEnq, cmbIPIEnq}}) {
        lc->addWidget(l, n, 0);
        lc->addWidget(c, n++, 1);
    }
    g->addWidget(fraCST, 4, 0, 1, 2);

    auto* taxas = new QVBoxLayout;
    fraDescontos = quadro(geral, "fraDescontos", "Descontos Base Calculo ");
    auto* ld = new QGridLayout(fraDescontos);
    lblBCDescPIS = rotulo(fraDescontos, "lblBCDescPIS", "PIS (%)");
    txtBCDescPIS = percentual(fraDescontos, "txtBCDescPIS");
    lblBCDescCOFINS = rotulo(fraDescontos, "lblBCDescCOFINS", "COFINS (%)");
    txtBCDescCOFINS = percentual(fraDescontos, "txtBCDescCOFINS");
    ld->addWidget(lblBCDescPIS, 0, 0);
    ld->addWidget(txtBCDescPIS, 0, 1);
    ld->addWidget(lblBCDescCOFINS, 1, 0);
    ld->addWidget(txtBCDescCOFINS, 1, 1);
    taxas->addWidget(fraDescontos);
    fraImpostos = quadro(geral, "fraImpostos", "Aliquotas de Impostos");
    auto* li = new QGridLayout(fraImpostos);
    lblImpostoI = rotulo(fraImpostos, "lblImpostoI", "PIS (%)");
    lblImpostoII = rotulo(fraImpostos, "lblImpostoII", "COFINS (%)");
    txtAliquotaPIS = percentual(fraImpostos, "txtAliquotaPIS");
    txtAliquotaCOFINS = percentual(fraImpostos, "txtAliquotaCOFINS");
    txtAliquotaSNTotal = percentual(fraImpostos, "txtAliquotaSNTotal");
    txtAliquotaSNTotal->setToolTip(QStringLiteral("Informe a aliquota total do Simples Nacional sobre esta natureza."));
    txtAliquotaSNICMS = percentual(fraImpostos, "txtAliquotaSNICMS");
    txtAliquotaSNICMS->setToolTip(
        QStringLiteral("Informe a aliquota somente do ICMS do Simples Nacional sobre esta natureza."));
    li->addWidget(lblImpostoI, 0, 0);
    li->addWidget(txtAliquotaPIS, 0, 1);
    li->addWidget(txtAliquotaSNTotal, 0, 2);
    li->addWidget(lblImpostoII, 1, 0);
    li->addWidget(txtAliquotaCOFINS, 1, 1);
    li->addWidget(txtAliquotaSNICMS, 1, 2);
    taxas->addWidget(fraImpostos);
    g->addLayout(taxas, 4, 2);

    fraControle = quadro(geral, "fraControle", "Controle do Sistema");
    auto* lk = new QVBoxLayout(fraControle);
    chkInfluencia = botao<QCheckBox>(fraControle, "chkInfluencia", "Influênciar/Movimentar o Estoque");
    chkFrenteCaixa =
        botao<QCheckBox>(fraControle, "chkFrenteCaixa", "Utilizar esta Natureza de Operação no Frente de Caixa");
    chkControlarTerceiro = botao<QCheckBox>(fraControle, "chkControlarTerceiro",
                                            "Controlar Estoque de Terceiros no Processo de Produção");
    chkControlarIndustriazacaoTerceiro =
        botao<QCheckBox>(fraControle, "chkControlarIndustriazacaoTerceiro",
                         "Controlar Entrada de Itens para Industrialização de Terceiros");
    chkNaoCalcularIcmsSt = botao<QCheckBox>(fraControle, "chkNaoCalcularIcmsSt",
                                            "Não Calcular o ICMS nos Produtos c/ Substituição Tributária");
    chkLivre = botao<QCheckBox>(fraControle, "chkLivre", "Saída para  Área de Livre Comércio/Zona Franca de Manaus");
    chkLeiTransparenciaFiscal = botao<QCheckBox>(fraControle, "chkLeiTransparenciaFiscal",
                                                 "Não Calcular os Impostos -  Lei da Transparência Fiscal");
    for (QCheckBox* c : {chkInfluencia, chkFrenteCaixa, chkControlarTerceiro, chkControlarIndustriazacaoTerceiro,
                         chkNaoCalcularIcmsSt, chkLivre, chkLeiTransparenciaFiscal})
        lk->addWidget(c);
    g->addWidget(fraControle, 5, 0, 2, 2);

    auto semDebito = [&](QGroupBox*& f, const char* nome, const char* titulo, QRadioButton*& isento,
                         const char* nomeIsento, QRadioButton*& outras, const char* nomeOutras) {
        f = quadro(geral, nome, titulo);
        auto* l = new QHBoxLayout(f);
        isento = botao<QRadioButton>(f, nomeIsento, "Isentas/Não Tributadas");
        outras = botao<QRadioButton>(f, nomeOutras, "Outras");
        l->addWidget(isento);
        l->addWidget(outras);
        return f;
    };
    auto* lado = new QVBoxLayout;
    lado->addWidget(semDebito(fraICMS, "fraICMS", "ICMS - Sem Débito/Crédito", optIsento, "optIsento", optOutras,
                              "optOutras"));
    lado->addWidget(semDebito(fraIPI, "fraIPI", "IPI - Sem Débito/Crédito", optIPIIsentas, "optIPIIsentas",
                              optIPIOutras, "optIPIOutras"));
    fraFCI = quadro(geral, "fraFCI", "Ficha C. Importação");
    auto* lf = new QHBoxLayout(fraFCI);
    lblGerarFCI = rotulo(fraFCI, "lblGerarFCI", "Gerar FCI");
    cmbGerarFCI = combo(fraFCI, "cmbGerarFCI", false);
    lf->addWidget(lblGerarFCI);
    lf->addWidget(cmbGerarFCI, 1);
    lado->addWidget(fraFCI);
    g->addLayout(lado, 5, 2);

    auto* botoes = new QHBoxLayout;
    auto acao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = botao<QPushButton>(this, nome, texto);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    acao(btnGravar, "btnGravar", "&Gravar");
    acao(btnExcluir, "btnExcluir", "&Excluir");
    acao(btnLimpar, "btnLimpar", "&Limpar");
    acao(btnImportar, "btnImportar", "Importar");
    acao(btnSair, "btnSair", "&Sair");
    principal->addLayout(botoes);
}

void frmNatur::ligarEventos()
{
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                              QStringLiteral("Codigo"), QStringLiteral("Descricao"), false, false);
    });
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontarNatureza();
    });
    connect(btnBinoculoNatureza, &QPushButton::clicked, this, &frmNatur::abrirPesquisa);
    connect(optSenso, &ui::GrupoOpcoes::clique, this, &frmNatur::aplicarSenso);

    connect(cmbPlano, &ui::Combo::abrindoLista, this, &frmNatur::listarPlanos);
    cmbPlano->definirEnterClica(true);
    connect(cmbPlano, &ui::Combo::clique, this, [this] {
        cmbPlano->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPlano->indice() < 0) return;
        cmbPlano->definirTag(cmbPlano->dadoSelecionado());
        // A choice the program makes while loading moves no focus.
        if (cmbPlano->hasFocus()) ui::enviarTab();
    });
    connect(btnListarPlano, &QPushButton::clicked, this, &frmNatur::abrirPicker);

    const struct {
        ui::Combo* combo;
        const char* tabela;
    } codigos[] = {{cmbPIS, "TributacaoPIS"}, {cmbCOFINS, "TributacaoCOFINS"}, {cmbIPI, "TributacaoIPI"}};
    for (const auto& c : codigos) {
        const QString tabela = QLatin1String(c.tabela);
        ui::Combo* cb = c.combo;
        connect(cb, &ui::Combo::abrindoLista, this, [this, cb, tabela] {
            if (cb == cmbIPI) {
                cmbIPIEnq->limpar();
                cmbIPIEnq->setEditText(QString());
                cmbIPIEnq->definirTag(QString());
            }
            gfMontarComboPesquisa(cb, nullptr, tabela, tabela + QStringLiteral("ID"), QStringLiteral("Descricao"), {},
                                  false, false);
        });
    }
    connect(cmbIPIEnq, &ui::Combo::abrindoLista, this, &frmNatur::listarEnquadramentos);
    for (ui::Combo* cb : {cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq}) {
        auto escolher = [cb] {
            if (ui::Combo::navegandoComSetas() || cb->indice() < 0) return;
            cb->definirTag(cb->dadoSelecionado());
        };
        connect(cb, &ui::Combo::clique, this, escolher);
        ui::aoTeclar(cb, [escolher](int& k, Qt::KeyboardModifiers) {
            if (k == ui::tecla::F5) escolher();
        });
    }
    connect(cboMensagem, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboMensagem, lblMensagem, QStringLiteral("Historico"), QStringLiteral("HistoricoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnBuscarObservacao, &QPushButton::clicked, this, &frmNatur::buscarObservacao);

    connect(btnGravar, &QPushButton::clicked, this, &frmNatur::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmNatur::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfMostrarMensagemRodape(QString());
        msLimparCampos();
        cmbDescricao->setFocus();
    });
    connect(btnImportar, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = gfCriarJanela(QStringLiteral("frmNaturImportarCFOP"))) f->mostrar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });

    // After the fillers, so the width follows the new items.
    for (ui::Combo* c : {cmbDescricao, cmbPlano, cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq, cboMensagem}) listaPeloConteudo(c);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtCodigo, txtAbreviacao, txtClassificacao, cmbPlano, cmbPIS,
                                                      cmbCOFINS, cmbIPI, cmbIPIEnq, txtBCDescPIS, txtBCDescCOFINS,
                                                      txtAliquotaPIS, txtAliquotaCOFINS, txtAliquotaSNTotal,
                                                      txtAliquotaSNICMS})
        ui::selecionarAoFocar(w);
    QList<QWidget*> enterGrava{txtCodigo, txtAbreviacao, chkInfluencia, cmbPIS, cmbCOFINS, cmbIPI, cmbIPIEnq,
                               txtBCDescPIS, txtBCDescCOFINS, txtAliquotaPIS, txtAliquotaCOFINS, txtAliquotaSNTotal,
                               txtAliquotaSNICMS};
    for (int i : optSenso->indices()) enterGrava << optSenso->opcao(i);
    for (QWidget* w : enterGrava) ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
}

void frmNatur::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarCombos();
    aplicarAtividadesERegime();
    gfMostrarMensagemRodape(QString());
    msLimparCampos();
    btnImportar->setEnabled(gfJanelaRegistrada(QStringLiteral("frmNaturImportarCFOP")));
}

void frmNatur::aoAtivar() { gfVerificarAcessoTela(*this, kTelaNatureza); }

void frmNatur::msMontarCombos()
{
    cmbGerarFCI->limpar();
    cmbGerarFCI->adicionarItem(QStringLiteral("1 - SIM"), 1);
    cmbGerarFCI->adicionarItem(QStringLiteral("2 - NÃO"), 2);
}

void frmNatur::aplicarAtividadesERegime()
{
    chkFrenteCaixa->setEnabled(temAtividade('4'));
    chkControlarTerceiro->setEnabled(temAtividade('1'));
    simples_ = gfPegarOptanteSimplesFederal() != 3;
    fraImpostos->setTitle(simples_ ? QStringLiteral("Simples Nacional") : QStringLiteral("Aliquotas de Impostos"));
    lblImpostoI->setText(simples_ ? QStringLiteral("TOTAL (%)") : QStringLiteral("PIS (%)"));
    lblImpostoII->setText(simples_ ? QStringLiteral("ICMS (%)") : QStringLiteral("COFINS (%)"));
    txtAliquotaPIS->setVisible(!simples_);
    txtAliquotaCOFINS->setVisible(!simples_);
    txtAliquotaSNTotal->setVisible(simples_);
    txtAliquotaSNICMS->setVisible(simples_);
}

void frmNatur::aplicarSenso(int piIndice)
{
    cmbPlano->limpar();
    cmbPlano->setEditText(QString());
    cmbPlano->definirTag(QString());
    const int senso = piIndice + 1;
    const QList<int> habilitados = transacoes::tiposNaturezaDoSenso(senso);
    for (int tipo : optNatureza->indices()) optNatureza->opcao(tipo)->setEnabled(habilitados.contains(tipo));
    optNatureza->marcar(transacoes::tipoNaturezaPadrao(senso));
}

void frmNatur::listarPlanos()
{
    const int senso = optSenso->indiceMarcado() + 1;
    gfMontarComboPlanoConta(cmbPlano, lblPlano,
                            transacoes::sensoPlanoContaLista(senso, optNatureza->indiceMarcado()));
}

void frmNatur::listarEnquadramentos()
{
    cmbIPIEnq->limpar();
    cmbIPIEnq->definirTag(QString());
    if (cmbIPI->tag().trimmed().isEmpty()) return;
    gfMontarComboEnquadramentoIPI(cmbIPIEnq, lblIPIEnq, cmbIPI->tag().toLong());
}

void frmNatur::abrirPicker()
{
    const int senso = optSenso->indiceMarcado() + 1;
    const struct {
        const char* legenda;
        const char* instrucao;
    } textos[] = {
        {"Plano de Contas Financeiro - Natureza de Operação - Despesas",
         "Selecione apenas contas de DESPESAS. (clique 2 vezes sobre a conta)"},
        {"Plano de Contas Financeiro - Natureza de Operação - Receitas",
         "Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)"},
        {"Plano de Contas Financeiro - Natureza de Operação - Fiscal/Não Financeiros",
         "Selecione apenas contas FISCAIS/NÃO FINANCEIROS. (clique 2 vezes sobre a conta)"},
    };
    const auto& t = textos[qBound(0, senso - 1, 2)];
    glParametro1 = 0;
    if (ui::Formulario* picker = gfCriarJanela(QStringLiteral("frmPPlan"))) {
        picker->setWindowTitle(QString::fromUtf8(t.legenda));
        if (auto* l = picker->findChild<QLabel*>(QStringLiteral("lblSelecionar"))) l->setText(QString::fromUtf8(t.instrucao));
        picker->mostrarModal();
    }
    if (glParametro1 > 0) msMontarComboPlanoConta();
}

void frmNatur::abrirPesquisa()
{
    glParametro2 = 0;
    if (ui::Formulario* f = gfCriarJanela(QStringLiteral("frmPesNatur"))) f->mostrarModal();
    if (glParametro2 <= 0) return;
    cmbDescricao->definirTag(glParametro2);
    msMontarNatureza();
}

void frmNatur::buscarObservacao()
{
    glParametro1 = 0;
    if (ui::Formulario* f = gfCriarJanela(QStringLiteral("frmCoHis"))) f->mostrarModal();
    if (glParametro1 > 0)
        gfCarregarComboRegistro(cboMensagem, lblMensagem, QStringLiteral("Historico"), QStringLiteral("HistoricoID"),
                                QStringLiteral("Descricao"), glParametro1);
    else
        cboMensagem->definirIndice(-1);
}
