// An NF-e whose use the authority denied, as the transmission leaves it (situation 21, the sale's
// lines kept), through every book of the month that reads sales: the Sintegra file books it as
// denied with its values zero (record 50, Convênio ICMS 57/95: 46-51 number, 57-121 values, 126
// situation); the São Paulo sales files list it under no function; the monthly tax summary and
// the sales report leave it out of the month's sales and taxes.
#include "common/globais.h"
#include "fiscal/demonstrativo_mensal.h"
#include "fiscal/nfe_estadual.h"
#include "fiscal/sintegra.h"
#include "fiscal/tests/mes_fiscal_teste.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "reports/vendas_relatorio.h"

#include <QRegularExpression>

namespace {

using namespace fiscal::teste;

// The authority's answers: the batch received, then the use denied.
class ServicoQueDenega : public sefaz::Servico {
public:
    QString NFeAutorizacao(const QString&) override
    {
        return QStringLiteral("103 - Lote recebido com sucesso. Recibo: 351000000000133");
    }
    QString NFeRetAutorizacao(const QString&) override
    {
        return QStringLiteral("302 - Denegação de uso: Uso Denegado: Irregularidade fiscal do destinatário");
    }
    QString NfeConsulta(const QString&) override { return {}; }
    QString DistribuicaoNFe(const QString&) override { return {}; }
    bool NFeDanfe(const QString&, const QString&, int, int) override { return false; }
    QString NfeStatusServico() override { return {}; }
    QString EnviaEmail(const QString&, const QString&, const QString&, const QString&) override { return {}; }
};

class NFeDenegada : public nfegerenciador::teste::BaseNFe {
protected:
    void SetUp() override
    {
        BaseNFe::SetUp();
        mes = std::make_unique<MesFiscal>(conexao());
        mes->preparar();
        executar(QStringLiteral("UPDATE Natureza SET TipoNatureza = 5 WHERE NaturezaID = ?"),
                 {qlonglong(mes->natureza1102)});
        // 30: a sale of one screw (50,00, ICMS 18 % = 9,00) to the consumer, NF-e 133 validated.
        mes->transacao(kDenegada, 1, kConsumidor, QDate(2024, 3, 18), 1);
        executar(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = ?"),
                 {qlonglong(mes->natureza5102), qlonglong(kDenegada)});
        mes->linha(kDenegada, kParafuso, 1, 50, mes->natureza5102, 18, 50);
        mes->notaFiscal(kDenegada, QStringLiteral("133"));
        executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 17 WHERE TransacaoID = ?"), {qlonglong(kDenegada)});
        sefaz::teste::gravarArquivo(nfegerenciador::arquivoLote(QStringLiteral("133")), "<enviNFe/>");
    }
    static fiscal::FiltroNFEstadual estadual(fiscal::SistemaEstadual s, fiscal::FuncaoNFM1 f)
    {
        return {s, f, kUnidade, 55, false, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    }
    static constexpr long kDenegada = 30;
    std::unique_ptr<MesFiscal> mes;
};

TEST_F(NFeDenegada, NaoEVendaEmNenhumLivroDoMes)
{
    ServicoQueDenega servico;
    ASSERT_TRUE(nfegerenciador::msTransmitir(servico, kDenegada, QStringLiteral("133"), 1).vermelho);
    ASSERT_EQ(texto(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = 30")), QStringLiteral("21"));
    ASSERT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = 30")),
              QStringLiteral("1"));

    // Sintegra: situation "2", every value zero.
    fiscal::FiltroSintegra f;
    f.unidade = kUnidade;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    f.entradas = false;
    fiscal::ArquivoSintegra a;
    ASSERT_TRUE(fiscal::gfMontarSintegra(f, a).ok);
    const QStringList r50 = a.registros.filter(QRegularExpression(QStringLiteral("^50.{43}000133")));
    ASSERT_EQ(r50.size(), 1) << a.texto().toStdString();
    EXPECT_EQ(r50[0].mid(56, 65), QString(65, u'0'));
    EXPECT_EQ(r50[0].mid(125, 1), QStringLiteral("2"));

    // The São Paulo sales files: in no list, so in no file the screen writes.
    using fiscal::FuncaoNFM1;
    using fiscal::SistemaEstadual;
    const struct {
        SistemaEstadual sistema;
        FuncaoNFM1 funcao;
    } listas[] = {{SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma},
                  {SistemaEstadual::NFM1, FuncaoNFM1::Inclusao},
                  {SistemaEstadual::NFM1, FuncaoNFM1::Retificacao},
                  {SistemaEstadual::NFM1, FuncaoNFM1::Cancelamento}};
    for (const auto& l : listas)
        for (const fiscal::NotaEstadual& n : fiscal::gfListarNotasEstaduais(estadual(l.sistema, l.funcao)))
            EXPECT_NE(n.transacaoId, kDenegada) << int(l.sistema) << int(l.funcao);
    QList<long> consumidor;
    for (const fiscal::NotaEstadual& n :
         fiscal::gfListarNotasEstaduais(estadual(SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma)))
        consumidor << n.transacaoId;
    comum::Resultado r;
    const QString nfvc = fiscal::gfMontarNFVC(estadual(SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma), consumidor, r);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(nfvc.contains(QStringLiteral("|133|")));
    EXPECT_TRUE(nfvc.endsWith(QStringLiteral("90|2|3|2|212,88\r\n"))) << nfvc.toStdString();

    // The monthly summary: the sales 1 (152,88 with IPI and ST), 2 (150,00) and 4 (40,00), and their ICMS.
    const fiscal::DemonstrativoMensal d = fiscal::gfApurarDemonstrativoMensal(kUnidade, 3, 2024);
    EXPECT_NEAR(d.vendas, 342.88, 0.001);
    EXPECT_NEAR(d.debitoICMS, 35.70, 0.001);

    // The sales report lists it with its number and no value, as a cancelled sale.
    relatorios::FiltroVendas v;
    v.inicial = QDate(2024, 3, 1);
    v.final = QDate(2024, 3, 31);
    const relatorios::ListaVendas l = relatorios::gfMontarListaVendas(v, 1);
    ASSERT_TRUE(l.resultado.ok);
    double total = 0, icms = 0;
    bool listada = false;
    for (int i = 0; i < l.dados.quantidadeLinhas(); ++i) {
        total += l.dados.valor(i, "ValorTotalDaNota").toDouble();
        icms += l.dados.valor(i, "ValorDoICMS").toDouble();
        if (l.dados.valor(i, "TransacaoID").toLongLong() != kDenegada) continue;
        listada = true;
        EXPECT_EQ(l.dados.valor(i, "NumeroNota").toString(), QStringLiteral("133"));
        for (const char* c : {"ValorSemIPI", "ValorDoIPI", "ValorDoICMS", "ValorTotalDaNota", "DescontoVenda"})
            EXPECT_EQ(l.dados.valor(i, c).toDouble(), 0) << c;
    }
    EXPECT_TRUE(listada);
    // Sale 2's invoice is cancelled: sales 1 and 4 alone.
    EXPECT_NEAR(total, 212.88, 0.001);
    EXPECT_NEAR(icms, 25.20, 0.001);
}

} // namespace
