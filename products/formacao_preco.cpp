/*
 * Works out a product's sale price from the figures typed in the worksheet, and loads and stores
 * them. Two routes fill the same results: calcularTotaisFormacao takes the fields as they are,
 * while calcularFormacaoPreco checks each field as it goes. Both rely on calcularPartilha and
 * calcularMarkup, which read their input back from the text fields of the structure, so the cost,
 * the share and the total of D must be written before the step that uses them. Loading ends with
 * the unchecked route; storing writes the figures as it receives them.
 */
#include "products/formacao_preco.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"

namespace produtos {

namespace {

// "##0.00" and "##0.0000": rates and the mark-up.
QString taxaFormacao(double v, int casas = 2) { return gfFormatarNumeroBrasil(v, casas); }
// A blank field counts as 0 here, so the unchecked route can run on a half-filled worksheet.
double lidoFormacao(const QString& t) { return emBranco(t) ? 0 : numeroDe(t); }

// Fixed costs as a percentage of sales: 2000.00 over 50000.00 gives 4.00. When either figure is 0
// or less the share is 0.00, which also keeps the division away from a zero C.
void calcularPartilha(FormacaoPreco& f)
{
    const double b = lidoFormacao(f.custosFixos);
    const double c = lidoFormacao(f.vendasMensais);
    f.custoFixoVenda = taxaFormacao(b > 0 && c > 0 ? b * 100 / c : 0);
}

// E1, E and F from the shown D and A; false when the shown E1 leaves nothing to divide by.
bool calcularMarkup(FormacaoPreco& f)
{
    const double d = lidoFormacao(f.totalIncidencias);
    // Without incidences there is no mark-up to work out: the divisor, multiplier and price keep
    // the text they had, and the call still counts as a success.
    if (d <= 0) return true;
    // A D of 30.00 gives a divisor of 0.7000. The test comes after the rounding because the
    // rounded figure is the one divided by: a D of 99.99 still leaves 0.0001, while 100.00 leaves
    // 0 and stops before any result is written.
    const double e1 = gfArredondar((100 - d) / 100, 4);
    if (e1 <= 0) return false;
    f.divisor = taxaFormacao(e1, 4);
    // With a divisor of 0.7 the multiplier is 1.4286. The price uses this rounded multiplier, so a
    // cost of 1000.00 gives 1428.60, not the 1428.57 of dividing by 0.7 directly.
    const double e = gfArredondar(100 / e1 / 100, 4);
    f.multiplicador = taxaFormacao(e, 4);
    f.precoCalculado = gfFormatarValor(lidoFormacao(f.custoTotal) * e);
    return true;
}

// Gives the D field at position i, which must be 0 to 6, as a pointer into f itself, so the caller
// can fill in a blank field as well as read it.
QString* camposIncidencia(FormacaoPreco& f, int i)
{
    QString* campos[] = {&f.dIPI, &f.dICMS, &f.dSimples, &f.dComissao, &f.dFrete, &f.dEncargos, &f.dLucro};
    return campos[i];
}

// Ties a D field to the control and caption that a failure must name, so that one loop can check
// and add the whole group.
struct CampoFormacao {
    QString FormacaoPreco::*membro;
    const char* campo;
    const char* legenda;
};

} // namespace

// A rate of 18 over 250.00 gives 45.00. A blank or zero rate gives nothing, but a blank base with
// a rate above 0 gives 0.00.
std::optional<QString> valorDaAliquota(const QString& psAliquota, const QString& psBase)
{
    const double aliquota = lidoFormacao(psAliquota);
    if (aliquota <= 0) return std::nullopt;
    return gfFormatarValor(aliquota / 100 * lidoFormacao(psBase));
}

// The inverse: 45.00 over 250.00 gives 18.00. The rate is rounded to two decimals, so going there
// and back may not return the same value: 100.00 over 30000.00 gives 0.33, and 0.33 gives 99.00.
std::optional<QString> aliquotaDoValor(const QString& psValor, const QString& psBase)
{
    const double valor = lidoFormacao(psValor);
    const double base = lidoFormacao(psBase);
    if (base <= 0 || valor <= 0) return std::nullopt;
    return taxaFormacao(valor * 100 / base);
}

// The order matters, since each step reads text written by an earlier one: the purchase total goes
// into the cost, the share opens the sum of D, and the mark-up needs both the cost and D.
void calcularTotaisFormacao(FormacaoPreco& f)
{
    f.totalCompra = gfFormatarValor(lidoFormacao(f.valorCompra) + lidoFormacao(f.valorIPI));
    f.custoTotal = gfFormatarValor(lidoFormacao(f.totalCompra) - lidoFormacao(f.valorICMS) + lidoFormacao(f.frete)
                                   - lidoFormacao(f.valorICMSFrete) + lidoFormacao(f.outrosCustos));
    calcularPartilha(f);
    double d = lidoFormacao(f.custoFixoVenda);
    for (int i = 0; i < 7; ++i) {
        QString* campo = camposIncidencia(f, i);
        if (emBranco(*campo)) *campo = QStringLiteral("0");
        d += lidoFormacao(*campo);
    }
    f.totalIncidencias = taxaFormacao(d);
    calcularMarkup(f);
}

// Changes f even when it fails: the totals reached before the failing field stay written, and the
// later ones keep their earlier text.
Checagem calcularFormacaoPreco(FormacaoPreco& f)
{
    auto checar = [](const QString& texto, const char* campo, const char* legenda) {
        const QString c = QString::fromLatin1(campo);
        // Derives the label's name from the control's: "txtAIPI" gives "lblAIPI". The control
        // "txCCustoFixo" has a prefix of two letters, so only two are removed, giving
        // "lblCCustoFixo".
        const QString rotulo = QStringLiteral("lbl") + c.mid(c.startsWith(QLatin1String("txt")) ? 3 : 2);
        return numeroObrigatorio(texto, c, rotulo, QString::fromUtf8(legenda));
    };
    // A, step by step: each running total shown, the next step adding to what is shown.
    double a = 0;
    // Credits are passed in as negative amounts. A purchase of 100.00 with 10.00 of IPI and 18.00
    // of ICMS credit shows 100.00, then 110.00, then 92.00.
    auto somarA = [&](double parcela) {
        a = gfArredondar(a + parcela, 2);
        f.custoTotal = gfFormatarValor(a);
    };
    if (auto falha = checar(f.valorCompra, "txtAValorCompra", "Valor da Compra")) return falha;
    f.totalCompra = gfFormatarValor(numeroDe(f.valorCompra));
    somarA(numeroDe(f.valorCompra));
    if (auto falha = checar(f.aliquotaIPI, "txtAIPI", "IPI  (+)")) return falha;
    if (auto falha = checar(f.valorIPI, "txtAValorIPI", "IPI  (+)")) return falha;
    f.totalCompra = gfFormatarValor(numeroDe(f.valorCompra) + numeroDe(f.valorIPI));
    somarA(numeroDe(f.valorIPI));
    if (auto falha = checar(f.aliquotaICMS, "txtAICMS", "Crédito do ICMS (-)")) return falha;
    if (auto falha = checar(f.valorICMS, "txtAValorICMS", "Crédito do ICMS (-)")) return falha;
    somarA(-numeroDe(f.valorICMS));
    if (auto falha = checar(f.frete, "txtAFrete", "Frete s/ Compras")) return falha;
    somarA(numeroDe(f.frete));
    if (auto falha = checar(f.aliquotaICMSFrete, "txtAICMSFrete", "Crédito do ICMS s/ Frete (-)")) return falha;
    if (auto falha = checar(f.valorICMSFrete, "txtAValorICMSFrete", "Crédito do ICMS s/ Frete (-)")) return falha;
    somarA(-numeroDe(f.valorICMSFrete));
    if (auto falha = checar(f.outrosCustos, "txtAOutrosCustos", "Outros Custos (+)")) return falha;
    somarA(numeroDe(f.outrosCustos));
    if (auto falha = checar(f.custosFixos, "txtBCustoFixo", "Total dos Custos Fixos Mensais  R$")) return falha;
    if (auto falha = checar(f.vendasMensais, "txCCustoFixo", "Total de Venda do Produto         R$"))
        return falha;
    calcularPartilha(f);

    // The order of this table is both the order of the checks and the order of the sum, so it
    // decides which field is reported first.
    static const CampoFormacao incidencias[] =
        {{&FormacaoPreco::dIPI, "txtDIPI", "Debito do IPI s/ Vendas"},
         {&FormacaoPreco::dICMS, "txtDICMS", "Debito do ICMS s/ Vendas"},
         {&FormacaoPreco::dSimples, "txtDSimples", "Simples Federal/Nacional"},
         {&FormacaoPreco::dComissao, "txtDComissao", "Comissões s/ Vendas"},
         {&FormacaoPreco::dFrete, "txtDFrete", "Frete s/ Vendas"},
         {&FormacaoPreco::dEncargos, "txtDEncargos", "Custo Financeiro s/ Vendas"},
         {&FormacaoPreco::dLucro, "txtDLucro", "Lucro Desejado sobre Vendas"}};
    // D opens with the fixed-cost share, so calcularPartilha must have run. With a share of 4.00,
    // an ICMS of 18.00 and a profit of 10.00, the total ends at 32.00.
    double d = numeroDe(f.custoFixoVenda);
    f.totalIncidencias = gfFormatarValor(d);
    for (const CampoFormacao& c : incidencias) {
        if (auto falha = checar(f.*c.membro, c.campo, c.legenda)) return falha;
        d = gfArredondar(d + numeroDe(f.*c.membro), 2);
        f.totalIncidencias = gfFormatarValor(d);
    }
    if (!calcularMarkup(f))
        return FalhaCampo{QStringLiteral("txtDLucro"), QStringLiteral("lblDTotal"), kIncidenciasSemDivisor};
    return std::nullopt;
}

std::optional<FormacaoPreco> lerFormacaoPreco(long plProdutoID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT * FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?"),
                                       {qlonglong(plProdutoID)});
    if (rs.eof()) return std::nullopt;
    auto num = [&](const char* coluna) { return rs.campo(QString::fromLatin1(coluna)).toDouble(); };
    FormacaoPreco f;
    f.valorCompra = gfFormatarValor(num("AValorCompra"));
    f.aliquotaIPI = taxaFormacao(num("AAliquotaIPI"));
    f.valorIPI = gfFormatarValor(num("AIPI"));
    f.aliquotaICMS = taxaFormacao(num("AAliquotaICMS"), 4);
    f.valorICMS = gfFormatarValor(num("AICMS"));
    f.frete = gfFormatarValor(num("AFrete"));
    f.aliquotaICMSFrete = gfFormatarValor(num("AAliquotaFrete"));
    f.valorICMSFrete = gfFormatarValor(num("AICMSFrete"));
    f.outrosCustos = gfFormatarValor(num("AOutrosCustos"));
    f.custosFixos = gfFormatarValor(num("BCustosFixosMensais"));
    // Despite its name, this column holds the monthly sales: gravarFormacaoPreco writes
    // vendasMensais to it.
    f.vendasMensais = gfFormatarValor(num("CCustosFixosMensais"));
    f.dIPI = gfFormatarValor(num("DIPI"));
    f.dICMS = gfFormatarValor(num("DICMS"));
    f.dSimples = gfFormatarValor(num("DSimples"));
    f.dComissao = gfFormatarValor(num("DComissao"));
    f.dFrete = gfFormatarValor(num("DFrete"));
    f.dEncargos = gfFormatarValor(num("DCustoFinanceiro"));
    f.dLucro = gfFormatarValor(num("DLucro"));
    f.divisor = taxaFormacao(num("EMarkupDivisor"), 4);
    f.multiplicador = taxaFormacao(num("EMarkupMultiplicador"), 4);
    f.precoCalculado = gfFormatarValor(num("FPrecoCalculado"));
    rs.fechar();
    // Recomputes the totals from the loaded figures, including the fixed-cost share, which is not
    // read from the row. The stored divisor, multiplier and price stay visible only when
    // calcularMarkup stops early, as with a D of 0.
    calcularTotaisFormacao(f);
    return f;
}

// Neither checks nor recalculates, so the results in f must already be up to date. Blank fields
// are stored as 0.
comum::Resultado gravarFormacaoPreco(long plProdutoID, const FormacaoPreco& f, qint16 piPermissao)
{
    auto duas = [](const QString& t) { return gfArredondar(lidoFormacao(t), 2); };
    // These values match the INSERT's column list one for one; a column added or moved there must
    // be added or moved here too.
    const QVariantList valores{qlonglong(plProdutoID),
                               duas(f.valorCompra),
                               duas(f.aliquotaIPI),
                               duas(f.valorIPI),
                               gfArredondar(lidoFormacao(f.aliquotaICMS), 5),
                               duas(f.valorICMS),
                               duas(f.frete),
                               duas(f.aliquotaICMSFrete),
                               duas(f.valorICMSFrete),
                               duas(f.outrosCustos),
                               duas(f.custosFixos),
                               duas(f.vendasMensais),
                               duas(f.custoFixoVenda),
                               duas(f.dIPI),
                               duas(f.dICMS),
                               duas(f.dSimples),
                               duas(f.dComissao),
                               duas(f.dFrete),
                               duas(f.dEncargos),
                               duas(f.dLucro),
                               duas(f.divisor),
                               duas(f.multiplicador),
                               duas(f.precoCalculado)};
    return comum::gravarEmTransacao([&] {
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?"),
                              piPermissao, false, {qlonglong(plProdutoID)});
        // The key is the product's: a duplicate (another workstation saving it now) is not retried.
        if (r == kSqlExecutado)
            r = gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO ProdutoFormatacaoPreco (ProdutoID, AValorCompra, AAliquotaIPI, AIPI, "
                    "AAliquotaICMS, AICMS, AFrete, AAliquotaFrete, AICMSFrete, AOutrosCustos, "
                    "BCustosFixosMensais, CCustosFixosMensais, DCustosFixos, DIPI, DICMS, DSimples, DComissao, "
                    "DFrete, DCustoFinanceiro, DLucro, EMarkupDivisor, EMarkupMultiplicador, FPrecoCalculado) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true, valores);
        // A failed DELETE skips the INSERT, and its code is the one reported.
        return comum::resultadoSql(r);
    });
}

} // namespace produtos
