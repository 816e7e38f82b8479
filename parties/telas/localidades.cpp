#include "parties/telas/localidades.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/telas/tela.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "parties/telas/frmCidadeImportar.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cadastros::ConfiguracaoCadastro;

namespace {

ConfiguracaoCadastro configLocalidades(const char* nome, const char* titulo, const char* tabela)
{
    ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = 50;
    c.gravaUnidade = true;
    return c;
}

QLineEdit* caixa(QWidget* pai, const char* nome, int maximo, QPushButton* gravar)
{
    auto* t = ui::caixa(nome, pai, maximo);
    ui::aoFocar(t, [t] { gfSelecionarTexto(t); });
    if (gravar) ui::aoDigitar(t, [gravar](int& c) { gfAcionarBotao(gravar, c); });
    return t;
}

QPushButton* botaoBusca(QWidget* pai, const char* nome, const char* janela)
{
    auto* b = ui::botao(nome, QStringLiteral("..."), pai);
    const QString alvo = QLatin1String(janela);
    QObject::connect(b, &QPushButton::clicked, pai, [alvo] {
        if (ui::Formulario* f = ui::criarJanela(alvo)) f->mostrar();
    });
    return b;
}

// A typed-prefix combo whose Tag holds the chosen id; browsing with arrows chooses nothing.
ui::Combo* comboPesquisa(QWidget* pai, const char* nome, QString tabela, QString id, QString descricao)
{
    auto* c = new ui::Combo(pai);
    c->setObjectName(QLatin1String(nome));
    c->definirEnterClica(true);
    QObject::connect(c, &ui::Combo::abrindoLista, pai, [c, tabela, id, descricao] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(c, nullptr, tabela, id, descricao, {}, false, false);
    });
    QObject::connect(c, &ui::Combo::clique, pai, [c] {
        c->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
    });
    ui::aoFocar(c, [c] { gfSelecionarTexto(c); });
    return c;
}

void limparPesquisa(ui::Combo* c)
{
    c->limpar();
    c->setEditText(QString());
    c->definirTag(QString());
}

// Rates and codes: Brazilian notation, two decimals, an empty box as 0.
QVariant numero2(QLineEdit* t)
{
    double v = 0;
    gfLerNumeroBrasil(t->text().trimmed(), &v);
    return gfArredondar(v, 2);
}

bool obrigatorioNumerico(QLineEdit* t, QLabel* l)
{
    return gfConsistirCampoObrigatorio(t, l, giNivelExperiencia) && gfConsistirCampoNumericoOpcional(t, l, giNivelExperiencia);
}

// A tax rate: required, numeric and not below zero, which would turn the tax into a credit.
bool percentualValido(QLineEdit* t, QLabel* l)
{
    if (!obrigatorioNumerico(t, l)) return false;
    if (numero2(t).toDouble() >= 0) return true;
    const QString m = QStringLiteral("O campo \"") + gfLegendaRotulo(l) + QStringLiteral("\" não pode ser negativo.");
    return gfMarcarFalhaCampo(t, l, giNivelExperiencia, m);
}

} // namespace

// --- Countries ---

frmpais::frmpais(QWidget* pai)
    : CadastroSimples(
        [] {
            auto c = configLocalidades("frmpais", "Países", "Pais");
            c.caixaDuplicado = false;
            return c;
        }(),
        pai)
{
    lblContinente = ui::rotulo("lblContinente", "Continente", this);
    cmbContinente = comboPesquisa(this, "cmbContinente", QStringLiteral("Continente"), QStringLiteral("ContinenteID"),
                                  QStringLiteral("Descricao"));
    lblCodigo = ui::rotulo("lblCodigo", "Código do País", this);
    txtCodigo = caixa(this, "txtCodigo", 4, btnGravar);
    grade()->addWidget(lblContinente, 1, 0);
    grade()->addWidget(cmbContinente, 1, 1);
    grade()->addWidget(lblCodigo, 2, 0);
    grade()->addWidget(txtCodigo, 2, 1);
}

QStringList frmpais::colunasExtras() const { return {QStringLiteral("PaisIBGE"), QStringLiteral("ContinenteID")}; }

void frmpais::limparExtras()
{
    limparPesquisa(cmbContinente);
    txtCodigo->clear();
}

void frmpais::montarExtras(const db::Recordset& rs)
{
    // The country's own fields always replace what was shown; a continent that
    // cannot be read leaves the choice empty, so a save has to choose one.
    limparExtras();
    txtCodigo->setText(QString::number(gfTratarNuloInteiro(rs.campo(1))));
    const long continente = gfTratarNuloInteiro(rs.campo(2));
    try {
        db::Recordset c = goConexao->consultar(
            QStringLiteral("SELECT Descricao FROM Continente WHERE ContinenteID = ?"), {qlonglong(continente)});
        if (!c.eof()) {
            cmbContinente->setEditText(c.campo(0).toString());
            cmbContinente->definirTag(continente);
        }
    } catch (const std::exception&) {
    }
}

bool frmpais::consistirExtras()
{
    return gfConsistirCampoPesquisa(cmbContinente, lblContinente, giNivelExperiencia) && obrigatorioNumerico(txtCodigo, lblCodigo);
}

void frmpais::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("PaisIBGE") << QStringLiteral("ContinenteID");
    valores << qlonglong(txtCodigo->text().trimmed().toLongLong()) << qlonglong(cmbContinente->tag().toLong());
}

// --- States ---

frmestad::frmestad(QWidget* pai)
    : CadastroSimples(
        [] {
            auto c = configLocalidades("frmestad", "Unidades Federativas", "Estado");
            c.colunaDescricao = QStringLiteral("Nome");
            return c;
        }(),
        pai)
{
    lblUF = ui::rotulo("lblUF", "Sigla (UF)", this);
    txtUF = caixa(this, "txtUF", 2, btnGravar);
    lblCodIBGE = ui::rotulo("lblCodIBGE", "Código IBGE", this);
    txtCodIBGE = caixa(this, "txtCodIBGE", 7, btnGravar);
    lblPais = ui::rotulo("lblPais", "País", this);
    cmbPais = new ui::Combo(this, false);
    cmbPais->setObjectName(QStringLiteral("cmbPais"));
    connect(cmbPais, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboFixa(cmbPais, lblPais, QStringLiteral("Pais"), QStringLiteral("PaisID"),
                                       QStringLiteral("Descricao"), false, {}, false); });
    btnBuscarPais = botaoBusca(this, "btnBuscarPais", "frmpais");
    lblICMSVenda = ui::rotulo("lblICMSVenda", "Perc. ICMS (Venda)", this);
    txtICMSVenda = caixa(this, "txtICMSVenda", 0, btnGravar);
    lblICMSRevenda = ui::rotulo("lblICMSRevenda", "Perc. ICMS (Revenda)", this);
    txtICMSRevenda = caixa(this, "txtICMSRevenda", 0, btnGravar);
    lblICMSInterno = ui::rotulo("lblICMSInterno", "Perc. ICMS Interno", this);
    txtICMSInterno = caixa(this, "txtICMSInterno", 0, nullptr);
    lblICMSFCP = ui::rotulo("lblICMSFCP", "Perc. Fundo de Pobreza", this);
    txtICMSFCP = caixa(this, "txtICMSFCP", 0, nullptr);
    int linha = 1;
    for (auto [l, w] : {std::pair<QLabel*, QWidget*>{lblUF, txtUF}, {lblCodIBGE, txtCodIBGE}, {lblPais, cmbPais}, {lblICMSVenda, txtICMSVenda}, {lblICMSRevenda, txtICMSRevenda}, {lblICMSInterno, txtICMSInterno}, {lblICMSFCP, txtICMSFCP}}) {
        grade()->addWidget(l, linha, 0);
        grade()->addWidget(w, linha++, 1);
    }
    grade()->addWidget(btnBuscarPais, 3, 2);
}

void frmestad::aoCarregar()
{
    const bool revenda = gfPegarUtilizarRevendedorConsumidor();
    lblICMSRevenda->setEnabled(revenda);
    txtICMSRevenda->clear();
    txtICMSRevenda->setEnabled(revenda);
    CadastroSimples::aoCarregar();
}

QStringList frmestad::colunasExtras() const
{
    return {QStringLiteral("UF"), QStringLiteral("PaisID"), QStringLiteral("PercentualICMS"),
            QStringLiteral("PercentualICMSRevenda"), QStringLiteral("EstadoIBGE"),
            QStringLiteral("PercentualICMSInterno"), QStringLiteral("PercentualFCP")};
}

void frmestad::limparExtras()
{
    cmbPais->definirIndice(-1);
    for (QLineEdit* t : {txtUF, txtCodIBGE, txtICMSVenda, txtICMSRevenda, txtICMSInterno, txtICMSFCP}) t->clear();
}

void frmestad::montarExtras(const db::Recordset& rs)
{
    auto numeroTexto = [](const db::Valor& v) { return v.isNull() ? QString() : gfFormatarNumeroBrasil(v.toDouble(), 2); };
    txtUF->setText(rs.campo(1).toString());
    gfCarregarComboRegistro(cmbPais, lblPais, QStringLiteral("Pais"), QStringLiteral("PaisID"),
                            QStringLiteral("Descricao"), gfTratarNuloInteiro(rs.campo(2)));
    txtICMSVenda->setText(numeroTexto(rs.campo(3)));
    if (txtICMSRevenda->isEnabled()) txtICMSRevenda->setText(gfFormatarNumeroBrasil(gfTratarNuloNumero(rs.campo(4)), 2));
    txtCodIBGE->setText(QString::number(gfTratarNuloInteiro(rs.campo(5))));
    txtICMSInterno->setText(numeroTexto(rs.campo(6)));
    txtICMSFCP->setText(numeroTexto(rs.campo(7)));
}

bool frmestad::consistirExtras()
{
    txtUF->setText(txtUF->text().toUpper());
    if (!gfConsistirCampoObrigatorio(txtUF, lblUF, giNivelExperiencia)) return false;
    if (!obrigatorioNumerico(txtCodIBGE, lblCodIBGE)) return false;
    if (!gfConsistirCampoLista(cmbPais, lblPais, giNivelExperiencia, btnBuscarPais)) return false;
    if (!percentualValido(txtICMSVenda, lblICMSVenda)) return false;
    if (txtICMSRevenda->isEnabled() && !percentualValido(txtICMSRevenda, lblICMSRevenda)) return false;
    // Most states have no poverty fund: an empty box means none.
    if (txtICMSFCP->text().trimmed().isEmpty()) txtICMSFCP->setText(gfFormatarNumeroBrasil(0.0, 2));
    return percentualValido(txtICMSInterno, lblICMSInterno) && percentualValido(txtICMSFCP, lblICMSFCP);
}

void frmestad::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("UF") << QStringLiteral("EstadoIBGE") << QStringLiteral("PercentualICMS")
            << QStringLiteral("PercentualICMSRevenda") << QStringLiteral("PaisID")
            << QStringLiteral("PercentualICMSInterno") << QStringLiteral("PercentualFCP");
    valores << txtUF->text().trimmed() << numero2(txtCodIBGE) << numero2(txtICMSVenda)
            << (txtICMSRevenda->isEnabled() ? numero2(txtICMSRevenda) : QVariant(0.0))
            << qlonglong(cmbPais->dadoSelecionado()) << numero2(txtICMSInterno) << numero2(txtICMSFCP);
}

void frmestad::condicaoDuplicidade(QString& sql, QVariantList& parametros)
{
    sql += QStringLiteral(" OR UF = ?) AND (PaisID = ?");
    parametros << txtUF->text().trimmed() << qlonglong(cmbPais->dadoSelecionado());
}

// --- Cities ---

frmcidad::frmcidad(QWidget* pai) : CadastroSimples(configLocalidades("frmcidad", "Cidades", "Cidade"), pai)
{
    lblEstado = ui::rotulo("lblEstado", "Unidade Federativa", this);
    cmbEstado = comboPesquisa(this, "cmbEstado", QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("Nome"));
    btnBuscarEstado = botaoBusca(this, "btnBuscarEstado", "frmestad");
    lblPrefixo = ui::rotulo("lblPrefixo", "DDD", this);
    txtPrefixo = caixa(this, "txtPrefixo", 2, btnGravar);
    lblCodIBGE = ui::rotulo("lblCodIBGE", "IBGE", this);
    txtCodIBGE = caixa(this, "txtCodIBGE", 7, btnGravar);
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    grade()->addWidget(lblEstado, 1, 0);
    grade()->addWidget(cmbEstado, 1, 1);
    grade()->addWidget(btnBuscarEstado, 1, 2);
    grade()->addWidget(lblPrefixo, 2, 0);
    grade()->addWidget(txtPrefixo, 2, 1);
    grade()->addWidget(lblCodIBGE, 3, 0);
    grade()->addWidget(txtCodIBGE, 3, 1);
    grade()->addWidget(btnImportar, 4, 1);
    connect(btnImportar, &QPushButton::clicked, this, [this] {
        auto& importar = ui::formulario<frmCidadeImportar>();
        importar.definirPermissao(permissao());
        importar.mostrarModal();
    });
}

QStringList frmcidad::colunasExtras() const
{
    return {QStringLiteral("PrefixoDDD"), QStringLiteral("CidadeIBGE"), QStringLiteral("EstadoID")};
}

void frmcidad::limparExtras()
{
    limparPesquisa(cmbEstado);
    txtPrefixo->clear();
    txtCodIBGE->clear();
}

void frmcidad::montarExtras(const db::Recordset& rs)
{
    txtPrefixo->setText(rs.campo(1).toString());
    txtCodIBGE->setText(rs.campo(2).toString());
    const long estado = gfTratarNuloInteiro(rs.campo(3));
    cmbEstado->limpar();
    cmbEstado->definirTag(estado);
    db::Recordset e =
        goConexao->consultar(QStringLiteral("SELECT Nome FROM Estado WHERE EstadoID = ?"), {qlonglong(estado)});
    cmbEstado->setEditText(e.eof() ? QString() : e.campo(0).toString());
}

bool frmcidad::consistirExtras()
{
    return gfConsistirCampoPesquisa(cmbEstado, lblEstado, giNivelExperiencia, btnBuscarEstado) && obrigatorioNumerico(txtPrefixo, lblPrefixo) && obrigatorioNumerico(txtCodIBGE, lblCodIBGE);
}

void frmcidad::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("PrefixoDDD") << QStringLiteral("CidadeIBGE") << QStringLiteral("EstadoID");
    valores << txtPrefixo->text().trimmed() << qlonglong(txtCodIBGE->text().trimmed().toLongLong())
            << qlonglong(cmbEstado->tag().toLong());
}

void frmcidad::condicaoDuplicidade(QString& sql, QVariantList& parametros)
{
    sql += QStringLiteral(") AND (EstadoID = ?");
    parametros << qlonglong(cmbEstado->tag().toLong());
}

// --- Districts ---

frmbairr::frmbairr(QWidget* pai) : CadastroSimples(configLocalidades("frmbairr", "Bairros", "Bairro"), pai)
{
    lblCidade = ui::rotulo("lblCidade", "Cidade", this);
    cmbCidade = comboPesquisa(this, "cmbCidade", QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                              QStringLiteral("Descricao"));
    btnBuscarCidade = botaoBusca(this, "btnBuscarCidade", "frmcidad");
    grade()->addWidget(lblCidade, 1, 0);
    grade()->addWidget(cmbCidade, 1, 1);
    grade()->addWidget(btnBuscarCidade, 1, 2);
}

void frmbairr::preencherLista()
{
    const QString filtro = cmbDescricao->texto().trimmed();
    QString sql = QStringLiteral("SELECT Bairro.BairroID, Bairro.Descricao, Cidade.Descricao AS Cidade FROM Bairro "
                                 "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID");
    QVariantList p;
    if (!filtro.isEmpty()) {
        sql += QStringLiteral(" WHERE Bairro.Descricao LIKE ?");
        p << QString(filtro + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY Bairro.Descricao, Cidade.Descricao");
    cmbDescricao->limpar();
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        cmbDescricao->adicionarItem(rs.campo(1).toString() + QStringLiteral(" - ") + rs.campo(2).toString(),
                                    gfTratarNuloInteiro(rs.campo(0)));
}

QStringList frmbairr::colunasExtras() const { return {QStringLiteral("CidadeID")}; }
void frmbairr::limparExtras() { limparPesquisa(cmbCidade); }

void frmbairr::montarExtras(const db::Recordset& rs)
{
    const long cidade = gfTratarNuloInteiro(rs.campo(1));
    cmbCidade->limpar();
    cmbCidade->definirTag(cidade);
    db::Recordset c =
        goConexao->consultar(QStringLiteral("SELECT Descricao FROM Cidade WHERE CidadeID = ?"), {qlonglong(cidade)});
    cmbCidade->setEditText(c.eof() ? QString() : c.campo(0).toString());
}

bool frmbairr::consistirExtras() { return gfConsistirCampoPesquisa(cmbCidade, lblCidade, giNivelExperiencia, btnBuscarCidade); }

void frmbairr::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("CidadeID");
    valores << qlonglong(cmbCidade->tag().toLong());
}

void frmbairr::condicaoDuplicidade(QString& sql, QVariantList& parametros)
{
    sql += QStringLiteral(") AND (CidadeID = ?");
    parametros << qlonglong(cmbCidade->tag().toLong());
}
