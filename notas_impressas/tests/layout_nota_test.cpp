// The invoice layout's editor rows, paper and global shift, print details and the sales-order
// layout, on the test database.
#include "notas_impressas/detalhes_impressao.h"
#include "notas_impressas/editor_layout.h"
#include "notas_impressas/layout_pedido.h"
#include "notas_impressas/papel_deslocamento.h"
#include "notas_impressas/tests/layout_teste.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "treasury/tests/conexao_com_falha.h"

#include <gtest/gtest.h>

namespace notas {
namespace {

using namespace teste;

// Base of the database tests below. Unit 7 is the one mostly changed, and unit 8 has a layout of
// its own that shows whether a change spills over.
class LayoutNota : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        // The base setup runs first because the layout rows are written through conexao().
        TesteComBaseDados::SetUp();
        gravarLayoutTeste(conexao());
    }
    // The qualified name is needed: an unqualified call would find this member and not the helper
    // in schema::teste.
    long numero(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }
    // Returns the field numbers in the order the grid reads them, so comparing one string checks
    // both which fields are there and their order. No rows give an empty string.
    QString camposDaGrade(long plUnidade, long plTipo)
    {
        QStringList l;
        for (const CampoLayout& c : lerLayoutNota(plUnidade, plTipo)) l << QString::number(c.campo);
        return l.join(QLatin1Char(' '));
    }
    // Sets the two settings that together decide whether the due date and number fields appear in
    // the grid.
    void duplicatas(bool pbLadoLado, const char* psAgrupamento)
    {
        conexao().executar(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = ?, "
                                          "Agrupamento = ? WHERE UnidadeOperacionalID = 7"),
                           {pbLadoLado ? 1 : 0, QString::fromLatin1(psAgrupamento)});
    }
};

// The digits of the activities select the kinds: 1 and 2 lead to products, 3 to services, and a
// mix such as "23" to both. A unified company gets the one combined kind whatever its digits are.
TEST(TiposNota, ListaDaEmpresaETipoDoTexto)
{
    const struct {
        bool unificada;
        const char* atividades;
        QStringList esperado;
    } casos[] = {
        {false, "12", {kTextoNotaProdutos}},
        {false, "3", {kTextoNotaServicos}},
        {false, "23", {kTextoNotaProdutos, kTextoNotaServicos}},
        {false, "34", {kTextoNotaProdutos, kTextoNotaServicos}},
        {true, "3", {kTextoNotaUnificada}},
        {true, "12", {kTextoNotaUnificada}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tiposNotaDaEmpresa(c.unificada, QString::fromLatin1(c.atividades)), c.esperado) << c.atividades;
    EXPECT_EQ(tipoNotaDoTexto(QStringLiteral("Produtos")), 1);
    EXPECT_EQ(tipoNotaDoTexto(QStringLiteral("Serviços")), 2);
    EXPECT_EQ(tipoNotaDoTexto(QStringLiteral("Unificada (Produtos + Serviços)")), 3);
    // Empty text yields 2, the services kind, so a caller cannot recognise a missing choice from
    // the result.
    EXPECT_EQ(tipoNotaDoTexto(QString()), 2);
}

// The rows come back by their stored order, 3 74 20 57, and not by field number.
TEST_F(LayoutNota, GradeEmOrdemSemVencimentoENumeroComDuplicatasLadoALadoUnificadas)
{
    duplicatas(false, "U");
    EXPECT_EQ(camposDaGrade(7, 1), QStringLiteral("3 74 20 57"));
    duplicatas(true, "S");
    EXPECT_EQ(camposDaGrade(7, 1), QStringLiteral("3 74 20 57"));
    // Only side by side together with 'U' hides fields 57 and 74; each setting alone, as in the
    // two cases before, leaves the grid whole.
    duplicatas(true, "U");
    EXPECT_EQ(camposDaGrade(7, 1), QStringLiteral("3 20"));
    EXPECT_EQ(camposDaGrade(7, 2), QStringLiteral("62"));
    EXPECT_EQ(camposDaGrade(7, 3), QString());
    // Reading a single field ignores that filter: 74 is still found although the grid leaves it
    // out at this point.
    const std::optional<CampoLayout> c = lerCampoLayout(74, 7, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nome, QStringLiteral("Número da Duplicata"));
    EXPECT_FALSE(c->imprimir);
    // The kind is part of the key, so the same field under services is not found.
    EXPECT_FALSE(lerCampoLayout(74, 7, 2));
}

TEST_F(LayoutNota, AlteracaoGravaSoALinhaDoCampoDoTipoEDaUnidade)
{
    CampoLayout c = *lerCampoLayout(3, 7, 1);
    // Zero and negative font sizes are both refused, with the name of the box to correct in
    // r.campo.
    for (long tamanho : {0L, -8L}) {
        // The copy keeps c as loaded, for the valid change further down.
        CampoLayout semTamanho = c;
        semTamanho.tamanhoFonte = tamanho;
        const comum::Resultado r = alterarCampoLayout(semTamanho, 7, 1, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, kTamanhoFonteNaoPositivo);
        EXPECT_EQ(r.campo, QStringLiteral("txtTamanho"));
    }
    EXPECT_EQ(numero("SELECT TamanhoFonte FROM CoordenadaNota WHERE CampoNotaID = 3 AND UnidadeOperacionalID = 7"), 10);
    c.negrito = false;
    c.imprimir = false;
    c.tamanhoFonte = 12;
    // Positions have no lower limit here: a line of -40 and a column of 0 are stored as given.
    c.linha = -40;
    c.coluna = 0;
    c.ordem = 9;
    ASSERT_TRUE(alterarCampoLayout(c, 7, 1, 1).ok);
    EXPECT_EQ(texto("SELECT Negrito || '/' || Imprimir || '/' || TamanhoFonte || '/' || Linha || '/' || Coluna || '/' "
                    "|| Ordem FROM CoordenadaNota WHERE CampoNotaID = 3 AND UnidadeOperacionalID = 7"),
              QStringLiteral("0/0/12/-40/0/9"));
    // Unit 8 has a row for the same field 3; its unchanged place shows that the update is limited
    // by unit.
    EXPECT_EQ(posicoesLayout(conexao(), 8, 1), QStringLiteral("3:810,9010"));
}

TEST_F(LayoutNota, DeslocamentoMoveSoUmTipoDeUmaUnidadeEVoltaAMoverNaSegundaVez)
{
    // These positions are taken before the shift to prove that the other kind and the other unit
    // stay put.
    const QString servicos = posicoesLayout(conexao(), 7, 2);
    const QString outraUnidade = posicoesLayout(conexao(), 8, 1);
    ASSERT_TRUE(deslocarLayoutNota(7, 1, 100, -50, 1).ok);
    // The first number is the line and the second the column: field 3 goes from 800,9000 to
    // 900,8950 with a shift of +100 and -50.
    EXPECT_EQ(posicoesLayout(conexao(), 7, 1), QStringLiteral("3:900,8950 20:5100,1150 57:7100,2950 74:7100,450"));
    EXPECT_EQ(posicoesLayout(conexao(), 7, 2), servicos);
    EXPECT_EQ(posicoesLayout(conexao(), 8, 1), outraUnidade);
    // The shift is relative to the stored places, so repeating it moves the fields again: 900,8950
    // becomes 1000,8900.
    ASSERT_TRUE(deslocarLayoutNota(7, 1, 100, -50, 1).ok);
    EXPECT_EQ(posicoesLayout(conexao(), 7, 1), QStringLiteral("3:1000,8900 20:5200,1100 57:7200,2900 74:7200,400"));
    // A shift of zero is accepted and changes nothing.
    ASSERT_TRUE(deslocarLayoutNota(7, 1, 0, 0, 1).ok);
    EXPECT_EQ(posicoesLayout(conexao(), 7, 1), QStringLiteral("3:1000,8900 20:5200,1100 57:7200,2900 74:7200,400"));
}

TEST_F(LayoutNota, DeslocamentoSemPermissaoNaoMoveNada)
{
    // The message has to be announced before the call that shows it. The last argument, 0 here and
    // 1 in the tests that save, stands for the permission.
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(deslocarLayoutNota(7, 1, 100, -50, 0).ok);
    EXPECT_EQ(posicoesLayout(conexao(), 7, 1), QStringLiteral("3:800,9000 20:5000,1200 57:7000,3000 74:7000,500"));
}

TEST_F(LayoutNota, PapelPadraoGuardaZeroPorZeroEEspecificoSeuTamanho)
{
    // The values are the standard-size flag, the height and the width, in that order.
    ASSERT_TRUE(gravarPapelNota({false, 16838, 11906}, 7, 1).ok);
    std::optional<PapelNota> p = lerPapelNota(7);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->tamanhoPadrao);
    EXPECT_EQ(p->altura, 16838);
    EXPECT_EQ(p->largura, 11906);
    // One case lacks a height and the other a width, so each has to give its own message.
    for (const PapelNota& semTamanho : {PapelNota{false, 0, 11906}, PapelNota{false, 16838, -1}}) {
        const comum::Resultado r = gravarPapelNota(semTamanho, 7, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, semTamanho.altura <= 0 ? QStringLiteral("Altura deve ser maior do que zero.")
                                                     : QStringLiteral("Largura deve ser maior do que zero."));
    }
    // The refused sizes must leave the earlier paper in place.
    EXPECT_EQ(lerPapelNota(7)->altura, 16838);
    // With the standard size chosen, the height and width passed along are dropped and stored as
    // 0.
    ASSERT_TRUE(gravarPapelNota({true, 16838, 11906}, 7, 1).ok);
    EXPECT_EQ(texto("SELECT TamanhoPadrao || '/' || AlturaNota || '/' || LarguraNota FROM "
                    "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              QStringLiteral("1/0/0"));
}

// Unit 99 has no settings row. An UPDATE that matches no row is not an error in SQL, so the writer
// has to notice it and report a failure.
TEST_F(LayoutNota, PapelDeUnidadeSemConfiguracaoERecusadoEmVezDeDarSucesso)
{
    EXPECT_FALSE(lerPapelNota(99));
    const comum::Resultado r = gravarPapelNota({false, 16838, 11906}, 99, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(kUnidadeSemConfiguracao));
}

class DetalhesNota : public LayoutNota {
protected:
    // A complete, valid set of details with the separate grid switched on. The tests copy it and
    // change just what they examine.
    DetalhesImpressao detalhes()
    {
        DetalhesImpressao d;
        d.saltoItem = 200;
        d.saltoLancamento = 250;
        d.formatacao = QStringLiteral("000000");
        d.ladoLado = true;
        d.unificados = false;
        d.espacamento = 5300;
        d.quantidadePorLinha = 2;
        d.maximo = 4;
        d.modelo = 1;
        d.maximoItens = 30;
        d.notaEletronica = false;
        return d;
    }
    QString configuracao()
    {
        // Joining text with a NULL gives NULL in SQL, which would lose the whole string, so the
        // three settings that may be null are shown as 'N'.
        return texto("SELECT SaltoLinhaItem || '/' || SaltoLinhaDuplicata || '/' || FormatacaoNumeroNota || '/' || "
                     "DuplicataLadoLado || '/' || Agrupamento || '/' || IIF(EspacamentoDuplicata IS NULL, 'N', "
                     "EspacamentoDuplicata) || '/' || IIF(QuantidadeDuplicataPorLinha IS NULL, 'N', "
                     "QuantidadeDuplicataPorLinha) || '/' || IIF(MaximoDuplicata IS NULL, 'N', MaximoDuplicata) "
                     "FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7");
    }
    QString modelos()
    {
        // Each model row reads as kind:model:maximum items:electronic, so an extra row would show
        // up as a second group.
        return texto("SELECT GROUP_CONCAT(TipoNotaID || ':' || ModeloNFID || ':' || NumeroMaximoItens || ':' || "
                     "NotaFiscalEletronica, ' ') FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = 7");
    }
};

TEST_F(DetalhesNota, GradeSeparadaGuardaSeusNumerosEUnificadaOuSemLadoALadoGuardaNulo)
{
    // Starts without model rows, so the first save has to create the row itself.
    conexao().executar(QStringLiteral("DELETE FROM ModeloNotaUnidadeOperacional"));
    ASSERT_TRUE(gravarDetalhesImpressao(detalhes(), QStringLiteral("Arial"), 7, 1, 1).ok);
    EXPECT_EQ(configuracao(), QStringLiteral("200/250/000000/1/S/5300/2/4"));
    DetalhesImpressao d = detalhes();
    // Unified installments do not use the grid, so spacing, number per line and maximum are stored
    // as null even though d still holds 5300, 2 and 4.
    d.unificados = true;
    ASSERT_TRUE(gravarDetalhesImpressao(d, QStringLiteral("Arial"), 7, 1, 1).ok);
    EXPECT_EQ(configuracao(), QStringLiteral("200/250/000000/1/U/N/N/N"));
    // unificados is still true here, yet 'S' is stored: without side by side the grouping has no
    // effect.
    d.ladoLado = false;
    ASSERT_TRUE(gravarDetalhesImpressao(d, QStringLiteral("Arial"), 7, 1, 1).ok);
    EXPECT_EQ(configuracao(), QStringLiteral("200/250/000000/0/S/N/N/N"));
    // One model row per unit and kind, whatever the number of saves.
    EXPECT_EQ(modelos(), QStringLiteral("1:1:30:0"));
    const DetalhesImpressao lido = lerDetalhesImpressao(7, 1);
    EXPECT_FALSE(lido.ladoLado);
    EXPECT_EQ(lido.modelo, 1);
    EXPECT_EQ(lido.maximoItens, 30);
    EXPECT_EQ(lido.fonte, QStringLiteral("Arial"));
}

TEST_F(DetalhesNota, FonteVaiParaTodasAsLinhasDoTipoEFonteNaoEscolhidaMantemAsDasLinhas)
{
    // The spaces around the name are trimmed before it is stored, and the four rows of kind 1 in
    // unit 7 receive it.
    ASSERT_TRUE(gravarDetalhesImpressao(detalhes(), QStringLiteral("  Liberation Serif "), 7, 1, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1 AND "
                     "NomeFonte = 'Liberation Serif'"),
              4);
    EXPECT_EQ(texto("SELECT NomeFonte FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 2"),
              QStringLiteral("Times"));
    EXPECT_EQ(texto("SELECT NomeFonte FROM CoordenadaNota WHERE UnidadeOperacionalID = 8"), QStringLiteral("Courier"));
    conexao().executar(
        QStringLiteral("UPDATE CoordenadaNota SET NomeFonte = 'Goudy Bookletter' WHERE CampoNotaID = 20"));
    // A font of std::nullopt means none was chosen, so field 20 keeps the different font just
    // given to it.
    ASSERT_TRUE(gravarDetalhesImpressao(detalhes(), std::nullopt, 7, 1, 1).ok);
    EXPECT_EQ(texto("SELECT NomeFonte FROM CoordenadaNota WHERE CampoNotaID = 20 AND UnidadeOperacionalID = 7"),
              QStringLiteral("Goudy Bookletter"));
}

TEST_F(DetalhesNota, TipoForaDeUmATresNaoGravaNada)
{
    const QString antes = configuracao();
    // Values just below and above the range 1 to 3, and one far outside it, are refused before the
    // settings or a model row are written.
    for (long tipo : {0L, 4L, 1234L}) {
        const comum::Resultado r = gravarDetalhesImpressao(detalhes(), QStringLiteral("Arial"), 7, tipo, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.contains(kTipoNotaInvalido));
    }
    EXPECT_EQ(configuracao(), antes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ModeloNotaUnidadeOperacional WHERE TipoNotaID NOT IN (1, 2, 3)"), 0);
}

// A step, a grid count or the item limit below zero is refused by the writer, naming its box;
// the grid's numbers are judged only while the grid is printed.
TEST_F(DetalhesNota, NumeroNegativoRecusadoSemGravarNada)
{
    ASSERT_TRUE(gravarDetalhesImpressao(detalhes(), QStringLiteral("Arial"), 7, 1, 1).ok);
    const QString antes = configuracao(), modelosAntes = modelos();
    // The pointer to member lets one loop set each number to -1 in turn and check the box and
    // label reported for it.
    const struct {
        std::optional<long> DetalhesImpressao::*numero;
        const char *campo, *rotulo;
    } casos[] = {
        {&DetalhesImpressao::maximoItens, "txtMaximoItens", "Número Máximo de Itens"},
        {&DetalhesImpressao::saltoItem, "txtSaltoItem", "Salto de linha entre Itens"},
        {&DetalhesImpressao::saltoLancamento, "txtSaltoLancamento", "Salto de linha entre Lançamentos"},
        {&DetalhesImpressao::espacamento, "txtEspacamento", "Espaçamento entre Lançamentos"},
        {&DetalhesImpressao::quantidadePorLinha, "txtlQtdeLinha", "Quantidade Lançamentos p/ linha"},
        {&DetalhesImpressao::maximo, "txtTotal", "Quantidade Total de Lançamentos"},
    };
    for (const auto& c : casos) {
        DetalhesImpressao d = detalhes();
        d.*c.numero = -1;
        d.formatacao = QStringLiteral("0000000"); // a change the refusal must not write
        const comum::Resultado r = gravarDetalhesImpressao(d, QStringLiteral("Arial"), 7, 1, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"") + QString::fromUtf8(c.rotulo)
                                  + QStringLiteral("\" não pode ser negativo."));
        EXPECT_EQ(r.campo, QLatin1String(c.campo));
        EXPECT_EQ(configuracao(), antes) << c.campo;
        EXPECT_EQ(modelos(), modelosAntes) << c.campo;
    }
    // With unified installments the negative spacing is accepted, because the grid is not printed
    // and its numbers are stored as null.
    DetalhesImpressao unificados = detalhes();
    unificados.unificados = true;
    unificados.espacamento = -5300;
    EXPECT_TRUE(gravarDetalhesImpressao(unificados, QStringLiteral("Arial"), 7, 1, 1).ok);
    EXPECT_EQ(configuracao(), QStringLiteral("200/250/000000/1/U/N/N/N"));
}

// The save must be all or nothing: the settings, the model row and the fonts go back together when
// one statement fails.
TEST_F(DetalhesNota, FalhaNaInclusaoDoModeloDesfazAsQuatroInstrucoes)
{
    // This first save leaves a model row. The second still reaches an INSERT for it, so the old
    // row must survive the failure too.
    ASSERT_TRUE(gravarDetalhesImpressao(detalhes(), QStringLiteral("Arial"), 7, 1, 1).ok);
    const QString antes = configuracao();
    DetalhesImpressao d = detalhes();
    d.saltoItem = 300;
    tesouraria::teste::FalhasConexao falhas;
    // Only the statement containing this text fails, after which the changed step of 300 and the
    // new font must not remain.
    falhas.falharEm(QStringLiteral("INSERT INTO ModeloNotaUnidadeOperacional"));
    tesouraria::teste::esperarErroBanco(roteiro());
    EXPECT_FALSE(gravarDetalhesImpressao(d, QStringLiteral("Liberation Mono"), 7, 1, 1).ok);
    // The normal connection is put back before the checks read the database.
    falhas.devolver();
    EXPECT_EQ(configuracao(), antes);
    EXPECT_EQ(modelos(), QStringLiteral("1:1:30:0"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaNota WHERE NomeFonte = 'Liberation Mono'"), 0);
}

TEST_F(LayoutNota, PedidoGravaOGrupoERecusaGrupoForaDeUmATres)
{
    std::vector<CampoPedido> campos = lerLayoutPedido();
    ASSERT_FALSE(campos.empty());
    // Comparing pairs checks the order by group first and by order inside the group; equal
    // neighbours are allowed.
    for (size_t i = 1; i < campos.size(); ++i)
        EXPECT_LE(std::pair(campos[i - 1].grupo, campos[i - 1].ordem), std::pair(campos[i].grupo, campos[i].ordem));
    CampoPedido c = campos.front();
    c.grupo = 3;
    // A font size of zero is accepted in the sales-order layout, unlike in the invoice layout.
    c.tamanhoFonte = 0;
    c.linha = 15000;
    c.coluna = 200;
    c.ordem = 7;
    c.negrito = true;
    c.imprimir = false;
    ASSERT_TRUE(alterarCampoPedido(c, 1).ok);
    const QVariantList id{qlonglong(c.id)};
    const QString gravado = QStringLiteral("3/0/15000/200/7/1/0");
    const QString sql = QStringLiteral("SELECT GrupoPedido || '/' || TamanhoFonte || '/' || Linha || '/' || Coluna || "
                                       "'/' || Ordem || '/' || Negrito || '/' || Imprimir FROM CoordenadaPedido WHERE "
                                       "CoordenadaPedidoID = ?");
    EXPECT_EQ(texto(sql, id), gravado);
    c.grupo = 4;
    // The line is changed along with the invalid group, so an update that saved part of the record
    // would show in the text compared below.
    c.linha = 1;
    const comum::Resultado r = alterarCampoPedido(c, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kGrupoPedidoInvalido);
    EXPECT_EQ(texto(sql, id), gravado);
    EXPECT_EQ(nomeGrupoPedido(1), QStringLiteral("Cabeçalho"));
    EXPECT_EQ(nomeGrupoPedido(3), QStringLiteral("Rodapé"));
}

} // namespace
} // namespace notas
