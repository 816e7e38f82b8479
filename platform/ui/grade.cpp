#include "platform/ui/grade.h"

#include <QCollator>
#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "platform/ui/medidas.h"

namespace ui {

namespace {

constexpr int kPapelDadoLinha = Qt::UserRole + 1;

} // namespace

Grade::Grade(QWidget* pai) : QTableWidget(pai)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setColumnCount(2);
    setRowCount(1);
    larguras_.fill(-1, 2);
    preenchimento_.definirLote([this] { abrirLote(); }, [this] { fecharLote(); });

    connect(this, &QTableWidget::cellClicked, this,
            [this](int r, int c) { aoClicarCelula(r, c, false); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { aoClicarCelula(r, c, true); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { aoClicarCabecalho(c, false); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { aoClicarCabecalho(c, true); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (movendo_ || r < 0)
            return;
        linha_ = r + linhasFixas_;
        coluna_ = std::max(c, 0);
        emit linhaColunaMudou();
    });
}

int Grade::linhas() const { return rowCount() + linhasFixas_; }

void Grade::definirLinhas(int n)
{
    descartarPreenchimento();
    fecharLote();
    setRowCount(std::max(n - linhasFixas_, 0));
    if (linha_ >= linhas())
        linha_ = std::max(linhas() - 1, 0);
}

void Grade::definirColunas(int n)
{
    fecharLote();
    const int antes = columnCount();
    setColumnCount(std::max(n, 0));
    larguras_.resize(columnCount());
    for (int c = antes; c < columnCount(); ++c) {
        larguras_[c] = -1;
        setColumnHidden(c, false);
    }
    if (coluna_ >= columnCount())
        coluna_ = std::max(columnCount() - 1, 0);
}

void Grade::definirLinhasFixas(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == linhasFixas_)
        return;
    fecharLote();
    const int total = linhas();
    if (n == 1) {
        // Row 0 moves from the table into the header.
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = rowCount() > 0 ? takeItem(0, c) : nullptr;
            setHorizontalHeaderItem(c, it ? it : new QTableWidgetItem);
        }
        if (rowCount() > 0)
            removeRow(0);
        linhasFixas_ = 1;
        horizontalHeader()->show();
    } else {
        insertRow(0);
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = takeHorizontalHeaderItem(c);
            setItem(0, c, it ? it : new QTableWidgetItem);
        }
        linhasFixas_ = 0;
        horizontalHeader()->hide();
    }
    definirLinhas(total);
}

QTableWidgetItem* Grade::celula(int l, int c, bool criar) const
{
    if (l < 0 || c < 0 || c >= columnCount() || l >= linhas())
        return nullptr;
    auto* self = const_cast<Grade*>(this);
    if (preenchimento_.ativo() && !preenchimento_.dentro() && l >= preenchimento_.proxima())
        self->concluirPreenchimento();
    if (criar)
        self->contarNoLote(l);
    if (l < linhasFixas_) {
        QTableWidgetItem* it = horizontalHeaderItem(c);
        if (!it && criar) {
            it = new QTableWidgetItem;
            it->setTextAlignment(horizontalHeader()->defaultAlignment());
            self->setHorizontalHeaderItem(c, it);
        }
        return it;
    }
    QTableWidgetItem* it = item(linhaTabela(l), c);
    if (!it && criar) {
        // No alignment of its own: the view draws it left and centred, as it reads back.
        it = new QTableWidgetItem;
        self->setItem(linhaTabela(l), c, it);
    }
    return it;
}

QString Grade::textoMatriz(int l, int c) const
{
    const QTableWidgetItem* it = celula(l, c, false);
    return it ? it->text() : QString();
}

void Grade::definirTextoMatriz(int l, int c, const QString& texto)
{
    // A new data cell is made whole before it goes in: one change for the model, not two.
    if (l >= linhasFixas_ && !celula(l, c, false) && c >= 0 && c < columnCount() && l < linhas()) {
        auto* it = new QTableWidgetItem(texto);
        contarNoLote(l);
        setItem(linhaTabela(l), c, it);
        return;
    }
    if (QTableWidgetItem* it = celula(l, c, true))
        it->setText(texto);
}

long Grade::dadoLinha(int l) const
{
    const QTableWidgetItem* it = celula(l, 0, false);
    return it ? long(it->data(kPapelDadoLinha).toLongLong()) : 0;
}

void Grade::definirDadoLinha(int l, long dado)
{
    if (QTableWidgetItem* it = celula(l, 0, true))
        it->setData(kPapelDadoLinha, QVariant::fromValue<qlonglong>(dado));
}

void Grade::limpar()
{
    descartarPreenchimento();
    for (int l = 0; l < linhas(); ++l)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = celula(l, c, false))
                it->setText(QString());
}

int Grade::adicionarLinha(const QString& celulas, int l)
{
    concluirPreenchimento();
    fecharLote();
    if (l < linhasFixas_ || l > linhas())
        l = linhas();
    insertRow(linhaTabela(l));
    const QStringList partes = celulas.split(QLatin1Char('\t'));
    for (int c = 0; c < partes.size() && c < columnCount(); ++c)
        definirTextoMatriz(l, c, partes[c]);
    return l;
}

void Grade::removerLinha(int l)
{
    concluirPreenchimento();
    fecharLote();
    if (l >= linhasFixas_ && l < linhas())
        removeRow(linhaTabela(l));
}

void Grade::definirLarguraColuna(int c, int twips)
{
    if (c < 0 || c >= columnCount())
        return;
    larguras_.resize(columnCount());
    larguras_[c] = twips;
    if (twips <= 0) {
        setColumnHidden(c, true);
        return;
    }
    setColumnHidden(c, false);
    setColumnWidth(c, twipsParaPixelsX(twips, this));
}

int Grade::larguraColuna(int c) const
{
    if (c < 0 || c >= columnCount())
        return 0;
    if (c < larguras_.size() && larguras_[c] >= 0)
        return larguras_[c];
    return isColumnHidden(c) ? 0 : pixelsParaTwipsX(columnWidth(c), this);
}

void Grade::definirAlinhamentoColuna(int c, Qt::Alignment alinhamento)
{
    for (int l = linhasFixas_; l < linhas(); ++l)
        definirAlinhamentoCelula(l, c, alinhamento);
}

void Grade::definirAlinhamentoCelula(int l, int c, Qt::Alignment alinhamento)
{
    if (QTableWidgetItem* it = celula(l, c, true)) {
        if (!(alinhamento & Qt::AlignVertical_Mask))
            alinhamento |= Qt::AlignVCenter;
        it->setTextAlignment(alinhamento);
    }
}

Qt::Alignment Grade::alinhamentoCelula(int l, int c) const
{
    const QTableWidgetItem* it = celula(l, c, false);
    const QVariant alinhamento = it ? it->data(Qt::TextAlignmentRole) : QVariant();
    return alinhamento.isValid() ? Qt::Alignment(alinhamento.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
}

void Grade::definirNegritoCelula(int l, int c, bool negrito)
{
    if (QTableWidgetItem* it = celula(l, c, true)) {
        QFont f = it->font();
        f.setBold(negrito);
        it->setFont(f);
    }
}

bool Grade::negritoCelula(int l, int c) const
{
    const QTableWidgetItem* it = celula(l, c, false);
    return it && it->font().bold();
}

void Grade::definirNegritoLinha(int l, bool negrito)
{
    for (int c = 0; c < columnCount(); ++c)
        definirNegritoCelula(l, c, negrito);
}

void Grade::definirCorFundoCelula(int l, int c, const QColor& cor)
{
    if (QTableWidgetItem* it = celula(l, c, true))
        it->setBackground(cor);
}

QColor Grade::corFundoCelula(int l, int c) const
{
    const QTableWidgetItem* it = celula(l, c, false);
    if (it && it->background().style() != Qt::NoBrush)
        return it->background().color();
    return palette().color(QPalette::Base);
}

void Grade::definirCorTextoCelula(int l, int c, const QColor& cor)
{
    if (QTableWidgetItem* it = celula(l, c, true))
        it->setForeground(cor);
}

QColor Grade::corTextoCelula(int l, int c) const
{
    const QTableWidgetItem* it = celula(l, c, false);
    if (it && it->foreground().style() != Qt::NoBrush)
        return it->foreground().color();
    return palette().color(QPalette::Text);
}

void Grade::definirCorFundoLinha(int l, const QColor& cor, int aPartirDaColuna)
{
    for (int c = std::max(aPartirDaColuna, 0); c < columnCount(); ++c)
        definirCorFundoCelula(l, c, cor);
}

void Grade::definirCorTextoLinha(int l, const QColor& cor, int aPartirDaColuna)
{
    for (int c = std::max(aPartirDaColuna, 0); c < columnCount(); ++c)
        definirCorTextoCelula(l, c, cor);
}

void Grade::definirSelecaoPorLinha(bool porLinha)
{
    setSelectionBehavior(porLinha ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Grade::definirLinha(int l)
{
    if (l < 0 || l >= linhas())
        return;
    linha_ = l;
    movendo_ = true;
    if (l >= linhasFixas_ && coluna_ < columnCount())
        setCurrentCell(linhaTabela(l), coluna_);
    else
        clearSelection();
    movendo_ = false;
}

void Grade::definirColuna(int c)
{
    if (c < 0 || c >= columnCount())
        return;
    coluna_ = c;
    movendo_ = true;
    if (linha_ >= linhasFixas_ && linha_ < linhas())
        setCurrentCell(linhaTabela(linha_), c);
    movendo_ = false;
}

int Grade::linhaTopo() const
{
    const int r = rowAt(0);
    return r < 0 ? linhasFixas_ : r + linhasFixas_;
}

void Grade::definirLinhaTopo(int l)
{
    if (l < linhasFixas_ || l >= linhas() || columnCount() == 0)
        return;
    int c = 0;
    while (c < columnCount() - 1 && isColumnHidden(c))
        ++c;
    scrollTo(model()->index(linhaTabela(l), c), QAbstractItemView::PositionAtTop);
}

double Grade::numeroDoTexto(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) > 1) {
        t.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

void Grade::ordenar(int coluna, Ordem ordem)
{
    concluirPreenchimento();
    fecharLote();
    if (coluna < 0 || coluna >= columnCount())
        return;
    const int primeira = std::max(linhasFixas_, 1);
    const int total = linhas();
    if (total - primeira < 2)
        return;

    struct Linha {
        std::vector<QTableWidgetItem*> celulas;
        QString texto;
        double numero = 0;
    };
    std::vector<Linha> lista;
    lista.reserve(size_t(total - primeira));
    for (int l = primeira; l < total; ++l) {
        Linha ln;
        ln.texto = textoMatriz(l, coluna);
        ln.numero = numeroDoTexto(ln.texto);
        for (int c = 0; c < columnCount(); ++c)
            ln.celulas.push_back(takeItem(linhaTabela(l), c));
        lista.push_back(std::move(ln));
    }

    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    colacao.setNumericMode(false);
    const bool numerica = ordem == Ordem::NumeroCrescente || ordem == Ordem::NumeroDecrescente;
    const bool decrescente = ordem == Ordem::TextoDecrescente || ordem == Ordem::NumeroDecrescente;
    std::stable_sort(lista.begin(), lista.end(), [&](const Linha& a, const Linha& b) {
        if (numerica)
            return decrescente ? b.numero < a.numero : a.numero < b.numero;
        const int r = colacao.compare(a.texto, b.texto);
        return decrescente ? r > 0 : r < 0;
    });

    int l = primeira;
    for (Linha& ln : lista) {
        for (int c = 0; c < int(ln.celulas.size()); ++c)
            if (ln.celulas[size_t(c)])
                setItem(linhaTabela(l), c, ln.celulas[size_t(c)]);
        ++l;
    }
}

int Grade::localizar(int coluna, const QString& trecho, int aPartirDe) const
{
    if (trecho.isEmpty())
        return -1;
    for (int l = std::max(aPartirDe, 0); l < linhas(); ++l)
        if (textoMatriz(l, coluna).contains(trecho, Qt::CaseInsensitive))
            return l;
    return -1;
}

void Grade::irParaLinha(int l)
{
    if (l < linhasFixas_ || l >= linhas())
        return;
    definirLinha(l);
    definirLinhaTopo(l);
    clearSelection();
    if (columnCount() > 0)
        setRangeSelected(QTableWidgetSelectionRange(linhaTabela(l), 0, linhaTabela(l),
                                                    columnCount() - 1),
                         true);
}

void Grade::aoClicarCelula(int r, int c, bool duplo)
{
    linhaMouse_ = r + linhasFixas_;
    colunaMouse_ = c;
    linha_ = linhaMouse_;
    coluna_ = c;
    if (duplo)
        emit cliqueDuplo();
    else
        emit clique();
}

void Grade::preencherAosPoucos(int primeira, int quantidade, std::function<void(int)> preencher,
                              std::function<void()> concluido)
{
    preenchimento_.iniciar(primeira, std::min(primeira + std::max(quantidade, 0), linhas()), std::move(preencher),
                           std::move(concluido));
}

void Grade::concluirPreenchimento() { preenchimento_.concluir(); }

void Grade::descartarPreenchimento() { preenchimento_.descartar(); }

void Grade::abrirLote()
{
    if (lote_)
        return;
    lote_ = true;
    loteCabecalho_ = false;
    loteDe_ = rowCount();
    loteAte_ = -1;
    sinaisAntes_ = model()->blockSignals(true);
}

void Grade::contarNoLote(int l)
{
    if (!lote_)
        return;
    if (l < linhasFixas_) {
        loteCabecalho_ = true;
        return;
    }
    loteDe_ = std::min(loteDe_, linhaTabela(l));
    loteAte_ = std::max(loteAte_, linhaTabela(l));
}

void Grade::fecharLote()
{
    if (!lote_)
        return;
    lote_ = false;
    QAbstractItemModel* m = model();
    m->blockSignals(sinaisAntes_);
    const int ultima = std::min(loteAte_, rowCount() - 1);
    if (columnCount() > 0 && ultima >= loteDe_)
        emit m->dataChanged(m->index(loteDe_, 0), m->index(ultima, columnCount() - 1));
    if (columnCount() > 0 && loteCabecalho_)
        emit m->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void Grade::aoClicarCabecalho(int c, bool duplo)
{
    // The header row reads as row 0, whose key cell is empty.
    linhaMouse_ = 0;
    colunaMouse_ = c;
    linha_ = 0;
    coluna_ = c;
    if (duplo)
        emit cliqueDuplo();
    else
        emit clique();
}

} // namespace ui
