#pragma once
// Delivery routes: a Roteiro names an ordered list of districts (RoteiroBairro),
// each at the position typed for it. Positions are never renumbered: two districts
// may share one and gaps are allowed.
#include <QList>
#include <QString>
#include <optional>

namespace pessoas {

// The longest position the screen takes.
inline constexpr int kTamanhoPosicao = 3;

// A position as typed: a whole number of digits only ("1,5", "1e3", "&H1F" and
// signs are not positions).
std::optional<int> lerPosicao(const QString& psTexto);

struct Roteiro {
    QString descricao;
    QString observacao; // the stored "." of an empty remark reads as empty
};
std::optional<Roteiro> lerRoteiro(long plRoteiroID);
// Another route (not plExceto) named the same, blanks around it ignored.
bool roteiroDuplicado(const QString& psDescricao, long plExceto);
// plID 0 inserts with a fresh key (set in plID before the statement runs, as the
// register holds it) and the current operating unit; otherwise updates. The
// description is trimmed; an empty remark is stored as ".".
int gravarRoteiro(long& plID, const Roteiro& r, qint16 piPermissao);
// The route row only: a route that still lists districts is refused by the database.
int excluirRoteiro(long plRoteiroID, qint16 piPermissao);

struct BairroRoteiro {
    long roteiroBairroID = 0;
    long bairroID = 0;
    int posicao = 0;
    QString bairro; // the district's name
};

// The districts of the route by position.
QList<BairroRoteiro> lerBairrosRoteiro(long plRoteiroID);
std::optional<BairroRoteiro> lerBairroRoteiro(long plRoteiroBairroID);
// The district on the route in another row than plExceto.
bool bairroNoRoteiro(long plRoteiroID, long plBairroID, long plExceto);

// roteiroBairroID 0 inserts with a fresh key (set when the insert ran) and the
// current operating unit; otherwise the district and the position are updated.
// One statement through gfExecutarSQL with the permission and the success message.
int gravarBairroRoteiro(BairroRoteiro& b, long plRoteiroID, qint16 piPermissao);
int excluirBairroRoteiro(long plRoteiroBairroID, qint16 piPermissao);

} // namespace pessoas
