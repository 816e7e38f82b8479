#pragma once
// The chart of accounts: groups (GrupoConta), sub-groups (SubGrupoConta) and the
// accounts titles are booked to (PlanoConta). Codes (Numero) are free text, and
// every level is ordered by its code compared as text, so "10" comes before "2".
// The chart is shared by every operating unit.
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

// Directions (Senso) of the chart's rows.
inline constexpr int kSensoReceitas = 1;
inline constexpr int kSensoDespesas = 2;
inline constexpr int kSensoFiscais = 3;

enum class NivelPlano { Grupo = 1, SubGrupo = 2, Conta = 3 };

struct ContaPlano {
    long id = 0;
    QString numero;
    QString descricao;
};
struct SubGrupoPlano {
    long id = 0;
    QString numero;
    QString descricao;
    QList<ContaPlano> contas;
};
struct GrupoPlano {
    long id = 0;
    int senso = 0;
    QString numero;
    QString descricao;
    QList<SubGrupoPlano> subGrupos;
};

// The chart as a tree; psSentidos limits the groups to those directions (empty: all).
QList<GrupoPlano> gfLerPlanoContas(const QList<int>& psSentidos = {});
// A node's text: the trimmed code, " - " and the trimmed description.
QString gfTextoNoPlano(const QString& psNumero, const QString& psDescricao);
// Node keys: "G", "S" or "C" followed by the row's id.
QString gfChaveNoPlano(NivelPlano pNivel, long plID);

// One row of a level. paiID: the group of a sub-group, the sub-group of an account.
struct LinhaPlano {
    long id = 0; // 0: not stored yet
    int senso = 0;
    QString numero;
    QString descricao;
    long paiID = 0;
};

std::optional<LinhaPlano> gfLerLinhaPlano(NivelPlano pNivel, long plID);
// Another row of the level (not plExceto) with the trimmed description; in the
// current operating unit only when pbSomenteUnidade.
bool gfDescricaoPlanoExiste(NivelPlano pNivel, const QString& psDescricao, long plExceto, bool pbSomenteUnidade);
// Update when the row has an id, else insert it with a fresh key (left in
// linha.id) in the current operating unit. Texts are trimmed; an account
// without a sub-group stores Null. Answers gfExecutarSQL's result.
int gfGravarLinhaPlano(NivelPlano pNivel, LinhaPlano& linha, qint16 piPermissao);
// The database refuses a row still in use.
int gfExcluirLinhaPlano(NivelPlano pNivel, long plID, qint16 piPermissao);

// Description of the account of that id and direction: what a caller of the
// picker fills its field with. None when the account has another direction.
std::optional<QString> gfLerContaDoSentido(long plPlanoContaID, int piSenso);

} // namespace tesouraria
