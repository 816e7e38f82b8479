#pragma once
// Import of cities from the city database file (Quendra.MDB in the database
// folder, table Cidades), all of them or one state's.
#include <QString>
#include <QStringList>
#include <functional>

namespace pessoas {

struct OpcoesImportacaoCidades {
    QString uf; // empty: every state
    bool todos = true;
    bool atualizarDDD = false;
    bool atualizarIBGE = false;
    qint16 permissao = 0;
};

// Runs the import from the file; each row's progress goes to pfProgresso
// (percent text, UF, city). Answers false after an error of the source. The cities
// not written ("CIDADE/UF: reason") go to psRecusadas, to be shown once at the end.
bool importarCidades(const QString& psArquivo, const OpcoesImportacaoCidades& opcoes,
                     const std::function<void(const QString&, const QString&, const QString&)>& pfProgresso = {},
                     QStringList* psRecusadas = nullptr);

} // namespace pessoas
