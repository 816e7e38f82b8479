// The contract documents: the resource-allocation and contracts-and-objects reports, the
// collection letter and the printed contract. Each run's work rows are built and read in one
// short transaction, so nothing of this workstation is left and another workstation's rows are
// never read nor touched; each PDF is read back.
#include "common/moldura_relatorio.h"
#include "contracts/alocacao_recursos.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/carta_cobranca.h"
#include "contracts/clausulas_contrato.h"
#include "contracts/faturamento_contratos.h"
#include "contracts/impressao_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/relatorio_contratos_objetos.h"
#include "contracts/tests/contratos_teste.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"
#include "schema/fixture/exemplos_teste.h"

#include <QTemporaryDir>
#include <ostream>

// Lists of texts print readably in a failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Both printers stand outside the contratos namespace because GoogleTest looks them up through the
// argument's type, and Qt's types do not belong to that namespace.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace contratos {
namespace {

using namespace teste;

// Shared base of the document tests: it expects the write refusal, plants and counts work rows by
// workstation, and reads a printed PDF back as text.
class DocumentosContrato : public TesteContratos {
protected:
    // The PDF writer needs the Gui application, made before the database fixture's.
    static void SetUpTestSuite() { report::teste::garantirAplicacao(); }

    // The write routine's refusal: the run stops at its first statement.
    void semDireito(const char* operacao)
    {
        // The argument is the operation's first word, such as "Exclusão", and the rest of the
        // message is fixed. It has to be called before the run that shows the box.
        roteiro().esperarMensagem(QString::fromUtf8(operacao)
                                  + QStringLiteral(" de Registros não permitida para este Grupo de Usuários"));
    }

    // The report must already have its labels filled in, because gerar lays out the pages here.
    // Reading the text back needs pdftotext, so tests ask for the tool before they call this.
    QString pdf(report::Relatorio& r, const report::Dados& d, const QString& nome)
    {
        const QString caminho = pasta_.filePath(nome);
        report::salvarPdf(r.gerar(d), caminho);
        return report::teste::textoDoPdf(caminho);
    }

    // Rows another workstation left in a work table: they must stay as they are.
    void linhaDeOutraEstacao(const QString& tabela, const QString& chave, const QString& coluna)
    {
        // Table and column names cannot be bound as parameters, so they are placed into the
        // statement's text; they come from the tests' own literals. The row takes the id 1 and a
        // workstation number of its own.
        sql(QStringLiteral("INSERT INTO %1 (%2, %3, NumeroHD) VALUES (1, 'da outra estação', 'HD-OUTRA')")
                .arg(tabela, chave, coluna));
    }
    long linhasDaTabela(const QString& tabela, const QString& estacao)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroHD = ?").arg(tabela), {estacao});
    }

    // Every text must be in the PDF; the whole text is shown once when one is missing.
    static void exigirTextos(const QString& pdf, const QStringList& textos)
    {
        QStringList faltam;
        for (const QString& t : textos)
            if (!pdf.contains(t)) faltam << t;
        EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QStringLiteral(" | ")).toStdString() << "\n" << pdf.toStdString();
    }

    // One column as a list of texts in row order, so a whole column is compared at once. NULL and
    // empty text both come out as "".
    static QStringList coluna(const report::Dados& d, const char* nome)
    {
        QStringList r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r << d.valor(i, QString::fromLatin1(nome)).toString();
        return r;
    }

    // GoogleTest builds the fixture anew for each test, so every test gets its own folder, and it
    // is removed when the fixture is destroyed.
    QTemporaryDir pasta_;
};

// ---- resource allocation ----

class AlocacaoRecursos : public DocumentosContrato {
protected:
    void SetUp() override
    {
        DocumentosContrato::SetUp();
        // Only the people and projects of this fixture.
        sql("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (3, 10)");
        // The contracts are detached first, since a project they still refer to could not be
        // deleted.
        sql("UPDATE Contrato SET ProjetoID = NULL");
        sql("DELETE FROM Projeto");
        dados->pessoa(301, 1, "Ana de Goiânia", "52998224725", "", {3}, 0);
        dados->pessoa(302, 1, "Bruno d'Ávila", "11144477735", "", {10}, 0);
        sql("UPDATE Pessoa SET Email = 'ana@exemplo.com.br' WHERE PessoaID = 301");
        sql("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (301, 7, 1), "
            "(302, 7, 1)");
        // The ids run against the alphabet: "Escola Goiânia" is 2 and "Projeto São Paulo" is 1. A
        // report ordered by id instead of description would therefore fail. The activities below
        // follow the same idea with "Ballet" as 2.
        sql("INSERT INTO Projeto (ProjetoID, Descricao) VALUES (1, 'Projeto São Paulo'), (2, 'Escola Goiânia')");
        sql("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (1, 'Natação'), (2, 'Ballet')");
        sql("INSERT INTO Local (LocalID, Descricao) VALUES (1, 'Piscina Central'), (2, 'Sala Ipê')");
        configurar(kGrupoAtividades);
        Contrato c = contrato();
        ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
        sql("UPDATE Contrato SET ProjetoID = 1 WHERE ContratoID = ?", {qlonglong(c.id)});
        // Each digit of DiaAula is a weekday: 246 prints as "Seg/Qua/Sex" and 7 as "Sáb". The
        // second activity has no hours, to show what the report prints for NULL.
        sql("INSERT INTO ContratoAtividade (ContratoAtividadeID, ContratoID, AtividadeID, LocalID, ProfessorID, "
            "DiaAula, HoraAulaInicial, HoraAulaFinal) VALUES (1, ?, 1, 1, 301, 246, '0800', '0930'), "
            "(2, ?, 2, 2, 301, 7, NULL, NULL)",
            {qlonglong(c.id), qlonglong(c.id)});
    }
};

TEST_F(AlocacaoRecursos, CadaRecursoTodosOsProjetosSuasAtividadesESeparadorNaOrdemEscrita)
{
    linhaDeOutraEstacao(QStringLiteral("RelatorioAlocacao"), QStringLiteral("RelatorioAlocacaoID"),
                        QStringLiteral("Nome"));
    // A person id of 0 means all resources. The 1 is the user, who has the right to write here;
    // the refusal test below passes 0 instead.
    const LinhasRelatorio l = msImprimirAlocacao(0, 1);
    ASSERT_TRUE(l.resultado.ok);
    // Resources by name; projects by description, whether the person works in them or not.
    const QStringList nomes{"Ana de Goiânia", "", "", "", "", "", "Bruno d'Ávila", "", "", ""};
    // One row holds one thing: the name, then a row for each project with its activities beneath,
    // then a blank row as separator. Ana takes 1 + 2 + 2 + 1 = 6 rows. Bruno has no activities and
    // takes 1 + 2 + 1 = 4.
    EXPECT_EQ(coluna(l.dados, "Nome"), nomes);
    EXPECT_EQ(coluna(l.dados, "Projeto"), QStringList({"", "Escola Goiânia", "Projeto São Paulo", "", "", "", "",
                                                       "Escola Goiânia", "Projeto São Paulo", ""}));
    EXPECT_EQ(coluna(l.dados, "Atividade"), QStringList({"", "", "", "Ballet", "Natação", "", "", "", "", ""}));
    EXPECT_EQ(coluna(l.dados, "DiaSemana"), QStringList({"", "", "", "Sáb", "Seg/Qua/Sex", "", "", "", "", ""}));
    // Missing hours print as the empty mask, "__:__ às __:__", and not as a blank cell. Stored
    // hours such as "0800" gain their colon.
    EXPECT_EQ(coluna(l.dados, "Horario"),
              QStringList({"", "", "", "__:__ às __:__", "08:00 às 09:30", "", "", "", "", ""}));
    EXPECT_EQ(coluna(l.dados, "Local"), QStringList({"", "", "", "Sala Ipê", "Piscina Central", "", "", "", "", ""}));
    EXPECT_EQ(l.dados.valor(0, "Email").toString(), "ana@exemplo.com.br");
    // The rows returned are a copy read before the work table was emptied, so the data can still
    // be printed after this station's rows are gone.
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioAlocacao"), gsNumeroHD), 0);
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioAlocacao"), QStringLiteral("HD-OUTRA")), 1);
    EXPECT_FALSE(goConexao->emTransacao());

    // With one person chosen, the projects are still listed in full: name, two projects and the
    // separator.
    EXPECT_EQ(coluna(msImprimirAlocacao(302, 1).dados, "Nome"), QStringList({"Bruno d'Ávila", "", "", ""}));

    // The checks above need no outside tool, so they stand before this requirement.
    EXIGIR_FERRAMENTA("pdftotext");
    auto r = gfCriarRptAR();
    const QString t = pdf(*r, l.dados, QStringLiteral("alocacao.pdf"));
    exigirTextos(t, QStringList{"Relatório de Alocações de Recursos", "Ana de Goiânia", "ana@exemplo.com.br",
                                "Escola Goiânia", "Natação", "Seg/Qua/Sex", "08:00 às 09:30", "Piscina Central",
                                "__:__ às __:__", "Bruno d'Ávila"});
    EXPECT_FALSE(t.contains(QStringLiteral("da outra estação")));
}

TEST_F(AlocacaoRecursos, SemDireitoDeGravarNaoHaLinhas)
{
    // The refused operation is a delete because a run begins by clearing this workstation's old
    // rows, before it inserts anything.
    semDireito("Exclusão");
    const LinhasRelatorio l = msImprimirAlocacao(0, 0);
    EXPECT_FALSE(l.resultado.ok);
    EXPECT_EQ(l.dados.quantidadeLinhas(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioAlocacao"), 0);
}

// ---- contracts and objects ----

class ContratosObjetos : public DocumentosContrato {
protected:
    void SetUp() override
    {
        DocumentosContrato::SetUp();
        configurar(kGrupoObjetos);
        // Two contracts are dated in January and the third on 02/03/2024. The third shares its
        // client with the second, so it shows whether the period filter works on contracts and not
        // on clients.
        primeiro = objetos(kCliente, QStringLiteral("Cliente de São Paulo"), QDate(2024, 1, 15), 3);
        segundo = objetos(kClienteMG, QStringLiteral("Cliente de Minas"), QDate(2024, 1, 20), 1);
        fora = objetos(kClienteMG, QStringLiteral("Cliente de Minas"), QDate(2024, 3, 2), 1);
        // The control number carries the contract's id, so a row of the report can be traced to
        // its contract.
        sql("UPDATE Contrato SET ControleInterno = 'CI-' || ContratoID");
    }

    // Saves a contract with the given number of objects and returns its id. The checks are EXPECT
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    long objetos(long cliente, const QString& nome, const QDate& data, int quantos)
    {
        Contrato c = contrato();
        c.clienteId = cliente;
        c.nomeCliente = nome;
        c.valor = 0;
        c.dataContrato = data;
        EXPECT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
        for (int i = 0; i < quantos; ++i) {
            ObjetoContrato o;
            o.tipoObjetoId = 1;
            o.servicoId = servico;
            // Client id and position make the plate: client 100 gives "ABC-1001" to "ABC-1003",
            // and client 101 gives "ABC-1011".
            o.campos[0] = QStringLiteral("ABC-%1%2").arg(cliente).arg(i + 1);
            // The first object alone has an installation date. The others show the blank column in
            // the report and drop out when the filter is on the installation.
            o.instalacao = i == 0 ? QDate(2024, 2, 1) : QDate();
            // The values 100, 101 and 102 tell the objects of one contract apart.
            o.valorUnitario = 100 + i;
            o.quantidade = 1;
            // Three decimals, to show that the report's value is rounded to cents: 33.33.
            o.valorProporcional = 33.333;
            calcularTotaisObjeto(o);
            EXPECT_TRUE(gravarObjeto(c, o, 1).ok);
        }
        return c.id;
    }

    static FiltroContratosObjetos janeiro()
    {
        return {DataRelatorioContrato::Contrato, QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"), 0};
    }

    long primeiro = 0, segundo = 0, fora = 0;
};

TEST_F(ContratosObjetos, UmCabecalhoPorClienteEUmaLinhaPorObjeto)
{
    linhaDeOutraEstacao(QStringLiteral("RelatorioContrato"), QStringLiteral("RelatorioContratoID"),
                        QStringLiteral("Nome"));
    const LinhasRelatorio l = msImprimirContratosObjetos(janeiro(), 1);
    ASSERT_TRUE(l.resultado.ok);
    // Each client has a heading row with the name and no plate, followed by object rows with a
    // plate and no name. Clients come in name order, and the March contract is missing because its
    // date is outside January.
    EXPECT_EQ(coluna(l.dados, "Nome"), QStringList({"Cliente de Minas", "", "Cliente de São Paulo", "", "", ""}));
    EXPECT_EQ(coluna(l.dados, "Placa"), QStringList({"", "ABC-1011", "", "ABC-1001", "ABC-1002", "ABC-1003"}));
    // Numbered in print order.
    for (int i = 1; i < l.dados.quantidadeLinhas(); ++i)
        EXPECT_EQ(l.dados.valor(i, "RelatorioContratoID").toLongLong(),
                  l.dados.valor(0, "RelatorioContratoID").toLongLong() + i);
    EXPECT_EQ(coluna(l.dados, "DataInstalacao"), QStringList({"", "01/02/2024", "", "01/02/2024", "", ""}));
    // Row 3 is the first object of the São Paulo client, after the Minas heading, its one object
    // and the second heading.
    EXPECT_EQ(l.dados.valor(3, "NumeroContrato").toLongLong(), primeiro);
    EXPECT_EQ(l.dados.valor(3, "ControleInterno").toString(), QStringLiteral("CI-%1").arg(primeiro));
    EXPECT_EQ(l.dados.valor(3, "DataContrato").toString(), "15/01/2024");
    EXPECT_EQ(l.dados.valor(3, "DataVigenciaInicial").toString(), "01/03/2024");
    EXPECT_EQ(l.dados.valor(3, "DataVigenciaFinal").toString(), "30/03/2024");
    // Row 5 is the third object, 100 + 2 = 102.
    EXPECT_DOUBLE_EQ(l.dados.valor(5, "ValorMensal").toDouble(), 102);
    EXPECT_DOUBLE_EQ(l.dados.valor(5, "ValorProporcional").toDouble(), 33.33);
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioContrato"), gsNumeroHD), 0);
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioContrato"), QStringLiteral("HD-OUTRA")), 1);
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(gfFiltroContratosObjetos(janeiro()), "Filtro: Data do Contrato - Período entre: 01/01/2024 e 31/01/2024");

    EXIGIR_FERRAMENTA("pdftotext");
    auto r = gfCriarRptRelCo();
    // The filter's sentence is put on the report before the pages are made, since the PDF below is
    // searched for it.
    gfPreencherRotulosPadrao(*r, QString(), gfFiltroContratosObjetos(janeiro()));
    const QString t = pdf(*r, l.dados, QStringLiteral("contratos.pdf"));
    exigirTextos(t, QStringList{"Relatório de Contratos e Objetos", "Nome/Razão Social", "Nº Contrato", "Dt Instalação",
                                "Vlr. Mensal", "Proporcional", "Cliente de São Paulo", "ABC-1003", "102,00", "33,33",
                                "15/01/2024", "Período entre: 01/01/2024 e 31/01/2024"});
}

TEST_F(ContratosObjetos, ClienteEscolhidoOutraDataOuPeriodoVazio)
{
    // The first case has two contracts of one client and must print a single heading for both. By
    // installation on 01/02/2024 just the first object of each contract counts: two for Minas and
    // one for São Paulo. By end of term the chosen client keeps its three objects. A period
    // without contracts gives no rows, and the run still succeeds.
    struct Caso {
        FiltroContratosObjetos filtro;
        QStringList nomes;
    } casos[] = {
        {{DataRelatorioContrato::Contrato, "01/01/2024", "31/03/2024", kClienteMG}, {"Cliente de Minas", "", ""}},
        {{DataRelatorioContrato::Instalacao, "01/02/2024", "01/02/2024", 0},
         {"Cliente de Minas", "", "", "Cliente de São Paulo", ""}},
        {{DataRelatorioContrato::VigenciaFinal, "30/03/2024", "30/03/2024", kCliente},
         {"Cliente de São Paulo", "", "", ""}},
        {{DataRelatorioContrato::Contrato, "01/06/2024", "30/06/2024", 0}, {}},
    };
    for (const Caso& c : casos) {
        const LinhasRelatorio l = msImprimirContratosObjetos(c.filtro, 1);
        ASSERT_TRUE(l.resultado.ok);
        EXPECT_EQ(coluna(l.dados, "Nome"), c.nomes) << gfFiltroContratosObjetos(c.filtro).toStdString();
    }
}

// ---- collection letter ----

class CartaDeCobranca : public DocumentosContrato {
protected:
    // The steps depend on each other: contract, object, approval, then the monthly billing.
    // Approval turns the preview into receivables, and the billing gives April's receivable a
    // service transaction, which the letter has to cope with while it has no invoice.
    void SetUp() override
    {
        DocumentosContrato::SetUp();
        configurar(kGrupoObjetos);
        // Person 7 is the unit itself, and these columns supply the letterhead and the footer that
        // the PDF test looks for.
        sql("UPDATE Pessoa SET Nome = 'Tessmar Monitoramento Ltda', CpfCnpj = '11444777000161', Ccm = '1234567', "
            "HomePage = 'www.tessmar.com.br', Email = 'cobranca@tessmar.com.br' WHERE PessoaID = 7");
        Contrato c = contrato();
        c.valor = 0;
        c.primeiraParcela = QDate(2024, 4, 10);
        c.nomeCliente = QStringLiteral("Cliente de São Paulo");
        c.responsavelId = kVendedor;
        ASSERT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
        contrato_ = c.id;
        // Two units at 150 make 300 a month, and the proportional 50 joins the first installment.
        // April's charge is therefore 350 and the later ones are 300.
        ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.campos[0] = QStringLiteral("SN-0001");
        o.instalacao = QDate(2024, 4, 2);
        o.valorUnitario = 150;
        o.quantidade = 2;
        o.valorProporcional = 50;
        calcularTotaisObjeto(o);
        ASSERT_TRUE(gravarObjeto(c, o, 1).ok);
        DadosAprovacao d;
        d.tipoLancamentoId = c.tipoLancamentoId;
        d.centroCustoId = c.centroCustoId;
        d.clienteId = c.clienteId;
        d.nomeCliente = c.nomeCliente;
        d.dataContrato = c.dataContrato;
        d.figura = 300;
        ASSERT_TRUE(msAprovarContrato(c.id, d, 1).ok);
        // April's installment billed by the monthly run: a service transaction with no invoice yet.
        ASSERT_EQ(msProcessar(FiltroFaturamento{QDate(2024, 4, 1), QDate(2024, 4, 30)},
                              OpcoesFaturamento{QDate(2024, 4, 1), false, 1})
                      .transacoes.size(),
                  1);
        // The client's purchases of April: a sale, an other exit (a loan) and a service sale, invoiced.
        venda(900, 1, "2024-04-15", "001300");
        sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (900, 900, 1, 3, 10.5, 7, 1)");
        // The receivable equals the products' total, 3 x 10.50 = 31.50. Its due date in May lies
        // outside the sales period, so the letter must choose sales by their own date and not by
        // when they fall due.
        titulo(900, 900, "2024-05-15", 31.5);
        venda(901, 4, "2024-04-16", "001301");
        sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (901, 901, 2, 1, 0, 7, 1)");
        venda(902, 2, "2024-04-20", "001302");
        sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, Quantidade, ValorUnitario, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (902, 902, ?, 1, 80, 7, 1)",
            {qlonglong(servico)});
        titulo(902, 902, "2024-05-20", 80);
        venda(903, 1, "2024-04-22", QString()); // not invoiced: left out
    }

    // The invoice takes the same id as the transaction. titulo relies on this when it passes the
    // transaction's number as the invoice's id, so it may be called only for sales that were given
    // an invoice number.
    void venda(long id, int tipo, const char* data, const QString& nota)
    {
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .tipoTransacao = tipo,
                                                    .senso = 2,
                                                    .data = QString::fromLatin1(data),
                                                    .pessoa = qlonglong(kCliente),
                                                    .valorTotal = 100.0});
        if (!nota.isEmpty())
            sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID) "
                "VALUES (?, ?, ?, ?, 7)",
                {qlonglong(id), qlonglong(id), nota, QString::fromLatin1(data)});
    }
    void titulo(long id, long transacao, const char* vencimento, double valor)
    {
        sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, SituacaoID, "
            "TipoLancamentoID, PessoaID, TransacaoID, NotaFiscalID, ValorOriginal, DataVencimento, DataEmissao) VALUES "
            "(?, 7, 1, 1, 5, 1, ?, ?, ?, ?, ?, '2024-04-15')",
            {qlonglong(id), qlonglong(kCliente), qlonglong(transacao), qlonglong(transacao), valor,
             QString::fromLatin1(vencimento)});
    }

    // The reference month selects the contract's installment, while the two sale dates select the
    // client's purchases. They are independent, and a test can change one without the other.
    FiltroCartaCobranca filtro(const char* referencia)
    {
        FiltroCartaCobranca f;
        f.contratoId = contrato_;
        f.clienteId = kCliente;
        f.referencia = QString::fromLatin1(referencia);
        f.emissao = QDate(2024, 5, 1);
        f.vendaInicial = QDate(2024, 4, 1);
        f.vendaFinal = QDate(2024, 4, 30);
        f.cabecalho = ksCabecalhoCobranca;
        // The blanks around the note are there to be trimmed or ignored when the letter is
        // printed.
        f.anotacao = QStringLiteral("  Pagamento em Goiânia  ");
        return f;
    }

    // Each work row as the one section text it holds.
    static QStringList linhas(const report::Dados& d)
    {
        // The id and the workstation number are left out because they differ from run to run.
        // Empty cells are skipped and the others joined with "|", so a row without text becomes ""
        // and stands for the blank line between sections.
        QStringList r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) {
            QStringList partes;
            for (const QString& c : d.colunas())
                if (c != QLatin1String("RelatorioCobrancaID") && c != QLatin1String("NumeroHD")
                    && !d.valor(i, c).toString().isEmpty())
                    partes << d.valor(i, c).toString();
            r << partes.join(QLatin1Char('|'));
        }
        return r;
    }

    long contrato_ = 0;
};

TEST_F(CartaDeCobranca, ParcelaFaturadaSemNotaNaoInterrompeEComodatosSoAsOutrasSaidas)
{
    linhaDeOutraEstacao(QStringLiteral("RelatorioCobranca"), QStringLiteral("RelatorioCobrancaID"),
                        QStringLiteral("ContratoObjeto"));
    // The run must succeed although April's installment was billed and has no invoice. The
    // contract's heading then ends after "N.º(s) " with no number.
    const CartaCobranca c = msImprimirCartaCobranca(filtro("04/2024"), 1);
    ASSERT_TRUE(c.resultado.ok) << c.resultado.mensagem.toStdString();
    // Four sections in a fixed order, each with a heading, column titles, its rows and a blank row
    // between sections. The heading carries the invoice numbers. The transaction without an
    // invoice appears nowhere, and the loan is listed with its date in place of values.
    const QStringList esperadas{
        "CONTRATO - Nota(s) Fiscal(is) N.º(s) ",
        "PURIFICADOR|INSTALAÇÃO|PROPORCIONAL|INTEGRAL|SUBTOTAL",
        "SN-0001|02/04/2024|50,00|300,00|350,00",
        "",
        "PEÇAS E ACESSORIOS - Nota(s) Fiscal(is) N.º  001300",
        "PRODUTO/ACESSORIOS|QUANTIDADE|VL. UNITÁRIO|VL. TOTAL",
        "Parafuso sextavado|3|10,50|31,50",
        "",
        "OUTROS SERVIÇOS - Nota(s) Fiscal(is) N.º   001302",
        "DESCRIÇÃO/SERVIÇO|QUANTIDADE|VL. UNITÁRIO|VL. TOTAL",
        "Locação de purificador|1|80,00|80,00",
        "",
        "COMODATOS E CONSIGNAÇÕES - Nota(s) Fiscal(is)  001301",
        "N.º NOTA FISCAL|DATA|DESCRIÇÃO/PRODUTO",
        "001301|16/04/2024|Porca de aço",
    };
    EXPECT_EQ(linhas(c.dados), esperadas);
    // The three totals stay apart: 300 + 50 for the contract, 31.50 for the sale and 80 for the
    // service. The loan has no value and joins none of them.
    EXPECT_DOUBLE_EQ(c.totalContrato, 350);
    EXPECT_DOUBLE_EQ(c.totalVendas, 31.5);
    EXPECT_DOUBLE_EQ(c.totalServicos, 80);
    EXPECT_EQ(c.vencimentosContrato, "10/04/2024");
    EXPECT_EQ(c.vencimentosVendas, "15/05/2024");
    EXPECT_EQ(c.vencimentosServicos, "20/05/2024");
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioCobranca"), gsNumeroHD), 0);
    EXPECT_EQ(linhasDaTabela(QStringLiteral("RelatorioCobranca"), QStringLiteral("HD-OUTRA")), 1);
    EXPECT_FALSE(goConexao->emTransacao());

    // Once invoiced, the installment's invoice number heads the contract section.
    const long faturada = numero("SELECT TransacaoID FROM Lancamento WHERE ContratoID = ? AND TransacaoID IS NOT NULL",
                                 {qlonglong(contrato_)});
    // The invoice is attached to the transaction found through the contract's receivable, the same
    // link the letter follows to find the number.
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID) VALUES "
        "(950, ?, '001299', '2024-04-01', 7)",
        {qlonglong(faturada)});
    EXPECT_EQ(linhas(msImprimirCartaCobranca(filtro("04/2024"), 1).dados).first(),
              "CONTRATO - Nota(s) Fiscal(is) N.º(s) 001299");
}

TEST_F(CartaDeCobranca, ProporcionalSoNaPrimeiraParcelaEMesSemTituloComTotalZero)
{
    FiltroCartaCobranca maio = filtro("05/2024");
    // The sales period shrinks to one day without purchases, so the contract's section is the only
    // one with rows.
    maio.vendaInicial = maio.vendaFinal = QDate(2024, 5, 31);
    const CartaCobranca c = msImprimirCartaCobranca(maio, 1);
    // mid(2) skips the heading and the column titles. The proportional cell is empty in May and
    // linhas drops it, which leaves 300,00 as the full value and again as the subtotal. The
    // sections without rows leave just their blank rows.
    EXPECT_EQ(linhas(c.dados).mid(2), QStringList({"SN-0001|02/04/2024|300,00|300,00", "", "", ""}));
    EXPECT_DOUBLE_EQ(c.totalContrato, 300);
    EXPECT_TRUE(c.vencimentosVendas.isEmpty());

    // The contract has installments in April, May and June. September has none, so no object is
    // listed, the object type's name is missing from the column titles, and the total is zero
    // instead of an error.
    const CartaCobranca vazio = msImprimirCartaCobranca(filtro("09/2024"), 1);
    EXPECT_EQ(linhas(vazio.dados).first(2),
              QStringList({"CONTRATO - Nota(s) Fiscal(is) N.º(s) ", "INSTALAÇÃO|PROPORCIONAL|INTEGRAL|SUBTOTAL"}));
    EXPECT_DOUBLE_EQ(vazio.totalContrato, 0);
}

TEST_F(CartaDeCobranca, ReferenciaDeFevereiroBissextoEMesInvalido)
{
    // June's installment is moved to the last day of a leap February. A month's end taken as the
    // 28th would miss it.
    sql("UPDATE Lancamento SET DataVencimento = '2024-02-29' WHERE ContratoID = ? AND DataVencimento LIKE '2024-06%'",
        {qlonglong(contrato_)});
    // The proportional part is absent although this is now the earliest due date: moving the date
    // does not make the third installment the first.
    EXPECT_EQ(linhas(msImprimirCartaCobranca(filtro("02/2024"), 1).dados).at(2), "SN-0001|02/04/2024|300,00|300,00");
    // The month needs two digits and must lie between 01 and 12, so "1/2024" is refused as well as
    // "00/2024" and "13/2024". An earlier year such as 1999 is accepted.
    for (const auto& [referencia, valida] :
         {std::pair{"02/2024", true}, {"13/2024", false}, {"00/2024", false}, {"1/2024", false}, {"12/1999", true}})
        EXPECT_EQ(gfReferenciaCobrancaValida(QString::fromLatin1(referencia)), valida) << referencia;
}

TEST_F(CartaDeCobranca, PdfComTimbreDestinatarioTotaisERodape)
{
    EXIGIR_FERRAMENTA("pdftotext");
    sql("UPDATE Pessoa SET Nome = 'Vendedor Antônio' WHERE PessoaID = ?", {qlonglong(glUsuarioID)});
    const FiltroCartaCobranca f = filtro("04/2024");
    const CartaCobranca c = msImprimirCartaCobranca(f, 1);
    const std::optional<ContratoCobranca> contrato = gfLerContratoCobranca(contrato_, 7);
    ASSERT_TRUE(contrato);
    // The monthly value is 300, without the 50 that was added to the first installment.
    EXPECT_DOUBLE_EQ(contrato->valorMensal, 300);
    // The contract is searched within its unit, so another unit's number gives an empty result.
    EXPECT_FALSE(gfLerContratoCobranca(contrato_, 8));
    auto r = gfCriarRptCobra();
    // The labels, totals and due dates are filled in from the contract and the letter's result.
    // This has to happen before pdf lays out the pages.
    gfPreencherCartaCobranca(*r, f, *contrato, c);
    const QString t = pdf(*r, c.dados, QStringLiteral("carta.pdf"));
    // These texts show the letter's formatting: the client's name in capitals, the first of the
    // month as "1º", the reference 04/2024 written as "abril/2024", and the contract's number
    // filled with zeros to five digits.
    exigirTextos(t, QStringList{QStringLiteral("Tessmar Monitoramento Ltda"),
                                QStringLiteral("Cnpj/MF 11.444.777/0001-61"),
                                QStringLiteral("São Paulo, 1º de maio de 2024"),
                                QStringLiteral("CLIENTE DE SÃO PAULO"),
                                QStringLiteral("Sr(a). VENDEDOR ANTÔNIO"),
                                QStringLiteral("REF.:"),
                                ksCabecalhoCobranca,
                                QStringLiteral("Mês de Competência: abril/2024"),
                                QStringLiteral("Conforme Contrato de Número %1 de 15/01/2024")
                                    .arg(contrato_, 5, 10, QLatin1Char('0')),
                                QStringLiteral("PEÇAS E ACESSORIOS"),
                                QStringLiteral("COMODATOS E CONSIGNAÇÕES"),
                                QStringLiteral("Anotações Gerais"),
                                QStringLiteral("Pagamento em Goiânia"),
                                QStringLiteral("350,00"),
                                QStringLiteral("Vencimento(s):"),
                                QStringLiteral("15/05/2024"),
                                QStringLiteral("Sem mais"),
                                QStringLiteral("Atenciosamente"),
                                QStringLiteral("Cobrança"),
                                QStringLiteral("Praça da Sé, 1 sala 2"),
                                QStringLiteral("WebSite: www.tessmar.com.br"),
                                QStringLiteral("Email: cobranca@tessmar.com.br")});
}

TEST_F(CartaDeCobranca, LinhaDoCnpjCompletaOTamanhoDoNome)
{
    // The name has 5 characters, so the fill would be 5 - 28, below zero. The line then keeps its
    // minimum of two blanks before "CCM".
    EXPECT_EQ(gfLinhaCnpjEmpresa(QStringLiteral("Curta"), QStringLiteral("11444777000161"), QStringLiteral("99")),
              "Cnpj/MF 11.444.777/0001-61  CCM 99");
    const QString nome(40, QLatin1Char('x')); // 40 - (14 + 2 + 12) = 12 blanks
    // The fill counts the 14 bare digits of the Cnpj and not its 18 printed characters. The 12
    // blanks come on top of the one that belongs to " CCM", so 13 stand between the two numbers.
    EXPECT_EQ(gfLinhaCnpjEmpresa(nome, QStringLiteral("11444777000161"), QStringLiteral("99")),
              "Cnpj/MF 11.444.777/0001-61" + QString(12, QLatin1Char(' ')) + " CCM 99");
}

// ---- clauses and the printed contract ----

class ContratoImpresso : public DocumentosContrato {
protected:
    void SetUp() override
    {
        DocumentosContrato::SetUp();
        configurar(kGrupoObjetos);
        sql("UPDATE ConfiguracaoContrato SET Titulo = 'Contrato de locação de purificadores'");
        sql("UPDATE Pessoa SET NomeContato = 'Marta Goiânia' WHERE PessoaID = ?", {qlonglong(kCliente)});
        c = contrato();
        c.valor = 0;
        // The first due date gives the printed sentence its "dia 05".
        c.primeiraParcela = QDate(2024, 4, 5);
        c.nomeResponsavel = QStringLiteral("Vendedor Antônio");
        ASSERT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
    }

    // Adds an object of 150 x 2 = 300 a month to the fixture's contract. The serial number is read
    // as Latin-1, so it must be plain ASCII, while the system's name is read as UTF-8 because it
    // may carry accents.
    void objeto(const char* serie, const char* sistema)
    {
        ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.campos[0] = QString::fromLatin1(serie);
        o.campos[1] = QStringLiteral("Modelo Ipê");
        o.sistema = QString::fromUtf8(sistema);
        o.valorUnitario = 150;
        o.quantidade = 2;
        calcularTotaisObjeto(o);
        ASSERT_TRUE(gravarObjeto(c, o, 1).ok);
    }

    Contrato c;
};

TEST_F(ContratoImpresso, JornadaObrigatoriaRecusaACaixaIncompleta)
{
    const QString completa = QStringLiteral("08:00 às 18:00");
    // The result is the name of the box to correct, or an empty text when the hours are accepted.
    // An untouched mask is refused just like a half-filled one. Without the obligation even empty
    // hours pass.
    struct Caso {
        bool obrigar;
        QString semana, sabado, domingo;
        QString recusada;
    } casos[] = {
        {true, completa, QStringLiteral("08:00 às __:__"), completa, QStringLiteral("txtJornadaSabado")},
        {true, QStringLiteral("__:__ às 12:00"), completa, completa, QStringLiteral("txtJornadaSegundaSexta")},
        {true, completa, completa, QStringLiteral("__:__ às __:__"), QStringLiteral("txtJornadaDomingoFeriado")},
        {true, completa, completa, completa, QString()},
        {false, QStringLiteral("__:__ às __:__"), QString(), QString(), QString()},
    };
    for (const Caso& k : casos) {
        // The flag is changed in the table between calls, so the function must read the
        // configuration each time and not keep an earlier answer.
        sql("UPDATE ConfiguracaoContrato SET ObrigarJornadaTrabalho = ?", {k.obrigar ? 1 : 0});
        EXPECT_EQ(mfJornadaRecusada({k.semana, k.sabado, k.domingo, {}, {}}, 7), k.recusada) << k.sabado.toStdString();
    }
}

TEST_F(ContratoImpresso, GravaAsCincoColunasDaAba)
{
    // The untouched Sunday mask is stored as it was typed and must read back unchanged, since this
    // save does not apply the completeness rule. The control number has blanks around it and is
    // the one field expected to come back trimmed.
    const ClausulasContrato k{QStringLiteral("08:00 às 18:00"), QStringLiteral("08:00 às 12:00"),
                              QStringLiteral("__:__ às __:__"), QStringLiteral(" CI-77 "),
                              QStringLiteral("Manutenção mensal em São Paulo.")};
    const comum::Resultado r = msAlterarClausulas(c.id, k, 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, "Gravação efetuada com êxito.");
    const std::optional<Contrato> lido = carregarContrato(c.id, 7);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->jornadaSegundaSexta, k.jornadaSegundaSexta);
    EXPECT_EQ(lido->jornadaSabado, k.jornadaSabado);
    EXPECT_EQ(lido->jornadaDomingoFeriado, k.jornadaDomingoFeriado);
    EXPECT_EQ(lido->controleInterno, "CI-77");
    EXPECT_EQ(lido->clausulas, k.clausulas);
    // User 0 has no right to write. The refusal must reach the caller as a failed result and not
    // just as a box on the screen.
    semDireito("Gravação");
    EXPECT_FALSE(msAlterarClausulas(c.id, k, 0).ok);
}

TEST_F(ContratoImpresso, FraseDoTotalPorRegraDeVencimento)
{
    // With a monthly due date the sentence names the day with two digits, "05", and spells the
    // amount out in words.
    EXPECT_EQ(gfFraseTotalContrato(300, false, QDate(2024, 4, 5)),
              "O valor total do presente instrumento corresponde ao montante de R$ 300,00 (trezentos reais) mensais, "
              "serviço contratado com pagamento antecipado e a data de vencimento será no dia 05 de cada mês.");
    // Under the running-days rule there is no fixed day of the month, so the sentence gives the
    // interval and the full starting date instead.
    EXPECT_TRUE(gfFraseTotalContrato(300, true, QDate(2024, 4, 5))
                    .endsWith("será 30 dias após seu ultimo vencimento, iniciando em 05/04/2024"));
}

TEST_F(ContratoImpresso, FrenteEVersoEmPdf)
{
    EXIGIR_FERRAMENTA("pdftotext");
    // Two of the three objects share a system. The printed list must name each system once and in
    // alphabetical order: "Carvão ativado, Osmose".
    objeto("SN-0001", "Osmose");
    objeto("SN-0002", "Carvão ativado");
    objeto("SN-0003", "Osmose");
    std::optional<Contrato> lido = carregarContrato(c.id, 7);
    ASSERT_TRUE(lido);
    // These values are set in memory and not saved. The report has to print the contract it is
    // handed, as the screen shows it, and not read these fields from the table again.
    lido->nomeCliente = QStringLiteral("Cliente de São Paulo");
    lido->nomeResponsavel = QStringLiteral("Vendedor Antônio");
    lido->jornadaSegundaSexta = QStringLiteral("08:00 às 18:00");
    lido->clausulas = QStringLiteral("O contratante zela pelos equipamentos.");
    lido->controleInterno = QStringLiteral("CI-9");
    auto frente = gfCriarRptContr();
    // This call fills the report's labels and returns the rows for the detail section. It must run
    // before pdf, which uses both.
    const ImpressaoContrato f = msImprimirContrato(*lido, *frente);
    EXPECT_EQ(f.dados.quantidadeLinhas(), 3);
    const QString t = pdf(*frente, f.dados, QStringLiteral("frente.pdf"));
    // Three objects at 300 give 900,00, spelled out as "novecentos reais". The title is printed in
    // capitals although it is stored in mixed case, and the contract's number is filled with zeros
    // to seven digits.
    exigirTextos(t, QStringList{QStringLiteral("CONTRATO DE LOCAÇÃO DE PURIFICADORES"),
                                QStringLiteral("Cnpj/MF "),
                                QStringLiteral("%1").arg(c.id, 7, 10, QLatin1Char('0')),
                                QStringLiteral("15/01/2024"),
                                QStringLiteral("CI-9"),
                                QStringLiteral("Razão Social"),
                                QStringLiteral("Cliente de São Paulo"),
                                QStringLiteral("Marta Goiânia"),
                                QStringLiteral("Rua das Flores, 100 - sala 2"),
                                QStringLiteral("01001-000"),
                                QStringLiteral("Sé"),
                                QStringLiteral("São Paulo/SP"),
                                QStringLiteral("(11) 1133334444"),
                                QStringLiteral("11.222.333/0001-81"),
                                QStringLiteral("123456789"),
                                QStringLiteral("Carvão ativado, Osmose"),
                                QStringLiteral("SERVIÇO MENSAL CONTRATADO"),
                                QStringLiteral("Valor Unitário ."),
                                QStringLiteral("Locação de purificador"),
                                QStringLiteral("SN-0002"),
                                QStringLiteral("900,00"),
                                QStringLiteral("JORNADA DE TRABALHO"),
                                QStringLiteral("De Segunda a Sexta-Feira das 08:00 às 18:00"),
                                QStringLiteral("CONDIÇÕES GERAIS"),
                                QStringLiteral("O contratante zela pelos equipamentos."),
                                QStringLiteral("novecentos reais"),
                                QStringLiteral("Representante"),
                                QStringLiteral("Vendedor Antônio")});

    // The back page is a separate report filled from the same contract in memory, so the control
    // number set above must appear on it too.
    auto verso = gfCriarRptContrV();
    const ImpressaoContrato v = msImprimirVerso(*lido, *verso);
    const QString tv = pdf(*verso, v.dados, QStringLiteral("verso.pdf"));
    // pdftotext closes up the spaced letters of the heading.
    EXPECT_EQ(verso->controle(QStringLiteral("lblServicoContratado")).texto, "A N E X O  D O  C O N T R A T O");
    exigirTextos(tv, QStringList{"ANEXO DO CONTRATO", "Relação de Bens", "Série", "Modelo", "SN-0003", "Modelo Ipê",
                                 "Carvão ativado, Osmose", "CI-9"});
}

TEST_F(ContratoImpresso, PessoaFisicaComCpfEContratoSemObjetos)
{
    EXIGIR_FERRAMENTA("pdftotext");
    // The client is exchanged in the table, so the contract has to be loaded after this for the
    // report to see the new client's id.
    sql("UPDATE Contrato SET ClienteID = ? WHERE ContratoID = ?", {qlonglong(kClienteMG), qlonglong(c.id)});
    std::optional<Contrato> lido = carregarContrato(c.id, 7);
    ASSERT_TRUE(lido);
    lido->nomeCliente = QStringLiteral("Cliente de Minas");
    auto frente = gfCriarRptContr();
    const ImpressaoContrato f = msImprimirContrato(*lido, *frente);
    // A contract without objects must still print its front page: no detail rows, and an empty
    // label for the systems.
    EXPECT_EQ(f.dados.quantidadeLinhas(), 0);
    EXPECT_TRUE(frente->controle(QStringLiteral("lblSistema")).texto.isEmpty());
    const QString t = pdf(*frente, f.dados, QStringLiteral("frente_pf.pdf"));
    // A client who is an individual gets the document mask of a Cpf, 3-3-3-2 digits, in place of
    // the company mask checked in the test above.
    EXPECT_TRUE(t.contains(QStringLiteral("111.444.777-35")));
    EXPECT_TRUE(t.contains(QStringLiteral("Belo Horizonte/MG")));
}

} // namespace
} // namespace contratos
