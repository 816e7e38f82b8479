// The dispatch table: every menu entry sets exactly its mode values, in order
// (values before the window loads, the screen number after), and opens its window.
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"
#include "platform/ui/janelas.h"
#include "shell/menus.h"

#include <QHash>
#include <QPointer>

namespace {

struct Esperada {
    const char* entrada;
    const char* janela;
    bool modal;
    const char* valores; // "glParametro1=2 gsParametro1=V ..."
};

const Esperada kEsperadas[] = {
    {"mnuCliente", "frmcli", false, "glParametro1=0 gsParametro1=CAD glTelaID=2"},
    {"mnuFuncionario", "frmFunci", false, ""},
    {"mnuAlteracaoLote", "frmAlteracaoLote", false, ""},
    {"mnuGrupoProduto", "frmgprod", false, ""},
    {"mnuSubGrupoItem", "frmSGrPr", false, ""},
    {"mnuProduto", "frmprod", false, ""},
    {"mnuUnidadeMedida", "frmunime", false, ""},
    {"mnuMarca", "frmmarca", false, ""},
    {"mnuMotivoAcertoEstoque", "frmMotAc", false, ""},
    {"mnuPacoteVenda", "frmPVenda", false, ""},
    {"mnuTipoServico", "frmGServ", false, ""},
    {"mnuSubGrupoServico", "frmSGrSe", false, ""},
    {"mnuServicos", "frmServi", false, ""},
    {"mnuServicoFixo", "frmSMensal", false, ""},
    {"mnuUnidadeMedida2", "frmunime", false, ""},
    {"mnuTermoGarantia", "frmTGar", false, ""},
    {"mnuTipoObjeto", "frmTiObj", false, ""},
    {"mnuMsgRetencao", "frmMsnRe", false, ""},
    {"mnuGrupoUsuario", "frmGUsua", false, ""},
    {"mnuUsuarios", "frmUsuar", false, ""},
    {"mnuAlteracaoSenha", "frmasenh", false, ""},
    {"mnuPais", "frmpais", false, ""},
    {"mnuEstado", "frmestad", false, ""},
    {"mnuCidade", "frmcidad", false, ""},
    {"mnuBairro", "frmbairr", false, ""},
    {"mnuRoteiro", "frmRotei", false, ""},
    {"mnuGrPlanoConta", "frmPCGFi", false, ""},
    {"mnuAdministradoraCC", "frmAdmCC", false, ""},
    {"mnuBancos", "frmBanco", false, ""},
    {"mnuCentroCusto", "frmCCust", false, ""},
    {"mnuClassificacao", "frmClass", false, ""},
    {"mnuCondicaoPagamento", "frmCondP", false, ""},
    {"mnuNatureza", "frmNatur", false, ""},
    {"mnuCaixas", "frmCaixa", false, ""},
    {"mnuCarteiraCobranca", "frmCarte", false, ""},
    {"mnuContaMovimento", "frmConta", false, ""},
    {"mnuLancamentoPadrap", "frmAplicPadrao", false, ""},
    {"mnuLimiteCredito", "frmLimite", false, ""},
    {"mnuMoeda", "frmtmoed", false, ""},
    {"mnuPrevisaoOrcamentaria", "frmOrcamentaria", false, ""},
    {"mnuContaFixa", "frmCFixa", false, ""},
    {"mnuTabelaPrecoVenda", "frmTPreco", false, ""},
    {"mnuFaixaValor", "frmFaixa", false, ""},
    {"mnuTabelaPF", "frmImpPF", false, ""},
    {"mnuTipoOcorrencia", "frmTOcor", false, ""},
    {"mnuAtividade", "frmativi", false, ""},
    {"mnuHistoricoObservacao", "frmHistObs", false, ""},
    {"mnuAtividades", "frmAtiEx", false, ""},
    {"mnuEstadoCivil", "frmEstCi", false, ""},
    {"mnuFuncao", "frmFunco", false, ""},
    {"mnuGrauInstrucao", "frmGraIn", false, ""},
    {"mnuLocais", "frmLocal", false, ""},
    {"mnuPeriodicidades", "frmPerio", false, ""},
    {"mnuProjetos", "frmProje", false, ""},
    {"mnuContrato", "frmContr", false, "glTelaID=73"},
    {"mnuExtraContrato", "frmContG", false, ""},
    {"mnuGeracaoMensal", "frmSerMe", false, ""},
    {"mnuMovSaida", "frmVenda", false, "glParametro1=2 glParametro3=0 gsParametro1=V glTipoOperacao=1 gbRetorno=1 glTelaID=18"},
    {"mnuVendasRapidas", "frmVendaRapida", false, ""},
    {"mnuPrestacaoServico", "frmVenda", false, "glParametro1=2 glParametro3=0 gsParametro1=S glTipoOperacao=2 gbRetorno=0 glTelaID=143"},
    {"mnuProcessamentoServicoFixoMensal", "frmProcServ", false, ""},
    {"mnuVendaPrestacao", "frmVenda", false, "glParametro1=2 glParametro3=0 gsParametro1=VS glTipoOperacao=1 gbRetorno=1 glTelaID=145"},
    {"mnuOutrasSaidas", "frmVenda", false, "glParametro1=2 glParametro3=0 gsParametro1=OV glTipoOperacao=4 gbRetorno=0 glTelaID=146"},
    {"mnuOrdemServico", "frmOrcam", false, "glParametro1=2 glParametro3=0 gsParametro1=S gsParametro2=OS glTelaID=147"},
    {"mnuPedidoVenda", "frmOrcam", false, "glParametro1=2 glParametro3=0 gsParametro1=P gsParametro2=V glTelaID=49"},
    {"mnuPedidoServico", "frmOrcam", false, "glParametro1=2 glParametro3=0 gsParametro1=P gsParametro2=S glTelaID=148"},
    {"mnuPedidoVendaPrestacao", "frmOrcam", false, "glParametro1=2 glParametro3=0 gsParametro1=P gsParametro2=VS glTelaID=149"},
    {"mnuOrcamento", "frmOrcam", false, "glParametro1=2 gsParametro1=O gsParametro2=V glTelaID=150"},
    {"mnuOrcamentoServico", "frmOrcam", false, "glParametro1=2 gsParametro1=O gsParametro2=S glTelaID=151"},
    {"mnuOrcamentoVendaPrestacao", "frmOrcam", false, "glParametro1=2 gsParametro1=O gsParametro2=VS glTelaID=152"},
    {"mnuEntradaMercadoria", "frmVenda", false, "glParametro1=1 glParametro3=0 gsParametro1=V glTipoOperacao=5 gbRetorno=1 glTelaID=153"},
    {"mnuOutrasEntradas", "frmVenda", false, "glParametro1=1 glParametro3=0 gsParametro1=OV glTipoOperacao=6 gbRetorno=0 glTelaID=154"},
    {"mnuPedidoCompra", "frmOrcam", false, "glParametro1=1 glParametro3=0 gsParametro1=P gsParametro2=V glTelaID=155"},
    {"mnuEngenhariaProducao", "frmProducaoEngenharia", false, ""},
    {"mnuOrdemProducao", "frmOrPro", false, "gsParametro1=O glTelaID=53"},
    {"mnuControleProducao", "frmOrPro", false, "gsParametro1=C glTelaID=157"},
    {"mnuControleTerceiros", "frmContrBenef", true, ""},
    {"mnuRequisicaoItem", "frmReIte", false, ""},
    {"mnuAcertoEstoque", "frmAcert", false, ""},
    {"mnuAcertoProdutoReservado", "frmAceRe", false, ""},
    {"mnuControleItensSerie", "frmListProSer", false, ""},
    {"mnuAgenda", "frmCorre", false, ""},
    {"mnu_PesquisaClientes", "frmBCli", true, ""},
    {"mnuListaEstoque", "frmLisEs", false, "gbRetorno=0"},
    {"mnuListaDemonstrativoFiscal", "frmDemonstrativoMensal", false, ""},
    {"mnuListaFCI", "frmFCI", false, ""},
    {"mnuListaDIFAL", "frmDIFAL", false, ""},
    {"mnuGraficoFluxoCaixa", "frmGFcx", false, ""},
    {"mnuGraficoGerenciais", "frmGGer", false, ""},
    {"mnuContasReceber", "frmGerenciadorContas", false, "gsParametro1=Receber glTelaID=125"},
    {"mnuContasPagar", "frmGerenciadorContas", false, "gsParametro1=Pagar glTelaID=162"},
    {"mnuExtratosBancarios", "frmPExtr", false, ""},
    {"mnuControleCheque", "frmPCheque", false, ""},
    {"mnuDescontoTitulos", "frmDeTit", false, ""},
    {"mnuDevolucaoTituloNegociado", "frmDevTi", false, ""},
    {"mnuEmprestimo", "frmEmprestimo", false, ""},
    {"mnuFechamentoMes", "frmFecLt", false, ""},
    {"mnuReversaoFechamento", "frmRFech", false, ""},
    {"mnuRomaneio", "frmRomaneio", false, ""},
    {"mnuEmissaoNota", "frmENF", true, ""},
    {"mnuCancelamentoNotaFiscal", "frmCanNF", false, ""},
    {"mnuNFE", "frmNFeGerenciador", true, ""},
    {"mnuRPS", "frmGRPS", false, ""},
    {"mnuGerarArquivoNFS", "frmGNFSE", false, ""},
    {"mnuGerarArquivoNFSEstadual", "frmGNFEs", false, ""},
    {"mnuEDuplic", "frmEDupl", true, ""},
    {"mnuUnificarDuplicatas", "frmDPUni", false, ""},
    {"mnuEmissaoBoleto", "frmEBole", true, ""},
    {"mnuGeracaoRemessa", "frmRemes", false, ""},
    {"mnuComissoes", "frmComissao", false, ""},
    {"mnuCentralRelacionamento", "frmCRMCli", false, ""},
    {"mnuCartaCobranca", "frmCobra", false, ""},
    {"mnuRelContratoObjeto", "frmRelcon", false, ""},
    {"mnuRelComposicaoProduto", "frmRelCP", false, ""},
    {"mnuEtqCodBar", "frmRelET", false, ""},
    {"mnuRelProdutoLoteSerie", "frmRelLote", false, ""},
    {"mnuRegistroProducao", "frmRegistroProducao", false, ""},
    {"mnuRelOrdemServico", "frmRelOS", false, ""},
    {"mnuRelPedidoVenda", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=1 gsParametro1=P glTelaID=172"},
    {"mnuRelPedidoServico", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=2 gsParametro1=P glTelaID=173"},
    {"mnuRelPedidoVendaPrestacao", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=3 gsParametro1=P glTelaID=174"},
    {"mnuRelOrcamento", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=1 gsParametro1=O glTelaID=175"},
    {"mnuRelOrcamentoServico", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=2 gsParametro1=O glTelaID=176"},
    {"mnuRelOrcamentoVendaPrestacao", "frmRelVe", false, "glParametro1=2 glParametro2=0 glParametro3=3 gsParametro1=O glTelaID=177"},
    {"mnuRelPedidoCompra", "frmRelVe", false, "glParametro1=1 glParametro2=0 glParametro3=5 gsParametro1=P glTelaID=178"},
    {"mnuDemonstracao", "frmRelDF", false, ""},
    {"mnuRelPlano", "frmRelPl", false, ""},
    {"mnuRelFluxo", "frmReFlx", false, ""},
    {"mnuRelContas", "frmReExtr", false, ""},
    {"mnuRelatorioContasReceberLancamento", "frmRLanc", false, "gsParametro1=Receber glTelaID=106"},
    {"mnuRelatorioContasReceberBaixas", "frmRBLanc", false, "gsParametro1=Receber glTelaID=107"},
    {"mnuRelatorioContasPagarLancamentos", "frmRLanc", false, "gsParametro1=Pagar glTelaID=179"},
    {"mnuRelatorioContasPagarBaixas", "frmRBLanc", false, "gsParametro1=Pagar glTelaID=180"},
    {"mnuRelComissao", "frmRelCV", false, ""},
    {"mnuFinanceiroTabelaPreco", "frmRelTabPreco", false, ""},
    {"mnuRelAlocação", "frmRelAR", false, ""},
    {"mnuRelItemEstoque", "frmRelIE", false, ""},
    {"mnuRelReqItens", "frmRelRq", false, ""},
    {"mnuAuditoriaItensEstoque", "frmAuEst", false, ""},
    {"mnuRelProduto", "frmRelPr", false, ""},
    {"mnuRelInventarioCustoMedio", "frmRelIC", false, ""},
    {"mnuRelInventarioNumeroSerie", "frmRelILote", false, ""},
    {"mnuRelatorioVendas", "frmRelVe", false, "glParametro1=2 glParametro2=1 glParametro3=0 glTelaID=23"},
    {"mnuRelPrestacao", "frmRelVe", false, "glParametro1=2 glParametro2=2 glParametro3=0 glTelaID=181"},
    {"mnuRelVendaPrestacao", "frmRelVe", false, "glParametro1=2 glParametro2=3 glParametro3=0 glTelaID=182"},
    {"mnuRelOutrasSaidas", "frmRelVe", false, "glParametro1=3 glParametro2=4 glParametro3=0 glTelaID=183"},
    {"mnuRelatorioEntrada", "frmRelVe", false, "glParametro1=1 glParametro2=5 glParametro3=0 glTelaID=184"},
    {"mnuRelOutrasEntradas", "frmRelVe", false, "glParametro1=1 glParametro2=6 glParametro3=0 glTelaID=185"},
    {"mnuOcorrencia", "frmReOco", false, ""},
    {"mnuRelCliente", "frmRelCl", false, ""},
    {"mnuMalaDireta", "frmRelMa", false, ""},
    {"mnuAnaliseFinanceira", "frmRelAF", false, ""},
    {"mnuAnaliseCusto", "frmReCPr", false, ""},
    {"mnuAnaliseTrimestral", "frmReACV", false, ""},
    {"mnuMargemLucro", "frmRelML", false, ""},
    {"mnuRankProd", "frmRelRI", false, ""},
    {"mnuRelSaidaProduto", "frmRelProAnual", false, ""},
    {"mnuConfiguracoes", "frmConfi", true, "gbRetorno=0"},
    {"mnuConfDado", "frmcli", false, "gsParametro1=CONF glTelaID=186"},
    {"mnuConfContrato", "frmcCont", false, ""},
    {"mnuLayoutNF", "frmCNF", false, ""},
    {"mnuLayouPedidoVenda", "frmCPvda", false, ""},
    {"mnuConfImpressoraBarra", "frmConCB", true, ""},
    {"mnuEnvioEmail", "frmEBemail", true, ""},
    {"mnuExclusaoEmLoteItensEstoque", "frmProEx", false, ""},
    {"mnuExpArquivosSintegra", "frmSintegra", false, ""},
    {"mnuExpArquivosImportarWeb", "frmProdutoWeb", true, "glParametro2=3"},
    {"mnuExpArquivosExportarWeb", "frmProdutoWeb", true, "glParametro2=2"},
    {"mnuImportarIBTP", "frmClassImportar", false, ""},
    {"mnuImportarXMLEntrada", "frmImpXMLEntrada", false, ""},
    {"mnuBackupBase", "frmBack", true, ""},
    {"mnuManual", "frmAjuda", true, ""},
    {"mnuVersao", "frmCVersao", true, ""},
    {"mnuSobre", "frmSob", true, ""},
};

// The values as a window sees them: at its load, and when it is shown.
struct Leitura {
    long p1, p2, p3, tipoOperacao, telaID;
    QString s1, s2;
    bool retorno;
};

Leitura lerAgora()
{
    return {glParametro1, glParametro2, glParametro3, glTipoOperacao, glTelaID, gsParametro1, gsParametro2, gbRetorno};
}

class Gravadora : public ui::Formulario {
public:
    Leitura naCarga{};
    Leitura aoMostrar{};
    int cargas = 0;

protected:
    void aoCarregar() override
    {
        ++cargas;
        naCarga = lerAgora();
    }
    void showEvent(QShowEvent* e) override
    {
        aoMostrar = lerAgora();
        ui::Formulario::showEvent(e);
    }
};

class Despacho : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        for (const Esperada& e : kEsperadas)
            registrar(QString::fromLatin1(e.janela));
        registrar("frmLisPre");
        registrar("frmFCaix");
    }
    void TearDown() override
    {
        for (const QString& nome : ui::janelasRegistradas())
            ui::removerRegistroJanela(nome);
        gfDefinirValidacaoUsuario(nullptr);
        gfRestaurarGlobais();
        TesteTela::TearDown();
    }
    void registrar(const QString& nome)
    {
        ui::registrarJanela(nome, [this, nome]() -> ui::Formulario& {
            QPointer<Gravadora>& g = janelas_[nome];
            if (!g) {
                g = new Gravadora;
                g->setObjectName(nome);
                g->definirFilhoMdi(false);
                g->carregar();
                criadas_.append(nome);
            }
            return *g;
        });
    }
    void sentinelas(bool retorno)
    {
        glParametro1 = glParametro2 = glParametro3 = glTipoOperacao = glTelaID = -99;
        gsParametro1 = gsParametro2 = "?";
        gbRetorno = retorno;
    }
    void fecharTodas()
    {
        for (auto& g : janelas_)
            if (g)
                g->descarregar();
        ui::teste::processarEventos();
        criadas_.clear();
    }

    QHash<QString, QPointer<Gravadora>> janelas_;
    QStringList criadas_;
};

TEST_F(Despacho, CadaEntradaDefineExatamenteSeusValores)
{
    for (bool retornoInicial : {true, false}) {
        for (const Esperada& e : kEsperadas) {
            SCOPED_TRACE(e.entrada);
            const QString janela = QString::fromLatin1(e.janela);
            ASSERT_TRUE(gfEntradaDisponivel(QString::fromUtf8(e.entrada)));
            sentinelas(retornoInicial);
            Leitura noModal{};
            if (e.modal)
                roteiro().esperarModal([&](QDialog&) { noModal = lerAgora(); return 0; }, janela);
            gfExecutarMenu(QString::fromUtf8(e.entrada));
            ASSERT_EQ(criadas_, QStringList{janela});
            Gravadora& g = *janelas_[janela];
            const Leitura carga = g.naCarga;
            const Leitura vista = e.modal ? noModal : g.aoMostrar;

            Leitura esperadaCarga{-99, -99, -99, -99, -99, "?", "?", retornoInicial};
            long tela = -99;
            for (const QString& par : QString::fromUtf8(e.valores).split(' ', Qt::SkipEmptyParts)) {
                const QString nome = par.section('=', 0, 0), valor = par.section('=', 1);
                if (nome == "glParametro1")
                    esperadaCarga.p1 = valor.toLong();
                else if (nome == "glParametro2")
                    esperadaCarga.p2 = valor.toLong();
                else if (nome == "glParametro3")
                    esperadaCarga.p3 = valor.toLong();
                else if (nome == "glTipoOperacao")
                    esperadaCarga.tipoOperacao = valor.toLong();
                else if (nome == "gsParametro1")
                    esperadaCarga.s1 = valor;
                else if (nome == "gsParametro2")
                    esperadaCarga.s2 = valor;
                else if (nome == "gbRetorno")
                    esperadaCarga.retorno = valor == "1";
                else if (nome == "glTelaID")
                    tela = valor.toLong();
                else
                    ADD_FAILURE() << "variável desconhecida " << nome.toStdString();
            }
            // At load: every mode value in place, the screen number not yet.
            EXPECT_EQ(carga.p1, esperadaCarga.p1);
            EXPECT_EQ(carga.p2, esperadaCarga.p2);
            EXPECT_EQ(carga.p3, esperadaCarga.p3);
            EXPECT_EQ(carga.tipoOperacao, esperadaCarga.tipoOperacao);
            EXPECT_EQ(carga.s1, esperadaCarga.s1);
            EXPECT_EQ(carga.s2, esperadaCarga.s2);
            EXPECT_EQ(carga.retorno, esperadaCarga.retorno);
            EXPECT_EQ(carga.telaID, -99);
            // Shown: the screen number too.
            EXPECT_EQ(vista.telaID, tela);
            EXPECT_EQ(glTelaID, tela);
            fecharTodas();
        }
    }
}

TEST_F(Despacho, JanelasDeVariosModosRecebemALegendaDaEntrada)
{
    gfExecutarMenu("mnuOutrasEntradas");
    EXPECT_EQ(janelas_["frmVenda"]->windowTitle(), "Outras Entradas (Devoluções, Remessas ou Brindes)");
    gfExecutarMenu("mnuRelatorioVendas");
    EXPECT_EQ(janelas_["frmRelVe"]->windowTitle(), "Relatório de Vendas");
    // A second entry on an open window changes its caption and values, not its mode.
    gfExecutarMenu("mnuEntradaMercadoria");
    EXPECT_EQ(janelas_["frmVenda"]->cargas, 1);
    EXPECT_EQ(janelas_["frmVenda"]->windowTitle(), "Entradas de Itens");
    EXPECT_EQ(glTelaID, 153);
}

TEST_F(Despacho, ListaDePrecosDeixaOParametroVazioDepois)
{
    gsParametro1 = "x";
    gbRetorno = true;
    gfExecutarMenu("mnuListaPrecos");
    EXPECT_EQ(janelas_["frmLisPre"]->naCarga.s1, "Lista de Preços");
    EXPECT_FALSE(janelas_["frmLisPre"]->naCarga.retorno);
    EXPECT_TRUE(gsParametro1.isEmpty());
}

TEST_F(Despacho, BotoesDaBarraRodamAsEntradas)
{
    gfExecutarBotaoBarra("btnItem");
    EXPECT_EQ(criadas_, QStringList{"frmprod"});
    fecharTodas();
    for (const char* nada : {"btnMenu", "", "btnInexistente"}) {
        gfExecutarBotaoBarra(nada);
        EXPECT_TRUE(criadas_.isEmpty()) << nada;
    }
    // The floating box: shown, then hidden.
    registrar("frmExtraBox");
    gfExecutarBotaoBarra("btnMenuMovel");
    ASSERT_TRUE(janelas_["frmExtraBox"]);
    EXPECT_TRUE(janelas_["frmExtraBox"]->isVisible());
}

TEST_F(Despacho, EntradasSemJanelaNaoAbremNada)
{
    ui::removerRegistroJanela("frmcli");
    EXPECT_FALSE(gfEntradaDisponivel("mnuCliente"));
    glTelaID = 5;
    gfExecutarMenu("mnuCliente");
    EXPECT_TRUE(criadas_.isEmpty());
    EXPECT_EQ(glTelaID, 5); // nothing was set either
    gfExecutarMenu("mnuExpArquivosNotasFiscais");
    EXPECT_TRUE(criadas_.isEmpty());
}

TEST_F(Despacho, FrenteDeCaixaSemOperadorConfirmadoNaoAbreNada)
{
    int pedidos = 0;
    gfDefinirValidacaoUsuario([&] {
        ++pedidos;
        gbRetorno = false;
    });
    gfExecutarMenu("mnuFrenteCaixa"); // no connection: a count would throw
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(criadas_.isEmpty());
}

TEST_F(Despacho, BarraTemVinteEQuatroBotoesNumerados)
{
    const auto& botoes = menus::botoesBarra();
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(botoes[size_t(i)].numero, i + 1);
    for (const auto& b : botoes)
        if (*b.entrada) {
            EXPECT_NE(menus::procurarEntrada(b.entrada), nullptr) << b.entrada;
        }
}

} // namespace

TEST(RegrasMenu, AtividadesPedemUmDigitoDeCadaGrupo)
{
    struct Caso {
        const char* grupos;
        int tipoEmpresa;
        bool visivel;
    };
    const Caso casos[] = {{"", 0, true}, {"1", 1234, true}, {"1", 234, false}, {"12", 2, true}, {"124", 4, true}, {"124", 3, false}, {"12 3", 13, true}, {"12 3", 23, true}, {"12 3", 12, false}, {"12 3", 3, false}, {"4", 0, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(menus::atividadesPresentes(menus::Atividades{c.grupos}, c.tipoEmpresa), c.visivel)
            << c.grupos << " / " << c.tipoEmpresa;
    EXPECT_TRUE(menus::notaPresente(menus::Nota::Qualquer, true));
    EXPECT_TRUE(menus::notaPresente(menus::Nota::Unificada, true));
    EXPECT_FALSE(menus::notaPresente(menus::Nota::Unificada, false));
    EXPECT_TRUE(menus::notaPresente(menus::Nota::Separada, false));
    EXPECT_FALSE(menus::notaPresente(menus::Nota::Separada, true));
}
