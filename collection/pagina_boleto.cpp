#include "collection/pagina_boleto.h"

#include "platform/report/codigo_barras.h"

namespace cobranca {

namespace {

class PaginaBoleto {
public:
    explicit PaginaBoleto(report::Bloco& bloco) : bloco_(bloco) {}

    void texto(double x, double y, double tamanho, const QString& t, bool negrito = false)
    {
        if (t.isEmpty()) return;
        report::Texto tx;
        tx.posicao = {x, y};
        tx.texto = t;
        tx.fonte.nome = QStringLiteral("Arial");
        tx.fonte.tamanho = tamanho;
        tx.fonte.negrito = negrito;
        bloco_.itens.emplace_back(tx);
    }
    void regra(double x1, double y1, double x2, double y2)
    {
        report::Traco t;
        t.linha = QLineF(x1, y1, x2, y2);
        t.espessura = 10;
        bloco_.itens.emplace_back(t);
    }
    void horizontal(double y) { regra(500, y, 10500, y); }
    void caixaCampo(double x, double topo, const QString& legenda, const QString& valor = {})
    {
        texto(x, topo + 10, 6, legenda);
        texto(x, topo + 130, 9, valor);
    }

    // The four rows of boxes the receipt and the compensation form share, from topo.
    void gradeComum(const ConteudoBoleto& b, double topo)
    {
        caixaCampo(600, topo, QStringLiteral("Local de Pagamento"), b.localPagamento);
        caixaCampo(8400, topo, QStringLiteral("Vencimento"), b.vencimento);
        const double l2 = topo + 350, l3 = topo + 700, l4 = topo + 1050;
        caixaCampo(600, l2, QStringLiteral("Cedente"), b.cedente);
        texto(6000, l2 + 130, 9, b.documentoCedente);
        caixaCampo(8400, l2, QStringLiteral("Agência / Código Cedente"), b.agenciaCodigo);
        caixaCampo(600, l3, QStringLiteral("Data do Documento"), b.emissao);
        caixaCampo(2300, l3, QStringLiteral("Número do Documento"), b.numeroDocumento);
        caixaCampo(4700, l3, QStringLiteral("Espécie Doc."), b.especie);
        caixaCampo(5700, l3, QStringLiteral("Aceite"), b.aceite);
        caixaCampo(6700, l3, QStringLiteral("Data do Processamento"), b.processamento);
        caixaCampo(8400, l3, QStringLiteral("Nosso Número"), b.textoNossoNumero);
        caixaCampo(600, l4, QStringLiteral("Uso do Banco"));
        caixaCampo(2300, l4, QStringLiteral("Carteira"), b.carteira);
        caixaCampo(3300, l4, QStringLiteral("Espécie Moeda"), QStringLiteral("R$"));
        caixaCampo(4700, l4, QStringLiteral("Quantidade"));
        caixaCampo(6700, l4, QStringLiteral("Valor"));
        caixaCampo(8400, l4, QStringLiteral("(=) Valor do Documento"), b.valor);
        for (double y : {topo, l2, l3, l4, l4 + 350}) horizontal(y);
        regra(2200, l3 + 10, 2200, l4 + 200);
        regra(4600, l3 + 10, 4600, l4 + 200);
        regra(5600, l3 + 10, 5600, l4);
        regra(6600, l3 + 10, 6600, l4);
        regra(2200, l4, 2200, l4 + 350);
        regra(3200, l4, 3200, l4 + 350);
        regra(4600, l4, 4600, l4 + 350);
        regra(6450, l4, 6450, l4 + 100);
        regra(6450, l4 + 250, 6450, l4 + 350);
        texto(6414, l4 + 120, 6, QStringLiteral("X"));
    }

    void cabecalhoBanco(const ConteudoBoleto& b, double topo)
    {
        texto(2950, topo + 120, 16, b.codigoBanco, true);
        regra(2800, topo + 100, 2800, topo + 450);
        regra(3900, topo + 100, 3900, topo + 450);
    }

private:
    report::Bloco& bloco_;
};

} // namespace

QString gfLinhaCorte()
{
    return QStringLiteral("- ").repeated(124) + QStringLiteral("corte aqui") + QStringLiteral(" -").repeated(5);
}

report::Pagina gfMontarPaginaBoleto(const ConteudoBoleto& b, const QImage& logo)
{
    report::Pagina pagina;
    pagina.origemAreaImprimivel = true;
    report::Bloco& bloco = pagina.blocos.emplace_back();
    bloco.area = QRectF(0, 0, 10500, 15600);
    PaginaBoleto p(bloco);

    // The payer's statement.
    p.horizontal(500);
    if (!logo.isNull()) {
        report::Figura f;
        // A picture without a resolution is taken at 96 per inch: 15 twips a pixel.
        f.destino = QRectF(500, 600, logo.width() * 15.0 / 5, logo.height() * 15.0 / 5);
        f.imagem = logo;
        bloco.itens.emplace_back(f);
    }
    p.regra(2000, 500, 2000, 1500);
    p.texto(8100, 500, 11, QStringLiteral("Boleto de Cobrança"));
    p.texto(2200, 1250, 11, b.cedente);
    p.horizontal(1500);
    p.texto(600, 1600, 11, QStringLiteral("Demonstrativo"));
    p.texto(600, 2100, 9, b.sacado);
    p.texto(600, 2300, 9, b.endereco);
    p.texto(600, 2500, 9, b.cidade);
    p.texto(600, 2700, 9, b.cep);
    p.horizontal(3000);
    for (int k = 0; k < 14; ++k) p.texto(600, 3100 + 200 * k, 9, b.mensagens.value(k));
    p.texto(500, 6100, 6, b.rodape);
    p.texto(500, 6200, 6, gfLinhaCorte());

    // The receipt.
    p.cabecalhoBanco(b, 6400);
    p.texto(8400, 6600, 11, QStringLiteral("Recibo do Cliente"));
    p.gradeComum(b, 6850);
    p.caixaCampo(600, 8250, QStringLiteral("Sacado"), b.sacado);
    p.texto(8000, 8380, 9, b.documentoSacado);
    p.horizontal(8600);
    p.regra(8300, 6850, 8300, 8250);
    p.texto(7750, 8650, 6, QStringLiteral("RECIBO DO CLIENTE / Autenticação Mecânica"));
    p.texto(500, 9500, 6, b.rodape);
    p.texto(500, 9600, 6, gfLinhaCorte());

    // The compensation form.
    p.cabecalhoBanco(b, 9800);
    p.texto(4200, 10000, 11, b.linhaDigitavel);
    p.gradeComum(b, 10250);
    p.regra(8300, 10250, 8300, 13400);
    p.texto(600, 11660, 6, QStringLiteral("Instruções (Texto de responsabilidade do Cedente)"));
    const QStringList linhas = QStringList{b.limite, b.multa, b.juros} + b.instrucoes.mid(0, 6);
    for (int k = 0; k < linhas.size(); ++k) p.texto(600, 11780 + 175 * k, 9, linhas[k]);
    const QStringList deducoes{QStringLiteral("(-) Descontos / Abatimentos"), QStringLiteral("(-) Outras Deduções"),
                               QStringLiteral("(+) Mora / Multa"), QStringLiteral("(+) Outros Acréscimos"),
                               QStringLiteral("(=) Valor Cobrado")};
    for (int k = 0; k < deducoes.size(); ++k) p.texto(8400, 11660 + 350 * k, 6, deducoes[k]);
    for (double y : {12000.0, 12350.0, 12700.0, 13050.0}) p.regra(8300, y, 10500, y);
    p.horizontal(13400);
    p.texto(600, 13410, 6, QStringLiteral("Sacado"));
    p.texto(600, 13530, 9, b.sacado);
    p.texto(8000, 13530, 9, b.documentoSacado);
    p.texto(600, 13705, 9, b.endereco);
    p.texto(600, 13880, 9, b.cidade);
    p.texto(600, 14055, 9, b.cep);
    p.texto(600, 14405, 6, QStringLiteral("Sacador / Avalista"));
    p.horizontal(14550);
    p.texto(7500, 14600, 6, QStringLiteral("FICHA DE COMPENSAÇÃO / Autenticação Mecânica"));
    if (!b.codigoBarras.isEmpty()) {
        // Narrow elements 15 twips, wide 45, 750 high, from 150 in and 150 down of the corner.
        report::Barras barras;
        barras.origem = {500 + 150, 14550 + 150};
        barras.larguraModulo = 15;
        barras.altura = 750;
        barras.codigo = report::codificarBarras(report::Simbologia::Interleaved2de5, b.codigoBarras);
        bloco.itens.emplace_back(barras);
    }
    p.texto(500, 15500, 6, gfLinhaCorte());
    return pagina;
}

report::Documento gfMontarBoletos(const QList<ConteudoBoleto>& boletos, const QImage& logo)
{
    report::Documento d;
    d.titulo = QStringLiteral("Boletos");
    for (const ConteudoBoleto& b : boletos) d.paginas.push_back(gfMontarPaginaBoleto(b, logo));
    return d;
}

} // namespace cobranca
