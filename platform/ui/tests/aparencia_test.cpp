// Qt's own dialogs in Portuguese, the theme's icons with the program's copies
// behind them, and the program's icon.
#include "platform/ui/aparencia.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QTranslator>
#include <QWidget>

using ui::teste::TesteTela;

namespace {

class Aparencia : public TesteTela {
protected:
    void TearDown() override
    {
        if (traducao_) {
            QCoreApplication::removeTranslator(traducao_);
            delete traducao_;
        }
        QIcon::setThemeName(temaAntes_);
        QIcon::setFallbackThemeName(reservaAntes_);
        QApplication::setWindowIcon(QIcon());
        TesteTela::TearDown();
    }
    QTranslator* traducao_ = nullptr;
    const QString temaAntes_ = QIcon::themeName();
    const QString reservaAntes_ = QIcon::fallbackThemeName();
};

TEST_F(Aparencia, DialogosDoQtEmPortugues)
{
    traducao_ = ui::instalarTraducoesQt();
    ASSERT_NE(traducao_, nullptr) << "qt6-translations-l10n não está instalado";
    const struct {
        const char* contexto;
        const char* original;
    } textos[] = {
        {"QPrintPreviewDialog", "Print"},
        {"QPrintPreviewDialog", "Zoom in"},
        {"QPrintPreviewDialog", "Page setup"},
        {"QPrintDialog", "Print"},
        {"QFileDialog", "Open"},
        {"QFileSystemModel", "Name"},
    };
    for (const auto& t : textos) {
        const QString traduzido = QCoreApplication::translate(t.contexto, t.original);
        EXPECT_FALSE(traduzido.isEmpty());
        EXPECT_NE(traduzido, QString::fromLatin1(t.original)) << t.contexto << " " << t.original;
    }
    QFileSystemModel modelo;
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
}

TEST_F(Aparencia, IconesDoTemaComCopiaDoPrograma)
{
    ui::instalarTemaIcones();
    EXPECT_FALSE(QIcon::themeName().isEmpty());
    const bool adwaita = QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists();
    for (const char* nome : {"system-users", "package-x-generic", "document-new", "accessories-calculator"}) {
        SCOPED_TRACE(nome);
        const QString n = QString::fromLatin1(nome);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icones/") + n + QStringLiteral(".png")));
        const QIcon icone = ui::iconeTema(n);
        EXPECT_FALSE(icone.pixmap(24, 24).isNull());
        if (adwaita) {
            EXPECT_EQ(icone.name(), n); // from the installed theme
        }
    }
    // A desktop whose theme lacks them still shows the program's copies.
    QIcon::setThemeName(QStringLiteral("TemaQueNaoExiste"));
    QIcon::setFallbackThemeName(QStringLiteral("TemaQueNaoExiste"));
    EXPECT_FALSE(ui::iconeTema(QStringLiteral("system-users")).pixmap(24, 24).isNull());
}

TEST_F(Aparencia, CadaJanelaLevaOIconeDoPrograma)
{
    const QIcon icone = ui::iconePrograma();
    ASSERT_FALSE(icone.isNull());
    QApplication::setWindowIcon(icone);
    for (int lado : {16, 32, 48, 256})
        EXPECT_TRUE(icone.availableSizes().contains(QSize(lado, lado))) << lado;
    QWidget janela;
    EXPECT_EQ(janela.windowIcon().cacheKey(), icone.cacheKey());
}

} // namespace
