#include "transactions/telas/frmImportacaoProdutoWebTray.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "products/pedido_web.h"
#include "transactions/importacao_pedido_web.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ui::Combo* listaImportacao(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::Combo>(nome, pai);
    c->definirEnterClica(true);
    return c;
}

} // namespace

frmImportacaoProdutoWebTray::frmImportacaoProdutoWebTray(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImportacaoProdutoWebTray"));
    setWindowTitle(QStringLiteral("Importação de Vendas - Tray Commerce"));
    auto* principal = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    auto* local = ui::moldura("fraLocal", QStringLiteral("Local dos arquivos de Importação"), this);
    auto* l = static_cast<QBoxLayout*>(local->layout());
    panCaminho = ui::painel("panCaminho", local, Qt::AlignLeft | Qt::AlignVCenter, 220);
    btnPasta = ui::botao("btnPasta", QStringLiteral("..."), local);
    l->addLayout(ui::linhaCampo({panCaminho, btnPasta}));
    File1 = ui::criar<QListWidget>("File1", local);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(File1, 1);
    Label3 =
        ui::rotulo("Label3",
                   QStringLiteral("Para selecionar mais de um pedido pressione CTRL + clique sobre o pedido na lista."),
                   local);
    Label3->setWordWrap(true);
    l->addWidget(Label3);
    esquerda->addWidget(local, 1);
    principal->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    QGridLayout* g = nullptr;
    auto* dados = ui::molduraGrade("fraDados", QString(), this, g);
    lblNatureza = ui::rotulo("lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), dados);
    txtNatureza = ui::caixa("txtNatureza", dados, 5);
    btnRaioNatureza = ui::botao("btnRaioNatureza", QStringLiteral("»"), dados);
    cmbNatureza = listaImportacao("cmbNatureza", dados);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), dados);
    txtVendedor = ui::caixa("txtVendedor", dados, 14);
    btnRaioVendedor = ui::botao("btnRaioVendedor", QStringLiteral("»"), dados);
    cmbVendedor = listaImportacao("cmbVendedor", dados);
    lblModeloNF = ui::rotulo("lblModeloNF", QStringLiteral("Modelo Nota Fiscal"), dados);
    cmbModeloNF = listaImportacao("cmbModeloNF", dados);
    lblSerie = ui::rotulo("lblSerie", QStringLiteral("Série/Nota Fiscal"), dados);
    cmbSerie = listaImportacao("cmbSerie", dados);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C.Custo"), dados);
    cmbCusto = listaImportacao("cmbCusto", dados);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pagto."), dados);
    cmbTipoPagamento = listaImportacao("cmbTipoPagamento", dados);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Condição de Pagto."), dados);
    cmbCondicoes = listaImportacao("cmbCondicoes", dados);
    const struct {
        QLabel* rotulo;
        std::initializer_list<QWidget*> campos;
    } linhas[] = {{lblNatureza, {txtNatureza, btnRaioNatureza, cmbNatureza}},
                  {lblVendedor, {txtVendedor, btnRaioVendedor, cmbVendedor}},
                  {lblModeloNF, {cmbModeloNF}},
                  {lblSerie, {cmbSerie}},
                  {lblCusto, {cmbCusto}},
                  {lblTipoPagamento, {cmbTipoPagamento}},
                  {lblCondicoes, {cmbCondicoes}}};
    int n = 0;
    for (const auto& linha : linhas) {
        g->addWidget(linha.rotulo, n, 0);
        auto* campos = ui::linhaCampo(linha.campos);
        campos->setStretch(int(linha.campos.size()) - 1, 1);
        g->addLayout(campos, n++, 1);
    }
    direita->addWidget(dados);
    QGridLayout* p = nullptr;
    auto* pedido = ui::molduraGrade("fraPedido", QStringLiteral("Dados do Pedido"), this, p);
    const struct {
        const char* nome;
        const char* rotulo;
        QLabel** painel;
    } previas[] = {{"panNumeroPedido", "Número", &panNumeroPedido},
                   {"panDataPedido", "Data", &panDataPedido},
                   {"panNomeCliente", "Cliente", &panNomeCliente},
                   {"panTotalPedido", "Total do Pedido", &panTotalPedido},
                   {"panUF", "UF", &panUF},
                   {"panFormaPagamento", "Forma de Pagamento", &panFormaPagamento}};
    n = 0;
    for (const auto& v : previas) {
        *v.painel = ui::painel(v.nome, pedido, Qt::AlignLeft | Qt::AlignVCenter, 160);
        p->addWidget(ui::rotulo((QByteArray("lbl") + (v.nome + 3)).constData(), QString::fromUtf8(v.rotulo), pedido), n,
                     0);
        p->addWidget(*v.painel, n++, 1);
    }
    panTransacao = ui::painel("panTransacao", pedido, Qt::AlignLeft | Qt::AlignVCenter, 160);
    p->addWidget(ui::rotulo("lblTransacao", QStringLiteral("Transação Gerada"), pedido), n, 0);
    p->addWidget(panTransacao, n, 1);
    direita->addWidget(pedido);
    btnGravar = ui::botao("btnGravar", QStringLiteral("Importar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    direita->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    principal->addLayout(direita, 2);
    resize(900, 520);

    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString pasta = ui::dialogos().escolherPasta(windowTitle(), pasta_);
        if (!pasta.isEmpty()) definirPasta(pasta);
    });
    connect(cmbNatureza, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboNatureza(cmbNatureza, lblNatureza, 2, 2);
    });
    connect(cmbNatureza, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbNatureza->indice() < 0) return;
        cmbNatureza->definirTag(cmbNatureza->dadoSelecionado());
        txtNatureza->setText(
            gfPegarCampoPorID(cmbNatureza->dadoSelecionado(), QStringLiteral("Natureza"), QStringLiteral("Codigo")));
    });
    connect(btnRaioNatureza, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNatureza, lblNatureza, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtNatureza, lblNatureza, giNivelExperiencia)) return;
        double pis = 0, cofins = 0;
        if (gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, 2, pis, cofins)) cmbVendedor->setFocus();
    });
    ui::enterPressiona(txtNatureza, btnRaioNatureza);
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), true, false, false);
    });
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        cmbVendedor->definirTag(cmbVendedor->dadoSelecionado());
        txtVendedor->setText(gfPegarCpfCnpjPessoa(cmbVendedor->dadoSelecionado()));
    });
    connect(btnRaioVendedor, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        gfLocalizarPessoaCpfCnpj(txtVendedor->text(), txtVendedor, lblVendedor, cmbVendedor, QStringLiteral("2"));
    });
    ui::enterPressiona(txtVendedor, btnRaioVendedor);
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        cmbSerie->limpar();
        cmbSerie->definirTag(QString());
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("Descricao"), {}, false, true);
    });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbModeloNF->indice() < 0) return;
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
    });
    connect(cmbSerie, &ui::Combo::abrindoLista, this, [this] {
        if (cmbModeloNF->indice() < 0) return;
        gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (cmbTipoPagamento->indice() < 0) return;
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
    });
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        cmbCondicoes->definirTag(cmbCondicoes->dadoSelecionado());
        btnGravar->setFocus();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmImportacaoProdutoWebTray::importar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmImportacaoProdutoWebTray::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmImportacaoProdutoWebTray::permissao() const { return qint16(tag().toInt()); }

void frmImportacaoProdutoWebTray::aoCarregar()
{
    gfCentralizarFormulario(this);
    if (pasta_.isEmpty()) definirPasta(QDir::homePath());
    msLimpar();
}

void frmImportacaoProdutoWebTray::definirPasta(const QString& psPasta)
{
    pasta_ = psPasta;
    panCaminho->setText(psPasta);
    File1->clear();
    for (const QString& nome : QDir(psPasta).entryList(QDir::Files, QDir::Name)) File1->addItem(nome);
}

void frmImportacaoProdutoWebTray::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    if (cmbCusto->count() > 0) cmbCusto->definirIndice(0);
    txtNatureza->clear();
    cmbNatureza->definirTexto(QString());
    cmbNatureza->definirTag(QString());
    txtVendedor->clear();
    cmbVendedor->definirTag(QString());
    cmbVendedor->limpar();
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    if (cmbTipoPagamento->count() > 0) cmbTipoPagamento->definirIndice(0);
    cmbCondicoes->definirTexto(QString());
    cmbCondicoes->definirTag(QString());
    gfMontarComboFixa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                      QStringLiteral("Descricao"), false, {}, true);
    if (cmbModeloNF->count() > 0) {
        cmbModeloNF->definirIndice(0);
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
        gfMontarComboSerieNF(cmbSerie, lblSerie, cmbModeloNF->dadoSelecionado());
        if (cmbSerie->count() > 0) cmbSerie->definirIndice(0);
    }
    for (QLabel* p :
         {panNumeroPedido, panDataPedido, panNomeCliente, panTotalPedido, panUF, panFormaPagamento, panTransacao})
        p->clear();
}

bool frmImportacaoProdutoWebTray::mfConsistirImportacao()
{
    const int nivel = giNivelExperiencia;
    if (cmbNatureza->tag().toLong() <= 0) return gfConsistirCampoPesquisa(cmbNatureza, lblNatureza, nivel);
    if (cmbVendedor->tag().toLong() <= 0) return gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, nivel);
    if (cmbModeloNF->tag().toLong() <= 0) return gfConsistirCampoPesquisa(cmbModeloNF, lblModeloNF, nivel);
    if (cmbSerie->indice() < 0 || cmbSerie->texto().trimmed().isEmpty())
        return gfMarcarFalhaCampo(cmbSerie, lblSerie, nivel,
                                  QStringLiteral("O campo \"Série/Nota Fiscal\" precisa ser informado."));
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, nivel)) return false;
    if (cmbTipoPagamento->indice() < 0)
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, nivel,
                                  QStringLiteral("O campo Tipo de Pagto. deve ser selecionado."), true);
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (cmbCondicoes->tag().isEmpty()) return gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, nivel);
    if (File1->currentItem() == nullptr) {
        ui::dialogos().mensagem(QStringLiteral("Arquivo deve ser selecionado."), ui::Botoes::Ok, ui::Icone::Informacao,
                                gsUsuario);
        File1->setFocus();
        return false;
    }
    return true;
}

void frmImportacaoProdutoWebTray::importar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirImportacao()) return;
    for (int i = 0; i < File1->count(); ++i) {
        if (!File1->item(i)->isSelected()) continue;
        if (!importarArquivo(QDir(pasta_).filePath(File1->item(i)->text()))) return;
    }
}

bool frmImportacaoProdutoWebTray::importarArquivo(const QString& psArquivo)
{
    const produtos::PreviaPedidoWeb previa = produtos::msLerDadosPedido(psArquivo);
    panNumeroPedido->setText(previa.numero);
    panDataPedido->setText(previa.data);
    panNomeCliente->setText(previa.cliente);
    panTotalPedido->setText(previa.total);
    panUF->setText(previa.uf);
    panFormaPagamento->setText(previa.formaPagamento);
    const QString nome = QFileInfo(psArquivo).fileName();
    if (!gfConfirmar(QStringLiteral("Confirma a Importação do arquivo %1 ?").arg(nome))) return false;
    if (transacoes::mfVerificarPedidoExiste(previa.numero) > 0) {
        // An order is imported once: going on skips it.
        return ui::dialogos().mensagem(QStringLiteral("Pedido nº %1 já existe na base de dados. Deseja continuar?")
                                           .arg(previa.numero),
                                       ui::Botoes::SimNao, ui::Icone::Exclamacao, QString())
               == ui::Resposta::Sim;
    }
    msImportar(psArquivo);
    ui::dialogos().mensagem(nome, ui::Botoes::Ok, ui::Icone::Nenhum, QString());
    return true;
}

void frmImportacaoProdutoWebTray::msImportar(const QString& psArquivo)
{
    const produtos::LeituraPedidoWeb leitura = produtos::msLerArquivo(psArquivo);
    if (!leitura.ok) {
        gfExibirMensagemErro(leitura.erro, this, QStringLiteral("msLerArquivo"), objectName());
        return;
    }
    if (!leitura.falhas.isEmpty()) {
        QString erro;
        if (!produtos::gravarErrosPedidoWeb(psArquivo, leitura.falhas, &erro)) {
            gfExibirMensagemErro(erro, this, QStringLiteral("msLerArquivo"), objectName());
            return;
        }
        ui::dialogos().mensagem(QStringLiteral("Atenção: Consulte o arquivo de erros: %1.")
                                    .arg(QDir::toNativeSeparators(produtos::arquivoErrosPedidoWeb(psArquivo))),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    transacoes::OpcoesPedidoWeb o;
    o.naturezaId = cmbNatureza->tag().toLong();
    o.vendedorId = cmbVendedor->tag().toLong();
    o.modeloNFId = cmbModeloNF->tag().toLong();
    o.serieNFId = cmbSerie->dadoSelecionado();
    o.centroCustoId = cmbCusto->dadoSelecionado();
    o.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    o.condicaoPagamentoId = cmbCondicoes->tag().toLong();
    o.permissao = permissao();
    const transacoes::ResultadoPedidoWeb r = transacoes::importarPedidoWeb(leitura.pedido, o);
    if (r.ok) panTransacao->setText(QString::number(r.transacaoId));
    ui::dialogos().mensagem(r.mensagem.isEmpty() ? comum::kErroGravacao : r.mensagem, ui::Botoes::Ok,
                            r.ok ? ui::Icone::Nenhum : ui::Icone::Critico, r.ok ? QString() : gsUsuario);
}
