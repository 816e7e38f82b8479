#pragma once
// Fixture of the shell's start-up, login, access and main-window tests: the window
// fixture, and an end of the program that the test records instead of leaving the
// process.
#include "common/globais.h"
#include "common/relogio.h"
#include "platform/ui/formulario.h"
#include "schema/fixture/janela_teste.h"
#include "shell/configuracao.h"
#include "shell/telas/frmMDI.h"
#include "shell/inicializacao.h"

#include <QDateTime>
#include <vector>

namespace shell::teste {

class TesteShell : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfDefinirEncerramento([this](int codigo) { encerramentos_.push_back(codigo); });
        gfDefinirProcessamentoDiario(nullptr);
    }

    void TearDown() override
    {
        if (frmMDI* m = frmMDI::existente())
            delete m;
        gfDefinirProcessamentoDiario(nullptr);
        gfDefinirEncerramento(nullptr);
        gfDefinirRelogio(QDateTime());
        TesteJanela::TearDown();
    }

    void definirHoje(const QDate& d, const QTime& h = QTime(10, 0)) { gfDefinirRelogio(QDateTime(d, h)); }

    std::vector<int> encerramentos_;
};

} // namespace shell::teste
