#pragma once
// Collection portfolios and the bank, account and portfolio data the slips need. The banks
// and portfolios the system issues slips for are the entries of bancos_cobranca.
#include "common/gravacao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cobranca {

inline const QString kBancoNaoEncontrado = QStringLiteral("Banco não encotrado.");
inline const QString kCarteiraNaoEncontrada = QStringLiteral("Carteira de Cobrança não encontrada.");

// A CarteiraCobranca row as the portfolio screen edits it.
struct Carteira {
    long id = 0;
    QString codigo;
    long bancoID = 0; // 0: none chosen
    bool exibir = false;
    QString localPagamento;
    QString especieDocumento;
    bool aceite = false;
    QString diasRecebimento; // as typed; empty when Null
    double taxaMulta = 0;
    double taxaJurosDia = 0;
    QStringList observacoes; // six lines
};

std::optional<Carteira> gfLerCarteira(long plCarteiraID);
// Every portfolio (key, code), ordered by code.
QList<QPair<long, QString>> gfListarCarteiras();
// Updates the portfolio's row; empty texts are stored as Null. Days, fine or interest below
// zero are refused, naming the field.
comum::Resultado gfGravarCarteira(const Carteira& c, qint16 piPermissao);

struct NumeroBanco {
    QString numero; // "341"
    QString digito; // "7"
};
// The bank number of a bank party and its check digit; the error text for a bank the
// slips do not support.
std::optional<NumeroBanco> gfPegarNumeroBanco(long plBancoID, QString* psErro = nullptr);

struct DadosAgencia {
    QString agencia, digitoAgencia, numero, digitoConta;
};
// Empty texts for an account that does not exist.
DadosAgencia gfPegarDadosAgencia(long plContaMovimentoID);

// What the slip prints of its portfolio.
struct DadosCarteira {
    QString codigo; // empty: no such portfolio
    QString localPagamento, especieDocumento, aceite;
    int diasRecebimento = 0;
    double taxaMulta = 0, taxaJurosDia = 0;
    QStringList observacoes; // six lines
};
// psErro names what is missing of a portfolio never completed on its screen.
std::optional<DadosCarteira> gfPegarDadosCarteiraCobranca(const QString& psNumeroBanco, long plCarteiraID,
                                                          QString* psErro = nullptr);

// The nosso número mask of the bank and portfolio ("00000000" or "00000000000").
std::optional<QString> gfPegarFormatacaoNossoNumero(long plBancoID, long plCarteiraID, QString* psErro = nullptr);

// The bank's portfolios shown on the slip screen (key, code), ordered by code.
QList<QPair<long, QString>> gfListarCarteirasDoBanco(long plBancoID);
// The bank's accounts (key, "agência / número-dígito"), ordered by agency and number;
// of the current unit only when pbUnidade.
QList<QPair<long, QString>> gfListarAgenciaConta(long plBancoID, bool pbUnidade, bool pbInvestimento);

} // namespace cobranca
