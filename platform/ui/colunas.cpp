#include "platform/ui/colunas.h"

#include "platform/ui/medidas.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QHeaderView* cabecalhoDe(const QAbstractItemView* vista)
{
    if (const auto* arvore = qobject_cast<const QTreeView*>(vista))
        return arvore->header();
    if (const auto* tabela = qobject_cast<const QTableView*>(vista))
        return tabela->horizontalHeader();
    return nullptr;
}

// What the item views' delegate asks for a cell showing only this text.
int larguraCelula(const QAbstractItemView* vista, const QString& texto)
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(vista);
    opcao.font = vista->font();
    opcao.fontMetrics = vista->fontMetrics();
    opcao.features = QStyleOptionViewItem::HasDisplay;
    opcao.text = texto;
    return vista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcao, QSize(), vista).width();
}

} // namespace

int twipsParaColuna(const QAbstractItemView* vista, int coluna, const QStringList& textos, int minimoTwips)
{
    int pixels = 0;
    if (const QHeaderView* cabecalho = cabecalhoDe(vista))
        pixels = cabecalho->sectionSizeHint(coluna);
    for (const QString& t : textos) pixels = std::max(pixels, larguraCelula(vista, t));
    const double dpi = vista->logicalDpiX() > 0 ? vista->logicalDpiX() : 96.0;
    return std::max(minimoTwips, int(std::ceil(pixels * kTwipsPorPolegada / dpi)));
}

void esticarColuna(QAbstractItemView* vista, int coluna, int minimoTwips)
{
    QHeaderView* cabecalho = cabecalhoDe(vista);
    if (!cabecalho)
        return;
    int colunas = twipsParaPixelsX(minimoTwips, vista);
    for (int c = 0; c < cabecalho->count(); ++c)
        if (c != coluna && !cabecalho->isSectionHidden(c))
            colunas += cabecalho->sectionSize(c);
    cabecalho->setSectionResizeMode(coluna, QHeaderView::Stretch);
    // Room for the vertical scroll bar too: a long list must not squeeze the columns.
    const int barra = vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    vista->setMinimumWidth(colunas + 2 * vista->frameWidth() + barra);
}

} // namespace ui
