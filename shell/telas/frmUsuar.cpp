#include "shell/telas/frmUsuar.h"

#include "common/telas/checagens.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "shell/telas/frmGUsua.h"
#include "platform/ui/janelas.h"
#include "shell/usuarios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* opcao(ui::GrupoOpcoes* grupo, int indice, const char* nome, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(indice));
    grupo->adicionar(indice, o);
    return o;
}

void preencher(ui::Combo* combo, const QString& sql, const QVariantList& p)
{
    const QString texto = combo->texto();
    combo->limpar();
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        combo->adicionarItem(rs.campo(1).toString(), static_cast<long>(rs.campo(0).toLongLong()));
    combo->definirTexto(texto);
}

} // namespace

frmUsuar::frmUsuar()
{
    setObjectName(QStringLiteral("frmUsuar"));
    setWindowTitle(QStringLiteral("Usuários do Sistema"));
    OptPessoa = new ui::GrupoOpcoes(this);
    auto* optTodos = opcao(OptPessoa, kTodos, "OptPessoa", QStringLiteral("Todos os Cadastros de Pessoas"), this);
    auto* optFunc = opcao(OptPessoa, kFuncionarios, "OptPessoa", QStringLiteral("Funcionários / Colaboradores"), this);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Nome"), this);
    cmbDescricao = new ui::Combo(this, true);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->definirEnterClica(true);
    btnBuscarDescricao = ui::botao("btnBuscarDescricao", QStringLiteral("..."), this);
    lblGrupo = ui::rotulo("lblGrupo", QStringLiteral("Grupo de Usuários"), this);
    cmbGrupo = new ui::Combo(this, true);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->definirEnterClica(true);
    btnBuscarGrupo = ui::botao("btnBuscarGrupo", QStringLiteral("..."), this);
    lblLogin = ui::rotulo("lblLogin", QStringLiteral("Login"), this);
    txtLogin = ui::caixa("txtLogin", this);
    lblSenha = ui::rotulo("lblSenha", QStringLiteral("Senha"), this);
    txtSenha = ui::caixaSenha("txtSenha", this);
    fraExperiencia = new QGroupBox(this);
    optExperiencia = new ui::GrupoOpcoes(this);
    auto* layExp = new QVBoxLayout(fraExperiencia);
    layExp->addWidget(opcao(optExperiencia, 0, "optExperiencia",
                            QStringLiteral("Iniciante, não possui conhecimento no uso das Telas"), fraExperiencia));
    layExp->addWidget(opcao(optExperiencia, 1, "optExperiencia",
                            QStringLiteral("Experiente, possui total conhecimento no uso das Telas"), fraExperiencia));
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(optTodos, 0, 0);
    g->addWidget(optFunc, 0, 1);
    g->addWidget(lblDescricao, 1, 0);
    g->addWidget(cmbDescricao, 1, 1);
    g->addWidget(btnBuscarDescricao, 1, 2);
    g->addWidget(lblGrupo, 2, 0);
    g->addWidget(cmbGrupo, 2, 1);
    g->addWidget(btnBuscarGrupo, 2, 2);
    g->addWidget(lblLogin, 3, 0);
    g->addWidget(txtLogin, 3, 1);
    g->addWidget(lblSenha, 4, 0);
    g->addWidget(txtSenha, 4, 1);
    g->addWidget(fraExperiencia, 5, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair})
        botoes->addWidget(b);
    g->addLayout(botoes, 6, 0, 1, 3);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, &frmUsuar::preencherPessoas);
    connect(cmbGrupo, &ui::Combo::abrindoLista, this, &frmUsuar::preencherGrupos);
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        cmbDescricao->definirTag(QStringLiteral("0"));
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0)
            return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar(cmbDescricao->dadoSelecionado());
        gfEnviarTecla(9, true);
    });
    connect(cmbGrupo, &ui::Combo::clique, this, [this] {
        cmbGrupo->definirTag(QStringLiteral("0"));
        if (ui::Combo::navegandoComSetas() || cmbGrupo->indice() < 0)
            return;
        cmbGrupo->definirTag(cmbGrupo->dadoSelecionado());
        gfEnviarTecla(9, true);
    });
    for (QLineEdit* t : {txtLogin, txtSenha})
        connect(t, &QLineEdit::returnPressed, btnGravar, &QPushButton::click);
    connect(btnBuscarDescricao, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmFunci"))) {
            f->mostrar();
            f->setFocus();
        }
    });
    connect(btnBuscarGrupo, &QPushButton::clicked, this, [] {
        auto& f = ui::formulario<frmGUsua>();
        f.mostrar();
        f.setFocus();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmUsuar::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmUsuar::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmUsuar::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmUsuar::aoCarregar()
{
    gfCentralizarFormulario(this);
    fraExperiencia->setTitle(QStringLiteral("Nível de experiência no Vantorel ") + gsTituloSistema);
    msLimpar();
}

void frmUsuar::preencherPessoas()
{
    ui::Combo::definirUltimaTecla(0);
    const QString prefixo = cmbDescricao->texto().trimmed() + QLatin1Char('%');
    if (OptPessoa->marcado(kFuncionarios))
        preencher(cmbDescricao,
                  QStringLiteral("SELECT DISTINCT P.PessoaID, P.Nome FROM Pessoa P INNER JOIN Pessoa_ClassePessoa C "
                                 "ON C.PessoaID = P.PessoaID WHERE C.ClassePessoaID IN (2, 3, 9, 10, 11) "
                                 "AND P.PessoaID > 0 AND P.PessoaID <> 7 AND P.Nome LIKE ? ORDER BY P.Nome"),
                  {prefixo});
    else
        preencher(cmbDescricao, QStringLiteral("SELECT PessoaID, Nome FROM Pessoa WHERE Nome LIKE ? ORDER BY Nome"),
                  {prefixo});
}

void frmUsuar::preencherGrupos()
{
    ui::Combo::definirUltimaTecla(0);
    preencher(cmbGrupo,
              QStringLiteral("SELECT GrupoUsuarioID, Descricao FROM GrupoUsuario WHERE Descricao LIKE ? ORDER BY Descricao"),
              {cmbGrupo->texto().trimmed() + QLatin1Char('%')});
}

void frmUsuar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    OptPessoa->marcar(kFuncionarios);
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    cmbDescricao->definirTag(QString());
    cmbGrupo->limpar();
    cmbGrupo->definirTexto(QString());
    cmbGrupo->definirTag(QString());
    txtLogin->clear();
    txtSenha->clear();
    optExperiencia->marcar(0);
    btnExcluir->setEnabled(false);
    cmbGrupo->setEnabled(true);
    txtLogin->setEnabled(true);
    btnGravar->setEnabled(true);
}

void frmUsuar::msMontar(long plPessoaID)
{
    btnGravar->setEnabled(true);
    txtLogin->setEnabled(true);
    cmbGrupo->setEnabled(true);
    btnExcluir->setEnabled(false);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT U.NivelExperiencia, U.GrupoUsuarioID, U.NomeAcesso, G.Descricao FROM PessoaUsuario U "
                       "LEFT JOIN GrupoUsuario G ON G.GrupoUsuarioID = U.GrupoUsuarioID WHERE U.PessoaID = ?"),
        {QVariant::fromValue<qint64>(plPessoaID)});
    if (!rs.eof()) {
        btnExcluir->setEnabled(true);
        optExperiencia->marcar(rs.campo(0).toInt() == 1 ? 0 : 1);
        cmbGrupo->definirTag(static_cast<long>(rs.campo(1).toLongLong()));
        cmbGrupo->definirTexto(rs.campo(3).toString());
        txtLogin->setText(rs.campo(2).toString());
        txtSenha->clear();
    }
    if (plPessoaID == klUsuarioSuporte) {
        btnExcluir->setEnabled(false);
        btnGravar->setEnabled(false);
    }
    if (plPessoaID == klUsuarioAdministrador) {
        btnExcluir->setEnabled(false);
        txtLogin->setEnabled(false);
        cmbGrupo->setEnabled(false);
    }
}

void frmUsuar::msGravar()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, nivel))
        return;
    if (cmbGrupo->isEnabled() && !gfConsistirCampoPesquisa(cmbGrupo, lblGrupo, nivel))
        return;
    if (txtLogin->isEnabled() && !gfConsistirCampoObrigatorio(txtLogin, lblLogin, nivel))
        return;
    if (!gfConsistirCampoObrigatorio(txtSenha, lblSenha, nivel))
        return;
    const long pessoa = cmbDescricao->tag().toLong();
    if (gfLoginEmUso(txtLogin->text(), pessoa)) {
        gfMarcarFalhaCampo(txtLogin, lblLogin, nivel, QStringLiteral("Login já existe no banco de dados central."));
        return;
    }
    gfMarcarCampoCorreto(lblLogin);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    DadosUsuario u;
    u.pessoaID = pessoa;
    u.grupoUsuarioID = cmbGrupo->tag().toLong();
    u.login = txtLogin->text();
    u.senha = txtSenha->text();
    u.nivelExperiencia = optExperiencia->marcado(0) ? 1 : 2;
    comum::mostrarResultado(gfGravarUsuario(u, tag().toInt()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmUsuar::msExcluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    comum::mostrarResultado(gfExcluirUsuario(cmbDescricao->tag().toLong(), tag().toInt()), this);
    msLimpar();
    cmbDescricao->setFocus();
}
