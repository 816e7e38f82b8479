#include "receivables/renegociacao_relatorio.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"

namespace contas {

namespace {

const QString kTabelaRenegociacao = QStringLiteral("RelatorioDiversos");
constexpr double kLinhaRen = 240;

QString dataRelatorioRen(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// "Legenda" over its value, side by side in a frame row.
void parRen(report::Secao& s, const char* nome, const QString& legenda, double x, double y, double larguraLegenda,
            double larguraValor)
{
    s.rotulo(QStringLiteral("lbl%1Legenda").arg(QLatin1String(nome)), QRectF(x, y, larguraLegenda, kLinhaRen), legenda)
        .comNegrito();
    s.rotulo(QString::fromLatin1(nome), QRectF(x + larguraLegenda, y, larguraValor, kLinhaRen), QString());
}

} // namespace

std::unique_ptr<report::Relatorio> gfCriarRptRenegociar()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRenegociar");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao padrao = gfMontarCabecalhoPadrao(*r, ksTituloRelatorioRenegociacao, false);
    report::Secao& s = *padrao.secao;
    // The long title shrinks to the header's centre box rather than lose its end.
    r->controle(QStringLiteral("lblTitulo")).reduzindo();
    s.nome = QStringLiteral("secCabecalho");
    const double w = r->larguraUtil();
    double y = padrao.alturaCabecalho + 60;
    parRen(s, "lblId", QStringLiteral("ID Lacto."), 0, y, 1000, 1400);
    y += kLinhaRen + 80;
    s.rotulo(QStringLiteral("lblFraCliente"), QRectF(0, y, w, kLinhaRen), QStringLiteral("Cliente / Devedor"))
        .comNegrito();
    y += kLinhaRen;
    parRen(s, "lblCliente", QStringLiteral("Cliente"), 0, y, 900, w - 4200);
    parRen(s, "lblcnpj", QStringLiteral("CNPJ/CPF"), w - 3200, y, 1000, 2200);
    y += kLinhaRen + 80;
    s.rotulo(QStringLiteral("lblFraFinanceiro"), QRectF(0, y, w, kLinhaRen), QStringLiteral("Dados Financeiro"))
        .comNegrito();
    y += kLinhaRen;
    const double meio = w / 2;
    const struct {
        const char* esquerda;
        const char* legendaEsquerda;
        const char* direita;
        const char* legendaDireita;
    } pares[] = {{"lblDataNegociar", "Data Negociação", "lblDataBase", "Data Previa Base/Pagamento"},
                 {"lblCusto", "Centro Custo", "lblTipoDocto", "Tipo Docto."},
                 {"lblCondPagto", "Cond.Pagto.", "lblDataVencimentoUnico", "Data Vencimento (Único)"},
                 {"lblContaAcrescimo", "Conta de Acréscimo", "lblContaDesconto", "Conta de Desconto"},
                 {"lblTitulosNegociados", "Títulos Negociados:", "lblMultas", "Multa e Juros:"},
                 {"lblDescontos", "Descontos", "lblReceber", "Total a Receber"}};
    for (const auto& p : pares) {
        parRen(s, p.esquerda, QString::fromUtf8(p.legendaEsquerda), 0, y, 1900, meio - 2000);
        parRen(s, p.direita, QString::fromUtf8(p.legendaDireita), meio, y, 2300, meio - 2300);
        y += kLinhaRen;
    }
    y += 80;
    s.rotulo(QStringLiteral("lblDetalhamento"), QRectF(0, y, w, kLinhaRen),
             QStringLiteral("DETALHAMENTO DOS TÍTULOS NEGOCIADOS"))
        .comNegrito();
    y += kLinhaRen + 40;
    // Nine columns across the page: the document number wider, the amounts right-aligned.
    const auto direita = report::Alinhamento::Direita;
    const double larguras[] = {1500, 1150, 1000, 800, 800, 600, 1050, 1050, 1250};
    const char* legendas[] = {"Número do Docto", "Valor Título", "Vencimento", "% Multa", "% Juros", "Dias",
                              "Valor Multa",     "Valor Juros",  "Valor Total"};
    const char* colunas[] = {"Campo01", "Valor01", "Data01",  "Valor02", "Valor03",
                             "Valor04", "Valor05", "Valor06", "Valor07"};
    QList<ColunaCabecalho> cabecalhos;
    double x = 0;
    double esquerda[9];
    for (int i = 0; i < 9; ++i) {
        esquerda[i] = x;
        cabecalhos.append({QString::fromUtf8(legendas[i]), x, larguras[i],
                           i == 0 || i == 2 ? report::Alinhamento::Esquerda : direita});
        x += larguras[i] + 40;
    }
    gfAdicionarLegendas(*r, y, cabecalhos);
    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = 260;
    for (int i = 0; i < 9; ++i) {
        const QString coluna = QString::fromLatin1(colunas[i]);
        QString formato;
        if (i == 2)
            formato = QStringLiteral("dd/MM/yyyy");
        else if (i == 5)
            formato = QStringLiteral("0");
        else if (i > 0)
            formato = i == 3 || i == 4 ? QStringLiteral("##0.00") : QStringLiteral("###,###,##0.00");
        report::Controle& c = d.campo(coluna, QRectF(esquerda[i], 0, larguras[i], kLinhaRen), coluna, formato);
        if (i != 0 && i != 2) c.alinhado(direita);
    }
    report::Secao& rodape = r->rodapeRelatorio();
    rodape.nome = QStringLiteral("Section4");
    rodape.altura = 1000;
    rodape.linha(QStringLiteral("linTotais"), QPointF(0, 20), QPointF(w, 20));
    rodape
        .rotulo(QStringLiteral("lblTotaisLegenda"), QRectF(0, 60, esquerda[1] - 40, kLinhaRen),
                QStringLiteral("TOTAIS"))
        .comNegrito();
    const std::pair<const char*, int> totais[] = {{"lblTotalTitulos", 1},
                                                  {"lblTotalMulta", 6},
                                                  {"lblTotalJuros", 7},
                                                  {"lblValorTotal", 8}};
    for (const auto& [nome, coluna] : totais)
        rodape.rotulo(QString::fromLatin1(nome), QRectF(esquerda[coluna], 60, larguras[coluna], kLinhaRen), QString())
            .alinhado(direita)
            .comNegrito();
    rodape
        .rotulo(QStringLiteral("lblDadosAdicionais"), QRectF(0, 380, w, kLinhaRen), QStringLiteral("Dados Adicionais"))
        .comNegrito();
    rodape.memo(QStringLiteral("lblDescricao"), QRectF(0, 620, w, kLinhaRen)).crescendo();
    return r;
}

std::optional<RelatorioRenegociacao> gfMontarRelatorioRenegociacao(long plNumero,
                                                                   const QList<TituloRenegociado>& plLinhas,
                                                                   const QString& psObservacao, const QString& psTela)
{
    const std::optional<RenegociacaoCarregada> n = carregarRenegociacao(plNumero);
    if (!n) return std::nullopt;
    RelatorioRenegociacao saida;
    saida.relatorio = gfCriarRptRenegociar();
    report::Relatorio& r = *saida.relatorio;
    r.titulo = psTela;
    const auto mascara = [](double v) { return gfFormatarNumeroBrasil(v, 2); };
    const std::pair<const char*, QString> cabecalho[] = {
        {"lblId", QString::number(plNumero).rightJustified(7, QLatin1Char('0'))},
        {"lblDataNegociar", dataRelatorioRen(n->data)},
        {"lblCliente", n->nomePessoa.toUpper()},
        {"lblcnpj", gfFormatarCpfCnpj(n->cpfCnpj, int(n->tipoPessoaId))},
        {"lblCusto", n->descricaoCentroCusto},
        {"lblTipoDocto", n->descricaoTipo},
        {"lblCondPagto", n->descricaoCondicao},
        {"lblDataVencimentoUnico", dataRelatorioRen(n->dataVencimento)},
        {"lblContaAcrescimo", n->descricaoAcrescimo},
        {"lblContaDesconto", n->descricaoDesconto},
        {"lblTitulosNegociados", mascara(n->totais.titulos)},
        {"lblMultas", mascara(n->totais.multaJuros)},
        {"lblDescontos", mascara(n->totais.desconto)},
        {"lblReceber", mascara(n->totais.total)},
        {"lblDataBase", dataRelatorioRen(n->dataBase)},
    };
    for (const auto& [nome, texto] : cabecalho) r.definirTexto(QString::fromLatin1(nome), texto);

    double titulos = 0, multas = 0, juros = 0, total = 0;
    const comum::Resultado construido = gfConstruirTrabalho(kTabelaRenegociacao, 1, [&](ConstrucaoTrabalho& trabalho) {
        if (trabalho.limpar() != kSqlExecutado) return kSqlErro;
        const QStringList colunas{QStringLiteral("Campo01"), QStringLiteral("Valor01"), QStringLiteral("Data01"),
                                  QStringLiteral("Valor02"), QStringLiteral("Valor03"), QStringLiteral("Valor04"),
                                  QStringLiteral("Valor05"), QStringLiteral("Valor06"), QStringLiteral("Valor07")};
        for (const TituloRenegociado& t : plLinhas) {
            if (trabalho.inserir(colunas, {t.numeroDocumento, gfArredondar(t.saldo, 2), t.vencimento, t.percentualMulta,
                                           t.percentualJuros, t.dias, t.valorMulta, t.valorJuros, t.valorTotal})
                != kSqlExecutado)
                return kSqlErro;
            titulos = gfArredondar(titulos + gfArredondar(t.saldo, 2), 2);
            multas = gfArredondar(multas + t.valorMulta, 2);
            juros = gfArredondar(juros + t.valorJuros, 2);
            total = gfArredondar(total + t.valorTotal, 2);
        }
        return kSqlExecutado;
    });
    if (!construido) return std::nullopt;
    saida.dados = ConstrucaoTrabalho(kTabelaRenegociacao, 1).ler({QStringLiteral("RelatorioDiversosID")});
    r.definirTexto(QStringLiteral("lblTotalTitulos"), gfFormatarValor(titulos));
    r.definirTexto(QStringLiteral("lblTotalMulta"), gfFormatarValor(multas));
    r.definirTexto(QStringLiteral("lblTotalJuros"), gfFormatarValor(juros));
    r.definirTexto(QStringLiteral("lblValorTotal"), gfFormatarValor(total));
    r.controle(QStringLiteral("lblDescricao")).texto = psObservacao;
    gfPreencherRotulosPadrao(r, ksTituloRelatorioRenegociacao, QString());
    return saida;
}

} // namespace contas
