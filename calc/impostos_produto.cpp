/*
 * Calculates the IPI, ICMS and ICMS-ST of a product line and reads the rates and settings they
 * depend on. The calculation itself touches no database: lerContextoImpostosProduto first gathers
 * the transaction, regime and rate data, and calcularImpostosProduto then works on the line and
 * that context alone. The option AliquotaICMSProduto decides whether rates come from the state or
 * from the product's row for the state, and the rate, tax status and ST paths all branch on it.
 * gfCalcularImpostosProduto joins the two steps for callers that pass separate values.
 */
#include "calc/impostos_produto.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/opcoes.h"

namespace {
// Applied to the ST figures and to the own ICMS subtracted in the product branch. The IPI and
// ordinary ICMS figures leave the calculation unrounded.
double arredondado(double valor) { return gfArredondar(valor, 2); }

// Internal ICMS rate of the state the goods go to, when the line crosses states: the
// party's state on an exit, the company's on an entry. 0 for an internal line, when the
// company's state is not recorded, or when the destination has no internal rate.
double aliquotaInternaDestino(long plTransacaoId, long plEstadoId)
{
    const long estadoEmpresa = static_cast<long>(calc::campoConfiguracao(QStringLiteral("EstadoID")).toLongLong());
    // A 0 from here makes the calculation fall back on the line's own rate, so an unknown state is
    // treated like an internal line.
    if (plEstadoId == 0 || estadoEmpresa == 0 || plEstadoId == estadoEmpresa) return 0;
    const bool entrada = calc::primeiroValor(QStringLiteral("SELECT SensoID FROM Transacao WHERE TransacaoID = ?"),
                                             {qlonglong(plTransacaoId)})
                             .toLongLong()
                         == 1;
    return calc::primeiroValor(QStringLiteral("SELECT PercentualICMSInterno FROM Estado WHERE EstadoID = ?"),
                               {qlonglong(entrada ? estadoEmpresa : plEstadoId)})
        .toDouble();
}
} // namespace

// The order matters: IPI comes first because the ICMS bases may include it, then ICMS, then ST,
// and the regime clears its figures last. The ST fields are written only when an ST branch runs;
// otherwise they keep the values they came in with.
void calcularImpostosProduto(ImpostosProduto& l, const ContextoImpostosProduto& c)
{
    const double bruto = l.valorUnitario * l.quantidade;

    // With a gross of 1000, a base discount of 20 and a rate of 10, the base is 800 and the IPI
    // 80.
    l.baseIPI = bruto - bruto * l.descontoBaseIPI / 100.0;
    l.valorIPI = l.baseIPI * l.aliquotaIPI / 100.0;
    // The ICMS bases take the IPI charged to the buyer; under the Simples (over its sublimit
    // too) the IPI is paid inside it and the line charges none.
    const double ipiCobrado = c.regimeNormal ? l.valorIPI : 0.0;

    const double descontoICMS = bruto * l.descontoBaseICMS / 100.0;
    // The IPI enters the base only for a final consumer. With a gross of 1000, IPI of 100 and no
    // discount or expenses, the base is 1100 for a final consumer and 1000 otherwise. Expenses are
    // added after the discount, which is taken on the gross alone.
    l.baseICMS = (c.consumidorFinal ? bruto + ipiCobrado - descontoICMS : bruto - descontoICMS) + l.despesas;
    l.valorICMS = l.baseICMS * l.aliquotaICMS / 100.0;

    if (c.origemProduto) {
        // Without a row for the product and state a default AliquotaProdutoEstado supplies the
        // rate. The ST block below still tests the optional itself, so a missing row never
        // produces ST.
        const AliquotaProdutoEstado a = c.aliquotaProduto.value_or(AliquotaProdutoEstado{});
        l.aliquotaICMS = a.aliquotaICMS;
        // The own ICMS subtracted from the ST is worked out here with the row's reduction and
        // rate. A gross of 1000 without expenses, reduced by 10 and taxed at 18, gives 162.00.
        const double icmsProprio =
            arredondado((bruto + l.despesas) * (100.0 - a.reducaoBCICMS) / 100.0 * a.aliquotaICMS / 100.0);
        if (c.aliquotaProduto && a.calcularST) {
            // The reduction applies before the margin. With a gross of 1000, IPI of 100, no
            // expenses or reduction, a margin of 40 and an internal rate of 18, the base is
            // 1540.00 and its tax 277.20; less an own ICMS of 162.00, the ST is 115.20.
            const double baseReduzida = (bruto + ipiCobrado + l.despesas) * (100.0 - a.stReducaoBC) / 100.0;
            l.baseICMSST = arredondado(baseReduzida * (1.0 + a.stMargem / 100.0));
            l.valorICMSST = arredondado(arredondado(l.baseICMSST * a.stAliquotaInterna / 100.0) - icmsProprio);
            l.margem = a.stMargem;
        }
    } else if (l.margem > 0) {
        // The ST term is owed at the destination's internal rate; the line's own rate is
        // that rate only on an internal line.
        const double aliquotaST = c.aliquotaInternaDestino > 0 ? c.aliquotaInternaDestino : l.aliquotaICMS;
        // With a gross of 1000, no discount, IPI or expenses, a margin of 40, a line rate of 12
        // and a destination rate of 18, the base is 1400.00 and the ST is 252.00 less the line's
        // 120.00, or 132.00. At the line's own rate it would be 168.00 less 120.00, or 48.00.
        l.baseICMSST = arredondado((bruto - descontoICMS + ipiCobrado + l.despesas) * (1.0 + l.margem / 100.0));
        l.valorICMSST = arredondado(arredondado(l.baseICMSST * aliquotaST / 100.0) - l.valorICMS);
    }

    // Within the Simples the company's own ICMS is not charged, and under either Simples the
    // IPI is not; ICMS-ST is under every regime.
    if (!c.icmsPeloRegimeNormal) {
        // Clearing must stay after the margin branch, which subtracts valorICMS: in a case of
        // 252.00 less 120.00, clearing first would give an ST of 252.00 instead of 132.00. The
        // rate itself is left on the line.
        l.baseICMS = 0;
        l.valorICMS = 0;
    }
    if (!c.regimeNormal) {
        // ipiCobrado was already 0 for this regime, so clearing here changes only the returned IPI
        // figures and none of the other bases.
        l.baseIPI = 0;
        l.valorIPI = 0;
    }
}

// pdMargem must be the line's margin, because the destination rate is read only when the margin
// branch will need it. Passing 0 for a line that has a margin would make its ST use the line's own
// rate.
ContextoImpostosProduto lerContextoImpostosProduto(long plTransacaoId, long plProdutoId, long plEstadoId,
                                                   double pdMargem)
{
    ContextoImpostosProduto c;
    c.consumidorFinal = gfPegarConsumidorFinal(plTransacaoId);
    c.origemProduto = gfPegarOrigemAliquotaICMS() == QLatin1String("Produto");
    if (c.origemProduto) c.aliquotaProduto = lerAliquotaProdutoEstado(plProdutoId, plEstadoId);
    c.regimeNormal = calc::regimeNormal();
    c.icmsPeloRegimeNormal = calc::icmsPeloRegimeNormal();
    if (!c.origemProduto && pdMargem > 0) c.aliquotaInternaDestino = aliquotaInternaDestino(plTransacaoId, plEstadoId);
    return c;
}

// Copies the arguments into a line, calculates and copies the results back. pdAliquotaICMS and
// pdMargem are inputs that may return changed, since the product's row can replace both. The ST
// arguments need a value before the call because they come back unchanged when no ST applies.
// Nearly all parameters are doubles, so the compiler will not notice two swapped ones.
void gfCalcularImpostosProduto(long plTransacaoId, double pdValorUnitario, double pdQuantidade, double pdAliquotaIPI,
                               double& pdAliquotaICMS, double& pdValorIPI, double& pdValorICMS,
                               double pdDescontoBaseICMS, double pdDescontoBaseIPI, double& pdMargem,
                               double& pdValorICMSST, double& pdBaseICMS, double& pdBaseICMSST, double& pdBaseIPI,
                               long plProdutoId, long plEstadoId, double pdDespesas)
{
    ImpostosProduto l;
    l.despesas = pdDespesas;
    l.valorUnitario = pdValorUnitario;
    l.quantidade = pdQuantidade;
    l.aliquotaIPI = pdAliquotaIPI;
    l.descontoBaseIPI = pdDescontoBaseIPI;
    l.descontoBaseICMS = pdDescontoBaseICMS;
    l.aliquotaICMS = pdAliquotaICMS;
    l.margem = pdMargem;
    l.baseIPI = pdBaseIPI;
    l.valorIPI = pdValorIPI;
    l.baseICMS = pdBaseICMS;
    l.valorICMS = pdValorICMS;
    l.baseICMSST = pdBaseICMSST;
    l.valorICMSST = pdValorICMSST;

    calcularImpostosProduto(l, lerContextoImpostosProduto(plTransacaoId, plProdutoId, plEstadoId, l.margem));

    pdAliquotaICMS = l.aliquotaICMS;
    pdMargem = l.margem;
    pdBaseIPI = l.baseIPI;
    pdValorIPI = l.valorIPI;
    pdBaseICMS = l.baseICMS;
    pdValorICMS = l.valorICMS;
    pdBaseICMSST = l.baseICMSST;
    pdValorICMSST = l.valorICMSST;
}

// An empty optional means the product has no row for the state, which differs from a row whose
// rate is 0.
std::optional<AliquotaProdutoEstado> lerAliquotaProdutoEstado(long plProdutoId, long plEstadoId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT AliquotaICMS, ReducaoBCICMS, STICMSCalcular, STICMSAliquotaInterna, "
                                       "STICMSAliquotaMVA, STICMSReducaoBC FROM ProdutoAliquota "
                                       "WHERE ProdutoID = ? AND EstadoID = ?"),
                        {qlonglong(plProdutoId), qlonglong(plEstadoId)});
    if (rs.eof()) return std::nullopt;
    AliquotaProdutoEstado a;
    a.aliquotaICMS = rs["AliquotaICMS"].toDouble();
    a.reducaoBCICMS = rs["ReducaoBCICMS"].toDouble();
    // Access keeps true as -1: any value other than 0 asks for ICMS-ST.
    a.calcularST = rs["STICMSCalcular"].toLongLong() != 0;
    a.stAliquotaInterna = rs["STICMSAliquotaInterna"].toDouble();
    a.stMargem = rs["STICMSAliquotaMVA"].toDouble();
    a.stReducaoBC = rs["STICMSReducaoBC"].toDouble();
    return a;
}

QString textoAliquotaProdutoAusente(long plProdutoId, long plEstadoId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Codigo, Descricao FROM Produto WHERE ProdutoID = ?"),
                                       {qlonglong(plProdutoId)});
    // An unknown product leaves the quoted name empty and the message is still built.
    const QString produto =
        rs.eof() ? QString()
                 : rs["Codigo"].toString().trimmed() + QStringLiteral(" - ") + rs["Descricao"].toString().trimmed();
    rs.fechar();
    const QString uf =
        calc::primeiroValor(QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = ?"), {qlonglong(plEstadoId)})
            .toString()
            .trimmed();
    return QStringLiteral("O produto \"") + produto + QStringLiteral("\" não tem alíquota do ICMS para ") + uf
           + QStringLiteral(": cadastre-a em \"Montar tabela Origem/Destino\" no cadastro do produto.");
}

// A missing row returns 0, the same as a recorded rate of 0, and leaves pbCalcularST and the other
// outputs untouched, so the caller must set them beforehand. Callers that need to tell the cases
// apart should use lerAliquotaProdutoEstado. The pointer outputs may be null.
double gfPegarAliquotaProdutoEstado(long plProdutoId, long plEstadoId, bool& pbCalcularST, double* pdReducaoBCICMS,
                                    double* pdSTAliquotaInterna, double* pdSTMargem, double* pdSTReducaoBC)
{
    const auto a = lerAliquotaProdutoEstado(plProdutoId, plEstadoId);
    if (!a) return 0;
    pbCalcularST = a->calcularST;
    if (pdReducaoBCICMS) *pdReducaoBCICMS = a->reducaoBCICMS;
    if (pdSTAliquotaInterna) *pdSTAliquotaInterna = a->stAliquotaInterna;
    if (pdSTMargem) *pdSTMargem = a->stMargem;
    if (pdSTReducaoBC) *pdSTReducaoBC = a->stReducaoBC;
    return a->aliquotaICMS;
}

// Any value other than 0 selects the product. The two texts are compared literally elsewhere here,
// so changing one means changing those comparisons too.
QString gfPegarOrigemAliquotaICMS()
{
    return calc::campoConfiguracao(QStringLiteral("AliquotaICMSProduto")).toDouble() == 0 ? QStringLiteral("Estado")
                                                                                          : QStringLiteral("Produto");
}

double gfPegarAliquotaICMS(long plProdutoId, long plEstadoId)
{
    const db::Valor origem = calc::campoConfiguracao(QStringLiteral("AliquotaICMSProduto"));
    // A null option ends with a rate of 0 unless Configuracao holds the row tested here; when it
    // does, the lookup goes on.
    if (origem.isNull() && !calc::existeLinha(QStringLiteral("SELECT ClienteID FROM Configuracao WHERE ClienteID = 7")))
        return 0;
    if (origem.toDouble() == 0)
        return calc::primeiroValor(QStringLiteral("SELECT PercentualICMS FROM Estado WHERE EstadoID = ?"),
                                   {qlonglong(plEstadoId)})
            .toDouble();
    return calc::primeiroValor(QStringLiteral(
                                   "SELECT AliquotaICMS FROM ProdutoAliquota WHERE ProdutoID = ? AND EstadoID = ?"),
                               {qlonglong(plProdutoId), qlonglong(plEstadoId)})
        .toDouble();
}

// Takes the code from the same source as the rate: the product's row for the state, or the product
// itself. A missing row, a null and a blank code all return a null string.
QString gfPegarSituacaoTributariaProduto(long plProdutoId, long plEstadoId)
{
    db::Valor codigo;
    bool achou = false;
    if (gfPegarOrigemAliquotaICMS() == QLatin1String("Produto")) {
        db::Recordset rs =
            calc::consultar(QStringLiteral(
                                "SELECT STICMSCodSiT FROM ProdutoAliquota WHERE ProdutoID = ? AND EstadoID = ?"),
                            {qlonglong(plProdutoId), qlonglong(plEstadoId)});
        if (!rs.eof()) {
            codigo = rs.campo(0);
            achou = true;
        }
    } else {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT SituacaoTributaria FROM Produto WHERE ProdutoID = ?"),
                                           {qlonglong(plProdutoId)});
        if (!rs.eof()) {
            codigo = rs.campo(0);
            achou = true;
        }
    }
    if (!achou || codigo.isNull()) return QString();
    const QString texto = codigo.toString().trimmed();
    if (texto.isEmpty()) return QString();
    // Origin digit plus CSOSN (four digits) under the Simples Nacional, plus CST (three) otherwise.
    const int digitos = gfSituacaoICMSPorCSOSN() ? 4 : 3;
    bool numero = false;
    const qlonglong n = texto.toLongLong(&numero);
    if (!numero) return texto;
    // Restores leading zeros lost in a numeric code: 41 becomes "041" at three digits and 102
    // becomes "0102" at four. The width is a minimum, so a longer code is not cut.
    return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

bool gfPegarConsumidorFinal(long plTransacaoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT ConsumidorFinal FROM Transacao WHERE TransacaoID = ?"),
                               {qlonglong(plTransacaoId)})
        .toBool();
}

// The state is reached from the address through its district and city. The joins are inner, so an
// address with a break in that chain yields no row.
double gfPegarPercentualICMSPessoa(long plPessoaId)
{
    return calc::primeiroValor(QStringLiteral(
                                   "SELECT Estado.PercentualICMS FROM ((PessoaEndereco "
                                   "INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                                   "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                                   "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID "
                                   "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
                               {qlonglong(plPessoaId)})
        .toDouble();
}

// Stops at Cidade, which already holds the state's key, so Estado is not joined. The caller
// chooses the address type, unlike the rate query above, which fixes it at 2.
long gfPegarEstadoEnderecoPessoa(long plPessoaId, long plTipoEnderecoId)
{
    return static_cast<long>(
        calc::primeiroValor(QStringLiteral("SELECT Cidade.EstadoID FROM (PessoaEndereco "
                                           "INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                                           "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID "
                                           "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = ?"),
                            {qlonglong(plPessoaId), qlonglong(plTipoEnderecoId)})
            .toLongLong());
}
