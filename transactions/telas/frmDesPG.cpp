#include "transactions/telas/frmDesPG.h"

#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "transactions/alteracao_valores_venda.h"
#include "transactions/documento_venda.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDesPG::frmDesPG(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDesPG"));
    setWindowTitle(QStringLiteral("Alteração Geral de Valores"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* percentagem = ui::moldura("fraPercentagem", QStringLiteral("Percentagem"), this);
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    auto* campos = new QHBoxLayout;
    static_cast<QBoxLayout*>(percentagem->layout())->addLayout(campos);
    lblPercentualDesconto = ui::rotulo("lblPercentualDesconto", QStringLiteral("Aliquota (%)"), percentagem);
    txtPercentualDesconto = ui::caixa("txtPercentualDesconto", percentagem, 8);
    campos->addWidget(lblPercentualDesconto);
    campos->addWidget(txtPercentualDesconto);
    auto* tipo = ui::moldura("fraTipo", QStringLiteral("Tipo"), this);
    auto* opcoes = static_cast<QBoxLayout*>(tipo->layout());
    optAdicao = ui::criar<QRadioButton>("optAdicao", tipo);
    optAdicao->setText(QStringLiteral("Adição/Acrescimo"));
    optDesconto = ui::criar<QRadioButton>("optDesconto", tipo);
    optDesconto->setText(QStringLiteral("Desconto Geral"));
    optDesconto->setChecked(true);
    opcoes->addWidget(optAdicao);
    opcoes->addWidget(optDesconto);
    linha->addWidget(percentagem);
    linha->addWidget(tipo);
    principal->addLayout(linha);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));
    resize(480, 190);

    ui::selecionarAoFocar(txtPercentualDesconto);
    ui::enterPressiona(txtPercentualDesconto, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &frmDesPG::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmDesPG::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    transacaoId_ = glParametro1;
    consumidorFinal_ = glParametro2 == 2;
    permissao_ = comum::permissaoDoChamador();
}

void frmDesPG::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    txtPercentualDesconto->clear();
}

bool frmDesPG::mfConsistirCampos()
{
    if (!gfConsistirCampoObrigatorio(txtPercentualDesconto, lblPercentualDesconto, giNivelExperiencia)) return false;
    // A "+" only says that no granted discount is recorded; the number around it is checked.
    transacoes::AlteracaoValores a;
    if (transacoes::lerPercentualAlteracao(txtPercentualDesconto->text(), a)) return true;
    return gfConsistirCampoNumericoOpcional(txtPercentualDesconto, lblPercentualDesconto, giNivelExperiencia);
}

void frmDesPG::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirCampos()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    msAlterarValores();
    descarregar();
}

void frmDesPG::msAlterarValores()
{
    transacoes::AlteracaoValores a;
    transacoes::lerPercentualAlteracao(txtPercentualDesconto->text(), a);
    a.acrescimo = optAdicao->isChecked();
    a.consumidorFinal = consumidorFinal_;
    transacoes::DocumentoVenda d;
    if (auto lido = transacoes::lerDocumentoVenda(transacaoId_)) d = *lido;
    d.cabecalho.transacaoId = transacaoId_;
    const transacoes::ResultadoComBaixa r = transacoes::msAlterarValores(d, a, permissao_);
    if (comum::mostrarResultado(r, this) && !r.baixa.ok) comum::mostrarResultado(r.baixa, this);
}
