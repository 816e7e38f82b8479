#pragma once
// Fixture of the transaction registers' windows: the core fixture, the offscreen
// application, the windows registered as the program registers them, and the
// windows destroyed at the end of each test.
#include "platform/ui/formulario.h"
#include "platform/ui/teste/roteiro.h"
#include "platform/ui/teste/tela.h"
#include "shell/janelas.h"
#include "transactions/telas/registro_janelas.h"
#include "transactions/tests/apoio_teste.h"

namespace transacoes::teste {

inline const QString kNomesJanelas[] = {QStringLiteral("frmNatur"), QStringLiteral("frmPesNatur"),
                                        QStringLiteral("frmCondP"), QStringLiteral("frmMsnRe")};

class TesteJanelas : public TesteTransacoes {
protected:
    static void SetUpTestSuite() { ui::teste::garantirAplicacao(); }
    void SetUp() override
    {
        TesteTransacoes::SetUp();
        gfRegistrarJanelasTransacoes();
    }
    void TearDown() override
    {
        ui::destruirFormularios();
        for (const QString& n : kNomesJanelas) gfRemoverRegistroJanela(n);
        TesteTransacoes::TearDown();
    }

    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    void confirmarGravacao()
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    }
    void confirmarExclusao()
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    }
};

} // namespace transacoes::teste
