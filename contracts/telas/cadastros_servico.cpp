/*
 * Supplies what the service group and sub-group registers add to the shared register classes. The
 * group form puts two more boxes into the base form's grid and overrides hooks that name their
 * columns, clear them, fill them from a row, check them and hand over their values. The column
 * order is shared knowledge between those hooks, since values are read back by position. The
 * sub-group form only passes its configuration and its parent group to the base.
 */
#include "contracts/telas/cadastros_servico.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cadastros::ConfiguracaoCadastro;

namespace {

// The title goes through fromUtf8 because it carries accents: read as Latin-1, the "ç" of
// "Serviços" would turn into two characters. The form and table names are plain ASCII, so
// QLatin1String is enough.
ConfiguracaoCadastro config(const char* nome, const char* titulo, const char* tabela, int tamanho)
{
    ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = tamanho;
    c.gravaUnidade = true;
    c.enterGrava = true;
    return c;
}

// Both lambdas copy the pointers, as they run long after this function has returned.
void enterGrava(QLineEdit* caixa, QPushButton* gravar)
{
    ui::aoFocar(caixa, [caixa] { gfSelecionarTexto(caixa); });
    ui::aoDigitar(caixa, [gravar](int& c) { gfAcionarBotao(gravar, c); });
}

} // namespace

// Blank, unreadable and a typed zero all give 0, so a caller that must tell them apart has to look
// at the text itself.
double numeroDigitado(const QString& psTexto)
{
    double v = 0;
    return gfLerNumeroBrasil(psTexto.trimmed(), &v) ? v : 0;
}

// --- Groups ---

// The description column holds 50 characters: the screen refuses a longer one itself.
frmGServ::frmGServ(QWidget* pai) : CadastroSimples(config("frmGServ", "Grupos de Serviços", "GrupoServico", 50), pai)
{
    // The base constructor has already run, so its grid and btnGravar can be used here. The new
    // fields take rows 1 and 2 of that grid.
    lblCodigoPrefeitura = ui::rotulo("lblCodigoPrefeitura", QStringLiteral("Código do Serviço na Prefeitura"), this);
    txtCodigoPrefeitura = ui::caixa("txtCodigoPrefeitura", this, 20);
    lblAliquotaISS = ui::rotulo("lblAliquotaISS", QStringLiteral("Aliquota ISS%"), this);
    txtAliquotaISS = ui::caixa("txtAliquotaISS", this);
    grade()->addWidget(lblCodigoPrefeitura, 1, 0);
    grade()->addWidget(txtCodigoPrefeitura, 1, 1);
    grade()->addWidget(lblAliquotaISS, 2, 0);
    grade()->addWidget(txtAliquotaISS, 2, 1);
    enterGrava(txtCodigoPrefeitura, btnGravar);
    enterGrava(txtAliquotaISS, btnGravar);
}

// The order is binding: montarExtras reads the code from field 1 and the rate from field 2.
QStringList frmGServ::colunasExtras() const
{
    return {QStringLiteral("CodigoPrefeitura"), QStringLiteral("AliquotaISS")};
}

void frmGServ::limparExtras()
{
    txtCodigoPrefeitura->clear();
    txtAliquotaISS->clear();
}

void frmGServ::montarExtras(const db::Recordset& rs)
{
    txtCodigoPrefeitura->setText(rs.campo(1).toString());
    const db::Valor aliquota = rs.campo(2);
    txtAliquotaISS->setText(aliquota.isNull()
                                ? QString()
                                : QString::number(aliquota.toDouble()).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// The negative test comes first: with a blank code, a rate of -1 would otherwise meet the <= 0
// condition and pass as a plain classification.
bool frmGServ::consistirExtras()
{
    const int n = giNivelExperiencia;
    // The rate goes to every service of the group and to the city's service invoices.
    if (!gfConsistirCampoNaoNegativo(txtAliquotaISS, lblAliquotaISS, n)) return false;
    // A group with neither code nor rate is a plain classification.
    if (txtCodigoPrefeitura->text().trimmed().isEmpty() && numeroDigitado(txtAliquotaISS->text()) <= 0) return true;
    // Once either field is filled, both are required. The && chain stops at the first failure, so
    // one message is given at a time.
    return gfConsistirCampoObrigatorio(txtCodigoPrefeitura, lblCodigoPrefeitura, n)
           && gfConsistirCampoObrigatorio(txtAliquotaISS, lblAliquotaISS, n)
           && gfConsistirCampoNumerico(txtAliquotaISS, lblAliquotaISS, n);
}

// Names and values are paired by position and must be appended in the same order. Insert and
// update write the same values, so the flag is not used; a blank rate is stored as 0.
void frmGServ::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    colunas << QStringLiteral("CodigoPrefeitura") << QStringLiteral("AliquotaISS");
    valores << txtCodigoPrefeitura->text().trimmed() << gfArredondar(numeroDigitado(txtAliquotaISS->text()), 2);
}

// --- Sub-groups ---

frmSGrSe::frmSGrSe(QWidget* pai)
    : CadastroSubGrupo(config("frmSGrSe", "Sub-Grupos de Serviços", "SubGrupoServico", 50),
                       {QStringLiteral("GrupoServico"), QStringLiteral("frmGServ"), true}, pai)
{}
