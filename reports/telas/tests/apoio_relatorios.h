#pragma once
// Fixture of the report tests: the screen fixture, a fresh test database, a dialog
// script that also notes whether a transaction was open while a report was on
// screen, and the PDF reader.
#include "common/globais.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/basedados_teste.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace relatorios::teste {

class TesteRelatorio : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        base_ = std::make_unique<schema::teste::BaseDadosTeste>();
        pasta_ = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        ui::destruirFormularios();
        base_.reset();
        TesteTela::TearDown();
    }

    ui::teste::Roteiro& dialogos() { return base_->roteiro(); }
    int executar(const QString& sql, const QVariantList& p = {}) { return goConexao->executar(sql, p); }
    long contar(const QString& sql, const QVariantList& p = {})
    {
        db::Recordset rs = goConexao->consultar(sql, p);
        return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
    }
    QString pdf(const QString& nome) const { return pasta_->filePath(nome); }

    // Confirms the print and catches the preview's pages in a PDF.
    QString esperarImpressao(const QString& nome)
    {
        dialogos().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim).comIcone(ui::Icone::Pergunta).comBotoes(ui::Botoes::SimNao);
        const QString caminho = pdf(nome);
        dialogos().esperarVisualizacao(false, caminho);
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

    std::unique_ptr<schema::teste::BaseDadosTeste> base_;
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
