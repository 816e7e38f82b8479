// The employee core: the party save with its employment and bank rows, the
// employment save as one transaction, the lists and the record sheet's rows.
#include "platform/casos/medidas.h"
#include "parties/contratacao_funcionario.h"
#include "parties/ficha_funcionario.h"
#include "parties/funcionario.h"
#include "parties/listas_funcionario.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pessoas;

namespace {

class FuncionarioTeste : public schema::teste::TesteComBaseDados {
protected:
    long contar(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }

    DadosFuncionario pessoa(const QString& nome, const QString& cpf)
    {
        DadosFuncionario d;
        d.nome = nome;
        d.cpfCnpj = cpf;
        d.ieRg = QStringLiteral("12.345.678-9");
        d.estadoCivilID = 2;
        d.centroCustoID = 1;
        d.classes = {kClasseFuncionario, kClasseVendedor};
        return d;
    }

    DadosContratacao contratacao()
    {
        DadosContratacao c;
        c.agencia = QStringLiteral("0123");
        c.numeroConta = QStringLiteral("45678-9");
        c.numeroRegistro = QStringLiteral("R-1");
        c.centroCustoID = 1;
        c.dataAdmissao = QDate(2020, 3, 2);
        c.percentualComissao = 12.5;
        c.salario = 2345.67;
        c.sexo = kSexoFeminino;
        c.dataNascimento = QDate(1990, 7, 14);
        c.numeroDependente = 2;
        c.naturalidade = QStringLiteral("Goiânia");
        return c;
    }
};

TEST_F(FuncionarioTeste, InclusaoCriaPessoaClassesEmOrdemELinhasDeFuncionarioEBanco)
{
    DadosFuncionario d = pessoa(QStringLiteral("Joana d'Arc"), QStringLiteral("52998224725"));
    d.classes = {kClasseVendedor, kClasseResponsavel, kClasseFuncionario};
    d.nomeFantasia = QStringLiteral("ignored for a natural person");
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    ASSERT_GT(d.pessoaID, 7);
    const QVariantList id{qlonglong(d.pessoaID)};
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ? AND NomeFantasia IS NULL AND EstadoCivilID = 2 "
                    "AND BloquearLimiteCredito = 0 AND SituacaoID = 1",
                    id),
              QStringLiteral("Joana d'Arc"));
    EXPECT_EQ(classesPessoa(d.pessoaID), (QList<int>{2, 3, 11}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ? AND TipoContratacaoID = 1 AND "
                     "CentroCustoID = 1 AND PortadoraDeficiencia = 0 AND UnidadeOperacionalID = 7",
                     id),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaDadoBancarioID = ? AND PessoaID = ? AND "
                     "BancoID IS NULL AND Preferencial = 1",
                     {qlonglong(d.pessoaID), qlonglong(d.pessoaID)}),
              1);

    // Found again by code and by CPF, its other roles untouched by a change.
    conexao().executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)", id);
    d.classes = {kClasseComprador};
    d.nome = QStringLiteral("Joana Lima");
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    EXPECT_EQ(classesPessoa(d.pessoaID), (QList<int>{1, 9}));
    const auto lido = lerFuncionario(0, {}, QStringLiteral("52998224725"));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->nome, QStringLiteral("Joana Lima"));
    EXPECT_EQ(lido->classes, QList<int>{9});
}

TEST_F(FuncionarioTeste, PrimeiraGravacaoDePessoaDeOutroCadastroCriaAsLinhas)
{
    schema::teste::inserirPessoa(conexao(), {.id = 300,
                                             .nome = QStringLiteral("Cliente de São Paulo"),
                                             .tipoPessoa = 1,
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("11144477735"),
                                             .codigo = QStringLiteral("C300")});
    auto lido = lerFuncionario(0, QStringLiteral("C300"), {});
    ASSERT_TRUE(lido.has_value());
    EXPECT_TRUE(lido->classes.isEmpty());
    DadosFuncionario d = *lido;
    d.classes = {kClasseVendedor};
    d.centroCustoID = 1;
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    EXPECT_EQ(d.pessoaID, 300);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = 300"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaID = 300"), 1);
    // Saving again creates nothing twice.
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaID = 300"), 1);
}

TEST_F(FuncionarioTeste, ContratacaoGravaAsTresLinhasOuNenhuma)
{
    DadosFuncionario d = pessoa(QStringLiteral("Carlos"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    const QVariantList id{qlonglong(d.pessoaID)};
    EXPECT_FALSE(lerContratacao(d.pessoaID).salario.has_value()); // Null until typed
    ASSERT_TRUE(gravarContratacao(d.pessoaID, contratacao(), 1).ok);
    EXPECT_EQ(texto("SELECT Agencia FROM PessoaDadoBancario WHERE PessoaID = ?", id), QStringLiteral("0123"));
    EXPECT_EQ(texto("SELECT DataNascimento FROM Pessoa WHERE PessoaID = ?", id), QStringLiteral("1990-07-14"));
    EXPECT_EQ(texto("SELECT Salario FROM PessoaFuncionario WHERE PessoaID = ?", id), QStringLiteral("2345.67"));
    const DadosContratacao lida = lerContratacao(d.pessoaID);
    EXPECT_EQ(lida.salario, 2345.67);
    EXPECT_DOUBLE_EQ(lida.percentualComissao, 12.5);
    EXPECT_EQ(lida.naturalidade, QStringLiteral("Goiânia"));
    EXPECT_EQ(lida.sexo, kSexoFeminino);
    EXPECT_EQ(lida.dataAdmissao, QDate(2020, 3, 2));
    EXPECT_FALSE(lida.dataDemissao.isValid());

    // A reason that does not exist makes the employment statement fail after the bank
    // row was written: the bank row keeps what it had.
    DadosContratacao c = contratacao();
    c.agencia = QStringLiteral("9999");
    c.motivoAcertoID = 987654;
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(gravarContratacao(d.pessoaID, c, 1).ok);
    EXPECT_EQ(texto("SELECT Agencia FROM PessoaDadoBancario WHERE PessoaID = ?", id), QStringLiteral("0123"));
    EXPECT_FALSE(conexao().emTransacao());
}

// A commission, a count of dependants or a salary below zero is refused, naming the field,
// and the three rows keep what they had.
TEST_F(FuncionarioTeste, ContratacaoRecusaComissaoEDependentesNegativos)
{
    DadosFuncionario d = pessoa(QStringLiteral("Débora"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    ASSERT_TRUE(gravarContratacao(d.pessoaID, contratacao(), 1).ok);
    struct Caso {
        double comissao;
        int dependentes;
        double salario;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {-1.5, 2, 1518.0, "txtPercentualComissao", "O campo \"Comissão\" não pode ser negativo."},
        {-0.004, -1, 1518.0, "txtNDependente", "O campo \"Nº Dep.\" não pode ser negativo."},
        {0, 0, -0.01, "txtSalario", "O campo \"Salário\" não pode ser negativo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        DadosContratacao k = contratacao();
        k.agencia = QStringLiteral("9999");
        k.percentualComissao = c.comissao;
        k.numeroDependente = c.dependentes;
        k.salario = c.salario;
        const comum::Resultado r = gravarContratacao(d.pessoaID, k, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        const DadosContratacao lida = lerContratacao(d.pessoaID);
        EXPECT_EQ(lida.agencia, QStringLiteral("0123"));
        EXPECT_DOUBLE_EQ(lida.percentualComissao, 12.5);
        EXPECT_EQ(lida.numeroDependente, 2);
        EXPECT_EQ(lida.salario, 2345.67);
    }
}

TEST_F(FuncionarioTeste, ContratacaoSemLinhaDeFuncionarioNaoGravaNada)
{
    schema::teste::inserirPessoa(conexao(),
                                 {.id = 301, .nome = QStringLiteral("Sem Linhas"), .tipoPessoa = 1, .situacao = 1});
    conexao().executar("INSERT INTO PessoaDadoBancario (PessoaDadoBancarioID, PessoaID, Preferencial) "
                       "VALUES (301, 301, 1)");
    EXPECT_FALSE(gravarContratacao(301, contratacao(), 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaID = 301 AND Agencia IS NULL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 301 AND DataNascimento IS NULL"), 1);
}

TEST_F(FuncionarioTeste, ExclusaoLevaOsVinculosEARecusaQuemTemAtividades)
{
    DadosFuncionario d = pessoa(QStringLiteral("Responsável"), QStringLiteral("52998224725"));
    d.classes = {kClasseResponsavel};
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    long vinculo = 0;
    ASSERT_EQ(gravarEmpresaResponsavel(vinculo, d.pessoaID, 7, 1), kSqlExecutado);
    ASSERT_TRUE(excluirFuncionario(d.pessoaID, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaResponsavel WHERE PessoaID = ?", {qlonglong(d.pessoaID)}), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {qlonglong(d.pessoaID)}), 0);

    DadosFuncionario p = pessoa(QStringLiteral("Professor"), QStringLiteral("11144477735"));
    ASSERT_TRUE(gravarFuncionario(p, 1).ok);
    conexao().executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (50, 'Violão')");
    long atividade = 0;
    ASSERT_EQ(gravarAtividadeFuncionario(atividade, p.pessoaID, 50, 1), kSqlExecutado);
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(excluirFuncionario(p.pessoaID, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ?", {qlonglong(p.pessoaID)}), 1);
    EXPECT_EQ(classesPessoa(p.pessoaID), (QList<int>{2, 3}));
}

TEST_F(FuncionarioTeste, ListasRecusamRepetidosMenosALinhaQueSeAltera)
{
    DadosFuncionario d = pessoa(QStringLiteral("Ana"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    conexao().executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (50, 'Violão')");
    conexao().executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (51, 'Canto')");
    long linha = 0;
    ASSERT_EQ(gravarAtividadeFuncionario(linha, d.pessoaID, 50, 1), kSqlExecutado);
    EXPECT_TRUE(atividadeDuplicada(d.pessoaID, 50, 0));
    EXPECT_FALSE(atividadeDuplicada(d.pessoaID, 50, linha));
    EXPECT_FALSE(atividadeDuplicada(d.pessoaID, 51, 0));
    long outra = 0;
    ASSERT_EQ(gravarAtividadeFuncionario(outra, d.pessoaID, 51, 1), kSqlExecutado);
    const QList<LinhaLista> atividades = lerAtividadesFuncionario(d.pessoaID);
    ASSERT_EQ(atividades.size(), 2);
    EXPECT_EQ(atividades[0].colunas, QStringList{QStringLiteral("Canto")});
    EXPECT_EQ(atividades[1].id, linha);

    // The same course may be entered twice.
    for (int i = 0; i < 2; ++i) {
        long h = 0;
        ASSERT_EQ(gravarHistorico(h, d.pessoaID, {QStringLiteral("Universidade de Goiânia"), QStringLiteral("Música"), QStringLiteral("2010")},
                                  1),
                  kSqlExecutado);
    }
    EXPECT_EQ(lerHistoricoFuncionario(d.pessoaID).size(), 2);
}

TEST_F(FuncionarioTeste, LinhasDaFichaNumeradasPorListaComTitulosMesmoVazias)
{
    DadosFuncionario d = pessoa(QStringLiteral("Ana"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarFuncionario(d, 1).ok);
    int id = 60;
    for (const char* nome : {"Violão", "Canto", "Piano", "Bateria"}) {
        conexao().executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (?, ?)", {id, QString::fromUtf8(nome)});
        long linha = 0;
        ASSERT_EQ(gravarAtividadeFuncionario(linha, d.pessoaID, id++, 1), kSqlExecutado);
    }
    // Another workstation's rows stay.
    const QString nosso = gsNumeroHD;
    gsNumeroHD = QStringLiteral("HD-OUTRA");
    ASSERT_TRUE(gfMontarLinhasFichaFuncionario(d.pessoaID).ok);
    gsNumeroHD = nosso;
    ASSERT_TRUE(gfMontarLinhasFichaFuncionario(d.pessoaID).ok);
    ASSERT_TRUE(gfMontarLinhasFichaFuncionario(d.pessoaID).ok);
    const report::Dados dados = gfLerLinhasFichaFuncionario();
    QStringList linhas;
    for (int i = 0; i < dados.quantidadeLinhas(); ++i)
        linhas << (dados.valor(i, QStringLiteral("Campo01")).toString() + QLatin1Char('|') + dados.valor(i, QStringLiteral("Campo02")).toString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ATIVIDADES DESEMPENHADAS|"), QStringLiteral("|01 - Bateria"),
                                   QStringLiteral("|02 - Canto"), QStringLiteral("|03 - Piano"),
                                   QStringLiteral("|04 - Violão"), QStringLiteral("|"),
                                   QStringLiteral("HISTÓRICO ACADÊMICO|"), QStringLiteral("|"),
                                   QStringLiteral("EMPRESAS EM SUAS RESPONSABILIDADE|")}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RelatorioDiversos WHERE NumeroHD = 'HD-OUTRA'"), 9);
}

TEST_F(FuncionarioTeste, ClassesDaFichaNaOrdemDaFicha)
{
    EXPECT_EQ(gfClassesFichaFuncionario(false, false, false, true, false), QStringLiteral(" Vendedor"));
    EXPECT_EQ(gfClassesFichaFuncionario(true, true, true, true, true),
              QStringLiteral(" Funcionário, Comprador, Colaborador, Vendedor, Responsável por empresa"));
    EXPECT_EQ(gfClassesFichaFuncionario(false, false, false, false, false), QString());
}

TEST_F(FuncionarioTeste, FotoDaFichaLidaDeArquivoComumSemEsperarFifoOuDispositivo)
{
    QTemporaryDir pasta;
    QImage origem(90, 120, QImage::Format_RGB32);
    origem.fill(QColor(20, 90, 160));
    const QString jpeg = pasta.filePath(QStringLiteral("foto_joão.jpg"));
    const QString png = pasta.filePath(QStringLiteral("foto.png"));
    const QString fifo = pasta.filePath(QStringLiteral("foto_fifo.jpg"));
    ASSERT_TRUE(origem.save(jpeg, "JPEG") && origem.save(png, "PNG"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString caminho;
        bool temFoto;
    } casos[] = {{jpeg, true}, {png, true}, {fifo, false}, {QStringLiteral("/dev/zero"), false}, {QString(), false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString());
        const auto r = gfCriarRptFunc();
        CamposFichaFuncionario c;
        c.nome = QStringLiteral("Conceição Araújo");
        c.caminhoFoto = caso.caminho;
        const long long lidosAntes = casos::bytesLidosPeloProcesso();
        gfPreencherRptFunc(*r, c);
        // A FIFO or a device is never read from; a photo is read once.
        EXPECT_LT(casos::bytesLidosPeloProcesso() - lidosAntes, 1 << 20);
        const QImage& foto = r->controle(QStringLiteral("imgLogotipo")).imagem;
        EXPECT_EQ(foto.isNull(), !caso.temFoto);
        if (caso.temFoto) {
            EXPECT_EQ(foto.size(), QSize(90, 120));
        }
    }
}

} // namespace
