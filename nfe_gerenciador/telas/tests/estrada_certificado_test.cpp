// The NF-e road as a clerk takes it after installing: the test authority's own tool
// registers its client certificate and writes its addresses into the program folder;
// the NF-e parameters, opened from the manager's "Configurar", choose that certificate
// and take those addresses; then the sale's NF-e is generated, transmitted and
// consulted to "Autorizado" with nothing written by hand in the settings or folders.
#include "platform/nfe/servico/teste/ferramenta_autoridade.h"
#include "common/globais.h"
#include "nfe/telas/frmNFeValidar310.h"
#include "nfe/tests/apoio_nfe.h"
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "nfe_gerenciador/telas/registro_janelas_nfe.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/tests/dados_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/teste/nfe_exemplo.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "schema/fixture/janela_teste.h"

#include <QAbstractButton>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The comma expression registers the windows while statics are initialised, before any test runs.
// The constant exists only to make that call happen.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasNFe), true);

// Keeps the test authority's tool running as a separate process against the program folder, next
// to a database with an issuer and a scenario that can create sales. The serial read when the tool
// starts is what the test later expects in the parameters window.
class EstradaCertificado : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasEventosNFe();
        // Registered here for this fixture alone; TearDown removes it again.
        ui::registrarJanela<frmNFeValidar310>();
        nfegerenciador::teste::prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
        // The head office with its real address (the scenario's).
        executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
        // Must follow the DELETE above, because the scenario brings the address that replaces the
        // removed one.
        cenario = std::make_unique<nfe::teste::CenarioNFe>();
        // The certificate's holder is the issuer.
        executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = '11222333000181' WHERE PessoaID = 7"));
        // The schemas come with the installation.
        QDir(pastaPrograma()).mkpath(QStringLiteral("schemas"));
        // The folder is made first, since creating a link does not create its parents. Linking
        // avoids copying the schemas.
        QFile::link(sefaz::teste::pastaSchemas(), pastaPrograma() + QStringLiteral("/schemas/PL_008i2"));

        // Returns the client certificate's serial, or an empty string on failure; the tool's
        // output goes to saida and explains a failed start.
        serie = sefaz::teste::iniciarFerramentaAutoridade(autoridade, QStringLiteral(TV_FERRAMENTA_AUTORIDADE),
                                                          pastaPrograma(), saida);
        // A fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_FALSE(serie.isEmpty()) << saida.toStdString();
    }
    void TearDown() override
    {
        autoridade.terminate();
        // Waits up to five seconds for the tool to end, so it does not go on using the program
        // folder during the rest of the teardown.
        autoridade.waitForFinished(5000);
        ui::removerRegistroJanela(QStringLiteral("frmNFeValidar310"));
        // Released before the base, in the reverse of the order in which they were built.
        cenario.reset();
        TesteJanela::TearDown();
    }

    // Creates the sale to be invoiced and returns its transaction id, which the list key and the
    // database queries use afterwards.
    long venda()
    {
        using nfe::teste::Cabecalho;
        using nfe::teste::Linha;
        const long natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
        const long cliente =
            cenario->pessoa({QStringLiteral("Comércio Paulista Ltda"), 2, QStringLiteral("98765432000198"),
                             QStringLiteral("110.042.490.114"), QStringLiteral("compras@paulista.com.br")});
        Cabecalho c;
        c.pessoa = cliente;
        c.natureza = natureza;
        c.bairro = cenario->bairroSaoPaulo();
        c.colunas = {{QStringLiteral("Data"), gdtDataTrabalho}, {QStringLiteral("NotaFiscalTerceiro"), 0}};
        const long t = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("CAD-1"), QStringLiteral("Cadeira de escritório"),
                                     QStringLiteral("7891234567895"));
        l.natureza = natureza;
        // 2 x 350 gives the 700,00 that the printed DANFE is searched for.
        l.quantidade = 2;
        l.valorUnitario = 350;
        cenario->linha(t, l);
        return t;
    }

    // The modal job window the manager opens: activated, then "Continuar".
    void continuar(const QString& nome)
    {
        // Only scripts the next window, so it must be called before the click that opens it.
        roteiro().esperarModal(
            [this](QDialog& d) {
                // The job runs inside this call; its answer is read before the button below moves
                // on.
                static_cast<ui::Formulario&>(d).ativar();
                if (auto* r = d.findChild<QPlainTextEdit*>(QStringLiteral("txtRetorno"))) retorno = r->toPlainText();
                // Job windows report in one of two widgets. Where a window has both, this label
                // replaces the text read above.
                if (auto* r = d.findChild<QLabel*>(QStringLiteral("panMsg"))) retorno = r->text();
                d.findChild<QPushButton*>(QStringLiteral("btnProxima"))->click();
                return 0;
            },
            nome);
    }
    // The clerk stops the tool and starts it again; the serial it names.
    QString reiniciarFerramenta(const QStringList& outros = {})
    {
        // The same QProcess is used again, and it cannot be started while the earlier run is still
        // active.
        autoridade.terminate();
        autoridade.waitForFinished(5000);
        // Emptied so that later checks on the output see this run only.
        saida.clear();
        return sefaz::teste::iniciarFerramentaAutoridade(autoridade, QStringLiteral(TV_FERRAMENTA_AUTORIDADE),
                                                         pastaPrograma(), saida, outros);
    }
    QString enderecos() const
    {
        // A file that cannot be opened gives an empty string. Latin-1 turns each byte into one
        // character, so comparing two readings compares the files byte for byte.
        QFile f(pastaPrograma() + QStringLiteral("/vtl_ws310.prn"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    QString situacao(long t)
    {
        // Returned as text: 17 after generation, 18 after transmission, 19 once authorised.
        return texto(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    }

    QProcess autoridade;
    QString saida, serie, retorno; // what the last job window said
    // Held by pointer because it can only be built once the base setup has run, and must go before
    // the base teardown.
    std::unique_ptr<nfe::teste::CenarioNFe> cenario;
};

} // namespace

// One long run in which each stage needs the one before: parameters, restart of the tool, sale,
// generation, transmission, consultation, DANFE. The checks that guard a following stage are
// therefore mostly fatal.
TEST_F(EstradaCertificado, ParametrosComOCertificadoDaFerramentaAteAutorizado)
{
    ASSERT_TRUE(QFile::exists(pastaPrograma() + QStringLiteral("/vtl_ws310.prn")));
    auto& g = ui::formulario<frmNFeGerenciador>();
    ui::teste::mostrar(&g);
    g.ativar();

    // The outer window is scripted first; the certificate chooser, which opens from inside it, is
    // scripted within its handler.
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            ui::teste::mostrar(&j);
            j.ativar();
            ui::teste::clicar(static_cast<QAbstractButton*>(j.optAmbiente->opcao(0))); // homologation
            ui::teste::escolher(j.cmbTipoEmissao, 0);
            // The address must already be filled in and the warning hidden: nothing here types an
            // address.
            EXPECT_FALSE(j.txtNFeStatusServico->text().isEmpty());
            EXPECT_TRUE(j.lblAvisoEnderecos->isHidden()) << j.lblAvisoEnderecos->text().toStdString();
            roteiro().esperarModal(
                [this](QDialog& c) {
                    auto* lista = c.findChild<QTreeWidget*>(QStringLiteral("lstCertificados"));
                    // One entry is expected, and the serial check after the chooser closes
                    // confirms that it is the tool's certificate.
                    EXPECT_EQ(lista->topLevelItemCount(), 1);
                    lista->topLevelItem(0)->setSelected(true);
                    c.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                    return c.result();
                },
                QStringLiteral("frmNFeCertificado"));
            ui::teste::clicar(j.btnBuscarCertificado);
            EXPECT_EQ(j.txtNumeroCertificado->text(), serie);
            ui::teste::escolher(j.cmbComboTipoImpressao, 0);
            ui::teste::escolher(j.cmbDANFEDesconto, 0);
            ui::teste::escolher(j.cmbDANFECanhoto, 0);
            j.txtQuantidadeCasasProduto->setText(QStringLiteral("2"));
            j.txtUnitarioCasasProduto->setText(QStringLiteral("2"));
            j.txtTamanhoFonteDA->setText(QStringLiteral("6"));
            ui::teste::escolher(j.cmbSerie, 0);
            ui::teste::escolher(j.cmbFusoHorario, 0);
            j.txtDataHorVeraoInicio->definirTexto(QStringLiteral("03/11/2024"));
            j.txtDataHorVeraoFinal->definirTexto(QStringLiteral("16/02/2025"));
            // The same number goes into all six fields; the test only needs them filled in for the
            // record to be saved.
            for (QLineEdit* c : {j.txtRetData, j.txtQtdeData, j.txtRetHora, j.txtQtdeHora, j.txtRetProt, j.txtQtdeProt})
                c->setText(QStringLiteral("15"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do registro ?"), ui::Resposta::Sim);
            ui::teste::clicar(j.btnGravar);
            EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
            ui::teste::clicar(j.btnSair);
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    // The whole handler above runs during this click.
    ui::teste::clicar(g.btnConfigurar);
    for (const char* p : {"nfe/arquivos/assinado", "nfe/lotes"})
        EXPECT_TRUE(QDir(arquivos::juntarCaminho(pastaPrograma(), QLatin1String(p))).exists()) << p;

    // A restart keeps the CA, the client certificate chosen above and the port of the
    // addresses taken: the road goes on with nothing chosen again.
    const QString enderecosAntes = enderecos();
    // The same serial proves that the certificate saved in the parameters is still the tool's
    // after the restart.
    ASSERT_EQ(reiniciarFerramenta(), serie) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("mantido"))) << saida.toStdString();
    // Had the port changed, this file would differ and the addresses already taken would lead
    // nowhere.
    EXPECT_EQ(enderecos(), enderecosAntes);

    const long t = venda();
    // The sale was created after the manager opened, so the list has to be searched again to show
    // it.
    ui::teste::clicar(g.btnRaioPesquisa);
    // Ticks the sale's row, found by its key, "P" followed by the transaction id. The position is
    // looked up on each call, so it does not matter if a step reloads the list. The ASSERT leaves
    // only this lambda, not the test.
    const auto marcar = [&] {
        const int i = g.lstItens->indiceDaChave(QStringLiteral("P") + QString::number(t));
        ASSERT_GE(i, 0);
        g.lstItens->definirMarcado(i, true);
    };
    marcar();
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    continuar(QStringLiteral("frmNFeValidar310"));
    ui::teste::clicar(g.btnGerar);
    // A failure prints what the job window answered, which continuar() stored in retorno.
    ASSERT_EQ(situacao(t), QStringLiteral("17")) << retorno.toStdString();

    marcar();
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    continuar(QStringLiteral("frmNFeTransmitir"));
    ui::teste::clicar(g.btnTransmitir);
    ASSERT_EQ(situacao(t), QStringLiteral("18")) << retorno.toStdString();

    marcar();
    roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
    continuar(QStringLiteral("frmNFeConsultarSefaz"));
    ui::teste::clicar(g.btnConsultarNFe);
    EXPECT_EQ(situacao(t), QStringLiteral("19")) << retorno.toStdString();
    const QString chave =
        texto(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    // Besides the status in the database, the authorised XML must be found on disk by the key.
    EXPECT_FALSE(sefaz::localizarProcNFe(chave).isEmpty());
    const int i = g.lstItens->indiceDaChave(QStringLiteral("P") + QString::number(t));
    ASSERT_GE(i, 0);
    // Read without a new search, so the list must already show the new status.
    EXPECT_EQ(g.lstItens->texto(i, nfegerenciador::kColSituacao), QStringLiteral("Autorizado"));

    // The DANFE of the authorised NF-e, shown and kept as a PDF by the printing library.
    marcar();
    roteiro().esperarModal(
        [this](QDialog& d) {
            static_cast<ui::Formulario&>(d).ativar();
            roteiro().esperarMensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Resposta::Sim);
            // The real printing library is in use here, so its preview has to be expected as well.
            roteiro().esperarVisualizacao();
            d.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
            d.findChild<QPushButton*>(QStringLiteral("btnSair"))->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    ui::teste::clicar(g.btnImprimir);
    const QString numero =
        texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    const QString pdf = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-") + numero
                                                                     + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    QProcess leitor;
    // The final "-" sends the text to standard output. The pdftotext program must be installed on
    // the machine running the test.
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(leitor.waitForFinished(30000));
    const QString lido = QString::fromUtf8(leitor.readAllStandardOutput());
    QStringList grupos;
    // The DANFE prints the key in groups of four, so characters 0-3 and 4-7 become "dddd dddd";
    // the whole key is searched for in that form.
    for (int p = 0; p < chave.size(); p += 4) grupos << chave.mid(p, 4);
    // In homologation the authority's rules put their own text in the recipient's name and the first item.
    const QString protocolo =
        texto(QStringLiteral("SELECT ChaveSefaz FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    // The emptiness check matters because any text contains an empty string: a missing protocol
    // would otherwise pass unnoticed.
    for (const QString& t : {QStringLiteral("DANFE"), grupos.join(u' '), QStringLiteral("VENDA DE MERCADORIA"),
                             QStringLiteral("11.222.333/0001-81"), QStringLiteral("700,00"), protocolo,
                             QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")})
        EXPECT_TRUE(!t.isEmpty() && lido.contains(t)) << t.toStdString();

    // Asked for, a fresh CA and client certificate.
    const QString nova = reiniciarFerramenta({QStringLiteral("--novo")});
    EXPECT_FALSE(nova.isEmpty()) << saida.toStdString();
    EXPECT_NE(nova, serie);
    EXPECT_TRUE(saida.contains(QStringLiteral("cadastrado"))) << saida.toStdString();
}
