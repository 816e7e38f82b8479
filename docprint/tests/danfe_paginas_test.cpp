#include "apoio_lumidoc.h"
#include "docprint/danfe_comum.h"
#include "docprint/derivacoes.h"
#include "docprint/leitura.h"
#include "docprint/numeros.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumidoc;
using namespace lumidoc::teste;
using report::Documento;
using report::Texto;

namespace {

QList<const Texto*> textosDaPagina(const Documento& d, int pagina)
{
    QList<const Texto*> r;
    for (const report::Bloco& b : d.paginas.at(size_t(pagina - 1)).blocos)
        for (const report::Primitiva& p : b.itens)
            if (const auto* t = std::get_if<Texto>(&p)) r << t;
    return r;
}

const Texto* achar(const Documento& d, int pagina, const QString& texto)
{
    for (const Texto* t : textosDaPagina(d, pagina))
        if (t->texto == texto) return t;
    return nullptr;
}

bool tem(const Documento& d, int pagina, const QString& texto) { return achar(d, pagina, texto) != nullptr; }

// The value sits in the title's box: under it and across the same columns.
::testing::AssertionResult sobTitulo(const Documento& d, int pagina, const QString& titulo, const QString& valor)
{
    const Texto* t = achar(d, pagina, titulo);
    if (!t) return ::testing::AssertionFailure() << "sem o título " << titulo.toStdString();
    for (const Texto* v : textosDaPagina(d, pagina)) {
        if (v->texto != valor) continue;
        const double dy = v->posicao.y() - t->posicao.y();
        const bool mesmaColuna = v->caixa.left() < t->caixa.right() && t->caixa.left() < v->caixa.right();
        if (dy > 0 && dy <= u(22) && mesmaColuna) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << titulo.toStdString() << ": sem \"" << valor.toStdString() << "\" sob ele";
}

// A fixture with its items repeated up to n, renumbered.
QString notaComItens(const QTemporaryDir& pasta, int n, const QString& tpImp = QStringLiteral("1"))
{
    QString xml = QString::fromUtf8(lerNota(QStringLiteral("venda_60_itens.xml")));
    const qsizetype inicio = xml.indexOf(QStringLiteral("<det ")), fim = xml.indexOf(QStringLiteral("<total>"));
    const QStringList dets = xml.mid(inicio, fim - inicio).split(QStringLiteral("</det>"), Qt::SkipEmptyParts);
    QString todos;
    for (int i = 0; i < n; ++i) {
        QString det = dets.at(i % dets.size()) + QStringLiteral("</det>");
        det.replace(QRegularExpression(QStringLiteral("nItem=\"\\d+\"")), QStringLiteral("nItem=\"%1\"").arg(i + 1));
        todos += det;
    }
    xml = xml.left(inicio) + todos + xml.mid(fim);
    xml.replace(QStringLiteral("<tpImp>1</tpImp>"), QStringLiteral("<tpImp>") + tpImp + QStringLiteral("</tpImp>"));
    const QString caminho = pasta.filePath(QStringLiteral("itens%1.xml").arg(n));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml.toUtf8());
    return caminho;
}

} // namespace

TEST(DanfeRetrato, CadaCaixaComSeuValor)
{
    const Documento d = danfe(nota(QStringLiteral("venda_um_item.xml")));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const struct {
        const char* titulo;
        const char* valor;
    } caixas[] = {
        {"NATUREZA DA OPERAÇÃO", "Venda de produção do estabelecimento"},
        {"Protocolo de Autorização de Uso:", "135160000123456"},
        {"INSCRIÇÃO ESTADUAL", "110042490114"},
        {"CNPJ", "12.345.678/0001-95"},
        {"Chave de Acesso:", "3516 0312 3456 7800 0195 5500 1000 0012 3410 0012 3454"},
        {"NOME RAZÃO SOCIAL", "Comércio de Alimentos Goiânia Ltda"},
        {"CNPJ/CPF", "11.222.333/0001-81"},
        {"DATA EMISSÃO", "10/03/2016"},
        {"ENDEREÇO", "Rua das Acácias - 250 - Galpão 3"},
        {"BAIRRO/DISTRITO", "Setor Bueno e Jardim América"},
        {"CEP", "04567-000"},
        {"DATA DA SAIDA", "10/03/2016"},
        {"HORA DA SAIDA", "14:30:00"},
        {"MUNICÍPIO", "São Paulo"},
        {"FONE / FAX", "(11) 98765-4321"},
        {"Título", "1234/1"},
        {"Vencimento", "09/04/2016"},
        {"Valor", "630,00"},
        {"BASE DE CÁLCULO DO ICMS", "1.200,00"},
        {"VALOR DO ICMS", "216,00"},
        {"VALOR IPI", "60,00"},
        {"VALOR APROX. TRIBUTOS", "301,20"},
        {"VALOR TOTAL PRODUTOS", "1.255,00"},
        {"DESCONTO", "55,00"},
        {"VALOR TOTAL DA NOTA", "1.260,00"},
        {"RAZÃO SOCIAL", "Transportadora Rápida Paulista Ltda"},
        {"FRETE POR CONTA", "EMITENTE"},
        {"CÓDIGO ANTT", "12345678"},
        {"PLACA VEÍCULO", "ABC1234"},
        {"QUANTIDADE", "10"},
        {"ESPÉCIE", "SACOS"},
        {"MARCA", "SÃO LUÍS"},
        {"NUMERO", "1/10"},
        {"PESO BRUTO (KG):", "505,500"},
        {"PESO LIQUIDO (KG):", "500,000"},
        {"INSCRIÇÃO MUNICIPAL", "12345678"},
        {"INFORMAÇÕES COMPLEMENTARES", " Pedido do cliente 778"},
        {"RESERVADO AO FISCO", "Documento emitido por ME ou EPP"},
    };
    for (const auto& c : caixas) EXPECT_TRUE(sobTitulo(d, 1, QString::fromUtf8(c.titulo), QString::fromUtf8(c.valor)));
    EXPECT_TRUE(
        sobTitulo(d, 1, QStringLiteral("Protocolo de Autorização de Uso:"), QStringLiteral("10/03/2016 09:20:31")));
    // The stub, the issuer and the item row.
    for (const char* texto :
         {"RECEBEMOS DE 'Indústria e Comércio São Luís Ltda' OS PRODUTO(S) CONSTANTES DA NF INDICADA AO LADO",
          "RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA",
          "Vendedor: Mário Sérgio",
          "Pedido: 778",
          "Valor: 1.260,00",
          "Nº Fat: 1234",
          "DANFE",
          "1/1",
          "Avenida Paulista, 1500 - Conjunto 12",
          "CEP: 01310-200",
          "Fone: (11) 3285-1234",
          "ACU-0001",
          "Açúcar cristal especialSafra",
          "2015/2016",
          "17019900",
          "000",
          "5101",
          "SC",
          "10",
          "125,5000",
          "4,38%",
          "18%",
          "5%",
          "Totalizador (CFOP): "})
        EXPECT_TRUE(tem(d, 1, QString::fromUtf8(texto))) << texto;
    // PIS and COFINS totals are hidden by default.
    EXPECT_FALSE(tem(d, 1, QStringLiteral("VALOR DO PIS")));
    EXPECT_FALSE(tem(d, 1, QStringLiteral("SEM VALOR FISCAL")));
}

TEST(DanfeRetrato, PdfLegivelEChaveNoCodigoDeBarras)
{
    EXIGIR_FERRAMENTA("pdftotext");
    EXIGIR_FERRAMENTA("zbarimg");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    report::salvarPdf(danfe(nota(QStringLiteral("venda_um_item.xml"))), pdf);
    const QString texto = report::teste::textoDoPdf(pdf);
    for (const char* t :
         {"DANFE", "Comércio de Alimentos Goiânia Ltda", "3516 0312 3456 7800 0195 5500 1000 0012 3410 0012 3454",
          "135160000123456", "1.260,00", "Açúcar cristal especialSafra", "Transportadora Rápida Paulista Ltda",
          "Entregar no período da manhã", "RECEBEMOS DE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(report::teste::tamanhosDasPaginasDoPdf(pdf), QList<QSize>{QSize(595, 842)});
    EXPECT_TRUE(report::teste::barrasDoPdf(pdf).contains(
        QStringLiteral("CODE-128:35160312345678000195550010000012341000123454")));
}

// On paper the key's barcode keeps clear of the frame around it on both sides (its quiet
// zone): drawn with its modules snapped to whole points it once ran into the right line.
TEST(DanfeRetrato, CodigoDeBarrasAfastadoDaMolduraDaChave)
{
    EXIGIR_FERRAMENTA("pdftoppm");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    const Documento d = danfe(nota(QStringLiteral("venda_um_item.xml")));
    report::salvarPdf(d, pdf);
    const report::Barras* barras = nullptr;
    std::vector<QRectF> caixas;
    for (const report::Bloco& b : d.paginas.front().blocos)
        for (const report::Primitiva& p : b.itens) {
            if (const auto* br = std::get_if<report::Barras>(&p); br && br->codigo.dados.size() == 44) barras = br;
            if (const auto* c = std::get_if<report::Caixa>(&p)) caixas.push_back(c->retangulo);
        }
    ASSERT_NE(barras, nullptr);
    const QPointF meio = barras->origem + QPointF(0, barras->altura / 2);
    QRectF moldura;
    for (const QRectF& c : caixas)
        if (c.contains(meio) && c.width() > u(100) && (moldura.isNull() || c.width() < moldura.width())) moldura = c;
    ASSERT_FALSE(moldura.isNull());
    constexpr int dpi = 288; // three points per layout unit
    const QImage pagina = report::teste::paginaDoPdf(pdf, 1, dpi);
    ASSERT_FALSE(pagina.isNull());
    const double escala = dpi / 1440.0;
    const int y = int(meio.y() * escala), esquerda = int(moldura.left() * escala),
              direita = int(moldura.right() * escala);
    int primeira = -1, ultima = -1;
    for (int x = esquerda + 4; x <= direita - 4; ++x)
        if (qGray(pagina.pixel(x, y)) < 128) {
            if (primeira < 0) primeira = x;
            ultima = x;
        }
    ASSERT_GT(primeira, 0);
    EXPECT_GE((primeira - esquerda) / 3, 8) << primeira << " " << esquerda;
    EXPECT_GE((direita - ultima) / 3, 8) << ultima << " " << direita;
}

// With the default stub on top, every page carries all the blocks.
TEST(DanfeRetrato, SessentaItensEmVariasFolhasComTotaisPorCfop)
{
    const Documento d = danfe(nota(QStringLiteral("venda_60_itens.xml")));
    const int n = d.quantidadePaginas();
    ASSERT_GE(n, 3);
    for (int p = 1; p <= n; ++p) {
        EXPECT_TRUE(tem(d, p, QStringLiteral("DANFE"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("3516 0312 3456 7800 0195 5500 1000 0050 0110 0054 3212"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("%1/%2").arg(p).arg(n))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DESTINATÁRIO REMETENTE"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DADOS ADICIONAIS"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇOS"))) << p;
    }
    int itens = 0, totais = 0;
    for (const QString& t : d.textos()) {
        itens += t.startsWith(QStringLiteral("Produto de teste número "));
        totais += t == QStringLiteral("Totalizador (CFOP): ");
    }
    EXPECT_EQ(itens, 60);
    EXPECT_EQ(totais, 2);
    // the 5405 items (every third) sum to the 5405 subtotal
    Moeda soma = 0;
    for (int i = 3; i <= 60; i += 3) soma += Moeda(i % 7 + 1) * (10 + i) * kUmaMoeda;
    EXPECT_TRUE(d.textos().contains(formatarMoeda(soma, QStringLiteral(",0.00"))));
    // Twelve slots of the thirteen duplicates.
    EXPECT_TRUE(tem(d, 1, QStringLiteral("5001/12")));
    EXPECT_FALSE(tem(d, 1, QStringLiteral("5001/13")));
}

// The continuation pages of a stub at the foot keep the issuer and key block,
// as the DANFE layout requires of every page.
TEST(DanfeRetrato, CanhotoEmbaixoContinuacaoComEmitenteEChave)
{
    QTemporaryDir pasta;
    const Documento d = danfe(notaComItens(pasta, 70), {{QStringLiteral("DanfeCanhoto"), QStringLiteral("2")},
                                                        {QStringLiteral("TotalizarCfop"), QStringLiteral("0")}});
    const int n = d.quantidadePaginas();
    ASSERT_GE(n, 3);
    EXPECT_TRUE(tem(d, 1, QStringLiteral("RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DESTINATÁRIO REMETENTE")));
    const Texto* stub = achar(d, 1, QStringLiteral("RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA"));
    const Texto* adicionais = achar(d, 1, QStringLiteral("DADOS ADICIONAIS"));
    ASSERT_TRUE(stub && adicionais);
    EXPECT_GT(stub->posicao.y(), adicionais->posicao.y()); // at the foot
    for (int p = 2; p <= n; ++p) {
        EXPECT_FALSE(tem(d, p, QStringLiteral("RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA"))) << p;
        EXPECT_FALSE(tem(d, p, QStringLiteral("DESTINATÁRIO REMETENTE"))) << p;
        EXPECT_FALSE(tem(d, p, QStringLiteral("DADOS ADICIONAIS"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DANFE"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("Indústria e Comércio São Luís Ltda"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("3516 0312 3456 7800 0195 5500 1000 0050 0110 0054 3212"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("%1/%2").arg(p).arg(n))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇOS"))) << p;
    }
}

// With "5" the stub, the recipient and the additional data stop after the
// second page; the issuer and key block stays on every page.
TEST(DanfeRetrato, CanhotoCincoAteASegundaFolha)
{
    QTemporaryDir pasta;
    const Documento d = danfe(notaComItens(pasta, 70), {{QStringLiteral("DanfeCanhoto"), QStringLiteral("5")}});
    const int n = d.quantidadePaginas();
    ASSERT_GE(n, 3);
    for (int p = 1; p <= n; ++p) {
        const bool completa = p <= 2;
        EXPECT_EQ(tem(d, p, QStringLiteral("RECEBEDOR: COMÉRCIO DE ALIMENTOS GOIÂNIA LTDA")), completa) << p;
        EXPECT_EQ(tem(d, p, QStringLiteral("DESTINATÁRIO REMETENTE")), completa) << p;
        EXPECT_EQ(tem(d, p, QStringLiteral("DADOS ADICIONAIS")), completa) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("3516 0312 3456 7800 0195 5500 1000 0050 0110 0054 3212"))) << p;
    }
}

TEST(DanfeRetrato, OpcoesDeColunasELogotipo)
{
    const QString arquivo = nota(QStringLiteral("venda_um_item.xml"));
    const Documento padrao = danfe(arquivo);
    const Documento semDesconto = danfe(arquivo, {{QStringLiteral("DanfeTpDesc"), QStringLiteral("0")}});
    EXPECT_TRUE(tem(padrao, 1, QStringLiteral("Desc.(%)")));
    EXPECT_FALSE(tem(semDesconto, 1, QStringLiteral("Desc.(%)")));
    EXPECT_FALSE(tem(semDesconto, 1, QStringLiteral("4,38%")));
    EXPECT_NEAR(achar(semDesconto, 1, QStringLiteral("NCM/SH"))->posicao.x()
                    - achar(padrao, 1, QStringLiteral("NCM/SH"))->posicao.x(),
                u(37), 1);
    EXPECT_TRUE(tem(danfe(arquivo, {{QStringLiteral("DanfeTpDesc"), QStringLiteral("2")}}), 1, QStringLiteral("55,00")));
    EXPECT_TRUE(
        tem(danfe(arquivo, {{QStringLiteral("DanfeTpDesc"), QStringLiteral("3")}}), 1, QStringLiteral("ICMS ST")));
    const Documento comPisCofins = danfe(arquivo, {{QStringLiteral("TotalizadorPisCofins"), QStringLiteral("0")}});
    EXPECT_TRUE(sobTitulo(comPisCofins, 1, QStringLiteral("VALOR DO PIS"), QStringLiteral("19,80")));
    EXPECT_TRUE(sobTitulo(comPisCofins, 1, QStringLiteral("VALOR DA COFINS"), QStringLiteral("91,20")));

    // A logo wider than 250 pixels takes the issuer's box; one of 250 leaves the texts.
    QTemporaryDir pasta;
    for (int largura : {250, 300}) {
        const QString logo = pasta.filePath(QStringLiteral("logo%1.jpg").arg(largura));
        QImage imagem(largura, 120, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        if (!imagem.save(logo, "JPG")) GTEST_SKIP() << "sem gravador de JPEG";
        const Documento d = danfe(arquivo, {{QStringLiteral("DanfeLogo"), logo}});
        EXPECT_EQ(tem(d, 1, QStringLiteral("Avenida Paulista, 1500 - Conjunto 12")), largura == 250) << largura;
        bool figura = false;
        for (const report::Bloco& b : d.paginas[0].blocos)
            for (const report::Primitiva& p : b.itens) figura |= std::holds_alternative<report::Figura>(p);
        EXPECT_TRUE(figura);
    }
}

TEST(DanfeRetrato, LinhasDaDescricao)
{
    const NotaDanfe st = [] {
        NotaDanfe n = lerNotaDanfe(nota(QStringLiteral("venda_st_difal.xml")), {});
        derivarItens(n);
        return n;
    }();
    // ";" breaks the line; each batch in four lines, then one line of asterisks
    EXPECT_EQ(linhasDescricaoRetrato(st.itens[0]).join(QLatin1Char('|')),
              QStringLiteral(
                  "Analgésico 500 mg\ncaixa com 20 comprimidos|nFCI: 12345678-ABCD-1234-EF00-123456789ABC|"
                  "Lote: L2016A|Qtd.: 100.000|Fab: 05/01/2016  -  Validade: 05/01/2018|Preço máximo consumidor: 35,90|"
                  "Lote: L2016B|Qtd.: 50.000|Fab: 10/02/2016  -  Validade: 10/02/2018|Preço máximo consumidor: 35,90|")
                  + QString(33, QLatin1Char(' ')) + QStringLiteral("******"));
    EXPECT_EQ(codigoRetrato(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")),
              QStringLiteral("ABCDEFGHIJK\nLMNOPQRSTUV\nWXY"));
    // landscape: no nFCI line, the semicolon stays
    EXPECT_EQ(linhasDescricaoPaisagem(st.itens[0]).mid(0, 2).join(QLatin1Char('|')),
              QStringLiteral("Analgésico 500 mg;\ncaixa com 20 comprimidos|Lote: L2016A"));
    EXPECT_EQ(codigoPaisagem(QStringLiteral("CODIGO-PRODUTO-MUITO-LONGO")),
              QStringLiteral("CODIGO-PRO DUTO-MUITO-LONGO"));
    EXPECT_EQ(codigoPaisagem(QStringLiteral("ACU 0001 EXTRA")), QStringLiteral("ACU 0001 EXTRA"));

    const NotaDanfe h = [] {
        NotaDanfe n = lerNotaDanfe(nota(QStringLiteral("homologacao.xml")), {});
        derivarItens(n);
        return n;
    }();
    EXPECT_EQ(linhasDescricaoRetrato(h.itens[0]).join(QLatin1Char('|')),
              QStringLiteral(
                  "Automóvel sedã 1.6 flex|CHASSI............: 9BWZZZ377VT004251|NUMERO DO MOTOR...: CFZ123456|"
                  "ANO FAB./MOD......: 2015/2016|COR...............: PRATA|COMBUSTIVEL.......: 16"));
    EXPECT_EQ(linhasDescricaoRetrato(h.itens[1]).join(QLatin1Char('|')),
              QStringLiteral(
                  "Carabina de pressão|Descrição: Carabina de pressão calibre 5,5 mm|Uso Permitido|Serie: SR12345|"
                  "Cano: CN998877|")
                  + QString(33, QLatin1Char(' ')) + QStringLiteral("******"));

    // On the page: the lines in the item's rows, the long code in small type.
    const Documento d = danfe(nota(QStringLiteral("venda_st_difal.xml")));
    const QStringList t = d.textos(1);
    for (const char* linha : {"Analgésico 500 mg", "caixa com 20 comprimidos", "Lote: L2016A", "Qtd.: 100.000",
                              "Lote: L2016B", "CODIGO-PROD", "UTO-MUITO-L", "ONGO", "1,3333", "PAGAMENTO A VISTA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(t.count(QString(33, QLatin1Char(' ')) + QStringLiteral("******")), 1);
    EXPECT_FALSE(t.contains(QStringLiteral("Vencimento")));
    EXPECT_EQ(achar(d, 1, QStringLiteral("ONGO"))->fonte.tamanho, 5);
    EXPECT_TRUE(danfe(nota(QStringLiteral("homologacao.xml"))).textos(1).contains(QStringLiteral("SEM VALOR FISCAL")));
}

TEST(DanfeRetrato, ContingenciaEmFormularioDeSeguranca)
{
    EXIGIR_FERRAMENTA("zbarimg");
    const Documento d = danfe(nota(QStringLiteral("contingencia_fsda.xml")), {}, true);
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_TRUE(tem(d, 1, QStringLiteral("Dados da NF-e:")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DANFE EM CONTINGENCIA")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("Impresso em decorrência de problemas.")));
    EXPECT_FALSE(tem(d, 1, QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("fsda.pdf"));
    report::salvarPdf(d, pdf);
    const QStringList barras = report::teste::barrasDoPdf(pdf);
    EXPECT_TRUE(barras.contains(QStringLiteral("CODE-128:35160712345678000195550010000090015000555550")))
        << barras.join(' ').toStdString();
    bool fsda = false;
    for (const QString& b : barras)
        fsda |= b.startsWith(QStringLiteral("CODE-128:525000123456789090000000001000012")) && b.size() == 9 + 36;
    EXPECT_TRUE(fsda) << barras.join(' ').toStdString();
}

TEST(DanfeRetrato, SituacaoTributariaEEntrada)
{
    QTemporaryDir pasta;
    const QString crt2 = notaAlterada(pasta, QStringLiteral("simples_nacional.xml"),
                                      {{QStringLiteral("<CRT>1</CRT>"), QStringLiteral("<CRT>2</CRT>")},
                                       {QStringLiteral("<tpImp>2</tpImp>"), QStringLiteral("<tpImp>1</tpImp>")},
                                       {QStringLiteral("<tpNF>1</tpNF>"), QStringLiteral("<tpNF>0</tpNF>")}});
    // CRT 2 (Simples Nacional over its sublimit) writes CST codes: the column says CST.
    const Documento d = danfe(crt2);
    EXPECT_FALSE(tem(d, 1, QStringLiteral("CSOSN")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("CST")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("0102")));
    EXPECT_TRUE(tem(danfe(nota(QStringLiteral("simples_nacional.xml"))), 1, QStringLiteral("CSOSN")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DATA DA ENTRADA")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("HORA DA ENTRADA")));
    EXPECT_TRUE(tem(danfe(nota(QStringLiteral("venda_um_item.xml"))), 1, QStringLiteral("CST")));
}

TEST(DanfePaisagem, CaixasColunasETitulosLaterais)
{
    const Documento d = danfe(nota(QStringLiteral("simples_nacional.xml")));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_GT(d.paginas[0].papel.largura, d.paginas[0].papel.altura);
    for (const auto& [titulo, valor] :
         QList<QPair<QString, QString>>{{QStringLiteral("NOME RAZÃO SOCIAL"),
                                         QStringLiteral("Comércio de Alimentos Goiânia Ltda")},
                                        {QStringLiteral("VALOR TOTAL DA NOTA"), QStringLiteral("292,00")},
                                        {QStringLiteral("BASE DE CÁLC. DO ICMS SUBSTITUIÇÃO"), QStringLiteral("0,00")},
                                        {QStringLiteral("VALOR TOTAL DOS PRODUTOS"), QStringLiteral("300,00")},
                                        {QStringLiteral("HORADA SAIDA"), QStringLiteral("11:00:00")},
                                        {QStringLiteral("FRETE POR CONTA"), QStringLiteral("SEM FRETE")},
                                        {QStringLiteral("Protocolo de Autorização de Uso:"),
                                         QStringLiteral("135160000333333")},
                                        {QStringLiteral("CNPJ"), QStringLiteral("98.765.432/0001-98")}})
        EXPECT_TRUE(sobTitulo(d, 1, titulo, valor));
    for (const char* texto :
         {"CSOSN",
          "0101",
          "0102",
          "0500",
          "0900",
          "Tamanho único",
          "Desc.(%)",
          "10%",
          "DESTINATARIO",
          "OU REMETENTE",
          "FATURA",
          "CALCULO",
          "IMPOSTO",
          "TRANSPORTADORA",
          "VOLUME(S)",
          "NUMERAÇÃO",
          "PESO LÍQUIDO (KG):",
          "301/1 R$ 292,00 01/06/2016 |",
          "Vendedor: Ana",
          "RECEBEMOS DE 'Confecções Goiânia ME' OS PRODUTO(S) CONSTANTES DA NOTA FISCAL INDICADA AO LADO",
          "Documento Auxiliar da",
          "Nota Fiscal Eletrônica",
          "1/1"})
        EXPECT_TRUE(tem(d, 1, QString::fromUtf8(texto))) << texto;
    const Texto* lateral = achar(d, 1, QStringLiteral("DESTINATARIO"));
    ASSERT_TRUE(lateral);
    EXPECT_TRUE(lateral->vertical);
    // The ISSQN values and the empty-row fill.
    EXPECT_FALSE(tem(d, 1, QStringLiteral("Totalizador (CFOP): ")));
}

// Both banners of the landscape page in 9-unit bold type.
TEST(DanfePaisagem, FaixasDoCabecalho)
{
    QTemporaryDir pasta;
    const Documento d = danfe(notaAlterada(pasta, QStringLiteral("contingencia_fsda.xml"),
                                           {{QStringLiteral("<tpImp>1</tpImp>"), QStringLiteral("<tpImp>2</tpImp>")}}),
                              {}, true);
    ASSERT_GT(d.paginas[0].papel.largura, d.paginas[0].papel.altura);
    for (const char* faixa : {"DANFE EM CONTINGENCIA", "Impresso em decorrência de problemas."}) {
        SCOPED_TRACE(faixa);
        const Texto* t = achar(d, 1, QString::fromUtf8(faixa));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->fonte.tamanho, 9);
        EXPECT_TRUE(t->fonte.negrito);
    }
}

TEST(DanfePaisagem, ContinuacaoRepeteEmitenteETitulos)
{
    QTemporaryDir pasta;
    const Documento d = danfe(notaComItens(pasta, 60, QStringLiteral("2")));
    const int n = d.quantidadePaginas();
    ASSERT_GE(n, 2);
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DESTINATARIO")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DADOS ADICIONAIS")));
    for (int p = 2; p <= n; ++p) {
        EXPECT_FALSE(tem(d, p, QStringLiteral("DESTINATARIO"))) << p;
        EXPECT_FALSE(tem(d, p, QStringLiteral("DADOS ADICIONAIS"))) << p;
        EXPECT_FALSE(tem(d, p, QStringLiteral("DATA DE RECEBIMENTO"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("Indústria e Comércio São Luís Ltda"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DANFE"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇOS"))) << p;
        EXPECT_TRUE(tem(d, p, QStringLiteral("%1/%2").arg(p).arg(n))) << p;
    }
    int itens = 0;
    for (const QString& t : d.textos()) itens += t.startsWith(QStringLiteral("Produto de teste número "));
    EXPECT_EQ(itens, 60);
}

TEST(DanfePaisagem, DescricaoLongaSemEspacosEDesconto)
{
    QTemporaryDir pasta;
    const QString longa = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"); // 40
    const QString xml = notaAlterada(pasta, QStringLiteral("simples_nacional.xml"),
                                     {{QStringLiteral("Camiseta de algodão"), longa},
                                      {QStringLiteral("<CRT>1</CRT>"), QStringLiteral("<CRT>2</CRT>")}});
    const Documento d = danfe(xml, {{QStringLiteral("DanfeTpDesc"), QStringLiteral("3")}});
    // the run is opened after its 29th character; a text with blanks stays as written
    EXPECT_TRUE(tem(d, 1, longa.left(29))) << d.textos(1).join('|').toStdString();
    EXPECT_TRUE(tem(d, 1, longa.mid(29)));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("Bermuda de sarja")));
    // CRT 2 is "CST" in landscape; DanfeTpDesc 3 keeps the design
    EXPECT_TRUE(tem(d, 1, QStringLiteral("CST")));
    EXPECT_FALSE(tem(d, 1, QStringLiteral("CSOSN")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("DESC.(R$)")));
    EXPECT_TRUE(tem(d, 1, QStringLiteral("8,00")));

    const Documento semDesconto =
        danfe(nota(QStringLiteral("simples_nacional.xml")), {{QStringLiteral("DanfeTpDesc"), QStringLiteral("0")}});
    EXPECT_FALSE(tem(semDesconto, 1, QStringLiteral("Desc.(%)")));
    const Texto* total = achar(semDesconto, 1, QStringLiteral("TOTAL"));
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->caixa.left(), u(38 + 616 + 1), 1);
}

// A foreign buyer is named in the XML by its foreign id in the place of the CNPJ or CPF: the
// recipient's CNPJ/CPF box of both orientations shows it as the XML holds it.
TEST(DanfeRetrato, CompradorEstrangeiroComSuaIdentificacao)
{
    QTemporaryDir pasta;
    for (const char* tpImp : {"1", "2"}) {
        SCOPED_TRACE(tpImp);
        const Documento d =
            danfe(notaAlterada(pasta, QStringLiteral("venda_um_item.xml"),
                               {{QStringLiteral("<dest><CNPJ>11222333000181</CNPJ>"),
                                 QStringLiteral("<dest><idEstrangeiro>AR30712345674</idEstrangeiro>")},
                                {QStringLiteral("<tpImp>1</tpImp>"),
                                 QStringLiteral("<tpImp>") + QLatin1String(tpImp) + QStringLiteral("</tpImp>")}}));
        EXPECT_TRUE(sobTitulo(d, 1, QStringLiteral("CNPJ/CPF"), QStringLiteral("AR30712345674")));
    }
}
