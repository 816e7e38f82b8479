#include "transactions/telas/frmEndVe.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "transactions/carga_venda.h"
#include "transactions/telas/painel_endereco_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEndVe::frmEndVe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEndVe"));
    setWindowTitle(QStringLiteral("Endereço da Transacao"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    fraEndereco = new PainelEnderecoVenda(this);
    lblEndereco = fraEndereco->lblEndereco;
    txtEndereco = fraEndereco->txtEndereco;
    lblNumeroE = fraEndereco->lblNumeroE;
    txtNumeroE = fraEndereco->txtNumeroE;
    lblComplemento = fraEndereco->lblComplemento;
    txtComplemento = fraEndereco->txtComplemento;
    lblCep = fraEndereco->lblCep;
    txtCep = fraEndereco->txtCep;
    lblBairro = fraEndereco->lblBairro;
    cmbBairro = fraEndereco->cmbBairro;
    lblCidade = fraEndereco->lblCidade;
    panCidade = fraEndereco->panCidade;
    lblUF = fraEndereco->lblUF;
    panUF = fraEndereco->panUF;
    panDdd1 = fraEndereco->panDdd1;
    lblFone1 = fraEndereco->lblFone1;
    txtFone1 = fraEndereco->txtFone1;
    lblPonto = fraEndereco->lblPonto;
    txtPonto = fraEndereco->txtPonto;
    principal->addWidget(fraEndereco);
    btnGravar = ui::botao("btnGravar", "&Continuar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));

    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        for (QLabel* l : {panCidade, panUF, panDdd1}) {
            l->clear();
            ui::definirTag(l, QString());
        }
        gfMontarComboPesquisa(cmbBairro, lblBairro, QStringLiteral("Bairro"), QStringLiteral("BairroID"),
                              QStringLiteral("Descricao"), QString(), false, false);
    });
    cmbBairro->definirEnterClica(true);
    connect(cmbBairro, &ui::Combo::clique, this, &frmEndVe::escolherBairro);
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        if (mfConsistir()) descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtEndereco, txtNumeroE, txtComplemento, txtCep, cmbBairro,
                                                      txtFone1, txtPonto})
        ui::selecionarAoFocar(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtEndereco, txtNumeroE, txtComplemento, txtCep, txtFone1, txtPonto})
        ui::enterPressiona(w, btnGravar);
}

void frmEndVe::aoCarregar() { gfCentralizarFormulario(this); }

bool frmEndVe::aoDescarregar()
{
    if (retorno_) retorno_(endereco());
    return true;
}

void frmEndVe::escolherBairro()
{
    cmbBairro->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbBairro->indice() < 0) return;
    transacoes::EnderecoVenda e;
    if (!transacoes::lerBairro(cmbBairro->dadoSelecionado(), e)) return;
    cmbBairro->definirTag(e.bairroId);
    cmbBairro->definirTexto(e.bairro);
    fraEndereco->mostrarLocalidade(e);
    if (cmbBairro->hasFocus()) ui::enviarTab();
}

void frmEndVe::definirEndereco(const transacoes::EnderecoVenda& e)
{
    endereco_ = e;
    fraEndereco->mostrar(e);
}

transacoes::EnderecoVenda frmEndVe::endereco() const { return fraEndereco->ler(endereco_); }

bool frmEndVe::mfConsistir()
{
    if (!gfConsistirCampoObrigatorio(txtEndereco, lblEndereco, giNivelExperiencia)) return false;
    if (!gfConsistirCampoObrigatorio(txtNumeroE, lblNumeroE, giNivelExperiencia)) return false;
    if (txtCep->vazia())
        return gfMarcarFalhaCampo(txtCep, lblCep, giNivelExperiencia,
                                  QStringLiteral("O campo \"CEP\" precisa ser informado."), true);
    gfMarcarCampoCorreto(lblCep);
    if (!gfConsistirCampoPesquisa(cmbBairro, lblBairro, giNivelExperiencia)) return false;
    if (!gfConsistirCampoObrigatorio(txtFone1, lblFone1, giNivelExperiencia)) return false;
    return gfConsistirCampoObrigatorio(txtPonto, lblPonto, giNivelExperiencia);
}
