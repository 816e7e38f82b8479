#pragma once
// The FCI remittance file (Ajuste SINIEF 19/12): block 0 (the declarant), block 5 (one
// record 5020 per good) and block 9 (the counts); UTF-8 with its byte-order mark, fields
// separated by "|", CR LF after every record. The program's FCI screens and the library's
// writer both write through here, so the two files cannot drift apart.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace lumidoc {

// The encoding check line every FCI file carries as record 0001.
extern const QString ksTextoUtf8Fci;

struct DeclaranteFci {
    QString cnpj, nome, inscricaoEstadual, endereco, cep, municipio, uf;
    bool comIdentificacao = true; // record 0000
    bool comEndereco = true;      // record 0010
};

struct BemFci {
    QString descricao, ncm, codigo, gtin, unidade;
    double valorSaida = 0; // unit value of the interstate exit
    double parcelaImportada = 0;
    double conteudoImportacao = 0; // percent
};

// A value in the layout's number form: two decimals, "," as decimal mark, at least one
// integer digit, no thousands separator, a half away from zero (1234.5 -> "1234,50").
QString numeroFci(double pdValor);

// The records, in file order, without line ends.
QList<QString> registrosFci(const DeclaranteFci& pDeclarante, const QList<BemFci>& pBens);
// The whole file: the byte-order mark, then each record and CR LF.
QByteArray arquivoFci(const DeclaranteFci& pDeclarante, const QList<BemFci>& pBens);
// Writes the file whole or not at all (a file of that name is replaced only once the new
// one is complete); the reason when it could not.
std::optional<QString> gravarArquivoFci(const QString& psCaminho, const QByteArray& pConteudo);

} // namespace lumidoc
