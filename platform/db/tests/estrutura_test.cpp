// Structure changes that SQLite lacks, done by rebuilding the table: rows, indexes and
// rules survive; a change the data refuses leaves the table as it was.
#include "platform/db/acesso_ddl.h"
#include "platform/db/tests/banco_teste.h"

using db::TipoErro;
using db::teste::BancoDesktop;

namespace {

// Each test starts from two related tables: Ana (1) is used by one Lancamento row, Bruno (2) by
// none. The helpers called here without a declaration (sql, erro, contar, valor) and the members
// con and descricao come from the base fixture.
class Estrutura : public BancoDesktop {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base one, so it has to be called by hand, and before the
        // first statement is sent.
        BancoDesktop::SetUp();
        // The order counts: both tables exist before the relation joins them, and Ana is inserted
        // before the row that refers to her. The Codigo values '12' and '34' differ, so a UNIQUE
        // rule can still be added over them later.
        sql(QStringList{
            "CREATE TABLE Pessoa (PessoaID LONG CONSTRAINT PessoaID PRIMARY KEY, Nome TEXT(50), Codigo TEXT(10))",
            "CREATE TABLE Lancamento (LancamentoID LONG CONSTRAINT LancamentoID PRIMARY KEY, PessoaID LONG, Valor DOUBLE)",
            "ALTER TABLE Lancamento ADD CONSTRAINT FK_Lancamento_Pessoa FOREIGN KEY (PessoaID) REFERENCES Pessoa (PessoaID)",
            "CREATE INDEX IDX_Pessoa_Nome ON Pessoa (Nome ASC)",
            "INSERT INTO Pessoa (PessoaID, Nome, Codigo) VALUES (1, 'Ana', '12')",
            "INSERT INTO Pessoa (PessoaID, Nome, Codigo) VALUES (2, 'Bruno', '34')",
            "INSERT INTO Lancamento (LancamentoID, PessoaID, Valor) VALUES (1, 1, 10.5)",
        });
    }

    // Looks in SQLite's own catalogue, so it also finds triggers and indexes. The name is pasted
    // between quotes and must hold no apostrophe.
    bool existe(const char* tipo, const QString& nome)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = '%1' AND name = '%2'")
                          .arg(QLatin1String(tipo), nome))
               > 0;
    }
    // Proves the rules by trying to break them. The three writes must all be refused, so the
    // helper changes nothing and can be called again. It expects exactly two people, with person 1
    // still used by a Lancamento row.
    void regrasIntactas()
    {
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa")), 2);
        // Lancamento 1 refers to person 1, so this is refused only while both the relation and
        // that row exist.
        EXPECT_EQ(erro(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = 1")), TipoErro::Integridade);
        EXPECT_EQ(erro(QStringLiteral("INSERT INTO Pessoa (PessoaID) VALUES (2)")), TipoErro::ChaveDuplicada);
        EXPECT_EQ(erro(QStringLiteral("INSERT INTO Lancamento (LancamentoID, PessoaID) VALUES (9, 99)")), TipoErro::Integridade);
        EXPECT_TRUE(existe("index", QStringLiteral("IDX_Pessoa_Nome")));
    }
};

TEST_F(Estrutura, RefazerTabelaReferidaMantemLinhasIndicesERegras)
{
    for (const bool emTransacao : {false, true}) {
        if (emTransacao) con->iniciarTransacao();
        sql(emTransacao ? QStringLiteral("ALTER TABLE Pessoa ALTER COLUMN Nome TEXT(100)")
                        : QStringLiteral("ALTER TABLE Pessoa ADD CONSTRAINT UQ_Pessoa_Codigo UNIQUE (Codigo)"));
        if (emTransacao) con->confirmar();
        regrasIntactas();
        EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 2")).toString(), QStringLiteral("Bruno"));
    }
    // '12' is Ana's code. The refusal shows that the UNIQUE rule from the first round outlived the
    // second rebuild.
    EXPECT_EQ(erro(QStringLiteral("UPDATE Pessoa SET Codigo = '12' WHERE PessoaID = 2")), TipoErro::ChaveDuplicada);
    // One hundred characters exceed the first limit of 50 and just fit the new one.
    sql(QStringLiteral("UPDATE Pessoa SET Nome = '%1' WHERE PessoaID = 2").arg(QString(100, QLatin1Char('x'))));
}

TEST_F(Estrutura, MudancasQueOsDadosRecusamDeixamATabelaComoEstava)
{
    // Every case runs against the same tables, so one that left a trace could upset the next.
    // Among them are a column named twice in one UNIQUE rule, a relation to Nome, which is no key,
    // a relation name already in use and a second primary key. Only dropping the key that
    // Lancamento refers to counts as Integridade; the rest are Outro.
    const struct {
        const char* sql;
        TipoErro tipo;
    } casos[] = {
        {"ALTER TABLE Pessoa ALTER COLUMN Nome TEXT(3)", TipoErro::Outro}, // 'Bruno' does not fit
        {"ALTER TABLE Pessoa ALTER COLUMN Nome LONG", TipoErro::Outro},    // texts are no numbers
        {"ALTER TABLE Pessoa ADD CONSTRAINT UQ_Nome UNIQUE (Codigo, Nome, Codigo)", TipoErro::Outro},
        {"ALTER TABLE Lancamento ADD CONSTRAINT FK_Valor FOREIGN KEY (Valor) REFERENCES Pessoa (Nome)", TipoErro::Outro},
        {"ALTER TABLE Lancamento ADD CONSTRAINT FK_X FOREIGN KEY (PessoaID) REFERENCES NaoExiste (ID)", TipoErro::Outro},
        {"ALTER TABLE Lancamento ADD CONSTRAINT FK_Lancamento_Pessoa FOREIGN KEY (PessoaID) REFERENCES Pessoa", TipoErro::Outro},
        {"ALTER TABLE Pessoa ADD CONSTRAINT PK_Outra PRIMARY KEY (Codigo)", TipoErro::Outro},
        {"ALTER TABLE Pessoa DROP CONSTRAINT PessoaID", TipoErro::Integridade}, // the relation needs it
        {"ALTER TABLE Pessoa DROP CONSTRAINT NaoExiste", TipoErro::Outro},
        {"ALTER TABLE Pessoa ALTER COLUMN NaoExiste LONG", TipoErro::Outro},
    };
    // The message is built only when the comparison fails, after erro has run, so descricao then
    // belongs to the statement shown.
    for (const auto& c : casos) EXPECT_EQ(erro(QString::fromUtf8(c.sql)), c.tipo) << c.sql << " " << descricao.toStdString();
    regrasIntactas();

    // Rows without their related row stop a new relation, and nothing changes.
    sql(QStringLiteral("CREATE TABLE Nota (NotaID LONG CONSTRAINT NotaID PRIMARY KEY, PessoaID LONG)"));
    // Person 99 does not exist. The row is accepted because Nota has no relation yet.
    sql(QStringLiteral("INSERT INTO Nota (NotaID, PessoaID) VALUES (1, 99)"));
    // The caller's transaction holds an unsaved row when the ALTER fails, so the failure must undo
    // its own work and nothing more.
    con->iniciarTransacao();
    sql(QStringLiteral("INSERT INTO Nota (NotaID, PessoaID) VALUES (2, 1)"));
    EXPECT_EQ(erro(QStringLiteral("ALTER TABLE Nota ADD CONSTRAINT FK_Nota_Pessoa FOREIGN KEY (PessoaID) REFERENCES Pessoa (PessoaID)")),
              TipoErro::Integridade);
    // An assertion, because confirmar below needs the transaction still open.
    ASSERT_TRUE(con->emTransacao());
    con->confirmar();
    // Note 1 from before the transaction and note 2 from inside it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Nota")), 2);
    // Person 98 is missing too, so this insert passes only if no part of the refused relation
    // stayed behind.
    sql(QStringLiteral("INSERT INTO Nota (NotaID, PessoaID) VALUES (3, 98)"));
}

TEST_F(Estrutura, ChaveDadaDepoisEMovidaParaOutraColuna)
{
    // The ids 1, 1 and Null break a primary key in two ways, which the steps below repair one at a
    // time.
    sql(QStringList{
        "CREATE TABLE Composicao (ComposicaoID LONG, Quantidade DOUBLE)",
        "INSERT INTO Composicao (ComposicaoID, Quantidade) VALUES (1, 2)",
        "INSERT INTO Composicao (ComposicaoID, Quantidade) VALUES (1, 3)",
        "INSERT INTO Composicao (ComposicaoID, Quantidade) VALUES (Null, 4)",
    });
    // With a Null and a duplicate both present, the Null decides the error type.
    EXPECT_EQ(erro(QStringLiteral("ALTER TABLE Composicao ADD CONSTRAINT PK_ComposicaoID PRIMARY KEY (ComposicaoID)")),
              TipoErro::Integridade);
    sql(QStringLiteral("UPDATE Composicao SET ComposicaoID = 3 WHERE Quantidade = 4"));
    // The ids are now 1, 1 and 3: no Null is left, so the duplicate is what gets reported.
    EXPECT_EQ(erro(QStringLiteral("ALTER TABLE Composicao ADD CONSTRAINT PK_ComposicaoID PRIMARY KEY (ComposicaoID)")),
              TipoErro::ChaveDuplicada);
    // The ids become 1, 2 and 3, and the same ALTER is accepted.
    sql(QStringLiteral("UPDATE Composicao SET ComposicaoID = 2 WHERE Quantidade = 3"));
    sql(QStringLiteral("ALTER TABLE Composicao ADD CONSTRAINT PK_ComposicaoID PRIMARY KEY (ComposicaoID)"));
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Composicao (ComposicaoID) VALUES (3)")), TipoErro::ChaveDuplicada);

    // The key moves to a shorter name in five statements, as one upgrade step does.
    sql(QStringList{
        "ALTER TABLE Composicao ADD COLUMN CompID LONG NOT NULL",
        "UPDATE Composicao SET CompID = ComposicaoID",
        "ALTER TABLE Composicao DROP CONSTRAINT PK_ComposicaoID",
        "ALTER TABLE Composicao DROP COLUMN ComposicaoID",
        "ALTER TABLE Composicao ADD CONSTRAINT PK_CompID PRIMARY KEY (CompID)",
    });
    // 1 + 2 + 3 = 6, so every row kept its id through the move.
    EXPECT_EQ(contar(QStringLiteral("SELECT SUM(CompID) FROM Composicao")), 6);
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Composicao (CompID) VALUES (2)")), TipoErro::ChaveDuplicada);
    // CompID is left out, and a key column takes no Null.
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Composicao (Quantidade) VALUES (1)")), TipoErro::Integridade);
    // A key can also be dropped by name as an index; std::nullopt means that no error came.
    EXPECT_EQ(erro(QStringLiteral("DROP INDEX PK_CompID ON Composicao")), std::nullopt);
    // The same id was refused three statements earlier. It is accepted now because the key is
    // gone.
    sql(QStringLiteral("INSERT INTO Composicao (CompID) VALUES (2)"));
}

TEST_F(Estrutura, RegraNaoNulaTardiaViraNativaQuandoNenhumaLinhaTemNulo)
{
    // Both existing people get Null in the new column, so a native NOT NULL could not hold yet.
    // The rule has to bind new writes and let the old rows be.
    sql(QStringLiteral("ALTER TABLE Pessoa ADD COLUMN UnidadeOperacionalID LONG NOT NULL"));
    const QString gatilho = db::acesso::nomeGatilhoNaoNulo(QStringLiteral("Pessoa"), QStringLiteral("UnidadeOperacionalID"), true);
    EXPECT_TRUE(existe("trigger", gatilho));
    // A rebuild while the old rows still hold Null keeps the rule in triggers.
    sql(QStringLiteral("ALTER TABLE Pessoa ALTER COLUMN Codigo TEXT(20)"));
    EXPECT_TRUE(existe("trigger", gatilho));
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Pessoa (PessoaID) VALUES (3)")), TipoErro::Integridade);
    // A missing value must not be described to the user as a duplicate key.
    EXPECT_FALSE(descricao.contains(QLatin1String("duplica")));
    // This removes the last Nulls. The next rebuild finds none and can put the rule on the column
    // itself.
    sql(QStringLiteral("UPDATE Pessoa SET UnidadeOperacionalID = 7 WHERE UnidadeOperacionalID IS NULL"));
    sql(QStringLiteral("ALTER TABLE Pessoa ALTER COLUMN Codigo TEXT(30)"));
    EXPECT_FALSE(existe("trigger", gatilho));
    // The trigger is gone and the refusal remains, so the column now carries the rule, for inserts
    // and for the update below.
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Pessoa (PessoaID) VALUES (3)")), TipoErro::Integridade);
    EXPECT_EQ(erro(QStringLiteral("UPDATE Pessoa SET UnidadeOperacionalID = Null")), TipoErro::Integridade);
    // On an empty table the rule is native from the start.
    sql(QStringLiteral("CREATE TABLE Vazia (VaziaID LONG)"));
    sql(QStringLiteral("ALTER TABLE Vazia ADD COLUMN Situacao LONG NOT NULL"));
    // No row can hold Null in an empty table, so no trigger is needed, yet the insert below is
    // still refused.
    EXPECT_FALSE(existe("trigger", db::acesso::nomeGatilhoNaoNulo(QStringLiteral("Vazia"), QStringLiteral("Situacao"), true)));
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Vazia (VaziaID) VALUES (1)")), TipoErro::Integridade);
}

TEST_F(Estrutura, MudancasDeEstruturaSeguemATransacao)
{
    // Creating, adding, dropping and unlinking all happen in one transaction, so a single desfazer
    // has to bring back both structure and rows.
    con->iniciarTransacao();
    sql(QStringList{
        "CREATE TABLE Temporaria (TemporariaID LONG CONSTRAINT TemporariaID PRIMARY KEY)",
        "ALTER TABLE Pessoa ADD COLUMN Email TEXT(200)",
        "ALTER TABLE Pessoa DROP COLUMN Codigo",
        "DROP INDEX IDX_Pessoa_Nome ON Pessoa",
        "ALTER TABLE Lancamento DROP CONSTRAINT FK_Lancamento_Pessoa",
    });
    // Allowed, and it removes the row that protects person 1. The rollback must restore it, or
    // regrasIntactas would find that person free to delete.
    EXPECT_EQ(erro(QStringLiteral("DELETE FROM Lancamento WHERE PessoaID = 1")), std::nullopt);
    con->desfazer();
    EXPECT_FALSE(existe("table", QStringLiteral("Temporaria")));
    // The dropped column returns with its values, not just its name.
    EXPECT_EQ(valor(QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = 1")).toString(), QStringLiteral("12"));
    EXPECT_EQ(erro(QStringLiteral("SELECT Email FROM Pessoa")), TipoErro::Outro);
    regrasIntactas();

    // A table that others refer to stays; one that nothing refers to goes.
    EXPECT_EQ(erro(QStringLiteral("DROP TABLE Pessoa")), TipoErro::Integridade);
    // Once the relation is gone, the PessoaID values left in Lancamento are plain numbers and no
    // longer hold the table.
    sql(QStringLiteral("ALTER TABLE Lancamento DROP CONSTRAINT FK_Lancamento_Pessoa"));
    sql(QStringLiteral("DROP TABLE Pessoa"));
    EXPECT_FALSE(existe("table", QStringLiteral("Pessoa")));
}

TEST_F(Estrutura, AutoReferenciaERelacoesDeclaradasNaCriacao)
{
    // Covers a table that refers to itself and a relation written inside CREATE TABLE. Account 2
    // points at account 1, and account 1 points at Bruno. The Null references are not checked.
    sql(QStringList{
        "CREATE TABLE PlanoConta (PlanoContaID LONG CONSTRAINT PlanoContaID PRIMARY KEY, PlanoContaJurosID LONG, "
        "PessoaID LONG CONSTRAINT FK_PlanoConta_Pessoa REFERENCES Pessoa (PessoaID))",
        "ALTER TABLE PlanoConta ADD CONSTRAINT FK_PlanoConta_Juros FOREIGN KEY (PlanoContaJurosID) REFERENCES PlanoConta (PlanoContaID)",
        "INSERT INTO PlanoConta (PlanoContaID, PlanoContaJurosID, PessoaID) VALUES (1, Null, 2)",
        "INSERT INTO PlanoConta (PlanoContaID, PlanoContaJurosID) VALUES (2, 1)",
    });
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO PlanoConta (PlanoContaID, PlanoContaJurosID) VALUES (3, 7)")), TipoErro::Integridade);
    EXPECT_EQ(erro(QStringLiteral("DELETE FROM PlanoConta WHERE PlanoContaID = 1")), TipoErro::Integridade);
    // In the fixture nothing uses Bruno, so this refusal can come only from the relation declared
    // inside CREATE TABLE.
    EXPECT_EQ(erro(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = 2")), TipoErro::Integridade);
    // The type stays LONG, but the table refers to itself. After the change the relation must
    // still lead to PlanoConta, as the next delete checks.
    sql(QStringLiteral("ALTER TABLE PlanoConta ALTER COLUMN PlanoContaJurosID LONG"));
    EXPECT_EQ(erro(QStringLiteral("DELETE FROM PlanoConta WHERE PlanoContaID = 1")), TipoErro::Integridade);
    // Nome has an ordinary index but no unique one, so it cannot be the target of a relation.
    EXPECT_EQ(erro(QStringLiteral("CREATE TABLE Ruim (RuimID LONG REFERENCES Pessoa (Nome))")), TipoErro::Outro);
}

} // namespace
