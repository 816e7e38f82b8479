#include "platform/ui/modelolistamarcavel.h"

#include <QBrush>
#include <algorithm>
#include <numeric>

namespace ui {

void ModeloListaMarcavel::definirTitulos(const QStringList& titulos)
{
    const int antes = int(titulos_.size()), depois = int(titulos.size());
    if (depois > antes) {
        beginInsertColumns({}, antes, depois - 1);
        titulos_ = titulos;
        endInsertColumns();
    } else if (depois < antes) {
        beginRemoveColumns({}, depois, antes - 1);
        titulos_ = titulos;
        endRemoveColumns();
    } else {
        titulos_ = titulos;
    }
    if (depois > 0) emit headerDataChanged(Qt::Horizontal, 0, depois - 1);
}

void ModeloListaMarcavel::definirAlinhamento(int coluna, Qt::Alignment alinhamento)
{
    if (coluna < 0 || coluna >= columnCount()) return;
    if (alinhamentos_.size() <= coluna) alinhamentos_.resize(coluna + 1);
    alinhamentos_[coluna] = int(alinhamento | Qt::AlignVCenter);
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
    if (mostradas_ > 0) emit dataChanged(index(0, coluna), index(mostradas_ - 1, coluna), {Qt::TextAlignmentRole});
}

QVariant ModeloListaMarcavel::alinhamento(int coluna) const
{
    if (coluna < alinhamentos_.size() && alinhamentos_[coluna] != 0) return alinhamentos_[coluna];
    return {};
}

int ModeloListaMarcavel::adicionar(const QString& chave, const QStringList& textos)
{
    const int linha = int(linhas_.size());
    // One look-up: the key's place is made when it is new.
    const qsizetype chaves = indices_.size();
    int& indice = indices_[chave];
    if (indices_.size() == chaves) return -1;
    indice = linha;
    // The caller's list is shared, not copied, unless it runs past the last column.
    linhas_.append({chave, textos.size() > columnCount() ? textos.mid(0, columnCount()) : textos});
    if (!lote_) mostrarPendentes();
    return linha;
}

void ModeloListaMarcavel::fecharLote()
{
    mostrarPendentes();
    lote_ = false;
}

void ModeloListaMarcavel::mostrarPendentes()
{
    const int total = int(linhas_.size());
    if (total == mostradas_) return;
    beginInsertRows({}, mostradas_, total - 1);
    mostradas_ = total;
    endInsertRows();
}

void ModeloListaMarcavel::limpar()
{
    beginResetModel();
    linhas_.clear();
    indices_.clear();
    cores_.clear();
    mostradas_ = 0;
    endResetModel();
}

QString ModeloListaMarcavel::chave(int linha) const
{
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].chave : QString();
}

QString ModeloListaMarcavel::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas_.size() || coluna < 0) return {};
    const QStringList& textos = linhas_[linha].textos;
    return coluna < textos.size() ? textos[coluna] : QString();
}

void ModeloListaMarcavel::avisarCelula(int linha, int coluna, int papel)
{
    if (linha < mostradas_ && coluna < columnCount())
        emit dataChanged(index(linha, coluna), index(linha, coluna), {papel});
}

void ModeloListaMarcavel::definirTexto(int linha, int coluna, const QString& texto)
{
    if (linha < 0 || linha >= linhas_.size() || coluna < 0) return;
    QStringList& textos = linhas_[linha].textos;
    if (textos.size() <= coluna) textos.resize(coluna + 1);
    textos[coluna] = texto;
    avisarCelula(linha, coluna, Qt::DisplayRole);
}

void ModeloListaMarcavel::definirCorTexto(int linha, int coluna, const QColor& cor)
{
    if (linha < 0 || linha >= linhas_.size() || coluna < 0) return;
    if (cores_.size() <= coluna) cores_.resize(coluna + 1);
    QList<QColor>& cores = cores_[coluna];
    if (cores.size() <= linha) cores.resize(linhas_.size());
    cores[linha] = cor;
    avisarCelula(linha, coluna, Qt::ForegroundRole);
}

bool ModeloListaMarcavel::marcado(int linha) const
{
    return linha >= 0 && linha < linhas_.size() && linhas_[linha].marcado;
}

void ModeloListaMarcavel::definirMarcado(int linha, bool marcado)
{
    if (linha < 0 || linha >= linhas_.size() || linhas_[linha].marcado == marcado) return;
    linhas_[linha].marcado = marcado;
    avisarCelula(linha, 0, Qt::CheckStateRole);
    emit marcaMudou(linha, marcado);
}

void ModeloListaMarcavel::marcarTodos(bool marcado)
{
    // One notice to the views for the column; each row that changes is still told on its own.
    for (int i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].marcado == marcado) continue;
        linhas_[i].marcado = marcado;
        emit marcaMudou(i, marcado);
    }
    if (mostradas_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(mostradas_ - 1, 0), {Qt::CheckStateRole});
}

QStringList ModeloListaMarcavel::chavesMarcadas() const
{
    QStringList r;
    for (const Linha& l : linhas_)
        if (l.marcado) r << l.chave;
    return r;
}

void ModeloListaMarcavel::ordenar(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= columnCount()) return;
    mostrarPendentes();
    const int n = int(linhas_.size());
    const QString vazio;
    const auto textoDe = [&](int l) -> const QString& {
        const QStringList& t = linhas_[l].textos;
        return coluna < t.size() ? t[coluna] : vazio;
    };
    QList<int> origem(n); // origem[nova] = the row's place before the sort
    std::iota(origem.begin(), origem.end(), 0);
    std::stable_sort(origem.begin(), origem.end(), [&](int a, int b) {
        return ordem == Qt::AscendingOrder ? QString::localeAwareCompare(textoDe(a), textoDe(b)) < 0
                                           : QString::localeAwareCompare(textoDe(b), textoDe(a)) < 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<Linha> linhas;
    linhas.reserve(n);
    for (int l : origem) linhas.append(std::move(linhas_[l]));
    linhas_ = std::move(linhas);
    for (QList<QColor>& cores : cores_) {
        if (cores.isEmpty()) continue;
        cores.resize(n);
        QList<QColor> novas(n);
        for (int i = 0; i < n; ++i) novas[i] = cores[origem[i]];
        cores = std::move(novas);
    }
    QList<int> destino(n);
    for (int i = 0; i < n; ++i) {
        destino[origem[i]] = i;
        indices_[linhas_[i].chave] = i;
    }
    // The current row and the selection stay on their rows.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    depois.reserve(antes.size());
    for (const QModelIndex& i : antes) depois << index(destino[i.row()], i.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ModeloListaMarcavel::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : mostradas_; }

int ModeloListaMarcavel::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(titulos_.size()); }

QVariant ModeloListaMarcavel::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= mostradas_) return {};
    const int linha = indice.row(), coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole: {
        const QStringList& textos = linhas_[linha].textos;
        return coluna < textos.size() ? QVariant(textos[coluna]) : QVariant();
    }
    case Qt::CheckStateRole:
        if (coluna == 0) return int(linhas_[linha].marcado ? Qt::Checked : Qt::Unchecked);
        return {};
    case Qt::TextAlignmentRole: return alinhamento(coluna);
    case Qt::ForegroundRole:
        if (coluna < cores_.size() && linha < cores_[coluna].size() && cores_[coluna][linha].isValid())
            return QBrush(cores_[coluna][linha]);
        return {};
    default: return {};
    }
}

bool ModeloListaMarcavel::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    // The user's tick: the view's check box asks for it here.
    if (!indice.isValid() || indice.column() != 0 || papel != Qt::CheckStateRole || indice.row() >= mostradas_)
        return false;
    definirMarcado(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ModeloListaMarcavel::flags(const QModelIndex& indice) const
{
    if (!indice.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return indice.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
}

QVariant ModeloListaMarcavel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= titulos_.size()) return {};
    if (papel == Qt::DisplayRole) return titulos_[secao];
    if (papel == Qt::TextAlignmentRole) return alinhamento(secao);
    return {};
}

} // namespace ui
