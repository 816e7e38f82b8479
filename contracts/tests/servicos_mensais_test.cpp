// The fixed monthly services: the register (one record per client, each service once) and its
// billing run, whose transactions are written by the transaction document's saves with the ISS
// and withholdings of each line's own service, one receivable on the due day or the condition's
// installments, and each month billed once.
#include "contracts/faturamento_servicos_mensais.h"
#include "contracts/servicos_mensais.h"
#include "contracts/tests/contratos_teste.h"
#include "treasury/tests/conexao_com_falha.h"

namespace contratos {
namespace {

using namespace teste;

inline constexpr long kDiversosBoleto = -3; // the "- Diversos" condition of the bank slips

// Adds a second service to the base fixture, with rates of its own. A record made here then has
// two lines taxed differently, and a total shows whether each line took the rates of its own
// service.
class ServicosMensais : public TesteContratos {
protected:
    void SetUp() override
    {
        // Must run first: the natures map read below comes from the base fixture.
        TesteContratos::SetUp();
        Servico s;
        s.codigo = QStringLiteral("M-02");
        s.descricao = QStringLiteral("Manutenção preventiva");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 80;
        // On the 1.000,00 line of registro these rates give 50,00 of ISS and 15,00 of withheld
        // IRRF, the figures the billing test expects.
        s.iss = 5;
        s.irrf = 1.5;
        s.retencaoIRRF = true;
        ASSERT_TRUE(gravarServico(s, 7, 1).ok);
        // The save fills in the key of the new service, so it can only be read after
        // gravarServico.
        manutencao = s.id;
        serie = numero("SELECT MIN(SerieNFID) FROM SerieNF");
    }

    // The client's record with a purifier rental (150,00 x 1, month in the complement) and a
    // maintenance (1.000,00 x 1).
    ServicoMensal registro(long cliente, long condicao = kDiversosBoleto, long dia = 10)
    {
        // The header is saved before its lines because msGravar fills s.id, which both lines carry
        // as their owner. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        ServicoMensal s;
        s.pessoaId = cliente;
        s.tipoPagamentoId = kBoleto;
        s.condicaoPagamentoId = condicao;
        s.diaVencimento = dia;
        s.tipoVencimento = kMesSeguinte;
        s.naturezaId = naturezas["5933"];
        s.centroCustoId = 1;
        s.descricao = QStringLiteral("Contrato verbal - Goiânia");
        EXPECT_TRUE(msGravar(s, 1).ok);
        // Id 0 makes a new line. The true flag is what adds the billed month to the complement:
        // "Purificador" becomes "Purificador - Mês: 01/2024".
        ItemServicoMensal locacao{0, s.id, servico, QStringLiteral("Purificador"), true, 150, 1};
        ItemServicoMensal manut{0, s.id, manutencao, {}, false, 1000, 1};
        EXPECT_TRUE(msGravarServico(locacao, 1).ok);
        EXPECT_TRUE(msGravarServico(manut, 1).ok);
        return s;
    }

    // With emission on 15/01/2024 and the record's day 10 of the next month, the due day is
    // Saturday 10/02/2024. The default rule brings it forward to Friday 09/02.
    OpcoesServicosMensais opcoes(FimDeSemana regra = FimDeSemana::Antecipar)
    {
        return {QDate(2024, 1, 15), 55, serie, kVendedor, regra, 1};
    }

    long transacoes() { return numero("SELECT COUNT(*) FROM Transacao"); }

    long manutencao = 0;
    long serie = 0;
};

TEST_F(ServicosMensais, UmRegistroPorClienteECadaServicoUmaVez)
{
    ServicoMensal s = registro(kCliente);
    // The lookup takes the client's key, not the record's; a client without a record gives an
    // empty result.
    ASSERT_TRUE(msMontarServicoMensal(kCliente));
    EXPECT_FALSE(msMontarServicoMensal(kClienteMG));

    ServicoMensal outro = s;
    // With id 0 the copy is saved as a new record, the second one for the same client.
    outro.id = 0;
    const comum::Resultado repetido = msGravar(outro, 1);
    EXPECT_FALSE(repetido.ok);
    EXPECT_EQ(repetido.mensagem, kClienteComServicoMensal);

    ItemServicoMensal mesmo{0, s.id, servico, {}, false, 10, 1};
    EXPECT_EQ(msGravarServico(mesmo, 1).mensagem, kClienteComServicoMensal);
    // The update path of the same rule: the existing rental line is switched to the maintenance,
    // which the record already has on its other line.
    ItemServicoMensal trocado = *msMontarServico(numero("SELECT MIN(ServicoMensalItensID) FROM ServicoMensalItens"));
    trocado.servicoId = manutencao;
    EXPECT_EQ(msGravarServico(trocado, 1).mensagem, kClienteComServicoMensal);

    // A condition with installments keeps no due day: 0 on insert, Null on update.
    s.condicaoPagamentoId = 9;
    ASSERT_TRUE(msGravar(s, 1).ok);
    // The COALESCE is needed because a Null joined with || would turn the whole text into Null.
    EXPECT_EQ(texto("SELECT COALESCE(DiaVencimento, 'nulo') || '|' || TipoVencimento || '|' || Descricao FROM "
                    "ServicoMensal"),
              "nulo|0|Contrato verbal - Goiânia");
    const QList<LinhaItemServicoMensal> itens = listarItens(s.id);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].codigo, "L-01");
    // The line was saved without any rate; the 5 is the maintenance's ISS read from the catalogue.
    EXPECT_DOUBLE_EQ(itens[1].percentualISS, 5);

    // Deleting the header has to take its lines along, so both tables are counted afterwards.
    ASSERT_TRUE(msExcluirServicoMensal(s.id, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoMensalItens"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoMensal"), 0);
}

TEST_F(ServicosMensais, ChecagensDoCabecalho)
{
    // An empty campo marks a row that must be accepted. Day 30 is the last one allowed, so 31 and
    // 0 are refused, while condition 9, which has installments, passes with day 0 because it uses
    // no due day.
    const struct {
        long tipo, condicao, dia;
        const char* campo;
    } casos[] = {{0, kDiversosBoleto, 10, "cmbTipoPagamento"},
                 {kBoleto, 0, 10, "cmbCondicoes"},
                 {kBoleto, kDiversosBoleto, 31, "txtDiaVencimento"},
                 {kBoleto, kDiversosBoleto, 0, "txtDiaVencimento"},
                 {kBoleto, kDiversosBoleto, 30, ""},
                 {kBoleto, 9, 0, ""}};
    for (const auto& c : casos) {
        ServicoMensal s;
        s.pessoaId = kCliente;
        s.tipoPagamentoId = c.tipo;
        s.condicaoPagamentoId = c.condicao;
        s.diaVencimento = c.dia;
        s.naturezaId = naturezas["5933"];
        s.centroCustoId = 1;
        const comum::Resultado r = mfConsistir(s);
        EXPECT_EQ(r.campo.toStdString(), c.campo) << c.dia;
        // Ties the two halves of the result together: ok is true exactly when no field is named.
        EXPECT_EQ(r.ok, *c.campo == '\0');
    }
    // Client, nature and cost centre stay unset here, yet the message is the one for the due day.
    ServicoMensal s;
    s.condicaoPagamentoId = kDiversosBoleto;
    s.diaVencimento = 31;
    s.tipoPagamentoId = kBoleto;
    EXPECT_EQ(mfConsistir(s).mensagem, "O campo Dia Vencto deve entre 01 e 30.");
}

// The writers judge what the screen's checks judge: a caller that skips them stores nothing.
TEST_F(ServicosMensais, GravadoresRecusamOQueAsChecagensRecusam)
{
    ServicoMensal s;
    s.pessoaId = kCliente;
    s.tipoPagamentoId = kBoleto;
    s.condicaoPagamentoId = kDiversosBoleto;
    s.diaVencimento = 31;
    s.naturezaId = naturezas["5933"];
    s.centroCustoId = 1;
    comum::Resultado r = msGravar(s, 1);
    EXPECT_EQ(r.campo, "txtDiaVencimento");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoMensal"), 0);

    const ServicoMensal gravado = registro(kCliente);
    // A picture of the stored prices and quantities, compared again after the loop to show that no
    // refused write changed or added a line.
    const QString antes = texto("SELECT GROUP_CONCAT(ValorUnitario || 'x' || Quantidade, ' ') FROM ServicoMensalItens");
    const long item = numero("SELECT MIN(ServicoMensalItensID) FROM ServicoMensalItens");
    // Id 0 goes through the insert and the real id through the update. The new lines also repeat a
    // service the record already has, but the field expected is that of the negative figure, so
    // this check has to answer first.
    const struct {
        long id;
        double valor, quantidade;
        const char* campo;
    } casos[] = {{0, -150, 1, "txtValorServico"},
                 {0, 150, -1, "txtQuantidade"},
                 {item, -150, 1, "txtValorServico"},
                 {item, 150, -2, "txtQuantidade"}};
    for (const auto& c : casos) {
        ItemServicoMensal i{c.id, gravado.id, servico, {}, false, c.valor, c.quantidade};
        r = msGravarServico(i, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.campo, c.campo);
    }
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorUnitario || 'x' || Quantidade, ' ') FROM ServicoMensalItens"), antes);
}

TEST_F(ServicosMensais, VencimentoPeloDiaMesERegraDoFimDeSemana)
{
    // 10/02/2024 is a Saturday: the three rules give Friday 09, Monday 12 or the day itself. A day
    // the month lacks falls back to its last one, so 30 becomes 29/02/2024, and December rolls
    // into January of the next year. In the last row 30/04/2024 is a Tuesday, so Atrasar moves
    // nothing.
    const struct {
        QDate emissao;
        long dia, tipo;
        FimDeSemana regra;
        QDate esperado;
    } casos[] = {
        {QDate(2024, 1, 15), 10, kMesSeguinte, FimDeSemana::Antecipar, QDate(2024, 2, 9)},
        {QDate(2024, 1, 15), 10, kMesSeguinte, FimDeSemana::Atrasar, QDate(2024, 2, 12)},
        {QDate(2024, 1, 15), 10, kMesSeguinte, FimDeSemana::Permanecer, QDate(2024, 2, 10)},
        {QDate(2024, 3, 5), 20, kMesTransacao, FimDeSemana::Permanecer, QDate(2024, 3, 20)},
        {QDate(2024, 12, 3), 15, kMesSeguinte, FimDeSemana::Permanecer, QDate(2025, 1, 15)},
        {QDate(2024, 1, 15), 30, kMesSeguinte, FimDeSemana::Antecipar, QDate(2024, 2, 29)},  // leap year
        {QDate(2023, 2, 1), 29, kMesTransacao, FimDeSemana::Permanecer, QDate(2023, 2, 28)}, // Tuesday
        {QDate(2024, 3, 5), 30, kMesSeguinte, FimDeSemana::Atrasar, QDate(2024, 4, 30)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(vencimentoServicoMensal(c.emissao, c.dia, c.tipo, c.regra), c.esperado)
            << c.emissao.toString(Qt::ISODate).toStdString() << " dia " << c.dia;
}

TEST_F(ServicosMensais, FaturaComOISSDeCadaServicoUmTituloEUmaVezPorMes)
{
    // A rate of 3 % for the rental in city 1 only; the maintenance gets no city row and so keeps
    // the 5 % of the catalogue.
    sql("INSERT INTO ServicoAliquota (ServicoAliquotaID, ServicoID, CidadeID, AliquotaISS, UnidadeOperacionalID) "
        "VALUES (1, ?, 1, 3, 7)",
        {qlonglong(servico)});
    endereco(kCliente, 3, kSe, "Rua da Cobrança", "9"); // billed in São Paulo
    // The working date decides the receivable's situation: before the due day of 09/02 it is
    // stored as open, 5.
    gdtDataTrabalho = QDate(2024, 1, 15);
    const ServicoMensal s = registro(kCliente);
    const QList<LinhaServicoMensal> lista = msMontarLista(true);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].nome, QStringLiteral("CLIENTE DE SÃO PAULO"));
    EXPECT_EQ(lista[0].tipo, "J");
    EXPECT_EQ(lista[0].cpfCnpj, "11.222.333/0001-81");

    const ResumoServicosMensais r = msProcessar({s.id}, opcoes());
    ASSERT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.resultado.mensagem, kProcessamentoRealizado);
    ASSERT_EQ(r.transacoes.size(), 1);
    // Services add up to 150 + 1000 = 1150, and ISS to 4.5 + 50 = 54.5. IRRF is 1.5 % of the
    // maintenance alone, 15, and is not taken off the transaction's total.
    EXPECT_EQ(texto("SELECT TipoTransacaoID || '|' || ModeloNFID || '|' || SerieNFID || '|' || VendedorID || '|' || "
                    "PontoDeReferencia || '|' || OutrasInformacoes || '|' || ValorTotalServicos || '|' || "
                    "ValorTotalISSDevido || '|' || ValorTotalIRRFRetido || '|' || ValorTotalTransacao FROM Transacao")
                  .toStdString(),
              QStringLiteral("2|55|%1|200|Perto da praça|Contrato verbal - Goiânia|1150.0|54.5|15.0|1150.0")
                  .arg(serie)
                  .toStdString());
    // Each line its own service's rate: 3 % in the billing city, 5 % from the catalogue.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT ComplementoServico || '=' || PercentualISS || '/' || "
                    "ValorISSPagar || '/' || ValorIRRF AS t FROM TransacaoServico WHERE ComplementoServico IS NOT "
                    "NULL)"),
              "Purificador - Mês: 01/2024=3.0/4.5/0.0");
    EXPECT_EQ(texto("SELECT PercentualISS || '/' || ValorISSPagar || '/' || ValorIRRF || '/' || ValorTotal FROM "
                    "TransacaoServico WHERE ServicoID = ?",
                    {qlonglong(manutencao)}),
              "5.0/50.0/15.0/1000.0");
    // One receivable for the full 1150, due on the Friday before Saturday 10/02.
    EXPECT_EQ(texto("SELECT DataVencimento || '|' || ValorOriginal || '|' || SituacaoID || '|' || NumeroDocumento || "
                    "'|' || NumeroParcela || '|' || SensoLancamentoID FROM Lancamento"),
              "2024-02-09|1150.0|5|1|1|1");

    // The month is billed: running again, even with another day of January, bills nothing.
    OpcoesServicosMensais denovo = opcoes();
    denovo.emissao = QDate(2024, 1, 31);
    const ResumoServicosMensais segunda = msProcessar({s.id}, denovo);
    // With no client billed the run as a whole is not ok, and the reason stands in the list of
    // failures.
    EXPECT_FALSE(segunda.resultado.ok);
    ASSERT_EQ(segunda.falhas.size(), 1);
    EXPECT_EQ(segunda.falhas[0].motivo, "Serviço mensal já faturado em 01/2024.");
    EXPECT_EQ(transacoes(), 1);
    // February is another month.
    denovo.emissao = QDate(2024, 2, 15);
    EXPECT_EQ(msProcessar({s.id}, denovo).transacoes.size(), 1);
}

// The receivable follows the condition: "- Diversos" and condition 1 give one on the due day
// (open on the working date itself, overdue before it); a condition with a plan its installments.
TEST_F(ServicosMensais, TitulosPelaCondicao)
{
    // Situation 5 is open and 3 overdue; only the working date differs between the first two rows.
    // The 30/60 plan counts from the emission: 15/01 plus 30 days is 14/02, plus 60 is 15/03, each
    // with half of 1150.
    const struct {
        long condicao;
        long tipo;
        QDate trabalho;
        const char* titulos;
    } casos[] = {
        {kDiversosBoleto, kBoleto, QDate(2024, 2, 9), "2024-02-09=1150.0/5"},
        {kDiversosBoleto, kBoleto, QDate(2024, 2, 10), "2024-02-09=1150.0/3"},
        {1, kBoleto, QDate(2024, 1, 15), "2024-02-09=1150.0/5"},
        {kCondicao3060, 1, QDate(2024, 1, 15), "2024-02-14=575.0/5 2024-03-15=575.0/5"},
    };
    for (const auto& c : casos) {
        // Each case bills January for the same client again. The billing marks must go as well as
        // the record, since they outlast it and would refuse the month.
        sql("DELETE FROM ServicoMensalFaturamento");
        sql("DELETE FROM Lancamento");
        sql("DELETE FROM TransacaoServico");
        sql("DELETE FROM Transacao");
        sql("DELETE FROM ServicoMensalItens");
        sql("DELETE FROM ServicoMensal");
        gdtDataTrabalho = c.trabalho;
        ServicoMensal s = registro(kCliente, c.condicao);
        // registro stores the bank slip as payment type, so the case's own type is written
        // straight to the table. msProcessar gets only the record's key and works from what is
        // stored.
        sql("UPDATE ServicoMensal SET TipoPagamentoID = ?", {qlonglong(c.tipo)});
        const ResumoServicosMensais r = msProcessar({s.id}, opcoes());
        ASSERT_EQ(r.transacoes.size(), 1) << c.condicao << (r.falhas.isEmpty() ? "" : r.falhas[0].motivo.toStdString());
        // The inner query sorts by due date so that the installments are joined in the order the
        // case lists them.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT DataVencimento || '=' || ValorOriginal || '/' || "
                        "SituacaoID AS t FROM Lancamento ORDER BY DataVencimento)")
                      .toStdString(),
                  c.titulos)
            << c.condicao;
    }
}

// A record without items, a client without a commercial address and a write that fails in the
// middle leave nothing and are named; the other records are billed.
TEST_F(ServicosMensais, OQueNaoSeFaturaNaoDeixaNada)
{
    const ServicoMensal a = registro(kCliente);
    ServicoMensal vazio;
    vazio.pessoaId = kClienteMG;
    vazio.tipoPagamentoId = kBoleto;
    vazio.condicaoPagamentoId = kDiversosBoleto;
    vazio.diaVencimento = 5;
    vazio.tipoVencimento = kMesSeguinte;
    vazio.naturezaId = naturezas["5933"];
    vazio.centroCustoId = 1;
    // A header without lines can be saved; it is the billing that refuses it.
    ASSERT_TRUE(msGravar(vazio, 1).ok);
    // The record that fails goes first, which shows that the run carries on to the next one.
    const ResumoServicosMensais r = msProcessar({vazio.id, a.id}, opcoes());
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].nome, "Cliente de Minas");
    EXPECT_EQ(r.falhas[0].motivo, kServicoMensalSemItens);
    EXPECT_EQ(r.resultado.mensagem, "1 cliente(s) faturado(s), 1 não faturado(s).");
    EXPECT_EQ(transacoes(), 1);

    // Address type 2 is the commercial one. February is used from here on because January is
    // already billed for this client and would be refused for that reason instead.
    sql("DELETE FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2", {qlonglong(kCliente)});
    OpcoesServicosMensais fevereiro = opcoes();
    fevereiro.emissao = QDate(2024, 2, 15);
    EXPECT_EQ(msProcessar({a.id}, fevereiro).falhas.value(0).motivo, kServicoMensalSemEndereco);
    // The address is put back so that the next attempt can fail only by the error provoked below.
    endereco(kCliente, 2, kSe, "Rua das Flores", "100");

    tesouraria::teste::FalhasConexao falhas;
    // The receivable's insert is made to fail, so that what the same attempt wrote before it has
    // to be undone.
    falhas.falharEm(QStringLiteral("INSERT INTO Lancamento"));
    tesouraria::teste::esperarErroBanco(roteiro());
    const ResumoServicosMensais falhou = msProcessar({a.id}, fevereiro);
    // Ends the provoked failure before the counts and before the last billing, which needs this
    // same insert to work.
    falhas.devolver();
    EXPECT_EQ(falhou.falhas.size(), 1);
    EXPECT_EQ(transacoes(), 1);
    // Two lines and one billing mark are what January left; February's attempt must add to
    // neither.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoServico"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoMensalFaturamento"), 1);
    // Nothing of the failed attempt keeps February from being billed.
    EXPECT_EQ(msProcessar({a.id}, fevereiro).transacoes.size(), 1);
}

// Two workstations ticked the same client: the second finds the month billed.
TEST_F(ServicosMensais, DuasEstacoesFaturamOMesUmaVez)
{
    const ServicoMensal s = registro(kCliente);
    auto outra = base().abrirOutraConexao();
    ASSERT_EQ(msProcessar({s.id}, opcoes()).transacoes.size(), 1);
    // msProcessar works through the global connection, so the second station is played by putting
    // its connection there while ours is kept aside.
    std::unique_ptr<db::Conexao> nossa = std::exchange(goConexao, std::move(outra));
    const ResumoServicosMensais daOutra = msProcessar({s.id}, opcoes());
    // Our connection goes back before the counts below and before the fixture is taken down.
    goConexao.swap(nossa);
    EXPECT_TRUE(daOutra.transacoes.isEmpty());
    EXPECT_EQ(daOutra.falhas.value(0).motivo, "Serviço mensal já faturado em 01/2024.");
    EXPECT_EQ(transacoes(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 1);
}

// The record deleted after January's billing and made again for the same client: January is
// not billed a second time, February is.
TEST_F(ServicosMensais, RegistroRefeitoNaoFaturaOMesDuasVezes)
{
    const ServicoMensal antigo = registro(kCliente);
    ASSERT_EQ(msProcessar({antigo.id}, opcoes()).transacoes.size(), 1);
    ASSERT_TRUE(msExcluirServicoMensal(antigo.id, 1).ok);
    // Another client's new record takes the deleted one's key: its January is its own.
    const ServicoMensal outro = registro(kClienteMG);
    // The whole case rests on this reuse of the key: with a fresh one, a mark tied to the record
    // instead of the client would go unnoticed.
    ASSERT_EQ(outro.id, antigo.id);
    const ServicoMensal refeito = registro(kCliente);
    // Both are asked for January. The Minas client is billed although its record has the key that
    // was billed before, and the remade record is refused although its key is new: the mark
    // follows client and month.
    const ResumoServicosMensais r = msProcessar({outro.id, refeito.id}, opcoes());
    EXPECT_EQ(r.transacoes.size(), 1);
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].motivo, "Serviço mensal já faturado em 01/2024.");
    // January of each client, one transaction apiece.
    EXPECT_EQ(transacoes(), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE PessoaID = ?", {qlonglong(kCliente)}), 1);

    OpcoesServicosMensais fevereiro = opcoes();
    fevereiro.emissao = QDate(2024, 2, 15);
    EXPECT_EQ(msProcessar({refeito.id}, fevereiro).transacoes.size(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE PessoaID = ?", {qlonglong(kCliente)}), 2);
}

} // namespace
} // namespace contratos
