// Service orders: their own row (call stamped, Null dates, "." memos), the equipment lines, the
// technical analysis with the parts and services used on each piece of equipment and their
// control rows, and the whole way from the call to the approval with each serial's history.
#include "orders/controle_servico.h"
#include "orders/tests/ordem_servico_teste.h"

namespace pedidos::teste {
namespace {

class OrdemServicoTeste : public TesteOrdemServico {};

TEST_F(OrdemServicoTeste, PrimeiraGravacaoCarimbaOChamadoEGuardaDatasVaziasComoNulo)
{
    Previa p = ordemDoCliente();
    p.os.chamado = {QDate(2020, 1, 1), QStringLiteral("08:00")}; // typed: the first save stamps its own
    p.os.agendamento = {QDate(2024, 3, 4), QString()};
    carimbarChamado(p, QTime(9, 15));
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    const QVariantList n{qlonglong(p.numero)};
    EXPECT_EQ(valor("SELECT DataChamado FROM OrdemServico WHERE OrdemServicoID = ?", n).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(valor("SELECT HoraChamado FROM OrdemServico WHERE OrdemServicoID = ?", n).toString(),
              QStringLiteral("0915"));
    EXPECT_EQ(valor("SELECT DataAgendamento FROM OrdemServico WHERE OrdemServicoID = ?", n).toDate(),
              QDate(2024, 3, 4));
    for (const char* coluna :
         {"HoraAgendamento", "DataAnalise", "HoraAnalise", "DataConclusao", "HoraConclusao", "MarcadorAtual"})
        EXPECT_TRUE(
            valor(QStringLiteral("SELECT %1 FROM OrdemServico WHERE OrdemServicoID = ?").arg(QLatin1String(coluna)), n)
                .isNull())
            << coluna;
    EXPECT_EQ(valor("SELECT Parecerer FROM OrdemServico WHERE OrdemServicoID = ?", n).toString(), QStringLiteral("."));
    EXPECT_EQ(numero("SELECT TecnicoID FROM OrdemServico WHERE OrdemServicoID = ? AND UnidadeOperacionalID = 7", n),
              kTecnico);

    // Read back: "." shows empty, the stored call stays on later saves.
    std::optional<Previa> lida = lerPrevia(modoOS(), p.numero);
    ASSERT_TRUE(lida);
    EXPECT_TRUE(lida->os.parecer.isEmpty());
    EXPECT_EQ(lida->os.defeitos, p.os.defeitos);
    EXPECT_EQ(lida->os.chamado.hora, QStringLiteral("09:15"));
    EXPECT_EQ(lida->os.identificacao, QStringLiteral("Ferramentas da obra na Sé"));
    lida->os.parecer = QStringLiteral("Troca das escovas do motor");
    lida->os.conclusao = {QDate(2024, 3, 5), QStringLiteral("17:40")};
    carimbarChamado(*lida, QTime(23, 59));
    ASSERT_TRUE(gravarPrevia(*lida, 1, 1).ok);
    EXPECT_EQ(valor("SELECT HoraChamado FROM OrdemServico WHERE OrdemServicoID = ?", n).toString(),
              QStringLiteral("0915"));
    EXPECT_EQ(valor("SELECT HoraConclusao FROM OrdemServico WHERE OrdemServicoID = ?", n).toString(),
              QStringLiteral("1740"));
    EXPECT_EQ(valor("SELECT Parecerer FROM OrdemServico WHERE OrdemServicoID = ?", n).toString(),
              QStringLiteral("Troca das escovas do motor"));
}

TEST_F(OrdemServicoTeste, MarcadorSegueAUnidadeDoTipoDeObjeto)
{
    EXPECT_EQ(marcadorDoObjeto(kObjetoVeiculo), QStringLiteral("KM"));
    EXPECT_EQ(rotuloMarcador(marcadorDoObjeto(kObjetoVeiculo)), QStringLiteral("KM Atual"));
    EXPECT_TRUE(marcadorDoObjeto(kObjetoFerramenta).isEmpty());
    EXPECT_EQ(rotuloMarcador(marcadorDoObjeto(kObjetoFerramenta)), QStringLiteral("Marcador Atual"));
    EXPECT_TRUE(marcadorDoObjeto(0).isEmpty());
}

TEST_F(OrdemServicoTeste, EquipamentoPedeASerieDoProdutoOuOTextoDoItemDeFora)
{
    Previa nova = ordemDoCliente();
    EquipamentoPrevia e = equipamento(kFuradeira, kSerieFuradeira);
    EXPECT_EQ(gravarEquipamentoPrevia(nova, e, 1).mensagem, kPreviaSemCabecalho);

    Previa p = ordemGravada();
    const double totalAntes = p.cabecalho().totais.total;
    struct Caso {
        const char* nome;
        long produto;
        long serie;
        const char* texto;
        const char* falha; // nullptr: saved
    } casos[] = {
        {"série própria sem escolher", kFuradeira, 0, "", "O campo Número de Série deve ser selecionado."},
        {"item de fora sem texto", kLixadeira, 0, " ", "O campo \"Número de Série\" precisa ser informado."},
        {"série própria escolhida", kFuradeira, kSerieFuradeira, "", nullptr},
        {"item de fora com a série digitada", kLixadeira, 0, "LX-2024/0042", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EquipamentoPrevia linha = equipamento(c.produto, c.serie, QString::fromUtf8(c.texto));
        const comum::Resultado r = gravarEquipamentoPrevia(p, linha, 1);
        if (c.falha) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.falha));
        } else {
            ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
            EXPECT_GT(linha.id, 0);
        }
    }
    const QList<EquipamentoPrevia> linhas = lerEquipamentosPrevia(p.id());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].numeroSerie, QStringLiteral("101"));
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("Furadeira de impacto"));
    EXPECT_EQ(linhas[1].numeroSerie, QStringLiteral("LX-2024/0042"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoEquipamento WHERE PreviaTransacaoID = ? AND "
                     "ProdutoSerieID IS NULL AND ProdutoGradeID IS NULL AND NumeroSerieTerceiro = 'LX-2024/0042'",
                     {qlonglong(p.id())}),
              1);
    // A change keeps the line; the lines never enter the draft's totals.
    EquipamentoPrevia alterada = linhas[0];
    alterada.quantidade = 2;
    ASSERT_TRUE(gravarEquipamentoPrevia(p, alterada, 1).ok);
    EXPECT_EQ(lerEquipamentosPrevia(p.id())[0].quantidade, 2);
    EXPECT_EQ(valor("SELECT ValorTotalPreviaTransacao FROM PreviaTransacao WHERE PreviaTransacaoID = ?",
                    {qlonglong(p.id())})
                  .toDouble(),
              totalAntes);
    ASSERT_TRUE(excluirEquipamentoPrevia(p, linhas[1].id, 1).ok);
    EXPECT_EQ(lerEquipamentosPrevia(p.id()).size(), 1);
    // The product with grid-free own serials offers only the client's serials to the picker.
    EXPECT_TRUE(produtoComSerieProprio(kFuradeira));
    EXPECT_FALSE(produtoComSerieProprio(kLixadeira));
}

class AnaliseTecnicaTeste : public TesteOrdemServico {
protected:
    void SetUp() override
    {
        TesteOrdemServico::SetUp();
        ordem = ordemGravada();
        furadeira = equipamento(kFuradeira, kSerieFuradeira);
        compressor = equipamento(kCompressor, kSerieCompressor);
        ASSERT_TRUE(gravarEquipamentoPrevia(ordem, furadeira, 1).ok);
        ASSERT_TRUE(gravarEquipamentoPrevia(ordem, compressor, 1).ok);
        std::optional<AnaliseTecnica> a = lerAnaliseTecnica(ordem.numero, kCliente, transacoes::teste::kSP);
        ASSERT_TRUE(a);
        analise = *a;
    }

    ServicoEquipamento servico(long servicoId, double quantidade)
    {
        ServicoEquipamento s;
        EXPECT_TRUE(escolherServicoEquipamento(analise, s, servicoId));
        s.linha.quantidade = quantidade;
        return s;
    }

    transacoes::ProdutoDocumento peca(long produto, double quantidade)
    {
        transacoes::ProdutoDocumento l;
        EXPECT_TRUE(escolherProdutoPrevia(previaDaAnalise(analise), l, produto));
        l.quantidade = quantidade;
        return l;
    }

    long contar(const char* sql) { return numero(QString::fromUtf8(sql), {qlonglong(analise.previaId)}); }

    Previa ordem;
    EquipamentoPrevia furadeira, compressor;
    AnaliseTecnica analise;
};

TEST_F(AnaliseTecnicaTeste, ServicoPorHoraValeHorasEMinutosEAGarantiaVence90DiasDepois)
{
    ServicoEquipamento s = servico(kServicoHora, 1);
    EXPECT_EQ(s.dataServico, QDate(2024, 3, 1));
    EXPECT_EQ(s.dataGarantia, QDate(2024, 5, 30));
    EXPECT_DOUBLE_EQ(s.linha.valorUnitario, 60);
    const struct {
        double quantidade;
        double valor;
        double iss;
    } casos[] = {{2, 120, 6}, {1.30, 90, 4.5}, {0.45, 45, 2.25}, {1.5, 110, 5.5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        ServicoEquipamento linha = servico(kServicoHora, c.quantidade);
        ASSERT_TRUE(gravarServicoEquipamento(analise, furadeira.id, linha, 1).ok);
        const QVariantList id{qlonglong(linha.linha.transacaoServicoId)};
        EXPECT_DOUBLE_EQ(valor("SELECT ValorTotal FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ?", id)
                             .toDouble(),
                         c.valor);
        EXPECT_DOUBLE_EQ(valor("SELECT ValorISSRetido FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ?",
                               id)
                             .toDouble(),
                         c.iss);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico WHERE PreviaTransacaoServicoID = ? AND "
                         "PreviaTransacaoEquipamentoID = ? AND OrdemServico = ? AND DataServico = '2024-03-01' AND "
                         "DataGarantia = '2024-05-30' AND ProdutoSerieID IS NULL",
                         id + QVariantList{qlonglong(furadeira.id), numeroOSTexto(ordem.numero)}),
                  1);
        // Duplicates are allowed once the company allows an item twice.
        sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1");
    }
    EXPECT_EQ(numeroOSTexto(12), QStringLiteral("0000012"));

    // A warranty ending before the service is refused; without the setting, a second line of
    // the service on the same equipment is too, but not on the other equipment.
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 0");
    ServicoEquipamento invertida = servico(kServicoUnidade, 1);
    invertida.dataGarantia = QDate(2024, 2, 1);
    EXPECT_EQ(gravarServicoEquipamento(analise, compressor.id, invertida, 1).mensagem, kGarantiaAntesDoServico);
    ServicoEquipamento repetida = servico(kServicoHora, 1);
    EXPECT_EQ(gravarServicoEquipamento(analise, furadeira.id, repetida, 1).mensagem, kRegistroDuplicado);
    EXPECT_TRUE(gravarServicoEquipamento(analise, compressor.id, repetida, 1).ok);
    EXPECT_EQ(servicosDoEquipamento(analise.previaId, compressor.id).size(), 1);
    EXPECT_EQ(servicosDoEquipamento(analise.previaId, furadeira.id).size(), 4);
}

TEST_F(AnaliseTecnicaTeste, LinhaEControleSaoGravadosEApagadosJuntosOuNada)
{
    ServicoEquipamento s = servico(kServicoUnidade, 3);
    auto& g = gravarPassos();
    ASSERT_TRUE(gravarServicoEquipamento(analise, compressor.id, s, 1).ok);
    EXPECT_EQ(transacoes::teste::resumirPassos(g.passos), (QStringList{"BEGIN", "INSERT INTO PreviaTransacaoServico",
                                                                       "INSERT INTO PreviaControleServico", "COMMIT"}));
    // The control row fails: the service line does not stay either.
    const long linhas = contar("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?");
    g.falharEm = QStringLiteral("INSERT INTO PreviaControleServico");
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel"));
    ServicoEquipamento outra = servico(kServicoHora, 1);
    EXPECT_FALSE(gravarServicoEquipamento(analise, compressor.id, outra, 1).ok);
    EXPECT_EQ(outra.linha.transacaoServicoId, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?"), linhas);

    // A change whose control row fails keeps the line's old quantity.
    ServicoEquipamento alterada = servicosDoEquipamento(analise.previaId, compressor.id).first();
    ASSERT_TRUE(alterada.comControle);
    alterada.linha.quantidade = 5;
    alterada.dataGarantia = QDate(2024, 9, 1);
    g.falharEm = QStringLiteral("UPDATE PreviaControleServico");
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel"));
    EXPECT_FALSE(gravarServicoEquipamento(analise, compressor.id, alterada, 1).ok);
    EXPECT_EQ(servicosDoEquipamento(analise.previaId, compressor.id).first().linha.quantidade, 3);
    ASSERT_TRUE(gravarServicoEquipamento(analise, compressor.id, alterada, 1).ok);
    EXPECT_EQ(servicosDoEquipamento(analise.previaId, compressor.id).first().dataGarantia, QDate(2024, 9, 1));

    // The line's delete fails after its control rows went: both stay.
    g.falharEm = QStringLiteral("DELETE FROM PreviaTransacaoServico");
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel"));
    EXPECT_FALSE(excluirServicoEquipamento(analise, alterada.linha.transacaoServicoId, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaControleServico c INNER JOIN PreviaTransacaoServico l ON "
                     "l.PreviaTransacaoServicoID = c.PreviaTransacaoServicoID WHERE l.PreviaTransacaoID = ?"),
              1);
    ASSERT_TRUE(excluirServicoEquipamento(analise, alterada.linha.transacaoServicoId, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), 0);
}

// Once the analysis hangs a service on a piece of equipment, the line
// keeps the item it names; its quantity and value may still change. A line nothing hangs on
// may name another item. Quantity and value below zero are refused on any line.
TEST_F(AnaliseTecnicaTeste, EquipamentoComServicoLancadoGuardaSeuItem)
{
    ServicoEquipamento s = servico(kServicoUnidade, 1);
    ASSERT_TRUE(gravarServicoEquipamento(analise, compressor.id, s, 1).ok);
    const auto trocar = [](EquipamentoPrevia e, long produto, long serie) {
        e.produtoId = produto;
        e.serieId = serie;
        return e;
    };
    EquipamentoPrevia maisUm = compressor, negativo = furadeira, semValor = furadeira;
    maisUm.quantidade = 2;
    negativo.quantidade = -1;
    semValor.valorUnitario = -100;
    const struct {
        const char* nome;
        EquipamentoPrevia linha;
        QString falha; // empty: saved
        QString campo;
    } casos[] = {
        {"outra série, com serviço", trocar(compressor, kFuradeira, kSerieFuradeira2), kEquipamentoComLancamentos,
         QStringLiteral("txtEquipamentoReferencia")},
        {"outro produto de fora, com serviço", trocar(compressor, kLixadeira, 0), kEquipamentoComLancamentos,
         QStringLiteral("txtEquipamentoReferencia")},
        {"quantidade, com serviço", maisUm, {}, {}},
        {"quantidade negativa", negativo, QStringLiteral("O campo \"Quantidade\" não pode ser negativo."),
         QStringLiteral("txtQuantidadeEquipamento")},
        {"valor negativo", semValor, QStringLiteral("O campo \"Vlr Unitário\" não pode ser negativo."),
         QStringLiteral("txtValorEquipamento")},
        {"outra série, sem nada lançado", trocar(furadeira, kFuradeira, kSerieFuradeira2), {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EquipamentoPrevia linha = c.linha;
        if (linha.serieId == 0) linha.numeroSerie = QStringLiteral("LX-2024/0042");
        const EquipamentoPrevia antes = [&] {
            for (const EquipamentoPrevia& e : lerEquipamentosPrevia(ordem.id()))
                if (e.id == linha.id) return e;
            return EquipamentoPrevia{};
        }();
        const comum::Resultado r = gravarEquipamentoPrevia(ordem, linha, 1);
        EXPECT_EQ(r.ok, c.falha.isEmpty());
        EXPECT_EQ(r.mensagem, c.falha);
        EXPECT_EQ(r.campo, c.campo);
        for (const EquipamentoPrevia& e : lerEquipamentosPrevia(ordem.id())) {
            if (e.id != linha.id) continue;
            const EquipamentoPrevia& esperado = r.ok ? linha : antes;
            EXPECT_EQ(e.produtoId, esperado.produtoId);
            EXPECT_EQ(e.serieId, esperado.serieId);
            EXPECT_DOUBLE_EQ(e.quantidade, esperado.quantidade);
            EXPECT_DOUBLE_EQ(e.valorUnitario, esperado.valorUnitario);
        }
    }
}

// The parts and services the analysis hangs on a piece of equipment refuse a quantity or unit
// value below zero by their writers: nothing is written, neither the line nor a control row.
TEST_F(AnaliseTecnicaTeste, PecaOuServicoNegativoERecusado)
{
    const struct {
        bool servico;
        double quantidade, unitario;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {true, -1, 60, "O campo \"Quantidade\" não pode ser negativo.", "txtQuantidadeServico"},
        {true, 1, -60, "O campo \"Vlr Unitário\" não pode ser negativo.", "txtServicoUnitario"},
        {false, -2, 10, "O campo \"Quantidade\" não pode ser negativo.", "txtQuantidade"},
        {false, 2, -10, "O campo \"Vlr Unitário\" não pode ser negativo.", "txtValorUnitario"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.servico << ' ' << c.quantidade << ' ' << c.unitario);
        comum::Resultado r;
        if (c.servico) {
            ServicoEquipamento s = servico(kServicoHora, c.quantidade);
            s.linha.valorUnitario = c.unitario;
            r = gravarServicoEquipamento(analise, compressor.id, s, 1);
        } else {
            transacoes::ProdutoDocumento l = peca(kParafuso, c.quantidade);
            l.valorUnitario = c.unitario;
            r = gravarProdutoEquipamento(analise, compressor.id, l, 1);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromUtf8(c.campo));
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoProduto WHERE PreviaTransacaoID = ?"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), 0);
}

TEST_F(AnaliseTecnicaTeste, PecasFicamSobCadaEquipamentoComSeusImpostos)
{
    transacoes::ProdutoDocumento l = peca(kParafuso, 4);
    ASSERT_TRUE(gravarProdutoEquipamento(analise, furadeira.id, l, 1).ok);
    // The same part on the other equipment is a line of its own; twice on one is refused.
    transacoes::ProdutoDocumento outra = peca(kParafuso, 1);
    ASSERT_TRUE(gravarProdutoEquipamento(analise, compressor.id, outra, 1).ok);
    transacoes::ProdutoDocumento repetida = peca(kParafuso, 2);
    EXPECT_EQ(gravarProdutoEquipamento(analise, furadeira.id, repetida, 1).mensagem, kRegistroDuplicado);
    const QList<ProdutoEquipamento> daFuradeira = produtosDoEquipamento(furadeira.id);
    ASSERT_EQ(daFuradeira.size(), 1);
    EXPECT_EQ(daFuradeira[0].descricao, QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(daFuradeira[0].linha.quantidade, 4);
    const QVariantList id{qlonglong(l.transacaoProdutoId)};
    // The product's 5 % IPI on 40,00; the line is the value sold.
    EXPECT_DOUBLE_EQ(
        valor("SELECT ValorIPI FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?", id).toDouble(), 2);
    EXPECT_DOUBLE_EQ(
        valor("SELECT ValorTotal FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?", id).toDouble(), 40);
    EXPECT_TRUE(
        valor("SELECT ProdutoGradeID FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?", id).isNull());
    // A change rewrites the quantity; the delete leaves the other equipment's line.
    l.quantidade = 6;
    l.valorICMS.reset();
    l.valorIPI.reset();
    ASSERT_TRUE(gravarProdutoEquipamento(analise, furadeira.id, l, 1).ok);
    EXPECT_DOUBLE_EQ(
        valor("SELECT ValorTotal FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?", id).toDouble(), 60);
    ASSERT_TRUE(excluirProdutoEquipamento(analise, l.transacaoProdutoId, 1).ok);
    EXPECT_TRUE(produtosDoEquipamento(furadeira.id).isEmpty());
    EXPECT_EQ(produtosDoEquipamento(compressor.id).size(), 1);
}

TEST_F(AnaliseTecnicaTeste, PecaAlteradaRecalculaSeuDescontoEAOrdemSegueAsLinhas)
{
    gbImprimirDescontoEspecial = true;
    transacoes::ProdutoDocumento l = peca(kPorca, 2);
    l.valorOriginal = 7.78; // 10 % off: 7,00 each
    l.valorUnitario = 7;
    l.descontoConcedido = 10;
    ASSERT_TRUE(gravarProdutoEquipamento(analise, furadeira.id, l, 1).ok);
    transacoes::ProdutoDocumento outra = peca(kPorca, 2);
    outra.valorOriginal = 7.78;
    outra.valorUnitario = 7;
    ASSERT_TRUE(gravarProdutoEquipamento(analise, compressor.id, outra, 1).ok);
    l.quantidade = 3;
    l.valorICMS.reset();
    l.valorIPI.reset();
    ASSERT_TRUE(gravarProdutoEquipamento(analise, furadeira.id, l, 1).ok);
    EXPECT_EQ(texto("SELECT ValorDesconto || '|' || ValorTotal FROM PreviaTransacaoProduto WHERE "
                    "PreviaTransacaoProdutoID = ?",
                    {qlonglong(l.transacaoProdutoId)}),
              "2.34|21.0");
    // Back in the draft window: 21,00 + 14,00 in the total and its installments.
    ASSERT_TRUE(atualizarPreviaAposAnalise(ordem, 1).ok);
    EXPECT_DOUBLE_EQ(ordem.cabecalho().totais.total, 35);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalPreviaTransacao FROM PreviaTransacao WHERE PreviaTransacaoID = ?",
                          {qlonglong(ordem.id())}),
                     35);
    double parcelas = 0;
    for (const transacoes::ParcelaVenda& p : ordem.parcelas) parcelas += p.valor;
    EXPECT_DOUBLE_EQ(parcelas, 35);
    gbImprimirDescontoEspecial = false;
}

TEST_F(AnaliseTecnicaTeste, ConclusaoPedeASolucaoEUltimaManutencaoMostraAConclusao)
{
    EXPECT_EQ(analise.tecnicoId, kTecnico);
    EXPECT_EQ(analise.tecnico, QStringLiteral("Técnico João de Goiânia"));
    for (const EquipamentoAnalise& e : equipamentosDaAnalise(analise)) EXPECT_FALSE(e.ultimaManutencao.isValid());
    analise.conclusao = {QDate(2024, 3, 8), QStringLiteral("16:30")};
    EXPECT_EQ(gravarAnaliseTecnica(analise, 1).campo, QStringLiteral("txtSolucao"));
    AnaliseTecnica semTecnico = analise;
    semTecnico.tecnicoId = 0;
    EXPECT_EQ(gravarAnaliseTecnica(semTecnico, 1).campo, QStringLiteral("cmbTecnico"));
    analise.solucao = QStringLiteral("Troca do pressostato e das escovas");
    analise.localPrestacao = 1;
    analise.agendamento = {QDate(2024, 3, 4), QString()};
    ASSERT_TRUE(gravarAnaliseTecnica(analise, 1).ok);
    for (const EquipamentoAnalise& e : equipamentosDaAnalise(analise)) EXPECT_EQ(e.ultimaManutencao, QDate(2024, 3, 8));
    const QVariantList n{qlonglong(ordem.numero)};
    EXPECT_EQ(numero("SELECT LocalPrestacao FROM OrdemServico WHERE OrdemServicoID = ?", n), 1);
    EXPECT_TRUE(valor("SELECT HoraAgendamento FROM OrdemServico WHERE OrdemServicoID = ?", n).isNull());
    // Another unit does not find the order.
    janela.unidade = -2;
    EXPECT_FALSE(lerAnaliseTecnica(ordem.numero, kCliente, transacoes::teste::kSP));
    janela.unidade = 7;
}

// The service order goes from the call through the analysis to the approval: its parts and
// services are draft lines with the totals the same lines give on an ordinary draft, with
// their control rows, and the history of each serial lists them.
TEST_F(AnaliseTecnicaTeste, DoChamadoAAprovacaoComAHistoriaDeCadaSerie)
{
    transacoes::ProdutoDocumento p1 = peca(kParafuso, 4);
    transacoes::ProdutoDocumento p2 = peca(kPorca, 2);
    ASSERT_TRUE(gravarProdutoEquipamento(analise, furadeira.id, p1, 1).ok);
    ASSERT_TRUE(gravarProdutoEquipamento(analise, compressor.id, p2, 1).ok);
    ServicoEquipamento s1 = servico(kServicoHora, 1.30);
    ServicoEquipamento s2 = servico(kServicoUnidade, 3);
    ASSERT_TRUE(gravarServicoEquipamento(analise, furadeira.id, s1, 1).ok);
    ASSERT_TRUE(gravarServicoEquipamento(analise, compressor.id, s2, 1).ok);
    analise.conclusao = {QDate(2024, 3, 8), QStringLiteral("16:30")};
    analise.solucao = QStringLiteral("Troca do pressostato e das escovas");
    ASSERT_TRUE(gravarAnaliseTecnica(analise, 1).ok);

    // Back in the draft window: totals and installments brought up to date, then approved.
    ASSERT_TRUE(atualizarPreviaAposAnalise(ordem, 1).ok);
    std::optional<Previa> lida = lerPrevia(modoOS(), ordem.numero);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->documento.produtos.size(), 2);
    EXPECT_EQ(lida->documento.servicos.size(), 2);
    EXPECT_DOUBLE_EQ(lida->cabecalho().totais.produtos, 48);
    EXPECT_DOUBLE_EQ(lida->cabecalho().totais.servicos, 120);
    lida->situacaoId = kAprovado;
    ASSERT_TRUE(gravarPrevia(*lida, 1, 1).ok);
    EXPECT_EQ(numero("SELECT SituacaoID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(lida->id())}),
              kAprovado);

    // The same lines on an ordinary combined order give the same totals and installments.
    Previa referencia = pedidoComProdutos({});
    transacoes::ProdutoDocumento r1 = peca(kParafuso, 4), r2 = peca(kPorca, 2);
    ASSERT_TRUE(gravarProdutoPrevia(referencia, r1, 1).ok);
    ASSERT_TRUE(gravarProdutoPrevia(referencia, r2, 1).ok);
    transacoes::ServicoDocumento rs1 = s1.linha, rs2 = s2.linha;
    rs1.transacaoServicoId = rs2.transacaoServicoId = 0;
    ASSERT_TRUE(gravarServicoPrevia(referencia, rs1, 1).ok);
    ASSERT_TRUE(gravarServicoPrevia(referencia, rs2, 1).ok);
    const transacoes::TotaisVenda& t = lida->cabecalho().totais;
    const transacoes::TotaisVenda& tr = referencia.cabecalho().totais;
    EXPECT_DOUBLE_EQ(t.total, tr.total);
    EXPECT_DOUBLE_EQ(t.icms, tr.icms);
    EXPECT_DOUBLE_EQ(t.ipi, tr.ipi);
    EXPECT_DOUBLE_EQ(t.issRetido, tr.issRetido);
    ASSERT_EQ(lida->parcelas.size(), 2);
    EXPECT_DOUBLE_EQ(lida->parcelas[0].valor + lida->parcelas[1].valor, t.total);

    // Each serial's history shows the service done on it, by the order's number and date.
    const struct {
        long serie;
        const char* servico;
    } historias[] = {{kSerieFuradeira, "Mão de obra técnica"}, {kSerieCompressor, "Instalação"}};
    for (const auto& h : historias) {
        SCOPED_TRACE(h.servico);
        std::optional<ItemSerie> item = lerItemSerie(h.serie);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->cliente, QStringLiteral("CLIENTE DE SÃO PAULO"));
        const QList<LinhaHistoricoServico> linhas = historicoServicos(*item);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].descricao, QString::fromUtf8(h.servico));
        EXPECT_EQ(linhas[0].ordemServico, numeroOSTexto(ordem.numero));
        EXPECT_EQ(linhas[0].dataServico, QDate(2024, 3, 1));
        EXPECT_EQ(linhas[0].tipo(), QStringLiteral("A"));
    }
}

} // namespace
} // namespace pedidos::teste
