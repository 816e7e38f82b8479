#pragma once
// The remittance file on its way to the bank. It is written under a pending name inside the
// transaction that marks its titles, and takes its own name only after the commit, never over
// a file it was not allowed to replace; a pending file the commit did not reach is removed and
// one it reached is published by the next export to that folder. So a title is marked sent
// exactly when a file holds it.
#include <QByteArray>
#include <QList>
#include <QString>

namespace cobranca {

// What identifies the file now at that path (device, inode, size, modification time); empty
// when there is none. The screen keeps it when the user agrees to replace the file.
QString gfIdentidadeArquivo(const QString& psCaminho);

// The pending name of remittance plNumero of the account, hidden beside the file's own name.
QString gfNomePendenteRemessa(const QString& psDestino, long plConta, long plNumero);

// Writes the whole content readable and writable by its owner alone (0600) and flushes it to
// the disk; false with the reason in psErro.
bool gfGravarPendenteRemessa(const QString& psPendente, const QByteArray& pbConteudo, QString& psErro);

// Gives the pending file its name: psDestino when free, or over the file there when it is
// still the one identified by psSubstituir; otherwise the first free "NAME-0000042.EXT". The
// path it took, or empty with the reason in psErro (the pending file is then kept).
QString gfPublicarRemessa(const QString& psPendente, const QString& psDestino, long plNumero,
                          const QString& psSubstituir, QString& psErro);

struct RemessaPendente {
    QString pendente, destino;
    long conta = 0, numero = 0;
    QList<long> titulos; // read from its detail records
};
// The pending files in the folder.
QList<RemessaPendente> gfRemessasPendentes(const QString& psPasta);

} // namespace cobranca
