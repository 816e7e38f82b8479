/*
 * Supplies the database rows and helpers that the contract test fixtures build on. On top of the
 * sale fixture, the setup adds the rows a service and an object need, then saves the service
 * through the real writer and keeps its id. No contract configuration is written there: a test
 * calls configurar to choose the work group before it saves contracts. A contract is built in
 * memory and reaches the database only when the test saves it. The query helpers turn a single
 * value into text or a number for the checks.
 */
#pragma once
// The contract tests' rows: the sale fixture's client (São Paulo) and seller, a service with
// its nature, an object type, the unit configured in a work group, and a contract as the
// first tab fills it.
#include "contracts/configuracao_contrato.h"
#include "contracts/contrato.h"
#include "contracts/servicos.h"
#include "transactions/tests/venda_teste.h"

namespace contratos::teste {

using namespace transacoes::teste;

inline constexpr long kMensal = 1; // Periodicidade of 30 days
inline constexpr long kBoleto = 3; // TipoLancamento

class TesteContratos : public TesteVenda {
protected:
    // The base setup comes first because it provides the connection and the operation natures used
    // here. Unit of measure, group and subgroup must exist before gravarServico, since the service
    // refers to them.
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(1, 'Unidade', 'UN', 7)");
        sql("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Locação', 7)");
        sql("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES "
            "(5, 2, 'Equipamentos', 7)");
        Servico s;
        s.codigo = QStringLiteral("L-01");
        s.descricao = QStringLiteral("Locação de purificador");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 150;
        s.iss = 2;
        ASSERT_TRUE(gravarServico(s, 7, 1).ok);
        servico = s.id;
        sql("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, Campo01, Campo02, UnidadeOperacionalID) VALUES "
            "(1, 'Purificador', 'Série', 'Modelo', 7)");
        sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
            "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, UnidadeOperacionalID) VALUES "
            "(9, 3, 'Boleto mensal', 1, 30, 30, 0, 0, 7), (4, 3, 'Boleto à vista', 1, 0, 0, 0, 0, 7)");
    }

    // Inserts the row for unit 7 and does not update one, so a test can call it once.
    void configurar(long grupo, bool proporcao = false)
    {
        sql("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho, CalcularProporcao) VALUES (7, ?, "
            "?)",
            {qlonglong(grupo), proporcao ? 1 : 0});
    }

    // 1000,00 in 3 "Fixo" installments from 31/01/2024, fixed term of 30 days from 01/03/2024.
    Contrato contrato()
    {
        Contrato c;
        c.clienteId = kCliente;
        c.nomeCliente = QStringLiteral("Cliente de São Paulo");
        c.vendedorId = kVendedor;
        c.periodicidadeId = kMensal;
        c.tipoLancamentoId = kBoleto;
        c.centroCustoId = 1;
        c.parcelas = 3;
        c.primeiraParcela = QDate(2024, 1, 31);
        c.dataContrato = QDate(2024, 1, 15);
        c.inicioVigencia = QDate(2024, 3, 1);
        c.finalVigencia = mfPegarDataFinalVigencia(c.inicioVigencia, c.periodicidadeId);
        c.valor = 1000;
        c.observacao = QStringLiteral("Atendimento em Goiânia");
        return c;
    }

    // A NULL reads as an empty text here, so queries that must tell the two apart wrap the column
    // in COALESCE(..., 'nulo').
    QString texto(const QString& consulta, const QVariantList& p = {}) { return valor(consulta, p).toString(); }
    double real(const QString& consulta, const QVariantList& p = {}) { return valor(consulta, p).toDouble(); }

    long servico = 0;
};

} // namespace contratos::teste
