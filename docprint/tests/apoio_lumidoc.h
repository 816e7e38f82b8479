#pragma once
// What the Lumidoc tests share: the fixture NF-e files, a settings store of
// their own, an output that keeps what was printed, and a DANFE made whole.
#include "docprint/imprime_danfe.h"
#include "platform/registro/registro.h"
#include "platform/report/documento.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace lumidoc::teste {

// A fixture of tests/dados.
QString nota(const QString& nome);
QByteArray lerNota(const QString& nome);
// Golden files: compared, or rewritten with TELVARIN_ATUALIZAR_GOLDEN=1.
void compararComGolden(const QString& nome, const QString& atual);

// The HKEY_CURRENT_USER\nfe key in a file of the test's own.
class RegistroTeste {
public:
    RegistroTeste();
    registro::Registro& registro() { return registro_; }
    // Writes the values (the key is created even when empty).
    void definir(const QMap<QString, QString>& valores);
    QString pasta() const { return pasta_.path(); }

private:
    QTemporaryDir pasta_;
    registro::Registro registro_;
};

// The usual settings of the tests: no logo, everything else by default.
QMap<QString, QString> configuracaoPadrao();

class SaidaGravada : public SaidaImpressao {
public:
    void imprimir(const report::Documento& d) override { impressos.push_back(d); }
    void visualizar(const report::Documento& d) override { visualizados.push_back(d); }
    std::vector<report::Documento> impressos, visualizados;
};

// The DANFE of a file laid out in memory, as a normal call makes it (through
// the preview output), with the given settings over configuracaoPadrao().
report::Documento danfe(const QString& arquivo, const QMap<QString, QString>& configuracao = {},
                        bool contingencia = false);

// A fixture with some of its text replaced, written into pasta.
QString notaAlterada(const QTemporaryDir& pasta, const QString& nome, const QList<QPair<QString, QString>>& trocas);

} // namespace lumidoc::teste
