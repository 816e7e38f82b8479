#include "shell/telas/frmExper.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "shell/configuracao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmExper::frmExper(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName("frmExper");
    definirFilhoMdi(false);
    setWindowTitle("Nível de Experiência do Usuário");
    auto* l = new QVBoxLayout(this);
    lblSistema = new QLabel(this);
    lblSistema->setObjectName("lblSistema");
    l->addWidget(lblSistema);
    for (const char* linha : {"o Usuário Iniciante nas operações do sistema, esta ajuda consiste em mensagens que",
                              "indicam o que deve ser feito em cada Tela.",
                              "Se você possuir experiência no sistema, poderá optar por omitir estas mensagens afim",
                              "de agilizar as operações."})
        l->addWidget(new QLabel(QString::fromUtf8(linha), this));
    optExperiencia[0] = new QRadioButton("Sou um Usuário Iniciante e desejo obter ajuda através de mensagens em Tela", this);
    optExperiencia[1] = new QRadioButton("Sou um Usuário Experiente, conheço o sistema e não necessito de ajuda", this);
    for (size_t i = 0; i < optExperiencia.size(); ++i) {
        optExperiencia[i]->setObjectName(QStringLiteral("optExperiencia_%1").arg(i));
        l->addWidget(optExperiencia[i]);
    }
    chkExibir = new QCheckBox(this);
    chkExibir->setObjectName("chkExibir");
    l->addWidget(chkExibir);
    auto* botoes = new QHBoxLayout;
    btnContinuar = new QPushButton("&Continuar", this);
    btnContinuar->setObjectName("btnContinuar");
    btnSair = new QPushButton("&Sair", this);
    btnSair->setObjectName("btnSair");
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    connect(btnContinuar, &QPushButton::clicked, this, &frmExper::msAlterar);
    connect(btnSair, &QPushButton::clicked, this, &frmExper::msSair);
    for (QWidget* w : {static_cast<QWidget*>(optExperiencia[0]), static_cast<QWidget*>(optExperiencia[1]),
                       static_cast<QWidget*>(chkExibir)})
        ui::enterPressiona(w, btnContinuar);
}

void frmExper::aoCarregar()
{
    gfCentralizarFormulario(this);
    lblSistema->setText("O Vantorel " + gsTituloSistema + " é dotado de um método de ajuda que auxilia");
    chkExibir->setText("Não exibir esta tela ao iniciar o Vantorel " + gsTituloSistema);
    msMontar();
}

void frmExper::msMontar()
{
    db::Recordset rs = goConexao->consultar("SELECT NivelExperiencia FROM PessoaUsuario WHERE PessoaID = ?",
                                            {QVariant::fromValue<qlonglong>(glUsuarioID)});
    if (!rs.eof())
        optExperiencia[rs["NivelExperiencia"].toInt() == 1 ? 0 : 1]->setChecked(true);
    rs.fechar();
}

void frmExper::msAlterar()
{
    const ui::CursorOcupado ocupado;
    const int nivel = optExperiencia[0]->isChecked() ? 1 : 2;
    const int exibir = chkExibir->isChecked() ? 0 : 1;
    gfExecutarSQL("UPDATE PessoaUsuario SET NivelExperiencia = ?, ApresentarConfiguracaoNivelExp = ? WHERE PessoaID = ?",
                  1, true, {nivel, exibir, QVariant::fromValue<qlonglong>(glUsuarioID)});
    giNivelExperiencia = nivel;
    descarregar(ui::MotivoDescarga::Codigo);
}

void frmExper::msSair()
{
    if (goConexao) {
        try {
            goConexao->fechar();
        } catch (...) {
        }
    }
    gfEncerrarPrograma(0);
}
