#include "apoio.h"
#include "platform/report/dispositivo.h"
#include "platform/report/erro.h"
#include "platform/report/paginas_sob_demanda.h"
#include "platform/report/relatorio.h"
#include "platform/report/saidas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace report;

namespace {

// The texts of a page as lines: texts that share a top, left to right, joined by " | ".
QStringList linhas(const Documento& d, int pagina)
{
    std::map<long, std::vector<const Texto*>> porTopo;
    for (const Bloco& b : d.paginas.at(size_t(pagina - 1)).blocos)
        for (const Primitiva& p : b.itens)
            if (const auto* t = std::get_if<Texto>(&p)) porTopo[std::lround(t->posicao.y())].push_back(t);
    QStringList r;
    for (auto& [topo, ts] : porTopo) {
        std::sort(ts.begin(), ts.end(), [](auto* a, auto* b) { return a->posicao.x() < b->posicao.x(); });
        QStringList partes;
        for (const Texto* t : ts) partes << t->texto;
        r << partes.join(QStringLiteral(" | "));
    }
    return r;
}

const Texto* acharTexto(const Documento& d, int pagina, const QString& texto)
{
    for (const Bloco& b : d.paginas.at(size_t(pagina - 1)).blocos)
        for (const Primitiva& p : b.itens)
            if (const auto* t = std::get_if<Texto>(&p); t && t->texto == texto) return t;
    return nullptr;
}

template <class T>
int contar(const Documento& d, int pagina)
{
    int n = 0;
    for (const Bloco& b : d.paginas.at(size_t(pagina - 1)).blocos)
        for (const Primitiva& p : b.itens) n += std::holds_alternative<T>(p) ? 1 : 0;
    return n;
}

// Rows 1..n: the seller changes at 21 and 46; each value is the row number plus 0.5.
Dados vendas(int n)
{
    Dados d({QStringLiteral("Vendedor"), QStringLiteral("Cliente"), QStringLiteral("Valor")});
    for (int i = 1; i <= n; ++i) {
        const QString vendedor = i <= 20   ? QStringLiteral("Ana")
                                 : i <= 45 ? QStringLiteral("Bruno")
                                           : QStringLiteral("Carla");
        d.acrescentar({vendedor, QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')), i + 0.5});
    }
    return d;
}

class RelatorioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { teste::garantirAplicacao(); }

    void SetUp() override
    {
        r.titulo = QStringLiteral("Relatório de Vendas");
        r.momentoImpressao = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        Secao& cab = r.cabecalhoPagina();
        cab.altura = 900;
        cab.rotulo(QStringLiteral("lblTitulo"), {0, 0, 6000, 300}, QStringLiteral("RELATÓRIO DE VENDAS"))
            .comTamanho(12)
            .comNegrito();
        cab.especial(QStringLiteral("lblPagina"), {6000, 0, 3000, 250}, Especial::PaginaDeTotal,
                     QStringLiteral("Página %p de %P"))
            .alinhado(Alinhamento::Direita);
        cab.rotulo(QStringLiteral("lblEmpresa"), {0, 400, 5000, 250}, QStringLiteral("Empresa do desenho"));
        cab.especial(QStringLiteral("lblData"), {6000, 400, 1500, 250}, Especial::Data);
        cab.especial(QStringLiteral("lblHora"), {7500, 400, 1500, 250}, Especial::Hora);

        Grupo& g = r.adicionarGrupo(QStringLiteral("Vendedor"), {QStringLiteral("Vendedor")});
        g.cabecalho().altura = 300;
        g.cabecalho().campo(QStringLiteral("txtVendedor"), {0, 0, 4000, 250}, QStringLiteral("Vendedor")).comNegrito();
        r.detalhe().altura = 250;
        r.detalhe().campo(QStringLiteral("txtCliente"), {300, 0, 4000, 250}, QStringLiteral("Cliente"));
        r.detalhe()
            .campo(QStringLiteral("txtValor"), {6000, 0, 3000, 250}, QStringLiteral("Valor"),
                   QStringLiteral("###,###,##0.00"))
            .alinhado(Alinhamento::Direita);
        g.rodape().altura = 300;
        g.rodape().campo(QStringLiteral("txtUltimo"), {300, 0, 3000, 250}, QStringLiteral("Cliente"));
        g.rodape().rotulo(QStringLiteral("lblSubtotal"), {3500, 0, 2000, 250}, QStringLiteral("Subtotal"));
        g.rodape()
            .soma(QStringLiteral("fnSubtotal"), {6000, 0, 3000, 250}, QStringLiteral("Valor"),
                  QStringLiteral("###,###,##0.00"))
            .alinhado(Alinhamento::Direita);
        r.rodapeRelatorio().altura = 300;
        r.rodapeRelatorio().rotulo(QStringLiteral("lblTotal"), {3500, 0, 2000, 250}, QStringLiteral("Total geral"));
        r.rodapeRelatorio()
            .soma(QStringLiteral("fnTotal"), {6000, 0, 3000, 250}, QStringLiteral("Valor"),
                  QStringLiteral("###,###,##0.00"))
            .alinhado(Alinhamento::Direita);
        r.rodapePagina().altura = 300;
        r.rodapePagina().rotulo(QStringLiteral("lblZelk"), {0, 0, 6000, 250}, QStringLiteral("Vantorel Dirododi"));
    }

    Relatorio r;
};

TEST_F(RelatorioTest, GruposSomasECamposDeCabecalhoERodapeNaOrdem)
{
    r.definirTexto(QStringLiteral("lblEmpresa"), QStringLiteral("Casa Sol Ltda"));
    const Documento d = r.gerar(vendas(22));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    QStringList esperado = {QStringLiteral("RELATÓRIO DE VENDAS | Página 1 de 1"),
                            QStringLiteral("Casa Sol Ltda | 05/03/2024 | 14:07"), QStringLiteral("Ana")};
    for (int i = 1; i <= 20; ++i)
        esperado << QStringLiteral("Cliente %1 | %2,50").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    esperado << QStringLiteral("Cliente 20 | Subtotal | 220,00") << QStringLiteral("Bruno")
             << QStringLiteral("Cliente 21 | 21,50") << QStringLiteral("Cliente 22 | 22,50")
             << QStringLiteral("Cliente 22 | Subtotal | 44,00") << QStringLiteral("Total geral | 264,00")
             << QStringLiteral("Vantorel Dirododi");
    EXPECT_EQ(linhas(d, 1), esperado);

    // The page footer sits at the page foot.
    const Texto* rodape = acharTexto(d, 1, QStringLiteral("Vantorel Dirododi"));
    ASSERT_TRUE(rodape);
    EXPECT_DOUBLE_EQ(rodape->posicao.y(), kPapelA4.altura - 1440 - 300);
}

TEST_F(RelatorioTest, VariasPaginasContamNDeMEmDuasPassadasSemPerderLinhas)
{
    const Documento d = r.gerar(vendas(120));
    const int total = d.quantidadePaginas();
    ASSERT_GE(total, 3);
    QStringList clientes;
    for (int p = 1; p <= total; ++p) {
        const QStringList ls = linhas(d, p);
        EXPECT_EQ(ls.first(), QStringLiteral("RELATÓRIO DE VENDAS | Página %1 de %2").arg(p).arg(total));
        EXPECT_EQ(ls.last(), QStringLiteral("Vantorel Dirododi"));
        for (const QString& l : ls)
            if (l.startsWith(QLatin1String("Cliente")) && !l.contains(QLatin1String("Subtotal")))
                clientes << l.section(QLatin1Char(' '), 0, 1);
        // Nothing runs into the page footer.
        for (const Bloco& b : d.paginas[size_t(p - 1)].blocos)
            if (b.secao != QLatin1String("RodapePagina")) {
                EXPECT_LE(b.area.bottom(), kPapelA4.altura - 1440 - 300 + 0.01) << b.secao.toStdString();
            }
    }
    ASSERT_EQ(clientes.size(), 120);
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(clientes[i - 1], QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(linhas(d, total).at(linhas(d, total).size() - 2), QStringLiteral("Total geral | 7.320,00"));
}

TEST_F(RelatorioTest, PdfDeDuasPaginasMostraCabecalhoLinhasTotaisENumeracao)
{
    EXIGIR_FERRAMENTA("pdftotext");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("vendas.pdf"));
    const Documento d = r.gerar(vendas(60));
    ASSERT_EQ(d.quantidadePaginas(), 2);
    salvarPdf(d, pdf);

    const QString texto = teste::textoDoPdf(pdf);
    EXPECT_EQ(texto.count(QStringLiteral("RELATÓRIO DE VENDAS")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2")));
    qsizetype anterior = -1;
    for (int i = 1; i <= 60; ++i) {
        const qsizetype pos = texto.indexOf(QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_GT(pos, anterior) << "row " << i;
        anterior = pos;
    }
    const QRegularExpression subtotal(QStringLiteral("Subtotal\\s+(\\S+)"));
    QStringList subtotais;
    for (auto it = subtotal.globalMatch(texto); it.hasNext();) subtotais << it.next().captured(1);
    EXPECT_EQ(subtotais, QStringList({QStringLiteral("220,00"), QStringLiteral("837,50"), QStringLiteral("802,50")}));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total geral\\s+1\\.860,00"))));
    EXPECT_LT(texto.indexOf(QStringLiteral("Página 1 de 2")), texto.indexOf(QStringLiteral("Página 2 de 2")));
}

TEST_F(RelatorioTest, SemLinhasAbreUmaPaginaComCabecalhosETotalZero)
{
    const Documento d =
        r.gerar(Dados({QStringLiteral("Vendedor"), QStringLiteral("Cliente"), QStringLiteral("Valor")}));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_EQ(linhas(d, 1), QStringList({QStringLiteral("RELATÓRIO DE VENDAS | Página 1 de 1"),
                                         QStringLiteral("Empresa do desenho | 05/03/2024 | 14:07"),
                                         QStringLiteral("Total geral | 0,00"), QStringLiteral("Vantorel Dirododi")}));
}

TEST_F(RelatorioTest, ErrosDeDesenhoSaoApontadosPeloNome)
{
    Dados semValor({QStringLiteral("Vendedor"), QStringLiteral("Cliente")});
    semValor.acrescentar({QStringLiteral("Ana"), QStringLiteral("X")});
    try {
        r.gerar(semValor);
        FAIL() << "a missing column must stop the report";
    } catch (const ErroRelatorio& e) {
        EXPECT_TRUE(e.descricao().contains(QLatin1String("\"Valor\""))) << e.what();
    }
    EXPECT_THROW(r.definirTexto(QStringLiteral("lblNaoExiste"), QStringLiteral("x")), ErroRelatorio);
    EXPECT_EQ(&r.controle(QStringLiteral("LBLEMPRESA")), r.procurar(QStringLiteral("lblEmpresa")));
}

TEST_F(RelatorioTest, GrupoComQuebraDePaginaEGrupoDesligado)
{
    r.grupo(QStringLiteral("Vendedor"))->cabecalho().quebraAntes = true;
    Documento d = r.gerar(vendas(46));
    ASSERT_EQ(d.quantidadePaginas(), 3);
    EXPECT_EQ(linhas(d, 1).at(2), QStringLiteral("Ana"));
    EXPECT_EQ(linhas(d, 2).at(2), QStringLiteral("Bruno"));
    EXPECT_EQ(linhas(d, 3).at(2), QStringLiteral("Carla"));

    r.grupo(QStringLiteral("Vendedor"))->ativo = false;
    d = r.gerar(vendas(46));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_FALSE(d.textos().contains(QStringLiteral("Subtotal")));
    EXPECT_FALSE(d.textos().contains(QStringLiteral("Ana")));
}

TEST_F(RelatorioTest, SecoesEmAlgumasPaginasEEventosQueValemParaAsSeguintes)
{
    Secao& capa = r.adicionarCabecalhoPagina(QStringLiteral("secCapa"));
    capa.altura = 300;
    capa.paginas = Paginas::Primeira;
    capa.rotulo(QStringLiteral("lblCapa"), {0, 0, 3000, 250}, QStringLiteral("Só na primeira"));
    Secao& cont = r.adicionarCabecalhoPagina(QStringLiteral("secContinua"));
    cont.altura = 300;
    cont.paginas = Paginas::ExcetoPrimeira;
    cont.rotulo(QStringLiteral("lblCont"), {0, 0, 3000, 250}, QStringLiteral("Continuação"));
    Secao& bloco = r.adicionarCabecalhoPagina(QStringLiteral("secBloco"));
    bloco.altura = 300;
    bloco.rotulo(QStringLiteral("lblBloco"), {0, 0, 3000, 250}, QStringLiteral("Bloco do emitente"));
    // Printed once, then hidden for the following pages.
    bloco.depoisDeImprimir = [](EventoSecao& e) { e.secao.visivel = false; };
    // The detail's event sees its row and may skip it.
    r.detalhe().antesDeImprimir = [](EventoSecao& e) {
        e.imprimir = e.valor(QStringLiteral("Cliente")).toString() != QLatin1String("Cliente 03");
    };

    const Documento d = r.gerar(vendas(70));
    ASSERT_GE(d.quantidadePaginas(), 2);
    const QStringList p1 = d.textos(1), p2 = d.textos(2);
    EXPECT_TRUE(p1.contains(QStringLiteral("Só na primeira")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Continuação")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Bloco do emitente")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Cliente 03")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Cliente 04")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Só na primeira")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Continuação")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Bloco do emitente")));
    // The sums still count every row of the data.
    EXPECT_TRUE(d.textos().contains(QStringLiteral("220,00")));
}

TEST_F(RelatorioTest, MemoCresceEEmpurraAsLinhasSeguintes)
{
    Relatorio m;
    m.detalhe().altura = 300;
    m.detalhe().campo(QStringLiteral("txtN"), {0, 0, 500, 250}, QStringLiteral("N"));
    m.detalhe().memo(QStringLiteral("txtObs"), {600, 0, 2500, 250}, QStringLiteral("Obs")).crescendo();
    m.detalhe().memo(QStringLiteral("txtCurto"), {4000, 0, 2500, 250}, QStringLiteral("Obs"));
    Dados d({QStringLiteral("N"), QStringLiteral("Obs")});
    d.acrescentar({1, QStringLiteral("primeira linha\r\nsegunda linha\nterceira linha")});
    d.acrescentar({2, QStringLiteral("curta")});
    const Documento doc = m.gerar(d);

    const double lh = alturaLinha(m.fontePadrao);
    const Texto* um = acharTexto(doc, 1, QStringLiteral("1"));
    const Texto* dois = acharTexto(doc, 1, QStringLiteral("2"));
    ASSERT_TRUE(um && dois);
    EXPECT_NEAR(dois->posicao.y() - um->posicao.y(), 300 + 3 * lh - 250, 0.01);
    // The fixed-height memo shows only what fits.
    int terceiras = 0;
    for (const QString& t : doc.textos()) terceiras += t == QLatin1String("terceira linha") ? 1 : 0;
    EXPECT_EQ(terceiras, 1);

    // A band taller than the page still prints, on a page of its own, and the run ends.
    Dados longo({QStringLiteral("N"), QStringLiteral("Obs")});
    longo.acrescentar({1, QStringLiteral("curta")});
    longo.acrescentar({2, QStringList(200, QStringLiteral("linha")).join(QLatin1Char('\n'))});
    longo.acrescentar({3, QStringLiteral("curta")});
    const Documento grande = m.gerar(longo);
    ASSERT_EQ(grande.quantidadePaginas(), 3);
    EXPECT_EQ(grande.textos(3).first(), QStringLiteral("3"));

    // Long words and long texts wrap inside the box.
    const QStringList ls = quebrarLinhas(QString(40, QLatin1Char('x')) + QStringLiteral(" fim"), m.fontePadrao, 1000);
    ASSERT_GE(ls.size(), 2);
    for (const QString& l : ls) EXPECT_LE(larguraTexto(m.fontePadrao, l), 1000.5) << l.toStdString();
}

TEST_F(RelatorioTest, LinhasVaziasCompletamAPaginaSoComLinhasECaixas)
{
    Relatorio m;
    m.margens = QMarginsF(500, 500, 500, 500);
    m.completarPagina = true;
    m.cabecalhoPagina().altura = 1000;
    m.detalhe().altura = 500;
    m.detalhe().retangulo(QStringLiteral("shpLinha"), {0, 0, 10000, 500});
    m.detalhe().campo(QStringLiteral("txtItem"), {100, 100, 5000, 250}, QStringLiteral("Item"));
    m.rodapePagina().altura = 838;
    Dados d({QStringLiteral("Item")});
    d.acrescentar({QStringLiteral("Parafuso")});
    d.acrescentar({QStringLiteral("Porca")});
    const Documento doc = m.gerar(d);
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    // Body: 16838 - 500 - 500 - 1000 - 838 = 14000 twips, 28 rows of 500.
    EXPECT_EQ(contar<Caixa>(doc, 1), 28);
    EXPECT_EQ(doc.textos(1), QStringList({QStringLiteral("Parafuso"), QStringLiteral("Porca")}));
}

TEST_F(RelatorioTest, PaisagemERelogioDoRelatorio)
{
    Relatorio m;
    m.orientacao = Orientacao::Paisagem;
    m.cabecalhoPagina().altura = 300;
    m.cabecalhoPagina().especial(QStringLiteral("lblData"), {0, 0, 1500, 250}, Especial::Data);
    m.cabecalhoPagina().especial(QStringLiteral("lblHora"), {2000, 0, 1500, 250}, Especial::Hora,
                                 QStringLiteral("hh:mm:ss"));
    definirRelogio([] { return QDateTime(QDate(2025, 1, 31), QTime(23, 59, 58)); });
    const Documento d = m.gerar(Dados());
    definirRelogio(nullptr);
    EXPECT_EQ(d.paginas.at(0).papel, kPapelA4.virado());
    EXPECT_DOUBLE_EQ(m.larguraUtil(), kPapelA4.altura - 2880);
    EXPECT_EQ(d.textos(), QStringList({QStringLiteral("31/01/2025"), QStringLiteral("23:59:58")}));
}

} // namespace

namespace {

const Traco* acharTraco(const Documento& d, int pagina, double x)
{
    for (const Bloco& b : d.paginas.at(size_t(pagina - 1)).blocos)
        if (b.secao == QLatin1String("Detalhe"))
            for (const Primitiva& p : b.itens)
                if (const auto* t = std::get_if<Traco>(&p); t && std::abs(t->linha.x1() - x) < 1) return t;
    return nullptr;
}

} // namespace

// What the DANFE asks of the engine: framed cells, text that shrinks to its
// box, vertical titles, side rules that follow a grown row, and page footers
// kept to some pages only.
// What a device is told to draw on a page, an item a line, positions to a hundredth of a twip.
QStringList desenho(const Pagina& pagina)
{
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    const auto r = [&](const QRectF& q) {
        return n(q.x()) + QLatin1Char(',') + n(q.y()) + QLatin1Char(' ') + n(q.width()) + QLatin1Char('x')
               + n(q.height());
    };
    QStringList linhas;
    for (const Bloco& b : pagina.blocos)
        for (const Primitiva& item : b.itens) {
            if (const auto* t = std::get_if<Texto>(&item))
                linhas << QStringLiteral("texto %1,%2 %3 %4 %5 [%6]")
                              .arg(n(t->posicao.x()), n(t->posicao.y()), r(t->caixa), t->fonte.nome,
                                   n(t->fonte.tamanho), t->texto);
            else if (const auto* l = std::get_if<Traco>(&item))
                linhas << QStringLiteral("traço %1,%2 %3,%4")
                              .arg(n(l->linha.x1()), n(l->linha.y1()), n(l->linha.x2()), n(l->linha.y2()));
            else if (const auto* c = std::get_if<Caixa>(&item))
                linhas << QStringLiteral("caixa ") + r(c->retangulo);
            else
                linhas << QStringLiteral("outro");
        }
    return linhas;
}

// Three sellers, each from a new page; every seventh row carries a note of three lines that makes
// its band grow; the page footer only on odd pages, so that the room of the body changes.
struct VendasComObservacao {
    Dados dados{{QStringLiteral("Vendedor"), QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Obs")}};

    explicit VendasComObservacao(Relatorio& r, int n)
    {
        const Dados base = vendas(n);
        for (int i = 0; i < n; ++i)
            dados.acrescentar(
                {base.valor(i, 0).variant(), base.valor(i, 1).variant(), base.valor(i, 2).variant(),
                 i % 7 == 3 ? QStringLiteral("Entrega em São Paulo\nPagamento em Goiânia\nConferir") : QString()});
        r.grupo(QStringLiteral("Vendedor"))->cabecalho().quebraAntes = true;
        r.detalhe().memo(QStringLiteral("txtObs"), {4400, 0, 1500, 250}, QStringLiteral("Obs")).crescendo();
        r.detalhe().linha(QStringLiteral("linBase"), {0, 250}, {9000, 250}).acompanhaAltura = true;
        r.rodapePagina().naPagina = [](int pagina) { return pagina % 2 == 1; };
        r.completarPagina = true;
    }
};

TEST_F(RelatorioTest, PaginaAPaginaSaiIgualAoDocumentoInteiroSemReterPaginas)
{
    const VendasComObservacao v(r, 220);
    r.saidaPorPagina = true;
    ASSERT_TRUE(r.saiPorPagina());
    const Documento inteiro = r.gerar(v.dados);
    const int total = inteiro.quantidadePaginas();
    ASSERT_GE(total, 6);

    std::vector<QStringList> entregues;
    const Relatorio::Entrega entrega =
        r.gerarPorPagina(v.dados, [&](const Pagina& p) { entregues.push_back(desenho(p)); });
    EXPECT_EQ(entrega.paginas, total);
    EXPECT_EQ(r.contarPaginas(v.dados), total);
    // Each page is handed over as it closes: never more than the one being laid out.
    EXPECT_EQ(entrega.retidasNoMaximo, 1);
    ASSERT_EQ(int(entregues.size()), total);
    for (int p = 0; p < total; ++p) {
        EXPECT_EQ(entregues[size_t(p)], desenho(inteiro.paginas[size_t(p)])) << "página " << p + 1;
        EXPECT_TRUE(entregues[size_t(p)]
                        .join(QLatin1Char('\n'))
                        .contains(QStringLiteral("[Página %1 de %2]").arg(p + 1).arg(total)))
            << p + 1;
    }
    // The notes grew their bands: the last of their lines is printed.
    EXPECT_EQ(inteiro.textos().count(QStringLiteral("Conferir")), 31);

    // A device gets the same pages through the page-by-page path.
    Gravador gravador;
    EXPECT_EQ(enviarRelatorio(r, v.dados, gravador), total);
    EXPECT_EQ(gravador.trabalhosEncerrados(), 1);
    ASSERT_EQ(gravador.ultimoTrabalho().quantidadePaginas(), total);
    for (int p = 1; p <= total; ++p) EXPECT_EQ(gravador.ultimoTrabalho().textos(p), inteiro.textos(p)) << p;
}

TEST_F(RelatorioTest, PaginasPedidasSaemComoNoDocumentoInteiro)
{
    const VendasComObservacao v(r, 220);
    r.saidaPorPagina = true;
    const Documento inteiro = r.gerar(v.dados);
    const int total = inteiro.quantidadePaginas();
    ASSERT_GE(total, 6);
    // Each page alone, its predecessors only measured: groups that break the page, grown
    // notes and odd-page footers land it where the whole layout puts it.
    for (int p = 1; p <= total; ++p) {
        std::vector<QStringList> recebidas;
        const Relatorio::Entrega e =
            r.gerarPaginas(v.dados, total, p, p, [&](const Pagina& pg) { recebidas.push_back(desenho(pg)); });
        ASSERT_EQ(recebidas.size(), 1u) << "página " << p;
        EXPECT_EQ(recebidas.front().join(QLatin1Char('\n')).toStdString(),
                  desenho(inteiro.paginas[size_t(p - 1)]).join(QLatin1Char('\n')).toStdString())
            << "página " << p;
        EXPECT_EQ(e.paginas, p);
        EXPECT_EQ(e.retidasNoMaximo, 1);
    }
    struct Faixa {
        int primeira, ultima, esperadas;
    } faixas[] = {{2, 4, 3}, {total - 1, total + 5, 2}, {total + 1, total + 3, 0}};
    for (const Faixa& f : faixas) {
        int recebidas = 0;
        r.gerarPaginas(v.dados, total, f.primeira, f.ultima, [&](const Pagina&) { ++recebidas; });
        EXPECT_EQ(recebidas, f.esperadas) << f.primeira << "-" << f.ultima;
    }
}

TEST_F(RelatorioTest, PaginasSobDemandaMontamPoucasDeCadaVez)
{
    const VendasComObservacao v(r, 1800);
    r.saidaPorPagina = true;
    const Documento inteiro = r.gerar(v.dados);
    const int total = inteiro.quantidadePaginas();
    ASSERT_GT(total, PaginasSobDemanda::kGuardadas + PaginasSobDemanda::kPorMontagem);
    PaginasSobDemanda paginas(r, v.dados);
    ASSERT_EQ(paginas.quantidade(), total);
    EXPECT_EQ(paginas.montagens(), 0); // counted, none laid out yet
    const auto confere = [&](int i) {
        EXPECT_EQ(desenho(paginas.pagina(i)), desenho(inteiro.paginas[size_t(i)])) << "página " << i + 1;
    };
    // Turning forward: one layout serves the next pages.
    for (int i = 0; i < PaginasSobDemanda::kPorMontagem; ++i) confere(i);
    EXPECT_EQ(paginas.montagens(), 1);
    confere(PaginasSobDemanda::kPorMontagem);
    EXPECT_EQ(paginas.montagens(), 2);
    // The last page, then backwards: the pages before it come with the next layout.
    confere(total - 1);
    for (int i = total - 2; i > total - 2 - PaginasSobDemanda::kPorMontagem; --i) confere(i);
    EXPECT_EQ(paginas.montagens(), 4);
    // A jump anywhere, and back to the start, held or laid out again.
    for (int i : {total / 2, 0, 3}) confere(i);
    EXPECT_LE(paginas.guardadas(), PaginasSobDemanda::kGuardadas);
    EXPECT_THROW(paginas.pagina(total), ErroRelatorio);
    EXPECT_THROW(paginas.pagina(-1), ErroRelatorio);
}

TEST_F(RelatorioTest, ComEventosDeImpressaoSaiInteiro)
{
    r.saidaPorPagina = true;
    r.detalhe().antesDeImprimir = [](EventoSecao& e) {
        e.imprimir = e.valor(QStringLiteral("Cliente")).toString() != QLatin1String("Cliente 03");
    };
    EXPECT_FALSE(r.saiPorPagina());
    const Dados d = vendas(70);
    EXPECT_THROW(r.gerarPorPagina(d, [](const Pagina&) {}), ErroRelatorio);
    EXPECT_THROW(r.contarPaginas(d), ErroRelatorio);
    // The outputs lay it out whole, its events once.
    const Documento inteiro = r.gerar(d);
    Gravador gravador;
    EXPECT_EQ(enviarRelatorio(r, d, gravador), inteiro.quantidadePaginas());
    EXPECT_EQ(gravador.ultimoTrabalho().textos(), inteiro.textos());
    EXPECT_FALSE(gravador.ultimoTrabalho().textos().contains(QStringLiteral("Cliente 03")));

    // A missing column stops the page-by-page layout before any page goes out.
    Relatorio semColuna;
    semColuna.saidaPorPagina = true;
    semColuna.detalhe().campo(QStringLiteral("txtX"), {0, 0, 1000, 250}, QStringLiteral("Inexistente"));
    int recebidas = 0;
    EXPECT_THROW(semColuna.gerarPorPagina(d, [&](const Pagina&) { ++recebidas; }), ErroRelatorio);
    EXPECT_EQ(recebidas, 0);
}

TEST_F(RelatorioTest, NumerosAlinhadosPelaLarguraQueOTextoTemNaFonte)
{
    // Numbers are measured from their characters' advances: they must land where the shaped text ends.
    Relatorio m;
    m.detalhe().altura = 250;
    const Fonte fontes[] = {{QStringLiteral("Arial"), 8},
                            {QStringLiteral("Arial"), 8, true},
                            {QStringLiteral("Times New Roman"), 11},
                            {QStringLiteral("Courier New"), 9, false, true}};
    for (int f = 0; f < 4; ++f) {
        m.detalhe()
            .campo(QStringLiteral("txtValor%1").arg(f), {f * 2200.0, 0, 2100, 250}, QStringLiteral("Valor"),
                   QStringLiteral("###,###,##0.00"))
            .comFonte(fontes[f])
            .alinhado(f % 2 ? Alinhamento::Direita : Alinhamento::Centro);
    }
    Dados d({QStringLiteral("Valor")});
    for (int i = 0; i < 400; ++i) d.acrescentar({(i % 3 ? 1 : -1) * (i * 7919.37 + i % 11 * 0.01) * (i % 5 + 1)});
    const Documento doc = m.gerar(d);
    int vistos = 0;
    for (const Pagina& p : doc.paginas)
        for (const Bloco& b : p.blocos)
            for (const Primitiva& item : b.itens) {
                const auto& t = std::get<Texto>(item);
                const double largura = larguraTexto(t.fonte, t.texto);
                const double x = t.alinhamento == Alinhamento::Direita
                                     ? t.caixa.left() + (t.caixa.width() - largura)
                                     : t.caixa.left() + (t.caixa.width() - largura) / 2;
                EXPECT_EQ(t.posicao.x(), x) << t.texto.toStdString() << ' ' << t.fonte.nome.toStdString();
                ++vistos;
            }
    EXPECT_EQ(vistos, 1600);
}

TEST_F(RelatorioTest, TextoQueNaoCabeCortadoComoCortarTextoOCorta)
{
    // Each text shows the longest prefix that fits its box, measured as the shaper measures it, and
    // stands where that prefix ends: texts just wider and far wider than the box, decomposed
    // accents (each mark alone is wide, so a guess from single characters falls short), a character
    // outside the basic plane at the cut, a number in a box too narrow, and the same texts again.
    const QString decomposto = QStringLiteral("Sa\u0303o Jose\u0301 dos Pinhais, Goia\u0302nia e Maringa\u0301");
    const QStringList textos{QStringLiteral("PARAFUSO SEXTAVADO ZINCADO 1/4 X 2 POL. CAIXA COM 100 UNIDADES"),
                             QStringLiteral("Tinta Acrílica Fosca São Paulo Branco Neve 18 L"),
                             QStringLiteral("Conexão PVC"),
                             decomposto,
                             QStringLiteral("Verniz \U0001F3A8\U0001F3A8\U0001F3A8\U0001F3A8 Goiânia"),
                             QStringLiteral("1.234.567.890,12"),
                             QStringLiteral("WWWWWWWWWWWWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiii")};
    Relatorio m;
    m.detalhe().altura = 250;
    const Fonte fontes[] = {{QStringLiteral("Arial"), 7}, {QStringLiteral("Times New Roman"), 9, true}};
    const double larguras[] = {1400, 700, 2318.5};
    int coluna = 0;
    for (const Fonte& f : fontes)
        for (const double l : larguras) {
            m.detalhe()
                .campo(QStringLiteral("txtTexto%1").arg(coluna), {coluna * 2400.0, 0, l, 250}, QStringLiteral("Texto"))
                .comFonte(f)
                .alinhado(coluna % 2 ? Alinhamento::Direita : Alinhamento::Esquerda);
            ++coluna;
        }
    Dados d({QStringLiteral("Texto")});
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& t : textos) d.acrescentar({t});
    m.orientacao = Orientacao::Paisagem;
    const Documento doc = m.gerar(d);
    int vistos = 0, cortados = 0;
    for (const Pagina& p : doc.paginas)
        for (const Bloco& b : p.blocos)
            for (const Primitiva& item : b.itens) {
                const auto& t = std::get<Texto>(item);
                const QString inteiro = textos.at(vistos / coluna % textos.size());
                const QString esperado = cortarTexto(t.fonte, inteiro, t.caixa.width());
                EXPECT_EQ(t.texto, esperado) << inteiro.toStdString() << " em " << t.caixa.width();
                cortados += esperado != inteiro;
                const double largura = larguraTexto(t.fonte, esperado);
                const double x = t.alinhamento == Alinhamento::Direita ? t.caixa.left() + (t.caixa.width() - largura)
                                                                       : t.caixa.left();
                EXPECT_EQ(t.posicao.x(), x) << inteiro.toStdString();
                ++vistos;
            }
    EXPECT_EQ(vistos, coluna * 2 * int(textos.size()));
    EXPECT_GT(cortados, vistos / 2);
    EXPECT_LT(cortados, vistos);
}

TEST(RelatorioCaixas, CelulasTextoReduzidoVerticalERegrasQueCrescem)
{
    teste::garantirAplicacao();
    Relatorio r;
    Secao& cab = r.cabecalhoPagina();
    cab.altura = 900;
    cab.celula(QStringLiteral("celMunicipio"), {0, 0, 3000, 600}, QStringLiteral("MUNICÍPIO"),
               QStringLiteral("Goiânia"));
    const QString longo = QStringLiteral("Comércio de Alimentos de São Paulo e Goiânia Limitada");
    Controle& nome = cab.rotulo(QStringLiteral("lblNome"), {3000, 0, 2800, 300}, longo).comTamanho(10).reduzindo();
    cab.rotulo(QStringLiteral("lblLateral"), {6000, 0, 300, 900}, QStringLiteral("FATURA")).vertical = true;
    r.detalhe().altura = 250;
    Controle& memo = r.detalhe().memo(QStringLiteral("mmDescricao"), {300, 0, 2000, 250}, QStringLiteral("Descricao"));
    memo.cresce = true;
    r.detalhe().linha(QStringLiteral("linLado"), {2400, 0}, {2400, 250}).acompanhaAltura = true;
    r.rodapePagina().altura = 3000;
    r.rodapePagina().rotulo(QStringLiteral("lblSoNaPrimeira"), {0, 0, 3000, 250}, QStringLiteral("Dados adicionais"));
    r.rodapePagina().naPagina = [](int pagina) { return pagina == 1; };

    Dados d({QStringLiteral("Descricao")});
    d.acrescentar({QStringLiteral("Uma linha")});
    d.acrescentar({QStringLiteral("Primeira\nSegunda\nTerceira")});
    for (int i = 0; i < 120; ++i) d.acrescentar({QStringLiteral("Item %1").arg(i)});
    const Documento doc = r.gerar(d);
    ASSERT_GE(doc.quantidadePaginas(), 2);

    const Texto* titulo = acharTexto(doc, 1, QStringLiteral("MUNICÍPIO"));
    const Texto* valor = acharTexto(doc, 1, QStringLiteral("Goiânia"));
    ASSERT_TRUE(titulo && valor);
    EXPECT_GT(valor->posicao.y(), titulo->posicao.y());
    EXPECT_LT(titulo->fonte.tamanho, valor->fonte.tamanho);
    EXPECT_EQ(contar<Caixa>(doc, 1), 1);

    const Texto* reduzido = acharTexto(doc, 1, longo);
    ASSERT_TRUE(reduzido) << "the whole text, in smaller type";
    EXPECT_LT(reduzido->fonte.tamanho, nome.fonte.tamanho);
    EXPECT_LE(larguraTexto(reduzido->fonte, longo), nome.caixa.width());

    const Texto* lateral = acharTexto(doc, 1, QStringLiteral("FATURA"));
    ASSERT_TRUE(lateral);
    EXPECT_TRUE(lateral->vertical);
    EXPECT_GT(lateral->posicao.y(), 1440 + 450); // reads upwards from below the middle

    // The second row grew to three lines; its rule runs down with it.
    const Texto* terceira = acharTexto(doc, 1, QStringLiteral("Terceira"));
    ASSERT_TRUE(terceira);
    std::vector<const Traco*> regras;
    for (const Bloco& b : doc.paginas[0].blocos)
        if (b.secao == QLatin1String("Detalhe"))
            for (const Primitiva& p : b.itens)
                if (const auto* t = std::get_if<Traco>(&p)) regras.push_back(t);
    ASSERT_GE(regras.size(), 2u);
    EXPECT_DOUBLE_EQ(regras[0]->linha.length(), 250);
    EXPECT_DOUBLE_EQ(regras[1]->linha.length(), 3 * alturaLinha(memo.fonte));
    EXPECT_TRUE(acharTraco(doc, 1, 2400 + 1440));

    // The footer prints on page 1 only and leaves its room to the rows after it.
    EXPECT_TRUE(acharTexto(doc, 1, QStringLiteral("Dados adicionais")));
    EXPECT_FALSE(acharTexto(doc, 2, QStringLiteral("Dados adicionais")));
    EXPECT_GT(contar<Texto>(doc, 2), contar<Texto>(doc, 1));
}
