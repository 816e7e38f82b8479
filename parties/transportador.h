#pragma once
// Carriers: parties with role 6 and a PessoaTransportador row, which keeps the
// carrier's trade name, registrations, contact and remark. The carrier register
// writes them through here.
#include "parties/pessoa.h"

#include <QString>
#include <optional>

namespace pessoas {

struct DadosTransportador {
    long pessoaID = 0; // 0: not stored yet
    int tipoPessoa = kPessoaJuridica;
    QString nome;
    QString cpfCnpj; // digits only
    QString email;
    QString nomeFantasia; // legal entity only
    QString ieRg;
    QString ccm;         // legal entity only
    QString nomeContato; // legal entity only
    QString observacao;
    bool terceirizado = false;
};

// The party with that id and a PessoaTransportador row; a party with role 6 but no
// such row is no carrier here.
std::optional<DadosTransportador> lerTransportador(long plPessoaID);

// Insert (pessoaID 0) or update, in one transaction; answers 0 or 100. A failure
// leaves pessoaID 0 and "Erro na gravação do registro." in the status bar.
comum::Resultado gravarTransportador(DadosTransportador& d, qint16 piPermissao);
// The carrier row, the role 6 row and the party row, in one transaction; the
// addresses stay. Answers 0 or 100, as the save does.
comum::Resultado excluirTransportador(long plPessoaID, qint16 piPermissao);

} // namespace pessoas
