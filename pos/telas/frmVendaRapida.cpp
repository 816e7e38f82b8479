#include "pos/telas/frmVendaRapida.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/geometria.h"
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
#include "pos/telas/frmVendaReceber.h"
#include "transactions/carga_venda.h"
#include "transactions/consistencia_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/telas/campos_tela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaixaLivre = QStringLiteral("CAIXA LIVRE");
const QString kImagemIndisponivel = QStringLiteral("Imagem não disponível");

QString valorVR(double v) { return gfFormatarValor(v); }
QString valorIcmsVR(double v) { return gfFormatarValor(v, gdPercentualICMS != -1); }

// A label above its field, as the counter screen lays its boxes out.
QVBoxLayout* campoVR(QLabel* rotulo, QWidget* campo)
{
    auto* l = new QVBoxLayout;
    l->setSpacing(1);
    l->addWidget(rotulo);
    l->addWidget(campo);
    return l;
}

} // namespace

frmVendaRapida::frmVendaRapida(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaRapida"));
    setWindowTitle(QStringLiteral("Venda Rápida/Expressa"));
    definirPreviaTeclado(true);
    montarLayout();
    ligarEventos();
    // The pickers of the other subsystems open when their windows are there.
    perguntas_.escolherGrade = [](long plProduto, const QString& psDescricao, long plTabela, double& pdPreco) -> long {
        if (!ui::janelaRegistrada(QStringLiteral("frmPesGrade"))) return 0;
        if (!comum::abrirModal(QStringLiteral("frmPesGrade"), {.glParametro1 = plProduto,
                                                               .glParametro2 = plTabela,
                                                               .gsParametro1 = psDescricao,
                                                               .gdParametro1 = 0.0}))
            return 0;
        pdPreco = gdParametro1;
        return glParametro2 > 0 ? glParametro2 : 0;
    };
    perguntas_.escolherSeries = [](const QString& psProduto, long plProduto, long plQuantidade,
                                   long plPessoa) -> std::optional<transacoes::SeriesEscolhidas> {
        if (!ui::janelaRegistrada(QStringLiteral("frmPSerie"))) return std::nullopt;
        if (!comum::abrirModal(QStringLiteral("frmPSerie"), {.glParametro1 = plProduto,
                                                             .glParametro3 = plQuantidade,
                                                             .glParametro4 = plPessoa,
                                                             .gsParametro1 = psProduto,
                                                             .gsParametro2 = QString(),
                                                             .gsParametro3 = QString()}))
            return std::nullopt;
        if (gsParametro3.isEmpty()) return std::nullopt;
        return transacoes::SeriesEscolhidas{gsParametro3, gsParametro2};
    };
}

void frmVendaRapida::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("N.º Transação"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data"), this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Atendente"), this);
    cmbVendedor = ui::criar<ui::Combo>("cmbVendedor", this);
    cmbVendedor->setMinimumWidth(260);
    topo->addLayout(campoVR(lblNumero, txtNumero));
    topo->addLayout(campoVR(lblDataTransacao, txtDataTransacao));
    topo->addLayout(campoVR(lblVendedor, cmbVendedor), 1);
    imgLogo = ui::painel("imgLogo", this, Qt::AlignCenter);
    imgLogo->setFixedSize(160, 60);
    imgLogo->setScaledContents(true);
    lblIMG = ui::rotulo("lblIMG", kImagemIndisponivel, this);
    topo->addWidget(lblIMG);
    topo->addWidget(imgLogo);
    principal->addLayout(topo);

    QGridLayout* e = nullptr;
    principal->addWidget(ui::molduraGrade("fraEndereco", QStringLiteral("Endereço do Cliente"), this, e));
    txtEndereco = ui::caixa("txtEndereco", this);
    txtNumeroE = ui::caixa("txtNumeroE", this, 6);
    txtComplemento = ui::caixa("txtComplemento", this, 12);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", this);
    txtCep = ui::caixa("txtCep", this, 9);
    txtFone1 = ui::caixa("txtFone1", this, 10);
    txtPonto = ui::caixa("txtPonto", this);
    panCidade = ui::painel("panCidade", this);
    panUF = ui::painel("panUF", this, {}, 30);
    panDdd1 = ui::painel("panDdd1", this, {}, 30);
    for (QWidget* w : std::initializer_list<QWidget*>{txtEndereco, txtNumeroE, txtComplemento, cmbBairro, txtCep,
                                                      txtFone1, txtPonto})
        w->setEnabled(false);
    e->addLayout(campoVR(ui::rotulo("lblEndereco", QStringLiteral("Endereço"), this), txtEndereco), 0, 0, 1, 3);
    e->addLayout(campoVR(ui::rotulo("lblNumeroE", QStringLiteral("Número"), this), txtNumeroE), 0, 3);
    e->addLayout(campoVR(ui::rotulo("lblComplemento", QStringLiteral("Complemento"), this), txtComplemento), 0, 4);
    e->addLayout(campoVR(ui::rotulo("lblBairro", QStringLiteral("Bairro"), this), cmbBairro), 0, 5, 1, 2);
    e->addLayout(campoVR(ui::rotulo("lblCep", QStringLiteral("CEP"), this), txtCep), 1, 0);
    e->addLayout(campoVR(ui::rotulo("lblCidade", QStringLiteral("Cidade"), this), panCidade), 1, 1);
    e->addLayout(campoVR(ui::rotulo("lblUF", QStringLiteral("UF"), this), panUF), 1, 2);
    e->addLayout(campoVR(ui::rotulo("lblDdd1", QStringLiteral("DDD"), this), panDdd1), 1, 3);
    e->addLayout(campoVR(ui::rotulo("lblFone1", QStringLiteral("Telefone"), this), txtFone1), 1, 4);
    e->addLayout(campoVR(ui::rotulo("lblPonto", QStringLiteral("Ponto de Referência"), this), txtPonto), 1, 5, 1, 2);

    QGridLayout* p = nullptr;
    principal->addWidget(ui::molduraGrade("fraProduto", QStringLiteral("Produto"), this, p));
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Produto"), this);
    txtProduto = ui::caixa("txtProduto", this, 16);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("Pesquisar Produto"), this);
    panProduto = ui::painel("panProduto", this);
    panGradeProduto = ui::painel("panGradeProduto", this);
    panGradeProduto->setVisible(false);
    lblValorProduto = ui::rotulo("lblValorProduto", QStringLiteral("Valor Unitário (R$)"), this);
    txtValorProduto = ui::caixa("txtValorProduto", this, 12);
    panValorOriginalProduto = ui::painel("panValorOriginalProduto", this, Qt::AlignRight, 90);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), this);
    txtQuantidade = ui::caixa("txtQuantidade", this, 8);
    btnRaioProdutoIncluir = ui::botao("btnRaioProdutoIncluir", QStringLiteral("Gravar Produto"), this);
    lblBaseICMS = ui::rotulo("lblBaseICMS", QStringLiteral("ICMS (%)"), this);
    txtBaseICMS = ui::caixa("txtBaseICMS", this, 6);
    lblICMS = ui::rotulo("lblICMS", QStringLiteral("Valor do ICMS (R$)"), this);
    txtICMS = ui::caixa("txtICMS", this, 10);
    lblBaseIPI = ui::rotulo("lblBaseIPI", QStringLiteral("IPI (%)"), this);
    txtBaseIPI = ui::caixa("txtBaseIPI", this, 6);
    lblIPI = ui::rotulo("lblIPI", QStringLiteral("Valor do IPI (R$)"), this);
    txtIPI = ui::caixa("txtIPI", this, 10);
    lblPercentualDesconto = ui::rotulo("lblPercentualDesconto", QStringLiteral("Desconto (%)"), this);
    txtPercentualDesconto = ui::caixa("txtPercentualDesconto", this, 6);
    panBaseCalculoICMS = ui::painel("panBaseCalculoICMS", this, Qt::AlignRight, 80);
    panBaseCalculoIPI = ui::painel("panBaseCalculoIPI", this, Qt::AlignRight, 80);
    panBaseCalculoICMSSubst[1] = ui::painel("panBaseCalculoICMSSubst1", this, Qt::AlignRight, 80);
    panICMSSubst[0] = ui::painel("panICMSSubst0", this, Qt::AlignRight, 80);
    panNumeroSerie = ui::painel("panNumeroSerie", this);
    p->addLayout(campoVR(lblProduto, txtProduto), 0, 0);
    p->addWidget(btnRaioProduto, 0, 1, Qt::AlignBottom);
    p->addLayout(campoVR(ui::rotulo("lblDescricaoProduto", QStringLiteral("Descrição"), this), panProduto), 0, 2, 1, 4);
    p->addLayout(campoVR(ui::rotulo("lblNumeroSerie", QStringLiteral("Número de Série"), this), panNumeroSerie), 0, 6,
                 1, 2);
    p->addLayout(campoVR(lblValorProduto, txtValorProduto), 1, 0);
    QLabel* lblValorOriginal = ui::rotulo("lblValorOriginal", QStringLiteral("Valor Produto"), this);
    p->addLayout(campoVR(lblValorOriginal, panValorOriginalProduto), 1, 1);
    p->addLayout(campoVR(lblQuantidade, txtQuantidade), 1, 2);
    p->addLayout(campoVR(lblPercentualDesconto, txtPercentualDesconto), 1, 3);
    p->addLayout(campoVR(lblBaseICMS, txtBaseICMS), 1, 4);
    p->addLayout(campoVR(lblICMS, txtICMS), 1, 5);
    p->addLayout(campoVR(lblBaseIPI, txtBaseIPI), 1, 6);
    p->addLayout(campoVR(lblIPI, txtIPI), 1, 7);
    QLabel* lblBaseCalculoICMS = ui::rotulo("lblBaseCalculoICMS", QStringLiteral("Base ICMS"), this);
    p->addLayout(campoVR(lblBaseCalculoICMS, panBaseCalculoICMS), 2, 0);
    p->addLayout(campoVR(ui::rotulo("lblBaseCalculoIPI", QStringLiteral("Base IPI"), this), panBaseCalculoIPI), 2, 1);
    p->addLayout(campoVR(ui::rotulo("lblBaseICMSSubst", QStringLiteral("Base ICMS Subst."), this),
                         panBaseCalculoICMSSubst[1]),
                 2, 2);
    p->addLayout(campoVR(ui::rotulo("lblICMSSubst", QStringLiteral("ICMS Subst."), this), panICMSSubst[0]), 2, 3);
    p->addWidget(btnRaioProdutoIncluir, 2, 7, Qt::AlignBottom);

    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumHeight(150);
    principal->addWidget(grdProduto, 1);

    QGridLayout* t = nullptr;
    principal->addWidget(ui::molduraGrade("fraTotais", QStringLiteral("Totais"), this, t));
    const auto total = [&](const char* nome, const char* rotulo, const QString& texto, int linha, int coluna) {
        QLabel* l = ui::painel(nome, this, Qt::AlignRight, 90);
        t->addLayout(campoVR(ui::rotulo(rotulo, texto, this), l), linha, coluna);
        return l;
    };
    panTotalProdutos = total("panTotalProdutos", "lblTotalProdutos", QStringLiteral("Produtos"), 0, 0);
    panTotalIPI = total("panTotalIPI", "lblTotalIPI", QStringLiteral("IPI"), 0, 1);
    panTotalICMS = total("panTotalICMS", "lblTotalICMS", QStringLiteral("ICMS"), 0, 2);
    panTotalICMSSubst = total("panTotalICMSSubst", "lblTotalICMSSubst", QStringLiteral("ICMS Subst."), 0, 3);
    panDescontoTotal = total("panDescontoTotal", "lblDescontoTotal", QStringLiteral("Desconto (R$)"), 0, 4);
    panDescontoPercentual =
        total("panDescontoPercentual", "lblDescontoPercentual", QStringLiteral("Desconto (%)"), 0, 5);
    panQuantidadeItens = total("panQuantidadeItens", "lblQuantidadeItens", QStringLiteral("Itens"), 0, 6);
    panTotalServicos = total("panTotalServicos", "lblTotalServicos", QStringLiteral("Serviços"), 1, 0);
    panTotalISSRetido = total("panTotalISSRetido", "lblTotalISSRetido", QStringLiteral("ISS Retido"), 1, 1);
    panTotalISSPagar = total("panTotalISSPagar", "lblTotalISSPagar", QStringLiteral("ISS a Pagar"), 1, 2);
    panTotalPisCofinsCsll =
        total("panTotalPisCofinsCsll", "lblTotalPisCofinsCsll", QStringLiteral("PIS/COFINS/CSLL"), 1, 3);
    panTotalIRRF = total("panTotalIRRF", "lblTotalIRRF", QStringLiteral("IRRF"), 1, 4);
    panTotalINSS = total("panTotalINSS", "lblTotalINSS", QStringLiteral("INSS"), 1, 5);
    panTotalNota = ui::painel("panTotalNota", this, Qt::AlignCenter, 220);
    QFont grande = panTotalNota->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    panTotalNota->setFont(grande);
    t->addLayout(campoVR(ui::rotulo("lblTotalNota", QStringLiteral("Total da Venda"), this), panTotalNota), 0, 7, 2, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("Incluir <F2>"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("Excluir <F3>"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("Limpar <F4>"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir <F5>"), this);
    btnCupom = ui::botao("btnCupom", QStringLiteral("Cupom Fiscal <F6>"), this);
    btnRotinas = ui::botao("btnRotinas", QStringLiteral("Rotinas <F7>"), this);
    btnReceber = ui::botao("btnReceber", QStringLiteral("Receber <F8>"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair <F9>"), this);
    lblDescontos = ui::rotulo("lblDescontos", QStringLiteral("<F12> Descontos R$"), this);
    auto* botoes =
        ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnImprimir, btnCupom, btnRotinas, btnReceber, btnSair});
    botoes->insertWidget(0, lblDescontos);
    principal->addLayout(botoes);
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);
    // No action is bound to them.
    for (QPushButton* b : {btnExcluir, btnImprimir, btnCupom}) b->setEnabled(false);
    // F12 rewrites the items' values through a window of the products screens.
    lblDescontos->setEnabled(ui::janelaRegistrada(QStringLiteral("frmDesPG")));
}

void frmVendaRapida::ligarEventos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtDataTransacao, cmbVendedor, txtProduto,
                                                      txtValorProduto, txtQuantidade, txtBaseICMS, txtICMS, txtBaseIPI,
                                                      txtIPI, txtPercentualDesconto})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtValorProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnRaioProdutoIncluir, c); });
    cmbVendedor->definirEnterClica(true);
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), true, false, false);
    });
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        escolherVendedor(0);
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        escolherVendedor(cmbVendedor->dadoSelecionado());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), true);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmVendaRapida::incluirVenda);
    connect(btnLimpar, &QPushButton::clicked, this, &frmVendaRapida::limparVenda);
    connect(btnRotinas, &QPushButton::clicked, this, &frmVendaRapida::rotinas);
    connect(btnReceber, &QPushButton::clicked, this, &frmVendaRapida::receber);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(ui::MotivoDescarga::Usuario); });
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmVendaRapida::pesquisarProduto);
    connect(btnRaioProdutoIncluir, &QPushButton::clicked, this, &frmVendaRapida::gravarProduto);
}

qint16 frmVendaRapida::permissao() const { return qint16(tag().toInt()); }

void frmVendaRapida::escolherVendedor(long plVendedorId)
{
    vendedorId_ = plVendedorId;
    cmbVendedor->definirTag(vendedorId_);
}

void frmVendaRapida::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), y() + 13);
    grdProduto->definirColunas(11);
    grdProduto->definirLinhas(1);
    grdProduto->definirLinhasFixas(1);
    const int larguras[] = {0, 500, 1000, 6700, 1500, 1000, 800, 1500, 800, 1500, 1500};
    const char* const titulos[] = {"",      "Item",    "Código", "Produtos", "Vlr Unitário", "Qtde",
                                   "% IPI", "Vlr IPI", "% ICMS", "Vlr ICMS", "Sub-Total"};
    for (int c = 0; c < 11; ++c) {
        grdProduto->definirLarguraColuna(c, larguras[c]);
        grdProduto->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        if (c != 3) grdProduto->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdProduto->definirSelecaoPorLinha(true);
    msLimpar();
    msMontarLogo();
    msMontarConfiguracao();
    escolherVendedor(glUsuarioID);
    cmbVendedor->definirTexto(gfPegarCampoPorID(glUsuarioID, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
    glTipoOperacao = 1;
}

void frmVendaRapida::aoAtivar() { venda_.venda.permissao = permissao(); }

void frmVendaRapida::msMontarLogo()
{
    const std::optional<QString> caminho = balcao::caminhoLogotipo(ui::servicos().unidadeAtual());
    imgLogo->clear();
    ui::definirTag(imgLogo, QString());
    lblIMG->setText(kImagemIndisponivel);
    lblIMG->setVisible(true);
    if (!caminho || caminho->trimmed().isEmpty()) return;
    if (!gfCarregarImagem(*caminho, imgLogo)) return;
    ui::definirTag(imgLogo, *caminho);
    lblIMG->setVisible(false);
}

void frmVendaRapida::msMontarConfiguracao()
{
    balcao::carregarConfiguracao(venda_, ui::servicos().unidadeAtual());
    if (!venda_.configuracao) return;
    msMontarEnderecoCliente();
    ui::definirTag(lblProduto,
                   venda_.configuracao->porCodigoBarras() ? balcao::kAcessoCodigoBarras : balcao::kAcessoReferencia);
    const bool comanda = venda_.configuracao->vendaPorComanda;
    ui::definirTag(lblNumero, comanda ? 1L : 0L);
    lblNumero->setText(comanda ? QStringLiteral("N.º Mesa") : QStringLiteral("N.º Transação"));
    txtNumero->setReadOnly(!comanda);
}

void frmVendaRapida::msMontarEnderecoCliente()
{
    const transacoes::DadosPessoaVenda d = transacoes::lerDadosPessoaVenda(venda_.configuracao->pessoaId);
    if (!d.temEnderecoComercial) return;
    const transacoes::EnderecoVenda& e = d.comercial;
    txtEndereco->setText(e.logradouro);
    ui::definirTag(txtEndereco, e.pessoaEnderecoId);
    txtNumeroE->setText(e.numero);
    txtComplemento->setText(e.complemento);
    txtCep->setText(e.cep);
    txtFone1->setText(e.telefone);
    txtPonto->setText(e.pontoReferencia);
    cmbBairro->definirTag(e.bairroId);
    cmbBairro->definirTexto(e.bairro);
    panCidade->setText(e.cidade);
    ui::definirTag(panCidade, e.cidadeId);
    panUF->setText(e.uf);
    ui::definirTag(panUF, e.estadoId);
    panDdd1->setText(e.ddd);
}

void frmVendaRapida::habilitarItens(bool habilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduto, txtValorProduto, txtQuantidade})
        w->setEnabled(habilitar);
    btnGravar->setEnabled(!habilitar);
    btnSair->setEnabled(!habilitar);
}

void frmVendaRapida::msLimpar()
{
    balcao::liberarVenda(venda_);
    grdProduto->definirLinhas(1);
    txtNumero->clear();
    ui::definirTag(txtNumero, QString());
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    msLimparProduto();
    panProduto->clear();
    habilitarItens(false);
    for (QLabel* l : {panQuantidadeItens, panTotalProdutos, panTotalICMS, panTotalICMSSubst, panTotalIPI,
                      panDescontoTotal, panDescontoPercentual, panTotalServicos, panTotalISSRetido, panTotalISSPagar,
                      panTotalPisCofinsCsll, panTotalIRRF, panTotalINSS})
        l->clear();
    panTotalNota->setAlignment(Qt::AlignCenter);
    panTotalNota->setText(kCaixaLivre);
}

void frmVendaRapida::msLimparProduto()
{
    venda_.venda.linha = transacoes::LinhaProdutoVenda{};
    txtProduto->clear();
    ui::definirTag(txtProduto, 0L);
    panGradeProduto->clear();
    ui::definirTag(panGradeProduto, 0L);
    txtValorProduto->setText(QStringLiteral("0"));
    txtQuantidade->clear();
    for (QLineEdit* c : {txtBaseICMS, txtICMS, txtBaseIPI, txtIPI}) {
        c->clear();
        ui::definirTag(c, QString());
    }
    for (QLabel* l :
         {panICMSSubst[0], panBaseCalculoICMSSubst[1], panBaseCalculoICMS, panBaseCalculoIPI, panNumeroSerie})
        l->clear();
    ui::definirTag(panNumeroSerie, QString());
    txtPercentualDesconto->setText(QStringLiteral("0,00"));
    panValorOriginalProduto->setText(QStringLiteral("0,00"));
}

void frmVendaRapida::incluirVenda()
{
    ui::CursorOcupado ocupado;
    const bool comanda = porComanda();
    if (comanda
        && (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)
            || !gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)))
        return;
    if (venda_.aberta()) return;
    QDate data = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) data = gdtDataTrabalho;
    venda_.venda.permissao = permissao();
    const comum::Resultado r = balcao::abrirVenda(venda_, data, vendedorId_, txtNumero->text());
    panTotalNota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panTotalNota->setText(QStringLiteral("0,00"));
    // A unit without defaults opens nothing and says nothing.
    if (!r.ok && r.mensagem.isEmpty()) {
        msLimpar();
        return;
    }
    if (!comum::mostrarResultado(r, this)) {
        habilitarItens(false);
        ui::definirTag(txtNumero, QString());
        return;
    }
    ui::definirTag(txtNumero, venda_.transacaoId());
    if (!comanda) txtNumero->setText(QString::number(venda_.transacaoId()));
    habilitarItens(true);
    msMontarGridProduto();
    ui::focarSePuder(txtProduto);
}

void frmVendaRapida::pesquisarProduto()
{
    if (!venda_.aberta()) return;
    if (txtProduto->text().trimmed().isEmpty()) {
        gfMostrarMensagemRodape(QStringLiteral("O campo ") + gfLegendaRotulo(lblProduto)
                                + QStringLiteral(" precisa ser informado."));
        ui::focarSePuder(txtProduto);
        return;
    }
    ui::CursorOcupado ocupado;
    const QString digitado = txtProduto->text();
    const long produto = balcao::consultarProduto(venda_, digitado);
    if (produto <= 0) {
        panProduto->clear();
        ui::definirTag(txtProduto, 0L);
        ui::definirCorRotulo(lblProduto, ui::corDeValor(500));
        ui::dialogos().mensagem(balcao::kProdutoInexistente, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        ui::focarSePuder(txtProduto);
        return;
    }
    ui::definirCorRotulo(lblProduto, Qt::black);
    if (balcao::escolherItem(venda_, produto, perguntas_) != transacoes::EscolhaProduto::Escolhida) {
        msLimparProduto();
        return;
    }
    const transacoes::LinhaProdutoVenda& l = venda_.venda.linha;
    ui::definirTag(txtProduto, produto);
    QString descricao = l.descricao.toUpper();
    if (l.gradeId > 0) descricao += QStringLiteral(" [") + l.gradeDescricao.toUpper() + QStringLiteral("]");
    panProduto->setText(descricao);
    ui::definirTag(panGradeProduto, l.gradeId);
    panGradeProduto->setText(l.gradeDescricao.toUpper());
    panValorOriginalProduto->setText(valorVR(l.valorOriginal));
    txtValorProduto->setText(gfFormatarNumeroBrasil(l.valorOriginal, 5));
    txtBaseIPI->setText(valorVR(l.aliquotaIPI));
    ui::definirTag(txtBaseIPI, QString::number(l.descontoBaseIPI));
    txtBaseICMS->setText(valorIcmsVR(l.aliquotaICMS));
    ui::definirTag(txtBaseICMS, QString::number(l.descontoBaseICMS));
    ui::definirTag(panBaseCalculoICMSSubst[1], QString::number(l.margem));
    ui::focarSePuder(txtQuantidade);
}

void frmVendaRapida::gravarProduto()
{
    if (!venda_.aberta()) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtQuantidade, lblQuantidade, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txtBaseICMS, lblBaseICMS, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtBaseICMS, lblBaseICMS, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txtBaseIPI, lblBaseIPI, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtBaseIPI, lblBaseIPI, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtICMS, lblICMS, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtIPI, lblIPI, giNivelExperiencia))
        return;
    ui::CursorOcupado ocupado;
    transacoes::LinhaProdutoVenda& l = venda_.venda.linha;
    l.quantidade = transacoes::numeroDigitado(txtQuantidade->text());
    l.valorUnitario = transacoes::numeroDigitado(txtValorProduto->text());
    l.descontoConcedido = transacoes::numeroDigitado(txtPercentualDesconto->text());
    l.aliquotaICMS = transacoes::numeroDigitado(txtBaseICMS->text());
    l.aliquotaIPI = transacoes::numeroDigitado(txtBaseIPI->text());
    // A value the user typed for this item stays; an empty one is computed.
    l.valorICMS = txtICMS->text().trimmed().isEmpty()
                      ? std::nullopt
                      : std::optional<double>(transacoes::numeroDigitado(txtICMS->text()));
    l.valorIPI = txtIPI->text().trimmed().isEmpty() ? std::nullopt
                                                    : std::optional<double>(transacoes::numeroDigitado(txtIPI->text()));
    venda_.venda.permissao = permissao();
    // The sale form's question when the nature's CFOP is not of the client's state's scope.
    if (!transacoes::cfopConfereComUF(venda_.venda)
        && ui::dialogos().mensagem(transacoes::kCfopDivergente, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
               != ui::Resposta::Sim)
        return;
    const transacoes::ResultadoComBaixa r = balcao::gravarItem(venda_, perguntas_);
    if (!comum::mostrarResultado(r, this)) return;
    msLimparProduto();
    panProduto->clear();
    msMontarGridProduto();
    ui::focarSePuder(txtProduto);
}

void frmVendaRapida::msMontarGridProduto()
{
    const QList<transacoes::LinhaGradeProduto> linhas = balcao::itensVenda(venda_.transacaoId());
    grdProduto->definirLinhas(1);
    int n = 0;
    for (const transacoes::LinhaGradeProduto& l : linhas) {
        const int i = grdProduto->adicionarLinha();
        ++n;
        const QString celulas[] = {QString::number(l.transacaoProdutoId),
                                   QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                                   l.codigo,
                                   l.item,
                                   gfFormatarNumeroBrasil(l.valorUnitario, 5),
                                   gfTextoValor(l.quantidade),
                                   valorVR(l.aliquotaIPI),
                                   valorVR(l.valorIPI),
                                   valorIcmsVR(l.aliquotaICMS),
                                   valorIcmsVR(l.valorICMS),
                                   valorVR(l.subtotal)};
        for (int c = 0; c < 11; ++c) grdProduto->definirTextoMatriz(i, c, celulas[c]);
    }
    panQuantidadeItens->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    mostrarTotais();
}

void frmVendaRapida::mostrarTotais()
{
    if (!venda_.aberta()) return;
    const balcao::TotaisVenda t = balcao::lerTotaisVenda(venda_.transacaoId());
    panTotalProdutos->setText(valorVR(t.produtos));
    panTotalIPI->setText(valorVR(t.ipi));
    panTotalICMS->setText(valorVR(t.icms));
    panTotalICMSSubst->setText(valorVR(t.icmsST));
    panTotalServicos->setText(valorVR(t.servicos));
    panTotalISSRetido->setText(valorVR(t.issRetido));
    panTotalISSPagar->setText(valorVR(t.issDevido));
    panTotalPisCofinsCsll->setText(valorVR(t.pisCofinsCssl));
    panTotalIRRF->setText(valorVR(t.irrf));
    panTotalINSS->setText(valorVR(t.inss));
    if (grdProduto->linhas() > 1) {
        panDescontoTotal->setText(valorVR(t.descontoEspecial));
        panDescontoPercentual->setText(
            valorVR(t.produtos != 0 ? gfArredondar(t.descontoEspecial * 100 / t.produtos, 2) : 0));
    }
    panTotalNota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panTotalNota->setText(valorVR(t.total));
}

bool frmVendaRapida::excluirVendaAberta()
{
    if (!gfConfirmar(balcao::kVendaNaoFechada)) return false;
    // Removing a counter sale is the operator's to confirm.
    if (!gfValidarUsuario()) return false;
    ui::CursorOcupado ocupado;
    venda_.venda.permissao = permissao();
    const comum::Resultado r = balcao::excluirVenda(venda_);
    return comum::mostrarResultado(r, this);
}

void frmVendaRapida::limparVenda()
{
    if (venda_.aberta() && !balcao::vendaPaga(venda_.transacaoId()) && !excluirVendaAberta()) return;
    msLimpar();
    ui::focarSePuder(porComanda() ? static_cast<QWidget*>(txtNumero) : btnGravar);
}

void frmVendaRapida::receber()
{
    // Without a sale there is nothing to receive.
    if (!venda_.aberta()) return;
    const balcao::TotaisVenda t = balcao::lerTotaisVenda(venda_.transacaoId());
    frmVendaReceber::definirPermissaoChamador(permissao());
    comum::abrirModal<frmVendaReceber>({.glParametro1 = venda_.transacaoId()}, [&](frmVendaReceber& f) {
        f.receberVenda(venda_.transacaoId(), t.total, venda_.venda.cabecalho().data);
    });
}

void frmVendaRapida::rotinas()
{
    if (ui::janelaRegistrada(QStringLiteral("frmVendaRotinas")))
        comum::abrirModal(QStringLiteral("frmVendaRotinas"), {});
    msMontarConfiguracao();
}

void frmVendaRapida::descontos()
{
    if (!venda_.aberta() || !ui::janelaRegistrada(QStringLiteral("frmDesPG"))) return;
    comum::abrirModal(QStringLiteral("frmDesPG"),
                      {.glParametro1 = venda_.transacaoId(), .glParametro2 = 1, .permissaoChamador = permissao()});
    msMontarGridProduto();
}

void frmVendaRapida::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    QPushButton* botao = nullptr;
    switch (codigo) {
    case ui::tecla::F2: botao = btnGravar; break;
    case ui::tecla::F4: botao = btnLimpar; break;
    case ui::tecla::F7: botao = btnRotinas; break;
    case ui::tecla::F8: botao = btnReceber; break;
    case ui::tecla::F9: botao = btnSair; break;
    case ui::tecla::F12:
        descontos();
        codigo = 0;
        return;
    default: return;
    }
    codigo = 0;
    if (botao->isEnabled()) botao->click();
}

bool frmVendaRapida::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    // The program or the session ending unloads without asking.
    if (motivo != ui::MotivoDescarga::Usuario && motivo != ui::MotivoDescarga::JanelaPrincipal) return true;
    if (!venda_.aberta() || balcao::vendaPaga(venda_.transacaoId())) return true;
    // A sale never paid is not left behind: it is deleted, or the window stays.
    return excluirVendaAberta();
}
