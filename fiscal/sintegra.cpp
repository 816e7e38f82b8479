#include "fiscal/sintegra.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "fiscal/campos_fiscais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"
#include "platform/db/valor.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <map>
#include <span>

namespace fiscal {

namespace {

const QString ksSemRegistroUnidade =
    QStringLiteral("A unidade operacional não tem cadastro com endereço, bairro, cidade e estado: o arquivo "
                   "Sintegra não foi gerado.");

QVariant idSintegra(long v) { return QVariant::fromValue<qlonglong>(v); }

// A record being laid out: blanks, then each field at its position.
class RegistroSintegra {
public:
    explicit RegistroSintegra(const char* tipo) : texto_(kiTamanhoRegistroSintegra, QLatin1Char(' '))
    {
        for (int i = 0; tipo[i]; ++i) texto_[i] = QLatin1Char(tipo[i]);
    }
    RegistroSintegra& por(int piPosicao, const QString& psCampo)
    {
        texto_.replace(piPosicao - 1, psCampo.size(), psCampo);
        return *this;
    }
    // A value field (campoValor) written in place.
    RegistroSintegra& valor(int piPosicao, double pdValor, int piLargura, int piCasas = 2)
    {
        if (piPosicao - 1 + piLargura > texto_.size()) return por(piPosicao, campoValor(pdValor, piLargura, piCasas));
        escreverValor(texto_.data() + piPosicao - 1, pdValor, piLargura, piCasas);
        return *this;
    }
    QString texto() const { return texto_.left(kiTamanhoRegistroSintegra); }

private:
    QString texto_;
};

QString textoSintegra(const QString& psTexto, int piLargura)
{
    // Codes and names are mostly plain ASCII, which has no accents to drop.
    const bool ascii = std::all_of(psTexto.cbegin(), psTexto.cend(), [](QChar c) { return c.unicode() < 128; });
    return campoTexto((ascii ? psTexto.trimmed() : semAcentos(psTexto.trimmed())).toUpper(), piLargura);
}

// The state registration's digits, or "ISENTO" when there are none but zeros.
QString ieOuIsento(const QString& psIe)
{
    const QString d = gfExtrairNumeros(psIe);
    if (d.count(QLatin1Char('0')) == d.size()) return campoTexto(QStringLiteral("ISENTO"), 14);
    return campoTexto(d.left(14), 14);
}

QString serieSintegra(const QString& psSerie)
{
    const QString s = psSerie.trimmed();
    bool numero = false;
    s.toLongLong(&numero);
    return numero ? campoNumerico(s, 3) : campoTexto(s, 3);
}

QString cfopSintegra(const QString& psCodigo) { return campoNumerico(gfExtrairNumeros(psCodigo).left(4), 4); }

struct InformanteSintegra {
    QString cnpj, ie, nome, contato;
    QString logradouro, numero, complemento, bairro, cep, telefone, fax;
    QString cidade, uf, ddd;
    QString ufComercial;
    long estadoComercial = 0;
    long estadoEndereco = 0; // the state of the address records 10 and 11 use
};

bool lerInformante(long plUnidade, InformanteSintegra& i)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Pessoa.CpfCnpj, Pessoa.IeRg, Pessoa.Nome, Pessoa.NomeContato, PessoaEndereco.Logradouro, "
            "PessoaEndereco.Numero, PessoaEndereco.Complemento, PessoaEndereco.Cep, PessoaEndereco.Telefone1, "
            "PessoaEndereco.Fax, PessoaEndereco.TipoEnderecoID, Bairro.Descricao AS NomeBairro, "
            "Cidade.Descricao AS NomeCidade, Cidade.PrefixoDDD, Estado.UF, Estado.EstadoID "
            "FROM (((Pessoa INNER JOIN PessoaEndereco ON Pessoa.PessoaID = PessoaEndereco.PessoaID) "
            "INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
            "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
            "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID "
            "WHERE Pessoa.PessoaID = ? ORDER BY PessoaEndereco.PessoaEnderecoID"),
        {idSintegra(plUnidade)}, db::Cursor::Cliente);
    if (rs.eof()) return false;
    i.cnpj = rs["CpfCnpj"].toString();
    i.ie = rs["IeRg"].toString();
    i.nome = rs["Nome"].toString();
    i.contato = rs["NomeContato"].toString();
    i.logradouro = rs["Logradouro"].toString();
    i.numero = rs["Numero"].toString();
    i.complemento = rs["Complemento"].toString();
    i.cep = rs["Cep"].toString();
    i.telefone = rs["Telefone1"].toString();
    i.fax = rs["Fax"].toString();
    i.bairro = rs["NomeBairro"].toString();
    i.cidade = rs["NomeCidade"].toString();
    i.ddd = rs["PrefixoDDD"].toString();
    i.uf = rs["UF"].toString();
    i.estadoEndereco = long(rs["EstadoID"].toLongLong());
    for (; !rs.eof(); rs.moveNext()) {
        if (rs["TipoEnderecoID"].toInt() == 2) {
            i.ufComercial = rs["UF"].toString();
            i.estadoComercial = long(rs["EstadoID"].toLongLong());
            break;
        }
    }
    return true;
}

QString registro10(const FiltroSintegra& f, const InformanteSintegra& i)
{
    return RegistroSintegra("10")
        .por(3, campoNumerico(i.cnpj, 14))
        .por(17, campoTexto(gfExtrairNumeros(i.ie).left(14), 14))
        .por(31, textoSintegra(i.nome, 35))
        .por(66, textoSintegra(i.cidade, 30))
        .por(96, textoSintegra(i.uf, 2))
        .por(98, campoNumerico(gfExtrairNumeros(i.fax).left(10), 10))
        .por(108, f.inicio.toString(QStringLiteral("yyyyMMdd")))
        .por(116, f.fim.toString(QStringLiteral("yyyyMMdd")))
        .por(124, QStringLiteral("3"))
        .por(125, QString::number(f.natureza))
        .por(126, QString::number(f.finalidade))
        .texto();
}

QString registro11(const InformanteSintegra& i)
{
    const QString telefone = campoNumerico(i.ddd, 4) + campoNumerico(i.telefone, 8);
    return RegistroSintegra("11")
        .por(3, textoSintegra(i.logradouro, 34))
        .por(37, campoNumerico(gfExtrairNumeros(i.numero).left(5), 5))
        .por(42, textoSintegra(i.complemento, 22))
        .por(64, textoSintegra(i.bairro, 15))
        .por(79, campoNumerico(i.cep, 8))
        .por(87, textoSintegra(QString(i.contato).remove(QLatin1Char('.')), 28))
        .por(115, telefone.left(12))
        .texto();
}

// One document of records 50 to 54, with what its records share.
struct DocumentoSintegra {
    long id = 0;
    int tipo = 0;
    QDate data;
    QString cnpj, ie, uf, modelo, serie, numero, cfopCabecalho;
    bool terceiro = false;
    bool cancelado = false;
    // The layout's situation: N regular, S cancelled, 2 denied, 4 a voided number. Only
    // a regular document carries values and items.
    QChar situacao = QLatin1Char('N');
    qint64 ordemNumero = 0;
    double total = 0, baseICMS = 0, icms = 0, frete = 0, seguro = 0, outras = 0;
    bool modeloNota = false; // one of the invoice models records 51, 53 and 54 take
};

struct LinhaSintegra {
    long produtoId = 0;
    bool temProduto = false;
    bool temNatureza = false;
    long naturezaId = 0;
    QString cfop, codigoProduto, cst;
    double quantidade = 0, total = 0, baseICMS = 0, aliquota = 0, icms = 0, baseST = 0, st = 0, baseIPI = 0, ipi = 0;
};
using LinhasDocumento = std::span<const LinhaSintegra>;

// The period's lines in document order, and where each document's lines begin and how many they are.
struct LinhasSintegra {
    QList<LinhaSintegra> todas;
    QHash<long, std::pair<qsizetype, qsizetype>> porDocumento;
    LinhasDocumento doDocumento(long plTransacao) const
    {
        const auto t = porDocumento.constFind(plTransacao);
        if (t == porDocumento.cend()) return {};
        return LinhasDocumento(todas.constData() + t->first, size_t(t->second));
    }
};

QString tiposSintegra(const FiltroSintegra& f, const char* saidas, const char* entradas)
{
    QStringList t;
    if (f.saidas) t << QString::fromLatin1(saidas);
    if (f.entradas) t << QString::fromLatin1(entradas);
    return t.join(QLatin1Char(','));
}

QList<DocumentoSintegra> lerInutilizadasSintegra(const FiltroSintegra& f, const InformanteSintegra& i);

// The period's documents for every record type at once, each exit with its first invoice row
// read in the same statement. Records 50 take every model, and the voided numbers; records 51,
// 53 and 54 only the invoice models the layout lists (modeloNota). Exits need their invoice
// row; entries, issued by the other party, do not.
QList<DocumentoSintegra> lerDocumentos(const FiltroSintegra& f, const InformanteSintegra& i)
{
    QList<DocumentoSintegra> docs;
    const QString tipos = tiposSintegra(f, "1,3,4,7", "5,6,8");
    if (tipos.isEmpty()) return docs;
    enum {
        cTransacao,
        cData,
        cTipo,
        cNumeroTerceiro,
        cTotal,
        cBaseICMS,
        cICMS,
        cFrete,
        cSeguro,
        cOutras,
        cCnpj,
        cIe,
        cUF,
        cModelo,
        cSerie,
        cCFOP,
        cNumeroNota,
        cCancelado,
        cSituacaoNota,
        cModeloNota
    };
    QString sql = QStringLiteral(
        "SELECT Transacao.TransacaoID, Transacao.Data, Transacao.TipoTransacaoID, Transacao.NumeroNotaFiscalTerceiro, "
        "Transacao.ValorTotalTransacao, Transacao.ValorBaseCalculoICMS, Transacao.ValorTotalICMS, "
        "Transacao.ValorFrete, "
        "Transacao.ValorSeguro, Transacao.ValorOutrasDespesas, Pessoa.CpfCnpj, Pessoa.IeRg, Estado.UF, "
        "SerieNF.ModeloNFID, SerieNF.Serie, Natureza.Codigo, NotaFiscal.NumeroNota, NotaFiscal.Cancelado, "
        "NotaFiscal.SituacaoID, "
        "CASE WHEN (Transacao.TipoTransacaoID IN (1, 3, 4, 7) AND Transacao.ModeloNFID IN (1, 55)) "
        "OR (Transacao.TipoTransacaoID IN (5, 6, 8) AND Transacao.ModeloNFID IN "
        "(1, 6, 7, 8, 9, 10, 11, 21, 22, 26, 55)) THEN 1 ELSE 0 END "
        "FROM ((((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
        "INNER JOIN Bairro ON Transacao.BairroID = Bairro.BairroID) "
        "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
        "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) "
        "INNER JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID) "
        "LEFT JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID) "
        // The document's first invoice row, as a lookup by the document finds it.
        "LEFT JOIN NotaFiscal ON NotaFiscal.rowid = (SELECT Primeira.rowid FROM NotaFiscal AS Primeira "
        "WHERE Primeira.TransacaoID = Transacao.TransacaoID ORDER BY Primeira.rowid LIMIT 1) "
        "WHERE Transacao.TipoTransacaoID IN (%1) AND Transacao.Data >= ? AND Transacao.Data < ? "
        "AND Transacao.UnidadeOperacionalID = ? "
        // A document cancelled through the program has lost its lines: its invoice row
        // says what it was.
        "AND (EXISTS (SELECT TransacaoProdutoID FROM TransacaoProduto "
        "WHERE TransacaoProduto.TransacaoID = Transacao.TransacaoID) "
        "OR (Transacao.TipoTransacaoID IN (1, 3, 4, 7) AND EXISTS (SELECT NotaFiscalID FROM NotaFiscal "
        "WHERE NotaFiscal.TransacaoID = Transacao.TransacaoID AND (NotaFiscal.Cancelado = 1 "
        "OR NotaFiscal.SituacaoID IN (13, 21))))) "
        "AND (Transacao.TipoTransacaoID IN (5, 6, 8) OR EXISTS (SELECT NotaFiscalID FROM NotaFiscal "
        "WHERE NotaFiscal.TransacaoID = Transacao.TransacaoID))");
    sql = sql.arg(tipos);
    QVariantList p{f.inicio, f.fim.addDays(1), idSintegra(f.unidade)};
    if (f.estadoID != 0) {
        sql += QStringLiteral(" AND Estado.EstadoID = ?");
        p << idSintegra(f.estadoID);
    }
    sql += QStringLiteral(" ORDER BY Transacao.TransacaoID");
    goConexao->percorrer(sql, p, [&](const db::Conexao::Linha& r) {
        DocumentoSintegra d;
        d.id = long(r.numero(cTransacao));
        d.tipo = int(r.numero(cTipo));
        d.data = db::Valor(r.valor(cData)).toDate();
        d.cnpj = campoNumerico(r.texto(cCnpj), 14);
        d.ie = ieOuIsento(r.texto(cIe));
        d.uf = textoSintegra(r.texto(cUF), 2);
        d.modelo = campoNumerico(db::Valor(r.valor(cModelo)).toLongLong(), 2);
        d.serie = serieSintegra(r.texto(cSerie));
        d.cfopCabecalho = cfopSintegra(r.texto(cCFOP));
        d.terceiro = d.tipo == 5 || d.tipo == 6 || d.tipo == 8;
        d.modeloNota = r.numero(cModeloNota) != 0;
        d.total = r.numero(cTotal);
        d.baseICMS = r.numero(cBaseICMS);
        d.icms = r.numero(cICMS);
        d.frete = r.numero(cFrete);
        d.seguro = r.numero(cSeguro);
        d.outras = r.numero(cOutras);
        QString numero;
        if (d.terceiro) {
            numero = r.texto(cNumeroTerceiro);
        } else {
            numero = r.texto(cNumeroNota);
            d.cancelado = db::Valor(r.valor(cCancelado)).toBool();
            const long nota = long(db::Valor(r.valor(cSituacaoNota)).toLongLong());
            if (nota == 21)
                d.situacao = QLatin1Char('2');
            else if (d.cancelado || nota == 13)
                d.situacao = QLatin1Char('S');
        }
        d.numero = campoNumerico(numero, 6);
        d.ordemNumero = gfExtrairNumeros(numero).right(18).toLongLong();
        docs << d;
    });
    docs << lerInutilizadasSintegra(f, i);
    std::stable_sort(docs.begin(), docs.end(), [](const DocumentoSintegra& a, const DocumentoSintegra& b) {
        if (a.tipo != b.tipo) return a.tipo < b.tipo;
        if (a.ordemNumero != b.ordemNumero) return a.ordemNumero < b.ordemNumero;
        return a.data < b.data;
    });
    return docs;
}

// Every voided number of the unit whose voiding falls in the period: one document each,
// in the informant's name, as the layout books a number that was never used.
QList<DocumentoSintegra> lerInutilizadasSintegra(const FiltroSintegra& f, const InformanteSintegra& i)
{
    QList<DocumentoSintegra> docs;
    if (!f.saidas || (f.estadoID != 0 && f.estadoID != i.estadoEndereco)) return docs;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Serie, NumeroInicial, NumeroFinal, DataInutilizacao FROM NotaFiscalInutilizada "
                       "WHERE UnidadeOperacionalID = ? AND DataInutilizacao >= ? AND DataInutilizacao < ? "
                       "ORDER BY NumeroInicial"),
        {idSintegra(f.unidade), f.inicio, f.fim.addDays(1)});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 inicio = rs["NumeroInicial"].toLongLong(), fim = rs["NumeroFinal"].toLongLong();
        // A range is at most the authority's limit; the bound only guards a damaged row.
        for (qint64 n = inicio; n <= fim && n - inicio < 100000; ++n) {
            DocumentoSintegra d;
            d.tipo = 1;
            d.data = rs["DataInutilizacao"].toDate();
            d.cnpj = campoNumerico(i.cnpj, 14);
            d.ie = ieOuIsento(i.ie);
            d.uf = textoSintegra(i.uf, 2);
            d.modelo = QStringLiteral("55");
            d.serie = serieSintegra(rs["Serie"].toString());
            d.cfopCabecalho = campoNumerico(0, 4);
            d.situacao = QLatin1Char('4');
            d.numero = campoNumerico(n, 6);
            d.ordemNumero = n;
            docs << d;
        }
    }
    return docs;
}

// The lines of every document of the period in one statement, by document, each document's
// in their order.
LinhasSintegra lerLinhas(const FiltroSintegra& f)
{
    LinhasSintegra linhas;
    const QString tipos = tiposSintegra(f, "1,3,4,7", "5,6,8");
    if (tipos.isEmpty()) return linhas;
    enum {
        cTransacao,
        cProduto,
        cNatureza,
        cQuantidade,
        cTotal,
        cBaseICMS,
        cAliquota,
        cICMS,
        cBaseST,
        cST,
        cBaseIPI,
        cIPI,
        cCFOP,
        cNaturezaLida,
        cProdutoLido,
        cCodigoProduto,
        cCST
    };
    QHash<QString, QString> cfops;             // a month's lines share a few natures
    QList<std::pair<long, qsizetype>> inicios; // each document and its first line
    goConexao->percorrer(
        QStringLiteral(
            "SELECT TransacaoProduto.TransacaoID, TransacaoProduto.ProdutoID, TransacaoProduto.NaturezaID, "
            "TransacaoProduto.Quantidade, TransacaoProduto.ValorTotal, TransacaoProduto.ValorBaseCalculoICMS, "
            "TransacaoProduto.ValorAliquotaICMS, TransacaoProduto.ValorICMS, "
            "TransacaoProduto.ValorBaseCalculoICMSSubst, TransacaoProduto.ValorICMSSubst, "
            "TransacaoProduto.ValorBaseCalculoIPI, TransacaoProduto.ValorIPI, Natureza.Codigo, "
            "Natureza.NaturezaID, Produto.ProdutoID, Produto.Codigo, Produto.SituacaoTributaria "
            "FROM ((Transacao INNER JOIN TransacaoProduto ON Transacao.TransacaoID = TransacaoProduto.TransacaoID) "
            "LEFT JOIN Natureza ON TransacaoProduto.NaturezaID = Natureza.NaturezaID) "
            "LEFT JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID "
            "WHERE Transacao.TipoTransacaoID IN (%1) AND Transacao.Data >= ? AND Transacao.Data < ? "
            "AND Transacao.UnidadeOperacionalID = ? "
            "ORDER BY TransacaoProduto.TransacaoID, TransacaoProduto.TransacaoProdutoID")
            .arg(tipos),
        {f.inicio, f.fim.addDays(1), idSintegra(f.unidade)}, [&](const db::Conexao::Linha& r) {
            const long transacao = long(r.numero(cTransacao));
            if (inicios.isEmpty() || inicios.last().first != transacao)
                inicios.append({transacao, linhas.todas.size()});
            LinhaSintegra l;
            l.produtoId = long(db::Valor(r.valor(cProduto)).toLongLong());
            l.temProduto = !db::Valor(r.valor(cProdutoLido)).isNull();
            l.temNatureza = !db::Valor(r.valor(cNaturezaLida)).isNull();
            l.naturezaId = long(db::Valor(r.valor(cNatureza)).toLongLong());
            const QString codigo = r.texto(cCFOP);
            auto cfop = cfops.constFind(codigo);
            if (cfop == cfops.cend()) cfop = cfops.insert(codigo, cfopSintegra(codigo));
            l.cfop = *cfop;
            l.codigoProduto = r.texto(cCodigoProduto);
            l.cst = r.texto(cCST);
            l.quantidade = r.numero(cQuantidade);
            l.total = r.numero(cTotal);
            l.baseICMS = r.numero(cBaseICMS);
            l.aliquota = r.numero(cAliquota);
            l.icms = r.numero(cICMS);
            l.baseST = r.numero(cBaseST);
            l.st = r.numero(cST);
            l.baseIPI = r.numero(cBaseIPI);
            l.ipi = r.numero(cIPI);
            linhas.todas.append(l);
        });
    for (qsizetype k = 0; k < inicios.size(); ++k) {
        const qsizetype fim = k + 1 < inicios.size() ? inicios[k + 1].second : linhas.todas.size();
        linhas.porDocumento.insert(inicios[k].first, {inicios[k].second, fim - inicios[k].second});
    }
    return linhas;
}

QString emitente(const DocumentoSintegra& d) { return d.terceiro ? QStringLiteral("T") : QStringLiteral("P"); }
QString situacao(const DocumentoSintegra& d) { return QString(d.situacao); }
bool documentoRegularSintegra(const DocumentoSintegra& d) { return d.situacao == QLatin1Char('N'); }

QString registro50(const DocumentoSintegra& d, const QString& cfop, double total, double base, double icms,
                   double aliquota)
{
    const bool tributado = gfArredondar(icms, 2) > 0;
    const double outras = !tributado ? total : (base < total ? total - base : 0);
    return RegistroSintegra("50")
        .por(3, d.cnpj)
        .por(17, d.ie)
        .por(31, d.data.toString(QStringLiteral("yyyyMMdd")))
        .por(39, d.uf)
        .por(41, d.modelo)
        .por(43, d.serie)
        .por(46, d.numero)
        .por(52, cfop)
        .por(56, emitente(d))
        .valor(57, total, 13)
        .valor(70, tributado ? base : 0, 13)
        .valor(83, tributado ? icms : 0, 13)
        .valor(96, 0, 13)
        .valor(109, outras, 13)
        .valor(122, tributado ? aliquota : 0, 4)
        .por(126, situacao(d))
        .texto();
}

// Records 50 of a document: one per CFOP and ICMS rate of its lines. The total of a group
// is the invoice's value of those lines: their goods, IPI and ST, and their share of the
// freight, insurance and other charges (the last group takes what rounding leaves).
void registros50(const DocumentoSintegra& d, LinhasDocumento linhas, QStringList& saida)
{
    struct Grupo {
        QString cfop;
        double aliquota = 0, mercadorias = 0, acrescimos = 0, base = 0, icms = 0;
    };
    if (!documentoRegularSintegra(d)) {
        saida << registro50(d, d.cfopCabecalho, 0, 0, 0, 0);
        return;
    }
    std::map<std::pair<QString, qint64>, Grupo> grupos;
    for (const LinhaSintegra& l : linhas) {
        if (!l.temNatureza) continue;
        Grupo& g = grupos[{l.cfop, qint64(gfArredondar(l.aliquota, 2) * 100)}];
        g.cfop = l.cfop;
        g.aliquota = l.aliquota;
        g.mercadorias += l.total;
        g.acrescimos += l.ipi + l.st;
        g.base += l.baseICMS;
        g.icms += l.icms;
    }
    if (grupos.empty()) {
        saida << registro50(d, d.cfopCabecalho, d.total, d.baseICMS, d.icms, 0);
        return;
    }
    double mercadorias = 0;
    for (const auto& [chave, g] : grupos) mercadorias += g.mercadorias;
    const double despesas = gfArredondar(d.frete + d.seguro + d.outras, 2);
    double rateado = 0;
    int n = 0;
    for (const auto& [chave, g] : grupos) {
        double parte = 0;
        if (++n == int(grupos.size()))
            parte = gfArredondar(despesas - rateado, 2);
        else if (mercadorias > 0)
            parte = gfArredondar(despesas * g.mercadorias / mercadorias, 2);
        rateado += parte;
        const double total = gfArredondar(g.mercadorias, 2) + gfArredondar(g.acrescimos, 2) + parte;
        saida << registro50(d, g.cfop, total, g.base, g.icms, g.aliquota);
    }
}

// Lines grouped by their nature, in the order of the first line of each.
template <typename F>
void porNatureza(LinhasDocumento linhas, F&& registrar)
{
    QList<long> ordem;
    QMap<long, QList<LinhaSintegra>> grupos;
    for (const LinhaSintegra& l : linhas) {
        if (!grupos.contains(l.naturezaId)) ordem << l.naturezaId;
        grupos[l.naturezaId] << l;
    }
    for (long n : ordem) registrar(grupos[n]);
}

// A cancelled, denied or voided document is booked in records 50 alone, without values.
void registros51(const DocumentoSintegra& d, LinhasDocumento linhas, QStringList& saida)
{
    if (!documentoRegularSintegra(d)) return;
    porNatureza(linhas, [&](const QList<LinhaSintegra>& g) {
        double total = 0, ipi = 0, base = 0;
        for (const LinhaSintegra& l : g) {
            total += l.total;
            ipi += l.ipi;
            base += l.baseIPI;
        }
        saida << RegistroSintegra("51")
                     .por(3, d.cnpj)
                     .por(17, d.ie)
                     .por(31, d.data.toString(QStringLiteral("yyyyMMdd")))
                     .por(39, d.uf)
                     .por(41, d.serie)
                     .por(44, d.numero)
                     .por(50, g.first().cfop)
                     .valor(54, total, 13)
                     .valor(67, ipi, 13)
                     .valor(80, 0, 13)
                     .valor(93, base < total ? total - base : 0, 13)
                     .por(126, situacao(d))
                     .texto();
    });
}

// Only the natures whose lines carry tax substitution: a document without it has no record 53.
void registros53(const DocumentoSintegra& d, LinhasDocumento linhas, QStringList& saida)
{
    if (!documentoRegularSintegra(d)) return;
    porNatureza(linhas, [&](const QList<LinhaSintegra>& g) {
        double base = 0, st = 0;
        for (const LinhaSintegra& l : g) {
            base += l.baseST;
            st += l.st;
        }
        if (gfArredondar(base, 2) <= 0 && gfArredondar(st, 2) <= 0) return;
        saida << RegistroSintegra("53")
                     .por(3, d.cnpj)
                     .por(17, d.ie)
                     .por(31, d.data.toString(QStringLiteral("yyyyMMdd")))
                     .por(39, d.uf)
                     .por(41, d.modelo)
                     .por(43, d.serie)
                     .por(46, d.numero)
                     .por(52, g.first().cfop)
                     .por(56, emitente(d))
                     .valor(57, base, 13)
                     .valor(70, st, 13)
                     .valor(83, 0, 13)
                     .por(96, situacao(d))
                     .texto();
    });
}

QString registro54(const DocumentoSintegra& d, const QString& cfop, const QString& cst, const QString& item,
                   const QString& codigo, double quantidade, double valor, double despesa, double base, double baseST,
                   double ipi, double aliquota)
{
    return RegistroSintegra("54")
        .por(3, d.cnpj)
        .por(17, d.modelo)
        .por(19, d.serie)
        .por(22, d.numero)
        .por(28, cfop)
        .por(32, campoTexto(cst.left(3), 3))
        .por(35, item)
        .por(38, textoSintegra(codigo, 14))
        .valor(52, quantidade, 11, 3)
        .valor(63, valor, 12)
        .valor(75, despesa, 12)
        .valor(87, base, 12)
        .valor(99, baseST, 12)
        .valor(111, ipi, 12)
        .valor(123, aliquota, 4)
        .texto();
}

// One record per product line, then the document's freight (991), insurance (992) and
// other charges (999) as the layout's items of their own. The products named are gathered
// in produtos when it is given.
void registros54(const DocumentoSintegra& d, LinhasDocumento linhas, QStringList& saida, QSet<long>* produtos)
{
    if (!documentoRegularSintegra(d)) return;
    int item = 0;
    QString cfop = d.cfopCabecalho;
    for (const LinhaSintegra& l : linhas) {
        if (!l.temProduto) continue;
        if (item == 0) cfop = l.cfop;
        if (produtos) produtos->insert(l.produtoId);
        saida << registro54(d, l.cfop, l.cst, campoNumerico(++item, 3), l.codigoProduto, l.quantidade, l.total, 0,
                            l.baseICMS, l.baseST, l.ipi, l.aliquota);
    }
    if (item == 0) return;
    const std::pair<const char*, double> despesas[] = {{"991", d.frete}, {"992", d.seguro}, {"999", d.outras}};
    for (const auto& [numero, valor] : despesas) {
        if (gfArredondar(valor, 2) > 0)
            saida << registro54(d, cfop, QString(), QString::fromLatin1(numero), QString(), 0, 0, valor, 0, 0, 0, 0);
    }
}

// The unit's products for record 74 with their stock on the inventory date and their cost, in one
// statement. The stock counts what gfCalcularEstoqueAteData counts over the whole history (lines
// of natures that move stock, own production, adjustments), each part summed by product; it is
// of the unit the program works in, as that routine's is. The cost is the unit value of the
// latest purchase entry up to the date in the file's unit; 0 when it was never bought.
struct Produto74 {
    long id = 0;
    QString codigo;
    double quantidade = 0, custo = 0;
};

QList<Produto74> lerProdutos74(const FiltroSintegra& f)
{
    enum { cProduto, cCodigo, cControla, cEntradas, cSaidas, cProduzidos, cGastos, cAcertados, cCusto };
    const QVariant estoque = idSintegra(calc::unidadeAtual());
    const QVariant fim = f.dataInventario.addDays(1);
    // The produced and the consumed quantities of the unit's own production orders.
    const auto producao = [](const char* tabela, const char* coluna, const char* condicao) {
        return QStringLiteral("LEFT JOIN (SELECT pp.ProdutoID, SUM(pp.%2) AS Total FROM %1 pp INNER JOIN Producao pr "
                              "ON pr.ProducaoID = pp.ProducaoID WHERE pr.UnidadeOperacionalID = ? "
                              "AND pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR pr.Terceirizada IS NULL) "
                              "AND pr.DataProducao < ?%3 GROUP BY pp.ProdutoID) AS %1 "
                              "ON %1.ProdutoID = Produto.ProdutoID ")
            .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(condicao));
    };
    // The unit's purchase lines up to the date.
    const QString linhasCompra =
        QStringLiteral("Transacao t INNER JOIN TransacaoProduto tp ON t.TransacaoID = tp.TransacaoID");
    const QString compras =
        QStringLiteral("t.SensoID = 1 AND t.TipoTransacaoID = 5 AND t.UnidadeOperacionalID = ? AND t.Data < ?");
    QString sql =
        QStringLiteral(
            "SELECT Produto.ProdutoID, Produto.Codigo, Produto.ControlarEstoque, Movimento.Entradas, "
            "Movimento.Saidas, ProducaoProdutoProduzido.Total, ProducaoProduto.Total, Acerto.Total, "
            "Compra.ValorUnitario FROM Produto "
            "LEFT JOIN (SELECT tp.ProdutoID, SUM(CASE WHEN t.SensoID = 1 THEN tp.Quantidade ELSE 0 END) AS Entradas, "
            "SUM(CASE WHEN t.SensoID = 2 AND (t.Unificadora = 0 OR t.Unificadora IS NULL) THEN tp.Quantidade "
            "ELSE 0 END) AS Saidas FROM (TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = "
            "tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE t.UnidadeOperacionalID = ? "
            // Grouped by the product's value, not its index: the planner then reads the headers by
            // date and their lines by header, rather than each line's header at random.
            "AND n.InfluenciaEstoque = 1 AND t.Data < ? GROUP BY +tp.ProdutoID) AS Movimento "
            "ON Movimento.ProdutoID = Produto.ProdutoID ")
        + producao("ProducaoProdutoProduzido", "Quantidade",
                   " AND (pp.ProdutoAProduzir = 0 OR pp.ProdutoAProduzir IS NULL)")
        + producao("ProducaoProduto", "QuantidadeEnviada", "")
        + QStringLiteral(
            "LEFT JOIN (SELECT ProdutoID, SUM(Quantidade) AS Total FROM AcertoEstoque WHERE UnidadeOperacionalID = ? "
            "AND DataAcerto < ? GROUP BY ProdutoID) AS Acerto ON Acerto.ProdutoID = Produto.ProdutoID ")
        // The latest purchase line of each product: its latest date, the last header of that
        // date, the first line of that header; each step reads the purchases alone.
        + QStringLiteral(
              "LEFT JOIN (SELECT l.ProdutoID, l.ValorUnitario FROM TransacaoProduto l INNER JOIN "
              "(SELECT tp.ProdutoID, MIN(tp.TransacaoProdutoID) AS Linha FROM TransacaoProduto tp INNER JOIN "
              "(SELECT tp.ProdutoID, MAX(t.TransacaoID) AS TransacaoID FROM (%1) INNER JOIN "
              "(SELECT tp.ProdutoID, MAX(t.Data) AS Data FROM %1 WHERE %2 GROUP BY tp.ProdutoID) AS Dia "
              "ON Dia.ProdutoID = tp.ProdutoID AND Dia.Data = t.Data WHERE %2 GROUP BY tp.ProdutoID) AS Cabecalho "
              "ON Cabecalho.ProdutoID = tp.ProdutoID AND Cabecalho.TransacaoID = tp.TransacaoID "
              "GROUP BY tp.ProdutoID) AS Primeira ON Primeira.Linha = l.TransacaoProdutoID) AS Compra "
              "ON Compra.ProdutoID = Produto.ProdutoID WHERE Produto.UnidadeOperacionalID = ?")
              .arg(linhasCompra, compras);
    if (f.somenteExibidos) sql += QStringLiteral(" AND Produto.ExibirSaida = 1");
    sql += QStringLiteral(" ORDER BY Produto.ProdutoID");
    // Without an inventory date there is no stock to count.
    const bool contar = f.dataInventario.isValid();
    QList<Produto74> produtos;
    goConexao->percorrer(sql,
                         {estoque, fim, estoque, fim, estoque, fim, estoque, fim, idSintegra(f.unidade), fim,
                          idSintegra(f.unidade), fim, idSintegra(f.unidade)},
                         [&](const db::Conexao::Linha& r) {
                             Produto74 p;
                             p.id = long(r.numero(cProduto));
                             p.codigo = r.texto(cCodigo);
                             if (contar && r.numero(cControla) != 0)
                                 p.quantidade = r.numero(cEntradas) - r.numero(cSaidas) + r.numero(cProduzidos)
                                                - r.numero(cGastos) + r.numero(cAcertados);
                             p.custo = r.numero(cCusto);
                             produtos << p;
                         });
    return produtos;
}

void registros74(const FiltroSintegra& f, const InformanteSintegra& i, QStringList& saida, QSet<long>& produtos,
                 const ProgressoSintegra& progresso)
{
    const QList<Produto74> lista = lerProdutos74(f);
    const QString data = f.dataInventario.toString(QStringLiteral("yyyyMMdd"));
    const QString informante = campoNumerico(i.cnpj, 14) + ieOuIsento(i.ie) + textoSintegra(i.ufComercial, 2);
    int feito = 0;
    for (const Produto74& p : lista) {
        if (progresso) progresso(74, ++feito, int(lista.size()));
        produtos.insert(p.id);
        const double quantidade = gfArredondar(p.quantidade, 3);
        saida << RegistroSintegra("74")
                     .por(3, data)
                     .por(11, textoSintegra(p.codigo, 14))
                     .valor(25, quantidade, 13, 3)
                     .valor(38, quantidade * p.custo, 13)
                     .por(51, QStringLiteral("1"))
                     .por(52, informante)
                     .texto();
    }
}

// Every product of the unit with a unit of measure, and every product records 54 and 74 name,
// with its ICMS rate for the unit's commercial state read in the same statement when rates come
// from the product.
void registros75(const FiltroSintegra& f, const InformanteSintegra& i, const QSet<long>& citados, QStringList& saida,
                 const ProgressoSintegra& progresso)
{
    const bool porEstado = gfPegarOrigemAliquotaICMS() == QStringLiteral("Estado");
    const double aliquotaEstado = porEstado ? gfPegarPercentualICMSPessoa(f.unidade) : 0;
    enum { cProduto, cCodigo, cDescricao, cPreco, cIPI, cReducao, cMVA, cUnidade, cNCM, cSimbologia, cAliquota };
    QString sql = QStringLiteral(
        "SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, Produto.ValorReais, Produto.AliquotaIPI, "
        "Produto.DescontoBaseICMS, Produto.IVASubstituicaoTributaria, Produto.UnidadeOperacionalID, "
        "ClassificacaoFiscal.Codigo, UnidadeMedida.Simbologia");
    QVariantList parametros;
    if (!porEstado) {
        sql +=
            QStringLiteral(", (SELECT ProdutoAliquota.AliquotaICMS FROM ProdutoAliquota WHERE "
                           "ProdutoAliquota.ProdutoID = Produto.ProdutoID AND ProdutoAliquota.EstadoID = ? LIMIT 1)");
        parametros << idSintegra(i.estadoComercial);
    }
    sql += QStringLiteral(
        " FROM (Produto LEFT JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) "
        "LEFT JOIN ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID "
        "ORDER BY Produto.ProdutoID");
    struct Produto75 {
        QString codigo, descricao, ncm, unidade;
        double preco, ipi, reducao, mva, icms;
    };
    QList<Produto75> lista;
    goConexao->percorrer(sql, parametros, [&](const db::Conexao::Linha& r) {
        const bool medida = !db::Valor(r.valor(cSimbologia)).isNull();
        const bool daUnidade = qint64(r.numero(cUnidade)) == f.unidade && medida;
        if (!daUnidade && !citados.contains(long(r.numero(cProduto)))) return;
        lista << Produto75{r.texto(cCodigo),     r.texto(cDescricao), gfExtrairNumeros(r.texto(cNCM)),
                           r.texto(cSimbologia), r.numero(cPreco),    r.numero(cIPI),
                           r.numero(cReducao),   r.numero(cMVA),      porEstado ? aliquotaEstado : r.numero(cAliquota)};
    });
    const QString inicio = f.inicio.toString(QStringLiteral("yyyyMMdd"));
    const QString fim = f.fim.toString(QStringLiteral("yyyyMMdd"));
    int feito = 0;
    for (const Produto75& p : lista) {
        if (progresso) progresso(75, ++feito, int(lista.size()));
        const double baseST = p.mva > 0 ? p.preco * (1 + p.mva / 100) : 0;
        saida << RegistroSintegra("75")
                     .por(3, inicio)
                     .por(11, fim)
                     .por(19, textoSintegra(p.codigo, 14))
                     .por(33, campoTexto(p.ncm.left(8), 8))
                     .por(41, textoSintegra(p.descricao, 53))
                     .por(94, textoSintegra(p.unidade, 6))
                     .valor(100, p.ipi, 5)
                     .valor(105, p.icms, 4)
                     .valor(109, p.reducao, 5)
                     .valor(114, baseST, 13)
                     .texto();
    }
}

} // namespace

QString ArquivoSintegra::texto() const { return registros.join(QStringLiteral("\r\n")); }

comum::Resultado gfMontarSintegra(const FiltroSintegra& f, ArquivoSintegra& a, const ProgressoSintegra& progresso)
{
    a = ArquivoSintegra{};
    InformanteSintegra informante;
    if (!lerInformante(f.unidade, informante)) return comum::Resultado::falha(ksSemRegistroUnidade);
    if (f.tipo74 && informante.ufComercial.isEmpty())
        return comum::Resultado::falha(
            QStringLiteral("A unidade operacional não tem endereço comercial: o registro 74 não pode ser gerado."));
    a.registros << registro10(f, informante) << registro11(informante);

    QSet<long> produtosCitados;
    auto tipo = [&](int piTipo, const std::function<void(QStringList&)>& montar) {
        QStringList registros;
        montar(registros);
        a.contagens << qMakePair(piTipo, int(registros.size()));
        a.registros << registros;
    };
    // The documents and their lines are read once for all of records 50 to 54.
    QList<DocumentoSintegra> documentos;
    LinhasSintegra linhas;
    if (f.tipo50 || f.tipo51 || f.tipo53 || f.tipo54) {
        documentos = lerDocumentos(f, informante);
        linhas = lerLinhas(f);
    }
    const auto porDocumento = [&](int piTipo, bool pbTodosModelos, auto&& registrar) {
        tipo(piTipo, [&](QStringList& r) {
            int total = 0;
            for (const DocumentoSintegra& d : documentos) total += pbTodosModelos || d.modeloNota;
            int feito = 0;
            for (const DocumentoSintegra& d : documentos) {
                if (!pbTodosModelos && !d.modeloNota) continue;
                if (progresso) progresso(piTipo, ++feito, total);
                registrar(d, linhas.doDocumento(d.id), r);
            }
        });
    };
    if (f.tipo50) porDocumento(50, true, registros50);
    if (f.tipo51) porDocumento(51, false, registros51);
    if (f.tipo53) porDocumento(53, false, registros53);
    if (f.tipo54)
        porDocumento(54, false, [&](const DocumentoSintegra& d, LinhasDocumento l, QStringList& r) {
            // Only record 75 asks which products were named.
            registros54(d, l, r, f.tipo75 ? &produtosCitados : nullptr);
        });
    if (f.tipo74) tipo(74, [&](QStringList& r) { registros74(f, informante, r, produtosCitados, progresso); });
    if (f.tipo75) tipo(75, [&](QStringList& r) { registros75(f, informante, produtosCitados, r, progresso); });

    QString totais;
    qint64 quantidade = 3;
    for (const auto& [t, n] : a.contagens) {
        totais += campoNumerico(t, 2) + campoNumerico(n, 8);
        quantidade += n;
    }
    totais += QStringLiteral("99") + campoNumerico(quantidade, 8);
    a.registros << RegistroSintegra("90")
                       .por(3, campoNumerico(informante.cnpj, 14))
                       .por(17, ieOuIsento(informante.ie))
                       .por(31, totais.left(95))
                       .por(126, QStringLiteral("1"))
                       .texto();
    return comum::Resultado::sucesso();
}

comum::Resultado gfGerarSintegra(const FiltroSintegra& f, const QString& psPasta, const ProgressoSintegra& progresso)
{
    ArquivoSintegra a;
    comum::Resultado r = gfMontarSintegra(f, a, progresso);
    if (!r) return r;
    QString erro;
    if (!arquivos::gravarArquivoAnsi(arquivos::juntarCaminho(psPasta, ksArquivoSintegra), a.texto(), &erro))
        return comum::Resultado::falha(QStringLiteral("O arquivo ") + ksArquivoSintegra
                                       + QStringLiteral(" não pôde ser gravado: ") + erro);
    return comum::Resultado::sucesso(QStringLiteral("Exportação finalizada."));
}

} // namespace fiscal
