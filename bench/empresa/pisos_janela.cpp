/*
 * Runs each list window's SQL straight on SQLite, turns the rows into display texts with
 * hand-written formatters, and shows them in a plain QTableView until it has painted once. The
 * PisosJanela methods fill a ModeloTextos, either with finished texts or with a function that
 * makes them on request, and hand it to a TelaPiso, which keeps the model and the window.
 * TelaPiso::impressao then reads the cells back through the model into a row count and a hash sum,
 * which conferir compares with the other path's. Position ties it together: column 0 holds the
 * row's key, and the titles, alignments and texts of a list must agree in number and order. A
 * QApplication has to exist before a TelaPiso is built.
 */
#include "bench/empresa/pisos_janela.h"

#include "bench/empresa/sql_empresa.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace empresa {

namespace {

// The 64-bit FNV-1a start value and prime. Both sides of a comparison must hash with the same
// pair, or equal texts give different sums.
constexpr std::uint64_t kFnvBase = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrimo = 1099511628211ull;

// --- the texts, written by hand ---

QString texto(sqlite3_stmt* st, int c)
{
    // The text is asked for before its length: the first call converts the value to UTF-8 and the
    // second then counts the bytes of that form. SQLite owns the buffer only until the next step
    // or reset, so it is copied into the QString. NULL gives a null QString.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)) : QString();
}

// Writes the number after an optional prefix: 42 with "P" gives "P42". The prefix is copied
// without a bound into 32 bytes, of which a long long may need 20, so it must stay within 12
// characters.
QString inteiro(long long n, const char* antes = "")
{
    char b[32];
    char* p = b;
    while (*antes) *p++ = *antes++;
    p = std::to_chars(p, b + sizeof b, n).ptr;
    return QString::fromLatin1(b, int(p - b));
}

// Pads to six characters but does not cut: 42 gives "000042" and 1234567 stays whole. The return
// value of snprintf serves as the text's length.
QString seisDigitos(long long n)
{
    char b[32];
    return QString::fromLatin1(b, std::snprintf(b, sizeof b, "%06lld", n));
}

// The leading space is part of the cell's text and so enters the hash; the reserve leaves room for
// it in a single allocation.
QString comEspaco(const QString& t)
{
    QString r;
    r.reserve(t.size() + 1);
    r += u' ';
    r += t;
    return r;
}

// "1.234,56": the cents rounded half away from zero, the thousands grouped.
QString valor(double v)
{
    const long long centavos = std::llround(v * 100);
    // The magnitude is taken in unsigned arithmetic, where negating even the smallest long long is
    // defined. The sign is decided from the rounded cents, so -0.004 becomes "0,00" without a
    // minus.
    unsigned long long resto = centavos < 0 ? 0ull - static_cast<unsigned long long>(centavos) : centavos;
    char b[40];
    // The digits come out lowest first, so the text is built backwards from the end of the buffer
    // and p ends on its first character.
    char* p = b + sizeof b;
    for (int i = 0; i < 2; ++i, resto /= 10) *--p = char('0' + resto % 10);
    *--p = ',';
    int digitos = 0;
    // Runs at least once, so 5 cents give "0,05". For 123456 cents, "56" and the comma are already
    // written and resto is 1234: 4, 3 and 2 go in, then digitos is 3 and a dot precedes the 1,
    // giving "1.234,56".
    do {
        if (digitos > 0 && digitos % 3 == 0) *--p = '.';
        *--p = char('0' + resto % 10);
        resto /= 10;
        ++digitos;
    } while (resto > 0);
    if (centavos < 0) *--p = '-';
    return QString::fromLatin1(p, int(b + sizeof b - p));
}

// "dd/MM/yyyy" from the stored "yyyy-MM-dd", a time after it left out; empty without a date.
QString data(sqlite3_stmt* st, int c)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    // The length is tested before the characters are indexed, so a short text is never read past
    // its end. Only the two dashes are checked, not the digits: "2024-03-05 10:00:00" gives
    // "05/03/2024".
    if (!t || sqlite3_column_bytes(st, c) < 10 || t[4] != '-' || t[7] != '-') return {};
    const char d[] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
    return QString::fromLatin1(d, int(sizeof d));
}

// True for an empty text as well, which is how cpfCnpj leaves a missing number blank instead of
// showing a bare mask.
bool soEspacos(const QString& t)
{
    for (const QChar c : t)
        if (c != u' ') return false;
    return true;
}

// The digits under the CPF's or the CNPJ's mask; every mark of the mask is written.
QString cpfCnpj(const QString& numero, int tipo)
{
    // Type 1 takes the CPF mask and type 2 the CNPJ mask; any other type gives an empty text
    // whatever the number.
    const char* mascara = tipo == 1 ? "###.###.###-##" : tipo == 2 ? "##.###.###/####-##" : nullptr;
    if (!mascara || soEspacos(numero)) return {};
    QString r;
    r.reserve(18);
    qsizetype i = 0;
    // Each '#' takes the next stored character while there is one. A short number therefore keeps
    // the later marks ("123" of type 1 gives "123..-"), and characters beyond the mask are
    // dropped.
    for (const char* m = mascara; *m; ++m) {
        if (*m != '#')
            r += QLatin1Char(*m);
        else if (i < numero.size())
            r += numero[i++];
    }
    return r;
}

// Each word capitalised but the joining ones, the rest in lower case; no spaces at the ends.
QString nomeProprio(const QString& nome)
{
    // Compared with words already in lower case, so these entries must be lower case too. The
    // first word gets no exception: "DA SILVA" becomes "da Silva".
    static const QLatin1StringView ligacoes[] = {QLatin1StringView("de"),  QLatin1StringView("da"),
                                                 QLatin1StringView("do"),  QLatin1StringView("das"),
                                                 QLatin1StringView("dos"), QLatin1StringView("a"),
                                                 QLatin1StringView("e"),   QLatin1StringView("ao"),
                                                 QLatin1StringView("o"),   QLatin1StringView("em")};
    QString s = nome.toLower();
    // Measured after toLower, which may change the length of some texts; the loop and the trimming
    // below both index the lowered string.
    const qsizetype n = s.size();
    // Steps from space to space. Two spaces in a row give an empty word, which fim > i keeps from
    // being capitalised, and the inner spaces stay as they are. palavra is a view into s, so it
    // must not be used after the write to s[i], which may detach the string.
    for (qsizetype i = 0; i < n;) {
        qsizetype fim = s.indexOf(u' ', i);
        if (fim < 0) fim = n;
        const QStringView palavra = QStringView(s).mid(i, fim - i);
        bool ligacao = false;
        for (const QLatin1StringView l : ligacoes) ligacao = ligacao || palavra == l;
        if (fim > i && !ligacao) s[i] = s.at(i).toUpper();
        i = fim + 1;
    }
    qsizetype a = 0, b = n;
    while (a < b && s.at(a) == u' ') ++a;
    while (b > a && s.at(b - 1) == u' ') --b;
    return a == 0 && b == n ? s : s.mid(a, b - a);
}

// A code of digits alone shows at least four of them, the leading zeros dropped first.
QString codigoPessoa(const QString& codigo)
{
    // Only the test and the digits use the trimmed text; a blank code or one with any other
    // character is returned exactly as stored. "000123" loses its zeros and is padded back to
    // "0123", while "12345" is unchanged.
    const QString t = codigo.trimmed();
    if (t.isEmpty()) return codigo;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return codigo;
    // Stops before the last character, so "0000" keeps one zero to pad from and comes out as
    // "0000" again.
    qsizetype zeros = 0;
    while (zeros + 1 < t.size() && t.at(zeros) == u'0') ++zeros;
    const qsizetype n = t.size() - zeros;
    return n >= 4 ? t.mid(zeros) : QString(4 - n, u'0') + t.mid(zeros);
}

// The number of a stored text of digits (blanks around it); 0 for anything else.
long long numero(sqlite3_stmt* st, int c)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    if (!t) return 0;
    const char* fim = t + sqlite3_column_bytes(st, c);
    while (t < fim && *t == ' ') ++t;
    while (fim > t && fim[-1] == ' ') --fim;
    long long n = 0;
    // The whole trimmed text must be consumed: "12a", an empty text and a number too large for
    // long long all give 0. A minus sign is accepted, a plus sign is not.
    const auto r = std::from_chars(t, fim, n);
    return r.ec == std::errc() && r.ptr == fim ? n : 0;
}

QString simNao(bool b) { return b ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// --- what the view shows ---

// The list's texts, row after row, every column (the key's first); the alignments by column,
// the tick box where the list has one, and the colours the window gives its cells.
class ModeloTextos final : public QAbstractTableModel {
public:
    // alinhamentos needs one entry per title, since data() indexes it unchecked. The default
    // colunaMarca of -1 matches no column, so no tick box is shown.
    ModeloTextos(QStringList titulos, std::vector<Qt::Alignment> alinhamentos, int colunaMarca = -1)
        : titulos_(std::move(titulos)), alinhamentos_(std::move(alinhamentos)), marca_(colunaMarca)
    {}

    // One flat run of cells: row l, column c is at l * colunas() + c, so rows must be added whole.
    // No change signals are sent, so it is filled before a view takes the model.
    std::vector<QString> textos;
    std::function<QVariant(int linha, int coluna, int papel)> cor; // background and text colours
    // A list whose window makes its texts as it shows them: the rows and their texts made so.
    int linhasFeitasAoMostrar = 0;
    // When set, it replaces textos entirely, and linhasFeitasAoMostrar must then hold the row
    // count. It is called again whenever a cell's text is requested, as nothing is cached.
    std::function<QString(int linha, int coluna)> textoAoMostrar;

    int colunas() const { return int(titulos_.size()); }
    int rowCount(const QModelIndex& pai = {}) const override
    {
        // A table's cells have no children, so a valid parent answers zero rows, as it does zero
        // columns below.
        if (pai.isValid()) return 0;
        return textoAoMostrar ? linhasFeitasAoMostrar : int(textos.size() / size_t(colunas()));
    }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : colunas(); }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        switch (papel) {
        case Qt::DisplayRole:
            if (textoAoMostrar) return textoAoMostrar(i.row(), i.column());
            return textos[size_t(i.row()) * size_t(colunas()) + size_t(i.column())];
        case Qt::TextAlignmentRole:
            // An alignment of zero is answered as an empty QVariant, which leaves the choice to
            // the view's own default.
            return alinhamentos_[size_t(i.column())] ? QVariant(int(alinhamentos_[size_t(i.column())])) : QVariant();
        case Qt::CheckStateRole: return i.column() == marca_ ? QVariant(int(Qt::Unchecked)) : QVariant();
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: return cor ? cor(i.row(), i.column(), papel) : QVariant();
        default: return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        const Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return i.column() == marca_ ? f | Qt::ItemIsUserCheckable : f;
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas()) return titulos_[secao];
        return {};
    }

private:
    QStringList titulos_;
    std::vector<Qt::Alignment> alinhamentos_;
    int marca_;
};

// Hears the view's first paint.
class Pintura final : public QObject {
public:
    bool pintada = false;
    // Returning false lets the paint go on to the viewport; the filter only notes that it came.
    // The flag is not cleared afterwards.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) pintada = true;
        return false;
    }
};

constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentro = Qt::AlignCenter;
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// Reservations are the window's own part of a product's stock.
constexpr const char* kReservado =
    "SELECT SUM(Quantidade) FROM EstoqueReservado WHERE ProdutoID = ? AND UnidadeOperacionalID = 7";

} // namespace

// Hashes one row with FNV-1a, taking whole UTF-16 units instead of bytes. The row hashes are
// added, not chained, so the order of the rows does not affect the result, while the order of the
// texts within a row does and a repeated row counts twice.
void Impressao::mais(const QString* textos, int quantidade)
{
    std::uint64_t h = kFnvBase;
    for (int i = 0; i < quantidade; ++i) {
        for (const QChar c : textos[i]) {
            h ^= c.unicode();
            h *= kFnvPrimo;
        }
        // Where a text ends: "ab", "c" is not "a", "bc".
        h ^= 0xFFFF;
        h *= kFnvPrimo;
    }
    ++linhas;
    soma += h;
}

// Only prints the verdict and returns nothing, so a difference does not stop the caller. The casts
// match %llx, since a 64-bit unsigned type need not be unsigned long long on every platform.
void conferir(const char* o, const Impressao& caminho, const Impressao& piso)
{
    std::printf("%s: caminho %ld linhas (%016llx), piso %ld linhas (%016llx): %s\n", o, caminho.linhas,
                static_cast<unsigned long long>(caminho.soma), piso.linhas, static_cast<unsigned long long>(piso.soma),
                caminho == piso ? "conferem" : "DIFEREM");
}

// Builds, shows and waits for the first paint, all inside the constructor, so its duration covers
// the window's opening. The view is a child of janela_ and is deleted with it, while the model is
// held here.
TelaPiso::TelaPiso(std::unique_ptr<QAbstractTableModel> modelo, const FormaJanela& forma)
    : modelo_(std::move(modelo)), janela_(std::make_unique<QWidget>())
{
    janela_->resize(forma.janela);
    auto* vista = new QTableView(janela_.get());
    vista->setGeometry(forma.lista);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setWordWrap(false);
    vista->verticalHeader()->hide();
    if (forma.alturaLinha > 0) {
        // Lowered first because the header clamps the default height to its minimum, which would
        // otherwise override a small alturaLinha.
        vista->verticalHeader()->setMinimumSectionSize(1);
        vista->verticalHeader()->setDefaultSectionSize(forma.alturaLinha);
    }
    // The columns exist in the header only once the model is set, so the widths and the hiding
    // must follow.
    vista->setModel(modelo_.get());
    // Without widths only the key column is hidden. With them, each entry decides for its column:
    // a positive one is its width, zero or less hides it, the key included. Columns beyond the
    // list keep the default width.
    if (forma.larguras.empty()) vista->setColumnHidden(0, true);
    for (int c = 0; c < int(forma.larguras.size()) && c < modelo_->columnCount(); ++c) {
        if (forma.larguras[size_t(c)] > 0)
            vista->setColumnWidth(c, forma.larguras[size_t(c)]);
        else
            vista->setColumnHidden(c, true);
    }
    Pintura pintura;
    // Installed before show() so that the first paint cannot be missed, and on the viewport
    // because that is where a scroll area's contents are painted. pintura is local, hence its
    // removal below.
    vista->viewport()->installEventFilter(&pintura);
    janela_->show();
    // Bounded to 1000 passes so that a window which never gets a paint event does not hang the
    // run; pintada_ keeps the outcome.
    for (int i = 0; i < 1000 && !pintura.pintada; ++i) QApplication::processEvents(QEventLoop::AllEvents);
    vista->viewport()->removeEventFilter(&pintura);
    pintada_ = pintura.pintada;
}

TelaPiso::~TelaPiso() = default;

// Reads the model, not the screen: hidden columns and rows outside the visible area count too. For
// a list that makes its texts on request, this makes the texts of all rows.
Impressao TelaPiso::impressao() const
{
    Impressao r;
    const int colunas = modelo_->columnCount();
    std::vector<QString> linha(static_cast<size_t>(colunas));
    for (int l = 0; l < modelo_->rowCount(); ++l) {
        for (int c = 0; c < colunas; ++c) linha[size_t(c)] = modelo_->index(l, c).data().toString();
        r.mais(linha.data(), colunas);
    }
    return r;
}

std::unique_ptr<TelaPiso> PisosJanela::contas(const FormaJanela& forma) const
{
    auto m =
        std::make_unique<ModeloTextos>(QStringList{QString(), QStringLiteral("Nº Laçto."),
                                                   QStringLiteral("Nº Documento"), QStringLiteral("Pessoa/Sacador"),
                                                   QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                                   QStringLiteral("Situação"), QStringLiteral("Valor Documento"),
                                                   QStringLiteral("Valor em Aberto")},
                                       std::vector<Qt::Alignment>{kEsquerda, kCentro, kCentro, kEsquerda, kCentro,
                                                                  kCentro, kCentro, kDireita, kDireita});
    // The rows as read, their texts made as the view shows them, as the window does.
    struct Titulo {
        long long id;
        QString documento, nome, emissao, vencimento, situacao;
        bool daTransacao;
        double valor, saldo;
    };
    // Shared because the lambda below outlives this method and std::function needs a copyable
    // capture; copies of it then refer to the same rows instead of duplicating them.
    auto titulos = std::make_shared<std::vector<Titulo>>();
    Comando st(bd_, sql::kTitulos);
    while (st.linha()) {
        // A card sale's title shows the card administrator.
        const QString administradora = texto(st, 8);
        // Column 11 counts only when column 10 is positive, and is added to both amounts: with 100
        // in column 5, 80 in column 0 and 5 in column 11, the row shows "105,00" and "85,00".
        const double juros = sqlite3_column_int64(st, 10) > 0 ? sqlite3_column_double(st, 11) : 0;
        titulos->push_back({sqlite3_column_int64(st, 1), texto(st, 2),
                            administradora.isEmpty() ? texto(st, 6) : administradora, data(st, 3), data(st, 4),
                            texto(st, 7), sqlite3_column_int64(st, 9) > 0, sqlite3_column_double(st, 5) + juros,
                            sqlite3_column_double(st, 0) + juros});
    }
    m->linhasFeitasAoMostrar = int(titulos->size());
    // The case numbers follow the order of the titles above, with the open balance as the default.
    // Formatting here means only the requested cells pay for it, while the rows are all read
    // beforehand.
    m->textoAoMostrar = [titulos](int l, int c) {
        const Titulo& t = (*titulos)[size_t(l)];
        switch (c) {
        case 0: return inteiro(t.id);
        case 1: return seisDigitos(t.id);
        case 2: return t.documento;
        // The space is added after nomeProprio, which would trim it away if it were added before.
        case 3: return t.daTransacao ? comEspaco(nomeProprio(t.nome)) : nomeProprio(t.nome);
        case 4: return t.emissao;
        case 5: return t.vencimento;
        case 6: return t.situacao;
        case 7: return valor(t.valor);
        default: return valor(t.saldo);
        }
    };
    // Green and white rows, the hidden key aside.
    m->cor = [verde = QColor(192, 255, 192), branco = QColor(Qt::white)](int l, int c, int papel) {
        // Counted from zero, so the first row is green. Other roles and column 0 get no colour of
        // their own.
        return papel == Qt::BackgroundRole && c >= 1 ? QVariant(l % 2 == 0 ? verde : branco) : QVariant();
    };
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

std::unique_ptr<TelaPiso> PisosJanela::produtos(const FormaJanela& forma) const
{
    auto m = std::make_unique<ModeloTextos>(QStringList{QString(), QStringLiteral("Referência"),
                                                        QStringLiteral("Descrição"), QStringLiteral("Valor em Reais"),
                                                        QStringLiteral("Nacional"), QStringLiteral("Importado")},
                                            std::vector<Qt::Alignment>{{}, {}, {}, kDireita, kCentro, kCentro});
    Comando st(bd_, sql::kProdutos);
    // Each row adds six texts in the order of the titles. One more or one fewer would shift every
    // cell after it.
    while (st.linha())
        m->textos.insert(m->textos.end(),
                         {inteiro(sqlite3_column_int64(st, 0)), comEspaco(texto(st, 1)), comEspaco(texto(st, 2)),
                          valor(sqlite3_column_double(st, 3)), simNao(sqlite3_column_int64(st, 4) != 0),
                          simNao(sqlite3_column_int64(st, 5) != 0)});
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

// Works in two passes: the first statement fills the rows with the class column blank, the second
// gathers the roles by person, and the last loop writes them into that column.
std::unique_ptr<TelaPiso> PisosJanela::pesquisaPessoas(const FormaJanela& forma) const
{
    constexpr int kColunas = 6;
    auto m = std::make_unique<ModeloTextos>(QStringList{QString(), QStringLiteral("Classe"), QStringLiteral("Tipo"),
                                                        QStringLiteral("Cnpj/Cpf"), QStringLiteral("Código"),
                                                        QStringLiteral("Razão Social/Nome")},
                                            std::vector<Qt::Alignment>(kColunas));
    // Runs parallel to the rows, ids[l] being the key of row l, so that the roles can be placed
    // without parsing the key's text back.
    std::vector<sqlite3_int64> ids;
    {
        Comando st(bd_, sql::kEmpresasClientes);
        while (st.linha()) {
            const int tipo = sqlite3_column_int(st, 1);
            ids.push_back(sqlite3_column_int64(st, 0));
            m->textos.insert(m->textos.end(),
                             {inteiro(ids.back()), QString(),
                              tipo == 1 ? QStringLiteral("Física") : QStringLiteral("Jurídica"),
                              cpfCnpj(texto(st, 2), tipo), texto(st, 3), comEspaco(nomeProprio(texto(st, 4)))});
        }
    }
    // With no rows there is nothing to attach roles to, so the second statement is not run.
    if (ids.empty()) return std::make_unique<TelaPiso>(std::move(m), forma);
    // The roles as " Cl, Fo", by role.
    std::unordered_map<sqlite3_int64, QString> papeis;
    Comando st(bd_, sql::kPapeisEmpresasClientes);
    while (st.linha()) {
        const char* abreviatura = nullptr;
        // Roles with other codes are skipped. Codes 1 and then 4 build " Cl, Fo,", whose last
        // comma is removed when it is copied to the row; the order is the one in which the
        // statement returns them.
        switch (sqlite3_column_int(st, 1)) {
        case 1: abreviatura = " Cl,"; break;
        case 4: abreviatura = " Fo,"; break;
        case 6: abreviatura = " Tr,"; break;
        case 12: abreviatura = " Co,"; break;
        }
        if (abreviatura) papeis[sqlite3_column_int64(st, 0)] += QLatin1StringView(abreviatura);
    }
    for (size_t l = 0; l < ids.size(); ++l) {
        const auto it = papeis.find(ids[l]);
        if (it == papeis.end()) continue;
        // Column 1 of row l in the flat run of texts. The reference stays valid because no text is
        // inserted during this loop.
        QString& classes = m->textos[l * kColunas + 1];
        classes = it->second;
        if (classes.endsWith(u',')) classes.chop(1);
    }
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

// The keys carry a "P" before the number, as in "P42", and column 1 has the tick box, so its text
// stays empty. The five zero alignments leave the view's default.
std::unique_ptr<TelaPiso> PisosJanela::selecaoPessoas(const FormaJanela& forma) const
{
    auto m = std::make_unique<ModeloTextos>(QStringList{QString(), QStringLiteral("Sl"), QStringLiteral("CNPJ/CPF"),
                                                        QStringLiteral("Código"), QStringLiteral("Descricao")},
                                            std::vector<Qt::Alignment>(5), 1);
    Comando st(bd_, sql::kPessoas);
    while (st.linha())
        m->textos.insert(m->textos.end(),
                         {inteiro(sqlite3_column_int64(st, 0), "P"), QString(),
                          cpfCnpj(texto(st, 2), sqlite3_column_int(st, 1)), codigoPessoa(texto(st, 3)), texto(st, 4)});
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

std::unique_ptr<TelaPiso> PisosJanela::notas(const FormaJanela& forma, const std::string& inicio,
                                             const std::string& fim) const
{
    constexpr int kSituacao = 8; // the key first
    auto m = std::make_unique<ModeloTextos>(
        QStringList{QString(), QStringLiteral("Sel"), QStringLiteral("Série"), QStringLiteral("Número"),
                    QStringLiteral("Emissão"), QStringLiteral("Autorização"), QStringLiteral("Remetente/Destinatário"),
                    QStringLiteral("CNPJ/CPF Destinatário"), QStringLiteral("Situação"), QStringLiteral("Chave NFe"),
                    QStringLiteral("Retorno SeFaz"), QStringLiteral("Total da NFe"), QStringLiteral("Protocolo"),
                    QStringLiteral("Chave SeFaz"), QStringLiteral("Tipo"), QStringLiteral("CFOP")},
        std::vector<Qt::Alignment>{kEsquerda, kEsquerda, kCentro, kEsquerda, kCentro, kCentro, kEsquerda, kEsquerda,
                                   kCentro, kCentro, kCentro, kDireita, kCentro, kCentro, kCentro, kCentro},
        1);
    Comando st(bd_, sql::kNotas);
    bruto::texto(st, 1, inicio);
    bruto::texto(st, 2, fim);
    // Only neighbouring repeats are dropped, so the statement must return a transaction's rows
    // together; the first one supplies the texts. Keys 7, 7, 8 give two rows. Starting from 0
    // relies on no transaction having that key.
    sqlite3_int64 anterior = 0;
    while (st.linha()) {
        // A transaction with two invoice rows shows once, as its key is the transaction's.
        const sqlite3_int64 id = sqlite3_column_int64(st, 0);
        if (id == anterior) continue;
        anterior = id;
        // The answer, receipt and protocol read "0" without an invoice row.
        const bool temNota = sqlite3_column_type(st, 9) != SQLITE_NULL;
        // The "0" stands only for an absent invoice row: when the row exists but the column is
        // NULL, the text is empty.
        const auto daNota = [&](int c) { return temNota ? texto(st, c) : QStringLiteral("0"); };
        // Read as a number so that blanks around it do not matter; text that is not a number, and
        // anything below 1, leaves the cell empty instead of "000000".
        const long long nota = numero(st, 10);
        m->textos.insert(m->textos.end(),
                         {inteiro(id, "P"), QString(), texto(st, 4), nota >= 1 ? seisDigitos(nota) : QString(),
                          data(st, 1), data(st, 11), texto(st, 5).toUpper(),
                          cpfCnpj(texto(st, 6), sqlite3_column_int(st, 7)), texto(st, 17), texto(st, 13), daNota(14),
                          valor(sqlite3_column_double(st, 2)), daNota(15), daNota(16),
                          sqlite3_column_int(st, 3) == 1 ? QStringLiteral("E") : QStringLiteral("S"), texto(st, 8)});
    }
    // A plain pointer is enough: the lambda is stored in the model it points to, and moving the
    // unique_ptr into TelaPiso does not move the object.
    ModeloTextos* modelo = m.get();
    // Only the text colour of the status column is set. The match is on the exact text, and any
    // status not listed is black.
    m->cor = [modelo](int l, int c, int papel) {
        if (papel != Qt::ForegroundRole || c != kSituacao) return QVariant();
        const QString& situacao = modelo->textos[size_t(l) * size_t(modelo->colunas()) + kSituacao];
        if (situacao == QLatin1StringView("Autorizado")) return QVariant(QColor(0, 192, 0));
        if (situacao == QLatin1StringView("Rejeitado")) return QVariant(QColor(Qt::red));
        if (situacao == QLatin1StringView("Validado")) return QVariant(QColor(Qt::blue));
        return QVariant(QColor(Qt::black));
    };
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

std::unique_ptr<TelaPiso> PisosJanela::estoque(const FormaJanela& forma, int limite) const
{
    auto m =
        std::make_unique<ModeloTextos>(QStringList{QString(), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                                   QStringLiteral("Qtde Física"), QStringLiteral("Qtde Reservada"),
                                                   QStringLiteral("Qtde Disponível")},
                                       std::vector<Qt::Alignment>(6));
    Comando produtos(bd_, sql::kProdutosEstoque);
    // This statement and the next are prepared once and run again for each product with a new key.
    Comando saldo(bd_, sql::kSaldoProduto);
    Comando reservado(bd_, kReservado);
    // The limit is tested before the step, so no row is fetched beyond it, and a limit of zero or
    // less gives an empty list.
    for (int n = 0; n < limite && produtos.linha(); ++n) {
        const sqlite3_int64 id = sqlite3_column_int64(produtos, 0);
        sqlite3_bind_int64(saldo, 1, id);
        sqlite3_bind_int64(reservado, 1, id);
        const double fisica = saldo.linha() ? sqlite3_column_double(saldo, 0) : 0;
        // A SUM over no rows still returns one row holding NULL, which SQLite reads as 0.0, so a
        // product without reservations shows "0,00".
        const double reservada = reservado.linha() ? sqlite3_column_double(reservado, 0) : 0;
        // A statement that has been stepped refuses new bindings until it is reset, so both are
        // reset before the next product's key is bound. The sums have already been copied out.
        saldo.reiniciar();
        reservado.reiniciar();
        // The available quantity is derived here and may be negative: 10 in stock with 12.5
        // reserved shows "-2,50".
        m->textos.insert(m->textos.end(), {inteiro(id), comEspaco(texto(produtos, 1)), comEspaco(texto(produtos, 2)),
                                           valor(fisica), valor(reservada), valor(fisica - reservada)});
    }
    return std::make_unique<TelaPiso>(std::move(m), forma);
}

} // namespace empresa
