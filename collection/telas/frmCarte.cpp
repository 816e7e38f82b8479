#include "collection/telas/frmCarte.h"

#include "collection/carteiras.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cobranca;

namespace {

double taxaDaCaixaCarteira(const ui::CaixaMascara* c)
{
    double v = 0;
    const QString t = c->texto().trimmed();
    if (!t.isEmpty()) gfLerNumeroBrasil(t, &v);
    return v;
}

// The interest rate keeps the places typed (0,033 % a day is not 0,03 %): two at least, five at
// most, the places the stored rate is written with.
constexpr int kCasasJurosCarteira = 5;

int casasDigitadasCarteira(const QString& texto)
{
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 0) return 2;
    QString decimais = texto.mid(virgula + 1).trimmed();
    while (decimais.endsWith(QLatin1Char('0'))) decimais.chop(1);
    return std::max(2, int(decimais.size()));
}

int casasDaTaxaCarteira(double taxa)
{
    int casas = 2;
    while (casas < kCasasJurosCarteira && gfArredondar(taxa, casas) != gfArredondar(taxa, kCasasJurosCarteira)) ++casas;
    return casas;
}

QString formatoTaxaCarteira(int casas) { return QStringLiteral("###,##0.") + QString(casas, QLatin1Char('0')); }

} // namespace

frmCarte::frmCarte(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCarte"));
    setWindowTitle(QStringLiteral("Carteiras de Cobrança"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblCarteira = ui::rotulo("lblCarteira", QStringLiteral("Carteira"), this);
    cmbCarteira = ui::lista("cmbCarteira", this);
    lblBanco = ui::rotulo("lblBanco", QStringLiteral("Banco"), this);
    cmbBanco = ui::lista("cmbBanco", this);
    chkExibir = ui::marca("chkExibir", QStringLiteral("Exibir esta Carteira na tela de Emissão de Boletos"), this);
    lblLocal = ui::rotulo("lblLocal", QStringLiteral("Local de Pagamento"), this);
    txtLocal = ui::caixa("txtLocal", this, 150);
    lblEspecie = ui::rotulo("lblEspecie", QStringLiteral("Espécie do Documento"), this);
    txtEspecie = ui::caixa("txtEspecie", this, 10);
    lblAceite = ui::rotulo("lblAceite", QStringLiteral("Aceite"), this);
    cmbAceite = ui::lista("cmbAceite", this);
    lblDiasRecebimento =
        ui::rotulo("lblDiasRecebimento", QStringLiteral("Dias para o Recebimento após o Vencimento"), this);
    txtDiasRecebimento = ui::caixa("txtDiasRecebimento", this, 9);
    lblMulta = ui::rotulo("lblMulta", QStringLiteral("Multa (%)"), this);
    txtMulta = ui::criar<ui::CaixaMascara>("txtMulta", this);
    txtMulta->definirFormato(QStringLiteral("##0.00"));
    txtMulta->setAlignment(Qt::AlignRight);
    lblJuros = ui::rotulo("lblJuros", QStringLiteral("Juros ao Dia (%)"), this);
    txtJuros = ui::criar<ui::CaixaMascara>("txtJuros", this);
    txtJuros->definirFormato(formatoTaxaCarteira(2));
    txtJuros->setAlignment(Qt::AlignRight);
    g->addWidget(lblCarteira, 0, 0);
    g->addWidget(cmbCarteira, 0, 1);
    g->addWidget(lblBanco, 0, 2);
    g->addWidget(cmbBanco, 0, 3);
    g->addWidget(chkExibir, 1, 0, 1, 4);
    g->addWidget(lblLocal, 2, 0);
    g->addWidget(txtLocal, 2, 1, 1, 3);
    g->addWidget(lblEspecie, 3, 0);
    g->addWidget(txtEspecie, 3, 1);
    g->addWidget(lblAceite, 3, 2);
    g->addWidget(cmbAceite, 3, 3);
    g->addWidget(lblDiasRecebimento, 4, 0);
    g->addWidget(txtDiasRecebimento, 4, 1);
    g->addWidget(lblMulta, 5, 0);
    g->addWidget(txtMulta, 5, 1);
    g->addWidget(lblJuros, 5, 2);
    g->addWidget(txtJuros, 5, 3);
    principal->addLayout(g);

    QGridLayout* gi = nullptr;
    fraInstrucoes = ui::molduraGrade("fraInstrucoes", QStringLiteral("Instruções para o Caixa recebedor"), this, gi);
    for (int i = 0; i < 6; ++i) {
        QLineEdit* t = ui::caixa("txtObservacao", this, 150);
        t->setObjectName(QStringLiteral("txtObservacao%1").arg(i));
        gi->addWidget(new QLabel(QStringLiteral("Mensagem %1").arg(i + 1), fraInstrucoes), i, 0);
        gi->addWidget(t, i, 1);
        txtObservacao << t;
    }
    principal->addWidget(fraInstrucoes);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));

    connect(cmbCarteira, &ui::Combo::clique, this, [this] { mfMontar(); });
    connect(txtJuros, &QLineEdit::textEdited, this,
            [this](const QString& t) { txtJuros->definirFormato(formatoTaxaCarteira(casasDigitadasCarteira(t))); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        mfLimpar();
        cmbCarteira->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBanco, cmbCarteira, cmbAceite, txtLocal, txtEspecie,
                                                      txtDiasRecebimento, txtMulta, txtJuros})
        ui::enterPressiona(w, btnGravar);
    for (QLineEdit* t : txtObservacao) {
        ui::enterPressiona(t, btnGravar);
        ui::selecionarAoFocar(t);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtLocal, txtEspecie, txtDiasRecebimento, txtMulta, txtJuros})
        ui::selecionarAoFocar(w);
}

qint16 frmCarte::permissao() const { return qint16(tag().toInt()); }

void frmCarte::aoCarregar()
{
    gfCentralizarFormulario(this);
    cmbCarteira->limpar();
    for (const auto& [id, codigo] : gfListarCarteiras()) cmbCarteira->adicionarItem(codigo, id);
    gfMontarComboPessoaFixa(cmbBanco, lblBanco, QStringLiteral("7"), false, false);
    cmbAceite->adicionarItem(QStringLiteral("Sim"));
    cmbAceite->adicionarItem(QStringLiteral("Não"));
    mfLimpar();
}

bool frmCarte::mfLimpar()
{
    btnGravar->setEnabled(false);
    cmbCarteira->definirIndice(-1);
    cmbBanco->definirIndice(-1);
    cmbAceite->definirIndice(-1);
    chkExibir->setChecked(false);
    for (QLineEdit* t : {txtLocal, txtEspecie, txtDiasRecebimento}) t->clear();
    txtMulta->definirTexto(QString());
    txtJuros->definirTexto(QString());
    for (QLineEdit* t : txtObservacao) t->clear();
    return true;
}

bool frmCarte::mfMontar()
{
    if (cmbCarteira->indice() < 0) return true;
    const std::optional<Carteira> c = gfLerCarteira(cmbCarteira->dadoSelecionado());
    if (!c) return true;
    btnGravar->setEnabled(true);
    cmbBanco->definirIndice(-1);
    if (c->bancoID > 0) gfPosicionarComboFixa(cmbBanco, c->bancoID);
    chkExibir->setChecked(c->exibir);
    txtLocal->setText(c->localPagamento);
    txtEspecie->setText(c->especieDocumento);
    cmbAceite->definirIndice(c->aceite ? 0 : 1);
    txtDiasRecebimento->setText(c->diasRecebimento);
    txtMulta->definirTexto(gfFormatarNumeroBrasil(c->taxaMulta, 2));
    const int casas = casasDaTaxaCarteira(c->taxaJurosDia);
    txtJuros->definirFormato(formatoTaxaCarteira(casas));
    txtJuros->definirTexto(gfFormatarNumeroBrasil(c->taxaJurosDia, casas));
    for (int i = 0; i < txtObservacao.size(); ++i) txtObservacao[i]->setText(c->observacoes.value(i));
    return true;
}

bool frmCarte::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoVazio(cmbBanco, lblBanco, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtLocal, lblLocal, n)) return false;
    const std::pair<QWidget*, QWidget*> numericos[] = {{txtDiasRecebimento, lblDiasRecebimento},
                                                       {txtMulta, lblMulta},
                                                       {txtJuros, lblJuros}};
    for (const auto& [campo, rotulo] : numericos)
        if (!gfConsistirCampoObrigatorio(campo, rotulo, n) || !gfConsistirCampoNumerico(campo, rotulo, n)) return false;
    if (casasDigitadasCarteira(txtJuros->texto()) > kCasasJurosCarteira)
        return gfMarcarFalhaCampo(txtJuros, lblJuros, n,
                                  QStringLiteral("O campo \"Juros ao Dia (%)\" aceita até %1 casas decimais.")
                                      .arg(kCasasJurosCarteira));
    return true;
}

bool frmCarte::mfAlterar()
{
    Carteira c;
    c.id = cmbCarteira->dadoSelecionado();
    c.bancoID = cmbBanco->indice() >= 0 ? cmbBanco->dadoSelecionado() : 0;
    c.exibir = chkExibir->isChecked();
    c.localPagamento = txtLocal->text().trimmed();
    c.especieDocumento = txtEspecie->text().trimmed();
    c.aceite = cmbAceite->indice() == 0;
    c.diasRecebimento = txtDiasRecebimento->text().trimmed();
    c.taxaMulta = taxaDaCaixaCarteira(txtMulta);
    c.taxaJurosDia = taxaDaCaixaCarteira(txtJuros);
    for (QLineEdit* t : txtObservacao) c.observacoes << t->text().trimmed();
    return comum::mostrarResultado(gfGravarCarteira(c, permissao()), this);
}

void frmCarte::gravar()
{
    if (cmbCarteira->indice() < 0) return;
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (mfAlterar()) cmbCarteira->setFocus();
}
