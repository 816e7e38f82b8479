#pragma once
// The import declarations of a transaction item and the additions of each
// declaration, which the NF-e builder writes in the item's DI group. Each save is
// whole or nothing; an addition number is unique within its declaration.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace nfegerenciador {

// The builder writes at most this many additions of one declaration.
inline constexpr int kMaximoAdicoes = 100;

struct DeclaracaoImportacao {
    long id = 0; // 0: a new declaration
    long transacaoId = 0;
    long transacaoProdutoId = 0;
    QString numeroDI;
    QDate dataRegistro;
    QString codigoExportador;
    long estadoId = 0; // clearance state
    QDate dataAduaneiro;
    QString localAduaneiro;
    long tpViaTransp = 7;
    double vAFRMM = 0;
    long tpIntermedio = 1;
    QString cnpj;              // acquirer, as shown; empty: none
    long estadoIdTerceiro = 0; // acquirer's state; 0: none
};

struct AdicaoImportacao {
    long id = 0;
    long declaracaoId = 0;
    QString numeroAdicao;
    double valorDesconto = 0;
    QString codigoFabricante;
    long nDraw = 0;
};

// The rows of a fixed list for a combo (id, text), by text: "TipoImportacao",
// "TipoTransporte", "TipoAtendimento" or "Estado" (its UF); any other name gives none.
QList<QPair<long, QString>> mfListaFixa(const QString& psTabela);

std::optional<DeclaracaoImportacao> mfLerDeclaracao(long plDeclaracaoID);
// The transaction's declarations (every item) whose number begins with the prefix:
// id and "NumeroDI - dd/mm/yyyy", by number.
QList<QPair<long, QString>> mfListarDeclaracoes(long plTransacaoID, const QString& psPrefixo);
// The item's declarations of the current unit with a clearance state.
int mfContarDeclaracoes(long plTransacaoID, long plTransacaoProdutoID);
// A new one (id 0) is inserted with the current unit and TipoOperacao 1; its id is set.
comum::Resultado mfGravarDeclaracao(DeclaracaoImportacao& d);
// The declaration and its additions.
comum::Resultado mfExcluirDeclaracao(long plDeclaracaoID);

// By the number as stored text.
QList<AdicaoImportacao> mfListarAdicoes(long plDeclaracaoID);
std::optional<AdicaoImportacao> mfLerAdicao(long plAdicaoID);
// Refuses a number another addition of the declaration has ("Registro já existe no banco
// de dados central.", campo txtNumeroAdicao) and a new addition past kMaximoAdicoes.
comum::Resultado mfGravarAdicao(AdicaoImportacao& a);
comum::Resultado mfExcluirAdicao(long plAdicaoID);

} // namespace nfegerenciador
