#include "platform/db/acesso_ddl.h"

#include "platform/db/erro.h"

namespace db::acesso {

namespace {

[[noreturn]] void falharNaDefinicao(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

// Reads the tokens of one structure statement in order.
class Leitor {
public:
    Leitor(const QString& sql, const Tokens& tk) : sql_(sql), tk_(tk)
    {
        fim_ = int(tk.size());
        while (fim_ > 0 && tk[fim_ - 1].tipo == TipoToken::PontoVirgula) --fim_;
    }

    bool acabou() const { return i_ >= fim_; }
    const Token* atual() const { return acabou() ? nullptr : &tk_[i_]; }

    bool palavra(const char* p)
    {
        if (!acabou() && eh(sql_, tk_[i_], p)) {
            ++i_;
            return true;
        }
        return false;
    }
    void exigir(const char* p)
    {
        if (!palavra(p)) erroSintaxe(QString::fromLatin1(p));
    }
    bool simbolo(TipoToken tipo)
    {
        if (!acabou() && tk_[i_].tipo == tipo) {
            ++i_;
            return true;
        }
        return false;
    }
    void exigirSimbolo(TipoToken tipo, const char* oQue)
    {
        if (!simbolo(tipo)) erroSintaxe(QString::fromLatin1(oQue));
    }
    QString nome()
    {
        if (acabou()) erroSintaxe(QStringLiteral("um nome"));
        const Token& t = tk_[i_];
        if (t.tipo == TipoToken::Nome || t.tipo == TipoToken::NomeDelimitado) {
            ++i_;
            return valorNome(sql_, t);
        }
        // SQLite's own schema text may quote names with double quotes.
        if (t.tipo == TipoToken::Texto && sql_.at(t.inicio) == QLatin1Char('"')) {
            ++i_;
            return valorTexto(sql_, t);
        }
        erroSintaxe(QStringLiteral("um nome"));
    }
    int numero()
    {
        if (acabou() || tk_[i_].tipo != TipoToken::Numero) erroSintaxe(QStringLiteral("um número"));
        bool ok = false;
        const int v = texto(sql_, tk_[i_]).toInt(&ok);
        if (!ok) erroSintaxe(QStringLiteral("um número inteiro"));
        ++i_;
        return v;
    }
    // Skips a parenthesised group (a CHECK expression) whose ( is the current token.
    void pularGrupo()
    {
        exigirSimbolo(TipoToken::Abre, "(");
        int nivel = 1;
        while (!acabou() && nivel > 0) {
            if (tk_[i_].tipo == TipoToken::Abre)
                ++nivel;
            else if (tk_[i_].tipo == TipoToken::Fecha)
                --nivel;
            ++i_;
        }
        if (nivel) erroSintaxe(QStringLiteral(")"));
    }
    QStringList listaNomes(QList<bool>* descendente = nullptr)
    {
        exigirSimbolo(TipoToken::Abre, "(");
        QStringList l;
        do {
            l << nome();
            bool desc = false;
            if (palavra("DESC"))
                desc = true;
            else
                palavra("ASC");
            if (descendente) descendente->push_back(desc);
        } while (simbolo(TipoToken::Virgula));
        exigirSimbolo(TipoToken::Fecha, ")");
        return l;
    }
    void fimInstrucao()
    {
        if (!acabou()) erroSintaxe(QStringLiteral("o fim da instrução"));
    }
    [[noreturn]] void erroSintaxe(const QString& esperado) const
    {
        const QString encontrado = acabou() ? QStringLiteral("o fim da instrução")
                                            : QLatin1Char('\'') + texto(sql_, tk_[i_]).toString() + QLatin1Char('\'');
        falharNaDefinicao(QStringLiteral("Erro de sintaxe na definição de dados: esperava-se %1 e encontrou-se %2.")
                              .arg(esperado, encontrado));
    }

private:
    const QString& sql_;
    const Tokens& tk_;
    int i_ = 0;
    int fim_ = 0;
};

void lerTipo(Leitor& l, Coluna& c)
{
    const QString tipo = l.nome().toUpper();
    auto largura = [&](int padrao) {
        if (!l.simbolo(TipoToken::Abre)) return padrao;
        if (l.palavra("MAX")) {
            l.exigirSimbolo(TipoToken::Fecha, ")");
            return -1;
        }
        const int n = l.numero();
        if (l.simbolo(TipoToken::Virgula)) l.numero();
        l.exigirSimbolo(TipoToken::Fecha, ")");
        return n;
    };
    static const QSet<QString> inteiros = {"LONG", "INTEGER", "INT", "SMALLINT", "SHORT", "BYTE", "BIGINT",
                                           "YESNO", "BIT", "BOOLEAN", "LOGICAL", "TINYINT"};
    static const QSet<QString> reais = {"DOUBLE", "FLOAT", "REAL", "SINGLE", "CURRENCY", "MONEY",
                                        "NUMERIC", "DECIMAL", "NUMBER"};
    static const QSet<QString> textos = {"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CHARACTER"};
    static const QSet<QString> memos = {"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT", "MEMOTEXT"};
    if (inteiros.contains(tipo)) {
        c.tipo = TipoColuna::Inteiro;
        largura(0);
    } else if (reais.contains(tipo)) {
        c.tipo = TipoColuna::Real;
        if (tipo == QLatin1String("DOUBLE")) l.palavra("PRECISION");
        largura(0);
    } else if (textos.contains(tipo)) {
        const int n = largura(255);
        if (n < 0) {
            c.tipo = TipoColuna::Memo;
        } else {
            if (n <= 0) falharNaDefinicao(QStringLiteral("Largura inválida para o campo ") + c.nome + QLatin1Char('.'));
            c.tipo = TipoColuna::Texto;
            c.largura = n;
        }
    } else if (memos.contains(tipo)) {
        c.tipo = TipoColuna::Memo;
    } else if (tipo == QLatin1String("DATE") || tipo == QLatin1String("DATETIME") || tipo == QLatin1String("DATETEXT")) {
        c.tipo = TipoColuna::Data;
    } else if (tipo == QLatin1String("TIME") || tipo == QLatin1String("TIMETEXT")) {
        c.tipo = TipoColuna::Hora;
    } else if (tipo == QLatin1String("COUNTER") || tipo == QLatin1String("AUTOINCREMENT")) {
        falharNaDefinicao(QStringLiteral("O banco de dados desktop não numera registros: tipo ") + tipo
                          + QStringLiteral(" não suportado."));
    } else {
        falharNaDefinicao(QStringLiteral("Tipo de dados desconhecido no campo ") + c.nome + QStringLiteral(": ") + tipo);
    }
}

Restricao lerReferencia(Leitor& l, const QStringList& colunas, const QString& nome)
{
    Restricao r;
    r.tipo = TipoRestricao::Estrangeira;
    r.nome = nome;
    r.colunas = colunas;
    r.tabelaReferida = l.nome();
    if (l.atual() && l.atual()->tipo == TipoToken::Abre) r.colunasReferidas = l.listaNomes();
    if (l.palavra("ON"))
        falharNaDefinicao(QStringLiteral("Regras em cascata não são suportadas pelo banco de dados desktop."));
    return r;
}

// A table constraint after CONSTRAINT name (or without one).
bool lerRestricaoTabela(Leitor& l, const QString& nome, QList<Restricao>& restricoes)
{
    Restricao r;
    r.nome = nome;
    if (l.palavra("PRIMARY")) {
        l.exigir("KEY");
        r.tipo = TipoRestricao::ChavePrimaria;
        r.colunas = l.listaNomes();
    } else if (l.palavra("UNIQUE")) {
        r.tipo = TipoRestricao::Unica;
        r.colunas = l.listaNomes();
    } else if (l.palavra("FOREIGN")) {
        l.exigir("KEY");
        const QStringList colunas = l.listaNomes();
        l.exigir("REFERENCES");
        r = lerReferencia(l, colunas, nome);
    } else if (l.palavra("CHECK")) {
        l.pularGrupo();
        return true;
    } else {
        return false;
    }
    restricoes.push_back(r);
    return true;
}

Coluna lerColuna(Leitor& l, QList<Restricao>& restricoes)
{
    Coluna c;
    c.nome = l.nome();
    lerTipo(l, c);
    for (;;) {
        if (l.palavra("NOT")) {
            l.exigir("NULL");
            c.naoNulo = true;
        } else if (l.palavra("NULL")) {
            c.naoNulo = false;
        } else if (l.palavra("COLLATE")) {
            l.nome();
        } else if (l.palavra("DEFAULT")) {
            falharNaDefinicao(
                QStringLiteral("Valores padrão de campos não são suportados pelo banco de dados desktop."));
        } else {
            QString nome;
            if (l.palavra("CONSTRAINT")) nome = l.nome();
            if (l.palavra("PRIMARY")) {
                l.exigir("KEY");
                restricoes.push_back({TipoRestricao::ChavePrimaria, nome, {c.nome}, {}, {}});
            } else if (l.palavra("UNIQUE")) {
                restricoes.push_back({TipoRestricao::Unica, nome, {c.nome}, {}, {}});
            } else if (l.palavra("REFERENCES")) {
                restricoes.push_back(lerReferencia(l, {c.nome}, nome));
            } else if (l.palavra("CHECK")) {
                l.pularGrupo();
            } else if (!nome.isEmpty()) {
                l.erroSintaxe(QStringLiteral("PRIMARY KEY, UNIQUE ou REFERENCES"));
            } else {
                break;
            }
        }
    }
    return c;
}

Tabela lerDefinicaoTabela(Leitor& l)
{
    Tabela t;
    t.nome = l.nome();
    l.exigirSimbolo(TipoToken::Abre, "(");
    do {
        QString nome;
        if (l.palavra("CONSTRAINT")) {
            nome = l.nome();
            if (!lerRestricaoTabela(l, nome, t.restricoes)) l.erroSintaxe(QStringLiteral("PRIMARY KEY, UNIQUE ou FOREIGN KEY"));
        } else if (!lerRestricaoTabela(l, QString(), t.restricoes)) {
            t.colunas.push_back(lerColuna(l, t.restricoes));
        }
    } while (l.simbolo(TipoToken::Virgula));
    l.exigirSimbolo(TipoToken::Fecha, ")");
    l.fimInstrucao();
    return t;
}

AlterarTabela lerAlteracao(Leitor& l)
{
    AlterarTabela a;
    a.tabela = l.nome();
    if (l.palavra("ADD")) {
        a.acao = AlterarTabela::Acao::Adicionar;
        do {
            if (l.palavra("CONSTRAINT")) {
                const QString nome = l.nome();
                if (!lerRestricaoTabela(l, nome, a.restricoes)) l.erroSintaxe(QStringLiteral("PRIMARY KEY, UNIQUE ou FOREIGN KEY"));
            } else if (!lerRestricaoTabela(l, QString(), a.restricoes)) {
                l.palavra("COLUMN");
                a.colunas.push_back(lerColuna(l, a.restricoes));
            }
        } while (l.simbolo(TipoToken::Virgula));
    } else if (l.palavra("ALTER")) {
        a.acao = AlterarTabela::Acao::AlterarColuna;
        l.palavra("COLUMN");
        QList<Restricao> restricoes;
        a.colunas.push_back(lerColuna(l, restricoes));
        if (!restricoes.isEmpty())
            falharNaDefinicao(QStringLiteral("ALTER COLUMN não aceita restrições: use ADD CONSTRAINT."));
    } else if (l.palavra("DROP")) {
        if (l.palavra("CONSTRAINT")) {
            a.acao = AlterarTabela::Acao::ExcluirRestricao;
            a.nomes << l.nome();
        } else {
            a.acao = AlterarTabela::Acao::ExcluirColunas;
            do {
                l.palavra("COLUMN");
                a.nomes << l.nome();
            } while (l.simbolo(TipoToken::Virgula));
        }
    } else {
        l.erroSintaxe(QStringLiteral("ADD, ALTER ou DROP"));
    }
    l.fimInstrucao();
    return a;
}

} // namespace

int Tabela::indiceColuna(const QString& n) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (mesmoNome(colunas[i].nome, n)) return i;
    return -1;
}

int Tabela::indiceRestricao(const QString& n) const
{
    for (int i = 0; i < restricoes.size(); ++i)
        if (!restricoes[i].nome.isEmpty() && mesmoNome(restricoes[i].nome, n)) return i;
    return -1;
}

const Restricao* Tabela::chavePrimaria() const
{
    for (const Restricao& r : restricoes)
        if (r.tipo == TipoRestricao::ChavePrimaria) return &r;
    return nullptr;
}

QString nomeGatilhoNaoNulo(const QString& tabela, const QString& coluna, bool insercao)
{
    return QStringLiteral("tv_nn|") + tabela + QLatin1Char('|') + coluna + (insercao ? QLatin1String("|i") : QLatin1String("|u"));
}

bool mesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString citar(const QString& nome)
{
    QString r;
    r.reserve(nome.size() + 2);
    r += QLatin1Char('"');
    for (const QChar c : nome) {
        if (c == QLatin1Char('"')) r += QLatin1Char('"');
        r += c;
    }
    r += QLatin1Char('"');
    return r;
}

ComandoDdl analisarDdl(const QString& sql, const Tokens& tokens)
{
    Leitor l(sql, tokens);
    if (l.palavra("CREATE")) {
        if (l.palavra("TABLE")) return CriarTabela{lerDefinicaoTabela(l)};
        CriarIndice c;
        c.unico = l.palavra("UNIQUE");
        if (!l.palavra("INDEX")) l.erroSintaxe(QStringLiteral("TABLE ou INDEX"));
        c.nome = l.nome();
        l.exigir("ON");
        c.tabela = l.nome();
        c.colunas = l.listaNomes(&c.descendente);
        if (l.palavra("WITH"))
            falharNaDefinicao(QStringLiteral("Opções WITH de índice não são suportadas pelo banco de dados desktop."));
        l.fimInstrucao();
        return c;
    }
    if (l.palavra("DROP")) {
        if (l.palavra("TABLE")) {
            ExcluirTabela e{l.nome()};
            l.fimInstrucao();
            return e;
        }
        l.exigir("INDEX");
        ExcluirIndice e;
        e.nome = l.nome();
        if (l.simbolo(TipoToken::Ponto)) { // DROP INDEX tabela.indice
            e.tabela = e.nome;
            e.nome = l.nome();
        } else if (l.palavra("ON")) {
            e.tabela = l.nome();
        }
        l.fimInstrucao();
        return e;
    }
    if (l.palavra("ALTER")) {
        l.exigir("TABLE");
        return lerAlteracao(l);
    }
    l.erroSintaxe(QStringLiteral("CREATE, DROP ou ALTER"));
}

QString sqlColuna(const Coluna& c, bool naoNuloNativo)
{
    QString s = citar(c.nome);
    switch (c.tipo) {
    // INT, not INTEGER: an INTEGER key would be SQLite's row number, which fills a Null
    // key by itself where the desktop database refuses it.
    case TipoColuna::Inteiro: s += QLatin1String(" INT"); break;
    case TipoColuna::Real: s += QLatin1String(" REAL"); break;
    case TipoColuna::Texto: s += QStringLiteral(" TEXT(%1)").arg(c.largura); break;
    case TipoColuna::Memo: s += QLatin1String(" MEMOTEXT"); break;
    case TipoColuna::Data: s += QLatin1String(" DATETEXT"); break;
    case TipoColuna::Hora: s += QLatin1String(" TIMETEXT"); break;
    }
    if (c.tipo == TipoColuna::Texto || c.tipo == TipoColuna::Memo)
        s += QLatin1String(" COLLATE ") + QLatin1String(kColacaoTexto);
    if (c.naoNulo && naoNuloNativo) s += QLatin1String(" NOT NULL");
    if (c.tipo == TipoColuna::Texto)
        s += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                 .arg(citar(QLatin1String(kPrefixoLargura) + c.nome), citar(c.nome))
                 .arg(c.largura);
    return s;
}

QString sqlCriacao(const Tabela& t, const QSet<QString>& semNaoNuloNativo)
{
    QStringList partes;
    for (const Coluna& c : t.colunas) partes << sqlColuna(c, !semNaoNuloNativo.contains(c.nome.toLower()));
    auto lista = [](const QStringList& nomes) {
        QStringList q;
        for (const QString& n : nomes) q << citar(n);
        return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    for (const Restricao& r : t.restricoes) {
        QString s = r.nome.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + citar(r.nome) + QLatin1Char(' ');
        switch (r.tipo) {
        case TipoRestricao::ChavePrimaria: s += QLatin1String("PRIMARY KEY ") + lista(r.colunas); break;
        case TipoRestricao::Unica: s += QLatin1String("UNIQUE ") + lista(r.colunas); break;
        case TipoRestricao::Estrangeira:
            s += QLatin1String("FOREIGN KEY ") + lista(r.colunas) + QLatin1String(" REFERENCES ") + citar(r.tabelaReferida);
            if (!r.colunasReferidas.isEmpty()) s += QLatin1Char(' ') + lista(r.colunasReferidas);
            break;
        }
        partes << s;
    }
    return QStringLiteral("CREATE TABLE ") + citar(t.nome) + QStringLiteral(" (") + partes.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

Tabela lerTabela(const QString& sqlCriacao)
{
    const Tokens tk = separar(sqlCriacao);
    Leitor l(sqlCriacao, tk);
    l.exigir("CREATE");
    l.exigir("TABLE");
    return lerDefinicaoTabela(l);
}

} // namespace db::acesso
