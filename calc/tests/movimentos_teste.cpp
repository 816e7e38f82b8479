/*
 * Sets up and clears a test's surroundings and gives it short calls that fill and read the
 * database. SetUp registers a test main window as the program's services, so the operating unit,
 * the menus and the footer are those of an object the test controls. Writers and readers share the
 * global connection goConexao, so they work only once the parent SetUp has run. Rows that point to
 * others, such as a line to its transaction and product, take plain ids that the test chooses and
 * must keep consistent.
 */
#include "movimentos_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

namespace calc::teste {

// The parent SetUp has to come first, because the inserts below go through goConexao.
void BaseMovimentos::SetUp()
{
    TesteComBaseDados::SetUp();
    janela_ = new ui::teste::JanelaPrincipalTeste;
    ui::definirServicos(janela_);
    // A second operating unit, -2.
    pessoa(-2, 2, QStringLiteral("Filial"));
    // Unit -2 is made of a person row plus a configuration row with the same id.
    sql(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)"));
}

void BaseMovimentos::TearDown()
{
    // The services are detached before the window is deleted, so nothing can reach it through a
    // dangling pointer while the parent tears down.
    ui::definirServicos(nullptr);
    delete janela_;
    janela_ = nullptr;
    TesteComBaseDados::TearDown();
}

void BaseMovimentos::sql(const QString& texto, const QVariantList& parametros)
{
    goConexao->executar(texto, parametros);
}

double BaseMovimentos::numero(const QString& consulta, const QVariantList& parametros)
{
    return schema::teste::celula(*goConexao, consulta, parametros).toDouble();
}

QString BaseMovimentos::texto(const QString& consulta, const QVariantList& parametros)
{
    return schema::teste::texto(*goConexao, consulta, parametros);
}

void BaseMovimentos::definirUnidade(long unidade) { janela_->unidade = unidade; }
void BaseMovimentos::definirMenuVisivel(const QString& menu, bool visivel) { janela_->menusVisiveis[menu] = visivel; }
QString BaseMovimentos::rodape() const { return janela_->rodape; }

void BaseMovimentos::produto(long id, bool controla, double minima, double maxima)
{
    schema::teste::inserirProduto(*goConexao, {.id = id,
                                               .descricao = QStringLiteral("PRODUTO %1").arg(id),
                                               .controlarEstoque = controla ? 1 : 0,
                                               .quantidadeMinima = minima,
                                               .quantidadeMaxima = maxima});
}

// The unit is fixed at 7, so a nature for another unit has to be written with sql().
void BaseMovimentos::natureza(long id, int senso, int influencia, int controleTerceiro, int controleInd)
{
    sql(QStringLiteral("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, "
                       "ControleEstoqueTerceiro, ControleIndTerceiro, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, 7)"),
        {qlonglong(id), QStringLiteral("NATUREZA %1").arg(id), senso, influencia, controleTerceiro, controleInd});
}

void BaseMovimentos::pessoa(long id, int tipoPessoa, const QString& nome)
{
    schema::teste::inserirPessoa(*goConexao, {.id = id,
                                              .nome = nome.isEmpty() ? QStringLiteral("PESSOA %1").arg(id) : nome,
                                              .tipoPessoa = tipoPessoa});
}

// A senso of 1 gives tipoTransacao 5 and every other senso gives 1. A pessoa of 0 is stored as
// NULL, while natureza is passed on as it is, even when 0.
void BaseMovimentos::transacao(long id, const QString& data, int senso, long natureza, long unidade, long pessoa,
                               int unificadora)
{
    schema::teste::inserirTransacao(*goConexao, {.id = id,
                                                 .unidade = unidade,
                                                 .tipoTransacao = senso == 1 ? 5 : 1,
                                                 .situacao = 1,
                                                 .senso = senso,
                                                 .data = data,
                                                 .natureza = qlonglong(natureza),
                                                 .pessoa = pessoa ? QVariant(qlonglong(pessoa)) : QVariant(),
                                                 .unificadora = unificadora});
}

// Here 0 means absent for grade and natureza, and both become NULL. The cost centre is fixed at 1.
void BaseMovimentos::linha(long id, long transacao, long produto, double quantidade, long grade, long natureza,
                           long unidade)
{
    sql(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                       "ProdutoGradeID, NaturezaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
        {qlonglong(id), qlonglong(transacao), qlonglong(produto), quantidade,
         grade ? QVariant(qlonglong(grade)) : QVariant(), natureza ? QVariant(qlonglong(natureza)) : QVariant(),
         qlonglong(unidade)});
}

} // namespace calc::teste
