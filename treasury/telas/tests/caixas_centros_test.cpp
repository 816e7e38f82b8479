// The cash-box and cost-centre registers driven as a user would.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/telas/combos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "treasury/telas/frmCCust.h"
#include "treasury/telas/frmCaixa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace tesouraria::teste;

// Both cash-box tests share this fixture. They open the form, type through the helpers, click the
// save button and then check the database and the footer. The helpers use the form's real widgets,
// so a value passes the masks and checks a user would meet.
class TelaCaixas : public TesteTelaTesouraria {
protected:
    frmCaixa& abrir()
    {
        auto& f = ui::formulario<frmCaixa>();
        ui::teste::mostrar(&f);
        return f;
    }
    void preencher(frmCaixa& f, const QString& descricao, const QString& saldo = QStringLiteral("0,00"))
    {
        f.cmbDescricao->setEditText(descricao);
        f.txtDataSaldo->definirTexto(QStringLiteral("31/01/2024"));
        f.txtValorSaldo->definirTexto(saldo);
    }
    // Counts the whole table whatever the unit, so a row saved under another unit would show up
    // too.
    double caixas() { return numero(QStringLiteral("SELECT COUNT(*) FROM ContaCaixa")); }
};

TEST_F(TelaCaixas, CaixaNovoDaEmpresaEmQualquerUnidade)
{
    // Set before the form opens, because the row saved below must carry this unit and still belong
    // to company 7.
    janela.unidade = -2;
    frmCaixa& f = abrir();
    // The apostrophe would end an SQL literal if the name were pasted into a statement. The
    // balance has a single decimal digit: it must be stored as 1234.5 and shown again as 1.234,50.
    preencher(f, QStringLiteral("Caixa d'Goiânia"), QStringLiteral("1.234,5"));
    f.chkDesativada->setChecked(true);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT * FROM ContaCaixa WHERE Descricao = ?"),
                                           {QStringLiteral("Caixa d'Goiânia")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("PessoaID")].toInt(), 7);
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), -2);
    EXPECT_EQ(rs[QStringLiteral("DataInicial")].toDate(), QDate(2024, 1, 31));
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("SaldoInicial")].toDouble(), 1234.5);
    EXPECT_TRUE(rs[QStringLiteral("Desativada")].toBool());
    rs.fechar();

    // The unit's list finds it again; the lists of usable cash boxes leave it out.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Caixa d'Goiânia")));
    EXPECT_EQ(f.txtValorSaldo->texto(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(f.chkDesativada->isChecked());
    ui::Combo lista;
    // With false the list skips the disabled box and is empty; with true it holds that one. The
    // shipped box of unit 7 appears in neither count, because the current unit is -2.
    gfMontarComboContaCaixa(&lista, nullptr, false);
    EXPECT_EQ(lista.quantidade(), 0);
    gfMontarComboContaCaixa(&lista, nullptr, true);
    EXPECT_EQ(lista.quantidade(), 1);
}

TEST_F(TelaCaixas, ChecagensERepetido)
{
    frmCaixa& f = abrir();
    // The first description is 51 characters long, one above the limit. In the last case the
    // description is new, so only the empty balance can be refused.
    const struct {
        QString descricao;
        QString saldo;
        const char* rodape;
    } casos[] = {
        {QString(51, QLatin1Char('c')), QStringLiteral("0,00"), "O campo Descrição deve conter até 50 caracteres."},
        {QStringLiteral("Caixa"), QStringLiteral("0,00"), "Registro já existe no banco de dados central."},
        {QStringLiteral("Caixa 2"), QString(), "O campo \"Saldo Conta  R$\" precisa ser informado."},
    };
    janela.unidade = -2; // the shipped "Caixa" is of unit 7: still a duplicate
    // One open form serves the three cases, and each pass rewrites the description, the date and
    // the balance, so nothing typed earlier leaks into the next refusal.
    for (const auto& c : casos) {
        preencher(f, c.descricao, c.saldo);
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(rodape(), QString::fromUtf8(c.rodape));
    }
    // Only the shipped row remains: no refused case reached the table.
    EXPECT_EQ(caixas(), 1);
}

class TelaCentros : public TesteTelaTesouraria {
protected:
    frmCCust& abrir()
    {
        auto& f = ui::formulario<frmCCust>();
        ui::teste::mostrar(&f);
        return f;
    }
    void preencher(frmCCust& f, const char* descricao, const char* codigo, const char* observacao = "Obs")
    {
        f.cmbDescricao->setEditText(QString::fromUtf8(descricao));
        f.txtCodigo->setText(QString::fromUtf8(codigo));
        f.txtObservacao->setPlainText(QString::fromUtf8(observacao));
    }
};

TEST_F(TelaCentros, CodigoOuDescricaoRepetidosEObservacaoObrigatoria)
{
    frmCCust& f = abrir();
    // The first case repeats only the code and the second only the description, which shows that
    // either one alone makes a duplicate.
    const struct {
        const char* descricao;
        const char* codigo;
        const char* observacao;
        const char* rodape;
    } casos[] = {{"Vendas", "GER-001", "x", "Registro já existe no banco de dados central."},
                 {"Geral", "VEN-001", "x", "Registro já existe no banco de dados central."},
                 {"Vendas", "VEN-001", "", "O campo \"Observação\" precisa ser informado."},
                 {"Vendas", "", "x", "O campo \"Código\" precisa ser informado."}};
    for (const auto& c : casos) {
        preencher(f, c.descricao, c.codigo, c.observacao);
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(rodape(), QString::fromUtf8(c.rodape)) << c.descricao << c.codigo;
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CentroCusto")), 1);

    // Enter in the code saves; the cost centre is company-wide.
    janela.unidade = -2;
    // The blanks around the code must be gone by the time it is stored: the query below expects
    // exactly VEN-001.
    preencher(f, "Vendas São Paulo", " VEN-001 ", "Equipe de vendas");
    confirmarGravacao();
    ui::teste::teclar(f.txtCodigo, Qt::Key_Return);
    EXPECT_EQ(texto(QStringLiteral("SELECT Codigo FROM CentroCusto WHERE Descricao = ?"), {QStringLiteral("Vendas São Paulo")}),
              QStringLiteral("VEN-001"));
    // Saved under unit -2 and looked up under unit 7, the row is still offered.
    janela.unidade = 7;
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Vendas São Paulo")));
    EXPECT_EQ(f.txtObservacao->toPlainText(), QStringLiteral("Equipe de vendas"));

    // F5 loads the chosen row again, over unsaved edits.
    f.txtCodigo->setText(QStringLiteral("OUTRO"));
    // The key goes to the description combo, whose chosen row is the one read again; the code
    // typed above is discarded.
    ui::teste::teclar(f.cmbDescricao, Qt::Key_F5);
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("VEN-001"));
}

} // namespace
