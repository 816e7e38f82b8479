// Title entry: insert, alteration, deletion and installments, each with its audit row,
// all or nothing.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "common/mes_fechado.h"
#include "common/log_sistema.h"
#include "receivables/orcamento.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;
using contas::teste::kTelaReceber;

class Lancamento : public BaseContas {
protected:
    void TearDown() override
    {
        gfDefinirVerificacaoOrcamento(nullptr);
        BaseContas::TearDown();
    }

    static DadosTitulo receber(double valor, const QDate& vencimento)
    {
        DadosTitulo t;
        t.senso = kReceber;
        t.pessoaId = 100;
        t.nomePessoa = QStringLiteral("Comércio São Paulo Ltda");
        t.planoContaId = 1;
        t.centroCustoId = 1;
        t.tipoLancamentoId = 1;
        t.textoTipo = QStringLiteral("Duplicata");
        t.numeroDocumento = QStringLiteral("1234");
        t.descricao = QStringLiteral("Venda de balcão em São Paulo");
        t.emissao = dia(1, 3);
        t.vencimento = vencimento;
        t.valor = valor;
        return t;
    }
    int titulos() { return contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento")); }
    int logs() { return contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema")); }
    long situacao(long id)
    {
        return long(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}));
    }
    double saldo(long id)
    {
        return numero(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = ?"),
                      {qlonglong(id)});
    }
};

TEST_F(Lancamento, InclusaoTomaASituacaoPeloVencimentoOuAVista)
{
    struct Caso {
        QDate vencimento;
        bool aVista;
        long situacao;
        double saldo;
        int baixas;
    } casos[] = {
        {dia(10, 3), false, kPrevisto, 250, 0},
        {dia(9, 3), false, kAtrasado, 250, 0},
        {dia(10, 5), true, kPago, 0, 1},
    };
    for (const Caso& c : casos) {
        DadosTitulo t = receber(250, c.vencimento);
        t.aVista = c.aVista;
        t.contaCaixaId = 1;
        t.tipoDocumentoPagante = 5;
        t.numeroDocumentoPagante = QStringLiteral("REC-1");
        ASSERT_TRUE(inserirTitulo(t, kTelaReceber, 1));
        const QVariantList id{qlonglong(t.lancamentoId)};
        EXPECT_EQ(situacao(t.lancamentoId), c.situacao);
        EXPECT_DOUBLE_EQ(saldo(t.lancamentoId), c.saldo);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?"), id), c.baixas);
        EXPECT_EQ(long(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM Lancamento WHERE LancamentoID = ?"), id)),
                  7);
    }
    // The settlement at sight: the whole value, on the due date, into the chosen cash box.
    const QVariantList ultimo{qlonglong(3)};
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorOriginalBaixa FROM LancamentoBaixas WHERE LancamentoID = ?"),
                            ultimo),
                     250);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorTotalBaixa FROM LancamentoBaixas WHERE LancamentoID = ?"),
                            ultimo),
                     250);
    EXPECT_EQ(texto(QStringLiteral("SELECT DataBaixa FROM LancamentoBaixas WHERE LancamentoID = ?"), ultimo),
              QStringLiteral("2015-05-10"));
    EXPECT_EQ(numero(QStringLiteral("SELECT ContaCaixaID FROM LancamentoBaixas WHERE LancamentoID = ?"), ultimo), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM LancamentoBaixas WHERE LancamentoID = ?"), ultimo),
              QStringLiteral("Pagto. cfe. Duplicata/docto n.º 1234 - Comércio São Paulo Ltda"));
}

TEST_F(Lancamento, InclusaoGravaSuaLinhaDeAuditoria)
{
    DadosTitulo t = receber(1234.565, dia(20, 3));
    ASSERT_TRUE(inserirTitulo(t, kTelaReceber, 1));
    const QList<LinhaLogSistema> log = lerLogSistema(dia(10, 3), dia(10, 3));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].acaoUsuario, QStringLiteral("INCLUIR"));
    EXPECT_EQ(log[0].telaSistema, kTelaReceber);
    EXPECT_EQ(log[0].dataLancamento, dia(1, 3));
    EXPECT_EQ(log[0].dataInclusao, dia(10, 3));
    EXPECT_EQ(log[0].idLancamento, t.lancamentoId);
    EXPECT_DOUBLE_EQ(log[0].valorLancamento, 1234.57);
    EXPECT_EQ(log[0].observacao, QStringLiteral("VENDA DE BALCÃO EM SÃO PAULO"));
    EXPECT_EQ(log[0].usuarioInclusao, glUsuarioID);
    EXPECT_EQ(log[0].usuarioNome, gsUsuario);
    EXPECT_EQ(numero(QStringLiteral("SELECT SistemaId FROM LogSistema")), 3);
    // The period takes its end day and not the next one.
    EXPECT_TRUE(lerLogSistema(dia(11, 3), dia(20, 3)).isEmpty());
    EXPECT_TRUE(lerLogSistema(dia(11, 3), dia(1, 3)).isEmpty());
}

TEST_F(Lancamento, FalhaNoMeioNaoDeixaNemOTituloNemSuaAuditoria)
{
    // The audit row fails: the title goes with it. The settlement at sight fails: the
    // title and its audit row go, and no status 6 stays without its settlement.
    for (const QString& tabela : {QStringLiteral("LogSistema"), QStringLiteral("LancamentoBaixas")}) {
        SCOPED_TRACE(tabela.toStdString());
        falharInsercoes(tabela);
        DadosTitulo t = receber(100, dia(20, 3));
        t.aVista = true;
        t.contaCaixaId = 1;
        t.tipoDocumentoPagante = 5;
        roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
        const comum::Resultado r = inserirTitulo(t, kTelaReceber, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(titulos(), 0);
        EXPECT_EQ(logs(), 0);
        EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
        sqlDireto(QStringLiteral("DROP TRIGGER falha_%1").arg(tabela));
    }
}

TEST_F(Lancamento, AuditoriaTomaNovaChaveQuandoOutraEstacaoLevouAPrimeira)
{
    // Another workstation writes key 1 just before this audit insert reaches the database.
    bool levou = false;
    antesDeExecutar([&](const QString& sql, db::Conexao& real) {
        if (!levou && sql.contains(QStringLiteral("INSERT INTO LogSistema"))) {
            levou = true;
            real.executar(QStringLiteral("INSERT INTO LogSistema (LogSistemaId, AcaoUsuario) VALUES (1, 'OUTRA')"));
        }
    });
    DadosTitulo t = receber(100, dia(20, 3));
    ASSERT_TRUE(inserirTitulo(t, kTelaReceber, 1));
    EXPECT_EQ(logs(), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema WHERE LogSistemaId = 1")),
              QStringLiteral("OUTRA"));
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema WHERE LogSistemaId = 2")),
              QStringLiteral("INCLUIR"));
}

TEST_F(Lancamento, AlteracaoMantemAsBaixasEGravaOSaldo)
{
    titulo(1, kReceber, 1000, dia(20, 3));
    sql(QStringLiteral(
        "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, ValorTotalBaixa, "
        "DataBaixa) VALUES (1, 1, 400, 400, '2015-03-05')"));
    std::optional<TituloCarregado> t = carregarTitulo(1, kReceber);
    ASSERT_TRUE(t);
    t->valor = 1200;
    t->vencimento = dia(1, 3);
    ASSERT_TRUE(alterarTitulo(*t, kTelaReceber, 1));
    EXPECT_DOUBLE_EQ(saldo(1), 800);
    EXPECT_EQ(situacao(1), kAtrasado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema")), QStringLiteral("ALTERAR"));

    // Below what was already settled: refused, nothing changes.
    t->valor = 300;
    const comum::Resultado recusa = alterarTitulo(*t, kTelaReceber, 1);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("Atenção: \rO valor total baixado é superior ao original lançado."));
    EXPECT_EQ(recusa.caixa, comum::Caixa::Erro);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = 1")), 1200);
    EXPECT_EQ(logs(), 1);
}

TEST_F(Lancamento, PagosENegociadosNaoSeAlteramNemSeExcluem)
{
    titulo(1, kReceber, 100, dia(20, 3), kPago);
    titulo(2, kReceber, 100, dia(20, 3), kNegociado);
    for (long id : {1L, 2L}) {
        std::optional<TituloCarregado> t = carregarTitulo(id, kReceber);
        ASSERT_TRUE(t);
        t->valor = 50;
        EXPECT_FALSE(alterarTitulo(*t, kTelaReceber, 1));
        EXPECT_FALSE(excluirTitulo(id, kTelaReceber, 1));
    }
    EXPECT_EQ(titulos(), 2);
    EXPECT_EQ(logs(), 0);
}

TEST_F(Lancamento, ExclusaoComAuditoriaETituloReferidoFica)
{
    titulo(1, kReceber, 100, dia(20, 3));
    ASSERT_TRUE(excluirTitulo(1, kTelaReceber, 1));
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema")), QStringLiteral("EXCLUIR"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorLancamento FROM LogSistema")), 100);

    // A title with a settlement is still referenced: the database refuses and nothing is kept.
    titulo(2, kReceber, 100, dia(20, 3));
    sql(QStringLiteral(
        "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa) VALUES (1, 2, 10)"));
    roteiro().esperarQualquerMensagem();
    const comum::Resultado recusada = excluirTitulo(2, kTelaReceber, 1);
    EXPECT_FALSE(recusada.ok);
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(recusada.mensagem, QStringLiteral("Erro na exclusão do registro."));
}

// January closed (working date 10/03): a title issued in it, or paid at sight on a date in it,
// is neither written, changed nor removed, and leaves no audit row; the open months take it.
TEST_F(Lancamento, MesFechadoNaoTomaNemSoltaTitulos)
{
    DadosTitulo janeiro = receber(500, dia(20, 1));
    janeiro.emissao = dia(20, 1);
    ASSERT_TRUE(inserirTitulo(janeiro, kTelaReceber, 1));
    sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2015-01-01' WHERE "
                       "UnidadeOperacionalID = 7"));
    const int auditoria = logs();

    DadosTitulo aVista = receber(250, dia(20, 1));
    aVista.emissao = dia(20, 1);
    aVista.aVista = true;
    aVista.contaCaixaId = 1;
    aVista.tipoDocumentoPagante = 5;
    DadosTitulo pagoEmJaneiro = receber(250, dia(31, 1));
    pagoEmJaneiro.aVista = true;
    pagoEmJaneiro.contaCaixaId = 1;
    pagoEmJaneiro.tipoDocumentoPagante = 5;
    const struct {
        DadosTitulo titulo;
        const char* rotulo;
    } novos[] = {{aVista, "Data de Emissão"}, {pagoEmJaneiro, "Data de Vencimento"}};
    for (const auto& c : novos) {
        SCOPED_TRACE(c.rotulo);
        DadosTitulo t = c.titulo;
        const comum::Resultado r = inserirTitulo(t, kTelaReceber, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, comum::mensagemDataFechada(QString::fromUtf8(c.rotulo)));
        EXPECT_EQ(t.lancamentoId, 0);
    }
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 0);

    // The title of January stays as the closing saw it, even moved to March.
    std::optional<TituloCarregado> t = carregarTitulo(janeiro.lancamentoId, kReceber);
    ASSERT_TRUE(t);
    t->emissao = dia(2, 3);
    t->valor = 600;
    EXPECT_FALSE(alterarTitulo(*t, kTelaReceber, 1));
    EXPECT_FALSE(excluirTitulo(janeiro.lancamentoId, kTelaReceber, 1));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataEmissao || ' ' || ValorOriginal FROM Lancamento")),
              QStringLiteral("2015-01-20 500.0"));
    EXPECT_EQ(logs(), auditoria);

    // February is open.
    pagoEmJaneiro.vencimento = dia(1, 2);
    EXPECT_TRUE(inserirTitulo(pagoEmJaneiro, kTelaReceber, 1));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataBaixa FROM LancamentoBaixas")), QStringLiteral("2015-02-01"));
}

TEST_F(Lancamento, OutraUnidadeNaoSeVeNemSeMexe)
{
    titulo(1, kReceber, 100, dia(20, 3), kPrevisto, -2);
    EXPECT_FALSE(carregarTitulo(1, kReceber));
    EXPECT_FALSE(excluirTitulo(1, kTelaReceber, 1));
    definirUnidade(-2);
    EXPECT_TRUE(carregarTitulo(1, kReceber));
    EXPECT_FALSE(carregarTitulo(1, kPagar));
}

TEST_F(Lancamento, TituloSemPlanoDeContaCarrega)
{
    titulo(1, kReceber, 100, dia(20, 3));
    sql(QStringLiteral("UPDATE Lancamento SET PlanoContaID = Null WHERE LancamentoID = 1"));
    const std::optional<TituloCarregado> t = carregarTitulo(1, kReceber);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nomePessoa, QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_TRUE(t->descricaoPlano.isEmpty());
}

TEST_F(Lancamento, MesmoNumeroDeDocumentoDeixaDeForaOProprioTitulo)
{
    DadosTitulo t = receber(100, dia(20, 3));
    ASSERT_TRUE(inserirTitulo(t, kTelaReceber, 1));
    EXPECT_EQ(tituloComMesmoNumero(t), 0);
    DadosTitulo outro = receber(50, dia(20, 4));
    EXPECT_EQ(tituloComMesmoNumero(outro), t.lancamentoId);
    outro.senso = kPagar;
    EXPECT_EQ(tituloComMesmoNumero(outro), 0);
}

TEST_F(Lancamento, OrcamentoRecusaADespesaEDesfazTudo)
{
    QList<long> centros;
    QList<int> escritos;
    gfDefinirVerificacaoOrcamento([&](long centro, const QDate&, double) {
        centros << centro;
        // The payable is already written, inside the transaction, when the budget is tested.
        escritos << contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento"));
        return std::optional<QString>(QStringLiteral("Lançamento não permitido em Goiânia."));
    });
    DadosTitulo t = receber(100, dia(20, 3));
    t.senso = kPagar;
    // The refusal comes back after the rollback, for the screen's error box.
    const comum::Resultado r = inserirTitulo(t, QStringLiteral("Contas a Pagar - Lançamentos"), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(r.detalhe, QStringLiteral("Lançamento não permitido em Goiânia."));
    EXPECT_EQ(centros, QList<long>{1});
    EXPECT_EQ(escritos, QList<int>{1});
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(logs(), 0);
    // Receivables are not tested.
    t.senso = kReceber;
    EXPECT_TRUE(inserirTitulo(t, kTelaReceber, 1));
    EXPECT_EQ(centros.size(), 1);
}

TEST_F(Lancamento, ParcelamentoNumeraEVenceAPartirDoVencimentoConfirmado)
{
    QList<Parcela> propostas;
    auto confirmar = [&](const Parcela& p) -> std::optional<Parcela> {
        propostas << p;
        Parcela c = p;
        if (p.numero == 1) {
            c.quantidade = 3;
            c.intervalo = 30;
        }
        if (p.numero == 2) c.vencimento = p.vencimento.addDays(2); // the user moves it
        return c;
    };
    QList<long> ids;
    ASSERT_TRUE(parcelarTitulo(receber(100, dia(20, 3)), kTelaReceber, 1, confirmar, &ids));
    ASSERT_EQ(ids.size(), 3);
    ASSERT_EQ(propostas.size(), 3);
    EXPECT_EQ(propostas[0].numeroDocumento, QStringLiteral("1234/01"));
    EXPECT_EQ(propostas[1].vencimento, dia(19, 4));
    EXPECT_EQ(propostas[2].vencimento, dia(21, 4).addDays(30));
    EXPECT_EQ(propostas[2].numeroDocumento, QStringLiteral("1234/03"));
    EXPECT_EQ(propostas[2].quantidade, 3);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"),
                    {qlonglong(ids[1])}),
              QStringLiteral("1234/02"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataVencimento FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(ids[1])}),
              QStringLiteral("2015-04-21"));
    EXPECT_EQ(logs(), 3);
    EXPECT_EQ(numeroParcela(QStringLiteral("77"), 12), QStringLiteral("77/12"));
}

TEST_F(Lancamento, SairNaSegundaParcelaFicaComAPrimeira)
{
    auto confirmar = [&](const Parcela& p) -> std::optional<Parcela> {
        if (p.numero == 2) return std::nullopt;
        Parcela c = p;
        c.quantidade = 3;
        c.intervalo = 30;
        return c;
    };
    EXPECT_FALSE(parcelarTitulo(receber(100, dia(20, 3)), kTelaReceber, 1, confirmar));
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento")), QStringLiteral("1234/01"));
}

} // namespace
