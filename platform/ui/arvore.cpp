#include "platform/ui/arvore.h"

#include "platform/ui/tratadores.h"

namespace ui {

namespace {
constexpr int kPapelChaveNo = Qt::UserRole + 1;
}

Arvore::Arvore(QWidget* pai) : QTreeWidget(pai)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        const QString chave = it->data(0, kPapelChaveNo).toString();
        executarTratador([this, &chave] { emit noClicado(chave); });
    });
}

QTreeWidgetItem* Arvore::no(const QString& chave) const { return nos_.value(chave, nullptr); }

bool Arvore::adicionarNo(const QString& chavePai, const QString& chave, const QString& texto)
{
    if (chave.isEmpty() || nos_.contains(chave)) return false;
    QTreeWidgetItem* pai = nullptr;
    if (!chavePai.isEmpty()) {
        pai = no(chavePai);
        if (!pai) return false;
    }
    auto* it = new QTreeWidgetItem(QStringList{texto});
    it->setData(0, kPapelChaveNo, chave);
    if (pai)
        pai->addChild(it);
    else
        addTopLevelItem(it);
    nos_.insert(chave, it);
    return true;
}

void Arvore::limpar()
{
    clear();
    nos_.clear();
}

int Arvore::quantidade() const { return int(nos_.size()); }

bool Arvore::existe(const QString& chave) const { return nos_.contains(chave); }

QString Arvore::texto(const QString& chave) const
{
    const QTreeWidgetItem* it = no(chave);
    return it ? it->text(0) : QString();
}

QString Arvore::chavePai(const QString& chave) const
{
    const QTreeWidgetItem* it = no(chave);
    return it && it->parent() ? it->parent()->data(0, kPapelChaveNo).toString() : QString();
}

int Arvore::quantidadeFilhos(const QString& chave) const
{
    const QTreeWidgetItem* it = no(chave);
    return it ? it->childCount() : 0;
}

void Arvore::definirNegrito(const QString& chave, bool valor)
{
    if (QTreeWidgetItem* it = no(chave)) {
        QFont f = it->font(0);
        f.setBold(valor);
        it->setFont(0, f);
    }
}

bool Arvore::negrito(const QString& chave) const
{
    const QTreeWidgetItem* it = no(chave);
    return it && it->font(0).bold();
}

void Arvore::definirExpandido(const QString& chave, bool valor)
{
    if (QTreeWidgetItem* it = no(chave)) it->setExpanded(valor);
}

bool Arvore::expandido(const QString& chave) const
{
    const QTreeWidgetItem* it = no(chave);
    return it && it->isExpanded();
}

QString Arvore::caminho(const QString& chave, const QString& separador) const
{
    QStringList partes;
    for (const QTreeWidgetItem* it = no(chave); it; it = it->parent()) partes.prepend(it->text(0));
    return partes.join(separador);
}

QString Arvore::chaveSelecionada() const
{
    const QTreeWidgetItem* it = currentItem();
    return it ? it->data(0, kPapelChaveNo).toString() : QString();
}

void Arvore::selecionar(const QString& chave)
{
    if (QTreeWidgetItem* it = no(chave)) setCurrentItem(it);
}

} // namespace ui
