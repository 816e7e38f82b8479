// Web-store orders: the file the platform writes is read, checked and turned into a client
// and a taxed sale of the unit; a faulty file gives its error file and no rows; an order is
// imported once.
#include "platform/arquivos/texto_ansi.h"
#include "products/pedido_web.h"
#include "transactions/importacao_pedido_web.h"
#include "transactions/tests/venda_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace transacoes::teste {
namespace {

// An order of a natural person of Goiânia: a new district, two items (a price with a point and
// one with a comma), freight with a thousands comma as the platform writes it.
QStringList pedidoGoiania(const QString& uf = QStringLiteral("GO"))
{
    return {QStringLiteral("Pedido: 4521"),
            QStringLiteral("Data: 15/03/2024 10:32"),
            QStringLiteral("Status: aprovado"),
            {},
            {},
            QStringLiteral("Código do Cliente: 9876"),
            QStringLiteral("Nome: Maria da Conceição D'Ávila"),
            QStringLiteral("CPF: 123456789-09"),
            QStringLiteral("RG: 4.123.456"),
            QStringLiteral("Tipo: 0"),
            QStringLiteral("CNPJ:"),
            QStringLiteral("IE:"),
            QStringLiteral("Razão Social:"),
            QStringLiteral("Endereço: Rua 7, 250"),
            QStringLiteral("Bairro: Setor Oeste"),
            QStringLiteral("Complemento: ap 12"),
            QStringLiteral("Cidade: Goiânia"),
            QStringLiteral("UF: ") + uf,
            QStringLiteral("CEP: 74110-010"),
            QStringLiteral("E-mail: maria@exemplo.com.br"),
            QStringLiteral("Telefone: (62) 3224-1000"),
            {},
            {},
            {},
            QStringLiteral("Frete: 1,015.90"),
            QStringLiteral("Total: 1054.90"),
            {},
            {},
            {},
            QStringLiteral("Forma de Pagamento: Boleto"),
            {},
            QStringLiteral("Produto: P1 | Parafuso sextavado | 10.00 | 3"),
            QStringLiteral("Produto: P2 | Porca de aço | 4,5 | 2")};
}

class PedidoWebVenda : public TesteVenda {
protected:
    QString gravarPedido(const QString& nome, const QStringList& linhas)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        EXPECT_TRUE(arquivos::gravarArquivoAnsi(caminho, linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return caminho;
    }
    OpcoesPedidoWeb opcoes()
    {
        OpcoesPedidoWeb o;
        o.naturezaId = naturezas["6108"];
        o.vendedorId = kVendedor;
        o.modeloNFId = 55;
        o.centroCustoId = 1;
        o.tipoLancamentoId = 1;
        o.condicaoPagamentoId = kCondicao3060;
        o.permissao = 1;
        return o;
    }
    ResultadoPedidoWeb importar(const QString& caminho)
    {
        produtos::LeituraPedidoWeb l = produtos::msLerArquivo(caminho);
        EXPECT_TRUE(l.ok) << l.erro.toStdString();
        EXPECT_TRUE(l.falhas.isEmpty()) << l.falhas.join(QLatin1Char('\n')).toStdString();
        return importarPedidoWeb(l.pedido, opcoes());
    }
    long contar(const QString& consulta) { return numero(consulta); }
    QTemporaryDir pasta;
};

TEST_F(PedidoWebVenda, ArquivoViraClienteEVendaTributadaUmaVezSo)
{
    const QString caminho = gravarPedido(QStringLiteral("4521.txt"), pedidoGoiania());
    const ResultadoPedidoWeb r = importar(caminho);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    EXPECT_TRUE(r.clienteCriado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Pedido nº 04521 incluído com sucesso na transação nº %1")
                              .arg(r.transacaoId, 5, 10, QLatin1Char('0')));
    const QVariantList p{qlonglong(r.pessoaId)};
    EXPECT_EQ(texto("SELECT Nome || '|' || CpfCnpj || '|' || IeRg || '|' || Codigo || '|' || TipoPessoaID FROM Pessoa "
                    "WHERE PessoaID = ?",
                    p),
              QStringLiteral("Maria da Conceição D'Ávila|12345678909|4.123.456|9876|1"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1", p), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", p), 1);
    // A person gets the four address kinds, all the order's, in the new district of Goiânia.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(TipoEnderecoID) FROM (SELECT TipoEnderecoID FROM PessoaEndereco e INNER JOIN "
                    "Bairro b ON b.BairroID = e.BairroID WHERE e.PessoaID = ? AND b.Descricao = 'Setor Oeste' AND "
                    "b.CidadeID = 3 AND e.Cep = '74110010' ORDER BY TipoEnderecoID)",
                    p),
              QStringLiteral("1,2,3,4"));
    const QVariantList t{qlonglong(r.transacaoId)};
    EXPECT_EQ(texto("SELECT NumeroPedido || '|' || TipoTransacaoID || '|' || SensoID || '|' || PessoaID || '|' || "
                    "VendedorID || '|' || Data FROM Transacao WHERE TransacaoID = ?",
                    t),
              QStringLiteral("4521|1|2|%1|%2|2024-03-15").arg(r.pessoaId).arg(kVendedor));
    EXPECT_DOUBLE_EQ(real("SELECT ValorFrete FROM Transacao WHERE TransacaoID = ?", t), 1015.90);
    // The lines taxed for Goiás: the interstate 12 % ICMS and the product's 5 % IPI.
    EXPECT_EQ(
        texto("SELECT GROUP_CONCAT(l, ';') FROM (SELECT ProdutoID || '|' || Quantidade || '|' || ValorUnitario || "
              "'|' || ValorAliquotaICMS || '|' || ValorAliquotaIPI || '|' || ValorIPI AS l FROM TransacaoProduto "
              "WHERE TransacaoID = ? ORDER BY ProdutoID)",
              t),
        QStringLiteral("1|3.0|10.0|12.0|5.0|1.5;2|2.0|4.5|12.0|0.0|0.0"));
    EXPECT_GT(real("SELECT MIN(ValorICMS) FROM TransacaoProduto WHERE TransacaoID = ?", t), 0);
    const double total = real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", t);
    EXPECT_NEAR(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", t), 39, 0.001);
    EXPECT_NEAR(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", t), total, 0.005);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", t), 2);

    // The same file again creates nothing.
    const long pessoas = contar("SELECT COUNT(*) FROM Pessoa"),
               enderecos = contar("SELECT COUNT(*) FROM PessoaEndereco");
    const ResultadoPedidoWeb deNovo = importar(caminho);
    EXPECT_FALSE(deNovo.ok);
    EXPECT_EQ(deNovo.mensagem, QStringLiteral("Pedido nº 04521 já existe na base de dados."));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Transacao"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa"), pessoas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaEndereco"), enderecos);
    EXPECT_EQ(mfVerificarPedidoExiste(QStringLiteral("04521")), r.transacaoId);
}

// Quantities and prices half-way between two decimals round as every value of the program does
// (half away from zero on the decimal figure): 1,005 items make 1,01, 19,999995 makes 20,00000.
TEST_F(PedidoWebVenda, QuantidadeEPrecoNoMeioArredondamComoOResto)
{
    QStringList linhas = pedidoGoiania();
    linhas[linhas.size() - 2] = QStringLiteral("Produto: P1 | Parafuso sextavado | 19.999995 | 1,005");
    linhas.removeLast();
    const ResultadoPedidoWeb r = importar(gravarPedido(QStringLiteral("4522.txt"), linhas));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    EXPECT_EQ(texto("SELECT Quantidade || '|' || ValorUnitario FROM TransacaoProduto WHERE TransacaoID = ?",
                    {qlonglong(r.transacaoId)}),
              QStringLiteral("1.01|20.0"));
}

// The sale is totalled once, after its last line: the writes grow by the same few per item
// (an order of thousands of items costs in proportion), and the totals are those of every line.
TEST_F(PedidoWebVenda, PedidoGrandeTotalizadoUmaVezComCustoProporcionalAosItens)
{
    const auto gravacoes = [&](int itens) {
        QStringList l = pedidoGoiania();
        l[0] = QStringLiteral("Pedido: %1").arg(7000 + itens);
        l.erase(l.begin() + 31, l.end());
        for (int i = 0; i < itens; ++i)
            l << (i % 2 ? QStringLiteral("Produto: P2 | Porca de aço | 4,5 | 2")
                        : QStringLiteral("Produto: P1 | Parafuso sextavado | 10.00 | 3"));
        const QString caminho = gravarPedido(QStringLiteral("%1.txt").arg(itens), l);
        ConexaoGravada& g = gravarPassos();
        const ResultadoPedidoWeb r = importar(caminho);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        const qsizetype escritas = g.passos.size();
        goConexao = g.devolver();
        gravada = nullptr;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(r.transacaoId)}),
                  itens);
        EXPECT_NEAR(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", {qlonglong(r.transacaoId)}),
                    (itens + 1) / 2 * 30.0 + itens / 2 * 9.0, 0.001);
        return escritas;
    };
    gravacoes(2); // the client, its addresses and district, written once
    const qsizetype quinze = gravacoes(15);
    const qsizetype trinta = gravacoes(30);
    const qsizetype sessenta = gravacoes(60);
    // Thirty items more cost twice what fifteen more cost: a fixed number of writes per item.
    EXPECT_EQ(sessenta - trinta, 2 * (trinta - quinze)) << quinze << " / " << trinta << " / " << sessenta;
}

// The stock each line meets is read once per product before the write, whatever the order's
// size: the statements grow by the same number per item and no balance is summed inside the
// write transaction (the sums over the product's lines grew with every line of the order).
TEST_F(PedidoWebVenda, SaldoLidoUmaVezPorProdutoAntesDaGravacao)
{
    struct Medida {
        qsizetype comandos = 0, saldos = 0, saldosNaTransacao = 0;
    };
    const auto medir = [&](int itens) {
        QStringList l = pedidoGoiania();
        l[0] = QStringLiteral("Pedido: %1").arg(8000 + itens);
        l.erase(l.begin() + 31, l.end());
        for (int i = 0; i < itens; ++i)
            l << (i % 2 ? QStringLiteral("Produto: P2 | Porca de aço | 4,5 | 2")
                        : QStringLiteral("Produto: P1 | Parafuso sextavado | 10.00 | 3"));
        const QString caminho = gravarPedido(QStringLiteral("s%1.txt").arg(itens), l);
        ConexaoGravada& g = gravarPassos();
        qsizetype inicio = -1;
        g.antesDaTransacao = [&] { inicio = g.comandos.size(); };
        const ResultadoPedidoWeb r = importar(caminho);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        Medida m;
        m.comandos = g.comandos.size();
        for (qsizetype i = 0; i < g.comandos.size(); ++i)
            if (g.comandos[i].sql.contains(QLatin1String("AS Componente"))) {
                ++m.saldos;
                if (inicio >= 0 && i >= inicio) ++m.saldosNaTransacao;
            }
        EXPECT_GE(inicio, 0);
        goConexao = g.devolver();
        gravada = nullptr;
        return m;
    };
    medir(2); // the client, its addresses and district, written once
    const Medida quinze = medir(15), trinta = medir(30), sessenta = medir(60);
    EXPECT_EQ(sessenta.comandos - trinta.comandos, 2 * (trinta.comandos - quinze.comandos))
        << quinze.comandos << " / " << trinta.comandos << " / " << sessenta.comandos;
    EXPECT_GT(quinze.saldos, 0);
    EXPECT_EQ(sessenta.saldos, quinze.saldos);
    EXPECT_EQ(sessenta.saldosNaTransacao, 0);
}

// With sales past the stock refused, each line meets the balance its product's earlier lines
// left, when the sale moves stock on a date the balance counts.
TEST_F(PedidoWebVenda, EstoqueDasLinhasAnterioresDoMesmoProduto)
{
    sql("UPDATE Configuracao SET BloqueioVendaNegativa = 1");
    sql("UPDATE Produto SET ControlarEstoque = 1 WHERE ProdutoID = 1");
    struct Caso {
        QDate trabalho;
        int influencia;
        bool recusado;
    };
    const Caso casos[] = {
        {QDate(2024, 3, 20), 1, true},  // 0 for the first P1, −3 for the second
        {QDate(2024, 3, 1), 1, false},  // the order's date is past the balance's
        {QDate(2024, 3, 20), 0, false}, // the nature moves no stock
    };
    int n = 0;
    for (const Caso& c : casos) {
        gdtDataTrabalho = c.trabalho;
        sql("UPDATE Natureza SET InfluenciaEstoque = ? WHERE NaturezaID = ?",
            {c.influencia, qlonglong(naturezas["6108"])});
        QStringList l = pedidoGoiania();
        l[0] = QStringLiteral("Pedido: %1").arg(9100 + ++n);
        l.last() = QStringLiteral("Produto: P1 | Parafuso sextavado | 10.00 | 3");
        const long transacoes = contar("SELECT COUNT(*) FROM Transacao");
        const ResultadoPedidoWeb r = importar(gravarPedido(QStringLiteral("e%1.txt").arg(n), l));
        EXPECT_EQ(r.ok, !c.recusado) << n << ": " << r.mensagem.toStdString();
        if (c.recusado) {
            EXPECT_EQ(r.mensagem, kPedidoWebSemEstoque.arg(QStringLiteral("P1")));
            EXPECT_EQ(contar("SELECT COUNT(*) FROM Transacao"), transacoes);
        }
    }
}

// A known client over his blocking limit: the refusal comes back as the limit's box, no box is
// opened during the write, nothing stays, and another workstation writes at once after it.
TEST_F(PedidoWebVenda, LimiteDeCreditoRecusadoDepoisDaGravacaoDesfeita)
{
    sql("UPDATE Pessoa SET LimiteCredito = 10, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    QStringList l = pedidoGoiania();
    l[9] = QStringLiteral("Tipo: 1");
    l[10] = QStringLiteral("CNPJ: 11222333000181");
    l[11] = QStringLiteral("IE: 123456789");
    l[12] = QStringLiteral("Razão Social: Cliente de São Paulo");
    const long bairros = contar("SELECT COUNT(*) FROM Bairro");
    const ResultadoPedidoWeb r = importar(gravarPedido(QStringLiteral("limite.txt"), l));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("O limite de crédito disponível deste cliente foi ultrapassado.")))
        << r.mensagem.toStdString();
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Bairro"), bairros);
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = base().arquivo();
    p.tempoEsperaMs = 0;
    std::unique_ptr<db::Conexao> outra = db::Conexao::abrir(p);
    EXPECT_EQ(outra->executar(QStringLiteral("UPDATE Pessoa SET Email = 'compras@exemplo.com.br' WHERE PessoaID = ?"),
                              {qlonglong(kCliente)}),
              1);
}

TEST_F(PedidoWebVenda, ClienteConhecidoPeloCnpjNaoEReescrito)
{
    QStringList l = pedidoGoiania();
    l[9] = QStringLiteral("Tipo: 1");
    l[10] = QStringLiteral("CNPJ: 11222333000181"); // the fixture's client of São Paulo
    l[11] = QStringLiteral("IE: 123456789");
    l[12] = QStringLiteral("Razão Social: Outra Razão Ltda");
    const long enderecos = contar("SELECT COUNT(*) FROM PessoaEndereco");
    const ResultadoPedidoWeb r = importar(gravarPedido(QStringLiteral("empresa.txt"), l));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_FALSE(r.clienteCriado);
    EXPECT_EQ(r.pessoaId, kCliente);
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(kCliente)}),
              QStringLiteral("Cliente de São Paulo"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaEndereco"), enderecos);
}

TEST_F(PedidoWebVenda, FalhaNumaLinhaNaoDeixaNadaDoPedido)
{
    const QString caminho = gravarPedido(QStringLiteral("4521.txt"), pedidoGoiania());
    const long pessoas = contar("SELECT COUNT(*) FROM Pessoa"), bairros = contar("SELECT COUNT(*) FROM Bairro");
    gravarPassos().falharEm = QStringLiteral("INSERT INTO TransacaoProduto");
    roteiro().esperarMensagemContendo("falha simulada");
    const ResultadoPedidoWeb r = importar(caminho);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa"), pessoas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Bairro"), bairros);
}

TEST_F(PedidoWebVenda, ProdutoComGradeRecusadoSemAbrirJanelaNemGravar)
{
    // The file names no variant: the variant search is answered "none" and the order refused.
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (1, 2, 'Inox', "
        "7)");
    const long pessoas = contar("SELECT COUNT(*) FROM Pessoa");
    const ResultadoPedidoWeb r = importar(gravarPedido(QStringLiteral("grade.txt"), pedidoGoiania()));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kPedidoWebProdutoComGrade.arg(QStringLiteral("P2")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa"), pessoas);
}

TEST_F(PedidoWebVenda, ArquivoComFalhasDaOArquivoDeErrosENenhumaLinha)
{
    QStringList l = pedidoGoiania(QStringLiteral("XX"));
    l[7] = QStringLiteral("CPF: 123.456.789-09"); // with the dots it is longer than 11
    l.last() = QStringLiteral("Produto: P9 | Inexistente | 1.234,50 | 2");
    const QString caminho = gravarPedido(QStringLiteral("ruim.txt"), l);
    const long estados = contar("SELECT COUNT(*) FROM Estado");
    const produtos::LeituraPedidoWeb leitura = produtos::msLerArquivo(caminho);
    ASSERT_TRUE(leitura.ok);
    ASSERT_TRUE(produtos::gravarErrosPedidoWeb(caminho, leitura.falhas));
    QFile erros(QDir(pasta.path()).filePath(QStringLiteral("Erros_ruim.txt")));
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    EXPECT_EQ(erros.readAll(), arquivos::paraAnsi(QStringLiteral("C.P.F. do Cliente inválido - 123.456.78909\r\n"
                                                                 "Estado do Cliente inválido - XX\r\n"
                                                                 "Código do Produto inválido - P9\r\n"
                                                                 "Valor do Produto inválido - 1.234,50\r\n")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Estado"), estados);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE CpfCnpj LIKE '123%'"), 0);
}

} // namespace
} // namespace transacoes::teste
