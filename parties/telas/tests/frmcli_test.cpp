#include "parties/telas/frmBCli.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/grupo_enderecos.h"
#include "parties/telas/painel_preferencias.h"
#include "parties/limite_credito.h"
#include "parties/pessoa.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "common/telas/alteracoes.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "platform/ui/janelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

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

class CadastroClientes : public schema::teste::TesteJanela {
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

TEST_F(CadastroClientes, ClienteIncluidoEncontradoAlteradoEExcluido)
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

TEST_F(CadastroClientes, ExclusaoRecusadaMantemOCadastroCarregado)
{
    frmcli& f = abrir();
    preencherFisica(f, QStringLiteral("Maria da Silva"), QStringLiteral("52998224725"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.pessoaCarregada();
    ASSERT_GT(id, 7);
    // The company settings name her as their client: the database refuses the delete.
    executar(QStringLiteral("UPDATE Configuracao SET ClienteID = ?"), {qlonglong(id)});

    confirmarExclusao();
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?", {qlonglong(id)}), 1);
    EXPECT_FALSE(janela.rodape.contains(QString::fromUtf8("êxito"))) << janela.rodape.toStdString();
    EXPECT_EQ(f.pessoaCarregada(), id);
    EXPECT_TRUE(f.btnExcluir->isEnabled());

    // "Gravar" saves the same party again, with no duplicate-CPF refusal.
    f.cmbNome->setEditText(QStringLiteral("Maria da Silva Souza"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(id)}),
              QStringLiteral("Maria da Silva Souza"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE CpfCnpj = '52998224725'"), 1);
}

TEST_F(CadastroClientes, ChecagensDoDocumento)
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

TEST_F(CadastroClientes, ContatosSemNumeroPodemRepetir)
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

TEST_F(CadastroClientes, CreditoAbreATelaDeLimiteParaCliente)
{
    ui::registrarJanelaComo<frmLimiteFalso>(QStringLiteral("frmLimite"));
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
    ui::removerRegistroJanela(QStringLiteral("frmLimite"));
}

TEST_F(CadastroClientes, EnterNoNomeGravaEORegimeSobreviveAOutraJanela)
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

// A legal entity with everything the save asks for, in Campinas (SP) when comAddress.
void criarJuridica(db::Conexao& c, const QString& ie, bool comEndereco)
{
    schema::teste::inserirPessoa(c, {.id = 20,
                                     .nome = QStringLiteral("Alfa Ltda"),
                                     .situacao = 1,
                                     .cpfCnpj = QStringLiteral("11222333000181"),
                                     .ieRg = ie,
                                     .nomeFantasia = QStringLiteral("Alfa"),
                                     .ccm = QStringLiteral("123"),
                                     .atividadeComercial = -1,
                                     .nomeContato = QStringLiteral("Rui"),
                                     .regimeTributario = 3,
                                     .classes = {pessoas::kClasseCliente},
                                     .cliente = true});
    if (!comEndereco) return;
    c.executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
               "VALUES (101, 'Campinas', 1, '19', 7)");
    c.executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (201, 'Centro', 101, 7)");
    c.executar("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
               "Logradouro, Numero, Cep, BairroID, Telefone1, PontoDeReferencia) VALUES (7, 1, 20, 2, "
               "'Rua Barão de Jaguara', '1200', '13015000', 201, '3232-1000', 'Catedral')");
}

TEST_F(CadastroClientes, InscricaoEstadualJulgadaPeloEstadoComercial)
{
    struct Caso {
        const char* ie;
        bool comEndereco;
        bool pergunta;
    } casos[] = {
        {"110.042.490.114", true, false}, // valid in SP
        {"110.042.490.115", true, true},
        {"110.042.490.114", false, true}, // no state to judge by
        {"ISENTO", false, false},
    };
    const QString pergunta = QStringLiteral("Incrição Estadual está invalida. Deseja continuar assim mesmo?");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ie) + (c.comEndereco ? " with address" : " without address"));
        for (const char* t : {"PessoaEndereco", "Bairro WHERE BairroID = 201", "Cidade WHERE CidadeID = 101",
                              "Pessoa_ClassePessoa WHERE PessoaID = 20", "PessoaCliente WHERE PessoaID = 20",
                              "Pessoa WHERE PessoaID = 20"})
            conexao().executar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        criarJuridica(conexao(), QString::fromLatin1(c.ie), c.comEndereco);
        frmcli& f = abrir();
        f.msMontar(20, {}, {});
        ASSERT_EQ(f.pessoaCarregada(), 20);
        EXPECT_FALSE(f.tabCadastro->isTabEnabled(1)); // residential: natural persons only
        EXPECT_TRUE(f.tabCadastro->isTabEnabled(2));
        EXPECT_EQ(f.enderecos->painel(1)->enderecoID(), c.comEndereco ? 1 : 0);
        f.cmbNome->setEditText(QStringLiteral("Alfa Comércio Ltda"));
        if (c.pergunta) {
            roteiro().esperarMensagem(pergunta, ui::Resposta::Nao);
            ui::teste::clicar(f.btnGravar);
            EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = 20"), QStringLiteral("Alfa Ltda"));
            ASSERT_TRUE(roteiro().ultimoAviso().has_value());
            EXPECT_EQ(roteiro().ultimoAviso()->botaoPadrao, 2); // Enter answers no
            roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
        }
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = 20"), QStringLiteral("Alfa Comércio Ltda"));
        f.descarregar();
        ui::teste::processarEventos();
    }
}

// Only an issuer has a tax regime to choose: a natural person saves without one, a
// legal person is stopped at the list.
TEST_F(CadastroClientes, RegimeTributarioSoEhExigidoDaPessoaJuridica)
{
    frmcli& f = abrir();
    preencherFisica(f, QStringLiteral("João da Conceição"), QStringLiteral("52998224725"));
    f.cmbRegime->definirIndice(-1);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.pessoaCarregada();
    ASSERT_GT(id, 7);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ? AND RegimeTributario IS NULL", {qlonglong(id)}), 1);
    f.descarregar();
    ui::teste::processarEventos();

    criarJuridica(conexao(), QStringLiteral("110.042.490.114"), true);
    frmcli& j = abrir();
    j.msMontar(20, {}, {});
    ASSERT_EQ(j.pessoaCarregada(), 20);
    j.cmbRegime->definirIndice(-1);
    j.cmbNome->setEditText(QStringLiteral("Alfa Comércio Ltda"));
    ui::teste::clicar(j.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Regime Tributário"))) << janela.rodape.toStdString();
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = 20"), QStringLiteral("Alfa Ltda"));
}

TEST_F(CadastroClientes, GravacoesDeEnderecoEPreferenciaSeguemAPessoaCarregada)
{
    frmcli& f = abrir();
    auto gravacoesAbas = [&f] {
        QList<bool> g{f.preferencias->btnGravarPreferencia->isEnabled()};
        for (int i = 0; i < 4; ++i) g << f.enderecos->painel(i)->btnGravar->isEnabled();
        return g;
    };
    const QList<bool> nenhuma{false, false, false, false, false};
    EXPECT_EQ(gravacoesAbas(), nenhuma);

    // A failed insert holds no party: the tabs' saves stay off.
    preencherFisica(f, QStringLiteral("Rui"), QStringLiteral("52998224725"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    f.definirTag(QStringLiteral("0"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.pessoaCarregada(), 0);
    EXPECT_EQ(gravacoesAbas(), nenhuma);

    f.definirTag(QStringLiteral("1"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_GT(f.pessoaCarregada(), 0);
    EXPECT_EQ(gravacoesAbas(), (QList<bool>{true, true, true, true, true})); // residential: natural person

    f.btnLimpar->click();
    EXPECT_EQ(gravacoesAbas(), nenhuma);
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(f.tabCadastro->isTabEnabled(i)) << i;
}

TEST_F(CadastroClientes, PessoasForaDoAlcanceDoCadastroSaoAvisadasPeloNumero)
{
    // A party without a commercial profile and a branch: both hold a number the
    // register cannot load.
    schema::teste::inserirPessoa(conexao(), {.id = 30,
                                             .nome = QStringLiteral("Sem Perfil"),
                                             .tipoPessoa = 1,
                                             .cpfCnpj = QStringLiteral("52998224725")});
    schema::teste::inserirPessoa(conexao(), {.id = -2,
                                             .nome = QStringLiteral("Filial"),
                                             .cpfCnpj = QStringLiteral("11222333000262"),
                                             .cliente = true});
    frmcli& f = abrir();
    struct Caso {
        bool fisica;
        const char* numero;
    } casos[] = {{true, "52998224725"}, {false, "11222333000262"}};
    for (const auto& c : casos) {
        f.btnLimpar->click();
        if (c.fisica) ui::teste::clicar(f.optFisica);
        f.txtCpfCnpj->definirTexto(QString::fromLatin1(c.numero));
        ui::teste::clicar(f.btnBuscarCpfCnpj);
        EXPECT_EQ(f.pessoaCarregada(), 0) << c.numero;
        EXPECT_TRUE(f.txtCpfCnpj->vazia()) << c.numero;
        EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Cliente não encontrado na base de dados")) << c.numero;
    }
    for (long id : {-1L, 0L, 7L, -2L, 30L}) {
        f.msMontar(id, {}, {});
        EXPECT_EQ(f.pessoaCarregada(), 0) << id;
    }

    // A number nobody holds stays typed, without a message.
    f.btnLimpar->click();
    f.txtCpfCnpj->definirTexto(QStringLiteral("11144477735"));
    f.cmbNome->setEditText(QStringLiteral("Novo"));
    ui::teste::teclar(f.txtCpfCnpj, Qt::Key_F5);
    EXPECT_EQ(f.txtCpfCnpj->textoSemMascara(), QStringLiteral("11144477735"));
    EXPECT_EQ(f.cmbNome->texto(), QStringLiteral("Novo"));
    EXPECT_TRUE(janela.rodape.trimmed().isEmpty());
}

} // namespace

// A name typed on the keyboard, accents and all, and the window left with it unsaved: the
// register asks first, as the sale window does. "Cancelar" stays, "Sim" saves with no second
// question and leaves; a party only loaded, or a change answered "Não", leaves without a save.
TEST_F(CadastroClientes, SairComAlteracaoNaoGravadaPergunta)
{
    const QString pergunta = QString::fromUtf8(comum::ksPerguntaAlteracoes);
    const QString nome = QStringLiteral("Conceição Araújo & Filhos (São João)");
    frmcli& f = abrir();
    preencherFisica(f, QString(), QStringLiteral("52998224725"));
    ui::teste::digitarTeclado(f.cmbNome, nome);
    EXPECT_EQ(f.cmbNome->currentText(), nome);
    roteiro()
        .esperarMensagem(pergunta, ui::Resposta::Cancelar)
        .comBotoes(ui::Botoes::SimNaoCancelar)
        .comIcone(ui::Icone::Pergunta);
    ui::teste::clicar(f.btnSair);
    ASSERT_TRUE(f.carregado());
    roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
    QPointer<frmcli> viva(&f);
    ui::teste::clicar(f.btnSair);
    EXPECT_FALSE(viva && viva->carregado());
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE CpfCnpj = '52998224725'"), nome);

    frmcli& g = abrir();
    g.txtCpfCnpj->definirTexto(QStringLiteral("52998224725"));
    ui::teste::clicar(g.btnBuscarCpfCnpj);
    ASSERT_GT(g.pessoaCarregada(), 0);
    QPointer<frmcli> outra(&g);
    ui::teste::clicar(g.btnSair); // loaded, untouched: no question
    EXPECT_FALSE(outra && outra->carregado());

    frmcli& h = abrir();
    h.txtCpfCnpj->definirTexto(QStringLiteral("52998224725"));
    ui::teste::clicar(h.btnBuscarCpfCnpj);
    ui::teste::digitarTeclado(h.cmbFantasia, QStringLiteral("Doçaria Conceição"));
    roteiro().esperarMensagem(pergunta, ui::Resposta::Nao);
    h.close();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE NomeFantasia = 'Doçaria Conceição'"), 0);
}

// A client typed on the keyboard and saved by its register is found by the party search as
// a user looks for it: the name's field chosen, a part of it typed in small letters between the
// user's wildcards, accents and all.
TEST_F(CadastroClientes, ClienteDigitadoEGravadoAchadoNaPesquisa)
{
    frmcli& f = abrir();
    preencherFisica(f, QString(), QStringLiteral("52998224725"));
    ui::teste::digitarTeclado(f.cmbNome, QStringLiteral("Conceição Araújo de São João"));
    roteiro().esperarMensagem(QString::fromUtf8(comum::ksPerguntaAlteracoes), ui::Resposta::Sim);
    ui::teste::clicar(f.btnSair);
    const long id = numero("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '52998224725'");
    ASSERT_GT(id, 0);

    auto& b = ui::formulario<frmBCli>();
    ui::teste::mostrar(&b);
    ui::teste::clicar(b.optFisica);
    ASSERT_TRUE(ui::teste::escolherTexto(b.cmbCampoDados, QStringLiteral("Razão/Nome")));
    ui::teste::digitarTeclado(b.txtCampo, QStringLiteral("%araújo de são%")); // "%": any text
    ui::teste::clicar(b.btnMontar);
    ASSERT_EQ(b.grdPessoa->linhas(), 2); // the header and the one party
    EXPECT_EQ(b.grdPessoa->textoMatriz(1, 5), QStringLiteral(" Conceição Araújo de São João"));
    EXPECT_EQ(b.grdPessoa->textoMatriz(1, 3), QStringLiteral("529.982.247-25"));
    glParametro1 = 0;
    ui::teste::clicarCelula(b.grdPessoa, 1, 5, true);
    EXPECT_EQ(glParametro1, id);
}

// With fonts larger than the test screen's own (as a desktop may have), the window still fits
// the screen and its buttons stay in reach: the tabs scroll, the buttons do not.
TEST_F(CadastroClientes, CabeNaTelaComOsBotoesAoAlcance)
{
    const QFont antes = QApplication::font();
    QFont grande = antes;
    grande.setPointSizeF(antes.pointSizeF() * 1.6);
    QApplication::setFont(grande);
    frmcli& f = abrir();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(tela.contains(f.frameGeometry())) << f.frameGeometry().height() << " em " << tela.height();
    for (QPushButton* b : {f.btnGravar, f.btnExcluir, f.btnLimpar, f.btnSair, f.btnCredito, f.btnCadNet}) {
        const QRect r(b->mapTo(&f, QPoint(0, 0)), b->size());
        EXPECT_TRUE(f.rect().contains(r)) << b->objectName().toStdString();
    }
    QApplication::setFont(antes);
}

// An address typed on its tab goes with the window's own "&Gravar": the party and the
// address in one save, and the window then leaves without a question. An address typed
// and not saved makes the window ask before it is lost; one that fails its checks stops
// the whole save with its tab in front.
TEST_F(CadastroClientes, EnderecoDigitadoGravadoPeloGravarDaJanela)
{
    criarJuridica(conexao(), QStringLiteral("110.042.490.114"), false);
    executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
             "VALUES (100, 'São Paulo', 1, '11', 7)");
    executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (200, 'Sé', 100, 7)");
    frmcli& f = abrir();
    f.msMontar(20, {}, {});
    ASSERT_EQ(f.pessoaCarregada(), 20);
    f.tabCadastro->setCurrentIndex(2);
    pessoas::PainelEndereco* p = f.enderecos->painel(1);
    ui::teste::digitarTeclado(p->txtLogradouro, QStringLiteral("Avenida São João"));
    ui::teste::digitarTeclado(p->txtNumero, QStringLiteral("1500"));
    ui::teste::digitarTeclado(p->txtCep, QStringLiteral("01035000"));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbEstado, QStringLiteral("São Paulo")));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbCidade, QStringLiteral("São Paulo")));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbBairro, QStringLiteral("Sé")));
    ui::teste::digitarTeclado(p->txtTelefone1, QStringLiteral("3222-1000"));
    ui::teste::digitarTeclado(p->txtPontoReferencia, QStringLiteral("Próximo à Praça da Sé"));
    f.tabCadastro->setCurrentIndex(0);
    ui::teste::digitarTeclado(f.cmbFantasia, QStringLiteral("Doçaria Goiânia"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = 20"), 1);
    EXPECT_EQ(texto("SELECT Logradouro FROM PessoaEndereco WHERE PessoaID = 20 AND TipoEnderecoID = 2"),
              QStringLiteral("Avenida São João"));
    EXPECT_EQ(texto("SELECT PontoDeReferencia FROM PessoaEndereco WHERE PessoaID = 20"),
              QStringLiteral("Próximo à Praça da Sé"));
    EXPECT_EQ(numero("SELECT BairroID FROM PessoaEndereco WHERE PessoaID = 20"), 200);
    EXPECT_EQ(texto("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 20"), QStringLiteral("Doçaria Goiânia"));
    EXPECT_EQ(p->enderecoID(), numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = 20"));
    EXPECT_TRUE(p->btnExcluir->isEnabled());

    // Typed again and left: the window asks; "Não" loses the edit.
    ui::teste::digitarTeclado(p->txtNumero, QStringLiteral("A"));
    roteiro().esperarMensagem(QString::fromUtf8(comum::ksPerguntaAlteracoes), ui::Resposta::Cancelar);
    ui::teste::clicar(f.btnSair);
    ASSERT_TRUE(f.carregado());
    EXPECT_EQ(roteiro().pendentes(), 0);

    // The billing address half typed: the save stops on it, the party keeps its name.
    pessoas::PainelEndereco* cobranca = f.enderecos->painel(2);
    f.tabCadastro->setCurrentIndex(3);
    ui::teste::digitarTeclado(cobranca->txtLogradouro, QStringLiteral("Rua Goiânia"));
    f.tabCadastro->setCurrentIndex(0);
    ui::teste::digitarTeclado(f.cmbFantasia, QStringLiteral("Doçaria Paulista"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.tabCadastro->currentIndex(), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = 20"), 1);
    EXPECT_EQ(texto("SELECT Numero FROM PessoaEndereco WHERE PessoaID = 20"), QStringLiteral("1500"));
    EXPECT_EQ(texto("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 20"), QStringLiteral("Doçaria Goiânia"));
}
