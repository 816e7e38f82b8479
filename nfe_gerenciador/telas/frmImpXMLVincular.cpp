#include "nfe_gerenciador/telas/frmImpXMLVincular.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/relacionamento_nfe.h"
#include "nfe_gerenciador/telas/frmImpXMLPesq.h"
#include "parties/telas/frmBCli.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "products/telas/frmLisPro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

void preencherVinculo(ui::Combo* c, const QList<QPair<long, QString>>& itens)
{
    c->limpar();
    for (const auto& [id, t] : itens) c->adicionarItem(t, id);
}

// A combo holding one chosen entry, its id in the tag.
void fixarEscolha(ui::Combo* c, long id, const QString& texto)
{
    c->limpar();
    if (id > 0) {
        c->adicionarItem(texto, id);
        c->definirIndice(0);
    }
    c->definirTag(id > 0 ? QString::number(id) : QString());
}

long idDe(const ui::Combo* c) { return c->tag().toLong(); }

bool perguntarVinculo(const QString& t)
{
    return ui::dialogos().mensagem(t, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmImpXMLVincular::frmImpXMLVincular(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImpXMLVincular"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Relacionar Fornecedor x Produto"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        ui::rotulo("lblTitulo", QStringLiteral("Cadastro e Manutenção de Relacionamento Fornecedor x Produto"), this));
    auto* g = new QGridLayout;
    int linha = 0;
    const auto campo = [&](QLabel*& rotulo, const char* nomeRotulo, const QString& texto, QLineEdit*& caixa,
                           const char* nomeCaixa, ui::Combo** combo, const char* nomeCombo, QPushButton** raio,
                           const char* nomeRaio) {
        rotulo = ui::rotulo(nomeRotulo, texto, this);
        caixa = ui::caixa(nomeCaixa, this, 100);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(caixa, linha, 1);
        if (raio) {
            *raio = ui::botao(nomeRaio, QStringLiteral("»"), this);
            g->addWidget(*raio, linha, 2);
        }
        if (combo) {
            *combo = ui::criar<ui::Combo>(nomeCombo, this);
            g->addWidget(*combo, linha, 3);
        }
        ++linha;
    };
    campo(lblSequencia, "lblSequencia", QStringLiteral("Sequencia"), txtSequencia, "txtSequencia", nullptr, nullptr,
          &btnRaioSequencia, "btnRaioSequencia");
    btnBinoculoSequencia = ui::botao("btnBinoculoSequencia", QStringLiteral("Pesquisar..."), this);
    g->addWidget(btnBinoculoSequencia, 0, 3);
    campo(lblCliente, "lblCliente", QStringLiteral("Fornecedor"), txtCliente, "txtCliente", &cmbCliente, "cmbCliente",
          &btnRaioCliente, "btnRaioCliente");
    campo(lblProduto, "lblProduto", QStringLiteral("Referência"), txtProduto, "txtProduto", &cmbProduto, "cmbProduto",
          &btnRaioProduto, "btnRaioProduto");
    btnBinoculoCliente = ui::botao("btnBinoculoCliente", QStringLiteral("Pesquisar..."), this);
    g->addWidget(btnBinoculoCliente, 1, 4);
    btnBinoculoReferencia = ui::botao("btnBinoculoReferencia", QStringLiteral("Pesquisar..."), this);
    g->addWidget(btnBinoculoReferencia, 2, 4);
    campo(lblCodigoProduto, "lblCodigoProduto", QStringLiteral("Codigo"), txtCodigoProduto, "txtCodigoProduto", nullptr,
          nullptr, nullptr, nullptr);
    campo(lblNaturezaFornecedor, "lblNaturezaFornecedor", QStringLiteral("CFOP Fornecedor"), txtNaturezaFornecedor,
          "txtNaturezaFornecedor", &cmbNaturezaFornecedor, "cmbNaturezaFornecedor", &btnRaioNaturezaFornecedor,
          "btnRaioNaturezaFornecedor");
    campo(lblNaturezaEntrada, "lblNaturezaEntrada", QStringLiteral("CFOP Entrada"), txtNaturezaEntrada,
          "txtNaturezaEntrada", &cmbNaturezaEntrada, "cmbNaturezaEntrada", &btnRaioNaturezaEntrada,
          "btnRaioNaturezaEntrada");
    const auto tributo = [&](QLabel*& rotulo, const char* nomeRotulo, const QString& texto, ui::Combo*& combo,
                             const char* nomeCombo) {
        rotulo = ui::rotulo(nomeRotulo, texto, this);
        combo = ui::criar<ui::Combo>(nomeCombo, this);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(combo, linha++, 1, 1, 3);
    };
    tributo(lblSitICMS, "lblSitICMS", QStringLiteral("CST ICMS"), cboSitICMS, "cboSitICMS");
    tributo(lblIPI, "lblIPI", QStringLiteral("CST IPI"), cmbIPI, "cmbIPI");
    tributo(lblPIS, "lblPIS", QStringLiteral("CST PIS"), cmbPIS, "cmbPIS");
    tributo(lblCOFINS, "lblCOFINS", QStringLiteral("CST COFINS"), cmbCOFINS, "cmbCOFINS");
    l->addLayout(g);
    auto* creditos = new QHBoxLayout;
    chk_NaoCreditarICMS = ui::marca("chk_NaoCreditarICMS", QStringLiteral("Não Créditar ICMS"), this);
    chk_NaoCreditarIPI = ui::marca("chk_NaoCreditarIPI", QStringLiteral("Não Créditar IPI"), this);
    creditos->addWidget(chk_NaoCreditarICMS);
    creditos->addWidget(chk_NaoCreditarIPI);
    creditos->addStretch();
    l->addLayout(creditos);
    auto* b = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btnGravar, btnExcluir, btnLimpar, btnSair}) b->addWidget(p);
    l->addLayout(b);

    connect(txtCodigoProduto, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = txtCodigoProduto->cursorPosition();
        txtCodigoProduto->setText(t.toUpper());
        txtCodigoProduto->setCursorPosition(cursor);
    });
    const auto raio = [this](QLineEdit* caixa, QPushButton* botao) {
        connect(caixa, &QLineEdit::returnPressed, botao, &QPushButton::click);
    };
    raio(txtSequencia, btnRaioSequencia);
    raio(txtCliente, btnRaioCliente);
    raio(txtProduto, btnRaioProduto);
    raio(txtNaturezaFornecedor, btnRaioNaturezaFornecedor);
    raio(txtNaturezaEntrada, btnRaioNaturezaEntrada);
    connect(btnRaioSequencia, &QPushButton::clicked, this, [this] {
        const int n = giNivelExperiencia;
        if (gfConsistirCampoObrigatorio(txtSequencia, lblSequencia, n)
            && gfConsistirCampoNumerico(txtSequencia, lblSequencia, n))
            msCarregar(txtSequencia->text().toLong());
    });
    connect(btnBinoculoSequencia, &QPushButton::clicked, this, [this] {
        glParametro2 = 0;
        ui::formulario<frmImpXMLPesq>().mostrarModal();
        if (glParametro2 > 0) msCarregar(glParametro2);
    });
    connect(btnBinoculoCliente, &QPushButton::clicked, this, [this] {
        const long pessoa = gfPesquisarPessoa(OrigemPesquisaPessoa::VinculoNFe);
        if (pessoa <= 0) return;
        cmbCliente->definirTag(pessoa);
        txtCliente->setText(mfCpfCnpjDe(pessoa));
        buscarFornecedor();
    });
    connect(btnBinoculoReferencia, &QPushButton::clicked, this, [this] {
        const long produto = gfPesquisarItemLista(QStringLiteral("Pesquisa de Produtos"));
        if (produto <= 0) return;
        cmbProduto->definirTag(produto);
        txtProduto->setText(gfPegarCodigoProduto(produto));
        buscarProduto();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmImpXMLVincular::buscarFornecedor);
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmImpXMLVincular::buscarProduto);
    connect(btnRaioNaturezaFornecedor, &QPushButton::clicked, this,
            [this] { buscarNatureza(txtNaturezaFornecedor, cmbNaturezaFornecedor, lblNaturezaFornecedor, 2); });
    connect(btnRaioNaturezaEntrada, &QPushButton::clicked, this,
            [this] { buscarNatureza(txtNaturezaEntrada, cmbNaturezaEntrada, lblNaturezaEntrada, 1); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("4"), false, false, true); });
    connect(cmbProduto, &ui::Combo::abrindoLista, this,
            [this] { preencherVinculo(cmbProduto, mfListarProdutos(cmbProduto->texto())); });
    connect(cmbNaturezaFornecedor, &ui::Combo::abrindoLista, this,
            [this] { preencherVinculo(cmbNaturezaFornecedor, mfListarNaturezas(txtNaturezaFornecedor->text(), 2)); });
    connect(cmbNaturezaEntrada, &ui::Combo::abrindoLista, this,
            [this] { preencherVinculo(cmbNaturezaEntrada, mfListarNaturezas(txtNaturezaEntrada->text(), 1)); });
    const auto escolha = [this](ui::Combo* c, std::function<void(long)> depois) {
        connect(c, &ui::Combo::clique, this, [this, c, depois] {
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            depois(c->dadoSelecionado());
            focusNextChild();
        });
    };
    escolha(cmbCliente, [this](long id) { txtCliente->setText(mfCpfCnpjDe(id)); });
    escolha(cmbProduto, [this](long id) { txtProduto->setText(mfCodigoDe(QStringLiteral("Produto"), id)); });
    escolha(cmbNaturezaFornecedor,
            [this](long id) { txtNaturezaFornecedor->setText(mfCodigoDe(QStringLiteral("Natureza"), id)); });
    escolha(cmbNaturezaEntrada,
            [this](long id) { txtNaturezaEntrada->setText(mfCodigoDe(QStringLiteral("Natureza"), id)); });
    escolha(cboSitICMS, [](long) {});
    const std::pair<ui::Combo*, const char*> federais[] = {{cmbIPI, "TributacaoIPI"},
                                                           {cmbPIS, "TributacaoPIS"},
                                                           {cmbCOFINS, "TributacaoCOFINS"}};
    for (const auto& [combo, tabela] : federais) {
        ui::Combo* c = combo;
        const QString t = QLatin1String(tabela);
        connect(c, &ui::Combo::abrindoLista, this, [c, t] {
            const QString prefixo = c->texto();
            c->definirTag(QString());
            c->limpar();
            for (const auto& [id, texto] : mfListaTributacao(t))
                if (texto.startsWith(prefixo, Qt::CaseInsensitive)) c->adicionarItem(texto, id);
        });
        escolha(c, [](long) {});
    }
    connect(cboSitICMS, &ui::Combo::abrindoLista, this,
            [this] { preencherVinculo(cboSitICMS, mfListaTributacao(QStringLiteral("SituacaoTributaria"))); });
    connect(btnGravar, &QPushButton::clicked, this, &frmImpXMLVincular::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (id_ <= 0 || !perguntarVinculo(QStringLiteral("Confirma a exclusão ?"))) return;
        if (comum::mostrarResultado(mfExcluirRelacionamento(id_), this)) msLimpar();
        ui::focarSePuder(txtSequencia);
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtCliente);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmImpXMLVincular::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmImpXMLVincular::msLimpar()
{
    id_ = 0;
    for (QLineEdit* e :
         {txtSequencia, txtCliente, txtProduto, txtCodigoProduto, txtNaturezaFornecedor, txtNaturezaEntrada})
        e->clear();
    for (ui::Combo* c :
         {cmbCliente, cmbProduto, cmbNaturezaFornecedor, cmbNaturezaEntrada, cboSitICMS, cmbIPI, cmbPIS, cmbCOFINS})
        fixarEscolha(c, 0, {});
    const bool editaveis = mfCreditosEditaveis();
    for (QCheckBox* c : {chk_NaoCreditarICMS, chk_NaoCreditarIPI}) {
        c->setChecked(!editaveis);
        c->setEnabled(editaveis);
    }
}

void frmImpXMLVincular::buscarFornecedor()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, n) || !gfConsistirCampoNumerico(txtCliente, lblCliente, n))
        return;
    const auto f = mfFornecedorPorCpfCnpj(txtCliente->text());
    fixarEscolha(cmbCliente, f ? f->first : 0, f ? f->second : QString());
    if (f) focusNextChild();
}

void frmImpXMLVincular::buscarProduto()
{
    if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, giNivelExperiencia)) return;
    const auto p = mfProdutoPorCodigo(txtProduto->text());
    fixarEscolha(cmbProduto, p ? p->first : 0, p ? p->second : QString());
    if (p) ui::focarSePuder(txtCodigoProduto);
}

void frmImpXMLVincular::buscarNatureza(QLineEdit* codigo, ui::Combo* combo, QLabel* rotulo, int senso)
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(codigo, rotulo, n) || !gfConsistirCampoNumerico(codigo, rotulo, n)) return;
    const auto x = mfNaturezaPorCodigo(codigo->text(), senso);
    fixarEscolha(combo, x ? x->first : 0, x ? x->second : QString());
    if (x) {
        focusNextChild();
        focusNextChild();
    }
}

void frmImpXMLVincular::msCarregar(long plID)
{
    msLimpar();
    const std::optional<Relacionamento> r = mfLerRelacionamento(plID);
    if (!r) {
        ui::focarSePuder(txtSequencia);
        gfMarcarFalhaCampo(txtSequencia, lblSequencia, 0,
                           QStringLiteral("O relacionamento de sequencia número ") + QString::number(plID)
                               + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    id_ = r->id;
    txtSequencia->setText(QString::number(r->id));
    txtCliente->setText(r->cpfCnpj);
    fixarEscolha(cmbCliente, r->pessoaId, r->fornecedor);
    txtProduto->setText(r->codigoProduto);
    fixarEscolha(cmbProduto, r->produtoId, r->produto);
    txtCodigoProduto->setText(r->produtoFornecedor);
    txtNaturezaFornecedor->setText(r->codigoNaturezaFornecedor);
    fixarEscolha(cmbNaturezaFornecedor, r->naturezaFornecedorId, r->naturezaFornecedor);
    txtNaturezaEntrada->setText(r->codigoNaturezaEntrada);
    fixarEscolha(cmbNaturezaEntrada, r->naturezaEntradaId, r->naturezaEntrada);
    QString icms;
    for (const auto& [id, t] : mfListaTributacao(QStringLiteral("SituacaoTributaria")))
        if (id == r->situacaoTributariaId) icms = t;
    fixarEscolha(cboSitICMS, r->situacaoTributariaId, icms);
    fixarEscolha(cmbIPI, r->ipiId, r->ipi);
    fixarEscolha(cmbPIS, r->pisId, r->pis);
    fixarEscolha(cmbCOFINS, r->cofinsId, r->cofins);
    chk_NaoCreditarICMS->setChecked(r->naoCreditarICMS);
    chk_NaoCreditarIPI->setChecked(r->naoCreditarIPI);
}

void frmImpXMLVincular::msGravar()
{
    ui::CursorOcupado cursor;
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, n)
        || !gfConsistirCampoTamanho(txtCliente, lblCliente, 100, n)
        || !gfConsistirCampoObrigatorio(txtProduto, lblProduto, n)
        || !gfConsistirCampoTamanho(txtProduto, lblProduto, 100, n)
        || !gfConsistirCampoObrigatorio(txtCodigoProduto, lblCodigoProduto, n)
        || !gfConsistirCampoObrigatorio(txtNaturezaFornecedor, lblNaturezaFornecedor, n)
        || !gfConsistirCampoTamanho(txtNaturezaFornecedor, lblNaturezaFornecedor, 100, n)
        || !gfConsistirCampoObrigatorio(txtNaturezaEntrada, lblNaturezaEntrada, n)
        || !gfConsistirCampoTamanho(txtNaturezaEntrada, lblNaturezaEntrada, 100, n)
        || !gfConsistirCampoLista(cboSitICMS, lblSitICMS, n) || !gfConsistirCampoPesquisa(cmbIPI, lblIPI, n)
        || !gfConsistirCampoPesquisa(cmbPIS, lblPIS, n) || !gfConsistirCampoPesquisa(cmbCOFINS, lblCOFINS, n))
        return;
    // A text typed without choosing leaves no link to write: said here, not by a failed write.
    const std::pair<ui::Combo*, QLabel*> escolhas[] = {{cmbCliente, lblCliente},
                                                       {cmbProduto, lblProduto},
                                                       {cmbNaturezaFornecedor, lblNaturezaFornecedor},
                                                       {cmbNaturezaEntrada, lblNaturezaEntrada}};
    for (const auto& [combo, rotulo] : escolhas)
        if (idDe(combo) <= 0)
            return void(gfMarcarFalhaCampo(combo, rotulo, n,
                                           QStringLiteral("O campo \"") + rotulo->text()
                                               + QStringLiteral("\" precisa ser escolhido na lista.")));
    Relacionamento r;
    r.id = id_;
    r.pessoaId = idDe(cmbCliente);
    r.produtoId = idDe(cmbProduto);
    r.produtoFornecedor = txtCodigoProduto->text();
    r.naturezaFornecedorId = idDe(cmbNaturezaFornecedor);
    r.naturezaEntradaId = idDe(cmbNaturezaEntrada);
    r.situacaoTributariaId = cboSitICMS->indice() >= 0 ? cboSitICMS->dadoSelecionado() : 0;
    r.ipiId = idDe(cmbIPI);
    r.pisId = idDe(cmbPIS);
    r.cofinsId = idDe(cmbCOFINS);
    r.naoCreditarICMS = chk_NaoCreditarICMS->isChecked();
    r.naoCreditarIPI = chk_NaoCreditarIPI->isChecked();
    const QList<QLabel*> chaves{lblCliente, lblProduto, lblCodigoProduto, lblNaturezaFornecedor};
    if (!perguntarVinculo(QStringLiteral("Confirma a gravação ?"))) return;
    const comum::Resultado g = mfGravarRelacionamento(r);
    if (!g.ok && g.campo == QLatin1String("txtCliente")) {
        for (QLabel* l : chaves) l->setStyleSheet(QStringLiteral("color: rgb(244, 1, 0);"));
        gfMostrarMensagemRodape(g.mensagem);
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(g.mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        ui::focarSePuder(txtSequencia);
        return;
    }
    for (QLabel* l : chaves) gfMarcarCampoCorreto(l);
    if (!comum::mostrarResultado(g, this)) return;
    btnExcluir->setEnabled(true);
    msLimpar();
    ui::focarSePuder(txtSequencia);
}
