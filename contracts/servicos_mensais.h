#pragma once
// The fixed monthly services of a client (ServicoMensal, one per client) and their items
// (ServicoMensalItens, each service at most once): load, checks, saves and deletes.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <optional>

namespace contratos {

// TipoVencimento of a record.
inline constexpr long kVencimentoNenhum = 0;
inline constexpr long kMesSeguinte = 1;  // "Mês Seguinte da Transação"
inline constexpr long kMesTransacao = 2; // "Mês da Transação"

struct ServicoMensal {
    long id = 0; // 0: a new record
    long pessoaId = 0;
    long tipoPagamentoId = 0;
    long condicaoPagamentoId = 0; // 1 or below: one receivable on the due day
    long diaVencimento = 0;       // 1 to 30, with a condition below 1 only
    long tipoVencimento = kVencimentoNenhum;
    bool notaManual = false;
    long naturezaId = 0;
    long centroCustoId = 0;
    QString descricao; // the invoice's additional data
};

struct ItemServicoMensal {
    long id = 0; // 0: a new item
    long servicoMensalId = 0;
    long servicoId = 0;
    QString complemento;
    bool mesAno = false; // the billing run appends " - Mês: mm/yyyy" to the complement
    double valorUnitario = 0;
    double quantidade = 0;
};

inline const QString kClienteComServicoMensal = QStringLiteral("Cliente já possui Serviço Mensal registrado.");

// The client's record; nothing when the client has none.
std::optional<ServicoMensal> msMontarServicoMensal(long plPessoaId);

// The due day is asked only for the "- Diversos" conditions: the keys below 1 of each title type
// and the shared condition 1, none of which has an installment plan.
inline bool pedeDiaVencimento(long plCondicaoPagamentoId) { return plCondicaoPagamentoId <= 1; }

// The header checks that do not depend on a control's state beyond the values: the title type,
// the condition, the due day (1 to 30 when asked), the cost centre, the nature and the client,
// in that order. A failure names its field (`campo`) and carries the message.
comum::Resultado mfConsistir(const ServicoMensal& s);
// Another record of the client than the loaded one.
bool mfVerificarServicoMensalCliente(const ServicoMensal& s);

// Insert with the next key (s.id receives it) or update of the loaded record; the header checks
// and the one-record-per-client rule are judged again inside the save.
comum::Resultado msGravar(ServicoMensal& s, qint16 piPermissao);
// The record with its items, together or not at all; the months it was billed for stay, so that
// a record made again for the client is not billed twice in them.
comum::Resultado msExcluirServicoMensal(long plServicoMensalId, qint16 piPermissao);

// For a new item: the record already has that service; for a loaded one: its service changed.
bool mfVerificarServicoRepetido(const ItemServicoMensal& i);
comum::Resultado mfConsistirServico(const ItemServicoMensal& i);
// The item's checks (a value or quantity of 0 or below refused) and its service judged inside.
comum::Resultado msGravarServico(ItemServicoMensal& i, qint16 piPermissao);
comum::Resultado msExcluirServico(long plItemId, qint16 piPermissao);
std::optional<ItemServicoMensal> msMontarServico(long plItemId);

// One row of the items grid, by the service's code.
struct LinhaItemServicoMensal {
    long id = 0;
    QString codigo;
    QString descricao;
    double valorUnitario = 0;
    double quantidade = 0;
    double percentualISS = 0; // the catalogue's rate
};
QList<LinhaItemServicoMensal> listarItens(long plServicoMensalId);

} // namespace contratos
