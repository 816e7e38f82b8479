#include "platform/nfe/servico/teste/nfe_exemplo.h"

#include "platform/nfe/servico/xml_documento.h"

#include <QDir>

#include <cstdarg>
#include <cstdio>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace sefaz::teste {

namespace {

int digitoVerificador(const QString& k43)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = k43.size() - 1; i >= 0; --i) {
        soma += k43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

void juntarErro(void* ctx, const char* formato, ...)
{
    char texto[1024];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    static_cast<QString*>(ctx)->append(QString::fromUtf8(texto));
}

} // namespace

QString chaveAcesso(const QString& cUF, const QString& aamm, const QString& cnpj, int serie, long numero, int tpEmis,
                    long codigo)
{
    const QString k43 = cUF + aamm + cnpj + QStringLiteral("55") + QString::number(serie).rightJustified(3, u'0')
                        + QString::number(numero).rightJustified(9, u'0') + QString::number(tpEmis)
                        + QString::number(codigo).rightJustified(8, u'0');
    return k43 + QString::number(digitoVerificador(k43));
}

QString DadosNFe::chave() const
{
    return chaveAcesso(cUF, dhEmi.mid(2, 2) + dhEmi.mid(5, 2), cnpj, serie, numero);
}

QByteArray nfeExemplo(const DadosNFe& d)
{
    const QString k = d.chave();
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n");
    x += QStringLiteral("<infNFe versao=\"3.10\" Id=\"NFe%1\">\n").arg(k);
    x += QStringLiteral("<ide><cUF>%1</cUF><cNF>00000456</cNF><natOp>Venda de mercadoria</natOp><indPag>0</indPag>"
                        "<mod>55</mod><serie>%2</serie><nNF>%3</nNF><dhEmi>%4</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                        "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%5</cDV><tpAmb>%6</tpAmb>"
                        "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                        "<verProc>3.10</verProc></ide>\n")
             .arg(d.cUF)
             .arg(d.serie)
             .arg(d.numero)
             .arg(d.dhEmi, k.right(1), d.tpAmb);
    x += QStringLiteral("<emit><CNPJ>%1</CNPJ><xNome>Comercial São Paulo Ltda</xNome><enderEmit><xLgr>Rua São João</xLgr>"
                        "<nro>100</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF>"
                        "<CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>111222333444</IE>"
                        "<CRT>3</CRT></emit>\n")
             .arg(d.cnpj);
    x += QStringLiteral("<dest><CNPJ>33000167000101</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                        "FISCAL</xNome><enderDest><xLgr>Avenida Goiânia</xLgr><nro>200</nro><xBairro>Centro</xBairro>"
                        "<cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF><CEP>01002000</CEP><cPais>1058</cPais>"
                        "<xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest></dest>\n");
    x += QStringLiteral(
        "<det nItem=\"1\"><prod><cProd>001</cProd><cEAN></cEAN><xProd>Parafuso</xProd><NCM>73181500</NCM>"
        "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>10.0000</qCom><vUnCom>1.5000000000</vUnCom><vProd>15.00</vProd>"
        "<cEANTrib></cEANTrib><uTrib>UN</uTrib><qTrib>10.0000</qTrib><vUnTrib>1.5000000000</vUnTrib>"
        "<indTot>1</indTot></prod>\n<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
        "<vBC>15.00</vBC><pICMS>18.00</pICMS><vICMS>2.70</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST>"
        "<vBC>15.00</vBC><pPIS>1.65</pPIS><vPIS>0.25</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
        "<vBC>15.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>1.14</vCOFINS></COFINSAliq></COFINS></imposto></det>\n");
    x += QStringLiteral(
        "<total><ICMSTot><vBC>15.00</vBC><vICMS>2.70</vICMS><vICMSDeson>0.00</vICMSDeson><vBCST>0.00</vBCST>"
        "<vST>0.00</vST><vProd>15.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
        "<vII>0.00</vII><vIPI>0.00</vIPI><vPIS>0.25</vPIS><vCOFINS>1.14</vCOFINS><vOutro>0.00</vOutro>"
        "<vNF>15.00</vNF></ICMSTot></total>\n<transp><modFrete>9</modFrete></transp>\n</infNFe>\n</NFe>\n");
    return x.toUtf8();
}

QByteArray loteExemplo(const QList<QByteArray>& nfesAssinadas, long idLote)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                   "versao=\"3.10\"><idLote>"
                   + QByteArray::number(qlonglong(idLote)).rightJustified(15, '0') + "</idLote><indSinc>0</indSinc>";
    for (const QByteArray& n : nfesAssinadas)
        x += semDeclaracao(n);
    return x + "</enviNFe>";
}

QString pastaSchemas() { return QStringLiteral(TV_SCHEMAS_NFE_TESTE); }
QString pastaSchemasEventos() { return QStringLiteral(TV_SCHEMAS_EVENTOS_TESTE); }

QString validarSchema(const QByteArray& documento, const QString& arquivoSchema)
{
    const QByteArray caminho = QDir(pastaSchemas()).filePath(arquivoSchema).toLocal8Bit();
    QString erros;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr schema = pc ? xmlSchemaParse(pc) : nullptr;
    if (!schema) {
        if (pc)
            xmlSchemaFreeParserCtxt(pc);
        return QStringLiteral("schema ilegível: ") + arquivoSchema;
    }
    xmlDocPtr doc = xmlReadMemory(documento.constData(), int(documento.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc) {
        erros = QStringLiteral("documento ilegível");
    } else {
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidErrors(vc, juntarErro, juntarErro, &erros);
        if (xmlSchemaValidateDoc(vc, doc) != 0 && erros.isEmpty())
            erros = QStringLiteral("documento inválido");
        xmlSchemaFreeValidCtxt(vc);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(pc);
    return erros.trimmed();
}

} // namespace sefaz::teste
