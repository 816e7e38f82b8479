#include "reports/lancamentos_relatorio.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/relogio.h"
#include "platform/report/fonte.h"
#include "reports/trabalho_relatorio.h"

#include <algorithm>

namespace relatorios {

namespace {

const QString ksTabelaFinanceiro = QStringLiteral("RelatorioFinanceiro");

QDate lerDataLancamentos(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

QString colunaDataLancamento(DataLancamento d)
{
    switch (d) {
    case DataLancamento::Inclusao: return QStringLiteral("l.DataInclusao");
    case DataLancamento::Lancamento: return QStringLiteral("l.DataEmissao");
    case DataLancamento::Vencimento: break;
    }
    return QStringLiteral("l.DataVencimento");
}

} // namespace

QString gfPeriodoLancamentos(const QString& psInicial, const QString& psFinal)
{
    QString texto;
    if (!psInicial.isEmpty()) texto += QStringLiteral("de ") + psInicial;
    if (!psFinal.isEmpty()) texto += QStringLiteral(" a ") + psFinal;
    return texto;
}

QString gfOrdemLancamentos(DataLancamento peData)
{
    switch (peData) {
    case DataLancamento::Inclusao: return QStringLiteral("por Data de Inclusão");
    case DataLancamento::Lancamento: return QStringLiteral("por Data de Lançamento");
    case DataLancamento::Vencimento: break;
    }
    return QStringLiteral("por Data de Vencimento");
}

ListagemLancamentos gfMontarListagemLancamentos(const FiltroLancamentos& f)
{
    const QString data = colunaDataLancamento(f.data);
    const bool comTransacao = f.vendedorId > 0 || f.administradoraId > 0;
    QString sql = QStringLiteral(
        "SELECT l.LancamentoID, l.SituacaoID, l.NumeroDocumento, l.DataVencimento, l.DataInclusao, l.ValorOriginal, "
        "l.ValorOriginalSaldo, l.CapitalGiroID, l.ValorParcelaJuros, p.Nome, t.Descricao AS DescricaoTipo, "
        "s.Descricao AS DescricaoSituacao FROM ");
    QString origem = QStringLiteral("((Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                                    "INNER JOIN TipoLancamento t ON t.TipoLancamentoID = l.TipoLancamentoID) "
                                    "INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID");
    if (comTransacao)
        origem = QStringLiteral("(") + origem
                 + QStringLiteral(") INNER JOIN Transacao tr ON tr.TransacaoID = l.TransacaoID");
    sql += origem
           + QStringLiteral(" WHERE l.TipoContaAcerto IS NULL AND l.TipoLancamentoFinanceiro IS NULL "
                            "AND l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ?");
    QVariantList par{qlonglong(calc::unidadeAtual()), f.senso == 1 ? 1 : 2};
    const auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        par << qlonglong(valor);
    };
    igual("l.PlanoContaID", f.planoContaId);
    igual("l.CentroCustoID", f.centroCustoId);
    igual("l.TipoLancamentoID", f.tipoLancamentoId);
    igual("tr.AdministradoraID", f.administradoraId);
    igual("tr.VendedorID", f.vendedorId);
    if (const QDate d = lerDataLancamentos(f.textoInicial); d.isValid()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(data);
        par << d;
    }
    if (const QDate d = lerDataLancamentos(f.textoFinal); d.isValid()) {
        sql += QStringLiteral(" AND %1 < ?").arg(data);
        par << d.addDays(1);
    }
    igual("l.PessoaID", f.pessoaId);
    QStringList situacoes;
    for (const auto& [marcada, id] :
         {std::pair{f.atrasados, 3}, {f.pagos, 6}, {f.previstos, 5}, {f.negociados, 10}, {f.cancelados, 13}})
        if (marcada) situacoes << QString::number(id);
    sql += QStringLiteral(" AND l.SituacaoID IN (%1)")
               .arg(situacoes.isEmpty() ? QStringLiteral("0") : situacoes.join(QStringLiteral(", ")));
    sql += QStringLiteral(" ORDER BY %1, s.Descricao, t.Descricao, p.Nome").arg(data);

    struct Titulo {
        QVariantList valores;
    };
    QList<Titulo> titulos;
    const QDate hoje = gfHoje();
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            const bool emprestimo = rs["CapitalGiroID"].toLongLong() > 0;
            const double juros = emprestimo ? rs["ValorParcelaJuros"].toDouble() : 0;
            const QDate vencimento = rs["DataVencimento"].toDate();
            QVariant atraso;
            if (rs["SituacaoID"].toInt() == 3 && vencimento.isValid()) atraso = qlonglong(vencimento.daysTo(hoje));
            titulos.append({{rs["LancamentoID"].variant(), rs["Nome"].toString(), rs["NumeroDocumento"].toString(),
                             rs["DataVencimento"].variant(), atraso, rs["DataInclusao"].variant(),
                             gfArredondar(rs["ValorOriginal"].toDouble() + juros, 2),
                             gfArredondar(rs["ValorOriginalSaldo"].toDouble() + juros, 2),
                             rs["DescricaoTipo"].toString(), rs["DescricaoSituacao"].toString()}});
        }
    }
    const QStringList colunas{QStringLiteral("LancamentoID"),    QStringLiteral("Nome"),
                              QStringLiteral("NumeroDocumento"), QStringLiteral("DataVencimento"),
                              QStringLiteral("DiasAtraso"),      QStringLiteral("DataInclusao"),
                              QStringLiteral("ValorOriginal"),   QStringLiteral("ValorOriginalSaldo"),
                              QStringLiteral("DescricaoTipo"),   QStringLiteral("DescricaoSituacao")};
    const TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaFinanceiro, 1, {ksTabelaFinanceiro + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
            for (const Titulo& titulo : titulos)
                if (t.inserir(colunas, titulo.valores) != kSqlExecutado) return kSqlErro;
            return kSqlExecutado;
        });
    return {g.resultado, g.dados};
}

std::unique_ptr<report::Relatorio> gfCriarRptLanc(const TextosLancamentos& x)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptLanc");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, x.titulo, false);
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    report::Secao& s = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    constexpr double h = 240;
    double y = c.alturaCabecalho;
    s.rotulo(QStringLiteral("lblUnidade"), QRectF(0, y, w, h), x.unidade).comNegrito();
    y += h;
    // Captions sized at the report's own font, so that none is cut; the value takes the rest.
    report::Fonte negrito = r->fontePadrao;
    negrito.negrito = true;
    const auto cabe = [&](const QString& texto) { return report::larguraTexto(negrito, texto) + 80; };
    const auto par = [&](const QString& nomeLegenda, const QString& legenda, const QString& nome, const QString& valor,
                         double esquerda, double largura) {
        const double rotulo = cabe(legenda);
        s.rotulo(nomeLegenda, QRectF(esquerda, y, rotulo, h), legenda).comNegrito();
        s.rotulo(nome, QRectF(esquerda + rotulo, y, largura - rotulo, h), valor);
    };
    const double terco = w / 3;
    par(QStringLiteral("lblFormula"), QStringLiteral("Plano de Contas:"), QStringLiteral("lblPlano"), x.plano, 0,
        terco);
    par(QStringLiteral("lblLegendaCentro"), QStringLiteral("Centro de Custo:"), QStringLiteral("lblcentro"), x.centro,
        terco, terco);
    par(QStringLiteral("lblLegendaLancamento"), QStringLiteral("Tp. Lançamento:"), QStringLiteral("lblLancamento"),
        x.tipo, 2 * terco, terco);
    y += h;
    // The period and the order whole, one after the other; the seller takes the rest.
    const auto texto = [&](const QString& t) { return report::larguraTexto(r->fontePadrao, t) + 80; };
    const double periodo = std::max(terco, cabe(QStringLiteral("Data de Vencimento:")) + texto(x.periodo));
    par(QStringLiteral("lblLegendaFiltro"), QStringLiteral("Data de Vencimento:"), QStringLiteral("lblFiltro"),
        x.periodo, 0, periodo);
    const double ordem = std::max(terco, cabe(QStringLiteral("Ordem de Impressão:")) + texto(x.ordem));
    par(QStringLiteral("lblLegendaOrdem"), QStringLiteral("Ordem de Impressão:"), QStringLiteral("lblOrdem"), x.ordem,
        periodo, ordem);
    const double vendedor = std::max(cabe(x.rotuloVendedor), cabe(QStringLiteral("Comprador: ")));
    const double esquerdaVendedor = periodo + ordem;
    s.rotulo(QStringLiteral("lblPessoa"), QRectF(esquerdaVendedor, y, vendedor, h), x.rotuloVendedor).comNegrito();
    s.rotulo(QStringLiteral("lblVendedor"), QRectF(esquerdaVendedor + vendedor, y, w - esquerdaVendedor - vendedor, h),
             x.vendedor);
    y += h + 60;
    const auto direita = report::Alinhamento::Direita;
    struct Coluna {
        const char* legenda;
        const char* campo;
        const char* amostra; // the widest value the column shows
        double minimo;
        const char* formato;
        bool direita;
    };
    Coluna colunas[] = {{"Lançto", "LancamentoID", "00000", 0, "0####", false},
                        {"Sacador / Remetente", "Nome", "", 0, "", false},
                        {"Documento", "NumeroDocumento", "000000000000", 0, "", false},
                        {"Dt.Vencto.", "DataVencimento", "00/00/0000", 0, "dd/MM/yyyy", false},
                        {"Dt.Inclusão", "DataInclusao", "00/00/0000", 0, "dd/MM/yyyy", false},
                        {"Situação", "DescricaoSituacao", "Renegociado", 0, "", false},
                        {"Dias Vencido", "DiasAtraso", "00000", 0, "", true},
                        {"Vlr. Original", "ValorOriginal", "999.999.999,99", 0, "###,###,##0.00", true},
                        {"Vlr.Aberto", "ValorOriginalSaldo", "999.999.999,99", 0, "###,###,##0.00", true}};
    // Each column as wide as its caption and its widest value; the party's name takes the rest.
    const auto largura = [&](const Coluna& col) {
        return std::max({col.minimo, cabe(QString::fromUtf8(col.legenda)),
                         report::larguraTexto(r->fontePadrao, QString::fromLatin1(col.amostra)) + 80});
    };
    double ocupado = 0;
    for (const Coluna& col : colunas)
        if (qstrcmp(col.campo, "Nome") != 0) ocupado += largura(col);
    colunas[1].minimo = w - ocupado;
    QList<ColunaCabecalho> legendas;
    report::Secao& d = r->detalhe();
    d.altura = h + 20;
    double x0 = 0;
    QRectF original, aberto;
    for (const Coluna& col : colunas) {
        const QString campo = QString::fromLatin1(col.campo);
        const double larguraColuna = campo == QLatin1String("Nome") ? col.minimo : largura(col);
        legendas.append({QString::fromUtf8(col.legenda), x0, larguraColuna - 40,
                         col.direita ? direita : report::Alinhamento::Esquerda});
        const QRectF caixa(x0, 0, larguraColuna - 40, h);
        d.campo(campo, caixa, campo, QString::fromLatin1(col.formato))
            .alinhado(col.direita ? direita : report::Alinhamento::Esquerda);
        if (campo == QLatin1String("ValorOriginal")) original = caixa;
        if (campo == QLatin1String("ValorOriginalSaldo")) aberto = caixa;
        x0 += larguraColuna;
    }
    gfAdicionarLegendas(*r, y, legendas);
    report::Secao& fim = r->rodapeRelatorio();
    fim.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(w, 40));
    fim.rotulo(QStringLiteral("lblResumo"), QRectF(0, 80, 3000, h), QStringLiteral("Resumo do Período")).comNegrito();
    fim.soma(QStringLiteral("fncValorOriginal"), original.translated(0, 80), QStringLiteral("ValorOriginal"),
             QStringLiteral("###,###,##0.00"))
        .alinhado(direita)
        .comNegrito();
    fim.soma(QStringLiteral("fncValorOriginalSaldo"), aberto.translated(0, 80), QStringLiteral("ValorOriginalSaldo"),
             QStringLiteral("###,###,##0.00"))
        .alinhado(direita)
        .comNegrito();
    fim.altura = 80 + h + 60;
    gfPreencherRotulosPadrao(*r, QString(), QString());
    r->definirTexto(QStringLiteral("lblFormula"), QStringLiteral("Plano de Contas:"));
    return r;
}

} // namespace relatorios
