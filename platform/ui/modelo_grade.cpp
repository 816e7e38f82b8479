#include "platform/ui/modelo_grade.h"

#include <QBrush>
#include <algorithm>

namespace ui {

ModeloGrade::ModeloGrade(QObject* pai) : QAbstractTableModel(pai), dados_(1, 0), linhas_(1) {}

void ModeloGrade::definirLinhas(int n)
{
    n = std::max(n, fixas_);
    soltarFonte(n);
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
    soltarFonte(linhas_);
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
    soltarFonte(linhas_);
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
    soltarFonte(linhas_);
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
    soltarFonte(linhas_);
    beginRemoveRows({}, l - fixas_, l - fixas_);
    const auto inicio = celulas_.begin() + std::ptrdiff_t(l) * colunas_;
    celulas_.erase(inicio, inicio + colunas_);
    dados_.erase(dados_.begin() + l);
    --linhas_;
    endRemoveRows();
}

void ModeloGrade::reordenar(int de, const std::vector<int>& ordem)
{
    soltarFonte(linhas_);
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

void ModeloGrade::definirFonte(int quantidade, Fonte preencher)
{
    soltarFonte(fixas_);
    beginResetModel();
    celulas_.resize(size_t(fixas_) * size_t(colunas_));
    celulas_.shrink_to_fit();
    dados_.resize(size_t(fixas_));
    dados_.resize(size_t(fixas_) + size_t(std::max(quantidade, 0)), 0);
    feitas_.resize(size_t(std::max(quantidade, 0)));
    fonte_ = std::move(preencher);
    linhas_ = fixas_ + std::max(quantidade, 0);
    endResetModel();
}

ModeloGrade::Celula* ModeloGrade::linhaDaFonte(int l)
{
    std::unique_ptr<Celula[]>& feita = feitas_[size_t(l - fixas_)];
    if (!feita) {
        feita = std::make_unique<Celula[]>(size_t(colunas_));
        fonte_(l - fixas_, feita.get());
    }
    return feita.get();
}

void ModeloGrade::soltarFonte(int manter)
{
    if (!fonte_) return;
    const int m = std::clamp(manter, fixas_, linhas_);
    const bool saem = m < linhas_;
    if (saem) beginRemoveRows({}, m - fixas_, linhas_ - fixas_ - 1);
    std::vector<Celula> bloco(size_t(m) * size_t(colunas_));
    for (int l = 0; l < m; ++l) {
        Celula* origem = l < fixas_ ? celulas_.data() + std::ptrdiff_t(l) * colunas_ : linhaDaFonte(l);
        std::move(origem, origem + colunas_, bloco.begin() + std::ptrdiff_t(l) * colunas_);
    }
    celulas_ = std::move(bloco);
    dados_.resize(size_t(m));
    fonte_ = {};
    feitas_.clear();
    feitas_.shrink_to_fit();
    linhas_ = m;
    if (saem) endRemoveRows();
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
