#include "nfe/telas/frmNFeValidar310.h"

#include "common/direitos_tela.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "nfe/formatacao_xml.h"
#include "nfe/numeracao.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/tag.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A drawn mark, as the manager's other job windows have: an icon theme need not hold
// the symbolic emblems, and a missing one showed nothing at all.
QLabel* figura(const QString& nome, const QString& marca, const QColor& cor, QWidget* pai)
{
    auto* f = ui::rotulo(nome.toLatin1().constData(), marca, pai);
    ui::definirCorTexto(f, cor);
    return f;
}

const char* const kPassos[] = {"Gerando a chave de Acesso..........", "Gerando arquivo XML ..........",
                               "Assinalando arquivo XML ..........", "Validando o arquivo XML ..........",
                               "Gerando lote de NFe .........."};

// The write right of the NF-e hub's screen, which opens this window.
qint16 permissaoDoUsuario()
{
    if (glGrupoUsuarioID == klGrupoAdministrador) return 1;
    return gfLerDireitoTelaPorNome(glGrupoUsuarioID, QStringLiteral("frmNFeGerenciador")).gravar ? 1 : 0;
}

} // namespace

void gfObterPeriodoHorarioVerao(QLabel* poRotulo)
{
    QString legenda, designador;
    if (!gfLerHorarioUnidade(legenda, designador)) return;
    poRotulo->setText(legenda);
    ui::definirTag(poRotulo, designador);
}

frmNFeValidar310::frmNFeValidar310(QWidget* pai)
    : JanelaEtapas("frmNFeValidar310", QStringLiteral("Gerando e Validando Arquivo"), pai)
{
    QVBoxLayout* l = principal();

    auto* ambiente = ui::moldura("fraAmbiente", QStringLiteral("Processar Arquivo"), this);
    ui::empilhar(ui::rotulo("lblPermite", QStringLiteral("Permite a geração, validação e assinatura do XML"), ambiente));
    ui::empilhar(ui::rotulo("lblVersao", QStringLiteral("Versão Schemas 3.10"), ambiente));
    auto* passos = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        passos->addWidget(ui::rotulo(QStringLiteral("lblPasso%1").arg(i + 1).toLatin1().constData(), QString::fromUtf8(kPassos[i]), ambiente), i, 0);
        imgOK[i] = figura(QStringLiteral("imgOK%1").arg(i + 1), QStringLiteral("✔"), QColor(0, 160, 0), ambiente);
        imgErro[i] = figura(QStringLiteral("imgErro%1").arg(i + 1), QStringLiteral("✘"), Qt::red, ambiente);
        passos->addWidget(imgOK[i], i, 1);
        passos->addWidget(imgErro[i], i, 2);
    }
    ambiente->layout()->addItem(passos);
    l->addWidget(ambiente);

    auto* g = new QGridLayout;
    panTipoEmissao = ui::painel("panTipoEmissao", this, {}, 120);
    panTipoTransacao = ui::painel("panTipoTransacao", this, {}, 120);
    panTransacao = ui::painel("panTransacao", this, {}, 120);
    panNFeSerie = ui::painel("panNFeSerie", this, {}, 120);
    panNFe = ui::painel("panNFe", this, {}, 120);
    panDataSaida = ui::painel("panDataSaida", this, {}, 120);
    panHoraSaida = ui::painel("panHoraSaida", this, {}, 120);
    panHorario = ui::rotulo("panHorario", QStringLiteral("Horário:"), this);
    panChave = ui::painel("panChave", this, {}, 120);
    panCliente = ui::painel("panCliente", this, {}, 120);
    g->addWidget(panTipoEmissao, 0, 0, 1, 3);
    g->addWidget(ui::rotulo("lblOperacao", QStringLiteral("Operação:"), this), 1, 0);
    g->addWidget(panTipoTransacao, 1, 1);
    g->addWidget(ui::rotulo("lblTransacao", QStringLiteral("Id Transacao"), this), 2, 0);
    g->addWidget(panTransacao, 2, 1);
    g->addWidget(ui::rotulo("lblSerieNumero", QStringLiteral("Série/Número da NFe"), this), 3, 0);
    g->addWidget(panNFeSerie, 3, 1);
    g->addWidget(panNFe, 3, 2);
    g->addWidget(ui::rotulo("lblDataSaida", QStringLiteral("Data da Saida/Entrada"), this), 4, 0);
    g->addWidget(panDataSaida, 4, 1);
    g->addWidget(panHoraSaida, 4, 2);
    g->addWidget(panHorario, 5, 0, 1, 3);
    g->addWidget(ui::rotulo("lblChave", QStringLiteral("Chave de Acesso"), this), 6, 0);
    g->addWidget(panChave, 6, 1, 1, 2);
    g->addWidget(ui::rotulo("lblCliente", QStringLiteral("Emitente/Destinatário"), this), 7, 0);
    g->addWidget(panCliente, 7, 1, 1, 2);
    l->addLayout(g);

    l->addWidget(ui::rotulo("lblRetorno", QStringLiteral("Mensagem < Retorno da Sefaz >"), this));
    txtRetorno = ui::criar<QPlainTextEdit>("txtRetorno", this);
    txtRetorno->setReadOnly(true);
    txtRetorno->setMinimumHeight(120);
    l->addWidget(txtRetorno);

    montarContinuarCancelar(QStringLiteral("<<< Continuar >>>"), QStringLiteral("<<< Cancelar  >>>"));
}

void frmNFeValidar310::aoCarregar()
{
    JanelaEtapas::aoCarregar();
    move(x(), 12); // 180 twips
    transacaoID_ = glParametro1;
    panNFe->setText(gfCompletarZeros(glNumeroNFe, 6));
    msLimpar();
    esconderPassos();
}

void frmNFeValidar310::aoAtivar()
{
    // One run per showing: message boxes of the run activate the window again.
    if (executado_) return;
    executado_ = true;
    msGerarNotaUnica();
}

void frmNFeValidar310::msLimpar()
{
    panChave->clear();
    gfObterPeriodoHorarioVerao(panHorario);
}

void frmNFeValidar310::esconderPassos()
{
    for (int i = 0; i < 5; ++i) {
        imgOK[i]->hide();
        imgErro[i]->hide();
    }
}

nfe::DadosGeracao frmNFeValidar310::dadosDaJanela() const
{
    nfe::DadosGeracao g;
    g.transacaoID = transacaoID_;
    g.serie = panNFeSerie->text();
    g.numero = panNFe->text();
    g.dataSaida = panDataSaida->text();
    g.horaSaida = panHoraSaida->text();
    g.fuso = ui::tag(panHorario);
    g.tipoTransacao = ui::tag(panTipoTransacao);
    g.tipoEmissao = ui::tag(panTipoEmissao).toInt();
    g.nfeFinalidade = glNFeFinalidade;
    g.nfeReferenciada = gsNFeReferenciada;
    return g;
}

void frmNFeValidar310::msGerarNotaUnica()
{
    gbRetorno = false;
    esconderPassos();
    gbRetorno = nfe::msGerarNotaUnica(dadosDaJanela(), permissaoDoUsuario(), *this);
}

void frmNFeValidar310::mostrarPasso(int passo, bool sucesso)
{
    if (passo < 1 || passo > 5) return;
    (sucesso ? imgOK : imgErro)[passo - 1]->show();
    QApplication::processEvents();
}

void frmNFeValidar310::pintarRetorno(bool vermelho)
{
    // One colour for the whole box, as the run's last message decides.
    QPalette p = txtRetorno->palette();
    p.setColor(QPalette::Text, vermelho ? QColor(Qt::red) : QColor(Qt::black));
    txtRetorno->setPalette(p);
}

void frmNFeValidar310::definirRetorno(const QString& texto)
{
    txtRetorno->setPlainText(texto);
    pintarRetorno(false);
    QApplication::processEvents();
}

void frmNFeValidar310::acrescentarRetorno(const QString& texto, bool vermelho)
{
    txtRetorno->setPlainText(txtRetorno->toPlainText() + texto);
    pintarRetorno(vermelho);
    QApplication::processEvents();
}

void frmNFeValidar310::definirChave(const QString& digitos) { panChave->setText(digitos); }
void frmNFeValidar310::definirNumero(const QString& numero) { panNFe->setText(numero); }

void frmNFeValidar310::mostrarErro(const QString& texto)
{
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}
