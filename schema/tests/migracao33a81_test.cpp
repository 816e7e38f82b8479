// A database at version 33 with a little of everything (parties, products, a sale with its
// titles, a settled title with a surcharge, a branch) brought to version 81.
// The database tests need the schema test helpers of the fixture.
#if __has_include("schema/fixture/esquema_teste.h")
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/criacao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString textoMigracao33a81(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return v ? v->toString() : QStringLiteral("<nenhuma linha>");
}

double numeroMigracao33a81(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return v ? v->toDouble() : -1.0;
}

class Migracao33a81Teste : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ui::teste::garantirAplicacao();
        pasta_ = new QTemporaryDir;
        const QString arquivo = QDir(pasta_->path()).filePath(QStringLiteral("Telvarin.MDB"));
        try {
            QFile::copy(schema::teste::modeloNaVersao(33), arquivo);
            gsTipoAcesso = QStringLiteral("ACCESS");
            db::ParametrosConexao p;
            p.tipoAcesso = gsTipoAcesso;
            p.arquivo = arquivo;
            goConexao = db::Conexao::abrir(p);
            // The client takes the next free party key: the template already holds the seeded banks.
            cliente_ = gfPegarProximoID(QStringLiteral("Pessoa"));
            const QString cliente = QString::number(cliente_);
            for (const char* sql : {
                     // The company's commercial address is in São Paulo (state 1).
                     "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (901, 'São Paulo', 1, 7)",
                     "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (901, 'Centro', 901, 7)",
                     "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, BairroID, "
                     "UnidadeOperacionalID) VALUES (901, 7, 2, 'Rua A', 901, 7)",
                     // A branch without its own unit configuration.
                     "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, UnidadeOperacionalID) VALUES (-2, 2, 1, 'Filial', 7)",
                     "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, UnidadeOperacionalID) VALUES (%1, 2, 1, 'Cliente Dez', 7)",
                     "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID) VALUES (%1, 7)",
                     "INSERT INTO Produto (ProdutoID, Descricao, SituacaoTributaria, UnidadeOperacionalID) VALUES (1, 'Parafuso', '060', 7)",
                     "INSERT INTO Produto (ProdutoID, Descricao, SituacaoTributaria, UnidadeOperacionalID) VALUES (2, 'Porca', '141', 7)",
                     "INSERT INTO Produto (ProdutoID, Descricao, SituacaoTributaria, UnidadeOperacionalID) VALUES (3, 'Arruela', '251', 7)",
                     "INSERT INTO Produto (ProdutoID, Descricao, UnidadeOperacionalID) VALUES (4, 'Prego', 7)",
                     "INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, UnidadeOperacionalID) VALUES (31, 'Venda', '5.102', 2, 7)",
                     "INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, NaturezaID, PessoaID, "
                     "UnidadeOperacionalID) VALUES (50, 1, 1, 2, #03/10/2010#, 31, %1, 7)",
                     "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario, Quantidade, "
                     "UnidadeOperacionalID) VALUES (60, 50, 1, 2.5, 4, 7)",
                     // Two installments of the sale, entered with the wrong direction and no number.
                     "INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, TransacaoID, PessoaID, "
                     "ValorOriginal, UnidadeOperacionalID) VALUES (70, 5, 2, 50, %1, 5, 7)",
                     "INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, TransacaoID, PessoaID, "
                     "ValorOriginal, NumeroParcela, UnidadeOperacionalID) VALUES (71, 5, 2, 50, %1, 5, 2, 7)",
                     // A title settled in cash with a surcharge.
                     "INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PessoaID, "
                     "NumeroDocumento, Descricao, ValorOriginal, Acrescimo, Desconto, ValorBaixa, DataBaixa, ContaCaixaID, "
                     "NumeroParcela, UnidadeOperacionalID) VALUES (72, 6, 1, 1, %1, 'D-9', 'Duplicata', 100, 5, 0, 105, "
                     "#04/15/2010#, 1, 1, 7)",
                     // A report line left by a run from before the running number of that report.
                     "INSERT INTO RelatorioComposicao (NomeProduto, NumeroHD) VALUES ('Parafuso', 'HD-A')",
                 })
                goConexao->executar(QString::fromUtf8(sql).replace(QStringLiteral("%1"), cliente));

            ui::DialogosRoteiro seam([](const QString&) {});
            ui::SeamInstalado instalado(seam);
            versao_ = schema::executarPassos(33, 81);
            for (const ui::Aviso& a : seam.avisos()) avisos_ << a.texto;
        } catch (const std::exception& e) {
            erro_ = QString::fromUtf8(e.what());
        }
    }
    static void TearDownTestSuite()
    {
        gfRestaurarGlobais();
        delete pasta_;
    }
    void SetUp() override
    {
        ASSERT_TRUE(erro_.isEmpty()) << erro_.toStdString();
        ASSERT_EQ(versao_, 81);
    }
    db::Conexao& c() { return *goConexao; }

    static QTemporaryDir* pasta_;
    static int versao_;
    static long cliente_;
    static QStringList avisos_;
    static QString erro_;
};
QTemporaryDir* Migracao33a81Teste::pasta_ = nullptr;
int Migracao33a81Teste::versao_ = 0;
long Migracao33a81Teste::cliente_ = 0;
QStringList Migracao33a81Teste::avisos_;
QString Migracao33a81Teste::erro_;

TEST_F(Migracao33a81Teste, SemMensagens)
{
    EXPECT_TRUE(avisos_.isEmpty()) << avisos_.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(textoMigracao33a81(c(), QStringLiteral("SELECT Versao FROM Configuracao")), QStringLiteral("81"));
}

TEST_F(Migracao33a81Teste, DadosMigrados)
{
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    const Caso casos[] = {
        // 41: the rows of before take the general cost centre.
        {"SELECT CentroCustoID FROM Transacao WHERE TransacaoID = 50", "1"},
        {"SELECT CentroCustoID FROM Produto WHERE ProdutoID = 4", "1"},
        // 45 and 72: list price and line total; the line takes the header's nature.
        {"SELECT ValorItemOriginal FROM TransacaoProduto WHERE TransacaoProdutoID = 60", "2.5"},
        {"SELECT ValorTotal FROM TransacaoProduto WHERE TransacaoProdutoID = 60", "10"},
        {"SELECT NaturezaID FROM TransacaoProduto WHERE TransacaoProdutoID = 60", "31"},
        // 49: titles of an exit are receivables, and every title has a number.
        {"SELECT SensoLancamentoID FROM Lancamento WHERE LancamentoID = 70", "1"},
        {"SELECT NumeroParcela FROM Lancamento WHERE LancamentoID = 70", "1"},
        {"SELECT NumeroParcela FROM Lancamento WHERE LancamentoID = 71", "2"},
        // 54: the branch gets a copy of the head office's unit configuration.
        {"SELECT MaximoDuplicata FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = -2", "4"},
        // 61: the settled title becomes a settlement in cash and a surcharge title of its own.
        {"SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = 72", "1"},
        {"SELECT ContaCaixaID FROM LancamentoBaixas WHERE LancamentoID = 72", "1"},
        {"SELECT ValorOriginalBaixa FROM LancamentoBaixas WHERE LancamentoID = 72", "100"},
        {"SELECT ValorTotalBaixa FROM LancamentoBaixas WHERE LancamentoID = 72", "105"},
        {"SELECT COUNT(*) FROM Lancamento WHERE TipoContaAcerto IS NOT NULL", "1"},
        {"SELECT ValorOriginal FROM Lancamento WHERE TipoContaAcerto = 1", "5"},
        {"SELECT PlanoContaID FROM Lancamento WHERE TipoContaAcerto = 1", "4"},
        {"SELECT SituacaoID FROM Lancamento WHERE TipoContaAcerto = 1", "6"},
        {"SELECT DataVencimento FROM Lancamento WHERE TipoContaAcerto = 1", "2010-04-15"},
        {"SELECT Descricao FROM Lancamento WHERE TipoContaAcerto = 1", "Acrescimos/Juros cfe. Duplicata nº D-9 - Cliente Dez"},
        // 73: origin and situation from the old text code.
        {"SELECT OrigemID FROM Produto WHERE ProdutoID = 1", "0"},
        {"SELECT SituacaoTributariaID FROM Produto WHERE ProdutoID = 1", "90"},
        {"SELECT OrigemID FROM Produto WHERE ProdutoID = 2", "1"},
        {"SELECT SituacaoTributariaID FROM Produto WHERE ProdutoID = 2", "41"},
        {"SELECT OrigemID FROM Produto WHERE ProdutoID = 3", "2"},
        {"SELECT SituacaoTributariaID FROM Produto WHERE ProdutoID = 3", "51"},
        {"SELECT OrigemID FROM Produto WHERE ProdutoID = 4", "2"},
        {"SELECT SituacaoTributariaID FROM Produto WHERE ProdutoID = 4", "90"},
        {"SELECT SituacaoTributaria FROM Produto WHERE ProdutoID = 1", "060"},
        {"SELECT ControlarEstoque FROM Produto WHERE ProdutoID = 4", "1"},
        {"SELECT ModalidadeBaseICMSID FROM TransacaoProduto WHERE TransacaoProdutoID = 60", "4"},
        // 74: the nature's direction from its CFOP.
        {"SELECT SensoID FROM Natureza WHERE NaturezaID = 31", "2"},
        // 75 and 77.
        {"SELECT FonteNegocioID FROM Transacao WHERE TransacaoID = 50", "1"},
        {"SELECT TributacaoSemICMS FROM Natureza WHERE NaturezaID = 31", "3"},
        {"SELECT GerarFCI FROM Natureza WHERE NaturezaID = 31", "1"},
        {"SELECT Estrangeiro FROM Pessoa WHERE PessoaID = %1", "0"},
        {"SELECT ValorParcelaJuros FROM Lancamento WHERE LancamentoID = 70", "0"},
        // 79 and 80.
        {"SELECT GrupoEstoqueID FROM Produto WHERE ProdutoID = 2", "0"},
        {"SELECT InfFisco FROM Transacao WHERE TransacaoID = 50", "."},
        // 81: the bill-of-materials report is keyed by workstation and running number; old lines go.
        {"SELECT COUNT(*) FROM RelatorioComposicao", "0"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(textoMigracao33a81(c(), QString::fromUtf8(k.consulta)
                                              .replace(QStringLiteral("%1"), QString::number(cliente_))),
                  QString::fromUtf8(k.esperado))
            << k.consulta;
}

// 80: a company in São Paulo pays 12 towards the South and South-East, 7 elsewhere, 18 inside.
TEST_F(Migracao33a81Teste, AliquotaInterestadualDaEmpresaEmSaoPaulo)
{
    struct Caso {
        int estado;
        double aliquota;
    };
    const Caso casos[] = {{6, 12}, {7, 12}, {10, 12}, {2, 12}, {5, 12}, {1, 18}, {11, 7}, {27, 7}, {12, 7}};
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(numeroMigracao33a81(c(),
                                             QStringLiteral("SELECT PercentualICMS FROM Estado WHERE EstadoID = %1")
                                                 .arg(k.estado)),
                         k.aliquota)
            << k.estado;
}

} // namespace

#endif
