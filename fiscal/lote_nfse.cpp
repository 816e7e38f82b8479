#include "fiscal/lote_nfse.h"

#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "fiscal/campos_fiscais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"

#include <QRegularExpression>
#include <algorithm>

namespace fiscal {

namespace {

QVariant idLote(long v) { return QVariant::fromValue<qlonglong>(v); }

// The highest of the numbers read, compared as numbers ("10" above "9").
long maiorNumeroLote(const QString& psSql, long plUnidade)
{
    long maior = 0;
    db::Recordset rs = goConexao->consultar(psSql, {idLote(plUnidade)});
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const long n = rs[QStringLiteral("NumeroNota")].toString().trimmed().toLong(&ok);
        if (ok) maior = std::max(maior, n);
    }
    return maior;
}

QString valorLote(double v, int largura) { return campoValor(v, largura); }

// The layout's registration fields: digits only, zero-filled; blank when there are none.
QString registroLote(const QString& psTexto, int largura)
{
    const QString d = gfExtrairNumeros(psTexto);
    return d.isEmpty() ? QString(largura, QLatin1Char(' ')) : campoNumerico(d, largura);
}

struct DetalheLote {
    QDate data;
    double servicos = 0, issDevido = 0, issRetido = 0;
    QString outras;
    int tipoPessoa = 0;
    QString cpfCnpj, ccm, ie, nome, email, logradouro, numero, complemento, bairro, cidade, uf, cep;
    QString codigoServico;
    double aliquota = 0;
    long rpsId = 0, numeroRPS = 0;
    int tipoRPS = 1;
    QString numeroNotaRPS;
};

bool lerDetalheLote(long id, long unidade, bool pbRps, DetalheLote& d)
{
    QString sql = QStringLiteral(
        "SELECT Transacao.Data, Transacao.ValorTotalServicos, Transacao.ValorTotalISSRetido, "
        "Transacao.ValorTotalISSDevido, Transacao.OutrasInformacoes, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Ccm, "
        "Pessoa.IeRg, Pessoa.Nome, Pessoa.Email, PessoaEndereco.Logradouro, PessoaEndereco.Numero, "
        "PessoaEndereco.Complemento, PessoaEndereco.Cep, Bairro.Descricao AS NomeBairro, Cidade.Descricao AS "
        "NomeCidade, "
        "Estado.UF%1 FROM (((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
        "INNER JOIN PessoaEndereco ON PessoaEndereco.PessoaID = Pessoa.PessoaID AND PessoaEndereco.BairroID = "
        "Transacao.BairroID) INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
        "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) INNER JOIN Estado ON Cidade.EstadoID = "
        "Estado.EstadoID)"
        "%2 WHERE Transacao.TransacaoID = ? AND Transacao.UnidadeOperacionalID = ? "
        "ORDER BY PessoaEndereco.PessoaEnderecoID");
    sql = pbRps ? sql.arg(QStringLiteral(", RPS.RPSID, RPS.TipoRPS, RPS.NumeroRPS, RPS.NumeroNota"),
                          QStringLiteral(" INNER JOIN RPS ON Transacao.TransacaoID = RPS.TransacaoID"))
                : sql.arg(QString(), QString());
    db::Recordset rs = goConexao->consultar(sql, {idLote(id), idLote(unidade)});
    if (rs.eof()) return false;
    d.data = rs["Data"].toDate();
    d.servicos = rs["ValorTotalServicos"].toDouble();
    d.issDevido = rs["ValorTotalISSDevido"].toDouble();
    d.issRetido = rs["ValorTotalISSRetido"].toDouble();
    d.outras = gfFormatarMemoTexto(rs["OutrasInformacoes"]);
    d.tipoPessoa = rs["TipoPessoaID"].toInt();
    d.cpfCnpj = rs["CpfCnpj"].toString();
    d.ccm = rs["Ccm"].toString();
    d.ie = rs["IeRg"].toString();
    d.nome = rs["Nome"].toString();
    d.email = rs["Email"].toString();
    d.logradouro = rs["Logradouro"].toString();
    d.numero = rs["Numero"].toString();
    d.complemento = rs["Complemento"].toString();
    d.bairro = rs["NomeBairro"].toString();
    d.cidade = rs["NomeCidade"].toString();
    d.uf = rs["UF"].toString();
    d.cep = rs["Cep"].toString();
    if (pbRps) {
        d.rpsId = long(rs["RPSID"].toLongLong());
        d.tipoRPS = rs["TipoRPS"].toInt();
        d.numeroRPS = long(rs["NumeroRPS"].toLongLong());
        d.numeroNotaRPS = rs["NumeroNota"].toString().trimmed();
    }
    db::Recordset s = goConexao->consultar(
        QStringLiteral("SELECT GrupoServico.CodigoPrefeitura, GrupoServico.AliquotaISS FROM ((TransacaoServico "
                       "INNER JOIN Servico ON TransacaoServico.ServicoID = Servico.ServicoID) "
                       "INNER JOIN SubGrupoServico ON Servico.SubGrupoServicoID = SubGrupoServico.SubGrupoServicoID) "
                       "INNER JOIN GrupoServico ON SubGrupoServico.GrupoServicoID = GrupoServico.GrupoServicoID "
                       "WHERE TransacaoServico.TransacaoID = ? ORDER BY TransacaoServico.TransacaoServicoID"),
        {idLote(id)});
    if (!s.eof()) {
        d.codigoServico = s["CodigoPrefeitura"].toString();
        d.aliquota = s["AliquotaISS"].toDouble();
    }
    return true;
}

QString descricaoServicosLote(long id, const QString& psOutras)
{
    QString t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoServico.Quantidade, TransacaoServico.ValorUnitario, "
                       "TransacaoServico.ComplementoServico, Servico.Codigo, Servico.Descricao FROM TransacaoServico "
                       "INNER JOIN Servico ON TransacaoServico.ServicoID = Servico.ServicoID "
                       "WHERE TransacaoServico.TransacaoID = ? ORDER BY TransacaoServico.TransacaoServicoID"),
        {idLote(id)});
    for (; !rs.eof(); rs.moveNext()) {
        QString descricao = rs["Descricao"].toString();
        if (!rs["ComplementoServico"].toString().trimmed().isEmpty())
            descricao += QStringLiteral(" - ") + rs["ComplementoServico"].toString();
        const double total = rs["ValorUnitario"].toDouble() * rs["Quantidade"].toDouble();
        t += campoNumerico(rs["Codigo"].toString(), 6) + QStringLiteral("   ")
             + descricao.leftJustified(74, QLatin1Char(' '))
             + gfFormatarValor(total).rightJustified(11, QLatin1Char(' ')) + QLatin1Char('|');
    }
    if (!psOutras.isEmpty())
        t += QLatin1Char('|') + QString(psOutras).replace(QLatin1Char('\r'), QLatin1Char('|')).remove(QLatin1Char('\n'))
             + QLatin1Char('|');
    t.chop(1);
    return t;
}

// The address of the layout: the street's type and the rest.
QString enderecoLote(const DetalheLote& d)
{
    const LogradouroLote l = gfSepararLogradouroLote(d.logradouro);
    return campoTexto(l.tipo, 3) + campoTexto(l.rua, 50) + campoTexto(d.numero, 10) + campoTexto(d.complemento, 30)
           + campoTexto(d.bairro, 30) + campoTexto(d.cidade, 50) + campoTexto(d.uf, 2) + campoNumerico(d.cep, 8)
           + campoTexto(d.email, 75);
}

// The taker's kind as the layout reads it: 1 CPF, 2 CNPJ, 3 not informed.
QString indicadorTomadorLote(const DetalheLote& d)
{
    if (gfExtrairNumeros(d.cpfCnpj).isEmpty()) return QStringLiteral("3");
    return d.tipoPessoa == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

QString tomadorLote(const DetalheLote& d)
{
    return indicadorTomadorLote(d) + registroLote(d.cpfCnpj, 14) + registroLote(d.ccm, 8) + registroLote(d.ie, 12)
           + campoTexto(d.nome, 75) + enderecoLote(d);
}

QString tributacaoLote(const DetalheLote& d) { return campoNumerico(d.codigoServico, 5) + campoValor(d.aliquota, 4); }

} // namespace

QList<LinhaLote> gfListarLote(const FiltroLote& f)
{
    QList<LinhaLote> l;
    const bool rps = f.modo == ModoLote::RPS;
    QString sql = QStringLiteral(
        "SELECT Transacao.TransacaoID, Transacao.Data, Pessoa.Nome, Transacao.ValorTotalServicos%1 FROM %2 "
        "WHERE Transacao.Data >= ? AND Transacao.Data < ? AND Transacao.TipoTransacaoID = ? "
        "AND Transacao.UnidadeOperacionalID = ?%3 ORDER BY Transacao.Data, Transacao.TransacaoID");
    if (rps)
        sql = sql.arg(QStringLiteral(", RPS.NumeroRPS, RPS.NumeroNota"),
                      QStringLiteral("(Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
                                     "INNER JOIN RPS ON Transacao.TransacaoID = RPS.TransacaoID"),
                      QString());
    else
        sql = sql.arg(QString(), QStringLiteral("Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID"),
                      QStringLiteral(" AND NOT EXISTS (SELECT RPSID FROM RPS WHERE RPS.TransacaoID = "
                                     "Transacao.TransacaoID)"));
    db::Recordset rs =
        goConexao->consultar(sql, {f.inicio, f.fim.addDays(1), f.conjugada && !rps ? 3 : 2, idLote(f.unidade)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaLote x{long(rs["TransacaoID"].toLongLong()), 0,        rs["Data"].toDate(), rs["Nome"].toString(),
                    rs["ValorTotalServicos"].toDouble(),  QString()};
        if (rps) {
            x.numeroRPS = long(rs["NumeroRPS"].toLongLong());
            x.numeroNota = rs["NumeroNota"].toString();
        } else {
            QDate e, s;
            bool c = false;
            long m = 0;
            x.numeroNota = gfPegarDadosNotaFiscal(x.transacaoId, e, s, c, m);
        }
        l << x;
    }
    return l;
}

long gfProximaNotaServico(long plUnidade)
{
    return std::max(maiorNumeroLote(QStringLiteral("SELECT NumeroNota FROM RPS WHERE UnidadeOperacionalID = ?"),
                                    plUnidade),
                    maiorNumeroLote(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE UnidadeOperacionalID = ? "
                                                   "AND NotafiscalEletronica = 1"),
                                    plUnidade))
           + 1;
}

long gfProximaNotaEletronica(long plUnidade)
{
    return maiorNumeroLote(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE UnidadeOperacionalID = ? AND "
                                          "NotafiscalEletronica = 1"),
                           plUnidade)
           + 1;
}

LoteNFSe gfMontarLote(const FiltroLote& f, const QList<long>& ids, long plPrimeiro)
{
    LoteNFSe lote;
    const bool rps = f.modo == ModoLote::RPS;
    lote.nomeArquivo = (rps ? QStringLiteral("RPS") : QStringLiteral("NFE")) + f.inicio.toString(QStringLiteral("ddMM"))
                       + QLatin1Char('A') + f.fim.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt");
    const QString ccm = campoNumerico(gfPegarCampoPorID(f.unidade, QStringLiteral("Pessoa"), QStringLiteral("Ccm")), 8);
    QString t = QStringLiteral("1001") + ccm + f.inicio.toString(QStringLiteral("yyyyMMdd"))
                + f.fim.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("\r\n");
    long proximo = plPrimeiro;
    for (long id : ids) {
        DetalheLote d;
        if (!lerDetalheLote(id, f.unidade, rps, d)) {
            lote.recusados << id;
            continue;
        }
        const double iss = gfArredondar(d.issDevido + d.issRetido, 2);
        // Both modes write the city's RPS detail: a transaction invoiced without an RPS goes
        // as an RPS numbered with its service-invoice number.
        QString tipo = QStringLiteral("RPS  ");
        long numero = 0;
        if (rps) {
            const char* tipos[] = {"RPS  ", "RPS  ", "RPS-M", "RPS-C"};
            tipo = QLatin1String(tipos[std::clamp(d.tipoRPS, 0, 3)]);
            numero = d.numeroRPS;
            bool temNumero = false;
            d.numeroNotaRPS.toLong(&temNumero);
            if (!temNumero) lote.numeros << NumeroLote{id, d.rpsId, proximo++, d.data};
        } else {
            QDate e, s;
            bool c = false;
            long m = 0;
            const QString guardado = gfPegarDadosNotaFiscal(id, e, s, c, m);
            numero = guardado.isEmpty() ? proximo : guardado.toLong();
            if (guardado.isEmpty()) lote.numeros << NumeroLote{id, 0, proximo++, d.data};
        }
        QString r = QStringLiteral("2") + tipo + QString(5, QLatin1Char(' ')) + campoNumerico(numero, 12)
                    + d.data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + valorLote(d.servicos, 15)
                    + QString(15, QLatin1Char('0')) + tributacaoLote(d)
                    + (d.issRetido > 0 ? QStringLiteral("1") : QStringLiteral("2")) + tomadorLote(d);
        r += campoTexto(descricaoServicosLote(id, d.outras), 998 - r.size());
        t += r + QStringLiteral("\r\n");
        ++lote.detalhes;
        lote.servicos = gfArredondar(lote.servicos + d.servicos, 2);
        lote.iss = gfArredondar(lote.iss + iss, 2);
    }
    // The trailer holds the count, the services and the deductions, nothing more.
    t += QStringLiteral("9") + campoNumerico(lote.detalhes, 7) + valorLote(lote.servicos, 15)
         + QString(15, QLatin1Char('0')) + QStringLiteral("\r\n");
    lote.texto = t;
    return lote;
}

comum::Resultado gfGravarLote(const LoteNFSe& pLote, const QString& psPasta)
{
    QString erro;
    if (!arquivos::gravarArquivoAnsi(arquivos::juntarCaminho(psPasta, pLote.nomeArquivo), pLote.texto, &erro))
        return comum::Resultado::emCaixa(QStringLiteral("Caminho para gravação do arquivo invalido."),
                                         comum::Caixa::Aviso);
    return comum::Resultado::sucesso(QStringLiteral("Arquivo ") + pLote.nomeArquivo
                                     + QStringLiteral(" gerado com sucesso."));
}

comum::Resultado gfConfirmarNumeracaoLote(const LoteNFSe& pLote, ModoLote peModo, long plUnidade, qint16 piPermissao)
{
    if (pLote.numeros.isEmpty()) return comum::Resultado::sucesso();
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const long livre = gfProximaNotaServico(plUnidade);
        long menor = pLote.numeros.first().numero;
        for (const NumeroLote& n : pLote.numeros) menor = std::min(menor, n.numero);
        if (menor < livre)
            return comum::Resultado::emCaixa(
                QStringLiteral(
                    "O número %1 já foi dado a outra nota fiscal de serviço. Gere o arquivo de novo: o próximo "
                    "número é %2.")
                    .arg(menor)
                    .arg(livre),
                comum::Caixa::Erro);
        for (const NumeroLote& n : pLote.numeros) {
            int r = kSqlExecutado;
            if (peModo == ModoLote::RPS) {
                r = gfExecutarSQL(QStringLiteral("UPDATE RPS SET NumeroNota = ? WHERE RPSID = ?"), piPermissao, false,
                                  {QString::number(n.numero), idLote(n.rpsId)});
            } else {
                r = gfInserirComNovoID(QStringLiteral("NotaFiscal"), [&](long chave) {
                    return gfExecutarSQL(QStringLiteral(
                                             "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, "
                                             "NumeroNota, NotafiscalEletronica, UnidadeOperacionalID) VALUES "
                                             "(?, ?, ?, ?, 1, ?)"),
                                         piPermissao, false,
                                         {idLote(chave), idLote(n.transacaoId), n.data, QString::number(n.numero),
                                          idLote(plUnidade)});
                });
            }
            if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

LogradouroLote gfSepararLogradouroLote(const QString& psLogradouro)
{
    // Each type's words, without accents and in lower case, and its abbreviation.
    static const struct {
        const char* abreviacao;
        const char* palavras[3]; // unused places are null
    } tipos[] = {{"R", {"r", "rua"}},
                 {"Av", {"av", "avda", "avenida"}},
                 {"Al", {"al", "alameda"}},
                 {"Pç", {"pc", "pca", "praca"}},
                 {"Rod", {"rod", "rodovia"}},
                 {"Tv", {"tv", "trav", "travessa"}},
                 {"Est", {"est", "estr", "estrada"}},
                 {"Lg", {"lg", "largo"}},
                 {"Vl", {"vl", "viela"}}};
    const QString texto = psLogradouro.trimmed();
    const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\\s.]")));
    if (fim > 0) {
        const QString palavra = semAcentos(texto.left(fim)).toLower();
        const qsizetype depois = texto.at(fim) == QLatin1Char('.') ? fim + 1 : fim;
        for (const auto& t : tipos)
            for (const char* p : t.palavras)
                if (p && palavra == QLatin1String(p)) {
                    // A type that fits stays as it was typed ("Rua", "Av."), a longer one is cut.
                    const QString digitado = texto.left(depois);
                    return {digitado.size() <= 3 ? digitado : QString::fromUtf8(t.abreviacao),
                            texto.mid(depois).trimmed()};
                }
    }
    return {psLogradouro.left(3), psLogradouro.mid(3).trimmed()};
}

} // namespace fiscal
