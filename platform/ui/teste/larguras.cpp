#include "platform/ui/teste/larguras.h"

#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace ui::teste {

namespace {

bool mostrado(const QWidget* w, const QWidget* janela)
{
    for (; w && w != janela; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

} // namespace

AreaMdiMaximizada::AreaMdiMaximizada() : janela_(std::make_unique<QMainWindow>())
{
    auto* area = new QMdiArea(janela_.get());
    janela_->setCentralWidget(area);
    janela_->showMaximized();
    processarEventos();
    definirAreaMdi(area);
}

AreaMdiMaximizada::~AreaMdiMaximizada() { definirAreaMdi(nullptr); }

void esperarColunasInteiras(const QAbstractItemView* vista, const QStringList& linha)
{
    const QHeaderView* cabecalho = nullptr;
    if (const auto* arvore = qobject_cast<const QTreeView*>(vista))
        cabecalho = arvore->header();
    else if (const auto* tabela = qobject_cast<const QTableView*>(vista))
        cabecalho = tabela->horizontalHeader();
    ASSERT_NE(cabecalho, nullptr);
    const QFontMetrics letrasCabecalho(cabecalho->font()), letras(vista->font());
    const int margemCabecalho = vista->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    const int margem = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        const QString titulo = vista->model()->headerData(c, Qt::Horizontal).toString();
        const int largura = cabecalho->sectionSize(c);
        EXPECT_GE(largura, letrasCabecalho.horizontalAdvance(titulo) + 2 * margemCabecalho)
            << "cabeçalho \"" << titulo.toStdString() << "\"";
        const QString texto = c < linha.size() ? linha[c] : QString();
        EXPECT_GE(largura, letras.horizontalAdvance(texto) + 2 * margem)
            << "coluna \"" << titulo.toStdString() << "\": \"" << texto.toStdString() << "\"";
    }
}

void esperarCombosInteiros(const QWidget* janela)
{
    for (const QComboBox* combo : janela->findChildren<QComboBox*>()) {
        if (!mostrado(combo, janela))
            continue;
        QStyleOptionComboBox opcao;
        opcao.initFrom(combo);
        opcao.editable = combo->isEditable();
        const QRect campo =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_GE(campo.width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
                << combo->objectName().toStdString() << ": \"" << combo->itemText(i).toStdString() << "\"";
    }
}

void esperarBotoesNaTela(const QWidget* janela)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!mostrado(b, janela))
            continue;
        const QRect onde(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(tela.contains(onde)) << b->objectName().toStdString() << " em " << onde.x() << "," << onde.y()
                                         << " " << onde.width() << "x" << onde.height();
    }
}

} // namespace ui::teste
