// The import declarations of an entry typed in their windows, then the NF-e of that
// entry generated from what they wrote: it carries both declarations with their
// additions and passes the schema and the authority's rules.
#include "common/globais.h"
#include "nfe/tests/apoio_nfe.h"
#include "nfe_gerenciador/importacao_nfe.h"
#include "nfe_gerenciador/telas/frmExterior.h"
#include "nfe_gerenciador/telas/frmExteriorAdicao.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/roteiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace nfe::teste;

namespace {

// Runs the import windows on top of TesteNFe's scenario with every dialog answered by a script. A
// test queues the questions and windows it expects first and clicks afterwards, because a modal
// opened by the click holds the test until the script closes it.
class ExteriorTelas : public TesteNFe {
protected:
    void SetUp() override
    {
        TesteNFe::SetUp();
        ui::definirDialogos(&roteiro);
    }
    // Matches on the beginning of the item, so "SP" is enough when more text follows it, and the
    // first match wins. With no match the test is marked as failed but goes on, with the combo
    // left as it was.
    void escolherTexto(ui::Combo* c, const QString& t)
    {
        for (int i = 0; i < c->quantidade(); ++i)
            if (c->textoItem(i).startsWith(t)) {
                c->definirIndice(i);
                // Emitted by hand once the index is set, so whatever is connected to the signal
                // already reads the new item.
                emit c->clique();
                return;
            }
        ADD_FAILURE() << "sem " << t.toStdString();
    }
    // The addition window that opens by itself after a new declaration: each addition saved, then "Sair".
    void esperarAdicoes(const QList<QPair<QString, QString>>& adicoes)
    {
        // The list is captured by value because the handler runs later, inside the save click,
        // when this function has already returned.
        roteiro.esperarModal(
            [this, adicoes](QDialog& d) {
                // The cast is unchecked and relies on the window name given at the end of this
                // call.
                auto& a = static_cast<frmExteriorAdicao&>(d);
                a.ativar();
                for (const auto& [numero, desconto] : adicoes) {
                    a.btnLimparDeclaracao->click();
                    a.txtNumeroAdicao->setText(numero);
                    a.txtValorDesconto->setText(desconto);
                    a.txtCodigoFabricante->setText(QStringLiteral("4455"));
                    // Queued inside the loop, just before its own save, so there is one
                    // confirmation per addition: two additions need two answers.
                    roteiro.esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
                    a.btnGravarDeclaracao->click();
                }
                a.btnSair->click();
                return 0;
            },
            QStringLiteral("frmExteriorAdicao"));
    }
    // Types one declaration and saves it. The save first asks for confirmation and then opens the
    // additions window, so both are queued in that order before the last click.
    void declarar(frmExterior& j, const QString& numero, const QList<QPair<QString, QString>>& adicoes)
    {
        j.btnLimparDeclaracao->click();
        j.cboNumeroDocumento->definirTexto(numero);
        j.txtDataRegistro->definirTexto(QStringLiteral("20/02/2024"));
        j.txtDataAduaneiro->definirTexto(QStringLiteral("28/02/2024"));
        j.txtLocalImportacao->setText(QStringLiteral("Porto de Santos"));
        escolherTexto(j.cboEstadoDeclaracao, QStringLiteral("SP"));
        escolherTexto(j.cboTransporteInternacional, QStringLiteral("1 - Marítima"));
        j.txtAFRMM->setText(QStringLiteral("125,40"));
        roteiro.esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
        esperarAdicoes(adicoes);
        j.btnGravarDeclaracao->click();
    }

    // Handed over by address in SetUp, so it has to be a member that lives through the whole test
    // body and not a local of SetUp.
    ui::teste::Roteiro roteiro;
};

} // namespace

TEST_F(ExteriorTelas, DuasDeclaracoesDigitadasNaTelaEntramNaNFeValida)
{
    // The test opens the declaration window itself, but the additions window is opened by that
    // form's save, so both are registered before anything is typed.
    ui::registrarJanela<frmExterior>();
    ui::registrarJanela<frmExteriorAdicao>();
    const long fornecedor = cenario->pessoa({QStringLiteral("Proveedora del Sur S.A."), 2, QString(), QString(),
                                             QString(), QString(), true, QStringLiteral("123456789")});
    // This code is what the declaration window must show as the exporter further down. The
    // additions use the same 4455 for the manufacturer.
    CenarioNFe::executar(QStringLiteral("UPDATE Pessoa SET Codigo = '4455' WHERE PessoaID = ?"),
                         {qlonglong(fornecedor)});
    const long natureza = cenario->natureza(QStringLiteral("3.102"), QStringLiteral("Compra para comercialização"));
    Cabecalho c;
    c.pessoa = fornecedor;
    c.natureza = natureza;
    // The supplier is abroad, so the header takes the foreign district and no postal code.
    c.bairro = cenario->bairroExterior();
    c.cep = QString();
    c.senso = 1;
    c.tipoTransacao = 5;
    const long t = cenario->transacao(c);
    Linha vinho;
    vinho.produto = cenario->produto(QStringLiteral("VINHO"), QStringLiteral("Vinho Malbec"));
    vinho.natureza = natureza;
    // 120 units at 25 make 3000, the same figure given as IIBase below; the 300 in IIValor is a
    // tenth of it.
    vinho.quantidade = 120;
    vinho.valorUnitario = 25;
    vinho.colunas = {{QStringLiteral("IIBase"), 3000.0},
                     {QStringLiteral("IIValor"), 300.0},
                     {QStringLiteral("IIDespAduaneiras"), 50.0},
                     {QStringLiteral("IIIOF"), 10.0}};
    const long l1 = cenario->linha(t, vinho);

    // The window takes its input from these globals: the transaction, the line, and the product's
    // code and description. They have to be set before it is activated.
    glParametro1 = t;
    glParametro2 = l1;
    gsParametro1 = QStringLiteral("VINHO");
    gsParametro2 = QStringLiteral("Vinho Malbec");
    frmExterior& j = ui::formulario<frmExterior>();
    j.ativar();
    // Code and description are joined by " -", and the description passed as "Vinho Malbec"
    // appears in capitals.
    EXPECT_EQ(j.panProduto->text(), QStringLiteral("VINHO -VINHO MALBEC"));
    EXPECT_EQ(j.txtCodigoExportador->text(), QStringLiteral("4455"));
    EXPECT_EQ(j.lblQtdeDoc->text(), QStringLiteral("0"));
    declarar(j, QStringLiteral("2401234567"),
             {{QStringLiteral("1"), QStringLiteral("15,00")}, {QStringLiteral("2"), QStringLiteral("0,00")}});
    EXPECT_EQ(j.lblTotalAdicoes->text(), QStringLiteral("2"));
    declarar(j, QStringLiteral("2401234568"), {{QStringLiteral("1"), QStringLiteral("0,00")}});
    // Counts declarations, not additions: two were saved, and their two and one additions make the
    // three rows checked next.
    EXPECT_EQ(j.lblQtdeDoc->text(), QStringLiteral("2"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TransacaoExteriorAdicoes")), QStringLiteral("3"));
    // Road transport leaves the AFRMM out.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(vAFRMM) FROM TransacaoExterior")),
              QStringLiteral("125.4,125.4"));
    j.descarregar();

    nfe::DadosGeracao g = dadosGeracao(t, 128);
    g.tipoTransacao = QStringLiteral("E");
    // Adds TotalIIe to the stored total before the note is generated, so the transaction the
    // generator works from already includes it.
    CenarioNFe::executar(
        QStringLiteral(
            "UPDATE Transacao SET ValorTotalTransacao = ValorTotalTransacao + TotalIIe WHERE TransacaoID = ?"),
        {qlonglong(t)});
    ObservadorGravado obs;
    // Stops the test on failure, since the key used to find the XML below comes from this run.
    ASSERT_TRUE(nfe::msGerarNotaUnica(g, 1, obs)) << obs.retorno.toStdString();
    EXPECT_TRUE(ambiente->violacoesRegras.isEmpty()) << ambiente->violacoesRegras.join(u'\n').toStdString();
    const QByteArray xml = ler(ambiente->arquivoNFe(obs.chave));
    // Two declarations with 2 + 1 additions give two DI groups and three adi groups.
    EXPECT_EQ(xml.count("<DI>"), 2);
    EXPECT_EQ(xml.count("<adi>"), 3);
    EXPECT_TRUE(xml.contains("<nDI>2401234567</nDI>"));
    // The 15,00 typed on the first addition comes out with a decimal point, as the XML requires.
    EXPECT_TRUE(xml.contains("<vDescDI>15.00</vDescDI>"));
    // The registry is not part of the fixture, so the names are taken out here and later tests in
    // the same process do not find these windows.
    ui::removerRegistroJanela(QStringLiteral("frmExterior"));
    ui::removerRegistroJanela(QStringLiteral("frmExteriorAdicao"));
}
