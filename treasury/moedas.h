#pragma once
// Currencies (Moeda) and their value in reais by date (IndiceMonetario), shared
// by every operating unit. Products priced in a currency (ProdutoMoeda) follow
// its latest value.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct DadosMoeda {
    long id = 0; // 0: not stored yet
    QString descricao;
    QString simbolo;
    QString observacao;
};

std::optional<DadosMoeda> gfLerMoeda(long plMoedaID);
// Another currency (not plExceto) with the trimmed name.
bool gfMoedaExiste(const QString& psDescricao, long plExceto);
// Update when the currency has an id, else insert it with a fresh key in the
// current unit. Texts trimmed, an empty remark stored as Null.
int gfGravarMoeda(DadosMoeda& d, qint16 piPermissao);

// A currency goes with its values, in one transaction. While a product is
// priced in it the delete is refused with ksMoedaEmUso and nothing changes.
inline const QString ksMoedaEmUso =
    QStringLiteral("Esta moeda é utilizada no preço de itens/produtos e não pode ser excluída.");
comum::Resultado gfExcluirMoeda(long plMoedaID, qint16 piPermissao);

struct IndiceMoeda {
    long id = 0; // 0: not stored yet
    long moedaID = 0;
    QDate data;
    double valor = 0; // reais per unit of the currency
};

// The currency's values, latest date first.
QList<IndiceMoeda> gfLerIndicesMoeda(long plMoedaID);
std::optional<IndiceMoeda> gfLerIndiceMoeda(long plIndiceID);
// Another value of the currency (not plExceto) on that date.
bool gfIndiceMoedaExiste(long plMoedaID, const QDate& pdtData, long plExceto);
inline const QString ksValorMoedaNegativo = QStringLiteral("O campo \"Valor em Reais\" não pode ser negativo.");
inline const QString ksIndiceMoedaExiste = QStringLiteral("Registro já existe no banco de dados central.");
// Update (date and value) or insert in the current unit; the value with 2 decimals. A value
// below zero is refused (txtValorReais), and so is a second value of the currency on a date,
// judged inside the write (txtData).
comum::Resultado gfGravarIndiceMoeda(IndiceMoeda& i, qint16 piPermissao);
int gfExcluirIndiceMoeda(long plIndiceID, qint16 piPermissao);

} // namespace tesouraria
