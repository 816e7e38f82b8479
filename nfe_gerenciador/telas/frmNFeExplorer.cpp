/*
 * Shows a folder tree beside a list of the XML and PDF files in the chosen folder. A click in the
 * tree goes to mostrarPasta and a double click in the list to abrirArquivo; both compare the
 * resolved path with pastaInicial before acting. The opener is one setting for the whole process,
 * read at each opening.
 */
#include "nfe_gerenciador/telas/frmNFeExplorer.h"

#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QListView>
#include <QTreeView>
#include <QUrl>

namespace {

// The function-local static is built on first use, so definirAbridorArquivos can be called at any
// point of start-up.
AbridorArquivos& abridor()
{
    static AbridorArquivos a;
    return a;
}

} // namespace

void definirAbridorArquivos(AbridorArquivos a) { abridor() = std::move(a); }

frmNFeExplorer::frmNFeExplorer(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeExplorer"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Explorando as pastas dos arquivos"));
    auto* l = new QHBoxLayout(this);
    Dir1 = ui::arvorePastas(this, pastas_);
    pastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    arquivos_ = new QFileSystemModel(this);
    arquivos_->setFilter(QDir::Files);
    arquivos_->setNameFilters({QStringLiteral("*.xml"), QStringLiteral("*.XML"), QStringLiteral("*.pdf"), QStringLiteral("*.PDF")});
    // Without this the model would show files of other types greyed out instead of hiding them.
    arquivos_->setNameFilterDisables(false);
    File1 = ui::criar<QListView>("File1", this);
    File1->setModel(arquivos_);
    l->addWidget(Dir1, 1);
    l->addWidget(File1, 1);
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) { mostrarPasta(pastas_->filePath(i)); });
    connect(File1, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { abrirArquivo(arquivos_->filePath(i)); });
}

QString frmNFeExplorer::pastaInicial() const
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos"));
}

QString frmNFeExplorer::pastaArquivos() const { return arquivos_->rootPath(); }

void frmNFeExplorer::aoCarregar()
{
    gfCentralizarFormulario(this);
    pastas_->setRootPath(pastaInicial());
    Dir1->setRootIndex(pastas_->index(pastaInicial()));
    mostrarPasta(pastaInicial());
}

void frmNFeExplorer::mostrarPasta(const QString& pasta)
{
    // Only folders of the NF-e tree.
    const QString raiz = QDir(pastaInicial()).canonicalPath();
    const QString alvo = QDir(pasta).canonicalPath();
    // The added slash keeps siblings out: with root /p/nfe/arquivos, /p/nfe/arquivos/2024 passes
    // and /p/nfe/arquivos2 does not. A missing folder resolves to an empty path and the list stays
    // as it was.
    if (raiz.isEmpty() || !(alvo == raiz || alvo.startsWith(raiz + u'/')))
        return;
    // setRootPath loads the folder and returns its index, which the view needs.
    File1->setRootIndex(arquivos_->setRootPath(alvo));
}

bool frmNFeExplorer::abrirArquivo(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString sufixo = info.suffix().toLower();
    const QString raiz = QDir(pastaInicial()).canonicalPath();
    if (!info.isFile() || (sufixo != QLatin1String("xml") && sufixo != QLatin1String("pdf"))
        || !info.canonicalFilePath().startsWith(raiz + u'/'))
        return false;
    const QString arquivo = info.canonicalFilePath();
    if (abridor())
        return abridor()(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}
