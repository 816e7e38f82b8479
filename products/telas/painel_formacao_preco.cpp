/*
 * Builds the price-formation worksheet and moves its texts between the widgets and a
 * FormacaoPreco. While the user types, derivar keeps each rate and its value in step; gravar then
 * reads the sheet, has it calculated, shows the results, and stores it after the checks and a
 * confirmation. The panel knows its product, the permission and the price update through callbacks
 * that its owner sets. ler and mostrar list the same fields separately, so a new field has to be
 * added to both.
 */
#include "products/telas/painel_formacao_preco.h"

#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "products/telas/apoio_telas.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace produtos::telas {

namespace {

// Takes columns 0 and 1 of the row for legend and field, which leaves column 2 free for the rate
// boxes of section A.
QLineEdit* campoFormacao(QGridLayout* g, int linha, QWidget* pai, const char* nome, const char* rotulo,
                         const char* legenda)
{
    auto* c = ui::caixa(nome, pai, 18);
    c->setAlignment(Qt::AlignRight);
    g->addWidget(ui::rotulo(rotulo, QString::fromUtf8(legenda), pai), linha, 0);
    g->addWidget(c, linha, 1);
    return c;
}

// Results are shown in labels, so the user cannot type over them; ler reads them back from there.
QLabel* resultadoFormacao(QGridLayout* g, int linha, int coluna, QWidget* pai, const char* nome,
                          const char* legenda)
{
    auto* p = ui::painel(nome, pai, Qt::AlignRight | Qt::AlignVCenter, 90);
    g->addWidget(ui::rotulo("", QString::fromUtf8(legenda), pai), linha, coluna);
    g->addWidget(p, linha, coluna + 1);
    return p;
}

} // namespace

PainelFormacaoPreco::PainelFormacaoPreco(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("PainelFormacaoPreco"));
    auto* principal = new QGridLayout(this);
    // molduraGrade hands back the grid of the new frame through this pointer, so the frame must be
    // created before any field is placed in it. The other sections work the same way.
    QGridLayout* ga = nullptr;
    QGroupBox* fraA =
        ui::molduraGrade("fraA", QStringLiteral("A - Calculo do Custo do  Produto por Unidade"), this, ga);
    txtAValorCompra = campoFormacao(ga, 0, fraA, "txtAValorCompra", "lblAValorCompra", "Valor da Compra");
    txtAValorIPI = campoFormacao(ga, 1, fraA, "txtAValorIPI", "lblAValorIPI", "IPI  (+)");
    // The rate is created after its value, and Qt takes the default tab order from creation order:
    // Tab goes from the value to the rate beside it.
    txtAIPI = ui::caixa("txtAIPI", fraA, 8);
    ga->addWidget(txtAIPI, 1, 2);
    txtAValorICMS = campoFormacao(ga, 2, fraA, "txtAValorICMS", "lblAValorICMS", "Crédito do ICMS (-)");
    txtAICMS = ui::caixa("txtAICMS", fraA, 8);
    ga->addWidget(txtAICMS, 2, 2);
    txtAFrete = campoFormacao(ga, 3, fraA, "txtAFrete", "lblAFrete", "Frete s/ Compras");
    txtAValorICMSFrete =
        campoFormacao(ga, 4, fraA, "txtAValorICMSFrete", "lblAValorICMSFrete", "Crédito do ICMS s/ Frete (-)");
    txtAICMSFrete = ui::caixa("txtAICMSFrete", fraA, 8);
    ga->addWidget(txtAICMSFrete, 4, 2);
    txtAOutrosCustos = campoFormacao(ga, 5, fraA, "txtAOutrosCustos", "lblAOutrosCustos", "Outros Custos (+)");
    lblATotalCompra = resultadoFormacao(ga, 6, 0, fraA, "lblATotalCompra", "Valor Total da Compra");
    lblACustoTotal = resultadoFormacao(ga, 7, 0, fraA, "lblACustoTotal", "Custo total do Produto");
    // Spans two rows, as section D does, so that the shorter B and C can stack between them.
    principal->addWidget(fraA, 0, 0, 2, 1);

    QGridLayout* gb = nullptr;
    QGroupBox* fraB =
        ui::molduraGrade("fraB", QStringLiteral("B - Apuração dos Custos Fixos Mensais (Atualizados)"), this, gb);
    txtBCustoFixo =
        campoFormacao(gb, 0, fraB, "txtBCustoFixo", "lblBCustoFixo", "Total dos Custos Fixos Mensais  R$");
    principal->addWidget(fraB, 0, 1);
    QGridLayout* gc = nullptr;
    QGroupBox* fraC =
        ui::molduraGrade("fraC", QStringLiteral("C - Vendas Médias Mensais (Atualizados)"), this, gc);
    txCCustoFixo =
        campoFormacao(gc, 0, fraC, "txCCustoFixo", "lblCCustoFixo", "Total de Venda do Produto         R$");
    principal->addWidget(fraC, 1, 1);

    QGridLayout* gd = nullptr;
    QGroupBox* fraD =
        ui::molduraGrade("fraD", QStringLiteral("D - Incidências sobre o Preço de Venda (%)"), this, gd);
    lblDCustoFixo = resultadoFormacao(gd, 0, 0, fraD, "lblDCustoFixo", "Custo Fixo sobre Venda Mensais");
    txtDIPI = campoFormacao(gd, 1, fraD, "txtDIPI", "lblDIPI", "Debito do IPI s/ Vendas");
    txtDICMS = campoFormacao(gd, 2, fraD, "txtDICMS", "lblDICMS", "Debito do ICMS s/ Vendas");
    txtDSimples = campoFormacao(gd, 3, fraD, "txtDSimples", "lblDSimples", "Simples Federal/Nacional");
    txtDComissao = campoFormacao(gd, 4, fraD, "txtDComissao", "lblDComissao", "Comissões s/ Vendas");
    txtDFrete = campoFormacao(gd, 5, fraD, "txtDFrete", "lblDFrete", "Frete s/ Vendas");
    txtDEncargos = campoFormacao(gd, 6, fraD, "txtDEncargos", "lblDEncargos", "Custo Financeiro s/ Vendas");
    txtDLucro = campoFormacao(gd, 7, fraD, "txtDLucro", "lblDLucro", "Lucro Desejado sobre Vendas");
    lblDTotal = resultadoFormacao(gd, 8, 0, fraD, "lblDTotal", "Total  das Incidências (D)");
    principal->addWidget(fraD, 0, 2, 2, 1);

    QGridLayout* ge = nullptr;
    QGroupBox* fraE = ui::molduraGrade("fraE", QStringLiteral("E - Cálculo do Mark Up"), this, ge);
    // By the formulas in the two legends, a total D of 35 gives a divisor of (100 - 35) / 100 =
    // 0.65 and a multiplier of (100 / 0.65) / 100, about 1.54.
    lblEDivisor =
        resultadoFormacao(ge, 0, 0, fraE, "lblEDivisor", "E1- Mark Up Divisor           (100 - D) / 100");
    lblEMultiplicador =
        resultadoFormacao(ge, 1, 0, fraE, "lblEMultiplicador", "Mark Up Multiplicador      (100 / E1) / 100");
    principal->addWidget(fraE, 2, 0);
    QGridLayout* gf = nullptr;
    QGroupBox* fraF = ui::molduraGrade("fraF", QStringLiteral("F - Cálculo do Preço de Venda"), this, gf);
    lblFPrecoVenda = resultadoFormacao(gf, 0, 0, fraF, "lblFPrecoVenda", "Preço de Venda Calculado");
    txtFPrecoPraticado = campoFormacao(gf, 1, fraF, "txtFPrecoPraticado", "lblFPrecoPraticado",
                                       "Preço de venda a ser Praticado  (Decisão)");
    // The user cannot edit this field: its text comes from mostrarPrecoPraticado or from gravar
    // once the product's price has been updated.
    txtFPrecoPraticado->setReadOnly(true);
    principal->addWidget(fraF, 2, 1, 1, 2);
    btnGravarFormacaoPreco = ui::botao("btnGravarFormacaoPreco", QStringLiteral("&Gravar"), this);
    btnSairFormacaoPreco = ui::botao("btnSairFormacaoPreco", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravarFormacaoPreco, btnSairFormacaoPreco}), 3, 0, 1, 3);

    // Must run after every field has been created, because findChildren sees just the children
    // that exist at this moment. A field added above is wired without further code.
    for (QLineEdit* c : findChildren<QLineEdit*>()) {
        // The practised price takes no input, so it needs neither the derivation nor the save on
        // Return.
        if (c == txtFPrecoPraticado) continue;
        c->installEventFilter(this);
        connect(c, &QLineEdit::editingFinished, this, [this, c] { derivar(c); });
        // Return in a field acts as the save button and respects its enabled state, so disabling
        // the button also blocks the keyboard path.
        connect(c, &QLineEdit::returnPressed, this, [this] {
            if (btnGravarFormacaoPreco->isEnabled()) btnGravarFormacaoPreco->click();
        });
    }
    connect(btnGravarFormacaoPreco, &QPushButton::clicked, this, &PainelFormacaoPreco::gravar);
    connect(btnSairFormacaoPreco, &QPushButton::clicked, this, &PainelFormacaoPreco::sair);
}

// Sees the events of the fields before the fields themselves do. It ends in the base class, which
// does not consume the event, so the field still receives its focus normally.
bool PainelFormacaoPreco::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Entering a rate empties its value: leaving it derives the value again.
        if (o == txtAIPI) txtAValorIPI->clear();
        if (o == txtAICMS) txtAValorICMS->clear();
        if (o == txtAICMSFrete) txtAValorICMSFrete->clear();
        // Selects the whole text so that typing replaces it.
        if (auto* c = qobject_cast<QLineEdit*>(o)) c->selectAll();
    }
    return QWidget::eventFilter(o, e);
}

// Runs when a field is left. Leaving txtAICMS, for example, matches the third row below: its rate
// and the purchase value give the text of txtAValorICMS. A field outside the first column, such as
// txtAOutrosCustos, just has an empty text replaced by a zero.
void PainelFormacaoPreco::derivar(QLineEdit* poSaida)
{
    // Done before the lookup, so the conversions below receive "0,00" instead of an empty text.
    if (poSaida->text().trimmed().isEmpty()) poSaida->setText(QStringLiteral("0,00"));
    // Each pair is listed once per direction, and daAliquota tells which conversion applies. The
    // base is the purchase value, except for the ICMS on freight, which is taken on the freight.
    const struct {
        QLineEdit* saida;
        QLineEdit* outro;
        QLineEdit* base;
        bool daAliquota;
    } pares[] = {{txtAIPI, txtAValorIPI, txtAValorCompra, true},
                 {txtAValorIPI, txtAIPI, txtAValorCompra, false},
                 {txtAICMS, txtAValorICMS, txtAValorCompra, true},
                 {txtAValorICMS, txtAICMS, txtAValorCompra, false},
                 {txtAICMSFrete, txtAValorICMSFrete, txtAFrete, true},
                 {txtAValorICMSFrete, txtAICMSFrete, txtAFrete, false}};
    for (const auto& p : pares) {
        if (p.saida != poSaida) continue;
        // No result means that the partner keeps its text. For a rate just entered, that text is
        // the empty one eventFilter left.
        const std::optional<QString> r = p.daAliquota ? valorDaAliquota(p.saida->text(), p.base->text())
                                                      : aliquotaDoValor(p.saida->text(), p.base->text());
        if (r) p.outro->setText(*r);
    }
}

// Copies the texts as they stand on screen, without parsing them; calcularFormacaoPreco works on
// those texts.
FormacaoPreco PainelFormacaoPreco::ler() const
{
    FormacaoPreco f;
    // Pointers to members tie each FormacaoPreco text to its widget, so one loop copies them all.
    // A wrong pairing would still compile, since every member here is a QString.
    const std::pair<QString FormacaoPreco::*, QLineEdit*> campos[] =
        {{&FormacaoPreco::valorCompra, txtAValorCompra},
         {&FormacaoPreco::aliquotaIPI, txtAIPI},
         {&FormacaoPreco::valorIPI, txtAValorIPI},
         {&FormacaoPreco::aliquotaICMS, txtAICMS},
         {&FormacaoPreco::valorICMS, txtAValorICMS},
         {&FormacaoPreco::frete, txtAFrete},
         {&FormacaoPreco::aliquotaICMSFrete, txtAICMSFrete},
         {&FormacaoPreco::valorICMSFrete, txtAValorICMSFrete},
         {&FormacaoPreco::outrosCustos, txtAOutrosCustos},
         {&FormacaoPreco::custosFixos, txtBCustoFixo},
         {&FormacaoPreco::vendasMensais, txCCustoFixo},
         {&FormacaoPreco::dIPI, txtDIPI},
         {&FormacaoPreco::dICMS, txtDICMS},
         {&FormacaoPreco::dSimples, txtDSimples},
         {&FormacaoPreco::dComissao, txtDComissao},
         {&FormacaoPreco::dFrete, txtDFrete},
         {&FormacaoPreco::dEncargos, txtDEncargos},
         {&FormacaoPreco::dLucro, txtDLucro}};
    for (const auto& [membro, campo] : campos) f.*membro = campo->text();
    // The previous results are read too, so the structure mirrors the whole sheet before it is
    // calculated again.
    const std::pair<QString FormacaoPreco::*, QLabel*> resultados[] =
        {{&FormacaoPreco::totalCompra, lblATotalCompra},  {&FormacaoPreco::custoTotal, lblACustoTotal},
         {&FormacaoPreco::custoFixoVenda, lblDCustoFixo}, {&FormacaoPreco::totalIncidencias, lblDTotal},
         {&FormacaoPreco::divisor, lblEDivisor},          {&FormacaoPreco::multiplicador, lblEMultiplicador},
         {&FormacaoPreco::precoCalculado, lblFPrecoVenda}};
    for (const auto& [membro, rotulo] : resultados) f.*membro = rotulo->text();
    return f;
}

// setText does not emit editingFinished, so filling the fields here does not start derivar, and a
// stored rate and value appear exactly as given. The practised price is not part of the sheet and
// stays untouched.
void PainelFormacaoPreco::mostrar(const FormacaoPreco& f)
{
    const std::pair<QLineEdit*, QString> campos[] = {{txtAValorCompra, f.valorCompra},
                                                     {txtAIPI, f.aliquotaIPI},
                                                     {txtAValorIPI, f.valorIPI},
                                                     {txtAICMS, f.aliquotaICMS},
                                                     {txtAValorICMS, f.valorICMS},
                                                     {txtAFrete, f.frete},
                                                     {txtAICMSFrete, f.aliquotaICMSFrete},
                                                     {txtAValorICMSFrete, f.valorICMSFrete},
                                                     {txtAOutrosCustos, f.outrosCustos},
                                                     {txtBCustoFixo, f.custosFixos},
                                                     {txCCustoFixo, f.vendasMensais},
                                                     {txtDIPI, f.dIPI},
                                                     {txtDICMS, f.dICMS},
                                                     {txtDSimples, f.dSimples},
                                                     {txtDComissao, f.dComissao},
                                                     {txtDFrete, f.dFrete},
                                                     {txtDEncargos, f.dEncargos},
                                                     {txtDLucro, f.dLucro}};
    for (const auto& [campo, texto] : campos) campo->setText(texto);
    const std::pair<QLabel*, QString> resultados[] = {{lblATotalCompra, f.totalCompra},
                                                      {lblACustoTotal, f.custoTotal},
                                                      {lblDCustoFixo, f.custoFixoVenda},
                                                      {lblDTotal, f.totalIncidencias},
                                                      {lblEDivisor, f.divisor},
                                                      {lblEMultiplicador, f.multiplicador},
                                                      {lblFPrecoVenda, f.precoCalculado}};
    for (const auto& [rotulo, texto] : resultados) rotulo->setText(texto);
}

void PainelFormacaoPreco::msLimparFormatacaoPreco()
{
    // Unlike the loop in the constructor, this one includes the practised price.
    for (QLineEdit* c : findChildren<QLineEdit*>()) c->clear();
    // The result labels are named one by one because the legends are QLabels too; clearing every
    // QLabel found would wipe the captions.
    for (QLabel* l : {lblATotalCompra, lblACustoTotal, lblDCustoFixo, lblDTotal, lblEDivisor, lblEMultiplicador,
                      lblFPrecoVenda})
        l->clear();
}

void PainelFormacaoPreco::msMontarFormatacaoPreco(long plProdutoID)
{
    // With no stored sheet nothing is written, so the fields keep what they had. A caller moving
    // to another product should call msLimparFormatacaoPreco first, or the previous sheet may
    // remain on screen.
    if (const auto f = lerFormacaoPreco(plProdutoID)) mostrar(*f);
}

void PainelFormacaoPreco::mostrarPrecoPraticado(const QString& psValor) { txtFPrecoPraticado->setText(psValor); }

// The order matters: calculate and show, check, confirm, store, and then offer the price to the
// product. Each return leaves the steps already done in place.
void PainelFormacaoPreco::gravar()
{
    ui::CursorOcupado ocupado;
    FormacaoPreco f = ler();
    const Checagem falha = calcularFormacaoPreco(f);
    // Shown before the check is judged, so the user sees the state of the sheet even when the
    // calculation reports a failure.
    mostrar(f);
    if (!aprovar(window(), falha)) return;
    // Without a callback or a product the method stops here with the results on screen, so the
    // sheet can be calculated with no product chosen.
    const long id = produto ? produto() : 0;
    if (id <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação dos dados ?"))) return;
    // Without a permission callback the save is asked for with permission 0. A save that does not
    // succeed ends here, before the price question.
    if (!comum::mostrarResultado(gravarFormacaoPreco(id, f, permissao ? permissao() : 0), window())) return;
    // Answering no keeps the sheet that was just stored and leaves the sale value as it was.
    if (!gfConfirmar(QStringLiteral("Deseja atualizar o valor unitário de venda ?"))) return;
    // The practised price follows the calculated one once the callback reports success, so the
    // field does not show a price the product did not receive.
    if (aoAtualizarPreco && aoAtualizarPreco(f.precoCalculado)) txtFPrecoPraticado->setText(f.precoCalculado);
}

} // namespace produtos::telas
