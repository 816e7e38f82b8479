#include "treasury/telas/rpt_desconto.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "platform/ui/servicos.h"
#include "treasury/desconto_titulos.h"
#include "treasury/pesquisa_desconto.h"

namespace tesouraria {

namespace {

constexpr double kLinhaDesconto = 250;
// Column lefts and widths of the detail, in twips.
constexpr double kNumero = 0, kLarguraNumero = 1300;
constexpr double kEmissao = 1350, kLarguraData = 1100;
constexpr double kSacado = 2500, kLarguraSacado = 3700;
constexpr double kCnpj = 6250, kLarguraCnpj = 1700;
constexpr double kVencimento = 8000;
constexpr double kValor = 9150, kLarguraValor = 1300;
const QString ksFormatoValor = QStringLiteral("###,###,##0.00");

} // namespace

report::Dados gfDadosRelatorioDesconto(long plOperacao)
{
    report::Dados dados({QStringLiteral("LancamentoID"), QStringLiteral("PessoaID"), QStringLiteral("NumeroDocumento"),
                         QStringLiteral("DataEmissao"), QStringLiteral("DataVencimento"),
                         QStringLiteral("ValorOriginal"), QStringLiteral("TitulosNegociadosID"), QStringLiteral("Nome"),
                         QStringLiteral("CpfCnpj")});
    for (const LinhaRelatorioDesconto& l : gfLinhasRelatorioDesconto(plOperacao))
        dados.acrescentar({qlonglong(l.lancamentoId), qlonglong(l.pessoaId), l.numeroDocumento, l.emissao, l.vencimento,
                           l.valor, qlonglong(plOperacao), l.nome, l.cpfCnpj});
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptDeTit()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptDeTit");
    r->margens = QMarginsF(567, 720, 567, 720);
    r->fontePadrao.tamanho = 8;
    CabecalhoPadrao cabecalho =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de desconto de títulos"), true, true);
    cabecalho.secao->nome = QStringLiteral("secCabecalho");
    cabecalho.secao->procurar(QStringLiteral("lblFormula"))->nome = QStringLiteral("lblUnidade");
    report::Secao& s = *cabecalho.secao;
    double topo = cabecalho.alturaCabecalho;
    const double largura = r->larguraUtil();
    const double metade = largura / 2;
    auto par = [&](const char* nome, const QString& legenda, double esquerda, double y) {
        s.rotulo(QStringLiteral("lblLegenda") + QLatin1String(nome), QRectF(esquerda, y, 2000, kLinhaDesconto), legenda)
            .comNegrito();
        s.rotulo(QLatin1String(nome), QRectF(esquerda + 2050, y, metade - 2100, kLinhaDesconto), QString());
    };
    par("lblNomeComprador", QStringLiteral("Comprador"), 0, topo);
    par("lblNumeroCNPJ", QStringLiteral("CNPJ/CPF"), metade, topo);
    topo += kLinhaDesconto;
    par("lblNumeroMediaDias", QStringLiteral("Média de Dias"), 0, topo);
    par("lblValorJuros", QStringLiteral("Média Taxa Juros"), metade, topo);
    topo += kLinhaDesconto;
    par("lblTotalTituloNegociado", QStringLiteral("Total de Títulos Negociados"), 0, topo);
    par("lblJuros", QStringLiteral("Juros Descontados"), metade, topo);
    topo += kLinhaDesconto;
    par("lblLiquidoACreditar", QStringLiteral("Líquido à Creditar"), 0, topo);
    topo += kLinhaDesconto + 60;
    s.linha(QStringLiteral("linComprador"), QPointF(0, topo), QPointF(largura, topo));
    topo += 60;
    gfAdicionarLegendas(*r, topo,
                        {{QStringLiteral("Número Título"), kNumero, kLarguraNumero},
                         {QStringLiteral("Data Emissão"), kEmissao, kLarguraData},
                         {QStringLiteral("Sacado"), kSacado, kLarguraSacado},
                         {QStringLiteral("CNPJ/CPF"), kCnpj, kLarguraCnpj},
                         {QStringLiteral("Vencimento"), kVencimento, kLarguraData},
                         {QStringLiteral("Valor Título"), kValor, kLarguraValor, report::Alinhamento::Direita}});

    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = kLinhaDesconto;
    d.campo(QStringLiteral("fldNumeroDocumento"), QRectF(kNumero, 0, kLarguraNumero, kLinhaDesconto),
            QStringLiteral("NumeroDocumento"));
    d.campo(QStringLiteral("fldDataEmissao"), QRectF(kEmissao, 0, kLarguraData, kLinhaDesconto),
            QStringLiteral("DataEmissao"), QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("fldNome"), QRectF(kSacado, 0, kLarguraSacado, kLinhaDesconto), QStringLiteral("Nome"));
    d.campo(QStringLiteral("fldCpfCnpj"), QRectF(kCnpj, 0, kLarguraCnpj, kLinhaDesconto), QStringLiteral("CpfCnpj"));
    d.campo(QStringLiteral("fldDataVencimento"), QRectF(kVencimento, 0, kLarguraData, kLinhaDesconto),
            QStringLiteral("DataVencimento"), QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("fldValorOriginal"), QRectF(kValor, 0, kLarguraValor, kLinhaDesconto),
            QStringLiteral("ValorOriginal"), ksFormatoValor)
        .alinhado(report::Alinhamento::Direita);
    r->rodapePagina().nome = QStringLiteral("Section3");
    return r;
}

void gfImprimirRelatorioDesconto(const DadosImpressaoDesconto& d)
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const report::Dados dados = gfDadosRelatorioDesconto(d.operacao);
    auto r = gfCriarRptDeTit();
    gfPreencherRotulosPadrao(*r, QStringLiteral("Relatório de Títulos Negociados "), QString());
    r->definirTexto(QStringLiteral("lblUnidade"), ui::servicos().nomeUnidadeAtual());
    r->definirTexto(QStringLiteral("lblNomeComprador"), d.comprador.toUpper());
    r->definirTexto(QStringLiteral("lblNumeroCNPJ"), d.cpfCnpj);
    r->definirTexto(QStringLiteral("lblNumeroMediaDias"), d.mediaDias);
    r->definirTexto(QStringLiteral("lblValorJuros"), gfTextoTaxaJuros(d.taxa));
    r->definirTexto(QStringLiteral("lblTotalTituloNegociado"), gfFormatarValor(d.total));
    r->definirTexto(QStringLiteral("lblJuros"), gfFormatarValor(d.desconto));
    r->definirTexto(QStringLiteral("lblLiquidoACreditar"), gfFormatarValor(d.liquido));
    gfExibirRelatorio(*r, dados, ErroRelatorioDesign::SomenteDescricao);
    gfMostrarMensagemRodape(QString());
}

} // namespace tesouraria
