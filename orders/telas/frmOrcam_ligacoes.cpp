// What the draft window's fields, lists and buttons do: typing, leaving a field, opening a
// list, choosing in it, a click.
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcam_apoio.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "calc/telas/preenchimento_telas.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using previa_tela::idDaLista;
using previa_tela::mostrarUnico;
using previa_tela::numeroDigitado;

void frmOrcam::ligarCampos()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNumero,   txtData,           txtDataValidade,    txtPrazoEntrega,
                                         txtCondicao, txtCpfCnpj,        txtCodigo,          txtEmail,
                                         txtEndereco, txtNumeroEndereco, txtComplemento,     txtCep,
                                         txtTelefone, txtProduto,        txtQuantidade,      txtValorUnitario,
                                         txtDesconto, txtServico,        txtServicoUnitario, txtServicoQuantidade})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(btnRaioNumero, c); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtData, txtDataValidade, txtPrazoEntrega, txtCondicao, txtCep, txtEmail,
                                         txtTelefone, txtEndereco, txtNumeroEndereco, txtComplemento})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtCpfCnpj, [this](int& c) { gfAcionarBotao(btnRaioCpfCnpj, c); });
    ui::aoDigitar(txtCodigo, [this](int& c) { gfAcionarBotao(btnRaioCodigo, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnProdutoGravar, c); });
    // Leaving the discount computes the unit value from the list price, and leaving the unit
    // value the discount; Enter does the same and then saves the line.
    auto valorOrigem = [this] {
        double v = 0;
        gfLerNumeroBrasil(panValorOrigem->text().trimmed(), &v);
        return v;
    };
    auto aposDesconto = [this, valorOrigem] {
        if (!txtDesconto->isEnabled() || txtDesconto->text().trimmed().isEmpty()) return;
        txtValorUnitario->setText(
            gfFormatarValor(pedidos::valorComDescontoPrevia(valorOrigem(), numeroDigitado(txtDesconto))));
    };
    auto aposValor = [this, valorOrigem] {
        if (!txtDesconto->isEnabled() || txtValorUnitario->text().trimmed().isEmpty()) return;
        txtDesconto->setText(
            gfFormatarValor(pedidos::descontoDoValorPrevia(valorOrigem(), numeroDigitado(txtValorUnitario))));
    };
    ui::aoPerderFoco(txtDesconto, aposDesconto);
    ui::aoPerderFoco(txtValorUnitario, aposValor);
    ui::aoDigitar(txtDesconto, [this, aposDesconto](int& c) {
        if (c == ui::tecla::Enter) aposDesconto();
        gfAcionarBotao(btnProdutoGravar, c);
    });
    ui::aoDigitar(txtValorUnitario, [this, aposValor](int& c) {
        if (c == ui::tecla::Enter) aposValor();
        gfAcionarBotao(btnProdutoGravar, c);
    });
    ui::aoDigitar(txtServico, [this](int& c) { gfAcionarBotao(btnRaioServico, c); });
    ui::aoDigitar(txtServicoQuantidade, [this](int& c) { gfAcionarBotao(btnServicoGravar, c); });
    for (ui::Combo* c : {cmbVendedor, cmbPlanoConta, cmbCondicao, cmbCliente, cmbBairro, cmbProduto, cmbServico})
        c->definirEnterClica(true);
}

void frmOrcam::ligarListas()
{
    connect(optFisica, &QRadioButton::toggled, this, [this](bool fisica) {
        lblCpfCnpj->setText(fisica ? QStringLiteral("C.P.F.") : QStringLiteral("C.N.P.J."));
    });
    connect(cmbSituacao, &ui::Combo::abrindoLista, this, [this] {
        const long atual = idDaLista(cmbSituacao);
        gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("8,9,13,14,26,27,28"));
        gfPosicionarComboFixa(cmbSituacao, atual);
    });
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), false, false, true);
    });
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        escolherId(previa_.cabecalho().vendedorId, cmbVendedor->dadoSelecionado());
    });
    connect(cmbPlanoConta, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPlanoConta(cmbPlanoConta, lblPlanoConta, previa_.modo.venda() ? 1 : 2);
    });
    connect(cmbPlanoConta, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlanoConta->indice() < 0) return;
        escolherId(previa_.planoContaId, cmbPlanoConta->dadoSelecionado());
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        const long atual = idDaLista(cmbTipoPagamento);
        gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarComboFixa(cmbTipoPagamento, atual);
        mostrarUnico(cmbCondicao, {}, 0);
        escolherId(previa_.cabecalho().condicaoPagamentoId, 0);
    });
    connect(cmbCondicao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const long tipo = idDaLista(cmbTipoPagamento);
        if (tipo != 0) gfMontarComboCondicaoPagamento(cmbCondicao, lblCondicao, tipo, true);
    });
    connect(cmbCondicao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCondicao->indice() < 0) return;
        escolherId(previa_.cabecalho().condicaoPagamentoId, cmbCondicao->dadoSelecionado());
        btnParcelas->setEnabled(!previa_.nova() && pedidos::condicaoManual(cmbCondicao->dadoSelecionado()));
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        for (QLineEdit* c : {txtEndereco, txtNumeroEndereco, txtComplemento, txtCep, txtTelefone}) c->clear();
        mostrarUnico(cmbBairro, {}, 0);
        escolherId(previa_.cabecalho().endereco.pessoaEnderecoId, 0);
        escolherId(previa_.cabecalho().endereco.bairroId, 0);
        gfMontarComboPessoa(cmbCliente, lblCliente,
                            previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11"), true, false,
                            true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmOrcam::escolherCliente);
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        panCidade->clear();
        panUF->clear();
        gfMontarComboBairroCidade(cmbBairro, lblBairro);
    });
    connect(cmbBairro, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbBairro->indice() < 0) return;
        escolherId(previa_.cabecalho().endereco.bairroId, cmbBairro->dadoSelecionado());
        preencherDadosBairro();
    });
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString digitado = cmbProduto->texto();
        limparProduto();
        cmbProduto->definirTexto(digitado);
        gfMontarComboProduto(cmbProduto, false, previa_.modo.venda(), 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        escolherProduto(cmbProduto->dadoSelecionado(), true);
    });
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        limparServico();
        gfMontarComboServico(cmbServico, lblServico);
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        escolherServico(cmbServico->dadoSelecionado());
    });
}

void frmOrcam::ligarBotoes()
{
    connect(btnRaioNumero, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)) return;
        msMontar();
    });
    connect(btnPesquisarNumero, &QPushButton::clicked, this, &frmOrcam::pesquisarNumero);
    connect(btnRaioCpfCnpj, &QPushButton::clicked, this, &frmOrcam::localizarCpfCnpj);
    connect(btnRaioCodigo, &QPushButton::clicked, this, &frmOrcam::localizarCodigo);
    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnBuscarBairro, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmbairr"))) f->mostrar();
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 2)) return;
        // The lookup answers in the list's tag: 0 when it found nothing.
        const bool achou = gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0,
                                                    previa_.modo.venda());
        escolherId(produto_.produtoId, ui::tagCampo(cmbProduto));
        if (achou) escolherProduto(produto_.produtoId, false);
    });
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtServico, lblServico, 2)) return;
        const bool achou = gfLocalizarServicoCodigo(txtServico->text().trimmed(), txtServico, lblServico, cmbServico);
        escolherId(servico_.servicoId, ui::tagCampo(cmbServico));
        if (achou) escolherServico(servico_.servicoId);
    });
    connect(grdProduto, &ui::Grade::clique, this, &frmOrcam::carregarProduto);
    connect(grdServico, &ui::Grade::clique, this, &frmOrcam::carregarServico);
    connect(btnProdutoGravar, &QPushButton::clicked, this, &frmOrcam::gravarProduto);
    connect(btnProdutoExcluir, &QPushButton::clicked, this, &frmOrcam::excluirProduto);
    connect(btnProdutoLimpar, &QPushButton::clicked, this, [this] {
        limparProduto();
        txtProduto->setFocus();
    });
    connect(btnServicoGravar, &QPushButton::clicked, this, &frmOrcam::gravarServico);
    connect(btnServicoExcluir, &QPushButton::clicked, this, &frmOrcam::excluirServico);
    connect(btnServicoLimpar, &QPushButton::clicked, this, [this] {
        limparServico();
        txtServico->setFocus();
    });
    connect(btnParcelas, &QPushButton::clicked, this, &frmOrcam::abrirParcelas);
    connect(btnGravar, &QPushButton::clicked, this, &frmOrcam::gravar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmOrcam::imprimir);
    connect(btnEmail, &QPushButton::clicked, this, &frmOrcam::enviarEmail);
    connect(btnExcluir, &QPushButton::clicked, this, &frmOrcam::excluir);
    connect(btnEstornar, &QPushButton::clicked, this, &frmOrcam::estornar);
    connect(btnImportar, &QPushButton::clicked, this, &frmOrcam::importar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumero->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmOrcam::ligarValoresProduto()
{
    using Linha = transacoes::ProdutoDocumento;
    const auto ler = [](double Linha::*membro) {
        return [membro](Linha& l, const QString& t) {
            double v = 0;
            l.*membro = gfLerNumeroBrasil(t, &v) ? v : 0;
        };
    };
    const auto obrigatorio = [](QWidget* c, QWidget* r) {
        return gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
               && gfConsistirCampoNumerico(c, r, giNivelExperiencia);
    };
    const auto venda = [this](const Linha&) { return previa_.modo.venda(); };
    auto& v = valoresProduto_;
    v.ligarTexto(panGrade, [](const Linha& l) { return pedidos::descricaoGradePrevia(l.gradeId); }, {});
    v.ligarTexto(panValorOrigem, [](const Linha& l) { return gfFormatarValor(l.valorOriginal); }, {}).quando(venda);
    // The discount shows on sales only; it is read back in every mode.
    v.ligarTexto(txtDesconto, [](const Linha& l) { return gfFormatarValor(l.descontoConcedido); }, {}).quando(venda);
    const auto numeroSeHabilitado = [](QWidget* c, QWidget* r) {
        return !c->isEnabled() || gfConsistirCampoNumericoOpcional(c, r, giNivelExperiencia);
    };
    v.ligarTexto(txtDesconto, {}, ler(&Linha::descontoConcedido)).rotulo(lblDesconto).checar(numeroSeHabilitado);
    v.ligarTexto(
         txtValorUnitario, [](const Linha& l) { return gfFormatarValorUnitario(l.valorUnitario); },
         ler(&Linha::valorUnitario))
        .rotulo(lblValorUnitario)
        .checar(obrigatorio);
    v.ligarTexto(
         txtQuantidade, [](const Linha& l) { return gfFormatarQuantidade(l.quantidade); }, ler(&Linha::quantidade))
        .rotulo(lblQuantidade)
        .checar(obrigatorio);
}
