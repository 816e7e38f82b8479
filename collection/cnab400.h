#pragma once
// The CNAB 400 remittance that registers slips with their bank: header 0, one detail 1 per
// slip (Itaú adds its fine record 2), trailer 9; 400 characters and CR LF per record. Each
// bank's records are part of its entry in bancos_cobranca. Nothing here reads a table.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cobranca {

inline constexpr int kTamanhoRegistroCnab = 400;

// The beneficiary: the account and the company that owns it.
struct ContaCnab {
    QString banco; // "341", "237"
    QString agencia, digitoAgencia, conta, digitoConta;
    QString codigoEmpresa; // the company's code at the bank (237: up to 20 digits)
    QString nomeEmpresa;
    QString cnpjEmpresa; // digits
};

// One slip as it was printed.
struct TituloCnab {
    long lancamentoID = 0;
    QString carteira; // the portfolio the slip was issued in
    QString nossoNumero, digitoNossoNumero;
    QDate vencimento, emissao;
    qint64 centavos = 0;
    bool aceite = false;
    double taxaMulta = 0;        // per cent, once after the due date
    qint64 jurosDiaCentavos = 0; // per day late
    int tipoPessoa = 0;          // 1 natural person (CPF), 2 company (CNPJ)
    QString documento;           // digits
    QString sacado, logradouro, numeroEndereco, complemento, bairro, cep, cidade, uf;
};

struct RemessaCnab {
    ContaCnab conta;
    QString instrucao1, instrucao2; // two digits each
    long numeroRemessa = 0;         // the account's remittance sequence
    QDate gravacao;
    QList<TituloCnab> titulos;
};

// True for the banks a remittance is written for.
bool gfBancoComRemessa(const QString& psBanco);
// The portfolios the bank's layout registers.
QStringList gfCarteirasRemessa(const QString& psBanco);

// Upper case, accents and cedilla removed, anything outside printable ASCII as a blank.
QString gfTextoCnab(const QString& psTexto);

// The payer's address in a field of `largura` characters: street, ", " number, " - " complement
// and, with comBairro, the district. The street is shortened before the number is touched and
// the number is never cut; the complement and then the district take what room is left. A
// number that leaves no room for the street is refused in erro.
QString gfEnderecoCnab(const TituloCnab& t, int largura, bool comBairro, QString* erro = nullptr);

// The account as the bank's remittance carries it: agency and account read as digits, where
// '.' may group them and '-' separates a check digit (which must agree with the digit field
// when both are filled); never cut. Why it cannot, naming the field; empty when it can.
QString gfNormalizarContaCnab(ContaCnab& c);

// Why the title cannot go in the bank's remittance, naming it; empty when it can.
QString gfConsistirTituloCnab(const QString& psBanco, const TituloCnab& t);

struct ArquivoCnab {
    QString erro; // why nothing was composed; empty when composed
    QByteArray conteudo;
    bool ok() const { return erro.isEmpty(); }
};
// Every title is checked before any record is composed; the first failure is the answer.
ArquivoCnab gfMontarRemessaCnab400(const RemessaCnab& r);

} // namespace cobranca
