#include "parties/telas/frmAtiEx.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

cadastros::ConfiguracaoCadastro configuracaoAtividade()
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmAtiEx");
    c.titulo = QStringLiteral("Atividades ");
    c.tabela = QStringLiteral("Atividade");
    c.tamanho = 30;
    c.mensagemDuplicado = QStringLiteral("Atividade já existe no banco de dados central.");
    c.negativosSomenteLeitura = true;
    return c;
}

ui::CaixaMascara* valor(const char* nome, QWidget* pai)
{
    auto* v = new ui::CaixaMascara(pai);
    v->setObjectName(QLatin1String(nome));
    v->definirFormato(QStringLiteral("###,###,##0.00"));
    return v;
}

void abrirJanelaAtiEx(const char* nome)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(nome))) f->mostrar();
}

// The id a combo holds and the text it shows, or nothing.
void segurarAtiEx(ui::Combo* c, long id, const QString& tabela)
{
    c->limpar();
    if (id == 0) {
        c->definirTag(QString());
        c->setEditText(QString());
        return;
    }
    c->definirTag(id);
    c->setEditText(gfPegarCampoPorID(id, tabela, QStringLiteral("Descricao")));
}

double numero(const ui::CaixaMascara* c)
{
    double v = 0;
    gfLerNumeroBrasil(c->texto().trimmed(), &v);
    return gfArredondar(v, 2);
}

} // namespace

frmAtiEx::frmAtiEx(QWidget* pai) : CadastroSimples(configuracaoAtividade(), pai)
{
    lblCFOP = ui::rotulo("lblCFOP", QStringLiteral("Servico"), this);
    cmbCFOP = ui::criar<ui::Combo>("cmbCFOP", this);
    cmbCFOP->definirEnterClica(true);
    btnBuscarCFOP = ui::botao("btnBuscarCFOP", QStringLiteral("..."), this);
    grade()->addWidget(lblCFOP, 1, 0);
    grade()->addWidget(cmbCFOP, 1, 1);
    grade()->addWidget(btnBuscarCFOP, 1, 2);
    fraServicoTomado = ui::criar<QGroupBox>("fraServicoTomado", this);
    fraServicoTomado->setTitle(QStringLiteral("Serviço Tomado"));
    fraServicoPrestado = ui::criar<QGroupBox>("fraServicoPrestado", this);
    fraServicoPrestado->setTitle(QStringLiteral("Serviço Prestado"));
    lblValorCompra = ui::rotulo("lblValorCompra", QStringLiteral("Valor Unitário"), fraServicoTomado);
    txtValorCompra = valor("txtValorCompra", fraServicoTomado);
    lblValorVenda = ui::rotulo("lblValorVenda", QStringLiteral("Valor Unitário"), fraServicoPrestado);
    txtValorVenda = valor("txtValorVenda", fraServicoPrestado);
    for (int i : {1, 2}) {
        QGroupBox* f = i == 1 ? fraServicoTomado : fraServicoPrestado;
        auto* g = new QGridLayout(f);
        const QByteArray sufixo = '_' + QByteArray::number(i);
        lblUnidade[i] = ui::rotulo(("lblUnidade" + sufixo).constData(), QStringLiteral("Un. Medida"), f);
        cmbUnidade[i] = ui::criar<ui::Combo>(("cmbUnidade" + sufixo).constData(), f);
        cmbUnidade[i]->definirEnterClica(true);
        btnBuscarUnidade[i] = ui::botao(("btnBuscarUnidade" + sufixo).constData(), QStringLiteral("..."), f);
        g->addWidget(lblUnidade[i], 0, 0);
        g->addWidget(cmbUnidade[i], 0, 1);
        g->addWidget(btnBuscarUnidade[i], 0, 2);
        g->addWidget(i == 1 ? lblValorCompra : lblValorVenda, 1, 0);
        g->addWidget(i == 1 ? txtValorCompra : txtValorVenda, 1, 1);
        connect(cmbUnidade[i], &ui::Combo::abrindoLista, this, [this, i] {
            ui::Combo::definirUltimaTecla(0);
            gfMontarComboPesquisa(cmbUnidade[i], lblUnidade[i], QStringLiteral("UnidadeMedida"),
                                  QStringLiteral("UnidadeMedidaID"), QStringLiteral("Descricao"), {}, false, false);
        });
        connect(cmbUnidade[i], &ui::Combo::clique, this, [this, i] {
            if (ui::Combo::navegandoComSetas() || cmbUnidade[i]->indice() < 0) return;
            cmbUnidade[i]->definirTag(cmbUnidade[i]->dadoSelecionado());
            montarUnidade(i);
            gfEnviarSequenciaTeclas(QStringLiteral("{TAB}{TAB}"), false);
        });
        ui::selecionarAoFocar(cmbUnidade[i]);
        connect(btnBuscarUnidade[i], &QPushButton::clicked, this, [] { abrirJanelaAtiEx("frmunime"); });
    }
    grade()->addWidget(fraServicoTomado, 2, 0, 1, 3);
    grade()->addWidget(fraServicoPrestado, 3, 0, 1, 3);

    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // After the row is loaded the focus moves on.
        if (!ui::Combo::navegandoComSetas() && cmbDescricao->indice() >= 0)
            gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), true);
    });
    connect(cmbCFOP, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbCFOP, lblCFOP, QStringLiteral("Servico"), QStringLiteral("ServicoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbCFOP, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCFOP->indice() < 0) return;
        cmbCFOP->definirTag(cmbCFOP->dadoSelecionado());
    });
    ui::selecionarAoFocar(cmbCFOP);
    connect(btnBuscarCFOP, &QPushButton::clicked, this, [] { abrirJanelaAtiEx("frmServi"); });
    for (ui::CaixaMascara* v : {txtValorCompra, txtValorVenda}) {
        ui::selecionarAoFocar(v);
        ui::aoDigitar(v, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
}

void frmAtiEx::montarUnidade(int i)
{
    segurarAtiEx(cmbUnidade[i], cmbUnidade[i]->tag().toLong(), QStringLiteral("UnidadeMedida"));
}

QStringList frmAtiEx::colunasExtras() const
{
    return {QStringLiteral("ServicoID"), QStringLiteral("ValorCompra"), QStringLiteral("ValorVenda"),
            QStringLiteral("UnidadeMedidaCompraID"), QStringLiteral("UnidadeMedidaVendaID")};
}

void frmAtiEx::limparExtras()
{
    segurarAtiEx(cmbCFOP, 0, {});
    for (int i : {1, 2}) segurarAtiEx(cmbUnidade[i], 0, {});
    txtValorCompra->definirTexto(QString());
    txtValorVenda->definirTexto(QString());
}

void frmAtiEx::montarExtras(const db::Recordset& rs)
{
    segurarAtiEx(cmbCFOP, gfTratarNuloInteiro(rs.campo(1)), QStringLiteral("Servico"));
    txtValorCompra->definirTexto(gfFormatarValor(gfTratarNuloNumero(rs.campo(2))));
    txtValorVenda->definirTexto(gfFormatarValor(gfTratarNuloNumero(rs.campo(3))));
    segurarAtiEx(cmbUnidade[1], gfTratarNuloInteiro(rs.campo(4)), QStringLiteral("UnidadeMedida"));
    segurarAtiEx(cmbUnidade[2], gfTratarNuloInteiro(rs.campo(5)), QStringLiteral("UnidadeMedida"));
}

bool frmAtiEx::consistirExtras()
{
    const int n = giNivelExperiencia;
    // A unit value below zero would price the contract lines as credits.
    auto valorInformado = [n](ui::CaixaMascara* v, QLabel* l) {
        if (!gfConsistirCampoNumericoOpcional(v, l, n) || !gfConsistirCampoObrigatorio(v, l, n)) return false;
        if (numero(v) >= 0) return true;
        const QString m =
            QStringLiteral("O campo \"") + gfLegendaRotulo(l) + QStringLiteral("\" não pode ser negativo.");
        return gfMarcarFalhaCampo(v, l, n, m);
    };
    return gfConsistirCampoPesquisa(cmbCFOP, lblCFOP, n, btnBuscarCFOP) && valorInformado(txtValorCompra, lblValorCompra) && gfConsistirCampoPesquisa(cmbUnidade[1], lblUnidade[1], n, btnBuscarUnidade[1]) && valorInformado(txtValorVenda, lblValorVenda) && gfConsistirCampoPesquisa(cmbUnidade[2], lblUnidade[2], n, btnBuscarUnidade[2]);
}

void frmAtiEx::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("NaturezaID") << colunasExtras();
    valores << QVariant() << qlonglong(cmbCFOP->tag().toLong()) << numero(txtValorCompra) << numero(txtValorVenda)
            << qlonglong(cmbUnidade[1]->tag().toLong()) << qlonglong(cmbUnidade[2]->tag().toLong());
}
