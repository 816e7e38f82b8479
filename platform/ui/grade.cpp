#include "platform/ui/grade.h"

#include <QCollator>
#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "platform/ui/medidas.h"
#include "platform/ui/tratadores.h"

namespace ui {

Grade::Grade(QWidget* pai) : QTableView(pai), modelo_(new ModeloGrade(this))
{
    setModel(modelo_);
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
    modelo_->definirColunas(2);
    modelo_->definirLinhas(2);
    larguras_.fill(-1, 2);
    preenchimento_.definirLote([this] { abrirLote(); }, [this] { fecharLote(); });

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { aoClicarCelula(i.row(), i.column(), false); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { aoClicarCelula(i.row(), i.column(), true); });
    QHeaderView* cabecalho = horizontalHeader();
    connect(cabecalho, &QHeaderView::sectionClicked, this, [this](int c) { aoClicarCabecalho(c, false); });
    connect(cabecalho, &QHeaderView::sectionDoubleClicked, this, [this](int c) { aoClicarCabecalho(c, true); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                if (movendo_ || !atual.isValid()) return;
                linha_ = atual.row() + linhasFixas_;
                coluna_ = std::max(atual.column(), 0);
                executarTratador([this] { emit linhaColunaMudou(); });
            });
}

int Grade::linhas() const { return modelo_->linhas(); }

void Grade::definirLinhas(int n)
{
    descartarPreenchimento();
    fecharLote();
    modelo_->definirLinhas(std::max(n, linhasFixas_));
    if (linha_ >= linhas()) linha_ = std::max(linhas() - 1, 0);
}

void Grade::definirColunas(int n)
{
    fecharLote();
    const int antes = colunas();
    modelo_->definirColunas(std::max(n, 0));
    larguras_.resize(colunas());
    for (int c = antes; c < colunas(); ++c) {
        larguras_[c] = -1;
        setColumnHidden(c, false);
    }
    if (coluna_ >= colunas()) coluna_ = std::max(colunas() - 1, 0);
}

void Grade::definirLinhasFixas(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == linhasFixas_) return;
    fecharLote();
    // The rows stay where they are; only whether row 0 shows as the header changes.
    const QVector<int> larguras = larguras_;
    modelo_->definirFixas(n);
    linhasFixas_ = n;
    horizontalHeader()->setVisible(n == 1);
    for (int c = 0; c < colunas() && c < larguras.size(); ++c)
        if (larguras[c] >= 0) definirLarguraColuna(c, larguras[c]);
}

const ModeloGrade::Celula* Grade::lida(int l, int c) const
{
    if (l < 0 || c < 0 || c >= colunas() || l >= linhas()) return nullptr;
    if (preenchimento_.ativo() && !preenchimento_.dentro() && l >= preenchimento_.proxima())
        const_cast<Grade*>(this)->concluirPreenchimento();
    return &modelo_->celula(l, c);
}

ModeloGrade::Celula* Grade::escrita(int l, int c) { return const_cast<ModeloGrade::Celula*>(lida(l, c)); }

void Grade::mudou(int l, int c)
{
    if (lote_)
        contarNoLote(l);
    else
        modelo_->avisarCelula(l, c);
}

QString Grade::textoMatriz(int l, int c) const
{
    const ModeloGrade::Celula* celula = lida(l, c);
    return celula ? celula->texto : QString();
}

void Grade::definirTextoMatriz(int l, int c, const QString& texto)
{
    if (ModeloGrade::Celula* celula = escrita(l, c)) {
        celula->texto = texto;
        mudou(l, c);
    }
}

long Grade::dadoLinha(int l) const { return lida(l, 0) ? modelo_->dado(l) : 0; }

void Grade::definirDadoLinha(int l, long dado)
{
    if (lida(l, 0)) modelo_->definirDado(l, dado);
}

void Grade::limpar()
{
    descartarPreenchimento();
    fecharLote();
    for (int l = 0; l < linhas(); ++l)
        for (int c = 0; c < colunas(); ++c) modelo_->celula(l, c).texto.clear();
    modelo_->avisarLinhas(0, linhas() - 1);
}

void Grade::esvaziar()
{
    descartarPreenchimento();
    fecharLote();
    for (int l = 0; l < linhas(); ++l) {
        for (int c = 0; c < colunas(); ++c) modelo_->celula(l, c) = {};
        modelo_->definirDado(l, 0);
    }
    modelo_->avisarLinhas(0, linhas() - 1);
    clearSelection();
}

int Grade::adicionarLinha(const QString& celulas, int l)
{
    concluirPreenchimento();
    fecharLote();
    if (l < linhasFixas_ || l > linhas()) l = linhas();
    modelo_->inserirLinha(l);
    const QStringList partes = celulas.split(QLatin1Char('\t'));
    for (int c = 0; c < partes.size() && c < colunas(); ++c) definirTextoMatriz(l, c, partes[c]);
    return l;
}

void Grade::removerLinha(int l)
{
    concluirPreenchimento();
    fecharLote();
    modelo_->removerLinha(l);
}

void Grade::definirLarguraColuna(int c, int twips)
{
    if (c < 0 || c >= colunas()) return;
    larguras_.resize(colunas());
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
    if (c < 0 || c >= colunas()) return 0;
    if (c < larguras_.size() && larguras_[c] >= 0) return larguras_[c];
    return isColumnHidden(c) ? 0 : pixelsParaTwipsX(columnWidth(c), this);
}

void Grade::definirAlinhamentoColuna(int c, Qt::Alignment alinhamento)
{
    for (int l = linhasFixas_; l < linhas(); ++l) definirAlinhamentoCelula(l, c, alinhamento);
}

void Grade::definirAlinhamentoCelula(int l, int c, Qt::Alignment alinhamento)
{
    if (ModeloGrade::Celula* celula = escrita(l, c)) {
        if (!(alinhamento & Qt::AlignVertical_Mask)) alinhamento |= Qt::AlignVCenter;
        celula->alinhamento = quint16(alinhamento.toInt());
        mudou(l, c);
    }
}

Qt::Alignment Grade::alinhamentoCelula(int l, int c) const
{
    const ModeloGrade::Celula* celula = lida(l, c);
    return celula && celula->alinhamento ? Qt::Alignment(celula->alinhamento) : (Qt::AlignLeft | Qt::AlignVCenter);
}

void Grade::definirNegritoCelula(int l, int c, bool negrito)
{
    if (ModeloGrade::Celula* celula = escrita(l, c)) {
        celula->negrito = negrito ? 2 : 1;
        mudou(l, c);
    }
}

bool Grade::negritoCelula(int l, int c) const
{
    const ModeloGrade::Celula* celula = lida(l, c);
    return celula && celula->negrito == 2;
}

void Grade::definirNegritoLinha(int l, bool negrito)
{
    for (int c = 0; c < colunas(); ++c) definirNegritoCelula(l, c, negrito);
}

void Grade::definirCorFundoCelula(int l, int c, const QColor& cor)
{
    if (ModeloGrade::Celula* celula = escrita(l, c)) {
        celula->fundo = cor;
        celula->temFundo = true;
        mudou(l, c);
    }
}

QColor Grade::corFundoCelula(int l, int c) const
{
    const ModeloGrade::Celula* celula = lida(l, c);
    return celula && celula->temFundo ? celula->fundo : palette().color(QPalette::Base);
}

void Grade::definirCorTextoCelula(int l, int c, const QColor& cor)
{
    if (ModeloGrade::Celula* celula = escrita(l, c)) {
        celula->frente = cor;
        celula->temFrente = true;
        mudou(l, c);
    }
}

QColor Grade::corTextoCelula(int l, int c) const
{
    const ModeloGrade::Celula* celula = lida(l, c);
    return celula && celula->temFrente ? celula->frente : palette().color(QPalette::Text);
}

void Grade::definirCorFundoLinha(int l, const QColor& cor, int aPartirDaColuna)
{
    for (int c = std::max(aPartirDaColuna, 0); c < colunas(); ++c) definirCorFundoCelula(l, c, cor);
}

void Grade::definirCorTextoLinha(int l, const QColor& cor, int aPartirDaColuna)
{
    for (int c = std::max(aPartirDaColuna, 0); c < colunas(); ++c) definirCorTextoCelula(l, c, cor);
}

void Grade::definirSelecaoPorLinha(bool porLinha)
{
    setSelectionBehavior(porLinha ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Grade::definirLinha(int l)
{
    if (l < 0 || l >= linhas()) return;
    linha_ = l;
    movendo_ = true;
    if (l >= linhasFixas_ && coluna_ < colunas())
        setCurrentIndex(model()->index(linhaTabela(l), coluna_));
    else
        clearSelection();
    movendo_ = false;
}

void Grade::definirColuna(int c)
{
    if (c < 0 || c >= colunas()) return;
    coluna_ = c;
    movendo_ = true;
    if (linha_ >= linhasFixas_ && linha_ < linhas()) setCurrentIndex(model()->index(linhaTabela(linha_), c));
    movendo_ = false;
}

int Grade::linhaTopo() const
{
    const int r = rowAt(0);
    return r < 0 ? linhasFixas_ : r + linhasFixas_;
}

void Grade::definirLinhaTopo(int l)
{
    if (l < linhasFixas_ || l >= linhas() || colunas() == 0) return;
    int c = 0;
    while (c < colunas() - 1 && isColumnHidden(c)) ++c;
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
    if (coluna < 0 || coluna >= colunas()) return;
    const int primeira = std::max(linhasFixas_, 1);
    const int total = linhas();
    if (total - primeira < 2) return;

    struct Linha {
        int origem;
        QString texto;
        double numero = 0;
    };
    std::vector<Linha> lista;
    lista.reserve(size_t(total - primeira));
    for (int l = primeira; l < total; ++l) {
        const QString& texto = modelo_->celula(l, coluna).texto;
        lista.push_back({l, texto, numeroDoTexto(texto)});
    }

    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    colacao.setNumericMode(false);
    const bool numerica = ordem == Ordem::NumeroCrescente || ordem == Ordem::NumeroDecrescente;
    const bool decrescente = ordem == Ordem::TextoDecrescente || ordem == Ordem::NumeroDecrescente;
    std::stable_sort(lista.begin(), lista.end(), [&](const Linha& a, const Linha& b) {
        if (numerica) return decrescente ? b.numero < a.numero : a.numero < b.numero;
        const int r = colacao.compare(a.texto, b.texto);
        return decrescente ? r > 0 : r < 0;
    });

    std::vector<int> ordemLinhas;
    ordemLinhas.reserve(lista.size());
    for (const Linha& ln : lista) ordemLinhas.push_back(ln.origem);
    modelo_->reordenar(primeira, ordemLinhas);
}

int Grade::localizar(int coluna, const QString& trecho, int aPartirDe) const
{
    if (trecho.isEmpty()) return -1;
    for (int l = std::max(aPartirDe, 0); l < linhas(); ++l)
        if (textoMatriz(l, coluna).contains(trecho, Qt::CaseInsensitive)) return l;
    return -1;
}

void Grade::irParaLinha(int l)
{
    if (l < linhasFixas_ || l >= linhas()) return;
    definirLinha(l);
    definirLinhaTopo(l);
    clearSelection();
    if (colunas() > 0)
        selectionModel()->select(QItemSelection(model()->index(linhaTabela(l), 0),
                                                model()->index(linhaTabela(l), colunas() - 1)),
                                 QItemSelectionModel::Select);
}

void Grade::aoClicarCelula(int r, int c, bool duplo)
{
    linhaMouse_ = r + linhasFixas_;
    colunaMouse_ = c;
    linha_ = linhaMouse_;
    coluna_ = c;
    if (duplo) {
        executarTratador([this] { emit cliqueDuplo(); });
        executarTratador([this, r, c] { emit celulaClicadaDupla(r, c); });
    } else {
        executarTratador([this] { emit clique(); });
        executarTratador([this, r, c] { emit celulaClicada(r, c); });
    }
}

void Grade::preencherAosPoucos(int primeira, int quantidade, std::function<void(int)> preencher,
                               std::function<void()> concluido)
{
    preenchimento_.iniciar(primeira, std::min(primeira + std::max(quantidade, 0), linhas()), std::move(preencher),
                           std::move(concluido));
}

void Grade::concluirPreenchimento() { preenchimento_.concluir(); }

void Grade::definirLinhasDoModelo(int quantidade, ModeloGrade::Fonte preencher)
{
    descartarPreenchimento();
    fecharLote();
    modelo_->definirFonte(quantidade, std::move(preencher));
    if (linha_ >= linhas()) linha_ = std::max(linhas() - 1, 0);
}

void Grade::descartarPreenchimento() { preenchimento_.descartar(); }

void Grade::abrirLote()
{
    if (lote_) return;
    lote_ = true;
    loteCabecalho_ = false;
    loteDe_ = linhas();
    loteAte_ = -1;
}

void Grade::contarNoLote(int l)
{
    if (l < linhasFixas_) {
        loteCabecalho_ = true;
        return;
    }
    loteDe_ = std::min(loteDe_, l);
    loteAte_ = std::max(loteAte_, l);
}

void Grade::fecharLote()
{
    if (!lote_) return;
    lote_ = false;
    if (loteAte_ >= loteDe_) modelo_->avisarLinhas(loteDe_, loteAte_);
    if (loteCabecalho_) modelo_->avisarCabecalho();
}

void Grade::aoClicarCabecalho(int c, bool duplo)
{
    // The header row reads as row 0, whose key cell is empty.
    linhaMouse_ = 0;
    colunaMouse_ = c;
    linha_ = 0;
    coluna_ = c;
    if (duplo)
        executarTratador([this] { emit cliqueDuplo(); });
    else
        executarTratador([this] { emit clique(); });
}

} // namespace ui
