#pragma once
// The party: one Pessoa row, its roles in Pessoa_ClassePessoa and the commercial
// profile PessoaCliente. The client register writes these through here; the
// routines need no screen.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pessoas {

// Roles (ClassePessoa).
inline constexpr int kClasseCliente = 1;
inline constexpr int kClasseVendedor = 2;
inline constexpr int kClasseFuncionario = 3;
inline constexpr int kClasseFornecedor = 4;
inline constexpr int kClasseUsuario = 5;
inline constexpr int kClasseTransportador = 6;
inline constexpr int kClasseContato = 12;

// Kinds of person (TipoPessoaID).
inline constexpr int kPessoaFisica = 1;
inline constexpr int kPessoaJuridica = 2;

// The head office and the built-in system party.
inline constexpr long kMatriz = 7;
inline constexpr long kPessoaSistema = 1;

// The roles the client register grants; a save rewrites only these.
const QList<int>& classesCadastroCliente();

struct DadosPessoa {
    long pessoaID = 0; // 0: not stored yet
    int tipoPessoa = kPessoaJuridica;
    bool desabilitado = false;
    bool estrangeiro = false;
    QString nome;
    QString cpfCnpj; // digits only
    QString email;
    QString codigo;
    QString nomeFantasia;
    QString ieRg;
    QString ccm;         // legal entity only
    QString nomeContato; // legal entity only
    QString homePage;
    QString codigoANTT;
    QString suframa;
    QString codigoEstrangeiro;
    long atividadeComercialID = 0; // legal entity
    long estadoCivilID = 0;        // natural person
    QDate dataNascimento;          // invalid: Null
    long centroCustoID = 0;
    int regimeTributario = 0; // 0: Null
    QList<int> classes;       // ticked among the register's roles
};

// Leading number of a text as the old Val() reads it ("12AB" 12, "AB12" 0).
double valorNumerico(const QString& texto);

// Another party (not plExceto) holding the number; numbers worth 0 may repeat.
bool cpfCnpjDuplicado(const QString& cpfCnpj, long plExceto);
// Another party (not plExceto) holding the number, whatever its value.
bool cpfCnpjEmUso(const QString& cpfCnpj, long plExceto);
// The same for the firm's own code.
bool codigoDuplicado(const QString& codigo, long plExceto);
// Another party of any role (not plExceto) with the trimmed name.
bool nomeDuplicado(const QString& nome, long plExceto);

// The party with a commercial profile that matches every criterion given
// (id 0 and empty texts are not criteria). Register range: positive ids but 7;
// unit range: 7 and ids below -1.
std::optional<DadosPessoa> lerPessoa(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj,
                                     bool pbUnidade);
QList<int> classesPessoa(long plPessoaID);

// Insert (pessoaID 0) or update, in one transaction; answers 0 (kSqlExecutado)
// or 100. A failed insert leaves pessoaID 0. Each statement runs through
// gfExecutarSQL with the permission and the success message.
comum::Resultado gravarPessoa(DadosPessoa& d, qint16 piPermissao, bool pbUnidade);
// Roles of the register, profile and party row (and a unit's configuration
// rows), in one transaction; the database refuses a party still referred to.
comum::Resultado excluirPessoa(long plPessoaID, qint16 piPermissao);

} // namespace pessoas
