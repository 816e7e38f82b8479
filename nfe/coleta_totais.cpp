// Totals, transport and additional information, from the transaction's header as
// it is stored; the authorised downloaders and the billing.
#include "nfe/coleta.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "nfe/formatacao_xml.h"
#include "nfe/texto_xml.h"

#include <QSet>

namespace nfe {

namespace {

constexpr int kMaximoParcelas = 120;

QString textoColetaTotais(const db::Recordset& rs, const char* coluna) { return rs[QLatin1String(coluna)].toString(); }
QString dado(const db::Recordset& rs, const char* coluna) { return gfTratarDadoXML(textoColetaTotais(rs, coluna)); }
QString decColetaTotais(const db::Recordset& rs, const char* coluna)
{
    return mfFormatarDecimalXML(rs[QLatin1String(coluna)], 2);
}

// "##0.00" in Brazilian notation, without grouping.
QString decimalBrasil(double v) { return gfTextoDecimal(v, 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The weights are text columns: typed with a decimal comma or point.
double peso(const db::Valor& v)
{
    const QString t = v.toString().trimmed();
    double d = 0;
    if (t.contains(QLatin1Char(',')))
        gfLerNumeroBrasil(t, &d);
    else
        d = t.toDouble();
    return gfArredondar(d, 4);
}

// Memo text in one line: line feeds dropped, carriage returns as ";".
// Each line break, whichever way it was typed (the program's own text boxes end lines
// with LF alone), becomes one ';'.
QString umaLinha(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String(";"));
    t.replace(QLatin1Char('\r'), QLatin1Char(';'));
    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
    return t;
}

QString sentencaTributos(const db::Recordset& rs)
{
    const QString valor = gfFormatarValor(gfTratarNuloNumero(rs["ValorTotalImpostos"]));
    const QString percentual = gfFormatarValor(gfTratarNuloNumero(rs["PercentualImpostos"]));
    switch (gfPegarLeiTransparenciaFiscal()) {
    case 2:
    case 4:
        return QStringLiteral("Valor Total de Tributos ") + valor + QStringLiteral(" (") + percentual
               + QStringLiteral(") Lei da Transparencia Fiscal n. 12.741 de 08/12/2012.");
    case 3:
        return QStringLiteral("Valor Total Aproximados dos Tributos ") + valor + QStringLiteral(" (") + percentual
               + QStringLiteral(")") + QStringLiteral(" Lei 12.741 de 08/12/2012. Fonte: IBPT");
    default:
        return {};
    }
}

// The Simples Nacional credit figures of the lines in the two placeholders.
QString creditosSimples(QString t, long transacaoID)
{
    QStringList aliquotas;
    double soma = 0;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT SNAliquotaICMS, SNValorICMS FROM TransacaoProduto WHERE TransacaoID = ? ORDER BY TransacaoProdutoID"),
        {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        const QString a = decimalBrasil(gfTratarNuloNumero(rs.campo(0)));
        if (!aliquotas.contains(a)) aliquotas << a;
        soma += gfTratarNuloNumero(rs.campo(1));
    }
    t.replace(QLatin1String("<<pCredSN>>"), aliquotas.join(QStringLiteral(", ")));
    t.replace(QLatin1String("<<vCredICMSSN>>"), decimalBrasil(soma));
    return t;
}

void transportador(long id, RegistroTransp& t)
{
    if (id == 0) return;
    db::Recordset p = calc::consultar(QStringLiteral("SELECT Nome, TipoPessoaID, CpfCnpj, IeRg, CodigoANTT FROM Pessoa WHERE PessoaID = ?"),
                                      {qlonglong(id)});
    if (!p.eof()) {
        t.documento = dado(p, "CpfCnpj").trimmed();
        t.xNome = dado(p, "Nome");
        t.IE = gfTratarNuloInteiro(p["TipoPessoaID"]) == 1 ? QStringLiteral("ISENTO")
                                                           : inscricaoEstadualXml(textoColetaTotais(p, "IeRg"));
        t.RNTC = dado(p, "CodigoANTT");
    }
    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT E.Logradouro, E.Numero, E.Complemento, C.Descricao AS Cidade, U.UF "
                       "FROM ((PessoaEndereco E INNER JOIN Bairro B ON B.BairroID = E.BairroID) "
                       "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado U ON U.EstadoID = C.EstadoID "
                       "WHERE E.PessoaID = ? AND E.TipoEnderecoID = 2 ORDER BY E.PessoaEnderecoID"),
        {qlonglong(id)});
    if (e.eof()) return;
    // A carrier abroad has no registration the layout takes.
    if (textoColetaTotais(e, "UF") == QLatin1String("EX")) t.documento.clear();
    t.xEnder = dado(e, "Logradouro") + QLatin1Char(' ') + dado(e, "Numero") + QStringLiteral(" - ") + dado(e, "Complemento");
    t.xMun = dado(e, "Cidade");
    t.UF = dado(e, "UF");
}

// A party's document into the CPF list (natural person) or the CNPJ list.
void autorizar(AutorizadosXml& a, const db::Valor& tipo, const db::Valor& documento)
{
    if (documento.isNull()) throw ErroGeracao(QStringLiteral("Há uma pessoa autorizada a baixar o XML sem CPF ou CNPJ."));
    (gfTratarNuloInteiro(tipo) == 1 ? a.CPF : a.CNPJ) << documento.toString();
}

void autorizarPessoa(AutorizadosXml& a, const db::Valor& pessoa)
{
    if (pessoa.isNull()) return;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT TipoPessoaID, CpfCnpj FROM Pessoa WHERE PessoaID = ?"), {pessoa.variant()});
    if (!rs.eof()) autorizar(a, rs.campo(0), rs.campo(1));
}

} // namespace

bool mfObterDadosTotais(const DadosGeracao& g, DocumentoNFe& d)
{
    d.total = {};
    d.transp = {};
    d.infAdic = {};
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT * FROM Transacao WHERE TransacaoID = ?"), {qlonglong(g.transacaoID)});
    if (rs.eof()) return true;

    const QString sentenca = sentencaTributos(rs);
    RegistroTotal& t = d.total;
    const std::pair<QString*, const char*> totais[] = {
        {&t.vBC, "ValorBaseCalculoICMS"}, {&t.vICMS, "ValorTotalICMS"}, {&t.vICMSDeson, "TotalICMSDesoneracao"}, {&t.vFCPUFDest, "vFCPUFDest"}, {&t.vICMSUFDest, "vICMSUFDest"}, {&t.vICMSUFRemet, "vICMSUFRemet"}, {&t.vBCST, "TotalBaseCalculoICMSSubst"}, {&t.vST, "TotalICMSSubst"}, {&t.vProd, "ValorTotalProdutos"}, {&t.vFrete, "ValorFrete"}, {&t.vSeg, "ValorSeguro"}, {&t.vDesc, "ValorTotalDesconto"}, {&t.vII, "TotalIIe"}, {&t.vIPI, "ValorTotalIPI"}, {&t.vPIS, "TotalPIS"}, {&t.vCOFINS, "TotalCOFINS"}, {&t.vOutro, "ValorOutrasDespesas"}, {&t.vNF, "ValorTotalTransacao"}, {&t.vTotTrib, "ValorTotalImpostos"}};
    for (const auto& [campo, coluna] : totais) *campo = decColetaTotais(rs, coluna);

    RegistroTransp& tr = d.transp;
    tr.modFrete = QString::number(gfTratarNuloInteiro(rs["ModalidadeFreteID"]));
    transportador(long(rs["TransportadorID"].toLongLong()), tr);
    tr.placa = dado(rs, "PlacaVeiculo");
    tr.ufVeiculo = dado(rs, "UFPlacaVeiculo");
    tr.qVol = dado(rs, "Quantidade");
    tr.esp = dado(rs, "Especie");
    tr.marca = dado(rs, "Marca");
    tr.nVol = dado(rs, "NumeroVolume");
    tr.pesoL = mfFormatarDecimalXML(peso(rs["PesoLiquido"]), 3);
    tr.pesoB = mfFormatarDecimalXML(peso(rs["PesoBruto"]), 3);

    RegistroInfAdic& i = d.infAdic;
    if (textoColetaTotais(rs, "InfFisco") != QLatin1String("."))
        i.infAdFisco = umaLinha(gfTratarDadoXML(gfFormatarMemoTexto(rs["InfFisco"])));
    QString complemento = gfFormatarMemoTexto(rs["OutrasInformacoes"]);
    if (gfPegarOptanteSimplesFederal() == 1) complemento = creditosSimples(complemento, g.transacaoID);
    complemento = umaLinha(gfTratarDadoXML(complemento));
    i.infCpl = sentenca.isEmpty() ? complemento : sentenca + QLatin1Char(';') + complemento;
    // The state of embarkation is an Estado key; the layout takes its UF.
    if (const long uf = long(rs["UFEmbarque"].toLongLong()); uf > 0)
        i.UFEmbarq = gfTratarDadoXML(calc::primeiroValor(QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = ?"), {qlonglong(uf)}).toString());
    i.xLocEmbarq = dado(rs, "LocalEmbarque");
    return true;
}

bool Gerar_dados_autorizacao_baixa_XML(const DadosGeracao& g, DocumentoNFe& d)
{
    d.autXML = {};
    const qlonglong unidade = calc::unidadeAtual();
    db::Recordset c = calc::consultar(
        QStringLiteral("SELECT AutXmlTransportador, AutXmlVendedor FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"), {unidade});
    if (!c.eof()) {
        const bool transportador = c.campo(0).toBool();
        const bool vendedor = c.campo(1).toBool();
        db::Recordset t = calc::consultar(QStringLiteral("SELECT TransportadorID, VendedorID FROM Transacao WHERE TransacaoID = ?"),
                                          {qlonglong(g.transacaoID)});
        if (!t.eof()) {
            if (transportador) autorizarPessoa(d.autXML, t.campo(0));
            if (vendedor) autorizarPessoa(d.autXML, t.campo(1));
        }
    }
    db::Recordset a = calc::consultar(
        QStringLiteral("SELECT TipoPessoaID, CpfCnpj FROM ConfiguracaoNFeAutorizar WHERE UnidadeOperacionalID = ? "
                       "ORDER BY TipoPessoaID, ConfiguracaoNFeAutorizarId"),
        {unidade});
    for (; !a.eof(); a.moveNext()) autorizar(d.autXML, a.campo(0), a.campo(1));
    return true;
}

bool mfObterDadosCobranca(const DadosGeracao& g, DocumentoNFe& d)
{
    RegistroCobr& c = d.cobr;
    c = {};
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT LancamentoID, ValorOriginal, DataVencimento FROM Lancamento WHERE TransacaoID = ? "
                       "ORDER BY DataVencimento, LancamentoID"),
        {qlonglong(g.transacaoID)});
    if (rs.eof()) {
        c.nFat = QStringLiteral("Sem Valor");
        return true;
    }
    c.nFat = gfCompletarZeros(d.ide.nNF.toLongLong(), 5);
    c.vOrig = c.vLiq = d.total.vNF;
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        if (n > kMaximoParcelas)
            throw ErroGeracao(QStringLiteral("A transação tem mais de %1 parcelas, o máximo que a NF-e admite.").arg(kMaximoParcelas));
        Parcela p;
        p.lancamentoID = long(rs["LancamentoID"].toLongLong());
        p.nDup = c.nFat + QLatin1Char('/') + QString::number(n);
        p.dVenc = rs["DataVencimento"].toDate().toString(QStringLiteral("yyyy-MM-dd"));
        p.vDup = decColetaTotais(rs, "ValorOriginal");
        c.dup.append(p);
    }
    return true;
}

} // namespace nfe
