// Every stock movement of the adjustments, the reservation release and the requisitions moves
// the balance the stock routines read by exactly its signed quantity in the current unit, or,
// when it fails anywhere, not at all.
#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "stock/acertos_estoque.h"
#include "stock/requisicoes.h"
#include "stock/reservas_estoque.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace estoque::teste_movimentos {
namespace {

constexpr long kParafuso = 1;
constexpr long kArruela = 2;
constexpr long kFilial = -2;
constexpr long kFornecedor = 100;
constexpr long kFuncionario = 200;
constexpr long kMotivoInventario = 5;
constexpr qint16 kGravar = 1;
const QDate kMarco(2024, 3, 10);
const QDate kJaneiro(2024, 1, 15);

class Movimentos : public schema::teste::TesteComBaseDados {
public:
    using TesteComBaseDados::roteiro;
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        using namespace schema::teste;
        inserirProduto(conexao(), {.id = kParafuso,
                                   .descricao = QStringLiteral("Parafuso sextavado"),
                                   .codigo = QStringLiteral("PAR-10"),
                                   .controlarEstoque = 1});
        inserirProduto(conexao(), {.id = kArruela,
                                   .descricao = QStringLiteral("Arruela lisa"),
                                   .codigo = QStringLiteral("ARR-10"),
                                   .controlarEstoque = 1});
        inserirPessoa(conexao(), {.id = kFornecedor, .nome = QStringLiteral("Usinagem São Paulo Ltda")});
        inserirPessoa(conexao(), {.id = kFuncionario, .nome = QStringLiteral("João da Conceição"), .tipoPessoa = 1});
        inserirPessoa(conexao(), {.id = kFilial, .nome = QStringLiteral("Filial Goiânia"), .unidade = kFilial});
        sql("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
            {qlonglong(kFuncionario)});
        sql("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (?, 'Inventário', 7)",
            {qlonglong(kMotivoInventario)});
        // January 2024 is closed in the head office.
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-01-01' WHERE UnidadeOperacionalID = 7");
    }
    void TearDown() override
    {
        repararConexao();
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), consulta, p);
    }
    static double saldo(long produto) { return gfCalcularEstoqueAtual(produto, false); }
    static double disponivel(long produto) { return gfCalcularEstoqueAtual(produto, true); }
    static double emTerceiro(long produto, long pessoa)
    {
        double e = 0, s = 0, p = 0, g = 0, a = 0;
        QDate fechado;
        return gfCalcularEstoqueTerceiro(pessoa, false, produto, e, s, p, g, fechado, a);
    }

    Acerto acerto(double quantidade, QDate data = kMarco, long produto = kParafuso)
    {
        return Acerto{TipoAcerto::Proprio, 0, data, 0, produto, quantidade, kMotivoInventario};
    }
    long acertoGravado(double quantidade)
    {
        Acerto a = acerto(quantidade);
        EXPECT_TRUE(gravarAcerto(a, kGravar).ok);
        return a.id;
    }
    void reservar(long id, long produto, double quantidade, long unidade = 7)
    {
        if (numero("SELECT COUNT(*) FROM Pedido WHERE PedidoID = 30") == 0)
            sql("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, CentroCustoID) VALUES (30, 7, 1)");
        sql("INSERT INTO EstoqueReservado (EstoqueReservadoID, PedidoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (?, 30, ?, ?, ?, 1)",
            {qlonglong(id), qlonglong(produto), quantidade, qlonglong(unidade)});
    }
    long requisicao(const QList<std::pair<long, double>>& itens, QDate data = kMarco)
    {
        RequisicaoItens r{0, 1, data, kFuncionario, {}, {}};
        EXPECT_TRUE(gravarRequisicao(r, kGravar).ok);
        for (const auto& [produto, quantidade] : itens) {
            ItemRequisicao i{0, produto, {}, {}, quantidade};
            EXPECT_TRUE(gravarItem(r.id, i, kGravar).ok);
        }
        return r.id;
    }
    // Every adjustment of the product written from now on fails in the database.
    void falharAcertosDe(long produto)
    {
        falhaInstalada.emplace();
        falhaInstalada->conexao().falharQuando = [produto](const QString& sql, const QVariantList& p) {
            return sql.contains(QLatin1String("INSERT INTO AcertoEstoque ")) && p.value(4).toLongLong() == produto;
        };
        falhaInstalada->conexao().falharSempre = true;
        falhaInstalada->conexao().mensagemFalha = QStringLiteral("falha injetada");
    }
    void repararConexao() { falhaInstalada.reset(); }

    std::optional<schema::teste::VigiaDaConexao> falhaInstalada;
    ui::teste::JanelaPrincipalTeste janela;
};

struct CasoMovimento {
    const char* nome;
    // Prepares what the movement needs (not counted), then moves.
    std::function<void(Movimentos&)> preparar;
    std::function<comum::Resultado(Movimentos&)> mover;
    double saldo;      // change of the own stock
    double disponivel; // change of what is left after the reservations
};

TEST_F(Movimentos, CadaMovimentoMudaOSaldoPelaSuaQuantidade)
{
    long guardado = 0;
    const CasoMovimento casos[] = {
        {"entrada por acerto", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(5);
             return gravarAcerto(a, kGravar);
         },
         5, 5},
        {"saída por acerto", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(-2.5);
             return gravarAcerto(a, kGravar);
         },
         -2.5, -2.5},
        {"acerto com cinco casas", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(1.123456);
             return gravarAcerto(a, kGravar);
         },
         1.12346, 1.12346},
        {"acerto de quantidade zero", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(0);
             return gravarAcerto(a, kGravar);
         },
         0, 0},
        {"acerto alterado de 5 para 3", [&](Movimentos& t) { guardado = t.acertoGravado(5); },
         [&](Movimentos&) {
             Acerto a{TipoAcerto::Proprio, guardado, kMarco, 0, kParafuso, 3, kMotivoInventario};
             return gravarAcerto(a, kGravar);
         },
         -2, -2},
        {"acerto excluído", [&](Movimentos& t) { guardado = t.acertoGravado(4); },
         [&](Movimentos&) { return excluirAcerto(TipoAcerto::Proprio, guardado, kGravar); }, -4, -4},
        {"acerto de terceiro não toca o estoque próprio", nullptr,
         [](Movimentos&) {
             Acerto a{TipoAcerto::Terceiro, 0, kMarco, kFornecedor, kParafuso, 7, kMotivoInventario};
             return gravarAcerto(a, kGravar);
         },
         0, 0},
        {"reserva liberada sem acerto físico", [](Movimentos& t) { t.reservar(1, kParafuso, 3); },
         [](Movimentos&) { return estornarReserva(1, false, kGravar); }, 0, 3},
        {"reserva liberada com acerto físico", [](Movimentos& t) { t.reservar(1, kParafuso, 3); },
         [](Movimentos&) { return estornarReserva(1, true, kGravar); }, -3, 0},
        {"requisição lançada",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}, {kArruela, 2}});
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); }, -5, -5},
        {"requisição lançada de novo",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}});
             EXPECT_TRUE(lancarRequisicao(guardado, 1, kGravar).ok);
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); }, 0, 0},
        {"requisição relançada depois de mudar a linha",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}});
             EXPECT_TRUE(lancarRequisicao(guardado, 1, kGravar).ok);
             ItemRequisicao i = itensRequisicao(guardado).value(0);
             i.quantidade = 8;
             EXPECT_TRUE(gravarItem(guardado, i, kGravar).ok);
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); }, -3, -3},
        {"lançamento da requisição estornado",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}});
             EXPECT_TRUE(lancarRequisicao(guardado, 1, kGravar).ok);
         },
         [&](Movimentos&) { return estornarRequisicao(guardado, kGravar); }, 5, 5},
        {"requisição excluída com o seu lançamento",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 1.25}});
             EXPECT_TRUE(lancarRequisicao(guardado, 1, kGravar).ok);
         },
         [&](Movimentos&) { return excluirRequisicao(guardado, kGravar); }, 1.25, 1.25},
    };
    for (const CasoMovimento& c : casos) {
        SCOPED_TRACE(c.nome);

        sql("DELETE FROM AcertoEstoque");
        sql("DELETE FROM AcertoEstoqueTerceiro");
        sql("DELETE FROM EstoqueReservado");
        if (c.preparar) c.preparar(*this);
        const double antes = saldo(kParafuso);
        const double livreAntes = disponivel(kParafuso);
        const comum::Resultado r = c.mover(*this);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_NEAR(saldo(kParafuso) - antes, c.saldo, 1e-9);
        EXPECT_NEAR(disponivel(kParafuso) - livreAntes, c.disponivel, 1e-9);
    }
}

TEST_F(Movimentos, OsAcertosFicamNaUnidadeAtual)
{
    Acerto a = acerto(6);
    ASSERT_TRUE(gravarAcerto(a, kGravar).ok);
    janela.unidade = kFilial;
    EXPECT_DOUBLE_EQ(saldo(kParafuso), 0);
    // Another unit's adjustment does not exist here: neither loaded nor changed nor deleted.
    EXPECT_FALSE(carregarAcerto(TipoAcerto::Proprio, a.id));
    Acerto outro = a;
    outro.quantidade = 60;
    EXPECT_EQ(gravarAcerto(outro, kGravar).mensagem, kAcertoInexistente);
    EXPECT_EQ(excluirAcerto(TipoAcerto::Proprio, a.id, kGravar).mensagem, kAcertoInexistente);
    janela.unidade = 7;
    EXPECT_DOUBLE_EQ(saldo(kParafuso), 6);
    // A number of the other kind's table does not exist in this one.
    EXPECT_FALSE(carregarAcerto(TipoAcerto::Terceiro, a.id));
}

TEST_F(Movimentos, AcertoDeTerceiroMudaOSaldoEmPoderDoTerceiro)
{
    const double antes = emTerceiro(kParafuso, kFornecedor);
    Acerto a{TipoAcerto::Terceiro, 0, kMarco, kFornecedor, kParafuso, -4, kMotivoInventario};
    ASSERT_TRUE(gravarAcerto(a, kGravar).ok);
    EXPECT_DOUBLE_EQ(emTerceiro(kParafuso, kFornecedor) - antes, -4);
    // Stamped by a month closing, it is read-only; the reversal of the closing frees it.
    sql("UPDATE AcertoEstoqueTerceiro SET DataFechamento = '2024-03-31'");
    EXPECT_TRUE(carregarAcerto(TipoAcerto::Terceiro, a.id)->fechado);
    a.quantidade = 10;
    EXPECT_FALSE(gravarAcerto(a, kGravar).ok);
    EXPECT_FALSE(excluirAcerto(TipoAcerto::Terceiro, a.id, kGravar).ok);
    sql("UPDATE AcertoEstoqueTerceiro SET DataFechamento = Null");
    EXPECT_FALSE(carregarAcerto(TipoAcerto::Terceiro, a.id)->fechado);
    EXPECT_TRUE(gravarAcerto(a, kGravar).ok);
    EXPECT_DOUBLE_EQ(schema::teste::celula(conexao(), "SELECT Quantidade FROM AcertoEstoqueTerceiro").toDouble(), 10);
}

struct CasoRecusa {
    const char* nome;
    std::function<void(Movimentos&)> preparar;
    std::function<comum::Resultado(Movimentos&)> mover;
    QString mensagem; // empty: the write routine told why
};

TEST_F(Movimentos, UmaFalhaNoMeioNaoMoveNada)
{
    long guardado = 0;
    const QString fechado = QStringLiteral("deve ser maior do que a data do fechamento.");
    const CasoRecusa casos[] = {
        {"acerto em mês fechado", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(5, kJaneiro);
             return gravarAcerto(a, kGravar);
         },
         QStringLiteral("O campo \"Data do Acerto\" ") + fechado},
        {"acerto movido para um mês fechado", [&](Movimentos& t) { guardado = t.acertoGravado(5); },
         [&](Movimentos&) {
             Acerto a{TipoAcerto::Proprio, guardado, kJaneiro, 0, kParafuso, 5, kMotivoInventario};
             return gravarAcerto(a, kGravar);
         },
         QStringLiteral("O campo \"Data do Acerto\" ") + fechado},
        {"acerto de mês fechado excluído",
         [&](Movimentos& t) {
             t.sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, MotivoAcertoID, "
                   "ProdutoID, Quantidade, DataAcerto) VALUES (90, 7, 1, 5, 1, 2, '2024-01-20')");
             guardado = 90;
         },
         [&](Movimentos&) { return excluirAcerto(TipoAcerto::Proprio, guardado, kGravar); },
         QStringLiteral("Este acerto pertence a um mês já fechado e não pode ser alterado nem excluído.")},
        {"acerto com o motivo das requisições", nullptr,
         [](Movimentos& t) {
             Acerto a = t.acerto(5);
             a.motivoId = kMotivoRequisicao;
             return gravarAcerto(a, kGravar);
         },
         QStringLiteral("Requisições de Itens deve ser efetuado através da tela \"Requisições de Itens\"")},
        {"lançamento de requisição mudado no acerto",
         [&](Movimentos& t) {
             const long r = t.requisicao({{kParafuso, 5}});
             EXPECT_TRUE(lancarRequisicao(r, 1, kGravar).ok);
             guardado = t.numero("SELECT AcertoEstoqueID FROM AcertoEstoque WHERE RequisicaoID = ?", {qlonglong(r)});
         },
         [&](Movimentos&) {
             Acerto a{TipoAcerto::Proprio, guardado, kMarco, 0, kParafuso, 50, kMotivoInventario};
             return gravarAcerto(a, kGravar);
         },
         QStringLiteral("Requisições de Itens deve ser efetuado através da tela \"Requisições de Itens\"")},
        {"lançamento de requisição excluído no acerto",
         [&](Movimentos& t) {
             const long r = t.requisicao({{kParafuso, 5}});
             EXPECT_TRUE(lancarRequisicao(r, 1, kGravar).ok);
             guardado = t.numero("SELECT AcertoEstoqueID FROM AcertoEstoque WHERE RequisicaoID = ?", {qlonglong(r)});
         },
         [&](Movimentos&) { return excluirAcerto(TipoAcerto::Proprio, guardado, kGravar); },
         QStringLiteral("Requisições de Itens deve ser efetuado através da tela \"Requisições de Itens\"")},
        {"requisição lançada em mês fechado",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}}, kJaneiro);
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); },
         QStringLiteral("O campo \"Data do Evento\" ") + fechado},
        {"linha de requisição negativa",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}});
         },
         [&](Movimentos&) {
             ItemRequisicao i{0, kArruela, {}, {}, -5};
             return gravarItem(guardado, i, kGravar);
         },
         QStringLiteral("O campo \"Quantidade\" não pode ser negativo.")},
        {"linha negativa gravada antes não se lança",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}});
             t.sql("UPDATE RequisicaoItens SET Quantidade = -5");
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); },
         textoItemNegativo({0, kParafuso, QStringLiteral("PAR-10"), QStringLiteral("Parafuso sextavado"), -5})},
        {"segunda linha da requisição falha",
         [&](Movimentos& t) {
             guardado = t.requisicao({{kParafuso, 5}, {kArruela, 2}});
             EXPECT_TRUE(lancarRequisicao(guardado, 1, kGravar).ok);
             ItemRequisicao i = itensRequisicao(guardado).value(1);
             i.quantidade = 9;
             EXPECT_TRUE(gravarItem(guardado, i, kGravar).ok);
             t.falharAcertosDe(kArruela);
             t.roteiro().esperarMensagemContendo(QStringLiteral("falha injetada"));
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); }, QString()},
        {"requisição de outra unidade",
         [&](Movimentos& t) {
             t.janela.unidade = kFilial;
             guardado = t.requisicao({{kParafuso, 5}});
             t.janela.unidade = 7;
         },
         [&](Movimentos&) { return lancarRequisicao(guardado, 1, kGravar); },
         textoRequisicaoInexistente(QString::number(1))},
        {"acerto físico da reserva falha",
         [](Movimentos& t) {
             t.reservar(1, kParafuso, 3);
             t.falharAcertosDe(kParafuso);
             t.roteiro().esperarMensagemContendo(QStringLiteral("falha injetada"));
         },
         [](Movimentos&) { return estornarReserva(1, true, kGravar); }, QString()},
        {"reserva de outra unidade", [](Movimentos& t) { t.reservar(1, kParafuso, 3, kFilial); },
         [](Movimentos&) { return estornarReserva(1, true, kGravar); },
         QStringLiteral("Reserva não encontrada nesta unidade.")},
    };
    for (const CasoRecusa& c : casos) {
        SCOPED_TRACE(c.nome);
        repararConexao();
        for (const char* tabela : {"AcertoEstoque", "EstoqueReservado", "RequisicaoItens", "Requisicao"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        if (c.preparar) c.preparar(*this);
        const long acertos = numero("SELECT COUNT(*) FROM AcertoEstoque");
        const long reservas = numero("SELECT COUNT(*) FROM EstoqueReservado");
        const double antes[] = {saldo(kParafuso), disponivel(kParafuso), saldo(kArruela)};
        const comum::Resultado r = c.mover(*this);
        repararConexao();
        EXPECT_FALSE(r.ok);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(r.mensagem, c.mensagem);
        }
        EXPECT_DOUBLE_EQ(saldo(kParafuso), antes[0]);
        EXPECT_DOUBLE_EQ(disponivel(kParafuso), antes[1]);
        EXPECT_DOUBLE_EQ(saldo(kArruela), antes[2]);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM AcertoEstoque"), acertos);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), reservas);
    }
}

TEST_F(Movimentos, LancamentoDaRequisicaoApagaAntesDeInserir)
{
    const long r = requisicao({{kParafuso, 5}, {kArruela, 2}});
    schema::teste::VigiaDaConexao gravando;
    const bool lancada = lancarRequisicao(r, 1, kGravar).ok;
    const bool excluida = excluirRequisicao(r, kGravar).ok;
    const QStringList comandos = schema::teste::verbosETabelas(gravando->passos);
    gravando.devolver();
    EXPECT_TRUE(lancada);
    EXPECT_TRUE(excluida);
    EXPECT_EQ(comandos, (QStringList{"DELETE AcertoEstoque", "INSERT AcertoEstoque", "INSERT AcertoEstoque",
                                     "DELETE AcertoEstoque", "DELETE RequisicaoItens", "DELETE Requisicao"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Requisicao"), 0);
}

TEST_F(Movimentos, LancamentoDaRequisicaoComoORelatorioLe)
{
    const long r = requisicao({{kParafuso, 5}, {kArruela, 2}});
    ASSERT_TRUE(lancarRequisicao(r, 3, kGravar).ok);
    EXPECT_TRUE(requisicaoLancada(r));
    db::Recordset rs = conexao().consultar(
        "SELECT ProdutoID, Quantidade, MotivoAcertoID, DataAcerto, CentroCustoID, UnidadeOperacionalID, UsuarioAcerto "
        "FROM AcertoEstoque WHERE RequisicaoID = ? ORDER BY ProdutoID",
        {qlonglong(r)});
    QStringList linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(),
                           rs.campo(3).toDate().toString(Qt::ISODate), rs.campo(4).toString(), rs.campo(5).toString(),
                           rs.campo(6).toString());
    EXPECT_EQ(linhas, (QStringList{"1|-5|-1|2024-03-10|3|7|2", "2|-2|-1|2024-03-10|3|7|2"}));
    // A requisition without lines posts nothing and removes what it had posted.
    sql("DELETE FROM RequisicaoItens");
    ASSERT_TRUE(lancarRequisicao(r, 3, kGravar).ok);
    EXPECT_FALSE(requisicaoLancada(r));
}

TEST_F(Movimentos, LinhasRepetidasDaRequisicao)
{
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 0");
    const long r = requisicao({{kParafuso, 5}});
    ItemRequisicao outra{0, kParafuso, {}, {}, 2};
    EXPECT_EQ(gravarItem(r, outra, kGravar).mensagem, kRegistroExistente);
    // The line itself, changed without changing its product, is accepted.
    ItemRequisicao mesma = itensRequisicao(r).value(0);
    mesma.quantidade = 7.456;
    EXPECT_TRUE(gravarItem(r, mesma, kGravar).ok);
    EXPECT_DOUBLE_EQ(itensRequisicao(r).value(0).quantidade, 7.46);
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1");
    EXPECT_TRUE(gravarItem(r, outra, kGravar).ok);
}

TEST_F(Movimentos, ObservacaoVaziaDaRequisicao)
{
    const long r = requisicao({});
    EXPECT_EQ(schema::teste::texto(conexao(), "SELECT Observacao FROM Requisicao"), QStringLiteral("."));
    EXPECT_EQ(carregarRequisicao(r)->observacao, QString());
    EXPECT_EQ(carregarRequisicao(r)->funcionarioNome, QStringLiteral("João da Conceição"));
}

TEST_F(Movimentos, EstornoDaReservaApagaEInsereJuntos)
{
    reservar(1, kParafuso, 3);
    reservar(2, kArruela, 1.5);
    reservar(3, kParafuso, 2, kFilial);
    // Only the current unit's reservations are listed.
    const QList<ReservaEstoque> lista = listarReservas();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(linhaReserva(lista[0]), QStringLiteral("ARR-10        Arruela lisa") + QString(41, QLatin1Char(' '))
                                          + QStringLiteral("1,50") + QString(17, QLatin1Char(' '))
                                          + QStringLiteral("30        "));
    schema::teste::VigiaDaConexao gravando;
    const ResultadoEstornos r = estornarReservas({lista[0].id, lista[1].id}, true, kGravar);
    const QStringList comandos = schema::teste::verbosETabelas(gravando->passos);
    gravando.devolver();
    EXPECT_EQ(r.estornadas, 2);
    EXPECT_EQ(comandos, (QStringList{"DELETE EstoqueReservado", "INSERT AcertoEstoque", "DELETE EstoqueReservado",
                                     "INSERT AcertoEstoque"}));
    EXPECT_EQ(schema::teste::texto(conexao(), "SELECT MotivoAcertoID || '|' || Quantidade || '|' || DataAcerto FROM "
                                              "AcertoEstoque WHERE ProdutoID = 1"),
              QStringLiteral("-2|-3.0|") + gdtDataTrabalho.toString(Qt::ISODate));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 1);
}

TEST_F(Movimentos, HistoricoDosAcertos)
{
    Acerto a = acerto(2, QDate(2024, 3, 1));
    Acerto b = acerto(-1, QDate(2024, 3, 20));
    ASSERT_TRUE(gravarAcerto(a, kGravar).ok);
    ASSERT_TRUE(gravarAcerto(b, kGravar).ok);
    Acerto t{TipoAcerto::Terceiro, 0, QDate(2024, 3, 5), kFornecedor, kParafuso, 4, kMotivoInventario};
    ASSERT_TRUE(gravarAcerto(t, kGravar).ok);
    EXPECT_EQ(listarAcertos(TipoAcerto::Proprio, QDate(), QDate(), 0).size(), 2);
    // The period is inclusive at both ends.
    const QList<LinhaHistoricoAcerto> fim =
        listarAcertos(TipoAcerto::Proprio, QDate(2024, 3, 2), QDate(2024, 3, 20), 0);
    ASSERT_EQ(fim.size(), 1);
    EXPECT_EQ(fim[0].id, b.id);
    EXPECT_EQ(fim[0].motivo, QStringLiteral("Inventário"));
    EXPECT_EQ(listarAcertos(TipoAcerto::Terceiro, QDate(), QDate(), kFornecedor).size(), 1);
    EXPECT_EQ(listarAcertos(TipoAcerto::Terceiro, QDate(), QDate(), kFuncionario).size(), 0);
}

} // namespace
} // namespace estoque::teste_movimentos
