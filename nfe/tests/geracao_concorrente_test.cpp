// Two workstations generating NF-e of one series at once: each number handed out once,
// under the unique index, and each batch file holding the key of its own invoice.
#include "nfe/tests/apoio_nfe.h"

#include "common/globais.h"
#include "nfe/numeracao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/servicos.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;

class NumeracaoConcorrente : public nfe::teste::TesteNFe {
protected:
    long novaTransacao(int i)
    {
        if (natureza == 0) {
            natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
            cliente = cenario->pessoa({QStringLiteral("Cliente de Goiânia Ltda"), 2, QStringLiteral("98765432000198"),
                                       QStringLiteral("101234567")});
        }
        Cabecalho c;
        c.pessoa = cliente;
        c.natureza = natureza;
        c.bairro = cenario->bairroGoiania();
        const long t = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("P%1").arg(i), QStringLiteral("Produto de São Paulo"));
        l.natureza = natureza;
        cenario->linha(t, l);
        cenario->titulo(t, QDate(2024, 4, 15), 100 + i);
        return t;
    }
    long natureza = 0, cliente = 0;
};

// Child process: the manager's proposal (the next number read before the run), then the run.
int gerarNoFilho(schema::teste::BaseDadosTeste& base, const std::vector<long>& transacoes, int sinal)
{
    char c;
    if (read(sinal, &c, 1) < 0) return 90; // wait until both children exist
    int falhas = 0;
    ui::DialogosRoteiro seam([&](const QString&) { ++falhas; }); // no prompt is expected
    ui::definirDialogos(&seam);
    try {
        goConexao = base.abrirOutraConexao();
        for (long t : transacoes) {
            const long proposto = gfObterProximoNumeroNFe(QStringLiteral("1")).toLong();
            nfe::teste::ObservadorGravado obs;
            if (!nfe::msGerarNotaUnica(nfe::teste::dadosGeracao(t, proposto), 1, obs)) ++falhas;
        }
        goConexao->fechar();
    } catch (...) {
        return 91;
    }
    return std::min(falhas, 80);
}

TEST_F(NumeracaoConcorrente, DuasEstacoesGeramAoMesmoTempoCadaNumeroUmaVez)
{
    constexpr int kPorEstacao = 4;
    std::vector<long> transacoes[2];
    for (int i = 0; i < 2 * kPorEstacao; ++i) transacoes[i % 2].push_back(novaTransacao(i));
    goConexao->fechar();
    goConexao.reset();

    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    pid_t filhos[2];
    for (int p = 0; p < 2; ++p) {
        filhos[p] = fork();
        ASSERT_GE(filhos[p], 0);
        if (filhos[p] == 0) {
            close(canal[1]);
            _exit(gerarNoFilho(base(), transacoes[p], canal[0]));
        }
    }
    close(canal[0]);
    close(canal[1]); // both children start now
    for (pid_t f : filhos) {
        int estado = 0;
        ASSERT_EQ(waitpid(f, &estado, 0), f);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0) << "falhas ou avisos no processo filho";
    }
    base().reabrirConexao();

    db::Recordset rs = conexao().consultar(
        QStringLiteral("SELECT NumeroNota, ChaveNFe, NFeModelo, NFeSerie, NFeNumero FROM NotaFiscal "
                       "ORDER BY NFeNumero"));
    QSet<long> numeros;
    int notas = 0;
    for (; !rs.eof(); rs.moveNext(), ++notas) {
        const long n = rs.campo(0).toString().toLong();
        const QString chave = rs.campo(1).toString();
        SCOPED_TRACE(chave.toStdString());
        numeros.insert(n);
        EXPECT_EQ(rs.campo(2).toInt(), 55);
        EXPECT_EQ(rs.campo(3).toInt(), 1);
        EXPECT_EQ(rs.campo(4).toLongLong(), n);
        // The key: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
        EXPECT_EQ(chave.mid(22, 3), QStringLiteral("001"));
        EXPECT_EQ(chave.mid(25, 9).toLong(), n);
        // The batch named after the number holds this invoice and no other.
        QFile lote(ambiente->pasta(QStringLiteral("nfe/lotes/%1-env-lot.xml").arg(n, 12, 10, QLatin1Char('0'))));
        ASSERT_TRUE(lote.open(QIODevice::ReadOnly)) << lote.fileName().toStdString();
        const QString conteudo = QString::fromUtf8(lote.readAll());
        QStringList ids;
        for (const auto& m : QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).globalMatch(conteudo))
            ids << m.captured(1);
        EXPECT_EQ(ids, QStringList{chave});
    }
    EXPECT_EQ(notas, 2 * kPorEstacao);
    EXPECT_EQ(numeros.size(), 2 * kPorEstacao);
}

// The index refuses a second row of a number in the unit, model and series; a proposal another
// transaction holds gives the highest number + 1, one the transaction holds itself stays.
TEST_F(NumeracaoConcorrente, IndiceUnicoEProximoNumeroNaTransacao)
{
    const long a = novaTransacao(1), b = novaTransacao(2);
    const auto inserir = [&](long id, long transacao, int serie, int numeroNFe) {
        conexao().executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, "
                                          "UnidadeOperacionalID, NFeModelo, NFeSerie, NFeNumero) "
                                          "VALUES (?, ?, ?, 7, 55, ?, ?)"),
                           {qlonglong(id), qlonglong(transacao), QString::number(numeroNFe).rightJustified(6, u'0'),
                            serie, numeroNFe});
    };
    inserir(1, a, 1, 41);
    EXPECT_THROW(inserir(2, b, 1, 41), db::ErroBD);
    EXPECT_EQ(gfReservarNumeroNFe(b, QStringLiteral("1"), 41), 42);
    EXPECT_EQ(gfReservarNumeroNFe(b, QStringLiteral("1"), 60), 60);
    EXPECT_EQ(gfReservarNumeroNFe(a, QStringLiteral("1"), 41), 41);
    EXPECT_EQ(gfReservarNumeroNFe(b, QStringLiteral("1"), 0), 42);
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000042"));
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("2")), QStringLiteral("000000001"));
}

} // namespace
