#include "shell/telas/frmConfi.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/documentos.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/geometria.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "shell/configuracao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void selecionarDado(ui::Combo* c, long dado)
{
    for (int i = 0; i < c->quantidade(); ++i)
        if (c->dadoItem(i) == dado) {
            c->definirIndice(i);
            return;
        }
}

void corMoldura(QGroupBox* f, bool erro) { ui::definirCorTexto(f, erro ? ui::corDeValor(500) : QColor(Qt::blue)); }

void informar(const QString& texto)
{
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}

} // namespace

frmConfi::frmConfi()
{
    setObjectName(QStringLiteral("frmConfi"));
    setWindowTitle(QStringLiteral("Parametros da Empresa (Matriz)"));
    definirFilhoMdi(false);

    fraNome = ui::moldura("fraNome", QStringLiteral("Nome da Empresa"), this);
    txtNome = ui::caixa("txtNome", fraNome);
    fraNome->layout()->addWidget(txtNome);
    fraCNPJ = ui::moldura("fraCNPJ", QStringLiteral("CNPJ"), this);
    txtCNPJ = ui::caixa("txtCNPJ", fraCNPJ);
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99"));
    fraCNPJ->layout()->addWidget(txtCNPJ);
    fraTipoEmpresa = ui::moldura("fraTipoEmpresa", QStringLiteral("Tipo de Empresa / Atividade"), this);
    chkIndustria = ui::empilhar(ui::marca("chkIndustria", QStringLiteral("Indústria"), fraTipoEmpresa));
    chkComercio = ui::empilhar(ui::marca("chkComercio", QStringLiteral("Comércio"), fraTipoEmpresa));
    chkServico = ui::empilhar(ui::marca("chkServico", QStringLiteral("Prestação de Serviço"), fraTipoEmpresa));
    chkBalcao = ui::empilhar(ui::marca("chkBalcao", QStringLiteral("Venda Balcão"), fraTipoEmpresa));
    auto* fraEstado = ui::moldura("fraEstado", QStringLiteral("Estado (UF)"), this);
    cmbEstado = ui::empilhar(ui::lista("cmbEstado", fraEstado));
    fraSimples = ui::moldura("fraSimples", QStringLiteral("Regime Tributário / Receita Federal"), this);
    cmbSimples = ui::empilhar(ui::lista("cmbSimples", fraSimples));
    auto* fraLei = ui::moldura("fraLeiTransparencia", QStringLiteral("Lei da Transparência Fiscal"), this);
    lblLeiTransparencia = ui::rotulo("lblLeiTransparencia", QStringLiteral("Cálculo"), fraLei);
    fraLei->layout()->addWidget(lblLeiTransparencia);
    cmbLeiTransparencia = ui::empilhar(ui::lista("cmbLeiTransparencia", fraLei));
    auto* fraAtendimento = ui::moldura("fraTipoAtendimento", QStringLiteral("Tipo de Atendimento"), this);
    fraAtendimento->layout()->addWidget(
        ui::rotulo("lblTipoAtendimento", QStringLiteral("Tipo de Atendimento"), fraAtendimento));
    cboTipoAtendimento = ui::empilhar(ui::lista("cboTipoAtendimento", fraAtendimento));
    auto* fraFrete = ui::moldura("fraAliquotaFrete", QStringLiteral("Aliquota s/ Frete"), this);
    lblAliquotaFrete = ui::rotulo("lblAliquotaFrete", QStringLiteral("ICMS s/ Frete (%)"), fraFrete);
    txtAliquotaFrete = ui::caixa("txtAliquotaFrete", fraFrete);
    fraFrete->layout()->addWidget(lblAliquotaFrete);
    fraFrete->layout()->addWidget(txtAliquotaFrete);
    auto* fraLogo = ui::moldura("fraLogo", QStringLiteral("Logotipo da Empresa"), this);
    imgLogo = ui::rotulo("imgLogo", QString(), fraLogo);
    fraLogo->layout()->addWidget(imgLogo);
    auto* fraArquivo = ui::moldura("fraArquivoLogo", QStringLiteral("Arquivo de imagem do Logo"), fraLogo);
    panLocalContrato = ui::rotulo("panLocalContrato", QString(), fraArquivo);
    btnBuscarLocalLogotipo = ui::botao("btnBuscarLocalLogotipo", QStringLiteral("..."), fraArquivo);
    fraArquivo->layout()->addWidget(panLocalContrato);
    fraArquivo->layout()->addWidget(btnBuscarLocalLogotipo);
    fraLogo->layout()->addWidget(fraArquivo);
    chkExibir = ui::empilhar(ui::marca("chkExibir", QString(), this));

    auto* fraST = ui::moldura("fraST", QStringLiteral("Substituição Tributaria - ICMS"), this);
    optDeducaoST = new ui::GrupoOpcoes(this);
    ui::opcoes(optDeducaoST, "optDeducaoST",
               {QStringLiteral("Não deduzir o valor do ICMS Normal do ICMS-ST"),
                QStringLiteral("Deduzir o valor do ICMS Normal do ICMS-ST"),
                QStringLiteral("Deduzir uma aliquota FIXA do ICMS-ST")},
               fraST);
    lblRedutoFixoST = ui::rotulo("lblRedutoFixoST", QStringLiteral("Aliquota (%)"), fraST);
    txtRedutoFixoST = ui::caixa("txtRedutoFixoST", fraST);
    fraST->layout()->addWidget(lblRedutoFixoST);
    fraST->layout()->addWidget(txtRedutoFixoST);

    tabConfiguracao = new QTabWidget(this);
    tabConfiguracao->setObjectName(QStringLiteral("tabConfiguracao"));
    auto aba = [&](const QString& titulo, const char* nome, const QString& frame) {
        auto* pagina = new QWidget(tabConfiguracao);
        auto* f = ui::moldura(nome, frame, pagina);
        (new QVBoxLayout(pagina))->addWidget(f);
        tabConfiguracao->addTab(pagina, titulo);
        return f;
    };
    QGroupBox* vendas = aba(QStringLiteral("Vendas"), "fraTransacoes", QStringLiteral("Transações"));
    chkDIFAL = ui::empilhar(
        ui::marca("chkDIFAL",
                  QStringLiteral("Calcular Diferencial de Aliqutoa do ICMS p/Consumidor Final, Fora Estado"), vendas));
    chkDescontoEspecial = ui::empilhar(
        ui::marca("chkDescontoEspecial",
                  QStringLiteral("Imprimir o campo \"Desconto Especial\" na Nota Fiscal de Saida"), vendas));
    chkAliquotaICMS =
        ui::empilhar(ui::marca("chkAliquotaICMS", QStringLiteral("Calcular ICMS pela aliquota do produto."), vendas));
    chkRevendedorConsumidor = ui::empilhar(
        ui::marca("chkRevendedorConsumidor",
                  QStringLiteral("Valores e ICMS diferenciados entre Consumidor Final e Revendedor"), vendas));
    chkNotaUnificada = ui::empilhar(
        ui::marca("chkNotaUnificada", QStringLiteral("Nota Fiscal Conjugada (Produtos + Serviços)"), vendas));
    chkObrigaTransporte = ui::empilhar(
        ui::marca("chkObrigaTransporte",
                  QStringLiteral("Obrigar indicação dos dados de transporte no ato da Transação"), vendas));
    chkDescricaoLonga = ui::empilhar(
        ui::marca("chkDescricaoLonga",
                  QStringLiteral("Utilizar Descrição Longa de Itens na impressão de Orçamentos e Pedidos"), vendas));
    chkDuplicidadeItem = ui::empilhar(
        ui::marca("chkDuplicidadeItem", QStringLiteral("Permitir duplicidade de Itens na mesma Transação"), vendas));
    Check1 = ui::empilhar(
        ui::marca("Check1", QStringLiteral("Adicionar o Endereço de Cobrança no campo de Dados Adicionais"), vendas));
    QGroupBox* producao = aba(QStringLiteral("Produção"), "fraProducao", QStringLiteral("Produção Industrial"));
    chkLote =
        ui::empilhar(ui::marca("chkLote", QStringLiteral("Controlar a  produção por lote/número de série."), producao));
    QGroupBox* cupom = aba(QStringLiteral("Impressora Fiscal"), "fraCupom", QStringLiteral("Cupom Fiscal"));
    chkImpressoraFiscal =
        ui::empilhar(ui::marca("chkImpressoraFiscal", QStringLiteral("Utilizar Impressora Fiscal"), cupom));
    QGroupBox* financeiro =
        aba(QStringLiteral("Financeiro"), "fraFinanceiro", QStringLiteral("Informações Financeiras"));
    chkPermitirAlterarPedido = ui::empilhar(
        ui::marca("chkPermitirAlterarPedido",
                  QStringLiteral("Permitir alteração em Pedidos de Vendas/Serviços aprovados."), financeiro));
    chkPermitirDataOS =
        ui::empilhar(ui::marca("chkPermitirDataOS",
                               QStringLiteral("Permitir alteração de Data/Hora de Analise e Conclusão na tela de O.S."),
                               financeiro));
    chkPermitirAlterarCNPJ =
        ui::empilhar(ui::marca("chkPermitirAlterarCNPJ",
                               QStringLiteral("Permitir alteração nos campos de CNPJ/CPF dos cadastros."), financeiro));
    chkBloquearOrcado =
        ui::empilhar(ui::marca("chkBloquearOrcado",
                               QStringLiteral("Bloquear lançamentos financeiro, caso o valor orçado for ultrapassado."),
                               financeiro));
    PermitirCRM = ui::empilhar(
        ui::marca("PermitirCRM", QStringLiteral("Permitir o acesso de todos atendentes na tela  CRM"), financeiro));
    optPermitirPedidoAprovado = ui::empilhar(
        ui::marca("optPermitirPedidoAprovado",
                  QStringLiteral("Somente permitir importação para a venda de pedido aprovado."), financeiro));
    chkPedido = ui::empilhar(
        ui::marca("chkPedido", QStringLiteral("Impressão de pedido configurado pelo usuário."), financeiro));
    QGroupBox* estoque = aba(QStringLiteral("Estoque"), "fraEstoque", QStringLiteral("Controle de Estoque"));
    chkGerarCodigoAutomatico = ui::empilhar(
        ui::marca("chkGerarCodigoAutomatico",
                  QStringLiteral("Gerar Referência/Código do Produto e Serviço  Automaticamente"), estoque));
    chkBloqueioNegativo = ui::empilhar(
        ui::marca("chkBloqueioNegativo", QStringLiteral("Bloquear Vendas com quantidade negativa de itens"), estoque));
    QGroupBox* comissao =
        aba(QStringLiteral("Comissão"), "fraAliquotaAplicado", QStringLiteral("Aliquota / Percentual Aplicado"));
    optAliquotaAplicado = new ui::GrupoOpcoes(this);
    ui::opcoes(optAliquotaAplicado, "optAliquotaAplicado",
               {QStringLiteral("Por Venda / Transação"), QStringLiteral("Por Produto / Serviço"),
                QStringLiteral("Por Vendedor"), QStringLiteral("Por Tabela de Comissionamento [Vendas 30 dias]")},
               comissao);
    auto* modalidade = ui::moldura("fraModalidadeCalculo", QStringLiteral("Modalidade de Cálculo (Vinculo)"),
                                   comissao->parentWidget());
    comissao->parentWidget()->layout()->addWidget(modalidade);
    optModalidadeCalculo = new ui::GrupoOpcoes(this);
    ui::opcoes(optModalidadeCalculo, "optModalidadeCalculo",
               {QStringLiteral("Por Data da Venda"),
                QStringLiteral("Por Data de Recebimento [Contas a Receber Baixados]")},
               modalidade);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnContinuar = ui::botao("btnContinuar", QStringLiteral("&Continuar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(fraNome, 0, 0, 1, 2);
    g->addWidget(fraCNPJ, 0, 2);
    g->addWidget(fraTipoEmpresa, 1, 0);
    g->addWidget(fraEstado, 1, 1);
    g->addWidget(fraSimples, 1, 2);
    g->addWidget(fraLei, 2, 0);
    g->addWidget(fraAtendimento, 2, 1);
    g->addWidget(fraFrete, 2, 2);
    g->addWidget(fraST, 3, 0);
    g->addWidget(fraLogo, 3, 1, 1, 2);
    g->addWidget(tabConfiguracao, 4, 0, 1, 3);
    // The opening choice stays in view with the buttons.
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkExibir, 1);
    for (QPushButton* b : {btnGravar, btnContinuar, btnSair}) botoes->addWidget(b);
    g->addLayout(botoes, 5, 0, 1, 3);
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);

    marcas_ = {{chkDIFAL, &ParametrosEmpresa::calcularDIFAL},
               {chkDescontoEspecial, &ParametrosEmpresa::descontoEspecial},
               {chkAliquotaICMS, &ParametrosEmpresa::aliquotaICMSProduto},
               {chkRevendedorConsumidor, &ParametrosEmpresa::revendedorConsumidor},
               {chkNotaUnificada, &ParametrosEmpresa::notaUnificada},
               {chkObrigaTransporte, &ParametrosEmpresa::obrigaTransporte},
               {chkDescricaoLonga, &ParametrosEmpresa::descricaoLonga},
               {chkDuplicidadeItem, &ParametrosEmpresa::duplicidadeItem},
               {chkLote, &ParametrosEmpresa::produtoLote},
               {chkImpressoraFiscal, &ParametrosEmpresa::impressoraFiscal},
               {chkPermitirAlterarPedido, &ParametrosEmpresa::alterarPedidoAprovado},
               {chkPermitirDataOS, &ParametrosEmpresa::alterarDatasOS},
               {chkPermitirAlterarCNPJ, &ParametrosEmpresa::alterarCnpjCpf},
               {chkBloquearOrcado, &ParametrosEmpresa::bloquearOrcado},
               {PermitirCRM, &ParametrosEmpresa::todosCRM},
               {optPermitirPedidoAprovado, &ParametrosEmpresa::importarPedidoAprovado},
               {chkPedido, &ParametrosEmpresa::pedidoPadronizado},
               {chkGerarCodigoAutomatico, &ParametrosEmpresa::gerarCodigoProduto},
               {chkBloqueioNegativo, &ParametrosEmpresa::bloqueioVendaNegativa}};

    msLigarControles();
}

void frmConfi::msLigarControles()
{
    for (QCheckBox* c : {chkIndustria, chkComercio, chkServico, chkBalcao})
        connect(c, &QCheckBox::toggled, this, [this, c] { msRegrasAtividade(c); });
    connect(optDeducaoST, &ui::GrupoOpcoes::clique, this, [this](int) { msRegraST(); });
    connect(cboTipoAtendimento, &ui::Combo::abrindoLista, this, [this] {
        cboTipoAtendimento->limpar();
        for (const ItemListaParametros& i : gfLerTiposAtendimento()) cboTipoAtendimento->adicionarItem(i.texto, i.id);
        cboTipoAtendimento->definirIndice(-1);
    });
    connect(btnBuscarLocalLogotipo, &QPushButton::clicked, this, [this] {
        const QString arquivo =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Contrato"), arquivos::pastaPrograma(), {});
        panLocalContrato->setText(arquivo);
        imgLogo->clear();
        if (!arquivo.isEmpty() && !gfCarregarImagem(arquivo, imgLogo)) panLocalContrato->clear();
    });
    // Enter in these controls presses the button of the mode the window is in.
    const std::initializer_list<QWidget*> comEnter = {txtNome,
                                                      txtCNPJ,
                                                      txtAliquotaFrete,
                                                      cmbEstado,
                                                      chkIndustria,
                                                      chkComercio,
                                                      chkServico,
                                                      chkBalcao,
                                                      chkRevendedorConsumidor,
                                                      chkObrigaTransporte,
                                                      chkNotaUnificada,
                                                      chkImpressoraFiscal,
                                                      chkExibir,
                                                      chkDuplicidadeItem,
                                                      chkDescricaoLonga};
    for (QWidget* w : comEnter)
        ui::aoDigitar(w, [this](int& c) {
            if (c == ui::tecla::Enter) ui::pressionarBotao(btnContinuar->isVisible() ? btnContinuar : btnGravar);
        });
    for (QLineEdit* t : {txtNome, txtCNPJ, txtAliquotaFrete}) ui::selecionarAoFocar(t);
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        if (mfConsistir() && gfConfirmar(QStringLiteral("Confirma a gravação ?"))) msAlterar();
    });
    connect(btnContinuar, &QPushButton::clicked, this, [this] {
        // A refused save keeps the window, and what was typed, open.
        if (mfConsistir() && msAlterar()) descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        if (modoInicial_) {
            encerrando_ = true;
            descarregar();
            gfEncerrarPrograma(0);
        }
        descarregar();
    });
}

void frmConfi::msTomarModo()
{
    modoInicial_ = gbRetorno;
    btnContinuar->setVisible(modoInicial_);
    btnGravar->setVisible(!modoInicial_);
}

void frmConfi::aoCarregar()
{
    gfCentralizarFormulario(this);
    chkExibir->setText(QStringLiteral("Não exibir esta tela ao iniciar o Vantorel ") + gsTituloSistema);
    cmbEstado->limpar();
    for (const ItemListaParametros& i : gfLerEstadosParametros()) cmbEstado->adicionarItem(i.texto, i.id);
    msTomarModo();
    msMontar();
}

void frmConfi::aoAtivar()
{
    gfMontarComboRegimeTributario(cmbSimples);
    cmbLeiTransparencia->limpar();
    cmbLeiTransparencia->adicionarItem(QStringLiteral("1 - Não se Aplica"), 1);
    cmbLeiTransparencia->adicionarItem(QStringLiteral("2 - Apurados na Transação"), 2);
    cmbLeiTransparencia->adicionarItem(QStringLiteral("3 - Cadastro do NCM (IBPT)"), 3);
    cmbLeiTransparencia->adicionarItem(QStringLiteral("4 - Cadastro do NCM (Manual)"), 4);
    msTomarModo();
    msMontar();
}

void frmConfi::msMontar()
{
    ParametrosEmpresa p;
    if (!gfLerParametrosEmpresa(p)) return;
    lidos_ = p;
    montando_ = true;
    txtNome->setText(p.nome);
    txtCNPJ->setText(p.cnpj);
    txtAliquotaFrete->setText(gfFormatarNumeroBrasil(p.aliquotaFrete, 2));
    for (QCheckBox* c : {chkIndustria, chkComercio, chkServico, chkBalcao, chkImpressoraFiscal}) c->setChecked(false);
    chkImpressoraFiscal->setEnabled(false);
    chkIndustria->setChecked(p.industria);
    chkComercio->setChecked(p.comercio);
    chkServico->setChecked(p.servico);
    chkBalcao->setChecked(p.balcao);
    for (const auto& [caixa, campo] : marcas_) caixa->setChecked(p.*campo);
    chkExibir->setChecked(!p.apresentarTipoEmpresa);
    selecionarDado(cmbEstado, p.estadoID);
    if (p.optanteSimples) selecionarDado(cmbSimples, p.optanteSimples);
    if (p.leiTransparencia) selecionarDado(cmbLeiTransparencia, p.leiTransparencia);
    if (p.tipoAtendimentoInformado) {
        cboTipoAtendimento->limpar();
        const QList<ItemListaParametros> tipo = gfLerTiposAtendimento(p.tipoAtendimentoID);
        if (!tipo.isEmpty()) {
            cboTipoAtendimento->adicionarItem(tipo.first().texto, p.tipoAtendimentoID);
            cboTipoAtendimento->definirIndice(0);
        }
    }
    if (p.situacaoST >= 1 && p.situacaoST <= 3) optDeducaoST->marcar(p.situacaoST);
    msRegraST();
    txtRedutoFixoST->setText(p.redutorFixoST == 0 ? QString() : gfFormatarNumeroBrasil(p.redutorFixoST, 2));
    optAliquotaAplicado->marcar(p.origemPercentualComissao);
    optModalidadeCalculo->marcar(p.origemPagamentoComissao);
    panLocalContrato->setText(p.caminhoLogotipo);
    imgLogo->clear();
    if (!p.caminhoLogotipo.isEmpty() && !gfCarregarImagem(p.caminhoLogotipo, imgLogo)) panLocalContrato->clear();
    montando_ = false;
}

void frmConfi::msRegrasAtividade(QCheckBox* mudou)
{
    const bool i = chkIndustria->isChecked(), c = chkComercio->isChecked(), s = chkServico->isChecked(),
               b = chkBalcao->isChecked();
    chkNotaUnificada->setChecked(false);
    chkNotaUnificada->setEnabled(s && (i || c || b));
    chkDescricaoLonga->setChecked(false);
    chkDescricaoLonga->setEnabled(i || c || b);
    chkRevendedorConsumidor->setEnabled(i || c || b);
    chkObrigaTransporte->setChecked(i || c || s);
    chkObrigaTransporte->setEnabled(i || c || s);
    if (mudou == chkBalcao) {
        chkImpressoraFiscal->setChecked(false);
        chkImpressoraFiscal->setEnabled(b);
    }
    if (mudou == chkIndustria) {
        chkLote->setChecked(false);
        chkLote->setEnabled(i);
    }
}

void frmConfi::msRegraST()
{
    const bool fixo = optDeducaoST->marcado(3);
    if (!fixo) txtRedutoFixoST->clear();
    txtRedutoFixoST->setEnabled(fixo);
}

bool frmConfi::mfConsistir()
{
    if (txtNome->text().trimmed().isEmpty()) {
        corMoldura(fraNome, true);
        informar(QStringLiteral("Preencha o Nome da Empresa."));
        txtNome->setFocus();
        return false;
    }
    corMoldura(fraNome, false);
    const QString digitos = gfExtrairNumeros(txtCNPJ->text());
    if (digitos.isEmpty()) {
        informar(QStringLiteral("Preencha o CNPJ da Empresa."));
        txtCNPJ->setFocus();
        return false;
    }
    if (!gfValidarCpfCnpj(digitos) || digitos.toLongLong() == 0) {
        informar(QStringLiteral("O CNPJ da Empresa deve ser válido."));
        txtCNPJ->setFocus();
        return false;
    }
    corMoldura(fraCNPJ, false);
    if (!chkIndustria->isChecked() && !chkComercio->isChecked() && !chkServico->isChecked() && !chkBalcao->isChecked()) {
        corMoldura(fraTipoEmpresa, true);
        informar(QStringLiteral("Selecione o Tipo de Empresa."));
        chkIndustria->setFocus();
        return false;
    }
    corMoldura(fraTipoEmpresa, false);
    if (!gfConsistirCampoLista(cmbLeiTransparencia, lblLeiTransparencia, giNivelExperiencia)) return false;
    // The rate checks always show their box.
    if (!gfConsistirCampoObrigatorio(txtAliquotaFrete, lblAliquotaFrete, 1)
        || !gfConsistirCampoNumerico(txtAliquotaFrete, lblAliquotaFrete, 1))
        return false;
    if (!gfConsistirCampoLista(cmbSimples, fraSimples, giNivelExperiencia)) return false;
    if (optDeducaoST->marcado(3)
        && (!gfConsistirCampoObrigatorio(txtRedutoFixoST, lblRedutoFixoST, 1)
            || !gfConsistirCampoNumerico(txtRedutoFixoST, lblRedutoFixoST, 1)))
        return false;
    return true;
}

ParametrosEmpresa frmConfi::msColher() const
{
    ParametrosEmpresa p = lidos_;
    p.nome = txtNome->text();
    p.cnpj = txtCNPJ->text();
    p.industria = chkIndustria->isChecked();
    p.comercio = chkComercio->isChecked();
    p.servico = chkServico->isChecked();
    p.balcao = chkBalcao->isChecked();
    for (const auto& [caixa, campo] : marcas_) p.*campo = caixa->isChecked();
    p.apresentarTipoEmpresa = !chkExibir->isChecked();
    if (cmbEstado->indice() >= 0) p.estadoID = cmbEstado->dadoSelecionado();
    p.optanteSimples = static_cast<int>(cmbSimples->dadoSelecionado());
    p.leiTransparencia = static_cast<int>(cmbLeiTransparencia->dadoSelecionado());
    if (cboTipoAtendimento->indice() >= 0) p.tipoAtendimentoID = cboTipoAtendimento->dadoSelecionado();
    gfLerNumeroBrasil(txtAliquotaFrete->text(), &p.aliquotaFrete);
    p.situacaoST = optDeducaoST->indiceMarcado() > 0 ? optDeducaoST->indiceMarcado() : 0;
    p.redutorFixoST = 0;
    if (p.situacaoST == 3) gfLerNumeroBrasil(txtRedutoFixoST->text(), &p.redutorFixoST);
    p.origemPercentualComissao = optAliquotaAplicado->indiceMarcado() > 0 ? optAliquotaAplicado->indiceMarcado() : 1;
    p.origemPagamentoComissao = optModalidadeCalculo->indiceMarcado() > 0 ? optModalidadeCalculo->indiceMarcado() : 1;
    p.caminhoLogotipo = panLocalContrato->text();
    return p;
}

bool frmConfi::msAlterar()
{
    const ParametrosEmpresa p = msColher();
    if (!comum::mostrarResultado(gfGravarParametrosEmpresa(p), this)) return false;
    lidos_ = p;
    if (modoInicial_) giTipoEmpresaID = gfDigitosTipoEmpresa(p);
    if (p.leiTransparencia == 3) gfExecutarAtualizacaoIBPT();
    return true;
}

bool frmConfi::aoDescarregar()
{
    if (!modoInicial_ && !encerrando_) {
        informar(QStringLiteral("O Vantorel ") + gsTituloSistema + QStringLiteral(" será reiniciado."));
        gfReiniciarPrograma();
    }
    return true;
}
