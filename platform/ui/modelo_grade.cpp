#include "platform/ui/modelo_grade.h"

#include <QBrush>
#include <algorithm>

namespace ui {

ModeloGrade::ModeloGrade(QObject* pai) : QAbstractTableModel(pai), dados_(1, 0), linhas_(1) {}

void ModeloGrade::definirLinhas(int n)
{
    n = std::max(n, fixas_);
    if (n == linhas_) return;
    const int vistasAntes = std::max(linhas_ - fixas_, 0), vistasDepois = n - fixas_;
    const auto redimensionar = [&] {
        celulas_.resize(size_t(n) * size_t(colunas_));
        dados_.resize(size_t(n), 0);
        linhas_ = n;
    };
    if (vistasDepois > vistasAntes) {
        beginInsertRows({}, vistasAntes, vistasDepois - 1);
        redimensionar();
        endInsertRows();
    } else if (vistasDepois < vistasAntes) {
        beginRemoveRows({}, vistasDepois, vistasAntes - 1);
        redimensionar();
        endRemoveRows();
    } else {
        redimensionar();
    }
}

void ModeloGrade::definirColunas(int n)
{
    n = std::max(n, 0);
    if (n == colunas_) return;
    const bool mais = n > colunas_;
    if (mais)
        beginInsertColumns({}, colunas_, n - 1);
    else
        beginRemoveColumns({}, n, colunas_ - 1);
    std::vector<Celula> novas(size_t(linhas_) * size_t(n));
    const int manter = std::min(n, colunas_);
    for (int l = 0; l < linhas_; ++l)
        for (int c = 0; c < manter; ++c) novas[size_t(l) * size_t(n) + size_t(c)] = std::move(celula(l, c));
    celulas_ = std::move(novas);
    colunas_ = n;
    if (mais)
        endInsertColumns();
    else
        endRemoveColumns();
}

void ModeloGrade::definirFixas(int n)
{
    beginResetModel();
    fixas_ = std::clamp(n, 0, 1);
    if (linhas_ < fixas_) {
        celulas_.resize(size_t(fixas_) * size_t(colunas_));
        dados_.resize(size_t(fixas_), 0);
        linhas_ = fixas_;
    }
    endResetModel();
}

void ModeloGrade::inserirLinha(int l)
{
    l = std::clamp(l, fixas_, linhas_);
    beginInsertRows({}, l - fixas_, l - fixas_);
    celulas_.insert(celulas_.begin() + std::ptrdiff_t(l) * colunas_, size_t(colunas_), Celula{});
    dados_.insert(dados_.begin() + l, 0);
    ++linhas_;
    endInsertRows();
}

void ModeloGrade::removerLinha(int l)
{
    if (l < fixas_ || l >= linhas_) return;
    beginRemoveRows({}, l - fixas_, l - fixas_);
    const auto inicio = celulas_.begin() + std::ptrdiff_t(l) * colunas_;
    celulas_.erase(inicio, inicio + colunas_);
    dados_.erase(dados_.begin() + l);
    --linhas_;
    endRemoveRows();
}

void ModeloGrade::reordenar(int de, const std::vector<int>& ordem)
{
    std::vector<Celula> celulas(ordem.size() * size_t(colunas_));
    std::vector<long> dados(ordem.size());
    for (size_t i = 0; i < ordem.size(); ++i) {
        for (int c = 0; c < colunas_; ++c) celulas[i * size_t(colunas_) + size_t(c)] = std::move(celula(ordem[i], c));
        dados[i] = dados_[size_t(ordem[i])];
    }
    std::move(celulas.begin(), celulas.end(), celulas_.begin() + std::ptrdiff_t(de) * colunas_);
    std::copy(dados.begin(), dados.end(), dados_.begin() + de);
    avisarLinhas(de, de + int(ordem.size()) - 1);
}

void ModeloGrade::avisarLinhas(int de, int ate)
{
    if (colunas_ == 0) return;
    if (de < fixas_) {
        avisarCabecalho();
        de = fixas_;
    }
    ate = std::min(ate, linhas_ - 1);
    if (ate >= de) emit dataChanged(index(de - fixas_, 0), index(ate - fixas_, colunas_ - 1));
}

void ModeloGrade::avisarCelula(int l, int c)
{
    if (l < fixas_)
        emit headerDataChanged(Qt::Horizontal, c, c);
    else
        emit dataChanged(index(l - fixas_, c), index(l - fixas_, c));
}

void ModeloGrade::avisarCabecalho()
{
    if (colunas_ > 0) emit headerDataChanged(Qt::Horizontal, 0, colunas_ - 1);
}

int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_ - fixas_; }

int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloGrade::papelDaCelula(const Celula& c, int papel) const
{
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole: return c.texto;
    case Qt::TextAlignmentRole: return c.alinhamento ? QVariant(int(c.alinhamento)) : QVariant();
    case Qt::FontRole:
        if (c.negrito) {
            QFont f;
            f.setBold(c.negrito == 2);
            return f;
        }
        return {};
    case Qt::BackgroundRole: return c.temFundo ? QVariant(QBrush(c.fundo)) : QVariant();
    case Qt::ForegroundRole: return c.temFrente ? QVariant(QBrush(c.frente)) : QVariant();
    default: return {};
    }
}

QVariant ModeloGrade::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || i.row() >= linhas_ - fixas_ || i.column() >= colunas_) return {};
    return papelDaCelula(celula(i.row() + fixas_, i.column()), papel);
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || fixas_ == 0 || linhas_ == 0 || secao < 0 || secao >= colunas_) return {};
    return papelDaCelula(celula(0, secao), papel);
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& i) const
{
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
