/*
 * Builds the database rows and the in-memory drafts that service-order tests start from, on top of
 * the general draft fixture. SetUp inserts the rows before each test; ordemDoCliente fills a draft
 * that points at them but does not save it, ordemGravada stamps and saves that draft, and
 * equipamento makes loose equipment values without touching the database. The constants repeat ids
 * that the SQL text writes as plain numbers, so the two must change together.
 */
#pragma once
// The rows a service order stands on: a technician, object types (one measured in KM), a brand,
// two products the client brings in with own serials and a stored service order of the client
// with its two pieces of equipment.
#include "orders/analise_tecnica.h"
#include "orders/equipamentos_previa.h"
#include "orders/ordem_servico.h"
#include "orders/servicos_equipamento.h"
#include "orders/tests/previa_teste.h"

namespace pedidos::teste {

inline constexpr long kTecnico = 300;
inline constexpr long kObjetoVeiculo = 1, kObjetoFerramenta = 2;
inline constexpr long kMarca = 1;
inline constexpr long kFuradeira = 3, kCompressor = 4, kLixadeira = 5;
inline constexpr long kSerieFuradeira = 15, kSerieFuradeira2 = 16, kSerieCompressor = 20;

class TesteOrdemServico : public TestePrevia {
protected:
    void SetUp() override
    {
        // The inserts below need dados, client 100 and unit 7, none of which is created here, so
        // the base set-up has to run first.
        TestePrevia::SetUp();
        dados->pessoa(kTecnico, 1, "Técnico João de Goiânia", "39053344705", "", {3}, 0);
        sql("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
            {qlonglong(kTecnico)});
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(903, 'Quilômetro', 'KM', 7)");
        // Type 1 refers to unit 903, inserted just above; type 2 has a null unit, which gives
        // tests an object without a measure.
        sql("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, UnidadeMedidaID, UnidadeOperacionalID) VALUES "
            "(1, 'Veículo', 903, 7), "
            "(2, 'Ferramenta elétrica', Null, 7)");
        sql("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Tramontina', 7)");
        dados->produto(kFuradeira, "P3", "Furadeira de impacto", 250, 0, "000");
        dados->produto(kCompressor, "P4", "Compressor de ar", 1200, 0, "000");
        dados->produto(kLixadeira, "P5", "Lixadeira orbital", 300, 0, "000");
        // Serials 15 and 16 are two pieces of the same product 3, so the product id alone cannot
        // tell them apart.
        sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, PessoaID, DataVenda, "
            "UnidadeOperacionalID) VALUES (15, 3, 101, 100, '2023-11-20', 7), (16, 3, 102, 100, '2023-11-20', 7), "
            "(20, 4, 7001, 100, '2024-01-10', 7)");
    }

    static ModoPrevia modoOS() { return modoDaAbertura(2, kOrdemServico, QStringLiteral("OS"), 147); }

    // A service order of the client, its fields filled as the check wants them.
    Previa ordemDoCliente()
    {
        Previa p = previaAvulsa(modoOS());
        p.cliente.pessoaId = kCliente;
        p.cliente.nome = QStringLiteral("Cliente de São Paulo");
        p.cliente.cpfCnpj = QStringLiteral("11222333000181");
        p.cliente.tipoPessoa = 2;
        // The id is looked up by person and address type, so client 100 needs a row of type 2
        // before this runs.
        p.cabecalho().endereco.pessoaEnderecoId =
            numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = 100 AND TipoEnderecoID = 2");
        p.os.tecnicoId = kTecnico;
        p.os.tipoObjetoId = kObjetoFerramenta;
        p.os.marcaId = kMarca;
        p.os.identificacao = QStringLiteral("Ferramentas da obra na Sé");
        p.os.defeitos = QStringLiteral("Furadeira não liga; compressor perde pressão");
        return p;
    }

    // A failed save is reported, but the draft is still returned, so the calling test goes on with
    // an unsaved one.
    Previa ordemGravada()
    {
        Previa p = ordemDoCliente();
        carimbarChamado(p, QTime(9, 15));
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        return p;
    }

    // Nothing here checks that serie and texto name the same piece; the caller keeps them in step.
    static EquipamentoPrevia equipamento(long produto, long serie, const QString& texto = {})
    {
        EquipamentoPrevia e;
        e.produtoId = produto;
        e.serieId = serie;
        e.numeroSerie = texto;
        e.quantidade = 1;
        e.valorUnitario = 100;
        return e;
    }
};

} // namespace pedidos::teste
