/*
 * Fills a test database with a fiscal month: March 2024 sales, a purchase and their invoices, plus
 * service sales in May on request. preparar runs first, since the other two entry points use the
 * places, people or products it inserts. Data goes in by reference order: places, people, products
 * and natures, then each transaction header, its lines and its invoice. Most rows are written with
 * plain SQL, while vendaPeloNucleo goes through the transaction module's own saves. The nature ids
 * are kept in members for the lines and for callers that add documents.
 */
#include "fiscal/tests/mes_fiscal_teste.h"

#include "common/formatacao.h"
#include "schema/fixture/exemplos_teste.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/natureza.h"
#include "transactions/venda.h"

namespace fiscal::teste {

namespace {
// Parameters are bound as qlonglong because a plain long is ambiguous among the QVariant
// constructors.
QVariant idTeste(long v) { return QVariant::fromValue<qlonglong>(v); }
} // namespace

void MesFiscal::sql(const QString& comando, const QVariantList& p) { c_.executar(comando, p); }

long MesFiscal::natureza(const QString& codigo, const QString& descricao, long senso, const QString& abreviacao)
{
    // Derives a fixed id from the code, so no query is needed: 5.102 gives 900 + 102 + 5000 = 6002
    // and 1.102 gives 2002. Different four-digit codes can't collide, but inserting the same code
    // twice would repeat the id.
    const long id = 900 + gfExtrairNumeros(codigo).toLong() % 1000 + gfExtrairNumeros(codigo).left(1).toLong() * 1000;
    sql(QStringLiteral("INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, SensoID, InfluenciaEstoque, "
                       "UnidadeOperacionalID, TipoNatureza) VALUES (?, ?, ?, ?, ?, 1, 7, 1)"),
        {idTeste(id), descricao, abreviacao, codigo, idTeste(senso)});
    return id;
}

void MesFiscal::endereco(long pessoa, long tipo, long bairro, const QString& rua, const QString& numero,
                         const QString& complemento, const QString& cep, const QString& telefone)
{
    // The next id is the current maximum plus one; COALESCE makes it 1 on an empty table. The
    // other inserts below that pick their own id do the same.
    sql(QStringLiteral(
            "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
            "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES "
            "((SELECT COALESCE(MAX(PessoaEnderecoID), 0) + 1 FROM PessoaEndereco), ?, ?, ?, ?, ?, ?, ?, ?, 7)"),
        {idTeste(pessoa), idTeste(tipo), rua, numero, complemento, cep, idTeste(bairro), telefone});
}

void MesFiscal::transacao(long id, long tipo, long pessoa, const QDate& data, long bairro, long unidade)
{
    // Types 5, 6 and 8 are entries, and any other type counts as an exit.
    const long senso = (tipo == 5 || tipo == 6 || tipo == 8) ? 1 : 2;
    schema::teste::inserirTransacao(c_, {.id = id,
                                         .unidade = unidade,
                                         .tipoTransacao = qlonglong(tipo),
                                         .situacao = 1,
                                         .senso = qlonglong(senso),
                                         .data = data,
                                         .pessoa = qlonglong(pessoa),
                                         .modeloNF = 55,
                                         .serieNF = qlonglong(kSerie55)});
    // The street is the same for every transaction, whoever the person is; only the district, and
    // through it the city and state, follows the argument.
    sql(QStringLiteral("UPDATE Transacao SET BairroID = ?, Logradouro = 'Rua Augusta', Numero = '1500', "
                       "Complemento = 'Loja 3', Cep = '01304001', Telefone1 = '32145678', FretePagoPessoa = 1 "
                       "WHERE TransacaoID = ?"),
        {idTeste(bairro), idTeste(id)});
}

// The total, the ICMS and the IPI are worked out here, while the ICMS base and both ST amounts are
// taken as given. That lets a caller write a line whose base differs from its total, such as an
// untaxed one with base 0. The header must already exist, or the two updates match no row.
long MesFiscal::linha(long transacao, long produto, double quantidade, double unitario, long natureza, double aliquota,
                      double baseICMS, double aliquotaIPI, double baseST, double st)
{
    const double total = quantidade * unitario;
    const double icms = baseICMS * aliquota / 100;
    const double ipi = total * aliquotaIPI / 100;
    // The IPI base is written only when there is a rate; otherwise it is 0, not the total of the
    // line.
    sql(QStringLiteral(
            "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, NaturezaID, Quantidade, "
            "ValorUnitario, ValorItemOriginal, ValorTotal, ValorAliquotaICMS, ValorBaseCalculoICMS, ValorICMS, "
            "ValorAliquotaIPI, ValorBaseCalculoIPI, ValorIPI, ValorBaseCalculoICMSSubst, ValorICMSSubst, "
            "UnidadeOperacionalID, CentroCustoID) VALUES ((SELECT COALESCE(MAX(TransacaoProdutoID), 0) + 1 "
            "FROM TransacaoProduto), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 1)"),
        {idTeste(transacao), idTeste(produto), idTeste(natureza), quantidade, unitario, unitario, total, aliquota,
         baseICMS, icms, aliquotaIPI, aliquotaIPI > 0 ? total : 0.0, ipi, baseST, st});
    // The header's totals follow its lines, as the transaction form keeps them.
    sql(QStringLiteral(
            "UPDATE Transacao SET ValorTotalProdutos = (SELECT SUM(ValorTotal) FROM TransacaoProduto t "
            "WHERE t.TransacaoID = Transacao.TransacaoID), ValorBaseCalculoICMS = (SELECT "
            "SUM(ValorBaseCalculoICMS) FROM TransacaoProduto t WHERE t.TransacaoID = Transacao.TransacaoID), "
            "ValorTotalICMS = (SELECT SUM(ValorICMS) FROM TransacaoProduto t WHERE t.TransacaoID = "
            "Transacao.TransacaoID), ValorTotalIPI = (SELECT SUM(ValorIPI) FROM TransacaoProduto t WHERE "
            "t.TransacaoID = Transacao.TransacaoID), TotalICMSSubst = (SELECT SUM(ValorICMSSubst) FROM "
            "TransacaoProduto t WHERE t.TransacaoID = Transacao.TransacaoID) WHERE TransacaoID = ?"),
        {idTeste(transacao)});
    // A separate statement because an UPDATE in standard SQL reads the old values of the columns
    // it sets, so the sums must be stored first. Freight, insurance and other charges are read
    // from the header as they stand, so they have to be set before the last line. For the first
    // sale: 140 + 10 + 2.88 + 15 + 5 = 172.88.
    sql(QStringLiteral("UPDATE Transacao SET ValorTotalTransacao = ValorTotalProdutos + ValorTotalIPI + TotalICMSSubst "
                       "+ COALESCE(ValorFrete, 0) + COALESCE(ValorSeguro, 0) + COALESCE(ValorOutrasDespesas, 0) "
                       "+ COALESCE(ValorTotalServicos, 0) WHERE TransacaoID = ?"),
        {idTeste(transacao)});
    // Always 0, not the id of the line. A caller that needs the row has to look it up, as
    // MesFCI::linha does.
    return 0;
}

void MesFiscal::notaFiscal(long transacao, const QString& numero, bool cancelado, bool eletronica)
{
    // The issue date is copied from the transaction, so that must exist first. The unit is written
    // as 7 even when the sale belongs to another unit.
    sql(QStringLiteral(
            "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID, "
            "NotafiscalEletronica, Cancelado, NFEGerado) VALUES ((SELECT COALESCE(MAX(NotaFiscalID), 0) + 1 "
            "FROM NotaFiscal), ?, ?, (SELECT Data FROM Transacao WHERE TransacaoID = ?), 7, ?, ?, 0)"),
        {idTeste(transacao), numero, idTeste(transacao), eletronica ? 1 : 0, cancelado ? 1 : 0});
}

void MesFiscal::titulo(long transacao, double valor, const QDate& vencimento)
{
    // The person comes from the transaction, but the issue date is fixed at 5 March 2024, the day
    // of the first sale. Titles for a sale of another day would not match its date.
    sql(QStringLiteral("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, TransacaoID, PessoaID, "
                       "DataEmissao, DataVencimento, ValorOriginal, UnidadeOperacionalID, CentroCustoID) VALUES "
                       "((SELECT COALESCE(MAX(LancamentoID), 0) + 1 FROM Lancamento), 5, 1, ?, "
                       "(SELECT PessoaID FROM Transacao WHERE TransacaoID = ?), '2024-03-05', ?, ?, 7, 1)"),
        {idTeste(transacao), idTeste(transacao), vencimento, valor});
}

// The transaction core's saves, kept in this one place while that core changes shape.
long MesFiscal::vendaPeloNucleo(const QDate& data, const QString& numeroNota,
                                const QList<QPair<long, double>>& produtosQuantidades)
{
    using namespace transacoes;
    // The natures written by preparar are not used here: the sale gets its own, saved through the
    // module like the rest.
    Natureza n;
    n.codigo = QStringLiteral("5.102");
    n.descricao = QStringLiteral("Venda de mercadoria adquirida");
    n.abreviacao = QStringLiteral("Venda");
    n.sensoID = kSensoSaida;
    n.tipoNatureza = kNaturezaVendas;
    n.planoContaID = 1;
    n.influenciaEstoque = true;
    // Zero means success for this call, while this function answers 0 for failure. Each step below
    // gives up in the same way, so a caller only has to check for a nonzero id.
    if (inserirNatureza(n, 1) != 0) return 0;
    Venda v;
    definirModo(v, modoDaAbertura(2, QStringLiteral("V"), 0));
    v.permissao = 1;
    v.ufUnidade = QStringLiteral("SP");
    v.estadoUnidade = kSP;
    // A reference into the sale, so the fields set through it are what msInserir saves below.
    CabecalhoVenda& c = v.cabecalho();
    c.centroCustoId = 1;
    c.modeloNFId = 55;
    c.data = data;
    // Read only after the nature was saved; before that there is no id to refer to.
    c.naturezaId = n.naturezaID;
    c.tipoLancamentoId = 1;
    aplicarPessoa(v, kClienteSP, QStringLiteral("Comércio São Jorge Ltda"), lerDadosPessoaVenda(kClienteSP));
    // The header is saved ahead of the products, whose lines need a transaction to belong to.
    if (!msInserir(v).ok) return 0;
    for (const auto& [produto, quantidade] : produtosQuantidades) {
        // Starts each product from an empty line, so no price or tax of the previous one carries
        // over.
        v.linha = LinhaProdutoVenda{};
        if (escolherProduto(v, produto, OrigemProduto::Lista, {}) != EscolhaProduto::Escolhida) return 0;
        // The quantity comes after the choice of product and before the taxes, which are completed
        // on a line that already has both.
        v.linha.quantidade = quantidade;
        if (!completarImpostosLinha(v, {})) return 0;
        definirTributacaoLinha(v);
        if (!msInserirProduto(v).ok) return 0;
    }
    const long id = v.cabecalho().transacaoId;
    // The invoice series is written straight to the table once the sale is saved; it isn't set on
    // the header above.
    sql(QStringLiteral("UPDATE Transacao SET SerieNFID = ? WHERE TransacaoID = ?"), {idTeste(kSerie55), idTeste(id)});
    notaFiscal(id, numeroNota);
    return id;
}

// Must run once on a fresh database: it inserts rows under fixed ids, and a second run would
// repeat them. The order matters, since each block refers to rows of the blocks before it.
void MesFiscal::preparar()
{
    using schema::teste::inserirPessoa;
    using schema::teste::inserirProduto;
    sql(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = 0, NotaFiscalUnificada = 0"));
    sql(QStringLiteral("UPDATE Estado SET PercentualICMS = 18 WHERE EstadoID = 1"));
    sql(QStringLiteral("UPDATE Estado SET PercentualICMS = 17 WHERE EstadoID = 17"));
    // The district numbers 1 to 3 are the ones later passed to endereco and transacao: 1 places a
    // document in São Paulo and 2 in Goiânia.
    const struct {
        long cidade;
        const char* nome;
        long estado;
        const char* ddd;
        long bairro;
        const char* nomeBairro;
    } locais[] = {{1, "São Paulo", kSP, "11", 1, "Sé"},
                  {2, "Goiânia", kGO, "62", 2, "Setor Bueno"},
                  {3, "Belo Horizonte", kMG, "31", 3, "Savassi"}};
    // The city goes first in each pass because its district refers to it.
    for (const auto& l : locais) {
        sql(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                           "VALUES (?, ?, ?, ?, 7)"),
            {idTeste(l.cidade), QString::fromUtf8(l.nome), idTeste(l.estado), QString::fromUtf8(l.ddd)});
        sql(QStringLiteral(
                "INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (?, ?, ?, 7)"),
            {idTeste(l.bairro), idTeste(l.cidade), QString::fromUtf8(l.nomeBairro)});
    }
    // The head office: a valid CNPJ and a São Paulo state registration with its check digits.
    sql(QStringLiteral("UPDATE Pessoa SET Nome = 'Ferragens Paulistânia Ltda', CpfCnpj = '11222333000181', "
                       "IeRg = '110.042.490.114', NomeContato = 'Sr. José da Silva', Ccm = '12345678', "
                       "Email = 'fiscal@paulistania.com.br', NomeFantasia = 'Paulistânia', TipoPessoaID = 2 "
                       "WHERE PessoaID = 7"));
    // Person 7 is updated above rather than inserted, so the schema's base data must already hold
    // it; only its address is new.
    endereco(7, 2, 1, QStringLiteral("Praça da Sé"), QStringLiteral("100"), QStringLiteral("2º andar"),
             QStringLiteral("01001000"), QStringLiteral("33334444"));

    inserirPessoa(c_, {.id = kClienteSP,
                       .nome = QStringLiteral("Comércio São Jorge Ltda"),
                       .cpfCnpj = "60701190000104",
                       .ieRg = "123.456.785.004",
                       .email = "compras@saojorge.com.br"});
    // The state registration is stored without punctuation here and with dots for the São Paulo
    // customer, so code that reads them meets both spellings.
    inserirPessoa(c_, {.id = kClienteGO,
                       .nome = QStringLiteral("Distribuidora Goiânia S/A"),
                       .cpfCnpj = "33000167000101",
                       .ieRg = "101234562"});
    // The only individual among the customers: person type 1, an 11-digit CPF instead of a
    // 14-digit CNPJ, and an empty registration.
    inserirPessoa(c_, {.id = kConsumidor,
                       .nome = QStringLiteral("João Antônio"),
                       .tipoPessoa = 1,
                       .cpfCnpj = "52998224725",
                       .ieRg = ""});
    inserirPessoa(c_, {.id = kFornecedor,
                       .nome = QStringLiteral("Metalúrgica Paulista Ltda"),
                       .cpfCnpj = "61585865000151",
                       .ieRg = "490.312.302.018"});
    endereco(kClienteSP, 2, 1, QStringLiteral("Rua Augusta"), QStringLiteral("1500"), QStringLiteral("Loja 3"),
             QStringLiteral("01304001"), QStringLiteral("32145678"));
    endereco(kClienteGO, 2, 2, QStringLiteral("Avenida T-63"), QStringLiteral("200"), QString(),
             QStringLiteral("74230100"), QStringLiteral("32224444"));

    sql(QStringLiteral("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                       "VALUES (801, 'Peça', 'pc', 7), (802, 'Unidade', 'un', 7)"));
    // One fiscal code has dots and the other doesn't, so whatever exports them has to handle both
    // forms.
    sql(QStringLiteral(
        "INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
        "VALUES (801, '7318.15.00', 'Parafusos', 7), (802, '73181600', 'Porcas', 7)"));
    // The three products are inserted with their basic fields, and the updates below add price,
    // tax and unit. Those updates use the literal ids 1 to 3, which must stay equal to the
    // constants used here.
    inserirProduto(c_, {.id = kParafuso,
                        .descricao = QStringLiteral("Parafuso sextavado"),
                        .codigo = "P1",
                        .exibirSaida = 1,
                        .controlarEstoque = 1});
    inserirProduto(c_, {.id = kPorca,
                        .descricao = QStringLiteral("Porca de aço"),
                        .codigo = "P2",
                        .exibirSaida = 0,
                        .controlarEstoque = 1});
    inserirProduto(c_, {.id = kArruela,
                        .descricao = QStringLiteral("Arruela lisa"),
                        .codigo = "P3",
                        .exibirSaida = 1,
                        .controlarEstoque = 1});
    // Price 50 and IPI 10 % match the lines written for this product in the first sale.
    sql(QStringLiteral("UPDATE Produto SET ValorReais = 50, AliquotaIPI = 10, DescontoBaseICMS = 0, "
                       "IVASubstituicaoTributaria = 0, UnidadeMedidaID = 801, ClassificacaoFiscalID = 801, "
                       "SituacaoTributaria = '000', AquiridoDeTerceiros = 1 WHERE ProdutoID = 1"));
    // The margin of 40 % is the one behind the ST base of the first sale: 40.00 × 1.40 = 56.00.
    sql(QStringLiteral("UPDATE Produto SET ValorReais = 40, AliquotaIPI = 0, DescontoBaseICMS = 0, "
                       "IVASubstituicaoTributaria = 40, UnidadeMedidaID = 802, ClassificacaoFiscalID = 802, "
                       "SituacaoTributaria = '010', AquiridoDeTerceiros = 0 WHERE ProdutoID = 2"));
    // No unit of measure and never sold: record 75 leaves it out.
    sql(QStringLiteral("UPDATE Produto SET ValorReais = 1, SituacaoTributaria = '000' WHERE ProdutoID = 3"));

    // The natures have to exist before any line, and their ids stay in members because lines and
    // headers refer to them.
    natureza5102 = natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"), 2, QStringLiteral("Venda"));
    natureza5405 = natureza(QStringLiteral("5.405"), QStringLiteral("Venda com ST"), 2, QStringLiteral("Venda ST"));
    natureza6102 = natureza(QStringLiteral("6.102"), QStringLiteral("Venda interestadual"), 2,
                            QStringLiteral("Venda fora do estado"));
    natureza1102 =
        natureza(QStringLiteral("1.102"), QStringLiteral("Compra para comercialização"), 1, QStringLiteral("Compra"));

    // 1: a sale in São Paulo with two CFOPs, IPI, ST, freight and other charges.
    transacao(kVendaSP, 1, kClienteSP, QDate(2024, 3, 5), 1);
    // The charges are set before the lines, because linha adds them into the transaction total.
    sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ?, ValorFrete = 15, ValorSeguro = 0, ValorOutrasDespesas = 5 "
                       "WHERE TransacaoID = 1"),
        {idTeste(natureza5102)});
    // Two at 50.00 make 100.00, with 18.00 of ICMS and 10.00 of IPI.
    linha(kVendaSP, kParafuso, 2, 50, natureza5102, 18, 100, 10);
    // The ST is what remains of 18 % on the 56.00 base after the line's own ICMS: 10.08 - 7.20 =
    // 2.88.
    linha(kVendaSP, kPorca, 1, 40, natureza5405, 18, 40, 0, 56, 2.88);
    notaFiscal(kVendaSP, QStringLiteral("123"));
    // Two titles of the same value with different due dates, so a reader of the sale finds more
    // than one instalment.
    titulo(kVendaSP, 81.44, QDate(2024, 4, 4));
    titulo(kVendaSP, 81.44, QDate(2024, 5, 4));
    // The text holds a line break, which an export that writes one record per line has to deal
    // with.
    sql(QStringLiteral("UPDATE Transacao SET OutrasInformacoes = ? WHERE TransacaoID = 1"),
        {QStringLiteral("Pedido 77\r\nEntrega pela manhã")});
    // 2: an interstate sale to Goiânia at the legal 7 %, its invoice cancelled.
    transacao(kVendaGO, 1, kClienteGO, QDate(2024, 3, 10), 2);
    sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = 2"), {idTeste(natureza6102)});
    // 150.00 at 7 % gives 10.50 of ICMS.
    linha(kVendaGO, kParafuso, 3, 50, natureza6102, 7, 150);
    // The last argument marks the invoice as cancelled, while the transaction and its line stay as
    // they are.
    notaFiscal(kVendaGO, QStringLiteral("124"), true);
    // The carrier is inserted before the sale is pointed at it further down.
    inserirPessoa(c_, {.id = kTransportador,
                       .nome = QStringLiteral("Transportes Bandeirantes Ltda"),
                       .cpfCnpj = "98765432000198",
                       .ieRg = "206.123.453.008"});
    endereco(kTransportador, 2, 1, QStringLiteral("Rodovia Anhanguera"), QStringLiteral("km 20"), QString(),
             QStringLiteral("05276000"), QStringLiteral("39991111"));
    sql(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES "
                       "(901, 'Erro de digitação do destinatário', 7)"));
    // Follows both inserts, since it ties the cancelled invoice to the reason just created.
    sql(QStringLiteral("UPDATE NotaFiscal SET MotivoID = 901 WHERE TransacaoID = 2"));
    // Turns off the freight flag that transacao sets on every document. The quantity and the
    // weights are text, the weights with a decimal comma, so they can't be read as plain SQL
    // numbers.
    sql(QStringLiteral("UPDATE Transacao SET FretePagoPessoa = 0, TransportadorID = ?, PlacaVeiculo = 'ABC1D23', "
                       "UFPlacaVeiculo = 'SP', Quantidade = '2', Especie = 'Caixa', Marca = 'Paulistânia', "
                       "NumeroVolume = '1-2', PesoLiquido = '12,5', PesoBruto = '13,25' WHERE TransacaoID = 2"),
        {idTeste(kTransportador)});
    // 3: a purchase, its invoice issued by the supplier under a seven-digit number.
    transacao(kCompra, 5, kFornecedor, QDate(2024, 3, 2), 1);
    // The supplier's number is kept on the transaction itself, and no NotaFiscal row is written
    // for this purchase. Code that looks for numbers only in that table would not find it.
    sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ?, NotaFiscalTerceiro = 1, "
                       "NumeroNotaFiscalTerceiro = '1234567' WHERE TransacaoID = 3"),
        {idTeste(natureza1102)});
    // Ten at 30.00 give 300.00 and 54.00 of ICMS.
    linha(kCompra, kParafuso, 10, 30, natureza1102, 18, 300);
    // 4: a sale to a consumer without ICMS.
    transacao(kVendaConsumidor, 1, kConsumidor, QDate(2024, 3, 15), 1);
    sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = 4"), {idTeste(natureza5102)});
    // A base of 0 as well as a rate of 0, though the line is worth 40.00: the base can't be taken
    // from the total.
    linha(kVendaConsumidor, kPorca, 1, 40, natureza5102, 0, 0);
    notaFiscal(kVendaConsumidor, QStringLiteral("125"));
    // 5: April; 6: another unit. Neither belongs to the month's file.
    transacao(kVendaAbril, 1, kClienteSP, QDate(2024, 4, 1), 1);
    linha(kVendaAbril, kParafuso, 1, 50, natureza5102, 18, 50);
    notaFiscal(kVendaAbril, QStringLiteral("126"));
    // Dated inside March, so only the unit of its header, -2, keeps it out. Its line and its
    // invoice are written with unit 7 like the others.
    transacao(kVendaOutraUnidade, 1, kClienteSP, QDate(2024, 3, 20), 1, -2);
    linha(kVendaOutraUnidade, kParafuso, 1, 50, natureza5102, 18, 50);
    notaFiscal(kVendaOutraUnidade, QStringLiteral("127"));
}

// Adds service sales, all in May, so they don't mix with the March documents. It needs preparar
// first for the district used in the customer's address.
void MesFiscal::prepararServicos()
{
    using schema::teste::inserirPessoa;
    inserirPessoa(c_, {.id = kTomador,
                       .nome = QStringLiteral("Clínica Santa Cecília Ltda"),
                       .cpfCnpj = "11444777000161",
                       .ieRg = "",
                       .email = "contato@santacecilia.com.br"});
    sql(QStringLiteral("UPDATE Pessoa SET Ccm = '87654321' WHERE PessoaID = ?"), {idTeste(kTomador)});
    endereco(kTomador, 2, 1, QStringLiteral("Rua Barão de Itapetininga"), QStringLiteral("255"),
             QStringLiteral("cj 12"), QStringLiteral("01042001"), QStringLiteral("31112222"));
    natureza5933 =
        natureza(QStringLiteral("5.933"), QStringLiteral("Prestação de serviço"), 2, QStringLiteral("Serviço"));
    // The group carries the city's service code and the ISS rate of 2.5 %; the subgroup and the
    // services refer to it, which sets the order of these inserts.
    sql(QStringLiteral("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID, CodigoPrefeitura, "
                       "AliquotaISS) VALUES (901, 'Manutenção de máquinas', 7, '7498', 2.5)"));
    sql(QStringLiteral(
        "INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
        "VALUES (901, 901, 'Manutenção', 7)"));
    sql(QStringLiteral(
        "INSERT INTO Servico (ServicoID, Codigo, Descricao, GrupoServicoID, SubGrupoServicoID, ValorReais, "
        "PercentualISS, UnidadeOperacionalID, CentroCustoID) VALUES "
        "(901, '101', 'Manutenção preventiva', 901, 901, 100, 2.5, 7, 1), "
        "(902, '102', 'Troca de peças', 901, 901, 7.5, 2.5, 7, 1)"));
    // The first sale is worth 207.50, so its ISS is 2.5 % of that, 5.1875, rounded to 5.19. The
    // second has the same tax on 100.00 as withheld instead of due, and the third belongs to
    // another unit.
    const struct {
        long id;
        QDate data;
        long unidade;
        double iss, issRetido;
    } vendas[] = {{kServico1, QDate(2024, 5, 6), kUnidade, 5.19, 0},
                  {kServico2, QDate(2024, 5, 20), kUnidade, 0, 2.5},
                  {kServicoOutraUnidade, QDate(2024, 5, 21), -2, 2.5, 0}};
    for (const auto& v : vendas) {
        // Type 2 is an exit for transacao, and it is also what the totals update at the end
        // selects by.
        transacao(v.id, 2, kTomador, v.data, 1, v.unidade);
        // The withheld PIS and IRRF are the same in all three sales whatever their value, so they
        // aren't a percentage to be recomputed. Only the first sale gets the two-line note.
        sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ?, ValorTotalISSDevido = ?, ValorTotalISSRetido = ?, "
                           "ValorTotalPISRetido = 0.65, ValorTotalIRRFRetido = 1.5, ValorTotalINSSRetido = 0, "
                           "OutrasInformacoes = ? WHERE TransacaoID = ?"),
            {idTeste(natureza5933), v.iss, v.issRetido,
             v.id == kServico1 ? QStringLiteral("Contrato 15/2024\r\nVisita mensal") : QString(), idTeste(v.id)});
    }
    // Only the first sale has two services, 2 × 100 + 1 × 7.50 = 207.50, and only its first line
    // has a complement.
    const struct {
        long transacao, servico;
        double quantidade, unitario;
        const char* complemento;
    } linhas[] = {{kServico1, 901, 2, 100, "torno CNC"},
                  {kServico1, 902, 1, 7.5, ""},
                  {kServico2, 901, 1, 100, ""},
                  {kServicoOutraUnidade, 901, 1, 100, ""}};
    for (const auto& l : linhas)
        sql(QStringLiteral(
                "INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, Quantidade, "
                "ValorUnitario, ComplementoServico, UnidadeOperacionalID, CentroCustoID) VALUES "
                "((SELECT COALESCE(MAX(TransacaoServicoID), 0) + 1 FROM TransacaoServico), ?, ?, ?, ?, ?, 7, 1)"),
            {idTeste(l.transacao), idTeste(l.servico), l.quantidade, l.unitario, QString::fromUtf8(l.complemento)});
    // Runs after all the lines, since these inserts don't refresh the header as linha does.
    // Limiting it to type 2 matters: a product sale has no service lines, so its sum would be NULL
    // and wipe out its total.
    sql(QStringLiteral("UPDATE Transacao SET ValorTotalServicos = (SELECT SUM(Quantidade * ValorUnitario) FROM "
                       "TransacaoServico s WHERE s.TransacaoID = Transacao.TransacaoID), ValorTotalTransacao = (SELECT "
                       "SUM(Quantidade * ValorUnitario) FROM TransacaoServico s WHERE s.TransacaoID = "
                       "Transacao.TransacaoID) WHERE TipoTransacaoID = 2"));
}

} // namespace fiscal::teste
