#include "parties/telas/cadastros_diversos.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cadastros::ConfiguracaoCadastro;

namespace {
ConfiguracaoCadastro config(const char* nome, const char* titulo, const char* tabela, int tamanho)
{
    ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = tamanho;
    return c;
}

ConfiguracaoCadastro somenteLeituraNegativos(ConfiguracaoCadastro c)
{
    c.negativosSomenteLeitura = true;
    return c;
}
} // namespace

frmEstCi::frmEstCi(QWidget* pai) : CadastroSimples(config("frmEstCi", "Estados Civis", "EstadoCivil", 30), pai) {}

frmGraIn::frmGraIn(QWidget* pai)
    : CadastroSimples(config("frmGraIn", "Graus de Instruções", "GrauInstrucao", 30), pai)
{
}

frmFunco::frmFunco(QWidget* pai)
    : CadastroSimples(somenteLeituraNegativos(config("frmFunco", "Funções", "Funcao", 30)), pai)
{
    grade()->addWidget(new QLabel(QStringLiteral("Cadastro e Manutenção de Funções."), this), 1, 0, 1, 2);
}

frmativi::frmativi(QWidget* pai)
    : CadastroSimples(
        [] {
            auto c = somenteLeituraNegativos(config("frmativi", "Atividades Comerciais", "AtividadeComercial", 30));
            c.gravaUnidade = true;
            c.mensagemDuplicado = QStringLiteral("Atividade já existe no banco de dados central.");
            return c;
        }(),
        pai)
{
}

frmTOcor::frmTOcor(QWidget* pai)
    : CadastroSimples(
        [] {
            auto c = somenteLeituraNegativos(config("frmTOcor", "Tipos de Ocorrências", "TipoOcorrencia", 50));
            c.enterGrava = true;
            return c;
        }(),
        pai)
{
}

frmEspecie::frmEspecie(QWidget* pai)
    : CadastroSimples(somenteLeituraNegativos(config("frmEspecie", "Especie", "Especie", 30)), pai)
{
}

// --- Periodicities ---

frmPerio::frmPerio(QWidget* pai) : CadastroSimples(config("frmPerio", "Periodicidades", "Periodicidade", 30), pai)
{
    lblNumeroDias = ui::rotulo("lblNumeroDias", QStringLiteral("Número de Dias"), this);
    txtNumeroDias = ui::caixa("txtNumeroDias", this);
    txtNumeroDias->setValidator(nullptr);
    grade()->addWidget(lblNumeroDias, 1, 0);
    grade()->addWidget(txtNumeroDias, 1, 1);
    ui::aoFocar(txtNumeroDias, [this] { gfSelecionarTexto(txtNumeroDias); });
    ui::aoDigitar(txtNumeroDias, [this](int& c) { gfAcionarBotao(btnGravar, c); });
}

QStringList frmPerio::colunasExtras() const { return {QStringLiteral("NumeroDias")}; }
void frmPerio::limparExtras() { txtNumeroDias->clear(); }
void frmPerio::montarExtras(const db::Recordset& rs) { txtNumeroDias->setText(rs.campo(1).toString()); }
namespace {
// The days as typed ("30", "1.000"), rounded to whole days.
double diasPeriodicidade(const QLineEdit* t)
{
    double v = 0;
    gfLerNumeroBrasil(t->text().trimmed(), &v);
    return gfArredondar(v, 0);
}
} // namespace

bool frmPerio::consistirExtras()
{
    if (!gfConsistirCampoNumericoOpcional(txtNumeroDias, lblNumeroDias, giNivelExperiencia)) return false;
    // A contract's validity ends that many days after it starts: no period of less than a day.
    if (txtNumeroDias->text().trimmed().isEmpty() || diasPeriodicidade(txtNumeroDias) >= 1) return true;
    return gfMarcarFalhaCampo(txtNumeroDias, lblNumeroDias, giNivelExperiencia,
                              gfLegendaRotulo(lblNumeroDias) + QStringLiteral(" deve ser maior do que Zero."));
}

void frmPerio::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    // An empty number of days stores no value, as the optional check allows.
    const QString t = txtNumeroDias->text().trimmed();
    colunas << QStringLiteral("NumeroDias");
    valores << (t.isEmpty() ? QVariant() : QVariant(qlonglong(diasPeriodicidade(txtNumeroDias))));
}

// --- Places and projects ---

CadastroComCliente::CadastroComCliente(ConfiguracaoCadastro c, QString colunaCliente, QWidget* pai)
    : CadastroSimples(std::move(c), pai), colunaCliente_(std::move(colunaCliente))
{
    lblPessoa = ui::rotulo("lblPessoa", QStringLiteral("Cliente"), this);
    cmbPessoa = ui::criar<ui::Combo>("cmbPessoa", this);
    cmbPessoa->definirEnterClica(true);
    grade()->addWidget(lblPessoa, 1, 0);
    grade()->addWidget(cmbPessoa, 1, 1);
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbPessoa, lblPessoa, QStringLiteral("1"), true, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPessoa->indice() < 0) return;
        cmbPessoa->definirTag(cmbPessoa->dadoSelecionado());
    });
    ui::aoFocar(cmbPessoa, [this] { gfSelecionarTexto(cmbPessoa); });
}

QStringList CadastroComCliente::colunasExtras() const { return {colunaCliente_}; }

void CadastroComCliente::limparExtras()
{
    cmbPessoa->limpar();
    cmbPessoa->setEditText(QString());
    cmbPessoa->definirTag(QString());
}

void CadastroComCliente::montarExtras(const db::Recordset& rs)
{
    const long id = gfTratarNuloInteiro(rs.campo(1));
    cmbPessoa->limpar();
    cmbPessoa->definirTag(id);
    db::Recordset p = goConexao->consultar(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)});
    cmbPessoa->setEditText(p.eof() ? QString() : p.campo(0).toString());
}

bool CadastroComCliente::consistirExtras()
{
    // A name typed but not chosen carries no party: refused like an unchosen list.
    return gfConsistirCampoObrigatorio(cmbPessoa, lblPessoa, giNivelExperiencia) && gfConsistirCampoTamanho(cmbPessoa, lblPessoa, 60, giNivelExperiencia) && gfConsistirCampoPesquisa(cmbPessoa, lblPessoa, giNivelExperiencia);
}

void CadastroComCliente::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << colunaCliente_;
    valores << qlonglong(cmbPessoa->tag().toLong());
}

frmLocal::frmLocal(QWidget* pai)
    : CadastroComCliente(config("frmLocal", "Locais", "Local", 60), QStringLiteral("PessoaID"), pai)
{
}

frmProje::frmProje(QWidget* pai)
    : CadastroComCliente(somenteLeituraNegativos(config("frmProje", "Projetos", "Projeto", 30)),
                         QStringLiteral("ClienteID"), pai)
{
    btnBuscarPessoa = ui::criar<QPushButton>("btnBuscarPessoa", this);
    btnBuscarPessoa->setText(QStringLiteral("..."));
    grade()->addWidget(btnBuscarPessoa, 1, 2);
    connect(btnBuscarPessoa, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
}
