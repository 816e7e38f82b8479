/*
 * Decides whether the user's group may use a screen and records the write right in the window's
 * Tag. Each check lets the administrator group through first and otherwise reads the group's
 * right, by window name or by screen number. The two access checks apply that right to the window,
 * while the search check just answers. An installed callback ties the access checks to the form
 * base.
 */
#include "common/telas/acesso_telas.h"

#include "common/direitos_tela.h"
#include "common/globais.h"
#include "common/mensagemerro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/formulario.h"

#include <QPointer>
#include <exception>

namespace {

bool aplicarDireito(ui::Formulario& poFormulario, const DireitoTela& d)
{
    if (!d.acesso) {
        // Set before the message box, so the window already lacks the write right while the box is
        // open.
        poFormulario.definirTag("0");
        // The window may be destroyed while the box is open; the QPointer then turns null and the
        // unload is skipped.
        QPointer<ui::Formulario> vivo(&poFormulario);
        ui::dialogos().mensagem("Acesso não permitido à tela " + poFormulario.windowTitle() + ".",
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        if (vivo)
            vivo->descarregar(ui::MotivoDescarga::Codigo);
        // True says the check ran, not that access was granted.
        return true;
    }
    poFormulario.definirTag(d.gravar ? "1" : "0");
    return true;
}

// Runs one check's body and passes its answer on; a std::exception becomes an error box and false.
template <class F>
bool comRelatorioErro(ui::Formulario& poFormulario, const char* psRotina, F&& f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), &poFormulario, QString::fromLatin1(psRotina),
                             "Padrao");
        return false;
    }
}

} // namespace

bool gfVerificarAcesso(ui::Formulario& poFormulario)
{
    if (glGrupoUsuarioID == klGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarAcesso", [&] {
        return aplicarDireito(poFormulario, gfLerDireitoTelaPorNome(glGrupoUsuarioID, poFormulario.objectName()));
    });
}

bool gfVerificarAcessoTela(ui::Formulario& poFormulario, long plTelaID)
{
    if (glGrupoUsuarioID == klGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarAcessoTela", [&] {
        return aplicarDireito(poFormulario, gfLerDireitoTela(glGrupoUsuarioID, plTelaID));
    });
}

bool gfVerificarPesquisaTela(ui::Formulario& poFormulario, long plTelaID)
{
    if (glGrupoUsuarioID == klGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarPesquisaTela", [&] {
        const DireitoTela d = gfLerDireitoTela(glGrupoUsuarioID, plTelaID);
        return d.acesso && d.pesquisar;
    });
}

void gfInstalarVerificacaoAcesso()
{
    ui::definirVerificacaoAcesso([](ui::Formulario& f, long tela) {
        // The checks' results are dropped here: the Tag and the closing of a denied window carry
        // the outcome.
        if (tela == ui::kTelaPeloNome)
            gfVerificarAcesso(f);
        else
            gfVerificarAcessoTela(f, tela);
    });
}
