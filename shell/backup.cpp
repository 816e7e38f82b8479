/*
 * Names a backup and makes it through SQLite's online backup API. The work runs in stages: check
 * the source, create a temporary file beside the destination, open both databases, copy the pages,
 * rename. From the opening onwards, the first failure fills one local reason text; the later
 * stages run only while it is empty, and at the end it decides between success and removing the
 * temporary file.
 */
#include "shell/backup.h"

#include "platform/arquivos/caminhos.h"
#include "platform/db/sqlite_base.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

namespace {

// How long the copy waits for a writer of another workstation to finish.
constexpr int kEsperaMaximaMs = 30000;

// Closes its connection however the scope is left. SQLite usually hands out a handle even when
// opening fails, so the pointer is tested and not the result code.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle()
    {
        if (db) sqlite3_close_v2(db);
    }
};

QString mensagem(sqlite3* db, int codigo)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(codigo));
}

} // namespace

QString gfNomeArquivoBackup(const QString& psPasta, const QDate& pdtDataTrabalho, const QTime& phHora)
{
    // The time stops at minutes, so two backups in one folder for the same working date within a
    // minute get the same name.
    return arquivos::juntarCaminho(psPasta, QStringLiteral("Telvarin") + pdtDataTrabalho.toString(QStringLiteral("ddMMyyyy"))
                                                + QLatin1Char('_') + phHora.toString(QStringLiteral("hhmm"))
                                                + QStringLiteral(".MDB"));
}

bool gfCopiarBaseDesktop(const QString& psOrigem, const QString& psDestino, QString* psErro)
{
    auto falhar = [&](const QString& motivo) {
        if (psErro)
            *psErro = motivo;
        return false;
    };
    const QString origem = arquivos::normalizarCaminho(psOrigem);
    const QString destino = arquivos::normalizarCaminho(psDestino);
    if (!QFileInfo(origem).isFile())
        return falhar(QStringLiteral("Arquivo não encontrado: ") + origem);
    const QString temporario = destino + QStringLiteral(".copia");
    QFile::remove(temporario);

    QString motivo;
    try {
        db::sqlite::criarArquivoDaCopia(temporario, origem);
    } catch (const db::ErroBD& e) {
        return falhar(e.descricao());
    }
    {
        // This scope closes both connections before the rename below, so the file is no longer
        // open when it changes its name.
        Handle fonte, alvo;
        int rc = sqlite3_open_v2(origem.toUtf8().constData(), &fonte.db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            motivo = mensagem(fonte.db, rc);
        } else {
            sqlite3_busy_timeout(fonte.db, kEsperaMaximaMs);
            rc = sqlite3_open_v2(temporario.toUtf8().constData(), &alvo.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK)
                motivo = mensagem(alvo.db, rc);
        }
        if (motivo.isEmpty()) {
            sqlite3_backup* copia = sqlite3_backup_init(alvo.db, "main", fonte.db, "main");
            if (!copia) {
                motivo = mensagem(alvo.db, sqlite3_errcode(alvo.db));
            } else {
                // All pages in one step: the copy is one read transaction of the source.
                int esperado = 0;
                // Only the pauses count towards the limit: 30000 / 50 allows 600 of them. A
                // finished copy or any other error ends the loop at once.
                do {
                    rc = sqlite3_backup_step(copia, -1);
                    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                        QThread::msleep(50);
                        esperado += 50;
                    }
                } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_OK)
                         && esperado < kEsperaMaximaMs);
                // Needed on every outcome to release the backup object before its connections
                // close; rc still holds the result of the last step.
                sqlite3_backup_finish(copia);
                if (rc != SQLITE_DONE)
                    motivo = QString::fromUtf8(sqlite3_errstr(rc));
            }
        }
    }
    if (motivo.isEmpty()) {
        // QFile::rename does not overwrite, so the older copy has to go first.
        QFile::remove(destino);
        if (!QFile::rename(temporario, destino))
            motivo = QStringLiteral("Não foi possível gravar ") + destino;
    }
    if (!motivo.isEmpty()) {
        QFile::remove(temporario);
        return falhar(motivo);
    }
    return true;
}
