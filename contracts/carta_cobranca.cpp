#include "contracts/carta_cobranca.h"

#include "calc/consultas.h"
#include "calc/leitores_documento.h"
#include "common/execucao.h"
#include "common/extenso.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/report/imagem.h"

#include <QFileInfo>
#include <QList>

namespace contratos {

namespace {

const QString ksTabelaCobranca = QStringLiteral("RelatorioCobranca");
constexpr double kLinhaCobranca = 240;
const QColor kCinzaCobranca(0xE0, 0xE0, 0xE0); // 14737632

QString dataCobranca(const db::Valor& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString quantidadeCobranca(double q) { return QString::number(q, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The invoice numbers of a section, one per transaction met, " N," each; a transaction with no
// invoice yet (an installment billed but not invoiced) adds no number.
class NotasDaSecao {
public:
    bool novaTransacao(long transacao)
    {
        if (transacao == ultima_) return false;
        ultima_ = transacao;
        return true;
    }
    void acrescentar(const QString& numero)
    {
        if (!numero.trimmed().isEmpty()) lista_ += QLatin1Char(' ') + numero.trimmed() + QLatin1Char(',');
    }
    QString lista() const { return lista_.endsWith(QLatin1Char(',')) ? lista_.chopped(1) : lista_; }

private:
    long ultima_ = -1;
    QString lista_;
};

QString vencimentosTransacao(long transacao)
{
    QStringList datas;
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT DataVencimento FROM Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID"),
        {qlonglong(transacao)});
    for (; !rs.eof(); rs.moveNext()) datas << dataCobranca(rs.campo(0));
    return datas.join(QStringLiteral(", "));
}

QString numeroNotaCobranca(long transacao)
{
    if (transacao <= 0) return {};
    QDate emissao, saida;
    bool cancelado = false;
    long motivo = 0;
    return gfPegarDadosNotaFiscal(transacao, emissao, saida, cancelado, motivo);
}

QString filtroUnidadeCobranca(const FiltroCartaCobranca& f, const QString& coluna, QVariantList& par)
{
    if (f.todasUnidades) return {};
    par << qlonglong(calc::unidadeAtual());
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = ?");
}

struct LinhaCobranca {
    QStringList colunas;
    QVariantList valores;
};

struct LinhaVendida {
    QString descricao;
    long transacao;
    double quantidade, unitario, total;
    QString nota;
    QString data;
};

QList<LinhaVendida> lerVendidas(const QString& sql, const QVariantList& par, bool comValores)
{
    QList<LinhaVendida> r;
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaVendida l{rs["Descricao"].toString(),
                       long(rs["TransacaoID"].toLongLong()),
                       0,
                       0,
                       0,
                       rs["NumeroNota"].toString(),
                       dataCobranca(rs["Data"])};
        if (comValores) {
            l.quantidade = rs["Quantidade"].toDouble();
            l.unitario = rs["ValorUnitario"].toDouble();
            l.total = gfArredondar(l.quantidade * l.unitario, 2);
        }
        r.append(l);
    }
    return r;
}

} // namespace

std::optional<ContratoCobranca> gfLerContratoCobranca(long plContratoId, long plUnidade)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT c.ContratoID, c.ClienteID, p.Nome AS Cliente, r.Nome AS Responsavel, c.DataInclusao, "
                       "c.QuantidadeParcelas, o.ValorTotal, c.DataInicioVigencia, c.DataFinalVigencia, "
                       "c.DataPrimeiraParcela FROM ((Contrato c INNER JOIN ContratoObjeto o ON o.ContratoID = "
                       "c.ContratoID) LEFT JOIN Pessoa p ON p.PessoaID = c.ClienteID) LEFT JOIN Pessoa r ON "
                       "r.PessoaID = c.ResponsavelID WHERE c.ContratoID = ? AND c.UnidadeOperacionalID = ? "
                       "ORDER BY o.ContratoObjetoID"),
        {qlonglong(plContratoId), qlonglong(plUnidade)});
    if (rs.eof()) return std::nullopt;
    ContratoCobranca c;
    c.id = long(rs["ContratoID"].toLongLong());
    c.clienteId = long(rs["ClienteID"].toLongLong());
    c.cliente = rs["Cliente"].toString().toUpper();
    c.responsavel = rs["Responsavel"].toString().toUpper();
    c.dataContrato = rs["DataInclusao"].toDate();
    c.parcelas = int(rs["QuantidadeParcelas"].toLongLong());
    c.valorMensal = rs["ValorTotal"].toDouble();
    c.inicioVigencia = dataCobranca(rs["DataInicioVigencia"]);
    c.finalVigencia = dataCobranca(rs["DataFinalVigencia"]);
    c.primeiraParcela = rs["DataPrimeiraParcela"].toDate();
    return c;
}

bool gfReferenciaCobrancaValida(const QString& psReferencia)
{
    return QDate::fromString(QStringLiteral("01/") + psReferencia, QStringLiteral("dd/MM/yyyy")).isValid();
}

CartaCobranca msImprimirCartaCobranca(const FiltroCartaCobranca& f, qint16 piPermissao)
{
    CartaCobranca carta;
    const QDate primeiro = QDate::fromString(QStringLiteral("01/") + f.referencia, QStringLiteral("dd/MM/yyyy"));
    const QDate ultimo = primeiro.addDays(primeiro.daysInMonth() - 1);
    QList<LinhaCobranca> linhas;

    // The contract's installments due in the month, paired with its objects.
    QVariantList par{qlonglong(f.contratoId), qlonglong(f.clienteId), primeiro, ultimo.addDays(1)};
    const QString unidadeTitulo = filtroUnidadeCobranca(f, QStringLiteral("l.UnidadeOperacionalID"), par);
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT t.Descricao AS TipoObjeto, o.Campo01, o.DataInstalacao, o.ValorProporcional, "
                       "o.ValorTotal, l.TransacaoID, l.DataVencimento, c.DataPrimeiraParcela FROM ((ContratoObjeto o "
                       "INNER JOIN Contrato c ON c.ContratoID = o.ContratoID) INNER JOIN Lancamento l ON l.ContratoID "
                       "= c.ContratoID) LEFT JOIN TipoObjeto t ON t.TipoObjetoID = o.TipoObjetoID WHERE c.ContratoID "
                       "= ? AND c.ClienteID = ? AND l.DataVencimento >= ? AND l.DataVencimento < ?")
            + unidadeTitulo + QStringLiteral(" ORDER BY l.DataVencimento, l.LancamentoID, o.ContratoObjetoID"),
        par);
    NotasDaSecao notasContrato;
    QString tipoObjeto;
    bool primeiraLinha = true;
    QList<LinhaCobranca> objetos;
    for (; !rs.eof(); rs.moveNext()) {
        const long transacao = long(rs["TransacaoID"].toLongLong());
        if (primeiraLinha) tipoObjeto = rs["TipoObjeto"].toString();
        if (notasContrato.novaTransacao(transacao) || primeiraLinha) {
            notasContrato.acrescentar(numeroNotaCobranca(transacao));
            carta.vencimentosContrato =
                transacao > 0 ? vencimentosTransacao(transacao) : dataCobranca(rs["DataVencimento"]);
        }
        primeiraLinha = false;
        const bool primeiraParcela = rs["DataVencimento"].toDate() == rs["DataPrimeiraParcela"].toDate();
        const double proporcional = primeiraParcela ? rs["ValorProporcional"].toDouble() : 0;
        const double subtotal = gfArredondar(rs["ValorTotal"].toDouble() + proporcional, 2);
        carta.totalContrato = gfArredondar(carta.totalContrato + subtotal, 2);
        objetos.append({{QStringLiteral("ContratoObjeto"), QStringLiteral("ContratoDataInstacao"),
                         QStringLiteral("ContratoProporcional"), QStringLiteral("ContratoIntegral"),
                         QStringLiteral("ContratoValorTotal")},
                        {rs["Campo01"].toString(), dataCobranca(rs["DataInstalacao"]),
                         primeiraParcela ? QVariant(gfFormatarValor(proporcional)) : QVariant(),
                         gfFormatarValor(rs["ValorTotal"].toDouble()), gfFormatarValor(subtotal)}});
    }
    linhas.append({{QStringLiteral("ContratoPrestacaoServico")},
                   {QStringLiteral("CONTRATO - Nota(s) Fiscal(is) N.º(s) ") + notasContrato.lista().trimmed()}});
    linhas.append({{QStringLiteral("ContratoObjeto"), QStringLiteral("ContratoDataInstacao"),
                    QStringLiteral("ContratoProporcional"), QStringLiteral("ContratoIntegral"),
                    QStringLiteral("ContratoValorTotal")},
                   {tipoObjeto.toUpper(), QStringLiteral("INSTALAÇÃO"), QStringLiteral("PROPORCIONAL"),
                    QStringLiteral("INTEGRAL"), QStringLiteral("SUBTOTAL")}});
    linhas += objetos;

    // The client's invoiced sales, services and other exits of the sales period.
    const auto periodo = [&](QVariantList& p) {
        p << qlonglong(f.clienteId) << f.vendaInicial << f.vendaFinal.addDays(1);
        return QStringLiteral("t.PessoaID = ? AND t.Data >= ? AND t.Data < ?")
               + filtroUnidadeCobranca(f, QStringLiteral("t.UnidadeOperacionalID"), p);
    };
    struct Secao {
        QString titulo, coluna, descricao, quantidade, unitario, total;
        QStringList legendas;
    };
    const auto secaoVendida = [&](const QList<LinhaVendida>& itens, const Secao& s, double& total,
                                  QString& vencimentos) {
        linhas.append(LinhaCobranca{}); // the separator
        if (itens.isEmpty()) return;
        NotasDaSecao notas;
        for (const LinhaVendida& i : itens)
            if (notas.novaTransacao(i.transacao)) {
                notas.acrescentar(i.nota);
                vencimentos = vencimentosTransacao(i.transacao);
            }
        linhas.append({{s.coluna}, {s.titulo + notas.lista()}});
        const QStringList colunas{s.descricao, s.quantidade, s.unitario, s.total};
        linhas.append({colunas, {s.legendas[0], s.legendas[1], s.legendas[2], s.legendas[3]}});
        for (const LinhaVendida& i : itens) {
            total = gfArredondar(total + i.total, 2);
            linhas.append({colunas,
                           {i.descricao, quantidadeCobranca(i.quantidade), gfFormatarValor(i.unitario),
                            gfFormatarValor(i.total)}});
        }
    };
    {
        QVariantList p;
        const QString w = periodo(p);
        const QList<LinhaVendida> pecas = lerVendidas(
            QStringLiteral("SELECT pr.Descricao, t.TransacaoID, t.Data, tp.Quantidade, tp.ValorUnitario, nf.NumeroNota "
                           "FROM ((Transacao t INNER JOIN TransacaoProduto tp ON tp.TransacaoID = t.TransacaoID) "
                           "INNER JOIN Produto pr ON pr.ProdutoID = tp.ProdutoID) INNER JOIN NotaFiscal nf ON "
                           "nf.TransacaoID = t.TransacaoID WHERE t.TipoTransacaoID = 1 AND ")
                + w + QStringLiteral(" ORDER BY t.Data, t.TransacaoID, tp.TransacaoProdutoID"),
            p, true);
        secaoVendida(pecas,
                     {QStringLiteral("PEÇAS E ACESSORIOS - Nota(s) Fiscal(is) N.º "),
                      QStringLiteral("VendasPecas"),
                      QStringLiteral("VendasDescricao"),
                      QStringLiteral("VendasQuantidade"),
                      QStringLiteral("VendasValorUnitario"),
                      QStringLiteral("VendasValorTotal"),
                      {QStringLiteral("PRODUTO/ACESSORIOS"), QStringLiteral("QUANTIDADE"),
                       QStringLiteral("VL. UNITÁRIO"), QStringLiteral("VL. TOTAL")}},
                     carta.totalVendas, carta.vencimentosVendas);
    }
    {
        QVariantList p;
        const QString w = periodo(p);
        const QList<LinhaVendida> servicos =
            lerVendidas(QStringLiteral(
                            "SELECT s.Descricao, t.TransacaoID, t.Data, ts.Quantidade, ts.ValorUnitario, nf.NumeroNota "
                            "FROM ((Transacao t INNER JOIN TransacaoServico ts ON ts.TransacaoID = t.TransacaoID) "
                            "INNER JOIN Servico s ON s.ServicoID = ts.ServicoID) INNER JOIN NotaFiscal nf ON "
                            "nf.TransacaoID = t.TransacaoID WHERE t.TipoTransacaoID = 2 AND EXISTS (SELECT 1 FROM "
                            "Lancamento l WHERE l.NotaFiscalID = nf.NotaFiscalID AND l.ContratoID IS NULL) AND ")
                            + w + QStringLiteral(" ORDER BY t.Data, t.TransacaoID, ts.TransacaoServicoID"),
                        p, true);
        secaoVendida(servicos,
                     {QStringLiteral("OUTROS SERVIÇOS - Nota(s) Fiscal(is) N.º  "),
                      QStringLiteral("OutrosServicos"),
                      QStringLiteral("OutrosDescricao"),
                      QStringLiteral("OutrosQuantidade"),
                      QStringLiteral("OutrosValorUnitario"),
                      QStringLiteral("OutrosValorTotal"),
                      {QStringLiteral("DESCRIÇÃO/SERVIÇO"), QStringLiteral("QUANTIDADE"),
                       QStringLiteral("VL. UNITÁRIO"), QStringLiteral("VL. TOTAL")}},
                     carta.totalServicos, carta.vencimentosServicos);
    }
    {
        // Loans and consignments leave as other exits; sales are listed above already.
        QVariantList p;
        const QString w = periodo(p);
        const QList<LinhaVendida> saidas =
            lerVendidas(QStringLiteral(
                            "SELECT pr.Descricao, t.TransacaoID, t.Data, nf.NumeroNota FROM ((Transacao t INNER JOIN "
                            "TransacaoProduto tp ON tp.TransacaoID = t.TransacaoID) INNER JOIN Produto pr ON "
                            "pr.ProdutoID = tp.ProdutoID) INNER JOIN NotaFiscal nf ON nf.TransacaoID = t.TransacaoID "
                            "WHERE t.TipoTransacaoID = 4 AND ")
                            + w + QStringLiteral(" ORDER BY t.Data, t.TransacaoID, tp.TransacaoProdutoID"),
                        p, false);
        linhas.append(LinhaCobranca{}); // the separator
        if (!saidas.isEmpty()) {
            NotasDaSecao notas;
            for (const LinhaVendida& i : saidas)
                if (notas.novaTransacao(i.transacao)) notas.acrescentar(i.nota);
            linhas.append({{QStringLiteral("OutrasSaidas")},
                           {QStringLiteral("COMODATOS E CONSIGNAÇÕES - Nota(s) Fiscal(is) ") + notas.lista()}});
            const QStringList colunas{QStringLiteral("OutrasNumeroNota"), QStringLiteral("OutrasData"),
                                      QStringLiteral("OutrasDescricao")};
            linhas.append(
                {colunas,
                 {QStringLiteral("N.º NOTA FISCAL"), QStringLiteral("DATA"), QStringLiteral("DESCRIÇÃO/PRODUTO")}});
            for (const LinhaVendida& i : saidas) linhas.append({colunas, {i.nota, i.data, i.descricao}});
        }
    }

    const LinhasRelatorio l =
        gfGerarLinhasContrato(ksTabelaCobranca, piPermissao, {QStringLiteral("RelatorioCobrancaID")},
                              [&](ConstrucaoTrabalho& t) {
                                  for (const LinhaCobranca& k : linhas)
                                      if (t.inserir(k.colunas, k.valores) != kSqlExecutado) return kSqlErro;
                                  return kSqlExecutado;
                              });
    carta.resultado = l.resultado;
    carta.dados = l.dados;
    return carta;
}

std::unique_ptr<report::Relatorio> gfCriarRptCobra()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptCobra");
    r->margens = QMarginsF(600, 600, 600, 600);
    r->fontePadrao = report::Fonte{QStringLiteral("Arial"), 8};
    const double h = kLinhaCobranca;
    report::Secao& cab = r->cabecalhoRelatorio();
    cab.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1995, 1380));
    cab.rotulo(QStringLiteral("lblEmpresa"), QRectF(2265, 405, 8385, h), QString()).comNegrito().comTamanho(11);
    cab.rotulo(QStringLiteral("lblCNPJEmpresa"), QRectF(2265, 660, 8385, h), QString());
    const auto direita = report::Alinhamento::Direita;
    cab.rotulo(QStringLiteral("lblLocal"), QRectF(4290, 1425, 6390, h), QString()).alinhado(direita);
    cab.rotulo(QStringLiteral("lblA"), QRectF(612, 1725, 360, h), QStringLiteral("À"));
    cab.rotulo(QStringLiteral("lblCliente"), QRectF(612, 1995, 10038, h), QString()).comNegrito();
    cab.rotulo(QStringLiteral("lblContato"), QRectF(612, 2250, 10050, h), QString());
    cab.rotulo(QStringLiteral("lblRef"), QRectF(612, 2790, 465, h), QStringLiteral("REF.:")).comNegrito();
    cab.rotulo(QStringLiteral("lblReferencia"), QRectF(1137, 2805, 9513, h), QString()).comNegrito();
    cab.rotulo(QStringLiteral("lblMesCompetenca"), QRectF(1122, 3050, 9528, h), QString());
    cab.rotulo(QStringLiteral("lblContrato"), QRectF(603, 3585, 10017, h), QString());
    cab.altura = 3585 + h + 120;

    report::Secao& d = r->detalhe();
    d.altura = h;
    for (const char* titulo : {"ContratoPrestacaoServico", "VendasPecas", "OutrosServicos", "OutrasSaidas"}) {
        const QString c = QString::fromLatin1(titulo);
        report::Controle& k = d.campo(c, QRectF(590, 0, 10080, h), c).comNegrito();
        k.fundo = kCinzaCobranca;
    }
    const struct {
        const char* coluna;
        double esquerda, largura;
    } campos[] = {{"ContratoObjeto", 615, 4170},        {"ContratoDataInstacao", 4815, 1440},
                  {"ContratoProporcional", 6285, 1440}, {"ContratoIntegral", 7755, 1440},
                  {"ContratoValorTotal", 9225, 1440},   {"VendasDescricao", 600, 5670},
                  {"VendasQuantidade", 6300, 1440},     {"VendasValorUnitario", 7770, 1440},
                  {"VendasValorTotal", 9240, 1440},     {"OutrosDescricao", 585, 5670},
                  {"OutrosQuantidade", 6285, 1440},     {"OutrosValorUnitario", 7755, 1440},
                  {"OutrosValorTotal", 9225, 1440},     {"OutrasNumeroNota", 600, 1440},
                  {"OutrasData", 2070, 1440},           {"OutrasDescricao", 3555, 7125}};
    for (const auto& c : campos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        d.campo(coluna, QRectF(c.esquerda, 0, c.largura, h), coluna).reduzindo();
    }
    // An empty heading column prints no grey bar.
    d.antesDeImprimir = [](report::EventoSecao& e) {
        for (const char* titulo : {"ContratoPrestacaoServico", "VendasPecas", "OutrosServicos", "OutrasSaidas"})
            if (report::Controle* k = e.secao.procurar(QString::fromLatin1(titulo)))
                k->fundo = e.valor(k->coluna).toString().isEmpty() ? QColor() : kCinzaCobranca;
    };

    report::Secao& fim = r->rodapeRelatorio();
    fim.rotulo(QStringLiteral("lblAnotacoesGerais"), QRectF(525, 45, 10140, h), QStringLiteral("Anotações Gerais"))
        .comNegrito()
        .fundo = kCinzaCobranca;
    fim.memo(QStringLiteral("lblAnotacao"), QRectF(525, 270, 10140, 2 * h));
    fim.rotulo(QStringLiteral("lblResumoFinanceiro"), QRectF(525, 855, 6495, h),
               QStringLiteral("Resumo Financeiro (Contratos, Peças e Acessorios e Outros Serviços)"))
        .comNegrito();
    const char* totais[][2] = {{"lblValorTotalContrato", "lblContratoVencimentos"},
                               {"lblValorTotalVendas", "lblVendasVencimentos"},
                               {"lblValorTotalServicos", "lblServicosVencimentos"}};
    const double topos[] = {1170, 1440, 1710};
    for (int i = 0; i < 3; ++i) {
        fim.rotulo(QStringLiteral("lblRS%1").arg(i), QRectF(525, topos[i], 345, h), QStringLiteral("R$"));
        fim.rotulo(QString::fromLatin1(totais[i][0]), QRectF(870, topos[i], 780, h), QStringLiteral("0,00"))
            .alinhado(report::Alinhamento::Direita);
        fim.rotulo(QStringLiteral("lblVencimento%1").arg(i), QRectF(1725, topos[i], 1230, h),
                   QStringLiteral("Vencimento(s):"));
        fim.rotulo(QString::fromLatin1(totais[i][1]), QRectF(2955, topos[i], 7575, h), QString()).reduzindo();
    }
    fim.rotulo(QStringLiteral("lblSemMais"), QRectF(6435, 2115, 4110, h), QStringLiteral("Sem mais"));
    fim.rotulo(QStringLiteral("lblAtenciosamente"), QRectF(6450, 2385, 4110, h), QStringLiteral("Atenciosamente"));
    fim.linha(QStringLiteral("linAssinatura"), QPointF(6450, 2860), QPointF(10560, 2860));
    fim.rotulo(QStringLiteral("lblAssinaturaClienteResponsavel"), QRectF(6450, 2880, 4110, h), QString());
    fim.rotulo(QStringLiteral("lblCobranca"), QRectF(6450, 3075, 4110, h), QStringLiteral("Cobrança"));
    fim.rotulo(QStringLiteral("lblEndereco"), QRectF(90, 4047, 10530, h), QString())
        .alinhado(report::Alinhamento::Centro)
        .reduzindo();
    fim.rotulo(QStringLiteral("lblInternet"), QRectF(105, 4272, 10530, h), QString())
        .alinhado(report::Alinhamento::Centro);
    fim.altura = 4272 + h + 40;
    return r;
}

void gfPreencherCartaCobranca(report::Relatorio& r, const FiltroCartaCobranca& f, const ContratoCobranca& c,
                              const CartaCobranca& carta)
{
    const long unidade = calc::unidadeAtual();
    const EmpresaContrato empresa = gfLerEmpresaContrato(unidade);
    r.definirTexto(QStringLiteral("lblEmpresa"), empresa.nome);
    r.definirTexto(QStringLiteral("lblCNPJEmpresa"), empresa.linhaCnpj);
    const QString logo = gfCaminhoLogotipoUnidade(unidade);
    if (!logo.isEmpty()) r.controle(QStringLiteral("imgLogotipo")).imagem = report::carregarImagem(logo);

    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT e.Logradouro, e.Numero, e.Complemento, e.Cep, e.Telefone1, e.Fax, b.Descricao AS "
                       "Bairro, ci.Descricao AS Cidade, es.UF FROM ((PessoaEndereco e LEFT JOIN Bairro b ON "
                       "b.BairroID = e.BairroID) LEFT JOIN Cidade ci ON ci.CidadeID = b.CidadeID) LEFT JOIN Estado "
                       "es ON es.EstadoID = ci.EstadoID WHERE e.PessoaID = ? AND e.TipoEnderecoID = 2"),
        {qlonglong(unidade)});
    QString cidade, endereco;
    if (!e.eof()) {
        cidade = e["Cidade"].toString();
        endereco = e["Logradouro"].toString() + QStringLiteral(", ") + e["Numero"].toString() + QLatin1Char(' ')
                   + e["Complemento"].toString().trimmed() + QStringLiteral(" - ") + e["Cep"].toString()
                   + QStringLiteral(" - ") + e["Bairro"].toString() + QStringLiteral(" - ") + cidade + QLatin1Char('/')
                   + e["UF"].toString() + QStringLiteral(" Fone(s) ") + e["Telefone1"].toString()
                   + QStringLiteral(" Fax ") + e["Fax"].toString();
    }
    r.definirTexto(QStringLiteral("lblLocal"), cidade + QStringLiteral(", ") + gfEscreverDataExtenso(f.emissao));
    r.definirTexto(QStringLiteral("lblCliente"), c.cliente);
    r.definirTexto(QStringLiteral("lblContato"), QStringLiteral("Sr(a). ") + c.responsavel);
    r.definirTexto(QStringLiteral("lblReferencia"), f.cabecalho);
    const QDate mes = QDate::fromString(QStringLiteral("01/") + f.referencia, QStringLiteral("dd/MM/yyyy"));
    static const char* const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    r.definirTexto(QStringLiteral("lblMesCompetenca"),
                   QStringLiteral("Mês de Competência: ")
                       + (mes.isValid() ? QString::fromUtf8(meses[mes.month() - 1]) + QLatin1Char('/')
                                              + QString::number(mes.year())
                                        : QString()));
    r.definirTexto(QStringLiteral("lblContrato"), QStringLiteral("Conforme Contrato de Número ")
                                                      + QStringLiteral("%1").arg(c.id, 5, 10, QLatin1Char('0'))
                                                      + QStringLiteral(" de ")
                                                      + c.dataContrato.toString(QStringLiteral("dd/MM/yyyy")));

    r.definirTexto(QStringLiteral("lblAnotacao"), f.anotacao.trimmed());
    r.definirTexto(QStringLiteral("lblValorTotalContrato"), gfFormatarValor(carta.totalContrato));
    r.definirTexto(QStringLiteral("lblValorTotalVendas"), gfFormatarValor(carta.totalVendas));
    r.definirTexto(QStringLiteral("lblValorTotalServicos"), gfFormatarValor(carta.totalServicos));
    r.definirTexto(QStringLiteral("lblContratoVencimentos"), carta.vencimentosContrato);
    r.definirTexto(QStringLiteral("lblVendasVencimentos"), carta.vencimentosVendas);
    r.definirTexto(QStringLiteral("lblServicosVencimentos"), carta.vencimentosServicos);
    r.definirTexto(QStringLiteral("lblAssinaturaClienteResponsavel"),
                   calc::primeiroValor(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"),
                                       {qlonglong(glUsuarioID)})
                       .toString());
    r.definirTexto(QStringLiteral("lblEndereco"), endereco);
    db::Recordset p =
        calc::consultar(QStringLiteral("SELECT HomePage, Email FROM Pessoa WHERE PessoaID = ?"), {qlonglong(unidade)});
    r.definirTexto(QStringLiteral("lblInternet"), p.eof() || e.eof()
                                                      ? QString()
                                                      : QStringLiteral("WebSite: ") + p["HomePage"].toString()
                                                            + QStringLiteral("  -  Email: ") + p["Email"].toString());
}

} // namespace contratos
