#include "bench/empresa/gerador_empresa.h"

#include "bench/comum/sqlite_bruto.h"
#include "platform/db/sqlite_texto.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace empresa {

namespace {

using bruto::texto;

// Bumped whenever what the generator writes changes, so an old file is not reused.
constexpr int kLeiaute = 3;
// Titles due more than this many days before the working date are settled, but for one in
// 250 left overdue; later ones are open, but for one in ten paid early. On 500,000 titles
// that leaves about 16,000 receivables open, as a firm of this size has.
constexpr int kDiasEmAberto = 70;

std::string dia(int deslocamento) { return kPrimeiroDia.addDays(deslocamento).toString(Qt::ISODate).toStdString(); }

// A CNPJ with its two check digits (modulus 11) after the twelve digits given.
std::string cnpj(long long raiz)
{
    std::string d = std::to_string(raiz);
    d.insert(0, 12 - d.size(), '0');
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int digito = 0; digito < 2; ++digito) {
        const size_t n = d.size(); // 12, then 13: the weights' tail
        int soma = 0;
        for (size_t i = 0; i < n; ++i) soma += (d[i] - '0') * pesos[13 - n + i];
        const int resto = soma % 11;
        d += char('0' + (resto < 2 ? 0 : 11 - resto));
    }
    return d;
}

// The day of every sale: about 3,200 a month, but for the quiet and the busy month.
std::vector<int> diasDasVendas()
{
    auto noMes = [](int deslocamento, const QDate& mes) {
        const QDate d = kPrimeiroDia.addDays(deslocamento);
        return d.year() == mes.year() && d.month() == mes.month();
    };
    int especiais = 0, comuns = 0;
    for (int d = 0; d < kDias; ++d) {
        if (noMes(d, kMesPequeno))
            especiais += kVendasDiaMesPequeno;
        else if (noMes(d, kMesGrande))
            especiais += kVendasDiaMesGrande;
        else
            ++comuns;
    }
    const long long restantes = kVendas - especiais;
    std::vector<int> dias;
    dias.reserve(kVendas);
    int comum = 0;
    for (int d = 0; d < kDias; ++d) {
        int n;
        if (noMes(d, kMesPequeno))
            n = kVendasDiaMesPequeno;
        else if (noMes(d, kMesGrande))
            n = kVendasDiaMesGrande;
        else {
            n = int((comum + 1) * restantes / comuns - comum * restantes / comuns);
            ++comum;
        }
        dias.insert(dias.end(), n, d);
    }
    return dias;
}

// The registers the documents point at, then the documents, in one transaction.
void gerar(sqlite3* bd)
{
    using bruto::executar;
    using bruto::passo;
    using bruto::preparar;
    // A one-off load: the file is thrown away if it is cut short (no "pronta" mark).
    executar(bd, "PRAGMA cache_size = -262144");
    executar(bd, "PRAGMA synchronous = OFF");
    executar(bd, "PRAGMA journal_mode = MEMORY");
    executar(bd, "BEGIN");
    executar(bd, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) SELECT 9001, "
                 "'Goiânia', EstadoID, '62', 7 FROM Estado WHERE UF = 'GO'");
    executar(bd, "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (9101, 'Setor "
                 "Bueno', 9001, 7)");
    executar(bd, "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, Abreviacao, SensoID, InfluenciaEstoque, "
                 "TipoNatureza, UnidadeOperacionalID) VALUES (9000, '5102', 'Venda de mercadoria', 'VENDA', 2, 1, 1, "
                 "7)");
    // The unit: what the Sintegra file's records 10 and 11 read (a Goiás registration).
    executar(bd, "UPDATE Pessoa SET Nome = 'Atacado Goiânia Ltda', CpfCnpj = '" + cnpj(112223330001)
                     + "', IeRg = '101234562', NomeContato = 'José da Silva', TipoPessoaID = 2 WHERE PessoaID = 7");
    executar(bd, "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                 "BairroID, Telefone1, UnidadeOperacionalID) VALUES (1, 7, 2, 'Avenida T-63', '200', '74230100', "
                 "9101, '32145678', 7)");
    sqlite3_stmt* pessoa = preparar(bd, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID, "
                                        "CpfCnpj, Codigo) VALUES (?, ?, 2, 7, ?, ?)");
    sqlite3_stmt* classe = preparar(bd, "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)");
    for (int i = 0; i < kPessoas; ++i) {
        sqlite3_bind_int(pessoa, 1, 10000 + i);
        texto(pessoa, 2, "Comércio São Paulo " + std::to_string(i));
        texto(pessoa, 3, cnpj(100000000001LL + i * 10000LL));
        texto(pessoa, 4, std::to_string(1 + i));
        passo(bd, pessoa);
        // Every party a client, one in ten a supplier as well.
        for (int c : {1, 4}) {
            if (c == 4 && i % 10 != 0) continue;
            sqlite3_bind_int(classe, 1, 10000 + i);
            sqlite3_bind_int(classe, 2, c);
            passo(bd, classe);
        }
    }
    // What the products' register of the Sintegra file (record 75) reads beside the product.
    executar(bd, "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(9001, 'Unidade', 'un', 7)");
    executar(bd, "INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
                 "VALUES (9001, '8481.80.99', 'Válvulas', 7)");
    sqlite3_stmt* produto =
        preparar(bd, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado, ExibirSaida, "
                     "ControlarEstoque, UnidadeOperacionalID, CentroCustoID, UnidadeMedidaID, ClassificacaoFiscalID, "
                     "IVASubstituicaoTributaria) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 7, 1, ?, ?, ?)");
    for (int i = 1; i <= kProdutos; ++i) {
        // Four in five national (the 40,000 the product search lists), the rest imported; half
        // with a unit of measure, a third with an NCM, a quarter under tax substitution.
        const bool nacional = i % 5 != 0;
        sqlite3_bind_int(produto, 1, i);
        texto(produto, 2, "P" + std::to_string(i));
        texto(produto, 3, "Produto de Goiânia " + std::to_string(i));
        sqlite3_bind_double(produto, 4, 1 + i % 500);
        sqlite3_bind_int(produto, 5, nacional ? 1 : 0);
        sqlite3_bind_int(produto, 6, nacional ? 0 : 1);
        sqlite3_bind_int(produto, 7, 1);
        sqlite3_bind_int(produto, 8, 1);
        i % 2 == 0 ? sqlite3_bind_int(produto, 9, 9001) : sqlite3_bind_null(produto, 9);
        i % 3 == 0 ? sqlite3_bind_int(produto, 10, 9001) : sqlite3_bind_null(produto, 10);
        sqlite3_bind_double(produto, 11, i % 4 == 0 ? 35 : 0);
        passo(bd, produto);
    }
    // Sales with their NF-e (model 55, series 1): one in fifty cancelled, the others authorised.
    sqlite3_stmt* venda =
        preparar(bd,
                 "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, TipoTransacaoID, "
                 "SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, ValorTotalProdutos, "
                 "ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, TotalICMSSubst, ModeloNFID, SerieNFID, "
                 "NotaFiscalTerceiro) VALUES (?, 7, 1, 2, 1, 5, ?, ?, 9101, 9000, 1, ?, ?, 0, 0, 0, 55, 20, 0)");
    sqlite3_stmt* linha = preparar(
        bd, "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
            "ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal) VALUES (?, 7, 1, ?, ?, 9000, ?, 10, ?)");
    sqlite3_stmt* nota =
        preparar(bd,
                 "INSERT INTO NotaFiscal (NotaFiscalID, UnidadeOperacionalID, TransacaoID, NumeroNota, DataEmissao, "
                 "Cancelado, SituacaoID, DataAutorizacao, ChaveNFe, Protocolo) VALUES (?, 7, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::vector<int> dias = diasDasVendas();
    long linhaId = 0;
    for (int v = 1; v <= kVendas; ++v) {
        const std::string data = dia(dias[size_t(v - 1)]);
        double total = 0;
        for (int k = 0; k < kLinhasPorVenda; ++k) {
            const int quantidade = 1 + (v + k) % 4;
            sqlite3_bind_int64(linha, 1, ++linhaId);
            sqlite3_bind_int(linha, 2, v);
            sqlite3_bind_int(linha, 3, 1 + int((qint64(v) * 7919 + k * 104729) % kProdutos));
            sqlite3_bind_int(linha, 4, quantidade);
            sqlite3_bind_double(linha, 5, 10.0 * quantidade);
            passo(bd, linha);
            total += 10.0 * quantidade;
        }
        sqlite3_bind_int(venda, 1, v);
        texto(venda, 2, data);
        sqlite3_bind_int(venda, 3, 10000 + v % kPessoas);
        sqlite3_bind_double(venda, 4, total);
        sqlite3_bind_double(venda, 5, total);
        passo(bd, venda);
        const bool cancelada = v % 50 == 0;
        std::string chave = "52" + data.substr(2, 2) + data.substr(5, 2) + cnpj(112223330001) + "55001";
        std::string numero = std::to_string(100000 + v);
        chave += std::string(9 - numero.size(), '0') + numero + "1" + std::to_string(10000000 + v).substr(0, 8) + "0";
        sqlite3_bind_int(nota, 1, v);
        sqlite3_bind_int(nota, 2, v);
        texto(nota, 3, numero);
        texto(nota, 4, data);
        sqlite3_bind_int(nota, 5, cancelada ? 1 : 0);
        sqlite3_bind_int(nota, 6, cancelada ? 13 : 19);
        texto(nota, 7, data);
        texto(nota, 8, chave);
        texto(nota, 9, std::to_string(152240000000000LL + v));
        passo(bd, nota);
    }
    // Purchase entries in 2023, before the Sintegra months: the costs of the inventory (record 74),
    // most products bought a few times at different prices.
    executar(bd, "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, Abreviacao, SensoID, InfluenciaEstoque, "
                 "TipoNatureza, UnidadeOperacionalID) VALUES (9001, '1102', 'Compra para comercialização', 'COMPRA', "
                 "1, 1, 1, 7)");
    sqlite3_stmt* compra =
        preparar(bd,
                 "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, TipoTransacaoID, "
                 "SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, ValorTotalProdutos, "
                 "ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, TotalICMSSubst, ModeloNFID, SerieNFID, "
                 "NotaFiscalTerceiro, NumeroNotaFiscalTerceiro) VALUES (?, 7, 1, 1, 5, 5, ?, ?, 9101, 9001, 1, ?, ?, "
                 "0, 0, 0, 55, 20, 1, ?)");
    sqlite3_stmt* linhaCompra =
        preparar(bd,
                 "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
                 "ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal) VALUES (?, 7, 1, ?, ?, 9001, ?, ?, ?)");
    const int inicio2023 = int(kPrimeiroDia.daysTo(QDate(2023, 1, 1)));
    for (int c = 1; c <= kCompras; ++c) {
        double total = 0;
        for (int k = 0; k < kLinhasPorCompra; ++k) {
            const int quantidade = 20 + (c + k) % 30;
            const double unitario = 4 + ((c * 7 + k) % 60) * 0.25;
            sqlite3_bind_int64(linhaCompra, 1, ++linhaId);
            sqlite3_bind_int(linhaCompra, 2, kVendas + c);
            sqlite3_bind_int(linhaCompra, 3, 1 + int((qint64(c) * 104729 + k * 7919) % kProdutos));
            sqlite3_bind_int(linhaCompra, 4, quantidade);
            sqlite3_bind_double(linhaCompra, 5, unitario);
            sqlite3_bind_double(linhaCompra, 6, quantidade * unitario);
            passo(bd, linhaCompra);
            total += quantidade * unitario;
        }
        sqlite3_bind_int(compra, 1, kVendas + c);
        texto(compra, 2, dia(inicio2023 + int(qint64(c) * 365 / (kCompras + 1))));
        sqlite3_bind_int(compra, 3, 10000 + (c * 10) % kPessoas); // the suppliers
        sqlite3_bind_double(compra, 4, total);
        sqlite3_bind_double(compra, 5, total);
        texto(compra, 6, std::to_string(500000 + c));
        passo(bd, compra);
    }
    // Titles of both senses due over the five years: the old ones settled, the recent ones open.
    sqlite3_stmt* titulo =
        preparar(bd,
                 "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, DataVencimento, "
                 "DataBaixa, ValorOriginal, ValorOriginalSaldo, PessoaID, NumeroDocumento, UnidadeOperacionalID, "
                 "CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 1)");
    sqlite3_stmt* baixa = preparar(bd, "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, "
                                       "ValorTotalBaixa, ContaCaixaID) VALUES (?, ?, ?, ?, NULL)");
    const int limiteBaixados = int(kPrimeiroDia.daysTo(kTrabalho)) - kDiasEmAberto;
    long baixaId = 0;
    for (int i = 1; i <= kTitulos; ++i) {
        const int vence = int(qint64(i) * kDias / kTitulos);
        const bool pago = vence < limiteBaixados ? i % 250 != 0 : i % 10 == 0;
        const double valor = 50 + i % 1000;
        sqlite3_bind_int(titulo, 1, i);
        sqlite3_bind_int(titulo, 2, i % 3 == 0 ? 2 : 1);
        sqlite3_bind_int(titulo, 3, pago ? 6 : 5);
        texto(titulo, 4, dia(std::max(vence - 30, 0)));
        texto(titulo, 5, dia(vence));
        if (pago)
            texto(titulo, 6, dia(vence));
        else
            sqlite3_bind_null(titulo, 6);
        sqlite3_bind_double(titulo, 7, valor);
        sqlite3_bind_double(titulo, 8, pago ? 0 : valor);
        sqlite3_bind_int(titulo, 9, 10000 + i % kPessoas);
        texto(titulo, 10, "NF " + std::to_string(i));
        passo(bd, titulo);
        if (pago) {
            sqlite3_bind_int64(baixa, 1, ++baixaId);
            sqlite3_bind_int(baixa, 2, i);
            texto(baixa, 3, dia(vence));
            sqlite3_bind_double(baixa, 4, valor);
            passo(bd, baixa);
        }
    }
    for (sqlite3_stmt* s : {pessoa, classe, produto, venda, linha, nota, compra, linhaCompra, titulo, baixa})
        sqlite3_finalize(s);
    executar(bd, "UPDATE Configuracao SET DataProcessamento = NULL, FlagProcessando = 0");
    executar(bd, "COMMIT"); // no ANALYZE: plans without statistics, as in the field
}

} // namespace

QString baseDaEmpresa()
{
    const char* tmp = std::getenv("TMPDIR");
    const QString pasta =
        QDir(QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp"))
            .filePath(QStringLiteral("telvarin-bench-empresa-%1-%2").arg(schema::kVersaoPrograma).arg(kLeiaute));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Telvarin.MDB"));
    const QString pronta = QDir(pasta).filePath(QStringLiteral("pronta"));
    if (QFile::exists(pronta)) return arquivo;
    QDir().mkpath(pasta);
    QFile::remove(arquivo);
    if (!QFile::copy(schema::teste::arquivoModelo(), arquivo)) throw std::runtime_error("sem o modelo da base");
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    std::printf("gerando a base da empresa em %s ...\n", qPrintable(arquivo));
    sqlite3* bd = nullptr;
    if (sqlite3_open(QFile::encodeName(arquivo).constData(), &bd) != SQLITE_OK) throw std::runtime_error("não abriu");
    db::sqlite::registrarFuncoesTexto(bd);
    gerar(bd);
    sqlite3_close(bd);
    QFile marca(pronta);
    marca.open(QIODevice::WriteOnly);
    return arquivo;
}

} // namespace empresa
