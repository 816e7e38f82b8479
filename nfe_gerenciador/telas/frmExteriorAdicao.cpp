#include "nfe_gerenciador/telas/frmExteriorAdicao.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "nfe_gerenciador/importacao_nfe.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

double numeroAdicao(const QString& t)
{
    double v = 0;
    return gfLerNumeroBrasil(t.trimmed(), &v) ? v : 0;
}

bool perguntarAdicao(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

QLineEdit* linhaAdicao(QGridLayout* g, int l, QLabel* rotulo, QLineEdit* campo)
{
    g->addWidget(rotulo, l, 0);
    g->addWidget(campo, l, 1);
    return campo;
}

} // namespace

frmExteriorAdicao::frmExteriorAdicao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmExteriorAdicao"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Adições da DI"));
    auto* l = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    lblTransacaoExterioId = ui::rotulo("lblTransacaoExterioId", {}, this);
    lblNumero = ui::rotulo("lblNumero", {}, this);
    lblDataDeclaracao = ui::rotulo("lblDataDeclaracao", {}, this);
    lblCodigoExportacao = ui::rotulo("lblCodigoExportacao", {}, this);
    lblTransacaoExterioAdicaoId = ui::rotulo("lblTransacaoExterioAdicaoId", {}, this);
    lblTransacaoExterioAdicaoId->setVisible(false);
    const std::pair<const char*, QLabel*> cabecalho[] = {{"D.I.", lblNumero},
                                                         {"Data", lblDataDeclaracao},
                                                         {"Exportador", lblCodigoExportacao},
                                                         {"Id", lblTransacaoExterioId}};
    int i = 0;
    for (const auto& [texto, rotulo] : cabecalho) {
        cab->addWidget(new QLabel(QString::fromUtf8(texto), this), i / 2, (i % 2) * 2);
        cab->addWidget(rotulo, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    l->addLayout(cab);
    lblMaximo = ui::rotulo("lblMaximo", QStringLiteral("(Máximo 100)"), this);
    l->addWidget(lblMaximo);
    auto* g = new QGridLayout;
    lblNumeroAdicao = ui::rotulo("lblNumeroAdicao", QStringLiteral("Numero da Adição"), this);
    txtNumeroAdicao = linhaAdicao(g, 0, lblNumeroAdicao, ui::caixa("txtNumeroAdicao", this, 10));
    lblValorDesconto = ui::rotulo("lblValorDesconto", QStringLiteral("Valor do Desconto do Item"), this);
    txtValorDesconto = linhaAdicao(g, 1, lblValorDesconto, ui::caixa("txtValorDesconto", this, 15));
    lblCodigoFabricante = ui::rotulo("lblCodigoFabricante", QStringLiteral("Código do Fabricante Estrangeiro"), this);
    txtCodigoFabricante = linhaAdicao(g, 2, lblCodigoFabricante, ui::caixa("txtCodigoFabricante", this, 60));
    lblDrawback = ui::rotulo("lblDrawback", QStringLiteral("Número do ato concessório de Drawback"), this);
    txtDrawback = linhaAdicao(g, 3, lblDrawback, ui::caixa("txtDrawback", this, 11));
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    btnGravarDeclaracao = ui::botao("btnGravarDeclaracao", QStringLiteral("&Gravar"), this);
    btnLimparDeclaracao = ui::botao("btnLimparDeclaracao", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btnGravarDeclaracao, btnLimparDeclaracao, btnSair}) b->addWidget(p);
    l->addLayout(b);
    for (QLineEdit* e : {txtNumeroAdicao, txtValorDesconto, txtCodigoFabricante, txtDrawback})
        connect(e, &QLineEdit::returnPressed, btnGravarDeclaracao, &QPushButton::click);
    connect(btnGravarDeclaracao, &QPushButton::clicked, this, &frmExteriorAdicao::msGravar);
    connect(btnLimparDeclaracao, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtNumeroAdicao);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmExteriorAdicao::prepararAdicao(long plDeclaracaoID, const QString& psNumero, const QString& psData,
                                       const QString& psExportador, long plAdicaoID)
{
    lblTransacaoExterioId->setText(QString::number(plDeclaracaoID));
    lblNumero->setText(psNumero);
    lblDataDeclaracao->setText(psData);
    lblCodigoExportacao->setText(psExportador);
    adicao_ = plAdicaoID;
    preparada_ = true;
}

void frmExteriorAdicao::aoAtivar()
{
    // Prepared once per showing: a later activation keeps what is on screen.
    if (!preparada_) return;
    preparada_ = false;
    if (adicao_ > 0) {
        const std::optional<AdicaoImportacao> a = mfLerAdicao(adicao_);
        if (a) {
            lblTransacaoExterioAdicaoId->setText(QString::number(a->id));
            txtNumeroAdicao->setText(a->numeroAdicao);
            txtValorDesconto->setText(gfFormatarNumeroBrasil(a->valorDesconto, 2));
            txtCodigoFabricante->setText(a->codigoFabricante);
            txtDrawback->setText(QString::number(a->nDraw));
        }
    } else {
        msLimpar();
        txtCodigoFabricante->setText(lblCodigoExportacao->text());
    }
}

void frmExteriorAdicao::msLimpar()
{
    txtNumeroAdicao->clear();
    txtValorDesconto->setText(QStringLiteral("0,00"));
    txtCodigoFabricante->clear();
    txtDrawback->clear();
    lblTransacaoExterioAdicaoId->clear();
}

void frmExteriorAdicao::msGravar()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtNumeroAdicao, lblNumeroAdicao, n)
        || !gfConsistirCampoNumerico(txtNumeroAdicao, lblNumeroAdicao, n)
        || !gfConsistirCampoObrigatorio(txtValorDesconto, lblValorDesconto, n)
        || !gfConsistirCampoNumerico(txtValorDesconto, lblValorDesconto, n)
        || !gfConsistirCampoObrigatorio(txtCodigoFabricante, lblCodigoFabricante, n)
        || !gfConsistirCampoNumerico(txtCodigoFabricante, lblCodigoFabricante, n)
        || (!txtDrawback->text().trimmed().isEmpty() && !gfConsistirCampoNumerico(txtDrawback, lblDrawback, n)))
        return;
    AdicaoImportacao a;
    a.id = lblTransacaoExterioAdicaoId->text().toLong();
    a.declaracaoId = lblTransacaoExterioId->text().toLong();
    a.numeroAdicao = txtNumeroAdicao->text().trimmed();
    a.valorDesconto = numeroAdicao(txtValorDesconto->text());
    a.codigoFabricante = txtCodigoFabricante->text().trimmed();
    a.nDraw = txtDrawback->text().trimmed().toLong();
    if (!perguntarAdicao(QStringLiteral("Confirma a gravação ?"))) return;
    ui::CursorOcupado cursor;
    const comum::Resultado r = mfGravarAdicao(a);
    if (!r.ok && r.campo == QLatin1String("txtNumeroAdicao")) {
        gfMarcarFalhaCampo(txtNumeroAdicao, lblNumeroAdicao, n, r.mensagem);
        return;
    }
    gfMarcarCampoCorreto(lblNumeroAdicao);
    if (comum::mostrarResultado(r, this)) lblTransacaoExterioAdicaoId->setText(QString::number(a.id));
    ui::focarSePuder(txtNumeroAdicao);
}
