// CarregaFCI: the FCI file of an NF-e's items, byte for byte against its golden file,
// the unit map and the call's failures.
#include "apoio_lumidoc.h"
#include "docprint/arquivo_fci.h"
#include "docprint/carrega_fci.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumidoc;
using namespace lumidoc::teste;

namespace {

class ChamadaFCI : public ::testing::Test {
protected:
    void SetUp() override { config.definir(configuracaoPadrao()); }

    // The one-item sale with two more items: a 7 % interstate sale of an imported
    // good and an item of situation 40, with their GTINs.
    QString tresItens()
    {
        const QByteArray xml = lerNota(QStringLiteral("venda_um_item.xml"));
        const QRegularExpression det(QStringLiteral("<det nItem=\"1\">.*</det>"));
        const QString um = det.match(QString::fromUtf8(xml)).captured(0);
        QString dois = um;
        dois.replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"2\""))
            .replace(QStringLiteral("ACU-0001"), QStringLiteral("MOT-0002"))
            .replace(QStringLiteral("Açúcar cristal especial"), QStringLiteral("Motor elétrico ½ cv"))
            .replace(QStringLiteral("<cEANTrib></cEANTrib>"), QStringLiteral("<cEANTrib>7891234567895</cEANTrib>"))
            .replace(QStringLiteral("<uCom>SC</uCom>"), QStringLiteral("<uCom>UN</uCom>"))
            .replace(QStringLiteral("<vUnCom>125.5000000000</vUnCom>"), QStringLiteral("<vUnCom>1234.5</vUnCom>"))
            .replace(QStringLiteral("<orig>0</orig><CST>00</CST>"), QStringLiteral("<orig>3</orig><CST>00</CST>"));
        QString tres = um;
        tres.replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"3\""))
            .replace(QStringLiteral("ACU-0001"), QStringLiteral("BOM-0003"))
            .replace(QStringLiteral("Açúcar cristal especial"), QStringLiteral("Bomba d'água São Paulo"))
            .replace(QStringLiteral("<uCom>SC</uCom>"), QStringLiteral("<uCom>un</uCom>"))
            .replace(QStringLiteral("<vUnCom>125.5000000000</vUnCom>"), QStringLiteral("<vUnCom>0.005</vUnCom>"))
            .replace(QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1200.00</vBC><pICMS>18.00"
                                    "</pICMS><vICMS>216.00</vICMS></ICMS00>"),
                     QStringLiteral("<ICMS40><orig>5</orig><CST>40</CST></ICMS40>"));
        return notaAlterada(pasta, QStringLiteral("venda_um_item.xml"), {{um, um + dois + tres}});
    }
    QByteArray ler(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir pasta;
    RegistroTeste config;
    ui::teste::Roteiro roteiro;
};

TEST_F(ChamadaFCI, TresItensDaoQuinzeLinhasNoLeiauteDoPrograma)
{
    QFile mapa(pasta.filePath(QStringLiteral("unidades.txt")));
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly));
    mapa.write("\r\nSC = SACO\r\nUN=UNID\r\nUN = OUTRA\r\n");
    mapa.close();
    QMap<QString, QString> valores = configuracaoPadrao();
    valores.insert(QStringLiteral("PathFciUnd"), mapa.fileName());
    config.definir(valores);

    const QString destino = pasta.filePath(QStringLiteral("fci.txt"));
    ASSERT_TRUE(CarregaFCI(tresItens(), destino, config.registro()));
    const QByteArray bytes = ler(destino);
    // It names the declarant: readable by the user alone.
    EXPECT_EQ(QFile::permissions(destino), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(bytes, lerNota(QStringLiteral("fci_tres_itens.txt"))); // byte for byte, its mark included
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), 15);
    // Issuer's street, number, complement and district run together, as the NF-e gives them.
    EXPECT_EQ(linhas[2], QStringLiteral("0010|12345678000195|Indústria e Comércio São Luís Ltda|110042490114|Avenida "
                                        "Paulista1500Conjunto 12Bela Vista|01310200|São Paulo|SP"));
    // The unit value as the exit value; no parcel nor content the NF-e could give.
    EXPECT_EQ(linhas[5], QStringLiteral("5020|Açúcar cristal especial|17019900|ACU-0001||SACO|125,50|0,00|0,00"));
    EXPECT_EQ(linhas[6],
              QStringLiteral("5020|Motor elétrico ½ cv|17019900|MOT-0002|7891234567895|UNID|1234,50|0,00|0,00"));
    EXPECT_EQ(linhas[7], QStringLiteral("5020|Bomba d'água São Paulo|17019900|BOM-0003||un|0,01|0,00|0,00"));
    EXPECT_EQ(linhas[8], QStringLiteral("5990|5"));
    EXPECT_EQ(linhas[12], QStringLiteral("9900|5020|3"));
    EXPECT_EQ(linhas[14], QStringLiteral("9999|15"));
    EXPECT_EQ(roteiro.pendentes(), 0);
}

TEST_F(ChamadaFCI, MapaDeUnidades)
{
    EXPECT_EQ(LookupFciUnit(QStringLiteral("UN"), config.registro()), QStringLiteral("UN")); // no map: no message
    QMap<QString, QString> valores = configuracaoPadrao();
    valores.insert(QStringLiteral("PathFciUnd"), pasta.filePath(QStringLiteral("nao-existe.txt")));
    config.definir(valores);
    roteiro.esperarMensagem(QStringLiteral("PATH FCI - COVERTE UNIDADE NÃO ENCONTRADO\rParametro 'PathFciUnd'.\r")
                            + pasta.filePath(QStringLiteral("nao-existe.txt")));
    EXPECT_EQ(LookupFciUnit(QStringLiteral("UN"), config.registro()), QStringLiteral("UN"));
}

TEST_F(ChamadaFCI, FalhasTerminamFalsasSemArquivo)
{
    const QString ausente = pasta.filePath(QStringLiteral("nao-existe.xml"));
    roteiro.esperarMensagem(QStringLiteral("NF-e inexistente!\r") + ausente).comIcone(ui::Icone::Exclamacao);
    EXPECT_FALSE(CarregaFCI(ausente, pasta.filePath(QStringLiteral("a.txt")), config.registro()));

    const QString destino = pasta.filePath(QStringLiteral("sem-pasta/fci.txt"));
    roteiro.esperarMensagemContendo(QStringLiteral("Ocorreu um erro inesperado!\r"));
    EXPECT_FALSE(CarregaFCI(nota(QStringLiteral("venda_um_item.xml")), destino, config.registro()));
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("a.txt"))));
}

// The NF-e itself, named directly or through a link, is never overwritten.
TEST_F(ChamadaFCI, SaidaQueEAPropriaNotaRecusadaSemTocarNela)
{
    const QString xml = tresItens();
    const QByteArray antes = ler(xml);
    const QString link = pasta.filePath(QStringLiteral("link-para-a-nota.txt"));
    ASSERT_TRUE(QFile::link(xml, link));
    for (const QString& destino : {xml, link}) {
        SCOPED_TRACE(destino.toStdString());
        roteiro.esperarMensagem(QStringLiteral("O arquivo FCI não pode ser o próprio arquivo da NF-e!\r") + destino)
            .comIcone(ui::Icone::Exclamacao);
        EXPECT_FALSE(CarregaFCI(xml, destino, config.registro()));
        EXPECT_EQ(ler(xml), antes);
    }
    EXPECT_EQ(roteiro.pendentes(), 0);
}

// A "|" or a line break in a product's name stays out of the record's fields: the
// record keeps its nine fields and the file its fifteen lines.
TEST_F(ChamadaFCI, SeparadorEQuebraDeLinhaNoTextoNaoDeslocamCampos)
{
    const QString xml = notaAlterada(pasta, QStringLiteral("venda_um_item.xml"),
                                     {{QStringLiteral("Açúcar cristal especial"),
                                       QStringLiteral("Açúcar | cristal&#13;&#10;especial\nSão Paulo")}});
    const QString destino = pasta.filePath(QStringLiteral("fci.txt"));
    ASSERT_TRUE(CarregaFCI(xml, destino, config.registro()));
    const QStringList linhas =
        QString::fromUtf8(ler(destino).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 13);
    EXPECT_EQ(linhas[5],
              QStringLiteral("5020|Açúcar cristal especial São Paulo|17019900|ACU-0001||SC|125,50|0,00|0,00"));
    EXPECT_EQ(linhas[5].count(u'|'), 8);
    EXPECT_EQ(linhas.last(), QStringLiteral("9999|13"));
}

} // namespace
