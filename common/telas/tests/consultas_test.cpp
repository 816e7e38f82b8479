// Lookups, option readers, typed-code lookups and combo fillers on the test database.
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class Consultas : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        base_ = std::make_unique<schema::teste::BaseDadosTeste>();
    }
    void TearDown() override
    {
        base_.reset();
        TesteTela::TearDown();
    }
    int executar(const QString& sql, const QVariantList& p = {}) { return goConexao->executar(sql, p); }
    void parte(long id, const QString& nome, const QString& codigo, long classe)
    {
        schema::teste::inserirPessoa(*goConexao, {.id = id, .nome = nome, .codigo = codigo, .classes = {int(classe)}});
    }
    QStringList itens(const ui::Combo& c)
    {
        QStringList r;
        for (int i = 0; i < c.quantidade(); ++i) r << c.textoItem(i);
        return r;
    }
    ui::teste::Roteiro& dialogos() { return base_->roteiro(); }
    std::unique_ptr<schema::teste::BaseDadosTeste> base_;
};

TEST_F(Consultas, PrefixoDigitadoVaiComoParametroComCuringasEscapados)
{
    EXPECT_EQ(gfPadraoPrefixo("10%_a\\[b"), "10\\%\\_a\\\\\\[b%");
    parte(5001, "D'Ávila Comércio", "C1", 1);
    parte(5002, "10% Desconto", "C2", 1);
    parte(5003, "100 Peças", "C3", 1);
    parte(5004, "Dávila Fornecedor", "C4", 4);
    ui::Combo combo;
    struct Caso {
        const char* digitado;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"D'Á", {"D'Ávila Comércio"}},
        {"10%", {"10% Desconto"}}, // the percent sign is a character, not a wildcard
        {"1_0", {}},
        {"10", {"10% Desconto", "100 Peças"}},
    };
    for (const Caso& c : casos) {
        combo.definirTexto(QString::fromUtf8(c.digitado));
        gfMontarComboPessoa(&combo, nullptr, "1", false, false, false);
        EXPECT_EQ(itens(combo), c.esperado) << c.digitado;
    }
    combo.definirTexto("");
    gfMontarComboPessoa(&combo, nullptr, "1,4", false, false, false);
    EXPECT_EQ(combo.quantidade(), 4);
    for (int i = 0; i < combo.quantidade(); ++i)
        EXPECT_GT(combo.dadoItem(i), 0); // never the company, the units or the final consumer
    gfMontarComboPessoaFixa(&combo, nullptr, "1,4,5", false, true);
    for (int i = 0; i < combo.quantidade(); ++i)
        EXPECT_TRUE(combo.dadoItem(i) == 7 || combo.dadoItem(i) < -1) << combo.dadoItem(i);
}

TEST_F(Consultas, CarregarRegistroPosicionarETributacao)
{
    ui::Combo combo;
    gfCarregarComboRegistro(&combo, nullptr, "Situacao", "SituacaoID", "Descricao", 999999);
    EXPECT_EQ(combo.quantidade(), 0);
    EXPECT_EQ(combo.indice(), -1);
    EXPECT_EQ(combo.tag(), "");
    gfCarregarComboRegistro(&combo, nullptr, "Situacao", "SituacaoID", "Descricao", 5);
    EXPECT_EQ(combo.indice(), 0);
    EXPECT_EQ(combo.tag(), "5");
    EXPECT_THROW(gfCarregarComboRegistro(&combo, nullptr, "Situacao; DROP TABLE x", "SituacaoID", "Descricao", 5),
                 std::invalid_argument);

    gfMontarComboSituacaoFixa(&combo, nullptr, "1,5,6");
    EXPECT_EQ(combo.quantidade(), 3);
    combo.definirIndice(0);
    gfPosicionarCombo(&combo, 6);
    EXPECT_EQ(combo.dadoSelecionado(), 6);
    gfPosicionarCombo(&combo, 4242);
    EXPECT_EQ(combo.dadoSelecionado(), 6);
    gfPosicionarComboTexto(&combo, "inexistente");
    EXPECT_EQ(combo.indice(), 2); // the last item stays selected

    executar("UPDATE Configuracao SET OptanteSimplesFederal = 1");
    gfMontarComboTributacaoFixa(&combo, nullptr, "SituacaoTributaria", "SituacaoTributariaID", "SituacaoTributariaID",
                                false, "Descricao");
    EXPECT_GT(combo.quantidade(), 0);
    for (int i = 0; i < combo.quantidade(); ++i)
        EXPECT_EQ(combo.textoItem(i).indexOf(" - "), 3) << combo.textoItem(i).toStdString(); // at least two digits
}

// The tax situations offered follow the issuer's CRT: the CSOSN rows (101 and up) to the Simples
// Nacional within its limits, the CST rows to a company over the sublimit and to the normal regime.
TEST_F(Consultas, SituacoesTributariasPeloRegimeDaEmpresa)
{
    const struct {
        int regime;
        bool csosn;
    } casos[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = %1").arg(c.regime));
        EXPECT_EQ(gfSituacaoICMSPorCSOSN(), c.csosn);
        ui::Combo combo;
        gfMontarComboTributacaoFixa(&combo, nullptr, "SituacaoTributaria", "SituacaoTributariaID",
                                    "SituacaoTributariaID", false, "Descricao");
        ASSERT_GT(combo.quantidade(), 0);
        for (int i = 0; i < combo.quantidade(); ++i)
            EXPECT_EQ(combo.dadoItem(i) > 100, c.csosn) << combo.textoItem(i).toStdString();
    }
}

TEST_F(Consultas, LeitoresDeOpcoesComNuloELinhaAusente)
{
    executar("UPDATE Configuracao SET PermiteDuplicidadeItem = NULL, CalcularDIFAL = NULL, "
             "QuantidadeCasasValorUnitario = NULL");
    EXPECT_TRUE(gfPegarPermiteDuplicidadeItem());
    EXPECT_FALSE(gfPegarCalcularDIFAL());
    EXPECT_EQ(gfPegarQuantidadeCasasValorUnitario(), "2"); // an unset price setting keeps the cents
    executar("UPDATE Configuracao SET PermiteDuplicidadeItem = 0, CalcularDIFAL = 1, QuantidadeCasasValorUnitario = 4");
    EXPECT_FALSE(gfPegarPermiteDuplicidadeItem());
    EXPECT_TRUE(gfPegarCalcularDIFAL());
    EXPECT_EQ(gfPegarQuantidadeCasasValorUnitario(), "4");
    executar("UPDATE Configuracao SET ClienteID = 8");
    EXPECT_TRUE(gfPegarPermiteDuplicidadeItem());
    EXPECT_EQ(gfPegarQuantidadeCasasValorUnitario(), "2");
    EXPECT_EQ(gfPegarOptanteSimplesFederal(), 0);
    executar("UPDATE Configuracao SET ClienteID = 7");

    executar("DELETE FROM ModeloNotaUnidadeOperacional");
    EXPECT_EQ(gfPegarNumeroMaximoItens(1), 100);
    EXPECT_EQ(gfPegarUltimoMesFechado(), QDate(1900, 1, 1));
}

TEST_F(Consultas, LeiturasDeUmValor)
{
    EXPECT_EQ(gfPegarCampoPorID(424242, "Situacao", "Descricao"), "");
    EXPECT_FALSE(gfPegarCampoPorID(5, "Situacao", "Descricao").isEmpty());
    EXPECT_EQ(gfMontarDiasSemana(0), "");
    EXPECT_EQ(gfMontarDiasSemana(246), "Seg/Qua/Sex");
    EXPECT_EQ(gfMontarDiasSemana(71), "Sáb/Dom");
    EXPECT_EQ(gfMontarDiasSemana(1385), "Dom/Ter/Qui");

    executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, UnidadeOperacionalID) "
             "VALUES (9001, 'Teste', 7)");
    long caixa = -1, movimento = -1;
    EXPECT_FALSE(gfPegarContaCondicaoPagamento(9001, caixa, movimento));
    EXPECT_EQ(caixa, -1); // outputs not set keep the caller's values
    EXPECT_EQ(movimento, -1);

    // A record not in a locked state needs no release and writes nothing.
    EXPECT_TRUE(gfSolicitarLiberacaoAdministrador("Situacao", "SituacaoID", 5, "13,19"));
    EXPECT_TRUE(dialogos().avisos().isEmpty());
    EXPECT_THROW(gfSolicitarLiberacaoAdministrador("CondicaoPagamento", "CondicaoPagamentoID", 9001, "1 OR 1=1"),
                 std::invalid_argument);
    glUsuarioID = schema::teste::klUsuarioTesteID;
    EXPECT_TRUE(gfVerificarUsuarioAdministrador());
    glUsuarioID = 424242;
    EXPECT_FALSE(gfVerificarUsuarioAdministrador());
}

TEST_F(Consultas, CodigoDigitadoLevaAoRegistro)
{
    parte(5001, "Cliente Um", "A1", 1);
    QWidget janela;
    auto* codigo = new QLineEdit(&janela);
    auto* rotulo = new QLabel("Cliente", &janela);
    auto* destino = new ui::Combo(&janela);
    destino->setEditable(true);
    ui::teste::mostrar(&janela);
    EXPECT_TRUE(gfLocalizarPessoaCodigo(" A1 ", codigo, rotulo, destino, "1"));
    EXPECT_EQ(destino->texto(), "Cliente Um");
    EXPECT_EQ(destino->tag(), "5001");
    // Found, but not in the classes asked for.
    EXPECT_FALSE(gfLocalizarPessoaCodigo("A1", codigo, rotulo, destino, "4,6"));
    EXPECT_EQ(destino->tag(), "0");
    EXPECT_EQ(destino->texto(), "") << "the name of the party found before must not stay beside tag 0";
    EXPECT_EQ(ui::servicos().textoRodape(), " O Código A1 não existe no Banco de Dados.");
    EXPECT_TRUE(codigo->hasFocus());
    EXPECT_TRUE(gfLocalizarPessoaCodigo("A1", codigo, rotulo, destino, "0"));
    EXPECT_FALSE(gfLocalizarServicoCodigo("ZZ", codigo, rotulo, destino));
    EXPECT_EQ(ui::servicos().textoRodape(), " O Servico código ZZ não existe no Banco de Dados.");
}

TEST_F(Consultas, AjudantesDeTela)
{
    EXPECT_EQ(gfPosicaoCentralizada(QSize(400, 200), QSize(1000, 600), 0, false), QPoint(300, 140));
    EXPECT_EQ(gfPosicaoCentralizada(QSize(400, 200), QSize(1000, 600), 700, true), QPoint(300, 145));
    EXPECT_EQ(gfPosicaoCentralizada(QSize(400, 900), QSize(1000, 600), 0, false).y(), 0);

    QWidget janela;
    QPushButton botao("Gravar", &janela);
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });
    ui::teste::mostrar(&janela);
    gfAcionarBotao(&botao, 9);
    EXPECT_EQ(cliques, 0);
    gfAcionarBotao(&botao, 13);
    EXPECT_EQ(cliques, 1);
    botao.setEnabled(false);
    EXPECT_TRUE(gfPressionarBotao(&botao, 13));
    EXPECT_EQ(cliques, 1);
    dialogos().esperarMensagemContendo("Função: gfPressionarBotao").comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gfPressionarBotao(nullptr, 13)); // the error box
}

} // namespace
