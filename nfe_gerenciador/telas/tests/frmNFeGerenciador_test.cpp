// The manager's list, its settings check and the generation dispatch (with a
// stand-in for the builder's window).
#include "common/globais.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/registro/registro.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/larguras.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// What the builder's window received, and a row it records as the builder does.
struct Geracao {
    // Filled by position in esperarConstrutor, so a field added or moved here must be matched in
    // the list there. The first five come from globals and the others from the window's labels and
    // their tags.
    long transacao, numeroNFe, parametro2, ambiente, finalidade;
    QString cliente, tipoTransacao, tagTipoTransacao, serie, dataSaida, horaSaida, tipoEmissao, tagTipoEmissao;
};
// One entry per builder window opened, in opening order, so the size tells how many rows were
// dispatched and the index tells which came first.
QList<Geracao> geracoes;

// The colour the list shows a row's state in.
QColor corNaLista(const frmNFeGerenciador& g, int linha)
{
    // Asks the model for the foreground role and does not look at painted pixels. A row without a
    // colour yields a default brush, which is black, so a comparison with green fails as it
    // should.
    return g.lstItens->model()->index(linha, kColSituacao).data(Qt::ForegroundRole).value<QBrush>().color();
}

// Stands in for the builder with nothing but the labels the manager fills in. They are found by
// object name, so a caption the manager starts to set needs its name in the constructor's list.
class ConstrutorSubstituto : public ui::Formulario {
public:
    ConstrutorSubstituto()
    {
        // The script recognises the window by this name, which is also the one it is registered
        // under in SetUp.
        setObjectName(QStringLiteral("frmNFeValidar310"));
        auto* l = new QVBoxLayout(this);
        for (const char* nome : {"panTipoTransacao", "panCliente", "panNFeSerie", "panTransacao", "panDataSaida",
                                 "panHoraSaida", "panTipoEmissao"}) {
            auto* r = new QLabel(this);
            r->setObjectName(QLatin1String(nome));
            l->addWidget(r);
        }
    }
    // The name must be one of the seven created in the constructor; for another one findChild
    // returns null and the call dereferences it.
    QString texto(const char* nome) const { return findChild<QLabel*>(QLatin1String(nome))->text(); }
    QString tagDe(const char* nome) const { return ui::tag(findChild<QLabel*>(QLatin1String(nome))); }
};

class GerenciadorNFe : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        TesteTelasNFe::SetUp();
        // The list is at file scope and survives from one test to the next in the same process, so
        // each test starts by emptying it.
        geracoes.clear();
        // Registered under the real builder's name, so the manager opens the substitute without
        // knowing it. The factory builds the form only when it is asked for.
        ui::registrarJanela(QStringLiteral("frmNFeValidar310"), []() -> ui::Formulario& {
            return ui::formulario<ConstrutorSubstituto>();
        });
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmNFeValidar310"));
        TesteTelasNFe::TearDown();
    }
    // The builder's run: it records what it got and numbers the invoice row.
    void esperarConstrutor(bool sucesso = true)
    {
        // Queues one builder window; a test calls this once for each row it expects to be
        // generated. The handler runs during the generate click, when the manager has already set
        // the globals and captions.
        roteiro().esperarModal(
            [this, sucesso](QDialog& d) {
                auto& c = static_cast<ConstrutorSubstituto&>(d);
                geracoes << Geracao{glParametro1, glNumeroNFe, glParametro2, glParametro3, glNFeFinalidade,
                                    c.texto("panCliente"), c.texto("panTipoTransacao"), c.tagDe("panTipoTransacao"),
                                    c.texto("panNFeSerie"), c.texto("panDataSaida"), c.texto("panHoraSaida"),
                                    c.texto("panTipoEmissao"), c.tagDe("panTipoEmissao")};
                // The old row goes first, so a sale that already had a numbered invoice ends with
                // one row and not two. Transaction 100 given number 10 is stored as "000010" with
                // key "C100" and state 17.
                executar(QStringLiteral("DELETE FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(glParametro1)});
                inserirNota(conexao(), glParametro1, 7, QString::number(glNumeroNFe).rightJustified(6, u'0'),
                            QStringLiteral("C") + QString::number(glParametro1), 17);
                // The outcome goes back to the manager through this global, not through the
                // handler's return value, which is 0 in both cases.
                gbRetorno = sucesso;
                c.descarregar();
                return 0;
            },
            QStringLiteral("frmNFeValidar310"));
    }
};

} // namespace

// Four sales go in and two are listed: one is left out by its date and another by its unit. The
// listed pair shows a sale with no invoice beside an authorised one.
TEST_F(GerenciadorNFe, ListaDaUnidadeComColunasECores)
{
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho.addDays(-3), 1234.5);
    const QString chave = venda(101, 7);
    executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 19, DataAutorizacao = ? WHERE TransacaoID = 101"),
             {gdtDataTrabalho});
    inserirVenda(conexao(), 102, 7, gdtDataTrabalho.addDays(-20), 10);  // before the period
    inserirVenda(conexao(), 103, klUnidadeFilial, gdtDataTrabalho, 10); // another unit
    frmNFeGerenciador& g = gerenciador();

    ASSERT_EQ(g.lstItens->quantidade(), 2);
    // A row's key is "P" followed by the transaction, and the newest transaction comes first, so
    // 101 is row 0 and 100 is row 1.
    EXPECT_EQ(g.lstItens->chave(0), QStringLiteral("P101"));
    // One entry per column, in column order. The loop below indexes it up to kQuantidadeColunas,
    // so a new column needs its value here at the same position.
    const QStringList semNota = {QString(), QStringLiteral("1"), QString(), gdtDataTrabalho.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")),
                                 QString(), QStringLiteral("COMÉRCIO GOIÂNIA LTDA"), QStringLiteral("33.000.167/0001-01"),
                                 QString(), QString(), QStringLiteral("0"), QStringLiteral("1.234,50"), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("5102")};
    for (int c = 0; c < kQuantidadeColunas; ++c)
        EXPECT_EQ(g.lstItens->texto(1, c), semNota[c]) << c;
    EXPECT_EQ(g.lstItens->texto(0, kColNumero), QStringLiteral("000007"));
    EXPECT_EQ(g.lstItens->texto(0, kColSituacao), QStringLiteral("Autorizado"));
    EXPECT_EQ(g.lstItens->texto(0, kColChave), chave);
    EXPECT_EQ(g.lstItens->texto(0, kColAutorizacao), gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(corNaLista(g, 0), QColor(0, 192, 0));
    EXPECT_EQ(g.panTotalNotas->text(), QStringLiteral("00002"));
    // The highest number in use is 7, on sale 101, so the next one offered is 8, padded to six
    // digits.
    EXPECT_EQ(g.txtNota->text(), QStringLiteral("000008"));
    EXPECT_EQ(g.panNFeSerie->text(), QStringLiteral("1"));
    EXPECT_EQ(ui::tag(g.panNFeSerie), QStringLiteral("20"));
    EXPECT_EQ(g.lblAmbiente->text(), QStringLiteral("Homologação"));

    g.chkTodas->click();
    // The same box ticks both rows on the first click and clears them on the second, which leaves
    // nothing ticked for the job below.
    EXPECT_EQ(g.lstItens->quantidadeMarcados(), 2);
    g.chkTodas->click();
    EXPECT_EQ(g.lstItens->quantidadeMarcados(), 0);
    // With no row ticked, a row job opens no window.
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    g.btnTransmitir->click();
}

// A long period shows its first screenful at once and fills the rest from the event loop; the
// count and the tick-all come once the list is whole, and a job reads every row.
TEST_F(GerenciadorNFe, PeriodoLongoMostraAPrimeiraTelaEPreencheORestoDepois)
{
    constexpr int kNotas = 1200;
    // All the inserts share one transaction, which spares a commit for each of the 2400 calls.
    conexao().iniciarTransacao();
    for (int i = 1; i <= kNotas; ++i) {
        // The remainder spreads the sales over ten days: 1200 falls on the working date, 1199 nine
        // days earlier and 1 one day earlier.
        inserirVenda(conexao(), i, 7, gdtDataTrabalho.addDays(-(i % 10)), 10 + i);
        inserirNota(conexao(), i, 7, QString::number(i).rightJustified(6, u'0'), QString(), 19);
    }
    conexao().confirmar();
    frmNFeGerenciador& g = gerenciador();
    // Checked before the event loop has run again, so only the first part of the list can be
    // there: more than no rows, fewer than 1200, and a total not yet written.
    EXPECT_TRUE(g.lstItens->preenchendo());
    EXPECT_LT(g.lstItens->model()->rowCount(), kNotas);
    EXPECT_GT(g.lstItens->model()->rowCount(), 0);
    EXPECT_NE(g.panTotalNotas->text(), QStringLiteral("01200"));
    // The limit of 100 rounds makes a fill that never ends fail on the next line instead of
    // hanging the test.
    for (int i = 0; i < 100 && g.lstItens->preenchendo(); ++i) ui::teste::processarEventos();
    EXPECT_FALSE(g.lstItens->preenchendo());
    EXPECT_EQ(g.lstItens->model()->rowCount(), kNotas);
    EXPECT_EQ(g.panTotalNotas->text(), QStringLiteral("01200"));
    EXPECT_FALSE(g.chkTodas->isHidden());
    EXPECT_TRUE(g.prgLista->isHidden());
    EXPECT_EQ(g.lstItens->chave(0), QStringLiteral("P1200")); // newest first
    // Looks at the last row, which was filled in late, to show that rows added from the event loop
    // get their colour too.
    EXPECT_EQ(corNaLista(g, kNotas - 1), QColor(0, 192, 0));

    // Listed again, a lookup of a row not shown yet finishes the fill first.
    g.btnRaioPesquisa->click();
    // The case needs a list still being filled; if it were already complete, the lookup below
    // would prove nothing.
    ASSERT_TRUE(g.lstItens->preenchendo());
    EXPECT_TRUE(g.chkTodas->isHidden());
    // Transaction 1 is last although its date is more recent than that of 9, so the order follows
    // the transaction number and not the date.
    EXPECT_EQ(g.lstItens->indiceDaChave(QStringLiteral("P1")), kNotas - 1);
    EXPECT_EQ(g.panTotalNotas->text(), QStringLiteral("01200"));
    EXPECT_FALSE(g.chkTodas->isHidden());
}

// On the smallest screen the period and exit boxes show their whole date and time.
TEST_F(GerenciadorNFe, CaixasDoPeriodoMostramADataInteira)
{
    frmNFeGerenciador& g = gerenciador();
    // Widths mean something only after the layout has run, hence the window is shown and its
    // events processed before anything is measured.
    g.mostrar();
    ui::teste::processarEventos();
    g.txtDataSaida->definirTexto(QStringLiteral("15/12/2026"));
    g.txtHoraSaida->definirTexto(QStringLiteral("23:59"));
    for (ui::CaixaMascara* c : {g.txtDataInicial, g.txtDataFinal, g.txtDataSaida, g.txtHoraSaida}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(c->texto().size(), c->mascara().size());
        // This and the next check form a chain: the box is at least as wide as its minimum, and
        // the minimum is wider than the text in the box's own font.
        EXPECT_GT(c->minimumSizeHint().width(), c->fontMetrics().horizontalAdvance(c->texto()));
        EXPECT_GE(c->width(), c->minimumSizeHint().width());
        EXPECT_TRUE(c->isVisibleTo(&g));
    }
}

TEST_F(GerenciadorNFe, OutraUnidadeSemParametrosDesligaNoveBotoes)
{
    prepararUnidade(conexao(), klUnidadeFilial, QStringLiteral("44555666000199"), 9);
    // The unit is switched before the manager is opened, since the buttons' state is read straight
    // after opening it.
    janela.unidade = klUnidadeFilial;
    frmNFeGerenciador& g = gerenciador();
    for (QPushButton* b : {g.btnGerar, g.btnTransmitir, g.btnConsultarNFe, g.btnImprimir, g.btnCancelar,
                           g.btnCancelarNFeTop, g.btnControlar, g.btnInutilizar, g.btnConsultaServico})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(g.btnCCe->isEnabled());
    // The settings still hold the CNPJ of the first unit: opening the manager for another unit
    // must not overwrite them.
    EXPECT_EQ(registro::Registro().ler(QStringLiteral("nfe"), QStringLiteral("CNPJ")).value(),
              QStringLiteral("11222333000181"));
}

TEST_F(GerenciadorNFe, NumeracaoDaGeracaoELegendasDoConstrutor)
{
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho, 10);
    inserirVenda(conexao(), 101, 7, gdtDataTrabalho, 20);
    inserirVenda(conexao(), 102, 7, gdtDataTrabalho, 30);
    // The highest number used is 3, so the box must offer 4 when the window opens.
    inserirNota(conexao(), 102, 7, QStringLiteral("000003"), QString(), 17); // numbered, no key
    frmNFeGerenciador& g = gerenciador();
    ASSERT_EQ(g.txtNota->text(), QStringLiteral("000004"));

    // A typed number below the next one is refused before any row.
    g.txtNota->setText(QStringLiteral("000002"));
    marcar(g, 100);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    // No builder window is queued here, so the refusal has to come before one is opened. Row 100
    // stays ticked and is generated in the next run.
    roteiro().esperarMensagem(QStringLiteral("Número da próxima NF-e a ser emitida, deve ser maior que a última."));
    g.btnGerar->click();

    g.txtNota->setText(QStringLiteral("000009"));
    g.txtDataSaida->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    g.txtHoraSaida->definirTexto(QStringLiteral("10:30"));
    for (long t : {101, 102})
        marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    // Three windows although only two rows were ticked just above, because 100 is still ticked
    // from the refused attempt.
    for (int i = 0; i < 3; ++i)
        esperarConstrutor();
    g.btnGerar->click();

    ASSERT_EQ(geracoes.size(), 3);
    // Newest first: 102 keeps its number; 101 takes the typed 9; 100 the next, 10.
    EXPECT_EQ(geracoes[0].transacao, 102);
    EXPECT_EQ(geracoes[0].numeroNFe, 3);
    EXPECT_EQ(geracoes[0].parametro2, 3);
    EXPECT_EQ(geracoes[1].numeroNFe, 9);
    EXPECT_EQ(geracoes[2].numeroNFe, 10);
    EXPECT_EQ(geracoes[1].ambiente, 2);
    EXPECT_EQ(geracoes[1].finalidade, 1);
    EXPECT_EQ(geracoes[1].cliente, QStringLiteral("COMÉRCIO GOIÂNIA LTDA"));
    EXPECT_EQ(geracoes[1].tipoTransacao, QStringLiteral("Saída"));
    EXPECT_EQ(geracoes[1].tagTipoTransacao, QStringLiteral("S"));
    EXPECT_EQ(geracoes[1].serie, QStringLiteral("1"));
    EXPECT_EQ(geracoes[1].horaSaida, QStringLiteral("10:30"));
    EXPECT_EQ(geracoes[1].tipoEmissao, QStringLiteral("NORMAL"));
    EXPECT_EQ(geracoes[1].tagTipoEmissao, QStringLiteral("1"));
    // 10 was the last number given out, so the box moves on to 11.
    EXPECT_EQ(g.txtNota->text(), QStringLiteral("000011"));
}

TEST_F(GerenciadorNFe, ContingenciaPerguntaPorLinhaEAutorizadaPara)
{
    // Written before the manager opens, so that it works with emission type 6 from the start.
    registro::Registro().gravar(QStringLiteral("nfe"), QStringLiteral("TipoEmissao"), QStringLiteral("6"));
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho, 10);
    inserirVenda(conexao(), 101, 7, gdtDataTrabalho, 20);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    marcar(g, 101);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    for (int i = 0; i < 2; ++i) {
        // The question is asked for each row and followed at once by that row's builder, so the
        // loop queues them in pairs: question, window, question, window.
        roteiro().esperarMensagem(QStringLiteral("Geração da nota em CONTIGÊNCIA SVC-AN?"), ui::Resposta::Sim).comIcone(ui::Icone::Informacao);
        esperarConstrutor();
    }
    g.btnGerar->click();
    ASSERT_EQ(geracoes.size(), 2);
    EXPECT_EQ(geracoes[0].tipoEmissao, QStringLiteral("CONTIGÊNCIA SVC-AN"));
    EXPECT_EQ(geracoes[0].tagTipoEmissao, QStringLiteral("6"));
    // No exit date was typed, so the builder receives an empty caption and not the working date.
    EXPECT_EQ(geracoes[0].dataSaida, QString());

    // An authorised row stops the click at that row.
    executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 19 WHERE TransacaoID = 100"));
    // The list still holds the state read earlier, so it is loaded again to see the update made
    // directly in the database.
    g.msMontarLista();
    marcar(g, 100);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("NFe já está autorizada, não sendo possível nova geração do arquivo")).comIcone(ui::Icone::Critico);
    g.btnGerar->click();
    // Still the two entries from the first click: the authorised row was refused before a builder
    // opened.
    EXPECT_EQ(geracoes.size(), 2);
}

TEST_F(GerenciadorNFe, BuilderQueFalhaParaAsOutrasLinhasEAmbienteInvalido)
{
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho, 10);
    inserirVenda(conexao(), 101, 7, gdtDataTrabalho, 20);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    marcar(g, 101);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    // Two rows are ticked but only one window is queued. Its failure must end the run, so row 100
    // never reaches a builder.
    esperarConstrutor(false);
    g.btnGerar->click();
    ASSERT_EQ(geracoes.size(), 1);
    EXPECT_EQ(geracoes[0].transacao, 101);
    const QString notas = QStringLiteral("SELECT COUNT(*) FROM NotaFiscal");
    const QString notasDa100 = QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = 100");
    // Taken after the failed run, so it includes the row the substitute wrote for 101, and the
    // comparison below sees only what the second click adds.
    const long antes = numero(notas);
    EXPECT_EQ(numero(notasDa100), 0);

    // An invalid environment stops before the builder: nothing is generated or numbered.
    registro::Registro().gravar(QStringLiteral("nfe"), QStringLiteral("Ambiente"), QStringLiteral("3"));
    g.msMontarLista();
    marcar(g, 100);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Erro no ambiente")).comIcone(ui::Icone::Critico);
    g.btnGerar->click();
    EXPECT_EQ(geracoes.size(), 1);
    EXPECT_EQ(numero(notas), antes);
    EXPECT_EQ(numero(notasDa100), 0);
}

TEST_F(GerenciadorNFe, CartaDeCorrecaoParaNaNotaNaoGerada)
{
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho, 10);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    // The sale has no invoice row, so the click ends in this message and no correction window is
    // queued.
    roteiro().esperarMensagem(QStringLiteral("A Nota fiscal ainda não foi gerada."));
    g.btnCCe->click();
}

TEST_F(GerenciadorNFe, ColunasMostramCabecalhoEValoresInteirosNaTelaMenor)
{
    ui::teste::AreaMdiMaximizada principal;
    // A long customer name, a nine-digit total and a long state label are used so that the columns
    // are tested with wide contents.
    executar(QStringLiteral("UPDATE Pessoa SET Nome = ? WHERE PessoaID = ?"),
             {QStringLiteral("Supermercado e Panificadora São Jerônimo"), qlonglong(klCliente)});
    inserirVenda(conexao(), 100, 7, gdtDataTrabalho.addDays(-3), 987654321.09);
    venda(101, 123456);
    executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 25, DataAutorizacao = ? WHERE TransacaoID = 101"),
             {gdtDataTrabalho});
    frmNFeGerenciador& g = gerenciador();
    ui::teste::mostrar(&g);

    ASSERT_EQ(g.lstItens->quantidade(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QStringList linha;
        // Gathers the row's text in column order, so each column can be checked against the value
        // it has to show whole.
        for (int c = 0; c < kQuantidadeColunas; ++c) linha << g.lstItens->texto(i, c);
        ui::teste::esperarColunasInteiras(g.lstItens, linha);
    }
    // Rows are looked up by key, so these checks do not depend on the order of the list.
    const int autorizada = g.lstItens->indiceDaChave(QStringLiteral("P101"));
    const int nova = g.lstItens->indiceDaChave(QStringLiteral("P100"));
    EXPECT_EQ(g.lstItens->texto(autorizada, kColSituacao), QStringLiteral("Contingência FS-DA"));
    EXPECT_EQ(g.lstItens->texto(nova, kColTotal), QStringLiteral("987.654.321,09"));
    EXPECT_EQ(g.lstItens->texto(nova, kColDestinatario), QStringLiteral("SUPERMERCADO E PANIFICADORA SÃO JERÔNIMO"));
    // The name takes the room the other columns leave.
    int outras = 0;
    // Hidden columns take no room on screen and are left out of the sum.
    for (int c = 0; c < kQuantidadeColunas; ++c)
        if (c != kColDestinatario && !g.lstItens->isColumnHidden(c)) outras += g.lstItens->columnWidth(c);
    // Together the columns must fill the view, with one pixel allowed for rounding: in a view of
    // 1000 with 700 taken by the others, the name needs at least 299.
    EXPECT_GE(outras + g.lstItens->columnWidth(kColDestinatario), g.lstItens->viewport()->width() - 1);
    ui::teste::esperarCombosInteiros(&g);
    ui::teste::esperarBotoesNaTela(&g);
}
