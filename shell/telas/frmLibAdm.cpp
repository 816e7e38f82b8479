#include "shell/telas/frmLibAdm.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmConfirmacaoBase::frmConfirmacaoBase(TipoConfirmacao tipo) : tipo_(tipo)
{
    definirFilhoMdi(false);
    lblUsuario = ui::rotulo("lblUsuario", QStringLiteral("Usuário"), this);
    txtUsuario = ui::caixa("txtUsuario", this);
    lblSenha = ui::rotulo("lblSenha", QStringLiteral("Senha"), this);
    txtSenha = ui::caixaSenha("txtSenha", this);
    btnContinuar = ui::botao("btnContinuar", QStringLiteral("&Continuar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(lblUsuario, 2, 0);
    g->addWidget(txtUsuario, 2, 1);
    g->addWidget(lblSenha, 3, 0);
    g->addWidget(txtSenha, 3, 1);
    g->addWidget(btnContinuar, 5, 0);
    g->addWidget(btnSair, 5, 1);
    for (QLineEdit* t : {txtUsuario, txtSenha})
        connect(t, &QLineEdit::returnPressed, btnContinuar, &QPushButton::click);
    connect(btnContinuar, &QPushButton::clicked, this, &frmConfirmacaoBase::msContinuar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(ui::MotivoDescarga::Codigo); });
}

void frmConfirmacaoBase::aoCarregar()
{
    gfCentralizarFormulario(this);
    confirmado_ = false;
    txtUsuario->setText(gsUsuario);
    txtSenha->clear();
}

bool frmConfirmacaoBase::aoConsultarDescarga(ui::MotivoDescarga)
{
    // "&Sair" and the close box both leave unconfirmed.
    if (!confirmado_)
        gbRetorno = false;
    return true;
}

void frmConfirmacaoBase::msContinuar()
{
    gbRetorno = false;
    if (!gfConsistirCampoObrigatorio(txtUsuario, lblUsuario, 0)
        || !gfConsistirCampoObrigatorio(txtSenha, lblSenha, 0))
        return;
    long pessoa = 0;
    const ResultadoConfirmacao r = gfConfirmarUsuario(tipo_, txtUsuario->text(), txtSenha->text(), &pessoa);
    if (r != ResultadoConfirmacao::Confirmado) {
        ui::dialogos().beep();
        ui::dialogos().mensagem(gfMensagemConfirmacao(tipo_, r), ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        txtSenha->setFocus();
        return;
    }
    aoConfirmar(pessoa);
    gbRetorno = true;
    confirmado_ = true;
    descarregar(ui::MotivoDescarga::Codigo);
}

frmLibAdm::frmLibAdm() : frmConfirmacaoBase(TipoConfirmacao::Administrador)
{
    setObjectName(QStringLiteral("frmLibAdm"));
    setWindowTitle(QStringLiteral("Liberação"));
    auto* g = static_cast<QGridLayout*>(layout());
    g->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Permitir Alteração por um Administrador"), this), 0, 0, 1, 2);
    g->addWidget(ui::rotulo("lblInstrucao", QStringLiteral("Digite o usuário e senha de um administrador"), this), 1, 0, 1, 2);
}

void frmLibAdm::aoConfirmar(long plPessoaID) { glParametro1 = plPessoaID; }

frmValSe::frmValSe() : frmConfirmacaoBase(TipoConfirmacao::Operador)
{
    setObjectName(QStringLiteral("frmValSe"));
    setWindowTitle(QStringLiteral("Validação de Usuário"));
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    auto* g = static_cast<QGridLayout*>(layout());
    g->addWidget(ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), this), 4, 0);
    g->addWidget(cmbCusto, 4, 1);
}

void frmValSe::aoCarregar()
{
    frmConfirmacaoBase::aoCarregar();
    cmbCusto->limpar();
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT CentroCustoID, Codigo FROM CentroCusto ORDER BY Codigo"));
    for (; !rs.eof(); rs.moveNext())
        cmbCusto->adicionarItem(rs.campo(1).toString(), static_cast<long>(rs.campo(0).toLongLong()));
    if (cmbCusto->quantidade() > 0)
        cmbCusto->definirIndice(0);
}

void frmValSe::aoConfirmar(long) { glParametro1 = cmbCusto->dadoSelecionado(); }

namespace {

template <class F>
bool mostrarConfirmacao()
{
    gbRetorno = false;
    // A fresh dialog each time: nothing is kept between showings.
    if (auto* aberto = ui::formularioCarregado<F>())
        aberto->descarregar();
    ui::formulario<F>().mostrarModal();
    return gbRetorno;
}

} // namespace

bool gfMostrarValidacaoUsuario() { return mostrarConfirmacao<frmValSe>(); }
bool gfMostrarLiberacaoAdministrador() { return mostrarConfirmacao<frmLibAdm>(); }
