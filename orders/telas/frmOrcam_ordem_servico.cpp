// The service-order parts of the draft window: the order's own fields with the reason and the
// solution, the save check every draft runs, "Analisar" and the equipment tab.
#include "common/consultas.h"
#include "common/direitos_tela.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "calc/telas/preenchimento_telas.h"
#include "orders/analise_tecnica.h"
#include "orders/equipamentos_previa.h"
#include "orders/gravacao_previa.h"
#include "orders/ordem_servico.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcamOS.h"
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
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// A choice in a list: the id to the draft and the focus on, unless the arrows are moving.
void ligarEscolhaOS(ui::Combo* c, QObject* contexto, std::function<void(long)> escolher,
                    std::function<void()> depois = {})
{
    QObject::connect(c, &ui::Combo::clique, contexto, [c, escolher, depois] {
        escolher(0);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        escolher(c->dadoSelecionado());
        if (depois) depois();
        gfEnviarTecla(ui::tecla::Tab, true);
    });
}

} // namespace

void frmOrcam::montarQuadroOS(QBoxLayout* principal)
{
    QGridLayout* g = nullptr;
    fraOS = ui::molduraGrade("fraOS", QStringLiteral("Ordem de Serviço"), this, g);
    lblTecnico = ui::rotulo("lblTecnico", QStringLiteral("Técnico"), fraOS);
    cmbTecnico = ui::criar<ui::Combo>("cmbTecnico", fraOS);
    btnBuscarTecnico = ui::botao("btnBuscarTecnico", QStringLiteral("+"), fraOS);
    lblObjeto = ui::rotulo("lblObjeto", QStringLiteral("Objeto"), fraOS);
    cmbObjeto = ui::criar<ui::Combo>("cmbObjeto", fraOS);
    btnBuscarObjeto = ui::botao("btnBuscarObjeto", QStringLiteral("+"), fraOS);
    lblMarca = ui::rotulo("lblMarca", QStringLiteral("Marca"), fraOS);
    cmbMarca = ui::criar<ui::Combo>("cmbMarca", fraOS);
    btnBuscarMarca = ui::botao("btnBuscarMarca", QStringLiteral("+"), fraOS);
    lblMarcadorAtual = ui::rotulo("lblMarcadorAtual", QStringLiteral("Marcador Atual"), fraOS);
    txtMarcadorAtual = ui::caixa("txtMarcadorAtual", fraOS, 40);
    lblIdentificacao = ui::rotulo("lblIdentificacao", QStringLiteral("Identificação"), fraOS);
    txtIdentificacao = ui::caixa("txtIdentificacao", fraOS, 40);
    btnPesquisarSerie = ui::botao("btnPesquisarSerie", QStringLiteral("?"), fraOS);
    btnRaioIdentificacao = ui::botao("btnRaioIdentificacao", QStringLiteral("..."), fraOS);
    lblDataChamado = ui::rotulo("lblDataChamado", QStringLiteral("Data e Hora do Chamado"), fraOS);
    txtDataChamado = previa_tela::caixaMascarada("txtDataChamado", fraOS, ui::mascara::Data);
    txtHoraChamado = previa_tela::caixaMascarada("txtHoraChamado", fraOS, ui::mascara::Hora);
    lblDataAgenda = ui::rotulo("lblDataAgenda", QStringLiteral("Data e Hora da Visita"), fraOS);
    txtDataAgenda = previa_tela::caixaMascarada("txtDataAgenda", fraOS, ui::mascara::Data);
    txtHoraAgenda = previa_tela::caixaMascarada("txtHoraAgenda", fraOS, ui::mascara::Hora);
    lblDataAnalise = ui::rotulo("lblDataAnalise", QStringLiteral("Data e Hora da Análise"), fraOS);
    txtDataAnalise = previa_tela::caixaMascarada("txtDataAnalise", fraOS, ui::mascara::Data);
    txtHoraAnalise = previa_tela::caixaMascarada("txtHoraAnalise", fraOS, ui::mascara::Hora);
    lblDataConclusao = ui::rotulo("lblDataConclusao", QStringLiteral("Data e Hora da Conclusão"), fraOS);
    txtDataConclusao = previa_tela::caixaMascarada("txtDataConclusao", fraOS, ui::mascara::Data);
    txtHoraConclusao = previa_tela::caixaMascarada("txtHoraConclusao", fraOS, ui::mascara::Hora);
    btnAnalisar = ui::botao("btnAnalisar", QStringLiteral("&Analisar"), fraOS);
    g->addWidget(lblTecnico, 0, 0);
    g->addLayout(ui::linhaCampo({cmbTecnico, btnBuscarTecnico}), 0, 1);
    g->addWidget(lblObjeto, 0, 2);
    g->addLayout(ui::linhaCampo({cmbObjeto, btnBuscarObjeto}), 0, 3);
    g->addWidget(lblMarca, 0, 4);
    g->addLayout(ui::linhaCampo({cmbMarca, btnBuscarMarca}), 0, 5);
    g->addWidget(lblMarcadorAtual, 1, 0);
    g->addWidget(txtMarcadorAtual, 1, 1);
    g->addWidget(lblIdentificacao, 1, 2);
    g->addLayout(ui::linhaCampo({txtIdentificacao, btnRaioIdentificacao, btnPesquisarSerie}), 1, 3);
    g->addWidget(lblDataChamado, 2, 0);
    g->addLayout(ui::linhaCampo({txtDataChamado, txtHoraChamado}), 2, 1);
    g->addWidget(lblDataAgenda, 2, 2);
    g->addLayout(ui::linhaCampo({txtDataAgenda, txtHoraAgenda}), 2, 3);
    g->addWidget(lblDataAnalise, 3, 0);
    g->addLayout(ui::linhaCampo({txtDataAnalise, txtHoraAnalise}), 3, 1);
    g->addWidget(lblDataConclusao, 3, 2);
    g->addLayout(ui::linhaCampo({txtDataConclusao, txtHoraConclusao}), 3, 3);
    g->addWidget(btnAnalisar, 3, 5);
    auto* textos = new QHBoxLayout;
    QGridLayout* gm = nullptr;
    fraMotivo = ui::molduraGrade("fraMotivo", QStringLiteral("Motivo do Serviço"), this, gm);
    txtMotivo = ui::criar<QPlainTextEdit>("txtMotivo", fraMotivo);
    txtMotivo->setMaximumHeight(44);
    gm->addWidget(txtMotivo, 0, 0);
    QGridLayout* gs = nullptr;
    fraSolucao = ui::molduraGrade("fraSolucao", QStringLiteral("Solução Adotada"), this, gs);
    txtSolucao = ui::criar<QPlainTextEdit>("txtSolucao", fraSolucao);
    txtSolucao->setMaximumHeight(44);
    gs->addWidget(txtSolucao, 0, 0);
    textos->addWidget(fraMotivo);
    textos->addWidget(fraSolucao);
    principal->addWidget(fraOS);
    principal->addLayout(textos);

    for (ui::Combo* c : {cmbTecnico, cmbObjeto, cmbMarca}) c->definirEnterClica(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtMarcadorAtual, txtIdentificacao, txtDataChamado,
                                                      txtHoraChamado, txtDataAgenda, txtHoraAgenda, txtDataAnalise,
                                                      txtHoraAnalise, txtDataConclusao, txtHoraConclusao}) {
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    connect(cmbTecnico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbTecnico, lblTecnico, QStringLiteral("3"), false, false, true);
    });
    connect(cmbObjeto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbObjeto, lblObjeto, QStringLiteral("TipoObjeto"), QStringLiteral("TipoObjetoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbMarca, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbMarca, lblMarca, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    ligarEscolhaOS(cmbTecnico, this, [this](long id) { escolherId(previa_.os.tecnicoId, id); });
    ligarEscolhaOS(
        cmbObjeto, this, [this](long id) { escolherId(previa_.os.tipoObjetoId, id); },
        [this] { mfConsultarMarcador(); });
    ligarEscolhaOS(cmbMarca, this, [this](long id) { escolherId(previa_.os.marcaId, id); });
    connect(btnBuscarTecnico, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmFunci"), {}); });
    connect(btnBuscarObjeto, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmTiObj"), {}); });
    connect(btnBuscarMarca, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmmarca"), {}); });
    connect(btnPesquisarSerie, &QPushButton::clicked, this, [] {
        comum::abrirJanela(QStringLiteral("frmListProSer"),
                           {.glParametro1 = 0, .glParametro2 = 0, .glParametro3 = 0, .gsParametro1 = QString()});
    });
    connect(btnAnalisar, &QPushButton::clicked, this, &frmOrcam::analisar);
}

QString frmOrcam::mfConsultarMarcador()
{
    lblMarcadorAtual->setText(QStringLiteral("Marcador Atual"));
    lblMarcadorAtual->setEnabled(false);
    txtMarcadorAtual->clear();
    txtMarcadorAtual->setEnabled(false);
    const QString simbolo = pedidos::marcadorDoObjeto(previa_.os.tipoObjetoId);
    if (simbolo.isEmpty()) return QString();
    lblMarcadorAtual->setText(pedidos::rotuloMarcador(simbolo));
    lblMarcadorAtual->setEnabled(true);
    txtMarcadorAtual->setEnabled(true);
    return lblMarcadorAtual->text();
}

void frmOrcam::limparOS()
{
    for (ui::Combo* c : {cmbTecnico, cmbObjeto, cmbMarca}) previa_tela::mostrarUnico(c, {}, 0);
    mfConsultarMarcador();
    txtIdentificacao->clear();
    for (ui::CaixaMascara* c : {txtDataChamado, txtHoraChamado, txtDataAgenda, txtHoraAgenda, txtDataAnalise,
                                txtHoraAnalise, txtDataConclusao, txtHoraConclusao})
        c->definirTexto(QString());
    const bool datas = gfPegarPermitirAlterarDatasOS();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataAnalise, txtHoraAnalise, txtDataConclusao, txtHoraConclusao})
        w->setEnabled(datas);
    txtMotivo->clear();
    txtSolucao->clear();
    ui::definirCorTexto(fraMotivo, Qt::black);
    btnAnalisar->setEnabled(false);
    msLimparEquipamento();
    msMontarGridEquipamento();
}

void frmOrcam::mostrarOS()
{
    if (!previa_.modo.ordemServico()) return;
    const pedidos::DadosOrdemServico& o = previa_.os;
    using pedidos::DadosOrdemServico;
    mostrarEscolhaOS(cmbTecnico, &DadosOrdemServico::tecnicoId,
                     gfPegarCampoPorID(o.tecnicoId, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
    mostrarEscolhaOS(cmbObjeto, &DadosOrdemServico::tipoObjetoId,
                     gfPegarCampoPorID(o.tipoObjetoId, QStringLiteral("TipoObjeto"), QStringLiteral("Descricao")));
    mostrarEscolhaOS(cmbMarca, &DadosOrdemServico::marcaId,
                     gfPegarCampoPorID(o.marcaId, QStringLiteral("Marca"), QStringLiteral("Descricao")));
    mfConsultarMarcador();
    txtMarcadorAtual->setText(o.marcadorAtual);
    txtIdentificacao->setText(o.identificacao);
    const std::pair<const pedidos::DataHoraOS*, std::pair<ui::CaixaMascara*, ui::CaixaMascara*>> momentos[] =
        {{&o.chamado, {txtDataChamado, txtHoraChamado}},
         {&o.agendamento, {txtDataAgenda, txtHoraAgenda}},
         {&o.analise, {txtDataAnalise, txtHoraAnalise}},
         {&o.conclusao, {txtDataConclusao, txtHoraConclusao}}};
    for (const auto& [m, caixas] : momentos) {
        caixas.first->definirTexto(previa_tela::textoData(m->data));
        caixas.second->definirTexto(m->hora);
    }
    txtMotivo->setPlainText(o.defeitos);
    txtSolucao->setPlainText(o.parecer);
    btnAnalisar->setEnabled(!previa_.nova());
    msMontarGridEquipamento();
}

void frmOrcam::mostrarEscolhaOS(ui::Combo* c, long pedidos::DadosOrdemServico::*membro, const QString& psTexto)
{
    // Showing runs the list's choice, which must not lose the draft's id.
    const long id = previa_.os.*membro;
    previa_tela::mostrarUnico(c, psTexto, id);
    escolherId(previa_.os.*membro, id);
}

void frmOrcam::lerOS()
{
    if (!previa_.modo.ordemServico()) return;
    pedidos::DadosOrdemServico& o = previa_.os;
    // The place and the ids chosen in lists are the draft's already.
    const pedidos::DadosOrdemServico antes = o;
    o = {};
    o.localPrestacao = antes.localPrestacao;
    o.tecnicoId = antes.tecnicoId;
    o.tipoObjetoId = antes.tipoObjetoId;
    o.marcaId = antes.marcaId;
    o.marcadorAtual = txtMarcadorAtual->isEnabled() ? txtMarcadorAtual->text().trimmed() : QString();
    o.identificacao = txtIdentificacao->text().trimmed();
    o.chamado = {previa_tela::dataDaCaixa(txtDataChamado), previa_tela::horaDaCaixa(txtHoraChamado)};
    o.agendamento = {previa_tela::dataDaCaixa(txtDataAgenda), previa_tela::horaDaCaixa(txtHoraAgenda)};
    o.analise = {previa_tela::dataDaCaixa(txtDataAnalise), previa_tela::horaDaCaixa(txtHoraAnalise)};
    o.conclusao = {previa_tela::dataDaCaixa(txtDataConclusao), previa_tela::horaDaCaixa(txtHoraConclusao)};
    o.defeitos = txtMotivo->toPlainText();
    o.parecer = txtSolucao->toPlainText();
}

bool frmOrcam::mfConsistirPrevia()
{
    const int nivel = giNivelExperiencia;
    liberadoNestaGravacao_ = false;
    if (previa_.modo.ordemServico()) {
        if (previa_.nova()) {
            txtDataChamado->definirTexto(previa_tela::textoData(gdtDataTrabalho));
            txtHoraChamado->definirTexto(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        }
        if (!gfConsistirCampoPesquisa(cmbTecnico, lblTecnico, nivel, btnBuscarTecnico)) return false;
        if (!gfConsistirCampoPesquisa(cmbObjeto, lblObjeto, nivel, btnBuscarObjeto)) return false;
        if (!gfConsistirCampoPesquisa(cmbMarca, lblMarca, nivel, btnBuscarMarca)) return false;
        if (txtMarcadorAtual->isEnabled()
            && (!gfConsistirCampoObrigatorio(txtMarcadorAtual, lblMarcadorAtual, nivel)
                || !gfConsistirCampoNumerico(txtMarcadorAtual, lblMarcadorAtual, nivel)))
            return false;
        if (!gfConsistirCampoObrigatorio(txtIdentificacao, lblIdentificacao, nivel)) return false;
        if (!gfConsistirCampoData(txtDataChamado, lblDataChamado, nivel)) return false;
        if (!gfConsistirCampoHora(txtHoraChamado, lblDataChamado, nivel)) return false;
        const std::pair<ui::CaixaMascara*, ui::CaixaMascara*> opcionais[] = {{txtDataAgenda, txtHoraAgenda},
                                                                             {txtDataAnalise, txtHoraAnalise},
                                                                             {txtDataConclusao, txtHoraConclusao}};
        const QLabel* rotulos[] = {lblDataAgenda, lblDataAnalise, lblDataConclusao};
        for (int i = 0; i < 3; ++i) {
            QWidget* rotulo = const_cast<QLabel*>(rotulos[i]);
            if (!gfConsistirCampoDataOpcional(opcionais[i].first, rotulo, nivel)) return false;
            if (!gfConsistirCampoHoraOpcional(opcionais[i].second, rotulo, nivel)) return false;
        }
        ui::definirCorTexto(fraMotivo, Qt::blue);
        if (!gfConsistirCampoObrigatorio(txtMotivo, fraMotivo, nivel)) return false;
    }
    if (!gfConsistirCampoLista(cmbCentroCusto, lblCentroCusto, nivel)) return false;
    if (!gfConsistirCampoLista(cmbFonteNegocio, lblFonteNegocio, nivel)) return false;
    if (!gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, nivel)) return false;
    if (!gfConsistirCampoData(txtData, lblData, nivel)) return false;
    if (txtDataValidade->isVisible() && !gfConsistirCampoData(txtDataValidade, lblDataValidade, nivel)) return false;
    if (!gfConsistirCampoLista(cmbSituacao, lblSituacao, nivel)) return false;
    if (cmbTipoPagamento->indice() < 0) {
        const QString mensagem =
            QStringLiteral("O campo ") + gfLegendaRotulo(lblTipoPagamento) + QStringLiteral(" deve ser selecionado.");
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, nivel, mensagem, true);
    }
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (previa_.modo.compra()) {
        if (!gfConsistirCampoObrigatorio(txtCondicao, lblCondicao, nivel)) return false;
    } else if (!gfConsistirCampoPesquisa(cmbCondicao, lblCondicao, nivel)) {
        return false;
    }
    if (!gfConsistirCampoPesquisa(cmbPlanoConta, lblPlanoConta, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(cmbCliente, lblCliente, nivel)) return false;
    if (!pedidos::pessoaDaEmpresa(previa_.cliente.pessoaId)
        && !gfConsistirCampoPesquisa(cmbBairro, lblBairro, nivel, btnBuscarBairro))
        return false;
    if (previa_.nova() || glGrupoUsuarioID == klGrupoAdministrador) return true;
    // A stored draft that is approved, reproved or closed changes only with an administrator's release.
    liberadoNestaGravacao_ =
        gfSolicitarLiberacaoAdministrador(QStringLiteral("PreviaTransacao"), QStringLiteral("PreviaTransacaoId"),
                                          previa_.id(), QStringLiteral("8,9,28"));
    return liberadoNestaGravacao_;
}

void frmOrcam::analisar()
{
    if (previa_.nova() || !ui::janelaRegistrada(QStringLiteral("frmOrcamOS"))) return;
    const long numero = previa_.numero;
    frmOrcamOS::definirPermissaoChamador(permissao());
    comum::abrirModal(QStringLiteral("frmOrcamOS"), {.glParametro4 = numero}, [this](ui::Formulario& f) {
        if (auto* analise = qobject_cast<frmOrcamOS*>(&f))
            analise->definirCliente(previa_.cabecalho().pessoaId, previa_.cabecalho().endereco.estadoId, panUF->text());
    });
    lerCabecalho();
    comum::mostrarResultado(pedidos::atualizarPreviaAposAnalise(previa_, permissao()), this);
    txtNumero->setText(QString::number(numero));
    msMontar();
}

// --- the equipment tab ---

void frmOrcam::montarAbaEquipamento(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    QGridLayout* g = nullptr;
    fraEquipamento = ui::molduraGrade("fraEquipamento", QString(), aba, g);
    lblEquipamentoReferencia = ui::rotulo("lblEquipamentoReferencia", QStringLiteral("Referência"), fraEquipamento);
    txtEquipamentoReferencia = ui::caixa("txtEquipamentoReferencia", fraEquipamento, 50);
    btnRaioEquipamento = ui::botao("btnRaioEquipamento", QStringLiteral("..."), fraEquipamento);
    cmbProdutoEquipamento = ui::criar<ui::Combo>("cmbProdutoEquipamento", fraEquipamento);
    btnBuscarProdutoEquipamento = ui::botao("btnBuscarProdutoEquipamento", QStringLiteral("+"), fraEquipamento);
    panGradeEquipamento = ui::painel("panGradeEquipamento", fraEquipamento, {}, 120);
    panValorOriginalEquipamento =
        ui::painel("panValorOriginalEquipamento", fraEquipamento, Qt::AlignRight | Qt::AlignVCenter, 80);
    lblQuantidadeEquipamento = ui::rotulo("lblQuantidadeEquipamento", QStringLiteral("Quantidade"), fraEquipamento);
    txtQuantidadeEquipamento = ui::caixa("txtQuantidadeEquipamento", fraEquipamento, 18);
    lblValorEquipamento = ui::rotulo("lblValorEquipamento", QStringLiteral("Vlr Unitário"), fraEquipamento);
    txtValorEquipamento = ui::caixa("txtValorEquipamento", fraEquipamento, 18);
    lblNumeroSerieEquipamento =
        ui::rotulo("lblNumeroSerieEquipamento", QStringLiteral("Número de Série"), fraEquipamento);
    txtNumeroSerieEquipamento = ui::caixa("txtNumeroSerieEquipamento", fraEquipamento, 100);
    panNumeroSerieEquipamento = ui::painel("panNumeroSerieEquipamento", fraEquipamento, {}, 120);
    btnBinoculoSerie = ui::botao("btnBinoculoSerie", QStringLiteral("?"), fraEquipamento);
    btnGravarEquipamento = ui::botao("btnGravarEquipamento", QStringLiteral("Gravar"), fraEquipamento);
    btnExcluirEquipamento = ui::botao("btnExcluirEquipamento", QStringLiteral("Excluir"), fraEquipamento);
    btnLimparEquipamento = ui::botao("btnLimparEquipamento", QStringLiteral("Limpar"), fraEquipamento);
    g->addWidget(lblEquipamentoReferencia, 0, 0);
    g->addLayout(ui::linhaCampo({txtEquipamentoReferencia, btnRaioEquipamento, cmbProdutoEquipamento,
                                 btnBuscarProdutoEquipamento}),
                 0, 1, 1, 5);
    auto* lblGrade = ui::rotulo("lblGradeEquipamento", QStringLiteral("Grade/Item"), fraEquipamento);
    auto* lblValorOriginal = ui::rotulo("lblValorOriginalEquipamento", QStringLiteral("Vlr Origem"), fraEquipamento);
    g->addLayout(ui::linhaCampo({lblGrade, panGradeEquipamento, lblValorOriginal, panValorOriginalEquipamento}), 0, 6);
    g->addWidget(lblQuantidadeEquipamento, 1, 0);
    g->addWidget(txtQuantidadeEquipamento, 1, 1);
    g->addWidget(lblValorEquipamento, 1, 2);
    g->addWidget(txtValorEquipamento, 1, 3);
    g->addWidget(lblNumeroSerieEquipamento, 1, 4);
    g->addLayout(ui::linhaCampo({txtNumeroSerieEquipamento, panNumeroSerieEquipamento, btnBinoculoSerie}), 1, 5);
    g->addLayout(ui::linhaBotoes({btnGravarEquipamento, btnExcluirEquipamento, btnLimparEquipamento}), 1, 6);
    v->addWidget(fraEquipamento);
    grdEquipamento = ui::criar<ui::Grade>("grdEquipamento", aba);
    grdEquipamento->setMinimumHeight(90);
    v->addWidget(grdEquipamento, 1);

    for (QWidget* w : std::initializer_list<QWidget*>{txtEquipamentoReferencia, txtQuantidadeEquipamento,
                                                      txtValorEquipamento, txtNumeroSerieEquipamento})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtEquipamentoReferencia, [this](int& c) { gfAcionarBotao(btnRaioEquipamento, c); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtQuantidadeEquipamento, txtValorEquipamento, txtNumeroSerieEquipamento})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarEquipamento, c); });
    cmbProdutoEquipamento->definirEnterClica(true);
    connect(cmbProdutoEquipamento, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString digitado = cmbProdutoEquipamento->texto();
        msLimparEquipamento();
        cmbProdutoEquipamento->definirTexto(digitado);
        gfMontarComboProduto(cmbProdutoEquipamento, false, true, 0);
    });
    connect(cmbProdutoEquipamento, &ui::Combo::clique, this, [this] {
        escolherId(equipamento_.produtoId, 0);
        if (ui::Combo::navegandoComSetas() || cmbProdutoEquipamento->indice() < 0) return;
        escolherProdutoEquipamento(cmbProdutoEquipamento->dadoSelecionado());
    });
    connect(btnRaioEquipamento, &QPushButton::clicked, this, [this] {
        if (txtEquipamentoReferencia->text().trimmed().isEmpty()) return;
        // The lookup answers in the list's tag: 0 when it found nothing.
        const bool achou =
            gfLocalizarProdutoCodigo(txtEquipamentoReferencia->text().trimmed(), txtEquipamentoReferencia,
                                     lblEquipamentoReferencia, cmbProdutoEquipamento, 0, true);
        escolherId(equipamento_.produtoId, ui::tagCampo(cmbProdutoEquipamento));
        if (achou) escolherProdutoEquipamento(equipamento_.produtoId);
    });
    connect(btnBuscarProdutoEquipamento, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmprod"), {}); });
    connect(btnBinoculoSerie, &QPushButton::clicked, this, &frmOrcam::escolherSerieEquipamento);
    connect(btnGravarEquipamento, &QPushButton::clicked, this, &frmOrcam::gravarEquipamento);
    connect(btnExcluirEquipamento, &QPushButton::clicked, this, &frmOrcam::excluirEquipamento);
    connect(btnLimparEquipamento, &QPushButton::clicked, this, [this] {
        msLimparEquipamento();
        txtEquipamentoReferencia->setFocus();
    });
    connect(grdEquipamento, &ui::Grade::clique, this, &frmOrcam::msMontarEquipamento);
}

void frmOrcam::msLimparEquipamento()
{
    equipamento_ = {};
    for (QLineEdit* c :
         {txtEquipamentoReferencia, txtQuantidadeEquipamento, txtValorEquipamento, txtNumeroSerieEquipamento})
        c->clear();
    previa_tela::mostrarUnico(cmbProdutoEquipamento, {}, 0);
    for (QLabel* l : {panGradeEquipamento, panValorOriginalEquipamento, panNumeroSerieEquipamento}) l->clear();
    mostrarEscolhas();
    btnBinoculoSerie->setEnabled(false);
    btnExcluirEquipamento->setEnabled(false);
}

void frmOrcam::escolherProdutoEquipamento(long plProdutoId)
{
    lerCabecalho();
    pedidos::EquipamentoPrevia e;
    e.id = equipamento_.id;
    if (!pedidos::escolherProdutoEquipamento(previa_, e, plProdutoId, pedidos::escolhaGradeJanela())) {
        msLimparEquipamento();
        return;
    }
    // The serial chosen stays until one is chosen again.
    e.serieId = equipamento_.serieId;
    equipamento_ = e;
    mostrarEscolhas();
    txtEquipamentoReferencia->setText(e.codigo);
    panGradeEquipamento->setText(e.grade);
    panValorOriginalEquipamento->setText(gfFormatarValor(e.valorOriginal));
    txtValorEquipamento->setText(gfFormatarValor(e.valorOriginal));
    const bool serie = pedidos::produtoComSerieProprio(plProdutoId);
    txtNumeroSerieEquipamento->setVisible(!serie);
    panNumeroSerieEquipamento->setVisible(serie);
    btnBinoculoSerie->setVisible(serie);
    btnBinoculoSerie->setEnabled(serie);
    txtQuantidadeEquipamento->setFocus();
}

void frmOrcam::escolherSerieEquipamento()
{
    if (!ui::janelaRegistrada(QStringLiteral("frmPSerieOS"))) return;
    const long produto = equipamento_.produtoId;
    const QString descricao = cmbProdutoEquipamento->texto();
    const long cliente = previa_.cabecalho().pessoaId;
    comum::abrirModal(QStringLiteral("frmPSerieOS"), {.glParametro5 = 0, .gsParametro2 = QString()},
                      [&](ui::Formulario& f) {
                          if (auto* p = f.findChild<QLabel*>(QStringLiteral("panProduto"))) p->setText(descricao);
                          if (auto* p = f.findChild<QLineEdit*>(QStringLiteral("txtProduto")))
                              p->setText(QString::number(produto));
                          if (auto* c = f.findChild<QLineEdit*>(QStringLiteral("txtCliente")))
                              c->setText(QString::number(cliente));
                      });
    panNumeroSerieEquipamento->setText(glParametro5 > 0 ? gsParametro2 : QString());
    escolherId(equipamento_.serieId, glParametro5 > 0 ? glParametro5 : 0);
}

void frmOrcam::msMontarGridEquipamento()
{
    const QList<pedidos::EquipamentoPrevia> linhas =
        previa_.nova() ? QList<pedidos::EquipamentoPrevia>{} : pedidos::lerEquipamentosPrevia(previa_.id());
    grdEquipamento->limpar();
    grdEquipamento->definirColunas(7);
    grdEquipamento->definirLinhas(int(linhas.size()) + 1);
    grdEquipamento->definirSelecaoPorLinha(true);
    const std::pair<int, const char*> colunas[] =
        {{0, ""},       {0, ""},        {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"},
         {700, "Qtde"}, {700, "Medida"}};
    for (int c = 0; c < 7; ++c) {
        grdEquipamento->definirLarguraColuna(c, colunas[c].first);
        grdEquipamento->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].second));
        grdEquipamento->definirNegritoCelula(0, c, true);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::EquipamentoPrevia& e = linhas[i];
        const QStringList texto{QString::number(e.id),
                                QString(),
                                e.codigo,
                                QStringLiteral(" ") + e.descricao,
                                gfFormatarNumeroBrasil(e.valorUnitario, 5),
                                QString::number(e.quantidade),
                                e.unidade};
        for (int c = 0; c < 7; ++c) grdEquipamento->definirTextoMatriz(i + 1, c, texto[c]);
    }
}

void frmOrcam::msMontarEquipamento()
{
    const int linha = grdEquipamento->linha();
    if (linha <= 0 || !fraEquipamento->isEnabled()) return;
    const long id = grdEquipamento->textoMatriz(linha, 0).toLong();
    if (id <= 0) return;
    for (const pedidos::EquipamentoPrevia& e : pedidos::lerEquipamentosPrevia(previa_.id())) {
        if (e.id != id) continue;
        msLimparEquipamento();
        equipamento_ = e;
        if (e.serieId <= 0) equipamento_.serieId = 0;
        txtEquipamentoReferencia->setText(e.codigo);
        {
            // Showing the stored equipment is no new pick: its variant search must not open.
            const QSignalBlocker semEscolha(cmbProdutoEquipamento);
            previa_tela::mostrarUnico(cmbProdutoEquipamento, e.descricao, e.produtoId);
        }
        panGradeEquipamento->setText(e.gradeId > 0 ? e.grade : QString());
        mostrarEscolhas();
        panValorOriginalEquipamento->setText(gfFormatarValorUnitario(e.valorOriginal));
        txtValorEquipamento->setText(gfFormatarValorUnitario(e.valorUnitario));
        txtQuantidadeEquipamento->setText(gfFormatarQuantidade(e.quantidade));
        const bool serie = e.serieId > 0;
        txtNumeroSerieEquipamento->setVisible(!serie);
        panNumeroSerieEquipamento->setVisible(serie);
        btnBinoculoSerie->setVisible(serie);
        btnBinoculoSerie->setEnabled(serie);
        if (serie) {
            panNumeroSerieEquipamento->setText(e.numeroSerie);
        } else {
            txtNumeroSerieEquipamento->setText(e.numeroSerie);
        }
        btnExcluirEquipamento->setEnabled(true);
        txtEquipamentoReferencia->setFocus();
        return;
    }
}

void frmOrcam::gravarEquipamento()
{
    ui::CursorOcupado ocupado;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbProdutoEquipamento, lblEquipamentoReferencia, nivel, btnBuscarProdutoEquipamento))
        return;
    for (auto [campo, rotulo] : {std::pair{txtQuantidadeEquipamento, lblQuantidadeEquipamento},
                                 std::pair{txtValorEquipamento, lblValorEquipamento}}) {
        if (!gfConsistirCampoObrigatorio(campo, rotulo, nivel)) return;
        if (!gfConsistirCampoNumerico(campo, rotulo, nivel)) return;
    }
    QLabel* rotuloSerie = lblNumeroSerieEquipamento;
    if (!txtNumeroSerieEquipamento->isHidden()) {
        if (!gfConsistirCampoObrigatorio(txtNumeroSerieEquipamento, rotuloSerie, nivel)) return;
    } else if (!gfConsistirCampoSelecionado(panNumeroSerieEquipamento, rotuloSerie, txtValorEquipamento)) {
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Equipamento?"))) return;
    pedidos::EquipamentoPrevia e = equipamento_;
    if (!txtNumeroSerieEquipamento->isHidden()) e.serieId = 0;
    e.numeroSerie = e.serieId > 0 ? panNumeroSerieEquipamento->text() : txtNumeroSerieEquipamento->text();
    e.quantidade = previa_tela::numeroDigitado(txtQuantidadeEquipamento);
    e.valorUnitario = previa_tela::numeroDigitado(txtValorEquipamento);
    double origem = 0;
    gfLerNumeroBrasil(panValorOriginalEquipamento->text().trimmed(), &origem);
    e.valorOriginal = origem;
    comum::mostrarResultado(pedidos::gravarEquipamentoPrevia(previa_, e, permissao()), this);
    msMontarGridEquipamento();
    msLimparEquipamento();
    txtEquipamentoReferencia->setFocus();
}

void frmOrcam::excluirEquipamento()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Equipamento?"))) return;
    comum::mostrarResultado(pedidos::excluirEquipamentoPrevia(previa_, equipamento_.id, permissao()), this);
    msLimparEquipamento();
    msMontarGridEquipamento();
    txtEquipamentoReferencia->setFocus();
}
