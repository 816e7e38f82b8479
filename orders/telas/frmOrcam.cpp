#include "orders/telas/frmOrcam.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "calc/estoque.h"
#include "calc/telas/estoque_rotulo.h"
#include "orders/aprovacao_pedido.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmAPed.h"
#include "orders/telas/frmOrcam_apoio.h"
#include "orders/telas/grade_previa.h"
#include "platform/db/conexao.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using previa_tela::idDaLista;
using previa_tela::mostrarUnico;
using previa_tela::numeroDigitado;

namespace {

const char* const kMenusPrevia[] = {"mnuOrcamento",    "mnuOrcamentoServico", "mnuOrcamentoVendaPrestacao",
                                    "mnuPedidoVenda",  "mnuPedidoServico",    "mnuPedidoVendaPrestacao",
                                    "mnuPedidoCompra", "mnuOrdemServico"};
const int kBotoesPrevia[] = {9, 11, 12, 13, 15, 16, 17, 20};

// A draft approved, reproved or closed changes only with an administrator's release.
bool liberacaoDoAdministrador(long plPreviaId)
{
    return gfSolicitarLiberacaoAdministrador(QStringLiteral("PreviaTransacao"), QStringLiteral("PreviaTransacaoId"),
                                             plPreviaId, QStringLiteral("8,9,28"));
}

void configurarGrade(ui::Grade* g, std::initializer_list<std::pair<int, const char*>> colunas, int linhas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(linhas + 1);
    g->definirSelecaoPorLinha(true);
    int i = 0;
    for (const auto& [largura, titulo] : colunas) {
        g->definirLarguraColuna(i, largura);
        g->definirTextoMatriz(0, i, QString::fromUtf8(titulo));
        g->definirNegritoCelula(0, i, true);
        ++i;
    }
}

} // namespace

frmOrcam::frmOrcam(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrcam"));
    setWindowTitle(QStringLiteral("Orçamentos"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(montarCabecalho());
    principal->addWidget(montarCliente());
    montarQuadroOS(principal);
    principal->addWidget(montarLinhas(), 1);
    principal->addLayout(montarRodape());
    montarBotoes(principal);

    definirPreviaTeclado(true);
    ligarEscolhas();
    ligarValoresProduto();
    ligarCampos();
    ligarListas();
    ligarBotoes();
}

void frmOrcam::aoCarregar()
{
    previa_ = pedidos::novaPrevia(pedidos::modoDaAbertura(glParametro1, gsParametro1, gsParametro2, glTelaID));
    habilitarMenus(false);
    arrumarModo();
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmOrcam::aoDescarregar()
{
    habilitarMenus(true);
    return true;
}

// F2 opens or closes the client's address; F5, F6 and F7 show the equipment, product
// and service tab when it is shown.
void frmOrcam::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == ui::tecla::F2) {
        alternarEndereco();
        codigo = 0;
        return;
    }
    const int aba = codigo == ui::tecla::F5 ? 0 : (codigo == ui::tecla::F6 ? 1 : (codigo == ui::tecla::F7 ? 2 : -1));
    if (aba < 0 || !tabLinhas->abaVisivel(aba)) return;
    tabLinhas->definirAbaAtual(aba);
    codigo = 0;
}

void frmOrcam::habilitarMenus(bool habilitar)
{
    for (const char* menu : kMenusPrevia) ui::servicos().habilitarMenu(QLatin1String(menu), habilitar);
    for (int botao : kBotoesPrevia) ui::servicos().habilitarBotao(botao, habilitar);
}

void frmOrcam::arrumarModo()
{
    const pedidos::ModoPrevia& m = previa_.modo;
    lblVendedor->setText(m.compra() ? QStringLiteral("Comprador") : QStringLiteral("Vendedor"));
    findChild<QGroupBox*>(QStringLiteral("fraCliente"))
        ->setTitle(m.compra() ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    cmbCondicao->setVisible(m.venda());
    txtCondicao->setVisible(m.compra());
    txtDesconto->setEnabled(m.venda());
    findChild<QGroupBox*>(QStringLiteral("fraParcelas"))->setEnabled(m.venda());
    lblDataValidade->setVisible(m.proposta());
    txtDataValidade->setVisible(m.proposta());
    tabLinhas->definirAbaVisivel(0, m.ordemServico());
    for (QWidget* w : std::initializer_list<QWidget*>{fraOS, fraMotivo, fraSolucao}) w->setVisible(m.ordemServico());
    tabLinhas->definirAbaVisivel(1, m.comProdutos());
    tabLinhas->definirAbaVisivel(2, m.comServicos());
    tabLinhas->definirAbaAtual(m.comProdutos() ? 1 : 2);
    for (QWidget* w : std::initializer_list<QWidget*>{panTotalProdutos, panTotalICMSST,
                                                      findChild<QLabel*>(QStringLiteral("lblTotalProdutos")),
                                                      findChild<QLabel*>(QStringLiteral("lblTotalICMSST"))})
        w->setVisible(m.comProdutos());
    for (QWidget* w :
         std::initializer_list<QWidget*>{panTotalServicos, findChild<QLabel*>(QStringLiteral("lblTotalServicos"))})
        w->setVisible(m.comServicos());
    abrirEndereco(false); // in every content the client frame starts closed
}

void frmOrcam::msLimpar()
{
    const pedidos::ModoPrevia m = previa_.modo;
    previa_ = pedidos::novaPrevia(m);
    gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("8,13,14,26,27,28"));
    gfPosicionarComboFixa(cmbSituacao, pedidos::kEmNegociacao);
    gfMontarComboFixa(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    if (cmbCentroCusto->quantidade() > 0) cmbCentroCusto->definirIndice(0);
    gfMontarComboFixa(cmbFonteNegocio, lblFonteNegocio, QStringLiteral("FonteNegocio"),
                      QStringLiteral("FonteNegocioID"), QStringLiteral("Descricao"), false, {}, false);
    if (cmbFonteNegocio->quantidade() > 0) cmbFonteNegocio->definirIndice(0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    cmbTipoPagamento->definirIndice(-1);
    for (ui::Combo* c : {cmbVendedor, cmbPlanoConta, cmbCondicao, cmbCliente, cmbBairro}) mostrarUnico(c, {}, 0);
    for (QLineEdit* c : {txtNumero, txtPrazoEntrega, txtCondicao, txtCpfCnpj, txtCodigo, txtEmail, txtEndereco,
                         txtNumeroEndereco, txtComplemento, txtCep, txtTelefone})
        c->clear();
    panCidade->clear();
    panUF->clear();
    optJuridica->setChecked(true);
    txtObservacao->clear();
    txtData->definirTexto(previa_tela::textoData(gdtDataTrabalho));
    txtDataValidade->definirTexto(QString());
    limparProduto();
    limparServico();
    configurarGrade(grdProduto,
                    {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}}, 0);
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnEstornar->setEnabled(false);
    btnImprimir->setEnabled(false);
    btnEmail->setEnabled(false);
    btnParcelas->setEnabled(false);
    btnImportar->setEnabled(m.pedidoVenda());
    habilitarLinhas(false);
    limparOS();
    // The new draft chose nothing yet: the tags show its empty ids.
    mostrarEscolhas();
}

void frmOrcam::habilitarLinhas(bool pbHabilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{tabLinhas->widget(1), tabLinhas->widget(2), fraEquipamento})
        w->setEnabled(pbHabilitar);
    if (previa_.bloqueada()) tabLinhas->widget(1)->setEnabled(false);
}

void frmOrcam::mostrarTotais()
{
    const transacoes::TotaisVenda& t = previa_.cabecalho().totais;
    panTotalProdutos->setText(gfFormatarValor(t.produtos));
    panTotalICMSST->setText(gfFormatarValor(t.icmsST));
    panTotalServicos->setText(gfFormatarValor(t.servicos));
    panTotalPrevia->setText(gfFormatarValor(t.total));
}

void frmOrcam::msMontarGridPagamento()
{
    if (!previa_.nova()) previa_.parcelas = pedidos::lerParcelasPrevia(previa_.id());
    const QList<transacoes::ParcelaVenda>& p = previa_.parcelas;
    configurarGrade(grdPagamento, {{0, ""}, {1200, "Vencimento"}, {1500, "Valor da Parcela"}}, int(p.size()));
    grdPagamento->definirAlinhamentoColuna(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < p.size(); ++i) {
        grdPagamento->definirTextoMatriz(i + 1, 0, QString::number(p[i].lancamentoId));
        grdPagamento->definirTextoMatriz(i + 1, 1, previa_tela::textoData(p[i].vencimento));
        grdPagamento->definirTextoMatriz(i + 1, 2, gfFormatarValor(p[i].valor));
    }
}

void frmOrcam::montarGridProduto()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT l.PreviaTransacaoProdutoID, p.Codigo, p.Descricao, l.ValorUnitario, l.Quantidade, "
                       "u.Simbologia FROM PreviaTransacaoProduto l INNER JOIN Produto p ON p.ProdutoID = l.ProdutoID "
                       "LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE l.PreviaTransacaoID "
                       "= ? ORDER BY l.PreviaTransacaoProdutoID"),
        {qlonglong(previa_.id())});
    QList<QStringList> linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << QStringList{rs.campo(0).toString(),
                              rs.campo(1).toString(),
                              QStringLiteral(" ") + rs.campo(2).toString(),
                              gfFormatarNumeroBrasil(rs.campo(3).toDouble(), 5),
                              gfFormatarQuantidade(rs.campo(4).toDouble()),
                              rs.campo(5).toString()};
    configurarGrade(
        grdProduto,
        {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}, {700, "Medida"}},
        int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c) grdProduto->definirTextoMatriz(i + 1, c, linhas[i][c]);
}

void frmOrcam::montarGridServico()
{
    QList<QStringList> linhas;
    if (!previa_.nova()) {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT l.PreviaTransacaoServicoID, s.Codigo, s.Descricao, l.ValorUnitario, l.Quantidade, "
                           "u.Simbologia FROM PreviaTransacaoServico l INNER JOIN Servico s ON s.ServicoID = "
                           "l.ServicoID LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID WHERE "
                           "l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoServicoID"),
            {qlonglong(previa_.id())});
        for (; !rs.eof(); rs.moveNext())
            linhas << QStringList{rs.campo(0).toString(),
                                  rs.campo(1).toString(),
                                  QStringLiteral(" ") + rs.campo(2).toString(),
                                  gfFormatarNumeroBrasil(rs.campo(3).toDouble(), 5),
                                  rs.campo(4).toString(),
                                  rs.campo(5).toString()};
    }
    configurarGrade(
        grdServico,
        {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}, {700, "Medida"}},
        int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c) grdServico->definirTextoMatriz(i + 1, c, linhas[i][c]);
}

void frmOrcam::msMontar()
{
    const long numero = txtNumero->text().trimmed().toLong();
    std::optional<pedidos::Previa> p = pedidos::lerPrevia(previa_.modo, numero);
    msLimpar();
    if (!p) {
        ui::definirCorTexto(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(pedidos::textoPreviaInexistente(numero));
        txtNumero->setFocus();
        return;
    }
    ui::definirCorTexto(lblNumero, Qt::black);
    previa_ = *p;
    mostrarPrevia();
    txtNumero->setFocus();
}

void frmOrcam::mostrarPrevia()
{
    const pedidos::Previa& p = previa_;
    const transacoes::CabecalhoVenda& c = p.cabecalho();
    txtNumero->setText(QString::number(p.numero));
    mostrarUnico(cmbSituacao, gfPegarCampoPorID(p.situacaoId, QStringLiteral("Situacao"), QStringLiteral("Descricao")),
                 p.situacaoId);
    mostrarUnico(cmbFonteNegocio,
                 gfPegarCampoPorID(c.fonteNegocioId, QStringLiteral("FonteNegocio"), QStringLiteral("Descricao")),
                 c.fonteNegocioId);
    gfPosicionarComboFixa(cmbCentroCusto, c.centroCustoId);
    txtData->definirTexto(previa_tela::textoData(c.data));
    txtDataValidade->definirTexto(previa_tela::textoData(p.dataValidade));
    mostrarUnico(cmbTipoPagamento,
                 gfPegarCampoPorID(c.tipoLancamentoId, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")),
                 c.tipoLancamentoId);
    txtCondicao->setText(p.condicaoTexto);
    mostrarUnico(cmbCondicao,
                 gfPegarCampoPorID(c.condicaoPagamentoId, QStringLiteral("CondicaoPagamento"),
                                   QStringLiteral("Descricao")),
                 c.condicaoPagamentoId);
    mostrarUnico(cmbVendedor, gfPegarCampoPorID(c.vendedorId, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
                 c.vendedorId);
    mostrarUnico(cmbPlanoConta,
                 gfPegarCampoPorID(p.planoContaId, QStringLiteral("PlanoConta"), QStringLiteral("Descricao")),
                 p.planoContaId);
    txtPrazoEntrega->setText(p.prazoEntrega);
    txtObservacao->setPlainText(p.observacao);
    (p.cliente.tipoPessoa == 1 ? optFisica : optJuridica)->setChecked(true);
    {
        // Showing the stored client is no new pick: the client's own seller, condition and
        // address must not take the place of the draft's.
        const QSignalBlocker semEscolha(cmbCliente);
        mostrarUnico(cmbCliente, p.cliente.nome, p.cliente.pessoaId);
    }
    mostrarEscolhas();
    txtCpfCnpj->setText(p.cliente.cpfCnpj);
    txtCodigo->setText(p.cliente.codigo);
    txtEmail->setText(p.cliente.email);
    const transacoes::EnderecoDocumento& e = c.endereco;
    txtEndereco->setText(e.logradouro);
    txtNumeroEndereco->setText(e.numero);
    txtComplemento->setText(e.complemento);
    txtCep->setText(e.cep);
    txtTelefone->setText(e.telefone);
    if (e.bairroId > 0)
        mostrarBairro(e.bairroId, gfPegarCampoPorID(e.bairroId, QStringLiteral("Bairro"), QStringLiteral("Descricao")));
    mostrarTotais();
    const bool venda = p.modo.venda();
    btnParcelas->setEnabled(venda && pedidos::condicaoManual(c.condicaoPagamentoId));
    btnExcluir->setEnabled(!p.bloqueada());
    btnGravar->setEnabled(!p.bloqueada());
    btnImprimir->setEnabled(true);
    btnEmail->setEnabled(true);
    btnEstornar->setEnabled(p.modo.pedido() && p.situacaoPedido == pedidos::kAprovado);
    habilitarLinhas(true);
    montarGridProduto();
    montarGridServico();
    msMontarGridPagamento();
    mostrarOS();
}

void frmOrcam::lerCabecalho()
{
    pedidos::Previa& p = previa_;
    transacoes::CabecalhoVenda& c = p.cabecalho();
    p.situacaoId = idDaLista(cmbSituacao);
    c.fonteNegocioId = idDaLista(cmbFonteNegocio);
    c.centroCustoId = idDaLista(cmbCentroCusto);
    c.data = previa_tela::dataDaCaixa(txtData);
    p.dataValidade = previa_tela::dataDaCaixa(txtDataValidade);
    c.tipoLancamentoId = idDaLista(cmbTipoPagamento);
    // Only sales take a condition from the list; purchases type theirs.
    if (!p.modo.venda()) c.condicaoPagamentoId = 0;
    p.condicaoTexto = txtCondicao->text();
    p.prazoEntrega = txtPrazoEntrega->text();
    p.observacao = txtObservacao->toPlainText();
    p.cliente.nome = cmbCliente->texto().trimmed();
    p.cliente.tipoPessoa = optFisica->isChecked() ? 1 : 2;
    p.cliente.cpfCnpj = txtCpfCnpj->text().trimmed();
    p.cliente.codigo = txtCodigo->text().trimmed();
    p.cliente.email = txtEmail->text().trimmed();
    transacoes::EnderecoDocumento& e = c.endereco;
    e.logradouro = txtEndereco->text();
    e.numero = txtNumeroEndereco->text();
    e.complemento = txtComplemento->text();
    e.cep = txtCep->text();
    e.telefone = txtTelefone->text();
    lerOS();
}

void frmOrcam::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirPrevia()) return;
    lerCabecalho();
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool reprovar = previa_.modo.pedido() && previa_.situacaoId == pedidos::kReprovado
                          && previa_.situacaoPedido == pedidos::kAprovado;
    if (reprovar) {
        if (!liberadoNestaGravacao_ && !gfVerificarUsuarioAdministrador() && !liberacaoDoAdministrador(previa_.id()))
            return;
        const long situacao = previa_.situacaoId;
        if (!comum::mostrarResultado(pedidos::reverterPedido(previa_, permissao()), this)) return;
        previa_.situacaoId = situacao;
    }
    pedidos::Previa p = previa_;
    const comum::Resultado r = pedidos::gravarPrevia(p, permissao(), pedidos::permissaoCadastroPessoas());
    if (!comum::mostrarResultado(r, this)) return;
    previa_ = p;
    mostrarPrevia();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(pedidos::excluirPrevia(previa_, permissao()), this)) return;
    msLimpar();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::estornar()
{
    if (!gfVerificarUsuarioAdministrador() && !liberacaoDoAdministrador(previa_.id())) return;
    ui::CursorOcupado ocupado;
    if (ui::dialogos().mensagem(pedidos::kConfirmarEstorno, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (!comum::mostrarResultado(pedidos::reverterPedido(previa_, permissao()), this)) return;
    mostrarPrevia();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::importar()
{
    comum::abrirModal(QStringLiteral("frmCoOrc"), {.glParametro1 = 2,
                                                   .glParametro2 = previa_.modo.tipoPrevia(),
                                                   .gsParametro1 = pedidos::kProposta,
                                                   .gsParametro3 = pedidos::kProposta});
    const long proposta = glParametro1;
    glParametro1 = 0;
    if (proposta <= 0) return;
    if (ui::dialogos().mensagem(pedidos::kConfirmarConversao, ui::Botoes::SimNao, ui::Icone::Exclamacao, gsUsuario)
        != ui::Resposta::Sim)
        return;
    ui::definirTag(btnImportar, QString::number(proposta));
    if (previa_.cabecalho().centroCustoId <= 0) previa_.cabecalho().centroCustoId = idDaLista(cmbCentroCusto);
    if (!comum::mostrarResultado(pedidos::converterPropostaEmPedido(previa_, proposta, permissao()), this)) return;
    mostrarPrevia();
}

void frmOrcam::pesquisarNumero()
{
    comum::abrirModal(QStringLiteral("frmCoOrc"), {.glParametro1 = previa_.modo.senso,
                                                   .glParametro2 = previa_.modo.tipoPrevia(),
                                                   .gsParametro1 = previa_.modo.especie,
                                                   .gsParametro3 = previa_.modo.especie});
    const long numero = glParametro1;
    glParametro1 = 0;
    if (numero <= 0) return;
    txtNumero->setText(QString::number(numero));
    msMontar();
}

void frmOrcam::abrirParcelas()
{
    frmAPed::definirPermissaoChamador(permissao());
    comum::abrirModal(QStringLiteral("frmAPed"), {.glParametro1 = previa_.numero, .glParametro2 = previa_.id()});
    msMontarGridPagamento();
}

void frmOrcam::ligarEscolhas()
{
    using pedidos::Previa;
    escolhas_.espelharTag(cmbVendedor, [](const Previa& p) { return p.cabecalho().vendedorId; });
    escolhas_.espelharTag(cmbPlanoConta, &Previa::planoContaId);
    escolhas_.espelharTag(cmbCondicao, [](const Previa& p) { return p.cabecalho().condicaoPagamentoId; });
    escolhas_.espelharTag(cmbCliente, [](const Previa& p) { return p.cliente.pessoaId; });
    escolhas_.espelharTag(txtEndereco, [](const Previa& p) { return p.cabecalho().endereco.pessoaEnderecoId; });
    escolhas_.espelharTag(cmbBairro, [](const Previa& p) { return p.cabecalho().endereco.bairroId; });
    escolhasProduto_.espelharTag(cmbProduto, &transacoes::ProdutoDocumento::produtoId);
    escolhasProduto_.espelharTag(panGrade, &transacoes::ProdutoDocumento::gradeId);
    escolhasServico_.espelharTag(cmbServico, &transacoes::ServicoDocumento::servicoId);
    escolhas_.espelharTag(cmbTecnico, [](const Previa& p) { return p.os.tecnicoId; });
    escolhas_.espelharTag(cmbObjeto, [](const Previa& p) { return p.os.tipoObjetoId; });
    escolhas_.espelharTag(cmbMarca, [](const Previa& p) { return p.os.marcaId; });
    using pedidos::EquipamentoPrevia;
    escolhasEquipamento_.espelharTag(txtEquipamentoReferencia, &EquipamentoPrevia::id);
    escolhasEquipamento_.espelharTag(cmbProdutoEquipamento, &EquipamentoPrevia::produtoId);
    escolhasEquipamento_.espelharTag(panGradeEquipamento, &EquipamentoPrevia::gradeId);
    escolhasEquipamento_.espelharTag(panNumeroSerieEquipamento, &EquipamentoPrevia::serieId);
}

void frmOrcam::mostrarEscolhas()
{
    escolhas_.mostrar(previa_);
    escolhasProduto_.mostrar(produto_);
    escolhasServico_.mostrar(servico_);
    escolhasEquipamento_.mostrar(equipamento_);
}

void frmOrcam::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    mostrarEscolhas();
}

void frmOrcam::limparProduto()
{
    produto_ = {};
    for (QLineEdit* c : {txtProduto, txtQuantidade, txtValorUnitario, txtDesconto}) c->clear();
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    mostrarEscolhas();
    panValorOrigem->clear();
    panGrade->clear();
    panEstoque->clear();
    panEstoque->setPalette(panTotalProdutos->palette());
    btnProdutoExcluir->setEnabled(false);
}

void frmOrcam::mostrarEstoque(long plProdutoId, bool pbDeduzirReservado)
{
    calc::pintarRotuloEstoque(panEstoque, plProdutoId, gfCalcularEstoqueAtual(plProdutoId, pbDeduzirReservado));
}

void frmOrcam::escolherProduto(long plProdutoId, bool pbDeduzirReservado)
{
    lerCabecalho();
    if (!pedidos::escolherProdutoPrevia(previa_, produto_, plProdutoId, pedidos::escolhaGradeJanela())) {
        limparProduto();
        return;
    }
    mostrarEscolhas();
    txtProduto->setText(produto_.codigo);
    mostrarEstoque(plProdutoId, pbDeduzirReservado);
    // The quantity typed stays for the new product.
    valoresProduto_.mostrar(produto_, {panGrade, panValorOrigem, txtDesconto, txtValorUnitario});
    txtQuantidade->setFocus();
}

void frmOrcam::carregarProduto()
{
    const int linha = grdProduto->linha();
    if (linha <= 0 || !tabLinhas->widget(1)->isEnabled()) return;
    const long id = grdProduto->textoMatriz(linha, 0).toLong();
    for (const transacoes::ProdutoDocumento& l : previa_.documento.produtos) {
        if (l.transacaoProdutoId != id) continue;
        limparProduto();
        produto_ = l;
        produto_.valorICMS.reset();
        produto_.valorIPI.reset();
        txtProduto->setText(gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("Codigo")));
        {
            // Showing the stored product is no new pick: its variant search must not open.
            const QSignalBlocker semEscolha(cmbProduto);
            mostrarUnico(cmbProduto,
                         gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("Descricao")),
                         l.produtoId);
        }
        valoresProduto_.mostrar(produto_);
        mostrarEscolhas();
        mostrarEstoque(l.produtoId, false);
        btnProdutoExcluir->setEnabled(true);
        return;
    }
}

void frmOrcam::gravarProduto()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia)) return;
    if (!valoresProduto_.consistir(produto_)) return;
    valoresProduto_.ler(produto_);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Produto/Item?"))) return;
    lerCabecalho();
    comum::mostrarResultado(pedidos::gravarProdutoPrevia(previa_, produto_, permissao()), this);
    montarGridProduto();
    msMontarGridPagamento();
    mostrarTotais();
    limparProduto();
    txtProduto->setFocus();
}

void frmOrcam::excluirProduto()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Produto/Item?"))) return;
    comum::mostrarResultado(pedidos::excluirProdutoPrevia(previa_, produto_.transacaoProdutoId, permissao()), this);
    limparProduto();
    montarGridProduto();
    msMontarGridPagamento();
    mostrarTotais();
    txtProduto->setFocus();
}

void frmOrcam::limparServico()
{
    servico_ = {};
    for (QLineEdit* c : {txtServico, txtServicoUnitario, txtServicoQuantidade}) c->clear();
    cmbServico->limpar();
    cmbServico->definirTexto(QString());
    mostrarEscolhas();
    for (QLabel* l : {panServicoUnidade, panServicoOrigem, panServicoPercentualISS, panServicoValorISS}) l->clear();
    btnServicoExcluir->setEnabled(false);
}

void frmOrcam::escolherServico(long plServicoId)
{
    lerCabecalho();
    if (!pedidos::escolherServicoPrevia(previa_, servico_, plServicoId)) {
        limparServico();
        return;
    }
    mostrarEscolhas();
    txtServico->setText(gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("Codigo")));
    panServicoOrigem->setText(gfFormatarValor(servico_.valorUnitario));
    panServicoPercentualISS->setText(gfFormatarValor(servico_.aliquotaISS));
    panServicoUnidade->setText(servico_.unidade);
    txtServicoUnitario->setText(gfFormatarValor(servico_.valorUnitario));
    txtServicoQuantidade->setFocus();
}

void frmOrcam::carregarServico()
{
    const int linha = grdServico->linha();
    if (linha <= 0 || !tabLinhas->widget(2)->isEnabled()) return;
    const long id = grdServico->textoMatriz(linha, 0).toLong();
    for (const transacoes::ServicoDocumento& s : previa_.documento.servicos) {
        if (s.transacaoServicoId != id) continue;
        limparServico();
        // The service's current rates for the client, with the line's own ISS withholding.
        escolherServico(s.servicoId);
        const bool retencao = s.retencaoISS;
        servico_.transacaoServicoId = id;
        servico_.retencaoISS = retencao;
        txtServicoUnitario->setText(gfFormatarValor(s.valorUnitario));
        txtServicoQuantidade->setText(gfFormatarValor(s.quantidade));
        panServicoValorISS->setText(gfFormatarValor(s.valorISS));
        btnServicoExcluir->setEnabled(true);
        return;
    }
}

void frmOrcam::gravarServico()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbServico, lblServico, giNivelExperiencia)) return;
    for (auto [campo, rotulo] :
         {std::pair{txtServicoUnitario, lblServicoUnitario}, std::pair{txtServicoQuantidade, lblServicoQuantidade}}) {
        if (!gfConsistirCampoObrigatorio(campo, rotulo, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(campo, rotulo, giNivelExperiencia)) return;
    }
    servico_.valorUnitario = numeroDigitado(txtServicoUnitario);
    servico_.quantidade = numeroDigitado(txtServicoQuantidade);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Servico/Mão de Obras?"))) return;
    lerCabecalho();
    comum::mostrarResultado(pedidos::gravarServicoPrevia(previa_, servico_, permissao()), this);
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    limparServico();
    txtServico->setFocus();
}

void frmOrcam::excluirServico()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Serviço/Mão de Obra?"))) return;
    comum::mostrarResultado(pedidos::excluirServicoPrevia(previa_, servico_.transacaoServicoId, permissao()), this);
    limparServico();
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    txtServico->setFocus();
}
