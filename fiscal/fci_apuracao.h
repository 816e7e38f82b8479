#pragma once
// The FCI worksheet of one form: the computation rows of the finished goods (their
// interstate exit value, imported parcel and import content) and the inputs behind
// each, from the month's sales and purchases of the form's operating unit and the
// goods' bills of materials. A run is one transaction: an interrupted one leaves
// the form as it was.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace fiscal {

struct FormularioApuracaoFCI {
    long formulario = 0;
    long unidade = 0;
    QDate inicio, fim;
    QDate dataGeracao;
};

// The form's unit, month and generation date; id 0 when the form does not exist.
FormularioApuracaoFCI gfLerFormularioApuracaoFCI(long plFormularioID);

enum class ModoApuracaoFCI {
    TodosComComposicao, // every finished good of origin 3, 5 or 8 with a bill of materials
    SomenteComSaidas    // every good with interstate exits in the month
};

// i of n goods done.
using ProgressoFCI = std::function<void(int piFeito, int piTotal)>;

// Computes the form again. Rows that already hold a control number answered by the
// authority stay as they are and their goods are not computed again; every other row
// of the form (computed or typed) is replaced.
comum::Resultado gfProcessarFCI(long plFormularioID, ModoApuracaoFCI peModo, qint16 piPermissao,
                                const ProgressoFCI& pfProgresso = {});
// True when the form has computation rows.
bool mfFCIExiste(long plFormularioID);
// True when a row of the form holds a control number, which a new run keeps.
bool gfFCITemNumeroControle(long plFormularioID);
// Deletes one computation row with its inputs.
comum::Resultado gfExcluirApuracaoFCI(long plFCIApuracaoID, qint16 piPermissao);

// The import content of the last verified FCI of the product before pdtData, from
// forms of the same operating unit other than the row's own; 0 when none.
double mfObterPercParcelaImportadaAnterior(long plFCIApuracaoID, long plProdutoID, const QDate& pdtData, long plUnid);

struct LinhaApuracaoFCI {
    long apuracao = 0, produto = 0;
    QString codigo, codigoGrade, descricao, unidade, numeroControle, tipo;
    double valorSaida = 0, parcela = 0, percentual = 0, anterior = 0;
};
QList<LinhaApuracaoFCI> gfLerApuracoesFCI(long plFormularioID);

struct LinhaComposicaoFCI {
    long composicao = 0;
    QString codigo, descricao, unidade, situacao;
    double quantidade = 0, valorUnitario = 0, base = 0, percentual = 0;
};
QList<LinhaComposicaoFCI> gfLerComposicaoFCI(long plFormularioID, long plFCIApuracaoID);

// The row editor's and the manual entry's writes.
struct ApuracaoManualFCI {
    long formulario = 0, produto = 0, grade = 0; // grade 0: no variant
    QString simbologia;
    double valorSaida = 0, parcela = 0, percentual = 0;
    QString numeroControle; // blank: none
};
// Exactly 36 characters.
bool gfNumeroControleFCIValido(const QString& psNumero);
// parcel x 100 / exit value when both are above 0, else 0.
double gfCalcularConteudoImportacao(double pdValorSaida, double pdParcela);
// Refuses values below zero.
comum::Resultado gfAlterarApuracaoFCI(long plFCIApuracaoID, double pdValorSaida, double pdParcela,
                                      const QString& psNumeroControle, qint16 piPermissao);
// A row of this form for this product (and this variant when one is given).
bool mfVerificarProdutoFormulario(long plFormularioID, long plProdutoID, long plGradeID);
inline const QString ksProdutoJaNoFormularioFCI =
    QStringLiteral("Este produto já encontra registrado neste formulário?");
// Refuses values below zero, and a product (variant) the form already has.
comum::Resultado gfInserirApuracaoManualFCI(const ApuracaoManualFCI& pLinha, qint16 piPermissao);

} // namespace fiscal
