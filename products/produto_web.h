#pragma once
// A product's web-store data (ProdutoWeb): one row per product, kept in the operating unit
// that saved it; the supplier shown in the shop, the platform's category, presentation and
// highlight, an offer and the shop page's short texts.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace produtos {

inline const QString kProdutoWebOutraUnidade =
    QStringLiteral("Os dados Web deste produto foram gravados em outra unidade operacional.");
inline const QString kOfertaPeriodoInvalido =
    QStringLiteral("O campo \"Início\" deve ser menor ou igual ao campo \"Final\".");

struct DadosProdutoWeb {
    long produtoId = 0;
    long fornecedorId = 0;
    std::optional<long> codigoCategoria;
    int tipoApresentacao = 0; // 0 "Normal", 1 "Lançamento"
    int tipoDestaque = 0;     // 0 "Normal", 1 "Destaque Inicial"
    QDate inicioOferta;       // null when not given
    QDate finalOferta;
    std::optional<double> precoOferta;
    std::optional<double> pesoCubico;
    QString modelo, codigoMercadoLivre, disponibilidade, garantia, freteGratis, naoEnviar;
    // Shown beside the supplier's list.
    QString fornecedorNome, fornecedorCpfCnpj, fornecedorCodigo;
};

// The product's row in the current unit, with its supplier of that unit; nothing when there is none.
std::optional<DadosProdutoWeb> lerProdutoWeb(long plProdutoId);
// Whether the product has a row saved in another unit (its key is the product's alone).
bool produtoWebEmOutraUnidade(long plProdutoId);

// The cubic weight and the offer price are amounts: below zero each is refused naming its field.
comum::Resultado consistirValoresWeb(const DadosProdutoWeb& d);

// Inserts (pbNovo) or rewrites the product's row of the current unit; texts trimmed and null
// when empty. A product whose row another unit saved is refused, never reported as saved, and
// so is a weight or price below zero.
comum::Resultado gravarProdutoWeb(const DadosProdutoWeb& d, bool pbNovo, qint16 piPermissao);
comum::Resultado excluirProdutoWeb(long plProdutoId, qint16 piPermissao);

} // namespace produtos
