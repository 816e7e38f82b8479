// Occurrences report: period on either date (end day included), one party or all,
// newest first; the screen's checks and the printed PDF.
#include "schema/fixture/relatorio_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/servicos.h"
#include "reports/telas/frmReOco.h"
#include "reports/ocorrencias.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>

namespace {

using relatorios::teste::TesteRelatorio;

class Ocorrencias : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        schema::teste::inserirPessoa(conexao(),
                                     {.id = 50, .nome = QStringLiteral("Ana Cliente"), .tipoPessoa = 1, .classes = {1}});
        schema::teste::inserirPessoa(conexao(), {.id = 51, .nome = QStringLiteral("Bruno Fornecedor"), .classes = {4}});
        executar(QStringLiteral("INSERT INTO TipoOcorrencia (TipoOcorrenciaID, Descricao) VALUES (901, 'Visita')"));
    }

    void ocorrencia(long id, long pessoa, const QString& data, const QString& hora, const QVariant& retorno,
                    const QVariant& horaRetorno, long unidade = 7)
    {
        executar(QStringLiteral(
                     "INSERT INTO Ocorrencia (OcorrenciaID, PessoaID, TipoOcorrenciaID, Descricao, DataInclusao, "
                     "HoraInclusao, DataRetorno, HoraRetorno, Detalhamento, UnidadeOperacionalID) "
                     "VALUES (?, ?, 901, ?, ?, ?, ?, ?, ?, ?)"),
                 {qlonglong(id), qlonglong(pessoa), QStringLiteral("Assunto %1").arg(id), data, hora, retorno,
                  horaRetorno, QStringLiteral("Detalhe da ocorrência %1").arg(id), qlonglong(unidade)});
    }

    void fixturaPequena()
    {
        ocorrencia(1, 50, QStringLiteral("2024-03-01"), QStringLiteral("0900"), QStringLiteral("2024-03-10"),
                   QStringLiteral("1400"));
        ocorrencia(2, 50, QStringLiteral("2024-03-31 18:30:00"), QStringLiteral("1830"), QVariant(), QVariant());
        ocorrencia(3, 51, QStringLiteral("2024-03-15"), QStringLiteral("0800"), QStringLiteral("2024-03-20"),
                   QStringLiteral("0930"), 99);
        ocorrencia(4, 51, QStringLiteral("2024-04-01"), QStringLiteral("0000"), QStringLiteral("2024-03-25"),
                   QStringLiteral("1000"));
        ocorrencia(5, 50, QStringLiteral("2024-03-15"), QStringLiteral("1000"), QVariant(), QVariant());
    }

    static QList<long> ids(const report::Dados& d)
    {
        QList<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i)
            r << long(d.valor(i, QStringLiteral("OcorrenciaID")).toLongLong());
        return r;
    }
};

TEST_F(Ocorrencias, PeriodoTipoDeDataEPessoa)
{
    fixturaPequena();
    struct Caso {
        bool porRetorno;
        long pessoa;
        QList<long> esperado;
    };
    const Caso casos[] = {
        {false, 0, {2, 5, 3, 1}}, // the end day counts whatever the hour; every unit
        {true, 0, {4, 3, 1}},     // without a return date never listed
        {false, 50, {2, 5, 1}},
    };
    for (const Caso& c : casos) {
        FiltroOcorrencias f{QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), c.porRetorno, c.pessoa};
        EXPECT_EQ(ids(gfLerOcorrencias(f)), c.esperado) << c.porRetorno << ' ' << c.pessoa;
    }
    const report::Dados d = gfLerOcorrencias({QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), false, 0});
    ASSERT_EQ(d.quantidadeLinhas(), 1);
    EXPECT_EQ(d.valor(0, QStringLiteral("HoraInclusao")).toString(), QStringLiteral("9:00"));
    EXPECT_EQ(d.valor(0, QStringLiteral("HoraRetorno")).toString(), QStringLiteral("14:00"));
    EXPECT_EQ(d.valor(0, QStringLiteral("DescricaoOcorrencia")).toString(), QStringLiteral("Visita"));
    EXPECT_EQ(d.valor(0, QStringLiteral("Nome")).toString(), QStringLiteral("Ana Cliente"));
    EXPECT_EQ(gfFiltroOcorrencias({QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true, 0}),
              QStringLiteral("Filtro: Período dos Agendamentos/Retornos entre: 01/03/2024 e 31/03/2024"));
}

TEST_F(Ocorrencias, ChecagensDaTela)
{
    struct Caso {
        QString inicial, final;
        bool umaPessoa;
        QString mensagem;
    };
    const Caso casos[] = {
        {{}, QStringLiteral("31/03/2024"), false, QStringLiteral("O campo \"Inicial\" precisa ser informado.")},
        {QStringLiteral("32/03/2024"), QStringLiteral("31/03/2024"), false,
         QStringLiteral("O campo \"Inicial\" está inválido.")},
        {QStringLiteral("01/03/2024"), {}, false, QStringLiteral("O campo \"Final\" precisa ser informado.")},
        {QStringLiteral("01/04/2024"), QStringLiteral("31/03/2024"), false,
         QStringLiteral("O campo \"Inicial\" deve ser menor ou igual ao campo \"Final\".")},
        {QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true,
         QStringLiteral("O campo \"Pessoa\" precisa ser escolhido na lista.")},
    };
    auto& f = ui::formulario<frmReOco>();
    ui::teste::mostrar(&f);
    for (const Caso& c : casos) {
        f.txtDataInicial->definirTexto(c.inicial);
        f.txtDataFinal->definirTexto(c.final);
        ui::teste::clicar(f.optCliente[c.umaPessoa ? 1 : 0]);
        ui::teste::clicar(f.btnImprimir);
        EXPECT_EQ(ui::servicos().textoRodape(), QLatin1Char(' ') + c.mensagem);
    }
    EXPECT_EQ(roteiro().avisos().size(), 0);
}

TEST_F(Ocorrencias, ImprimeUmaPessoaEmDuasPaginas)
{
    EXIGIR_PDFTOTEXT();
    for (int i = 1; i <= 24; ++i)
        ocorrencia(100 + i, 50, QStringLiteral("2024-03-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("0815"),
                   QVariant(), QVariant());
    ocorrencia(200, 51, QStringLiteral("2024-03-10"), QStringLiteral("0815"), QVariant(), QVariant());
    auto& f = ui::formulario<frmReOco>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2024"));
    ui::teste::clicar(f.optCliente[1]);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCliente, QStringLiteral("Ana Cliente")));
    const QString caminho = esperarImpressao(QStringLiteral("ocorrencias.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(ui::servicos().textoRodape().trimmed(), QString()); // no "Processando" left behind

    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Ocorrências")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Filtro: Período das Ocorrências entre: 01/03/2024 e 31/03/2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vantorel")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("24/03/2024 +8:15"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("Bruno Fornecedor")));
    EXPECT_EQ(relatorios::teste::linhasCom(texto, {QStringLiteral("Assunto 124"), QStringLiteral("Assunto 112"),
                                                   QStringLiteral("Assunto 101")}),
              (QStringList{QStringLiteral("Assunto 124"), QStringLiteral("Assunto 112"),
                           QStringLiteral("Assunto 101")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("Detalhe da ocorrência 101")));
}

} // namespace
