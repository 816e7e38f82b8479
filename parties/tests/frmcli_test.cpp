#include "parties/frmcli.h"
#include "parties/limite_credito.h"
#include "parties/tests/apoio_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"
#include "shell/janelas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Stands in for the receivables' credit-limit window.
class frmLimiteFalso : public ui::Formulario, public ReceptorLimiteCredito {
public:
    frmLimiteFalso() { setObjectName(QStringLiteral("frmLimite")); }
    void definirCliente(long plPessoaID, const QString& psNome) override
    {
        pessoa = plPessoaID;
        nome = psNome;
    }
    void msMontar() override { ++montagens; }

    long pessoa = 0;
    QString nome;
    int montagens = 0;

protected:
    bool aoDescarregar() override
    {
        if (auto* f = ui::formularioCarregado<frmcli>(); f && f->isVisible()) f->setEnabled(true);
        return true;
    }
};

class CadastroClientes : public pessoas::teste::TesteCadastro {
protected:
    frmcli& abrir()
    {
        gsParametro1 = QStringLiteral("CAD");
        auto& f = ui::formulario<frmcli>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A natural person ready to save.
    void preencherFisica(frmcli& f, const QString& nome, const QString& cpf)
    {
        ui::teste::clicar(f.optFisica);
        f.txtCpfCnpj->definirTexto(cpf);
        f.cmbNome->setEditText(nome);
        f.txtIeRg->setText(QStringLiteral("12.345.678-9"));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbAtividade, QStringLiteral("Solteiro")));
        ui::teste::escolher(f.cmbRegime, 2);
    }
};

TEST_F(CadastroClientes, AClientIsCreatedFoundChangedAndDeleted)
{
    frmcli& f = abrir();
    preencherFisica(f, QStringLiteral("Maria da Silva"), QStringLiteral("52998224725"));
    f.txtCodigo->setText(QStringLiteral("100"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.pessoaCarregada();
    ASSERT_GT(id, 7);
    EXPECT_EQ(texto("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}), QStringLiteral("52998224725"));
    EXPECT_EQ(numero("SELECT EstadoCivilID FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}), 2);
    EXPECT_TRUE(f.btnExcluir->isEnabled());

    // By code, by CPF and by name.
    f.btnLimpar->click();
    f.txtCodigo->setText(QStringLiteral("100"));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.pessoaCarregada(), id);
    f.btnLimpar->click();
    f.txtCpfCnpj->definirTexto(QStringLiteral("52998224725"));
    ui::teste::clicar(f.btnBuscarCpfCnpj);
    EXPECT_EQ(f.pessoaCarregada(), id);
    EXPECT_TRUE(f.optFisica->isChecked());
    f.btnLimpar->click();
    f.cmbNome->setEditText(QStringLiteral("Maria"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbNome, QStringLiteral("Maria da Silva")));
    EXPECT_EQ(f.pessoaCarregada(), id);

    ui::teste::clicar(f.chkFornecedor);
    f.cmbNome->setEditText(QStringLiteral("Maria da Silva Souza"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}),
              QStringLiteral("Maria da Silva Souza"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?", {qlonglong(id)}), 2);

    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}), 0);
    EXPECT_EQ(f.pessoaCarregada(), 0);
}

TEST_F(CadastroClientes, DocumentChecks)
{
    frmcli& f = abrir();
    struct Caso {
        const char* cpf;
        const char* mensagem;
    } casos[] = {
        {"", "O campo \"C.P.F.\" precisa ser informado."},
        {"52998224700", "O campo \"C.P.F.\" está inválido."},
    };
    for (const auto& c : casos) {
        preencherFisica(f, QStringLiteral("Joao"), QString::fromLatin1(c.cpf));
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem)) << c.cpf;
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Joao'"), 0);

    // A non-zero number may not repeat.
    preencherFisica(f, QStringLiteral("Joao"), QStringLiteral("52998224725"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    f.btnLimpar->click();
    preencherFisica(f, QStringLiteral("Outro Joao"), QStringLiteral("52998224725"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("C.P.F. já existe no banco de dados central."));
}

TEST_F(CadastroClientes, ContactsWithoutNumberMayRepeat)
{
    frmcli& f = abrir();
    for (const char* nome : {"Contato Um", "Contato Dois"}) {
        f.btnLimpar->click();
        ui::teste::clicar(f.chkCliente);
        ui::teste::clicar(f.chkContato);
        preencherFisica(f, QString::fromLatin1(nome), QString());
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE CpfCnpj = '00000000000'"), 3); // with the final consumer
}

TEST_F(CadastroClientes, CreditOpensTheLimitScreenForAClient)
{
    gfRegistrarJanela<frmLimiteFalso>(QStringLiteral("frmLimite"));
    frmcli& f = abrir();
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Manutenção do Cadastro de Cliente, Fornecedor e Transportador"));
    EXPECT_FALSE(f.btnCredito->isEnabled());
    preencherFisica(f, QStringLiteral("Maria"), QStringLiteral("52998224725"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.pessoaCarregada();
    ASSERT_GT(id, 0);

    // Without "Cliente" ticked the button does nothing.
    ui::teste::clicar(f.chkCliente);
    ui::teste::clicar(f.btnCredito);
    EXPECT_EQ(ui::formularioCarregado<frmLimiteFalso>(), nullptr);
    EXPECT_TRUE(f.isEnabled());

    ui::teste::clicar(f.chkCliente);
    ui::teste::clicar(f.btnCredito);
    auto* limite = ui::formularioCarregado<frmLimiteFalso>();
    ASSERT_NE(limite, nullptr);
    EXPECT_EQ(limite->pessoa, id);
    EXPECT_EQ(limite->nome, QStringLiteral("Maria"));
    EXPECT_EQ(limite->montagens, 1);
    EXPECT_TRUE(limite->isVisible());
    EXPECT_FALSE(f.isEnabled());
    limite->descarregar();
    EXPECT_TRUE(f.isEnabled());
    gfRemoverRegistroJanela(QStringLiteral("frmLimite"));
}

TEST_F(CadastroClientes, EnterInTheNameSavesAndTheRegimeSurvivesAnotherWindow)
{
    frmcli& f = abrir();
    preencherFisica(f, QStringLiteral("Joana"), QStringLiteral("52998224725"));
    ui::Formulario outra; // coming back from another window rebuilds the regime list
    outra.carregar();
    outra.ativar();
    f.ativar();
    EXPECT_EQ(f.cmbRegime->dadoSelecionado(), 3);
    confirmarGravacao();
    ui::teste::teclar(f.cmbNome, Qt::Key_Return);
    EXPECT_GT(f.pessoaCarregada(), 0);
    EXPECT_EQ(numero("SELECT RegimeTributario FROM Pessoa WHERE PessoaID = ?", {qlonglong(f.pessoaCarregada())}), 3);
}

} // namespace
