#include "platform/ui/listamarcavel.h"

#include <QHeaderView>
#include <utility>

#include "platform/ui/medidas.h"
#include "platform/ui/modelolistamarcavel.h"
#include "platform/ui/tratadores.h"

namespace ui {

ListaMarcavel::ListaMarcavel(QWidget* pai) : QTreeView(pai), modelo_(new ModeloListaMarcavel(this))
{
    setModel(modelo_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(modelo_, &ModeloListaMarcavel::marcaMudou, this, [this](int linha, bool marcado) {
        executarTratador([this, linha, marcado] { emit itemMarcado(linha, marcado); });
    });
    preenchimento_.definirLote([this] { modelo_->abrirLote(); }, [this] { modelo_->fecharLote(); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { executarTratador([this, l = i.row()] { emit itemClicado(l); }); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { executarTratador([this, l = i.row()] { emit itemClicadoDuplo(l); }); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (!ordenarPeloCabecalho_) return;
        const Qt::SortOrder ordem =
            (c == colunaOrdenada_ && ordem_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
        ordenarPorColuna(c, ordem);
    });
}

int ListaMarcavel::colunas() const { return modelo_->columnCount(); }

void ListaMarcavel::definirColunas(const QStringList& titulos) { modelo_->definirTitulos(titulos); }

void ListaMarcavel::definirLarguraColuna(int coluna, int twips)
{
    if (coluna < 0 || coluna >= colunas()) return;
    setColumnHidden(coluna, twips <= 0);
    if (twips > 0) setColumnWidth(coluna, twipsParaPixelsX(twips, this));
}

void ListaMarcavel::definirAlinhamentoColuna(int coluna, Qt::Alignment alinhamento)
{
    modelo_->definirAlinhamento(coluna, alinhamento);
}

int ListaMarcavel::adicionarItem(const QString& chave, const QStringList& textos)
{
    completar();
    return modelo_->adicionar(chave, textos);
}

void ListaMarcavel::limpar()
{
    preenchimento_.descartar();
    modelo_->limpar();
}

int ListaMarcavel::quantidade() const
{
    completar();
    return modelo_->quantidade();
}

int ListaMarcavel::indiceDaChave(const QString& chave) const
{
    completar();
    return modelo_->indiceDaChave(chave);
}

QString ListaMarcavel::chave(int indice) const
{
    completar();
    return modelo_->chave(indice);
}

QString ListaMarcavel::texto(int indice, int coluna) const
{
    completar();
    return modelo_->texto(indice, coluna);
}

void ListaMarcavel::definirTexto(int indice, int coluna, const QString& t)
{
    completar();
    modelo_->definirTexto(indice, coluna, t);
}

void ListaMarcavel::definirCorTexto(int indice, int coluna, const QColor& cor)
{
    completar();
    modelo_->definirCorTexto(indice, coluna, cor);
}

bool ListaMarcavel::marcado(int indice) const
{
    completar();
    return modelo_->marcado(indice);
}

void ListaMarcavel::definirMarcado(int indice, bool m)
{
    completar();
    modelo_->definirMarcado(indice, m);
}

void ListaMarcavel::marcarTodos(bool m)
{
    completar();
    modelo_->marcarTodos(m);
}

QStringList ListaMarcavel::chavesMarcadas() const
{
    completar();
    return modelo_->chavesMarcadas();
}

int ListaMarcavel::quantidadeMarcados() const { return int(chavesMarcadas().size()); }

void ListaMarcavel::definirOrdenarPeloCabecalho(bool ordenar) { ordenarPeloCabecalho_ = ordenar; }

void ListaMarcavel::ordenarPorColuna(int coluna, Qt::SortOrder ordem)
{
    completar();
    if (coluna < 0 || coluna >= colunas()) return;
    colunaOrdenada_ = coluna;
    ordem_ = ordem;
    modelo_->ordenar(coluna, ordem);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(coluna, ordem);
}

int ListaMarcavel::indiceAtual() const
{
    completar();
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void ListaMarcavel::definirAtual(int indice)
{
    completar();
    modelo_->mostrarPendentes(); // the row may be one of the run still being filled
    setCurrentIndex(indice >= 0 ? modelo_->index(indice, 0) : QModelIndex());
}

void ListaMarcavel::preencherAosPoucos(int quantidade, std::function<void(int)> preencher,
                                       std::function<void()> concluido)
{
    preenchimento_.iniciar(0, quantidade, std::move(preencher), std::move(concluido));
}

void ListaMarcavel::concluirPreenchimento() { preenchimento_.concluir(); }

void ListaMarcavel::completar() const { const_cast<ListaMarcavel*>(this)->concluirPreenchimento(); }

} // namespace ui
