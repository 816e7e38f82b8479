#include "nfe_gerenciador/telas/frmNFeCCeTransmitir.h"

#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/cce_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/tag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;
using namespace nfe::telas;

namespace {
void colorir(QLabel* l, const char* cor) { l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor))); }

void marcar(const Etapas& e, int i, EtapaCCe etapa)
{
    e.ok[i]->setVisible(etapa == EtapaCCe::Ok);
    e.erro[i]->setVisible(etapa == EtapaCCe::Erro);
}
} // namespace

frmNFeCCeTransmitir::frmNFeCCeTransmitir(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeCCeTransmitir"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Transmissão  [Carta de Correção Eletrônica]"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblCabecalho", QStringLiteral("Transmitindo a CCe a SEFAZ"), this));
    auto* dados = new QGridLayout;
    const std::pair<QLabel**, std::pair<const char*, const char*>> campos[] =
        {{&panNFe, {"panNFe", "Nro. NFe :"}},
         {&panNFeChave, {"panNFeChave", "Chave NFe :"}},
         {&panDataAutorizacao, {"panDataAutorizacao", "Data Aut.:"}},
         {&panData, {"panData", "Data/Hora :"}},
         {&panHora, {"panHora", ""}},
         {&panSeq, {"panSeq", "Sequência:"}},
         {&lblDestinatario, {"lblDestinatario", ""}},
         {&panIDTransacao, {"panIDTransacao", "ID Transação :"}},
         {&panFuso, {"panFuso", "Fuso:"}}};
    int linha = 0;
    for (const auto& [campo, textos] : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(textos.second), this), linha / 3, (linha % 3) * 2);
        *campo = nfe::telas::painel(textos.first, this);
        dados->addWidget(*campo, linha / 3, (linha % 3) * 2 + 1);
        ++linha;
    }
    l->addLayout(dados);
    auto* grade = new QGridLayout;
    etapas = criarEtapas(
        this, grade,
        {QStringLiteral("Tranmistindos a Carta de Correção Eletrônica a SEFAZ do contribuinte ............"),
         QStringLiteral("Enviando arquivo XML da CCe da NFe ao email do destinatário ......................."),
         QStringLiteral(
             "Gerando a CCe em arquivo PDF ........................................................................")},
        true);
    l->addLayout(grade);
    panRetorno = areaResposta("panRetorno", this);
    l->addWidget(panRetorno, 1);
    auto* quadro = ui::moldura("fraRetorno", QStringLiteral("Retorno da solicitação"), this);
    panRetornoA = ui::empilhar(ui::rotulo("panRetornoA", {}, quadro));
    panRetornoA->setWordWrap(true);
    l->addWidget(quadro);
    auto* botoes = new QHBoxLayout;
    btnRetornar = ui::botao("btnRetornar", QStringLiteral("         &Retornar >>>"), this);
    botoes->addStretch();
    botoes->addWidget(btnRetornar);
    l->addLayout(botoes);
    connect(btnRetornar, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNFeCCeTransmitir::aoCarregar()
{
    gfCentralizarFormulario(this);
    etapas.esconder();
}

void frmNFeCCeTransmitir::aoAtivar()
{
    // One letter per showing: a second sending would be a duplicate event.
    if (transmitido_) return;
    transmitido_ = true;
    msTransmitirCCe();
}

void frmNFeCCeTransmitir::msTransmitirCCe()
{
    ui::CursorOcupado cursor;
    gbRetorno = false;
    etapas.esconder();
    panRetornoA->setText(QStringLiteral("Processamento iniciado. Aguarde..."));
    colorir(panRetornoA, "blue");
    PedidoCCe p;
    p.transacaoId = panIDTransacao->text().toLong();
    p.numero = panNFe->text();
    p.chave = panNFeChave->text().trimmed();
    p.destinatario = lblDestinatario->text();
    p.serie = ui::tag(panNFe);
    p.dataTransacao = QDate::fromString(panDataAutorizacao->text(), QStringLiteral("dd/MM/yyyy"));
    p.dataEvento = QDate::fromString(panData->text(), QStringLiteral("dd/MM/yyyy"));
    p.horaEvento = panHora->text();
    p.fuso = panFuso->text();
    p.correcao = gsParametro1;
    p.tela = windowTitle();
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        const ResultadoCCe r = nfegerenciador::msTransmitirCCe(*servico, p);
        panSeq->setText(QString::number(r.sequencia));
        ui::definirTag(panSeq, QString::number(r.id));
        definirResposta(panRetorno, r.resposta, !r.aceita);
        panRetornoA->setText(r.resumo);
        colorir(panRetornoA, r.aceita ? "green" : "red");
        marcar(etapas, 0, r.transmissao);
        marcar(etapas, 1, r.email);
        marcar(etapas, 2, r.arquivoPdf);
        if (!r.aviso.isEmpty()) ui::dialogos().mensagem(r.aviso, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        gbRetorno = r.aceita;
    } catch (const sefaz::ErroServico& e) {
        marcar(etapas, 0, EtapaCCe::Erro);
        panRetornoA->setText(QStringLiteral("Erro na tranimissão - ") + e.descricao());
        colorir(panRetornoA, "red");
        gfExibirMensagemErro(e.descricao(), this, QStringLiteral("msTransmitirCCe"), objectName());
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), this, QStringLiteral("msTransmitirCCe"), objectName());
    }
}
