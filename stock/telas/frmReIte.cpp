#include "stock/telas/frmReIte.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/relatorio_requisicao.h"
#include "stock/requisicoes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

double quantidadeRequisitada(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

} // namespace

frmReIte::frmReIte(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReIte"));
    setWindowTitle(QStringLiteral("Requisições de Itens"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    principal->addWidget(SSTab1, 1);

    auto* geral = new QWidget(SSTab1);
    auto* vg = new QVBoxLayout(geral);
    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Núm. Req."), geral);
    txtNumero = ui::caixa("txtNumero", geral, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), geral);
    lblData = ui::rotulo("lblData", QStringLiteral("Data do Evento"), geral);
    txtData = ui::criar<ui::CaixaMascara>("txtData", geral);
    txtData->definirMascara(QLatin1String(ui::mascara::Data));
    lblFuncionario = ui::rotulo("lblFuncionario", QStringLiteral("Funcionário"), geral);
    cmbFuncionario = ui::criar<ui::Combo>("cmbFuncionario", geral);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), geral);
    cmbCusto = ui::lista("cmbCusto", geral);
    lblObservacao = ui::rotulo("lblObservacao", QStringLiteral("Outras Informações"), geral);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", geral);
    txtObservacao->viewport()->installEventFilter(this);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero}), 0, 1);
    g->addWidget(lblData, 0, 2);
    g->addWidget(txtData, 0, 3);
    g->addWidget(lblFuncionario, 1, 0);
    g->addWidget(cmbFuncionario, 1, 1, 1, 3);
    g->addWidget(lblCusto, 2, 0);
    g->addWidget(cmbCusto, 2, 1, 1, 3);
    g->addWidget(lblObservacao, 3, 0);
    g->addWidget(txtObservacao, 3, 1, 1, 3);
    vg->addLayout(g);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), geral);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), geral);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), geral);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), geral);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), geral);
    vg->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnImprimir, btnLimpar, btnSair}));
    SSTab1->addTab(geral, QStringLiteral("Dados Gerais"));

    auto* itens = new QWidget(SSTab1);
    auto* vi = new QVBoxLayout(itens);
    auto* gi = new QGridLayout;
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), itens);
    txtProduto = ui::caixa("txtProduto", itens, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), itens);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", itens);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("+"), itens);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), itens);
    txtQuantidade = ui::caixa("txtQuantidade", itens, 18);
    gi->addWidget(lblProduto, 0, 0);
    gi->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto}), 0, 1);
    gi->addWidget(lblQuantidade, 1, 0);
    gi->addWidget(txtQuantidade, 1, 1, Qt::AlignLeft);
    vi->addLayout(gi);
    grdProduto = ui::criar<ui::Grade>("grdProduto", itens);
    grdProduto->setMinimumSize(540, 220);
    vi->addWidget(grdProduto, 1);
    btnGravarItem = ui::botao("btnGravarItem", QStringLiteral("&Gravar"), itens);
    btnExcluirItem = ui::botao("btnExcluirItem", QStringLiteral("&Excluir"), itens);
    btnLimparItem = ui::botao("btnLimparItem", QStringLiteral("&Limpar"), itens);
    btnSairItem = ui::botao("btnSairItem", QStringLiteral("&Sair"), itens);
    vi->addLayout(ui::linhaBotoes({btnGravarItem, btnExcluirItem, btnLimparItem, btnSairItem}));
    btnAtualizarEstoque = ui::botao("btnAtualizarEstoque", QStringLiteral("Atualizar o saldo do estoque"), itens);
    btnExcluirEstoque = ui::botao("btnExcluirEstoque", QStringLiteral("Excluir o saldo do estoque"), itens);
    vi->addLayout(ui::linhaBotoes({btnAtualizarEstoque, btnExcluirEstoque}));
    SSTab1->addTab(itens, QStringLiteral(" Itens / Produtos"));

    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNumero, txtData, cmbFuncionario, txtProduto, cmbProduto, txtQuantidade})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(bntRaioNumero, c); });
    ui::aoDigitar(txtData, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(cmbCusto, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnGravarItem, c); });
    cmbFuncionario->definirEnterClica(true);
    cmbProduto->definirEnterClica(true);
    connect(cmbFuncionario, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbFuncionario, lblFuncionario, QStringLiteral("3"), false, false, false);
    });
    connect(cmbFuncionario, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbFuncionario->indice() < 0) return;
        cmbFuncionario->definirTag(cmbFuncionario->dadoSelecionado());
        cmbCusto->setFocus();
    });
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString digitado = cmbProduto->texto();
        msLimparItem();
        cmbProduto->definirTexto(digitado);
        gfMontarComboProduto(cmbProduto, false, false, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, &frmReIte::escolherProduto);
    connect(bntRaioNumero, &QPushButton::clicked, this, &frmReIte::msMontar);
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmReIte::localizarProduto);
    connect(btnBuscarProduto, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmprod"), {}); });
    connect(grdProduto, &ui::Grade::clique, this, &frmReIte::escolherLinha);
    connect(btnGravar, &QPushButton::clicked, this, &frmReIte::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmReIte::excluir);
    connect(btnImprimir, &QPushButton::clicked, this, &frmReIte::imprimir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtData->setFocus();
    });
    connect(btnGravarItem, &QPushButton::clicked, this, &frmReIte::gravarItem);
    connect(btnExcluirItem, &QPushButton::clicked, this, &frmReIte::excluirItem);
    connect(btnLimparItem, &QPushButton::clicked, this, [this] {
        msLimparItem();
        txtProduto->setFocus();
    });
    connect(btnAtualizarEstoque, &QPushButton::clicked, this, &frmReIte::lancar);
    connect(btnExcluirEstoque, &QPushButton::clicked, this, &frmReIte::estornar);
    for (QPushButton* b : {btnSair, btnSairItem}) connect(b, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmReIte::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// A double click on the observation appends a standard text.
bool frmReIte::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtObservacao->viewport() && evento->type() == QEvent::MouseButtonDblClick
        && ui::janelaRegistrada(QStringLiteral("frmCoHis"))) {
        comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()});
        if (!gsParametro1.isEmpty()) txtObservacao->setPlainText(txtObservacao->toPlainText() + gsParametro1);
        return true;
    }
    return ui::Formulario::eventFilter(objeto, evento);
}

long frmReIte::requisicao() const { return ui::tag(txtNumero).toLong(); }

void frmReIte::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtNumero->clear();
    ui::definirTag(txtNumero, QString());
    txtData->definirTexto(QString());
    cmbFuncionario->limpar();
    cmbFuncionario->definirTexto(QString());
    cmbFuncionario->definirTag(QString());
    txtObservacao->clear();
    msLimparItem();
    grdProduto->limpar();
    grdProduto->definirLinhas(1);
    for (QPushButton* b : {btnExcluir, btnGravarItem, btnExcluirItem, btnImprimir}) b->setEnabled(false);
    btnAtualizarEstoque->setEnabled(false);
    btnExcluirEstoque->setEnabled(false);
}

void frmReIte::msLimparItem()
{
    txtProduto->clear();
    ui::definirTag(txtProduto, QString());
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    cmbProduto->definirTag(QString());
    txtQuantidade->clear();
    btnExcluirItem->setEnabled(false);
}

void frmReIte::msMontar()
{
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)) return;
    const QString digitado = txtNumero->text().trimmed();
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
    const std::optional<estoque::RequisicaoItens> r = estoque::carregarRequisicao(digitado.toLong());
    if (!r) {
        msLimpar();
        ui::definirCorTexto(lblNumero, kCorFalhaCampo);
        ui::dialogos().mensagem(estoque::textoRequisicaoInexistente(digitado), ui::Botoes::Ok, ui::Icone::Informacao,
                                gsUsuario);
        txtNumero->setFocus();
        return;
    }
    ui::definirCorTexto(lblNumero, Qt::black);
    gfPosicionarComboFixa(cmbCusto, r->centroCustoId);
    txtNumero->setText(QString::number(r->id));
    ui::definirTag(txtNumero, r->id);
    txtData->definirTexto(r->data.toString(QStringLiteral("dd/MM/yyyy")));
    txtObservacao->setPlainText(r->observacao);
    cmbFuncionario->limpar();
    cmbFuncionario->adicionarItem(r->funcionarioNome, r->funcionarioId);
    cmbFuncionario->definirIndice(0);
    cmbFuncionario->definirTag(r->funcionarioId);
    for (QPushButton* b : {btnExcluir, btnImprimir, btnGravarItem, btnAtualizarEstoque, btnExcluirEstoque})
        b->setEnabled(true);
    msMontarGrid();
}

void frmReIte::msMontarGrid()
{
    const QList<estoque::ItemRequisicao> itens = estoque::itensRequisicao(requisicao());
    grdProduto->limpar();
    grdProduto->definirColunas(4);
    grdProduto->definirLinhas(int(itens.size()) + 1);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {1500, "Código"}, {4920, "Item"}, {1300, "Qtde"}};
    for (int i = 0; i < 4; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdProduto->definirNegritoCelula(0, i, true);
    }
    grdProduto->definirAlinhamentoColuna(1, Qt::AlignRight | Qt::AlignVCenter);
    grdProduto->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < itens.size(); ++i) {
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(itens[i].id));
        grdProduto->definirTextoMatriz(i + 1, 1, itens[i].codigo);
        grdProduto->definirTextoMatriz(i + 1, 2, itens[i].descricao);
        grdProduto->definirTextoMatriz(i + 1, 3, gfFormatarValor(itens[i].quantidade));
    }
}

void frmReIte::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoData(txtData, lblData, giNivelExperiencia)) return;
    if (!gfConsistirCampoPesquisa(cmbFuncionario, lblFuncionario, giNivelExperiencia)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    estoque::RequisicaoItens r;
    r.id = requisicao();
    r.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    r.data = QDate::fromString(txtData->texto(), QStringLiteral("dd/MM/yyyy"));
    r.funcionarioId = cmbFuncionario->tag().toLong();
    r.observacao = txtObservacao->toPlainText();
    if (!comum::mostrarResultado(estoque::gravarRequisicao(r, permissao()), this)) return;
    txtNumero->setText(QString::number(r.id));
    ui::definirTag(txtNumero, r.id);
    for (QPushButton* b : {btnExcluir, btnImprimir, btnGravarItem, btnAtualizarEstoque, btnExcluirEstoque})
        b->setEnabled(true);
    txtData->setFocus();
}

void frmReIte::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(estoque::excluirRequisicao(requisicao(), permissao()), this)) return;
    msLimpar();
    txtData->setFocus();
}

void frmReIte::imprimir()
{
    if (!gfConsistirCampoData(txtData, lblData, giNivelExperiencia)) return;
    if (!gfConsistirCampoPesquisa(cmbFuncionario, lblFuncionario, giNivelExperiencia)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    gfMostrarMensagemRodape(QStringLiteral("Processando Relatório. Aguarde..."));
    const report::Dados dados = estoque::lerItensImpressao(requisicao());
    gfMostrarMensagemRodape(QString());
    estoque::CabecalhoImpressaoRequisicao c;
    c.numero = requisicao();
    c.unidade = ui::servicos().nomeUnidadeAtual();
    c.data = txtData->texto();
    c.centroCusto = cmbCusto->texto();
    c.requerente = cmbFuncionario->texto();
    c.observacao = txtObservacao->toPlainText().trimmed();
    auto relatorio = estoque::criarRptReItens(c);
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}

void frmReIte::escolherProduto()
{
    if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
    const long produto = cmbProduto->dadoSelecionado();
    cmbProduto->definirTag(produto);
    gfPreencherCodigoPorID(txtProduto, produto, QStringLiteral("Produto"));
    txtQuantidade->setFocus();
}

void frmReIte::localizarProduto()
{
    if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 2)) return;
    if (gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0, false))
        txtQuantidade->setFocus();
}

void frmReIte::escolherLinha()
{
    const int linha = grdProduto->linha();
    if (linha <= 0) return;
    const std::optional<estoque::ItemRequisicao> i =
        estoque::carregarItem(requisicao(), grdProduto->textoMatriz(linha, 0).toLong());
    if (!i) return;
    txtProduto->setText(i->codigo);
    ui::definirTag(txtProduto, i->id);
    cmbProduto->limpar();
    cmbProduto->adicionarItem(i->descricao, i->produtoId);
    cmbProduto->definirIndice(0);
    cmbProduto->definirTag(i->produtoId);
    txtQuantidade->setText(gfFormatarValor(i->quantidade));
    btnExcluirItem->setEnabled(true);
}

void frmReIte::gravarItem()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia, btnBuscarProduto)) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoNaoNegativo(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    estoque::ItemRequisicao i;
    i.id = ui::tag(txtProduto).toLong();
    i.produtoId = cmbProduto->tag().toLong();
    i.quantidade = quantidadeRequisitada(txtQuantidade->text());
    if (!gfPegarPermiteDuplicidadeItem() && estoque::produtoRepetidoNaRequisicao(requisicao(), i.produtoId, i.id)) {
        gfMarcarFalhaCampo(txtProduto, lblProduto, giNivelExperiencia, estoque::kRegistroExistente, true);
        return;
    }
    gfMarcarCampoCorreto(lblProduto);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Item?"))) return;
    if (!comum::mostrarResultado(estoque::gravarItem(requisicao(), i, permissao()), this)) return;
    msMontarGrid();
    msLimparItem();
    txtProduto->setFocus();
}

void frmReIte::excluirItem()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(estoque::excluirItem(requisicao(), ui::tag(txtProduto).toLong(), permissao()), this))
        return;
    msLimparItem();
    msMontarGrid();
}

void frmReIte::lancar()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a atualização do saldo do estoque destes produtos ?"))) return;
    const long custo = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    comum::mostrarResultado(estoque::lancarRequisicao(requisicao(), custo, permissao()), this);
}

void frmReIte::estornar()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão deste produtos do saldo do estoque ?"))) return;
    comum::mostrarResultado(estoque::estornarRequisicao(requisicao(), permissao()), this);
}
