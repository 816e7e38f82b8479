// The identification, issuer and recipient of the NF-e.
#include "nfe/coleta.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/relogio.h"
#include "nfe/formatacao_xml.h"
#include "nfe/geracao.h"
#include "nfe/texto_xml.h"
#include "platform/nfe/servico/eventos.h"

#include <QDateTime>
#include <QStringList>

namespace nfe {

namespace {

// Reads the issuer, the transaction and the recipient from the database and turns them into the
// ide, emitente and dest records of a DocumentoNFe, with free text prepared for XML on the way.
// mfMontarIdeEmitDest drives the work: dates first, then lerEmitente, whose state and city codes
// feed ide, then the transaction's row, the contingency settings and the references. The small
// helpers read a column of the recordset's current row, so they need a row to be there. A refusal
// goes through recusar and returns false at once, leaving the records partly filled.
QString textoCabecalho(const db::Recordset& rs, const char* coluna) { return rs[QLatin1String(coluna)].toString(); }
QString dadoCabecalho(const db::Recordset& rs, const char* coluna)
{
    // The trim comes last, so blanks at the ends after gfTratarDadoXML go too.
    return gfTratarDadoXML(textoCabecalho(rs, coluna)).trimmed();
}
// Area code and number; none without a number: the area code alone is no phone and fails the schema.
QString foneXml(const db::Recordset& rs)
{
    if (textoCabecalho(rs, "Telefone1").trimmed().isEmpty()) return {};
    return gfTratarDadoXML(textoCabecalho(rs, "PrefixoDDD") + textoCabecalho(rs, "Telefone1")).trimmed().left(10);
}
QString dadoMaiusculo(const db::Recordset& rs, const char* coluna, int corte = 0)
{
    // Upper case comes before gfTratarDadoXML, so whatever that call puts into the text keeps its
    // own case. The cut works on the treated text, and the trim follows it because a cut can end
    // on a blank. A corte of 0 means no cut.
    const QString t = gfTratarDadoXML(textoCabecalho(rs, coluna).toUpper());
    return (corte > 0 ? gfCortarTextoXML(t, corte) : t).trimmed();
}
QString numero(const db::Recordset& rs, const char* coluna)
{
    // Going through an integer drops leading zeros and blanks from a code.
    return QString::number(gfTratarNuloInteiro(rs[QLatin1String(coluna)]));
}

// dd/mm/yyyy to yyyy-mm-dd; hh:mm or hhmm to hh:mm:ss.
QString dataXml(const QString& ddmmaaaa)
{
    // "05/03/2024" gives "2024-03-05". Day and month need two digits; text that does not parse
    // gives an empty string.
    return QDate::fromString(ddmmaaaa, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
}
QString horaXml(QString hora)
{
    // Without the colon both forms have the hour and minute at fixed positions: "14:30" and "1430"
    // give "14:30:00". The hour must have two digits, and the seconds are always 00.
    hora.remove(QLatin1Char(':'));
    return hora.left(2) + QLatin1Char(':') + hora.mid(2, 2) + QStringLiteral(":00");
}

QDateTime agoraNoFuso(const QString& fuso) { return sefaz::momentoNoFuso(gfAgora(), fuso); }

// The sale's day at the clock's time in that zone, but never after that zone's now: a
// workstation whose day has already turned (its zone ahead of the NF-e's) would state
// an emission in the future, which the authority refuses.
QString dhEmissao(const QDate& pdtVenda, const QString& fuso)
{
    // The clock is read once, so the day limit and the time come from the same moment.
    const QDateTime agora = agoraNoFuso(fuso);
    // With the zone's now at 10/03 23:30, a sale dated 11/03 is stated as 10/03 at 23:30, while
    // one dated 08/03 keeps its day and takes only the time from now.
    const QDate dia = pdtVenda.isValid() && pdtVenda > agora.date() ? agora.date() : pdtVenda;
    return dia.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
           + agora.time().toString(QStringLiteral("hh:mm:ss")) + fuso;
}

// A line break of a free text turns into ";".
QString umaLinhaCabecalho(QString t)
{
    // The pair must go first: "a\r\nb" gives "a;b", but replacing the single characters first
    // would give "a;;b".
    t.replace(QLatin1String("\r\n"), QLatin1String(";"));
    t.replace(QLatin1Char('\r'), QLatin1Char(';'));
    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
    return t;
}

bool lerEmitente(RegistroEmit& e, DadosEmissor& emissor)
{
    // The issuer is the person whose ID is the current unit, with its address of type 2; among
    // several, the lowest PessoaEnderecoID wins. All joins are inner, so an address without a
    // district, city, state or country gives no row and the caller refuses the run.
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT P.Nome, P.NomeFantasia, P.CpfCnpj, P.IeRg, E.Logradouro, E.Numero, E.Complemento, "
            "E.Cep, E.Telefone1, B.Descricao AS Bairro, C.CidadeIBGE, C.Descricao AS Cidade, C.PrefixoDDD, "
            "U.EstadoIBGE, U.UF "
            "FROM ((((Pessoa P INNER JOIN PessoaEndereco E ON E.PessoaID = P.PessoaID) "
            "INNER JOIN Bairro B ON B.BairroID = E.BairroID) INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) "
            "INNER JOIN Estado U ON U.EstadoID = C.EstadoID) INNER JOIN Pais PA ON PA.PaisID = U.PaisID "
            "WHERE E.TipoEnderecoID = 2 AND P.PessoaID = ? ORDER BY E.PessoaEnderecoID"),
        {qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return false;
    emissor.uf = textoCabecalho(rs, "UF").toUpper();
    emissor.codigoUF = gfTratarDadoXML(textoCabecalho(rs, "EstadoIBGE"));
    // The emissor copy keeps the document as stored; only the one for the XML is trimmed.
    emissor.cpfCnpj = textoCabecalho(rs, "CpfCnpj");
    e.documento = emissor.cpfCnpj.trimmed();
    e.xNome = dadoMaiusculo(rs, "Nome", 60);
    e.xFant = dadoMaiusculo(rs, "NomeFantasia", 60);
    e.xLgr = dadoMaiusculo(rs, "Logradouro", 60);
    e.nro = dadoCabecalho(rs, "Numero");
    e.xCpl = gfTratarDadoXML(textoCabecalho(rs, "Complemento")).toUpper().trimmed();
    e.xBairro = dadoMaiusculo(rs, "Bairro", 60);
    e.cMun = numero(rs, "CidadeIBGE");
    e.xMun = dadoMaiusculo(rs, "Cidade", 60);
    e.UF = emissor.uf;
    e.CEP = mfRetirarPontoTraco(gfTratarDadoXML(textoCabecalho(rs, "Cep"))).trimmed();
    // The issuer's country is fixed as Brazil; the join to Pais only filters the row.
    e.cPais = QStringLiteral("1058");
    e.xPais = QStringLiteral("BRASIL");
    e.fone = foneXml(rs);
    e.IE = inscricaoEstadualXml(textoCabecalho(rs, "IeRg"));
    // The tax regime comes from the company's settings, not from this row, and the caller checks
    // it.
    e.CRT = gfPegarOptanteSimplesFederalTexto();
    return true;
}

} // namespace

QDate mfPegarDataVenda(long plVendaID)
{
    // A row whose Data is null gets the same zero date as a missing row.
    const db::Valor v =
        calc::primeiroValor(QStringLiteral("SELECT Data FROM Transacao WHERE TransacaoID = ?"), {qlonglong(plVendaID)});
    return v.isNull() ? QDate(1899, 12, 30) : v.toDate();
}

bool mfMontarIdeEmitDest(const DadosGeracao& g, DocumentoNFe& d, DadosEmissor& emissor, const AvisoRecusa& recusar)
{
    RegistroIde& ide = d.ide;
    RegistroEmit& emitente = d.emitente;
    RegistroDest& dest = d.dest;
    // Clearing matters on a repeated run, because refNFe is appended to below and would keep the
    // old keys. Values put in these records earlier are lost, so tpImp, cDV and tpAmb, which are
    // not set here, must be filled after this call.
    ide = {};
    emitente = {};
    dest = {};

    const QDate data = mfPegarDataVenda(g.transacaoID);
    ide.dhEmi = dhEmissao(data, g.fuso);
    // The date decides: without it an exit hour is ignored and dhSaiEnt stays empty.
    if (!g.dataSaida.trimmed().isEmpty())
        ide.dhSaiEnt = dataXml(g.dataSaida.trimmed()) + QLatin1Char('T') + horaXml(g.horaSaida.trimmed()) + g.fuso;
    // The authority refuses an exit or entry before the emission; both are in one zone,
    // so their texts compare as the moments do.
    if (!ide.dhSaiEnt.isEmpty() && ide.dhSaiEnt.left(19) < ide.dhEmi.left(19)) {
        const auto mostrar = [](const QString& dh) {
            return QDateTime::fromString(dh.left(19), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        };
        recusar(QStringLiteral(
                    "A saída informada (%1) é anterior à emissão da NF-e (%2): informe uma data e hora de saída "
                    "iguais ou posteriores à emissão.")
                    .arg(mostrar(ide.dhSaiEnt), mostrar(ide.dhEmi)),
                false);
        return false;
    }
    // Any type other than exactly "S" is written as an entry, "0".
    ide.tpNF = g.tipoTransacao == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0");

    // Must come before cUF and cMunFG are set, since both take their values from what it reads.
    if (!lerEmitente(emitente, emissor)) {
        recusar(QStringLiteral("Erro ao obter os dados do contribuinte emissor"), true);
        return false;
    }
    // The layout knows the CRT 1, 2 and 3 only: without the regime the schema would refuse the file.
    if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(emitente.CRT)) {
        recusar(QStringLiteral("Informe o regime tributário da empresa (CRT) nos Parametros da Empresa antes de "
                               "emitir a NF-e."),
                false);
        return false;
    }
    ide.cUF = emissor.codigoUF.trimmed();
    ide.cMunFG = emitente.cMun;

    // The recipient's name and documents come from the person, but the address and telephone come
    // from the transaction itself. The inner joins mean that a transaction without a person,
    // district or Natureza gives no row and is refused.
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT DISTINCT P.CpfCnpj, P.IeRg, P.Nome, P.TipoPessoaID, P.Suframa, P.Email, "
            "P.CodigoEstrangeiro, P.Estrangeiro, T.TransacaoID, T.ConsumidorFinal, T.Logradouro, T.Numero, "
            "T.Complemento, T.Cep, T.Telefone1, T.NFeFinalidade, T.NFePagamento, T.NFeReferenciada, "
            "T.TipoAtendimentoId, T.NFeIndIEDest, B.Descricao AS Bairro, C.CidadeIBGE, "
            "C.Descricao AS Cidade, C.PrefixoDDD, U.UF, U.EstadoIBGE, U.PaisID, N.Codigo AS CFOP, "
            "N.Abreviacao, PA.Descricao AS Pais, PA.PaisIBGE "
            "FROM (((((Transacao T INNER JOIN Pessoa P ON P.PessoaID = T.PessoaID) "
            "INNER JOIN Bairro B ON B.BairroID = T.BairroID) INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) "
            "INNER JOIN Estado U ON U.EstadoID = C.EstadoID) INNER JOIN Pais PA ON PA.PaisID = U.PaisID) "
            "INNER JOIN Natureza N ON N.NaturezaID = T.NaturezaID WHERE T.TransacaoID = ?"),
        {qlonglong(g.transacaoID)});
    if (rs.eof()) {
        recusar(QStringLiteral("Erro ao Identificar o contribuinte"), true);
        return false;
    }
    const QByteArray cfop = textoCabecalho(rs, "CFOP").trimmed().toLatin1();
    // The first digit of the CFOP tells the destination: "5102" gives 1 (same state), "6102" gives
    // 2 (another state) and "7101" gives 3 (abroad). An empty CFOP becomes 0, which avoids reading
    // its first character and ends in the refusal.
    switch (cfop.isEmpty() ? 0 : cfop[0]) {
    case '1':
    case '5': ide.idDest = QStringLiteral("1"); break;
    case '2':
    case '6': ide.idDest = QStringLiteral("2"); break;
    case '3':
    case '7': ide.idDest = QStringLiteral("3"); break;
    default: recusar(QStringLiteral("Erro ao tentar gerar o tipo de operação."), false); return false;
    }

    const int presenca = gfTratarNuloInteiro(rs["TipoAtendimentoId"]);
    // A presence code outside the list, such as 7, becomes 0.
    ide.indPres = QString::number(QList<int>{0, 1, 2, 3, 4, 9}.contains(presenca) ? presenca : 0);
    ide.indFinal = rs["ConsumidorFinal"].toBool() ? QStringLiteral("1") : QStringLiteral("0");

    // Contingency: only outside normal emission, from the unit's NF-e settings.
    if (g.tipoEmissao != 1) {
        db::Recordset c = calc::consultar(
            QStringLiteral("SELECT ContigenciaData, ContigenciaHora, ContigenciaJustificativa FROM ConfiguracaoNFe "
                           "WHERE UnidadeOperacionalID = ?"),
            {qlonglong(calc::unidadeAtual())});
        // Without a settings row, dhCont and xJust stay empty and the run goes on.
        if (!c.eof()) {
            ide.dhCont = (c["ContigenciaData"].toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
                          + horaXml(c["ContigenciaHora"].toString().trimmed()) + g.fuso)
                             .trimmed();
            ide.xJust = gfTratarTextoXML(umaLinhaCabecalho(c["ContigenciaJustificativa"].toString())).trimmed();
        }
    }

    const bool estrangeiro = rs["Estrangeiro"].toBool();
    const bool fisica = gfTratarNuloInteiro(rs["TipoPessoaID"]) == 1;
    // Being foreign and living abroad are separate tests. The person's flag chooses between
    // idEstrangeiro and the CEP; the country of the address, where PaisID 1 counts as domestic,
    // decides further down whether document and IE are dropped.
    const bool enderecoExterior = gfTratarNuloInteiro(rs["PaisID"]) != 1;
    dest.estrangeiro = estrangeiro;
    if (estrangeiro) {
        const QString codigo = textoCabecalho(rs, "CodigoEstrangeiro").trimmed();
        bool numerico = false;
        const qlonglong n = codigo.toLongLong(&numerico);
        // A code that is a whole number is zero-filled to 14 digits, so "12345" becomes
        // "00000000012345". One with letters, a negative one or one too long for the integer keeps
        // its text.
        dest.idEstrangeiro = gfTratarDadoXML(numerico && n >= 0 ? gfCompletarZeros(n, 14) : codigo).trimmed();
    } else {
        dest.CEP = mfRetirarPontoTraco(gfTratarDadoXML(textoCabecalho(rs, "Cep"))).trimmed();
    }
    QString ie;
    // "PF" and "ISENTO" are markers rather than registrations. The indicator below is derived from
    // the same cases, and msGerarDest knows both words. "ISENTA" is folded into "ISENTO" so that
    // one comparison is enough.
    if (fisica)
        ie = QStringLiteral("PF");
    else if (const QString s = textoCabecalho(rs, "IeRg").trimmed().toUpper();
             s == QLatin1String("ISENTO") || s == QLatin1String("ISENTA"))
        ie = QStringLiteral("ISENTO");
    else
        ie = inscricaoEstadualXml(textoCabecalho(rs, "IeRg"));
    QString documento = dadoCabecalho(rs, "CpfCnpj");
    // Must run before the indicator is worked out: the emptied IE is what leads to 9 for an
    // address abroad.
    if (enderecoExterior) {
        documento.clear();
        ie.clear();
    }
    // A positive stored indicator wins. Otherwise a natural person or an empty IE gives 9,
    // "ISENTO" gives 2 and a real registration gives 1.
    const int indicador = gfTratarNuloInteiro(rs["NFeIndIEDest"]);
    // Without a stored indicator, the rule of gfObterIndIEDest on what was read.
    dest.indIEDest = QString::number(indicador > 0                   ? indicador
                                     : fisica || ie.isEmpty()        ? 9
                                     : ie == QLatin1String("ISENTO") ? 2
                                                                     : 1);
    dest.documento = documento;
    dest.IE = ie;
    dest.fone = foneXml(rs);
    // In ambiente "2", the test environment, the authority expects this fixed text in place of the
    // recipient's name.
    dest.xNome = g.ambiente == QLatin1String("2")
                     ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                     : dadoMaiusculo(rs, "Nome", 60);
    dest.xLgr = dadoMaiusculo(rs, "Logradouro", 60);
    dest.nro = dadoCabecalho(rs, "Numero");
    dest.xCpl = gfTratarDadoXML(textoCabecalho(rs, "Complemento")).toUpper().trimmed();
    dest.xBairro = dadoMaiusculo(rs, "Bairro", 60);
    dest.cMun = numero(rs, "CidadeIBGE");
    dest.xMun = dadoMaiusculo(rs, "Cidade");
    dest.UF = dadoMaiusculo(rs, "UF");
    dest.cPais = numero(rs, "PaisIBGE");
    dest.xPais = dadoMaiusculo(rs, "Pais");
    dest.ISUF = dadoCabecalho(rs, "Suframa");
    // Unlike the name and address, the e-mail keeps its case.
    dest.email = gfEscaparXML(textoCabecalho(rs, "Email").trimmed());

    ide.natOp = gfTratarDadoXML(textoCabecalho(rs, "Abreviacao").toUpper()).trimmed();
    // Null is tested first because numero would turn it into a number, and a stored 0 must stay
    // distinct from nothing stored.
    ide.indPag = rs["NFePagamento"].isNull() ? QStringLiteral("2") : numero(rs, "NFePagamento");
    ide.mod = QStringLiteral("55");
    ide.serie = g.serie.trimmed();
    // The zero-filled "001234" becomes "1234", since the layout admits no leading zeros in nNF.
    ide.nNF = QString::number(g.numero.trimmed().toLongLong());
    // Needs serie and nNF set just above, as the code is computed from them and the transaction.
    // It is filled to eight digits: 12345 gives "00012345".
    ide.cNF =
        mfCompletarEsquerda(8,
                            QString::number(mfObterCodigoNumerico(g.transacaoID, ide.serie.toLong(), ide.nNF.toLong())),
                            QLatin1Char('0'));
    ide.tpEmis = QString::number(g.tipoEmissao);
    // The transaction's own purpose wins; the run's value serves only when none is stored.
    ide.finNFe = rs["NFeFinalidade"].isNull() ? QString::number(g.nfeFinalidade) : numero(rs, "NFeFinalidade");
    ide.procEmi = QStringLiteral("0");
    ide.verProc = QStringLiteral("v1.081");

    // Every stored reference, then the transaction's own.
    db::Recordset refs =
        calc::consultar(QStringLiteral(
                            "SELECT DISTINCT NFeCodigoAcesso FROM TransacaoReferenciada WHERE TransacaoID = ?"),
                        {qlonglong(g.transacaoID)});
    for (; !refs.eof(); refs.moveNext()) ide.refNFe << refs.campo(0).toString().trimmed();
    // Only a null falls back to the run's reference. An empty text stored in the transaction
    // counts as its answer, and then nothing is added.
    const QString referenciada =
        rs["NFeReferenciada"].isNull() ? g.nfeReferenciada : textoCabecalho(rs, "NFeReferenciada");
    if (!referenciada.trimmed().isEmpty()) ide.refNFe << referenciada.trimmed();
    return true;
}

} // namespace nfe
