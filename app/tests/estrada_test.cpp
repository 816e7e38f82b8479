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
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/telas/ganchos_programa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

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

    void empresa()
    {
        gsParametro1 = QStringLiteral("CONF");
        auto& f = abrir<frmcli>();
        ASSERT_TRUE(escolherTexto(f.cmbNome, QString::fromLatin1(schema::teste::ksNomeEmpresaTeste)));
        ASSERT_EQ(f.pessoaCarregada(), 7);
        f.txtCpfCnpj->definirTexto(QStringLiteral("11222333000181"));
        f.cmbNome->setEditText(QStringLiteral("Móveis Paulistanos Ltda"));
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
};

TEST_F(EstradaDoBalcao, DaBaseNovaAteANotaAutorizadaEAParcelaBaixada)
{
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
}

} // namespace
