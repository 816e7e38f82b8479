#include "transactions/colunas_linha.h"

#include "platform/db/recordset.h"

#include <QStringList>
#include <iterator>

namespace transacoes {

namespace {

using Leitor = void (*)(ProdutoDocumento&, const db::Valor&);

struct Coluna {
    CampoLinha campo;
    const char* transacao;
    const char* previa; // nullptr: the draft keeps no such value
    Leitor ler;
};

long chave(const db::Valor& v) { return long(v.toLongLong()); }
std::optional<double> valorOuVazio(const db::Valor& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// In the order of CampoLinha.
const Coluna kColunas[] = {
    {CampoLinha::Chave, "TransacaoProdutoID", "PreviaTransacaoProdutoID",
     [](ProdutoDocumento& l, const db::Valor& v) { l.transacaoProdutoId = chave(v); }},
    {CampoLinha::Produto, "ProdutoID", "ProdutoID",
     [](ProdutoDocumento& l, const db::Valor& v) { l.produtoId = chave(v); }},
    {CampoLinha::Natureza, "NaturezaID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.naturezaId = chave(v); }},
    {CampoLinha::Grade, "ProdutoGradeID", "ProdutoGradeID",
     [](ProdutoDocumento& l, const db::Valor& v) { l.gradeId = chave(v); }},
    {CampoLinha::Quantidade, "Quantidade", "Quantidade",
     [](ProdutoDocumento& l, const db::Valor& v) { l.quantidade = v.toDouble(); }},
    {CampoLinha::ValorUnitario, "ValorUnitario", "ValorUnitario",
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorUnitario = v.toDouble(); }},
    {CampoLinha::ValorOriginal, "ValorItemOriginal", "ValorItemOriginal",
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorOriginal = v.toDouble(); }},
    {CampoLinha::DescontoCliente, "PercentualDescontoCliente", "PercentualDescontoCliente",
     [](ProdutoDocumento& l, const db::Valor& v) { l.descontoCliente = v.toDouble(); }},
    {CampoLinha::DescontoConcedido, "PercentualDescontoConcedido", "PercentualDescontoConcedido",
     [](ProdutoDocumento& l, const db::Valor& v) { l.descontoConcedido = v.toDouble(); }},
    {CampoLinha::AliquotaICMS, "ValorAliquotaICMS", "ValorAliquotaICMS",
     [](ProdutoDocumento& l, const db::Valor& v) { l.aliquotaICMS = v.toDouble(); }},
    {CampoLinha::ValorICMS, "ValorICMS", "ValorICMS",
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorICMS = valorOuVazio(v); }},
    {CampoLinha::AliquotaIPI, "ValorAliquotaIPI", "ValorAliquotaIPI",
     [](ProdutoDocumento& l, const db::Valor& v) { l.aliquotaIPI = v.toDouble(); }},
    {CampoLinha::ValorIPI, "ValorIPI", "ValorIPI",
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorIPI = valorOuVazio(v); }},
    {CampoLinha::BaseICMS, "ValorBaseCalculoICMS", "ValorBaseCalculoICMS",
     [](ProdutoDocumento& l, const db::Valor& v) { l.baseICMS = v.toDouble(); }},
    {CampoLinha::BaseIPI, "ValorBaseCalculoIPI", "ValorBaseCalculoIPI",
     [](ProdutoDocumento& l, const db::Valor& v) { l.baseIPI = v.toDouble(); }},
    {CampoLinha::BaseICMSST, "ValorBaseCalculoICMSSubst", "ValorBaseCalculoICMSSubst",
     [](ProdutoDocumento& l, const db::Valor& v) { l.baseICMSST = v.toDouble(); }},
    {CampoLinha::ValorICMSST, "ValorICMSSubst", "ValorICMSSubst",
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorICMSST = v.toDouble(); }},
    {CampoLinha::Margem, "PercentualMVAST", "PercentualMVAST",
     [](ProdutoDocumento& l, const db::Valor& v) { l.margem = v.toDouble(); }},
    {CampoLinha::Moeda, "MoedaID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) {
         l.moedaId = v.isNull() ? std::nullopt : std::optional<long>(chave(v));
     }},
    {CampoLinha::Cotacao, "ValorCotacao", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.cotacao = v.toDouble(); }},
    {CampoLinha::DataCotacao, "DataCotacao", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.dataCotacao = v.toDate(); }},
    {CampoLinha::ValorOutraMoeda, "ValorUnitarioEmMoeda", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.valorOutraMoeda = v.toDouble(); }},
    {CampoLinha::CentroCusto, "CentroCustoID", "CentroCustoID",
     [](ProdutoDocumento& l, const db::Valor& v) { l.centroCustoId = chave(v); }},
    {CampoLinha::DescricaoComplementar, "DescricaoComplementar", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.descricaoComplementar = v.toString(); }},
    {CampoLinha::SituacaoICMS, "ICMSSituacaoTributaria", "ICMSSituacaoTributaria",
     [](ProdutoDocumento& l, const db::Valor& v) { l.situacaoICMS = v.toString(); }},
    {CampoLinha::TributacaoPIS, "TributacaoPISID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.tributacaoPISId = chave(v); }},
    {CampoLinha::TributacaoCOFINS, "TributacaoCOFINSID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.tributacaoCOFINSId = chave(v); }},
    {CampoLinha::TributacaoIPI, "TributacaoIPIID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.tributacaoIPIId = chave(v); }},
    {CampoLinha::TributacaoIPIEnq, "TributacaoIPIEnqID", nullptr,
     [](ProdutoDocumento& l, const db::Valor& v) { l.tributacaoIPIEnqId = chave(v); }},
};
static_assert(std::size(kColunas) == size_t(CampoLinha::TributacaoIPIEnq) + 1);

const Coluna& coluna(CampoLinha c) { return kColunas[int(c)]; }
const char* nome(const Coluna& c, TabelaLinha t) { return t == TabelaLinha::Transacao ? c.transacao : c.previa; }

} // namespace

QString colunaLinha(CampoLinha pcCampo, TabelaLinha ptTabela)
{
    const char* n = nome(coluna(pcCampo), ptTabela);
    return n ? QString::fromLatin1(n) : QString();
}

QList<CampoLinha> camposLinha(TabelaLinha ptTabela)
{
    QList<CampoLinha> campos;
    for (const Coluna& c : kColunas)
        if (nome(c, ptTabela)) campos << c.campo;
    return campos;
}

QString selecaoLinha(TabelaLinha ptTabela, const QString& psAlias, const QList<CampoLinha>& plCampos)
{
    QStringList colunas;
    for (CampoLinha c : plCampos)
        if (const char* n = nome(coluna(c), ptTabela)) colunas << psAlias + QLatin1Char('.') + QLatin1String(n);
    return colunas.join(QStringLiteral(", "));
}

void lerCamposLinha(const db::Recordset& rs, TabelaLinha ptTabela, const QList<CampoLinha>& plCampos,
                    ProdutoDocumento& l)
{
    for (CampoLinha c : plCampos) {
        const Coluna& k = coluna(c);
        if (const char* n = nome(k, ptTabela)) k.ler(l, rs[QLatin1String(n)]);
    }
    if (plCampos.contains(CampoLinha::Moeda) && !l.moedaId) {
        l.cotacao = 0;
        l.dataCotacao = QDate();
        l.valorOutraMoeda = 0;
    }
}

void ColunasGravacao::operator()(CampoLinha pcCampo, const QVariant& pvValor)
{
    if (nomes_) *nomes_ << QLatin1String(nome(coluna(pcCampo), tabela_));
    valores_ << pvValor;
}

void ColunasGravacao::operator()(const char* psColuna, const QVariant& pvValor)
{
    if (nomes_) *nomes_ << QLatin1String(psColuna);
    valores_ << pvValor;
}

} // namespace transacoes
