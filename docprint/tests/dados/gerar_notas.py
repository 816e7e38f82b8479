#!/usr/bin/env python3
"""Writes the NF-e 3.10 fixtures of the DANFE tests (run from this folder).

Each document is an authorised distribution file (nfeProc) or, for the
contingency cases, a bare NFe. Keys, CNPJ and CPF carry real check digits;
the signature is a placeholder of the right shape (the DANFE never checks it).
Check them with: xmllint --noout --schema .../PL_008i2/procNFe_v3.10.xsd *.xml
"""
import os

NS = "http://www.portalfiscal.inf.br/nfe"


def mod11(base, reinicio=9):
    soma, peso = 0, 2
    for d in reversed(base):
        soma += int(d) * peso
        peso = 2 if peso == reinicio else peso + 1
    r = soma % 11
    return "0" if r < 2 else str(11 - r)


def cnpj(base12):
    d1 = mod11(base12)
    return base12 + d1 + mod11(base12 + d1)


def cpf(base9):
    d1 = mod11(base9, reinicio=99)
    return base9 + d1 + mod11(base9 + d1, reinicio=99)


EMIT = cnpj("123456780001")      # Indústria São Luís
DEST = cnpj("112223330001")      # Comércio Goiânia
TRANSP = cnpj("334445550001")
CPF_DEST = cpf("123456789")
SN_EMIT = cnpj("987654320001")


def chave(cUF, aamm, emit, serie, nNF, tpEmis, cNF):
    base = f"{cUF}{aamm}{emit}55{serie:03d}{nNF:09d}{tpEmis}{cNF}"
    return base + mod11(base)


def e(tag, valor):
    return f"<{tag}>{valor}</{tag}>" if valor is not None else ""


def assinatura(chave):
    return (
        '<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
        '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
        '<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>'
        f'<Reference URI="#NFe{chave}"><Transforms>'
        '<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>'
        '<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>'
        '<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>'
        '<DigestValue>dGVzdGUtZGEtZGFuZmUtZGlnZXN0bz0=</DigestValue></Reference></SignedInfo>'
        '<SignatureValue>YXNzaW5hdHVyYS1maWN0aWNpYS1kby10ZXN0ZQ==</SignatureValue>'
        '<KeyInfo><X509Data><X509Certificate>Y2VydGlmaWNhZG8tZmljdGljaW8=</X509Certificate>'
        '</X509Data></KeyInfo></Signature>')


def endereco(grupo, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, fone):
    return (f"<{grupo}>" + e("xLgr", xLgr) + e("nro", nro) + e("xCpl", xCpl) + e("xBairro", xBairro)
            + e("cMun", cMun) + e("xMun", xMun) + e("UF", UF) + e("CEP", CEP) + e("cPais", "1058")
            + e("xPais", "BRASIL") + e("fone", fone) + f"</{grupo}>")


def icms(grupo, **campos):
    return f"<ICMS><{grupo}>" + "".join(e(k, v) for k, v in campos.items()) + f"</{grupo}></ICMS>"


def ipi_trib(vBC, pIPI, vIPI):
    return ("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>" + e("vBC", vBC) + e("pIPI", pIPI)
            + e("vIPI", vIPI) + "</IPITrib></IPI>")


def pis_cofins(vBC, pPIS, vPIS, pCOFINS, vCOFINS):
    return (f"<PIS><PISAliq><CST>01</CST><vBC>{vBC}</vBC><pPIS>{pPIS}</pPIS><vPIS>{vPIS}</vPIS></PISAliq></PIS>"
            f"<COFINS><COFINSAliq><CST>01</CST><vBC>{vBC}</vBC><pCOFINS>{pCOFINS}</pCOFINS>"
            f"<vCOFINS>{vCOFINS}</vCOFINS></COFINSAliq></COFINS>")


def pis_cofins_outr(vBC):
    return (f"<PIS><PISOutr><CST>99</CST><vBC>{vBC}</vBC><pPIS>0.6500</pPIS><vPIS>{d2(float(vBC) * 0.0065)}</vPIS></PISOutr></PIS>"
            f"<COFINS><COFINSOutr><CST>99</CST><vBC>{vBC}</vBC><pCOFINS>3.0000</pCOFINS>"
            f"<vCOFINS>{d2(float(vBC) * 0.03)}</vCOFINS></COFINSOutr></COFINS>")


def d2(v):
    return f"{v + 1e-9:.2f}"


def produto(cProd, xProd, NCM, CFOP, uCom, qCom, vUnCom, vProd, extra="", vDesc=None, vFrete=None,
            vOutro=None, xPed=None, nFCI=None, cEAN=""):
    return ("<prod>" + e("cProd", cProd) + e("cEAN", cEAN) + e("xProd", xProd) + e("NCM", NCM) + e("CFOP", CFOP)
            + e("uCom", uCom) + e("qCom", qCom) + e("vUnCom", vUnCom) + e("vProd", vProd) + e("cEANTrib", cEAN)
            + e("uTrib", uCom) + e("qTrib", qCom) + e("vUnTrib", vUnCom) + e("vFrete", vFrete) + e("vDesc", vDesc)
            + e("vOutro", vOutro) + e("indTot", "1") + e("xPed", xPed) + e("nFCI", nFCI) + extra + "</prod>")


def det(n, prod, imposto, infAdProd=None):
    return f'<det nItem="{n}">{prod}<imposto>{imposto}</imposto>' + e("infAdProd", infAdProd) + "</det>"


def ide(cUF, cNF, natOp, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, tpEmis, cDV, tpAmb, indPag="1",
        indFinal="0", dhCont=None, xJust=None):
    return ("<ide>" + e("cUF", cUF) + e("cNF", cNF) + e("natOp", natOp) + e("indPag", indPag) + e("mod", "55")
            + e("serie", "1") + e("nNF", nNF) + e("dhEmi", dhEmi) + e("dhSaiEnt", dhSaiEnt) + e("tpNF", tpNF)
            + e("idDest", idDest) + e("cMunFG", cMunFG) + e("tpImp", tpImp) + e("tpEmis", tpEmis) + e("cDV", cDV)
            + e("tpAmb", tpAmb) + e("finNFe", "1") + e("indFinal", indFinal) + e("indPres", "1")
            + e("procEmi", "0") + e("verProc", "Telvarin 1.81") + e("dhCont", dhCont) + e("xJust", xJust) + "</ide>")


def emitente(doc=EMIT, nome="Indústria e Comércio São Luís Ltda", fantasia="São Luís", crt="3", iest=None):
    return ("<emit>" + e("CNPJ", doc) + e("xNome", nome) + e("xFant", fantasia)
            + endereco("enderEmit", "Avenida Paulista", "1500", "Conjunto 12", "Bela Vista", "3550308",
                       "São Paulo", "SP", "01310200", "1132851234")
            + e("IE", "110042490114") + e("IEST", iest) + e("IM", "12345678") + e("CNAE", "4649401")
            + e("CRT", crt) + "</emit>")


def destinatario_empresa():
    return ("<dest>" + e("CNPJ", DEST) + e("xNome", "Comércio de Alimentos Goiânia Ltda")
            + endereco("enderDest", "Rua das Acácias", "250", "Galpão 3", "Setor Bueno e Jardim América",
                       "3550308", "São Paulo", "SP", "04567000", "11987654321")
            + e("indIEDest", "1") + e("IE", "111222333444") + "</dest>")


def destinatario_consumidor_go():
    return ("<dest>" + e("CPF", CPF_DEST) + e("xNome", "José da Conceição Araújo")
            + endereco("enderDest", "Rua T-25", "0", None, "Setor Bueno", "5208707", "Goiânia", "GO",
                       "74210030", "6232123456")
            + e("indIEDest", "9") + "</dest>")


def transporte(vols, modFrete="0"):
    t = ("<transp>" + e("modFrete", modFrete) + "<transporta>" + e("CNPJ", TRANSP)
         + e("xNome", "Transportadora Rápida Paulista Ltda") + e("IE", "123456789012")
         + e("xEnder", "Rodovia Anhanguera, km 25") + e("xMun", "Jundiaí") + e("UF", "SP") + "</transporta>"
         + "<veicTransp>" + e("placa", "ABC1234") + e("UF", "SP") + e("RNTC", "12345678") + "</veicTransp>")
    for v in vols:
        t += "<vol>" + "".join(e(k, x) for k, x in v.items()) + "</vol>"
    return t + "</transp>"


def cobranca(nFat, vOrig, dups):
    c = "<cobr><fat>" + e("nFat", nFat) + e("vOrig", vOrig) + e("vLiq", vOrig) + "</fat>"
    for n, venc, v in dups:
        c += "<dup>" + e("nDup", n) + e("dVenc", venc) + e("vDup", v) + "</dup>"
    return c + "</cobr>"


def totais(vBC, vICMS, vBCST, vST, vProd, vFrete, vDesc, vIPI, vPIS, vCOFINS, vOutro, vNF, vTotTrib,
           difal=None):
    t = ("<total><ICMSTot>" + e("vBC", vBC) + e("vICMS", vICMS) + e("vICMSDeson", "0.00"))
    if difal:
        t += e("vFCPUFDest", difal[0]) + e("vICMSUFDest", difal[1]) + e("vICMSUFRemet", difal[2])
    t += (e("vBCST", vBCST) + e("vST", vST) + e("vProd", vProd) + e("vFrete", vFrete) + e("vSeg", "0.00")
          + e("vDesc", vDesc) + e("vII", "0.00") + e("vIPI", vIPI) + e("vPIS", vPIS) + e("vCOFINS", vCOFINS)
          + e("vOutro", vOutro) + e("vNF", vNF) + e("vTotTrib", vTotTrib) + "</ICMSTot></total>")
    return t


def adicionais(infCpl, obs, infAdFisco=None):
    a = "<infAdic>" + e("infAdFisco", infAdFisco) + e("infCpl", infCpl)
    for campo, texto in obs:
        a += f'<obsCont xCampo="{campo}"><xTexto>{texto}</xTexto></obsCont>'
    return a + "</infAdic>"


def nota(ch, corpo, protocolo=None):
    nfe = f'<NFe xmlns="{NS}"><infNFe versao="3.10" Id="NFe{ch}">{corpo}</infNFe>{assinatura(ch)}</NFe>'
    if protocolo is None:
        return '<?xml version="1.0" encoding="UTF-8"?>\n' + nfe + "\n"
    nProt, dhRecbto, tpAmb = protocolo
    prot = (f'<protNFe versao="3.10"><infProt><tpAmb>{tpAmb}</tpAmb><verAplic>SP_NFE_PL_008i2</verAplic>'
            f"<chNFe>{ch}</chNFe><dhRecbto>{dhRecbto}</dhRecbto><nProt>{nProt}</nProt>"
            "<digVal>dGVzdGUtZGEtZGFuZmUtZGlnZXN0bz0=</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<nfeProc versao="3.10" xmlns="{NS}">'
            + nfe.replace(f' xmlns="{NS}"', "", 1) + prot + "</nfeProc>\n")


def gravar(nome, texto):
    with open(nome, "w", encoding="utf-8") as f:
        f.write(texto)


# 1. One item, in-state sale to a company, ICMS 00 with IPI; portrait.
def venda_um_item():
    cNF, nNF = "00012345", 1234
    ch = chave("35", "1603", EMIT, 1, nNF, "1", cNF)
    item = det(1, produto("ACU-0001", "Açúcar cristal especial", "17019900", "5101", "SC", "10.0000",
                          "125.5000000000", "1255.00", vDesc="55.00", xPed="PED-778"),
               "<vTotTrib>301.20</vTotTrib>"
               + icms("ICMS00", orig="0", CST="00", modBC="3", vBC="1200.00", pICMS="18.00", vICMS="216.00")
               + ipi_trib("1200.00", "5.00", "60.00") + pis_cofins("1200.00", "1.65", "19.80", "7.60", "91.20"),
               infAdProd="Safra 2015/2016")
    corpo = (ide("35", cNF, "Venda de produção do estabelecimento", nNF, "2016-03-10T09:15:00-03:00",
                 "2016-03-10T14:30:00-03:00", "1", "1", "3550308", "1", "1", ch[-1], "1")
             + emitente() + destinatario_empresa() + item
             + totais("1200.00", "216.00", "0.00", "0.00", "1255.00", "0.00", "55.00", "60.00", "19.80", "91.20",
                      "0.00", "1260.00", "301.20")
             + transporte([dict(qVol="10", esp="SACOS", marca="SÃO LUÍS", nVol="1/10", pesoL="500.000",
                                pesoB="505.500")])
             + cobranca("1234", "1260.00", [("1234/1", "2016-04-09", "630.00"), ("1234/2", "2016-05-09", "630.00")])
             + adicionais("Pedido do cliente 778;Entregar no período da manhã",
                          [("Vendedor", "Mário Sérgio"), ("Pedido", "778")],
                          infAdFisco="Documento emitido por ME ou EPP"))
    gravar("venda_um_item.xml", nota(ch, corpo, ("135160000123456", "2016-03-10T09:20:31-03:00", "1")))


# 2. Sixty items in two CFOPs, 13 instalments and three volumes: continuation pages.
def venda_60_itens():
    cNF, nNF = "00054321", 5001
    ch = chave("35", "1603", EMIT, 1, nNF, "1", cNF)
    itens, vProd, vBC, vICMS = "", 0.0, 0.0, 0.0
    for n in range(1, 61):
        q, u = n % 7 + 1, 10.0 + n
        v = q * u
        vProd += v
        cfop = "5102" if n % 3 else "5405"
        if cfop == "5102":
            imp = icms("ICMS00", orig="0", CST="00", modBC="3", vBC=d2(v), pICMS="18.00", vICMS=d2(v * 0.18))
            vBC += v
            vICMS += round(v * 0.18 + 1e-9, 2)
        else:
            imp = icms("ICMS60", orig="0", CST="60", vBCSTRet=d2(v * 1.4), vICMSSTRet=d2(v * 1.4 * 0.18 - v * 0.18))
        itens += det(n, produto(f"P{n:04d}", f"Produto de teste número {n} - embalagem econômica", "21069090",
                                cfop, "UN", f"{q}.0000", f"{u:.4f}", d2(v)),
                     imp + pis_cofins_outr(d2(v)))
    dups = [(f"5001/{k:02d}", f"2016-{(k + 2) // 1 % 12 + 1:02d}-15", "100.00") for k in range(1, 13)]
    dups = [(f"5001/{k:02d}", f"20{16 + (k + 3) // 12}-{(k + 3) % 12 + 1:02d}-15", "100.00") for k in range(1, 14)]
    total = round(vProd, 2)
    dups[-1] = (dups[-1][0], dups[-1][1], d2(total - 1200.00))
    corpo = (ide("35", cNF, "Venda de mercadoria adquirida", nNF, "2016-03-15T10:00:00-03:00", None, "1", "1",
                 "3550308", "1", "1", ch[-1], "1")
             + emitente() + destinatario_empresa() + itens
             + totais(d2(vBC), d2(vICMS), "0.00", "0.00", d2(vProd), "0.00", "0.00", "0.00", "0.00", "0.00",
                      "0.00", d2(vProd), None)
             + transporte([dict(qVol="2", esp="CAIXA", marca="SL", nVol="1-2", pesoL="20.000", pesoB="22.000"),
                           dict(qVol="3", esp="FARDO", pesoL="30.500", pesoB="31.000"),
                           dict(esp="PALETE", marca="SL", pesoB="15.250")], modFrete="1")
             + cobranca("5001", d2(vProd), dups)
             + adicionais("Venda com 60 itens", [("pedido", "PV-9001")]))
    gravar("venda_60_itens.xml", nota(ch, corpo, ("135160000654321", "2016-03-15T10:05:00-03:00", "1")))


# 3. Interstate sale to a final consumer in Goiânia: ST (10), retained ST (60),
# medicine batches and DIFAL.
def venda_st_difal():
    cNF, nNF = "00077777", 7001
    ch = chave("35", "1604", EMIT, 1, nNF, "1", cNF)
    med = ("<med><nLote>L2016A</nLote><qLote>100.000</qLote><dFab>2016-01-05</dFab><dVal>2018-01-05</dVal>"
           "<vPMC>35.90</vPMC></med><med><nLote>L2016B</nLote><qLote>50.000</qLote><dFab>2016-02-10</dFab>"
           "<dVal>2018-02-10</dVal><vPMC>35.90</vPMC></med>")
    difal = ("<ICMSUFDest><vBCUFDest>200.00</vBCUFDest><pFCPUFDest>2.00</pFCPUFDest><pICMSUFDest>17.00</pICMSUFDest>"
             "<pICMSInter>12.00</pICMSInter><pICMSInterPart>40.00</pICMSInterPart><vFCPUFDest>4.00</vFCPUFDest>"
             "<vICMSUFDest>4.00</vICMSUFDest><vICMSUFRemet>6.00</vICMSUFRemet></ICMSUFDest>")
    i1 = det(1, produto("MED-100", "Analgésico 500 mg;caixa com 20 comprimidos", "30049099", "6108", "CX", "150.0000",
                        "1.3333333333", "200.00", extra=med, nFCI="12345678-ABCD-1234-EF00-123456789ABC"),
             "<vTotTrib>55.10</vTotTrib>"
             + icms("ICMS10", orig="0", CST="10", modBC="3", vBC="200.00", pICMS="12.00", vICMS="24.00", modBCST="4",
                    pMVAST="40.00", vBCST="280.00", pICMSST="17.00", vICMSST="23.60")
             + pis_cofins("200.00", "1.65", "3.30", "7.60", "15.20") + difal)
    i2 = det(2, produto("CODIGO-PRODUTO-MUITO-LONGO", "Pomada dermatológica 30 g", "30049099", "6108", "UN",
                        "2.0000", "50.0000", "100.00", vDesc="10.00"),
             icms("ICMS60", orig="0", CST="60", vBCSTRet="140.00", vICMSSTRet="8.40")
             + pis_cofins("90.00", "1.65", "1.49", "7.60", "6.84"))
    corpo = (ide("35", cNF, "Venda a consumidor final de outra UF", nNF, "2016-04-20T16:45:10-03:00",
                 "2016-04-20T16:45:10-03:00", "1", "2", "3550308", "1", "1", ch[-1], "1", indPag="0", indFinal="1")
             + emitente(iest="103456789") + destinatario_consumidor_go() + i1 + i2
             + totais("200.00", "24.00", "280.00", "23.60", "300.00", "15.00", "10.00", "0.00", "4.79", "22.04",
                      "0.00", "328.60", "55.10", difal=("4.00", "4.00", "6.00"))
             + transporte([dict(qVol="1", esp="CAIXA", marca="SL", nVol="1", pesoL="1.200", pesoB="1.500")])
             + adicionais("DIFAL: ICMS da UF de destino R$ 4,00; FCP R$ 4,00", []))
    gravar("venda_st_difal.xml", nota(ch, corpo, ("135160000777777", "2016-04-20T16:50:02-03:00", "1")))


# 4. Simples Nacional issuer (CSOSN 101, 102, 500, 900) in landscape.
def simples_nacional():
    cNF, nNF = "00033333", 301
    ch = chave("35", "1605", SN_EMIT, 1, nNF, "1", cNF)
    sn = "<PIS><PISOutr><CST>99</CST><qBCProd>0.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vPIS>0.00</vPIS></PISOutr></PIS>" \
         "<COFINS><COFINSOutr><CST>99</CST><qBCProd>0.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vCOFINS>0.00</vCOFINS></COFINSOutr></COFINS>"
    itens = (det(1, produto("SN1", "Camiseta de algodão", "61091000", "5102", "UN", "3.0000", "40.0000", "120.00"),
                 icms("ICMSSN101", orig="0", CSOSN="101", pCredSN="2.56", vCredICMSSN="3.07") + sn)
             + det(2, produto("SN2", "Bermuda de sarja", "62034200", "5102", "UN", "1.0000", "80.0000", "80.00",
                              vDesc="8.00"),
                   icms("ICMSSN102", orig="0", CSOSN="102") + sn)
             + det(3, produto("SN3", "Boné com ST já retida", "65050022", "5405", "UN", "2.0000", "25.0000", "50.00"),
                   icms("ICMSSN500", orig="0", CSOSN="500", vBCSTRet="60.00", vICMSSTRet="3.60") + sn)
             + det(4, produto("SN4", "Meia esportiva", "61159500", "5102", "PAR", "5.0000", "10.0000", "50.00"),
                   icms("ICMSSN900", orig="0", CSOSN="900", modBC="3", vBC="50.00", pICMS="18.00", vICMS="9.00")
                   + sn, infAdProd="Tamanho único"))
    corpo = (ide("35", cNF, "Venda de mercadoria", nNF, "2016-05-02T11:00:00-03:00", "2016-05-02T11:00:00-03:00",
                 "1", "1", "3550308", "2", "1", ch[-1], "1")
             + emitente(doc=SN_EMIT, nome="Confecções Goiânia ME", fantasia="Goiânia Modas", crt="1")
             + destinatario_empresa() + itens
             + totais("50.00", "9.00", "0.00", "0.00", "300.00", "0.00", "8.00", "0.00", "0.00", "0.00", "0.00",
                      "292.00", None)
             + transporte([], modFrete="9")
             + cobranca("301", "292.00", [("301/1", "2016-06-01", "292.00")])
             + adicionais("Documento emitido por ME ou EPP optante pelo Simples Nacional;"
                          "Permite o aproveitamento do crédito de ICMS no valor de R$ 3,07", [("vendedor", "Ana")]))
    gravar("simples_nacional.xml", nota(ch, corpo, ("135160000333333", "2016-05-02T11:01:40-03:00", "1")))


# 5. Homologation: a vehicle and a weapon, delivery and pick-up places.
def homologacao():
    cNF, nNF = "00044444", 44
    ch = chave("35", "1606", EMIT, 1, nNF, "1", cNF)
    veic = ("<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>01</cCor><xCor>PRATA</xCor>"
            "<pot>110</pot><cilin>1598</cilin><pesoL>1050.0000</pesoL><pesoB>1150.0000</pesoB>"
            "<nSerie>000123</nSerie><tpComb>16</tpComb><nMotor>CFZ123456</nMotor><CMT>1.5000</CMT>"
            "<dist>2500</dist><anoMod>2016</anoMod><anoFab>2015</anoFab><tpPint>M</tpPint><tpVeic>06</tpVeic>"
            "<espVeic>1</espVeic><VIN>N</VIN><condVeic>1</condVeic><cMod>123456</cMod><cCorDENATRAN>10</cCorDENATRAN>"
            "<lota>5</lota><tpRest>0</tpRest></veicProd>")
    arma = ("<arma><tpArma>0</tpArma><nSerie>SR12345</nSerie><nCano>CN998877</nCano>"
            "<descr>Carabina de pressão calibre 5,5 mm</descr></arma>")
    itens = (det(1, produto("VEIC01", "Automóvel sedã 1.6 flex", "87032310", "5102", "UN", "1.0000",
                            "55000.0000", "55000.00", extra=veic),
                 icms("ICMS20", orig="0", CST="20", modBC="3", pRedBC="41.67", vBC="32081.50", pICMS="12.00",
                      vICMS="3849.78") + pis_cofins("55000.00", "1.65", "907.50", "7.60", "4180.00"))
             + det(2, produto("ARMA01", "Carabina de pressão", "93040000", "5102", "UN", "1.0000", "1500.0000",
                              "1500.00", extra=arma),
                   icms("ICMS40", orig="0", CST="40") + pis_cofins("1500.00", "1.65", "24.75", "7.60", "114.00")))
    local = lambda g, doc, lgr, nro, cpl, bairro: (
        f"<{g}>" + e("CNPJ", doc) + e("xLgr", lgr) + e("nro", nro) + e("xCpl", cpl) + e("xBairro", bairro)
        + e("cMun", "3509502") + e("xMun", "Campinas") + e("UF", "SP") + f"</{g}>")
    corpo = (ide("35", cNF, "Venda", nNF, "2016-06-01T08:00:00-03:00", "2016-06-01T08:30:00-03:00", "1", "1",
                 "3550308", "1", "1", ch[-1], "2")
             + emitente() + destinatario_empresa()
             + local("retirada", EMIT, "Rua do Depósito", "10", None, "Distrito Industrial")
             + local("entrega", DEST, "Avenida das Amoreiras", "900", "Loja 2", "Jardim Proença")
             + itens
             + totais("32081.50", "3849.78", "0.00", "0.00", "56500.00", "0.00", "0.00", "0.00", "932.25",
                      "4294.00", "0.00", "56500.00", None)
             + transporte([dict(qVol="1", esp="VEICULO", pesoL="1050.000", pesoB="1150.000")])
             + adicionais(None, []))
    gravar("homologacao.xml", nota(ch, corpo, ("135160000044444", "2016-06-01T08:02:00-03:00", "2")))


# 6. Contingency on security forms (FS-DA, tpEmis 5): a bare NFe, no protocol.
def contingencia(nome, tpEmis, nNF):
    cNF = "00055555"
    ch = chave("35", "1607", EMIT, 1, nNF, tpEmis, cNF)
    item = det(1, produto("CTG1", "Produto em contingência", "21069090", "6102", "UN", "4.0000", "25.0000",
                          "100.00"),
               icms("ICMS00", orig="0", CST="00", modBC="3", vBC="100.00", pICMS="12.00", vICMS="12.00")
               + pis_cofins("100.00", "1.65", "1.65", "7.60", "7.60"))
    corpo = (ide("35", cNF, "Venda em contingência", nNF, "2016-07-08T13:00:00-03:00", None, "1", "2", "3550308",
                 "1", tpEmis, ch[-1], "1", dhCont="2016-07-08T12:40:00-03:00",
                 xJust="Falha de comunicação com a SEFAZ autorizadora")
             + emitente() + destinatario_consumidor_go() + item
             + totais("100.00", "12.00", "0.00", "0.00", "100.00", "0.00", "0.00", "0.00", "1.65", "7.60", "0.00",
                      "100.00", None)
             + transporte([], modFrete="9")
             + adicionais("Emitida em contingência", []))
    gravar(nome, nota(ch, corpo))


if __name__ == "__main__":
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    venda_um_item()
    venda_60_itens()
    venda_st_difal()
    simples_nacional()
    homologacao()
    contingencia("contingencia_fsda.xml", "5", 9001)
    contingencia("contingencia_dpec.xml", "4", 9002)
