#pragma once
// The mailing selection: which parties, and which of their addresses, get a label
// or have their e-mail address exported. Nothing here needs a screen.
#include <QList>
#include <QString>

namespace pessoas {

struct SelecaoMala {
    QList<int> tiposPessoa;        // TipoPessoaID: 1, 2
    QList<int> classes;            // ClassePessoaID: 1, 4, 6
    QList<int> tiposEndereco;      // TipoEnderecoID: 1 to 4
    long atividadeComercialID = 0; // 0: any
    long pessoaID = 0;             // 0: any
    // The locality: the most specific one chosen filters.
    long paisID = 0;
    long estadoID = 0;
    long cidadeID = 0;
    long bairroID = 0;
};

// The selection's query text. Without addresses: distinct PessoaID, Nome and Email
// of the parties with a commercial profile of the chosen kinds and roles (and line
// of business and party when chosen). With addresses also Logradouro, Numero,
// Complemento, Cep, DescricaoPais, UF, DescricaoCidade, DescricaoBairro of the
// chosen address kinds within the locality: one row per party and distinct address.
// Every value in it is a whole number the program formats, so the text can be
// handed to another window as it is. Rows come in the order of the party keys.
QString gfMontarSelecaoMala(const SelecaoMala& pSelecao, bool pbComEnderecos);

// The parties of the selection without addresses, in its order: what the export window
// is handed, so that it runs no query text of its caller.
QList<long> gfPessoasDaSelecao(const SelecaoMala& pSelecao);
// The ids as the window argument carries them ("12;15") and back; anything but a whole
// number is dropped.
QString gfTextoPessoas(const QList<long>& plPessoas);
QList<long> gfLerPessoas(const QString& psTexto);

// The export file's name and its one line: the usable addresses (not empty, with an
// at sign) of the parties, in the order given, joined by ";". The ids go bound.
inline const QString ksArquivoMalaDireta = QStringLiteral("MalaDireta.txt");
QString gfLinhaEmails(const QList<long>& plPessoas);
// Writes the line to MalaDireta.txt in the folder, replacing the file (Windows-1252,
// the line ended by CR LF). Throws std::runtime_error when the file cannot be written.
void gfExportarEmails(const QList<long>& plPessoas, const QString& psPasta);

} // namespace pessoas
