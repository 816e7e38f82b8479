#include "shell/acesso.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/mensagemerro.h"
#include "platform/db/erro.h"
#include "shell/configuracao.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/formulario.h"

#include <QPointer>
#include <exception>

namespace {

constexpr long kGrupoAdministrador = 1;

struct DireitoTela {
    bool achou = false;
    bool gravacao = false;
    bool pesquisa = false;
};

// The group's row for the screen; the first row returned decides.
DireitoTela lerDireito(const QString& psFiltro, const QVariant& pvChave)
{
    DireitoTela d;
    db::Recordset rs = goConexao->consultar(
        "SELECT TG.GravacaoExclusao, TG.PermitePesquisa FROM Tela_GrupoUsuario TG "
        "INNER JOIN Tela T ON T.TelaID = TG.TelaID WHERE "
            + psFiltro + " AND TG.GrupoUsuarioID = ?",
        {pvChave, QVariant::fromValue<qlonglong>(glGrupoUsuarioID)});
    if (!rs.eof()) {
        d.achou = true;
        d.gravacao = rs["GravacaoExclusao"].toBool();
        d.pesquisa = rs["PermitePesquisa"].toBool();
    }
    rs.fechar();
    return d;
}

bool aplicarDireito(ui::Formulario& poFormulario, const DireitoTela& d)
{
    if (!d.achou) {
        poFormulario.definirTag("0");
        QPointer<ui::Formulario> vivo(&poFormulario);
        ui::dialogos().mensagem("Acesso não permitido à tela " + poFormulario.windowTitle() + ".",
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        if (vivo)
            vivo->descarregar(ui::MotivoDescarga::Codigo);
        return true;
    }
    poFormulario.definirTag(d.gravacao ? "1" : "0");
    return true;
}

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
    if (glGrupoUsuarioID == kGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarAcesso", [&] {
        // The catalogue keeps names in mixed case; the comparison ignores it.
        const QString nome = poFormulario.objectName().trimmed().toUpper();
        return aplicarDireito(poFormulario, lerDireito("T.NomeForm = ?", nome));
    });
}

bool gfVerificarAcessoTela(ui::Formulario& poFormulario, long plTelaID)
{
    if (glGrupoUsuarioID == kGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarAcessoTela", [&] {
        return aplicarDireito(poFormulario,
                              lerDireito("T.TelaID = ?", QVariant::fromValue<qlonglong>(plTelaID)));
    });
}

bool gfVerificarPesquisaTela(ui::Formulario& poFormulario, long plTelaID)
{
    if (glGrupoUsuarioID == kGrupoAdministrador) {
        poFormulario.definirTag("1");
        return true;
    }
    return comRelatorioErro(poFormulario, "gfVerificarPesquisaTela", [&] {
        const DireitoTela d = lerDireito("T.TelaID = ?", QVariant::fromValue<qlonglong>(plTelaID));
        return d.achou && d.pesquisa;
    });
}

void gfMontarComboUnidadeFixa(ui::Combo& poCombo)
{
    struct Unidade {
        QString texto;
        long id;
        bool padrao;
    };
    QList<Unidade> unidades;
    {
        db::Recordset rs = glGrupoUsuarioID == kGrupoAdministrador
                               ? goConexao->consultar("SELECT PessoaID, Nome, CpfCnpj FROM Pessoa "
                                                      "WHERE PessoaID = 7 OR PessoaID < -1 ORDER BY CpfCnpj")
                               : goConexao->consultar(
                                   "SELECT P.PessoaID, P.Nome, P.CpfCnpj, U.Padrao FROM Pessoa P "
                                   "INNER JOIN Unidade_GrupoUsuario U ON U.PessoaID = P.PessoaID "
                                   "WHERE U.GrupoUsuarioID = ? ORDER BY P.CpfCnpj",
                                   {QVariant::fromValue<qlonglong>(glGrupoUsuarioID)});
        const bool temPadrao = rs.temCampo("Padrao");
        for (; !rs.eof(); rs.moveNext()) {
            const QString cnpj = rs["CpfCnpj"].toString().trimmed();
            const QString primeira = cnpj.isEmpty() ? QString() : gfFormatarCpfCnpj(cnpj, 2);
            unidades.append({primeira + " - " + rs["Nome"].toString(), long(rs["PessoaID"].toLongLong()),
                             temPadrao && rs["Padrao"].toBool()});
        }
        rs.fechar();
    }

    poCombo.limpar();
    if (unidades.isEmpty()) {
        ui::dialogos().mensagem("Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade "
                                "Operacional. Contacte o Administrador do Vantorel "
                                    + gsTituloSistema + ".",
                                ui::Botoes::Ok, ui::Icone::Informacao, "Acesso ao Sistema");
        if (goConexao)
            goConexao->fechar();
        gfEncerrarPrograma(0);
    }

    int escolhido = 0;
    for (const Unidade& u : unidades) {
        const int i = poCombo.adicionarItem(u.texto, u.id);
        if (glGrupoUsuarioID != kGrupoAdministrador && u.padrao)
            escolhido = i;
    }
    poCombo.definirIndice(escolhido);
}
