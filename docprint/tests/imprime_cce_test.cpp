#include "apoio_lumidoc.h"
#include "docprint/imprime_cce.h"
#include "platform/report/tests/apoio.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumidoc;
using namespace lumidoc::teste;

namespace {

const QString kChave = QStringLiteral("35140611222333000181550010000005121000005120");

// A CC-e event distribution file as the component writes it.
QByteArray eventoCCe(const QString& cStat, const QString& tpAmb, const QString& correcao, const QString& dhReg,
                     bool comProtocolo = true)
{
    const QByteArray ret = "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + tpAmb.toUtf8()
                           + "</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>" + cStat.toUtf8()
                           + "</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + kChave.toUtf8()
                           + "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>"
                           + dhReg.toUtf8() + "</dhRegEvento>"
                           + (comProtocolo ? QByteArray("<nProt>135140001234567</nProt>") : QByteArray())
                           + "</infEvento></retEvento>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110"
           + kChave.toUtf8() + "01\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb.toUtf8()
           + "</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kChave.toUtf8()
           + "</chNFe><dhEvento>2014-06-10T15:30:12-03:00</dhEvento><tpEvento>110110</tpEvento>"
             "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de "
             "Correção</descEvento><xCorrecao>"
           + correcao.toUtf8().replace("&", "&amp;") + "</xCorrecao></detEvento></infEvento></evento>" + ret
           + "</procEventoNFe>";
}

class ChamadaCCe : public ::testing::Test {
protected:
    void SetUp() override
    {
        report::teste::garantirAplicacao();
        config.definir(configuracaoPadrao());
    }
    QString gravar(const QByteArray& conteudo, const QString& nome = QStringLiteral("110110-evento.xml"))
    {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    bool chamar(const QString& xml, int tipo, std::optional<QString> pdf = std::nullopt)
    {
        return ImprimeCCe(PedidoCCe{xml, pdf, tipo}, config.registro(), saida);
    }
    void esperarAviso(const QString& texto)
    {
        roteiro.esperarMensagem(texto).comIcone(ui::Icone::Exclamacao).comTitulo(QStringLiteral("Lumidoc"));
    }

    QTemporaryDir pasta;
    RegistroTeste config;
    ui::teste::Roteiro roteiro;
    SaidaGravada saida;
};

} // namespace

TEST_F(ChamadaCCe, RegistroDaCartaComCamposCalculadosECortes)
{
    struct Caso {
        const char* cStat;
        const char* status;
    } casos[] = {{"135", "Evento registrado e vinculado a NF-e"},
                 {"136", "Evento registrado, mas não vinculado a NF-e"},
                 {"128", "Lote de Evento Processado"},
                 {"573", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        RegistroCCe r;
        ASSERT_TRUE(lerRegistroCCe(gravar(eventoCCe(QLatin1String(c.cStat), QStringLiteral("2"), QString(1200, u'x'),
                                                    QStringLiteral("2014-07-25T10:30:00-03:00"))),
                                   r, nullptr));
        EXPECT_EQ(r.calcStatus, QString::fromUtf8(c.status));
        EXPECT_EQ(r.xCorrecao.size(), 1000);
        EXPECT_EQ(r.calcdhEvento, QStringLiteral("25/07/2014  10:30:00"));
        EXPECT_EQ(r.calcModelo, QStringLiteral("55"));
        EXPECT_EQ(r.calcSerie, QStringLiteral("001"));
        EXPECT_EQ(r.calcNumNFe, QStringLiteral("000000512"));
        EXPECT_EQ(r.nProt, QStringLiteral("135140001234567"));
        EXPECT_EQ(r.nSeqEvento, QStringLiteral("1"));
    }
}

TEST_F(ChamadaCCe, FalhasComSuasMensagens)
{
    esperarAviso(QStringLiteral("CC-e inexistente!\r") + pasta.filePath(QStringLiteral("nenhum.xml")));
    EXPECT_FALSE(chamar(pasta.filePath(QStringLiteral("nenhum.xml")), kSaidaVisualizacao));
    // An NF-e file has the authorisation's protocol, not an event's.
    esperarAviso(
        QStringLiteral("Protocolo de evento não localizado no arquivo XML.\rVerifique se o arquivo escolhido para "
                       "impressão é o Arquivo de Evento de Distribuição."));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaVisualizacao));
    esperarAviso(
        QStringLiteral("Protocolo de evento não localizado no arquivo XML.\rVerifique se o arquivo escolhido para "
                       "impressão é o Arquivo de Evento de Distribuição."));
    EXPECT_FALSE(chamar(gravar(eventoCCe(QStringLiteral("135"), QStringLiteral("2"), QStringLiteral("Correção do CFOP"),
                                         QStringLiteral("2014-06-10T15:30:12-03:00"), false)),
                        kSaidaVisualizacao));
    // An entity declaration is outside XML the library does not expand.
    roteiro.esperarMensagemContendo(QStringLiteral("Ocorreu um erro inesperado!\r"));
    EXPECT_FALSE(
        chamar(gravar("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>"), kSaidaVisualizacao));
    EXPECT_TRUE(saida.visualizados.empty());
}

TEST_F(ChamadaCCe, SaidasEFaixaDeHomologacao)
{
    const QString homologacao = gravar(eventoCCe(QStringLiteral("135"), QStringLiteral("2"),
                                                 QStringLiteral("Onde se lê São Paulo leia-se Goiânia"),
                                                 QStringLiteral("2014-06-10T15:30:12-03:00")));
    EXPECT_TRUE(chamar(homologacao, kSaidaImpressora));
    ASSERT_EQ(saida.impressos.size(), 1u);
    EXPECT_TRUE(saida.impressos[0].textos().contains(QStringLiteral("HOMOLOGAÇÃO")));
    EXPECT_TRUE(chamar(homologacao, kSaidaVisualizacao));
    ASSERT_EQ(saida.visualizados.size(), 1u);
    const QString producao =
        gravar(eventoCCe(QStringLiteral("135"), QStringLiteral("1"), QStringLiteral("Correção do CFOP"),
                         QStringLiteral("2014-06-10T15:30:12-03:00")),
               QStringLiteral("producao.xml"));
    EXPECT_TRUE(chamar(producao, kSaidaVisualizacao));
    EXPECT_FALSE(saida.visualizados[1].textos().contains(QStringLiteral("HOMOLOGAÇÃO")));
    EXPECT_EQ(saida.visualizados[1].quantidadePaginas(), 1);
    // Another kind outputs nothing.
    EXPECT_TRUE(chamar(producao, 7));
    EXPECT_EQ(saida.visualizados.size(), 2u);
    // Without a PDF path the save dialog asks; cancelled, nothing is written and true.
    roteiro.esperarArquivoSalvar(QString());
    EXPECT_TRUE(chamar(producao, kSaidaPdf));
}

TEST_F(ChamadaCCe, PdfLegivel)
{
    EXIGIR_FERRAMENTA("pdftotext");
    const QString xml = gravar(eventoCCe(QStringLiteral("135"), QStringLiteral("2"),
                                         QStringLiteral("Onde se lê Rua São João leia-se Av. Goiânia & Cia"),
                                         QStringLiteral("2014-06-10T15:30:12-03:00")));
    const QString pdf = pasta.filePath(QStringLiteral("CCe00051201.pdf"));
    ASSERT_TRUE(chamar(xml, kSaidaPdf, pdf));
    // The layout's double blanks may come back as one.
    const QString texto = report::teste::textoDoPdf(pdf).simplified();
    for (const char* t :
         {"Carta de Correção Eletrônica", "HOMOLOGAÇÃO", "135140001234567", "10/06/2014  15:30:12",
          "Evento registrado e vinculado a NF-e", "Onde se lê Rua São João leia-se Av. Goiânia & Cia", "000000512",
          "Condições de Uso:", "A carta  de correção mais recente substitui as anteriores."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t).simplified())) << t << "\n" << texto.toStdString();
}

// A letter of 1,000 capitals grows the correction's frame over its lines, and the
// observation moves below it instead of being overprinted; the cells' titles print at
// the letter's 13 units.
TEST(LeiauteCCe, CorrecaoLongaEmpurraAObservacaoETitulosDasCelulasEm13)
{
    report::teste::garantirAplicacao();
    const auto montar = [](const QString& correcao) {
        RegistroCCe c;
        c.chNFe = kChave;
        c.tpAmb = QStringLiteral("1");
        c.nSeqEvento = QStringLiteral("1");
        c.cStat = QStringLiteral("135");
        c.nProt = QStringLiteral("135140001234567");
        c.xCorrecao = correcao;
        return montarCCe(c, QImage(), false);
    };
    struct Medidas {
        double fimCorrecao = 0, topoObservacao = -1, fimMoldura = 0;
        QMap<QString, double> titulos;
    };
    const auto medir = [](const report::Documento& d) {
        Medidas m;
        std::vector<const report::Texto*> textos;
        double topoTituloCorrecao = -1;
        for (const report::Bloco& b : d.paginas.at(0).blocos)
            for (const report::Primitiva& p : b.itens)
                if (const auto* t = std::get_if<report::Texto>(&p)) {
                    textos.push_back(t);
                    m.titulos.insert(t->texto, t->fonte.tamanho);
                    if (t->texto == QStringLiteral("Correção Solicitada:")) topoTituloCorrecao = t->caixa.top();
                    if (t->texto == QStringLiteral("Observação: ")) m.topoObservacao = t->caixa.top();
                }
        // The correction's lines: the 15-unit texts between its title and the observation.
        for (const report::Texto* t : textos)
            if (t->fonte.tamanho == 15 * 0.75 && t->caixa.top() > topoTituloCorrecao
                && !t->texto.startsWith(QStringLiteral("A carta")))
                m.fimCorrecao = std::max(m.fimCorrecao, t->caixa.bottom());
        for (const report::Bloco& b : d.paginas.at(0).blocos)
            for (const report::Primitiva& p : b.itens)
                if (const auto* c = std::get_if<report::Caixa>(&p))
                    if (c->retangulo.top() > topoTituloCorrecao && c->retangulo.top() < m.fimCorrecao)
                        m.fimMoldura = std::max(m.fimMoldura, c->retangulo.bottom());
        return m;
    };
    const Medidas curta = medir(montar(QStringLiteral("ONDE SE LÊ RUA SÃO JOÃO LEIA-SE AVENIDA GOIÂNIA")));
    const QString longa =
        QStringLiteral("ONDE SE LÊ RUA SÃO JOÃO, LEIA-SE AVENIDA GOIÂNIA, QUADRA 12; ").repeated(20).left(1000);
    const report::Documento d = montar(longa);
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const Medidas m = medir(d);
    ASSERT_GT(m.topoObservacao, 0);
    EXPECT_GT(m.fimCorrecao, curta.topoObservacao); // the letter reaches where the observation stood
    EXPECT_LE(m.fimCorrecao, m.fimMoldura);         // inside its frame
    EXPECT_LT(m.fimMoldura, m.topoObservacao);      // and the observation below it
    EXPECT_LT(curta.fimMoldura, curta.topoObservacao);
    EXPECT_GT(m.topoObservacao, curta.topoObservacao);
    for (const char* titulo : {"Modelo:", "Série: ", "Número da NF-e: ", "Sequencial:", "Status Resposta: ",
                               "Data/Hora Evento: ", "Protocolo: "})
        EXPECT_DOUBLE_EQ(m.titulos.value(QString::fromUtf8(titulo)), 13 * 0.75) << titulo;
}
