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

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
    auto* moldura = ui::criar<QGroupBox>("fraEndereco", this);
    moldura->setTitle(QStringLiteral("Endereço Comercial/Residencial"));
    auto* g = new QGridLayout(moldura);
    lblEndereco = ui::rotulo("lblEndereco", "Endereço", moldura);
    txtEndereco = ui::caixa("txtEndereco", moldura);
    lblNumeroE = ui::rotulo("lblNumeroE", "Número", moldura);
    txtNumeroE = ui::caixa("txtNumeroE", moldura);
    lblComplemento = ui::rotulo("lblComplemento", "Complemento", moldura);
    txtComplemento = ui::caixa("txtComplemento", moldura);
    lblCep = ui::rotulo("lblCep", "CEP", moldura);
    txtCep = ui::criar<ui::CaixaMascara>("txtCep", moldura);
    txtCep->definirMascara(QLatin1String(ui::mascara::Cep));
    lblBairro = ui::rotulo("lblBairro", "Bairro", moldura);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", moldura);
    lblCidade = ui::rotulo("lblCidade", "Cidade", moldura);
    panCidade = ui::rotulo("panCidade", QString(), moldura);
    lblUF = ui::rotulo("lblUF", "UF", moldura);
    panUF = ui::rotulo("panUF", QString(), moldura);
    panDdd1 = ui::rotulo("panDdd1", QString(), moldura);
    lblFone1 = ui::rotulo("lblFone1", "Telefone", moldura);
    txtFone1 = ui::caixa("txtFone1", moldura);
    lblPonto = ui::rotulo("lblPonto", "Ponto Ref", moldura);
    txtPonto = ui::caixa("txtPonto", moldura);
    g->addWidget(lblEndereco, 0, 0);
    g->addWidget(txtEndereco, 0, 1, 1, 3);
    g->addWidget(lblNumeroE, 0, 4);
    g->addWidget(txtNumeroE, 0, 5);
    g->addWidget(lblComplemento, 1, 0);
    g->addWidget(txtComplemento, 1, 1, 1, 3);
    g->addWidget(lblCep, 1, 4);
    g->addWidget(txtCep, 1, 5);
    g->addWidget(lblBairro, 2, 0);
    g->addWidget(cmbBairro, 2, 1, 1, 5);
    g->addWidget(lblCidade, 3, 0);
    g->addWidget(panCidade, 3, 1, 1, 3);
    g->addWidget(lblUF, 3, 4);
    g->addWidget(panUF, 3, 5);
    g->addWidget(lblFone1, 4, 0);
    g->addWidget(panDdd1, 4, 1);
    g->addWidget(txtFone1, 4, 2, 1, 2);
    g->addWidget(lblPonto, 5, 0);
    g->addWidget(txtPonto, 5, 1, 1, 5);
    principal->addWidget(moldura);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Continuar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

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
    panCidade->setText(e.cidade);
    ui::definirTag(panCidade, e.cidadeId);
    panUF->setText(e.uf);
    ui::definirTag(panUF, e.estadoId);
    panDdd1->setText(e.ddd);
    if (cmbBairro->hasFocus()) ui::enviarTab();
}

void frmEndVe::definirEndereco(const transacoes::EnderecoVenda& e)
{
    endereco_ = e;
    txtEndereco->setText(e.logradouro);
    txtNumeroE->setText(e.numero);
    txtComplemento->setText(e.complemento);
    txtCep->definirTexto(e.cep);
    cmbBairro->limpar();
    cmbBairro->definirTexto(e.bairro);
    cmbBairro->definirTag(e.bairroId);
    panCidade->setText(e.cidade);
    ui::definirTag(panCidade, e.cidadeId);
    panUF->setText(e.uf);
    ui::definirTag(panUF, e.estadoId);
    panDdd1->setText(e.ddd);
    txtFone1->setText(e.telefone);
    txtPonto->setText(e.pontoReferencia);
}

transacoes::EnderecoVenda frmEndVe::endereco() const
{
    transacoes::EnderecoVenda e = endereco_;
    e.logradouro = txtEndereco->text().trimmed();
    e.numero = txtNumeroE->text().trimmed();
    e.complemento = txtComplemento->text().trimmed();
    e.cep = txtCep->textoSemMascara();
    e.bairroId = cmbBairro->tag().toLong();
    e.bairro = cmbBairro->texto();
    e.cidade = panCidade->text();
    e.cidadeId = ui::tag(panCidade).toLong();
    e.uf = panUF->text();
    e.estadoId = ui::tag(panUF).toLong();
    e.ddd = panDdd1->text();
    e.telefone = txtFone1->text().trimmed();
    e.pontoReferencia = txtPonto->text().trimmed();
    return e;
}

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
