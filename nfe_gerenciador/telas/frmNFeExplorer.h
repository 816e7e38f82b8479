#pragma once
// "Explorando as pastas dos arquivos": the NF-e file tree under nfe/arquivos; a
// double click hands an XML or PDF file to the desktop's own viewer. Nothing is run.
#include "platform/ui/formulario.h"

#include <functional>

class QFileSystemModel;
class QListView;
class QTreeView;

class frmNFeExplorer : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeExplorer(QWidget* pai = nullptr);

    QTreeView* Dir1 = nullptr;
    QListView* File1 = nullptr;

    // The folders' root and the folder the file list shows.
    QString pastaInicial() const;
    QString pastaArquivos() const;
    void mostrarPasta(const QString& pasta);
    // Opens the file with the desktop's handler: only XML and PDF files of the tree.
    bool abrirArquivo(const QString& caminho);

protected:
    void aoCarregar() override;

private:
    QFileSystemModel* pastas_ = nullptr;
    QFileSystemModel* arquivos_ = nullptr;
};

// How a file reaches the desktop's handler; tests put a recorder in its place.
using AbridorArquivos = std::function<bool(const QString& caminho)>;
void definirAbridorArquivos(AbridorArquivos abridor); // empty puts the desktop's back
