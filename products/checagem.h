#pragma once
// Field checks of the product cores, without widgets. A check that fails names
// the field that gets the focus, the label (or check box) that turns red and the
// message; the screen shows it as the shared checks do (status bar, a box for
// beginners). The texts are those of the shared checks.
#include <QString>
#include <optional>

namespace produtos {

struct FalhaCampo {
    QString campo;  // objectName of the field
    QString rotulo; // objectName of the label painted red
    QString mensagem;
};
// Empty when the check passed.
using Checagem = std::optional<FalhaCampo>;

inline const QString kRegistroExistente = QStringLiteral("Registro já existe no banco de dados central.");

// A text as the checks read it: blank after trimming; a number in Brazilian notation.
bool emBranco(const QString& psTexto);
bool ehNumero(const QString& psTexto);
// The number of a text that passed ehNumero (0 otherwise).
double numeroDe(const QString& psTexto);

// "O campo "X" precisa ser informado." and its siblings; psLegenda is the label's caption.
QString mensagemObrigatorio(const QString& psLegenda);
QString mensagemNumerico(const QString& psLegenda);
QString mensagemLista(const QString& psLegenda);
QString mensagemTamanho(const QString& psLegenda, int piMaximo);

// The common checks: a FalhaCampo built from the names and the caption, or nothing.
Checagem obrigatorio(const QString& psTexto, const QString& psCampo, const QString& psRotulo, const QString& psLegenda);
// Required, then numeric.
Checagem numeroObrigatorio(const QString& psTexto, const QString& psCampo, const QString& psRotulo,
                           const QString& psLegenda);
Checagem escolhido(bool pbEscolhido, const QString& psCampo, const QString& psRotulo, const QString& psLegenda);
Checagem tamanhoMaximo(const QString& psTexto, int piMaximo, const QString& psCampo, const QString& psRotulo,
                       const QString& psLegenda);

} // namespace produtos
