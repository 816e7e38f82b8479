#pragma once
// Single cheques received from clients or issued to suppliers (ControleCheque), and the
// settlements paid by each (LancamentoBaixas.ControleChequeID). A settlement is tied to one
// cheque at most; a cheque pays any number of them and is untied from all before it goes.
// Every save answers a result and shows nothing; multi-statement saves are one transaction.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

inline constexpr long kChequeRecebido = 1;
inline constexpr long kChequeEmitido = 2;

struct Cheque {
    long id = 0; // 0 while not stored
    bool recebido = true;
    long pessoaId = 0;
    QString nomePessoa;
    bool terceiro = false; // TipoCheque 1; 0 "Próprio"
    QDate emissao;
    double valor = 0;
    QString emitente;
    QString cnpjCpf;
    QString di;
    QString telefone;
    QString banco;
    QString conta;
    QDate vencimento;
    QString agencia;
    QString numero;
    QDate compensacao; // invalid while not cleared
    QString observacao;
};

// A settlement tied to a cheque, as its grid shows it.
struct BaixaDoCheque {
    long lancamentoBaixasId = 0;
    QString nome;
    QString numeroDocumento;
    QDate data;
    double valor = 0;
};

struct Emitente {
    QString nome;
    QString cpfCnpj;
};

inline const QString ksCnpjCpfInvalido = QStringLiteral("CNPJ/CPF invalido.");

// 11 (CPF) or 14 (CNPJ) digits, punctuation not counted.
bool gfQuantidadeDigitosCpfCnpj(const QString& psTexto);
// The name and document of a party: the issuer of an own cheque (the unit for an issued one,
// which may have a negative key, the client for a received one).
Emitente gfEmitenteDaPessoa(long plPessoaId);

std::optional<Cheque> gfCarregarCheque(long plChequeId);
// Inserts (id 0: a fresh key, kept in pCheque) or rewrites the cheque. The unit and the
// direction are written only on insert. A failed insert leaves the id at 0.
comum::Resultado gfGravarCheque(Cheque& pCheque, qint16 piPermissao);
// Unties every settlement of the cheque, then deletes it.
comum::Resultado gfExcluirCheque(long plChequeId, qint16 piPermissao);
// Ties or unties one settlement.
comum::Resultado gfVincularBaixaAoCheque(long plLancamentoBaixasId, long plChequeId, qint16 piPermissao);
comum::Resultado gfDesvincularBaixaDoCheque(long plLancamentoBaixasId, qint16 piPermissao);
// The cheque's settlements of document kind "Cheque" on titles of the current unit.
QList<BaixaDoCheque> gfBaixasDoCheque(long plChequeId);

// The list of cheques and its report.
struct FiltroCheques {
    bool recebidos = true;
    QDate inicio, fim; // due dates, both included
    long pessoaId = 0;
    long contaMovimentoId = 0; // only cheques that paid a settlement into this account
    bool somenteNaoCompensados = false;
};

struct LinhaCheque {
    long id = 0;
    QString nome; // the party
    QString emitente;
    QString banco;
    QString numero;
    double valor = 0;
    QDate emissao, vencimento, compensacao;
    bool terceiro = false;
};

// The current unit's cheques, each once, by party and due date.
QList<LinhaCheque> gfListarCheques(const FiltroCheques& f);

} // namespace tesouraria
