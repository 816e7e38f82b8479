#pragma once
// The rows a draft stands on (the transaction tests' client, seller, products and the 30/60
// condition, plus a service by the hour and one by the unit and stock of both products) and
// drafts built from them, for the core tests of the orders.
#include "common/globais.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/previa.h"
#include "transactions/tests/venda_teste.h"

namespace pedidos::teste {

using transacoes::teste::kCliente;
using transacoes::teste::kCondicao3060;
using transacoes::teste::kParafuso;
using transacoes::teste::kPorca;
using transacoes::teste::kSe;
using transacoes::teste::kVendedor;

inline constexpr long kServicoHora = 1;     // "Mão de obra técnica", 60,00 the hour
inline constexpr long kServicoUnidade = 2;  // "Instalação", 10,00 the unit
inline constexpr long kCondicaoManual = -1; // the installments of payment type 1 typed by hand

class TestePrevia : public transacoes::teste::TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(901, 'Hora', 'hr', 7), (902, 'Unidade', 'UN', 7)");
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, PercentualISS, "
            "PercentualPIS, PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, "
            "RetencaoINSS, RetencaoPIS, RetencaoIRRF, UnidadeOperacionalID, CentroCustoID) VALUES "
            "(1, 'S1', 'Mão de obra técnica', 901, 60, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 1), "
            "(2, 'S2', 'Instalação', 902, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1)");
        sql("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (3, 'Inventário', 7)");
        for (long produto : {kParafuso, kPorca}) estocar(produto, 100);
    }

    void estocar(long produto, double quantidade)
    {
        sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, "
            "UsuarioAcerto, UnidadeOperacionalID, CentroCustoID) VALUES ((SELECT COALESCE(MAX(AcertoEstoqueID), 0) + 1 "
            "FROM AcertoEstoque), 3, ?, ?, '2024-02-01', 1, 7, 1)",
            {qlonglong(produto), quantidade});
    }

    // A draft of the mode for a walk-in client in the Sé district of São Paulo.
    static Previa previaAvulsa(const ModoPrevia& m)
    {
        Previa p = novaPrevia(m);
        p.cabecalho().centroCustoId = 1;
        p.cabecalho().vendedorId = kVendedor;
        p.cabecalho().tipoLancamentoId = 1;
        if (m.venda()) p.cabecalho().condicaoPagamentoId = kCondicao3060;
        p.cliente.tipoPessoa = 1;
        p.cliente.nome = QStringLiteral("José da Conceição Goiânia");
        p.cliente.cpfCnpj = QStringLiteral("52998224725");
        p.cliente.email = QStringLiteral("jose@example.com.br");
        transacoes::EnderecoDocumento& e = p.cabecalho().endereco;
        e.logradouro = QStringLiteral("Rua São Bento");
        e.numero = QStringLiteral("45");
        e.cep = QStringLiteral("01011000");
        e.bairroId = kSe;
        e.estadoId = transacoes::teste::kSP;
        e.telefone = QStringLiteral("1132221111");
        return p;
    }

    static ModoPrevia pedidoVenda() { return modoDaAbertura(2, kPedido, QStringLiteral("VS"), 149); }

    // A stored sale order of the client with its products.
    Previa pedidoComProdutos(std::initializer_list<std::pair<long, double>> linhas)
    {
        Previa p = previaAvulsa(pedidoVenda());
        p.cliente.pessoaId = kCliente;
        p.cliente.nome = QStringLiteral("Cliente de São Paulo");
        p.cliente.cpfCnpj = QStringLiteral("11222333000181");
        p.cliente.tipoPessoa = 2;
        p.cabecalho().endereco.pessoaEnderecoId =
            numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = 100 AND TipoEnderecoID = 2");
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        for (const auto& [produto, quantidade] : linhas) {
            transacoes::ProdutoDocumento l = linhaProduto(produto, quantidade, 10);
            EXPECT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        }
        return p;
    }

    static transacoes::ProdutoDocumento linhaProduto(long produto, double quantidade, double unitario)
    {
        transacoes::ProdutoDocumento l;
        l.produtoId = produto;
        l.quantidade = quantidade;
        l.valorUnitario = unitario;
        l.valorOriginal = unitario;
        return l;
    }
};

} // namespace pedidos::teste
