// The splash and the experience-level window as a user meets them.
#include "shell/telas/tests/apoio_shell.h"

#include "platform/ui/dialogos_roteiro.h"
#include "shell/telas/frmExper.h"
#include "shell/telas/frmdire.h"
#include "shell/telas/frmfire.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using shell::teste::TesteShell;
using namespace ui::teste;

namespace {

class JanelasInicio : public TesteShell {
protected:
    void SetUp() override
    {
        TesteShell::SetUp();
        gsTituloSistema = "Pravon Financeiro";
        glUsuarioID = schema::teste::klUsuarioTesteID;
    }
    db::Valor ler(const char* coluna)
    {
        return TesteShell::celula(QStringLiteral("SELECT %1 FROM PessoaUsuario WHERE PessoaID = ?").arg(coluna),
                                  {qlonglong(glUsuarioID)});
    }
};

TEST_F(JanelasInicio, NivelDeExperienciaGravaAEscolhaEAValeNaHora)
{
    struct Caso {
        int nivelGuardado;
        int opcao;
        bool naoExibir;
        int exibir;
    };
    for (const Caso& c : {Caso{2, 0, false, 1}, Caso{1, 1, true, 0}}) {
        executar("UPDATE PessoaUsuario SET NivelExperiencia = ? WHERE PessoaID = ?", {c.nivelGuardado, qlonglong(glUsuarioID)});
        frmExper& f = ui::formulario<frmExper>();
        mostrar(&f);
        EXPECT_TRUE(f.optExperiencia[c.nivelGuardado == 1 ? 0 : 1]->isChecked());
        EXPECT_EQ(f.chkExibir->text(), "Não exibir esta tela ao iniciar o Vantorel Pravon Financeiro");
        clicar(f.optExperiencia[size_t(c.opcao)]);
        f.chkExibir->setChecked(c.naoExibir);
        clicar(f.btnContinuar);
        EXPECT_EQ(ler("NivelExperiencia").toInt(), c.opcao + 1);
        EXPECT_EQ(ler("ApresentarConfiguracaoNivelExp").toInt(), c.exibir);
        EXPECT_EQ(giNivelExperiencia, c.opcao + 1);
        processarEventos();
        EXPECT_EQ(ui::formularioCarregado<frmExper>(), nullptr);
    }
    frmExper& f = ui::formulario<frmExper>();
    EXPECT_THROW(f.msSair(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

TEST_F(JanelasInicio, AberturaMostraVersaoEmpresaEDaLugarAoAcessoUmaVez)
{
    ASSERT_TRUE(gfGravarConfiguracaoAccess(base().arquivo()));
    definirHoje(QDate::currentDate());
    executar("UPDATE Configuracao SET DataJornada = ?", {QDate::currentDate().toString(Qt::ISODate)});
    executar("UPDATE Pessoa SET Nome = 'A & B Ltda' WHERE PessoaID = 7");
    frmdire& s = ui::formulario<frmdire>();
    EXPECT_EQ(s.lblVersao->text(), "Versão: 1.084");
    EXPECT_EQ(s.lblEmpresa->text(), "A & B Ltda");
    EXPECT_TRUE(s.Timer1->isActive());
    EXPECT_EQ(s.Timer1->interval(), 5000);
    s.msAbrirLogin(); // the double click
    s.msAbrirLogin(); // a late tick opens nothing more
    processarEventos();
    EXPECT_NE(ui::formularioCarregado<frmfire>(), nullptr);
    EXPECT_EQ(ui::formularioCarregado<frmdire>(), nullptr);
}

} // namespace
