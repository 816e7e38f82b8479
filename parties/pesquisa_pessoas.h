#pragma once
// The party search: by role, kind of person, one data field of a group and the
// filters of that group (locality of an address type, commercial preferences).
#include <QList>
#include <QString>

namespace pessoas {

// Data groups of the search.
inline constexpr int kGrupoDadosGerais = 0;
inline constexpr int kGrupoPreferencias = 5; // 1-4 are the address types

struct CriteriosPesquisa {
    QList<int> classes; // ticked roles; none: nothing is listed
    int tipoPessoa = 2; // 1 Física, 2 Jurídica
    int grupo = kGrupoDadosGerais;
    int campo = 0; // field number of the group; 0 none
    QString palavra;
    long atividade = 0; // line of business or marital status by the kind
    // Address groups only.
    long estado = 0, cidade = 0, bairro = 0;
    // Preferences only.
    long tipoLancamento = 0, condicaoPagamento = 0, vendedor = 0, transportador = 0;
};

struct PessoaEncontrada {
    long id;
    int tipoPessoa;
    QString cpfCnpj, codigo, nome;
    QString classes; // as abreviaturasClasses gives them
};

// The parties by name; their roles come in one more statement for the whole list.
QList<PessoaEncontrada> pesquisarPessoas(const CriteriosPesquisa& c);
// " Cl, Fo" for a client that is also a supplier.
QString abreviaturasClasses(long plPessoaID);

} // namespace pessoas
