// The bank, card-administrator and bank-account registers driven as a user would.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/telas/combos.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "treasury/telas/frmBanco.h"
#include "treasury/telas/frmConta.h"
#include "schema/fixture/consulta_teste.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace tesouraria::teste;

class TelasBancos : public TesteTelaTesouraria {
protected:
    frmBanco& abrirBanco()
    {
        auto& f = ui::formulario<frmBanco>();
        ui::teste::mostrar(&f);
        return f;
    }
    void preencherBanco(frmBanco& f, const QString& nome, const QString& numero)
    {
        f.cmbDescricao->setEditText(nome);
        f.txtFantasia->setText(QStringLiteral("Fantasia"));
        f.txtCodigo->setText(numero);
    }
    double pessoas() { return numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa")); }
};

TEST_F(TelasBancos, BancoNovoRepetidoECarregado)
{
    frmBanco& f = abrirBanco();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bancos"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());

    // Refusals: a name any party has, a number another bank has, a number with a letter.
    const double antes = pessoas();
    const struct {
        const char* nome;
        const char* numero;
        const char* rodape;
    } recusas[] = {{"Consumidor Final", "707", "Registro já existe no banco de dados central."},
                   {"Banco de Goiânia", "341", "Registro já existe no banco de dados central."},
                   {"Banco de Goiânia", "7A7", "O campo \"Número\" precisa ser numérico."},
                   {"", "707", "O campo \"Razão\" precisa ser informado."}};
    for (const auto& r : recusas) {
        preencherBanco(f, QString::fromUtf8(r.nome), QLatin1String(r.numero));
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(rodape(), QString::fromUtf8(r.rodape)) << r.nome << r.numero;
    }
    EXPECT_EQ(pessoas(), antes);

    preencherBanco(f, QStringLiteral("Banco de Goiânia"), QStringLiteral("707"));
    f.txtObservacao->setPlainText(QStringLiteral("Agência São Paulo"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(pessoas(), antes + 1);
    EXPECT_EQ(f.cmbDescricao->texto(), QString()); // cleared after the save
    const long id = long(numero(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Codigo = '707'")));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaBanco WHERE PessoaID = ? AND UnidadeOperacionalID = 7"),
                     {qlonglong(id)}),
              1);

    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Banco de Goiânia")));
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("707"));
    EXPECT_EQ(f.txtObservacao->toPlainText(), QStringLiteral("Agência São Paulo"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(pessoas(), antes);
}

TEST_F(TelasBancos, DesabilitadosNasListasDeCadaTela)
{
    executar(QStringLiteral("UPDATE Pessoa SET Desabilitado = 1 WHERE PessoaID = 8"));
    frmBanco& b = abrirBanco();
    EXPECT_TRUE(ui::teste::escolherTexto(b.cmbDescricao, QStringLiteral("Banco Safra S/A")));

    auto& a = ui::formulario<frmAdmCC>();
    ui::teste::mostrar(&a);
    EXPECT_EQ(a.txtCodigo, nullptr);
    a.cmbDescricao->setEditText(QStringLiteral("Cartões do Brasil"));
    a.txtFantasia->setText(QStringLiteral("CB"));
    confirmarGravacao();
    ui::teste::clicar(a.btnGravar);
    const long id = long(numero(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Nome = 'Cartões do Brasil'")));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(ui::teste::escolherTexto(a.cmbDescricao, QStringLiteral("Cartões do Brasil")));
    executar(QStringLiteral("UPDATE Pessoa SET Desabilitado = 1 WHERE PessoaID = ?"), {qlonglong(id)});
    a.btnLimpar->click();
    a.cmbDescricao->showPopup();
    EXPECT_EQ(a.cmbDescricao->quantidade(), 0);
    a.cmbDescricao->hidePopup();
}

class TelaContas : public TesteTelaTesouraria {
protected:
    frmConta& abrir()
    {
        auto& f = ui::formulario<frmConta>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A complete current account at the bank named; the number is the caller's.
    void preencher(frmConta& f, const QString& numeroConta, const QString& banco = QStringLiteral("Banco Itaú S/A"))
    {
        f.btnLimpar->click();
        f.cmbDescricao->setEditText(numeroConta);
        f.txtDigitoConta->setText(QStringLiteral("5"));
        f.txtAgencia->setText(QStringLiteral("0.123"));
        f.txtDigitoAgencia->setText(QStringLiteral("1"));
        f.cmbBanco->setEditText(QString()); // the list drops down with what is typed
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbBanco, banco));
        f.txtDataSaldo->definirTexto(QStringLiteral("01/03/2024"));
        f.txtValorSaldo->definirTexto(QStringLiteral("1.500,25"));
    }
    double contas() { return numero(QStringLiteral("SELECT COUNT(*) FROM ContaMovimento")); }
};

TEST_F(TelaContas, ContaNoBanco341)
{
    frmConta& f = abrir();
    preencher(f, QStringLiteral("1234"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("Conta deve conter no mínimo 5 e no máximo 5 dígitos."));
    EXPECT_EQ(contas(), 0);

    preencher(f, QStringLiteral("12.345"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(contas(), 1);
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT * FROM ContaMovimento"));
    EXPECT_EQ(rs[QStringLiteral("Numero")].toString(), QStringLiteral("12345"));
    EXPECT_EQ(rs[QStringLiteral("Agencia")].toString(), QStringLiteral("0123"));
    EXPECT_EQ(rs[QStringLiteral("DigitoConta")].toInt(), 5);
    EXPECT_EQ(rs[QStringLiteral("PessoaID")].toInt(), 11);
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), 7);
    EXPECT_EQ(rs[QStringLiteral("DataInicial")].toDate(), QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("SaldoInicial")].toDouble(), 1500.25);
    EXPECT_FALSE(rs[QStringLiteral("Desativada")].toBool());
    EXPECT_FALSE(rs[QStringLiteral("ContaInvestimento")].toBool());
    rs.fechar();

    // Loaded again from the unit's list.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("12345 - 0123")));
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("12345"));
    EXPECT_EQ(f.cmbBanco->texto(), QStringLiteral("Banco Itaú S/A"));
    EXPECT_EQ(f.txtValorSaldo->texto(), QStringLiteral("1.500,25"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
}

// The collection data the remittance screen reads: shown for a current account, checked,
// stored and loaded again; an investment account hides them and keeps none.
TEST_F(TelaContas, DadosDeCobrancaGravadosERelidos)
{
    frmConta& f = abrir();
    EXPECT_TRUE(f.fraCobranca->isVisible());
    preencher(f, QStringLiteral("1234567"), QStringLiteral("Banco Bradesco S/A"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cboTipo, QStringLiteral("CNAB 400 - Cobrança Registrada")));
    // Bradesco's remittance carries the code in a numeric field.
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("O campo \"Código da Empresa no Banco\" precisa ser informado."));
    f.Text1->setText(QStringLiteral("0057-São Paulo"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("O campo \"Código da Empresa no Banco\" precisa ser numérico."));
    EXPECT_EQ(contas(), 0);
    f.Text1->setText(QStringLiteral("79161"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(contas(), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT ModeloRemessaID FROM ContaMovimento")), 2);
    EXPECT_EQ(schema::teste::texto(conexao(), QStringLiteral("SELECT CdEmpresaBanco FROM ContaMovimento")),
              QStringLiteral("79161"));
    EXPECT_EQ(f.Text1->text(), QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("1234567 - 0123")));
    EXPECT_EQ(f.cboTipo->texto(), QStringLiteral("CNAB 400 - Cobrança Registrada"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("79161"));

    f.chkContaInvestimento->setChecked(true);
    EXPECT_FALSE(f.fraCobranca->isVisible());
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(celula(QStringLiteral("SELECT ModeloRemessaID FROM ContaMovimento")).isNull());
    EXPECT_TRUE(celula(QStringLiteral("SELECT CdEmpresaBanco FROM ContaMovimento")).isNull());
    EXPECT_TRUE(f.fraCobranca->isVisible());
}

TEST_F(TelaContas, RegrasDeNumeroAgenciaBancoESaldo)
{
    frmConta& f = abrir();
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* rodape;
    } casos[] = {
        {"onze dígitos em outro banco",
         [&] { preencher(f, QStringLiteral("12345678901"), QStringLiteral("Banco Bradesco S/A")); },
         "Conta deve conter no mínimo 1 e no máximo 10 dígitos."},
        {"agência de três dígitos",
         [&] {
             preencher(f, QStringLiteral("12345"));
             f.txtAgencia->setText(QStringLiteral("123"));
         },
         "Agência deve conter 4 dígitos."},
        {"saldo vazio",
         [&] {
             preencher(f, QStringLiteral("12345"));
             f.txtValorSaldo->definirTexto(QString());
         },
         "O campo \"Saldo Conta  R$\" precisa ser informado."},
        {"banco digitado e não escolhido",
         [&] {
             preencher(f, QStringLiteral("12345"));
             f.btnLimpar->click();
             f.cmbDescricao->setEditText(QStringLiteral("12345"));
             f.txtDigitoConta->setText(QStringLiteral("5"));
             f.txtAgencia->setText(QStringLiteral("0123"));
             f.txtDigitoAgencia->setText(QStringLiteral("1"));
             f.txtDataSaldo->definirTexto(QStringLiteral("01/03/2024"));
             ui::teste::digitar(f.cmbBanco, QStringLiteral("Banco Bradesco S/A"));
         },
         "O campo \"Banco\" precisa ser escolhido na lista."},
    };
    for (const auto& c : casos) {
        c.preparar();
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(rodape(), QString::fromUtf8(c.rodape)) << c.caso;
    }
    EXPECT_EQ(contas(), 0);

    // An investment account keeps its dots and letters; the agency rules still hold.
    preencher(f, QStringLiteral("CDB.2024.01"));
    f.chkContaInvestimento->setChecked(true);
    f.txtValorSaldo->definirTexto(QStringLiteral("0,00"));
    f.txtAgencia->setText(QStringLiteral("12345"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto(QStringLiteral("SELECT Numero FROM ContaMovimento")), QStringLiteral("CDB.2024.01"));
}

TEST_F(TelaContas, NumeroRepetidoEContaDesativadaForaDasListas)
{
    executar(QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Numero, UnidadeOperacionalID) "
                            "VALUES (1, 10, '54321', -2)"));
    frmConta& f = abrir();
    preencher(f, QStringLiteral("54321"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("Registro já existe no banco de dados central."));

    preencher(f, QStringLiteral("11111"));
    f.chkDesativada->setChecked(true);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    preencher(f, QStringLiteral("22222"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT Desativada FROM ContaMovimento WHERE Numero = '11111'")), 1);

    // The lists that offer usable accounts leave the disabled one out.
    ui::Combo lista;
    gfMontarComboContaMovimentoFixa(&lista, nullptr, false, false, false);
    ASSERT_EQ(lista.quantidade(), 1);
    EXPECT_EQ(lista.textoItem(0), QStringLiteral("Banco Itaú S/A - 0123 - 22222"));
    gfMontarComboContaMovimentoFixa(&lista, nullptr, false, false, true);
    EXPECT_EQ(lista.quantidade(), 2);
}

} // namespace
