#pragma once
// The records of one NF-e, filled by the gatherers from the database and printed by
// the group writers. Every field is a text named by its NF-e tag (with its group in
// front where a tag repeats), already escaped and formatted; empty means absent.
#include <QList>
#include <QString>
#include <QStringList>

namespace nfe {

struct RegistroIde {
    QString cUF, cNF, natOp, indPag, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, tpEmis, cDV,
        tpAmb, finNFe, indFinal, indPres, procEmi, verProc, dhCont, xJust;
    QStringList refNFe; // the referenced keys, each written as one NFref
};

struct RegistroEmit {
    QString documento; // CNPJ, or CPF for an 11-digit document
    QString xNome, xFant, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, IE, CRT;
};

struct RegistroDest {
    bool estrangeiro = false; // idEstrangeiro in place of CNPJ/CPF
    QString idEstrangeiro, documento;
    QString xNome, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, indIEDest, IE, ISUF, email;
};

struct Adicao {
    QString nAdicao, nSeqAdic, cFabricante, vDescDI;
};

struct DeclaracaoImportacao {
    QString nDI, dDI, xLocDesemb, UFDesemb, dDesemb, tpViaTransp, vAFRMM, tpIntermedio, cExportador;
    QList<Adicao> adicoes;
};

struct ItemNFe {
    long transacaoProdutoID = 0;
    // prod
    QString cProd, cEAN, xProd, NCM, CEST, EXTIPI, CFOP, uCom, qCom, vUnCom, vProd, cEANTrib, uTrib, qTrib, vUnTrib,
        vFrete, vSeg, vDesc, vOutro, indTot, xPed, nItemPed, nDraw, nRE, chNFe, qExport, nFCI, infAdProd;
    QStringList NVE;
    QList<DeclaracaoImportacao> DI;
    // ICMS
    QString orig, CST, modBC, icmsVBC, pICMS, vICMS, pRedBC, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST,
        pCredSN, vCredICMSSN, vICMSOp, pDif, vICMSDif, motDesICMS, vICMSDeson;
    // IPI and import tax
    QString ipiCST, ipiVBC, pIPI, vIPI, cEnq, clEnq, CNPJProd, cSelo, qSelo, iiVBC, vDespAdu, vII, vIOF;
    // PIS and COFINS
    QString pisCST, pisVBC, pPIS, vPIS, pisVAliqProd, cofinsCST, cofinsVBC, pCOFINS, vCOFINS, cofinsVAliqProd;
    QString pisstVBC, pisstPPIS, pisstVPIS, cofinsstVBC, cofinsstPCOFINS, cofinsstVCOFINS;
    // destination-state share of an interstate sale to a final consumer
    QString vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet;
    QString vTotTrib, pDevol, vIPIDevol;
};

struct RegistroTotal {
    QString vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCST, vST, vProd, vFrete, vSeg, vDesc,
        vII, vIPI, vPIS, vCOFINS, vOutro, vNF, vTotTrib;
};

struct RegistroTransp {
    QString modFrete;
    QString documento, xNome, IE, xEnder, xMun, UF; // the carrier
    QString placa, ufVeiculo, RNTC;
    QString qVol, esp, marca, nVol, pesoL, pesoB;
};

struct RegistroInfAdic {
    QString infAdFisco, infCpl;
    QString UFEmbarq, xLocEmbarq; // the export group after infAdic
};

struct Parcela {
    long lancamentoID = 0; // the title that takes nDup as its document number
    QString nDup, dVenc, vDup;
};

struct RegistroCobr {
    QString nFat, vOrig, vLiq; // nFat "Sem Valor" when there is no installment
    QList<Parcela> dup;
};

struct AutorizadosXml {
    QStringList CNPJ, CPF;
};

// Everything one run gathers, in document order.
struct DocumentoNFe {
    RegistroIde ide;
    RegistroEmit emitente; // emit (a Qt keyword)
    RegistroDest dest;
    AutorizadosXml autXML;
    QList<ItemNFe> detProd;
    RegistroTotal total;
    RegistroTransp transp;
    RegistroCobr cobr;
    RegistroInfAdic infAdic;
};

} // namespace nfe
