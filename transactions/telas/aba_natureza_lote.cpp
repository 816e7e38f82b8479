/*
 * Builds the tab that writes one set of account, tax codes, rates, base discounts and control
 * flags to a whole list of natures at once. The chosen sense and type select the natures;
 * msMontarGrid shows them and records their keys in listadas_, and gravar hands that list with the
 * form's values to gravarAjusteNaturezas. Combos carry the chosen key in their tag, which is what
 * gets saved, not the text on show. The flag simples_ decides which pair of rate boxes, captions
 * and grid columns is in use, so aplicarRegime has to run before msLimparAliquotas or msMontarGrid
 * for these to agree.
 */
#include "transactions/telas/aba_natureza_lote.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "transactions/natureza_lote.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace transacoes;

namespace {

// The text arrives as a UTF-8 char literal and is converted here, so accented captions can sit in
// plain tables such as tipos.
QRadioButton* opcaoLote(const char* nome, const char* texto, QWidget* pai)
{
    auto* r = ui::criar<QRadioButton>(nome, pai);
    r->setText(QString::fromUtf8(texto));
    return r;
}

// The key held in the combo's tag. A blank tag gives nullopt, which keeps "nothing chosen" apart
// from a key of 0.
std::optional<long> idLoteTela(const ui::Combo* c)
{
    if (c->tag().trimmed().isEmpty()) return std::nullopt;
    return c->tag().toLong();
}

} // namespace

// Creates the widgets first and connects them at the end. No option is marked and no nature is
// listed here: that first happens when msLimparAliquotas runs or the user clicks an option.
AbaNaturezaLote::AbaNaturezaLote(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("AbaNaturezaLote"));
    auto* g = new QGridLayout(this);
    QGroupBox* fraSenso = ui::moldura("fraSensoAliquotas", QStringLiteral("Lançamento Finaceiro"), this);
    // The option indexes are 0 and 1, while the natures' sense is 1 or 2; whoever reads
    // indiceMarcado() for the sense adds 1, so "Saída / Receita" (index 1) is sense 2.
    optSensoAliquotas = new ui::GrupoOpcoes(this);
    optSensoAliquotas->adicionar(0, ui::empilhar(opcaoLote("optSensoAliquotas0", "Entrada / Despesa", fraSenso)));
    optSensoAliquotas->adicionar(1, ui::empilhar(opcaoLote("optSensoAliquotas1", "Saída / Receita", fraSenso)));
    g->addWidget(fraSenso, 0, 0);
    // Starts null and is set by molduraGrade, which returns the frame and hands back its inner
    // grid through this argument; the other frames with a grid follow the same pattern.
    QGridLayout* gn = nullptr;
    QGroupBox* fraNatureza =
        ui::molduraGrade("fraNaturezaAliquota", QStringLiteral("Tipo de Transação / Movimento"), this, gn);
    optNaturezaAliquota = new ui::GrupoOpcoes(this);
    // The number is the nature type itself and becomes the option's index in the group, so
    // indiceMarcado() can go straight to the listing query. The order of the entries sets just the
    // place on screen, and there is no type 3.
    const struct {
        int tipo;
        const char* nome;
        const char* texto;
    } tipos[] = {{1, "optNaturezaAliquota1", "Saidas / Vendas"},
                 {2, "optNaturezaAliquota2", "Prestação de Serviço"},
                 {4, "optNaturezaAliquota4", "Outras Saidas / Remessas"},
                 {7, "optNaturezaAliquota7", "Devoluções de Compras"},
                 {5, "optNaturezaAliquota5", "Entradas / Compras"},
                 {6, "optNaturezaAliquota6", "Outras Entradas / Remessas"},
                 {8, "optNaturezaAliquota8", "Devoluções de Vendas"}};
    int n = 0;
    for (const auto& t : tipos) {
        QRadioButton* r = opcaoLote(t.nome, t.texto, fraNatureza);
        optNaturezaAliquota->adicionar(t.tipo, r);
        // Fills downwards, four to a column: the fourth entry (n = 3) lands on row 3, column 0,
        // and the fifth (n = 4) on row 0, column 1.
        gn->addWidget(r, n % 4, n / 4);
        ++n;
    }
    g->addWidget(fraNatureza, 0, 1, 1, 2);
    grdNatureza = ui::criar<ui::Grade>("grdNatureza", this);
    grdNatureza->setMinimumHeight(120);
    g->addWidget(grdNatureza, 1, 0, 1, 3);

    QGridLayout* gc = nullptr;
    QGroupBox* fraCST =
        ui::molduraGrade("fraCSTAliquotas", QStringLiteral("CST - Código de Situação Tributária"), this, gc);
    // Takes the member pointers by reference, so that each call fills in the combo and the label
    // the rest of the class uses.
    auto combo = [&](ui::Combo*& c, QLabel*& l, const char* nome, const char* rotulo, const char* legenda,
                     int linha) {
        l = ui::rotulo(rotulo, QString::fromUtf8(legenda), fraCST);
        c = ui::criar<ui::Combo>(nome, fraCST);
        gc->addWidget(l, linha, 0);
        gc->addWidget(c, linha, 1);
    };
    combo(cmbPISAliquotas, lblPISAliquotas, "cmbPISAliquotas", "lblPISAliquotas", "PIS/PASEP", 0);
    combo(cmbCOFINSAliquotas, lblCOFINSAliquotas, "cmbCOFINSAliquotas", "lblCOFINSAliquotas", "COFINS", 1);
    combo(cmbIPIAliquotas, lblIPIAliquotas, "cmbIPIAliquotas", "lblIPIAliquotas", "IPI", 2);
    combo(cmbIPIEnqAliquotas, lblIPIEnqAliquotas, "cmbIPIEnqAliquotas", "lblIPIEnqAliquotas", "Enquadramento IPI",
          3);
    g->addWidget(fraCST, 2, 0, 2, 1);

    QGridLayout* gp = nullptr;
    QGroupBox* fraPlano = ui::molduraGrade("fraPlanoAliquotas", QStringLiteral("Plano de Contas"), this, gp);
    lblPlanoAliquotas = ui::rotulo("lblPlanoAliquotas", QStringLiteral("Conta"), fraPlano);
    cmbPlanoAliquotas = ui::criar<ui::Combo>("cmbPlanoAliquotas", fraPlano);
    gp->addWidget(lblPlanoAliquotas, 0, 0);
    gp->addWidget(cmbPlanoAliquotas, 0, 1);
    g->addWidget(fraPlano, 2, 1, 1, 2);

    auto caixaLote = [](const char* nome, QWidget* pai) {
        QLineEdit* c = ui::caixa(nome, pai, 8);
        c->setAlignment(Qt::AlignRight);
        return c;
    };
    QGridLayout* gd = nullptr;
    QGroupBox* fraDescontos =
        ui::molduraGrade("fraDescontosAliquotas", QStringLiteral("Descontos Base Calculo "), this, gd);
    lblBCDescPISAliquotas = ui::rotulo("lblBCDescPISAliquotas", QStringLiteral("PIS (%)"), fraDescontos);
    txtBCDescPISAliquotas = caixaLote("txtBCDescPISAliquotas", fraDescontos);
    lblBCDescCOFINSAliquotas = ui::rotulo("lblBCDescCOFINSAliquotas", QStringLiteral("COFINS (%)"), fraDescontos);
    txtBCDescCOFINSAliquotas = caixaLote("txtBCDescCOFINSAliquotas", fraDescontos);
    gd->addWidget(lblBCDescPISAliquotas, 0, 0);
    gd->addWidget(txtBCDescPISAliquotas, 0, 1);
    gd->addWidget(lblBCDescCOFINSAliquotas, 1, 0);
    gd->addWidget(txtBCDescCOFINSAliquotas, 1, 1);
    g->addWidget(fraDescontos, 3, 1);
    QGridLayout* gi = nullptr;
    fraImpostosAliquotas =
        ui::molduraGrade("fraImpostosAliquotas", QStringLiteral("Aliquotas de Impostos"), this, gi);
    lblImpostoIAliquotas = ui::rotulo("lblImpostoIAliquotas", QStringLiteral("PIS (%)"), fraImpostosAliquotas);
    lblImpostoIIAliquotas =
        ui::rotulo("lblImpostoIIAliquotas", QStringLiteral("COFINS (%)"), fraImpostosAliquotas);
    // Both regimes have their boxes built side by side on the same two rows and share the two
    // labels. aplicarRegime shows one pair, hides the other and rewords the labels to match.
    txtAliquotaPISAliquotas = caixaLote("txtAliquotaPISAliquotas", fraImpostosAliquotas);
    txtAliquotaCOFINSAliquotas = caixaLote("txtAliquotaCOFINSAliquotas", fraImpostosAliquotas);
    txtAliquotaSNTotalAliquotas = caixaLote("txtAliquotaSNTotalAliquotas", fraImpostosAliquotas);
    txtAliquotaSNTotalAliquotas->setToolTip(
        QStringLiteral("Informe a aliquota total do Simples Nacional sobre esta natureza."));
    txtAliquotaSNICMSAliquotas = caixaLote("txtAliquotaSNICMSAliquotas", fraImpostosAliquotas);
    txtAliquotaSNICMSAliquotas->setToolTip(
        QStringLiteral("Informe a aliquota somente do ICMS do Simples Nacional sobre esta natureza."));
    gi->addWidget(lblImpostoIAliquotas, 0, 0);
    gi->addWidget(txtAliquotaPISAliquotas, 0, 1);
    gi->addWidget(txtAliquotaSNTotalAliquotas, 0, 2);
    gi->addWidget(lblImpostoIIAliquotas, 1, 0);
    gi->addWidget(txtAliquotaCOFINSAliquotas, 1, 1);
    gi->addWidget(txtAliquotaSNICMSAliquotas, 1, 2);
    g->addWidget(fraImpostosAliquotas, 3, 2);

    QGroupBox* fraControle = ui::moldura("fraControleAliquotas", QStringLiteral("Controle do Sistema"), this);
    auto marca = [&](const char* nome, const char* texto) {
        return ui::empilhar(ui::marca(nome, QString::fromUtf8(texto), fraControle));
    };
    chkInfluenciaAliquotas = marca("chkInfluenciaAliquotas", "Influênciar/Movimentar o Estoque");
    chkFrenteCaixaAliquotas =
        marca("chkFrenteCaixaAliquotas", "Utilizar esta Natureza de Operação no Frente de Caixa");
    chkControlarTerceiroAliquotas =
        marca("chkControlarTerceiroAliquotas", "Controlar Estoque de Terceiros no Processo de Produção");
    chkControlarIndustriazacaoTerceiroAliquotas =
        marca("chkControlarIndustriazacaoTerceiroAliquotas",
              "Controlar Entrada de Itens para Industrialização de Terceiros");
    chkNaoCalcularIcmsStAliquotas =
        marca("chkNaoCalcularIcmsStAliquotas", "Não Calcular o ICMS nos Produtos c/ Substituição Tributária");
    chkLivreAliquotas = marca("chkLivreAliquotas", "Saída para  Área de Livre Comércio/Zona Franca de Manaus");
    chkLeiTransparenciaFiscalAliquotas =
        marca("chkLeiTransparenciaFiscalAliquotas", "Não Calcular os Impostos -  Lei da Transparência Fiscal");
    g->addWidget(fraControle, 4, 0, 2, 1);
    // Each pair gets a frame of its own as parent. Qt makes radio buttons with the same parent
    // exclude each other, so with one shared frame a choice for IPI would unmark the one for ICMS.
    auto semDebito = [&](const char* nome, const char* titulo, QRadioButton*& isento, const char* nomeIsento,
                         QRadioButton*& outras, const char* nomeOutras, int coluna) {
        QGroupBox* f = ui::moldura(nome, QString::fromUtf8(titulo), this);
        isento = ui::empilhar(opcaoLote(nomeIsento, "Isentas/Não Tributadas", f));
        outras = ui::empilhar(opcaoLote(nomeOutras, "Outras", f));
        g->addWidget(f, 4, coluna);
    };
    semDebito("fraICMSAliquotas", "ICMS - Sem Débito/Crédito", optIsentoAliquotas, "optIsentoAliquotas",
              optOutrasAliquotas, "optOutrasAliquotas", 1);
    semDebito("fraIPIAliquotas", "IPI - Sem Débito/Crédito", optIPIIsentasAliquotas, "optIPIIsentasAliquotas",
              optIPIOutrasAliquotas, "optIPIOutrasAliquotas", 2);
    QGridLayout* gfci = nullptr;
    QGroupBox* fraFCI =
        ui::molduraGrade("fraFCIAliquotas", QStringLiteral("FCI-Ficha C. Importação"), this, gfci);
    lblGerarFCIAliquotas = ui::rotulo("lblGerarFCIAliquotas", QStringLiteral("Gerar FCI"), fraFCI);
    cmbGerarFCIAliquotas = ui::lista("cmbGerarFCIAliquotas", fraFCI);
    // gravar goes by the position in the list, not by the data 1 or 2, so SIM has to stay the
    // first item.
    cmbGerarFCIAliquotas->adicionarItem(QStringLiteral("1 - SIM"), 1);
    cmbGerarFCIAliquotas->adicionarItem(QStringLiteral("2 - NÃO"), 2);
    gfci->addWidget(lblGerarFCIAliquotas, 0, 0);
    gfci->addWidget(cmbGerarFCIAliquotas, 0, 1);
    g->addWidget(fraFCI, 5, 1);
    btnGravarAliquota = ui::botao("btnGravarAliquota", QStringLiteral("&Gravar"), this);
    btnLimparAliquotas = ui::botao("btnLimparAliquotas", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSairAliquotas", QStringLiteral("&Sair"), this);
    g->addLayout(ui::linhaBotoes({btnGravarAliquota, btnLimparAliquotas, btnSair}), 5, 2);

    // aplicarSenso comes first because it marks the default type of the new sense, and
    // msMontarGrid lists by the type marked at that moment.
    connect(optSensoAliquotas, &ui::GrupoOpcoes::clique, this, [this](int i) {
        aplicarSenso(i);
        msMontarGrid();
    });
    connect(optNaturezaAliquota, &ui::GrupoOpcoes::clique, this, [this](int) { msMontarGrid(); });
    // The accounts are fetched again at each opening, since the list depends on the sense and the
    // type marked at that time.
    connect(cmbPlanoAliquotas, &ui::Combo::abrindoLista, this, [this] {
        const int senso = optSensoAliquotas->indiceMarcado() + 1;
        gfMontarComboPlanoConta(cmbPlanoAliquotas, lblPlanoAliquotas,
                                sensoPlanoContaLista(senso, optNaturezaAliquota->indiceMarcado()));
    });
    const struct {
        ui::Combo* combo;
        const char* tabela;
    } codigos[] = {{cmbPISAliquotas, "TributacaoPIS"},
                   {cmbCOFINSAliquotas, "TributacaoCOFINS"},
                   {cmbIPIAliquotas, "TributacaoIPI"}};
    for (const auto& c : codigos) {
        // Copied into a QString and captured by value: the codigos array is local and is gone by
        // the time a list is opened. The key column is the table name plus "ID", so TributacaoPIS
        // is looked up by TributacaoPISID.
        const QString tabela = QLatin1String(c.tabela);
        ui::Combo* cb = c.combo;
        connect(cb, &ui::Combo::abrindoLista, this, [this, cb, tabela] {
            // The IPI framing codes depend on the IPI code. Opening the IPI list therefore drops
            // the framing already chosen, text list and key, so a framing of the former code
            // cannot be saved with a new one.
            if (cb == cmbIPIAliquotas) {
                cmbIPIEnqAliquotas->limpar();
                cmbIPIEnqAliquotas->definirTag(QString());
            }
            gfMontarComboPesquisa(cb, nullptr, tabela, tabela + QStringLiteral("ID"), QStringLiteral("Descricao"),
                                  {}, false, false);
        });
    }
    // The earlier framing is dropped before the list is filled again. With no IPI code chosen the
    // list stays empty, because the tag of the IPI combo is what selects its rows.
    connect(cmbIPIEnqAliquotas, &ui::Combo::abrindoLista, this, [this] {
        cmbIPIEnqAliquotas->limpar();
        cmbIPIEnqAliquotas->definirTag(QString());
        if (!cmbIPIAliquotas->tag().trimmed().isEmpty())
            gfMontarComboEnquadramentoIPI(cmbIPIEnqAliquotas, lblIPIEnqAliquotas, cmbIPIAliquotas->tag().toLong());
    });
    // Copies the chosen item's key to the tag, where idLoteTela and the framing list look for it.
    // Moving through the items with the arrow keys does not count as a choice, and an index below
    // 0 has no item to take a key from.
    for (ui::Combo* cb :
         {cmbPlanoAliquotas, cmbPISAliquotas, cmbCOFINSAliquotas, cmbIPIAliquotas, cmbIPIEnqAliquotas})
        connect(cb, &ui::Combo::clique, this, [cb] {
            if (ui::Combo::navegandoComSetas() || cb->indice() < 0) return;
            cb->definirTag(cb->dadoSelecionado());
        });
    // Enter in a number box goes through the Gravar button instead of calling gravar directly, so
    // a disabled button holds back the keyboard as well.
    for (QLineEdit* c : {txtBCDescPISAliquotas, txtBCDescCOFINSAliquotas, txtAliquotaPISAliquotas,
                         txtAliquotaCOFINSAliquotas, txtAliquotaSNTotalAliquotas, txtAliquotaSNICMSAliquotas})
        connect(c, &QLineEdit::returnPressed, this, [this] {
            if (btnGravarAliquota->isEnabled()) btnGravarAliquota->click();
        });
    connect(btnGravarAliquota, &QPushButton::clicked, this, &AbaNaturezaLote::gravar);
    connect(btnLimparAliquotas, &QPushButton::clicked, this, [this] {
        msLimparAliquotas();
        cmbPlanoAliquotas->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, &AbaNaturezaLote::sair);
}

// Switches captions and visible boxes between the normal regime and Simples Nacional. The texts of
// the boxes and the grid stay as they were: msLimparAliquotas resets the boxes and msMontarGrid
// redraws headings and rates by the new simples_.
void AbaNaturezaLote::aplicarRegime(bool pbSimples)
{
    simples_ = pbSimples;
    fraImpostosAliquotas->setTitle(pbSimples ? QStringLiteral("Simples Nacional")
                                             : QStringLiteral("Aliquotas de Impostos"));
    lblImpostoIAliquotas->setText(pbSimples ? QStringLiteral("TOTAL(%)") : QStringLiteral("PIS (%)"));
    lblImpostoIIAliquotas->setText(pbSimples ? QStringLiteral("ICMS (%)") : QStringLiteral("COFINS (%)"));
    txtAliquotaPISAliquotas->setVisible(!pbSimples);
    txtAliquotaCOFINSAliquotas->setVisible(!pbSimples);
    txtAliquotaSNTotalAliquotas->setVisible(pbSimples);
    txtAliquotaSNICMSAliquotas->setVisible(pbSimples);
}

// Takes the option index (0 or 1), not the sense. The chosen account is dropped because the
// accounts offered depend on the sense. The grid is left alone, so the caller must run
// msMontarGrid afterwards.
void AbaNaturezaLote::aplicarSenso(int piIndice)
{
    cmbPlanoAliquotas->limpar();
    cmbPlanoAliquotas->definirTag(QString());
    const int senso = piIndice + 1;
    const QList<int> habilitados = tiposNaturezaDoSenso(senso);
    // The indexes of this group are nature types, so they compare directly with the types the
    // sense allows; the others are greyed out before the default one is marked.
    for (int tipo : optNaturezaAliquota->indices())
        optNaturezaAliquota->opcao(tipo)->setEnabled(habilitados.contains(tipo));
    optNaturezaAliquota->marcar(tipoNaturezaPadrao(senso));
}

// Lists the natures of the marked sense and type. The grid and listadas_ are rebuilt in the same
// pass and must stay in step, because gravar changes the natures in listadas_ and the user
// confirms by what the grid shows.
void AbaNaturezaLote::msMontarGrid()
{
    grdNatureza->definirColunas(6);
    // Cuts the grid back to the heading row, so rows of the previous listing do not remain above
    // the new ones.
    grdNatureza->definirLinhas(1);
    // Column 0 has width 0: it keeps the nature's key in the row without showing it.
    const int larguras[] = {0, 650, 5470, 800, 1100, 1100};
    const char* titulos[] = {"",
                             "Código",
                             "Descrição",
                             "Tipo",
                             simples_ ? "SIMPLES(%)" : "PIS (%)",
                             simples_ ? "ICMS-SN(%)" : "COFINS(%)"};
    for (int c = 0; c < 6; ++c) {
        grdNatureza->definirLarguraColuna(c, larguras[c]);
        grdNatureza->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
    }
    for (int c = 3; c < 6; ++c) grdNatureza->definirAlinhamentoColuna(c, Qt::AlignHCenter);
    listadas_.clear();
    const int senso = optSensoAliquotas->indiceMarcado() + 1;
    for (const LinhaNaturezaLote& l : listarNaturezasLote(senso, optNaturezaAliquota->indiceMarcado())) {
        const int r = grdNatureza->adicionarLinha();
        grdNatureza->definirTextoMatriz(r, 0, QString::number(l.naturezaID));
        grdNatureza->definirTextoMatriz(r, 1, QLatin1Char(' ') + l.codigo);
        grdNatureza->definirTextoMatriz(r, 2, QLatin1Char(' ') + l.descricao);
        grdNatureza->definirTextoMatriz(r, 3, palavraTipoNatureza(l.tipoNatureza));
        // The two rate columns follow the regime, as their headings do: total and ICMS rates of
        // Simples Nacional, or PIS and COFINS.
        grdNatureza->definirTextoMatriz(r, 4,
                                        gfFormatarNumeroBrasil(simples_ ? l.snAliquotaTotal : l.pisAliquota, 2));
        grdNatureza->definirTextoMatriz(r, 5,
                                        gfFormatarNumeroBrasil(simples_ ? l.snAliquotaICMS : l.cofinsAliquota, 2));
        listadas_ << l.naturezaID;
    }
}

// Puts the form back to its defaults: outgoing sense, stock movement on, the other flags off,
// "Outras" for ICMS and IPI, and FCI on SIM. gravar also ends here after a successful save.
void AbaNaturezaLote::msLimparAliquotas()
{
    gfMostrarMensagemRodape(QString());
    optSensoAliquotas->marcar(1);
    // Sets the allowed types and the default one for the index just marked; both calls must
    // receive the same index.
    aplicarSenso(1);
    chkInfluenciaAliquotas->setChecked(true);
    for (QCheckBox* c :
         {chkLeiTransparenciaFiscalAliquotas, chkControlarTerceiroAliquotas, chkFrenteCaixaAliquotas,
          chkControlarIndustriazacaoTerceiroAliquotas, chkNaoCalcularIcmsStAliquotas, chkLivreAliquotas})
        c->setChecked(false);
    for (ui::Combo* c :
         {cmbPlanoAliquotas, cmbPISAliquotas, cmbCOFINSAliquotas, cmbIPIAliquotas, cmbIPIEnqAliquotas}) {
        // The tag has to be cleared along with the list and the text, since a key left in it would
        // go into the next save while the combo looks empty.
        c->limpar();
        c->setEditText(QString());
        c->definirTag(QString());
    }
    txtBCDescPISAliquotas->setText(QStringLiteral("0,00"));
    txtBCDescCOFINSAliquotas->setText(QStringLiteral("0,00"));
    // The pair of the regime in use starts at "0,00" and the hidden pair blank;
    // mfConsistirAliquotas later turns the hidden pair into "0".
    for (QLineEdit* c : {txtAliquotaPISAliquotas, txtAliquotaCOFINSAliquotas})
        c->setText(simples_ ? QString() : QStringLiteral("0,00"));
    for (QLineEdit* c : {txtAliquotaSNTotalAliquotas, txtAliquotaSNICMSAliquotas})
        c->setText(simples_ ? QStringLiteral("0,00") : QString());
    optOutrasAliquotas->setChecked(true);
    optIPIOutrasAliquotas->setChecked(true);
    cmbGerarFCIAliquotas->definirIndice(0);
    // Comes last because the listing depends on the sense and type set above.
    msMontarGrid();
}

// Checks the account, then the four numbers, then the four tax codes, and stops at the first that
// fails. It also changes the form: the rate boxes of the regime not in use are set to zero on the
// way.
bool AbaNaturezaLote::mfConsistirAliquotas()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbPlanoAliquotas, lblPlanoAliquotas, nivel)) return false;
    // The boxes are chosen by the same flag that worded the shared labels, so the label passed
    // along with a box names the rate the user sees.
    QLineEdit* primeiro = simples_ ? txtAliquotaSNTotalAliquotas : txtAliquotaPISAliquotas;
    QLineEdit* segundo = simples_ ? txtAliquotaSNICMSAliquotas : txtAliquotaCOFINSAliquotas;
    for (auto [c, l] : {std::pair<QLineEdit*, QLabel*>{primeiro, lblImpostoIAliquotas},
                        {segundo, lblImpostoIIAliquotas},
                        {txtBCDescPISAliquotas, lblBCDescPISAliquotas},
                        {txtBCDescCOFINSAliquotas, lblBCDescCOFINSAliquotas}}) {
        // The order matters: a box must be filled before its number is checked, and the second
        // check does not run when the first fails.
        if (!gfConsistirCampoObrigatorio(c, l, nivel) || !gfConsistirCampoNumericoOpcional(c, l, nivel))
            return false;
    }
    // gravar reads all four rate boxes whatever the regime. Zeroing the hidden pair makes a save
    // under Simples Nacional carry 0 for PIS and COFINS, and a save under the normal regime carry
    // 0 for the two Simples rates.
    const QList<QLineEdit*> zerados =
        simples_ ? QList<QLineEdit*>{txtAliquotaPISAliquotas, txtAliquotaCOFINSAliquotas}
                 : QList<QLineEdit*>{txtAliquotaSNTotalAliquotas, txtAliquotaSNICMSAliquotas};
    for (QLineEdit* c : zerados) c->setText(QStringLiteral("0"));
    for (auto [c, l] : {std::pair<ui::Combo*, QLabel*>{cmbPISAliquotas, lblPISAliquotas},
                        {cmbCOFINSAliquotas, lblCOFINSAliquotas},
                        {cmbIPIAliquotas, lblIPIAliquotas},
                        {cmbIPIEnqAliquotas, lblIPIEnqAliquotas}})
        if (!gfConsistirCampoObrigatorio(c, l, nivel)) return false;
    return true;
}

// Validates, asks for confirmation, gathers the form into one AjusteNaturezas and applies it to
// the natures listed in the grid. Refusing the confirmation leaves the form as it is, apart from
// the hidden rates already zeroed by the check.
void AbaNaturezaLote::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirAliquotas()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Reads the number in Brazilian format, with a decimal comma; text that cannot be read counts
    // as 0.
    auto numero = [](const QLineEdit* c) {
        double v = 0;
        return gfLerNumeroBrasil(c->text().trimmed(), &v) ? v : 0.0;
    };
    AjusteNaturezas a;
    a.planoContaID = idLoteTela(cmbPlanoAliquotas);
    a.tributacaoPISID = idLoteTela(cmbPISAliquotas);
    a.tributacaoCOFINSID = idLoteTela(cmbCOFINSAliquotas);
    a.tributacaoIPIID = idLoteTela(cmbIPIAliquotas);
    a.tributacaoIPIEnqID = idLoteTela(cmbIPIEnqAliquotas);
    a.descontoBasePIS = numero(txtBCDescPISAliquotas);
    a.descontoBaseCOFINS = numero(txtBCDescCOFINSAliquotas);
    a.pisAliquota = numero(txtAliquotaPISAliquotas);
    a.cofinsAliquota = numero(txtAliquotaCOFINSAliquotas);
    a.snAliquotaTotal = numero(txtAliquotaSNTotalAliquotas);
    a.snAliquotaICMS = numero(txtAliquotaSNICMSAliquotas);
    a.influenciaEstoque = chkInfluenciaAliquotas->isChecked();
    a.controleEstoqueTerceiro = chkControlarTerceiroAliquotas->isChecked();
    a.controleIndTerceiro = chkControlarIndustriazacaoTerceiroAliquotas->isChecked();
    a.areaLivreComercio = chkLivreAliquotas->isChecked();
    a.leiTransparenciaFiscal = chkLeiTransparenciaFiscalAliquotas->isChecked();
    a.naoCalcularIcmsSt = chkNaoCalcularIcmsStAliquotas->isChecked();
    // Just the "Isentas" button is read: false stands for "Outras", which msLimparAliquotas marks
    // by default. The IPI pair works the same way.
    a.icmsIsento = optIsentoAliquotas->isChecked();
    a.ipiIsento = optIPIIsentasAliquotas->isChecked();
    // Index 0 is SIM and index 1 is NÃO; with nothing selected (-1) the value is also SIM.
    a.gerarFCI = cmbGerarFCIAliquotas->indice() <= 0;
    // The permission comes from a callback the owner may leave unset, and 0 is then passed. When
    // the result is not a success the method returns before the reset, so what was typed stays on
    // screen for another try.
    if (!comum::mostrarResultado(gravarAjusteNaturezas(listadas_, a, permissao ? permissao() : 0), window()))
        return;
    // The reset also returns the grid to the outgoing sense: after a save on "Entrada / Despesa",
    // listadas_ already holds the natures of "Saída / Receita", and the sense must be chosen again
    // to go on with the former ones.
    msLimparAliquotas();
    txtBCDescPISAliquotas->setFocus();
}
