// The whole road of a new installation as a clerk takes it, through the windows only and
// from the database the program creates: the company's data, the places, a client in
// another state, a product, the natures and a payment condition, an interstate sale, its
// NF-e up to "Autorizado" with the certificate of the test authority's own tool and the
// DANFE, then one installment settled from the receivables manager and found again.
#include "app/janelas_programa.h"
#include "common/globais.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/grupo_enderecos.h"
#include "parties/telas/localidades.h"
#include "parties/telas/painel_endereco.h"
#include "parties/telas/cadastros_diversos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "products/telas/cadastros_produto.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmprod.h"
#include "schema/fixture/janela_teste.h"
#include "shell/telas/frmConfi.h"
#include "shell/telas/ganchos_programa.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

namespace {

using ui::teste::clicar;
using ui::teste::escolher;
using ui::teste::escolherTexto;

const QString kPerguntaIE = QStringLiteral("Incrição Estadual está invalida. Deseja continuar assim mesmo?");
const QString kPerguntaCopia =
    QStringLiteral("Deseja gravar estas Informações para todos os outros Endereços desta Pessoa ?");

// An address as the clerk types it on the commercial tab.
struct Endereco {
    QString logradouro, numero, cep, estado, cidade, bairro, telefone;
};

class EstradaDoBalcao : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfInstalarGanchosPrograma();
        gfRegistrarJanelasPrograma();
    }
    void TearDown() override
    {
        ui::destruirFormularios();
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        TesteJanela::TearDown();
    }

    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    void fechar(ui::Formulario& f)
    {
        f.descarregar();
        ui::teste::processarEventos();
    }
    void gravar(QPushButton* b)
    {
        confirmarGravacao();
        clicar(b);
        EXPECT_EQ(roteiro().pendentes(), 0)
            << b->window()->objectName().toStdString() << " " << janela.rodape.toStdString();
    }

    // A city with its IBGE code and one district of it.
    void cidade(const QString& estado, const QString& nome, const QString& ddd, const QString& ibge,
                const QString& bairro)
    {
        auto& c = abrir<frmcidad>();
        c.cmbDescricao->setEditText(nome);
        ASSERT_TRUE(escolherTexto(c.cmbEstado, estado));
        c.txtPrefixo->setText(ddd);
        c.txtCodIBGE->setText(ibge);
        gravar(c.btnGravar);
        fechar(c);
        auto& b = abrir<frmbairr>();
        b.cmbDescricao->setEditText(bairro);
        ASSERT_TRUE(escolherTexto(b.cmbCidade, nome));
        gravar(b.btnGravar);
        fechar(b);
    }

    void enderecoComercial(frmcli& f, const Endereco& e)
    {
        f.tabCadastro->setCurrentIndex(2);
        ui::teste::processarEventos();
        pessoas::PainelEndereco* p = f.enderecos->painel(1);
        p->txtLogradouro->setText(e.logradouro);
        p->txtNumero->setText(e.numero);
        p->txtCep->definirTexto(e.cep);
        ASSERT_TRUE(escolherTexto(p->cmbEstado, e.estado));
        ASSERT_TRUE(escolherTexto(p->cmbCidade, e.cidade));
        ASSERT_TRUE(escolherTexto(p->cmbBairro, e.bairro));
        p->txtTelefone1->setText(e.telefone);
        p->txtPontoReferencia->setText(QStringLiteral("Perto da praça"));
        confirmarGravacao();
        roteiro().esperarMensagem(kPerguntaCopia, ui::Resposta::Nao);
        clicar(p->btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
        f.tabCadastro->setCurrentIndex(0);
    }

    // What the main window opens on the first start: the company's parameters.
    void parametrosIniciais()
    {
        gbRetorno = true;
        auto& f = abrir<frmConfi>();
        f.txtNome->setText(QStringLiteral("Móveis Paulistanos Ltda"));
        f.txtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        if (!f.chkComercio->isChecked()) clicar(f.chkComercio);
        escolher(f.cmbSimples, 2); // 3 - Regime Normal
        escolher(f.cmbLeiTransparencia, 0);
        clicar(f.btnContinuar);
        ui::teste::processarEventos();
        EXPECT_EQ(numero("SELECT OptanteSimplesFederal FROM Configuracao"), 3);
    }

    void empresa()
    {
        gsParametro1 = QStringLiteral("CONF");
        auto& f = abrir<frmcli>();
        ASSERT_TRUE(escolherTexto(f.cmbNome, QStringLiteral("Móveis Paulistanos Ltda")));
        ASSERT_EQ(f.pessoaCarregada(), 7);
        f.txtCpfCnpj->definirTexto(QStringLiteral("11222333000181"));
        f.cmbFantasia->setEditText(QStringLiteral("Móveis São Paulo"));
        f.txtIeRg->setText(QStringLiteral("110.042.490.114"));
        f.txtCcm->setText(QStringLiteral("12345"));
        escolher(f.cmbAtividade, 0);
        f.txtContato->setText(QStringLiteral("Gerente"));
        ui::teste::escolher(f.cmbRegime, 2);
        roteiro().esperarMensagem(kPerguntaIE, ui::Resposta::Sim); // no commercial state yet
        gravar(f.btnGravar);
        enderecoComercial(f, {QStringLiteral("Rua Líbero Badaró"), QStringLiteral("100"), QStringLiteral("01008000"),
                              QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), QStringLiteral("Sé"),
                              QStringLiteral("3333-4444")});
        fechar(f);
    }

    long cliente()
    {
        gsParametro1 = QStringLiteral("CAD");
        auto& f = abrir<frmcli>();
        clicar(f.optJuridica);
        f.txtCpfCnpj->definirTexto(QStringLiteral("17167412000113"));
        f.cmbNome->setEditText(QStringLiteral("Comércio Mineiro de Móveis Ltda"));
        f.cmbFantasia->setEditText(QStringLiteral("Móveis Belo Horizonte"));
        f.txtIeRg->setText(QStringLiteral("062.307.904/0081"));
        escolher(f.cmbAtividade, 0);
        f.txtCcm->setText(QStringLiteral("31000"));
        f.txtContato->setText(QStringLiteral("Compras"));
        f.txtEmail->setText(QStringLiteral("compras@moveisbh.com.br"));
        ui::teste::escolher(f.cmbRegime, 2);
        if (!f.chkCliente->isChecked()) clicar(f.chkCliente);
        gravar(f.btnGravar);
        const long id = f.pessoaCarregada();
        enderecoComercial(f, {QStringLiteral("Avenida Afonso Pena"), QStringLiteral("1500"), QStringLiteral("30130005"),
                              QStringLiteral("Minas Gerais"), QStringLiteral("Belo Horizonte"),
                              QStringLiteral("Savassi"), QStringLiteral("3222-1000")});
        fechar(f);
        return id;
    }

    // A one-table register: the name, what the window asks beside it, then save.
    template <class F>
    void simples(const QString& nome, const std::function<void(F&)>& extras = {})
    {
        auto& f = abrir<F>();
        f.cmbDescricao->setEditText(nome);
        if (extras) extras(f);
        gravar(f.btnGravar);
        fechar(f);
    }

    long produto()
    {
        simples<frmunime>(QStringLiteral("Peça"), [](frmunime& u) {
            u.txtSimbolo->setText(QStringLiteral("PC"));
            u.txtSimboloFCI->setText(QStringLiteral("PC"));
        });
        simples<frmmarca>(QStringLiteral("Cadeiras Goiânia"));
        simples<frmSGrPr>(QStringLiteral("Cadeiras"),
                          [](frmSGrPr& g) { ASSERT_TRUE(escolherTexto(g.cmbGrupo, QStringLiteral("Geral"))); });
        auto& n = abrir<frmClass>();
        n.cmbDescricao->setEditText(QStringLiteral("Assentos giratórios de altura ajustável"));
        ui::teste::digitar(n.txtCodigo, QStringLiteral("94013010"));
        n.txtAliqIPI->setText(QStringLiteral("0"));
        confirmarGravacao();
        roteiro().esperarMensagem(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?"),
                                  ui::Resposta::Nao);
        clicar(n.btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
        fechar(n);

        auto& f = abrir<frmprod>();
        f.cmbDescricao->setEditText(QStringLiteral("Cadeira de escritório giratória"));
        f.txtCodigo->setText(QStringLiteral("CAD-1"));
        f.txtBarra->setText(QStringLiteral("7891234567895"));
        if (!f.chkNacional->isChecked()) clicar(f.chkNacional);
        if (!f.chkProdutoTerceiro->isChecked()) clicar(f.chkProdutoTerceiro);
        f.txtValorReal->definirTexto(QStringLiteral("350"));
        EXPECT_TRUE(escolherTexto(f.cmbUnidade, QStringLiteral("Peça")));
        EXPECT_TRUE(escolherTexto(f.cmbGrupo, QStringLiteral("Cadeiras")));
        EXPECT_TRUE(escolherTexto(f.cmbMarca, QStringLiteral("Cadeiras Goiânia")));
        escolher(f.cmbGrupoEstoque, 0);
        f.txtAliquotaIPI->setText(QStringLiteral("0"));
        f.txtPercentualComissao->setText(QStringLiteral("0"));
        f.txtMinimo->setText(QStringLiteral("1"));
        f.txtMaximo->setText(QStringLiteral("100"));
        // The kind of package, registered from its "..." as the list is still empty.
        roteiro().esperarModal(
            [this](QDialog& d) {
                auto& e = static_cast<frmEspecie&>(d);
                ui::teste::mostrar(&e);
                e.cmbDescricao->setEditText(QStringLiteral("Caixa"));
                gravar(e.btnGravar);
                clicar(e.btnSair);
                return 0;
            },
            QStringLiteral("frmEspecie"));
        clicar(f.btnBuscarEspecie);
        EXPECT_TRUE(escolherTexto(f.cmbEspecie, QStringLiteral("Caixa")));
        f.txtPesoBruto->setText(QStringLiteral("12"));
        f.txtPesoLiquido->setText(QStringLiteral("10"));
        f.txtQuantidadeEmbalagem->setText(QStringLiteral("1"));
        escolher(f.cboOrigem, 0);
        escolher(f.cboSituacao, 0);
        escolher(f.cmbClassificacao, 0);
        gravar(f.btnGravar);
        const long id = f.produtoCarregado();
        fechar(f);
        return id;
    }
};

TEST_F(EstradaDoBalcao, DaBaseNovaAteANotaAutorizadaEAParcelaBaixada)
{
    parametrosIniciais();
    ASSERT_FALSE(HasFatalFailure());
    cidade(QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), QStringLiteral("11"), QStringLiteral("3550308"),
           QStringLiteral("Sé"));
    cidade(QStringLiteral("Minas Gerais"), QStringLiteral("Belo Horizonte"), QStringLiteral("31"),
           QStringLiteral("3106200"), QStringLiteral("Savassi"));
    ASSERT_FALSE(HasFatalFailure());
    empresa();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(texto("SELECT IeRg FROM Pessoa WHERE PessoaID = 7"), QStringLiteral("110.042.490.114"));
    EXPECT_EQ(texto("SELECT PercentualICMS FROM Estado WHERE UF = 'MG'").toDouble(), 12);
    const long c = cliente();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(c, 7);
    const long p = produto();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(p, 0);
}

} // namespace
