// "&Imprimir" shows the draft's report; "&Enviar" hands the e-mail window the subject and the
// report's HTML page.
#include "common/globais.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace pedidos::teste_telas {
namespace {

const bool telasImpressao = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;

// The e-mail window as the draft window finds it: its subject and HTML page fields.
ui::Formulario& emailDeTeste()
{
    static ui::Formulario* f = [] {
        auto* janela = new ui::Formulario;
        janela->setObjectName(QStringLiteral("frmEnviarEmail"));
        for (const char* nome : {"txtAssunto", "txtHtml"}) (new QLineEdit(janela))->setObjectName(QLatin1String(nome));
        return janela;
    }();
    return *f;
}

class ImpressaoOrcam : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        ui::registrarJanela(QStringLiteral("frmEnviarEmail"), &emailDeTeste);
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
    }
    void TearDown() override
    {
        for (const char* nome : {"frmOrcam", "frmAPed", "frmCoOrc", "frmComPe", "frmEnviarEmail"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteJanela::TearDown();
    }
    frmOrcam& pedidoCarregado()
    {
        Previa p = novaPrevia(modoDaAbertura(2, kPedido, QStringLiteral("V"), 49));
        p.cabecalho().centroCustoId = 1;
        p.cabecalho().tipoLancamentoId = 1;
        p.cliente.pessoaId = transacoes::teste::kCliente;
        p.cliente.nome = QStringLiteral("Cliente de São Paulo");
        p.cabecalho().endereco.bairroId = transacoes::teste::kSe;
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        transacoes::ProdutoDocumento l;
        l.produtoId = transacoes::teste::kPorca;
        l.quantidade = 3;
        l.valorUnitario = l.valorOriginal = 4;
        EXPECT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        glParametro1 = 2;
        gsParametro1 = QStringLiteral("P");
        gsParametro2 = QStringLiteral("V");
        glTelaID = 49;
        auto& f = ui::formulario<frmOrcam>();
        ui::teste::mostrar(&f);
        f.setWindowTitle(QStringLiteral("Pedidos de Venda"));
        EXPECT_FALSE(f.btnImprimir->isEnabled());
        ui::teste::substituirTexto(f.txtNumero, QString::number(p.numero));
        clicar(f.btnRaioNumero);
        return f;
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(ImpressaoOrcam, ImprimeNaVisualizacaoEEnviaComAssuntoEPagina)
{
    frmOrcam& f = pedidoCarregado();
    ASSERT_TRUE(f.btnImprimir->isEnabled());
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao();
    clicar(f.btnImprimir);

    QString assunto, pagina;
    roteiro().esperarModal(
        [&](QDialog& d) {
            assunto = d.findChild<QLineEdit*>(QStringLiteral("txtAssunto"))->text();
            pagina = d.findChild<QLineEdit*>(QStringLiteral("txtHtml"))->text();
            return 0;
        },
        QStringLiteral("frmEnviarEmail"));
    clicar(f.btnEmail);
    EXPECT_EQ(assunto, QStringLiteral("Pedidos de Venda n. ") + f.txtNumero->text() + QStringLiteral(" - ")
                           + f.cmbCliente->texto());
    EXPECT_TRUE(assunto.endsWith(QStringLiteral(" - Cliente de São Paulo")));
    QFile html(pagina);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << pagina.toStdString();
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Porca de aço")));
}

} // namespace
} // namespace pedidos::teste_telas
