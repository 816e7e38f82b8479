// The item tax details window: its controls, the line shown, the lists and the enabling rules.
#include "transactions/telas/frmProdutoDetalhes.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position in this table fixes the code: aoCarregar adds entry i with data i + 1, and mostrar
// selects row motivoDesoneracao - 1. A new reason therefore goes at the end, and both the loop
// bound of 9 in aoCarregar and the 1 to 9 test in mostrar must grow with it.
const char* const kMotivos[] = {"1 - Táxi",
                                "2 - Deficiente Físico",
                                "3 - Produtor Agropecuário",
                                "4 - Frotista/Locadora",
                                "5 - Diplomático/Consular",
                                "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio",
                                "7 - Suframa",
                                "8 - Venda a Órgãos Públicos",
                                "9 - outros. (NT2011/004)"};

// These formatters share the signature QString (*)(double), so opcional and the ou lambda in
// mostrar can take one as an argument. A formatter with extra parameters needs a wrapper like
// these before it can be passed there.
QString valorDetalhes(double v) { return gfFormatarValor(v); }
QString taxa(double v) { return gfFormatarNumeroBrasil(v, 2); }
QString simples(double v) { return gfTextoValor(v); } // its ordinary text: 40 shows as "40"
// Keeps an absent value apart from a zero: no value gives an empty box, while a stored 0 goes
// through the formatter and shows as a number.
QString opcional(const std::optional<double>& v, QString (*formato)(double)) { return v ? formato(*v) : QString(); }

// The minimum width is set before any rows exist, because most of these lists are filled on
// opening and an empty combo has no text to size itself by.
ui::Combo* lista(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::Combo>(nome, pai);
    c->setMinimumWidth(160);
    return c;
}

} // namespace

// The controls must exist before they are wired: ligarEventos connects to the members that
// montarLayout creates and searches the window for its line edits, so the last two calls cannot
// swap. The keyboard preview goes with aoTeclarFormulario, which handles F7 for the form as a
// whole.
frmProdutoDetalhes::frmProdutoDetalhes(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProdutoDetalhes"));
    setWindowTitle(QStringLiteral("Dados Complementares"));
    definirFilhoMdi(false);
    definirPreviaTeclado(true);
    montarLayout();
    ligarEventos();
}

// Creates a right-aligned box with its label to the left and returns the box. The label's name
// comes from replacing the first three characters, so "txtMVAST" gives "lblMVAST"; a name must
// therefore carry a three-letter prefix. One call fills two grid columns, coluna and coluna + 1,
// which is why callers place neighbours at 0, 2 and 4. The pair is kept in rotulos_, so later code
// can find the label from the control.
QLineEdit* frmProdutoDetalhes::campo(const char* nome, const char* legenda, QWidget* pai, QGridLayout* g, int linha,
                                     int coluna)
{
    auto* c = ui::caixa(nome, pai);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(120);
    QLabel* l = ui::rotulo((QByteArray("lbl") + QByteArray(nome).mid(3)).constData(), QString::fromUtf8(legenda), pai);
    g->addWidget(l, linha, coluna);
    g->addWidget(c, linha, coluna + 1);
    rotulos_.insert(c, l);
    return c;
}

// Builds the window from top to bottom: item header, other values, tabs, buttons. The four montar
// functions are called while the tabs are added and fill in the control members as they go, so the
// members of a tab are usable once its addTab line has run.
void frmProdutoDetalhes::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    fraTransacaoProduto = ui::criar<QGroupBox>("fraTransacaoProduto", this);
    fraTransacaoProduto->hide();
    auto* topo = new QGridLayout;
    lblProduto = ui::rotulo("lblProduto", QString(), this);
    topo->addWidget(lblProduto, 0, 0, 1, 4);
    lblDataTransacao = ui::rotulo("lblDataTransacao", "Dt. Emissão ", this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    txtDataTransacao->setEnabled(false);
    topo->addWidget(lblDataTransacao, 1, 0);
    topo->addWidget(txtDataTransacao, 1, 1);
    lblSituacaoTributaria = ui::rotulo("lblSituacaoTributaria", "Situação Tributária", this);
    txtSituacaoTributaria = ui::caixa("txtSituacaoTributaria", this, 5);
    txtSituacaoTributaria->setText(QStringLiteral("0000"));
    txtSituacaoTributaria->setMaximumWidth(60);
    topo->addWidget(lblSituacaoTributaria, 1, 2);
    topo->addWidget(txtSituacaoTributaria, 1, 3);
    // molduraGrade hands back the new frame's grid through this pointer. It must have run before
    // the campo calls below, which add their widgets to that grid.
    QGridLayout* go = nullptr;
    auto* outros =
        ui::molduraGrade("fraOutrosValores", QStringLiteral("Outros Valores - Somente deste Produto"), this, go);
    txtValorFrete = campo("txtValorFrete", "Valor do Frete", outros, go, 0, 0);
    txtValorSeguro = campo("txtValorSeguro", "Valor do Seguro ", outros, go, 0, 2);
    txtValorDesconto = campo("txtValorDesconto", "Valor do Desconto", outros, go, 0, 4);
    txtValorICMSZFM = campo("txtValorICMSZFM", "(-) Valor ICMS ZFM", outros, go, 1, 0);
    txtValorOutrasDespesas = campo("txtValorOutrasDespesas", "Outras Despesas", outros, go, 1, 2);
    topo->addWidget(outros, 2, 0, 1, 4);
    principal->addLayout(topo);

    // The order of the addTab calls sets the tab indexes. aoCarregar disables index 4, the fifth
    // tab added here, so a tab inserted before it would shift which one is turned off.
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    SSTab1->addTab(montarICMS(), QStringLiteral("1 - ICMS"));
    SSTab1->addTab(montarPisCofins(), QStringLiteral("2 - Pis, Cofins e SN"));
    SSTab1->addTab(montarExterior(), QStringLiteral("3 - Exterior e FCI"));
    SSTab1->addTab(montarOutras(), QStringLiteral("4 - Outras"));
    // Fuel, vehicle and medicine data are neither loaded nor stored: the tab stays off.
    auto* especificos = ui::criar<ui::Abas>("SSTab2", this);
    for (const char* t : {"Combustivel", "Veiculo", "Medicamento"}) especificos->addTab(new QWidget, QLatin1String(t));
    SSTab1->addTab(especificos, QStringLiteral("5 - Específicos"));
    principal->addWidget(SSTab1);

    // The stretch comes first, so the spare width collects on the left and both buttons stay at
    // the right edge.
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);
}

// Builds the ICMS tab as a grid of titled frames and returns it for addTab. Besides the entry
// boxes it creates display panels (panCliente, panUF, panPercICMSDestino, panBaseICMS,
// panTotalIPI), which abrirLinha fills from the opening data and not from the stored details.
QWidget* frmProdutoDetalhes::montarICMS()
{
    auto* aba = ui::criar<QWidget>("fraICMS", this);
    auto* g = new QGridLayout(aba);
    // One pointer serves all the frames of this tab: each molduraGrade call points it at the new
    // frame's grid. A campo call therefore lands in the frame created last, and moving it past the
    // next molduraGrade would put the box in the wrong frame.
    QGridLayout* l = nullptr;
    auto* normal = ui::molduraGrade("fraICMSNormal", QStringLiteral("ICMS - Normal"), aba, l);
    cboOrigem = lista("cboOrigem", normal);
    cboSituacao = lista("cboSituacao", normal);
    cmbICMSModalidade = lista("cmbICMSModalidade", normal);
    // The array copies the combo pointers, so the three members have to be assigned before it is
    // built.
    const struct {
        const char* nome;
        const char* legenda;
        ui::Combo* combo;
    } listas[] = {{"lblOrigem", "Origem", cboOrigem},
                  {"lblSituacao", "Situação", cboSituacao},
                  {"lblICMSModalidade", "Modalidade da Base", cmbICMSModalidade}};
    for (int i = 0; i < 3; ++i) {
        QLabel* r = ui::rotulo(listas[i].nome, QString::fromUtf8(listas[i].legenda), normal);
        // Combos made by lista do not pass through campo, so their labels are registered by hand.
        // The list-loading calls in ligarEventos fetch them with rotulo(combo).
        rotulos_.insert(listas[i].combo, r);
        l->addWidget(r, i, 0);
        l->addWidget(listas[i].combo, i, 1);
    }
    g->addWidget(normal, 0, 0);

    auto* st = ui::molduraGrade("fraICMSST", QStringLiteral("ICMS-Substituição Tributaria"), aba, l);
    txtMVAST = campo("txtMVAST", "Margem Valor Agregado (%)", st, l, 0, 0);
    txtBaseST = campo("txtBaseST", "Base Calc. ICMS-ST", st, l, 1, 0);
    txtICMSSubst = campo("txtICMSSubst", "Valor do ICMS-ST", st, l, 2, 0);
    g->addWidget(st, 0, 1);

    auto* diferido = ui::molduraGrade("fraICMSDiferimento", QStringLiteral("ICMS - Diferimento"), aba, l);
    txtICMS_Diferido_ICMSOp = campo("txtICMS_Diferido_ICMSOp", "ICMS da Operação", diferido, l, 0, 0);
    txtICMS_Diferido_PercDif = campo("txtICMS_Diferido_PercDif", "Perc.de Diferimento", diferido, l, 1, 0);
    txtICMS_Diferido_ICMSDif = campo("txtICMS_Diferido_ICMSDif", "Valor ICMS Diferido", diferido, l, 2, 0);
    txtICMS_Diferido_ICMSDevido = campo("txtICMS_Diferido_ICMSDevido", "Valor do ICMS Devido", diferido, l, 3, 0);
    g->addWidget(diferido, 1, 0);

    auto* desonerado = ui::molduraGrade("fraICMSDesonerado", QStringLiteral("ICMS - Desonerado"), aba, l);
    cboICMSDesonerado = lista("cboICMSDesonerado", desonerado);
    QLabel* motivo = ui::rotulo("lblICMSDesonerado", "Motivo", desonerado);
    rotulos_.insert(cboICMSDesonerado, motivo);
    l->addWidget(motivo, 0, 0);
    l->addWidget(cboICMSDesonerado, 0, 1);
    txtValorICMSDesonerado = campo("txtValorICMSDesonerado", "Valor ICMS Desonerado", desonerado, l, 1, 0);
    panCliente = ui::painel("panCliente", desonerado, Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(panCliente, 2, 0, 1, 2);
    g->addWidget(desonerado, 1, 1);

    // The eight boxes of this frame match the pairs in camposDifal, and mostrar enables or
    // disables them together under regras_.difal. A box added here needs an entry in both places
    // to be filled and switched with the rest.
    auto* difal = ui::molduraGrade("fraDIFAL", QStringLiteral("ICMS em Operações Interestadual (DIFAL)"), aba, l);
    txtvBCUFDest = campo("txtvBCUFDest", "Base de Calc. UF Dest.", difal, l, 0, 0);
    txtpFCPUFDest = campo("txtpFCPUFDest", "Perc. ICMS FCP Destino", difal, l, 1, 0);
    txtpICMSUFDest = campo("txtpICMSUFDest", "Aliquota Interna UF de Destino", difal, l, 2, 0);
    txtpICMSInter = campo("txtpICMSInter", "Aliquota ICMS Interestadual", difal, l, 3, 0);
    txtpICMSInterPart = campo("txtpICMSInterPart", "Perc. Provisório de Particip.", difal, l, 0, 2);
    txtvFCPUFDest = campo("txtvFCPUFDest", "ICMS FCP UF Destino", difal, l, 1, 2);
    txtvICMSUFDest = campo("txtvICMSUFDest", "ICMS p/ UF do Destino", difal, l, 2, 2);
    txtvICMSUFRemet = campo("txtvICMSUFRemet", "ICMS p/UF Remetente", difal, l, 3, 2);
    // This is a plain label with no click handler. The key it names is caught by
    // aoTeclarFormulario, which calls recalcularDifal.
    l->addWidget(ui::rotulo("lblF7", "<< F7 - Recalcular >>", difal), 4, 0, 1, 4);
    g->addWidget(difal, 2, 0, 1, 2);

    auto* dados = ui::molduraGrade("fraDadosTransacao", QStringLiteral("Dados da Transação"), aba, l);
    panUF = ui::painel("panUF", dados, Qt::AlignRight | Qt::AlignVCenter);
    panPercICMSDestino = ui::painel("panPercICMSDestino", dados, Qt::AlignRight | Qt::AlignVCenter);
    panBaseICMS = ui::painel("panBaseICMS", dados, Qt::AlignRight | Qt::AlignVCenter);
    panTotalIPI = ui::painel("panTotalIPI", dados, Qt::AlignRight | Qt::AlignVCenter);
    const struct {
        const char* nome;
        const char* legenda;
        QLabel* painel;
    } paineis[] = {{"lblUF", "UF Destino", panUF},
                   {"lblPercICMSDestino", "% ICMS Destino", panPercICMSDestino},
                   {"lblBaseICMS", "Total do Produto", panBaseICMS},
                   {"lblTotalIPI", "Total do IPI", panTotalIPI}};
    for (int i = 0; i < 4; ++i) {
        l->addWidget(ui::rotulo(paineis[i].nome, QString::fromUtf8(paineis[i].legenda), dados), i, 0);
        l->addWidget(paineis[i].painel, i, 1);
    }
    g->addWidget(dados, 3, 0);

    auto* cest = ui::molduraGrade("fraCEST", QStringLiteral("Código Espec.de Substituição Tributária"), aba, l);
    txtCodigoCEST = ui::criar<ui::CaixaMascara>("txtCodigoCEST", cest);
    txtCodigoCEST->definirMascara(QStringLiteral("99.999.99"));
    QLabel* rc = ui::rotulo("lblCodigoCEST", "Código CEST", cest);
    rotulos_.insert(txtCodigoCEST, rc);
    l->addWidget(rc, 0, 0);
    l->addWidget(txtCodigoCEST, 0, 1);
    g->addWidget(cest, 3, 1);
    return aba;
}

// Builds the tab for IPI, PIS, COFINS and Simples Nacional. PIS and COFINS each have a normal and
// a substitution frame with the same rows, so the trio lambda creates all four and returns the new
// controls through the addresses it is given.
QWidget* frmProdutoDetalhes::montarPisCofins()
{
    auto* aba = ui::criar<QWidget>("fraPisCofins", this);
    auto* g = new QGridLayout(aba);
    QGridLayout* l = nullptr;
    auto* ipi = ui::molduraGrade("fraIPI", QStringLiteral("IPI-Imposto sobre Produtos Industrializados"), aba, l);
    cmbIPISitTributaria = lista("cmbIPISitTributaria", ipi);
    QLabel* ri = ui::rotulo("lblIPISitTributaria", "Situação Tributária", ipi);
    rotulos_.insert(cmbIPISitTributaria, ri);
    l->addWidget(ri, 0, 0);
    l->addWidget(cmbIPISitTributaria, 0, 1, 1, 3);
    cmbIPIEnq = lista("cmbIPIEnq", ipi);
    txtIPICodEnquadramento = campo("txtIPICodEnquadramento", "Cód. Enq. IPI", ipi, l, 1, 0);
    // The code box and its combo stand on the same row and share one label, so both map to it. The
    // box has to be created first, because rotulo looks up the entry that campo has just made.
    rotulos_.insert(cmbIPIEnq, rotulo(txtIPICodEnquadramento));
    l->addWidget(cmbIPIEnq, 1, 2, 1, 2);
    txtPercIPIDevolvido = campo("txtPercIPIDevolvido", "(%) Merc. Devolvida", ipi, l, 2, 0);
    txtValorIPIDevolvido = campo("txtValorIPIDevolvido", "Vr IPI Devolvido", ipi, l, 2, 2);
    g->addWidget(ipi, 0, 0, 1, 2);

    // The prefix and suffix form the control names: "PIS" with "ST" gives txtPISBaseST,
    // txtPISAliquotaST and txtPISValorST, and an empty suffix gives the normal ones. The
    // substitution frames pass nullptr for combo and so have no tax situation list. The captures
    // are by reference, which holds because the lambda runs only inside this function.
    auto trio = [&](const char* nome, const char* titulo, const char* prefixo, const char* sufixo,
                    const char* valorLegenda, ui::Combo** combo, QLineEdit** base, QLineEdit** aliquota,
                    QLineEdit** valorCampo, int linha, int coluna) {
        QGridLayout* lt = nullptr;
        auto* m = ui::molduraGrade(nome, QString::fromUtf8(titulo), aba, lt);
        // The row counter closes the gap left by an absent combo. With a combo the base, rate and
        // value boxes stand on rows 1, 2 and 3; without one they start at row 0.
        int r = 0;
        if (combo) {
            *combo = lista((QByteArray("cmb") + prefixo + "SitTributaria").constData(), m);
            QLabel* rl =
                ui::rotulo((QByteArray("lbl") + prefixo + "SitTributaria").constData(), "Situação Tributária", m);
            rotulos_.insert(*combo, rl);
            lt->addWidget(rl, r, 0);
            lt->addWidget(*combo, r++, 1);
        }
        const QByteArray p = QByteArray("txt") + prefixo;
        *base = campo((p + "Base" + sufixo).constData(), "Base de Cálculo", m, lt, r++, 0);
        *aliquota = campo((p + "Aliquota" + sufixo).constData(), "Aliquota (%)", m, lt, r++, 0);
        *valorCampo = campo((p + "Valor" + sufixo).constData(), valorLegenda, m, lt, r, 0);
        g->addWidget(m, linha, coluna);
    };
    trio("fraPIS", "PIS - Normal", "PIS", "", "Valor PIS", &cmbPISSitTributaria, &txtPISBase, &txtPISAliquota,
         &txtPISValor, 1, 0);
    trio("fraPISST", "PIS - Substituição Tributária", "PIS", "ST", "Valor PIS", nullptr, &txtPISBaseST,
         &txtPISAliquotaST, &txtPISValorST, 1, 1);
    trio("fraCOFINS", "COFINS - Normal", "COFINS", "", "Valor COFINS", &cmbCOFINSSitTributaria, &txtCOFINSBase,
         &txtCOFINSAliquota, &txtCOFINSValor, 2, 0);
    trio("fraCOFINSST", "COFINS - Substituição Tributária", "COFINS", "ST", "Valor COFINS", nullptr, &txtCOFINSBaseST,
         &txtCOFINSAliquotaST, &txtCOFINSValorST, 2, 1);

    auto* sn = ui::molduraGrade("fraSN", QStringLiteral("Simples Nacional - SN"), aba, l);
    txtSNBase = campo("txtSNBase", "Base de Cálculo", sn, l, 0, 0);
    txtSNAliquota = campo("txtSNAliquota", "Perc. SN - Total", sn, l, 1, 0);
    txtSNValor = campo("txtSNValor", "Vr. Sp. Nacional", sn, l, 1, 2);
    txtSNAliquotaICMS = campo("txtSNAliquotaICMS", "Perc. SN - ICMS", sn, l, 2, 0);
    txtSNValorICMS = campo("txtSNValorICMS", "Vr. do ICMS-SN", sn, l, 2, 2);
    g->addWidget(sn, 3, 0, 1, 2);
    return aba;
}

// Builds the import, export and FCI frames. The first three frames are kept as members because
// abrirLinha enables them as a whole by the direction of the transaction: fraImp for an entry, the
// two export frames otherwise.
QWidget* frmProdutoDetalhes::montarExterior()
{
    auto* aba = ui::criar<QWidget>("fraExterior", this);
    auto* g = new QGridLayout(aba);
    QGridLayout* l = nullptr;
    fraImp = ui::molduraGrade("fraImp", QStringLiteral("Importação - II (Imposto de Importação)"), aba, l);
    txtBaseCalculoII = campo("txtBaseCalculoII", "Base de Calculo", fraImp, l, 0, 0);
    txtDespAduaneiras = campo("txtDespAduaneiras", "Despesas Aduaneiras", fraImp, l, 0, 2);
    txtValorIOF = campo("txtValorIOF", "Valor do IOF", fraImp, l, 1, 0);
    txtValorII = campo("txtValorII", "Imposto de Importação", fraImp, l, 1, 2);
    g->addWidget(fraImp, 0, 0, 1, 2);
    fraExportacao = ui::molduraGrade("fraExportacao", QStringLiteral("Exportação"), aba, l);
    // The object name set by molduraGrade is replaced by the accented spelling while the member
    // keeps the plain one. Code that finds this frame by object name has to use the accented form.
    fraExportacao->setObjectName(QStringLiteral("fraExportação"));
    txtnDraw = campo("txtnDraw", "Nº Drawback", fraExportacao, l, 0, 0);
    txtnDraw->setMaximumWidth(200);
    g->addWidget(fraExportacao, 1, 0);
    fraExportacaoDireta = ui::molduraGrade("fraExportacaoDireta", QStringLiteral("Exportação Indireta"), aba, l);
    txtnRE = campo("txtnRE", "Nº Registro de Exportação", fraExportacaoDireta, l, 0, 0);
    txtnRE->setMaximumWidth(200);
    txtqExport = campo("txtqExport", "Quantidade Exportada", fraExportacaoDireta, l, 1, 0);
    txtchNFe = ui::criar<ui::CaixaMascara>("txtchNFe", fraExportacaoDireta);
    txtchNFe->definirMascara(QLatin1String(ui::mascara::ChaveAcesso));
    QLabel* rch = ui::rotulo("lblchNFe", "Chave de Acesso", fraExportacaoDireta);
    rotulos_.insert(txtchNFe, rch);
    l->addWidget(rch, 2, 0);
    l->addWidget(txtchNFe, 2, 1, 1, 3);
    l->addWidget(ui::rotulo("lblNotaExportacao",
                            "(*)  Chave de Acesso da NF-e recebida para exportação ou no caso de operação com\n"
                            "CFOP 3.503, informar a chave da NF-e que efetivou a exportação.",
                            fraExportacaoDireta),
                 3, 0, 1, 4);
    g->addWidget(fraExportacaoDireta, 1, 1);

    auto* fci = ui::molduraGrade("fraFCI", QStringLiteral("Ficha de Conteúdo de Importação"), aba, l);
    // Each row holds the address of a member, not its value, since the boxes do not exist yet. The
    // loop creates the box and stores it through that address, so the row needs nothing more than
    // name, caption, mask and target.
    const struct {
        const char* nome;
        const char* legenda;
        const char* mascara;
        ui::CaixaMascara** caixa;
    } caixas[] = {{"txtFCINumeroControle", "Nº  de Controle", "AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA",
                   &txtFCINumeroControle},
                  {"txtFCIDataVerif", "Data da Verificação", ui::mascara::Data, &txtFCIDataVerif},
                  {"txtFCIHoraVerif", "Hora da Verificação", ui::mascara::HoraSegundos, &txtFCIHoraVerif}};
    for (int i = 0; i < 3; ++i) {
        *caixas[i].caixa = ui::criar<ui::CaixaMascara>(caixas[i].nome, fci);
        (*caixas[i].caixa)->definirMascara(QLatin1String(caixas[i].mascara));
        QLabel* r = ui::rotulo((QByteArray("lbl") + QByteArray(caixas[i].nome).mid(3)).constData(),
                               QString::fromUtf8(caixas[i].legenda), fci);
        rotulos_.insert(*caixas[i].caixa, r);
        l->addWidget(r, i, 0);
        l->addWidget(*caixas[i].caixa, i, 1, 1, 2);
    }
    txtFCIPercCI = campo("txtFCIPercCI", "% Conteúdo Importação", fci, l, 3, 0);
    bntRaioDadosFCI = ui::botao("bntRaioDadosFCI", "»", fci);
    l->addWidget(bntRaioDadosFCI, 0, 3);
    g->addWidget(fci, 2, 0, 1, 2);
    return aba;
}

// Builds the tab for the total tax share and the purchase order. The percentage is typed, while
// the resulting amount goes to a panel that mostrarValorImpostos writes.
QWidget* frmProdutoDetalhes::montarOutras()
{
    auto* aba = ui::criar<QWidget>("fraOutras", this);
    auto* g = new QGridLayout(aba);
    QGridLayout* l = nullptr;
    auto* transparencia =
        ui::molduraGrade("fraTransparencia", QStringLiteral("Transp. Fiscal (Lei 12.741/12)"), aba, l);
    txtAliquotaImpostos = campo("txtAliquotaImpostos", "Percentual", transparencia, l, 0, 0);
    lblValorImpostos = ui::painel("lblValorImpostos", transparencia, Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(ui::rotulo("lblTotalImpostos", "Total Impostos", transparencia), 1, 0);
    l->addWidget(lblValorImpostos, 1, 1);
    g->addWidget(transparencia, 0, 0);
    auto* pedido = ui::molduraGrade("fraPedidoCompra", QStringLiteral("Pedido de Compra"), aba, l);
    txtPedidoCompra = campo("txtPedidoCompra", "Nº do Pedido", pedido, l, 0, 0);
    txtItemPedido = campo("txtItemPedido", "Nº do Item", pedido, l, 1, 0);
    g->addWidget(pedido, 0, 1);
    // The empty row below takes the spare height, which keeps the two frames at the top of the
    // tab.
    g->setRowStretch(1, 1);
    return aba;
}

// Wires the window once, from the constructor. The combos load their rows when they are opened,
// keep the chosen id in their tag and then update the boxes that depend on it; the amount boxes
// recalculate when they lose focus. The last part sets the select-on-focus rule and ties the
// listed controls to btnGravar.
void frmProdutoDetalhes::ligarEventos()
{
    connect(btnGravar, &QPushButton::clicked, this, &frmProdutoDetalhes::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(bntRaioDadosFCI, &QPushButton::clicked, this, &frmProdutoDetalhes::buscarFCI);

    connect(cboOrigem, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboOrigem, rotulo(cboOrigem), QStringLiteral("Origem"), QStringLiteral("OrigemID"),
                          QStringLiteral("Descricao"), false, QString(), true);
    });
    connect(cboSituacao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboTributacaoFixa(cboSituacao, rotulo(cboSituacao), QStringLiteral("SituacaoTributaria"),
                                    QStringLiteral("SituacaoTributariaID"), QStringLiteral("SituacaoTributariaID"),
                                    false, QStringLiteral("Descricao"));
    });
    // Origin and situation act on every choice.
    connect(cboOrigem, &ui::Combo::clique, this, [this] {
        // The tag is stored before aplicarOrigem runs, because that method reads the tag to decide
        // on the FCI boxes. With no row selected the earlier tag stays and the rules are applied
        // to it.
        if (cboOrigem->indice() >= 0) cboOrigem->definirTag(cboOrigem->dadoSelecionado());
        aplicarOrigem();
    });
    connect(cboSituacao, &ui::Combo::clique, this, [this] {
        // As with the origin, the tag comes first: aplicarSituacao tests it for 51 to switch the
        // deferral boxes.
        if (cboSituacao->indice() >= 0) cboSituacao->definirTag(cboSituacao->dadoSelecionado());
        aplicarSituacao();
    });
    const struct {
        ui::Combo* combo;
        const char* tabela;
        const char* chave;
    } pesquisas[] = {{cmbICMSModalidade, "ModalidadeBaseICMS", "ModalidadeBaseICMSID"},
                     {cmbIPISitTributaria, "TributacaoIPI", "TributacaoIPIID"},
                     {cmbPISSitTributaria, "TributacaoPIS", "TributacaoPISID"},
                     {cmbCOFINSSitTributaria, "TributacaoCOFINS", "TributacaoCOFINSID"}};
    for (const auto& p : pesquisas) {
        // The combo pointer and both names are copied into locals and captured by value, because
        // the handler runs long after the pesquisas array has gone out of scope.
        ui::Combo* c = p.combo;
        const QString tabela = QLatin1String(p.tabela), chave = QLatin1String(p.chave);
        connect(c, &ui::Combo::abrindoLista, this, [this, c, tabela, chave] {
            // The IPI framing list is built from the chosen IPI situation, so opening the
            // situation list drops the framing code, its rows, its text and its tag. Otherwise a
            // framing picked for the former situation could stay beside the new one. The clearing
            // happens on opening, even if the same situation is then chosen again.
            if (c == cmbIPISitTributaria) {
                txtIPICodEnquadramento->clear();
                cmbIPIEnq->limpar();
                cmbIPIEnq->definirTexto(QString());
                cmbIPIEnq->definirTag(QString());
            }
            gfMontarComboPesquisa(c, rotulo(c), tabela, chave, QStringLiteral("Descricao"), QString(), false, false);
        });
    }
    connect(cmbIPIEnq, &ui::Combo::abrindoLista, this, [this] {
        txtIPICodEnquadramento->clear();
        cmbIPIEnq->definirTag(QString());
        // Without an IPI situation there is nothing to build the list from, so it is left empty.
        // The blank test has to come before toLong, which would turn an empty tag into 0 and ask
        // for the rows of situation 0.
        if (cmbIPISitTributaria->tag().trimmed().isEmpty()) return cmbIPIEnq->limpar();
        gfMontarComboEnquadramentoIPI(cmbIPIEnq, rotulo(cmbIPIEnq), cmbIPISitTributaria->tag().toLong());
    });
    // Opening the list clears the amount, which belonged to the former reason. It is worked out
    // again when a row is chosen, or on leaving the combo if its tag still holds a reason.
    connect(cboICMSDesonerado, &ui::Combo::abrindoLista, this, [this] { txtValorICMSDesonerado->clear(); });
    // These six combos share one way of committing a choice. cboOrigem and cboSituacao are left
    // out because their own handlers above accept a choice even during arrow key movement.
    for (ui::Combo* c : {cmbICMSModalidade, cmbIPISitTributaria, cmbIPIEnq, cmbPISSitTributaria, cmbCOFINSSitTributaria,
                         cboICMSDesonerado}) {
        c->definirEnterClica(true);
        connect(c, &ui::Combo::clique, this, [this, c] {
            // Moving through the rows with the arrow keys does not commit: the tag and the
            // dependent boxes keep their values until a real choice is made. An index below 0
            // means there is no row to take an id from.
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            // The code is cut from the front of the row's text, so the list text must start with a
            // three-character code: a row beginning "999 - " puts "999" in the box.
            if (c == cmbIPIEnq) txtIPICodEnquadramento->setText(c->texto().left(3));
            if (c == cboICMSDesonerado) txtValorICMSDesonerado->setText(valorDetalhes(mfCalcularICMS()));
        });
        // F5 repeats the click on the current row, so its id is stored again and the dependent box
        // refilled without reopening the list. The handler above still applies its own tests to
        // this signal.
        ui::aoTeclar(c, [c](int& codigo, Qt::KeyboardModifiers) {
            if (codigo == ui::tecla::F5) emit c->clique();
        });
    }
    // Recalculates on leaving the combo, which also restores an amount cleared by opening the list
    // without choosing. An empty tag converts to 0, so with no reason set the amount box is left
    // alone.
    ui::aoPerderFoco(cboICMSDesonerado, [this] {
        if (cboICMSDesonerado->tag().toLong() > 0) txtValorICMSDesonerado->setText(valorDetalhes(mfCalcularICMS()));
    });

    for (QLineEdit* c :
         {txtICMS_Diferido_ICMSOp, txtICMS_Diferido_PercDif, txtICMS_Diferido_ICMSDif, txtICMS_Diferido_ICMSDevido})
        ui::aoPerderFoco(c, [this] { msCalcularICMSDiferido(); });
    // Each row names the three boxes handed to msCalculaImpostos and, apart from them, the boxes
    // whose loss of focus starts that calculation. The two lists are separate so that a box can
    // take part in the sum without triggering it.
    const struct {
        QLineEdit *base, *aliquota, *valor;
        QList<QLineEdit*> gatilhos;
    } trios[] = {{txtPISBase, txtPISAliquota, txtPISValor, {txtPISBase, txtPISAliquota}},
                 {txtCOFINSBase, txtCOFINSAliquota, txtCOFINSValor, {txtCOFINSBase, txtCOFINSAliquota, txtCOFINSValor}},
                 {txtPISBaseST, txtPISAliquotaST, txtPISValorST, {txtPISBaseST, txtPISAliquotaST, txtPISValorST}},
                 {txtCOFINSBaseST,
                  txtCOFINSAliquotaST,
                  txtCOFINSValorST,
                  {txtCOFINSBaseST, txtCOFINSAliquotaST, txtCOFINSValorST}}};
    for (const auto& t : trios)
        for (QLineEdit* gatilho : t.gatilhos) {
            // The pointers are copied into locals for the lambda to capture by value. A reference
            // to t would dangle once this function returns and trios is gone.
            QLineEdit *b = t.base, *a = t.aliquota, *v = t.valor;
            ui::aoPerderFoco(gatilho, [this, b, a, v] { msCalculaImpostos(b, a, v); });
        }
    ui::aoPerderFoco(txtSNAliquota, [this] { msCalcularSN(txtSNAliquota, txtSNValor); });
    ui::aoPerderFoco(txtSNAliquotaICMS, [this] { msCalcularSN(txtSNAliquotaICMS, txtSNValorICMS); });
    ui::aoPerderFoco(txtAliquotaImpostos, [this] { gsCalculoImpostos(); });
    // A change in freight, insurance, discount or other expenses reruns the interstate
    // calculation, the same one that F7 starts by hand.
    for (QLineEdit* c : {txtValorFrete, txtValorSeguro, txtValorDesconto, txtValorOutrasDespesas})
        ui::aoPerderFoco(c, [this] { recalcularDifal(); });

    // Exceptions to the select-on-focus rule applied below. A new box gets that behaviour by
    // default, so one that must not have it has to be entered here.
    const QList<QWidget*> semSelecao{cboOrigem,
                                     cboSituacao,
                                     txtICMS_Diferido_ICMSDevido,
                                     txtPISBaseST,
                                     txtPISAliquotaST,
                                     txtPISValorST,
                                     txtCOFINSBaseST,
                                     txtCOFINSAliquotaST,
                                     txtCOFINSValorST,
                                     txtPercIPIDevolvido,
                                     txtValorIPIDevolvido,
                                     txtnDraw,
                                     txtnRE,
                                     txtqExport,
                                     txtchNFe,
                                     txtPedidoCompra,
                                     txtItemPedido};
    // findChildren goes through the whole widget tree and so also returns the line edits that live
    // inside combo boxes. The parent test drops those, leaving the window's own boxes. The search
    // sees what exists at this moment: a box created later would not be included.
    for (QLineEdit* c : findChildren<QLineEdit*>())
        if (!semSelecao.contains(c) && !qobject_cast<QComboBox*>(c->parentWidget())) ui::selecionarAoFocar(c);
    // The list mixes line edits, combos and masked boxes, so its element type is written out; a
    // bare brace list of different pointer types would not compile in a range loop.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSituacaoTributaria,
                                                      cboOrigem,
                                                      cboSituacao,
                                                      cmbICMSModalidade,
                                                      cboICMSDesonerado,
                                                      cmbIPISitTributaria,
                                                      cmbIPIEnq,
                                                      cmbPISSitTributaria,
                                                      cmbCOFINSSitTributaria,
                                                      txtIPICodEnquadramento,
                                                      txtCodigoCEST,
                                                      txtICMS_Diferido_PercDif,
                                                      txtvBCUFDest,
                                                      txtpFCPUFDest,
                                                      txtpICMSUFDest,
                                                      txtpICMSInter,
                                                      txtpICMSInterPart,
                                                      txtvFCPUFDest,
                                                      txtvICMSUFDest,
                                                      txtvICMSUFRemet,
                                                      txtPISBase,
                                                      txtPISAliquota,
                                                      txtPISValor,
                                                      txtCOFINSBase,
                                                      txtCOFINSAliquota,
                                                      txtCOFINSValor,
                                                      txtSNBase,
                                                      txtSNAliquota,
                                                      txtSNValor,
                                                      txtValorFrete,
                                                      txtValorSeguro,
                                                      txtValorDesconto,
                                                      txtValorICMSZFM,
                                                      txtValorOutrasDespesas})
        ui::enterPressiona(w, btnGravar);
}

// Fills the fixed reason list and leaves it with no selection. It has to run before a line is
// shown: mostrar selects a reason by row number, which needs the nine rows, and the index of -1
// set here would wipe out a selection made earlier.
void frmProdutoDetalhes::aoCarregar()
{
    gfCentralizarFormulario(this);
    SSTab1->definirAbaHabilitada(4, false);
    cboICMSDesonerado->limpar();
    for (int i = 0; i < 9; ++i) cboICMSDesonerado->adicionarItem(QString::fromUtf8(kMotivos[i]), i + 1);
    cboICMSDesonerado->definirIndice(-1);
}

// Sees the keys for the form as a whole and reacts to F7 alone. Setting codigo to 0 passes back
// through the reference that the key has been used; other keys keep their code and go on as usual.
void frmProdutoDetalhes::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F7) return;
    recalcularDifal();
    codigo = 0;
}

// The rounded amount is kept in valorImpostos_ and the label is written from that member, so the
// number held and the number shown agree: 12.346 is kept as 12.35. pbMilhares changes the
// formatting of the label and not the stored value.
void frmProdutoDetalhes::mostrarValorImpostos(double pdValor, bool pbMilhares)
{
    valorImpostos_ = gfArredondar(pdValor, 2);
    lblValorImpostos->setText(pbMilhares ? gfFormatarValor(valorImpostos_) : gfFormatarNumeroBrasil(valorImpostos_, 2));
}

// Entry point for showing one item. The header panels come from the opening data, the frames are
// switched by direction, and then the stored details are loaded by transacaoProdutoId. The opening
// data and the permission are kept in abertura_ and permissao_ for the methods that run later.
void frmProdutoDetalhes::abrirLinha(const AberturaDetalhes& a, qint16 piPermissao)
{
    abertura_ = a;
    permissao_ = piPermissao;
    lblProduto->setText(a.produto);
    panUF->setText(a.uf);
    panCliente->setText(a.cliente);
    panBaseICMS->setText(valorDetalhes(a.totalProduto));
    txtDataTransacao->definirTexto(a.data.toString(QStringLiteral("dd/MM/yyyy")));
    panPercICMSDestino->setText(taxa(a.aliquotaICMS));
    panTotalIPI->setText(valorDetalhes(a.totalIPI));
    // Disabling a frame disables the boxes inside it, whatever their own state. An entry can thus
    // fill in the import values and not the export ones, and an exit the reverse.
    fraImp->setEnabled(a.entrada);
    fraExportacao->setEnabled(!a.entrada);
    fraExportacaoDireta->setEnabled(!a.entrada);
    // The loading comes before the last habilitar call, so the company's tax regime has the final
    // word on the six deferral and relief controls. For a company not using CSOSN the four
    // deferral boxes start enabled here; a later choice in cboSituacao limits them to situation
    // 51.
    msMontarDadosComplementares(a.transacaoProdutoId);
    // Deferral and relief belong to the CST groups: not to a Simples Nacional company's CSOSN.
    habilitar({txtICMS_Diferido_ICMSOp, txtICMS_Diferido_PercDif, txtICMS_Diferido_ICMSDif, txtICMS_Diferido_ICMSDevido,
               cboICMSDesonerado, txtValorICMSDesonerado},
              !gfSituacaoICMSPorCSOSN());
}

// Sets the state and the background together, so a disabled control takes the colour of the parent
// it stands on and blends into its frame. Calling setEnabled directly would leave the former
// colour behind.
void frmProdutoDetalhes::habilitar(const QList<QWidget*>& campos, bool habilitados)
{
    for (QWidget* c : campos) {
        c->setEnabled(habilitados);
        ui::definirCorFundo(c, habilitados ? ui::corFundoCampo() : ui::corFundo(c->parentWidget()));
    }
}

// Runs after a choice of origin: rebuilds the combined code, then opens the four FCI boxes if the
// origin calls for them. The blank test matters because 0 is a usable origin id, as the origemId
// >= 0 test in mostrar shows, and an empty tag would also convert to 0.
void frmProdutoDetalhes::aplicarOrigem()
{
    comporSituacao();
    const QString tag = cboOrigem->tag().trimmed();
    habilitar({txtFCINumeroControle, txtFCIDataVerif, txtFCIHoraVerif, txtFCIPercCI},
              !tag.isEmpty() && transacoes::origemComFCI(tag.toLong()));
}

// Runs after a choice of situation. The deferral boxes open when the company does not use CSOSN
// and the tag is 51; a tag of 0, another code or an empty tag closes them. The values already in
// the boxes are not erased by this.
void frmProdutoDetalhes::aplicarSituacao()
{
    comporSituacao();
    const QString tag = cboSituacao->tag().trimmed();
    habilitar({txtICMS_Diferido_ICMSOp, txtICMS_Diferido_PercDif, txtICMS_Diferido_ICMSDif, txtICMS_Diferido_ICMSDevido},
              !gfSituacaoICMSPorCSOSN() && !tag.isEmpty() && tag.toLong() == 51);
}

// Joins both choices into the code box, and does so once both combos have a selected row. Until
// then the box keeps what it had, such as the initial "0000" or the code loaded from the record.
void frmProdutoDetalhes::comporSituacao()
{
    if (cboOrigem->indice() < 0 || cboSituacao->indice() < 0) return;
    txtSituacaoTributaria->setText(
        transacoes::codigoSituacaoTributaria(cboOrigem->dadoSelecionado(), cboSituacao->dadoSelecionado()));
}

// Loads the stored details and shows them. regras_ has to be set before mostrar, which takes the
// enabling rules from that member and not from its argument. When no record comes back,
// carregado_, regras_ and the boxes stay as they were.
void frmProdutoDetalhes::msMontarDadosComplementares(long plTransacaoProdutoId)
{
    const std::optional<transacoes::DetalhesProduto> d = transacoes::msMontarDadosComplementares(plTransacaoProdutoId);
    if (!d) return;
    carregado_ = *d;
    regras_ = transacoes::regrasDetalhes(*d);
    mostrar(*d);
}

// The single place that ties the interstate result to its boxes, so the code that writes the
// values need not repeat the pairing. It returns the raw numbers and leaves the formatting to the
// caller.
QList<QPair<QLineEdit*, double>> frmProdutoDetalhes::camposDifal(const ResultadoDIFAL& d) const
{
    return {{txtvBCUFDest, d.base},
            {txtpFCPUFDest, d.aliquotaFCP},
            {txtpICMSUFDest, d.aliquotaInterna},
            {txtpICMSInter, d.aliquotaInterestadual},
            {txtpICMSInterPart, d.percentualPartilha},
            {txtvFCPUFDest, d.valorFCP},
            {txtvICMSUFDest, d.valorDestino},
            {txtvICMSUFRemet, d.valorOrigem}};
}

// Copies a loaded record into the controls and applies regras_ to decide which of them can be
// edited. The order matters around the tax situation: the stored code is written first, then the
// origin and the situation are put in their combos, and the code is composed again from the two
// choices.
void frmProdutoDetalhes::mostrar(const transacoes::DetalhesProduto& d)
{
    const transacoes::RegrasDetalhes& r = regras_;
    txtSituacaoTributaria->setText(d.situacaoICMS);
    const QList<QWidget*> difal{txtvBCUFDest,      txtpFCPUFDest, txtpICMSUFDest, txtpICMSInter,
                                txtpICMSInterPart, txtvFCPUFDest, txtvICMSUFDest, txtvICMSUFRemet};
    habilitar(difal, r.difal);
    // A negative id marks an origin that was not stored, since 0 is a real one. The origin is
    // loaded before the situation because comporSituacao, called below, needs a row selected in
    // both combos.
    if (d.origemId >= 0)
        gfCarregarComboRegistro(cboOrigem, rotulo(cboOrigem), QStringLiteral("Origem"), QStringLiteral("OrigemID"),
                                QStringLiteral("Descricao"), d.origemId);
    if (d.situacaoId >= 0) {
        // The list shows the code and its description; choosing it composes the code box.
        cboSituacao->limpar();
        // Without a description no row is added and the code is not composed, so the box keeps the
        // stored situacaoICMS.
        if (!d.descricaoSituacao.isEmpty()) {
            // The id is padded to at least two digits: 0 shows as "00" and 51 as "51", while a
            // three-digit 101 stays whole because rightJustified does not cut longer text.
            cboSituacao->adicionarItem(QString::number(d.situacaoId).rightJustified(2, QLatin1Char('0'))
                                           + QStringLiteral(" - ") + d.descricaoSituacao,
                                       d.situacaoId);
            cboSituacao->definirIndice(0);
            cboSituacao->definirTag(d.situacaoId);
            comporSituacao();
        }
    }
    habilitar({txtFCINumeroControle, txtFCIDataVerif, txtFCIHoraVerif, txtFCIPercCI}, r.fci);
    // Shows a stored choice without loading its table: the combo gets the text and the tag gets
    // the id, and the rows are fetched when the user opens the list. An empty description means no
    // choice, so the tag is left blank rather than holding an id with nothing to show for it.
    auto escolha = [](ui::Combo* c, long id, const QString& texto) {
        c->limpar();
        c->definirTag(texto.isEmpty() ? QString() : QString::number(id));
        c->definirTexto(texto);
    };
    escolha(cmbICMSModalidade, d.modalidadeBaseICMSId, d.descricaoModalidade);
    // A record without deferral leaves the four boxes blank instead of showing zeros, so it can be
    // told from a deferral whose amounts are 0.
    const bool diferido = d.diferimento();
    txtICMS_Diferido_ICMSOp->setText(diferido ? simples(d.icmsOperacao) : QString());
    txtICMS_Diferido_PercDif->setText(diferido ? simples(d.percentualDiferimento) : QString());
    txtICMS_Diferido_ICMSDif->setText(diferido ? simples(d.icmsDiferido) : QString());
    txtICMS_Diferido_ICMSDevido->setText(diferido ? simples(d.icmsDevido) : QString());
    for (const auto& [c, v] : camposDifal(d.difal)) c->setText(simples(v));
    txtCodigoCEST->definirTexto(d.cest);
    // Row numbers start at 0 and reasons at 1, so reason 7 selects row 6. A value outside 1 to 9
    // selects nothing, since the list has no row for it.
    cboICMSDesonerado->definirIndice(d.motivoDesoneracao >= 1 && d.motivoDesoneracao <= 9 ? int(d.motivoDesoneracao) - 1
                                                                                          : -1);
    // The tag follows the stored number and not the selected row: a reason of 12 shows no
    // selection yet keeps "12" in the tag, while 0 gives an empty tag.
    cboICMSDesonerado->definirTag(d.motivoDesoneracao > 0 ? QString::number(d.motivoDesoneracao) : QString());
    txtValorICMSDesonerado->setText(gfFormatarNumeroBrasil(d.icmsDesonerado, 2));
    escolha(cmbIPISitTributaria, d.tributacaoIPIId, d.descricaoIPI);
    escolha(cmbIPIEnq, d.tributacaoIPIEnqId, d.descricaoEnquadramento);
    habilitar({txtPercIPIDevolvido, txtValorIPIDevolvido}, r.devolucaoIPI);
    txtPercIPIDevolvido->setText(gfFormatarNumeroBrasil(d.percMercDevolucao, 2));
    txtValorIPIDevolvido->setText(gfFormatarNumeroBrasil(d.valorIPIDevolucao, 2));
    escolha(cmbPISSitTributaria, d.tributacaoPISId, d.descricaoPIS);
    escolha(cmbCOFINSSitTributaria, d.tributacaoCOFINSId, d.descricaoCOFINS);
    txtIPICodEnquadramento->setText(d.ipiCodigoEnquadramento);
    habilitar({txtAliquotaImpostos}, !r.semTransparencia);
    // Two cases look different here: under semTransparencia the box is blank and disabled, while a
    // record that just has no rate shows zero and can be filled in.
    txtAliquotaImpostos->setText(r.semTransparencia ? QString() : taxa(d.aliquotaImpostos.value_or(0)));
    mostrarValorImpostos(d.valorImpostos.value_or(0));
    txtMVAST->setText(taxa(d.margem));
    txtBaseST->setText(taxa(d.baseICMSST));
    txtICMSSubst->setText(taxa(d.valorICMSST));
    const QList<QWidget*> sn{txtSNBase, txtSNAliquota, txtSNValor, txtSNAliquotaICMS, txtSNValorICMS};
    const QList<QWidget*> pisCofins{txtPISBase,    txtPISAliquota,    txtPISValor,
                                    txtCOFINSBase, txtCOFINSAliquota, txtCOFINSValor};
    // The two groups exclude each other: a Simples Nacional record opens the SN boxes and closes
    // the normal PIS and COFINS ones, and any other record does the opposite.
    habilitar(sn, r.simplesNacional);
    habilitar(pisCofins, !r.simplesNacional);
    // Boxes of the closed group show "0,00" whatever the record holds. With simplesNacional set, a
    // stored pisBase of 500 is not displayed, so a base from the other regime does not appear
    // beside the SN values.
    auto ou = [&](bool mostrarValor, double v, QString (*formato)(double)) {
        return mostrarValor ? formato(v) : QStringLiteral("0,00");
    };
    txtSNBase->setText(ou(r.simplesNacional, d.snBase, valorDetalhes));
    txtSNAliquota->setText(ou(r.simplesNacional, d.snAliquota, taxa));
    txtSNValor->setText(ou(r.simplesNacional, d.snValor, valorDetalhes));
    txtSNAliquotaICMS->setText(ou(r.simplesNacional, d.snAliquotaICMS, taxa));
    txtSNValorICMS->setText(ou(r.simplesNacional, d.snValorICMS, valorDetalhes));
    txtPISBase->setText(ou(!r.simplesNacional, d.pisBase, valorDetalhes));
    txtPISAliquota->setText(ou(!r.simplesNacional, d.pisAliquota, taxa));
    txtPISValor->setText(ou(!r.simplesNacional, d.pisValor, valorDetalhes));
    txtCOFINSBase->setText(ou(!r.simplesNacional, d.cofinsBase, valorDetalhes));
    txtCOFINSAliquota->setText(ou(!r.simplesNacional, d.cofinsAliquota, taxa));
    txtCOFINSValor->setText(ou(!r.simplesNacional, d.cofinsValor, valorDetalhes));
    // The substitution trios are loaded too: a save writes what the boxes hold.
    txtPISBaseST->setText(valorDetalhes(d.pisBaseST));
    txtPISAliquotaST->setText(taxa(d.pisAliquotaST));
    txtPISValorST->setText(valorDetalhes(d.pisValorST));
    txtCOFINSBaseST->setText(valorDetalhes(d.cofinsBaseST));
    txtCOFINSAliquotaST->setText(taxa(d.cofinsAliquotaST));
    txtCOFINSValorST->setText(valorDetalhes(d.cofinsValorST));
    // The import values are optional in the record. An absent one gives an empty box, so it is not
    // mistaken for an import tax of zero.
    txtBaseCalculoII->setText(opcional(d.iiBase, valorDetalhes));
    txtDespAduaneiras->setText(opcional(d.iiDespAduaneiras, valorDetalhes));
    txtValorIOF->setText(opcional(d.iiIOF, valorDetalhes));
    txtValorII->setText(opcional(d.iiValor, valorDetalhes));
    txtFCINumeroControle->definirTexto(d.fciNumero);
    // An invalid date is turned into empty text explicitly, leaving the masked box unfilled when
    // the record has no verification date.
    txtFCIDataVerif->definirTexto(d.fciData.isValid() ? d.fciData.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtFCIHoraVerif->definirTexto(d.fciHora);
    txtFCIPercCI->setText(opcional(d.fciPercentual, taxa));
    txtnDraw->setText(d.nDraw);
    txtnRE->setText(d.nRE);
    txtchNFe->definirTexto(d.chNFe);
    // The quantity is shown as ordinary text and not with two fixed decimals, so 40 appears as
    // "40". The test before the dereference is required, because the value is optional.
    txtqExport->setText(d.qExport ? simples(*d.qExport) : QString());
    txtValorFrete->setText(valorDetalhes(d.frete));
    txtValorSeguro->setText(valorDetalhes(d.seguro));
    txtValorDesconto->setText(valorDetalhes(d.desconto));
    txtValorICMSZFM->setText(valorDetalhes(d.icmsZFM));
    txtValorOutrasDespesas->setText(valorDetalhes(d.outrasDespesas));
    txtPedidoCompra->setText(d.pedidoCompra);
    txtItemPedido->setText(d.itemPedido);
}
