#pragma once
// A party's addresses (PessoaEndereco): at most one per kind, residential,
// commercial, billing and delivery. The address tabs of the client register
// read and write them through here; nothing here needs a screen.
#include "common/gravacao.h"
#include "parties/pessoa.h"

#include <QList>
#include <QString>

namespace pessoas {

// Kinds of address (TipoEnderecoID); the tab of kind k is address index k - 1.
inline constexpr int kEnderecoResidencial = 1;
inline constexpr int kEnderecoComercial = 2;
inline constexpr int kEnderecoCobranca = 3;
inline constexpr int kEnderecoEntrega = 4;
inline constexpr int kQuantidadeEnderecos = 4;

// The country whose parties' state registrations are checked.
inline constexpr long kPaisBrasil = 1;

struct DadosEndereco {
    long pessoaEnderecoID = 0; // 0: not stored yet
    long pessoaID = 0;
    int tipoEnderecoID = kEnderecoComercial;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep; // digits only
    long bairroID = 0;
    QString telefone1;
    QString telefone2;
    QString fax;
    QString pontoDeReferencia;
};

// Every address row of the party, in kind order.
QList<DadosEndereco> lerEnderecos(long plPessoaID);

// Update when the address has an id, otherwise insert with a fresh key (the id is
// set only when the insert ran). One statement through gfExecutarSQL with the
// permission and the success message; answers its result (0 or 100). Without a
// party (pessoaID 0) nothing runs and the answer is 100, silently.
int gravarEndereco(DadosEndereco& d, qint16 piPermissao);
// Several addresses in one transaction: all are written or none. On failure the
// ids handed out to new rows are taken back (set to 0), since the rows are gone.
comum::Resultado gravarEnderecos(const QList<DadosEndereco*>& enderecos, qint16 piPermissao);
// The party and the addresses typed with it, in one transaction: all of them or
// none. Each address becomes the party's (a new party's id included). On failure
// a new party's id and the ids handed out to new addresses are taken back.
comum::Resultado gravarPessoaComEnderecos(DadosPessoa& d, const QList<DadosEndereco*>& enderecos, qint16 piPermissao,
                                          bool pbUnidade);
int excluirEndereco(long plPessoaEnderecoID, qint16 piPermissao);

// True when saving an address in plPaisID must first ask whether to go on with
// the party's stored state registration: a Brazilian address of a legal person,
// a registration on file, and the registration failing the check for psUFComercial (the state of
// the commercial address, whichever address is being saved).
bool inscricaoEstadualDuvidosa(long plPaisID, long plPessoaID, const QString& psUFComercial);

} // namespace pessoas
