#pragma once
// The NF-e manager's list and its state: the unit's model-55 transactions with
// their invoice rows, the invoice readers the jobs use, and the settings check that
// keeps the store in step with the current unit.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace registro {
class Registro;
}

namespace nfegerenciador {

// The fifteen columns of one row, as the list shows them.
enum ColunaLista {
    kColSel = 0,
    kColSerie,
    kColNumero,
    kColEmissao,
    kColAutorizacao,
    kColDestinatario,
    kColCnpjCpf,
    kColSituacao,
    kColChave,
    kColRetorno,
    kColTotal,
    kColProtocolo,
    kColChaveSefaz,
    kColTipo,
    kColCfop,
    kQuantidadeColunas
};

// One row as read; its texts are made when it is shown (textosLinha): a year is tens of
// thousands of rows, filled into the list a block at a time.
struct LinhaNFe {
    long transacaoId = 0;
    long situacaoId = 0; // 0 without an invoice row
    qlonglong numero = 0;
    double total = 0;
    int tipoPessoa = 0;
    bool entrada = false;
    QString serie;
    QString emissao; // as stored
    QString autorizacao;
    QString nome;
    QString cpfCnpj; // unformatted
    QString situacao;
    QString chave;
    QString retorno; // "0" without an invoice row, as the protocol and the receipt
    QString protocolo;
    QString chaveSefaz;
    QString cfop;
};

} // namespace nfegerenciador

// Its texts move as pointers: a year's list grows without copying them.
Q_DECLARE_TYPEINFO(nfegerenciador::LinhaNFe, Q_RELOCATABLE_TYPE);

namespace nfegerenciador {

// The transactions of the current unit with model 55, not a third party's invoice,
// of types 1, 4, 5 or 6, dated inicio to fim inclusive; newest first.
QList<LinhaNFe> mfMontarLinhas(const QDate& inicio, const QDate& fim);
// The fifteen columns of a row, as the list shows them.
QStringList textosLinha(const LinhaNFe& l);

// NumeroNota of the transaction's invoice row; 0 without one.
long mfObterNumeroNFe(long plTransacaoID);
// The series and the number of the transaction's invoice; both untouched without one.
void mfObterSerieNumeroNFe(long plTransacaoID, QString& psSerie, QString& psNumero);

// What the settings check leaves for the manager's buttons.
struct SituacaoRegistro {
    bool alterarBotoes = false; // the nine row-job buttons but the correction letter's
    bool habilitar = false;
    comum::Resultado copia;  // the copy of this unit's settings, when one was made
    bool alterarCCe = false; // the correction letter's button too
    int tipoEmissao = 0;
    QString ambiente; // "Produção" or "Homologação"
};
// Compares the store's CNPJ with the current unit's and, when another unit's
// settings are there, copies this unit's stored settings over them.
SituacaoRegistro msSituacaoRegistro(registro::Registro& r);

// The text of a number with the mask "0#####" (zero-filled to six, never cut).
QString numeroSeisDigitos(const QString& numero);

} // namespace nfegerenciador
