// Statements of the desktop dialect, in the forms the upgrade steps and screens write,
// run on the SQLite engine with the desktop database's results.
#include "platform/db/sqlite_texto.h"
#include "platform/db/tests/banco_teste.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <iterator>

using db::TipoErro;
using db::teste::BancoDesktop;

namespace {

struct Passo {
    const char* sql;
    std::optional<TipoErro> esperado; // nothing: the statement runs
};

// One script, run in order: each statement sees what the ones before it left.
const Passo kRoteiro[] = {
    {"CREATE TABLE Pessoa (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, Nome TEXT(100), Observacao MEMO, "
     "DataInclusao DATE, Ativo YESNO, Limite DOUBLE, HoraInclusao TEXT(4), CodigoEstrangeiro TEXT)",
     {}},
    {"CREATE TABLE Lancamento (LancamentoID LONG CONSTRAINT LancamentoID PRIMARY KEY, PessoaID LONG, "
     "Descricao TEXT(150), DataVencimento DATE, ValorOriginal DOUBLE)",
     {}},
    {"CREATE TABLE Pessoa (PessoaID LONG)", TipoErro::Outro},
    {"ALTER TABLE Lancamento ADD CONSTRAINT FK_PessoaID2 foreign key (PessoaID) references Pessoa (PessoaID)", {}},
    {"INSERT INTO Pessoa (PessoaID, Nome, Observacao, DataInclusao, Ativo, Limite, HoraInclusao) "
     "VALUES (1, 'São Paulo Ltda', '0830', #12/31/2015#, TRUE, 1234.50, '0830')",
     {}},
    {"INSERT INTO Pessoa (PessoaID, Nome, Ativo) VALUES (2, 'O''Brien', FALSE)", {}},
    {"INSERT INTO [Pessoa] ([PessoaID], [Nome]) VALUES (3, \"aspas duplas\")", {}},
    {"INSERT INTO Lancamento (LancamentoID, PessoaID, Descricao, DataVencimento, ValorOriginal) "
     "VALUES (1, 1, 'Título', #01/15/2016#, -0.50)",
     {}},
    {"INSERT INTO Pessoa (PessoaID, Nome) VALUES (1, 'Outra')", TipoErro::ChaveDuplicada},
    {"INSERT INTO Lancamento (LancamentoID, PessoaID) VALUES (2, 99)", TipoErro::Integridade},
    {"INSERT INTO Pessoa (Nome) VALUES ('sem chave')", TipoErro::Integridade},
    {"INSERT INTO Pessoa (PessoaID, Nome) VALUES (Null, 'chave nula')", TipoErro::Integridade},
    {"INSERT INTO Lancamento (LancamentoID, PessoaID) VALUES (2, Null)", {}},
    {"DELETE FROM Pessoa WHERE PessoaID = 1", TipoErro::Integridade},
    {"UPDATE Pessoa SET PessoaID = 10 WHERE PessoaID = 1", TipoErro::Integridade},
    {"DELETE * FROM Pessoa WHERE PessoaID = 3", {}},
    {"INSERT INTO Pessoa (PessoaID, Nome) VALUES (5, 'Um nome longo demais para o campo de cem caracteres, "
     "que o banco de dados recusa como faria o original do sistema')",
     TipoErro::Outro},
    // A required column added to a table with rows: the rows keep Null until filled.
    {"ALTER TABLE Pessoa ADD COLUMN UnidadeOperacionalID LONG NOT NULL", {}},
    {"UPDATE Pessoa SET UnidadeOperacionalID = 7", {}},
    {"INSERT INTO Pessoa (PessoaID, Nome) VALUES (4, 'Sem unidade')", TipoErro::Integridade},
    {"INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (4, 'Com unidade', 7)", {}},
    {"UPDATE Pessoa SET UnidadeOperacionalID = Null WHERE PessoaID = 4", TipoErro::Integridade},
    {"ALTER TABLE Lancamento ADD COLUMN CentroCustoID LONG NOT NULL, ContaCaixaID LONG", {}},
    {"ALTER TABLE Pessoa ADD COLUMN Email TEXT(50), Fone TEXT(20)", {}},
    {"ALTER TABLE Pessoa ADD COLUMN Email TEXT(50)", TipoErro::Outro},
    {"CREATE INDEX IDX_Pessoa_Email on Pessoa (Email ASC)", {}},
    {"ALTER TABLE Pessoa DROP COLUMN Email", {}},
    {"CREATE INDEX IDX_Pessoa_Fone ON Pessoa (Fone ASC)", {}},
    {"DROP INDEX IDX_Pessoa_Fone ON Pessoa", {}},
    {"DROP INDEX IDX_Pessoa_Fone ON Pessoa", TipoErro::Outro},
    {"ALTER TABLE Pessoa ALTER COLUMN HoraInclusao TEXT(2)", TipoErro::Outro},
    {"ALTER TABLE Pessoa ALTER COLUMN HoraInclusao TEXT(5)", {}},
    {"ALTER TABLE Pessoa DROP COLUMN PessoaID", TipoErro::Outro},
    {"ALTER TABLE Lancamento DROP COLUMN PessoaID", TipoErro::Integridade},
    {"DROP TABLE Pessoa", TipoErro::Integridade},
    {"ALTER TABLE Pessoa ADD COLUMN Contador COUNTER", TipoErro::Outro},
    // Names that SQLite reserves but the dialect does not (the rate column of Tocantins).
    {"ALTER TABLE Pessoa ADD COLUMN TO DOUBLE, Plan TEXT(5)", {}},
    {"UPDATE Pessoa SET TO = 18, Plan = 'x' WHERE PessoaID = 1", {}},
    {"SELECT Format(DataInclusao, 'dd/mm/yyyy') FROM Pessoa", TipoErro::Outro},
    {"SELECT Nome + ' x' FROM Pessoa", TipoErro::Outro},
    {"SELECT NaoExiste(Nome) FROM Pessoa", TipoErro::Outro},
    {"PRAGMA foreign_keys=OFF", TipoErro::Outro},
    {"DELETE FROM Pessoa; DELETE FROM Lancamento", TipoErro::Outro},
};

class DialetoAccess : public BancoDesktop {
protected:
    void SetUp() override
    {
        BancoDesktop::SetUp();
        for (const Passo& p : kRoteiro) {
            const auto e = erro(QString::fromUtf8(p.sql));
            ASSERT_EQ(e.has_value(), p.esperado.has_value()) << p.sql << " -> " << descricao.toStdString();
            if (e) {
                EXPECT_EQ(*e, *p.esperado) << p.sql << " -> " << descricao.toStdString();
            }
        }
    }
};

TEST_F(DialetoAccess, TiposVoltamComoForamGravados)
{
    db::Recordset rs = con->consultar(QStringLiteral(
        "SELECT Observacao, HoraInclusao, DataInclusao, Ativo, Limite, PessoaID, Nome FROM Pessoa WHERE PessoaID = 1"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.campo("Observacao").variant().typeId(), QMetaType::QString);
    EXPECT_EQ(rs.campo("Observacao").toString(), QStringLiteral("0830"));
    EXPECT_EQ(rs.campo("HoraInclusao").toString(), QStringLiteral("0830"));
    EXPECT_EQ(rs.campo("DataInclusao").toDate(), QDate(2015, 12, 31));
    EXPECT_EQ(rs.campo("Ativo").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(rs.campo("Limite").toDouble(), 1234.5);
    EXPECT_EQ(rs.campo("PessoaID").variant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.campo("nome").toString(), QStringLiteral("São Paulo Ltda"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 2")).toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Ativo FROM Pessoa WHERE PessoaID = 2")).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = 1")).toDouble(),
                     -0.5);
    EXPECT_TRUE(valor(QStringLiteral("SELECT CentroCustoID FROM Lancamento WHERE LancamentoID = 1")).isNull());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 3")), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT p.TO FROM Pessoa p WHERE TO > 17 AND Plan = 'X'")).toDouble(), 18.0);
}

// The walk without a Recordset reads each value as a Recordset converts it: whole and real
// numbers, Null as zero, a number written as text, texts with accents, a date as a date; its
// parameters bound.
TEST_F(DialetoAccess, PercorrerLeOsValoresComoORecordset)
{
    const QString consulta = QStringLiteral("SELECT PessoaID, Limite, Observacao, Nome, HoraInclusao, DataInclusao "
                                            "FROM Pessoa WHERE PessoaID <= ? ORDER BY PessoaID");
    QList<QStringList> lidas, esperadas;
    QList<QVariantList> valores, valoresEsperados;
    QStringList nomes;
    con->percorrer(consulta, {2}, [&](const db::Conexao::Linha& l) {
        QStringList linha;
        for (int c = 0; c < 5; ++c) linha << QString::number(l.numero(c)) << l.texto(c);
        lidas << linha;
        QVariantList v;
        nomes.clear();
        for (int c = 0; c < l.quantidadeColunas(); ++c) {
            v << l.valor(c);
            nomes << l.nomeColuna(c);
        }
        valores << v;
    });
    for (db::Recordset rs = con->consultar(consulta, {2}); !rs.eof(); rs.moveNext()) {
        QStringList linha;
        for (int c = 0; c < 5; ++c) linha << QString::number(rs.campo(c).toDouble()) << rs.campo(c).toString();
        esperadas << linha;
        QVariantList v;
        for (int c = 0; c < rs.quantidadeCampos(); ++c) v << rs.campo(c).variant();
        valoresEsperados << v;
    }
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas, esperadas);
    ASSERT_EQ(valores.size(), 2);
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(valores[i][c].typeId(), valoresEsperados[i][c].typeId()) << i << ' ' << c;
            EXPECT_EQ(valores[i][c], valoresEsperados[i][c]) << i << ' ' << c;
        }
    EXPECT_EQ(valores[0][5].typeId(), QMetaType::QDate);
    EXPECT_EQ(nomes,
              QStringList({QStringLiteral("PessoaID"), QStringLiteral("Limite"), QStringLiteral("Observacao"),
                           QStringLiteral("Nome"), QStringLiteral("HoraInclusao"), QStringLiteral("DataInclusao")}));
    EXPECT_EQ(lidas.at(0).at(3), QStringLiteral("1234.5"));
    EXPECT_EQ(lidas.at(0).at(4), QStringLiteral("830"));
    EXPECT_EQ(lidas.at(0).at(7), QStringLiteral("São Paulo Ltda"));
    EXPECT_EQ(lidas.at(1).at(2), QStringLiteral("0"));
    EXPECT_THROW(con->percorrer(QStringLiteral("DELETE FROM Pessoa"), {}, [](const db::Conexao::Linha&) {}),
                 db::ErroBD);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 1")), 1);
}

TEST_F(DialetoAccess, TextoDeChaveDuplicadaTrazAPalavraDepoisDoInicio)
{
    ASSERT_EQ(erro(QStringLiteral("INSERT INTO Pessoa (PessoaID, UnidadeOperacionalID) VALUES (2, 7)")),
              TipoErro::ChaveDuplicada);
    EXPECT_GE(descricao.indexOf(QLatin1String("duplicada"), 1), 1);
    // Other failures never carry it.
    ASSERT_EQ(erro(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = 1")), TipoErro::Integridade);
    EXPECT_FALSE(descricao.contains(QLatin1String("duplica")));
}

TEST_F(DialetoAccess, TextoComparaSemCaixaMasComAcentos)
{
    sql(QStringList{
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (10, 'banana', 7)"),
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (11, 'Ábaco', 7)"),
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (12, 'abacate', 7)"),
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (13, 'Zebra', 7)"),
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (14, 'álamo', 7)"),
    });
    const struct {
        const char* condicao;
        qint64 quantos;
    } casos[] = {
        {"Nome = 'SÃO PAULO LTDA'", 1},
        {"Nome = 'são paulo ltda'", 1},
        {"Nome = 'Sao Paulo Ltda'", 0},
        {"Nome LIKE 'SÃO%'", 1},
        {"Nome LIKE 's_o p%'", 1},
        {"Nome LIKE 'sao%'", 0},
        {"Nome LIKE '%LTDA'", 1},
        {"Nome LIKE 'ÁBACO'", 1},
        {"Nome IN ('ZEBRA', 'BANANA')", 2},
        {"UCase(Nome) = 'ÁLAMO'", 1},
        // UPPER and LOWER fold as the program's own upper-casing does.
        {"UPPER(Nome) = 'SÃO PAULO LTDA'", 1},
        {"LOWER(Nome) = 'são paulo ltda'", 1},
        {"UPPER(Nome) = 'ÁLAMO'", 1},
        {"LOWER(Nome) = 'ábaco'", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE ") + QString::fromUtf8(c.condicao)), c.quantos)
            << c.condicao;

    for (const QString& nome :
         {QStringLiteral("São Paulo"), QStringLiteral("Goiânia"), QStringLiteral("Maceió"), QStringLiteral("Ñandu")}) {
        EXPECT_EQ(valor(QStringLiteral("SELECT UPPER(?) FROM Pessoa"), {nome}).toString(), nome.toUpper());
        EXPECT_EQ(valor(QStringLiteral("SELECT LOWER(?) FROM Pessoa"), {nome}).toString(), nome.toLower());
    }

    db::Recordset rs = con->consultar(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID >= 10 ORDER BY Nome"));
    QStringList ordem;
    for (; !rs.eof(); rs.moveNext()) ordem << rs.campo(0).toString();
    EXPECT_EQ(ordem, (QStringList{"abacate", "Ábaco", "álamo", "banana", "Zebra"}));
}

// A sort of more names than the collation keeps keys for: the order of ORDER BY is that of
// compararTexto on every pair, accents only between names otherwise equal, case never.
TEST_F(DialetoAccess, OrdemDeMuitosNomesComoCompararTexto)
{
    const QStringList bases{QStringLiteral("São Paulo"), QStringLiteral("Sao Paulo"), QStringLiteral("SÃO PAULO"),
                            QStringLiteral("Goiânia"),   QStringLiteral("goiania"),   QStringLiteral("Maceió"),
                            QStringLiteral("Ábaco"),     QStringLiteral("abaco"),     QStringLiteral("Zebra"),
                            QStringLiteral("Ñandu"),     QStringLiteral("nandu"),     QStringLiteral("Maringá")};
    struct Linha {
        qint64 id;
        QString nome;
    };
    std::vector<Linha> linhas;
    {
        db::EscopoTransacao t(*con);
        for (int i = 0; i < 40000; ++i) {
            const QString nome = bases.at(i % bases.size()) + QLatin1Char(' ') + QString::number(i * 7919 % 5000);
            linhas.push_back({1000 + i, nome});
            sql(QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (?, ?, 7)"),
                {linhas.back().id, nome});
        }
        t.confirmar();
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        const int c = db::sqlite::compararTexto(a.nome, b.nome);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    db::Recordset rs =
        con->consultar(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID >= 1000 ORDER BY Nome, PessoaID"));
    size_t i = 0, foraDeOrdem = 0;
    for (; !rs.eof() && i < linhas.size(); rs.moveNext(), ++i) foraDeOrdem += rs.campo(0).toLongLong() != linhas[i].id;
    EXPECT_EQ(i, linhas.size());
    EXPECT_EQ(foraDeOrdem, 0u);
    EXPECT_LT(db::sqlite::compararTexto(QStringLiteral("Sao Paulo 1"), QStringLiteral("São Paulo 1")), 0);
    EXPECT_EQ(db::sqlite::compararTexto(QStringLiteral("SÃO PAULO"), QStringLiteral("são paulo")), 0);
}

TEST_F(DialetoAccess, DatasComparamComoDatas)
{
    const struct {
        const char* condicao;
        qint64 quantos;
    } casos[] = {
        {"DataVencimento = #01/15/2016#", 1},
        {"DataVencimento = #1/15/2016 00:00:00#", 1},
        {"DataVencimento BETWEEN #01/01/2016# AND #01/31/2016#", 1},
        {"DataVencimento < #01/15/2016#", 0},
        {"DataVencimento >= ?", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(con->consultar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE ")
                                     + QString::fromUtf8(c.condicao),
                                 std::strchr(c.condicao, '?') ? QVariantList{QDate(2016, 1, 15)} : QVariantList{})
                      .campo(0)
                      .toLongLong(),
                  c.quantos)
            << c.condicao;
    EXPECT_EQ(erro(QStringLiteral("UPDATE Lancamento SET DataVencimento = #02/30/2016#")), TipoErro::Outro);
    sql(QStringLiteral("UPDATE Lancamento SET DataVencimento = #03/05/2016 14:05:09# WHERE LancamentoID = 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DataVencimento FROM Lancamento WHERE LancamentoID = 1")).toDateTime(),
              QDateTime(QDate(2016, 3, 5), QTime(14, 5, 9)));
}

TEST_F(DialetoAccess, ExpressoesDoDialeto)
{
    const struct {
        const char* consulta;
        QVariant esperado;
    } casos[] = {
        {"SELECT Nome & ' - ' & Observacao FROM Pessoa WHERE PessoaID = 2", QStringLiteral("O'Brien - ")},
        {"SELECT Observacao & Null FROM Pessoa WHERE PessoaID = 2", QVariant()},
        {"SELECT 'Cód. ' & PessoaID + 1 FROM Pessoa WHERE PessoaID = 2", QStringLiteral("Cód. 3")},
        {"SELECT TOP 1 Nome FROM Pessoa ORDER BY Nome DESC", QStringLiteral("São Paulo Ltda")},
        {"SELECT Nome FROM Pessoa ORDER BY 1", QStringLiteral("Com unidade")},
        {"SELECT 7 Mod 3 FROM Pessoa WHERE PessoaID = 1", qlonglong(1)},
        {"SELECT Left(Nome, 3) & Right(Nome, 4) & Mid(Nome, 5, 5) & Len(Nome) FROM Pessoa WHERE PessoaID = 1",
         QStringLiteral("SãoLtdaPaulo14")},
        {"SELECT IIf(Ativo = TRUE, 'sim', 'não') FROM Pessoa WHERE PessoaID = 1", QStringLiteral("sim")},
        {"SELECT COUNT(*) FROM Pessoa WHERE PessoaID IN (SELECT TOP 1 PessoaID FROM Pessoa ORDER BY PessoaID DESC)",
         qlonglong(1)},
        {"SELECT MAX(PessoaID) AS UltimoID FROM Pessoa", qlonglong(4)},
    };
    for (const auto& c : casos) {
        const db::Valor v = valor(QString::fromUtf8(c.consulta));
        if (c.esperado.isNull())
            EXPECT_TRUE(v.isNull()) << c.consulta;
        else
            EXPECT_EQ(v.variant(), c.esperado) << c.consulta;
    }
}

// Statements of one shape share a translation; what tells them apart must still count.
TEST_F(DialetoAccess, ComandosDeMesmaFormaFicamSeparados)
{
    sql(QStringLiteral("CREATE TABLE Forma ([a  b] LONG, [a b] LONG, Texto TEXT(20))"));
    sql(QStringLiteral("INSERT INTO Forma ([a  b], [a b], Texto) VALUES (1, 2, 'O''Brien')"));
    sql(QStringLiteral("INSERT INTO Forma ([a b], [a  b], Texto) VALUES (1, 2, 'x')"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Forma WHERE [a  b] = 1")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Forma WHERE [a b] = 1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Texto FROM Forma WHERE [a b] = 2")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Texto, [a b] FROM Forma ORDER BY 1")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Texto, [a b] FROM Forma ORDER BY 2")).toString(), QStringLiteral("x"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOP 1 Texto FROM Forma ORDER BY Texto DESC")).toString(),
              QStringLiteral("x"));
    EXPECT_EQ(con->consultar(QStringLiteral("SELECT TOP 2 Texto FROM Forma ORDER BY Texto DESC"), {},
                             db::Cursor::Cliente)
                  .recordCount(),
              2);
    EXPECT_EQ(erro(QStringLiteral("UPDATE Forma SET Texto = 'y' WHERE [a b] = 12")), std::nullopt);
    EXPECT_EQ(erro(QStringLiteral("UPDATE Forma SET Texto = 'y' WHERE [a b] = 1.2.3")), TipoErro::Outro);
    EXPECT_EQ(erro(QStringLiteral("UPDATE Lancamento SET DataVencimento = #01/31/2016# WHERE LancamentoID = 9")),
              std::nullopt);
    EXPECT_EQ(erro(QStringLiteral("UPDATE Lancamento SET DataVencimento = #02/31/2016# WHERE LancamentoID = 9")),
              TipoErro::Outro);
    EXPECT_EQ(erro(QStringLiteral("DELETE FROM Forma WHERE Texto = ?")), TipoErro::Outro);
    EXPECT_EQ(con->executar(QStringLiteral("DELETE FROM Forma WHERE Texto = ?"), {QStringLiteral("X")}), 1);
    EXPECT_THROW(con->consultar(QStringLiteral("CREATE TABLE Nunca (NuncaID LONG)")), db::ErroBD);
    EXPECT_EQ(erro(QStringLiteral("SELECT * FROM Nunca")), TipoErro::Outro);
}

// A shape already prepared for its numeric twin must not let a refused statement through.
TEST_F(DialetoAccess, RecusadosContinuamRecusadosDepoisDaGemeaNumerica)
{
    const struct {
        const char* gemea;
        const char* recusada;
        QVariantList parametros;
    } casos[] = {
        {"UPDATE Pessoa SET Nome = 2 + 3 WHERE PessoaID = 4",
         "UPDATE Pessoa SET Nome = 'x' + 'y' WHERE PessoaID = 4",
         {}},
        {"SELECT 2 + Nome FROM Pessoa", "SELECT 'a' + Nome FROM Pessoa", {}},
        {"SELECT Nome + 2 FROM Pessoa", "SELECT Nome + ' x' FROM Pessoa", {}},
        {"SELECT Nome FROM Pessoa WHERE Nome = 2 + ?",
         "SELECT Nome FROM Pessoa WHERE Nome = 'a' + ?",
         {QStringLiteral("b")}},
        {"SELECT TOP 2 Nome FROM Pessoa", "SELECT TOP ? Nome FROM Pessoa", {2}},
        {"SELECT TOP 2 Nome FROM Pessoa", "SELECT TOP 'x' Nome FROM Pessoa", {}},
        {"UPDATE Lancamento SET DataVencimento = #01/31/2016# WHERE LancamentoID = 9",
         "UPDATE Lancamento SET DataVencimento = #02/31/2016# WHERE LancamentoID = 9",
         {}},
        {"DELETE FROM Pessoa WHERE PessoaID = 99 AND Nome = 2 + 3",
         "DELETE FROM Pessoa WHERE PessoaID = 99 AND Nome = 'a' + 'b'",
         {}},
    };
    for (const auto& c : casos) {
        const QString gemea = QString::fromUtf8(c.gemea);
        const QVariantList parametrosGemea = gemea.contains(u'?') ? c.parametros : QVariantList{};
        // Twice: the second run takes the prepared shape.
        for (int vez = 0; vez < 2; ++vez) ASSERT_NO_THROW(con->executar(gemea, parametrosGemea)) << c.gemea;
        try {
            con->executar(QString::fromUtf8(c.recusada), c.parametros);
            ADD_FAILURE() << "aceita: " << c.recusada;
        } catch (const db::ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErro::Outro) << c.recusada;
        }
    }
    // What the first twin stored stays: the refused statement wrote nothing.
    EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 4")).toString(), QStringLiteral("5"));

    // The case as it was met: a numeric statement of the shape, then the text one.
    sql(QStringLiteral("CREATE TABLE T (ID LONG PRIMARY KEY, Nome TEXT(20))"));
    sql(QStringLiteral("INSERT INTO T (ID, Nome) VALUES (4, 'São Paulo')"));
    EXPECT_EQ(valor(QStringLiteral("SELECT 2 + 3 FROM T")).toLongLong(), 5);
    sql(QStringLiteral("UPDATE T SET Nome = 2 + 3 WHERE ID = 5"));
    EXPECT_EQ(erro(QStringLiteral("UPDATE T SET Nome = 'x' + 'y' WHERE ID = 4")), TipoErro::Outro);
    EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM T WHERE ID = 4")).toString(), QStringLiteral("São Paulo"));
}

// consultar runs outside the write lock and transaction of executar: writes are refused there.
TEST_F(DialetoAccess, ConsultarSoAceitaConsultas)
{
    const char* escritas[] = {
        "DELETE FROM Lancamento WHERE LancamentoID = 2",
        "UPDATE Pessoa SET Nome = 'Goiânia' WHERE PessoaID = 4",
        "INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (30, 'Maceió', 7)",
    };
    sql(QStringLiteral("DELETE FROM Lancamento WHERE LancamentoID = 99")); // the shape is prepared
    for (const char* escrita : escritas) {
        try {
            con->consultar(QString::fromUtf8(escrita));
            ADD_FAILURE() << "aceita: " << escrita;
        } catch (const db::ErroBD& e) {
            EXPECT_TRUE(e.descricao().contains(QLatin1String("executar"))) << e.descricao().toStdString();
        }
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 2")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 4")).toString(),
              QStringLiteral("Com unidade"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 30")), 0);
    EXPECT_FALSE(con->emTransacao());
}

TEST_F(DialetoAccess, ParametrosMisturamSeComLiterais)
{
    sql(QStringLiteral(
            "INSERT INTO Pessoa (PessoaID, Nome, DataInclusao, Ativo, Limite, Observacao, UnidadeOperacionalID) "
            "VALUES (?, ?, ?, ?, ?, ?, 7)"),
        {20, QStringLiteral("Parâmetro 'x'"), QDateTime(QDate(2020, 2, 29), QTime(0, 0)), true, 0.125, QVariant()});
    db::Recordset rs = con->consultar(QStringLiteral("SELECT * FROM Pessoa WHERE PessoaID = ? AND Nome LIKE 'par%'"),
                                      {20}, db::Cursor::Cliente);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["NOME"].toString(), QStringLiteral("Parâmetro 'x'"));
    EXPECT_EQ(rs["DataInclusao"].variant(), QVariant(QDate(2020, 2, 29)));
    EXPECT_EQ(rs["Ativo"].toLongLong(), 1);
    EXPECT_TRUE(rs["Observacao"].isNull());
    EXPECT_THROW(con->executar(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?")), db::ErroBD);
    EXPECT_THROW(con->executar(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = 1"), {1}), db::ErroBD);
    EXPECT_EQ(con->executar(QStringLiteral("UPDATE Pessoa SET Limite = 0 WHERE PessoaID >= ?"), {2}), 3);
}

// A day bound as a parameter is stored as Qt writes it in ISO form, whatever its year: four
// digits padded with zeros, the last day of the calendar, and years Qt writes otherwise; the
// same shape twice binds each statement's own day.
TEST_F(DialetoAccess, DiaVinculadoGravaSeuTextoIso)
{
    const QDate dias[] = {QDate(2025, 3, 5), QDate(2024, 2, 29), QDate(987, 6, 5),     QDate(1, 1, 1),
                          QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()};
    int id = 40;
    for (const QDate& d : dias) {
        sql(QStringLiteral("INSERT INTO Pessoa (PessoaID, CodigoEstrangeiro, UnidadeOperacionalID) VALUES (?, ?, 7)"),
            {++id, d});
        EXPECT_EQ(valor(QStringLiteral("SELECT CodigoEstrangeiro FROM Pessoa WHERE PessoaID = ?"), {id}).toString(),
                  d.toString(Qt::ISODate))
            << d.year();
    }
}

// From the second statement of a shape on, its literals are bound as the shape reader read
// them: each row must hold its own statement's values, as the first one did.
TEST_F(DialetoAccess, FormaRepetidaGravaOsValoresDeCadaComando)
{
    sql(QStringLiteral("CREATE TABLE Repeticao (RepeticaoID LONG CONSTRAINT RepeticaoID PRIMARY KEY, Nome TEXT(60), "
                       "Momento DATE, Valor DOUBLE, Obs TEXT(60))"));
    struct Caso {
        const char* nome; // as written in the statement
        const char* momento;
        const char* valor;
        QVariant obs; // a parameter
        const char* nomeGravado;
        const char* momentoGravado;
        double valorGravado;
    };
    const Caso casos[] = {
        {"'Goiânia'", "#03/05/2024#", "1.25", QStringLiteral("primeira"), "Goiânia", "2024-03-05", 1.25},
        {"'D''Ávila'", "#12/31/2015 08:30:00#", "7", QStringLiteral("São Paulo"), "D'Ávila", "2015-12-31 08:30:00", 7},
        {"'x'''''", "#2024-1-2#", "12345678901234567", QVariant(), "x''", "2024-01-02", 12345678901234567.0},
        {"\"Ω 𝄞 São João\"", "#2/29/2020 00:00#", "0.125", QStringLiteral("Goiânia 'e' 𝄞"), "Ω 𝄞 São João",
         "2020-02-29", 0.125},
    };
    int id = 10; // 0 and 1 would stay in the text and make shapes of their own
    for (const Caso& c : casos)
        sql(QStringLiteral("INSERT INTO Repeticao (RepeticaoID, Nome, Momento, Valor, Obs) VALUES (%1, %2, %3, %4, ?)")
                .arg(QString::number(++id), QString::fromUtf8(c.nome), QString::fromUtf8(c.momento),
                     QString::fromUtf8(c.valor)),
            {c.obs});
    db::Recordset rs =
        con->consultar(QStringLiteral(
                           "SELECT Nome, Momento || '' AS Texto, typeof(Momento) AS Tipo, Valor, Obs FROM Repeticao "
                           "ORDER BY RepeticaoID"),
                       {}, db::Cursor::Cliente);
    ASSERT_EQ(rs.recordCount(), int(std::size(casos)));
    for (const Caso& c : casos) {
        EXPECT_EQ(rs["Nome"].toString(), QString::fromUtf8(c.nomeGravado));
        EXPECT_EQ(rs["Texto"].toString(), QString::fromUtf8(c.momentoGravado)) << c.nomeGravado;
        EXPECT_EQ(rs["Tipo"].toString(), QStringLiteral("text")) << c.nomeGravado;
        EXPECT_EQ(rs["Valor"].toDouble(), c.valorGravado) << c.nomeGravado;
        EXPECT_EQ(rs["Obs"].isNull(), c.obs.isNull()) << c.nomeGravado;
        if (!c.obs.isNull()) {
            EXPECT_EQ(rs["Obs"].toString(), c.obs.toString());
        }
        rs.moveNext();
    }
}

// One statement run again and again (the lines of a save) binds each call's own parameters;
// a text rewritten in place or a table changed between two calls is read afresh.
TEST_F(DialetoAccess, MesmoComandoDeNovoGravaOsParametrosDeCadaVez)
{
    sql(QStringLiteral("CREATE TABLE Linha (LinhaID LONG CONSTRAINT LinhaID PRIMARY KEY, Nome TEXT(60), "
                       "Cidade TEXT(60), Valor DOUBLE)"));
    const QString insercao = QStringLiteral("INSERT INTO Linha (LinhaID, Nome, Cidade, Valor) VALUES (?, ?, ?, ?)");
    const QVariantList linhas[] = {
        {10, QStringLiteral("Goiânia"), QStringLiteral("São Paulo"), 1.25},
        {11, QVariant(), QStringLiteral("Goiânia"), 0.125},
        {12, QStringLiteral("D'Ávila"), QVariant(), 12345.67},
    };
    for (const QVariantList& p : linhas) EXPECT_EQ(con->executar(insercao, p), 1);
    EXPECT_THROW(con->executar(insercao, {13, QStringLiteral("x")}), db::ErroBD);
    sql(QStringLiteral("ALTER TABLE Linha ADD COLUMN Obs TEXT(20)"));
    EXPECT_EQ(con->executar(insercao, {13, QStringLiteral("Brasília"), QStringLiteral("Belém"), 2.5}), 1);
    // The caller's characters change between two calls of one length: another column is written.
    char16_t texto[] = u"UPDATE Linha SET Nome = ? WHERE LinhaID = ?";
    const QString emUso = QString::fromRawData(reinterpret_cast<const QChar*>(texto), int(std::size(texto)) - 1);
    for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(con->executar(emUso, {QStringLiteral("Cuiabá"), 10}), 1);
    std::copy_n(u"Obs ", 4, texto + 17);
    EXPECT_EQ(con->executar(emUso, {QStringLiteral("nova"), 10}), 1);
    db::Recordset rs = con->consultar(QStringLiteral("SELECT Nome, Cidade, Valor, Obs FROM Linha ORDER BY LinhaID"), {},
                                      db::Cursor::Cliente);
    ASSERT_EQ(rs.recordCount(), 4);
    const QVariantList esperadas[] = {
        {QStringLiteral("Cuiabá"), QStringLiteral("São Paulo"), 1.25, QStringLiteral("nova")},
        {QVariant(), QStringLiteral("Goiânia"), 0.125, QVariant()},
        {QStringLiteral("D'Ávila"), QVariant(), 12345.67, QVariant()},
        {QStringLiteral("Brasília"), QStringLiteral("Belém"), 2.5, QVariant()},
    };
    for (const QVariantList& e : esperadas) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rs.campo(i).isNull(), e[i].isNull()) << i;
            if (!e[i].isNull()) {
                EXPECT_EQ(rs.campo(i).toString(), e[i].toString()) << i;
            }
        }
        rs.moveNext();
    }
}

// The rows held by a Recordset give back each cell as the engine's walk reads it, row after
// row and again after moveFirst: texts of plain ASCII and accented ones side by side, an empty
// text apart from Null, a date, a date with its time and a date column's text that is no day,
// whole and real numbers.
TEST_F(DialetoAccess, RecordsetGuardaCadaCelulaComoOMotorALe)
{
    sql(QStringLiteral("UPDATE Pessoa SET Fone = '' WHERE PessoaID = 2"));
    // A date column may hold a text that is no day: it reads back as that text.
    sql(QStringLiteral("UPDATE Pessoa SET DataInclusao = ? WHERE PessoaID = 4"), {QStringLiteral("2024-02-30")});
    sql(QStringLiteral("INSERT INTO Pessoa (PessoaID, Nome, Observacao, DataInclusao, Limite, UnidadeOperacionalID) "
                       "VALUES (6, 'Goiânia Comércio', 'Entrega às 14h', #03/05/2024 14:30:00#, 7, 7)"));
    const QString consulta = QStringLiteral("SELECT PessoaID, Nome, Observacao, DataInclusao, Fone, Limite, Ativo "
                                            "FROM Pessoa ORDER BY PessoaID");
    QList<QVariantList> esperados;
    con->percorrer(consulta, {}, [&](const db::Conexao::Linha& l) {
        QVariantList v;
        for (int c = 0; c < l.quantidadeColunas(); ++c) v << l.valor(c);
        esperados << v;
    });
    ASSERT_EQ(esperados.size(), 4);
    db::Recordset rs = con->consultar(consulta, {}, db::Cursor::Cliente);
    for (int volta = 0; volta < 2; ++volta) {
        int i = 0;
        for (; !rs.eof(); rs.moveNext(), ++i) {
            ASSERT_LT(i, esperados.size());
            for (int c = 0; c < rs.quantidadeCampos(); ++c) {
                const QVariant& e = esperados[i][c];
                const db::Valor v = rs.campo(c);
                EXPECT_EQ(v.variant().typeId(), e.typeId()) << volta << ' ' << i << ' ' << c;
                EXPECT_EQ(v.variant(), e) << volta << ' ' << i << ' ' << c;
                EXPECT_EQ(v.isNull(), db::Valor(e).isNull()) << volta << ' ' << i << ' ' << c;
            }
        }
        EXPECT_EQ(i, 4);
        rs.moveFirst();
    }
    rs.moveNext();
    EXPECT_FALSE(rs.campo(QStringLiteral("Fone")).isNull());
    EXPECT_EQ(rs.campo(QStringLiteral("Fone")).toString(), QString());
    EXPECT_TRUE(rs.campo(QStringLiteral("Limite")).isNull());
    rs.moveNext();
    EXPECT_EQ(rs.campo(QStringLiteral("DataInclusao")).variant(), QVariant(QStringLiteral("2024-02-30")));
    rs.moveNext();
    EXPECT_EQ(rs.campo(QStringLiteral("Nome")).toString(), QStringLiteral("Goiânia Comércio"));
    EXPECT_EQ(rs.campo(QStringLiteral("Observacao")).toString(), QStringLiteral("Entrega às 14h"));
    EXPECT_EQ(rs.campo(QStringLiteral("DataInclusao")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_EQ(rs.campo(QStringLiteral("Limite")).variant().typeId(), QMetaType::Double);
}

TEST_F(DialetoAccess, CursoresEBuscaDeCampos)
{
    db::Recordset cliente =
        con->consultar(QStringLiteral("SELECT PessoaID, Nome FROM Pessoa ORDER BY PessoaID"), {}, db::Cursor::Cliente);
    EXPECT_EQ(cliente.recordCount(), 3);
    EXPECT_EQ(cliente.quantidadeCampos(), 2);
    EXPECT_TRUE(cliente.temCampo(QStringLiteral("pessoaid")));
    EXPECT_FALSE(cliente.temCampo(QStringLiteral("Email")));
    while (!cliente.eof()) cliente.moveNext();
    cliente.moveFirst();
    EXPECT_EQ(cliente.campo(QStringLiteral("PESSOAID")).toLongLong(), 1);
    EXPECT_THROW(cliente.campo(QStringLiteral("NaoExiste")), db::ErroBD);
    // Two columns of one name: the first wins, however the lookup spells it.
    db::Recordset dois =
        con->consultar(QStringLiteral("SELECT P.PessoaID, P.Nome AS pessoaid FROM Pessoa P WHERE P.PessoaID = 1"));
    for (const char* nome : {"pessoaid", "PessoaID", "PESSOAID"})
        EXPECT_EQ(dois.campo(QLatin1String(nome)).toLongLong(), 1) << nome;

    db::Recordset avanco = con->consultar(QStringLiteral("SELECT PessoaID FROM Pessoa"));
    EXPECT_EQ(avanco.recordCount(), -1);
    avanco.moveNext();
    EXPECT_THROW(avanco.moveFirst(), db::ErroBD);

    db::Recordset vazio = con->consultar(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE 1 = 0"));
    EXPECT_TRUE(vazio.eof());
    EXPECT_THROW(vazio.campo(0), db::ErroBD);
}

} // namespace

// A text read into a list comes back as it was bound: accents, signs outside the basic plane,
// a leading byte-order mark, control characters, long texts, empty against Null.
TEST_F(DialetoAccess, TextoLidoNaListaVoltaComoFoiGravado)
{
    sql(QStringLiteral("CREATE TABLE Textos (ID LONG PRIMARY KEY, Nome MEMO)"));
    const QString casos[] = {
        QStringLiteral("São Paulo"),
        QStringLiteral("Goiânia — GO"),
        QStringLiteral("ação"),
        QString::fromUtf8("\xF0\x9D\x84\x9E clave e \xF0\x9F\x98\x80"),
        QString(QChar(0xFEFF)) + QStringLiteral("início"),
        QStringLiteral("tab\tquebra\nfim ñ"),
        QStringLiteral("Ç").repeated(5000) + QStringLiteral("a"),
        QStringLiteral("plain ascii"),
        QString(),
    };
    for (int i = 0; i < int(std::size(casos)); ++i)
        sql(QStringLiteral("INSERT INTO Textos (ID, Nome) VALUES (?, ?)"),
            {i, casos[i].isNull() ? QVariant(QStringLiteral("")) : QVariant(casos[i])});
    sql(QStringLiteral("INSERT INTO Textos (ID, Nome) VALUES (100, NULL)"));
    db::Recordset rs = con->consultar(QStringLiteral("SELECT ID, Nome FROM Textos ORDER BY ID"));
    for (const QString& esperado : casos) {
        ASSERT_FALSE(rs.eof());
        EXPECT_FALSE(rs.campo(1).isNull());
        EXPECT_EQ(rs.campo(1).toString(), esperado.isNull() ? QStringLiteral("") : esperado)
            << rs.campo(0).toLongLong();
        rs.moveNext();
    }
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.campo(1).isNull());
}
