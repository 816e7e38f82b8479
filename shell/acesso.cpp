#include "shell/acesso.h"

#include "common/direitos_tela.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "shell/configuracao.h"

void gfMontarComboUnidadeFixa(ui::Combo& poCombo)
{
    struct Unidade {
        QString texto;
        long id;
        bool padrao;
    };
    QList<Unidade> unidades;
    {
        db::Recordset rs = glGrupoUsuarioID == klGrupoAdministrador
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
        if (glGrupoUsuarioID != klGrupoAdministrador && u.padrao)
            escolhido = i;
    }
    poCombo.definirIndice(escolhido);
}
