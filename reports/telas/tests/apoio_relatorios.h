#pragma once
// Fixture of the report tests: the window fixture, a folder for the PDFs the previews
// are caught in, and the PDF reader.
#include "common/globais.h"
#include "schema/fixture/janela_teste.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace relatorios::teste {

class TesteRelatorio : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        pasta_ = std::make_unique<QTemporaryDir>();
    }

    QString pdf(const QString& nome) const { return pasta_->filePath(nome); }

    // Confirms the print and catches the preview's pages in a PDF.
    QString esperarImpressao(const QString& nome)
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim).comIcone(ui::Icone::Pergunta).comBotoes(ui::Botoes::SimNao);
        const QString caminho = pdf(nome);
        roteiro().esperarVisualizacao(false, caminho);
        return caminho;
    }

    static bool temPdftotext() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
    static QString textoPdf(const QString& caminho)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<QTemporaryDir> pasta_;
};

// Each line of the text that holds one of the marks, in the order they come.
inline QStringList linhasCom(const QString& texto, const QStringList& marcas)
{
    QStringList r;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        for (const QString& m : marcas)
            if (linha.contains(m)) {
                r << m;
                break;
            }
    return r;
}

} // namespace relatorios::teste

#define EXIGIR_PDFTOTEXT()                                \
    do {                                                  \
        if (!temPdftotext())                              \
            GTEST_SKIP() << "pdftotext is not installed"; \
    } while (0)
