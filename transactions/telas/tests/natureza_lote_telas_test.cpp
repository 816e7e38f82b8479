// The nature register's batch tab and its CFOP workbook import, as a user drives them.
#include "transactions/telas/aba_natureza_lote.h"
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmNaturImportarCFOP.h"
#include "transactions/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/planilha/tests/xlsx_teste.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "transactions/natureza.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using ui::teste::clicar;
using ui::teste::escolher;

namespace {

// Drives the nature window in two ways: its import button, which opens a second window that reads
// a workbook, and its batch tab, which writes one set of tax settings to the natures listed. SetUp
// changes the company type and the Configuracao row only after the base fixture has run. TearDown
// drops the import window's registration, which the first test adds, before the base fixture is
// taken down. Both tests queue the expected dialogs before clicking and then check the Natureza
// table.
class JanelaNaturezaLote : public transacoes::teste::TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        giTipoEmpresaID = 1234;
        sql(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = 3"));
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmNaturImportarCFOP"));
        TesteJanelas::TearDown();
    }
};

TEST_F(JanelaNaturezaLote, ImportarAbreAJanelaQueLeAPlanilhaEscolhida)
{
    // The nature window's button opens this screen, so it is registered before the click.
    ui::registrarJanela<frmNaturImportarCFOP>();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CFOP.xlsx"));
    QStringList linha{QStringLiteral("5656"), QStringLiteral("Venda de combustível para Goiânia"),
                      QStringLiteral("Comb"), QString(), QStringLiteral("2")};
    while (linha.size() < 10) linha << QString();
    // The five cells above were padded to ten, so this value lands in the eleventh column.
    linha << QStringLiteral("1");
    // The first row holds only a heading, which leaves one row of data and hence the single nature
    // in the message below.
    ASSERT_TRUE(
        planilha::teste::escreverXlsx(arquivo, {{QStringLiteral("Plan1"), {{QStringLiteral("CFOP")}, linha}}}));

    auto& f = ui::formulario<frmNatur>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(f.btnImportar->isEnabled());
    clicar(f.btnImportar);
    auto* importacao = ui::formularioCarregado<frmNaturImportarCFOP>();
    ASSERT_NE(importacao, nullptr);
    // The file dialog's answer has to be queued before the click that opens it.
    roteiro().esperarArquivoAbrir(arquivo);
    roteiro().esperarMensagemContendo(QStringLiteral("1 natureza(s) importada(s)"));
    clicar(importacao->btnImportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The code 5656 is stored with its dot, and the description gains the suffix (DE), so the
    // query has to match the converted forms.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Natureza WHERE Codigo = '5.656' AND "
                     "Descricao = 'Venda de combustível para Goiânia (DE)'"),
              1);
}

TEST_F(JanelaNaturezaLote, AbaDeLoteGravaOsAjustesNasNaturezasListadas)
{
    transacoes::Natureza n;
    n.codigo = QStringLiteral("5.405");
    n.descricao = QStringLiteral("Venda em São Paulo com substituição");
    ASSERT_TRUE(transacoes::gravarNatureza(n, 1).ok);
    auto& f = ui::formulario<frmNatur>();
    ui::teste::mostrar(&f);
    f.tabNatureza->setCurrentIndex(1);
    AbaNaturezaLote* a = f.abaLote;
    // Cleared: exits and sales listed.
    EXPECT_TRUE(a->optSensoAliquotas->marcado(1));
    EXPECT_TRUE(a->optNaturezaAliquota->marcado(1));
    const QList<long> listadas = a->naturezasListadas();
    ASSERT_FALSE(listadas.isEmpty());
    // The grid has one row more than the natures it lists.
    EXPECT_EQ(a->grdNatureza->linhas(), listadas.size() + 1);
    a->cmbPlanoAliquotas->setEditText(QString());
    escolher(a->cmbPlanoAliquotas, 0);
    // The code lists as their drop-down fills them, the first row chosen.
    for (ui::Combo* c : {a->cmbPISAliquotas, a->cmbCOFINSAliquotas, a->cmbIPIAliquotas, a->cmbIPIEnqAliquotas}) {
        // The text is typed before abrindoLista is emitted, because that signal fills the list;
        // the other three combos open without it.
        if (c == a->cmbIPIAliquotas) c->setEditText(QStringLiteral("I50"));
        emit c->abrindoLista();
        ASSERT_GT(c->quantidade(), 0) << c->objectName().toStdString();
        c->definirIndice(0);
    }
    a->txtAliquotaPISAliquotas->setText(QStringLiteral("0,65"));
    a->txtAliquotaCOFINSAliquotas->setText(QStringLiteral("3"));
    confirmarGravacao();
    clicar(a->btnGravarAliquota);
    EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
    // The rate typed as 0,65 with a decimal comma must reach each listed nature as 0.65, along
    // with an account plan.
    for (long id : listadas) {
        EXPECT_DOUBLE_EQ(celula(QStringLiteral("SELECT PISAliquota FROM Natureza WHERE NaturezaID = ?"),
                                {qlonglong(id)})
                             .toDouble(),
                         0.65);
        EXPECT_FALSE(
            celula(QStringLiteral("SELECT PlanoContaID FROM Natureza WHERE NaturezaID = ?"), {qlonglong(id)})
                .isNull());
    }
    // A count equal to the list's size shows that no nature outside the list received the rate.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE PISAliquota = 0.65")), listadas.size());
}

} // namespace
