#include "movimentos_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"

namespace calc::teste {

void BaseMovimentos::SetUp()
{
    TesteComBaseDados::SetUp();
    janela_ = new ui::teste::JanelaPrincipalTeste;
    ui::definirServicos(janela_);
    // A second operating unit, -2.
    pessoa(-2, 2, QStringLiteral("Filial"));
    sql(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)"));
}

void BaseMovimentos::TearDown()
{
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
    sql(QStringLiteral("INSERT INTO Produto (ProdutoID, Descricao, UnidadeOperacionalID, CentroCustoID, "
                       "ControlarEstoque, QuantidadeMinima, QuantidadeMaxima) VALUES (?, ?, 7, 1, ?, ?, ?)"),
        {qlonglong(id), QStringLiteral("PRODUTO %1").arg(id), controla ? 1 : 0, minima, maxima});
}

void BaseMovimentos::natureza(long id, int senso, int influencia, int controleTerceiro, int controleInd)
{
    sql(QStringLiteral("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, "
                       "ControleEstoqueTerceiro, ControleIndTerceiro, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, 7)"),
        {qlonglong(id), QStringLiteral("NATUREZA %1").arg(id), senso, influencia, controleTerceiro, controleInd});
}

void BaseMovimentos::pessoa(long id, int tipoPessoa, const QString& nome)
{
    sql(QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, UnidadeOperacionalID) VALUES (?, ?, ?, 7)"),
        {qlonglong(id), tipoPessoa, nome.isEmpty() ? QStringLiteral("PESSOA %1").arg(id) : nome});
}

void BaseMovimentos::transacao(long id, const QString& data, int senso, long natureza, long unidade, long pessoa,
                               int unificadora)
{
    sql(QStringLiteral("INSERT INTO Transacao (TransacaoID, Data, SensoID, NaturezaID, UnidadeOperacionalID, "
                       "CentroCustoID, PessoaID, Unificadora, TipoTransacaoID, SituacaoID) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 1)"),
        {qlonglong(id), data, senso, qlonglong(natureza), qlonglong(unidade),
         pessoa ? QVariant(qlonglong(pessoa)) : QVariant(), unificadora, senso == 1 ? 5 : 1});
}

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
