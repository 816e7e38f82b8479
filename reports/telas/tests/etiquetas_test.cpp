// Barcode labels: the four data files in this workstation's own folder (Windows-1252, CR LF), the
// workstation's label program started with its arguments and no shell, and, with no program, the
// labels laid out by the report engine with the bars decoded back from the PDF.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "common/globais.h"
#include "platform/report/tests/apoio.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "products/programa_etiqueta.h"
#include "reports/etiquetas.h"
#include "reports/telas/frmRelET.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace {

// CHV-1 "Chave Inglesa Ação" (Ferragens, EAN-13 7891234567895) and PAR-2 "Parafuso Philips" (Elétricos,
// no barcode).
class EtiquetasTeste : public relatorios::teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        TesteEstoqueRelatorio::SetUp();
        produto(850, QStringLiteral("CHV-1"), QStringLiteral("Chave Inglesa Ação"), 35);
        produto(851, QStringLiteral("PAR-2"), QStringLiteral("Parafuso Philips"), 0.2, 802);
        executar(QStringLiteral("UPDATE Produto SET CodigoBarra = '7891234567895' WHERE ProdutoID = 850"));
        produtos::definirArquivoEstacao(pasta_->filePath(QStringLiteral("estacao.ini")));
    }
    void TearDown() override
    {
        produtos::definirArquivoEstacao({});
        TesteEstoqueRelatorio::TearDown();
    }
    static QByteArray conteudo(const QString& pasta, const char* nome)
    {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Chooses the product and the quantity on the screen and confirms the print.
    void imprimir(frmRelET& f, const QString& produto, const QString& quantidade)
    {
        f.cmbProduto->definirTexto(QString());
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbProduto, produto));
        f.txtQuantidade->setText(quantidade);
        ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    }
};

TEST_F(EtiquetasTeste, ArquivosPorEstacaoEmAnsi)
{
    const QString pasta = relatorios::gfPastaEtiquetas();
    EXPECT_EQ(pasta, QDir(gsCaminhoRede).filePath(QStringLiteral("Temporarios/HD-TESTE-0001")));
    const QString nossa = gsNumeroHD;
    gsNumeroHD = QStringLiteral("HD/../OUTRA 2");
    const QString outra = relatorios::gfPastaEtiquetas();
    gsNumeroHD = nossa;
    EXPECT_EQ(outra, QDir(gsCaminhoRede).filePath(QStringLiteral("Temporarios/HD____OUTRA_2")));

    ASSERT_TRUE(relatorios::gfGravarArquivosEtiqueta(*relatorios::gfLerDadosEtiqueta(850), pasta).ok);
    ASSERT_TRUE(relatorios::gfGravarArquivosEtiqueta(*relatorios::gfLerDadosEtiqueta(851), outra).ok);
    EXPECT_EQ(conteudo(pasta, "grupo.txt"), QByteArray("Ferragens\r\n"));
    EXPECT_EQ(conteudo(pasta, "codigo.txt"), QByteArray("CHV-1\r\n"));
    EXPECT_EQ(conteudo(pasta, "descricao.txt"), QByteArray("Chave Inglesa A\xe7\xe3o\r\n"));
    EXPECT_EQ(conteudo(pasta, "barra.txt"), QByteArray("7891234567895\r\n"));
    // The other workstation's files are its own; a product without a barcode writes an empty line.
    EXPECT_EQ(conteudo(outra, "grupo.txt"), QByteArray("El\xe9tricos\r\n"));
    EXPECT_EQ(conteudo(outra, "barra.txt"), QByteArray("\r\n"));
    EXPECT_EQ(relatorios::gfArgumentosEtiquetas(pasta, 0),
              (QStringList{QDir(gsCaminhoRede).filePath(QStringLiteral("Modelos/CodigoBarra.agx")), pasta,
                           QStringLiteral("0")}));
}

TEST_F(EtiquetasTeste, ProgramaDaEstacaoRecebeArgumentosSemShell)
{
    // The label program: a script that records its arguments beside the data files.
    const QString programa = pasta_->filePath(QStringLiteral("etiquetas.sh"));
    {
        QFile s(programa);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$2/argumentos.tmp\" && mv \"$2/argumentos.tmp\" "
                "\"$2/argumentos.txt\"\n");
    }
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(produtos::gravarProgramaEtiqueta(programa, 1).ok);
    // A command line left in the shared company row is never run.
    executar(QStringLiteral("UPDATE Configuracao SET CaminhoExecutavelEtiqueta = 'touch /tmp/nunca-rodar'"));

    auto& f = ui::formulario<frmRelET>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Item de Estoque\" precisa ser escolhido na lista."));
    const QString pasta = relatorios::gfPastaEtiquetas();
    const QString argumentos = QDir(pasta).filePath(QStringLiteral("argumentos.txt"));
    for (const auto& [produto, quantidade, descricao] :
         {std::tuple{QStringLiteral("Chave Inglesa Ação"), QStringLiteral("3"),
                     QByteArray("Chave Inglesa A\xe7\xe3o\r\n")},
          {QStringLiteral("Parafuso Philips"), QStringLiteral("0"), QByteArray("Parafuso Philips\r\n")}}) {
        QFile::remove(argumentos);
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
        imprimir(f, produto, quantidade);
        EXPECT_EQ(roteiro().pendentes(), 0);
        // Printing again rewrites the files with the second product.
        EXPECT_EQ(conteudo(pasta, "descricao.txt"), descricao);
        // The program runs on its own and renames its file when done; the runner's limit for a
        // case catches one that never ends.
        while (!QFile::exists(argumentos)) QThread::msleep(20);
        EXPECT_EQ(conteudo(pasta, "argumentos.txt"),
                  (relatorios::gfModeloEtiquetas() + '\n' + pasta + '\n' + quantidade + '\n').toUtf8());
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/nunca-rodar")));
}

// A count below zero is refused before the question; nothing is written or printed.
TEST_F(EtiquetasTeste, QuantidadeNegativaRecusadaAntesDaPergunta)
{
    auto& f = ui::formulario<frmRelET>();
    ui::teste::mostrar(&f);
    f.cmbProduto->definirTexto(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbProduto, QStringLiteral("Chave Inglesa Ação")));
    ui::teste::substituirTexto(f.txtQuantidade, QStringLiteral("-3"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_TRUE(ui::servicos().textoRodape().contains(
        QStringLiteral("O campo \"Quantidade de Etiquetas\" não pode ser negativo.")));
    EXPECT_FALSE(QFile::exists(QDir(relatorios::gfPastaEtiquetas()).filePath(QStringLiteral("barra.txt"))));
}

TEST_F(EtiquetasTeste, SemProgramaImprimePeloRelatorioComZint)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelET>();
    ui::teste::mostrar(&f);
    const QString caminho = esperarImpressao(QStringLiteral("etiquetas.pdf"));
    imprimir(f, QStringLiteral("Chave Inglesa Ação"), QStringLiteral("2"));
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString texto = textoPdf(caminho);
    EXPECT_EQ(texto.count(QStringLiteral("Chave Inglesa Ação")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ferragens")));
    // No data files: the engine needs none.
    EXPECT_FALSE(QFile::exists(QDir(relatorios::gfPastaEtiquetas()).filePath(QStringLiteral("barra.txt"))));
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        // zbarimg reports equal symbols of one page once.
        const QStringList lidos = report::teste::barrasDoPdf(caminho);
        EXPECT_FALSE(lidos.isEmpty());
        for (const QString& l : lidos) EXPECT_EQ(l, QStringLiteral("EAN-13:7891234567895"));
    }
}

} // namespace
