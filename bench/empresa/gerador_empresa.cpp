#include "bench/empresa/gerador_empresa.h"

#include "bench/comum/base_modelo.h"
#include "bench/comum/sqlite_bruto.h"
#include "bench/empresa/sql_empresa.h"
#include "platform/db/sqlite_texto.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace empresa {

namespace {

using bruto::texto;

// Bumped whenever what the generator writes changes, so an old file is not reused.
constexpr int kLeiaute = 9;
// Titles due more than this many days before the working date are settled, but for one in
// 250 left overdue; later ones are open, but for one in ten paid early. On 500,000 titles
// that leaves about 72,000 receivables open, as the firm has.
constexpr int kDiasEmAberto = 420;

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

// A CPF with its two check digits after the nine digits given.
std::string cpf(long long raiz)
{
    std::string d = std::to_string(raiz);
    d.insert(0, 9 - d.size(), '0');
    for (int digito = 0; digito < 2; ++digito) {
        const int n = int(d.size()); // 9, then 10
        int soma = 0;
        for (int i = 0; i < n; ++i) soma += (d[size_t(i)] - '0') * (n + 1 - i);
        const int resto = soma % 11;
        d += char('0' + (resto < 2 ? 0 : 11 - resto));
    }
    return d;
}

template <size_t N>
const char* de(const char* const (&lista)[N], long i)
{
    return lista[size_t(i % long(N))];
}

const char* const kRamos[] = {"Comércio",   "Distribuidora", "Mercearia", "Panificadora", "Açougue",
                              "Farmácia",   "Ótica",         "Papelaria", "Construtora",  "Indústria",
                              "Auto Peças", "Confecções",    "Madeireira"};
const char* const kSobrenomes[] = {"Araújo",  "Gonçalves", "Magalhães", "Conceição", "Simões",  "Brandão", "Guimarães",
                                   "Fonseca", "Assunção",  "Peçanha",   "Romão",     "Estêvão", "Lustosa", "Sá",
                                   "Falcão",  "Leão",      "Bragança",  "Lopes",     "Ribeiro", "Nóbrega", "Gusmão"};
const char* const kNomes[] = {"João",     "José",    "Maria",     "Antônio", "Conceição", "Inês",   "Sônia",
                              "Márcia",   "Cláudio", "Sebastião", "Luís",    "Tânia",     "Débora", "Flávio",
                              "Vinícius", "Érica",   "Otávio",    "Lúcia",   "Mônica",    "Rúben",  "Aurélio"};
const char* const kLugares[] = {"Goiânia", "Anápolis", "São Paulo", "Brasília",     "Uberlândia", "Itumbiara",
                                "Catalão", "Jataí",    "Rio Verde", "Caldas Novas", "Trindade"};
const char* const kRuas[] = {"Rua São João", "Avenida Goiás",    "Rua Tiradentes", "Avenida Anhanguera",
                             "Rua Açaí",     "Alameda dos Ipês", "Rua Jequitibá",  "Avenida Brasil"};

// One party in three a person (CPF), the rest firms, with names that vary in every word.
bool pessoaFisica(int i) { return i % 3 == 1; }
std::string nomePessoa(int i)
{
    if (pessoaFisica(i))
        return std::string(de(kNomes, i / 3)) + " " + de(kSobrenomes, i / 7) + " " + de(kSobrenomes, i / 53 + 3) + " "
               + std::to_string(i);
    return std::string(de(kRamos, i)) + " " + de(kSobrenomes, i / 13) + " de " + de(kLugares, i / 5) + " "
           + std::to_string(i) + " Ltda";
}

// The districts the generator adds: two cities of Goiás and one of São Paulo.
constexpr int kBairros[] = {9101, 9102, 9103, 9104, 9105};
bool bairroPaulista(int bairro) { return bairro >= 9104; }
int bairroDa(int i) { return kBairros[i % 5]; }

// The day of every sale: about 3,200 a month at the full size, but for the quiet and the busy month.
std::vector<int> diasDasVendas(const Tamanho& t)
{
    auto noMes = [](int deslocamento, const QDate& mes) {
        const QDate d = kPrimeiroDia.addDays(deslocamento);
        return d.year() == mes.year() && d.month() == mes.month();
    };
    const int pequeno = std::max(1, kVendasDiaMesPequeno / t.divisor);
    const int grande = std::max(1, kVendasDiaMesGrande / t.divisor);
    int especiais = 0, comuns = 0;
    for (int d = 0; d < kDias; ++d) {
        if (noMes(d, kMesPequeno))
            especiais += pequeno;
        else if (noMes(d, kMesGrande))
            especiais += grande;
        else
            ++comuns;
    }
    const long long restantes = t.vendas - especiais;
    std::vector<int> dias;
    dias.reserve(size_t(t.vendas));
    int comum = 0;
    for (int d = 0; d < kDias; ++d) {
        int n;
        if (noMes(d, kMesPequeno))
            n = pequeno;
        else if (noMes(d, kMesGrande))
            n = grande;
        else {
            n = int((comum + 1) * restantes / comuns - comum * restantes / comuns);
            ++comum;
        }
        dias.insert(dias.end(), size_t(n), d);
    }
    return dias;
}

// Who a party is: clients first (the last of them also suppliers), then the suppliers that are
// not clients, then sellers, employees and carriers.
struct Papeis {
    bool cliente = false, fornecedor = false;
    int outra = 0; // 2 seller, 3 employee, 6 carrier
};
Papeis papeisDa(const Tamanho& t, int i)
{
    Papeis p;
    const int soFornecedores = t.fornecedores - t.clientesFornecedores;
    p.cliente = i < t.clientes;
    p.fornecedor = (i >= t.clientes - t.clientesFornecedores && i < t.clientes)
                   || (i >= t.clientes && i < t.clientes + soFornecedores);
    if (!p.cliente && !p.fornecedor) p.outra = (i % 3 == 0) ? 2 : (i % 3 == 1 ? 3 : 6);
    return p;
}
int cliente(const Tamanho& t, long n) { return kPrimeiraPessoa + int(n % t.clientes); }
int fornecedor(const Tamanho& t, long n)
{
    return kPrimeiraPessoa + t.clientes - t.clientesFornecedores + int(n % t.fornecedores);
}

// ICMS of a line: Goiás' internal rate (17 %, 19 % from April 2023) or the interstate 12 % to São Paulo.
double aliquotaIcms(const std::string& data, bool paulista)
{
    if (paulista) return 12;
    return data < "2023-04-01" ? 17 : 19;
}
double emCentavos(double v) { return std::round(v * 100) / 100; }

void registros(sqlite3* bd)
{
    using bruto::executar;
    executar(bd, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) SELECT 9001, "
                 "'Goiânia', EstadoID, '62', 7 FROM Estado WHERE UF = 'GO'");
    executar(bd, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) SELECT 9002, "
                 "'Anápolis', EstadoID, '62', 7 FROM Estado WHERE UF = 'GO'");
    executar(bd, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) SELECT 9003, "
                 "'São Paulo', EstadoID, '11', 7 FROM Estado WHERE UF = 'SP'");
    executar(bd, "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (9101, 'Setor "
                 "Bueno', 9001, 7), (9102, 'Setor Marista', 9001, 7), (9103, 'Jundiaí', 9002, 7), (9104, 'Vila "
                 "Mariana', 9003, 7), (9105, 'Mooca', 9003, 7)");
    executar(bd, "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, Abreviacao, SensoID, InfluenciaEstoque, "
                 "TipoNatureza, UnidadeOperacionalID, PlanoContaID, ControleEstoqueTerceiro, TributacaoPISID, "
                 "TributacaoCOFINSID, TributacaoIPIID, TributacaoIPIEnqId, PISAliquota, COFINSAliquota, "
                 "DescontoBasePIS, DescontoBaseCOFINS, LeiTransparenciaFiscal, CalculaIcmsST, AreaLivreComercio) "
                 "VALUES (9000, '5102', 'Venda de mercadoria', 'VENDA', 2, 1, 1, 7, 1, 0, 1, 1, 50, 126, 1.65, 7.6, "
                 "0, 0, 0, 1, 0)");
    executar(bd, "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, Abreviacao, SensoID, InfluenciaEstoque, "
                 "TipoNatureza, UnidadeOperacionalID) VALUES (9001, '1102', 'Compra para comercialização', 'COMPRA', "
                 "1, 1, 1, 7)");
    // The unit: what the Sintegra file's records 10 and 11 read (a Goiás registration).
    executar(bd, "UPDATE Pessoa SET Nome = 'Atacado Goiânia Ltda', CpfCnpj = '" + cnpj(112223330001)
                     + "', IeRg = '101234562', NomeContato = 'José da Silva', TipoPessoaID = 2 WHERE PessoaID = 7");
    executar(bd, "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                 "BairroID, Telefone1, UnidadeOperacionalID) VALUES (1, 7, 2, 'Avenida T-63', '200', '74230100', "
                 "9101, '32145678', 7)");
    executar(bd, "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(9001, 'Unidade', 'un', 7)");
    executar(bd, "INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (9001, (SELECT MIN(GrupoProdutoID) FROM GrupoProduto), 'Hidráulica', 7)");
    executar(bd, "INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
                 "VALUES (9001, '8481.80.99', 'Válvulas', 7)");
    executar(bd, "INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (9001, "
                 "'Inventário rotativo', 7)");
    // The money's places: the base's cash box and two more, three accounts at the base's banks.
    executar(bd, "UPDATE ContaCaixa SET Descricao = 'Caixa Matriz', DataInicial = '2019-12-31', SaldoInicial = 1500 "
                 "WHERE ContaCaixaID = 1");
    executar(bd, "INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (2, 'Caixa Balcão Goiânia', 7, 7, '2019-12-31', 300, 0), (3, "
                 "'Caixa Anápolis', 7, 7, '2019-12-31', 200, 0)");
    executar(bd, "INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES (1, 9, '1234', '98765-0', 7, "
                 "'2019-12-31', 10000, 0, 0), (2, 10, '0456', '12345-6', 7, '2019-12-31', 5000, 0, 0), (3, 11, "
                 "'0789', '55555-1', 7, '2019-12-31', 0, 0, 0)");
}

void pessoas(sqlite3* bd, const Tamanho& t)
{
    using bruto::passo;
    Comando pessoa(bd, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID, CpfCnpj, Codigo, "
                       "IeRg) VALUES (?, ?, ?, 7, ?, ?, ?)");
    Comando classe(bd, "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)");
    Comando endereco(bd, "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                         "Numero, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES (?, ?, 2, ?, ?, ?, ?, ?, 7)");
    Comando detalhe(bd, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                        "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)");
    for (int i = 0; i < t.pessoas(); ++i) {
        const int id = kPrimeiraPessoa + i;
        const bool fisica = pessoaFisica(i);
        sqlite3_bind_int(pessoa, 1, id);
        texto(pessoa, 2, nomePessoa(i));
        sqlite3_bind_int(pessoa, 3, fisica ? 1 : 2);
        texto(pessoa, 4, fisica ? cpf(100000000LL + i * 37LL) : cnpj(100000000001LL + i * 10000LL));
        texto(pessoa, 5, std::to_string(1 + i));
        if (fisica)
            sqlite3_bind_null(pessoa, 6);
        else
            texto(pessoa, 6, "ISENTO");
        passo(bd, pessoa);
        const Papeis p = papeisDa(t, i);
        for (int c : {p.cliente ? 1 : 0, p.fornecedor ? 4 : 0, p.outra}) {
            if (c == 0) continue;
            sqlite3_bind_int(classe, 1, id);
            sqlite3_bind_int(classe, 2, c);
            passo(bd, classe);
        }
        if (p.cliente) {
            sqlite3_bind_int(detalhe, 1, id);
            passo(bd, detalhe);
        }
        const int bairro = bairroDa(i);
        sqlite3_bind_int(endereco, 1, 2 + i);
        sqlite3_bind_int(endereco, 2, id);
        texto(endereco, 3, de(kRuas, i / 11));
        texto(endereco, 4, std::to_string(1 + i % 2000));
        texto(endereco, 5,
              (bairroPaulista(bairro) ? "0" : "74") + std::to_string(100000 + i % 899999).substr(0, 6)
                  + (bairroPaulista(bairro) ? "0" : ""));
        sqlite3_bind_int(endereco, 6, bairro);
        texto(endereco, 7, "3" + std::to_string(2000000 + i));
        passo(bd, endereco);
    }
}

void produtos(sqlite3* bd, const Tamanho& t)
{
    Comando produto(bd,
                    "INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado, "
                    "ExibirSaida, ControlarEstoque, UnidadeOperacionalID, CentroCustoID, UnidadeMedidaID, "
                    "ClassificacaoFiscalID, IVASubstituicaoTributaria, SituacaoTributaria, SubGrupoProdutoID) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, 7, 1, ?, ?, ?, ?, 9001)");
    const char* const tipos[] = {"Válvula", "Conexão", "Registro", "Torneira", "Mangueira", "Caixa d'água", "Tubo"};
    for (int i = 1; i <= t.produtos; ++i) {
        // All in one sub-group; four in five national (the ones the product search lists), the rest
        // imported; half with a unit of measure, a third with an NCM, a quarter under tax substitution.
        const bool nacional = i % 5 != 0;
        sqlite3_bind_int(produto, 1, i);
        texto(produto, 2, "P" + std::to_string(i));
        texto(produto, 3, std::string(de(tipos, i)) + " de " + de(kLugares, i / 7) + " " + std::to_string(i));
        sqlite3_bind_double(produto, 4, 1 + i % 500);
        sqlite3_bind_int(produto, 5, nacional ? 1 : 0);
        sqlite3_bind_int(produto, 6, nacional ? 0 : 1);
        sqlite3_bind_int(produto, 7, 1);
        sqlite3_bind_int(produto, 8, 1);
        i % 2 == 0 ? sqlite3_bind_int(produto, 9, 9001) : sqlite3_bind_null(produto, 9);
        i % 3 == 0 ? sqlite3_bind_int(produto, 10, 9001) : sqlite3_bind_null(produto, 10);
        sqlite3_bind_double(produto, 11, i % 4 == 0 ? 35 : 0);
        texto(produto, 12, nacional ? "000" : "100"); // origin and ICMS taxed in full
        bruto::passo(bd, produto);
    }
    // Stock adjustments over the five years, a few units in or out of each product at a time.
    Comando acerto(bd, "INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, "
                       "DataAcerto, UsuarioAcerto, UnidadeOperacionalID, CentroCustoID) VALUES (?, 9001, ?, ?, ?, 2, "
                       "7, 1)");
    for (int a = 1; a <= t.acertos; ++a) {
        sqlite3_bind_int(acerto, 1, a);
        sqlite3_bind_int(acerto, 2, 1 + int((qint64(a) * 7919) % t.produtos));
        sqlite3_bind_double(acerto, 3, a % 4 == 0 ? -(1 + a % 3) : 2 + a % 5);
        texto(acerto, 4, dia(int(qint64(a) * (kDias - 25) / t.acertos)));
        bruto::passo(bd, acerto);
    }
}

// Sales with their NF-e (model 55, series 1): one in fifty cancelled, the others authorised;
// every line taxed by the client's state.
void vendas(sqlite3* bd, const Tamanho& t, long& linhaId)
{
    Comando venda(bd, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, "
                      "TipoTransacaoID, SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, "
                      "ValorTotalProdutos, ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, TotalICMSSubst, "
                      "ModeloNFID, SerieNFID, NotaFiscalTerceiro, ValorBaseCalculoICMS) VALUES (?, 7, 1, 2, 1, 5, "
                      "?, ?, ?, 9000, 1, ?, ?, ?, 0, 0, 55, 20, 0, ?)");
    Comando linha(bd, "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                      "TransacaoID, ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal, "
                      "ValorBaseCalculoICMS, ValorAliquotaICMS, ValorICMS, ICMSSituacaoTributaria, PISBase, "
                      "PISAliquota, PISValor, COFINSBase, COFINSAliquota, COFINSValor) VALUES (?, 7, 1, ?, ?, 9000, "
                      "?, 10, ?, ?, ?, ?, '00', ?, 1.65, ?, ?, 7.6, ?)");
    Comando nota(bd, "INSERT INTO NotaFiscal (NotaFiscalID, UnidadeOperacionalID, TransacaoID, NumeroNota, "
                     "DataEmissao, Cancelado, SituacaoID, DataAutorizacao, ChaveNFe, Protocolo) VALUES (?, 7, ?, ?, "
                     "?, ?, ?, ?, ?, ?)");
    const std::vector<int> dias = diasDasVendas(t);
    for (int v = 1; v <= t.vendas; ++v) {
        const std::string data = dia(dias[size_t(v - 1)]);
        const int pessoa = cliente(t, v);
        const int bairro = bairroDa(pessoa - kPrimeiraPessoa);
        const double aliquota = aliquotaIcms(data, bairroPaulista(bairro));
        double total = 0, icms = 0;
        for (int k = 0; k < kLinhasPorVenda; ++k) {
            const int quantidade = 1 + (v + k) % 4;
            const double valor = 10.0 * quantidade;
            const double icmsLinha = emCentavos(valor * aliquota / 100);
            sqlite3_bind_int64(linha, 1, ++linhaId);
            sqlite3_bind_int(linha, 2, v);
            sqlite3_bind_int(linha, 3, 1 + int((qint64(v) * 7919 + k * 104729) % t.produtos));
            sqlite3_bind_int(linha, 4, quantidade);
            sqlite3_bind_double(linha, 5, valor);
            sqlite3_bind_double(linha, 6, valor);
            sqlite3_bind_double(linha, 7, aliquota);
            sqlite3_bind_double(linha, 8, icmsLinha);
            sqlite3_bind_double(linha, 9, valor);
            sqlite3_bind_double(linha, 10, emCentavos(valor * 0.0165));
            sqlite3_bind_double(linha, 11, valor);
            sqlite3_bind_double(linha, 12, emCentavos(valor * 0.076));
            bruto::passo(bd, linha);
            total += valor;
            icms += icmsLinha;
        }
        sqlite3_bind_int(venda, 1, v);
        texto(venda, 2, data);
        sqlite3_bind_int(venda, 3, pessoa);
        sqlite3_bind_int(venda, 4, bairro);
        sqlite3_bind_double(venda, 5, total);
        sqlite3_bind_double(venda, 6, total);
        sqlite3_bind_double(venda, 7, emCentavos(icms));
        sqlite3_bind_double(venda, 8, total);
        bruto::passo(bd, venda);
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
        bruto::passo(bd, nota);
    }
}

// Purchase entries in 2023, before the Sintegra months: the costs of the inventory (record 74),
// most products bought a few times at different prices.
void compras(sqlite3* bd, const Tamanho& t, long& linhaId)
{
    Comando compra(bd, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, "
                       "TipoTransacaoID, SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, "
                       "ValorTotalProdutos, ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, TotalICMSSubst, "
                       "ModeloNFID, SerieNFID, NotaFiscalTerceiro, NumeroNotaFiscalTerceiro) VALUES (?, 7, 1, 1, 5, "
                       "5, ?, ?, ?, 9001, 1, ?, ?, 0, 0, 0, 55, 20, 1, ?)");
    Comando linha(bd, "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                      "TransacaoID, ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal) VALUES (?, 7, 1, "
                      "?, ?, 9001, ?, ?, ?)");
    const int inicio2023 = int(kPrimeiroDia.daysTo(QDate(2023, 1, 1)));
    for (int c = 1; c <= t.compras; ++c) {
        double total = 0;
        for (int k = 0; k < kLinhasPorCompra; ++k) {
            const int quantidade = 20 + (c + k) % 30;
            const double unitario = 4 + ((c * 7 + k) % 60) * 0.25;
            sqlite3_bind_int64(linha, 1, ++linhaId);
            sqlite3_bind_int(linha, 2, t.vendas + c);
            sqlite3_bind_int(linha, 3, 1 + int((qint64(c) * 104729 + k * 7919) % t.produtos));
            sqlite3_bind_int(linha, 4, quantidade);
            sqlite3_bind_double(linha, 5, unitario);
            sqlite3_bind_double(linha, 6, quantidade * unitario);
            bruto::passo(bd, linha);
            total += quantidade * unitario;
        }
        const int pessoa = fornecedor(t, c);
        sqlite3_bind_int(compra, 1, t.vendas + c);
        texto(compra, 2, dia(inicio2023 + int(qint64(c) * 365 / (t.compras + 1))));
        sqlite3_bind_int(compra, 3, pessoa);
        sqlite3_bind_int(compra, 4, bairroDa(pessoa - kPrimeiraPessoa));
        sqlite3_bind_double(compra, 5, total);
        sqlite3_bind_double(compra, 6, total);
        texto(compra, 7, std::to_string(500000 + c));
        bruto::passo(bd, compra);
    }
}

// Contracts of the clients, billed monthly over a year.
void contratos(sqlite3* bd, const Tamanho& t)
{
    Comando contrato(bd, "INSERT INTO Contrato (ContratoID, UnidadeOperacionalID, SituacaoID, ClienteID, "
                         "QuantidadeParcelas, DataPrimeiraParcela, DataInclusao, DataInicioVigencia, "
                         "DataFinalVigencia, ValorContrato, CentroCustoID, Descricao) VALUES (?, 7, 8, ?, 12, ?, ?, "
                         "?, ?, ?, 1, ?)");
    for (int c = 1; c <= t.contratos; ++c) {
        const int inicio = int(qint64(c) * (kDias - 365) / t.contratos);
        sqlite3_bind_int(contrato, 1, c);
        sqlite3_bind_int(contrato, 2, cliente(t, c * 3));
        texto(contrato, 3, dia(inicio + 30));
        texto(contrato, 4, dia(inicio));
        texto(contrato, 5, dia(inicio));
        texto(contrato, 6, dia(inicio + 365));
        sqlite3_bind_double(contrato, 7, 1200 + c % 50 * 120);
        texto(contrato, 8, "Manutenção mensal de " + std::string(de(kLugares, c)));
        bruto::passo(bd, contrato);
    }
}

// Titles of both senses due over the five years, the old ones settled (one in five in two
// parts), the recent ones open (one in eight partly paid); the settlements through the cash
// boxes and the bank accounts, each title on a chart-of-accounts entry of its sense.
void titulos(sqlite3* bd, const Tamanho& t)
{
    Comando titulo(bd, "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, "
                       "DataVencimento, DataBaixa, ValorOriginal, ValorOriginalSaldo, PessoaID, NumeroDocumento, "
                       "UnidadeOperacionalID, CentroCustoID, TransacaoID, PlanoContaID, ContratoID, "
                       "TipoLancamentoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 1, ?, ?, ?, ?)");
    Comando baixa(bd, "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, ValorTotalBaixa, "
                      "ValorOriginalBaixa, ContaCaixaID, ContaMovimentoID, TipoLancamentoID, NumeroParcela) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int trabalho = int(kPrimeiroDia.daysTo(kTrabalho));
    const int limiteBaixados = trabalho - kDiasEmAberto;
    static const int planosReceber[] = {1, 3, 4};
    long baixaId = 0;
    const auto baixar = [&](int i, int data, double valor, int parcela) {
        const bool caixa = i % 10 < 3;
        const int conta = 1 + (i / 10) % (caixa ? kCaixas : kBancos);
        sqlite3_bind_int64(baixa, 1, ++baixaId);
        sqlite3_bind_int(baixa, 2, i);
        texto(baixa, 3, dia(std::min(data, trabalho - 1)));
        sqlite3_bind_double(baixa, 4, valor);
        sqlite3_bind_double(baixa, 5, valor);
        caixa ? sqlite3_bind_int(baixa, 6, conta) : sqlite3_bind_null(baixa, 6);
        caixa ? sqlite3_bind_null(baixa, 7) : sqlite3_bind_int(baixa, 7, conta);
        sqlite3_bind_int(baixa, 8, caixa ? 5 : 4);
        sqlite3_bind_int(baixa, 9, parcela);
        bruto::passo(bd, baixa);
    };
    for (int i = 1; i <= t.titulos; ++i) {
        const int vence = int(qint64(i) * kDias / t.titulos);
        const bool pago = vence < limiteBaixados ? i % 250 != 0 : i % 10 == 0;
        const bool emDuasPartes = i % 5 == 0;
        const bool parcial = !pago && i % 8 == 0;
        const bool receber = i % 3 != 0;
        const double valor = 50 + i % 1000;
        const double primeira = emDuasPartes || parcial ? emCentavos(valor * 0.6) : valor;
        sqlite3_bind_int(titulo, 1, i);
        sqlite3_bind_int(titulo, 2, receber ? 1 : 2);
        sqlite3_bind_int(titulo, 3, pago ? 6 : 5);
        texto(titulo, 4, dia(std::max(vence - 30, 0)));
        texto(titulo, 5, dia(vence));
        if (pago)
            texto(titulo, 6, dia(std::min(vence, trabalho - 1)));
        else
            sqlite3_bind_null(titulo, 6);
        sqlite3_bind_double(titulo, 7, valor);
        sqlite3_bind_double(titulo, 8, pago ? 0 : (parcial ? emCentavos(valor - primeira) : valor));
        sqlite3_bind_int(titulo, 9, receber ? cliente(t, i) : fornecedor(t, i));
        texto(titulo, 10, "NF " + std::to_string(i));
        // Half the receivables from a sale, one in thirty from a contract.
        receber&& i % 2 == 1 ? sqlite3_bind_int(titulo, 11, 1 + (i / 2) % t.vendas) : sqlite3_bind_null(titulo, 11);
        sqlite3_bind_int(titulo, 12, receber ? planosReceber[i % 3] : 5 + i % 43);
        receber&& i % 30 == 2 ? sqlite3_bind_int(titulo, 13, 1 + (i / 30) % t.contratos)
                              : sqlite3_bind_null(titulo, 13);
        // The receivables of a sale by bank slip, one in four of them by bill (Duplicata).
        sqlite3_bind_int(titulo, 14, receber ? (i % 8 == 1 ? 1 : 3) : 1);
        bruto::passo(bd, titulo);
        if (pago) {
            baixar(i, vence, primeira, 1);
            if (emDuasPartes) baixar(i, vence + 3, emCentavos(valor - primeira), 2);
        } else if (parcial) {
            baixar(i, std::min(vence, trabalho) - 20, primeira, 1);
        }
    }
}

// A sale of the working day still being typed, five lines in and no invoice yet: the one the
// bench adds a line to.
void vendaAberta(sqlite3* bd, const Tamanho& t)
{
    const int id = vendaEmAberto(t);
    const int pessoa = cliente(t, 7);
    const std::string data = kTrabalho.toString(Qt::ISODate).toStdString();
    bruto::executar(bd, "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, "
                        "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, FormaPagtoNFe, "
                        "UnidadeOperacionalID) VALUES (9002, 1, '30/60 dias', 2, 30, 30, 0, 0, 1, 7)");
    Comando venda(bd, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, "
                      "TipoTransacaoID, SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, "
                      "TipoLancamentoID, ValorTotalProdutos, ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, "
                      "TotalICMSSubst, ModeloNFID, NotaFiscalTerceiro, VendedorID) VALUES (?, 7, 1, 2, 1, 1, ?, ?, ?, "
                      "9000, 9002, 1, 0, 0, 0, 0, 0, 55, 0, ?)");
    sqlite3_bind_int(venda, 1, id);
    texto(venda, 2, data);
    sqlite3_bind_int(venda, 3, pessoa);
    sqlite3_bind_int(venda, 4, bairroDa(pessoa - kPrimeiraPessoa));
    int vendedor = t.clientes + t.fornecedores - t.clientesFornecedores;
    while (papeisDa(t, vendedor).outra != 2) ++vendedor;
    sqlite3_bind_int(venda, 5, kPrimeiraPessoa + vendedor);
    bruto::passo(bd, venda);
    Comando linha(bd, "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                      "TransacaoID, ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorItemOriginal, ValorTotal, "
                      "ValorBaseCalculoICMS, ValorAliquotaICMS, ValorICMS, ICMSSituacaoTributaria) VALUES ((SELECT "
                      "MAX(TransacaoProdutoID) + 1 FROM TransacaoProduto), 7, 1, ?, ?, 9000, 1, ?, ?, ?, ?, 19, ?, "
                      "'00')");
    for (int k = 1; k <= 5; ++k) {
        const double valor = 1 + k % 500;
        sqlite3_bind_int(linha, 1, id);
        sqlite3_bind_int(linha, 2, k);
        for (int c = 3; c <= 6; ++c) sqlite3_bind_double(linha, c, valor);
        sqlite3_bind_double(linha, 7, emCentavos(valor * 0.19));
        bruto::passo(bd, linha);
    }
}

// The registers the documents point at, then the documents, in one transaction.
void gerar(sqlite3* bd, const Tamanho& t)
{
    using bruto::executar;
    // A one-off load: the file is thrown away if it is cut short (no "pronta" mark).
    executar(bd, "PRAGMA cache_size = -262144");
    executar(bd, "PRAGMA synchronous = OFF");
    executar(bd, "PRAGMA journal_mode = MEMORY");
    executar(bd, "BEGIN");
    registros(bd);
    pessoas(bd, t);
    produtos(bd, t);
    long linhaId = 0;
    vendas(bd, t, linhaId);
    compras(bd, t, linhaId);
    contratos(bd, t);
    titulos(bd, t);
    vendaAberta(bd, t);
    executar(bd, "UPDATE Configuracao SET DataProcessamento = NULL, FlagProcessando = 0");
    executar(bd, "COMMIT"); // no ANALYZE: plans without statistics, as in the field
}

} // namespace

const Tamanho& tamanho()
{
    static const Tamanho t = [] {
        Tamanho r;
        if (qEnvironmentVariableIntValue("TELVARIN_EMPRESA_INTEIRA") == 1) return r;
        r.divisor = 4;
        for (int* n : {&r.clientes, &r.fornecedores, &r.clientesFornecedores, &r.outrasPessoas, &r.produtos, &r.vendas,
                       &r.compras, &r.acertos, &r.titulos, &r.contratos})
            *n = (*n + r.divisor - 1) / r.divisor;
        return r;
    }();
    return t;
}

QString baseDaEmpresa()
{
    const char* tmp = std::getenv("TMPDIR");
    const QString pasta = QDir(QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp"))
                              .filePath(QStringLiteral("telvarin-bench-empresa-%1-%2-%3")
                                            .arg(schema::kVersaoPrograma)
                                            .arg(kLeiaute)
                                            .arg(tamanho().divisor));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Telvarin.MDB"));
    const QString pronta = QDir(pasta).filePath(QStringLiteral("pronta"));
    if (QFile::exists(pronta)) return arquivo;
    QDir().mkpath(pasta);
    QFile::remove(arquivo);
    std::printf("gerando a base da empresa em %s ...\n", qPrintable(arquivo));
    sqlite3* bd = bruto::abrirCopiaDoModelo(arquivo);
    gerar(bd, tamanho());
    sqlite3_close(bd);
    QFile marca(pronta);
    marca.open(QIODevice::WriteOnly);
    return arquivo;
}

} // namespace empresa
