#include "apoio_lumidoc.h"
#include "docprint/imprime_danfe.h"
#include "platform/nfe/tests/alocacoes_libxml.h"
#include "platform/report/tests/apoio.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumidoc;
using namespace lumidoc::teste;

namespace {

class ChamadaDanfe : public ::testing::Test {
protected:
    void SetUp() override
    {
        report::teste::garantirAplicacao();
        config.definir(configuracaoPadrao());
    }

    bool chamar(const QString& xml, int tipo = kSaidaPdf, std::optional<QString> pdf = std::nullopt,
                bool contingencia = false)
    {
        PedidoDanfe p;
        p.xml = xml;
        p.tipoSaida = tipo;
        p.pdf = pdf ? pdf : std::optional<QString>(pasta.filePath(QStringLiteral("danfe.pdf")));
        p.contingencia = contingencia;
        return ImprimeDanfe(p, config.registro(), saida);
    }
    QString pdf() const { return pasta.filePath(QStringLiteral("danfe.pdf")); }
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

// Each failure of the table ends the call false after its message; nothing is
// thrown and no file is written.
TEST_F(ChamadaDanfe, TabelaDeFalhas)
{
    const QString semArquivo = pasta.filePath(QStringLiteral("nao-existe.xml"));
    esperarAviso(QStringLiteral("NF-e inexistente!\r") + semArquivo);
    EXPECT_FALSE(chamar(semArquivo));

    // A blank path asks for the file, starting in PathPrincipal\nfe; cancelled, the empty path is missing.
    config.definir(
        {{QStringLiteral("DanfeLogo"), QString()}, {QStringLiteral("PathPrincipal"), QStringLiteral("/srv/nfe-app")}});
    roteiro.esperarArquivoAbrir(QString());
    esperarAviso(QStringLiteral("NF-e inexistente!\r"));
    EXPECT_FALSE(chamar(QStringLiteral("   ")));
    EXPECT_EQ(roteiro.avisos().at(1).pasta, QStringLiteral("/srv/nfe-app/nfe"));
    EXPECT_EQ(roteiro.avisos().at(1).filtro, QStringLiteral("Arquivos XML (*.xml)"));
    config.definir(configuracaoPadrao());

    const QString evento = pasta.filePath(QStringLiteral("evento.xml"));
    QFile f(evento);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"/>");
    f.close();
    esperarAviso(
        QStringLiteral("Não foram encontrados dados para emissão do DANFE.\rVocê deve emitir o DANFE através do "
                       "Arquivo de Distribuição (..\\nfe\\arquivos\\procNFe)."));
    EXPECT_FALSE(chamar(evento));

    // A bare NFe has no authorisation protocol.
    esperarAviso(QStringLiteral(
        "Protocolo de autorização de uso não localizado neste XML!\rA emissão do DANFE será cancelada."));
    EXPECT_FALSE(chamar(nota(QStringLiteral("contingencia_fsda.xml"))));

    esperarAviso(QStringLiteral(
        "Tipo de emissão incompatível com informado no XML.\rVerificar valor '1' da tag 'tpEmis' que deve ser: \r"
        "2 – Contingência FS – emissão em contingência com impressão do DANFE em Formulário de Segurança;\r"
        "4 – Contingência DPEC – Emissão da NF-e com Prévio Registro da DPEC no Ambiente Nacional (DPEC emitida "
        "anteriormente com informações desta nota);\r"
        "5 – Contingência FS-DA - emissão em contingência com impressão do DANFE em Formulário de Segurança para "
        "Impressão de "
        "Documento Auxiliar de Documento FiscalEletrônico (FS-DA)."));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaPdf, std::nullopt, true));

    // Malformed XML, an unreadable amount, a SizeFontObs that is no number, a missing logo.
    const QString quebrado = pasta.filePath(QStringLiteral("quebrado.xml"));
    QFile q(quebrado);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("<nfeProc><NFe>");
    q.close();
    roteiro.esperarMensagemContendo(QStringLiteral("Ocorreu um erro inesperado!\rXML inválido"));
    EXPECT_FALSE(chamar(quebrado));
    roteiro.esperarMensagemContendo(
        QStringLiteral("Ocorreu um erro inesperado!\rFalha na conversão para valor currency.\r"
                       "Campo: ClientDsProvidervNF\rvlString: 1260,00\r"));
    EXPECT_FALSE(chamar(notaAlterada(pasta, QStringLiteral("venda_um_item.xml"),
                                     {{QStringLiteral("<vNF>1260.00</vNF>"), QStringLiteral("<vNF>1260,00</vNF>")}})));
    config.definir({{QStringLiteral("DanfeLogo"), QString()}, {QStringLiteral("SizeFontObs"), QStringLiteral("cinco")}});
    roteiro.esperarMensagem(
        QStringLiteral("Ocorreu um erro inesperado!\r'cinco' não é um número inteiro válido (SizeFontObs)."));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml"))));
    config.definir({{QStringLiteral("DanfeLogo"), pasta.filePath(QStringLiteral("logo.jpg"))}});
    roteiro.esperarMensagem(QStringLiteral("Ocorreu um erro inesperado!\rLogotipo não encontrado: ")
                            + pasta.filePath(QStringLiteral("logo.jpg")));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml"))));

    // Every message is a warning with one OK button.
    for (const ui::Aviso& a : roteiro.avisos())
        if (a.tipo == ui::TipoAviso::Mensagem) {
            EXPECT_EQ(a.icone, ui::Icone::Exclamacao) << a.texto.toStdString();
            EXPECT_EQ(a.botoes, ui::Botoes::Ok);
        }
    EXPECT_FALSE(QFile::exists(pdf()));
}

// Output kind 4 used to output nothing and still report success.
TEST_F(ChamadaDanfe, TipoDeSaidaDesconhecidoFalha)
{
    for (int tipo : {0, 4, -1}) {
        esperarAviso(
            QStringLiteral("Tipo de saída inválido: %1.\rInforme 1 (impressora), 2 (arquivo PDF) ou 3 (visualização).")
                .arg(tipo));
        EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml")), tipo));
    }
    EXPECT_TRUE(saida.impressos.empty());
    EXPECT_TRUE(saida.visualizados.empty());
    EXPECT_FALSE(QFile::exists(pdf()));
}

// A denied NF-e's distribution file carries a protocol number too: only an authorisation
// (100, or 150 out of time) prints a DANFE.
TEST_F(ChamadaDanfe, SoProtocoloDeAutorizacaoImprime)
{
    const QString autorizado = QStringLiteral("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>");
    const struct {
        const char* situacao;
        bool imprime;
    } casos[] = {{"<cStat>150</cStat><xMotivo>Autorizado o uso da NF-e, autorização fora de prazo</xMotivo>", true},
                 {"<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatário</xMotivo>", false},
                 {"<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo>", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        QFile::remove(pdf());
        const QString xml =
            notaAlterada(pasta, QStringLiteral("venda_um_item.xml"), {{autorizado, QString::fromUtf8(c.situacao)}});
        if (!c.imprime) {
            const QString s = QString::fromUtf8(c.situacao);
            const QString codigo = s.mid(7, 3), motivo = s.section(QStringLiteral("<xMotivo>"), 1).section(u'<', 0, 0);
            esperarAviso(QStringLiteral("O protocolo deste XML não é de autorização de uso (") + codigo
                         + QStringLiteral(" - ") + motivo + QStringLiteral(").\rA emissão do DANFE será cancelada."));
        }
        EXPECT_EQ(chamar(xml), c.imprime);
        EXPECT_EQ(QFile::exists(pdf()), c.imprime);
    }
}

// The protocol of another NF-e (NF-e 1235 of the same issuer) authorises nothing of this one.
TEST_F(ChamadaDanfe, ProtocoloDeOutraChaveNaoImprime)
{
    const QString chave = QStringLiteral("35160312345678000195550010000012341000123454");
    const QString outra = QStringLiteral("35160312345678000195550010000012351000123451");
    const QString xml = notaAlterada(pasta, QStringLiteral("venda_um_item.xml"),
                                     {{QStringLiteral("<chNFe>") + chave, QStringLiteral("<chNFe>") + outra}});
    esperarAviso(QStringLiteral("O protocolo deste XML é da chave ") + outra + QStringLiteral(", não da NF-e ") + chave
                 + QStringLiteral(".\rA emissão do DANFE será cancelada."));
    EXPECT_FALSE(chamar(xml));
    EXPECT_FALSE(QFile::exists(pdf()));
    // The protocol of its own key prints.
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_um_item.xml"))));
    EXPECT_TRUE(QFile::exists(pdf()));
}

TEST_F(ChamadaDanfe, SaidasImpressoraVisualizacaoEPdf)
{
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaImpressora));
    ASSERT_EQ(saida.impressos.size(), 1u);
    EXPECT_EQ(saida.impressos[0].quantidadePaginas(), 1);
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaVisualizacao));
    ASSERT_EQ(saida.visualizados.size(), 1u);
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_um_item.xml"))));
    EXPECT_GT(QFile(pdf()).size(), 1000);

    // No PDF path: a plain box, then the save dialog preset to the XML; cancelled, nothing written and true.
    roteiro.esperarMensagem(QStringLiteral("Path para gerar arquivo PDF não definido.")).comIcone(ui::Icone::Nenhum);
    roteiro.esperarArquivoSalvar(QString());
    PedidoDanfe p;
    p.xml = nota(QStringLiteral("venda_um_item.xml"));
    p.tipoSaida = kSaidaPdf;
    EXPECT_TRUE(ImprimeDanfe(p, config.registro(), saida));
    EXPECT_EQ(roteiro.avisos().last().titulo, QStringLiteral("Salvar NF-e em PDF"));
    EXPECT_EQ(roteiro.avisos().last().pasta, p.xml);
    EXPECT_EQ(roteiro.avisos().last().filtro, QStringLiteral("Arquivos PDF (*.pdf)"));
    roteiro.esperarMensagem(QStringLiteral("Path para gerar arquivo PDF não definido."));
    roteiro.esperarArquivoSalvar(pasta.filePath(QStringLiteral("escolhido")));
    EXPECT_TRUE(ImprimeDanfe(p, config.registro(), saida));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("escolhido.pdf"))));

    // An empty path is a path: writing there fails.
    roteiro.esperarMensagemContendo(QStringLiteral("Ocorreu um erro inesperado!\r"));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaPdf, QString()));
}

// The distribution file is never the PDF's destination, by any name; it stays as it was.
TEST_F(ChamadaDanfe, PdfNoLugarDoProprioXmlEhRecusado)
{
    const QString xml = pasta.filePath(QStringLiteral("35240311222333000181550010000000071000000070-procNFe.xml"));
    ASSERT_TRUE(QFile::copy(nota(QStringLiteral("venda_um_item.xml")), xml));
    const QByteArray original = lerNota(QStringLiteral("venda_um_item.xml"));
    const QString simbolico = pasta.filePath(QStringLiteral("simbolico.pdf"));
    const QString fisico = pasta.filePath(QStringLiteral("fisico.pdf"));
    ASSERT_TRUE(QFile::link(xml, simbolico));
    ASSERT_EQ(::link(QFile::encodeName(xml).constData(), QFile::encodeName(fisico).constData()), 0);
    for (const QString& destino :
         {xml, simbolico, fisico, pasta.path() + QStringLiteral("/./") + QFileInfo(xml).fileName()}) {
        SCOPED_TRACE(destino.toStdString());
        esperarAviso(QStringLiteral("O arquivo PDF não pode ser o próprio arquivo da NF-e!\r") + destino);
        EXPECT_FALSE(chamar(xml, kSaidaPdf, destino));
    }
    // The save dialog starts on the XML itself: taken as it is, it is refused too.
    roteiro.esperarMensagem(QStringLiteral("Path para gerar arquivo PDF não definido.")).comIcone(ui::Icone::Nenhum);
    roteiro.esperarArquivoSalvar(xml);
    esperarAviso(QStringLiteral("O arquivo PDF não pode ser o próprio arquivo da NF-e!\r") + xml);
    PedidoDanfe p;
    p.xml = xml;
    p.tipoSaida = kSaidaPdf;
    EXPECT_FALSE(ImprimeDanfe(p, config.registro(), saida));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

// Outside XML past its bounds is refused before the parser spends time on it, and
// a FIFO in the NF-e's place is refused without waiting for a writer.
TEST_F(ChamadaDanfe, XmlForaDosLimitesOuQueNaoEArquivoComumEhRecusado)
{
    const QByteArray atributos = [] {
        QByteArray a = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe";
        for (int i = 0; i < 40000; ++i) a += " a" + QByteArray::number(i) + "=\"1\"";
        return a + "/></nfeProc>";
    }();
    const QString bomba = pasta.filePath(QStringLiteral("atributos.xml"));
    QFile f(bomba);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(atributos);
    f.close();
    roteiro.esperarMensagem(QStringLiteral(
        "Ocorreu um erro inesperado!\rXML recusado: um elemento do documento tem mais de 64 atributos."));
    {
        const nfeservice::teste::AlocacoesLibxml alocacoes;
        EXPECT_FALSE(chamar(bomba));
        EXPECT_EQ(alocacoes.bytes(), 0) << "o documento chegou ao analisador";
    }

    const QString fila = pasta.filePath(QStringLiteral("fila.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    esperarAviso(QStringLiteral("NF-e inexistente!\r") + fila);
    EXPECT_FALSE(chamar(fila));
    EXPECT_FALSE(QFile::exists(pdf()));
}

// A missing key gives every default, with one warning per setting read.
TEST_F(ChamadaDanfe, ChaveAusenteUsaOsPadroes)
{
    config.registro().apagarChave(QStringLiteral("nfe"));
    const QString aviso = QStringLiteral(
        "ATENÇÃO! Não foi encontrado a chave de registro.\rIsto pode causar serios problemas de configuração.");
    // TotalizarCfop, DanfeLogo, FormatoItemQtd, FormatoItemUnt, DanfeCanhoto, DanfeTpDesc, TotalizadorPisCofins, SizeFontObs
    for (int i = 0; i < 8; ++i) roteiro.esperarMensagem(aviso).comIcone(ui::Icone::Exclamacao);
    // and the default logo, \nfe\logo.jpg, is not there
    roteiro.esperarMensagem(QStringLiteral("Ocorreu um erro inesperado!\rLogotipo não encontrado: \\nfe\\logo.jpg"));
    EXPECT_FALSE(chamar(nota(QStringLiteral("venda_um_item.xml"))));
}

TEST_F(ChamadaDanfe, ValorQueNaoETextoAvisadoEPadraoUsado)
{
    QFile f(config.registro().arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"({"nfe": {"DanfeLogo": "", "DanfeTpDesc": 2}})");
    f.close();
    roteiro.esperarMensagemContendo(
        QStringLiteral("Ocorreu um erro ao tentar localizar um parametro no arquivo de configuração!\r"
                       "Verifique se o arquivo de configuração existe e está configurado corretamente.\r"));
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_um_item.xml")), kSaidaVisualizacao));
    ASSERT_EQ(saida.visualizados.size(), 1u);
    EXPECT_TRUE(saida.visualizados[0].textos().contains(QStringLiteral("Desc.(%)")));
}

TEST_F(ChamadaDanfe, DpecComNumeroDeRegistroCortadoEm255)
{
    PedidoDanfe p;
    p.xml = nota(QStringLiteral("contingencia_dpec.xml"));
    p.tipoSaida = kSaidaVisualizacao;
    p.registroDpec = QString(255, QLatin1Char('7')) + QString(45, QLatin1Char('9'));
    EXPECT_TRUE(ImprimeDPEC(p, config.registro(), saida));
    ASSERT_EQ(saida.visualizados.size(), 1u);
    const report::Documento& d = saida.visualizados[0];
    const QStringList textos = d.textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("NÚMERO DE REGISTRO DPEC")));
    EXPECT_TRUE(textos.contains(QStringLiteral("DANFE impresso em contingência - DPEC")));
    bool achou = false;
    for (const QString& t : textos)
        if (t.startsWith(QStringLiteral("7777"))) {
            achou = true;
            EXPECT_FALSE(t.contains(QLatin1Char('9')));
        }
    EXPECT_TRUE(achou);
}

// The call never touches the process locale, whatever the caller set.
TEST_F(ChamadaDanfe, LocaleDoProcessoIntocado)
{
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    const std::string meu = std::setlocale(LC_ALL, nullptr);
    EXPECT_TRUE(chamar(nota(QStringLiteral("venda_st_difal.xml"))));
    esperarAviso(QStringLiteral("NF-e inexistente!\r/nao/existe.xml"));
    EXPECT_FALSE(chamar(QStringLiteral("/nao/existe.xml")));
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), meu);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    std::setlocale(LC_ALL, antes.c_str());
}
