#pragma once
// The tree of the system's forms: nodes found by a text key, added under the
// node of a parent key, with the path of a node and a click on a node.
#include <QTreeWidget>

namespace ui {

class Arvore : public QTreeWidget {
    Q_OBJECT

public:
    explicit Arvore(QWidget* pai = nullptr);

    // chavePai empty: a root. False when the key is taken or the parent is unknown.
    bool adicionarNo(const QString& chavePai, const QString& chave, const QString& texto);
    void limpar();
    int quantidade() const;

    bool existe(const QString& chave) const;
    QString texto(const QString& chave) const;
    QString chavePai(const QString& chave) const;
    int quantidadeFilhos(const QString& chave) const;
    void definirNegrito(const QString& chave, bool negrito);
    bool negrito(const QString& chave) const;
    void definirExpandido(const QString& chave, bool expandido);
    bool expandido(const QString& chave) const;

    // The texts from the root down to the node, joined by the separator.
    QString caminho(const QString& chave, const QString& separador = QStringLiteral("\\")) const;

    QString chaveSelecionada() const;
    void selecionar(const QString& chave);

signals:
    void noClicado(const QString& chave);

private:
    QTreeWidgetItem* no(const QString& chave) const;
    QHash<QString, QTreeWidgetItem*> nos_;
};

} // namespace ui
