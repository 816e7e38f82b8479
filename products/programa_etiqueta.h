#pragma once
// The barcode-label program of this workstation. Its path is kept in a settings file of
// the workstation, not in the shared company row: a program chosen on one machine is
// never run by another. It must be an executable file, and it is started directly,
// without a shell, with its arguments as separate values.
#include "common/gravacao.h"

#include <QString>
#include <QStringList>

namespace produtos {

// The workstation's settings file (tests point it elsewhere); empty: the default,
// "estacao.ini" in the user's configuration folder "Telvarin".
void definirArquivoEstacao(const QString& psArquivo);
QString arquivoEstacao();

// The program recorded on this workstation; empty when none.
QString programaEtiqueta();

inline const QString kSelecioneProgramaEtiqueta =
    QStringLiteral("Selecione o Arquivo da Impressora de Código de Barras chamado Argobar.Exe.");
inline const QString kProgramaEtiquetaNaoExecutavel =
    QStringLiteral("O arquivo escolhido não é um programa executável.");

// Records the path with the window's write permission; a blank path, a path that is
// not an executable file or a refused permission answer their message for the box.
comum::Resultado gravarProgramaEtiqueta(const QString& psCaminho, qint16 piPermissao);

// Starts the recorded program with its arguments and answers at once; a failure
// carries its reason.
comum::Resultado iniciarProgramaEtiqueta(const QStringList& psArgumentos, const QString& psPasta = {});

} // namespace produtos
