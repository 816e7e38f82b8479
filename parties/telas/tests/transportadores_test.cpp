// The carrier register: the carrier row beside the party, its two addresses, and
// the carrier it gives the client register's preferences.
#include "parties/telas/frmTrans.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/painel_preferencias.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace ui::teste;

const QString kCnpj = QStringLiteral("11222333000181");

class CadastroTransportadores : public schema::teste::TesteJanela {
protected:
    frmTrans& abrir()
    {
        auto& f = ui::formulario<frmTrans>();
        mostrar(&f);
        return f;
    }
    void preencherJuridica(frmTrans& f, const QString& nome, const QString& cnpj)
    {
        f.SSTab1->setCurrentIndex(0);
        f.cmbRazao->setEditText(nome);
        f.txtFantasia->setText(QStringLiteral("Rápido Goiânia"));
        f.txtIE->setText(QStringLiteral("ISENTO"));
        f.txtCNPJ->definirTexto(cnpj);
        f.txtCCM->setText(QStringLiteral("998877"));
        f.txtEmail->setText(QStringLiteral("frete@rapido.com.br"));
        f.txtContato->setText(QStringLiteral("João"));
    }
    long gravar(frmTrans& f)
    {
        confirmarGravacao();
        clicar(f.btnGravar);
        return f.transportadorCarregado();
    }
    void cliente(long id, const char* nome, const char* cpfCnpj)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id,
                                                 .nome = QString::fromUtf8(nome),
                                                 .situacao = 1,
                                                 .cpfCnpj = QString::fromLatin1(cpfCnpj),
                                                 .classes = {1},
                                                 .cliente = true});
    }
};

TEST_F(CadastroTransportadores, TransportadorIncluidoEscolhidoComoTransportadorDoClienteEExcluido)
{
    frmTrans& f = abrir();
    EXPECT_FALSE(f.SSTab1->isTabEnabled(1)); // a legal entity has no residential address
    preencherJuridica(f, QStringLiteral("Transportes São Paulo"), kCnpj);
    f.chkTerceirizado->setChecked(true);
    f.txtObservacao->setText(QStringLiteral("Coleta às terças"));
    const long id = gravar(f);
    ASSERT_GT(id, 7);
    const QVariantList p{qlonglong(id)};
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 6"), p), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaTransportador WHERE PessoaID = ? AND Terceirizado = 1 "
                                    "AND NomeFantasia = 'Rápido Goiânia' AND Ccm = '998877' AND "
                                    "Observacao = 'Coleta às terças'"),
                     p),
              1);
    // The carrier's texts stay in its own row, not in the party's.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ? AND NomeFantasia IS NULL AND "
                                    "Email = 'frete@rapido.com.br' AND UnidadeOperacionalID = 7"),
                     p),
              1);
    EXPECT_TRUE(f.enderecos[1].btnGravarEndereco->isEnabled());

    // Found again by its code and changed with its own CNPJ.
    clicar(f.btnLimpar);
    f.txtCodigo->setText(QString::number(id));
    clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.transportadorCarregado(), id);
    EXPECT_EQ(f.txtFantasia->text(), QStringLiteral("Rápido Goiânia"));
    f.txtContato->setText(QStringLiteral("Maria"));
    gravar(f);
    EXPECT_EQ(texto(QStringLiteral("SELECT NomeContato FROM PessoaTransportador WHERE PessoaID = ?"), p),
              QStringLiteral("Maria"));

    // The client register offers it as the client's carrier.
    cliente(400, "Cliente de Goiânia", "52998224725");
    gsParametro1 = QStringLiteral("CAD");
    auto& cli = ui::formulario<frmcli>();
    mostrar(&cli);
    cli.msMontar(400, {}, {});
    cli.tabCadastro->setCurrentIndex(5);
    processarEventos();
    ASSERT_TRUE(escolherTexto(cli.preferencias->cmbTransportador, QStringLiteral("Transportes São Paulo")));
    confirmarGravacao();
    clicar(cli.preferencias->btnGravarPreferencia);
    EXPECT_EQ(numero(QStringLiteral("SELECT TransportadorID FROM PessoaCliente WHERE PessoaID = 400")), id);
    cli.descarregar();

    // A carrier still named by a client cannot go.
    mostrar(&f);
    confirmarExclusao();
    roteiro().esperarQualquerMensagem();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaTransportador WHERE PessoaID = ?"), p), 1);
    executar(QStringLiteral("UPDATE PessoaCliente SET TransportadorID = Null"));
    f.txtCodigo->setText(QString::number(id));
    clicar(f.btnBuscarCodigo);
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?"), p), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?"), p), 0);
}

TEST_F(CadastroTransportadores, ChecagensECnpjDeOutraPessoa)
{
    frmTrans& f = abrir();
    preencherJuridica(f, QString(51, QLatin1Char('a')), kCnpj);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Razão deve conter até 50 caracteres."));
    f.cmbRazao->setEditText(QString(50, QLatin1Char('a')));
    f.txtEmail->clear();
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"E-mail\" precisa ser informado."));

    cliente(400, "Cliente", "11222333000181");
    f.txtEmail->setText(QStringLiteral("a@b.com"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaTransportador")), 0);

    // A natural person: the residential tab opens and the firm's fields empty.
    clicar(f.optTipoPessoa->opcao(0));
    EXPECT_TRUE(f.SSTab1->isTabEnabled(1));
    EXPECT_EQ(f.lblCNPJ->text(), QStringLiteral("C.P.F."));
    EXPECT_EQ(f.txtFantasia->text(), QString());
    EXPECT_FALSE(f.txtCCM->isEnabled());
    f.txtCNPJ->definirTexto(QStringLiteral("52998224725"));
    const long id = gravar(f);
    ASSERT_GT(id, 7);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaTransportador WHERE PessoaID = ? AND "
                                    "NomeFantasia IS NULL AND Ccm IS NULL AND NomeContato IS NULL"),
                     {qlonglong(id)}),
              1);
}

TEST_F(CadastroTransportadores, EnderecosResidencialEComercialSemOsDeCobranca)
{
    executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                            "VALUES (901, 'Goiânia', 17, '62', 7)"));
    executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                            "VALUES (901, 'Setor Bueno', 901, 7)"));
    frmTrans& f = abrir();
    preencherJuridica(f, QStringLiteral("Transportes Goiás"), kCnpj);
    const long id = gravar(f);
    executar(QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, UnidadeOperacionalID, PessoaID, "
                            "TipoEnderecoID, Logradouro) VALUES (900, 7, ?, 3, 'Rua da Cobrança')"),
             {qlonglong(id)});

    f.SSTab1->setCurrentIndex(2);
    processarEventos();
    frmTrans::AbaEndereco& e = f.enderecos[1];
    e.txtEndereco->setText(QStringLiteral("Avenida T-63"));
    e.txtNumero->setText(QStringLiteral("100"));
    e.txtCep->definirTexto(QStringLiteral("74230100"));
    clicar(e.btnGravarEndereco);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Bairro\" precisa ser escolhido na lista."));
    e.cmbBairro->setEditText(QStringLiteral("Setor"));
    ASSERT_TRUE(escolherTexto(e.cmbBairro, QStringLiteral("Setor Bueno - Goiânia")));
    EXPECT_EQ(e.panCidade->text(), QStringLiteral("Goiânia"));
    EXPECT_EQ(e.panDdd3->text(), QStringLiteral("62"));
    e.txtFone1->setText(QStringLiteral("3281-0000"));
    e.txtPonto->setText(QStringLiteral("Em frente ao parque"));
    confirmarGravacao();
    clicar(e.btnGravarEndereco);
    const long endereco = numero(QStringLiteral("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = ? AND "
                                                "TipoEnderecoID = 2 AND BairroID = 901"),
                                 {qlonglong(id)});
    ASSERT_GT(endereco, 0);

    // "Limpar" keeps the stored address: the next save overwrites it.
    clicar(e.btnLimparEndereco);
    e.txtEndereco->setText(QStringLiteral("Rua 9"));
    e.txtNumero->setText(QStringLiteral("5"));
    e.txtCep->definirTexto(QStringLiteral("74230100"));
    ASSERT_TRUE(escolherTexto(e.cmbBairro, QStringLiteral("Setor Bueno - Goiânia")));
    e.txtFone1->setText(QStringLiteral("3281-0000"));
    e.txtPonto->setText(QStringLiteral("Esquina"));
    confirmarGravacao();
    clicar(e.btnGravarEndereco);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2"),
                     {qlonglong(id)}),
              1);
    EXPECT_EQ(texto(QStringLiteral("SELECT Logradouro FROM PessoaEndereco WHERE PessoaEnderecoID = ?"),
                    {qlonglong(endereco)}),
              QStringLiteral("Rua 9"));

    // Loaded again: the commercial address is shown, the billing one is not.
    clicar(f.enderecos[1].btnSairEndereco);
    frmTrans& g = abrir();
    g.txtCodigo->setText(QString::number(id));
    clicar(g.btnBuscarCodigo);
    EXPECT_EQ(g.enderecos[1].txtEndereco->text(), QStringLiteral("Rua 9"));
    EXPECT_EQ(g.enderecos[1].panUF->text(), QStringLiteral("GO"));
    EXPECT_EQ(g.enderecos[0].txtEndereco->text(), QString());
    EXPECT_TRUE(g.enderecos[1].btnExcluirEndereco->isEnabled());
    EXPECT_FALSE(g.enderecos[0].btnExcluirEndereco->isEnabled());
}

TEST_F(CadastroTransportadores, TransportadorSoDoCadastroDePessoasNaoCarrega)
{
    schema::teste::inserirPessoa(conexao(),
                                 {.id = 400, .nome = QStringLiteral("Frete Avulso"), .situacao = 1, .classes = {6}});
    frmTrans& f = abrir();
    ASSERT_TRUE(escolherTexto(f.cmbRazao, QStringLiteral("Frete Avulso")));
    EXPECT_EQ(f.transportadorCarregado(), 0);
    EXPECT_EQ(f.cmbRazao->texto(), QString());
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Transportador não encontrado na base de dados"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

} // namespace
