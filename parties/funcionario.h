#pragma once
// The people who work for or on behalf of the company: a Pessoa row with the roles
// seller, employee, buyer, collaborator and responsible person, and the two rows
// that every such party owns, PessoaFuncionario (employment) and
// PessoaDadoBancario (bank account). The employee register writes them through
// here; nothing here needs a screen.
#include "parties/pessoa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pessoas {

inline constexpr int kClasseBanco = 7;
inline constexpr int kClasseComprador = 9;
inline constexpr int kClasseColaborador = 10;
inline constexpr int kClasseResponsavel = 11;

// The roles the employee register grants, in the order a save writes them.
const QList<int>& classesCadastroFuncionario();

struct DadosFuncionario {
    long pessoaID = 0; // 0: not stored yet
    int tipoPessoa = kPessoaFisica;
    bool desabilitado = false;
    QString nome;
    QString cpfCnpj; // digits only
    QString email;
    QString codigo;
    QString nomeFantasia; // legal entity only
    QString ieRg;
    QString ccm;         // legal entity only
    QString nomeContato; // legal entity only
    QString caminhoFoto; // the photo's file; the picture itself is never stored
    QString observacao;
    long atividadeComercialID = 0; // legal entity
    long estadoCivilID = 0;        // natural person
    QDate dataNascimento;          // read here; written by the employment save
    long centroCustoID = 0;        // of the PessoaFuncionario row a save creates
    QList<int> classes;            // ticked among the register's roles
};

// Any party with a positive id that matches every criterion given (id 0 and
// empty texts are not criteria); its roles are not a filter.
std::optional<DadosFuncionario> lerFuncionario(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj);

// Insert (pessoaID 0) or update, in one transaction; answers 0 (kSqlExecutado) or
// 100 with "Erro na gravação do registro." in the status bar. A failed insert
// leaves pessoaID 0. An update also creates the employment and bank rows of a
// party registered elsewhere, which has none yet.
comum::Resultado gravarFuncionario(DadosFuncionario& d, qint16 piPermissao);
// Employment and bank rows, the register's roles, the firms answered for and the
// party row, in one transaction; the database refuses a party still referred to.
comum::Resultado excluirFuncionario(long plPessoaID, qint16 piPermissao);

} // namespace pessoas
