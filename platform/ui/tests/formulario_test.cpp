#include "platform/ui/formulario.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

namespace {

// What each form's handlers saw, in order.
QStringList gEventos;

class frmTesteUm : public Formulario {
    Q_OBJECT
public:
    frmTesteUm()
    {
        auto* l = new QVBoxLayout(this);
        txtNome = new QLineEdit(this);
        txtNome->setObjectName("txtNome");
        btnGravar = new QPushButton("&Gravar", this);
        l->addWidget(txtNome);
        l->addWidget(btnGravar);
        connect(btnGravar, &QPushButton::clicked, this, [] { gEventos << "Gravar"; });
    }
    QLineEdit* txtNome;
    QPushButton* btnGravar;
    bool recusarDescarga = false;
    MotivoDescarga ultimoMotivo = MotivoDescarga::Codigo;

protected:
    void aoCarregar() override { gEventos << "Um.Load"; }
    void aoAtivar() override { gEventos << "Um.Activate"; }
    void aoDesativar() override { gEventos << "Um.Deactivate"; }
    bool aoConsultarDescarga(MotivoDescarga m) override
    {
        ultimoMotivo = m;
        gEventos << "Um.QueryUnload";
        return !recusarDescarga;
    }
    bool aoDescarregar() override
    {
        gEventos << "Um.Unload";
        return true;
    }
};

class frmTesteDois : public Formulario {
    Q_OBJECT
protected:
    void aoCarregar() override { gEventos << "Dois.Load"; }
    void aoAtivar() override { gEventos << "Dois.Activate"; }
};

// A form that closes itself in its load handler (as a denied access does).
class frmRecusado : public Formulario {
    Q_OBJECT
protected:
    void aoCarregar() override { descarregar(); }
};

} // namespace

class FormularioTeste : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        gEventos.clear();
    }
};

TEST_F(FormularioTeste, UmaInstanciaPorFormularioCarregadaUmaVez)
{
    frmTesteUm& a = formulario<frmTesteUm>();
    frmTesteUm& b = formulario<frmTesteUm>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.objectName(), "frmTesteUm");
    formulario<frmTesteDois>();
    EXPECT_EQ(gEventos, QStringList({"Um.Load", "Dois.Load"}));
    ASSERT_EQ(formulariosCarregados().size(), 2);
    EXPECT_EQ(formulariosCarregados()[0], &a); // load order
    EXPECT_EQ(formularioPorNome("FRMTESTEDOIS"), formularioCarregado<frmTesteDois>());

    EXPECT_TRUE(a.descarregar());
    EXPECT_EQ(formularioCarregado<frmTesteUm>(), nullptr);
    teste::processarEventos();
    frmTesteUm& c = formulario<frmTesteUm>(); // a fresh one, loaded again
    EXPECT_TRUE(c.carregado());
    EXPECT_EQ(gEventos.count("Um.Load"), 2);
    EXPECT_EQ(formulariosCarregados().last(), &c);
}

TEST_F(FormularioTeste, AtivacaoSoQuandoOutroFormularioEstavaAtivo)
{
    frmTesteUm& um = formulario<frmTesteUm>();
    frmTesteDois& dois = formulario<frmTesteDois>();
    gEventos.clear();
    teste::mostrar(&um);
    teste::mostrar(&um);
    um.ativar();
    EXPECT_EQ(gEventos, QStringList({"Um.Activate"}));
    teste::mostrar(&dois);
    um.ativar();
    EXPECT_EQ(gEventos, QStringList({"Um.Activate", "Um.Deactivate", "Dois.Activate", "Um.Activate"}));
    EXPECT_TRUE(um.ativo());
}

TEST_F(FormularioTeste, ConsultaDeDescargaPodeRecusar)
{
    frmTesteUm& um = formulario<frmTesteUm>();
    teste::mostrar(&um);
    gEventos.clear();
    um.recusarDescarga = true;
    um.close(); // the close box
    teste::processarEventos();
    EXPECT_TRUE(um.carregado());
    EXPECT_TRUE(um.isVisible());
    EXPECT_EQ(um.ultimoMotivo, MotivoDescarga::Usuario);
    EXPECT_EQ(gEventos, QStringList({"Um.QueryUnload"}));

    um.recusarDescarga = false;
    QPointer<frmTesteUm> vivo(&um);
    EXPECT_TRUE(um.descarregar());
    EXPECT_EQ(um.ultimoMotivo, MotivoDescarga::Codigo);
    EXPECT_EQ(gEventos, QStringList({"Um.QueryUnload", "Um.QueryUnload", "Um.Unload"}));
    teste::processarEventos();
    EXPECT_TRUE(vivo.isNull());
}

TEST_F(FormularioTeste, DescarregadoNaCargaNaoAparece)
{
    frmRecusado& f = formulario<frmRecusado>();
    EXPECT_FALSE(f.carregado());
    f.mostrar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(formularioCarregado<frmRecusado>(), nullptr);
    EXPECT_EQ(f.mostrarModal(), int(QDialog::Rejected)); // no prompt reaches the seam
}

TEST_F(FormularioTeste, ModalPeloSeamConduzidoPeloRoteiro)
{
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& f = static_cast<frmTesteUm&>(d);
            teste::mostrar(&f);
            teste::digitar(f.txtNome, "abc");
            EXPECT_TRUE(teste::clicar(f.btnGravar));
            f.descarregar();
            return 1;
        },
        "frmTesteUm");
    EXPECT_EQ(formulario<frmTesteUm>().mostrarModal(), 1);
    EXPECT_TRUE(gEventos.contains("Gravar"));
    EXPECT_EQ(formularioCarregado<frmTesteUm>(), nullptr);
}

TEST_F(FormularioTeste, EnterEEscNaoFazemNadaSozinhos)
{
    frmTesteUm& um = formulario<frmTesteUm>();
    um.btnGravar->setDefault(true);
    teste::mostrar(&um);
    teste::teclar(um.txtNome, Qt::Key_Return);
    teste::teclar(um.txtNome, Qt::Key_Escape);
    EXPECT_FALSE(gEventos.contains("Gravar"));
    EXPECT_TRUE(um.isVisible());
    teste::teclar(um.btnGravar, Qt::Key_Return); // a focused button takes Enter
    EXPECT_TRUE(gEventos.contains("Gravar"));
}

TEST_F(FormularioTeste, FilhoDaAreaMdiAtivadoAoTrocarDeJanela)
{
    QMdiArea area;
    area.resize(800, 600);
    definirAreaMdi(&area);
    teste::mostrar(&area);
    frmTesteUm& um = formulario<frmTesteUm>();
    frmTesteDois& dois = formulario<frmTesteDois>();
    gEventos.clear();
    um.mostrar();
    dois.mostrar();
    teste::processarEventos();
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(um.moldura()->parentWidget(), area.viewport());
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(um.moldura()));
    teste::processarEventos();
    EXPECT_EQ(gEventos, QStringList({"Um.Activate", "Um.Deactivate", "Dois.Activate", "Um.Activate"}));

    um.descarregar();
    teste::processarEventos();
    EXPECT_EQ(area.subWindowList().size(), 1);
    destruirFormularios();
    definirAreaMdi(nullptr);
}

TEST_F(FormularioTeste, JanelaRegistradaVerificaSuaTelaAntesDeCadaAtivacao)
{
    registrarJanela<frmTesteUm>(42);
    registrarJanela<frmTesteDois>(kTelaPeloNome);
    long negar = 0;
    definirVerificacaoAcesso([&](Formulario& f, long tela) {
        gEventos << QStringLiteral("Verifica %1 %2").arg(f.objectName()).arg(tela);
        if (tela == negar)
            f.descarregar();
    });
    // The name is the class's; the registry hands out the one instance.
    ASSERT_TRUE(janelaRegistrada(QStringLiteral("FRMTESTEUM")));
    Formulario* um = criarJanela(QStringLiteral("frmTesteUm"));
    ASSERT_EQ(um, &formulario<frmTesteUm>());
    EXPECT_EQ(um->telaAcesso(), 42);
    Formulario* dois = criarJanela(QStringLiteral("frmTesteDois"));
    gEventos.clear();
    teste::mostrar(um);
    teste::mostrar(dois);
    um->ativar();
    EXPECT_EQ(gEventos.join(" | "), "Verifica frmTesteUm 42 | Um.Activate | Um.Deactivate | Verifica frmTesteDois -1 | "
                                    "Dois.Activate | Verifica frmTesteUm 42 | Um.Activate");

    // A check that closes the window ends the activation: its handler never runs.
    negar = kTelaPeloNome;
    gEventos.clear();
    formulario<frmTesteDois>().ativar();
    EXPECT_EQ(gEventos.join(" | "), "Um.Deactivate | Verifica frmTesteDois -1");
    EXPECT_EQ(formularioCarregado<frmTesteDois>(), nullptr);

    // A class registered without a screen, or not at all, checks nothing.
    EXPECT_EQ(formulario<frmRecusado>().telaAcesso(), kSemTela);

    definirVerificacaoAcesso(nullptr);
    removerRegistroJanela(QStringLiteral("frmTesteUm"));
    removerRegistroJanela(QStringLiteral("frmTesteDois"));
    EXPECT_FALSE(janelaRegistrada(QStringLiteral("frmTesteUm")));
}

TEST_F(FormularioTeste, TagDoFormulario)
{
    frmTesteUm& um = formulario<frmTesteUm>();
    EXPECT_EQ(um.tag(), "");
    um.definirTag("1");
    EXPECT_EQ(um.tag(), "1");
}

#include "formulario_test.moc"
