#include "platform/ui/listamarcavel.h"

#include <QHeaderView>
#include <algorithm>
#include <utility>

#include "platform/ui/medidas.h"

namespace ui {

namespace {
constexpr int kPapelChave = Qt::UserRole + 1;
constexpr int kPapelMarcaAnterior = Qt::UserRole + 2; // tells tick changes from text changes
} // namespace

ListaMarcavel::ListaMarcavel(QWidget* pai) : QTreeWidget(pai)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemChanged, this, &ListaMarcavel::aoMudarItem);
    // Items leave by clear(), takeTopLevelItem() or delete as well as by limpar(): the key
    // index follows the model.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &ListaMarcavel::esquecerLinhas);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        itensPorChave_.clear();
        qDeleteAll(pendentes_);
        pendentes_.clear();
        preenchimento_.descartar();
    });
    preenchimento_.definirLote([this] { abrirLote(); }, [this] { fecharLote(); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { emit itemClicado(indexOfTopLevelItem(it)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it, int) { emit itemClicadoDuplo(indexOfTopLevelItem(it)); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (!ordenarPeloCabecalho_)
            return;
        const Qt::SortOrder ordem = (c == colunaOrdenada_ && ordem_ == Qt::AscendingOrder)
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        ordenarPorColuna(c, ordem);
    });
}

// The tree's own destructor empties the model after this object's members are gone: its
// removals must no longer reach the key index.
ListaMarcavel::~ListaMarcavel()
{
    disconnect(model(), nullptr, this, nullptr);
    qDeleteAll(pendentes_);
}

void ListaMarcavel::definirColunas(const QStringList& titulos)
{
    setColumnCount(int(titulos.size()));
    setHeaderLabels(titulos);
}

void ListaMarcavel::definirLarguraColuna(int coluna, int twips)
{
    if (coluna < 0 || coluna >= columnCount())
        return;
    setColumnHidden(coluna, twips <= 0);
    if (twips > 0)
        setColumnWidth(coluna, twipsParaPixelsX(twips, this));
}

void ListaMarcavel::definirAlinhamentoColuna(int coluna, Qt::Alignment alinhamento)
{
    if (coluna < 0 || coluna >= columnCount())
        return;
    inserirPendentes();
    headerItem()->setTextAlignment(coluna, alinhamento | Qt::AlignVCenter);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(coluna, alinhamento | Qt::AlignVCenter);
    if (alinhamentos_.size() <= coluna)
        alinhamentos_.resize(coluna + 1);
    alinhamentos_[coluna] = int(alinhamento);
}

int ListaMarcavel::adicionarItem(const QString& chave, const QStringList& textos)
{
    completar();
    if (itensPorChave_.contains(chave))
        return -1;
    silenciar_ = true;
    auto* it = new QTreeWidgetItem;
    it->setData(0, kPapelChave, chave);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Unchecked);
    it->setData(0, kPapelMarcaAnterior, false);
    // From the last column back: the item sizes its columns once, not once per column.
    for (int c = std::min(int(textos.size()), columnCount()) - 1; c >= 0; --c) {
        it->setText(c, textos[c]);
        if (c < alinhamentos_.size() && alinhamentos_[c].isValid())
            it->setTextAlignment(c, Qt::Alignment(alinhamentos_[c].toInt()) | Qt::AlignVCenter);
    }
    itensPorChave_.insert(chave, it);
    if (lote_) {
        pendentes_.append(it);
        silenciar_ = false;
        return topLevelItemCount() + int(pendentes_.size()) - 1;
    }
    addTopLevelItem(it);
    silenciar_ = false;
    return topLevelItemCount() - 1;
}

void ListaMarcavel::fecharLote()
{
    inserirPendentes();
    lote_ = false;
}

void ListaMarcavel::inserirPendentes()
{
    if (pendentes_.isEmpty())
        return;
    const QList<QTreeWidgetItem*> itens = std::exchange(pendentes_, {});
    silenciar_ = true;
    addTopLevelItems(itens);
    silenciar_ = false;
}

QTreeWidgetItem* ListaMarcavel::itemNo(int indice) const
{
    const int naLista = topLevelItemCount();
    if (indice >= naLista && indice - naLista < pendentes_.size())
        return pendentes_[indice - naLista];
    return topLevelItem(indice);
}

void ListaMarcavel::limpar()
{
    silenciar_ = true;
    clear(); // the items set aside go with the reset
    itensPorChave_.clear();
    silenciar_ = false;
}

int ListaMarcavel::quantidade() const
{
    completar();
    return topLevelItemCount() + int(pendentes_.size());
}

int ListaMarcavel::indiceDaChave(const QString& chave) const
{
    completar();
    const QTreeWidgetItem* it = itensPorChave_.value(chave);
    if (it && !it->treeWidget())
        return topLevelItemCount() + int(pendentes_.indexOf(it));
    // The model's row of an item starts from the row it had last time: no walk over the list.
    return it ? indexFromItem(it).row() : -1;
}

void ListaMarcavel::esquecerLinhas(const QModelIndex& pai, int primeira, int ultima)
{
    if (pai.isValid())
        return;
    for (int i = primeira; i <= ultima; ++i)
        if (const QTreeWidgetItem* it = topLevelItem(i))
            itensPorChave_.remove(it->data(0, kPapelChave).toString());
}

QString ListaMarcavel::chave(int indice) const
{
    completar();
    const QTreeWidgetItem* it = itemNo(indice);
    return it ? it->data(0, kPapelChave).toString() : QString();
}

QString ListaMarcavel::texto(int indice, int coluna) const
{
    completar();
    const QTreeWidgetItem* it = itemNo(indice);
    return it ? it->text(coluna) : QString();
}

void ListaMarcavel::definirTexto(int indice, int coluna, const QString& t)
{
    completar();
    if (QTreeWidgetItem* it = itemNo(indice))
        it->setText(coluna, t);
}

void ListaMarcavel::definirCorTexto(int indice, int coluna, const QColor& cor)
{
    completar();
    if (QTreeWidgetItem* it = itemNo(indice))
        it->setForeground(coluna, cor);
}

bool ListaMarcavel::marcado(int indice) const
{
    completar();
    const_cast<ListaMarcavel*>(this)->inserirPendentes();
    const QTreeWidgetItem* it = topLevelItem(indice);
    return it && it->checkState(0) == Qt::Checked;
}

void ListaMarcavel::definirMarcado(int indice, bool m)
{
    completar();
    inserirPendentes(); // a tick is told through the model
    if (QTreeWidgetItem* it = topLevelItem(indice))
        it->setCheckState(0, m ? Qt::Checked : Qt::Unchecked);
}

void ListaMarcavel::marcarTodos(bool m)
{
    completar();
    inserirPendentes();
    for (int i = 0; i < topLevelItemCount(); ++i)
        definirMarcado(i, m);
}

QStringList ListaMarcavel::chavesMarcadas() const
{
    completar();
    const_cast<ListaMarcavel*>(this)->inserirPendentes();
    QStringList r;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (marcado(i))
            r << chave(i);
    return r;
}

int ListaMarcavel::quantidadeMarcados() const { return int(chavesMarcadas().size()); }

void ListaMarcavel::definirOrdenarPeloCabecalho(bool ordenar) { ordenarPeloCabecalho_ = ordenar; }

void ListaMarcavel::ordenarPorColuna(int coluna, Qt::SortOrder ordem)
{
    completar();
    if (coluna < 0 || coluna >= columnCount())
        return;
    inserirPendentes();
    colunaOrdenada_ = coluna;
    ordem_ = ordem;
    sortItems(coluna, ordem);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(coluna, ordem);
}

void ListaMarcavel::preencherAosPoucos(int quantidade, std::function<void(int)> preencher,
                                       std::function<void()> concluido)
{
    preenchimento_.iniciar(0, quantidade, std::move(preencher), std::move(concluido));
}

void ListaMarcavel::concluirPreenchimento() { preenchimento_.concluir(); }

void ListaMarcavel::completar() const { const_cast<ListaMarcavel*>(this)->concluirPreenchimento(); }

void ListaMarcavel::aoMudarItem(QTreeWidgetItem* item, int coluna)
{
    if (silenciar_ || coluna != 0)
        return;
    const bool agora = item->checkState(0) == Qt::Checked;
    if (item->data(0, kPapelMarcaAnterior).toBool() == agora)
        return;
    silenciar_ = true;
    item->setData(0, kPapelMarcaAnterior, agora);
    silenciar_ = false;
    emit itemMarcado(indexOfTopLevelItem(item), agora);
}

} // namespace ui
