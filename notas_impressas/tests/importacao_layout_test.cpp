// The layout import from another desktop database file: what the unit gets, what stays, and a
// bad file or a failed write that leaves the layout as it was.
#include "notas_impressas/importacao_layout.h"
#include "notas_impressas/tests/layout_teste.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace notas {
namespace {

using namespace teste;

struct LinhaArquivo {
    QVariant campo, unidade, tipo, ordem, linha, coluna, tamanho, negrito, imprimir, fonte;
};

class ImportacaoLayout : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        gravarLayoutTeste(conexao());
        arquivo_ = pasta_.filePath(QStringLiteral("LayoutTessmar.MDB"));
    }
    // The other database's file with its CoordenadaNota rows (psColunas leaves columns out).
    void criarArquivo(const std::vector<LinhaArquivo>& linhas, bool pbSemFonte = false)
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo_;
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        c->executar(QStringLiteral("CREATE TABLE CoordenadaNota (CampoNotaID LONG, UnidadeOperacionalID LONG, "
                                   "TipoNotaID LONG, Ordem LONG, Linha LONG, Coluna LONG, TamanhoFonte LONG, "
                                   "Negrito YESNO, Imprimir YESNO%1, ConteudoImpresso TEXT(200))")
                        .arg(pbSemFonte ? QString() : QStringLiteral(", NomeFonte TEXT(100)")));
        for (const LinhaArquivo& l : linhas) {
            QVariantList v{l.campo, l.unidade, l.tipo, l.ordem, l.linha, l.coluna, l.tamanho, l.negrito, l.imprimir};
            QString sql = QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, "
                                         "Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, ConteudoImpresso");
            if (!pbSemFonte) {
                sql += QStringLiteral(", NomeFonte");
                v << l.fonte;
            }
            sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'São Paulo'%1)")
                       .arg(pbSemFonte ? QString() : QStringLiteral(", ?"));
            c->executar(sql, v);
        }
        c->fechar();
    }
    QByteArray resumoArquivo()
    {
        QFile f(arquivo_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QString linhas(long plUnidade)
    {
        db::Recordset rs = conexao().consultar(
            QStringLiteral("SELECT CampoNotaID, TipoNotaID, Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, "
                           "NomeFonte, ConteudoImpresso FROM CoordenadaNota WHERE UnidadeOperacionalID = ? ORDER BY "
                           "TipoNotaID, CampoNotaID, Linha"),
            {qlonglong(plUnidade)});
        QStringList l;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < 10; ++i) c << rs.campo(i).toString();
            l << c.join(QLatin1Char('/'));
        }
        return l.join(QLatin1Char(' '));
    }

    QTemporaryDir pasta_;
    QString arquivo_;
};

TEST_F(ImportacaoLayout, SubstituiOLayoutDaUnidadeDeTodosOsTiposComAsLinhasDoArquivo)
{
    // Rows of two units in the file: the current unit gets every one of them, both copies of
    // field 3 printing; an empty bold or print flag stores false.
    criarArquivo({
        {3, 1, 1, 1, 700, 8800, 10, true, true, QStringLiteral("Arial")},
        {3, 5, 1, 1, 720, 8820, 10, false, true, QStringLiteral("Arial")},
        {20, 1, 1, 2, 5000, 1000, 8, QVariant(), QVariant(), QStringLiteral("Arial")},
    });
    const QString outraUnidade = linhas(kOutraUnidade);
    const QByteArray antes = resumoArquivo();
    const comum::Resultado r = importarLayoutNota(arquivo_, kUnidadeSede, 1);
    ASSERT_TRUE(r.ok) << r.detalhe.toStdString();
    EXPECT_EQ(r.mensagem, kImportacaoFinalizada);
    EXPECT_EQ(linhas(kUnidadeSede), QStringLiteral("3/1/1/700/8800/10/1/1/Arial/ 3/1/1/720/8820/10/0/1/Arial/ "
                                                   "20/1/2/5000/1000/8/0/0/Arial/"));
    EXPECT_EQ(linhas(kOutraUnidade), outraUnidade);
    // The file is only read from.
    EXPECT_EQ(resumoArquivo(), antes);
}

TEST_F(ImportacaoLayout, ArquivoRuimNaoTocaOLayout)
{
    const QString antes = linhas(kUnidadeSede);
    const struct {
        const char* caso;
        std::vector<LinhaArquivo> linhas;
        bool semFonte;
    } casos[] = {
        {"campo fora do catálogo",
         {{3, 7, 1, 1, 700, 8800, 10, true, true, QStringLiteral("Arial")},
          {999, 7, 1, 2, 5000, 1000, 8, false, true, QStringLiteral("Arial")}},
         false},
        {"linha vazia",
         {{3, 7, 1, 1, 700, 8800, 10, true, true, QStringLiteral("Arial")},
          {20, 7, 1, 2, QVariant(), 1000, 8, false, true, QStringLiteral("Arial")}},
         false},
        {"fonte vazia", {{3, 7, 1, 1, 700, 8800, 10, true, true, QString()}}, false},
        {"sem a coluna da fonte", {{3, 7, 1, 1, 700, 8800, 10, true, true, {}}}, true},
        {"coluna de 2^62", {{3, 7, 1, 1, 700, qlonglong(1) << 62, 10, true, true, QStringLiteral("Arial")}}, false},
        {"linha negativa", {{3, 7, 1, 1, -700, 8800, 10, true, true, QStringLiteral("Arial")}}, false},
        {"fonte de 2^31 - 1", {{3, 7, 1, 1, 700, 8800, 2147483647, true, true, QStringLiteral("Arial")}}, false},
        {"fonte negativa", {{3, 7, 1, 1, 700, 8800, -9, true, true, QStringLiteral("Arial")}}, false},
    };
    for (const auto& c : casos) {
        QFile::remove(arquivo_);
        criarArquivo(c.linhas, c.semFonte);
        const comum::Resultado r = importarLayoutNota(arquivo_, kUnidadeSede, 1);
        EXPECT_FALSE(r.ok) << c.caso;
        EXPECT_EQ(r.mensagem, kErroImportacao) << c.caso;
        EXPECT_FALSE(r.detalhe.isEmpty()) << c.caso;
        EXPECT_EQ(linhas(kUnidadeSede), antes) << c.caso;
    }
    QFile::remove(arquivo_);
    EXPECT_FALSE(importarLayoutNota(arquivo_, kUnidadeSede, 1).ok);
    QFile texto(arquivo_);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("Goiânia;não é um banco de dados\n");
    texto.close();
    EXPECT_EQ(importarLayoutNota(arquivo_, kUnidadeSede, 1).mensagem, kErroImportacao);
    EXPECT_EQ(linhas(kUnidadeSede), antes);
}

TEST_F(ImportacaoLayout, FalhaDeGravacaoNoMeioDesfazAImportacaoInteira)
{
    // Kind 9 is no invoice kind: its insert, the second, breaks the foreign key.
    criarArquivo({
        {3, 7, 1, 1, 700, 8800, 10, true, true, QStringLiteral("Arial")},
        {20, 7, 9, 2, 5000, 1000, 8, false, true, QStringLiteral("Arial")},
    });
    const QString antes = linhas(kUnidadeSede);
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    const comum::Resultado r = importarLayoutNota(arquivo_, kUnidadeSede, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kErroImportacao);
    EXPECT_EQ(linhas(kUnidadeSede), antes);
}

TEST_F(ImportacaoLayout, SemPermissaoSoARecusaENadaMuda)
{
    criarArquivo({{3, 7, 1, 1, 700, 8800, 10, true, true, QStringLiteral("Arial")}});
    const QString antes = linhas(kUnidadeSede);
    // The import starts by removing the unit's rows: the refusal is that of a removal.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    const comum::Resultado r = importarLayoutNota(arquivo_, kUnidadeSede, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(linhas(kUnidadeSede), antes);
}

} // namespace
} // namespace notas
