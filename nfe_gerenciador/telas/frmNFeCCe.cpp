#include "nfe_gerenciador/telas/frmNFeCCe.h"

#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/cce_nfe.h"
#include "nfe/telas/etapas_nfe.h"
#include "nfe_gerenciador/telas/frmNFeCCeTransmitir.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

QString hoje() { return gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")); }
QString agora() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

bool perguntarCCe(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmNFeCCe::frmNFeCCe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeCCe"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Carta de Correção Eletrônica [Registro]"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Gerenciamento de Carta de Correção Eletrônica"), this));

    auto* info = ui::moldura("fraInformativo", QStringLiteral("Informativo [ Atenção ]"), this);
    QLabel* aviso = ui::empilhar(
        ui::rotulo("lblInformativo",
                   QStringLiteral(
                       "A Carta de Correção e disciplinada pelo paragrafo 1º - A do art. 7º do Convenio S/N, de 15 de "
                       "dezembro de 1.970 e pode ser utilizada para regularização de erro ocorrido na emissão de "
                       "documento fiscal, desde que o erro nao esteja relacionado com um dos itens abaixo:\n"
                       "I   - as variáveis que determinam o valor do imposto tais como: base de cálculo, alíquota, "
                       "diferença de preço, quantidade, valor da operação ou da prestação;\n"
                       "II  - a correção de dados cadastrais que implique mudança do remetente ou do destinatário;\n"
                       "III - a data de emissão ou de saída."),
                   info));
    aviso->setWordWrap(true);
    l->addWidget(info);

    auto* nota = new QGridLayout;
    const std::pair<QLabel**, std::pair<const char*, const char*>> campos[] =
        {{&panNFeChave, {"panNFeChave", "Chave Acesso"}},
         {&panNFeNumero, {"panNFeNumero", "Nro. NFe: "}},
         {&panNFeTransacao, {"panNFeTransacao", "ID Transação"}},
         {&panNFeDestinatario, {"panNFeDestinatario", "Dest./Remet."}},
         {&panDataTransacao, {"panDataTransacao", "Data"}}};
    int i = 0;
    for (const auto& [campo, textos] : campos) {
        nota->addWidget(ui::rotulo((std::string("lbl") + (textos.first + 3)).c_str(), QString::fromUtf8(textos.second),
                                   this),
                        i / 2, (i % 2) * 2);
        *campo = nfe::telas::painel(textos.first, this);
        nota->addWidget(*campo, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    l->addLayout(nota);

    fraCarta = ui::moldura("fraCarta", QStringLiteral("Carta de Correção"), this);
    auto* carta = new QWidget(fraCarta);
    auto* gc = new QGridLayout(carta);
    gc->setContentsMargins(0, 0, 0, 0);
    lblDataHora = ui::rotulo("lblDataHora", QStringLiteral("Data/Hora da Autorização"), carta);
    txtDataEvento = ui::criar<ui::CaixaMascara>("txtDataEvento", carta);
    txtDataEvento->definirMascara(QStringLiteral("##/##/####"));
    txtHoraEvento = ui::criar<ui::CaixaMascara>("txtHoraEvento", carta);
    txtHoraEvento->definirMascara(QStringLiteral("##:##:##"));
    gc->addWidget(lblDataHora, 0, 0);
    gc->addWidget(txtDataEvento, 0, 1);
    gc->addWidget(txtHoraEvento, 0, 2);
    const std::pair<QLabel**, std::pair<const char*, const char*>> dados[] =
        {{&lblCCeSequencia, {"lblCCeSequencia", "Sequência"}},
         {&lblCCeProtocolo, {"lblCCeProtocolo", "Protocolo"}},
         {&lblCCeMotivo, {"lblCCeMotivo", "Motivo"}},
         {&lblCCeChave, {"lblCCeChave", "Chave CCe"}}};
    int linha = 1;
    for (const auto& [campo, textos] : dados) {
        gc->addWidget(new QLabel(QString::fromUtf8(textos.second), carta), linha, 0);
        *campo = nfe::telas::painel(textos.first, carta);
        gc->addWidget(*campo, linha++, 1, 1, 2);
    }
    ui::empilharWidget(carta);
    l->addWidget(fraCarta);

    fraCorrecao = ui::moldura("fraCorrecao", QStringLiteral("Correção"), this);
    txtMotivo = ui::empilhar(ui::criar<QPlainTextEdit>("txtMotivo", fraCorrecao));
    txtMotivo->setFixedHeight(70);
    ui::empilhar(
        ui::rotulo("lblDica",
                   QStringLiteral("Não deverá conter caracteres especiais e Minimo 15 e no máximo 1.000 caracteres."),
                   fraCorrecao));
    panHorario = ui::empilhar(ui::rotulo("panHorario", QStringLiteral("Horário:"), fraCorrecao));
    l->addWidget(fraCorrecao);

    auto* vinculadas = ui::moldura("fraVinculadas", QStringLiteral("CC-e Vinculadas a Nota Fiscal"), this);
    grdSequencia = ui::empilhar(ui::criar<ui::Grade>("grdSequencia", vinculadas));
    grdSequencia->setMinimumHeight(90);
    l->addWidget(vinculadas, 1);

    auto* botoes = new QHBoxLayout;
    btnTransmitir = ui::botao("btnTransmitir", QStringLiteral("&Transmitir"), this);
    btnEnviar = ui::botao("btnEnviar", QStringLiteral("Enviar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnTransmitir, btnEnviar, btnImprimir, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    tmrHora = new QTimer(this);
    tmrHora->setInterval(1000);
    connect(tmrHora, &QTimer::timeout, this, [this] {
        if (lblCCeSequencia->text().isEmpty()) txtHoraEvento->definirTexto(agora());
    });
    connect(grdSequencia, &ui::Grade::clique, this, &frmNFeCCe::aoClicarGrade);
    connect(btnTransmitir, &QPushButton::clicked, this, &frmNFeCCe::msTransmitir);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (perguntarCCe(QStringLiteral("Confirma a impressão da última CCe ?"))) msImprimirCCe();
    });
    connect(btnEnviar, &QPushButton::clicked, this, &frmNFeCCe::msEnviar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataEvento);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

long frmNFeCCe::transacao() const { return panNFeTransacao->text().toLong(); }

void frmNFeCCe::aoCarregar()
{
    gfCentralizarFormulario(this);
    const NotaCCe n = mfLerNotaCCe(glParametro1);
    panNFeTransacao->setText(QString::number(glParametro1));
    panNFeChave->setText(gsParametro1.isEmpty() ? n.chave : gsParametro1);
    panNFeNumero->setText(glParametro2 > 0 ? QString::number(glParametro2) : n.numero);
    panNFeDestinatario->setText(gsParametro2.isEmpty() ? n.destinatario : gsParametro2.toUpper());
    panDataTransacao->setText(n.dataTransacao.toString(QStringLiteral("dd/MM/yyyy")));
    msLimpar();
    const HorarioCancelamento h = mfHorarioCancelamento(gdtDataTrabalho);
    panHorario->setText(h.legenda);
    ui::definirTag(panHorario, h.fuso);
    tmrHora->start();
}

void frmNFeCCe::aoAtivar() { msMontarGridSequencia(); }

void frmNFeCCe::msLimpar()
{
    grdSequencia->limpar();
    for (QLabel* l : {lblCCeSequencia, lblCCeChave, lblCCeProtocolo, lblCCeMotivo}) l->clear();
    txtDataEvento->definirTexto(hoje());
    txtHoraEvento->definirTexto(agora());
    txtMotivo->clear();
    txtMotivo->setEnabled(true);
    btnTransmitir->setEnabled(true);
    btnEnviar->setEnabled(false);
    btnImprimir->setEnabled(false);
    msMontarGridSequencia();
}

void frmNFeCCe::msMontarGridSequencia()
{
    grdSequencia->limpar();
    grdSequencia->definirColunas(5);
    grdSequencia->definirLinhas(1);
    grdSequencia->definirLinhasFixas(1);
    grdSequencia->definirSelecaoPorLinha(true);
    const QStringList titulos{QString(), QStringLiteral("Seq"), QStringLiteral("Data/Hora Evento"),
                              QStringLiteral("Protocolo"), QString()};
    const int larguras[] = {0, 500, 1850, 2450, 0};
    for (int c = 0; c < 5; ++c) {
        grdSequencia->definirTextoMatriz(0, c, titulos[c]);
        grdSequencia->definirLarguraColuna(c, larguras[c]);
    }
    for (const LinhaCCe& c : nfegerenciador::msMontarGridSequencia(transacao()))
        grdSequencia->adicionarLinha(QString::number(c.id) + u'\t'
                                     + QString::number(c.sequencia).rightJustified(2, u'0')
                                     + u'\t' + c.dataEvento.toString(QStringLiteral("dd/MM/yyyy"))
                                     + QStringLiteral(" - ") + c.horaEvento + u'\t' + c.protocolo + u'\t');
    // Only a new letter shows the next sequence; a stored one shows its own.
    if (txtMotivo->isEnabled()) lblCCeSequencia->setText(QString::number(mfObterSequenciaCCe(transacao())));
}

void frmNFeCCe::aoClicarGrade()
{
    const int proxima = mfObterSequenciaCCe(transacao());
    const int linha = grdSequencia->linha();
    const long id = linha > 0 ? grdSequencia->textoMatriz(linha, 0).toLong() : 0;
    const int seq = linha > 0 ? grdSequencia->textoMatriz(linha, 1).toInt() : 0;
    if (id > 0) {
        const std::optional<CCeGravada> c = msObterCCe(transacao(), seq);
        if (c) {
            lblCCeSequencia->setText(QString::number(c->sequencia).rightJustified(2, u'0'));
            txtDataEvento->definirTexto(c->dataAutorizacao.toString(QStringLiteral("dd/MM/yyyy")));
            txtHoraEvento->definirTexto(c->horaAutorizacao);
            lblCCeChave->setText(c->chaveCCe);
            lblCCeProtocolo->setText(c->protocolo);
            lblCCeMotivo->setText(c->motivo);
            txtMotivo->setPlainText(c->correcao);
            txtMotivo->setEnabled(false);
        } else {
            txtMotivo->setEnabled(true);
        }
    }
    const bool ultima = id > 0 && seq == proxima - 1;
    btnImprimir->setEnabled(ultima);
    btnEnviar->setEnabled(ultima && QFileInfo::exists(arquivoPdfCCe(panNFeNumero->text(), seq)));
    btnTransmitir->setEnabled(false);
}

bool frmNFeCCe::mfConsistir()
{
    const comum::Resultado r =
        mfConsistirCCe(panNFeChave->text(), txtDataEvento->texto(), txtHoraEvento->texto(), txtMotivo->toPlainText());
    // Without the unit's time zone the letter cannot be dated as the layout asks.
    if (r.ok && ui::tag(panHorario).isEmpty())
        return gfMarcarFalhaCampo(txtMotivo, panHorario, giNivelExperiencia,
                                  QStringLiteral("O fuso horário da unidade não está nos parâmetros da NF-e."), true);
    if (r.ok) {
        gfMarcarCampoCorreto(fraCorrecao);
        fraCorrecao->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
        return true;
    }
    QWidget* campo = findChild<QWidget*>(r.campo);
    QWidget* rotulo = r.campo == QLatin1String("txtMotivo")     ? static_cast<QWidget*>(fraCorrecao)
                      : r.campo == QLatin1String("panNFeChave") ? findChild<QWidget*>(QStringLiteral("lblNFeChave"))
                                                                : static_cast<QWidget*>(lblDataHora);
    return gfMarcarFalhaCampo(campo, rotulo, giNivelExperiencia, r.mensagem, true);
}

void frmNFeCCe::msTransmitir()
{
    if (!mfConsistir()) return;
    const int sequencia = mfObterSequenciaCCe(transacao());
    if (const QString limite = mfConsistirLimiteCCe(sequencia); !limite.isEmpty()) {
        ui::dialogos().mensagem(limite, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return;
    }
    if (!perguntarCCe(QStringLiteral("Confirma a transmissão da CCe ?"))) return;
    if (sequencia > 1
        && !perguntarCCe(
            QStringLiteral("O registro de uma nova Carta de Correção substitui integralmente a anterior, assim a "
                           "nova deverá conter todas as correções da NFe.")))
        return;
    gbRetorno = false;
    gsParametro1 = txtMotivo->toPlainText().trimmed();
    gsParametro2 = gsParametro3 = gsParametro4 = QString();
    // No database transaction stays open while the authority answers: the
    // transmission records the letter itself once it is registered.
    auto& t = ui::formulario<frmNFeCCeTransmitir>();
    const NotaCCe n = mfLerNotaCCe(transacao());
    t.panNFe->setText(panNFeNumero->text());
    ui::definirTag(t.panNFe, n.serie);
    t.panNFeChave->setText(panNFeChave->text());
    t.panDataAutorizacao->setText(panDataTransacao->text());
    t.panData->setText(txtDataEvento->texto());
    t.panHora->setText(txtHoraEvento->texto());
    t.panSeq->setText(QString::number(sequencia));
    t.lblDestinatario->setText(panNFeDestinatario->text());
    t.panIDTransacao->setText(panNFeTransacao->text());
    t.panFuso->setText(ui::tag(panHorario));
    t.prepararTransmissao();
    t.mostrarModal();
    if (gbRetorno) {
        msLimpar();
        gfMostrarMensagemRodape(QStringLiteral("Gravação efetuada com êxito."));
    } else {
        msMontarGridSequencia();
    }
}

void frmNFeCCe::msImprimirCCe()
{
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        const QDate data = QDate::fromString(panDataTransacao->text(), QStringLiteral("dd/MM/yyyy"));
        const QString evento = localizarEventoCCe(panNFeChave->text(), data);
        const QString pdf = arquivoPdfCCe(panNFeNumero->text(), lblCCeSequencia->text().toInt());
        servico->ImpressaoCCe(evento, QString(), 3);
        if (!QFileInfo::exists(pdf)) servico->ImpressaoCCe(evento, pdf, 2);
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), this, QStringLiteral("msImprimirCCe"), objectName());
    }
}

void frmNFeCCe::msEnviar()
{
    if (!perguntarCCe(QStringLiteral("Confirma o envio da CCe ao destinatário ?"))) return;
    btnEnviar->setEnabled(false);
    ui::CursorOcupado cursor;
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        NotaCCe n = mfLerNotaCCe(transacao());
        n.numero = panNFeNumero->text();
        n.destinatario = panNFeDestinatario->text();
        const int seq = lblCCeSequencia->text().toInt();
        const QString evento = localizarEventoCCe(panNFeChave->text(), n.dataTransacao);
        const EnvioCCe e =
            msEnviarEmailCCe(*servico, n, evento, arquivoPdfCCe(n.numero, seq), lblCCeProtocolo->text(), seq, true);
        if (!e.mensagem.isEmpty())
            ui::dialogos().mensagem(e.mensagem, ui::Botoes::Ok, e.enviado ? ui::Icone::Informacao : ui::Icone::Critico,
                                    gsUsuario);
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), this, QStringLiteral("msEnviar"), objectName());
    }
}
