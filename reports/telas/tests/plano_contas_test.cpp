// Chart-of-accounts report: work rows of this workstation in depth-first order, the
// screen's check, the refusals without write permission and the printed PDF.
#include "schema/fixture/relatorio_teste.h"
#include "common/versao.h"

#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/telas/frmRelPl.h"
#include "common/execucao.h"
#include "common/moldura_relatorio.h"
#include "reports/plano_contas.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QPushButton>
#include <stdexcept>
#include <vector>

namespace {

using relatorios::teste::TesteRelatorio;

const QString k12 = QStringLiteral("            ------------");
const QString k28 = QStringLiteral("            ----------------------------");

struct Linha {
    QString grupo, subGrupo, plano;
    bool operator==(const Linha&) const = default;
};

void PrintTo(const Linha& l, std::ostream* os)
{
    *os << '[' << l.grupo.toStdString() << '|' << l.subGrupo.toStdString() << '|' << l.plano.toStdString() << ']';
}

class PlanoContas : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        // The standard chart moves aside (direction 3 never prints); a small chart of our own takes its place.
        executar(QStringLiteral("UPDATE GrupoConta SET SensoID = 3"));
        grupo(101, 1, QStringLiteral("7"), QStringLiteral("Vendas d'Ouro"));
        grupo(102, 2, QStringLiteral("8"), QStringLiteral("Custos"));
        subGrupo(201, 101, QStringLiteral("7.2"), QStringLiteral("Sub B"));
        subGrupo(200, 101, QStringLiteral(" 7.1 "), QStringLiteral(" Sub A  "));
        conta(301, 200, QStringLiteral("7.1.02"), QStringLiteral("Conta Y"), 2);
        conta(300, 200, QStringLiteral("7.1.01"), QStringLiteral("Conta X"), 2);
    }

    void grupo(long id, long senso, const QString& numero, const QString& descricao)
    {
        executar(QStringLiteral(
                     "INSERT INTO GrupoConta (GrupoContaID, SensoID, Numero, Descricao, UnidadeOperacionalID) "
                     "VALUES (?, ?, ?, ?, 7)"),
                 {qlonglong(id), qlonglong(senso), numero, descricao});
    }
    void subGrupo(long id, long grupo, const QString& numero, const QString& descricao)
    {
        executar(QStringLiteral("INSERT INTO SubGrupoConta (SubGrupoContaID, GrupoContaID, SensoID, Numero, Descricao, "
                                "UnidadeOperacionalID) VALUES (?, ?, 1, ?, ?, 7)"),
                 {qlonglong(id), qlonglong(grupo), numero, descricao});
    }
    // The account's own direction does not matter: only the group's selects.
    void conta(long id, long sub, const QString& numero, const QString& descricao, long senso)
    {
        executar(QStringLiteral(
                     "INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Numero, Descricao, "
                     "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, 7)"),
                 {qlonglong(id), qlonglong(sub), qlonglong(senso), numero, descricao});
    }

    std::vector<Linha> linhas(const QString& numeroHD)
    {
        std::vector<Linha> r;
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT NomeGrupo, NomeSubGrupo, NomePlano FROM RelatorioPlanoConta WHERE NumeroHD = ? "
                           "ORDER BY RelatorioPlanoContaID"),
            {numeroHD});
        for (; !rs.eof(); rs.moveNext())
            r.push_back({rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString()});
        return r;
    }
};

TEST_F(PlanoContas, LinhasEmProfundidadePorLadoEscolhido)
{
    const std::vector<Linha> receitas{{QStringLiteral("7 - Vendas d'Ouro"), {}, {}},
                                      {k12, QStringLiteral("7.1 - Sub A"), {}},
                                      {{}, k28, QStringLiteral("7.1.01 - Conta X")},
                                      {{}, k28, QStringLiteral("7.1.02 - Conta Y")},
                                      {k12, QStringLiteral("7.2 - Sub B"), {}}};
    const Linha custos{QStringLiteral("8 - Custos"), {}, {}};
    struct Caso {
        bool receitas, despesas;
        std::vector<Linha> esperado;
        QString filtro;
    };
    std::vector<Linha> ambos = receitas;
    ambos.push_back(custos);
    const Caso casos[] = {
        {true, false, receitas, QStringLiteral("Filtro:  Receitas ")},
        {false, true, {custos}, QStringLiteral("Filtro:  Despesas ")},
        {true, true, ambos, QStringLiteral("Filtro:  Receitas e Despesas ")},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(gfMontarLinhasPlanoContas(c.receitas, c.despesas, 1).ok);
        EXPECT_EQ(linhas(gsNumeroHD), c.esperado) << c.filtro.toStdString();
        EXPECT_EQ(gfFiltroPlanoContas(c.receitas, c.despesas), c.filtro);
        EXPECT_FALSE(goConexao->emTransacao());
    }
}

TEST_F(PlanoContas, CadaEstacaoSoVeAsSuasLinhas)
{
    const QString nosso = gsNumeroHD;
    gsNumeroHD = QStringLiteral("HD-OUTRA-ESTACAO");
    ASSERT_TRUE(gfMontarLinhasPlanoContas(false, true, 1).ok);
    gsNumeroHD = nosso;
    ASSERT_TRUE(gfMontarLinhasPlanoContas(true, true, 1).ok);
    ASSERT_TRUE(gfMontarLinhasPlanoContas(true, false, 1).ok); // the second run replaces the first

    EXPECT_EQ(linhas(QStringLiteral("HD-OUTRA-ESTACAO")).size(), 1u);
    EXPECT_EQ(linhas(nosso).size(), 5u);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(DISTINCT RelatorioPlanoContaID) FROM RelatorioPlanoConta")), 6);
    const report::Dados dados = report::Dados::daTabelaTrabalho(*goConexao, QStringLiteral("RelatorioPlanoConta"),
                                                                nosso, {QStringLiteral("RelatorioPlanoContaID")});
    ASSERT_EQ(dados.quantidadeLinhas(), 5);
    EXPECT_EQ(dados.valor(0, QStringLiteral("NomeGrupo")).toString(), QStringLiteral("7 - Vendas d'Ouro"));
}

TEST_F(PlanoContas, SemPermissaoCadaComandoERecusadoENadaMuda)
{
    gsNumeroHD = QStringLiteral("HD-SEM-PERMISSAO");
    executar(
        QStringLiteral(
            "INSERT INTO RelatorioPlanoConta (RelatorioPlanoContaID, NomeGrupo, NumeroHD) VALUES (900, 'antiga', ?)"),
        {gsNumeroHD});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    // Each refusal is its own box; the run goes on with what could be written, here nothing.
    EXPECT_TRUE(gfMontarLinhasPlanoContas(false, true, 0).ok);
    EXPECT_EQ(roteiro().pendentes(), 0);
    ASSERT_EQ(linhas(gsNumeroHD).size(), 1u);
    EXPECT_EQ(linhas(gsNumeroHD)[0].grupo, QStringLiteral("antiga"));
}

TEST_F(PlanoContas, ConstrucaoQueParaNoMeioNaoDeixaNada)
{
    ASSERT_TRUE(gfMontarLinhasPlanoContas(true, true, 1).ok);
    ASSERT_EQ(linhas(gsNumeroHD).size(), 6u);
    const QStringList campos{QStringLiteral("NomeGrupo")};
    // A refused statement and an error nothing expected both take the half-built rows back.
    const comum::Resultado recusa =
        gfConstruirTrabalho(QStringLiteral("RelatorioPlanoConta"), 1, [&](ConstrucaoTrabalho& t) {
            t.limpar();
            t.inserir(campos, {QStringLiteral("São Paulo")});
            return kSqlErro;
        });
    EXPECT_FALSE(recusa.ok);
    EXPECT_TRUE(recusa.mensagem.isEmpty());
    const comum::Resultado erro =
        gfConstruirTrabalho(QStringLiteral("RelatorioPlanoConta"), 1, [&](ConstrucaoTrabalho& t) -> int {
            t.limpar();
            t.inserir(campos, {QStringLiteral("Goiânia")});
            throw std::runtime_error("disco cheio");
        });
    EXPECT_FALSE(erro.ok);
    EXPECT_EQ(erro.mensagem, comum::kErroGravacao);
    EXPECT_EQ(erro.detalhe, QStringLiteral("disco cheio"));
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(linhas(gsNumeroHD).size(), 6u);
    EXPECT_EQ(linhas(gsNumeroHD)[0].grupo, QStringLiteral("7 - Vendas d'Ouro"));
}

TEST_F(PlanoContas, TelaSemLadoNaoImprimeNemApaga)
{
    ASSERT_TRUE(gfMontarLinhasPlanoContas(true, true, 1).ok);
    auto& f = ui::formulario<frmRelPl>();
    ui::teste::mostrar(&f);
    f.chkReceita->setChecked(false);
    f.chkDespesa->setChecked(false);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Tipo deve ser selecionado."));
    EXPECT_EQ(linhas(gsNumeroHD).size(), 6u);
}

TEST_F(PlanoContas, ImprimeDuasPaginasComCabecalhoFiltroERodape)
{
    EXIGIR_PDFTOTEXT();
    for (int i = 0; i < 70; ++i)
        conta(400 + i, 201, QStringLiteral("7.2.%1").arg(i + 10), QStringLiteral("Conta extra %1").arg(i + 10), 1);
    gsTituloSistema = QStringLiteral("Pravon Financeiro");
    auto& f = ui::formulario<frmRelPl>();
    ui::teste::mostrar(&f);
    const QString caminho = esperarImpressao(QStringLiteral("plano.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    // The rows were committed before the report showed: another workstation reads them.
    auto outra = base().abrirOutraConexao();
    EXPECT_EQ(outra
                  ->consultar(QStringLiteral("SELECT COUNT(*) FROM RelatorioPlanoConta WHERE NumeroHD = ?"),
                              {gsNumeroHD})
                  .campo(0)
                  .toInt(),
              76);

    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE PLANO DE CONTAS")));
    // The filter's blanks are its own; the PDF text may show them as one.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Filtro: +Receitas e Despesas"))));
    EXPECT_TRUE(texto.contains(QString::fromUtf8(schema::teste::ksNomeEmpresaTeste)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(texto.contains("Vantorel Pravon Financeiro " + gfTextoVersao(kVersaoProgramaBD)));
    EXPECT_EQ(relatorios::teste::linhasCom(texto,
                                           {QStringLiteral("7 - Vendas d'Ouro"), QStringLiteral("7.1 - Sub A"),
                                            QStringLiteral("7.1.01 - Conta X"), QStringLiteral("7.2 - Sub B"),
                                            QStringLiteral("7.2.79 - Conta extra 79"), QStringLiteral("8 - Custos")}),
              (QStringList{QStringLiteral("7 - Vendas d'Ouro"), QStringLiteral("7.1 - Sub A"),
                           QStringLiteral("7.1.01 - Conta X"), QStringLiteral("7.2 - Sub B"),
                           QStringLiteral("7.2.79 - Conta extra 79"), QStringLiteral("8 - Custos")}));
    EXPECT_FALSE(texto.contains(QStringLiteral("Fiscal")));
}

TEST_F(PlanoContas, RodapeLevaAVersaoComTresDigitos)
{
    gsTituloSistema = QStringLiteral("Pravon Financeiro");
    glParametro1 = 42;
    for (auto [versao, fim] : {std::pair{5, "1.005"}, {76, "1.076"}, {123, "1.123"}}) {
        executar(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao});
        EXPECT_EQ(gfTextoRodapeRelatorio(), QStringLiteral("Vantorel Pravon Financeiro ") + QString::fromLatin1(fim));
    }
    EXPECT_EQ(glParametro1, 42);
}

} // namespace
