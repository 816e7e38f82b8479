#pragma once
// The party's commercial preferences: the defaults that sales, proposals and
// titles take for it (PessoaCliente) and its remark (Pessoa.Observacao). Read
// and written here without a screen.
#include "common/gravacao.h"

#include <QString>

namespace pessoas {

struct PreferenciasPessoa {
    bool temPerfil = false; // the party has a PessoaCliente row
    // Ids of 0 are stored as Null.
    long tipoLancamentoID = 0;
    long condicaoPagamentoID = 0;
    long grupoTabelaPrecoID = 0;
    long vendedorID = 0;
    long transportadorID = 0;
    // Percentages.
    double descontoPadrao = 0;
    double descontoPadraoBaseICMS = 0;
    double descontoPadraoBaseIPI = 0;
    QString observacao;
};

// The remark of the party and, when it has one, its profile (temPerfil).
PreferenciasPessoa lerPreferencias(long plPessoaID);

// Profile and remark of the party in one transaction: both or neither. Each
// statement runs through gfExecutarSQL with the permission and the success
// message; a failure rolls back, writes "Erro na gravação do registro." and
// answers 100. Percentages are kept with 2 decimals and refused outside 0 to 100, naming the field;
// a blank remark is Null.
comum::Resultado gravarPreferencias(long plPessoaID, const PreferenciasPessoa& p, qint16 piPermissao);

} // namespace pessoas
