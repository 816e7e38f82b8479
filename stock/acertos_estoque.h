#pragma once
// Stock adjustments: own stock (AcertoEstoque) and the company's goods held by a third party
// (AcertoEstoqueTerceiro). Each row adds its signed quantity to the balance the stock routines
// read; the rows of requisitions (reason -1) and of released reservations (reason -2) are own
// adjustments written by their own screens through inserirAcertoProprio.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

enum class TipoAcerto { Proprio, Terceiro };

// The system reasons that come with the database.
inline constexpr long kMotivoRequisicao = -1; // "Requisições de Itens"
inline constexpr long kMotivoReservado = -2;  // "Acertos de Estoque Reservado"

inline const QString kAcertoInexistente = QStringLiteral("Lançamento/Acerto não existe no Banco de Dados.");

struct Acerto {
    TipoAcerto tipo = TipoAcerto::Proprio;
    long id = 0; // 0 until saved
    QDate data;
    long pessoaId = 0; // the third party (held-by-others kind)
    long produtoId = 0;
    double quantidade = 0; // signed: negative lowers the balance
    long motivoId = 0;
};

struct AcertoCarregado {
    Acerto acerto;
    QString produtoCodigo;
    QString produtoDescricao;
    QString motivoDescricao;
    QString pessoaNome;
    QString pessoaCpfCnpj;
    bool fechado = false; // stamped by the month closing, or dated in a closed month
};

// The adjustment of that kind and number in the current unit.
std::optional<AcertoCarregado> carregarAcerto(TipoAcerto t, long plId);

// What the adjustment screen says of a reason only another screen writes (the requisitions').
QString textoMotivoDeOutraTela(long plMotivoId);

// Inserts a new adjustment or updates the one numbered a.id, in one database transaction. Refused
// before anything is written: the requisitions' reason, a row of a requisition, a row of a closed
// month (stamped, or an own row dated in a closed month), and an own adjustment dated in a closed
// month. The insert takes the current unit, the product's cost centre and the user; a.id receives
// the new number.
comum::Resultado gravarAcerto(Acerto& a, qint16 piPermissao);
// Deletes the adjustment, with the same refusals as an update.
comum::Resultado excluirAcerto(TipoAcerto t, long plId, qint16 piPermissao);

// An own adjustment written by another screen inside its database transaction: the next key,
// the current unit, the user, the quantity with 5 decimals. gfExecutarSQL's result.
struct NovoAcertoProprio {
    long centroCustoId = 0;
    long motivoId = 0;
    long produtoId = 0;
    double quantidade = 0;
    QDate data;
    long requisicaoId = 0; // 0: none
};
// plChaveSeguinte (a run of inserts in one database transaction): the key tried first, then the
// key after the one written; a key taken meanwhile falls back to a fresh one.
int inserirAcertoProprio(const NovoAcertoProprio& a, qint16 piPermissao, long* plChaveSeguinte = nullptr);

// One row of the adjustment history.
struct LinhaHistoricoAcerto {
    long id = 0;
    QDate data;
    QString codigo;
    QString descricao;
    double quantidade = 0;
    QString motivo;
};
// The adjustments of that kind in the current unit dated from pdtInicio to pdtFim (an invalid date
// leaves that end open); plPessoaId > 0 keeps the third kind's rows of that party.
QList<LinhaHistoricoAcerto> listarAcertos(TipoAcerto t, const QDate& pdtInicio, const QDate& pdtFim, long plPessoaId);

} // namespace estoque
