/*
 * Loads one stored item line into a DetalhesProduto, derives the rules that depend on it,
 * recalculates its taxes and writes the row back. msMontarDadosComplementares comes first, because
 * regrasDetalhes works from the nature, origin and purpose it loaded, and msAlterarDetalhes needs
 * both the edited line and those rules. The calculations and checks in between work on their
 * arguments and store nothing. No state is kept between calls except the shared connection
 * goConexao.
 */
#include "transactions/detalhes_produto.h"

#include "calc/difal.h"
#include "calc/impostos_produto.h"
#include "calc/precos.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "transactions/fiscais_linha.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/valores_parametro.h"

#include <QStringList>

namespace transacoes {

namespace {

std::optional<double> opcional(const db::Valor& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
QVariant opcional2(const std::optional<double>& v) { return v ? valor2(*v) : QVariant(0); }
QVariant idDetalhesProduto(long v) { return qlonglong(v); }

// The column defaults to the description, but the same lookup also serves other columns, such as
// the Codigo of the IPI framing.
QString descricao(const QString& tabela, const QString& chave, long valor, const QString& coluna = QStringLiteral("Descricao"))
{
    return gfPegarCampoPorChave(valor, coluna, tabela, chave);
}

} // namespace

std::optional<DetalhesProduto> msMontarDadosComplementares(long plTransacaoProdutoId)
{
    // The inner join brings NFeFinalidade, which regrasDetalhes needs to recognise a return. A
    // line whose transaction is absent gives no row and so counts as not found.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TP.*, T.NFeFinalidade FROM TransacaoProduto TP INNER JOIN Transacao T ON T.TransacaoID = "
            "TP.TransacaoID WHERE TP.TransacaoProdutoID = ?"),
        {idDetalhesProduto(plTransacaoProdutoId)});
    if (rs.eof()) return std::nullopt;
    DetalhesProduto d;
    // These readers hold rs by reference and read its current row, so each use has to come before
    // rs.fechar().
    auto num = [&](const char* coluna) { return rs[coluna].toDouble(); };
    auto chave = [&](const char* coluna) { return long(rs[coluna].toLongLong()); };
    auto txt = [&](const char* coluna) { return rs[coluna].toString().trimmed(); };
    d.transacaoProdutoId = plTransacaoProdutoId;
    d.produtoId = chave("ProdutoID");
    d.quantidade = num("Quantidade");
    d.valorUnitario = num("ValorUnitario");
    d.situacaoICMS = txt("ICMSSituacaoTributaria");
    // The first character is the origin and up to four after it are the situation: "051" gives 0
    // and 51, "0102" gives 0 and 102. A blank part becomes -1 because 0 is a valid code in both.
    const QString origem = d.situacaoICMS.left(1).trimmed();
    const QString situacao = d.situacaoICMS.mid(1, 4).trimmed();
    d.origemId = origem.isEmpty() ? -1 : origem.toLong();
    d.situacaoId = situacao.isEmpty() ? -1 : situacao.toLong();
    d.naturezaId = chave("NaturezaID");
    d.nfeFinalidade = chave("NFeFinalidade");
    d.modalidadeBaseICMSId = chave("ModalidadeBaseICMSID");
    d.margem = num("PercentualMVAST");
    d.baseICMSST = num("ValorBaseCalculoICMSSubst");
    d.valorICMSST = num("ValorICMSSubst");
    // diferimento() looks at situacaoId, so this has to follow the split above. For other
    // situations the four fields stay at 0, even when the row holds a ValorICMS, and
    // msAlterarDetalhes relies on the same test to leave that column alone.
    if (d.diferimento()) {
        d.icmsOperacao = num("vICMSOp");
        d.percentualDiferimento = num("pDif");
        d.icmsDiferido = num("vICMSDif");
        d.icmsDevido = num("ValorICMS");
    }
    // Reads from the same open row, so it belongs before the close; the framing id and code used
    // further down are not set anywhere else in this function.
    lerFiscaisLinha(rs, d);
    d.motivoDesoneracao = chave("MotivoDesICMSID");
    d.icmsDesonerado = num("ValorICMSDes");
    d.tributacaoIPIId = chave("TributacaoIPIID");
    d.percMercDevolucao = num("PercMercDevolucao");
    d.valorIPIDevolucao = num("ValorIPIDevolucao");
    d.tributacaoPISId = chave("TributacaoPISID");
    d.tributacaoCOFINSId = chave("TributacaoCOFINSID");
    d.pisBase = num("PISBase");
    d.pisAliquota = num("PISAliquota");
    d.pisValor = num("PISValor");
    d.pisBaseST = num("PISBaseST");
    d.pisAliquotaST = num("PISAliquotaST");
    d.pisValorST = num("PISValorST");
    d.cofinsBase = num("COFINSBase");
    d.cofinsAliquota = num("COFINSAliquota");
    d.cofinsValor = num("COFINSValor");
    d.cofinsBaseST = num("COFINSBaseST");
    d.cofinsAliquotaST = num("COFINSAliquotaST");
    d.cofinsValorST = num("COFINSValorST");
    d.snBase = num("SimplesNacionalBase");
    d.snAliquota = num("SimplesNacionalAliquota");
    d.snValor = num("SimplesNacionalValor");
    d.snAliquotaICMS = num("SNAliquotaICMS");
    d.snValorICMS = num("SNValorICMS");
    d.frete = num("ValorFrete");
    d.seguro = num("ValorSeguro");
    d.desconto = num("ValorDesconto");
    d.icmsZFM = num("ValorICMSZFM");
    d.outrasDespesas = num("ValorOutrasDespesas");
    d.iiBase = opcional(rs["IIBase"]);
    d.iiDespAduaneiras = opcional(rs["IIDespAduaneiras"]);
    d.iiIOF = opcional(rs["IIIOF"]);
    d.iiValor = opcional(rs["IIValor"]);
    d.nDraw = txt("nDraw");
    d.nRE = txt("nRE");
    d.chNFe = txt("chNFe");
    d.qExport = opcional(rs["qExport"]);
    d.aliquotaImpostos = opcional(rs["AliquotaImpostos"]);
    d.valorImpostos = opcional(rs["ValorImpostos"]);
    d.pedidoCompra = txt("NumeroPedidoCompra");
    d.itemPedido = txt("NumeroItemCompra");
    // From here on only d is used: the descriptions come from separate lookups by the ids already
    // copied.
    rs.fechar();

    // The test is >= 0 and not > 0, because origin 0 and situation 0 have descriptions too; only
    // the -1 of a blank part is skipped.
    if (d.origemId >= 0) d.descricaoOrigem = descricao(QStringLiteral("Origem"), QStringLiteral("OrigemID"), d.origemId);
    if (d.situacaoId >= 0)
        d.descricaoSituacao =
            descricao(QStringLiteral("SituacaoTributaria"), QStringLiteral("SituacaoTributariaID"), d.situacaoId);
    d.descricaoModalidade =
        descricao(QStringLiteral("ModalidadeBaseICMS"), QStringLiteral("ModalidadeBaseICMSID"), d.modalidadeBaseICMSId);
    d.descricaoIPI = descricao(QStringLiteral("TributacaoIPI"), QStringLiteral("TributacaoIPIID"), d.tributacaoIPIId);
    d.descricaoEnquadramento =
        descricao(QStringLiteral("TributacaoIPIEnq"), QStringLiteral("TributacaoIPIEnqId"), d.tributacaoIPIEnqId);
    // A framing code the line already carries wins; the one from the framing table only fills a
    // blank.
    if (d.ipiCodigoEnquadramento.isEmpty())
        d.ipiCodigoEnquadramento = descricao(QStringLiteral("TributacaoIPIEnq"), QStringLiteral("TributacaoIPIEnqId"),
                                             d.tributacaoIPIEnqId, QStringLiteral("Codigo"));
    d.descricaoPIS = descricao(QStringLiteral("TributacaoPIS"), QStringLiteral("TributacaoPISID"), d.tributacaoPISId);
    d.descricaoCOFINS =
        descricao(QStringLiteral("TributacaoCOFINS"), QStringLiteral("TributacaoCOFINSID"), d.tributacaoCOFINSId);
    return d;
}

double ipiDaLinha(long plTransacaoProdutoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorIPI FROM TransacaoProduto WHERE TransacaoProdutoID = ?"), {qlonglong(plTransacaoProdutoId)});
    return rs.eof() ? 0 : gfArredondar(rs.campo(0).toDouble(), 2);
}

RegrasDetalhes regrasDetalhes(const DetalhesProduto& d)
{
    RegrasDetalhes r;
    // Only the digits are compared, so a nature code stored with a dot, such as "6.107", still
    // matches "6107".
    const QString cfop =
        gfExtrairNumeros(gfPegarCampoPorID(d.naturezaId, QStringLiteral("Natureza"), QStringLiteral("Codigo")));
    r.difal = (cfop == QLatin1String("6107") || cfop == QLatin1String("6108")) && gfPegarCalcularDIFAL();
    r.fci = origemComFCI(d.origemId);
    r.devolucaoIPI = d.nfeFinalidade == 4;
    r.simplesNacional = gfPegarOptanteSimplesFederal() != 3;
    r.semTransparencia = gfPegarLeiTransparenciaFiscal() == 1;
    return r;
}

bool origemComFCI(long plOrigemId) { return plOrigemId == 3 || plOrigemId == 5 || plOrigemId == 8; }

// Inverse of the split done when the line is loaded. rightJustified pads but does not cut, so
// situation 0 becomes "00" while 102 keeps its three digits.
QString codigoSituacaoTributaria(long plOrigemId, long plSituacaoId)
{
    return QString::number(plOrigemId) + QString::number(plSituacaoId).rightJustified(2, QLatin1Char('0'));
}

// Compares text, not numbers: surrounding blanks are ignored, but "040" or "40,0" is refused.
bool partilhaDifalValida(const QString& psTexto)
{
    return QStringList{QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("100")}.contains(
        psTexto.trimmed());
}

bool aliquotaInterestadualValida(const QString& psTexto)
{
    return QStringList{QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("12")}.contains(psTexto.trimmed());
}

bool percentualDiferimentoValido(double pdPercentual) { return pdPercentual > 0 && pdPercentual <= 100; }

bool numeroFCIValido(const QString& psNumero) { return psNumero.trimmed().size() == 36; }

double icmsDaLinha(long plPessoaId, long plProdutoId, long plEstadoId, double pdTotalProduto, bool& pbAliquotaZero)
{
    // Reset before the early return, so a 0 caused by a missing party is not reported as a zero
    // rate.
    pbAliquotaZero = false;
    if (plPessoaId <= 0) return 0;
    const double reducao = gfPegarDescontoBaseICMSCliente(plPessoaId, plProdutoId);
    // The reduced base is rounded before the rate is applied, so the result agrees with a base
    // shown to the cent. A total of 100.00 with a 10% reduction gives a base of 90.00, and 18% of
    // it gives 16.20.
    const double base = gfArredondar(pdTotalProduto - pdTotalProduto * reducao / 100.0, 2);
    const double aliquota = gfPegarAliquotaICMS(plProdutoId, plEstadoId);
    if (aliquota == 0) {
        pbAliquotaZero = true;
        return 0;
    }
    return gfArredondar(base * aliquota / 100.0, 2);
}

Diferimento calcularDiferimento(double pdIcmsOperacao, double pdPercentual)
{
    Diferimento d;
    // The fraction keeps four decimals, that is, two decimals of the percentage: 33.333 becomes
    // 0.3333, and 0.004 becomes 0 and counts as no deferral. Outside the accepted range the result
    // goes back with calculado false and zero amounts.
    const double fracao = pdPercentual > 0 ? gfArredondar(pdPercentual / 100.0, 4) : 0;
    if (fracao <= 0 || fracao >= 1.01) return d;
    d.calculado = true;
    d.operacao = pdIcmsOperacao;
    d.diferido = gfArredondar(pdIcmsOperacao * fracao, 2);
    // The due part is what remains, not a second percentage, so both parts add up to the
    // operation's ICMS. With 1000.00 and 33.33%, 333.30 is deferred and 666.70 is due.
    d.devido = gfArredondar(pdIcmsOperacao - d.diferido, 2);
    return d;
}

double valorImposto(double pdBase, double pdAliquota) { return gfArredondar(pdBase * pdAliquota / 100.0, 2); }

void recalcularDifal(DetalhesProduto& d, double pdBase, long plEstadoId, const QDate& pdtEmissao)
{
    // The share percentage is read from the old d.difal before the assignment replaces the whole
    // structure, so the line's current share carries over. Only the year of the issue date enters
    // the calculation.
    d.difal = calcularDIFAL(pdBase, lerAliquotasEstadoDIFAL(plEstadoId), pdtEmissao.year(), d.difal.percentualPartilha);
}

comum::Resultado msAlterarDetalhes(const DetalhesProduto& d, const RegrasDetalhes& r, qint16 piPermissao)
{
    QStringList n;
    QVariantList p;
    // Adds a column and its value together. The statement binds by position, so adding to one list
    // without the other would shift every later value into the wrong column.
    auto col = [&](const char* nome, const QVariant& valor) {
        n << QLatin1String(nome);
        p << valor;
    };
    // Without a reason both exemption columns become NULL, whatever amount d still holds.
    const bool motivo = d.motivoDesoneracao > 0;
    col("ICMSSituacaoTributaria", textoOuNulo(d.situacaoICMS));
    col("ModalidadeBaseICMSID", idDetalhesProduto(d.modalidadeBaseICMSId));
    col("TributacaoIPIID", idDetalhesProduto(d.tributacaoIPIId));
    col("PercMercDevolucao", r.devolucaoIPI ? valor2(d.percMercDevolucao) : QVariant());
    col("ValorIPIDevolucao", r.devolucaoIPI ? valor2(d.valorIPIDevolucao) : QVariant());
    col("MotivoDesICMSID", motivo ? idDetalhesProduto(d.motivoDesoneracao) : QVariant());
    col("ValorICMSDes", motivo ? valor2(d.icmsDesonerado) : QVariant());
    // The window writes a percentage left empty as 0.
    ProdutoDocumento fiscais = d;
    // fiscais is a copy of just the ProdutoDocumento part of d, so the 0 set here does not reach
    // the caller's line.
    fiscais.fciPercentual = d.fciPercentual.value_or(0);
    // Works on the same two lists as col, so it must add exactly one value for each column name.
    colunasFiscaisLinha(fiscais, &n, p);
    col("TributacaoPISID", idDetalhesProduto(d.tributacaoPISId));
    col("TributacaoCOFINSID", idDetalhesProduto(d.tributacaoCOFINSId));
    col("PercentualMVAST", valor2(d.margem));
    col("PISBase", valor2(d.pisBase));
    col("PISAliquota", valor2(d.pisAliquota));
    col("PISValor", valor2(d.pisValor));
    col("PISBaseST", valor2(d.pisBaseST));
    col("PISAliquotaST", valor2(d.pisAliquotaST));
    col("PISValorST", valor2(d.pisValorST));
    col("COFINSBase", valor2(d.cofinsBase));
    col("COFINSAliquota", valor2(d.cofinsAliquota));
    col("COFINSValor", valor2(d.cofinsValor));
    col("COFINSBaseST", valor2(d.cofinsBaseST));
    col("COFINSAliquotaST", valor2(d.cofinsAliquotaST));
    col("COFINSValorST", valor2(d.cofinsValorST));
    col("SimplesNacionalBase", valor2(d.snBase));
    col("SimplesNacionalAliquota", valor2(d.snAliquota));
    col("SimplesNacionalValor", valor2(d.snValor));
    col("SNAliquotaICMS", valor2(d.snAliquotaICMS));
    col("SNValorICMS", valor2(d.snValorICMS));
    col("ValorFrete", valor2(d.frete));
    col("ValorSeguro", valor2(d.seguro));
    col("ValorDesconto", valor2(d.desconto));
    col("ValorICMSZFM", valor2(d.icmsZFM));
    col("ValorOutrasDespesas", valor2(d.outrasDespesas));
    col("IIBase", opcional2(d.iiBase));
    col("IIDespAduaneiras", opcional2(d.iiDespAduaneiras));
    col("IIIOF", opcional2(d.iiIOF));
    col("IIValor", opcional2(d.iiValor));
    col("AliquotaImpostos", opcional2(d.aliquotaImpostos));
    col("ValorImpostos", opcional2(d.valorImpostos));
    col("ValorICMSSubst", valor2(d.valorICMSST));
    col("ValorBaseCalculoICMSSubst", valor2(d.baseICMSST));
    col("nDraw", textoOuNulo(d.nDraw));
    col("nRE", textoOuNulo(d.nRE));
    // Unlike the import and tax burden values, an empty export quantity is stored as NULL and is
    // still empty when read back.
    col("qExport", d.qExport ? QVariant(*d.qExport) : QVariant());
    col("chNFe", textoOuNulo(gfExtrairNumeros(d.chNFe)));
    col("NumeroPedidoCompra", textoOuNulo(d.pedidoCompra));
    // A blank item number is stored as NULL; other text goes in as a whole number, and toLongLong
    // gives 0 when it is not one.
    col("NumeroItemCompra", d.itemPedido.trimmed().isEmpty() ? QVariant() : QVariant(d.itemPedido.trimmed().toLongLong()));
    // Outside a deferral the due ICMS is the line's own and stays.
    const bool diferido = d.diferimento();
    // A line that has left situation 51 gets its old deferral amounts cleared to 0 here.
    col("vICMSOp", diferido ? valor2(d.icmsOperacao) : QVariant(0));
    col("pDif", diferido ? valor2(d.percentualDiferimento) : QVariant(0));
    col("vICMSDif", diferido ? valor2(d.icmsDiferido) : QVariant(0));
    // Added to the update only for a deferral, because icmsDevido is not loaded for other
    // situations and writing it would replace the line's ICMS with 0. It keeps five decimals, not
    // two.
    if (diferido) col("ValorICMS", gfArredondar(d.icmsDevido, 5));
    // The key belongs to the last placeholder, the one in the WHERE, so it must be appended after
    // all the column values.
    p << idDetalhesProduto(d.transacaoProdutoId);
    return comum::gravarEmTransacao([&] {
        // Checked inside the transaction and before the update, so a refused line is left
        // unwritten and the caller gets the refusal's own result instead of the general write
        // error.
        if (comum::Resultado aberto = recusarLinhaFechada(d.transacaoProdutoId); !aberto) return aberto;
        // The separator supplies " = ?" for every name but the last, and the template supplies
        // that one: A and B become "A = ?, B = ?".
        const int resultado = gfExecutarSQL(
            QStringLiteral("UPDATE TransacaoProduto SET %1 = ? WHERE TransacaoProdutoID = ?").arg(n.join(QStringLiteral(" = ?, "))),
            piPermissao, true, p);
        return resultado == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
}

} // namespace transacoes
