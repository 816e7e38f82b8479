#pragma once
// The remittance file on its way to the bank. It is written under a pending name inside the
// transaction that marks its titles, and takes its own name only after the commit, never over
// a file it was not allowed to replace. The pending name carries the claim it belongs to; the
// next export to that folder judges it under the write lock: removed when its commit never
// came, published when it came, set aside when its titles went again in another remittance.
// So a title is marked sent exactly when a file holds it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace cobranca {

// What identifies the file now at that path (device, inode, size, modification time); empty
// when there is none. The screen keeps it when the user agrees to replace the file.
QString gfIdentidadeArquivo(const QString& psCaminho);

// Who wrote a pending file and which claim it belongs to: this workstation, this process and a
// random part no other export shares. The titles' claim rows carry it, so that only the commit of
// that very export confirms the file.
QString gfNovaIdentidadeRemessa();

// The pending name of remittance plNumero of the account, hidden beside the file's own name; it
// carries the claim's identity (a file left by an older version has none).
QString gfNomePendenteRemessa(const QString& psDestino, long plConta, long plNumero, const QString& psIdentidade = {});

// Writes the whole content readable and writable by its owner alone (0600) and flushes it to
// the disk; false with the reason in psErro.
bool gfGravarPendenteRemessa(const QString& psPendente, const QByteArray& pbConteudo, QString& psErro);

// Gives the pending file its name: psDestino when free, or over the file there when it is
// still the one identified by psSubstituir; otherwise the first free "NAME-0000042.EXT". The
// path it took, or empty with the reason in psErro (the pending file is then kept).
QString gfPublicarRemessa(const QString& psPendente, const QString& psDestino, long plNumero,
                          const QString& psSubstituir, QString& psErro);

// The published file of remittance plNumero that holds exactly pbConteudo (psDestino or one of its
// numbered names), when another workstation's export published it first; empty when none does.
QString gfLocalizarRemessaPublicada(const QString& psDestino, long plNumero, const QByteArray& pbConteudo);

// A committed pending file whose titles were sent again in another remittance: renamed to
// "NAME-0000042.EXT.reenviada", which no bank program takes for a remittance. The new path, or
// empty with the reason in psErro.
QString gfSepararRemessaReenviada(const QString& psPendente, const QString& psDestino, long plNumero, QString& psErro);

struct RemessaPendente {
    QString pendente, destino;
    long conta = 0, numero = 0;
    QString identidade;  // empty in a file an older version left
    QList<long> titulos; // read from its detail records
};
// The pending files in the folder.
QList<RemessaPendente> gfRemessasPendentes(const QString& psPasta);

// A test's hook into the pending file's write, called just before its fsync (a test slows the
// disk there, or ends the process).
void gfDefinirGanchoFsyncRemessa(std::function<void()> pfGancho);

} // namespace cobranca
