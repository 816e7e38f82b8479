#include "shell/telas/frmGUsua.h"

#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "shell/telas/frmPermissao.h"
#include "shell/grupos_usuario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmGUsua::frmGUsua()
{
    setObjectName(QStringLiteral("frmGUsua"));
    setWindowTitle(QStringLiteral("Grupos de Usuários"));
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = new ui::Combo(this, true);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->definirEnterClica(true);
    chkPermissaoEspecial = new QCheckBox(QStringLiteral("Permissão para tarefas especiais no Frente de Caixa"), this);
    chkPermissaoEspecial->setObjectName(QStringLiteral("chkPermissaoEspecial"));
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    btnPermissoes = ui::botao("btnPermissoes", QStringLiteral("&Permissões"), this);

    auto* grade = new QGridLayout(this);
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 1, 0);
    grade->addWidget(chkPermissaoEspecial, 2, 0);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnPermissoes, btnSair})
        botoes->addWidget(b);
    grade->addLayout(botoes, 3, 0);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString texto = cmbDescricao->texto();
        cmbDescricao->limpar();
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT GrupoUsuarioID, Descricao FROM GrupoUsuario WHERE Descricao LIKE ? ORDER BY Descricao"),
            {texto.trimmed() + QLatin1Char('%')});
        for (; !rs.eof(); rs.moveNext())
            cmbDescricao->adicionarItem(rs.campo(1).toString(), static_cast<long>(rs.campo(0).toLongLong()));
        cmbDescricao->definirTexto(texto);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0)
            return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar(cmbDescricao->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmGUsua::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmGUsua::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmGUsua::msLimpar);
    connect(btnPermissoes, &QPushButton::clicked, this, &frmGUsua::msPermissoes);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmGUsua::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

long frmGUsua::grupoCarregado() const { return cmbDescricao->tag().toLong(); }

void frmGUsua::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    nomeGuardado_.clear();
    btnPermissoes->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    chkPermissaoEspecial->setChecked(false);
    chkPermissaoEspecial->setEnabled(QString::number(giTipoEmpresaID).contains(QLatin1Char('4')));
}

void frmGUsua::msMontar(long plGrupoID)
{
    btnExcluir->setEnabled(false);
    btnPermissoes->setEnabled(false);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Descricao, PermissaoEspecialFrenteCaixa FROM GrupoUsuario WHERE GrupoUsuarioID = ?"),
        {QVariant::fromValue<qint64>(plGrupoID)});
    if (!rs.eof()) {
        btnExcluir->setEnabled(true);
        btnPermissoes->setEnabled(true);
        chkPermissaoEspecial->setChecked(rs.campo(1).toBool());
        nomeGuardado_ = rs.campo(0).toString();
        cmbDescricao->definirTexto(nomeGuardado_);
    }
    const bool administrador = plGrupoID == klGrupoAdministrador;
    btnGravar->setEnabled(!administrador);
    if (administrador) {
        btnExcluir->setEnabled(false);
        btnPermissoes->setEnabled(false);
    }
}

void frmGUsua::msGravar()
{
    const QString descricao = cmbDescricao->texto();
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, giNivelExperiencia))
        return;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 50, giNivelExperiencia))
        return;
    long id = grupoCarregado();
    if (gfGrupoUsuarioExiste(descricao, id)) {
        gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, QStringLiteral("Registro já existe no banco de dados central."));
        return;
    }
    gfMarcarCampoCorreto(lblDescricao);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    gfGravarGrupoUsuario(id, descricao, chkPermissaoEspecial->isChecked(), tag().toInt());
    msLimpar();
    cmbDescricao->setFocus();
}

void frmGUsua::msExcluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    comum::mostrarResultado(gfExcluirGrupoUsuario(grupoCarregado(), tag().toInt()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmGUsua::msPermissoes()
{
    comum::abrirModal<frmPermissao>({.glParametro1 = grupoCarregado(), .gsParametro1 = nomeGuardado_});
}
