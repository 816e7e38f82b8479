// Every writer of a dated movement refuses a date in a closed month, however it is reached: the
// billing of goods received for processing and the contracts' billing run (which wrote into a
// closed month when the rule stood in the sale's own save), then the row writers of the sale,
// its installments and the stock, called as a conversion or a run calls them. A last case reads
// the sources and fails when a writer of a dated table is in none of the lists below.
#include "calc/parcelas.h"
#include "common/execucao.h"
#include "common/mes_fechado.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/faturamento_contratos.h"
#include "contracts/objetos_contrato.h"
#include "contracts/tests/contratos_teste.h"
#include "production/controle_diario.h"
#include "production/gravacao_saidas.h"
#include "stock/acertos_estoque.h"
#include "stock/producao.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/servico_venda.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace industrializacao::teste {
namespace {

using contratos::teste::TesteContratos;
using namespace transacoes::teste;

constexpr long kOrdem = 1, kControle = 1, kApontamento = 1;

struct Recusa {
    bool ok = true;
    QString mensagem;
};

Recusa recusa(const comum::Resultado& r) { return {r.ok, r.mensagem}; }

class MesFechadoEscritores : public TesteContratos {
protected:
    void SetUp() override
    {
        TesteContratos::SetUp();
        configurar(contratos::kGrupoObjetos);
    }

    void fechar(const QDate& mes)
    {
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7", {mes});
    }

    // 10 screws made for the client on 13/03/2024, not yet billed.
    void apontamentoDeTerceiros()
    {
        sql("INSERT INTO TerOrdemProducao (TerOrdemProducaoID, UnidadeOperacionalID, ClienteID, DataEmissao, "
            "CentroCustoID, NumeroPedido) VALUES (?, 7, ?, '2024-03-11', 1, 'PC-77')",
            {qlonglong(kOrdem), qlonglong(kCliente)});
        sql("INSERT INTO TerOrdemProdutoProduzir (TerOrdemProdutoProduzirID, TerOrdemProducaoID, ProdutoID, "
            "Quantidade, ValorOriginal, ValorUnitario, ValorTotal) VALUES (1, ?, ?, 10, 2.5, 2.5, 25)",
            {qlonglong(kOrdem), qlonglong(kParafuso)});
        sql("INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, TerOrdemProducaoID, "
            "DataProducaoInicio, SituacaoID) VALUES (?, 7, ?, '2024-03-12', 15)",
            {qlonglong(kControle), qlonglong(kOrdem)});
        sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
            "DataProducao, ProdutoID, QuantidadeProduzida, CentroCustoID, HoraInicio, HoraTermino) VALUES (?, ?, "
            "'2024-03-13', ?, 10, 1, '0800', '1130')",
            {qlonglong(kApontamento), qlonglong(kControle), qlonglong(kParafuso)});
    }

    FaturamentoSaidas faturamento()
    {
        FaturamentoSaidas f;
        f.apontamentos = {kApontamento};
        f.clienteId = kCliente;
        f.centroCustoId = 1;
        f.numeroPedido = QStringLiteral("PC-77");
        f.emissao = QDate(2024, 3, 15);
        f.tipoLancamentoId = 1;
        f.condicaoPagamentoId = kCondicao3060;
        f.vendedorId = kVendedor;
        f.endereco.logradouro = QStringLiteral("Rua das Flores");
        f.endereco.numero = QStringLiteral("100");
        f.endereco.bairroId = kSe;
        f.endereco.estadoId = kSP;
        f.endereco.uf = QStringLiteral("SP");
        f.naturezaMaoObra = naturezas["5102"];
        f.naturezaRevenda = naturezas["5102"];
        f.naturezaDevolucao = naturezas["5949"];
        return f;
    }

    // A contract of the client approved with one object, its installments due from 10/04/2024.
    void contratoAprovado()
    {
        contratos::Contrato c = contrato();
        c.valor = 0;
        c.primeiraParcela = QDate(2024, 4, 10);
        ASSERT_TRUE(contratos::msInserir(c, contratos::kGrupoObjetos, 1).ok);
        contratos::ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.campos[0] = QStringLiteral("SN-0001");
        o.valorUnitario = 150;
        o.quantidade = 2;
        contratos::calcularTotaisObjeto(o);
        ASSERT_TRUE(contratos::gravarObjeto(c, o, 1).ok);
        contratos::DadosAprovacao d;
        d.tipoLancamentoId = c.tipoLancamentoId;
        d.centroCustoId = c.centroCustoId;
        d.clienteId = c.clienteId;
        d.nomeCliente = c.nomeCliente;
        d.dataContrato = c.dataContrato;
        d.figura = 300;
        ASSERT_TRUE(contratos::msAprovarContrato(c.id, d, 1).ok);
    }

    // A sale of the client dated 15/03/2024, written while March was open.
    transacoes::Venda vendaGravada()
    {
        transacoes::Venda v = venda(1);
        v.cabecalho().data = QDate(2024, 3, 15);
        EXPECT_TRUE(transacoes::msInserir(v).ok);
        return v;
    }
};

struct Escritor {
    const char* fonte; // the file that writes the row
    const char* tabela;
    QDate mesFechado;
    QDate data;
    std::function<Recusa()> gravar;
    bool peloCampo = false; // the refusal names the field instead of the month
};

TEST_F(MesFechadoEscritores, CadaEscritorRecusaADataDoMesFechadoENaoGravaNada)
{
    const QDate marco(2024, 3, 1), abril(2024, 4, 1), dia15(2024, 3, 15);
    apontamentoDeTerceiros();
    contratoAprovado();
    transacoes::Venda v = vendaGravada();
    const long transacao = v.cabecalho().transacaoId;
    ASSERT_GT(transacao, 0);
    const auto naTransacao = [](const std::function<int()>& pfPasso) {
        return recusa(comum::gravarEmTransacao([&] { return comum::resultadoSql(pfPasso()); }));
    };
    const Escritor escritores[] = {
        {"production/gravacao_saidas.cpp", "Transacao", marco, dia15,
         [&] { return recusa(gerarSaidas(faturamento(), 1)); }},
        {"contracts/faturamento_contratos.cpp", "Transacao", abril, abril,
         [&] {
             const contratos::ResumoFaturamento r =
                 contratos::msProcessar(contratos::FiltroFaturamento{abril, QDate(2024, 4, 30)}, {abril, false, 1});
             EXPECT_EQ(r.falhas.size(), 1);
             return Recusa{!r.transacoes.isEmpty(), r.falhas.value(0).motivo};
         }},
        {"transactions/cabecalho_venda.cpp", "Transacao", marco, dia15,
         [&] {
             transacoes::Venda nova = venda(1);
             nova.cabecalho().data = dia15;
             return recusa(transacoes::msInserir(nova));
         }},
        {"transactions/linha_produto_venda.cpp", "TransacaoProduto", marco, dia15,
         [&] {
             linha(v, kParafuso, 2);
             return naTransacao([&] { return transacoes::msInserirProdutoPacote(v); });
         }},
        {"transactions/servico_venda.cpp", "TransacaoServico", marco, dia15,
         [&] {
             transacoes::ServicoDocumento s;
             s.servicoId = servico;
             s.valorUnitario = 150;
             s.quantidade = 1;
             return naTransacao([&] { return transacoes::inserirLinhaServico(v.documento, s, 1, naturezas["5933"]); });
         }},
        {"calc/parcelas.cpp", "Lancamento", marco, dia15,
         [&] {
             return naTransacao([&] {
                 return gfInserirParcelaTransacao(dia15, transacao, 1, QDate(2024, 4, 15), 100, 1, kCliente, 1, {}, 1,
                                                  kCondicao3060, true, 1);
             });
         }},
        {"stock/acertos_estoque.cpp", "AcertoEstoque", marco, dia15,
         [&] {
             estoque::NovoAcertoProprio a;
             a.centroCustoId = 1;
             a.motivoId = 1;
             a.produtoId = kParafuso;
             a.quantidade = 3;
             a.data = dia15;
             return naTransacao([&] { return estoque::inserirAcertoProprio(a, 1); });
         }},
        {"stock/acertos_estoque.cpp", "AcertoEstoque", marco, dia15,
         [&] {
             estoque::Acerto a;
             a.data = dia15;
             a.produtoId = kParafuso;
             a.quantidade = 3;
             a.motivoId = 1;
             return recusa(estoque::gravarAcerto(a, 1));
         },
         true},
        {"stock/producao.cpp", "Producao", marco, dia15,
         [&] {
             estoque::Producao p;
             p.centroCustoId = 1;
             p.data = dia15;
             return recusa(estoque::gravarProducao(p, 1));
         },
         true},
    };
    for (const Escritor& e : escritores) {
        SCOPED_TRACE(e.fonte);
        fechar(e.mesFechado);
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(e.tabela));
        const long antes = numero(contagem);
        const Recusa r = e.gravar();
        EXPECT_FALSE(r.ok);
        if (e.peloCampo)
            EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("\" deve ser maior do que a data do fechamento.")))
                << r.mensagem.toStdString();
        else
            EXPECT_TRUE(r.mensagem.contains(comum::mensagemMesFechado(e.data))) << r.mensagem.toStdString();
        EXPECT_EQ(numero(contagem), antes);
        fechar({});
    }
    // Nothing billed the appointment nor the installment.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE TransacaoSaidaS IS NOT NULL"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID IS NOT NULL AND TransacaoID IS NOT NULL"), 0);

    // With the months open the same exit and run are written: the refusals were the closing's.
    ASSERT_TRUE(gerarSaidas(faturamento(), 1).ok);
    EXPECT_EQ(contratos::msProcessar(contratos::FiltroFaturamento{abril, QDate(2024, 4, 30)}, {abril, false, 1})
                  .transacoes.size(),
              1);
}

// The exit billed while March was open cannot be reversed once March is closed, and the
// reversal says so instead of "Erro na gravação do registro.".
TEST_F(MesFechadoEscritores, EstornoDaSaidaDoMesFechadoDizOQueOImpediu)
{
    apontamentoDeTerceiros();
    const ResultadoSaidas saidas = gerarSaidas(faturamento(), 1);
    ASSERT_TRUE(saidas.ok) << saidas.mensagem.toStdString();
    fechar(QDate(2024, 3, 1));
    const comum::Resultado r = estornarApontamentos({kApontamento}, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::mensagemMesFechado(QDate(2024, 3, 15)));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE TransacaoSaidaS = ?",
                     {qlonglong(saidas.maoObra)}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?", {qlonglong(saidas.maoObra)}), 1);
}

// Writers of dated tables whose closed-month case stands in their own test program; each entry
// names it. The daily processing dates its fixed bills with the working date, a month the
// closing refuses to close.
const QHash<QString, QString> kProvadosEmOutroPrograma = {
    {QStringLiteral("collection/duplicatas.cpp"), QStringLiteral("Unificacao.EmissaoNoMesFechadoNaoGrava")},
    {QStringLiteral("receivables/baixa_titulo.cpp"),
     QStringLiteral("MesFechado.CadaEscritorRecusaOMesFechadoENaoGravaNada")},
    {QStringLiteral("receivables/lancamento_titulo.cpp"),
     QStringLiteral("Lancamento.MesFechadoNaoTomaNemSoltaTitulos")},
    {QStringLiteral("receivables/renegociacao.cpp"), QStringLiteral("Renegociacao.MesFechadoRecusaGerarEExcluir")},
    {QStringLiteral("receivables/processamento_diario.cpp"), QStringLiteral("(dated by the working date)")},
    {QStringLiteral("transactions/pagamentos_venda.cpp"),
     QStringLiteral("MesFechadoVenda.CadaGravacaoDeUmaVendaDoMesFechadoERecusada")},
    {QStringLiteral("transactions/estoque_terceiro_venda.cpp"),
     QStringLiteral("MesFechadoVenda.CadaGravacaoDeUmaVendaDoMesFechadoERecusada")},
    {QStringLiteral("treasury/desconto_recebimentos.cpp"),
     QStringLiteral("MesFechado.CadaEscritorRecusaOMesFechadoENaoGravaNada")},
    {QStringLiteral("treasury/desconto_titulos.cpp"),
     QStringLiteral("MesFechado.CadaEscritorRecusaOMesFechadoENaoGravaNada")},
    {QStringLiteral("treasury/devolucao_titulos.cpp"),
     QStringLiteral("DevolucoesNegociados.MesFechadoNaoTomaNemSoltaDevolucoes")},
    {QStringLiteral("treasury/lancamento_caixa.cpp"),
     QStringLiteral("LancamentosCaixa.MesFechadoRecusaQualquerEscrita")},
    {QStringLiteral("treasury/emprestimos.cpp"),
     QStringLiteral("MesFechado.CadaEscritorRecusaOMesFechadoENaoGravaNada")},
    {QStringLiteral("treasury/controle_cheque.cpp"),
     QStringLiteral("MesFechado.CadaEscritorRecusaOMesFechadoENaoGravaNada")},
    {QStringLiteral("stock/requisicoes.cpp"), QStringLiteral("through inserirAcertoProprio, the row above")},
};

const QStringList kFontesDaTabela = {
    QStringLiteral("production/gravacao_saidas.cpp"),   QStringLiteral("contracts/faturamento_contratos.cpp"),
    QStringLiteral("transactions/cabecalho_venda.cpp"), QStringLiteral("transactions/linha_produto_venda.cpp"),
    QStringLiteral("transactions/servico_venda.cpp"),   QStringLiteral("calc/parcelas.cpp"),
    QStringLiteral("stock/acertos_estoque.cpp"),        QStringLiteral("stock/producao.cpp"),
};

TEST(MesFechadoFontes, TodoEscritorDeMovimentoDatadoEstaNaTabela)
{
    // The tables the month's snapshots count, by the dates of their rows.
    static const QRegularExpression insercao(
        QStringLiteral("INSERT INTO (Transacao|TransacaoProduto|TransacaoServico|Lancamento|LancamentoBaixas|"
                       "AcertoEstoque|Producao|ProducaoProduto|ProducaoProdutoProduzido|EstoqueTerceiro|CapitalGiro|"
                       "ControleCheque|Requisicao|RequisicaoItens)\\b"));
    const QDir raiz(QStringLiteral(TELVARIN_FONTES));
    QSet<QString> escritores;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = raiz.relativeFilePath(it.next());
        if (caminho.startsWith(QLatin1String("build")) || caminho.contains(QLatin1String("/tests/"))
            || caminho.contains(QLatin1String("/fixture/")) || caminho.startsWith(QLatin1String("bench/"))
            || caminho.startsWith(QLatin1String("schema/")))
            continue;
        QFile f(raiz.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        if (insercao.match(QString::fromUtf8(f.readAll())).hasMatch()) escritores.insert(caminho);
    }
    EXPECT_GE(escritores.size(), kFontesDaTabela.size());
    for (const QString& e : escritores)
        EXPECT_TRUE(kFontesDaTabela.contains(e) || kProvadosEmOutroPrograma.contains(e))
            << e.toStdString() << " writes a dated row: give it a row of the closed-month table";
}

} // namespace
} // namespace industrializacao::teste
