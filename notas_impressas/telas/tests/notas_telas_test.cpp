// The issue and cancellation windows driven as a user would: the forms printed on the recording
// printer, their numbers recorded with the titles, and a printed invoice cancelled.
#include "notas_impressas/telas/frmCanNF.h"
#include "notas_impressas/telas/frmENF.h"
#include "notas_impressas/telas/impressora_nota.h"
#include "notas_impressas/telas/registro_janelas_notas.h"
#include "notas_impressas/tests/notas_teste.h"
#include "platform/report/dispositivo.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/menus.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace notas::teste {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasNotasImpressas), true);

struct Desenho {
    int pagina;
    double x, y;
    QString fonte;
    QString texto;
    bool operator==(const Desenho&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Desenho& d)
{
    return o << "(p" << d.pagina << ", " << d.x << ", " << d.y << ", " << d.fonte.toStdString() << ", \""
             << d.texto.toStdString() << "\")";
}

class TelaNotas : public TesteNotasEm<schema::teste::TesteJanela> {
protected:
    void SetUp() override
    {
        TesteNotasEm::SetUp();
        for (long id : {1010L, 1011L}) {
            transacao(id, 1, 100);
            titulo(id, QDate(2024, 4, 1), 100);
        }
        report::impressora().definirDispositivo(&gravador);
    }
    void TearDown() override
    {
        report::impressora().definirDispositivo(nullptr);
        TesteNotasEm::TearDown();
    }
    frmENF& abrirEmissao()
    {
        auto& f = ui::formulario<frmENF>();
        ui::teste::mostrar(&f);
        return f;
    }
    std::vector<Desenho> desenhos() const
    {
        std::vector<Desenho> r;
        for (const auto& t : gravador.textos())
            r.push_back({t.pagina, t.texto.posicao.x(), t.texto.posicao.y(), t.texto.fonte.nome, t.texto.texto});
        return r;
    }

    report::Gravador gravador;
};

TEST_F(TelaNotas, EntradasDoMenuAbremAsTelas)
{
    gfRegistrarJanelasNotasImpressas();
    for (const char* entrada : {"mnuEmissaoNota", "mnuCancelamentoNotaFiscal"})
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
}

TEST_F(TelaNotas, TresNotasImpressasDe00050EGravadasComOsTitulos)
{
    campoNoLayout(kNotaProdutos, 3, 400, 9800, true, QStringLiteral("Arial"), 12, 1);
    // A blank font name keeps the font the previous field left on the printer.
    campoNoLayout(kNotaProdutos, 7, 2500, 600, true, QString(), 10, 2);
    campoNoLayout(kNotaProdutos, 20, 5000, 800, true, QStringLiteral("Courier New"), 8, 3);
    frmENF& f = abrirEmissao();
    ASSERT_EQ(f.lstTransacao->count(), 3);
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00000"));
    ui::teste::clicar(f.chkTodas);
    f.panNota->setText(QStringLiteral("50"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Notas Fiscais ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Todas as Notas Fiscais foram impressas corretamente ?"),
                              ui::Resposta::Sim);
    ui::teste::clicar(f.btnImprimir);

    const std::vector<Desenho> d = desenhos();
    ASSERT_EQ(d.size(), 3u + 3u + 3u) << testing::PrintToString(d);
    const std::vector<Desenho> primeira{
        {1, 9800, 400, QStringLiteral("Arial"), QStringLiteral("00050")},
        {1, 600, 2500, QStringLiteral("Arial"), QStringLiteral("Comércio São Jorge Ltda")},
        {1, 800, 5000, QStringLiteral("Courier New"), QStringLiteral("Parafuso sextavado")},
        {1, 800, 5200, QStringLiteral("Courier New"), QStringLiteral("Porca de aço")},
        {1, 800, 5400, QStringLiteral("Courier New"), QStringLiteral("Arruela lisa")},
    };
    EXPECT_EQ(std::vector<Desenho>(d.begin(), d.begin() + 5), primeira);
    EXPECT_EQ(d[5], (Desenho{2, 9800, 400, QStringLiteral("Arial"), QStringLiteral("00051")}));
    EXPECT_EQ(d[7], (Desenho{3, 9800, 400, QStringLiteral("Arial"), QStringLiteral("00052")}));
    EXPECT_EQ(gravador.trabalhosEncerrados(), 1);

    // Recorded in list order: one client and day, so the order the rows were stored in.
    QStringList numeros;
    for (long t : {kVenda, 1010L, 1011L})
        numeros << texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("00050"), QStringLiteral("00051"), QStringLiteral("00052")}));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento L INNER JOIN NotaFiscal N ON N.NotaFiscalID = "
                                    "L.NotaFiscalID AND N.TransacaoID = L.TransacaoID")),
              6);
    EXPECT_EQ(f.lstTransacao->count(), 0);
    EXPECT_FALSE(f.btnImprimir->isEnabled());
}

// With the number format "000,000", run after run: each run offers the number after the last one
// recorded and records its form, never a number already taken.
TEST_F(TelaNotas, FormatoComMilharNumeraCadaExecucaoDepoisDaAnterior)
{
    campoNoLayout(kNotaProdutos, 3, 400, 9800);
    sql("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000,000'");
    frmENF& f = abrirEmissao();
    const char* oferecidos[] = {"000.000", "000.001", "000.002"};
    for (int execucao = 0; execucao < 3; ++execucao) {
        SCOPED_TRACE(execucao);
        ASSERT_EQ(f.lstTransacao->count(), 3 - execucao);
        EXPECT_EQ(f.panNota->text(), QString::fromLatin1(oferecidos[execucao]));
        f.lstTransacao->item(0)->setSelected(true);
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Notas Fiscais ?"), ui::Resposta::Sim);
        roteiro().esperarMensagem(QStringLiteral("Todas as Notas Fiscais foram impressas corretamente ?"),
                                  ui::Resposta::Sim);
        ui::teste::clicar(f.btnImprimir);
        EXPECT_EQ(gravador.trabalhosEncerrados(), execucao + 1);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), execucao + 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE NumeroFormulario = ?"), {execucao}),
                  QString::fromLatin1(oferecidos[execucao]));
    }
    EXPECT_EQ(f.lstTransacao->count(), 0);
}

TEST_F(TelaNotas, NaoNaoGravaETesteNaoGrava)
{
    campoNoLayout(kNotaProdutos, 3, 400, 9800);
    frmENF& f = abrirEmissao();
    f.lstTransacao->item(0)->setSelected(true);
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão de Testes das Notas Fiscais ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnTestar);
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Notas Fiscais ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Todas as Notas Fiscais foram impressas corretamente ?"),
                              ui::Resposta::Nao);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(gravador.trabalhosEncerrados(), 2);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    EXPECT_EQ(f.lstTransacao->count(), 3);
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00000"));
}

TEST_F(TelaNotas, NumeroAbaixoDoSugeridoRecusado)
{
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) VALUES (1, 1011, "
        "'00042', 7)");
    frmENF& f = abrirEmissao();
    ASSERT_EQ(f.lstTransacao->count(), 2);
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00043"));
    f.lstTransacao->item(0)->setSelected(true);
    f.panNota->setText(QStringLiteral("42"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a 00043"));
    EXPECT_TRUE(gravador.chamadas().empty());
    // Numbers may be skipped.
    f.panNota->setText(QStringLiteral("60"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão das Notas Fiscais ?"), ui::Resposta::Nao);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(f.panNota->text(), QStringLiteral("00060"));
}

TEST_F(TelaNotas, SemPermissaoNadaEImpresso)
{
    frmENF& f = abrirEmissao();
    f.definirTag(QStringLiteral("0"));
    f.lstTransacao->item(0)->setSelected(true);
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_TRUE(gravador.chamadas().empty());
}

TEST_F(TelaNotas, ServicosSemDataEHora)
{
    giTipoEmpresaID = 23;
    frmENF& f = abrirEmissao();
    ASSERT_EQ(f.cmbTipoNF->quantidade(), 2);
    f.txtDataSaida->definirTexto(QStringLiteral("02/03/2024"));
    ui::teste::escolher(f.cmbTipoNF, 1);
    EXPECT_TRUE(f.txtDataSaida->vazia());
    EXPECT_FALSE(f.txtDataSaida->isEnabled());
    EXPECT_FALSE(f.txtHoraSaida->isEnabled());
    ui::teste::escolher(f.cmbTipoNF, 0);
    EXPECT_TRUE(f.txtDataSaida->isEnabled());
}

TEST_F(TelaNotas, CancelamentoDaNotaImpressa)
{
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) VALUES (1, ?, "
        "'00123', 7)",
        {qlonglong(kVenda)});
    sql("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (4, 'Erro de digitação', "
        "7)");
    auto& f = ui::formulario<frmCanNF>();
    ui::teste::mostrar(&f);
    f.txtNota->setText(QStringLiteral("999"));
    ui::teste::clicar(f.bntRaioNota);
    EXPECT_EQ(janela.rodape, QStringLiteral("Nota fiscal número  00999 não existe no Banco de Dados."));
    f.txtNota->setText(QStringLiteral("123"));
    ui::teste::clicar(f.bntRaioNota);
    EXPECT_EQ(f.panTransacao->text(), QString::number(kVenda));
    EXPECT_EQ(f.panCliente->text(), QStringLiteral("Comércio São Jorge Ltda"));
    EXPECT_EQ(f.panTotalNota->text(), QStringLiteral("1.234,56"));
    emit f.cmbMotivo->abrindoLista();
    int motivo = -1;
    for (int i = 0; i < f.cmbMotivo->quantidade(); ++i)
        if (f.cmbMotivo->dadoItem(i) == 4) motivo = i;
    ASSERT_GE(motivo, 0);
    ui::teste::escolher(f.cmbMotivo, motivo);
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente cancelar esta nota fiscal?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);
    const QVariantList venda{qlonglong(kVenda)};
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Transacao WHERE TransacaoID = ?"), venda), 13);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(kVenda)}), 0);
    EXPECT_TRUE(f.txtNota->text().isEmpty());

    // Found again: the stored reason shows and the save is off.
    f.txtNota->setText(QStringLiteral("123"));
    ui::teste::clicar(f.bntRaioNota);
    EXPECT_EQ(f.cmbMotivo->texto(), QStringLiteral("Erro de digitação"));
    EXPECT_FALSE(f.btnGravar->isEnabled());
}

// A new database holds a reason the clerk can cancel with; an invoice cancelled with one of the
// program's own reasons (negative ids) reads as cancelled when found again.
TEST_F(TelaNotas, MotivoDaBaseNovaEMotivoNegativoContamComoCancelada)
{
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM MotivoAcerto WHERE MotivoAcertoID > 0")),
              QStringLiteral("Cancelamento de Nota Fiscal"));
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) VALUES (1, ?, "
        "'00123', 7), (2, 1010, '00124', 7)",
        {qlonglong(kVenda)});
    auto& f = ui::formulario<frmCanNF>();
    ui::teste::mostrar(&f);
    const struct {
        const char* numero;
        const char* digitado;
        const char* motivo;
        long transacao;
    } casos[] = {
        {"123", "Cancel", "Cancelamento de Nota Fiscal", kVenda},
        {"124", "Acertos", "Acertos de Estoque Reservado", 1010},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        ui::teste::substituirTexto(f.txtNota, QLatin1String(c.numero));
        ui::teste::clicar(f.bntRaioNota);
        ASSERT_EQ(f.panTransacao->text(), QString::number(c.transacao));
        ui::teste::digitarTeclado(f.cmbMotivo, QString::fromUtf8(c.digitado));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbMotivo, QString::fromUtf8(c.motivo)));
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
        roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente cancelar esta nota fiscal?"),
                                          ui::Resposta::Sim);
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Transacao WHERE TransacaoID = ?"),
                         {qlonglong(c.transacao)}),
                  13);

        ui::teste::substituirTexto(f.txtNota, QLatin1String(c.numero));
        ui::teste::clicar(f.bntRaioNota);
        EXPECT_EQ(f.cmbMotivo->texto(), QString::fromUtf8(c.motivo));
        EXPECT_FALSE(f.btnGravar->isEnabled());
        ui::teste::clicar(f.btnLimpar);
    }
}

} // namespace
} // namespace notas::teste
