// One item record per product line, with its product data, its taxes as the line
// stores them, its NVE codes and its own import declarations.
#include "nfe/coleta.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "calc/totais.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "nfe/formatacao_xml.h"
#include "nfe/texto_xml.h"
#include "platform/db/conexao.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace nfe {

namespace {

constexpr int kMaximoDeclaracoes = 100;
constexpr int kMaximoAdicoes = 100;

// The columns of the lines' query by name, each name looked up once for the whole
// document: its 990 lines ask for them a hundred thousand times.
class ColunasDaLinha {
public:
    explicit ColunasDaLinha(const db::Recordset& rs) : rs_(rs)
    {
        // The first of two columns with one name wins, as in the recordset.
        for (int i = rs.quantidadeCampos() - 1; i >= 0; --i) porNome_.insert(rs.nomeCampo(i).toCaseFolded(), i);
    }
    db::Valor operator[](const char* coluna) const
    {
        auto it = indices_.constFind(coluna);
        if (it == indices_.constEnd())
            it = indices_.insert(coluna, porNome_.value(QString::fromLatin1(coluna).toCaseFolded(), -1));
        // An unknown name fails as the recordset's own lookup does.
        return *it < 0 ? rs_.campo(QString::fromLatin1(coluna)) : rs_.campo(*it);
    }

private:
    const db::Recordset& rs_;
    QHash<QString, int> porNome_;
    mutable QHash<const char*, int> indices_;
};

db::Valor valorDaColuna(const db::Recordset& rs, const char* coluna) { return rs[QLatin1String(coluna)]; }
db::Valor valorDaColuna(const ColunasDaLinha& c, const char* coluna) { return c[coluna]; }

template <typename Linha>
QString texto(const Linha& rs, const char* coluna)
{
    return valorDaColuna(rs, coluna).toString();
}
template <typename Linha>
QString dec(const Linha& rs, const char* coluna, int casas = 2)
{
    return mfFormatarDecimalXML(valorDaColuna(rs, coluna), casas);
}
template <typename Linha>
double num(const Linha& rs, const char* coluna)
{
    return gfTratarNuloNumero(valorDaColuna(rs, coluna));
}
template <typename Linha>
QString doisDigitos(const Linha& rs, const char* coluna)
{
    return gfCompletarZeros(gfTratarNuloInteiro(valorDaColuna(rs, coluna)), 2);
}

// modBC from ModalidadeBaseICMSID: M0..M2 give 0..2; M3 and Null give 3.
QString modalidadeBase(const db::Valor& v)
{
    const int m = gfTratarNuloInteiro(v);
    return QString::number(m >= 1 && m <= 3 ? m - 1 : 3);
}

// The CEST goes with ST situations; for 90 and 900 only when there is ST value.
QString cest(const QString& cst, double valorST, const QString& codigo)
{
    static const QStringList comST = {QStringLiteral("10"), QStringLiteral("30"),  QStringLiteral("60"),
                                      QStringLiteral("70"), QStringLiteral("201"), QStringLiteral("202"),
                                      QStringLiteral("203")};
    if (comST.contains(cst)) return codigo;
    if ((cst == QLatin1String("90") || cst == QLatin1String("900")) && valorST > 0) return codigo;
    return {};
}

// A numeric code zero-filled to the mask's width; any other text as it is.
QString mascaraZeros(const QString& codigo, int digitos)
{
    bool numerico = false;
    const qlonglong n = codigo.trimmed().toLongLong(&numerico);
    return numerico && n >= 0 ? gfCompletarZeros(n, digitos) : codigo.trimmed();
}

// What the lines need from other tables, read for all lines of the transaction at
// once: a few queries for the document instead of several per line.
struct DeclaracaoLida {
    long transacaoExteriorID = 0;
    DeclaracaoImportacao di;
};

struct DadosDasLinhas {
    QHash<qlonglong, QStringList> nve;                   // by classification
    QHash<qlonglong, QStringList> series;                // by line
    QHash<qlonglong, QList<DeclaracaoLida>> declaracoes; // by line, in their order
    QHash<qlonglong, QList<Adicao>> adicoes;             // by declaration, in their order
};

// The NVE codes of the products' classifications (by each line's own product, so a
// grid variant's code with its suffix finds them too).
void lerNVE(long transacaoID, DadosDasLinhas& dados)
{
    // Held whole in memory by either cursor; the client one tells the count up front.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DISTINCT N.ClassificacaoFiscalID, N.Descricao FROM NVE N "
                       "WHERE N.ClassificacaoFiscalID IN (SELECT P.ClassificacaoFiscalID FROM TransacaoProduto TP "
                       "INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID WHERE TP.TransacaoID = ?) "
                       "ORDER BY N.ClassificacaoFiscalID, N.Descricao"),
        {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) dados.nve[rs.campo(0).toLongLong()] << rs.campo(1).toString().trimmed();
}

// The series of third parties' goods each outgoing line carries.
void lerSeries(long transacaoID, DadosDasLinhas& dados)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT S.TransacaoProdutoSaidaId, S.Descricao FROM TransacaoProdutoSeEntrada S "
                       "INNER JOIN TransacaoProduto TP ON TP.TransacaoProdutoID = S.TransacaoProdutoSaidaId "
                       "WHERE TP.TransacaoID = ? ORDER BY S.TransacaoProdutoSaidaId, S.TransacaoProdutoSeEntradaId"),
        {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) dados.series[rs.campo(0).toLongLong()] << rs.campo(1).toString();
}

void lerDeclaracoes(long transacaoID, DadosDasLinhas& dados)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT TE.TransacaoProdutoID, TE.TransacaoExteriorID, TE.NumeroDI, TE.DataRegistro, "
                       "TE.LocalAduaneiro, E.UF, TE.DataAduaneiro, TE.CodigoExportador, TE.tpViaTransp, TE.vAFRMM, "
                       "TE.tpIntermedio FROM TransacaoExterior TE INNER JOIN Estado E ON E.EstadoID = TE.EstadoID "
                       "WHERE TE.TransacaoID = ? ORDER BY TE.TransacaoProdutoID, TE.TransacaoExteriorID"),
        {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        DeclaracaoLida l;
        l.transacaoExteriorID = long(rs["TransacaoExteriorID"].toLongLong());
        DeclaracaoImportacao& di = l.di;
        di.nDI = texto(rs, "NumeroDI");
        di.dDI = rs["DataRegistro"].toDate().toString(QStringLiteral("yyyy-MM-dd"));
        di.xLocDesemb = gfTratarDadoXML(texto(rs, "LocalAduaneiro"));
        di.UFDesemb = texto(rs, "UF");
        di.dDesemb = rs["DataAduaneiro"].toDate().toString(QStringLiteral("yyyy-MM-dd"));
        di.cExportador = gfTratarDadoXML(texto(rs, "CodigoExportador"));
        di.tpViaTransp = QString::number(gfTratarNuloInteiro(rs["tpViaTransp"]));
        di.vAFRMM = dec(rs, "vAFRMM");
        di.tpIntermedio = QString::number(gfTratarNuloInteiro(rs["tpIntermedio"]));
        dados.declaracoes[rs["TransacaoProdutoID"].toLongLong()].append(l);
    }
    if (dados.declaracoes.isEmpty()) return;
    db::Recordset a =
        calc::consultar(QStringLiteral(
                            "SELECT A.TransacaoExteriorID, A.NumeroAdicao, A.CodigoFabricante, A.ValorDesconto "
                            "FROM TransacaoExteriorAdicoes A INNER JOIN TransacaoExterior TE "
                            "ON TE.TransacaoExteriorID = A.TransacaoExteriorID WHERE TE.TransacaoID = ? "
                            "ORDER BY A.TransacaoExteriorID, A.TransacaoExteriorAdicoesID"),
                        {qlonglong(transacaoID)});
    for (; !a.eof(); a.moveNext())
        dados.adicoes[a["TransacaoExteriorID"].toLongLong()].append(
            {texto(a, "NumeroAdicao"), QString(), texto(a, "CodigoFabricante"), dec(a, "ValorDesconto")});
}

// The declarations of the line, each with its additions; the schema wants every
// declaration with at least one addition.
QList<DeclaracaoImportacao> declaracoesDaLinha(const DadosDasLinhas& dados, long transacaoProdutoID, int numeroItem,
                                               const AvisoRecusa& recusar, bool& ok)
{
    QList<DeclaracaoImportacao> lista;
    int sequencia = 0;
    for (const DeclaracaoLida& l : dados.declaracoes.value(transacaoProdutoID)) {
        if (lista.size() == kMaximoDeclaracoes)
            throw ErroGeracao(QStringLiteral("O item %1 tem mais de %2 declarações de importação.")
                                  .arg(numeroItem)
                                  .arg(kMaximoDeclaracoes));
        DeclaracaoImportacao di = l.di;
        for (const Adicao& a : dados.adicoes.value(l.transacaoExteriorID)) {
            if (sequencia == kMaximoAdicoes)
                throw ErroGeracao(QStringLiteral("O item %1 tem mais de %2 adições de importação.")
                                      .arg(numeroItem)
                                      .arg(kMaximoAdicoes));
            di.adicoes.append({a.nAdicao, QString::number(++sequencia), a.cFabricante, a.vDescDI});
        }
        if (di.adicoes.isEmpty()) {
            recusar(
                QStringLiteral("A declaração de importação %1 do item %2 não tem adições.").arg(di.nDI).arg(numeroItem),
                false);
            ok = false;
            return {};
        }
        lista.append(di);
    }
    return lista;
}

// What the rates of the line's ICMS-ST depend on besides the line.
struct ContextoST {
    bool origemProduto = false; // rates per product and state
    long estadoDestino = 0;     // the state of the transaction's address
    double aliquotaInternaDestino = 0;
    QHash<qlonglong, double> aliquotaProduto; // the product's internal ST rate for the destination
};

ContextoST lerContextoST(long transacaoID)
{
    ContextoST c;
    c.origemProduto = gfPegarOrigemAliquotaICMS() == QLatin1String("Produto");
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT C.EstadoID, T.SensoID FROM (Transacao T INNER JOIN Bairro B ON B.BairroID = T.BairroID) "
                       "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID WHERE T.TransacaoID = ?"),
        {qlonglong(transacaoID)});
    if (!rs.eof()) c.estadoDestino = long(gfTratarNuloInteiro(rs.campo(0)));
    if (c.origemProduto) {
        // The first rate row of each product for the state, as one product's reader takes it.
        db::Recordset pa = calc::consultar(
            QStringLiteral("SELECT PA.ProdutoID, PA.STICMSAliquotaInterna FROM ProdutoAliquota PA "
                           "WHERE PA.EstadoID = ? AND PA.ProdutoID IN (SELECT TP.ProdutoID FROM TransacaoProduto TP "
                           "WHERE TP.TransacaoID = ?) ORDER BY PA.ProdutoID, PA.ProdutoAliquotaID"),
            {qlonglong(c.estadoDestino), qlonglong(transacaoID)});
        for (; !pa.eof(); pa.moveNext())
            if (!c.aliquotaProduto.contains(pa.campo(0).toLongLong()))
                c.aliquotaProduto.insert(pa.campo(0).toLongLong(), pa.campo(1).toDouble());
    }
    if (rs.eof()) return c;
    const bool entrada = gfTratarNuloInteiro(rs.campo(1)) == 1;
    const long estadoEmpresa = long(calc::campoConfiguracao(QStringLiteral("EstadoID")).toLongLong());
    // The ST term is owed at the internal rate of the state the goods go to.
    if (c.estadoDestino != 0 && estadoEmpresa != 0 && c.estadoDestino != estadoEmpresa)
        c.aliquotaInternaDestino =
            calc::primeiroValor(QStringLiteral("SELECT PercentualICMSInterno FROM Estado WHERE EstadoID = ?"),
                                {qlonglong(entrada ? estadoEmpresa : c.estadoDestino)})
                .toDouble();
    return c;
}

// The rate the tax computation took for the line's ICMS-ST: the product's internal ST
// rate for the state, or the destination's internal rate on an interstate line, or
// the line's own rate on an internal one.
double aliquotaICMSST(const ContextoST& c, long produto, double aliquotaLinha)
{
    if (c.origemProduto) return c.aliquotaProduto.value(produto, 0.0);
    return c.aliquotaInternaDestino > 0 ? c.aliquotaInternaDestino : aliquotaLinha;
}

// The reduction of a base that the line stores reduced: what is missing from the full
// base, in percent of it, 0.00 when nothing is.
QString reducao(double baseCheia, double baseGravada)
{
    if (baseCheia <= 0 || baseGravada <= 0) return QStringLiteral("0.00");
    const double r = gfArredondar(100.0 * (1.0 - baseGravada / baseCheia), 2);
    return mfFormatarDecimalXML(r >= 0.01 ? qMin(r, 100.0) : 0.0, 2);
}

// A situation code the layout cannot go without.
void exigirCodigo(const ColunasDaLinha& rs, const char* coluna, const QString& imposto, int numeroItem)
{
    if (rs[coluna].isNull())
        throw ErroGeracao(QStringLiteral("O item %1 (produto %2) não tem a situação tributária do %3: informe-a no "
                                         "item ou na natureza de operação.")
                              .arg(numeroItem)
                              .arg(texto(rs, "ProdutoCodigo").trimmed(), imposto));
}

// The ICMS situation must be one the layout knows, of the issuer's kind: the
// authority refuses a CST under the Simples Nacional (CRT 1) and a CSOSN outside it.
void exigirSituacaoICMS(const ColunasDaLinha& rs, const QString& situacao, const QString& crt, int numeroItem)
{
    static const QStringList cst = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                    QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                    QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("60"),
                                    QStringLiteral("70"), QStringLiteral("90")};
    static const QStringList csosn = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                      QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                                      QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                                      QStringLiteral("900")};
    const bool simples = crt == QLatin1String("1");
    if ((simples ? csosn : cst).contains(situacao)) return;
    throw ErroGeracao(QStringLiteral("O item %1 (produto %2) tem a situação tributária do ICMS \"%3\", que não é %4 "
                                     "do regime do emitente (CRT %5): corrija-a nos impostos do item.")
                          .arg(numeroItem)
                          .arg(texto(rs, "ProdutoCodigo").trimmed(), situacao,
                               simples ? QStringLiteral("um CSOSN") : QStringLiteral("um CST"), crt));
}

} // namespace

QString mfObterDadosNaturezaAtravesID(long plNaturezaID)
{
    return calc::primeiroValor(QStringLiteral("SELECT Codigo FROM Natureza WHERE NaturezaID = ?"),
                               {qlonglong(plNaturezaID)})
        .toString();
}

QString mfObterSerieTerceiros(long plTransacaoProdutoID)
{
    QStringList series;
    // Held whole in memory by either cursor; the client one tells the count up front.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT Descricao FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSaidaId = ? "
                                 "ORDER BY TransacaoProdutoSeEntradaId"),
                             {qlonglong(plTransacaoProdutoID)});
    for (; !rs.eof(); rs.moveNext()) series << rs.campo(0).toString();
    return series.join(QLatin1Char('/'));
}

bool mfObterDadosProdutos(const DadosGeracao& g, DocumentoNFe& d, const AvisoRecusa& recusar)
{
    d.detProd.clear();
    const QString regime = gfPegarOptanteSimplesFederalTexto(); // the CRT of the issuer
    // Held whole in memory by either cursor; the client one tells the count up front.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TP.*, P.Codigo AS ProdutoCodigo, P.Descricao AS ProdutoDescricao, P.CodigoBarra, "
                       "P.ClassificacaoFiscalID, U.Simbologia, CF.Codigo AS ClassificacaoCodigo, "
                       "CF.ExTipi AS ClassificacaoExTipi, N.Codigo AS NaturezaCodigo, PG.Codigo AS GradeCodigo, "
                       "PG.Descricao AS GradeDescricao "
                       "FROM (((((TransacaoProduto TP INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID) "
                       "INNER JOIN UnidadeMedida U ON U.UnidadeMedidaID = P.UnidadeMedidaID) "
                       "INNER JOIN Transacao T ON T.TransacaoID = TP.TransacaoID) "
                       "LEFT JOIN ClassificacaoFiscal CF ON CF.ClassificacaoFiscalID = P.ClassificacaoFiscalID) "
                       "LEFT JOIN Natureza N ON N.NaturezaID = TP.NaturezaID) "
                       "LEFT JOIN ProdutoGrade PG ON PG.ProdutoGradeID = TP.ProdutoGradeID "
                       "WHERE TP.TransacaoID = ? ORDER BY TP.TransacaoProdutoID"),
        {qlonglong(g.transacaoID)}, db::Cursor::Cliente);
    d.detProd.reserve(rs.recordCount());
    const bool devolucao = d.ide.finNFe == QLatin1String("4");
    const bool consumidorFinal = d.ide.indFinal == QLatin1String("1");
    const ContextoST contextoST = lerContextoST(g.transacaoID);
    DadosDasLinhas dados;
    lerNVE(g.transacaoID, dados);
    lerSeries(g.transacaoID, dados);
    lerDeclaracoes(g.transacaoID, dados);
    const ColunasDaLinha c(rs);
    for (; !rs.eof(); rs.moveNext()) {
        ItemNFe i;
        i.transacaoProdutoID = long(c["TransacaoProdutoID"].toLongLong());
        const int numeroItem = int(d.detProd.size()) + 1;

        const long classe = long(c["ClassificacaoFiscalID"].toLongLong());
        if (classe > 0) {
            i.NCM = texto(c, "ClassificacaoCodigo").remove(QLatin1Char('.'));
            i.EXTIPI = texto(c, "ClassificacaoExTipi").remove(QLatin1Char('.'));
            if (i.EXTIPI == QLatin1String("0")) i.EXTIPI.clear();
        }
        i.CFOP = texto(c, "NaturezaCodigo").remove(QLatin1Char('.')).remove(QLatin1Char('/'));
        if (i.CFOP.startsWith(QLatin1Char('7'))) {
            i.nDraw = texto(c, "nDraw").trimmed();
            i.nRE = texto(c, "nRE").trimmed();
            i.chNFe = texto(c, "chNFe").trimmed();
            i.qExport = c["qExport"].isNull() ? QString() : QString::number(c["qExport"].toDouble(), 'g', 15);
            // The layout's indirect export has the three or none of them.
            const int partes = int(!i.nRE.isEmpty()) + int(!i.chNFe.isEmpty()) + int(!i.qExport.isEmpty());
            if (partes > 0 && partes < 3) {
                recusar(QStringLiteral("A exportação indireta do item %1 precisa do registro de exportação (nRE), "
                                       "da chave da NF-e (chNFe) e da quantidade exportada (qExport).")
                            .arg(numeroItem),
                        false);
                return false;
            }
        }
        exigirCodigo(c, "TributacaoPISID", QStringLiteral("PIS"), numeroItem);
        exigirCodigo(c, "TributacaoCOFINSID", QStringLiteral("COFINS"), numeroItem);
        exigirCodigo(c, "TributacaoIPIID", QStringLiteral("IPI"), numeroItem);
        i.pisCST = doisDigitos(c, "TributacaoPISID");
        i.cofinsCST = doisDigitos(c, "TributacaoCOFINSID");
        i.ipiCST = doisDigitos(c, "TributacaoIPIID");
        i.cEnq = mascaraZeros(texto(c, "IPICodigoEnquadramento"), 3);

        const QString situacao = texto(c, "ICMSSituacaoTributaria");
        i.orig = situacao.left(1);
        i.CST = situacao.mid(1, 3).trimmed();
        exigirSituacaoICMS(c, i.CST, regime, numeroItem);
        i.CEST = cest(i.CST, num(c, "ValorICMSSubst"), texto(c, "CodigoCEST"));
        i.modBC = modalidadeBase(c["ModalidadeBaseICMSID"]);

        QString sufixoGrade, descricaoGrade;
        if (const long grade = long(c["ProdutoGradeID"].toLongLong()); grade > 0) {
            sufixoGrade = QLatin1Char('.') + mascaraZeros(texto(c, "GradeCodigo"), 4);
            descricaoGrade = texto(c, "GradeDescricao");
        }
        i.cProd = gfTratarDadoXML(texto(c, "ProdutoCodigo") + sufixoGrade);
        i.nFCI = texto(c, "FCINumeroControle").toUpper();

        if (gfTratarNuloInteiro(c["MotivoDesICMSID"]) > 0) {
            i.motDesICMS = QString::number(gfTratarNuloInteiro(c["MotivoDesICMSID"]));
            i.vICMSDeson = dec(c, "ValorICMSDes");
        }
        if (num(c, "PISAliquotaST") > 0) {
            i.pisstVBC = dec(c, "PISBaseST");
            i.pisstPPIS = dec(c, "PISAliquotaST");
            i.pisstVPIS = dec(c, "PISValorST");
        }
        if (num(c, "COFINSAliquotaST") > 0) {
            i.cofinsstVBC = dec(c, "COFINSBaseST");
            i.cofinsstPCOFINS = dec(c, "COFINSAliquotaST");
            i.cofinsstVCOFINS = dec(c, "COFINSValorST");
        }

        i.xProd = gfTratarTextoXML(texto(c, "ProdutoDescricao")) + gfTratarTextoXML(descricaoGrade);
        if (const QString series = dados.series.value(i.transacaoProdutoID).join(QLatin1Char('/')); !series.isEmpty())
            i.xProd += QStringLiteral(" SERIE: ") + gfTratarTextoXML(series);

        if (i.CST == QLatin1String("51")) {
            i.vICMSOp = dec(c, "vICMSOp");
            i.pDif = dec(c, "pDif", 4);
            i.vICMSDif = dec(c, "vICMSDif");
        }
        // Rounded halves to even, as the whole-number conversion of the stored base does.
        i.pICMSST = std::nearbyint(num(c, "ValorBaseCalculoICMSSubst")) < 1
                        ? mfFormatarDecimalXML(0.0, 2)
                        : mfFormatarDecimalXML(aliquotaICMSST(contextoST, long(c["ProdutoID"].toLongLong()),
                                                              num(c, "ValorAliquotaICMS")),
                                               2);
        if (devolucao && num(c, "PercMercDevolucao") > 0 && num(c, "ValorIPIDevolucao") > 0) {
            i.pDevol = dec(c, "PercMercDevolucao");
            i.vIPIDevol = dec(c, "ValorIPIDevolucao");
        }
        if (!texto(c, "NumeroPedidoCompra").isEmpty()) {
            i.xPed = gfTratarTextoXML(texto(c, "NumeroPedidoCompra"));
            i.nItemPed = texto(c, "NumeroItemCompra");
        }

        i.cEAN = i.cEANTrib = gfTratarDadoXML(texto(c, "CodigoBarra"));
        i.uCom = i.uTrib = gfTratarDadoXML(texto(c, "Simbologia").toUpper());
        i.qCom = i.qTrib = dec(c, "Quantidade", 4);
        i.vUnCom = i.vUnTrib = dec(c, "ValorUnitario", 10);
        // The goods value the header totals sum: at the list price under a special discount.
        i.vProd = mfFormatarDecimalXML(valorProdutosLinha(num(c, "ValorUnitario"), num(c, "Quantidade"),
                                                          num(c, "ValorItemOriginal"),
                                                          gfArredondar(num(c, "ValorDesconto"), 2)),
                                       2);
        i.vFrete = dec(c, "ValorFrete");
        i.vSeg = dec(c, "ValorSeguro");
        i.vDesc = dec(c, "ValorDesconto");
        i.vOutro = dec(c, "ValorOutrasDespesas");
        i.indTot = QStringLiteral("1");
        i.icmsVBC = dec(c, "ValorBaseCalculoICMS");
        i.pICMS = dec(c, "ValorAliquotaICMS");
        i.vICMS = dec(c, "ValorICMS");
        // The full bases, as the tax computation takes them: the goods' value with the
        // charges on it; the IPI joins the ICMS base of a final consumer and every ST base.
        const double valorItem = num(c, "Quantidade") * num(c, "ValorUnitario") + num(c, "ValorFrete")
                                 + num(c, "ValorSeguro") + num(c, "ValorOutrasDespesas") - num(c, "ValorDesconto");
        const double ipi = num(c, "ValorIPI");
        static const QStringList comReducao = {QStringLiteral("20"), QStringLiteral("51"), QStringLiteral("70"),
                                               QStringLiteral("90"), QStringLiteral("900")};
        i.pRedBC = comReducao.contains(i.CST)
                       ? reducao(valorItem + (consumidorFinal ? ipi : 0.0), num(c, "ValorBaseCalculoICMS"))
                       : QStringLiteral("0.00");
        i.modBCST = QStringLiteral("4");
        i.pMVAST = dec(c, "PercentualMVAST");
        i.pRedBCST =
            reducao((valorItem + ipi) * (1.0 + num(c, "PercentualMVAST") / 100.0), num(c, "ValorBaseCalculoICMSSubst"));
        i.vBCST = dec(c, "ValorBaseCalculoICMSSubst");
        i.vICMSST = dec(c, "ValorICMSSubst");
        i.pCredSN = dec(c, "SNAliquotaICMS");
        i.vCredICMSSN = dec(c, "SNValorICMS");
        i.ipiVBC = dec(c, "ValorBaseCalculoIPI");
        i.pIPI = dec(c, "ValorAliquotaIPI");
        i.vIPI = dec(c, "ValorIPI");
        i.clEnq = QStringLiteral("NDA");
        i.CNPJProd = QStringLiteral("00000000000000");
        i.cSelo = i.qSelo = QStringLiteral("0");
        i.iiVBC = dec(c, "IIBase");
        i.vDespAdu = dec(c, "IIDespAduaneiras");
        i.vII = dec(c, "IIValor");
        i.vIOF = dec(c, "IIIOF");
        i.pisVBC = dec(c, "PISBase");
        i.pPIS = dec(c, "PISAliquota");
        i.vPIS = dec(c, "PISValor");
        i.pisVAliqProd = QStringLiteral("0.00");
        i.cofinsVBC = dec(c, "COFINSBase");
        i.pCOFINS = dec(c, "COFINSAliquota");
        i.vCOFINS = dec(c, "COFINSValor");
        i.cofinsVAliqProd = QStringLiteral("0.00");
        for (auto [campo, coluna] :
             {std::pair{&i.vBCUFDest, "vBCUFDest"}, std::pair{&i.pFCPUFDest, "pFCPUFDest"},
              std::pair{&i.pICMSUFDest, "pICMSUFDest"}, std::pair{&i.pICMSInter, "pICMSInter"},
              std::pair{&i.pICMSInterPart, "pICMSInterPart"}, std::pair{&i.vFCPUFDest, "vFCPUFDest"},
              std::pair{&i.vICMSUFDest, "vICMSUFDest"}, std::pair{&i.vICMSUFRemet, "vICMSUFRemet"}})
            *campo = dec(c, coluna);
        i.vTotTrib = dec(c, "ValorImpostos");
        i.infAdProd = gfTratarTextoXML(texto(c, "DescricaoComplementar")).trimmed();

        if (classe > 0) i.NVE = dados.nve.value(classe);
        bool ok = true;
        i.DI = declaracoesDaLinha(dados, i.transacaoProdutoID, numeroItem, recusar, ok);
        if (!ok) return false;
        d.detProd.append(std::move(i));
    }
    return true;
}

} // namespace nfe
