// The opener writes a window's arguments before the window loads, and only those it is given.
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

namespace {

// What the window saw of its arguments when it loaded.
class frmArgumentos : public ui::Formulario {
public:
    frmArgumentos() { setObjectName(QStringLiteral("frmArgumentos")); }
    long transacao = -1;
    QString chave;
    double valor = -1;

protected:
    void aoCarregar() override
    {
        transacao = glParametro1;
        chave = gsParametro1;
        valor = gdParametro1;
    }
};

class AberturaJanela : public ui::teste::TesteTela {
protected:
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmArgumentos"));
        ui::destruirFormularios();
        gfRestaurarGlobais();
        TesteTela::TearDown();
    }
};

TEST_F(AberturaJanela, SoOsArgumentosDadosSaoEscritos)
{
    glParametro2 = 44;
    gsParametro3 = QStringLiteral("antes");
    comum::definirParametros({.glParametro1 = 1520, .gsParametro1 = QStringLiteral("São Paulo"), .gdParametro1 = 0});
    EXPECT_EQ(glParametro1, 1520);
    EXPECT_EQ(gsParametro1, QStringLiteral("São Paulo"));
    EXPECT_EQ(gdParametro1, 0.0);
    EXPECT_EQ(glParametro2, 44);
    EXPECT_EQ(gsParametro3, QStringLiteral("antes"));
    // Zero and the empty text are values of their own.
    comum::definirParametros({.glParametro1 = 0, .gsParametro1 = QString()});
    EXPECT_EQ(glParametro1, 0);
    EXPECT_TRUE(gsParametro1.isEmpty());
}

TEST_F(AberturaJanela, AJanelaLeOsArgumentosAoCarregar)
{
    glParametro1 = 7;
    bool preparada = false;
    roteiro().esperarModal([](QDialog&) { return 1; }, QStringLiteral("frmArgumentos"));
    const int r = comum::abrirModal<frmArgumentos>({.glParametro1 = 31,
                                                    .gsParametro1 = QStringLiteral("Goiânia"),
                                                    .gdParametro1 = 12.5},
                                                   [&](frmArgumentos& f) { preparada = f.transacao == 31; });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(preparada);
    const frmArgumentos& f = ui::formulario<frmArgumentos>();
    EXPECT_EQ(f.transacao, 31);
    EXPECT_EQ(f.chave, QStringLiteral("Goiânia"));
    EXPECT_EQ(f.valor, 12.5);
    roteiro().verificarConsumido();
}

TEST_F(AberturaJanela, PeloNomeRegistradoOuNada)
{
    // The caller reads its answer from the globals whether the window opened or not.
    glParametro1 = 5;
    EXPECT_EQ(comum::abrirModal(QStringLiteral("frmArgumentos"), {.glParametro1 = 0}), nullptr);
    EXPECT_EQ(glParametro1, 0);
    ui::registrarJanela(QStringLiteral("frmArgumentos"),
                        []() -> ui::Formulario& { return ui::formulario<frmArgumentos>(); });
    ui::Formulario* f = comum::abrirJanela(QStringLiteral("frmArgumentos"), {.glParametro1 = 9});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(static_cast<frmArgumentos*>(f)->transacao, 9);
    EXPECT_TRUE(f->isVisible());
}

} // namespace
