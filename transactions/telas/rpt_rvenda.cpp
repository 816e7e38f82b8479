#include "transactions/telas/rpt_rvenda.h"

#include "common/formatacao.h"
#include "common/literais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "transactions/impressao_venda.h"
#include "platform/report/imagem.h"

#include <QImage>

namespace transacoes {
namespace {

constexpr double kLinhaRvenda = 240;
const QString ksValorRvenda = QStringLiteral("###,###,##0.00");

struct ColunaRvenda {
    const char* legenda;
    const char* campo;
    double esquerda, largura;
    bool valor;
};

const ColunaRvenda kColunasRvenda[] =
    {{"Referencia", "Referencia", 0, 1100, false},     {"Descricao", "Descricao", 1120, 3500, false},
     {"Qtde", "Quantidade", 4640, 650, true},          {"Vlr. Bruto", "ValorVenda", 5310, 950, true},
     {"Desc.Unit.", "ValorDesconto", 6280, 850, true}, {"Vlr. Venda", "ValorVendaLiquida", 7150, 950, true},
     {"% ICMS", "AliquotaICMS", 8120, 600, true},      {"% IPI", "AliquotaIPI", 8740, 550, true},
     {"% ISS", "AliquotaISS", 9310, 550, true},        {"Vlr. Total", "ValorTotal", 9880, 890, true}};

report::Controle& rotuloRvenda(report::Secao& s, const char* nome, const QRectF& caixa, const QString& texto = {})
{
    return s.rotulo(QLatin1String(nome), caixa, texto);
}

QString formatoComCasas(int piCasas)
{
    return QStringLiteral("###,###,##0")
           + (piCasas > 0 ? QStringLiteral(".") + QString(piCasas, QLatin1Char('0')) : QString());
}

// The quantity and the three unit values with the decimals the company configured.
void definirCasasRvenda(report::Relatorio& r)
{
    int i = 0;
    const QString quantidade = formatoComCasas(gfCasasQuantidade()), unitario = formatoComCasas(gfCasasValorUnitario());
    for (const ColunaRvenda& c : kColunasRvenda) {
        ++i;
        const QLatin1String campo(c.campo);
        if (campo == QLatin1String("Quantidade"))
            r.controle(QStringLiteral("fldRvenda%1").arg(i)).formato = quantidade;
        else if (campo == QLatin1String("ValorVenda") || campo == QLatin1String("ValorDesconto")
                 || campo == QLatin1String("ValorVendaLiquida"))
            r.controle(QStringLiteral("fldRvenda%1").arg(i)).formato = unitario;
    }
}

} // namespace

std::unique_ptr<report::Relatorio> gfCriarRptRvenda()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRvenda");
    r->margens = QMarginsF(567, 567, 567, 567);
    r->fontePadrao.tamanho = 8;
    const double largura = r->larguraUtil(), meio = largura / 2;
    report::Secao& h = r->cabecalhoRelatorio();
    h.nome = QStringLiteral("Section4");
    h.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 2200, 900));
    double y = 0;
    for (const char* nome : {"lblRazao", "lblFantasia", "lblEndereco", "lblBairro", "lblCnpj", "lblIe", "lblFones",
                             "lblEmail", "lblSite"}) {
        rotuloRvenda(h, nome, QRectF(2300, y, largura - 2300, kLinhaRvenda));
        y += kLinhaRvenda;
    }
    h.procurar(QStringLiteral("lblRazao"))->comNegrito();
    y += 60;
    rotuloRvenda(h, "lblNumeroOrcamento", QRectF(0, y, largura, 320))
        .comTamanho(12)
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    y += 380;
    h.retangulo(QStringLiteral("shpDestinatario"), QRectF(0, y, largura, 5 * kLinhaRvenda + 120));
    rotuloRvenda(h, "lblTituloDestinatario", QRectF(60, y + 20, largura, kLinhaRvenda),
                 QStringLiteral(" Destinatario / Remetente"))
        .comNegrito();
    double l = y + kLinhaRvenda + 40;
    for (const char* nome : {"lblCliente", "lblEnderecoCliente", "lblCidadeCliente", "lblFoneCliente"}) {
        rotuloRvenda(h, nome, QRectF(60, l, meio - 120, kLinhaRvenda));
        l += kLinhaRvenda;
    }
    l = y + kLinhaRvenda + 40;
    for (const char* nome : {"lblEmailCliente", "lblNota", "lblPedido", "lblDataPrevia"}) {
        rotuloRvenda(h, nome, QRectF(meio, l, meio - 60, kLinhaRvenda));
        l += kLinhaRvenda;
    }
    y += 5 * kLinhaRvenda + 180;
    for (const char* nome : {"lblNatureza", "lblVendedor", "lblCentroCusto"}) {
        rotuloRvenda(h, nome, QRectF(0, y, largura, kLinhaRvenda));
        y += kLinhaRvenda;
    }
    rotuloRvenda(h, "lblCondPagto", QRectF(0, y, meio, kLinhaRvenda));
    rotuloRvenda(h, "lblTotalTransacao", QRectF(meio, y, meio, kLinhaRvenda)).comNegrito();
    y += kLinhaRvenda + 60;
    h.retangulo(QStringLiteral("shpFinanceiro"), QRectF(0, y, largura, 2 * kLinhaRvenda + 80));
    rotuloRvenda(h, "lblTituloFinanceiro", QRectF(60, y + 20, 2000, kLinhaRvenda), QStringLiteral("Financeiro"))
        .comNegrito();
    rotuloRvenda(h, "lblVencimento", QRectF(60, y + kLinhaRvenda + 40, largura - 120, kLinhaRvenda)).reduzindo();
    y += 2 * kLinhaRvenda + 140;
    h.retangulo(QStringLiteral("shpImpostos"), QRectF(0, y, largura, 2 * kLinhaRvenda + 80));
    rotuloRvenda(h, "lblTituloImpostos", QRectF(60, y + 20, 2000, kLinhaRvenda), QStringLiteral(" Total de Impostos"))
        .comNegrito();
    const char* impostos[] = {"lblIPI", "lblICMS", "lblIRRF", "lblISSRetido", "lblPis", "lblInss"};
    for (int i = 0; i < 6; ++i)
        rotuloRvenda(h, impostos[i],
                     QRectF(60 + i * (largura / 6), y + kLinhaRvenda + 40, largura / 6 - 60, kLinhaRvenda))
            .reduzindo();
    y += 2 * kLinhaRvenda + 140;
    int i = 0;
    for (const ColunaRvenda& c : kColunasRvenda)
        h.rotulo(QStringLiteral("lblColunaRvenda%1").arg(++i), QRectF(c.esquerda, y, c.largura, kLinhaRvenda),
                 QString::fromUtf8(c.legenda))
            .comNegrito()
            .alinhado(c.valor ? report::Alinhamento::Direita : report::Alinhamento::Esquerda);
    y += kLinhaRvenda + 20;
    h.linha(QStringLiteral("linColunas"), QPointF(0, y), QPointF(largura, y));
    h.altura = y + 40;

    report::Secao& ph = r->cabecalhoPagina();
    ph.nome = QStringLiteral("Section2");
    ph.linha(QStringLiteral("linPagina"), QPointF(0, 20), QPointF(largura, 20));
    ph.altura = 60;

    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = kLinhaRvenda;
    i = 0;
    for (const ColunaRvenda& c : kColunasRvenda)
        d.campo(QStringLiteral("fldRvenda%1").arg(++i), QRectF(c.esquerda, 0, c.largura, kLinhaRvenda),
                QLatin1String(c.campo), c.valor ? ksValorRvenda : QString())
            .alinhado(c.valor ? report::Alinhamento::Direita : report::Alinhamento::Esquerda);
    d.campo(QStringLiteral("fldGrupo"), QRectF(0, 0, 4600, kLinhaRvenda), QStringLiteral("Grupo")).comNegrito();

    report::Secao& pf = r->rodapePagina();
    pf.nome = QStringLiteral("Section3");
    pf.linha(QStringLiteral("linRodape"), QPointF(0, 40), QPointF(largura, 40));
    pf.especial(QStringLiteral("lblPagina"), QRectF(largura - 2000, 80, 2000, kLinhaRvenda),
                report::Especial::PaginaDeTotal, QStringLiteral("Página: %p"))
        .alinhado(report::Alinhamento::Direita);
    rotuloRvenda(pf, "lblZelk", QRectF(0, 80, largura - 2000, kLinhaRvenda)).comTamanho(7);
    pf.altura = 80 + kLinhaRvenda;

    report::Secao& f = r->rodapeRelatorio();
    f.nome = QStringLiteral("Section5");
    f.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(largura, 40));
    const QString observacao = QStringLiteral(" Observação");
    rotuloRvenda(f, "lblTituloObservacao", QRectF(0, 80, meio, kLinhaRvenda), observacao).comNegrito();
    rotuloRvenda(f, "lblObservacao", QRectF(0, 80 + kLinhaRvenda, meio - 100, 5 * kLinhaRvenda)).crescendo();
    rotuloRvenda(f, "lblTituloResumo", QRectF(meio, 80, meio, kLinhaRvenda), QStringLiteral("Resumo da Transação"))
        .comNegrito();
    const struct {
        const char* legenda;
        const char* nome;
    } resumo[] = {{"Total Vendas/Serviços", "lblTotalVenda"},
                  {"(-) Total  Descontos", "lblTotalServico"},
                  {"(+) Valor do Frete", "lblFrete"},
                  {"(+) Valor do ICMS-ST", "lblICMSST"},
                  {"(=) Total da Transação", "lblValorTransacao"}};
    double ry = 80 + kLinhaRvenda;
    for (const auto& linha : resumo) {
        f.rotulo(QStringLiteral("leg") + QLatin1String(linha.nome).mid(3), QRectF(meio, ry, meio - 1600, kLinhaRvenda),
                 QString::fromUtf8(linha.legenda));
        rotuloRvenda(f, linha.nome, QRectF(largura - 1600, ry, 1600, kLinhaRvenda))
            .alinhado(report::Alinhamento::Direita);
        ry += kLinhaRvenda;
    }
    f.procurar(QStringLiteral("lblValorTransacao"))->comNegrito();
    f.altura = std::max(ry, 80 + 6 * kLinhaRvenda) + 60;
    return r;
}

bool gfImprimirRvenda(long plTransacaoId, qint16 piPermissao, const QList<std::pair<QString, QString>>& pRotulos,
                      const QString& psLogotipo)
{
    const ImpressaoVenda linhas = montarImpressaoVenda(plTransacaoId, piPermissao);
    if (!linhas) return false;
    report::Dados trabalho = ConstrucaoTrabalho(QStringLiteral("RelatorioMovimento"), piPermissao)
                                 .ler({QStringLiteral("RelatorioMovimentoID")});
    // ValorTotal: the line's stored total, row by row in print order.
    QStringList colunas = trabalho.colunas();
    report::Dados dados(colunas << QStringLiteral("ValorTotal"));
    for (int i = 0; i < trabalho.quantidadeLinhas(); ++i) {
        QVariantList linha;
        for (const QString& c : trabalho.colunas()) linha << trabalho.valor(i, c).variant();
        linha << linhas.totais.value(i);
        dados.acrescentar(linha);
    }
    auto r = gfCriarRptRvenda();
    definirCasasRvenda(*r);
    for (const auto& [nome, texto] : pRotulos) r->definirTexto(nome, texto);
    r->definirTexto(QStringLiteral("lblTotalServico"), gfFormatarValor(linhas.desconto));
    r->definirTexto(QStringLiteral("lblZelk"), gfTextoRodapeRelatorio());
    if (!psLogotipo.isEmpty()) r->controle(QStringLiteral("imgLogotipo")).imagem = report::carregarImagem(psLogotipo);
    return gfExibirRelatorio(*r, dados, ErroRelatorioDesign::DescricaoEPlataforma);
}

} // namespace transacoes
