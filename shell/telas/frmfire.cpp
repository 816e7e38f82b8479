/*
 * Checks a name and password against PessoaUsuario, fills the session globals from the matching
 * row and opens the main window through a callback. msEntrar turns blank boxes away, and
 * msValidarAcesso does the lookup, the password check and the handover. sucesso_ carries the
 * outcome to aoDescarregar: an unload while it is false closes the connection and ends the
 * program. The callback has to be installed before a login for a main window to open.
 */
#include "shell/telas/frmfire.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/tela.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "shell/configuracao.h"
#include "shell/estacao.h"
#include "shell/inicializacao.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so the opener can be set before any login window
// exists. Until then it is an empty function, which msValidarAcesso tests for.
std::function<void()>& aberturaPrincipal()
{
    static std::function<void()> f;
    return f;
}

} // namespace

// A later call replaces the earlier opener.
void frmfire::definirAberturaJanelaPrincipal(std::function<void()> pfAbrir)
{
    aberturaPrincipal() = std::move(pfAbrir);
}

frmfire::frmfire(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName("frmfire");
    definirFilhoMdi(false);
    setWindowTitle(" Acesso ao Sistema");

    auto* geral = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setObjectName("picPainel");
    auto* grade = new QGridLayout(painel);
    auto* bemVindo = new QLabel("Seja Bem-vindo", painel);
    QFont f = bemVindo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    bemVindo->setFont(f);
    grade->addWidget(bemVindo, 0, 0, 1, 2);
    grade->addWidget(new QLabel("Digite seu usuário e senha para efetuar o login", painel), 1, 0, 1, 2);
    grade->addWidget(new QLabel("Usuário", painel), 2, 0);
    txt_nome = new QLineEdit(painel);
    txt_nome->setObjectName("txt_nome");
    grade->addWidget(txt_nome, 2, 1);
    grade->addWidget(new QLabel("Senha", painel), 3, 0);
    txt_senha = new QLineEdit(painel);
    txt_senha->setObjectName("txt_senha");
    txt_senha->setEchoMode(QLineEdit::Password);
    grade->addWidget(txt_senha, 3, 1);
    auto* botoesPainel = new QHBoxLayout;
    btnEntrar = new QPushButton("&Entrar", painel);
    btnEntrar->setObjectName("btnEntrar");
    btnSair = new QPushButton("&Sair", painel);
    btnSair->setObjectName("btnSair");
    botoesPainel->addStretch();
    botoesPainel->addWidget(btnEntrar);
    botoesPainel->addWidget(btnSair);
    grade->addLayout(botoesPainel, 4, 0, 1, 2);
    geral->addWidget(painel);

    lblData = new QLabel(this);
    lblData->setObjectName("lblData");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblData);
    rodape->addStretch();
    geral->addLayout(rodape);

    // One pair of buttons, beside the fields they act on.
    btnEntrar->setAutoDefault(false);
    connect(btnEntrar, &QPushButton::clicked, this, &frmfire::msEntrar);
    btnSair->setAutoDefault(false);
    connect(btnSair, &QPushButton::clicked, this, &frmfire::msSair);
    // Enter works as Tab here: its code is zeroed and a Tab is sent instead, leading on to the
    // password box.
    ui::aoTeclar(txt_nome, [](int& codigo, Qt::KeyboardModifiers) {
        if (codigo == ui::tecla::Enter) {
            codigo = 0;
            ui::enviarTab();
        }
    });
    ui::enterPressiona(txt_senha, btnEntrar);
    ui::selecionarAoFocar(txt_nome);
    ui::selecionarAoFocar(txt_senha);
}

void frmfire::aoCarregar()
{
    gfCentralizarFormulario(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reset on each load, because a true left over from an earlier login would make aoDescarregar
    // skip the end of the program.
    sucesso_ = false;
    lblData->setText(gfDataPorExtensoSemana(gfHoje()));
    QApplication::restoreOverrideCursor();
}

void frmfire::aoAtivar()
{
    // Looked up by gsNumeroHD, the same key msValidarAcesso saves the name under. An empty result
    // leaves the box as it is.
    const QString lembrado = gfLerUltimoNomeAcesso(gsNumeroHD);
    if (!lembrado.isEmpty())
        txt_nome->setText(lembrado);
    if (txt_nome->text().trimmed().isEmpty())
        txt_nome->setFocus();
    else
        txt_senha->setFocus(); // the Tab from the name box
}

void frmfire::msEntrar()
{
    // A box holding only spaces counts as empty. The name is tested first, so one message appears
    // at a time.
    if (txt_nome->text().trimmed().isEmpty()) {
        ui::dialogos().beep();
        ui::dialogos().mensagem("Nome deve ser preenchido.", ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        txt_nome->setFocus();
        return;
    }
    if (txt_senha->text().trimmed().isEmpty()) {
        ui::dialogos().beep();
        ui::dialogos().mensagem("Senha deve ser preenchida.", ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        txt_senha->setFocus();
        return;
    }
    msValidarAcesso();
}

void frmfire::msValidarAcesso()
{
    // Takes the focus off the boxes, so that a setFocus() after a refusal is a real focus change
    // and fires the select-on-focus set up in the constructor.
    btnEntrar->setFocus();
    // The name is bound as a parameter, so a quote in it stays plain text. The inner join drops a
    // user row without its Pessoa row, and such a login gets the not-found message.
    db::Recordset rs = goConexao->consultar(
        "SELECT U.NomeAcesso, U.SenhaSistema, U.NivelExperiencia, U.GrupoUsuarioID, U.NovaVersao, P.PessoaID "
        "FROM PessoaUsuario U INNER JOIN Pessoa P ON P.PessoaID = U.PessoaID WHERE U.NomeAcesso = ?",
        {txt_nome->text()});
    if (rs.eof()) {
        rs.fechar();
        ui::dialogos().beep();
        ui::dialogos().mensagem("Usuário não encontrado. O acesso foi negado.", ui::Botoes::Ok, ui::Icone::Critico,
                                gsNomeEmpresa);
        txt_senha->clear();
        txt_nome->setFocus();
        return;
    }
    const db::Valor hash = rs["SenhaSistema"];
    // A null stored password is refused before any comparison, whatever was typed. This branch
    // clears only the password box, so the user retypes just that.
    if (hash.isNull() || !segredos::conferirSenha(txt_senha->text(), hash.toString())) {
        rs.fechar();
        ui::dialogos().beep();
        ui::dialogos().mensagem("Senha incorreta. O acesso foi negado.", ui::Botoes::Ok, ui::Icone::Critico,
                                gsNomeEmpresa);
        txt_senha->clear();
        txt_senha->setFocus();
        return;
    }
    // The globals change only once the password has passed, so a refused attempt leaves the
    // previous values. They are read before the recordset closes.
    giNivelExperiencia = rs["NivelExperiencia"].toInt();
    gsUsuario = rs["NomeAcesso"].toString();
    glUsuarioID = long(rs["PessoaID"].toLongLong());
    glGrupoUsuarioID = long(rs["GrupoUsuarioID"].toLongLong());
    gbNovaVersao = rs["NovaVersao"].toBool();
    rs.fechar();
    gfGravarUltimoNomeAcesso(gsNumeroHD, gsUsuario);

    // Has to be true before descarregar() below, or aoDescarregar would close the connection the
    // main window works on.
    sucesso_ = true;
    // The main window's load may ask things (first settings, experience level, the
    // news of a version): the login is gone from the screen by then.
    hide();
    if (aberturaPrincipal())
        aberturaPrincipal()();
    descarregar(ui::MotivoDescarga::Codigo);
}

// sucesso_ is still false when the user leaves here, so the unload ends the program.
void frmfire::msSair() { descarregar(ui::MotivoDescarga::Usuario); }

bool frmfire::aoDescarregar()
{
    if (!sucesso_) {
        if (goConexao) {
            // An error while closing the connection is swallowed, because it must not keep the
            // program from ending.
            try {
                goConexao->fechar();
            } catch (...) {
            }
        }
        gfEncerrarPrograma(0);
    }
    return true;
}
