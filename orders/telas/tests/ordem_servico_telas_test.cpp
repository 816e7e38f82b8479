// A service order through its windows: the save check refusing field by field in its order,
// the call stamped, an equipment line with the client's serial from the picker, a service on it
// in the technical analysis and the draft's totals on return, the administrator's release of
// the approved order; the maintenance history checking its own screen; and a reopened analysis
// and history row saving the ids they hold, whatever their lists' tags say.
#include "common/consultas.h"
#include "common/globais.h"
#include "orders/analise_tecnica.h"
#include "orders/controle_servico.h"
#include "orders/equipamentos_previa.h"
#include "orders/gravacao_previa.h"
#include "orders/ordem_servico.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcamOS.h"
#include "orders/telas/frmOrcamServExec.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "schema/fixture/janela_teste.h"
#include "stock/telas/frmListProSer.h"
#include "stock/telas/frmPSerieOS.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "transactions/tests/venda_teste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>

namespace pedidos::teste_os {
namespace {

const bool telasDaOrdemServico = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

class TelasOrdemServico : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        gfRegistrarJanelasEstoque();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        dados->pessoa(300, 1, "Técnico João de Goiânia", "39053344705", "", {3}, 0);
        executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (300, 7, 1)");
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(901, 'Hora', 'hr', 7), (903, 'Quilômetro', 'KM', 7)");
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, UnidadeMedidaID, UnidadeOperacionalID) VALUES "
                 "(1, 'Veículo', 903, 7)");
        executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Tramontina', 7)");
        executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, PercentualISS, "
                 "PercentualPIS, PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, "
                 "RetencaoINSS, RetencaoPIS, RetencaoIRRF, UnidadeOperacionalID, CentroCustoID) VALUES (1, 'S1', "
                 "'Mão de obra técnica', 901, 60, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1)");
        dados->produto(3, "P3", "Furadeira de impacto", 250, 0, "000");
        executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, PessoaID, DataVenda, "
                 "UnidadeOperacionalID) VALUES (15, 3, 101, 100, '2023-11-20', 7), (16, 3, 102, 100, "
                 "'2023-11-20', 7), (17, 3, 103, 101, '2023-11-20', 7)");
    }
    void TearDown() override
    {
        gfDefinirLiberacaoAdministrador({});
        for (const char* nome :
             {"frmOrcam", "frmAPed", "frmCoOrc", "frmOrcamOS", "frmOrcamServExec", "frmPSerieOS", "frmListProSer"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    frmOrcam& abrirOrdemServico()
    {
        glParametro1 = 2;
        gsParametro1 = QStringLiteral("S");
        gsParametro2 = QStringLiteral("OS");
        glTelaID = 147;
        auto& f = ui::formulario<frmOrcam>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A stored service order of the São Paulo client with the client's furadeira (serial 102).
    Previa ordemGravada()
    {
        Previa p = novaPrevia(modoDaAbertura(2, kOrdemServico, QStringLiteral("OS"), 147));
        transacoes::CabecalhoVenda& c = p.cabecalho();
        c.centroCustoId = 1;
        c.vendedorId = transacoes::teste::kVendedor;
        c.tipoLancamentoId = 1;
        c.condicaoPagamentoId = transacoes::teste::kCondicao3060;
        c.endereco.bairroId = transacoes::teste::kSe;
        c.endereco.estadoId = transacoes::teste::kSP;
        p.planoContaId = transacoes::teste::kContaVendas;
        p.cliente.pessoaId = transacoes::teste::kCliente;
        p.cliente.nome = QStringLiteral("Cliente de São Paulo");
        p.os.tecnicoId = kTecnico;
        p.os.tipoObjetoId = 1;
        p.os.marcaId = 1;
        p.os.marcadorAtual = QStringLiteral("45200");
        p.os.identificacao = QStringLiteral("Furadeira da obra na Sé");
        p.os.defeitos = QStringLiteral("Não liga");
        carimbarChamado(p, QTime(9, 15));
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        EquipamentoPrevia e;
        e.produtoId = 3;
        e.serieId = 16;
        e.quantidade = 1;
        e.valorUnitario = 250;
        EXPECT_TRUE(gravarEquipamentoPrevia(p, e, 1).ok);
        return p;
    }
    // The analysis as the draft window opens it: the order's number, the client and its state.
    frmOrcamOS& abrirAnalise(const Previa& p)
    {
        frmOrcamOS::definirPermissaoChamador(1);
        glParametro4 = p.numero;
        auto& a = ui::formulario<frmOrcamOS>();
        a.definirCliente(transacoes::teste::kCliente, transacoes::teste::kSP, QStringLiteral("SP"));
        ui::teste::mostrar(&a);
        clicarCelula(a.grdEquipamento, 1, 1);
        return a;
    }
    void segundoServico()
    {
        executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, PercentualISS, "
                 "PercentualPIS, PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, "
                 "RetencaoINSS, RetencaoPIS, RetencaoIRRF, UnidadeOperacionalID, CentroCustoID) VALUES (2, 'S2', "
                 "'Revisão elétrica', 901, 80, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1)");
    }
    static constexpr long kTecnico = 300, kTecnica = 301;
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(TelasOrdemServico, DoChamadoAAnaliseEALiberacaoDoAdministrador)
{
    frmOrcam& f = abrirOrdemServico();
    EXPECT_TRUE(f.fraOS->isVisible());
    EXPECT_TRUE(f.tabLinhas->abaVisivel(0));
    EXPECT_FALSE(f.btnAnalisar->isEnabled());
    EXPECT_FALSE(f.fraEquipamento->isEnabled());
    EXPECT_FALSE(f.txtMarcadorAtual->isEnabled());
    f.cmbCliente->setEditText(QStringLiteral("Cliente de S"));
    ASSERT_TRUE(escolherTexto(f.cmbCliente, QStringLiteral("Cliente de São Paulo")));

    // Each refusal names the next field in the check's order; nothing is written meanwhile.
    const std::pair<const char*, std::function<void()>> passos[] = {
        {"Técnico",
         [&] {
             f.cmbTecnico->setEditText(QStringLiteral("Téc"));
             EXPECT_TRUE(escolherTexto(f.cmbTecnico, QStringLiteral("Técnico João de Goiânia")));
         }},
        {"Objeto",
         [&] {
             EXPECT_TRUE(escolherTexto(f.cmbObjeto, QStringLiteral("Veículo")));
             EXPECT_EQ(f.lblMarcadorAtual->text(), QStringLiteral("KM Atual"));
         }},
        {"Marca", [&] { EXPECT_TRUE(escolherTexto(f.cmbMarca, QStringLiteral("Tramontina"))); }},
        {"KM Atual", [&] { substituirTexto(f.txtMarcadorAtual, QStringLiteral("45 mil")); }},
        {"KM Atual", [&] { substituirTexto(f.txtMarcadorAtual, QStringLiteral("45200")); }},
        {"Identificação", [&] { f.txtIdentificacao->setText(QStringLiteral("Caminhão da obra em Goiânia")); }},
        {"Motivo do Serviço", [&] { f.txtMotivo->setPlainText(QStringLiteral("Freio dianteiro com ruído")); }},
        {"Vendedor",
         [&] {
             f.cmbVendedor->setEditText(QStringLiteral("Vend"));
             EXPECT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
         }},
        {"Tipo Pgto", [&] { EXPECT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata"))); }},
        {"Condição Pgto", [&] { EXPECT_TRUE(escolherTexto(f.cmbCondicao, QStringLiteral("- Diversos"))); }},
        {"Plano de Conta",
         [&] {
             f.cmbPlanoConta->setEditText(QStringLiteral("V"));
             EXPECT_TRUE(escolherTexto(f.cmbPlanoConta, QStringLiteral("Vendas de Mercadorias/Produtos")));
         }},
    };
    for (const auto& [rotulo, corrigir] : passos) {
        SCOPED_TRACE(rotulo);
        clicar(f.btnGravar);
        EXPECT_TRUE(janela.rodape.contains(QString::fromUtf8(rotulo))) << janela.rodape.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM OrdemServico"), 0);
        corrigir();
    }
    // The call typed is replaced by the working date and the clock's time.
    f.txtDataChamado->definirTexto(QStringLiteral("01/01/2020"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long os = f.txtNumero->text().toLong();
    ASSERT_GT(os, 0);
    EXPECT_EQ(celula("SELECT DataChamado FROM OrdemServico WHERE OrdemServicoID = ?", {qlonglong(os)}).toDate(),
              QDate(2024, 3, 1));
    EXPECT_EQ(texto("SELECT MarcadorAtual FROM OrdemServico WHERE OrdemServicoID = ?", {qlonglong(os)}),
              QStringLiteral("45200"));
    EXPECT_EQ(f.txtDataChamado->texto(), QStringLiteral("01/03/2024"));
    EXPECT_TRUE(f.btnAnalisar->isEnabled());
    EXPECT_TRUE(f.fraEquipamento->isEnabled());

    // The equipment: the client's own serial from the picker, required before the save.
    f.tabLinhas->definirAbaAtual(0);
    substituirTexto(f.txtEquipamentoReferencia, QStringLiteral("P3"));
    clicar(f.btnRaioEquipamento);
    EXPECT_EQ(f.panValorOriginalEquipamento->text(), QStringLiteral("250,00"));
    EXPECT_TRUE(f.txtNumeroSerieEquipamento->isHidden());
    substituirTexto(f.txtQuantidadeEquipamento, QStringLiteral("1"));
    clicar(f.btnGravarEquipamento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Número de Série deve ser selecionado."));
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = dynamic_cast<frmPSerieOS&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.panProduto->text(), QStringLiteral("Furadeira de impacto"));
            EXPECT_EQ(p.grdProduto->linhas(), 3); // 101 and 102; 103 is another client's
            clicarCelula(p.grdProduto, 2, 5, true);
            return 0;
        },
        QStringLiteral("frmPSerieOS"));
    clicar(f.btnBinoculoSerie);
    EXPECT_EQ(f.panNumeroSerieEquipamento->text(), QStringLiteral("102"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Equipamento?"), ui::Resposta::Sim);
    clicar(f.btnGravarEquipamento);
    ASSERT_EQ(f.grdEquipamento->linhas(), 2);
    EXPECT_EQ(f.grdEquipamento->textoMatriz(1, 2), QStringLiteral("P3"));
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM PreviaTransacaoEquipamento"), 16);
    EXPECT_EQ(f.panTotalPrevia->text(), QStringLiteral("0,00"));

    // The analysis: an hour and a half of labour on the equipment; the totals on return.
    roteiro().esperarModal(
        [this, os](QDialog& d) {
            auto& a = dynamic_cast<frmOrcamOS&>(d);
            ui::teste::mostrar(&a);
            EXPECT_EQ(a.panOS->text(), numeroOSTexto(os));
            EXPECT_EQ(a.panCliente->text(), QStringLiteral("100"));
            EXPECT_EQ(ui::tag(a.panUF).toLong(), transacoes::teste::kSP);
            // The client and its state are the ones the draft handed over, whatever the hidden
            // panels say afterwards.
            a.panCliente->setText(QString::number(transacoes::teste::kClienteMG));
            ui::definirTag(a.panUF, transacoes::teste::kGO);
            EXPECT_FALSE(a.fraServico->isEnabled());
            clicarCelula(a.grdEquipamento, 1, 1);
            EXPECT_TRUE(a.fraServico->isEnabled());
            a.tabProdutosServicos->definirAbaAtual(1);
            substituirTexto(a.txtServico, QStringLiteral("S1"));
            clicar(a.btnRaioServico);
            EXPECT_EQ(a.analise().clienteId, transacoes::teste::kCliente);
            EXPECT_EQ(a.analise().estadoId, transacoes::teste::kSP);
            EXPECT_EQ(a.txtDataServico->texto(), QStringLiteral("01/03/2024"));
            EXPECT_EQ(a.txtDataGarantia->texto(), QStringLiteral("30/05/2024"));
            substituirTexto(a.txtQuantidadeServico, QStringLiteral("1,30"));
            const QString pergunta = QStringLiteral("Confirma a gravação do Servico/Mão de Obras?");
            roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
            clicar(a.btnServicoGravar);
            EXPECT_EQ(a.grdServico->linhas(), 2);
            EXPECT_EQ(a.grdServico->textoMatriz(1, 5), QStringLiteral("30/05/2024"));
            // A conclusion asks for the solution before the analysis is saved.
            a.txtDataConclusao->definirTexto(QStringLiteral("08/03/2024"));
            clicar(a.btnGravar);
            EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Solução Adotada")));
            a.txtSolucao->setPlainText(QStringLiteral("Troca das pastilhas"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            clicar(a.btnGravar);
            EXPECT_EQ(a.grdEquipamento->textoMatriz(1, 7), QStringLiteral("08/03/2024"));
            clicar(a.btnSair);
            return 0;
        },
        QStringLiteral("frmOrcamOS"));
    clicar(f.btnAnalisar);
    EXPECT_EQ(f.panTotalServicos->text(), QStringLiteral("90,00"));
    EXPECT_EQ(f.txtSolucao->toPlainText(), QStringLiteral("Troca das pastilhas"));

    // Approved; then a user outside the administrators' group saves it only with the release.
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    confirmarGravacao();
    clicar(f.btnGravar);
    glGrupoUsuarioID = 5;
    gfDefinirLiberacaoAdministrador([] { gbRetorno = false; });
    clicar(f.btnGravar); // refused without a question
    gfDefinirLiberacaoAdministrador([] {
        gbRetorno = true;
        glParametro1 = 1;
    });
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT UsuarioAdmPermissao FROM PreviaTransacao"), 1);
}

// A reopened analysis saves its technician, and the part and the service lines shown again
// their products and services, from what the window holds: stale tags on the lists and code
// boxes neither pick another item nor turn a stored line into a new one.
TEST_F(TelasOrdemServico, AnaliseReabertaGravaPeloModeloOsIdsEscolhidos)
{
    dados->pessoa(kTecnica, 1, "Técnica Luíza de Goiânia", "71460238001", "", {3}, 0);
    executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
             {qlonglong(kTecnica)});
    dados->produto(4, "P4", "Compressor de ar", 1200, 0, "000");
    segundoServico();
    const Previa p = ordemGravada();
    const long equipamento = numero("SELECT PreviaTransacaoEquipamentoID FROM PreviaTransacaoEquipamento");

    // A part and a service on the equipment, then the window closed.
    struct Linha {
        int aba;
        QLineEdit *codigo, *quantidade;
        QPushButton *raio, *gravar;
        ui::Combo* lista;
        ui::Grade* grade;
        const char *pergunta, *tabela, *coluna;
        const char *codigoGravado, *descricaoGravada, *codigoEscolhido;
        long gravado, escolhido;
    };
    auto linhas = [](frmOrcamOS& a) {
        const char* const produto = "Confirma a gravação do Produto/Item?";
        const char* const servico = "Confirma a gravação do Servico/Mão de Obras?";
        return std::array<Linha, 2>{Linha{0, a.txtProduto, a.txtQuantidade, a.btnRaioProduto, a.btnGravarProduto,
                                          a.cmbProduto, a.grdProduto, produto, "PreviaTransacaoProduto", "ProdutoID",
                                          "P3", "Furadeira de impacto", "P4", 3, 4},
                                    Linha{1, a.txtServico, a.txtQuantidadeServico, a.btnRaioServico, a.btnServicoGravar,
                                          a.cmbServico, a.grdServico, servico, "PreviaTransacaoServico", "ServicoID",
                                          "S1", "Mão de obra técnica", "S2", 1, 2}};
    };
    frmOrcamOS* a = &abrirAnalise(p);
    for (const Linha& l : linhas(*a)) {
        a->tabProdutosServicos->definirAbaAtual(l.aba);
        substituirTexto(l.codigo, QString::fromUtf8(l.codigoGravado));
        clicar(l.raio);
        substituirTexto(l.quantidade, QStringLiteral("1"));
        roteiro().esperarMensagem(QString::fromUtf8(l.pergunta), ui::Resposta::Sim);
        clicar(l.gravar);
    }
    clicar(a->btnSair);

    a = &abrirAnalise(p);
    EXPECT_EQ(a->analise().tecnicoId, kTecnico);
    EXPECT_EQ(a->cmbTecnico->tag().toLong(), kTecnico);
    a->cmbTecnico->setEditText(QStringLiteral("Técnica"));
    ASSERT_TRUE(escolherTexto(a->cmbTecnico, QStringLiteral("Técnica Luíza de Goiânia")));
    EXPECT_EQ(a->analise().tecnicoId, kTecnica);
    a->cmbTecnico->definirTag(kTecnico);
    confirmarGravacao();
    clicar(a->btnGravar);
    EXPECT_EQ(numero("SELECT TecnicoID FROM OrdemServico WHERE OrdemServicoID = ?", {qlonglong(p.numero)}), kTecnica);

    for (const Linha& l : linhas(*a)) {
        SCOPED_TRACE(l.tabela);
        a->tabProdutosServicos->definirAbaAtual(l.aba);
        ASSERT_EQ(l.grade->linhas(), 2);
        const long id = l.grade->textoMatriz(1, 0).toLong();
        clicarCelula(l.grade, 1, 1);
        EXPECT_EQ(l.lista->texto(), QString::fromUtf8(l.descricaoGravada));
        EXPECT_EQ(ui::tag(l.codigo).toLong(), id);
        EXPECT_EQ(l.lista->tag().toLong(), l.gravado);
        substituirTexto(l.codigo, QString::fromUtf8(l.codigoEscolhido));
        clicar(l.raio);
        EXPECT_EQ(l.lista->tag().toLong(), l.escolhido);
        ui::definirTag(l.codigo, 0L);
        l.lista->definirTag(l.gravado);
        substituirTexto(l.quantidade, QStringLiteral("2"));
        roteiro().esperarMensagem(QString::fromUtf8(l.pergunta), ui::Resposta::Sim);
        clicar(l.gravar);
        const QString onde = QStringLiteral(" FROM %1 WHERE PreviaTransacaoEquipamentoID = ?").arg(l.tabela);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*)") + onde, {qlonglong(equipamento)}), 1);
        EXPECT_EQ(numero(QStringLiteral("SELECT %1").arg(QLatin1String(l.coluna)) + onde, {qlonglong(equipamento)}),
                  l.escolhido);
        EXPECT_EQ(l.grade->textoMatriz(1, 0).toLong(), id);
    }
    EXPECT_EQ(roteiro().pendentes(), 0);
}

// A stored row of the maintenance history reopened saves in its place with the service chosen
// again; stale tags on the frame and the list change neither.
TEST_F(TelasOrdemServico, ControleReabertoGravaPeloModeloSuaLinhaESeuServico)
{
    segundoServico();
    const std::optional<ItemSerie> item = lerItemSerie(16);
    ASSERT_TRUE(item);
    ControleServico guardado;
    guardado.servicoId = 1;
    guardado.ordemServico = QStringLiteral("Balcão 77");
    guardado.dataServico = QDate(2024, 4, 2);
    guardado.dataGarantia = QDate(2024, 7, 2);
    ASSERT_TRUE(gravarControleServico(*item, guardado, 1).ok);
    ASSERT_GT(guardado.id, 0);

    auto& c = ui::formulario<frmOrcamServExec>();
    c.definirSerie(16);
    ui::teste::mostrar(&c);
    ASSERT_EQ(c.grdLista->linhas(), 2);
    clicarCelula(c.grdLista, 1, 1);
    EXPECT_EQ(ui::tag(c.fraServico).toLong(), guardado.id);
    EXPECT_EQ(c.cmbServico->tag().toLong(), 1);
    EXPECT_EQ(c.txtOrdemServico->text(), QStringLiteral("Balcão 77"));
    substituirTexto(c.txtServico, QStringLiteral("S2"));
    clicar(c.btnRaioServico);
    EXPECT_EQ(c.cmbServico->tag().toLong(), 2);
    ui::definirTag(c.fraServico, 0L);
    c.cmbServico->definirTag(1);
    c.txtOrdemServico->setText(QStringLiteral("Balcão 78"));
    confirmarGravacao();
    clicar(c.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), 1);
    const QVariantList linha{qlonglong(guardado.id)};
    EXPECT_EQ(numero("SELECT ServicoID FROM PreviaControleServico WHERE PreviaControleServicoID = ?", linha), 2);
    EXPECT_EQ(texto("SELECT OrdemServico FROM PreviaControleServico WHERE PreviaControleServicoID = ?", linha),
              QStringLiteral("Balcão 78"));
    EXPECT_EQ(c.grdLista->textoMatriz(1, 2), QStringLiteral("Revisão elétrica"));
}

// "Controlar" in the serial list hands its item to the maintenance window; a stale tag on the
// frame, met when the window becomes active again, does not change the item shown.
TEST_F(TelasOrdemServico, ControleRecebeDaListaDeSeriesOSeuItem)
{
    auto& l = ui::formulario<frmListProSer>();
    ui::teste::mostrar(&l);
    l.optProcurar->marcar(2);
    substituirTexto(l.txtProduto, QStringLiteral("102"));
    clicar(l.btnRaioPesquisa);
    ASSERT_EQ(l.grdLista->linhas(), 2);
    clicarCelula(l.grdLista, 1, 4);
    clicar(l.btnControlar);
    frmOrcamServExec* c = ui::formularioCarregado<frmOrcamServExec>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->serie(), 16);
    EXPECT_EQ(ui::tag(c->fraControle).toLong(), 16);
    c->ativar();
    EXPECT_EQ(c->panNumeroSerie->text(), QStringLiteral("102"));
    ui::definirTag(c->fraControle, 17L);
    l.ativar();
    c->ativar();
    EXPECT_EQ(c->serie(), 16);
    EXPECT_EQ(c->panNumeroSerie->text(), QStringLiteral("102"));
    EXPECT_EQ(c->panCliente->text(), QStringLiteral("CLIENTE DE SÃO PAULO"));
}

// F5, F6 and F7 bring the equipment, product and service tabs forward from any field.
TEST_F(TelasOrdemServico, TeclasDeFuncaoTrazemAsAbas)
{
    frmOrcam& f = abrirOrdemServico();
    const std::pair<Qt::Key, int> casos[] = {{Qt::Key_F7, 2}, {Qt::Key_F6, 1}, {Qt::Key_F5, 0}};
    for (const auto& [tecla, aba] : casos) {
        ASSERT_TRUE(f.tabLinhas->abaVisivel(aba));
        ui::teste::teclar(f.cmbCliente, tecla);
        EXPECT_EQ(f.tabLinhas->currentIndex(), aba) << tecla;
    }
}

TEST_F(TelasOrdemServico, ControleDeManutencoesVerificaSuaPropriaTela)
{
    const long tela = numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmOrcamServExec'");
    ASSERT_GT(tela, 0);
    executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Oficina')");
    glGrupoUsuarioID = 5;
    auto abrirControle = [this] {
        auto& c = ui::formulario<frmOrcamServExec>();
        c.definirSerie(16);
        return &c;
    };
    // No right on the screen: the window says so and closes.
    roteiro().esperarMensagem(QStringLiteral("Acesso não permitido à tela Controlar."), ui::Resposta::Ok);
    QPointer<frmOrcamServExec> negado = abrirControle();
    ui::teste::mostrar(negado);
    EXPECT_TRUE(!negado || !negado->carregado());

    // Reading only: the item and its history show, a save is refused and writes nothing.
    executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) VALUES (?, 5, "
             "0, 1)",
             {qlonglong(tela)});
    frmOrcamServExec* c = abrirControle();
    ui::teste::mostrar(c);
    EXPECT_EQ(c->panCliente->text(), QStringLiteral("CLIENTE DE SÃO PAULO"));
    EXPECT_EQ(c->panNumeroSerie->text(), QStringLiteral("102"));
    substituirTexto(c->txtServico, QStringLiteral("S1"));
    clicar(c->btnRaioServico);
    c->txtDataServico->definirTexto(QStringLiteral("02/04/2024"));
    c->txtDataGarantia->definirTexto(QStringLiteral("02/07/2024"));
    c->txtOrdemServico->setText(QStringLiteral("Balcão 77"));
    confirmarGravacao();
    roteiro().esperarMensagemContendo(QStringLiteral("Gravação de Registros não permitida"));
    clicar(c->btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), 0);

    // With the write right the row is kept as the item's own ("M").
    executar("UPDATE Tela_GrupoUsuario SET GravacaoExclusao = 1 WHERE GrupoUsuarioID = 5");
    c->descarregar();
    c = abrirControle();
    ui::teste::mostrar(c);
    substituirTexto(c->txtServico, QStringLiteral("S1"));
    clicar(c->btnRaioServico);
    c->txtDataServico->definirTexto(QStringLiteral("02/04/2024"));
    c->txtDataGarantia->definirTexto(QStringLiteral("02/07/2024"));
    c->txtOrdemServico->setText(QStringLiteral("Balcão 77"));
    confirmarGravacao();
    clicar(c->btnGravar);
    ASSERT_EQ(c->grdLista->linhas(), 2);
    EXPECT_EQ(c->grdLista->textoMatriz(1, 3), QStringLiteral("Balcão 77"));
    EXPECT_EQ(c->grdLista->textoMatriz(1, 5), QStringLiteral("M"));
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM PreviaControleServico"), 16);
    clicarCelula(c->grdLista, 1, 1);
    EXPECT_TRUE(c->btnExcluir->isEnabled());
}

} // namespace
} // namespace pedidos::teste_os
