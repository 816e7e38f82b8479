#pragma once
// Scheduled receipts and payments (ContaFixa) of the current operating unit: monthly
// obligations that the daily processing turns into open titles.
#include <QList>
#include <QString>
#include <optional>

namespace contas {

// The history the window accepts, after trimming.
inline constexpr int kTamanhoHistoricoContaFixa = 100;

struct ContaFixa {
    long contaFixaId = 0; // 0: a new row
    long senso = 2;       // 1 "Contas à Receber", 2 "Contas à Pagar"
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long planoContaId = 0;
    long pessoaId = 0;
    QString descricao;
    int diaVencimento = 1; // 1 to 31
    double valor = 0;
};

// A row of the current unit; nullopt for another unit's or a missing row.
std::optional<ContaFixa> lerContaFixa(long plContaFixaId);
// Rows of the current unit whose history begins with the prefix, by history.
QList<ContaFixa> listarContasFixas(const QString& psPrefixo);

// Inserts (the key goes into contaFixaId) or alters the row through the write routine
// with the success message; an alteration keeps the row's unit. Answers its result.
int gravarContaFixa(ContaFixa& pdConta, qint16 piPermissao);
// Deletes a row of the current unit.
int excluirContaFixa(long plContaFixaId, qint16 piPermissao);

} // namespace contas
