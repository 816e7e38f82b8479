// The header tab of the transaction form: the party, the checks, the save dispatch and the
// load of a stored transaction.
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/alteracoes.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/consistencia_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmEndVe.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/painel_endereco_venda.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <tuple>
#include <utility>

using transacoes::numeroDigitado;

namespace {

QDate dataDe(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }
QString textoDataVendaCabecalho(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoComissao(double v) { return gfFormatarNumeroBrasil(v, 2); }

bool confirmarGravacao()
{
    return ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                   gsUsuario)
           == ui::Resposta::Sim;
}

} // namespace

void frmVenda::ligarVinculos()
{
    using transacoes::CabecalhoVenda;
    using transacoes::TextosCabecalho;
    camposCabecalho_.ligar(chkNotaTerceiro, &CabecalhoVenda::notaTerceiro);
    camposCabecalho_.ligar(txtNumeroNota, &CabecalhoVenda::numeroNota);
    camposCabecalho_.ligar(txtChaveAcesso, &CabecalhoVenda::chaveAcesso);
    camposCabecalho_.ligar(txtSerieNF, &CabecalhoVenda::serieNFEntrada);
    camposCabecalho_.ligar(chkNotaManual, &CabecalhoVenda::notaManual);
    camposCabecalho_.ligar(txtNumeroNotaManual, &CabecalhoVenda::numeroNotaManual);
    camposCabecalho_.ligar(txtComissao, &CabecalhoVenda::percentualComissao, textoComissao, numeroDigitado);
    camposCabecalho_.ligar(chkDireta, &CabecalhoVenda::consumidorFinal);
    camposCabecalho_.ligar(txtImpPedidoVenda, &CabecalhoVenda::numeroPedido);
    camposCabecalho_.ligar(txtOutros, &CabecalhoVenda::outrasInformacoes);
    camposCabecalho_.ligar(panUF2, &CabecalhoVenda::ufDestinatario);

    escolhasCabecalho_.espelharTag(txtNumero, &CabecalhoVenda::transacaoId);
    escolhasCabecalho_.espelharTag(cmbModeloNF, &CabecalhoVenda::modeloNFId);
    escolhasCabecalho_.espelharTag(cmbNatureza, &CabecalhoVenda::naturezaId);
    escolhasCabecalho_.espelharTag(cmbCondicoes, &CabecalhoVenda::condicaoPagamentoId);
    escolhasCabecalho_.espelharTag(cmbCliente, &CabecalhoVenda::pessoaId);
    escolhasCabecalho_.espelharTag(cmbVendedor, &CabecalhoVenda::vendedorId);
    escolhasCabecalho_.espelharTag(cmbTabelaPreco, &CabecalhoVenda::grupoTabelaPrecoId);

    textosCabecalho_.ligar(txtCliente, &TextosCabecalho::pessoaCpfCnpj);
    textosCabecalho_.ligar(txtCodigoCliente, &TextosCabecalho::pessoaCodigo);
    textosCabecalho_.ligar(cmbCliente, &TextosCabecalho::pessoaNome);
    textosCabecalho_.ligar(txtVendedor, &TextosCabecalho::vendedorCpfCnpj);
    textosCabecalho_.ligar(cmbVendedor, &TextosCabecalho::vendedorNome);

    escolhasLinha_.espelharTag(cmbProduto, &transacoes::LinhaProdutoVenda::produtoId);
    escolhasLinha_.espelharTag(cmbNaturezaProduto, &transacoes::LinhaProdutoVenda::naturezaId);
    escolhasServico_.espelharTag(cmbServico, &transacoes::LinhaServicoVenda::servicoId);
}

void frmVenda::mostrarEscolhas()
{
    escolhasCabecalho_.mostrar(venda_.cabecalho());
    escolhasLinha_.mostrar(venda_.linha);
    escolhasServico_.mostrar(venda_.servico);
}

void frmVenda::escolherIdCabecalho(long transacoes::CabecalhoVenda::*membro, long plId)
{
    venda_.cabecalho().*membro = plId;
    mostrarEscolhas();
}

void frmVenda::ligarCabecalho()
{
    // The registers behind the lists open non-modal; a list reads its register again when it drops down.
    const std::pair<QPushButton*, const char*> registros[] = {{btnBuscarCliente, "frmcli"},
                                                              {btnBuscarVendedor, "frmFunci"},
                                                              {btnBuscarNatureza, "frmNatur"},
                                                              {btnBuscarCondicoes, "frmCondP"},
                                                              {btnBuscarProduto, "frmprod"},
                                                              {btnBuscarServico, "frmServi"}};
    for (const auto& [botao, nome] : registros) {
        const bool cliente = botao == btnBuscarCliente;
        connect(botao, &QPushButton::clicked, this, [cliente, janela = QString::fromLatin1(nome)] {
            comum::ParametrosJanela p;
            if (cliente) p.gsParametro1 = QStringLiteral("CAD");
            comum::abrirJanela(janela, p);
        });
    }
    connect(btnGravar[0], &QPushButton::clicked, this, &frmVenda::gravarCabecalho);
    connect(bntRaioNumero, &QPushButton::clicked, this, &frmVenda::carregarNumero);
    ui::enterPressiona(txtNumero, bntRaioNumero);
    connect(btnEndereco, &QPushButton::clicked, this, &frmVenda::abrirEndereco);
    connect(btnTransportador, &QPushButton::clicked, this, [this] {
        const long id = venda_.cabecalho().transacaoId;
        if (perguntas_.abrirTransporte)
            perguntas_.abrirTransporte(id, id > 0 ? venda_.cabecalho().pessoaId : 0, venda_.modo.senso);
        if (id > 0) msMontar();
    });

    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        msLimparEnderecoCliente();
        if (venda_.modo.entrada())
            gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("4"), true, false, true);
        else
            gfMontarComboPessoaEUnidades(cmbCliente, QStringLiteral("1,2,3,9,10,11"));
    });
    cmbCliente->definirEnterClica(true);
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        escolherIdCabecalho(&transacoes::CabecalhoVenda::pessoaId, 0);
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        escolherCliente(cmbCliente->dadoSelecionado(), cmbCliente->texto());
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmVenda::buscarClientePorDocumento);
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, &frmVenda::buscarClientePorCodigo);
    ui::enterPressiona(txtCliente, btnRaioCliente);
    ui::enterPressiona(txtCodigoCliente, btnRaioCodigoCliente);

    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbVendedor, lblVendedor, venda_.modo.entrada() ? QStringLiteral("9") : QStringLiteral("2"),
                            true, false, true);
    });
    cmbVendedor->definirEnterClica(true);
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        escolherIdCabecalho(&transacoes::CabecalhoVenda::vendedorId, 0);
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        escolherIdCabecalho(&transacoes::CabecalhoVenda::vendedorId, cmbVendedor->dadoSelecionado());
        txtVendedor->setText(gfPegarCpfCnpjPessoa(cmbVendedor->dadoSelecionado()));
        if (cmbVendedor->hasFocus()) ui::enviarTab();
    });

    connect(cmbNatureza, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboNatureza(cmbNatureza, lblNatureza, venda_.modo.senso, venda_.modo.operacao); });
    cmbNatureza->definirEnterClica(true);
    connect(cmbNatureza, &ui::Combo::clique, this, &frmVenda::escolherNatureza);
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), false);
    });
    cmbCondicoes->definirEnterClica(true);
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        // The text goes with the id: the header shown again (after the address window) keeps both.
        venda_.textos.condicaoDescricao = cmbCondicoes->texto();
        escolherIdCabecalho(&transacoes::CabecalhoVenda::condicaoPagamentoId, cmbCondicoes->dadoSelecionado());
        if (cmbCondicoes->hasFocus()) ui::enviarTab();
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        cmbTipoPagamento->setEditText(QString());
        gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    });
    connect(cmbTabelaPreco, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbTabelaPreco, lblTabelaPreco, QStringLiteral("GrupoTabelaPreco"),
                              QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), QString(), false,
                              false);
    });
    cmbTabelaPreco->definirEnterClica(true);
    connect(cmbTabelaPreco, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbTabelaPreco->indice() < 0) return;
        venda_.textos.tabelaDescricao = cmbTabelaPreco->texto();
        escolherIdCabecalho(&transacoes::CabecalhoVenda::grupoTabelaPrecoId, cmbTabelaPreco->dadoSelecionado());
    });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbModeloNF->indice() < 0) return;
        escolherIdCabecalho(&transacoes::CabecalhoVenda::modeloNFId, cmbModeloNF->dadoSelecionado());
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, txtCodigoCliente, cmbCliente, txtVendedor,
                                                      cmbVendedor, txtNumero, txtComissao})
        ui::selecionarAoFocar(w);
}

void frmVenda::msLimparEnderecoCliente()
{
    transacoes::definirEnderecoCabecalho(venda_, transacoes::EnderecoVenda{});
    fraEndereco->mostrar(transacoes::EnderecoVenda{});
}

void frmVenda::escolherCliente(long plPessoaId, const QString& psNome)
{
    lerCabecalho();
    const transacoes::DadosPessoaVenda d = transacoes::lerDadosPessoaVenda(plPessoaId);
    // A list that is off (entries have no condition nor price table) keeps its choice: what the
    // party brings does not reach it.
    transacoes::CabecalhoVenda& c = venda_.cabecalho();
    const auto condicao = std::pair{c.condicaoPagamentoId, venda_.textos.condicaoDescricao};
    const auto tabela = std::pair{c.grupoTabelaPrecoId, venda_.textos.tabelaDescricao};
    transacoes::aplicarPessoa(venda_, plPessoaId, psNome, d);
    if (!cmbCondicoes->isEnabled()) std::tie(c.condicaoPagamentoId, venda_.textos.condicaoDescricao) = condicao;
    if (!cmbTabelaPreco->isEnabled()) std::tie(c.grupoTabelaPrecoId, venda_.textos.tabelaDescricao) = tabela;
    mostrarCabecalho();
    btnEndereco->setEnabled(plPessoaId > 0);
    if (cmbCliente->hasFocus()) ui::enviarTab();
}

void frmVenda::buscarClientePorDocumento()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, giNivelExperiencia)) return;
    // An exit finds the operating units by their CNPJ too, whatever their roles.
    const bool unidade = !venda_.modo.entrada() && transacoes::unidadeDoCnpj(txtCliente->text()) != 0;
    const QString classe =
        venda_.modo.entrada() ? QStringLiteral("4") : (unidade ? QStringLiteral("0") : QStringLiteral("1"));
    // The lookup answers in the list's tag: 0 when it found no one.
    const bool achou = gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, classe);
    escolherIdCabecalho(&transacoes::CabecalhoVenda::pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    escolherCliente(venda_.cabecalho().pessoaId, cmbCliente->texto());
}

void frmVenda::buscarClientePorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
    const QString classe = venda_.modo.entrada() ? QStringLiteral("4") : QStringLiteral("1");
    const bool achou =
        gfLocalizarClienteCodigo(txtCodigoCliente->text(), txtCodigoCliente, lblCodigoCliente, cmbCliente, classe);
    escolherIdCabecalho(&transacoes::CabecalhoVenda::pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    escolherCliente(venda_.cabecalho().pessoaId, cmbCliente->texto());
}

void frmVenda::abrirEndereco()
{
    lerCabecalho();
    frmEndVe& dialogo = ui::formulario<frmEndVe>();
    dialogo.definirEndereco(transacoes::enderecoDoCabecalho(venda_));
    // However the window was closed, the fields come back.
    dialogo.definirRetorno([this](const transacoes::EnderecoVenda& e) {
        transacoes::definirEnderecoCabecalho(venda_, e);
        venda_.cabecalho().ufDestinatario = e.uf;
    });
    QPointer<frmEndVe> aberto(&dialogo);
    dialogo.mostrarModal();
    if (aberto && aberto->carregado()) aberto->descarregar();
    mostrarCabecalho();
    ui::focarSePuder(btnGravar[0]);
}

// What the user typed and picked in the fixed lists; the ids chosen in the lookup lists are the
// model's already.
void frmVenda::lerCabecalho()
{
    transacoes::CabecalhoVenda& c = venda_.cabecalho();
    camposCabecalho_.ler(c);
    textosCabecalho_.ler(venda_.textos);
    c.centroCustoId = cmbCusto->dadoSelecionado();
    c.serieNFId = cmbSerie->dadoSelecionado();
    c.data = dataDe(txtDataTransacao);
    c.dataEntrada = dataDe(txtDataSaida);
    c.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    c.situacaoNFeId = cboSituacaoNF->dadoSelecionado();
    c.fonteNegocioId = cboFonteNegocio->isEnabled() ? cboFonteNegocio->dadoSelecionado() : 0;
}

void frmVenda::mostrarCabecalho()
{
    const transacoes::CabecalhoVenda& c = venda_.cabecalho();
    textosCabecalho_.mostrar(venda_.textos);
    mostrarEscolhas();
    if (c.tipoLancamentoId > 0 && c.tipoLancamentoId != cmbTipoPagamento->dadoSelecionado())
        gfCarregarComboRegistro(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                                QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), c.tipoLancamentoId);
    if (cmbCondicoes->isEnabled()) cmbCondicoes->definirTexto(venda_.textos.condicaoDescricao);
    if (cmbTabelaPreco->isEnabled()) cmbTabelaPreco->definirTexto(venda_.textos.tabelaDescricao);
    fraEndereco->mostrar(transacoes::enderecoDoCabecalho(venda_));
    ui::mostrarCampo(panUF2, c.ufDestinatario);
    ui::mostrarCampo(txtOutros, c.outrasInformacoes);
}

void frmVenda::mostrarTotais()
{
    const transacoes::TotaisVenda& t = venda_.cabecalho().totais;
    const bool quatro = gdPercentualICMS != -1;
    for (QLabel* l : {panTotalProdutos[0], panTotalProdutos[1]}) l->setText(gfFormatarValor(t.produtos));
    for (QLabel* l : {panTotalICMS[0], panTotalICMS[1]}) l->setText(gfFormatarValor(t.icms, quatro));
    panTotalICMS[2]->setText(gfFormatarValor(t.icmsST));
    for (QLabel* l : {panTotalIPI[0], panTotalIPI[1]}) l->setText(gfFormatarValor(t.ipi));
    panFrete->setText(gfFormatarValor(t.frete));
    for (QLabel* l : {panTotalNota[0], panTotalNota[2]}) l->setText(gfFormatarValor(t.total));
    for (QLabel* l : {panServicos[0], panServicos[1]}) l->setText(gfFormatarValor(t.servicos));
    for (QLabel* l : {panISSRetido[0], panISSRetido[1]}) l->setText(gfFormatarValor(t.issRetido));
    for (QLabel* l : {panISSPagar[0], panISSPagar[1]}) l->setText(gfFormatarValor(t.issDevido));
    for (QLabel* l : {panPis[0], panPis[1]}) l->setText(gfFormatarValor(t.pisRetido));
    for (QLabel* l : {panIRRF[0], panIRRF[1]}) l->setText(gfFormatarValor(t.irrf));
    for (QLabel* l : {panINSS[0], panINSS[1]}) l->setText(gfFormatarValor(t.inss));
    panINSS[2]->setText(gfFormatarValor(t.simplesNacional));
}

bool frmVenda::mfConsistirNotaTerceiro(const transacoes::FalhasCampo& falhas)
{
    const auto falha = transacoes::falhaDo(falhas, txtNumeroNota->objectName());
    if (!falha) {
        gfMarcarCampoCorreto(lblNumeroNota);
        return true;
    }
    return gfMarcarFalhaCampo(txtNumeroNota, lblNumeroNota, giNivelExperiencia, falha->texto);
}

bool frmVenda::mfConsistirCabecalho(const transacoes::FalhasCampo& falhas)
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, nivel)) return false;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, nivel)) return false;
    if (const auto falha = transacoes::falhaDo(falhas, txtChaveAcesso->objectName()))
        return gfMarcarFalhaCampo(txtChaveAcesso, lblChaveAcesso, nivel, falha->texto, true);
    gfMarcarCampoCorreto(lblChaveAcesso);
    if (chkNotaTerceiro->isChecked() && !gfConsistirCampoData(txtDataSaida, lblDataEtradaSaida, nivel)) return false;
    if (chkNotaManual->isChecked()) {
        if (!txtNumeroNotaManual->text().trimmed().isEmpty()) {
            if (!gfConsistirCampoNumericoOpcional(txtNumeroNotaManual, lblNumeroNota, nivel)) return false;
        } else if (ui::dialogos().mensagem(QStringLiteral(
                                               "O campo Número Nota Fiscal não foi preenchido.\rDeseja continuar?"),
                                           ui::Botoes::SimNao, ui::Icone::Critico, gsUsuario)
                   != ui::Resposta::Sim) {
            txtNumeroNotaManual->setFocus();
            return false;
        }
    }
    if (!gfConsistirCampoLista(cboSituacaoNF, lblSituacaoNF, nivel)) return false;
    if (cboFonteNegocio->isEnabled() && !gfConsistirCampoLista(cboFonteNegocio, lblFonteNegocio, nivel)) return false;
    if (cmbTipoPagamento->indice() < 0)
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, nivel,
                                  QStringLiteral("O campo ") + lblTipoPagamento->text()
                                      + QStringLiteral(" deve ser selecionado."),
                                  true);
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (cmbCondicoes->isEnabled()) {
        if (!gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, nivel, btnBuscarCondicoes)) return false;
        if (const auto falha = transacoes::falhaDo(falhas, cmbCondicoes->objectName()))
            return gfMarcarFalhaCampo(cmbCondicoes, lblCondicoes, nivel, falha->texto, true);
        gfMarcarCampoCorreto(lblCondicoes);
    }
    if (!gfConsistirCampoPesquisa(cmbModeloNF, lblModeloNF, nivel)) return false;
    if (chkNotaTerceiro->isEnabled() && chkNotaTerceiro->isChecked()) {
        if (!gfConsistirCampoObrigatorio(txtNumeroNota, lblNumeroNota, nivel)) return false;
        if (!gfConsistirCampoObrigatorio(txtSerieNF, lblSerie, nivel)) return false;
        if (!gfConsistirCampoNumericoOpcional(txtSerieNF, lblSerie, nivel)) return false;
    } else if (cmbSerie->isEnabled() && !gfConsistirCampoObrigatorio(cmbSerie, lblSerie, nivel)) {
        return false;
    }
    if (!gfConsistirCampoObrigatorio(txtComissao, lblComissao, nivel)) return false;
    if (!gfConsistirCampoNumericoOpcional(txtComissao, lblComissao, nivel)) return false;
    if (!gfConsistirCampoPesquisa(cmbNatureza, lblNatureza, nivel, btnBuscarNatureza)) return false;
    if (!gfConsistirCampoPesquisa(cmbCliente, lblCliente, nivel, btnBuscarCliente)) return false;
    lerCabecalho();
    if (const auto falha = transacoes::falhaDo(falhas, cmbCliente->objectName())) {
        ui::dialogos().beep();
        gfMostrarMensagemRodape(falha->texto);
        if (nivel == 1) ui::dialogos().mensagem(falha->texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        abrirEndereco();
        return false;
    }
    if (!gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, nivel, btnBuscarVendedor)) return false;
    if (panFrete->text().isEmpty()) panFrete->setText(QStringLiteral("0,00"));
    if (mfSaldoLimiteCredito(venda_.cabecalho().pessoaId)) return false;
    if (chkDireta->isChecked() && !transacoes::confirmarConsumidorFinal()) return false;
    if (cmbSerie->isEnabled() && cmbSerie->indice() >= 0
        && cmbSerie->dadoSelecionado() == transacoes::kSerieContingenciaScan
        && !transacoes::confirmarSerieContingencia())
        return false;
    return true;
}

void frmVenda::gravarCabecalho()
{
    ui::CursorOcupado ocupado;
    lerCabecalho();
    const transacoes::FalhasCampo falhas = transacoes::consistirCabecalho(venda_);
    if (!mfConsistirCabecalho(falhas)) return;
    if (venda_.modo.entrada() && chkNotaTerceiro->isChecked() && !mfConsistirNotaTerceiro(falhas)) return;
    // A closed month is told before the question; the save asks again inside its transaction.
    if (!mostrarResultado(transacoes::recusarTransacaoFechada(venda_.cabecalho().transacaoId, venda_.cabecalho().data)))
        return;
    if (!gravarSemConfirmar_ && !confirmarGravacao()) return;
    lerCabecalho();
    venda_.permissao = qint16(tag().toInt());
    const bool nova = venda_.cabecalho().transacaoId <= 0;
    // A header that was not written is not followed by anything.
    if (!mostrarResultado(nova ? transacoes::msInserir(venda_) : transacoes::msAlterar(venda_))) {
        if (nova) {
            txtNumero->clear();
            escolherIdCabecalho(&transacoes::CabecalhoVenda::transacaoId, 0);
        }
        return;
    }
    txtNumero->setText(QString::number(venda_.cabecalho().transacaoId));
    mostrarEscolhas();
    alteracoes_->esquecer();
    mostrarTotais();
    if (nova)
        for (int aba = 1; aba <= 3; ++aba) SSTab1->definirAbaHabilitada(aba, true);
    if (gfPegarObrigatoriedadeTransporte() && perguntas_.abrirTransporte)
        perguntas_.abrirTransporte(venda_.cabecalho().transacaoId, venda_.cabecalho().pessoaId, venda_.modo.senso);
    for (QPushButton* b :
         {btnExcluir[1], btnGravar[1], btnGravar[2], btnGravar[3], btnHistorico, btnImprimir, btnTransportador})
        b->setEnabled(true);
    pagamentosHabilitados_ = true;
    desabilitarConversao();
    msMontarGridPagamento();
    ui::focarSePuder(txtNatureza);
}

void frmVenda::carregarNumero()
{
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(txtNumero, lblNumero, giNivelExperiencia)) return;
    msMontar();
}

void frmVenda::msMontar()
{
    ui::focarSePuder(txtDataTransacao);
    const QString digitado = txtNumero->text().trimmed();
    transacoes::Venda lida;
    lida.modo = venda_.modo;
    const transacoes::CargaVenda carga = transacoes::msMontar(lida, digitado.toLong());
    msLimpar();
    if (!carga.encontrada) {
        ui::focarSePuder(txtNumero);
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("A Transação número ") + digitado
                                + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    gfMarcarCampoCorreto(lblNumero);
    lida.documento.retencaoISS = venda_.documento.retencaoISS;
    venda_.documento = lida.documento;
    venda_.textos = lida.textos;
    const transacoes::CabecalhoVenda& c = venda_.cabecalho();
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Descricao"), c.centroCustoId);
    if (c.modeloNFId > 0)
        gfCarregarComboRegistro(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                                QStringLiteral("ModeloNFID"), c.modeloNFId, QStringLiteral("Descricao"));
    else
        transacoes::esvaziar(cmbModeloNF);
    if (c.serieNFId > 0)
        gfCarregarComboRegistro(cmbSerie, lblSerie, QStringLiteral("SerieNF"), QStringLiteral("SerieNFID"),
                                QStringLiteral("Descricao"), c.serieNFId);
    else
        transacoes::esvaziar(cmbSerie);
    txtConversaoProducao->setText(c.producaoId > 0 ? QString::number(c.producaoId) : QString());
    txtNumero->setText(QString::number(c.transacaoId));
    txtDataTransacao->definirTexto(textoDataVendaCabecalho(c.data));
    // The box runs its own rules first; the stored invoice then shows over them.
    chkNotaTerceiro->setChecked(c.notaTerceiro);
    aplicarNotaTerceiro();
    camposCabecalho_.mostrar(c);
    txtDataSaida->definirTexto(textoDataVendaCabecalho(c.dataEntrada));
    gfCarregarComboRegistro(cboSituacaoNF, lblSituacaoNF, QStringLiteral("SituacaoNFe"),
                            QStringLiteral("SituacaoNFeID"), QStringLiteral("Descricao"), c.situacaoNFeId);
    if (cboFonteNegocio->isEnabled()) {
        if (c.fonteNegocioId > 0)
            gfCarregarComboRegistro(cboFonteNegocio, lblFonteNegocio, QStringLiteral("FonteNegocio"),
                                    QStringLiteral("FonteNegocioID"), QStringLiteral("Descricao"), c.fonteNegocioId);
        else
            cboFonteNegocio->definirIndice(-1);
    }
    cmbNatureza->definirTexto(venda_.textos.naturezaCodigo + QStringLiteral(" -  ") + venda_.textos.naturezaDescricao);
    txtNatureza->setText(venda_.textos.naturezaCodigo);
    gfCarregarComboRegistro(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                            QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), c.tipoLancamentoId);
    mostrarCabecalho();
    // A stored choice shows even in a list that is off.
    cmbCondicoes->definirTexto(venda_.textos.condicaoDescricao);
    cmbTabelaPreco->definirTexto(venda_.textos.tabelaDescricao);
    btnEndereco->setEnabled(true);
    mostrarTotais();
    btnValidar->setEnabled(!c.notaTerceiro);
    for (int aba = 1; aba <= 3; ++aba) SSTab1->definirAbaHabilitada(aba, true);
    for (QPushButton* b : {btnExcluir[1], btnGravar[1], btnGravar[2], btnHistorico, btnImprimir, btnTransportador})
        b->setEnabled(true);
    desabilitarConversao();
    btnGravar[3]->setEnabled(carga.pagamentosHabilitados);
    // An authorised NF-e closes the transaction, whatever its kind.
    for (QPushButton* b : {btnGravar[0], btnGravar[1], btnGravar[2], btnExcluir[1], btnComplemento})
        b->setEnabled(!carga.bloqueada);
    pagamentosHabilitados_ = !carga.bloqueada && carga.pagamentosHabilitados;
    btnGravar[3]->setEnabled(pagamentosHabilitados_);
    msMontarGridProduto();
    msMontarGridServico();
    msMontarGridPagamento();
}
