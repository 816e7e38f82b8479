#include "transactions/escolha_produto_venda.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "calc/impostos_produto.h"
#include "calc/leitores.h"
#include "calc/leitores_documento.h"
#include "calc/natureza_impostos.h"
#include "calc/precos.h"
#include "common/avisos_adiados.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"

namespace transacoes {

namespace {

double d2Escolha(double v) { return gfArredondar(v, 2); }

// The ICMS value box shows four decimals under a single company ICMS percentage.
double arredondarICMS(double v) { return gfArredondar(v, gdPercentualICMS != -1 ? 4 : 2); }

} // namespace

double valorComDesconto(double pdPreco, double pdDesconto) { return d2Escolha(pdPreco - pdPreco * pdDesconto / 100.0); }

double descontoDoValor(double pdPreco, double pdValorUnitario)
{
    return pdPreco > pdValorUnitario ? d2Escolha(100.0 - pdValorUnitario / pdPreco * 100.0) : 0.0;
}

double descontoEspecialLinha(const ProdutoDocumento& l, RegraValorLinha r)
{
    const double lista = l.valorOriginal * l.quantidade;
    const double vendido = l.valorUnitario * l.quantidade;
    const double desconto =
        r.descontoArredondadoNoFim ? d2Escolha(lista - vendido) : d2Escolha(d2Escolha(lista) - d2Escolha(vendido));
    return gbImprimirDescontoEspecial && desconto > 0 ? desconto : 0;
}

double valorTotalLinha(const ProdutoDocumento& l, RegraValorLinha r)
{
    return d2Escolha(l.valorUnitario * l.quantidade + (r.valorComICMSST ? l.valorICMSST : 0));
}

QString textoNatureza(long plNaturezaId)
{
    if (plNaturezaId <= 0) return QString();
    return gfPegarCampoPorID(plNaturezaId, QStringLiteral("Natureza"), QStringLiteral("Codigo")) + QStringLiteral(" - ")
           + gfPegarCampoPorID(plNaturezaId, QStringLiteral("Natureza"), QStringLiteral("Descricao"));
}

void apontarNaturezaPrincipal(Venda& v)
{
    v.linha.naturezaId = v.cabecalho().naturezaId;
    v.linha.naturezaTexto = textoNatureza(v.cabecalho().naturezaId);
}

bool estoqueBloqueado(const Venda& v)
{
    return v.modo.saida() && v.linha.produtoId > 0 && gfPegarBloqueioVendaNegativa() && v.linha.estoque < 0;
}

DadosProdutoLinha lerDadosProdutoCabecalho(const CabecalhoVenda& c, bool pbSaida, long plEstadoUnidade, long plProdutoId)
{
    // An exit to another state than the unit's is taxed at the interstate rate.
    const bool interestadual =
        pbSaida && c.endereco.estadoId != 0 && plEstadoUnidade != 0 && c.endereco.estadoId != plEstadoUnidade;
    return lerDadosProdutoLinha(false, plProdutoId, c.pessoaId, c.transacaoId, c.grupoTabelaPrecoId,
                                c.endereco.estadoId, interestadual);
}

void aplicarTributosProduto(ProdutoDocumento& l, const DadosProdutoLinha& d)
{
    l.aliquotaIPI = d.aliquotaIPI;
    l.descontoBaseIPI = d2Escolha(d.descontoBaseIPI);
    l.descontoBaseICMS = d2Escolha(d.descontoBaseICMS);
    l.margem = d2Escolha(d.margem);
    if (d.aliquotaICMS) l.aliquotaICMS = *d.aliquotaICMS;
}

void calcularImpostosComputados(ProdutoDocumento& l, long plTransacaoId, long plEstadoId)
{
    ImpostosProduto i;
    i.valorUnitario = l.valorUnitario;
    i.quantidade = l.quantidade;
    i.aliquotaIPI = l.aliquotaIPI;
    i.descontoBaseICMS = l.descontoBaseICMS;
    i.descontoBaseIPI = l.descontoBaseIPI;
    i.aliquotaICMS = l.aliquotaICMS;
    i.margem = l.margem;
    calcularImpostosProduto(i, lerContextoImpostosProduto(plTransacaoId, l.produtoId, plEstadoId, i.margem));
    const double bruto = l.valorUnitario * l.quantidade;
    l.baseICMS = d2Escolha(i.baseICMS);
    l.baseICMSST = d2Escolha(i.baseICMSST);
    l.valorICMSST = d2Escolha(i.valorICMSST);
    l.margem = i.margem;
    l.baseIPI = d2Escolha(bruto - bruto * l.descontoBaseIPI / 100.0);
    if (!l.valorIPI) l.valorIPI = d2Escolha(i.valorIPI);
    if (!l.valorICMS) l.valorICMS = arredondarICMS(i.valorICMS);
}

EscolhaProduto escolherProduto(Venda& v, long plProdutoId, OrigemProduto origem, const PerguntasVenda& p)
{
    LinhaProdutoVenda& l = v.linha;
    const CabecalhoVenda& c = v.cabecalho();
    l.descricaoComplementar.clear();
    gsParametro4.clear();
    l.produtoId = plProdutoId;
    l.codigo = gfPegarCodigoProduto(plProdutoId);
    l.descricao = gfPegarCampoPorID(plProdutoId, QStringLiteral("Produto"), QStringLiteral("Descricao"));

    if (gfVerificarNotaFiscalTerceiro(c.transacaoId)) {
        // The other party's invoice brings its own prices: only the variant is asked for.
        if (origem == OrigemProduto::Lista && gfVerificarGradeProduto(plProdutoId)) {
            double preco = 0;
            const long grade = p.escolherGrade ? p.escolherGrade(plProdutoId, l.descricao.toUpper(), 0, preco) : 0;
            if (grade <= 0) return EscolhaProduto::GradeAbandonada;
            l.gradeId = grade;
            l.gradeDescricao =
                gfPegarCampoPorID(grade, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper();
            l.valorUnitario = 0;
        }
    } else {
        const DadosProdutoLinha d = lerDadosProdutoCabecalho(c, v.modo.saida(), v.estadoUnidade, plProdutoId);
        double preco = d.preco;
        if (d.produtoExiste && d.temGrade) {
            const long grade =
                p.escolherGrade ? p.escolherGrade(plProdutoId, d.descricao.toUpper(), c.grupoTabelaPrecoId, preco) : 0;
            if (grade <= 0) return EscolhaProduto::GradeAbandonada;
            l.gradeId = grade;
            l.gradeDescricao =
                gfPegarCampoPorID(grade, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper();
        }
        if (d.produtoExiste && d.pedeDescricaoComplementar && p.descricaoComplementar)
            l.descricaoComplementar =
                p.descricaoComplementar(QStringLiteral("[ ") + d.codigo + QStringLiteral(" ]") + d.descricao);
        l.pedeDescricaoComplementar = d.pedeDescricaoComplementar;
        aplicarTributosProduto(l, d);
        // The line goes on at 0 %, which the clerk may type over; it is never 0 without a word.
        if (d.aliquotaProdutoAusente)
            comum::mostrarAviso(textoAliquotaProdutoAusente(plProdutoId, c.endereco.estadoId), ui::Icone::Exclamacao,
                                gsUsuario);
        l.valorOriginal = preco;
        if (origem == OrigemProduto::Compativel) l.valorUnitario = preco;
    }

    if (v.modo.saida() && origem != OrigemProduto::Compativel) {
        l.descontoCliente = d2Escolha(gfPegarDescontoCliente(plProdutoId, c.pessoaId));
        l.descontoConcedido = l.descontoCliente;
        l.valorUnitario =
            l.descontoCliente > 0 ? valorComDesconto(l.valorOriginal, l.descontoCliente) : l.valorOriginal;
    }
    l.estoque = p.saldoEstoque ? p.saldoEstoque(plProdutoId) : gfCalcularEstoqueAteData(plProdutoId, gdtDataTrabalho);
    l.centroCustoId = gfPegarCentroCustoProduto(plProdutoId);
    if (estoqueBloqueado(v)) return EscolhaProduto::SemEstoque;
    apontarNaturezaPrincipal(v);
    return EscolhaProduto::Escolhida;
}

QList<MoedaProduto> lerMoedasProduto(long plProdutoId)
{
    QList<MoedaProduto> moedas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT M.MoedaID, M.Descricao FROM ProdutoMoeda PM INNER JOIN Moeda M ON M.MoedaID = PM.MoedaID "
            "WHERE PM.ProdutoID = ? ORDER BY M.Descricao"),
        {qlonglong(plProdutoId)});
    for (; !rs.eof(); rs.moveNext()) moedas.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return moedas;
}

ValorMoeda lerValorOutraMoeda(long plSenso, long plProdutoId, long plMoedaId)
{
    ValorMoeda m;
    {
        db::Recordset rs =
            goConexao->consultar(QStringLiteral(
                                     "SELECT PM.QuantidadeMoeda, M.Simbolo FROM ProdutoMoeda PM INNER JOIN Moeda M ON "
                                     "M.MoedaID = PM.MoedaID WHERE PM.ProdutoID = ? AND PM.MoedaID = ?"),
                                 {qlonglong(plProdutoId), qlonglong(plMoedaId)});
        if (!rs.eof()) {
            m.encontrado = true;
            m.simbolo = rs["Simbolo"].toString().trimmed();
            if (plSenso == kSaida) m.valorUnitario = rs["QuantidadeMoeda"].toDouble();
        }
    }
    gfPegarCotacaoMoeda(plMoedaId, m.dataCotacao, m.cotacao);
    return m;
}

bool produtoDuplicado(const Venda& v)
{
    QString sql =
        QStringLiteral("SELECT TransacaoProdutoID FROM TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?");
    QVariantList p{qlonglong(v.cabecalho().transacaoId), qlonglong(v.linha.produtoId)};
    if (v.linha.transacaoProdutoId > 0) {
        sql += QStringLiteral(" AND TransacaoProdutoID <> ?");
        p << qlonglong(v.linha.transacaoProdutoId);
    }
    if (v.linha.gradeId > 0) {
        sql += QStringLiteral(" AND ProdutoGradeID = ?");
        p << qlonglong(v.linha.gradeId);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof();
}

bool limiteItensAtingido(const Venda& v, long& plMaximo)
{
    plMaximo = gfPegarNumeroMaximoItens(1);
    if (v.linha.transacaoProdutoId > 0) return false;
    const long linhas =
        calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"),
                            {qlonglong(v.cabecalho().transacaoId)})
            .toLongLong();
    return linhas >= plMaximo;
}

bool cfopConfereComUF(const Venda& v)
{
    const QString texto = v.linha.naturezaTexto.trimmed();
    const QChar digito = texto.isEmpty() ? QChar() : texto.at(0);
    const long estado = v.cabecalho().endereco.estadoId;
    if (digito == QLatin1Char('1') || digito == QLatin1Char('5')) return estado == v.estadoUnidade;
    if (digito == QLatin1Char('2') || digito == QLatin1Char('6')) return estado != v.estadoUnidade;
    if (digito == QLatin1Char('3') || digito == QLatin1Char('7'))
        return v.cabecalho().endereco.uf.trimmed().toUpper() == QLatin1String("EX");
    return true;
}

bool completarImpostosLinha(Venda& v, const PerguntasVenda& p, bool pbEscolherSeries)
{
    LinhaProdutoVenda& l = v.linha;
    if (l.moedaId) l.valorUnitario = gfArredondar(l.cotacao * l.valorOutraMoeda, 10);
    if (v.modo.saida()) {
        if (pbEscolherSeries && gfVerificarSerieProduto(l.produtoId)) {
            const auto series = p.escolherSeries
                                    ? p.escolherSeries(l.codigo + QStringLiteral(" - ") + l.descricao, l.produtoId,
                                                       long(l.quantidade), v.cabecalho().pessoaId)
                                    : std::nullopt;
            if (!series || series->ids.isEmpty()) return false;
            l.seriesIds = series->ids;
            l.seriesNumeros = series->numeros;
        }
        if (!l.basesDigitadas) {
            calcularImpostosComputados(l, v.cabecalho().transacaoId, v.cabecalho().endereco.estadoId);
            return true;
        }
    }
    // Typed bases: the values always follow them.
    l.valorICMS = l.baseICMS * l.aliquotaICMS / 100.0;
    l.valorIPI = l.baseIPI * l.aliquotaIPI / 100.0;
    return true;
}

void definirTributacaoLinha(Venda& v)
{
    LinhaProdutoVenda& l = v.linha;
    l.tributacaoPISId = l.tributacaoCOFINSId = l.tributacaoIPIId = l.tributacaoIPIEnqId = 0;
    gfPegarTributacaoNatureza(l.naturezaId, l.tributacaoPISId, l.tributacaoCOFINSId, l.tributacaoIPIId,
                              l.tributacaoIPIEnqId);
    l.situacaoICMS = gfPegarSituacaoTributariaProduto(l.produtoId, v.cabecalho().endereco.estadoId);
    if (!l.situacaoICMS.isEmpty()) return;
    // A web order's items are made inside its save: the note waits for the rollback or commit.
    comum::mostrarAviso(QStringLiteral("Situação tributário (ICMS) do item não esta cadastrada. O sistema vai lançar "
                                       "como tributável, acesse a tela de Dados Complementares e altere quando "
                                       "necessário."),
                        ui::Icone::Critico, gsUsuario);
    l.situacaoICMS = gfSituacaoICMSPorCSOSN() ? QStringLiteral("0101") : QStringLiteral("000");
}

} // namespace transacoes
