#pragma once
// The rows a transaction needs (districts in São Paulo, Belo Horizonte and Goiânia, a client,
// a seller, natures of every kind, a payment condition and two products) and the header
// and lines built from them, for the core tests of the transaction form.
#include "common/globais.h"
#include "schema/fixture/exemplos_teste.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/fixture/venda_composta.h"
#include "transactions/natureza.h"
#include "transactions/tests/apoio_teste.h"
#include "transactions/venda.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>

namespace transacoes::teste {

inline constexpr long kSP = 1, kMG = 6, kGO = 17;        // EstadoID
inline constexpr long kSe = 1, kSavassi = 2, kBueno = 3; // BairroID
inline constexpr long kCliente = 100;                    // in São Paulo, a firm with a state registration
inline constexpr long kClienteMG = 101;                  // a natural person in Belo Horizonte
inline constexpr long kFornecedor = 102;                 // a supplier in Goiânia
inline constexpr long kVendedor = 200;
inline constexpr long kCondicao3060 = 2; // two installments, 30 and 60 days
inline constexpr long kParafuso = 1, kPorca = 2;
// The refusal of a sale over a blocking credit limit.
inline constexpr const char* kRecusaLimite = "Atenção:\rO limite de crédito disponível deste cliente foi "
                                             "ultrapassado.\rConsulte-o ou entre em contato com o responsável.";

// The rows every transaction test stands on: the products, the payment condition and the
// natures through their registers' saves (each nature's key in naturezas), the rest through c
// with the keys the tests name.
class DadosVenda {
public:
    explicit DadosVenda(db::Conexao& c) : c_(c) {}

    void preparar()
    {
        gdtDataTrabalho = QDate(2024, 3, 1);
        gdPercentualICMS = -1; // ICMS rates per product and state, shown with two decimals
        sql("UPDATE Configuracao SET OptanteSimplesFederal = 3, ObrigatoriedadeTransporte = 0, "
            "PermiteDuplicidadeItem = 0, BloqueioVendaNegativa = 0, QuantidadeCasasValorUnitario = 2, "
            "QuantidadeCasasProdutos = 2, LeiTransparenciaFiscal = 2, CalcularDIFAL = 1, AliquotaICMSProduto = 0");
        sql("UPDATE Estado SET PercentualICMS = 12 WHERE EstadoID <> 1");
        sql("UPDATE Estado SET PercentualICMS = 18 WHERE EstadoID = 1");
        const struct {
            long cidade;
            const char* nome;
            long estado;
            const char* ddd;
            long bairro;
            const char* nomeBairro;
        } locais[] = {{1, "São Paulo", kSP, "11", kSe, "Sé"},
                      {2, "Belo Horizonte", kMG, "31", kSavassi, "Savassi"},
                      {3, "Goiânia", kGO, "62", kBueno, "Setor Bueno"}};
        for (const auto& l : locais) {
            sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (?, ?, ?, "
                "?, 7)",
                {qlonglong(l.cidade), QString::fromUtf8(l.nome), qlonglong(l.estado), QString::fromUtf8(l.ddd)});
            sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
                {qlonglong(l.bairro), qlonglong(l.cidade), QString::fromUtf8(l.nomeBairro)});
        }
        pessoa(kCliente, 2, "Cliente de São Paulo", "11222333000181", "123456789", {1}, kSe);
        pessoa(kClienteMG, 1, "Cliente de Minas", "11144477735", "", {1}, kSavassi);
        pessoa(kFornecedor, 2, "Fornecedor de Goiânia", "22333444000190", "987", {4}, kBueno);
        pessoa(kVendedor, 1, "Vendedor Antônio", "52998224725", "", {2, 9}, 0);
        endereco(7, 2, kSe, "Praça da Sé", "1"); // the head office is in São Paulo
        sql("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
            {qlonglong(kVendedor)});
        ASSERT_EQ(comporCondicao(), kCondicao3060);
        produto(kParafuso, "P1", "Parafuso sextavado", 10, 5, "000");
        produto(kPorca, "P2", "Porca de aço", 4, 0, "000");
        natureza("5102", "Venda de mercadoria", kSensoSaida, kNaturezaVendas);
        natureza("5933", "Prestação de serviço", kSensoSaida, kNaturezaServicos);
        natureza("5949", "Outra saída", kSensoSaida, kNaturezaOutrasSaidas);
        natureza("1102", "Compra para comercialização", kSensoEntrada, kNaturezaCompras);
        natureza("1949", "Outra entrada", kSensoEntrada, kNaturezaOutrasEntradas);
        natureza("6108", "Venda a não contribuinte de outro estado", kSensoSaida, kNaturezaVendas);
        natureza("6109", "Venda para a Zona Franca", kSensoSaida, kNaturezaVendas, true);
    }

    void pessoa(long id, int tipo, const char* nome, const char* documento, const char* ie, QList<int> classes,
                long bairro)
    {
        schema::teste::inserirPessoa(c_, {.id = id,
                                          .nome = QString::fromUtf8(nome),
                                          .tipoPessoa = tipo,
                                          .situacao = 1,
                                          .cpfCnpj = QString::fromUtf8(documento),
                                          .ieRg = QString::fromUtf8(ie),
                                          .desabilitado = 0,
                                          .codigo = QStringLiteral("C%1").arg(id),
                                          .classes = classes,
                                          .cliente = true});
        if (bairro > 0) endereco(id, 2, bairro, "Rua das Flores", "100");
    }

    void endereco(long pessoa, int tipo, long bairro, const char* rua, const char* numero)
    {
        sql("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Complemento, "
            "Cep, BairroID, Telefone1, PontoDeReferencia, UnidadeOperacionalID) VALUES "
            "((SELECT COALESCE(MAX(PessoaEnderecoID), 0) + 1 FROM PessoaEndereco), ?, ?, ?, ?, 'sala 2', '01001000', "
            "?, "
            "'1133334444', 'Perto da praça', 7)",
            {qlonglong(pessoa), tipo, QString::fromUtf8(rua), QString::fromUtf8(numero), qlonglong(bairro)});
    }

    // Through the product register's save, which hands out the next key: the tests name it.
    void produto(long id, const char* codigo, const char* descricao, double preco, double ipi, const char* cst)
    {
        ASSERT_EQ(comporProduto({.descricao = QString::fromUtf8(descricao),
                                 .codigo = QString::fromUtf8(codigo),
                                 .valor = preco,
                                 .aliquotaIPI = ipi,
                                 .situacaoTributaria = QString::fromUtf8(cst)}),
                  id);
    }

    void natureza(const char* codigo, const char* descricao, int senso, int tipo, bool zonaFranca = false)
    {
        const long id = comporNatureza({.codigo = QString::fromUtf8(codigo),
                                        .descricao = QString::fromUtf8(descricao),
                                        .senso = senso,
                                        .tipo = tipo,
                                        .areaLivreComercio = zonaFranca});
        ASSERT_GT(id, 0);
        naturezas[codigo] = id;
    }

    std::map<std::string, long> naturezas;

private:
    void sql(const QString& comando, const QVariantList& p = {}) { c_.executar(comando, p); }
    db::Conexao& c_;
};

class TesteVenda : public TesteTransacoes {
protected:
    void SetUp() override
    {
        TesteTransacoes::SetUp();
        dados = std::make_unique<DadosVenda>(conexao());
        dados->preparar();
        naturezas = dados->naturezas;
    }
    void endereco(long pessoa, int tipo, long bairro, const char* rua, const char* numero)
    {
        dados->endereco(pessoa, tipo, bairro, rua, numero);
    }

    std::unique_ptr<DadosVenda> dados;

    // The mode of each menu that opens the form.
    static ModoVenda modo(int tipoTransacao)
    {
        switch (tipoTransacao) {
        case 1: return modoDaAbertura(2, QStringLiteral("V"), 0);
        case 2: return modoDaAbertura(2, QStringLiteral("S"), 0);
        case 3: return modoDaAbertura(2, QStringLiteral("VS"), 0);
        case 4: return modoDaAbertura(2, QStringLiteral("OV"), 0);
        case 5: return modoDaAbertura(1, QStringLiteral("V"), 0);
        default: return modoDaAbertura(1, QStringLiteral("OV"), 0);
        }
    }

    long naturezaDoModo(const ModoVenda& m)
    {
        switch (m.tipoTransacao) {
        case 2: return naturezas["5933"];
        case 4: return naturezas["5949"];
        case 5: return naturezas["1102"];
        case 6: return naturezas["1949"];
        default: return naturezas["5102"];
        }
    }

    // A new header as the form fills it for the mode, with the party's defaults.
    Venda venda(int tipoTransacao, long pessoaId = 0)
    {
        Venda v;
        definirModo(v, modo(tipoTransacao));
        v.permissao = 1;
        v.ufUnidade = QStringLiteral("SP");
        v.estadoUnidade = kSP;
        CabecalhoVenda& c = v.cabecalho();
        c.centroCustoId = 1;
        c.modeloNFId = 55;
        c.data = QDate(2024, 3, 1);
        c.naturezaId = naturezaDoModo(v.modo);
        c.tipoLancamentoId = 1;
        c.condicaoPagamentoId = v.modo.saida() ? kCondicao3060 : 0;
        const long pessoa = pessoaId ? pessoaId : (v.modo.entrada() ? kFornecedor : kCliente);
        aplicarPessoa(v, pessoa, texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(pessoa)}),
                      lerDadosPessoaVenda(pessoa));
        c.vendedorId = kVendedor;
        c.fonteNegocioId = v.modo.saida() ? 1 : 0;
        return v;
    }

    // The line of a product as the form leaves it after the check.
    void linha(Venda& v, long produtoId, double quantidade, double valorUnitario = -1)
    {
        v.linha = LinhaProdutoVenda{};
        v.linha.basesDigitadas = v.modo.entrada();
        ASSERT_EQ(escolherProduto(v, produtoId, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
        v.linha.quantidade = quantidade;
        // Entries take the unit value as typed: the product's price here.
        if (valorUnitario >= 0)
            v.linha.valorUnitario = valorUnitario;
        else if (v.modo.entrada())
            v.linha.valorUnitario = v.linha.valorOriginal;
        if (v.linha.basesDigitadas) v.linha.baseICMS = v.linha.baseIPI = v.linha.valorUnitario * quantidade;
        ASSERT_TRUE(completarImpostosLinha(v, {}));
        definirTributacaoLinha(v);
    }

    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), consulta, p);
    }
    double real(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::celula(conexao(), consulta, p).toDouble();
    }

    std::map<std::string, long> naturezas;
};

} // namespace transacoes::teste
