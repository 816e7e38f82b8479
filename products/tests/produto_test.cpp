// The product record: load, checks, uniqueness, save and delete.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "products/produto.h"
#include "transactions/fixture/venda_composta.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class Produto : public TesteProdutos {};

TEST_F(Produto, CriadoEncontradoPorChaveCodigoECodigoDeBarrasEAlterado)
{
    DadosProduto d = produtoValido(QStringLiteral("Chave de fenda Goiânia"), QStringLiteral(" CF-10 "));
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    EXPECT_EQ(d.produtoID, 1);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE ProdutoID = 1 AND UnidadeOperacionalID = 7 AND Codigo = 'CF-10' "
                     "AND GrupoProdutoID IS NULL AND DescricaoLonga = '.' AND Observacao = '.' AND ValorReais = 1234.57 "
                     "AND PesoBruto = 0.12346 AND EmpacotamentoMinimo = 1 AND ExibirSaida = 1 AND ControlarEstoque = 1 "
                     "AND EspecieID = 1 AND ClassificacaoFiscalID = 1 AND OrigemID = 0 AND SituacaoTributariaID = 0"),
              1);

    for (const auto& [chave, codigo, barra] : {std::tuple{1L, QString(), QString()},
                                               std::tuple{0L, QStringLiteral("  cf-10 "), QString()},
                                               std::tuple{0L, QString(), QStringLiteral("7891234567895")}}) {
        const auto lido = lerProduto(chave, codigo, barra);
        ASSERT_TRUE(lido.has_value()) << codigo.toStdString() << barra.toStdString();
        EXPECT_EQ(lido->produtoID, 1);
        EXPECT_EQ(lido->descricao, QStringLiteral("Chave de fenda Goiânia"));
        EXPECT_EQ(lido->valorReal, QStringLiteral("1.234,57"));
        EXPECT_EQ(lido->pesoBruto, QStringLiteral("0,12346"));
        EXPECT_EQ(lido->origemID, 0);
        EXPECT_EQ(lido->especieID, kEspecieCaixa);
    }

    DadosProduto e = *lerProduto(1, {}, {});
    e.descricao = QStringLiteral("Chave de fenda São Paulo");
    e.marcaID = 2;
    // Saving a loaded product passes the uniqueness rule: its own row is left out.
    EXPECT_FALSE(verificarDuplicidadeProduto(e).has_value());
    ASSERT_TRUE(gravarProduto(e, lerRegrasProduto(), 1));
    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE ProdutoID = 1"), QStringLiteral("Chave de fenda São Paulo"));
    EXPECT_EQ(numero("SELECT MarcaID FROM Produto WHERE ProdutoID = 1"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 1);
}

TEST_F(Produto, SemUnidadeSubGrupoOuMarcaNaoEhEncontrado)
{
    const long id = criarProduto(QStringLiteral("Alicate"), QStringLiteral("AL-1"));
    sql("DELETE FROM Marca WHERE MarcaID = 1");
    EXPECT_FALSE(lerProduto(id, {}, {}).has_value());
    EXPECT_FALSE(lerProduto(0, QStringLiteral("AL-1"), {}).has_value());
}

TEST_F(Produto, ChecagensNaOrdemDoCadastro)
{
    struct Caso {
        const char* nome;
        std::function<void(DadosProduto&, RegrasProduto&)> mudar;
        const char* campo; // nullptr: passes
        const char* mensagem;
    };
    const Caso casos[] = {
        {"referência em branco", [](DadosProduto& d, RegrasProduto&) { d.codigo = QStringLiteral("  "); }, "txtCodigo",
         "O campo \"Referência\" precisa ser informado."},
        {"referência gerada dispensa o código",
         [](DadosProduto& d, RegrasProduto& r) {
             d.codigo.clear();
             r.codigoAutomatico = true;
         },
         nullptr, nullptr},
        {"descrição de 101", [](DadosProduto& d, RegrasProduto&) { d.descricao = QString(101, QChar(0xE7)); }, "cmbDescricao",
         "O campo Descrição deve conter até 100 caracteres."},
        {"descrição de 100", [](DadosProduto& d, RegrasProduto&) { d.descricao = QString(100, QChar(0xE7)); }, nullptr, nullptr},
        {"valor não numérico", [](DadosProduto& d, RegrasProduto&) { d.valorReal = QStringLiteral("12a"); }, "txtValorReal",
         "O campo \"Valor Unitário Venda\" precisa ser numérico."},
        {"revenda habilitada e vazia", [](DadosProduto&, RegrasProduto& r) { r.revendaHabilitada = true; }, "txtValorRevenda",
         "O campo \"Valor Unitário Revenda\" precisa ser informado."},
        {"sem origem do item",
         [](DadosProduto& d, RegrasProduto&) { d.nacional = false; }, "chkImportado", "Origem do item deve ser selecionado."},
        {"sem tipo do item", [](DadosProduto& d, RegrasProduto&) { d.revenda = false; }, "chkMateriaPrima",
         "Tipo do item deve ser selecionado."},
        {"sem marca", [](DadosProduto& d, RegrasProduto&) { d.marcaID.reset(); }, "cmbMarca",
         "O campo \"Marca\" precisa ser escolhido na lista."},
        {"desconto vazio", [](DadosProduto& d, RegrasProduto&) { d.descontoIPI.clear(); }, "txtDescontoIPI",
         "O campo \"Desconto Base IPI (%)\" precisa ser informado."},
        {"empacotamento 0", [](DadosProduto& d, RegrasProduto&) { d.empacotamento = QStringLiteral("0"); }, "txtEmpacotamento",
         "Empacotamento não pode ser menor do que zero."},
        {"empacotamento 0,01", [](DadosProduto& d, RegrasProduto&) { d.empacotamento = QStringLiteral("0,01"); }, nullptr, nullptr},
        {"empacotamento desabilitado",
         [](DadosProduto& d, RegrasProduto& r) {
             d.empacotamento.clear();
             r.empacotamentoHabilitado = false;
         },
         nullptr, nullptr},
        {"mínimo 6 e máximo 5",
         [](DadosProduto& d, RegrasProduto&) {
             d.minimo = QStringLiteral("6");
             d.maximo = QStringLiteral("5");
         },
         "txtMinimo", "Qtde Mínima não pode ser maior do que Qtde Máxima."},
        {"mínimo e máximo 5",
         [](DadosProduto& d, RegrasProduto&) { d.minimo = d.maximo = QStringLiteral("5"); }, nullptr, nullptr},
        {"sem espécie com transporte obrigatório", [](DadosProduto& d, RegrasProduto&) { d.especieID.reset(); }, "cmbEspecie",
         "O campo \"Espécie\" precisa ser escolhido na lista."},
        {"sem espécie nem peso, transporte livre",
         [](DadosProduto& d, RegrasProduto& r) {
             d.especieID.reset();
             d.pesoBruto.clear();
             r.transporteObrigatorio = false;
         },
         nullptr, nullptr},
        {"origem 0 é uma escolha", [](DadosProduto& d, RegrasProduto&) { d.origemID = 0; }, nullptr, nullptr},
        {"sem NCM", [](DadosProduto& d, RegrasProduto&) { d.classificacaoFiscalID.reset(); }, "cmbClassificacao",
         "O campo \"NCM/NBM\" precisa ser escolhido na lista."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DadosProduto d = produtoValido(QStringLiteral("Martelo"), QStringLiteral("MT-1"));
        RegrasProduto r;
        r.empacotamentoHabilitado = true;
        r.transporteObrigatorio = true;
        c.mudar(d, r);
        const Checagem f = consistirProduto(d, r);
        if (!c.campo) {
            EXPECT_FALSE(f.has_value()) << (f ? f->mensagem.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->campo, QLatin1String(c.campo));
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(Produto, DescricaoOuCodigoDeOutraUnidadeEhRecusado)
{
    janela.unidade = -2;
    criarProduto(QStringLiteral("Serrote Goiânia"), QStringLiteral("SR-1"));
    janela.unidade = 7;
    const struct {
        const char* descricao;
        const char* codigo;
        bool recusado;
    } casos[] = {
        {"serrote goiânia", "OUTRO", true}, // text is compared as the desktop database does
        {"Outro serrote", "SR-1", true},
        {"Outro serrote", "", false}, // a blank code matches no product
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        const Checagem f = verificarDuplicidadeProduto(produtoValido(QString::fromUtf8(c.descricao), QString::fromUtf8(c.codigo)));
        ASSERT_EQ(f.has_value(), c.recusado);
        if (f) {
            EXPECT_EQ(f->rotulo, QStringLiteral("lblDescricao"));
            EXPECT_EQ(f->mensagem, QStringLiteral("Registro já existe no banco de dados central."));
        }
    }
}

TEST_F(Produto, CodigoGeradoDaChave)
{
    const struct {
        long chave;
        const char* codigo;
    } casos[] = {{7, "07"}, {45, "045"}, {123, "0123"}, {1234, "1234"}, {12345, "12345"}};
    for (const auto& c : casos) EXPECT_EQ(formatarCodigoProduto(c.chave), QLatin1String(c.codigo)) << c.chave;

    configurar("GerarCodigoProduto", 1);
    sql("INSERT INTO Produto (ProdutoID, Descricao, UnidadeOperacionalID, CentroCustoID) VALUES (6, 'Antigo', 7, 1)");
    DadosProduto d = produtoValido(QStringLiteral("Trena"), QStringLiteral("digitado"));
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    EXPECT_EQ(d.produtoID, 7);
    EXPECT_EQ(d.codigo, QStringLiteral("07"));
    EXPECT_EQ(texto("SELECT Codigo FROM Produto WHERE ProdutoID = 7"), QStringLiteral("07"));
    // The generated code may be changed by hand afterwards.
    d.codigo = QStringLiteral("TR-7");
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    EXPECT_EQ(texto("SELECT Codigo FROM Produto WHERE ProdutoID = 7"), QStringLiteral("TR-7"));
}

TEST_F(Produto, EspecieSemEscolhaGravaNuloEMantemAGravada)
{
    configurar("ObrigatoriedadeTransporte", 0);
    DadosProduto d = produtoValido(QStringLiteral("Lixa"), QStringLiteral("LX"));
    d.especieID.reset();
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    const auto especie = schema::teste::primeiraCelula(conexao(), QStringLiteral("SELECT EspecieID FROM Produto WHERE ProdutoID = 1"));
    ASSERT_TRUE(especie);
    EXPECT_TRUE(especie->isNull());
    d.especieID = 2;
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    d.especieID.reset();
    ASSERT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    EXPECT_EQ(numero("SELECT EspecieID FROM Produto WHERE ProdutoID = 1"), 2);
}

TEST_F(Produto, EmpacotamentoForaDaIndustriaGravaNulo)
{
    giTipoEmpresaID = 23;
    DadosProduto d = produtoValido(QStringLiteral("Prego"), QStringLiteral("PR"));
    d.empacotamento.clear();
    const RegrasProduto r = lerRegrasProduto();
    EXPECT_FALSE(r.empacotamentoHabilitado);
    ASSERT_FALSE(consistirProduto(d, r).has_value());
    ASSERT_TRUE(gravarProduto(d, r, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE EmpacotamentoMinimo IS NULL"), 1);
}

// A failed insert leaves no key behind, so nothing can be written for a product that does not exist.
TEST_F(Produto, InsercaoQueFalhaNaoDeixaNadaDoProduto)
{
    configurar("GerarCodigoProduto", 1);
    DadosProduto d = produtoValido(QStringLiteral("Parafuso"), QStringLiteral("digitado"));
    d.localArmazenagem = QString(31, QLatin1Char('L')); // longer than the column
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: ")).comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gravarProduto(d, lerRegrasProduto(), 1));
    EXPECT_EQ(d.produtoID, 0);
    EXPECT_EQ(d.codigo, QStringLiteral("digitado"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 0);

    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    d.localArmazenagem.clear();
    EXPECT_FALSE(gravarProduto(d, lerRegrasProduto(), 0));
    EXPECT_EQ(d.produtoID, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 0);
}

// A product of another unit is neither changed nor deleted there, and the user is told.
TEST_F(Produto, ProdutoDeOutraUnidadeNaoEhAlteradoNemExcluido)
{
    const long id = criarProduto(QStringLiteral("Torquímetro"), QStringLiteral("TQ"));
    sql("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, FPrecoCalculado) VALUES (?, 10)", {qlonglong(id)});
    janela.unidade = -2;
    janela.rodape.clear();
    DadosProduto d = *lerProduto(id, {}, {});
    d.descricao = QStringLiteral("Torquímetro alterado");
    const comum::Resultado alterou = gravarProduto(d, lerRegrasProduto(), 1);
    EXPECT_FALSE(alterou.ok);
    EXPECT_EQ(alterou.mensagem, kProdutoOutraUnidadeAlterar);
    EXPECT_EQ(alterou.caixa, comum::Caixa::Aviso);
    EXPECT_EQ(d.produtoID, id);
    EXPECT_NE(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE ProdutoID = ?", {qlonglong(id)}), QStringLiteral("Torquímetro"));

    EXPECT_EQ(excluirProduto(id, 1).mensagem, kProdutoOutraUnidadeExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco"), 1);

    // The options belong to the product in every unit.
    OpcoesProduto o;
    o.abreviacao = QStringLiteral("TORQ");
    EXPECT_EQ(gravarOpcoesProduto(id, o, 1), kSqlExecutado);
    EXPECT_EQ(texto("SELECT Abreviacao FROM Produto"), QStringLiteral("TORQ"));
}

TEST_F(Produto, ExclusaoLevaAPlanilhaEDeixaAliquotasEMoedas)
{
    const long id = criarProduto(QStringLiteral("Esquadro"), QStringLiteral("EQ"));
    sql("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, FPrecoCalculado) VALUES (?, 10)", {qlonglong(id)});
    sql("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, AliquotaICMS, UnidadeOperacionalID) "
        "VALUES (1, ?, 1, 18, 7)",
        {qlonglong(id)});
    ASSERT_TRUE(excluirProduto(id, 1));
    EXPECT_EQ(janela.rodape, QStringLiteral(" Exclusão efetuada com êxito."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota"), 1);
}

TEST_F(Produto, UsadoPorLinhaDeTransacaoNaoEhExcluido)
{
    const long id = criarProduto(QStringLiteral("Furadeira"), QStringLiteral("FU"));
    sql("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, FPrecoCalculado) VALUES (?, 10)", {qlonglong(id)});
    ASSERT_EQ(transacoes::teste::comporVenda({.linhas = {{.produto = id, .quantidade = 2}}}).linhas.size(), 1);
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: ")).comIcone(ui::Icone::Critico);
    EXPECT_EQ(excluirProduto(id, 1).mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco"), 1);
    EXPECT_EQ(valor("SELECT Quantidade FROM TransacaoProduto WHERE ProdutoID = ?", {qlonglong(id)}), 2);
}

TEST_F(Produto, OpcoesLidasEGravadas)
{
    const long id = criarProduto(QStringLiteral("Nível"), QStringLiteral("NV"));
    // A stored "." stands for an empty text.
    auto o = lerOpcoesProduto(id);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->descricaoLonga, QString());
    EXPECT_EQ(o->observacao, QString());

    OpcoesProduto n;
    n.abreviacao = QStringLiteral("NÍVEL");
    n.descricaoLonga = QStringLiteral("Nível de alumínio, 60 cm");
    n.codigoANP = QStringLiteral("320102001");
    ASSERT_EQ(gravarOpcoesProduto(id, n, 1), kSqlExecutado);
    o = lerOpcoesProduto(id);
    EXPECT_EQ(o->descricaoLonga, n.descricaoLonga);
    EXPECT_EQ(o->observacao, QString());
    EXPECT_EQ(o->codigoANP, QStringLiteral("320102001"));
    EXPECT_EQ(o->recopi, QString());
    EXPECT_EQ(texto("SELECT Observacao FROM Produto"), QStringLiteral("."));

    // A text in a number box is refused by the write routine and nothing changes.
    n.recopi = QStringLiteral("12'; DROP TABLE Produto; --");
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    EXPECT_EQ(gravarOpcoesProduto(id, n, 1), kSqlErro);
    const auto recopi = schema::teste::primeiraCelula(conexao(), QStringLiteral("SELECT nRECOPI FROM Produto"));
    ASSERT_TRUE(recopi);
    EXPECT_TRUE(recopi->isNull());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 1);
}

} // namespace
