#include "reports/estoque_relatorios_apoio.h"

#include "calc/consultas.h"
#include "common/literais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"

namespace relatorios {

void gfMostrarProgressoItens(int piAtual, int piTotal)
{
    gfMostrarMensagemRodape(QStringLiteral("Processando %1 de %2 Itens. Aguarde...").arg(piAtual).arg(piTotal));
}

QDate gfLerDataDigitada(const QString& psTexto)
{
    return QDate::fromString(psTexto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString gfFormatoQuantidadeRelatorio()
{
    const int casas = gfCasasQuantidade();
    return QStringLiteral("###,###,##0")
           + (casas > 0 ? QStringLiteral(".") + QString(casas, QLatin1Char('0')) : QString());
}

QString gfDescricaoSubGrupo(long plSubGrupoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT Descricao FROM SubGrupoProduto WHERE SubGrupoProdutoID = ?"),
                               {qlonglong(plSubGrupoId)})
        .toString();
}

QList<double> gfMontarColunasListagem(report::Relatorio& poRelatorio, double pdTopo,
                                      const QList<ColunaListagem>& pColunas, double pdAltura)
{
    QList<ColunaCabecalho> legendas;
    QList<double> esquerdas;
    double x = 0;
    for (const ColunaListagem& c : pColunas) {
        const auto alinhamento = c.formato.isEmpty() ? report::Alinhamento::Esquerda : report::Alinhamento::Direita;
        legendas.append({c.legenda, x, c.largura - 60, alinhamento});
        esquerdas << x;
        x += c.largura;
    }
    gfAdicionarLegendas(poRelatorio, pdTopo, legendas);
    // Long captions over narrow number columns shrink rather than lose their ends.
    for (qsizetype i = 1; i <= legendas.size(); ++i)
        poRelatorio.controle(QStringLiteral("lblColuna%1").arg(i)).reduzir = true;
    report::Secao& d = poRelatorio.detalhe();
    d.altura = pdAltura + 20;
    report::Secao& fim = poRelatorio.rodapeRelatorio();
    bool comSoma = false;
    for (qsizetype i = 0; i < pColunas.size(); ++i) {
        const ColunaListagem& c = pColunas[i];
        const QRectF caixa(esquerdas[i], 0, c.largura - 60, pdAltura);
        auto& campo = d.campo(c.campo, caixa, c.campo, c.formato);
        if (c.formato.isEmpty()) continue;
        campo.alinhado(report::Alinhamento::Direita);
        if (!c.soma) continue;
        fim.soma(QStringLiteral("fncSoma") + c.campo, caixa.translated(0, 80), c.campo, c.formato)
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
        comSoma = true;
    }
    if (comSoma) {
        fim.linha(QStringLiteral("linSomas"), QPointF(0, 40), QPointF(poRelatorio.larguraUtil(), 40));
        fim.altura = std::max(fim.altura, pdAltura + 160);
    }
    return esquerdas;
}

} // namespace relatorios
