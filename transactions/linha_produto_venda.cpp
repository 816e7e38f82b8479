#include "transactions/linha_produto_venda.h"

#include "calc/consultas.h"
#include "calc/difal.h"
#include "calc/estoque.h"
#include "calc/leitores.h"
#include "calc/natureza_impostos.h"
#include "calc/pis_cofins.h"
#include "calc/totais.h"
#include "common/mes_fechado.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/literais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/colunas_linha.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/fiscais_linha.h"
#include "transactions/indicador_ie.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/transporte_venda.h"
#include "transactions/valores_parametro.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <cmath>

namespace transacoes {

namespace {

// Most values reach a line already at their decimals (the sources' stored cents, typed prices):
// a value that is the nearest double to its own rounding is what the rounding gives, so the
// decimal rounding, a text round trip, runs only for the others.
bool jaEmCasasLinha(double v, int casas)
{
    static constexpr double kEscalas[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (casas < 0 || casas > 6 || !(std::fabs(v) < 1e8)) return false;
    const double f = kEscalas[casas];
    return std::round(v * f) / f == v;
}
double arredondarLinha(double v, int casas)
{
    if (v == 0) return 0.0;
    return jaEmCasasLinha(v, casas) ? v : gfArredondar(v, casas);
}
QVariant casasDaLinha(double v, int casas)
{
    if (v == 0) return 0.0;
    return jaEmCasasLinha(v, casas) ? v : gfFormatarNumeroCasasSQL(v, casas).toDouble();
}
QVariant valorLinha2(double v) { return arredondarLinha(v, 2); }

} // namespace

// Each reading below gives what the routine it stands for gives, called with the same
// arguments; only the repetition across the lines is saved.
struct LeiturasDocumentoVenda::Dados {
    std::optional<long> optante;
    std::optional<bool> regimeNormal;
    std::optional<int> fonteTributos;
    std::optional<bool> calcularDifal;
    std::optional<int> casasUnitario, casasQuantidade;
    QHash<long, bool> zonaFranca;
    QHash<long, ImpostosNatureza> impostosNatureza;
    QHash<long, bool> naturezaSemTributos;
    QHash<long, std::array<long, 4>> tributacaoNatureza; // PIS, COFINS, IPI, IPI framing
    QHash<long, QString> codigoEnquadramento;
    QHash<long, QString> cfop;
    QHash<long, AliquotasEstadoDIFAL> aliquotasEstado;
    QHash<long, QString> cest; // by product
    QSet<long> produtosLidos;  // read at once: those without FCI rows need no reading
    QSet<long> produtosComFCI;
    long proximaChaveLinha = 0; // after a line written by this save
    long transacaoAberta = -1;  // the document whose month this save found open
    QString insercaoLinha;      // the line insert's statement, the same for every line

    template <typename T, typename Ler>
    static T lembrar(std::optional<T>& v, Ler ler)
    {
        if (!v) v = ler();
        return *v;
    }
    template <typename T, typename Ler>
    static T lembrar(QHash<long, T>& m, long chave, Ler ler)
    {
        const auto it = m.constFind(chave);
        if (it != m.constEnd()) return *it;
        return *m.insert(chave, ler());
    }

    long optanteSimples()
    {
        return lembrar(optante, [] { return gfPegarOptanteSimplesFederal(); });
    }
    bool areaLivreComercio(long n)
    {
        return lembrar(zonaFranca, n, [n] { return gfPegarAreaLivreComercio(n); });
    }
    PisCofinsLinha pisCofins(long n, double valorLinha)
    {
        const ImpostosNatureza i =
            lembrar(impostosNatureza, n, [n] { return lerImpostosNatureza(n).value_or(ImpostosNatureza{}); });
        return calcularPisCofins(valorLinha, i, lembrar(regimeNormal, [] { return calc::regimeNormal(); }));
    }
    // gfCalcularTributosAproximados for a product line; the sources that read the product
    // (3 and 4) read it for each line.
    int tributosAproximados(int& fonte, long produto, double valorLinha, double& percentual, double& valor,
                            long natureza, int origem)
    {
        fonte = lembrar(fonteTributos,
                        [] { return calc::campoConfiguracao(QStringLiteral("LeiTransparenciaFiscal")).toInt(); });
        if (fonte == 3 || fonte == 4)
            return gfCalcularTributosAproximados(fonte, produto, valorLinha, percentual, valor, natureza, origem, 0);
        const bool desliga = lembrar(naturezaSemTributos, natureza, [natureza] {
            return calc::primeiroValor(QStringLiteral(
                                           "SELECT LeiTransparenciaFiscal FROM Natureza WHERE NaturezaID = ?"),
                                       {qlonglong(natureza)})
                       .toLongLong()
                   != 0;
        });
        if (desliga) return kTributosNaoAplicados;
        if (fonte == 1) {
            percentual = 0;
            valor = 0;
            return kTributosNaoAplicados;
        }
        return fonte == 2 ? kTributosPeloChamador : kTributosCalculados;
    }
    std::array<long, 4> tributacao(long n)
    {
        return lembrar(tributacaoNatureza, n, [n] {
            std::array<long, 4> t{0, 0, 0, 126};
            gfPegarTributacaoNatureza(n, t[0], t[1], t[2], t[3]);
            return t;
        });
    }
    QString enquadramento(long id)
    {
        return lembrar(codigoEnquadramento, id, [id] {
            return gfPegarCampoPorChave(id, QStringLiteral("Codigo"), QStringLiteral("TributacaoIPIEnq"),
                                        QStringLiteral("TributacaoIPIEnqId"));
        });
    }
    QString cfopNatureza(long n)
    {
        return lembrar(cfop, n, [n] {
            return gfExtrairNumeros(gfPegarCampoPorID(n, QStringLiteral("Natureza"), QStringLiteral("Codigo")));
        });
    }
    bool difalLigado()
    {
        return lembrar(calcularDifal, [] { return gfPegarCalcularDIFAL(); });
    }
    AliquotasEstadoDIFAL aliquotasDifal(long estado)
    {
        return lembrar(aliquotasEstado, estado, [estado] { return lerAliquotasEstadoDIFAL(estado); });
    }
    QString cestProduto(long produto)
    {
        return lembrar(cest, produto, [produto] {
            const long ncm =
                gfPegarCampoPorID(produto, QStringLiteral("Produto"), QStringLiteral("ClassificacaoFiscalID")).toLong();
            return ncm > 0 ? gfPegarCampoPorID(ncm, QStringLiteral("ClassificacaoFiscal"), QStringLiteral("CodigoCEST"))
                           : QString();
        });
    }
    QString fci(long produto, double& percentual, QDate& verificacao, QString& hora)
    {
        if (produtosLidos.contains(produto) && !produtosComFCI.contains(produto)) {
            percentual = 0;
            verificacao = QDate(1900, 1, 1);
            hora.clear();
            return {};
        }
        return gfPegarDadosFCI(produto, percentual, verificacao, hora);
    }
    QVariant unitario(double v)
    {
        return casasDaLinha(v, lembrar(casasUnitario, [] { return gfCasasValorUnitario(); }));
    }
    QVariant quantidade(double v)
    {
        return casasDaLinha(v, lembrar(casasQuantidade, [] { return gfCasasQuantidade(); }));
    }
};

LeiturasDocumentoVenda::LeiturasDocumentoVenda() : d_(std::make_unique<Dados>()) {}
LeiturasDocumentoVenda::~LeiturasDocumentoVenda() = default;

void LeiturasDocumentoVenda::lerProdutosDasTransacoes(const QList<long>& plTransacoes)
{
    if (plTransacoes.isEmpty()) return;
    const QString marcadores = QStringLiteral("?") + QStringLiteral(", ?").repeated(plTransacoes.size() - 1);
    QVariantList ids;
    for (long id : plTransacoes) ids << qlonglong(id);
    const QString produtos =
        QStringLiteral("SELECT ProdutoID FROM TransacaoProduto WHERE TransacaoID IN (%1)").arg(marcadores);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT P.ProdutoID, P.ClassificacaoFiscalID, C.ClassificacaoFiscalID, C.CodigoCEST FROM "
                       "Produto P LEFT JOIN ClassificacaoFiscal C ON C.ClassificacaoFiscalID = "
                       "P.ClassificacaoFiscalID WHERE P.ProdutoID IN (%1)")
            .arg(produtos),
        ids);
    for (; !rs.eof(); rs.moveNext()) {
        const long produto = long(rs.campo(0).toLongLong());
        // As the two single readings find it: no classification, or one without its row, has no CEST.
        const bool temCest = rs.campo(1).toString().toLong() > 0 && !rs.campo(2).isNull();
        d_->cest.insert(produto, temCest ? rs.campo(3).toString() : QString());
        d_->produtosLidos.insert(produto);
    }
    rs.fechar();
    db::Recordset fci = goConexao->consultar(
        QStringLiteral("SELECT DISTINCT ProdutoID FROM FCIApuracao WHERE FCINumeroControle IS NOT NULL AND ProdutoID "
                       "IN (%1)")
            .arg(produtos),
        ids);
    for (; !fci.eof(); fci.moveNext()) d_->produtosComFCI.insert(long(fci.campo(0).toLongLong()));
}

namespace {

double d2Linha(double v) { return arredondarLinha(v, 2); }

// What a line's save works on: the document, the line and the permission of the screen.
struct GravacaoLinha {
    GravacaoLinha(DocumentoVenda& pd, ProdutoDocumento& pl, qint16 piPermissao,
                  LeiturasDocumentoVenda* pLeituras = nullptr)
        : d(pd), l(pl), permissao(piPermissao), leituras(pLeituras)
    {}
    DocumentoVenda& d;
    ProdutoDocumento& l;
    qint16 permissao;
    LeiturasDocumentoVenda* leituras; // the whole document's, or none: the line reads its own
    mutable std::unique_ptr<LeiturasDocumentoVenda> proprias;
    LeiturasDocumentoVenda::Dados& lidos() const
    {
        if (leituras) return leituras->dados();
        if (!proprias) proprias = std::make_unique<LeiturasDocumentoVenda>();
        return proprias->dados();
    }
};
QVariant v5(double v) { return arredondarLinha(v, 5); }
constexpr int kColunasInsercaoLinha = 64; // room for the insert's values
QVariant chaveLinha(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }

// What the statement writes, computed from the line as the check left it.
struct ValoresLinha {
    double bruto = 0;
    PisCofinsLinha pisCofins;
    bool regimeNormal = true;
    bool zonaFranca = false;
    double icms = 0;
    double ipi = 0;
    double desconto = 0;
    double total = 0;
    double aliquotaImpostos = 0;
    double valorImpostos = 0;
    double baseICMS = 0;
    double baseIPI = 0;
};

ValoresLinha calcularValores(const GravacaoLinha& g)
{
    const ProdutoDocumento& l = g.l;
    ValoresLinha r;
    r.bruto = valorTotalLinha(l);
    LeiturasDocumentoVenda::Dados& lidos = g.lidos();
    r.zonaFranca = lidos.areaLivreComercio(l.naturezaId);
    // An untaxed line (exempt, not taxed, suspended) carries no ICMS base nor ICMS; in the
    // free zone the ICMS computed is the relief.
    const bool semBase = icmsSemBase(l.situacaoICMS);
    r.icms = semBase && !r.zonaFranca ? 0 : l.valorICMS.value_or(0);
    r.ipi = l.valorIPI.value_or(0);
    r.regimeNormal = lidos.optanteSimples() == 3;
    r.pisCofins = lidos.pisCofins(l.naturezaId, r.bruto);
    r.desconto = descontoEspecialLinha(l);
    int fonte = 0;
    double percentual = 0, valor = 0;
    const int resultado = lidos.tributosAproximados(fonte, l.produtoId, r.bruto, percentual, valor,
                                                    g.d.cabecalho.naturezaId, l.situacaoICMS.left(1).toInt());
    if (fonte == 3 || fonte == 4) {
        r.aliquotaImpostos = percentual;
        r.valorImpostos = valor;
    }
    // The free-zone ICMS relief is the line's relief (ValorICMSDes), not a discount: the
    // buyer owes the goods less the relief, once.
    r.total = r.zonaFranca ? d2Linha(r.bruto - d2Linha(r.icms)) : r.bruto;
    if (l.somasFontes) r.total = d2Linha(l.somasFontes->total);
    if (fonte == 2 && resultado != kTributosNaoAplicados) {
        const double sn = r.regimeNormal ? 0 : r.pisCofins.valorSN;
        const double pis = r.regimeNormal ? r.pisCofins.valorPIS : 0;
        const double cofins = r.regimeNormal ? r.pisCofins.valorCOFINS : 0;
        r.valorImpostos = d2Linha(pis + cofins + sn + r.icms + r.ipi);
        r.aliquotaImpostos = r.total > 0 ? d2Linha(r.valorImpostos * 100.0 / r.total) : 0;
    }
    if (l.basesDigitadas && !semBase) {
        r.baseICMS = l.baseICMS;
        r.baseIPI = l.baseIPI;
    } else {
        r.baseICMS = r.icms > 0 && !r.zonaFranca ? l.baseICMS : 0;
        r.baseIPI = r.ipi > 0 ? l.baseIPI : (l.basesDigitadas ? l.baseIPI : 0);
    }
    return r;
}

// The line's DIFAL on the value of the goods with their IPI (zeros outside 6107/6108).
ResultadoDIFAL calcularDifal(const GravacaoLinha& g, const ValoresLinha& r, double despesas)
{
    const ProdutoDocumento& l = g.l;
    const CabecalhoVenda& c = g.d.cabecalho;
    ResultadoDIFAL d;
    LeiturasDocumentoVenda::Dados& lidos = g.lidos();
    const QString cfop = lidos.cfopNatureza(l.naturezaId);
    if (cfop == QLatin1String("6107") || cfop == QLatin1String("6108")) {
        double base = -1;
        if (lidos.difalLigado()) {
            base = r.total + r.ipi + despesas;
        } else {
            bool pessoaFisica = false;
            if (gfObterIndIEDest(c.pessoaId, c.ufDestinatario, pessoaFisica) == 9 && pessoaFisica) base = 0;
        }
        if (base >= 0) d = calcularDIFAL(base, lidos.aliquotasDifal(c.endereco.estadoId), c.data.year(), 0);
    }
    return d;
}

// The line's tax data that follow its product and nature, into the line.
void calcularFiscais(const GravacaoLinha& g, const ValoresLinha& r, double despesas = 0)
{
    ProdutoDocumento& l = g.l;
    const CabecalhoVenda& c = g.d.cabecalho;
    LeiturasDocumentoVenda::Dados& lidos = g.lidos();
    l.cest = lidos.cestProduto(l.produtoId);
    l.tributacaoIPIEnqId = lidos.tributacao(c.naturezaId)[3];
    if (l.tributacaoIPIEnqId == 0) l.tributacaoIPIEnqId = 126;
    l.ipiCodigoEnquadramento = lidos.enquadramento(l.tributacaoIPIEnqId);
    l.difal = calcularDifal(g, r, despesas);
    double percentual = 0;
    QDate verificacao;
    QString hora;
    l.fciNumero = lidos.fci(l.produtoId, percentual, verificacao, hora);
    // A product without imported content carries none of its data.
    const bool fci = !l.fciNumero.isEmpty();
    l.fciData = fci && verificacao != QDate(1900, 1, 1) ? verificacao : QDate();
    l.fciHora = fci ? hora : QString();
    l.fciPercentual = fci ? std::optional<double>(percentual) : std::nullopt;
}

// The columns every write of the line sets, with their values; the names only when n is given
// (a statement already built knows them: every column below is always written).
void colunasComuns(const GravacaoLinha& g, const ValoresLinha& r, QStringList* n, QVariantList& p)
{
    const ProdutoDocumento& l = g.l;
    ColunasGravacao col(TabelaLinha::Transacao, n, p);
    using C = CampoLinha;
    const bool real = !l.moedaId;
    const PisCofinsLinha& pc = r.pisCofins;
    col(C::Produto, qlonglong(l.produtoId));
    col(C::DescricaoComplementar, textoOuNulo(l.descricaoComplementar));
    col(C::Grade, chaveLinha(l.gradeId));
    col(C::Natureza, chaveLinha(l.naturezaId));
    col(C::CentroCusto, chaveLinha(l.centroCustoId > 0 ? l.centroCustoId : g.d.cabecalho.centroCustoId));
    col("ValorTotal", r.total);
    LeiturasDocumentoVenda::Dados& lidos = g.lidos();
    col(C::ValorUnitario, lidos.unitario(l.valorUnitario));
    col(C::Quantidade, lidos.quantidade(l.quantidade));
    col(C::AliquotaICMS, v5(l.aliquotaICMS));
    col("ValorDesconto", r.desconto);
    col(C::ValorICMS, r.zonaFranca ? QVariant(0) : v5(r.icms));
    col(C::AliquotaIPI, valorLinha2(l.aliquotaIPI));
    col(C::ValorIPI, valorLinha2(r.ipi));
    col(C::Margem, valorLinha2(l.margem));
    col(C::Moeda, real ? QVariant() : QVariant(qlonglong(*l.moedaId)));
    col(C::Cotacao, real ? QVariant() : valorLinha2(l.cotacao));
    col(C::DataCotacao, real || !l.dataCotacao.isValid() ? QVariant() : QVariant(l.dataCotacao));
    col(C::ValorOutraMoeda, real ? QVariant() : valorLinha2(l.valorOutraMoeda));
    col(C::ValorOriginal, lidos.unitario(l.valorOriginal));
    col(C::DescontoCliente, valorLinha2(l.descontoCliente));
    col(C::DescontoConcedido, valorLinha2(l.descontoConcedido));
    col("AliquotaImpostos", valorLinha2(r.aliquotaImpostos));
    col("ValorImpostos", valorLinha2(r.valorImpostos));
    col(C::BaseICMS, valorLinha2(r.baseICMS));
    col(C::BaseIPI, valorLinha2(r.baseIPI));
    col(C::BaseICMSST, valorLinha2(l.baseICMSST));
    col(C::ValorICMSST, valorLinha2(l.valorICMSST));
    const bool normal = r.regimeNormal;
    PisCofinsLinha valores = pc;
    double baseSN = r.bruto;
    if (const std::optional<SomasFontesLinha>& f = l.somasFontes) {
        valores.basePIS = f->pisBase;
        valores.aliquotaPIS = f->pisAliquota;
        valores.valorPIS = f->pisValor;
        valores.baseCOFINS = f->cofinsBase;
        valores.aliquotaCOFINS = f->cofinsAliquota;
        valores.valorCOFINS = f->cofinsValor;
        valores.aliquotaSNTotal = f->snAliquota;
        valores.valorSN = f->snValor;
        baseSN = f->snBase;
    }
    col("PISBase", normal ? valorLinha2(valores.basePIS) : QVariant(0));
    col("PISAliquota", normal ? valorLinha2(valores.aliquotaPIS) : QVariant(0));
    col("PISValor", normal ? valorLinha2(valores.valorPIS) : QVariant(0));
    col("COFINSBase", normal ? valorLinha2(valores.baseCOFINS) : QVariant(0));
    col("COFINSAliquota", normal ? valorLinha2(valores.aliquotaCOFINS) : QVariant(0));
    col("COFINSValor", normal ? valorLinha2(valores.valorCOFINS) : QVariant(0));
    col("SimplesNacionalBase", normal ? QVariant(0) : valorLinha2(baseSN));
    col("SimplesNacionalAliquota", normal ? QVariant(0) : valorLinha2(valores.aliquotaSNTotal));
    col("SimplesNacionalValor", normal ? QVariant(0) : valorLinha2(valores.valorSN));
    col("SNAliquotaICMS", normal ? QVariant(0) : valorLinha2(pc.aliquotaSNICMS));
    col("SNValorICMS", normal ? QVariant(0) : valorLinha2(pc.valorSNICMS));
}

// The columns that follow the product and the nature: written by the insert, and by an
// update that changed either.
void colunasFiscais(const GravacaoLinha& g, QStringList* n, QVariantList& p)
{
    const ProdutoDocumento& l = g.l;
    ColunasGravacao col(TabelaLinha::Transacao, n, p);
    using C = CampoLinha;
    col(C::SituacaoICMS, textoOuNulo(l.situacaoICMS));
    col(C::TributacaoPIS, qlonglong(l.tributacaoPISId));
    col(C::TributacaoCOFINS, qlonglong(l.tributacaoCOFINSId));
    col(C::TributacaoIPI, qlonglong(l.tributacaoIPIId));
    colunasFiscaisLinha(l, n, p);
}

QVariantList idsDasSeries(const ProdutoDocumento& l)
{
    QVariantList ids;
    for (const QString& s : l.seriesIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) ids << s.trimmed().toLongLong();
    return ids;
}

// The chosen serials are claimed here, under the write lock: one another transaction took
// since the picker listed it (or one of another product) refuses the save, naming them.
comum::Resultado recusarSeriesTomadas(const GravacaoLinha& g)
{
    const QVariantList ids = idsDasSeries(g.l);
    if (ids.isEmpty()) return comum::Resultado::sucesso();
    const QString marcadores = QStringLiteral("?") + QStringLiteral(", ?").repeated(ids.size() - 1);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NumeroSerie FROM ProdutoSerie WHERE ProdutoSerieID IN (%1) AND ((TransacaoID > 0 AND "
                       "TransacaoID <> ?) OR ProdutoID <> ?) ORDER BY NumeroSerie")
            .arg(marcadores),
        ids + QVariantList{qlonglong(g.d.cabecalho.transacaoId), qlonglong(g.l.produtoId)});
    QStringList tomadas;
    for (; !rs.eof(); rs.moveNext()) tomadas << rs.campo(0).toString();
    if (tomadas.isEmpty()) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(kSerieDeOutraTransacao + tomadas.join(QLatin1Char('/')) + QLatin1Char('.'),
                                     comum::Caixa::Aviso);
}

// The transaction's serials of the line's product released, the chosen ones tied to it with
// the party and the date: inside the line's database transaction, so that a failure never
// leaves sold serials tied to nothing.
int amarrarSeries(const GravacaoLinha& g)
{
    const ProdutoDocumento& l = g.l;
    const CabecalhoVenda& c = g.d.cabecalho;
    int r = gfExecutarSQL(QStringLiteral(
                              "UPDATE ProdutoSerie SET TransacaoID = Null WHERE TransacaoID = ? AND ProdutoID = ?"),
                          g.permissao, false, {qlonglong(c.transacaoId), qlonglong(l.produtoId)});
    const QVariantList ids = idsDasSeries(l);
    if (r == kSqlExecutado && !ids.isEmpty()) {
        const QString marcadores = QStringLiteral("?") + QStringLiteral(", ?").repeated(ids.size() - 1);
        r = gfExecutarSQL(QStringLiteral("UPDATE ProdutoSerie SET TransacaoID = ?, PessoaID = ?, DataVenda = ? WHERE "
                                         "ProdutoSerieID IN (%1)")
                              .arg(marcadores),
                          g.permissao, false,
                          QVariantList{qlonglong(c.transacaoId), qlonglong(c.pessoaId), c.data} + ids);
    }
    return r;
}

// The serials noted in the header's additional data (saved with the next header save).
void anotarSeries(GravacaoLinha& g)
{
    CabecalhoVenda& c = g.d.cabecalho;
    if (!c.outrasInformacoes.isEmpty()) c.outrasInformacoes += QStringLiteral("\r\n");
    c.outrasInformacoes +=
        QStringLiteral("Produto: ") + g.l.codigo + QStringLiteral(" - Número de Série: ") + g.l.seriesNumeros;
}

// Totals, goods held by third parties and installments after the line's write; then the
// credit limit, which sees the installments just written. The chosen serials are tied in
// the same database transaction.
comum::Resultado concluirLinha(GravacaoLinha& g, int resultado)
{
    if (resultado == kSqlExecutado && !g.l.seriesIds.isEmpty()) {
        if (comum::Resultado livres = recusarSeriesTomadas(g); !livres) return livres;
        resultado = amarrarSeries(g);
    }
    if (resultado == kSqlExecutado) resultado = atualizarDocumento(g.d, g.permissao, false, true, &g.l);
    if (resultado != kSqlExecutado) return resultadoDoPasso(resultado);
    // A refusal goes back to the window, which shows it after the rollback.
    if (comum::Resultado limite = recusaLimiteCredito(g.d.cabecalho.pessoaId); !limite) return limite;
    return comum::Resultado::sucesso();
}

comum::Resultado inserirLinha(GravacaoLinha& g)
{
    if (!transacaoDaUnidade(g.d.cabecalho.transacaoId)) return concluirLinha(g, kSqlErro);
    return concluirLinha(g, msInserirProdutoPacote(g.d, g.l, g.permissao));
}

// The stored line's row rewritten from the line; pbManterDesconto keeps the special discount
// the row holds (a change of every line's value at once is no discount on the list price).
int escreverAlteracao(GravacaoLinha& g, bool pbManterDesconto)
{
    if (!exigirTransacaoAberta(g.d.cabecalho.transacaoId, {})) return kSqlErro;
    const ProdutoDocumento& l = g.l;
    const ValoresLinha r = calcularValores(g);
    QStringList nomes;
    QVariantList valores;
    colunasComuns(g, r, &nomes, valores);
    if (pbManterDesconto) {
        const qsizetype i = nomes.indexOf(QStringLiteral("ValorDesconto"));
        nomes.removeAt(i);
        valores.removeAt(i);
    }
    nomes << QStringLiteral("ValorICMSZFM") << QStringLiteral("ValorICMSDes");
    valores << (r.zonaFranca ? v5(r.icms) : QVariant(0)) << (r.zonaFranca ? v5(r.icms) : QVariant(0));
    // The tax data stay as the tax-details window left them, unless they belong to
    // another product or nature now.
    db::Recordset gravada =
        goConexao->consultar(QStringLiteral(
                                 "SELECT %1, TP.ValorTotal, TP.ValorFrete, TP.ValorSeguro, TP.ValorOutrasDespesas FROM "
                                 "TransacaoProduto TP WHERE TP.TransacaoProdutoID = ?")
                                 .arg(selecaoLinha(TabelaLinha::Transacao, QStringLiteral("TP"),
                                                   {CampoLinha::Produto, CampoLinha::Natureza, CampoLinha::ValorIPI})),
                             {qlonglong(l.transacaoProdutoId)});
    ProdutoDocumento antes;
    if (!gravada.eof())
        lerCamposLinha(gravada, TabelaLinha::Transacao,
                       {CampoLinha::Produto, CampoLinha::Natureza, CampoLinha::ValorIPI}, antes);
    const bool mudou = gravada.eof() || antes.produtoId != l.produtoId || antes.naturezaId != l.naturezaId;
    // The DIFAL stands on the line's value: a new quantity, price or discount computes
    // it again; an edit that keeps the value keeps what the tax-details window typed.
    const bool valorMudou = !gravada.eof()
                            && (d2Linha(gravada["ValorTotal"].toDouble()) != r.total
                                || d2Linha(antes.valorIPI.value_or(0)) != d2Linha(r.ipi));
    const double despesas = gravada.eof() ? 0
                                          : d2Linha(gravada["ValorFrete"].toDouble() + gravada["ValorSeguro"].toDouble()
                                                    + gravada["ValorOutrasDespesas"].toDouble());
    gravada.fechar();
    if (mudou) {
        calcularFiscais(g, r, despesas);
        colunasFiscais(g, &nomes, valores);
    } else if (valorMudou) {
        g.l.difal = calcularDifal(g, r, despesas);
        colunasDifalLinha(g.l.difal, &nomes, valores);
    }
    valores << qlonglong(l.transacaoProdutoId) << qlonglong(g.d.cabecalho.transacaoId);
    return gfExecutarSQL(QStringLiteral(
                             "UPDATE TransacaoProduto SET %1 = ? WHERE TransacaoProdutoID = ? AND TransacaoID = ?")
                             .arg(nomes.join(QStringLiteral(" = ?, "))),
                         g.permissao, true, valores);
}

comum::Resultado alterarLinha(GravacaoLinha& g)
{
    if (!transacaoDaUnidade(g.d.cabecalho.transacaoId)) return concluirLinha(g, kSqlErro);
    return concluirLinha(g, escreverAlteracao(g, false));
}

// After the commit: the serials noted in the additional data (unless a header save inside
// the transaction wrote them already) and the settlement at sight.
ResultadoComBaixa depoisDaLinha(GravacaoLinha& g, const comum::Resultado& r, bool pbAnotar)
{
    if (r && pbAnotar && !g.l.seriesIds.isEmpty()) anotarSeries(g);
    const ResultadoComBaixa resultado = baixarDepoisDaGravacao(g.d, g.permissao, r);
    if (r) {
        guardarProduto(g.d, g.l);
        g.d.parcelas = lerParcelasDocumento(g.d.cabecalho.transacaoId);
    }
    return resultado;
}

// A counter sale's line: the product read with the price and the whole line's taxes the point
// of sale computed, in its own columns, each to the cent as it comes.
int inserirLinhaCaixa(DocumentoVenda& d, ProdutoDocumento& l, qint16 piPermissao)
{
    const CabecalhoVenda& c = d.cabecalho;
    QStringList nomes;
    QVariantList valores;
    ColunasGravacao col(TabelaLinha::Transacao, &nomes, valores);
    using C = CampoLinha;
    col("UnidadeOperacionalID", qlonglong(ui::servicos().unidadeAtual()));
    col(C::CentroCusto, qlonglong(c.centroCustoId));
    col(C::Chave, QVariant());
    col("TransacaoID", qlonglong(c.transacaoId));
    col(C::Produto, qlonglong(l.produtoId));
    col(C::ValorUnitario, gfArredondar(l.valorUnitario, 2));
    col(C::Quantidade, gfArredondar(l.quantidade, 2));
    col(C::AliquotaICMS, gfArredondar(l.aliquotaICMS, 2));
    col(C::ValorICMS, l.valorICMS.value_or(0));
    col(C::AliquotaIPI, gfArredondar(l.aliquotaIPI, 2));
    col(C::ValorIPI, l.valorIPI.value_or(0));
    col(C::BaseICMS, l.baseICMS);
    col(C::SituacaoICMS, textoOuNulo(l.situacaoICMS));
    col("ValorTotal", gfArredondar(l.valorUnitario * l.quantidade, 2));
    const QString sql = QStringLiteral("INSERT INTO TransacaoProduto (%1) VALUES (?%2)")
                            .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
    const int r = gfInserirComNovoID(QStringLiteral("TransacaoProduto"), [&](long id) {
        l.transacaoProdutoId = id;
        valores[2] = qlonglong(id);
        return gfExecutarSQL(sql, piPermissao, false, valores);
    });
    if (r != kSqlExecutado) l.transacaoProdutoId = 0;
    return r;
}

} // namespace

int msInserirProdutoPacote(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao)
{
    LeiturasDocumentoVenda leituras;
    return msInserirProdutoPacote(d, pLinha, piPermissao, leituras);
}

int msInserirProdutoPacote(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao,
                           LeiturasDocumentoVenda& pLeituras)
{
    // A line is dated by its document, as stored and as saved; the lines of one save look once.
    long& aberta = pLeituras.dados().transacaoAberta;
    if (aberta != d.cabecalho.transacaoId) {
        if (!exigirTransacaoAberta(d.cabecalho.transacaoId, d.cabecalho.data)) return kSqlErro;
        aberta = d.cabecalho.transacaoId;
    }
    if (d.cabecalho.frenteCaixa) return inserirLinhaCaixa(d, pLinha, piPermissao);
    GravacaoLinha g{d, pLinha, piPermissao, &pLeituras};
    ProdutoDocumento& l = g.l;
    const ValoresLinha r = calcularValores(g);
    calcularFiscais(g, r);
    // Every line writes the same columns: the save's first line builds the statement, the
    // others bind their values to it.
    QString& sql = g.lidos().insercaoLinha;
    QStringList nomes;
    QStringList* n = sql.isEmpty() ? &nomes : nullptr;
    QVariantList valores;
    valores.reserve(kColunasInsercaoLinha);
    ColunasGravacao col(TabelaLinha::Transacao, n, valores);
    col("UnidadeOperacionalID", qlonglong(ui::servicos().unidadeAtual()));
    col("TransacaoID", qlonglong(g.d.cabecalho.transacaoId));
    col(CampoLinha::Chave, QVariant());
    colunasComuns(g, r, n, valores);
    colunasFiscais(g, n, valores);
    if (n)
        nomes << QStringLiteral("ValorICMSZFM") << QStringLiteral("MotivoDesICMSID") << QStringLiteral("ValorICMSDes")
              << QStringLiteral("ModalidadeBaseICMSID");
    valores << (r.zonaFranca ? v5(r.icms) : QVariant()) << (r.zonaFranca ? QVariant(7) : QVariant())
            << (r.zonaFranca ? v5(r.icms) : QVariant()) << 4;
    // A merged line brings its sources' import taxes and charges; every line of a merge has
    // them, so the statement built for the first line fits the others.
    if (const std::optional<SomasFontesLinha>& f = l.somasFontes) {
        if (n)
            nomes << QStringLiteral("IIBase") << QStringLiteral("IIDespAduaneiras") << QStringLiteral("IIIOF")
                  << QStringLiteral("IIValor") << QStringLiteral("ValorFrete") << QStringLiteral("ValorSeguro")
                  << QStringLiteral("ValorOutrasDespesas");
        for (double v : {f->iiBase, f->iiDespesas, f->iiIOF, f->iiValor, f->frete, f->seguro, f->outrasDespesas})
            valores << valorLinha2(v);
    }
    if (n)
        sql = QStringLiteral("INSERT INTO TransacaoProduto (%1) VALUES (?%2)")
                  .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
    const auto inserir = [&](long id) {
        l.transacaoProdutoId = id;
        valores[2] = qlonglong(id);
        return gfExecutarSQL(sql, g.permissao, true, valores);
    };
    // The document's previous line took the highest key inside this write: the next one
    // follows it. A clash (a server database without the lock) takes a fresh key as usual.
    long& proxima = g.lidos().proximaChaveLinha;
    int resultado = proxima > 0 ? inserir(proxima) : kSqlChaveDuplicada;
    if (resultado == kSqlChaveDuplicada) resultado = gfInserirComNovoID(QStringLiteral("TransacaoProduto"), inserir);
    proxima = resultado == kSqlExecutado ? l.transacaoProdutoId + 1 : 0;
    if (resultado != kSqlExecutado) l.transacaoProdutoId = 0;
    return resultado;
}

int msAlterarProdutoValores(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao)
{
    GravacaoLinha g{d, pLinha, piPermissao};
    return escreverAlteracao(g, true);
}

ResultadoComBaixa msInserirProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao)
{
    GravacaoLinha g{d, pLinha, piPermissao};
    const comum::Resultado r = comum::gravarEmTransacao([&] { return inserirLinha(g); });
    if (!r) g.l.transacaoProdutoId = 0;
    return depoisDaLinha(g, r, true);
}

ResultadoComBaixa msAlterarProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao)
{
    GravacaoLinha g{d, pLinha, piPermissao};
    return depoisDaLinha(g, comum::gravarEmTransacao([&] { return alterarLinha(g); }), true);
}

ResultadoComBaixa gravarProduto(DocumentoVenda& d, ProdutoDocumento& pLinha, qint16 piPermissao,
                                bool pbTransporteObrigatorio)
{
    GravacaoLinha g{d, pLinha, piPermissao};
    const bool alterar = g.l.transacaoProdutoId > 0;
    const bool transporte = pbTransporteObrigatorio && g.d.cabecalho.transacaoId > 0;
    const QString informacoes = g.d.cabecalho.outrasInformacoes;
    g.d.volumesTransporte.reset();
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        comum::Resultado linha = alterar ? alterarLinha(g) : inserirLinha(g);
        if (!linha || !transporte) return linha;
        // The header follows the line: the serials in its additional data, its totals again,
        // and the volumes the transport screen shows next.
        if (!g.l.seriesIds.isEmpty()) anotarSeries(g);
        g.d.volumesTransporte = msPreenderDadosTransporte(g.d.cabecalho.transacaoId);
        return alterarCabecalho(g.d, g.permissao, &g.l);
    });
    if (!r) {
        if (!alterar) g.l.transacaoProdutoId = 0;
        g.d.cabecalho.outrasInformacoes = informacoes;
        g.d.volumesTransporte.reset();
    }
    return depoisDaLinha(g, r, !transporte);
}

comum::Resultado msAlterarProdutoSerie(DocumentoVenda& d, const ProdutoDocumento& pLinha, qint16 piPermissao)
{
    ProdutoDocumento linha = pLinha;
    GravacaoLinha g{d, linha, piPermissao};
    // The release of the line's serials and the tie of the chosen ones stand or fall together:
    // a crash between them would leave sold serials free.
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado aberto = recusarTransacaoFechada(d.cabecalho.transacaoId); !aberto) return aberto;
        if (comum::Resultado livres = recusarSeriesTomadas(g); !livres) return livres;
        return resultadoDoPasso(amarrarSeries(g));
    });
    if (r) anotarSeries(g);
    return r;
}

int msInserirProdutoPacote(Venda& v) { return msInserirProdutoPacote(v.documento, v.linha, v.permissao); }
ResultadoComBaixa msInserirProduto(Venda& v) { return msInserirProduto(v.documento, v.linha, v.permissao); }
ResultadoComBaixa msAlterarProduto(Venda& v) { return msAlterarProduto(v.documento, v.linha, v.permissao); }
ResultadoComBaixa gravarProduto(Venda& v, bool pbTransporteObrigatorio)
{
    return gravarProduto(v.documento, v.linha, v.permissao, pbTransporteObrigatorio);
}
comum::Resultado msAlterarProdutoSerie(Venda& v) { return msAlterarProdutoSerie(v.documento, v.linha, v.permissao); }

CargaLinha msMontarProduto(Venda& v, long plTransacaoProdutoId)
{
    CargaLinha carga;
    const bool digitadas = v.linha.basesDigitadas;
    v.linha = LinhaProdutoVenda{};
    v.linha.basesDigitadas = digitadas;
    LinhaProdutoVenda& l = v.linha;
    // The ICMS and IPI values stay empty for the check; the cost centre is the product's.
    using C = CampoLinha;
    static const QList<CampoLinha>
        kCampos{C::Chave,      C::Produto,      C::Grade,         C::Natureza,        C::DescricaoComplementar,
                C::Moeda,      C::Cotacao,      C::DataCotacao,   C::ValorOutraMoeda, C::ValorUnitario,
                C::Quantidade, C::AliquotaICMS, C::AliquotaIPI,   C::BaseIPI,         C::BaseICMS,
                C::BaseICMSST, C::ValorICMSST,  C::ValorOriginal, C::DescontoCliente, C::DescontoConcedido};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1, P.Codigo, P.Descricao, P.DescontoBaseICMS, P.DescontoBaseIPI, "
                       "P.DescricaoComplementar AS PedeComplemento FROM TransacaoProduto TP INNER JOIN Produto P ON "
                       "P.ProdutoID = TP.ProdutoID WHERE TP.TransacaoProdutoID = ? AND TP.TransacaoID = ?")
            .arg(selecaoLinha(TabelaLinha::Transacao, QStringLiteral("TP"), kCampos)),
        {qlonglong(plTransacaoProdutoId), qlonglong(v.cabecalho().transacaoId)});
    if (rs.eof()) return carga;
    carga.encontrada = true;
    lerCamposLinha(rs, TabelaLinha::Transacao, kCampos, l);
    // An entry's line carries no list price nor discounts.
    if (!v.cabecalho().saida()) l.valorOriginal = l.descontoCliente = l.descontoConcedido = 0;
    l.codigo = rs["Codigo"].toString();
    l.descricao = rs["Descricao"].toString();
    if (l.gradeId > 0)
        l.gradeDescricao = gfPegarCampoPorID(l.gradeId, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao"));
    l.pedeDescricaoComplementar = rs["PedeComplemento"].toInt() == 1;
    l.naturezaTexto = textoNatureza(l.naturezaId);
    l.centroCustoId = gfPegarCentroCustoProduto(l.produtoId);
    l.descontoBaseICMS = rs["DescontoBaseICMS"].toDouble();
    l.descontoBaseIPI = rs["DescontoBaseIPI"].toDouble();
    rs.fechar();
    l.estoque = gfCalcularEstoqueAteData(l.produtoId, gdtDataTrabalho);
    db::Recordset series = goConexao->consultar(
        QStringLiteral("SELECT ProdutoSerieID, NumeroSerie FROM ProdutoSerie WHERE TransacaoID = ? AND ProdutoID = ? "
                       "ORDER BY ProdutoSerieID"),
        {qlonglong(v.cabecalho().transacaoId), qlonglong(l.produtoId)});
    QStringList ids, numeros;
    for (; !series.eof(); series.moveNext()) {
        ids << series.campo(0).toString();
        numeros << series.campo(1).toString();
    }
    l.seriesIds = ids.join(QLatin1Char(','));
    l.seriesNumeros = numeros.join(QLatin1Char('/'));
    carga.notaAutorizada = lerNotaFiscalVenda(v.cabecalho().transacaoId).situacaoId == kNotaAutorizada;
    return carga;
}

QList<LinhaGradeProduto> lerLinhasProduto(long plTransacaoId)
{
    QList<LinhaGradeProduto> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TP.TransacaoProdutoID, P.Codigo, P.Descricao, G.Descricao AS Grade, TP.ValorUnitario, "
            "TP.Quantidade, TP.ValorAliquotaIPI, TP.ValorIPI, TP.ValorAliquotaICMS, TP.ValorICMS FROM "
            "(TransacaoProduto TP INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID) LEFT JOIN ProdutoGrade G "
            "ON G.ProdutoGradeID = TP.ProdutoGradeID WHERE TP.TransacaoID = ? ORDER BY TP.TransacaoProdutoID"),
        {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaGradeProduto g;
        g.transacaoProdutoId = long(rs["TransacaoProdutoID"].toLongLong());
        g.codigo = rs["Codigo"].toString();
        g.item = QStringLiteral(" ") + rs["Descricao"].toString() + QStringLiteral(" ") + rs["Grade"].toString();
        g.valorUnitario = rs["ValorUnitario"].toDouble();
        g.quantidade = rs["Quantidade"].toDouble();
        g.aliquotaIPI = rs["ValorAliquotaIPI"].toDouble();
        g.valorIPI = rs["ValorIPI"].toDouble();
        g.aliquotaICMS = rs["ValorAliquotaICMS"].toDouble();
        g.valorICMS = rs["ValorICMS"].toDouble();
        g.subtotal = g.quantidade * g.valorUnitario;
        linhas.append(g);
    }
    return linhas;
}

} // namespace transacoes
