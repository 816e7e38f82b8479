// The web-service address file: one environment's section, one block, the national
// blocks before it, nothing from the other environment, no reading past the end.
#include "nfe/enderecos_ws.h"

#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EnderecosWS : public ::testing::Test {
protected:
    void SetUp() override { arquivos::definirPastaPrograma(pasta.path()); }
    void TearDown() override { arquivos::definirPastaPrograma(QString()); }
    void gravar(const QString& texto) { ASSERT_TRUE(arquivos::gravarArquivoAnsi(pasta.filePath(QStringLiteral("vtl_ws310.prn")), texto)); }
    QTemporaryDir pasta;
};

const QString kArquivo = QStringLiteral(
    "Endereços dos serviços da NF-e 3.10\r\n"
    "#HOMOLOGAÇÃO\r\n"
    "(DPEC)\r\n"
    "NfeRecepcaoDPEC = https://hom.dpec/recepcao\r\n"
    "NfeConsultaDPEC = https://hom.dpec/consulta\r\n"
    "URLConsultaNFe = https://hom.consulta\r\n"
    "(AN)\r\n"
    "NfeConsultaDest = https://hom.an/dest\r\n"
    "linha sem igual\r\n"
    "NfeDownloadNF = https://hom.an/download\r\n"
    "(SVC-RS)\r\n"
    "NfeStatusServico = https://hom.svcrs/status\r\n"
    "#FIM\r\n"
    "(SP)\r\n"
    "NfeRecepcao =\r\n"
    "NfeStatusServico = https://hom.sp/status?a=b\r\n"
    "RecepcaoEvento = https://hom.sp/evento\r\n"
    "NFeAutorizacao = https://hom.sp/autorizacao\r\n"
    "NFeRetAutorizacao = https://hom.sp/retautorizacao\r\n"
    "NfeInutilizacao = https://hom.sp/inutilizacao\r\n"
    "(GO)\r\n"
    "NfeConsultaProtocolo = https://hom.sp/consulta\r\n"
    "#FIM\r\n"
    "#PRODUÇÃO\r\n"
    "(DPEC)\r\n"
    "NfeRecepcaoDPEC = https://prod.dpec/recepcao\r\n"
    "NfeConsultaDPEC = https://prod.dpec/consulta\r\n"
    "URLConsultaNFe = https://prod.consulta\r\n"
    "(SVC-AN)\r\n"
    "NfeStatusServico = https://prod.svcan/status\r\n"
    "#FIM\r\n"
    "(SP)\r\n"
    "NfeStatusServico = https://prod.sp/status\r\n"
    "#FIM\r\n");

TEST_F(EnderecosWS, BlocoDoEstadoComOsNacionaisDaMesmaSecao)
{
    gravar(kArquivo);
    const EnderecosWebService e = gfObterEnderecosWebService(QStringLiteral("SP"), QStringLiteral("Homologação"));
    EXPECT_EQ(e.NfeRecepcaoDPEC, QStringLiteral("https://hom.dpec/recepcao"));
    EXPECT_EQ(e.URLConsultaNFe, QStringLiteral("https://hom.consulta"));
    EXPECT_EQ(e.NfeConsultaDest, QStringLiteral("https://hom.an/dest"));
    EXPECT_EQ(e.NfeDownloadNF, QStringLiteral("https://hom.an/download"));
    EXPECT_EQ(e.NfeRecepcao, QString());
    EXPECT_EQ(e.NfeStatusServico, QStringLiteral("https://hom.sp/status?a=b"));
    EXPECT_EQ(e.NfeRecepcaoEvento, QStringLiteral("https://hom.sp/evento"));
    EXPECT_EQ(e.NFeManifestacao, QStringLiteral("https://hom.sp/evento"));
    EXPECT_EQ(e.NFeAutorizacao, QStringLiteral("https://hom.sp/autorizacao"));
    EXPECT_EQ(e.NFeRetAutorizacao, QStringLiteral("https://hom.sp/retautorizacao"));
    // The block header met inside is passed over; its address still counts.
    EXPECT_EQ(e.NfeConsultaProtocolo, QStringLiteral("https://hom.sp/consulta"));

    const EnderecosWebService p = gfObterEnderecosWebService(QStringLiteral("SP"), QStringLiteral("Produção"));
    EXPECT_EQ(p.NfeStatusServico, QStringLiteral("https://prod.sp/status"));
    EXPECT_EQ(p.NfeRecepcaoDPEC, QStringLiteral("https://prod.dpec/recepcao"));
    EXPECT_EQ(p.NfeConsultaDest, QString());
}

TEST_F(EnderecosWS, BlocosDeContingenciaPeloNome)
{
    gravar(kArquivo);
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SVC-RS"), QStringLiteral("Homologação")).NfeStatusServico,
              QStringLiteral("https://hom.svcrs/status"));
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SVC-AN"), QStringLiteral("Homologação")).NfeStatusServico, QString());
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SVC-AN"), QStringLiteral("Produção")).NfeStatusServico,
              QStringLiteral("https://prod.svcan/status"));
}

// A block missing from the section is not taken from the next environment's.
TEST_F(EnderecosWS, SecaoSemOBlocoNaoLeOutroAmbiente)
{
    gravar(kArquivo);
    const EnderecosWebService e = gfObterEnderecosWebService(QStringLiteral("RJ"), QStringLiteral("Homologação"));
    EXPECT_EQ(e.NfeStatusServico, QString());
    EXPECT_EQ(e.NfeRecepcaoDPEC, QStringLiteral("https://hom.dpec/recepcao"));
}

TEST_F(EnderecosWS, CabecalhoEmMinusculasOuArquivoTruncadoOuAusente)
{
    gravar(QStringLiteral("#Homologação\r\n(SP)\r\nNfeStatusServico = x\r\n#FIM\r\n"));
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SP"), QStringLiteral("Homologação")).NfeStatusServico, QString());
    gravar(QStringLiteral("#HOMOLOGAÇÃO\r\n(DPEC)\r\nNfeRecepcaoDPEC = https://a"));
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SP"), QStringLiteral("Homologação")).NfeRecepcaoDPEC, QStringLiteral("https://a"));
    QFile::remove(pasta.filePath(QStringLiteral("vtl_ws310.prn")));
    EXPECT_EQ(gfObterEnderecosWebService(QStringLiteral("SP"), QStringLiteral("Homologação")).NfeStatusServico, QString());
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("vtl_ws310.prn"))));
}

} // namespace
