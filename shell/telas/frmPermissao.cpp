/*
 * Edits what one user group may do, screen by screen and company by company. The caller passes the
 * group's id in glParametro1 and its name in gsParametro1. Picking a tree node or a grid row
 * stores it in tela_ or unidade_, loads the stored rights into the check boxes and may enable the
 * matching save button; saving then writes the boxes back for that choice. Links between the check
 * boxes keep the rights consistent while the user ticks them.
 */
#include "shell/telas/frmPermissao.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/arvore.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "shell/arvore_permissoes.h"
#include "shell/grupos_usuario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QCheckBox* marca(const char* nome, const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

frmPermissao::frmPermissao()
{
    setObjectName(QStringLiteral("frmPermissao"));
    setWindowTitle(QStringLiteral("Controle de Permissões de Acesso por Grupo de Usuários"));
    definirFilhoMdi(false);
    auto* titulo = ui::rotulo("lblTitulo", QStringLiteral("Manutenção do Controle de Acesso ao Sistema por Grupo"), this);
    auto* fraGrupo = new QGroupBox(QStringLiteral("Acesso para o Grupo de Usuários:"), this);
    lblGrupo = ui::rotulo("lblGrupo", QString(), fraGrupo);
    (new QVBoxLayout(fraGrupo))->addWidget(lblGrupo);

    auto* fraTela = new QGroupBox(QStringLiteral("Acesso à Tela do sistema"), this);
    trwArvore = new ui::Arvore(fraTela);
    trwArvore->setObjectName(QStringLiteral("trwArvore"));
    lblTela = ui::rotulo("lblTela", QString(), fraTela);
    lblTela->setWordWrap(true);
    chkAcessoTela = marca("chkAcessoTela", QStringLiteral("Permitir Acesso a Tela"), fraTela);
    chkGravar = marca("chkGravar", QStringLiteral("Permitir Gravar, Alterar e Excluir dos dados"), fraTela);
    chkPesquisar = marca("chkPesquisar", QStringLiteral("Permitir Pesquisar/Listar Dados"), fraTela);
    btnGravarTela = ui::botao("btnGravarTela", QStringLiteral("Gravar"), fraTela);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), fraTela);
    auto* layTela = new QVBoxLayout(fraTela);
    layTela->addWidget(ui::rotulo("lblConfTela", QStringLiteral("Configuração de acesso as telas do sistema."), fraTela));
    layTela->addWidget(trwArvore, 1);
    layTela->addWidget(ui::rotulo("lblModulo", QStringLiteral("Tela (Módulo) do Sistema."), fraTela));
    for (QWidget* w : std::initializer_list<QWidget*>{lblTela, chkAcessoTela, chkGravar, chkPesquisar, btnGravarTela, btnSair})
        layTela->addWidget(w);

    fraUnidade = new QGroupBox(QStringLiteral("Acessos às Empresas (Unidade Operacional)"), this);
    fraUnidade->setObjectName(QStringLiteral("fraUnidade"));
    grdUnidade = new ui::Grade(fraUnidade);
    grdUnidade->setObjectName(QStringLiteral("grdUnidade"));
    chkAcessoUnidade = marca("chkAcessoUnidade", QStringLiteral("Permitir que este grupo de usuário acesse esta empresa."), fraUnidade);
    chkPadrao = marca("chkPadrao", QStringLiteral("Definir esta empresa como padrão para acesso deste grupo."), fraUnidade);
    btnGravarUnidade = ui::botao("btnGravarUnidade", QStringLiteral("Gravar"), fraUnidade);
    auto* layUnidade = new QVBoxLayout(fraUnidade);
    layUnidade->addWidget(ui::rotulo("lblConfUnidade", QStringLiteral("Configuração de acesso as empresas (Matriz e Filiais)."), fraUnidade));
    for (QWidget* w : std::initializer_list<QWidget*>{grdUnidade, chkAcessoUnidade, chkPadrao, btnGravarUnidade})
        layUnidade->addWidget(w);

    auto* grade = new QGridLayout(this);
    grade->addWidget(titulo, 0, 0, 1, 2);
    grade->addWidget(fraGrupo, 1, 0, 1, 2);
    grade->addWidget(fraTela, 2, 0);
    grade->addWidget(fraUnidade, 2, 1);

    connect(trwArvore, &ui::Arvore::noClicado, this, &frmPermissao::msEscolherTela);
    // Taking away access also takes away saving and searching, and the loop below does the reverse
    // by granting access when either is ticked. The links cannot run in circles, since toggled
    // fires only when a state really changes.
    connect(chkAcessoTela, &QCheckBox::toggled, this, [this](bool m) {
        if (!m) {
            chkGravar->setChecked(false);
            chkPesquisar->setChecked(false);
        }
    });
    for (QCheckBox* c : {chkGravar, chkPesquisar})
        connect(c, &QCheckBox::toggled, this, [this](bool m) { if (m) chkAcessoTela->setChecked(true); });
    // The same pairing for companies: a default company must be accessible, and one that loses
    // access stops being the default.
    connect(chkPadrao, &QCheckBox::toggled, this, [this](bool m) { if (m) chkAcessoUnidade->setChecked(true); });
    connect(chkAcessoUnidade, &QCheckBox::toggled, this, [this](bool m) { if (!m) chkPadrao->setChecked(false); });
    connect(grdUnidade, &ui::Grade::clique, this, [this] { msEscolherUnidade(grdUnidade->linhaMouse()); });
    connect(btnGravarTela, &QPushButton::clicked, this, &frmPermissao::msGravarTela);
    connect(btnGravarUnidade, &QPushButton::clicked, this, &frmPermissao::msGravarUnidade);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Both save methods pass this value on to the functions that write the rights.
int frmPermissao::permissao() const
{
    // The editor is the administrator's alone: anybody else's writes are refused.
    return glGrupoUsuarioID == klGrupoAdministrador ? 1 : 0;
}

void frmPermissao::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Must be set before msMontarGrade(), which uses the group in its query.
    grupo_ = glParametro1;
    lblGrupo->setText(gsParametro1);
    grdUnidade->definirColunas(4);
    grdUnidade->definirColunasFixas(0);
    grdUnidade->definirLinhas(1);
    // Column 0 has width 0: it holds the company id for msEscolherUnidade() without showing it.
    const int larguras[] = {0, 5000, 800, 800};
    const char* titulos[] = {"", "Unidade Operacional", "Acesso ", "Padrão"};
    for (int c = 0; c < 4; ++c) {
        grdUnidade->definirLarguraColuna(c, larguras[c]);
        grdUnidade->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
    }
    grdUnidade->definirSelecaoPorLinha(true);
    chkAcessoUnidade->setChecked(false);
    chkPadrao->setChecked(false);
    // Both save buttons stay off until a screen or a company has been chosen, so there is always a
    // target to write to.
    btnGravarTela->setEnabled(false);
    btnGravarUnidade->setEnabled(false);
    msMontarGrade();
    trwArvore->limpar();
    for (const NoArvorePermissao& n : gfNosArvorePermissoes())
        trwArvore->adicionarNo(QString::fromUtf8(n.pai), QString::fromUtf8(n.chave), QString::fromUtf8(n.texto));
    // These keys refer to nodes of the permission tree, and msEscolherTela() also uses MP0001 as
    // the root; renaming them in the tree means changing them here.
    trwArvore->definirNegrito(QStringLiteral("MP0001"), true);
    trwArvore->definirExpandido(QStringLiteral("MP0001"), true);
    trwArvore->definirExpandido(QStringLiteral("CAD0001"), true);
    lblTela->clear();
    // Zero means that no screen is chosen, and msGravarTela() does nothing in that state.
    tela_ = 0;
    if (glGrupoUsuarioID != klGrupoAdministrador) {
        ui::dialogos().mensagem(QStringLiteral("Acesso não permitido à tela ") + windowTitle() + QLatin1Char('.'),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        // The zero timer delays the unload until control is back in the event loop, so the form is
        // not taken down in the middle of its own load. With this as context the call is dropped
        // if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { descarregar(); });
    }
}

void frmPermissao::msMontarGrade()
{
    // Going back to one row keeps the headings and drops the old companies, so the method can be
    // called again after a save.
    grdUnidade->definirLinhas(1);
    // The group test belongs in the join: moved to WHERE it would drop companies the group has no
    // row for. As it stands they come back with a null Tem and are listed as "Não".
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT P.PessoaID, P.Nome, P.CpfCnpj, U.PessoaID AS Tem, U.Padrao FROM Pessoa P "
                       "LEFT JOIN Unidade_GrupoUsuario U ON U.PessoaID = P.PessoaID AND U.GrupoUsuarioID = ? "
                       "WHERE P.PessoaID = 7 OR P.PessoaID < -1 ORDER BY P.CpfCnpj"),
        {QVariant::fromValue<qint64>(grupo_)});
    for (; !rs.eof(); rs.moveNext()) {
        const bool tem = !rs.campo(QStringLiteral("Tem")).isNull();
        const int l = grdUnidade->adicionarLinha();
        grdUnidade->definirTextoMatriz(l, 0, rs.campo(QStringLiteral("PessoaID")).toString());
        grdUnidade->definirTextoMatriz(l, 1, gfFormatarCpfCnpj(rs.campo(QStringLiteral("CpfCnpj")).toString(), 2) + QStringLiteral(" - ") + rs.campo(QStringLiteral("Nome")).toString());
        grdUnidade->definirTextoMatriz(l, 2, tem ? QStringLiteral("Sim") : QStringLiteral("Não"));
        grdUnidade->definirTextoMatriz(l, 3, tem && rs.campo(QStringLiteral("Padrao")).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
}

void frmPermissao::msEscolherTela(const QString& chave)
{
    // Only a node without children whose key starts with T is a screen. Anything else clears the
    // choice, so a save cannot hit the screen picked before.
    if (trwArvore->quantidadeFilhos(chave) > 0 || !chave.startsWith(QLatin1Char('T'))) {
        lblTela->clear();
        tela_ = 0;
        btnGravarTela->setEnabled(false);
        return;
    }
    // The number follows the letter, so "T120" gives 120. Text that is not a number gives 0, which
    // means no screen.
    tela_ = chave.mid(1).toLong();
    QString caminho = trwArvore->caminho(chave, QStringLiteral(" --> "));
    // The root's name is cut from the front as it is the same for each screen: "Root --> A --> B"
    // is shown as "A --> B".
    const QString raiz = trwArvore->texto(QStringLiteral("MP0001")) + QStringLiteral(" --> ");
    if (caminho.startsWith(raiz))
        caminho = caminho.mid(raiz.size());
    lblTela->setText(caminho.left(200));
    const DireitoTela d = gfLerDireitoTela(grupo_, tela_);
    // Setting the boxes fires the links made in the constructor. Access comes first, so a screen
    // without it wipes the ticks of the previous one before the other two rights are applied.
    chkAcessoTela->setChecked(d.acesso);
    chkGravar->setChecked(d.gravar);
    chkPesquisar->setChecked(d.pesquisar);
    // A screen the catalogue lacks cannot be granted.
    btnGravarTela->setEnabled(gfTelaCadastrada(tela_));
}

void frmPermissao::msEscolherUnidade(int linha)
{
    // Row 0 holds the headings, and a row without a numeric id is no company; a click there leaves
    // the earlier choice as it was.
    if (linha <= 0 || grdUnidade->textoMatriz(linha, 0).toLong() == 0)
        return;
    unidade_ = grdUnidade->textoMatriz(linha, 0).toLong();
    const DireitoUnidade d = gfLerDireitoUnidade(grupo_, unidade_);
    chkAcessoUnidade->setChecked(d.acesso);
    chkPadrao->setChecked(d.padrao);
    btnGravarUnidade->setEnabled(true);
}

void frmPermissao::msGravarTela()
{
    // The question is asked only when a screen is chosen, and refusing it leaves the stored rights
    // untouched.
    if (tela_ == 0 || !gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    comum::mostrarResultado(gfGravarDireitoTela(grupo_, tela_,
                                                {chkAcessoTela->isChecked(), chkGravar->isChecked(),
                                                 chkPesquisar->isChecked()},
                                                permissao()),
                            this);
    chkAcessoTela->setFocus();
}

void frmPermissao::msGravarUnidade()
{
    if (unidade_ == 0)
        return;
    // The stored right is read again because the check box cannot tell: unticking access has
    // already unticked chkPadrao. A group's default company therefore keeps its access until
    // another one is made the default.
    if (!chkAcessoUnidade->isChecked() && gfLerDireitoUnidade(grupo_, unidade_).padrao) {
        ui::dialogos().mensagem(
            QStringLiteral("Esta Unidade Operacional está definida como padrão, defina outra antes de excluí-la."),
            ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    comum::Resultado r;
    gfGravarDireitoUnidade(grupo_, unidade_, {chkAcessoUnidade->isChecked(), chkPadrao->isChecked()}, permissao(), &r);
    comum::mostrarResultado(r, this);
    // The boxes are emptied and both save buttons switched off, so the user has to pick a screen
    // or company again before the next save.
    chkAcessoUnidade->setChecked(false);
    chkPadrao->setChecked(false);
    btnGravarTela->setEnabled(false);
    btnGravarUnidade->setEnabled(false);
    // Reads the grid again so that its "Sim" and "Não" show what is now stored rather than what
    // was asked for.
    msMontarGrade();
    chkAcessoUnidade->setFocus();
}
