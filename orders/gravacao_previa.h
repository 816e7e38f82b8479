#pragma once
// The draft's header save and its delete. The save writes, in one database transaction, the
// party (a walk-in client registered on the spot), its commercial address, the number row
// and the header, brings the totals and installments up to date and, for an order saved as
// approved, reserves its stock: a failing step leaves nothing of the save behind.
//
// The party is the party register's: a draft writes it only with that register's right
// (piPermissaoPessoa) and never writes the company (7) or an operating unit (ids below 0),
// which the client list offers too; such a party is only named on the draft.
#include "common/gravacao.h"
#include "orders/previa.h"

#include <QString>
#include <QtGlobal>

namespace pedidos {

inline const QString kErroAprovarPedido = QStringLiteral("Erro ao Aprovar Pedido.");

// The write right of the party register (frmcli) for the logged-in group.
qint16 permissaoCadastroPessoas();

// The party is the company or one of its units: a draft never rewrites it.
inline bool pessoaDaEmpresa(long plPessoaId) { return plPessoaId == 7 || plPessoaId < 0; }

// The fields a save needs: the client's name and district, the cost centre.
comum::Resultado consistirPrevia(const Previa& p);

// Saves the draft as described above. On success the number, the draft's key, the party and
// address keys, the totals and the installments are in p, and the note is
// "Gravação efetuada com êxito."; otherwise p keeps what it held before the save.
comum::Resultado gravarPrevia(Previa& p, qint16 piPermissao, qint16 piPermissaoPessoa);

// Deletes the draft with everything that hangs on it (control rows, product, service and
// equipment lines, installments, header, number row) in one database transaction. An order
// stored as approved is refused: its reservation must be reversed first.
comum::Resultado excluirPrevia(Previa& p, qint16 piPermissao);
inline const QString kPedidoAprovadoNaoExclui =
    QStringLiteral("Pedido aprovado não pode ser excluído. Estorne a aprovação antes.");

} // namespace pedidos
