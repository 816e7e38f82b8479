/*
 * Prepares the data shared by the receivables window tests. The windows' screens are registered
 * during static initialisation, outside any single test; SetUp then fixes the globals and inserts
 * two parties, and titulo adds titles on request.
 */
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/janelas.h"
#include "receivables/telas/registro_janelas_contas.h"

namespace contas::teste {

namespace {
// The screens each window checks, as the program registers them.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasContas), true);
} // namespace

void TesteTelasContas::SetUp()
{
    // The base fixture runs first, since the inserts below use its connection. The working date is
    // fixed at 10 March 2015, so results that depend on it do not change with the day of the run.
    TesteJanela::SetUp();
    gdtDataTrabalho = dia(10, 3);
    glSistemaID = 3;
    const struct {
        long id;
        const char* nome;
        const char* cpfCnpj;
        long classe;
    } pessoas[] = {{kCliente, "Comércio São Paulo Ltda", "11222333000181", 1},
                   {kFornecedor, "Distribuidora Goiânia", "44555666000199", 4}};
    for (const auto& p : pessoas) {
        schema::teste::inserirPessoa(conexao(), {.id = p.id,
                                                 .nome = QString::fromUtf8(p.nome),
                                                 .cpfCnpj = QString::fromLatin1(p.cpfCnpj),
                                                 .classes = {int(p.classe)}});
    }
}

// Writes the title straight into the table. A senso of 1 takes the revenue account and other
// values the expense one; the balance equals the original value, as nothing has been settled.
void TesteTelasContas::titulo(long id, long senso, double valor, const QDate& vencimento, long situacao, long unidade,
                              long pessoa)
{
    executar("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, PlanoContaID, "
             "TipoLancamentoID, NumeroDocumento, Descricao, DataEmissao, DataVencimento, ValorOriginal, "
             "ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1)",
             {qlonglong(id), qlonglong(senso), qlonglong(situacao), qlonglong(pessoa),
              qlonglong(senso == 1 ? kPlanoReceita : kPlanoDespesa), QStringLiteral("DOC-%1").arg(id),
              QStringLiteral("Título %1").arg(id), dia(1, 3), vencimento, valor, valor, qlonglong(unidade)});
}

} // namespace contas::teste
