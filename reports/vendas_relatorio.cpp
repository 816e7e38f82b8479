#include "reports/vendas_relatorio.h"

#include "calc/consultas.h"
#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "reports/trabalho_relatorio.h"
#include "transactions/tipos_venda.h"

#include <QHash>
#include <functional>

namespace relatorios {

namespace {

const QString ksTrabalhoTransacao = QStringLiteral("RelatorioTransacao");
const QString ksTrabalhoServico = QStringLiteral("RelatorioTransacaoServico");
const QString ksTrabalhoPedido = QStringLiteral("RelatorioGeralPedido");
const QString ksGerandoVendas = QStringLiteral("Gerando Relatório. Aguarde...");

// Empty text goes in as Null, as the literal builder writes it.
QVariant textoVendas(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }
QVariant centavosVendas(const db::Valor& v) { return gfArredondar(v.toDouble(), 2); }

QString cpfCnpjVendas(const db::Recordset& rs)
{
    const QString numero = rs[QStringLiteral("CpfCnpj")].toString().trimmed();
    return numero.isEmpty() ? QString() : gfFormatarCpfCnpj(numero, rs[QStringLiteral("TipoPessoaID")].toInt());
}

struct ConsultaVendas {
    QString sql;
    QVariantList par;
    void igual(const char* coluna, long valor)
    {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        par << qlonglong(valor);
    }
};

// The conditions every transaction query shares; the combined list leaves out the seller in its
// service query and the place in its product query.
void condicoesVendas(const FiltroVendas& f, ConsultaVendas& c, bool comVendedor, bool comLocal)
{
    c.sql += QStringLiteral(" WHERE t.SensoID = ? AND t.TipoTransacaoID = ? AND t.UnidadeOperacionalID = ?");
    c.par << (f.direcao == 1 ? 1 : 2) << f.tipoTransacao << qlonglong(calc::unidadeAtual());
    c.igual("t.PessoaID", f.pessoaId);
    if (comVendedor) c.igual("t.VendedorID", f.vendedorId);
    c.sql += QStringLiteral(" AND t.Data >= ? AND t.Data < ?");
    c.par << f.inicial << f.final.addDays(1);
    if (f.valorInicial != 0) {
        c.sql += QStringLiteral(" AND t.ValorTotalTransacao >= ?");
        c.par << f.valorInicial;
    }
    if (f.valorFinal != 0) {
        c.sql += QStringLiteral(" AND t.ValorTotalTransacao <= ?");
        c.par << f.valorFinal;
    }
    c.igual("t.CentroCustoID", f.centroCustoId);
    if (!comLocal) return;
    if (f.bairroId > 0) {
        c.igual("t.BairroID", f.bairroId);
    } else if (f.cidadeId > 0) {
        c.sql += QStringLiteral(" AND t.BairroID IN (SELECT BairroID FROM Bairro WHERE CidadeID = ?)");
        c.par << qlonglong(f.cidadeId);
    } else if (f.estadoId > 0) {
        c.sql += QStringLiteral(" AND t.BairroID IN (SELECT b.BairroID FROM Bairro b INNER JOIN Cidade c ON "
                                "c.CidadeID = b.CidadeID WHERE c.EstadoID = ?)");
        c.par << qlonglong(f.estadoId);
    }
}

// What each listed transaction needs of its invoice rows and payment condition, read in the list's
// own statement (one per row would lock and read the file again for every sale). The invoice
// number is that of its first NotaFiscal row; it counts as cancelled when it has invoice rows and
// every one is cancelled, and as no sale either when the authority denied its NF-e.
const QString ksDocumentoVendas =
    QStringLiteral(
        ", t.NotaFiscalTerceiro, t.NumeroNotaFiscalTerceiro, t.NumeroNotaManual, (SELECT nf.NumeroNota FROM "
        "NotaFiscal nf WHERE nf.TransacaoID = t.TransacaoID ORDER BY nf.rowid LIMIT 1) AS NumeroNotaFiscal, (SELECT "
        "SUM(IIf(nf.Cancelado <> 0, 1, 0)) > 0 AND SUM(IIf(nf.Cancelado IS NULL OR nf.Cancelado = 0, 1, 0)) = 0 FROM "
        "NotaFiscal nf WHERE nf.TransacaoID = t.TransacaoID) AS NotasCanceladas, (SELECT COUNT(*) FROM NotaFiscal nf "
        "WHERE nf.TransacaoID = t.TransacaoID AND nf.SituacaoID = %1) AS NotasDenegadas, (SELECT cp.Descricao FROM "
        "CondicaoPagamento cp WHERE cp.CondicaoPagamentoID = IFNULL(t.CondicaoPagamentoID, 0)) AS DescricaoCondicao")
        .arg(long(transacoes::kNFeDenegada));

// A third party's number first, then (product rule only) the manual number, then the invoice's.
QString numeroNotaVendas(const db::Recordset& rs, bool pbRegraProduto, const std::function<QString()>& nota)
{
    if (rs[QStringLiteral("NotaFiscalTerceiro")].toBool())
        return rs[QStringLiteral("NumeroNotaFiscalTerceiro")].toString();
    if (pbRegraProduto && !rs[QStringLiteral("NumeroNotaManual")].isNull())
        return rs[QStringLiteral("NumeroNotaManual")].toString();
    return nota();
}

// The document columns of a list's row (ksDocumentoVendas), the transaction's values zeroed when
// cancelled.
struct DocumentoVendas {
    QVariant nota, condicao;
    bool cancelada;
};
DocumentoVendas documentoVendas(const db::Recordset& rs, bool pbRegraProduto)
{
    return {textoVendas(numeroNotaVendas(rs, pbRegraProduto,
                                         [&] { return rs[QStringLiteral("NumeroNotaFiscal")].toString(); })),
            textoVendas(rs[QStringLiteral("DescricaoCondicao")].toString()),
            rs[QStringLiteral("SituacaoID")].toInt() == 13 || rs[QStringLiteral("NotasCanceladas")].toBool()
                || rs[QStringLiteral("NotasDenegadas")].toInt() > 0};
}

QString filtroVendas(const FiltroVendas& f, const QString& primeiroNome)
{
    QString t = QStringLiteral("Filtro: ");
    if (f.direcao == 1)
        t += f.pessoaId > 0 ? QStringLiteral(" Fornecedor: ") + primeiroNome
                            : QStringLiteral(" Todos os Fornecedores, ");
    else
        t += f.pessoaId > 0 ? QStringLiteral(" Cliente: ") + primeiroNome : QStringLiteral(" Todos os Clientes, ");
    t += QStringLiteral(" datas entre: ") + f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
         + f.final.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",");
    t += QStringLiteral(" valores entre: R$ ") + gfFormatarValor(f.valorInicial) + QStringLiteral(" e R$ ")
         + gfFormatarValor(f.valorFinal) + QStringLiteral(".");
    return t;
}

struct LinhaVendas {
    QVariantList valores;
};
struct LidasVendas {
    QList<LinhaVendas> linhas;
    QString primeiroNome;
    QHash<qlonglong, double> descontos; // by TransacaoID, product rows only
};

// What the sale charged less than its goods, their IPI and ST, its charges and its services: its
// discount alone. Nothing for a document without effect, whose values are listed at zero.
double descontoVendas(const db::Recordset& rs, bool pbSemEfeito)
{
    if (pbSemEfeito) return 0;
    double acrescidos = 0;
    for (const char* c : {"ValorTotalProdutos", "ValorTotalIPI", "TotalICMSSubst", "ValorFrete", "ValorSeguro",
                          "ValorOutrasDespesas", "ValorTotalServicos"})
        acrescidos += rs[QLatin1String(c)].toDouble();
    return gfArredondar(acrescidos - rs[QStringLiteral("ValorTotalTransacao")].toDouble(), 2) + 0.0;
}

// The rows read back, each with its transaction's discount as DescontoVenda.
report::Dados comDescontosVendas(db::Recordset& rs, const QHash<qlonglong, double>& descontos)
{
    QStringList nomes;
    const int campos = rs.quantidadeCampos();
    for (int i = 0; i < campos; ++i) nomes << rs.nomeCampo(i);
    nomes << QStringLiteral("DescontoVenda");
    report::Dados d(nomes);
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < campos; ++i) d.acrescentarValor(rs.campo(i).variant());
        d.acrescentarValor(descontos.value(rs[QStringLiteral("TransacaoID")].toLongLong(), 0.0));
        d.fecharLinha();
    }
    rs.fechar();
    return d;
}

const QStringList& colunasProduto()
{
    static const QStringList c{QStringLiteral("TransacaoID"),       QStringLiteral("Data"),
                               QStringLiteral("CodigoCFOP"),        QStringLiteral("NumeroPedido"),
                               QStringLiteral("NumeroNota"),        QStringLiteral("NomePessoa"),
                               QStringLiteral("CpfCnpj"),           QStringLiteral("IeRg"),
                               QStringLiteral("CondicaoPagamento"), QStringLiteral("ValorSemIPI"),
                               QStringLiteral("ValorDoIPI"),        QStringLiteral("ValorDoICMS"),
                               QStringLiteral("ValorTotalDaNota"),  QStringLiteral("ValorDoICMSSubst")};
    return c;
}
const QStringList& colunasConjugado()
{
    static const QStringList c{QStringLiteral("TransacaoID"),       QStringLiteral("Data"),
                               QStringLiteral("NumeroNota"),        QStringLiteral("NomePessoa"),
                               QStringLiteral("CpfCnpj"),           QStringLiteral("IeRg"),
                               QStringLiteral("CondicaoPagamento"), QStringLiteral("ValorSemIPI"),
                               QStringLiteral("ValorDoIPI"),        QStringLiteral("ValorDoICMS"),
                               QStringLiteral("ValorTotalDaNota")};
    return c;
}
const QStringList& colunasServico()
{
    static const QStringList c{QStringLiteral("TransacaoID"),       QStringLiteral("Data"),
                               QStringLiteral("NumeroNota"),        QStringLiteral("NomePessoa"),
                               QStringLiteral("CondicaoPagamento"), QStringLiteral("ValorTotalServico"),
                               QStringLiteral("ValorDoISS"),        QStringLiteral("ValorDoINSS"),
                               QStringLiteral("ValorDoPis"),        QStringLiteral("ValorDoIRRF"),
                               QStringLiteral("ValorTotalDaNota")};
    return c;
}

// The product rows of the product list (pbConjugado false) or of the combined list.
LidasVendas lerProdutosVendas(const FiltroVendas& f, bool pbConjugado)
{
    ConsultaVendas c;
    c.sql = QStringLiteral(
        "SELECT t.TransacaoID, t.SituacaoID, t.CondicaoPagamentoID, t.Data, t.NumeroPedido, t.ValorTotalProdutos, "
        "t.ValorTotalICMS, t.ValorTotalIPI, t.ValorTotalTransacao, t.TotalICMSSubst, t.ValorFrete, t.ValorSeguro, "
        "t.ValorOutrasDespesas, t.ValorTotalServicos, p.Nome, p.CpfCnpj, p.IeRg, p.TipoPessoaID");
    c.sql += pbConjugado ? QStringLiteral(" FROM Transacao t INNER JOIN Pessoa p ON p.PessoaID = t.PessoaID")
                         : QStringLiteral(", n.Codigo AS CodigoCFOP FROM (Transacao t INNER JOIN Pessoa p ON "
                                          "p.PessoaID = t.PessoaID) LEFT JOIN Natureza n ON n.NaturezaID = "
                                          "t.NaturezaID");
    condicoesVendas(f, c, true, !pbConjugado);
    if (!pbConjugado && !f.unificadas) c.sql += QStringLiteral(" AND (t.Unificada IS NULL OR t.Unificada = 0)");
    c.sql.insert(c.sql.indexOf(QStringLiteral(" FROM ")), ksDocumentoVendas);
    gfMostrarMensagemRodape(ksGerandoVendas);
    LidasVendas r;
    db::Recordset rs = calc::consultar(c.sql, c.par);
    for (; !rs.eof(); rs.moveNext()) {
        if (r.primeiroNome.isEmpty() && r.linhas.isEmpty()) r.primeiroNome = rs[QStringLiteral("Nome")].toString();
        const DocumentoVendas d = documentoVendas(rs, !pbConjugado);
        LinhaVendas l;
        l.valores.reserve(14);
        l.valores << qlonglong(rs[QStringLiteral("TransacaoID")].toLongLong()) << rs[QStringLiteral("Data")].variant();
        if (!pbConjugado)
            l.valores << textoVendas(rs[QStringLiteral("CodigoCFOP")].toString())
                      << textoVendas(rs[QStringLiteral("NumeroPedido")].toString());
        l.valores << d.nota << textoVendas(rs[QStringLiteral("Nome")].toString()) << textoVendas(cpfCnpjVendas(rs))
                  << textoVendas(rs[QStringLiteral("IeRg")].toString()) << d.condicao;
        static const QStringList valores{QStringLiteral("ValorTotalProdutos"), QStringLiteral("ValorTotalIPI"),
                                         QStringLiteral("ValorTotalICMS"), QStringLiteral("ValorTotalTransacao"),
                                         QStringLiteral("TotalICMSSubst")};
        for (qsizetype i = 0; i < valores.size() - (pbConjugado ? 1 : 0); ++i)
            l.valores << (d.cancelada ? QVariant(0.0) : centavosVendas(rs[valores[i]]));
        r.descontos.insert(rs[QStringLiteral("TransacaoID")].toLongLong(), descontoVendas(rs, d.cancelada));
        r.linhas.append(l);
    }
    return r;
}

LidasVendas lerServicosVendas(const FiltroVendas& f, bool pbComVendedor)
{
    ConsultaVendas c;
    c.sql =
        QStringLiteral("SELECT t.TransacaoID, t.SituacaoID, t.CondicaoPagamentoID, t.Data, t.ValorTotalServicos, "
                       "t.ValorTotalISSRetido, t.ValorTotalINSSRetido, t.ValorTotalPISRetido, t.ValorTotalIRRFRetido, "
                       "t.ValorTotalTransacao, p.Nome FROM Transacao t INNER JOIN Pessoa p ON p.PessoaID = t.PessoaID");
    condicoesVendas(f, c, pbComVendedor, true);
    c.sql.insert(c.sql.indexOf(QStringLiteral(" FROM ")), ksDocumentoVendas);
    LidasVendas r;
    db::Recordset rs = calc::consultar(c.sql, c.par);
    for (; !rs.eof(); rs.moveNext()) {
        if (r.linhas.isEmpty()) r.primeiroNome = rs[QStringLiteral("Nome")].toString();
        const DocumentoVendas d = documentoVendas(rs, false);
        LinhaVendas l;
        l.valores.reserve(14);
        l.valores << qlonglong(rs[QStringLiteral("TransacaoID")].toLongLong()) << rs[QStringLiteral("Data")].variant()
                  << d.nota << textoVendas(rs[QStringLiteral("Nome")].toString()) << d.condicao;
        static const QStringList valores{QStringLiteral("ValorTotalServicos"),   QStringLiteral("ValorTotalISSRetido"),
                                         QStringLiteral("ValorTotalINSSRetido"), QStringLiteral("ValorTotalPISRetido"),
                                         QStringLiteral("ValorTotalIRRFRetido"), QStringLiteral("ValorTotalTransacao")};
        for (const QString& v : valores) l.valores << (d.cancelada ? QVariant(0.0) : centavosVendas(rs[v]));
        r.linhas.append(l);
    }
    return r;
}

QString ordemVendas(const FiltroVendas& f, const QString& a, const QString& chave, bool notaOrdena = true)
{
    switch (f.ordem) {
    case OrdemVendas::NotaFiscal:
        return notaOrdena ? a + QStringLiteral(".NumeroNota, ") + a + QLatin1Char('.') + chave
                          : a + QLatin1Char('.') + chave;
    case OrdemVendas::Transacao: return a + QStringLiteral(".TransacaoID, ") + a + QLatin1Char('.') + chave;
    case OrdemVendas::Data: break;
    }
    return a + QStringLiteral(".Data, ") + a + QLatin1Char('.') + chave;
}

int inserirTodasVendas(LinhasTrabalho& t, const QStringList& colunas, const QList<LinhaVendas>& linhas)
{
    for (const LinhaVendas& l : linhas)
        if (t.inserir(colunas, l.valores) != kSqlExecutado) return kSqlErro;
    return kSqlExecutado;
}

ListaVendas listaTransacoes(const FiltroVendas& f, qint16 piPermissao)
{
    ListaVendas lista;
    const bool conjugado = f.tipoTransacao == 3;
    const bool servico = f.tipoTransacao == 2 || conjugado;
    const bool produto = !servico || conjugado;
    LidasVendas servicos, produtos;
    if (servico) servicos = lerServicosVendas(f, !conjugado);
    if (produto) produtos = lerProdutosVendas(f, conjugado);
    gfMostrarMensagemRodape(QString());
    const LidasVendas& primeira = !servicos.linhas.isEmpty() ? servicos : produtos;
    lista.filtro = primeira.linhas.isEmpty() ? QStringLiteral("Filtro: ") : filtroVendas(f, primeira.primeiroNome);

    const QString notas =
        f.somenteNotas ? QStringLiteral(" AND r.NumeroNota IS NOT NULL AND r.NumeroNota <> ''") : QString();
    QString leitura;
    if (conjugado)
        leitura =
            QStringLiteral("SELECT r.TransacaoID, r.Data, r.NumeroNota, r.NomePessoa, r.CpfCnpj, r.IeRg, "
                           "r.CondicaoPagamento, r.ValorSemIPI, r.ValorDoIPI, r.ValorDoICMS, r.NumeroHD, "
                           "s.ValorTotalServico, s.ValorDoISS, "
                           "s.ValorDoINSS, s.ValorDoPis, s.ValorDoIRRF, s.ValorTotalDaNota FROM RelatorioTransacao r "
                           "INNER JOIN RelatorioTransacaoServico s ON s.TransacaoID = r.TransacaoID AND s.NumeroHD = "
                           "r.NumeroHD WHERE r.NumeroHD = ?")
            + notas + QStringLiteral(" ORDER BY ")
            + ordemVendas(f, QStringLiteral("r"), QStringLiteral("RelatorioTransacaoID"));
    else if (servico)
        leitura = QStringLiteral("SELECT r.* FROM RelatorioTransacaoServico r WHERE r.NumeroHD = ?") + notas
                  + QStringLiteral(" ORDER BY ")
                  + ordemVendas(f, QStringLiteral("r"), QStringLiteral("RelatorioTransacaoServicoID"));
    else
        leitura = QStringLiteral("SELECT r.* FROM RelatorioTransacao r WHERE r.NumeroHD = ?") + notas
                  + QStringLiteral(" ORDER BY ")
                  + ordemVendas(f, QStringLiteral("r"), QStringLiteral("RelatorioTransacaoID"));

    const QString tabela = servico && !conjugado ? ksTrabalhoServico : ksTrabalhoTransacao;
    lista.resultado = gfConstruirTrabalho(tabela, piPermissao, [&](ConstrucaoTrabalho& t) {
        ConstrucaoTrabalho outra(ksTrabalhoServico, piPermissao);
        if (t.limpar() != kSqlExecutado || (conjugado && outra.limpar() != kSqlExecutado)) return kSqlErro;
        if (servico) {
            LinhasTrabalho linhas(ksTrabalhoServico, piPermissao);
            if (inserirTodasVendas(linhas, colunasServico(), servicos.linhas) != kSqlExecutado) return kSqlErro;
        }
        if (produto) {
            LinhasTrabalho linhas(ksTrabalhoTransacao, piPermissao);
            if (inserirTodasVendas(linhas, conjugado ? colunasConjugado() : colunasProduto(), produtos.linhas)
                != kSqlExecutado)
                return kSqlErro;
        }
        db::Recordset rs = calc::consultar(leitura, {gsNumeroHD});
        lista.dados = produto ? comDescontosVendas(rs, produtos.descontos) : report::Dados::doRecordset(rs);
        if (t.limpar() != kSqlExecutado || (conjugado && outra.limpar() != kSqlExecutado)) return kSqlErro;
        return kSqlExecutado;
    });
    if (!lista.resultado.ok) lista.dados = report::Dados();
    return lista;
}

ListaVendas listaPedidos(const FiltroVendas& f, qint16 piPermissao)
{
    const bool pedido = f.familia != QLatin1String("O");
    ConsultaVendas c;
    c.sql =
        pedido ? QStringLiteral("SELECT n.PedidoID AS Numero, ") : QStringLiteral("SELECT n.OrcamentoID AS Numero, ");
    c.sql += QStringLiteral("p.Nome, p.CpfCnpj, p.IeRg, p.TipoPessoaID, t.CondicaoPagamentoID, t.DataInclusao, "
                            "t.CentroCustoID, t.ValorTotalPreviaTransacao FROM (PreviaTransacao t INNER JOIN Pessoa p "
                            "ON p.PessoaID = t.ClienteID) ");
    c.sql += pedido ? QStringLiteral("INNER JOIN Pedido n ON n.PedidoID = t.PedidoID")
                    : QStringLiteral("INNER JOIN Orcamento n ON n.OrcamentoID = t.OrcamentoID");
    c.sql += QStringLiteral(" WHERE t.SensoID = ? AND t.TipoPreviaTransacaoID = ? AND t.UnidadeOperacionalID = ?");
    c.par << (f.direcao == 1 ? 1 : 2) << f.tipoPrevia << qlonglong(calc::unidadeAtual());
    c.igual("t.ClienteID", f.pessoaId);
    c.igual("t.VendedorID", f.vendedorId);
    c.sql += QStringLiteral(" AND t.DataInclusao >= ? AND t.DataInclusao < ?");
    c.par << f.inicial << f.final.addDays(1);
    if (f.valorInicial != 0) {
        c.sql += QStringLiteral(" AND t.ValorTotalPreviaTransacao >= ?");
        c.par << f.valorInicial;
    }
    if (f.valorFinal != 0) {
        c.sql += QStringLiteral(" AND t.ValorTotalPreviaTransacao <= ?");
        c.par << f.valorFinal;
    }
    c.igual("t.CentroCustoID", f.centroCustoId);
    gfMostrarMensagemRodape(ksGerandoVendas);
    struct Bruta {
        QVariantList valores;
        long condicao, centro;
    };
    QList<Bruta> brutas;
    QString primeiroNome;
    {
        db::Recordset rs = calc::consultar(c.sql, c.par);
        for (; !rs.eof(); rs.moveNext()) {
            if (brutas.isEmpty()) primeiroNome = rs[QStringLiteral("Nome")].toString();
            brutas.append({{rs[QStringLiteral("Numero")].variant(), rs[QStringLiteral("DataInclusao")].variant(),
                            textoVendas(rs[QStringLiteral("Nome")].toString()), textoVendas(cpfCnpjVendas(rs)),
                            textoVendas(rs[QStringLiteral("IeRg")].toString())},
                           long(rs[QStringLiteral("CondicaoPagamentoID")].toLongLong()),
                           long(rs[QStringLiteral("CentroCustoID")].toLongLong())});
            brutas.last().valores << QVariant() << centavosVendas(rs[QStringLiteral("ValorTotalPreviaTransacao")])
                                  << QVariant();
        }
    }
    for (Bruta& b : brutas) {
        b.valores[5] = textoVendas(
            gfPegarCampoPorID(b.condicao, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao")));
        b.valores[7] =
            textoVendas(gfPegarCampoPorID(b.centro, QStringLiteral("CentroCusto"), QStringLiteral("Codigo")));
    }
    ListaVendas lista;
    lista.filtro = brutas.isEmpty() ? QStringLiteral("Filtro: ") : filtroVendas(f, primeiroNome);
    const QStringList colunas{QStringLiteral("TransacaoID"), QStringLiteral("Data"),
                              QStringLiteral("NomePessoa"),  QStringLiteral("CpfCnpj"),
                              QStringLiteral("IeRg"),        QStringLiteral("CondicaoPagamento"),
                              QStringLiteral("ValorTotal"),  QStringLiteral("CentroCusto")};
    const QString leitura = QStringLiteral("SELECT r.* FROM RelatorioGeralPedido r WHERE r.NumeroHD = ? ORDER BY ")
                            + ordemVendas(f, QStringLiteral("r"), QStringLiteral("RelatorioGeralPedidoID"), false);
    lista.resultado = gfConstruirTrabalho(ksTrabalhoPedido, piPermissao, [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado) return kSqlErro;
        LinhasTrabalho linhas(ksTrabalhoPedido, piPermissao);
        for (const Bruta& b : brutas)
            if (linhas.inserir(colunas, b.valores) != kSqlExecutado) return kSqlErro;
        db::Recordset rs = calc::consultar(leitura, {gsNumeroHD});
        lista.dados = report::Dados::doRecordset(rs);
        return t.limpar();
    });
    gfMostrarMensagemRodape(QString());
    if (!lista.resultado.ok) lista.dados = report::Dados();
    return lista;
}

} // namespace

QString gfNumeroNotaTransacao(long plTransacaoId, bool pbRegraProduto)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT NotaFiscalTerceiro, NumeroNotaFiscalTerceiro, "
                                                      "NumeroNotaManual FROM Transacao WHERE TransacaoID = ?"),
                                       {qlonglong(plTransacaoId)});
    if (rs.eof()) return QString();
    return numeroNotaVendas(rs, pbRegraProduto, [&] {
        rs.fechar();
        QDate emissao, saida;
        bool cancelado = false;
        long motivo = 0;
        return gfPegarDadosNotaFiscal(plTransacaoId, emissao, saida, cancelado, motivo);
    });
}

ListaVendas gfMontarListaVendas(const FiltroVendas& f, qint16 piPermissao)
{
    return f.tipoPrevia > 0 ? listaPedidos(f, piPermissao) : listaTransacoes(f, piPermissao);
}

} // namespace relatorios
