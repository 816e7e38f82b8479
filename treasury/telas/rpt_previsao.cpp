#include "treasury/telas/rpt_previsao.h"

#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "common/telas/exibicao_relatorios.h"
#include "treasury/orcamento.h"

namespace tesouraria {

namespace {

const char* const kTitulosMeses[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                       "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
constexpr double kLinha = 240;
constexpr double kCodigo = 900;
constexpr double kDescricao = 2700;
constexpr double kMes = 860;
constexpr double kLarguraAno = 1150;
const QString ksFormato = QStringLiteral("###,###,##0.00");

double esquerdaMes(int m) { return kCodigo + kDescricao + m * kMes; }

} // namespace

report::Dados gfDadosPrevisaoAno(int piAno)
{
    QStringList colunas{QStringLiteral("Codigo"), QStringLiteral("Descricao")};
    for (const QString& m : gfColunasMeses()) colunas << m;
    colunas << QStringLiteral("TotalMensal");
    report::Dados dados(colunas);
    for (const PrevisaoCentroCusto& p : gfLerPrevisoesAno(piAno)) {
        QVariantList linha{p.codigo, p.descricao};
        for (const auto& m : p.meses) linha << (m ? QVariant(*m) : QVariant());
        linha << (p.totalNulo() ? QVariant() : QVariant(p.totalOrcado()));
        dados.acrescentar(linha);
    }
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptPrevisaoOrcamentaria()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptPrevisaoOrcamentaria");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(567, 720, 567, 720);
    r->fontePadrao.tamanho = 7;
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QString(), true, true);
    // The unit goes where the standard design keeps its filter line.
    cabecalho.secao->procurar(QStringLiteral("lblFormula"))->nome = QStringLiteral("lblUnidade");
    QList<ColunaCabecalho> legendas{{QStringLiteral("Código"), 0, kCodigo},
                                    {QStringLiteral("Centro de Custo / Descrição"), kCodigo, kDescricao}};
    for (int m = 0; m < 12; ++m)
        legendas << ColunaCabecalho{QString::fromUtf8(kTitulosMeses[m]), esquerdaMes(m), kMes,
                                    report::Alinhamento::Direita};
    legendas << ColunaCabecalho{QStringLiteral("Total Anual"), esquerdaMes(12), kLarguraAno,
                                report::Alinhamento::Direita};
    gfAdicionarLegendas(*r, cabecalho.alturaCabecalho, legendas);

    report::Secao& d = r->detalhe();
    d.altura = kLinha;
    d.campo(QStringLiteral("fldCodigo"), QRectF(0, 0, kCodigo, kLinha), QStringLiteral("Codigo"));
    d.campo(QStringLiteral("fldDescricao"), QRectF(kCodigo, 0, kDescricao, kLinha), QStringLiteral("Descricao"));
    report::Secao& total = r->rodapeRelatorio();
    total.altura = kLinha + 80;
    total.linha(QStringLiteral("linTotal"), QPointF(0, 20), QPointF(r->larguraUtil(), 20));
    total.rotulo(QStringLiteral("lblTotalMensal"), QRectF(0, 60, kCodigo + kDescricao, kLinha),
                 QStringLiteral("Total Mensal  > > > > > >"))
        .comNegrito();
    for (int m = 0; m <= 12; ++m) {
        const QString coluna = m < 12 ? gfColunasMeses()[size_t(m)] : QStringLiteral("TotalMensal");
        const double largura = m < 12 ? kMes : kLarguraAno;
        d.campo(QStringLiteral("fld") + coluna, QRectF(esquerdaMes(m), 0, largura, kLinha), coluna, ksFormato)
            .alinhado(report::Alinhamento::Direita);
        total.soma(QStringLiteral("sum") + coluna, QRectF(esquerdaMes(m), 60, largura, kLinha), coluna, ksFormato)
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
    }
    return r;
}

void gfImprimirPrevisaoAno(int piAno, const QString& psTag)
{
    const report::Dados dados = gfDadosPrevisaoAno(piAno);
    auto r = gfCriarRptPrevisaoOrcamentaria();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, QStringLiteral("Previsão Orçamentária Ano de %1").arg(piAno), QString());
    r->definirTexto(QStringLiteral("lblUnidade"), ui::servicos().nomeUnidadeAtual());
    gfExibirRelatorio(*r, dados, ErroRelatorioDesign::SomenteDescricao);
}

} // namespace tesouraria
