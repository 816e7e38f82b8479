#include "docprint/danfe_relatorio.h"

namespace lumidoc::desenho {

using namespace report;

namespace {
const QString kTimes = QStringLiteral("Times New Roman");
}

Controle& rotulo(Secao& s, const QString& nome, double x, double y, double l, double a, const QString& texto,
                 double pontos, bool negrito, Alinhamento alinhamento)
{
    Controle& c = s.rotulo(nome, caixa(x, y, l, a), texto);
    c.fonte = Fonte{kTimes, pontos, negrito};
    c.alinhamento = alinhamento;
    c.reduzir = true;
    return c;
}

Controle& memo(Secao& s, const QString& nome, double x, double y, double l, double a, const QString& texto,
               double pontos)
{
    Controle& c = s.memo(nome, caixa(x, y, l, a));
    c.texto = texto;
    c.fonte = Fonte{kTimes, pontos};
    return c;
}

Controle& moldura(Secao& s, const QString& nome, double x, double y, double l, double a)
{
    return s.retangulo(nome, caixa(x, y, l, a)).comEspessura(10);
}

Controle& reta(Secao& s, const QString& nome, double x1, double y1, double x2, double y2)
{
    return s.linha(nome, QPointF(u(x1), u(y1)), QPointF(u(x2), u(y2))).comEspessura(10);
}

Controle& celula(Secao& s, const QString& nome, double x, double y, double l, double a, const QString& titulo,
                 const QString& valor, Alinhamento alinhamento, double pontosValor)
{
    Controle& c = s.celula(nome, caixa(x, y, l, a), titulo, valor, 6, pontosValor);
    for (const QString& parte : {nome + QStringLiteral("Titulo"), nome})
        s.procurar(parte)->fonte.nome = kTimes;
    c.alinhamento = alinhamento;
    return c;
}

QList<double> colunasDeItens(Secao& titulos, Secao& linha, const QList<Coluna>& colunas, double x0,
                             double topoTitulos, double alturaTitulos, double alturaLinha, double pontos,
                             double larguraTotal)
{
    QList<double> inicios;
    double x = x0;
    for (const Coluna& c : colunas) {
        inicios << x;
        Controle& t = titulos.memo(c.nome + QStringLiteral("Titulo"), caixa(x + 1, topoTitulos + 2, c.largura - 2, alturaTitulos - 3));
        t.texto = c.titulo;
        t.fonte = Fonte{kTimes, pontos};
        t.alinhamento = Alinhamento::Centro;
        t.reduzir = true;
        reta(titulos, c.nome + QStringLiteral("RegraTitulo"), x, topoTitulos, x, topoTitulos + alturaTitulos);
        if (c.campo == QLatin1String("codigo") || c.campo == QLatin1String("descricao")) {
            Controle& m = linha.memo(c.nome, caixa(x + 1.5, 0, c.largura - 3, alturaLinha), c.campo);
            m.fonte = Fonte{kTimes, pontos};
            m.cresce = true;
        } else {
            Controle& v = linha.campo(c.nome, caixa(x + 1.5, 0.5, c.largura - 3, alturaLinha - 1), c.campo);
            v.fonte = Fonte{kTimes, pontos};
            v.alinhamento = c.alinhamento;
            v.reduzir = true;
        }
        Controle& r = reta(linha, c.nome + QStringLiteral("Regra"), x, 0, x, alturaLinha);
        r.acompanhaAltura = true;
        x += c.largura;
    }
    reta(titulos, QStringLiteral("RegraTituloFim"), larguraTotal, topoTitulos, larguraTotal, topoTitulos + alturaTitulos);
    reta(titulos, QStringLiteral("RegraTituloTopo"), 0, topoTitulos, larguraTotal, topoTitulos);
    reta(titulos, QStringLiteral("RegraTituloBase"), 0, topoTitulos + alturaTitulos, larguraTotal, topoTitulos + alturaTitulos);
    reta(linha, QStringLiteral("RegraLinhaFim"), larguraTotal, 0, larguraTotal, alturaLinha).acompanhaAltura = true;
    return inicios;
}

} // namespace lumidoc::desenho
