#pragma once
// Everything one printed invoice shows, gathered from its stored transaction: the header values by
// field id and the repeated lines (items, services, withholdings, NCM classes, installments,
// observations). It is held in memory for the run that prints it, so two workstations printing
// for the same unit at once never see each other's invoice; nothing is written.
#include "notas_impressas/modelo_nota.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace notas {

struct ItemNota {
    QString codigo, descricao, cla, classificacaoFiscal, sit, unidade;
    QString quantidade, valorUnitario, valorTotal; // money format
    QString icms, ipi, valorIpi;
    double valorUnitarioNumero = 0, valorTotalNumero = 0;
};

struct ServicoNota {
    QString codigo, descricao, complemento, unidade;
    double quantidade = 0, valorUnitario = 0, valorTotal = 0, aliquotaIss = 0; // two decimals
};

struct RetencaoNota {
    double iss = 0, inss = 0, pis = 0, irrf = 0;
};

struct ClassificacaoNota {
    QString codigo;    // the class id as a plain number
    QString descricao; // the NCM code
};

struct DuplicataNota {
    QString numero;     // "00123-1"
    QString vencimento; // dd/mm/yyyy
    QString valor;      // money format
};

struct DadosNota {
    long transacaoID = 0;
    int tipoNota = 0;
    QString numero;               // formatted invoice number
    QMap<long, QString> conteudo; // header values by CampoNotaID
    std::vector<ItemNota> itens;
    std::vector<ServicoNota> servicos;
    std::optional<RetencaoNota> retencao; // only for an invoice with service lines
    std::vector<ClassificacaoNota> classificacoes;
    std::vector<DuplicataNota> duplicatas;
    QStringList observacoes;     // at least one (empty) line
    double descontoEspecial = 0; // field 82
    double aliquotaIssUnica = 0; // field 94
};

// True for transaction types 1, 4, 5 and 6 (false for a missing transaction).
bool mfVerificarSomenteProduto(long plTransacaoID);
// The kind an invoice of the transaction prints as: unified when the company unifies invoices,
// else products for types 1, 4, 5 and 6 and services otherwise.
int tipoNotaDaTransacao(long plTransacaoID);

// The invoice of the transaction (of the current unit) numbered psNumero. A transaction deleted
// since it was listed gives empty data.
DadosNota montarDadosNota(long plTransacaoID, const QString& psNumero);

// The observation lines of OutrasInformacoes: split at line breaks, trimmed; one empty line when none.
QStringList mfPegarObservacao(long plTransacaoID);

// Field 75: the amount in words, upper case, the asterisks appended, cut to 200 characters.
QString valorPorExtensoNota(double pdValor);

} // namespace notas
