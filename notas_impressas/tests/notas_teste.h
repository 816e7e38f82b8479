#pragma once
// The rows a printed invoice stands on: districts in São Paulo and Goiânia, a client firm, a seller,
// a carrier with its commercial address, a nature, products of one NCM class, a sale with three
// lines and four installments, and a layout of the head office that holds only the fields a test places.
#include "common/globais.h"
#include "notas_impressas/modelo_nota.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace notas::teste {

inline constexpr long kCliente = 100, kVendedor = 200, kTransportador = 300;
inline constexpr long kVenda = 1000, kServico = 1001;
inline constexpr long kNatureza = 50, kCondicao = 2;

// On the core tests' database fixture or on the windows' one.
template <class Base>
class TesteNotasEm : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        gdtDataTrabalho = QDate(2024, 3, 1);
        gdPercentualICMS = -1;
        giTipoEmpresaID = 2;
        gbImprimirDescontoEspecial = false;
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
            "(1, 'São Paulo', 1, '11', 7)");
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
            "(3, 'Goiânia', 17, '62', 7)");
        sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Sé', 7)");
        sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (3, 3, 'Setor Bueno', 7)");
        pessoa(kCliente, 2, "Comércio São Jorge Ltda", "11222333000181", "110042490114");
        pessoa(kVendedor, 1, "Antônio Vendedor", "52998224725", "");
        pessoa(kTransportador, 2, "Transportes Goiânia Ltda", "11444777000161", "104879563");
        sql("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Complemento, "
            "Cep, BairroID, UnidadeOperacionalID) VALUES (900, ?, 2, 'Avenida T-63', '1200', 'galpão 3', '74230100', "
            "3, "
            "7)",
            {qlonglong(kTransportador)});
        sql("INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, SensoID, UnidadeOperacionalID) VALUES "
            "(?, 'Venda de mercadoria', 'Venda', '5102', 2, 7)",
            {qlonglong(kNatureza)});
        sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
            "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, UnidadeOperacionalID) VALUES "
            "(2, 1, '30/60/90/120 dias', 4, 30, 30, 0, 0, 7)");
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(90, 'Peça', 'PC', 7)");
        sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) VALUES "
            "(12, '73181500', 'Parafusos', 7)");
        const char* produtos[] = {"Parafuso sextavado", "Porca de aço", "Arruela lisa"};
        for (int i = 0; i < 3; ++i)
            sql("INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, ClassificacaoFiscalID, "
                "SituacaoTributaria, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, 90, 12, '000', 7, 1)",
                {i + 1, QStringLiteral("P%1").arg(i + 1), QString::fromUtf8(produtos[i])});
        transacao(kVenda, 1, 1234.56);
        for (int i = 0; i < 3; ++i) linhaProduto(kVenda, i + 1, 2, 10.0 * (i + 1));
        for (int i = 0; i < 4; ++i) titulo(kVenda, QDate(2024, 3, 31).addMonths(i), 308.64);
        layoutVazio();
    }

    void sql(const QString& comando, const QVariantList& p = {}) { this->conexao().executar(comando, p); }
    void sql(const char* comando, const QVariantList& p = {}) { sql(QString::fromUtf8(comando), p); }
    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(this->conexao(), consulta, p);
    }
    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(this->conexao(), consulta, p);
    }

    void pessoa(long id, int tipo, const char* nome, const char* documento, const char* ie)
    {
        schema::teste::inserirPessoa(this->conexao(), {.id = id,
                                                       .nome = QString::fromUtf8(nome),
                                                       .tipoPessoa = tipo,
                                                       .situacao = 1,
                                                       .cpfCnpj = QString::fromUtf8(documento),
                                                       .ieRg = QString::fromUtf8(ie),
                                                       .codigo = QStringLiteral("C%1").arg(id)});
    }

    void transacao(long id, int tipo, double total, long unidade = 7, long modelo = 1)
    {
        sql("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, "
            "PessoaID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, TransportadorID, VendedorID, "
            "ValorTotalProdutos, ValorTotalTransacao, ValorTotalICMS, FretePagoPessoa, FrenteCaixa, "
            "NotaFiscalTerceiro, NotaFiscalManual, ModeloNFID, UnidadeOperacionalID, CentroCustoID, "
            "OutrasInformacoes) VALUES (?, ?, ?, ?, ?, ?, ?, 'Rua Direita', '45', 'loja 2', '01002000', 1, '31051234', "
            "?, ?, ?, ?, 148.15, 0, 0, 0, 0, ?, ?, 1, '.')",
            {qlonglong(id), tipo, tipo >= 5 ? 1 : 2, QDate(2024, 3, 1), qlonglong(kNatureza), qlonglong(kCondicao),
             qlonglong(kCliente), qlonglong(kTransportador), qlonglong(kVendedor), total, total, qlonglong(modelo),
             qlonglong(unidade)});
    }

    void linhaProduto(long transacao, long produto, double quantidade, double valor, double original = 0)
    {
        sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
            "ValorItemOriginal, ValorAliquotaICMS, ValorAliquotaIPI, ValorIPI, ValorDesconto, UnidadeOperacionalID, "
            "CentroCustoID) VALUES ((SELECT COALESCE(MAX(TransacaoProdutoID), 0) + 1 FROM TransacaoProduto), ?, ?, ?, "
            "?, ?, 18, 5, 1.5, ?, 7, 1)",
            {qlonglong(transacao), qlonglong(produto), quantidade, valor, original > 0 ? original : valor,
             original > valor ? quantidade * (original - valor) : 0.0});
    }

    void titulo(long transacao, const QDate& vencimento, double valor)
    {
        sql("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PessoaID, "
            "TransacaoID, NumeroDocumento, DataEmissao, DataVencimento, ValorOriginal, UnidadeOperacionalID, "
            "CentroCustoID) VALUES ((SELECT COALESCE(MAX(LancamentoID), 0) + 1 FROM Lancamento), 5, 1, 1, ?, ?, ?, "
            "?, ?, ?, 7, 1)",
            {qlonglong(kCliente), qlonglong(transacao),
             QStringLiteral("T%1-%2").arg(transacao).arg(vencimento.toString(QStringLiteral("MMyy"))),
             QDate(2024, 3, 1), vencimento, valor});
    }

    // The head office's layout emptied: each test places the fields it reads.
    void layoutVazio() { sql("DELETE FROM CoordenadaNota WHERE UnidadeOperacionalID = 7"); }

    void campoNoLayout(int tipo, long campo, long linha, long coluna, bool imprimir = true,
                       const QString& fonte = QStringLiteral("Arial"), double tamanho = 10, long ordem = 0)
    {
        sql("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, Linha, Coluna, "
            "TamanhoFonte, Negrito, Imprimir, NomeFonte) VALUES (?, 7, ?, ?, ?, ?, ?, 0, ?, ?)",
            {qlonglong(campo), tipo, qlonglong(ordem ? ordem : campo), qlonglong(linha), qlonglong(coluna), tamanho,
             imprimir, fonte});
    }
};

class TesteNotas : public TesteNotasEm<schema::teste::TesteComBaseDados> {
protected:
    void SetUp() override
    {
        TesteNotasEm::SetUp();
        ui::definirServicos(&janela);
    }
    void TearDown() override
    {
        ui::definirServicos(nullptr);
        TesteNotasEm::TearDown();
    }

    ui::teste::JanelaPrincipalTeste janela;
};

} // namespace notas::teste
