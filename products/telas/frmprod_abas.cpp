// The product register: the row editors of the tabs "Outras Moedas" and "Aliquotas ICMS".
#include "products/telas/frmprod.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/rodape.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/aliquotas_icms.h"
#include "products/moedas_produto.h"
#include "products/telas/apoio_telas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos;
using namespace produtos::telas;

namespace {

// Stands in for both the quote date and the quote value when a currency has no quote, so the row
// does not read as a price of zero.
const QString kSemCotacao = QStringLiteral("************");

// Gives the percentage columns of the ICMS grid a uniform two decimals.
QString percentual(double v) { return gfFormatarNumeroBrasil(v, 2); }

} // namespace

// --- Outras Moedas ---

void frmprod::ligarMoedas()
{
    // The list is requested when the combo signals that it is opening. msMontarMoeda does not
    // depend on that, since it loads the one record it needs by key.
    connect(cmbMoeda, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbMoeda, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(grdMoeda, &ui::Grade::clique, this, [this] {
        // A zero key means the click gave no row to load, so the editor keeps what it holds.
        if (const long k = chaveClicada(grdMoeda)) msMontarMoeda(k);
    });
    connect(btnGravarMoeda, &QPushButton::clicked, this, &frmprod::gravarMoeda);
    connect(btnExcluirMoeda, &QPushButton::clicked, this, &frmprod::excluirMoeda);
    connect(btnLimparMoeda, &QPushButton::clicked, this, [this] {
        msLimparMoeda();
        cmbMoeda->setFocus();
    });
    connect(btnBuscarMoeda, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmtmoed"), false); });
    // The element type is spelled out because the three pointers have different classes and a
    // plain braced list would not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbMoeda, txtQuantidadeMoeda, chkMoedaPadrao}) ui::enterPressiona(w, btnGravarMoeda);
    ui::selecionarAoFocar(txtQuantidadeMoeda);
}

void frmprod::msConfigurarGridMoeda()
{
    const auto direita = Qt::AlignRight;
    // Column 0 has no width: it carries the row's key out of sight. The order here fixes the
    // column numbers that msMontarGridMoeda writes to, so a column added or moved must change in
    // both.
    configurarGrade(grdMoeda, {{0, "", Qt::AlignLeft},
                               {3100, "Moeda", Qt::AlignLeft},
                               {1550, "Quantidade", direita},
                               {1550, "Última Cotação", direita},
                               {1550, "Valor Cotado", direita},
                               {1550, "Valor em Reais", direita},
                               {1000, "Padrão", Qt::AlignHCenter}});
}

// Rebuilds the list from the stored currencies of the product on show. The columns are configured
// before the first row is added, because the cells are addressed by column number.
void frmprod::msMontarGridMoeda()
{
    msConfigurarGridMoeda();
    for (const LinhaMoedaProduto& m : listarMoedasProduto(produtoCarregado())) {
        const int l = grdMoeda->adicionarLinha();
        // A quote of exactly zero counts as no quote and masks columns 3 and 4 together; the value
        // in reais is still written.
        const bool cotada = m.cotacao != 0;
        grdMoeda->definirTextoMatriz(l, 0, QString::number(m.id));
        grdMoeda->definirTextoMatriz(l, 1, m.moeda);
        grdMoeda->definirTextoMatriz(l, 2, gfFormatarValor(m.quantidade));
        grdMoeda->definirTextoMatriz(l, 3, cotada ? m.dataCotacao.toString(QStringLiteral("dd/MM/yyyy")) : kSemCotacao);
        grdMoeda->definirTextoMatriz(l, 4, cotada ? gfFormatarValor(m.cotacao) : kSemCotacao);
        grdMoeda->definirTextoMatriz(l, 5, gfFormatarValor(m.valorEmReais()));
        grdMoeda->definirTextoMatriz(l, 6, m.padrao ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
}

// Brings one stored row into the editor and leaves its key in the tags, which is what turns the
// next gravarMoeda into an alteration instead of an insertion.
void frmprod::msMontarMoeda(long plId)
{
    // Switched off before the read, so a key that finds no record returns with deletion
    // unavailable.
    btnExcluirMoeda->setEnabled(false);
    const auto m = lerMoedaProduto(plId);
    if (!m) return;
    btnExcluirMoeda->setEnabled(true);
    // The key goes to two places: excluirMoeda reads the grid's tag for its default-currency
    // check, while saving and the deletion itself read the tag of txtQuantidadeMoeda.
    ui::definirTag(grdMoeda, plId);
    ui::definirTag(txtQuantidadeMoeda, plId);
    gfCarregarComboRegistro(cmbMoeda, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"), QStringLiteral("Descricao"), m->moedaID.value_or(0));
    txtQuantidadeMoeda->setText(m->quantidade);
    chkMoedaPadrao->setChecked(m->padraoGravado);
    // Keeps the stored default flag apart from the box, which the user may change. A row loaded as
    // default and then unticked reaches gravarMoeda with padrao false and padraoGravado true.
    ui::definirTag(chkMoedaPadrao, m->padraoGravado ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmprod::msLimparMoeda()
{
    gfMostrarMensagemRodape(QString());
    cmbMoeda->limpar();
    // An empty tag converts to 0, so the next save is taken as a new row.
    ui::definirTag(txtQuantidadeMoeda, QString());
    txtQuantidadeMoeda->clear();
    chkMoedaPadrao->setChecked(false);
    ui::definirTag(chkMoedaPadrao, QString());
    btnExcluirMoeda->setEnabled(false);
}

// Collects the editor into a record, checks it, asks for confirmation and saves. A refusal at any
// of the three steps returns before anything is written and leaves the typed values in place.
void frmprod::gravarMoeda()
{
    ui::CursorOcupado ocupado;
    MoedaProduto m;
    m.id = ui::tag(txtQuantidadeMoeda).toLong();
    m.moedaID = escolha(cmbMoeda);
    m.quantidade = txtQuantidadeMoeda->text();
    m.padrao = chkMoedaPadrao->isChecked();
    m.padraoGravado = ui::tag(chkMoedaPadrao) == QLatin1String("1");
    if (!aprovar(this, consistirMoedaProduto(m))) return;
    if (!aprovar(this, verificarDuplicidadeMoeda(produtoCarregado(), m))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Key 0 is a new row: a tag of "12" gives 12 and an alteration, an empty tag gives 0 and an
    // insertion.
    const bool alteracao = m.id != 0;
    const bool r = comum::mostrarResultado(gravarMoedaProduto(produtoCarregado(), m, permissao()), this);
    // The grid is reloaded whether or not the save succeeded, so it shows what is stored and not
    // what was typed.
    msMontarGridMoeda();
    // An altered row stays in the editor. A new row clears it only on success, ready for the next
    // entry; after a failure the typed values remain for another try.
    if (alteracao) {
        btnExcluirMoeda->setEnabled(true);
        if (r) ui::definirTag(chkMoedaPadrao, m.padraoGravado ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (r) {
        msLimparMoeda();
    }
    cmbMoeda->setFocus();
}

void frmprod::excluirMoeda()
{
    ui::CursorOcupado ocupado;
    // Tested before the question, so the user is not asked to confirm a deletion that will be
    // refused.
    if (moedaPadraoComOutras(produtoCarregado(), ui::tag(grdMoeda).toLong())) {
        avisarErro(kMoedaPadraoExcluida);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The key must be read here, before msLimparMoeda empties the tag that holds it.
    comum::mostrarResultado(excluirMoedaProduto(produtoCarregado(), ui::tag(txtQuantidadeMoeda).toLong(), permissao()),
                            this);
    msLimparMoeda();
    msMontarGridMoeda();
    cmbMoeda->setFocus();
}

// --- Aliquotas ICMS ---

void frmprod::ligarICMS()
{
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"), QStringLiteral("Nome"), false, {}, false);
    });
    connect(grdICMS, &ui::Grade::clique, this, [this] {
        if (const long k = chaveClicada(grdICMS)) msMontarICMS(k);
    });
    // The clicked signal comes from the user and not from setChecked, which is why msMontarICMS
    // and msLimparICMS call pintarSubstituicao themselves.
    connect(chkSituacaoTributaria, &QCheckBox::clicked, this, &frmprod::pintarSubstituicao);
    connect(btnGravarICMS, &QPushButton::clicked, this, &frmprod::gravarICMS);
    connect(btnExcluirICMS, &QPushButton::clicked, this, &frmprod::excluirICMS);
    connect(btnLimparICMS, &QPushButton::clicked, this, [this] {
        msLimparICMS();
        cmbEstado->setFocus();
    });
    connect(btnMontarTabelaICMS, &QPushButton::clicked, this, &frmprod::gerarICMS);
    connect(btnBuscarEstado, &QPushButton::clicked, this, [this] { abrirJanela(QStringLiteral("frmestad"), false); });
    ui::enterPressiona(cmbEstado, btnGravarICMS);
    for (QLineEdit* t : txtICMS) {
        ui::enterPressiona(t, btnGravarICMS);
        ui::selecionarAoFocar(t);
    }
}

// The ICMS-ST fields look editable only while the box is ticked; they stay editable either way.
void frmprod::pintarSubstituicao()
{
    // Box 0 is the model for the editable colour and lies outside the repainted range, so its own
    // background stays a valid reference.
    const QColor fundo = chkSituacaoTributaria->isChecked() ? ui::corFundo(txtICMS[0]) : ui::corFundo(fraSubstituicao);
    // Indexes 2 to 4 are the internal rate, the MVA and the ST reduction; 0, 1 and 5 apply with or
    // without substitution and keep their colour.
    for (int i = 2; i <= 4; ++i) ui::definirCorFundo(txtICMS[i], fundo);
}

void frmprod::msConfigurarGridICMS()
{
    const auto direita = Qt::AlignRight;
    // As in the currency grid, the first column is the hidden key and the order must match the
    // numbers used in msMontarGridICMS.
    configurarGrade(grdICMS, {{0, "", Qt::AlignLeft},
                              {3700, "Estado/UF", Qt::AlignLeft},
                              {1200, "% ICMS", direita},
                              {1200, "% Red.Base", direita},
                              {1200, "% Interna", direita},
                              {1200, "% MVA", direita},
                              {1200, "% Red.ST", direita},
                              {600, "CST", Qt::AlignHCenter}});
}

void frmprod::msMontarGridICMS()
{
    msConfigurarGridICMS();
    for (const LinhaAliquotaICMS& a : listarAliquotasICMS(produtoCarregado())) {
        const int l = grdICMS->adicionarLinha();
        grdICMS->definirTextoMatriz(l, 0, QString::number(a.id));
        grdICMS->definirTextoMatriz(l, 1, a.estado);
        grdICMS->definirTextoMatriz(l, 2, percentual(a.aliquota));
        grdICMS->definirTextoMatriz(l, 3, percentual(a.reducao));
        // Without substitution the three ST columns stay blank instead of showing zeros or
        // leftover rates; msMontarICMS still loads the stored values into the boxes.
        grdICMS->definirTextoMatriz(l, 4, a.substituto ? percentual(a.aliquotaInterna) : QString());
        grdICMS->definirTextoMatriz(l, 5, a.substituto ? percentual(a.mva) : QString());
        grdICMS->definirTextoMatriz(l, 6, a.substituto ? percentual(a.reducaoST) : QString());
        grdICMS->definirTextoMatriz(l, 7, a.codigoSituacao + QLatin1Char(' '));
    }
}

// Loads one state's rates for editing. If the record is not found, it returns with deletion
// disabled and the boxes untouched.
void frmprod::msMontarICMS(long plId)
{
    btnExcluirICMS->setEnabled(false);
    const auto a = lerAliquotaICMS(plId);
    if (!a) return;
    btnExcluirICMS->setEnabled(true);
    gfCarregarComboRegistro(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"), QStringLiteral("Nome"), a->estadoID.value_or(0));
    txtICMS[0]->setText(a->aliquota);
    // The tag of the first box holds the row's key for the whole tab; gravarICMS and excluirICMS
    // both read it from there.
    ui::definirTag(txtICMS[0], plId);
    txtICMS[1]->setText(a->reducao);
    chkSituacaoTributaria->setChecked(a->substituto);
    txtICMS[2]->setText(a->aliquotaInterna);
    txtICMS[3]->setText(a->mva);
    txtICMS[4]->setText(a->reducaoST);
    txtICMS[5]->setText(a->codigoSituacao);
    // Has to follow setChecked, since the colour is chosen from the state of the box.
    pintarSubstituicao();
}

void frmprod::msLimparICMS()
{
    gfMostrarMensagemRodape(QString());
    cmbEstado->limpar();
    chkSituacaoTributaria->setChecked(false);
    // Clearing the text does not clear the tag; emptying it here makes the next save an insertion.
    ui::definirTag(txtICMS[0], QString());
    for (QLineEdit* t : txtICMS) t->clear();
    pintarSubstituicao();
    btnExcluirICMS->setEnabled(false);
}

// Follows the same path as gravarMoeda: record, consistency, duplicate check, confirmation, save,
// grid reload.
void frmprod::gravarICMS()
{
    ui::CursorOcupado ocupado;
    AliquotaICMS d;
    d.id = ui::tag(txtICMS[0]).toLong();
    d.estadoID = escolha(cmbEstado);
    d.aliquota = txtICMS[0]->text();
    d.reducao = txtICMS[1]->text();
    d.substituto = chkSituacaoTributaria->isChecked();
    // The ST boxes are read even when substitution is unticked, so their contents travel in the
    // record along with the flag.
    d.aliquotaInterna = txtICMS[2]->text();
    d.mva = txtICMS[3]->text();
    d.reducaoST = txtICMS[4]->text();
    d.codigoSituacao = txtICMS[5]->text();
    if (!aprovar(this, consistirAliquotaICMS(d))) return;
    if (!aprovar(this, verificarDuplicidadeAliquotaICMS(produtoCarregado(), d))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool alteracao = d.id != 0;
    const int r = gravarAliquotaICMS(produtoCarregado(), d, permissao());
    msMontarGridICMS();
    // An altered row remains loaded and can be deleted; a new one clears the editor only when the
    // save returns kSqlExecutado.
    if (alteracao)
        btnExcluirICMS->setEnabled(true);
    else if (r == kSqlExecutado)
        msLimparICMS();
    cmbEstado->setFocus();
}

void frmprod::excluirICMS()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Uses the key in the tag, so it must come before msLimparICMS.
    excluirAliquotaICMS(ui::tag(txtICMS[0]).toLong(), permissao());
    msLimparICMS();
    msMontarGridICMS();
    cmbEstado->setFocus();
}

// Regenerates the product's whole rate table, and therefore asks twice; declining either question
// leaves the stored rates as they are.
void frmprod::gerarICMS()
{
    if (!gfConfirmar(QStringLiteral("Atenção:\rSomente será gerado as aliquotas interestaduais, conforme resolução federal n. 22/89. a do "
                                    "estado deverá será a aliquota interna de cada estado.\rSerá excluídos todos os lançamentos já "
                                    "realizado.\r\rDeseja realmente refazer todos os lançamentos ?")))
        return;
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a geração ?"))) return;
    comum::Resultado falha;
    // The tax situation is taken from the general tab as it stands on screen, even if not yet
    // saved. The result in falha is shown only when the generation reports Falhou.
    if (gerarAliquotasICMS(produtoCarregado(), txtSituacaoTributaria->text(), permissao(), &falha)
        == ResultadoGeracaoICMS::Falhou)
        comum::mostrarResultado(falha, this);
    // Runs after a failure too, so the grid reflects whatever rates are stored at that point.
    msMontarGridICMS();
    cmbEstado->setFocus();
}
