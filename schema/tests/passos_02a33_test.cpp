// The upgrade steps 2 to 33 on a new database: what each step creates, and its data
// migrations on a version-1 database that holds the data of the first version.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/criacao.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using schema::teste::EsquemaSqlite;

// Checks the upgrade from version 1 to 33 in two ways. The first fixture obtains one version-33
// database for its suite, and its tests compare the schema and the seeded rows with tables of
// expected cases. The second builds a version-1 database, fills it with old data, runs the steps
// to 13, adds drafts, goes on to 33, and its tests query the result through goConexao. A last test
// tries small lookups on a database made by hand. Tests that share a file must leave it unchanged,
// so the one that inserts works on a copy.
std::unique_ptr<db::Conexao> abrirPassos02a33(const QString& arquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    return db::Conexao::abrir(p);
}

// Reads the first cell of the result as a number. A missing row and a Null both come back as -1,
// so a case that expects -1 accepts either of them, while a COUNT query gives a row with a number
// and does not take that branch.
qlonglong numeroPassos02a33(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return !v || v->isNull() ? -1 : v->toLongLong();
}

// Reads the first cell as text. A query without rows gives a marker in place of an empty string,
// so a failed comparison shows whether the row was missing or held another text.
QString textoPassos02a33(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return v ? v->toString() : QStringLiteral("<nenhuma linha>");
}

// ---------------------------------------------------------------------------------------
// What the steps create, on a new database at version 33.

class Versao33Teste : public ::testing::Test {
protected:
    // gtest calls this once before the first test of the suite, so the tests share one file at
    // version 33 and must not write to it.
    static void SetUpTestSuite() { arquivo_ = schema::teste::modeloNaVersao(33); }
    static QString arquivo_;
};
QString Versao33Teste::arquivo_;

// Looks up each listed column in the finished schema and compares its affinity. The steps up to 33
// have run by then, so a case tells what is left at version 33 and not what its own step produced
// at the time. The version in a case serves only the failure message.
TEST_F(Versao33Teste, ColunasCriadasPelosPassosComSeusTipos)
{
    // I integer (LONG, YESNO), R real (DOUBLE), T text (TEXT, MEMO, DATE, TIME).
    struct Caso {
        int versao;
        const char* tabela;
        const char* coluna;
        // Besides the three letters, '\0' marks a column that must be absent at version 33, so the
        // same table of cases can hold both kinds of expectation.
        char afinidade;
    };
    // The letter follows the stored type and not the name: RelatorioPlanoConta.Valor and
    // RelatorioComissao.LancamentoID are expected as text, although one is named as a value and
    // the other as an id.
    const Caso casos[] = {
        {2, "RelatorioTransacao", "ValorTotalDaNota", 'R'},
        {2, "MotivoAcerto", "Descricao", 'T'},
        {2, "AcertoEstoque", "DataAcerto", 'T'},
        {2, "TransacaoProduto", "ValorBaseCalculoIPI", 'R'},
        {2, "Transacao", "OutrasInformacoes", 'T'},
        {2, "Transacao", "FretePagoPessoa", 'I'},
        {2, "Transacao", "UsuarioExclusao", 'I'},
        {2, "SubGrupoConta", "Numero", 'T'},
        {2, "Configuracao", "DataProcessamento", 'T'},
        {2, "ContaFixa", "DiaVencimento", 'I'},
        {2, "Lancamento", "DataBaixaSistema", 'T'},
        {2, "Natureza", "PlanoContaID", 'I'},
        {2, "NotaFiscal", "DataEmissao", 'T'},
        {2, "PessoaCliente", "TransportadorID", 'I'},
        {2, "Producao", "DataFechamento", 'T'},
        {2, "Produto", "MateriaPrima", 'I'},
        {2, "RelatorioClienteAnalitico", "ReferenciaEntrega", 'T'},
        {2, "RelatorioLancamento", "DescricaoSituacao", 'T'},
        {2, "SaldoPlanoConta", "Saldo", 'R'},
        {3, "ContaCaixa", "Descricao", 'T'},
        {3, "PessoaBanco", "PessoaID", 'I'},
        {3, "Lancamento", "ContaCaixaID", 'I'},
        {3, "SaldoContaCaixa", "Entradas", 'R'},
        {4, "Servico", "RetencaoIRRF", 'I'},
        {4, "TransacaoServico", "ValorIRRF", 'R'},
        {5, "TransacaoServico", "ValorINSS", 'R'},
        {5, "Transacao", "ValorTotalINSSRetido", 'R'},
        {5, "RelatorioTransacaoServico", "ValorDoIRRF", 'R'},
        {6, "Configuracao", "ApresentarTipoEmpresaID", 'I'},
        {7, "CoordenadaNota", "NomeFonte", 'T'},
        {8, "Natureza", "FrenteCaixa", 'I'},
        {8, "CondicaoPagamento", "ContaMovimentoID", 'I'},
        {9, "Lancamento", "ComplementoNumeroDocumento", 'T'},
        {10, "ConfiguracaoMala", "EspacamentoEtiquetasVertical", 'I'},
        {10, "Configuracao", "UtilizarImpressoraFiscal", 'I'},
        {10, "Lancamento", "CondicaoPagamentoID", 'I'},
        {11, "GrupoUsuario", "PermissaoEspecialFrenteCaixa", 'I'},
        {12, "Produto", "CodigoBarra", 'T'},
        {12, "EtiquetaMala", "DescricaoBairro", 'T'},
        {13, "Orcamento", "DataValidade", 'T'},
        {13, "PreviaTransacao", "Descricao", 'T'},
        {13, "PreviaTransacaoServico", "ValorINSS", 'R'},
        {13, "PreviaTransacaoParcela", "ValorParcela", 'R'},
        {14, "RelatorioOrcamento", "TextoValorPagamento", 'T'},
        {14, "Produto", "SubGrupoProdutoID", 'I'},
        {14, "Servico", "SubGrupoServicoID", 'I'},
        {14, "PreviaTransacao", "ValorTotalPreviaTransacao", 'R'},
        {14, "PreviaTransacaoServico", "Quantidade", 'R'},
        {14, "PessoaCliente", "GrupoTabelaPrecoID", '\0'},
        {15, "PessoaUsuario", "NivelExperiencia", 'I'},
        {15, "PessoaUsuario", "ApresentarConfiguracaoNivelExperiencia", 'I'},
        {15, "CondicaoPagamento", "PadraoFrenteCaixa", 'I'},
        {16, "TipoObjeto", "UnidadeMedidaID", 'I'},
        {17, "OrdemServico", "Parecerer", 'T'},
        {17, "OrdemServico", "MarcadorAtual", 'T'},
        {18, "TransacaoProduto", "ValorUnitarioEmMoeda", 'R'},
        {18, "Moeda", "Simbolo", 'T'},
        {18, "Produto", "EmpacotamentoMinimo", 'R'},
        {18, "ProdutoComposicao", "Perda", 'I'},
        {18, "Producao", "DataTerminoPrevista", 'T'},
        {18, "ProducaoProdutoProduzido", "DataFechamento", 'T'},
        {18, "ProducaoProduto", "QuantidadeEnviada", 'R'},
        {18, "Natureza", "ControleEstoqueTerceiro", 'I'},
        {18, "Transacao", "ProducaoID", 'I'},
        {18, "PreviaTransacao", "CondicaoPagamento", 'T'},
        {18, "RelatorioProducao", "Unidade", 'T'},
        {19, "EstoqueTerceiro", "Quantidade", 'R'},
        {19, "AcertoEstoqueTerceiro", "UsuarioAcerto", 'I'},
        {19, "SaldoProdutoTerceiro", "Saldo", 'R'},
        {19, "RelatorioCustoMedio", "ValorTotalMedio", 'R'},
        {19, "TempNotaServico", "ValorISSRetido", 'R'},
        {19, "RelatorioClienteSintetico", "Email", 'T'},
        {19, "Configuracao", "NotaFiscalUnificada", 'I'},
        {19, "MensagemRetencao", "RetencaoIrrf", 'T'},
        {19, "ServicoAliquota", "AliquotaISS", 'R'},
        {19, "Producao", "TipoProducaoID", 'I'},
        {19, "PreviaTransacao", "TipoPreviaTransacaoID", 'I'},
        {20, "OrdemServico", "HoraConclusao", 'T'},
        {20, "OrdemServico", "DataChamado", 'T'},
        {20, "TermoGarantia", "Termo10", 'T'},
        {21, "TempNotaRetencao", "IRRF", 'R'},
        {22, "Configuracao", "DuplicataLadoLado", '\0'},
        {22, "TempNotaTransacao", "NumeroHD", 'T'},
        {22, "RelatorioProduto", "NumeroHD", 'T'},
        {22, "EtiquetaMala", "NumeroHD", 'T'},
        {22, "SaldoProduto", "Produzidos", 'R'},
        {22, "SaldoProduto", "Gastos", 'R'},
        {23, "Produto", "DescricaoLonga", 'T'},
        {23, "Produto", "LocalArmazenagem", 'T'},
        {23, "ProdutoMoeda", "Padrao", 'I'},
        {23, "RelatorioOrcamento", "TextoPercentualIPI", 'T'},
        {23, "Configuracao", "DescricaoLongaOrcamentoPedido", 'I'},
        {24, "Configuracao", "ObrigatoriedadeTransporte", 'I'},
        {25, "Historico", "Observacao", 'T'},
        {25, "NotaFiscal", "DataEntradaSaida", 'T'},
        {25, "PreviaTransacao", "PrazoEntrega", 'T'},
        {27, "Produto", "SituacaoTributaria", 'T'},
        {27, "Configuracao", "PermiteDuplicidadeItem", 'I'},
        {28, "Unidade_GrupoUsuario", "Padrao", 'I'},
        {28, "Pessoa", "UnidadeOperacionalID", 'I'},
        {28, "UnidadeMedida", "UnidadeOperacionalID", 'I'},
        {28, "ConfiguracaoUnidadeOperacional", "UltimoMesFechado", 'T'},
        {29, "Lancamento", "DataImpressao", 'T'},
        {29, "CampoNota", "NomeCampo", 'T'},
        {29, "CoordenadaNota", "ConteudoImpresso", 'T'},
        {29, "RelatorioPlanoConta", "Valor", 'T'},
        {30, "Roteiro", "Observacao", 'T'},
        {30, "RoteiroBairro", "Posicao", 'I'},
        {30, "Requisicao", "DataEvento", 'T'},
        {30, "AcertoEstoque", "RequisicaoID", 'I'},
        {31, "Atividade", "ValorVenda", 'R'},
        {31, "Periodicidade", "NumeroDias", 'I'},
        {31, "PessoaFuncionario", "NumeroCTPS", 'T'},
        {31, "PessoaFuncionario", "DataDemissao", 'T'},
        {31, "Pessoa", "DataNascimento", 'T'},
        {31, "Pessoa", "Observacao", 'T'},
        {31, "PessoaFuncionarioHistoricoA", "AnoConclusao", 'T'},
        {31, "PessoaDadoBancario", "Preferencial", 'I'},
        {31, "Contrato", "Hiperlink", 'T'},
        {31, "ContratoAtividade", "HoraAulaFinal", 'T'},
        {31, "RelatorioMargemLucro", "NumeroHD", 'T'},
        {31, "PreviaContratoParcela", "UnidadeOperacionalID", 'I'},
        {31, "Produto", "PercentualComissao", 'R'},
        {31, "FaixaValorComissao", "ValorFinal", 'R'},
        {31, "Lancamento", "LancamentoComissaoID", 'I'},
        {31, "ProdutoCompatibilidade", "ProdutoCompativelID", 'I'},
        {32, "TabelaPF", "ValorDeducao", 'R'},
        {32, "Comissao", "Percentual", 'R'},
        {32, "Lancamento", "ValorDeducao", 'R'},
        {32, "RelatorioComissao", "LancamentoID", 'T'},
        {33, "Pessoa", "Email", 'T'},
        {33, "RelatorioClienteAnalitico", "Email", 'T'},
        {33, "Ocorrencia", "HoraRetorno", 'T'},
        {33, "RelatorioFluxoCaixa", "LinhaNegrito", 'T'},
        {33, "SaldoProdutoTerceiro", "Acertados", 'R'},
        {33, "Servico", "NaturezaID", 'I'},
        {33, "Atividade", "ServicoID", 'I'},
    };
    EsquemaSqlite esquema(arquivo_);
    for (const Caso& c : casos) {
        // The label is attached to each failure in this pass of the loop, for example "versão 2:
        // MotivoAcerto.Descricao". The first arg() fills %1 with the number and the second fills
        // %2 and %3 with both names in one go, so text in a name is not taken for a placeholder.
        SCOPED_TRACE(QStringLiteral("versão %1: %2.%3").arg(c.versao).arg(QLatin1String(c.tabela), QLatin1String(c.coluna)).toStdString());
        const auto coluna = esquema.coluna(QLatin1String(c.tabela), QLatin1String(c.coluna));
        if (c.afinidade == '\0') {
            // Moved elsewhere or added only by a later step.
            EXPECT_FALSE(coluna.has_value());
            continue;
        }
        // Fatal, because the next line reads through the optional: a missing column ends the test
        // here, and the cases after it are not looked at.
        ASSERT_TRUE(coluna.has_value());
        EXPECT_EQ(coluna->afinidade, QChar(c.afinidade)) << coluna->tipoDeclarado.toStdString();
    }
}

// The refused inserts give an id and at most a name, and leave out UnidadeOperacionalID. With a
// usable default on the column they would pass, so a refusal shows both that Null is not accepted
// and that nothing fills the value in.
TEST_F(Versao33Teste, UnidadeOperacionalNaoAceitaNulo)
{
    // The columns that version 28 adds refuse Null, in tables that had rows then and in empty ones.
    QTemporaryDir pasta;
    // A copy of its own, since the last insert of this test succeeds and would otherwise change
    // the file the other tests read.
    const QString copia = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    ASSERT_TRUE(QFile::copy(arquivo_, copia));
    // Gives the owner read and write access whatever permissions the copy took over from the
    // model, so that a refused insert can be put down to the column and not to a read-only file.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    auto c = abrirPassos02a33(copia);
    const char* casos[] = {
        "INSERT INTO PessoaUsuario (PessoaID, NomeAcesso) VALUES (500, 'X')",
        "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao) VALUES (500, 'X')",
        "INSERT INTO Pessoa (PessoaID, Nome) VALUES (500, 'X')",
        "INSERT INTO Transacao (TransacaoID) VALUES (500)",
        "INSERT INTO Roteiro (RoteiroID) VALUES (500)",
        "INSERT INTO Ocorrencia (OcorrenciaID) VALUES (500)",
    };
    for (const char* sql : casos) {
        // EXPECT_THROW would accept an ErroBD of any kind. Catching it by hand lets the test look
        // at tipo(), so that only a broken integrity rule counts as a refusal; the checks are not
        // fatal, and the remaining tables are still tried.
        try {
            c->executar(QString::fromUtf8(sql));
            ADD_FAILURE() << "aceitou Null: " << sql;
        } catch (const db::ErroBD& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::Integridade) << sql << ": " << e.descricao().toStdString();
        }
    }
    // Tables created later with the column carry it as a plain LONG.
    EXPECT_NO_THROW(c->executar(QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, TipoNotaID) VALUES (1, 1)")));
}

// Checks what must be gone at version 33: whole tables and single columns. Data that lived in some
// of them is looked for in its new place by the tests of MigracaoTeste, for example the sales in
// Transacao.
TEST_F(Versao33Teste, TabelasEColunasQueOsPassosRemovem)
{
    struct Caso {
        int versao;
        const char* tabela;
        // nullptr means that the whole table must be gone; a name means that only this column must
        // be, as with Configuracao.NomeEmpresa.
        const char* coluna;
    };
    // Some names pair with columns the first test of this fixture requires:
    // SaldoProduto.ProduzidosX must be gone while SaldoProduto.Produzidos must exist, and
    // Pessoa.EmailTemp must be gone while Pessoa.Email stays. Together the two tests tell a
    // finished replacement from one that stopped halfway.
    const Caso casos[] = {
        {2, "RelatorioEntrada", nullptr},
        {2, "RelatorioSaida", nullptr},
        {2, "TempNotaVenda", nullptr},
        {2, "NotaFiscal2", nullptr},
        {2, "RelatorioCliente", nullptr},
        {2, "VendaLancamento", nullptr},
        {2, "VendaProduto", nullptr},
        {2, "Venda", nullptr},
        {2, "CompraProduto", nullptr},
        {2, "Compra", nullptr},
        {2, "Configuracao", "NomeEmpresa"},
        {2, "Producao", "NumeroNota"},
        {2, "Producao", "ValorTotalCobrado"},
        {2, "NotaFiscal", "VendaID"},
        {22, "SaldoProduto", "ProduzidosX"},
        {22, "SaldoProduto", "GastosX"},
        {26, "TempNotaTransacao2", nullptr},
        {28, "Configuracao", "SaltoLinhaItem"},
        {28, "Configuracao", "FormatacaoNumeroNota"},
        {28, "Configuracao", "UltimoMesFechado"},
        {29, "ConfiguracaoNota", nullptr},
        {29, "ConfiguracaoNotaServico", nullptr},
        {29, "ConfiguracaoNotaConjugada", nullptr},
        {31, "PessoaVendedor", "NomeFantasia"},
        {31, "PessoaCliente", "IeRg"},
        {31, "PessoaCliente", "HomePage"},
        {31, "PessoaFuncionario", "Rg"},
        {31, "PessoaFuncionario", "Observacao"},
        {31, "PessoaBanco", "Numero"},
        {33, "Pessoa", "EmailTemp"},
    };
    EsquemaSqlite esquema(arquivo_);
    for (const Caso& c : casos) {
        if (c.coluna)
            EXPECT_FALSE(esquema.coluna(QLatin1String(c.tabela), QLatin1String(c.coluna)).has_value())
                << c.versao << " " << c.tabela << "." << c.coluna;
        else
            EXPECT_FALSE(esquema.temTabela(QLatin1String(c.tabela))) << c.versao << " " << c.tabela;
    }
    // PessoaVendedor keeps its place in the schema with a column of its own, so the absence of its
    // NomeFantasia above comes from the column's removal and not from that of the table.
    EXPECT_TRUE(esquema.temTabela(QStringLiteral("PessoaVendedor")));
    EXPECT_TRUE(esquema.coluna(QStringLiteral("PessoaVendedor"), QStringLiteral("UnidadeOperacionalID")).has_value());
}

TEST_F(Versao33Teste, ChavesPrimariasDasTabelasCriadas)
{
    struct Caso {
        const char* tabela;
        const char* chave;
    };
    // Two keys do not follow the pattern of table name plus ID: PessoaBanco is keyed by PessoaID
    // and ConfiguracaoUnidadeOperacional by UnidadeOperacionalID, so their rows are identified by
    // the person or the unit they describe.
    const Caso casos[] = {
        {"MotivoAcerto", "MotivoAcertoID"},
        {"Transacao", "TransacaoID"},
        {"SubGrupoConta", "SubGrupoContaID"},
        {"NotaFiscal", "NotaFiscalID"},
        {"Lancamento", "LancamentoID"},
        {"PessoaBanco", "PessoaID"},
        {"Servico", "ServicoID"},
        {"PreviaTransacaoParcela", "PreviaTransacaoParcelaID"},
        {"ProdutoComposicao", "ProdutoComposicaoID"},
        {"ConfiguracaoUnidadeOperacional", "UnidadeOperacionalID"},
        {"CampoNota", "CampoNotaID"},
        {"RoteiroBairro", "RoteiroBairroID"},
        {"PessoaDadoBancario", "PessoaDadoBancarioID"},
        {"TabelaPF", "TabelaPFID"},
        {"Ocorrencia", "OcorrenciaID"},
    };
    EsquemaSqlite esquema(arquivo_);
    for (const Caso& c : casos) {
        const auto coluna = esquema.coluna(QLatin1String(c.tabela), QLatin1String(c.chave));
        ASSERT_TRUE(coluna.has_value()) << c.tabela;
        EXPECT_TRUE(coluna->chave) << c.tabela;
    }
    // Link and work tables have no key; version 26 took the key off the offered transactions.
    for (const char* tabela : {"Unidade_GrupoUsuario", "TipoNotaCampoNota", "CoordenadaNota", "TempNotaTransacao",
                               "ProdutoCompatibilidade", "MensagemRetencao"})
        for (const auto& coluna : esquema.colunas(QLatin1String(tabela))) EXPECT_FALSE(coluna.chave) << tabela;
}

// Checks that each listed column refers to the given table and column in the finished schema. A
// case fails too when a key exists but points elsewhere, so a step that rebuilds a table has to
// bring its keys along.
TEST_F(Versao33Teste, ChavesEstrangeirasDosPassos)
{
    struct Caso {
        int versao;
        const char* tabela;
        const char* coluna;
        const char* referida;
        const char* colunaReferida;
    };
    // The column's name does not always give the target away: Lancamento.PessoaBancoID refers to
    // PessoaBanco.PessoaID, PreviaContratoParcela.PreviaContratoID to Contrato.ContratoID, and
    // Lancamento.LancamentoComissaoID to Lancamento itself. The same name can also have different
    // targets: PreviaTransacao.ClienteID refers to Pessoa, but OrdemServico.ClienteID and
    // Contrato.ClienteID refer to PessoaCliente.
    const Caso casos[] = {
        {2, "Configuracao", "ClienteID", "Pessoa", "PessoaID"},
        {2, "ContaFixa", "SensoLancamentoID", "Senso", "SensoID"},
        {2, "ContaFixa", "PlanoContaID", "PlanoConta", "PlanoContaID"},
        {2, "ContaFixa", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {2, "ContaFixa", "PessoaID", "Pessoa", "PessoaID"},
        {2, "Lancamento", "SituacaoID", "Situacao", "SituacaoID"},
        {2, "Lancamento", "SensoLancamentoID", "Senso", "SensoID"},
        {2, "Lancamento", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {2, "Lancamento", "ContaMovimentoID", "ContaMovimento", "ContaMovimentoID"},
        {2, "Lancamento", "PlanoContaID", "PlanoConta", "PlanoContaID"},
        {2, "Lancamento", "PessoaID", "Pessoa", "PessoaID"},
        {2, "Lancamento", "NotaFiscalID", "NotaFiscal", "NotaFiscalID"},
        {2, "Lancamento", "TransacaoID", "Transacao", "TransacaoID"},
        {2, "Natureza", "PlanoContaID", "PlanoConta", "PlanoContaID"},
        {2, "NotaFiscal", "TransacaoID", "Transacao", "TransacaoID"},
        {2, "PessoaCliente", "TransportadorID", "Pessoa", "PessoaID"},
        {2, "PlanoConta", "SensoPlanoID", "Senso", "SensoID"},
        {2, "GrupoConta", "SensoID", "Senso", "SensoID"},
        {2, "SubGrupoConta", "SensoID", "Senso", "SensoID"},
        {2, "SaldoContaMovimento", "ContaMovimentoID", "ContaMovimento", "ContaMovimentoID"},
        {2, "SaldoPlanoConta", "PlanoContaID", "PlanoConta", "PlanoContaID"},
        {2, "SubGrupoConta", "GrupoContaID", "GrupoConta", "GrupoContaID"},
        {2, "PlanoConta", "SubGrupoContaID", "SubGrupoConta", "SubGrupoContaID"},
        {2, "TransacaoProduto", "ProdutoID", "Produto", "ProdutoID"},
        {2, "TransacaoProduto", "TransacaoID", "Transacao", "TransacaoID"},
        {2, "Transacao", "TipoTransacaoID", "TipoTransacao", "TipoTransacaoID"},
        {2, "Transacao", "SituacaoID", "Situacao", "SituacaoID"},
        {2, "Transacao", "SensoID", "Senso", "SensoID"},
        {2, "Transacao", "NaturezaID", "Natureza", "NaturezaID"},
        {2, "Transacao", "CondicaoPagamentoID", "CondicaoPagamento", "CondicaoPagamentoID"},
        {2, "Transacao", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {2, "Transacao", "PessoaID", "Pessoa", "PessoaID"},
        {2, "Transacao", "BairroID", "Bairro", "BairroID"},
        {2, "Transacao", "TransportadorID", "Pessoa", "PessoaID"},
        {2, "Transacao", "VendedorID", "Pessoa", "PessoaID"},
        {2, "AcertoEstoque", "MotivoAcertoID", "MotivoAcerto", "MotivoAcertoID"},
        {2, "AcertoEstoque", "ProdutoID", "Produto", "ProdutoID"},
        {3, "ContaCaixa", "PessoaID", "Pessoa", "PessoaID"},
        {3, "PessoaBanco", "PessoaID", "Pessoa", "PessoaID"},
        {3, "Lancamento", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"},
        {4, "Servico", "GrupoServicoID", "GrupoServico", "GrupoServicoID"},
        {4, "Servico", "UnidadeMedidaID", "UnidadeMedida", "UnidadeMedidaID"},
        {4, "TransacaoServico", "TransacaoID", "Transacao", "TransacaoID"},
        {4, "TransacaoServico", "ServicoID", "Servico", "ServicoID"},
        {8, "CondicaoPagamento", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"},
        {8, "CondicaoPagamento", "ContaMovimentoID", "ContaMovimento", "ContaMovimentoID"},
        {9, "Lancamento", "PessoaBancoID", "PessoaBanco", "PessoaID"},
        {10, "CondicaoPagamento", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {10, "Lancamento", "CondicaoPagamentoID", "CondicaoPagamento", "CondicaoPagamentoID"},
        {13, "PreviaTransacao", "OrdemServicoID", "OrdemServico", "OrdemServicoID"},
        {13, "PreviaTransacao", "OrcamentoID", "Orcamento", "OrcamentoID"},
        {13, "PreviaTransacao", "PedidoID", "Pedido", "PedidoID"},
        {13, "PreviaTransacao", "ClienteID", "Pessoa", "PessoaID"},
        {13, "PreviaTransacao", "EnderecoClienteID", "PessoaEndereco", "PessoaEnderecoID"},
        {13, "PreviaTransacao", "VendedorID", "Pessoa", "PessoaID"},
        {13, "PreviaTransacao", "CondicaoPagamentoID", "CondicaoPagamento", "CondicaoPagamentoID"},
        {13, "PreviaTransacao", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {13, "PreviaTransacaoProduto", "PreviaTransacaoID", "PreviaTransacao", "PreviaTransacaoID"},
        {13, "PreviaTransacaoProduto", "ProdutoID", "Produto", "ProdutoID"},
        {13, "PreviaTransacaoServico", "PreviaTransacaoID", "PreviaTransacao", "PreviaTransacaoID"},
        {13, "PreviaTransacaoServico", "ServicoID", "Servico", "ServicoID"},
        {13, "PreviaTransacaoParcela", "PreviaTransacaoID", "PreviaTransacao", "PreviaTransacaoID"},
        {14, "SubGrupoProduto", "GrupoProdutoID", "GrupoProduto", "GrupoProdutoID"},
        {14, "Produto", "SubGrupoProdutoID", "SubGrupoProduto", "SubGrupoProdutoID"},
        {14, "SubGrupoServico", "GrupoServicoID", "GrupoServico", "GrupoServicoID"},
        {14, "Servico", "SubGrupoServicoID", "SubGrupoServico", "SubGrupoServicoID"},
        {16, "TipoObjeto", "UnidadeMedidaID", "UnidadeMedida", "UnidadeMedidaID"},
        {17, "OrdemServico", "TecnicoID", "PessoaFuncionario", "PessoaID"},
        {17, "OrdemServico", "TipoObjetoID", "TipoObjeto", "TipoObjetoID"},
        {17, "OrdemServico", "MarcaID", "Marca", "MarcaID"},
        {17, "OrdemServico", "ClienteID", "PessoaCliente", "PessoaID"},
        {17, "OrdemServico", "EnderecoClienteID", "PessoaEndereco", "PessoaEnderecoID"},
        {18, "TransacaoProduto", "MoedaID", "Moeda", "MoedaID"},
        {18, "ProdutoComposicao", "ProdutoOriginalID", "Produto", "ProdutoID"},
        {18, "ProdutoComposicao", "ProdutoCompostoID", "Produto", "ProdutoID"},
        {18, "ProducaoProdutoProduzido", "ProducaoID", "Producao", "ProducaoID"},
        {18, "ProducaoProdutoProduzido", "ProdutoID", "Produto", "ProdutoID"},
        {18, "Transacao", "ProducaoID", "Producao", "ProducaoID"},
        {19, "EstoqueTerceiro", "TransacaoID", "Transacao", "TransacaoID"},
        {19, "EstoqueTerceiro", "ProdutoID", "Produto", "ProdutoID"},
        {19, "AcertoEstoqueTerceiro", "MotivoAcertoID", "MotivoAcerto", "MotivoAcertoID"},
        {19, "AcertoEstoqueTerceiro", "PessoaID", "Pessoa", "PessoaID"},
        {19, "AcertoEstoqueTerceiro", "ProdutoID", "Produto", "ProdutoID"},
        {19, "SaldoProdutoTerceiro", "PessoaID", "PessoaCliente", "PessoaID"},
        {19, "SaldoProdutoTerceiro", "ProdutoID", "Produto", "ProdutoID"},
        {19, "ServicoAliquota", "ServicoID", "Servico", "ServicoID"},
        {19, "ServicoAliquota", "CidadeID", "Cidade", "CidadeID"},
        {19, "Producao", "TipoProducaoID", "TipoProducao", "TipoProducaoID"},
        {19, "PreviaTransacao", "TipoPreviaTransacaoID", "TipoPreviaTransacao", "TipoPreviaTransacaoID"},
        {22, "ContaMovimento", "PessoaID", "Pessoa", "PessoaID"},
        {22, "PreviaTransacao", "SensoID", "Senso", "SensoID"},
        {22, "SaldoContaCaixa", "ContaCaixaID", "ContaCaixa", "ContaCaixaID"},
        {28, "Unidade_GrupoUsuario", "PessoaID", "Pessoa", "PessoaID"},
        {28, "Unidade_GrupoUsuario", "GrupoUsuarioID", "GrupoUsuario", "GrupoUsuarioID"},
        {29, "TipoNotaCampoNota", "TipoNotaID", "TipoNota", "TipoNotaID"},
        {29, "TipoNotaCampoNota", "CampoNotaID", "CampoNota", "CampoNotaID"},
        {29, "CoordenadaNota", "CampoNotaID", "CampoNota", "CampoNotaID"},
        {29, "CoordenadaNota", "TipoNotaID", "TipoNota", "TipoNotaID"},
        {30, "RoteiroBairro", "RoteiroID", "Roteiro", "RoteiroID"},
        {30, "RoteiroBairro", "BairroID", "Bairro", "BairroID"},
        {30, "Requisicao", "FuncionarioID", "PessoaFuncionario", "PessoaID"},
        {30, "AcertoEstoque", "RequisicaoID", "Requisicao", "RequisicaoID"},
        {31, "Atividade", "UnidadeMedidaCompraID", "UnidadeMedida", "UnidadeMedidaID"},
        {31, "Atividade", "UnidadeMedidaVendaID", "UnidadeMedida", "UnidadeMedidaID"},
        {31, "Atividade", "NaturezaID", "Natureza", "NaturezaID"},
        {31, "PessoaFuncionario", "GrauInstrucaoID", "GrauInstrucao", "GrauInstrucaoID"},
        {31, "PessoaFuncionario", "FuncaoID", "Funcao", "FuncaoID"},
        {31, "Pessoa", "EstadoCivilID", "EstadoCivil", "EstadoCivilID"},
        {31, "Pessoa", "AtividadeComercialID", "AtividadeComercial", "AtividadeComercialID"},
        {31, "PessoaFuncionarioHistoricoA", "PessoaFuncionarioID", "PessoaFuncionario", "PessoaID"},
        {31, "PessoaFuncionarioAtividade", "PessoaFuncionarioID", "PessoaFuncionario", "PessoaID"},
        {31, "PessoaFuncionarioAtividade", "AtividadeID", "Atividade", "AtividadeID"},
        {31, "PessoaDadoBancario", "BancoID", "PessoaBanco", "PessoaID"},
        {31, "Local", "PessoaID", "PessoaCliente", "PessoaID"},
        {31, "Contrato", "ClienteID", "PessoaCliente", "PessoaID"},
        {31, "Contrato", "ProjetoID", "Projeto", "ProjetoID"},
        {31, "ContratoParticipante", "ContratoID", "Contrato", "ContratoID"},
        {31, "ContratoParticipante", "AtividadeID", "Atividade", "AtividadeID"},
        {31, "ContratoParticipante", "ParticipanteID", "PessoaCliente", "PessoaID"},
        {31, "ContratoAtividade", "ContratoID", "Contrato", "ContratoID"},
        {31, "ContratoAtividade", "LocalID", "Local", "LocalID"},
        {31, "ContratoAtividade", "ProfessorID", "PessoaFuncionario", "PessoaID"},
        {31, "PreviaContratoParcela", "PreviaContratoID", "Contrato", "ContratoID"},
        {31, "Lancamento", "LancamentoComissaoID", "Lancamento", "LancamentoID"},
        {31, "ProdutoCompatibilidade", "ProdutoOriginalID", "Produto", "ProdutoID"},
        {31, "ProdutoCompatibilidade", "ProdutoCompativelID", "Produto", "ProdutoID"},
        {32, "Comissao", "VendedorID", "PessoaFuncionario", "PessoaID"},
        {32, "Comissao", "PlanoContaID", "PlanoConta", "PlanoContaID"},
        {32, "Comissao", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"},
        {32, "Lancamento", "ComissaoID", "Comissao", "ComissaoID"},
        {33, "Ocorrencia", "PessoaID", "Pessoa", "PessoaID"},
        {33, "Ocorrencia", "TipoOcorrenciaID", "TipoOcorrencia", "TipoOcorrenciaID"},
        {33, "Ocorrencia", "UsuarioInclusaoID", "PessoaUsuario", "PessoaID"},
        {33, "Servico", "NaturezaID", "Natureza", "NaturezaID"},
        {33, "Atividade", "ServicoID", "Servico", "ServicoID"},
    };
    EsquemaSqlite esquema(arquivo_);
    for (const Caso& c : casos)
        EXPECT_TRUE(esquema.temChaveEstrangeira(QLatin1String(c.tabela), QLatin1String(c.coluna),
                                                QLatin1String(c.referida), QLatin1String(c.colunaReferida)))
            << "versão " << c.versao << ": " << c.tabela << "." << c.coluna << " -> " << c.referida;
}

TEST_F(Versao33Teste, IndicesDaVersao15)
{
    EsquemaSqlite esquema(arquivo_);
    // Table first, then column. Both are used twice, for the name of the index and for the column
    // it covers: the first pair gives IDX_Produto_CodigoBarra over CodigoBarra.
    const std::pair<const char*, const char*> indices[] = {
        {"Produto", "CodigoBarra"},
        {"Produto", "Descricao"},
        {"Transacao", "Data"},
        {"Natureza", "InfluenciaEstoque"},
        {"Transacao", "SensoID"},
        {"TransacaoProduto", "Quantidade"},
        {"Producao", "Quantidade"},
        {"Producao", "DataProducao"},
        {"ProducaoProduto", "Quantidade"},
        {"AcertoEstoque", "Quantidade"},
        {"AcertoEstoque", "DataAcerto"},
    };
    for (const auto& [tabela, coluna] : indices) {
        const QString nome = QStringLiteral("IDX_%1_%2").arg(QLatin1String(tabela), QLatin1String(coluna));
        // Kept apart from the column check so that a missing index and an index over other columns
        // give different failures.
        bool achou = false;
        // SQLite takes names without regard to the case of ASCII letters, so the comparison does
        // too; an exact one could miss an index declared in another spelling.
        for (const QString& i : esquema.indices(QLatin1String(tabela)))
            if (i.compare(nome, Qt::CaseInsensitive) == 0) {
                achou = true;
                // The list must hold this one column: an index over two columns, or over another
                // one, fails here although its name was found.
                EXPECT_EQ(esquema.colunasIndice(i), QStringList{QLatin1String(coluna)}) << nome.toStdString();
            }
        EXPECT_TRUE(achou) << nome.toStdString();
    }
}

// Queries the rows that the steps leave in a new database. The expected numbers are the state at
// version 33: where a later step adds, removes or rewrites rows, the case holds the last result,
// and the version in front is only a label for the message.
TEST_F(Versao33Teste, LinhasSemeadasPelosPassos)
{
    auto c = abrirPassos02a33(arquivo_);
    struct Caso {
        int versao;
        const char* sql;
        qlonglong esperado;
    };
    // Some cases say more together. Three accounts have SensoPlanoID 1, and the same count limited
    // to ids 1, 3 and 4 is 3 as well, so it is exactly these. In the same way field 3 has 3
    // coordinates in total and 3 with Ordem 3, so none has another order. The layouts have 61, 44
    // and 65 coordinates, and layout 2 has as many links in TipoNotaCampoNota as coordinates, 44.
    const Caso casos[] = {
        {2, "SELECT COUNT(*) FROM GrupoConta", 2},
        {3, "SELECT COUNT(*) FROM SubGrupoConta", 11},
        {3, "SELECT COUNT(*) FROM PlanoConta", 47},
        {29, "SELECT COUNT(*) FROM PlanoConta WHERE SensoPlanoID = 1", 3},
        {29, "SELECT COUNT(*) FROM PlanoConta WHERE SensoPlanoID = 1 AND PlanoContaID IN (1, 3, 4)", 3},
        {14, "SELECT COUNT(*) FROM TipoTransacao", 6},
        {14, "SELECT COUNT(*) FROM TipoTransacao WHERE TipoTransacaoID = 10", 0},
        {8, "SELECT COUNT(*) FROM TipoLancamento", 6},
        {31, "SELECT COUNT(*) FROM Situacao", 10},
        {31, "SELECT COUNT(*) FROM ClassePessoa", 10},
        {3, "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 7", 4},
        {3, "SELECT COUNT(*) FROM PessoaBanco", 4},
        {3, "SELECT COUNT(*) FROM ContaCaixa", 1},
        {3, "SELECT COUNT(*) FROM ContaMovimento", 0},
        {3, "SELECT COUNT(*) FROM AtividadeComercial", 1},
        {13, "SELECT COUNT(*) FROM AtividadeComercial WHERE AtividadeComercialID = -1", 1},
        {2, "SELECT COUNT(*) FROM CondicaoPagamento WHERE CondicaoPagamentoID = 1", 1},
        {10, "SELECT COUNT(*) FROM ConfiguracaoMala WHERE ConfiguracaoMalaID = 1 AND TamanhoFonte = 12 AND "
             "EspacamentoEntreLinha = 300 AND QuantidadeEtiquetasHorizontal = 2 AND QuantidadeEtiquetasVertical = 8 AND "
             "EspacamentoEtiquetasHorizontal = 4800 AND EspacamentoEtiquetasVertical = 680",
         1},
        {15, "SELECT COUNT(*) FROM Pessoa WHERE PessoaID = -1 AND CpfCnpj = '00000000000'", 1},
        {15, "SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = -1 AND AtividadeComercialID IS NULL", 1},
        {15, "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = -1 AND ClassePessoaID = 1", 1},
        {15, "SELECT COUNT(*) FROM Tela_GrupoUsuario", 0},
        {15, "SELECT NivelExperiencia FROM PessoaUsuario WHERE PessoaID = 1", 1},
        {18, "SELECT COUNT(*) FROM Moeda", 1},
        {19, "SELECT COUNT(*) FROM MensagemRetencao", 1},
        {19, "SELECT COUNT(*) FROM TipoProducao", 2},
        {19, "SELECT COUNT(*) FROM TipoPreviaTransacao", 4},
        {19, "SELECT COUNT(*) FROM TipoPreviaTransacao WHERE TipoPreviaTransacaoID = 4", 0},
        {20, "SELECT COUNT(*) FROM TermoGarantia WHERE Termo1 IS NULL AND Termo10 IS NULL", 1},
        {24, "SELECT ObrigatoriedadeTransporte FROM Configuracao", 1},
        {23, "SELECT DescricaoLongaOrcamentoPedido FROM Configuracao", 0},
        {27, "SELECT PermiteDuplicidadeItem FROM Configuracao", 0},
        {6, "SELECT ApresentarTipoEmpresaID FROM Configuracao", 1},
        {2, "SELECT PercentualICMS FROM Configuracao", -1},
        {28, "SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional", 1},
        {28, "SELECT SaltoLinhaItem FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7", 200},
        {28, "SELECT COUNT(*) FROM Pessoa WHERE UnidadeOperacionalID <> 7", 0},
        {28, "SELECT COUNT(*) FROM Unidade_GrupoUsuario", 0},
        {29, "SELECT COUNT(*) FROM TipoNota", 3},
        {29, "SELECT COUNT(*) FROM CampoNota", 69},
        {29, "SELECT COUNT(*) FROM CoordenadaNota WHERE TipoNotaID = 1", 61},
        {29, "SELECT COUNT(*) FROM CoordenadaNota WHERE TipoNotaID = 2", 44},
        {29, "SELECT COUNT(*) FROM CoordenadaNota WHERE TipoNotaID = 3", 65},
        {29, "SELECT COUNT(*) FROM TipoNotaCampoNota WHERE TipoNotaID = 2", 44},
        {29, "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 0", 0},
        {29, "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 35", 3},
        {33, "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 61", 3},
        {33, "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 3 AND Ordem = 3", 3},
        {33, "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 3", 3},
        {30, "SELECT UnidadeOperacionalID FROM MotivoAcerto WHERE MotivoAcertoID = -1", -1},
        {31, "SELECT COUNT(*) FROM EstadoCivil", 3},
        {31, "SELECT COUNT(*) FROM GrauInstrucao", 2},
        {31, "SELECT NumeroDias FROM Periodicidade WHERE PeriodicidadeID = 2", 15},
        {31, "SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaDadoBancarioID = 2 AND PessoaID = 2", 1},
        {32, "SELECT COUNT(*) FROM TabelaPF WHERE ValorFinal = 999999999999", 1},
        {33, "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 2 AND ClassePessoaID = 5", 1},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(numeroPassos02a33(*c, QString::fromUtf8(caso.sql)), caso.esperado)
            << "versão " << caso.versao << ": " << caso.sql;

    struct CasoTexto {
        int versao;
        const char* sql;
        const char* esperado;
    };
    // Compared letter for letter, accents and spelling included, so a change to a seeded text in a
    // step has to be made here as well. An account's id and its Numero are different things:
    // account 2 has the number 2.01.0001.
    const CasoTexto textos[] = {
        {2, "SELECT Descricao FROM Situacao WHERE SituacaoID = 3", "Atrasado"},
        {2, "SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional", "00000"},
        {3, "SELECT Descricao FROM PlanoConta WHERE PlanoContaID = 46", "Desepesas Bancárias"},
        {3, "SELECT Numero FROM PlanoConta WHERE PlanoContaID = 2", "2.01.0001"},
        {3, "SELECT Descricao FROM SubGrupoConta WHERE SubGrupoContaID = 1", "Vendas"},
        {31, "SELECT Pessoa.Codigo FROM Pessoa INNER JOIN PessoaBanco ON Pessoa.PessoaID = PessoaBanco.PessoaID "
             "WHERE Pessoa.Nome = 'Banco Itaú S/A'",
         "341"},
        {31, "SELECT NomeFantasia FROM Pessoa WHERE Nome = 'Banco do Brasil S/A'", "Banco do Brasil"},
        {14, "SELECT Descricao FROM TipoTransacao WHERE TipoTransacaoID = 2", "Prestação de Serviço"},
        {18, "SELECT Simbolo FROM Moeda WHERE MoedaID = 1", "US$"},
        {19, "SELECT RetencaoPis FROM MensagemRetencao", "Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)"},
        {20, "SELECT NomeCampo FROM CampoNota WHERE CampoNotaID = 41", "Pagante do Frete"},
        {21, "SELECT NomeCampo FROM CampoNota WHERE CampoNotaID = 65", "Retenções"},
        {21, "SELECT NomeCampo FROM CampoNota WHERE CampoNotaID = 66", "Quantidade"},
        {33, "SELECT NomeCampo FROM CampoNota WHERE CampoNotaID = 61", "Número da Nota Rodapé"},
        {29, "SELECT NomeFonte FROM CoordenadaNota WHERE CampoNotaID = 62 AND TipoNotaID = 3", "Arial Narrow"},
    };
    // Both the query and the expected text go through fromUtf8, since the literals hold accented
    // letters: a Latin-1 reading would leave "Vendas" alone but spoil "Retenções".
    for (const CasoTexto& t : textos)
        EXPECT_EQ(textoPassos02a33(*c, QString::fromUtf8(t.sql)), QString::fromUtf8(t.esperado))
            << "versão " << t.versao;
}

TEST_F(Versao33Teste, TelasDepoisDaVersao33)
{
    auto c = abrirPassos02a33(arquivo_);
    // A set, because the order in which the rows come back does not matter. It also folds repeated
    // ids into one, so the comparison is about which ids exist, and an id too many fails just as
    // one too few does.
    QSet<int> telas;
    db::Recordset rs = c->consultar(QStringLiteral("SELECT TelaID FROM Tela"));
    for (; !rs.eof(); rs.moveNext()) telas.insert(rs.campo(0).toInt());
    QSet<int> esperadas{2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 23, 24, 25};
    // The list above leaves out 1, 4, 5, 17, 19, 22 and 26. From 27 on the ids run without a break
    // but for 35: 57 numbers less one give 56, which with the 19 above makes 75 screens.
    for (int t = 27; t <= 83; ++t)
        if (t != 35) esperadas.insert(t);
    EXPECT_EQ(telas, esperadas);

    struct Caso {
        int tela;
        const char* descricao;
        const char* nomeForm;
    };
    const Caso casos[] = {
        {3, "Funcionários / Colaboradores", "frmFunci"},
        {6, "Itens de Estoque", "frmprod"},
        {7, "Grupos de Itens", "frmgprod"},
        {20, "Relatório de Inventário", "frmRelPr"},
        {23, "Relatórios de Movimentações de Entradas / Saídas", "frmRelVe"},
        {33, "Programação de Recebimentos / Pagamentos", "frmCFixa"},
        {53, "Controle / Ordem de Produção", "frmOrPro"},
        {57, "Mensagens de Retenções dos Impostos", "frmMsnRe"},
        {60, "Layout de Nota Fiscal", "frmCNF"},
        {83, "Relatório de Ocorrências", "frmReOco"},
    };
    // A missing id gives the marker of textoPassos02a33(), so both checks fail with a readable
    // message and the loop goes on to the next screen.
    for (const Caso& caso : casos) {
        EXPECT_EQ(textoPassos02a33(*c, QStringLiteral("SELECT Descricao FROM Tela WHERE TelaID = %1").arg(caso.tela)),
                  QString::fromUtf8(caso.descricao));
        EXPECT_EQ(textoPassos02a33(*c, QStringLiteral("SELECT NomeForm FROM Tela WHERE TelaID = %1").arg(caso.tela)),
                  QString::fromUtf8(caso.nomeForm));
    }
}

// ---------------------------------------------------------------------------------------
// Data migrations: a version-1 database with the data of the first version.

class MigracaoTeste : public ::testing::Test {
protected:
    // Builds, fills and upgrades one database for the whole suite, so the steps from 2 to 33 run
    // once and the tests only read. The order is fixed: the globals first, then the old data, the
    // steps to 13, the drafts, and the steps to 33.
    static void SetUpTestSuite()
    {
        ui::teste::garantirAplicacao();
        // Held by a static pointer, because the folder must live from here to TearDownTestSuite()
        // and then be removed at a chosen point, not whenever static objects are destroyed.
        pasta_ = new QTemporaryDir;
        arquivo_ = QDir(pasta_->path()).filePath(QStringLiteral("Telvarin.MDB"));
        // Notices from the creation are kept, and those from the upgrade are added at the end, so
        // the test for silence covers both.
        avisos_ = schema::teste::criarBaseNaVersao(arquivo_, 1);
        // executarPassos() takes only two version numbers, so the access type and the connection
        // reach it through globals; both must be set before the first call.
        gsTipoAcesso = QStringLiteral("ACCESS");
        goConexao = abrirPassos02a33(arquivo_);
        // This reference is used again after the first executarPassos(), so the steps must leave
        // the same connection object in goConexao.
        db::Conexao& c = *goConexao;
        // Parents come before the rows that refer to them: people, then clients; groups, then
        // products; sales, then lines. Sale 5 has an invoice and two instalments, 75.12 + 75.13 =
        // 150.25, its total; sale 6 has an instalment of 20 but no invoice. The doubled quote puts
        // an apostrophe into the first name, the number ' 000123 ' has blanks to trim, and dates
        // are written month first, so #03/10/2004# is 10 March.
        for (const char* sql : {
                 "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome) VALUES (10, 2, 1, 'Loja O''Brien')",
                 "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome) VALUES (11, 1, 1, 'Cliente Sem Nota')",
                 "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome) VALUES (12, 2, 1, 'Vendedor Antigo')",
                 "INSERT INTO PessoaCliente (PessoaID, NomeFantasia, IeRg, Observacao) VALUES (10, 'Fantasia', '123', 'obs')",
                 "INSERT INTO PessoaVendedor (PessoaID, NomeFantasia, IeRg) VALUES (12, 'Vend', '999')",
                 "INSERT INTO GrupoProduto (GrupoProdutoID, Descricao) VALUES (3, 'A')",
                 "INSERT INTO GrupoProduto (GrupoProdutoID, Descricao) VALUES (5, 'B')",
                 "INSERT INTO Produto (ProdutoID, Descricao, GrupoProdutoID) VALUES (1, 'Parafuso', 3)",
                 "INSERT INTO Produto (ProdutoID, Descricao, GrupoProdutoID) VALUES (2, 'Porca', 5)",
                 "INSERT INTO Venda (VendaID, SituacaoID, DataVenda, ClienteID, ValorTotalVenda, FretePagoCliente, "
                 "Direta, DataInclusao, UsuarioInclusao, NumeroPedido) VALUES (5, 5, #03/10/2004#, 10, 150.25, TRUE, "
                 "FALSE, #03/10/2004#, 1, 'P-77')",
                 "INSERT INTO Venda (VendaID, SituacaoID, DataVenda, ClienteID, ValorTotalVenda, DataInclusao, "
                 "UsuarioInclusao) VALUES (6, 1, #04/01/2004#, 11, 20, #04/01/2004#, 1)",
                 "INSERT INTO VendaProduto (VendaProdutoID, VendaID, ProdutoID, ValorUnitario, Quantidade) "
                 "VALUES (40, 5, 1, 1.5, 100)",
                 "INSERT INTO VendaProduto (VendaProdutoID, VendaID, ProdutoID, ValorUnitario, Quantidade) "
                 "VALUES (41, 6, 2, 2, 10)",
                 "INSERT INTO NotaFiscal (NotaFiscalID, VendaID, NumeroNota) VALUES (90, 5, ' 000123 ')",
                 "INSERT INTO VendaLancamento (VendaLancamentoID, VendaID, Ordem, DataVencimento, ValorLancamento) "
                 "VALUES (1, 5, 1, #04/10/2004#, 75.12)",
                 "INSERT INTO VendaLancamento (VendaLancamentoID, VendaID, Ordem, DataVencimento, ValorLancamento) "
                 "VALUES (2, 5, 2, #05/10/2004#, 75.13)",
                 "INSERT INTO VendaLancamento (VendaLancamentoID, VendaID, Ordem, DataVencimento, ValorLancamento) "
                 "VALUES (3, 6, 1, #05/01/2004#, 20)",
                 "INSERT INTO Producao (ProducaoID, DataProducao, ProdutoID, Quantidade) VALUES (1, #01/05/2004#, 1, 12.5)",
             })
            c.executar(QString::fromUtf8(sql));

        // Declared outside the try block, so the notices gathered up to a failure can still be
        // read after the catch.
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        try {
            // The stop has to lie between 13 and 18: earlier there is no table for the drafts, and
            // from 19 on they would arrive too late to be classified.
            versaoMeio_ = schema::executarPassos(1, 13);
            // Drafts exist from version 13 on: one of each kind for the classification of version 19.
            for (const char* sql : {
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, SensoID) VALUES (1, 2)",
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, SensoID) VALUES (2, 2)",
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, SensoID) VALUES (3, 2)",
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, SensoID) VALUES (4, 1)",
                     "INSERT INTO PreviaTransacao (PreviaTransacaoID, SensoID) VALUES (5, 2)",
                     "INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, PreviaTransacaoID, ProdutoID) "
                     "VALUES (1, 1, 1)",
                     "INSERT INTO PreviaTransacaoServico (PreviaTransacaoServicoID, PreviaTransacaoID) VALUES (1, 2)",
                     "INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, PreviaTransacaoID, ProdutoID) "
                     "VALUES (2, 3, 2)",
                     "INSERT INTO PreviaTransacaoServico (PreviaTransacaoServicoID, PreviaTransacaoID) VALUES (2, 3)",
                 })
                c.executar(QString::fromUtf8(sql));
            // The first argument is the version already reached and not the first step to run:
            // version 1 has no step, so the call above began with step 2, and this one goes on
            // from 13 with step 14.
            versaoFinal_ = schema::executarPassos(13, 33);
        } catch (const std::exception& e) {
            // Kept instead of rethrown: SetUp() then fails each test with this text, so the cause
            // stands beside the failures it leads to.
            erro_ = QString::fromUtf8(e.what());
        }
        for (const ui::Aviso& a : seam.avisos()) avisos_ << a.texto;
    }
    static void TearDownTestSuite()
    {
        // Restored before the folder is deleted, because goConexao was opened on the database
        // inside it, and destroying the QTemporaryDir removes the folder with its contents.
        gfRestaurarGlobais();
        delete pasta_;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp() makes gtest skip the body of the test, so no query runs on a
        // half upgraded database.
        ASSERT_TRUE(erro_.isEmpty()) << erro_.toStdString();
        // Catches a run that ended early without an exception; versaoFinal_ starts at 0, so a call
        // that never returned a value cannot pass either.
        ASSERT_EQ(versaoFinal_, 33);
    }

    // Short forms for the tests of this suite. They go to the global connection, which
    // SetUpTestSuite() left open on the upgraded file, and keep the rules of the two helpers: n()
    // gives -1 for no row or Null, and t() gives the marker for no row.
    static qlonglong n(const char* sql) { return numeroPassos02a33(*goConexao, QString::fromUtf8(sql)); }
    static QString t(const char* sql) { return textoPassos02a33(*goConexao, QString::fromUtf8(sql)); }

    static QTemporaryDir* pasta_;
    static QString arquivo_;
    static QStringList avisos_;
    static QString erro_;
    static int versaoMeio_;
    static int versaoFinal_;
};

QTemporaryDir* MigracaoTeste::pasta_ = nullptr;
QString MigracaoTeste::arquivo_;
QStringList MigracaoTeste::avisos_;
QString MigracaoTeste::erro_;
int MigracaoTeste::versaoMeio_ = 0;
int MigracaoTeste::versaoFinal_ = 0;

// Version 13 on the way, 33 stored at the end, and no notice: the seeded data must take none of
// the paths on which a step tells the user something.
TEST_F(MigracaoTeste, SobeDaVersao1Ate33SemMensagens)
{
    EXPECT_EQ(versaoMeio_, 13);
    EXPECT_TRUE(avisos_.isEmpty()) << avisos_.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(n("SELECT Versao FROM Configuracao"), 33);
}

// Follows sales 5 and 6 into Transacao, where they keep their ids, so the lines and the link to
// the client can be checked by the old numbers.
TEST_F(MigracaoTeste, VendasViramTransacoesComSuasLinhas)
{
    EXPECT_EQ(n("SELECT COUNT(*) FROM Transacao"), 2);
    // The count equals the total of 2, so both sales got the same four values, sale 5 included,
    // although it was seeded with SituacaoID 5. That 5 turns up on its titles instead, in the next
    // test.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Transacao WHERE TipoTransacaoID = 1 AND SensoID = 2 AND SituacaoID = 1 "
                "AND TipoLancamentoID = 1"),
              2);
    EXPECT_EQ(t("SELECT Data FROM Transacao WHERE TransacaoID = 5").left(10), QStringLiteral("2004-03-10"));
    // The sale was seeded with FretePagoCliente TRUE. The new column must hold 1 for it, and not
    // the -1 that Access itself uses for true.
    EXPECT_EQ(n("SELECT FretePagoPessoa FROM Transacao WHERE TransacaoID = 5"), 1);
    EXPECT_EQ(n("SELECT ConsumidorFinal FROM Transacao WHERE TransacaoID = 5"), 0);
    EXPECT_EQ(n("SELECT PessoaID FROM Transacao WHERE TransacaoID = 5"), 10);
    EXPECT_EQ(t("SELECT NumeroPedido FROM Transacao WHERE TransacaoID = 5"), QStringLiteral("P-77"));
    // Read without n(), which would turn the amount into a whole number. 150.25 has an exact
    // binary form, so the comparison does not depend on rounding.
    EXPECT_DOUBLE_EQ(goConexao->consultar(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = 5"))
                         .campo(0)
                         .toDouble(),
                     150.25);
    // A sale without text of its own gets "." (version 27).
    EXPECT_EQ(t("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = 6"), QStringLiteral("."));
    EXPECT_EQ(n("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoProdutoID IN (40, 41)"), 2);
    EXPECT_EQ(n("SELECT TransacaoID FROM TransacaoProduto WHERE TransacaoProdutoID = 41"), 6);
}

// Shows that an invoice decides whether instalments become titles: three were seeded, two for sale
// 5 with its invoice and one for sale 6 without, and only the two arrive.
TEST_F(MigracaoTeste, SoVendasComNotaGeramTitulos)
{
    EXPECT_EQ(n("SELECT COUNT(*) FROM NotaFiscal"), 1);
    // The invoice was seeded as 90 and is found as 1, so it gets a new id while the sales keep
    // theirs. Whatever refers to an invoice has to use the new number, as NotaFiscalID = 1 does in
    // the titles below.
    EXPECT_EQ(n("SELECT TransacaoID FROM NotaFiscal WHERE NotaFiscalID = 1"), 5);
    // Seeded as ' 000123 ': the outer blanks go and the leading zeros stay, so the number is
    // treated as text.
    EXPECT_EQ(t("SELECT NumeroNota FROM NotaFiscal WHERE NotaFiscalID = 1"), QStringLiteral("000123"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM Lancamento"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = 6"), 0);
    // Built from the client's name and the sale's number. The name was written with two quotes in
    // the SQL and has one here, so the migration must carry an apostrophe through without breaking
    // a statement.
    EXPECT_EQ(t("SELECT Descricao FROM Lancamento WHERE NumeroParcela = 1"), QStringLiteral("Loja O'Brien - Venda:5"));
    // The titles have SituacaoID 5, as their sale had, and SensoLancamentoID 1 while the
    // transaction has SensoID 2. UsuarioInclusao is 2 although the sale was seeded with user 1, so
    // it is not the sale's value.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 5 AND SensoLancamentoID = 1 AND PlanoContaID = 1 "
                "AND NotaFiscalID = 1 AND UsuarioInclusao = 2 AND PessoaID = 10"),
              2);
    // Version 10 carries the transaction's condition (Null here), version 29 the transaction's date.
    EXPECT_EQ(t("SELECT DataEmissao FROM Lancamento WHERE NumeroParcela = 2").left(10), QStringLiteral("2004-03-10"));
    EXPECT_EQ(t("SELECT DataVencimento FROM Lancamento WHERE NumeroParcela = 2").left(10), QStringLiteral("2004-05-10"));
}

// Groups 3 and 5 become subgroups with the same ids below a new group 1, so a product's old group
// number can serve as its subgroup number: product 2 moves from group 5 to subgroup 5.
TEST_F(MigracaoTeste, GruposDeProdutosViramSubGruposDoGrupoGeral)
{
    EXPECT_EQ(n("SELECT COUNT(*) FROM GrupoProduto"), 1);
    EXPECT_EQ(t("SELECT Descricao FROM GrupoProduto WHERE GrupoProdutoID = 1"), QStringLiteral("Geral"));
    EXPECT_EQ(t("SELECT Descricao FROM SubGrupoProduto WHERE SubGrupoProdutoID = 3"), QStringLiteral("A"));
    EXPECT_EQ(t("SELECT Descricao FROM SubGrupoProduto WHERE SubGrupoProdutoID = 5"), QStringLiteral("B"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM SubGrupoProduto WHERE GrupoProdutoID = 1"), 2);
    EXPECT_EQ(n("SELECT SubGrupoProdutoID FROM Produto WHERE ProdutoID = 2"), 5);
    // The old column still exists but must be empty in each product, since groups 3 and 5 are gone
    // and a leftover number would point to nothing.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Produto WHERE GrupoProdutoID IS NOT NULL"), 0);
    // Neither value was seeded: the steps fill SituacaoTributaria with '000' and DescricaoLonga
    // with '.', so old products do not keep Null there.
    EXPECT_EQ(t("SELECT SituacaoTributaria FROM Produto WHERE ProdutoID = 1"), QStringLiteral("000"));
    EXPECT_EQ(t("SELECT DescricaoLonga FROM Produto WHERE ProdutoID = 1"), QStringLiteral("."));
}

// Production 1 was seeded with product 1 in its own row; the steps must give it a row in
// ProducaoProdutoProduzido that names the same product, and a type, which the seeded row did not
// have.
TEST_F(MigracaoTeste, ProducaoGanhaSeuProdutoProduzido)
{
    EXPECT_EQ(n("SELECT COUNT(*) FROM ProducaoProdutoProduzido WHERE ProducaoProdutoProduzidoID = 1 AND ProducaoID = 1 "
                "AND ProdutoID = 1"),
              1);
    EXPECT_EQ(n("SELECT TipoProducaoID FROM Producao WHERE ProducaoID = 1"), 1);
}

TEST_F(MigracaoTeste, PreviasClassificadasPorSuasLinhas)
{
    struct Caso {
        int previa;
        qlonglong tipo;
    };
    // Draft 1 has a product line and gets 1, draft 2 a service line and gets 2, draft 3 both and
    // gets 3. Draft 4 has no lines but SensoID 1 and gets 5. Draft 5 has SensoID 2 and no lines,
    // fits none of these, and is read as -1. Type 4 is not expected for any draft, and
    // LinhasSemeadasPelosPassos wants no row with that id.
    for (const Caso& c : {Caso{1, 1}, Caso{2, 2}, Caso{3, 3}, Caso{4, 5}, Caso{5, -1}})
        EXPECT_EQ(numeroPassos02a33(*goConexao, QStringLiteral("SELECT TipoPreviaTransacaoID FROM PreviaTransacao "
                                                               "WHERE PreviaTransacaoID = %1")
                                                    .arg(c.previa)),
                  c.tipo)
            << "prévia " << c.previa;
}

// Person 12 was seeded only as a seller and person 10 only as a client. The seller's row must
// leave PessoaVendedor and appear in PessoaFuncionario, and for both people the details that stood
// in the special tables must be found in Pessoa under the same id.
TEST_F(MigracaoTeste, VendedorViraFuncionarioEClienteLevaSeusDadosParaAPessoa)
{
    EXPECT_EQ(n("SELECT COUNT(*) FROM PessoaVendedor"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = 12"), 1);
    // The bank record takes the id of its person, 12, and has no bank yet. Preferencial is
    // compared with <> 0 so that 1 and -1 both count as true.
    EXPECT_EQ(n("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaDadoBancarioID = 12 AND PessoaID = 12 "
                "AND BancoID IS NULL AND Preferencial <> 0"),
              1);
    EXPECT_EQ(t("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 12"), QStringLiteral("Vend"));
    EXPECT_EQ(t("SELECT IeRg FROM Pessoa WHERE PessoaID = 12"), QStringLiteral("999"));
    EXPECT_EQ(t("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 10"), QStringLiteral("Fantasia"));
    EXPECT_EQ(t("SELECT Observacao FROM Pessoa WHERE PessoaID = 10"), QStringLiteral("obs"));
    // Person 2 is not among the rows seeded above, so this checks an employee that comes with the
    // database itself or from a step.
    EXPECT_EQ(n("SELECT TipoContratacaoID FROM PessoaFuncionario WHERE PessoaID = 2"), 1);
    // Every party belongs to the head office after version 28.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Transacao WHERE UnidadeOperacionalID <> 7"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Lancamento WHERE UnidadeOperacionalID <> 7"), 0);
    // Version 2 keeps only the user the first version ships.
    EXPECT_EQ(n("SELECT COUNT(*) FROM PessoaUsuario"), 1);
}

// ---------------------------------------------------------------------------------------
// The small lookups of the upgrade driver.

TEST(ConsultasDaAtualizacao, CampoDaNotaPeloNomeEUnidadeConfigurada)
{
    QTemporaryDir pasta;
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    // The folder is new and empty, so opening has to create the file, which abrirPassos02a33()
    // does not ask for.
    p.criarSeAusente = true;
    auto c = db::Conexao::abrir(p);
    // The three layout tables are built by hand because a database at version 33 no longer has
    // them, as TabelasEColunasQueOsPassosRemovem checks. Each gets just an id named after the
    // table and NomeCampo, which is enough for the lookup.
    for (const char* sql : {
             "CREATE TABLE ConfiguracaoNota (ConfiguracaoNotaID LONG CONSTRAINT ConfiguracaoNotaID PRIMARY KEY, "
             "NomeCampo TEXT(150))",
             "CREATE TABLE ConfiguracaoNotaServico (ConfiguracaoNotaServicoID LONG CONSTRAINT ConfiguracaoNotaServicoID "
             "PRIMARY KEY, NomeCampo TEXT(150))",
             "CREATE TABLE ConfiguracaoNotaConjugada (ConfiguracaoNotaConjugadaID LONG CONSTRAINT "
             "ConfiguracaoNotaConjugadaID PRIMARY KEY, NomeCampo TEXT(150))",
             "INSERT INTO ConfiguracaoNota (ConfiguracaoNotaID, NomeCampo) VALUES (7, 'Nome')",
             "INSERT INTO ConfiguracaoNotaServico (ConfiguracaoNotaServicoID, NomeCampo) VALUES (3, 'Nome')",
             "INSERT INTO ConfiguracaoNotaServico (ConfiguracaoNotaServicoID, NomeCampo) VALUES (66, ' Quantidade ')",
             "INSERT INTO ConfiguracaoNotaConjugada (ConfiguracaoNotaConjugadaID, NomeCampo) VALUES (65, 'Retenções')",
             "CREATE TABLE ConfiguracaoUnidadeOperacional (UnidadeOperacionalID LONG CONSTRAINT UnidadeOperacionalID "
             "PRIMARY KEY)",
             "INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)",
         })
        c->executar(QString::fromUtf8(sql));

    // 'Nome' is stored with 7 in the product table and with 3 in the service table, and 7 is
    // expected. 'Quantidade' is found as 66 in the second table, 'Retenções ' as 65 in the third,
    // and 0 means that no table has the name.
    struct Caso {
        const char* nome;
        long id;
    };
    // The product layout comes first; blanks around either name do not matter; letter case does.
    for (const Caso& caso : {Caso{"Nome", 7}, Caso{"  Nome", 7}, Caso{"Quantidade", 66}, Caso{"Retenções ", 65},
                             Caso{"nome", 0}, Caso{"Outro", 0}})
        EXPECT_EQ(schema::mfPegarCampoNotaID(*c, QString::fromUtf8(caso.nome)), caso.id) << caso.nome;

    // Unit -2 has a row and -3 has none: the lookup tells whether the unit is configured, and a
    // negative id is an ordinary one.
    EXPECT_TRUE(schema::mfVerificarConfiguracaoUnidade(*c, -2));
    EXPECT_FALSE(schema::mfVerificarConfiguracaoUnidade(*c, -3));

    // Only versions 2 to the program's have a step.
    for (int v : {-1, 0, 1, schema::kVersaoPrograma + 1}) EXPECT_EQ(schema::passoVersao(v), nullptr) << v;
    // Asks for each number of the range, so a step left out of the lookup is found here and not
    // halfway through an upgrade.
    for (int v = 2; v <= 33; ++v) EXPECT_NE(schema::passoVersao(v), nullptr) << v;
}

} // namespace
