#include "pos/telas/frmFCaix.h"

#include "calc/leitores.h"
#include "calc/resultado_impressora.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/impressorafiscal/impressora_fiscal.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "platform/ui/servicos.h"
#include "pos/configuracao_venda_rapida.h"
#include "pos/frente_caixa.h"
#include "pos/telas/frmFeVeR.h"
#include "shell/telas/frmLibAdm.h"
#include "transactions/telas/campos_tela.h"
#include "platform/report/imagem.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* totalCaixa(const char* nome, QWidget* pai)
{
    QLabel* l = ui::painel(nome, pai, Qt::AlignRight, 110);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmFCaix::frmFCaix(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCaix"));
    setWindowTitle(QStringLiteral("Frente de Caixa - Venda Balcão"));
    definirFilhoMdi(false);
    auto* principal = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    principal->addLayout(esquerda, 1);

    lblEmpresa = ui::painel("lblEmpresa", this, Qt::AlignCenter);
    QFont grande = lblEmpresa->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    lblEmpresa->setFont(grande);
    esquerda->addWidget(lblEmpresa);

    QGridLayout* fp = nullptr;
    frameProduto = ui::molduraGrade("frameProduto", QStringLiteral("Produto"), this, fp);
    txtProduto = ui::caixa("txtProduto", this, 20);
    lblProduto = ui::painel("lblProduto", this);
    lblProduto->setFont(grande);
    lblProduto->setMinimumHeight(56);
    fp->addWidget(ui::rotulo("lblCodigo", QStringLiteral("Código"), this), 0, 0);
    fp->addWidget(txtProduto, 0, 1);
    fp->addWidget(lblProduto, 1, 0, 1, 2);
    esquerda->addWidget(frameProduto);

    auto* valores = new QHBoxLayout;
    auto molduraValor = [&](const char* nome, const QString& titulo, QWidget* w) {
        QGroupBox* m = ui::moldura(nome, titulo, this);
        m->layout()->addWidget(w);
        valores->addWidget(m);
    };
    txtQuantidade = ui::caixa("txtQuantidade", this, 10);
    txtQuantidade->setAlignment(Qt::AlignRight);
    lblValorUnitario = totalCaixa("lblValorUnitario", this);
    lblSubTotal = totalCaixa("lblSubTotal", this);
    molduraValor("fraQuantidade", QStringLiteral("Quantidade"), txtQuantidade);
    molduraValor("fraValorUnitario", QStringLiteral("Valor Unitário"), lblValorUnitario);
    molduraValor("fraSubTotal", QStringLiteral("Sub-Total"), lblSubTotal);
    esquerda->addLayout(valores);

    QGroupBox* lista = ui::moldura("fraLista", QStringLiteral("Lista de Produtos"), this);
    QLayout* fl = lista->layout();
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(560, 200);
    fl->addWidget(grdProduto);
    esquerda->addWidget(lista, 1);

    QGridLayout* t = nullptr;
    esquerda->addWidget(ui::molduraGrade("fraTotal", QStringLiteral("Total Geral"), this, t));
    const char* nomesTotal[] = {"lblTotalGeral0", "lblTotalGeral1", "lblTotalGeral2"};
    for (int i = 0; i < 3; ++i) lblTotalGeral[size_t(i)] = totalCaixa(nomesTotal[i], this);
    lblTotaIPI = {totalCaixa("lblTotaIPI0", this), totalCaixa("lblTotaIPI1", this)};
    lblTotalICMS = {totalCaixa("lblTotalICMS0", this), totalCaixa("lblTotalICMS1", this)};
    t->addWidget(ui::rotulo("lblTituloProdutos", QStringLiteral("Produtos"), this), 0, 0);
    t->addWidget(lblTotalGeral[1], 0, 1);
    t->addWidget(ui::rotulo("lblTituloIPI", QStringLiteral("IPI"), this), 0, 2);
    t->addWidget(lblTotaIPI[0], 0, 3);
    t->addWidget(ui::rotulo("lblTituloICMS", QStringLiteral("ICMS"), this), 0, 4);
    t->addWidget(lblTotalICMS[0], 0, 5);
    t->addWidget(ui::rotulo("lblTituloTotal", QStringLiteral("Total"), this), 1, 0);
    lblTotalGeral[0]->setFont(grande);
    t->addWidget(lblTotalGeral[0], 1, 1, 1, 5);
    // The copies the totals also keep, not laid out.
    for (QLabel* l : {lblTotalGeral[2], lblTotaIPI[1], lblTotalICMS[1]}) l->hide();

    auto* direita = new QVBoxLayout;
    principal->addLayout(direita);
    imgProduto = ui::painel("imgProduto", this, Qt::AlignCenter);
    imgProduto->setFixedSize(240, 200);
    imgProduto->setScaledContents(false);
    direita->addWidget(imgProduto);
    btnIniciar = ui::botao("btnIniciar", QStringLiteral("Iniciar Venda"), this);
    btnFechar = ui::botao("btnFechar", QStringLiteral("Fechar Venda"), this);
    btnExcluirVenda = ui::botao("btnExcluirVenda", QStringLiteral("Excluir Venda"), this);
    btnExcluirProduto = ui::botao("btnExcluirProduto", QStringLiteral("Excluir Produto"), this);
    btnConsultar = ui::botao("btnConsultar", QStringLiteral("Consultar Produto"), this);
    btnAlterarQuantidade = ui::botao("btnAlterarQuantidade", QStringLiteral("Alterar Quantidade"), this);
    btnCancelarCupom = ui::botao("btnCancelarCupom", QStringLiteral("Cancelar Cupom Preso"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    for (QPushButton* b : {btnIniciar, btnFechar, btnExcluirVenda, btnExcluirProduto, btnConsultar,
                           btnAlterarQuantidade, btnCancelarCupom, btnSair})
        direita->addWidget(b);
    direita->addStretch(1);

    ui::aoDigitar(txtProduto, [this](int& k) {
        if (k != 13) return;
        k = 0;
        lerProduto();
    });
    ui::aoFocar(txtQuantidade, [this] { gfSelecionarTexto(txtQuantidade); });
    ui::aoTeclar(txtQuantidade, [this](int& k, Qt::KeyboardModifiers) {
        if (k == ui::tecla::F2) ui::focarSePuder(txtProduto);
    });
    connect(grdProduto, &ui::Grade::clique, this, [this] {
        if (grdProduto->linhas() > 1 && grdProduto->linha() >= 1)
            linhaSelecionada_ = grdProduto->textoMatriz(grdProduto->linha(), 0).toLong();
    });
    connect(btnIniciar, &QPushButton::clicked, this, &frmFCaix::iniciarVenda);
    connect(btnFechar, &QPushButton::clicked, this, &frmFCaix::fecharVenda);
    connect(btnExcluirVenda, &QPushButton::clicked, this, &frmFCaix::excluirVenda);
    connect(btnExcluirProduto, &QPushButton::clicked, this, &frmFCaix::excluirProduto);
    connect(btnConsultar, &QPushButton::clicked, this, &frmFCaix::consultarProduto);
    connect(btnAlterarQuantidade, &QPushButton::clicked, this, [this] { ui::focarSePuder(txtQuantidade); });
    connect(btnCancelarCupom, &QPushButton::clicked, this, &frmFCaix::cancelarCupomPreso);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(ui::MotivoDescarga::Usuario); });
    escolhas_.espelharTag(lblEmpresa, &Caixa::transacaoId);
    escolhas_.espelharTag(lblProduto, &Caixa::produtoId);
}

qint16 frmFCaix::permissao() const { return qint16(tag().toInt()); }

long frmFCaix::vendaAtual() const { return caixa_.transacaoId; }

void frmFCaix::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    escolhas_.mostrar(caixa_);
}

void frmFCaix::aoCarregar()
{
    move(0, 0);
    centroCustoId_ = glParametro1;
    grdProduto->definirColunas(5);
    grdProduto->definirLinhas(1);
    grdProduto->definirLinhasFixas(1);
    const int larguras[] = {0, 3100, 1600, 1600, 1600};
    const char* const titulos[] = {"", "Produto", "Vl. Unitário", "Quantidade", "Sub-Total"};
    for (int c = 0; c < 5; ++c) {
        grdProduto->definirLarguraColuna(c, larguras[c]);
        grdProduto->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdProduto->definirNegritoCelula(0, c, true);
    }
    grdProduto->definirSelecaoPorLinha(true);
    msLimparTela();
}

void frmFCaix::habilitarVenda(bool pbAberta)
{
    for (QWidget* w : {static_cast<QWidget*>(txtProduto), static_cast<QWidget*>(txtQuantidade),
                       static_cast<QWidget*>(grdProduto), static_cast<QWidget*>(btnExcluirVenda),
                       static_cast<QWidget*>(btnConsultar), static_cast<QWidget*>(btnAlterarQuantidade)})
        w->setEnabled(pbAberta);
    btnIniciar->setEnabled(!pbAberta);
    if (!pbAberta) {
        btnFechar->setEnabled(false);
        btnExcluirProduto->setEnabled(false);
    }
}

void frmFCaix::msLimparTela()
{
    grdProduto->definirLinhas(1);
    lblEmpresa->setText(gfPegarNomeFantasiaEmpresa());
    caixa_ = {};
    escolhas_.mostrar(caixa_);
    txtProduto->clear();
    lblProduto->setText(
        ui::textoParaTela(balcao::saudacaoCliente(gdtDataTrabalho, QDateTime::currentDateTime().time())));
    lblValorUnitario->clear();
    lblSubTotal->clear();
    txtQuantidade->setText(QStringLiteral("1"));
    for (QLabel* l : {lblTotalGeral[0], lblTotalGeral[1], lblTotalGeral[2], lblTotaIPI[0], lblTotaIPI[1],
                      lblTotalICMS[0], lblTotalICMS[1]})
        l->setText(QStringLiteral("0,00"));
    linhaSelecionada_ = 0;
    mostrarFoto(QString());
    habilitarVenda(false);
}

void frmFCaix::mostrarFoto(const QString& psCodigo)
{
    const QString caminho = balcao::caminhoFotoCaixa(gsCaminhoRede, psCodigo);
    QImage foto = caminho.isEmpty() ? QImage() : report::carregarImagem(caminho);
    if (foto.isNull()) foto = report::carregarImagem(balcao::caminhoLogoCaixa(gsCaminhoRede));
    if (foto.isNull()) {
        imgProduto->clear();
        return;
    }
    imgProduto->setPixmap(
        QPixmap::fromImage(foto).scaled(imgProduto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmFCaix::iniciarVenda()
{
    vendaFechada_ = false;
    msLimparTela();
    long venda = 0;
    const comum::Resultado r = balcao::iniciarVendaCaixa(centroCustoId_, permissao(), venda);
    if (!comum::mostrarResultado(r, this)) return;
    escolherId(caixa_.transacaoId, venda);
    habilitarVenda(true);
    ui::focarSePuder(txtProduto);
}

void frmFCaix::lerProduto()
{
    const QString digitado = txtProduto->text().trimmed();
    if (vendaAtual() <= 0) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, txtQuantidade, 1)
        || !gfConsistirCampoNumericoOpcional(txtQuantidade, txtQuantidade, 1))
        return;
    const double quantidade = transacoes::numeroDigitado(txtQuantidade->text());
    // The lookup answers in lblProduto's tag: 0 when it found nothing.
    bool achou = gfLocalizarProdutoCodigoBarra(digitado, txtProduto, frameProduto, lblProduto);
    escolherId(caixa_.produtoId, ui::tagCampo(lblProduto));
    balcao::ImpostosItemCaixa i;
    if (achou)
        achou = gfCalcularImpostosItemCupom(caixa_.produtoId, i.valorUnitario, i.aliquotaICMS, i.valorICMS,
                                            i.aliquotaIPI, i.valorIPI);
    if (achou) {
        const double unitario = gfArredondar(i.valorUnitario + i.valorIPI, 2);
        lblValorUnitario->setText(gfFormatarValor(unitario));
        lblSubTotal->setText(gfFormatarValor(gfArredondar(unitario * quantidade, 2)));
        ui::CursorOcupado ocupado;
        const comum::Resultado r =
            balcao::inserirItemCaixa(vendaAtual(), centroCustoId_, caixa_.produtoId, quantidade, i, permissao());
        if (comum::mostrarResultado(r, this)) {
            msMontarGridProduto();
            mostrarTotais();
        }
    } else {
        lblValorUnitario->clear();
    }
    txtQuantidade->setText(QStringLiteral("1"));
    mostrarFoto(digitado);
    txtProduto->clear();
    ui::focarSePuder(txtProduto);
}

void frmFCaix::mostrarTotais()
{
    const balcao::TotaisCaixa t = balcao::totaisVendaCaixa(vendaAtual());
    lblTotalGeral[0]->setText(gfFormatarValor(t.total));
    lblTotalGeral[2]->setText(gfFormatarValor(t.total));
    lblTotalGeral[1]->setText(gfFormatarValor(t.produtos));
    for (QLabel* l : lblTotaIPI) l->setText(gfFormatarValor(t.ipi));
    for (QLabel* l : lblTotalICMS) l->setText(gfFormatarValor(t.icms, gdPercentualICMS != -1));
}

void frmFCaix::msMontarGridProduto()
{
    grdProduto->definirLinhas(1);
    const QList<balcao::LinhaCaixa> linhas = balcao::linhasVendaCaixa(vendaAtual());
    for (const balcao::LinhaCaixa& l : linhas) {
        const int i = grdProduto->adicionarLinha();
        const QString celulas[] = {QString::number(l.transacaoProdutoId), l.produto, gfFormatarValor(l.valorUnitario),
                                   gfFormatarNumeroBrasil(l.quantidade, 2), gfFormatarValor(l.subTotal)};
        for (int c = 0; c < 5; ++c) grdProduto->definirTextoMatriz(i, c, celulas[c]);
    }
    btnExcluirProduto->setEnabled(!linhas.isEmpty());
    btnFechar->setEnabled(!linhas.isEmpty());
    if (!linhas.isEmpty()) grdProduto->definirLinha(1);
}

void frmFCaix::excluirProduto()
{
    if (linhaSelecionada_ <= 0) {
        ui::dialogos().beep();
        ui::dialogos().mensagem(balcao::kSelecioneProduto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    if (!gfValidarUsuario()) return;
    const comum::Resultado r = balcao::excluirItemCaixa(vendaAtual(), linhaSelecionada_, permissao());
    comum::mostrarResultado(r, this);
    msMontarGridProduto();
    mostrarTotais();
    linhaSelecionada_ = 0;
}

void frmFCaix::excluirVenda()
{
    if (!gfValidarUsuario()) return;
    if (!comum::mostrarResultado(balcao::excluirVendaCaixa(vendaAtual(), permissao()), this)) return;
    msLimparTela();
}

void frmFCaix::fecharVenda()
{
    const long venda = vendaAtual();
    if (venda <= 0) return;
    const double total = transacoes::numeroDigitado(lblTotalGeral[0]->text());
    comum::abrirModal<frmFeVeR>({.glParametro1 = venda,
                                 .glParametro2 = centroCustoId_,
                                 .gdParametro1 = total,
                                 .permissaoChamador = permissao()});
    vendaFechada_ = gbRetorno;
    if (!vendaFechada_) comum::mostrarResultado(balcao::excluirVendaCaixa(venda, permissao()), this);
    msLimparTela();
}

void frmFCaix::consultarProduto()
{
    gsParametro1.clear();
    if (ui::janelaRegistrada(QStringLiteral("frmConPr"))) comum::abrirModal(QStringLiteral("frmConPr"), {});
    txtProduto->setText(gsParametro1);
    ui::focarSePuder(txtProduto);
}

void frmFCaix::cancelarCupomPreso()
{
    // Cancelling a coupon undoes a sale already printed: the operator answers for it, and an
    // administrator as well where the unit's counter-sale settings ask for one.
    if (!gfValidarUsuario()) return;
    const std::optional<balcao::ConfiguracaoVendaRapida> c =
        balcao::lerConfiguracaoVendaRapida(ui::servicos().unidadeAtual());
    if (c && c->solicitarSenha && !gfMostrarLiberacaoAdministrador()) return;
    gfVerificarRetornoImpressora(impressorafiscal::impressora().CancelaCupom());
}

bool frmFCaix::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    // The operator answers for leaving; the program closing the window asks no one.
    if (motivo == ui::MotivoDescarga::Usuario && !gfValidarUsuario()) return false;
    if (vendaAtual() > 0 && !vendaFechada_)
        comum::mostrarResultado(balcao::excluirVendaCaixa(vendaAtual(), permissao()), this);
    escolherId(caixa_.transacaoId, 0);
    return true;
}
