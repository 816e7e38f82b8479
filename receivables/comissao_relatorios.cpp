// The two commission reports: the statement of a processing (rptDemComis) and the listing of
// the sales and commissions by seller (rptDemComisG).
#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/nulos.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_gerenciador.h"
#include "receivables/comissao_lancamento.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

constexpr double kLinhaComissao = 240;
const QString kValoresComissao = QStringLiteral("###,###,##0.00");

struct ColunaRelatorioComissao {
    const char* legenda;
    const char* coluna;
    double largura;
    const char* formato;
    bool direita;
};

// Captions in the page header and bound fields in the detail band, side by side.
double colunasComissao(report::Relatorio& r, double topo, const QList<ColunaRelatorioComissao>& colunas,
                       QHash<QString, QRectF>* caixas = nullptr)
{
    QList<ColunaCabecalho> cabecalhos;
    report::Secao& d = r.detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = 260;
    double x = 0;
    for (const ColunaRelatorioComissao& c : colunas) {
        const auto alinhamento = c.direita ? report::Alinhamento::Direita : report::Alinhamento::Esquerda;
        cabecalhos.append({QString::fromUtf8(c.legenda), x, c.largura, alinhamento});
        const QString coluna = QString::fromLatin1(c.coluna);
        const QRectF caixa(x, 0, c.largura, kLinhaComissao);
        d.campo(coluna, caixa, coluna, QString::fromUtf8(c.formato)).alinhado(alinhamento);
        if (caixas) caixas->insert(coluna, caixa);
        x += c.largura + 40;
    }
    gfAdicionarLegendas(r, topo, cabecalhos);
    return x;
}

void legendaValor(report::Secao& s, const char* nome, const QString& legenda, double x, double y, double larguraLegenda,
                  double larguraValor)
{
    const QRectF caixa(x, y, larguraLegenda, kLinhaComissao);
    s.rotulo(QStringLiteral("%1Legenda").arg(QLatin1String(nome)), caixa, legenda).comNegrito();
    s.rotulo(QString::fromLatin1(nome), QRectF(x + larguraLegenda, y, larguraValor, kLinhaComissao), QString());
}

std::unique_ptr<report::Relatorio> novoRelatorioComissao(const QString& nome)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = nome;
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(700, 700, 700, 700);
    return r;
}

} // namespace

RelatorioComissao gfMontarDemonstrativoComissao(long plProcessamentoId, const TextosDemonstrativo& ptTextos)
{
    RelatorioComissao saida;
    saida.relatorio = novoRelatorioComissao(QStringLiteral("rptDemComis"));
    report::Relatorio& r = *saida.relatorio;
    const CabecalhoPadrao padrao = gfMontarCabecalhoPadrao(r, ksTituloDemonstrativoComissao, false);
    report::Secao& s = *padrao.secao;
    s.nome = QStringLiteral("Section2");
    const double w = r.larguraUtil();
    double y = padrao.alturaCabecalho + 40;
    legendaValor(s, "lblUnidade", QStringLiteral("Unidade:"), 0, y, 1200, w / 2 - 1300);
    legendaValor(s, "lblPeriodoCalculo", QStringLiteral("Período de Cálculo:"), w / 2, y, 2000, w / 2 - 2000);
    y += kLinhaComissao;
    legendaValor(s, "lblCentro", QStringLiteral("Centro de Custo:"), 0, y, 1700, w / 2 - 1800);
    legendaValor(s, "lblPlano", QStringLiteral("Plano de Conta:"), w / 2, y, 2000, w / 2 - 2000);
    y += kLinhaComissao;
    legendaValor(s, "lblTipo", QStringLiteral("Tipo Pagto:"), 0, y, 1700, w / 2 - 1800);
    legendaValor(s, "lblFormula", QStringLiteral("Formula de Cálculo:"), w / 2, y, 2000, w / 2 - 2000);
    y += kLinhaComissao + 80;
    QHash<QString, QRectF> caixas;
    colunasComissao(r, y,
                    {{"ID Lacto.", "LancamentoID", 1000, "0######", false},
                     {"Vendedor / Representante", "Nome", 3300, "", false},
                     {"Vencimento", "DataVencimento", 1100, "dd/MM/yyyy", false},
                     {"Valor Base", "BaseComissao", 1200, "###,###,##0.00", true},
                     {"Desconto", "BaseDescontoComissao", 1200, "###,###,##0.00", true},
                     {"Base Comissão", "vBaseComissao", 1300, "###,###,##0.00", true},
                     {"Vr.Comissão", "ValorComissao", 1200, "###,###,##0.00", true},
                     {"Desconto IRF", "ValorComissaoIRF", 1200, "###,###,##0.00", true},
                     {"Valor Pagar", "vPagarComissao", 1200, "###,###,##0.00", true},
                     {"Situação", "SituacaoDescricao", 1300, "", false}},
                    &caixas);
    report::Secao& rodape = r.rodapeRelatorio();
    rodape.nome = QStringLiteral("Section4");
    rodape.altura = 4 * kLinhaComissao + 400;
    rodape.linha(QStringLiteral("linResumo"), QPointF(0, 20), QPointF(w, 20));
    rodape.rotulo(QStringLiteral("lblResumo"), QRectF(0, 60, 3000, kLinhaComissao), QStringLiteral("Resumo de Cálculo"))
        .comNegrito();
    const std::pair<const char*, const char*> somas[] = {{"Base Acumulada", "BaseComissao"},
                                                         {"Base Desconto", "BaseDescontoComissao"},
                                                         {"Base Comissão", "vBaseComissao"},
                                                         {"Imposto Renda", "ValorComissaoIRF"},
                                                         {"Comissão", "vPagarComissao"}};
    double ys = 60 + kLinhaComissao;
    int i = 0;
    for (const auto& [legenda, coluna] : somas) {
        rodape.rotulo(QStringLiteral("lblSomaLegenda%1").arg(++i), QRectF(0, ys, 2200, kLinhaComissao),
                      QString::fromUtf8(legenda));
        rodape
            .soma(QStringLiteral("lblSoma%1").arg(i), QRectF(2200, ys, 1600, kLinhaComissao),
                  QString::fromLatin1(coluna), kValoresComissao)
            .alinhado(report::Alinhamento::Direita);
        ys += kLinhaComissao;
    }
    rodape.altura = ys + 80;

    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT l.LancamentoID, l.SituacaoID, l.PessoaID, l.BaseComissao, l.BaseDescontoComissao, "
                            "l.BaseComissao - l.BaseDescontoComissao AS vBaseComissao, l.ValorComissao, "
                            "l.ValorComissaoIRF, l.ValorComissao - l.ValorComissaoIRF AS vPagarComissao, "
                            "l.DataVencimento, p.Nome, s.Descricao AS SituacaoDescricao FROM (Lancamento l INNER JOIN "
                            "Pessoa p ON p.PessoaID = l.PessoaID) LEFT JOIN Situacao s ON s.SituacaoID = l.SituacaoID "
                            "WHERE l.ComissaoProcessamentoID = ? ORDER BY p.Nome, l.LancamentoID"),
                        {qlonglong(plProcessamentoId)});
    report::Dados lidos = report::Dados::doRecordset(rs);
    // Dates read back as dates, so that the field's pattern applies.
    report::Dados dados(lidos.colunas());
    const int colunaData = lidos.indiceColuna(QStringLiteral("DataVencimento"));
    for (int l = 0; l < lidos.quantidadeLinhas(); ++l) {
        QVariantList linha;
        for (int c = 0; c < lidos.quantidadeColunas(); ++c)
            linha << (c == colunaData ? QVariant(lidos.valor(l, c).toDate()) : lidos.valor(l, c).variant());
        dados.acrescentar(linha);
    }
    saida.dados = std::move(dados);
    const std::optional<DadosProcessamento> p = carregarProcessamento(plProcessamentoId);
    r.titulo = ptTextos.tela;
    r.definirTexto(QStringLiteral("lblUnidade"), ptTextos.unidade);
    r.definirTexto(QStringLiteral("lblPeriodoCalculo"), p ? p->inicio.toString(QStringLiteral("dd/MM/yyyy"))
                                                                + QStringLiteral(" à ")
                                                                + p->fim.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    r.definirTexto(QStringLiteral("lblCentro"), gfFormatarNomeProprio(ptTextos.centro));
    r.definirTexto(QStringLiteral("lblPlano"), gfFormatarNomeProprio(ptTextos.plano));
    r.definirTexto(QStringLiteral("lblTipo"), gfFormatarNomeProprio(ptTextos.tipo));
    gfPreencherRotulosPadrao(r, QString(), QString());
    r.definirTexto(QStringLiteral("lblFormula"), ptTextos.formula);
    return saida;
}

std::optional<ListagemComissao> gfMontarListagemComissao(const QDate& pdtInicio, const QDate& pdtFim, long plVendedorId,
                                                         const TextosListagemComissao& ptTextos)
{
    ListagemComissao saida;
    saida.relatorio = novoRelatorioComissao(QStringLiteral("rptDemComisG"));
    report::Relatorio& r = *saida.relatorio;
    const CabecalhoPadrao padrao = gfMontarCabecalhoPadrao(r, ksTituloListagemComissao, false);
    report::Secao& s = *padrao.secao;
    const double w = r.larguraUtil();
    double y = padrao.alturaCabecalho + 40;
    legendaValor(s, "lblUnidade", QStringLiteral("Unidade:"), 0, y, 1200, w / 2 - 1300);
    legendaValor(s, "lblPeriodo", QStringLiteral("Período de Vendas:"), w / 2, y, 2000, w / 2 - 2000);
    y += kLinhaComissao;
    legendaValor(s, "lblPercentual", QStringLiteral("Percentual:"), 0, y, 1200, w / 2 - 1300);
    y += kLinhaComissao + 80;
    // The seller's heading and summary share the row with the sale's fields: each kind of row
    // fills only its own.
    QHash<QString, QRectF> caixas;
    colunasComissao(r, y,
                    {{"Vendedor / Representante", "Campo01", 3000, "", false},
                     {"ID Venda", "Valor01", 1000, "0#######", false},
                     {"Data Venda", "Data01", 1000, "dd/MM/yyyy", false},
                     {"Nota Fiscal", "Campo02", 1000, "0#######", false},
                     {"Cliente", "Campo03", 3000, "", false},
                     {"Total Venda", "Valor02", 1300, "###,###,##0.00", true},
                     {"Base Cálculo", "Valor03", 1300, "###,###,##0.00", true},
                     {"Comissão", "Valor04", 1200, "###,###,##0.00", true},
                     {"Situação", "Campo04", 900, "", false}},
                    &caixas);
    report::Secao& d = r.detalhe();
    const double xResumo = caixas.value(QStringLiteral("Campo01")).left();
    d.campo(QStringLiteral("Campo05"),
            QRectF(xResumo, 0, caixas.value(QStringLiteral("Campo03")).right() - xResumo, kLinhaComissao),
            QStringLiteral("Campo05"))
        .comNegrito();
    for (const auto& [coluna, sob] : {std::pair{"Valor05", "Valor02"}, {"Valor06", "Valor03"}, {"Valor07", "Valor04"}})
        d.campo(QString::fromLatin1(coluna), caixas.value(QString::fromLatin1(sob)), QString::fromLatin1(coluna),
                kValoresComissao)
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
    report::Secao& rodape = r.rodapeRelatorio();
    rodape.nome = QStringLiteral("Section4");
    rodape.linha(QStringLiteral("linTotal"), QPointF(0, 20), QPointF(w, 20));
    rodape
        .rotulo(QStringLiteral("lblValorTotal"), QRectF(xResumo, 60, 4000, kLinhaComissao),
                QStringLiteral("Valor Total  > > > > > >"))
        .comNegrito();
    for (const auto& [coluna, sob] : {std::pair{"Valor05", "Valor02"}, {"Valor06", "Valor03"}, {"Valor07", "Valor04"}})
        rodape
            .soma(QStringLiteral("lblTotal%1").arg(QLatin1String(coluna)),
                  caixas.value(QString::fromLatin1(sob)).translated(0, 60), QString::fromLatin1(coluna),
                  kValoresComissao)
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
    rodape.altura = 60 + kLinhaComissao + 80;

    QList<VendaComissao> vendas = listarVendasComissao(pdtInicio, pdtFim, plVendedorId);
    std::stable_sort(vendas.begin(), vendas.end(),
                     [](const VendaComissao& a, const VendaComissao& b) { return a.vendedorId < b.vendedorId; });
    QHash<long, QString> clientes;
    {
        QVariantList p{pdtInicio, pdtFim, qlonglong(unidadeAtual())};
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT t.TransacaoID, c.Nome FROM Transacao t INNER JOIN "
                                                          "Pessoa c ON c.PessoaID = t.PessoaID WHERE t.Data >= ? AND "
                                                          "t.Data <= ? AND t.UnidadeOperacionalID = ?"),
                                           p);
        for (; !rs.eof(); rs.moveNext())
            clientes.insert(long(rs["TransacaoID"].toLongLong()), gfFormatarNomeProprio(rs["Nome"].toString()));
    }
    const QString tabela = QStringLiteral("RelatorioDiversos");
    const comum::Resultado construido = gfConstruirTrabalho(tabela, 1, [&](ConstrucaoTrabalho& trabalho) {
        if (trabalho.limpar() != kSqlExecutado) return kSqlErro;
        double total = 0, base = 0, comissao = 0;
        const auto cabecalho = [&](const VendaComissao& v) {
            return trabalho.inserir({QStringLiteral("Campo01")}, {QStringLiteral("Nome: ") + v.vendedor});
        };
        const auto resumo = [&] {
            return trabalho.inserir({QStringLiteral("Campo05"), QStringLiteral("Valor05"), QStringLiteral("Valor06"),
                                     QStringLiteral("Valor07")},
                                    {QStringLiteral("Resumo por Vendedor/Representante > > > > > >"), total, base,
                                     comissao});
        };
        for (int i = 0; i < vendas.size(); ++i) {
            const VendaComissao& v = vendas[i];
            if (i == 0 || v.vendedorId != vendas[i - 1].vendedorId) {
                if (i > 0 && resumo() != kSqlExecutado) return kSqlErro;
                total = base = comissao = 0;
                if (cabecalho(v) != kSqlExecutado) return kSqlErro;
            }
            const double baseVenda = gfArredondar(v.base, 2);
            total = gfArredondar(total + v.total, 2);
            base = gfArredondar(base + baseVenda, 2);
            comissao = gfArredondar(comissao + v.comissao, 2);
            if (trabalho.inserir({QStringLiteral("Valor01"), QStringLiteral("Data01"), QStringLiteral("Campo02"),
                                  QStringLiteral("Campo03"), QStringLiteral("Valor02"), QStringLiteral("Valor03"),
                                  QStringLiteral("Valor04"), QStringLiteral("Campo04")},
                                 {qlonglong(v.transacaoId), v.data, textoOuNulo(v.notaFiscal),
                                  clientes.value(v.transacaoId), v.total, baseVenda, v.comissao,
                                  v.fechada ? QStringLiteral("Fechado") : QStringLiteral("Aberto")})
                != kSqlExecutado)
                return kSqlErro;
        }
        return vendas.isEmpty() || resumo() == kSqlExecutado ? kSqlExecutado : kSqlErro;
    });
    if (!construido) return std::nullopt;
    saida.dados = ConstrucaoTrabalho(tabela, 1).ler({QStringLiteral("RelatorioDiversosID")});
    r.titulo = ptTextos.tela;
    r.definirTexto(QStringLiteral("lblUnidade"), ptTextos.unidade);
    r.definirTexto(QStringLiteral("lblPeriodo"), pdtInicio.toString(QStringLiteral("dd/MM/yyyy"))
                                                     + QStringLiteral(" até ")
                                                     + pdtFim.toString(QStringLiteral("dd/MM/yyyy")));
    r.definirTexto(QStringLiteral("lblPercentual"), ptTextos.percentual);
    gfPreencherRotulosPadrao(r, QString(), QString());
    return saida;
}

} // namespace contas
