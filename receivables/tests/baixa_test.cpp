// Settlement of a title: partial settlements, surcharge and discount titles, status and
// balance, removal and cancellation, each in one transaction with its audit row.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;
using contas::teste::kTelaBaixas;

class Baixa : public BaseContas {
protected:
    DadosBaixa baixa(long titulo, double valor, double acrescimo = 0, double desconto = 0)
    {
        DadosBaixa b;
        b.lancamentoId = titulo;
        b.contaCaixaId = 1;
        b.tipoLancamentoId = 5;
        b.textoTipo = QStringLiteral("Dinheiro");
        b.numeroDocumento = QStringLiteral("REC-9");
        b.descricao = QStringLiteral("Recebido em Goiânia");
        b.dataBaixa = dia(8, 3);
        b.valor = valor;
        b.acrescimo = acrescimo;
        b.planoAcrescimo = acrescimo > 0 ? 4 : 0;
        b.desconto = desconto;
        b.planoDesconto = desconto > 0 ? 5 : 0;
        return b;
    }
    long situacao(long id) { return long(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)})); }
    double saldo(long id) { return numero(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}); }
    int baixas() { return contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")); }
    int acertos() { return contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TipoContaAcerto IS NOT NULL")); }
    QStringList acoesLog() const
    {
        QStringList a;
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT AcaoUsuario FROM LogSistema ORDER BY LogSistemaId"));
        for (; !rs.eof(); rs.moveNext()) a << rs.campo(0).toString();
        return a;
    }
};

TEST_F(Baixa, DuasParciaisEAFinalLevamAoPagoComOSaldoCerto)
{
    titulo(1, kReceber, 100, dia(20, 3));
    struct Passo {
        double valor;
        double saldo;
        long situacao;
    } passos[] = {{30, 70, kPrevisto}, {30, 40, kPrevisto}, {40, 0, kPago}};
    for (const Passo& p : passos) {
        DadosBaixa b = baixa(1, p.valor);
        ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
        EXPECT_GT(b.lancamentoBaixasId, 0);
        EXPECT_DOUBLE_EQ(saldo(1), p.saldo);
        EXPECT_EQ(situacao(1), p.situacao);
        const std::optional<TituloParaBaixa> t = carregarTituloParaBaixa(1, kReceber);
        ASSERT_TRUE(t);
        EXPECT_DOUBLE_EQ(t->saldo, p.saldo);
    }
    EXPECT_EQ(lerBaixas(1).size(), 3);
    EXPECT_EQ(acoesLog(), (QStringList{"INCLUIR", "INCLUIR", "INCLUIR"}));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorLancamento FROM LogSistema WHERE LogSistemaId = 3")), 40);
    EXPECT_EQ(texto(QStringLiteral("SELECT DataLancamento FROM LogSistema WHERE LogSistemaId = 3")), QStringLiteral("2015-03-08"));

    // Nothing is open any more: a further settlement is refused.
    DadosBaixa mais = baixa(1, 10);
    comum::Resultado falha;
    EXPECT_EQ(gravarBaixa(mais, kTelaBaixas, 1, &falha), ResultadoBaixa::ValorSuperior);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Atenção: \rO valor total baixado é superior ao original lançado."));
    EXPECT_EQ(falha.caixa, comum::Caixa::Erro);
    EXPECT_EQ(baixas(), 3);
}

TEST_F(Baixa, ParcialDeTituloVencidoGravaAtrasado)
{
    titulo(1, kReceber, 100, dia(9, 3));
    DadosBaixa b = baixa(1, 10);
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    EXPECT_EQ(situacao(1), kAtrasado);
    EXPECT_DOUBLE_EQ(saldo(1), 90);
}

TEST_F(Baixa, AcrescimoEDescontoViramTitulosProprios)
{
    titulo(1, kPagar, 100, dia(20, 3));
    DadosBaixa b = baixa(1, 50, 5, 2);
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorOriginalBaixa FROM LancamentoBaixas")), 50);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorTotalBaixa FROM LancamentoBaixas")), 53);
    EXPECT_DOUBLE_EQ(saldo(1), 50); // only the value settled lowers the balance
    struct Acerto {
        long tipo;
        double valor;
        long senso;
        long plano;
        const char* descricao;
    } esperados[] = {
        // A payable: the interest paid is a payable, the discount obtained a receivable.
        {kAcertoAcrescimo, 5, kPagar, 4, "Acrescimos/Juros cfe. Dinheiro nº REC-9 - Comércio São Paulo Ltda"},
        {kAcertoDesconto, 2, kReceber, 5, "Descontos/Abatimento cfe. Dinheiro nº REC-9 - Comércio São Paulo Ltda"},
    };
    for (const Acerto& a : esperados) {
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT * FROM Lancamento WHERE TipoContaAcerto = ?"), {qlonglong(a.tipo)});
        ASSERT_FALSE(rs.eof());
        EXPECT_DOUBLE_EQ(rs["ValorOriginal"].toDouble(), a.valor);
        EXPECT_EQ(rs["SituacaoID"].toLongLong(), kPago);
        EXPECT_EQ(rs["SensoLancamentoID"].toLongLong(), a.senso);
        EXPECT_EQ(rs["PlanoContaID"].toLongLong(), a.plano);
        EXPECT_EQ(rs["LancamentoBaixasID"].toLongLong(), b.lancamentoBaixasId);
        EXPECT_EQ(rs["Descricao"].toString(), QString::fromUtf8(a.descricao));
        EXPECT_EQ(rs["DataVencimento"].toString(), QStringLiteral("2015-03-08"));
        EXPECT_EQ(rs["UnidadeOperacionalID"].toLongLong(), 7);
    }
    // Adjustment titles never load as titles to settle.
    EXPECT_FALSE(carregarTituloParaBaixa(2, kReceber));
    EXPECT_FALSE(carregarTituloParaBaixa(3, kPagar));

    // Read back for alteration; the alteration without surcharge leaves no surcharge title.
    std::optional<DadosBaixa> lida = carregarBaixa(b.lancamentoBaixasId);
    ASSERT_TRUE(lida);
    EXPECT_DOUBLE_EQ(lida->acrescimo, 5);
    EXPECT_EQ(lida->planoAcrescimo, 4);
    EXPECT_DOUBLE_EQ(lida->desconto, 2);
    lida->acrescimo = 0;
    lida->valor = 60;
    ASSERT_EQ(gravarBaixa(*lida, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TipoContaAcerto = 1")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TipoContaAcerto = 2")), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 40);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorTotalBaixa FROM LancamentoBaixas")), 58);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(acoesLog(), (QStringList{"INCLUIR", "ALTERAR"}));
}

TEST_F(Baixa, HistoricoCompostoCabeNaColuna)
{
    // A long party name makes the surcharge history longer than its column: cut, not refused.
    sql(QStringLiteral("UPDATE Pessoa SET Nome = ? WHERE PessoaID = 100"), {QString(100, QChar(u'ã'))});
    titulo(1, kReceber, 100, dia(20, 3));
    DadosBaixa b = baixa(1, 50, 5);
    b.numeroDocumento = QString(30, QChar('9'));
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Lancamento WHERE TipoContaAcerto = 1")).size(), kTamanhoHistorico);
}

TEST_F(Baixa, ValoresRecusadosNaoGravamNada)
{
    titulo(1, kReceber, 100, dia(20, 3));
    DadosBaixa negativa = baixa(1, 10, 0, 15);
    comum::Resultado falha;
    EXPECT_EQ(gravarBaixa(negativa, kTelaBaixas, 1, &falha), ResultadoBaixa::ValorNegativo);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Atenção: \rValor da baixa não pode ser negativo"));
    EXPECT_EQ(falha.caixa, comum::Caixa::Erro);
    DadosBaixa demais = baixa(1, 100.01);
    EXPECT_EQ(gravarBaixa(demais, kTelaBaixas, 1, &falha), ResultadoBaixa::ValorSuperior);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Atenção: \rO valor total baixado é superior ao original lançado."));
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(acertos(), 0);
}

TEST_F(Baixa, OutraEstacaoBaixouNoMeioTempo)
{
    titulo(1, kReceber, 100, dia(20, 3));
    ASSERT_TRUE(carregarTituloParaBaixa(1, kReceber)); // the screen saw 100 open
    // Another workstation settles 70 before this save begins its transaction.
    sql(QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, "
                       "ValorTotalBaixa) VALUES (50, 1, 70, 70)"));
    DadosBaixa b = baixa(1, 60);
    comum::Resultado falha;
    EXPECT_EQ(gravarBaixa(b, kTelaBaixas, 1, &falha), ResultadoBaixa::ValorSuperior);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Atenção: \rO valor total baixado é superior ao original lançado."));
    EXPECT_EQ(baixas(), 1);
}

TEST_F(Baixa, AcertosSeguemOSentidoDoTituloBaixado)
{
    // Interest follows the settled title; a discount goes the other way.
    struct Caso {
        long senso, sensoJuros, sensoDesconto;
    } casos[] = {{kReceber, kReceber, kPagar}, {kPagar, kPagar, kReceber}};
    long id = 0;
    for (const Caso& c : casos) {
        ++id;
        titulo(id, c.senso, 100, dia(20, 3));
        DadosBaixa b = baixa(id, 100, 7, 3);
        ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
        const QVariantList p{qlonglong(b.lancamentoBaixasId)};
        EXPECT_EQ(numero(QStringLiteral("SELECT SensoLancamentoID FROM Lancamento WHERE TipoContaAcerto = 1 AND LancamentoBaixasID = ?"), p),
                  c.sensoJuros)
            << c.senso;
        EXPECT_EQ(numero(QStringLiteral("SELECT SensoLancamentoID FROM Lancamento WHERE TipoContaAcerto = 2 AND LancamentoBaixasID = ?"), p),
                  c.sensoDesconto)
            << c.senso;
        id += 2; // the two adjustment titles took the next keys
    }
}

TEST_F(Baixa, FalhaDoTituloDeAcertoDesfazABaixaInteira)
{
    titulo(1, kReceber, 100, dia(20, 3));
    // The surcharge title (a Lancamento insert) fails: neither the settlement nor its audit row stays.
    falharInsercoes(QStringLiteral("Lancamento"));
    DadosBaixa b = baixa(1, 50, 5);
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    comum::Resultado falha;
    EXPECT_EQ(gravarBaixa(b, kTelaBaixas, 1, &falha), ResultadoBaixa::Falhou);
    EXPECT_EQ(baixas(), 0);
    EXPECT_TRUE(acoesLog().isEmpty());
    EXPECT_DOUBLE_EQ(saldo(1), 100);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Erro na gravação do registro."));
}

TEST_F(Baixa, ExcluirAUltimaBaixaDevolveSaldoESituacao)
{
    titulo(1, kReceber, 100, dia(20, 3));
    DadosBaixa primeira = baixa(1, 40);
    DadosBaixa ultima = baixa(1, 60, 3);
    ASSERT_EQ(gravarBaixa(primeira, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    ASSERT_EQ(gravarBaixa(ultima, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    ASSERT_EQ(situacao(1), kPago);

    ASSERT_TRUE(excluirBaixa(ultima.lancamentoBaixasId, kTelaBaixas, 1));
    EXPECT_EQ(situacao(1), kPrevisto);
    EXPECT_DOUBLE_EQ(saldo(1), 60);
    EXPECT_EQ(baixas(), 1); // the other settlement stays
    EXPECT_EQ(acertos(), 0);
    EXPECT_EQ(acoesLog(), (QStringList{"INCLUIR", "INCLUIR", "EXCLUIR"}));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorLancamento FROM LogSistema WHERE AcaoUsuario = 'EXCLUIR'")), 60);

    // The only one of an overdue title: overdue again, the whole value open.
    sql(QStringLiteral("UPDATE Lancamento SET DataVencimento = '2015-03-01' WHERE LancamentoID = 1"));
    ASSERT_TRUE(excluirBaixa(primeira.lancamentoBaixasId, kTelaBaixas, 1));
    EXPECT_EQ(situacao(1), kAtrasado);
    EXPECT_DOUBLE_EQ(saldo(1), 100);
}

TEST_F(Baixa, CancelarMantemAsBaixasFeitasEAudita)
{
    titulo(1, kReceber, 100, dia(20, 3));
    DadosBaixa b1 = baixa(1, 30, 2);
    DadosBaixa b2 = baixa(1, 20);
    ASSERT_EQ(gravarBaixa(b1, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    ASSERT_EQ(gravarBaixa(b2, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    ASSERT_TRUE(cancelarTitulo(1, kTelaBaixas, 1));
    EXPECT_EQ(situacao(1), kCancelado);
    EXPECT_EQ(baixas(), 2);
    EXPECT_EQ(acertos(), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 50);
    EXPECT_EQ(acoesLog(), (QStringList{"INCLUIR", "INCLUIR", "ALTERAR"}));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorLancamento FROM LogSistema WHERE AcaoUsuario = 'ALTERAR'")), 50);
}

TEST_F(Baixa, CarregarNaoReescreveASituacao)
{
    // Cancelled and negotiated titles past their due date, and a settled one that lost its settlements.
    titulo(1, kReceber, 100, dia(1, 3), kCancelado);
    titulo(2, kReceber, 100, dia(1, 3), kNegociado);
    titulo(3, kReceber, 100, dia(1, 3), kPago);
    for (long id : {1L, 2L, 3L}) {
        const long antes = situacao(id);
        const std::optional<TituloParaBaixa> t = carregarTituloParaBaixa(id, kReceber);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->situacao, antes);
        EXPECT_EQ(situacao(id), antes);
    }
    EXPECT_EQ(carregarTituloParaBaixa(1, kReceber)->textoSituacao, QStringLiteral("Cancelado"));
}

TEST_F(Baixa, TituloNegociadoBaixaSemConta)
{
    titulo(1, kReceber, 100, dia(20, 3), kNegociado);
    DadosBaixa b = baixa(1, 100);
    b.contaCaixaId = 0;
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE ContaCaixaID IS NULL AND ContaMovimentoID IS NULL")), 1);
    EXPECT_EQ(situacao(1), kPago);
}

TEST_F(Baixa, OutraUnidadeNaoSeBaixa)
{
    titulo(1, kReceber, 100, dia(20, 3), kPrevisto, -2);
    EXPECT_FALSE(carregarTituloParaBaixa(1, kReceber));
    DadosBaixa b = baixa(1, 10);
    EXPECT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Falhou);
    EXPECT_FALSE(cancelarTitulo(1, kTelaBaixas, 1));
    EXPECT_EQ(situacao(1), kPrevisto);
    EXPECT_EQ(baixas(), 0);
    definirUnidade(-2);
    EXPECT_TRUE(carregarTituloParaBaixa(1, kReceber));
}

TEST_F(Baixa, ParcelaDeEmprestimoTrazOsJurosComoAcrescimo)
{
    sql(QStringLiteral("INSERT INTO CapitalGiro (CapitalGiroID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)"));
    titulo(1, kPagar, 100, dia(20, 3));
    titulo(2, kPagar, 12.3, dia(20, 3));
    sql(QStringLiteral("UPDATE Lancamento SET CapitalGiroId = 1 WHERE LancamentoID = 1"));
    sql(QStringLiteral("UPDATE Lancamento SET LancamentoPrincipalId = 1, PlanoContaID = 5 WHERE LancamentoID = 2"));
    const std::optional<TituloParaBaixa> t = carregarTituloParaBaixa(1, kPagar);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->temJuros);
    EXPECT_DOUBLE_EQ(t->juros, 12.3);
    EXPECT_EQ(t->planoJuros, 5);
    EXPECT_FALSE(t->descricaoPlanoJuros.isEmpty());
}

TEST_F(Baixa, BuscaPorNumeroDoDocumentoNaUnidade)
{
    titulo(1, kReceber, 100, dia(20, 3));
    titulo(2, kReceber, 100, dia(20, 3));
    titulo(3, kReceber, 100, dia(20, 3), kPrevisto, -2);
    sql(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = 'NF-Goiânia'"));
    EXPECT_EQ(titulosPorNumeroDocumento(QStringLiteral("NF-Goiânia"), kReceber), (QList<long>{1, 2}));
    EXPECT_TRUE(titulosPorNumeroDocumento(QStringLiteral("NF-Goiânia"), kPagar).isEmpty());
}

TEST_F(Baixa, ChequeVinculadoABaixa)
{
    titulo(1, kReceber, 100, dia(20, 3));
    sql(QStringLiteral("INSERT INTO ControleCheque (ControleChequeID, PessoaID, UnidadeOperacionalID) VALUES (4, 100, 7)"));
    DadosBaixa b = baixa(1, 100);
    b.tipoLancamentoId = kTipoCheque;
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    ASSERT_TRUE(vincularCheque(b.lancamentoBaixasId, 4, 1));
    EXPECT_EQ(carregarBaixa(b.lancamentoBaixasId)->controleChequeId, 4);
    EXPECT_EQ(historicoBaixa(kReceber, QStringLiteral("Cheque"), QStringLiteral("852"), QStringLiteral("João")),
              QStringLiteral("Recebido através do Cheque Nº 852 - João"));
    EXPECT_EQ(historicoBaixa(kPagar, QStringLiteral("Cheque"), QStringLiteral("852"), QStringLiteral("João")),
              QStringLiteral("Pago através do Cheque - João"));
}

} // namespace
