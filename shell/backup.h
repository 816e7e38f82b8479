#pragma once
// The backup copy of the desktop database: a consistent copy of the live file
// through SQLite's online backup, so other workstations may keep working.
#include <QDate>
#include <QString>
#include <QTime>

// pasta + "/Telvarin" + ddMMyyyy of the working date + "_" + hhmm + ".MDB".
QString gfNomeArquivoBackup(const QString& psPasta, const QDate& pdtDataTrabalho, const QTime& phHora);

// Copies the database file psOrigem into psDestino (replacing it) as one consistent
// snapshot of the committed rows. The copy is written beside the destination first
// and only then takes its name, so a failed copy never spoils an older one.
// False with the reason in psErro.
bool gfCopiarBaseDesktop(const QString& psOrigem, const QString& psDestino, QString* psErro = nullptr);
