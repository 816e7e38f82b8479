#include "treasury/telas/rpt_emprestimos.h"

#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"

namespace tesouraria {

namespace {

constexpr double kLinhaEmprestimo = 250;
const QString ksFormatoValorEmprestimo = QStringLiteral("###,###,##0.00");
const QString ksTituloEmprestimo = QStringLiteral("CONTRATO DE EMPRESTIMO / CAPITAL DE GIRO (CONTRAÍDO)");

struct ColunaEmprestimo {
    const char* nome;
    const char* coluna;
    const char* legenda;
    double esquerda, largura;
    const char* formato;
    report::Alinhamento alinhamento;
};

constexpr report::Alinhamento kEsquerdaEmp = report::Alinhamento::Esquerda;
constexpr report::Alinhamento kDireitaEmp = report::Alinhamento::Direita;
constexpr report::Alinhamento kCentroEmp = report::Alinhamento::Centro;

// The three amounts stand where the report footer's totals are.
constexpr double kPrincipal = 3300, kEncargos = 4950, kTotal = 6600, kLarguraValorEmp = 1600;

const ColunaEmprestimo kColunasEmprestimo[] =
    {{"fldNumeroParcela", "NumeroParcela", "N.º Parcela", 0, 900, "", kCentroEmp},
     {"fldNumeroDocumento", "NumeroDocumento", "N.º Documento", 950, 2300, "", kEsquerdaEmp},
     {"fldValorOriginal", "ValorOriginal", "Valor Principal", kPrincipal, kLarguraValorEmp, "###,###,##0.00",
      kDireitaEmp},
     {"fldValorParcelaJuros", "ValorParcelaJuros", "Valor Encargos", kEncargos, kLarguraValorEmp, "###,###,##0.00",
      kDireitaEmp},
     {"fldParcelaTotal", "ParcelaTotal", "Valor Total (Parcela)", kTotal, kLarguraValorEmp, "###,###,##0.00",
      kDireitaEmp},
     {"fldDataVencimento", "DataVencimento", "Vencimento", 8250, 1000, "dd/MM/yyyy", kCentroEmp},
     {"flddescricao", "descricao", "Situação", 9300, 1400, "", kEsquerdaEmp}};

// Caption and label of the header, two pairs a line.
struct ParEmprestimo {
    const char* legenda;
    const char* nome;
};
const ParEmprestimo kParesEmprestimo[] = {{"Data do Crédito", "lblDataNegociar"},
                                          {"Centro Custo", "lblCusto"},
                                          {"Pessoa / Credor", "lblCliente"},
                                          {"Descrição do Crédito", "lblDescricaoCredito"},
                                          {"Tipo Docto.", "lblTipoDocto"},
                                          {"Numero Contrato", "lblNumeroContrato"},
                                          {"Total de Parcelas", "lblQuantidadeParcela"},
                                          {"Data Primeira Parcela", "lblDataPrimeiraParcela"},
                                          {"Valor Total do Emprestimo", "lblValorEmprestimo"},
                                          {"Encargos (Juros/Despesas)", "lblValorEncargos"},
                                          {"Valor Creditado em Conta", "lblTotalCredito"},
                                          {"Taxa de Juros Real Aplicado", "lblTaxaRealJuros"},
                                          {"Conta de Negociação", "lblContaNegociacao"},
                                          {"Débito Conta/Baixa Aut.", "lblDebitoConta"},
                                          {"Conta de Crédito", "lblContaCredito"}};

QString taxaEmprestimo(double taxa)
{
    return QString::number(taxa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

report::Dados gfDadosEmprestimo(long plId)
{
    report::Dados dados({QStringLiteral("NumeroParcela"), QStringLiteral("NumeroDocumento"),
                         QStringLiteral("ValorOriginal"), QStringLiteral("ValorParcelaJuros"),
                         QStringLiteral("ParcelaTotal"), QStringLiteral("DataVencimento"),
                         QStringLiteral("descricao")});
    for (const ParcelaDoEmprestimo& p : gfParcelasEmprestimo(plId))
        dados.acrescentar({p.numero, p.numeroDocumento, p.principal, p.encargos,
                           gfArredondar(p.principal + p.encargos, 2), p.vencimento, p.textoSituacao});
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptEmprestimos()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptEmprestimos");
    r->margens = QMarginsF(567, 720, 567, 720);
    r->fontePadrao.tamanho = 8;
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, ksTituloEmprestimo, false, true);
    report::Secao& s = *cabecalho.secao;
    s.nome = QStringLiteral("secCabecalho");
    s.procurar(QStringLiteral("lblTitulo"))->fonte.tamanho = 10;
    s.procurar(QStringLiteral("lblTitulo"))->reduzir = true;
    double topo = cabecalho.alturaCabecalho;
    const double largura = r->larguraUtil();
    const double metade = largura / 2;
    auto par = [&](const QString& legenda, const QString& nome, double esquerda, double y) {
        s.rotulo(QStringLiteral("lblLegenda") + nome.mid(3), QRectF(esquerda, y, 2300, kLinhaEmprestimo), legenda)
            .comNegrito();
        s.rotulo(nome, QRectF(esquerda + 2350, y, metade - 2400, kLinhaEmprestimo), QString());
    };
    par(QStringLiteral("Transação"), QStringLiteral("lblId"), 0, topo);
    int i = 1;
    for (const ParEmprestimo& p : kParesEmprestimo) {
        par(QString::fromUtf8(p.legenda), QLatin1String(p.nome), i % 2 ? metade : 0, topo);
        if (i % 2) topo += kLinhaEmprestimo;
        ++i;
    }
    topo += 60;
    s.linha(QStringLiteral("linContrato"), QPointF(0, topo), QPointF(largura, topo));
    s.rotulo(QStringLiteral("lblDetalhamento"), QRectF(0, topo + 60, largura, kLinhaEmprestimo),
             QStringLiteral("DETALHAMENTO DOS VENCIMENTOS DAS PARCELAS"))
        .comNegrito()
        .alinhado(kCentroEmp);
    topo += 60 + kLinhaEmprestimo + 30;
    QList<ColunaCabecalho> legendas;
    for (const ColunaEmprestimo& c : kColunasEmprestimo)
        legendas.append({QString::fromUtf8(c.legenda), c.esquerda, c.largura, c.alinhamento});
    gfAdicionarLegendas(*r, topo, legendas);

    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = kLinhaEmprestimo;
    for (const ColunaEmprestimo& c : kColunasEmprestimo)
        d.campo(QLatin1String(c.nome), QRectF(c.esquerda, 0, c.largura, kLinhaEmprestimo), QLatin1String(c.coluna),
                QLatin1String(c.formato))
            .alinhado(c.alinhamento);
    r->rodapePagina().nome = QStringLiteral("Section3");
    report::Secao& t = r->rodapeRelatorio();
    t.nome = QStringLiteral("Section4");
    t.altura = 400;
    t.linha(QStringLiteral("linTotais"), QPointF(0, 30), QPointF(largura, 30));
    t.rotulo(QStringLiteral("lblTotais"), QRectF(950, 90, 2450, kLinhaEmprestimo), QStringLiteral("TOTAIS"))
        .comNegrito();
    for (auto [nome, esquerda] : {std::pair{"lblTotalTitulos", kPrincipal}, std::pair{"lblTotalEncargos", kEncargos},
                                  std::pair{"lblTotalEmprestimo", kTotal}})
        t.rotulo(QLatin1String(nome), QRectF(esquerda, 90, kLarguraValorEmp, kLinhaEmprestimo), QString())
            .comNegrito()
            .alinhado(kDireitaEmp);
    return r;
}

bool gfImprimirEmprestimo(const ImpressaoEmprestimo& p)
{
    if (p.id <= 0) return false;
    const std::optional<Emprestimo> e = gfCarregarEmprestimo(p.id);
    gfMostrarMensagemRodape(QStringLiteral("Montando o relatório. aguarde..."));
    auto r = gfCriarRptEmprestimos();
    if (e) {
        const QString valores[] = {gfFormatarDataMascara(e->data, true),
                                   e->descricaoCentro,
                                   e->nomePessoa.toUpper(),
                                   e->descricao,
                                   e->descricaoTipo,
                                   e->numeroContrato,
                                   QString::number(e->quantidade),
                                   gfFormatarDataMascara(e->primeiroVencimento, true),
                                   gfFormatarValor(e->valorBruto),
                                   gfFormatarValor(e->valorJuros),
                                   gfFormatarValor(e->valorCredito),
                                   taxaEmprestimo(e->taxaJuros),
                                   p.caixa ? QStringLiteral("Caixa") : QStringLiteral("Banco"),
                                   p.debitoConta ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                   p.contaCredito};
        r->definirTexto(QStringLiteral("lblId"), QString::number(e->id).rightJustified(7, QLatin1Char('0')));
        int i = 0;
        for (const ParEmprestimo& par : kParesEmprestimo) r->definirTexto(QLatin1String(par.nome), valores[i++]);
        r->definirTexto(QStringLiteral("lblTotalTitulos"), gfFormatarValor(e->valorCredito));
        r->definirTexto(QStringLiteral("lblTotalEncargos"), gfFormatarValor(e->valorJuros));
        r->definirTexto(QStringLiteral("lblTotalEmprestimo"), gfFormatarValor(e->valorBruto));
    }
    const report::Dados dados = gfDadosEmprestimo(e ? p.id : 0);
    gfPreencherRotulosPadrao(*r, ksTituloEmprestimo, QString());
    gfExibirRelatorio(*r, dados, ErroRelatorioDesign::SomenteDescricao);
    gfMostrarMensagemRodape(QString());
    return e.has_value();
}

} // namespace tesouraria
