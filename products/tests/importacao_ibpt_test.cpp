// The IBPT table import from a desktop database file or the published CSV.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"
#include "products/importacao_ibpt.h"

#include <QDir>
#include <QFile>
#include <limits>

using namespace produtos;
using namespace produtos::teste;

namespace {

struct Fonte {
    QVariant codigo, ex, tabela;
    QString descricao;
    QVariant nacional, importado;
};

class ImportacaoIBPT : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        gsTituloSistema = QStringLiteral("Telvarin");
        // The fixture's classification has the mask; this one a TIPI exception written without its zero.
        sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, ExTipi, Descricao, UnidadeOperacionalID) "
            "VALUES (2, '8471.30.12', '1', 'Notebooks', 7), (3, '9999.99.99', NULL, 'Sem tabela', 7)");
        sql("UPDATE ClassificacaoFiscal SET PercentualProdNac = 1, PercentualProdImp = 2");
        sql("INSERT INTO TipoServico (TipoServicoId, CodigoLST, Descricao) VALUES (500, '0107', 'Suporte')");
        sql("INSERT INTO Servico (ServicoID, Descricao, TipoServicoID, PercentualImpostos, UnidadeOperacionalID, CentroCustoID) "
            "VALUES (1, 'Suporte técnico', 500, 3, 7, 1)");
    }

    QString bancoFonte(const QList<Fonte>& linhas, const QString& nome = QStringLiteral("IBPT.MDB"))
    {
        const QString caminho = QDir(base().pasta()).filePath(nome);
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = caminho;
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        c->executar(QStringLiteral("CREATE TABLE NCM (codigo TEXT(20), ex TEXT(4), tabela LONG, Descricao MEMO, "
                                   "aliqNac DOUBLE, aliqImp DOUBLE)"));
        for (const Fonte& f : linhas)
            c->executar(QStringLiteral("INSERT INTO NCM VALUES (?, ?, ?, ?, ?, ?)"),
                        {f.codigo, f.ex, f.tabela, f.descricao, f.nacional, f.importado});
        c->fechar();
        return caminho;
    }

    QString csv(const QString& conteudo, const QString& nome = QStringLiteral("TabelaIBPTaxSP.csv"))
    {
        const QString caminho = QDir(base().pasta()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivos::paraAnsi(conteudo));
        return caminho;
    }

    // The table's rows, one per line: key|code|exception|kind|description|national|imported.
    std::string tabela()
    {
        QStringList l;
        db::Recordset rs = conexao().consultar(QStringLiteral("SELECT TabelaIBPTID, Codigo, Excecao, Tabela, Descricao, "
                                                              "PercentualProdNac, PercentualProdImp FROM TabelaIBPT ORDER BY TabelaIBPTID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < 7; ++i)
                c << (rs.campo(i).isNull() ? QStringLiteral("-") : i >= 5 ? QString::number(rs.campo(i).toDouble())
                                                                          : rs.campo(i).toString());
            l << c.join(QLatin1Char('|'));
        }
        return l.join(QLatin1Char('\n')).toStdString();
    }
    double percentual(const char* coluna, long classificacao)
    {
        return valor(QStringLiteral("SELECT %1 FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = ?").arg(QLatin1String(coluna)),
                     {qlonglong(classificacao)});
    }
};

const QList<Fonte> kFonte = {
    {1012100, QVariant(), 0, QStringLiteral("Reprodutores de raça pura"), 13.454, 15.45},
    {QStringLiteral("84713012"), QVariant(), 0, QStringLiteral("Máquinas automáticas portáteis"), 13.45, 22.81},
    {QStringLiteral("84713012"), QStringLiteral("01"), 0, QStringLiteral("Com exceção: peso inferior a 3,5 kg"), 10, 20},
    {QStringLiteral("0107"), QVariant(), 1, QStringLiteral("Suporte técnico em informática"), 16.5, 0},
    {QStringLiteral("82054000"), QVariant(), 0, QStringLiteral(" Chaves de fenda\x00 "), QStringLiteral("31.45"), 40.1},
};

TEST_F(ImportacaoIBPT, BancoSubstituiATabelaEAtualizaClassificacoesEServicos)
{
    sql("INSERT INTO TabelaIBPT (TabelaIBPTID, Codigo, Tabela, PercentualProdNac, PercentualProdImp) VALUES (99, '1', 0, 1, 1)");
    QList<ProgressoIBPT> progresso;
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte(kFonte), 1, [&](const ProgressoIBPT& p) { progresso << p; }));
    const std::string esperado =
        "1|01012100|-|0|Reprodutores de raça pura|13.45|15.45\n"
        "2|84713012|-|0|Máquinas automáticas portáteis|13.45|22.81\n"
        "3|84713012|01|0|Com exceção: peso inferior a 3,5 kg|10|20\n"
        "4|0107|-|1|Suporte técnico em informática|16.5|0\n"
        "5|82054000|-|0|Chaves de fenda|31.45|40.1";
    EXPECT_EQ(tabela(), esperado);
    // The masked codes of the register find their rows; the exception 1 finds the row of "01".
    EXPECT_EQ(percentual("PercentualProdNac", 1), 31.45);
    EXPECT_EQ(percentual("PercentualProdImp", 1), 40.1);
    EXPECT_EQ(percentual("PercentualProdNac", 2), 10);
    EXPECT_EQ(percentual("PercentualProdImp", 2), 20);
    EXPECT_EQ(percentual("PercentualProdNac", 3), 1); // not in the table: kept
    EXPECT_EQ(valor("SELECT PercentualImpostos FROM Servico"), 16.5);

    ASSERT_EQ(progresso.size(), 5);
    EXPECT_EQ(progresso[0].descricao, QStringLiteral("REPRODUTORES DE RAÇA PURA"));
    EXPECT_EQ(progresso[0].codigo, QStringLiteral("1012100"));
    EXPECT_EQ(progresso[2].excecao, QStringLiteral("01"));
    EXPECT_EQ(progresso[3].tabela, QStringLiteral("01"));
    EXPECT_EQ(progresso[1].percentual, QStringLiteral("40,00%"));
    EXPECT_EQ(progresso[4].percentual, QStringLiteral("100,00%"));

    // The same file again gives the same table, keys included.
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte(kFonte, QStringLiteral("IBPT2.mdb")), 1));
    EXPECT_EQ(tabela(), esperado);
}

TEST_F(ImportacaoIBPT, CsvPublicadoMenorNaoDeixaLinhaDaPrimeira)
{
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte(kFonte), 1));
    const QString caminho = csv(QStringLiteral(
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;versao;fonte\r\n"
        "84713012;01;0;\"Portáteis; até 3,5 kg\";9.10;18.20;18.00;0.00;01/01/2024;30/06/2024;A1;24.1.A;IBPT\r\n"
        "0107;;1;Suporte técnico;15.00;0.00;0.00;2.00;01/01/2024;30/06/2024;A1;24.1.A;IBPT\r\n"
        "\r\n"));
    ASSERT_TRUE(importarArquivoIBPT(caminho, 1));
    EXPECT_EQ(tabela(), "1|84713012|01|0|Portáteis; até 3,5 kg|9.1|18.2\n2|0107|-|1|Suporte técnico|15|0");
    EXPECT_EQ(percentual("PercentualProdNac", 2), 9.1);
    EXPECT_EQ(valor("SELECT PercentualImpostos FROM Servico"), 15);
}

TEST_F(ImportacaoIBPT, LinhaInvalidaEhApontadaENadaEhImportado)
{
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte(kFonte), 1));
    const std::string antes = tabela();
    const struct {
        const char* nome;
        QString conteudo;
        int linha;
    } casos[] = {
        {"alíquota com vírgula",
         "codigo;ex;tabela;descricao;aliqNac;aliqImp\n01012100;;0;Bovinos;13.45;15.45\n02011000;;0;Carnes;4,20;5\n", 3},
        {"código NCM com letra",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n0201A000;;0;Carnes;4.2;5\n", 2},
        {"NCM de nove dígitos",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n020110001;;0;Carnes;4.2;5\n", 2},
        {"exceção não numérica",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;AB;0;Carnes;4.2;5\n", 2},
        {"colunas a menos", "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;;0;Carnes;4.2\n", 2},
        {"aspas abertas", "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;;0;\"Carnes;4.2;5\n", 2},
        {"cabeçalho sem as colunas", "codigo;descricao;aliquota\n02011000;Carnes;4.2\n", 1},
        {"alíquota negativa",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;;0;Carnes;-13.45;5\n", 2},
        {"alíquota acima de 100",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;;0;Carnes;4.2;100.01\n", 2},
        {"alíquota de 10^30",
         "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\n02011000;;0;Carnes;"
         "1000000000000000000000000000000;5\n",
         2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const comum::Resultado r = importarArquivoIBPT(csv(c.conteudo), 1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("A linha %1 da tabela do IBPT é inválida: ").arg(c.linha)))
            << r.mensagem.toStdString();
        EXPECT_EQ(r.caixa, comum::Caixa::Erro);
        EXPECT_EQ(tabela(), antes);
    }
    // In the database file the row is counted from the first.
    QList<Fonte> ruim = kFonte;
    ruim[3].nacional = QVariant();
    EXPECT_EQ(importarArquivoIBPT(bancoFonte(ruim, QStringLiteral("ruim.MDB")), 1).mensagem,
              mensagemLinhaInvalida(4, QStringLiteral("alíquota nacional inválida")));
    EXPECT_EQ(tabela(), antes);
    // A rate is a percentage: from 0 to 100 and finite.
    int n = 0;
    for (const double taxa : {-50.0, 100.5, std::numeric_limits<double>::infinity(), 1e30}) {
        SCOPED_TRACE(taxa);
        ruim = kFonte;
        ruim[2].importado = taxa;
        const QString arquivo = bancoFonte(ruim, QStringLiteral("taxa%1.MDB").arg(++n));
        EXPECT_EQ(importarArquivoIBPT(arquivo, 1).mensagem,
                  mensagemLinhaInvalida(3, QStringLiteral("alíquota de importados inválida")));
        EXPECT_EQ(tabela(), antes);
    }
    // A file far larger than any table is refused before it is read.
    QFile enorme(QDir(base().pasta()).filePath(QStringLiteral("Enorme.csv")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    ASSERT_TRUE(enorme.resize(qint64(1) << 30));
    enorme.close();
    const comum::Resultado r = importarArquivoIBPT(enorme.fileName(), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detalhe.contains(QStringLiteral("não pode ser lido"))) << r.detalhe.toStdString();
    EXPECT_EQ(tabela(), antes);
}

// A write that fails part-way leaves the previous table and percentages whole.
TEST_F(ImportacaoIBPT, FalhaNaGravacaoDesfazTudo)
{
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte(kFonte), 1));
    const std::string antes = tabela();
    QList<Fonte> longa = {kFonte[4], {QStringLiteral("84713012"), QVariant(), 0, QString(300, QChar(0xE3)), 1, 1}};
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    const comum::Resultado r = importarArquivoIBPT(bancoFonte(longa, QStringLiteral("longa.MDB")), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(tabela(), antes);
    EXPECT_EQ(percentual("PercentualProdNac", 2), 10);
}

TEST_F(ImportacaoIBPT, FonteVaziaMantemATabelaEAtualizaOsPercentuais)
{
    sql("INSERT INTO TabelaIBPT (TabelaIBPTID, Codigo, Tabela, PercentualProdNac, PercentualProdImp) "
        "VALUES (1, '82054000', 0, 7, 8)");
    ASSERT_TRUE(importarArquivoIBPT(bancoFonte({}), 1));
    EXPECT_EQ(tabela(), "1|82054000|-|0|-|7|8");
    EXPECT_EQ(percentual("PercentualProdNac", 1), 7);
}

TEST_F(ImportacaoIBPT, ArquivoEscolhidoEFonteIlegivel)
{
    const QString txt = csv(QStringLiteral("x"), QStringLiteral("tabela.txt"));
    const QString minusculo = bancoFonte({}, QStringLiteral("ibpt.mdb"));
    EXPECT_EQ(consistirArquivoIBPT(QString()), QStringLiteral("Base de dados deve ser selecionada."));
    EXPECT_EQ(consistirArquivoIBPT(QDir(base().pasta()).filePath(QStringLiteral("nada.MDB"))),
              QStringLiteral("Arquivo de base de dados, não foi localizado."));
    EXPECT_EQ(consistirArquivoIBPT(txt), QStringLiteral("Arquivo de base de dados invalido"));
    EXPECT_FALSE(consistirArquivoIBPT(minusculo).has_value());

    // A file that is no database, or a database without the table.
    const QString falso = csv(QStringLiteral("não sou um banco"), QStringLiteral("falso.MDB"));
    const comum::Resultado r = importarArquivoIBPT(falso, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro ao tentar acessar a base de dados de IBPT."));
    EXPECT_FALSE(r.detalhe.isEmpty());
    EXPECT_TRUE(importarArquivoIBPT(base().arquivo(), 1).detalhe.contains(QStringLiteral("NCM")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaIBPT"), 0);
}

} // namespace
