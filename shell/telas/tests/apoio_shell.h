#pragma once
// Fixture of the shell's start-up, login, access and main-window tests: the screen
// fixture, the test database with the administrator logged in, and an end of the
// program that throws FimDoPrograma instead of leaving the process.
#include "common/globais.h"
#include "common/relogio.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/basedados_teste.h"
#include "shell/configuracao.h"
#include "shell/telas/frmMDI.h"
#include "shell/inicializacao.h"

#include <QDateTime>
#include <memory>

namespace shell::teste {

class TesteShell : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        base_ = std::make_unique<schema::teste::BaseDadosTeste>();
        gfDefinirEncerramento([this](int codigo) { encerramentos_.push_back(codigo); });
        gfDefinirProcessamentoDiario(nullptr);
    }

    void TearDown() override
    {
        if (frmMDI* m = frmMDI::existente())
            delete m;
        ui::destruirFormularios();
        gfDefinirProcessamentoDiario(nullptr);
        gfDefinirEncerramento(nullptr);
        gfDefinirRelogio(QDateTime());
        base_.reset();
        TesteTela::TearDown();
    }

    ui::teste::Roteiro& dialogos() { return base_->roteiro(); }
    db::Conexao& bd() { return *goConexao; }
    int executar(const QString& sql, const QVariantList& p = {}) { return goConexao->executar(sql, p); }
    db::Valor ler(const QString& sql, const QVariantList& p = {})
    {
        db::Recordset rs = goConexao->consultar(sql, p);
        return rs.eof() ? db::Valor() : rs.campo(0);
    }
    void definirHoje(const QDate& d, const QTime& h = QTime(10, 0)) { gfDefinirRelogio(QDateTime(d, h)); }

    std::unique_ptr<schema::teste::BaseDadosTeste> base_;
    std::vector<int> encerramentos_;
};

} // namespace shell::teste
