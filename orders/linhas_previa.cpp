#include "orders/linhas_previa.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "calc/impostos_servico.h"
#include "calc/leitores.h"
#include "calc/parcelas.h"
#include "calc/precos.h"
#include "calc/totais.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/opcoes.h"
#include "orders/recalculo_previa.h"
#include "platform/db/conexao.h"
#include "transactions/colunas_linha.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/valores_parametro.h"

#include <algorithm>

namespace pedidos {

namespace {

using transacoes::ParcelaVenda;
using transacoes::ProdutoDocumento;
using transacoes::ServicoDocumento;
using transacoes::valor2;

double centavos(double v) { return gfArredondar(v, 2); }
QVariant cinco(double v) { return gfArredondar(v, 5); }
QVariant unitarioSql(double v) { return gfFormatarValorUnitarioSQL(v).toDouble(); }
QVariant quantidadeSql(double v) { return gfFormatarQuantidadeSQL(v).toDouble(); }
QVariant sinal(bool b) { return b ? 1 : 0; }

// A line may be written only on a stored draft that is not locked.
comum::Resultado podeGravarLinha(const Previa& p, bool pbProduto)
{
    if (p.nova() || p.id() <= 0) return comum::Resultado::falha(kPreviaSemCabecalho);
    if (pbProduto && p.bloqueada()) return comum::Resultado::falha(kPedidoAprovadoBloqueado);
    return comum::Resultado::sucesso();
}

// The write and the draft's recomputation, in one database transaction.
comum::Resultado gravarComRecalculo(Previa& p, qint16 piPermissao, const std::function<int()>& pfEscrever)
{
    Previa nova = p;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        int passo = pfEscrever();
        if (passo == kSqlExecutado) passo = atualizarPrevia(nova, piPermissao);
        return comum::resultadoSql(passo);
    });
    if (!r) return r;
    p.cabecalho().totais = nova.cabecalho().totais;
    p.parcelas = nova.parcelas;
    return r;
}

template <typename L, typename Chave>
void guardar(QList<L>& lista, const L& l, Chave chave)
{
    auto it = std::find_if(lista.begin(), lista.end(), [&](const L& x) { return x.*chave == l.*chave; });
    if (it != lista.end())
        *it = l;
    else
        lista.append(l);
}

template <typename L, typename Chave>
void retirar(QList<L>& lista, long id, Chave chave)
{
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const L& x) { return x.*chave == id; }), lista.end());
}

} // namespace

comum::Resultado recusarLinhaNegativa(double pdQuantidade, const QString& psCampoQuantidade, double pdUnitario,
                                      const QString& psCampoUnitario)
{
    const struct {
        double valor;
        const char* rotulo;
        const QString& campo;
    } campos[] = {{pdQuantidade, "Quantidade", psCampoQuantidade}, {pdUnitario, "Vlr Unitário", psCampoUnitario}};
    for (const auto& c : campos)
        if (gfArredondar(c.valor, 5) < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(c.rotulo)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           c.campo);
    return comum::Resultado::sucesso();
}

// --- product lines ---

namespace {

// The draft's header as the transaction form's routines take it: a draft is no transaction
// yet, so nothing of a transaction (its nature, its final-consumer flag) is read for it.
transacoes::CabecalhoVenda cabecalhoComoTransacao(const Previa& p)
{
    transacoes::CabecalhoVenda c = p.cabecalho();
    c.transacaoId = 0;
    return c;
}

long estadoDaUnidade()
{
    QString uf;
    long estado = 0;
    gfPegarEstadoUnidade(uf, estado);
    return estado;
}

} // namespace

QString descricaoGradePrevia(long plGradeId)
{
    if (plGradeId <= 0) return QString();
    return gfPegarCampoPorID(plGradeId, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper();
}

bool escolherProdutoPrevia(const Previa& p, ProdutoDocumento& l, long plProdutoId,
                           const EscolhaGradePrevia& pfEscolherGrade)
{
    const long id = l.transacaoProdutoId;
    l = ProdutoDocumento{};
    l.transacaoProdutoId = id;
    const transacoes::CabecalhoVenda c = cabecalhoComoTransacao(p);
    const DadosProdutoLinha d = transacoes::lerDadosProdutoCabecalho(c, p.modo.venda(), estadoDaUnidade(), plProdutoId);
    if (!d.produtoExiste) return false;
    double preco = d.preco;
    if (d.temGrade) {
        const long grade =
            pfEscolherGrade ? pfEscolherGrade(plProdutoId, d.descricao.toUpper(), c.grupoTabelaPrecoId, preco) : 0;
        if (grade <= 0) return false;
        l.gradeId = grade;
    }
    l.produtoId = plProdutoId;
    l.codigo = d.codigo;
    transacoes::aplicarTributosProduto(l, d);
    l.centroCustoId = gfPegarCentroCustoProduto(plProdutoId);
    if (p.modo.venda()) {
        l.valorOriginal = preco;
        l.descontoCliente = centavos(gfPegarDescontoCliente(plProdutoId, c.pessoaId));
        l.descontoConcedido = l.descontoCliente;
        l.valorUnitario = l.descontoCliente > 0 ? valorComDescontoPrevia(preco, l.descontoCliente) : preco;
    }
    return true;
}

void calcularImpostosProdutoPrevia(const Previa& p, ProdutoDocumento& l)
{
    const long estado = p.cabecalho().endereco.estadoId;
    transacoes::calcularImpostosComputados(l, 0, estado);
    l.situacaoICMS = gfPegarSituacaoTributariaProduto(l.produtoId, estado);
}

bool produtoDuplicadoPrevia(const Previa& p, const ProdutoDocumento& l)
{
    return calc::existeLinha(QStringLiteral(
                                 "SELECT PreviaTransacaoProdutoID FROM PreviaTransacaoProduto WHERE "
                                 "PreviaTransacaoID = ? AND ProdutoID = ? AND PreviaTransacaoProdutoID <> ?"),
                             {qlonglong(p.id()), qlonglong(l.produtoId), qlonglong(l.transacaoProdutoId)});
}

void colunasNovaLinhaPrevia(transacoes::ColunasGravacao& col, const ProdutoDocumento& l, long plPreviaId)
{
    using C = transacoes::CampoLinha;
    const double icms = l.valorICMS.value_or(0);
    const double ipi = l.valorIPI.value_or(0);
    col(C::Chave, QVariant());
    col("UnidadeOperacionalID", qlonglong(calc::unidadeAtual()));
    col(C::CentroCusto, qlonglong(l.centroCustoId));
    col("PreviaTransacaoID", qlonglong(plPreviaId));
    col(C::Produto, qlonglong(l.produtoId));
    col(C::Grade, l.gradeId > 0 ? QVariant(qlonglong(l.gradeId)) : QVariant());
    col(C::ValorUnitario, unitarioSql(l.valorUnitario));
    col(C::Quantidade, quantidadeSql(l.quantidade));
    col(C::ValorOriginal, cinco(l.valorOriginal));
    col(C::DescontoCliente, valor2(l.descontoCliente));
    col(C::DescontoConcedido, valor2(l.descontoConcedido));
    col(C::AliquotaICMS, valor2(l.aliquotaICMS));
    col(C::ValorICMS, cinco(icms));
    col("ValorICMSZFM", QVariant());
    col(C::AliquotaIPI, valor2(l.aliquotaIPI));
    col(C::ValorIPI, valor2(ipi));
    col(C::BaseICMS, valor2(icms > 0 ? l.baseICMS : 0));
    col(C::BaseIPI, valor2(ipi > 0 ? l.baseIPI : 0));
    col(C::BaseICMSST, valor2(l.baseICMSST));
    col(C::ValorICMSST, valor2(l.valorICMSST));
    col(C::Margem, valor2(l.margem));
    col("ValorTotal", valorTotalProdutoPrevia(l));
    col(C::SituacaoICMS, transacoes::textoOuNulo(l.situacaoICMS));
    col("ValorDesconto", descontoProdutoPrevia(l));
}

comum::Resultado gravarProdutoPrevia(Previa& p, ProdutoDocumento& l, qint16 piPermissao)
{
    if (comum::Resultado r = podeGravarLinha(p, true); !r) return r;
    if (comum::Resultado r = recusarLinhaNegativa(l.quantidade, QStringLiteral("txtQuantidade"), l.valorUnitario,
                                                  QStringLiteral("txtValorUnitario"));
        !r)
        return r;
    if (!gfPegarPermiteDuplicidadeItem() && produtoDuplicadoPrevia(p, l))
        return comum::Resultado::falha(kRegistroDuplicado, QStringLiteral("txtProduto"));
    if (p.modo.compra()) {
        l.valorOriginal = 0;
        l.descontoConcedido = 0;
    }
    calcularImpostosProdutoPrevia(p, l);
    if (l.centroCustoId <= 0)
        l.centroCustoId =
            gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("CentroCustoID")).toLong();
    const double icms = l.valorICMS.value_or(0);
    const double ipi = l.valorIPI.value_or(0);
    const QVariant grade = l.gradeId > 0 ? QVariant(qlonglong(l.gradeId)) : QVariant();
    ProdutoDocumento gravada = l;
    using C = transacoes::CampoLinha;
    const auto previa = transacoes::TabelaLinha::Previa;
    QStringList nomes;
    QVariantList valores;
    transacoes::ColunasGravacao col(previa, &nomes, valores);
    const bool alterar = gravada.transacaoProdutoId > 0;
    if (alterar) {
        // The rewrite keeps the margin and the tax situation the insert wrote.
        col(C::Produto, qlonglong(l.produtoId));
        col(C::Grade, grade);
        col(C::CentroCusto, qlonglong(l.centroCustoId));
        col(C::ValorUnitario, cinco(l.valorUnitario));
        col(C::Quantidade, quantidadeSql(l.quantidade));
        col(C::AliquotaICMS, valor2(l.aliquotaICMS));
        col(C::ValorICMS, valor2(icms));
        col(C::AliquotaIPI, valor2(l.aliquotaIPI));
        col(C::ValorIPI, valor2(ipi));
        col(C::ValorOriginal, valor2(l.valorOriginal));
        col(C::DescontoCliente, valor2(l.descontoCliente));
        col(C::DescontoConcedido, valor2(l.descontoConcedido));
        col(C::BaseICMS, valor2(icms > 0 ? l.baseICMS : 0));
        col(C::BaseIPI, valor2(ipi > 0 ? l.baseIPI : 0));
        col(C::BaseICMSST, valor2(l.baseICMSST));
        col(C::ValorICMSST, valor2(l.valorICMSST));
        col("ValorTotal", valorTotalProdutoPrevia(l));
        col("ValorDesconto", descontoProdutoPrevia(l));
        valores << qlonglong(l.transacaoProdutoId);
    } else {
        colunasNovaLinhaPrevia(col, l, p.id());
    }
    const QString sql =
        alterar ? QStringLiteral("UPDATE PreviaTransacaoProduto SET %1 = ? WHERE %2 = ?")
                      .arg(nomes.join(QStringLiteral(" = ?, ")), transacoes::colunaLinha(C::Chave, previa))
                : QStringLiteral("INSERT INTO PreviaTransacaoProduto (%1) VALUES (?%2)")
                      .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
    const comum::Resultado r = gravarComRecalculo(p, piPermissao, [&] {
        if (alterar) return gfExecutarSQL(sql, piPermissao, false, valores);
        long chave = 0;
        const int passo = gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoProduto"),
            [&](long id) {
                valores[0] = qlonglong(id);
                return gfExecutarSQL(sql, piPermissao, false, valores);
            },
            &chave);
        if (passo == kSqlExecutado) gravada.transacaoProdutoId = chave;
        return passo;
    });
    if (!r) return r;
    l = gravada;
    guardar(p.documento.produtos, l, &ProdutoDocumento::transacaoProdutoId);
    return r;
}

comum::Resultado excluirProdutoPrevia(Previa& p, long plLinhaId, qint16 piPermissao)
{
    if (comum::Resultado r = podeGravarLinha(p, true); !r) return r;
    const comum::Resultado r = gravarComRecalculo(p, piPermissao, [&] {
        return gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ? AND "
                                            "PreviaTransacaoID = ?"),
                             piPermissao, false, {qlonglong(plLinhaId), qlonglong(p.id())});
    });
    if (r) retirar(p.documento.produtos, plLinhaId, &ProdutoDocumento::transacaoProdutoId);
    return r;
}

// --- service lines ---

bool escolherServicoPrevia(const Previa& p, ServicoDocumento& s, long plServicoId)
{
    const long id = s.transacaoServicoId;
    s = ServicoDocumento{};
    s.transacaoServicoId = id;
    const std::optional<DadosServico> dados = lerDadosServico(plServicoId, p.cabecalho().pessoaId, 0);
    if (!dados) return false;
    s.servicoId = plServicoId;
    s.valorUnitario = dados->preco;
    s.aliquotaISS = dados->aliquotaISS;
    s.unidade = dados->unidade;
    const RetencoesServico& r = dados->retencoes;
    s.aliquotaPIS = r.aliquotaPIS;
    s.aliquotaCSSL = r.aliquotaCSSL;
    s.aliquotaINSS = r.aliquotaINSS;
    s.aliquotaCofins = r.aliquotaCofins;
    s.aliquotaIRRF = r.aliquotaIRRF;
    s.retencaoISS = r.retencaoISS;
    s.retencaoPIS = r.retencaoPIS;
    s.retencaoINSS = r.retencaoINSS;
    s.retencaoIRRF = r.retencaoIRRF;
    s.centroCustoId =
        gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("CentroCustoID")).toLong();
    return true;
}

void calcularImpostosServicoPrevia(ServicoDocumento& s) { transacoes::calcularImpostosServicoDocumento(s); }

bool servicoDuplicadoPrevia(const Previa& p, const ServicoDocumento& s)
{
    return calc::existeLinha(QStringLiteral(
                                 "SELECT PreviaTransacaoServicoID FROM PreviaTransacaoServico WHERE "
                                 "PreviaTransacaoID = ? AND ServicoID = ? AND PreviaTransacaoServicoID <> ?"),
                             {qlonglong(p.id()), qlonglong(s.servicoId), qlonglong(s.transacaoServicoId)});
}

comum::Resultado gravarServicoPrevia(Previa& p, ServicoDocumento& s, qint16 piPermissao)
{
    if (comum::Resultado r = podeGravarLinha(p, false); !r) return r;
    if (comum::Resultado r = recusarLinhaNegativa(s.quantidade, QStringLiteral("txtServicoQuantidade"), s.valorUnitario,
                                                  QStringLiteral("txtServicoUnitario"));
        !r)
        return r;
    if (!gfPegarPermiteDuplicidadeItem() && servicoDuplicadoPrevia(p, s))
        return comum::Resultado::falha(kRegistroDuplicado, QStringLiteral("txtServico"));
    calcularImpostosServicoPrevia(s);
    const double valor = centavos(valorLinhaServico(s.valorUnitario, s.quantidade, s.unidade));
    const QVariantList valores{qlonglong(s.servicoId),
                               qlonglong(std::max(0L, s.centroCustoId)),
                               valor2(s.valorUnitario),
                               valor2(s.quantidade),
                               valor2(s.aliquotaISS),
                               valor2(s.aliquotaPIS),
                               valor2(s.aliquotaCSSL),
                               valor2(s.aliquotaINSS),
                               valor2(s.aliquotaCofins),
                               valor2(s.aliquotaIRRF),
                               sinal(s.retencaoISS),
                               sinal(s.retencaoINSS),
                               sinal(s.retencaoPIS),
                               sinal(s.retencaoIRRF),
                               valor2(s.issRetido),
                               valor2(s.issPagar),
                               valor2(s.pis),
                               valor2(s.cofins),
                               valor2(s.cssl),
                               valor2(s.irrf),
                               valor2(s.inss),
                               valor};
    ServicoDocumento gravada = s;
    const comum::Resultado r = gravarComRecalculo(p, piPermissao, [&] {
        if (gravada.transacaoServicoId > 0)
            return gfExecutarSQL(
                QStringLiteral("UPDATE PreviaTransacaoServico SET ServicoID = ?, CentroCustoID = ?, ValorUnitario = ?, "
                               "Quantidade = ?, PercentualISS = ?, PercentualPIS = ?, PercentualCSSL = ?, "
                               "PercentualINSS = ?, PercentualCofins = ?, PercentualIRRF = ?, RetencaoISS = ?, "
                               "RetencaoINSS = ?, RetencaoPIS = ?, RetencaoIRRF = ?, ValorISSRetido = ?, ValorISSPagar "
                               "= ?, ValorPIS = ?, ValorCofins = ?, ValorCSSL = ?, ValorIRRF = ?, ValorINSS = ?, "
                               "ValorTotal = ? WHERE PreviaTransacaoServicoID = ?"),
                piPermissao, false, valores + QVariantList{qlonglong(gravada.transacaoServicoId)});
        long chave = 0;
        const int passo = gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoServico"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO PreviaTransacaoServico (ServicoID, CentroCustoID, ValorUnitario, "
                                   "Quantidade, PercentualISS, PercentualPIS, PercentualCSSL, PercentualINSS, "
                                   "PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoINSS, RetencaoPIS, "
                                   "RetencaoIRRF, ValorISSRetido, ValorISSPagar, ValorPIS, ValorCofins, ValorCSSL, "
                                   "ValorIRRF, ValorINSS, ValorTotal, PreviaTransacaoServicoID, UnidadeOperacionalID, "
                                   "PreviaTransacaoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, false,
                    valores + QVariantList{qlonglong(id), qlonglong(calc::unidadeAtual()), qlonglong(p.id())});
            },
            &chave);
        if (passo == kSqlExecutado) gravada.transacaoServicoId = chave;
        return passo;
    });
    if (!r) return r;
    s = gravada;
    guardar(p.documento.servicos, s, &ServicoDocumento::transacaoServicoId);
    return r;
}

comum::Resultado excluirServicoPrevia(Previa& p, long plLinhaId, qint16 piPermissao)
{
    if (comum::Resultado r = podeGravarLinha(p, false); !r) return r;
    const comum::Resultado r = gravarComRecalculo(p, piPermissao, [&] {
        return gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ? AND "
                                            "PreviaTransacaoID = ?"),
                             piPermissao, false, {qlonglong(plLinhaId), qlonglong(p.id())});
    });
    if (r) retirar(p.documento.servicos, plLinhaId, &ServicoDocumento::transacaoServicoId);
    return r;
}

// --- installments typed by hand ---

bool vencimentoDuplicadoPrevia(long plPreviaId, const QDate& pdtVencimento, long plExceto)
{
    return calc::existeLinha(QStringLiteral("SELECT PreviaTransacaoParcelaID FROM PreviaTransacaoParcela WHERE "
                                            "PreviaTransacaoID = ? AND DataVencimento = ? AND PreviaTransacaoParcelaID "
                                            "<> ?"),
                             {qlonglong(plPreviaId), pdtVencimento, qlonglong(plExceto)});
}

comum::Resultado gravarParcelaPrevia(Previa& p, ParcelaVenda& pParcela, qint16 piPermissao)
{
    if (p.nova() || p.id() <= 0) return comum::Resultado::falha(kPreviaSemCabecalho);
    if (!pParcela.vencimento.isValid())
        return comum::Resultado::falha(QStringLiteral("O campo \"Vencimento\" precisa ser informado."),
                                       QStringLiteral("txtDataVencimento"));
    if (vencimentoDuplicadoPrevia(p.id(), pParcela.vencimento, pParcela.lancamentoId))
        return comum::Resultado::falha(kRegistroDuplicado, QStringLiteral("txtDataVencimento"));
    const double valor = centavos(pParcela.valor);
    int resultado = kSqlExecutado;
    if (pParcela.lancamentoId > 0) {
        resultado = gfExecutarSQL(QStringLiteral("UPDATE PreviaTransacaoParcela SET DataVencimento = ?, ValorParcela = "
                                                 "? WHERE PreviaTransacaoParcelaID = ? AND PreviaTransacaoID = ?"),
                                  piPermissao, false,
                                  {pParcela.vencimento, valor, qlonglong(pParcela.lancamentoId), qlonglong(p.id())});
    } else {
        resultado = gfInserirParcelaTransacao(p.cabecalho().data, p.id(), 0, pParcela.vencimento, valor, 0, 0, 0, {},
                                              piPermissao, 0, false, p.cabecalho().centroCustoId);
    }
    if (resultado != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
    p.parcelas = lerParcelasPrevia(p.id());
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

comum::Resultado excluirParcelaPrevia(Previa& p, long plParcelaId, qint16 piPermissao)
{
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoParcela WHERE "
                                         "PreviaTransacaoParcelaID = ? AND PreviaTransacaoID = ?"),
                          piPermissao, false, {qlonglong(plParcelaId), qlonglong(p.id())}));
    });
    if (!r) return r;
    p.parcelas = lerParcelasPrevia(p.id());
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

bool parcelasConferem(const QList<ParcelaVenda>& parcelas, double pdTotal)
{
    double soma = 0;
    for (const ParcelaVenda& p : parcelas) soma += p.valor;
    return textoTotal(soma) == textoTotal(pdTotal);
}

} // namespace pedidos
