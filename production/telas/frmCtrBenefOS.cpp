#include "production/telas/frmCtrBenefOS.h"

#include "calc/estoque.h"
#include "calc/precos.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "products/telas/frmPesGrade.h"
#include "production/entradas_terceiro.h"
#include "production/folha_ordem.h"
#include "production/telas/frmContrBenefPesq.h"
#include "production/telas/grades_terceiros.h"
#include "common/telas/exibicao_relatorios.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {

double numeroDaOrdemOS(const QLineEdit* c) { return ui::Grade::numeroDoTexto(c->text().trimmed()); }
QDate dataDaOrdemOS(const ui::CaixaMascara* c)
{
    return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}
QString dataTextoOS(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
bool confirmarOS(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}
// The duplicate refusal: status bar, its box for beginners, the label red and the focus on the code.
void recusarDuplicadoOS(const comum::Resultado& r, QLabel* rotulo, QLineEdit* codigo)
{
    gfMarcarFalhaCampo(codigo, rotulo, giNivelExperiencia, r.mensagem);
}

} // namespace

frmCtrBenefOS::frmCtrBenefOS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefOS"));
    setWindowTitle(QStringLiteral("Ordem de  Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(montarDadosGerais(), 1);
    topo->addWidget(montarResumo());
    principal->addLayout(topo);
    principal->addWidget(montarOutras());
    principal->addWidget(montarProduzir(), 1);
    principal->addWidget(montarFichas(), 1);
    montarBotoes(principal);

    ligarCampos();
    ligarCabecalho();
    ligarProduzir();
    ligarFichas();
}

void frmCtrBenefOS::aoCarregar()
{
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmCtrBenefOS::msLimpar()
{
    tabOrdem->definirAbaAtual(0);
    txtNumeroOS->clear();
    ordemId_ = 0;
    acoes_ = acoesDaOrdem(EstadoOrdem::NaoIniciada);
    txtDataOS->definirTexto(dataTextoOS(gdtDataTrabalho));
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    for (ui::CaixaMascara* d : {txtDataOSInicio, txtDataOSTermino}) d->definirTexto(QString());
    txtNumeroPedido->clear();
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    cmbTabelaPreco->limpar();
    cmbTabelaPreco->definirTexto(QString());
    cmbTabelaPreco->definirTag(QString());
    txtObservacaoOS->clear();
    for (QLabel* p : {panTotalServico, panTotalProduto, panTotalOrdem}) p->clear();
    limparProduzir();
    limparVincular();
    limparProprio();
    montarGradeProduzir();
    habilitarAreaProduto(false);
    for (QPushButton* b : {btnExcluir, btnImprimir, btnGravarProdutoProduzir, btnLimparProdutoProduzir})
        b->setEnabled(false);
    btnGravar->setEnabled(true);
    tabOrdem->setEnabled(false);
}

void frmCtrBenefOS::habilitarAreaProduto(bool sim)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtCodigoProduzir, btnRaioProdutoProduzir, cboProdutoProduzir,
                                         txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        w->setEnabled(sim);
}

void frmCtrBenefOS::habilitarPorEstado()
{
    acoes_ = acoesDaOrdem(estadoOrdem(ordemId_));
    btnGravar->setEnabled(acoes_.gravarCabecalho);
    btnExcluir->setEnabled(acoes_.excluirOrdem);
    btnGravarProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    btnBuscarProdutoTerceiro->setEnabled(acoes_.alterarLinhas);
    btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
    for (int i = 0; i < 3; ++i) {
        btnBuscarImg[i]->setEnabled(acoes_.alterarLinhas);
        btnExcluirImg[i]->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::lerClienteUF()
{
    estadoCliente_ = 0;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.EstadoID FROM (PessoaEndereco e INNER JOIN Bairro b ON b.BairroID = e.BairroID) "
                       "INNER JOIN Cidade c ON c.CidadeID = b.CidadeID WHERE e.PessoaID = ? AND e.TipoEnderecoID = 2"),
        {qlonglong(cmbCliente->tag().toLong())});
    if (!rs.eof()) estadoCliente_ = long(rs.campo(0).toLongLong());
}

void frmCtrBenefOS::mostrarTotais(const OrdemProducao& o)
{
    panTotalServico->setText(gfFormatarValor(o.totalServico));
    panTotalProduto->setText(gfFormatarValor(o.totalProduto));
    panTotalOrdem->setText(gfFormatarValor(o.totalOS));
}

void frmCtrBenefOS::msMontarOS()
{
    if (!gfConsistirCampoObrigatorio(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    const QString digitado = txtNumeroOS->text().trimmed();
    msLimpar();
    const auto o = lerOrdem(digitado.toLong());
    if (!o) {
        gfMarcarFalhaCampo(txtNumeroOS, lblNumeroOS, 2,
                           QStringLiteral("A Ordem de Serviço número ") + digitado
                               + QStringLiteral(" não existe no Banco de Dados."));
        txtNumeroOS->setText(digitado);
        return;
    }
    gfMarcarCampoCorreto(lblNumeroOS);
    ordemId_ = o->id;
    txtNumeroOS->setText(QString::number(o->id));
    txtCliente->setText(o->clienteCpfCnpj);
    cmbCliente->limpar();
    cmbCliente->adicionarItem(o->clienteNome, o->clienteId);
    cmbCliente->definirIndice(0);
    cmbCliente->definirTag(o->clienteId);
    txtDataOS->definirTexto(dataTextoOS(o->emissao));
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), o->centroCustoId, QStringLiteral("Descricao"));
    txtDataOSInicio->definirTexto(dataTextoOS(o->inicioPrevisto));
    txtDataOSTermino->definirTexto(dataTextoOS(o->terminoPrevisto));
    txtNumeroPedido->setText(o->numeroPedido);
    if (o->tabelaPrecoId > 0) {
        cmbTabelaPreco->adicionarItem(o->tabelaPrecoDescricao, o->tabelaPrecoId);
        cmbTabelaPreco->definirIndice(0);
        cmbTabelaPreco->definirTag(o->tabelaPrecoId);
    }
    mostrarTotais(*o);
    txtObservacaoOS->setPlainText(o->observacao);
    habilitarAreaProduto(true);
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    btnExcluirProdutoProduzir->setEnabled(false);
    btnLimparProdutoProduzir->setEnabled(true);
    lerClienteUF();
    montarGradeProduzir();
    habilitarPorEstado();
    btnImprimir->setEnabled(true);
}

void frmCtrBenefOS::gravarCabecalho()
{
    if (!gfConsistirCampoData(txtDataOS, lblDataOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataOSInicio, lblDataOSInicio, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataOSTermino, lblDataOSTermino, giNivelExperiencia)) return;
    if (!gfConsistirPeriodo(txtDataOSInicio, txtDataOSTermino, lblDataOSInicio, lblDataOSTermino, giNivelExperiencia))
        return;
    if (cmbCliente->tag().toLong() <= 0) {
        gfMarcarFalhaCampo(txtCliente, lblCliente, giNivelExperiencia,
                           QStringLiteral("O campo \"Cliente\" precisa ser informado."));
        return;
    }
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    OrdemProducao o;
    o.id = ordemId_;
    o.clienteId = cmbCliente->tag().toLong();
    o.emissao = dataDaOrdemOS(txtDataOS);
    o.centroCustoId = cmbCusto->dadoSelecionado();
    o.numeroPedido = txtNumeroPedido->text();
    o.inicioPrevisto = dataDaOrdemOS(txtDataOSInicio);
    o.terminoPrevisto = dataDaOrdemOS(txtDataOSTermino);
    o.tabelaPrecoId = cmbTabelaPreco->tag().toLong();
    o.observacao = txtObservacaoOS->toPlainText();
    const bool nova = ordemId_ <= 0;
    {
        ui::CursorOcupado ocupado;
        const comum::Resultado r = gravarOrdem(o, permissao_);
        if (nova) txtNumeroOS->setText(QString::number(o.id));
        if (comum::mostrarResultado(r, this)) ordemId_ = o.id;
    }
    habilitarAreaProduto(true);
    btnGravarProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    btnLimparProdutoProduzir->setEnabled(true);
    btnExcluirProdutoProduzir->setEnabled(false);
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    montarGradeProduzir();
}

void frmCtrBenefOS::excluirOrdemAtual()
{
    if (!confirmarOS(QStringLiteral("Confirma a exclusão desta Ordem de Serviço ?"))) return;
    ui::CursorOcupado ocupado;
    comum::mostrarResultado(excluirOrdem(ordemId_, permissao_), this);
    txtNumeroOS->setFocus();
}

void frmCtrBenefOS::limparProduzir()
{
    produzir_ = {};
    produzirSelecionado_ = 0;
    for (QLineEdit* c : {txtCodigoProduzir, txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        c->clear();
    for (QLabel* p : {panValorOriginalProduto, panProdutoGradeProduzir, panEstoqueProduzir}) p->clear();
    cboProdutoProduzir->limpar();
    cboProdutoProduzir->definirTexto(QString());
    for (QLabel* i : imgDesenho) i->clear();
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    btnExcluirProdutoProduzir->setEnabled(false);
}

void frmCtrBenefOS::montarGradeProduzir()
{
    prepararGradeTerceiros(grdProdutoProduzir, {{"", 0},
                                                {"Referência", 1700},
                                                {"Produtos à Produzir", 6850},
                                                {"Qtde", 1200, Qt::AlignCenter},
                                                {"Valor Serviço", 1200, Qt::AlignRight},
                                                {"Valor Total", 1200, Qt::AlignRight},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0}});
    if (ordemId_ <= 0) return;
    const QList<ProdutoProduzir> l = produtosProduzir(ordemId_);
    grdProdutoProduzir->definirLinhas(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        const ProdutoProduzir& p = l[i];
        grdProdutoProduzir->definirTextoMatriz(i + 1, 0, QString::number(p.id));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 1, referenciaComGrade(p.codigo, p.gradeCodigo));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 2, descricaoComGrade(p.descricao, p.gradeDescricao));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 3, gfFormatarNumeroBrasil(p.quantidade, 5));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 4, gfFormatarNumeroBrasil(p.valorUnitario, 2));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 5, gfFormatarNumeroBrasil(p.valorTotal, 2));
        for (int d = 0; d < 3; ++d) grdProdutoProduzir->definirTextoMatriz(i + 1, 6 + d, p.desenhos[d]);
        colorirLinhaTerceiros(grdProdutoProduzir, i + 1);
    }
}

bool frmCtrBenefOS::escolherProduto(long produto, Escolha& e, QLineEdit* codigo, QLabel* origem, QLabel* grade,
                                    QLineEdit* desconto, QLineEdit* unitario, QLabel* estoque)
{
    const long linhaAntes = e.linhaId;
    e = {};
    e.linhaId = linhaAntes;
    e.produtoId = produto;
    const long cliente = cmbCliente->tag().toLong();
    const DadosProdutoLinha d =
        lerDadosProdutoLinha(false, produto, cliente, 0, cmbTabelaPreco->tag().toLong(), estadoCliente_);
    codigo->setText(d.codigo);
    e.valorOriginal = d.preco;
    grade->clear();
    if (d.temGrade) {
        comum::abrirModal<frmPesGrade>({.glParametro1 = produto,
                                        .glParametro2 = cmbTabelaPreco->tag().toLong(),
                                        .gsParametro1 = d.descricao.toUpper(),
                                        .gdParametro1 = 0.0});
        if (glParametro2 <= 0) {
            if (&e == &produzir_)
                limparProduzir();
            else
                limparProprio();
            return false;
        }
        e.gradeId = glParametro2;
        grade->setText(gsParametro2.toUpper());
        e.valorOriginal = gdParametro1;
    }
    origem->setText(gfFormatarValor(e.valorOriginal));
    const double percentual = gfPegarDescontoCliente(produto, cliente);
    desconto->setText(gfFormatarValor(percentual));
    unitario->setText(gfFormatarValor(valorComDesconto(e.valorOriginal, percentual)));
    estoque->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(produto, gdtDataTrabalho), 2));
    return true;
}

void frmCtrBenefOS::gravarProduzir()
{
    if (produzir_.produtoId <= 0) {
        gfMarcarFalhaCampo(txtCodigoProduzir, lblCodigoProduzir, giNivelExperiencia,
                           QStringLiteral("O campo \"Referência\" precisa ser informado."));
        return;
    }
    for (auto [c, r] : {std::pair{txtPercentualDesconto, lblPercentualDesconto},
                        std::pair{txtValorUnitarioProduzir, lblValorUnitarioProduzir},
                        std::pair{txtQuantidadeProduzir, lblQuantidadeProduzir}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumerico(c, r, giNivelExperiencia)
            || (c != txtPercentualDesconto && !gfConsistirCampoNaoNegativo(c, r, giNivelExperiencia)))
            return;
    ProdutoProduzir p{.id = produzir_.linhaId,
                      .ordemId = ordemId_,
                      .produtoId = produzir_.produtoId,
                      .gradeId = produzir_.gradeId,
                      .quantidade = numeroDaOrdemOS(txtQuantidadeProduzir),
                      .valorOriginal = produzir_.valorOriginal,
                      .valorUnitario = numeroDaOrdemOS(txtValorUnitarioProduzir)};
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gravarProdutoProduzir(p, permissao_);
    }
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblCodigoProduzir, txtCodigoProduzir);
    gfMarcarCampoCorreto(lblCodigoProduzir);
    comum::mostrarResultado(r, this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    montarGradeProduzir();
    limparProduzir();
    txtCodigoProduzir->setFocus();
}

void frmCtrBenefOS::selecionarProduzir()
{
    const int l = grdProdutoProduzir->linha();
    produzirSelecionado_ = l > 0 ? grdProdutoProduzir->textoMatriz(l, 0).toLong() : 0;
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, produzirSelecionado_ > 0);
    for (int d = 0; d < 3; ++d) {
        imgDesenho[d]->clear();
        const QString caminho = l > 0 ? grdProdutoProduzir->textoMatriz(l, 6 + d) : QString();
        if (!caminho.isEmpty()) gfCarregarImagem(caminho, imgDesenho[d]);
    }
    limparVincular();
    limparProprio();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::abrirProduzir()
{
    if (grdProdutoProduzir->linhas() <= 1 || grdProdutoProduzir->linha() <= 0) return;
    const long id = grdProdutoProduzir->textoMatriz(grdProdutoProduzir->linha(), 0).toLong();
    for (const ProdutoProduzir& p : produtosProduzir(ordemId_)) {
        if (p.id != id) continue;
        produzir_ = {p.produtoId, p.gradeId, p.id, p.valorOriginal};
        txtCodigoProduzir->setText(p.codigo);
        cboProdutoProduzir->limpar();
        cboProdutoProduzir->adicionarItem(p.descricao, p.produtoId);
        cboProdutoProduzir->definirIndice(0);
        panValorOriginalProduto->setText(gfFormatarNumeroBrasil(p.valorOriginal, 2));
        panProdutoGradeProduzir->setText(p.gradeDescricao.toUpper());
        txtValorUnitarioProduzir->setText(gfFormatarNumeroBrasil(p.valorUnitario, 2));
        txtQuantidadeProduzir->setText(gfFormatarNumeroBrasil(p.quantidade, 5));
        txtPercentualDesconto->setText(gfFormatarNumeroBrasil(descontoDoValor(p.valorOriginal, p.valorUnitario), 2));
        panEstoqueProduzir->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(p.produtoId, gdtDataTrabalho), 2));
        btnExcluirProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::excluirProduzir()
{
    if (produzir_.linhaId <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    {
        ui::CursorOcupado ocupado;
        comum::mostrarResultado(excluirProdutoProduzir(produzir_.linhaId, permissao_), this);
    }
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    limparProduzir();
    montarGradeProduzir();
}

void frmCtrBenefOS::montarGradesDoProduzir()
{
    prepararGradeTerceiros(grdProdutoTerceiros, {{"", 0},
                                                 {"Referência", 1700},
                                                 {"Produto de Terceiros", 5400},
                                                 {"Pedido", 1200, Qt::AlignCenter},
                                                 {"NF Entrada", 1200, Qt::AlignCenter},
                                                 {"Qtde", 1200, Qt::AlignCenter},
                                                 {"Estoque", 1200, Qt::AlignCenter}});
    prepararGradeTerceiros(grdProdutoProprios, {{"", 0},
                                                {"Referência", 1700},
                                                {"Produtos à Produzir", 6600},
                                                {"Qtde", 1200, Qt::AlignCenter},
                                                {"Vr.Unitário", 1200, Qt::AlignRight},
                                                {"Valor Total", 1200, Qt::AlignRight}});
    if (produzirSelecionado_ <= 0) return;
    const QList<Alocacao> a = alocacoes(produzirSelecionado_);
    grdProdutoTerceiros->definirLinhas(int(a.size()) + 1);
    for (int i = 0; i < a.size(); ++i) {
        const QStringList celulas{QString::number(a[i].id),
                                  referenciaComGrade(a[i].codigo, a[i].gradeCodigo),
                                  descricaoComGrade(a[i].descricao, a[i].gradeDescricao),
                                  a[i].pedido,
                                  a[i].notaFiscal,
                                  gfFormatarNumeroBrasil(a[i].quantidade, 5),
                                  gfFormatarNumeroBrasil(a[i].saldoAlocacao, 5)};
        for (int c = 0; c < celulas.size(); ++c) grdProdutoTerceiros->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(grdProdutoTerceiros, i + 1);
    }
    const QList<MaterialProprio> m = materiaisProprios(produzirSelecionado_);
    grdProdutoProprios->definirLinhas(int(m.size()) + 1);
    for (int i = 0; i < m.size(); ++i) {
        const QStringList celulas{QString::number(m[i].id),
                                  referenciaComGrade(m[i].codigo, m[i].gradeCodigo),
                                  descricaoComGrade(m[i].descricao, m[i].gradeDescricao),
                                  gfFormatarNumeroBrasil(m[i].quantidade, 5),
                                  gfFormatarNumeroBrasil(m[i].valorUnitario, 2),
                                  gfFormatarNumeroBrasil(m[i].valorTotal, 2)};
        for (int c = 0; c < celulas.size(); ++c) grdProdutoProprios->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(grdProdutoProprios, i + 1);
    }
}

void frmCtrBenefOS::limparVincular()
{
    vincularId_ = 0;
    vincularLinha_ = 0;
    for (QLabel* p :
         {panProdutoVincular, panProdutoVincularGrade, panProdutoVincularPedido, panProdutoVincularNotaEntrada})
        p->clear();
    txtQuantidadeVincular->clear();
    btnGravarVincular->setEnabled(false);
    btnExcluirVincular->setEnabled(false);
}

void frmCtrBenefOS::buscarTerceiro()
{
    comum::abrirModal<frmContrBenefPesq>({.glParametro1 = cmbCliente->tag().toLong(), .glParametro2 = 0L});
    if (glParametro2 <= 0) return;
    const EntradaTerceiro e = entradaTerceiro(glParametro2);
    limparVincular();
    if (e.transacaoProdutoId <= 0) return;
    vincularLinha_ = e.transacaoProdutoId;
    panProdutoVincular->setText(e.descricao.toUpper());
    panProdutoVincularGrade->setText(e.gradeDescricao.toUpper());
    panProdutoVincularPedido->setText(e.pedido);
    panProdutoVincularNotaEntrada->setText(e.notaFiscal);
    btnGravarVincular->setEnabled(true);
    txtQuantidadeVincular->setFocus();
}

void frmCtrBenefOS::abrirVincular()
{
    if (grdProdutoTerceiros->linhas() <= 1 || grdProdutoTerceiros->linha() <= 0) return;
    const long id = grdProdutoTerceiros->textoMatriz(grdProdutoTerceiros->linha(), 0).toLong();
    limparVincular();
    for (const Alocacao& a : alocacoes(produzirSelecionado_)) {
        if (a.id != id) continue;
        vincularId_ = a.id;
        vincularLinha_ = a.transacaoProdutoId;
        panProdutoVincular->setText(a.descricao.toUpper());
        panProdutoVincularGrade->setText(a.gradeDescricao.toUpper());
        panProdutoVincularPedido->setText(a.pedido);
        panProdutoVincularNotaEntrada->setText(a.notaFiscal);
        txtQuantidadeVincular->setText(gfFormatarValor(a.quantidade));
        btnGravarVincular->setEnabled(acoes_.alterarLinhas);
        btnExcluirVincular->setEnabled(acoes_.alterarLinhas);
        txtQuantidadeVincular->setFocus();
    }
}

void frmCtrBenefOS::gravarVincular()
{
    if (!gfConsistirCampoObrigatorio(txtQuantidadeVincular, lblQuantidadeVincular, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtQuantidadeVincular, lblQuantidadeVincular, giNivelExperiencia)
        || !gfConsistirCampoNaoNegativo(txtQuantidadeVincular, lblQuantidadeVincular, giNivelExperiencia))
        return;
    Alocacao a{.id = vincularId_,
               .produzirId = produzirSelecionado_,
               .transacaoProdutoId = vincularLinha_,
               .quantidade = numeroDaOrdemOS(txtQuantidadeVincular)};
    // The availability box comes before the question, as the duplicate check does.
    if (const comum::Resultado livre = conferirDisponibilidade(a.transacaoProdutoId, a.quantidade, a.id); !livre) {
        comum::mostrarResultado(livre, this);
        return;
    }
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    const comum::Resultado r = gravarAlocacao(a, permissao_);
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblCodigoProduzir, txtCodigoProduzir);
    comum::mostrarResultado(r, this);
    montarGradesDoProduzir();
    limparVincular();
    txtQuantidadeVincular->setFocus();
}

void frmCtrBenefOS::excluirVincular()
{
    if (vincularId_ <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirAlocacao(vincularId_, permissao_), this);
    limparVincular();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::limparProprio()
{
    proprio_ = {};
    txtProdutoProprio->clear();
    for (QLineEdit* c : {txtQuantidadeProprio, txtValorUnitarioProprio, txtPercentualDescontoProprio}) c->clear();
    for (QLabel* p : {panValorOriginalProdutoProprio, panProdutoGradeProprio, panEstoqueProprio}) p->clear();
    cboProdutoProprio->limpar();
    cboProdutoProprio->definirTexto(QString());
    btnExcluirProprio->setEnabled(false);
    btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
}

void frmCtrBenefOS::abrirProprio()
{
    if (grdProdutoProprios->linhas() <= 1 || grdProdutoProprios->linha() <= 0) return;
    const long id = grdProdutoProprios->textoMatriz(grdProdutoProprios->linha(), 0).toLong();
    for (const MaterialProprio& m : materiaisProprios(produzirSelecionado_)) {
        if (m.id != id) continue;
        proprio_ = {m.produtoId, m.gradeId, m.id, m.valorOriginal};
        txtProdutoProprio->setText(m.codigo);
        cboProdutoProprio->limpar();
        cboProdutoProprio->adicionarItem(m.descricao, m.produtoId);
        cboProdutoProprio->definirIndice(0);
        panValorOriginalProdutoProprio->setText(gfFormatarNumeroBrasil(m.valorOriginal, 2));
        panProdutoGradeProprio->setText(m.gradeDescricao.toUpper());
        txtValorUnitarioProprio->setText(gfFormatarNumeroBrasil(m.valorUnitario, 2));
        txtQuantidadeProprio->setText(gfFormatarNumeroBrasil(m.quantidade, 5));
        txtPercentualDescontoProprio->setText(
            gfFormatarNumeroBrasil(descontoDoValor(m.valorOriginal, m.valorUnitario), 2));
        panEstoqueProprio->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(m.produtoId, gdtDataTrabalho), 2));
        btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
        btnExcluirProprio->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::gravarProprio()
{
    if (proprio_.produtoId <= 0) {
        gfMarcarFalhaCampo(txtProdutoProprio, lblProdutoProprio, giNivelExperiencia,
                           QStringLiteral("O campo \"Referência\" precisa ser informado."));
        return;
    }
    for (auto [c, r] : {std::pair{txtPercentualDescontoProprio, lblPercentualDescontoProprio},
                        std::pair{txtValorUnitarioProprio, lblValorUnitarioProprio},
                        std::pair{txtQuantidadeProprio, lblQuantidadeProprio}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumerico(c, r, giNivelExperiencia)
            || (c != txtPercentualDescontoProprio && !gfConsistirCampoNaoNegativo(c, r, giNivelExperiencia)))
            return;
    MaterialProprio m{.id = proprio_.linhaId,
                      .produzirId = produzirSelecionado_,
                      .produtoId = proprio_.produtoId,
                      .gradeId = proprio_.gradeId,
                      .quantidade = numeroDaOrdemOS(txtQuantidadeProprio),
                      .valorOriginal = proprio_.valorOriginal,
                      .valorUnitario = numeroDaOrdemOS(txtValorUnitarioProprio)};
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    const comum::Resultado r = gravarMaterialProprio(m, permissao_);
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblProdutoProprio, txtProdutoProprio);
    gfMarcarCampoCorreto(lblProdutoProprio);
    comum::mostrarResultado(r, this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    montarGradesDoProduzir();
    limparProprio();
    txtProdutoProprio->setFocus();
}

void frmCtrBenefOS::excluirProprio()
{
    if (proprio_.linhaId <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirMaterialProprio(proprio_.linhaId, permissao_), this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    limparProprio();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::escolherDesenho(int slot)
{
    QString caminho = ui::dialogos().escolherArquivoAbrir(QStringLiteral("Desenho do Produto"),
                                                          QCoreApplication::applicationDirPath(),
                                                          QStringLiteral("Desenho do Produto (*.bmp *.jpg *.gif)"));
    if (caminho.isEmpty()) return;
    if (!gfCarregarImagem(caminho, imgDesenho[slot - 1])) caminho.clear();
    if (produzirSelecionado_ > 0)
        comum::mostrarResultado(gravarDesenho(produzirSelecionado_, slot, caminho, permissao_), this);
}

void frmCtrBenefOS::removerDesenho(int slot)
{
    if (produzirSelecionado_ > 0)
        comum::mostrarResultado(gravarDesenho(produzirSelecionado_, slot, QString(), permissao_), this);
    imgDesenho[slot - 1]->clear();
}

void frmCtrBenefOS::msImprimir()
{
    FolhaOrdem f;
    {
        ui::CursorOcupado ocupado;
        f = montarFolhaOrdem(ordemId_, permissao_);
    }
    if (!comum::mostrarResultado(f.resultado, this)) return;
    auto relatorio = criarRptOPS(f);
    gfExibirRelatorio(*relatorio, f.linhas, ErroRelatorioDesign::ErroAoGerar);
    activateWindow();
}
