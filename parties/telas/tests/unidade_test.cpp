#include "parties/telas/frmcli.h"
#include "parties/telas/grupo_enderecos.h"
#include "parties/pessoa.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "parties/unidade_operacional.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"
#include "shell/acesso.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr const char* kCnpjMatriz = "11222333000181";
constexpr const char* kCnpjMatrizPontuado = "11.222.333/0001-81";
constexpr const char* kCnpjFilial = "11222333000262";    // the head office's root
constexpr const char* kCnpjOutraRaiz = "11444777000161"; // another firm

// The main window's unit combo, refilled as the real one is.
class JanelaComUnidades : public ui::teste::JanelaPrincipalTeste {
public:
    void remontarListaUnidades() override
    {
        JanelaPrincipalTeste::remontarListaUnidades();
        gfMontarComboUnidadeFixa(combo);
    }
    ui::Combo combo;
};

class UnidadeOperacional : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        ui::definirServicos(&janelaUnidades);
        conexao().executar("UPDATE Pessoa SET CpfCnpj = ? WHERE PessoaID = 7", {QString::fromLatin1(kCnpjMatriz)});
        // The head office's invoice layout: a few positions of the first fields.
        if (numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7") == 0)
            conexao().executar(
                "INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, Linha, Coluna) "
                "SELECT C.CampoNotaID, 7, T.TipoNotaID, 1, 2, 3 FROM CampoNota C, TipoNota T");
        linhasLayoutMatriz = numero("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7");
    }

    frmcli& abrir()
    {
        gsParametro1 = QStringLiteral("CONF");
        auto& f = ui::formulario<frmcli>();
        ui::teste::mostrar(&f);
        return f;
    }

    void preencher(frmcli& f, const QString& nome, const QString& cnpj)
    {
        f.txtCpfCnpj->definirTexto(cnpj);
        f.cmbNome->setEditText(nome);
        f.cmbFantasia->setEditText(nome);
        f.txtIeRg->setText(QStringLiteral("ISENTO"));
        f.txtCcm->setText(QStringLiteral("12345"));
        ui::teste::escolher(f.cmbAtividade, 0);
        f.txtContato->setText(QStringLiteral("Gerente"));
        ui::teste::escolher(f.cmbRegime, 2);
        if (!f.chkFornecedor->isChecked()) ui::teste::clicar(f.chkFornecedor);
    }

    long contarDaUnidade(const char* tabela, long unidade)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UnidadeOperacionalID = ?").arg(QLatin1String(tabela)),
                      {qlonglong(unidade)});
    }

    // A commercial address of the party.
    void inserirEndereco(long id, long pessoa)
    {
        conexao().executar("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, "
                           "TipoEnderecoID, Logradouro, Numero) VALUES (7, ?, ?, 2, 'Rua Um', '10')",
                           {qlonglong(id), qlonglong(pessoa)});
    }

    JanelaComUnidades janelaUnidades;
    long linhasLayoutMatriz = 0;
};

TEST_F(UnidadeOperacional, TelaAbreSoParaUnidades)
{
    frmcli& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuração dos Dados da Empresa (Unidade Operacional)"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Manutenção do Cadastro da Empresa (Unidade Operacional)"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.optFisica, f.chkCliente, f.chkContato, f.btnBuscarCodigo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f.chkCliente->isChecked());

    // A party of the register is out of reach by number; the head office is in reach
    // and can never be deleted.
    schema::teste::inserirPessoa(conexao(), {.id = 20,
                                             .nome = QStringLiteral("Ana"),
                                             .tipoPessoa = 1,
                                             .cpfCnpj = QStringLiteral("52998224725")});
    const QString perfil = QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, PessoaID, CentroCustoID, "
                                          "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) "
                                          "VALUES (7, ?, 1, 0, 0, 0)");
    conexao().executar(perfil, {20});
    if (numero("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = 7") == 0) conexao().executar(perfil, {7});
    f.msMontar(20, {}, {});
    EXPECT_EQ(f.pessoaCarregada(), 0);
    inserirEndereco(1, 7);
    f.msMontar(7, {}, {});
    EXPECT_EQ(f.pessoaCarregada(), 7);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.enderecos->painel(1)->enderecoID(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.enderecos->painel(i)->btnExcluir->isEnabled()) << i;
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(f.enderecos->painel(i)->btnGravar->isEnabled()) << i; // not residential
}

TEST_F(UnidadeOperacional, RaizDoCnpjDeveSerADaMatriz)
{
    struct Caso {
        const char* cnpj;
        bool aceita;
    } casos[] = {{kCnpjFilial, true}, {kCnpjOutraRaiz, false}, {kCnpjMatriz, true}};
    for (const auto& c : casos) {
        QString matriz;
        EXPECT_EQ(pessoas::raizCnpjCompativel(QString::fromLatin1(c.cnpj), &matriz), c.aceita) << c.cnpj;
        EXPECT_EQ(matriz, QString::fromLatin1(kCnpjMatrizPontuado));
    }
    // A head office without a number has no root to keep to.
    conexao().executar("UPDATE Pessoa SET CpfCnpj = Null WHERE PessoaID = 7");
    EXPECT_TRUE(pessoas::raizCnpjCompativel(QString::fromLatin1(kCnpjOutraRaiz)));
    conexao().executar("UPDATE Pessoa SET CpfCnpj = ? WHERE PessoaID = 7", {QString::fromLatin1(kCnpjMatriz)});

    frmcli& f = abrir();
    preencher(f, QStringLiteral("Outra Firma"), QString::fromLatin1(kCnpjOutraRaiz));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janelaUnidades.rodape.trimmed(), QStringLiteral("C.N.P.J. deve ser compatível com ")
                                                   + QLatin1String(kCnpjMatrizPontuado) + QStringLiteral("."));
    EXPECT_EQ(texto("SELECT Ccm FROM Pessoa WHERE PessoaID = 7"), QString());
}

TEST_F(UnidadeOperacional, FilialComecaComAConfiguracaoDaMatrizEEntraNaListaDeUnidades)
{
    ASSERT_GT(linhasLayoutMatriz, 0);
    frmcli& f = abrir();
    preencher(f, QStringLiteral("Filial Centro"), QString::fromLatin1(kCnpjFilial));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(f.pessoaCarregada(), -2);
    EXPECT_EQ(contarDaUnidade("ConfiguracaoUnidadeOperacional", -2), 1);
    EXPECT_EQ(contarDaUnidade("CoordenadaNota", -2), linhasLayoutMatriz);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = -2 AND ClassePessoaID = 4"), 1);
    EXPECT_EQ(janelaUnidades.remontagensUnidades, 1);
    bool listada = false;
    for (int i = 0; i < janelaUnidades.combo.quantidade(); ++i)
        listada |= janelaUnidades.combo.dadoItem(i) == -2
                   && janelaUnidades.combo.textoItem(i) == QStringLiteral("11.222.333/0002-62 - Filial Centro");
    EXPECT_TRUE(listada);
    EXPECT_TRUE(f.btnExcluir->isEnabled());

    // The name lists hold only the units: the head office and the branch.
    schema::teste::inserirPessoa(conexao(), {.id = 20,
                                             .nome = QStringLiteral("Fornecedor Comum"),
                                             .nomeFantasia = QStringLiteral("Fornecedor Comum"),
                                             .classes = {pessoas::kClasseFornecedor}});
    for (ui::Combo* c : {f.cmbNome, f.cmbFantasia}) {
        const QString digitado = c->texto();
        c->setEditText(QString());
        emit c->abrindoLista();
        ASSERT_EQ(c->quantidade(), 2) << c->objectName().toStdString();
        EXPECT_EQ((QSet<long>{c->dadoItem(0), c->dadoItem(1)}), (QSet<long>{7, -2}));
        c->setEditText(digitado);
    }

    // Renaming refills the list again.
    f.cmbNome->setEditText(QStringLiteral("Filial Norte"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janelaUnidades.remontagensUnidades, 2);
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = -2"), QStringLiteral("Filial Norte"));
}

TEST_F(UnidadeOperacional, FilialComLinhasNaoPodeSerExcluida)
{
    frmcli& f = abrir();
    preencher(f, QStringLiteral("Filial"), QString::fromLatin1(kCnpjFilial));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(f.pessoaCarregada(), -2);

    // A sale and a brand of the branch: the first table of the list is reported.
    conexao().executar("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, -2, 1)");
    conexao().executar("INSERT INTO Marca (MarcaID, UnidadeOperacionalID, Descricao) VALUES (1, -2, 'X')");
    EXPECT_FALSE(pessoas::mfPermitirExclusaoUnidade(-2));
    EXPECT_EQ(pessoas::tabelaComRegistrosUnidade(-2), QStringLiteral("Marca"));
    EXPECT_TRUE(pessoas::mfPermitirExclusaoUnidade(20)); // an ordinary party
    conexao().executar("DELETE FROM Marca");
    EXPECT_EQ(pessoas::tabelaComRegistrosUnidade(-2), QStringLiteral("Transacao"));

    roteiro().esperarMensagem(pessoas::mensagemExclusaoUnidadeRecusada(), ui::Resposta::Ok);
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = -2"), 1);
    EXPECT_EQ(contarDaUnidade("ConfiguracaoUnidadeOperacional", -2), 1);

    // Nor any of its addresses.
    inserirEndereco(1, -2);
    f.msMontar(-2, {}, {});
    QPushButton* excluirEndereco = f.enderecos->painel(1)->btnExcluir;
    f.tabCadastro->setCurrentIndex(2);
    ASSERT_TRUE(excluirEndereco->isEnabled());
    roteiro().esperarMensagem(pessoas::mensagemExclusaoUnidadeRecusada(), ui::Resposta::Ok);
    ui::teste::clicar(excluirEndereco);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = -2"), 1);

    // Without the sale the address goes, then the branch with its configuration,
    // and it leaves the unit list.
    conexao().executar("DELETE FROM Transacao");
    confirmarExclusao();
    ui::teste::clicar(excluirEndereco);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = -2"), 0);
    f.tabCadastro->setCurrentIndex(0);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = -2"), 0);
    EXPECT_EQ(contarDaUnidade("ConfiguracaoUnidadeOperacional", -2), 0);
    EXPECT_EQ(contarDaUnidade("CoordenadaNota", -2), 0);
    EXPECT_EQ(janelaUnidades.remontagensUnidades, 2);
    for (int i = 0; i < janelaUnidades.combo.quantidade(); ++i) EXPECT_NE(janelaUnidades.combo.dadoItem(i), -2);
}

TEST_F(UnidadeOperacional, CadaTabelaDaGuardaTemAColunaDaUnidade)
{
    EXPECT_EQ(pessoas::tabelasVinculadasUnidade().size(), 65);
    for (const QString& t : pessoas::tabelasVinculadasUnidade())
        EXPECT_NO_THROW(pessoas::mfExistemRegistrosUnidade(-50, t)) << t.toStdString();
    EXPECT_THROW(pessoas::mfExistemRegistrosUnidade(-50, QStringLiteral("Pessoa; DROP TABLE Pessoa")),
                 std::invalid_argument);
}

TEST_F(UnidadeOperacional, CopiaQueFalhaDesfazAUnidadeInteira)
{
    // A configuration row left behind under the id the new branch takes: its copy fails.
    conexao().executar("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, SaltoLinhaItem) "
                       "VALUES (-2, 99)");
    frmcli& f = abrir();
    preencher(f, QStringLiteral("Filial"), QString::fromLatin1(kCnpjFilial));
    confirmarGravacao();
    roteiro().esperarMensagemContendo(QStringLiteral("Chave duplicada"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.pessoaCarregada(), 0);
    EXPECT_EQ(janelaUnidades.rodape.trimmed(), QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(janelaUnidades.remontagensUnidades, 0);
    for (const char* sql :
         {"SELECT COUNT(*) FROM Pessoa WHERE PessoaID < -1", "SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID < -1",
          "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID < -1",
          "SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID < -1"})
        EXPECT_EQ(numero(QString::fromLatin1(sql)), 0) << sql;
    EXPECT_EQ(numero("SELECT SaltoLinhaItem FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = -2"), 99);
}

TEST_F(UnidadeOperacional, EnterNasListasDeNomeNaoGrava)
{
    frmcli& f = abrir();
    preencher(f, QStringLiteral("Filial"), QString::fromLatin1(kCnpjFilial));
    for (ui::Combo* c : {f.cmbNome, f.cmbFantasia}) ui::teste::teclar(c, Qt::Key_Return); // no question comes
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID < -1"), 0);
    confirmarGravacao();
    ui::teste::teclar(f.txtIeRg, Qt::Key_Return);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID < -1"), 1);
}

// The clerk types the company's CNPJ and presses Enter: the company comes up, with no save
// and no question.
TEST_F(UnidadeOperacional, EnterNoCnpjTrazAEmpresa)
{
    frmcli& f = abrir();
    ASSERT_EQ(f.pessoaCarregada(), 0);
    ui::teste::digitarTeclado(f.txtCpfCnpj, QString::fromLatin1(kCnpjMatriz));
    ui::teste::teclar(f.txtCpfCnpj, Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.pessoaCarregada(), 7);
    EXPECT_EQ(f.txtCpfCnpj->texto(), QString::fromLatin1(kCnpjMatrizPontuado));
    EXPECT_EQ(f.cmbNome->texto(), texto("SELECT Nome FROM Pessoa WHERE PessoaID = 7"));
}

// A field refused while the clerk stands on another tab brings its own tab forward and takes
// the focus, where the next keys go into it.
TEST_F(UnidadeOperacional, CampoRecusadoEmOutraAbaTrazSuaAbaEOFoco)
{
    frmcli& f = abrir();
    ui::teste::digitarTeclado(f.txtCpfCnpj, QString::fromLatin1(kCnpjMatriz));
    ui::teste::teclar(f.txtCpfCnpj, Qt::Key_Return);
    ASSERT_EQ(f.pessoaCarregada(), 7);
    preencher(f, QStringLiteral("Empresa"), QString::fromLatin1(kCnpjMatriz));
    ui::teste::focar(f.txtCcm);
    f.txtCcm->selectAll();
    ui::teste::teclar(f.txtCcm, Qt::Key_Delete);
    ASSERT_TRUE(f.txtCcm->text().isEmpty());
    QTabBar* barra = f.tabCadastro->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
    ASSERT_EQ(f.tabCadastro->currentIndex(), 2);
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(janelaUnidades.rodape.contains(f.lblCcm->text())) << janelaUnidades.rodape.toStdString();
    EXPECT_EQ(f.tabCadastro->currentIndex(), 0);
    EXPECT_TRUE(f.txtCcm->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("98765"));
    EXPECT_EQ(f.txtCcm->text(), QStringLiteral("98765"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID < -1"), 0);
}

// The company's commercial address typed on its tab goes with the window's "&Gravar", and
// the states' interstate rates follow the company's new state, as the tab's own save does;
// the window then leaves without a question.
TEST_F(UnidadeOperacional, EnderecoDaEmpresaGravadoPeloGravarDaJanela)
{
    executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
             "VALUES (103, 'Goiânia', 17, '62', 7)");
    executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
             "VALUES (203, 'Setor Bueno', 103, 7)");
    frmcli& f = abrir();
    ui::teste::digitarTeclado(f.txtCpfCnpj, QString::fromLatin1(kCnpjMatriz));
    ui::teste::teclar(f.txtCpfCnpj, Qt::Key_Return);
    ASSERT_EQ(f.pessoaCarregada(), 7);
    preencher(f, QStringLiteral("Empresa de Goiânia Ltda"), QString::fromLatin1(kCnpjMatriz));
    f.tabCadastro->setCurrentIndex(2);
    pessoas::PainelEndereco* p = f.enderecos->painel(1);
    ui::teste::digitarTeclado(p->txtLogradouro, QStringLiteral("Avenida Goiás"));
    ui::teste::digitarTeclado(p->txtNumero, QStringLiteral("1000"));
    ui::teste::digitarTeclado(p->txtCep, QStringLiteral("74015000"));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbEstado, QStringLiteral("Goiás")));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbCidade, QStringLiteral("Goiânia")));
    ASSERT_TRUE(ui::teste::escolherTexto(p->cmbBairro, QStringLiteral("Setor Bueno")));
    ui::teste::digitarTeclado(p->txtTelefone1, QStringLiteral("3224-1000"));
    ui::teste::digitarTeclado(p->txtPontoReferencia, QStringLiteral("Próximo à Praça Cívica"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(texto("SELECT Logradouro FROM PessoaEndereco WHERE PessoaID = 7 AND TipoEnderecoID = 2"),
              QStringLiteral("Avenida Goiás"));
    EXPECT_EQ(numero("SELECT BairroID FROM PessoaEndereco WHERE PessoaID = 7"), 203);
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = 7"), QStringLiteral("Empresa de Goiânia Ltda"));
    EXPECT_EQ(texto("SELECT PercentualICMS FROM Estado WHERE UF = 'SP'").toDouble(), 12);
    QPointer<frmcli> viva(&f);
    ui::teste::clicar(f.btnSair);
    EXPECT_FALSE(viva && viva->carregado());
    EXPECT_EQ(roteiro().pendentes(), 0);
}

} // namespace
